// The NURBS solids: a slab over four corners, a torus, a cone, a cylinder and a sphere, their
// control nets laid out from the 13-point circle of four cubic Bezier quarter arcs.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Each generator lays out control nets in local coordinates and sends every point through
// PutPlaced with one placement matrix; the slab instead writes its corner points as they are
// given. Slab, cone and cylinder gather their patches in a vector, side first and caps after it,
// and WrapSolid decides what joins the scene and what is returned. Torus and sphere are one closed
// surface each and go to ProcessNewPrimitive. Whether caps are built hangs on a host preference
// read while the solid is made. Net indices passed to Set_vVertex start at 1, while the arrays
// here start at 0.
constexpr int kCirclePts = 13;
// The rows along an axis sit at these fractions; the slab's edges at 0.33 and 0.66.
constexpr double kThird = 0.3333;

// Read anew on each call, so a changed preference affects solids built later and not those already
// made. Any value other than 0 turns the caps on.
bool Get_bSolidCaps() { return QvItemHost::Get_spItemHost()->Get_iPreference(L"UIStates.nCAP") != 0; }

// The surface is flagged as modified only when the shape really changes; setting the same shape
// again leaves the flag alone.
void SetSolidShape(QvNuSurf& surf, qvSurfaceShape eShape) {
  if (surf.m_eShape != eShape) {
    surf.m_eShape = eShape;
    surf.Set_bModified(true);
  }
}

// The local frame about z turned by the second angle about y, then the first about x, then moved
// to the centre.
QvMatrix4f SolidPlacement(const QvVector4f* pvCenter, double fAngle1, double fAngle2) {
  const QvVector4f c = pvCenter ? *pvCenter : QvVector4f();
  // The rotations come before the translation, so the angles turn a solid about its own local
  // origin. Moving it first would swing it around the scene's origin instead.
  return QvMatrix4f(&c, QV_TRANSFORM_TRANSLATION) * QvMatrix4f(fAngle1, QV_AXIS_X) * QvMatrix4f(fAngle2, QV_AXIS_Y);
}

// Takes a point in the solid's local frame and its 1-based place in the net.
void PutPlaced(QvNuSurf& surf, const QvMatrix4f& m, double x, double y, double z, int i, int j) {
  QvVector4f v;
  m.MultVec(x, y, z, &v);
  // A w other than 0 or 1 is divided out: (2, 4, 6) with w = 2 becomes (1, 2, 3). A w of 0 is left
  // undivided, as the division would have no finite result.
  if (v.m_fW != 0.0 && v.m_fW != 1.0) v = QvVector4f(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW);
  // Every control point ends with w = 1, whichever branch it took above, so the nets carry equal
  // weights and the circles are polynomial arcs, not rational ones.
  v.m_fW = 1.0;
  surf.Set_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
}

// The wrapped solid ("Slab", "Cone", "Cylinder") holds its patches in a child scene; unwrapped,
// the patches join the scene and the first is the result.
boost::shared_ptr<QvItem> WrapSolid(const wchar_t* wszName, const std::vector<boost::shared_ptr<QvNuSurf>>& vspPatches,
                                    bool bWrap, const boost::shared_ptr<QvGeometry>& spGeometry) {
  if (bWrap) {
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(wszName, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    for (const boost::shared_ptr<QvNuSurf>& sp : vspPatches) spScene->Add(sp, true);
    if (spGeometry) spGeometry->Add(spScene, true);
    return spScene;
  }
  // Without a scene nothing is attached, and the caller receives only the first patch.
  if (spGeometry)
    for (const boost::shared_ptr<QvNuSurf>& sp : vspPatches) spGeometry->Add(sp, true);
  // The list must not be empty. The callers put the side patch in first, so that is the one
  // returned.
  return vspPatches.front();
}

// The 13 × 4 disc at the height, rows at t = 0, 1/3, 2/3, 1 of the radius.
boost::shared_ptr<QvNuSurf> SolidDisc(const QvVector4f* aCircle, double a, double z, const QvMatrix4f& m) {
  const boost::shared_ptr<QvNuSurf> spDisc = Make<QvNuSurf>(kCirclePts, 4);
  const double at[4] = {0.0, kThird, 2.0 * kThird, 1.0};
  // The row at t = 0 puts all 13 points on the centre. For a radius of 2 the rows lie at 0,
  // 0.6666, 1.3332 and 2, and the last one matches the rim of the side built from the same circle.
  for (int J = 0; J < 4; ++J)
    for (int i = 0; i < kCirclePts; ++i)
      PutPlaced(*spDisc, m, aCircle[i].m_fX * a * at[J], aCircle[i].m_fY * a * at[J], z, i + 1, J + 1);
  // Thirteen points around make four cubic spans, so the U knots are set here. The four rows
  // across are a single cubic span, and W stays as constructed.
  spDisc->InitFullIntKnots(QV_PARAMDIR_U);
  return spDisc;
}

}  // namespace

