// The single-curve extrusion: a closed outline made a slab of one surface, its start cap filled
// ring by ring, its wall along the direction and its end cap closed, or sunk into a hole, or
// raised into an emboss; and the ready-made ring-scale lists that close it.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>
#include <cmath>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Single-precision constants widened, as the stored scenes carry them.
constexpr double kClosedFloor = static_cast<double>(0.01f);
constexpr double kOpenFloor = static_cast<double>(1.05f);
constexpr double kEmbossTop = static_cast<double>(0.01f);
constexpr int kMaxDensity = 32;

QvVector4f Ctl(const QvNuCurve& curve, int k) {
  QvVector4f v;
  curve.Get_vVertex(&v, k);
  return v;
}

QvVector4f Lerp(const QvVector4f& a, double t, const QvVector4f& b) { return a.Lerp(t, &b); }

// The ring point of scale t on the broken line from o through the guide point pc to the outline
// point po; without a guide, or a guide on the outline, the straight line from o to po.
QvVector4f RingPoint(const QvVector4f& o, const QvVector4f& po, const QvVector4f* pPc, double t) {
  if (!pPc || (pPc->m_fX == po.m_fX && pPc->m_fY == po.m_fY && pPc->m_fZ == po.m_fZ)) return Lerp(o, t, po);
  const double fOuter = (po - o).Get_fLength();
  double w = fOuter > 0.0 ? (*pPc - o).Get_fLength() / fOuter : 0.0;
  if (!(w > 0.0)) w = 0.0;
  if (w > 1.0) w = 1.0;
  // A guide point at the centre leaves only the outer leg; one on the outline's distance only the
  // inner leg (each would divide by zero).
  if (w >= 1.0 || (w > 0.0 && t <= w)) return Lerp(o, t / w, *pPc);
  return Lerp(*pPc, (t - w) / (1.0 - w), po);
}

// The centres of the profile's and the hole's control-point boxes, which every cap ring point
// reads: found once for an extrusion, where each point walked the whole outline for them.
struct qvCapCentres {
  QvVector4f vProfile, vHole;
  qvCapCentres(QvNuCurve& profile, const boost::shared_ptr<QvNuCurve>& spHole)
      : vProfile(profile.Get_vBBoxCenterPt()), vHole(spHole ? spHole->Get_vBBoxCenterPt() : QvVector4f()) {}
};

// Get_vLerpedConvexPt_HOLE with the centres given.
QvVector4f LerpedConvexPt(int k, const QvNuCurve& profile, const boost::shared_ptr<QvNuCurve>& spConvex, double t,
                          const boost::shared_ptr<QvNuCurve>& spHole, bool bClosed, qvGeoHoleCurve eKind,
                          const qvCapCentres& centres) {
  if (spHole && eKind == QV_GEO_HOLE_CURVE_FLOOR) return Lerp(centres.vHole, bClosed ? kClosedFloor : kOpenFloor, Ctl(*spHole, k));
  const QvVector4f o = spHole ? Ctl(*spHole, k) : centres.vProfile;
  const QvVector4f po = Ctl(profile, k);
  if (!spConvex) return RingPoint(o, po, nullptr, t);
  const QvVector4f pc = Ctl(*spConvex, k);
  return RingPoint(o, po, &pc, t);
}

// A curve whose control points cannot all be read beside the profile's.
bool Get_bShort(const boost::shared_ptr<QvNuCurve>& sp, int n) { return sp && sp->m_npts < n; }

void SetExtrusionShape(QvNuSurf& surf) {
  if (surf.m_eShape == QV_SURFACESHAPE_EXTRUSION) return;
  surf.m_eShape = QV_SURFACESHAPE_EXTRUSION;
  surf.Set_bModified(true);
}

// The profile's knots into u, through single precision; false when the counts differ (a profile
// of another order than the surface's).
bool CopyKnots(const QvNuCurve& profile, QvNuSurf& surf) {
  if (!profile.m_pKnots || profile.m_nknots != surf.m_nknots_u || surf.m_vKnots_u.size() != profile.m_nknots) return false;
  for (int i = 0; i < profile.m_nknots; ++i)
    surf.m_vKnots_u[i] = static_cast<double>(static_cast<float>((*profile.m_pKnots)[i]));
  return true;
}

