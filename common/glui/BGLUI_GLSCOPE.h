// A scope that draws in window pixels (origin bottom left, y up) over whatever the frame left, and
// gives the frame its matrices and state back when it ends: the panels drawn over the view by their
// controllers (the splash, the set-up panel, the action popup, the export and preferences panels).
#pragma once

#include <GL/gl.h>

class QvScopedPixelOrtho {
 public:
  QvScopedPixelOrtho(int nNx, int nNy) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, nNx, 0.0, nNy, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // A panel lies over the whole view: the frame's depth and clip rectangle must not cut it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
  }
  ~QvScopedPixelOrtho() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }
  QvScopedPixelOrtho(const QvScopedPixelOrtho&) = delete;
  QvScopedPixelOrtho& operator=(const QvScopedPixelOrtho&) = delete;
};
