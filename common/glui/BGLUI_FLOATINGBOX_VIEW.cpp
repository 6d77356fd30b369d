// The boxes' own widgets: making them once the widget layer runs, laying them out with the box,
// hiding and raising them; the view control set's controls (the content area, the scroll bars,
// the draw-mode buttons); the drawing of captions and content areas and the clicks on them; the
// rules that show the docked boxes (the core view positions them).
//
// Sections:
// ---- Widgets ----
// ---- Layout ----
// ---- View controls ----
// ---- Captions and content ----
// ---- Clicks ----
// ---- Positioning and visibility ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_EXPORTMOVIE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_GLSCOPE.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UILISTBOX.h"
#include "glui/BGLUI_UIRANGE.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"

namespace {

boost::shared_ptr<QvFloatingBox> Box(int eBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
  return pInfo ? pInfo->m_spFloatingBox : boost::shared_ptr<QvFloatingBox>();
}

const QvFloatingBoxInfo& Row(int eBox) { return *QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox); }

// The inspector's page tabs as last drawn: one box per page, eight pages at most.
QvBBox s_aTabBBox[QV_INSPECTOR_MAXPAGES];
int s_nTabBBoxes = 0;
// The screen boxes of the view controls by index, written at layout for the popup controls 10 and
// 11 (the viewpoint's action popup anchors to 11).
QvBBox s_bbox_controls[QvFloatingBox::kViewControls];
// A popup's dot, 16 pixels, 4 from its right end, and 4 more on its left: the least a popup shows.
constexpr float kPopupDotWidth = 24.0f;
// The popups' labels stand left of the dot's 20 pixels, a few pixels clear of the popup's left end.
constexpr float kPopupLabelRoom = 20.0f + 6.0f;

// The label as it fits w pixels at 11 points: whole, or cut with an ellipsis, or nothing.
std::wstring FittedLabel(const std::wstring& wszLabel, float w) {
  QvUIFontManager* pFonts = QvUIFontManager::Get_spUIFontManager().get();
  if (pFonts->Get_fStringWidth(wszLabel.c_str(), 11.0f) <= w) return wszLabel;
  for (size_t n = wszLabel.size(); n-- > 0;) {
    std::wstring wsz = wszLabel.substr(0, n);
    while (!wsz.empty() && wsz.back() == L' ') wsz.pop_back();
    wsz += L"\u2026";
    if (pFonts->Get_fStringWidth(wsz.c_str(), 11.0f) <= w) return wsz;
  }
  return std::wstring();
}

void Show(QvUIObject* p, bool bShow) {
  if (!p || (p->m_bVisible != 0) == bShow) return;
  p->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
}

void Place(QvUIObject* p, float x, float y, float w, float h) {
  if (!p) return;
  p->SetPosition(static_cast<int>(x), static_cast<int>(y));
  p->SetSize(static_cast<int>(w), static_cast<int>(h));
}

void Place(QvUIObject* p, const QvBBox& box) {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  box.Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  Place(p, static_cast<float>(xmin), static_cast<float>(ymin), static_cast<float>(xmax - xmin),
        static_cast<float>(ymax - ymin));
}

float GuideX(int g) { return QvUILayout::Get_spUILayout()->m_fX[std::max(0, std::min(g, QV_GUIDEX_COUNT - 1))]; }
float GuideY(int g) { return QvUILayout::Get_spUILayout()->m_fY[std::max(0, std::min(g, QV_GUIDEY_COUNT - 1))]; }

bool Work(int eBox) { return eBox == QV_FLOATINGBOX_TIMELINE || eBox == QV_FLOATINGBOX_3D_FRAME; }

// The Instrument box keeps the dashboard in a view of its own along its left side, the full height
// of the box (its controls fill 4 to 233 across and 0 to 159 up); the caption and the instrument
// take the rest.
constexpr float kDashboardWidth = 238.0f;

// The switch bar's connector entry asks the drag of items whether the selection can be connected.
const bool s_bSwitchbarHooks = [] {
  QvControllerSwitchbar::s_pfnGet_bConnectableSelectedItems = &QvUIDragDrop::Get_bConnectableSelectedItems;
  return true;
}();
// The view control sets draw a box's scroll bars through its widgets: each where it was laid out,
// at its parent's offset.
const bool s_bControlViewHooks = [] {
  QvControlView::s_pfnDrawScrollBars = [](int eBox) {
    const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox);
    if (!spBox) return;
    for (const int iControl : {1, 2}) {
      QvUIObject* pBar = spBox->Get_pViewControl(iControl);
      if (!pBar) continue;
      int x = 0, y = 0;
      pBar->GetAbsolutePosition(&x, &y);
      pBar->draw(x - pBar->m_abox.Get_x(), y - pBar->m_abox.Get_y());
    }
  };
  return true;
}();
// The Instrument box's caption dot: tooltip 89, "Instrument Selection", opens the instrument menu.
constexpr int kToolTipInstrumentSelection = QV_TOOLTIP_INSTRUMENT_SELECTION;

// Whether a box's view paints its whole area this frame: the Switch Bar and the Transport, the
// target slide's Timeline or node view, or the target geometry's 3D frame, each opens with an
// opaque fill of its area.
bool ViewCoversBox(const QvUIObject* pWidget) {
  const qvSpecialUI eTag = pWidget->m_eSpecialUI;
  if (!QvFloatingBox::Get_bDrawControl(pWidget->m_eFloatingBox, static_cast<unsigned>(pWidget->m_iControlId)) ||
      !Box(pWidget->m_eFloatingBox) || !QvLibrary::Get_spLibrary())
    return false;
  if (eTag == QV_SPECIALUI_SWITCH_BAR || eTag == QV_SPECIALUI_TRANSPORT) return true;
  if (eTag == QV_SPECIALUI_INSTRUMENT) {
    // The on-screen keyboard's two grey bands fill the instrument's part of the view, opaque, from
    // its top to its bottom (see InstrumentPart); its buttons sit on the frame left of them. The
    // other instruments and the melody strip leave some of the frame showing.
    const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
    return QvItem::m_ePipeMode != 1 && spInstrument && spInstrument->Get_eInstrument() == QV_INSTRUMENT_KEYBOARD &&
           !spInstrument->Get_spCaptionMelody();
  }
  if (eTag != QV_SPECIALUI_WORK_VIEW) return false;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  return spItem && (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE || spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY) &&
         spItem->Get_bFillsArea_GL();
}

// The part of the Instrument box's view that its instrument paints: from the keyboard bands' left
// edge, one pixel left of the instrument's, as QvControllerInstrument::Draw_GL places it, to the
// right. Every other view covers its whole box.
void InstrumentPart(const QvUIObject* pWidget, QvUIBox* pBox) {
  if (pWidget->m_eSpecialUI != QV_SPECIALUI_INSTRUMENT) return;
  const float x0 = static_cast<float>(pBox->x1), x1 = static_cast<float>(pBox->x2);
  const float xi = x0 - 1 + (QvControllerInstrument::Get_fFloating_x(3, x0, x1) -
                             QvControllerInstrument::Get_fFloating_x(2, x0, x1));
  // A hundredth of a pixel to spare: the view's sums start from its screen place, not from 0.
  pBox->x1 = std::max(pBox->x1, static_cast<int>(std::ceil(xi - 1 + 0.01f)));
}

}  // namespace

// ---- Widgets ----

QvFloatingBox::~QvFloatingBox() {
  // Once the widget layer has gone its tree went with it, the box's widgets included.
  if (!qvuiIsStarted()) return;
  qvuiDeleteObject(m_pFrame);
  qvuiDeleteObject(m_pCaption);
  for (QvUIObject* p : {m_pMinimizeButton, m_pCloseButton, m_pScaleHandle})
    if (p) qvuiDeleteObject(p);
  for (QvUIObject*& p : m_apViewControls) qvuiDeleteObject(p);
  for (QvUIObject* p : m_vpControls) qvuiDeleteObject(p);
}

void QvFloatingBox::Adopt(QvUIObject* p) const {
  p->m_eFloatingBox = m_eFloatingBox;
  p->SetStyle(11);
  p->SetBorderThickness(1);
  p->recalc_bbox();
  qvuiPostRefresh();
}

// The Instrument box's caption, its drag handle: the handle's skin, what the instrument shows
// (the caption item's name or the lit notes) in the middle, the instrument's name and the dot of
// its menu at the right.
void QvFloatingBox::OnRenderBtn_InstrumentCaption(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget) return;
  const QvUIBox& b = pWidget->m_abox;
  const float x0 = static_cast<float>(dx + b.x1), y0 = static_cast<float>(dy + b.y1);
  const float x1 = static_cast<float>(dx + b.x2), y1 = static_cast<float>(dy + b.y2), h = y1 - y0;
  QvUIObject::Draw_GLTextureUI(pWidget->m_eSubTexture, 0, x0, y0, x1, y1, false, QvUIObject::m_fAlpha, 1, 1.0f, nullptr,
                               false);
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
  const std::wstring wszName = QvMusicUtils::Get_wszInstrument(spInstrument->Get_eInstrument());
  const float wName = spFonts->Get_fStringWidth(wszName.c_str(), 11.0f);
  spFonts->DrawText_GL(wszName.c_str(), x1 - 4.0f - 16.0f - 1.2f * wName, y0 + h / 2.0f - 5.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                       11.0f);
  QvUniDrawer::Draw_DotPopup_GL(false, kToolTipInstrumentSelection, QV_DIRECTION_RIGHT, x0, y0, x1, y1, true);
  std::wstring wszTitle;
  if (!spInstrument->Get_wszTextForCaption(&wszTitle)) return;
  const float w = spFonts->Get_fStringWidth(wszTitle.c_str(), 11.0f);
  spFonts->DrawText_GL(wszTitle.c_str(), x0 + (x1 - x0) / 2.0f - w / 2.0f, y0 + h / 2.0f - 5.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                       11.0f);
}

