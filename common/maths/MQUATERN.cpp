// Quaternion arithmetic, interpolation and the matrix conversions of QvQuaternion.
#include "maths/MQUATERN.h"

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <cmath>

namespace {

// Does quaternion arithmetic on four components held as x, y, z, w, interpolates between
// orientations, and converts to and from matrices. Sums, differences and both interpolations end
// in one weighted blend and differ only in how they choose the weights. Directions and three-angle
// rotations pass through a QvMatrix4f, so their results follow the sign convention shared by the
// two matrix conversions. The interpolations read the dot product as a cosine and therefore expect
// unit quaternions.
const double s_fPi = 3.141592653589793;
const double s_fHalfPi = 1.570796326794895;
// Compared with 1 - c and 1 + c. Within it the angle is below about 0.0045 radians from 0 or pi,
// where dividing by its sine loses precision.
const double s_fSlerpEps = 1e-5;

// s0·a + s1·b, component by component.
QvQuaternion Blend(double s0, const QvQuaternion& a, double s1, const QvQuaternion& b) {
  return QvQuaternion(s0 * a.m_fQ[0] + s1 * b.m_fQ[0], s0 * a.m_fQ[1] + s1 * b.m_fQ[1], s0 * a.m_fQ[2] + s1 * b.m_fQ[2],
                      s0 * a.m_fQ[3] + s1 * b.m_fQ[3]);
}

double Dot(const QvQuaternion& a, const QvQuaternion& b) {
  return a.m_fQ[0] * b.m_fQ[0] + a.m_fQ[1] * b.m_fQ[1] + a.m_fQ[2] * b.m_fQ[2] + a.m_fQ[3] * b.m_fQ[3];
}

}  // namespace

// Exact comparison: q and -q count as different, although they describe the same rotation.
bool QvQuaternion::operator==(const QvQuaternion& q) const {
  return m_fQ[0] == q.m_fQ[0] && m_fQ[1] == q.m_fQ[1] && m_fQ[2] == q.m_fQ[2] && m_fQ[3] == q.m_fQ[3];
}

QvQuaternion QvQuaternion::operator+(const QvQuaternion& q) const { return Blend(1.0, *this, 1.0, q); }
QvQuaternion QvQuaternion::operator-(const QvQuaternion& q) const { return Blend(1.0, *this, -1.0, q); }

QvQuaternion& QvQuaternion::operator+=(const QvQuaternion& q) { return *this = *this + q; }
QvQuaternion& QvQuaternion::operator-=(const QvQuaternion& q) { return *this = *this - q; }

// The Hamilton product, which depends on order: x times y gives +z, y times x gives -z. With the
// matrices of Quaternion_To_Matrix, the matrix of a * b is that of b times that of a.
QvQuaternion QvQuaternion::operator*(const QvQuaternion& q) const {
  const double x1 = m_fQ[0], y1 = m_fQ[1], z1 = m_fQ[2], w1 = m_fQ[3];
  const double x2 = q.m_fQ[0], y2 = q.m_fQ[1], z2 = q.m_fQ[2], w2 = q.m_fQ[3];
  return QvQuaternion(w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2, w1 * y2 + y1 * w2 + z1 * x2 - x1 * z2,
                      w1 * z2 + z1 * w2 + x1 * y2 - y1 * x2, w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2);
}

QvQuaternion& QvQuaternion::operator*=(const QvQuaternion& q) { return *this = *this * q; }

// Multiplies by the inverse of q on the right, so (a / b) * b returns a up to rounding. q must not
// be zero, as n is its squared length.
QvQuaternion QvQuaternion::operator/(const QvQuaternion& q) const {
  const double x1 = m_fQ[0], y1 = m_fQ[1], z1 = m_fQ[2], w1 = m_fQ[3];
  const double x2 = q.m_fQ[0], y2 = q.m_fQ[1], z2 = q.m_fQ[2], w2 = q.m_fQ[3];
  const double n = x2 * x2 + y2 * y2 + z2 * z2 + w2 * w2;
  return QvQuaternion((x1 * w2 - w1 * x2 - y1 * z2 + z1 * y2) / n, (y1 * w2 - w1 * y2 - z1 * x2 + x1 * z2) / n,
                      (z1 * w2 - w1 * z2 - x1 * y2 + y1 * x2) / n, (w1 * w2 + x1 * x2 + y1 * y2 + z1 * z2) / n);
}

