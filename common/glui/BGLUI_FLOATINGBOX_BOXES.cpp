// The floating boxes: the table of kinds, one box of each, the refresh by update code, the work
// box and the inspector's mode; and the document root's questions about them, answered here.
//
// Sections:
// ---- Table of kinds ----
// ---- Boxes ----
// ---- Refresh ----
// ---- The document root's host ----
// ---- The panels' colour from the window's clear ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUserDefaults.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "glui/BGLUI_UIGROUP.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"
#include "glui/BGLUI_MENUHOTSPOT.h"
#include "glui/BGLUI_UILAYOUT.h"

namespace {

// ---- Table of kinds ----

// s_fbox_info: made at first use, which the program reaches before main (below) and the core
// before its own start, so that the rows outlive the core and every box.
std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT>& Table() {
  static std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> s_fbox_info = [] {
    std::array<QvFloatingBoxInfo, QV_FLOATINGBOX_COUNT> a;
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) a[static_cast<size_t>(e)] = QvFloatingBoxInfo::Make(e);
    return a;
  }();
  return s_fbox_info;
}

bool PopupShown(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo && pInfo->m_bPopup && pInfo->m_bShow;
}

void OnPop(int eBox);

bool Shown(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo && pInfo->m_bShow;
}

// As the box's close button: through its frame when it has one, else only its row.
void OnClose(int eBox) {
  QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo || !pInfo->m_bShow) return;
  if (pInfo->m_spFloatingBox && pInfo->m_spFloatingBox->Get_pFrame()) {
    QvFloatingBox::OnButton_Close(pInfo->m_spFloatingBox->Get_pFrame());
    return;
  }
  pInfo->m_bShow = false;
  if (QvFloatingBox::m_eActiveFloatingBox == eBox)
    QvFloatingBox::m_eActiveFloatingBox = QvFloatingBox::m_ePreviousActiveFloatingBox;
}

}  // namespace

void QvFloatingBox::RaiseCloseButtons() {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    QvUIObject* pClose = pInfo && pInfo->m_bShow && pInfo->m_spFloatingBox ? pInfo->m_spFloatingBox->Get_pCloseButton() : nullptr;
    // Last among its own box's widgets only: the boxes keep their order among themselves.
    if (!pClose || !pClose->m_pParent || pClose->m_pParent == pClose) continue;
    QvUIGroup* pParent = pClose->m_pParent;
    pParent->remove(pClose);
    pParent->add(pClose);
  }
}

namespace {

// The rows answer the statics' questions below this layer from the start of the process.
void InstallTableHooks() {
  QvFloatingBoxStatics::s_pfnGet_bPopupFloatingBox = PopupShown;
  QvFloatingBoxStatics::s_pfnOnPopFloatingBox = OnPop;
  QvFloatingBoxStatics::s_pfnGet_bShownFloatingBox = Shown;
  QvFloatingBoxStatics::s_pfnOnCloseFloatingBox = OnClose;
}

const bool s_bTableMade = [] {
  // The widget layer's state first: made before the table, it is destroyed after it, so that boxes
  // left in the table at the process's end still find the layer when they hand back their widgets.
  qvuiIsStarted();
  Table();
  InstallTableHooks();
  return true;
}();

boost::shared_ptr<QvFloatingBox> Box(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo ? pInfo->m_spFloatingBox : boost::shared_ptr<QvFloatingBox>();
}

QvFloatingBox_INSPECTOR* Inspector() { return dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(QV_FLOATINGBOX_INSPECTOR).get()); }

// Drops the cached drawings of a kind's view (0 the caption, 1 the content); the box draws again.
void MarkLists(int eBox, bool bCaption, bool bContent) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo || !pInfo->m_spFloatingBox || !pInfo->m_bView) return;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(eBox);
  if (bCaption) spView->m_bDispListDirty[0] = true;
  if (bContent) spView->m_bDispListDirty[1] = true;
  pInfo->m_spFloatingBox->m_bRefresh = true;
}

void Mark(int eBox) { MarkLists(eBox, true, true); }

void LayOut(int eBox) {
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) {
    spBox->m_bNeedLayout = true;
    Mark(eBox);
  }
}

