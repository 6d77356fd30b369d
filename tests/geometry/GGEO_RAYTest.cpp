// Rays, ray planes and intersection records: tags, normalisation, the two planes of a ray's line,
// ray and line against planes, transforms, the record's versions and frames, the shared volume
// points and their nearest-first traversal, and the ray's drawing.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_RAY.h"
#include "support/QvHeadlessGL.h"

namespace {

// Made while the test program starts, before any test builds a ray.
const int s_nFirstTag = QvRay().m_ntag;

// Default tolerance of ExpectVec. The checks that follow a turn by 90 degrees pass 1e-6 instead.
const double kEps = 1e-9;

// Compares all four components, so a wrong w fails as well. The checks do not stop the test: one
// call can report up to four differences, each at its line in this helper and not at the caller's.
void ExpectVec(const QvVector4f& v, double x, double y, double z, double w, double eps = kEps) {
  EXPECT_NEAR(v.m_fX, x, eps);
  EXPECT_NEAR(v.m_fY, y, eps);
  EXPECT_NEAR(v.m_fZ, z, eps);
  EXPECT_NEAR(v.m_fW, w, eps);
}

// a·x + b·y + c·z − d: how the ray's own planes measure points.
double RayPlaneDistance(const QvRayPlane& p, const QvVector4f& v) {
  // D is subtracted here, while planes used with Intersect or built from points add it: there (0,
  // 0, 1, -2) is z = 2. Measuring one kind with the other's formula puts the plane on the wrong
  // side of the origin. The point's w takes no part.
  return p.m_fA * v.m_fX + p.m_fB * v.m_fY + p.m_fC * v.m_fZ - p.m_fD;
}

// A tag belongs to the object and not to its value: constructing, also by copy, takes the next
// number, and assigning copies the ray but leaves the tag alone.
TEST(GGEO_RAYTag, FirstRayIsOneCopiesTakeNewTagsAssignmentKeepsIt) {
  // Holds only while no other ray is built earlier during static initialisation. The order of that
  // across source files is not fixed, so a second static ray elsewhere in the program could take
  // tag 1.
  EXPECT_EQ(s_nFirstTag, 1);
  // The counter holds the tag that the next ray will get. It is read here because other tests in
  // the same run may already have used up tags, so a fixed number would depend on the test order.
  const int nNext = QvRay::m_ntagCount;
  QvRay a;
  QvRay b(1, 2, 3, 0, 0, 1);
  EXPECT_EQ(a.m_ntag, nNext);
  EXPECT_EQ(b.m_ntag, nNext + 1);
  QvRay c(a);
  EXPECT_EQ(c.m_ntag, nNext + 2);
  // c keeps nNext + 2 and does not take b's nNext + 1, though its origin becomes b's.
  c = b;
  EXPECT_EQ(c.m_ntag, nNext + 2);
  ExpectVec(c.m_vOrigin, 1, 2, 3, 1);
}

TEST(GGEO_RAYConstruct, DefaultPointsDownYWithZeroPlanes) {
  const QvRay r;
  ExpectVec(r.m_vOrigin, 0, 0, 0, 1);
  ExpectVec(r.m_vDir, 0, -1, 0, 0);
  // All-zero planes give distance 0 for every point, so on a default ray RayPlaneDistance tells
  // nothing about whether a point lies on its line.
  for (const QvRayPlane* p : {&r.m_plane1, &r.m_plane2}) {
    EXPECT_EQ(p->m_fA, 0);
    EXPECT_EQ(p->m_fB, 0);
    EXPECT_EQ(p->m_fC, 0);
    EXPECT_EQ(p->m_fD, 0);
  }
  EXPECT_FALSE(r.m_bFlag1);
  EXPECT_FALSE(r.m_bFlag2);
}

TEST(GGEO_RAYConstruct, EveryWayOfSettingTheDirectionNormalisesIt) {
  const QvVector4f o(1, 2, 3, 7), d(0, 3, 4, 5);
  QvRay a(&o, &d);
  ExpectVec(a.m_vOrigin, 1, 2, 3, 7);  // the vector form keeps the caller's w
  // Only x, y and z enter the length: sqrt(0 + 9 + 16) = 5 gives (0, 0.6, 0.8). Counting the w of
  // 5 would divide by sqrt(50). The w of the result is 0 whatever was passed.
  ExpectVec(a.m_vDir, 0, 0.6, 0.8, 0);
  QvRay b(0, 0, 0, 10, 0, 0);
  ExpectVec(b.m_vDir, 1, 0, 0, 0);
  b.Set(1, 1, 1, 0, 0, -2);
  ExpectVec(b.m_vOrigin, 1, 1, 1, 1);
  ExpectVec(b.m_vDir, 0, 0, -1, 0);
  // The arguments are a point, not a direction: (4, 5, 1) − (1, 1, 1) = (3, 4, 0), which divided
  // by its length 5 is (0.6, 0.8, 0).
  b.OrientToTarget(4, 5, 1);
  ExpectVec(b.m_vDir, 0.6, 0.8, 0, 0);
  b.OrientToTarget(1, 1, 1);  // onto the origin itself: the zero direction stays zero
  ExpectVec(b.m_vDir, 0, 0, 0, 0);
  // Get fills the origin's x, y, z first and then the direction's, so v[3] is the direction's x,
  // zero since the last OrientToTarget.
  double v[6];
  b.Get(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[3], 0);
}

TEST(GGEO_RAYPlanes, BothPlanesContainTheRaysLineAndAreUnitAndPerpendicular) {
  // None of these lines passes through the coordinate origin. That matters for plane 1: the line
  // and the origin fix one plane only while the origin is off the line.
  const struct {
    double o[3], d[3];
  } cases[] = {{{0, 0, 5}, {1, 0, 0}}, {{1, 2, 3}, {-1, 0.5, 2}}, {{-4, 0, 1}, {0, 1, 0}}};
  for (const auto& c : cases) {
    const QvRay r(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2]);
    // The negative step checks that the planes hold the whole line, also behind the ray's origin.
    for (double s : {-3.0, 0.0, 2.5, 10.0}) {
      const QvVector4f p = r.m_vOrigin + r.m_vDir * s;
      EXPECT_NEAR(RayPlaneDistance(r.m_plane1, p), 0.0, 1e-9);
      EXPECT_NEAR(RayPlaneDistance(r.m_plane2, p), 0.0, 1e-9);
    }
    const QvVector4f n1(r.m_plane1.m_fA, r.m_plane1.m_fB, r.m_plane1.m_fC);
    const QvVector4f n2(r.m_plane2.m_fA, r.m_plane2.m_fB, r.m_plane2.m_fC);
    // Unit length makes RayPlaneDistance a true distance. With the planes also perpendicular, a
    // point's distance from the line is sqrt(d1² + d2²) of its two plane distances.
    EXPECT_NEAR(n1.Get_fLength(), 1.0, 1e-12);
    EXPECT_NEAR(n2.Get_fLength(), 1.0, 1e-12);
    EXPECT_NEAR(n1.DotProd(n2), 0.0, 1e-12);
    // Plane 1 also holds the coordinate origin.
    EXPECT_NEAR(r.m_plane1.m_fD, 0.0, 1e-9);
  }
}

