// QvUniDrawer, first form: lines, outlines, quads and screen boxes.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"

void QvUniDrawer::LineLoop_GL(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float fWidth) {
  glLineWidth(fWidth);
  glColor4f(r, g, b, a);
  glBegin(GL_LINE_LOOP);
  glVertex2f(x0, y0);
  glVertex2f(x0, y1);
  glVertex2f(x1, y1);
  glVertex2f(x1, y0);
  glEnd();
  glLineWidth(1.0f);
}

void QvUniDrawer::Line_GL_2D(float r, float g, float b, float a, float x0, float y0, float x1, float y1, float fWidth) {
  glLineWidth(fWidth);
  glColor4f(r, g, b, a);
  glBegin(GL_LINES);
  glVertex2f(x0, y0);
  glVertex2f(x1, y1);
  glEnd();
  glLineWidth(1.0f);
}

void QvUniDrawer::SolidQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a) {
  QvGeoGL::SolidQuad(x0, y0, x1, y1, r, g, b, a);
}

void QvUniDrawer::Border(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float fWidth) {
  LineLoop_GL(x0, y0, x1, y1, r, g, b, a, fWidth);
}

void QvUniDrawer::SaveScreenBBox(float x0, float y0, float x1, float y1, QvBBox* pBox, QvItem*, float* px0,
                                 float* py0, float* px1, float* py1) {
  if (pBox) {
    pBox->Set(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1), 0.0, 0.0);
    pBox->m_bEmpty = false;
  }
  if (px0) *px0 = x0;
  if (py0) *py0 = y0;
  if (px1) *px1 = x1;
  if (py1) *py1 = y1;
}
