// QvMatrix4f, the 4x4 matrix of doubles on which every transform is written: storage, arithmetic,
// products with vectors, inverse, the OpenGL array order and the text print-out; the elementary and
// composite transforms; rotation conversions and orientation frames; cubic curve basis matrices.
#pragma once

#include "maths/MVECTOR.h"

#include <boost/enable_shared_from_this.hpp>

#include <cassert>
#include <string>

class QvMatrixEf;
class QvVectorEf;

// A coordinate axis; any value other than 0 and 1 counts as z.
enum qvAxis : int { QV_AXIS_X = 0, QV_AXIS_Y = 1, QV_AXIS_Z = 2 };

// The kind of an elementary transform; the setters take every kind other than 0 and 1 as a rotation.
enum qvTransform : int {
  QV_TRANSFORM_TRANSLATION = 0,
  QV_TRANSFORM_SCALE = 1,
  QV_TRANSFORM_ROTATION = 2,
  QV_TRANSFORM_SCALE_TRANSLATION = 3,
  QV_TRANSFORM_PERSPECTIVE = 4,
  QV_TRANSFORM_COMPOSITE = 5
};

// Conversion matrices between descriptions of a cubic; they act on the four inputs stacked as rows.
enum qvConvMat : int {
  QV_CONVMAT_BSPLINE_TO_BEZIER = 0,
  QV_CONVMAT_BEZIER_TO_BSPLINE = 1,
  QV_CONVMAT_POWER_TO_BEZIER = 2,
  QV_CONVMAT_POWER_TO_BSPLINE = 3,
  QV_CONVMAT_BSPLINE_TO_HERMITE = 4
};

// Coefficient matrices of a cubic segment. Layout A (kinds 0 and 2): element (r, c) is the
// coefficient of t^(3 − r) in the blending function of control point 3 − c; kinds 1 and 3 are the
// plain transposes.
enum qvCoeffMat : int { QV_COEFFMAT_BEZIER = 0, QV_COEFFMAT_BEZIER_T = 1, QV_COEFFMAT_BSPLINE = 2, QV_COEFFMAT_BSPLINE_T = 3 };

// Row-major storage, column vectors (M·v), translation in column 3, products composing right to left
// (in A·B, B acts first). Angles are degrees, turned into radians by 0.017453292. Results are
// computed completely before they are stored, so an output may be an input.
class QvMatrix4f : public boost::enable_shared_from_this<QvMatrix4f> {
public:
  // Construction.
  QvMatrix4f();
  QvMatrix4f(double f00, double f01, double f02, double f03, double f10, double f11, double f12, double f13,
             double f20, double f21, double f22, double f23, double f30, double f31, double f32, double f33);
  // The four vectors become rows 0 to 3, each as (x, y, z, w).
  QvMatrix4f(const QvVector4f* r0, const QvVector4f* r1, const QvVector4f* r2, const QvVector4f* r3);
  QvMatrix4f(const QvMatrix4f& m);
  // Elementary transforms: each does what its SetToTransfo does.
  QvMatrix4f(double x, double y, double z, qvTransform eKind);
  QvMatrix4f(const QvVector4f* v, qvTransform eKind);
  QvMatrix4f(double fAngle, qvAxis eAxis);
  QvMatrix4f(double kx, double ky, double kz, double tx, double ty, double tz);
  QvMatrix4f(double fFieldOfView, double fNear, double fFar);

  // Element access: Get/Set count rows and columns from 1, ZeroGet/ZeroSet from 0.
  double Get(int iRow, int iCol) const {
    assert(iRow > 0 && iRow < 5 && iCol > 0 && iCol < 5);
    return m_fElem[(iRow - 1) * 4 + (iCol - 1)];
  }
  void Set(double fValue, int iRow, int iCol) {
    assert(iRow > 0 && iRow < 5 && iCol > 0 && iCol < 5);
    m_fElem[(iRow - 1) * 4 + (iCol - 1)] = fValue;
  }
  double ZeroGet(int iRow, int iCol) const {
    assert(iRow > -1 && iRow < 4 && iCol > -1 && iCol < 4);
    return m_fElem[iRow * 4 + iCol];
  }
  void ZeroSet(double fValue, int iRow, int iCol) {
    assert(iRow > -1 && iRow < 4 && iCol > -1 && iCol < 4);
    m_fElem[iRow * 4 + iCol] = fValue;
  }
  // The four elements of 1-based row pos.
  void Get(double* a, double* b, double* c, double* d, int pos) const {
    assert(pos > 0 && pos < 5);
    const double* row = m_fElem + (pos - 1) * 4;
    *a = row[0];
    *b = row[1];
    *c = row[2];
    *d = row[3];
  }
  // Sets 1-based row pos to (x, y, z, w) of the vector.
  void Set(const QvVector4f* v, int pos);

