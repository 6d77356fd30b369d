// Rasterising a vector drawing into its image through the drawing's 2D canvas: the background,
// then each layer in order, a text layer as its text in the standard UI font, any other layer as
// its paths, with the blur of layers and paths drawn into one scratch image, blurred and blended
// back. No canvas transformation is set: a vertex at (x, y) lands on pixel (x, y).
#include "images/QvDrawing.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUtf8.h"
#include "basics/QvUIFontFiles.h"
#include "images/QvAgg2d.h"
#include "images/QvImageStl.h"
#include "images/QvTextAttributes.h"

namespace {

// The scratch image that blurred layers and paths are drawn into; process-wide, main thread only.
std::unique_ptr<std::uint8_t[]> s_bytes_blur;
// These sizes belong to the buffer above and change only together with it. UpdateImage compares
// both, not the byte count, so going from 800 by 600 to 600 by 800 also makes a new buffer.
unsigned s_nNx_blur = 0, s_nNy_blur = 0;

// Clamps to 0..1 and then truncates rather than rounds: 0.5 gives 127, 0.999 gives 254, and only
// 1.0 or more gives 255.
unsigned Byte(double v) { return unsigned(255.0 * std::max(0.0, std::min(1.0, v))); }
QvAgg2d::Color ToCanvas(const QvColorRgba& c) {
  return QvAgg2d::Color(Byte(c.m_fR), Byte(c.m_fG), Byte(c.m_fB), Byte(c.m_fA));
}

// Into the scratch image, cleared to transparent.
void AttachScratch(QvAgg2d& canvas, unsigned w, unsigned h) {
  // From here every drawing call lands in the scratch image, until BlendScratchBack attaches the
  // drawing's image again; the two calls must therefore come in pairs. Rows are packed, four bytes
  // a pixel.
  canvas.attach(s_bytes_blur.get(), w, h, int(4 * w));
  canvas.clearAll(0, 0, 0, 0);
}

// The scratch image blurred, then blended back into the drawing's image with the opacity.
void BlendScratchBack(QvAgg2d& canvas, std::uint8_t* pBytes, unsigned w, unsigned h, float fBlurX, float fBlurY,
                      float fAlpha) {
  // The blur works on whatever is attached, so it has to run before the next line switches back to
  // the drawing's image. Radii are cut to whole pixels: 2.9 blurs by 2, and a negative radius by
  // 0.
  canvas.blur(unsigned(std::max(0.0f, fBlurX)), unsigned(std::max(0.0f, fBlurY)));
  canvas.attach(pBytes, w, h, int(4 * w));
  const QvAgg2d::Image scratch(s_bytes_blur.get(), w, h, int(4 * w));
  canvas.blendImage(scratch, 0, 0, Byte(fAlpha));
}

// The outline of the path's vertices: a move to the first, lines to Line vertices, and a cubic
// curve for every third Curve vertex (the count runs over the whole path); always closed.
void BuildOutline(QvAgg2d& canvas, const QvDrawingPath& path) {
  canvas.resetPath();
  double afCurve[6] = {0, 0, 0, 0, 0, 0};
  // Curve vertices waiting for their third. The first vertex is the move whatever its status and
  // is not counted, so four Curve vertices give a move and one cubic; one or two left over at the
  // end add nothing to the outline.
  int nCurve = 0;
  bool bFirst = true;
  for (const boost::shared_ptr<QvItem>& spItem : path.m_vspVertices) {
    const QvDrawingVertex* pVertex = dynamic_cast<const QvDrawingVertex*>(spItem.get());
    if (!pVertex) continue;
    if (bFirst) {
      canvas.moveTo(pVertex->m_fX, pVertex->m_fY);
      bFirst = false;
    } else if (pVertex->m_eStatus != QV_DRAWINGSTATUS_CURVE) {
      canvas.lineTo(pVertex->m_fX, pVertex->m_fY);
    } else {
      afCurve[2 * nCurve] = pVertex->m_fX;
      afCurve[2 * nCurve + 1] = pVertex->m_fY;
      if (++nCurve == 3) {
        canvas.cubicCurveTo(afCurve[0], afCurve[1], afCurve[2], afCurve[3], afCurve[4], afCurve[5]);
        nCurve = 0;
      }
    }
  }
  canvas.closePolygon();
}

// The image fitted into the shape box, scaled about its centre, painted inside the outline. An
// image without pixels has nothing to paint (and no size to fit).
void FillWithImage(QvAgg2d& canvas, QvDrawingPath& path) {
  // The caller must have checked that the path has an image, as DrawPath does. The outline must
  // already be the canvas's current path, since the image is painted through it.
  QvImageStl& image = *path.m_spImageStl;
  const unsigned iw = image.Get_nNx(), ih = image.Get_nNy();
  if (iw == 0 || ih == 0) return;
  std::uint8_t* pPixels = image.Get_pDrawingBytes();
  if (!pPixels) return;
  const QvAgg2d::Image img(pPixels, iw, ih, int(4 * iw));
  canvas.imageFilter(QvAgg2d::Bicubic);
  canvas.imageResample(QvAgg2d::ResampleAlways);
  // The gamma of 2.2 is meant for the image alone; the old value is put back below so that the
  // stroke and later paths keep theirs.
  const double fGamma = canvas.antiAliasGamma();
  canvas.antiAliasGamma(2.2);
  const double bw = path.m_fShapeX1 - path.m_fShapeX0, bh = path.m_fShapeY1 - path.m_fShapeY0;
  const double cx = path.m_fShapeX0 + bw / 2, cy = path.m_fShapeY0 + bh / 2;
  // The longer side of the box over the shorter side of the image, so the scaled image covers the
  // box both ways and the outline cuts off the rest. A 200 by 100 box with a 400 by 100 image
  // gives 200 / 100 = 2, an 800 by 200 picture centred on the box.
  const double s = std::max(bw, bh) / double(std::min(iw, ih));
  canvas.transformImagePath(img, 0, 0, int(iw), int(ih), cx - iw * s / 2, cy - ih * s / 2, cx + iw * s / 2,
                            cy + ih * s / 2);
  canvas.antiAliasGamma(fGamma);
}

// The outline is built once and serves both the fill and the stroke. The stroke comes second so
// that it lies over the edge of the fill.
void DrawPath(QvAgg2d& canvas, QvDrawingPath& path) {
  BuildOutline(canvas, path);
  canvas.lineWidth(path.m_fLineWidth);
  const std::vector<QvColorRgba>& vStops = path.m_vkGradientColors;
  switch (path.m_eFill[QV_PATHPART_FILL]) {
    case QV_DRAWINGFILL_SOLID:
      canvas.fillColor(ToCanvas(path.m_kColor[QV_PATHPART_FILL]));
      canvas.drawPath(QvAgg2d::FillOnly);
      break;
    case QV_DRAWINGFILL_LINEAR_GRADIENT:
      // With fewer than two stops there is no fill, but the break leaves only the switch, so the
      // stroke is still drawn. Stops after the second are not used.
      if (vStops.size() < 2) break;
      canvas.fillLinearGradient(path.m_fGradientX0, path.m_fGradientY0, path.m_fGradientX1, path.m_fGradientY1,
                                ToCanvas(vStops[0]), ToCanvas(vStops[1]), 1.0);
      canvas.drawPath(QvAgg2d::FillOnly);
      break;
    case QV_DRAWINGFILL_RADIAL_GRADIENT: {
      if (vStops.size() < 2) break;
      // The circle sits in the middle of the gradient box with half its longer side as radius: a
      // box from (10, 20) to (110, 60) gives centre (60, 40) and radius 50.
      const double dx = path.m_fGradientX1 - path.m_fGradientX0, dy = path.m_fGradientY1 - path.m_fGradientY0;
      const double m = std::max(dx, dy);
      canvas.fillRadialGradient(path.m_fGradientX0 + dx / 2, path.m_fGradientY0 + dy / 2, m / 2, ToCanvas(vStops[0]),
                                ToCanvas(vStops[1]), 1.0);
      canvas.drawPath(QvAgg2d::FillOnly);
      break;
    }
    case QV_DRAWINGFILL_IMAGE:
      if (path.m_spImageStl) FillWithImage(canvas, path);
      break;
    default: break;
  }
  // Any stroke kind other than None is drawn in the plain stroke colour, gradient kinds included.
  if (path.m_eFill[QV_PATHPART_STROKE] != QV_DRAWINGFILL_NONE) {
    canvas.lineColor(ToCanvas(path.m_kColor[QV_PATHPART_STROKE]));
    canvas.drawPath(QvAgg2d::StrokeOnly);
  }
}

}  // namespace

