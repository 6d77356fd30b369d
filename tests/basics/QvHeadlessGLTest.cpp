// The headless context itself: what every drawing and picking test relies on.
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

using QvHeadlessGLTest = QvGLTest;

TEST_F(QvHeadlessGLTest, IsACompatibilityContextWithExactColours) {
  GLint red = 0, alpha = 0, depth = 0, samples = -1;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_SAMPLES, &samples);
  EXPECT_EQ(red, 8);
  EXPECT_EQ(alpha, 8);
  EXPECT_GE(depth, 16);
  EXPECT_EQ(samples, 0);

  // Fixed-function immediate mode draws exact 8-bit colours: picking by colour depends on it.
  glColor4ub(1, 2, 3, 255);
  glBegin(GL_QUADS);
  glVertex2f(-1, -1);
  glVertex2f(0, -1);
  glVertex2f(0, 0);
  glVertex2f(-1, 0);
  glEnd();
  unsigned char inside[4], outside[4];
  ReadPixel(10, 10, inside);
  ReadPixel(kWidth - 10, kHeight - 10, outside);
  EXPECT_EQ(inside[0], 1);
  EXPECT_EQ(inside[1], 2);
  EXPECT_EQ(inside[2], 3);
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(outside[3], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(QvHeadlessGLTest, MatrixStackIsTheFixedFunctionOne) {
  const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  glLoadMatrixd(m);
  double back[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, back);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(back[i], m[i]) << i;
}

}  // namespace
