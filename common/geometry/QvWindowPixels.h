// QvWindowPixels: where the GL's current projection, model-view and viewport put a rectangle given
// in drawing units, in window pixels. Only for an upright drawing without perspective (x on screen
// from x alone, y from y alone), which is what the 2D layers draw; anything else answers false.
// Main (drawing) thread only: it reads the GL's state.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <utility>

struct QvWindowPixels {
  // The rectangle's corners in window pixels, x1 <= x2 and y1 <= y2 (not rounded).
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  // Window pixels per drawing unit along x and y (negative where the axis runs the other way).
  double fScaleX = 0.0, fScaleY = 0.0;
  GLint aiViewport[4] = {0, 0, 0, 0};
};

// The GL's current projection times model-view (column-major) and its viewport: the one reading of
// where drawing units land in window pixels, which every conversion to them goes through.
struct QvWindowTransform {
  GLdouble c[16] = {};
  GLint aiViewport[4] = {0, 0, 0, 0};
  // Whether x on screen follows from x alone and y from y alone, with no perspective.
  bool Get_bUpright() const { return !(c[1] != 0.0 || c[4] != 0.0 || c[3] != 0.0 || c[7] != 0.0 || !(c[15] > 0.0)); }
  // The window column and row of a point of the drawing (at z 0), through whatever transform.
  double WindowX(double x, double y) const {
    return aiViewport[0] + (Clip(0, x, y) / W(x, y) + 1.0) * 0.5 * aiViewport[2];
  }
  double WindowY(double x, double y) const {
    return aiViewport[1] + (Clip(1, x, y) / W(x, y) + 1.0) * 0.5 * aiViewport[3];
  }

private:
  double Clip(int i, double x, double y) const { return c[i] * x + c[4 + i] * y + c[12 + i]; }
  double W(double x, double y) const {
    const double w = Clip(3, x, y);
    return w != 0.0 ? w : 1.0;
  }
};

inline QvWindowTransform QvWindowTransformNow() {
  QvWindowTransform t;
  GLdouble p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double d = 0.0;
      for (int k = 0; k < 4; ++k) d += p[k * 4 + row] * m[col * 4 + k];
      t.c[col * 4 + row] = d;
    }
  glGetIntegerv(GL_VIEWPORT, t.aiViewport);
  return t;
}

inline bool QvWindowPixelsOf(double x1, double y1, double x2, double y2, QvWindowPixels* pOut) {
  const QvWindowTransform t = QvWindowTransformNow();
  if (!t.Get_bUpright()) return false;
  const GLdouble* c = t.c;
  QvWindowPixels r;
  for (int i = 0; i < 4; ++i) r.aiViewport[i] = t.aiViewport[i];
  const GLint* v = r.aiViewport;
  r.x1 = t.WindowX(x1, 0.0);
  r.x2 = t.WindowX(x2, 0.0);
  r.y1 = t.WindowY(0.0, y1);
  r.y2 = t.WindowY(0.0, y2);
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  r.fScaleX = c[0] / c[15] * v[2];
  r.fScaleY = c[5] / c[15] * v[3];
  *pOut = r;
  return true;
}

// The window pixels a quad over the rectangle (drawing units) surely covers, as x1, y1, x2, y2 (x2
// and y2 left out): those whose centres lie inside it by more than a 64th of a pixel, past the
// rounding of the projection and of the renderer's snap of the corners. False, with nothing
// written, when the drawing is not upright or no pixel is left.
inline bool QvWindowPixelsCovered(double x1, double y1, double x2, double y2, int aiRect[4]) {
  QvWindowPixels px;
  if (!QvWindowPixelsOf(x1, y1, x2, y2, &px)) return false;
  // Pixel i's centre is at i + 0.5: inside from above the low edge plus the margin to below the
  // high edge less it.
  constexpr double kMargin = 1.0 / 64.0;
  const auto First = [](double fEdge) { return static_cast<int>(std::floor(fEdge - 0.5 + kMargin)) + 1; };
  const auto End = [](double fEdge) { return static_cast<int>(std::ceil(fEdge - 0.5 - kMargin)); };
  const int ai[4] = {First(px.x1), First(px.y1), End(px.x2), End(px.y2)};
  if (ai[2] <= ai[0] || ai[3] <= ai[1]) return false;
  for (int i = 0; i < 4; ++i) aiRect[i] = ai[i];
  return true;
}
