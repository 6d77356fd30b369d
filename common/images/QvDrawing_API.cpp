// The immediate drawing API of QvDrawing: a pen (fill and stroke kinds and colours, widths, point
// markers), a mode, pending vertices, and dwEnd, which turns them into paths or generated shapes
// in the open layer. The pen and the pending primitive are one process-wide state, used on the
// main thread by one drawing at a time; the pen stays as set until it is set again. Also the
// drawing's SVG files, through the door the library installs.
#include "images/QvDrawing.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "geometry/QvSegment.h"
#include "maths/MMATRIXH.h"

namespace QvDrawingContext {
void Set_spDrawingLayer(const boost::shared_ptr<QvDrawingLayer>& spLayer);
}

namespace {

qvDrawingFill s_eFillFill = QV_DRAWINGFILL_NONE;
qvDrawingFill s_eFillStroke = QV_DRAWINGFILL_NONE;
double s_cColorFill[4] = {0, 0, 0, 1};
double s_cColorStroke[4] = {0, 0, 0, 1};
float s_fLineWidth = 1.0f;
float s_fPointSize = 4.0f;
float s_fCornerRadius = 5.0f;
dwPoint s_eDrawingPoint = DW_POINT_CROSS;
dwMode s_eMode = DW_MODE_NONE;
std::vector<QvVector4f> s_vVertices;
std::vector<qvDrawingStatus> s_veDrawingStatus;
std::vector<QvMatrix4f> s_vmTransforms;
boost::shared_ptr<QvDrawingPath> s_spDrawingPath;

// The marker of each point kind: its shape and the fill and stroke kinds.
struct PointMarker {
  qvDrawingShape eShape;
  qvDrawingFill eFill, eStroke;
};
const PointMarker s_aPointMarkers[3] = {
    {QV_DRAWINGSHAPE_CROSS_X, QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_SOLID},
    {QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_SOLID},
    {QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE},
};
// The two colours of the ball markers, the first at the larger y.
const QvColorRgba s_akBallColors[2][2] = {
    {QvColorRgba(0.37, 0.61, 0.98, 1), QvColorRgba(0.12, 0.38, 0.81, 1)},
    {QvColorRgba(0.60, 0.37, 0.98, 1), QvColorRgba(0.35, 0.14, 0.81, 1)},
};

}  // namespace

void QvDrawing::dwFill(qvPathPart ePart, qvDrawingFill eFill) {
  (ePart == QV_PATHPART_FILL ? s_eFillFill : s_eFillStroke) = eFill;
}
void QvDrawing::dwColor4f(qvPathPart ePart, float r, float g, float b, float a) {
  double* c = ePart == QV_PATHPART_FILL ? s_cColorFill : s_cColorStroke;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}
void QvDrawing::dwLineWidth(float fWidth) { s_fLineWidth = fWidth; }
void QvDrawing::dwPointSize(float fSize) { s_fPointSize = fSize; }
void QvDrawing::dwCornerRadius(float fRadius) { s_fCornerRadius = fRadius; }
void QvDrawing::dwDrawingPoint(dwPoint ePoint) { s_eDrawingPoint = ePoint; }

void QvDrawing::dwBeginLayer() { QvDrawingContext::Set_spDrawingLayer(Pool_NewDrawingLayer({})); }

boost::shared_ptr<QvDrawingLayer> QvDrawing::dwEndLayer() {
  const boost::shared_ptr<QvDrawingLayer> spLayer = dwDrawingLayer();
  if (spLayer) {
    Add(spLayer);
    QvDrawingContext::Set_spDrawingLayer({});
  }
  return spLayer;
}

