// The NURBS curve's read-only geometry: the knot span and basis functions of a parameter, the
// curve point and derivative from the basis (The NURBS Book, A2.1 to A3.1), the same from a span's
// power-basis matrix, vertex bisectors, sample parameters and points, lengths and the knot points.
// Every query asks Get_bEvaluable first, so a curve whose counts do not fit its tables (a damaged
// file) is never read past them.
//
// Sections:
// ---- Basis ----
// ---- Matrix form ----
// ---- Samples ----
// ---- Lengths and knot points ----
#include "geometry/GGEO_NUCURVE.h"

#include "maths/MMATRIXH.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Length3(const QvVector4f& a) { return std::sqrt(a.m_fX * a.m_fX + a.m_fY * a.m_fY + a.m_fZ * a.m_fZ); }

double Dist3(const QvVector4f& a, const QvVector4f& b) {
  return Length3(QvVector4f(a.m_fX - b.m_fX, a.m_fY - b.m_fY, a.m_fZ - b.m_fZ));
}

void Normalize3(QvVector4f* v) {
  const double f = Length3(*v);
  if (f != 0.0) v->Set(v->m_fX / f, v->m_fY / f, v->m_fZ / f, v->m_fW);
}

}  // namespace

// ---- Basis ----

int QvNuCurve::FindKnotIndex(double t) const {
  const QvVectorEf& U = *m_pKnots;
  const int p = m_korder - 1, n = m_npts;
  // At the ends the first and last spans of non-zero length: a knot inserted at an end raises its
  // multiplicity past the order and leaves an empty span there.
  if (t <= U[p]) {
    int s = p;
    while (s < n - 1 && U[s] == U[s + 1]) ++s;
    return s;
  }
  if (t >= U[n]) {
    int s = n - 1;
    while (s > p && U[s] == U[s + 1]) --s;
    return s;
  }
  int low = p, high = n, mid = (low + high) / 2;
  // The guard only matters for knots that decrease (a damaged file): the search then ends anyway.
  for (int nGuard = 0; nGuard < 64 && (t < U[mid] || t >= U[mid + 1]); ++nGuard) {
    if (U[mid] > t) high = mid;
    else low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}

void QvNuCurve::BasicFunc(int s, double t, double* N, double* dN) const {
  const QvVectorEf& U = *m_pKnots;
  const int p = m_korder - 1;
  double left[QV_NUCURVE_MAX_ORDER + 1] = {}, right[QV_NUCURVE_MAX_ORDER + 1] = {};
  N[0] = dN[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[s + 1 - j];
    right[j] = U[s + j] - t;
    double saved = 0.0, dsaved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double temp = N[r] / (right[r + 1] + left[j - r]);
      N[r] = saved + right[r + 1] * temp;
      dN[r] = dsaved - p * temp;
      saved = left[j - r] * temp;
      dsaved = p * temp;
    }
    N[j] = saved;
    dN[j] = dsaved;
  }
}

bool QvNuCurve::Get_vParamPt_Tangent(double t, QvVector4f* pPt, QvVector4f* pTan, bool bNormalize) const {
  if (!Get_bEvaluable()) return false;
  const int p = m_korder - 1, s = FindKnotIndex(t);
  double N[QV_NUCURVE_MAX_ORDER] = {}, dN[QV_NUCURVE_MAX_ORDER] = {};
  BasicFunc(s, t, N, dN);
  double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
  for (int r = 0; r <= p; ++r) {
    const int iRow = s - p + r;
    const double px = m_pCtlPts->ZeroGet(iRow, 0), py = m_pCtlPts->ZeroGet(iRow, 1), pz = m_pCtlPts->ZeroGet(iRow, 2);
    x += N[r] * px;
    y += N[r] * py;
    z += N[r] * pz;
    dx += dN[r] * px;
    dy += dN[r] * py;
    dz += dN[r] * pz;
  }
  if (pPt) pPt->Set(x, y, z, 1.0);
  if (pTan) {
    pTan->Set(dx, dy, dz, 1.0);
    if (bNormalize) Normalize3(pTan);
  }
  return true;
}

bool QvNuCurve::Get_vParamPt(double t, QvVector4f* pOut) const {
  return Get_vParamPt_Tangent(t, pOut, nullptr, false);
}

