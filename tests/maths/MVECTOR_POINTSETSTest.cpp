// Point sets checked against the geometry they stand for: Bezier circles bulge to the unit radius at
// their segment midpoints, circle samples lie on the circle at equal angles, rounded rectangles have
// straight sides on the rectangle, grids are evenly spaced, orientation frames keep lengths. Every
// array form is also checked for writing nothing past the points it promises.
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The literal holds more digits than a double keeps, so expected angles are as exact as the type
// allows. The tests widen their tolerances where the program's own degree factor is coarser.
const double s_fPi = 3.14159265358979323846;
// Goes through float on purpose: 0.5523f widens to 0.552299976348877, not 0.5523, and the circle
// tests compare against that value exactly.
const double s_fKappa = static_cast<double>(0.5523f);

// A value no generator writes, to find writes beyond the promised points.
const double s_fUntouched = -777.0;

// Callers ask for more points than the call under test promises, so a write past the end lands in
// a slot that can be inspected rather than outside the vector.
std::vector<QvVector4f> Sentinels(int n) {
  return std::vector<QvVector4f>(n, QvVector4f(s_fUntouched, s_fUntouched, s_fUntouched, s_fUntouched));
}

// All four components must still hold the marker, so a write to a single coordinate already counts
// as touching the point. Exact comparison is right here because the marker is stored and never
// computed with.
bool IsUntouched(const QvVector4f& v) {
  return v.m_fX == s_fUntouched && v.m_fY == s_fUntouched && v.m_fZ == s_fUntouched && v.m_fW == s_fUntouched;
}

// w is compared exactly whatever the tolerance, so a leftover sentinel or a point that was not
// normalised fails. A tolerance of 0 demands equal coordinates. Passing a point's own x and y
// leaves only z and w under test.
void ExpectPoint(const QvVector4f& v, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(v.m_fX, x, tol);
  EXPECT_NEAR(v.m_fY, y, tol);
  EXPECT_NEAR(v.m_fZ, z, tol);
  EXPECT_EQ(v.m_fW, 1.0);
}

// Distance from the origin in the xy plane; z is ignored and has to be checked separately.
double Radius(const QvVector4f& v) { return std::hypot(v.m_fX, v.m_fY); }

// The point at t of the cubic Bezier segment starting at pts[0].
QvVector4f BezierAt(const QvVector4f* pts, double t) {
  // The four weights sum to 1 for any t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double s = 1.0 - t;
  const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
  QvVector4f r(0, 0, 0);
  for (int i = 0; i < 4; ++i) r = r + pts[i] * b[i];
  return r;
}

// The z component of the cross product. It is negative when b lies clockwise of a: for a = (0, 1)
// and b = (1, 0) it is 0 * 0 - 1 * 1 = -1.
double Cross2d(const QvVector4f& a, const QvVector4f& b) { return a.m_fX * b.m_fY - a.m_fY * b.m_fX; }

// ---------------------------------------------------------------- Bezier and polygon circles

TEST(QvPointSetsCircleTest, BezierCircleIsFourClockwiseQuadrantsOfTheUnitCircle) {
  // Sixteen points are promised, four segments of four; the last four slots only watch for
  // overruns.
  std::vector<QvVector4f> pts = Sentinels(20);
  QvVector4f::DefCirclePts_bez(pts.data(), false);
  for (int i = 16; i < 20; ++i) EXPECT_TRUE(IsUntouched(pts[i])) << i;
  ExpectPoint(pts[0], 0, 1, 0);
  ExpectPoint(pts[15], 0, 1, 0);
  EXPECT_EQ(pts[1].m_fX, s_fKappa);
  for (int k = 0; k < 4; ++k) {
    const QvVector4f* seg = &pts[4 * k];
    // x and y are compared with themselves, so this checks that z is 0 and w is 1.
    for (int i = 0; i < 4; ++i) ExpectPoint(seg[i], seg[i].m_fX, seg[i].m_fY, 0);
    // The segment ends on the circle, a quarter turn clockwise after its start.
    EXPECT_NEAR(Radius(seg[0]), 1.0, 1e-12);
    EXPECT_NEAR(Radius(seg[3]), 1.0, 1e-12);
    // A zero dot product allows a quarter turn either way; the negative cross product on the next
    // line settles that it is clockwise.
    EXPECT_NEAR(seg[0].DotProd(seg[3]), 0.0, 1e-12);
    EXPECT_LT(Cross2d(seg[0], seg[3]), 0.0);
    // Its control points leave the ends along the circle's tangents...
    EXPECT_NEAR((seg[1] - seg[0]).DotProd(seg[0]), 0.0, 1e-12);
    EXPECT_NEAR((seg[2] - seg[3]).DotProd(seg[3]), 0.0, 1e-12);
    // ...and the curve stays within the known 0.03 % of the unit radius, touching it at the middle.
    for (double t = 0.0; t <= 1.0; t += 0.125) EXPECT_NEAR(Radius(BezierAt(seg, t)), 1.0, 3e-4) << k << " " << t;
    // Worked for the first quadrant: x and y are both (4 + 3 * 0.5523) / 8 = 0.70711, which gives
    // a radius of about 1.000008, well inside the bound.
    EXPECT_NEAR(Radius(BezierAt(seg, 0.5)), 1.0, 5e-5) << k;
    // Neighbouring segments store their common end twice, for example at indices 3 and 4. The two
    // copies must be identical, or the outline would have a gap.
    if (k > 0) {
      EXPECT_EQ(pts[4 * k].m_fX, pts[4 * k - 1].m_fX);
      EXPECT_EQ(pts[4 * k].m_fY, pts[4 * k - 1].m_fY);
    }
  }
  ExpectPoint(pts[3], 1, 0, 0);
  ExpectPoint(pts[4], 1, 0, 0);
}

