// Storage, arithmetic and products of the general-size vectors and matrices. Every allocation goes
// through the helpers at the top, which refuse impossible sizes and report failures with
// "alloc error"; an object whose storage could not be had is left empty, never half-built.
//
// Sections:
// ---- Allocation helpers ----
// ---- QvVectorEf ----
// ---- QvVectorEd ----
// ---- QvVectorEi ----
// ---- QvMatrixEf: storage ----
// ---- QvMatrixEf: arithmetic ----
// ---- QvMatrixEf: products ----
// ---- QvMatrixEi ----
// ---- QvArrayEf ----
#include "maths/MMATRIXE.h"

#include "basics/QvOSDependent.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

// ---- Allocation helpers ----

namespace {

void ReportAllocError() { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error"); }

// The count comes in as 64 bits so that a caller can pass a product that would not fit an int.
// Zero is accepted, a negative count is refused.
bool Get_bAllocatable(std::int64_t nElements) { return nElements >= 0 && nElements <= qvMaxElementsE; }

// An element array of n values (zeroed with bZero); null after reporting when the count is past
// the limit. The memory running out for a count within it throws std::bad_alloc, as any allocation
// does: a caller that took the null for an array wrote through it, and a read's guard of the
// memory (one alert, nothing kept) is what answers it.
template <typename T>
T* AllocArray(int n, bool bZero) {
  if (!Get_bAllocatable(n)) {
    ReportAllocError();
    return nullptr;
  }
  // The trailing parentheses zero the elements. Without them the values are indeterminate until
  // the caller writes them. A count of 0 still gives a non-null pointer, so null stands for
  // refusal alone.
  return bZero ? new T[n]() : new T[n];
}

// Rows of a matrix in one block, the row pointers first and the values after them: a block per
// row cost a curve of a few points a dozen allocations, most of the time of reading thousands of
// shapes. The rows stay separately addressed (a solver swaps them), so freeing ignores their
// order. Null after reporting when the size is past the limit; out of memory, std::bad_alloc.
template <typename T>
T** AllocRows(int rows, int cols, bool bZero) {
  // The values start right behind the row pointers, so T may not need stricter alignment than a
  // pointer. They are written without being constructed, and FreeRows runs no destructors, hence
  // the demand for plain numbers.
  static_assert(alignof(T) <= alignof(T*) && std::is_trivially_default_constructible_v<T>, "rows of plain numbers");
  // The product is formed in 64 bits: 100000 x 100000 would overflow an int before the test. Rows
  // are tested on their own too, because a size of n x 0 has no values yet still needs n row
  // pointers.
  if (rows < 0 || cols < 0 || !Get_bAllocatable(std::int64_t(rows) * cols) || !Get_bAllocatable(rows)) {
    ReportAllocError();
    return nullptr;
  }
  const std::size_t nValues = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  // With 8-byte pointers a 3 x 4 matrix of doubles takes 3 * 8 + 12 * 8 = 120 bytes, and its
  // values begin at byte 24.
  void* const pBlock = ::operator new(sizeof(T*) * static_cast<std::size_t>(rows) + sizeof(T) * nValues);
  T** const pp = static_cast<T**>(pBlock);
  T* const pValues = reinterpret_cast<T*>(pp + rows);
  if (bZero) std::fill(pValues, pValues + nValues, T());
  // Row i starts i * cols values into the block: with 4 columns, row 2 begins at value 8.
  for (int i = 0; i < rows; ++i) pp[i] = pValues + static_cast<std::size_t>(i) * static_cast<std::size_t>(cols);
  return pp;
}

// One delete returns the pointers and the values together, so a single row must not be freed
// separately. Null is accepted, which lets ResetRows call this on a matrix that has no storage
// yet.
template <typename T>
void FreeRows(T** pp, int /*rows*/) {
  ::operator delete(pp);
}

// Shared body of the vectors: (re)allocates pData for n elements, leaving the vector empty on failure.
template <typename T>
void ResetArray(T*& pData, int& nNumber, int n, bool bZero) {
  // The old block goes before the new one is requested, so the contents are lost even when the
  // size stays the same, and pData must be null or a live array on entry.
  delete[] pData;
  pData = nullptr;  // empty, should the allocation throw
  nNumber = 0;
  pData = AllocArray<T>(n, bZero);
  nNumber = pData ? n : 0;
}

// Storage of the right size is reused, so a pointer into the vector survives an assignment of
// equal length and dangles after one of another length. The source must not be the vector's own
// data, since a reset would free it before the copy.
template <typename T>
void AssignArray(T*& pData, int& nNumber, const T* pSource, int nSource) {
  if (nNumber != nSource || !pData) ResetArray(pData, nNumber, nSource, false);
  if (pData) std::copy(pSource, pSource + nSource, pData);
}

}  // namespace

// ---- QvVectorEf ----

QvVectorEf::QvVectorEf() : m_nNumber(0), m_pfData(nullptr) {
  ResetArray(m_pfData, m_nNumber, 4, true);
  // A default vector is (0, 0, 0, 1), not all zeros; QvVectorEi differs here and starts with four
  // zeros.
  if (m_pfData) m_pfData[3] = 1.0;
}

QvVectorEf::QvVectorEf(int n, bool bZero) : m_nNumber(0), m_pfData(nullptr) { ResetArray(m_pfData, m_nNumber, n, bZero); }

// The pointer has to start as null because AssignArray goes through ResetArray, which deletes
// whatever pointer it is given.
QvVectorEf::QvVectorEf(const QvVectorEf& v) : m_nNumber(0), m_pfData(nullptr) {
  AssignArray(m_pfData, m_nNumber, v.m_pfData, v.m_nNumber);
}

QvVectorEf::~QvVectorEf() { delete[] m_pfData; }

QvVectorEf& QvVectorEf::operator=(const QvVectorEf& v) {
  if (this != &v) AssignArray(m_pfData, m_nNumber, v.m_pfData, v.m_nNumber);
  return *this;
}

// Old values are not carried over. With bZero false the new elements hold nothing usable until
// they are written.
void QvVectorEf::Resize(int n, bool bZero) { ResetArray(m_pfData, m_nNumber, n, bZero); }

void QvVectorEf::Clear(double fValue) { std::fill(m_pfData, m_pfData + m_nNumber, fValue); }

QvVectorEf& QvVectorEf::operator/=(double d) {
  for (int i = 0; i < m_nNumber; ++i) m_pfData[i] /= d;
  return *this;
}

QvVectorEf& QvVectorEf::operator*=(double k) {
  for (int i = 0; i < m_nNumber; ++i) m_pfData[i] *= k;
  return *this;
}

// Equality is within an absolute 0.0005 per element: 1.0 matches 1.0004 but not 1.0006. It is
// therefore not transitive (0, 0.0004 and 0.0008), so it does not suit sorting or hashing. Two
// empty vectors are equal.
bool QvVectorEf::operator==(const QvVectorEf& b) const {
  if (m_nNumber != b.m_nNumber) return false;
  for (int i = 0; i < m_nNumber; ++i)
    if (std::fabs(b.m_pfData[i] - m_pfData[i]) > 0.0005) return false;
  return true;
}

QvVectorEf QvVectorEf::GetK(double k) const {
  QvVectorEf v(*this);
  v *= k;
  return v;
}

// The length rule is that of operator+=, which does the work on the copy.
QvVectorEf QvVectorEf::operator+(const QvVectorEf& b) const {
  QvVectorEf v(*this);
  v += b;
  return v;
}

QvVectorEf QvVectorEf::operator-(const QvVectorEf& b) const {
  assert(b.m_nNumber == m_nNumber);
  QvVectorEf v(*this);
  // Where assertions are compiled out, the shorter length bounds the loop, and surplus elements of
  // the left operand come through unchanged.
  const int n = std::min(v.m_nNumber, b.m_nNumber);
  for (int i = 0; i < n; ++i) v.m_pfData[i] -= b.m_pfData[i];
  return v;
}

QvVectorEf& QvVectorEf::operator+=(const QvVectorEf& b) {
  assert(b.m_nNumber == m_nNumber);
  const int n = std::min(m_nNumber, b.m_nNumber);
  for (int i = 0; i < n; ++i) m_pfData[i] += b.m_pfData[i];
  return *this;
}

// Every element counts, a fourth one included: (3, 4, 0, 1) gives the root of 26, not 5. An empty
// vector gives 0.
double QvVectorEf::Magnitude() const {
  double fSum = 0.0;
  for (int i = 0; i < m_nNumber; ++i) fSum += m_pfData[i] * m_pfData[i];
  return std::sqrt(fSum);
}

// ---- QvVectorEd ----

QvVectorEd::QvVectorEd() : m_nNumber(0), m_pfData(nullptr) {
  ResetArray(m_pfData, m_nNumber, 4, true);
  if (m_pfData) m_pfData[3] = 1.0;
}

QvVectorEd::QvVectorEd(int n, bool bZero) : m_nNumber(0), m_pfData(nullptr) { ResetArray(m_pfData, m_nNumber, n, bZero); }

QvVectorEd::QvVectorEd(const QvVectorEd& v) : m_nNumber(0), m_pfData(nullptr) {
  AssignArray(m_pfData, m_nNumber, v.m_pfData, v.m_nNumber);
}

QvVectorEd::~QvVectorEd() { delete[] m_pfData; }

QvVectorEd& QvVectorEd::operator=(const QvVectorEd& v) {
  if (this != &v) AssignArray(m_pfData, m_nNumber, v.m_pfData, v.m_nNumber);
  return *this;
}

void QvVectorEd::Resize(int n, bool bZero) { ResetArray(m_pfData, m_nNumber, n, bZero); }

// The value arrives as a float and is widened, so 0.1f is stored as about 0.1000000015 and does
// not compare equal to the double 0.1.
void QvVectorEd::Clear(float fValue) { std::fill(m_pfData, m_pfData + m_nNumber, static_cast<double>(fValue)); }

// ---- QvVectorEi ----

QvVectorEi::QvVectorEi() : m_nNumber(0), m_piData(nullptr) { ResetArray(m_piData, m_nNumber, 4, true); }

QvVectorEi::QvVectorEi(int n, bool bZero) : m_nNumber(0), m_piData(nullptr) { ResetArray(m_piData, m_nNumber, n, bZero); }

QvVectorEi::QvVectorEi(const QvVectorEi& v) : m_nNumber(0), m_piData(nullptr) {
  AssignArray(m_piData, m_nNumber, v.m_piData, v.m_nNumber);
}

QvVectorEi::~QvVectorEi() { delete[] m_piData; }

QvVectorEi& QvVectorEi::operator=(const QvVectorEi& v) {
  if (this != &v) AssignArray(m_piData, m_nNumber, v.m_piData, v.m_nNumber);
  return *this;
}

void QvVectorEi::Resize(int n, bool bZero) { ResetArray(m_piData, m_nNumber, n, bZero); }

void QvVectorEi::Clear(std::int32_t iValue) { std::fill(m_piData, m_piData + m_nNumber, iValue); }

QvVectorEi& QvVectorEi::operator/=(int d) {
  // Integer division by zero is undefined behaviour, so a zero divisor leaves the vector as it is.
  // Other divisors truncate toward zero: -7 / 2 gives -3.
  if (d == 0) return *this;
  for (int i = 0; i < m_nNumber; ++i) m_piData[i] /= d;
  return *this;
}

// Unlike the QvVectorEf counterpart, this returns a new heap object, which the caller must delete.
// The same holds for the + and - operators of this class.
QvVectorEi* QvVectorEi::GetK(int k) const {
  QvVectorEi* p = new QvVectorEi(*this);
  for (int i = 0; i < p->m_nNumber; ++i) p->m_piData[i] *= k;
  return p;
}

QvVectorEi* QvVectorEi::operator+(const QvVectorEi& b) const {
  // The right operand may be longer; its extra elements are ignored and the result has the length
  // of the left one.
  assert(b.m_nNumber >= m_nNumber);
  QvVectorEi* p = new QvVectorEi(*this);
  const int n = std::min(p->m_nNumber, b.m_nNumber);
  for (int i = 0; i < n; ++i) p->m_piData[i] += b.m_piData[i];
  return p;
}

QvVectorEi* QvVectorEi::operator-(const QvVectorEi& b) const {
  assert(b.m_nNumber >= m_nNumber);
  QvVectorEi* p = new QvVectorEi(*this);
  const int n = std::min(p->m_nNumber, b.m_nNumber);
  for (int i = 0; i < n; ++i) p->m_piData[i] -= b.m_piData[i];
  return p;
}

// The tolerance is absolute. From 16 upward neighbouring floats lie more than 1e-6 apart, so there
// the test amounts to exact equality. With n = 0 the arrays count as equal.
bool FloatArraysAreEqual(const float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-6f) return false;
  return true;
}