bool QvFloatingBox::MakeWidgets() {
  if (m_bWidgetsMade) return true;
  if (!qvuiIsStarted() || qvuiNoLiveInterface()) return false;
  m_bWidgetsMade = true;
  const QvFloatingBoxInfo& row = Row(m_eFloatingBox);
  qvuiSetDefaultStyle(10);
  QvUIObject::m_eDefaultUIParentType = 0;
  QvUIFrame* pFrame = MakeFrame(row);
  MakeCaption(row);
  MakeCornerWidgets(row);
  if (row.m_bView) MakeViewControls(row, pFrame);
  if (row.m_bDashboard) MakeDashboard();
  MakeOwnWidgets();
  // Nothing shows before the box is laid out.
  HideAll(false);
  m_bNeedLayout = true;
  return true;
}

QvUIFrame* QvFloatingBox::MakeFrame(const QvFloatingBoxInfo& row) {
  auto* pFrame = new QvUIFrame(-10, -10, 0, 0);
  if (row.m_eGLSubTexture == QV_SUBTEX_CAPTION) {
    // A plain frame; the boxes with a zoom and those whose row asks for it draw a title bar on it.
    const bool bTitled = row.m_bZoomControls || row.m_bTitledFrame;
    pFrame->m_eSpecialUI = bTitled ? QV_SPECIALUI_FRAME_TITLED : QV_SPECIALUI_FRAME_COLOURED;
    for (int i = 0; i < 3; ++i) pFrame->m_dColour[i] = row.m_fFrameGrey;
    pFrame->m_dColour[3] = 1.0;
  } else {
    pFrame->m_eSpecialUI = QV_SPECIALUI_FRAME_SKIN;
    pFrame->m_eSubTexture = row.m_eGLSubTexture;
  }
  Adopt(pFrame);
  m_pFrame = pFrame;
  return pFrame;
}

void QvFloatingBox::MakeCaption(const QvFloatingBoxInfo& row) {
  if (!row.m_bCaption) return;
  auto* pCaption = new QvUIDial(-10, -10, 60);
  if (row.m_bPopup) {
    // A popup's caption is its handle: it drags the box.
    pCaption->SetLegend(m_wszTitle.c_str());
    pCaption->m_eSpecialUI = QV_SPECIALUI_DIAL_MOVE;
    pCaption->m_eSubTexture = QV_SUBTEX_CAPTION;
    pCaption->m_pCallback = OnFloatingBoxMove;
    if (row.m_pfnCaptionRender) pCaption->m_pRenderCallback = row.m_pfnCaptionRender;
  } else {
    pCaption->m_pRenderCallback = OnRenderBtn_ViewBtn;
    pCaption->m_pCallback = OnButton_View;
    pCaption->m_eSpecialUI = QV_SPECIALUI_CAPTION;
  }
  Adopt(pCaption);
  m_pCaption = pCaption;
}

// The corner widgets a row of the table may ask for.
void QvFloatingBox::MakeCornerWidgets(const QvFloatingBoxInfo& row) {
  if (row.m_bMinimizeButton) {
    auto* pMinimize = new QvUIOneShot(-10, -10, 0, 0);
    pMinimize->m_pCallback = OnButton_Minimize;
    Adopt(pMinimize);
    m_pMinimizeButton = pMinimize;
  }
  if (row.m_bCloseButton) {
    auto* pClose = new QvUIOneShot(-10, -10, 0, 0);
    pClose->SetTextureUIIcon(6, QV_SUBTEX_LAMP_ON, 0, 0, 0);
    pClose->m_pCallback = OnButton_Close;
    Adopt(pClose);
    m_pCloseButton = pClose;
  }
  if (row.m_bScaleButton) {
    auto* pScale = new QvUIDial(-10, -10, 60);
    pScale->m_eSpecialUI = QV_SPECIALUI_DIAL_SCALE_LEFT;
    pScale->m_pCallback = OnFloatingBoxScale;
    Adopt(pScale);
    m_pScaleHandle = pScale;
  }
}

void QvFloatingBox::MakeViewControls(const QvFloatingBoxInfo& row, QvUIFrame* pFrame) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(m_eFloatingBox);
  auto* pContent = new QvUIDial(-10, -10, 60);
  pContent->m_pRenderCallback = OnRenderBtn_ViewBtn;
  pContent->m_pCallback = OnButton_View;
  pContent->m_eSpecialUI = row.m_eSpecialUI;
  m_apViewControls[QV_VIEWCONTROL_CONTENT] = pContent;
  pFrame->m_pCoveredBy = pContent;
  pFrame->m_pfnCovers = ViewCoversBox;
  pFrame->m_pfnCoveredPart = InstrumentPart;
  for (int iAxis = 0; iAxis < 2; ++iAxis) {
    if (!(iAxis == 0 ? row.m_bHSlider : row.m_bVSlider)) continue;
    auto* pBar = new QvUISlider(-10, -10, 120, iAxis);
    pBar->m_pCallback = OnSlider;
    m_apViewControls[QV_VIEWCONTROL_HSCROLL + iAxis] = pBar;
    for (int m = 0; m < QvControlView::m_nDrawModes; ++m) spView->Get_pSliderData(m)->m_pSlider[iAxis] = pBar;
  }
  const auto Button = [this](int i, qvUIRenderCallback pfnRender, qvUICallback pfnClick) {
    auto* pButton = new QvUIOneShot(-10, -10, 0, 0);
    pButton->m_pRenderCallback = pfnRender;
    pButton->m_pCallback = pfnClick;
    m_apViewControls[i] = pButton;
  };
  if (row.m_bDrawModeButtons)
    for (int i = QV_VIEWCONTROL_DRAWMODE_1; i <= QV_VIEWCONTROL_DRAWMODE_4; ++i)
      Button(i, OnRenderBtn_DrawMode, OnButton_DrawMode);
  if (row.m_bZoomControls) {
    auto* pZoom = new QvUISlider(-10, -10, 120, 0);
    pZoom->SetMinValue(0.0f);
    pZoom->SetMaxValue(1.0f);
    pZoom->m_fStepSize = 0.05f;
    pZoom->m_eSpecialUI = QV_SPECIALUI_SLIDER_ZOOM;
    pZoom->m_pCallback = OnSlider;
    pZoom->Bind(spView->Get_pfZoom(spView->Get_eGenericDrawMode()));
    m_apViewControls[QV_VIEWCONTROL_ZOOM] = pZoom;
    Button(QV_VIEWCONTROL_ZOOM_MIN, OnRenderBtn_ZoomPeople, OnButton_Z_MinMax);
    Button(QV_VIEWCONTROL_ZOOM_MAX, OnRenderBtn_ZoomPeople, OnButton_Z_MinMax);
  }
  if (row.m_bInteractButtons) {
    for (int i = QV_VIEWCONTROL_MODELING; i <= QV_VIEWCONTROL_ROTATE; ++i)
      Button(i, OnRenderBtn_Interact, OnButton_Interact);
    // The viewpoint: the camera focus presets of the instrument, or the views while modeling.
    Button(QV_VIEWCONTROL_VIEWPOINT, OnRenderBtn_Popup, OnButton_Popup);
  }
  if (row.m_bPopupButton) Button(QV_VIEWCONTROL_GENERATOR_TRACKS, OnRenderBtn_Popup, OnButton_Popup);
  if (row.m_bFooterButtons) {
    Button(QV_VIEWCONTROL_MEDIA_OPTIONS, OnRenderBtn_Popup, OnButton_Popup);
    Button(QV_VIEWCONTROL_FOOTER, OnRenderBtn_Footer, nullptr);
  }
  for (const int i : {QV_VIEWCONTROL_GENERATOR_TRACKS, QV_VIEWCONTROL_VIEWPOINT, QV_VIEWCONTROL_MEDIA_OPTIONS})
    if (m_apViewControls[i]) m_apViewControls[i]->m_eLegendAlign = QV_TEXTALIGN_CENTERED;
  for (int i = 0; i < kViewControls; ++i)
    if (QvUIObject* p = m_apViewControls[i]) {
      Adopt(p);
      p->m_iControlId = i;
    }
}

// The dashboard: a content area of its own beside the view, control 0 of the box.
void QvFloatingBox::MakeDashboard() {
  auto* pDashboard = new QvUIDial(-10, -10, 60);
  pDashboard->m_pRenderCallback = OnRenderBtn_ViewBtn;
  pDashboard->m_pCallback = OnButton_View;
  pDashboard->m_eSpecialUI = QV_SPECIALUI_DASHBOARD;
  Adopt(pDashboard);
  Set_pControl(0, pDashboard);
}

