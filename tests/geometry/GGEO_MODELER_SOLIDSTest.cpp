// The modeller's NURBS solids against textbook geometry: the surfaces, sampled here on a fine
// grid, keep their radius and have the area (and the sphere the volume) of the closed formulas
// within a bound that shrinks as the sampling grows; the control nets have their poles, apex and
// rows where the construction puts them; caps follow the preference; placement turns and moves.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

constexpr double kSolidPi = 3.14159265358979323846;
constexpr qvPtDomain kSolidDomain = static_cast<qvPtDomain>(0);

QvVector4f SolidNet(QvNuSurf& surf, int i, int j) {
  QvVector4f v;
  surf.Get_vVertex(&v, i, j, kSolidDomain);
  return v;
}

// The surface sampled on an n × n grid of its parameter domain.
std::vector<std::vector<QvVector4f>> SolidSample(const QvNuSurf& surf, int n) {
  double u0 = 0, u1 = 0, w0 = 0, w1 = 0;
  surf.Get_fKnot(false, surf.m_korder_u, &u0);
  surf.Get_fKnot(false, surf.m_npts + 1, &u1);
  surf.Get_fKnot(true, surf.m_korder_w, &w0);
  surf.Get_fKnot(true, surf.m_mpts + 1, &w1);
  std::vector<std::vector<QvVector4f>> g(static_cast<std::size_t>(n + 1), std::vector<QvVector4f>(static_cast<std::size_t>(n + 1)));
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j)
      surf.Get_vParamPt(u0 + (u1 - u0) * i / n, w0 + (w1 - w0) * j / n, &g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  return g;
}

// The area of the sampled grid as triangles, and the signed volume they enclose with the origin.
void SolidAreaAndVolume(const std::vector<std::vector<QvVector4f>>& g, double* pfArea, double* pfVolume) {
  double fArea = 0, fVolume = 0;
  for (std::size_t i = 0; i + 1 < g.size(); ++i)
    for (std::size_t j = 0; j + 1 < g[i].size(); ++j)
      for (const auto& t : {std::array<QvVector4f, 3>{g[i][j], g[i + 1][j], g[i + 1][j + 1]},
                            std::array<QvVector4f, 3>{g[i][j], g[i + 1][j + 1], g[i][j + 1]}}) {
        fArea += 0.5 * (t[1] - t[0]).CrossProd(t[2] - t[0]).Get_fLength();
        fVolume += t[0].DotProd(t[1].CrossProd(t[2])) / 6.0;
      }
  *pfArea = fArea;
  *pfVolume = fVolume;
}

class GeoModelerSolids : public ::testing::Test {
protected:
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerSolids, TheRoundSolidsHaveTheAreaOfTheirFormulas) {
  QvVector4f vOrigin;
  struct Case {
    const char* szName;
    boost::shared_ptr<QvNuSurf> spSurf;
    double fArea;
  };
  const std::vector<Case> vCases{
      {"sphere r 2", m_spModeler->GetSphereSurf(&vOrigin, 2.0, 0, 0), 4 * kSolidPi * 4},
      {"torus 3, 1", boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTaurus(&vOrigin, 3, 1, 0, 0, false, false, {})),
       4 * kSolidPi * kSolidPi * 2 * 1},
      {"cylinder 1.5 × 4", boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenCylinder(&vOrigin, 1.5, 4, 0, 0, false, false, {})),
       2 * kSolidPi * 1.5 * 4},
      {"cone 2 × 3", boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenCone(&vOrigin, 2, 3, 0, 0, false, false, {})),
       kSolidPi * 2 * std::sqrt(4.0 + 9.0)}};
  for (const Case& c : vCases) {
    ASSERT_TRUE(c.spSurf) << c.szName;
    double fPrevError = 1e9;
    for (const int n : {8, 32, 128}) {
      double fArea = 0, fVolume = 0;
      SolidAreaAndVolume(SolidSample(*c.spSurf, n), &fArea, &fVolume);
      const double fError = std::fabs(fArea - c.fArea) / c.fArea;
      // The Bezier circle of κ = 0.5523 strays from the true circle by under 0.03 %; the coarse
      // grids' chords cut the area by more.
      EXPECT_LT(fError, n == 128 ? 1e-3 : 0.15) << c.szName << " at " << n;
      EXPECT_LT(fError, fPrevError + 1e-4) << c.szName << " at " << n;
      fPrevError = fError;
    }
  }
}

