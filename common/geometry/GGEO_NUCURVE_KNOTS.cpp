// Changing how a NURBS curve is represented while keeping its shape: Boehm's single knot
// insertion, knot refinement (The NURBS Book, A5.4), refined copies, Tiller's knot removal within
// a distance tolerance (A5.8) and degree elevation by Bezier decomposition (A5.9). The blends work
// on x, y and z; a rebuilt curve's weights are 1 and its knot points stale.
//
// Sections:
// ---- Rebuild ----
// ---- Insertion ----
// ---- Removal ----
// ---- Degree elevation ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A control point of the working tables: x, y, z blended, w carried from one designated row.
struct qvPt {
  double x = 0, y = 0, z = 0, w = 1;
};

qvPt Row(const QvMatrixEf& m, int zi) {
  return {m.ZeroGet(zi, 0), m.ZeroGet(zi, 1), m.ZeroGet(zi, 2), m.ZeroGet(zi, 3)};
}

// a·A + b·B on x, y, z; w from A.
qvPt Blend(double a, const qvPt& A, double b, const qvPt& B) {
  return {a * A.x + b * B.x, a * A.y + b * B.y, a * A.z + b * B.z, A.w};
}

double Dist3(const qvPt& a, const qvPt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

QvMatrixEf* Matrix(const std::vector<qvPt>& v, int n) {
  QvMatrixEf* p = new QvMatrixEf(n, 4, true);
  for (int i = 0; i < n; ++i) {
    p->ZeroSet(v[i].x, i, 0);
    p->ZeroSet(v[i].y, i, 1);
    p->ZeroSet(v[i].z, i, 2);
    p->ZeroSet(v[i].w, i, 3);
  }
  return p;
}

QvVectorEf* Vector(const std::vector<double>& v, int n) {
  QvVectorEf* p = new QvVectorEf(n, true);
  for (int i = 0; i < n; ++i) (*p)[i] = v[i];
  return p;
}

}  // namespace

// ---- Rebuild ----

void QvNuCurve::Rebuild(QvMatrixEf* pNewPts, QvVectorEf* pNewKnots) {
  // Takes ownership of both arguments and frees the old arrays first, so neither may be one the
  // curve still holds, and references into the old knots are dead on return. The order is left
  // alone: callers must pass as many knots as rows plus m_korder.
  delete m_pCtlPts;
  m_pCtlPts = pNewPts;
  m_npts = pNewPts->Get_nRows();
  delete m_pWeights;
  m_pWeights = new QvVectorEf(m_npts, false);
  m_pWeights->Clear(1.0);
  delete m_pKnots;
  m_pKnots = pNewKnots;
  m_nknots = pNewKnots->size();
  Reset_KnotControls();
}

// ---- Insertion ----

bool QvNuCurve::InsertKnotSingle(double u) {
  if (!Get_bEvaluable()) return false;
  const QvVectorEf& U = *m_pKnots;
  const int m = m_nknots - 1, n = m_npts - 1, p = m_korder - 1;
  if (!(U[0] < u && u <= U[m])) return false;
  // Finds the span open on the left, U[b] < u <= U[b+1], so a value equal to an existing knot goes
  // in ahead of its copies. This also keeps U[i + p] - U[i] above zero in the blended range, since
  // u lies strictly above U[b].
  int b = 0;
  while (b < m && !(U[b] < u && u <= U[b + 1])) ++b;
  std::vector<double> vU;
  for (int i = 0; i <= b; ++i) vU.push_back(U[i]);
  vU.push_back(u);
  for (int i = b + 1; i <= m; ++i) vU.push_back(U[i]);
  // Boehm's factors of the curve's own degree: the cubic constants hold for order 4 only.
  std::vector<qvPt> vQ(static_cast<std::size_t>(n + 2));
  vQ[0] = Row(*m_pCtlPts, 0);
  vQ[n + 1] = Row(*m_pCtlPts, n);
  // Up to b - p the old points stay, after b they move up one place, and those between are
  // blended. On a cubic Bezier with u = 0.5, b is 3 and the new inner points are the midpoints of
  // the three legs.
  for (int i = 1; i <= n; ++i) {
    double alpha = 0.0;
    if (i <= b - p) alpha = 1.0;
    else if (i <= b) alpha = (u - U[i]) / (U[i + p] - U[i]);
    const qvPt A = Row(*m_pCtlPts, i - 1), B = Row(*m_pCtlPts, i);
    vQ[i] = Blend(1 - alpha, A, alpha, B);
  }
  Rebuild(Matrix(vQ, n + 2), Vector(vU, m + 2));
  return true;
}