QvQuaternion& QvQuaternion::operator/=(const QvQuaternion& q) { return *this = *this / q; }

QvQuaternion QvQuaternion::Square() const {
  const double x = m_fQ[0], y = m_fQ[1], z = m_fQ[2], w = m_fQ[3];
  // The cross product of the vector part with itself vanishes, which leaves only these terms of
  // the full product.
  return QvQuaternion(2.0 * w * x, 2.0 * w * y, 2.0 * w * z, w * w - x * x - y * y - z * z);
}

QvQuaternion QvQuaternion::SquareRoot() const {
  // (q + |q|)² = 2(w + |q|)·q, so the root is q + |q| scaled by 1 / sqrt(2(w + |q|)).
  const double x = m_fQ[0], y = m_fQ[1], z = m_fQ[2], w = m_fQ[3];
  const double fNorm = std::sqrt(x * x + y * y + z * z + w * w);
  const double fDenom = 2.0 * (w + fNorm);
  // For (1, 0, 0, 0) the norm is 1 and the denominator 2, giving (0.7071, 0, 0, 0.7071), whose
  // square is the input again.
  if (fDenom > 0.0) {
    const double f = 1.0 / std::sqrt(fDenom);
    return QvQuaternion(x * f, y * f, z * f, (w + fNorm) * f);
  }
  // A non-positive real number: every pure quaternion of length sqrt(|q|) squares to it; take the
  // one along x (a half turn about x for -1). Zero gives zero.
  return QvQuaternion(std::sqrt(fNorm), 0.0, 0.0, 0.0);
}

// The sign of q is kept, so a negative dot product takes the longer way round, unlike in SlerpEx.
// The output is written last and may be one of the inputs.
void QvQuaternion::Slerp(double t, const QvQuaternion* q, QvQuaternion* pOut) const {
  const double c = Dot(*this, *q);
  double s0 = 1.0 - t;
  double s1 = t;
  if (1.0 + c > s_fSlerpEps) {
    if (1.0 - c > s_fSlerpEps) {
      const double fOmega = std::acos(c);
      const double fSin = std::sin(fOmega);
      s0 = std::sin((1.0 - t) * fOmega) / fSin;
      s1 = std::sin(t * fOmega) / fSin;
    }
    *pOut = Blend(s0, *this, s1, *q);
    return;
  }
  // q nearly opposite: turn through a quaternion perpendicular to this one.
  const QvQuaternion p(-m_fQ[1], m_fQ[0], -m_fQ[3], m_fQ[2]);
  s0 = std::sin((1.0 - t) * s_fHalfPi);
  s1 = std::sin(t * s_fHalfPi);
  *pOut = Blend(s0, *this, s1, p);
}

QvQuaternion QvQuaternion::Slerp(double t, const QvQuaternion* q) const {
  QvQuaternion out;
  Slerp(t, q, &out);
  return out;
}

void QvQuaternion::SlerpEx(double t, int n, const QvQuaternion* q, QvQuaternion* pOut) const {
  double c = Dot(*this, *q);
  const bool bFlip = c < 0.0;
  // Turning q over in sign leaves its rotation unchanged and makes the angle at most a quarter
  // circle, hence the shorter way.
  if (bFlip) c = -c;
  double s0, s1;
  if (1.0 - c < s_fSlerpEps) {
    s0 = 1.0 - t;
    s1 = t;
  } else {
    const double fOmega = std::acos(c);
    // Each unit of n adds half a circle between the quaternions, which is one full turn of the
    // rotation. With n = 1 and t = 1 the weights are 0 and -1, so the path ends at -q, the same
    // rotation as q.
    const double fPhi = (n * s_fPi + fOmega) * t;
    const double fSin = std::sin(fOmega);
    s0 = std::sin(fOmega - fPhi) / fSin;
    s1 = std::sin(fPhi) / fSin;
  }
  // Blend receives the original q, so the flip is carried by its weight.
  if (bFlip) s1 = -s1;
  *pOut = Blend(s0, *this, s1, *q);
}

