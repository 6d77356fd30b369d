// Sampling, drawing, hit-testing, cutting and searching one cubic Bezier segment.
//
// Sections:
// ---- Sampling and the diagnostic drawing ----
// ---- Conversions ----
// ---- GL drawing and hit test ----
// ---- Subdivision and transform ----
// ---- Crossings with parameter lines ----
#include "geometry/QvSegment.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

// ---- Sampling and the diagnostic drawing ----

void QvSegment::Get_fPoint(double t, double* px, double* py) const {
  // The Bernstein weights sum to 1 for any t, so the point is a weighted mean of the four control
  // points: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  *px = b0 * m_fPts[0][0] + b1 * m_fPts[1][0] + b2 * m_fPts[2][0] + b3 * m_fPts[3][0];
  *py = b0 * m_fPts[0][1] + b1 * m_fPts[1][1] + b2 * m_fPts[2][1] + b3 * m_fPts[3][1];
}

namespace {

constexpr int kMaxDrawSamples = 164;
constexpr double kPixelRange = 16000.0;

// A point through the pipeline's global matrix into window pixels; false beyond the range.
bool ToWindow(double x, double y, bool bRangeTest, float* pf) {
  QvVector4f v(x, y, 0.0);
  QvVector4f p = QvItem::m_pipelineQV.m_mGlobal.MultVec(&v);
  // With w = 0 the point keeps its undivided coordinates, so no division by zero reaches the range
  // test.
  if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
  // Written as a negated "within range" so that a NaN coordinate, for which every comparison is
  // false, is turned away too.
  if (bRangeTest && !(std::fabs(p.m_fX) <= kPixelRange && std::fabs(p.m_fY) <= kPixelRange)) return false;
  pf[0] = static_cast<float>(p.m_fX);
  pf[1] = static_cast<float>(p.m_fY);
  return true;
}

}  // namespace

void QvSegment::Draw(double fScale, int n, bool bControls) const {
  // At least two samples, or the step 1 / (n - 1) below would divide by zero.
  n = std::min(kMaxDrawSamples, std::max(2, n));
  // The scaling is done on a copy, before the global matrix is applied; the segment itself stays
  // unchanged.
  QvSegment scaled = *this;
  for (auto& p : scaled.m_fPts)
    for (double& f : p) f *= fScale;
  glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glLineWidth(1.0f);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  bool bOpen = false;
  const double step = 1.0 / (n - 1);
  double t = 0.0;
  for (int j = 1; j <= n; ++j, t += step) {
    double x, y;
    // The last sample takes exactly 1.0, since the summed steps may miss it by rounding. The curve
    // is walked from its last control point to its first, which leaves its shape the same.
    scaled.Get_vParamPt(j == n ? 1.0 : t, &x, &y);
    float af[2];
    if (!ToWindow(x, y, true, af)) {
      // bOpen keeps glBegin and glEnd paired: a strip is closed here only if one was begun, and
      // the next sample in range starts a new one.
      if (bOpen) glEnd();
      bOpen = false;
      continue;
    }
    if (!bOpen) glBegin(GL_LINE_STRIP);
    bOpen = true;
    glVertex2fv(af);
  }
  if (bOpen) glEnd();
  if (bControls) {
    float aEnds[2][2];
    // Without the range test ToWindow always writes its result, so both ends are set wherever they
    // fall.
    ToWindow(scaled.m_fPts[0][0], scaled.m_fPts[0][1], false, aEnds[0]);
    ToWindow(scaled.m_fPts[3][0], scaled.m_fPts[3][1], false, aEnds[1]);
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    glVertex2fv(aEnds[0]);
    glVertex2fv(aEnds[1]);
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (const auto& p : scaled.m_fPts) {
      float af[2];
      if (ToWindow(p[0], p[1], true, af)) glVertex2fv(af);
    }
    glEnd();
  }
  glPopAttrib();
}

// ---- Conversions ----

void QvSegment::Linear_To_Cubic(double x0, double y0, double x3, double y3) {
  // The factors are the stored files' own, not exact thirds: paths read back to the same points.
  const double f1 = static_cast<double>(0.33f), f2 = static_cast<double>(0.66f);
  Set(0, x0, y0);
  Set(1, x0 + f1 * (x3 - x0), y0 + f1 * (y3 - y0));
  Set(2, x0 + f2 * (x3 - x0), y0 + f2 * (y3 - y0));
  Set(3, x3, y3);
}

void QvSegment::Quadratic_To_Cubic(double x0, double y0, double cx, double cy, double x3, double y3) {
  Set(0, x0, y0);
  // Each inner point lies two thirds of the way from its end point to the quadratic's control
  // point: for x0 = 0, cx = 3, x3 = 6 the inner x values are 2 and 4.
  Set(1, x0 / 3.0 + 2.0 * cx / 3.0, y0 / 3.0 + 2.0 * cy / 3.0);
  Set(2, 2.0 * cx / 3.0 + x3 / 3.0, 2.0 * cy / 3.0 + y3 / 3.0);
  Set(3, x3, y3);
}

