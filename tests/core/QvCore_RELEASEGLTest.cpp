// What the core drops before its GL context goes: a kept picture (a chord's keyboard micro icon
// holds one) and a frame mesh's picture (a page's gradient ground) made in one context give up
// their frame buffers and textures there, and drawn in the next context draw themselves again into
// units of that context, with the drawing's own pixels.
#include "core/QvCore.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/QvKeptPicture.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class QvCoreReleaseGLTest : public QvGLTest {
protected:
  // The frame as the program leaves it for a 2D overlay: one unit a pixel, "over" blending, cleared
  // to opaque black.
  void StartFrame() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // An opaque red box with a half-transparent blue one over its right half and past it.
  static void DrawIcon() {
    glBegin(GL_QUADS);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glVertex2f(20.0f, 20.0f);
    glVertex2f(60.0f, 20.0f);
    glVertex2f(60.0f, 50.0f);
    glVertex2f(20.0f, 50.0f);
    glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
    glVertex2f(40.0f, 30.0f);
    glVertex2f(80.0f, 30.0f);
    glVertex2f(80.0f, 40.0f);
    glVertex2f(40.0f, 40.0f);
    glEnd();
  }
  std::array<int, 3> Rgb(int x, int y) const {
    unsigned char a[4] = {0, 0, 0, 0};
    ReadPixel(x, y, a);
    return {a[0], a[1], a[2]};
  }
  // Drawn through the picture: it stood in, and the pixels are the boxes' over black (the blue at
  // half alpha: half of 255, within a level of rounding).
  void ExpectIconDrawn(const char* szWhere) {
    SCOPED_TRACE(szWhere);
    StartFrame();
    ASSERT_TRUE(m_picture.Draw_GL(7, 20.0f, 20.0f, 80.0f, 50.0f, 0.0f, DrawIcon)) << "the picture stood in";
    const auto ExpectNear = [&](int x, int y, std::array<int, 3> aiWant) {
      const std::array<int, 3> ai = Rgb(x, y);
      for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(ai[k] - aiWant[k]), 1) << "pixel " << x << "," << y << " channel " << k;
    };
    ExpectNear(25, 25, {255, 0, 0});
    ExpectNear(50, 35, {128, 0, 128});
    ExpectNear(70, 35, {0, 0, 128});
    ExpectNear(70, 45, {0, 0, 0});
    ExpectNear(10, 10, {0, 0, 0});
  }
  // The page's ground, its gradient mesh over most of the frame, drawn through its picture or (with
  // a depth test that passes everything, which keeps it from its picture) as the mesh itself; the
  // largest difference of a channel between the two frames.
  int GroundDifference(const char* szWhere) {
    SCOPED_TRACE(szWhere);
    const auto Frame = [&](bool bOwnDrawing) {
      StartFrame();
      glDisable(GL_BLEND);
      if (bOwnDrawing) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
      }
      m_ground.DrawSurface_GL_ForGradient();
      glDisable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      return ReadColorBuffer();
    };
    const std::vector<unsigned char> vOwn = Frame(true), vPicture = Frame(false);
    EXPECT_NE(vOwn, std::vector<unsigned char>(vOwn.size(), vOwn[0])) << "the mesh drew nothing";
    int nMost = 0;
    for (std::size_t zi = 0; zi < vOwn.size(); ++zi) nMost = std::max(nMost, std::abs(vOwn[zi] - vPicture[zi]));
    return nMost;
  }
  void SetUp() override {
    QvGLTest::SetUp();
    QvVector4f c[4] = {QvVector4f(8, 8, 0), QvVector4f(8, 120, 0), QvVector4f(120, 120, 0), QvVector4f(120, 8, 0)};
    ASSERT_TRUE(m_ground.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 16, 16, nullptr));
  }
  QvKeptPicture m_picture;
  QvPolyMesh m_ground;
};

// The picture made in the first context, the core's release, the next context: drawn there it is
// drawn again into that context's own unit (the first context's texture name is nothing there, so
// laying it would give a blank quad); released and drawn once more in the first context, the same.
TEST_F(QvCoreReleaseGLTest, AKeptPictureIsDrawnAgainInTheContextAfterTheRelease) {
  const unsigned nBefore = QvKeptPicture::m_nDrawnIntoPictures;
  ExpectIconDrawn("first context");
  ExpectIconDrawn("first context, laid again");
  EXPECT_EQ(QvKeptPicture::m_nDrawnIntoPictures, nBefore + 1) << "made once, then reused";
  QvCore::ReleaseGL();
  {
    QvHeadlessGL::OtherContext other;
    std::string szWhy;
    ASSERT_TRUE(other.Get_bOk(&szWhy)) << szWhy;
    ExpectIconDrawn("next context");
    EXPECT_EQ(QvKeptPicture::m_nDrawnIntoPictures, nBefore + 2) << "made again in the next context";
    ExpectIconDrawn("next context, laid again");
    EXPECT_EQ(QvKeptPicture::m_nDrawnIntoPictures, nBefore + 2);
    QvCore::ReleaseGL();
  }
  ExpectIconDrawn("first context after the next one went");
  EXPECT_EQ(QvKeptPicture::m_nDrawnIntoPictures, nBefore + 3);
  glDisable(GL_BLEND);
}

// The same for the page's ground: its picture, made in the first context, is made again in the
// next one (laying the first context's names there gives no ground), and again in the first.
TEST_F(QvCoreReleaseGLTest, AFrameMeshsPictureIsDrawnAgainInTheContextAfterTheRelease) {
  EXPECT_LE(GroundDifference("first context"), 1);
  QvCore::ReleaseGL();
  {
    QvHeadlessGL::OtherContext other;
    std::string szWhy;
    ASSERT_TRUE(other.Get_bOk(&szWhy)) << szWhy;
    EXPECT_LE(GroundDifference("next context"), 1);
    QvCore::ReleaseGL();
  }
  EXPECT_LE(GroundDifference("first context after the next one went"), 1);
}

}  // namespace