void QvNuCurve::CalcBasis(double t, double* N) const {
  if (!Get_bEvaluable() || !N) return;
  const int n = m_npts, k = m_korder, M = n + k;
  const QvVectorEf& U = *m_pKnots;
  // T[i] for 1-based i; t_i is U[i - 1].
  std::vector<double> T(static_cast<std::size_t>(M) + 1, 0.0);
  for (int i = 1; i <= M - 1; ++i) T[i] = (U[i - 1] <= t && t < U[i]) ? 1.0 : 0.0;
  for (int j = 2; j <= k; ++j)
    for (int i = 1; i <= M - j; ++i) {
      const double d = T[i] != 0.0 ? (t - U[i - 1]) * T[i] / (U[i + j - 2] - U[i - 1]) : 0.0;
      const double e = T[i + 1] != 0.0 ? (U[i + j - 1] - t) * T[i + 1] / (U[i + j - 1] - U[i]) : 0.0;
      T[i] = d + e;
    }
  const bool bLast = t == U[M - 1];
  for (int i = 1; i <= n; ++i) N[i - 1] = T[i];
  if (bLast) N[n - 1] = 1.0;
}

bool QvNuCurve::CalcBasis(double t, QvVectorEf* pN) const {
  if (!pN || pN->size() < m_npts || !Get_bEvaluable()) return false;
  CalcBasis(t, pN->m_pfData);
  return true;
}

int QvNuCurve::Get_nKnotInterval(double t) const {
  if (!m_pKnots) return 0;
  const QvVectorEf& U = *m_pKnots;
  for (int i = 1; i < U.size(); ++i)
    if (U[i - 1] <= t && t < U[i]) return i;
  return 0;
}

double QvNuCurve::Get_fMaxKnotInterval() const {
  double f = 0.0;
  if (m_pKnots)
    for (int i = 1; i < m_pKnots->size(); ++i) f = std::max(f, (*m_pKnots)[i] - (*m_pKnots)[i - 1]);
  return f;
}

// ---- Matrix form ----

bool QvNuCurve::CalcCoeffMatrix(QvMatrix4f* pM, int i) const {
  if (!pM || !m_pKnots) return false;
  // The cubic Bezier matrix is the whole story of one cubic segment only; other orders recurse.
  if (Get_bSingleBezier() && m_korder == 4) {
    pM->SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
    return true;
  }
  return pM->SetToNURBSCoeffMatrix(m_korder, m_pKnots, false, false, i);
}

int QvNuCurve::Get_nMatrixSpan(double t) const {
  const QvVectorEf& U = *m_pKnots;
  const int k = m_korder, n = m_npts, nLast = U.size();
  if (t == U[0] || Get_bSingleBezier()) return k;
  if (t == U[nLast - 1]) return n;
  int b = n;
  for (int j = k; j <= nLast; ++j)
    if (t < U[j - 1]) {
      b = j - 1;
      break;
    }
  // Below t_k on a periodic curve the first span's polynomial is used: its points exist.
  return std::max(k, std::min(n, b));
}

bool QvNuCurve::Get_vSpanForm(int b, double v, int iKind, QvVector4f* pOut) const {
  const int k = m_korder;
  // Column c of the coefficient matrix weighs control point b - c + (4 - k) (1-based).
  QvMatrix4f G;
  G.Clear(0.0);
  for (int c = 4 - k; c < 4; ++c) {
    QvVector4f vRow;
    m_pCtlPts->Get(&vRow, b - c + (4 - k));
    G.Set(&vRow, c + 1);
  }
  QvMatrix4f C;
  C.Clear(0.0);
  if (!CalcCoeffMatrix(&C, b)) return false;
  const QvMatrix4f M = C * G;
  QvVector4f pow;
  switch (iKind) {
    case 0: pow.Set(v * v * v, v * v, v, 1.0); break;
    case 1: pow.Set(3 * v * v, 2 * v, 1.0, 0.0); break;
    default: pow.Set(6 * v, 2.0, 0.0, 0.0); break;
  }
  M.MultColumnVec(&pow, pOut);
  return true;
}

bool QvNuCurve::Get_vMatrixForm(double t, int iKind, QvVector4f* pOut) const {
  // The 4x4 form holds orders up to 4.
  if (!Get_bEvaluable() || m_korder > 4 || !pOut) return false;
  const QvVectorEf& U = *m_pKnots;
  if (!(U[0] <= t && t <= U[U.size() - 1])) return false;
  const int b = Get_nMatrixSpan(t);
  const double h = U[b] - U[b - 1];
  return Get_vSpanForm(b, h != 0.0 ? (t - U[b - 1]) / h : 0.0, iKind, pOut);
}

