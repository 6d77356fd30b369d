// The colour correction's general matrix against numpy.linalg (inverse, determinant, solve and
// product of matrices that need row interchanges), and the closed forms, singular matrices,
// transposition and index checks against hand-worked textbook values; both element types.
#include "maths/MMATRIXG.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"

namespace {

// numpy's answers for an n x n matrix and a right-hand side: the inverse's rows, then the
// determinant, then the solution, then A @ A. Empty when python3-numpy cannot be run.
const char* const s_szLinalg = R"(
import sys, numpy as np
n = int(sys.argv[1])
a = np.array([float(v) for v in sys.argv[2].split()]).reshape(n, n)
b = np.array([float(v) for v in sys.argv[3].split()])
for r in np.linalg.inv(a): print(' '.join(repr(float(v)) for v in r))
print(repr(float(np.linalg.det(a))))
print(' '.join(repr(float(v)) for v in np.linalg.solve(a, b)))
print(' '.join(repr(float(v)) for v in (a @ a).ravel()))
)";

std::vector<std::vector<double>> MatrixGNumpy(int n, const std::vector<double>& vA, const std::vector<double>& vB) {
  std::ostringstream osA, osB;
  osA.precision(17);
  osB.precision(17);
  for (double f : vA) osA << f << ' ';
  for (double f : vB) osB << f << ' ';
  return QvRunPythonRows(s_szLinalg, {std::to_string(n), osA.str(), osB.str()});
}

struct QvLinalgCase {
  const char* szWhat;
  int n;
  std::vector<double> vA;
  std::vector<double> vB;
};

// Matrices whose first pivots are zero or small, so that the decomposition must interchange rows.
const QvLinalgCase s_aLinalgCases[] = {
    {"4x4, zero first pivot", 4, {0, 2, 1, 4, 1, 1, 0, 2, 3, 0, 2, 1, 2, 5, 1, 0}, {1, 2, 3, 4}},
    {"4x4, Hilbert-like", 4, {1, 0.5, 1.0 / 3, 0.25, 0.5, 1.0 / 3, 0.25, 0.2, 1.0 / 3, 0.25, 0.2, 1.0 / 6, 0.25, 0.2, 1.0 / 6, 1.0 / 7}, {1, 0, 0, 1}},
    {"5x5, mixed scales", 5, {0.001, 3, 2, 1, 5, 40, 2, -7, 1, 0, 3, 300, 1, 2, 9, -2, 1, 6, 50, 4, 1, 1, 1, 1, 0.5}, {5, -4, 3, 2, 1}},
    {"3x3, solved by factors", 3, {0, 1, 2, 3, 4, 5, 6, 7, 9}, {1, 1, 1}},
};

template <class T>
class MatrixGTest : public ::testing::Test {};
using MatrixGTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MatrixGTest, MatrixGTypes);

template <class T>
Matrix<T> MatrixGMake(int n, const std::vector<double>& vA) {
  std::vector<T> v(vA.begin(), vA.end());
  return Matrix<T>(n, n, static_cast<T>(1e-7), v.data());
}

template <class T>
double MatrixGSlack() {
  return sizeof(T) == 4 ? 2e-3 : 1e-9;
}

TYPED_TEST(MatrixGTest, InverseDeterminantSolveAndProductAgreeWithNumpy) {
  using T = TypeParam;
  for (const QvLinalgCase& c : s_aLinalgCases) {
    SCOPED_TRACE(c.szWhat);
    const std::vector<std::vector<double>> vNp = MatrixGNumpy(c.n, c.vA, c.vB);
    ASSERT_EQ(vNp.size(), static_cast<std::size_t>(c.n + 3)) << "python3-numpy did not answer";
    const auto Near = [](double f, double fWanted) { return std::abs(f - fWanted) <= MatrixGSlack<T>() * std::max(1.0, std::abs(fWanted)); };

    Matrix<T> inverse = MatrixGMake<T>(c.n, c.vA);
    inverse.inv();
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) EXPECT_TRUE(Near(inverse(i, j), vNp[i][j])) << i << "," << j << ": " << inverse(i, j);

    Matrix<T> a = MatrixGMake<T>(c.n, c.vA);
    EXPECT_TRUE(Near(a.det(), vNp[c.n][0])) << a.det();
    std::vector<T> vB(c.vB.begin(), c.vB.end());
    const std::unique_ptr<T[]> upX(a.solve(vB.data()));
    if (c.n >= 3) {
      ASSERT_TRUE(upX);
      for (int i = 0; i < c.n; ++i) EXPECT_TRUE(Near(upX[i], vNp[c.n + 1][i])) << i;
    }
    // The factors left by det and solve are not the matrix: the product rebuilds it first.
    Matrix<T> b = MatrixGMake<T>(c.n, c.vA);
    a.transpose().transpose();
    const Matrix<T> product = a * b;
    for (int k = 0; k < c.n * c.n; ++k) EXPECT_TRUE(Near(product.getMatrix()[k], vNp[c.n + 2][k])) << k;
  }
}