// ---- QvMatrixEf: storage ----

namespace {

// (Re)allocates a matrix's rows; on failure the matrix is left 0 x 0.
template <typename T>
void ResetRows(T**& ppRows, int& nRows, int& nCols, int rows, int cols, bool bZero) {
  // Freeing comes first, so the source of a later copy must not be this matrix's own rows; the
  // assignment operators guard against that by testing for self-assignment.
  FreeRows(ppRows, nRows);
  ppRows = nullptr;  // 0 x 0, should the allocation throw
  nRows = nCols = 0;
  ppRows = AllocRows<T>(rows, cols, bZero);
  nRows = ppRows ? rows : 0;
  nCols = ppRows ? cols : 0;
}

// The two dimensions are compared separately: a 2 x 6 and a 3 x 4 matrix hold equally many values
// but need different row pointers.
template <typename T>
void AssignRows(T**& ppRows, int& nRows, int& nCols, T* const* ppSource, int rows, int cols) {
  if (nRows != rows || nCols != cols || !ppRows) ResetRows(ppRows, nRows, nCols, rows, cols, false);
  if (!ppRows) return;
  // The copy goes through the row pointers of both sides, because rows may have been swapped and
  // then no longer lie in block order. One copy of the whole value block would lose the logical
  // order.
  for (int i = 0; i < nRows; ++i) std::copy(ppSource[i], ppSource[i] + nCols, ppRows[i]);
}

}  // namespace

