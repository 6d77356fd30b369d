// The vector words' strokes against their table, and the wire shapes drawn about the centre of
// the pixel view and read back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <cmath>

#include "support/QvHeadlessGL.h"

TEST(UniDrawerVectorText, WordsHaveTheirStrokes) {
  const struct {
    int e;
    int nLetters;
    std::vector<unsigned> vnStrokes;
  } aCases[] = {{0, 0, {}},         {1, 1, {2, 2}},       {2, 1, {2, 3}}, {3, 1, {4}},
                {4, 3, {5, 5, 2, 5}}, {5, 3, {5, 2, 4}}, {6, 3, {7, 2, 5}}, {7, 0, {}}};
  for (const auto& k : aCases) {
    std::vector<float> vf;
    std::vector<unsigned> vn;
    EXPECT_EQ(QvUniDrawer::Get_fVectorTextPts(k.e, vf, vn), k.nLetters) << k.e;
    EXPECT_EQ(vn, k.vnStrokes) << k.e;
    unsigned n = 0;
    for (const unsigned i : vn) n += i;
    EXPECT_EQ(vf.size(), 2u * n) << k.e;
  }
  std::vector<float> vf;
  std::vector<unsigned> vn;
  QvUniDrawer::Get_fVectorTextPts(4, vf, vn);
  // MAJ: the M's second point is (x0, y4), its third (x1, y2) with x1 = 0.35 + 0.132 x 0.3.
  EXPECT_FLOAT_EQ(vf[3], 0.75f);
  EXPECT_NEAR(vf[4], 0.35f + 0.132f * 0.3f, 1e-6);
  EXPECT_FLOAT_EQ(vf[5], 0.5f);
  // DIM is turned by a half turn: it starts at the box's top right.
  vf.clear();
  vn.clear();
  QvUniDrawer::Get_fVectorTextPts(6, vf, vn);
  EXPECT_FLOAT_EQ(vf[0], 0.65f);
  EXPECT_FLOAT_EQ(vf[1], 0.75f);
}

namespace {

class UniDrawerShapesGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glDisable(GL_DEPTH_TEST);
    glTranslatef(64, 64, 0);
  }
  // A line on a pixel boundary lights the pixel on either side: the 3 x 3 block is read.
  bool Lit(int x, int y) const {
    glFinish();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        unsigned char c[4];
        ReadPixel(x + dx, y + dy, c);
        if (c[0] > 128 || c[1] > 128 || c[2] > 128) return true;
      }
    return false;
  }
  int CountLit() const {
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    int n = 0;
    for (std::size_t i = 0; i < v.size(); i += 4) n += v[i] > 128;
    return n;
  }
};

}  // namespace

TEST_F(UniDrawerShapesGL, ACircleTurnsByWholeDegrees) {
  QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, QV_AXISPLANE_XY, 37);
  EXPECT_TRUE(Lit(104, 64));
  EXPECT_TRUE(Lit(64, 104));
  EXPECT_TRUE(Lit(24, 64));
  EXPECT_FALSE(Lit(64, 64));
  // 33 points: 360 / 32 is 11 degrees, so the last point is short of the turn and the loop
  // closes with a chord: the point at 352 degrees is on the chord, inside the circle.
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, QV_AXISPLANE_XY, 33);
  EXPECT_GT(CountLit(), 100);
}

TEST_F(UniDrawerShapesGL, ResolutionsThatDoNotFitDrawNothing) {
  // Each refused shape is drawn alone on a cleared view, so a failure names the shape that drew.
  const struct {
    const char* szWhat;
    void (*pDraw)();
    bool bDraws;
  } aCases[] = {
      {"circle of 1", [] { QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, QV_AXISPLANE_XY, 1); }, false},
      {"circle of 512", [] { QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, QV_AXISPLANE_XY, 512); }, false},
      {"cylinder of 600", [] { QvUniDrawer::Line_Cylinder_GL(1, 1, 1, 1, 40, 40, true, 600); }, false},
      {"sphere of 164", [] { QvUniDrawer::Line_Sphere_GL(1, 1, 1, 1, 40, 164); }, false},
      {"sphere of radius -1", [] { QvUniDrawer::Line_Sphere_GL(1, 1, 1, 1, -1, 20); }, false},
      {"circle in plane 3", [] { QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, 3, 20); }, false},
      {"plane 5", [] { QvUniDrawer::Line_Plane_GL(1, 1, 1, 1, 40, 40, 5); }, false},
      {"circle of 361", [] { QvUniDrawer::Line_Circle_GL(1, 1, 1, 1, 40, QV_AXISPLANE_XY, 361); }, true},
      {"sphere of 163", [] { QvUniDrawer::Line_Sphere_GL(1, 1, 1, 1, 40, 163); }, true},
  };
  for (const auto& k : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    k.pDraw();
    if (k.bDraws)
      EXPECT_GT(CountLit(), 100) << k.szWhat;
    else
      EXPECT_EQ(CountLit(), 0) << k.szWhat;
  }
}

TEST_F(UniDrawerShapesGL, PlaneBoxSphereAndCylinderOutlines) {
  QvUniDrawer::Line_Plane_GL(1, 1, 1, 1, 80, 40, QV_AXISPLANE_XY);
  EXPECT_TRUE(Lit(104, 70));
  EXPECT_TRUE(Lit(70, 84));
  EXPECT_FALSE(Lit(64, 64));
  glClear(GL_COLOR_BUFFER_BIT);
  // Seen along z (the view holds z from -1 to 1), the box's edges are its x and y extents.
  QvUniDrawer::Line_Box_GL(1, 1, 1, 1, 60, 40, 1);
  EXPECT_TRUE(Lit(94, 70));
  EXPECT_TRUE(Lit(34, 70));
  EXPECT_TRUE(Lit(70, 84));
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::Line_Sphere_GL(1, 1, 1, 1, 40, 37);
  EXPECT_TRUE(Lit(104, 64));
  EXPECT_TRUE(Lit(64, 104));
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::Line_Cylinder_GL(1, 1, 1, 1, 30, 60, false, 37);
  EXPECT_TRUE(Lit(94, 80)) << "a side line along y";
  EXPECT_TRUE(Lit(34, 80));
  EXPECT_FALSE(Lit(64, 80)) << "the lines at z = +-radius lie outside the view";
}

TEST_F(UniDrawerShapesGL, AxesInTheirColours) {
  glEnable(GL_LIGHTING);
  QvUniDrawer::Line_XYZAxis_GL(QV_GEODRAWMODE_SHADED, 0, 0, 0, 40, 1);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the attributes come back";
  glDisable(GL_LIGHTING);
  glFinish();
  unsigned char c[4];
  ReadPixel(90, 64, c);
  if (c[0] < 200) ReadPixel(90, 63, c);
  EXPECT_GT(c[0], 200);
  EXPECT_LT(c[1], 50);
  ReadPixel(64, 90, c);
  if (c[1] < 200) ReadPixel(63, 90, c);
  EXPECT_GT(c[1], 200);
  EXPECT_LT(c[0], 50);
}
