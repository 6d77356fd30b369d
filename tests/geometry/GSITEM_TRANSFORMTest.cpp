// The item's transform against OpenGL's own matrices, control points and bounds, neighbour
// collisions, gradient colours, drag-handle offsets, global lights and the GL colour and material
// state of a draw.
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

#include "GSITEMTestItems.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>
#include <optional>

namespace {

// An item with its own control points (a grid of xpts × ypts, addressed from 1) and boxes.
class QvGridItem : public QvTestItem {
public:
  // Points start as default vectors. A 0 by 0 grid is allowed and serves tests that fill the boxes
  // by hand.
  QvGridItem(qvItemType eType, int nx, int ny) : QvTestItem(eType), m_nx(nx), m_ny(ny), m_vPts(nx * ny) {}
  int Get_xpts() override { return m_nx; }
  int Get_ypts() override { return m_ny; }
  // The domain argument is ignored, so every domain reads and writes the same points.
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain) override { *v = m_vPts[Index(i, j)]; }
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain) override { m_vPts[Index(i, j)] = *v; }
  // Answers for box numbers 0 and 1 only. Any other number, or m_bHasBoxes set to false, gives
  // null, which is how the tests reach the code paths for an item without a box.
  QvBBox* Get_pbbox(qvItemBBox e) override { return m_bHasBoxes && e >= 0 && e < 2 ? &m_box[e] : nullptr; }
  QvVector4f& Pt(int i, int j) { return m_vPts[Index(i, j)]; }

  int m_nx, m_ny;
  std::vector<QvVector4f> m_vPts;
  QvBBox m_box[2];
  bool m_bHasBoxes = true;

private:
  // The first index runs fastest. In a 3 by 2 grid, (3, 2) maps to (2 - 1) * 3 + 2 = 5, the last
  // element. There is no range check, so indices must start at 1 and stay inside the grid.
  int Index(int i, int j) const { return (j - 1) * m_nx + (i - 1); }
};

// Reads the current modelview matrix and converts it from OpenGL's element order, so it can be
// compared element by element with the item's matrices. It needs a current GL context, hence the
// fixtures derived from QvGLTest.
QvMatrix4f GLModelView() {
  double gl[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, gl);
  QvMatrix4f m;
  m.SetOpenGLMatrix(gl);
  return m;
}

// The tolerance is absolute and applies to each element on its own; a failure names the element
// that is off.
void ExpectNear(const QvMatrix4f& a, const QvMatrix4f& b, double tol, const char* what) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(a.m_fElem[k], b.m_fElem[k], tol) << what << " element " << k;
}

// Translation, angles in degrees about x, y and z, and scale, each in x, y, z order.
struct qvTrsCase {
  double t[3], a[3], s[3];
};

// The rows go from neutral values through single effects to mixtures. Rows that turn about two or
// more axes are the ones that expose a wrong rotation order, since a turn about one axis looks the
// same in any order.
const qvTrsCase s_trsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}},
    {{0, 0, 0}, {90, 90, 0}, {1, 1, 1}},
    {{0, 0, 0}, {30, 0, 60}, {1, 1, 1}},
    {{-4, 0.5, 7}, {30, 45, 60}, {2, 0.5, 3}},
    {{1, 0, 0}, {0, -120, 15}, {2, 2, 2}},
};

// ---- Transform and GL transform, against OpenGL -------------------------------------------------

class QvItemTransformGLTest : public QvGLTest {};

// The truth: OpenGL composing T, then Rz, Ry, Rx (the three-angle form Rz·Ry·Rx), then S.
TEST_F(QvItemTransformGLTest, MatrixIsTranslationThenRzRyRxThenScaleAsOpenGLComposesThem) {
  for (const qvTrsCase& c : s_trsCases) {
    // The fixed-function calls below multiply onto the current matrix, so the previous row's
    // result has to be dropped first.
    glLoadIdentity();
    glTranslated(c.t[0], c.t[1], c.t[2]);
    // OpenGL multiplies each new matrix on the right, so the last call acts on a point first:
    // scale, then the turns about x, y and z, then the translation. The angles are therefore
    // passed from a[2] down to a[0].
    glRotated(c.a[2], 0, 0, 1);
    glRotated(c.a[1], 0, 1, 0);
    glRotated(c.a[0], 1, 0, 0);
    glScaled(c.s[0], c.s[1], c.s[2]);
    const QvMatrix4f mGL = GLModelView();
    const QvMatrix4f m =
        QvItem::Get_mTransform(c.t[0], c.t[1], c.t[2], c.a[0], c.a[1], c.a[2], c.s[0], c.s[1], c.s[2]);
    ExpectNear(m, mGL, 1e-6, "Get_mTransform");
  }
}

TEST_F(QvItemTransformGLTest, GlTransformDrawsWithTheItemsOwnMatrix) {
  for (const qvTrsCase& c : s_trsCases) {
    // glTransform multiplies onto the current matrix, so only an identity start lets the result be
    // compared with the item's matrix alone.
    glLoadIdentity();
    QvItem::glTransform(c.t[0], c.t[1], c.t[2], c.a[0], c.a[1], c.a[2], c.s[0], c.s[1], c.s[2]);
    const QvMatrix4f m =
        QvItem::Get_mTransform(c.t[0], c.t[1], c.t[2], c.a[0], c.a[1], c.a[2], c.s[0], c.s[1], c.s[2]);
    // GL keeps its matrices in single precision.
    ExpectNear(GLModelView(), m, 1e-6, "glTransform");
  }
  // It multiplies onto the current matrix rather than replacing it.
  glLoadIdentity();
  // The earlier translation ends up on the left of the product. The expected matrix below has the
  // same order; swapping the factors would turn the shift as well.
  glTranslated(5, 0, 0);
  QvItem::glTransform(0, 0, 0, 90, 90, 0, 1, 1, 1);
  ExpectNear(GLModelView(), QvMatrix4f(5, 0, 0, QV_TRANSFORM_TRANSLATION) * QvItem::Get_mTransform(0, 0, 0, 90, 90, 0, 1, 1, 1),
             1e-6, "composed");
  // Leaves the identity behind, so that later drawing in the same context does not inherit this
  // matrix.
  glLoadIdentity();
}

