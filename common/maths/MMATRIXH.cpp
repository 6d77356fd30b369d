// The 4x4 matrix itself: construction, arithmetic, products with vectors, determinant, adjoint and
// inverse, the OpenGL array order and the text print-out.
#include "maths/MMATRIXH.h"

#include "maths/MVECTOR.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstring>

QvMatrix4f::QvMatrix4f() { Identity(); }

QvMatrix4f::QvMatrix4f(double f00, double f01, double f02, double f03, double f10, double f11, double f12,
                       double f13, double f20, double f21, double f22, double f23, double f30, double f31,
                       double f32, double f33)
    : m_fElem{f00, f01, f02, f03, f10, f11, f12, f13, f20, f21, f22, f23, f30, f31, f32, f33} {}

QvMatrix4f::QvMatrix4f(const QvVector4f* r0, const QvVector4f* r1, const QvVector4f* r2, const QvVector4f* r3) {
  // The elements start out uninitialised here, and the four calls together fill all sixteen. No
  // pointer may be null, since Set reads through each one.
  Set(r0, 1);
  Set(r1, 2);
  Set(r2, 3);
  Set(r3, 4);
}

// The shared_from_this base is built afresh, so a copy takes the sixteen element values and no
// share in the ownership of m.
QvMatrix4f::QvMatrix4f(const QvMatrix4f& m) : boost::enable_shared_from_this<QvMatrix4f>() {
  std::memcpy(m_fElem, m.m_fElem, sizeof(m_fElem));
}

void QvMatrix4f::Set(const QvVector4f* v, int pos) {
  assert(pos > 0 && pos < 5);
  double* row = m_fElem + (pos - 1) * 4;
  row[0] = v->m_fX;
  row[1] = v->m_fY;
  row[2] = v->m_fZ;
  row[3] = v->m_fW;
}

void QvMatrix4f::Clear(double fValue) {
  for (double& f : m_fElem) f = fValue;
}

QvMatrix4f& QvMatrix4f::Identity() {
  // Elements 0, 5, 10 and 15 form the diagonal, hence the step of five.
  for (int i = 0; i < 16; ++i) m_fElem[i] = (i % 5 == 0) ? 1.0 : 0.0;
  return *this;
}

QvMatrix4f& QvMatrix4f::operator=(const QvMatrix4f& m) {
  // Self-assignment is skipped because memcpy must not be given overlapping memory.
  if (this != &m) std::memcpy(m_fElem, m.m_fElem, sizeof(m_fElem));
  return *this;
}

bool QvMatrix4f::operator==(const QvMatrix4f& m) const {
  // The comparison is exact, with no tolerance. A matrix holding a not-a-number differs even from
  // itself, while 0.0 and -0.0 count as equal, which a bytewise compare would not give.
  for (int i = 0; i < 16; ++i)
    if (!(m_fElem[i] == m.m_fElem[i])) return false;
  return true;
}

QvMatrix4f QvMatrix4f::operator+(const QvMatrix4f& m) const {
  QvMatrix4f r;
  for (int i = 0; i < 16; ++i) r.m_fElem[i] = m_fElem[i] + m.m_fElem[i];
  return r;
}

QvMatrix4f QvMatrix4f::operator-(const QvMatrix4f& m) const {
  QvMatrix4f r;
  for (int i = 0; i < 16; ++i) r.m_fElem[i] = m_fElem[i] - m.m_fElem[i];
  return r;
}

QvMatrix4f QvMatrix4f::MultMat(const QvMatrix4f* m) const { return *this * *m; }

// All sixteen elements are scaled, the bottom row included, so this is no geometric scale: GetK(2)
// also doubles the resulting w, and a point divided by its w lands where it did before.
QvMatrix4f QvMatrix4f::GetK(double k) const {
  QvMatrix4f r;
  for (int i = 0; i < 16; ++i) r.m_fElem[i] = m_fElem[i] * k;
  return r;
}

void QvMatrix4f::K(double k) { *this = GetK(k); }

QvMatrix4f QvMatrix4f::GetT() const {
  QvMatrix4f r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m_fElem[j * 4 + i] = m_fElem[i * 4 + j];
  return r;
}

void QvMatrix4f::T() { *this = GetT(); }