QvUIObject* QvFloatingBox::Get_pViewControl(int iControl) const {
  return iControl >= 0 && iControl < kViewControls ? m_apViewControls[iControl] : nullptr;
}

void QvFloatingBox::HideAll(bool bKeepFrame) {
  Show(m_pScaleHandle, false);
  if (!bKeepFrame) {
    Show(m_pFrame, false);
    Show(m_pCaption, false);
    Show(m_pMinimizeButton, false);
    Show(m_pCloseButton, false);
  }
  for (QvUIObject* p : m_vpControls) Show(p, false);
  for (QvUIObject* p : m_apViewControls) Show(p, bKeepFrame);
  for (QvControlTabs& tabs : m_aControlTabs) tabs.ShowAll(false);
}

void QvFloatingBox::KeepChildrenOnTop() {
  for (QvUIObject* p : {m_pFrame, m_pCaption, m_pMinimizeButton, m_pCloseButton, m_pScaleHandle})
    if (p) qvuiMoveToLast(p);
  for (QvUIObject* p : m_vpControls)
    if (p) qvuiMoveToLast(p);
  for (QvUIObject* p : m_apViewControls)
    if (p) qvuiMoveToLast(p);
  for (QvControlTabs& tabs : m_aControlTabs) tabs.KeepChildrenOnTop();
  // The close button lies over the box's corner, its view and controls included: it takes the press.
  if (m_pCloseButton) qvuiMoveToLast(m_pCloseButton);
}

// ---- Layout ----

// The layout at the window's size (1000 x 1000 before the window has one), the box resized to it and
// its view's pictures to be drawn again.
void QvFloatingBox::LayOutForItem() {
  float W = 0.0f, H = 0.0f;
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  const bool bSized = spLayout->m_fWidth > 0.0f && spLayout->m_fHeight > 0.0f;
  W = bSized ? spLayout->m_fWidth : 1000.0f;
  H = bSized ? spLayout->m_fHeight : 1000.0f;
  spLayout->Update(W, H);
  ResizeFloatingBox(static_cast<int>(W), static_cast<int>(H), m_eFloatingBox);
  m_bNeedLayout = false;
  m_bRefresh = true;
  QvControlView::Get_spControlView(m_eFloatingBox)->m_bDispListDirty[0] = true;
  QvControlView::Get_spControlView(m_eFloatingBox)->m_bDispListDirty[1] = true;
}

// The minimize and close buttons on the caption band (from yCaption, cH high) at the box's left, the
// scale handle at a lower corner.
void QvFloatingBox::PlaceCornerWidgets(void* pUserData, float L, float B, float R, float yCaption, float cH) {
  for (QvUIObject* p : {m_pMinimizeButton, m_pCloseButton}) {
    if (!p) continue;
    Place(p, L + (p == m_pMinimizeButton ? 25.0f : 10.0f), yCaption + 1.0f, cH, cH);
    p->m_pUserData = pUserData;
    Show(p, true);
    p->Scale(0.75f, 0.75f);
    if (p == m_pMinimizeButton) p->SetTextureUIIcon(6, QV_SUBTEX_LAMP_LOADED, 0, 0, 0);
  }
  if (m_pScaleHandle && !m_bMinimized) {
    // The left handle holds the box's right edge, the right one its left edge.
    Place(m_pScaleHandle, m_pScaleHandle->m_eSpecialUI == QV_SPECIALUI_DIAL_SCALE_LEFT ? L : R - 15.0f, B, 15.0f,
          15.0f);
    m_pScaleHandle->m_pUserData = pUserData;
    Show(m_pScaleHandle, true);
  }
}

void QvFloatingBox::OnAssignItem(const boost::shared_ptr<QvItem>& spItem) {
  m_spAssignedItem = spItem;
  LayOutForItem();
  MakeWidgets();
  if (!m_bWidgetsMade) return;
  const QvFloatingBoxInfo& row = Row(m_eFloatingBox);
  const float L = m_fX, B = m_fY, R = m_fX + m_fWidth, T = m_fY + m_fHeight;
  if (!row.m_bShow) {
    HideAll(false);
    return;
  }
  // A docked caption reaches down to the guide below the box's top; a popup lies anywhere, so its
  // caption keeps the height of the band between those two guides.
  const float cH = row.m_bPopup ? GuideY(row.m_eGuideY2) - GuideY(row.m_eGuideY2 - 1) : T - GuideY(row.m_eGuideY2 - 1);
  const bool bInstrument = m_eFloatingBox == QV_FLOATINGBOX_INSTRUMENT;
  // The instrument's dashboard runs the box's full height on the left.
  const float xContent = bInstrument ? std::min(L + kDashboardWidth, R) : L;
  if (m_bMinimized) HideAll(true);
  if (m_pFrame) {
    Place(m_pFrame, L, B, R - L, m_pCaption && !bInstrument ? T - B - cH : T - B);
    m_pFrame->m_pUserData = spItem.get();
    Show(m_pFrame, true);
  }
  if (bInstrument && !m_vpControls.empty() && !m_bMinimized) {
    Place(m_vpControls[0], L, B, xContent - L, T - B);
    Show(m_vpControls[0], true);
  }
  if (m_pCaption) {
    Place(m_pCaption, xContent, T - cH, R - xContent, cH);
    m_pCaption->m_pUserData = spItem.get();
    Show(m_pCaption, true);
    m_pCaption->recalc_bbox();
    qvuiPostRefresh();
  }
  PlaceCornerWidgets(spItem.get(), L, B, R, T - cH, cH);
  if (row.m_bView && !m_bMinimized) {
    if (row.m_bPopup)
      SetViewControlsPosition(xContent, B, R, m_pCaption ? T - cH : T);
    else
      SetViewControlsPosition(L, B, R, GuideY(row.m_eGuideYView));
  }
  // The close button lies over the box's corner, its view and controls included: it takes the press.
  if (m_pCloseButton) qvuiMoveToLast(m_pCloseButton);
}

// ---- View controls ----

void QvFloatingBox::SetViewControlsPosition(float x0, float y0, float x1, float y1) {
  m_afViewRect[0] = x0;
  m_afViewRect[1] = y0;
  m_afViewRect[2] = x1;
  m_afViewRect[3] = y1;
  // The row of buttons under the view, and the popups a little lower.
  const float yb = y1 - 24.0f + 4.8f, yp = yb - 3.0f;
  PlaceViewArea(x0, y0, x1, y1);
  PlaceDrawModeButtons(yb);
  PlaceZoomControls(x1, yb);
  PlaceInteractButtons(x1, yb);
  PlaceViewPopups(yp);
  Place(m_apViewControls[QV_VIEWCONTROL_MEDIA_OPTIONS], GuideX(QV_GUIDEX_6) - 15.0f - 16.0f, yp, 16.0f, 22.0f);
  Place(m_apViewControls[QV_VIEWCONTROL_FOOTER], x0, y0, x1 - x0, 15.0f);
  Show(m_apViewControls[QV_VIEWCONTROL_MEDIA_OPTIONS], true);
  Show(m_apViewControls[QV_VIEWCONTROL_FOOTER], true);
  RaiseViewControls();
  QvToolTip::UpdateDrawModeToolTips();
}

// The content area over the view, less the bar of buttons under it, and the scroll bars.
void QvFloatingBox::PlaceViewArea(float x0, float y0, float x1, float y1) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(m_eFloatingBox);
  const QvFloatingBoxInfo& row = Row(m_eFloatingBox);
  QvUIObject* const* c = m_apViewControls;
  const float W = x1 - x0, H = y1 - y0;
  const bool bFull = QvSoundIO::Get_spSoundIO()->m_bFullScreen;
  const float hs = (c[QV_VIEWCONTROL_HSCROLL] && spView->m_bShowHScroll) || c[QV_VIEWCONTROL_FOOTER] ? 6.0f : 0.0f;
  const float vs = c[QV_VIEWCONTROL_VSCROLL] && spView->m_bShowVScroll ? 6.0f : 0.0f;
  const float bar = row.m_bInteractButtons || row.m_bDrawModeButtons || (c[QV_VIEWCONTROL_ZOOM] && spView->m_bShowZoom)
                        ? 24.0f
                        : 0.0f;
  const bool bInspector = m_eFloatingBox == QV_FLOATINGBOX_INSPECTOR;
  // The inspector keeps room for its preview below the rows.
  Place(c[QV_VIEWCONTROL_CONTENT], x0, y0, W, bFull ? H : H - bar - 1.0f - (bInspector ? 148.0f : 0.0f));
  Show(c[QV_VIEWCONTROL_CONTENT], true);
  Place(c[QV_VIEWCONTROL_HSCROLL], x0, y0 + 3.0f, W - vs, 6.0f);
  Place(c[QV_VIEWCONTROL_VSCROLL], x1 - 6.0f - 3.0f, y0 + hs, 6.0f, H - (hs + bar));
  Show(c[QV_VIEWCONTROL_HSCROLL], spView->m_bShowHScroll);
  Show(c[QV_VIEWCONTROL_VSCROLL], spView->m_bShowVScroll);
}

