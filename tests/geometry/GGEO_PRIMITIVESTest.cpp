// Planes, spheres and the trackball, circles, lines and segments, against geometry worked by hand
// and against identities (rotations keep lengths, tangents are perpendicular to normals).
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/GGEO_PRIMITIVES.h"
#include "geometry/GGEO_RAY.h"

namespace {

// Compares computed vectors and scalars with hand-worked values, using one helper that checks x, y
// and z within an absolute tolerance and leaves w to separate checks. The tests build their own
// objects and share no state, so they can run in any order. Inside a test the order does matter:
// output variables and records are reused between calls, so a later check may rely on what an
// earlier call left there. ASSERT guards the calls whose outputs are read next, because a failed
// one ends the test before stale values are compared. Tolerances are looser, mostly 1e-6, where
// rotations or float lengths are involved.
void ExpectVec(const QvVector4f& v, double x, double y, double z, double eps = 1e-9) {
  EXPECT_NEAR(v.m_fX, x, eps);
  EXPECT_NEAR(v.m_fY, y, eps);
  EXPECT_NEAR(v.m_fZ, z, eps);
}

// Trackball -------------------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESTrackball, RotationCarriesTheFirstHitOntoTheSecond) {
  const QvSphere sphere;
  const QvRay r1(0, 0, 5, 0, 0, -1), r2(0.5, 0, 5, 0, 0, -1);
  QvMatrix4f m;
  ASSERT_TRUE(sphere.GetTrackballTransfo(&r1, &r2, &m));
  // Both points lie on the unit sphere: 0.5² + 0.75 = 1. The x of 0.5 is the sine of the angle
  // between them, which gives the 30 degrees used below.
  const QvVector4f h1(0, 0, 1), h2(0.5, 0, std::sqrt(0.75));
  ExpectVec(m.MultVec(&h1), h2.m_fX, h2.m_fY, h2.m_fZ, 1e-6);
  // 30 degrees about +y: x' = sin(30)·z + cos(30)·x.
  const QvVector4f ex(1, 0, 0), ey(0, 1, 0);
  ExpectVec(m.MultVec(&ex), std::sqrt(0.75), 0, -0.5, 1e-6);
  ExpectVec(m.MultVec(&ey), 0, 1, 0, 1e-6);
  EXPECT_NEAR(m.Get(1, 4), 0.0, 1e-12);  // no translation
}

TEST(GGEO_PRIMITIVESTrackball, OffCentreSphereStillTurnsDirectionsAboutTheOrigin) {
  // The first ray runs through the centre and hits at (2, -1, 2). The second is off by (1, 1), so
  // it hits at z = √(4 - 2) ≈ 1.414. Relative to the centre the unit directions are (0, 0, 1) and
  // about (0.5, 0.5, 0.707).
  const QvSphere sphere(2, -1, 0, 2);
  const QvRay r1(2, -1, 10, 0, 0, -1), r2(3, 0, 10, 0, 0, -1);
  QvMatrix4f m;
  ASSERT_TRUE(sphere.GetTrackballTransfo(&r1, &r2, &m));
  QvVector4f h1, h2;
  ASSERT_TRUE(sphere.Intersect(&r1, &h1, nullptr, nullptr));
  ASSERT_TRUE(sphere.Intersect(&r2, &h2, nullptr, nullptr));
  const QvVector4f a = (h1 - sphere.m_vCenter).GetUnitVector(), b = (h2 - sphere.m_vCenter).GetUnitVector();
  // With w = 0 a translation cannot move the vector, so the comparison sees only how the matrix
  // turns directions.
  const QvVector4f aDir(a.m_fX, a.m_fY, a.m_fZ, 0.0);
  const QvVector4f moved = m.MultVec(&aDir);
  ExpectVec(moved, b.m_fX, b.m_fY, b.m_fZ, 1e-6);
  // A determinant of 1 excludes a mirror image and a change of volume, which matching a single
  // direction would not reveal.
  EXPECT_NEAR(QvMatrix4f::Det4x4(m), 1.0, 1e-9);
}

