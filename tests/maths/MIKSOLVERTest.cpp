// The solvers against answers worked out independently: exact rational inverses and determinants,
// textbook linear programmes, and the defining identities of the singular value decomposition
// (A = U·diag(w)·Vᵀ with orthonormal U and V, Σw² = ‖A‖², Πw = |det A|). Singular and degenerate
// input must be reported through the results, never read out of range (the sanitizer build checks).
#include "maths/MIKSOLVER.h"

#include "maths/MMATRIXE.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>

namespace {

QvMatrixEf Mat(std::initializer_list<std::initializer_list<double>> rows) {
  const int nRows = static_cast<int>(rows.size());
  const int nCols = static_cast<int>(rows.begin()->size());
  QvMatrixEf m(nRows, nCols, true);
  int r = 1;
  for (const auto& row : rows) {
    int c = 1;
    for (double f : row) m.Set(f, r, c++);
    ++r;
  }
  return m;
}

QvVectorEf Vec(std::initializer_list<double> values) {
  QvVectorEf v(static_cast<int>(values.size()), false);
  int i = 0;
  for (double f : values) v[i++] = f;
  return v;
}

void ExpectMatrixNear(const QvMatrixEf& a, const QvMatrixEf& b, double tol) {
  ASSERT_EQ(a.Get_nRows(), b.Get_nRows());
  ASSERT_EQ(a.Get_nCols(), b.Get_nCols());
  for (int r = 1; r <= a.Get_nRows(); ++r)
    for (int c = 1; c <= a.Get_nCols(); ++c) EXPECT_NEAR(a.Get(r, c), b.Get(r, c), tol) << "(" << r << ", " << c << ")";
}

void ExpectVectorNear(const QvVectorEf& a, const QvVectorEf& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

bool AllNaN(const QvMatrixEf& m) {
  for (int r = 1; r <= m.Get_nRows(); ++r)
    for (int c = 1; c <= m.Get_nCols(); ++c)
      if (!std::isnan(m.Get(r, c))) return false;
  return true;
}

QvMatrixEf Identity(int n) {
  QvMatrixEf m(n, n, true);
  for (int i = 1; i <= n; ++i) m.Set(1.0, i, i);
  return m;
}

// Exact values (rational arithmetic): det = 9, inverse = (1/9)·((13, -11, -5), (-7, 8, 2), (3, -6, 3)).
QvMatrixEf Rational3() { return Mat({{4, 7, 2}, {3, 6, 1}, {2, 5, 3}}); }
QvMatrixEf Rational3Inverse() {
  return Mat({{13.0 / 9, -11.0 / 9, -5.0 / 9}, {-7.0 / 9, 8.0 / 9, 2.0 / 9}, {1.0 / 3, -2.0 / 3, 1.0 / 3}});
}
// det = 779/8 (Leibniz expansion in rational arithmetic).
QvMatrixEf General4() { return Mat({{2, -1, 0, 3}, {1, 4, -2, 0.5}, {0, 3, 5, -1}, {0.25, 0, 1, 2}}); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// LU decomposition, determinant, inverse, linear equations

TEST(QvMatrixEfLU, DecompositionRecordsExchangesParityAndFactors) {
  QvMatrixEf m = Mat({{1, 2}, {3, 4}});
  QvVectorEi index(2, true);
  double d = 0.0;
  ASSERT_TRUE(m.LUDcmp(&index, &d));
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(index[0], 2);
  EXPECT_EQ(index[1], 2);
  // L·U reproduces the row-exchanged input ((3, 4), (1, 2)).
  EXPECT_DOUBLE_EQ(m.Get(1, 1), 3.0);
  EXPECT_DOUBLE_EQ(m.Get(1, 2), 4.0);
  EXPECT_DOUBLE_EQ(m.Get(2, 1), 1.0 / 3.0);
  EXPECT_NEAR(m.Get(2, 2), 2.0 / 3.0, 1e-15);
}

TEST(QvMatrixEfLU, DeterminantsMatchExactValues) {
  struct Case {
    const char* name;
    QvMatrixEf m;
    double fDet;
  };
  const Case cases[] = {
      {"1 x 1", Mat({{5}}), 5.0},
      {"exchanged rows", Mat({{1, 2}, {3, 4}}), -2.0},
      {"exact zero pivot", Mat({{1, 2}, {2, 4}}), 0.0},  // a pivot replaced by 1.0 gave -2
      {"rounded zero pivot", Mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 0.0},
      {"all-zero row", Mat({{1, 2}, {0, 0}}), 0.0},
      {"rational 3 x 3", Rational3(), 9.0},
      {"general 4 x 4", General4(), 779.0 / 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrixEf m = c.m;
    EXPECT_NEAR(static_cast<double>(m.Determinant()), c.fDet, 1e-12);
  }
  QvMatrixEf one = Mat({{5}});
  one.Determinant();
  EXPECT_EQ(one.Get(1, 1), 5.0);
}

TEST(QvMatrixEfLU, InversesMatchExactValues) {
  struct Case {
    const char* name;
    QvMatrixEf m;
    QvMatrixEf inverse;
  };
  const Case cases[] = {
      {"2 x 2", Mat({{4, 3}, {6, 3}}), Mat({{-0.5, 0.5}, {1, -2.0 / 3}})},
      {"1 x 1", Mat({{4}}), Mat({{0.25}})},
      {"rational 3 x 3", Rational3(), Rational3Inverse()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrixEf m = c.m;
    bool bInvertible = false;
    ExpectMatrixNear(m.GetInverse(&bInvertible), c.inverse, 1e-14);
    EXPECT_TRUE(bInvertible);
  }
  // A·A⁻¹ = I for a matrix without a closed form at hand.
  QvMatrixEf g = General4();
  ExpectMatrixNear(General4() * g.GetInverse(), Identity(4), 1e-14);
}

TEST(QvMatrixEfLU, SingularMatricesAreReportedNotInverted) {
  struct Case {
    const char* name;
    QvMatrixEf m;
  };
  // The all-zero row used to leave the permutation unwritten and the solve read outside it.
  const Case cases[] = {{"all-zero row", Mat({{1, 2}, {0, 0}})},
                        {"all-zero first row", Mat({{0, 0, 0}, {1, 2, 3}, {4, 5, 7}})},
                        {"exact zero pivot", Mat({{1, 2}, {2, 4}})},
                        {"rounded zero pivot", Mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})},
                        {"not square", Mat({{1, 2, 3}, {4, 5, 6}})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrixEf m = c.m;
    bool bInvertible = true;
    const QvMatrixEf inv = m.GetInverse(&bInvertible);
    EXPECT_FALSE(bInvertible);
    EXPECT_TRUE(AllNaN(inv));

    QvMatrixEf m2 = c.m;
    QvVectorEf b(m2.Get_nRows(), false);
    b.Clear(1.0);
    EXPECT_FALSE(m2.LinearEQ(&b));
    EXPECT_FALSE(c.m.TestInverse(1e-6));
  }
  QvMatrixEf zero = Mat({{0}});
  bool bInvertible = true;
  EXPECT_EQ(zero.GetInverse(&bInvertible).Get(1, 1), 0.0);
  EXPECT_FALSE(bInvertible);
}

TEST(QvMatrixEfLU, LinearEquationsMatchKnownSolutions) {
  struct Case {
    const char* name;
    QvMatrixEf m;
    QvVectorEf b;
    QvVectorEf x;
  };
  const Case cases[] = {
      {"diagonal", Mat({{2, 0}, {0, 4}}), Vec({2, 8}), Vec({1, 2})},
      // Gaussian elimination by hand: x = (2, 3, -1).
      {"3 x 3", Mat({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}), Vec({8, -11, -3}), Vec({2, 3, -1})},
      {"needs pivoting", Mat({{0, 1}, {1, 0}}), Vec({5, 7}), Vec({7, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrixEf m = c.m;
    QvVectorEf b = c.b;
    ASSERT_TRUE(m.LinearEQ(&b));
    ExpectVectorNear(b, c.x, 1e-14);
  }
}

TEST(QvMatrixEfLU, MinorsCofactorsAndClassicalAdjoint) {
  const QvMatrixEf m = Mat({{1, 2}, {3, 4}});
  EXPECT_EQ(m.Minor(1, 1), 4.0);
  EXPECT_EQ(m.Minor(1, 2), 3.0);
  EXPECT_EQ(m.Minor(2, 1), 2.0);
  EXPECT_EQ(m.Minor(2, 2), 1.0);
  EXPECT_EQ(m.Cofactor(1, 2), -3.0);
  ExpectMatrixNear(m.AdjointClassicalGet(), Mat({{4, -2}, {-3, 1}}), 0.0);

  ExpectMatrixNear(Mat({{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}).AdjointClassicalGet(), Mat({{12, 0, 0}, {0, 8, 0}, {0, 0, 6}}),
                   1e-12);
  // adj(A)·A = det(A)·I.
  const QvMatrixEf a = Rational3();
  ExpectMatrixNear(a.AdjointClassicalGet() * a, Identity(3).GetK(9.0), 1e-12);
  QvMatrixEf inPlace = Rational3();
  EXPECT_TRUE(inPlace.AdjointClassical());
  ExpectMatrixNear(inPlace, Rational3Inverse().GetK(9.0), 1e-12);

  QvMatrixEf wide = Mat({{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(wide.AdjointClassical());
  EXPECT_EQ(wide.Get(2, 3), 6.0);
}

TEST(QvMatrixEfLU, SelfChecksAcceptGoodAndRefuseSingular) {
  EXPECT_TRUE(Identity(3).TestInverse(1e-9));
  EXPECT_TRUE(General4().TestInverse(1e-9));
  EXPECT_TRUE(General4().SelfTest());
  EXPECT_FALSE(Mat({{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {1, 0, 1, 0}}).SelfTest());
  EXPECT_FALSE(Identity(3).SelfTest());
}

// ---------------------------------------------------------------------------------------------
// Singular value decomposition

namespace {

// Checks A = U·diag(w)·Vᵀ, UᵀU = I, VᵀV = I, w ≥ 0, and the invariants Σw² = ‖A‖²_F.
void ExpectValidSVD(const QvMatrixEf& a) {
  QvMatrixEf u = a;
  QvVectorEf* w = nullptr;
  QvMatrixEf* v = nullptr;
  ASSERT_TRUE(u.SVDcmp2(&w, &v));
  const int n = a.Get_nCols();
  ASSERT_EQ(w->size(), n);
  ASSERT_EQ(v->Get_nRows(), n);
  QvMatrixEf wd(n, n, true);
  double fSumW2 = 0.0;
  for (int j = 1; j <= n; ++j) {
    EXPECT_GE((*w)[j - 1], 0.0);
    wd.Set((*w)[j - 1], j, j);
    fSumW2 += (*w)[j - 1] * (*w)[j - 1];
  }
  ExpectMatrixNear(u * wd * v->GetT(), a, 1e-12);
  ExpectMatrixNear(v->GetT() * *v, Identity(n), 1e-12);
  if (a.Get_nRows() >= n) ExpectMatrixNear(u.GetT() * u, Identity(n), 1e-12);
  double fNorm2 = 0.0;
  for (int r = 1; r <= a.Get_nRows(); ++r)
    for (int c = 1; c <= n; ++c) fNorm2 += a.Get(r, c) * a.Get(r, c);
  EXPECT_NEAR(fSumW2, fNorm2, 1e-10);
  delete w;
  delete v;
}

}  // namespace

TEST(QvMatrixEfSVD, DecompositionsReconstructTheirMatrices) {
  ExpectValidSVD(Rational3());
  ExpectValidSVD(General4());
  ExpectValidSVD(Mat({{1, 2}, {3, 4}, {5, 6}, {7, 8.5}, {-1, 0}}));
  ExpectValidSVD(Mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));  // rank 2
  ExpectValidSVD(Identity(3));
}

TEST(QvMatrixEfSVD, SingularValuesMatchKnownOnes) {
  // The textbook example ((3, 2, 2), (2, 3, -2)) has singular values 5 and 3.
  QvMatrixEf a = Mat({{3, 2}, {2, 3}, {2, -2}});
  QvVectorEf w(2, true);
  QvMatrixEf v(2, 2, true);
  ASSERT_TRUE(a.SVDcmp2(&w, &v));
  const double big = std::max(w[0], w[1]);
  const double small = std::min(w[0], w[1]);
  EXPECT_NEAR(big, 5.0, 1e-12);
  EXPECT_NEAR(small, 3.0, 1e-12);
  // Π w = |det A| for a square matrix.
  QvMatrixEf r = Rational3();
  QvVectorEf w3(3, true);
  QvMatrixEf v3(3, 3, true);
  ASSERT_TRUE(r.SVDcmp2(&w3, &v3));
  EXPECT_NEAR(w3[0] * w3[1] * w3[2], 9.0, 1e-12);
}

TEST(QvMatrixEfSVD, FloatRoutineAgreesOnKnownValues) {
  float** a = fmatrix(1, 3, 1, 2);
  float** v = fmatrix(1, 2, 1, 2);
  float* w = fvector(1, 2);
  const float values[3][2] = {{3, 2}, {2, 3}, {2, -2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) a[i][j] = values[i - 1][j - 1];
  ASSERT_EQ(svdcmp(a, 3, 2, w, v), 1);
  EXPECT_NEAR(std::max(w[1], w[2]), 5.0f, 1e-5f);
  EXPECT_NEAR(std::min(w[1], w[2]), 3.0f, 1e-5f);
  // Solve with the decomposition: b = A·(1, 2) = (7, 8, -2).
  const float b[4] = {0, 7, 8, -2};
  float x[3] = {0, 0, 0};
  ASSERT_TRUE(svbksb(a, w, v, 3, 2, b, x));
  EXPECT_NEAR(x[1], 1.0f, 1e-5f);
  EXPECT_NEAR(x[2], 2.0f, 1e-5f);
  free_fvector(w, 1, 2);
  free_fmatrix(v, 1, 2, 1, 2);
  free_fmatrix(a, 1, 3, 1, 2);
}

TEST(QvMatrixEfSVD, NonConvergenceIsReportedAsFailure) {
  // Not-a-number never satisfies the convergence tests: every sweep budget runs out.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double** a = dmatrix(1, 2, 1, 2);
  double** v = dmatrix(1, 2, 1, 2);
  double* w = dvector(1, 2);
  a[1][1] = 1.0;
  a[1][2] = nan;
  a[2][1] = 2.0;
  a[2][2] = 3.0;
  EXPECT_EQ(svdcmpd(a, 2, 2, w, v), 0);
  free_dvector(w, 1, 2);
  free_dmatrix(v, 1, 2, 1, 2);
  free_dmatrix(a, 1, 2, 1, 2);

  QvMatrixEf m = Mat({{1, nan}, {2, 3}});
  QvMatrixEf inverse = Identity(2);
  EXPECT_FALSE(m.GetInverseSVD(inverse));
  ExpectMatrixNear(inverse, Identity(2), 0.0);
  QvMatrixEf m2 = Mat({{1, nan}, {2, 3}});
  QvVectorEf b = Vec({1, 1}), x(2, true);
  EXPECT_FALSE(m2.SVDSolve(&b, &x));
}

TEST(QvMatrixEfSVD, SolvingDropsTinySingularValues) {
  struct Case {
    const char* name;
    QvMatrixEf m;
    QvVectorEf b;
    QvVectorEf x;
  };
  const Case cases[] = {
      {"diagonal", Mat({{2, 0}, {0, 4}}), Vec({2, 8}), Vec({1, 2})},
      {"nearly singular", Mat({{1, 0}, {0, 1e-9}}), Vec({2, 8}), Vec({2, 0})},
      {"3 x 3", Mat({{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}), Vec({8, -11, -3}), Vec({2, 3, -1})},
      // Least squares by the normal equations: AᵀA x = Aᵀb gives x = (1/3, 1/3).
      {"overdetermined", Mat({{1, 0}, {0, 1}, {1, 1}}), Vec({1, 1, 0}), Vec({1.0 / 3, 1.0 / 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrixEf m = c.m;
    QvVectorEf b = c.b;
    QvVectorEf x(c.m.Get_nCols(), true);
    ASSERT_TRUE(m.SVDSolve(&b, &x));
    ExpectVectorNear(x, c.x, 1e-12);
  }
}

TEST(QvMatrixEfSVD, InverseBySVDMatchesExactInverse) {
  QvMatrixEf m = Rational3();
  QvMatrixEf inverse;
  ASSERT_TRUE(m.GetInverseSVD(inverse));
  ExpectMatrixNear(inverse, Rational3Inverse(), 1e-12);

  QvMatrixEf tiny = Mat({{1, 0}, {0, 1e-7}});
  QvMatrixEf untouched = Identity(2);
  EXPECT_FALSE(tiny.GetInverseSVD(untouched));
  ExpectMatrixNear(untouched, Identity(2), 0.0);
}

TEST(QvMatrixEfSVD, SelfChecksRestoreTheMatrix) {
  QvMatrixEf id = Identity(3);
  EXPECT_TRUE(id.TestSVDcmp(1e-9));
  ExpectMatrixNear(id, Identity(3), 0.0);
  QvMatrixEf ns = Mat({{1, 2}, {3, 4}});
  EXPECT_TRUE(ns.TestSVDcmp(1e-9));
  ExpectMatrixNear(ns, Mat({{1, 2}, {3, 4}}), 0.0);
  // Larger than 4 x 4: the check is not limited to small matrices.
  QvMatrixEf tall(6, 5, false);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 5; ++c) tall.Set(std::sin(r * 1.3 + c * 0.7), r, c);
  const QvMatrixEf tallCopy = tall;
  EXPECT_TRUE(tall.TestSVDcmp(1e-9));
  ExpectMatrixNear(tall, tallCopy, 0.0);

  QvMatrixEf id2 = Identity(2);
  EXPECT_TRUE(id2.TestSVDSolve(1e-9));
  ExpectMatrixNear(id2, Identity(2), 0.0);
  QvMatrixEf g = General4();
  EXPECT_TRUE(g.TestSVDSolve(1e-9));
  ExpectMatrixNear(g, General4(), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Simplex

namespace {

// A tableau as simplx takes it (rows 1 to m + 2, the last a zero work row) and its index vectors.
struct Tableau {
  Tableau(std::initializer_list<std::initializer_list<float>> rows, int n)
      : m_nRows(static_cast<int>(rows.size()) + 1), m_nN(n) {
    a = fmatrix(1, m_nRows, 1, n + 1);
    izrov = ivector(1, n);
    iposv = ivector(1, m_nRows);
    int r = 1;
    for (const auto& row : rows) {
      int c = 1;
      for (float f : row) a[r][c++] = f;
      ++r;
    }
    for (int c = 1; c <= n + 1; ++c) a[m_nRows][c] = 0.0f;
  }
  ~Tableau() {
    free_ivector(iposv, 1, m_nRows);
    free_ivector(izrov, 1, m_nN);
    free_fmatrix(a, 1, m_nRows, 1, m_nN + 1);
  }
  int m_nRows, m_nN;
  float** a;
  int* izrov;
  int* iposv;
};

}  // namespace

TEST(QvSimplex, TestProblemReachesItsKnownOptimum) {
  // Maximise x1 + x2 + 3·x3 - 0.5·x4: optimum 17.025 at (0, 3.325, 4.725, 0.95), which meets
  // the constraints 2, 3 and 4 with equality.
  Tableau t({{0, 1, 1, 3, -0.5}, {740, -1, 0, -2, 0}, {0, 0, -2, 0, 7}, {0.5, 0, -1, 1, -2}, {9, -1, -1, -1, -1}}, 4);
  int icase = 99;
  ASSERT_EQ(simplx(t.a, 4, 4, 2, 1, 1, &icase, t.izrov, t.iposv), 1);
  EXPECT_EQ(icase, QV_SIMPLEX_OPTIMUM);
  EXPECT_NEAR(t.a[1][1], 17.025f, 1e-4f);
  double x[5] = {0, 0, 0, 0, 0};
  for (int i = 1; i <= 4; ++i)
    if (t.iposv[i] <= 4) x[t.iposv[i]] = t.a[i + 1][1];
  EXPECT_NEAR(x[1], 0.0, 1e-5);
  EXPECT_NEAR(x[2], 3.325, 1e-5);
  EXPECT_NEAR(x[3], 4.725, 1e-5);
  EXPECT_NEAR(x[4], 0.95, 1e-5);
  EXPECT_NEAR(x[1] + x[2] + 3 * x[3] - 0.5 * x[4], 17.025, 1e-5);
}

TEST(QvSimplex, MatrixWrapperSolvesTextbookProblem) {
  // Maximise 3x + 5y with x <= 4, 2y <= 12, 3x + 2y <= 18: the vertices give 36 at (2, 6).
  QvMatrixEf a = Mat({{0, 3, 5}, {4, -1, 0}, {12, 0, -2}, {18, -3, -2}});
  QvVectorEf x(2, true);
  QvMatrixEf unused;
  ASSERT_EQ(a.Simplex(x, 3, 0, 0, 2, unused), 1);
  ExpectVectorNear(x, Vec({2, 6}), 1e-5);
}

TEST(QvSimplex, InfeasibleUnboundedAndBadInput) {
  QvTestPanels::Clear();
  {
    // x1 >= 2 and x1 <= 1.
    Tableau t({{0, 1}, {1, -1}, {2, -1}}, 1);
    int icase = 99;
    EXPECT_EQ(simplx(t.a, 2, 1, 1, 1, 0, &icase, t.izrov, t.iposv), 0);
    EXPECT_EQ(icase, QV_SIMPLEX_INFEASIBLE);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
  {
    Tableau t({{0, 1}}, 1);
    int icase = 99;
    EXPECT_EQ(simplx(t.a, 0, 1, 0, 0, 0, &icase, t.izrov, t.iposv), 0);
    EXPECT_EQ(icase, QV_SIMPLEX_UNBOUNDED);
    EXPECT_TRUE(QvTestPanels::Shown(L"Unbounded objective function in simplx"));
  }
  {
    QvTestPanels::Clear();
    Tableau t({{0, 1}, {1, -1}, {1, -1}, {1, -1}}, 1);
    int icase = 99;
    EXPECT_EQ(simplx(t.a, 3, 1, 1, 1, 0, &icase, t.izrov, t.iposv), 0);
    EXPECT_EQ(icase, 99);
    EXPECT_TRUE(QvTestPanels::Shown(L"Bad input constraint counts in simplx"));
  }
  {
    QvTestPanels::Clear();
    Tableau t({{0, 1}, {-1, -1}}, 1);
    int icase = 99;
    EXPECT_EQ(simplx(t.a, 1, 1, 1, 0, 0, &icase, t.izrov, t.iposv), 0);
    EXPECT_TRUE(QvTestPanels::Shown(L"Bad input tableau in simplx"));
  }
  // A tableau matrix too small for the counts is refused without touching it.
  QvMatrixEf small = Mat({{0, 1}});
  QvVectorEf x(1, true);
  QvMatrixEf unused;
  EXPECT_EQ(small.Simplex(x, 1, 0, 0, 1, unused), 0);
  EXPECT_EQ(small.SimplexLoop(x, 1, 0, 0, 1, unused), 0);
}

TEST(QvSimplex, PivotRowSearch) {
  Tableau t({{0, 1}, {4, 1}, {6, -2}, {3, -1}}, 1);
  int ip = -1;
  simp2(t.a, 3, 1, &ip, 1);
  EXPECT_EQ(ip, 2);  // rows 2 and 3 tie at ratio 3, and so do their tie-breakers: the first stays
  Tableau none({{0, 1}, {4, 1}}, 1);
  simp2(none.a, 1, 1, &ip, 1);
  EXPECT_EQ(ip, 0);
}

TEST(QvSimplex, RetriesLetAVariableRunNegative) {
  // Maximise x1 + x2 with -x1 - 2·x2 = 2: no solution with x >= 0. With x1 <= 0 the optimum is
  // -2 at (-2, 0). Each retry used to rebuild the same tableau and fail the same way.
  QvMatrixEf a = Mat({{0, 1, 1}, {2, 1, 2}});
  QvVectorEf x(2, true);
  QvMatrixEf unused;
  QvMatrixEf once = a;
  EXPECT_EQ(once.Simplex(x, 0, 0, 1, 2, unused), 0);
  ASSERT_EQ(a.SimplexLoop(x, 0, 0, 1, 2, unused), 1);
  ExpectVectorNear(x, Vec({-2, 0}), 1e-5);

  // A problem that succeeds at once comes out as with Simplex.
  QvMatrixEf b = Mat({{0, 3, 5}, {4, -1, 0}, {12, 0, -2}, {18, -3, -2}});
  QvVectorEf y(2, true);
  ASSERT_EQ(b.SimplexLoop(y, 3, 0, 0, 2, unused), 1);
  ExpectVectorNear(y, Vec({2, 6}), 1e-5);
}

TEST(QvSimplex, DoubleSimplexRecoversSignedDegreesOfFreedom) {
  // Degrees of freedom d_k = x_2k - x_(2k-1) with d = (2, -1, 3), minimising the sum of the parts.
  QvMatrixEf a = Mat({{0, -1, -1, -1, -1, -1, -1},
                      {2, 1, -1, 0, 0, 0, 0},
                      {1, 0, 0, -1, 1, 0, 0},
                      {3, 0, 0, 0, 0, 1, -1}});
  QvVectorEf x(3, true);
  QvVectorEi flags(7, true);
  ASSERT_EQ(a.DoubleSimplex(x, 0, 0, 3, 6, flags), 1);
  ExpectVectorNear(x, Vec({2, -1, 3}), 1e-5);

  // Flagged entries are not supported: a failure, not an assertion.
  QvVectorEi flagged(7, true);
  flagged[1] = 1;
  EXPECT_EQ(a.DoubleSimplex(x, 0, 0, 3, 6, flagged), 0);
  // Too small an output vector: a failure, not a write past its end.
  QvVectorEf shortX(1, true);
  EXPECT_EQ(a.DoubleSimplex(shortX, 0, 0, 3, 6, flags), 0);
}

TEST(QvSimplex, TestHarnessWritesPlainText) {
  const std::filesystem::path file = QvTestScratchPath("simplex_test.txt");
  std::filesystem::remove(file);
  ASSERT_EQ(simptest(file.wstring()), 0);
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.find("       17.03"), std::string::npos);
  EXPECT_NE(text.find("x2      3.33"), std::string::npos);
  EXPECT_NE(text.find("contents of iposv vector"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 19), " simptest finished\n");
  std::filesystem::remove(file);

  // By default into the temporary folder, never into the resources; a folder of this process's
  // own stands for it, so that no other run's harness writes the same file meanwhile.
  const std::filesystem::path tmp = QvTestScratchPath("simplex_tmp");
  std::filesystem::create_directories(tmp);
  const char* szOldTmp = std::getenv("TMPDIR");
  const std::string szKeptTmp = szOldTmp ? szOldTmp : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  const std::filesystem::path def = tmp / "simplex.txt";
  EXPECT_EQ(simptest(), 0);
  EXPECT_TRUE(std::filesystem::exists(def));
  if (szOldTmp) setenv("TMPDIR", szKeptTmp.c_str(), 1); else unsetenv("TMPDIR");
  std::filesystem::remove_all(tmp);

  QvTestPanels::Clear();
  EXPECT_EQ(simptest(L"/nonexistent-folder/simplex.txt"), -3);
  EXPECT_TRUE(QvTestPanels::Shown(L"Data file simplex.txt not found\n"));
}

// ---------------------------------------------------------------------------------------------
// Allocators

TEST(QvSolverAllocators, RangesAreOneBasedAndFailuresReported) {
  int* iv = ivector(1, 3);
  ASSERT_NE(iv, nullptr);
  iv[1] = 1;
  iv[3] = 3;
  free_ivector(iv, 1, 3);
  double** dm = dmatrix(0, 2, 0, 1);
  ASSERT_NE(dm, nullptr);
  dm[0][0] = 1.0;
  dm[2][1] = 2.0;
  EXPECT_EQ(&dm[1][0] - &dm[0][0], 2);  // rows are contiguous, one row length apart
  free_dmatrix(dm, 0, 2, 0, 1);

  QvTestPanels::Clear();
  EXPECT_EQ(dvector(1, 1L << 40), nullptr);
  EXPECT_TRUE(QvTestPanels::Shown(L"allocation failure in fvector()"));
  EXPECT_EQ(ivector(5, 1), nullptr);
  EXPECT_TRUE(QvTestPanels::Shown(L"allocation failure in ivector()"));
  EXPECT_EQ(fmatrix(1, 1L << 20, 1, 1L << 20), nullptr);
  EXPECT_TRUE(QvTestPanels::Shown(L"allocation failure 2 in fmatrix()"));
  EXPECT_EQ(fmatrix(1, 1L << 40, 1, 1), nullptr);
  EXPECT_TRUE(QvTestPanels::Shown(L"allocation failure 1 in fmatrix()"));
  free_fmatrix(nullptr, 1, 2, 1, 2);
}
