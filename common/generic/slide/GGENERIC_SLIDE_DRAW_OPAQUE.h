// An opaque fill (alpha 1) of a panel drawn with blending off for its scope. Blending the usual
// way (source alpha over one minus source alpha, added) would leave its colour as it is, so the
// pixels are the same; without it the software renderer reads nothing under the fill and drops
// the earlier work of the tiles the fill covers wholly. Any other blending is left as it is.
#pragma once

#include <GL/gl.h>

class qvOpaqueFill {
public:
  qvOpaqueFill() {
    if (!glIsEnabled(GL_BLEND)) return;
    GLint aiFactors[4] = {0, 0, 0, 0}, aiEquations[2] = {0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &aiFactors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &aiFactors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &aiFactors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &aiFactors[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &aiEquations[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &aiEquations[1]);
    for (int zi = 0; zi < 2; ++zi)
      if ((aiFactors[2 * zi] != GL_SRC_ALPHA && aiFactors[2 * zi] != GL_ONE) ||
          (aiFactors[2 * zi + 1] != GL_ONE_MINUS_SRC_ALPHA && aiFactors[2 * zi + 1] != GL_ZERO) ||
          aiEquations[zi] != GL_FUNC_ADD)
        return;
    glDisable(GL_BLEND);
    m_bRestore = true;
  }
  ~qvOpaqueFill() {
    if (m_bRestore) glEnable(GL_BLEND);
  }
  qvOpaqueFill(const qvOpaqueFill&) = delete;
  qvOpaqueFill& operator=(const qvOpaqueFill&) = delete;

private:
  bool m_bRestore = false;
};