bool QvNuCurve::Get_vParamPt0(double t, QvVector4f* pOut) const {
  if (!Get_vMatrixForm(t, 0, pOut)) return false;
  const QvVectorEf& U = *m_pKnots;
  if (t == U[0]) m_pCtlPts->Get(pOut, 1);
  else if (t == U[U.size() - 1]) m_pCtlPts->Get(pOut, m_npts);
  return true;
}

bool QvNuCurve::Get_vParamPt_Tangent0(double t, QvVector4f* pPt, QvVector4f* pTan, bool bNormalize) const {
  QvVector4f vPt, vTan;
  if (!Get_vParamPt0(t, &vPt) || !Get_vMatrixForm(t, 1, &vTan)) return false;
  if (bNormalize) Normalize3(&vTan);
  if (pPt) *pPt = vPt;
  if (pTan) *pTan = vTan;
  return true;
}

bool QvNuCurve::GetParamTangent(double t, QvVector4f* pTan, bool bNormalize) const {
  if (!Get_vMatrixForm(t, 1, pTan)) return false;
  if (bNormalize) Normalize3(pTan);
  return true;
}

bool QvNuCurve::GetParamCurvature(double t, QvVector4f* pOut, bool bNormalize) const {
  if (!Get_vMatrixForm(t, 2, pOut)) return false;
  if (bNormalize) Normalize3(pOut);
  return true;
}

void QvNuCurve::GetVertexNormal(QvVector4f* pOut, int i, bool bFlip) const {
  if (!pOut || !m_pCtlPts || m_npts < 2 || i < 1 || i > m_npts) return;
  const int n = m_npts;
  QvVector4f P1, P2, Pa, Pb, Pi;
  QvVector4f a, b;
  if (i == 1 || i == n) {
    Get_vVertex(&P1, 1);
    Get_vVertex(&P2, 2);
    Get_vVertex(&Pa, n - 1);
    Get_vVertex(&Pb, n);
    a = P2 - P1;
    b = Pa - Pb;
  } else {
    Get_vVertex(&Pa, i - 1);
    Get_vVertex(&Pi, i);
    Get_vVertex(&Pb, i + 1);
    a = Pa - Pi;
    b = Pb - Pi;
  }
  Normalize3(&a);
  Normalize3(&b);
  QvVector4f s(a.m_fX + b.m_fX, a.m_fY + b.m_fY, a.m_fZ + b.m_fZ);
  if (bFlip) s.Set(-s.m_fX, -s.m_fY, -s.m_fZ, 1.0);
  Normalize3(&s);
  pOut->Set(s.m_fX, s.m_fY, s.m_fZ, 1.0);
}

// ---- Samples ----

int QvNuCurve::GetSampleKnotValues(double* pOut, int nLimit, bool bMidpoints) const {
  if (!m_pKnots || m_pKnots->size() < 1 || !pOut || nLimit < 1) return 0;
  const QvVectorEf& U = *m_pKnots;
  int n = 0;
  double prev = U[0];
  pOut[n++] = prev;
  for (int i = 1; i < U.size() && n < nLimit; ++i) {
    if (U[i] == prev) continue;
    if (bMidpoints) pOut[n++] = (prev + U[i]) / 2;
    if (n < nLimit) pOut[n++] = U[i];
    prev = U[i];
  }
  return n;
}

int QvNuCurve::GetNumSamplePts(bool bMidpoints) const {
  // Sized to the curve: every knot, and a midpoint before each, is the most there can be.
  const int nMost = m_pKnots ? 2 * m_pKnots->size() : 0;
  std::vector<double> vf(static_cast<std::size_t>(std::max(1, nMost)));
  return GetSampleKnotValues(vf.data(), nMost, bMidpoints);
}

int QvNuCurve::GetSamplePts(QvVector4f* pOut, bool bMidpoints) const {
  if (!pOut || !Get_bEvaluable()) return 0;
  const int nMost = 2 * m_pKnots->size();
  std::vector<double> vf(static_cast<std::size_t>(std::max(1, nMost)));
  const int n = GetSampleKnotValues(vf.data(), nMost, bMidpoints);
  for (int i = 0; i < n; ++i) Get_vParamPt(vf[i], &pOut[i]);
  return n;
}

