// The colour correction's general matrix, for float and double elements.
//
// Sections:
// ---- Records ----
// ---- Decomposition ----
// ---- Transposition ----
// ---- Matrix ----
// ---- Inverse, solve, determinant ----
// ---- Arithmetic ----
#include "maths/MMATRIXG.h"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

void LogMatrixError(const std::string& szLine) { QvSystemLog::Error(QvUtf8::Decode(szLine)); }

}  // namespace

// ---- Records ------------------------------------------------------------------------------------

template <class T>
void MatrixDataCreate(int nRows, int nColumns, const T* pSource, MatrixData<T>* pData) {
  // A size below 1 or a single element (1 x 1) is refused silently and leaves the record as it
  // was. The smallest sizes accepted are 1 x 2 and 2 x 1, so callers find out through valid
  // whether the record was set up.
  if (!pData || (nRows <= 1 && nColumns <= 1) || nRows < 1 || nColumns < 1) return;
  MatrixData<T>& d = *pData;
  d.square = nRows == nColumns;
  d.columnsAboveTwo = nColumns > 2;
  d.rowsAboveTwo = nRows > 2;
  d.rows = nRows;
  d.columns = nColumns;
  d.elementCount = nRows * nColumns;
  d.elementSize = static_cast<int>(sizeof(T));
  d.byteCount = d.elementCount * d.elementSize;
  d.columnByteCount = nRows * d.elementSize;
  d.rowByteCount = nColumns * d.elementSize;
  // pSource, when given, must supply rows x columns values, row after row: element (i, j) sits at
  // i * columns + j. Without it the first assign only empties the vector and the next line fills
  // it with zeros.
  d.elements.assign(pSource ? pSource : nullptr, pSource ? pSource + d.elementCount : nullptr);
  if (!pSource) d.elements.assign(static_cast<std::size_t>(d.elementCount), T(0));
  // One entry a row or a column, whichever is more: a transposition never leaves them short.
  const std::size_t nAux = static_cast<std::size_t>(std::max(nRows, nColumns));
  d.workVector.assign(nAux, T(0));
  d.scaleVector.assign(nAux, T(0));
  d.diagonalVector.assign(nAux, T(0));
  d.pivots.assign(nAux, 0);
  d.valid = true;
}

// The caller owns the new record and passes it to MatrixDataRelease or to a smart pointer. A null
// source still gives a record, a default one, so the result needs no null test.
template <class T>
MatrixData<T>* MatrixDataCreateWithCopy(const MatrixData<T>* pData) {
  return pData ? new MatrixData<T>(*pData) : new MatrixData<T>();
}

template <class T>
void MatrixDataRelease(MatrixData<T>* pData) {
  delete pData;
}

// ---- Decomposition ------------------------------------------------------------------------------