TEST(QvPointSetsCircleTest, HalfBezierCircleIsTheRightHalfAndWritesEightPoints) {
  // The half circle gets a full-size buffer, so that a call that ignored the flag would show up as
  // overwritten sentinels in slots 8 to 15.
  std::vector<QvVector4f> full(16), half = Sentinels(16);
  QvVector4f::DefCirclePts_bez(full.data(), false);
  QvVector4f::DefCirclePts_bez(half.data(), true);
  // Tolerance 0: the half must be the very same points as the start of the full circle, not merely
  // close to them.
  for (int i = 0; i < 8; ++i) ExpectPoint(half[i], full[i].m_fX, full[i].m_fY, 0, 0);
  for (int i = 8; i < 16; ++i) EXPECT_TRUE(IsUntouched(half[i])) << i;
  ExpectPoint(half[7], 0, -1, 0);
  for (int i = 0; i < 8; ++i) EXPECT_GE(half[i].m_fX, 0.0);
}

TEST(QvPointSetsCircleTest, PolygonCircleIsTheBezierCircleWithSharedEnds) {
  std::vector<QvVector4f> bez(16), poly = Sentinels(16);
  QvVector4f::DefCirclePts_bez(bez.data(), false);
  QvVector4f::DefCirclePts_bspl(poly.data(), false);
  // Maps each polygon point to its Bezier counterpart. Indices 4, 8 and 12 are left out because
  // they repeat the end of the segment before, which turns 16 points into 13.
  const int ziBez[13] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15};
  for (int i = 0; i < 13; ++i) ExpectPoint(poly[i], bez[ziBez[i]].m_fX, bez[ziBez[i]].m_fY, 0, 0);
  for (int i = 13; i < 16; ++i) EXPECT_TRUE(IsUntouched(poly[i])) << i;
  // Polygon point 4 is Bezier point 5, the first control point after (1, 0). The literal is the
  // float constant widened to double, so it can be compared with tolerance 0.
  ExpectPoint(poly[4], 1, -0.552299976348877, 0, 0);
  ExpectPoint(poly[12], 0, 1, 0, 0);

  std::vector<QvVector4f> half = Sentinels(13);
  QvVector4f::DefCirclePts_bspl(half.data(), true);
  // Two segments that share one end need 4 + 3 = 7 points, and these must match the full polygon
  // exactly.
  for (int i = 0; i < 7; ++i) ExpectPoint(half[i], poly[i].m_fX, poly[i].m_fY, 0, 0);
  for (int i = 7; i < 13; ++i) EXPECT_TRUE(IsUntouched(half[i])) << i;
  ExpectPoint(half[3], 1, 0, 0);
  ExpectPoint(half[6], 0, -1, 0);
}

TEST(QvPointSetsCircleTest, MissingArraysAreIgnored) {
  // These calls pass by returning without touching memory; only the forms that fill a list leave a
  // result to check at the end.
  QvVector4f::DefCirclePts_bez(nullptr, false);
  QvVector4f::DefCirclePts_bspl(nullptr, true);
  // The casts select the overload, because a bare nullptr would fit both the point array and the
  // list pointer.
  QvVector4f::DefCirclePts_real(static_cast<QvVector4f*>(nullptr), 8);
  QvVector4f::DefCirclePts_real(static_cast<std::vector<QvVector4f>*>(nullptr), 8);
  QvVector4f::DefCirclePts_real(nullptr, nullptr, 8);
  std::vector<QvVector4f> out;
  QvVector4f::DefRoundRectPts_bspl(nullptr, 1.0, out);
  QvVector4f::DefRoundSlabPts_bspl(nullptr, out);
  QvVector4f::DefGridPtsArray(nullptr, 3, 3, out, nullptr, nullptr);
  EXPECT_TRUE(out.empty());
}

// ---------------------------------------------------------------- circle samples

class QvCircleSamplesTest : public ::testing::TestWithParam<int> {};

TEST_P(QvCircleSamplesTest, SamplesLieOnTheCircleAtEqualCounterClockwiseSteps) {
  const int n = GetParam();
  // Two spare slots; the check below looks at index n, the first one past the promised samples.
  std::vector<QvVector4f> pts = Sentinels(n + 2);
  QvVector4f::DefCirclePts_real(pts.data(), n);
  EXPECT_TRUE(IsUntouched(pts[n]));
  // The first and last samples coincide, so n samples make n - 1 steps: 5 samples are 90 degrees
  // apart, and 2 samples are one whole turn apart.
  const double fStep = 2.0 * s_fPi / (n - 1);
  ExpectPoint(pts[0], 1, 0, 0, 0);
  for (int i = 0; i < n; ++i) {
    ExpectPoint(pts[i], pts[i].m_fX, pts[i].m_fY, 0);
    EXPECT_NEAR(Radius(pts[i]), 1.0, 1e-9) << i;
    if (i == 0) continue;
    // Compared as turns, so that a whole-circle step (n = 2) matches a turn of 0; the program's
    // truncated degree factor makes every step about 3e-8 of itself short.
    const double fTurn = std::atan2(Cross2d(pts[i - 1], pts[i]), pts[i - 1].DotProd(pts[i]));
    // The remainder removes whole turns before comparing. With n = 3 the step is half a turn,
    // which atan2 may report as either +pi or -pi, and both are accepted.
    EXPECT_NEAR(std::remainder(fTurn - fStep, 2.0 * s_fPi), 0.0, 5e-8 * fStep + 1e-12) << i;
  }
  // The last sample closes the circle up to the rounding of the steps.
  EXPECT_NEAR(pts[n - 1].m_fX, 1.0, 1e-6);
  EXPECT_NEAR(pts[n - 1].m_fY, 0.0, 1e-6);

  // The list starts with five unrelated points. Its size must end up as n and its contents must
  // match the array form, so earlier points are replaced and not kept.
  std::vector<QvVector4f> list(5, QvVector4f(9, 9, 9));
  QvVector4f::DefCirclePts_real(&list, n);
  ASSERT_EQ(list.size(), static_cast<size_t>(n));
  std::vector<double> xs(n + 1, s_fUntouched), ys(n + 1, s_fUntouched);
  // The third form writes x and y to separate arrays, each with one spare slot. All three forms
  // must agree bit for bit.
  QvVector4f::DefCirclePts_real(xs.data(), ys.data(), n);
  EXPECT_EQ(xs[n], s_fUntouched);
  EXPECT_EQ(ys[n], s_fUntouched);
  for (int i = 0; i < n; ++i) {
    ExpectPoint(list[i], pts[i].m_fX, pts[i].m_fY, 0, 0);
    EXPECT_EQ(xs[i], pts[i].m_fX);
    EXPECT_EQ(ys[i], pts[i].m_fY);
  }
}