bool QvNuCurve::Insert_Ctl_knot(int i) {
  if (!m_pKnots || i < 1 || i > m_nknots - m_korder) return false;
  const double t0 = (*m_pKnots)[i - 1];
  // Skips copies of knot i to reach the next larger value: knots 0,0,0,0,1 and i = 1 insert 0.5.
  // With nothing larger after it the result is false.
  for (int j = i + 1; j <= m_nknots; ++j) {
    const double t1 = (*m_pKnots)[j - 1];
    if (t1 != t0) return InsertKnotSingle(t0 + 0.5 * (t1 - t0));
  }
  return false;
}

bool QvNuCurve::InsertKnotMulti(int r, const double* X) {
  if (!Get_bEvaluable() || r < 1 || !X) return false;
  const QvVectorEf& U = *m_pKnots;
  const int m = m_nknots - 1, n = m_npts - 1, p = m_korder - 1;
  // A periodic curve is defined over [t_k, t_n+1] only: values are taken there, as for open curves.
  const double fLow = m_eKnotType == QV_KNOTTYPE_OPEN ? U[0] : U[p];
  const double fHigh = m_eKnotType == QV_KNOTTYPE_OPEN ? U[m] : U[n + 1];
  for (int j = 0; j < r; ++j)
    if (!(fLow <= X[j] && X[j] <= fHigh) || (j > 0 && X[j] < X[j - 1])) return false;
  const int a = FindKnotIndex(X[0]);
  const int b = FindKnotIndex(X[r - 1]) + 1;
  std::vector<qvPt> Q(static_cast<std::size_t>(n + r + 1));
  std::vector<double> Ubar(static_cast<std::size_t>(m + r + 1));
  // Points up to a - p and from b - 1 on are beyond the reach of the new knots and are copied, the
  // upper ones shifted by r. The knots up to a and from b + p on are treated likewise.
  for (int j = 0; j <= a - p; ++j) Q[j] = Row(*m_pCtlPts, j);
  for (int j = b - 1; j <= n; ++j) Q[j + r] = Row(*m_pCtlPts, j);
  for (int j = 0; j <= a; ++j) Ubar[j] = U[j];
  for (int j = b + p; j <= m; ++j) Ubar[j + r] = U[j];
  int i = b + p - 1, kk = b + p + r - 1;
  // Runs from the largest new value down, filling Q and Ubar from the top. For a cubic Bezier with
  // X = {0.5}, a is 3 and b is 4; the inner loop moves three knots of value 1 up and leaves Q as
  // P0, P0, P1, P2, P3, and the three blends turn Q[1] to Q[3] into the midpoints of the legs.
  for (int j = r - 1; j >= 0; --j) {
    while (X[j] <= U[i] && i > a) {
      Q[kk - p - 1] = Row(*m_pCtlPts, i - p - 1);
      Ubar[kk] = U[i];
      --kk;
      --i;
    }
    Q[kk - p - 1] = Q[kk - p];
    for (int l = 1; l <= p; ++l) {
      const int ind = kk - p + l;
      double alpha = Ubar[kk + l] - X[j];
      // A new value equal to the knot at kk + l has a factor of zero; the point is copied then,
      // without dividing by a span that may be empty.
      if (alpha > 0) {
        alpha = alpha / (Ubar[kk + l] - U[i - p + l]);
        Q[ind - 1] = Blend(alpha, Q[ind - 1], 1 - alpha, Q[ind]);
      } else {
        Q[ind - 1] = Q[ind];
      }
    }
    Ubar[kk] = X[j];
    --kk;
  }
  Rebuild(Matrix(Q, n + r + 1), Vector(Ubar, m + r + 1));
  return true;
}