// Returns false when there are no pixels or no canvas, or as soon as a layer fails; m_bUpdateImage
// is cleared only after every layer has been drawn. The four floats are handed on to the layer
// methods, which ignore them.
bool QvDrawing::UpdateImage(float a, float b, float c, float d, float) {
  if (!Get_bPixelsFit() || m_nNx == 0 || m_nNy == 0) return false;
  const unsigned w = Get_nNx(), h = Get_nNy();
  if (!m_spAgg2d) return false;
  QvAgg2d& canvas = *m_spAgg2d;
  if (s_bytes_blur && (s_nNx_blur != w || s_nNy_blur != h)) s_bytes_blur.reset();
  if (!s_bytes_blur) {
    // The cast comes first so that the product is computed as size_t, not as a 32-bit unsigned.
    // The new bytes are uninitialised; AttachScratch clears them before each use.
    s_bytes_blur.reset(new std::uint8_t[std::size_t(w) * h * 4]);
    s_nNx_blur = w;
    s_nNy_blur = h;
  }
  canvas.attach(m_pBytes.get(), w, h, int(4 * w));
  // Without a background fill the old pixels stay and the layers are blended over them. A caller
  // that wants a fresh image must clear it first, as Render does.
  if (m_eFill != QV_DRAWINGFILL_NONE) canvas.clearAll(ToCanvas(m_kColor));
  for (const boost::shared_ptr<QvItem>& spItem : m_vspLayers) {
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem);
    if (!spLayer) continue;
    if (spLayer->m_bBlur) AttachScratch(canvas, w, h);
    // Text attributes decide the kind of layer: when they are set, the layer's paths are not drawn
    // here.
    const bool bDrawn = spLayer->m_spTextAttributes ? UpdateImage_Layer_TEXT(spLayer, a, b, c, d)
                                                    : UpdateImage_Layer_PATHS(spLayer, a, b, c, d);
    if (!bDrawn) return false;
    if (spLayer->m_bBlur)
      BlendScratchBack(canvas, m_pBytes.get(), w, h, spLayer->m_fBlurX, spLayer->m_fBlurY, spLayer->m_fBlurAlpha);
  }
  m_bUpdateImage = false;
  return true;
}

