#include "QvStartupMoments.h"

#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "glui/BGLUI_FLOATINGBOX.h"

#include <QOpenGLWidget>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

// The process's start in clock ticks since boot: the 22nd field of /proc/self/stat, counted after
// the command's name, which may itself hold spaces and parentheses.
bool StartTicks(unsigned long long* pnTicks) {
  std::FILE* pFile = std::fopen("/proc/self/stat", "r");
  if (!pFile) return false;
  char szLine[1024] = {};
  const size_t nRead = std::fread(szLine, 1, sizeof szLine - 1, pFile);
  std::fclose(pFile);
  szLine[nRead] = '\0';
  const char* p = std::strrchr(szLine, ')');
  if (!p) return false;
  // After the name: the state (field 3) and then fields 4 to 22.
  for (int nField = 2; nField < 22 && p; ++nField) p = std::strchr(p + 1, ' ');
  return p && std::sscanf(p + 1, "%llu", pnTicks) == 1;
}

std::wstring Millis(double fMs) { return std::to_wstring(static_cast<long long>(fMs + 0.5)); }

bool SetupPanelShown() {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SLIDE_PANEL);
  return pInfo && pInfo->m_bShow && pInfo->m_spFloatingBox;
}

}  // namespace

double QvStartupMoments::Get_fMsSinceProcessStart() {
  static const double s_fStartMs = [] {
    unsigned long long nTicks = 0;
    const long nPerSecond = sysconf(_SC_CLK_TCK);
    return StartTicks(&nTicks) && nPerSecond > 0 ? 1000.0 * static_cast<double>(nTicks) / static_cast<double>(nPerSecond)
                                                 : -1.0;
  }();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double fNowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return s_fStartMs < 0.0 ? 0.0 : fNowMs - s_fStartMs;
}

void QvStartupMoments::Watch(QOpenGLWidget* pView) {
  // Each moment is said once. The watch ends with the panel's, or with the first frame after the
  // session started without the panel (a lesson named at launch): a panel shown later is no start.
  struct qvWatch {
    QMetaObject::Connection kConnection;
    bool bFirstSaid = false;
  };
  auto* pWatch = new qvWatch;
  pWatch->kConnection = QObject::connect(pView, &QOpenGLWidget::frameSwapped, pView, [pWatch, pView] {
    if (!pWatch->bFirstSaid) {
      pWatch->bFirstSaid = true;
      QvSystemLog::Info(L"first frame drawn after " + Millis(Get_fMsSinceProcessStart()) + L" ms");
    }
    const bool bPanel = SetupPanelShown();
    if (!bPanel && !QvControllerSplash::m_bAllreadyStarted) return;
    QObject::disconnect(pWatch->kConnection);
    delete pWatch;
    if (!bPanel) return;
    // The panel takes a press once the loop is back from the frame that showed it.
    QTimer::singleShot(0, pView, [] {
      QvSystemLog::Info(L"set-up panel usable after " + Millis(Get_fMsSinceProcessStart()) + L" ms");
    });
  });
}