TEST(GGEO_RAYPlanes, RayAgainstPlaneIsOneSided) {
  const QvRayPlane z0(0, 0, 1, 0);
  // Nines in every component show that a hit writes all four of them, w = 1 included.
  QvVector4f hit(9, 9, 9, 9);
  EXPECT_TRUE(QvRay(0, 0, 5, 0, 0, -1).IntersectPlane(&z0, &hit));
  ExpectVec(hit, 0, 0, 0, 1);
  // The slanted direction covers as much in x as it drops in z: from z = 5 to 0 it moves 5 along
  // x, from 1 to 6.
  EXPECT_TRUE(QvRay(1, 1, 5, 1, 0, -1).IntersectPlane(&z0, &hit));
  ExpectVec(hit, 6, 1, 0, 1);
  EXPECT_FALSE(QvRay(0, 0, 5, 0, 0, 1).IntersectPlane(&z0, &hit));   // moving away
  EXPECT_FALSE(QvRay(0, 0, -5, 0, 0, 1).IntersectPlane(&z0, &hit));  // the plane faces along the ray
  EXPECT_FALSE(QvRay(0, 0, 5, 1, 0, 0).IntersectPlane(&z0, &hit));   // parallel
  // The same ray hits in the first check of this test; without a place for the point the answer is
  // false, so false does not always mean a miss.
  EXPECT_FALSE(QvRay(0, 0, 5, 0, 0, -1).IntersectPlane(&z0, nullptr));
}