bool QvDrawing::UpdateImage_Layer_PATHS(const boost::shared_ptr<QvDrawingLayer>& spLayer, float, float, float, float) {
  if (!spLayer || !m_spAgg2d) return false;
  QvAgg2d& canvas = *m_spAgg2d;
  for (const boost::shared_ptr<QvItem>& spItem : spLayer->m_vspPaths) {
    const boost::shared_ptr<QvDrawingPath> spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spItem);
    if (!spPath) continue;
    // UpdateImage has already made the scratch image in the drawing's size. Without one a blurred
    // path is drawn sharp, straight into the current image; the same test below keeps attaching
    // and blending back paired.
    if (spPath->m_bBlur && s_bytes_blur) AttachScratch(canvas, m_nNx, m_nNy);
    DrawPath(canvas, *spPath);
    if (spPath->m_bBlur && s_bytes_blur)
      BlendScratchBack(canvas, m_pBytes.get(), m_nNx, m_nNy, spPath->m_fBlurX, spPath->m_fBlurY, spPath->m_fBlurAlpha);
  }
  return true;
}

bool QvDrawing::UpdateImage_Layer_TEXT(const boost::shared_ptr<QvDrawingLayer>& spLayer, float, float, float, float) {
  if (!spLayer || !m_spAgg2d) return false;
  const boost::shared_ptr<QvTextAttributes> spAttributes = spLayer->m_spTextAttributes;
  if (!spAttributes) return true;
  QvAgg2d& canvas = *m_spAgg2d;
  const std::string szFace =
      QvUtf8::Encode(QvUIFontFiles::Get_wszOSUIFontFileName(QV_STANDARDFONT_SANS_UNICODE));
  const double* c = spAttributes->m_fColor;
  canvas.fillColor(Byte(c[0]), Byte(c[1]), Byte(c[2]), Byte(c[3]));
  const float x0 = spLayer->m_fTextX0, y0 = spLayer->m_fTextY0, x1 = spLayer->m_fTextX1, y1 = spLayer->m_fTextY1;
  // Text is cut at its box. The clip is widened to the whole image again before returning, or the
  // following layers would be cut to this box too.
  canvas.clipBox(x0, y0, x1, y1);
  // The font must be set before the width and height are asked for, as both are measured in it.
  canvas.font(szFace.c_str(), spAttributes->m_fSize[0], spAttributes->m_bStyle[0], spAttributes->m_bStyle[1],
              QvAgg2d::RasterFontCache, 0.0);
  const std::wstring& wszText = spLayer->m_wszText;
  const double tw = canvas.textWidth(wszText.c_str(), unsigned(wszText.size()));
  const double fh = canvas.fontHeight();
  // Any other alignment starts at the left edge. For a box from 100 to 300 and a text 80 wide,
  // centred starts at 100 + 100 - 40 = 160 and right at 300 - 80 = 220.
  double x = x0;
  if (spAttributes->m_eAlign == QV_TEXTALIGN_CENTERED) x = x0 + (x1 - x0) / 2 - tw / 2;
  else if (spAttributes->m_eAlign == QV_TEXTALIGN_RIGHT) x = x1 - tw;
  const double y = y0 + (y1 - y0) / 2 - fh / 2;
  canvas.text(x, y, wszText.c_str(), unsigned(wszText.size()), false, 0, 0);
  canvas.clipBox(0, 0, m_nNx, m_nNy);
  return true;
}

