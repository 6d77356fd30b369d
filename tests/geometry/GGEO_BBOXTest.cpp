// Bounding boxes: the 0.001 margin and zero-thickness rules, growth, transforms, the slab test
// against hand-worked rays, visibility against GL's own matrices, and drawing read back from pixels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_RAY.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// This tolerance is far below the 0.001 margin, so a bound with a missing or doubled margin fails
// the comparison instead of passing as rounding.
const double kEps = 1e-12;

// Bounds are given as a min, max pair per axis, the same order that Set and SetValues take.
void ExpectExtents(const QvBBox& b, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) {
  EXPECT_NEAR(b.m_fXMin, xmin, kEps);
  EXPECT_NEAR(b.m_fXMax, xmax, kEps);
  EXPECT_NEAR(b.m_fYMin, ymin, kEps);
  EXPECT_NEAR(b.m_fYMax, ymax, kEps);
  EXPECT_NEAR(b.m_fZMin, zmin, kEps);
  EXPECT_NEAR(b.m_fZMax, zmax, kEps);
}

// Set leaves the emptiness flag alone, so it is cleared by hand here. Without that, the first
// contribution in a growth test would replace the 0..1 extents instead of extending them.
QvBBox UnitBox() {
  QvBBox b;
  b.Set(0, 1, 0, 1, 0, 1);
  b.m_bEmpty = false;
  return b;
}

TEST(GGEO_BBOXMargin, NewAndResetBoxesAreTheEmptyMarginCube) {
  QvBBox b;
  ExpectExtents(b, -0.001, 0.001, -0.001, 0.001, -0.001, 0.001);
  EXPECT_TRUE(b.m_bEmpty);
  EXPECT_FALSE(b.m_bHit);
  // Every bound and both flags are moved off their initial values first, so the checks after Reset
  // show what it writes and what it leaves alone.
  b.Set(3, 4, 5, 6, 7, 8);
  b.m_bEmpty = false;
  b.m_bHit = true;
  b.Reset();
  ExpectExtents(b, -0.001, 0.001, -0.001, 0.001, -0.001, 0.001);
  EXPECT_TRUE(b.m_bEmpty);
  EXPECT_TRUE(b.m_bHit);  // the hit flag belongs to the hit tests, not to Reset
}

TEST(GGEO_BBOXMargin, SetWidensOnlyAxesThinnerThanTheMargin) {
  QvBBox b;
  // The x axis has no thickness and becomes 1 ± 0.001. The z axis is 0.0005 thick, below the
  // margin, so both its ends move out: 0 to -0.001 and 0.0005 to 0.0015. The y axis is 3 thick and
  // keeps its bounds.
  b.Set(1, 1, 2, 5, 0, 0.0005);
  ExpectExtents(b, 0.999, 1.001, 2, 5, -0.001, 0.0015);
  // A thickness of exactly 0.001 is not below the margin, so x stays as given.
  b.Set(0, 0.001, 0, 1, 0, 1);
  ExpectExtents(b, 0, 0.001, 0, 1, 0, 1);
  EXPECT_TRUE(b.m_bEmpty);  // Set never touches emptiness
  // Each axis has zero thickness; Set would have widened the first to 1.999..2.001.
  const double v[6] = {2, 2, 3, 3, 4, 4};
  b.SetValues(v);  // stores exactly
  ExpectExtents(b, 2, 2, 3, 3, 4, 4);
}

TEST(GGEO_BBOXGrowth, TheFirstContributionDefinesAnEmptyBox) {
  // Constructing with extents still leaves the box marked empty, so 0..1 is held but does not
  // count as content.
  QvBBox b(0, 1, 0, 1, 0, 1);
  EXPECT_TRUE(b.m_bEmpty);
  // The old 0..1 range is dropped rather than stretched: the result is 5 ± 0.001 on each axis, not
  // 0..5.001.
  b.AcceptContribution(5, 5, 5);
  ExpectExtents(b, 4.999, 5.001, 4.999, 5.001, 4.999, 5.001);
  EXPECT_FALSE(b.m_bEmpty);
}

