// The modeller's curve primitives: their control points against the closed forms, the evaluated
// circle against the true one, and the refusals and the bounds of file input.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/QvSegment.h"

namespace {

// Runs the modeller's curve generators on small inputs and compares the control points, knots,
// shape tags and point counts with values worked out by hand. The generators return a base item
// pointer, which the tests cast to the concrete type before reading. An empty scene argument
// yields a free-standing item, while a scene from NewScene lets a test count what was registered
// or see that a refusal left nothing behind. The preference map in the fixture is shared state:
// values written there steer the generator calls that follow. Control points are read from index
// 1, raw knots from index 0.
QvVector4f Ctl(const boost::shared_ptr<QvItem>& sp, int i) {
  QvVector4f v;
  boost::dynamic_pointer_cast<QvNuCurve>(sp)->Get_vVertex(&v, i);
  return v;
}

// Copies exactly m_nknots values from the zero-based array, so comparing the result with a literal
// list checks the knot count and the values at once.
std::vector<double> Knots(const QvNuCurve& c) {
  std::vector<double> v;
  for (int i = 0; i < c.m_nknots; ++i) v.push_back((*c.m_pKnots)[i]);
  return v;
}

// Each call makes a separate scene, so the size of a root list counts only what the calls given
// that scene have added.
boost::shared_ptr<QvGeometry> NewScene() {
  return boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
}

class GeoModelerCurves : public ::testing::Test {
protected:
  // Declared ahead of the modeller, so it is constructed first and destroyed last; the preferences
  // are in place for as long as the fixture holds the modeller.
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerCurves, ALineHasTheResolutionsControlPointsEvenlyAlongIt) {
  // A length of 3 over four control points gives a spacing of 3 / 3 = 1, so point i is expected at
  // x = i − 1.
  QvVector4f aEnds[2] = {QvVector4f(0, 0, 0), QvVector4f(3, 0, 0)};
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  const boost::shared_ptr<QvItem> sp = m_spModeler->GenLine(aEnds, spScene);
  const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(sp);
  ASSERT_TRUE(spCurve);
  EXPECT_EQ(spCurve->m_eShape, QV_CURVESHAPE_LINE);
  // Four points come from the preferences as the fixture sets them up; the cases below change the
  // value and expect other counts.
  ASSERT_EQ(spCurve->m_npts, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(Ctl(sp, i).m_fX, i - 1.0, 1e-12) << i;
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_CURVE].size(), 1u);
  // The resolution is held to 4..164 whatever the preference says.
  struct Case { int iResolution, nExpected; };
  // 2 is raised to 4, 200 is lowered to 164, and 10 lies in the range and is used as it is.
  for (const Case c : {Case{2, 4}, Case{200, 164}, Case{10, 10}}) {
    m_prefs->m_mapInts[L"UIStates.nRESOLUTION_N"] = c.iResolution;
    const boost::shared_ptr<QvNuCurve> spLine = boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLine(aEnds, {}));
    ASSERT_TRUE(spLine);
    EXPECT_EQ(spLine->m_npts, c.nExpected) << c.iResolution;
    // Compared exactly, not within a tolerance: the last point must be the given end itself,
    // without rounding gathered along the line. Indices start at 1, so the point count is also the
    // last index.
    EXPECT_EQ(Ctl(spLine, c.nExpected).m_fX, 3.0);
  }
  // An end-to-end length of 0.0001 counts as no line: the result is null and the scene must stay
  // empty.
  QvVector4f aShort[2] = {QvVector4f(0, 0, 0), QvVector4f(0.0001, 0, 0)};
  const boost::shared_ptr<QvGeometry> spEmpty = NewScene();
  EXPECT_FALSE(m_spModeler->GenLine(aShort, spEmpty));
  EXPECT_TRUE(spEmpty->m_avspRoots[QV_GEOROOT_CURVE].empty());
}