TEST(GGEO_RAYPlanes, LineAgainstPlaneOnBothSides) {
  const QvRayPlane plane(0, 0, 1, -2);  // z = 2
  const QvVector4f o(0, 0, 5), d(0, 0, 1, 0);
  double t = 0;
  QvVector4f hit;
  // This call and the next differ only in the last argument: true refuses the line, false accepts
  // it. The distance is signed along d: (2 − 5) / 1 = −3.
  EXPECT_FALSE(plane.Intersect(&o, &d, &hit, &t, true));
  EXPECT_TRUE(plane.Intersect(&o, &d, &hit, &t, false));
  EXPECT_DOUBLE_EQ(t, -3.0);  // behind the origin, reported all the same
  ExpectVec(hit, 0, 0, 2, 1);
  // Both outputs are optional here, unlike in IntersectPlane, which answers false when it gets no
  // place for the point.
  EXPECT_TRUE(plane.Intersect(&o, &d, nullptr, nullptr, false));
  const QvVector4f dPar(1, 0, 0, 0);
  EXPECT_FALSE(plane.Intersect(&o, &dPar, &hit, &t, false));
}

TEST(GGEO_RAYPlanes, PlanesFromPointsNormalisingMappingAndTransforms) {
  const QvVector4f p0(0, 0, 0), px(1, 0, 0), py(0, 1, 0), p2x(2, 0, 0);
  // The order of the points sets the side the plane faces: (px − p0) × (py − p0) = (1, 0, 0) × (0,
  // 1, 0) = +z. Swapping the last two would turn the normal round.
  QvRayPlane a(&p0, &px, &py);
  EXPECT_NEAR(a.m_fA, 0, kEps);
  EXPECT_NEAR(a.m_fB, 0, kEps);
  EXPECT_NEAR(a.m_fC, 1, kEps);
  EXPECT_NEAR(a.m_fD, 0, kEps);
  // Three points on one line give a zero cross product and so no normal. The result must be
  // exactly zero in all four numbers, not what dividing by a zero length would give.
  QvRayPlane collinear(&p0, &px, &p2x);
  EXPECT_EQ(collinear.m_fA, 0);
  EXPECT_EQ(collinear.m_fB, 0);
  EXPECT_EQ(collinear.m_fC, 0);
  EXPECT_EQ(collinear.m_fD, 0);

  QvRayPlane b(0, 3, 4, 10);
  // D is divided by the normal's length too, 10 / 5 = 2. Scaling only A, B and C would move the
  // plane.
  b.Normalize();
  EXPECT_DOUBLE_EQ(b.m_fB, 0.6);
  EXPECT_DOUBLE_EQ(b.m_fD, 2.0);

  QvRayPlane rect(0, 0, 4, 2);
  double u = 0, v = 0;
  // The two points fix the sense of both axes: going from (0, 0) to (2, 1) raises u from 0.5 to 1
  // and lowers v from 0.5 to 0, so v runs against y.
  rect.InvMapPlane(0, 0, 9, &u, &v);
  EXPECT_DOUBLE_EQ(u, 0.5);
  EXPECT_DOUBLE_EQ(v, 0.5);
  rect.InvMapPlane(2, 1, 0, &u, &v);
  EXPECT_DOUBLE_EQ(u, 1.0);
  EXPECT_DOUBLE_EQ(v, 0.0);

  // A transformed plane holds the transformed points of the original.
  const QvVector4f q1(1, 2, 0), q2(-3, 0.5, 0), q3(0, 0, 0);
  QvRayPlane c(&q1, &q2, &q3);
  // Read by rows, this takes z to 3z + 5. The three points all have z = 0, so the transformed
  // plane is z = 5, and its D has to change along with the normal.
  QvMatrix4f m(2, 0, 0, 1, 0, 1, 0, -2, 0, 0, 3, 5, 0, 0, 0, 1);
  c *= m;
  for (const QvVector4f* q : {&q1, &q2, &q3}) {
    const QvVector4f t = m.MultVec(q);
    EXPECT_NEAR(c.m_fA * t.m_fX + c.m_fB * t.m_fY + c.m_fC * t.m_fZ + c.m_fD, 0.0, 1e-9);
  }
}

TEST(GGEO_RAYPoint, OnTheLineIncludesBehindAndTheToleranceItself) {
  const QvRay r(0, 0, 0, 1, 0, 0);
  // The line is the x axis, so a point's y is its distance from it. 0.5 is exact in binary, which
  // lets atTol sit on the limit itself and show that the limit counts as on the line.
  const QvVector4f behind(-4, 0, 0), atTol(3, 0.5, 0), beyond(3, 0.5001, 0);
  EXPECT_TRUE(r.IsPointOnRay(&behind, 1e-9));
  EXPECT_TRUE(r.IsPointOnRay(&atTol, 0.5));
  EXPECT_FALSE(r.IsPointOnRay(&beyond, 0.5));
  // A ray with a zero direction has no line. The answer is false even though the point is only 4
  // away from the origin and the tolerance is 100.
  EXPECT_FALSE(QvRay(0, 0, 0, 0, 0, 0).IsPointOnRay(&behind, 100.0));
}