TYPED_TEST(MatrixGTest, ClosedFormInversesAndSingularMatrices) {
  using T = TypeParam;
  QvTestLog log;
  const T a2[4] = {4, 7, 2, 6};
  Matrix<T> m2(2, 2, T(1e-7), a2);
  m2.inv();
  const double aWanted[4] = {0.6, -0.7, -0.2, 0.4};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(m2.getMatrix()[k], aWanted[k], 1e-6) << k;
  const T aDiagonal[9] = {-1, 0, 0, 0, 1, 0, 0, 0, 1};
  Matrix<T> m3(3, 3, T(1e-7), aDiagonal);
  m3.inv();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(m3.getMatrix()[k], aDiagonal[k]) << k;
  EXPECT_TRUE(log.Lines().empty());

  const T aSingular3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Matrix<T> s3(3, 3, T(1e-7), aSingular3);
  s3.inv();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s3.getMatrix()[k], aSingular3[k]) << k;
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], L"ERROR: 3x3 matrix is singular!");

  // A zero column: the decomposition meets a zero pivot.
  const T aZeroColumn[16] = {1, 0, 2, 3, 4, 0, 5, 6, 7, 0, 8, 1, 2, 0, 3, 4};
  Matrix<T> z(4, 4, T(1e-7), aZeroColumn);
  EXPECT_EQ(z.det(), T(0));
  const T aB[4] = {1, 2, 3, 4};
  EXPECT_EQ(z.solve(aB), nullptr);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[1], L"ERROR: Matrix is singular!");

  // One pivot of 5e-8, below the tolerance: near singular.
  const T aSmall[9] = {1, 0, 0, 0, T(5e-8), 0, 0, 0, 1};
  Matrix<T> small(3, 3, T(1e-7), aSmall);
  EXPECT_EQ(small.solve(aB), nullptr);
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[2], L"ERROR: Matrix is singular, 1 elements are of tolerance = 1e-07");
  EXPECT_TRUE(small.data().nearSingular);
}

TYPED_TEST(MatrixGTest, DeterminantsKeepTheirScaleAndSign) {
  using T = TypeParam;
  const T aSwapped[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Matrix<T> swapped(4, 4, T(1e-7), aSwapped);
  EXPECT_EQ(swapped.det(), T(-1));
  if (sizeof(T) == 8) {
    const T aLarge[16] = {T(1e10), 0, 0, 0, 0, T(1e10), 0, 0, 0, 0, T(1e10), 0, 0, 0, 0, T(1e10)};
    Matrix<T> large(4, 4, T(1e-7), aLarge);
    EXPECT_NEAR(static_cast<double>(large.det()) / 1e40, 1.0, 1e-12);
  }
  // 2 x 2 systems are not solved by the decomposition; the 3 x 3 identity gives back its input.
  const T aTwo[4] = {1, 0, 0, 1}, aId[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, aB[3] = {3, -2, 5};
  Matrix<T> two(2, 2, T(1e-7), aTwo), id(3, 3, T(1e-7), aId);
  EXPECT_EQ(two.solve(aB), nullptr);
  const std::unique_ptr<T[]> upX(id.solve(aB));
  ASSERT_TRUE(upX);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(upX[i], aB[i]);
}

TYPED_TEST(MatrixGTest, TranspositionSizesAndIndices) {
  using T = TypeParam;
  QvTestLog log;
  const T a23[6] = {1, 2, 3, 4, 5, 6};
  Matrix<T> m(2, 3, T(1e-7), a23);
  m.transpose();
  ASSERT_EQ(m.rows(), 3);
  ASSERT_EQ(m.columns(), 2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(m(i, j), a23[j * 3 + i]) << i << "," << j;

  // The transpose of a decomposed matrix is that of the matrix, not of its factors.
  const T a4[16] = {0, 2, 1, 4, 1, 1, 0, 2, 3, 0, 2, 1, 2, 5, 1, 0};
  Matrix<T> d(4, 4, T(1e-7), a4);
  d.det();
  ASSERT_TRUE(d.data().decomposed);
  d.transpose();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(d(i, j), a4[j * 4 + i], 1e-5) << i << "," << j;

  Matrix<T> target(2, 3), source(2, 3, T(1e-7), a23);
  target.transpose(source);
  EXPECT_EQ(target(1, 2), T(0));
  Matrix<T> fitting(3, 2);
  fitting.transpose(source);
  EXPECT_EQ(fitting(2, 1), T(6));
  EXPECT_TRUE(log.Lines() == std::vector<std::wstring>{L"ERROR: Matrix has wrong row column size for the transpose operation!"});

  // Out of range: logged, and element (0, 0) instead.
  EXPECT_EQ(source(2, 0), T(1));
  EXPECT_EQ(source(0, -1), T(1));
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[1], L"ERROR: Row index 2 is outside the row bounds of this matrix!");
  EXPECT_EQ(log.Lines()[2], L"ERROR: Column index -1 is outside the column bounds of this matrix!");

  // 1 x 1 is no matrix; 1 x 2 is one.
  EXPECT_TRUE(Matrix<T>(1, 1).empty());
  EXPECT_FALSE(Matrix<T>(1, 2).empty());
  EXPECT_EQ(Matrix<T>(1, 1)(0, 0), T(0));
  // Sizes that do not multiply give an empty product; *= then keeps the matrix.
  EXPECT_TRUE((source * source).empty());
  Matrix<T> kept(source);
  kept *= source;
  EXPECT_EQ(kept.rows(), 2);
  EXPECT_EQ(((source + T(1)) / T(2))(1, 2), T(3.5));
}

}  // namespace
