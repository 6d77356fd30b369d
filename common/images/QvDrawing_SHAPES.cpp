// The shape generators of QvDrawing: predefined shapes as paths of the drawing, and on top of them
// shadows, gradient and image fills and text layers. Each generated path records the shape and
// the values that made it; the paths go into the drawing context's open layer when there is one,
// else each into a new layer of its own, drawn above the earlier ones.
#include "images/QvDrawing.h"

#include <algorithm>

#include "images/QvImageStl.h"
#include "images/QvTextAttributes.h"

namespace {

// The drawing API's open layer, kept with the drawing context.
boost::shared_ptr<QvDrawingLayer> OpenLayer() { return QvDrawing::dwDrawingLayer(); }

// The unit circle as four cubic quarter arcs sharing their end points, clockwise from the top
// (k the cubic control distance of a quarter circle).
std::array<QvVector4f, 13> Circle13() {
  // Thirteen points are one start plus three for each of the four arcs: two controls and an end.
  // The last point lies on the first, so the ring closes by itself and can be walked from either
  // end.
  std::array<QvVector4f, 13> a;
  QvVector4f::DefCirclePts_bspl(a.data(), false);
  return a;
}
// Here each arc has four points of its own, its start included, so neighbouring arcs share none.
// AddRoundedRectangle needs this to move the four arcs apart into the corners.
std::array<QvVector4f, 16> Circle16() {
  std::array<QvVector4f, 16> a;
  QvVector4f::DefCirclePts_bez(a.data(), false);
  return a;
}

// The shape and its parameters kept on its path, so that the path can be made again from them.
void RecordShape(QvDrawingPath& path, qvDrawingShape eShape, float x0, float y0, float x1, float y1, float r, int n,
                 float a, float b, const wchar_t* wszText) {
  // These are the caller's values, not the ones derived from them: a slab keeps the radius it was
  // called with, though it was drawn with half its smaller side.
  path.m_eDrawingShape = eShape;
  path.m_fShapeX0 = x0;
  path.m_fShapeY0 = y0;
  path.m_fShapeX1 = x1;
  path.m_fShapeY1 = y1;
  path.m_fShapeRadius = r;
  path.m_iShapeParam = n;
  path.m_fShapeParamA = a;
  path.m_fShapeParamB = b;
  // A null text is kept as an empty string.
  path.m_wszShapeText = wszText ? wszText : L"";
}

// The outline a text shape starts from inside a w x h box: a frame 10 in from its sides, closed by a
// curve back along its top.
void AddTextOutline(QvDrawing& drawing, const boost::shared_ptr<QvDrawingPath>& spPath, float w, float h) {
  const qvDrawingStatus L = QV_DRAWINGSTATUS_LINE, C = QV_DRAWINGSTATUS_CURVE;
  // The first five points are joined by lines; the last three are one cubic, two controls and its
  // end. For w = 100 and h = 60 the lines run through 10,10 then 90,10 then 90,50 then 10,50 to
  // 10,40, and the curve bends by way of 80,40 and 80,20 to end at 10,20.
  const float af[8][2] = {{10, 10}, {w - 10, 10}, {w - 10, h - 10}, {10, h - 10},
                          {10, h - 20}, {w - 20, h - 20}, {w - 20, 20}, {10, 20}};
  for (int k = 0; k < 8; ++k) drawing.Pool_NewDrawingVertex(k < 5 ? L : C, af[k][0], af[k][1], 0, spPath);
}

}  // namespace

void QvDrawing::PlacePath(const boost::shared_ptr<QvDrawingPath>& spPath) {
  // The open layer takes the path as it is and is not added to the drawing here.
  if (const boost::shared_ptr<QvDrawingLayer> spOpen = OpenLayer()) {
    spOpen->Add(spPath);
    return;
  }
  // The layer is asked for without a drawing, or it would be added twice: once by the pool and
  // once by the Add below.
  const boost::shared_ptr<QvDrawingLayer> spLayer = Pool_NewDrawingLayer({});
  spLayer->Add(spPath);
  Add(spLayer);
}