TEST(GGEO_BBOXGrowth, PointsBeyondABoundMoveItPastThePointOthersChangeNothing) {
  QvBBox b = UnitBox();
  // Only x lies beyond its bound, so xmax becomes 2 + 0.001 and the other five bounds stay.
  b.AcceptContribution(2, 0.5, 0.5);
  ExpectExtents(b, 0, 2.001, 0, 1, 0, 1);
  b.AcceptContribution(1, 0.5, 0.5);  // inside
  b.AcceptContribution(0, 1, 0);      // exactly on bounds
  ExpectExtents(b, 0, 2.001, 0, 1, 0, 1);
  // One point can move several bounds at once. Here xmin and ymin go to -1.001 and zmax to 3.001,
  // while the opposite bounds keep their values.
  b.AcceptContribution(-1, -1, 3);
  ExpectExtents(b, -1.001, 2.001, -1.001, 1, 0, 3.001);
  b.AcceptContribution(std::vector<QvVector4f>());
  ExpectExtents(b, -1.001, 2.001, -1.001, 1, 0, 3.001);
}

TEST(GGEO_BBOXGrowth, SingleAxisContributionIgnoresEmptiness) {
  QvBBox b;
  // The first argument is the axis index, 1 being y. The box is still marked empty, yet its range
  // is extended from the -0.001 it holds instead of being restarted at 7.
  b.AcceptContribution(1, 7.0);
  ExpectExtents(b, -0.001, 0.001, -0.001, 7.001, -0.001, 0.001);
  EXPECT_TRUE(b.m_bEmpty);
  b.AcceptContribution(5, -2.0);  // any axis beyond 1 is z
  EXPECT_NEAR(b.m_fZMin, -2.001, kEps);
}

TEST(GGEO_BBOXGrowth, ContributingToAnEmptyTargetAndToItself) {
  QvBBox target;
  // Because the target is empty, the result is one margin wider than the source at both ends: 0..1
  // arrives as -0.001..1.001.
  UnitBox().ContributeToBBox(&target);
  ExpectExtents(target, -0.001, 1.001, -0.001, 1.001, -0.001, 1.001);
  EXPECT_FALSE(target.m_bEmpty);
  // An empty box still contributes the little cube it holds.
  QvBBox far = UnitBox();
  far.Set(5, 6, 5, 6, 5, 6);
  // The default box spans -0.001..0.001. Its low end lies below 5, so each minimum moves to -0.001
  // less another margin, -0.002. Its high end is below 6, so the maxima stay.
  QvBBox().ContributeToBBox(&far);
  ExpectExtents(far, -0.001 - 0.001, 6, -0.002, 6, -0.002, 6);
  // A box may grow itself: nothing changes.
  QvBBox self = UnitBox();
  // The corners lie exactly on the bounds, and only points beyond a bound move it, so no margin
  // builds up.
  self.ContributeToBBox(&self);
  ExpectExtents(self, 0, 1, 0, 1, 0, 1);
}

