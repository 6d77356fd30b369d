// The modeller's sweeps around a line: tubes (a circle across a path at every control point of the
// path, scaled circles closing the ends), revolutions (a profile turned a full turn about an axis)
// and edge surfaces (the Coons patch between three or four boundary curves).
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_COONS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// In the nets of tubes and revolutions U runs along the path or profile and W around the circle. A
// tube follows a private copy of its path: FollowedPath supplies it, NewTube makes the net, and
// SetCircleRow fills one row per path point. A revolution does the same around the axis, with a
// radius measured at each profile point. An edge surface passes its boundary points to
// QvCoonsBlender and copies the blended grid into a net. Input that fails a check gives an empty
// result before anything is added to the scene.
constexpr int kCirclePts = 13;

// The index k starts at 1, as it does in the curve and surface calls below.
QvVector4f Ctl(const QvNuCurve& curve, int k) {
  QvVector4f v;
  curve.Get_vVertex(&v, k);
  return v;
}

QvVector4f Unit(const QvVector4f& v) {
  const double L = v.Get_fLength();
  // A zero vector comes back as zero instead of being divided by its length. The w of 0 marks a
  // direction, not a point: (0, 3, 4) becomes (0, 0.6, 0.8) with w = 0.
  return L != 0.0 ? QvVector4f(v.m_fX / L, v.m_fY / L, v.m_fZ / L, 0.0) : QvVector4f(v.m_fX, v.m_fY, v.m_fZ, 0.0);
}

void SetShape(QvNuSurf& surf, qvSurfaceShape eShape) {
  if (surf.m_eShape == eShape) return;
  surf.m_eShape = eShape;
  surf.Set_bModified(true);
}

// The followed path: a refined copy when the preferences ask for it and the path allows it, else
// a plain copy; the given path is never changed. Empty for a path of fewer than two points.
boost::shared_ptr<QvNuCurve> FollowedPath(const boost::shared_ptr<QvNuCurve>& spPath) {
  if (!spPath || spPath->m_npts < 2) return {};
  const bool bRefine = QvItemHost::Get_spItemHost()->Get_bPreference(L"UIStates.bREFINE_U") &&
                       !spPath->Get_bSingleBezier() && spPath->Get_nInteriorKnots() == 0;
  if (!bRefine) return Make<QvNuCurve>(*spPath);
  const boost::shared_ptr<QvNuCurve> spRefined = spPath->GetAsRefined(1);
  if (spRefined) Make_Registered(spRefined);
  // When refinement fails the result is empty; there is no fall back to the plain copy.
  return spRefined && spRefined->m_npts >= 2 ? spRefined : nullptr;
}

// The circle's direction at control point j (1-based) of n.
QvVector4f CircleDirection(const QvNuCurve& path, int j, int n) {
  // The end points have one neighbour each, so they take the direction of their only leg. The path
  // needs at least two points, which FollowedPath ensures.
  if (j == 1) return Unit(Ctl(path, 2) - Ctl(path, 1));
  if (j == n) return Unit(Ctl(path, n) - Ctl(path, n - 1));
  // Each leg is made a unit vector before the sum, so a long leg does not outweigh a short one.
  // Legs of (10, 0, 0) and (0, 1, 0) give about (0.707, 0.707, 0), halfway between them.
  return Unit(Unit(Ctl(path, j) - Ctl(path, j - 1)) + Unit(Ctl(path, j + 1) - Ctl(path, j)));
}

// Row `row` of the tube: the unit circle scaled, turned across the direction and centred.
void SetCircleRow(QvNuSurf& surf, int row, QvVector4f vCenter, QvVector4f vDir, double fScale) {
  QvVector4f aCircle[kCirclePts], aOut[kCirclePts];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  QvVector4f::OrientPts(&vCenter, &vDir, fScale, aCircle, aOut, kCirclePts);
  for (int i = 0; i < kCirclePts; ++i) surf.Set_vVertex(&aOut[i], row, i + 1, static_cast<qvPtDomain>(0));
}