// Adds one full ring to a path that may already hold vertices, which is how the ring shape puts
// two circles into one outline.
void QvDrawing::AddCircle(const boost::shared_ptr<QvDrawingPath>& spPath, float cx, float cy, float fRadius,
                          bool bReverse, bool bFirstLine) {
  const std::array<QvVector4f, 13> a = Circle13();
  for (int k = 0; k < 13; ++k) {
    // Walking from 12 down to 0 starts at the same place, since both ends are the top of the
    // circle, but runs the other way round. Inside two rings of opposite direction the windings
    // cancel.
    const QvVector4f& p = a[std::size_t(bReverse ? 12 - k : k)];
    // With bFirstLine the ring's first point is reached by a straight line from the path's
    // previous vertex; otherwise it has curve status like the rest.
    const qvDrawingStatus eStatus = (k == 0 && bFirstLine) ? QV_DRAWINGSTATUS_LINE : QV_DRAWINGSTATUS_CURVE;
    Pool_NewDrawingVertex(eStatus, float(cx + p.m_fX * fRadius), float(cy + p.m_fY * fRadius), 0, spPath);
  }
}

// Four quarter circles of radius fr2 in the rectangle's corners, from the upper right clockwise, joined
// by straight sides.
void QvDrawing::AddRoundedRectangle(const boost::shared_ptr<QvDrawingPath>& spPath, float x0, float y0, float x1,
                                    float y1, float fr2) {
  // The centres lie fr2 in from the sides, in the order in which Circle16 gives its arcs; changing
  // one order without the other would turn the corners inside out. For a rectangle from 0,0 to
  // 100,60 with radius 10 they are 90,50 then 90,10 then 10,10 then 10,50.
  const float acx[4] = {x1 - fr2, x1 - fr2, x0 + fr2, x0 + fr2};
  const float acy[4] = {y1 - fr2, y0 + fr2, y0 + fr2, y1 - fr2};
  const std::array<QvVector4f, 16> c16 = Circle16();
  for (int k = 0; k < 16; ++k) {
    const QvVector4f& p = c16[std::size_t(k)];
    const int arc = k / 4;
    // Points 4, 8 and 12 open the second, third and fourth arcs, so a line leads to them from the
    // end of the arc before. In the example above the first arc ends at 100,50 and the line goes
    // down to 100,10, where the second begins.
    Pool_NewDrawingVertex((k == 4 || k == 8 || k == 12) ? QV_DRAWINGSTATUS_LINE : QV_DRAWINGSTATUS_CURVE,
                          float(acx[arc] + p.m_fX * fr2), float(acy[arc] + p.m_fY * fr2), 0, spPath);
  }
}

