// QvRay drawing: the ray as a thick line with a marker sphere at its origin.
#include <GL/gl.h>

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_RAY.h"

bool QvRay::Draw_GL(qvGeoDrawMode eMode, qvColorIndex k, double fLength) const {
  glPushAttrib(0xfffff);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  const QvVector4f vEnd = m_vOrigin + m_vDir * fLength;
  // Red rays are the pick rays; the stipple tells them from geometry drawn in red.
  const bool bStipple = k == QV_COLORINDEX_RED;
  if (bStipple) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0xAAAA);
  }
  QvGeoGL::Line_GL_3D(static_cast<float>(QvColorRgba::fR(k)), static_cast<float>(QvColorRgba::fG(k)),
                      static_cast<float>(QvColorRgba::fB(k)), 1.0f, static_cast<float>(m_vOrigin.m_fX),
                      static_cast<float>(m_vOrigin.m_fY), static_cast<float>(m_vOrigin.m_fZ),
                      static_cast<float>(vEnd.m_fX), static_cast<float>(vEnd.m_fY), static_cast<float>(vEnd.m_fZ),
                      3.0f);
  if (bStipple) glDisable(GL_LINE_STIPPLE);
  glPopAttrib();

  const boost::shared_ptr<QvGeoDrawHost> spHost = QvGeoDrawHost::Get_spGeoDrawHost();
  spHost->DrawPolySpheres_GL(m_vOrigin.m_fX, m_vOrigin.m_fY, m_vOrigin.m_fZ, 0, 1.3 * spHost->Get_fScreenMetricWorld(),
                             QV_COLORINDEX_GREEN, eMode);
  return true;
}
