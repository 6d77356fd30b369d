// Evaluation of the NURBS surface by the basis functions of each direction (any order up to
// QV_NUSURF_MAX_ORDER, so order 3 evaluates as truly as 4), its normals, and Boehm knot insertion.
//
// Sections:
// ---- Basis functions ----
// ---- Points and normals ----
// ---- Knot insertion ----
#include "geometry/GGEO_NURBS.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

// ---- Basis functions ----

bool QvNuSurf::CalcBasis(double t, QvVectorEf* pN, qvParamDir d) const {
  const int c = Count(d), K = Order(d);
  if (!pN || pN->size() < c || c < 1 || K < 1) return false;
  const QvVectorEf& U = Knots(d);
  if (U.size() < c + K) return false;
  // Cox-de Boor over the whole vector, T[q] for q = 1 .. c + K - 1 (T[0] unused), each order's
  // values held to single precision as the surface's knots are.
  std::vector<double> T(static_cast<std::size_t>(c + K) + 1, 0.0);
  auto knot = [&U](int q) { return U[q - 1]; };
  for (int q = 1; q <= c + K - 1; ++q) T[q] = knot(q) <= t && t < knot(q + 1) ? 1.0 : 0.0;
  for (int j = 2; j <= K; ++j)
    for (int q = 1; q <= c + K - j; ++q) {
      const double a = T[q] != 0.0 ? (t - knot(q)) * T[q] / (knot(q + j - 1) - knot(q)) : 0.0;
      const double b = T[q + 1] != 0.0 ? (knot(q + j) - t) * T[q + 1] / (knot(q + j) - knot(q + 1)) : 0.0;
      T[q] = static_cast<float>(a + b);
    }
  // The end of the range belongs to the last control row or column.
  const bool bLast = t == knot(c + K);
  for (int q = 1; q <= c; ++q) (*pN)[q - 1] = T[q];
  if (bLast) {
    for (int q = 1; q < c; ++q) (*pN)[q - 1] = 0.0;
    (*pN)[c - 1] = 1.0;
  }
  return true;
}

bool QvNuSurf::CalcBasis_Spline(double u, double w, int su, int sw, int pu, int pw, double* Nu, double* Nw) const {
  constexpr int kMaxKnots = 63;
  if (m_nknots_u > kMaxKnots || m_nknots_w > kMaxKnots) return false;
  if (!Nu || !Nw || m_vKnots_u.size() < m_nknots_u || m_vKnots_w.size() < m_nknots_w) return false;
  // One direction: A[q], q = 1 .. nknots - 1, from the order-1 function of span s up to degree p.
  auto basis = [](const QvVectorEf& U, int nKnots, double t, int s, int p, double* N) {
    if (s < 1 || s > nKnots - 1 || p < 0 || p > nKnots - 2) return false;
    double A[kMaxKnots + 1] = {};
    auto knot = [&U](int q) { return U[q - 1]; };
    A[s] = 1.0;
    for (int j = 2; j <= p + 1; ++j)
      for (int q = 1; q <= nKnots - j; ++q) {
        const double a = A[q] != 0.0 ? (t - knot(q)) * A[q] / (knot(q + j - 1) - knot(q)) : 0.0;
        const double b = A[q + 1] != 0.0 ? (knot(q + j) - t) * A[q + 1] / (knot(q + j) - knot(q + 1)) : 0.0;
        A[q] = a + b;
      }
    if (t == knot(nKnots)) A[nKnots - p - 1] = 1.0;
    for (int q = 1; q <= nKnots - p - 1; ++q) N[q - 1] = A[q];
    return true;
  };
  // Checked both ways first, so that a refusal leaves both outputs as they were.
  if (su < 1 || su > m_nknots_u - 1 || sw < 1 || sw > m_nknots_w - 1 || pu < 0 || pw < 0 || pu > m_nknots_u - 2 ||
      pw > m_nknots_w - 2)
    return false;
  return basis(m_vKnots_u, m_nknots_u, u, su, pu, Nu) && basis(m_vKnots_w, m_nknots_w, w, sw, pw, Nw);
}

void QvNuSurf::Get_vKnots(qvParamDir d, std::vector<double>& vfKnots) const {
  const QvVectorEf& U = Knots(d);
  for (int i = 0; i < U.size(); ++i) vfKnots.push_back(U[i]);
}