// A tube surface of n rows of circles; empty when the net cannot be made.
boost::shared_ptr<QvNuSurf> NewTube(int n) {
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(n, kCirclePts);
  // The counts are compared with those asked for, because the constructor itself cannot report
  // that the net was not made.
  if (spSurf->m_npts != n || spSurf->m_mpts != kCirclePts) return {};
  SetShape(*spSurf, QV_SURFACESHAPE_EXTRUSION);
  // Only the knots around the circle are set here. Those along the tube are left to the caller,
  // which may have a path to take them from.
  spSurf->InitFullIntKnots(QV_PARAMDIR_W);
  return spSurf;
}

// The tube's surface as a mesh that knows its grid: drawn thin, it takes fewer steps around.
boost::shared_ptr<QvItem> ExtractTubeMesh_Sweeps(QvGeoModeler& modeler, const boost::shared_ptr<QvNuSurf>& spSurf,
                                                 unsigned nDensity) {
  const boost::shared_ptr<QvItem> spItem = modeler.GenExtract_SurfacePolyMesh(
      spSurf, static_cast<int>(nDensity), static_cast<int>(nDensity), QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {});
  // If no mesh came back the cast gives null, the grid is not set, and the empty result goes on to
  // the caller.
  if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem))
    spMesh->Set_TubeGrid(spMesh->Get_nGridCols(), spMesh->Get_nGridRows());
  return spItem;
}

}  // namespace

// ---- Tubes ----