TEST(QvItemTransform, KnownPointsAndNeutralValues) {
  const QvMatrix4f mId = QvItem::Get_mTransform(0, 0, 0, 0, 0, 0, 1, 1, 1);
  // Compared exactly, with no tolerance: neutral values must not leave rounding residue in the
  // matrix.
  EXPECT_EQ(mId, QvMatrix4f());
  const QvMatrix4f mT = QvItem::Get_mTransform(1, 2, 3, 0, 0, 0, 1, 1, 1);
  EXPECT_EQ(mT.Get(1, 4), 1.0);
  EXPECT_EQ(mT.Get(2, 4), 2.0);
  EXPECT_EQ(mT.Get(3, 4), 3.0);
  // Shows that scaling comes before translation. The origin goes to 0 * 2 + 1 = 1 and x = 1 goes
  // to 1 * 2 + 1 = 3; the other order would give (1 + 1) * 2 = 4.
  const QvMatrix4f mTS = QvItem::Get_mTransform(1, 0, 0, 0, 0, 0, 2, 2, 2);
  const QvVector4f o(0, 0, 0), x(1, 0, 0);
  QvVector4f r;
  mTS.MultVec(&o, &r);
  EXPECT_DOUBLE_EQ(r.m_fX, 1.0);
  mTS.MultVec(&x, &r);
  EXPECT_DOUBLE_EQ(r.m_fX, 3.0);
  // Right-handed: a quarter turn about z takes x to y.
  QvItem::Get_mTransform(0, 0, 0, 0, 0, 90, 1, 1, 1).MultVec(&x, &r);
  // The tolerance absorbs the rounding in the cosine of 90 degrees. The sign of y in the next
  // check fixes the direction of the turn, since a left-handed one would give -1.
  EXPECT_NEAR(r.m_fX, 0.0, 1e-7);
  EXPECT_NEAR(r.m_fY, 1.0, 1e-7);
  // A broken translation shows rather than vanishing.
  const QvMatrix4f mNaN = QvItem::Get_mTransform(std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 0, 1, 1, 1);
  // A NaN compares unequal to everything, itself included, so only isnan can confirm that it
  // reached the matrix.
  EXPECT_TRUE(std::isnan(mNaN.Get(1, 4)));
}

// ---- Control points and bounds ------------------------------------------------------------------

TEST(QvItemTransform, TransformMovesEveryControlPointAndDividesByW) {
  // Each point is set to its own indices, so a wrong row or column shows up as a wrong coordinate.
  QvGridItem item(QV_ITEMTYPE_SURFACE, 3, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) item.Pt(i, j).Set(i, j, 0);
  QvMatrix4f m = QvItem::Get_mTransform(10, 0, 0, 0, 0, 0, 1, 1, 1);
  item.Transform(&m);
  // Shifted by 10 along x: 3 + 10 = 13 here and 1 + 10 = 11 below.
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fX, 13.0);
  EXPECT_DOUBLE_EQ(item.Pt(1, 1).m_fX, 11.0);

  // w' = 2: divided; w' = 0: written as it is.
  QvMatrix4f mHalf;
  // With 2 in the last diagonal element, a point at w = 1 comes out with w = 2. Dividing by it
  // turns 13 into 6.5 and brings w back to 1.
  mHalf.Set(2.0, 4, 4);
  item.Transform(&mHalf);
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fX, 6.5);
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fW, 1.0);
  QvMatrix4f mFlat;
  // This makes w come out as 0, where a division is impossible. The coordinates keep their 6.5 and
  // the zero w is stored, so from here on every point of the grid is a direction.
  mFlat.Set(0.0, 4, 4);
  item.Transform(&mFlat);
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fX, 6.5);
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fW, 0.0);

  // The vector form builds the matrix of its kind; a point at w = 0 is a direction and stays.
  item.Pt(1, 1).Set(1, 1, 1, 1);
  // Only the point just reset has w = 1, so it alone moves, from z = 1 to 1 + 5 = 6. The point at
  // (3, 2) still has w = 0 and keeps its x.
  QvVector4f vMove(0, 0, 5);
  item.Transform(&vMove, QV_TRANSFORM_TRANSLATION);
  EXPECT_DOUBLE_EQ(item.Pt(1, 1).m_fZ, 6.0);
  EXPECT_DOUBLE_EQ(item.Pt(3, 2).m_fX, 6.5);
  QvVector4f vScale(2, 3, 4);
  item.Transform(&vScale, QV_TRANSFORM_SCALE);
  // The point was (1, 1, 6), so the scale gives y = 1 * 3 = 3.
  EXPECT_DOUBLE_EQ(item.Pt(1, 1).m_fY, 3.0);
  // Null arguments are accepted by both overloads. The cast states that the matrix form is meant
  // here.
  item.Transform(static_cast<QvMatrix4f*>(nullptr));
  item.Transform(nullptr, QV_TRANSFORM_SCALE);
}

TEST(QvItemTransform, BoxOfASinglePointIsTwoThousandthsWide) {
  QvGridItem item(QV_ITEMTYPE_POINT, 1, 1);
  item.Pt(1, 1).Set(3, -2, 7);
  // A single point has no extent, so the box gets a margin of 0.001 on each side: x = 3 becomes
  // 2.999 to 3.001.
  EXPECT_TRUE(item.UpdateBBox());
  const QvBBox& b = item.m_box[1];
  EXPECT_NEAR(b.m_fXMax - b.m_fXMin, 0.002, 1e-12);
  EXPECT_NEAR(b.m_fYMax - b.m_fYMin, 0.002, 1e-12);
  EXPECT_NEAR(b.m_fZMax - b.m_fZMin, 0.002, 1e-12);
  EXPECT_NEAR(b.m_fXMin, 2.999, 1e-12);
  // The margin is the same on both sides, so it cancels out in the centre, which lands back on the
  // point. The result is a position, with w = 1.
  const QvVector4f c = item.Get_vBBoxCenterPt();
  EXPECT_NEAR(c.m_fX, 3.0, 1e-9);
  EXPECT_NEAR(c.m_fY, -2.0, 1e-9);
  EXPECT_NEAR(c.m_fZ, 7.0, 1e-9);
  EXPECT_EQ(c.m_fW, 1.0);
}

TEST(QvItemTransform, WithoutAGeometricBoxNothingIsBoundedAndTheCentreIsTheOrigin) {
  QvGridItem item(QV_ITEMTYPE_CURVE, 4, 1);
  // Makes Get_pbbox return null for every box, although the item does have control points.
  item.m_bHasBoxes = false;
  item.Pt(1, 1).Set(5, 5, 5);
  // Having no box to fill is not reported as a failure.
  EXPECT_TRUE(item.UpdateBBox());
  QvBBox target;
  item.ContributeToBBox(&target);
  // A target that receives nothing must stay marked as empty, or the origin would enter the
  // parent's bounds as if it were a point.
  EXPECT_TRUE(target.m_bEmpty);
  item.ContributeToBBox(nullptr);
  const QvVector4f c = item.Get_vBBoxCenterPt();
  EXPECT_EQ(c.m_fX, 0.0);
  EXPECT_EQ(c.m_fY, 0.0);
  // The ratio falls back to 1 when there is no box to measure.
  EXPECT_EQ(item.Get_fBBoxAspectRatio(QV_ITEMBBOX_SCREEN, QV_AXISPLANE_XY), 1.0f);
}

