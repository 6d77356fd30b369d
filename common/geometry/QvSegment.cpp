// Sampling, drawing, hit-testing and cutting one cubic Bezier segment.
#include "geometry/QvSegment.h"

#include "maths/MVECTOR.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

void QvSegment::Get_fPoint(double t, double* px, double* py) const {
  const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  *px = b0 * m_fPts[0][0] + b1 * m_fPts[1][0] + b2 * m_fPts[2][0] + b3 * m_fPts[3][0];
  *py = b0 * m_fPts[0][1] + b1 * m_fPts[1][1] + b2 * m_fPts[2][1] + b3 * m_fPts[3][1];
}

void QvSegment::Draw_GL(int n, const double* rgb, const double* rgb2, double fAlpha, bool bSmooth, bool,
                        bool bShaded, bool bAlternate, bool bControlPts) const {
  constexpr int kSamples = 30;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (bSmooth) glEnable(GL_LINE_SMOOTH);
  std::vector<float> v(2 * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    double x, y;
    Get_fPoint(static_cast<double>(i) / (kSamples - 1), &x, &y);
    v[2 * i] = static_cast<float>(x);
    v[2 * i + 1] = static_cast<float>(y);
  }
  const int nWidth = std::max(1, n);
  const int nStrips = bShaded ? nWidth : 1;
  for (int k = 0; k < nStrips; ++k) {
    // Narrower strips come nearer the second colour: the cable's highlight runs along its middle.
    const double w = bShaded ? static_cast<double>(k) / nWidth : 0.0;
    glLineWidth(static_cast<float>(nWidth - k));
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < kSamples; ++i) {
      const double f = (bAlternate && (i % 2)) ? 0.5 * w : w;
      glColor4d(rgb[0] * (1 - f) + rgb2[0] * f, rgb[1] * (1 - f) + rgb2[1] * f, rgb[2] * (1 - f) + rgb2[2] * f,
                fAlpha);
      glVertex2f(v[2 * i], v[2 * i + 1]);
    }
    glEnd();
  }
  if (bControlPts) {
    glPointSize(3);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_POINTS);
    for (const auto& p : m_fPts) glVertex2d(p[0], p[1]);
    glEnd();
    glPointSize(1);
  }
  glLineWidth(1);
  glPopAttrib();
}

bool QvSegment::Get_bHitTest(double x, double y, int n, double fTolerance, float* pfDistance) const {
  double x0 = 20000, y0 = 20000, x1 = -20000, y1 = -20000;
  for (const auto& p : m_fPts) {
    x0 = std::min(x0, std::clamp(p[0], -20000.0, 20000.0));
    x1 = std::max(x1, std::clamp(p[0], -20000.0, 20000.0));
    y0 = std::min(y0, std::clamp(p[1], -20000.0, 20000.0));
    y1 = std::max(y1, std::clamp(p[1], -20000.0, 20000.0));
  }
  if (x < x0 || x > x1 || y < y0 || y > y1 || n < 1) return false;
  for (int i = 0; i < n; ++i) {
    double sx, sy;
    Get_fPoint(n == 1 ? 0.0 : static_cast<double>(i) / (n - 1), &sx, &sy);
    const double d = std::hypot(sx - x, sy - y);
    if (d <= fTolerance) {
      if (pfDistance) *pfDistance = static_cast<float>(d);
      return true;
    }
  }
  return false;
}

void QvSegment::Split(double t, QvSegment* pLeft, QvSegment* pRight) const {
  const auto mix = [t](const double* a, const double* b, double* out) {
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
  };
  double a[2], b[2], c[2], d[2], e[2], m[2];
  mix(m_fPts[0], m_fPts[1], a);
  mix(m_fPts[1], m_fPts[2], b);
  mix(m_fPts[2], m_fPts[3], c);
  mix(a, b, d);
  mix(b, c, e);
  mix(d, e, m);
  const double* const aLeft[4] = {m_fPts[0], a, d, m};
  const double* const aRight[4] = {m, e, c, m_fPts[3]};
  QvSegment left, right;
  for (int i = 0; i < 4; ++i) {
    left.Set(i, aLeft[i][0], aLeft[i][1]);
    right.Set(i, aRight[i][0], aRight[i][1]);
  }
  *pLeft = left;
  *pRight = right;
}

bool QvSegment::SubdivideIn3(double t1, double t2, QvSegment* pThree) const {
  if (!pThree || !(t1 > 0.0 && t1 < t2 && t2 < 1.0)) return false;
  QvSegment rest;
  Split(t1, &pThree[0], &rest);
  // The second cut, measured on what is left after the first.
  rest.Split((t2 - t1) / (1.0 - t1), &pThree[1], &pThree[2]);
  return true;
}

void QvSegment::GetSegmentPts(std::vector<QvVector4f>& vPts) const {
  for (const auto& pt : m_fPts) vPts.push_back(QvVector4f(pt[0], pt[1], 0.0));
}