QvMatrixEf::QvMatrixEf() : m_nRows(0), m_nCols(0), m_ppfRows(nullptr) {
  // The default is a 4 x 4 matrix of zeros, not the identity.
  ResetRows(m_ppfRows, m_nRows, m_nCols, 4, 4, true);
}

QvMatrixEf::QvMatrixEf(int rows, int cols, bool bZero) : m_nRows(0), m_nCols(0), m_ppfRows(nullptr) {
  ResetRows(m_ppfRows, m_nRows, m_nCols, rows, cols, bZero);
}

QvMatrixEf::QvMatrixEf(const QvMatrixEf& m) : m_nRows(0), m_nCols(0), m_ppfRows(nullptr) {
  AssignRows(m_ppfRows, m_nRows, m_nCols, m.m_ppfRows, m.m_nRows, m.m_nCols);
}

QvMatrixEf::QvMatrixEf(const QvMatrix4f* pM) : m_nRows(0), m_nCols(0), m_ppfRows(nullptr) {
  // Zeroing is skipped because the loops below write all 16 elements.
  ResetRows(m_ppfRows, m_nRows, m_nCols, 4, 4, false);
  if (!m_ppfRows) return;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m_ppfRows[i][j] = pM->ZeroGet(i, j);
}

QvMatrixEf::~QvMatrixEf() { FreeRows(m_ppfRows, m_nRows); }