template <class T>
bool MatrixDecompose(MatrixData<T>* pData) {
  // LU decomposition in place with row interchanges. Afterwards elements holds both factors, U on
  // and above the diagonal and the multipliers of L below it, so code that needs the plain matrix
  // must go through MatrixRecompose first.
  if (!pData) return false;
  MatrixData<T>& d = *pData;
  // Factors already there keep the outcome they had: a singular matrix stays refused.
  if (d.decomposed) return !d.singular && !d.nearSingular;
  // Only square matrices from 3 x 3 up are factored. inv and det settle 2 x 2 by formula before
  // they get here.
  if (!d.valid || !d.square || !d.columnsAboveTwo || !d.rowsAboveTwo) return false;
  const int n = d.columns;
  T* a = d.elements.data();
  d.permutationSign = 1;
  d.smallPivotCount = 0;
  d.singular = d.nearSingular = false;
  for (int i = 0; i < n; ++i) {
    T big = 0;
    for (int j = 0; j < n; ++j) big = std::max(big, std::abs(a[i * n + j]));
    // The reciprocal of the largest magnitude in the row: {2, -8, 4} gives 0.125. A row of zeros
    // gets 0 instead of a division by zero, and its later pivot merits are then 0 too.
    d.scaleVector[i] = big == T(0) ? T(0) : T(1) / big;
  }
  for (int j = 0; j < n; ++j) {
    // Column by column: the U entries above the diagonal must be final first, because the sums for
    // the diagonal and the rows below it use them.
    for (int i = 0; i < j; ++i) {
      T sum = a[i * n + j];
      for (int k = 0; k < i; ++k) sum -= a[i * n + k] * a[k * n + j];
      a[i * n + j] = sum;
    }
    // The pivot is chosen by size relative to its own row, not by plain size. A candidate 10 in a
    // row whose largest element is 1000 has merit 0.01 and loses to a 1 in a row whose largest is
    // 1, merit 1.
    T big = 0;
    int p = j;
    for (int i = j; i < n; ++i) {
      T sum = a[i * n + j];
      for (int k = 0; k < j; ++k) sum -= a[i * n + k] * a[k * n + j];
      a[i * n + j] = sum;
      // A later row wins a tie: a column of zeros pivots on the last row.
      const T merit = d.scaleVector[i] * std::abs(sum);
      if (merit >= big) {
        big = merit;
        p = i;
      }
    }
    if (p != j) {
      // Whole rows are exchanged, the finished multipliers on the left included, so the factors
      // belong to the matrix with its rows already interchanged. Each exchange flips the sign that
      // det applies.
      for (int k = 0; k < n; ++k) std::swap(a[p * n + k], a[j * n + k]);
      d.permutationSign = -d.permutationSign;
      // Only row p needs a scale from here on. Row j is finished, so its own entry may stay out of
      // date.
      d.scaleVector[p] = d.scaleVector[j];
    }
    // The interchanges are recorded as successive swaps, with pivots[j] >= j, not as a finished
    // permutation. Code that applies them must keep their order, and code that undoes them must
    // run from the last to the first.
    d.pivots[j] = p;
    if (a[j * n + j] == T(0)) {
      LogMatrixError("ERROR: Matrix is singular!");
      d.singular = true;
      // There is nothing to divide by, but the remaining columns are still worked through, so that
      // the record ends up complete and can be multiplied back.
      continue;
    }
    // An absolute threshold, independent of the size of the matrix's elements. Small pivots are
    // only counted here and still divided by; the refusal follows once after the loop, with one
    // message for all of them. Exact zeros have left the loop body before this line.
    if (d.tolerance > std::abs(a[j * n + j])) ++d.smallPivotCount;
    if (j < n - 1) {
      const T fInverse = T(1) / a[j * n + j];
      for (int i = j + 1; i < n; ++i) a[i * n + j] *= fInverse;
    }
  }
  // Set for a singular matrix as well: the elements have been overwritten, and a second run would
  // take the factors for a plain matrix.
  d.decomposed = true;
  if (d.smallPivotCount > 0) {
    d.nearSingular = true;
    std::ostringstream os;
    os << "ERROR: Matrix is singular, " << d.smallPivotCount << " elements are of tolerance = " << d.tolerance;
    LogMatrixError(os.str());
  }
  return !d.singular && !d.nearSingular;
}

// ---- Transposition ------------------------------------------------------------------------------

namespace {

// The plain matrix again from its factors: L x U with the row interchanges undone.
template <class T>
void MatrixRecompose(MatrixData<T>& d) {
  // Needs a square record whose decomposed flag is set. The elements come back through products of
  // the factors, so they can differ from the originals by rounding.
  const int n = d.columns;
  // Each product needs factors that the loop would already have overwritten, hence the copy.
  const std::vector<T> vLu = d.elements;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      T sum = 0;
      // L has a unit diagonal below which its factors lie; U is on and above the diagonal.
      for (int k = 0; k <= std::min(i, j); ++k) sum += (k == i ? T(1) : vLu[i * n + k]) * vLu[k * n + j];
      d.elements[i * n + j] = sum;
    }
  // Last interchange first. With pivots {2, 2, 2} the decomposition swapped rows 0 and 2, then 1
  // and 2; here 1 and 2 are swapped back before 0 and 2.
  for (int i = n - 1; i >= 0; --i)
    if (d.pivots[i] != i)
      for (int k = 0; k < n; ++k) std::swap(d.elements[i * n + k], d.elements[d.pivots[i] * n + k]);
  d.decomposed = false;
}

}  // namespace