TEST_F(GeoModelerCurves, TheCircleHasItsQuarterArcsAndStaysNearTheTrueCircle) {
  QvVector4f vOrigin(0, 0, 0);
  const boost::shared_ptr<QvItem> sp = m_spModeler->GenCircle(&vOrigin, 2.0, 0.0, 0.0, {});
  const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(sp);
  ASSERT_TRUE(spCurve);
  EXPECT_EQ(spCurve->m_eShape, QV_CURVESHAPE_CIRCLE);
  // The circle starts at the top, (0, 2), and runs clockwise: point 4 is the right-hand extreme
  // (2, 0), and point 13 repeats point 1 to close the outline.
  EXPECT_EQ(Ctl(sp, 1).m_fY, 2.0);
  EXPECT_EQ(Ctl(sp, 13).m_fY, 2.0);
  // The handle is 2 × 0.55229998, close to the usual cubic quarter-arc factor 4/3 × (√2 − 1) ≈
  // 0.55228. The tangent at the top is horizontal, so y stays at 2. The comparison is exact, so
  // another precision of the factor would fail here.
  EXPECT_EQ(Ctl(sp, 2).m_fX, 1.104599952697754);
  EXPECT_EQ(Ctl(sp, 2).m_fY, 2.0);
  EXPECT_EQ(Ctl(sp, 4).m_fX, 2.0);
  // Thirteen points of order 4 need 13 + 4 = 17 knots. Each inner knot is tripled, which makes the
  // curve pass through points 4, 7 and 10, and each quarter spans one unit of the parameter.
  EXPECT_EQ(Knots(*spCurve), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}));
  // The four non-rational cubic quarters: within 3e-4 of the unit circle all the way round.
  QvVector4f vUnit(0, 0, 0);
  const boost::shared_ptr<QvNuCurve> spUnit =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCircle(&vUnit, 1.0, 0.0, 0.0, {}));
  // The parameter runs from 0 to 4, so the samples include the joints between quarters: i = 100
  // gives t = 1 and i = 400 the closing point.
  for (int i = 0; i <= 400; ++i) {
    QvVector4f p;
    ASSERT_TRUE(spUnit->Get_vParamPt(4.0 * i / 400.0, &p));
    EXPECT_NEAR(std::hypot(p.m_fX, p.m_fY), 1.0, 3e-4) << i;
    EXPECT_NEAR(p.m_fZ, 0.0, 1e-12);
  }
  // Tilted a quarter turn about x it lies in the plane through the centre parallel to x-z.
  QvVector4f vCenter(1, 2, 3);
  const boost::shared_ptr<QvItem> spTilted = m_spModeler->GenCircle(&vCenter, 1.0, 90.0, 0.0, {});
  // (The rotation is as exact as the maths library's degree conversion.)
  for (int i = 1; i <= 13; ++i) EXPECT_NEAR(Ctl(spTilted, i).m_fY, 2.0, 1e-7) << i;
}

TEST_F(GeoModelerCurves, RectanglesAndPolylinesAreStraightCubicSegments) {
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(0, 1, 0), QvVector4f(2, 1, 0), QvVector4f(2, 0, 0)};
  const boost::shared_ptr<QvItem> sp = m_spModeler->GenRectangle(c, {});
  ASSERT_TRUE(sp);
  EXPECT_EQ(boost::dynamic_pointer_cast<QvNuCurve>(sp)->m_eShape, QV_CURVESHAPE_RECTANGLE);
  // The inner points sit at 0.33 and 0.66 of the side, not at exact thirds. They still lie on the
  // side, so the segment is straight, but the parameter does not advance quite evenly along it.
  EXPECT_EQ(Ctl(sp, 2).m_fY, 0.33);
  EXPECT_EQ(Ctl(sp, 3).m_fY, 0.66);
  // Corner n is control point 1 + 3 × (n − 1), so point 7 is the third corner (2, 1). Four sides
  // use 4 × 3 + 1 = 13 points, the last of them back on the first corner.
  EXPECT_EQ(Ctl(sp, 7).m_fX, 2.0);
  EXPECT_EQ(Ctl(sp, 7).m_fY, 1.0);
  EXPECT_EQ(Ctl(sp, 13).m_fX, 0.0);
  EXPECT_EQ(Ctl(sp, 13).m_fY, 0.0);

  std::vector<QvVector4f> vPts = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0)};
  const boost::shared_ptr<QvNuCurve> spOpen =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLineString(vPts, false, {}));
  const boost::shared_ptr<QvNuCurve> spClosed =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLineString(vPts, true, {}));
  ASSERT_TRUE(spOpen && spClosed);
  // Three corners make two sides when open, 2 × 3 + 1 = 7 points, and three when closed, 3 × 3 + 1
  // = 10, with the closing side returning to the first corner.
  EXPECT_EQ(spOpen->m_npts, 7);
  EXPECT_EQ(spClosed->m_npts, 10);
  EXPECT_EQ(spClosed->m_eShape, QV_CURVESHAPE_POLYGON);
  EXPECT_EQ(Ctl(spClosed, 10).m_fX, 0.0);
  EXPECT_EQ(Ctl(spClosed, 10).m_fY, 0.0);
  // The curve passes through every third control point: the polyline's corners.
  QvVector4f p;
  // Parameter 2 ends the second side, which is control point 1 + 3 × 2 = 7, the corner (1, 1).
  ASSERT_TRUE(spClosed->Get_vParamPt(2.0, &p));
  EXPECT_NEAR(p.m_fX, 1.0, 1e-12);
  EXPECT_NEAR(p.m_fY, 1.0, 1e-12);
}

