// The 2D primitives, drawn in the headless context and read back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include "geometry/GGEO_BBOX.h"
#include "support/QvHeadlessGL.h"

namespace {

class UniDrawerGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  bool Red(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 200 && rgba[1] < 50 && rgba[2] < 50;
  }
};

TEST_F(UniDrawerGL, SolidQuadFillsItsRectangleOnly) {
  QvUniDrawer::SolidQuad(10, 10, 40, 30, 1, 0, 0, 1);
  EXPECT_TRUE(Red(25, 20));
  EXPECT_FALSE(Red(45, 20));
  EXPECT_FALSE(Red(25, 35));
}

TEST_F(UniDrawerGL, LineLoopOutlinesWithoutFillingAndRestoresTheWidth) {
  QvUniDrawer::LineLoop_GL(20.5f, 20.5f, 60.5f, 50.5f, 1, 0, 0, 1, 3.0f);
  EXPECT_TRUE(Red(20, 35));
  EXPECT_TRUE(Red(40, 50));
  EXPECT_FALSE(Red(40, 35));
  GLfloat fWidth = 0;
  glGetFloatv(GL_LINE_WIDTH, &fWidth);
  EXPECT_EQ(fWidth, 1.0f);
}

TEST(QvUniDrawerTest, SaveScreenBBoxRecordsTheRectangleWhicheverWayItIsGiven) {
  QvBBox box;
  float x0 = 0, y1 = 0;
  QvUniDrawer::SaveScreenBBox(50, 40, 10, 20, &box, nullptr, &x0, nullptr, nullptr, &y1);
  EXPECT_FALSE(box.m_bEmpty);
  EXPECT_TRUE(box.Get_b2DPointInside(30, 30));
  EXPECT_FALSE(box.Get_b2DPointInside(55, 30));
  EXPECT_EQ(x0, 50.0f);
  EXPECT_EQ(y1, 20.0f);
}

}  // namespace