TEST(GGEO_RAYTransform, TranslationMovesTheOriginOnlyRotationTurnsTheDirection) {
  QvRay r(1, 0, 0, 0, 0, -1);
  const QvMatrix4f t(5, 6, 7, QV_TRANSFORM_TRANSLATION);
  EXPECT_TRUE(r.Transform(&t));
  ExpectVec(r.m_vOrigin, 6, 6, 7, 1);
  ExpectVec(r.m_vDir, 0, 0, -1, 0);
  // The scale doubles the origin, (6, 6, 7) to (12, 12, 14), and would double the direction as
  // well, so Transform has to normalise it again.
  const QvMatrix4f s(2, 2, 2, QV_TRANSFORM_SCALE);
  r.Transform(&s);
  ExpectVec(r.m_vOrigin, 12, 12, 14, 1);
  ExpectVec(r.m_vDir, 0, 0, -1, 0);     // still of unit length
  const QvMatrix4f rot(90, QV_AXIS_Y);  // turns −z onto −x
  r.Transform(&rot);
  ExpectVec(r.m_vDir, -1, 0, 0, 0, 1e-6);
  // Transform must renew the planes along with origin and direction. The ray as first built has y
  // = 0 as plane 1; this point has y = 12, so a plane left over from then would miss it by 12.
  const QvVector4f p = r.m_vOrigin + r.m_vDir * 3.0;
  EXPECT_NEAR(RayPlaneDistance(r.m_plane1, p), 0.0, 1e-6);
}

// Intersection records --------------------------------------------------------------------------

TEST(GGEO_RAYIsect, VersionsCountEveryRecordedHit) {
  QvIsectPt rec;
  // Version −1 together with distance 900000 is the state without a hit. The first recorded hit
  // makes the version 0.
  EXPECT_EQ(rec.GetVersion(), -1);
  EXPECT_EQ(rec.m_fT, 900000.0);
  EXPECT_EQ(rec.m_pObject, nullptr);
  ExpectVec(rec.m_vPt, 0, 0, 0, 1);
  ExpectVec(rec.m_vNormal, 0, 0, 0, 0);
  QvPolyMesh* pMesh = reinterpret_cast<QvPolyMesh*>(&rec);  // any address stands for a mesh here
  // Set beforehand to show that Set_POLYMESH leaves them alone. After a mesh hit the tangents, U
  // and row may therefore still be those of an earlier hit.
  rec.m_vTangentU.Set(1, 2, 3, 4);
  rec.m_fU = 0.25;
  rec.m_ziRow = 7;
  rec.Set_POLYMESH(2.5, 1, 2, 3, 0, 0, 1, 11, pMesh);
  EXPECT_EQ(rec.GetVersion(), 0);
  EXPECT_EQ(rec.m_fT, 2.5);
  ExpectVec(rec.m_vPt, 1, 2, 3, 1);
  ExpectVec(rec.m_vNormal, 0, 0, 1, 1);
  EXPECT_EQ(rec.m_ziFace, 11u);
  EXPECT_EQ(rec.m_pObject, pMesh);
  ExpectVec(rec.m_vTangentU, 1, 2, 3, 4);  // untouched
  EXPECT_EQ(rec.m_fU, 0.25);
  EXPECT_EQ(rec.m_ziRow, 7);
  EXPECT_EQ(rec.m_pParentMdl, nullptr);
  // Another address than pMesh, so that the check on m_pObject can tell the second hit from the
  // first.
  QvBBox* pBox = reinterpret_cast<QvBBox*>(&pMesh);
  rec.Set(1.5, pBox);
  EXPECT_EQ(rec.GetVersion(), 1);
  EXPECT_EQ(rec.m_pObject, pBox);

  const QvRay ray;
  const QvIsectPt before = rec;
  // A patch point at the ray's own origin lies in no one's view: refused, the record unchanged.
  const QvBezPatch atOrigin;
  EXPECT_FALSE(rec.Set(&ray, &atOrigin, 0.5, 0.5, 0.01));
  // A refused hit must not raise the version, or it would count as a newly recorded one.
  EXPECT_EQ(rec.GetVersion(), before.GetVersion());
  EXPECT_EQ(rec.m_fT, before.m_fT);

  rec.Reset();
  // Reset starts the count again, so a version can be compared only with versions taken since the
  // last reset.
  EXPECT_EQ(rec.GetVersion(), -1);
  EXPECT_EQ(rec.m_fT, 900000.0);
  EXPECT_EQ(rec.m_pObject, nullptr);
}