// Where a kind's box lies in a view of W x H: a popup where its row places it, the docked kinds
// between their guides. False for a kind outside the table.
bool Get_fBoxRect(int eBox, float W, float H, float* px, float* py, float* pw, float* ph) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  if (!pInfo) return false;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  if (pInfo->m_fnPlace) {
    pInfo->m_fnPlace(W, H, &x0, &y0, &x1, &y1);
  } else {
    // The docked kinds, and a popup its controller places later.
    const bool abMargins[4] = {pInfo->m_bInsetLeft, pInfo->m_bInsetRight, pInfo->m_bInsetBottom, pInfo->m_bInsetTop};
    QvUILayout::Get_spUILayout()->GetPosSize(pInfo->m_eGuideX1, pInfo->m_eGuideX2, pInfo->m_eGuideY1, pInfo->m_eGuideY2,
                                             &x0, &y0, &x1, &y1, abMargins);
  }
  *px = x0;
  *py = y0;
  *pw = x1 - x0;
  *ph = y1 - y0;
  return true;
}

// The view's size as the layout last had it; 1000 x 1000 before the view has one.
void Get_fViewSize(float* pw, float* ph) {
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  const bool bSized = spLayout->m_fWidth > 0.0f && spLayout->m_fHeight > 0.0f;
  *pw = bSized ? spLayout->m_fWidth : 1000.0f;
  *ph = bSized ? spLayout->m_fHeight : 1000.0f;
}

void OnPop(int eBox) {
  if (eBox < 0 || eBox >= QV_FLOATINGBOX_COUNT) return;
  if (QvFloatingBox::m_eActiveFloatingBox != eBox) QvFloatingBox::m_ePreviousActiveFloatingBox = QvFloatingBox::m_eActiveFloatingBox;
  QvFloatingBox::m_eActiveFloatingBox = eBox;
  QvFloatingBoxInfo& row = Table()[static_cast<size_t>(eBox)];
  row.m_bShow = true;
  const boost::shared_ptr<QvFloatingBox> spBox = row.m_spFloatingBox;
  if (!spBox) return;
  // The kind's controller takes what it shows now.
  if (row.m_fnOnPop) row.m_fnOnPop();
  spBox->KeepChildrenOnTop();
  spBox->OnAssignItem(boost::shared_ptr<QvItem>());
  LayOut(eBox);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

QvFloatingBoxInfo* QvFloatingBoxInfo::Get_pFloatingBoxInfo(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return nullptr;
  return &Table()[static_cast<size_t>(eFloatingBox)];
}

std::wstring QvFloatingBoxInfo::Get_wszTitle(int eFloatingBox) {
  const QvFloatingBoxInfo* pInfo = Get_pFloatingBoxInfo(eFloatingBox);
  return pInfo ? pInfo->m_wszTitle : std::wstring();
}

void QvFloatingBoxInfo::Reset() {
  QvFloatingBox::DeleteArrowPopupMenus();
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    QvFloatingBoxInfo& info = Table()[static_cast<size_t>(e)];
    info.m_spFloatingBox.reset();
    info = Make(e);
    QvControlView::Get_spControlView(e)->Reset();
  }
  InstallTableHooks();
  QvFloatingBox::m_eActiveFloatingBox = -1;
  QvFloatingBox::m_ePreviousActiveFloatingBox = -1;
}

void QvFloatingBoxInfo::Reset_Kinds() {
  for (const QvFloatingBoxInfo& info : Table())
    if (info.m_fnReset) info.m_fnReset();
}

bool QvFloatingBox::Get_bDrawControl(int eFloatingBox, unsigned /*iControl*/) {
  // Every kind's widgets are drawn: a kind is added by its row alone, with no second list of kinds
  // here that a new one could be missing from.
  return eFloatingBox >= 0 && eFloatingBox < QV_FLOATINGBOX_COUNT;
}

bool QvFloatingBox::Get_bCanBeActivated(int eFloatingBox) { return eFloatingBox > QV_FLOATINGBOX_TRANSPORT; }

int QvFloatingBox::Get_eFloatingBoxSide() {
  return Table()[QV_FLOATINGBOX_INSPECTOR].m_bShow ? QV_FLOATINGBOX_INSPECTOR : QV_FLOATINGBOX_SLIDES;
}

namespace {
const wchar_t* const s_wszViewLayoutKey = L"Window.View";
const wchar_t* const s_awszSideViews[2] = {L"Inspector", L"Slides"};
}  // namespace

std::wstring QvFloatingBox::Get_wszViewLayout() {
  const int eSide = QvLibrary::m_eInspectorDrawMode == 0 ? 0 : 1;
  return QvFloatingBoxInfo::Get_wszTitle(Get_eFloatingBoxWorkShown()) + L"," + s_awszSideViews[eSide];
}

