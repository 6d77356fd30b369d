// Tubes, revolutions and edge surfaces: the tube's circles across its path, the revolution's rings
// at each point's distance from the axis, the Coons patch of three or four edges and the curve
// pairing that orients them.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

QvVector4f Net(QvNuSurf& s, int i, int j) {
  QvVector4f v;
  s.Get_vVertex(&v, i, j, kDomain);
  return v;
}

QvVector4f Ctl(const QvNuCurve& c, int i) {
  QvVector4f v;
  c.Get_vVertex(&v, i);
  return v;
}

// An open cubic curve through the given control points.
boost::shared_ptr<QvNuCurve> Curve(const std::vector<QvVector4f>& vPts) {
  const boost::shared_ptr<QvNuCurve> sp = boost::make_shared<QvNuCurve>(static_cast<int>(vPts.size()));
  for (std::size_t i = 0; i < vPts.size(); ++i) sp->Set_vVertex(&vPts[i], static_cast<int>(i) + 1);
  return sp;
}

// A straight run of n control points from a toward b.
boost::shared_ptr<QvNuCurve> Straight(const QvVector4f& a, const QvVector4f& b, int n) {
  std::vector<QvVector4f> v;
  for (int i = 0; i < n; ++i) v.push_back(a.Lerp(static_cast<double>(i) / (n - 1), &b));
  return Curve(v);
}

double Dot(const QvVector4f& a, const QvVector4f& b) { return a.m_fX * b.m_fX + a.m_fY * b.m_fY + a.m_fZ * b.m_fZ; }

class GeoModelerSweeps : public ::testing::Test {
protected:
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerSweeps, ATubePutsACircleAcrossItsPathAtEveryControlPoint) {
  const boost::shared_ptr<QvNuCurve> spPath = Straight(QvVector4f(0, 0, 0), QvVector4f(0, 0, 3), 4);
  const boost::shared_ptr<QvNuSurf> sp = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spPath, 0.5, false, 2, {}));
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->m_npts, 4);
  EXPECT_EQ(sp->m_mpts, 13);
  EXPECT_EQ(sp->m_eShape, QV_SURFACESHAPE_EXTRUSION);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 13; ++i) {
      const QvVector4f v = Net(*sp, j, i);
      EXPECT_NEAR(v.m_fZ, j - 1.0, 1e-12) << j << " " << i;
      const double r = std::hypot(v.m_fX, v.m_fY);
      if (i % 3 == 1) {
        EXPECT_NEAR(r, 0.5, 1e-12) << "the arcs' ends lie on the circle";
      }
    }
  // The around knots are the four quarter arcs; the along knots the path's.
  EXPECT_EQ(sp->m_vKnots_w[sp->m_nknots_w - 1], 4.0);
  EXPECT_EQ(sp->m_vKnots_u[sp->m_nknots_u - 1], (*spPath->m_pKnots)[spPath->m_nknots - 1]);

  // A right-angled corner: the circle there stands halfway between the two legs.
  const boost::shared_ptr<QvNuCurve> spBent =
      Curve({QvVector4f(0, 0, 0), QvVector4f(0, 0, 1), QvVector4f(1, 0, 1), QvVector4f(2, 0, 1)});
  const boost::shared_ptr<QvNuSurf> spCorner = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spBent, 1.0, false, 2, {}));
  ASSERT_TRUE(spCorner);
  const QvVector4f vHalf(std::sqrt(0.5), 0.0, std::sqrt(0.5), 0.0);
  for (int i = 1; i <= 13; i += 3) EXPECT_NEAR(Dot(Net(*spCorner, 2, i) - Ctl(*spBent, 2), vHalf), 0.0, 1e-12) << i;
}

TEST_F(GeoModelerSweeps, EndScalesCloseTheTubeAndTheMeshGoesIntoTheSceneOnce) {
  const boost::shared_ptr<QvNuCurve> spPath = Straight(QvVector4f(0, 0, 0), QvVector4f(3, 0, 0), 4);
  std::vector<double> vfStart = {0.01, 0.5}, vfEnd = {0.5, 0.01};
  const boost::shared_ptr<QvNuSurf> sp =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spPath, 2.0, vfStart, vfEnd, false, 2, {}));
  ASSERT_TRUE(sp);
  ASSERT_EQ(sp->m_npts, 8);
  for (const int j : {1, 8}) {
    const QvVector4f c = j == 1 ? QvVector4f(0, 0, 0) : QvVector4f(3, 0, 0);
    EXPECT_NEAR((Net(*sp, j, 1) - c).Get_fLength(), 0.02, 1e-12) << j;
    EXPECT_NEAR(Net(*sp, j, 4).m_fX, c.m_fX, 1e-12) << "in the plane across the path's end";
  }
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvPolyMesh> spMesh =
      boost::dynamic_pointer_cast<QvPolyMesh>(m_spModeler->GenTube(spPath, 2.0, true, 2, spScene));
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_nGridRows(), 2u * 13u);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
  EXPECT_TRUE(spScene->m_avspRoots[QV_GEOROOT_SURFACE].empty());
  // A path of one point has no direction; nothing is made.
  EXPECT_FALSE(m_spModeler->GenTube(boost::make_shared<QvNuCurve>(1), 1.0, false, 2, {}));
  EXPECT_FALSE(m_spModeler->GenTube({}, 1.0, false, 2, {}));
}