TEST_F(GeoModelerCurves, TheRoundRectangleRunsClockwiseFromTheTopEdge) {
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(0, 4, 0), QvVector4f(6, 4, 0), QvVector4f(6, 0, 0)};
  const boost::shared_ptr<QvItem> sp = m_spModeler->GenRoundRectangle(c, 1.0, {});
  const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(sp);
  ASSERT_TRUE(spCurve);
  // Four corner arcs and four straight sides are eight cubic pieces: 8 × 3 + 1 = 25 points, with
  // the knots ending at 8.
  EXPECT_EQ(spCurve->m_npts, 25);
  EXPECT_EQ(spCurve->m_eShape, QV_CURVESHAPE_GENERIC);
  // With radius 1 the outline starts one unit before the corner (6, 4), at (5, 4). The first piece
  // is that corner's arc, so point 4 is already on the right edge at (6, 3).
  EXPECT_EQ(Ctl(sp, 1).m_fX, 5.0);
  EXPECT_EQ(Ctl(sp, 1).m_fY, 4.0);
  EXPECT_EQ(Ctl(sp, 4).m_fX, 6.0);
  EXPECT_EQ(Ctl(sp, 4).m_fY, 3.0);
  EXPECT_EQ(Ctl(sp, 25).m_fX, Ctl(sp, 1).m_fX);
  EXPECT_EQ(Ctl(sp, 25).m_fY, Ctl(sp, 1).m_fY);
  EXPECT_EQ(Knots(*spCurve).back(), 8.0);
}

TEST_F(GeoModelerCurves, FreeCurvesTakeTheirKnotsAndCloseUniformly) {
  std::vector<QvVector4f> vPts = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  const boost::shared_ptr<QvNuCurve> spClosed =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCurve(vPts, true, {}));
  ASSERT_TRUE(spClosed);
  // Closing appends the first three points again, 4 + 3 = 7, so the ends of the cubic overlap. The
  // evenly spaced knots number 7 + 4 = 11.
  EXPECT_EQ(spClosed->m_npts, 7);
  EXPECT_EQ(spClosed->m_eKnotType, QV_KNOTTYPE_PERIODIC);
  EXPECT_EQ(Knots(*spClosed), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Ctl(spClosed, 4 + i).m_fX, vPts[static_cast<std::size_t>(i - 1)].m_fX);
    EXPECT_EQ(Ctl(spClosed, 4 + i).m_fY, vPts[static_cast<std::size_t>(i - 1)].m_fY);
  }
  // Three points are one too few for a cubic, so the generator returns null.
  std::vector<QvVector4f> vThree(vPts.begin(), vPts.begin() + 3);
  EXPECT_FALSE(m_spModeler->GenCurve(vThree, false, {}));

  // Knots from a file: as many as given, and never more than the curve holds.
  std::vector<float> vfKnots = {0, 0, 0, 0, 2, 2, 2, 2, 9, 9, 9};
  const boost::shared_ptr<QvNuCurve> spFree = boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCurve(vPts, vfKnots, {}));
  ASSERT_TRUE(spFree);
  EXPECT_EQ(Knots(*spFree), (std::vector<double>{0, 0, 0, 0, 2, 2, 2, 2}));
  // Two values replace only the first two knots; the other six keep the clamped default 0, 0, 1,
  // 1, 1, 1.
  std::vector<float> vfTwo = {-1, -1};
  const boost::shared_ptr<QvNuCurve> spPart = boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCurve(vPts, vfTwo, {}));
  EXPECT_EQ(Knots(*spPart), (std::vector<double>{-1, -1, 0, 0, 1, 1, 1, 1}));
}