bool QvFloatingBox::Set_wszViewLayout(const std::wstring& wszLayout) {
  const std::size_t ziComma = wszLayout.find(L',');
  if (ziComma == std::wstring::npos) return false;
  const std::wstring wszWork = wszLayout.substr(0, ziComma), wszSide = wszLayout.substr(ziComma + 1);
  int eWork = -1, eSide = -1;
  for (const int eBox : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME})
    if (wszWork == QvFloatingBoxInfo::Get_wszTitle(eBox)) eWork = eBox;
  for (int e = 0; e < 2; ++e)
    if (wszSide == s_awszSideViews[e]) eSide = e;
  if (eWork < 0 || eSide < 0) return false;
  Table()[QV_FLOATINGBOX_TIMELINE].m_bShow = eWork == QV_FLOATINGBOX_TIMELINE;
  Table()[QV_FLOATINGBOX_3D_FRAME].m_bShow = eWork == QV_FLOATINGBOX_3D_FRAME;
  QvLibrary::m_eInspectorDrawMode = eSide;
  // As the switches of the work view and of the side view do: every box laid out again and drawn.
  Update(QV_UIUPDATE_NEED_REPOSITION_ALL, 0);
  Update(QV_UIUPDATE_SWITCH_SPACE, 0);
  Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  return true;
}

void QvFloatingBox::Save_ViewLayout() {
  QvUserDefaults::Get_spUserDefaults()->Set_wszValue(s_wszViewLayoutKey, Get_wszViewLayout());
}

void QvFloatingBox::Restore_ViewLayout() {
  const boost::shared_ptr<QvUserDefaults> spDefaults = QvUserDefaults::Get_spUserDefaults();
  std::wstring wszValue;
  if (!spDefaults->Get_wszValue(s_wszViewLayoutKey, &wszValue) || Set_wszViewLayout(wszValue)) return;
  QvSystemLog::Warning(L"The stored views \"" + wszValue + L"\" in " + spDefaults->Get_wszLocation() +
                       L" name no work view and side view: the window shows its default views");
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
  boost::shared_ptr<QvFloatingBox> spBox;
  if (eFloatingBox == QV_FLOATINGBOX_INSPECTOR)
    spBox = boost::make_shared<QvFloatingBox_INSPECTOR>();
  else
    spBox = boost::make_shared<QvFloatingBox_GENERIC>(eFloatingBox, QvFloatingBoxInfo::Get_wszTitle(eFloatingBox));
  float W = 0.0f, H = 0.0f;
  Get_fViewSize(&W, &H);
  QvUILayout::Get_spUILayout()->Update(W, H);
  Get_fBoxRect(eFloatingBox, W, H, &spBox->m_fX, &spBox->m_fY, &spBox->m_fWidth, &spBox->m_fHeight);
  return spBox;
}

void QvFloatingBox::AllocFloatingBoxes() {
  for (QvFloatingBoxInfo& info : Table()) {
    if (info.m_bAlloc && !info.m_spFloatingBox) info.m_spFloatingBox = Get_pNewFloatingBox(info.m_eFloatingBox);
    // A box made before the widget layer ran gets its widgets once it runs.
    if (info.m_spFloatingBox) info.m_spFloatingBox->MakeWidgets();
  }
  AllocArrowPopupMenus(nullptr, nullptr);
}

void QvFloatingBox::DestroyFloatingBoxes() {
  DeleteArrowPopupMenus();
  for (QvFloatingBoxInfo& info : Table()) info.m_spFloatingBox.reset();
}

void QvFloatingBox::Get_fPosSize(float* px1, float* py1, float* px2, float* py2) const {
  *px1 = m_fX;
  *py1 = m_fY;
  *px2 = m_fX + m_fWidth;
  *py2 = m_fY + m_fHeight;
}

void QvFloatingBox::Set_fPosSize(float x1, float y1, float x2, float y2) {
  m_fX = x1;
  m_fY = y1;
  m_fWidth = x2 - x1;
  m_fHeight = y2 - y1;
}

void QvFloatingBox::Set_pControl(int iIndex, QvUIObject* pControl) {
  if (iIndex >= 0 && static_cast<size_t>(iIndex) < m_vpControls.size())
    m_vpControls[static_cast<size_t>(iIndex)] = pControl;
  else
    m_vpControls.push_back(pControl);
}

