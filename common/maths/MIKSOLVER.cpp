// The solvers: 1-based allocators, the tableau simplex method, singular value decomposition, and
// the QvMatrixEf members built on them (LU decomposition, determinant, minors, adjoint, inverses,
// linear equations, SVD solving, simplex wrappers, self-checks).
//
// Sections:
// ---- Allocators ----
// ---- Simplex routines ----
// ---- SVD routines ----
// ---- LU decomposition, determinant, minors, adjoint, inverse ----
// ---- SVD members ----
// ---- Simplex members ----
// ---- Simplex test harness ----
#include "maths/MIKSOLVER.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "maths/MMATRIXE.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

void ReportSolverError(const wchar_t* wszText) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszText); }

// The solver's trace of a tableau that did not converge: rows 1 to nRows, a log line a row.
void LogTableau(float** a, int nRows, int nCols) {
  for (int i = 1; i <= nRows; ++i) {
    std::wostringstream row;
    row << std::fixed << std::setprecision(4);
    for (int k = 1; k <= nCols; ++k) row << L"  " << std::setw(8) << static_cast<double>(a[i][k]) << L",";
    QvSystemLog::Info(row.str());
  }
}

// ---- Allocators ----

template <typename T>
T* AllocVector1(long nl, long nh, const wchar_t* wszError) {
  // One element more than the range is allocated, and the returned pointer is shifted so that
  // v[nl] is the second one. For 1 to 4 that is 5 elements, with v[1] to v[4] in use. An empty
  // range such as 1 to 0 still gets one element, so null means failure and not emptiness. The
  // contents are not initialised.
  const std::int64_t n = std::int64_t(nh) - nl + 2;
  T* p = (n >= 1 && n <= qvMaxElementsE) ? static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(n))) : nullptr;
  if (!p) {
    ReportSolverError(wszError);
    return nullptr;
  }
  return p - nl + 1;
}

template <typename T>
void FreeVector1(T* v, long nl) {
  // Undoes the shift of AllocVector1 to get back the malloc address, so nl must be the lower bound
  // used for the allocation.
  if (v) std::free(v + nl - 1);
}

// Makes two blocks: a table of row pointers and one contiguous run of elements, each with one
// spare entry in front. Both are shifted so that m[nrl][ncl] is the first element in use.
template <typename T>
T** AllocMatrix1(long nrl, long nrh, long ncl, long nch, const wchar_t* wszError1, const wchar_t* wszError2) {
  const std::int64_t nRows = std::int64_t(nrh) - nrl + 1;
  const std::int64_t nCols = std::int64_t(nch) - ncl + 1;
  if (nRows < 0 || nCols < 0 || nRows + 1 > qvMaxElementsE) {
    ReportSolverError(wszError1);
    return nullptr;
  }
  T** m = static_cast<T**>(std::malloc(sizeof(T*) * static_cast<size_t>(nRows + 1)));
  if (!m) {
    ReportSolverError(wszError1);
    return nullptr;
  }
  const std::int64_t nElements = nRows * nCols + 1;
  T* pElements = nElements <= qvMaxElementsE ? static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(nElements)))
                                             : nullptr;
  if (!pElements) {
    // The row table already exists here and must go too, as the caller gets only null and could
    // not free it.
    std::free(m);
    ReportSolverError(wszError2);
    return nullptr;
  }
  m = m - nrl + 1;
  m[nrl] = pElements + 1 - ncl;
  // Rows follow each other without gaps, so each pointer is the previous one plus the column
  // count.
  for (long i = nrl + 1; i <= nrh; ++i) m[i] = m[i - 1] + nCols;
  return m;
}

template <typename T>
void FreeMatrix1(T** m, long nrl, long ncl) {
  if (!m) return;
  // The address of the element block is known only through m[nrl], so it is freed before the table
  // that holds it. This needs m[nrl] to be the pointer set at allocation: swapping row pointers in
  // such a matrix would break the release.
  std::free(m[nrl] + ncl - 1);
  std::free(m + nrl - 1);
}

}  // namespace

int* ivector(long nl, long nh) { return AllocVector1<int>(nl, nh, L"allocation failure in ivector()"); }
float* fvector(long nl, long nh) { return AllocVector1<float>(nl, nh, L"allocation failure in fvector()"); }
double* dvector(long nl, long nh) { return AllocVector1<double>(nl, nh, L"allocation failure in fvector()"); }

float** fmatrix(long nrl, long nrh, long ncl, long nch) {
  return AllocMatrix1<float>(nrl, nrh, ncl, nch, L"allocation failure 1 in fmatrix()", L"allocation failure 2 in fmatrix()");
}

double** dmatrix(long nrl, long nrh, long ncl, long nch) {
  return AllocMatrix1<double>(nrl, nrh, ncl, nch, L"allocation failure 1 in fmatrix()",
                              L"allocation failure 2 in fmatrix()");
}

// Lays a table of 1-based style row pointers over an array the caller owns, stored row after row,
// where a points to element [nrl][ncl]. Nothing is copied, so changes made through the result
// appear in the array, which must outlive it.
float** convert_matrix(float* a, long nrl, long nrh, long ncl, long nch) {
  const std::int64_t nRows = std::int64_t(nrh) - nrl + 1;
  const std::int64_t nCols = std::int64_t(nch) - ncl + 1;
  float** m = (nRows >= 0 && nCols >= 0 && nRows + 1 <= qvMaxElementsE)
                  ? static_cast<float**>(std::malloc(sizeof(float*) * static_cast<size_t>(nRows + 1)))
                  : nullptr;
  if (!m) {
    ReportSolverError(L"allocation failure in convert_matrix()");
    return nullptr;
  }
  m = m - nrl + 1;
  m[nrl] = a - ncl;
  // With 5 columns, the third row starts 10 elements after the first.
  for (long i = 1; i < nRows; ++i) m[nrl + i] = m[nrl] + i * nCols;
  return m;
}

void free_ivector(int* v, long nl, long) { FreeVector1(v, nl); }
void free_fvector(float* v, long nl, long) { FreeVector1(v, nl); }
void free_dvector(double* v, long nl, long) { FreeVector1(v, nl); }
void free_fmatrix(float** m, long nrl, long, long ncl, long) { FreeMatrix1(m, nrl, ncl); }
void free_dmatrix(double** m, long nrl, long, long ncl, long) { FreeMatrix1(m, nrl, ncl); }
// Releases only the row table; the elements belong to whoever passed them to convert_matrix.
void free_convert_matrix(float** b, long nrl, long, long, long) {
  if (b) std::free(b + nrl - 1);
}

// ---- Simplex routines ----

namespace {

const double kSimplexEps = 1.0e-4;  // every test of simplx itself
const double kPivotEps = 1.0e-6;    // the pivot column test of simp2
const int kMaxFirstPhasePivots = 101;

}  // namespace

// Picks the entering column: among the columns listed in ll, the one with the largest entry in row
// mm + 1, by signed value when iabf is 0 and by magnitude otherwise. Variable column k sits at
// index k + 1 because column 1 holds the constants. bmax keeps its sign in both modes.
void simp1(float** a, int mm, const int* ll, int nll, int iabf, int* kp, float* bmax) {
  // With no candidate columns kp is left as it was, and a bmax of 0 tells the caller that nothing
  // can be improved.
  if (nll <= 0) {
    *bmax = 0.0f;
    return;
  }
  *kp = ll[1];
  *bmax = a[mm + 1][*kp + 1];
  for (int k = 2; k <= nll; ++k) {
    const float value = a[mm + 1][ll[k] + 1];
    const float test = iabf == 0 ? value - *bmax : std::fabs(value) - std::fabs(*bmax);
    // The strict comparison keeps the earliest listed column on a tie.
    if (test > 0.0f) {
      *bmax = value;
      *kp = ll[k];
    }
  }
}