// The tooltip of a draw-mode button by its box: the Timeline's, the 3D Frame's draw modes, the
// side boxes' views; none (-1) where the box shows no such mode.
int QvFloatingBox::Get_eDrawModeToolTip(int iControl) const {
  const bool bSide = m_eFloatingBox == QV_FLOATINGBOX_SLIDES || m_eFloatingBox == QV_FLOATINGBOX_INSPECTOR;
  const bool bGeoControls = QvLibrary::m_eGeoControls != 0;
  const bool bTimeline = m_eFloatingBox == QV_FLOATINGBOX_TIMELINE, b3D = m_eFloatingBox == QV_FLOATINGBOX_3D_FRAME;
  switch (iControl) {
    case QV_VIEWCONTROL_DRAWMODE_1:
      return bTimeline ? QV_TOOLTIP_VIEW_TIMELINE
             : b3D     ? QV_TOOLTIP_VIEW_SHADED
             : bSide   ? QV_TOOLTIP_VIEW_SLIDES_LIST
                       : -1;
    case QV_VIEWCONTROL_DRAWMODE_2:
      return bTimeline ? QV_TOOLTIP_VIEW_NODES
             : b3D     ? (bGeoControls ? QV_TOOLTIP_VIEW_WIREFRAME : QV_TOOLTIP_VIEW_NODES)
             : bSide   ? QV_TOOLTIP_VIEW_INSPECTOR
                       : -1;
    case QV_VIEWCONTROL_DRAWMODE_3:
      return b3D ? QV_TOOLTIP_VIEW_BBOX : -1;
    case QV_VIEWCONTROL_DRAWMODE_4:
      return b3D ? QV_TOOLTIP_VIEW_NODES : -1;
    default:
      return -1;
  }
}

// The draw-mode buttons from the left of the bar, after the work box's first guide.
void QvFloatingBox::PlaceDrawModeButtons(float yb) {
  const QvFloatingBoxInfo& row = Row(m_eFloatingBox);
  QvUIObject* const* c = m_apViewControls;
  const int eWork = Get_eFloatingBoxWork();
  const float fOffset = m_eFloatingBox == eWork ? GuideX(row.m_eGuideX1) - GuideX(QV_GUIDEX_2) : 0.0f;
  for (int i = QV_VIEWCONTROL_DRAWMODE_1; i <= QV_VIEWCONTROL_DRAWMODE_4; ++i) {
    if (!c[i]) continue;
    QvBBox box;
    QvUILayout::Get_spUILayout()->PositionCentralButton(m_eFloatingBox, QV_DIRECTION_LEFT,
                                                        static_cast<unsigned>(i - QV_VIEWCONTROL_DRAWMODE_1), yb,
                                                        yb + 16.0f, 1.0f, fOffset, &box);
    Place(c[i], box);
    // The box and nodes views belong to the 3D frame with its full controls.
    const bool bShown =
        i <= QV_VIEWCONTROL_DRAWMODE_2 || (m_eFloatingBox == QV_FLOATINGBOX_3D_FRAME && QvLibrary::m_eGeoControls == 1);
    Show(c[i], bShown);
    const int eTip = Get_eDrawModeToolTip(i);
    if (eTip >= 0) {
      const QvUIBox& b = c[i]->m_bbox;
      QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eTip), static_cast<float>(b.x1), static_cast<float>(b.y1),
                                 static_cast<float>(b.x2), static_cast<float>(b.y2), c[i]->m_bVisible != 0, m_eFloatingBox);
    }
  }
}

// The zoom slider at the right of the bar, between its minimum and maximum buttons.
void QvFloatingBox::PlaceZoomControls(float x1, float yb) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(m_eFloatingBox);
  QvUIObject* const* c = m_apViewControls;
  if (QvUIObject* pZoom = c[QV_VIEWCONTROL_ZOOM]) {
    Place(pZoom, x1 - 176.0f, yb, 132.0f, 15.0f);
    // The slider edits the zoom of the draw mode shown now.
    static_cast<QvUISlider*>(pZoom)->Bind(spView->Get_pfZoom(spView->Get_eGenericDrawMode()));
    pZoom->re_eval();
    const QvUIBox& b = pZoom->m_bbox;
    QvToolTip::Set_fToolTipBox(QV_TOOLTIP_ZOOM_SLIDER, static_cast<float>(b.x1), static_cast<float>(b.y1),
                               static_cast<float>(b.x2), static_cast<float>(b.y2), spView->m_bShowZoom, m_eFloatingBox);
  }
  Place(c[QV_VIEWCONTROL_ZOOM_MIN], x1 - 194.0f, yb, 14.0f, 14.0f);
  Place(c[QV_VIEWCONTROL_ZOOM_MAX], x1 - 40.0f, yb, 16.0f, 16.0f);
  for (int i = QV_VIEWCONTROL_ZOOM; i <= QV_VIEWCONTROL_ZOOM_MAX; ++i) Show(c[i], spView->m_bShowZoom);
  for (const int i : {QV_VIEWCONTROL_ZOOM_MIN, QV_VIEWCONTROL_ZOOM_MAX})
    if (c[i]) {
      const QvUIBox& b = c[i]->m_bbox;
      QvToolTip::Set_fToolTipBox(i == QV_VIEWCONTROL_ZOOM_MIN ? QV_TOOLTIP_ZOOM_MIN : QV_TOOLTIP_ZOOM_MAX,
                                 static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2),
                                 static_cast<float>(b.y2), c[i]->m_bVisible != 0, m_eFloatingBox);
    }
}

// The interaction buttons from the right of the bar (x1, the view's right edge), the last one
// rightmost. The layout's slots end at the Inspector's column; a work box that reaches past it (the
// column hidden) has them moved along to its own right edge, or they would stand in the middle of
// the bar, over the viewpoint popup of a narrow box.
void QvFloatingBox::PlaceInteractButtons(float x1, float yb) {
  QvUIObject* const* c = m_apViewControls;
  const bool bSide = m_eFloatingBox == QV_FLOATINGBOX_SLIDES || m_eFloatingBox == QV_FLOATINGBOX_INSPECTOR;
  const float fOffset = bSide ? 0.0f : x1 - GuideX(QV_GUIDEX_5);
  for (int i = QV_VIEWCONTROL_MODELING; i <= QV_VIEWCONTROL_ROTATE; ++i) {
    if (!c[i]) continue;
    QvBBox box;
    QvUILayout::Get_spUILayout()->PositionCentralButton(m_eFloatingBox, QV_DIRECTION_RIGHT,
                                                        static_cast<unsigned>(QV_VIEWCONTROL_ROTATE - i), yb,
                                                        yb + 16.0f, 1.0f, fOffset, &box);
    Place(c[i], box);
    Show(c[i], true);
    const QvUIBox& b = c[i]->m_bbox;
    QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(QV_TOOLTIP_MODELING + i - QV_VIEWCONTROL_MODELING),
                               static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2),
                               static_cast<float>(b.y2), true, m_eFloatingBox);
  }
}

std::vector<std::pair<float, float>> QvFloatingBox::Get_vToolStretches(float y0, float y1) const {
  std::vector<std::pair<float, float>> v;
  for (int i = 0; i < kViewControls; ++i) {
    const QvUIObject* p = m_apViewControls[i];
    // The view itself, its scroll bars and the Slides' footer are no tools of the bar.
    if (!p || !p->m_bVisible || i == QV_VIEWCONTROL_CONTENT || i == QV_VIEWCONTROL_HSCROLL ||
        i == QV_VIEWCONTROL_VSCROLL || i == QV_VIEWCONTROL_FOOTER)
      continue;
    const QvUIBox& b = p->m_abox;
    if (b.Get_bEmpty() || static_cast<float>(b.y2) <= y0 || static_cast<float>(b.y1) >= y1) continue;
    v.emplace_back(static_cast<float>(b.x1), static_cast<float>(b.x2));
  }
  std::sort(v.begin(), v.end());
  return v;
}

// The generator-tracks and viewpoint popups, each in the second slot of its box's row.
void QvFloatingBox::PlaceViewPopups(float yp) {
  const QvFloatingBoxInfo& row = Row(m_eFloatingBox);
  QvUIObject* const* c = m_apViewControls;
  for (const int i : {QV_VIEWCONTROL_GENERATOR_TRACKS, QV_VIEWCONTROL_VIEWPOINT}) {
    if (!c[i]) continue;
    // The Timeline has no draw-mode buttons: the popup runs from 8 to 196 pixels right of guide 1.
    float left = GuideX(QV_GUIDEX_1) + 8.0f, right = GuideX(QV_GUIDEX_1) + 196.0f;
    if (row.m_bDrawModeButtons) {
      const float w = (GuideX(QV_GUIDEX_5) - 140.0f - GuideX(QV_GUIDEX_2)) / 3.0f - 16.0f;
      left = (w + 8.0f) * 1.0f + GuideX(QV_GUIDEX_2);
      right = left + w;
    }
    // A box too narrow for the popup and the interaction buttons side by side keeps the popup's
    // right end (its dot) 8 pixels left of the first button; its label is shortened to fit
    // (OnRenderBtn_Popup). Narrower than the dot alone, the popup is left out.
    const QvUIObject* pFirst = c[QV_VIEWCONTROL_MODELING];
    if (pFirst && pFirst->m_bVisible && !pFirst->m_abox.Get_bEmpty())
      right = std::min(right, static_cast<float>(pFirst->m_abox.x1) - 8.0f);
    const bool bRoom = right - left >= kPopupDotWidth;
    Place(c[i], left, yp, right - left, 22.0f);
    s_bbox_controls[i] = QvBBox(left, right, yp, yp + 22.0f, 0.0, 0.0);
    const bool bShown = bRoom && (i == QV_VIEWCONTROL_VIEWPOINT || QvLibrary::Get_eGeoDrawMode() == 0);
    Show(c[i], bShown);
    QvToolTip::Set_fToolTipBox(
        i == QV_VIEWCONTROL_GENERATOR_TRACKS ? QV_TOOLTIP_GENERATOR_TRACKS : QV_TOOLTIP_VIEWPOINT, left, yp, right,
        yp + 22.0f, bShown, m_eFloatingBox);
  }
}

