// The table's rows: one function per kind fills the kind's row field by field, with the steps it
// names (its place, what it does when popped, on Return and on the wheel, its panel's face and
// press). A kind is added by its enumerator and its row here; the table is made from the rows in
// kind order, and a kind without a row does not link.
//
// Sections:
// ---- Steps ----
// ---- Rows ----
// ---- Table ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <algorithm>
#include <utility>

#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"
#include "generic/controllers/GGENERIC_CONTROLLER_EXPORTMOVIE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/QvSliderData.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"

namespace {

// ---- Steps ----

// A popup of fixed size centred in the view.
template <int HalfWidth, int HalfHeight>
void PlaceCentred(float W, float H, float* px0, float* py0, float* px1, float* py1) {
  const float cx = W / 2.0f, cy = H / 2.0f;
  *px0 = cx - static_cast<float>(HalfWidth);
  *py0 = cy - static_cast<float>(HalfHeight);
  *px1 = cx + static_cast<float>(HalfWidth);
  *py1 = cy + static_cast<float>(HalfHeight);
}

// A popup of the size given centred in the view, made smaller as a whole where the view is smaller
// than it (its aspect kept), so that it shows whole: the splash, which draws in proportion to its box.
template <int HalfWidth, int HalfHeight>
void PlaceCentredFitting(float W, float H, float* px0, float* py0, float* px1, float* py1) {
  const float fHalfWidth = static_cast<float>(HalfWidth), fHalfHeight = static_cast<float>(HalfHeight);
  const float fScale = std::max(0.0f, std::min({1.0f, W / (2.0f * fHalfWidth), H / (2.0f * fHalfHeight)}));
  const float cx = W / 2.0f, cy = H / 2.0f;
  *px0 = cx - fHalfWidth * fScale;
  *py0 = cy - fHalfHeight * fScale;
  *px1 = cx + fHalfWidth * fScale;
  *py1 = cy + fHalfHeight * fScale;
}

// A panel of the size given hanging 32 pixels below the view's top edge, 90 pixels from its left
// edge. A narrower view moves it left (over the switch bar) and a lower one up to the top edge,
// then makes it as low as the view (the panel's list or galleries give up the height and scroll),
// so that every control stays in the view.
template <int Width, int Height>
void PlaceHanging(float W, float H, float* px0, float* py0, float* px1, float* py1) {
  const float fWidth = static_cast<float>(Width), fHeight = std::min(static_cast<float>(Height), H);
  *px0 = std::max(0.0f, std::min(90.0f, W - fWidth));
  *px1 = *px0 + fWidth;
  *py1 = std::min(H, std::max(H - 32.0f, fHeight));
  *py0 = *py1 - fHeight;
}

// The Instrument box, 764 x 162, centred; in a view narrower than that as wide as the view, its
// keys narrower, so that its dashboard on the left and its caption's buttons on the right stay in it.
void Place_INSTRUMENT(float W, float H, float* px0, float* py0, float* px1, float* py1) {
  const float fHalf = std::min(382.0f, W / 2.0f);
  *px0 = W / 2.0f - fHalf;
  *px1 = W / 2.0f + fHalf;
  *py0 = H / 2.0f - 81.0f;
  *py1 = H / 2.0f + 81.0f;
}

// The preferences box is as high as its panel, which grows and shrinks with the tab shown (the
// MIDI tab's rows ran past a fixed 560 and could not be reached); 560 before the panel has a height.
void Place_PREFERENCES(float W, float H, float* px0, float* py0, float* px1, float* py1) {
  const float fCy = QvControllerPreferences::Get_spControllerPreferences()->m_fPanelCy;
  const float fHeight = fCy > 0.0f ? fCy : 560.0f;
  const float cx = W / 2.0f, cy = H / 2.0f;
  *px0 = cx - 306.0f;
  *py1 = std::min(cy + 290.0f, H);
  *py0 = *py1 - fHeight;
  *px1 = cx + 306.0f;
  // A tall tab in a low view keeps its bottom rows in the view, and a view lower than the tab keeps
  // the whole box in it: the rows that find no room then scroll.
  if (*py0 < 0.0f) {
    *py0 = 0.0f;
    *py1 = std::min(fHeight, H);
  }
}

// The box follows the panel's height as it animates from tab to tab: a row below a fixed box
// would be drawn where no press reaches it.
void BeforeDraw_PREFERENCES(QvFloatingBox& box) {
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  // In a view lower than the panel the box stays as high as the view (Place_PREFERENCES).
  const float fPanelCy =
      std::min(QvControllerPreferences::Get_spControllerPreferences()->m_fPanelCy, spLayout->m_fHeight);
  if (box.m_fHeight != fPanelCy && spLayout->m_fWidth > 0.0f && spLayout->m_fHeight > 0.0f)
    QvFloatingBox::ResizeFloatingBox(static_cast<int>(spLayout->m_fWidth), static_cast<int>(spLayout->m_fHeight),
                                     QV_FLOATINGBOX_PREFERENCES);
}

// The action popup is placed by its controller for the kind it shows.
void Placed_ACTION_POPUP(float W, float H, QvFloatingBox* pBox) {
  QvControllerActionPopup::Get_spControllerActionPopup()->Set_spFloatingBox_fPosSize(W, H, pBox, nullptr);
}

// The set-up panel's galleries have no scroll bar: the wheel moves the active one itself, a notch
// down (dy -1) bringing two fifths of a model row into sight.
bool Wheel_SLIDE_PANEL(float /*dx*/, float dy, bool* pbResult) {
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  if (spPanel->ScrollGallery(spPanel->Get_eActiveSlideView(), -40.0f * dy))
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDE_PANEL);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  *pbResult = true;
  return true;
}

