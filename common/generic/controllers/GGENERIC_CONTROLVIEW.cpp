#include "generic/controllers/GGENERIC_CONTROLVIEW.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <string>

#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_UTILS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

boost::shared_ptr<QvControlView> QvControlView::Get_spControlView(int eBox) {
  if (eBox < 0 || eBox >= QV_FLOATINGBOX_COUNT) return {};
  // One per kind for the whole process, never destroyed: the commands zoom and page before any box
  // exists, and the boxes' refreshes reach them while the process's statics go at exit.
  static const auto* const s_paspViews = [] {
    auto* pa = new std::array<boost::shared_ptr<QvControlView>, QV_FLOATINGBOX_COUNT>();
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) (*pa)[static_cast<std::size_t>(e)].reset(new QvControlView(e));
    return pa;
  }();
  return (*s_paspViews)[static_cast<std::size_t>(eBox)];
}

int QvControlView::Get_eGenericDrawMode() const {
  int eMode = 0;
  if (m_eBox == QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork())
    eMode = QvLibrary::Get_eGeoDrawMode();
  else if (m_eBox == QV_FLOATINGBOX_SLIDES || m_eBox == QV_FLOATINGBOX_INSPECTOR)
    eMode = QvLibrary::m_eInspectorDrawMode;
  else if (m_eBox == QV_FLOATINGBOX_SLIDE_PANEL)
    eMode = QvControllerSPanel::Get_spControllerSPanel()->Get_eActiveSlideView();
  // The other kinds have one mode.
  return eMode >= 0 && eMode < m_nDrawModes ? eMode : 0;
}

float* QvControlView::Get_pfZoom(int eMode) {
  return eMode >= 0 && eMode < m_nDrawModes ? &m_afZoom[static_cast<std::size_t>(eMode)] : nullptr;
}

float QvControlView::Get_fActiveParameterizedZoom(bool bParameterized) const {
  const int eMode = Get_eGenericDrawMode();
  const float fZoom = eMode >= 0 && eMode < m_nDrawModes ? m_afZoom[static_cast<std::size_t>(eMode)] : m_fInitialZoom;
  return QvGenericUtils::Get_fParameterizedZoom(fZoom, bParameterized);
}

QvSliderData* QvControlView::Get_pSliderData(int eMode) {
  return eMode >= 0 && eMode < m_nDrawModes ? &m_aSliders[static_cast<std::size_t>(eMode)] : nullptr;
}

bool QvControlView::Get_bViewArea(int* piLeft, int* piBottom, int* piRight, int* piTop) const {
  if (!m_bViewArea) return false;
  *piLeft = m_aiViewArea[0];
  *piBottom = m_aiViewArea[1];
  *piRight = m_aiViewArea[2];
  *piTop = m_aiViewArea[3];
  return true;
}

void QvControlView::Set_ViewArea(int iLeft, int iBottom, int iRight, int iTop) {
  m_aiViewArea = {{iLeft, iBottom, iRight, iTop}};
  m_bViewArea = true;
}

void QvControlView::Reset() {
  m_afZoom.fill(m_fInitialZoom);
  m_aSliders.fill(QvSliderData());
  m_bViewArea = false;
  m_bRefresh = false;
  m_bDispListDirty[0] = m_bDispListDirty[1] = true;
  m_bShowZoom = m_bShowHScroll = m_bShowVScroll = false;
}

void QvControlView::OnActionPopupDone(unsigned eKind, unsigned ziPosition) {
  if (eKind == QV_ACTIONPOPUP_KEYBOARD_FOCUS || eKind == QV_ACTIONPOPUP_STRINGED_FOCUS) {
    ApplyFocusChoice(eKind == QV_ACTIONPOPUP_STRINGED_FOCUS, ziPosition);
    return;
  }
  if ((eKind == QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA || eKind == QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES) && QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    // The medium the popup showed at that position, not the entry of another list.
    const boost::shared_ptr<QvPopupEntry> spShown = QvControllerActionPopup::Get_spControllerActionPopup()->Get_spPopupEntry(
        static_cast<qvActionPopup>(eKind), ziPosition);
    if (spShown)
      QvControllerSPanel::Get_spControllerSPanel()->Assign_spAvailableMediaEntry(static_cast<int>(eKind), spShown->m_spMediaEntry);
  }
}

