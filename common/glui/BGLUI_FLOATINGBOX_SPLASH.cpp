// The splash box and the session's start from it, and the panels drawn by their controllers over
// the view and pressed, in the ranks of their rows (the rows name each panel's steps:
// BGLUI_FLOATINGBOX_ROWS.cpp).
//
// Sections:
// ---- Splash ----
// ---- Panels over the view ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_EXPORTMOVIE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "geometry/QvGLTextureManager.h"
#include "images/QvUniDrawer.h"
#include "geometry/GSITEM_MAKE.h"
#include "glui/BGLUI_GLSCOPE.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"

// ---- Splash ----

std::wstring QvControllerSplash::m_wszStartupProjectFile;
bool QvControllerSplash::m_bAllreadyStarted = false;
bool QvControllerSplash::m_bInitializing = false;
float QvControllerSplash::m_fInitProgress = 0.0f;
bool QvControllerSplash::s_bFirstTime = false;
bool QvControllerSplash::m_bLessonAtLaunch = false;
bool QvControllerSplash::s_bSessionPrepared = false;
bool QvControllerSplash::s_bSessionMade = false;
std::function<void()> QvControllerSplash::s_fnBeforeSessionStart;
std::function<void()> QvControllerSplash::s_fnOnSessionStarted;
std::function<void()> QvControllerSplash::s_fnBeforeSessionSound;
std::function<void(const std::function<void()>&)> QvControllerSplash::s_fnWithViewContext;
const float QvControllerSplash::s_afLineSizes[5] = {12.65f, 19.8f, 11.0f, 12.65f, 12.65f};

QvControllerSplash::QvControllerSplash() : QvItem(QV_ITEMTYPE_SPLASH) {}

QvControllerSplash::~QvControllerSplash() = default;

boost::shared_ptr<QvControllerSplash> QvControllerSplash::Get_spControllerSplash() {
  static const boost::shared_ptr<QvControllerSplash> s_spControllerSplash(new QvControllerSplash());
  return s_spControllerSplash;
}

boost::shared_ptr<QvItem> QvControllerSplash::Get_spNewCopy() { return NewCopy_As<QvControllerSplash>(); }

bool QvControllerSplash::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

std::vector<std::wstring> QvControllerSplash::Get_vwszLines() {
  std::wstring wszName, wszVersion, wszInfo;
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  // The maker's contact lines are the product's own settings.
  return {std::wstring(31, L' '), L"v " + wszVersion, wszInfo, L"A music lesson studio", L"Made with care for teachers"};
}

void QvControllerSplash::Draw_GL(float x0, float y0, float x1, float /*y1*/) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  // Drawn by the widget layer itself: the splash shows before the session installs its hosts.
  const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
  const std::vector<std::wstring> vwszLines = Get_vwszLines();
  const float cx = (x0 + x1) / 2.0f;
  // Laid out for a box 512 pixels wide; a smaller box (a view smaller than that) scales it all.
  const float k = (x1 - x0) / 512.0f;
  float Y = y0 + 185.0f * k;
  for (size_t i = 0; i < vwszLines.size() && i < 5; ++i) {
    const float s = s_afLineSizes[i] * k, L = 1.3f * s;
    const float w = spFonts->Get_fStringWidth(vwszLines[i].c_str(), s);
    spFonts->DrawText_GL(vwszLines[i].c_str(), cx - w / 2.0f, Y - L / 2.0f - s / 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, s);
    Y -= L + 4.0f * k;
  }
  QvUIObject::Draw_GLTextureUI(QV_SUBTEX_SPLASH_BAR, 0, cx - 46.0f * k, y0 + 30.0f * k, cx + 46.0f * k, y0 + 50.0f * k,
                               false, 1.0f, 1, 1.0f, nullptr, false);
  const float sOK = 12.65f * k;
  const float wOK = spFonts->Get_fStringWidth(L"OK", sOK);
  spFonts->DrawText_GL(L"OK", cx - wOK / 2.0f, y0 + 40.0f * k - sOK / 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, sOK);
  if (!s_bFirstTime) {
    m_bInitializing = true;
    m_fInitProgress = 0.0f;
    QvAnimator::Get_spAnimator()->Animate(QV_FLOATINGBOX_SPLASH, &m_fInitProgress, 1.0f, 5, &m_bInitializing, false,
                                          boost::shared_ptr<QvItem>());
    s_bFirstTime = true;
  } else if (m_bInitializing && !s_bSessionPrepared && !m_bAllreadyStarted && m_wszStartupProjectFile.empty()) {
    // The timer's first tick: the session is made now, while the splash still shows, and not
    // inside the draw (it makes boxes and widgets). Without a main loop it is made as it goes.
    // A pending start-up file waits for the splash's going, which opens it without the panel.
    QvOSDependent::Get_spOSDependent()->OSApp_PostToMainThread([] { PrepareSession_InView(); });
  } else if (!m_bInitializing) {
    // Taken away after the draw, not inside it: the session's start makes boxes and widgets. A
    // platform without a main loop to post to takes it away at once.
    if (!QvOSDependent::Get_spOSDependent()->OSApp_PostToMainThread([] { TakeSplashAway_InView(); }))
      TakeSplashAway_InView();
  }
  glPopAttrib();
}

