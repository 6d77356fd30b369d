// Dense vectors and matrices whose size is chosen at run time: control points, knot vectors and
// fitting matrices of the curve and surface code, usually one homogeneous point (x, y, z, w) per row.
// The solving members of QvMatrixEf (LU, inverses, SVD, simplex) are defined in MIKSOLVER.cpp.
//
// Sections:
// ---- Size limit ----
// ---- Vectors ----
// ---- QvMatrixEf ----
// ---- Solving (MIKSOLVER.cpp) ----
// ---- Data members ----
// ---- QvMatrixEi and QvArrayEf ----
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

class QvMatrix4f;
class QvVector4f;

// ---- Size limit ----

// The most elements one general-size vector, matrix or solver array may hold (1 GiB of doubles). A
// larger request, or a negative count, is refused like a failed allocation ("alloc error") before the
// allocator is asked, so no size can wrap or exhaust the address space.
constexpr std::int64_t qvMaxElementsE = std::int64_t(1) << 27;

// ---- Vectors ----

// Vector of doubles, 0-based. A count past the limit is reported with "alloc error" and leaves the
// vector empty (size 0); out of memory for one within it, std::bad_alloc, the vector empty.
class QvVectorEf {
public:
  QvVectorEf();  // (0, 0, 0, 1)
  QvVectorEf(int n, bool bZero);
  QvVectorEf(const QvVectorEf& v);
  ~QvVectorEf();
  QvVectorEf& operator=(const QvVectorEf& v);

  int size() const { return m_nNumber; }
  double& operator[](int i) {
    assert(i > -1 && i < m_nNumber);
    return m_pfData[i];
  }
  double operator[](int i) const {
    assert(i > -1 && i < m_nNumber);
    return m_pfData[i];
  }

  // Old contents are not kept; zero-filled only with bZero.
  void Resize(int n, bool bZero);
  void Clear(double fValue);
  QvVectorEf& operator/=(double d);
  QvVectorEf& operator*=(double k);
  // Equal counts and every element within 0.0005.
  bool operator==(const QvVectorEf& b) const;
  bool operator!=(const QvVectorEf& b) const { return !(*this == b); }
  QvVectorEf GetK(double k) const;
  QvVectorEf operator+(const QvVectorEf& b) const;
  QvVectorEf operator-(const QvVectorEf& b) const;
  QvVectorEf& operator+=(const QvVectorEf& b);
  double Magnitude() const;

  int m_nNumber;
  double* m_pfData;
};

// Vector of doubles with the same storage rules as QvVectorEf.
class QvVectorEd {
public:
  QvVectorEd();  // (0, 0, 0, 1)
  QvVectorEd(int n, bool bZero);
  QvVectorEd(const QvVectorEd& v);
  ~QvVectorEd();
  QvVectorEd& operator=(const QvVectorEd& v);

  int size() const { return m_nNumber; }
  double& operator[](int i) {
    assert(i > -1 && i < m_nNumber);
    return m_pfData[i];
  }
  double operator[](int i) const {
    assert(i > -1 && i < m_nNumber);
    return m_pfData[i];
  }

  void Resize(int n, bool bZero);
  void Clear(float fValue);

  int m_nNumber;
  double* m_pfData;
};

// Vector of 32-bit integers, 0-based; also the row-exchange record of the LU decomposition.
class QvVectorEi {
public:
  QvVectorEi();  // (0, 0, 0, 0)
  QvVectorEi(int n, bool bZero);
  QvVectorEi(const QvVectorEi& v);
  ~QvVectorEi();
  QvVectorEi& operator=(const QvVectorEi& v);

  int size() const { return m_nNumber; }
  std::int32_t& operator[](int i) {
    assert(i > -1 && i < m_nNumber);
    return m_piData[i];
  }
  std::int32_t operator[](int i) const {
    assert(i > -1 && i < m_nNumber);
    return m_piData[i];
  }