TEST_F(GeoModelerSolids, TheSphereKeepsItsRadiusAndVolumeAndItsPoles) {
  QvVector4f vOrigin;
  const boost::shared_ptr<QvNuSurf> spSphere = m_spModeler->GetSphereSurf(&vOrigin, 1.0, 0, 0);
  ASSERT_TRUE(spSphere);
  EXPECT_EQ(spSphere->m_npts, 13);
  EXPECT_EQ(spSphere->m_mpts, 7);
  EXPECT_EQ(spSphere->m_eShape, QV_SURFACESHAPE_SPHERE);
  for (int i = 1; i <= 13; ++i) {
    const QvVector4f n = SolidNet(*spSphere, i, 1), s = SolidNet(*spSphere, i, 7);
    EXPECT_NEAR(n.m_fX, 0, 1e-12);
    EXPECT_NEAR(n.m_fY, 0, 1e-12);
    EXPECT_NEAR(n.m_fZ, 1, 1e-12);
    EXPECT_NEAR(s.m_fZ, -1, 1e-12);
    EXPECT_NEAR(std::hypot(s.m_fX, s.m_fY), 0, 1e-12);
  }
  const auto g = SolidSample(*spSphere, 128);
  for (const auto& row : g)
    // Two Bezier circles multiplied: twice the 0.03 % of one at most.
    for (const QvVector4f& p : row) EXPECT_NEAR(p.Get_fLength(), 1.0, 6e-4);
  double fArea = 0, fVolume = 0;
  SolidAreaAndVolume(g, &fArea, &fVolume);
  EXPECT_NEAR(std::fabs(fVolume), 4.0 / 3.0 * kSolidPi, 4.0 / 3.0 * kSolidPi * 2e-3);

  // The program turns degrees into radians by 0.017453292, a few 1e-8 short of a right angle.
  // Turned 90 degrees about x and moved to (1, 2, 3): the north pole turns onto −y.
  QvVector4f vCentre(1, 2, 3);
  const boost::shared_ptr<QvNuSurf> spTurned = m_spModeler->GetSphereSurf(&vCentre, 2.0, 90, 0);
  const QvVector4f p = SolidNet(*spTurned, 1, 1);
  EXPECT_NEAR(p.m_fX, 1, 1e-6);
  EXPECT_NEAR(p.m_fY, 0, 1e-6);
  EXPECT_NEAR(p.m_fZ, 3, 1e-6);
  // The second angle turns about y first: 90 about y takes the pole to +x before the tilt about x.
  const boost::shared_ptr<QvNuSurf> spBoth = m_spModeler->GetSphereSurf(&vCentre, 2.0, 90, 90);
  const QvVector4f q = SolidNet(*spBoth, 1, 1);
  EXPECT_NEAR(q.m_fX, 3, 1e-6);
  EXPECT_NEAR(q.m_fY, 2, 1e-6);
  EXPECT_NEAR(q.m_fZ, 3, 1e-6);
}