int QvNuSurf::FindKnotIndex(qvParamDir d, double t) const {
  if (!Get_bEvaluable()) return 0;
  const QvVectorEf& U = Knots(d);
  const int k = Order(d);
  const int n = Count(d);
  if (!(t >= U[k - 1] && t <= U[n])) return 0;
  // Spans are 0-based here, k - 1 .. n - 1; the answer is 1-based.
  if (t == U[n]) {
    for (int s = n - 1; s >= k - 1; --s)
      if (U[s] < U[s + 1]) return s + 1;
    return 0;
  }
  for (int s = k - 1; s <= n - 1; ++s)
    if (U[s] <= t && t < U[s + 1]) return s + 1;
  return 0;
}

bool QvNuSurf::CalcBasisDerivs(qvParamDir d, double t, int* ps, double* pN, double* pdN) const {
  const int s1 = FindKnotIndex(d, t);
  if (s1 == 0) return false;
  const QvVectorEf& U = Knots(d);
  const int p = Order(d) - 1;
  const int s = s1 - 1;
  // The non-zero functions of each degree, built up as in the triangular Cox-de Boor scheme.
  double aLeft[QV_NUSURF_MAX_ORDER + 1], aRight[QV_NUSURF_MAX_ORDER + 1];
  double aN[QV_NUSURF_MAX_ORDER + 1][QV_NUSURF_MAX_ORDER + 1];  // aN[j][r]: degree j, function r
  aN[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    aLeft[j] = t - U[s + 1 - j];
    aRight[j] = U[s + j] - t;
    double fSaved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double fDen = aRight[r + 1] + aLeft[j - r];
      const double fTemp = fDen != 0.0 ? aN[j - 1][r] / fDen : 0.0;
      aN[j][r] = fSaved + aRight[r + 1] * fTemp;
      fSaved = aLeft[j - r] * fTemp;
    }
    aN[j][j] = fSaved;
  }
  for (int r = 0; r <= p; ++r) {
    pN[r] = aN[p][r];
    if (!pdN) continue;
    // N'_{i,p} = p (N_{i,p-1} / (u_{i+p} - u_i) - N_{i+1,p-1} / (u_{i+p+1} - u_{i+1})), i = s - p + r.
    const int i = s - p + r;
    double f = 0.0;
    if (p > 0) {
      if (r > 0) {
        const double fDen = U[i + p] - U[i];
        if (fDen != 0.0) f += aN[p - 1][r - 1] / fDen;
      }
      if (r < p) {
        const double fDen = U[i + p + 1] - U[i + 1];
        if (fDen != 0.0) f -= aN[p - 1][r] / fDen;
      }
    }
    pdN[r] = p * f;
  }
  *ps = s1;
  return true;
}

bool QvNuSurf::SplineBasisDerivatives(double t, int nd, int p, int s, const QvVectorEf* pKnots, QvMatrix4f& D) {
  // The Cox-de Boor triangle of the non-zero functions, then their derivatives from the
  // differences of the degree below (The NURBS Book, algorithm A2.3), i the 0-based span.
  if (!pKnots || p < 0 || p > 3 || nd < 0 || nd > 3) return false;
  const QvVectorEf& U = *pKnots;
  const int i = s - 1;
  if (i + 1 - p < 0 || i + p > U.size() - 1) return false;
  double ndu[4][4], left[4], right[4], a[2][4];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
    double fSaved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];  // the knot differences below the diagonal
      const double fTemp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = fSaved + right[r + 1] * fTemp;
      fSaved = left[j - r] * fTemp;
    }
    ndu[j][j] = fSaved;
  }
  QvMatrix4f M;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) M.ZeroSet(0.0, r, c);
  for (int j = 0; j <= p; ++j) M.ZeroSet(ndu[j][p], 0, j);
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd && k <= p; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        d = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        d += a[s2][k] * ndu[r][pk];
      }
      M.ZeroSet(d, k, r);
      std::swap(s1, s2);
    }
  }
  // The k-th derivatives carry the factor p (p - 1) .. (p - k + 1); past the degree they are 0.
  double f = p;
  for (int k = 1; k <= nd && k <= p; ++k) {
    for (int j = 0; j <= p; ++j) M.ZeroSet(M.ZeroGet(k, j) * f, k, j);
    f *= p - k;
  }
  D = M;
  return true;
}