// The wheel moves the preferences' rows that a low view leaves out, a notch two rows.
bool Wheel_PREFERENCES(float /*dx*/, float dy, bool* pbResult) {
  const int nRows = dy < 0.0f ? std::max(1, static_cast<int>(-2.0f * dy)) : -std::max(1, static_cast<int>(2.0f * dy));
  if (dy != 0.0f && QvControllerPreferences::Get_spControllerPreferences()->ScrollRows(nRows))
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_PREFERENCES);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  *pbResult = true;
  return true;
}

// Out of the nodes mode the wheel pans the 3D frame's scene: its framed camera, else its 2D view.
bool Wheel_3D_FRAME(float dx, float dy, bool* pbResult) {
  if (QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES) return false;
  *pbResult = false;
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene) return true;
  QvOrtho::m_bShowSpherePos = true;
  const int nNx = static_cast<int>(spScene->Get_nNx());
  const int nNy = static_cast<int>(spScene->Get_nNy());
  // Truncated towards zero: less than a pixel moves nothing.
  const int nDx = static_cast<int>(-dx), nDy = static_cast<int>(-dy);
  if (nNx > 0 && nNy > 0) {
    if (spScene->Get_eViewpoint() == QV_VIEWPOINT_CAMERA) {
      // The framed camera is the slide's, saved with it: the turn is a step to undo.
      QvStlCommandZoom::PanFramedCamera(spScene, nNx, nNy, nDx, nDy);
      QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME);
    } else if (const boost::shared_ptr<QvOrtho> spOrtho = spScene->Get_spOrtho()) {
      spOrtho->Pan_2D(nNx, nNy, nDx, nDy);
    }
  }
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  *pbResult = true;
  return true;
}

QvSliderData* Slider(int eBox, int zi) {
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(eBox);
  return spView ? spView->Get_pSliderData(zi) : nullptr;
}

// The backdrops: the settings panels' opaque one, the session panels' blended one.
QvOverViewPanel SettingsPanel() {
  QvOverViewPanel panel;
  panel.afTop[0] = panel.afTop[1] = 0.16f;
  panel.afTop[2] = 0.17f;
  panel.afTop[3] = 0.96f;
  panel.afBottom[0] = panel.afBottom[1] = 0.1f;
  panel.afBottom[2] = 0.11f;
  return panel;
}

