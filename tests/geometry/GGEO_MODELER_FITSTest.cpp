// The modeller's surface fits: the cubic fit passes through its points, least squares reproduces a
// plane's points (a plane lies in the span of any B-spline basis) and is cut to fewer control points
// than points, under-supplied fits give nothing; and the surface point lands on what the ray hits,
// floating off it toward the ray.
#include "geometry/GGEO_MODELER.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// nu × nv points, u fastest, on the saddle z = x·y/4 over an uneven grid.
std::vector<QvVector4f> FitSaddle(int nu, int nv) {
  std::vector<QvVector4f> v;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double x = i + 0.2 * i * i, y = 1.5 * j;
      v.emplace_back(x, y, x * y / 4);
    }
  return v;
}

std::vector<double> FitKnots(const QvNuSurf& surf, bool bW) {
  std::vector<double> v;
  const int n = bW ? surf.m_nknots_w : surf.m_nknots_u;
  for (int i = 1; i <= n; ++i) {
    double f = 0;
    surf.Get_fKnot(bW, i, &f);
    if (v.empty() || f != v.back()) v.push_back(f);
  }
  return v;
}

class GeoModelerFits : public ::testing::Test {
protected:
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerFits, EachMethodMakesItsNetOrNothing) {
  struct Case {
    int nu, nv, cu, cw, eMethod;
    int nExpectU, nExpectW;  // 0: nothing made
  };
  for (const Case c : {Case{3, 3, 0, 0, 1, 5, 5}, Case{4, 6, 0, 0, 1, 6, 8}, Case{2, 5, 0, 0, 1, 0, 0},
                       Case{4, 4, 0, 0, 2, 4, 4}, Case{3, 3, 0, 0, 2, 0, 0},
                       Case{6, 6, 10, 10, 0, 5, 5}, Case{8, 7, 4, 5, 0, 4, 5}, Case{4, 6, 4, 4, 0, 0, 0},
                       Case{6, 6, 3, 4, 0, 0, 0}, Case{6, 6, 4, 4, 3, 0, 0}, Case{6, 6, 4, 4, -1, 0, 0}}) {
    std::vector<QvVector4f> vPts = FitSaddle(c.nu, c.nv);
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    const boost::shared_ptr<QvNuSurf> spSurf =
        boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenSurfFit(vPts.data(), c.nu, c.nv, c.cu, c.cw, c.eMethod, spScene));
    SCOPED_TRACE(testing::Message() << c.nu << "x" << c.nv << " method " << c.eMethod);
    if (!c.nExpectU) {
      EXPECT_FALSE(spSurf);
      EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 0u);
      continue;
    }
    ASSERT_TRUE(spSurf);
    EXPECT_EQ(spSurf->m_npts, c.nExpectU);
    EXPECT_EQ(spSurf->m_mpts, c.nExpectW);
    EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 1u);
  }
  EXPECT_FALSE(m_spModeler->GenSurfFit(nullptr, 4, 4, 4, 4, 1, {}));
}

TEST_F(GeoModelerFits, TheCubicFitPassesThroughItsPoints) {
  std::vector<QvVector4f> vPts = FitSaddle(5, 4);
  const boost::shared_ptr<QvNuSurf> spSurf =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenSurfFit(vPts.data(), 5, 4, 0, 0, 1, {}));
  ASSERT_TRUE(spSurf);
  const std::vector<double> vfU = FitKnots(*spSurf, false), vfW = FitKnots(*spSurf, true);
  ASSERT_EQ(vfU.size(), 5u);
  ASSERT_EQ(vfW.size(), 4u);
  for (std::size_t j = 0; j < 4; ++j)
    for (std::size_t i = 0; i < 5; ++i) {
      QvVector4f p;
      ASSERT_TRUE(spSurf->Get_vParamPt(vfU[i], vfW[j], &p));
      const QvVector4f& q = vPts[j * 5 + i];
      EXPECT_NEAR((p - q).Get_fLength(), 0.0, 1e-6) << i << "," << j;
    }
}

