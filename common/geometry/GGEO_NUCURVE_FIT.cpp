// Shaping a curve from target positions: the C2 cubic interpolant (a tridiagonal system on
// centripetal parameters with Bessel end tangents, Farin's formulation), the least-squares fit
// through the normal equations of the rational basis, and inverse design (the minimum-norm move
// of the control points that carry a parameter). The working arrays follow the input's size.
//
// Sections:
// ---- Coincident input ----
// ---- Cubic interpolation ----
// ---- Least squares ----
// ---- Inverse design ----
#include "geometry/GGEO_NUCURVE.h"

#include <cmath>
#include <vector>

namespace {

double Dist3(const double* x, const double* y, const double* z, int a, int b) {
  const double dx = x[a] - x[b], dy = y[a] - y[b], dz = z[a] - z[b];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// ---- Coincident input ----

namespace {

// All points equal (or a single one): every control point becomes the first point.
bool Get_bAllCoincident(const QvVector4f* pts, int count) {
  return count >= 1 && QvVector4f::GetNumCoincidents(count, pts) == count - 1;
}

}  // namespace

// ---- Cubic interpolation ----

void QvNuCurve::Parameters(const double* x, const double* y, const double* z, int l, double* knot) {
  knot[0] = 0.0;
  if (l < 2) {
    // One span: the system is the identity, the parameters only bound it.
    knot[1] = 1.0;
    return;
  }
  knot[1] = std::sqrt(Dist3(x, y, z, 2, 0));
  for (int i = 2; i <= l - 1; ++i) knot[i] = knot[i - 1] + std::sqrt(Dist3(x, y, z, i + 1, i));
  knot[l] = knot[l - 1] + std::sqrt(Dist3(x, y, z, l + 2, l));
}

void QvNuCurve::Set_up_system(const double* knot, int l, double* sub, double* diag, double* super) {
  for (int i = 0; i <= l; ++i) sub[i] = diag[i] = super[i] = 0.0;
  diag[0] = diag[l] = 1.0;
  if (l < 2) {
    diag[1] = 1.0;
    return;
  }
  auto D = [knot](int i) { return knot[i + 1] - knot[i]; };
  if (l == 2) {
    const double s = D(0) + D(1);
    sub[1] = D(1) * D(1) / s / s;
    diag[1] = 2.0 * D(0) * D(1) / s / s;
    super[1] = D(0) * D(0) / s / s;
    return;
  }
  {
    const double s = D(0) + D(1);
    sub[1] = D(1) * D(1) / s;
    diag[1] = D(0) * D(1) / s + D(0) * (D(1) + D(2)) / (s + D(2));
    super[1] = D(0) * D(0) / (s + D(2));
    sub[1] /= s;
    diag[1] /= s;
    super[1] /= s;
  }
  for (int i = 2; i <= l - 2; ++i) {
    const double s = D(i - 1) + D(i);
    sub[i] = D(i) * D(i) / (D(i - 2) + s);
    diag[i] = D(i) * (D(i - 2) + D(i - 1)) / (D(i - 2) + s) + D(i - 1) * (D(i) + D(i + 1)) / (s + D(i + 1));
    super[i] = D(i - 1) * D(i - 1) / (s + D(i + 1));
    sub[i] /= s;
    diag[i] /= s;
    super[i] /= s;
  }
  {
    const int i = l - 1;
    const double s = D(l - 2) + D(l - 1);
    sub[i] = D(l - 1) * D(l - 1) / (D(l - 3) + s);
    diag[i] = D(l - 1) * (D(l - 3) + D(l - 2)) / (D(l - 3) + s) + D(l - 2) * D(l - 1) / s;
    super[i] = D(l - 2) * D(l - 2) / s;
    sub[i] /= s;
    diag[i] /= s;
    super[i] /= s;
  }
}

void QvNuCurve::LU_system(const double* sub, const double* diag, const double* super, int l, double* up, double* low) {
  up[0] = diag[0];
  low[0] = 0.0;
  for (int i = 1; i <= l; ++i) {
    low[i] = sub[i] / up[i - 1];
    up[i] = diag[i] - low[i] * super[i - 1];
  }
}

void QvNuCurve::Bessel_ends(double* r, const double* knot, int l) {
  if (l == 1) {
    r[1] = (2.0 * r[0] + r[3]) / 3.0;
    r[2] = (2.0 * r[3] + r[0]) / 3.0;
    return;
  }
  if (l == 2) {
    const double a = (knot[2] - knot[1]) / (knot[2] - knot[0]), b = 1.0 - a;
    const double m = (r[2] - a * a * r[0] - b * b * r[4]) / (2.0 * a * b);
    r[1] = r[0] / 3.0 + 2.0 * (a * r[0] + b * m) / 3.0;
    r[3] = r[4] / 3.0 + 2.0 * (b * r[4] + a * m) / 3.0;
    return;
  }
  {
    const double a = (knot[2] - knot[1]) / (knot[2] - knot[0]), b = 1.0 - a;
    const double m = (r[2] - a * a * r[0] - b * b * r[3]) / (2.0 * a * b);
    r[1] = r[0] / 3.0 + 2.0 * (a * r[0] + b * m) / 3.0;
  }
  {
    const double a = (knot[l] - knot[l - 1]) / (knot[l] - knot[l - 2]), b = 1.0 - a;
    const double m = (r[l] - a * a * r[l - 1] - b * b * r[l + 2]) / (2.0 * a * b);
    r[l + 1] = r[l + 2] / 3.0 + 2.0 * (b * r[l + 2] + a * m) / 3.0;
  }
}

void QvNuCurve::Solve_system(const double* up, const double* low, const double* super, int l, const double* r,
                             double* d) {
  std::vector<double> aux(static_cast<std::size_t>(l) + 1);
  d[0] = r[0];
  d[1] = r[1];
  aux[0] = r[1];
  for (int i = 1; i <= l; ++i) aux[i] = r[i + 1] - low[i] * aux[i - 1];
  d[l + 1] = aux[l] / up[l];
  for (int i = l - 1; i >= 1; --i) d[i + 1] = (aux[i] - super[i] * d[i + 2]) / up[i];
  d[l + 2] = r[l + 2];
}

void QvNuCurve::C2_spline(double* knot, int l, double* x, double* y, double* z, double* bx, double* by, double* bz) {
  const std::size_t n = static_cast<std::size_t>(l) + 1;
  std::vector<double> sub(n), diag(n), super(n), up(n), low(n);
  Parameters(x, y, z, l, knot);
  Set_up_system(knot, l, sub.data(), diag.data(), super.data());
  LU_system(sub.data(), diag.data(), super.data(), l, up.data(), low.data());
  Bessel_ends(x, knot, l);
  Bessel_ends(y, knot, l);
  Bessel_ends(z, knot, l);
  Solve_system(up.data(), low.data(), super.data(), l, x, bx);
  Solve_system(up.data(), low.data(), super.data(), l, y, by);
  Solve_system(up.data(), low.data(), super.data(), l, z, bz);
}

bool QvNuCurve::Fit_Cubic(QvVector4f* pts, int count) {
  if (!pts || count < 1 || m_npts != count + 2 || !m_pCtlPts || m_pCtlPts->Get_nRows() < m_npts) return false;
  if (Get_bAllCoincident(pts, count)) {
    for (int i = 1; i <= m_npts; ++i) Set_vVertex(&pts[0], i);
    return true;
  }
  // Repeated neighbours would give an empty span and a singular system.
  if (QvVector4f::GetNumCoincidents(count, pts) > 0) QvVector4f::JitterPoints(count, pts, 0.001, false);
  const int l = count - 1;
  const std::size_t nSlots = static_cast<std::size_t>(count) + 2;
  std::vector<double> x(nSlots, 0.0), y(nSlots, 0.0), z(nSlots, 0.0), bx(nSlots), by(nSlots), bz(nSlots);
  std::vector<double> knot(static_cast<std::size_t>(l) + 1);
  for (int j = 0; j < count; ++j) {
    const int zi = j == 0 ? 0 : (j == l ? l + 2 : j + 1);
    x[zi] = pts[j].m_fX;
    y[zi] = pts[j].m_fY;
    z[zi] = pts[j].m_fZ;
  }
  C2_spline(knot.data(), l, x.data(), y.data(), z.data(), bx.data(), by.data(), bz.data());
  // The system was solved on these parameters: the curve passes through its points only when its
  // knots are they.
  QvVectorEf* pKnots = new QvVectorEf(m_npts + 4, false);
  const double fTotal = knot[l];
  for (int i = 0; i < m_npts + 4; ++i) {
    const int j = i < 4 ? 0 : (i >= m_npts ? l : i - 3);
    (*pKnots)[i] = fTotal > 0.0 ? knot[j] / fTotal : (i < 4 ? 0.0 : 1.0);
  }
  delete m_pKnots;
  m_pKnots = pKnots;
  m_korder = 4;
  m_nknots = m_npts + 4;
  m_eKnotType = QV_KNOTTYPE_OPEN;
  Reset_KnotControls();
  for (int i = 1; i <= m_npts; ++i) Set_vVertex(bx[i - 1], by[i - 1], bz[i - 1], i);
  return true;
}

// ---- Least squares ----

void QvNuCurve::CalculateParam(const QvMatrixEf* pPts, QvVectorEf* pParams) const {
  const int n = pPts->Get_nRows();
  pParams->Resize(n, true);
  if (n < 1) return;
  std::vector<double> vL(static_cast<std::size_t>(n), 0.0);
  for (int j = 1; j < n; ++j) {
    const double dx = pPts->ZeroGet(j, 0) - pPts->ZeroGet(j - 1, 0), dy = pPts->ZeroGet(j, 1) - pPts->ZeroGet(j - 1, 1),
                 dz = pPts->ZeroGet(j, 2) - pPts->ZeroGet(j - 1, 2);
    vL[j] = vL[j - 1] + std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  const double L = vL[n - 1];
  for (int j = 0; j < n; ++j) (*pParams)[j] = L > 0.0 ? vL[j] / L : 0.0;
}

void QvNuCurve::CalculateRBasis(double u, QvVectorEf* pR) const {
  pR->Resize(m_npts, true);
  if (!CalcBasis(u, pR)) return;
  double S = 0.0;
  for (int i = 0; i < m_npts; ++i) {
    (*pR)[i] *= (*m_pWeights)[i];
    S += (*pR)[i];
  }
  for (int i = 0; i < m_npts; ++i) (*pR)[i] = S != 0.0 ? (*pR)[i] / S : 0.0;
}

bool QvNuCurve::Fit_LeastSquares(QvVector4f* pts, int count) {
  if (!pts || count < 1 || !Get_bEvaluable() || !m_pWeights || m_pWeights->size() < m_npts) return false;
  if (Get_bAllCoincident(pts, count)) {
    for (int i = 1; i <= m_npts; ++i) Set_vVertex(&pts[0], i);
    return true;
  }
  QvMatrixEf D(count, 4, false);
  for (int j = 0; j < count; ++j) D.Set(&pts[j], j + 1);
  QvVectorEf t;
  CalculateParam(&D, &t);
  const double fLast = (*m_pKnots)[m_nknots - 1];
  // The normal equations AᵀA·P = AᵀD gathered row by row: on an open curve each data row touches
  // only the k basis functions of its span, so the fit stays linear in the points. A periodic
  // curve takes the whole rational basis (its parameters reach the unclamped end spans).
  const int p = m_korder - 1;
  const bool bOpen = m_eKnotType == QV_KNOTTYPE_OPEN;
  QvMatrixEf N(m_npts, m_npts, true), ATD(m_npts, 4, true);
  QvVectorEf vR;
  std::vector<double> R;
  for (int j = 0; j < count; ++j) {
    const double u = t[j] * fLast;
    int iFirst = 0;
    if (bOpen) {
      const int s = FindKnotIndex(u);
      double Nb[QV_NUCURVE_MAX_ORDER] = {}, dN[QV_NUCURVE_MAX_ORDER] = {};
      BasicFunc(s, u, Nb, dN);
      iFirst = s - p;
      double S = 0.0;
      R.assign(static_cast<std::size_t>(p) + 1, 0.0);
      for (int r = 0; r <= p; ++r) S += (R[r] = Nb[r] * (*m_pWeights)[iFirst + r]);
      for (double& f : R) f = S != 0.0 ? f / S : 0.0;
    } else {
      CalculateRBasis(u, &vR);
      R.assign(vR.m_pfData, vR.m_pfData + m_npts);
    }
    const int nR = static_cast<int>(R.size());
    for (int a = 0; a < nR; ++a) {
      if (R[a] == 0.0) continue;
      const int ia = iFirst + a;
      for (int b = 0; b < nR; ++b) N.ZeroSet(N.ZeroGet(ia, iFirst + b) + R[a] * R[b], ia, iFirst + b);
      for (int c = 0; c < 4; ++c) ATD.ZeroSet(ATD.ZeroGet(ia, c) + R[a] * D.ZeroGet(j, c), ia, c);
    }
  }
  bool bInvertible = false;
  const QvMatrixEf Ninv = N.GetInverse(&bInvertible);
  // A basis function that no data point reaches leaves the system without an answer.
  if (!bInvertible) return false;
  QvMatrixEf* pP = new QvMatrixEf(Ninv.MultMat(&ATD));
  for (int c = 1; c <= 4; ++c) {
    pP->Set(D.Get(1, c), 1, c);
    pP->Set(D.Get(count, c), m_npts, c);
  }
  for (int i = 0; i < m_npts; ++i)
    for (int c = 0; c < 3; ++c)
      if (!std::isfinite(pP->ZeroGet(i, c))) {
        delete pP;
        return false;
      }
  delete m_pCtlPts;
  m_pCtlPts = pP;
  return true;
}

// ---- Inverse design ----

bool QvNuCurve::InverseDesign(int iKnot, double x, double y, double z, bool bInnerOnly) {
  double u = 0.0;
  if (m_pKnots && iKnot >= 1 && iKnot <= m_pKnots->size()) u = (*m_pKnots)[iKnot - 1];
  return InverseDesign(u, x, y, z, bInnerOnly);
}

bool QvNuCurve::InverseDesign(double u, double x, double y, double z, bool bInnerOnly) {
  if (!Get_bEvaluable() || !Get_bWithinKnotRange(u)) return false;
  const QvVectorEf& U = *m_pKnots;
  if (u == U[0]) {
    Set_vVertex(x, y, z, 1);
    return true;
  }
  if (u == U[m_nknots - 1]) {
    Set_vVertex(x, y, z, m_npts);
    return true;
  }
  QvVector4f C;
  Get_vParamPt(u, &C);
  const double dx = x - C.m_fX, dy = y - C.m_fY, dz = z - C.m_fZ;
  const int k = m_korder;
  std::vector<double> B(static_cast<std::size_t>(m_npts), 0.0);
  int base = 0;
  if (Get_bSingleBezier()) {
    CalcBasis_bez(u, B.data());
  } else {
    const int t = Get_nKnotInterval(u);
    base = t - k;
    // The span's k basis functions must all have their control points.
    if (t < 1 || base < 0 || base + k - 1 >= m_npts) return false;
    CalcBasis(u, B.data());
  }
  // The span's non-zero functions (the two inner ones of a cubic's four with bInnerOnly).
  const int iFirst = bInnerOnly ? base + 1 : base, iLast = bInnerOnly ? base + k - 2 : base + k - 1;
  double S = 0.0;
  for (int i = iFirst; i <= iLast; ++i) S += B[i] * B[i];
  if (!(S > 0.0)) return false;
  for (int i = iFirst; i <= iLast; ++i) {
    double px = 0, py = 0, pz = 0;
    Get_vVertex(&px, &py, &pz, i + 1);
    const double f = B[i] / S;
    Set_vVertex(px + dx * f, py + dy * f, pz + dz * f, i + 1);
  }
  return true;
}