// 2 is the smallest count that makes a step, and 361 gives steps of one degree, where rounding has
// the most steps to build up over.
INSTANTIATE_TEST_SUITE_P(Counts, QvCircleSamplesTest, ::testing::Values(2, 3, 4, 5, 16, 20, 361));

// 16 samples make 15 steps, and 360 / 15 = 24 degrees.
TEST(QvCircleSamplesCountTest, SixteenSamplesStepByTwentyFourDegrees) {
  std::vector<QvVector4f> pts(16);
  QvVector4f::DefCirclePts_real(pts.data(), 16);
  // The program's degree factor is truncated to 0.017453292: about 1e-8 off over 24 degrees.
  EXPECT_NEAR(pts[1].m_fX, std::cos(24.0 * s_fPi / 180.0), 1e-7);
  EXPECT_NEAR(pts[1].m_fY, std::sin(24.0 * s_fPi / 180.0), 1e-7);
  ExpectPoint(pts[15], 1, 0, 0, 1e-6);
}

TEST(QvCircleSamplesCountTest, BelowTwoOnlyTheFirstPointIsProduced) {
  // Even a count of 0 or below writes one point, so a caller's array needs room for at least one
  // whatever count it passes.
  for (int n : {1, 0, -4}) {
    std::vector<QvVector4f> pts = Sentinels(3);
    QvVector4f::DefCirclePts_real(pts.data(), n);
    ExpectPoint(pts[0], 1, 0, 0, 0);
    EXPECT_TRUE(IsUntouched(pts[1])) << n;

    std::vector<QvVector4f> list(4);
    // The list shrinks from four points to one here; it is sized to what was produced, not to the
    // requested count.
    QvVector4f::DefCirclePts_real(&list, n);
    ASSERT_EQ(list.size(), 1u) << n;
    ExpectPoint(list[0], 1, 0, 0, 0);

    double xs[2] = {s_fUntouched, s_fUntouched}, ys[2] = {s_fUntouched, s_fUntouched};
    QvVector4f::DefCirclePts_real(xs, ys, n);
    EXPECT_EQ(xs[0], 1.0);
    EXPECT_EQ(ys[0], 0.0);
    EXPECT_EQ(xs[1], s_fUntouched);
  }
}

// ---------------------------------------------------------------- rounded rectangles

// Indices into the 25 points: corner arcs at 0-3, 6-9, 12-15, 18-21; straight edges (with their
// arc ends) at 3-6 (right), 9-12 (bottom), 15-18 (left), 21-24 (top).
void ExpectRoundRect(const std::vector<QvVector4f>& pts, double x0, double y0, double x1, double y1, double r) {
  // 25 is four corners of 6 points, each an arc of 4 plus 2 inner points of the side that follows,
  // and one closing point. A failed assertion leaves only this helper, so the calling test carries
  // on.
  ASSERT_EQ(pts.size(), 25u);
  for (const QvVector4f& p : pts) {
    ExpectPoint(p, p.m_fX, p.m_fY, 0, 0);
    EXPECT_GE(p.m_fX, x0 - 1e-12);
    EXPECT_LE(p.m_fX, x1 + 1e-12);
    EXPECT_GE(p.m_fY, y0 - 1e-12);
    EXPECT_LE(p.m_fY, y1 + 1e-12);
  }
  // The outline starts at the right end of the top side and runs clockwise, so the first arc is
  // the top right corner.
  ExpectPoint(pts[0], x1 - r, y1, 0);
  // The closing point has to repeat the first one exactly, not just within rounding.
  ExpectPoint(pts[24], pts[0].m_fX, pts[0].m_fY, 0, 0);
  // The sides are straight and on the rectangle.
  for (int i = 3; i <= 6; ++i) EXPECT_NEAR(pts[i].m_fX, x1, 1e-12) << i;
  for (int i = 9; i <= 12; ++i) EXPECT_NEAR(pts[i].m_fY, y0, 1e-12) << i;
  for (int i = 15; i <= 18; ++i) EXPECT_NEAR(pts[i].m_fX, x0, 1e-12) << i;
  for (int i = 21; i <= 24; ++i) EXPECT_NEAR(pts[i].m_fY, y1, 1e-12) << i;
  // Each arc runs a quarter turn about its corner centre at the radius.
  const double fCentres[4][2] = {{x1 - r, y1 - r}, {x1 - r, y0 + r}, {x0 + r, y0 + r}, {x0 + r, y1 - r}};
  // Each arc starts 6 points after the one before, in the same clockwise order as the centres
  // above.
  const int ziArcs[4] = {0, 6, 12, 18};
  for (int k = 0; k < 4; ++k) {
    const QvVector4f c(fCentres[k][0], fCentres[k][1], 0);
    const QvVector4f a = pts[ziArcs[k]] - c, b = pts[ziArcs[k] + 3] - c;
    EXPECT_NEAR(a.Get_fLength(), r, 1e-12) << k;
    EXPECT_NEAR(b.Get_fLength(), r, 1e-12) << k;
    EXPECT_NEAR(a.DotProd(b), 0.0, 1e-12) << k;
    // The comparison admits 0 because a radius of 0 makes both arms zero vectors; with a positive
    // radius the arc has to turn clockwise.
    EXPECT_LE(Cross2d(a, b), 0.0) << k;
  }
}