QvMatrixEf& QvMatrixEf::operator=(const QvMatrixEf& m) {
  if (this != &m) AssignRows(m_ppfRows, m_nRows, m_nCols, m.m_ppfRows, m.m_nRows, m.m_nCols);
  return *this;
}

// The row number is 1-based, and the matrix needs at least four columns, since x, y, z and w are
// read from columns 1 to 4.
void QvMatrixEf::Get(QvVector4f* pV, int pos) const {
  assert(pos > 0 && pos <= m_nRows);
  pV->Set(Get(pos, 1), Get(pos, 2), Get(pos, 3), Get(pos, 4));
}

// Columns past the fourth keep their values.
void QvMatrixEf::Set(const QvVector4f* pV, int pos) {
  assert(pos > 0 && pos <= m_nRows);
  Set(pV->m_fX, pos, 1);
  Set(pV->m_fY, pos, 2);
  Set(pV->m_fZ, pos, 3);
  Set(pV->m_fW, pos, 4);
}

void QvMatrixEf::Resize(int rows, int cols, bool bZero) { ResetRows(m_ppfRows, m_nRows, m_nCols, rows, cols, bZero); }

void QvMatrixEf::Clear(double fValue) {
  for (int i = 0; i < m_nRows; ++i) std::fill(m_ppfRows[i], m_ppfRows[i] + m_nCols, fValue);
}

