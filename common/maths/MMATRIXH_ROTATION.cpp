// Rotation conversions of QvMatrix4f (three angles, axis and angle, Euler angles in any order) and the
// orientation frames built from a direction: the frames about an up vector, the degree-of-freedom
// frame and the rotation taking one direction to another.
#include "maths/MMATRIXH.h"
#include "maths/MANGLE.h"

#include "maths/MVECTOR.h"

#include <cmath>

namespace {

QvVector4f Normalized(const QvVector4f& v) { return v.Get_fLength() != 0.0 ? v.GetUnitVector() : v; }

qvAxis ToAxis(qvAxis eAxis) { return (eAxis == QV_AXIS_X || eAxis == QV_AXIS_Y) ? eAxis : QV_AXIS_Z; }

double Component(const QvVector4f& v, qvAxis eAxis) {
  if (eAxis == QV_AXIS_X) return v.m_fX;
  if (eAxis == QV_AXIS_Y) return v.m_fY;
  return v.m_fZ;
}

// The three XYZ angles of a rotation matrix held row-major in m.
void DecomposeXYZ(const double* m, double* x, double* y, double* z) {
  const double f20 = m[8];
  double cb = std::sqrt(1.0 - f20 * f20);
  double sa, ca, sg, cg;
  if (cb == 0.0) {
    sa = -m[6];
    ca = m[5];
    sg = 0.0;
    cg = 1.0;
  } else {
    sa = m[9] / cb;
    ca = m[10] / cb;
    sg = m[4] / cb;
    cg = m[0] / cb;
  }
  // The second solution, with y beyond ±90 degrees, when the first puts x or z near ±180.
  if (ca < -0.999 || cg < -0.999) {
    cb = -cb;
    sa = -sa;
    ca = -ca;
    sg = -sg;
    cg = -cg;
  }
  *y = std::atan2(-f20, cb) * kRadToDeg;
  *x = std::atan2(sa, ca) * kRadToDeg;
  *z = std::atan2(sg, cg) * kRadToDeg;
}

// The half turn about an axis perpendicular to a unit direction: the rotation that reverses it.
// Without it, the axis of the cross product vanishes and the axis-angle form gives −I, a reflection.
void HalfTurnAcross(QvMatrix4f& m, const QvVector4f& vDir) {
  m.AxisAngle_To_Matrix(vDir.GetPerpendicular_3d(), 180.0);
}
}  // namespace

void QvMatrix4f::XYZRot_To_Matrix(double x, double y, double z) {
  QvMatrix4f r;
  if (z != 0.0) r *= QvMatrix4f(z, QV_AXIS_Z);
  if (y != 0.0) r *= QvMatrix4f(y, QV_AXIS_Y);
  if (x != 0.0) r *= QvMatrix4f(x, QV_AXIS_X);
  *this = r;
}

void QvMatrix4f::XYZRot_To_Matrix_REVERSE(double x, double y, double z) {
  QvMatrix4f r;
  if (x != 0.0) r *= QvMatrix4f(x, QV_AXIS_X);
  if (y != 0.0) r *= QvMatrix4f(y, QV_AXIS_Y);
  if (z != 0.0) r *= QvMatrix4f(z, QV_AXIS_Z);
  *this = r;
}

void QvMatrix4f::Matrix_To_XYZRot(double* x, double* y, double* z) const { DecomposeXYZ(m_fElem, x, y, z); }

void QvMatrix4f::AxisAngle_To_Matrix(double x, double y, double z, double fAngle) {
  const double c = std::cos(kDegToRad * fAngle);
  const double s = std::sin(kDegToRad * fAngle);
  const double k = 1.0 - c;
  *this = QvMatrix4f(x * x * k + c, k * x * y - s * z, k * x * z + s * y, 0,  //
                     k * x * y + s * z, y * y * k + c, k * y * z - s * x, 0,  //
                     k * x * z - s * y, k * y * z + s * x, z * z * k + c, 0,  //
                     0, 0, 0, 1);
}

void QvMatrix4f::AxisAngle_To_Matrix(const QvVector4f& vAxis, double fAngle) {
  const QvVector4f a = Normalized(vAxis);
  AxisAngle_To_Matrix(a.m_fX, a.m_fY, a.m_fZ, fAngle);
}

void QvMatrix4f::Matrix_To_AxisAngle(QvVector4f& vAxis, double* pfAngle) const {
  const double* m = m_fElem;
  double t = (m[0] + m[5] + m[10] - 1.0) * 0.5;
  if (t < -1.0) t = -1.0;
  if (t > 1.0) t = 1.0;
  const double a = std::acos(t);
  const double s = std::sin(a);
  QvVector4f axis(0.0, 1.0, 0.0);
  if (s != 0.0) axis.Set((m[9] - m[6]) / (2.0 * s), (m[2] - m[8]) / (2.0 * s), (m[4] - m[1]) / (2.0 * s));
  axis = Normalized(axis);
  vAxis.Set(axis.m_fX, axis.m_fY, axis.m_fZ, 1.0);
  *pfAngle = a * kRadToDeg;
}