boost::shared_ptr<QvNuCurve> QvNuCurve::GetAsRefined(int q) {
  if (Get_bSingleBezier() || !m_pKnots || m_pKnots->size() < 2 || q < 1 || !Get_bEvaluable()) return {};
  const QvVectorEf& U = *m_pKnots;
  // The new values are gathered to the curve's size: every span gets its q values.
  std::vector<double> vX;
  double c = U[0];
  const double e0 = 1.0 / (q + 1);
  // Repeated knots have no span to fill and are passed over. Knots 0,0,0,0,0.5,1,1,1,1 with q = 1
  // yield 0.25 and 0.75, taking 5 points to 7.
  for (int i = 1; i < U.size(); ++i) {
    const double d = U[i];
    if (!(d > c)) continue;
    double e = e0;
    for (int j = 0; j < q; ++j, e += e0) vX.push_back(c + (d - c) * e);
    c = d;
  }
  if (vX.empty()) return {};
  const boost::shared_ptr<QvNuCurve> spCopy = Make<QvNuCurve>(*this);
  if (!spCopy->InsertKnotMulti(static_cast<int>(vX.size()), vX.data())) return {};
  return spCopy;
}

// ---- Removal ----

int QvNuCurve::RemoveKnot(double u, int num) {
  if (!Get_bEvaluable() || num < 1) return 0;
  const QvVectorEf& U = *m_pKnots;
  const int m = m_nknots - 1, n = m_npts - 1, p = m_korder - 1, ord = m_korder;
  if (!(U[0] <= u && u <= U[m])) return 0;
  int r = -1, s = 0;
  // Knots are matched exactly, so u must be the stored value. r ends as the index of the last
  // copy, s as the number of copies.
  for (int i = 0; i <= m; ++i)
    if (U[i] == u) {
      r = i;
      ++s;
    }
  // A knot of multiplicity above the degree is a break of the curve, not a removable knot.
  if (r < 0 || s > p) return 0;
  const double fTolerance = CalcTolerence();
  std::vector<qvPt> P(static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) P[i] = Row(*m_pCtlPts, i);
  std::vector<qvPt> temp(static_cast<std::size_t>(2 * m_korder - 1));
  const int fout = (2 * r - s - p) / 2;
  int first = r - p, last = r - s, t = 0;
  // Each pass tries to take out one more copy and widens the range of affected points by one on
  // both sides; it stops when a neighbour would fall outside the control net. The count returned
  // may therefore be below num, and 0 means an unchanged curve.
  for (; t < std::min(num, s); ++t) {
    if (first - 1 < 0 || last + 1 > n) break;
    const int off = first - 1;
    temp[0] = P[off];
    temp[last + 1 - off] = P[last + 1];
    int i = first, j = last, ii = 1, jj = last - off;
    // Works from both ends of the range towards the middle, computing what the points would be
    // without the knot. Where the two runs meet, their results must agree.
    while (j - i > t) {
      const double alfi = (u - U[i]) / (U[i + ord + t] - U[i]);
      const double alfj = (u - U[j - t]) / (U[j + ord] - U[j - t]);
      temp[ii] = Blend(1 / alfi, P[i], -(1 - alfi) / alfi, temp[ii - 1]);
      temp[ii].w = P[i].w;
      temp[jj] = Blend(1 / (1 - alfj), P[j], -alfj / (1 - alfj), temp[jj + 1]);
      temp[jj].w = P[j].w;
      ++i;
      ++ii;
      --j;
      --jj;
    }
    bool bRemovable = false;
    if (j - i < t) {
      bRemovable = Dist3(temp[ii - 1], temp[jj + 1]) <= fTolerance;
    } else {
      // With one point left in the middle, it must divide the line between its neighbours in the
      // ratio alfi. For knots 0,0,0,0,1,1,1,2,2,2,2 and u = 1, r is 6, s is 3, first and last are
      // 3 and alfi is 1/2, so P[3] has to be the midpoint of P[2] and P[4] within the tolerance.
      const double alfi = (u - U[i]) / (U[i + ord + t] - U[i]);
      bRemovable = Dist3(P[i], Blend(alfi, temp[ii + t + 1], 1 - alfi, temp[ii - 1])) <= fTolerance;
    }
    if (!bRemovable) break;
    // Points are written back after the test has passed, so a failed pass leaves P as the last
    // successful one made it.
    i = first;
    j = last;
    while (j - i > t) {
      P[i] = temp[i - off];
      P[j] = temp[j - off];
      ++i;
      --j;
    }
    --first;
    ++last;
  }
  if (t == 0) return 0;
  std::vector<double> vU(U.m_pfData, U.m_pfData + m + 1);
  for (int k = r + 1; k <= m; ++k) vU[k - t] = vU[k];
  // The t surplus points lie around fout and are dropped by closing the gap, which widens
  // alternately up and down: fout = 3 and t = 3 drop P[2] to P[4].
  int j = fout, i = j;
  for (int k = 1; k < t; ++k) {
    if (k % 2 == 1) ++i;
    else --j;
  }
  for (int k = i + 1; k <= n; ++k) P[j++] = P[k];
  Rebuild(Matrix(P, m_npts - t), Vector(vU, m_nknots - t));
  return t;
}