// Full screen shows the work boxes' content alone; the popups and then the content take the
// presses before the box's other widgets.
void QvFloatingBox::RaiseViewControls() {
  QvUIObject* const* c = m_apViewControls;
  if (QvSoundIO::Get_spSoundIO()->m_bFullScreen && Work(m_eFloatingBox))
    for (int i = QV_VIEWCONTROL_HSCROLL; i < kViewControls; ++i) Show(c[i], false);
  if (!Get_spPopupFloatingBox()) {
    for (const int i : {QV_VIEWCONTROL_GENERATOR_TRACKS, QV_VIEWCONTROL_VIEWPOINT, QV_VIEWCONTROL_CONTENT})
      if (c[i]) qvuiMoveToLast(c[i]);
  }
}

void QvFloatingBox::OnRenderBtn_DrawMode(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget || !Get_bDrawControl(pWidget->m_eFloatingBox, static_cast<unsigned>(pWidget->m_iControlId))) return;
  const int eBox = pWidget->m_eFloatingBox, i = pWidget->m_iControlId;
  const int eMode = QvLibrary::Get_eGeoDrawMode(), eSide = QvLibrary::m_eInspectorDrawMode;
  const bool bGeoControls = QvLibrary::m_eGeoControls != 0;
  int eIcon = 0;
  bool bLit = false;
  if (eBox == QV_FLOATINGBOX_TIMELINE) {
    if (i == QV_VIEWCONTROL_DRAWMODE_1) eIcon = 2, bLit = eMode == 0;
    if (i == QV_VIEWCONTROL_DRAWMODE_2) eIcon = 11, bLit = eMode == 3;
  } else if (eBox == QV_FLOATINGBOX_3D_FRAME) {
    if (i == QV_VIEWCONTROL_DRAWMODE_1) eIcon = 8, bLit = eMode == 0;
    if (i == QV_VIEWCONTROL_DRAWMODE_2) eIcon = bGeoControls ? 9 : 11, bLit = eMode == (bGeoControls ? 1 : 3);
    if (i == QV_VIEWCONTROL_DRAWMODE_3) eIcon = 10, bLit = eMode == 2;
    if (i == QV_VIEWCONTROL_DRAWMODE_4) eIcon = 11, bLit = eMode == 3;
  } else if (eBox == QV_FLOATINGBOX_SLIDES || eBox == QV_FLOATINGBOX_INSPECTOR) {
    if (i == QV_VIEWCONTROL_DRAWMODE_1) eIcon = 7, bLit = eSide == 1;
    if (i == QV_VIEWCONTROL_DRAWMODE_2) eIcon = 5, bLit = eSide == 0;
  }
  const QvUIBox& b = pWidget->m_abox;
  QvUniDrawer::Draw_eCaptionBtnIcon(eIcon, 1.0f, bLit, static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
                                    static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2), nullptr);
}

void QvFloatingBox::OnButton_DrawMode(QvUIObject* pWidget) {
  if (!pWidget) return;
  const int eBox = pWidget->m_eFloatingBox, i = pWidget->m_iControlId;
  const int eGeoControls = QvLibrary::m_eGeoControls;
  const wchar_t* wszParams = nullptr;
  if (Work(eBox) && i == QV_VIEWCONTROL_DRAWMODE_1) wszParams = L"geo_drawmode,objects";
  if ((eBox == QV_FLOATINGBOX_SLIDES || eBox == QV_FLOATINGBOX_INSPECTOR) && i == QV_VIEWCONTROL_DRAWMODE_1)
    wszParams = L"side_drawmode,slides";
  if ((eBox == QV_FLOATINGBOX_SLIDES || eBox == QV_FLOATINGBOX_INSPECTOR) && i == QV_VIEWCONTROL_DRAWMODE_2)
    wszParams = L"side_drawmode,inspector";
  if (eBox == QV_FLOATINGBOX_TIMELINE && i == QV_VIEWCONTROL_DRAWMODE_2) wszParams = L"edit_drawmode,nodes";
  if (eBox == QV_FLOATINGBOX_3D_FRAME && i == QV_VIEWCONTROL_DRAWMODE_2)
    wszParams = eGeoControls != 0 ? L"geo_drawmode,wireframe" : L"geo_drawmode,nodes";
  if (eBox == QV_FLOATINGBOX_3D_FRAME && eGeoControls == 1 && i == QV_VIEWCONTROL_DRAWMODE_3)
    wszParams = L"geo_drawmode,bbox";
  if (eBox == QV_FLOATINGBOX_3D_FRAME && eGeoControls == 1 && i == QV_VIEWCONTROL_DRAWMODE_4)
    wszParams = L"geo_drawmode,nodes";
  if (wszParams) QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", wszParams);
}

void QvFloatingBox::OnSlider(QvUIObject* pWidget) {
  if (!pWidget) return;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(pWidget->m_eFloatingBox);
  if (!spView) return;
  spView->m_bDispListDirty[0] = spView->m_bDispListDirty[1] = true;
}

void QvFloatingBox::OnZoom(QvUIObject* pWidget) {
  if (!pWidget) return;
  if (const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(pWidget->m_eFloatingBox))
    spView->m_bDispListDirty[1] = true;
}

void QvFloatingBox::OnInput_Text(QvUIObject* pWidget) {
  QvUIInput* pInput = dynamic_cast<QvUIInput*>(pWidget);
  if (!pInput) return;
  const QvItemVector* pvspSelected = QvLibrary::Get_pvpSelectedItems();
  const boost::shared_ptr<QvItem> spItem =
      pvspSelected && pvspSelected->size() == 1 ? pvspSelected->front() : boost::shared_ptr<QvItem>();
  if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_TEXT_LINE && spItem->Get_pbbox(QV_ITEMBBOX_HIT)) {
    // A widget's text is UTF-8: read byte by byte in the C locale it would end at the first accent.
    spItem->Set_wszText(QvUtf8::Decode(pInput->Get_szValue()).c_str());
    return;
  }
  pInput->m_bVisible = 0;
  if (pInput->m_pScaleHandle) pInput->m_pScaleHandle->m_bVisible = 0;
}

void QvFloatingBox::OnButton_Z_MinMax(QvUIObject* pWidget) {
  if (!pWidget ||
      (pWidget->m_iControlId != QV_VIEWCONTROL_ZOOM_MIN && pWidget->m_iControlId != QV_VIEWCONTROL_ZOOM_MAX))
    return;
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(pWidget->m_eFloatingBox);
  if (!spView) return;
  if (float* pfZoom = spView->Get_pfZoom(spView->Get_eGenericDrawMode()))
    *pfZoom = pWidget->m_iControlId == QV_VIEWCONTROL_ZOOM_MIN ? QvControlView::m_fMinZoom : QvControlView::m_fMaxZoom;
  spView->m_bDispListDirty[1] = true;
  qvuiPostRefresh();
}

void QvFloatingBox::OnRenderBtn_ZoomPeople(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget || !Get_bDrawControl(pWidget->m_eFloatingBox, static_cast<unsigned>(pWidget->m_iControlId))) return;
  const QvUIBox& b = pWidget->m_abox;
  QvUIObject::Draw_GLTextureUI(QV_SUBTEX_SMALL_ICONS, pWidget->m_iControlId == QV_VIEWCONTROL_ZOOM_MIN ? 121 : 122,
                               static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
                               static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2), false,
                               QvUIObject::m_fAlpha, 1, 1.0f, nullptr, false);
}

void QvFloatingBox::OnButton_Interact(QvUIObject* pWidget) {
  if (!pWidget || pWidget->m_iControlId < QV_VIEWCONTROL_MODELING || pWidget->m_iControlId > QV_VIEWCONTROL_ROTATE)
    return;
  static const wchar_t* const s_awszModes[4] = {L"geo_interact,modeling", L"geo_interact,pan", L"geo_interact,zoom",
                                                L"geo_interact,rotate"};
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode",
                                                          s_awszModes[pWidget->m_iControlId - QV_VIEWCONTROL_MODELING]);
}