bool QvMatrix4f::ConvertRotation(const QvVector4f& v, qvAxis a1, qvAxis a2, qvAxis a3, QvVector4f& w) {
  // The order can come from a document's rotation notation: a repeated axis is refused, not asserted.
  const qvAxis axes[3] = {ToAxis(a1), ToAxis(a2), ToAxis(a3)};
  if (axes[0] == axes[1] || axes[0] == axes[2] || axes[1] == axes[2]) return false;
  QvMatrix4f r;
  for (qvAxis eAxis : axes) {
    const double fAngle = Component(v, eAxis);
    if (fAngle != 0.0) r *= QvMatrix4f(fAngle, eAxis);
  }
  *this = r;
  double x, y, z;
  DecomposeXYZ(m_fElem, &x, &y, &z);
  w.Set(x, y, z, 1.0);
  return true;
}

namespace {
// The frame of a direction and an up vector: X = U × D, Y = D × X; bColumns puts them in columns
// (turning local z onto D), otherwise in rows (turning D onto local z).
void Orientation(QvMatrix4f& m, const QvVector4f& vDir, const QvVector4f& vUp, bool bColumns) {
  const QvVector4f d = Normalized(vDir);
  const QvVector4f up(vUp.m_fX, vUp.m_fY, vUp.m_fZ);
  QvVector4f x = up.CrossProd(d);
  if (x.Get_fLength() / up.Get_fLength() < 1e-6) {
    // Up parallel to the direction: the shortest turn between D and +z, about their common normal.
    const QvVector4f vAxis = d.CrossProd(QvVector4f(0.0, 0.0, 1.0));
    const double fLength = vAxis.Get_fLength();
    const double fAngle = std::atan2(fLength, d.m_fZ) * kRadToDeg;
    if (fLength == 0.0 && d.m_fZ < 0.0)
      HalfTurnAcross(m, d);
    else
      m.AxisAngle_To_Matrix(Normalized(vAxis), fAngle);
    // That turn takes D onto +z; the column frame is the one taking +z onto D, its transpose.
    if (bColumns) m.T();
    return;
  }
  x = Normalized(x);
  const QvVector4f y = Normalized(d.CrossProd(x));
  const QvVector4f* frame[3] = {&x, &y, &d};
  m.Identity();
  for (int i = 0; i < 3; ++i) {
    const double f[3] = {frame[i]->m_fX, frame[i]->m_fY, frame[i]->m_fZ};
    for (int k = 0; k < 3; ++k) {
      if (bColumns)
        m.m_fElem[k * 4 + i] = f[k];
      else
        m.m_fElem[i * 4 + k] = f[k];
    }
  }
}
}  // namespace

void QvMatrix4f::SetOrientation_GLOBAL(const QvVector4f& vDir, const QvVector4f& vUp) {
  Orientation(*this, vDir, vUp, true);
}

void QvMatrix4f::SetOrientation_LOCAL(const QvVector4f& vDir, const QvVector4f& vUp) {
  Orientation(*this, vDir, vUp, false);
}

void QvMatrix4f::SetOrientation_LOCAL(const QvVector4f& vP0, const QvVector4f& vP1, const QvVector4f& vUp) {
  Orientation(*this, vP1 - vP0, vUp, false);
}

void QvMatrix4f::SetOrientation_DOF(const QvVector4f& vDir) {
  const QvVector4f d = Normalized(vDir);
  const QvVector4f yAxis(0.0, 1.0, 0.0);
  // Straight up or down the world y axis has no horizontal x: a quarter turn about x instead.
  const double c = std::cos(90.0 * kDegToRad);
  const double s = std::sin(90.0 * kDegToRad);
  if ((d - yAxis).Get_fLength() < 1e-6) {
    *this = QvMatrix4f(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return;
  }
  if ((d + yAxis).Get_fLength() < 1e-6) {
    *this = QvMatrix4f(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
    return;
  }
  const QvVector4f x = Normalized(QvVector4f(d.m_fZ, 0.0, -d.m_fX));
  const QvVector4f y = Normalized(d.CrossProd(x));
  *this = QvMatrix4f(x.m_fX, y.m_fX, d.m_fX, 0,  //
                     x.m_fY, y.m_fY, d.m_fY, 0,  //
                     x.m_fZ, y.m_fZ, d.m_fZ, 0,  //
                     0, 0, 0, 1);
}

void QvMatrix4f::SetOrientation_DOF(const QvVector4f& vP0, const QvVector4f& vP1) { SetOrientation_DOF(vP1 - vP0); }

void QvMatrix4f::DifferenceRotation(const QvVector4f& vA, const QvVector4f& vB, const QvVector4f* pvRef) {
  QvVector4f a = Normalized(vA);
  QvVector4f b = Normalized(vB);
  if (std::fabs(a.m_fX - b.m_fX) < 1e-6 && std::fabs(a.m_fY - b.m_fY) < 1e-6 && std::fabs(a.m_fZ - b.m_fZ) < 1e-6) {
    Identity();
    return;
  }
  if (pvRef) {
    QvMatrix4f frame;
    frame.SetOrientation_DOF(Normalized(*pvRef));
    frame.Inverse();
    frame.MultVec(&a, &a);
    frame.MultVec(&b, &b);
  }
  const QvVector4f n = a.CrossProd(b);
  const double fAngle = std::atan2(n.Get_fLength(), a.DotProd(b)) * kRadToDeg;
  if (n.Get_fLength() == 0.0 && a.DotProd(b) < 0.0) {
    // Opposite directions: every perpendicular axis serves.
    HalfTurnAcross(*this, Normalized(a));
    return;
  }
  AxisAngle_To_Matrix(n, fAngle);
}