  void Resize(int n, bool bZero);
  void Clear(std::int32_t iValue);
  // Truncates toward zero; division by 0 leaves the vector unchanged.
  QvVectorEi& operator/=(int d);
  // New heap vectors of this vector's count, owned (and deleted) by the caller. b must have at least
  // as many elements; any it lacks count as 0.
  QvVectorEi* GetK(int k) const;
  QvVectorEi* operator+(const QvVectorEi& b) const;
  QvVectorEi* operator-(const QvVectorEi& b) const;

  int m_nNumber;
  std::int32_t* m_piData;
};

// True when every |a(i) - b(i)|, in single precision, is at most 1e-6 (n = 0 gives true).
bool FloatArraysAreEqual(const float* a, const float* b, int n);

// ---- QvMatrixEf ----

// Matrix of doubles, rows stored as separate blocks. Get/Set count from 1, ZeroGet/ZeroSet from 0.
// A size past the limit is reported with "alloc error" and leaves the matrix 0 x 0; out of memory
// for one within it, std::bad_alloc, the matrix 0 x 0.
class QvMatrixEf {
public:
  QvMatrixEf();  // 4 x 4 zeros
  QvMatrixEf(int rows, int cols, bool bZero);
  QvMatrixEf(const QvMatrixEf& m);
  explicit QvMatrixEf(const QvMatrix4f* pM);
  ~QvMatrixEf();
  QvMatrixEf& operator=(const QvMatrixEf& m);

  // Element access.
  double Get(int iRow, int iCol) const {
    assert(iRow > 0 && iRow <= m_nRows && iCol > 0 && iCol <= m_nCols);
    return m_ppfRows[iRow - 1][iCol - 1];
  }
  void Set(double fValue, int iRow, int iCol) {
    assert(iRow > 0 && iRow <= m_nRows && iCol > 0 && iCol <= m_nCols);
    m_ppfRows[iRow - 1][iCol - 1] = fValue;
  }
  double ZeroGet(int iRow, int iCol) const {
    assert(iRow > -1 && iRow < m_nRows && iCol > -1 && iCol < m_nCols);
    return m_ppfRows[iRow][iCol];
  }
  void ZeroSet(double fValue, int iRow, int iCol) {
    assert(iRow > -1 && iRow < m_nRows && iCol > -1 && iCol < m_nCols);
    m_ppfRows[iRow][iCol] = fValue;
  }
  // Row pos (1-based) as the point (x, y, z, w): columns 1 to 4.
  void Get(QvVector4f* pV, int pos) const;
  void Set(const QvVector4f* pV, int pos);
  // The first three elements of row pos (0-based).
  void ZeroGet(double* x, double* y, double* z, int pos) const {
    assert(pos > -1 && pos < m_nRows);
    const double* row = m_ppfRows[pos];
    *x = row[0];
    *y = row[1];
    *z = row[2];
  }
  int Get_nRows() const { return m_nRows; }
  int Get_nCols() const { return m_nCols; }

  // Storage. Resize keeps none of the old contents; elements are zeroed only with bZero.
  void Resize(int rows, int cols, bool bZero);
  void Clear(double fValue);
  bool IsSquare() const { return m_nRows == m_nCols; }
  QvMatrix4f ConvertToH() const;  // precondition 4 x 4

  // Arithmetic.
  QvMatrixEf operator+(const QvMatrixEf& a) const;
  QvMatrixEf operator-(const QvMatrixEf& a) const;
  void K(double k);
  QvMatrixEf GetK(double k) const;
  // Division by 0 leaves the matrix unchanged.
  void ScalarDivide(double d);
  void T();
  QvMatrixEf GetT() const;
  // Rows iRow1 to iRow2 and columns iCol1 to iCol2, 1-based and inclusive.
  QvMatrixEf GetSubMatrix(int iRow1, int iCol1, int iRow2, int iCol2) const;

