// The splash box and the session's start from it, and the panels drawn by their controllers over
// the view and pressed, in the ranks of their rows: the preferences (7), the export panel (8), the
// set-up panel (9), the object panel (10), the action popup (11) and the splash (12).
//
// Sections:
// ---- Splash ----
// ---- Panels over the view ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <GL/gl.h>

#include <algorithm>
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
std::function<void()> QvControllerSplash::s_fnBeforeSessionStart;
std::function<void()> QvControllerSplash::s_fnOnSessionStarted;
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
  float Y = y0 + 185.0f;
  for (size_t i = 0; i < vwszLines.size() && i < 5; ++i) {
    const float s = s_afLineSizes[i], L = 1.3f * s;
    const float w = spFonts->Get_fStringWidth(vwszLines[i].c_str(), s);
    spFonts->DrawText_GL(vwszLines[i].c_str(), cx - w / 2.0f, Y - L / 2.0f - s / 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, s);
    Y -= L + 4.0f;
  }
  QvUIObject::Draw_GLTextureUI(15, 0, cx - 46.0f, y0 + 30.0f, cx + 46.0f, y0 + 50.0f, false, 1.0f, 1, 1.0f, nullptr, false);
  const float wOK = spFonts->Get_fStringWidth(L"OK", 12.65f);
  spFonts->DrawText_GL(L"OK", cx - wOK / 2.0f, y0 + 40.0f - 6.325f, 1.0f, 1.0f, 1.0f, 1.0f, 12.65f);
  if (!s_bFirstTime) {
    m_bInitializing = true;
    m_fInitProgress = 0.0f;
    QvAnimator::Get_spAnimator()->Animate(QV_FLOATINGBOX_SPLASH, &m_fInitProgress, 1.0f, 5, &m_bInitializing, false,
                                          boost::shared_ptr<QvItem>());
    s_bFirstTime = true;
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
    if (s_fnBeforeSessionStart) {
      const std::function<void()> fnBefore = s_fnBeforeSessionStart;
      s_fnBeforeSessionStart = nullptr;
      fnBefore();
    }
    if (!QvFloatingBox::StartAppSession()) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Failed to initialize");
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
  QvFloatingBox::Update(0, 0);
  return true;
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
  QvFloatingBox::Update(0, 0);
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

// A box's rectangle in view pixels (y up): its own when it exists, else where the table puts it.
bool BoxRect(int eBox, int nNx, int nNy, float* px0, float* py0, float* px1, float* py1) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo || !pInfo->m_bShow || nNx <= 0 || nNy <= 0) return false;
  if (eBox == QV_FLOATINGBOX_SPLASH) {
    // Centred in the view whether or not its box exists yet (it shows before the session).
    const float cx = static_cast<float>(nNx) / 2.0f, cy = static_cast<float>(nNy) / 2.0f;
    *px0 = cx - 256.0f, *py0 = cy - 256.0f, *px1 = cx + 256.0f, *py1 = cy + 256.0f;
    return true;
  }
  if (!pInfo->m_spFloatingBox) return false;
  if (eBox == QV_FLOATINGBOX_PREFERENCES) {
    // The box follows the panel's height as it animates from tab to tab: a row below a fixed box
    // would be drawn where no press reaches it.
    const float fPanelCy = QvControllerPreferences::Get_spControllerPreferences()->m_fPanelCy;
    const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
    if (pInfo->m_spFloatingBox->m_fHeight != fPanelCy && spLayout->m_fWidth > 0.0f && spLayout->m_fHeight > 0.0f)
      QvFloatingBox::ResizeFloatingBox(static_cast<int>(spLayout->m_fWidth), static_cast<int>(spLayout->m_fHeight),
                                       QV_FLOATINGBOX_PREFERENCES);
  }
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

QvSliderData* Slider(int eBox, int zi) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(eBox);
  return spView ? spView->Get_pSliderData(zi) : nullptr;
}

