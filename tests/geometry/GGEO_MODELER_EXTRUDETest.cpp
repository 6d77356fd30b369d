// The single-curve extrusion: its row layout with caps, hole and emboss, the rows' planes and
// rings against the closed forms, the convex guide, the ring-scale lists, and the inputs that
// cannot be read along with the profile.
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

// Extrudes a circle along a direction and checks the resulting net row by row: start-cap rings,
// wall, end-cap rings, then the rows of a hole or an emboss. Each row has as many points as the
// profile, so point k of any row can be compared with point k of the curve behind it. Slab fixes
// the usual arguments and leaves the hole, the emboss curves and the closing flag to the test. The
// wall's row count comes from the shared resolution preference, which some tests change before
// they call the modeller.
constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// Get_vVertex is not callable on a const surface, hence the cast; here it is used only to read.
// Both the point k and the row count from 1.
QvVector4f Net(const QvNuSurf& s, int k, int row) {
  QvVector4f v;
  const_cast<QvNuSurf&>(s).Get_vVertex(&v, k, row, kDomain);
  return v;
}

// Members are built in declaration order, so the preferences exist before the modeller is fetched,
// and the direction and ring lists are ready when a test calls Slab.
class GeoModelerExtrude : public ::testing::Test {
protected:
  // The centre can shift only along x. No scene is passed, so repeated calls give separate, equal
  // curves that tests can use as fresh copies of the profile.
  boost::shared_ptr<QvNuCurve> Circle(double r, double x = 0.0) {
    QvVector4f vCenter(x, 0, 0);
    return boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCircle(&vCenter, r, 0.0, 0.0, {}));
  }
  // Fixed values behind the expected planes: depth 3, hole depth 1 and emboss height 0.5, each
  // multiplied by the direction of length 2. The result is requested as a surface with density 2,
  // not as a mesh.
  boost::shared_ptr<QvNuSurf> Slab(const boost::shared_ptr<QvNuCurve>& spHole,
                                   std::vector<boost::shared_ptr<QvNuCurve>>* pvspEmboss, bool bClosed) {
    return boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenExtrude_single(
        Circle(1.0), {}, &m_vDir, 3.0, 0.0, m_vfStart, m_vfEnd, spHole, 1.0, bClosed, pvspEmboss, 0.5, false, 2, {}));
  }

  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
  // The length is 2 on purpose in every expectation below: distances are multiplied by this vector
  // and it is not normalised, so depth 3 ends at z = 6.
  QvVector4f m_vDir = QvVector4f(0, 0, 2, 0);
  // The start rings grow from near the centre to the outline and the end rings shrink back, so the
  // rows run over the solid in one continuous pass. Each entry adds one row.
  std::vector<double> m_vfStart = {0.001, 0.5, 0.75, 0.95};
  std::vector<double> m_vfEnd = {0.95, 0.75, 0.5, 0.001};
};

}  // namespace

TEST_F(GeoModelerExtrude, TheSlabHasItsCapsAndWallAtTheirPlanes) {
  const boost::shared_ptr<QvNuSurf> sp = Slab({}, nullptr, false);
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->m_npts, 13);
  // Four start rings, four wall rows and four end rings make 12; the thirteen points across are
  // the circle's.
  EXPECT_EQ(sp->m_mpts, 12);
  EXPECT_EQ(sp->m_eShape, QV_SURFACESHAPE_EXTRUSION);
  EXPECT_EQ(sp->m_nResolution_u, 2);
  // Rows: start rings in z = 0, the wall from the profile to depth × direction (3 × 2), end rings.
  for (int k = 1; k <= 13; ++k) {
    const QvVector4f vProfile = Net(*sp, k, 5);
    QvVector4f p;
    Circle(1.0)->Get_vVertex(&p, k);
    EXPECT_EQ(vProfile.m_fX, p.m_fX) << "the first wall row is the profile";
    EXPECT_EQ(vProfile.m_fZ, 0.0);
    EXPECT_EQ(Net(*sp, k, 8).m_fZ, 6.0) << "the last wall row lies exactly at the depth";
    // The four wall rows are a third of the depth apart, so row 6 lies at 6 / 3 = 2.
    EXPECT_NEAR(Net(*sp, k, 6).m_fZ, 2.0, 1e-12);
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(Net(*sp, k, row).m_fZ, 0.0);
      // The ring of scale s about the centre: s times the profile's point.
      EXPECT_NEAR(Net(*sp, k, row).m_fX, m_vfStart[static_cast<std::size_t>(row - 1)] * vProfile.m_fX, 1e-12);
    }
    // Row 9 takes the first end scale, 0.95, and row 12 the last, 0.001, which all but closes the
    // cap.
    for (int row = 9; row <= 12; ++row) {
      EXPECT_EQ(Net(*sp, k, row).m_fZ, 6.0);
      EXPECT_NEAR(Net(*sp, k, row).m_fY, m_vfEnd[static_cast<std::size_t>(row - 9)] * vProfile.m_fY, 1e-12);
    }
  }
  // The u knots are the profile's.
  EXPECT_EQ(sp->m_vKnots_u[sp->m_nknots_u - 1], 4.0);
}