int QvFloatingBox::Get_eFloatingBox_Hit(int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // A shown popup lies over the docked boxes: it is hit first.
  for (const bool bPopups : {true, false}) {
    for (const QvFloatingBoxInfo& info : Table()) {
      const QvFloatingBox* pBox = info.m_spFloatingBox.get();
      if (!info.m_bShow || !pBox || info.m_bPopup != bPopups) continue;
      if (fx >= pBox->m_fX && fx <= pBox->m_fX + pBox->m_fWidth && fy >= pBox->m_fY &&
          fy <= pBox->m_fY + pBox->m_fHeight)
        return info.m_eFloatingBox;
    }
  }
  return 0;
}

void QvFloatingBox::ResizeFloatingBox(int iViewWidth, int iViewHeight, int eFloatingBox) {
  const boost::shared_ptr<QvFloatingBox> spBox = Box(eFloatingBox);
  if (!spBox) return;
  Get_fBoxRect(eFloatingBox, static_cast<float>(iViewWidth), static_cast<float>(iViewHeight), &spBox->m_fX,
               &spBox->m_fY, &spBox->m_fWidth, &spBox->m_fHeight);
  // A popup its controller places for what it shows.
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eFloatingBox);
  if (pInfo->m_fnPlaced) pInfo->m_fnPlaced(static_cast<float>(iViewWidth), static_cast<float>(iViewHeight), spBox.get());
}

void QvFloatingBox::ResizeFloatingBoxes(int iViewWidth, int iViewHeight) {
  DeleteArrowPopupMenus();
  QvUILayout::Get_spUILayout()->Update(static_cast<float>(iViewWidth), static_cast<float>(iViewHeight));
  QvMenuHotSpot::MenuHotSpot_UpdateBBoxes();
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) ResizeFloatingBox(iViewWidth, iViewHeight, e);
}

boost::shared_ptr<QvFloatingBox> QvFloatingBox::Get_spPopupFloatingBox() {
  for (const QvFloatingBoxInfo& info : Table())
    if (info.m_bPopup && info.m_bShow) return info.m_spFloatingBox;
  return {};
}

void QvFloatingBox::PopFloatingBox(int eBox) { QvFloatingBoxStatics::PopFloatingBox(eBox); }

// ---- Refresh ----

namespace {
// The window title: the target project's name, " *" while it has unsaved changes; empty without one.
void UpdateAppTitle() {
  std::wstring wszTitle;
  bool bModified = false;
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject()) {
    wszTitle = spProject->Get_wszName();
    bModified = spProject->Get_bModified();
    if (bModified) wszTitle += L" *";
  }
  QvOSDependent::Get_spOSDependent()->OSApp_Set_wszAppTitle(wszTitle, bModified);
}
}  // namespace

namespace {

// Code 1, the selection changed: the inspector follows it and the bars are laid out again.
void Refresh_Selection() {
  if (QvFloatingBox_INSPECTOR* pInspector = Inspector()) pInspector->OnSelectedItemChanged();
  LayOut(QV_FLOATINGBOX_INSPECTOR);
  Mark(QV_FLOATINGBOX_INSPECTOR);
  LayOut(QV_FLOATINGBOX_SWITCH_BAR);
  LayOut(QV_FLOATINGBOX_TRANSPORT);
  QvFloatingBox::Update(QV_UIUPDATE_SWITCH_INSTRUMENT, 0);
  // Fill and stroke mean nothing to an item drawn without colours: their tooltips go.
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (spItem && !QvItem::Get_b2DColoredItemType(spItem->Get_eItemType()) &&
      !QvItem::Get_b3DColoredItemType(spItem->Get_eItemType()))
    for (int eTip = QV_TOOLTIP_FILL; eTip <= QV_TOOLTIP_FILL_MOVIE; ++eTip)
      QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eTip), 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// Code 3: the core view positions the boxes at its next frame, every box laid out again.
void Refresh_AllPlaces() {
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e)
    if (const boost::shared_ptr<QvFloatingBox> spBox = Box(e)) spBox->m_bNeedLayout = true;
}