int QvNuCurve::GetSampleKnotValues2(double* pOut, int nLimit, double fAngle) const {
  if (!pOut || nLimit < 2 || !Get_bEvaluable()) return 0;
  const QvVectorEf& U = *m_pKnots;
  const double tEnd = U[U.size() - 1];
  const double c = std::cos(fAngle * 0.017453292), h0 = 0.01 * tEnd;
  if (!(h0 > 0.0)) return 0;
  double t0 = U[0];
  QvVector4f T0, T;
  GetParamTangent(t0, &T0, true);
  int n = 0;
  pOut[n++] = t0;
  double last = t0, u = t0 + h0, h = h0;
  bool bBisecting = false;
  // One slot stays free for the end.
  while (u <= tEnd && n < nLimit - 1) {
    if (!GetParamTangent(u, &T, true)) break;
    const double d = T.m_fX * T0.m_fX + T.m_fY * T0.m_fY + T.m_fZ * T0.m_fZ;
    bool bSample = false;
    if (std::fabs(d - c) < 0.001) {
      bSample = true;
    } else if (d < c) {
      h = bBisecting ? h / 2 : -h / 2;
      bBisecting = true;
    } else if (bBisecting) {
      h = -h / 2;
      bBisecting = false;
    }
    // At a corner the tangent jumps across the angle and the halving would not end: once the step
    // has shrunk to nothing, the corner itself is the sample.
    if (u - last > 0.1 || std::fabs(h) < 1e-9 * h0) bSample = true;
    if (bSample) {
      pOut[n++] = u;
      T0 = T;
      last = u;
      h = h0;
      bBisecting = false;
    }
    u += h;
  }
  pOut[n++] = tEnd;
  return n;
}

// ---- Lengths and knot points ----

double QvNuCurve::Get_fChordLength() const {
  if (!Get_bEvaluable() || m_korder > 4) return 0.0;
  const QvVectorEf& U = *m_pKnots;
  const int nRes = std::max(2, m_nResolution);
  QvVector4f prev;
  Get_vVertex(&prev, 1);
  double fTotal = 0.0;
  for (int i = m_korder; i <= m_npts; ++i) {
    const double a = U[i - 1], b = U[i];
    if (!(b > a)) continue;
    const double step = (b - a) / (nRes - 1);
    double u = a;
    for (int s = 1; s <= nRes; ++s, u += step) {
      // The span's own polynomial, its end taken exactly.
      QvVector4f pt;
      if (!Get_vSpanForm(i, s == nRes ? 1.0 : (u - a) / (b - a), 0, &pt)) return fTotal;
      fTotal += Dist3(pt, prev);
      prev = pt;
    }
  }
  return fTotal;
}

double QvNuCurve::Get_fEndDistance() const {
  if (!m_pCtlPts || m_npts < 1) return 0.0;
  QvVector4f a, b;
  Get_vVertex(&a, 1);
  Get_vVertex(&b, m_npts);
  return Dist3(a, b);
}

double QvNuCurve::Length_to_Param(double fLength) const {
  if (fLength == 0.0 || !Get_bEvaluable()) return 0.0;
  const double tEnd = (*m_pKnots)[m_pKnots->size() - 1];
  const double step = 0.05 * tEnd;
  if (!(step > 0.0)) return 0.0;
  QvVector4f prev;
  Get_vVertex(&prev, 1);
  double s = 0.0, tPrev = 0.0;
  for (double t = step; tEnd >= t; t += step) {
    QvVector4f q;
    Get_vParamPt(t, &q);
    const double sNew = s + Dist3(q, prev);
    if (sNew > fLength) return tPrev + (t - tPrev) * (fLength - s) / (sNew - s);
    prev = q;
    tPrev = t;
    s = sNew;
  }
  return 0.0;
}

bool QvNuCurve::Update_KnotControls() {
  if (!Get_bEvaluable() || !m_pKnotCtls || m_nknots < 1) return false;
  if (m_pKnotCtls->Get_nRows() < m_nknots) Reset_KnotControls();
  for (int i = 1; i <= m_nknots; ++i) {
    QvVector4f v;
    Get_vParamPt((*m_pKnots)[i - 1], &v);
    Set_vKnotVertex(&v, i, false);
  }
  m_bKnotCtlsDirty = false;
  return true;
}