// Takes a path from the pool, adds the vertices of the shape, places the path in a layer and
// records the parameters. Callers can go on setting fields on the returned path, since the layer
// holds the same object.
boost::shared_ptr<QvDrawingPath> QvDrawing::GenShape(qvDrawingShape eShape, qvDrawingFill eFill, qvDrawingFill eStroke,
                                                     float fWidth, float fr, float fg, float fb, float fa, float sr,
                                                     float sg, float sb, float sa, float x0, float y0, float x1,
                                                     float y1, float r, int n, float a, float b,
                                                     const wchar_t* wszText, const std::vector<QvVector4f>* pvPoints) {
  // The kind is checked before the pool is touched, so a refused shape uses up no path and leaves
  // the drawing unchanged. The empty result must be checked by callers that go on to set fields.
  if (eShape < QV_DRAWINGSHAPE_RECTANGLE || eShape > QV_DRAWINGSHAPE_POLYGON || eShape == QV_DRAWINGSHAPE_POLYHEDRON)
    return {};
  const float w = x1 - x0, h = y1 - y0;
  const auto NewPath = [&] {
    return Pool_NewDrawingPath(eFill, eStroke, fr, fg, fb, fa, sr, sg, sb, sa, fWidth, eShape, {});
  };
  // Vertices go through the pool's method, so a drawing for a slide cell has its shapes moved into
  // the camera view without more work here.
  const auto V = [this](const boost::shared_ptr<QvDrawingPath>& sp, qvDrawingStatus e, float x, float y) {
    Pool_NewDrawingVertex(e, x, y, 0, sp);
  };
  const qvDrawingStatus L = QV_DRAWINGSTATUS_LINE, C = QV_DRAWINGSTATUS_CURVE;
  boost::shared_ptr<QvDrawingPath> spPath = NewPath();
  switch (eShape) {
    case QV_DRAWINGSHAPE_RECTANGLE:
      V(spPath, L, x0, y0);
      V(spPath, L, x0, y1);
      V(spPath, L, x1, y1);
      V(spPath, L, x1, y0);
      // Four corners give three sides, and the closed flag supplies the fourth. The flag is
      // written directly, so the path is marked modified by hand, and only when the flag really
      // changes.
      if (!spPath->m_bClosed) {
        spPath->m_bClosed = true;
        spPath->Set_bModified(true);
      }
      break;
    // A round rectangle uses r as given, while a slab ignores it: one of 100 by 40 takes 20, which
    // makes its short sides full half circles.
    case QV_DRAWINGSHAPE_ROUND_RECTANGLE:
    case QV_DRAWINGSHAPE_ROUND_SLAB:
      // A slab's ends are half circles: its radius is half its smaller side.
      AddRoundedRectangle(spPath, x0, y0, x1, y1,
                          eShape == QV_DRAWINGSHAPE_ROUND_SLAB ? (h / 2 > w / 2 ? w / 2 : h / 2) : r);
      break;
    case QV_DRAWINGSHAPE_ELLIPSE: AddCircle(spPath, x0 + w / 2, y0 + h / 2, w / 2, false, false); break;
    case QV_DRAWINGSHAPE_CROSS_X:
      V(spPath, L, x0, y0);
      V(spPath, L, x1, y1);
      // The two strokes don't touch end to end, so they need a path each. The first is placed here
      // because the code after the switch places just the path that spPath holds by then, which is
      // the second stroke and also the one returned.
      PlacePath(spPath);
      spPath = NewPath();
      V(spPath, L, x0, y1);
      V(spPath, L, x1, y0);
      break;
    // Here r is the width of the ring: with w = 100 and r = 20 the outer radius is 50 and the
    // inner 30. The inner circle runs in reverse so that the windings cancel in the middle, and it
    // starts with a line that links it to the outer one.
    case QV_DRAWINGSHAPE_TAURUS:
      AddCircle(spPath, x0 + w / 2, y0 + h / 2, w / 2, false, false);
      AddCircle(spPath, x0 + w / 2, y0 + h / 2, w / 2 - r, true, true);
      break;
    case QV_DRAWINGSHAPE_TEXT_OUTLINE: AddTextOutline(*this, spPath, w, h); break;
    // The outline comes from the point list alone, of which x and y are used; the rectangle is
    // merely recorded. Without a list the path stays empty but is still placed.
    case QV_DRAWINGSHAPE_CURVE:
    case QV_DRAWINGSHAPE_POLYGON:
      if (pvPoints)
        for (const QvVector4f& p : *pvPoints) V(spPath, eShape == QV_DRAWINGSHAPE_CURVE ? C : L, float(p.m_fX), float(p.m_fY));
      break;
    // Other kinds within the range get a path without vertices, which is still placed and recorded
    // with its parameters.
    default: break;
  }
  PlacePath(spPath);
  RecordShape(*spPath, eShape, x0, y0, x1, y1, r, n, a, b, wszText);
  return spPath;
}

boost::shared_ptr<QvDrawingPath> QvDrawing::GenShape(qvDrawingShape eShape, qvDrawingFill eFill, qvDrawingFill eStroke,
                                                     float fWidth, const double* pfFillColor,
                                                     const double* pfStrokeColor, float x0, float y0, float x1,
                                                     float y1, float r, int n, float a, float b,
                                                     const wchar_t* wszText, const std::vector<QvVector4f>* pvPoints) {
  // Stands in for a missing fill or stroke colour: opaque black. A null pointer is therefore
  // allowed here, and the gradient and image shapes pass their stroke colour on unchecked for that
  // reason.
  static const double s_afBlack[4] = {0, 0, 0, 1};
  const double* f = pfFillColor ? pfFillColor : s_afBlack;
  const double* s = pfStrokeColor ? pfStrokeColor : s_afBlack;
  return GenShape(eShape, eFill, eStroke, fWidth, float(f[0]), float(f[1]), float(f[2]), float(f[3]), float(s[0]),
                  float(s[1]), float(s[2]), float(s[3]), x0, y0, x1, y1, r, n, a, b, wszText, pvPoints);
}

