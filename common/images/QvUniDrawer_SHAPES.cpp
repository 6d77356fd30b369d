// Wire shapes in 3D (axes, box, plane outline, sphere, cylinder, circle) and the strokes of the
// short vector words that label patch cells.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <cmath>

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "maths/MVECTOR.h"

namespace {

constexpr int kMaxRingPoints = 511;
constexpr int kMaxSpherePoints = 163;

bool Fits(int nResolution, int nMax) { return nResolution >= 2 && nResolution <= nMax; }

// The whole-degree step of a ring, as radians.
void Step(int nResolution, float* pc, float* ps) {
  const int nDegrees = 360 / (nResolution - 1);
  const float f = static_cast<float>(nDegrees) * 0.017453292f;
  *pc = std::cos(f);
  *ps = std::sin(f);
}

void Strip(float r, float g, float b, float a, qvLine e, const std::vector<float>& v) {
  QvGeoGL::Lines_GL(r, g, b, a, e, QV_DIMENSION_3D, static_cast<int>(v.size() / 3), v.data(), nullptr, 1.0f);
}

void Segment(float r, float g, float b, float a, float x1, float y1, float z1, float x2, float y2, float z2) {
  QvGeoGL::Line_GL_3D(r, g, b, a, x1, y1, z1, x2, y2, z2, 1.0f);
}

void TurnedAboutY(float fDegrees) {
  QvPipelineGL::ext_glPushMatrix(true);
  glRotatef(fDegrees, 0, 1, 0);
}

}  // namespace

void QvUniDrawer::Line_XYZAxis_GL(qvGeoDrawMode eMode, double x, double y, double z, double fLength, double fWidth) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  double m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glMatrixMode(GL_MODELVIEW);
  glTranslated(x, y, z);
  const float l = static_cast<float>(fLength), w = static_cast<float>(fWidth);
  QvGeoGL::Line_GL_3D(1, 0, 0, 1, 0, 0, 0, l, 0, 0, w);
  QvGeoGL::Line_GL_3D(0, 1, 0, 1, 0, 0, 0, 0, l, 0, w);
  QvGeoGL::Line_GL_3D(0, 0, 1, 1, 0, 0, 0, 0, 0, l, w);
  glLoadMatrixd(m);
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  glPopAttrib();
}

void QvUniDrawer::Line_Box_GL(float r, float g, float b, float a, double fSizeX, double fSizeY, double fSizeZ) {
  const float hx = static_cast<float>(fSizeX) / 2, hy = static_cast<float>(fSizeY) / 2,
              hz = static_cast<float>(fSizeZ) / 2;
  const std::vector<float> v = {-hx, hy,  hz, -hx, hy,  -hz, hx, hy,  -hz, hx, hy,  hz, -hx, hy,  hz,
                                -hx, -hy, hz, -hx, -hy, -hz, hx, -hy, -hz, hx, -hy, hz, -hx, -hy, hz};
  Strip(r, g, b, a, QV_LINE_STRIP, v);
  Segment(r, g, b, a, -hx, hy, -hz, -hx, -hy, -hz);
  Segment(r, g, b, a, hx, hy, -hz, hx, -hy, -hz);
  Segment(r, g, b, a, hx, hy, hz, hx, -hy, hz);
}

void QvUniDrawer::Line_Plane_GL(float r, float g, float b, float a, double fWidth, double fDepth, int ePlane) {
  if (ePlane < QV_AXISPLANE_XZ || ePlane > QV_AXISPLANE_YZ) return;
  const float fa = static_cast<float>(fWidth) / 2, fb = static_cast<float>(fDepth) / 2;
  const float c[5][2] = {{-fa, fb}, {fa, fb}, {fa, -fb}, {-fa, -fb}, {-fa, fb}};
  std::vector<float> v;
  for (int i = 0; i < 4; ++i)
    for (int k = i; k <= i + 1; ++k) {
      const float u = c[k][0], w = c[k][1];
      const float p[3][3] = {{u, 0, w}, {u, w, 0}, {0, u, w}};
      v.insert(v.end(), p[ePlane], p[ePlane] + 3);
    }
  Strip(r, g, b, a, QV_LINE_SEGMENTS, v);
}

void QvUniDrawer::Line_Circle_GL(float r, float g, float b, float a, double fRadius, int ePlane, int nResolution) {
  if (!(fRadius > 0.0) || !Fits(nResolution, kMaxRingPoints)) return;
  if (ePlane < QV_AXISPLANE_XZ || ePlane > QV_AXISPLANE_YZ) return;
  float c = 0, s = 0;
  Step(nResolution, &c, &s);
  float u = static_cast<float>(fRadius), w = 0;
  std::vector<float> v;
  for (int i = 0; i <= nResolution; ++i) {
    if (i > 0) {
      const float u2 = u * c - w * s;
      w = u * s + w * c;
      u = u2;
    }
    const float p[3][3] = {{u, 0, w}, {u, w, 0}, {0, u, w}};
    v.insert(v.end(), p[ePlane], p[ePlane] + 3);
  }
  Strip(r, g, b, a, QV_LINE_LOOP, v);
}