TEST_F(GeoModelerSolids, TheTorusLiesBetweenItsRadiiWhicheverComesFirst) {
  QvVector4f vOrigin;
  for (const auto& [a, b] : {std::pair<double, double>{3, 1}, {1, 3}}) {
    const boost::shared_ptr<QvNuSurf> spTorus =
        boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenTaurus(&vOrigin, a, b, 0, 0, false, false, {}));
    ASSERT_TRUE(spTorus);
    EXPECT_EQ(spTorus->m_eShape, QV_SURFACESHAPE_TAURUS);
    // Every sampled point lies at the tube radius 1 from the ring of radius 2.
    for (const auto& row : SolidSample(*spTorus, 48))
      for (const QvVector4f& p : row) EXPECT_NEAR(std::hypot(std::hypot(p.m_fX, p.m_fY) - 2.0, p.m_fZ), 1.0, 2e-3);
    // At the sweep point (0, 1) the profile's control points lie 1 to 3 from the axis.
    double fMin = 9, fMax = 0;
    for (int i = 1; i <= 13; ++i) {
      const QvVector4f p = SolidNet(*spTorus, 1, i);
      EXPECT_NEAR(p.m_fX, 0, 1e-12);
      fMin = std::min(fMin, p.m_fY);
      fMax = std::max(fMax, p.m_fY);
    }
    EXPECT_NEAR(fMin, 1, 1e-12);
    EXPECT_NEAR(fMax, 3, 1e-12);
  }
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  EXPECT_FALSE(m_spModeler->GenTaurus(&vOrigin, 2, 2, 0, 0, true, false, spScene));
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 0u);
}

TEST_F(GeoModelerSolids, TheConeNarrowsToItsApexAndTheCylinderKeepsItsRadius) {
  QvVector4f vOrigin;
  const boost::shared_ptr<QvNuSurf> spCone =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenCone(&vOrigin, 2, 3, 0, 0, false, false, {}));
  ASSERT_TRUE(spCone);
  EXPECT_EQ(spCone->m_eShape, QV_SURFACESHAPE_CONE);
  for (int i = 1; i <= 13; ++i) {
    const QvVector4f p = SolidNet(*spCone, i, 4);
    EXPECT_NEAR(p.m_fX, 0, 1e-12);
    EXPECT_NEAR(p.m_fY, 0, 1e-12);
    EXPECT_NEAR(p.m_fZ, 3, 1e-12);
  }
  for (const auto& row : SolidSample(*spCone, 32))
    for (const QvVector4f& p : row) EXPECT_NEAR(std::hypot(p.m_fX, p.m_fY), 2.0 * (1.0 - p.m_fZ / 3.0), 2e-3);
  const boost::shared_ptr<QvNuSurf> spCylinder =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenCylinder(&vOrigin, 1.5, 4, 0, 0, false, false, {}));
  ASSERT_TRUE(spCylinder);
  for (const auto& row : SolidSample(*spCylinder, 32))
    for (const QvVector4f& p : row) {
      EXPECT_NEAR(std::hypot(p.m_fX, p.m_fY), 1.5, 1e-3);
      EXPECT_GE(p.m_fZ, -1e-9);
      EXPECT_LE(p.m_fZ, 4 + 1e-9);
    }
}

TEST_F(GeoModelerSolids, CapsComeWithThePreference) {
  QvVector4f vOrigin, aSquare[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  QvVector4f vUp(0, 0, 2, 0);
  struct Case {
    const char* szName;
    std::function<boost::shared_ptr<QvItem>(const boost::shared_ptr<QvGeometry>&)> fnMake;
    const wchar_t* wszName;
    unsigned nWithCaps;
  };
  const std::vector<Case> vCases{
      {"slab", [&](const auto& sp) { return m_spModeler->GenSlab(aSquare, 1.0, &vUp, true, false, sp); }, L"Slab", 3},
      {"cone", [&](const auto& sp) { return m_spModeler->GenCone(&vOrigin, 1, 1, 0, 0, true, false, sp); }, L"Cone", 2},
      {"cylinder", [&](const auto& sp) { return m_spModeler->GenCylinder(&vOrigin, 1, 1, 0, 0, true, false, sp); },
       L"Cylinder", 3}};
  for (const Case& c : vCases)
    for (const int nCap : {0, 1}) {
      m_prefs->m_mapInts[L"UIStates.nCAP"] = nCap;
      const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
      const boost::shared_ptr<QvGeometry> spSolid = boost::dynamic_pointer_cast<QvGeometry>(c.fnMake(spScene));
      ASSERT_TRUE(spSolid) << c.szName;
      EXPECT_EQ(spSolid->Get_wszName(), c.wszName);
      EXPECT_EQ(spSolid->Get_nItems(QV_GEOROOT_SURFACE), nCap ? c.nWithCaps : 1u) << c.szName << " caps " << nCap;
      EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
    }
  // Unwrapped, the side is the result and the caps join the scene beside it.
  m_prefs->m_mapInts[L"UIStates.nCAP"] = 1;
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvNuSurf> spSide =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenCylinder(&vOrigin, 1, 1, 0, 0, false, false, spScene));
  ASSERT_TRUE(spSide);
  EXPECT_EQ(spSide->m_eShape, QV_SURFACESHAPE_CYLINDER);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 3u);
}