bool QvControllerSplash::OnHitBBox(float, float, qvMouseAction eAction, QvUIObject*) {
  if (eAction != qvMouseAction_LeftDown && eAction != qvMouseAction_RightDown) return true;
  if (QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)) {
    if (pSplash->m_spFloatingBox && pSplash->m_spFloatingBox->Get_pFrame())
      QvFloatingBox::OnButton_Close(pSplash->m_spFloatingBox->Get_pFrame());
    pSplash->m_bShow = false;
    if (pSplash->m_spFloatingBox) pSplash->m_spFloatingBox->m_bNeedLayout = true;
  }
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_SPLASH);
  if (!m_bAllreadyStarted) {
    // A lesson opened at launch opens without the set-up panel; so does a pending start-up file.
    const bool bLesson = m_bLessonAtLaunch || !m_wszStartupProjectFile.empty();
    PrepareSession();
    if (!s_bSessionMade) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Failed to initialize");
    m_bAllreadyStarted = true;
    QvSystemLog::Info(L"session started");
    if (!bLesson) QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
    if (s_fnOnSessionStarted) {
      const std::function<void()> fnStarted = s_fnOnSessionStarted;
      s_fnOnSessionStarted = nullptr;
      fnStarted();
    }
  }
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(false);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

void QvControllerSplash::PrepareSession() {
  if (s_bSessionPrepared) return;
  s_bSessionPrepared = true;
  if (s_fnBeforeSessionStart) {
    const std::function<void()> fnBefore = s_fnBeforeSessionStart;
    s_fnBeforeSessionStart = nullptr;
    fnBefore();
  }
  s_bSessionMade = QvFloatingBox::PrepareAppSession();
}

void QvControllerSplash::PrepareSession_InView() {
  if (s_bSessionPrepared || m_bAllreadyStarted || !QvFloatingBox::Get_bSplashShown()) return;
  const auto tStart = std::chrono::steady_clock::now();
  if (s_fnWithViewContext)
    s_fnWithViewContext([] { PrepareSession(); });
  else
    PrepareSession();
  // The making took the place of the timer's ticks it lasted, not added to the splash's time:
  // those ticks are counted now (the timer fires once after a wait, whatever it missed).
  const auto msTaken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart);
  for (long i = msTaken.count() / QvAnimator::m_nTimerMilliseconds; i > 0 && m_bInitializing; --i)
    QvAnimator::Get_spAnimator()->Tick();
}

void QvControllerSplash::OnTakeSplashAway() {
  if (!QvFloatingBox::Get_bSplashShown()) return;
  Get_spControllerSplash()->OnHitBBox(0.0f, 0.0f, qvMouseAction_LeftDown, nullptr);
}

void QvControllerSplash::TakeSplashAway_InView() {
  if (!QvFloatingBox::Get_bSplashShown()) return;
  if (s_fnWithViewContext)
    s_fnWithViewContext([] { OnTakeSplashAway(); });
  else
    OnTakeSplashAway();
}

int QvControllerSplash::Get_nTapTempoBpm() const {
  return m_chronoTap.m_fAverage > 0.0 ? static_cast<int>(60.0 / m_chronoTap.m_fAverage) : 0;
}

void QvControllerSplash::Clear_TapTempo() {
  m_chronoTap.m_tStart.reset();
  m_chronoTap.m_tEnd.reset();
  m_chronoTap.m_fAverage = 0.0;
  m_chronoTap.m_nCount = 0;
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

namespace {
constexpr int kSourceNone = 0, kSourceMicrophone = 3;
}

void QvControllerSplash::Set_bRecordingInput(bool bRecording) {
  QvOSDependent::Set_eRecordingSource(static_cast<qvRecordingSource>(bRecording ? kSourceMicrophone : kSourceNone));
}

bool QvControllerSplash::Get_bRecordingInput() {
  return static_cast<int>(QvOSDependent::Get_eRecordingSource()) == kSourceMicrophone;
}

void QvControllerSplash::Toggle_bRecordingInput() { Set_bRecordingInput(!Get_bRecordingInput()); }

// ---- Panels over the view ----

namespace {

// A panel's rectangle in view pixels (y up): where its box lies, or where its row places it in the
// view for a panel placed by the view.
bool BoxRect(int eBox, int nNx, int nNy, float* px0, float* py0, float* px1, float* py1) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo || !pInfo->m_bShow || nNx <= 0 || nNy <= 0) return false;
  if (pInfo->m_panel.bPlacedByView && pInfo->m_fnPlace) {
    pInfo->m_fnPlace(static_cast<float>(nNx), static_cast<float>(nNy), px0, py0, px1, py1);
    return true;
  }
  if (!pInfo->m_spFloatingBox) return false;
  if (pInfo->m_panel.fnBeforeDraw) pInfo->m_panel.fnBeforeDraw(*pInfo->m_spFloatingBox);
  pInfo->m_spFloatingBox->Get_fPosSize(px0, py0, px1, py1);
  return *px1 > *px0 && *py1 > *py0;
}