TEST(GGEO_PRIMITIVESTrackball, MissLeavesTheMatrixSameSpotGivesIdentity) {
  const QvSphere sphere;
  // Starts from a translation rather than the identity, so that an untouched matrix and one reset
  // to the identity can be told apart.
  QvMatrix4f m(2, 3, 4, QV_TRANSFORM_TRANSLATION);
  const QvMatrix4f before = m;
  const QvRay hit(0, 0, 5, 0, 0, -1), miss(5, 5, 5, 0, 0, -1);
  EXPECT_FALSE(sphere.GetTrackballTransfo(&hit, &miss, &m));
  EXPECT_TRUE(m == before);
  // m still holds the translation here, so the identity has to be written by this call. The
  // comparison is exact: equal hits must not leave rounding residue.
  ASSERT_TRUE(sphere.GetTrackballTransfo(&hit, &hit, &m));
  EXPECT_TRUE(m == QvMatrix4f());
}

// Sphere against ray ----------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESSphere, RayHitsByHand) {
  const QvSphere unit;
  // Directions have unit length, so t is a distance. From the centre the roots are -1 and 1, and
  // the one behind the origin is passed over. From (0, 0.6, 0) the way out is √(1 - 0.36) = 0.8.
  // Touching the sphere at one point counts as a hit, and so does starting on it: there the roots
  // are 0 and 2, and 0 is expected.
  const struct {
    const char* szWhat;
    double o[3], d[3];
    bool bHit;
    double t;
    double hit[3];
  } cases[] = {
      {"from outside", {0, 0, 5}, {0, 0, -1}, true, 4, {0, 0, 1}},
      {"grazing", {1, 0, 5}, {0, 0, -1}, true, 5, {1, 0, 0}},
      {"from the centre", {0, 0, 0}, {1, 0, 0}, true, 1, {1, 0, 0}},
      {"from inside, off centre", {0, 0.6, 0}, {1, 0, 0}, true, 0.8, {0.8, 0.6, 0}},
      {"from the surface inwards", {0, 0, 1}, {0, 0, -1}, true, 0, {0, 0, 1}},
      {"pointing away", {0, 0, 5}, {0, 0, 1}, false, 0, {0, 0, 0}},
      {"passing by", {2, 0, 5}, {0, 0, -1}, false, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const QvRay ray(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2]);
    QvVector4f hit, normal;
    // The preset -1 matches no expected t, so a hit that fails to write t is noticed even where 0
    // is expected.
    double t = -1;
    ASSERT_EQ(unit.Intersect(&ray, &hit, &t, &normal), c.bHit);
    // For a miss only the return value is checked; the zeros in those rows are fillers.
    if (!c.bHit) continue;
    EXPECT_NEAR(t, c.t, 1e-9);
    ExpectVec(hit, c.hit[0], c.hit[1], c.hit[2]);
    ExpectVec(normal, c.hit[0], c.hit[1], c.hit[2]);  // the unit sphere's normal is the hit point
  }
}

TEST(GGEO_PRIMITIVESSphere, RecordsOnlyNearerHits) {
  const QvSphere sphere(0, 0, 0, 1);
  const QvRay ray(0, 0, 5, 0, 0, -1);
  QvIsectPt rec;
  EXPECT_TRUE(sphere.Intersect(&ray, &rec, false));
  EXPECT_EQ(rec.GetVersion(), 0);
  EXPECT_DOUBLE_EQ(rec.m_fT, 4.0);
  ExpectVec(rec.m_vPt, 0, 0, 1);
  // The ray does meet this sphere, first at z = -2 with t = 7, but the record already holds t = 4.
  // The return value therefore says whether the record was improved, not whether the sphere was
  // met.
  const QvSphere farther(0, 0, -3, 1);
  EXPECT_FALSE(farther.Intersect(&ray, &rec, false));
  EXPECT_EQ(rec.GetVersion(), 0);
}

TEST(GGEO_PRIMITIVESSphere, CopiesRecomputeTheSquaredRadius) {
  // The squared radius is derived from the radius and must stay in step with it through
  // construction and assignment. Small whole numbers square exactly, so no tolerance is needed.
  QvSphere a(1, 2, 3, 3);
  EXPECT_EQ(a.m_fRadius2, 9);
  QvSphere b;
  b = a;
  EXPECT_EQ(b.m_fRadius2, 9);
  // The centre's own w of 0.5 has to survive, not be replaced by 1.
  QvSphere c(QvVector4f(0, 0, 0, 0.5), 2);
  EXPECT_EQ(c.m_vCenter.m_fW, 0.5);
  EXPECT_EQ(c.m_fRadius2, 4);
}