TEST(QvRoundRectTest, CornersOfRadiusOneOnAFourByTwoRectangle) {
  // The rectangle is given by its opposite corners at indices 0 and 2. The 99s would break the
  // bounds if indices 1 or 3 were used, and the z of 5 must not reach the output, which is checked
  // for z = 0.
  QvVector4f rect[4] = {QvVector4f(0, 0, 5), QvVector4f(99, 99, 99), QvVector4f(4, 2, 5), QvVector4f(99, 99, 99)};
  std::vector<QvVector4f> pts;
  QvVector4f::DefRoundRectPts_bspl(rect, 1.0, pts);
  ExpectRoundRect(pts, 0, 0, 4, 2, 1);
  ExpectPoint(pts[0], 3, 2, 0);
  ExpectPoint(pts[3], 4, 1, 0);
  // The height is exactly 2r: the right side has no length.
  ExpectPoint(pts[4], 4, 1, 0);
  ExpectPoint(pts[5], 4, 1, 0);
  // The bottom side runs from x = 3 to x = 1, so its inner points are 3 - 0.33 * 2 = 2.34 and 3 -
  // 0.66 * 2 = 1.68.
  ExpectPoint(pts[10], 2.34, 0, 0, 1e-6);
  ExpectPoint(pts[11], 1.68, 0, 0, 1e-6);
}

TEST(QvRoundRectTest, EdgePointsDivideTheSidesAtAThirdAndTwoThirds) {
  // Three entries are enough because only the corners at 0 and 2 matter; the middle one is a
  // filler.
  QvVector4f rect[3] = {QvVector4f(-1, -2, 0), QvVector4f(), QvVector4f(5, 2, 0)};
  std::vector<QvVector4f> pts;
  QvVector4f::DefRoundRectPts_bspl(rect, 0.5, pts);
  ExpectRoundRect(pts, -1, -2, 5, 2, 0.5);
  // Index of the last arc point before each side; the side ends three points later, where the next
  // arc begins. Here the right side is 4 - 2 * 0.5 = 3 long and the bottom side 6 - 2 * 0.5 = 5.
  const int ziEdges[4] = {3, 9, 15, 21};
  for (int ziStart : ziEdges) {
    const QvVector4f a = pts[ziStart], b = pts[ziStart + 3];
    const double fLength = (b - a).Get_fLength();
    // The fractions are 0.33 and 0.66 rather than exact thirds, so the last gap of a side is
    // slightly longer, at 0.34 of its length.
    EXPECT_NEAR((pts[ziStart + 1] - a).Get_fLength(), 0.33 * fLength, 1e-6) << ziStart;
    EXPECT_NEAR((pts[ziStart + 2] - a).Get_fLength(), 0.66 * fLength, 1e-6) << ziStart;
  }
}

TEST(QvRoundRectTest, ZeroRadiusPutsEachArcOnItsCorner) {
  QvVector4f rect[3] = {QvVector4f(0, 0, 0), QvVector4f(), QvVector4f(3, 1, 0)};
  std::vector<QvVector4f> pts;
  QvVector4f::DefRoundRectPts_bspl(rect, 0.0, pts);
  ExpectRoundRect(pts, 0, 0, 3, 1, 0);
  // With no radius all four points of an arc fall on one corner: the first arc on the top right
  // (3, 1), the last on the top left (0, 1).
  for (int i = 0; i < 4; ++i) ExpectPoint(pts[i], 3, 1, 0);
  for (int i = 18; i < 22; ++i) ExpectPoint(pts[i], 0, 1, 0);
}

TEST(QvRoundRectTest, AListWithEarlierPointsStillGetsAClosedShape) {
  QvVector4f rect[3] = {QvVector4f(0, 0, 0), QvVector4f(), QvVector4f(4, 2, 0)};
  // The three earlier points lie far from the rectangle, so a closing point copied from the front
  // of the list, instead of from the shape's own first point, would stand out.
  std::vector<QvVector4f> fresh, appended(3, QvVector4f(-50, 70, 1));
  QvVector4f::DefRoundRectPts_bspl(rect, 1.0, fresh);
  QvVector4f::DefRoundRectPts_bspl(rect, 1.0, appended);
  ASSERT_EQ(appended.size(), 28u);
  ExpectPoint(appended[0], -50, 70, 1, 0);
  // Offset by the three earlier points. At i = 24 this compares the closing point, which must
  // match the shape's start at index 3.
  for (int i = 0; i < 25; ++i) ExpectPoint(appended[3 + i], fresh[i].m_fX, fresh[i].m_fY, 0, 0);
}

TEST(QvRoundRectTest, SlabRadiusIsHalfTheSmallerSide) {
  QvVector4f wide[3] = {QvVector4f(0, 0, 0), QvVector4f(), QvVector4f(4, 2, 0)};
  std::vector<QvVector4f> slab, rect;
  QvVector4f::DefRoundSlabPts_bspl(wide, slab);
  // For the 4 by 2 rectangle half the smaller side is 1, so the slab must equal a rounded
  // rectangle of radius 1 point for point.
  QvVector4f::DefRoundRectPts_bspl(wide, 1.0, rect);
  ASSERT_EQ(slab.size(), 25u);
  for (int i = 0; i < 25; ++i) ExpectPoint(slab[i], rect[i].m_fX, rect[i].m_fY, 0, 0);

  QvVector4f tall[3] = {QvVector4f(1, 1, 0), QvVector4f(), QvVector4f(2, 5, 0)};
  std::vector<QvVector4f> tallSlab;
  QvVector4f::DefRoundSlabPts_bspl(tall, tallSlab);
  // The tall case is 1 wide and 4 high, so the radius comes from the width: 0.5.
  ExpectRoundRect(tallSlab, 1, 1, 2, 5, 0.5);

  // A square becomes a circle of four arcs with sides of no length.
  QvVector4f square[3] = {QvVector4f(0, 0, 0), QvVector4f(), QvVector4f(2, 2, 0)};
  std::vector<QvVector4f> circle;
  QvVector4f::DefRoundSlabPts_bspl(square, circle);
  ExpectRoundRect(circle, 0, 0, 2, 2, 1);
}

