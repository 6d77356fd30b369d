// The elementary and composite transforms of QvMatrix4f: translation, scale, rotation about an axis,
// the three-angle rotation, perspective, reflection in a plane and rotation about a line.
#include "maths/MMATRIXH.h"
#include "maths/MANGLE.h"

#include "basics/QvSystemLog.h"
#include "maths/MVECTOR.h"

#include <cmath>
#include <string>

namespace {
// Degrees to radians, the same truncated factor everywhere in the program.

// Sine and cosine of an angle in degrees. An angle that is not finite (an edited value or a file can
// carry one) would fill the matrix with not-a-number; it is contained as no turn at all, and logged.
void SinCos(double fAngle, const char* szOperation, double* pfSin, double* pfCos) {
  const double fRadians = fAngle * kDegToRad;
  const double sina = std::sin(fRadians);
  const double cosa = std::cos(fRadians);
  if (!(sina <= 1.0 && sina >= -1.0) || !(cosa <= 1.0 && cosa >= -1.0)) {
    QvSystemLog::Warning(std::wstring(L"rotation by a non-finite angle ignored in ") +
                         std::wstring(szOperation, szOperation + std::char_traits<char>::length(szOperation)));
    *pfSin = 0.0;
    *pfCos = 1.0;
    return;
  }
  *pfSin = sina;
  *pfCos = cosa;
}

QvMatrix4f Rotation(double fAngle, qvAxis eAxis, const char* szOperation) {
  double s, c;
  SinCos(fAngle, szOperation, &s, &c);
  if (eAxis == QV_AXIS_X) return QvMatrix4f(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
  if (eAxis == QV_AXIS_Y) return QvMatrix4f(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
  return QvMatrix4f(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

QvMatrix4f Translation(double x, double y, double z) { return QvMatrix4f(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1); }

QvMatrix4f Scale(double x, double y, double z) { return QvMatrix4f(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1); }
}  // namespace

QvMatrix4f::QvMatrix4f(double x, double y, double z, qvTransform eKind) { SetToTransfo(x, y, z, eKind); }

QvMatrix4f::QvMatrix4f(const QvVector4f* v, qvTransform eKind) { SetToTransfo(v, eKind); }

QvMatrix4f::QvMatrix4f(double fAngle, qvAxis eAxis) { *this = Rotation(fAngle, eAxis, "QvMatrix4f"); }

QvMatrix4f::QvMatrix4f(double kx, double ky, double kz, double tx, double ty, double tz) {
  SetToTransfo(kx, ky, kz, tx, ty, tz);
}

QvMatrix4f::QvMatrix4f(double fFieldOfView, double fNear, double fFar) { SetToTransfo(fFieldOfView, fNear, fFar); }

void QvMatrix4f::SetToTransfo(double x, double y, double z, qvTransform eKind) {
  if (eKind == QV_TRANSFORM_TRANSLATION) {
    *this = Translation(x, y, z);
    return;
  }
  if (eKind == QV_TRANSFORM_SCALE) {
    *this = Scale(x, y, z);
    return;
  }
  // Rz(z)·Ry(y)·Rx(x): the point turns about x first, then y, then z, all about the fixed axes.
  QvMatrix4f r;
  if (z != 0.0) r *= Rotation(z, QV_AXIS_Z, "SetToTransfo");
  if (y != 0.0) r *= Rotation(y, QV_AXIS_Y, "SetToTransfo");
  if (x != 0.0) r *= Rotation(x, QV_AXIS_X, "SetToTransfo");
  *this = r;
}

void QvMatrix4f::SetToTransfo(const QvVector4f* v, qvTransform eKind) { SetToTransfo(v->m_fX, v->m_fY, v->m_fZ, eKind); }

void QvMatrix4f::SetToTransfo(double fAngle, qvAxis eAxis) { *this = Rotation(fAngle, eAxis, "SetToTransfo"); }

QvMatrix4f& QvMatrix4f::SetToTransfo(double kx, double ky, double kz, double tx, double ty, double tz) {
  *this = Scale(kx, ky, kz);
  m_fElem[3] = tx;
  m_fElem[7] = ty;
  m_fElem[11] = tz;
  return *this;
}

void QvMatrix4f::SetToScaleTransfo(double px, double py, double pz, double kx, double ky, double kz) {
  *this = Translation(px, py, pz) * Scale(kx, ky, kz) * Translation(-px, -py, -pz);
}

void QvMatrix4f::SetToTransfo(double fFieldOfView, double fNear, double fFar) {
  // Not the form scaled to make element (3, 2) equal 1: w comes out as sin(h)·z.
  const double h = fFieldOfView * 0.5 * kDegToRad;
  const double c = std::cos(h);
  const double s = std::sin(h);
  const double q = s / (1.0 - fNear / fFar);
  *this = QvMatrix4f(c, 0, 0, 0, 0, c, 0, 0, 0, 0, q, -q * fNear, 0, 0, s, 0);
}

bool QvMatrix4f::ApplyScale(double kx, double ky, double kz) {
  const double k[3] = {kx, ky, kz};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_fElem[r * 4 + c] *= k[r];
  return true;
}

bool QvMatrix4f::ApplyTranslation(double tx, double ty, double tz) {
  for (int r = 0; r < 4; ++r) {
    double* row = m_fElem + r * 4;
    row[3] = ((row[0] * tx + row[1] * ty) + row[2] * tz) + row[3];
  }
  return true;
}

bool QvMatrix4f::ApplyRotation(double fAngle, qvAxis eAxis) {
  double s, c;
  SinCos(fAngle, "ApplyRotation", &s, &c);
  for (int r = 0; r < 4; ++r) {
    double* row = m_fElem + r * 4;
    const double f0 = row[0], f1 = row[1], f2 = row[2];
    if (eAxis == QV_AXIS_X) {
      row[1] = f1 * c + f2 * s;
      row[2] = f2 * c - f1 * s;
    } else if (eAxis == QV_AXIS_Y) {
      row[0] = f0 * c - f2 * s;
      row[2] = f0 * s + f2 * c;
    } else {
      row[0] = f0 * c + f1 * s;
      row[1] = f1 * c - f0 * s;
    }
  }
  return true;
}

void QvMatrix4f::SetToReflectTransfo(const QvVector4f* vDir, const QvVector4f* vPt, const QvVector4f* vPt2) {
  const QvVector4f p(*vPt);
  const QvVector4f q = vDir->ScalarAdd(10.0, &p);
  QvVector4f n = (q - p).CrossProd(*vPt2 - p);
  if (n.Get_fLength() != 0.0) n = n.GetUnitVector();
  // Turn the normal onto +z (about x into the x-z plane, then about y), mirror in x-y, turn back.
  const double d = std::sqrt(n.m_fY * n.m_fY + n.m_fZ * n.m_fZ);
  double cz = 1.0, sn = 0.0;
  if (d != 0.0) {
    cz = n.m_fZ / d;
    sn = n.m_fY / d;
  }
  const QvMatrix4f a(1, 0, 0, 0, 0, cz, -sn, 0, 0, sn, cz, 0, 0, 0, 0, 1);
  const QvMatrix4f b(d, 0, -n.m_fX, 0, 0, 1, 0, 0, n.m_fX, 0, d, 0, 0, 0, 0, 1);
  const QvMatrix4f mirror = Scale(1.0, 1.0, -1.0);
  *this = Translation(p.m_fX, p.m_fY, p.m_fZ) * a.GetT() * b.GetT() * mirror * b * a *
          Translation(-p.m_fX, -p.m_fY, -p.m_fZ);
}

void QvMatrix4f::SetToRotAxisTransfo(const QvVector4f* vP0, const QvVector4f* vP1, double fAngle) {
  const QvVector4f p0(*vP0);
  const QvVector4f d = *vP1 - p0;
  // Ry turns the direction into the y-z plane, Rx then onto +z.
  QvMatrix4f ry, rx;
  const double u = std::sqrt(d.m_fX * d.m_fX + d.m_fZ * d.m_fZ);
  if (u != 0.0)
    ry = QvMatrix4f(d.m_fZ / u, 0, -d.m_fX / u, 0, 0, 1, 0, 0, d.m_fX / u, 0, d.m_fZ / u, 0, 0, 0, 0, 1);
  const double fLength = d.Get_fLength();
  if (fLength != 0.0)
    rx = QvMatrix4f(1, 0, 0, 0, 0, u / fLength, -d.m_fY / fLength, 0, 0, d.m_fY / fLength, u / fLength, 0, 0, 0,
                    0, 1);
  const QvMatrix4f a = rx * ry;
  *this = Translation(p0.m_fX, p0.m_fY, p0.m_fZ) * a.GetT() * Rotation(fAngle, QV_AXIS_Z, "SetToRotAxisTransfo") *
          a * Translation(-p0.m_fX, -p0.m_fY, -p0.m_fZ);
}

void QvMatrix4f::SetToRotTransfo(const QvVector4f* vDir, const QvVector4f* vCentre, const QvVector4f* vA,
                                 const QvVector4f* vB, const QvVector4f* vC) {
  const QvVector4f o(*vCentre);
  const QvVector4f a = *vA - o, b = *vB - o, c = *vC - o;
  double fAngle = a.GetAngle_d(&b);
  if (b.DotProd(c) > 0.0) fAngle = -fAngle;
  const QvVector4f p1 = vDir->ScalarAdd(10.0, &o);
  SetToRotAxisTransfo(&o, &p1, fAngle);
}