// Picks the leaving row by the ratio test: of the rows whose entry in the entering column is
// clearly negative, the one that reaches zero first as the variable grows. Constants 0.5 and 9
// with entries -2 and -1 give ratios 0.25 and 9, so the first row leaves. An ip of 0 means that no
// row limits the growth.
void simp2(float** a, int m, int n, int* ip, int kp) {
  *ip = 0;
  int i = 1;
  for (; i <= m; ++i)
    if (a[i + 1][kp + 1] < -kPivotEps) break;
  if (i > m) return;
  float q1 = -a[i + 1][1] / a[i + 1][kp + 1];
  *ip = i;
  for (i = *ip + 1; i <= m; ++i) {
    if (!(a[i + 1][kp + 1] < -kPivotEps)) continue;
    const float q = -a[i + 1][1] / a[i + 1][kp + 1];
    if (q < q1) {
      *ip = i;
      q1 = q;
    } else if (q == q1) {
      // Degenerate tie: the rows' other ratios decide, the later row winning on a smaller one.
      float qp = 0.0f;
      float q0 = 0.0f;
      for (int k = 1; k <= n; ++k) {
        qp = -a[*ip + 1][k + 1] / a[*ip + 1][kp + 1];
        q0 = -a[i + 1][k + 1] / a[i + 1][kp + 1];
        // Stops at the first column where the two rows differ. If they agree in all columns, q0
        // equals qp and the earlier row stays.
        if (q0 != qp) break;
      }
      if (q0 < qp) *ip = i;
    }
  }
}

// Exchanges the entering and leaving variables in rows 1 to i1 + 1 and columns 1 to k1 + 1. The
// other rows are updated first because they need the pivot row in its old form; that row is scaled
// afterwards, and the pivot element itself is replaced last.
void simp3(float** a, int i1, int k1, int ip, int kp) {
  const float piv = 1.0f / a[ip + 1][kp + 1];
  for (int ii = 1; ii <= i1 + 1; ++ii) {
    if (ii - 1 == ip) continue;
    // Scaled before the inner loop, which uses the scaled value. With pivot -2, an entry of -1
    // becomes 0.5, and a constant of 9 over a pivot row constant of 0.5 becomes 9 - 0.5 * 0.5 =
    // 8.75.
    a[ii][kp + 1] *= piv;
    for (int kk = 1; kk <= k1 + 1; ++kk)
      if (kk - 1 != kp) a[ii][kk] -= a[ip + 1][kk] * a[ii][kp + 1];
  }
  for (int kk = 1; kk <= k1 + 1; ++kk)
    if (kk - 1 != kp) a[ip + 1][kk] *= -piv;
  a[ip + 1][kp + 1] = piv;
}

// Maximises the objective in row 1 over non-negative variables. Column 1 holds the constants, rows
// 2 to m + 1 the constraints with negated coefficients, ordered as m1 of <=, m2 of >= and m3
// equalities, and row m + 2 is work space. Returns 1 only at an optimum; then iposv names the
// basic variable of each row, whose value is in column 1, and the variables in izrov are 0. The
// tableau is overwritten.
int simplx(float** a, int m, int n, int m1, int m2, int m3, int* icase, int* izrov, int* iposv) {
  // A refusal here, a failed allocation or a negative constant returns 0 without touching icase,
  // so a caller that reads icase must give it a starting value.
  if (m < 0 || n < 0 || m1 < 0 || m2 < 0 || m3 < 0 || m != m1 + m2 + m3) {
    ReportSolverError(L"Bad input constraint counts in simplx");
    return 0;
  }
  int* l1 = ivector(1, n + 1);
  int* l3 = ivector(1, m);
  if (!l1 || !l3) {
    free_ivector(l3, 1, m);
    free_ivector(l1, 1, n + 1);
    return 0;
  }
  // Frees both work lists on each return from here on. It is created after the null check, which
  // does its own release.
  struct Release {
    int* l1;
    int* l3;
    int m, n;
    ~Release() {
      free_ivector(l3, 1, m);
      free_ivector(l1, 1, n + 1);
    }
  } release{l1, l3, m, n};

  int nl1 = n;
  // The start has the n problem variables at zero, outside the basis, and one variable per
  // constraint, numbered n + i, inside it. l1 lists the columns that may still enter.
  for (int k = 1; k <= n; ++k) l1[k] = izrov[k] = k;
  for (int i = 1; i <= m; ++i) {
    // The starting value of each basic variable is its constant, and a negative one would break
    // the rule that variables are at least 0.
    if (a[i + 1][1] < 0.0f) {
      ReportSolverError(L"Bad input tableau in simplx");
      return 0;
    }
    iposv[i] = n + i;
  }

  int kp = 0;
  int ip = 0;
  float bmax = 0.0f;
  // With only <= constraints the origin is already feasible, so the first phase is skipped.
  if (m2 + m3 > 0) {
    // A 1 marks a >= row whose starting variable has not yet left the basis.
    for (int i = 1; i <= m2; ++i) l3[i] = 1;
    for (int k = 1; k <= n + 1; ++k) {
      float q1 = 0.0f;
      for (int i = m1 + 1; i <= m; ++i) q1 += a[i + 1][k];
      // The auxiliary objective is minus the sum of the >= and equality rows, and is 0 exactly
      // when they are met. In simptest the constants 0.5 and 9 start it at -9.5, with column
      // entries 1, 2, 0 and 3, so x4 enters first.
      a[m + 2][k] = -q1;
    }
    int nPivots = 0;
    for (;;) {
      simp1(a, m + 1, l1, nl1, 0, &kp, &bmax);
      bool bPivotFound = false;
      // Nothing can raise the auxiliary objective and it is still below zero, so no point meets
      // all constraints.
      if (bmax <= kSimplexEps && a[m + 2][1] < -kSimplexEps) {
        *icase = QV_SIMPLEX_INFEASIBLE;
        return 0;
      } else if (bmax <= kSimplexEps && a[m + 2][1] <= kSimplexEps) {
        // Feasible: drive the artificial variables still basic in equality rows out of the basis.
        for (ip = m1 + m2 + 1; ip <= m; ++ip) {
          // Equality row ip started with variable ip + n; any other number there means that it has
          // already been replaced.
          if (iposv[ip] != ip + n) continue;
          // The sign of the pivot does not matter here: the variable to be removed stands at about
          // 0, so the exchange hardly moves the solution. That is why the search is by magnitude.
          simp1(a, ip, l1, nl1, 1, &kp, &bmax);
          if (std::fabs(bmax) > kSimplexEps) {
            bPivotFound = true;
            break;
          }
        }
        if (!bPivotFound) {
          // A >= row still flagged has kept its starting variable, whose slack has the opposite
          // sign, so the row is negated before the second phase.
          for (int i = m1 + 1; i <= m1 + m2; ++i)
            if (l3[i - m1] == 1)
              for (int k = 1; k <= n + 1; ++k) a[i + 1][k] = -a[i + 1][k];
          break;
        }
      }
      if (!bPivotFound) {
        simp2(a, m, n, &ip, kp);
        if (ip == 0) {
          *icase = QV_SIMPLEX_INFEASIBLE;
          return 0;
        }
      }
      simp3(a, m + 1, n, ip, kp);
      // The leaving variable belongs to an equality row and may never return, so its column is
      // taken out of l1. With n = 4, m1 = 2 and m2 = 1, such numbers start at 8.
      if (iposv[ip] >= n + m1 + m2 + 1) {
        int k = 1;
        for (; k <= nl1; ++k)
          if (l1[k] == kp) break;
        --nl1;
        for (int is = k; is <= nl1; ++is) l1[is] = l1[is + 1];
      } else {
        // Turns the variable number into its place among the >= rows; a value below 1 is a problem
        // variable or the slack of a <= row. The range test must come before l3 is read.
        const int kh = iposv[ip] - m1 - n;
        if (kh >= 1 && l3[kh]) {
          l3[kh] = 0;
          // On the first exit from a >= row, the column changes from the artificial variable to
          // the slack of that row. That corrects the auxiliary entry by 1 and reverses the
          // column's sign. Clearing the flag makes this happen once per row.
          ++a[m + 2][kp + 1];
          for (int i = 1; i <= m + 2; ++i) a[i][kp + 1] = -a[i][kp + 1];
        }
      }
      // Done after the branches above, which read the leaving variable's number from iposv[ip].
      std::swap(izrov[kp], iposv[ip]);
      if (++nPivots >= kMaxFirstPhasePivots) {
        *icase = QV_SIMPLEX_PIVOT_LIMIT;
        QvSystemLog::Info(L" >>> Simplex failed after 100 Inner Loops");
        return 0;
      }
    }
  }
  // The second phase works on the real objective in row 1, from the feasible basis reached so far,
  // until no listed column has an entry above the tolerance.
  for (;;) {
    simp1(a, 0, l1, nl1, 0, &kp, &bmax);
    if (bmax <= kSimplexEps) {
      *icase = QV_SIMPLEX_OPTIMUM;
      return 1;
    }
    simp2(a, m, n, &ip, kp);
    if (ip == 0) {
      *icase = QV_SIMPLEX_UNBOUNDED;
      ReportSolverError(L"Unbounded objective function in simplx");
      return 0;
    }
    // Row m + 2 is no longer updated, so after this phase it keeps what the first phase left
    // there.
    simp3(a, m, n, ip, kp);
    std::swap(izrov[kp], iposv[ip]);
  }
}

