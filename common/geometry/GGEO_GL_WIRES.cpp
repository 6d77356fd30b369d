// The scene's wire shapes: a box, a plane outline, a circle, a cylinder and a sphere, centred on
// the origin, in one colour and lines of width 1. The texture shape's gizmo and the interface's
// drawing kit (QvUniDrawer) draw them alike.
#include "geometry/GGEO_GL.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "geometry/GGEO_PIPELINE_GL.h"
#include "maths/MVECTOR.h"

namespace {

// Upper limits on nResolution for rings and for the sphere; a larger value makes the shape return
// without drawing.
constexpr int kMaxRingPoints = 511;
constexpr int kMaxSpherePoints = 163;

// The lower limit of 2 also keeps Step from dividing by zero, as it divides by nResolution - 1.
bool Fits(int nResolution, int nMax) { return nResolution >= 2 && nResolution <= nMax; }

// The whole-degree step of a ring, as radians.
void Step(int nResolution, float* pc, float* ps) {
  // Integer division drops the fraction: 37 points give 360 / 36 = 10 degrees, while 50 give 7.
  const int nDegrees = 360 / (nResolution - 1);
  const float f = static_cast<float>(nDegrees) * 0.017453292f;
  *pc = std::cos(f);
  *ps = std::sin(f);
}

// The mode e decides how the points are joined, so this draws loops and separate segments too. v
// must hold whole x, y, z triples: 30 floats go out as 10 points.
void Strip(float r, float g, float b, float a, qvLine e, const std::vector<float>& v) {
  QvGeoGL::Lines_GL(r, g, b, a, e, QV_DIMENSION_3D, static_cast<int>(v.size() / 3), v.data(), nullptr, 1.0f);
}

void Segment(float r, float g, float b, float a, float x1, float y1, float z1, float x2, float y2, float z2) {
  QvGeoGL::Line_GL_3D(r, g, b, a, x1, y1, z1, x2, y2, z2, 1.0f);
}

// Leaves the matrix pushed, so the caller must call ext_glPopMatrix(true) after its turned lines,
// or the turn would carry over into later drawing.
void TurnedAboutY(float fDegrees) {
  QvPipelineGL::ext_glPushMatrix(true);
  glRotatef(fDegrees, 0, 1, 0);
}

}  // namespace

void QvGeoGL::Line_Box_GL(float r, float g, float b, float a, double fSizeX, double fSizeY, double fSizeZ) {
  const float hx = static_cast<float>(fSizeX) / 2, hy = static_cast<float>(fSizeY) / 2,
              hz = static_cast<float>(fSizeZ) / 2;
  // Ten points trace the top rectangle, drop down the edge at (-hx, hz) and trace the bottom one,
  // nine edges in all. The three upright edges still missing follow as segments.
  const std::vector<float> v = {-hx, hy,  hz, -hx, hy,  -hz, hx, hy,  -hz, hx, hy,  hz, -hx, hy,  hz,
                                -hx, -hy, hz, -hx, -hy, -hz, hx, -hy, -hz, hx, -hy, hz, -hx, -hy, hz};
  Strip(r, g, b, a, QV_LINE_STRIP, v);
  Segment(r, g, b, a, -hx, hy, -hz, -hx, -hy, -hz);
  Segment(r, g, b, a, hx, hy, -hz, hx, -hy, -hz);
  Segment(r, g, b, a, hx, hy, hz, hx, -hy, hz);
}

void QvGeoGL::Line_Plane_GL(float r, float g, float b, float a, double fWidth, double fDepth, int ePlane) {
  // ePlane picks a row of p below, whose rows are XZ, XY and YZ, so a value outside that range
  // must not get through.
  if (ePlane < QV_AXISPLANE_XZ || ePlane > QV_AXISPLANE_YZ) return;
  const float fa = static_cast<float>(fWidth) / 2, fb = static_cast<float>(fDepth) / 2;
  const float c[5][2] = {{-fa, fb}, {fa, fb}, {fa, -fb}, {-fa, -fb}, {-fa, fb}};
  std::vector<float> v;
  // Each side goes in as its own pair of points. The first corner is repeated in c so that i = 3
  // can close the outline: 4 sides, 8 points.
  for (int i = 0; i < 4; ++i)
    for (int k = i; k <= i + 1; ++k) {
      const float u = c[k][0], w = c[k][1];
      const float p[3][3] = {{u, 0, w}, {u, w, 0}, {0, u, w}};
      v.insert(v.end(), p[ePlane], p[ePlane] + 3);
    }
  Strip(r, g, b, a, QV_LINE_SEGMENTS, v);
}