// Code 4, the draw mode changed: the docked boxes laid out again, the work boxes' zoom and scroll
// bars shown for the modes that use them.
void Refresh_DrawMode() {
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  const int eMode = QvLibrary::Get_eGeoDrawMode();
  for (int e = QV_FLOATINGBOX_SWITCH_BAR; e <= QV_FLOATINGBOX_SLIDES; ++e) {
    if (!Box(e)) continue;
    LayOut(e);
    if (e != QV_FLOATINGBOX_TIMELINE && e != QV_FLOATINGBOX_3D_FRAME) continue;
    const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(e);
    spView->m_bShowZoom = eMode == 0;
    spView->m_bShowHScroll = spView->m_bShowVScroll = eMode == (e == QV_FLOATINGBOX_TIMELINE ? 0 : 3);
  }
}

// Code 16: the target slide's edited movie made again, the transport redrawn.
void Refresh_EditedMovie() {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Update_EditedMovie();
  Mark(QV_FLOATINGBOX_TRANSPORT);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

}  // namespace

void QvFloatingBox::Update(qvUIUpdate eCode, int iValue) {
  switch (eCode) {
    case QV_UIUPDATE_REDRAW: QvOSDependent::Get_spOSDependent()->OSView_Redraw(); break;
    case QV_UIUPDATE_INSPECTOR: Refresh_Selection(); break;
    case QV_UIUPDATE_PROPERTY_FIELDS:
      if (Inspector()) {
        Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
        LayOut(QV_FLOATINGBOX_INSPECTOR);
      }
      break;
    case QV_UIUPDATE_POSITION_BOXES: Refresh_AllPlaces(); break;
    case QV_UIUPDATE_SWITCH_SPACE: Refresh_DrawMode(); break;
    case QV_UIUPDATE_RESET_DISPLISTS_ALL:
      for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) Mark(e);
      break;
    case QV_UIUPDATE_RESET_DISPLISTS_CAPTION: MarkLists(iValue, true, false); break;
    case QV_UIUPDATE_RESET_DISPLISTS_VIEW: Mark(iValue); break;
    case QV_UIUPDATE_NEED_REPOSITION: LayOut(iValue); break;
    case QV_UIUPDATE_NEED_REPOSITION_ALL:
      for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) LayOut(e);
      break;
    case QV_UIUPDATE_SWITCH_INSTRUMENT:
      for (const int eBox : {QV_FLOATINGBOX_INSTRUMENT, QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME,
                             QV_FLOATINGBOX_SLIDES, QV_FLOATINGBOX_INSPECTOR})
        Mark(eBox);
      break;
    case QV_UIUPDATE_CONNECTOR_CACHE:
      if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->UpdateConnectors();
      break;
    case QV_UIUPDATE_APPTITLE: UpdateAppTitle(); break;
    case QV_UIUPDATE_FBEATBOX:
      if (QvLibrary::Get_spTargetSlide()) QvLibrary::Get_spLibrary()->Update_fBeatBox();
      break;
    case QV_UIUPDATE_EDITED_MOVIE: Refresh_EditedMovie(); break;
    default:
      // The canvas's and the media entry's previews redraw the work box; another code does nothing.
      if (eCode == QV_UIUPDATE_GEOMETRY_PREVIEW || eCode == QV_UIUPDATE_MEDIAENTRY_PREVIEW)
        Mark(Get_eFloatingBoxWork());
      break;
  }
}

int QvFloatingBox::Get_eFloatingBoxWork() {
  for (const int eBox : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME})
    if (Table()[static_cast<size_t>(eBox)].m_bShow) return eBox;
  Table()[QV_FLOATINGBOX_TIMELINE].m_bShow = true;
  Update(QV_UIUPDATE_NEED_REPOSITION_ALL, 0);
  Update(QV_UIUPDATE_SWITCH_SPACE, 0);
  return QV_FLOATINGBOX_TIMELINE;
}

int QvFloatingBox::Get_eFloatingBoxWorkShown() {
  return Table()[QV_FLOATINGBOX_3D_FRAME].m_bShow && !Table()[QV_FLOATINGBOX_TIMELINE].m_bShow ? QV_FLOATINGBOX_3D_FRAME
                                                                                                : QV_FLOATINGBOX_TIMELINE;
}

bool QvFloatingBox::Get_bShouldPreviewAppear(int eItemType) {
  const qvItemType eType = static_cast<qvItemType>(eItemType);
  return QvItem::Get_bChangeChildItemType(eType) || QvItem::Get_b2DColoredItemType(eType) ||
         QvItem::Get_b3DColoredItemType(eType);
}

int QvFloatingBox::Get_nVisibleBillboards() {
  const bool bInstrument = QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible();
  const bool bKeys = QvBillboardAlphaKB::Get_spBillboardAlphaKB()->Get_bVisible();
  return (bInstrument ? 1 : 0) + (bKeys ? 1 : 0);
}

