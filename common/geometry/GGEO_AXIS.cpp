// The axis cross: its two window-space end points unprojected give its length in the world.
#include "geometry/GGEO_AXIS.h"

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

void QvAxis::IsLockedCoord(bool abOut[3]) const {
  for (int i = 0; i < 3; ++i) abOut[i] = m_bLockedCoord[i];
}

void QvAxis::SetLockedCoord(const bool abIn[3]) {
  for (int i = 0; i < 3; ++i) m_bLockedCoord[i] = abIn[i];
}

// Unprojects the window point at depth 0 and a second one L further along all three window axes;
// the distance between the results is the length of each line.
bool QvAxis::Draw_GL(double x, double y) {
  double afModel[16], afProjection[16];
  int aiViewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, afModel);
  glGetDoublev(GL_PROJECTION_MATRIX, afProjection);
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  const double L = m_nLength;
  // The zeros stand if gluUnProject fails, which leaves a cross of zero length.
  double o[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  gluUnProject(x, y, 0.0, afModel, afProjection, aiViewport, &o[0], &o[1], &o[2]);
  gluUnProject(x + L, y + L, L, afModel, afProjection, aiViewport, &q[0], &q[1], &q[2]);
  const double fLen = std::sqrt((q[0] - o[0]) * (q[0] - o[0]) + (q[1] - o[1]) * (q[1] - o[1]) +
                                (q[2] - o[2]) * (q[2] - o[2]));
  const qvColorIndex aeColors[3] = {QV_COLORINDEX_RED, QV_COLORINDEX_GREEN, QV_COLORINDEX_BLUE};
  for (int i = 0; i < 3; ++i) {
    double e[3] = {o[0], o[1], o[2]};
    // Only one coordinate moves per line: from (1, 2, 3) with length 4 the x line ends at (5, 2,
    // 3).
    e[i] += fLen;
    const qvColorIndex k = aeColors[i];
    QvGeoGL::Line_GL_3D(static_cast<float>(QvColorRgba::fR(k)), static_cast<float>(QvColorRgba::fG(k)),
                        static_cast<float>(QvColorRgba::fB(k)), 1.0f, static_cast<float>(o[0]),
                        static_cast<float>(o[1]), static_cast<float>(o[2]), static_cast<float>(e[0]),
                        static_cast<float>(e[1]), static_cast<float>(e[2]), 1.0f);
  }
  return true;
}

bool QvAxis::Draw_At_Local_Origin_GL() {
  const QvVector4f o(0.0, 0.0, 0.0, 1.0);
  QvVector4f p;
  QvItem::m_pipelineQV.m_mGlobal.MultVec(&o, &p);
  // The pipeline matrix can yield a w other than 1, so the point is divided before its x and y are
  // read as pixels.
  if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
  // The pipeline counts pixels from the top, GL's window from the bottom.
  const int nNy = QvItem::m_pipelineQV.m_nNy;
  // With 600 rows, y = 100 from the top becomes 500; without a height y passes unchanged.
  return Draw_GL(p.m_fX, nNy > 0 ? nNy - p.m_fY : p.m_fY);
}