TEST(GGEO_PRIMITIVESSphere, ParameterMappings) {
  const QvSphere s;
  double u = 0, w = 0;
  const QvVector4f ex(1, 0, 0);
  s.DirVector_To_UW(&ex, &u, &w);
  EXPECT_NEAR(u, 0.5, 1e-12);
  EXPECT_NEAR(w, 0.5, 1e-12);
  QvVector4f d;
  s.UW_To_DirVector(0.5, 0.5, &d);
  ExpectVec(d, 1, 0, 0, 1e-12);
  // Round trip of a general direction.
  const QvVector4f g = QvVector4f(-0.3, 0.5, 0.7).GetUnitVector();
  s.DirVector_To_UW(&g, &u, &w);
  s.UW_To_DirVector(u, w, &d);
  ExpectVec(d, g.m_fX, g.m_fY, g.m_fZ, 1e-9);
  // The direction comes back with w = 1, so a caller who needs it unaffected by translation must
  // clear w first.
  EXPECT_EQ(d.m_fW, 1.0);

  // At the poles the longitude is undefined; u is fixed at exactly 0 there, while v runs from 0 at
  // +y to 1 at -y.
  double v = -1;
  const QvVector4f north(0, 1, 0), south(0, -1, 0), west(-1, 0, 0), front(0, 0, -1);
  s.GetPtMapping(&north, &u, &v);
  EXPECT_NEAR(v, 0.0, 1e-12);
  EXPECT_EQ(u, 0.0);
  s.GetPtMapping(&south, &u, &v);
  EXPECT_NEAR(v, 1.0, 1e-12);
  EXPECT_EQ(u, 0.0);
  // On the equator v is 0.5. With x below 0 the angle is not mirrored: a quarter turn, acos(0) /
  // 2π = 0.25.
  s.GetPtMapping(&west, &u, &v);
  EXPECT_NEAR(v, 0.5, 1e-12);
  EXPECT_NEAR(u, 0.25, 1e-12);
  s.GetPtMapping(&front, &u, &v);
  EXPECT_NEAR(u, 1.0, 1e-12);  // acos(1) = 0, mirrored for x >= 0
}

TEST(GGEO_PRIMITIVESSphere, TangentsArePerpendicularUnitVectors) {
  const QvSphere s;
  for (const QvVector4f& n :
       {QvVector4f(1, 0, 0), QvVector4f(0, 0, 1), QvVector4f(0.6, 0, 0.8), QvVector4f(0.48, 0.6, 0.64)}) {
    QvVector4f tu, tw;
    // On a unit sphere about the origin a point equals its normal, so one vector serves for both
    // arguments.
    s.GetTangent_uw(&n, &n, &tu, &tw);
    EXPECT_NEAR(tu.Get_fLength(), 1.0, 1e-9);
    EXPECT_NEAR(tw.Get_fLength(), 1.0, 1e-9);
    EXPECT_NEAR(tu.DotProd(n), 0.0, 1e-9);
    EXPECT_NEAR(tw.DotProd(n), 0.0, 1e-9);
    EXPECT_NEAR(tu.DotProd(tw), 0.0, 1e-9);
    // The length of 1 above together with this w of 1 shows that Get_fLength counts x, y and z
    // only.
    EXPECT_EQ(tu.m_fW, 1.0);
  }
  // At (1, 0, 0) the construction falls back on the pole: w along −z, u pointing down.
  QvVector4f tu, tw;
  const QvVector4f px(1, 0, 0);
  s.GetTangent_uw(&px, &px, &tu, &tw);
  // The loop accepts either sign of the tangents; these two checks pin the orientation, with tu =
  // tw × normal.
  ExpectVec(tw, 0, 0, -1);
  ExpectVec(tu, 0, -1, 0);
}

// Planes ----------------------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESPlane, OnPlaneToleranceIsNotScaledByTheNormal) {
  // The unscaled equation gives 2 · 0.0006 = 0.0012, which is over the tolerance. After Normalize
  // changes the plane in place, the same point gives 0.0006 and passes.
  QvPlane p(2, 0, 0, 0);
  const QvVector4f q(0.0006, 0, 0);
  EXPECT_FALSE(p.IsPtOnPlane(&q));
  p.Normalize();
  EXPECT_TRUE(p.IsPtOnPlane(&q));
  EXPECT_DOUBLE_EQ(p.TryPtOnPlane(&q), 0.0006);
}

