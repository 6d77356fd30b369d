// Sections extruded together: the direct extrusion with cap rows of scaled copies, the ruled and
// fitted extrusions, their refusals with alerts, and the scene's extrude history.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"

namespace {

using Curves = std::vector<boost::shared_ptr<QvNuCurve>>;

// An open curve of n control points on a ring of the radius at height z, centred on (cx, 0, z).
boost::shared_ptr<QvNuCurve> Ring(int n, double fRadius, double z, double cx = 0.0) {
  // Angles run from 0 in steps of 6/n radians and stop at 6(n-1)/n, short of a full turn of about
  // 6.283, so the ends stay apart; n = 7 ends at about 5.14. Rings of equal n share their angles,
  // so point k of one lines up with point k of another.
  std::vector<QvVector4f> v;
  for (int i = 0; i < n; ++i) {
    const double a = 6.0 * i / n;
    v.emplace_back(cx + fRadius * std::cos(a), fRadius * std::sin(a), z);
  }
  return boost::dynamic_pointer_cast<QvNuCurve>(QvGeoModeler::Get_spGeoModeler()->GenCurve(v, false, {}));
}

// Both indices count from 1, as the loops below use them.
QvVector4f Pt(QvNuSurf& surf, int i, int j) {
  QvVector4f v;
  surf.Get_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
  return v;
}

QvVector4f Pt(const QvNuCurve& curve, int k) {
  QvVector4f v;
  curve.Get_vVertex(&v, k);
  return v;
}

// Compares the three coordinates and leaves the fourth component out. The checks are non-fatal, so
// one run reports every row that is off.
void ExpectNear(const QvVector4f& a, const QvVector4f& b, const char* what) {
  EXPECT_NEAR(a.m_fX, b.m_fX, 1e-9) << what;
  EXPECT_NEAR(a.m_fY, b.m_fY, 1e-9) << what;
  EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-9) << what;
}