namespace {

// The instrument the slide's scene shows (View > Instrument may have put another than the page's
// template's there); the template's while the scene holds none.
qvInstrument Get_eShownInstrument() {
  if (const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument()) {
    const qvInstrument e = spInstrument->Get_eInstrument();
    if (QvInstrumentKind::Get_bSlideInstrument(e)) return e;
  }
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  return spCanvas ? spCanvas->Get_eSlideTemplateInstrument() : QV_INSTRUMENT_KEYBOARD;
}

bool Get_bStringedSlide() { return QvInstrumentKind::Get_bStringed(Get_eShownInstrument()); }

// The first kind a slide plays of either family of presets (a keyboard's, a neck's), for a choice
// made while the instrument shown is of the other.
qvInstrument FocusFamily(bool bStringed) {
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const qvInstrument eKind = static_cast<qvInstrument>(e);
    if (QvInstrumentKind::Get_bSlideInstrument(eKind) && QvInstrumentKind::Get_bStringed(eKind) == bStringed) return eKind;
  }
  return QV_INSTRUMENT_KEYBOARD;
}

}  // namespace

// The viewpoint popup's choice: the camera of the top scene takes the preset, and the scene keeps
// it as its focus, marked modified only when that changed, so the lesson's save stores it. What the
// save writes of it (the camera, its pose at the start, the focus) is a step of the history,
// "Viewpoint", which keeps only those.
void QvControlView::ApplyFocusChoice(bool bStringed, unsigned ziPreset) {
  const boost::shared_ptr<QvGeometry> spTop = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spTop) return;
  const unsigned nPresets = bStringed ? QV_NUM_STRINGED_FOCUSES : QV_NUM_KEYBOARD_FOCUSES;
  if (ziPreset >= nPresets) return;
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  // Inside another step (a batch replay's, an undo's) that step holds the move.
  const boost::shared_ptr<QvStlCommandFocusStep> spStep =
      spManager->Get_bPartOfStep() ? nullptr
                                   : boost::make_shared<QvStlCommandFocusStep>(spTop, (L"viewpoint," + std::to_wstring(ziPreset)).c_str());
  unsigned& ziStored = bStringed ? spTop->m_ziStringedFocus : spTop->m_ziKeyboardFocus;
  const unsigned ziBefore = ziStored;
  if (const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera()) {
    // The presets of the instrument shown, by how its row says it is played; the popup that chose
    // was of that instrument's presets.
    const qvInstrument eShown = Get_eShownInstrument();
    spCamera->ApplyFocus(QvInstrumentKind::Get_bStringed(eShown) == bStringed ? eShown : FocusFamily(bStringed), ziPreset,
                         false, {});
    spTop->ReSave_CameraGeoPole();
    // The slide's card pictures the new view: its file holds no camera, so its save would have
    // found it unchanged and kept the picture of the view before.
    QvSlide::Mark_PictureOfScene(spTop);
  }
  ziStored = ziPreset;
  if (ziBefore != ziPreset) spTop->Set_bModified(true);
  if (spStep && spStep->Finish()) spManager->Push(spStep);
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SWITCH_BAR);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

std::wstring QvControlView::Get_wszViewpointLabel() {
  if (QvLibrary::m_eGeoControls != 0) {
    const boost::shared_ptr<QvGeometry> spTarget = QvLibrary::Get_spTargetGeometry();
    return spTarget ? QvGeoUtils::Get_wszViewpoint(spTarget->Get_eViewpoint()) : L"Undefined";
  }
  const boost::shared_ptr<QvGeometry> spTop = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spTop) return L"Undefined";
  return Get_bStringedSlide() ? QvGeoUtils::Get_wszStringedFocus(static_cast<qvStringedFocus>(spTop->m_ziStringedFocus), false)
                              : QvGeoUtils::Get_wszKeyboardFocus(static_cast<qvKeyboardFocus>(spTop->m_ziKeyboardFocus), false);
}

unsigned QvControlView::Get_eFocusPopupKind() {
  return Get_bStringedSlide() ? QV_ACTIONPOPUP_STRINGED_FOCUS : QV_ACTIONPOPUP_KEYBOARD_FOCUS;
}

unsigned QvControlView::Get_ziFocusPopupSelected() {
  const boost::shared_ptr<QvGeometry> spTop = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spTop) return 0;
  return Get_bStringedSlide() ? spTop->m_ziStringedFocus : spTop->m_ziKeyboardFocus;
}

void (*QvControlView::s_pfnDrawScrollBars)(int eBox) = nullptr;

void QvControlView::Sliders_Draw_GL(float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (s_pfnDrawScrollBars) s_pfnDrawScrollBars(m_eBox);
  glPopAttrib();
}
