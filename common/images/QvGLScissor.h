// QvGLScissor: a scope guard that clips GL drawing to a rectangle (window pixels, x1 < x2, y1 < y2)
// inside whatever clip already holds, and puts the previous scissor box and test back when the
// scope ends, also by an exception. Main (drawing) thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

class QvGLScissor {
public:
  QvGLScissor(float x1, float y1, float x2, float y2);
  ~QvGLScissor();
  QvGLScissor(const QvGLScissor&) = delete;
  QvGLScissor& operator=(const QvGLScissor&) = delete;

private:
  bool m_bWasOn = false;
  int m_iBox[4] = {0, 0, 0, 0};
};

// A rectangle of window pixels, [x1, x2) x [y1, y2).
struct QvPixelRect {
  int x1, y1, x2, y2;
};

// Runs fnDraw once for each strip of a tiling of the window outside the holes, each clipped to its
// strip inside whatever clip already holds (so a fill painted opaque over the holes later costs no
// fragments under them); with no hole, once unclipped. The holes' left and right edges cut the
// window inside the clip into columns, and each column into the spans between the holes that cross
// it, or their top and bottom edges into rows cut the same way, whichever gives fewer strips once
// strips that meet along a whole side are joined; holes may overlap. Nothing outside the clip that
// holds is drawn.
void QvDrawOutsideHoles(const std::vector<QvPixelRect>& vHoles, const std::function<void()>& fnDraw);

// Smooth quads (GL_QUADS: vfCorners x, y, four corners a quad, in the units the current matrices map
// to the window; vfColors RGBA, four a corner) drawn as QvDrawOutsideHoles would draw them all, a
// strip at a time, but each strip sent only the quads whose window box meets it (a pixel around):
// a quad that misses a strip gives it no fragment, so every pixel gets the same quads in the same
// order, without the triangles the strip's scissor would throw away being set up for each strip.
// Every quad goes to every strip when the matrices are more than a scale and an offset in x and y.
// Nothing is drawn with fewer colours than corners. The client arrays are as they were after.
void QvDrawQuadsOutsideHoles(const std::vector<QvPixelRect>& vHoles, const std::vector<float>& vfCorners,
                             const std::vector<float>& vfColors);

// The parts of an upright rectangle (in the units the current matrices map to the window) that lie
// in QvDrawOutsideHoles's strips, as rectangles of their own (x1, y1, x2, y2): a rectangle of one
// colour drawn as these covers the pixels it covers drawn whole in each strip, with no scissor
// changed between them (a change the software renderer sets its pipeline up again for). Strips
// wholly outside the clip in force give none. False, with none, when the matrices are more than a
// scale and an offset in x and y.
bool QvRectsOutsideHoles(const std::vector<QvPixelRect>& vHoles, float x1, float y1, float x2, float y2,
                         std::vector<std::array<float, 4>>* pvRects);

// The window pixels wholly inside the rectangle (in the units the current matrices map to the
// window), nInset more pixels off each side: a hole for QvDrawOutsideHoles under a fill that
// paints the rectangle opaque. False when the matrices are more than a scale and an offset in x and
// y, or when nothing is left.
bool QvPixelsInside(float x1, float y1, float x2, float y2, int nInset, QvPixelRect* pRect);

// The window pixels a quad over the rectangle (in the units the current matrices map to the
// window) surely covers: those whose centres lie inside it by more than a 64th of a pixel, past the
// rounding of the projection and of the renderer's snap of the corners. A hole for
// QvDrawOutsideHoles under a quad that paints the same rectangle opaque. False as QvPixelsInside.
bool QvPixelsCovered(float x1, float y1, float x2, float y2, QvPixelRect* pRect);