void QvFloatingBox::OnRenderBtn_Interact(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget || !Get_bDrawControl(pWidget->m_eFloatingBox, static_cast<unsigned>(pWidget->m_iControlId))) return;
  const int i = pWidget->m_iControlId - QV_VIEWCONTROL_MODELING;
  const QvUIBox& b = pWidget->m_abox;
  QvUniDrawer::Draw_eCaptionBtnIcon(12 + i, 1.0f, static_cast<int>(QvLibrary::Get_eGeoInteract()) == i,
                                    static_cast<float>(dx + b.x1), static_cast<float>(dy + b.y1),
                                    static_cast<float>(dx + b.x2), static_cast<float>(dy + b.y2), nullptr);
}

void QvFloatingBox::OnButton_Popup(QvUIObject* pWidget) {
  if (!pWidget) return;
  const int i = pWidget->m_iControlId;
  if (i != QV_VIEWCONTROL_GENERATOR_TRACKS && i != QV_VIEWCONTROL_VIEWPOINT && i != QV_VIEWCONTROL_MEDIA_OPTIONS)
    return;
  if (i == QV_VIEWCONTROL_VIEWPOINT && QvLibrary::m_eGeoControls == 0) {
    // Hangs from the button's place as the last layout saved it, the preset in use marked. The
    // presets are named beside their tiles: the skin's focus pictures are plain tiles, and a row of
    // blank tiles would leave the teacher guessing which view each one gives.
    PopFloatingBox_ACTIONPOPUP(static_cast<int>(QvControlView::Get_eFocusPopupKind()),
                               QvControlView::Get_ziFocusPopupSelected(), 0, 0, true, {},
                               &s_bbox_controls[QV_VIEWCONTROL_VIEWPOINT]);
    return;
  }
  const QvUIBox& b = pWidget->m_abox;
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(i == QV_VIEWCONTROL_GENERATOR_TRACKS ? 7
                                                                              : i == QV_VIEWCONTROL_VIEWPOINT      ? 27
                                                                                                              : 32),
                                                     static_cast<float>(b.x1 - 56), static_cast<float>(b.y2),
                                                     static_cast<float>(b.x2 - b.x1), false);
}

void QvFloatingBox::OnRenderBtn_Popup(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget) return;
  const QvUIBox& b = pWidget->m_abox;
  const float x0 = static_cast<float>(dx + b.x1), y0 = static_cast<float>(dy + b.y1);
  const float x1 = static_cast<float>(dx + b.x2), y1 = static_cast<float>(dy + b.y2);
  const int i = pWidget->m_iControlId;
  if (i == QV_VIEWCONTROL_GENERATOR_TRACKS || i == QV_VIEWCONTROL_VIEWPOINT) {
    const std::wstring wszLabel =
        i == QV_VIEWCONTROL_GENERATOR_TRACKS ? std::wstring(L"Section Tracks") : QvControlView::Get_wszViewpointLabel();
    QvUIObject::Draw_GLTextureUI(QV_SUBTEX_VIEW_LABEL, 0, x0, y0, x1, y1, false, QvUIObject::m_fAlpha, 1, 0.5f, nullptr,
                                 false);
    // A popup made narrower than its label in a narrow box shows the label shortened.
    const std::wstring wszShown = FittedLabel(wszLabel, x1 - x0 - kPopupLabelRoom);
    QvUniDrawer::Draw_TextRect(wszShown.c_str(), QV_TEXTALIGN_CENTERED, x0, y0, x1 - 20.0f, y1, 0.95f, 0.95f, 0.95f,
                               1.0f, nullptr, 11.0f);
  }
  QvUniDrawer::Draw_DotPopup_GL(true,
                                i == QV_VIEWCONTROL_GENERATOR_TRACKS ? QV_TOOLTIP_GENERATOR_TRACKS
                                : i == QV_VIEWCONTROL_VIEWPOINT      ? QV_TOOLTIP_VIEWPOINT
                                                                     : QV_TOOLTIP_MEDIA_OPTIONS,
                                QV_DIRECTION_RIGHT, x0, y0, x1, y1, true);
}

void QvFloatingBox::OnRenderBtn_Footer(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget) return;
  const QvUIBox& b = pWidget->m_abox;
  const float x0 = static_cast<float>(dx + b.x1), y0 = static_cast<float>(dy + b.y1);
  const float x1 = static_cast<float>(dx + b.x2), y1 = static_cast<float>(dy + b.y2);
  QvUniDrawer::SmoothQuad_GL_2D(0.98f, 0.98f, 0.98f, 1.0f, x0, y1, 0.89f, 0.89f, 0.89f, 1.0f, x0, y0, 0.89f, 0.89f,
                                0.89f, 1.0f, x1, y0, 0.89f, 0.89f, 0.89f, 1.0f, x1, y1);
  QvUniDrawer::Line_GL_2D(0.3f, 0.3f, 0.3f, 1.0f, x0, y1, x1, y1, 1);
  QvUniDrawer::Draw_GL_CornerResizeBtn(x1 - 15.0f, y0, x1, y0 + 15.0f);
}

const QvBBox* QvFloatingBox::Get_pPopupControlBBox(int iControl) {
  return iControl == 10 || iControl == 11 ? &s_bbox_controls[iControl] : nullptr;
}

void QvFloatingBox::UpdateSlider(QvSliderData& sliderData, int iAxis) {
  if (iAxis < 0 || iAxis > 1) return;
  auto* pSlider = dynamic_cast<QvUISlider*>(sliderData.m_pSlider[iAxis]);
  if (!pSlider) return;
  const float r = sliderData.m_fRatio[iAxis];
  // A ratio that is no number counts as nothing visible.
  pSlider->m_fSliderFraction = r > 0.0f && r < 1.0f ? r : (r >= 1.0f ? 0.9f : 0.1f);
  qvuiPostRefresh();
  const float fRange = sliderData.m_fRange[iAxis];
  pSlider->SetMinValue(iAxis == 0 ? 0.0f : fRange);
  pSlider->SetMaxValue(iAxis == 0 ? fRange : 0.0f);
  pSlider->Bind(&sliderData.m_fOffset[iAxis]);
  pSlider->re_eval();
}

// ---- Captions and content ----

void QvFloatingBox::OnRenderBtn_ViewBtn(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget || !Get_bDrawControl(pWidget->m_eFloatingBox, static_cast<unsigned>(pWidget->m_iControlId))) return;
  Draw_ViewBtn(pWidget, dx, dy, pWidget->m_eSpecialUI);
}

void QvFloatingBox::Draw_ViewBtn(QvUIObject* pWidget, int dx, int dy, qvSpecialUI eTag) {
  if (!pWidget) return;
  const QvUIBox& b = pWidget->m_abox;
  const float x0 = static_cast<float>(dx + b.x1), y0 = static_cast<float>(dy + b.y1);
  const float x1 = static_cast<float>(dx + b.x2), y1 = static_cast<float>(dy + b.y2);
  const boost::shared_ptr<QvFloatingBox> spBox = Box(pWidget->m_eFloatingBox);
  if (!spBox || !QvLibrary::Get_spLibrary()) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // The cached drawings are never replayed: both areas are drawn every frame.
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(pWidget->m_eFloatingBox);
  spView->m_bDispListDirty[0] = spView->m_bDispListDirty[1] = false;
  {
    const QvGLScissor scissor(x0, y0, x1, y1);
    if (eTag == QV_SPECIALUI_CAPTION) {
      Draw_Caption_GL(x0, y0, x1, y1, pWidget);
    } else if (eTag == QV_SPECIALUI_WORK_VIEW) {
      // The work view: the target slide's timeline or the target geometry's 3D frame.
      const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
      if (spItem && (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE || spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY)) {
        // While a slide plays laid out in one row, the view follows its needle.
        if (spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE && QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() &&
            QvLibrary::Get_eGeoDrawMode() == 0)
          QvBarEntry::CheckAutoSliderNeeded(x0, y0, x1, y1);
        const int eMode = spView->Get_eGenericDrawMode();
        spItem->Draw_GL(x0, y0, x1, y1, true, *spView->Get_pfZoom(eMode), spView->Get_pSliderData(eMode));
        QvSliderData& data = *spView->Get_pSliderData(eMode);
        UpdateSlider(data, 0);
        UpdateSlider(data, 1);
      }
      // A drag of items shows over the view it crosses.
      const boost::shared_ptr<QvUIDragDrop> spDrag = QvUIDragDrop::Get_spUIDragDrop();
      if (spDrag->Get_bDragging()) spDrag->DrawDraggedSelectedItems_GL(1.0f);
    } else if (eTag == QV_SPECIALUI_INSTRUMENT) {
      // The on-screen instrument with its two buttons; the notes that play were lit on the
      // instrument by the display link's frame, on this thread.
      QvControllerInstrument::Get_spControllerInstrument()->Draw_GL(x0, y0, x1, y1);
    } else if (eTag == QV_SPECIALUI_DASHBOARD) {
      QvControllerDashboard::Get_spControllerDashboard()->Draw_GL(x0, y0, x1, y1);
    } else if (eTag == QV_SPECIALUI_SLIDES && QvControllerMediaBay::Get_bListing()) {
      const int eMode = spView->Get_eGenericDrawMode();
      QvControllerMediaBay::Get_spControllerSide()->Draw_GL(x0, y0, x1, y1, spView->Get_pSliderData(eMode));
      UpdateSlider(*spView->Get_pSliderData(eMode), 1);
    } else if (eTag == QV_SPECIALUI_INSPECTOR_PREVIEW) {
      QvControllerInspectorPreview::Draw_GL(x0, y0, x1, y1, nullptr);
    } else if (eTag == QV_SPECIALUI_SWITCH_BAR) {
      QvControllerSwitchbar::Get_spControllerSwitchbar()->Draw_GL(x0, y0, x1, y1);
    } else if (eTag == QV_SPECIALUI_TRANSPORT) {
      QvControllerTransport::Get_spControllerTransport()->Draw_GL(x0, y0, x1, y1);
    }
    // The bars, the panels, the splash and the side's media bay draw through their controllers,
    // which come with their own work; until then their areas stay the frame's. The panels over the
    // view are drawn by the core (Draw_GL_Panels).
  }
  glPopAttrib();
}