TEST(GGEO_RAYIsect, TransformOfAnEmptyRecordKeepsNoHit) {
  QvIsectPt rec;
  const QvRay ray(3, 0, 0, 1, 0, 0);
  const QvMatrix4f m(2, 0, 0, QV_TRANSFORM_TRANSLATION);
  // Treated like a hit, the empty record's point would move to (2, 0, 0), and its distance from
  // the ray's origin at (3, 0, 0) would be 1: a near hit made out of none.
  rec.Transform(&ray, &m);
  EXPECT_EQ(rec.m_fT, 900000.0);
  EXPECT_EQ(rec.GetVersion(), -1);
  ExpectVec(rec.m_vPt, 0, 0, 0, 1);
}

TEST(GGEO_RAYIsect, TransformMovesTheHitAndMeasuresItFromTheNewOrigin) {
  QvIsectPt rec;
  rec.Set_POLYMESH(1.0, 1, 0, 0, 0, 0, 1, 0, reinterpret_cast<QvPolyMesh*>(&rec));
  const QvRay ray(0, 0, 0, 1, 0, 0);
  const QvMatrix4f m(2, 0, 0, QV_TRANSFORM_TRANSLATION);
  // The matrix is applied to the hit only; the ray passed in must already be the new one. The
  // point goes from x = 1 to x = 3, which is 3 away from the ray's origin at 0. Moving the ray as
  // well would give 1.
  rec.Transform(&ray, &m);
  ExpectVec(rec.m_vPt, 3, 0, 0, 1);
  EXPECT_DOUBLE_EQ(rec.m_fT, 3.0);
  // Without tangents the normal is carried through the transform instead of being lost.
  ExpectVec(rec.m_vNormal, 0, 0, 1, 1);
}

TEST(GGEO_RAYIsect, NormalsWithoutTangentsStayPerpendicularToTheirSurface) {
  // A hit on the plane x + y = 1 with its normal; a non-uniform scale must keep the normal
  // perpendicular to the scaled plane 0.5·x + y = 1, that is along (0.5, 1, 0).
  QvIsectPt rec;
  const double r = 1.0 / std::sqrt(2.0);
  rec.Set_POLYMESH(1.0, 0.5, 0.5, 0, r, r, 0, 0, reinterpret_cast<QvPolyMesh*>(&rec));
  const QvRay ray(0, 0, 0, 1, 0, 0);
  const QvMatrix4f s(2, 1, 1, QV_TRANSFORM_SCALE);
  // Scaled like a direction, the normal would become (2r, r, 0) and lean the wrong way. Dividing
  // by the scales gives (r / 2, r, 0), whose unit form is (0.5, 1, 0) / sqrt(1.25).
  rec.Transform(&ray, &s);
  const double k = 1.0 / std::sqrt(1.25);
  ExpectVec(rec.m_vNormal, 0.5 * k, 1.0 * k, 0, 1, 1e-9);
  // A turn about x takes a +z normal to −y.
  QvIsectPt turned;
  turned.Set_POLYMESH(1.0, 0, 0, 1, 0, 0, 1, 0, reinterpret_cast<QvPolyMesh*>(&rec));
  const QvMatrix4f rot(90, QV_AXIS_X);
  turned.Transform(&ray, &rot);
  ExpectVec(turned.m_vNormal, 0, -1, 0, 1, 1e-6);
}

TEST(GGEO_RAYIsect, PatchHitsRebuildTheNormalFromTheirTangents) {
  QvIsectPt rec;
  // In this form the normal comes before the point, the reverse of Set_POLYMESH. The normal (9, 9,
  // 9) is wrong on purpose: only a rebuild from the tangents can turn it into (0, 0, 1). The point
  // (0, 0, 2) lies on the turning axis and stays, so its distance from the ray's origin (0, 0, 5)
  // is 3 and replaces the 2.0 given here.
  rec.Set(2.0, QvVector4f(9, 9, 9), QvVector4f(0, 0, 2), QvVector4f(1, 0, 0, 0), QvVector4f(0, 1, 0, 0),
          reinterpret_cast<QvBezPatch*>(&rec), 0.1, 0.2, 0.01, 0.02, nullptr);
  EXPECT_EQ(rec.GetVersion(), 0);
  const QvRay ray(0, 0, 5, 0, 0, -1);
  const QvMatrix4f rot(90, QV_AXIS_Z);  // x → y, y → −x
  rec.Transform(&ray, &rot);
  ExpectVec(rec.m_vTangentU, 0, 1, 0, 0, 1e-6);
  ExpectVec(rec.m_vTangentW, -1, 0, 0, 0, 1e-6);
  ExpectVec(rec.m_vNormal, 0, 0, 1, 1, 1e-6);  // tu × tw
  EXPECT_DOUBLE_EQ(rec.m_fT, 3.0);
}