class QvItemBoundsGLTest : public QvGLTest {};

// Two children placed by their own T·R·S: the bounds they give are those of their points carried
// through OpenGL's matrix for the same placement.
TEST_F(QvItemBoundsGLTest, BoundsOfTransformedChildrenMatchTheirPointsUnderOpenGLsMatrix) {
  const qvTrsCase placements[2] = {{{2, 0, -1}, {0, 30, 45}, {1, 2, 1}}, {{-3, 4, 0}, {60, 0, 10}, {0.5, 0.5, 0.5}}};
  // The running extremes start far outside any real coordinate, so the first point replaces them
  // all.
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  // Declared outside the loop so that it gathers both children; the comparison below is against
  // their union.
  QvBBox parent;
  for (const qvTrsCase& c : placements) {
    QvGridItem child(QV_ITEMTYPE_SURFACE, 2, 2);
    child.Pt(1, 1).Set(0, 0, 0);
    child.Pt(2, 1).Set(1, 0, 0);
    child.Pt(1, 2).Set(0, 1, 0);
    child.Pt(2, 2).Set(1, 1, 1);
    glLoadIdentity();
    // Same order of calls as in the matrix test above: translation, turns about z, y and x, then
    // scale.
    glTranslated(c.t[0], c.t[1], c.t[2]);
    glRotated(c.a[2], 0, 0, 1);
    glRotated(c.a[1], 0, 1, 0);
    glRotated(c.a[0], 1, 0, 0);
    glScaled(c.s[0], c.s[1], c.s[2]);
    const QvMatrix4f mGL = GLModelView();
    // This has to run before the child is transformed, because Transform overwrites the points and
    // the placement would then be applied twice.
    for (const QvVector4f& p : child.m_vPts) {
      QvVector4f q;
      mGL.MultVec(&p, &q);
      const double xyz[3] = {q.m_fX, q.m_fY, q.m_fZ};
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], xyz[k]), hi[k] = std::max(hi[k], xyz[k]);
    }
    QvMatrix4f m = QvItem::Get_mTransform(c.t[0], c.t[1], c.t[2], c.a[0], c.a[1], c.a[2], c.s[0], c.s[1], c.s[2]);
    child.Transform(&m);
    // UpdateBBox is not called here, so the contribution has to take in the moved points by
    // itself.
    child.ContributeToBBox(&parent);
  }
  glLoadIdentity();
  // Every bound encloses the outermost point, with at most the margins of the child's box and
  // of the parent's (0.001 each) around it. GL's single precision allows 1e-6 more.
  const double got[6] = {parent.m_fXMin, parent.m_fXMax, parent.m_fYMin, parent.m_fYMax, parent.m_fZMin, parent.m_fZMax};
  // For axis k the minimum sits at 2 * k and the maximum at 2 * k + 1. Each is checked from both
  // sides: the box must enclose the points, and it may exceed them by no more than the two
  // margins, 0.002 in all.
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(got[2 * k], lo[k] + 1e-6) << "min of axis " << k;
    EXPECT_GE(got[2 * k], lo[k] - 0.002 - 1e-6) << "min of axis " << k;
    EXPECT_GE(got[2 * k + 1], hi[k] - 1e-6) << "max of axis " << k;
    EXPECT_LE(got[2 * k + 1], hi[k] + 0.002 + 1e-6) << "max of axis " << k;
  }
}

TEST(QvItemTransform, AspectRatioOfTheBoxInEachPlane) {
  // No control points are needed, because the box values are written directly.
  QvGridItem item(QV_ITEMTYPE_POLYMESH, 0, 0);
  // The six values are minimum and maximum for x, then y, then z, so the extents are 4, 2 and 8.
  // The temporary array lives only until the end of this statement, which means SetValues has to
  // copy the values.
  item.m_box[1].SetValues(std::array<double, 6>{0, 4, 0, 2, 0, 8}.data());
  const qvItemBBox e = QV_ITEMBBOX_SCREEN;
  // The first axis of the plane's name is divided by the second: 4 / 2 = 2 for XY, 4 / 8 = 0.5 for
  // XZ and 2 / 8 = 0.25 for YZ.
  EXPECT_FLOAT_EQ(item.Get_fBBoxAspectRatio(e, QV_AXISPLANE_XY), 2.0f);
  EXPECT_FLOAT_EQ(item.Get_fBBoxAspectRatio(e, QV_AXISPLANE_XZ), 0.5f);
  EXPECT_FLOAT_EQ(item.Get_fBBoxAspectRatio(e, QV_AXISPLANE_YZ), 0.25f);
  // A plane outside the enumeration gives the neutral ratio rather than an error.
  EXPECT_EQ(item.Get_fBBoxAspectRatio(e, static_cast<qvAxisPlane>(7)), 1.0f);
  // Here y runs from 1 to 1. The height is 0, so the ratio falls back to 1 instead of dividing by
  // zero.
  item.m_box[1].SetValues(std::array<double, 6>{0, 4, 1, 1, 0, 8}.data());
  EXPECT_EQ(item.Get_fBBoxAspectRatio(e, QV_AXISPLANE_XY), 1.0f) << "zero height";
  EXPECT_EQ(item.Get_fBBoxAspectRatio(QV_ITEMBBOX_PLUG, QV_AXISPLANE_XY), 1.0f) << "no such box";
}

// ---- Context -----------------------------------------------------------------------------------

// A stand-in for the software transform pipeline, which lives in a higher layer.
class QvPipelineHost : public QvItemHost {
public:
  // Returning true tells the item that a matrix was written and may be used as its context.
  bool Get_mPipelineT1(QvMatrix4f* pm) override {
    *pm = m_mT1;
    return true;
  }
  QvMatrix4f m_mT1 = QvMatrix4f(1, 2, 3, QV_TRANSFORM_TRANSLATION);
};

TEST(QvItemTransform, ContextComesFromThePipelineOrIsTheIdentity) {
  QvTestItem item(QV_ITEMTYPE_POINT);
  QvMatrix4f m(4, 5, 6, QV_TRANSFORM_SCALE);
  EXPECT_TRUE(item.SaveCurrentContext(&m));
  EXPECT_EQ(item.Get_mContext(), m);
  // Saving null resets the context to the identity; it does not keep the matrix saved before.
  EXPECT_TRUE(item.SaveCurrentContext(nullptr));
  EXPECT_EQ(item.Get_mContext(), QvMatrix4f());

  // A matrix other than the identity is saved first, so the next check proves that the update
  // really replaced it.
  item.SaveCurrentContext(&m);
  item.Update_mContext();
  EXPECT_EQ(item.Get_mContext(), QvMatrix4f()) << "no pipeline yet";
  const auto spHost = boost::make_shared<QvPipelineHost>();
  {
    // The block limits the host's use to this one update. The context is read after the block, so
    // the item must have stored the matrix rather than ask the host again.
    const QvScopedHost<QvItemHost> scopedItemHost(spHost);
    item.Update_mContext();
  }
  EXPECT_EQ(item.Get_mContext(), spHost->m_mT1);
}

