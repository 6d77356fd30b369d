// The set-up panel laid out before it draws (GGENERIC_CONTROLLER_SPANEL_DRAW.cpp): the screen box
// of each element on the panel's grid, which the presses read, the galleries' scroll and each
// gallery entry's box, by the walk the drawing shares.
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

#include "geometry/QvSliderData.h"
#include "images/QvUniDrawer.h"

#include <algorithm>

void QvControllerSPanel::Lay_Out(float x1, float y1, float x2, float y2, QvSliderData* pTemplates,
                                 QvSliderData* pModels) {
  float X[15], Y[10];
  Get_fGrid(x1, y1, x2, y2, X, Y);
  for (int e = 0; e < QV_SPANELBBOX_COUNT; ++e) {
    float x0 = 0, y0 = 0, xe = 0, ye = 0;
    if (!Get_fElementRect(e, X, Y, &x0, &y0, &xe, &ye)) continue;
    if (e == 24) Lay_Out_VIEW(QV_GALLERY_TEMPLATES, x0, y0, xe, ye, pTemplates);
    if (e == 28) Lay_Out_VIEW(Get_eSelectedInstrGallery(), x0, y0, xe, ye, pModels);
    QvUniDrawer::SaveScreenBBox(x0, y0, xe, ye, &m_kBBox[static_cast<size_t>(e)], nullptr);
    // The base hands presses on Cancel and Choose to the panel's hit test.
    if (e == 29) QvUniDrawer::SaveScreenBBox(x0, y0, xe, ye, &m_bboxPanelExtra1, nullptr);
    if (e == 30) QvUniDrawer::SaveScreenBBox(x0, y0, xe, ye, &m_bboxPanelExtra2, nullptr);
  }
}

void QvControllerSPanel::Lay_Out_VIEW(qvGallery eGallery, float x1, float y1, float x2, float y2,
                                      QvSliderData* pSlider) {
  float fScroll = 0.0f;
  if (pSlider) {
    const float fContent = Get_fGalleryContent(eGallery), fVisible = y2 - y1;
    pSlider->SetMetrics(1, fContent, fVisible);
    // The models of another instrument may be fewer: the scroll stays within what they fill.
    pSlider->m_fOffset[1] = std::clamp(pSlider->m_fOffset[1], 0.0f, std::max(0.0f, fContent - fVisible));
    fScroll = pSlider->m_fOffset[1];
  }
  // An entry out of view takes no press until its row comes in.
  const auto cell = [](const boost::shared_ptr<QvGalleryEntry>& spEntry, float xa, float yb, float xe, float r,
                       bool bShown) {
    if (bShown)
      QvUniDrawer::SaveScreenBBox(xa, yb, xe, r, &spEntry->m_kBBox, nullptr);
    else
      spEntry->m_kBBox = QvBBox();
  };
  Walk_Gallery(eGallery, x1, y1, x2, y2, fScroll, cell);
}