TEST_F(GeoModelerExtrude, AHoleSinksItsOutlineAndClosesOrFlaresItsFloor) {
  QvVector4f vHoleCenter(0.2, 0.1, 0);
  for (const bool bClosed : {true, false}) {
    const boost::shared_ptr<QvNuCurve> spHole =
        boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCircle(&vHoleCenter, 0.3, 0.0, 0.0, {}));
    const boost::shared_ptr<QvNuSurf> sp = Slab(spHole, nullptr, bClosed);
    ASSERT_TRUE(sp);
    // A hole adds four rows to the 12: its outline on the end plane, two rows at its floor, and a
    // last row that closes or flares the floor.
    ASSERT_EQ(sp->m_mpts, 16);
    // Widened from single precision so that the expected factor carries the same rounding as a
    // float constant; plain 0.01 would differ by about 2e-10, more than the 1e-12 tolerance below.
    const double f = bClosed ? static_cast<double>(0.01f) : static_cast<double>(1.05f);
    for (int k = 1; k <= 13; ++k) {
      QvVector4f h;
      spHole->Get_vVertex(&h, k);
      EXPECT_EQ(Net(*sp, k, 13).m_fX, h.m_fX);
      EXPECT_EQ(Net(*sp, k, 13).m_fZ, 6.0);
      for (int row : {14, 15}) {
        EXPECT_EQ(Net(*sp, k, row).m_fY, h.m_fY);
        // (3 − 1) × 2 = 4, measured from the start plane and not from the end plane.
        EXPECT_EQ(Net(*sp, k, row).m_fZ, 4.0) << "depth minus hole depth, times the direction";
      }
      const QvVector4f c = spHole->Get_vBBoxCenterPt();
      // The last row scales about the centre of the hole's own box, not the profile's: 0.01 draws
      // the outline almost to that centre, 1.05 pushes it slightly past the hole's wall.
      EXPECT_NEAR(Net(*sp, k, 16).m_fX, c.m_fX + f * (h.m_fX - c.m_fX), 1e-12);
      EXPECT_EQ(Net(*sp, k, 16).m_fZ, 4.0);
      // The end rings lead from the outline toward the hole's matching point.
      QvVector4f p;
      Circle(1.0)->Get_vVertex(&p, k);
      // At the last scale, 0.001, the ring is the hole's point plus a thousandth of the way to the
      // profile, so the cap meets the hole's outline almost without a gap.
      EXPECT_NEAR(Net(*sp, k, 12).m_fX, h.m_fX + 0.001 * (p.m_fX - h.m_fX), 1e-6);
    }
  }
}

TEST_F(GeoModelerExtrude, AnEmbossRisesItsSecondOutlineAndTopsIt) {
  std::vector<boost::shared_ptr<QvNuCurve>> vspEmboss = {Circle(0.5), Circle(0.4)};
  const boost::shared_ptr<QvNuSurf> sp = Slab({}, &vspEmboss, false);
  ASSERT_TRUE(sp);
  // An emboss adds three rows to the 12: the first outline on the end plane, the second outline
  // raised, and a nearly closed top.
  ASSERT_EQ(sp->m_mpts, 15);
  for (int k = 1; k <= 13; ++k) {
    QvVector4f e0, e1;
    vspEmboss[0]->Get_vVertex(&e0, k);
    vspEmboss[1]->Get_vVertex(&e1, k);
    EXPECT_EQ(Net(*sp, k, 13).m_fX, e0.m_fX);
    EXPECT_EQ(Net(*sp, k, 13).m_fZ, 6.0);
    EXPECT_EQ(Net(*sp, k, 14).m_fY, e1.m_fY);
    // (3 + 0.5) × 2 = 7, the emboss height added to the depth before the direction is applied.
    EXPECT_EQ(Net(*sp, k, 14).m_fZ, 7.0);
    EXPECT_NEAR(Net(*sp, k, 15).m_fY, static_cast<double>(0.01f) * e1.m_fY, 1e-6);
    EXPECT_EQ(Net(*sp, k, 15).m_fZ, 7.0);
  }
  // One emboss curve cannot give the rising outline: nothing is made.
  std::vector<boost::shared_ptr<QvNuCurve>> vspOne = {Circle(0.5)};
  EXPECT_FALSE(Slab({}, &vspOne, false));
}