// ---- Collisions ---------------------------------------------------------------------------------

class QvRangedItem : public QvTestItem {
public:
  // The parameter range is fixed here and does not follow the beats, so the two collision spaces
  // can be tested independently.
  QvRangedItem(double t0, double t1) : QvTestItem(QV_ITEMTYPE_CLIP), m_t0(t0), m_t1(t1) {}
  double Get_ftmin() override { return m_t0; }
  double Get_ftmax() override { return m_t1; }
  double m_t0, m_t1;
};

class QvItemCollisionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Beats 0..2, 4..5, 8..10; parameter ranges 0..0.2, 0.4..0.5, 0.8..1.
    const double beats[3][2] = {{0, 2}, {4, 1}, {8, 2}};
    // These rows hold minimum and maximum, while the beat rows above hold start and duration: {4,
    // 1} means beats 4 to 5.
    const double ts[3][2] = {{0, 0.2}, {0.4, 0.5}, {0.8, 1}};
    for (int k = 0; k < 3; ++k) {
      const auto sp = boost::make_shared<QvRangedItem>(ts[k][0], ts[k][1]);
      sp->Set_fBeat(QV_ITEMBEAT_TIME, beats[k][0], false);
      sp->Set_fBeat(QV_ITEMBEAT_DURATION, beats[k][1], false);
      m_vItems.push_back(sp);
    }
    // Items find their neighbours through this pointer to the fixture's own vector. Later changes
    // to a neighbour are therefore seen by the next check without any further set-up.
    for (const auto& sp : m_vItems) sp->Set_pvpParentContainer(&m_vItems);
  }
  QvItem& Middle() { return *m_vItems[1]; }
  QvItemVector m_vItems;
};

TEST_F(QvItemCollisionTest, NeighboursBoundAMoveInBeatsAndInT) {
  // x is the proposed position of the middle item; eBound and fLimit are the outputs expected
  // afterwards. For a clear move they simply repeat the preset values, LOWER and -1.
  struct qvCase {
    qvCollisionSpace eSpace;
    double x;
    bool bClear;
    qvCollisionBound eBound;
    double fLimit;
  };
  // In beats the previous item ends at 0 + 2 = 2 and the next starts at 8, so 1.5 is pushed back
  // to 2 and 8.5 to 8. Touching a neighbour is allowed. Only the given position counts, not the
  // item's length: 8 is clear although the middle item lasts one beat.
  const qvCase cases[] = {
      {QV_COLLISIONSPACE_BEATS, 3.0, true, QV_COLLISIONBOUND_LOWER, -1},
      {QV_COLLISIONSPACE_BEATS, 2.0, true, QV_COLLISIONBOUND_LOWER, -1},  // exactly at the previous end
      {QV_COLLISIONSPACE_BEATS, 8.0, true, QV_COLLISIONBOUND_LOWER, -1},  // exactly at the next start
      {QV_COLLISIONSPACE_BEATS, 1.5, false, QV_COLLISIONBOUND_LOWER, 2.0},
      {QV_COLLISIONSPACE_BEATS, 8.5, false, QV_COLLISIONBOUND_UPPER, 8.0},
      {QV_COLLISIONSPACE_T, 0.3, true, QV_COLLISIONBOUND_LOWER, -1},
      {QV_COLLISIONSPACE_T, 0.1, false, QV_COLLISIONBOUND_LOWER, 0.2},
      {QV_COLLISIONSPACE_T, 0.9, false, QV_COLLISIONBOUND_UPPER, 0.8},
  };
  for (const qvCase& c : cases) {
    // Reset for each row, so that a limit left by an earlier collision cannot pass for this row's
    // result.
    qvCollisionBound eBound = QV_COLLISIONBOUND_LOWER;
    double fLimit = -1;
    EXPECT_EQ(Middle().Get_bCheckForCollision(c.eSpace, c.x, eBound, fLimit), c.bClear) << c.x;
    EXPECT_EQ(eBound, c.eBound) << c.x;
    EXPECT_DOUBLE_EQ(fLimit, c.fLimit) << c.x;
  }
}

TEST_F(QvItemCollisionTest, ThePreviousNeighbourIsTestedFirstAndEdgesHaveOneNeighbour) {
  // Preset to the opposite of the expected bound, so the check below proves that it was written.
  qvCollisionBound eBound = QV_COLLISIONBOUND_UPPER;
  double fLimit = -1;
  // Behind the previous end and beyond the next start at once: the previous one answers.
  m_vItems[2]->Set_fBeat(QV_ITEMBEAT_TIME, 1.0, false);
  // The previous item ends at 2 and the next now starts at 1, so 1.5 violates both bounds. The
  // lower one is reported.
  EXPECT_FALSE(Middle().Get_bCheckForCollision(QV_COLLISIONSPACE_BEATS, 1.5, eBound, fLimit));
  EXPECT_EQ(eBound, QV_COLLISIONBOUND_LOWER);
  // The first item has no previous neighbour.
  EXPECT_TRUE(m_vItems[0]->Get_bCheckForCollision(QV_COLLISIONSPACE_BEATS, -100, eBound, fLimit));
  // Unknown spaces are clear and leave the outputs alone.
  eBound = QV_COLLISIONBOUND_UPPER;
  // An arbitrary value that no item here could produce, so any write to the output would show.
  fLimit = 42;
  EXPECT_TRUE(Middle().Get_bCheckForCollision(static_cast<qvCollisionSpace>(2), 1.5, eBound, fLimit));
  EXPECT_EQ(eBound, QV_COLLISIONBOUND_UPPER);
  EXPECT_EQ(fLimit, 42);
  // An item in no container has no neighbours.
  QvTestItem loose(QV_ITEMTYPE_CLIP);
  // Without a container there is nothing to search, and the move counts as clear.
  EXPECT_TRUE(loose.Get_bCheckForCollision(QV_COLLISIONSPACE_BEATS, 0, eBound, fLimit));
}

// ---- Gradient colours ---------------------------------------------------------------------------

