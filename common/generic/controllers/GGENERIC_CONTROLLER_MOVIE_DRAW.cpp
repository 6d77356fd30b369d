// The movie controller's part of a page rendered into a vector drawing: the background of the
// canvas and of each cell, drawn from the look they share (QvSlideAppearance): a solid fill, a
// gradient in bands from stop to stop, or the image with its shadow, blur and vignette, then the
// outline; and the content of a movie-image cell, which the background already shows.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"
#include "geometry/GSITEM_TYPES.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"

#include <algorithm>

namespace {
// An image fill sits this far inside the background; its shadow spreads this far.
constexpr float kImageInset = 20.0f;
constexpr float kShadowSpread = 15.0f;
// A blurred image is blurred by this share of its size in pixels, and blended back at this opacity.
constexpr float kBlurShare = 0.125f;
constexpr float kBlurAlpha = 0.5f;
}  // namespace

bool QvControllerMovie::DrawBackground(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1,
                                       float s, const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spItem) return false;
  const qvItemType eType = spItem->Get_eItemType();
  if (eType != QV_ITEMTYPE_CELL && eType != QV_ITEMTYPE_CANVAS) return true;
  QvSlideAppearance* pLook = dynamic_cast<QvSlideAppearance*>(spItem.get());
  if (!pLook) return false;
  if (!spDrawing) return true;
  const qvDrawingShape eShape = eType == QV_ITEMTYPE_CANVAS ? QV_DRAWINGSHAPE_RECTANGLE : pLook->Get_eDrawingShape();
  const qvDrawingFill eFill = pLook->Get_eFill(QV_PATHPART_FILL);
  const qvDrawingFill eStroke = pLook->Get_eFill(QV_PATHPART_STROKE);
  double cFill[4], cStroke[4];
  pLook->Get_cColor(QV_PATHPART_FILL, cFill);
  pLook->Get_cColor(QV_PATHPART_STROKE, cStroke);
  const float fWidth = pLook->m_fStrokeWidth_t * s;
  const float fRadius = pLook->m_fCornerRadius_t * s;

  if (eFill == QV_DRAWINGFILL_IMAGE) {
    const float ix0 = x0 + kImageInset, iy0 = y0 + kImageInset, ix1 = x1 - kImageInset, iy1 = y1 - kImageInset;
    if (pLook->m_eDrawingShadow != QV_DRAWINGSHADOW_NONE)
      spDrawing->GenShadow(pLook->m_eDrawingShadow, QV_SHADOWMETHOD_BLUR, eShape, true, kShadowSpread, ix0, iy0, ix1,
                           iy1, fRadius);
    Draw_AGG_MediaEntryImage(QV_DRAWINGFILL_IMAGE, ix0, iy0, ix1, iy1, eShape, fWidth, cStroke,
                             pLook->Get_spImageMediaEntry(), pLook->m_eDrawingShadow, pLook->m_bImageBlur,
                             pLook->m_bImageVignette, fRadius, spDrawing);
  } else if (eFill == QV_DRAWINGFILL_LINEAR_GRADIENT || eFill == QV_DRAWINGFILL_RADIAL_GRADIENT) {
    const std::vector<float>& vfTs = *pLook->Get_pvpGradientTs();
    const std::vector<QvColorRgba>& vColors = *pLook->Get_pvpGradientColors();
    // One band between each two neighbouring stops; with three or more the second band overlaps
    // its neighbours by a unit, so that no seam shows between the bands.
    const std::size_t nBands = std::min(vfTs.size(), vColors.size());
    for (std::size_t zi = 0; zi + 1 < nBands; ++zi) {
      float fBottom = y0 + vfTs[zi] * (y1 - y0), fTop = y0 + vfTs[zi + 1] * (y1 - y0);
      if (nBands >= 3 && zi == 1) {
        fBottom -= 1.0f;
        fTop += 1.0f;
      }
      std::vector<QvColorRgba> vBand{vColors[zi], vColors[zi + 1]};
      spDrawing->GenGradientShape(eShape, eFill, cStroke, eStroke, fWidth, x0, fBottom, x1, fTop, fRadius, vBand,
                                  {0.0f, 1.0f}, x0, fBottom, x0, fTop, nullptr);
    }
  } else if (eFill == QV_DRAWINGFILL_SOLID) {
    spDrawing->GenShape(eShape, QV_DRAWINGFILL_SOLID, eStroke, fWidth, cFill, cStroke, x0, y0, x1, y1, fRadius, 10,
                        0.0f, 0.0f, nullptr, nullptr);
  }
  // The outline over the whole rectangle, also around an inset image.
  if (eStroke != QV_DRAWINGFILL_NONE)
    spDrawing->GenShape(eShape, QV_DRAWINGFILL_NONE, eStroke, fWidth * 0.25f, cStroke, cStroke, x0, y0, x1, y1, fRadius,
                        10, 0.0f, 0.0f, nullptr, nullptr);
  return true;
}

bool QvControllerMovie::Draw_AGG_MediaEntryImage(int, float x0, float y0, float x1, float y1, qvDrawingShape eShape,
                                                 float fWidth, const double* pcStroke,
                                                 const boost::shared_ptr<QvMediaEntry>& spEntry, qvDrawingShadow,
                                                 bool bBlur, bool bVignette, float fRadius,
                                                 const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spDrawing) return true;
  const boost::shared_ptr<QvImageStl> spImage =
      spEntry ? boost::dynamic_pointer_cast<QvImageStl>(spEntry->Get_spItem()) : boost::shared_ptr<QvImageStl>();
  if (!spImage) {
    std::vector<QvColorRgba> vGreys{QvColorRgba(0.9, 0.9, 0.9, 1.0), QvColorRgba(0.7, 0.7, 0.7, 1.0)};
    spDrawing->GenGradientShape(QV_DRAWINGSHAPE_ROUND_RECTANGLE, QV_DRAWINGFILL_RADIAL_GRADIENT, pcStroke,
                                QV_DRAWINGFILL_NONE, 1.0f, x0, y0, x1, y1, fRadius, vGreys, {0.0f, 1.0f}, x0, y0, x1,
                                y1, nullptr);
    return true;
  }
  const boost::shared_ptr<QvDrawingPath> spPath = spDrawing->GenImageShape(
      eShape, spImage, QV_DRAWINGBLEND_ALPHA, 1.0f, pcStroke, QV_DRAWINGFILL_NONE, fWidth, x0, y0, x1, y1, fRadius);
  if (bBlur && spPath) {
    spPath->m_bBlur = true;
    spPath->m_fBlurX = static_cast<float>(spImage->Get_nNx()) * kBlurShare;
    spPath->m_fBlurY = static_cast<float>(spImage->Get_nNy()) * kBlurShare;
    spPath->m_fBlurAlpha = kBlurAlpha;
  }
  if (bVignette) {
    std::vector<QvColorRgba> vDark{QvColorRgba(0.0, 0.0, 0.0, 0.0), QvColorRgba(0.0, 0.0, 0.0, 0.5)};
    spDrawing->GenGradientShape(eShape, QV_DRAWINGFILL_RADIAL_GRADIENT, pcStroke, QV_DRAWINGFILL_NONE, fWidth, x0, y0,
                                x1, y1, fRadius, vDark, {0.0f, 1.0f}, x0, y0, x1, y1, nullptr);
  }
  return true;
}

bool QvControllerMovie::Draw_AGG(float, float, float, float, const boost::shared_ptr<QvDrawing>&, qvInstrument, bool,
                                 unsigned, bool) {
  return true;
}
