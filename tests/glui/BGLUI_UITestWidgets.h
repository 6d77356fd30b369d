// Stand-in widgets and fixtures for the widget layer's tests: the layer started over a window of
// 800 x 600 (or the GL viewport), widgets that record what reaches them, and a full-size frame of
// 1280 x 800 that drawn widgets are read back from, with FTGL's own measures of the UI face.
#pragma once

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

#include "geometry/QvGLUnit.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UISTATE.h"
#include "support/QvHeadlessGL.h"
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

// FTGL's measures of the UI face, DejaVu Sans, at 11 points: the truth that carets, clicks and
// labels are placed by.
struct DejaVuTruth {
  DejaVuTruth() : font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") { font.FaceSize(11, 72); }
  FTBBox Box(const std::string& sz) {
    const std::wstring w(sz.begin(), sz.end());
    return font.BBox(w.c_str(), -1, FTPoint(), FTPoint());
  }
  float Width(const std::string& sz) {
    if (sz.empty()) return 1;
    const FTBBox box = Box(sz);
    return static_cast<float>(box.Upper().X()) - static_cast<float>(box.Lower().X());
  }
  float Advance(const std::string& sz) {
    const std::wstring w(sz.begin(), sz.end());
    return sz.empty() ? 1 : font.Advance(w.c_str());
  }
  FTTextureFont font;
};

// The layer started over a 1280 x 800 off-screen frame, one unit a pixel with the origin at the
// bottom left, cleared to opaque black, the depth test off: the view's size the front-end scripts
// run at.
class WidgetFrameGL : public QvGLTest {
protected:
  static constexpr int kFrameWidth = 1280;
  static constexpr int kFrameHeight = 800;
  void SetUp() override {
    QvGLTest::SetUp();
    m_spFrame = QvGLUnit::Alloc_GLUnit_n_GLTexture(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(m_spFrame && m_spFrame->FBODraw_Begin());
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kFrameWidth, 0, kFrameHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    qvuiSetWindowFuncs(qvuiGetWindowNative, nullptr, WindowSize800x600, nullptr);
    qvuiRealInit();
  }
  void TearDown() override {
    if (m_spFrame) m_spFrame->FBODraw_End();
  }
  // One pixel of the frame, after the drawing has finished.
  static void Pixel(int x, int y, unsigned char c[4]) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
  }
  static int Red(int x, int y) {
    unsigned char c[4];
    Pixel(x, y, c);
    return c[0];
  }
  boost::shared_ptr<QvGLUnit> m_spFrame;
};

}  // namespace QvUITest