// Elements keep their row and column, so nothing is transposed here, although the two matrix types
// are multiplied under different conventions (see MultMat with a QvMatrix4f).
QvMatrix4f QvMatrixEf::ConvertToH() const {
  assert((m_nRows == 4) && (m_nCols == 4));
  QvMatrix4f m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.ZeroSet(ZeroGet(i, j), i, j);
  return m;
}

// ---- QvMatrixEf: arithmetic ----

QvMatrixEf QvMatrixEf::operator+(const QvMatrixEf& a) const {
  assert((m_nRows == a.m_nRows) && (m_nCols == a.m_nCols));
  // The copy supplies the result's size; each element is then overwritten. The loops follow the
  // left operand's size, so the right one must be at least as large.
  QvMatrixEf r(*this);
  for (int i = 1; i <= m_nRows; ++i)
    for (int j = 1; j <= m_nCols; ++j) r.Set(Get(i, j) + a.Get(i, j), i, j);
  return r;
}

QvMatrixEf QvMatrixEf::operator-(const QvMatrixEf& a) const {
  assert((m_nRows == a.m_nRows) && (m_nCols == a.m_nCols));
  QvMatrixEf r(*this);
  for (int i = 1; i <= m_nRows; ++i)
    for (int j = 1; j <= m_nCols; ++j) r.Set(Get(i, j) - a.Get(i, j), i, j);
  return r;
}

// The result has the same size, so the assignment copies into the existing rows and row pointers
// held elsewhere stay valid.
void QvMatrixEf::K(double k) { *this = GetK(k); }

QvMatrixEf QvMatrixEf::GetK(double k) const {
  QvMatrixEf r(*this);
  for (int i = 1; i <= r.m_nRows; ++i)
    for (int j = 1; j <= r.m_nCols; ++j) r.Set(Get(i, j) * k, i, j);
  return r;
}

void QvMatrixEf::ScalarDivide(double d) {
  // A zero divisor leaves the matrix unchanged, as in the integer vector's division.
  if (d == 0.0) return;
  QvMatrixEf r(*this);
  for (int i = 1; i <= r.m_nRows; ++i)
    for (int j = 1; j <= r.m_nCols; ++j) r.Set(Get(i, j) / d, i, j);
  *this = r;
}

// For a non-square matrix the assignment reallocates with rows and columns exchanged, which
// invalidates row pointers taken earlier. A square one keeps its storage.
void QvMatrixEf::T() { *this = GetT(); }

QvMatrixEf QvMatrixEf::GetT() const {
  QvMatrixEf r(m_nCols, m_nRows, false);
  for (int i = 1; i <= r.m_nRows; ++i)
    for (int j = 1; j <= r.m_nCols; ++j) r.Set(Get(j, i), i, j);
  return r;
}