// Each 4 × 4 array must come with its corners set at [0][0], [3][0], [0][3] and [3][3]; the other
// twelve entries are overwritten in the caller's arrays. A null argument returns before anything
// is written.
void QvGeoModeler::CalcPlane(double (*x)[4], double (*y)[4], double (*z)[4], const boost::shared_ptr<QvNuSurf>& spSurf) {
  if (!x || !y || !z || !spSurf) return;
  const auto Fill = [](double (*g)[4]) {
    const auto Between = [](double a, double b, double t) { return a + t * (b - a); };
    for (const double t : {0.33, 0.66}) {
      const int k = t < 0.5 ? 1 : 2;
      g[k][0] = Between(g[0][0], g[3][0], t);
      g[0][k] = Between(g[0][0], g[0][3], t);
      g[k][3] = Between(g[0][3], g[3][3], t);
      g[3][k] = Between(g[3][0], g[3][3], t);
    }
    // The inner points blend between rows 0 and 3, so the edge loop must have run first. With
    // corners 0 at [0][0], 10 at [0][3], 20 at [3][0] and 30 at [3][3], the edges give 3.3 at
    // [0][1] and 23.3 at [3][1], and [1][1] becomes 3.3 + 0.33 × 20 = 9.9.
    for (const int c : {1, 2})
      for (const double t : {0.33, 0.66}) g[t < 0.5 ? 1 : 2][c] = Between(g[0][c], g[3][c], t);
  };
  Fill(x);
  Fill(y);
  Fill(z);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      QvVector4f v(x[r][c], y[r][c], z[r][c]);
      spSurf->Set_vVertex(&v, r + 1, c + 1, static_cast<qvPtDomain>(0));
    }
}