TEST_F(GeoModelerSweeps, RefineUFollowsARefinedCopyOfAPathWithoutInteriorKnots) {
  // Six points: the clamped knots 0,0,0,0, 1, 2, 3,3,3,3 have no repeated interior knot.
  const boost::shared_ptr<QvNuCurve> spPath = Straight(QvVector4f(0, 0, 0), QvVector4f(0, 0, 5), 6);
  ASSERT_EQ(spPath->Get_nInteriorKnots(), 0);
  const boost::shared_ptr<QvNuSurf> spPlain = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spPath, 0.1, false, 2, {}));
  ASSERT_TRUE(spPlain);
  EXPECT_EQ(spPlain->m_npts, 6);
  m_prefs->m_mapFlags[L"UIStates.bREFINE_U"] = true;
  const boost::shared_ptr<QvNuCurve> spRefined = spPath->GetAsRefined(1);
  ASSERT_TRUE(spRefined);
  const boost::shared_ptr<QvNuSurf> spFine = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spPath, 0.1, false, 2, {}));
  ASSERT_TRUE(spFine);
  EXPECT_EQ(spFine->m_npts, spRefined->m_npts);
  EXPECT_GT(spFine->m_npts, 6);
  EXPECT_EQ(spPath->m_npts, 6) << "the given path is not changed";
  // A single Bezier segment is followed as it is.
  const boost::shared_ptr<QvNuCurve> spSegment = Straight(QvVector4f(0, 0, 0), QvVector4f(0, 0, 3), 4);
  const boost::shared_ptr<QvNuSurf> spOne = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTube(spSegment, 0.1, false, 2, {}));
  ASSERT_TRUE(spOne);
  EXPECT_EQ(spOne->m_npts, 4);
}

TEST_F(GeoModelerSweeps, ARevolutionRingsEveryPointAtItsDistanceFromTheAxis) {
  const boost::shared_ptr<QvNuCurve> spProfile =
      Curve({QvVector4f(0, 0, 0), QvVector4f(1, 1, 0), QvVector4f(2, 2, 0), QvVector4f(0.5, 3, 0)});
  QvVector4f aAxis[2] = {QvVector4f(0, 0, 0), QvVector4f(0, 1, 0)};
  const boost::shared_ptr<QvNuSurf> sp = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenRevolve(aAxis, spProfile, false, {}));
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->m_npts, 4);
  EXPECT_EQ(sp->m_mpts, 13);
  EXPECT_EQ(sp->m_eShape, QV_SURFACESHAPE_REVOLUTION);
  for (int i = 1; i <= 4; ++i) {
    const QvVector4f p = Ctl(*spProfile, i);
    for (int j = 1; j <= 13; j += 3) {
      const QvVector4f v = Net(*sp, i, j);
      // (The fixed turn onto the y axis is as exact as the maths library's degree conversion.)
      EXPECT_NEAR(v.m_fY, p.m_fY, 1e-7) << i << " " << j;
      EXPECT_NEAR(std::hypot(v.m_fX, v.m_fZ), std::fabs(p.m_fX), 1e-7) << i << " " << j;
    }
  }
  // The point on the axis makes a ring of one point.
  for (int j = 1; j <= 13; ++j) EXPECT_NEAR(Net(*sp, 1, j).Get_fLength(), 0.0, 1e-12);
  QvVector4f aSame[2] = {QvVector4f(1, 1, 1), QvVector4f(1, 1, 1)};
  EXPECT_FALSE(m_spModeler->GenRevolve(aSame, spProfile, false, {}));
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvPolyMesh> spMesh =
      boost::dynamic_pointer_cast<QvPolyMesh>(m_spModeler->GenRevolve(aAxis, spProfile, true, spScene));
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_nGridRows(), 26u);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
}

