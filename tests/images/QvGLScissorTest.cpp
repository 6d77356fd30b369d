// The scissor guard: nested guards clip to the overlap and leave the scissor state as they found it.
#include "images/QvGLScissor.h"

#include <GL/gl.h>

#include <stdexcept>

#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"

namespace {

class GLScissorTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glScissor(3, 4, 5, 6);
  }
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 128;
  }
  static void Box(GLint box[4]) { glGetIntegerv(GL_SCISSOR_BOX, box); }
};

TEST_F(GLScissorTest, NestedGuardsClipToTheOverlapAndRestoreTheStateExactly) {
  {
    const QvGLScissor outer(10, 10, 60, 60);
    {
      const QvGLScissor inner(40, 20, 100, 50);
      GLint box[4];
      Box(box);
      EXPECT_EQ(box[0], 40);
      EXPECT_EQ(box[1], 20);
      EXPECT_EQ(box[2], 20);
      EXPECT_EQ(box[3], 30);
      QvGeoGL::FlatQuad_GL_2D(1, 0, 0, 1, 0, 0, 128, 128);
    }
    GLint box[4];
    Box(box);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[2], 50);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  }
  EXPECT_TRUE(Lit(45, 25));
  EXPECT_FALSE(Lit(35, 25));
  EXPECT_FALSE(Lit(45, 55));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4];
  Box(box);
  EXPECT_EQ(box[0], 3);
  EXPECT_EQ(box[1], 4);
  EXPECT_EQ(box[2], 5);
  EXPECT_EQ(box[3], 6);
}

TEST_F(GLScissorTest, DisjointRectanglesClipEverythingAndAnExceptionStillRestores) {
  try {
    const QvGLScissor outer(10, 10, 30, 30);
    const QvGLScissor inner(50, 50, 70, 70);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    QvGeoGL::FlatQuad_GL_2D(1, 0, 0, 1, 0, 0, 128, 128);
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(Lit(20, 20));
  EXPECT_FALSE(Lit(60, 60));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
