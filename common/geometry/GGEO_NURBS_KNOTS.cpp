// Removing the knots of one direction of a surface that can go without moving it by more than the
// surface tolerance: Tiller's removal (The NURBS Book, A5.8) run on every row or column at once, a
// step taken only when every one of them accepts it. The weights come out 1, as after insertion.
#include "geometry/GGEO_NURBS.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct qvPt {
  double x = 0, y = 0, z = 0;
};

qvPt Blend(double a, const qvPt& A, double b, const qvPt& B) {
  return {a * A.x + b * B.x, a * A.y + b * B.y, a * A.z + b * B.z};
}

double Dist(const qvPt& a, const qvPt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The numerators are rounded as the stored knots are, so that a knot inserted in single precision
// cancels out again.
double F(double f) { return static_cast<double>(static_cast<float>(f)); }

// Up to num removals of u from U, applied to every line; the number made.
int RemoveFromLines(std::vector<std::vector<qvPt>>& vLines, std::vector<double>& U, int p, double u, int num,
                    double fTolerance) {
  const int m = static_cast<int>(U.size()) - 1, n = static_cast<int>(vLines[0].size()) - 1, ord = p + 1;
  int r = -1, s = 0;
  for (int i = 0; i <= m; ++i)
    if (U[i] == u) {
      r = i;
      ++s;
    }
  // A knot of multiplicity above the degree breaks the surface there: it is no removable knot.
  if (r < 0 || s > p) return 0;
  std::vector<std::vector<qvPt>> vTemp(vLines.size(), std::vector<qvPt>(static_cast<std::size_t>(2 * p + 1)));
  const int fout = (2 * r - s - p) / 2;
  int first = r - p, last = r - s, t = 0;
  for (; t < std::min(num, s); ++t) {
    if (first - 1 < 0 || last + 1 > n) break;
    const int off = first - 1;
    bool bAll = true;
    for (std::size_t l = 0; l < vLines.size() && bAll; ++l) {
      const std::vector<qvPt>& P = vLines[l];
      std::vector<qvPt>& temp = vTemp[l];
      temp[0] = P[off];
      temp[last + 1 - off] = P[last + 1];
      int i = first, j = last, ii = 1, jj = last - off;
      while (j - i > t) {
        const double alfi = F(u - U[i]) / (U[i + ord + t] - U[i]);
        const double alfj = F(u - U[j - t]) / (U[j + ord] - U[j - t]);
        temp[ii] = Blend(1 / alfi, P[i], -(1 - alfi) / alfi, temp[ii - 1]);
        temp[jj] = Blend(1 / (1 - alfj), P[j], -alfj / (1 - alfj), temp[jj + 1]);
        ++i;
        ++ii;
        --j;
        --jj;
      }
      double fDev;
      if (j - i < t) {
        fDev = Dist(temp[ii - 1], temp[jj + 1]);
      } else {
        const double alfi = F(u - U[i]) / (U[i + ord + t] - U[i]);
        fDev = Dist(P[i], Blend(alfi, temp[ii + t + 1], 1 - alfi, temp[ii - 1]));
      }
      bAll = fDev <= fTolerance;
    }
    if (!bAll) break;
    for (std::size_t l = 0; l < vLines.size(); ++l) {
      int i = first, j = last;
      while (j - i > t) {
        vLines[l][i] = vTemp[l][i - off];
        vLines[l][j] = vTemp[l][j - off];
        ++i;
        --j;
      }
    }
    --first;
    ++last;
  }
  if (t == 0) return 0;
  for (int k = r + 1; k <= m; ++k) U[k - t] = U[k];
  U.resize(static_cast<std::size_t>(m + 1 - t));
  int j = fout, i = j;
  for (int k = 1; k < t; ++k) {
    if (k % 2 == 1) ++i;
    else --j;
  }
  for (std::vector<qvPt>& P : vLines) {
    int jj = j;
    for (int k = i + 1; k <= n; ++k) P[jj++] = P[k];
    P.resize(static_cast<std::size_t>(n + 1 - t));
  }
  return t;
}

}  // namespace

// ---- Knot removal ----

int QvNuSurf::RemoveKnotsMax(qvParamDir d) {
  if (!Get_bEvaluable()) return 0;
  const bool bU = d == QV_PARAMDIR_U;
  const int k = Order(d), n = Count(d), nOther = bU ? m_mpts : m_npts;
  const QvVectorEf& K = Knots(d);
  if (K.size() < 2 * k + 1) return 0;
  std::vector<double> U(K.m_pfData, K.m_pfData + K.size());
  // Each row (for w) or column (for u) of the grid is a curve over U.
  std::vector<std::vector<qvPt>> vLines(static_cast<std::size_t>(nOther), std::vector<qvPt>(static_cast<std::size_t>(n)));
  for (int o = 1; o <= nOther; ++o)
    for (int i = 1; i <= n; ++i) {
      const int r = bU ? i : o, c = bU ? o : i;
      vLines[o - 1][i - 1] = {m_mCtlPts[0].Get(r, c), m_mCtlPts[1].Get(r, c), m_mCtlPts[2].Get(r, c)};
    }
  std::vector<double> vValues;
  for (int i = k; i < static_cast<int>(U.size()) - k; ++i)
    if (vValues.empty() || U[i] != vValues.back()) vValues.push_back(U[i]);
  int nTotal = 0;
  for (double u : vValues) {
    const int s = static_cast<int>(std::count(U.begin(), U.end(), u));
    nTotal += RemoveFromLines(vLines, U, k - 1, u, s, CalcTolerence());
  }
  const int nNew = n - nTotal;
  const int nRows = bU ? nNew : m_npts, nCols = bU ? m_mpts : nNew;
  for (int c = 0; c < 3; ++c) m_mCtlPts[c].Resize(nRows, nCols, false);
  for (int o = 1; o <= nOther; ++o)
    for (int i = 1; i <= nNew; ++i) {
      const int r = bU ? i : o, c = bU ? o : i;
      const qvPt& q = vLines[o - 1][i - 1];
      m_mCtlPts[0].Set(q.x, r, c);
      m_mCtlPts[1].Set(q.y, r, c);
      m_mCtlPts[2].Set(q.z, r, c);
    }
  // Even when nothing goes, the direction comes out rebuilt: weights 1 and knot points stale.
  m_mWeights.Resize(nRows, nCols, false);
  for (int r = 1; r <= nRows; ++r)
    for (int c = 1; c <= nCols; ++c) m_mWeights.Set(1.0, r, c);
  QvVectorEf UNew(static_cast<int>(U.size()), false);
  for (std::size_t q = 0; q < U.size(); ++q) UNew[static_cast<int>(q)] = U[q];
  Knots(d) = UNew;
  if (bU) {
    m_npts = nNew;
    m_nknots_u = UNew.size();
  } else {
    m_mpts = nNew;
    m_nknots_w = UNew.size();
  }
  // The trim grid is cut by the spans, which have merged.
  if (nTotal > 0) m_TrimData.DestroyIntern();
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  return nTotal;
}
