// The segment's diagnostic drawing in a headless frame: a sample mapped far off the window breaks
// the strip instead of drawing a line to the window's corner, and a gradient drawn after an
// antialiased cable still shades.
#include "geometry/QvSegment.h"

#include <GL/gl.h>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "support/QvHeadlessGL.h"

class QvSegmentGLTest : public QvGLTest {};

TEST_F(QvSegmentGLTest, SamplesFarOffTheWindowBreakTheStrip) {
  UsePixelProjection(false);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  QvPipelineQV pipe = QvItem::m_pipelineQV;
  QvMatrix4f id;
  id.Identity();
  pipe.InitTransfos(&id, &id);
  const QvScopedValue<QvPipelineQV> scoped(QvItem::m_pipelineQV, pipe);
  // Inner points so far out that the middle samples leave ±16000 pixels.
  QvSegment s;
  s.Set(0, 20, 64);
  s.Set(1, 4.0e6, 64);
  s.Set(2, -4.0e6, 64);
  s.Set(3, 110, 64);
  s.Draw(1.0, 400, false);
  glFinish();
  const auto dark = [this](int x, int y) {
    unsigned char px[4];
    ReadPixel(x, y, px);
    return px[0] < 128;
  };
  // Nothing runs to the corner (0, 0) from either end.
  for (int k = 1; k < 10; ++k) {
    EXPECT_FALSE(dark(2 * k, static_cast<int>(64 * k / 10.0))) << k;
    EXPECT_FALSE(dark(static_cast<int>(11 * k), static_cast<int>(6.4 * k))) << k;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // An ordinary segment is drawn where it runs.
  glClear(GL_COLOR_BUFFER_BIT);
  QvSegment line;
  line.Linear_To_Cubic(10, 30, 110, 30);
  line.Draw(1.0, 30, true);
  glFinish();
  EXPECT_TRUE(dark(60, 30) || dark(60, 29));
}

// A cable drawn antialiased while the shade model is flat, then a gradient: the gradient runs from
// its left colour to its right one. The software renderer drew the gradient after such a line in its
// right corner's colour alone unless the segment's drawing ends its smooth lines.
TEST_F(QvSegmentGLTest, AGradientAfterASmoothCableStillShades) {
  UsePixelProjection(true);
  glShadeModel(GL_FLAT);
  QvSegment cable;
  cable.Linear_To_Cubic(10, 100, 110, 110);
  const double rgb[3] = {0.2, 0.4, 1.0}, rgb2[3] = {0.8, 0.8, 1.0};
  glDepthMask(GL_FALSE);
  cable.Draw_GL(3, rgb, rgb2, 1.0, true, false, true, true, false);
  GLboolean abColor[4] = {}, bDepth = GL_TRUE;
  glGetBooleanv(GL_COLOR_WRITEMASK, abColor);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &bDepth);
  EXPECT_TRUE(abColor[0] && abColor[1] && abColor[2] && abColor[3]) << "colour writes are back on";
  EXPECT_FALSE(bDepth) << "the depth mask is left as it was";
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  glDepthMask(GL_TRUE);
  glShadeModel(GL_SMOOTH);
  QvGeoGL::SmoothQuad_GL_2D(0.9f, 0.9f, 0.9f, 1, 10, 60, 0.9f, 0.9f, 0.9f, 1, 10, 20, 0.5f, 0.5f, 0.5f, 1, 110, 20,
                            0.5f, 0.5f, 0.5f, 1, 110, 60);
  glFinish();
  unsigned char left[4], right[4];
  ReadPixel(12, 40, left);
  ReadPixel(108, 40, right);
  EXPECT_NEAR(left[0], 0.9 * 255, 6) << "the gradient's left edge";
  EXPECT_NEAR(right[0], 0.5 * 255, 6) << "the gradient's right edge";
  unsigned char cableMiddle[4];
  ReadPixel(60, 105, cableMiddle);
  EXPECT_GT(cableMiddle[2], 150) << "the cable is drawn, blue";
}