int QvFloatingBox::Get_eInspectorMode() {
  const QvFloatingBox_INSPECTOR* pInspector = Inspector();
  return pInspector ? pInspector->m_eInspectorMode : 0;
}

// ---- The document root's host ----

// The document root asks the boxes through its host; the selection it keeps moves over with it.
int QvFloatingBoxLibraryHost::Get_eFloatingBoxWork() { return QvFloatingBox::Get_eFloatingBoxWork(); }

std::wstring QvFloatingBoxLibraryHost::Get_wszFloatingBox(int eBox) { return QvFloatingBoxInfo::Get_wszTitle(eBox); }
static_assert(QV_LIBRARYHOST_TIMELINE_VALUES == QvControlView::m_nDrawModes + 2, "four zooms, then the two offsets");
bool QvFloatingBoxLibraryHost::Get_fTimelineViewStates(float* pfValues) {
  if (!pfValues) return false;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  for (int i = 0; i < QvControlView::m_nDrawModes; ++i) pfValues[i] = *spView->Get_pfZoom(i);
  const QvSliderData& data = *spView->Get_pSliderData(0);
  pfValues[4] = data.m_fOffset[0];
  pfValues[5] = data.m_fOffset[1];
  return true;
}
void QvFloatingBoxLibraryHost::Set_fTimelineViewStates(const float* pfValues) {
  if (!pfValues) return;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  for (int i = 0; i < QvControlView::m_nDrawModes; ++i)
    if (pfValues[i] != -1.0f) *spView->Get_pfZoom(i) = pfValues[i];
  QvSliderData& data = *spView->Get_pSliderData(0);
  if (pfValues[4] != -1.0f) data.m_fOffset[0] = pfValues[4];
  if (pfValues[5] != -1.0f) data.m_fOffset[1] = pfValues[5];
  spView->m_bRefresh = true;
}
void QvFloatingBoxLibraryHost::ToggleWorkView() { QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleWorkView(); }
void QvFloatingBoxLibraryHost::UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) {
  QvFloatingBox::Update(eCode, iValue);
}
void QvFloatingBoxLibraryHost::UpdateFloatingBox(int eBox, qvUIUpdate eCode) { QvFloatingBox::Update(eCode, eBox); }
void QvFloatingBoxLibraryHost::Clear_ToolTipBox(int eToolTip) {
  QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eToolTip), 0.0f, 0.0f, 0.0f, 0.0f, false);
}
bool QvFloatingBoxLibraryHost::Get_eInspectorMode(int* peMode) {
  if (!Inspector()) return false;
  if (peMode) *peMode = QvFloatingBox::Get_eInspectorMode();
  return true;
}
bool QvFloatingBoxLibraryHost::Set_eInspectorMode(int eMode) {
  QvFloatingBox_INSPECTOR* pInspector = Inspector();
  if (!pInspector) return false;
  pInspector->m_eInspectorMode = eMode;
  pInspector->OnSelectedItemChanged();
  pInspector->ResetControls();
  pInspector->ApplyActivePage();
  pInspector->m_bRebuilding = false;
  QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_INSPECTOR);
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  return true;
}
bool QvFloatingBoxLibraryHost::ApplyTextField_To_Widget(QvUIObject* pWidget, const std::wstring& wszText) {
  return QvFloatingBox_INSPECTOR::ApplyTextField(pWidget, wszText);
}
bool QvFloatingBoxLibraryHost::Get_fWidgetBox(QvUIObject* pWidget, float* pfBox) {
  if (!pWidget) return false;
  int x = 0, y = 0;
  pWidget->GetAbsolutePosition(&x, &y);
  const QvUIBox& b = pWidget->m_abox;
  pfBox[0] = static_cast<float>(x);
  pfBox[1] = static_cast<float>(y);
  pfBox[2] = static_cast<float>(x + b.x2 - b.x1);
  pfBox[3] = static_cast<float>(y + b.y2 - b.y1);
  return true;
}

bool QvFloatingBoxLibraryHost::Get_bWorkViewBox(int* piBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QvFloatingBox::Get_eFloatingBoxWork());
  QvUIObject* pFrame = pInfo && pInfo->m_spFloatingBox ? pInfo->m_spFloatingBox->Get_pFrame() : nullptr;
  if (!pFrame || !piBox) return false;
  int x = 0, y = 0;
  pFrame->GetAbsolutePosition(&x, &y);
  const QvUIBox& b = pFrame->m_abox;
  piBox[0] = x;
  piBox[1] = y;
  piBox[2] = x + b.x2 - b.x1;
  piBox[3] = y + b.y2 - b.y1;
  return true;
}

