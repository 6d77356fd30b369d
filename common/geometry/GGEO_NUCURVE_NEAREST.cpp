// The point of a curve nearest to a given point: exactly on a single cubic Bezier segment in the
// plane (Schneider's method: (C(t) − P)·C'(t) = 0 as a degree-5 Bezier polynomial whose roots are
// isolated by subdividing its control polygon), approximately by halving the segment, and on any
// curve by bisection towards the foot of the perpendicular, optionally in window coordinates.
//
// Sections:
// ---- Exact form ----
// ---- Approximate form ----
// ---- Bisection ----
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"
#include "maths/MPIPELINE.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int s_nMaxDepth = 64;
const double s_fEpsilon = std::ldexp(1.0, -65);
// Entry [j][i] is C(2,j)·C(3,i)/C(5,i+j), the weight of d[j]·c[i] in the product of a quadratic
// and a cubic Bezier: [1][1] is 2·3/10 = 0.6.
const double s_z[3][4] = {{1.0, 0.6, 0.3, 0.1}, {0.4, 0.6, 0.6, 0.4}, {0.1, 0.3, 0.6, 1.0}};

double Dist3(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

}  // namespace

// ---- Exact form ----

QvVector4f* QvNuCurve::ConvertToBezierForm(const QvVector4f* pP, const QvVector4f* V) {
  // c holds the vectors from P to the control points, d the control points of the derivative;
  // products with the same j + i add up to one coefficient. Spacing x at k/5 makes x the curve
  // parameter. The caller owns the returned array.
  QvVector4f c[4], d[3];
  for (int i = 0; i < 4; ++i) c[i] = V[i] - *pP;
  for (int i = 0; i < 3; ++i) d[i] = (V[i + 1] - V[i]) * 3.0;
  double cd[3][4];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) cd[j][i] = d[j].DotProd(c[i]);
  QvVector4f* w = new QvVector4f[6];
  for (int k = 0; k < 6; ++k) w[k].Set(k / 5.0, 0.0, 0.0, 1.0);
  for (int k = 0; k < 6; ++k)
    for (int j = std::max(0, k - 3); j <= std::min(k, 2); ++j) w[k].m_fY += cd[j][k - j] * s_z[j][k - j];
  return w;
}

int QvNuCurve::CrossingCount(const QvVector4f* w, int degree) {
  int n = 0;
  // Zero counts as positive, so a polygon that touches the axis from above without going below it
  // has no crossing. The heights 3, -1, -2, 4, 5, 6 have two.
  bool bNeg = w[0].m_fY < 0.0;
  for (int i = 1; i <= degree; ++i) {
    const bool b = w[i].m_fY < 0.0;
    if (b != bNeg) ++n;
    bNeg = b;
  }
  return n;
}

bool QvNuCurve::ControlPolygonFlatEnough(const QvVector4f* w, int degree) {
  const double a = w[0].m_fY - w[degree].m_fY, b = w[degree].m_fX - w[0].m_fX;
  const double c = w[0].m_fX * w[degree].m_fY - w[degree].m_fX * w[0].m_fY;
  const double ab = a * a + b * b;
  double above = 0.0, below = 0.0;
  for (int i = 1; i < degree; ++i) {
    double s = a * w[i].m_fX + b * w[i].m_fY + c;
    s = s > 0.0 ? s * s / ab : -(s * s / ab);
    above = std::max(above, s);
    below = std::min(below, s);
  }
  // Ends of equal height give a line parallel to the axis, which has no single intercept to bound,
  // so the caller has to split further.
  if (a == 0.0) return false;
  const double x1 = -(c + above) / a, x2 = -(c + below) / a;
  return 0.5 * std::fabs(x1 - x2) < s_fEpsilon;
}

double QvNuCurve::ComputeXIntercept(const QvVector4f* w, int degree) {
  // Needs ends of different height, which FindRoots ensures by calling it with exactly one sign
  // change. Ends (0,-1) and (1,3) give 0 + 1·1/4 = 0.25.
  return w[0].m_fX - w[0].m_fY * (w[degree].m_fX - w[0].m_fX) / (w[degree].m_fY - w[0].m_fY);
}