TEST_F(GeoModelerExtrude, TheConvexGuideBendsTheRingsOnlyWhereItDiffers) {
  // The guide equal to the profile changes nothing.
  const boost::shared_ptr<QvNuCurve> spProfile = Circle(1.0);
  const boost::shared_ptr<QvNuSurf> spPlain = Slab({}, nullptr, false);
  const boost::shared_ptr<QvNuSurf> spSame = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenExtrude_single(
      spProfile, Circle(1.0), &m_vDir, 3.0, 0.0, m_vfStart, m_vfEnd, {}, 0.0, false, nullptr, 0.0, false, 2, {}));
  ASSERT_TRUE(spPlain && spSame);
  for (int row = 1; row <= 12; ++row)
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(Net(*spSame, k, row).m_fX, Net(*spPlain, k, row).m_fX);
  // A guide off the rays from the centre: the scale runs along the broken line from the centre
  // through the guide's point (w of the way out) to the outline's.
  std::vector<double> vfRings = {0.25, 0.75}, vfNone;
  const boost::shared_ptr<QvNuCurve> spGuide = Circle(0.5, 0.2);
  const boost::shared_ptr<QvNuSurf> spGuided = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenExtrude_single(
      spProfile, spGuide, &m_vDir, 3.0, 0.0, vfRings, vfNone, {}, 0.0, false, nullptr, 0.0, false, 2, {}));
  ASSERT_TRUE(spGuided);
  const QvVector4f o = spProfile->Get_vBBoxCenterPt();
  QvVector4f po, pc;
  spProfile->Get_vVertex(&po, 1);
  spGuide->Get_vVertex(&pc, 1);
  // Profile point 1 is (0, 1) and guide point 1 is (0.2, 0.5), so w is about 0.54: the guide's
  // share of the distance from the centre.
  const double w = (pc - o).Get_fLength() / (po - o).Get_fLength();
  // These guard the formulas below: each holds only on its own side of w, so a guide outside this
  // range would make the expectation meaningless.
  ASSERT_GT(w, 0.25);
  ASSERT_LT(w, 0.75);
  // Scales are remapped within each part: 0.25 / 0.54 ≈ 0.46 of the way from centre to guide, and
  // (0.75 − 0.54) / 0.46 ≈ 0.46 of the way from guide to outline, giving about (0.09, 0.23) and
  // (0.11, 0.73).
  const QvVector4f vInner = o.Lerp(0.25 / w, &pc), vOuter = pc.Lerp((0.75 - w) / (1.0 - w), &po);
  EXPECT_NEAR(Net(*spGuided, 1, 1).m_fX, vInner.m_fX, 1e-12);
  EXPECT_NEAR(Net(*spGuided, 1, 1).m_fY, vInner.m_fY, 1e-12);
  EXPECT_NEAR(Net(*spGuided, 1, 2).m_fX, vOuter.m_fX, 1e-12);
  EXPECT_NEAR(Net(*spGuided, 1, 2).m_fY, vOuter.m_fY, 1e-12);
}

