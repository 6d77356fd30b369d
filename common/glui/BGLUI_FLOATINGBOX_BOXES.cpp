// The floating boxes: the table of kinds, one box of each, the refresh by update code, the work
// box and the inspector's mode; and the document root's questions about them, answered here.
//
// Sections:
// ---- Table of kinds ----
// ---- Boxes ----
// ---- Refresh ----
// ---- Inspector ----
// ---- The document root's host ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <array>
#include <cstring>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "glui/BGLUI_TOOLTIP.h"

namespace {

// ---- Table of kinds ----

// The rows as the table reads: the view controls are H horizontal and V vertical scroll bar, I
// interaction buttons, P generator-tracks popup button, D draw-mode buttons, Z zoom controls; the
// insets L, R, B, T. No kind has a minimize or close button or a scale handle.
struct QvFloatingBoxRow {
  bool bShow, bPopup, bCaption, bView;
  int eSkin, eTag;
  const char* szControls;
  const char* szInsets;
  int eX1, eX2, eY1, eY2, eYView;
};
constexpr QvFloatingBoxRow s_aRows[QV_FLOATINGBOX_COUNT] = {
    {true, false, false, true, 24, 17, "", "RT", 0, 1, 0, 12, 12},     // Switch Bar
    {true, false, false, true, 24, 18, "", "", 1, 5, 0, 1, 1},         // Transport
    {true, false, false, true, 24, 19, "HVPZ", "T", 1, 6, 1, 12, 12},  // Timeline
    {true, false, false, true, 24, 19, "HVI", "T", 1, 6, 1, 12, 12},   // 3D Frame
    {true, false, false, true, 24, 44, "VD", "LT", 5, 6, 0, 12, 12},   // Slides
    {false, true, true, true, 24, 20, "", "", 2, 5, 1, 4, 3},          // Instrument
    {true, false, false, true, 24, 22, "D", "LT", 5, 6, 0, 12, 12},    // Inspector
    {false, true, false, true, 72, 23, "", "", 5, 6, 4, 12, 11},       // Preferences
    {false, true, false, true, 72, 24, "", "", 5, 6, 4, 12, 11},       // Export Movie
    {false, true, false, true, 73, 25, "V", "", 5, 6, 4, 12, 11},      // Slide Panel
    {false, true, false, true, 73, 26, "V", "", 5, 6, 4, 12, 11},      // Object Panel
    {false, true, false, true, 73, 27, "V", "", 5, 6, 4, 12, 11},      // Action Popup
    {true, true, false, true, 38, 29, "", "", 5, 6, 4, 12, 11},        // Splash
};

bool Has(const char* sz, char ch) { return std::strchr(sz, ch) != nullptr; }

QvFloatingBoxInfo MakeRow(int e) {
  const QvFloatingBoxRow& r = s_aRows[e];
  const std::wstring wszName = QvGenericUtils::Get_wszFloatingBox(static_cast<qvFloatingBox>(e));
  const bool bWork = e == QV_FLOATINGBOX_TIMELINE || e == QV_FLOATINGBOX_3D_FRAME;
  const bool bTimeline = e == QV_FLOATINGBOX_TIMELINE;
  return QvFloatingBoxInfo(static_cast<qvFloatingBox>(e), wszName.c_str(), r.bShow, true, r.bPopup, r.bCaption,
                           r.bView, r.eSkin, r.eTag, Has(r.szControls, 'H'), Has(r.szControls, 'V'), bWork,
                           bWork || e == QV_FLOATINGBOX_SLIDES, Has(r.szControls, 'I'), Has(r.szControls, 'P'),
                           Has(r.szControls, 'D'), bTimeline, Has(r.szControls, 'Z'), bTimeline, false, false, false,
                           r.eX1, r.eX2, r.eY1, r.eY2, Has(r.szInsets, 'L'), Has(r.szInsets, 'R'),
                           Has(r.szInsets, 'B'), Has(r.szInsets, 'T'), r.eYView, 0.5f, 0.5f, 0.5f, 0.5f);
}

// s_fbox_info: made at first use, which the program reaches before main (below) and the core
// before its own start, so that the rows outlive the core and every box.
std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT>& Table() {
  static std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> s_fbox_info = [] {
    std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> a;
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) a[static_cast<size_t>(e)] = MakeRow(e);
    return a;
  }();
  return s_fbox_info;
}