TEST(GGEO_BBOXRead, CornersCentresAndSizes) {
  QvBBox b = UnitBox();
  // The sizes 2, 4 and 6 all differ, so a swapped axis shows up in the corners, the centre and the
  // largest size.
  b.Set(0, 2, 0, 4, 0, 6);
  QvVector4f c[8];
  b.Get_vCornerPoints(c);
  // The order is fixed: corners 0 to 3 lie at the y maximum and 4 to 7 at the y minimum, each
  // group going round in x and z as (min, min), (min, max), (max, max), (max, min).
  const double expected[8][3] = {{0, 4, 0}, {0, 4, 6}, {2, 4, 6}, {2, 4, 0},
                                 {0, 0, 0}, {0, 0, 6}, {2, 0, 6}, {2, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(c[i].m_fX, expected[i][0]) << i;
    EXPECT_EQ(c[i].m_fY, expected[i][1]) << i;
    EXPECT_EQ(c[i].m_fZ, expected[i][2]) << i;
    EXPECT_EQ(c[i].m_fW, 1.0) << i;
  }
  const QvVector4f vC = b.Get_vCenterPt();
  EXPECT_EQ(vC.m_fX, 1);
  EXPECT_EQ(vC.m_fY, 2);
  EXPECT_EQ(vC.m_fZ, 3);
  const QvVector4f vB = b.Get_vBottomCenterPt();
  // Bottom means the y minimum, not the z minimum.
  EXPECT_EQ(vB.m_fY, 0);
  EXPECT_EQ(b.Get_fLargestSize(), 6);
}

TEST(GGEO_BBOXCopy, CopiesShareTheTextureShapeAndStartUnhit) {
  QvBBox a = UnitBox();
  a.m_bHit = true;
  QvBBox b(a);
  EXPECT_FALSE(b.m_bHit);
  EXPECT_FALSE(b.m_bEmpty);
  QvBBox c;
  // Both boxes are hit before the assignment, so a false flag afterwards means the assignment
  // cleared it, rather than copying it or leaving it.
  c.m_bHit = true;
  c = a;
  EXPECT_FALSE(c.m_bHit);
  ExpectExtents(c, 0, 1, 0, 1, 0, 1);
  // The cast selects the raw-pointer overload; the next line covers the shared-pointer one. Both
  // refuse null by returning false.
  EXPECT_FALSE(c.Assign(static_cast<QvBBox*>(nullptr)));
  EXPECT_FALSE(c.Assign(boost::shared_ptr<QvBBox>()));
  boost::shared_ptr<QvBBox> sp = a.Get_spNewCopy();
  sp->Set(2, 3, 2, 3, 2, 3);
  EXPECT_TRUE(c.Assign(sp));
  ExpectExtents(c, 2, 3, 2, 3, 2, 3);
}

TEST(GGEO_BBOXTests, PointAndVoxelTestsAreStrict) {
  const QvBBox b = UnitBox();
  // The corner point sits on the three upper bounds, which separates a strict comparison from an
  // inclusive one. The outside point fails in y alone.
  const QvVector4f corner(1, 1, 1), inside(0.5, 0.5, 0.5), outside(0.5, 1.5, 0.5);
  EXPECT_FALSE(b.Get_b3DPointInside(&corner));
  EXPECT_TRUE(b.Get_b3DPointInside(&inside));
  EXPECT_FALSE(b.Get_b3DPointInside(&outside));
  EXPECT_TRUE(b.Get_b2DPointInside(0.5, 0.5));
  EXPECT_FALSE(b.Get_b2DPointInside(1.0, 0.5));
  // The voxel test asks whether a corner of the box lies in the voxel, not whether the two
  // overlap. The first voxel holds corner (1, 1, 1); the second lies wholly within the box, holds
  // no corner, and is reported as false.
  const double holdsCorner[6] = {0.9, 2, 0.9, 2, 0.9, 2};
  const double insideNoCorner[6] = {0.2, 0.8, 0.2, 0.8, 0.2, 0.8};
  EXPECT_TRUE(b.Get_bWithinVoxel(holdsCorner));
  EXPECT_FALSE(b.Get_bWithinVoxel(insideNoCorner));
}

TEST(GGEO_BBOXTransform, EveryBoundIsPushedOutByTheMargin) {
  QvBBox b = UnitBox();
  const QvMatrix4f m(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  // In x, 0..1 moves to 1..2 and then gains the margin at both ends, giving 0.999..2.001.
  b.Transform(&m);
  ExpectExtents(b, 0.999, 2.001, 1.999, 3.001, 2.999, 4.001);
  EXPECT_FALSE(b.m_bEmpty);
  // A quarter turn about z of 0..2 x 0..1 x 0..1 spans −1..0 in x and 0..2 in y.
  QvBBox r = UnitBox();
  r.Set(0, 2, 0, 1, 0, 1);
  // The angles are in degrees. A quarter turn about z takes (x, y) to (-y, x), so the y range 0..1
  // becomes x -1..0 and the x range 0..2 becomes y 0..2.
  const QvVector4f vRot(0, 0, 90);
  r.Transform(&vRot, QV_TRANSFORM_ROTATION);
  // Rotated corners carry rounding from the sine and cosine, so the tolerance is wider than kEps
  // but still a thousandth of the margin.
  EXPECT_NEAR(r.m_fXMin, -1.001, 1e-6);
  EXPECT_NEAR(r.m_fXMax, 0.001, 1e-6);
  EXPECT_NEAR(r.m_fYMin, -0.001, 1e-6);
  EXPECT_NEAR(r.m_fYMax, 2.001, 1e-6);
}

// The slab test ---------------------------------------------------------------------------------

struct RayCase {
  const char* szWhat;
  // The direction need not have unit length; the diagonal cases pass (1, 1, 0).
  double o[3], d[3];
  bool bHit;
  // Both are distances along the ray, not multiples of the direction as passed in.
  double tNear, tFar;  // checked when bHit
};

TEST(GGEO_BBOXRay, SlabTestAgainstHandWorkedRays) {
  // The corner diagonal starts at (-1, -1), enters at (0, 0) and leaves at (1, 1), so its
  // distances are √2 and 2√2. Multiples of the unnormalised direction would be 1 and 2.
  const double r2 = std::sqrt(2.0);
  // A negative near value is still a hit while the far one is ahead: from the middle of the box
  // they are -0.5 and 0.5. With the box behind the origin both are negative, hence a miss. The
  // diagonal that passes by misses because its x and y ranges do not overlap: it leaves the y slab
  // at 0.5√2, before entering the x slab at √2.
  const RayCase cases[] = {
      {"along +x from outside", {-5, 0.5, 0.5}, {1, 0, 0}, true, 5, 6},
      {"along -x from outside", {5, 0.5, 0.5}, {-1, 0, 0}, true, 4, 5},
      {"from inside", {0.5, 0.5, 0.5}, {1, 0, 0}, true, -0.5, 0.5},
      {"box behind the origin", {5, 0.5, 0.5}, {1, 0, 0}, false, 0, 0},
      {"parallel, outside the y slab", {-5, 2, 0.5}, {1, 0, 0}, false, 0, 0},
      {"parallel, on the y bound", {-5, 1, 0.5}, {1, 0, 0}, true, 5, 6},
      {"parallel, outside the z slab", {-5, 0.5, 1.5}, {1, 0, 0}, false, 0, 0},
      {"diagonal through two corners", {-1, -1, 0.5}, {1, 1, 0}, true, r2, 2 * r2},
      {"diagonal passing by", {-1, 0.5, 0.5}, {1, 1, 0}, false, 0, 0},
      {"down onto the top", {0.25, 3, 0.75}, {0, -1, 0}, true, 2, 3},
  };
  const QvBBox b = UnitBox();
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const QvRay ray(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2]);
    // -77 matches no expected distance, so an output left unwritten on a hit fails the comparison.
    double tNear = -77, tFar = -77, t = -77;
    EXPECT_EQ(b.Intersect(&ray, &tNear, &tFar), c.bHit);
    EXPECT_EQ(b.Intersect(&ray, &t), c.bHit);
    // What the outputs hold after a miss is not pinned down here.
    if (!c.bHit) continue;
    EXPECT_NEAR(tNear, c.tNear, 1e-9);
    EXPECT_NEAR(tFar, c.tFar, 1e-9);
    EXPECT_NEAR(t, c.tNear, 1e-9);
  }
}