class QvGradientItem : public QvTestItem {
public:
  // A source of stops for the test of an item's own gradient. The number of stops comes from
  // m_vColors alone, so m_vTs must be at least as long.
  QvGradientItem() : QvTestItem(QV_ITEMTYPE_CELL) {}
  unsigned Get_nGradientColors() override { return static_cast<unsigned>(m_vColors.size()); }
  const QvColorRgba& Get_cGradientColor(unsigned zi) override { return m_vColors[zi]; }
  float Get_fGradientT(unsigned zi) override { return m_vTs[zi]; }
  std::vector<QvColorRgba> m_vColors;
  std::vector<float> m_vTs;
};

TEST(QvItemGradient, LerpsBetweenTheStopsAroundT) {
  std::vector<QvColorRgba> vColors = {QvColorRgba(0, 0, 0, 0), QvColorRgba(1, 0.5, 0, 1), QvColorRgba(0, 0, 1, 1)};
  std::vector<float> vPositions = {0.0f, 0.5f, 1.0f};
  struct qvCase {
    double t;
    bool bOk;
    double r, g, b, a;
  };
  // At 0.25 the position is halfway between the first two stops, so red is (0 + 1) / 2 = 0.5 and
  // green 0.5 / 2 = 0.25. Positions outside 0 to 1 are held to the nearest end. A NaN gives false
  // and leaves the output as it was.
  const qvCase cases[] = {
      {0.25, true, 0.5, 0.25, 0, 0.5},
      {0.5, true, 1, 0.5, 0, 1},  // on a shared stop: the earlier interval
      {0.75, true, 0.5, 0.25, 0.5, 1},
      {-0.1, true, 0, 0, 0, 0},
      {1.1, true, 0, 0, 1, 1},
      {std::numeric_limits<double>::quiet_NaN(), false, 9, 9, 9, 9},
  };
  QvTestItem item(QV_ITEMTYPE_CELL);
  for (const qvCase& c : cases) {
    // Starts at 9, which no colour here can reach, so an output that was never written is easy to
    // spot.
    double rgba[4] = {9, 9, 9, 9};
    EXPECT_EQ(item.Get_cLerpGradientColor(nullptr, &vColors, &vPositions, c.t, rgba), c.bOk) << c.t;
    EXPECT_DOUBLE_EQ(rgba[0], c.r) << c.t;
    EXPECT_DOUBLE_EQ(rgba[1], c.g) << c.t;
    EXPECT_DOUBLE_EQ(rgba[2], c.b) << c.t;
    EXPECT_DOUBLE_EQ(rgba[3], c.a) << c.t;
  }
}

TEST(QvItemGradient, MissingStopsAndGapsGiveFalse) {
  QvTestItem item(QV_ITEMTYPE_CELL);
  std::vector<QvColorRgba> vColors = {QvColorRgba(0, 0, 0), QvColorRgba(1, 1, 1)};
  std::vector<float> vPositions = {0.0f, 0.5f};
  double rgba[4] = {9, 9, 9, 9};
  // The stops end at 0.5, so no interval contains 0.75. Holding applies to the range 0 to 1, not
  // to the last stop, which is why this fails while 1.1 succeeds in the test above.
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, &vColors, &vPositions, 0.75, rgba)) << "beyond the last stop";
  EXPECT_EQ(rgba[0], 9.0);
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, nullptr, nullptr, 0.25, rgba));
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, &vColors, nullptr, 0.25, rgba));
  std::vector<QvColorRgba> vOne = {QvColorRgba(1, 1, 1)};
  // One colour cannot form an interval, even though two positions are given.
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, &vOne, &vPositions, 0.25, rgba));
  std::vector<float> vShort = {0.0f};
  // Position 0 lies exactly on the only stop given, yet the lists are rejected because their
  // lengths do not match.
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, &vColors, &vShort, 0.0, rgba)) << "fewer positions than colours";
  EXPECT_FALSE(item.Get_cLerpGradientColor(nullptr, &vColors, &vPositions, 0.25, nullptr));
}

TEST(QvItemGradient, AnItemsOwnStopsWinAndAHardEdgeGivesTheColourAfterIt) {
  const auto spSource = boost::make_shared<QvGradientItem>();
  spSource->m_vColors = {QvColorRgba(1, 0, 0), QvColorRgba(0, 1, 0), QvColorRgba(0, 0, 1)};
  // Two stops share position 0, which makes an interval of zero length. Asking for exactly 0 must
  // give green, the colour at its end, without dividing by that length.
  spSource->m_vTs = {0.0f, 0.0f, 1.0f};
  std::vector<QvColorRgba> vIgnored = {QvColorRgba(1, 1, 1), QvColorRgba(1, 1, 1)};
  std::vector<float> vIgnoredT = {0.0f, 1.0f};
  double rgba[4];
  QvTestItem item(QV_ITEMTYPE_CELL);
  // The white lists passed along would give red = 1, so a red of 0 shows that the source item's
  // stops were used. It is an ASSERT because rgba holds no values unless the call succeeds.
  ASSERT_TRUE(item.Get_cLerpGradientColor(spSource, &vIgnored, &vIgnoredT, 0.0, rgba));
  EXPECT_EQ(rgba[0], 0.0);
  EXPECT_EQ(rgba[1], 1.0);
  // Halfway between green at 0 and blue at 1, so both come out at 0.5.
  ASSERT_TRUE(item.Get_cLerpGradientColor(spSource, nullptr, nullptr, 0.5, rgba));
  EXPECT_DOUBLE_EQ(rgba[1], 0.5);
  EXPECT_DOUBLE_EQ(rgba[2], 0.5);
}

// ---- Drag-handle influence ----------------------------------------------------------------------

// A stand-in for the drag-handle layer: one handle, dragged or not.
class QvHandleHost : public QvItemHost {
public:
  // On false the output is left unwritten. An inactive handle and a handle that is not being
  // dragged are two separate conditions, and the test below switches each one on its own.
  bool Get_bActiveDragHandle(QvDragHandleState* p) override {
    if (!m_bActive) return false;
    *p = m_state;
    return true;
  }
  bool m_bActive = true;
  QvDragHandleState m_state;
};