// Draws nothing but ordinary shapes through GenShape, so the shadow must be generated before the
// shape it lies under. The result is true in every case, also when no shadow was drawn.
bool QvDrawing::GenShadow(qvDrawingShadow eShadow, qvShadowMethod eMethod, qvDrawingShape eShape, bool, float s,
                          float x0, float y0, float x1, float y1, float r) {
  if (eShadow != QV_DRAWINGSHADOW_DROP_SHADOW && eShadow != QV_DRAWINGSHADOW_RADIATE_SHADOW) return true;
  // The box grows by g on each side; a negative g shrinks it.
  const auto Shadow = [&](float g, float fAlpha) {
    float bx0 = x0 - g, by0 = y0 - g, bx1 = x1 + g, by1 = y1 + g;
    // The drop shadow is then moved by g to the right and down, which leaves its left and top
    // edges where the shape has them. A box from 0,0 to 100,100 with g = 5 becomes 0,-10 to
    // 110,100; a radiating one becomes -5,-5 to 105,105.
    if (eShadow == QV_DRAWINGSHADOW_DROP_SHADOW) {
      bx0 += g;
      by0 -= g;
      bx1 += g;
      by1 -= g;
    }
    // The radius grows along with the box, so the corner arcs keep their centres, apart from the
    // shift of a drop shadow.
    return GenShape(eShape, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, 0, 0, 0, fAlpha, 0, 0, 0, fAlpha, bx0, by0,
                    bx1, by1, r + g, 10, 0, 0, nullptr, nullptr);
  };
  if (eMethod == QV_SHADOWMETHOD_BLUR) {
    // One half-transparent shape is enough with blur. A kind that GenShape refuses gives no path,
    // and there is nothing to set.
    if (const boost::shared_ptr<QvDrawingPath> spPath = Shadow(s, 0.5f)) {
      spPath->m_bBlur = true;
      spPath->m_fBlurX = spPath->m_fBlurY = 2 * s;
    }
    return true;
  }
  // Without blur the soft edge is built from faint copies, each 2 smaller in g than the last. For
  // s = 5 there are five, with g = 5, 3, 1, -1 and -3: the outermost rim is covered once, the
  // middle five times, so the shadow darkens inwards. A small s still gets two copies.
  const int nCount = s < 2 ? 2 : int(s);
  for (int i = 0; i < nCount; ++i) Shadow(s - 2.0f * float(i), 0.05f);
  return true;
}

boost::shared_ptr<QvDrawingPath> QvDrawing::GenGradientShape(qvDrawingShape eShape, qvDrawingFill eFill,
                                                             const double* pfStrokeColor, qvDrawingFill eStroke,
                                                             float fWidth, float x0, float y0, float x1, float y1,
                                                             float r, std::vector<QvColorRgba>& vColors,
                                                             std::vector<float> vfTs, float gx0, float gy0, float gx1,
                                                             float gy1, const std::vector<QvVector4f>* pvPoints) {
  static const double s_afBlack[4] = {0, 0, 0, 1};
  // The solid fill colour is a fixed black, since the caller gives its colours as stops below.
  const boost::shared_ptr<QvDrawingPath> spPath =
      GenShape(eShape, eFill, eStroke, fWidth, s_afBlack, pfStrokeColor, x0, y0, x1, y1, r, 0, 0, 0, nullptr, pvPoints);
  if (!spPath) return {};
  // The stops come in pairs of a colour and a position: a list longer than the other has no pair
  // for its extra entries.
  const std::size_t n = std::min(vColors.size(), vfTs.size());
  // Stops are appended, not replaced, so the path must start without any. Three colours with two
  // positions give two stops.
  for (std::size_t i = 0; i < n; ++i) {
    spPath->Add_cGradientColor(vColors[i]);
    spPath->Add_fGradientT(vfTs[i]);
  }
  // The gradient's end points are passed on as given and are not tied to the shape's rectangle.
  spPath->Set_fGradientPts(gx0, gy0, gx1, gy1);
  return spPath;
}