bool QvFloatingBoxLibraryHost::Get_fLayoutGuideX(int ziGuide, float* pfX) {
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  if (!pfX || ziGuide < 0 || ziGuide >= QV_GUIDEX_COUNT || spLayout->m_fWidth <= 0.0f) return false;
  *pfX = spLayout->m_fX[ziGuide];
  return true;
}

bool QvFloatingBoxLibraryHost::Get_fLayoutGuideY(int ziGuide, float* pfY) {
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  if (!pfY || ziGuide < 0 || ziGuide >= QV_GUIDEY_COUNT || spLayout->m_fWidth <= 0.0f) return false;
  *pfY = spLayout->m_fY[ziGuide];
  return true;
}

void QvFloatingBox::InstallLibraryHost() {
  const boost::shared_ptr<QvLibraryHost> spOld = QvLibraryHost::Get_spLibraryHost();
  if (dynamic_cast<QvFloatingBoxLibraryHost*>(spOld.get())) return;
  const boost::shared_ptr<QvLibraryHost> spHost = boost::make_shared<QvFloatingBoxLibraryHost>();
  *spHost->Get_pvpSelectedItems() = *spOld->Get_pvpSelectedItems();
  QvLibraryHost::Set_spLibraryHost(spHost);
}

// ---- The panels' colour from the window's clear ----

