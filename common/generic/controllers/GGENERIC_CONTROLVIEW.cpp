#include "generic/controllers/GGENERIC_CONTROLVIEW.h"

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "geometry/GGEO_ENUMS.h"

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
  else if (m_eBox == kBoxSlides || m_eBox == kBoxInspector)
    eMode = QvLibrary::m_eInspectorDrawMode;
  else if (m_eBox == QV_FLOATINGBOX_SLIDE_PANEL)
    eMode = QvControllerSPanel::Get_spControllerSPanel()->Get_eActiveSlideView();
  // The other kinds have one mode.
  return eMode >= 0 && eMode < m_nDrawModes ? eMode : 0;
}

float* QvControlView::Get_pfZoom(int eMode) {
  return eMode >= 0 && eMode < m_nDrawModes ? &m_afZoom[static_cast<std::size_t>(eMode)] : nullptr;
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
  constexpr unsigned kRefMedia = 11, kUserImages = 12;
  if ((eKind == kRefMedia || eKind == kUserImages) && QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    // The medium the popup showed at that position, not the entry of another list.
    const boost::shared_ptr<QvPopupEntry> spShown = QvControllerActionPopup::Get_spControllerActionPopup()->Get_spPopupEntry(
        static_cast<qvActionPopup>(eKind), ziPosition);
    if (spShown)
      QvControllerSPanel::Get_spControllerSPanel()->Assign_spAvailableMediaEntry(static_cast<int>(eKind), spShown->m_spMediaEntry);
  }
}
