#include "generic/controllers/GGENERIC_CONTROLVIEW.h"

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS.h"

void QvSliderData::Set_fSizes(int ziAxis, float fContent, float fVisible) {
  if (ziAxis < 0 || ziAxis > 1) return;
  m_afContent[ziAxis] = fContent;
  m_afVisible[ziAxis] = fVisible;
  m_afRatio[ziAxis] = fContent > 0.0f ? fVisible / fContent : 1.0f;
  m_afRange[ziAxis] = fContent - fVisible;
}

boost::shared_ptr<QvControlView> QvControlView::Get_spControlView(int eBox) {
  static const boost::shared_ptr<QvControlView> s_spTimeline(new QvControlView(QV_FLOATINGBOX_TIMELINE));
  static const boost::shared_ptr<QvControlView> s_sp3DFrame(new QvControlView(QV_FLOATINGBOX_3D_FRAME));
  if (eBox == QV_FLOATINGBOX_TIMELINE) return s_spTimeline;
  if (eBox == QV_FLOATINGBOX_3D_FRAME) return s_sp3DFrame;
  return {};
}

int QvControlView::Get_eGenericDrawMode() const {
  const int eMode = QvLibrary::Get_eGeoDrawMode();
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
}