boost::shared_ptr<QvItem> QvGeoModeler::GenTube(boost::shared_ptr<QvNuCurve> spPath, double fRadius, bool bPolyMesh,
                                                unsigned nDensity, boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvNuCurve> spFollowed = FollowedPath(spPath);
  if (!spFollowed) return {};
  // The count comes from the followed copy, since refinement may have changed the number of
  // points.
  const int N = spFollowed->m_npts;
  const boost::shared_ptr<QvNuSurf> spSurf = NewTube(N);
  // The path's knots along: a path of another order than the surface's has another count.
  if (!spSurf || !spFollowed->m_pKnots || spFollowed->m_nknots != spSurf->m_nknots_u) return {};
  // Taking over the path's knots gives the tube the same parameters along its length as the path
  // it follows.
  for (int i = 0; i < spFollowed->m_nknots; ++i) spSurf->m_vKnots_u[i] = (*spFollowed->m_pKnots)[i];
  for (int j = 1; j <= N; ++j) SetCircleRow(*spSurf, j, Ctl(*spFollowed, j), CircleDirection(*spFollowed, j, N), fRadius);
  boost::shared_ptr<QvItem> spResult = spSurf;
  // The mesh replaces the surface as the result, so only one of the two is added to the scene and
  // returned.
  if (bPolyMesh) spResult = ExtractTubeMesh_Sweeps(*this, spSurf, nDensity);
  if (spGeometry && spResult) spGeometry->Add(spResult, true);
  return spResult;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenTube(boost::shared_ptr<QvNuCurve> spPath, double fRadius,
                                                std::vector<double>& vfStartScales, std::vector<double>& vfEndScales,
                                                bool bPolyMesh, unsigned nDensity, boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvNuCurve> spFollowed = FollowedPath(spPath);
  if (!spFollowed) return {};
  const int N = spFollowed->m_npts;
  const int S = static_cast<int>(vfStartScales.size()), E = static_cast<int>(vfEndScales.size());
  // One extra row is added per scale. With 2 start scales, 5 path points and 1 end scale there are
  // 8 rows: 1 and 2 at the start, 3 to 7 along the path, 8 at the end. The path's knots do not fit
  // such a net and are not copied, so U keeps its constructed knots.
  const boost::shared_ptr<QvNuSurf> spSurf = NewTube(S + N + E);
  if (!spSurf) return {};
  const QvVector4f vFirst = Ctl(*spFollowed, 1), vLast = Ctl(*spFollowed, N);
  const QvVector4f vFirstDir = CircleDirection(*spFollowed, 1, N), vLastDir = CircleDirection(*spFollowed, N, N);
  // The start rows all sit on the first path point and differ only in size. Scales of 0 and 0.5
  // with a radius of 4 give circles of 0 and 2 before the first full one. The end scales run the
  // other way, outward from the last full circle.
  for (int i = 1; i <= S; ++i) SetCircleRow(*spSurf, i, vFirst, vFirstDir, vfStartScales[static_cast<std::size_t>(i - 1)] * fRadius);
  for (int j = 1; j <= N; ++j)
    SetCircleRow(*spSurf, S + j, Ctl(*spFollowed, j), CircleDirection(*spFollowed, j, N), fRadius);
  for (int e = 0; e < E; ++e)
    SetCircleRow(*spSurf, S + N + 1 + e, vLast, vLastDir, vfEndScales[static_cast<std::size_t>(e)] * fRadius);
  boost::shared_ptr<QvItem> spResult = spSurf;
  if (bPolyMesh) spResult = ExtractTubeMesh_Sweeps(*this, spSurf, nDensity);
  if (spGeometry && spResult) spGeometry->Add(spResult, true);
  return spResult;
}

// ---- Revolutions ----

boost::shared_ptr<QvItem> QvGeoModeler::GenRevolve(QvVector4f* pvAxis, boost::shared_ptr<QvNuCurve> spProfile,
                                                   bool bPolyMesh, boost::shared_ptr<QvGeometry> spGeometry) {
  // The axis argument must point to two points, not to a point and a direction.
  if (!spProfile || !pvAxis) return {};
  const QvVector4f a0 = pvAxis[0], a1 = pvAxis[1];
  // Two equal points define no axis direction.
  if (a0.m_fX == a1.m_fX && a0.m_fY == a1.m_fY && a0.m_fZ == a1.m_fZ) return {};
  QvVector4f aArc[kCirclePts];
  int nArc = 0;
  if (!QvNuCurve::DefArcPts_bspl(360.0, aArc, &nArc) || nArc != kCirclePts) return {};
  const int N = spProfile->m_npts;
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(N, kCirclePts);
  if (spSurf->m_npts != N || spSurf->m_mpts != kCirclePts) return {};
  SetShape(*spSurf, QV_SURFACESHAPE_REVOLUTION);
  spSurf->InitFullIntKnots(QV_PARAMDIR_W);
  // The profile's knots are used along U, so their number must match what the surface holds.
  if (!spProfile->m_pKnots || spProfile->m_nknots != spSurf->m_nknots_u) return {};
  // The cast through float rounds each knot to single precision before it is stored as a double.
  for (int i = 0; i < spProfile->m_nknots; ++i)
    spSurf->m_vKnots_u[i] = static_cast<double>(static_cast<float>((*spProfile->m_pKnots)[i]));
  QvVector4f vAxis = Unit(a1 - a0);
  for (int i = 1; i <= N; ++i) {
    const QvVector4f p = Ctl(*spProfile, i);
    QvVector4f c = p.GetClosestPtOnLn(&a0, &a1, nullptr);
    // The centre is the foot of the profile point on the axis, and the distance to it is the
    // radius. With an axis from (0, 0, 0) to (0, 0, 10), the point (3, 4, 5) has its centre at (0,
    // 0, 5) and a radius of 5. A point on the axis has radius 0 and its row shrinks to that point.
    const double r = (p - c).Get_fLength();
    QvVector4f aRing[kCirclePts];
    QvVector4f::OrientPts(&c, &vAxis, r, aArc, aRing, kCirclePts);
    for (int j = 0; j < kCirclePts; ++j) spSurf->Set_vVertex(&aRing[j], i, j + 1, static_cast<qvPtDomain>(0));
  }
  boost::shared_ptr<QvItem> spResult = spSurf;
  if (bPolyMesh) spResult = GenExtract_SurfacePolyMesh(spSurf, 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {});
  if (spGeometry && spResult) spGeometry->Add(spResult, true);
  return spResult;
}

// ---- Edge surfaces ----

boost::shared_ptr<QvItem> QvGeoModeler::GenEdgeSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                    std::vector<boost::shared_ptr<QvNuSurf>>& vspSurfaces,
                                                    boost::shared_ptr<QvGeometry> spGeometry) {
  const std::size_t nCurves = vspCurves.size();
  if (nCurves != 3 && nCurves != 4) return {};
  for (const boost::shared_ptr<QvNuCurve>& sp : vspCurves)
    if (!sp || sp->m_npts < 2) return {};
  const boost::shared_ptr<QvNuCurve> c0 = vspCurves[0], c1 = vspCurves[1], c2 = vspCurves[2];
  const boost::shared_ptr<QvNuCurve> c3 = nCurves == 4 ? vspCurves[3] : nullptr;
  // Opposite sides must have equally many points, because they bound the same rows or columns of
  // the net. Three curves have no partner for c1, so only c0 and c2 are compared.
  if (c0->m_npts != c2->m_npts || (c3 && c1->m_npts != c3->m_npts)) return {};
  // The surfaces are only checked for empty entries; the blend below uses the curves alone.
  for (const boost::shared_ptr<QvNuSurf>& sp : vspSurfaces)
    if (!sp) return {};

  QvNuCurve::MakeEndsMeet(c0, c1, true);
  if (c3) {
    QvNuCurve::MakeEndsMeet(c3, c2, false);
  } else {
    QvNuCurve::MakeEndsMeet(c2, c1, false);
    // The curves are shared with the caller, so this turns the caller's own third curve around. It
    // makes c2 run the same way as c0, as the point by point pairing below expects.
    c2->Reverse();
  }
  const int J = c0->m_npts, K = c1->m_npts;
  QvCoonsBlender blender;
  if (!blender.Init(J, K)) return {};
  for (int i = 1; i <= J; ++i) {
    const QvVector4f p0 = Ctl(*c0, i), p2 = Ctl(*c2, i);
    blender.SetBoundaryVertex(&p0, i, 0);
    blender.SetBoundaryVertex(&p2, i, 1);
  }
  // With three curves the fourth side shrinks to one point, repeated K times. It has to be read
  // after the reversal, or it would be the other end of c2.
  const QvVector4f vTip = Ctl(*c2, J);
  for (int j = 1; j <= K; ++j) {
    const QvVector4f p1 = Ctl(*c1, j), p3 = c3 ? Ctl(*c3, j) : vTip;
    blender.SetBoundaryVertex(&p1, j, 2);
    blender.SetBoundaryVertex(&p3, j, 3);
  }
  if (!blender.Blend_Coons()) return {};
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(J, K);
  if (spSurf->m_npts != J || spSurf->m_mpts != K) return {};
  SetShape(*spSurf, QV_SURFACESHAPE_EDGE_SURF);
  for (int i = 1; i <= J; ++i)
    for (int j = 1; j <= K; ++j) {
      // The blended arrays count from 0 and the net from 1, so net point (1, 1) comes from [0][0].
      const std::size_t r = static_cast<std::size_t>(i - 1), c = static_cast<std::size_t>(j - 1);
      QvVector4f v(blender.m_vvX[r][c], blender.m_vvY[r][c], blender.m_vvZ[r][c]);
      spSurf->Set_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
    }
  if (spGeometry) spGeometry->Add(spSurf, true);
  return spSurf;
}

bool QvGeoModeler::Compatible_EdgeSurf(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                       std::vector<boost::shared_ptr<QvNuSurf>>& vspSurfaces,
                                       boost::shared_ptr<QvGeometry> spGeometry) {
  std::vector<boost::shared_ptr<QvNuCurve>> vspCopies;
  // Empty entries are left out of the copies but remain in vspCurves, where GenEdgeSurf then
  // rejects them.
  for (const boost::shared_ptr<QvNuCurve>& sp : vspCurves)
    if (sp) vspCopies.push_back(Make<QvNuCurve>(*sp));
  QvNuCurve::MakeCompatible(vspCurves, vspCopies);
  // The build runs on vspCurves, not on the copies. Only success is reported, so the surface can
  // be reached afterwards only through spGeometry.
  return static_cast<bool>(GenEdgeSurf(vspCurves, vspSurfaces, spGeometry));
}