// Volume points ---------------------------------------------------------------------------------

struct Seen {
  double fDist;
  // Used only to see whether a next point was given. Its coordinates are copied into m_vNext
  // during the call, so no test relies on the pointer staying valid afterwards.
  const QvVector4f* pNext;
  const QvHairplug* pHairplug;
};

// Notes the calls in the order in which IterateVolPts makes them. m_vSeen and m_vNext grow
// together, so the same index in both means the same call.
class RecordingHandler : public QvIsectPt::AbstractVolPtHandler {
public:
  void OnVolPt(double fDist, double, double, const QvVector4f*, const QvVector4f*, const QvVector4f*, const QvVector4f*,
               const QvBezPatch*, const QvHairplug* pHairplug, const QvGeometry*, const QvVector4f* pNextPt,
               bool* pbStop) override {
    m_vSeen.push_back({fDist, pNextPt, pHairplug});
    // (−1, −1, −1) fills the place of a missing next point and keeps the two lists in step. No
    // sample lies there.
    m_vNext.push_back(pNextPt ? *pNextPt : QvVector4f(-1, -1, -1));
    if (m_bStopAtFirst) *pbStop = true;
  }
  void OnVolPtsDone() override {}
  std::vector<Seen> m_vSeen;
  std::vector<QvVector4f> m_vNext;
  bool m_bStopAtFirst = false;
};

// Patches, hairplugs and the model are bare addresses here, with no object behind them. That works
// only as long as the code under test compares these pointers and does not read through them.
class GGEO_RAYVolPts : public ::testing::Test {
protected:
  // The lookup function is set on the class, not on one record, and captures this fixture. It can
  // be used only while the fixture lives, so each test installs its own.
  void SetUp() override {
    // Two patches, each in a hairplug of its own.
    QvIsectPt::VolPtsImp::Set_fnHairplugOf([this](const QvBezPatch* p) -> const QvHairplug* {
      return p == Patch(0) ? Hairplug(0) : p == Patch(1) ? Hairplug(1) : nullptr;
    });
  }
  const QvBezPatch* Patch(int i) const { return reinterpret_cast<const QvBezPatch*>(&m_cTags[i]); }
  const QvHairplug* Hairplug(int i) const { return reinterpret_cast<const QvHairplug*>(&m_cTags[2 + i]); }
  const QvGeometry* Model() const { return reinterpret_cast<const QvGeometry*>(&m_cTags[4]); }
  // A sample on the x axis at its distance from the eye at the origin.
  QvIsectPt::VolPtsImp::Sample At(double fDist, int iPatch) const {
    QvIsectPt::VolPtsImp::Sample s;
    s.m_fDist = fDist;
    s.m_vPt.Set(fDist, 0, 0);
    s.m_vTangentU.Set(2, 0, 0, 0);
    s.m_vTangentW.Set(0, 3, 0, 0);
    s.m_pBezPch = Patch(iPatch);
    return s;
  }
  // Files four samples whose hairplugs overlap in depth: hairplug 0 at 1 and 4, hairplug 1 at 2
  // and 3. Going through one hairplug after the other would give 1, 4, 2, 3, so nearest-first
  // order needs both to be merged.
  void Gather(QvIsectPt& rec) const {
    rec.m_bCollectVolPts = rec.m_bVolPtsEnabled = true;
    rec.m_pVolPts->Add_Sample(At(1, 0));
    rec.m_pVolPts->Add_Sample(At(4, 0));
    rec.m_pVolPts->Add_Sample(At(2, 1));
    rec.m_pVolPts->Add_Sample(At(3, 1));
    // Must come after the samples: while gathering, this call files the waiting samples under
    // their hairplugs and empties m_vSamples. The const_cast only fits the parameter's type.
    rec.Set_pParentMdl(const_cast<QvGeometry*>(Model()));
  }
  char m_cTags[5] = {};
};

TEST_F(GGEO_RAYVolPts, NoSamplesNoCalls) {
  QvIsectPt rec;
  RecordingHandler h;
  rec.IterateVolPts(&h);
  EXPECT_TRUE(h.m_vSeen.empty());
}