TEST(GGEO_PRIMITIVESPlane, ClosestPointDistanceAndProjection) {
  // The normal is deliberately not of unit length. The plane keeps it as given, so D = -(2 · 3) =
  // -6, and distances must divide by 2: (2 · 7 - 6) / 2 = 4. The point below gives -4, returned as
  // 4 without its sign.
  const QvVector4f n(0, 0, 2), pt(0, 0, 3);
  const QvPlane p(&n, &pt);  // z = 3
  EXPECT_DOUBLE_EQ(p.m_fD, -6);
  const QvVector4f q(1, 2, 7);
  ExpectVec(p.GetClosestPtOnPlane(&q), 1, 2, 3);
  EXPECT_DOUBLE_EQ(p.GetDistFromPlane(&q), 4);
  const QvVector4f below(1, 2, -1);
  EXPECT_DOUBLE_EQ(p.GetDistFromPlane(&below), 4);
  QvPlane unit(0, 0, 1, -3);
  // This projection ignores D: it lands on the parallel plane through the origin, at z = 0, not on
  // z = 3 as the closest point does.
  ExpectVec(unit.GetProjectionOntoPlane(&q), 1, 2, 0);
  const QvVector4f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  const QvPlane three(&a, &b, &c);
  EXPECT_NEAR(three.m_fC, 1, 1e-12);
  EXPECT_NEAR(three.m_fD, 0, 1e-12);
}

TEST(GGEO_PRIMITIVESPlane, LineIntersectionOneSidedAndBoth) {
  const QvPlane p(0, 0, 1, 0);
  const QvVector4f o(1, 1, 5), down(0, 0, -1, 0), up(0, 0, 1, 0), flat(1, 0, 0, 0);
  QvVector4f hit;
  EXPECT_TRUE(p.IntersectLine(&o, &down, &hit, true));
  ExpectVec(hit, 1, 1, 0);
  // Going up, the plane is met only at parameter -5. The last argument set to true rejects
  // negative parameters, and false accepts them below. A direction parallel to the plane fails
  // either way.
  EXPECT_FALSE(p.IntersectLine(&o, &up, &hit, true));
  EXPECT_TRUE(p.IntersectLine(&o, &up, &hit, false));
  ExpectVec(hit, 1, 1, 0);
  EXPECT_FALSE(p.IntersectLine(&o, &flat, &hit, false));
  const QvLine line(&o, &down, 0.5);  // the length does not limit the parameter
  EXPECT_TRUE(p.IntersectLine(line, &hit, true));
  ExpectVec(hit, 1, 1, 0);
}

TEST(GGEO_PRIMITIVESPlane, TransformKeepsTransformedPointsOnThePlane) {
  const QvVector4f a(1, 0, 0), b(0, 2, 0), c(0, 0, 3);
  QvPlane p(&a, &b, &c);
  QvMatrix4f m;
  m.XYZRot_To_Matrix(10, 20, 30);
  m *= QvMatrix4f(1, 2, 0.5, 3, -1, 2);
  // A normal does not in general transform like a point, so the coefficients are not compared
  // directly. Instead the three defining points are moved by the same matrix and must still
  // satisfy the moved plane's equation.
  p *= m;
  for (const QvVector4f* q : {&a, &b, &c}) {
    const QvVector4f t = m.MultVec(q);
    EXPECT_NEAR(p.TryPtOnPlane(&t), 0.0, 1e-9);
  }
}

// Circles ---------------------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESCircle, LineMeetsTheCircleBelowItsLength) {
  const Qv2dCircle unit;
  const QvVector4f start(-2, 0, 0), dir(1, 0, 0, 0);
  QvVector4f pts[2];
  // The line enters the circle at parameter 1 and leaves it at 3. The farther point is stored
  // first, so callers must not take pts[0] as the entry.
  ASSERT_EQ(unit.IntersectLine(QvLine(&start, &dir, 10), pts), 2);
  ExpectVec(pts[0], 1, 0, 0);
  ExpectVec(pts[1], -1, 0, 0);
  // Length 2 ends the line at the centre, before the exit at parameter 3, so the entry point is
  // the only result and moves to pts[0].
  ASSERT_EQ(unit.IntersectLine(QvLine(&start, &dir, 2), pts), 1);
  ExpectVec(pts[0], -1, 0, 0);
  const QvVector4f high(-2, 3, 0);
  EXPECT_EQ(unit.IntersectLine(QvLine(&high, &dir, 10), pts), 0);
}