bool QvNuCurve::Remove_Ctl_knot(int i) {
  if (!m_pKnots || i < 1 || i > m_nknots) return false;
  return RemoveKnot((*m_pKnots)[i - 1], 1) != 0;
}

int QvNuCurve::RemoveKnotsMax() {
  if (!Get_bEvaluable() || m_nknots < 2 * m_korder + 1) return 0;
  const int k = m_korder, m = m_nknots - 1;
  // Distinct interior values are gathered first because RemoveKnot replaces m_pKnots while the
  // second loop runs.
  std::vector<double> vValues;
  for (int i = k; i <= m - k; ++i)
    if (vValues.empty() || (*m_pKnots)[i] != vValues.back()) vValues.push_back((*m_pKnots)[i]);
  int nTotal = 0;
  for (double u : vValues) nTotal += RemoveKnot(u, Get_nKnotMultiples(u));
  if (nTotal == 0) {
    // Even when nothing goes, the curve comes out rebuilt: weights 1 and knot points stale.
    Rebuild(new QvMatrixEf(*m_pCtlPts), new QvVectorEf(*m_pKnots));
  }
  return nTotal;
}

// ---- Degree elevation ----

namespace {

double Bin(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double f = 1.0;
  for (int i = 1; i <= k; ++i) f = f * (n - k + i) / i;
  return f;
}

constexpr int kMaxDeg = QV_NUCURVE_MAX_ORDER + 2;

}  // namespace

bool QvNuCurve::ElevateDegree(int p, int t, int nKnots, const double* U, const double* Pw, double* Uh, double* Qw,
                              int* pnNewKnots, int* pnNewPts) {
  const int m = nKnots - 1, ph = p + t, ph2 = ph / 2;
  if (p < 1 || t < 1 || ph >= kMaxDeg || m < 2 * p + 1) return false;
  double bezalfs[kMaxDeg + 1][kMaxDeg + 1] = {};
  double bpts[kMaxDeg + 1] = {}, ebpts[kMaxDeg + 1] = {}, Nextbpts[kMaxDeg + 1] = {}, alfs[kMaxDeg + 1] = {};
  bezalfs[0][0] = bezalfs[ph][p] = 1.0;
  // Row i holds the weights of the old Bezier points in elevated point i. From degree 3 to 4, row
  // 1 is 1/4 and 3/4. The rows above ph2 are mirrored from those below.
  for (int i = 1; i <= ph2; ++i) {
    const double inv = 1.0 / Bin(ph, i);
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) bezalfs[i][j] = inv * Bin(p, j) * Bin(t, i - j);
  }
  for (int i = ph2 + 1; i <= ph - 1; ++i)
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) bezalfs[i][j] = bezalfs[ph - i][p - j];
  int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
  double ua = U[0];
  Qw[0] = Pw[0];
  for (int i = 0; i <= ph; ++i) Uh[i] = ua;
  for (int i = 0; i <= p; ++i) bpts[i] = Pw[i];
  // One pass handles one non-empty span: raise the knot at its end to multiplicity p by insertion,
  // elevate the resulting Bezier segment, then remove the surplus knots at its start.
  while (b < m) {
    int i = b;
    while (b < m && U[b] == U[b + 1]) ++b;
    const int mul = b - i + 1;
    mh = mh + mul + t;
    const double ub = U[b];
    const int oldr = r;
    // r is the number of insertions needed at ub, oldr the number made at ua. lbz and rbz bound
    // the elevated points that this pass stores.
    r = p - mul;
    const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
    const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
    if (r > 0) {
      const double numer = ub - ua;
      for (int k = p; k > mul; --k) alfs[k - mul - 1] = numer / (U[a + k] - ua);
      for (int j = 1; j <= r; ++j) {
        const int save = r - j, s = mul + j;
        // k runs downwards so that bpts[k - 1] is still the value of the previous round; the last
        // point of a round is saved for the start of the next segment.
        for (int k = p; k >= s; --k) bpts[k] = alfs[k - s] * bpts[k] + (1.0 - alfs[k - s]) * bpts[k - 1];
        Nextbpts[save] = bpts[p];
      }
    }
    for (i = lbz; i <= ph; ++i) {
      ebpts[i] = 0.0;
      for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) ebpts[i] += bezalfs[i][j] * bpts[j];
    }
    // Takes the knot ua out oldr - 1 times, changing points already in Qw on the left and ebpts on
    // the right. No tolerance is tested, since these copies came from the insertion itself.
    if (oldr > 1) {
      int first = kind - 2, last = kind;
      const double den = ub - ua, bet = (ub - Uh[kind - 1]) / den;
      for (int tr = 1; tr < oldr; ++tr) {
        i = first;
        int j = last, kj = j - kind + 1;
        while (j - i > tr) {
          if (i < cind) {
            const double alf = (ub - Uh[i]) / (ua - Uh[i]);
            Qw[i] = alf * Qw[i] + (1.0 - alf) * Qw[i - 1];
          }
          if (j >= lbz) {
            if (j - tr <= kind - ph + oldr) {
              const double gam = (ub - Uh[j - tr]) / den;
              ebpts[kj] = gam * ebpts[kj] + (1.0 - gam) * ebpts[kj + 1];
            } else {
              ebpts[kj] = bet * ebpts[kj] + (1.0 - bet) * ebpts[kj + 1];
            }
          }
          ++i;
          --j;
          --kj;
        }
        --first;
        ++last;
      }
    }
    // The start knot of the first span is already in Uh; a later one gets ph - oldr copies, which
    // is its old multiplicity plus t.
    if (a != p)
      for (i = 0; i < ph - oldr; ++i) Uh[kind++] = ua;
    for (int j = lbz; j <= rbz; ++j) Qw[cind++] = ebpts[j];
    if (b < m) {
      for (int j = 0; j < r; ++j) bpts[j] = Nextbpts[j];
      for (int j = r; j <= p; ++j) bpts[j] = Pw[b - p + j];
      a = b;
      ++b;
      ua = ub;
    } else {
      for (i = 0; i <= ph; ++i) Uh[kind + i] = ub;
    }
  }
  *pnNewKnots = mh + 1;
  *pnNewPts = mh - ph;
  return true;
}