// ---- SVD routines ----
// Golub-Reinsch: Householder bidiagonalisation, accumulation, implicit-shift QR.

namespace {

// The hypotenuse of a and b with the larger one factored out, so that squaring does not overflow
// early: 3 and 4 give 4 * sqrt(1 + 0.5625) = 5. Two zeros return 0 instead of dividing 0 by 0.
template <typename T>
T Pythag(T a, T b) {
  const T absa = std::fabs(a);
  const T absb = std::fabs(b);
  if (absa > absb) return absa * std::sqrt(T(1) + (absb / absa) * (absb / absa));
  return absb == T(0) ? T(0) : absb * std::sqrt(T(1) + (absa / absb) * (absa / absb));
}

// The magnitude of a with the sign of b, where a zero b counts as positive.
template <typename T>
T Sign(T a, T b) {
  return b >= T(0) ? std::fabs(a) : -std::fabs(a);
}

template <typename T>
T* AllocVectorT(long nl, long nh);
template <>
float* AllocVectorT<float>(long nl, long nh) {
  return fvector(nl, nh);
}
template <>
double* AllocVectorT<double>(long nl, long nh) {
  return dvector(nl, nh);
}

// Factors a into U diag(w) V^T, with 1-based indices. U replaces a, and v receives V itself, not
// its transpose. The singular values come out in no particular order. Returns 0 on empty
// dimensions, a failed allocation or a value that did not converge; in the last case a, w and v
// have already been overwritten.
template <typename T>
int Svdcmp(T** a, int m, int n, T* w, T** v) {
  if (m < 1 || n < 1) return 0;
  T* rv1 = AllocVectorT<T>(1, n);
  if (!rv1) return 0;
  bool bConverged = true;
  int i, its, j, jj, k, l = 1, nm = 0;
  T anorm, c, f, g, h, s, scale, x, y, z;

  g = scale = anorm = T(0);
  for (i = 1; i <= n; ++i) {
    l = i + 1;
    // Stores the superdiagonal element left by the row step of the previous pass. For i = 1 it is
    // 0.
    rv1[i] = scale * g;
    g = s = scale = T(0);
    if (i <= m) {
      for (k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
      if (scale != T(0)) {
        for (k = i; k <= m; ++k) {
          // Dividing by the column's absolute sum keeps the squares in range; the loop at the end
          // of the step multiplies it back.
          a[k][i] /= scale;
          s += a[k][i] * a[k][i];
        }
        f = a[i][i];
        // The sign opposite to f makes f - g an addition of magnitudes, so nothing cancels and h
        // is not 0. A column (3, 4) has scale 7, f = 3/7 and g = -5/7, which gives w = -5.
        g = -Sign(std::sqrt(s), f);
        h = f * g - s;
        a[i][i] = f - g;
        for (j = l; j <= n; ++j) {
          for (s = T(0), k = i; k <= m; ++k) s += a[k][i] * a[k][j];
          f = s / h;
          for (k = i; k <= m; ++k) a[k][j] += f * a[k][i];
        }
        for (k = i; k <= m; ++k) a[k][i] *= scale;
      }
    }
    w[i] = scale * g;
    g = s = scale = T(0);
    if (i <= m && i != n) {
      for (k = l; k <= n; ++k) scale += std::fabs(a[i][k]);
      if (scale != T(0)) {
        for (k = l; k <= n; ++k) {
          a[i][k] /= scale;
          s += a[i][k] * a[i][k];
        }
        f = a[i][l];
        g = -Sign(std::sqrt(s), f);
        h = f * g - s;
        a[i][l] = f - g;
        // The part of rv1 to the right of i serves as scratch space. Each of those entries is set
        // again at the start of its own pass, before it is read as a superdiagonal.
        for (k = l; k <= n; ++k) rv1[k] = a[i][k] / h;
        for (j = l; j <= m; ++j) {
          for (s = T(0), k = l; k <= n; ++k) s += a[j][k] * a[i][k];
          for (k = l; k <= n; ++k) a[j][k] += s * rv1[k];
        }
        for (k = l; k <= n; ++k) a[i][k] *= scale;
      }
    }
    // The largest sum of a diagonal and its superdiagonal element is the yardstick for what counts
    // as negligible below.
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }
  // Builds V from the stored row reflections, last to first. l and g still hold the values of the
  // pass before, i + 1, which is why they are set at the end of the body.
  for (i = n; i >= 1; --i) {
    if (i < n) {
      if (g != T(0)) {
        // Two separate divisions, because the product a[i][l] * g could underflow.
        for (j = l; j <= n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
        for (j = l; j <= n; ++j) {
          for (s = T(0), k = l; k <= n; ++k) s += a[i][k] * v[k][j];
          for (k = l; k <= n; ++k) v[k][j] += s * v[k][i];
        }
      }
      for (j = l; j <= n; ++j) v[i][j] = v[j][i] = T(0);
    }
    v[i][i] = T(1);
    g = rv1[i];
    l = i;
  }
  // Builds U in place from the column reflections, again backwards, so that each step touches only
  // the part already finished.
  for (i = std::min(m, n); i >= 1; --i) {
    l = i + 1;
    g = w[i];
    for (j = l; j <= n; ++j) a[i][j] = T(0);
    if (g != T(0)) {
      g = T(1) / g;
      for (j = l; j <= n; ++j) {
        for (s = T(0), k = l; k <= m; ++k) s += a[k][i] * a[k][j];
        f = (s / a[i][i]) * g;
        for (k = i; k <= m; ++k) a[k][j] += f * a[k][i];
      }
      for (j = i; j <= m; ++j) a[j][i] *= g;
    } else {
      // A zero diagonal element has no reflection to apply: the column is cleared and the
      // increment below leaves a unit column.
      for (j = i; j <= m; ++j) a[j][i] = T(0);
    }
    ++a[i][i];
  }
  // Settles the singular values from the last to the first, with at most 30 rounds for each.
  for (k = n; k >= 1; --k) {
    for (its = 1; its <= 30; ++its) {
      bool bSplit = true;
      // Looks upwards for a place where the matrix splits: either a negligible superdiagonal
      // element or a negligible diagonal one just above. Negligible means that adding it to anorm
      // changes nothing at the precision of T.
      for (l = k; l >= 1; --l) {
        nm = l - 1;
        // rv1[1] is always 0, so the search stops at l = 1 before w[0] would matter.
        if (static_cast<T>(std::fabs(rv1[l]) + anorm) == anorm) {
          bSplit = false;
          break;
        }
        if (static_cast<T>(std::fabs(w[nm]) + anorm) == anorm) break;
      }
      // w[nm] is negligible but rv1[l] is not, so rotations with row nm remove rv1[l] and carry
      // the change into the columns of U.
      if (bSplit) {
        c = T(0);
        s = T(1);
        for (i = l; i <= k; ++i) {
          f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (static_cast<T>(std::fabs(f) + anorm) == anorm) break;
          g = w[i];
          h = Pythag(f, g);
          w[i] = h;
          h = T(1) / h;
          c = g * h;
          s = -f * h;
          for (j = 1; j <= m; ++j) {
            y = a[j][nm];
            z = a[j][i];
            a[j][nm] = y * c + z * s;
            a[j][i] = z * c - y * s;
          }
        }
      }
      z = w[k];
      // The block has shrunk to one element, so w[k] is final. A negative value is made positive
      // by negating the same column of V, which leaves the product unchanged.
      if (l == k) {
        if (z < T(0)) {
          w[k] = -z;
          for (j = 1; j <= n; ++j) v[j][k] = -v[j][k];
        }
        break;
      }
      // Gives up on this value only. The loop over k goes on, and the function reports the failure
      // at the end.
      if (its == 30) {
        bConverged = false;
        break;
      }
      x = w[l];
      nm = k - 1;
      y = w[nm];
      g = rv1[nm];
      h = rv1[k];
      // Takes the shift from the lower 2 x 2 corner, which speeds up the convergence of w[k].
      f = ((y - z) * (y + z) + (g - h) * (g + h)) / (T(2) * h * y);
      g = Pythag(f, T(1));
      f = ((x - z) * (x + z) + h * ((y / (f + Sign(g, f))) - h)) / x;
      c = s = T(1);
      // One QR sweep from l to k. Each step rotates two columns of V and then two of U, moving the
      // unwanted element down until it leaves the block.
      for (j = l; j <= nm; ++j) {
        i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = Pythag(f, h);
        rv1[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        for (jj = 1; jj <= n; ++jj) {
          x = v[jj][j];
          z = v[jj][i];
          v[jj][j] = x * c + z * s;
          v[jj][i] = z * c - x * s;
        }
        z = Pythag(f, h);
        w[j] = z;
        // When z is 0 any rotation will do, so the previous c and s are kept rather than dividing
        // by zero.
        if (z != T(0)) {
          z = T(1) / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        for (jj = 1; jj <= m; ++jj) {
          y = a[jj][j];
          z = a[jj][i];
          a[jj][j] = y * c + z * s;
          a[jj][i] = z * c - y * s;
        }
      }
      rv1[l] = T(0);
      rv1[k] = f;
      w[k] = x;
    }
  }
  FreeVector1(rv1, 1);
  return bConverged ? 1 : 0;
}

// Computes x = V diag(1/w) U^T b. A w of exactly 0 drops its term instead of dividing, which gives
// a least-squares answer for a singular system. The caller must therefore zero the tiny values
// first, as SVDSolve does. x is written only after b has been read.
template <typename T>
bool Svbksb(T** u, const T* w, T** v, int m, int n, const T* b, T* x) {
  T* tmp = AllocVectorT<T>(1, n);
  if (!tmp) return false;
  for (int j = 1; j <= n; ++j) {
    T s = T(0);
    if (w[j] != T(0)) {
      for (int i = 1; i <= m; ++i) s += u[i][j] * b[i];
      s /= w[j];
    }
    tmp[j] = s;
  }
  for (int j = 1; j <= n; ++j) {
    T s = T(0);
    for (int jj = 1; jj <= n; ++jj) s += v[j][jj] * tmp[jj];
    x[j] = s;
  }
  FreeVector1(tmp, 1);
  return true;
}

}  // namespace

int svdcmp(float** a, int m, int n, float* w, float** v) { return Svdcmp(a, m, n, w, v); }
int svdcmpd(double** a, int m, int n, double* w, double** v) { return Svdcmp(a, m, n, w, v); }

bool svbksb(float** u, const float* w, float** v, int m, int n, const float* b, float* x) {
  return Svbksb(u, w, v, m, n, b, x);
}

bool svbksbd(double** u, const double* w, double** v, int m, int n, const double* b, double* x) {
  return Svbksb(u, w, v, m, n, b, x);
}

// ---- LU decomposition, determinant, minors, adjoint, inverse ----

namespace {

double NotANumber() { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

// Replaces the matrix by its LU factors: U on and above the diagonal, L below it with an implied
// diagonal of 1. pvIndex records the 1-based row swapped in at each step, and pfD is 1 or -1 for
// an even or odd number of swaps. After a false return the elements may be partly factored.
bool QvMatrixEf::LUDcmp(QvVectorEi* pvIndex, double* pfD) {
  const int n = m_nRows;
  *pfD = 1.0;
  if (!IsSquare() || pvIndex->size() < n) return false;
  // The identity permutation first, so that a back-substitution after a failure stays in range.
  for (int j = 0; j < n; ++j) (*pvIndex)[j] = j + 1;
  QvVectorEf vScale(n, false);
  if (vScale.size() != n) return false;
  for (int i = 1; i <= n; ++i) {
    double fBig = 0.0;
    for (int k = 1; k <= n; ++k) fBig = std::max(fBig, std::fabs(Get(i, k)));
    if (fBig == 0.0) return false;
    // Pivots are weighed against the largest element of their own row. In a row (100, 1000) the
    // 100 counts as 0.1 and loses to the 1 of a row (1, 1).
    vScale[i - 1] = 1.0 / fBig;
  }
  // A pivot this small against its row's largest element is rounding noise of a singular matrix.
  const double fSingular = n * DBL_EPSILON;
  for (int j = 1; j <= n; ++j) {
    // Elements above the diagonal need no division. They must be finished before the lower part of
    // the column, whose sums read them.
    for (int i = 1; i < j; ++i) {
      double fSum = Get(i, j);
      for (int k = 1; k < i; ++k) fSum -= Get(i, k) * Get(k, j);
      Set(fSum, i, j);
    }
    double fBig = 0.0;
    int iMax = j;
    for (int i = j; i <= n; ++i) {
      double fSum = Get(i, j);
      for (int k = 1; k < j; ++k) fSum -= Get(i, k) * Get(k, j);
      Set(fSum, i, j);
      const double fWeight = vScale[i - 1] * std::fabs(fSum);
      if (fWeight >= fBig) {
        fBig = fWeight;
        iMax = i;
      }
    }
    if (iMax != j) {
      // Swapping the row pointers moves the whole row, including the part of L already computed,
      // as the factorisation needs.
      std::swap(m_ppfRows[iMax - 1], m_ppfRows[j - 1]);
      *pfD = -*pfD;
      // Only one direction is copied, since the scale of row j is not read again once column j is
      // done.
      vScale[iMax - 1] = vScale[j - 1];
    }
    (*pvIndex)[j - 1] = iMax;
    // fBig is relative to the row's size, so multiplying the matrix by a constant does not change
    // the verdict. For n = 4 the limit is about 8.9e-16.
    if (fBig <= fSingular) return false;
    if (j < n) {
      const double fInvPivot = 1.0 / Get(j, j);
      for (int i = j + 1; i <= n; ++i) Set(Get(i, j) * fInvPivot, i, j);
    }
  }
  return true;
}

// Solves with the factors and the permutation left by LUDcmp and overwrites b with the solution.
// The matrix is not changed, so one factorisation serves many right-hand sides.
void QvMatrixEf::LUBkSb(const QvVectorEi* pvIndex, QvVectorEf* b) const {
  const int n = m_nRows;
  assert(IsSquare() && pvIndex->size() >= n && b->size() >= n);
  if (!IsSquare() || pvIndex->size() < n || b->size() < n) return;
  // Becomes the first row with a non-zero value. Until then the sums are skipped, which saves work
  // for the unit columns that GetInverse passes in.
  int ii = 0;
  for (int i = 1; i <= n; ++i) {
    const int ip = (*pvIndex)[i - 1];
    assert(ip > 0 && ip <= n);
    if (ip < 1 || ip > n) return;
    // Applies the recorded swaps while substituting: the value for row i is taken from position
    // ip, and the one it displaces moves there.
    double fSum = (*b)[ip - 1];
    (*b)[ip - 1] = (*b)[i - 1];
    if (ii > 0) {
      for (int k = ii; k < i; ++k) fSum -= Get(i, k) * (*b)[k - 1];
    } else if (fSum != 0.0) {
      ii = i;
    }
    (*b)[i - 1] = fSum;
  }
  // Runs from the last row up, since each unknown depends on those after it. The division relies
  // on LUDcmp having rejected tiny pivots.
  for (int i = n; i >= 1; --i) {
    double fSum = (*b)[i - 1];
    for (int k = i + 1; k <= n; ++k) fSum -= Get(i, k) * (*b)[k - 1];
    (*b)[i - 1] = fSum / Get(i, i);
  }
}

// Solves in place: b becomes the solution and the matrix its LU factors. A wrong size leaves b
// alone, while a failed factorisation fills it with NaN.
bool QvMatrixEf::LinearEQ(QvVectorEf* b) {
  const int n = m_nRows;
  if (!IsSquare() || b->size() != n) return false;
  QvVectorEi vIndex(n, true);
  double fD = 1.0;
  if (vIndex.size() != n || !LUDcmp(&vIndex, &fD)) {
    b->Clear(NotANumber());
    return false;
  }
  LUBkSb(&vIndex, b);
  return true;
}

// Factors the matrix in place for sizes above 1, so the elements are lost: call it on a copy if
// they are still needed. A matrix that LUDcmp rejects gives 0 and a non-square one NaN.
long double QvMatrixEf::Determinant() {
  if (!IsSquare()) return NotANumber();
  if (m_nRows == 1) return Get(1, 1);
  QvVectorEi vIndex(m_nRows, true);
  double fD = 1.0;
  if (vIndex.size() != m_nRows || !LUDcmp(&vIndex, &fD)) return 0.0L;
  // Starts with the swap sign, because each row exchange changes the sign of the product of the
  // diagonal.
  long double fDet = fD;
  for (int j = 1; j <= m_nRows; ++j) fDet *= Get(j, j);
  return fDet;
}

double QvMatrixEf::Minor(unsigned int i, unsigned int j) const {
  const int n = std::min(m_nRows, m_nCols);
  if (n < 2) return 0.0;
  assert(i >= 1 && i <= unsigned(n) && j >= 1 && j <= unsigned(n));
  if (i < 1 || i > unsigned(n) || j < 1 || j > unsigned(n)) return 0.0;
  // In a 2 x 2 matrix the element left over is found directly: Minor(1, 2) is element (2, 1).
  if (n == 2) return Get(3 - int(i), 3 - int(j));
  QvMatrixEf mSub(n - 1, n - 1, false);
  // rs and cs count the rows and columns kept, so the submatrix has no gap where row i and column
  // j were.
  for (int r = 1, rs = 1; r <= n; ++r) {
    if (r == int(i)) continue;
    for (int c = 1, cs = 1; c <= n; ++c) {
      if (c == int(j)) continue;
      mSub.Set(Get(r, c), rs, cs++);
    }
    ++rs;
  }
  return static_cast<double>(mSub.Determinant());
}

double QvMatrixEf::Cofactor(unsigned int i, unsigned int j) const {
  return Minor(i, j) * (((i + j) % 2 == 0) ? 1.0 : -1.0);
}

QvMatrixEf QvMatrixEf::AdjointClassicalGet() const {
  if (!IsSquare()) return QvMatrixEf(0, 0, true);
  QvMatrixEf mAdj(m_nRows, m_nCols, false);
  // The cofactor of (r, c) goes to (c, r). For 2 x 2, place (1, 2) receives the cofactor of (2,
  // 1), which is element (1, 2) negated.
  for (int r = 1; r <= mAdj.m_nRows; ++r)
    for (int c = 1; c <= mAdj.m_nCols; ++c) mAdj.Set(Cofactor(r, c), c, r);
  return mAdj;
}

bool QvMatrixEf::AdjointClassical() {
  if (!IsSquare()) return false;
  *this = AdjointClassicalGet();
  return true;
}

// For n of 2 or more the matrix itself is overwritten by its LU factors. A singular or non-square
// matrix yields NaN elements, a 1 x 1 zero yields 0, and pbInvertible, which may be null, tells
// the cases apart.
QvMatrixEf QvMatrixEf::GetInverse(bool* pbInvertible) {
  const int n = m_nCols;
  QvMatrixEf mInverse(n, n, true);
  bool bInvertible = false;
  if (!IsSquare()) {
    mInverse.Clear(NotANumber());
  } else if (n == 1) {
    const double a = Get(1, 1);
    bInvertible = a != 0.0;
    mInverse.Set(bInvertible ? 1.0 / a : 0.0, 1, 1);
  } else {
    QvVectorEi vIndex(n, true);
    double fD = 1.0;
    bInvertible = vIndex.size() == n && LUDcmp(&vIndex, &fD);
    if (!bInvertible) {
      mInverse.Clear(NotANumber());
    } else {
      QvVectorEf vColumn(n, true);
      // Solving for column j of the identity gives column j of the inverse, so one factorisation
      // is followed by n substitutions.
      for (int j = 1; j <= n && vColumn.size() == n; ++j) {
        vColumn.Clear(0.0);
        vColumn[j - 1] = 1.0;
        LUBkSb(&vIndex, &vColumn);
        for (int i = 1; i <= n; ++i) mInverse.Set(vColumn[i - 1], i, j);
      }
    }
  }
  if (pbInvertible) *pbInvertible = bInvertible;
  return mInverse;
}

bool QvMatrixEf::TestInverse(double fTolerance) const {
  // GetInverse destroys what it works on, and the original is needed for the product.
  QvMatrixEf mCopy(*this);
  bool bInvertible = false;
  const QvMatrixEf mInverse = mCopy.GetInverse(&bInvertible);
  if (!bInvertible || !IsSquare()) return false;
  const QvMatrixEf mProduct = mInverse * (*this);
  double fOff = 0.0;
  double fDiag = 0.0;
  for (int i = 1; i <= mProduct.m_nRows; ++i)
    for (int j = 1; j <= mProduct.m_nCols; ++j) {
      if (i == j)
        fDiag += std::fabs(mProduct.Get(i, j) - 1.0);
      else
        fOff += std::fabs(mProduct.Get(i, j));
    }
  // The limits apply to the summed errors of all diagonal and all other elements, not to each one.
  // A NaN fails both comparisons and so the test.
  return fOff <= fTolerance && fDiag <= fTolerance;
}

// Checks the upper left 4 x 4 block twice, each time with a new random vector: multiplying by the
// block and then by its inverse has to return the vector. One good round out of two is enough.
bool QvMatrixEf::SelfTest() const {
  if (m_nRows != 4 || m_nCols < 4) return false;
  int nFailed = 0;
  for (int t = 0; t < 2; ++t) {
    QvMatrixEf mA = GetSubMatrix(1, 1, 4, 4);
    QvVectorEf vX(4, true);
    for (int i = 0; i < 4; ++i) {
      double f = std::rand() / 2147483647.0;
      if (f < 0.01) f += 0.009999999776482582;
      vX[i] = f;
    }
    if (!mA.TestInverse(0.001)) {
      ++nFailed;
      continue;
    }
    // The product must be formed before GetInverse, which overwrites mA.
    const QvVectorEf vY = mA.MultColumnVec(&vX);
    const QvMatrixEf mB = mA.GetInverse();
    const QvVectorEf vZ = mB.MultColumnVec(&vY);
    double fError = 0.0;
    for (int i = 0; i < 4; ++i) fError += std::fabs(vZ[i] - vX[i]);
    // Written as a negated <= so that a NaN counts as a failure.
    if (!(fError <= 0.001)) ++nFailed;
  }
  return nFailed < 2;
}

// ---- SVD members ----

namespace {

// A dmatrix/dvector released with its scope.
struct QvDMatrix1 {
  // The allocation can fail and leaves m_pp null, so users test it before the first access.
  // Copying is disabled because two owners would free the same block.
  QvDMatrix1(int rows, int cols) : m_nRows(rows), m_nCols(cols), m_pp(dmatrix(1, rows, 1, cols)) {}
  ~QvDMatrix1() { free_dmatrix(m_pp, 1, m_nRows, 1, m_nCols); }
  QvDMatrix1(const QvDMatrix1&) = delete;
  QvDMatrix1& operator=(const QvDMatrix1&) = delete;
  int m_nRows, m_nCols;
  double** m_pp;
};

struct QvDVector1 {
  explicit QvDVector1(int n) : m_nNumber(n), m_p(dvector(1, n)) {}
  ~QvDVector1() { free_dvector(m_p, 1, m_nNumber); }
  QvDVector1(const QvDVector1&) = delete;
  QvDVector1& operator=(const QvDVector1&) = delete;
  int m_nNumber;
  double* m_p;
};

}  // namespace

// Copies into 1-based arrays, runs svdcmpd and copies back, so the matrix becomes U even when the
// result is false for lack of convergence. w and V may be larger than needed; the surplus is not
// touched.
bool QvMatrixEf::SVDcmp2(QvVectorEf* w, QvMatrixEf* V) {
  const int m = m_nRows;
  const int n = m_nCols;
  if (m < 1 || n < 1 || w->size() < n || V->m_nRows < n || V->m_nCols < n) return false;
  QvDMatrix1 a(m, n);
  QvDVector1 vw(n);
  QvDMatrix1 v(n, n);
  if (!a.m_pp || !vw.m_p || !v.m_pp) return false;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) a.m_pp[i][j] = Get(i, j);
  const int bResult = svdcmpd(a.m_pp, m, n, vw.m_p, v.m_pp);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) Set(a.m_pp[i][j], i, j);
  for (int j = 1; j <= n; ++j) (*w)[j - 1] = vw.m_p[j];
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) V->Set(v.m_pp[i][j], i, j);
  return bResult != 0;
}

// The caller owns both new objects and must delete them, also when the result is false.
bool QvMatrixEf::SVDcmp2(QvVectorEf** w, QvMatrixEf** V) {
  // V is n x n whatever the row count: a taller A does not need a taller V.
  *w = new QvVectorEf(m_nCols, true);
  *V = new QvMatrixEf(m_nCols, m_nCols, true);
  return SVDcmp2(*w, *V);
}

// Expects the matrix to hold U, with w and V from the same SVDcmp2 call. b needs at least as many
// elements as there are rows and x as many as there are columns.
bool QvMatrixEf::SVBkSb2(const QvVectorEf* w, const QvMatrixEf* V, QvVectorEf* b, QvVectorEf* x) {
  const int m = m_nRows;
  const int n = m_nCols;
  if (m < 1 || n < 1 || w->size() < n || V->m_nRows < n || V->m_nCols < n || b->size() < m || x->size() < n)
    return false;
  QvDMatrix1 u(m, n);
  QvDVector1 vw(n);
  QvDMatrix1 v(n, n);
  QvDVector1 vb(m);
  QvDVector1 vx(n);
  if (!u.m_pp || !vw.m_p || !v.m_pp || !vb.m_p || !vx.m_p) return false;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) u.m_pp[i][j] = Get(i, j);
  for (int j = 1; j <= n; ++j) vw.m_p[j] = (*w)[j - 1];
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) v.m_pp[i][j] = V->Get(i, j);
  for (int i = 1; i <= m; ++i) vb.m_p[i] = (*b)[i - 1];
  if (!svbksbd(u.m_pp, vw.m_p, v.m_pp, m, n, vb.m_p, vx.m_p)) return false;
  for (int j = 1; j <= n; ++j) (*x)[j - 1] = vx.m_p[j];
  return true;
}

// Solves in the least-squares sense and leaves U in the matrix. Callers that need the elements
// afterwards restore them, as TestSVDSolve does.
bool QvMatrixEf::SVDSolve(QvVectorEf* b, QvVectorEf* x) {
  QvVectorEf* w = nullptr;
  QvMatrixEf* V = nullptr;
  bool bResult = SVDcmp2(&w, &V);
  if (bResult) {
    double fMax = 0.0;
    for (int j = 0; j < w->size(); ++j) fMax = std::max(fMax, (*w)[j]);
    // The cut-off follows the largest singular value: with 500 as the largest, anything below
    // 0.0005 is set to 0, and SVBkSb2 then skips it instead of magnifying noise.
    const double fMin = 1e-6 * fMax;
    for (int j = 0; j < w->size(); ++j)
      if ((*w)[j] < fMin) (*w)[j] = 0.0;
    bResult = SVBkSb2(w, V, b, x);
  }
  delete w;
  delete V;
  return bResult;
}

// Forms V diag(1/w) U^T. Unlike SVDSolve it refuses small singular values, by a fixed limit of
// 1e-6, instead of dropping them. The matrix is left holding U.
bool QvMatrixEf::GetInverseSVD(QvMatrixEf& inverse) {
  if (!IsSquare() || m_nRows < 1) return false;
  const int n = m_nCols;
  QvVectorEf w(n, true);
  QvMatrixEf V(n, n, true);
  if (!SVDcmp2(&w, &V)) return false;
  for (int j = 0; j < n; ++j)
    if (w[j] < 1e-6) return false;
  QvMatrixEf mResult(n, n, true);
  if (mResult.Get_nRows() != n) return false;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double fSum = 0.0;
      for (int k = 1; k <= n; ++k) fSum += V.Get(i, k) / w[k - 1] * Get(j, k);
      mResult.Set(fSum, i, j);
    }
  // Assigned only now, since the loop still reads U from this matrix.
  inverse = mResult;
  return true;
}