TEST(QvRoundRectTest, SlabWithNoAreaAppendsNothing) {
  // In turn: no width, no height, and corners given in reverse order, which makes both extents
  // negative.
  const QvVector4f corners[][2] = {{QvVector4f(0, 0, 0), QvVector4f(0, 2, 0)},
                                   {QvVector4f(0, 0, 0), QvVector4f(3, 0, 0)},
                                   {QvVector4f(4, 2, 0), QvVector4f(0, 0, 0)}};
  for (const auto& c : corners) {
    QvVector4f rect[3] = {c[0], QvVector4f(), c[1]};
    // Starting with one point shows that the list is left as it was, neither extended nor cleared.
    std::vector<QvVector4f> out(1);
    QvVector4f::DefRoundSlabPts_bspl(rect, out);
    EXPECT_EQ(out.size(), 1u);
  }
}

// ---------------------------------------------------------------- bilinear grids

TEST(QvGridTest, UnitSquareThreeByTwo) {
  // The corners go around the quad: index 0 is u = 0, v = 0, index 1 is u = 1, v = 0, index 2 is u
  // = 1, v = 1 and index 3 is u = 0, v = 1.
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  std::vector<QvVector4f> pts;
  std::vector<double> us, vs;
  QvVector4f::DefGridPtsArray(c, 3, 2, pts, &us, &vs);
  // u runs fastest, so the points come row by row, with v constant along each row.
  const double fExpected[6][2] = {{0, 0}, {0.5, 0}, {1, 0}, {0, 1}, {0.5, 1}, {1, 1}};
  ASSERT_EQ(pts.size(), 6u);
  for (int i = 0; i < 6; ++i) ExpectPoint(pts[i], fExpected[i][0], fExpected[i][1], 0);
  // Exact comparison works because 0, 0.5 and 1 are all represented exactly in a double.
  EXPECT_EQ(us, std::vector<double>({0, 0.5, 1, 0, 0.5, 1}));
  EXPECT_EQ(vs, std::vector<double>({0, 0, 0, 1, 1, 1}));
}

TEST(QvGridTest, GridOverASkewQuadIsEvenlySpacedAndKeepsItsCornersExactly) {
  QvVector4f c[4] = {QvVector4f(0.1, 0.2, 0.3), QvVector4f(4.7, -1.3, 2.9), QvVector4f(5.5, 6.1, -0.7),
                     QvVector4f(-2.3, 3.3, 1.1)};
  const unsigned nU = 7, nV = 5;
  // Two points are already in the list, so grid points start at index 2, while the parameter lists
  // start empty and need no offset.
  std::vector<QvVector4f> pts(2);
  std::vector<double> us, vs;
  QvVector4f::DefGridPtsArray(c, nU, nV, pts, &us, &vs);
  ASSERT_EQ(pts.size(), 2u + nU * nV);
  ASSERT_EQ(us.size(), nU * nV);
  ASSERT_EQ(vs.size(), nU * nV);
  // Column j of row i, past the two earlier points: at(6, 4) is index 2 + 4 * 7 + 6 = 36, the last
  // of 37.
  auto at = [&](unsigned j, unsigned i) { return pts[2 + i * nU + j]; };
  const QvVector4f corners[4] = {at(0, 0), at(nU - 1, 0), at(nU - 1, nV - 1), at(0, nV - 1)};
  // Tolerance 0: patches that share a corner can only meet without a gap if the corner comes
  // through without rounding.
  for (int k = 0; k < 4; ++k) ExpectPoint(corners[k], c[k].m_fX, c[k].m_fY, c[k].m_fZ, 0);
  for (unsigned i = 0; i < nV; ++i) {
    const double v = static_cast<double>(i) / (nV - 1);
    for (unsigned j = 0; j < nU; ++j) {
      const double u = static_cast<double>(j) / (nU - 1);
      EXPECT_NEAR(us[i * nU + j], u, 1e-15);
      EXPECT_NEAR(vs[i * nU + j], v, 1e-15);
      // The bilinear form of the patch, written the other way round.
      const QvVector4f expected =
          c[0] * ((1 - u) * (1 - v)) + c[1] * (u * (1 - v)) + c[2] * (u * v) + c[3] * ((1 - u) * v);
      ExpectPoint(at(j, i), expected.m_fX, expected.m_fY, expected.m_fZ, 1e-12);
      // Points of a row are evenly spaced.
      if (j >= 2) {
        // Equal spacing means that consecutive differences along a row are the same vector, so
        // their difference vanishes.
        const QvVector4f d1 = at(j, i) - at(j - 1, i), d0 = at(j - 1, i) - at(j - 2, i);
        EXPECT_NEAR((d1 - d0).Get_fLength(), 0.0, 1e-12);
      }
    }
  }
}

TEST(QvGridTest, ListsOfParametersAreOptional) {
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(2, 0, 0), QvVector4f(2, 2, 0), QvVector4f(0, 2, 0)};
  std::vector<QvVector4f> pts;
  std::vector<double> us;
  QvVector4f::DefGridPtsArray(c, 3, 3, pts, &us, nullptr);
  EXPECT_EQ(pts.size(), 9u);
  EXPECT_EQ(us.size(), 9u);
  // In a 3 by 3 grid index 4 is row 1, column 1, the centre of the square.
  ExpectPoint(pts[4], 1, 1, 0);
}

