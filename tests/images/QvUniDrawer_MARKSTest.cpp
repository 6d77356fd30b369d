// Dots, smooth quads, rating stars and section strips, drawn in the headless context and read
// back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include "geometry/GGEO_BBOX.h"
#include "support/QvHeadlessGL.h"

namespace {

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

TEST_F(UniDrawerMarksGL, DotsByKindAndState) {
  QvUniDrawer::DrawDot_GL(20.0f, 20.0f, 0, 5.0f, true, 4.0f);
  QvUniDrawer::DrawDot_GL(50.0f, 20.0f, 1, 5.0f, true, 4.0f);
  QvUniDrawer::DrawDot_GL(80.0f, 20.0f, 0, 5.0f, false, 4.0f);
  QvUniDrawer::DrawDot_GL(20.0f, 60.0f, 5, 6.0f, true, 4.0f);
  unsigned char rgba[4];
  Pixel(20, 20, rgba);
  EXPECT_GT(rgba[0], 200) << "a note dot is light";
  Pixel(50, 20, rgba);
  EXPECT_GT(rgba[2], 200) << "a root dot is blue";
  EXPECT_LT(rgba[0], 150);
  EXPECT_LT(Grey(80, 20), Grey(20, 20)) << "a dot without its state is faint";
  EXPECT_EQ(Grey(30, 20), 0) << "nothing beyond the radius";
  EXPECT_EQ(Grey(20, 60), 0) << "an open-string dot is a ring";
  EXPECT_GT(std::max(Grey(20, 55), Grey(20, 56)), 100);
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is put back";
}

TEST_F(UniDrawerMarksGL, SmoothQuadsBlendTheirCornerColours) {
  const float afCorners[8] = {10, 10, 110, 10, 110, 30, 10, 30};
  const float aafColors[4][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  QvUniDrawer::SmoothQuad_GL_2D(afCorners, aafColors);
  unsigned char left[4], middle[4], right[4];
  Pixel(12, 20, left);
  Pixel(60, 20, middle);
  Pixel(108, 20, right);
  EXPECT_GT(left[0], 230);
  EXPECT_GT(right[2], 230);
  EXPECT_NEAR(middle[0], 127, 12);
  EXPECT_NEAR(middle[2], 127, 12);
}

TEST_F(UniDrawerMarksGL, RatingStarsFillTheRatingAndKeepABoxPerValue) {
  QvUniDrawer::DrawRatingStars(3, 0.0f, 0.0f, 100.0f, 20.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, 0);
  for (int r = 1; r <= 5; ++r) {
    QvBBox* pBox = QvUniDrawer::Get_pBBoxRatingStars(r);
    ASSERT_NE(pBox, nullptr);
    EXPECT_TRUE(pBox->Get_b2DPointInside(20.0f * r - 10.0f, 10.0f)) << r;
    EXPECT_FALSE(pBox->Get_b2DPointInside(20.0f * r + 10.0f, 10.0f)) << r;
  }
  EXPECT_EQ(QvUniDrawer::Get_pBBoxRatingStars(0), nullptr);
  EXPECT_EQ(QvUniDrawer::Get_pBBoxRatingStars(6), nullptr);
  EXPECT_GT(Grey(50, 10), 200) << "the third star is filled";
  EXPECT_EQ(Grey(70, 10), 0) << "the fourth only outlined";
}

TEST_F(UniDrawerMarksGL, SectionStripSharesTheBoxAmongTheSetSections) {
  std::vector<bool> vb(7, false);
  vb[1] = vb[3] = true;
  const float aafColors[7][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  QvUniDrawer::DrawSectionPresence(vb, 2, 0.0f, 0.0f, 100.0f, 10.0f, false, false, false, 1.0f, aafColors);
  unsigned char rgba[4];
  Pixel(25, 5, rgba);
  EXPECT_GT(rgba[0], 200);
  Pixel(75, 5, rgba);
  EXPECT_GT(rgba[2], 200);
  EXPECT_EQ(Grey(50, 20), 0);
}