bool PopupShown(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo && pInfo->m_bPopup && pInfo->m_bShow;
}

void OnPop(int eBox);

// The rows answer the statics' questions below this layer from the start of the process.
void InstallTableHooks() {
  QvFloatingBoxStatics::s_pfnGet_bPopupFloatingBox = PopupShown;
  QvFloatingBoxStatics::s_pfnOnPopFloatingBox = OnPop;
}

const bool s_bTableMade = [] {
  Table();
  InstallTableHooks();
  return true;
}();

boost::shared_ptr<QvFloatingBox> Box(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo ? pInfo->m_spFloatingBox : boost::shared_ptr<QvFloatingBox>();
}

QvFloatingBox_INSPECTOR* Inspector() { return dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(QV_FLOATINGBOX_INSPECTOR).get()); }

void Mark(int eBox) {
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) spBox->m_bRefresh = true;
}

void MarkAll(bool bShownOnly) {
  for (QvFloatingBoxInfo& info : Table())
    if (info.m_spFloatingBox && (!bShownOnly || info.m_bShow)) info.m_spFloatingBox->m_bRefresh = true;
}

void OnPop(int eBox) {
  if (eBox < 0 || eBox >= QV_FLOATINGBOX_COUNT) return;
  if (QvFloatingBox::m_eActiveFloatingBox != eBox) QvFloatingBox::m_ePreviousActiveFloatingBox = QvFloatingBox::m_eActiveFloatingBox;
  QvFloatingBox::m_eActiveFloatingBox = eBox;
  Table()[static_cast<size_t>(eBox)].m_bShow = true;
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) spBox->m_bRefresh = true;
}

}  // namespace

QvFloatingBoxInfo* QvFloatingBoxInfo::Get_pFloatingBoxInfo(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return nullptr;
  return &Table()[static_cast<size_t>(eFloatingBox)];
}

std::wstring QvFloatingBoxInfo::Get_wszTitle(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return {};
  return QvGenericUtils::Get_wszFloatingBox(static_cast<qvFloatingBox>(eFloatingBox));
}

void QvFloatingBoxInfo::Reset() {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    QvFloatingBoxInfo& info = Table()[static_cast<size_t>(e)];
    info.m_spFloatingBox.reset();
    const QvFloatingBoxRow& r = s_aRows[e];
    info.m_bShow = r.bShow;
    info.m_eGuideX1 = r.eX1;
    info.m_eGuideX2 = r.eX2;
    info.m_eGuideY1 = r.eY1;
    info.m_eGuideY2 = r.eY2;
  }
  InstallTableHooks();
  QvFloatingBox::m_eActiveFloatingBox = -1;
  QvFloatingBox::m_ePreviousActiveFloatingBox = -1;
}

QvFloatingBoxInfo::QvFloatingBoxInfo()
    : QvFloatingBoxInfo(QV_FLOATINGBOX_SPLASH, L"Untitled", true, true, false, true, true, 0, 0, true, true, true, true,
                        true, true, true, true, true, true, true, true, true, 1, 2, 0, 1, true, true, true, true, 1, 0.5f,
                        0.5f, 0.5f, 0.5f) {}

