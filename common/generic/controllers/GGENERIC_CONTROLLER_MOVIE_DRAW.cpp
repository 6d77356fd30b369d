// The movie controller's part of a page rendered into a vector drawing: the background of the
// canvas and of each cell, drawn from the look they share (QvSlideAppearance), and the content of a
// movie-image cell. This first form draws the shape with its fill and stroke colours and the
// shadow; gradient fills and the media picture arrive with the gradient shapes.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"
#include "images/QvDrawing.h"

bool QvControllerMovie::DrawBackground(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1,
                                       float s, const boost::shared_ptr<QvDrawing>& spDrawing) {
  QvSlideAppearance* pLook = dynamic_cast<QvSlideAppearance*>(spItem.get());
  if (!pLook || !spDrawing) return true;
  const float fRadius = pLook->m_fCornerRadius_t * s;
  const qvDrawingShape eShape = pLook->Get_eDrawingShape();
  spDrawing->GenShadow(pLook->m_eDrawingShadow, QV_SHADOWMETHOD_BLUR, eShape, false, pLook->m_fShadowSize_t * s, x0, y0,
                       x1, y1, fRadius);
  double cFill[4], cStroke[4];
  pLook->Get_cColor(QV_PATHPART_FILL, cFill);
  pLook->Get_cColor(QV_PATHPART_STROKE, cStroke);
  spDrawing->GenShape(eShape, pLook->Get_eFill(QV_PATHPART_FILL), pLook->Get_eFill(QV_PATHPART_STROKE),
                      pLook->m_fStrokeWidth_t * s, cFill, cStroke, x0, y0, x1, y1, fRadius, 10, 0.0f, 0.0f, nullptr,
                      nullptr);
  return true;
}

bool QvControllerMovie::Draw_AGG(float, float, float, float, const boost::shared_ptr<QvDrawing>&, qvInstrument, bool,
                                 unsigned, bool) {
  return true;
}