TEST(QvGridTest, CountsBelowTwoStayFiniteOnTheFirstEdge) {
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(3, 0, 0), QvVector4f(3, 3, 0), QvVector4f(0, 3, 0)};
  // A count of 0 in either direction yields no points. A count of 1 keeps that parameter at 0, so
  // 1 by 3 walks the edge from corner 0 to corner 3 and 3 by 1 the edge from corner 0 to corner 1.
  struct Case {
    unsigned nU, nV;
    std::vector<std::pair<double, double>> pts;
  };
  const Case cases[] = {
      {0, 3, {}},
      {3, 0, {}},
      {1, 1, {{0, 0}}},
      {1, 3, {{0, 0}, {0, 1.5}, {0, 3}}},
      {3, 1, {{0, 0}, {1.5, 0}, {3, 0}}},
  };
  for (const Case& k : cases) {
    std::vector<QvVector4f> pts;
    std::vector<double> us, vs;
    QvVector4f::DefGridPtsArray(c, k.nU, k.nV, pts, &us, &vs);
    // Must stop the test on a mismatch, because the loop below indexes the expected points by the
    // size of the result.
    ASSERT_EQ(pts.size(), k.pts.size()) << k.nU << "x" << k.nV;
    EXPECT_EQ(us.size(), k.pts.size());
    EXPECT_EQ(vs.size(), k.pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      ExpectPoint(pts[i], k.pts[i].first, k.pts[i].second, 0);
      // Catches a parameter computed as i / (n - 1) with n = 1, which would be 0 / 0.
      EXPECT_TRUE(std::isfinite(us[i]) && std::isfinite(vs[i]));
    }
  }
}

// ---------------------------------------------------------------- placement

TEST(QvOrientTest, TurnAboutAPivotKeepsThePivotAndTurnsAboutIt) {
  QvVector4f p(1, 0, 0);
  QvMatrix4f m;
  // q is (1, 0, 0) from the pivot; a quarter turn about z makes that (0, 1, 0), and adding the
  // pivot back gives (1, 1, 0).
  QvVector4f::Get_mOrientation_ROTATE(&p, 0, 0, 90, &m);
  const QvVector4f q(2, 0, 0);
  ExpectPoint(m.MultVec(&q), 1, 1, 0, 1e-7);
  ExpectPoint(m.MultVec(&p), 1, 0, 0, 1e-12);

  // A turn about x through a pivot on the x axis's parallel through (0, 1, 1).
  QvVector4f p2(0, 1, 1);
  // q2 is (5, 0, 1) from this pivot; a quarter turn about x makes that (5, -1, 0), and adding (0,
  // 1, 1) gives (5, 0, 1).
  QvVector4f::Get_mOrientation_ROTATE(&p2, 90, 0, 0, &m);
  const QvVector4f q2(5, 1, 2);
  ExpectPoint(m.MultVec(&q2), 5, 0, 1, 1e-7);
}

TEST(QvOrientTest, OrientationFrameTurnsTheLocalZAxisOntoTheDirection) {
  const QvVector4f dirs[] = {QvVector4f(1, 0, 0), QvVector4f(0, 0, 1), QvVector4f(1, 2, 3), QvVector4f(-2, 0.5, -1),
                             QvVector4f(0, 3, 0), QvVector4f(0, -1, 0)};
  // Most of the directions are not of unit length. The expected points use the unit vector, so the
  // length of a direction must not affect the scale.
  for (const QvVector4f& d : dirs) {
    QvVector4f p(1, -2, 3), dir = d;
    // The local z, x and y axes, then an arbitrary point to show that lengths scale off the axes
    // too.
    QvVector4f in[4] = {QvVector4f(0, 0, 1), QvVector4f(1, 0, 0), QvVector4f(0, 1, 0), QvVector4f(0.3, -0.7, 2)};
    QvVector4f out[4];
    ASSERT_TRUE(QvVector4f::OrientPts(&p, &dir, 2.0, in, out, 4));
    const QvVector4f u = d.GetUnitVector();
    // Straight up or down the frame is a quarter turn through the truncated degree factor.
    ExpectPoint(out[0], p.m_fX + 2 * u.m_fX, p.m_fY + 2 * u.m_fY, p.m_fZ + 2 * u.m_fZ, 1e-7);
    // A rotation with a uniform scale: lengths scale by s and right angles stay right.
    const QvVector4f a = out[1] - p, b = out[2] - p, c = out[0] - p;
    EXPECT_NEAR(a.Get_fLength(), 2.0, 1e-9);
    EXPECT_NEAR(b.Get_fLength(), 2.0, 1e-9);
    EXPECT_NEAR(a.DotProd(b), 0.0, 1e-9);
    EXPECT_NEAR(a.DotProd(c), 0.0, 1e-9);
    // The triple product is the volume of the scaled axes, 2 * 2 * 2 = 8. A mirrored frame would
    // pass the length and angle checks but give -8 here.
    EXPECT_NEAR(a.CrossProd(b).DotProd(c), 8.0, 1e-9);  // right-handed
    EXPECT_NEAR((out[3] - p).Get_fLength(), 2.0 * in[3].Get_fLength(), 1e-9);
  }
}