// The four corners must follow one another around the outline, since each is joined to the next.
// The direction is not normalised: a direction of length 2 with a depth of 5 raises the slab by
// 10.
boost::shared_ptr<QvItem> QvGeoModeler::GenSlab(QvVector4f* pvCorners, double fDepth, QvVector4f* pvDirection, bool bWrap,
                                                bool /*bUnused*/, boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvCorners || !pvDirection) return {};
  const bool bCaps = Get_bSolidCaps();
  const boost::shared_ptr<QvNuSurf> spSide = Make<QvNuSurf>(kCirclePts, 4);
  const double aH[4] = {0.0, kThird * fDepth, 2.0 * kThird * fDepth, fDepth};
  for (int g = 0; g < 4; ++g) {
    const QvVector4f vOffset = *pvDirection * aH[g];
    for (int k = 0; k < 4; ++k) {
      // The modulo joins corner 3 back to corner 0 and so closes the outline.
      const QvVector4f a = pvCorners[k], b = pvCorners[(k + 1) % 4];
      const QvVector4f aEdge[4] = {a, a + (b - a) * 0.33, a + (b - a) * 0.66, b};
      for (int e = 0; e < 4; ++e) {
        QvVector4f v = aEdge[e] + vOffset;
        // Edge k fills points 3k + 1 to 3k + 4: 1 to 4, 4 to 7, 7 to 10 and 10 to 13. Neighbouring
        // edges write their common corner twice with the same value, and point 13 repeats point 1.
        spSide->Set_vVertex(&v, 3 * k + 1 + e, g + 1, static_cast<qvPtDomain>(0));
      }
    }
  }
  spSide->InitFullIntKnots(QV_PARAMDIR_U);
  std::vector<boost::shared_ptr<QvNuSurf>> vspPatches{spSide};
  if (bCaps) {
    for (const double fLift : {0.0, fDepth}) {
      double x[4][4] = {}, y[4][4] = {}, z[4][4] = {};
      // Corners 0, 1, 2 and 3 go to [0][0], [3][0], [3][3] and [0][3], walking around the grid as
      // they walk around the outline. Swapping the last two would make the cap cross itself.
      const int aiRow[4] = {0, 3, 3, 0}, aiCol[4] = {0, 0, 3, 3};
      for (int k = 0; k < 4; ++k) {
        const QvVector4f v = pvCorners[k] + *pvDirection * fLift;
        x[aiRow[k]][aiCol[k]] = v.m_fX;
        y[aiRow[k]][aiCol[k]] = v.m_fY;
        z[aiRow[k]][aiCol[k]] = v.m_fZ;
      }
      const boost::shared_ptr<QvNuSurf> spCap = Make<QvNuSurf>(4, 4);
      CalcPlane(x, y, z, spCap);
      vspPatches.push_back(spCap);
    }
  }
  return WrapSolid(L"Slab", vspPatches, bWrap, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenTaurus(QvVector4f* pvCenter, double fRadius1, double fRadius2, double fAngle1,
                                                  double fAngle2, bool bWrap, bool bTessellate,
                                                  boost::shared_ptr<QvGeometry> spGeometry) {
  const QvMatrix4f m = SolidPlacement(pvCenter, fAngle1, fAngle2);
  // Equal radii would leave a tube of no thickness, so no surface is made.
  if (fRadius1 == fRadius2) return {};
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(kCirclePts, kCirclePts);
  SetSolidShape(*spSurf, QV_SURFACESHAPE_TAURUS);
  spSurf->InitFullIntKnots(QV_PARAMDIR_U);
  spSurf->InitFullIntKnots(QV_PARAMDIR_W);
  const double R1 = std::max(fRadius1, fRadius2), R0 = std::min(fRadius1, fRadius2);
  // The two radii are the inner and outer reach of the ring, in either order. With 5 and 3 the
  // tube radius r is 1 and its centre line Rc is 4, so the ring spans 3 to 5.
  const double r = (R1 - R0) * 0.5, Rc = R0 + r;
  QvVector4f aCircle[kCirclePts];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  for (int i = 0; i < kCirclePts; ++i) {
    // Index i goes around the tube's section: the circle's x widens or narrows the ring and its y
    // gives the height. Index j then carries that ring around the axis.
    const double fRing = Rc + r * aCircle[i].m_fX, fZ = r * aCircle[i].m_fY;
    for (int j = 0; j < kCirclePts; ++j)
      PutPlaced(*spSurf, m, aCircle[j].m_fX * fRing, aCircle[j].m_fY * fRing, fZ, j + 1, i + 1);
  }
  return ProcessNewPrimitive(spSurf, L"Taurus", bWrap, bTessellate, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenCone(QvVector4f* pvCenter, double fRadius, double fHeight, double fAngle1,
                                                double fAngle2, bool bWrap, bool /*bUnused*/,
                                                boost::shared_ptr<QvGeometry> spGeometry) {
  const bool bCaps = Get_bSolidCaps();
  const QvMatrix4f m = SolidPlacement(pvCenter, fAngle1, fAngle2);
  const boost::shared_ptr<QvNuSurf> spSide = Make<QvNuSurf>(kCirclePts, 4);
  SetSolidShape(*spSide, QV_SURFACESHAPE_CONE);
  QvVector4f aCircle[kCirclePts];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  // The radii shrink as the heights in az grow. A radius of 3 gives rows of 3, 1.9998, 0.9999 and
  // 0, the last putting all 13 points on the apex.
  const double ar[4] = {fRadius, 2.0 * kThird * fRadius, kThird * fRadius, 0.0};
  const double az[4] = {0.0, kThird * fHeight, 2.0 * kThird * fHeight, fHeight};
  for (int J = 0; J < 4; ++J)
    for (int i = 0; i < kCirclePts; ++i)
      PutPlaced(*spSide, m, aCircle[i].m_fX * ar[J], aCircle[i].m_fY * ar[J], az[J], i + 1, J + 1);
  spSide->InitFullIntKnots(QV_PARAMDIR_U);
  std::vector<boost::shared_ptr<QvNuSurf>> vspPatches{spSide};
  // Only the base needs a disc, because the side already closes at the apex.
  if (bCaps) vspPatches.push_back(SolidDisc(aCircle, fRadius, 0.0, m));
  return WrapSolid(L"Cone", vspPatches, bWrap, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenCylinder(QvVector4f* pvCenter, double fRadius, double fHeight, double fAngle1,
                                                    double fAngle2, bool bWrap, bool /*bUnused*/,
                                                    boost::shared_ptr<QvGeometry> spGeometry) {
  const bool bCaps = Get_bSolidCaps();
  const QvMatrix4f m = SolidPlacement(pvCenter, fAngle1, fAngle2);
  const boost::shared_ptr<QvNuSurf> spSide = Make<QvNuSurf>(kCirclePts, 4);
  SetSolidShape(*spSide, QV_SURFACESHAPE_CYLINDER);
  QvVector4f aCircle[kCirclePts];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  const double az[4] = {0.0, kThird * fHeight, 2.0 * kThird * fHeight, fHeight};
  for (int J = 0; J < 4; ++J)
    for (int i = 0; i < kCirclePts; ++i)
      PutPlaced(*spSide, m, aCircle[i].m_fX * fRadius, aCircle[i].m_fY * fRadius, az[J], i + 1, J + 1);
  spSide->InitFullIntKnots(QV_PARAMDIR_U);
  std::vector<boost::shared_ptr<QvNuSurf>> vspPatches{spSide};
  if (bCaps) {
    // Both discs reuse the side's circle, radius and matrix, so their rims fall on its first and
    // last rows.
    vspPatches.push_back(SolidDisc(aCircle, fRadius, fHeight, m));
    vspPatches.push_back(SolidDisc(aCircle, fRadius, 0.0, m));
  }
  return WrapSolid(L"Cylinder", vspPatches, bWrap, spGeometry);
}

boost::shared_ptr<QvNuSurf> QvGeoModeler::GetSphereSurf(QvVector4f* pvCenter, double fRadius, double fAngle1, double fAngle2) {
  const QvMatrix4f m = SolidPlacement(pvCenter, fAngle1, fAngle2);
  // Half a circle is two cubic arcs that share a point, hence 2 × 3 + 1 = 7 rows from pole to
  // pole.
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(kCirclePts, 7);
  SetSolidShape(*spSurf, QV_SURFACESHAPE_SPHERE);
  QvVector4f aCircle[kCirclePts];
  QvVector4f::DefCirclePts_bspl(aCircle, false);
  // The first seven circle points run from the north pole over +x to the south pole.
  for (int i = 0; i < kCirclePts; ++i)
    for (int k = 0; k < 7; ++k) {
      const double px = aCircle[k].m_fX, py = aCircle[k].m_fY;
      // The profile's x becomes the radius of a ring and its y the height. At k = 0 and k = 6 the
      // ring shrinks to a pole; at k = 3 it is the equator, with the full radius at height 0.
      PutPlaced(*spSurf, m, fRadius * px * aCircle[i].m_fX, fRadius * px * aCircle[i].m_fY, fRadius * py, i + 1, k + 1);
    }
  spSurf->InitFullIntKnots(QV_PARAMDIR_U);
  spSurf->InitFullIntKnots(QV_PARAMDIR_W);
  return spSurf;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenSphere(QvVector4f* pvCenter, double fRadius, double fAngle1, double fAngle2,
                                                  bool bWrap, bool bTessellate, boost::shared_ptr<QvGeometry> spGeometry) {
  return ProcessNewPrimitive(GetSphereSurf(pvCenter, fRadius, fAngle1, fAngle2), L"Sphere", bWrap, bTessellate, spGeometry);
}