boost::shared_ptr<QvDrawingPath> QvDrawing::GenImageShape(qvDrawingShape eShape,
                                                          const boost::shared_ptr<QvImageStl>& spImage,
                                                          qvDrawingBlend eBlend, float fAlpha,
                                                          const double* pfStrokeColor, qvDrawingFill eStroke,
                                                          float fWidth, float x0, float y0, float x1, float y1,
                                                          float r) {
  static const double s_afBlack[4] = {0, 0, 0, 1};
  // The fill kind is fixed to the image fill, so the caller chooses just the stroke. Image, blend
  // and alpha are set after the path has been placed, which works because the layer holds this
  // same path.
  const boost::shared_ptr<QvDrawingPath> spPath = GenShape(eShape, QV_DRAWINGFILL_IMAGE, eStroke, fWidth, s_afBlack,
                                                           pfStrokeColor, x0, y0, x1, y1, r, 10, 0, 0, nullptr, nullptr);
  if (!spPath) return {};
  spPath->m_spImageStl = spImage;
  spPath->m_eBlend = eBlend;
  spPath->m_fImageAlpha = fAlpha;
  return spPath;
}

// Text is kept on the layer itself and not on a path, so it gets a layer of its own even while the
// drawing context has one open. The last parameter is not used.
boost::shared_ptr<QvDrawingLayer> QvDrawing::GenLayer_Text(const std::wstring& wszText, const std::wstring& wszFontName,
                                                           float fSize, qvTextAlign eAlign, bool bBold, bool bOblique,
                                                           bool bThird, const double* pfColor, int eSizeMethod,
                                                           float x0, float y0, float x1, float y1,
                                                           const boost::shared_ptr<QvItem>&) {
  static const double s_afBlack[4] = {0, 0, 0, 1};
  const double* c = pfColor ? pfColor : s_afBlack;
  const boost::shared_ptr<QvDrawingLayer> spLayer = Pool_NewDrawingLayer({});
  spLayer->m_wszText = wszText;
  // The attributes are made anew for each call and are not pooled; a reused layer has its former
  // ones replaced here.
  spLayer->m_spTextAttributes.reset(new QvTextAttributes(0, wszFontName, fSize, 1, eAlign, 0, bBold, bOblique, bThird,
                                                         0, float(c[0]), float(c[1]), float(c[2]), float(c[3]),
                                                         eSizeMethod));
  spLayer->m_fTextX0 = x0;
  spLayer->m_fTextY0 = y0;
  spLayer->m_fTextX1 = x1;
  spLayer->m_fTextY1 = y1;
  // The layer is added once its text, attributes and box are set.
  Add(spLayer);
  return spLayer;
}

boost::shared_ptr<QvDrawingLayer> QvDrawing::GenCircleOfFifths(int, int, float x0, float y0, float x1, float y1) {
  const float w = x1 - x0, h = y1 - y0;
  // The path has no shape kind and its parameters are not recorded, unlike those of GenShape.
  const boost::shared_ptr<QvDrawingPath> spPath = Pool_NewDrawingPath(
      QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID, 0.5f, 0.5f, 0.9f, 0.5f, 0, 0.3f, 0.5f, 1, 20, QV_DRAWINGSHAPE_NONE, {});
  const qvDrawingStatus L = QV_DRAWINGSTATUS_LINE, C = QV_DRAWINGSTATUS_CURVE;
  const float afFigure[8][2] = {{10, 10}, {w - 10, 10}, {w - 10, h - 10}, {10, h - 10},
                                {10, h - 20}, {w - 20, h - 20}, {w - 20, 20}, {10, 20}};
  for (int k = 0; k < 8; ++k) Pool_NewDrawingVertex(k < 5 ? L : C, afFigure[k][0], afFigure[k][1], 0, spPath);
  PlacePath(spPath);
  // The layer is read back from the path's parent, so this must come after PlacePath. A parent
  // that is not a layer gives an empty pointer.
  return boost::dynamic_pointer_cast<QvDrawingLayer>(spPath->Get_spParentItem());
}