TEST(QvOrientTest, PointsMayBeTransformedInPlaceAndAreDehomogenized) {
  QvVector4f p(1, 2, 3), dir(0, 0, 1);
  // Along z the frame is the identity: out = p + s·in.
  QvVector4f pts[3] = {QvVector4f(1, 1, 1), QvVector4f(0, 0, 0, 2), QvVector4f(0, 0, 1, 0)};
  // Input and output are the same array, so each point has to be read in full before its result is
  // stored. The first becomes (1, 2, 3) + 3 * (1, 1, 1) = (4, 5, 6).
  ASSERT_TRUE(QvVector4f::OrientPts(&p, &dir, 3.0, pts, pts, 3));
  ExpectPoint(pts[0], 4, 5, 6, 1e-12);
  // (0, 0, 0, 2) is the origin: M gives (2, 4, 6, 2), divided by its w.
  ExpectPoint(pts[1], 1, 2, 3, 1e-12);
  // A direction (w = 0) is turned and scaled but not divided.
  EXPECT_NEAR(pts[2].m_fZ, 3.0, 1e-12);
  // With w = 0 the position drops out as well, which is why z above is 3 and not 3 + 3 = 6. w must
  // stay 0 so that the result remains a direction.
  EXPECT_EQ(pts[2].m_fW, 0.0);
}

TEST(QvOrientTest, PointFormGuardsItsInputs) {
  QvVector4f p(0, 0, 0), dir(0, 0, 1), in(1, 2, 3), out(9, 9, 9);
  // A count of 0 or below is a success with nothing to do, and then even missing arrays are
  // accepted. From a count of 1 on, each missing pointer tried below makes the call fail.
  EXPECT_TRUE(QvVector4f::OrientPts(&p, &dir, 1.0, &in, &out, 0));
  ExpectPoint(out, 9, 9, 9, 0);
  EXPECT_TRUE(QvVector4f::OrientPts(&p, &dir, 1.0, nullptr, nullptr, -3));
  EXPECT_FALSE(QvVector4f::OrientPts(&p, &dir, 1.0, nullptr, &out, 1));
  EXPECT_FALSE(QvVector4f::OrientPts(nullptr, &dir, 1.0, &in, &out, 1));
  EXPECT_FALSE(QvVector4f::OrientPts(&p, nullptr, 1.0, &in, &out, 1));
  // The failed calls must not have written to the output either.
  ExpectPoint(out, 9, 9, 9, 0);
}

// ---------------------------------------------------------------- jitter, bounds, sorts, factorials

std::vector<QvVector4f> Ramp(int n) {
  // w is 0.5 rather than 1 so that the jitter tests can tell which points were processed: those
  // end with w = 1.
  std::vector<QvVector4f> pts;
  for (int i = 0; i < n; ++i) pts.push_back(QvVector4f(i, 2 * i, -i, 0.5));
  return pts;
}

TEST(QvJitterTest, OffsetsAreWholeHundredthsOfTheAmountAddedOnEvenAndSubtractedOnOddPoints) {
  // A fixed seed makes the run repeatable and lets the second half of the test ask for the same
  // offsets again.
  std::srand(12345);
  const int n = 40;
  const double fAmount = 2.0;
  const std::vector<QvVector4f> before = Ramp(n);
  std::vector<QvVector4f> pts = before;
  QvVector4f::JitterPoints(n, pts.data(), fAmount, true);
  bool bMoved = false;
  for (int i = 0; i < n; ++i) {
    const double d[3] = {pts[i].m_fX - before[i].m_fX, pts[i].m_fY - before[i].m_fY, pts[i].m_fZ - before[i].m_fZ};
    for (double f : d) {
      // Turns an offset into a count of steps, with the sign flipped for odd points. For an amount
      // of 2 a step is 0.02, so an offset of -0.36 on point 3 counts as 18.
      const double fSteps = (i % 2 == 0 ? f : -f) / (fAmount / 100.0);
      EXPECT_GE(fSteps, -1e-9) << i;
      EXPECT_LE(fSteps, 100 + 1e-9) << i;
      EXPECT_NEAR(fSteps, std::round(fSteps), 1e-9) << i;
      bMoved = bMoved || f != 0.0;
    }
    EXPECT_EQ(pts[i].m_fW, 1.0);
  }
  // Without this, a call that moved nothing would satisfy every range check above.
  EXPECT_TRUE(bMoved);

  // The same seed gives the same set.
  std::srand(12345);
  std::vector<QvVector4f> again = before;
  QvVector4f::JitterPoints(n, again.data(), fAmount, true);
  for (int i = 0; i < n; ++i) ExpectPoint(again[i], pts[i].m_fX, pts[i].m_fY, pts[i].m_fZ, 0);
}