// Multiplies U diag(w) V^T back together and compares the summed difference with the tolerance.
// The matrix is restored from the copy on success and failure alike.
bool QvMatrixEf::TestSVDcmp(double fTolerance) {
  const QvMatrixEf mCopy(*this);
  QvVectorEf* w = nullptr;
  QvMatrixEf* V = nullptr;
  bool bResult = SVDcmp2(&w, &V);
  if (bResult) {
    const QvMatrixEf mU(*this);
    double fError = 0.0;
    for (int i = 1; i <= m_nRows; ++i)
      for (int j = 1; j <= m_nCols; ++j) {
        double fSum = 0.0;
        for (int k = 1; k <= m_nCols; ++k) fSum += mU.Get(i, k) * (*w)[k - 1] * V->Get(j, k);
        fError += std::fabs(fSum - mCopy.Get(i, j));
      }
    bResult = fTolerance > fError;
  }
  *this = mCopy;
  delete w;
  delete V;
  return bResult;
}

bool QvMatrixEf::TestSVDSolve(double fTolerance) {
  if (!IsSquare() || m_nRows < 1) return false;
  const int n = m_nCols;
  QvVectorEf b(n, false);
  b.Clear(1.0);
  QvVectorEf x(n, true);
  const QvMatrixEf mCopy(*this);
  bool bResult = SVDSolve(&b, &x);
  if (bResult) {
    // Uses the copy, because the matrix holds U after SVDSolve.
    const QvVectorEf y = mCopy.MultColumnVec(&x);
    double fError = 0.0;
    for (int i = 0; i < n; ++i) fError += std::fabs(y[i] - b[i]);
    bResult = !(fError > fTolerance);
  }
  *this = mCopy;
  return bResult;
}