QvVector4f QvNuCurve::Bezier(const QvVector4f* V, int degree, double t, QvVector4f* pLeft, QvVector4f* pRight) {
  // The entries T[r][0] are the left half's points and T[r][degree - r] the right half's. Blending
  // happens in this local table, so the outputs may overwrite V; its size allows a degree up to 5.
  QvVector4f T[6][6];
  for (int j = 0; j <= degree; ++j) T[0][j] = V[j];
  for (int r = 1; r <= degree; ++r)
    for (int j = 0; j <= degree - r; ++j)
      T[r][j].Set((1 - t) * T[r - 1][j].m_fX + t * T[r - 1][j + 1].m_fX,
                  (1 - t) * T[r - 1][j].m_fY + t * T[r - 1][j + 1].m_fY, 0.0, 1.0);
  for (int j = 0; j <= degree; ++j) {
    if (pLeft) pLeft[j] = T[j][0];
    if (pRight) pRight[j] = T[degree - j][j];
  }
  return T[degree][0];
}

int QvNuCurve::FindRoots(QvVector4f* w, int degree, double* pRoots, int depth) {
  // The count bounds the number of roots in the piece: none ends the search, one is pinned down
  // once the polygon is flat or the depth limit is reached, more than one means splitting.
  const int n = CrossingCount(w, degree);
  if (n == 0) return 0;
  if (n == 1) {
    if (depth >= s_nMaxDepth) {
      pRoots[0] = (w[0].m_fX + w[degree].m_fX) / 2.0;
      return 1;
    }
    if (ControlPolygonFlatEnough(w, degree)) {
      pRoots[0] = ComputeXIntercept(w, degree);
      return 1;
    }
  }
  // x is subdivided together with y, so a root found in a half is already a parameter of the whole
  // curve. Taking left before right keeps the roots ascending.
  QvVector4f left[6], right[6];
  double leftRoots[6], rightRoots[6];
  Bezier(w, degree, 0.5, left, right);
  const int nLeft = FindRoots(left, degree, leftRoots, depth + 1);
  const int nRight = FindRoots(right, degree, rightRoots, depth + 1);
  // One root per sign change of the polygon: never more than the degree.
  int nOut = 0;
  for (int i = 0; i < nLeft && nOut < degree; ++i) pRoots[nOut++] = leftRoots[i];
  for (int i = 0; i < nRight && nOut < degree; ++i) pRoots[nOut++] = rightRoots[i];
  return nOut;
}

bool QvNuCurve::GetNearestPtOnCurve_2d_bez(QvVector4f* pP, QvVector4f* pOut, double* pfParam) {
  if (!pP || !Get_bSingleBezier() || m_korder != 4 || !m_pCtlPts) return false;
  QvVector4f V[4];
  for (int i = 0; i < 4; ++i) Get_vVertex(&V[i], i + 1);
  const std::unique_ptr<QvVector4f[]> w(ConvertToBezierForm(pP, V));
  double roots[6];
  const int n = FindRoots(w.get(), 5, roots, 0);
  // The roots are stationary points of the distance and may be farthest ones, and the nearest
  // point can be an end; hence the comparison starts at t = 0 and tries t = 1 last.
  double best = Dist3(*pP, V[0]), t = 0.0;
  for (int i = 0; i < n; ++i) {
    const QvVector4f Q = Bezier(V, 3, roots[i], nullptr, nullptr);
    const double d = Dist3(*pP, Q);
    if (d < best) {
      best = d;
      t = roots[i];
    }
  }
  if (Dist3(*pP, V[3]) < best) t = 1.0;
  if (pOut) *pOut = Bezier(V, 3, t, nullptr, nullptr);
  if (pfParam) *pfParam = t;
  return true;
}

// ---- Approximate form ----