void QvUniDrawer::Line_Cylinder_GL(float r, float g, float b, float a, double fRadius, double fHeight, bool bCapped,
                                   int nResolution) {
  if (!(fRadius > 0.0) || !(fHeight > 0.0) || !Fits(nResolution, kMaxRingPoints)) return;
  float c = 0, s = 0;
  Step(nResolution, &c, &s);
  const float R = static_cast<float>(fRadius), h = static_cast<float>(fHeight) / 2;
  for (const float y : {-h, 0.0f, h}) {
    std::vector<float> v;
    float x = R, z = 0;
    for (int i = 0; i <= nResolution; ++i) {
      if (i > 0) {
        const float x2 = x * c - z * s;
        z = z * c + x * s;
        x = x2;
      }
      v.insert(v.end(), {x, y, z});
    }
    Strip(r, g, b, a, QV_LINE_LOOP, v);
  }
  for (int nPass = 0; nPass < 2; ++nPass) {
    if (nPass == 1) TurnedAboutY(45);
    Segment(r, g, b, a, 0, -h, R, 0, h, R);
    Segment(r, g, b, a, 0, -h, -R, 0, h, -R);
    Segment(r, g, b, a, R, -h, 0, R, h, 0);
    Segment(r, g, b, a, -R, -h, 0, -R, h, 0);
    if (bCapped)
      for (const float y : {-h, h}) {
        Segment(r, g, b, a, -R, y, 0, R, y, 0);
        Segment(r, g, b, a, 0, y, -R, 0, y, R);
      }
    if (nPass == 1) QvPipelineGL::ext_glPopMatrix(true);
  }
}

void QvUniDrawer::Line_Sphere_GL(float r, float g, float b, float a, double fRadius, int nResolution) {
  if (!(fRadius > 0.0) || !Fits(nResolution, kMaxSpherePoints)) return;
  std::vector<double> X(static_cast<std::size_t>(nResolution)), Y(X.size()), C(X.size()), D(X.size());
  QvVector4f::DefCirclePts_real(X.data(), Y.data(), nResolution);
  QvVector4f::DefCirclePts_real(C.data(), D.data(), nResolution);
  for (std::size_t k = 0; k < X.size(); ++k) {
    X[k] *= fRadius;
    Y[k] *= fRadius;
  }
  const std::size_t n = X.size();
  for (std::size_t j = 0; j < n; j += 2) {
    std::vector<float> v;
    for (std::size_t k = 0; k < n; ++k)
      v.insert(v.end(), {static_cast<float>(C[k] * X[j]), static_cast<float>(Y[j]), static_cast<float>(D[k] * X[j])});
    Strip(r, g, b, a, QV_LINE_STRIP, v);
  }
  for (int nPass = 0; nPass < 2; ++nPass) {
    if (nPass == 1) TurnedAboutY(45);
    std::vector<float> v[4];
    for (std::size_t k = 0; k < n; ++k) {
      const float x = static_cast<float>(X[k]), y = static_cast<float>(Y[k]);
      v[0].insert(v[0].end(), {x, y, 0});
      v[1].insert(v[1].end(), {-x, y, 0});
      v[2].insert(v[2].end(), {0, y, x});
      v[3].insert(v[3].end(), {0, y, -x});
    }
    for (const std::vector<float>& k : v) Strip(r, g, b, a, QV_LINE_STRIP, k);
    if (nPass == 1) QvPipelineGL::ext_glPopMatrix(true);
  }
}

int QvUniDrawer::Get_fVectorTextPts(int e, std::vector<float>& vfPts, std::vector<unsigned>& vnStrokes) {
  if (e < 1 || e > 6) return 0;
  const bool bLetter = e <= 3;
  const float P = bLetter ? 0.0f : 0.35f, O = bLetter ? 1.0f : 0.65f;
  const float L = bLetter ? 0.0f : 0.25f, H = bLetter ? 1.0f : 0.75f;
  const float w = O - P, R = 0.1f * w, S = (w - 2 * R) * 0.33f * 0.5f;
  float x[9] = {P, P + S, P + 2 * S, P + 2 * S + R, P + w / 2, O - 2 * S - R, O - 2 * S, O - S, O};
  float y[5] = {L, L + 0.25f * (H - L), L + 0.5f * (H - L), L + 0.75f * (H - L), H};
  if (e == 6) {
    for (float& f : x) f = P + O - f;
    for (float& f : y) f = L + H - f;
  }
  // Strokes as (x stop, y stop) pairs, -1 ending a stroke.
  static const std::vector<int> s_avStrokes[7] = {
      {},
      {0, 0, 8, 4, -1, 8, 0, 0, 4, -1},
      {4, 0, 4, 2, -1, 0, 4, 4, 2, 8, 4, -1},
      {0, 4, 8, 4, 0, 0, 8, 0, -1},
      {0, 0, 0, 4, 1, 2, 2, 4, 2, 0, -1, 3, 0, 3, 2, 4, 4, 5, 2, 5, 0, -1, 3, 2, 5, 2, -1, 6, 2, 6, 1, 7, 0, 8, 1, 8, 4,
       -1},
      {0, 0, 0, 4, 1, 2, 2, 4, 2, 0, -1, 4, 0, 4, 4, -1, 6, 0, 6, 4, 8, 0, 8, 4, -1},
      {0, 0, 0, 4, 1, 4, 2, 3, 2, 1, 1, 0, 0, 0, -1, 4, 0, 4, 4, -1, 6, 0, 6, 4, 7, 2, 8, 4, 8, 0, -1}};
  unsigned n = 0;
  const std::vector<int>& v = s_avStrokes[e];
  for (std::size_t i = 0; i < v.size();) {
    if (v[i] < 0) {
      vnStrokes.push_back(n);
      n = 0;
      ++i;
      continue;
    }
    vfPts.push_back(x[v[i]]);
    vfPts.push_back(y[v[i + 1]]);
    ++n;
    i += 2;
  }
  return bLetter ? 1 : 3;
}