QvMatrix4f& QvMatrix4f::Dehomogenize() {
  // The corner element (3, 3) is the divisor and itself ends up as 1: with a corner of 2, a
  // translation entry of 6 becomes 3. A corner of 0 leaves elements that are not finite.
  const double fW = m_fElem[15];
  for (double& f : m_fElem) f /= fW;
  return *this;
}

QvVector4f QvMatrix4f::MultVec(const QvVector4f* v) const {
  QvVector4f r;
  MultVec(v, &r);
  return r;
}

QvVector4f QvMatrix4f::MultVecProjected(const QvVector4f& v) const {
  const QvVector4f p = MultVec(&v);
  // A product of (4, 2, 6, 2) comes back as (2, 1, 3, 1). With w 0 it comes back undivided, so the
  // caller can recognise a point at infinity by its w.
  return p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
}

void QvMatrix4f::MultVec(double x, double y, double z, QvVector4f* out) const {
  const QvVector4f v(x, y, z, 1.0);
  MultVec(&v, out);
}

bool QvMatrix4f::MultVec(double x, double y, double z, double w, double* ox, double* oy, double* oz,
                         double* ow) const {
  const QvVector4f v(x, y, z, w);
  QvVector4f r;
  MultVec(&v, &r);
  *ox = r.m_fX;
  *oy = r.m_fY;
  *oz = r.m_fZ;
  *ow = r.m_fW;
  return true;
}

bool QvMatrix4f::MultVec(double x, double y, double z, double* ox, double* oy, double* oz,
                         bool bDehomogenize) const {
  const QvVector4f v(x, y, z, 1.0);
  QvVector4f r;
  MultVec(&v, &r);
  // Affine matrices give w exactly 1 here and skip the divisions.
  if (bDehomogenize && r.m_fW != 1.0) {
    r.m_fX /= r.m_fW;
    r.m_fY /= r.m_fW;
    r.m_fZ /= r.m_fW;
  }
  *ox = r.m_fX;
  *oy = r.m_fY;
  *oz = r.m_fZ;
  return true;
}

void QvMatrix4f::MultColumnVec(const QvVector4f* v, QvVector4f* out) const {
  // The input is read whole before out is written, so out may be v.
  const double in[4] = {v->m_fX, v->m_fY, v->m_fZ, v->m_fW};
  double r[4];
  for (int c = 0; c < 4; ++c) {
    double fSum = 0.0;
    // The index k runs down column c, giving what GetT() followed by MultVec would. With a
    // translation of 5 along x, the input (1, 0, 0, 0) gives (1, 0, 0, 5).
    for (int k = 0; k < 4; ++k) fSum += m_fElem[k * 4 + c] * in[k];
    r[c] = fSum;
  }
  out->Set(r[0], r[1], r[2], r[3]);
}

QvVector4f QvMatrix4f::MultColumnVec(const QvVector4f* v) const {
  QvVector4f r;
  MultColumnVec(v, &r);
  return r;
}

double QvMatrix4f::Det3x3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
                          double c3) {
  // Expanded along the first row (a1, b1, c1). Passing the triples as rows instead gives the same
  // value, as a determinant survives transposition.
  return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

namespace {
// The six 2x2 determinants of two rows, indexed by their column pair: s[i][j] for i < j.
struct qvPairDets {
  // Entries with i >= j stay uninitialised, so a reader must give its columns in ascending order,
  // as the list built in Minor does.
  double s[4][4];
  qvPairDets(const double* m, int r0, int r1) {
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) s[i][j] = m[r0 * 4 + i] * m[r1 * 4 + j] - m[r0 * 4 + j] * m[r1 * 4 + i];
  }
};

// The minor of element (r, c): the 3x3 determinant without row r and column c, expanded along the
// one remaining row that is not part of the shared pair.
double Minor(const double* m, int r, int c, const qvPairDets& low, const qvPairDets& high) {
  int cols[3], n = 0;
  for (int j = 0; j < 4; ++j)
    if (j != c) cols[n++] = j;
  // Rows 0 and 1 keep rows 2 and 3 as their pair, and the other way round; the lone row comes first
  // or last among the three, both even positions, so the expansion signs are (+, −, +).
  const int iLone = (r < 2) ? 1 - r : 5 - r;
  // For r = 2 the lone row is 5 - 2 = 3 and the pair is rows 0 and 1. Callers must therefore pass
  // rows 0 and 1 as low and rows 2 and 3 as high.
  const qvPairDets& pair = (r < 2) ? high : low;
  const double* row = m + iLone * 4;
  return row[cols[0]] * pair.s[cols[1]][cols[2]] - row[cols[1]] * pair.s[cols[0]][cols[2]] +
         row[cols[2]] * pair.s[cols[0]][cols[1]];
}
}  // namespace