TEST_F(GeoModelerCurves, SegmentsChainIntoOneCurveSizedForTheEntriesUsed) {
  // The y values jump between entries although the x values meet: Segment(0) ends at (3, 3) and
  // Segment(3) starts at (3, 30). A y read back therefore tells which entry supplied a joint.
  const auto Segment = [](double x0) {
    const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
    for (int p = 0; p < 4; ++p) sp->Set(p, x0 + p, 10.0 * x0 + p);
    return sp;
  };
  // The null entry must be skipped and must not count toward the size; counting all four entries
  // would give 13 points instead of 10.
  std::vector<boost::shared_ptr<QvSegment>> vsp = {Segment(0), Segment(3), nullptr, Segment(6)};
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  const boost::shared_ptr<QvNuCurve> spChain =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenSegmentedCurve(vsp, true, false, spScene));
  ASSERT_TRUE(spChain);
  ASSERT_EQ(spChain->m_npts, 10) << "three entries used: 3 × 3 + 1 points, none left unwritten";
  // The second entry's start is not read: its points 2 to 4 follow the first entry's end.
  EXPECT_EQ(Ctl(spChain, 5).m_fX, 4.0);
  EXPECT_EQ(Ctl(spChain, 5).m_fY, 31.0);
  // The last point is point 3 of Segment(6): x = 6 + 3 = 9 and y = 60 + 3 = 63.
  EXPECT_EQ(Ctl(spChain, 10).m_fX, 9.0);
  EXPECT_EQ(Ctl(spChain, 10).m_fY, 63.0);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_CURVE].size(), 1u);

  std::vector<boost::shared_ptr<QvSegment>> vspOne = {Segment(1)};
  const boost::shared_ptr<QvNuCurve> spOne =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenSegmentedCurve(vspOne, true, false, {}));
  ASSERT_TRUE(spOne);
  EXPECT_EQ(spOne->m_npts, 4);
  const boost::shared_ptr<QvGeometry> spApart = NewScene();
  // With the first flag false the entries are not chained: each usable one becomes a curve of its
  // own, three in the scene, and the null entry adds none.
  EXPECT_TRUE(m_spModeler->GenSegmentedCurve(vsp, false, false, spApart));
  EXPECT_EQ(spApart->m_avspRoots[QV_GEOROOT_CURVE].size(), 3u);
}

TEST_F(GeoModelerCurves, PointsSurfacesAndTheShapesThatMakeNothing) {
  QvVector4f vAt(1, 2, 3);
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  const boost::shared_ptr<QvPoint> spPoint = boost::dynamic_pointer_cast<QvPoint>(m_spModeler->GenPoint(&vAt, spScene));
  ASSERT_TRUE(spPoint);
  EXPECT_EQ(spPoint->m_vPos.m_fZ, 3.0);
  EXPECT_EQ(static_cast<int>(spPoint->m_ePointStyle), 8);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POINT].size(), 1u);

  std::vector<QvVector4f> vGrid;
  // Each x equals the element's index, so a vertex read back from the surface names the array
  // element it came from.
  for (int i = 0; i < 16; ++i) vGrid.emplace_back(i, 0, 0);
  EXPECT_FALSE(m_spModeler->GenSurf(vGrid.data(), 4, 3, {}));
  const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenSurf(vGrid.data(), 4, 4, {}));
  ASSERT_TRUE(spSurf);
  QvVector4f v;
  // The first index runs fastest: vertex (i, j) is element (i − 1) + 4 × (j − 1), so (2, 1) is
  // element 1 and (1, 2) is element 4.
  spSurf->Get_vVertex(&v, 2, 1, static_cast<qvPtDomain>(0));
  EXPECT_EQ(v.m_fX, 1.0);
  spSurf->Get_vVertex(&v, 1, 2, static_cast<qvPtDomain>(0));
  EXPECT_EQ(v.m_fX, 4.0);

  const boost::shared_ptr<QvGeometry> spArcScene = NewScene();
  const boost::shared_ptr<QvNuCurve> spArc = boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenArc(vGrid, 3.0, spArcScene));
  ASSERT_TRUE(spArc);
  EXPECT_EQ(spArc->m_npts, 10);
  // The arc is handed back to the caller but not registered, although a scene was passed.
  EXPECT_TRUE(spArcScene->m_avspRoots[QV_GEOROOT_CURVE].empty());
  std::vector<float> vfU, vfW;
  EXPECT_FALSE(m_spModeler->GenSurf(vGrid, 16, 16, vfU, vfW, {}));
  // Both vectors hold null pointers, so the calls differ only in the entry count: three entries
  // give an item, four give none.
  std::vector<boost::shared_ptr<QvNuCurve>> vspThree(3), vspFour(4);
  EXPECT_TRUE(m_spModeler->GenEdgeNetSurf(vspThree));
  EXPECT_FALSE(m_spModeler->GenEdgeNetSurf(vspFour));
}