// The panels' faces and presses, one pair per panel.

void DrawFace_PREFERENCES(float x0, float y0, float x1, float y1) {
  QvControllerPreferences::Get_spControllerPreferences()->Draw_GL(x0, y0, x1, y1, nullptr, nullptr);
}
qvPanelPress Press_PREFERENCES(float x, float y, qvMouseAction eAction, bool) {
  if (eAction != qvMouseAction_LeftDown) return QV_PANELPRESS_PASS;
  return QvControllerPreferences::Get_spControllerPreferences()->OnHitBBox(x, y, eAction, nullptr) ? QV_PANELPRESS_TAKEN
                                                                                                  : QV_PANELPRESS_PASS;
}

void DrawFace_EXPORT_MOVIE(float x0, float y0, float x1, float y1) {
  QvControllerExportMovie::Get_spControllerExportMovie()->Draw_GL_BOX(x0, y0, x1, y1);
}
qvPanelPress Press_EXPORT_MOVIE(float x, float y, qvMouseAction eAction, bool bOver) {
  if (eAction != qvMouseAction_LeftDown) return QV_PANELPRESS_PASS;
  // The "Done" button cancels the export. The panel is modal while shown: a press on it reaches
  // nothing behind it.
  QvControllerExportMovie::Get_spControllerExportMovie()->OnHitBBox_BOX(x, y);
  return bOver ? QV_PANELPRESS_TAKEN : QV_PANELPRESS_PASS;
}

void DrawFace_SLIDE_PANEL(float x0, float y0, float x1, float y1) {
  QvControllerSPanel::Get_spControllerSPanel()->Draw_GL(x0, y0, x1, y1, Slider(QV_FLOATINGBOX_SLIDE_PANEL, 0),
                                                        Slider(QV_FLOATINGBOX_SLIDE_PANEL, 1));
}
qvPanelPress Press_SLIDE_PANEL(float x, float y, qvMouseAction eAction, bool bOver) {
  if (eAction == qvMouseAction_LeftUp) return QV_PANELPRESS_PASS;
  QvControllerSPanel::Get_spControllerSPanel()->OnHitBBox(x, y, eAction, nullptr);
  // The panel is modal while shown: a press on it reaches nothing behind it.
  return bOver ? QV_PANELPRESS_TAKEN : QV_PANELPRESS_PASS;
}

void DrawFace_OBJECT_PANEL(float x0, float y0, float x1, float y1) {
  QvControllerObjectPanel::Get_spControllerObjectPanel()->Draw_GL(x0, y0, x1, y1, Slider(QV_FLOATINGBOX_OBJECT_PANEL, 0),
                                                                  Slider(QV_FLOATINGBOX_OBJECT_PANEL, 1));
}
qvPanelPress Press_OBJECT_PANEL(float x, float y, qvMouseAction eAction, bool bOver) {
  // Presses on the panel are its own; the boxes beside it stay reachable.
  if (eAction != qvMouseAction_LeftDown || !bOver) return QV_PANELPRESS_PASS;
  QvControllerObjectPanel::Get_spControllerObjectPanel()->OnHitBBox(x, y, eAction, nullptr);
  QvFloatingBox::Update(7, QV_FLOATINGBOX_OBJECT_PANEL);
  return QV_PANELPRESS_TAKEN;
}

void DrawFace_ACTION_POPUP(float x0, float y0, float x1, float y1) {
  QvControllerActionPopup::Get_spControllerActionPopup()->Draw_GL(x0, y0, x1, y1, nullptr, nullptr);
}
qvPanelPress Press_ACTION_POPUP(float x, float y, qvMouseAction eAction, bool bOver) {
  const qvPanelPress eOver = bOver ? QV_PANELPRESS_TAKEN : QV_PANELPRESS_DECLINED;
  // The popup's own hit test knows its entries; a release changes nothing there.
  if (eAction == qvMouseAction_LeftUp) return eOver;
  const boost::shared_ptr<QvControllerActionPopup> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  if (spPopup->OnHitBBox_PANEL(x, y, eAction, nullptr)) return QV_PANELPRESS_TAKEN;
  // A press beside the open popup closes it without a choice.
  if (eAction == qvMouseAction_LeftDown && !bOver) {
    spPopup->OnHidePanel();
    return QV_PANELPRESS_TAKEN;
  }
  return eOver;
}