bool QvNuSurf::CalcBasis_Bez(double u, double w, int pu, int pw, double* pBu, double* pBw) {
  if (pu < 0 || pu > 12 || pw < 0 || pw > 12) return false;
  auto bernstein = [](double t, int p, double* pB) {
    double fBinom = 1.0;
    for (int q = 0; q <= p; ++q) {
      pB[q] = fBinom * std::pow(t, q) * std::pow(1.0 - t, p - q);
      fBinom = fBinom * (p - q) / (q + 1);
    }
  };
  bernstein(u, pu, pBu);
  bernstein(w, pw, pBw);
  return true;
}

// ---- Points and normals ----

namespace {

struct qvSurfEval {
  double aP[3] = {0, 0, 0};
  double aDu[3] = {0, 0, 0};
  double aDw[3] = {0, 0, 0};
  double fSpanU = 0.0;
  double fSpanW = 0.0;
};

}  // namespace

static bool Evaluate(const QvNuSurf& surf, double u, double w, qvSurfEval* pE) {
  double aNu[QV_NUSURF_MAX_ORDER], adNu[QV_NUSURF_MAX_ORDER], aNw[QV_NUSURF_MAX_ORDER], adNw[QV_NUSURF_MAX_ORDER];
  int su = 0, sw = 0;
  if (!surf.CalcBasisDerivs(QV_PARAMDIR_U, u, &su, aNu, adNu)) return false;
  if (!surf.CalcBasisDerivs(QV_PARAMDIR_W, w, &sw, aNw, adNw)) return false;
  const int k = surf.m_korder_u;
  const int l = surf.m_korder_w;
  for (int a = 0; a < k; ++a)
    for (int b = 0; b < l; ++b) {
      const int i = su - k + 1 + a;  // 1-based grid indices
      const int j = sw - l + 1 + b;
      for (int c = 0; c < 3; ++c) {
        const double f = surf.m_mCtlPts[c].Get(i, j);
        pE->aP[c] += aNu[a] * aNw[b] * f;
        pE->aDu[c] += adNu[a] * aNw[b] * f;
        pE->aDw[c] += aNu[a] * adNw[b] * f;
      }
    }
  pE->fSpanU = surf.m_vKnots_u[su] - surf.m_vKnots_u[su - 1];
  pE->fSpanW = surf.m_vKnots_w[sw] - surf.m_vKnots_w[sw - 1];
  return true;
}

bool QvNuSurf::Get_vParamPt(double u, double w, QvVector4f* pOut) const {
  qvSurfEval e;
  if (!pOut || !Evaluate(*this, u, w, &e)) return false;
  pOut->Set(e.aP[0], e.aP[1], e.aP[2], 1.0);
  return true;
}

bool QvNuSurf::Get_vNormal(double u, double w, QvVector4f* pNormal, QvVector4f* pTu, QvVector4f* pTw,
                           bool bNormalize) const {
  qvSurfEval e;
  if (!pNormal || !Evaluate(*this, u, w, &e)) return false;
  double aTu[3], aTw[3];
  for (int c = 0; c < 3; ++c) {
    aTu[c] = e.aDu[c] * e.fSpanU;
    aTw[c] = e.aDw[c] * e.fSpanW;
  }
  auto unit = [](double* a) {
    const double f = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (f != 0.0)
      for (int c = 0; c < 3; ++c) a[c] /= f;
  };
  if (bNormalize) {
    unit(aTu);
    unit(aTw);
  }
  double aN[3] = {aTu[1] * aTw[2] - aTu[2] * aTw[1], aTu[2] * aTw[0] - aTu[0] * aTw[2],
                  aTu[0] * aTw[1] - aTu[1] * aTw[0]};
  unit(aN);
  pNormal->Set(aN[0], aN[1], aN[2], 0.0);
  if (pTu) pTu->Set(aTu[0], aTu[1], aTu[2], 0.0);
  if (pTw) pTw->Set(aTw[0], aTw[1], aTw[2], 0.0);
  return true;
}

// ---- Knot insertion ----

bool QvNuSurf::InsertKnot(qvParamDir d, double t, int r) { return InsertKnots(d, {{t, r}}); }

