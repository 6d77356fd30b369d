// The modeller's lofts: the surface passes through the sections placed across a straight path
// along z (where the frame is the identity, so a section's ends land at its own half-width), the
// two-section loft's middle section lies halfway, the single loft's scales step to the end scale,
// and what cannot be lofted gives nothing.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// An open cubic through the points with the knots given.
boost::shared_ptr<QvNuCurve> LoftCurve(const std::vector<QvVector4f>& vPts, const std::vector<double>& vfKnots) {
  const boost::shared_ptr<QvNuCurve> sp = Make<QvNuCurve>(static_cast<int>(vPts.size()));
  for (std::size_t k = 0; k < vPts.size(); ++k) sp->Set_vCtlRow(vPts[k], static_cast<int>(k) + 1);
  for (std::size_t k = 0; k < vfKnots.size(); ++k) sp->Set_fKnot(static_cast<int>(k) + 1, vfKnots[k]);
  return sp;
}

// A straight section across x of the half-width, 7 evenly spaced control points, 5 samples.
boost::shared_ptr<QvNuCurve> LoftSection(double fHalf) {
  std::vector<QvVector4f> v;
  for (int k = 0; k < 7; ++k) v.emplace_back(-fHalf + k * fHalf / 3.0, 0.0, 0.0);
  return LoftCurve(v, {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4});
}

// The straight path from z = 0 to z = 10 as one Bezier segment: the point at t is (0, 0, 10 t).
boost::shared_ptr<QvNuCurve> LoftPath() {
  return LoftCurve({QvVector4f(0, 0, 0), QvVector4f(0, 0, 10.0 / 3), QvVector4f(0, 0, 20.0 / 3), QvVector4f(0, 0, 10)},
               {0, 0, 0, 0, 1, 1, 1, 1});
}

// The distinct knots of a direction: the parameters of the fitted data rows.
std::vector<double> LoftKnots(const QvNuSurf& surf, bool bW) {
  std::vector<double> v;
  const int n = bW ? surf.m_nknots_w : surf.m_nknots_u;
  for (int i = 1; i <= n; ++i) {
    double f = 0;
    surf.Get_fKnot(bW, i, &f);
    if (v.empty() || f != v.back()) v.push_back(f);
  }
  return v;
}

class GeoModelerLofts : public ::testing::Test {
protected:
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerLofts, TwoSectionsGiveThreePlacedRowsTheMiddleHalfway) {
  std::vector<boost::shared_ptr<QvNuCurve>> vspSections{LoftSection(1.0), LoftSection(3.0)};
  std::vector<double> vfParams{0.2, 0.8};
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvNuSurf> spSurf =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenLoft_multi(LoftPath(), vspSections, vfParams, spScene));
  ASSERT_TRUE(spSurf);
  EXPECT_EQ(spSurf->m_npts, 5 + 2);
  EXPECT_EQ(spSurf->m_mpts, 3 + 2);
  EXPECT_EQ(spSurf->m_eShape, QV_SURFACESHAPE_LOFT_SURF);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 1u);
  const std::vector<double> vfU = LoftKnots(*spSurf, false), vfW = LoftKnots(*spSurf, true);
  ASSERT_EQ(vfU.size(), 5u);
  ASSERT_EQ(vfW.size(), 3u);
  // Sections at z = 2, 5, 8; half-widths 1, 2 (halfway) and 3; each row spans its section.
  const double afZ[3] = {2, 5, 8}, afHalf[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    for (const auto& [iu, fX] : {std::pair<int, double>{0, -afHalf[i]}, {2, 0.0}, {4, afHalf[i]}}) {
      QvVector4f p;
      ASSERT_TRUE(spSurf->Get_vParamPt(vfU[static_cast<std::size_t>(iu)], vfW[static_cast<std::size_t>(i)], &p));
      EXPECT_NEAR(p.m_fX, fX, 1e-6) << i << " " << iu;
      EXPECT_NEAR(p.m_fY, 0.0, 1e-6);
      EXPECT_NEAR(p.m_fZ, afZ[i], 1e-6) << i << " " << iu;
    }
  }
}