// A cubic fit passes through its points at its knots; a least-squares fit takes the control count
// below the point count, else one less than the points; short inputs and unknown modes make none,
// and nothing reaches the scene then.
TEST_F(GeoModelerCurves, FittedCurvesPassThroughOrApproximateTheirPoints) {
  std::vector<QvVector4f> vPts;
  for (int i = 0; i < 10; ++i) vPts.emplace_back(i, std::sin(0.7 * i), 0.1 * i * i);
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  const boost::shared_ptr<QvNuCurve> spCubic =
      boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCurveFit(vPts.data(), 10, 10, 1, spScene));
  ASSERT_TRUE(spCubic);
  // Ten points give 10 + 2 = 12 control points, two more than the points to pass through.
  EXPECT_EQ(spCubic->m_npts, 12);
  for (int j = 0; j < 10; ++j) {
    QvVector4f v;
    // The clamped start repeats its knot at indices 0 to 3, so point j belongs to knot j + 3: j =
    // 0 is the start and j = 9 is index 12, the first of the repeated end knots.
    spCubic->Get_vParamPt((*spCubic->m_pKnots)[j + 3], &v);
    EXPECT_NEAR(v.m_fX, vPts[j].m_fX, 1e-6) << j;
    EXPECT_NEAR(v.m_fY, vPts[j].m_fY, 1e-6) << j;
    EXPECT_NEAR(v.m_fZ, vPts[j].m_fZ, 1e-6) << j;
  }
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_CURVE].size(), 1u);

  struct Case {
    int nCtl, nExpected;
  };
  // 6 is below the ten points and is kept; 12 is not, so it becomes 10 − 1 = 9.
  for (const Case c : {Case{6, 6}, Case{12, 9}}) {
    const boost::shared_ptr<QvNuCurve> sp =
        boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenCurveFit(vPts.data(), 10, c.nCtl, 0, {}));
    ASSERT_TRUE(sp) << c.nCtl;
    EXPECT_EQ(sp->m_npts, c.nExpected);
  }

  const boost::shared_ptr<QvGeometry> spRefused = NewScene();
  EXPECT_FALSE(m_spModeler->GenCurveFit(vPts.data(), 2, 2, 1, spRefused));
  // Four points lower the requested 6 to 4 − 1 = 3 control points, the same count that the next
  // call asks for directly and is refused.
  EXPECT_FALSE(m_spModeler->GenCurveFit(vPts.data(), 4, 6, 0, spRefused));
  EXPECT_FALSE(m_spModeler->GenCurveFit(vPts.data(), 10, 3, 0, spRefused));
  EXPECT_FALSE(m_spModeler->GenCurveFit(vPts.data(), 10, 6, 2, spRefused));
  EXPECT_FALSE(m_spModeler->GenCurveFit(nullptr, 10, 6, 1, spRefused));
  // The refusals share one scene, so this single check shows that none of them registered a curve.
  EXPECT_TRUE(spRefused->m_avspRoots[QV_GEOROOT_CURVE].empty());
}
