// QvQuaternion: a rotation held as a quaternion so that animated orientations can be interpolated
// (Slerp between the quaternions of a start and a target matrix), with quaternion arithmetic and the
// conversions to and from the 4x4 matrices and three rotation angles.
#pragma once

class QvMatrix4f;
class QvVector4f;

// (x, y, z, w), w the scalar part. The matrix conversions use the transpose of the usual rotation
// matrix of a quaternion, in both directions, so a round trip is exact: the quaternion of a
// right-handed turn by a about an axis converts to the matrix of the turn by -a. Nothing is
// normalised; a zero quaternion gives non-finite values where it is divided by.
class QvQuaternion {
public:
  // (0, 1, 0, 1), not the identity rotation (0, 0, 0, 1).
  QvQuaternion() : m_fQ{0.0, 1.0, 0.0, 1.0} {}
  QvQuaternion(double x, double y, double z, double w) : m_fQ{x, y, z, w} {}
  explicit QvQuaternion(const double* pf) : m_fQ{pf[0], pf[1], pf[2], pf[3]} {}
  QvQuaternion(const QvQuaternion& q) = default;
  QvQuaternion& operator=(const QvQuaternion& q) = default;

  // Exact comparisons.
  bool operator==(const QvQuaternion& q) const;
  bool operator!=(const QvQuaternion& q) const { return !(*this == q); }
  QvQuaternion operator+(const QvQuaternion& q) const;
  QvQuaternion operator-(const QvQuaternion& q) const;
  QvQuaternion& operator+=(const QvQuaternion& q);
  QvQuaternion& operator-=(const QvQuaternion& q);
  // this·q.
  QvQuaternion operator*(const QvQuaternion& q) const;
  QvQuaternion& operator*=(const QvQuaternion& q);
  // this·q̄ / |q|².
  QvQuaternion operator/(const QvQuaternion& q) const;
  QvQuaternion& operator/=(const QvQuaternion& q);
  QvQuaternion Square() const;
  // The principal root r with r·r = this (for a unit quaternion: the half rotation).
  QvQuaternion SquareRoot() const;

  // Spherical interpolation from this (t = 0) to q (t = 1). Like the classic form it follows the
  // arc between the two as given: with a negative dot product it takes the long way round.
  void Slerp(double t, const QvQuaternion* q, QvQuaternion* pOut) const;
  QvQuaternion Slerp(double t, const QvQuaternion* q) const;
  // Along the shorter arc, with n extra full turns of the rotation added.
  void SlerpEx(double t, int n, const QvQuaternion* q, QvQuaternion* pOut) const;
  QvQuaternion SlerpEx(double t, int n, const QvQuaternion* q) const;

  // From the upper 3 x 3 block of the matrix.
  QvQuaternion& Matrix_To_Quaternion(const QvMatrix4f* pM);
  // All 16 elements: the rotation block, zero translation, bottom row (0, 0, 0, 1).
  void Quaternion_To_Matrix(QvMatrix4f* pM) const;
  // The degree-of-freedom frame of the direction (normalised first when not zero).
  void OrientToQuaternion(const QvVector4f* pvDir);
  // The x, y and z angles in degrees of the matrix of this quaternion.
  void QuaternionToRotation(double* x, double* y, double* z) const;

  double m_fQ[4];
};