void QvDrawing::dwBegin(dwMode eMode) {
  s_eMode = eMode;
  s_vVertices.clear();
  s_veDrawingStatus.clear();
  s_vmTransforms.clear();
}
void QvDrawing::dwVertex2f(float x, float y) { s_vVertices.emplace_back(x, y, 0.0, 1.0); }
void QvDrawing::dwLine2f(float x, float y) {
  s_vVertices.emplace_back(x, y, 0.0, 1.0);
  s_veDrawingStatus.push_back(QV_DRAWINGSTATUS_LINE);
}
void QvDrawing::dwCurve2f(float x1, float y1, float x2, float y2, float x3, float y3) {
  // A curve after a curve starts from a copy of the last end point, reached by a line.
  if (!s_veDrawingStatus.empty() && s_veDrawingStatus.back() == QV_DRAWINGSTATUS_CURVE) {
    const std::size_t zi = s_veDrawingStatus.size() - 1;
    if (zi < s_vVertices.size()) s_vVertices.push_back(QvVector4f(s_vVertices[zi]));
    s_veDrawingStatus.push_back(QV_DRAWINGSTATUS_LINE);
  }
  const float af[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
  for (const auto& p : af) {
    s_vVertices.emplace_back(p[0], p[1], 0.0, 1.0);
    s_veDrawingStatus.push_back(QV_DRAWINGSTATUS_CURVE);
  }
}
void QvDrawing::dwTransform(qvTransform eKind, float a, float b, float c) { s_vmTransforms.emplace_back(a, b, c, eKind); }

namespace {

// The maker of dwEnd's paths: the pending vertices become paths or shapes of the drawing's open
// layer in the pen's fills, colours and width.
struct qvPendingPaths {
  QvDrawing& drawing;
  boost::shared_ptr<QvDrawingLayer> spLayer;

  // A path of the pen through the listed pending vertices (status Line unless given).
  boost::shared_ptr<QvDrawingPath> Path(const std::vector<std::size_t>& vziVertices, bool bClosed,
                                        const std::vector<qvDrawingStatus>* pveStatus) const {
    s_spDrawingPath = drawing.Pool_NewDrawingPath(s_eFillFill, s_eFillStroke, s_cColorFill, s_cColorStroke, s_fLineWidth,
                                                  QV_DRAWINGSHAPE_NONE, {});
    for (const std::size_t zi : vziVertices) {
      const QvVector4f& v = s_vVertices[zi];
      const qvDrawingStatus e = pveStatus && zi < pveStatus->size() ? (*pveStatus)[zi] : QV_DRAWINGSTATUS_LINE;
      drawing.Pool_NewDrawingVertex(e, float(v.m_fX), float(v.m_fY), float(v.m_fZ), s_spDrawingPath);
    }
    if (bClosed && !s_spDrawingPath->m_bClosed) {
      s_spDrawingPath->m_bClosed = true;
      s_spDrawingPath->Set_bModified(true);
    }
    spLayer->Add(s_spDrawingPath);
    return s_spDrawingPath;
  }

  // One closed path through every pending vertex.
  boost::shared_ptr<QvDrawingPath> AllVertices(const std::vector<qvDrawingStatus>* pveStatus) const {
    std::vector<std::size_t> vzi(s_vVertices.size());
    for (std::size_t zi = 0; zi < vzi.size(); ++zi) vzi[zi] = zi;
    return Path(vzi, true, pveStatus);
  }

  // Paths of k vertices each, stepping by nStep, in the order aziOrder gives within each group;
  // an incomplete group at the end makes none. The last path made, or none.
  boost::shared_ptr<QvDrawingPath> Groups(std::size_t nStep, std::initializer_list<std::size_t> lziOrder, bool bClosed) const {
    const std::size_t n = s_vVertices.size(), nSpan = *std::max_element(lziOrder.begin(), lziOrder.end());
    boost::shared_ptr<QvDrawingPath> spResult;
    for (std::size_t i = 0; i + nSpan < n; i += nStep) {
      std::vector<std::size_t> vzi;
      for (const std::size_t zi : lziOrder) vzi.push_back(i + zi);
      spResult = Path(vzi, bClosed, nullptr);
    }
    return spResult;
  }

  // A generated shape filling the pending vertices' bounding box.
  boost::shared_ptr<QvDrawingPath> BoxShape(qvDrawingShape eShape, float r) const {
    float x0 = 10000, y0 = 10000, x1 = -10000, y1 = -10000;
    for (const QvVector4f& v : s_vVertices) {
      x0 = std::min(x0, float(v.m_fX));
      y0 = std::min(y0, float(v.m_fY));
      x1 = std::max(x1, float(v.m_fX));
      y1 = std::max(y1, float(v.m_fY));
    }
    return drawing.GenShape(eShape, s_eFillFill, s_eFillStroke, s_fLineWidth, s_cColorFill, s_cColorStroke, x0, y0, x1, y1,
                            r, 10, 0, 0, nullptr, nullptr);
  }

  // A marker of the point kind at each pending vertex: a cross, ring or dot, or a shaded ball.
  void Points() const {
    for (const QvVector4f& v : s_vVertices) {
      const float h = s_fPointSize * 0.5f;
      const float x0 = float(v.m_fX) - h, y0 = float(v.m_fY) - h, x1 = float(v.m_fX) + h, y1 = float(v.m_fY) + h;
      if (s_eDrawingPoint >= DW_POINT_CROSS && s_eDrawingPoint <= DW_POINT_DOT) {
        const PointMarker& m = s_aPointMarkers[s_eDrawingPoint];
        drawing.GenShape(m.eShape, m.eFill, m.eStroke, s_fLineWidth, s_cColorFill, s_cColorStroke, x0, y0, x1, y1, 10,
                         10, 0, 0, nullptr, nullptr);
      } else if (s_eDrawingPoint == DW_POINT_BLUE_BALL || s_eDrawingPoint == DW_POINT_VIOLET_BALL) {
        const float s = 0.1f * (x1 - x0);
        drawing.GenShadow(QV_DRAWINGSHADOW_DROP_SHADOW, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_ELLIPSE, true, s, x0, y0,
                          x1, y1, s);
        const QvColorRgba* pk = s_akBallColors[s_eDrawingPoint - DW_POINT_BLUE_BALL];
        std::vector<QvColorRgba> vColors(pk, pk + 2);
        drawing.GenGradientShape(QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_LINEAR_GRADIENT, s_cColorStroke,
                                 QV_DRAWINGFILL_NONE, 5, x0, y0, x1, y1, 4, vColors, {0.0f, 1.0f}, x0, y1, x0, y0,
                                 nullptr);
      }
    }
  }
};

}  // namespace

boost::shared_ptr<QvDrawingPath> QvDrawing::dwEnd() {
  const boost::shared_ptr<QvDrawingLayer> spLayer = dwDrawingLayer();
  if (!spLayer) return {};
  const qvPendingPaths make{*this, spLayer};
  boost::shared_ptr<QvDrawingPath> spResult;
  switch (s_eMode) {
    case DW_MODE_POINTS: make.Points(); break;
    // Only complete pairs make paths; with none, nothing was drawn and nothing is returned.
    case DW_MODE_LINES: spResult = make.Groups(2, {0, 1}, false); break;
    case DW_MODE_POLYGON:
    case DW_MODE_POLYGON_2: spResult = make.AllVertices(nullptr); break;
    case DW_MODE_QUADS: spResult = make.Groups(4, {0, 1, 2, 3}, true); break;
    case DW_MODE_ROUNDED_BOX: spResult = make.BoxShape(QV_DRAWINGSHAPE_ROUND_RECTANGLE, s_fCornerRadius); break;
    case DW_MODE_ELLIPSE_BOX: spResult = make.BoxShape(QV_DRAWINGSHAPE_ELLIPSE, 10); break;
    case DW_MODE_QUAD_STRIP: spResult = make.Groups(2, {0, 1, 3, 2}, true); break;
    case DW_MODE_PATH: spResult = make.AllVertices(&s_veDrawingStatus); break;
    default: break;
  }
  s_eMode = DW_MODE_NONE;
  s_vVertices.clear();
  return spResult;
}

boost::shared_ptr<QvDrawingPath> QvDrawing::GenSegmentedPath(const std::vector<boost::shared_ptr<QvSegment>>& vspSegments,
                                                             qvDrawingFill eFill, qvDrawingFill eStroke, float fWidth,
                                                             const double* pfFillColor, const double* pfStrokeColor) {
  // One outline a chain of joined segments: a segment that does not start where the last ended
  // (a new subpath) starts a path of its own, each placed as GenShape places its paths.
  boost::shared_ptr<QvDrawingPath> spPath;
  double fEndX = 0.0, fEndY = 0.0;
  for (const boost::shared_ptr<QvSegment>& spSegment : vspSegments) {
    if (!spSegment) continue;
    const double (*p)[2] = spSegment->m_fPts;
    const bool bJoined = spPath && p[0][0] == fEndX && p[0][1] == fEndY;
    if (!bJoined) {
      spPath = Pool_NewDrawingPath(eFill, eStroke, pfFillColor, pfStrokeColor, fWidth, QV_DRAWINGSHAPE_CURVE, {});
      PlacePath(spPath);
      Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, float(p[0][0]), float(p[0][1]), 0.0f, spPath);
    } else if (spPath->m_vspVertices.size() > 1) {
      // The outline counts curve vertices in threes: a line vertex at the joint keeps the count.
      Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, float(p[0][0]), float(p[0][1]), 0.0f, spPath);
    }
    for (int k = 1; k < 4; ++k) Pool_NewDrawingVertex(QV_DRAWINGSTATUS_CURVE, float(p[k][0]), float(p[k][1]), 0.0f, spPath);
    fEndX = p[3][0];
    fEndY = p[3][1];
  }
  return spPath;
}