TEST(QvJitterTest, EndsStayWhenNotAllPointsMove) {
  std::srand(99);
  const std::vector<QvVector4f> before = Ramp(6);
  std::vector<QvVector4f> pts = before;
  QvVector4f::JitterPoints(6, pts.data(), 0.0, false);
  for (int i : {0, 5}) {
    EXPECT_EQ(pts[i].m_fX, before[i].m_fX);
    EXPECT_EQ(pts[i].m_fW, 0.5);
  }
  // A zero amount only sets w.
  for (int i = 1; i < 5; ++i) ExpectPoint(pts[i], before[i].m_fX, before[i].m_fY, before[i].m_fZ, 0);

  // With the ends held fixed, a set of two or fewer has no inner point to move, so w keeps its 0.5
  // throughout.
  for (int n : {2, 1, 0, -1}) {
    std::vector<QvVector4f> few = Ramp(3);
    QvVector4f::JitterPoints(n, few.data(), 5.0, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(few[i].m_fW, 0.5) << n;
  }
  // When all points may move, a single point is processed too, but the slot after it must stay as
  // it was.
  std::vector<QvVector4f> tail = Sentinels(2);
  QvVector4f::JitterPoints(1, tail.data(), 5.0, true);
  EXPECT_TRUE(IsUntouched(tail[1]));
  EXPECT_EQ(tail[0].m_fW, 1.0);
  QvVector4f::JitterPoints(4, nullptr, 1.0, true);
}

TEST(QvMinMaxTest, BoundsOfAPointSet) {
  const QvVector4f pts[3] = {QvVector4f(1, -2, 3), QvVector4f(-4, 5, 0.5), QvVector4f(2, 0, -6)};
  double b[6];
  QvVector4f::GetMinMax(3, pts, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  // The outputs come in pairs, minimum then maximum, for x, y and z in turn.
  EXPECT_EQ(std::vector<double>(b, b + 6), std::vector<double>({-4, 2, -2, 5, -6, 3}));
}

TEST(QvMinMaxTest, StartingBoundsShowForEmptySetsAndFarPoints) {
  double b[6];
  QvVector4f::GetMinMax(0, nullptr, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  EXPECT_EQ(std::vector<double>(b, b + 6), std::vector<double>({10000, -10000, 10000, -10000, 10000, -10000}));
  const QvVector4f far[2] = {QvVector4f(20000, 0, 0), QvVector4f(30000, 0, 0)};
  // The minimum starts at 10000 and neither 20000 nor 30000 is below it, so it stays there, while
  // the maximum rises to 30000. Bounds that are not wanted may be null.
  QvVector4f::GetMinMax(2, far, &b[0], &b[1], nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(b[0], 10000);
  EXPECT_EQ(b[1], 30000);
}

// Takes the values by copy, since one copy is sorted by the library and the other in place by the
// call under test.
template <class T>
void ExpectSortsLikeTheLibrary(std::vector<T> values) {
  std::vector<T> expected = values;
  std::sort(expected.begin(), expected.end());
  QvVector4f::Sort(values.data(), static_cast<int>(values.size()));
  EXPECT_EQ(values, expected);
}

TEST(QvSortTest, SortsAscendingInPlace) {
  // The element type has to be spelled out because it cannot be deduced from a braced list; it
  // also selects which overload of Sort runs.
  ExpectSortsLikeTheLibrary<int>({3, 1, 2});
  ExpectSortsLikeTheLibrary<int>({5, -1, 5, 0, -7, 12, 3, 3});
  ExpectSortsLikeTheLibrary<double>({3, 1, 2});
  ExpectSortsLikeTheLibrary<double>({0.25, -1e9, 0.125, 7.5, -0.0, 2});
  ExpectSortsLikeTheLibrary<float>({3, 1, 2});
  ExpectSortsLikeTheLibrary<float>({1.5f, 1.25f, -3.0f, 1.5f});
}

TEST(QvSortTest, ShortOrMissingArraysAreLeftAlone) {
  // The pair is out of order on purpose: a sort that went past its count of 1 would swap the two
  // values.
  int one[2] = {9, 4};
  QvVector4f::Sort(one, 1);
  EXPECT_EQ(one[1], 4);
  QvVector4f::Sort(one, 0);
  QvVector4f::Sort(one, -3);
  EXPECT_EQ(one[0], 9);
  QvVector4f::Sort(static_cast<double*>(nullptr), 5);
}

TEST(QvFactorialTest, FactorialsUpToTwelveAndMinusOneBeyond) {
  int64_t f = 1;
  for (int n = 0; n <= 12; ++n) {
    // Brings f up to n! before the comparison; 0 is skipped so that f stays at 0! = 1.
    if (n > 0) f *= n;
    EXPECT_EQ(QvVector4f::Factorial(n), f) << n;
  }
  // 13! is 6227020800, beyond 32 bits, while 12! = 479001600 still fits. Negative arguments give
  // the same -1.
  for (int n : {13, 20, -1, -12}) EXPECT_EQ(QvVector4f::Factorial(n), -1) << n;
}

// ---------------------------------------------------------------- the bag of pieces

TEST(QvArrayStructTest, DeleteItemsReleasesEveryPieceAndClearsTheBag) {
  QvArrayStruct bag;
  EXPECT_EQ(bag.m_nItems, 0);
  for (void* p : bag.m_pItems) EXPECT_EQ(p, nullptr);
  boost::shared_ptr<int> spShared = boost::make_shared<int>(4);
  // The weak pointer observes the object without keeping it alive, so it can tell when the bag
  // lets go.
  boost::weak_ptr<int> wpShared = spShared;
  bag.m_vspItems.push_back(spShared);
  // Leaves the bag as the only owner.
  spShared.reset();
  double* pf = static_cast<double*>(bag.Add_pItem(8 * sizeof(double)));
  ASSERT_NE(pf, nullptr);
  // The last of the eight doubles is checked, so the piece must arrive zeroed right to its end.
  EXPECT_EQ(pf[7], 0.0);
  pf[7] = 1.5;
  // Set by hand, so that the 0 expected later can only come from DeleteItems.
  bag.m_nItems = 2;
  // Shows that the bag really held the object; otherwise the expiry check after the deletion would
  // prove nothing.
  EXPECT_FALSE(wpShared.expired());

  bag.DeleteItems();
  EXPECT_TRUE(wpShared.expired());
  EXPECT_TRUE(bag.m_vspItems.empty());
  EXPECT_EQ(bag.m_nItems, 0);
  for (void* p : bag.m_pItems) EXPECT_EQ(p, nullptr);
  // A second call on an emptied bag must not free anything twice.
  bag.DeleteItems();
}

TEST(QvArrayStructTest, TableHoldsFiveHundredTwelveRawPieces) {
  QvArrayStruct bag;
  for (int i = 0; i < 512; ++i) ASSERT_NE(bag.Add_pItem(4), nullptr) << i;
  // A full table answers with null instead of growing, so callers have to check the result.
  EXPECT_EQ(bag.Add_pItem(4), nullptr);
  // A freed slot is found again; the bag's destructor frees the rest.
  ::operator delete(bag.m_pItems[100]);
  // The slot must be cleared after the piece is freed by hand, or the bag's destructor would free
  // it again and the search would take it for occupied.
  bag.m_pItems[100] = nullptr;
  // Every other slot is full, so the new piece can only go to slot 100. A size of 0 still yields a
  // piece that is not null.
  EXPECT_NE(bag.Add_pItem(0), nullptr);
  EXPECT_NE(bag.m_pItems[100], nullptr);
}

}  // namespace