TEST_F(GeoModelerLofts, SectionsThatCannotBeLoftedGiveNothing) {
  const boost::shared_ptr<QvNuCurve> spOther =
      LoftCurve({QvVector4f(-1, 0, 0), QvVector4f(0, 1, 0), QvVector4f(1, 1, 0), QvVector4f(2, 0, 0), QvVector4f(3, 0, 0)},
            {0, 0, 0, 0, 1, 2, 2, 2, 2});
  struct Case {
    std::vector<boost::shared_ptr<QvNuCurve>> vspSections;
    std::vector<double> vfParams;
    const char* szWhy;
  };
  const std::vector<Case> vCases{{{LoftSection(1.0)}, {0.5}, "one section"},
                                 {{LoftSection(1.0), spOther}, {0.2, 0.8}, "incompatible"},
                                 {{LoftSection(1.0), LoftSection(2.0), LoftSection(3.0)}, {0.1, 0.5}, "a parameter missing"}};
  for (Case c : vCases) {
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    EXPECT_FALSE(m_spModeler->GenLoft_multi(LoftPath(), c.vspSections, c.vfParams, spScene)) << c.szWhy;
    EXPECT_FALSE(m_spModeler->Compatible_Loft_multi(LoftPath(), c.vspSections, c.vfParams, spScene)) << c.szWhy;
    EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 0u) << c.szWhy;
  }
  std::vector<boost::shared_ptr<QvNuCurve>> vspTwo{LoftSection(1.0), LoftSection(2.0)};
  std::vector<double> vfTwo{0.0, 1.0};
  EXPECT_TRUE(m_spModeler->Compatible_Loft_multi(LoftPath(), vspTwo, vfTwo, {}));
}

TEST_F(GeoModelerLofts, TheSingleLoftStepsItsScaleTowardTheEndScale) {
  // A straight path along z with four distinct knots: four path samples.
  const boost::shared_ptr<QvNuCurve> spPath = LoftCurve({QvVector4f(0, 0, 0), QvVector4f(0, 0, 2), QvVector4f(0, 0, 4),
                                                     QvVector4f(0, 0, 6), QvVector4f(0, 0, 8), QvVector4f(0, 0, 10)},
                                                    {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
  struct Case {
    float fEnd;
    std::vector<double> vfScales;
  };
  for (const Case& c : {Case{0.5f, {1, 0.875, 0.75, 0.5}}, Case{1.0f, {1, 1, 1, 1}}, Case{2.0f, {1, 1.25, 1.5, 2}}}) {
    m_prefs->m_mapFloats[L"UIStates.fEND_SCALE"] = c.fEnd;
    const boost::shared_ptr<QvNuSurf> spSurf =
        boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenLoft_single(spPath, LoftSection(1.0), {}));
    ASSERT_TRUE(spSurf) << c.fEnd;
    EXPECT_EQ(spSurf->m_mpts, 4 + 2);
    const std::vector<double> vfU = LoftKnots(*spSurf, false), vfW = LoftKnots(*spSurf, true);
    ASSERT_EQ(vfW.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      QvVector4f a, b;
      ASSERT_TRUE(spSurf->Get_vParamPt(vfU.front(), vfW[i], &a));
      ASSERT_TRUE(spSurf->Get_vParamPt(vfU.back(), vfW[i], &b));
      // The section's ends lie at ± its scale about the path.
      EXPECT_NEAR(b.m_fX - a.m_fX, 2.0 * c.vfScales[i], 1e-6) << c.fEnd << " sample " << i;
      EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-9);
    }
  }
  EXPECT_FALSE(m_spModeler->GenLoft_single(spPath, {}, {}));
  EXPECT_FALSE(m_spModeler->GenLoft_single({}, LoftSection(1.0), {}));
  // A path without a knot has no sample to place the section at (and nothing to divide by).
  EXPECT_FALSE(m_spModeler->GenLoft_single(Make<QvNuCurve>(), LoftSection(1.0), {}));
}