TEST(GGEO_PRIMITIVESCircle, TangentAtAPointIsPerpendicularToTheRadius) {
  const Qv2dCircle c(1, 1, 0, 2);
  const QvVector4f p(3, 1, 0);
  const QvLine t = c.GetTangentLineAtPt(&p);
  ExpectVec(t.m_vPt, 3, 1, 0);
  // Only perpendicularity is required; which of the two opposite directions the tangent takes is
  // left open.
  EXPECT_NEAR(t.m_vDir.DotProd(p - c.m_vCenter), 0.0, 1e-12);
  EXPECT_NEAR(t.m_vDir.Get_fLength(), 1.0, 1e-12);
  EXPECT_EQ(t.m_vDir.m_fW, 0.0);
}

// Lines -----------------------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESLine, ClosestPointsOfSkewAndParallelLines) {
  const QvVector4f o(0, 0, 0), ex(1, 0, 0, 0), p(0, 1, 1), ey(0, 1, 0, 0);
  const QvLine xAxis(&o, &ex, 1), other(&p, &ey, 1);
  QvVector4f a(7, 7, 7), b(7, 7, 7);
  // The closest point on the second line lies at parameter -1, behind its start, so neither
  // direction nor length limits the result.
  ASSERT_TRUE(xAxis.IntersectLine(other, &a, &b));
  ExpectVec(a, 0, 0, 0);
  ExpectVec(b, 0, 0, 1);
  // Parallel lines have no single closest pair, so the call fails and a keeps the result of the
  // previous call.
  const QvLine parallel(&p, &ex, 1);
  EXPECT_FALSE(xAxis.IntersectLine(parallel, &a, &b));
  ExpectVec(a, 0, 0, 0);  // untouched
  // Crossing lines meet in one point.
  const QvVector4f q(2, -3, 0), diag = QvVector4f(1, 1, 0).GetUnitVector();
  const QvVector4f vDiag(diag.m_fX, diag.m_fY, 0, 0);
  const QvLine crossing(&q, &vDiag, 1);
  ASSERT_TRUE(xAxis.IntersectLine(crossing, &a, &b));
  ExpectVec(a, 5, 0, 0);
  ExpectVec(b, 5, 0, 0);
}

TEST(GGEO_PRIMITIVESLine, ImplicitAndParametricFormsDescribeTheSameLine) {
  const QvVector4f p1(1, 3, 0), p2(4, 7, 0);
  QvLine line;
  line.Def_2Pts(&p1, &p2);
  // The points differ by (3, 4), hence length 5 and direction (0.6, 0.8).
  EXPECT_DOUBLE_EQ(line.m_fLength, 5);
  ExpectVec(line.GetEndPt(), 4, 7, 0);
  // Both points satisfy n·x + c = 0.
  EXPECT_NEAR(line.m_vNormal.DotProd(p1) + line.m_fDist, 0, 1e-12);
  EXPECT_NEAR(line.m_vNormal.DotProd(p2) + line.m_fDist, 0, 1e-12);
  // Saved because the conversion rebuilds point, direction and length from the normal and
  // distance. That form knows no start or end, so the length becomes 1 and the point moves, but
  // the sense of the direction must survive.
  const QvVector4f dirBefore = line.m_vDir;
  line.Implicit_To_Parametric();
  EXPECT_DOUBLE_EQ(line.m_fLength, 1);
  ExpectVec(line.m_vDir, dirBefore.m_fX, dirBefore.m_fY, 0, 1e-12);
  EXPECT_NEAR(line.GetDistFromLn(&p1), 0, 1e-12);
  EXPECT_NEAR(line.GetDistFromLn(&p2), 0, 1e-12);
  EXPECT_NEAR(line.m_vPt.DotProd(line.m_vDir), 0, 1e-12);  // the foot of the perpendicular from the origin
  const QvVector4f off(0, 0, 0);
  EXPECT_NEAR(line.GetDistFromLn(&off), 1.0, 1e-12);  // 4x − 3y + 5 = 0 lies 1 from the origin
}