  // Whole matrix.
  void Clear(double fValue);
  QvMatrix4f& Identity();
  QvMatrix4f& operator=(const QvMatrix4f& m);
  bool operator==(const QvMatrix4f& m) const;
  bool operator!=(const QvMatrix4f& m) const { return !(*this == m); }
  QvMatrix4f operator+(const QvMatrix4f& m) const;
  QvMatrix4f operator-(const QvMatrix4f& m) const;
  // The products are inline: transforms are composed and points moved in the drawing's inner loops.
  inline QvMatrix4f operator*(const QvMatrix4f& m) const;
  QvMatrix4f MultMat(const QvMatrix4f* m) const;
  // this = this·M: adds a transform that acts before the ones already in the matrix.
  inline QvMatrix4f& operator*=(const QvMatrix4f& m);
  QvMatrix4f GetK(double k) const;
  void K(double k);
  QvMatrix4f GetT() const;
  void T();
  QvMatrix4f& Dehomogenize();

  // Products with vectors.
  inline void MultVec(const QvVector4f* v, QvVector4f* out) const;
  QvVector4f MultVec(const QvVector4f* v) const;
  // M·v divided by its w when w is not 0 (w then 1): a point through a projection.
  QvVector4f MultVecProjected(const QvVector4f& v) const;
  // M·(x, y, z, 1), all four components written.
  void MultVec(double x, double y, double z, QvVector4f* out) const;
  bool MultVec(double x, double y, double z, double w, double* ox, double* oy, double* oz, double* ow) const;
  // The first three components of M·(x, y, z, 1); with bDehomogenize, divided by w' when w' is not 1.
  bool MultVec(double x, double y, double z, double* ox, double* oy, double* oz, bool bDehomogenize) const;
  // Mᵀ·v: v taken as a row vector times M.
  void MultColumnVec(const QvVector4f* v, QvVector4f* out) const;
  QvVector4f MultColumnVec(const QvVector4f* v) const;

  // Determinant, adjoint and inverse. A singular matrix is not detected: its inverse is not finite.
  // Det3x3: the determinant of the matrix with columns (a1, a2, a3), (b1, b2, b3), (c1, c2, c3).
  static double Det3x3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
                       double c3);
  static double Det4x4(const QvMatrix4f& m);
  QvMatrix4f Adjoint() const;
  QvMatrix4f GetInverse() const;
  void Inverse();
  bool TestInverse(double fTolerance) const;

  // Conversions. The OpenGL array is column-major: index 4·c + r holds element (r, c).
  void GetOpenGLMatrix(float* pf) const;
  void GetOpenGLMatrix(double* pf) const;
  void SetOpenGLMatrix(const float* pf);
  void SetOpenGLMatrix(const double* pf);
  // Four lines, one a row, each indented by nTabs tabs.
  std::wstring Get_wszPrintOut(int nTabs) const;
  QvMatrixEf ConvertToE() const;

  // Elementary and composite transforms (each overwrites the whole matrix), in MMATRIXH_TRANSFORM.cpp
  // with the constructors that build them.
  // Kind 0 T(x, y, z), kind 1 S(x, y, z), any other kind the rotation Rz(z)·Ry(y)·Rx(x).
  void SetToTransfo(double x, double y, double z, qvTransform eKind);
  void SetToTransfo(const QvVector4f* v, qvTransform eKind);
  void SetToTransfo(double fAngle, qvAxis eAxis);
  // S(kx, ky, kz) with (tx, ty, tz) in column 3: scale first, then translate.
  QvMatrix4f& SetToTransfo(double kx, double ky, double kz, double tx, double ty, double tz);
  // T(p)·S(k)·T(−p): a scale about the point p.
  void SetToScaleTransfo(double px, double py, double pz, double kx, double ky, double kz);
  // Perspective: after division by w, z = near has depth 0 and z = far depth 1.
  void SetToTransfo(double fFieldOfView, double fNear, double fFar);
  bool ApplyScale(double kx, double ky, double kz);
  // this = this·T(tx, ty, tz).
  bool ApplyTranslation(double tx, double ty, double tz);
  // this = this·R(axis, angle).
  bool ApplyRotation(double fAngle, qvAxis eAxis);
  // The reflection in the plane holding the direction and the two points.
  void SetToReflectTransfo(const QvVector4f* vDir, const QvVector4f* vPt, const QvVector4f* vPt2);
  // Right-handed rotation about the line from P0 through P1.
  void SetToRotAxisTransfo(const QvVector4f* vP0, const QvVector4f* vP1, double fAngle);
  // Rotation about the line through the centre along the direction, by the angle between A and B
  // seen from the centre, negated when (B − O)·(C − O) is positive.
  void SetToRotTransfo(const QvVector4f* vDir, const QvVector4f* vCentre, const QvVector4f* vA,
                       const QvVector4f* vB, const QvVector4f* vC);

  // Rotation conversions and orientation frames (each overwrites the whole matrix), in
  // MMATRIXH_ROTATION.cpp.
  // The XYZ form: Rz(z)·Ry(y)·Rx(x), a point turning about x first, then y, then z.
  void XYZRot_To_Matrix(double x, double y, double z);
  // Rx(x)·Ry(y)·Rz(z).
  void XYZRot_To_Matrix_REVERSE(double x, double y, double z);
  void Matrix_To_XYZRot(double* x, double* y, double* z) const;
  // The axis is used as given (unnormalised).
  void AxisAngle_To_Matrix(double x, double y, double z, double fAngle);
  // The axis is normalised first.
  void AxisAngle_To_Matrix(const QvVector4f& vAxis, double fAngle);
  void Matrix_To_AxisAngle(QvVector4f& vAxis, double* pfAngle) const;
  // Euler angles v applied about a1, a2, a3 (a3 acts first) converted to the XYZ form in w; the
  // matrix keeps the rotation. Repeated axes are refused (false, w and the matrix untouched).
  bool ConvertRotation(const QvVector4f& v, qvAxis a1, qvAxis a2, qvAxis a3, QvVector4f& w);
  // Columns X, Y, D: turns the local z axis onto D.
  void SetOrientation_GLOBAL(const QvVector4f& vDir, const QvVector4f& vUp);
  // Rows X, Y, D: turns D onto the local z axis.
  void SetOrientation_LOCAL(const QvVector4f& vDir, const QvVector4f& vUp);
  void SetOrientation_LOCAL(const QvVector4f& vP0, const QvVector4f& vP1, const QvVector4f& vUp);
  // Columns X, Y, D with the world y axis as up: the local x axis stays horizontal.
  void SetOrientation_DOF(const QvVector4f& vDir);
  void SetOrientation_DOF(const QvVector4f& vP0, const QvVector4f& vP1);
  // The rotation taking A to B, expressed in the DOF frame of the reference direction when one is given.
  void DifferenceRotation(const QvVector4f& vA, const QvVector4f& vB, const QvVector4f* pvRef);

  // Cubic curve bases (MMATRIXH_CURVE.cpp). A kind outside the enumeration leaves the matrix unchanged.
  void SetToConversionMatrix(qvConvMat eKind);
  void SetToCoeffMatrix(qvCoeffMat eKind);
  // Transpose about the anti-diagonal: turns layout A into layout B (element (r, c) the coefficient
  // of t^c for control point r) and back.
  void Odd_T();
  // The layout-A coefficient matrix of span iSpan of the order-nOrder basis on the knots (order 1 to
  // 4); false when the knot vector is missing or the order or span does not fit it.
  bool SetToNURBSCoeffMatrix(int nOrder, const QvVectorEf* pvKnots, bool bBezier, bool bClear, int iSpan);

  double m_fElem[16];

