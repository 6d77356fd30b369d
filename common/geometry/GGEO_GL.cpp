// Immediate-mode drawing of the primitives, the process-wide GL mutex and the default draw host.
#include "geometry/GGEO_GL.h"

#include <GL/gl.h>

#include <cmath>
#include <mutex>

#include "geometry/GGEO_UTILS.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

boost::mutex QvGeoGL::m_kMutex_GL;

namespace {

std::mutex s_kHostMutex;
boost::shared_ptr<QvGeoDrawHost> s_spHost;

const double kPi = 3.14159265358979323846;

// The window point (wx, wy, wz) carried back through the current GL matrices and viewport, as
// gluUnProject does; false when the combined matrix cannot bring it back.
bool UnProjectCurrent(double wx, double wy, double wz, QvVector4f* pOut) {
  double mv[16], proj[16];
  GLint vp[4] = {0, 0, 1, 1};
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  if (vp[2] == 0 || vp[3] == 0) return false;
  QvMatrix4f mModelView, mProjection;
  mModelView.SetOpenGLMatrix(mv);
  mProjection.SetOpenGLMatrix(proj);
  const QvMatrix4f mInverse = (mProjection * mModelView).GetInverse();
  const QvVector4f vNdc(2.0 * (wx - vp[0]) / vp[2] - 1.0, 2.0 * (wy - vp[1]) / vp[3] - 1.0, 2.0 * wz - 1.0, 1.0);
  QvVector4f v;
  mInverse.MultVec(&vNdc, &v);
  if (v.m_fW == 0.0 || !std::isfinite(v.m_fW)) return false;
  pOut->Set(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW);
  return true;
}

}  // namespace

// The draw host ---------------------------------------------------------------------------------

boost::shared_ptr<QvGeoDrawHost> QvGeoDrawHost::Get_spGeoDrawHost() {
  std::lock_guard<std::mutex> lock(s_kHostMutex);
  if (!s_spHost) s_spHost.reset(new QvGeoDrawHost());
  return s_spHost;
}

void QvGeoDrawHost::Set_spGeoDrawHost(const boost::shared_ptr<QvGeoDrawHost>& spHost) {
  std::lock_guard<std::mutex> lock(s_kHostMutex);
  s_spHost = spHost;
}

double QvGeoDrawHost::Get_fScreenMetricWorld() {
  QvVector4f a, b;
  if (!UnProjectCurrent(0.0, 0.0, 0.0, &a) || !UnProjectCurrent(3.0, 3.0, 0.0, &b)) return 0.0;
  return (b - a).Get_fLength();
}

void QvGeoDrawHost::DrawPolySpheres_GL(double x, double y, double z, int, double fRadius, qvColorIndex k,
                                       qvGeoDrawMode eMode) {
  const GLfloat c[4] = {static_cast<GLfloat>(QvColorRgba::fR(k)), static_cast<GLfloat>(QvColorRgba::fG(k)),
                        static_cast<GLfloat>(QvColorRgba::fB(k)), 1.0f};
  glColor4fv(c);
  if (eMode != QV_GEODRAWMODE_SHADED) return;

  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
  glPushMatrix();
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, c);
  glTranslated(x, y, z);
  // Eight bands of twelve facets: a marker, not a model.
  const int nStacks = 8, nSlices = 12;
  for (int i = 0; i < nStacks; ++i) {
    const double phi0 = kPi * i / nStacks - kPi / 2, phi1 = kPi * (i + 1) / nStacks - kPi / 2;
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= nSlices; ++j) {
      const double theta = 2.0 * kPi * j / nSlices;
      const double ct = std::cos(theta), st = std::sin(theta);
      // Upper ring first keeps the facets counter-clockwise seen from outside.
      glNormal3d(std::cos(phi1) * ct, std::sin(phi1), -std::cos(phi1) * st);
      glVertex3d(fRadius * std::cos(phi1) * ct, fRadius * std::sin(phi1), -fRadius * std::cos(phi1) * st);
      glNormal3d(std::cos(phi0) * ct, std::sin(phi0), -std::cos(phi0) * st);
      glVertex3d(fRadius * std::cos(phi0) * ct, fRadius * std::sin(phi0), -fRadius * std::cos(phi0) * st);
    }
    glEnd();
  }
  glPopMatrix();
  glPopAttrib();
  QvGeoGL::CountPolygons(nStacks * nSlices, true);
}