TEST(QvItemDragHandle, PendingOffsetsMoveTheRectangleOfSelectedItems) {
  const auto spHost = boost::make_shared<QvHandleHost>();
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  const auto spNeedle = boost::make_shared<QvTestItem>(QV_ITEMTYPE_DRAGNEEDLE);
  const auto spSection = boost::make_shared<QvTestItem>(QV_ITEMTYPE_SECTION);
  struct qvCase {
    qvItemType eType;
    bool bSelected;
    // In the rows below, kinds 0 to 3 each move one edge: x0, x1, y1 and y0 in that order. Kind 8
    // moves a cell's whole rectangle, kind 4 a section's, and kind 5 has no effect on a cell.
    int eKind;
    // These flags gate the two directions separately. With horizontal off, a section under kind 4
    // moves only from y = 0..10 to 7..17.
    bool bH, bV;
    int iOwner;  // 0 none, 1 the needle, 2 a section
    bool bResult;
    float x0, y0, x1, y1;
  };
  // Offsets are 5 horizontally and 7 vertically; the rectangle starts at (0, 0, 10, 10).
  const qvCase cases[] = {
      {QV_ITEMTYPE_CELL, true, 8, true, true, 2, true, 5, 7, 15, 17},
      {QV_ITEMTYPE_CELL, true, 0, true, true, 2, true, 5, 0, 10, 10},
      {QV_ITEMTYPE_CELL, true, 1, true, false, 2, true, 0, 0, 15, 10},
      {QV_ITEMTYPE_CELL, true, 2, false, true, 2, true, 0, 0, 10, 17},
      {QV_ITEMTYPE_CELL, true, 3, true, true, 2, true, 0, 7, 10, 10},
      {QV_ITEMTYPE_CELL, true, 5, true, true, 2, false, 0, 0, 10, 10},
      {QV_ITEMTYPE_SECTION, true, 4, true, true, 2, true, 5, 7, 15, 17},
      {QV_ITEMTYPE_SECTION, true, 4, false, true, 0, true, 0, 7, 10, 17},
      {QV_ITEMTYPE_SECTION, false, 4, true, true, 2, false, 0, 0, 10, 10},
      {QV_ITEMTYPE_SECTION, true, 4, true, true, 1, false, 0, 0, 10, 10},  // a needle's drag moves only it
  };
  for (const qvCase& c : cases) {
    QvTestItem item(c.eType);
    item.m_bSelected = c.bSelected;
    // Starts each row from defaults, so no flag or owner carries over from the row before.
    spHost->m_state = QvDragHandleState();
    spHost->m_state.m_bDragging = true;
    spHost->m_state.m_eKind = c.eKind;
    spHost->m_state.m_bMoveHorizontal = c.bH;
    spHost->m_state.m_bMoveVertical = c.bV;
    spHost->m_state.m_spOwner = c.iOwner == 1 ? spNeedle : c.iOwner == 2 ? spSection : nullptr;
    spHost->m_state.m_fOffsetHorizontal = 5;
    spHost->m_state.m_fOffsetVertical = 7;
    // The four edges are passed by reference and changed in place, so they are set up again for
    // each row. A false result must leave them unchanged.
    float x0 = 0, y0 = 0, x1 = 10, y1 = 10;
    EXPECT_EQ(item.Get_fDragHandleInfluence(x0, y0, x1, y1), c.bResult) << static_cast<int>(c.eType) << " kind " << c.eKind;
    EXPECT_EQ(x0, c.x0);
    EXPECT_EQ(y0, c.y0);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
  }

  // A needle follows only its own handle, selected or not.
  spHost->m_state.m_bMoveHorizontal = true;
  // The kind, the offsets and the remaining flags are still those of the last row. Only the owner
  // decides here: the needle follows because it owns the handle.
  spHost->m_state.m_spOwner = spNeedle;
  float x0 = 0, y0 = 0, x1 = 10, y1 = 10;
  EXPECT_TRUE(spNeedle->Get_fDragHandleInfluence(x0, y0, x1, y1));
  // Moved once by the horizontal offset, 10 + 5 = 15.
  EXPECT_EQ(x1, 15);
  QvTestItem otherNeedle(QV_ITEMTYPE_DRAGNEEDLE);
  // Being of the same kind is not enough; the owner has to be this very item.
  EXPECT_FALSE(otherNeedle.Get_fDragHandleInfluence(x0, y0, x1, y1));
  // No drag, or a handle that is not being dragged: nothing.
  spHost->m_state.m_bDragging = false;
  EXPECT_FALSE(spNeedle->Get_fDragHandleInfluence(x0, y0, x1, y1));
  spHost->m_bActive = false;
  // Dragging is switched back on so that the refusal below can come only from the inactive handle.
  spHost->m_state.m_bDragging = true;
  EXPECT_FALSE(spNeedle->Get_fDragHandleInfluence(x0, y0, x1, y1));
  // None of the three refused calls added a further offset to the 15 reached before.
  EXPECT_EQ(x1, 15);
}

// ---- Global lights ------------------------------------------------------------------------------

TEST(QvItemLights, EightPositionsAndNothingBeyond) {
  float p[3] = {1, 2, 3};
  // Index 7 is the last of the eight positions, so this tests the upper end that is still allowed.
  QvItem::SetGlobalLightPos(p, 7);
  float q[3] = {0, 0, 0};
  QvItem::GetGlobalLightPos(q, 7);
  EXPECT_EQ(q[2], 3.0f);
  QvVector4f v(9, 9, 9, 9);
  // The vector overload also writes w = 1, turning the three stored values into a position.
  QvItem::GetGlobalLightPos(&v, 7);
  EXPECT_EQ(v.m_fY, 2.0);
  EXPECT_EQ(v.m_fW, 1.0);
  float untouched[3] = {5, 5, 5};
  // An index past the end leaves the output alone in both overloads; it is not filled with zeros.
  QvItem::GetGlobalLightPos(untouched, 8);
  EXPECT_EQ(untouched[0], 5.0f);
  QvVector4f w(5, 5, 5, 5);
  QvItem::GetGlobalLightPos(&w, 8);
  EXPECT_EQ(w.m_fW, 5.0);
  // Writing past the end and writing from null are both ignored.
  QvItem::SetGlobalLightPos(untouched, 8);
  QvItem::SetGlobalLightPos(nullptr, 0);
  float zero[3] = {0, 0, 0};
  // The positions are static and outlive this test, so index 7 is set to zero for whatever runs
  // next.
  QvItem::SetGlobalLightPos(zero, 7);
}

// ---- Colours and materials in GL ----------------------------------------------------------------

// A stand-in for the mesh materials: a material state and a record of its texture calls.
class QvMaterialHost : public QvItemHost {
public:
  // The shape argument is ignored, so the tests can pass a null shape and still get a material.
  bool Get_bTexShapeMaterial(const boost::shared_ptr<QvTexShape>&, QvMaterialState* p) override {
    if (!m_bMaterial) return false;
    *p = m_state;
    return true;
  }
  // Each begin appends two numbers, the function and the wrap mode, and each end appends -1. One
  // flat list therefore records the order of the calls as well as their values.
  void BeginMaterialTexture(const boost::shared_ptr<QvTexShape>&, qvTexFunction e, unsigned nWrap) override {
    m_vTextureCalls.push_back(static_cast<int>(e));
    m_vTextureCalls.push_back(static_cast<int>(nWrap));
  }
  void EndMaterialTexture(const boost::shared_ptr<QvTexShape>&) override { m_vTextureCalls.push_back(-1); }
  bool m_bMaterial = true;
  QvMaterialState m_state;
  std::vector<int> m_vTextureCalls;
};