void QvSegment::Get_vParamPt(double t, double* px, double* py) const { Get_fPoint(1.0 - t, px, py); }

// ---- GL drawing and hit test ----

void QvSegment::Draw_GL(int n, const double* rgb, const double* rgb2, double fAlpha, bool bSmooth, bool,
                        bool bShaded, bool bAlternate, bool bControlPts) const {
  constexpr int kSamples = 30;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  if (bSmooth) glEnable(GL_LINE_SMOOTH);
  // The curve is sampled once, and every strip below reuses these points, so strips of different
  // widths share one centre line.
  std::vector<float> v(2 * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    double x, y;
    Get_fPoint(static_cast<double>(i) / (kSamples - 1), &x, &y);
    v[2 * i] = static_cast<float>(x);
    v[2 * i + 1] = static_cast<float>(y);
  }
  const int nWidth = std::max(1, n);
  const int nStrips = bShaded ? nWidth : 1;
  // The widest strip is drawn first and, with the depth test off, the narrower ones are laid over
  // it. For a shaded n of 4 the widths are 4, 3, 2, 1 and w is 0, 0.25, 0.5, 0.75, so the second
  // colour is never fully reached.
  for (int k = 0; k < nStrips; ++k) {
    // Narrower strips come nearer the second colour: the cable's highlight runs along its middle.
    const double w = bShaded ? static_cast<double>(k) / nWidth : 0.0;
    glLineWidth(static_cast<float>(nWidth - k));
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < kSamples; ++i) {
      // Odd samples go only half as far towards the second colour. Unshaded, w is 0 and only the
      // first colour shows, yet rgb2 is still read and must point to three values.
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
  if (bSmooth) QvGeoGL::EndSmoothLines_GL();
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
  // A Bezier curve stays within the box of its control points, so a point outside it is dismissed
  // without sampling.
  if (x < x0 || x > x1 || y < y0 || y > y1 || n < 1) return false;
  for (int i = 0; i < n; ++i) {
    double sx, sy;
    Get_fPoint(n == 1 ? 0.0 : static_cast<double>(i) / (n - 1), &sx, &sy);
    const double d = std::hypot(sx - x, sy - y);
    // The first sample near enough ends the search, so the distance given is that sample's and not
    // necessarily the smallest.
    if (d <= fTolerance) {
      if (pfDistance) *pfDistance = static_cast<float>(d);
      return true;
    }
  }
  return false;
}

// ---- Subdivision and transform ----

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
  // Both halves are built aside because the pointers above still read this segment's points, which
  // a target may share. Assigning whole segments also sets the targets' m_n0 and m_n1 to 0.
  QvSegment left, right;
  for (int i = 0; i < 4; ++i) {
    left.Set(i, aLeft[i][0], aLeft[i][1]);
    right.Set(i, aRight[i][0], aRight[i][1]);
  }
  *pLeft = left;
  *pRight = right;
}

bool QvSegment::SubdivideIn3(double t1, double t2, QvSegment* pThree) const {
  // The negated test refuses NaN as well, and t1 < 1 keeps the divisor below from being zero.
  if (!pThree || !(t1 > 0.0 && t1 < t2 && t2 < 1.0)) return false;
  QvSegment rest;
  // For cuts at 0.25 and 0.5, the rest covers 0.25 to 1 and is cut at 0.25 / 0.75, a third of its
  // own length in t.
  Split(t1, &pThree[0], &rest);
  // The second cut, measured on what is left after the first.
  rest.Split((t2 - t1) / (1.0 - t1), &pThree[1], &pThree[2]);
  return true;
}

void QvSegment::GetSegmentPts(std::vector<QvVector4f>& vPts) const {
  for (const auto& pt : m_fPts) vPts.push_back(QvVector4f(pt[0], pt[1], 0.0));
}

void QvSegment::GetSegment(double (*pts)[2]) const {
  for (int i = 0; i < 4; ++i) {
    pts[i][0] = m_fPts[i][0];
    pts[i][1] = m_fPts[i][1];
  }
}

void QvSegment::SetSegment(const double (*pts)[2]) {
  for (int i = 0; i < 4; ++i) Set(i, pts[i][0], pts[i][1]);
}

void QvSegment::SubdivideIn2(double s, double (*A)[2], double (*B)[2]) {
  for (int c = 0; c < 2; ++c) {
    // One coordinate at a time, column k holds the k-th round of interpolation. The diagonal gives
    // the first piece and the last row, read backwards, the second: 0, 2, 4, 6 at s = 0.5 become
    // 0, 1, 2, 3 and 3, 4, 5, 6.
    double a[4][4];
    for (int i = 0; i < 4; ++i) a[i][0] = A[i][c];
    for (int k = 1; k <= 3; ++k)
      for (int i = k; i <= 3; ++i) a[i][k] = (1 - s) * a[i - 1][k - 1] + s * a[i][k - 1];
    for (int i = 0; i < 4; ++i) {
      B[i][c] = a[3][3 - i];
      A[i][c] = a[i][i];
    }
  }
}

