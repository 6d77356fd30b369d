// The modeller's curve primitives: points, lines, free and closed curves, polylines, chains of
// cubic segments, circles, rectangles and round rectangles, and plain control-point surfaces.
// The piecewise-cubic ones are m cubic Bezier segments sharing end points (3m + 1 control points
// and full integer knots), which assumes the order 4 of the preferences' default.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSegment.h"

namespace {

constexpr int kPointStyleModeler = 8;
// A straight segment's inner points, as the stored curves carry them (not thirds).
constexpr double kEdge1 = 0.33, kEdge2 = 0.66;

// The curve's shape, marking it modified when it changes.
void SetShape(QvNuCurve& curve, qvCurveShape eShape) {
  if (curve.m_eShape == eShape) return;
  curve.m_eShape = eShape;
  curve.Set_bModified(true);
}

// The straight segment from a to b into control points i to i + 3.
void SetStraightSegment(QvNuCurve& curve, int i, const QvVector4f& a, const QvVector4f& b) {
  curve.Set_vVertex(a.m_fX, a.m_fY, a.m_fZ, i);
  // With a at x = 0 and b at x = 10 the four control points get x = 0, 3.3, 6.6 and 10. Callers
  // step i by 3, so a segment's last point is the next one's first and is written twice with the
  // same corner.
  curve.Set_vVertex(a.m_fX + kEdge1 * (b.m_fX - a.m_fX), a.m_fY + kEdge1 * (b.m_fY - a.m_fY),
                    a.m_fZ + kEdge1 * (b.m_fZ - a.m_fZ), i + 1);
  curve.Set_vVertex(a.m_fX + kEdge2 * (b.m_fX - a.m_fX), a.m_fY + kEdge2 * (b.m_fY - a.m_fY),
                    a.m_fZ + kEdge2 * (b.m_fZ - a.m_fZ), i + 2);
  curve.Set_vVertex(b.m_fX, b.m_fY, b.m_fZ, i + 3);
}

boost::shared_ptr<QvItem> AddTo(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvGeometry>& spGeometry) {
  // Without a scene the item is still returned, just not added, so each generator also works for a
  // free-standing item. The curve generators call this last, when the control points are in place.
  if (spGeometry && spItem) spGeometry->Add(spItem, true);
  return spItem;
}

}  // namespace

int QvGeoModeler::Get_nResolutionN() {
  const int n = QvItemHost::Get_spItemHost()->Get_iPreference(L"UIStates.nRESOLUTION_N");
  // A preference of 2 gives 4 and one of 500 gives 164. The lower bound matters to callers: they
  // use the result as a control-point count, which order 4 needs to be at least 4, and divide by
  // the result less one.
  return std::min(164, std::max(4, n));
}

// ---- Points and lines ----

boost::shared_ptr<QvItem> QvGeoModeler::GenPoint(QvVector4f* pvPosition, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvPosition) return {};
  const boost::shared_ptr<QvPoint> spPoint = Make<QvPoint>();
  spPoint->m_vPos = *pvPosition;
  spPoint->m_ePointStyle = static_cast<qvPointStyle>(kPointStyleModeler);
  return AddTo(spPoint, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenLine(QvVector4f* pv, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pv) return {};
  // The line is not a two-point curve: it carries as many evenly spaced control points as the
  // resolution asks for. pv must hold two points, the start and the end.
  const int n = Get_nResolutionN();
  const QvVector4f d = pv[1] - pv[0];
  const double L = d.Get_fLength();
  // Points that coincide, or nearly so, give no line. The test must stay ahead of the loop, which
  // divides by L.
  if (L <= 0.0001) return {};
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(n);
  SetShape(*spCurve, QV_CURVESHAPE_LINE);
  // Both ends are copied straight from the input instead of being computed, so they carry no
  // rounding; the loop fills only the points between.
  spCurve->Set_vVertex(&pv[0], 1);
  for (int i = 1; i < n - 1; ++i) {
    // f is the distance from the start. With n = 5 and L = 8 it runs 2, 4, 6 for i = 1 to 3 and
    // fills control points 2 to 4; the d / L factor turns it into a step along the line.
    const double f = i * (1.0 / (n - 1)) * L;
    spCurve->Set_vVertex(pv[0].m_fX + f * d.m_fX / L, pv[0].m_fY + f * d.m_fY / L, pv[0].m_fZ + f * d.m_fZ / L, i + 1);
  }
  spCurve->Set_vVertex(&pv[1], n);
  return AddTo(spCurve, spGeometry);
}

// ---- Free curves and polylines ----