// The wall row j of r rows: exactly 0 first and exactly the depth last.
double WallDistance(int j, int r, double fDepth) {
  if (j == 0) return 0.0;
  if (j == r - 1) return fDepth;
  return j * (1.0 / (r - 1)) * fDepth;
}

void SetRow(QvNuSurf& surf, int row, int k, const QvVector4f& p, double d, const QvVector4f& vDir) {
  QvVector4f v;
  vDir.ScalarAdd(d, &p, &v);
  surf.Set_vVertex(&v, k, row, static_cast<qvPtDomain>(0));
}

// A new extrusion surface of n × m control points with the profile's knots in u; empty when the
// net cannot be made or the knots do not fit it.
boost::shared_ptr<QvNuSurf> NewExtrusion(const QvNuCurve& profile, int n, int m) {
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(n, m);
  if (spSurf->m_npts != n || spSurf->m_mpts != m) return {};
  SetExtrusionShape(*spSurf);
  if (!CopyKnots(profile, *spSurf)) return {};
  return spSurf;
}

}  // namespace

QvVector4f QvGeoModeler::Get_vLerpedConvexPt_HOLE(int k, const boost::shared_ptr<QvNuCurve>& spProfile,
                                                  const boost::shared_ptr<QvNuCurve>& spConvex, double t,
                                                  const boost::shared_ptr<QvNuCurve>& spHole, bool bClosed,
                                                  qvGeoHoleCurve eKind) {
  if (!spProfile) return QvVector4f();
  return LerpedConvexPt(k, *spProfile, spConvex, t, spHole, bClosed, eKind, qvCapCentres(*spProfile, spHole));
}

void QvGeoModeler::DefCapScaleValues(qvGeoCapScale eKind, std::vector<double>& vfScales) {
  const double f0001 = static_cast<double>(0.001f), f09 = static_cast<double>(0.9f);
  const double f095 = static_cast<double>(0.95f), f099 = static_cast<double>(0.99f);
  switch (eKind) {
    case QV_GEO_CAP_SCALE_GROW_2: vfScales.insert(vfScales.end(), {f0001, f09}); break;
    case QV_GEO_CAP_SCALE_GROW_4: vfScales.insert(vfScales.end(), {f0001, 0.5, 0.75, f095}); break;
    case QV_GEO_CAP_SCALE_GROW_5: vfScales.insert(vfScales.end(), {f0001, 0.5, 0.75, f095, f099}); break;
    case QV_GEO_CAP_SCALE_SHRINK_2: vfScales.insert(vfScales.end(), {f09, f0001}); break;
    case QV_GEO_CAP_SCALE_SHRINK_4: vfScales.insert(vfScales.end(), {f095, 0.75, 0.5, f0001}); break;
    case QV_GEO_CAP_SCALE_SHRINK_5: vfScales.insert(vfScales.end(), {f099, f095, 0.75, 0.5, f0001}); break;
  }
}