double QvNuCurve::SubdivClosest(int depth, double fTolerance, const double* P, double* pNearest, double V[4][2],
                                double t0, double t1, double* pfParam) {
  // Started at depth 1, the search makes at most 5 halvings, which is 32 leaves; a box smaller
  // than the tolerance ends a branch earlier.
  if (depth != 6) {
    // The extent from the polygon's own box, whatever the size of its coordinates.
    double xmin = V[0][0], xmax = V[0][0], ymin = V[0][1], ymax = V[0][1];
    for (int i = 1; i < 4; ++i) {
      xmin = std::min(xmin, V[i][0]);
      xmax = std::max(xmax, V[i][0]);
      ymin = std::min(ymin, V[i][1]);
      ymax = std::max(ymax, V[i][1]);
    }
    if (!(std::max(xmax - xmin, ymax - ymin) < fTolerance)) {
      double L[4][2], R[4][2];
      for (int c = 0; c < 2; ++c) {
        const double M = (V[0][c] + 3 * V[1][c] + 3 * V[2][c] + V[3][c]) / 8.0;
        L[0][c] = V[0][c];
        L[1][c] = (V[0][c] + V[1][c]) / 2.0;
        L[2][c] = (V[0][c] + 2 * V[1][c] + V[2][c]) / 4.0;
        L[3][c] = M;
        R[0][c] = M;
        R[1][c] = (V[1][c] + 2 * V[2][c] + V[3][c]) / 4.0;
        R[2][c] = (V[2][c] + V[3][c]) / 2.0;
        R[3][c] = V[3][c];
      }
      const double tm = (t0 + t1) / 2.0;
      double QL[2], QR[2], uL = 0, uR = 0;
      const double dL = SubdivClosest(depth + 1, fTolerance, P, QL, L, t0, tm, &uL);
      const double dR = SubdivClosest(depth + 1, fTolerance, P, QR, R, tm, t1, &uR);
      const bool bLeft = dL < dR;
      pNearest[0] = bLeft ? QL[0] : QR[0];
      pNearest[1] = bLeft ? QL[1] : QR[1];
      *pfParam = bLeft ? uL : uR;
      return bLeft ? dL : dR;
    }
  }
  // A leaf: its nearest control point, the first one always taken so that the answer is defined.
  int iBest = 0;
  // The answer is a control point, which need not lie on the curve, with a parameter by thirds:
  // control point 1 of the span 0.25 to 0.5 gives 0.25 + 0.25/3, about 0.333.
  double best = std::hypot(P[0] - V[0][0], P[1] - V[0][1]);
  for (int i = 1; i < 4; ++i) {
    const double d = std::hypot(P[0] - V[i][0], P[1] - V[i][1]);
    if (d < best) {
      best = d;
      iBest = i;
    }
  }
  pNearest[0] = V[iBest][0];
  pNearest[1] = V[iBest][1];
  *pfParam = iBest == 0 ? t0 : (iBest == 3 ? t1 : t0 + iBest * (t1 - t0) / 3.0);
  return best;
}

double QvNuCurve::GetNearestPtOnCurve_2d_bez(QvVector4f* pP, double fTolerance, QvVector4f* pOut, double* pfParam) {
  // A refused input returns 0.0, as a distance of zero does, and leaves pOut and pfParam
  // unwritten.
  if (!pP || !Get_bSingleBezier() || m_korder != 4 || !m_pCtlPts) return 0.0;
  double V[4][2];
  GetSegment(V);
  const double P[2] = {pP->m_fX, pP->m_fY};
  double Q[2] = {0, 0}, t = 0.0;
  const double d = SubdivClosest(1, fTolerance, P, Q, V, 0.0, 1.0, &t);
  if (pOut) pOut->Set(Q[0], Q[1], 0.0, 1.0);
  if (pfParam) *pfParam = t;
  return d;
}

// ---- Bisection ----

double QvNuCurve::PROD(double u, const QvVector4f* pP) const {
  QvVector4f C, T;
  Get_vParamPt(u, &C);
  GetParamTangent(u, &T, false);
  // Zero where the line from P to the curve is perpendicular to the tangent; the absolute value
  // turns that zero into a minimum to descend to.
  return std::fabs((*pP - C).DotProd(T));
}

void QvNuCurve::SubdivSmallestProd(int depth, const QvVector4f* pP, double lo, double hi, double* pfParam) const {
  // Compares the quarter points and keeps the half with the smaller value, at most 23 times when
  // started at 1. Equal values end the search at the middle; where there are several dips it
  // settles in one of them.
  for (; depth != 24; ++depth) {
    const double e = PROD(lo + (hi - lo) / 4.0, pP), f = PROD(lo + 3.0 * (hi - lo) / 4.0, pP);
    if (e == f) break;
    const double mid = (lo + hi) / 2.0;
    if (f > e)
      hi = mid;
    else
      lo = mid;
  }
  *pfParam = (lo + hi) / 2.0;
}

bool QvNuCurve::GetNearestPtOnCurve_3d(QvVector4f* pP, bool bScreen, QvVector4f* pOut, double* pfParam) {
  if (!pP || !Get_bEvaluable()) return false;
  QvMatrixEf* pKept = nullptr;
  if (bScreen) {
    // Transform is given a copy of the control points, and the original matrix is put back below.
    // In between the curve holds transformed points, so pP has to be in those coordinates as well.
    pKept = m_pCtlPts;
    m_pCtlPts = new QvMatrixEf(*pKept);
    QvMatrix4f M = QvItem::m_pipelineQV.m_mGlobal;
    Transform(&M);
  }
  double u = 0.0;
  SubdivSmallestProd(1, pP, (*m_pKnots)[0], (*m_pKnots)[m_nknots - 1], &u);
  // Read before the original points return, so with bScreen the point is in transformed
  // coordinates.
  if (pOut) Get_vParamPt(u, pOut);
  if (pfParam) *pfParam = u;
  if (bScreen) {
    delete m_pCtlPts;
    m_pCtlPts = pKept;
  }
  return true;
}
