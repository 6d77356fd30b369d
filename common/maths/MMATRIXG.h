// Matrix: the colour correction's small dense matrix of float or double elements, with element
// access, scalar and matrix arithmetic, transposition, LU decomposition with scaled partial
// pivoting, solve, determinant and inverse (closed forms for 2 x 2 and 3 x 3). Its state is one
// MatrixData record that each matrix owns alone and copies deeply. Separate from QvMatrix4f and
// QvMatrixEf. Diagnostics go to the system log, one line each. Implemented in MMATRIXG.cpp for
// float and double.
#pragma once

#include <memory>
#include <vector>

template <class T>
struct MatrixData {
  bool valid = false;
  bool square = false;
  bool columnsAboveTwo = false;
  bool rowsAboveTwo = false;
  bool singular = false;
  bool nearSingular = false;
  // The elements hold the LU factors, not the matrix.
  bool decomposed = false;
  int byteCount = 0;
  int elementSize = 0;
  int columnByteCount = 0;
  int rowByteCount = 0;
  int columns = 0;
  int rows = 0;
  int elementCount = 0;
  int smallPivotCount = 0;
  std::vector<int> pivots;
  T tolerance = static_cast<T>(1e-7);
  T permutationSign = 0;
  std::vector<T> workVector;
  std::vector<T> scaleVector;
  std::vector<T> diagonalVector;
  // Row-major: element (i, j) at i x columns + j.
  std::vector<T> elements;
};

// Sizes the record and fills it from the row-major source (zeros without one); rows and columns
// both at most 1 leave it empty.
template <class T>
void MatrixDataCreate(int nRows, int nColumns, const T* pSource, MatrixData<T>* pData);
template <class T>
MatrixData<T>* MatrixDataCreateWithCopy(const MatrixData<T>* pData);
template <class T>
void MatrixDataRelease(MatrixData<T>* pData);
// Crout's LU decomposition in place, for square matrices of 3 x 3 and larger only; false for a
// singular or near-singular matrix (each logged).
template <class T>
bool MatrixDecompose(MatrixData<T>* pData);
// Transposes the record in place (source and target are the same record).
template <class T>
void MatrixTransposeMxN(MatrixData<T>* pSource, MatrixData<T>* pTarget);

template <class T>
class Matrix {
public:
  Matrix();
  Matrix(int nRows, int nColumns);
  Matrix(int nRows, int nColumns, T tolerance);
  // From a row-major array of rows x columns values, or zeros when it is null.
  Matrix(int nRows, int nColumns, T tolerance, const T* pElements);
  Matrix(const Matrix& other);
  Matrix& operator=(const Matrix& other);
  ~Matrix();

  // Sizes and zero-fills an empty matrix; ignored once it has elements.
  void create(int nRows, int nColumns);
  // The row-major elements; null for an empty matrix.
  const T* getMatrix() const;
  // A copy the caller releases with delete[]; null for an empty matrix.
  T* copyMatrix() const;
  // Copies rows x columns values over the elements, which then are the plain matrix again.
  void setMatrix(const T* pElements);
  void setTolerance(T tolerance) { m_pData->tolerance = tolerance; }
  T tolerance() const { return m_pData->tolerance; }
  int rows() const { return m_pData->rows; }
  int columns() const { return m_pData->columns; }
  bool empty() const { return !m_pData->valid; }
  const MatrixData<T>& data() const { return *m_pData; }

  // An index out of range is logged and gives element (0, 0); an empty matrix reads 0.
  T operator()(int i, int j) const;
  T& operator()(int i, int j);

  Matrix& transpose();
  // This matrix becomes the other's transpose; sizes that do not fit are logged, nothing changes.
  Matrix& transpose(const Matrix& other);
  Matrix& inv();
  // The solution x of A x = b (n values the caller releases with delete[]), or null when the matrix
  // is not square of 3 x 3 or larger, or is singular.
  T* solve(const T* pRightHandSide);
  T det();

  Matrix operator+=(T value);
  Matrix operator-=(T value);
  Matrix operator*=(T value);
  Matrix operator/=(T value);
  Matrix operator+(T value) const;
  Matrix operator-(T value) const;
  Matrix operator*(T value) const;
  Matrix operator/(T value) const;
  // Operands of different sizes: the compound forms change nothing, the others give an empty matrix.
  Matrix operator+=(const Matrix& other);
  Matrix operator-=(const Matrix& other);
  Matrix operator*=(const Matrix& other);
  Matrix operator+(const Matrix& other) const;
  Matrix operator-(const Matrix& other) const;
  Matrix operator*(const Matrix& other) const;

private:
  struct Release {
    void operator()(MatrixData<T>* p) const { MatrixDataRelease(p); }
  };
  int Index(int i, int j) const;
  template <class Op>
  Matrix Scalar(T value, Op op) const;
  template <class Op>
  Matrix ElementWise(const Matrix& other, Op op) const;

  std::unique_ptr<MatrixData<T>, Release> m_pData;
  // What the writable access of an empty matrix refers to.
  T m_empty = 0;
};