TEST(GGEO_BBOXRay, ZeroDirectionHitsFromInsideAndLeavesTheParameter) {
  const QvBBox b = UnitBox();
  // With no direction the ray is parallel to all three slabs, so only the origin's position
  // decides, and there is no distance to write.
  QvRay ray(0.5, 0.5, 0.5, 0, 0, 0);
  double t = 42.0;
  EXPECT_TRUE(b.Intersect(&ray, &t));
  EXPECT_EQ(t, 42.0);
  ray.Set(2, 0.5, 0.5, 0, 0, 0);
  EXPECT_FALSE(b.Intersect(&ray, &t));
  EXPECT_FALSE(b.Intersect(nullptr, &t));
}

// Screen rectangles -----------------------------------------------------------------------------

TEST(GGEO_BBOXRect, ScalingAboutTheCentreAndAboutAnEdge) {
  float x0 = 0, y0 = 0, x1 = 10, y1 = 10;
  // The rectangle is changed in place. Its centre is 5 and its half size 5 × 0.5 = 2.5, which
  // gives 2.5..7.5.
  QvBBox::CenteredScale(0.5, x0, y0, x1, y1);
  EXPECT_FLOAT_EQ(x0, 2.5f);
  EXPECT_FLOAT_EQ(y0, 2.5f);
  EXPECT_FLOAT_EQ(x1, 7.5f);
  EXPECT_FLOAT_EQ(y1, 7.5f);
  // Edges 0 to 3 move x0, x1, y0 and y1 in turn towards the opposite edge, which stays put. Any of
  // them lands on 5 at a scale of 0.5. Value 4 names no edge and changes nothing.
  const struct {
    int edge;
    float x0, y0, x1, y1;
  } cases[] = {{0, 5, 0, 10, 10}, {1, 0, 0, 5, 10}, {2, 0, 5, 10, 10}, {3, 0, 0, 10, 5}, {4, 0, 0, 10, 10}};
  for (const auto& c : cases) {
    float a = 0, b = 0, e = 10, f = 10;
    QvBBox::MovingEdgeScale(0.5, static_cast<qvMinMax>(c.edge), a, b, e, f);
    EXPECT_FLOAT_EQ(a, c.x0) << c.edge;
    EXPECT_FLOAT_EQ(b, c.y0) << c.edge;
    EXPECT_FLOAT_EQ(e, c.x1) << c.edge;
    EXPECT_FLOAT_EQ(f, c.y1) << c.edge;
  }
}