class QvItemGLStateTest : public QvGLTest {
protected:
  void SetUp() override {
    // The base set-up comes first because the GL calls below need its context.
    QvGLTest::SetUp();
    m_spHost = boost::make_shared<QvMaterialHost>();
    m_scopedItemHost.emplace(m_spHost);
    // Material state stays in the context between tests. Starting from zero lets a test tell a
    // colour that was set from one that was left over.
    const float f0[4] = {0, 0, 0, 0};
    for (GLenum e : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) glMaterialfv(GL_FRONT_AND_BACK, e, f0);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  }
  // Held in an optional because the host it installs is not created until SetUp runs.
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  // OpenGL answers this query for one face at a time, so the front is read even where both faces
  // were set.
  static std::array<float, 4> Material(GLenum e) {
    std::array<float, 4> v{};
    glGetMaterialfv(GL_FRONT, e, v.data());
    return v;
  }
  static std::array<float, 4> CurrentColor() {
    std::array<float, 4> v{};
    glGetFloatv(GL_CURRENT_COLOR, v.data());
    return v;
  }
  // Alpha is left out; tests that care about it check the fourth component themselves.
  static void ExpectRgb(const std::array<float, 4>& v, float r, float g, float b, const char* what) {
    EXPECT_NEAR(v[0], r, 1e-6) << what;
    EXPECT_NEAR(v[1], g, 1e-6) << what;
    EXPECT_NEAR(v[2], b, 1e-6) << what;
  }
  boost::shared_ptr<QvMaterialHost> m_spHost;
};

TEST_F(QvItemGLStateTest, WireframeColourByFlagSelectionItemColourAndPickMode) {
  QvTestItem item(QV_ITEMTYPE_CURVE);
  item.Set_eColorIndex(QV_COLORINDEX_ORANGE);
  item.m_id.m_fPickR = 3 / 255.0f;
  item.m_id.m_fPickG = 1 / 255.0f;
  struct qvCase {
    bool bFlagged, bSelected, bUseItemColors;
    int iPipe;
    float r, g, b;
  };
  // The rows show the order of precedence: pick mode beats the flag, the flag beats selection, and
  // selection beats the item's own colour. Black remains when item colours are off.
  const qvCase cases[] = {
      {true, true, true, 0, 1, 0, 0},                   // flagged wins: red
      {false, true, true, 0, 1, 1, 1},                  // selected: white
      {false, false, true, 0, 1, 148 / 255.0f, 0},      // own palette colour
      {false, false, false, 0, 0, 0, 0},                // black
      {true, true, true, 1, 3 / 255.0f, 1 / 255.0f, 0}, // pick mode: the pick colour
  };
  for (const qvCase& c : cases) {
    // Both settings are static and shared by all items, so they are changed through scoped objects
    // that last for one row.
    const QvScopedValue scopedItemColors(QvItem::m_systemInfo.m_bItemColors, c.bUseItemColors);
    const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, c.iPipe);
    double rgb[3] = {-1, -1, -1};
    item.ApplyWireframeColor_GL(c.bFlagged, c.bSelected, rgb);
    EXPECT_NEAR(rgb[0], c.r, 1e-6);
    EXPECT_NEAR(rgb[1], c.g, 1e-6);
    EXPECT_NEAR(rgb[2], c.b, 1e-6);
    // A grey that matches no row, so the check after the next call proves that the GL colour was
    // really set.
    glColor4f(0.3f, 0.3f, 0.3f, 0.3f);
    item.ApplyWireframeColor_GL(c.bFlagged, c.bSelected, nullptr);
    ExpectRgb(CurrentColor(), c.r, c.g, c.b, "GL colour");
  }
  // With an output the GL colour is left alone.
  glColor4f(0.3f, 0.3f, 0.3f, 0.3f);
  double rgb[3];
  // The output argument chooses the destination: an array receives the colour, while null sends it
  // to GL.
  item.ApplyWireframeColor_GL(true, false, rgb);
  ExpectRgb(CurrentColor(), 0.3f, 0.3f, 0.3f, "untouched");
}

TEST_F(QvItemGLStateTest, MaterialColoursByShadeModel) {
  QvTestItem item(QV_ITEMTYPE_POLYMESH);
  QvMaterialState& m = m_spHost->m_state;
  m.m_cDiffuse[0] = 0.8;
  m.m_cDiffuse[1] = 0.2;
  m.m_cDiffuse[2] = 0.4;
  m.m_cAmbient[0] = m.m_cAmbient[1] = m.m_cAmbient[2] = 0.1;
  m.m_cSpecular[0] = m.m_cSpecular[1] = m.m_cSpecular[2] = 0.3;
  // OpenGL accepts a shininess of 0 to 128 and raises an error for more. The value must be limited
  // before the call, which the check of glGetError further down confirms.
  m.m_fShininess = 200;
  m.m_fEmission = 0.5;
  m.m_eShadeModel = QV_SHADEMODEL_PHONG;

  // The colour index passed in shows up in none of the results of this test: the material, the
  // grey default or the pick colour decides.
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  ExpectRgb(Material(GL_DIFFUSE), 0.8f, 0.2f, 0.4f, "diffuse");
  EXPECT_FLOAT_EQ(Material(GL_DIFFUSE)[3], 1.0f);
  ExpectRgb(Material(GL_AMBIENT), 0.1f, 0.1f, 0.1f, "ambient");
  ExpectRgb(Material(GL_SPECULAR), 0.3f, 0.3f, 0.3f, "specular");
  float fShininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &fShininess);
  EXPECT_FLOAT_EQ(fShininess, 128.0f) << "held to GL's range";
  ExpectRgb(Material(GL_EMISSION), 0, 0, 0, "Phong sets no emission");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Metallic: specular from the diffuse red, 1.5 times, held to 1.
  m.m_bMetallic = true;
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  // 0.8 * 1.5 = 1.2, held to 1. All three channels come from the diffuse red, so the lower green
  // and blue play no part.
  ExpectRgb(Material(GL_SPECULAR), 1, 1, 1, "metallic 0.8");
  m.m_cDiffuse[0] = 0.4;
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  // 0.4 * 1.5 = 0.6, which is below the limit and passes unchanged.
  ExpectRgb(Material(GL_SPECULAR), 0.6f, 0.6f, 0.6f, "metallic 0.4");

  // Constant: only the emission, the diffuse colour times the factor.
  m.m_eShadeModel = QV_SHADEMODEL_CONSTANT;
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  // The diffuse red is 0.4 by now, so the factor 0.5 gives 0.2, 0.1 and 0.2.
  ExpectRgb(Material(GL_EMISSION), 0.2f, 0.1f, 0.2f, "emission");

  // Gouraud: diffuse and ambient; a textured or uncoloured material is white, a transparent one
  // half opaque.
  m.m_eShadeModel = QV_SHADEMODEL_GOURAUD;
  m.m_bTransparent = true;
  // With the texture slot in use the diffuse colour turns white, so the material's own colour does
  // not tint the texture.
  m.m_bDiffuseSlotUsed = true;
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  ExpectRgb(Material(GL_DIFFUSE), 1, 1, 1, "textured");
  EXPECT_FLOAT_EQ(Material(GL_DIFFUSE)[3], 0.5f);
  m.m_bDiffuseSlotUsed = false;
  // Lasts to the end of the test, so the checks for no material and for pick mode also run with
  // item colours off.
  const QvScopedValue scopedItemColors(QvItem::m_systemInfo.m_bItemColors, false);
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  ExpectRgb(Material(GL_DIFFUSE), 1, 1, 1, "item colours off");

  // No material: grey diffuse, half ambient.
  m_spHost->m_bMaterial = false;
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  ExpectRgb(Material(GL_DIFFUSE), 0.8f, 0.8f, 0.8f, "no material");
  ExpectRgb(Material(GL_AMBIENT), 0.5f, 0.5f, 0.5f, "no material");

  // Pick mode: the pick colour, whatever the material.
  m_spHost->m_bMaterial = true;
  item.m_id.m_fPickR = 7 / 255.0f;
  // Only the red pick component was set, so green and blue must be 0. Ambient gets the pick colour
  // too, leaving no trace of the material in what identifies the item.
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  item.ApplyMaterialColor_GL(nullptr, QV_COLORINDEX_RED);
  ExpectRgb(Material(GL_DIFFUSE), 7 / 255.0f, 0, 0, "pick diffuse");
  ExpectRgb(Material(GL_AMBIENT), 7 / 255.0f, 0, 0, "pick ambient");
}