QvFloatingBoxInfo::QvFloatingBoxInfo(qvFloatingBox eFloatingBox, const wchar_t* wszTitle, bool bShow, bool bAlloc,
                                     bool bPopup, bool bCaption, bool bView, int eGLSubTexture, int eSpecialUI,
                                     bool bHSlider, bool bVSlider, bool bReserved8, bool bReserved9,
                                     bool bInteractButtons, bool bPopupButton, bool bDrawModeButtons, bool bReserved13,
                                     bool bZoomControls, bool bReserved15, bool bMinimizeButton, bool bCloseButton,
                                     bool bScaleButton, int eGuideX1, int eGuideX2, int eGuideY1, int eGuideY2,
                                     bool bInsetLeft, bool bInsetRight, bool bInsetBottom, bool bInsetTop,
                                     int eGuideYView, float f0, float f1, float f2, float f3)
    : m_eFloatingBox(eFloatingBox), m_wszTitle(wszTitle ? wszTitle : L""), m_eGLSubTexture(eGLSubTexture),
      m_eSpecialUI(eSpecialUI), m_fViewParam{f0, f1, f2, f3}, m_bShow(bShow), m_bAlloc(bAlloc), m_bPopup(bPopup),
      m_bCaption(bCaption), m_bView(bView), m_bHSlider(bHSlider), m_bVSlider(bVSlider), m_bReserved8(bReserved8),
      m_bReserved9(bReserved9), m_bInteractButtons(bInteractButtons), m_bPopupButton(bPopupButton),
      m_bDrawModeButtons(bDrawModeButtons), m_bReserved13(bReserved13), m_bZoomControls(bZoomControls),
      m_bReserved15(bReserved15), m_bMinimizeButton(bMinimizeButton), m_bCloseButton(bCloseButton),
      m_bScaleButton(bScaleButton), m_bInsetLeft(bInsetLeft), m_bInsetRight(bInsetRight),
      m_bInsetBottom(bInsetBottom), m_bInsetTop(bInsetTop), m_eGuideX1(eGuideX1), m_eGuideX2(eGuideX2),
      m_eGuideY1(eGuideY1), m_eGuideY2(eGuideY2), m_eGuideYView(eGuideYView) {}

bool QvFloatingBox::Get_bDrawControl(int eFloatingBox, unsigned /*iControl*/) {
  // One switch per kind; every kind's widgets are drawn.
  static const bool s_abDraw[QV_FLOATINGBOX_COUNT] = {true, true, true, true, true, true, true,
                                                      true, true, true, true, true, true};
  return eFloatingBox >= 0 && eFloatingBox < QV_FLOATINGBOX_COUNT && s_abDraw[eFloatingBox];
}

bool QvFloatingBox::Get_bCanBeActivated(int eFloatingBox) { return eFloatingBox > QV_FLOATINGBOX_TRANSPORT; }

int QvFloatingBox::Get_eFloatingBoxSide() {
  return Table()[QV_FLOATINGBOX_INSPECTOR].m_bShow ? QV_FLOATINGBOX_INSPECTOR : QV_FLOATINGBOX_SLIDES;
}

bool QvFloatingBox::Get_bShown() const {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(m_eFloatingBox);
  return pInfo && pInfo->m_bShow;
}

void QvFloatingBox::Set_bShown(bool bShown) {
  if (QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(m_eFloatingBox)) pInfo->m_bShow = bShown;
}

// ---- Boxes ----

int QvFloatingBox::m_ePreviousActiveFloatingBox = -1;

QvFloatingBox::QvFloatingBox(qvFloatingBox eFloatingBox, const std::wstring& wszTitle)
    : m_eFloatingBox(eFloatingBox), m_wszTitle(wszTitle) {}

boost::shared_ptr<QvFloatingBox> QvFloatingBox::Get_pNewFloatingBox(qvFloatingBox eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return {};
  if (eFloatingBox == QV_FLOATINGBOX_INSPECTOR) return boost::make_shared<QvFloatingBox_INSPECTOR>();
  return boost::make_shared<QvFloatingBox_GENERIC>(eFloatingBox, QvFloatingBoxInfo::Get_wszTitle(eFloatingBox));
}

void QvFloatingBox::CreateFloatingBoxes() {
  for (QvFloatingBoxInfo& info : Table())
    if (info.m_bAlloc && !info.m_spFloatingBox) info.m_spFloatingBox = Get_pNewFloatingBox(info.m_eFloatingBox);
}

void QvFloatingBox::PopFloatingBox(int eBox) { QvFloatingBoxStatics::PopFloatingBox(eBox); }

// ---- Refresh ----

