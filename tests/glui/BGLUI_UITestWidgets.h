// Stand-in widgets and a fixture for the widget layer's tests: the layer started over a window of
// 800 x 600 (or the GL viewport), widgets that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UISTATE.h"
#include "support/QvTestLog.h"

namespace QvUITest {

inline void WindowSize800x600(int* pw, int* ph) {
  if (pw) *pw = 800;
  if (ph) *ph = 600;
}

// One event as a widget saw it.
struct qvHit {
  int nButton, nUpDown, x, y;
  bool operator==(const qvHit& k) const {
    return nButton == k.nButton && nUpDown == k.nUpDown && x == k.x && y == k.y;
  }
};

// A widget with the default handling that records its hits, draws and deletion.
class Probe : public QvUIObject {
public:
  Probe(int x1, int y1, int x2, int y2, std::vector<std::string>* pvLog = nullptr, const char* szName = "")
      : QvUIObject(x1, y1, x2, y2), m_pvLog(pvLog), m_szName(szName) {}
  ~Probe() override {
    if (m_pvLog) m_pvLog->push_back("deleted " + m_szName);
  }
  void doHit(int nButton, int nUpDown, int x, int y) override {
    m_vHits.push_back({nButton, nUpDown, x, y});
    QvUIObject::doHit(nButton, nUpDown, x, y);
  }
  void draw(int dx, int dy) override {
    if (!m_bVisible) return;
    m_vDraws.push_back({dx, dy});
    if (m_fnDraw) m_fnDraw(dx, dy);
  }
  std::vector<qvHit> m_vHits;
  std::vector<std::pair<int, int>> m_vDraws;
  std::function<void(int, int)> m_fnDraw;
  std::vector<std::string>* m_pvLog;
  std::string m_szName;
};

// Takes every event offered to it, recording it.
class Catcher : public Probe {
public:
  using Probe::Probe;
  int checkHit(int nButton, int nUpDown, int x, int y) override {
    m_vHits.push_back({nButton, nUpDown, x, y});
    return 1;
  }
};

// The layer started (the reset before each test stops it again) over an 800 x 600 window.
class WidgetLayer : public ::testing::Test {
protected:
  void SetUp() override {
    qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, WindowSize800x600, nullptr);
    qvuiRealInit();
  }
  // The warnings and errors the layer wrote, in order.
  std::vector<std::wstring> Messages() const { return m_log.Lines(); }
  bool Logged(const std::wstring& wsz) const {
    for (const std::wstring& w : m_log.Lines())
      if (w.find(wsz) != std::wstring::npos) return true;
    return false;
  }
  QvTestLog m_log;
};

}  // namespace QvUITest