// Drawing calls ---------------------------------------------------------------------------------

void QvGeoGL::Line_GL_3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1, float z1,
                         float fWidth) {
  glColor4f(r, g, b, a);
  glLineWidth(fWidth);
  glBegin(GL_LINES);
  glVertex3f(x0, y0, z0);
  glVertex3f(x1, y1, z1);
  glEnd();
  glLineWidth(1.0f);
}

void QvGeoGL::Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize) {
  glColor4f(r, g, b, a);
  glPointSize(fSize);
  glBegin(GL_POINTS);
  glVertex3f(x, y, z);
  glEnd();
  glPointSize(1.0f);
}

void QvGeoGL::Quads_GL(int nQuads, const float* pVertices, const float* pNormals, const float* pcRgba) {
  if (nQuads <= 0 || !pVertices) return;
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  for (int q = 0; q < nQuads; ++q) {
    if (pNormals) glNormal3fv(pNormals + 3 * q);
    for (int v = 0; v < 4; ++v) {
      const int i = 4 * q + v;
      if (pcRgba) glColor4fv(pcRgba + 4 * i);
      glVertex3fv(pVertices + 3 * i);
    }
  }
  glEnd();
  CountPolygons(static_cast<unsigned>(nQuads), true);
}

void QvGeoGL::CountPolygons(unsigned n, bool b3D) {
  QvGeoUtils::m_nPolyCount[b3D ? QV_POLYCOUNT_3D : QV_POLYCOUNT_2D] += n;
  if (n > QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST]) {
    QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST] = n;
    QvGeoUtils::m_wszBiggestMesh = QvGeoUtils::m_wszCurrentMesh;
  }
}

void QvGeoGL::SolidQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a) {
  glColor4f(r, g, b, a);
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
  CountPolygons(1, false);
}

void QvGeoGL::Lines_GL(float r, float g, float b, float a, int eLine, bool b3D, int n, const float* pVertices,
                       float fWidth) {
  if (n <= 0 || !pVertices) return;
  static const GLenum s_eModes[] = {GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP};
  const GLenum eMode = (eLine >= 0 && eLine < 3) ? s_eModes[eLine] : GL_LINES;
  glColor4f(r, g, b, a);
  glLineWidth(fWidth);
  glBegin(eMode);
  for (int i = 0; i < n; ++i) {
    if (b3D)
      glVertex3fv(pVertices + 3 * i);
    else
      glVertex2fv(pVertices + 2 * i);
  }
  glEnd();
  glLineWidth(1.0f);
}

// Before the widget layer installs its skin, each element is a flat grey of its own so that the
// node layout can be seen (and checked) without the atlases.
void QvGeoDrawHost::Draw_GLTextureUI(int iElement, int /*iFrame*/, float x0, float y0, float x1, float y1,
                                     float /*fSkinScale*/, int /*iState*/) {
  const float fGrey = 0.25f + 0.5f * static_cast<float>((iElement * 37) % 11) / 10.0f;
  QvGeoGL::SolidQuad(x0, y0, x1, y1, fGrey, fGrey, fGrey, 1.0f);
}

void QvGeoDrawHost::DrawTextureArrowTriangle_GL(float x0, float y0, float x1, float y1, float fInset,
                                                const double* rgba, int iDirection) {
  x0 += fInset;
  y0 += fInset;
  x1 -= fInset;
  y1 -= fInset;
  if (x1 <= x0 || y1 <= y0) return;
  const float xm = 0.5f * (x0 + x1);
  const float ym = 0.5f * (y0 + y1);
  // Corners of the triangle pointing up, down, left and right (any other direction points right).
  const float fCorners[4][6] = {{x0, y0, x1, y0, xm, y1},
                                {x0, y1, xm, y0, x1, y1},
                                {x1, y0, x1, y1, x0, ym},
                                {x0, y0, x1, ym, x0, y1}};
  const float* p = fCorners[(iDirection >= 0 && iDirection < 4) ? iDirection : 3];
  if (rgba) glColor4d(rgba[0], rgba[1], rgba[2], rgba[3]);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 3; ++i) glVertex2f(p[2 * i], p[2 * i + 1]);
  glEnd();
}
