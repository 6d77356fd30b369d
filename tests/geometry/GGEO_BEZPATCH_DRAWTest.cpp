// A quarter-ring patch, as the circular cells make them, drawn in a headless GL frame: the filled
// patch covers the CPU's own points of it and leaves the ring's hole and outside alone; its edges
// lie on the ring's circles; the tonic marker and a mode that draws nothing.
#include "geometry/GGEO_BEZPATCH.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "support/QvHeadlessGL.h"

namespace {

constexpr double kCx = 10, kCy = 10, kInner = 50, kOuter = 110;

// Rows (u) run from the inner arc to the outer one, columns (w) along the quarter circle.
QvBezPatch QuarterRing() {
  const double k = 0.5522847498;  // the cubic's best fit of a quarter circle
  const double arc[4][2] = {{1, 0}, {1, k}, {k, 1}, {0, 1}};
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double r = kInner + (kOuter - kInner) * i / 3.0;
      p.Set_vCtlPt(i, j, kCx + r * arc[j][0], kCy + r * arc[j][1], 0);
    }
  p.AllocateBBox();
  p.Update_Edge_And_Surface_Pts(QV_VECTORTEXT_NONE);
  return p;
}

class QvBezPatchGLTest : public QvGLTest {
protected:
  bool Is(int x, int y, unsigned char r, unsigned char g, unsigned char b) const {
    unsigned char px[4];
    ReadPixel(x, y, px);
    return px[0] == r && px[1] == g && px[2] == b;
  }
  // The colour within a pixel of (x, y): one-pixel lines may fall either side of the true curve.
  bool Near(double x, double y, unsigned char r, unsigned char g, unsigned char b) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Is(static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy, r, g, b)) return true;
    return false;
  }
};

}  // namespace

TEST_F(QvBezPatchGLTest, TheFilledPatchCoversItsOwnPointsAndNothingOfTheRingsHole) {
  UsePixelProjection(true);
  const QvBezPatch p = QuarterRing();
  p.Draw_SurfacePts(0, 0, 0, 1, 0, 1);
  for (double u : {0.1, 0.5, 0.9})
    for (double w : {0.1, 0.5, 0.9}) {
      QvVector4f v;
      ASSERT_TRUE(p.GetBezNormalPt(u, w, nullptr, &v, nullptr, nullptr));
      EXPECT_TRUE(Is(static_cast<int>(v.m_fX), static_cast<int>(v.m_fY), 0, 255, 0)) << u << "," << w;
    }
  const double c45 = std::sqrt(0.5);
  for (double r : {30.0, 120.0})
    EXPECT_TRUE(Is(static_cast<int>(kCx + r * c45), static_cast<int>(kCy + r * c45), 0, 0, 0)) << "radius " << r;
  // Moved by (x, y): the same patch lands beside.
  glClear(GL_COLOR_BUFFER_BIT);
  p.Draw_SurfacePts(-5, 0, 0, 1, 0, 1);
  EXPECT_TRUE(Is(static_cast<int>(kCx + 80 * c45 - 5), static_cast<int>(kCy + 80 * c45), 0, 255, 0));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(QvBezPatchGLTest, EdgesLieOnTheRingsCirclesAndFollowTheEdgeCase) {
  UsePixelProjection(true);
  const QvBezPatch p = QuarterRing();
  p.Draw_EdgePts(0, 0, QV_GEOEDGECASE_0, 1, 0, 0, 1, 1);
  for (double deg : {10.0, 45.0, 80.0})
    for (double r : {kInner, kOuter}) {
      const double a = deg * M_PI / 180;
      EXPECT_TRUE(Near(kCx + r * std::cos(a), kCy + r * std::sin(a), 255, 0, 0)) << deg << " deg, radius " << r;
    }
  // The straight ends of the ring, at angles 0 and 90.
  EXPECT_TRUE(Near(kCx + 80, kCy, 255, 0, 0));
  EXPECT_TRUE(Near(kCx, kCy + 80, 255, 0, 0));
  // Edge case 2 draws only the arcs (u = 1 and u = 0), not the straight ends.
  glClear(GL_COLOR_BUFFER_BIT);
  p.Draw_EdgePts(0, 0, QV_GEOEDGECASE_2, 1, 0, 0, 1, 1);
  EXPECT_TRUE(Near(kCx + kOuter * std::sqrt(0.5), kCy + kOuter * std::sqrt(0.5), 255, 0, 0));
  EXPECT_FALSE(Near(kCx + 80, kCy + 1, 255, 0, 0));
}

TEST_F(QvBezPatchGLTest, ATonicMarkerOnlyOnceComputedAndNoPixelInAnUnknownMode) {
  UsePixelProjection(true);
  QvBezPatch fresh;
  fresh.Draw_TonicIndicatorTriangle(0, 0, 1, 1, 1, 1, 0);
  const QvBezPatch p = QuarterRing();
  p.DrawPatch_GL_evals(10, 10, nullptr, 7);
  for (int x = 0; x < kWidth; x += 7)
    for (int y = 0; y < kHeight; y += 7) ASSERT_TRUE(Is(x, y, 0, 0, 0)) << x << "," << y;
  p.Draw_TonicIndicatorTriangle(0, 0, 1, 1, 1, 1, 0);
  const std::vector<float>& t = p.m_vfTonicTriangle;
  ASSERT_EQ(t.size(), 9u);
  // The apex lies a fifth of the mid-chords' distance from the inner corners' chord, towards the
  // outer one, on the diagonal.
  EXPECT_TRUE(Near(t[0], t[1], 255, 255, 255));
  EXPECT_NEAR(t[0], t[1], 1e-4);
  EXPECT_NEAR(std::hypot(t[0] - kCx, t[1] - kCy), std::sqrt(0.5) * (kInner + 0.2 * (kOuter - kInner)), 1e-3);
}
