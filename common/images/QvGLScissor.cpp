// The scissor guard: nested guards clip to the overlap of their rectangles.
#include "images/QvGLScissor.h"

#include <GL/gl.h>

#include <algorithm>

QvGLScissor::QvGLScissor(float x1, float y1, float x2, float y2) {
  m_bWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_SCISSOR_BOX, m_iBox);
  int x = static_cast<int>(x1), y = static_cast<int>(y1);
  int w = static_cast<int>(x2) - x, h = static_cast<int>(y2) - y;
  if (m_bWasOn) {
    x = std::max(m_iBox[0], static_cast<int>(x1));
    y = std::max(m_iBox[1], static_cast<int>(y1));
    w = std::min(m_iBox[0] + m_iBox[2], static_cast<int>(x2)) - x;
    h = std::min(m_iBox[1] + m_iBox[3], static_cast<int>(y2)) - y;
  }
  // Rectangles that do not overlap leave an empty box: GL refuses a negative size, and clipping
  // to nothing is what the caller asked for.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, std::max(w, 0), std::max(h, 0));
}

QvGLScissor::~QvGLScissor() {
  glScissor(m_iBox[0], m_iBox[1], m_iBox[2], m_iBox[3]);
  if (!m_bWasOn) glDisable(GL_SCISSOR_TEST);
}
