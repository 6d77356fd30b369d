// The vector operations of QvVector4f and QvVector3f: scaled sums, interpolation, unit vectors,
// perpendiculars, projections, distances to lines, angles and the 2D segment intersection.
#include "maths/MVECTOR.h"
#include "maths/MANGLE.h"

#include <algorithm>
#include <cmath>

namespace {
// Radians to degrees, the same truncated factor everywhere in the program.
// What counts as zero in the line and plane tests.
const double s_fNearZero = 1e-11;

double Length3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// acos of a cosine pushed back into [-1, 1]: rounding can carry the quotient of nearly parallel
// vectors just past 1, where acos has no value.
double ClampedAcos(double fCos) { return std::acos(std::max(-1.0, std::min(1.0, fCos))); }

double AngleRadians(double ax, double ay, double az, double bx, double by, double bz) {
  const double fLengths = Length3(ax, ay, az) * Length3(bx, by, bz);
  if (fLengths == 0.0) return 0.0;
  return ClampedAcos((ax * bx + ay * by + az * bz) / fLengths);
}
}  // namespace

double QvVector4f::Get_fLength() const { return Length3(m_fX, m_fY, m_fZ); }

QvVector4f QvVector4f::ScalarAdd(double s, const QvVector4f* v) const {
  return QvVector4f(s * m_fX + v->m_fX, s * m_fY + v->m_fY, s * m_fZ + v->m_fZ);
}

void QvVector4f::ScalarAdd(double s, const QvVector4f* v, QvVector4f* out) const {
  const QvVector4f r = ScalarAdd(s, v);
  out->Set(r.m_fX, r.m_fY, r.m_fZ);
}

void QvVector4f::ScalarAdd(double s, double dx, double dy, double dz, QvVector4f* out) const {
  out->Set(s * m_fX + dx, s * m_fY + dy, s * m_fZ + dz);
}

QvVector4f QvVector4f::LinearComb(double a, double b, const QvVector4f* v) const {
  return QvVector4f(a * m_fX + b * v->m_fX, a * m_fY + b * v->m_fY, a * m_fZ + b * v->m_fZ);
}

void QvVector4f::LinearComb(double a, double b, const QvVector4f* v, QvVector4f* out) const {
  const QvVector4f r = LinearComb(a, b, v);
  out->Set(r.m_fX, r.m_fY, r.m_fZ);
}

void QvVector4f::Lerp(double t, double ax, double ay, double az, double bx, double by, double bz, double* x,
                      double* y, double* z) {
  // Along the unit direction by t times the distance, so coincident points give a back exactly.
  double ux = bx - ax, uy = by - ay, uz = bz - az;
  const double fLength = Length3(ux, uy, uz);
  if (fLength != 0.0) {
    ux /= fLength;
    uy /= fLength;
    uz /= fLength;
  } else {
    ux = uy = uz = 0.0;
  }
  const double fStep = t * fLength;
  *x = ax + ux * fStep;
  *y = ay + uy * fStep;
  *z = az + uz * fStep;
}

QvVector4f QvVector4f::Lerp(double t, const QvVector4f* v) const {
  QvVector4f r;
  Lerp(t, m_fX, m_fY, m_fZ, v->m_fX, v->m_fY, v->m_fZ, &r.m_fX, &r.m_fY, &r.m_fZ);
  return r;
}

void QvVector4f::Lerp(double t, const QvVector4f* v, QvVector4f* out) const {
  const QvVector4f r = Lerp(t, v);
  out->Set(r.m_fX, r.m_fY, r.m_fZ);
}

QvVector4f QvVector4f::GetUnitVector() const {
  const double fLength = Get_fLength();
  if (fLength == 0.0) return QvVector4f(0.0, 0.0, 0.0);
  return QvVector4f(m_fX / fLength, m_fY / fLength, m_fZ / fLength);
}

QvVector4f QvVector4f::GetPerpendicular_2d() const { return QvVector4f(-m_fY, m_fX, m_fZ); }

QvVector4f QvVector4f::GetPerpendicular_3d() const {
  const double ax = std::fabs(m_fX), ay = std::fabs(m_fY), az = std::fabs(m_fZ);
  QvVector4f vAxis(1.0, 0.0, 0.0);
  if (ax > ay && ax > az)
    vAxis.Set(0.0, 1.0, 0.0);
  else if (ax <= ay && ay > az)
    vAxis.Set(0.0, 0.0, 1.0);
  const QvVector4f vCross = CrossProd(vAxis);
  const double fCrossLength = vCross.Get_fLength();
  // Only the zero vector has no perpendicular: it gives the zero vector rather than 0/0.
  if (fCrossLength == 0.0) return QvVector4f(0.0, 0.0, 0.0);
  return vCross * (Get_fLength() / fCrossLength);
}

QvVector4f QvVector4f::ProjectOnLine(const QvVector4f& a, const QvVector4f& b) const {
  const QvVector4f d = b - a;
  const double fLength2 = d.DotProd(d);
  if (fLength2 < s_fNearZero) return a;
  const double t = (*this - a).DotProd(d) / fLength2;
  return a + d * t;
}

QvVector4f QvVector4f::ProjectOnPlane(const QvVector4f& p, const QvVector4f& n) const {
  return *this + n * (p - *this).DotProd(n);
}

QvVector4f QvVector4f::ProjectOnPlane(const QvVector4f& p1, const QvVector4f& p2, const QvVector4f& p3) {
  const QvVector4f n = (p1 - p2).CrossProd(p1 - p3);
  const double fLength2 = n.DotProd(n);
  if (fLength2 > s_fNearZero) {
    const QvVector4f vMove = n * ((p1 - *this).DotProd(n) / fLength2);
    m_fX += vMove.m_fX;
    m_fY += vMove.m_fY;
    m_fZ += vMove.m_fZ;
  }
  return *this;
}