TEST_F(QvItemGLStateTest, MaterialBeginAndEndBalanceBlendingAndTexture) {
  QvTestItem item(QV_ITEMTYPE_POLYMESH);
  QvMaterialState& m = m_spHost->m_state;
  m.m_bTransparent = true;
  m.m_bTexture = true;
  m.m_eTexFunction = QV_TEXFUNCTION_DECAL;
  m.m_eTexRepeat = QV_TEXREPEAT_REPEAT;
  // Culling is switched on first so that both effects can be seen: Begin turns it off for a
  // transparent material, and End brings it back.
  glEnable(GL_CULL_FACE);
  GLint iDepth0 = 0;
  // The depth is compared with this starting value, not with zero, so the test does not depend on
  // what was pushed before.
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iDepth0);
  // Runs twice so that state left over by the first pass would show in the second.
  for (int pass = 0; pass < 2; ++pass) {
    item.Material_Begin();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint iSrc = 0;
    glGetIntegerv(GL_BLEND_SRC, &iSrc);
    EXPECT_EQ(iSrc, GL_SRC_ALPHA);
    EXPECT_FLOAT_EQ(Material(GL_DIFFUSE)[3], 0.5f);
    // Nested pairs unwind in order.
    m.m_bTransparent = false;
    // An opaque material inside a transparent one. The inner End must undo only the inner Begin,
    // or the outer pair would lose its saved state.
    item.Material_Begin();
    item.Material_End();
    m.m_bTransparent = true;
    item.Material_End();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint iDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iDepth);
    EXPECT_EQ(iDepth, iDepth0);
  }
  // Begin with the material's function and GL_REPEAT, end, twice each; the nested pair too.
  const std::vector<int> vExpected = {QV_TEXFUNCTION_DECAL, GL_REPEAT, QV_TEXFUNCTION_DECAL, GL_REPEAT, -1, -1};
  // Each pass records two begins of two numbers and two ends of one, 6 entries, so both passes
  // give 12.
  EXPECT_EQ(m_spHost->m_vTextureCalls.size(), 2 * vExpected.size());
  EXPECT_EQ(std::vector<int>(m_spHost->m_vTextureCalls.begin(), m_spHost->m_vTextureCalls.begin() + 6), vExpected);

  // A transparent material that turns opaque between the two calls still unwinds its push.
  m_spHost->m_vTextureCalls.clear();
  item.Material_Begin();
  m.m_bTransparent = false;
  m.m_bTexture = false;
  // The material no longer says that it is transparent or textured, so End has to go by what Begin
  // did. Asking the material again would leave a push on the attribute stack and a texture open.
  item.Material_End();
  GLint iDepth = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iDepth);
  EXPECT_EQ(iDepth, iDepth0);
  EXPECT_EQ(m_spHost->m_vTextureCalls.back(), -1);
  // OpenGL reports an error when its empty attribute stack is popped, so an unpaired End must not
  // pop. The depth and the error state are checked next.
  item.Material_End();  // unpaired: nothing to undo
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &iDepth);
  EXPECT_EQ(iDepth, iDepth0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Culling belongs to the shared context and would otherwise stay on for later tests.
  glDisable(GL_CULL_FACE);
}

TEST_F(QvItemGLStateTest, InPickModeMaterialBeginOnlySetsThePickColour) {
  QvTestItem item(QV_ITEMTYPE_POLYMESH);
  m_spHost->m_state.m_bTransparent = true;
  m_spHost->m_state.m_bTexture = true;
  item.m_id.m_fPickB = 9 / 255.0f;
  // Switched on so that the check below proves that Begin turns texturing off. A texture would
  // change the drawn colour, which must stay exact to identify the item.
  glEnable(GL_TEXTURE_2D);
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  item.Material_Begin();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  ExpectRgb(CurrentColor(), 0, 0, 9 / 255.0f, "pick colour");
  item.Material_End();
  // Neither Begin nor End reached the host's texture calls, although the material asks for a
  // texture.
  EXPECT_TRUE(m_spHost->m_vTextureCalls.empty());
}

TEST(QvItemDraw, SceneDrawOfTheBaseRegistersTheDrawerAndDrawsNothing) {
  const auto sp = boost::make_shared<QvTestItem>(QV_ITEMTYPE_POINT);
  EXPECT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  EXPECT_EQ(QvItem::ColorMap_Get_spDrawerItem(), sp);
  // This item lives on the stack and no shared pointer owns it. Drawing it must replace the
  // earlier drawer with null instead of leaving that one registered.
  QvTestItem unowned(QV_ITEMTYPE_POINT);
  EXPECT_TRUE(unowned.Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  EXPECT_FALSE(QvItem::ColorMap_Get_spDrawerItem());
}

}  // namespace