// Both corners are 1-based and inclusive: (2, 2, 3, 4) gives a 2 x 3 matrix whose element (1, 1)
// is this matrix's (2, 2). A second corner before the first gives a size of zero in that
// direction. The corners must lie inside the matrix.
QvMatrixEf QvMatrixEf::GetSubMatrix(int iRow1, int iCol1, int iRow2, int iCol2) const {
  QvMatrixEf r(std::max(0, iRow2 - iRow1 + 1), std::max(0, iCol2 - iCol1 + 1), false);
  for (int i = 1; i <= r.m_nRows; ++i)
    for (int j = 1; j <= r.m_nCols; ++j) r.Set(Get(iRow1 + i - 1, iCol1 + j - 1), i, j);
  return r;
}

// ---- QvMatrixEf: products ----

void QvMatrixEf::MultMat(const QvMatrixEf* pM, QvMatrixEf* pMout) const {
  // The output must be a different object from both operands: its elements are stored while later
  // sums still read the operands.
  assert(m_nCols == pM->Get_nRows());
  assert((pMout->Get_nRows() == m_nRows) && (pMout->Get_nCols() == pM->Get_nCols()));
  for (int i = 1; i <= pMout->m_nRows; ++i)
    for (int j = 1; j <= pMout->m_nCols; ++j) {
      double fSum = 0.0;
      for (int k = 1; k <= m_nCols; ++k) fSum += Get(i, k) * pM->Get(k, j);
      pMout->Set(fSum, i, j);
    }
}

QvMatrixEf QvMatrixEf::MultMat(const QvMatrixEf* pM) const {
  assert(m_nCols == pM->Get_nRows());
  QvMatrixEf r(m_nRows, pM->m_nCols, false);
  // If the result's size was refused it is 0 x 0, and the product is skipped so that an empty
  // matrix is returned.
  if (r.m_nRows == m_nRows && r.m_nCols == pM->m_nCols) MultMat(pM, &r);
  return r;
}

QvMatrixEf QvMatrixEf::operator*(const QvMatrixEf& a) const {
  assert(m_nCols == a.m_nRows);
  return MultMat(&a);
}

QvMatrixEf& QvMatrixEf::operator*=(const QvMatrixEf& a) {
  assert(m_nCols == a.m_nRows);
  // The whole product is formed in a separate matrix before anything is written back, so the
  // operand may be this matrix itself.
  const QvMatrixEf r = MultMat(&a);
  // The product keeps A's size only for a square operand of A's column count; anything else is
  // copied back as far as both sizes reach.
  const int nCols = std::min(m_nCols, r.m_nCols);
  // For a 2 x 3 matrix times a 3 x 2 one the product is 2 x 2: columns 1 and 2 are replaced and
  // column 3 keeps its old values.
  for (int i = 1; i <= std::min(m_nRows, r.m_nRows); ++i)
    for (int j = 1; j <= nCols; ++j) Set(r.Get(i, j), i, j);
  return *this;
}

void QvMatrixEf::SelfMultMat(const QvMatrix4f* pM) { *this = MultMat(pM); }

// Each row is taken as a column vector and multiplied by pM from the left, so the result equals
// this matrix times the transpose of pM. The QvMatrixEf overload sums over the operand's rows
// instead; swapping one for the other transposes the transform.
QvMatrixEf QvMatrixEf::MultMat(const QvMatrix4f* pM) const {
  assert(m_nCols == 4);
  QvMatrixEf r(*this);
  for (int i = 1; i <= r.m_nRows; ++i)
    for (int c = 1; c <= 4; ++c) {
      double fSum = 0.0;
      // The sums read this matrix and write to the copy, since column 1 of a row is still needed
      // for its columns 2 to 4.
      for (int k = 1; k <= 4; ++k) fSum += Get(i, k) * pM->Get(c, k);
      r.Set(fSum, i, c);
    }
  return r;
}