// Visibility ------------------------------------------------------------------------------------

// A stand-in for the software pipeline's visibility test, counting its calls.
class CountingHost : public QvGeoDrawHost {
public:
  int GetPtsVisibility(int n, const QvVector4f* pts) override {
    m_n = n;
    m_fX7 = pts[7].m_fX;
    // The answer differs from the 0 a box gives without a host, so a result of 1 shows that the
    // host's verdict was passed through.
    return 1;
  }
  int m_n = 0;
  double m_fX7 = 0;
};

TEST(GGEO_BBOXVisibility, SoftwarePipelineTestGoesThroughTheHost) {
  QvBBox b = UnitBox();
  // This call has to come before the host is installed below, or it would not exercise the case
  // without one.
  EXPECT_EQ(b.TestVisibility(), 0);  // no pipeline yet: nothing is culled
  boost::shared_ptr<CountingHost> spHost(new CountingHost());
  const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(spHost);
  EXPECT_EQ(b.TestVisibility(), 1);
  EXPECT_EQ(spHost->m_n, 8);
  EXPECT_EQ(spHost->m_fX7, 1.0);  // corner 7 is (max, min, min)
}

using GGEO_BBOXGL = QvGLTest;

// The window test takes GL's own matrices and agrees with gluProject on where corners land.
TEST_F(GGEO_BBOXGL, WindowVisibilityFromGLMatrices) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // With an identity modelview, box coordinates from 0 to 100 span the viewport in x and y. Near
  // is -10, so z = 10 lies on the near plane and z = -10 on the far one.
  glOrtho(0, 100, 0, 100, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  double mv[16], proj[16];
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);

  QvBBox b = UnitBox();
  // The verdicts are 0 for wholly inside, 1 for wholly outside and 2 for straddling. The boxes
  // below keep y inside and shift x past the right edge, then across the left one.
  b.Set(10, 20, 10, 20, -1, 1);
  EXPECT_EQ(b.TestVisibility_GL(mv, proj, vp), 0);
  b.Set(110, 120, 10, 20, -1, 1);
  EXPECT_EQ(b.TestVisibility_GL(mv, proj, vp), 1);
  b.Set(-5, 5, 10, 20, -1, 1);
  EXPECT_EQ(b.TestVisibility_GL(mv, proj, vp), 2);
  // Here x and y are inside, so depth alone decides: z = 20 maps to depth -0.5.
  b.Set(10, 20, 10, 20, 20, 30);  // behind the near plane (z = 10 is depth 0)
  EXPECT_EQ(b.TestVisibility_GL(mv, proj, vp), 1);

  // gluProject puts the corner x = 5 just inside, x = -5 outside: the straddling verdict above.
  double wx, wy, wz;
  ASSERT_EQ(gluProject(5, 10, 0, mv, proj, vp, &wx, &wy, &wz), GL_TRUE);
  EXPECT_GT(wx, vp[0]);
  ASSERT_EQ(gluProject(-5, 10, 0, mv, proj, vp, &wx, &wy, &wz), GL_TRUE);
  EXPECT_LT(wx, vp[0]);
  // The box still holds the extents that were just judged outside, so the 0 comes from the missing
  // matrix and not from the box's position.
  EXPECT_EQ(b.TestVisibility_GL(nullptr, proj, vp), 0);
}

// Drawing ---------------------------------------------------------------------------------------