// ---- Simplex members ----

namespace {

// The arrays of one simplx run: the tableau (rows 1 to m + 2, columns 1 to n + 1), izrov and iposv.
struct QvSimplexRun {
  QvSimplexRun(int m, int n)
      : m_nM(m),
        m_nN(n),
        m_ppfA(fmatrix(1, m + 2, 1, n + 1)),
        m_piZrov(ivector(1, n)),
        m_piPosv(ivector(1, m)) {
    if (!Get_bValid()) return;
    // The zeros matter for row m + 2, which FillSimplexTableau does not write.
    for (int i = 1; i <= m + 2; ++i)
      for (int k = 1; k <= n + 1; ++k) m_ppfA[i][k] = 0.0f;
  }
  ~QvSimplexRun() {
    free_ivector(m_piPosv, 1, m_nM);
    free_ivector(m_piZrov, 1, m_nN);
    free_fmatrix(m_ppfA, 1, m_nM + 2, 1, m_nN + 1);
  }
  QvSimplexRun(const QvSimplexRun&) = delete;
  QvSimplexRun& operator=(const QvSimplexRun&) = delete;

  bool Get_bValid() const { return m_ppfA && m_piZrov && m_piPosv; }
  // Good for one run: simplx overwrites the tableau, so another attempt needs a new object.
  int Run(int m1, int m2, int m3, int* piCase) { return simplx(m_ppfA, m_nM, m_nN, m1, m2, m3, piCase, m_piZrov, m_piPosv); }