void QvFloatingBox::Update(int eCode, int iValue) {
  switch (eCode) {
    case 0:
      QvOSDependent::Get_spOSDependent()->OSView_Redraw();
      break;
    case 1:
      if (QvFloatingBox_INSPECTOR* pInspector = Inspector()) pInspector->OnSelectedItemChanged();
      for (const int eBox : {QV_FLOATINGBOX_SWITCH_BAR, QV_FLOATINGBOX_TRANSPORT, QV_FLOATINGBOX_INSTRUMENT}) Mark(eBox);
      break;
    case 4:
      MarkAll(false);
      break;
    case 5:
      MarkAll(true);
      break;
    case 7:
    case 8:
      Mark(iValue);
      break;
    case 9:
      MarkAll(false);
      break;
    case 10:
      for (const int eBox : {QV_FLOATINGBOX_INSTRUMENT, QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME,
                             QV_FLOATINGBOX_SLIDES, QV_FLOATINGBOX_INSPECTOR})
        Mark(eBox);
      break;
    default:
      // The window title follows the window (12); the canvas, beats and the rest wait for their boxes.
      break;
  }
}

int QvFloatingBox::Get_eFloatingBoxWork() {
  for (const int eBox : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME})
    if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox))
      if (spBox->Get_bShown()) return eBox;
  if (const boost::shared_ptr<QvFloatingBox> spTimeline = Box(QV_FLOATINGBOX_TIMELINE)) {
    spTimeline->Set_bShown(true);
    spTimeline->m_bRefresh = true;
  }
  return QV_FLOATINGBOX_TIMELINE;
}

int QvFloatingBox::Get_eInspectorMode() {
  const QvFloatingBox_INSPECTOR* pInspector = Inspector();
  return pInspector ? pInspector->m_eInspectorMode : 0;
}

// ---- Inspector ----

void QvFloatingBox_INSPECTOR::OnSelectedItemChanged() {
  m_spItem = QvLibrary::Get_spSelectedItem();
  m_bRefresh = true;
}

void QvFloatingBox_INSPECTOR::ResetControls() { m_bRefresh = true; }

void QvFloatingBox_INSPECTOR::ApplyActivePage() { m_bRefresh = true; }

void QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(double, double, double, double) {}

// ---- The document root's host ----

namespace {
// The document root asks the boxes through its host; the selection it keeps moves over with it.
class QvFloatingBoxLibraryHost final : public QvLibraryHost {
public:
  int Get_eFloatingBoxWork() override { return QvFloatingBox::Get_eFloatingBoxWork(); }
  void UpdateFloatingBoxes(int eCode, int iValue) override { QvFloatingBox::Update(eCode, iValue); }
  void UpdateFloatingBox(int eBox, int eCode) override { QvFloatingBox::Update(eCode, eBox); }
  void Clear_ToolTipBox(int eToolTip) override {
    QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eToolTip), 0.0f, 0.0f, 0.0f, 0.0f, false);
  }
  bool Get_eInspectorMode(int* peMode) override {
    if (!Inspector()) return false;
    if (peMode) *peMode = QvFloatingBox::Get_eInspectorMode();
    return true;
  }
  bool Set_eInspectorMode(int eMode) override {
    QvFloatingBox_INSPECTOR* pInspector = Inspector();
    if (!pInspector) return false;
    pInspector->m_eInspectorMode = eMode;
    pInspector->OnSelectedItemChanged();
    pInspector->ResetControls();
    pInspector->ApplyActivePage();
    return true;
  }
};
}  // namespace

void QvFloatingBox::InstallLibraryHost() {
  const boost::shared_ptr<QvLibraryHost> spOld = QvLibraryHost::Get_spLibraryHost();
  if (dynamic_cast<QvFloatingBoxLibraryHost*>(spOld.get())) return;
  const boost::shared_ptr<QvLibraryHost> spHost = boost::make_shared<QvFloatingBoxLibraryHost>();
  *spHost->Get_pvpSelectedItems() = *spOld->Get_pvpSelectedItems();
  QvLibraryHost::Set_spLibraryHost(spHost);
}