TEST_F(GeoModelerSweeps, CurvesMeetAtTheirNearestEnds) {
  struct Case { QvVector4f b0, b1; bool bAtStarts; bool bReverseA, bReverseB; };
  const QvVector4f a0(0, 0, 0), a1(10, 0, 0);
  for (const Case& c : {Case{QvVector4f(0, 1, 0), QvVector4f(0, 9, 0), true, false, false},
                       Case{QvVector4f(0, 9, 0), QvVector4f(0, 1, 0), true, false, true},
                       Case{QvVector4f(10, 1, 0), QvVector4f(10, 9, 0), true, true, false},
                       Case{QvVector4f(10, 9, 0), QvVector4f(10, 1, 0), true, true, true},
                       Case{QvVector4f(0, 1, 0), QvVector4f(0, 9, 0), false, true, true},
                       Case{QvVector4f(10, 9, 0), QvVector4f(10, 1, 0), false, false, false},
                       Case{QvVector4f(0, 9, 0), QvVector4f(0, 1, 0), false, true, false}}) {
    const boost::shared_ptr<QvNuCurve> a = Straight(a0, a1, 4), b = Straight(c.b0, c.b1, 4);
    QvNuCurve::MakeEndsMeet(a, b, c.bAtStarts);
    EXPECT_EQ(Ctl(*a, 1).m_fX, c.bReverseA ? 10.0 : 0.0);
    EXPECT_EQ(Ctl(*b, 1).m_fY, c.bReverseB ? c.b1.m_fY : c.b0.m_fY);
  }
  QvNuCurve::MakeEndsMeet(Straight(a0, a1, 4), {}, true);  // nothing to pair
}

TEST_F(GeoModelerSweeps, FourEdgesMakeACoonsPatchAndThreeMeetInAPoint) {
  // The edges of the unit square in x-y, given in awkward directions.
  const boost::shared_ptr<QvNuCurve> c0 = Straight(QvVector4f(0, 0, 0), QvVector4f(0, 1, 0), 5);   // x = 0
  const boost::shared_ptr<QvNuCurve> c1 = Straight(QvVector4f(1, 0, 0), QvVector4f(0, 0, 0), 4);   // y = 0, back to front
  const boost::shared_ptr<QvNuCurve> c2 = Straight(QvVector4f(1, 1, 0), QvVector4f(1, 0, 0), 5);   // x = 1, back to front
  const boost::shared_ptr<QvNuCurve> c3 = Straight(QvVector4f(0, 1, 0), QvVector4f(1, 1, 0), 4);   // y = 1
  std::vector<boost::shared_ptr<QvNuCurve>> vsp = {c0, c1, c2, c3};
  std::vector<boost::shared_ptr<QvNuSurf>> vspSurfaces;
  const boost::shared_ptr<QvNuSurf> sp = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenEdgeSurf(vsp, vspSurfaces, {}));
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->m_npts, 5);
  EXPECT_EQ(sp->m_mpts, 4);
  EXPECT_EQ(sp->m_eShape, QV_SURFACESHAPE_EDGE_SURF);
  EXPECT_EQ(Ctl(*c1, 1).m_fX, 0.0) << "the edge given back to front stays reversed";
  // The Coons patch of a square's straight edges is the bilinear square itself.
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 4; ++j) {
      EXPECT_NEAR(Net(*sp, i, j).m_fY, (i - 1) / 4.0, 1e-12);
      EXPECT_NEAR(Net(*sp, i, j).m_fX, (j - 1) / 3.0, 1e-12);
    }

  // Three edges: the last row shrinks to the end of c2 away from c1.
  const boost::shared_ptr<QvNuCurve> t0 = Straight(QvVector4f(0, 0, 0), QvVector4f(0, 1, 0), 5);
  const boost::shared_ptr<QvNuCurve> t1 = Straight(QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), 4);
  const boost::shared_ptr<QvNuCurve> t2 = Straight(QvVector4f(0, 1, 0), QvVector4f(1, 0, 0), 5);
  std::vector<boost::shared_ptr<QvNuCurve>> vspThree = {t0, t1, t2};
  const boost::shared_ptr<QvNuSurf> spTri = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenEdgeSurf(vspThree, vspSurfaces, {}));
  ASSERT_TRUE(spTri);
  for (int j = 1; j <= 4; ++j) {
    EXPECT_NEAR(Net(*spTri, 5, j).m_fX, 0.0, 1e-12);
    EXPECT_NEAR(Net(*spTri, 5, j).m_fY, 1.0, 1e-12);
  }
  EXPECT_EQ(Ctl(*t2, 1).m_fX, 1.0) << "c2 runs from the end of c1";

  // Opposite edges of different counts, a wrong number of edges, an empty surface entry.
  std::vector<boost::shared_ptr<QvNuCurve>> vspBad = {c0, c1, Straight(QvVector4f(1, 1, 0), QvVector4f(1, 0, 0), 4), c3};
  EXPECT_FALSE(m_spModeler->GenEdgeSurf(vspBad, vspSurfaces, {}));
  std::vector<boost::shared_ptr<QvNuCurve>> vspTwo = {c0, c1};
  EXPECT_FALSE(m_spModeler->Compatible_EdgeSurf(vspTwo, vspSurfaces, {}));
  std::vector<boost::shared_ptr<QvNuSurf>> vspEmpty(1);
  EXPECT_FALSE(m_spModeler->GenEdgeSurf(vsp, vspEmpty, {}));
  EXPECT_TRUE(m_spModeler->Compatible_EdgeSurf(vsp, vspSurfaces, {}));
}