// Works in place only: both arguments must be the same record, and two different ones return with
// nothing done.
template <class T>
void MatrixTransposeMxN(MatrixData<T>* pSource, MatrixData<T>* pTarget) {
  if (!pSource || !pSource->valid || pSource != pTarget) return;
  MatrixData<T>& d = *pSource;
  // Transposing the packed factors would mix up L and U, so the plain matrix is restored first.
  // The next solve or determinant decomposes again.
  if (d.decomposed) MatrixRecompose(d);
  if (d.square) {
    const int n = d.columns;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) std::swap(d.elements[i * n + j], d.elements[j * n + i]);
    return;
  }
  // From here the matrix is not square. The extents are exchanged first, so d.rows below is the
  // old column count: for 2 x 3 turned into 3 x 2, the new element (2, 1) is vOld[1 * 3 + 2], the
  // old (1, 2).
  const std::vector<T> vOld = d.elements;
  std::swap(d.rows, d.columns);
  std::swap(d.rowByteCount, d.columnByteCount);
  std::swap(d.rowsAboveTwo, d.columnsAboveTwo);
  for (int i = 0; i < d.rows; ++i)
    for (int j = 0; j < d.columns; ++j) d.elements[i * d.columns + j] = vOld[j * d.rows + i];
}

// ---- Matrix -------------------------------------------------------------------------------------

template <class T>
Matrix<T>::Matrix() : m_pData(new MatrixData<T>()) {}

template <class T>
Matrix<T>::Matrix(int nRows, int nColumns) : Matrix(nRows, nColumns, static_cast<T>(1e-7), nullptr) {}

template <class T>
Matrix<T>::Matrix(int nRows, int nColumns, T tolerance) : Matrix(nRows, nColumns, tolerance, nullptr) {}

// The other sized constructors end here. A refused size leaves the matrix without valid elements
// but with a record, so the members can read m_pData without a null test.
template <class T>
Matrix<T>::Matrix(int nRows, int nColumns, T tolerance, const T* pElements) : m_pData(new MatrixData<T>()) {
  m_pData->tolerance = tolerance;
  MatrixDataCreate(nRows, nColumns, pElements, m_pData.get());
}

template <class T>
Matrix<T>::Matrix(const Matrix& other) : m_pData(MatrixDataCreateWithCopy(other.m_pData.get())) {}

// The copy is a record of its own, taken before the old one is released.
template <class T>
Matrix<T>& Matrix<T>::operator=(const Matrix& other) {
  if (this != &other) m_pData.reset(MatrixDataCreateWithCopy(other.m_pData.get()));
  return *this;
}

template <class T>
Matrix<T>::~Matrix() = default;

// Gives a size to a matrix that has none yet. One that is already valid keeps its size and
// elements, so this is no way to resize.
template <class T>
void Matrix<T>::create(int nRows, int nColumns) {
  if (!m_pData->valid) MatrixDataCreate(nRows, nColumns, static_cast<const T*>(nullptr), m_pData.get());
}

template <class T>
const T* Matrix<T>::getMatrix() const {
  return m_pData->valid ? m_pData->elements.data() : nullptr;
}

// The array comes from new[] and belongs to the caller, who frees it with delete[]. An invalid
// matrix gives null.
template <class T>
T* Matrix<T>::copyMatrix() const {
  if (!m_pData->valid) return nullptr;
  T* p = new T[m_pData->elements.size()];
  std::copy(m_pData->elements.begin(), m_pData->elements.end(), p);
  return p;
}