boost::shared_ptr<QvItem> QvGeoModeler::GenCurve(std::vector<QvVector4f> vPts, std::vector<float>& vfKnots,
                                                 boost::shared_ptr<QvGeometry> spGeometry) {
  const int n = static_cast<int>(vPts.size());
  // A curve of order 4 needs four control points, so fewer give an empty result and nothing joins
  // the scene.
  if (n < 4) return {};
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(n);
  for (int i = 1; i <= n; ++i) spCurve->Set_vVertex(&vPts[static_cast<std::size_t>(i - 1)], i);
  // A file may list more knots than the curve holds: those have no place.
  const int nKnots = std::min(static_cast<int>(vfKnots.size()), spCurve->m_nknots);
  // When the list is shorter than the curve's knots, the remaining ones keep the values they had
  // from the curve's making. Knots are numbered from 1 in the curve and from 0 in the list.
  for (int i = 1; i <= nKnots; ++i) spCurve->Set_fKnot(i, static_cast<double>(vfKnots[static_cast<std::size_t>(i - 1)]));
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenCurve(std::vector<QvVector4f> vPts, bool bClosed,
                                                 boost::shared_ptr<QvGeometry> spGeometry) {
  const int n = static_cast<int>(vPts.size());
  if (n < 4) return {};
  // Closing repeats the first three points after the last, one fewer than the order, so that the
  // curve runs on smoothly into its own start. Six points give nine control points, where 7 to 9
  // repeat 1 to 3.
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(bClosed ? n + 3 : n);
  for (int i = 1; i <= n; ++i) spCurve->Set_vVertex(&vPts[static_cast<std::size_t>(i - 1)], i);
  if (bClosed) {
    for (int i = 1; i <= 3; ++i) spCurve->Set_vVertex(&vPts[static_cast<std::size_t>(i - 1)], n + i);
    // The periodic type has to be in place before InitializeKnots is called, so that the call
    // finds the curve already marked as closed.
    if (spCurve->m_eKnotType != QV_KNOTTYPE_PERIODIC) {
      spCurve->m_eKnotType = QV_KNOTTYPE_PERIODIC;
      spCurve->Set_bModified(true);
    }
    spCurve->InitializeKnots(false);
  }
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenArc(std::vector<QvVector4f>, double, boost::shared_ptr<QvGeometry>) {
  return Make<QvNuCurve>(10);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenLineString(std::vector<QvVector4f>& vPts, bool bClosed,
                                                      boost::shared_ptr<QvGeometry> spGeometry) {
  const int n = static_cast<int>(vPts.size());
  if (n < 2) return {};
  // Closing adds one segment from the last point back to the first. Five points give 4 segments
  // and 13 control points when open, 5 segments and 16 when closed. Two points are accepted even
  // when closed: the curve then runs out and back.
  const int nSegments = bClosed ? n : n - 1;
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(3 * nSegments + 1);
  SetShape(*spCurve, QV_CURVESHAPE_POLYGON);
  // Segment s starts at control point 3s + 1, that is 1, 4, 7 and so on. The remainder by n takes
  // the closing segment back to point 0; in an open string s + 1 stays below n and it changes
  // nothing.
  for (int s = 0; s < nSegments; ++s)
    SetStraightSegment(*spCurve, 3 * s + 1, vPts[static_cast<std::size_t>(s)],
                       vPts[static_cast<std::size_t>((s + 1) % n)]);
  spCurve->InitFullIntKnots();
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenSegmentedCurve(std::vector<boost::shared_ptr<QvSegment>>& vspSegments,
                                                          bool bJoin, bool, boost::shared_ptr<QvGeometry> spGeometry) {
  // Entries may be empty. They are counted out here and skipped in both loops below, so an empty
  // entry neither fails the call nor leaves a gap in the control points.
  const int nUsed = static_cast<int>(std::count_if(vspSegments.begin(), vspSegments.end(),
                                                   [](const boost::shared_ptr<QvSegment>& sp) { return static_cast<bool>(sp); }));
  // The size tested includes empty entries: a list of two with one empty still takes this branch
  // and gives one curve of four control points. A list of a single segment goes to the loop for
  // separate curves.
  if (bJoin && vspSegments.size() >= 2) {
    if (nUsed == 0) return {};
    // Sized for the entries used: a skipped entry would leave its points unwritten at the end.
    const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(3 * nUsed + 1);
    int i = 1;
    bool bHead = true;
    for (const boost::shared_ptr<QvSegment>& sp : vspSegments) {
      if (!sp) continue;
      // The first segment gives all four points, the later ones only their last three, because
      // their start is taken to be the previous segment's end. Three segments give 4 + 3 + 3 = 10
      // points. If two segments do not meet, the later one's own start is lost. Segments are flat,
      // hence z = 0.
      for (int p = bHead ? 0 : 1; p < 4; ++p) spCurve->Set_vVertex(sp->m_fPts[p][0], sp->m_fPts[p][1], 0.0, i++);
      bHead = false;
    }
    spCurve->InitFullIntKnots();
    return AddTo(spCurve, spGeometry);
  }
  // Unjoined, each segment becomes a curve of its own. All of them join the scene, but only the
  // first is returned, and the result is empty when no entry is used.
  boost::shared_ptr<QvItem> spFirst;
  for (const boost::shared_ptr<QvSegment>& sp : vspSegments) {
    if (!sp) continue;
    const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(4);
    for (int p = 0; p < 4; ++p) spCurve->Set_vVertex(sp->m_fPts[p][0], sp->m_fPts[p][1], 0.0, p + 1);
    AddTo(spCurve, spGeometry);
    if (!spFirst) spFirst = spCurve;
  }
  return spFirst;
}

// ---- Circles and rectangles ----

boost::shared_ptr<QvItem> QvGeoModeler::GenCircle(QvVector4f* pvCenter, double fRadius, double fAngleX, double fAngleY,
                                                  boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCenter) return {};
  const QvMatrix4f mRx(fAngleX, QV_AXIS_X), mRy(fAngleY, QV_AXIS_Y), mT(pvCenter, QV_TRANSFORM_TRANSLATION);
  // Thirteen control points are four cubic segments of 3 points each, plus the closing one.
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(13);
  SetShape(*spCurve, QV_CURVESHAPE_CIRCLE);
  QvVector4f aCircle[13];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  for (int i = 0; i < 13; ++i) {
    // The order of steps matters: the scaling and both rotations act about the origin, so the move
    // to the centre must come last. The tilt about Y is applied before the one about X, and
    // swapping them gives another plane when both angles are set. The radius scales only x, y and
    // z; the fourth component passes through as it is.
    QvVector4f v(aCircle[i].m_fX * fRadius, aCircle[i].m_fY * fRadius, aCircle[i].m_fZ * fRadius, aCircle[i].m_fW);
    mRy.MultVec(&v, &v);
    mRx.MultVec(&v, &v);
    mT.MultVec(&v, &v);
    spCurve->Set_vVertex(&v, i + 1);
  }
  spCurve->InitFullIntKnots();
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenRectangle(QvVector4f* pvCorners, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCorners) return {};
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(13);
  SetShape(*spCurve, QV_CURVESHAPE_RECTANGLE);
  // pvCorners must hold four corners in order round the outline. They land on control points 1, 4,
  // 7 and 10, and the last side wraps to corner 0, so point 13 repeats point 1.
  for (int b = 0; b < 4; ++b) SetStraightSegment(*spCurve, 3 * b + 1, pvCorners[b], pvCorners[(b + 1) % 4]);
  spCurve->InitFullIntKnots();
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenRoundRectangle(QvVector4f* pvCorners, double fRadius,
                                                          boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCorners) return {};
  std::vector<QvVector4f> vPts;
  // The number of control points is known only from what this call leaves in vPts, so the curve
  // can be made only afterwards.
  QvVector4f::DefRoundRectPts_bspl(pvCorners, fRadius, vPts);
  const int n = static_cast<int>(vPts.size());
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(n);
  spCurve->InitFullIntKnots();
  for (int i = 1; i <= n; ++i) spCurve->Set_vVertex(&vPts[static_cast<std::size_t>(i - 1)], i);
  return AddTo(spCurve, spGeometry);
}

// ---- Fitted curves and plain surfaces ----

boost::shared_ptr<QvItem> QvGeoModeler::GenCurveFit(QvVector4f* pvPts, int nPts, int nCtlPts, int eMode,
                                                    boost::shared_ptr<QvGeometry> spGeometry) {
  constexpr int kModeLeastSquares = 0, kModeCubic = 1;
  if (!pvPts) return {};
  // The interpolating fit makes two more control points than it is given points, so the minimum of
  // 3 points yields 5.
  if (eMode == kModeCubic && nPts < 3) return {};
  // Least squares is held below the number of points, so five points are the fewest that still
  // leave the four control points a cubic needs.
  if (eMode == kModeLeastSquares && (nPts < 5 || nCtlPts < 4)) return {};
  if (eMode != kModeCubic && eMode != kModeLeastSquares) return {};
  // The curve is made before the fit; a failed fit drops it with the last reference.
  const int nCurvePts = eMode == kModeCubic ? nPts + 2 : nCtlPts < nPts ? nCtlPts : nPts - 1;
  // Ten points give 12 control points in cubic mode. In least-squares mode they give 6 when 6 are
  // asked for, but 9 when 15 are asked for.
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(nCurvePts);
  const bool bFitted = eMode == kModeCubic ? spCurve->Fit_Cubic(pvPts, nPts) : spCurve->Fit_LeastSquares(pvPts, nPts);
  if (!bFitted) return {};
  return AddTo(spCurve, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenSurf(QvVector4f* pvPts, int nu, int nw, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvPts || nu < 4 || nw < 4) return {};
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(nu, nw);
  // pvPts must hold nu × nw points with u running fastest. For nu = 5, control point i = 2, j = 3
  // is read from index 2 × 5 + 1 = 11.
  for (int j = 1; j <= nw; ++j)
    for (int i = 1; i <= nu; ++i)
      spSurf->Set_vVertex(&pvPts[(j - 1) * nu + (i - 1)], i, j, static_cast<qvPtDomain>(0));
  return AddTo(spSurf, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenSurf(std::vector<QvVector4f>, unsigned, unsigned, std::vector<float>&,
                                                std::vector<float>&, boost::shared_ptr<QvGeometry>) {
  return {};
}

bool QvGeoModeler::GenEdgeNetSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves) { return vspCurves.size() < 4; }