void QvSegment::SubdivideIn3(double s1, double s2, double (*A)[2], double (*B)[2], double (*C)[2]) {
  // SubdivideIn2 cuts its first array in place, so the input moves from B to A first; the three
  // arrays must not overlap.
  for (int i = 0; i < 4; ++i) {
    A[i][0] = B[i][0];
    A[i][1] = B[i][1];
  }
  double rest[4][2];
  SubdivideIn2(s1, A, rest);
  // The second cut, measured on what is left after the first.
  const double r = (s2 - s1) / (1.0 - s1);
  for (int i = 0; i < 4; ++i) {
    B[i][0] = rest[i][0];
    B[i][1] = rest[i][1];
  }
  SubdivideIn2(r, B, C);
}

void QvSegment::SubdivideIn2(double t, QvSegment* pFirst, QvSegment* pSecond) const {
  double A[4][2], B[4][2];
  GetSegment(A);
  SubdivideIn2(t, A, B);
  // SetSegment writes only the points, so a target keeps its m_n0 and m_n1.
  if (pFirst) pFirst->SetSegment(A);
  if (pSecond) pSecond->SetSegment(B);
}

void QvSegment::SubdivideIn3(double t1, double t2, QvSegment* pFirst, QvSegment* pSecond, QvSegment* pThird) const {
  double A[4][2], B[4][2], C[4][2];
  GetSegment(B);
  SubdivideIn3(t1, t2, A, B, C);
  if (pFirst) pFirst->SetSegment(A);
  if (pSecond) pSecond->SetSegment(B);
  if (pThird) pThird->SetSegment(C);
}

void QvSegment::Transform(const QvMatrix4f* pM) {
  if (!pM) return;
  for (auto& p : m_fPts) {
    double x, y, z, w;
    pM->MultVec(p[0], p[1], 0.0, 1.0, &x, &y, &z, &w);
    p[0] = w != 0.0 ? x / w : x;
    p[1] = w != 0.0 ? y / w : y;
  }
}

// ---- Crossings with parameter lines ----

namespace {

// The larger extent of the four points, the extremes seeded with -1 and 2.
double Get_fSize(const double (*pts)[2]) {
  double fSize = 0.0;
  for (int c = 0; c < 2; ++c) {
    // For coordinates from -1 to 2 the seeds change nothing. Four points at 5 measure 3, from the
    // seed 2, so pieces out there do not pass the size test however small they are.
    double fMax = -1.0, fMin = 2.0;
    for (int i = 0; i < 4; ++i) {
      fMax = std::max(fMax, pts[i][c]);
      fMin = std::min(fMin, pts[i][c]);
    }
    fSize = std::max(fSize, fMax - fMin);
  }
  return fSize;
}

// Past this depth a piece is reported as it is: coordinates far outside the unit square would
// otherwise take hundreds of levels to shrink.
constexpr int kMaxIsectDepth = 48;

}  // namespace

int QvSegment::IsectSubdiv(int depth, qvParamDir eDir, double value, double (*pts)[2], double* out, int index,
                           int nCapacity) {
  if (!out || index >= nCapacity) return 0;
  // c is the coordinate compared with value, o the one reported.
  const int c = eDir == QV_PARAMDIR_U ? 0 : 1, o = 1 - c;
  int nBelow = 0, nOn = 0, nAbove = 0;
  for (int i = 0; i < 4; ++i) {
    if (pts[i][c] == value) ++nOn;
    else if (pts[i][c] < value) ++nBelow;
    else ++nAbove;
  }
  // The curve lies within the hull of its control points, so four points strictly on one side rule
  // out a crossing.
  if (nBelow == 4 || nAbove == 4) return 0;
  // A piece that meets the line with a single control point, the rest on one side, counts as no
  // crossing.
  if (nOn == 1 && (nBelow == 3 || nAbove == 3)) return 0;
  // A piece lying along the line has no single crossing: its two ends are reported, or just the
  // first when one slot is left.
  if (nOn == 4) {
    out[index] = pts[0][o];
    if (index + 1 >= nCapacity) return 1;
    out[index + 1] = pts[3][o];
    return 2;
  }
  // Starting from depth 1, even a tiny segment is split twice before its pieces may be reported,
  // each as the mean of its four points.
  if ((Get_fSize(pts) <= 0.01 && depth >= 3) || depth >= kMaxIsectDepth) {
    out[index] = (pts[0][o] + pts[1][o] + pts[2][o] + pts[3][o]) * 0.25;
    return 1;
  }
  double A[4][2], C[4][2];
  // pts is both the input and the middle piece afterwards, which is why the caller's points are
  // lost.
  SubdivideIn3(0.33, 0.66, A, pts, C);
  // The pieces are searched in curve order, each writing after the crossings already found, so
  // results follow rising t; once out is full the remaining calls return 0 at once.
  int n = IsectSubdiv(depth + 1, eDir, value, A, out, index, nCapacity);
  n += IsectSubdiv(depth + 1, eDir, value, pts, out, index + n, nCapacity);
  n += IsectSubdiv(depth + 1, eDir, value, C, out, index + n, nCapacity);
  return n;
}