// Divides each row by its fourth element: (2, 4, 6, 2) becomes (1, 2, 3, 1). A row whose fourth
// element is exactly 0 has no finite point and is left as it stands.
QvMatrixEf& QvMatrixEf::Dehomogenize() {
  assert(m_nCols == 4);
  for (int i = 1; i <= m_nRows; ++i) {
    const double w = Get(i, 4);
    if (w == 0.0) continue;
    Set(Get(i, 1) / w, i, 1);
    Set(Get(i, 2) / w, i, 2);
    Set(Get(i, 3) / w, i, 3);
    Set(1.0, i, 4);
  }
  return *this;
}

// Row vector times matrix: output j is the sum of v[i] * m[i][j]. The output must not be the input
// vector, whose elements are still read after the first result is stored.
void QvMatrixEf::MultRowVec(const QvVectorEf* pV, QvVectorEf* pVout) const {
  assert(m_nRows == pV->size());
  assert(pVout->size() == m_nCols);
  for (int j = 0; j < m_nCols; ++j) {
    double fSum = 0.0;
    for (int i = 0; i < m_nRows; ++i) fSum += pV->m_pfData[i] * m_ppfRows[i][j];
    pVout->m_pfData[j] = fSum;
  }
}

QvVectorEf QvMatrixEf::MultRowVec(const QvVectorEf* pV) const {
  assert(m_nRows == pV->size());
  QvVectorEf v(m_nCols, true);
  if (v.size() == m_nCols) MultRowVec(pV, &v);
  return v;
}

QvVectorEf QvMatrixEf::MultRowVec(const QvVector4f* pV) const {
  assert(m_nRows == 4);
  QvVectorEf v(m_nCols, true);
  // The loop runs to the vector's own size, so it does nothing if the allocation was refused.
  for (int j = 0; j < v.size(); ++j)
    v.m_pfData[j] = m_ppfRows[0][j] * pV->m_fX + m_ppfRows[1][j] * pV->m_fY + m_ppfRows[2][j] * pV->m_fZ +
                    m_ppfRows[3][j] * pV->m_fW;
  return v;
}

// Matrix times column vector: output i is the sum of m[i][j] * v[j]. Here too input and output
// must be separate vectors.
void QvMatrixEf::MultColumnVec(const QvVectorEf* pV, QvVectorEf* pVout) const {
  assert(m_nCols == pV->size());
  assert(pVout->size() == m_nRows);
  for (int i = 0; i < m_nRows; ++i) {
    double fSum = 0.0;
    for (int j = 0; j < m_nCols; ++j) fSum += m_ppfRows[i][j] * pV->m_pfData[j];
    pVout->m_pfData[i] = fSum;
  }
}

QvVectorEf QvMatrixEf::MultColumnVec(const QvVectorEf* pV) const {
  assert(m_nCols == pV->size());
  QvVectorEf v(m_nRows, true);
  if (v.size() == m_nRows) MultColumnVec(pV, &v);
  return v;
}

// Works as a column-vector product with the leading 4 x 4 part, so the matrix needs at least four
// rows and columns. The inputs are passed by value and the four sums are finished before the first
// store, so the outputs may be the caller's input variables. The result is true in every case.
bool QvMatrixEf::MultVec(double a, double b, double c, double d, double* x, double* y, double* z, double* w) const {
  const double* r0 = m_ppfRows[0];
  const double* r1 = m_ppfRows[1];
  const double* r2 = m_ppfRows[2];
  const double* r3 = m_ppfRows[3];
  const double fX = r0[0] * a + r0[1] * b + r0[2] * c + r0[3] * d;
  const double fY = r1[0] * a + r1[1] * b + r1[2] * c + r1[3] * d;
  const double fZ = r2[0] * a + r2[1] * b + r2[2] * c + r2[3] * d;
  const double fW = r3[0] * a + r3[1] * b + r3[2] * c + r3[3] * d;
  *x = fX;
  *y = fY;
  *z = fZ;
  *w = fW;
  return true;
}

// ---- QvMatrixEi ----

QvMatrixEi::QvMatrixEi() : m_nRows(0), m_nCols(0), m_ppiRows(nullptr) {
  ResetRows(m_ppiRows, m_nRows, m_nCols, 4, 4, true);
}

