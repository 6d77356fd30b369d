// Smooth quads drawn in the headless context and read back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include "geometry/GGEO_BBOX.h"
#include "support/QvHeadlessGL.h"

namespace {

// Draws a quad with one colour per corner under a pixel projection, so that vertex coordinates and
// the pixels read back agree.
class UniDrawerMarksGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void Pixel(int x, int y, unsigned char rgba[4]) const {
    glFinish();
    ReadPixel(x, y, rgba);
  }
  int Grey(int x, int y) const {
    unsigned char rgba[4];
    Pixel(x, y, rgba);
    return rgba[0];
  }
};

}  // namespace

TEST_F(UniDrawerMarksGL, SmoothQuadsBlendTheirCornerColours) {
  // Corners are x, y pairs counter-clockwise from (10, 10), in step with the colour rows.
  const float afCorners[8] = {10, 10, 110, 10, 110, 30, 10, 30};
  const float aafColors[4][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  QvUniDrawer::SmoothQuad_GL_2D(afCorners, aafColors);
  unsigned char left[4], middle[4], right[4];
  Pixel(12, 20, left);
  Pixel(60, 20, middle);
  Pixel(108, 20, right);
  EXPECT_GT(left[0], 230);
  EXPECT_GT(right[2], 230);
  // x 60 is halfway from 10 to 110, so red and blue each come to about 127.
  EXPECT_NEAR(middle[0], 127, 12);
  EXPECT_NEAR(middle[2], 127, 12);
}