  // Rows 1 to m + 1 to the log, a line a row, every element "  %8.4f,".
  void Dump(int nRows) const { LogTableau(m_ppfA, nRows, m_nN + 1); }

  int m_nM;
  int m_nN;
  float** m_ppfA;
  int* m_piZrov;
  int* m_piPosv;
};

// The tableau counts fit the matrix (which holds rows 1 to m + 1 and columns 1 to n + 1).
bool Get_bTableauFits(const QvMatrixEf& mA, int m1, int m2, int m3, int n) {
  // Asks for m + 1 rows only, as the auxiliary row m + 2 is built by simplx.
  return m1 >= 0 && m2 >= 0 && m3 >= 0 && n >= 0 && mA.Get_nRows() >= m1 + m2 + m3 + 1 && mA.Get_nCols() >= n + 1;
}

// A basic variable's value from a successful run; rounding may leave it a hair below zero.
bool Get_bBasicValue(const QvSimplexRun& run, int iRow, double* pfValue) {
  double f = run.m_ppfA[iRow + 1][1];
  if (f < 0.0) {
    // With the tolerance of 1e-4, a value of -0.00005 is taken as 0 and one of -0.001 fails.
    if (f < -kSimplexEps) return false;
    f = 0.0;
  }
  *pfValue = f;
  return true;
}

}  // namespace