void QvGeoGL::Line_Circle_GL(float r, float g, float b, float a, double fRadius, int ePlane, int nResolution) {
  // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
  if (!(fRadius > 0.0) || !Fits(nResolution, kMaxRingPoints)) return;
  if (ePlane < QV_AXISPLANE_XZ || ePlane > QV_AXISPLANE_YZ) return;
  float c = 0, s = 0;
  Step(nResolution, &c, &s);
  float u = static_cast<float>(fRadius), w = 0;
  std::vector<float> v;
  // A resolution of 5 steps by 90 degrees and stores six points, from 0 to 450 degrees; the loop's
  // closing line then retraces the first quarter.
  for (int i = 0; i <= nResolution; ++i) {
    if (i > 0) {
      // Turns the last point by one step. u2 waits in a temporary because w still needs the old u.
      const float u2 = u * c - w * s;
      w = u * s + w * c;
      u = u2;
    }
    const float p[3][3] = {{u, 0, w}, {u, w, 0}, {0, u, w}};
    v.insert(v.end(), p[ePlane], p[ePlane] + 3);
  }
  Strip(r, g, b, a, QV_LINE_LOOP, v);
}

void QvGeoGL::Line_Cylinder_GL(float r, float g, float b, float a, double fRadius, double fHeight, bool bCapped,
                                   int nResolution) {
  if (!(fRadius > 0.0) || !(fHeight > 0.0) || !Fits(nResolution, kMaxRingPoints)) return;
  float c = 0, s = 0;
  Step(nResolution, &c, &s);
  const float R = static_cast<float>(fRadius), h = static_cast<float>(fHeight) / 2;
  // Rings at the bottom, the middle and the top, drawn whether or not the cylinder is capped.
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
  // Each pass draws four upright lines a quarter turn apart; the second, turned by 45 degrees,
  // brings them to eight. Caps gain two diameters a pass, four each in the end.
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

void QvGeoGL::Line_Sphere_GL(float r, float g, float b, float a, double fRadius, int nResolution) {
  if (!(fRadius > 0.0) || !Fits(nResolution, kMaxSpherePoints)) return;
  std::vector<double> X(static_cast<std::size_t>(nResolution)), Y(X.size()), C(X.size()), D(X.size());
  QvVector4f::DefCirclePts_real(X.data(), Y.data(), nResolution);
  QvVector4f::DefCirclePts_real(C.data(), D.data(), nResolution);
  // Only X and Y take the radius. C and D stay unscaled, since they are multiplied by X[j] below
  // and would otherwise apply the radius twice.
  for (std::size_t k = 0; k < X.size(); ++k) {
    X[k] *= fRadius;
    Y[k] *= fRadius;
  }
  const std::size_t n = X.size();
  // Every second outline point gives a level ring at height Y[j], with X[j] as its radius.
  for (std::size_t j = 0; j < n; j += 2) {
    std::vector<float> v;
    for (std::size_t k = 0; k < n; ++k)
      v.insert(v.end(), {static_cast<float>(C[k] * X[j]), static_cast<float>(Y[j]), static_cast<float>(D[k] * X[j])});
    Strip(r, g, b, a, QV_LINE_STRIP, v);
  }
  for (int nPass = 0; nPass < 2; ++nPass) {
    if (nPass == 1) TurnedAboutY(45);
    // The outline and its mirror image, in the XY plane and in the YZ plane; the second pass
    // repeats all four turned by 45 degrees.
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