bool QvNuCurve::RaiseDegree(int d) {
  const int p = m_korder - 1;
  // Elevation by one degree of an open curve, within the orders the basis arrays hold.
  if (!Get_bEvaluable() || d != p + 1 || d + 1 > QV_NUCURVE_MAX_ORDER || m_eKnotType != QV_KNOTTYPE_OPEN) return false;
  const QvVectorEf& U = *m_pKnots;
  int nDistinct = 1;
  for (int i = 1; i < U.size(); ++i) nDistinct += U[i] != U[i - 1] ? 1 : 0;
  // Raising by one adds one copy per distinct knot value, so a cubic Bezier goes from 8 knots to 8
  // + 2 = 10; the remaining 2 places are spare.
  const std::size_t nMost = static_cast<std::size_t>(m_nknots + nDistinct + 2);
  std::vector<double> vU(U.m_pfData, U.m_pfData + m_nknots), vNewU(nMost), vIn(m_npts);
  std::vector<double> avOut[3] = {std::vector<double>(nMost), std::vector<double>(nMost), std::vector<double>(nMost)};
  int nKnots = 0, nPts = 0;
  for (int c = 0; c < 3; ++c) {
    for (int i = 1; i <= m_npts; ++i) {
      QvVector4f v;
      Get_vVertex(&v, i);
      vIn[i - 1] = c == 0 ? v.m_fX : c == 1 ? v.m_fY : v.m_fZ;
    }
    // The three coordinates share the knots, so the three runs yield the same vNewU and counts. A
    // refusal returns before the curve's own buffers are touched.
    if (!ElevateDegree(p, 1, m_nknots, vU.data(), vIn.data(), vNewU.data(), avOut[c].data(), &nKnots, &nPts))
      return false;
  }
  DestroyDataBuffers();
  AllocDataBuffers(nPts, nKnots);
  m_korder = d + 1;
  for (int i = 0; i < nKnots; ++i) (*m_pKnots)[i] = static_cast<double>(static_cast<float>(vNewU[i]));
  m_pWeights->Clear(1.0);
  for (int i = 1; i <= nPts; ++i) Set_vVertex(avOut[0][i - 1], avOut[1][i - 1], avOut[2][i - 1], i);
  return true;
}