private:
  // r = a·b on row-major arrays. All sixteen sums are held in locals before the first store, so r
  // may be a or b (a *= a squares the matrix).
  static inline void Product(const double* a, const double* b, double* r);
};

// ---- Inline products ----

inline void QvMatrix4f::Product(const double* a, const double* b, double* r) {
  // Row i of the product is row i of a weighing the four rows of b; each element still sums its
  // four terms in index order.
  double p[16];
  for (int i = 0; i < 4; ++i) {
    const double a0 = a[i * 4], a1 = a[i * 4 + 1], a2 = a[i * 4 + 2], a3 = a[i * 4 + 3];
    for (int j = 0; j < 4; ++j) p[i * 4 + j] = a0 * b[j] + a1 * b[4 + j] + a2 * b[8 + j] + a3 * b[12 + j];
  }
  for (int k = 0; k < 16; ++k) r[k] = p[k];
}

inline QvMatrix4f QvMatrix4f::operator*(const QvMatrix4f& m) const {
  QvMatrix4f r(*this);
  Product(m_fElem, m.m_fElem, r.m_fElem);
  return r;
}

inline QvMatrix4f& QvMatrix4f::operator*=(const QvMatrix4f& m) {
  Product(m_fElem, m.m_fElem, m_fElem);
  return *this;
}

inline void QvMatrix4f::MultVec(const QvVector4f* v, QvVector4f* out) const {
  // Column pairs weighed by the broadcast components: two lanes at a time where the processor has
  // them, and in a loop over points with one matrix the pairs are gathered once, outside the loop.
  // Each component still sums its four terms in index order. The input is read whole before the
  // output is written: out may be v.
  typedef double qvPair __attribute__((vector_size(16)));
  const double* m = m_fElem;
  const double x = v->m_fX, y = v->m_fY, z = v->m_fZ, w = v->m_fW;
  const qvPair xy = qvPair{m[0], m[4]} * x + qvPair{m[1], m[5]} * y + qvPair{m[2], m[6]} * z + qvPair{m[3], m[7]} * w;
  const qvPair zw =
      qvPair{m[8], m[12]} * x + qvPair{m[9], m[13]} * y + qvPair{m[10], m[14]} * z + qvPair{m[11], m[15]} * w;
  out->Set(xy[0], xy[1], zw[0], zw[1]);
}