  // Products with general matrices. pMout must be a third matrix of the product's size.
  void MultMat(const QvMatrixEf* pM, QvMatrixEf* pMout) const;
  QvMatrixEf MultMat(const QvMatrixEf* pM) const;
  QvMatrixEf operator*(const QvMatrixEf& a) const;
  // A = A·a with a square of A's column count; A keeps its size.
  QvMatrixEf& operator*=(const QvMatrixEf& a);

  // Products with 4x4 transforms: every row, a homogeneous point, is replaced by M·p.
  void SelfMultMat(const QvMatrix4f* pM);
  QvMatrixEf MultMat(const QvMatrix4f* pM) const;
  // Rows with w not 0 become (x/w, y/w, z/w, 1).
  QvMatrixEf& Dehomogenize();

  // Products with vectors: row vector times A, A times column vector.
  void MultRowVec(const QvVectorEf* pV, QvVectorEf* pVout) const;
  QvVectorEf MultRowVec(const QvVectorEf* pV) const;
  QvVectorEf MultRowVec(const QvVector4f* pV) const;
  void MultColumnVec(const QvVectorEf* pV, QvVectorEf* pVout) const;
  QvVectorEf MultColumnVec(const QvVectorEf* pV) const;
  // (x, y, z, w) = the leading 4 x 4 block times the column (a, b, c, d); A must be at least 4 x 4.
  bool MultVec(double a, double b, double c, double d, double* x, double* y, double* z, double* w) const;

  // ---- Solving (MIKSOLVER.cpp) ----
  // Decompositions, inverses and linear equations (square matrices of n = Get_nRows()). LUDcmp,
  // LinearEQ, GetInverse and Determinant overwrite A with its LU factors (not for 1 x 1); pass a
  // copy to keep it. A singular matrix (an all-zero row, or a pivot that vanishes against its row's
  // scale) is reported through the result: LUDcmp and LinearEQ false, Determinant 0, GetInverse a
  // matrix of not-a-number values with *pbInvertible false (a 1 x 1 zero inverts to 0). A matrix that
  // is not square is refused the same way (its determinant is not-a-number).
  bool LUDcmp(QvVectorEi* pvIndex, double* pfD);
  // Solves A·x = b in place on a matrix decomposed by a successful LUDcmp.
  void LUBkSb(const QvVectorEi* pvIndex, QvVectorEf* b) const;
  // b becomes x of A·x = b; singular A gives false and b of not-a-number values.
  bool LinearEQ(QvVectorEf* b);
  long double Determinant();
  double Minor(unsigned int i, unsigned int j) const;
  double Cofactor(unsigned int i, unsigned int j) const;
  // The transposed cofactor matrix; a non-square matrix gives an empty (0 x 0) matrix.
  QvMatrixEf AdjointClassicalGet() const;
  // False (A unchanged) for a non-square matrix.
  bool AdjointClassical();
  QvMatrixEf GetInverse(bool* pbInvertible = nullptr);
  // V·diag(1/w)·Uᵀ; false (inverse untouched) when A is not square, the decomposition does not
  // converge or a singular value is below 1e-6. A is replaced by U.
  bool GetInverseSVD(QvMatrixEf& inverse);
  bool TestInverse(double fTolerance) const;
  // Random trials of TestInverse and of solving through the inverse on the leading 4 x 4 block.
  bool SelfTest() const;

  // Singular value decomposition A = U·diag(w)·Vᵀ: A becomes U, w receives the n singular values,
  // V (at least n x n) the matrix V. False when the decomposition did not converge or the outputs
  // are too small.
  bool SVDcmp2(QvVectorEf* w, QvMatrixEf* V);
  // The same, creating w (n zeros) and V (n x n zeros), which the caller then owns and deletes.
  bool SVDcmp2(QvVectorEf** w, QvMatrixEf** V);
  // A holds U of a square decomposition: x = V·diag(1/w)·Uᵀ·b, zero singular values left out.
  bool SVBkSb2(const QvVectorEf* w, const QvMatrixEf* V, QvVectorEf* b, QvVectorEf* x);
  // Least-squares solution of A·x = b, singular values below 1e-6 of the largest dropped. A
  // becomes U.
  bool SVDSolve(QvVectorEf* b, QvVectorEf* x);
  bool TestSVDcmp(double fTolerance);
  bool TestSVDSolve(double fTolerance);