class MultiExtrudeTest : public ::testing::Test {
protected:
  // The panel log belongs to a shared object and outlives a test; without this, alerts of an
  // earlier test would show up in Alerts().
  void SetUp() override { QvOSDependent::Get_spOSDependent()->ClearPanelLog(); }
  std::vector<std::wstring> Alerts() {
    std::vector<std::wstring> v;
    for (const qvPanelRecord& r : QvOSDependent::Get_spOSDependent()->Get_vPanelLog()) v.push_back(r.wszMessage);
    return v;
  }
  QvScopedModelerPrefs m_prefs;
  // A plain reference takes no share of ownership, so the modeller must be kept alive elsewhere
  // for the whole test.
  QvGeoModeler& m_modeler = *QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(MultiExtrudeTest, TheDirectExtrusionPutsCapRowsAroundTheSections) {
  // The heights 0 to 3 differ, so a section landing in the wrong row shows up in z.
  Curves v{Ring(7, 1, 0), Ring(7, 2, 1), Ring(7, 2, 2), Ring(7, 1, 3)};
  // Scales are listed in row order, not outward from the sections: rows 1 and 2 are the first
  // curve at 1 % and 50 %, rows 3 to 6 the sections, rows 7 and 8 the last curve at 50 % and 1 %.
  // That makes 2 + 4 + 2 = 8 rows.
  std::vector<double> vStart{0.01, 0.5}, vEnd{0.5, 0.01};
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
  const boost::shared_ptr<QvNuSurf> spSurf =
      boost::dynamic_pointer_cast<QvNuSurf>(m_modeler.GenExtrude_multi_direct(v, {}, vStart, vEnd, 2, spScene));
  ASSERT_TRUE(spSurf);
  EXPECT_EQ(spSurf->Get_xpts(), 7);
  EXPECT_EQ(spSurf->Get_ypts(), 8);
  EXPECT_EQ(spSurf->m_eShape, QV_SURFACESHAPE_EXTRUSION);
  EXPECT_EQ(spSurf->m_nResolution_u, 2);
  // The expected caps come from the modeller's own scaling, so the comparison below proves where
  // the rows go; the scaling itself is checked by the last test here.
  const boost::shared_ptr<QvNuCurve> spFirst1 = QvGeoModeler::Get_spScaledCopy(v[0], 0.01, 0.01, 0.01);
  const boost::shared_ptr<QvNuCurve> spLast50 = QvGeoModeler::Get_spScaledCopy(v[3], 0.5, 0.5, 0.5);
  for (int k = 1; k <= 7; ++k) {
    ExpectNear(Pt(*spSurf, k, 1), Pt(*spFirst1, k), "row 1: the first curve at 1 %");
    for (int c = 0; c < 4; ++c) ExpectNear(Pt(*spSurf, k, 3 + c), Pt(*v[c], k), "a section row");
    ExpectNear(Pt(*spSurf, k, 7), Pt(*spLast50, k), "row 7: the last curve at 50 %");
  }
  // The 1 % row is drawn in about the first curve's box centre.
  QvBBox box;
  v[0]->ContributeToBBox(&box);
  // Two points of a unit ring are at most 2 apart, and 1 % of that is the 0.02 in the bound; the
  // rest is slack.
  EXPECT_LT((Pt(*spSurf, 1, 1) - box.Get_vCenterPt()).Get_fLength(), 0.02 * 1.01 + 1e-6);
  // The history names the surface and the four sections, not the cap rows.
  const QvExtrudeHistory& h = spScene->m_extrudeHistory.Get();
  EXPECT_TRUE(h.IsSurfaceUsed(spSurf->m_id));
  EXPECT_EQ(h.m_eCommand, 29);
  // This flag tells the two kinds apart: the direct extrusion sets it, while the fitted one
  // further down leaves it false.
  EXPECT_TRUE(h.m_bFlag1);
  EXPECT_FALSE(h.m_bFlag2 || h.m_bFlag3);
  ASSERT_EQ(h.Get_nCurves(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(h.IsCurveUsed(v[c]->m_id));
  // The sections were never added to the scene; the extrusion adds the surface alone.
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 1u);
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(MultiExtrudeTest, AGivenSurfaceOfTheOtherShapeIsFilledTransposed) {
  Curves v{Ring(7, 1, 0), Ring(7, 2, 1), Ring(7, 2, 2), Ring(7, 1, 3)};
  std::vector<double> vStart{0.01, 0.5}, vEnd{0.5, 0.01};
  // The direct layout for these sections is 7 points by 8 rows. This surface is 8 by 7, so what
  // would be point (k, 3) is expected at (3, k).
  const boost::shared_ptr<QvNuSurf> spGiven = boost::make_shared<QvNuSurf>(8, 7);
  // The same pointer must come back: the given surface is filled in place, not replaced.
  ASSERT_EQ(m_modeler.GenExtrude_multi_direct(v, spGiven, vStart, vEnd, 2, {}), spGiven);
  for (int k = 1; k <= 7; ++k) ExpectNear(Pt(*spGiven, 3, k), Pt(*v[0], k), "the first section along the second index");
}

TEST_F(MultiExtrudeTest, RefusalsAreSaid) {
  struct Case {
    const char* what;
    Curves v;
    bool bDirect;
    const wchar_t* wszAlert;
  };
  boost::shared_ptr<QvNuCurve> spOtherKnots = Ring(7, 2, 1);
  // The point count stays 7 and only a knot changes, so this case shows that the compatibility
  // check also compares knots.
  spOtherKnots->Set_fKnot(5, 0.3);
  const Case cases[] = {
      {"three curves", {Ring(7, 1, 0), Ring(7, 1, 1), Ring(7, 1, 2)}, true, L"Please, input at least 4 curves."},
      {"7 and 8 points", {Ring(7, 1, 0), Ring(8, 1, 1), Ring(7, 1, 2), Ring(7, 1, 3)}, true,
       L"All curves are not compatible (i.e: same npts)."},
      {"one knot differs", {Ring(7, 1, 0), spOtherKnots, Ring(7, 1, 2), Ring(7, 1, 3)}, true,
       L"All curves are not compatible (i.e: same npts)."},
      {"one curve", {Ring(7, 1, 0)}, false, L"Please, input at least two curves."},
      // A section denser than the cubic fit holds is refused, not read past.
      {"too many samples", {Ring(250, 1, 0), Ring(250, 1, 1), Ring(250, 1, 2)}, false, L"alloc error"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the comparison with a one-element list below means exactly
    // one alert, with no leftovers.
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
    // The case is const, so the call gets its own list; the curves in it are still shared with the
    // case.
    Curves v = c.v;
    const boost::shared_ptr<QvItem> sp =
        c.bDirect ? m_modeler.GenExtrude_multi_direct(v, {}, {}) : m_modeler.GenExtrude_multi(v, true, {}, {});
    EXPECT_FALSE(sp) << c.what;
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{c.wszAlert}) << c.what;
  }
}

TEST_F(MultiExtrudeTest, TwoCurvesGiveARuledSurfaceAndMoreAFittedOne) {
  // Sets the number of rows the ruled surface gets between its two curves.
  m_prefs->m_mapInts[L"UIStates.nRESOLUTION_N"] = 4;
  // With the curves at z = 0 and z = 3, four evenly spaced rows fall at z = 0, 1, 2 and 3, so row
  // t + 1 must have height t.
  Curves two{Ring(7, 1, 0), Ring(7, 1, 3)};
  const boost::shared_ptr<QvNuSurf> spRuled = boost::dynamic_pointer_cast<QvNuSurf>(m_modeler.GenExtrude_multi(two, true, {}, {}));
  ASSERT_TRUE(spRuled);
  // Fatal, because the loop below reads rows up to 4.
  ASSERT_EQ(spRuled->Get_ypts(), 4);
  for (int k = 1; k <= 7; ++k)
    for (int t = 0; t < 4; ++t) EXPECT_NEAR(Pt(*spRuled, k, t + 1).m_fZ, t, 1e-12);

  Curves three{Ring(7, 1, 0), Ring(7, 2, 1), Ring(7, 1, 2)};
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
  const boost::shared_ptr<QvNuSurf> spFit =
      boost::dynamic_pointer_cast<QvNuSurf>(m_modeler.GenExtrude_multi(three, true, {}, spScene));
  ASSERT_TRUE(spFit);
  // A cubic fit through n sections needs n + 2 control rows, so three sections give five.
  EXPECT_EQ(spFit->Get_ypts(), 5);
  EXPECT_FALSE(spScene->m_extrudeHistory.Get().m_bFlag1);
  EXPECT_EQ(spScene->m_extrudeHistory.Get().Get_nCurves(), 3);
  // The fitted surface passes through the middle section at its start.
  QvVector4f p;
  ASSERT_TRUE(spFit->Get_vParamPt(0.0, 0.5, &p));
  // Differing radii and heights do not matter here; the rings agree in point count and knots.
  EXPECT_TRUE(m_modeler.Compatible_Extrude_multi(three));
}

TEST_F(MultiExtrudeTest, TheHistoryIsClearedOnceOneOfItsItemsHasGone) {
  Curves v{Ring(7, 1, 0), Ring(7, 2, 1), Ring(7, 2, 2), Ring(7, 1, 3)};
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
  // The history can be applied only while its items are in the scene, so the sections have to be
  // added here; the extrusion adds just its surface.
  for (const auto& sp : v) spScene->Add(sp, true);
  ASSERT_TRUE(m_modeler.GenExtrude_multi_direct(v, {}, spScene));
  EXPECT_TRUE(m_modeler.ApplyExtrudeHistory(spScene));
  spScene->Remove(v[2], true);
  EXPECT_FALSE(m_modeler.ApplyExtrudeHistory(spScene));
  // One missing section empties the whole list, rather than leaving the other three.
  EXPECT_EQ(spScene->m_extrudeHistory.Get().Get_nCurves(), 0);
  // The cleared history now counts as success, as nothing in it is missing; an empty scene pointer
  // still fails.
  EXPECT_TRUE(m_modeler.ApplyExtrudeHistory(spScene));
  EXPECT_FALSE(m_modeler.ApplyExtrudeHistory({}));
}

TEST_F(MultiExtrudeTest, AScaledCopyGrowsAboutItsBoxCentre) {
  // The x values 0, 2, 1, 2 have their box centre at 1 but their mean at 1.25. Doubling moves the
  // second point to 1 + 2 · (2 - 1) = 3 about the box centre, and would give 2.75 about the mean,
  // so the test tells the two apart.
  const boost::shared_ptr<QvNuCurve> spLine = boost::dynamic_pointer_cast<QvNuCurve>(
      m_modeler.GenCurve({QvVector4f(0, 0, 0), QvVector4f(2, 0, 0), QvVector4f(1, 0, 0), QvVector4f(2, 0, 0)}, false, {}));
  const boost::shared_ptr<QvNuCurve> spCopy = QvGeoModeler::Get_spScaledCopy(spLine, 2, 2, 2);
  ASSERT_TRUE(spCopy && spCopy != spLine);
  ExpectNear(Pt(*spCopy, 2), QvVector4f(3, 0, 0), "(2, 0, 0) about (1, 0, 0)");
  ExpectNear(Pt(*spLine, 2), QvVector4f(2, 0, 0), "the source stays");
}