double QvMatrix4f::Det4x4(const QvMatrix4f& m) {
  const qvPairDets high(m.m_fElem, 2, 3);
  const qvPairDets low(m.m_fElem, 0, 1);
  double fDet = 0.0;
  for (int c = 0; c < 4; ++c) {
    // Expansion along row 0, whose minors read only the high pair; low is built because Minor
    // takes both.
    const double fTerm = m.m_fElem[c] * Minor(m.m_fElem, 0, c, low, high);
    fDet += (c % 2 == 0) ? fTerm : -fTerm;
  }
  return fDet;
}

QvMatrix4f QvMatrix4f::Adjoint() const {
  const qvPairDets high(m_fElem, 2, 3);
  const qvPairDets low(m_fElem, 0, 1);
  QvMatrix4f r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const double fMinor = Minor(m_fElem, row, col, low, high);
      // Storing at (col, row) transposes the cofactors, so that M times the result is the
      // determinant times the identity. The minor of (0, 1), for example, goes negated to (1, 0).
      r.m_fElem[col * 4 + row] = ((row + col) % 2 == 0) ? fMinor : -fMinor;
    }
  }
  return r;
}

QvMatrix4f QvMatrix4f::GetInverse() const {
  QvMatrix4f r = Adjoint();
  // The determinant comes from the untouched matrix, as r is a separate object; this also lets
  // Inverse assign the result over its own source.
  const double fDet = Det4x4(*this);
  for (double& f : r.m_fElem) f /= fDet;
  return r;
}

void QvMatrix4f::Inverse() { *this = GetInverse(); }

bool QvMatrix4f::TestInverse(double fTolerance) const {
  QvMatrix4f a(*this);
  const QvMatrix4f b(*this);
  a.Inverse();
  a = a * b;
  // Errors are summed, not averaged: four diagonal elements each off by 0.001 give 0.004. The two
  // sums are held against the tolerance separately.
  double fOff = 0.0, fDiag = 0.0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (i == j)
        fDiag += std::fabs(a.m_fElem[i * 4 + j] - 1.0);
      else
        fOff += std::fabs(a.m_fElem[i * 4 + j]);
    }
  }
  // Written so that a not-a-number sum (the inverse of a singular matrix) fails the test.
  if (!(fDiag <= fTolerance)) return false;
  return fOff <= fTolerance;
}

void QvMatrix4f::GetOpenGLMatrix(float* pf) const {
  // Translation, column 3 here, lands in pf[12] to pf[14]. The array must have room for sixteen
  // values, and narrowing to float loses digits that SetOpenGLMatrix cannot bring back.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) pf[4 * c + r] = static_cast<float>(m_fElem[r * 4 + c]);
}

void QvMatrix4f::GetOpenGLMatrix(double* pf) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) pf[4 * c + r] = m_fElem[r * 4 + c];
}

void QvMatrix4f::SetOpenGLMatrix(const float* pf) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m_fElem[r * 4 + c] = pf[4 * c + r];
}

void QvMatrix4f::SetOpenGLMatrix(const double* pf) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m_fElem[r * 4 + c] = pf[4 * c + r];
}

std::wstring QvMatrix4f::Get_wszPrintOut(int nTabs) const {
  // A negative count means no indent; cast directly to size_t it would ask for an enormous string.
  const std::wstring wszIndent(nTabs > 0 ? static_cast<size_t>(nTabs) : 0, L'\t');
  std::wstring wszOut;
  for (int r = 0; r < 4; ++r) {
    const double* row = m_fElem + r * 4;
    wszOut += wszIndent;
    // Three decimals are kept, so 0.0004 prints as 0.000 and the text cannot restore the matrix.
    // The last row ends in a line break too.
    wszOut += (boost::wformat(L"%4.3f\t%4.3f\t%4.3f\t%4.3f\n") % row[0] % row[1] % row[2] % row[3]).str();
  }
  return wszOut;
}