void QvFloatingBox::Draw_Caption_GL(float x0, float y0, float x1, float y1, QvUIObject* pWidget) {
  if (!pWidget || !Box(pWidget->m_eFloatingBox) || !QvLibrary::Get_spLibrary()) return;
  const int eBox = pWidget->m_eFloatingBox;
  QvUniDrawer::SolidQuad(x0, y0, x1, y1, 0.149f, 0.149f, 0.149f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.101f,
                         0.101f, 0.105f);
  const float h = y1 - y0;
  const boost::shared_ptr<QvUIFontManager> spFonts = QvUIFontManager::Get_spUIFontManager();
  if (eBox == QV_FLOATINGBOX_TIMELINE) {
    const std::wstring wszTitle = Get_wszCaptionText(eBox);
    const float w = spFonts->Get_fStringWidth(wszTitle.c_str(), 11.0f);
    // The caption strip is dark: its title is written light, as the Inspector's page names are.
    spFonts->DrawText_GL(wszTitle.c_str(), x0 + (x1 - x0) / 2.0f - w / 2.0f, y0 + h / 2.0f - 5.0f, 0.9f, 0.9f, 0.9f,
                         1.0f, 11.0f);
  } else if (eBox == QV_FLOATINGBOX_INSPECTOR) {
    auto* pInspector = dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(eBox).get());
    const boost::shared_ptr<QvInspectorSheet> spSheet = pInspector ? pInspector->Get_spInspectorSheet() : nullptr;
    const int n = spSheet ? std::max(0, std::min(spSheet->m_nPages, QV_INSPECTOR_MAXPAGES)) : 0;
    const int ziActive = pInspector ? pInspector->Get_ziActiveTab() : 0;
    s_nTabBBoxes = n;
    for (int i = 0; i < n; ++i) {
      const float L = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n);
      const float R = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(n);
      {
        const QvGLScissor tab(L, y0, R, y1);
        if (i == ziActive && n > 1) {
          double aTop[4] = {0, 0, 0, 1}, aBottom[4] = {0, 0, 0, 1}, aLine[4] = {0, 0, 0, 1};
          QvUniDrawer::Get_cBlueSelect(m_eActiveFloatingBox == QV_FLOATINGBOX_INSPECTOR, false, aTop, aBottom, aLine);
          QvUniDrawer::SolidQuad(L, y0, R, y1, static_cast<float>(aTop[0]), static_cast<float>(aTop[1]),
                                 static_cast<float>(aTop[2]), 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
                                 static_cast<float>(aBottom[0]), static_cast<float>(aBottom[1]),
                                 static_cast<float>(aBottom[2]));
        }
        const std::wstring& wszPage = spSheet->m_vspPages[static_cast<size_t>(i)]->m_wszTitle;
        const float w = spFonts->Get_fStringWidth(wszPage.c_str(), 11.0f);
        spFonts->DrawText_GL(wszPage.c_str(), (L + 4.0f + R - 4.0f) / 2.0f - w / 2.0f, y0 + h / 2.0f - 5.0f, 0.9f, 0.9f,
                             0.9f, 1.0f, 11.0f);
      }
      QvUniDrawer::Line_GL_2D(1, 1, 1, 0.25f, L, y0, L, y1, 1);
      QvUniDrawer::Line_GL_2D(1, 1, 1, 0.25f, R, y0, R, y1, 1);
      s_aTabBBox[i] = QvBBox(L, R, y0, y1, 0.0, 0.1);
    }
  }
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, x0, y1 - 1.0f, x1, y1 - 1.0f, 1);
  QvUniDrawer::Line_GL_2D(1, 1, 1, 0.5f, x0, y0, x1, y0, 1);
}

std::wstring QvFloatingBox::Get_wszCaptionText(int eFloatingBox) {
  if (eFloatingBox != QV_FLOATINGBOX_TIMELINE) return {};
  std::wstring wszTitle = Row(eFloatingBox).Get_wszTitle() + L" - " + QvLibrary::Get_wszTargetEditableItemTitle();
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  if (spItem && spItem->Get_bModified()) wszTitle += L" *";
  return wszTitle;
}

const QvBBox* QvFloatingBox::Get_pTabBBox(int iTab) {
  return iTab >= 0 && iTab < s_nTabBBoxes ? &s_aTabBBox[iTab] : nullptr;
}

int QvFloatingBox::Get_nTabBBoxes() { return s_nTabBBoxes; }

// ---- Clicks ----

// A press on the work view reaches its 3D scene, unless the playback runs.
void QvFloatingBox::PressWorkView(int x, int y, int eAction) {
  if (QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY)
    spItem->OnHitBBox(static_cast<float>(x), static_cast<float>(y), static_cast<qvMouseAction>(eAction));
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, Get_eFloatingBoxWork());
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT);
}

// The press as the instrument view's rectangle saw it: a control-press opens its menu under the view.
void QvFloatingBox::PressInstrument(QvUIObject* pWidget, int x, int y, int eAction) {
  int ax = 0, ay = 0;
  pWidget->GetAbsolutePosition(&ax, &ay);
  const QvUIBox& b = pWidget->m_abox;
  const float afRect[4] = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(ax + b.x2 - b.x1),
                           static_cast<float>(ay + b.y2 - b.y1)};
  QvControllerInstrument::Get_spControllerInstrument()->OnHitBBox(static_cast<float>(x), static_cast<float>(y),
                                                                  eAction, afRect);
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT);
  Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TIMELINE);
}

void QvFloatingBox::OnButton_View(QvUIObject* pWidget) {
  if (!pWidget) return;
  int x = 0, y = 0;
  qvuiGetMouse(&x, &y);
  const int eBox = pWidget->m_eFloatingBox;
  if (!Box(eBox) || !QvLibrary::Get_spLibrary()) return;
  if (eBox != m_eActiveFloatingBox && Get_bCanBeActivated(eBox)) {
    if (m_eActiveFloatingBox >= 0) Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, m_eActiveFloatingBox);
    m_eActiveFloatingBox = eBox;
  }
  // The widgets call back on their activating edge: the click reaches what the view shows as a press.
  const int eAction = 1;
  switch (pWidget->m_eSpecialUI) {
    case QV_SPECIALUI_CAPTION:
      OnHitBBox_Caption(static_cast<float>(x), static_cast<float>(y), eAction, pWidget);
      Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
      break;
    case QV_SPECIALUI_WORK_VIEW: return PressWorkView(x, y, eAction);
    case QV_SPECIALUI_INSTRUMENT: return PressInstrument(pWidget, x, y, eAction);
    case QV_SPECIALUI_DASHBOARD:
      QvControllerDashboard::Get_spControllerDashboard()->OnHitBBox(static_cast<float>(x), static_cast<float>(y),
                                                                    eAction);
      break;
    case QV_SPECIALUI_INSPECTOR_PREVIEW:
      QvControllerInspectorPreview::OnHitBBox(static_cast<float>(x), static_cast<float>(y), eAction);
      Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSPECTOR);
      break;
    case QV_SPECIALUI_SLIDES:
      QvControllerMediaBay::Get_spControllerSide()->OnHitBBox(static_cast<float>(x), static_cast<float>(y),
                                                              static_cast<qvMouseAction>(eAction), pWidget);
      Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
      break;
    case QV_SPECIALUI_SWITCH_BAR:
    case QV_SPECIALUI_TRANSPORT:
      // The core view hands the bars their presses before the widgets (QvCoreView::OnUserData_Mouse).
      Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
      break;
    default:
      // The panels' controllers take their clicks when they come; their boxes are redrawn meanwhile.
      Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
      break;
  }
}

