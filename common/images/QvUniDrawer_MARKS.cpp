// QvUniDrawer's smooth quad through four free corners with a colour each, as the chord diagrams'
// shaded fret boards draw it.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

namespace {

// Blending on for the call, the enable bit and the function restored after it.
struct BlendScope {
  BlendScope() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  ~BlendScope() { glPopAttrib(); }
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;
};

}  // namespace

void QvUniDrawer::SmoothQuad_GL_2D(const float afCorners[8], const float aafColors[4][4]) {
  const BlendScope blend;
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  for (int zi = 0; zi < 4; ++zi) {
    glColor4f(aafColors[zi][0], aafColors[zi][1], aafColors[zi][2], aafColors[zi][3]);
    glVertex2f(afCorners[2 * zi], afCorners[2 * zi + 1]);
  }
  glEnd();
}