TEST(GGEO_PRIMITIVESLine, PointParameterIncludingAxisAlignedLines) {
  const QvVector4f a(1, 1, 1), b(3, 5, 9);
  QvLine line;
  line.Def_2Pts(&a, &b);
  double t = -1;
  // For off, x and y both give 0.5 but z gives 5/8, so the coordinates disagree on the parameter
  // and the point is not on the line.
  const QvVector4f mid(2, 3, 5), off(2, 3, 6);
  EXPECT_TRUE(line.GetLineParam(&mid, &t));
  EXPECT_NEAR(t, 0.5, 1e-12);
  EXPECT_FALSE(line.IsPtOnLine(&off));
  // A line along x: y and z never change, so points must share them.
  const QvVector4f o(0, 2, 0), e(4, 2, 0);
  QvLine xLine;
  xLine.Def_2Pts(&o, &e);
  const QvVector4f on(3, 2, 0), above(3, 2.5, 0);
  // Only x varies, so the parameter comes from it alone, 3/4. Dividing by the zero extent in y or
  // z would give no usable number.
  EXPECT_TRUE(xLine.GetLineParam(&on, &t));
  EXPECT_NEAR(t, 0.75, 1e-12);
  EXPECT_FALSE(xLine.IsPtOnLine(&above));
}

TEST(GGEO_PRIMITIVESLine, TransformMovesThePointAndTurnsTheDirection) {
  const QvVector4f p(1, 0, 0), d(1, 0, 0, 0);
  QvLine line(&p, &d, 2);
  QvMatrix4f m(90, QV_AXIS_Z);
  m = QvMatrix4f(0, 0, 5, QV_TRANSFORM_TRANSLATION) * m;
  line *= m;
  ExpectVec(line.m_vPt, 0, 1, 5, 1e-6);
  ExpectVec(line.m_vDir, 0, 1, 0, 1e-6);
  EXPECT_EQ(line.m_vDir.m_fW, 0.0);
  // The implicit form has to follow the transform too, or distance queries would still refer to
  // the old line.
  EXPECT_NEAR(line.m_vNormal.DotProd(line.m_vPt) + line.m_fDist, 0, 1e-9);
}

// Segments --------------------------------------------------------------------------------------

TEST(GGEO_PRIMITIVESSegment, LengthsAndScaling) {
  QvLineSegment s(QvVector4f(1, 1, 0), QvVector4f(4, 5, 0));
  EXPECT_FLOAT_EQ(s.m_fLength, 5);
  EXPECT_FLOAT_EQ(s.m_fOrgLength, 5);
  // 5.002 / 5 differs from 1 by 0.0004, so the end and the flag both stay as they were.
  s.SetLength(5.002f);  // within one part in a thousand: nothing
  EXPECT_FALSE(s.m_bLengthSet);
  ExpectVec(s.m_vEnd, 4, 5, 0);
  s.SetLength(10);
  EXPECT_TRUE(s.m_bLengthSet);
  // The start stays fixed and the offset (3, 4) doubles to (6, 8), which puts the end at (7, 9).
  ExpectVec(s.m_vEnd, 7, 9, 0, 1e-6);
  EXPECT_FLOAT_EQ(s.m_fOrgLength, 5);
  // The scale applies to the current length, 10 · 0.5 = 5, not to the original length, which would
  // give 2.5.
  s.Set_vScale(0.5f);
  ExpectVec(s.m_vEnd, 4, 5, 0, 1e-6);
  EXPECT_FLOAT_EQ(s.m_fLength, 5);
  const QvLineSegment copy(s);
  // The source had its length set, but the flag is not carried over to the copy.
  EXPECT_FALSE(copy.m_bLengthSet);
  // A point has no direction to grow along: it stays a point, without a non-finite end.
  QvLineSegment dot(QvVector4f(2, 2, 2), QvVector4f(2, 2, 2));
  // Growing from length 0 to 3 would need a factor of 3 / 0, so the request has to leave both the
  // end and the flag alone.
  dot.SetLength(3);
  dot.Set_vScale(2);
  ExpectVec(dot.m_vEnd, 2, 2, 2);
  EXPECT_FALSE(dot.m_bLengthSet);
}

}  // namespace