TEST_F(GeoModelerSolids, TheSlabFollowsItsDirectionUnnormalisedAndItsCapsAreFlat) {
  m_prefs->m_mapInts[L"UIStates.nCAP"] = 1;
  QvVector4f aSquare[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  QvVector4f vUp(0, 0, 2, 0);
  const boost::shared_ptr<QvGeometry> spSlab =
      boost::dynamic_pointer_cast<QvGeometry>(m_spModeler->GenSlab(aSquare, 1.0, &vUp, true, false, {}));
  ASSERT_TRUE(spSlab);
  const boost::shared_ptr<QvNuSurf> spSide = boost::dynamic_pointer_cast<QvNuSurf>(spSlab->Get_spItem(QV_GEOROOT_SURFACE, 0));
  ASSERT_TRUE(spSide);
  ASSERT_EQ(spSide->m_npts, 13);
  const double afZ[4] = {0, 0.6666, 1.3332, 2};
  for (int g = 1; g <= 4; ++g)
    for (int i = 1; i <= 13; ++i) EXPECT_NEAR(SolidNet(*spSide, i, g).m_fZ, afZ[g - 1], 1e-12) << g;
  // The outline closes: u 13 repeats P0, and edge points sit at 0.33 and 0.66 of each edge.
  EXPECT_NEAR(SolidNet(*spSide, 13, 1).m_fX, 0, 1e-12);
  EXPECT_NEAR(SolidNet(*spSide, 2, 1).m_fX, 0.33, 1e-12);
  EXPECT_NEAR(SolidNet(*spSide, 6, 1).m_fY, 0.66, 1e-12);
  // Each cap lies in the plane through three of its corners (normal by the cross product).
  for (unsigned k = 1; k <= 2; ++k) {
    const boost::shared_ptr<QvNuSurf> spCap = boost::dynamic_pointer_cast<QvNuSurf>(spSlab->Get_spItem(QV_GEOROOT_SURFACE, k));
    ASSERT_TRUE(spCap);
    const QvVector4f a = SolidNet(*spCap, 1, 1), b = SolidNet(*spCap, 4, 1), c = SolidNet(*spCap, 1, 4);
    const QvVector4f n = (b - a).CrossProd(c - a);
    ASSERT_GT(n.Get_fLength(), 0.5);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR((SolidNet(*spCap, i, j) - a).DotProd(n), 0.0, 1e-12) << k;
    EXPECT_NEAR(a.m_fZ, k == 1 ? 0.0 : 2.0, 1e-12);
  }
}

TEST_F(GeoModelerSolids, APlaneNetFillsTheCornersAtItsFractions) {
  // Corners of a tilted quadrilateral: (0,0,0), (3,0,3) at [0][3], (0,6,0) at [3][0], (3,6,3) at [3][3].
  double x[4][4] = {}, y[4][4] = {}, z[4][4] = {};
  x[0][3] = 3; z[0][3] = 3;
  y[3][0] = 6;
  x[3][3] = 3; y[3][3] = 6; z[3][3] = 3;
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(4, 4);
  QvGeoModeler::CalcPlane(x, y, z, spSurf);
  const double af[4] = {0, 0.33, 0.66, 1};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const QvVector4f p = SolidNet(*spSurf, r + 1, c + 1);
      EXPECT_NEAR(p.m_fX, 3 * af[c], 1e-12) << r << c;
      EXPECT_NEAR(p.m_fY, 6 * af[r], 1e-12) << r << c;
      EXPECT_NEAR(p.m_fZ, p.m_fX, 1e-12) << r << c;
    }
}