void QvFloatingBox::OnHitBBox_Caption(float x, float y, int /*eMouseAction*/, QvUIObject* pWidget) {
  if (!pWidget) return;
  const int eBox = pWidget->m_eFloatingBox;
  const bool bSecondary = QvOSDependent::OSView_Get_bGUIKeyDown(1);
  if (bSecondary && eBox != QV_FLOATINGBOX_INSPECTOR) {
    int eMenu = -1;
    if (eBox == QV_FLOATINGBOX_SLIDES) eMenu = 32;
    if (Work(eBox)) eMenu = 7;
    if (eMenu >= 0) {
      QvOSDependent::Get_spOSDependent()->OSView_PopMenu(static_cast<qvPopupMenu>(eMenu), x,
                                                         static_cast<float>(pWidget->m_bbox.y1), 180.0f, true);
      return;
    }
  }
  if (eBox != QV_FLOATINGBOX_INSPECTOR) return;
  auto* pInspector = dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(eBox).get());
  if (!pInspector) return;
  const int n = s_nTabBBoxes;
  for (int i = 0; i < n; ++i) {
    if (!s_aTabBBox[i].Get_b2DPointInside(x, y)) continue;
    if (i == pInspector->Get_ziActiveTab() && n > 1) continue;
    pInspector->Set_ziActiveTab(i);
    Update(QV_UIUPDATE_INSPECTOR, 0);
    return;
  }
  // No caption drawing records caption buttons, so no button is hit.
}

void QvFloatingBox::OnButton_FloatingBox(QvUIObject* pWidget) {
  if (!pWidget) return;
  const boost::shared_ptr<QvFloatingBox> spBox = Box(pWidget->m_eFloatingBox);
  if (!spBox) return;
  bool abUpdates[QV_UIUPDATE_COUNT] = {};
  spBox->OnButtonClicked(pWidget, abUpdates);
  Update(QV_UIUPDATE_NEED_REPOSITION, pWidget->m_eFloatingBox);
  for (int i = QV_UIUPDATE_COUNT - 1; i >= 0; --i)
    if (abUpdates[i]) Update(static_cast<qvUIUpdate>(i), 0);
}

void QvFloatingBox::OnFloatingBoxMove(QvUIObject* pWidget) {
  if (!pWidget) return;
  const int eBox = pWidget->m_eFloatingBox;
  const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox);
  // The press on the Instrument box's caption dot opens the instrument menu instead of a drag.
  static bool s_bCaptionHeld = false;
  const bool bPress = pWidget->m_bPressed && !s_bCaptionHeld;
  s_bCaptionHeld = pWidget->m_bPressed;
  if (bPress && eBox == QV_FLOATINGBOX_INSTRUMENT) {
    int x = 0, y = 0;
    qvuiGetMouse(&x, &y);
    const boost::shared_ptr<QvToolTip> spDot =
        QvToolTip::Get_spToolTip(static_cast<qvToolTip>(kToolTipInstrumentSelection));
    if (spDot && spDot->TryHitPopupMenu(static_cast<float>(x), static_cast<float>(y), QV_POPUPMENU_INSTRUMENT, 0, 0)) {
      s_bCaptionHeld = false;
      pWidget->m_bPressed = false;
      qvuiDeactivateWidget();
      return;
    }
  }
  if (pWidget->m_eSpecialUI == QV_SPECIALUI_DIAL_MOVE && pWidget->m_bPressed) {
    const float fdx = pWidget->m_fCurX - pWidget->m_fLastX, fdy = pWidget->m_fCurY - pWidget->m_fLastY;
    if (std::abs(fdx) <= 4.0f && std::abs(fdy) <= 4.0f) return;
    if (!spBox) return;
    spBox->m_fX += fdx;
    spBox->m_fY += fdy;
    pWidget->m_fLastX = pWidget->m_fCurX;
    pWidget->m_fLastY = pWidget->m_fCurY;
  }
  Update(QV_UIUPDATE_NEED_REPOSITION, eBox);
}

void QvFloatingBox::OnButton_Minimize(QvUIObject* pWidget) {
  if (!pWidget) return;
  const int eBox = pWidget->m_eFloatingBox;
  const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox);
  if (!spBox) return;
  spBox->m_bMinimized = !spBox->m_bMinimized;
  Update(QV_UIUPDATE_NEED_REPOSITION, eBox);
  Update(QV_UIUPDATE_REDRAW, eBox);
}

void QvFloatingBox::OnFloatingBoxScale(QvUIObject* pWidget) {
  if (!pWidget ||
      (pWidget->m_eSpecialUI != QV_SPECIALUI_DIAL_SCALE && pWidget->m_eSpecialUI != QV_SPECIALUI_DIAL_SCALE_LEFT) ||
      !pWidget->m_bPressed)
    return;
  const float px = pWidget->m_fCurX, py = pWidget->m_fCurY;
  if (std::abs(px - pWidget->m_fLastX) <= 4.0f && std::abs(py - pWidget->m_fLastY) <= 4.0f) return;
  const int eBox = pWidget->m_eFloatingBox;
  if (const boost::shared_ptr<QvFloatingBox> spBox = Box(eBox)) {
    // Half the handle, so that the edge follows the handle's middle; the top edge stays.
    const QvUIBox& b = pWidget->m_abox;
    const int hw = (b.x2 - b.x1) / 2, hh = (b.y2 - b.y1) / 2;
    const float fTop = spBox->m_fY + spBox->m_fHeight;
    if (pWidget->m_eSpecialUI == QV_SPECIALUI_DIAL_SCALE_LEFT) {
      const float fRight = spBox->m_fX + spBox->m_fWidth;
      spBox->m_fX = px - static_cast<float>(hw);
      spBox->m_fWidth = fRight - spBox->m_fX;
    } else {
      spBox->m_fWidth = px - static_cast<float>(hw) - spBox->m_fX;
    }
    spBox->m_fY = py - static_cast<float>(hh);
    spBox->m_fHeight = fTop - spBox->m_fY;
  }
  pWidget->m_fLastX = px;
  pWidget->m_fLastY = py;
  pWidget->m_bPressed = false;
  Update(QV_UIUPDATE_NEED_REPOSITION, eBox);
}

// ---- Positioning and visibility ----

void QvFloatingBox::Apply_ViewsVisibility() {
  const bool S = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  const boost::shared_ptr<QvItem> spTarget = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  const bool bGeo = spTarget && spTarget->Get_eItemType() == QV_ITEMTYPE_GEOMETRY;
  const bool M = !S && ((QvLibrary::Get_spTargetSlide() && !bGeo) || (QvLibrary::Get_spTarget_Top_Geometry() && bGeo)) &&
                 QvSlide::m_bInspectorMediaView;
  const int d = QvLibrary::m_eInspectorDrawMode;
  // A lesson whose every slide is missing shows them, there being nothing else to show.
  const bool bMissingOnly = !S && QvControllerMediaBay::Get_bOnlyMissingSlides();
  auto row = [](int e) -> QvFloatingBoxInfo& { return *QvFloatingBoxInfo::Get_pFloatingBoxInfo(e); };
  const auto set = [&](int e, bool bShow) {
    QvFloatingBoxInfo& r = row(e);
    if (r.m_bShow == bShow) return;
    r.m_bShow = bShow;
    if (r.m_spFloatingBox) r.m_spFloatingBox->m_bNeedLayout = true;
  };
  set(QV_FLOATINGBOX_SWITCH_BAR, !S);
  set(QV_FLOATINGBOX_TIMELINE, !bGeo);
  set(QV_FLOATINGBOX_3D_FRAME, bGeo);
  set(QV_FLOATINGBOX_INSPECTOR, M && d == 0);
  set(QV_FLOATINGBOX_SLIDES, (M && d == 1) || bMissingOnly);
  row(QV_FLOATINGBOX_TRANSPORT).m_eGuideX1 = S ? QV_GUIDEX_0 : QV_GUIDEX_1;
  row(QV_FLOATINGBOX_TRANSPORT).m_eGuideX2 = M || bMissingOnly ? QV_GUIDEX_5 : QV_GUIDEX_6;
  QvFloatingBoxInfo& work = row(Get_eFloatingBoxWork());
  work.m_eGuideX1 = S ? QV_GUIDEX_0 : QV_GUIDEX_1;
  work.m_eGuideY2 = work.m_eGuideYView = S ? QV_GUIDEY_13 : QV_GUIDEY_12;
  work.m_eGuideX2 = M || bMissingOnly ? QV_GUIDEX_5 : QV_GUIDEX_6;
  if (const boost::shared_ptr<QvFloatingBox> spWork = work.m_spFloatingBox)
    if (QvUIObject* pFrame = spWork->Get_pFrame())
      for (int i = 0; i < 3; ++i) pFrame->m_dColour[i] = 0.25;
}

void QvFloatingBox::SetScrollWheelLocation(float x, float y) {
  // The slide and object panels, shown as popups, keep the wheel for their own views; over the
  // set-up panel's template or model gallery, that gallery becomes the active view.
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    if (spPanel->Get_kBBox(24).Get_b2DPointInside(x, y)) spPanel->Assert_eActiveSlideView(QV_ACTIVESLIDEVIEW_TEMPLATES);
    if (spPanel->Get_kBBox(28).Get_b2DPointInside(x, y)) spPanel->Assert_eActiveSlideView(QV_ACTIVESLIDEVIEW_MODELS);
    return;
  }
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_OBJECT_PANEL)) return;
  const int eHit = Get_eFloatingBox_Hit(static_cast<int>(x), static_cast<int>(y));
  if (Work(eHit) || eHit == QV_FLOATINGBOX_SLIDES || eHit == QV_FLOATINGBOX_INSPECTOR) m_eActiveFloatingBox = eHit;
}
