// The segment's diagnostic drawing in a headless frame: a sample mapped far off the window breaks
// the strip instead of drawing a line to the window's corner.
#include "geometry/QvSegment.h"

#include <GL/gl.h>

#include "basics/QvScopedValue.h"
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