void DrawFace_SPLASH(float x0, float y0, float x1, float y1) {
  QvUIObject::Draw_GLTextureUI(38, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
  QvControllerSplash::Get_spControllerSplash()->Draw_GL(x0, y0, x1, y1);
}

}  // namespace

// The rows of the table name these (BGLUI_FLOATINGBOX_BOXES.cpp).
const QvOverViewPanel kPanel_PREFERENCES{
    {0.16f, 0.16f, 0.17f, 0.96f}, {0.1f, 0.1f, 0.11f}, false, DrawFace_PREFERENCES, Press_PREFERENCES};
const QvOverViewPanel kPanel_EXPORT_MOVIE{
    {0.16f, 0.16f, 0.17f, 0.96f}, {0.1f, 0.1f, 0.11f}, false, DrawFace_EXPORT_MOVIE, Press_EXPORT_MOVIE};
const QvOverViewPanel kPanel_SLIDE_PANEL{
    {0.16f, 0.16f, 0.17f, 0.97f}, {0.1f, 0.1f, 0.11f}, true, DrawFace_SLIDE_PANEL, Press_SLIDE_PANEL};
const QvOverViewPanel kPanel_OBJECT_PANEL{
    {0.16f, 0.16f, 0.17f, 0.97f}, {0.1f, 0.1f, 0.11f}, true, DrawFace_OBJECT_PANEL, Press_OBJECT_PANEL};
const QvOverViewPanel kPanel_ACTION_POPUP{
    {0.16f, 0.16f, 0.17f, 0.97f}, {0.1f, 0.1f, 0.11f}, true, DrawFace_ACTION_POPUP, Press_ACTION_POPUP};
// The splash takes no press here: a press anywhere takes it away (QvControllerSplash).
const QvOverViewPanel kPanel_SPLASH{{0.12f, 0.12f, 0.14f, 1.0f}, {0.03f, 0.03f, 0.05f}, true, DrawFace_SPLASH, nullptr};

namespace {

// The panels' kinds, lowest rank first.
std::vector<int> RankedPanels() {
  std::vector<int> veBoxes;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (pInfo->m_ePanelRank != QV_PANELRANK_NONE && pInfo->m_pPanel) veBoxes.push_back(e);
  }
  std::stable_sort(veBoxes.begin(), veBoxes.end(), [](int a, int b) {
    return QvFloatingBoxInfo::Get_pFloatingBoxInfo(a)->m_ePanelRank < QvFloatingBoxInfo::Get_pFloatingBoxInfo(b)->m_ePanelRank;
  });
  return veBoxes;
}

}  // namespace

std::vector<int> QvFloatingBox::Draw_GL_Panels(int nNx, int nNy) {
  std::vector<int> veDrawn;
  for (const int eBox : RankedPanels()) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!BoxRect(eBox, nNx, nNy, &x0, &y0, &x1, &y1)) continue;
    const QvOverViewPanel& panel = *QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox)->m_pPanel;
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
    if (!pInfo->m_bShow || !pInfo->m_spFloatingBox || !pInfo->m_pPanel->fnPress) continue;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pInfo->m_spFloatingBox->Get_fPosSize(&x0, &y0, &x1, &y1);
    const bool bOver = x >= x0 && x <= x1 && y >= y0 && y <= y1;
    const qvPanelPress ePress = pInfo->m_pPanel->fnPress(x, y, eAction, bOver);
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
  Update(0, 0);
}