QvOverViewPanel SessionPanel() {
  QvOverViewPanel panel = SettingsPanel();
  panel.afTop[3] = 0.97f;
  panel.bBlend = true;
  return panel;
}

// A popup over the view, by the popups' guides.
QvFloatingBoxInfo Popup(qvFloatingBox eBox, const wchar_t* wszTitle) {
  QvFloatingBoxInfo r;
  r.m_eFloatingBox = eBox;
  r.m_wszTitle = wszTitle;
  r.m_bPopup = true;
  r.m_eGuideX1 = QV_GUIDEX_5, r.m_eGuideX2 = QV_GUIDEX_6, r.m_eGuideY1 = QV_GUIDEY_4, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_11;
  return r;
}

// A box docked between guides, shown at start.
QvFloatingBoxInfo Docked(qvFloatingBox eBox, const wchar_t* wszTitle) {
  QvFloatingBoxInfo r;
  r.m_eFloatingBox = eBox;
  r.m_wszTitle = wszTitle;
  r.m_bShow = true;
  return r;
}

// ---- Rows ----

// Declared only: a kind without a row of its own is found at link time.
template <qvFloatingBox E>
QvFloatingBoxInfo Row();

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_SWITCH_BAR>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_SWITCH_BAR, L"Switch Bar");
  r.m_eSpecialUI = QV_SPECIALUI_SWITCH_BAR;
  r.m_bInsetRight = r.m_bInsetTop = true;
  r.m_eGuideX1 = QV_GUIDEX_0, r.m_eGuideX2 = QV_GUIDEX_1, r.m_eGuideY1 = QV_GUIDEY_0, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_12;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_TRANSPORT>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_TRANSPORT, L"Transport");
  r.m_eSpecialUI = QV_SPECIALUI_TRANSPORT;
  r.m_eGuideX1 = QV_GUIDEX_1, r.m_eGuideX2 = QV_GUIDEX_5, r.m_eGuideY1 = QV_GUIDEY_0, r.m_eGuideY2 = QV_GUIDEY_1,
  r.m_eGuideYView = QV_GUIDEY_1;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_TIMELINE>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_TIMELINE, L"Timeline");
  r.m_eSpecialUI = QV_SPECIALUI_WORK_VIEW;
  r.m_bHSlider = r.m_bVSlider = r.m_bPopupButton = r.m_bZoomControls = true;
  r.m_bReserved8 = r.m_bReserved9 = r.m_bReserved13 = r.m_bReserved15 = true;
  r.m_bInsetTop = true;
  r.m_fFrameGrey = 0.25;
  r.m_eGuideX1 = QV_GUIDEX_1, r.m_eGuideX2 = QV_GUIDEX_6, r.m_eGuideY1 = QV_GUIDEY_1, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_12;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_3D_FRAME>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_3D_FRAME, L"3D Frame");
  r.m_eSpecialUI = QV_SPECIALUI_WORK_VIEW;
  r.m_bHSlider = r.m_bVSlider = r.m_bInteractButtons = true;
  r.m_bReserved8 = r.m_bReserved9 = true;
  r.m_bInsetTop = true;
  r.m_bTitledFrame = true;
  r.m_fFrameGrey = 0.25;
  r.m_eGuideX1 = QV_GUIDEX_1, r.m_eGuideX2 = QV_GUIDEX_6, r.m_eGuideY1 = QV_GUIDEY_1, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_12;
  r.m_fnWheel = Wheel_3D_FRAME;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_SLIDES>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_SLIDES, L"Slides");
  r.m_eSpecialUI = QV_SPECIALUI_SLIDES;
  r.m_bVSlider = r.m_bDrawModeButtons = true;
  r.m_bReserved9 = true;
  r.m_bInsetLeft = r.m_bInsetTop = true;
  r.m_bTitledFrame = r.m_bFooterButtons = true;
  r.m_eGuideX1 = QV_GUIDEX_5, r.m_eGuideX2 = QV_GUIDEX_6, r.m_eGuideY1 = QV_GUIDEY_0, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_12;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_INSTRUMENT>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_INSTRUMENT, L"Instrument");
  r.m_eSpecialUI = QV_SPECIALUI_INSTRUMENT;
  r.m_bCaption = true;
  // Closed by a button of its own in its caption, as well as by Escape and View > Show Instrument.
  r.m_bCloseButton = true;
  // Played beside the lesson: the slides, the bars and the work view take their clicks meanwhile.
  r.m_bModal = false;
  r.m_pfnCaptionRender = QvFloatingBox::OnRenderBtn_InstrumentCaption;
  r.m_bDashboard = true;
  r.m_eGuideX1 = QV_GUIDEX_2, r.m_eGuideX2 = QV_GUIDEX_5, r.m_eGuideY1 = QV_GUIDEY_1, r.m_eGuideY2 = QV_GUIDEY_4,
  r.m_eGuideYView = QV_GUIDEY_3;
  r.m_fnPlace = Place_INSTRUMENT;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_INSPECTOR>() {
  QvFloatingBoxInfo r = Docked(QV_FLOATINGBOX_INSPECTOR, L"Inspector");
  r.m_eSpecialUI = QV_SPECIALUI_INSPECTOR_PREVIEW;
  r.m_bDrawModeButtons = true;
  r.m_bInsetLeft = r.m_bInsetTop = true;
  r.m_bTitledFrame = true;
  // Its colour boxes are the pool's widgets, which the table's reset has let go.
  r.m_fnReset = QvFloatingBox_INSPECTOR::ResetColorBoxPtrs;
  r.m_eGuideX1 = QV_GUIDEX_5, r.m_eGuideX2 = QV_GUIDEX_6, r.m_eGuideY1 = QV_GUIDEY_0, r.m_eGuideY2 = QV_GUIDEY_12,
  r.m_eGuideYView = QV_GUIDEY_12;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_PREFERENCES>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_PREFERENCES, L"Preferences");
  r.m_eGLSubTexture = QV_SUBTEX_HUD_FRAME;
  r.m_eSpecialUI = QV_SPECIALUI_PREFERENCES;
  r.m_fnPlace = Place_PREFERENCES;
  // The panel shows what the preferences hold now.
  r.m_fnOnPop = [] { QvControllerPreferences::Get_spControllerPreferences()->Collect_Dynamics(); };
  r.m_fnOnKeyEnter = [] { QvControllerPreferences::Get_spControllerPreferences()->OnKeyEnter(); };
  r.m_fnWheel = Wheel_PREFERENCES;
  r.m_iPanelRank = 10;
  r.m_panel = SettingsPanel();
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvControllerPreferences::Get_spControllerPreferences()->Draw_GL(x0, y0, x1, y1, nullptr, nullptr);
  };
  r.m_panel.fnPress = [](float x, float y, qvMouseAction eAction, bool) {
    if (eAction != qvMouseAction_LeftDown) return QV_PANELPRESS_PASS;
    return QvControllerPreferences::Get_spControllerPreferences()->OnHitBBox(x, y, eAction, nullptr)
               ? QV_PANELPRESS_TAKEN
               : QV_PANELPRESS_PASS;
  };
  r.m_panel.fnBeforeDraw = BeforeDraw_PREFERENCES;
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_EXPORT_MOVIE>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_EXPORT_MOVIE, L"Export Movie");
  r.m_eGLSubTexture = QV_SUBTEX_HUD_FRAME;
  r.m_eSpecialUI = QV_SPECIALUI_EXPORT_MOVIE;
  r.m_fnPlace = PlaceCentred<290, 120>;
  r.m_iPanelRank = 20;
  r.m_panel = SettingsPanel();
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvControllerExportMovie::Get_spControllerExportMovie()->Draw_GL_BOX(x0, y0, x1, y1);
  };
  r.m_panel.fnPress = [](float x, float y, qvMouseAction eAction, bool bOver) {
    if (eAction != qvMouseAction_LeftDown) return QV_PANELPRESS_PASS;
    // The "Done" button cancels the export. The panel is modal while shown: a press on it
    // reaches nothing behind it.
    QvControllerExportMovie::Get_spControllerExportMovie()->OnHitBBox_BOX(x, y);
    return bOver ? QV_PANELPRESS_TAKEN : QV_PANELPRESS_PASS;
  };
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_SLIDE_PANEL>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_SLIDE_PANEL, L"Slide Panel");
  r.m_eGLSubTexture = QV_SUBTEX_HUD_CALLOUT_LEFT;
  r.m_eSpecialUI = QV_SPECIALUI_SLIDE_PANEL;
  r.m_bVSlider = true;
  r.m_fnPlace = PlaceHanging<624, 580>;
  // The set-up panel takes the target slide's choices (and the files redirected to it).
  r.m_fnOnPop = [] { QvControllerSPanel::Get_spControllerSPanel()->Collect_Dynamics(); };
  r.m_fnOnKeyEnter = [] { QvControllerSPanel::Get_spControllerSPanel()->OnKeyEnter(); };
  r.m_fnWheel = Wheel_SLIDE_PANEL;
  r.m_iPanelRank = 30;
  r.m_panel = SessionPanel();
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvControllerSPanel::Get_spControllerSPanel()->Draw_GL(x0, y0, x1, y1, Slider(QV_FLOATINGBOX_SLIDE_PANEL, 0),
                                                          Slider(QV_FLOATINGBOX_SLIDE_PANEL, 1));
  };
  r.m_panel.fnPress = [](float x, float y, qvMouseAction eAction, bool bOver) {
    if (eAction == qvMouseAction_LeftUp) return QV_PANELPRESS_PASS;
    QvControllerSPanel::Get_spControllerSPanel()->OnHitBBox(x, y, eAction, nullptr);
    // The panel is modal while shown: a press on it reaches nothing behind it.
    return bOver ? QV_PANELPRESS_TAKEN : QV_PANELPRESS_PASS;
  };
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_OBJECT_PANEL>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_OBJECT_PANEL, L"Object Panel");
  r.m_eGLSubTexture = QV_SUBTEX_HUD_CALLOUT_LEFT;
  r.m_eSpecialUI = QV_SPECIALUI_OBJECT_PANEL;
  r.m_bVSlider = true;
  r.m_fnPlace = PlaceHanging<430, 640>;
  // The object panel lists the target slide of the moment it opens.
  r.m_fnOnPop = [] { QvControllerObjectPanel::Get_spControllerObjectPanel()->Collect_Dynamics(); };
  r.m_fnOnKeyEnter = [] { QvControllerObjectPanel::Get_spControllerObjectPanel()->OnKeyEnter(); };
  r.m_iPanelRank = 40;
  r.m_panel = SessionPanel();
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvControllerObjectPanel::Get_spControllerObjectPanel()->Draw_GL(
        x0, y0, x1, y1, Slider(QV_FLOATINGBOX_OBJECT_PANEL, 0), Slider(QV_FLOATINGBOX_OBJECT_PANEL, 1));
  };
  r.m_panel.fnPress = [](float x, float y, qvMouseAction eAction, bool bOver) {
    // Presses on the panel are its own; the boxes beside it stay reachable.
    if (eAction != qvMouseAction_LeftDown || !bOver) return QV_PANELPRESS_PASS;
    QvControllerObjectPanel::Get_spControllerObjectPanel()->OnHitBBox(x, y, eAction, nullptr);
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_OBJECT_PANEL);
    return QV_PANELPRESS_TAKEN;
  };
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_ACTION_POPUP>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_ACTION_POPUP, L"Action Popup");
  r.m_eGLSubTexture = QV_SUBTEX_HUD_CALLOUT_LEFT;
  r.m_eSpecialUI = QV_SPECIALUI_ACTION_POPUP;
  r.m_bVSlider = true;
  // Between the popups' guides until its controller places it.
  r.m_fnPlaced = Placed_ACTION_POPUP;
  // Return closes it without a choice.
  r.m_fnOnKeyEnter = [] { QvControllerActionPopup::Get_spControllerActionPopup()->OnKeyEnter(); };
  r.m_iPanelRank = 50;
  r.m_panel = SessionPanel();
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvControllerActionPopup::Get_spControllerActionPopup()->Draw_GL(x0, y0, x1, y1, nullptr, nullptr);
  };
  r.m_panel.fnPress = [](float x, float y, qvMouseAction eAction, bool bOver) {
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
  };
  return r;
}