namespace {

using QvIntRect = std::array<int, 4>;

bool Meets(const QvIntRect& a, const QvIntRect& b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

QvIntRect Joined(const QvIntRect& a, const QvIntRect& b) {
  return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}

// The pixels of the window outside every rectangle, as columns cut at the rectangles' edges, each
// column's uncovered spans joined.
std::vector<QvIntRect> Uncovered(int w, int h, const std::vector<QvIntRect>& vCovered) {
  std::vector<int> vX = {0, w}, vY = {0, h};
  for (const QvIntRect& r : vCovered) {
    for (const int x : {r[0], r[2]}) vX.push_back(std::max(0, std::min(w, x)));
    for (const int y : {r[1], r[3]}) vY.push_back(std::max(0, std::min(h, y)));
  }
  std::sort(vX.begin(), vX.end());
  vX.erase(std::unique(vX.begin(), vX.end()), vX.end());
  std::sort(vY.begin(), vY.end());
  vY.erase(std::unique(vY.begin(), vY.end()), vY.end());
  std::vector<QvIntRect> vOut;
  for (size_t i = 0; i + 1 < vX.size(); ++i) {
    int yStart = -1;
    for (size_t j = 0; j + 1 < vY.size(); ++j) {
      const QvIntRect cell = {vX[i], vY[j], vX[i + 1], vY[j + 1]};
      const bool bCovered =
          std::any_of(vCovered.begin(), vCovered.end(), [&](const QvIntRect& r) { return Meets(r, cell); });
      if (!bCovered && yStart < 0) yStart = vY[j];
      if (bCovered && yStart >= 0) {
        vOut.push_back({vX[i], yStart, vX[i + 1], vY[j]});
        yStart = -1;
      }
    }
    if (yStart >= 0) vOut.push_back({vX[i], yStart, vX[i + 1], vY.back()});
  }
  return vOut;
}

QvIntRect WidgetArea(const QvUIObject& w) {
  return Joined({w.m_abox.x1, w.m_abox.y1, w.m_abox.x2, w.m_abox.y2},
                {w.m_bbox.x1, w.m_bbox.y1, w.m_bbox.x2, w.m_bbox.y2});
}

// A frame that fills its whole box in one opaque colour (around what covers it, under its title
// bar), as QvUIFrame::DrawColouredPanel does.
bool FillsWhole(const QvUIObject& frame) {
  return (frame.m_eSpecialUI == QV_SPECIALUI_FRAME_COLOURED || frame.m_eSpecialUI == QV_SPECIALUI_FRAME_TITLED) &&
         frame.m_dColour[3] == 1.0;
}

bool InColour(const QvUIObject& frame, const float rgb[3]) {
  for (int i = 0; i < 3; ++i)
    if (static_cast<float>(frame.m_dColour[i]) != rgb[i]) return false;
  return true;
}

}  // namespace

bool QvFloatingBox::PlanPanelsOnClear(int nNx, int nNy, const float rgb[3], std::vector<QvIntRect>* pvGuide) {
  pvGuide->clear();
  if (QvItem::m_ePipeMode != 0 || !QvUIObject::m_bUIInitialized || nNx <= 0 || nNy <= 0 || qvuiNoLiveInterface())
    return false;
  QvUIInterface* pTop = qvuiGetUltimateLiveInterface();
  int w = 0, h = 0;
  qvuiGetWindowSize(&w, &h);
  // The widget pass draws the top-level widgets at their own places over this very window.
  if (!pTop || !pTop->m_bVisible || w != nNx || h != nNy || pTop->m_abox.x1 != 0 || pTop->m_abox.y1 != 0) return false;
  const int iWindow = qvuiGetWindow();
  // Each box's area: everything its top-level widgets may draw over, its own place included.
  std::vector<QvIntRect> vArea(QV_FLOATINGBOX_COUNT);
  std::vector<bool> vbArea(QV_FLOATINGBOX_COUNT, false);
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (!pInfo || !pInfo->m_bShow || !pInfo->m_spFloatingBox) continue;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pInfo->m_spFloatingBox->Get_fPosSize(&x1, &y1, &x2, &y2);
    vArea[static_cast<size_t>(e)] = {static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                                     static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
    vbArea[static_cast<size_t>(e)] = true;
  }
  for (const QvUIObject* c = pTop->m_pFirstChild; c; c = c->m_pNext) {
    if (!c->m_bVisible) continue;
    const int e = c->m_eFloatingBox;
    if (e < 0 || e >= QV_FLOATINGBOX_COUNT || !vbArea[static_cast<size_t>(e)]) continue;
    vArea[static_cast<size_t>(e)] = Joined(vArea[static_cast<size_t>(e)], WidgetArea(*c));
  }
  // The boxes whose frame paints their whole place, and the fills in the clear's colour.
  std::vector<QvIntRect> vPainted;
  bool bGranted = false;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    if (!vbArea[static_cast<size_t>(e)]) continue;
    const boost::shared_ptr<QvFloatingBox> spBox = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_spFloatingBox;
    const QvUIObject* pFrame = spBox->Get_pFrame();
    if (!spBox->Get_bWidgetsMade() || !pFrame || !pFrame->m_bVisible || pFrame->m_pParent != pTop ||
        pFrame->m_iWindow != iWindow || !FillsWhole(*pFrame))
      continue;
    const QvIntRect frame = {pFrame->m_abox.x1, pFrame->m_abox.y1, pFrame->m_abox.x2, pFrame->m_abox.y2};
    QvClearedFills::Set_BoxArea(e, vArea[static_cast<size_t>(e)][0], vArea[static_cast<size_t>(e)][1],
                                vArea[static_cast<size_t>(e)][2], vArea[static_cast<size_t>(e)][3]);
    vPainted.push_back(frame);
    if (!InColour(*pFrame, rgb)) continue;
    QvClearedFills::Grant(pFrame, pFrame, {}, frame[0], frame[1], frame[2], frame[3]);
    bGranted = true;
    // The switch bar's ground, the first thing its content draws, in the same colour over the
    // content's box, after the frame (which fills only that colour, or nothing, beneath it).
    const QvUIObject* pContent = spBox->Get_pViewControl(QV_VIEWCONTROL_CONTENT);
    if (e == QV_FLOATINGBOX_SWITCH_BAR && pFrame->m_eSpecialUI == QV_SPECIALUI_FRAME_COLOURED && pContent &&
        pContent->m_bVisible && pContent->m_pParent == pTop && pContent->m_eSpecialUI == QV_SPECIALUI_SWITCH_BAR) {
      const float fGround = QvControllerSwitchbar::kfGround;
      // Within the frame's place, where no guide grey is laid.
      if (rgb[0] == fGround && rgb[1] == fGround && rgb[2] == fGround)
        QvClearedFills::Grant(QvControllerSwitchbar::Get_spControllerSwitchbar().get(), pContent, {pFrame},
                              std::max(frame[0], pContent->m_abox.x1), std::max(frame[1], pContent->m_abox.y1),
                              std::min(frame[2], pContent->m_abox.x2), std::min(frame[3], pContent->m_abox.y2));
    }
  }
  if (!bGranted) return false;
  *pvGuide = Uncovered(nNx, nNy, vPainted);
  return true;
}