TEST_F(GGEO_RAYVolPts, SamplesArriveNearestFirstAcrossHairplugs) {
  QvIsectPt rec;
  Gather(rec);
  EXPECT_EQ(rec.m_pParentMdl, nullptr);  // filing, not storing, while gathering
  EXPECT_TRUE(rec.m_pVolPts->m_vSamples.empty());
  RecordingHandler h;
  rec.IterateVolPts(&h);
  ASSERT_EQ(h.m_vSeen.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(h.m_vSeen[i].fDist, i + 1.0);
  EXPECT_EQ(h.m_vSeen[0].pHairplug, Hairplug(0));
  EXPECT_EQ(h.m_vSeen[1].pHairplug, Hairplug(1));
  EXPECT_DOUBLE_EQ(h.m_vNext[0].m_fX, 4.0);  // the next sample of the same hairplug
  EXPECT_DOUBLE_EQ(h.m_vNext[1].m_fX, 3.0);
  EXPECT_EQ(h.m_vSeen[2].pNext, nullptr);  // last of its hairplug, no hit recorded: no end point
  EXPECT_EQ(h.m_vSeen[3].pNext, nullptr);

  // With a hit recorded, a hairplug's last sample leads to the hit point.
  rec.Set_POLYMESH(9.0, 9, 0, 0, 0, 0, 1, 0, reinterpret_cast<QvPolyMesh*>(&rec));
  RecordingHandler h2;
  // The second traversal delivers all four samples again, so iterating does not use them up.
  // Indexes 2 and 3 are the samples at 3 and 4, each the last of its hairplug.
  rec.IterateVolPts(&h2);
  ASSERT_EQ(h2.m_vSeen.size(), 4u);
  EXPECT_DOUBLE_EQ(h2.m_vNext[2].m_fX, 9.0);
  EXPECT_DOUBLE_EQ(h2.m_vNext[3].m_fX, 9.0);
}

TEST_F(GGEO_RAYVolPts, DistancesAreMeasuredFromTheTransformedEye) {
  QvIsectPt rec;
  Gather(rec);
  const QvRay ray(-1, 0, 0, 1, 0, 0);
  const QvMatrix4f m;
  // Only the eye changes, to x = −1. The sample at x = 1 is then 2 away, so the distance of 1 it
  // was filed with no longer counts.
  rec.Transform(&ray, &m);
  ExpectVec(rec.m_pVolPts->m_vEye, -1, 0, 0, 1);
  RecordingHandler h;
  rec.IterateVolPts(&h);
  ASSERT_EQ(h.m_vSeen.size(), 4u);
  EXPECT_DOUBLE_EQ(h.m_vSeen[0].fDist, 2.0);
}

TEST_F(GGEO_RAYVolPts, StoppingEndsTheTraversal) {
  QvIsectPt rec;
  Gather(rec);
  RecordingHandler h;
  h.m_bStopAtFirst = true;
  rec.IterateVolPts(&h);
  EXPECT_EQ(h.m_vSeen.size(), 1u);
}

TEST_F(GGEO_RAYVolPts, CopiesShareResettingACopyGivesItAFreshSet) {
  QvIsectPt rec;
  Gather(rec);
  // A plain pointer that holds no reference of its own. It stays usable because rec keeps the set
  // to the end of the test.
  QvIsectPt::VolPtsImp* pShared = rec.m_pVolPts;
  {
    QvIsectPt copy(rec);
    EXPECT_EQ(copy.m_pVolPts, pShared);
    EXPECT_EQ(pShared->m_zRefCount, 2);
    copy = rec;  // already shared: the count stays
    EXPECT_EQ(pShared->m_zRefCount, 2);
    // Resetting a shared set in place would change rec too, so the copy lets go of it, 2 to 1, and
    // starts a set of its own with count 1.
    copy.Reset();
    EXPECT_NE(copy.m_pVolPts, pShared);
    EXPECT_EQ(pShared->m_zRefCount, 1);
    EXPECT_EQ(copy.m_pVolPts->m_zRefCount, 1);
    QvIsectPt third;
    // third gives up the set it was built with and joins rec's, which raises that count to 2
    // again.
    third = rec;
    EXPECT_EQ(pShared->m_zRefCount, 2);
  }
  // The end of the block destroyed copy and third. Only third still held this set, so the count
  // drops by one.
  EXPECT_EQ(pShared->m_zRefCount, 1);
  const QvIsectPt& recSelf = rec;
  // Assigning a record to itself must not release the set before taking it again: with a count of
  // 1 that would destroy it.
  rec = recSelf;
  EXPECT_EQ(rec.m_pVolPts, pShared);
  // A sole owner keeps what it filed when it resets.
  rec.Reset();
  EXPECT_EQ(rec.m_pVolPts, pShared);
  RecordingHandler h;
  rec.IterateVolPts(&h);
  EXPECT_EQ(h.m_vSeen.size(), 4u);
}

TEST_F(GGEO_RAYVolPts, SamplesWithoutAHairplugAreDropped) {
  QvIsectPt rec;
  rec.m_bCollectVolPts = rec.m_bVolPtsEnabled = true;
  QvIsectPt::VolPtsImp::Sample s = At(1, 0);
  // The address of rec equals neither patch of the fixture, so the lookup gives nullptr for it.
  s.m_pBezPch = reinterpret_cast<const QvBezPatch*>(&rec);  // a patch without a hairplug
  rec.m_pVolPts->Add_Sample(s);
  rec.Set_pParentMdl(nullptr);
  RecordingHandler h;
  rec.IterateVolPts(&h);
  EXPECT_TRUE(h.m_vSeen.empty());
  // The dropped sample must also leave the waiting list, or it would turn up again with the next
  // batch.
  EXPECT_TRUE(rec.m_pVolPts->m_vSamples.empty());
}

// Drawing ---------------------------------------------------------------------------------------

class GGEO_RAYDraw : public QvGLTest {
protected:
  // The base class comes first, since the clear needs its GL context. On the white background
  // neither the line colours nor the green marker can be mistaken for an empty pixel.
  void SetUp() override {
    QvGLTest::SetUp();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Counts pixels from x0 up to but not including x1. The match is exact, so a blended shade at a
  // line's edge does not count.
  int CountRow(int y, int x0, int x1, unsigned char r, unsigned char g, unsigned char b) const {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
      unsigned char px[4];
      ReadPixel(x, y, px);
      if (px[0] == r && px[1] == g && px[2] == b) ++n;
    }
    return n;
  }
};

TEST_F(GGEO_RAYDraw, ScreenMetricAgreesWithGluUnProject) {
  double mv[16], proj[16];
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  double a[3], b[3];
  gluUnProject(0, 0, 0, mv, proj, vp, &a[0], &a[1], &a[2]);
  // Window depth 0 is the near plane. The metric is thus the world length there of a diagonal of 3
  // by 3 pixels.
  gluUnProject(3, 3, 0, mv, proj, vp, &b[0], &b[1], &b[2]);
  const double fExpected =
      std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  EXPECT_NEAR(QvGeoDrawHost::Get_spGeoDrawHost()->Get_fScreenMetricWorld(), fExpected, 1e-9);
}

TEST_F(GGEO_RAYDraw, SolidLineWithAShadedMarkerAtTheOrigin) {
  const QvRay ray(0, 0, 0, 1, 0, 0);
  // With the centre at pixel 64 the line ends near 64 + 0.75 · 64 = 112, hence blue before 110 and
  // none from 115 on. Counting starts at 70 to keep clear of the marker.
  EXPECT_TRUE(ray.Draw_GL(QV_GEODRAWMODE_SHADED, QV_COLORINDEX_BLUE, 0.75));
  // The line runs from the centre to three quarters of the way to the right edge.
  EXPECT_GT(CountRow(64, 70, 110, 0, 0, 255), 35);
  EXPECT_EQ(CountRow(64, 115, 128, 0, 0, 255), 0);
  // The green marker covers the origin, also on its left where the line does not go.
  unsigned char px[4];
  ReadPixel(61, 64, px);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GGEO_RAYDraw, RedRaysAreStippledAndOtherModesDrawNoMarker) {
  const QvRay ray(0, 0, 0, 1, 0, 0);
  ray.Draw_GL(QV_GEODRAWMODE_WIREFRAME, QV_COLORINDEX_RED, 0.75);
  // The window is 40 pixels wide, so an even stipple colours about 20. The limits of 10 and 30
  // leave room for where the pattern starts, yet exclude a solid line.
  const int nRed = CountRow(64, 70, 110, 255, 0, 0);
  EXPECT_GT(nRed, 10);
  EXPECT_LT(nRed, 30);  // gaps every other stretch
  unsigned char px[4];
  ReadPixel(61, 64, px);
  EXPECT_EQ(px[1], 255);  // no marker: white
  // Needed beside the check on green: the marker's colour (0, 255, 0) would pass that one, and
  // only red tells it from white.
  EXPECT_EQ(px[0], 255);
  // Stippling left on would break up the lines drawn afterwards.
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

}  // namespace