// Every row (or column) across d is a curve of n points; the four tables are refined alike. The
// rows leave the tables once and take every insertion in place: the Bezier grid of a slab inserts
// at each of its hundred knots, and copying the whole net out and back for each knot made the
// grid cost the square of the slab's size.
bool QvNuSurf::InsertKnots(qvParamDir d, const std::vector<qvKnotInsertion>& vInsertions) {
  if (vInsertions.empty()) return true;
  if (!Get_bEvaluable()) return false;
  const bool bU = d == QV_PARAMDIR_U;
  const int k = Order(d);
  const int p = k - 1;
  const int n = Count(d);
  const QvVectorEf& vKnots = Knots(d);
  std::vector<double> U(vKnots.m_pfData, vKnots.m_pfData + vKnots.size());
  std::size_t nRoom = static_cast<std::size_t>(n);
  for (const qvKnotInsertion& ins : vInsertions) nRoom += static_cast<std::size_t>(std::max(ins.r, 0));
  U.reserve(U.size() + nRoom - static_cast<std::size_t>(n));
  const int nOther = bU ? m_mpts : m_npts;
  std::array<QvMatrixEf*, 4> apTables = {&m_mCtlPts[0], &m_mCtlPts[1], &m_mCtlPts[2], &m_mWeights};
  // Line (c, o) of table c at o, room for every insertion after its n points.
  std::vector<double> vLines(4 * static_cast<std::size_t>(nOther) * nRoom);
  const auto Line = [&](int c, int o) { return vLines.data() + static_cast<std::size_t>(c * nOther + o - 1) * nRoom; };
  for (int c = 0; c < 4; ++c)
    for (int o = 1; o <= nOther; ++o) {
      double* v = Line(c, o);
      for (int i = 1; i <= n; ++i) v[i - 1] = bU ? apTables[c]->Get(i, o) : apTables[c]->Get(o, i);
    }
  int nPoints = n;
  for (const qvKnotInsertion& ins : vInsertions) {
    const double t = ins.t;
    if (ins.r < 1 || !(t > U[static_cast<std::size_t>(k - 1)] && t < U[static_cast<std::size_t>(nPoints)])) return false;
    int nMult = 0;
    for (const double u : U)
      if (u == t) ++nMult;
    // Past multiplicity p the surface would tear at t.
    if (nMult + ins.r > p) return false;
    for (int q = 0; q < ins.r; ++q) {
      const int N = static_cast<int>(U.size());
      int s = k - 1;  // 0-based span: U[s] <= t < U[s + 1]
      while (s + 1 < N && !(U[s] <= t && t < U[s + 1])) ++s;
      // Points s - p + 1 .. s blend their old neighbours; those after s move up one place.
      double afAlpha[QV_NUSURF_MAX_ORDER];
      for (int i = s - p + 1; i <= s; ++i) afAlpha[i - (s - p + 1)] = (t - U[i]) / (U[i + p] - U[i]);
      for (int c = 0; c < 4; ++c)
        for (int o = 1; o <= nOther; ++o) {
          double* v = Line(c, o);
          for (int i = nPoints; i > s; --i) v[i] = v[i - 1];
          for (int i = s; i > s - p; --i) {
            const double a = afAlpha[i - (s - p + 1)];
            v[i] = a * v[i] + (1.0 - a) * v[i - 1];
          }
        }
      U.insert(U.begin() + s + 1, t);
      ++nPoints;
    }
  }
  const int nRows = bU ? nPoints : m_npts;
  const int nCols = bU ? m_mpts : nPoints;
  for (int c = 0; c < 4; ++c) {
    apTables[c]->Resize(nRows, nCols, false);
    for (int o = 1; o <= nOther; ++o) {
      const double* v = Line(c, o);
      for (int i = 1; i <= nPoints; ++i) {
        if (bU) apTables[c]->Set(v[i - 1], i, o);
        else apTables[c]->Set(v[i - 1], o, i);
      }
    }
  }
  QvVectorEf vNew(static_cast<int>(U.size()), false);
  for (int i = 0; i < vNew.size(); ++i) vNew[i] = U[static_cast<std::size_t>(i)];
  if (bU) {
    m_npts = nPoints;
    m_nknots_u = vNew.size();
  } else {
    m_mpts = nPoints;
    m_nknots_w = vNew.size();
  }
  Knots(d) = vNew;
  m_TrimData.DestroyIntern();
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  return true;
}