bool QvDrawing::Render(std::vector<std::uint8_t>& vRGBA) {
  if (m_nNx == 0 || m_nNy == 0) return false;
  if (!Init(m_nNx, m_nNy, false)) return false;
  // Zero bytes are fully transparent pixels, so a drawing without a background stays transparent
  // wherever nothing is painted. On failure vRGBA keeps its former contents.
  std::memset(m_pBytes.get(), 0, std::size_t(m_nNx) * m_nNy * 4);
  if (!UpdateImage(0, 0, float(m_nNx), float(m_nNy), 1)) return false;
  vRGBA.assign(m_pBytes.get(), m_pBytes.get() + std::size_t(m_nNx) * m_nNy * 4);
  return true;
}

// Uses a canvas of its own, so it needs neither m_spAgg2d nor the scratch image. A path with a
// gradient or image fill still gets its stroke.
bool QvDrawing::UpdateImage_DIRECT(float a, float b, float c, float d, float e) {
  if (!Get_bPixelsFit() || m_nNx == 0 || m_nNy == 0) return false;
  // The direct pass draws solid fills and strokes only: no text, gradient, image or blur.
  QvAgg2d canvas;
  canvas.attach(m_pBytes.get(), m_nNx, m_nNy, int(4 * m_nNx));
  if (m_eFill != QV_DRAWINGFILL_NONE) canvas.clearAll(ToCanvas(m_kColor));
  for (const boost::shared_ptr<QvItem>& spItem : m_vspLayers) {
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem);
    if (!spLayer) continue;
    for (const boost::shared_ptr<QvItem>& spPathItem : spLayer->m_vspPaths) {
      const boost::shared_ptr<QvDrawingPath> spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spPathItem);
      if (!spPath) continue;
      BuildOutline(canvas, *spPath);
      canvas.lineWidth(spPath->m_fLineWidth);
      if (spPath->m_eFill[QV_PATHPART_FILL] == QV_DRAWINGFILL_SOLID) {
        canvas.fillColor(ToCanvas(spPath->m_kColor[QV_PATHPART_FILL]));
        canvas.drawPath(QvAgg2d::FillOnly);
      }
      if (spPath->m_eFill[QV_PATHPART_STROKE] != QV_DRAWINGFILL_NONE) {
        canvas.lineColor(ToCanvas(spPath->m_kColor[QV_PATHPART_STROKE]));
        canvas.drawPath(QvAgg2d::StrokeOnly);
      }
    }
  }
  (void)a, (void)b, (void)c, (void)d, (void)e;
  m_bUpdateImage = false;
  return true;
}