// ---- SVG files -----------------------------------------------------------------------------------

namespace {

boost::shared_ptr<QvDrawingSvgFormat>& InstalledSvgFormat() {
  static boost::shared_ptr<QvDrawingSvgFormat> s_spFormat = boost::make_shared<QvDrawingSvgFormat>();
  return s_spFormat;
}

}  // namespace

boost::shared_ptr<QvDrawingSvgFormat> QvDrawingSvgFormat::Get_spFormat() { return InstalledSvgFormat(); }

void QvDrawingSvgFormat::Set_spFormat(const boost::shared_ptr<QvDrawingSvgFormat>& spFormat) {
  InstalledSvgFormat() = spFormat ? spFormat : boost::make_shared<QvDrawingSvgFormat>();
}

bool QvDrawing::ReadSVG(const wchar_t* wszPath) {
  if (!wszPath) return false;
  return QvDrawingSvgFormat::Get_spFormat()->Read(wszPath, boost::static_pointer_cast<QvDrawing>(shared_from_this()));
}

bool QvDrawing::WriteSVG(const wchar_t* wszPath) {
  if (!wszPath) return false;
  return QvDrawingSvgFormat::Get_spFormat()->Write(wszPath, boost::static_pointer_cast<QvDrawing>(shared_from_this()));
}