TEST_F(GeoModelerFits, LeastSquaresKeepsAPlanesPointsOnThePlane) {
  std::vector<QvVector4f> vPts;
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 8; ++i) vPts.emplace_back(i, j, 2.0 * i - 0.5 * j + 1.0);
  const boost::shared_ptr<QvNuSurf> spSurf =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenSurfFit(vPts.data(), 8, 7, 5, 4, 0, {}));
  ASSERT_TRUE(spSurf);
  double u0 = 0, u1 = 0, w0 = 0, w1 = 0;
  spSurf->Get_fKnot(false, 1, &u0);
  spSurf->Get_fKnot(false, spSurf->m_nknots_u, &u1);
  spSurf->Get_fKnot(true, 1, &w0);
  spSurf->Get_fKnot(true, spSurf->m_nknots_w, &w1);
  for (int a = 0; a <= 10; ++a)
    for (int b = 0; b <= 10; ++b) {
      QvVector4f p;
      ASSERT_TRUE(spSurf->Get_vParamPt(u0 + (u1 - u0) * a / 10, w0 + (w1 - w0) * b / 10, &p));
      EXPECT_NEAR(p.m_fZ, 2.0 * p.m_fX - 0.5 * p.m_fY + 1.0, 1e-6);
    }
}

TEST_F(GeoModelerFits, ASurfacePointLandsOnTheHitAndFloatsOffItTowardTheRay) {
  const QvVector4f vDown(0, 0, -1, 0), vUp(0, 0, 1, 0);
  EXPECT_FALSE(m_spModeler->GenSurfacePoint(QvVector4f(0, 0, 5), vDown, {}));
  // A scene with nothing in the ray's way makes no point.
  const boost::shared_ptr<QvGeometry> spEmpty = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  EXPECT_FALSE(m_spModeler->GenSurfacePoint(QvVector4f(0, 0, 5), vDown, spEmpty));
  EXPECT_EQ(spEmpty->Get_nItems(QV_GEOROOT_POINT), 0u);
  // A 2 x 2 square at z = 0 of a scene moved 4 up: the ray and the point are the scene's own
  // coordinates, so the move changes nothing; the point floats off the side the ray comes from.
  struct Case {
    float h;
    double fFromZ;
    QvVector4f vDir;
    double fX, fY, fZ;
  };
  for (const Case& c : {Case{0.0f, 5.0, vDown, 0.5, -0.25, 0.0}, Case{0.25f, 5.0, vDown, 0.5, -0.25, 0.25},
                        Case{0.25f, -5.0, vUp, 0.5, -0.25, -0.25}}) {
    m_prefs->m_mapFloats[L"UIStates.fSURF_PT_OFFSET"] = c.h;
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    const boost::shared_ptr<QvPolyMesh> spSquare = boost::make_shared<QvPolyMesh>();
    spSquare->AddQuad(-1.0, -1.0, 1.0, 1.0, 0.0);
    spScene->Add(spSquare, true);
    spScene->Set_vTranslation(0.0, 0.0, 4.0, false);
    const boost::shared_ptr<QvPoint> spPoint = boost::dynamic_pointer_cast<QvPoint>(
        m_spModeler->GenSurfacePoint(QvVector4f(0.5, -0.25, c.fFromZ), c.vDir, spScene));
    ASSERT_TRUE(spPoint) << c.h << " " << c.fFromZ;
    EXPECT_EQ(spPoint->m_ePointStyle, static_cast<qvPointStyle>(8));
    EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_POINT), 1u);
    const QvVector4f p = spPoint->Get_vVertex();
    EXPECT_NEAR(p.m_fX, c.fX, 1e-6) << c.h << " " << c.fFromZ;
    EXPECT_NEAR(p.m_fY, c.fY, 1e-6) << c.h << " " << c.fFromZ;
    EXPECT_NEAR(p.m_fZ, c.fZ, 1e-6) << c.h << " " << c.fFromZ;
  }
  // A ray beside the square misses it.
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvPolyMesh> spSquare = boost::make_shared<QvPolyMesh>();
  spSquare->AddQuad(-1.0, -1.0, 1.0, 1.0, 0.0);
  spScene->Add(spSquare, true);
  EXPECT_FALSE(m_spModeler->GenSurfacePoint(QvVector4f(3, 0, 5), vDown, spScene));
}