QvVector4f QvVector4f::GetClosestPtOnLn(const QvVector4f* a, const QvVector4f* b, double* t) const {
  QvVector4f d = *b - *a;
  const double fLength = d.Get_fLength();
  // Coincident line points: the line is the point a itself.
  if (fLength == 0.0) {
    if (t) *t = 0.0;
    return QvVector4f(a->m_fX, a->m_fY, a->m_fZ);
  }
  d = d * (1.0 / fLength);
  const double fT = (*this - *a).DotProd(d) / d.DotProd(d);
  if (t) *t = fT;
  return *a + d * fT;
}

double QvVector4f::GetDistFromLn(const QvVector4f* a, const QvVector4f* b) const {
  return (*this - GetClosestPtOnLn(a, b, nullptr)).Get_fLength();
}

double QvVector4f::GetAngle_r(const QvVector4f* v) const {
  return AngleRadians(m_fX, m_fY, m_fZ, v->m_fX, v->m_fY, v->m_fZ);
}

double QvVector4f::GetAngle_d(const QvVector4f* v) const { return GetAngle_r(v) * kRadToDeg; }

bool QvVector4f::LineIntersect_2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4, double* x, double* y) {
  const double numA = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
  const double numB = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
  const double den = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  *x = 0.0;
  *y = 0.0;
  if (std::fabs(numA) < s_fNearZero && std::fabs(numB) < s_fNearZero && std::fabs(den) < s_fNearZero) {
    // Collinear: they meet only where their extents along the common line overlap; the answer is
    // the middle of the overlap, a point of both segments.
    double dx = x2 - x1, dy = y2 - y1;
    if (dx * dx + dy * dy < s_fNearZero) {
      dx = x4 - x3;
      dy = y4 - y3;
    }
    const double fLength2 = dx * dx + dy * dy;
    if (fLength2 < s_fNearZero) {
      // Both segments are points.
      if (std::fabs(x1 - x3) >= s_fNearZero || std::fabs(y1 - y3) >= s_fNearZero) return false;
      *x = x1;
      *y = y1;
      return true;
    }
    const auto param = [&](double px, double py) { return ((px - x1) * dx + (py - y1) * dy) / fLength2; };
    const double t1 = 0.0, t2 = param(x2, y2), t3 = param(x3, y3), t4 = param(x4, y4);
    const double fLo = std::max(std::min(t1, t2), std::min(t3, t4));
    const double fHi = std::min(std::max(t1, t2), std::max(t3, t4));
    if (fLo > fHi + s_fNearZero) return false;
    const double fMid = 0.5 * (fLo + fHi);
    *x = x1 + fMid * dx;
    *y = y1 + fMid * dy;
    return true;
  }
  if (std::fabs(den) < s_fNearZero) return false;
  const double ua = numA / den;
  const double ub = numB / den;
  if (ua < 0.0 || ua > 1.0 || ub < 0.0 || ub > 1.0) return false;
  *x = x1 + ua * (x2 - x1);
  *y = y1 + ua * (y2 - y1);
  return true;
}

int QvVector4f::GetNumCoincidents(int n, const QvVector4f* pts) {
  if (n <= 1 || !pts) return 0;
  int nCount = 0;
  for (int i = 1; i < n; ++i)
    if (pts[i].m_fX == pts[i - 1].m_fX && pts[i].m_fY == pts[i - 1].m_fY && pts[i].m_fZ == pts[i - 1].m_fZ)
      ++nCount;
  return nCount;
}

void QvVector3f::CrossProd(const QvVector3f* v, QvVector3f* out) const {
  const double x = m_fY * v->m_fZ - m_fZ * v->m_fY;
  const double y = m_fZ * v->m_fX - m_fX * v->m_fZ;
  const double z = m_fX * v->m_fY - m_fY * v->m_fX;
  out->m_fX = x;
  out->m_fY = y;
  out->m_fZ = z;
}

QvVector3f* QvVector3f::CrossProd(const QvVector3f* v) const {
  QvVector3f* pResult = new QvVector3f;
  CrossProd(v, pResult);
  return pResult;
}

QvVector3f QvVector3f::ScalarAdd(double s, const QvVector3f* v) const {
  return QvVector3f(s * m_fX + v->m_fX, s * m_fY + v->m_fY, s * m_fZ + v->m_fZ);
}

void QvVector3f::ScalarAdd(double s, const QvVector3f* v, QvVector3f* out) const { *out = ScalarAdd(s, v); }

QvVector3f* QvVector3f::LinearComb(double a, double b, const QvVector3f* v) const {
  return new QvVector3f(a * m_fX + b * v->m_fX, a * m_fY + b * v->m_fY, a * m_fZ + b * v->m_fZ);
}

QvVector3f* QvVector3f::Normalize() {
  const double fLength = Length3(m_fX, m_fY, m_fZ);
  if (fLength != 0.0) {
    m_fX /= fLength;
    m_fY /= fLength;
    m_fZ /= fLength;
  }
  return this;
}

QvVector3f QvVector3f::GetUnitVector() const {
  QvVector3f r(*this);
  r.Normalize();
  return r;
}

double QvVector3f::Get_fDistance(const QvVector3f* v) const {
  return Length3(m_fX - v->m_fX, m_fY - v->m_fY, m_fZ - v->m_fZ);
}

double QvVector3f::GetAngle(const QvVector3f* v) const {
  return AngleRadians(m_fX, m_fY, m_fZ, v->m_fX, v->m_fY, v->m_fZ) * kRadToDeg;
}