template <class T>
void Matrix<T>::setMatrix(const T* pElements) {
  if (!pElements || !m_pData->valid) return;
  std::copy(pElements, pElements + m_pData->elementCount, m_pData->elements.begin());
  // The factors are gone: a later solve or determinant decomposes the new elements.
  m_pData->decomposed = m_pData->singular = m_pData->nearSingular = false;
}

// Offset of element (i, j), both counted from 0: (1, 2) in a matrix of 4 columns is 6. An index
// out of bounds is logged and gives 0, the offset of element (0, 0).
template <class T>
int Matrix<T>::Index(int i, int j) const {
  if (i < 0 || i >= m_pData->rows) {
    LogMatrixError("ERROR: Row index " + std::to_string(i) + " is outside the row bounds of this matrix!");
    return 0;
  }
  if (j < 0 || j >= m_pData->columns) {
    LogMatrixError("ERROR: Column index " + std::to_string(j) + " is outside the column bounds of this matrix!");
    return 0;
  }
  return i * m_pData->columns + j;
}

template <class T>
T Matrix<T>::operator()(int i, int j) const {
  if (!m_pData->valid) return T(0);
  return m_pData->elements[static_cast<std::size_t>(Index(i, j))];
}

template <class T>
T& Matrix<T>::operator()(int i, int j) {
  // The reference must point at something, so an invalid matrix lends m_empty, set back to 0 on
  // each such call.
  if (!m_pData->valid) return m_empty = T(0);
  const int k = Index(i, j);
  // The caller may write through the reference, and a changed element only makes sense in the
  // plain matrix. Mixing such access with solve therefore costs a recomposition and a new
  // decomposition each time.
  if (m_pData->decomposed) MatrixRecompose(*m_pData);
  return m_pData->elements[static_cast<std::size_t>(k)];
}

template <class T>
Matrix<T>& Matrix<T>::transpose() {
  MatrixTransposeMxN(m_pData.get(), m_pData.get());
  return *this;
}

// This matrix must already have the transposed shape, 3 x 2 for a 2 x 3 source; it is not resized.
// A mismatch is logged and leaves it unchanged. A matrix given itself is transposed in place.
template <class T>
Matrix<T>& Matrix<T>::transpose(const Matrix& other) {
  if (&other == this || m_pData->elements.data() == other.m_pData->elements.data()) return transpose();
  const MatrixData<T>& s = *other.m_pData;
  MatrixData<T>& d = *m_pData;
  if (!d.valid || !s.valid || d.rows != s.columns || d.columns != s.rows) {
    LogMatrixError("ERROR: Matrix has wrong row column size for the transpose operation!");
    return *this;
  }
  for (int i = 0; i < d.rows; ++i)
    for (int j = 0; j < d.columns; ++j) d.elements[i * d.columns + j] = s.elements[j * s.columns + i];
  d.decomposed = d.singular = d.nearSingular = false;
  return *this;
}

// ---- Inverse, solve, determinant ----------------------------------------------------------------