void QvMatrixEf::FillSimplexTableau(float** a, int m1, int m2, int m3, int n, QvVectorEi&, QvMatrixEf&) const {
  const int m = m1 + m2 + m3;
  assert(Get_bTableauFits(*this, m1, m2, m3, n));
  if (!Get_bTableauFits(*this, m1, m2, m3, n)) return;
  for (int i = 1; i <= m + 1; ++i)
    for (int k = 1; k <= n + 1; ++k) a[i][k] = static_cast<float>(Get(i, k));
}

// Solves the tableau held in the matrix, which stays unchanged, and puts the values of variables 1
// to n into vX. If the solver fails, vX is not touched.
int QvMatrixEf::Simplex(QvVectorEf& vX, int m1, int m2, int m3, int n, QvMatrixEf& mUnused) {
  if (!Get_bTableauFits(*this, m1, m2, m3, n)) return 0;
  const int m = m1 + m2 + m3;
  QvSimplexRun run(m, n);
  if (!run.Get_bValid()) return 0;
  QvVectorEi vUnused(0, true);
  FillSimplexTableau(run.m_ppfA, m1, m2, m3, n, vUnused, mUnused);
  int iCase = 0;
  int iResult = run.Run(m1, m2, m3, &iCase);
  if (!iResult) return iResult;
  // Variables outside the basis are 0 and do not appear in iposv, so clearing gives them their
  // value.
  vX.Clear(0.0);
  for (int i = 1; i <= m; ++i) {
    const int v = run.m_piPosv[i];
    // Numbers above n belong to slack or artificial variables, which are not part of the answer.
    if (v > n) continue;
    double f = 0.0;
    if (v > vX.size() || !Get_bBasicValue(run, i, &f)) return 0;
    vX[v - 1] = f;
  }
  return iResult;
}

// Retries a failed solve with one more variable replaced by its negative, which lets that variable
// take values below zero. Up to n attempts are made, and the signs are turned back in vX.
int QvMatrixEf::SimplexLoop(QvVectorEf& vX, int m1, int m2, int m3, int n, QvMatrixEf&) {
  if (!Get_bTableauFits(*this, m1, m2, m3, n)) return 0;
  const int m = m1 + m2 + m3;
  // vMarks[v] set: variable v is solved as its negative, its tableau column negated.
  QvVectorEi vMarks(n + 1, true);
  if (vMarks.size() != n + 1) return 0;
  const int nAttempts = std::max(1, n);
  int iResult = 0;
  std::unique_ptr<QvSimplexRun> spRun;
  for (int t = 1; t <= nAttempts; ++t) {
    spRun.reset(new QvSimplexRun(m, n));
    // A second copy of the input, kept for the log because the run overwrites its own tableau.
    QvSimplexRun start(m, n);
    if (!spRun->Get_bValid() || !start.Get_bValid()) return 0;
    for (int i = 1; i <= m + 1; ++i)
      for (int k = 1; k <= n + 1; ++k) {
        const float f = static_cast<float>(Get(i, k));
        // Column 1 holds the constants, so column k belongs to variable k - 1 and the constants
        // are never negated.
        start.m_ppfA[i][k] = spRun->m_ppfA[i][k] = (k > 1 && vMarks[k - 1]) ? -f : f;
      }
    int iCase = 0;
    iResult = spRun->Run(m1, m2, m3, &iCase);
    if (iResult) {
      QvSystemLog::Info(L"** GOOD results on simplex iteration: " + std::to_wstring(t));
      break;
    }
    // The last attempt marks no further column. It falls through to the final log lines, as does a
    // failure with no unmarked column left.
    if (t < nAttempts) {
      QvSystemLog::Info(L"** FAILED: STARTing contents of a[][]:");
      start.Dump(m + 1);
      if (FindSimplexMax(spRun->m_ppfA, m, n, vMarks)) continue;
    }
    QvSystemLog::Info(L"** FAILED to converge after " + std::to_wstring(t) + L" simplex iterations");
    QvSystemLog::Info(L"STARTing contents of a[][]:");
    start.Dump(m + 1);
    break;
  }
  if (!iResult) return iResult;
  vX.Clear(0.0);
  for (int i = 1; i <= m; ++i) {
    const int v = spRun->m_piPosv[i];
    if (v > n) continue;
    double f = 0.0;
    if (v > vX.size() || !Get_bBasicValue(*spRun, i, &f)) return 0;
    // Undoes the substitution: a marked variable solved as 2.5 is reported as -2.5.
    vX[v - 1] = vMarks[v] ? -f : f;
  }
  return iResult;
}