QvQuaternion QvQuaternion::SlerpEx(double t, int n, const QvQuaternion* q) const {
  QvQuaternion out;
  SlerpEx(t, n, q, &out);
  return out;
}

QvQuaternion& QvQuaternion::Matrix_To_Quaternion(const QvMatrix4f* pM) {
  auto e = [pM](int r, int c) { return pM->ZeroGet(r, c); };
  const double tr = e(0, 0) + e(1, 1) + e(2, 2);
  // For a rotation the trace is 4w² - 1, so a positive one means |w| is above one half and
  // dividing by s is well conditioned. The identity has trace 3, s = 2 and w = 1.
  if (tr > 0.0) {
    const double s = std::sqrt(tr + 1.0);
    const double f = 0.5 / s;
    m_fQ[3] = s * 0.5;
    m_fQ[0] = (e(1, 2) - e(2, 1)) * f;
    m_fQ[1] = (e(2, 0) - e(0, 2)) * f;
    m_fQ[2] = (e(0, 1) - e(1, 0)) * f;
    return *this;
  }
  // Otherwise the largest diagonal element picks the largest of x, y and z, which keeps the root
  // away from zero. A half turn about x has diagonal 1, -1, -1, so i = 0, s = 2 and x = 1.
  int i = e(1, 1) > e(0, 0) ? 1 : 0;
  if (e(2, 2) > e(i, i)) i = 2;
  const int j = (i + 1) % 3;
  const int k = (i + 2) % 3;
  const double s = std::sqrt(e(i, i) - (e(j, j) + e(k, k)) + 1.0);
  const double f = 0.5 / s;
  m_fQ[i] = s * 0.5;
  m_fQ[3] = (e(j, k) - e(k, j)) * f;
  m_fQ[j] = (e(i, j) + e(j, i)) * f;
  m_fQ[k] = (e(i, k) + e(k, i)) * f;
  return *this;
}

// The signs of the w terms are those Matrix_To_Quaternion reads back, so the two must change
// together. They are opposite to those of AxisAngle_To_Matrix: (0.7071, 0, 0, 0.7071) gives the
// matrix of -90 degrees about x.
void QvQuaternion::Quaternion_To_Matrix(QvMatrix4f* pM) const {
  const double x = m_fQ[0], y = m_fQ[1], z = m_fQ[2], w = m_fQ[3];
  // Dividing by the squared length lets a quaternion of any nonzero length give a pure rotation.
  const double s = 2.0 / (x * x + y * y + z * z + w * w);
  *pM = QvMatrix4f(1.0 - s * (y * y + z * z), s * (x * y + w * z), s * (x * z - w * y), 0.0,  //
                   s * (x * y - w * z), 1.0 - s * (z * z + x * x), s * (y * z + w * x), 0.0,  //
                   s * (x * z + w * y), s * (y * z - w * x), 1.0 - s * (x * x + y * y), 0.0,  //
                   0.0, 0.0, 0.0, 1.0);
}

void QvQuaternion::OrientToQuaternion(const QvVector4f* pvDir) {
  QvVector4f d(*pvDir);
  if (d.Get_fLength() != 0.0) d = d.GetUnitVector();
  QvMatrix4f m;
  // The direction becomes the third column of this frame, and the first column stays horizontal,
  // so no roll about the direction enters the quaternion.
  m.SetOrientation_DOF(d);
  Matrix_To_Quaternion(&m);
}

// Angles come out in degrees, in the order XYZRot_To_Matrix uses to rebuild the same matrix.
void QvQuaternion::QuaternionToRotation(double* x, double* y, double* z) const {
  QvMatrix4f m;
  Quaternion_To_Matrix(&m);
  m.Matrix_To_XYZRot(x, y, z);
}