boost::shared_ptr<QvItem> QvGeoModeler::GenExtrude_single(
    boost::shared_ptr<QvNuCurve> spProfile, boost::shared_ptr<QvNuCurve> spConvex, QvVector4f* pvDirection,
    double fDepth, double, std::vector<double>& vfStartScales, std::vector<double>& vfEndScales,
    boost::shared_ptr<QvNuCurve> spHole, double fHoleDepth, bool bClosedHole,
    std::vector<boost::shared_ptr<QvNuCurve>>* pvspEmboss, double fEmbossHeight, bool bPolyMesh, int nDensity,
    boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spProfile || !pvDirection) return {};
  const int N = spProfile->m_npts;
  const bool bHole = static_cast<bool>(spHole);
  const bool bEmboss = !bHole && pvspEmboss && !pvspEmboss->empty();
  // The guide, hole and emboss curves are read at every control point of the profile.
  if (Get_bShort(spConvex, N) || Get_bShort(spHole, N)) return {};
  boost::shared_ptr<QvNuCurve> spEmboss0, spEmboss1;
  if (bEmboss) {
    if (pvspEmboss->size() < 2) return {};
    spEmboss0 = (*pvspEmboss)[0];
    spEmboss1 = (*pvspEmboss)[1];
    if (!spEmboss0 || !spEmboss1 || Get_bShort(spEmboss0, N) || Get_bShort(spEmboss1, N)) return {};
  }
  const int S = static_cast<int>(vfStartScales.size()), E = static_cast<int>(vfEndScales.size());
  const int R = Get_nResolutionN();
  const int nExtra = bHole ? 4 : bEmboss ? 3 : 0;
  const boost::shared_ptr<QvNuSurf> spSurf = NewExtrusion(*spProfile, N, S + R + E + nExtra);
  if (!spSurf) return {};
  const QvVector4f& vDir = *pvDirection;
  const qvCapCentres centres(*spProfile, spHole);

  for (int i = 1; i <= S; ++i)
    for (int k = 1; k <= N; ++k)
      SetRow(*spSurf, i, k,
             LerpedConvexPt(k, *spProfile, spConvex, vfStartScales[static_cast<std::size_t>(i - 1)], {}, false,
                            QV_GEO_HOLE_CURVE_RIM, centres),
             0.0, vDir);
  for (int j = 0; j < R; ++j)
    for (int k = 1; k <= N; ++k) SetRow(*spSurf, S + 1 + j, k, Ctl(*spProfile, k), WallDistance(j, R, fDepth), vDir);

  const QvVector4f vEmbossCenter = spEmboss1 ? spEmboss1->Get_vBBoxCenterPt() : QvVector4f();
  for (int m = 0; m < E + nExtra; ++m) {
    const double s = m < E ? vfEndScales[static_cast<std::size_t>(m)] : 0.0;
    const qvGeoHoleCurve eKind = static_cast<qvGeoHoleCurve>(m > E ? m - E : 0);
    const double d = m <= E ? fDepth : bHole ? fDepth - fHoleDepth : fDepth + fEmbossHeight;
    for (int k = 1; k <= N; ++k) {
      QvVector4f p;
      if (!bEmboss) {
        p = LerpedConvexPt(k, *spProfile, spConvex, s, spHole, bClosedHole, eKind, centres);
      } else if (eKind == QV_GEO_HOLE_CURVE_CREASE) {
        p = Lerp(vEmbossCenter, kEmbossTop, Ctl(*spEmboss1, k));
      } else {
        const QvVector4f o = Ctl(eKind == QV_GEO_HOLE_CURVE_RIM ? *spEmboss0 : *spEmboss1, k);
        const QvVector4f pc = spConvex ? Ctl(*spConvex, k) : QvVector4f();
        p = RingPoint(o, Ctl(*spProfile, k), spConvex ? &pc : nullptr, s);
      }
      SetRow(*spSurf, S + R + 1 + m, k, p, d, vDir);
    }
  }

  const int nClamped = std::min(kMaxDensity, std::max(1, nDensity));
  if (spSurf->m_nResolution_u != nDensity || spSurf->m_nResolution_w != nDensity) {
    spSurf->m_nResolution_u = spSurf->m_nResolution_w = nClamped;
    spSurf->Set_bModified(true);
  }
  boost::shared_ptr<QvItem> spResult = spSurf;
  if (bPolyMesh)
    spResult = GenExtract_SurfacePolyMesh(spSurf, 2 * nDensity, 2 * nDensity, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {});
  if (spGeometry && spResult) spGeometry->Add(spResult, true);
  return spResult;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenExtrude_single(boost::shared_ptr<QvNuCurve> spProfile, QvVector4f* pvDirection,
                                                          double fDepth, double, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spProfile || !pvDirection) return {};
  const int N = spProfile->m_npts, R = Get_nResolutionN();
  const boost::shared_ptr<QvNuSurf> spSurf = NewExtrusion(*spProfile, N, R);
  if (!spSurf) return {};
  for (int j = 0; j < R; ++j)
    for (int k = 1; k <= N; ++k) SetRow(*spSurf, j + 1, k, Ctl(*spProfile, k), WallDistance(j, R, fDepth), *pvDirection);
  if (spGeometry) spGeometry->Add(spSurf, true);
  return spSurf;
}
