// A small numerical library on 1-based arrays: the allocators, the two-phase tableau simplex method
// (simplx with simp1, simp2, simp3), singular value decomposition with back-substitution, and the
// simplex test harness. The QvMatrixEf members that feed them are declared in MMATRIXE.h.
#pragma once

#include <string>

// 1-based arrays. A vector of range nl..nh is one heap block whose first element is a spare; a
// matrix is a block of row pointers over one contiguous block of elements. A failed or impossible
// allocation is reported through the error panel and gives a null pointer; the free_ routines
// accept null.
int* ivector(long nl, long nh);
float* fvector(long nl, long nh);
double* dvector(long nl, long nh);
float** fmatrix(long nrl, long nrh, long ncl, long nch);
double** dmatrix(long nrl, long nrh, long ncl, long nch);
// Row pointers over an existing row-major array of floats.
float** convert_matrix(float* a, long nrl, long nrh, long ncl, long nch);
void free_ivector(int* v, long nl, long nh);
void free_fvector(float* v, long nl, long nh);
void free_dvector(double* v, long nl, long nh);
void free_fmatrix(float** m, long nrl, long nrh, long ncl, long nch);
void free_dmatrix(double** m, long nrl, long nrh, long ncl, long nch);
void free_convert_matrix(float** b, long nrl, long nrh, long ncl, long nch);

// Result codes of simplx.
enum qvSimplexResult : int {
  QV_SIMPLEX_PIVOT_LIMIT = -2,  // the first phase stopped at its pivot limit
  QV_SIMPLEX_INFEASIBLE = -1,
  QV_SIMPLEX_OPTIMUM = 0,
  QV_SIMPLEX_UNBOUNDED = 1
};

// Maximises over the tableau a (rows 1 to m + 2, columns 1 to n + 1; row m + 2 is work space).
// Returns 1 with *icase 0 at an optimum: a[1][1] is the maximum and a[i + 1][1] the value of
// variable iposv[i]. Returns 0 otherwise; *icase is set except for bad input, which is reported
// through the error panel. izrov has n elements and iposv m, both 1-based.
int simplx(float** a, int m, int n, int m1, int m2, int m3, int* icase, int* izrov, int* iposv);
// The largest element of row mm + 1 among the listed columns (plus one), by absolute value when
// iabf is non-zero; an empty list gives 0 and leaves *kp untouched.
void simp1(float** a, int mm, const int* ll, int nll, int iabf, int* kp, float* bmax);
// The pivot row for column kp, 0 when there is none.
void simp2(float** a, int m, int n, int* ip, int kp);
// Exchanges a basic and a non-basic variable at element (ip + 1, kp + 1).
void simp3(float** a, int i1, int k1, int ip, int kp);

// a (m x n) = U·diag(w)·Vᵀ: a becomes U, w the n singular values (non-negative, unsorted), v the
// n x n matrix V. Returns 0 when some singular value did not converge in 30 sweeps or the sizes are
// not positive, 1 otherwise.
int svdcmp(float** a, int m, int n, float* w, float** v);
int svdcmpd(double** a, int m, int n, double* w, double** v);
// x = V·diag(1/w)·Uᵀ·b, terms with w(j) = 0 left out. False (x untouched) when its work array
// cannot be allocated.
bool svbksb(float** u, const float* w, float** v, int m, int n, const float* b, float* x);
bool svbksbd(double** u, const double* w, double** v, int m, int n, const double* b, double* x);

// Solves the fixed problem: maximise x1 + x2 + 3·x3 - 0.5·x4 subject to x1 + 2·x3 <= 740,
// 2·x2 - 7·x4 <= 0, x2 - x3 + 2·x4 >= 0.5 and x1 + x2 + x3 + x4 = 9, and writes the outcome as text
// to the file (the temporary folder's "simplex.txt" when the path is empty). Returns the simplex
// result code, or -3 when the file could not be written.
int simptest(const std::wstring& wfsFile = std::wstring());