class GGEO_BBOXDraw : public QvGLTest {
protected:
  void SetUp() override {
    // The base set-up runs first because the GL calls after it need a current context.
    QvGLTest::SetUp();
    // White differs from the line colours and from the black faces, so an untouched pixel can be
    // told from a drawn one.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The box's front face covers window pixels 32..96 in both directions.
    m_box = UnitBox();
    m_box.Set(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5);
  }
  // True when some pixel within 2 of (x, y) has the colour.
  bool ColourNear(int x, int y, unsigned char r, unsigned char g, unsigned char b) const {
    // The search covers 5 × 5 pixels, since a line may rasterise a pixel or so off its ideal
    // position. The colour itself must match exactly, so a blended pixel does not count.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        unsigned char px[4];
        ReadPixel(x + dx, y + dy, px);
        if (px[0] == r && px[1] == g && px[2] == b) return true;
      }
    return false;
  }
  QvBBox m_box;
};

TEST_F(GGEO_BBOXDraw, OutlineInItsColourOrRedWhenHit) {
  // Of the flags, the third argument takes the override colour, the fifth fills the faces and the
  // sixth draws corner brackets. The tests below switch each on separately.
  EXPECT_TRUE(m_box.Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLUE, false, false));
  EXPECT_TRUE(ColourNear(64, 32, 0, 0, 255));      // bottom edge
  EXPECT_TRUE(ColourNear(96, 64, 0, 0, 255));      // right edge
  EXPECT_TRUE(ColourNear(64, 64, 255, 255, 255));  // the middle stays clear

  // Without this clear, the blue outline from the first drawing could still satisfy the search
  // that has to find none.
  glClear(GL_COLOR_BUFFER_BIT);
  m_box.m_bHit = true;
  m_box.Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLUE, false, false);
  EXPECT_TRUE(ColourNear(64, 96, 255, 0, 0));
  EXPECT_FALSE(ColourNear(64, 96, 0, 0, 255));
}

TEST_F(GGEO_BBOXDraw, BracketsMarkOnlyTheCornersAndIgnoreTheHitFlag) {
  m_box.m_bHit = true;
  m_box.Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_GREEN, false, true);
  // Pixel 36 is 4 pixels in from the corner at 32, within the bracket's arm, while 64 is halfway
  // along the edge where no arm reaches.
  EXPECT_TRUE(ColourNear(36, 96, 0, 255, 0));   // near the top-left corner
  EXPECT_FALSE(ColourNear(64, 96, 0, 255, 0));  // the middle of the top edge
  EXPECT_FALSE(ColourNear(36, 96, 255, 0, 0));
}