// Treats the tableau variables as pairs that stand for one signed value each, the odd one for its
// negative part and the even one for its positive part.
int QvMatrixEf::DoubleSimplex(QvVectorEf& vX, int m1, int m2, int m3, int n, QvVectorEi& vFlags) {
  if (!Get_bTableauFits(*this, m1, m2, m3, n)) return 0;
  const int m = m1 + m2 + m3;
  QvSimplexRun run(m, n);
  if (!run.Get_bValid()) return 0;
  QvMatrixEf mUnused(0, 0, true);
  FillSimplexTableau(run.m_ppfA, m1, m2, m3, n, vFlags, mUnused);
  int iCase = 0;
  int iResult = run.Run(m1, m2, m3, &iCase);
  if (!iResult) return iResult;
  vX.Clear(0.0);
  int nFound = 0;
  for (int i = 1; i <= m; ++i) {
    const int v = run.m_piPosv[i];
    if (v > n) continue;
    // The variable's place among the unflagged entries; a flagged entry before it is not supported.
    int p = 0;
    int nZeros = 0;
    for (int e = 1; e < vFlags.size() && nZeros < v; ++e) {
      // With any flag before the variable refused, p ends up equal to v. vFlags therefore needs
      // more than v entries, or the next check returns 0.
      if (vFlags[e] != 0) return 0;
      ++nZeros;
      p = e;
    }
    if (nZeros < v) return 0;
    // Variables 3 and 4 both map to k = 2; a basic variable 3 is stored negated and 4 as it is.
    const int k = (p + 1) / 2;
    double f = 0.0;
    if (k > vX.size() || !Get_bBasicValue(run, i, &f)) return 0;
    vX[k - 1] = (p % 2 == 1) ? -f : f;
    ++nFound;
  }
  // Succeeds only when exactly three of the first n variables are basic; otherwise it returns 0
  // although vX has been written.
  return nFound == 3 ? iResult : 0;
}

// Chooses the next variable for SimplexLoop to negate: the unflagged column with the largest entry
// in the auxiliary row m + 2 of the failed tableau. It logs that tableau, sets the flag and
// returns false when no column qualifies.
bool QvMatrixEf::FindSimplexMax(float** a, int m, int n, QvVectorEi& vFlags) const {
  int iBest = 0;
  // Columns at or below this starting value are never chosen.
  float fBest = -1000.0f;
  for (int c = 2; c <= n + 1 && c - 1 < vFlags.size(); ++c) {
    if (vFlags[c - 1] != 0) continue;
    if (a[m + 2][c] > fBest) {
      fBest = a[m + 2][c];
      iBest = c;
    }
  }
  if (iBest == 0) return false;
  std::wostringstream line;
  line << L"** NO CONVERGE TABLEAU: FindMaxCol=" << std::setw(2) << iBest << L", Val=" << std::fixed
       << std::setprecision(4) << std::setw(8) << static_cast<double>(fBest);
  QvSystemLog::Info(line.str());
  LogTableau(a, m + 2, n + 1);
  vFlags[iBest - 1] = 1;
  return true;
}

// ---- Simplex test harness ----

int simptest(const std::wstring& wfsFile) {
  const int kM = 4, kN = 4, kM1 = 2, kM2 = 1, kM3 = 1, kNM1M2 = kN + kM1 + kM2;
  // Indexed by variable number: 1 to 4 are the unknowns and 5 to 7 the slacks. The equality's
  // artificial variable, number 8, has no label and is left out of the printout.
  static const wchar_t* const s_wszLabels[] = {L" ", L"x1", L"x2", L"x3", L"x4", L"y1", L"y2", L"y3"};
  // A spare first element keeps the 1-based row pointers inside the array.
  float c[1 + (kM + 2) * (kN + 1)] = {0.0f,                                    //
                                      0.0f,   1.0f,  1.0f,  3.0f,  -0.5f,      //
                                      740.0f, -1.0f, 0.0f,  -2.0f, 0.0f,       //
                                      0.0f,   0.0f,  -2.0f, 0.0f,  7.0f,       //
                                      0.5f,   0.0f,  -1.0f, 1.0f,  -2.0f,      //
                                      9.0f,   -1.0f, -1.0f, -1.0f, -1.0f,      //
                                      0.0f,   0.0f,  0.0f,  0.0f,  0.0f};
  float** a = convert_matrix(c + 1, 1, kM + 2, 1, kN + 1);
  int* izrov = ivector(1, kN);
  int* iposv = ivector(1, kM);
  // Stays -3 when the arrays are missing or simplx returns before setting a case, and the same
  // value reports a file that could not be written.
  int iCase = -3;
  if (a && izrov && iposv) simplx(a, kM, kN, kM1, kM2, kM3, &iCase, izrov, iposv);

  std::wstring wfsPath = wfsFile;
  if (wfsPath.empty()) {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    wfsPath = (ec ? std::filesystem::path(L"/tmp") : tmp).wstring() + L"/simplex.txt";
  }
  std::FILE* fp = (a && izrov && iposv) ? std::fopen(QvUtf8::EncodeName(wfsPath).c_str(), "w") : nullptr;
  if (!fp) {
    // Reported only when the arrays exist, since a failed allocation has already produced its own
    // message.
    if (a && izrov && iposv) ReportSolverError(L"Data file simplex.txt not found\n");
    free_ivector(iposv, 1, kM);
    free_ivector(izrov, 1, kN);
    free_convert_matrix(a, 1, kM + 2, 1, kN + 1);
    return -3;
  }
  auto label = [&](int i) { return QvUtf8::Encode(s_wszLabels[(i >= 0 && i <= kNM1M2) ? i : 0]); };
  if (iCase == QV_SIMPLEX_UNBOUNDED) {
    std::fputs(" unbounded objective function\n", fp);
  } else if (iCase == QV_SIMPLEX_INFEASIBLE) {
    std::fputs(" no solutions satisfy constraints given\n", fp);
  } else {
    std::fprintf(fp, "\n%11s", " ");
    for (int i = 1; i <= kN; ++i)
      if (izrov[i] <= kNM1M2) std::fprintf(fp, "%10s", label(izrov[i]).c_str());
    std::fputs("\n", fp);
    for (int i = 1; i <= kM + 1; ++i) {
      // Row 1 is the objective and has no entry in iposv, so the index test must come first.
      if (i != 1 && iposv[i - 1] > kNM1M2) continue;
      std::fputs(i == 1 ? "  " : label(iposv[i - 1]).c_str(), fp);
      std::fprintf(fp, "%10.2f", static_cast<double>(a[i][1]));
      for (int j = 2; j <= kN + 1; ++j)
        if (izrov[j - 1] <= kNM1M2) std::fprintf(fp, "%10.2f", static_cast<double>(a[i][j]));
      std::fputs("\n", fp);
    }
  }
  std::fputs("\n", fp);
  std::fputs("contents of iposv vector", fp);
  for (int i = 1; i <= kM; ++i) std::fprintf(fp, " %i", iposv[i]);
  std::fputs("\n", fp);
  std::fputs("contents of izrov vector", fp);
  for (int i = 1; i <= kN; ++i) std::fprintf(fp, " %i", izrov[i]);
  std::fputs("\n", fp);
  std::fputs(" simptest finished\n", fp);
  // Buffered output may reach the disk only on closing, so a late write error shows up here and
  // turns the result into -3.
  const bool bWritten = std::fclose(fp) == 0;

  free_ivector(iposv, 1, kM);
  free_ivector(izrov, 1, kN);
  free_convert_matrix(a, 1, kM + 2, 1, kN + 1);
  return bWritten ? iCase : -3;
}