template <class T>
Matrix<T>& Matrix<T>::inv() {
  MatrixData<T>& d = *m_pData;
  if (!d.valid || !d.square) return *this;
  T* a = d.elements.data();
  const int n = d.columns;
  if (n == 3 && !d.decomposed) {
    // Determinant expanded along the first row. A matrix that already holds its factors skips this
    // formula, which needs plain elements, and goes through them below.
    const T D = a[0] * (a[4] * a[8] - a[5] * a[7]) + a[1] * (a[5] * a[6] - a[3] * a[8]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
    if (std::abs(D) < d.tolerance) {
      LogMatrixError("ERROR: 3x3 matrix is singular!");
      return *this;
    }
    // The cofactors, already in transposed order, are gathered in b because each one reads
    // elements of a that the next loop overwrites.
    const T b[9] = {a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                    a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                    a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]};
    for (int k = 0; k < 9; ++k) a[k] = b[k] / D;
    return *this;
  }
  if (n == 2) {
    const T D = a[0] * a[3] - a[1] * a[2];
    if (std::abs(D) < d.tolerance) {
      LogMatrixError("ERROR: 2x2 matrix is singular!");
      return *this;
    }
    // For {4, 7, 2, 6} D is 24 - 14 = 10 and the inverse {0.6, -0.7, -0.2, 0.4}.
    const T b[4] = {a[3] / D, -a[1] / D, -a[2] / D, a[0] / D};
    std::copy(b, b + 4, a);
    return *this;
  }
  if (!MatrixDecompose(&d)) return *this;
  // U^-1 in place, column by column: rows above the diagonal from the inverted upper-left block.
  for (int j = 0; j < n; ++j) {
    a[j * n + j] = T(1) / a[j * n + j];
    const T fMinusDiagonal = -a[j * n + j];
    // i must run upwards: the sum for row i reads column j from row i down to j - 1, and those
    // entries have to be the original ones of U still.
    for (int i = 0; i < j; ++i) {
      T sum = 0;
      for (int k = i; k < j; ++k)
        if (a[k * n + j] != T(0)) sum += a[i * n + k] * a[k * n + j];
      a[i * n + j] = sum * fMinusDiagonal;
    }
  }
  // inv(A) from inv(U) L = ... : solve X L = inv(U) column by column from the right.
  for (int j = n - 1; j >= 0; --j) {
    // The multipliers of column j move to workVector and their places become 0, since inv(U) has
    // zeros there. The columns to the right are final by now, so column j only subtracts their
    // products with these multipliers.
    for (int i = j + 1; i < n; ++i) {
      d.workVector[i] = a[i * n + j];
      a[i * n + j] = 0;
    }
    for (int r = 0; r < n; ++r) {
      T sum = 0;
      for (int i = j + 1; i < n; ++i) sum += a[r * n + i] * d.workVector[i];
      a[r * n + j] -= sum;
    }
  }
  // The factors belong to the matrix with interchanged rows, so its inverse has the matching
  // columns interchanged. They are swapped back starting with the last.
  for (int j = n - 1; j >= 0; --j)
    if (d.pivots[j] != j)
      for (int r = 0; r < n; ++r) std::swap(a[r * n + j], a[r * n + d.pivots[j]]);
  // The elements are a plain matrix again: the inverse.
  d.decomposed = false;
  return *this;
}

// pRightHandSide holds one value a row and is not changed. The solution is a new[] array that the
// caller frees with delete[]; null means no solution was computed. The factors stay in the record,
// so further right-hand sides skip the decomposition.
template <class T>
T* Matrix<T>::solve(const T* pRightHandSide) {
  if (!pRightHandSide || !MatrixDecompose(m_pData.get())) return nullptr;
  MatrixData<T>& d = *m_pData;
  const int n = d.columns;
  const T* a = d.elements.data();
  for (int i = 0; i < n; ++i)
    if (std::abs(a[i * n + i]) < d.tolerance) {
      std::ostringstream os;
      os << "ERROR: Matrix element (" << i << "," << i << ") = " << a[i * n + i] << " < " << d.tolerance;
      LogMatrixError(os.str());
      return nullptr;
    }
  T* x = new T[static_cast<std::size_t>(n)];
  std::copy(pRightHandSide, pRightHandSide + n, x);
  // Forward substitution with L, whose diagonal of ones needs no division. iFirst is the first row
  // with a value other than 0; leading zeros stay zero and need no products. For {0, 0, 5} without
  // interchanges no product is formed at all.
  int iFirst = -1;
  for (int i = 0; i < n; ++i) {
    const int ip = d.pivots[i];
    T sum = x[ip];
    // The interchange is applied on the way: x[i] moves to the place just read, where a later row
    // picks it up.
    x[ip] = x[i];
    if (iFirst >= 0) {
      for (int j = iFirst; j < i; ++j) sum -= a[i * n + j] * x[j];
    } else if (sum != T(0)) {
      iFirst = i;
    }
    x[i] = sum;
  }
  // Back substitution with U, from the last unknown upwards, as each row needs the ones after it.
  for (int i = n - 1; i >= 0; --i) {
    T sum = x[i];
    for (int j = i + 1; j < n; ++j) sum -= a[i * n + j] * x[j];
    x[i] = sum / a[i * n + i];
  }
  return x;
}

