// QvGLScissor: a scope guard that clips GL drawing to a rectangle (window pixels, x1 < x2, y1 < y2)
// inside whatever clip already holds, and puts the previous scissor box and test back when the
// scope ends, also by an exception. Main (drawing) thread only.
#pragma once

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