  // Linear programming on A as a tableau of m + 1 rows and n + 1 columns (m = m1 + m2 + m3): row 1
  // the objective to maximise, rows 2 to m + 1 the constraints (right-hand side in column 1,
  // coefficients negated). The first m1 constraints are upper bounds, the next m2 lower bounds, the
  // last m3 equalities. vX (at least n elements) receives the optimum. Results as simplx.
  void FillSimplexTableau(float** a, int m1, int m2, int m3, int n, QvVectorEi& vFlags, QvMatrixEf& mUnused) const;
  int Simplex(QvVectorEf& vX, int m1, int m2, int m3, int n, QvMatrixEf& mUnused);
  // Retries a failed problem up to n times, each time letting one more variable run negative (its
  // column is negated and its value negated back when vX is filled).
  int SimplexLoop(QvVectorEf& vX, int m1, int m2, int m3, int n, QvMatrixEf& mUnused);
  // Each degree of freedom k of vX is the pair of variables 2k - 1 (negative part) and 2k (positive
  // part). True only when exactly three degrees of freedom were recovered.
  int DoubleSimplex(QvVectorEf& vX, int m1, int m2, int m3, int n, QvVectorEi& vFlags);
  // Marks (in vFlags, by variable number) the unmarked column whose first-phase entry is largest;
  // false when no column is left to mark.
  bool FindSimplexMax(float** a, int m, int n, QvVectorEi& vFlags) const;

  // ---- Data members ----
  int m_nRows;
  int m_nCols;
  double** m_ppfRows;
};

// ---- QvMatrixEi and QvArrayEf ----

// Matrix of 32-bit integers with the storage rules of QvMatrixEf.
class QvMatrixEi {
public:
  QvMatrixEi();  // 4 x 4 zeros
  QvMatrixEi(int rows, int cols, bool bZero);
  QvMatrixEi(const QvMatrixEi& m);
  ~QvMatrixEi();
  QvMatrixEi& operator=(const QvMatrixEi& m);

  std::int32_t Get(int iRow, int iCol) const {
    assert(iRow > 0 && iRow <= m_nRows && iCol > 0 && iCol <= m_nCols);
    return m_ppiRows[iRow - 1][iCol - 1];
  }
  void Set(std::int32_t iValue, int iRow, int iCol) {
    assert(iRow > 0 && iRow <= m_nRows && iCol > 0 && iCol <= m_nCols);
    m_ppiRows[iRow - 1][iCol - 1] = iValue;
  }
  int Get_nRows() const { return m_nRows; }
  int Get_nCols() const { return m_nCols; }
  QvMatrixEi& Clear(unsigned int iValue);

  int m_nRows;
  int m_nCols;
  std::int32_t** m_ppiRows;
};

// A float array of one, two or three dimensions (extents beyond the used ones keep their values).
class QvArrayEf {
public:
  QvArrayEf();
  QvArrayEf(short ndim1, short ndim2, short ndim3, bool bUnused);
  QvArrayEf(const QvArrayEf& a);
  QvArrayEf& operator=(const QvArrayEf& a) = default;
  // ndim3 > 0: three dimensions; else ndim2 > 0: two; else one. Elements already there stay, new ones
  // are 0. A shape that breaks these rules, or a length that cannot be allocated ("alloc error"),
  // leaves the array as it was.
  void Init(short ndim1, short ndim2, short ndim3, bool bUnused);

  short m_nNumDims;
  short m_nDim1;
  short m_nDim2;
  short m_nDim3;
  std::vector<float> m_vfData;
};