template <class T>
T Matrix<T>::det() {
  MatrixData<T>& d = *m_pData;
  if (!d.valid || !d.square) return T(0);
  const T* a = d.elements.data();
  if (d.columns == 3 && !d.decomposed)
    return a[0] * (a[4] * a[8] - a[5] * a[7]) + a[1] * (a[5] * a[6] - a[3] * a[8]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
  if (d.columns == 2) return a[0] * a[3] - a[1] * a[2];
  if (!MatrixDecompose(&d)) return T(0);
  const int n = d.columns;
  // Mantissa and binary exponent, so that large pivots do not overflow the product.
  T fMantissa = 1;
  int nExponent = 0;
  for (int i = 0; i < n; ++i) {
    d.diagonalVector[i] = a[i * n + i];
    // Written as a negation so that a not-a-number pivot gives 0 as well.
    if (!(std::abs(d.diagonalVector[i]) > d.tolerance)) return T(0);
    // The factors 16 and 1/16 are powers of two, so the scaling does not round. Pivots 32 and 8:
    // 32 becomes 0.125 with exponent 8, times 8 is 1, and 1 * 2^8 = 256.
    fMantissa *= d.diagonalVector[i];
    if (fMantissa == T(0)) break;
    while (std::abs(fMantissa) > T(1)) fMantissa *= T(0.0625), nExponent += 4;
    while (std::abs(fMantissa) < T(0.0625)) fMantissa *= T(16), nExponent -= 4;
  }
  return d.permutationSign * fMantissa * std::pow(T(2), static_cast<T>(nExponent));
}

// ---- Arithmetic ---------------------------------------------------------------------------------

template <class T>
template <class Op>
Matrix<T> Matrix<T>::Scalar(T value, Op op) const {
  // The result is built with the default tolerance 1e-7, not with that of this matrix.
  Matrix result(m_pData->rows, m_pData->columns);
  if (!m_pData->valid || !result.m_pData->valid) return Matrix();
  for (std::size_t k = 0; k < m_pData->elements.size(); ++k) result.m_pData->elements[k] = op(m_pData->elements[k], value);
  return result;
}

// Matrices of different sizes give an empty, invalid matrix without a message.
template <class T>
template <class Op>
Matrix<T> Matrix<T>::ElementWise(const Matrix& other, Op op) const {
  if (!m_pData->valid || m_pData->rows != other.m_pData->rows || m_pData->columns != other.m_pData->columns)
    return Matrix();
  Matrix result(m_pData->rows, m_pData->columns);
  for (std::size_t k = 0; k < m_pData->elements.size(); ++k)
    result.m_pData->elements[k] = op(m_pData->elements[k], other.m_pData->elements[k]);
  return result;
}

namespace {
template <class T>
T MatrixAdd(T a, T b) { return a + b; }
template <class T>
T MatrixSub(T a, T b) { return a - b; }
template <class T>
T MatrixMul(T a, T b) { return a * b; }
}  // namespace

template <class T>
Matrix<T> Matrix<T>::operator+(T value) const { return Scalar(value, MatrixAdd<T>); }
template <class T>
Matrix<T> Matrix<T>::operator-(T value) const { return Scalar(value, MatrixSub<T>); }
template <class T>
Matrix<T> Matrix<T>::operator*(T value) const { return Scalar(value, MatrixMul<T>); }
// Multiplies by the reciprocal, which can differ from a true division in the last digit. A value
// of 0 gives infinite or not-a-number elements, with no error reported.
template <class T>
Matrix<T> Matrix<T>::operator/(T value) const { return Scalar(T(1) / value, MatrixMul<T>); }

// Changes the matrix in place and returns a copy of it, not a reference; the other compound
// operators do the same.
template <class T>
Matrix<T> Matrix<T>::operator+=(T value) {
  for (T& e : m_pData->elements) e += value;
  return *this;
}
template <class T>
Matrix<T> Matrix<T>::operator-=(T value) {
  for (T& e : m_pData->elements) e -= value;
  return *this;
}
template <class T>
Matrix<T> Matrix<T>::operator*=(T value) {
  for (T& e : m_pData->elements) e *= value;
  return *this;
}
template <class T>
Matrix<T> Matrix<T>::operator/=(T value) {
  const T fReciprocal = T(1) / value;
  for (T& e : m_pData->elements) e *= fReciprocal;
  return *this;
}

template <class T>
Matrix<T> Matrix<T>::operator+(const Matrix& other) const { return ElementWise(other, MatrixAdd<T>); }
template <class T>
Matrix<T> Matrix<T>::operator-(const Matrix& other) const { return ElementWise(other, MatrixSub<T>); }

// The sizes are compared first because the sum of unequal ones is an empty matrix, and assigning
// that would lose the elements.
template <class T>
Matrix<T> Matrix<T>::operator+=(const Matrix& other) {
  if (m_pData->valid && rows() == other.rows() && columns() == other.columns()) *this = *this + other;
  return *this;
}
template <class T>
Matrix<T> Matrix<T>::operator-=(const Matrix& other) {
  if (m_pData->valid && rows() == other.rows() && columns() == other.columns()) *this = *this - other;
  return *this;
}

template <class T>
Matrix<T> Matrix<T>::operator*(const Matrix& other) const {
  const MatrixData<T>& a = *m_pData;
  const MatrixData<T>& b = *other.m_pData;
  if (!a.valid || !b.valid || a.columns != b.rows) return Matrix();
  Matrix result(a.rows, b.columns);
  // A row times a column, such as 1 x 3 by 3 x 1, would be 1 x 1, a size MatrixDataCreate refuses,
  // so it ends as an empty matrix.
  if (!result.m_pData->valid) return Matrix();
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < b.columns; ++j) {
      T sum = 0;
      for (int k = 0; k < a.columns; ++k) sum += a.elements[i * a.columns + k] * b.elements[k * b.columns + j];
      result.m_pData->elements[i * b.columns + j] = sum;
    }
  return result;
}