// Only kind 1 generates anything. The margins are fixed pixels, so the boxes keep their corners in
// order only when width and height are both above 80.
void QvDrawing::GenDefaultData(int eKind, bool bBackground, int nWidth, int nHeight) {
  if (eKind != 1) return;
  const float W = float(nWidth), H = float(nHeight);
  struct Shape {
    qvDrawingShape eShape;
    qvDrawingFill eStroke;
    float afFill[4];
    float afBox[4];
  };
  // One figure to each quarter, the two slabs crossing in the fourth: at 400 by 400 they span
  // (220, 260) to (380, 340) and (260, 220) to (340, 380), both centred on (300, 300).
  const Shape aShapes[] = {
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, QV_DRAWINGFILL_SOLID, {1, 0, 0, 0.5f}, {20, H / 2 + 20, W / 2 - 20, H - 20}},
      {QV_DRAWINGSHAPE_ROUND_SLAB, QV_DRAWINGFILL_SOLID, {0.5f, 0.5f, 0.9f, 0.5f},
       {W / 2 + 20, 3 * H / 4 - 40, W - 20, 3 * H / 4 + 40}},
      {QV_DRAWINGSHAPE_ROUND_SLAB, QV_DRAWINGFILL_SOLID, {0.5f, 0.5f, 0.9f, 0.5f},
       {3 * W / 4 - 40, H / 2 + 20, 3 * W / 4 + 40, H - 20}},
      {QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_SOLID, {0, 1, 0, 0.5f}, {20, 20, W / 2 - 20, H / 2 - 20}},
      {QV_DRAWINGSHAPE_TAURUS, QV_DRAWINGFILL_SOLID, {0, 0, 1, 0.5f}, {W / 2 + 20, 20, W - 20, H / 2 - 20}},
  };
  const auto Make = [this](const Shape& s) {
    GenShape(s.eShape, QV_DRAWINGFILL_SOLID, s.eStroke, 5, s.afFill[0], s.afFill[1], s.afFill[2], s.afFill[3], 0, 0, 0,
             1, s.afBox[0], s.afBox[1], s.afBox[2], s.afBox[3], 50, 0, 0, 0, nullptr, nullptr);
  };
  // The background is made before the other shapes because paths are painted in list order, and
  // the half-transparent figures have to lie over it.
  if (bBackground) Make({QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_NONE, {0.9f, 0.9f, 0.9f, 1}, {0, 0, W, H}});
  for (const Shape& s : aShapes) Make(s);
}
