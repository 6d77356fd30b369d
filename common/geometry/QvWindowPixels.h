// QvWindowPixels: where the GL's current projection, model-view and viewport put a rectangle given
// in drawing units, in window pixels. Only for an upright drawing without perspective (x on screen
// from x alone, y from y alone), which is what the 2D layers draw; anything else answers false.
// Main (drawing) thread only: it reads the GL's state.
#pragma once

#include <GL/gl.h>

#include <utility>

struct QvWindowPixels {
  // The rectangle's corners in window pixels, x1 <= x2 and y1 <= y2 (not rounded).
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  // Window pixels per drawing unit along x and y (negative where the axis runs the other way).
  double fScaleX = 0.0, fScaleY = 0.0;
  GLint aiViewport[4] = {0, 0, 0, 0};
};

inline bool QvWindowPixelsOf(double x1, double y1, double x2, double y2, QvWindowPixels* pOut) {
  GLdouble p[16], m[16], c[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double d = 0.0;
      for (int k = 0; k < 4; ++k) d += p[k * 4 + row] * m[col * 4 + k];
      c[col * 4 + row] = d;
    }
  if (c[1] != 0.0 || c[4] != 0.0 || c[3] != 0.0 || c[7] != 0.0 || !(c[15] > 0.0)) return false;
  QvWindowPixels r;
  glGetIntegerv(GL_VIEWPORT, r.aiViewport);
  const GLint* v = r.aiViewport;
  const auto WindowX = [&](double x) { return v[0] + ((c[0] * x + c[12]) / c[15] + 1.0) * 0.5 * v[2]; };
  const auto WindowY = [&](double y) { return v[1] + ((c[5] * y + c[13]) / c[15] + 1.0) * 0.5 * v[3]; };
  r.x1 = WindowX(x1);
  r.x2 = WindowX(x2);
  r.y1 = WindowY(y1);
  r.y2 = WindowY(y2);
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  r.fScaleX = c[0] / c[15] * v[2];
  r.fScaleY = c[5] / c[15] * v[3];
  *pOut = r;
  return true;
}
