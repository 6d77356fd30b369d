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

// The textured strips: a texture red for s below 0.5 and green above shows that s runs along u
// (inner to outer arc) from s0 to s1, and that the strips cover the CPU's own points of the patch;
// the evaluators' switches are as they were afterwards.
TEST_F(QvBezPatchGLTest, TexturedStripsRunTheirTextureAlongUOverThePatchsOwnPoints) {
  UsePixelProjection(true);
  const QvBezPatch p = QuarterRing();
  const unsigned char aTexels[2][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
  GLuint nTexture = 0;
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  const GLenum aeStates[] = {GL_MAP2_VERTEX_3, GL_MAP2_TEXTURE_COORD_2, GL_AUTO_NORMAL};
  for (const GLenum e : aeStates) glDisable(e);
  for (const bool bSwapped : {false, true}) {
    SCOPED_TRACE(bSwapped);
    glClear(GL_COLOR_BUFFER_BIT);
    p.DrawPatch_GL_evals_Triangles(bSwapped ? 1.0f : 0.0f, bSwapped ? 0.0f : 1.0f, 0.0f, 1.0f, 0, 0, 0);
    for (double u : {0.1, 0.35, 0.65, 0.9})
      for (double w : {0.1, 0.5, 0.9}) {
        QvVector4f v;
        ASSERT_TRUE(p.GetBezNormalPt(u, w, nullptr, &v, nullptr, nullptr));
        const bool bRed = (u < 0.5) != bSwapped;
        EXPECT_TRUE(Is(static_cast<int>(v.m_fX), static_cast<int>(v.m_fY), bRed ? 255 : 0, bRed ? 0 : 255, 0))
            << u << "," << w;
      }
    const double c45 = std::sqrt(0.5);
    EXPECT_TRUE(Is(static_cast<int>(kCx + 30 * c45), static_cast<int>(kCy + 30 * c45), 0, 0, 0)) << "the ring's hole";
  }
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &nTexture);
  for (const GLenum e : aeStates) EXPECT_FALSE(glIsEnabled(e)) << e;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The control net shows its sixteen points and the lines of its rows and columns, and nothing in
// the middle of a cell of the net.
TEST_F(QvBezPatchGLTest, TheControlNetShowsItsPointsRowsAndColumns) {
  UsePixelProjection(true);
  const QvBezPatch p = QuarterRing();
  glColor3f(1, 1, 1);
  EXPECT_TRUE(p.DrawControlNet_GL(0));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f v = p.Get_vCtlPt(i, j);
      EXPECT_TRUE(Near(v.m_fX, v.m_fY, 255, 255, 255)) << i << "," << j;
      if (i < 3) {
        const QvVector4f n = p.Get_vCtlPt(i + 1, j);
        EXPECT_TRUE(Near(0.5 * (v.m_fX + n.m_fX), 0.5 * (v.m_fY + n.m_fY), 255, 255, 255)) << "column " << j;
      }
      if (i < 3 && j < 3) {
        const QvVector4f d = p.Get_vCtlPt(i + 1, j + 1);
        EXPECT_TRUE(Is(static_cast<int>(0.5 * (v.m_fX + d.m_fX)), static_cast<int>(0.5 * (v.m_fY + d.m_fY)), 0, 0, 0))
            << "inside the cell " << i << "," << j;
      }
    }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