template <>
QvFloatingBoxInfo Row<QV_FLOATINGBOX_SPLASH>() {
  QvFloatingBoxInfo r = Popup(QV_FLOATINGBOX_SPLASH, L"Splash");
  r.m_bShow = true;
  r.m_eGLSubTexture = QV_SUBTEX_SPLASH;
  r.m_eSpecialUI = QV_SPECIALUI_SPLASH;
  r.m_fnPlace = PlaceCentredFitting<256, 256>;
  // The start-up: no project to open, not started, nothing to run before or after the session.
  r.m_fnReset = [] {
    QvControllerSplash::m_wszStartupProjectFile.clear();
    QvControllerSplash::m_bAllreadyStarted = false;
    QvControllerSplash::m_bLessonAtLaunch = false;
    QvControllerSplash::m_bInitializing = false;
    QvControllerSplash::m_fInitProgress = 0.0f;
    QvControllerSplash::s_bFirstTime = false;
    QvControllerSplash::s_bSessionPrepared = false;
    QvControllerSplash::s_bSessionMade = false;
    QvControllerSplash::s_fnBeforeSessionStart = nullptr;
    QvControllerSplash::s_fnOnSessionStarted = nullptr;
    QvControllerSplash::s_fnBeforeSessionSound = nullptr;
    QvControllerSplash::s_fnWithViewContext = nullptr;
  };
  r.m_iPanelRank = 60;
  r.m_panel.afTop[0] = r.m_panel.afTop[1] = 0.12f;
  r.m_panel.afTop[2] = 0.14f;
  r.m_panel.afTop[3] = 1.0f;
  r.m_panel.afBottom[0] = r.m_panel.afBottom[1] = 0.03f;
  r.m_panel.afBottom[2] = 0.05f;
  r.m_panel.bBlend = true;
  r.m_panel.fnDraw = [](float x0, float y0, float x1, float y1) {
    QvUIObject::Draw_GLTextureUI(QV_SUBTEX_SPLASH, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
    QvControllerSplash::Get_spControllerSplash()->Draw_GL(x0, y0, x1, y1);
  };
  // The splash takes no press here: a press anywhere takes it away (QvControllerSplash). It shows
  // before the session, centred in the view whether or not its box exists yet.
  r.m_panel.bPlacedByView = true;
  return r;
}

// ---- Table ----

template <std::size_t... I>
QvFloatingBoxInfo Make_Row(int eFloatingBox, std::index_sequence<I...>) {
  using Maker = QvFloatingBoxInfo (*)();
  static constexpr Maker s_afnRows[] = {&Row<static_cast<qvFloatingBox>(I)>...};
  return s_afnRows[static_cast<std::size_t>(eFloatingBox)]();
}

}  // namespace

QvFloatingBoxInfo QvFloatingBoxInfo::Make(int eFloatingBox) {
  if (eFloatingBox < 0 || eFloatingBox >= QV_FLOATINGBOX_COUNT) return {};
  return Make_Row(eFloatingBox, std::make_index_sequence<QV_FLOATINGBOX_COUNT>{});
}