TEST_F(GGEO_BBOXDraw, FacesAreOpaqueBlackAndOverrideColourComesFromTheHost) {
  // Red is passed in, yet the centre comes out black, so the fill does not follow the colour
  // index.
  m_box.Draw_GL(QV_GEODRAWMODE_SHADED, false, false, QV_COLORINDEX_RED, true, false);
  EXPECT_TRUE(ColourNear(64, 64, 0, 0, 0));
  EXPECT_TRUE(ColourNear(16, 16, 255, 255, 255));

  // A stand-in for the process-wide override colour.
  class YellowHost : public QvGeoDrawHost {
  public:
    qvColorIndex Get_eOverrideColorIndex() override { return QV_COLORINDEX_YELLOW; }
  };
  const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(boost::shared_ptr<QvGeoDrawHost>(new YellowHost()));
  glClear(GL_COLOR_BUFFER_BIT);
  // Lighting is switched on beforehand so that the draw has a state to restore. The exact yellow
  // also depends on the outline being drawn unlit.
  glEnable(GL_LIGHTING);
  m_box.Draw_GL(QV_GEODRAWMODE_SHADED, false, true, QV_COLORINDEX_RED, false, false);
  EXPECT_TRUE(ColourNear(64, 32, 255, 255, 0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // lighting comes back after the unlit outline
  glDisable(GL_LIGHTING);
}

TEST_F(GGEO_BBOXDraw, ControlsAreCornerHandles) {
  m_box.DrawControls_GL(QV_GEODRAWMODE_WIREFRAME, false, QV_COLORINDEX_MAGENTA);
  EXPECT_TRUE(ColourNear(32, 32, 255, 0, 255));
  EXPECT_TRUE(ColourNear(96, 96, 255, 0, 255));
  // The middle of the bottom edge stays clear, which tells handles from a full outline.
  EXPECT_FALSE(ColourNear(64, 32, 255, 0, 255));
}

TEST_F(GGEO_BBOXDraw, AlphaShadedBlocksBlendAndRestoreTheState) {
  const double rgb[3] = {0, 0, 1}, line[3] = {1, 0, 0};
  m_box.DrawAlphaShaded_GL(rgb, 0.5f, true, line);
  unsigned char px[4];
  ReadPixel(64, 64, px);
  // Two faces face the viewer along z (front and back), each blending half blue over the white.
  EXPECT_LT(px[0], 200);
  // Each half-opaque blue layer halves the red: 255 falls to about 128 after one face and 64 after
  // two. The limits admit both values.
  EXPECT_GT(px[0], 30);
  // Blue stays at full strength, because blending full blue over white leaves that channel at 255.
  EXPECT_GT(px[2], 250);
  EXPECT_TRUE(ColourNear(64, 32, 255, 0, 0));  // outlined
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  // GL keeps an error until it is read, so this also catches one raised by an earlier call in the
  // test.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

// The boxes an item keeps by kind, each made when first asked for.
TEST(GGEO_BBOXSlots, KindsNeverAskedForReadAsTheEmptyBoxAndMadeOnesKeepTheirAddress) {
  QvBBoxSlots<QV_ITEMBBOX_COUNT> slots;
  // Indexing through the const reference reads without making a box; the non-const operator used
  // further down makes one on first use.
  const QvBBoxSlots<QV_ITEMBBOX_COUNT>& constSlots = slots;
  const QvBBox fresh;
  ExpectExtents(constSlots[4], fresh.m_fXMin, fresh.m_fXMax, fresh.m_fYMin, fresh.m_fYMax, fresh.m_fZMin, fresh.m_fZMax);
  EXPECT_TRUE(constSlots[4].m_bEmpty);
  // The pointer is kept to show that a made box never moves, which callers holding such an address
  // rely on.
  QvBBox* const pBox = &slots[4];
  *pBox = UnitBox();
  EXPECT_EQ(&slots[4], pBox);
  EXPECT_EQ(&constSlots[4], pBox);
  ExpectExtents(constSlots[4], 0, 1, 0, 1, 0, 1);
  // Kinds made later, before and after it in order, leave it where it was and each is its own.
  slots[12].Set(2, 3, 2, 3, 2, 3);
  slots[0].Set(4, 5, 4, 5, 4, 5);
  EXPECT_EQ(&slots[4], pBox);
  ExpectExtents(constSlots[4], 0, 1, 0, 1, 0, 1);
  ExpectExtents(constSlots[12], 2, 3, 2, 3, 2, 3);
  ExpectExtents(constSlots[0], 4, 5, 4, 5, 4, 5);
  // Reading kind 7 after its neighbours were made still gives the empty box.
  EXPECT_TRUE(constSlots[7].m_bEmpty);
  EXPECT_EQ(QvBBoxSlots<QV_ITEMBBOX_COUNT>::size(), 13u);
}

TEST(GGEO_BBOXSlots, CopiesAreDeepAndAssignmentKeepsTheTargetsBoxesInPlace) {
  QvBBoxSlots<3> source;
  source[0] = UnitBox();
  QvBBoxSlots<3> copy(source);
  // If the copy shared its boxes with the source, this write would show up there as 5..6.
  copy[0].Set(5, 6, 5, 6, 5, 6);
  ExpectExtents(source[0], 0, 1, 0, 1, 0, 1);
  // A box the target made stays where it was: it takes the source's values, or a fresh box's
  // where the source never made that kind.
  QvBBoxSlots<3> target;
  QvBBox* const p0 = &target[0];
  // The target makes kinds 0 and 2 while the source made only kind 0, so one assignment covers
  // both a copied kind and a reset one.
  QvBBox* const p2 = &target[2];
  // Kind 2 gets real content first, otherwise its return to a fresh box would go unnoticed.
  target[2] = UnitBox();
  target = source;
  EXPECT_EQ(&target[0], p0);
  EXPECT_EQ(&target[2], p2);
  ExpectExtents(target[0], 0, 1, 0, 1, 0, 1);
  EXPECT_TRUE(target[2].m_bEmpty);
  const QvBBox fresh;
  ExpectExtents(target[2], fresh.m_fXMin, fresh.m_fXMax, fresh.m_fYMin, fresh.m_fYMax, fresh.m_fZMin, fresh.m_fZMax);
}