QvMatrixEi::QvMatrixEi(int rows, int cols, bool bZero) : m_nRows(0), m_nCols(0), m_ppiRows(nullptr) {
  ResetRows(m_ppiRows, m_nRows, m_nCols, rows, cols, bZero);
}

QvMatrixEi::QvMatrixEi(const QvMatrixEi& m) : m_nRows(0), m_nCols(0), m_ppiRows(nullptr) {
  AssignRows(m_ppiRows, m_nRows, m_nCols, m.m_ppiRows, m.m_nRows, m.m_nCols);
}

QvMatrixEi::~QvMatrixEi() { FreeRows(m_ppiRows, m_nRows); }

QvMatrixEi& QvMatrixEi::operator=(const QvMatrixEi& m) {
  if (this != &m) AssignRows(m_ppiRows, m_nRows, m_nCols, m.m_ppiRows, m.m_nRows, m.m_nCols);
  return *this;
}

// The argument is unsigned but stored as a signed 32-bit value, so 0xFFFFFFFF fills the matrix
// with -1.
QvMatrixEi& QvMatrixEi::Clear(unsigned int iValue) {
  for (int i = 0; i < m_nRows; ++i) std::fill(m_ppiRows[i], m_ppiRows[i] + m_nCols, static_cast<std::int32_t>(iValue));
  return *this;
}

// ---- QvArrayEf ----

QvArrayEf::QvArrayEf() : m_nNumDims(0), m_nDim1(0), m_nDim2(0), m_nDim3(0) {}

// Delegating to the default constructor sets the dimensions to 0 first, so an Init that returns
// early leaves a valid empty array.
QvArrayEf::QvArrayEf(short ndim1, short ndim2, short ndim3, bool bUnused) : QvArrayEf() {
  Init(ndim1, ndim2, ndim3, bUnused);
}

QvArrayEf::QvArrayEf(const QvArrayEf& a)
    : m_nNumDims(a.m_nNumDims), m_nDim1(a.m_nDim1), m_nDim2(a.m_nDim2), m_nDim3(a.m_nDim3), m_vfData(a.m_vfData) {}

// The last positive dimension decides the rank: (5, 0, 0) is one-dimensional with 5 elements, (2,
// 3, 4) three-dimensional with 24. Unused dimensions must be 0. A bad combination returns without
// a message where assertions are compiled out; only a size past the limit is reported.
void QvArrayEf::Init(short ndim1, short ndim2, short ndim3, bool) {
  short nDims = 1;
  std::int64_t nLength = ndim1;
  if (ndim3 > 0) {
    assert(ndim1 > 0 && ndim2 > 0);
    if (!(ndim1 > 0 && ndim2 > 0)) return;
    nDims = 3;
    // Widening the first factor makes the whole product 64-bit; three dimensions of 32767 give
    // about 3.5e13, far beyond an int.
    nLength = std::int64_t(ndim1) * ndim2 * ndim3;
  } else if (ndim2 > 0) {
    assert(ndim1 > 0 && ndim3 == 0);
    // The test for 0 turns away a negative third dimension, such as (2, 3, -1), which the first
    // branch let through.
    if (!(ndim1 > 0 && ndim3 == 0)) return;
    nDims = 2;
    nLength = std::int64_t(ndim1) * ndim2;
  } else {
    assert(ndim1 > 0 && ndim2 == 0 && ndim3 == 0);
    if (!(ndim1 > 0 && ndim2 == 0 && ndim3 == 0)) return;
  }
  if (!Get_bAllocatable(nLength)) {
    ReportAllocError();
    return;
  }
  m_vfData.resize(static_cast<size_t>(nLength), 0.0f);  // out of memory: std::bad_alloc, the array empty
  // The dimensions are stored only after the resize has succeeded, so an exception there cannot
  // leave them describing elements that do not exist.
  m_nNumDims = nDims;
  m_nDim1 = ndim1;
  if (nDims > 1) m_nDim2 = ndim2;
  if (nDims > 2) m_nDim3 = ndim3;
}