TEST_F(GeoModelerExtrude, TheResolutionDensitiesAndThePlainExtrusion) {
  std::vector<double> vfNone;
  // Below the lower limit of 4, so the wall still gets four rows. With no rings at either end they
  // are the whole surface, at z = 0, 2, 4 and 6.
  m_prefs->m_mapInts[L"UIStates.nRESOLUTION_N"] = 2;
  const boost::shared_ptr<QvNuSurf> spTube = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenExtrude_single(
      Circle(1.0), {}, &m_vDir, 3.0, 0.0, vfNone, vfNone, {}, 0.0, false, nullptr, 0.0, false, 40, {}));
  ASSERT_TRUE(spTube);
  ASSERT_EQ(spTube->m_mpts, 4);
  for (int row = 1; row <= 4; ++row) EXPECT_NEAR(Net(*spTube, 1, row).m_fZ, 2.0 * (row - 1), 1e-12);
  EXPECT_EQ(spTube->m_nResolution_u, 32) << "the density is held to 32";
  // Held to 164 wall rows. The shorter overload adds no caps, and depth 1 times the direction puts
  // the last row at exactly 2.
  m_prefs->m_mapInts[L"UIStates.nRESOLUTION_N"] = 500;
  const boost::shared_ptr<QvNuSurf> spPlain =
      boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenExtrude_single(Circle(1.0), &m_vDir, 1.0, 0.0, {}));
  ASSERT_TRUE(spPlain);
  EXPECT_EQ(spPlain->m_mpts, 164);
  EXPECT_EQ(Net(*spPlain, 3, 164).m_fZ, 2.0);

  // As a mesh at density 4: 2 × 4 samples a control point each way.
  m_prefs->m_mapInts[L"UIStates.nRESOLUTION_N"] = 4;
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(m_spModeler->GenExtrude_single(
      Circle(1.0), {}, &m_vDir, 3.0, 0.0, m_vfStart, m_vfEnd, {}, 0.0, false, nullptr, 0.0, true, 4, spScene));
  ASSERT_TRUE(spMesh);
  // 8 samples for each of 13 points and 12 rows: 104 × 96 = 9984 vertices.
  EXPECT_EQ(spMesh->Get_nVertices(), 8 * 13 * 8 * 12);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
  // The surface behind the mesh must not be registered as well, or the scene would hold the shape
  // twice.
  EXPECT_TRUE(spScene->m_avspRoots[QV_GEOROOT_SURFACE].empty());
}

TEST_F(GeoModelerExtrude, CurvesThatCannotBeReadBesideTheProfileGiveNothing) {
  std::vector<QvVector4f> vSquare = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  // Three open sides give 3 × 3 + 1 = 10 points against the circle's 13, so there is no matching
  // point for k = 11 to 13. The same curve is tried as hole and as guide.
  const boost::shared_ptr<QvNuCurve> spShort =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLineString(vSquare, false, {}));  // 10 points
  EXPECT_FALSE(Slab(spShort, nullptr, true)) << "a hole of fewer control points";
  EXPECT_FALSE(m_spModeler->GenExtrude_single(Circle(1.0), spShort, &m_vDir, 3.0, 0.0, m_vfStart, m_vfEnd, {}, 0.0,
                                              false, nullptr, 0.0, false, 2, {}));
  // A profile of order 3 has another knot count than the surface's order 4.
  boost::shared_ptr<QvNuCurve> spQuadratic;
  {
    // The order applies while the circle is being made, so it is set back to 4 before the
    // extrusion. That gives a profile of 13 + 3 = 16 knots for a surface that expects 13 + 4 = 17.
    m_prefs->m_mapInts[L"UIStates.nK"] = 3;
    spQuadratic = Circle(1.0);
    m_prefs->m_mapInts[L"UIStates.nK"] = 4;
  }
  ASSERT_TRUE(spQuadratic);
  EXPECT_FALSE(m_spModeler->GenExtrude_single(spQuadratic, {}, &m_vDir, 3.0, 0.0, m_vfStart, m_vfEnd, {}, 0.0, false,
                                              nullptr, 0.0, false, 2, {}));
  // The overload without caps must refuse the same profile, and a null one as well.
  EXPECT_FALSE(m_spModeler->GenExtrude_single(spQuadratic, &m_vDir, 3.0, 0.0, {}));
  EXPECT_FALSE(m_spModeler->GenExtrude_single({}, &m_vDir, 3.0, 0.0, {}));
}

TEST(GeoModelerCapScales, TheListsAreAppendedAsSinglePrecisionValues) {
  std::vector<double> v;
  QvGeoModeler::DefCapScaleValues(QV_GEO_CAP_SCALE_GROW_2, v);
  // The second call on the same vector shows that values are appended and nothing is cleared: a
  // caller who wants only one list must pass an empty vector.
  QvGeoModeler::DefCapScaleValues(QV_GEO_CAP_SCALE_GROW_2, v);
  EXPECT_EQ(v, (std::vector<double>{0.0010000000474974513, 0.8999999761581421, 0.0010000000474974513, 0.8999999761581421}));
  std::vector<double> vShrink;
  QvGeoModeler::DefCapScaleValues(QV_GEO_CAP_SCALE_SHRINK_5, vShrink);
  EXPECT_EQ(vShrink, (std::vector<double>{0.9900000095367432, 0.949999988079071, 0.75, 0.5, 0.0010000000474974513}));
  std::vector<double> vNone;
  // The value 6 selects no list, so the vector is left as it was, here empty.
  QvGeoModeler::DefCapScaleValues(static_cast<qvGeoCapScale>(6), vNone);
  EXPECT_TRUE(vNone.empty());
}