// The one backdrop of every panel: its gradient over its rectangle, in the window's pixels, blended
// over the view for the session's panels.
struct QvScopedPanelOrtho : QvScopedPixelOrtho {
  QvScopedPanelOrtho(int nNx, int nNy, bool bBlend) : QvScopedPixelOrtho(nNx, nNy) {
    if (!bBlend) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
};

void DrawPanelBackdrop(const QvOverViewPanel& panel, float x0, float y0, float x1, float y1) {
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, panel.afTop[0], panel.afTop[1], panel.afTop[2], panel.afTop[3],
                         QV_BACKDRAWTYPE_GRADIENT_VERTICAL, panel.afBottom[0], panel.afBottom[1], panel.afBottom[2]);
}

// The panels' kinds, lowest rank first.
std::vector<int> RankedPanels() {
  std::vector<int> veBoxes;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (pInfo->m_iPanelRank > 0 && pInfo->m_panel.fnDraw) veBoxes.push_back(e);
  }
  std::stable_sort(veBoxes.begin(), veBoxes.end(), [](int a, int b) {
    return QvFloatingBoxInfo::Get_pFloatingBoxInfo(a)->m_iPanelRank < QvFloatingBoxInfo::Get_pFloatingBoxInfo(b)->m_iPanelRank;
  });
  return veBoxes;
}

}  // namespace

std::vector<int> QvFloatingBox::Draw_GL_Panels(int nNx, int nNy) {
  std::vector<int> veDrawn;
  for (const int eBox : RankedPanels()) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!BoxRect(eBox, nNx, nNy, &x0, &y0, &x1, &y1)) continue;
    const QvOverViewPanel& panel = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox)->m_panel;
    const QvScopedPanelOrtho ortho(nNx, nNy, panel.bBlend);
    DrawPanelBackdrop(panel, x0, y0, x1, y1);
    panel.fnDraw(x0, y0, x1, y1);
    veDrawn.push_back(eBox);
  }
  return veDrawn;
}

int QvFloatingBox::OnHit_Panels(float x, float y, qvMouseAction eAction) {
  const std::vector<int> veBoxes = RankedPanels();
  for (auto it = veBoxes.rbegin(); it != veBoxes.rend(); ++it) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(*it);
    if (!pInfo->m_bShow || !pInfo->m_spFloatingBox || !pInfo->m_panel.fnPress) continue;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pInfo->m_spFloatingBox->Get_fPosSize(&x0, &y0, &x1, &y1);
    const bool bOver = x >= x0 && x <= x1 && y >= y0 && y <= y1;
    const qvPanelPress ePress = pInfo->m_panel.fnPress(x, y, eAction, bOver);
    if (ePress == QV_PANELPRESS_TAKEN) return *it;
    if (ePress == QV_PANELPRESS_DECLINED) return -1;
  }
  return -1;
}

void QvFloatingBox::PopFloatingBox_ACTIONPOPUP(int eKind, unsigned ziSelected, int eDirection, int eAlign, bool bTitles,
                                               const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor) {
  if (eKind < 0 || eKind >= QV_ACTIONPOPUP_COUNT) return;
  const boost::shared_ptr<QvControllerActionPopup> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  spPopup->Open(static_cast<qvActionPopup>(eKind), ziSelected, static_cast<qvDirection>(eDirection), eAlign, bTitles,
                spCaller, pAnchor);
  PopFloatingBox(QV_FLOATINGBOX_ACTION_POPUP);
  QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_ACTION_POPUP);
  if (!pInfo || !pInfo->m_spFloatingBox) return;
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  static QvBBox s_bboxScratch;
  spPopup->Set_spFloatingBox_fPosSize(spLayout->m_fWidth, spLayout->m_fHeight, pInfo->m_spFloatingBox.get(), &s_bboxScratch);
  QvOSDependent::Get_spOSDependent()->OSView_TrackMouseMove_Start(
      static_cast<float>(s_bboxScratch.m_fXMin), static_cast<float>(s_bboxScratch.m_fYMin),
      static_cast<float>(s_bboxScratch.m_fXMax), static_cast<float>(s_bboxScratch.m_fYMax));
  // Laid out from its own place, not the table's.
  pInfo->m_spFloatingBox->m_bNeedLayout = false;
  Update(QV_UIUPDATE_REDRAW, 0);
}
