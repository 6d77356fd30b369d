// The axis cross as GL receives it (feedback mode): red, green and blue lines from the window
// point along world x, y and z, as long as the unprojected window distance (L, L, L) measures.
#include "geometry/GGEO_AXIS.h"

#include "geometry/GGEO_TRANSFORM.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct QvWindowLine {
  float a[3], b[3];
  float rgb[3];
};

class QvAxisGLTest : public QvGLTest {
protected:
  // 10 world units a pixel across, depth −1..1: the window depth L is 2 L world units deep.
  void SetUp() override {
    QvGLTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-640, 640, -640, 640, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  template <typename Draw>
  std::vector<QvWindowLine> Feed(Draw draw) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const int n = glRenderMode(GL_RENDER);
    std::vector<QvWindowLine> lines;
    for (int i = 0; i < n;) {
      const GLfloat token = buffer[i++];
      if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) {
        ADD_FAILURE() << "unexpected token " << token;
        break;
      }
      QvWindowLine l;
      for (int k = 0; k < 3; ++k) {
        l.a[k] = buffer[i + k];
        l.rgb[k] = buffer[i + 3 + k];
        l.b[k] = buffer[i + 7 + k];
      }
      i += 14;
      lines.push_back(l);
    }
    return lines;
  }
};

TEST_F(QvAxisGLTest, LinesRunAlongTheWorldAxesInRedGreenAndBlue) {
  QvAxis axis;  // L = 23
  const std::vector<QvWindowLine> lines = Feed([&] { axis.Draw_GL(64, 64); });
  // The blue one runs towards the eye, out through the near plane, and is clipped away.
  ASSERT_GE(lines.size(), 2u);
  const double fLen = 23.0 * std::sqrt(10.0 * 10.0 * 2 + 2.0 * 2.0) / 10.0;  // in pixels
  EXPECT_NEAR(lines[0].a[0], 64, 0.01);
  EXPECT_NEAR(lines[0].b[0] - lines[0].a[0], fLen, 0.01);
  EXPECT_NEAR(lines[0].b[1], lines[0].a[1], 0.01);
  EXPECT_GT(lines[0].rgb[0], 0.99f);
  EXPECT_LT(lines[0].rgb[1] + lines[0].rgb[2], 0.01f);
  EXPECT_NEAR(lines[1].b[1] - lines[1].a[1], fLen, 0.01);
  EXPECT_NEAR(lines[1].b[0], lines[1].a[0], 0.01);
  EXPECT_GT(lines[1].rgb[1], 0.99f);
  EXPECT_LT(lines[1].rgb[0] + lines[1].rgb[2], 0.01f);
}

// The transform item draws a cross of length 30 at the software pipeline's local origin; the
// pipeline counts rows from the top, GL from the bottom.
TEST_F(QvAxisGLTest, TheTransformItemDrawsItsCrossAtItsLocalOrigin) {
  QvMatrix4f mT1;
  const QvMatrix4f mT2(1, 1, 1, 40, 100, 0);  // the local origin at pixel (40, 100) from the top
  QvItem::m_pipelineQV.InitTransfos(&mT1, &mT2);
  const QvScopedValue scopedNy(QvItem::m_pipelineQV.m_nNy, 128);
  QvTransform transform;
  const std::vector<QvWindowLine> lines = Feed([&] { transform.Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0); });
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NEAR(lines[0].a[0], 40, 0.01);
  EXPECT_NEAR(lines[0].a[1], 128 - 100, 0.01);
  EXPECT_NEAR(lines[0].b[0] - lines[0].a[0], 30.0 * std::sqrt(204.0) / 10.0, 0.01);
}

TEST(QvAxisTest, CopiesKeepEveryField) {
  const bool ab[3] = {true, false, true};
  const QvAxis axis(30, 0.5, true, ab);
  QvAxis copy;
  copy = axis;
  bool abOut[3] = {false, true, false};
  copy.IsLockedCoord(abOut);
  EXPECT_TRUE(abOut[0] && !abOut[1] && abOut[2]);
  EXPECT_EQ(copy.m_nLength, 30);
  EXPECT_EQ(copy.m_dValue, 0.5);
  EXPECT_TRUE(copy.m_bFlag);
}

}  // namespace