template <class T>
Matrix<T> Matrix<T>::operator*=(const Matrix& other) {
  // The product is formed apart because every element needs a whole row of the old matrix. The
  // shape may change: 2 x 3 times 3 x 4 leaves 2 x 4. Without a valid product the matrix stays as
  // it was.
  Matrix product = *this * other;
  if (product.m_pData->valid) *this = product;
  return *this;
}

// The templates are defined in this source file, so other files can link only against the element
// types instantiated here. A further type needs its own line for the class and for each free
// function.
template class Matrix<float>;
template class Matrix<double>;
template void MatrixDataCreate<float>(int, int, const float*, MatrixData<float>*);
template void MatrixDataCreate<double>(int, int, const double*, MatrixData<double>*);
template MatrixData<float>* MatrixDataCreateWithCopy<float>(const MatrixData<float>*);
template MatrixData<double>* MatrixDataCreateWithCopy<double>(const MatrixData<double>*);
template void MatrixDataRelease<float>(MatrixData<float>*);
template void MatrixDataRelease<double>(MatrixData<double>*);
template bool MatrixDecompose<float>(MatrixData<float>*);
template bool MatrixDecompose<double>(MatrixData<double>*);
template void MatrixTransposeMxN<float>(MatrixData<float>*, MatrixData<float>*);
template void MatrixTransposeMxN<double>(MatrixData<double>*, MatrixData<double>*);
