// Planes, spheres and the trackball, circles, lines and line segments.
//
// Sections:
// ---- QvPlane ----
// ---- QvSphere ----
// ---- Qv2dCircle ----
// ---- QvLine ----
// ---- QvLineSegment ----
#include "geometry/GGEO_PRIMITIVES.h"
#include "maths/MANGLE.h"

#include <algorithm>
#include <cmath>

#include "geometry/GGEO_RAY.h"

namespace {

// A hair below π/2; the sphere's parameter conversions use it both ways.
const double kHalfPi = 1.570796326794895;
// Used both as an absolute offset in coordinate units and, in GetLineParam, as a difference
// between two ratios along a line.
const double kOnTolerance = 0.001;

// A vector of length 0 has no direction and comes back as it is, so degenerate input yields a zero
// vector instead of a division by zero.
QvVector4f UnitOrSame(const QvVector4f& v) { return v.Get_fLength() != 0.0 ? v.GetUnitVector() : v; }

QvVector4f AsPoint(const QvVector4f& v) { return QvVector4f(v.m_fX, v.m_fY, v.m_fZ, 1.0); }
// With w 0 the translation part of a matrix has no effect, so a direction turns with a transform
// but does not shift.
QvVector4f AsDir(const QvVector4f& v) { return QvVector4f(v.m_fX, v.m_fY, v.m_fZ, 0.0); }

}  // namespace

// ---- QvPlane ----

QvPlane::QvPlane(const QvVector4f* pvNormal, double d) : QvPlane() {
  if (!pvNormal) return;
  m_fA = pvNormal->m_fX;
  m_fB = pvNormal->m_fY;
  m_fC = pvNormal->m_fZ;
  m_fD = d;
}

QvPlane::QvPlane(const QvVector4f* pvNormal, const QvVector4f* pvPoint) : QvPlane(pvNormal, 0.0) {
  // Puts the point on the plane: normal (0, 0, 1) and point (0, 0, 5) give d = -5. A null point
  // leaves d at 0, a plane through the origin.
  if (pvNormal && pvPoint) m_fD = -pvNormal->DotProd(*pvPoint);
}

QvPlane::QvPlane(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3) : QvPlane() { Def_3Pts(p1, p2, p3); }

void QvPlane::Def_3Pts(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3) {
  const QvRayPlane plane(p1, p2, p3);
  if (!p1 || !p2 || !p3) return;
  m_fA = plane.m_fA;
  m_fB = plane.m_fB;
  m_fC = plane.m_fC;
  m_fD = plane.m_fD;
}

QvPlane& QvPlane::Normalize() {
  const double fLen = std::sqrt(m_fA * m_fA + m_fB * m_fB + m_fC * m_fC);
  // d is divided with the normal, so the same points stay on the plane: (0, 0, 2, -10) becomes (0,
  // 0, 1, -5). A zero normal leaves all four values alone.
  if (fLen != 0.0) {
    m_fA /= fLen;
    m_fB /= fLen;
    m_fC /= fLen;
    m_fD /= fLen;
  }
  return *this;
}

// Positive on the side the normal points to, and scaled by the normal's length: on (0, 0, 2, -10)
// the point (0, 0, 6) gives 2, though it lies 1 away.
double QvPlane::TryPtOnPlane(const QvVector4f* p) const {
  return m_fA * p->m_fX + m_fB * p->m_fY + m_fC * p->m_fZ + m_fD;
}

bool QvPlane::IsPtOnPlane(const QvVector4f* p) const { return std::fabs(TryPtOnPlane(p)) <= kOnTolerance; }

QvVector4f QvPlane::GetProjectionOntoPlane(const QvVector4f* p) const {
  const QvVector4f n(m_fA, m_fB, m_fC);
  // With a unit normal the result lies on the parallel plane through the origin: n = (0, 0, 1)
  // takes (1, 2, 7) to (1, 2, 0) whatever d is.
  return AsPoint(*p - n * n.DotProd(*p));
}

QvVector4f QvPlane::GetClosestPtOnPlane(const QvVector4f* p) const {
  const QvVector4f n(m_fA, m_fB, m_fC);
  // Dividing by n·n lets the normal have any length but zero: for (0, 0, 2, -10) and (0, 0, 6), s
  // is 2 / 4 = 0.5 and the result is (0, 0, 5).
  const double s = TryPtOnPlane(p) / n.DotProd(n);
  return AsPoint(*p - n * s);
}

double QvPlane::GetDistFromPlane(const QvVector4f* p) const { return (*p - GetClosestPtOnPlane(p)).Get_fLength(); }

bool QvPlane::IntersectLine(const QvVector4f* pvOrigin, const QvVector4f* pvDir, QvVector4f* pvHit,
                            bool bOneSided) const {
  if (!pvOrigin || !pvDir) return false;
  const QvVector4f n(m_fA, m_fB, m_fC);
  const double fDen = n.DotProd(*pvDir);
  if (fDen == 0.0) return false;
  // t counts lengths of the direction vector, which need not be a unit: plane z = 5 met from z =
  // 10 along (0, 0, -2) gives t = 2.5.
  const double t = -(n.DotProd(*pvOrigin) + m_fD) / fDen;
  // A negative fDen means the line runs against the normal and so meets the plane's front.
  if (bOneSided && (fDen >= 0.0 || t < 0.0)) return false;
  if (pvHit) *pvHit = AsPoint(*pvOrigin + *pvDir * t);
  return true;
}

bool QvPlane::IntersectLine(const QvLine& line, QvVector4f* pvHit, bool bOneSided) const {
  // The line's own length is not consulted, so the hit may lie beyond its end point.
  return IntersectLine(&line.m_vPt, &line.m_vDir, pvHit, bOneSided);
}

void QvPlane::Transform(const QvMatrix4f* m) {
  if (m) *this *= *m;
}

QvPlane& QvPlane::operator*=(const QvMatrix4f& m) {
  const QvVector4f p(m_fA, m_fB, m_fC, m_fD);
  QvVector4f q;
  // The inverse transpose keeps the moved points on the moved plane: a shift of 3 along z turns
  // (0, 0, 1, -5) into (0, 0, 1, -8). The matrix must be invertible, and the normal is not made a
  // unit again.
  m.GetInverse().GetT().MultVec(&p, &q);
  m_fA = q.m_fX;
  m_fB = q.m_fY;
  m_fC = q.m_fZ;
  m_fD = q.m_fW;
  return *this;
}

// ---- QvSphere ----

bool QvSphere::Intersect(const QvRay* pRay, QvVector4f* pvHit, double* pfT, QvVector4f* pvNormal) const {
  if (!pRay) return false;
  const QvVector4f& o = pRay->m_vOrigin;
  const QvVector4f& d = pRay->m_vDir;
  const QvVector4f L = m_vCenter - o;
  // The distance along the ray to the point nearest the centre, which holds only for a unit
  // direction.
  const double tca = L.DotProd(d);
  const double L2 = L.DotProd(L);
  const bool bInside = m_fRadius2 > L2;
  if (tca < 0.0 && !bInside) return false;
  // The squared radius less the squared distance from centre to ray. For a unit sphere at the
  // origin and a ray from (0, 0, 5) along -z, tca is 5, disc is 25 + 1 - 25 = 1 and t is 4.
  const double disc = tca * tca + (m_fRadius2 - L2);
  if (disc < 0.0 && !bInside) return false;
  const double t = bInside ? tca + std::sqrt(disc) : tca - std::sqrt(disc);
  const QvVector4f vHit = AsPoint(o + d * t);
  if (pvHit) *pvHit = vHit;
  if (pfT) *pfT = t;
  // The normal points away from the centre even when the ray starts inside.
  if (pvNormal) *pvNormal = AsPoint(UnitOrSame(vHit - m_vCenter));
  return true;
}

bool QvSphere::Intersect(const QvRay* pRay, QvIsectPt* pIsect, bool) const {
  if (!pIsect) return false;
  QvVector4f vHit, vNormal;
  double t = 0.0;
  // The record's m_fT acts as the far limit, so testing several objects against one record keeps
  // the nearest. A hit at an equal distance does not replace the earlier one.
  if (!Intersect(pRay, &vHit, &t, &vNormal) || t >= pIsect->m_fT) return false;
  pIsect->Set(t, vNormal, vHit);
  return true;
}

bool QvSphere::GetTrackballTransfo(const QvRay* pRay1, const QvRay* pRay2, QvMatrix4f* pm) const {
  QvVector4f vHit1, vHit2;
  if (!pm || !Intersect(pRay1, &vHit1, nullptr, nullptr) || !Intersect(pRay2, &vHit2, nullptr, nullptr)) return false;
  const QvVector4f a = UnitOrSame(vHit1 - m_vCenter);
  const QvVector4f b = UnitOrSame(vHit2 - m_vCenter);
  QvVector4f vAxis = a.CrossProd(b);
  const double s = vAxis.Get_fLength();
  const double c = a.DotProd(b);
  // atan2 of sine and cosine covers 0 to π and stays accurate for the tiny angles of a slow drag,
  // where acos would lose digits.
  const double fAngle = std::atan2(s, c);
  if (s == 0.0) {
    // No axis to turn about: the hits coincide (or are opposite, which a trackball drag never makes).
    pm->Identity();
    return true;
  }
  pm->AxisAngle_To_Matrix(vAxis.GetUnitVector(), fAngle * kRadToDeg);
  return true;
}

void QvSphere::DirVector_To_UW(const QvVector4f* pvDir, double* pfU, double* pfW) const {
  const double x = pvDir->m_fX, y = pvDir->m_fY, z = pvDir->m_fZ;
  if (pfU) *pfU = (std::atan2(y, x) + kPi) / (2.0 * kPi);
  // Latitude is measured from the XY plane, so the poles here are on z, not on y as in
  // GetPtMapping: +z gives about 1, a horizontal direction about 0.5.
  if (pfW) *pfW = (std::atan2(z, std::sqrt(x * x + y * y)) + kHalfPi) / kPi;
}

void QvSphere::UW_To_DirVector(double u, double w, QvVector4f* pvDir) const {
  if (!pvDir) return;
  // Undoes the shift in DirVector_To_UW: u = 0.5 and w = 0.5 lead back to about +x.
  const double theta = u * 2.0 * kPi - kPi;
  const double phi = w * kPi - kHalfPi;
  *pvDir =
      AsPoint(UnitOrSame(QvVector4f(std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi))));
}

void QvSphere::GetPtMapping(const QvVector4f* pvN, double* pfU, double* pfV) const {
  // The angle from -y, clamped because rounding can push a unit vector's component past 1. +y
  // gives π and v = 0, -y gives 0 and v = 1.
  const double phi = std::acos(std::max(-1.0, std::min(1.0, -pvN->m_fY)));
  const double v = 1.0 - phi / kPi;
  double u = 0.0;
  // At the poles sin(phi) vanishes and longitude has no meaning, so u stays 0.
  if (v != 0.0 && v != 1.0) {
    // Rounding can carry the ratio a hair outside acos's domain.
    const double fRatio = std::max(-1.0, std::min(1.0, -pvN->m_fZ / std::sin(phi)));
    u = std::acos(fRatio) / (2.0 * kPi);
    // acos covers only half a turn; the sign of x picks the half. Direction -x keeps u = 0.25,
    // while +x becomes 0.75.
    if (pvN->m_fX >= 0.0) u = 1.0 - u;
  }
  if (pfU) *pfU = u;
  if (pfV) *pfV = v;
}

void QvSphere::GetTangent_uw(const QvVector4f* pvP, const QvVector4f* pvN, QvVector4f* pvTangentU,
                             QvVector4f* pvTangentW) const {
  if (!pvP || !pvN) return;
  const double r = m_fRadius;
  const QvRayPlane plane(pvN, r);
  const QvVector4f q = AsPoint(*pvP + *pvN * (2.0 * r));
  const QvVector4f vPole = AsPoint(m_vCenter + QvVector4f(0.0, r, 0.0));
  const QvVector4f vDir = UnitOrSame(q - vPole);
  const QvRay ray(q.m_fX, q.m_fY, q.m_fZ, vDir.m_fX, vDir.m_fY, vDir.m_fZ);
  QvVector4f x;
  // Without a hit the top of the sphere stands in, so the tangents still have a point to aim at.
  if (!ray.IntersectPlane(&plane, &x)) x = vPole;
  const QvVector4f t = UnitOrSame(x - *pvP);
  const QvVector4f tw = UnitOrSame(t.CrossProd(*pvN));
  // Built from tw, so it is perpendicular to both tw and the normal. If x falls on the point
  // itself, both tangents come out as zero vectors.
  const QvVector4f tu = UnitOrSame(tw.CrossProd(*pvN));
  if (pvTangentW) *pvTangentW = AsPoint(tw);
  if (pvTangentU) *pvTangentU = AsPoint(tu);
}

// ---- Qv2dCircle ----

int Qv2dCircle::IntersectLine(const QvLine& line, QvVector4f pts[2]) const {
  const QvVector4f& p = line.m_vPt;
  const QvVector4f& d = line.m_vDir;
  const QvVector4f f = p - m_vCenter;
  const double a = d.DotProd(d);
  const double b = 2.0 * d.DotProd(f);
  const double disc = b * b - 4.0 * a * (f.DotProd(f) - m_fRadius * m_fRadius);
  // A line that just touches has disc 0 and yields the same point twice; a zero direction yields
  // none.
  if (disc < 0.0 || a == 0.0) return 0;
  const double fRoot = std::sqrt(disc);
  const double ts[2] = {(fRoot - b) / (2.0 * a), (-b - fRoot) / (2.0 * a)};
  int n = 0;
  // Only the upper end is tested, so points behind the start count. For a unit circle at the
  // origin and a line from (-2, 0, 0) along +x of length 2, the parameters are 3 and 1, and only
  // (-1, 0, 0) is returned.
  for (double t : ts)
    if (t < line.m_fLength) pts[n++] = AsPoint(p + d * t);
  return n;
}

QvLine Qv2dCircle::GetTangentLineAtPt(const QvVector4f* p) const {
  if (!p) return QvLine();
  const QvVector4f vRadial = *p - m_vCenter;
  if (vRadial.Get_fLength() == 0.0) return QvLine();
  const QvVector4f vDir = AsDir(UnitOrSame(QvVector4f(-vRadial.m_fY, vRadial.m_fX, 0.0)));
  const QvVector4f vPt = AsPoint(*p);
  return QvLine(&vPt, &vDir, 1.0);
}

// ---- QvLine ----

QvLine::QvLine()
    : m_vPt(0.0, 0.0, 0.0, 1.0),
      m_vDir(0.0, 0.0, 0.0, 0.0),
      m_fLength(0.0),
      m_vNormal(0.0, 0.0, 0.0, 1.0),
      m_fDist(0.0),
      m_bFlag(false) {}

QvLine::QvLine(const QvVector4f* pvPt, const QvVector4f* pvDir, double fLength) : QvLine() {
  if (pvPt) m_vPt = *pvPt;
  if (pvDir) m_vDir = AsDir(*pvDir);
  m_fLength = fLength;
  Parametric_To_Implicit();
}

QvLine::QvLine(const QvVector4f* pvNormal, double fDist) : QvLine() {
  if (pvNormal) m_vNormal = *pvNormal;
  m_fDist = fDist;
  Implicit_To_Parametric();
}

void QvLine::Def_2Pts(const QvVector4f* p1, const QvVector4f* p2) {
  if (!p1 || !p2) return;
  const QvVector4f d = *p2 - *p1;
  m_vPt = *p1;
  m_vDir = AsDir(UnitOrSame(d));
  // With a unit direction, the distance as length puts the end point on p2: (0, 0) to (3, 4) gives
  // direction (0.6, 0.8) and length 5.
  m_fLength = d.Get_fLength();
  Parametric_To_Implicit();
}

void QvLine::Parametric_To_Implicit() {
  m_vNormal = m_vDir.GetPerpendicular_2d();
  m_fDist = -m_vNormal.DotProd(m_vPt);
}

void QvLine::Implicit_To_Parametric() {
  const QvVector4f vOrigin(0.0, 0.0, 0.0, 1.0);
  // The implicit form names no starting point, so the one nearest the origin is taken.
  m_vPt = PtOnLnNearestPt(&vOrigin);
  // Two quarter turns reverse a vector; negating the normal first recovers the direction that
  // Parametric_To_Implicit would turn into it.
  m_vDir = AsDir(UnitOrSame((-m_vNormal).GetPerpendicular_2d()));
  m_fLength = 1.0;
}

QvVector4f QvLine::PtOnLnNearestPt(const QvVector4f* q) const {
  const double fNN = m_vNormal.DotProd(m_vNormal);
  // Works from the implicit form alone; a zero normal describes no line, and the query point is
  // returned.
  if (fNN == 0.0) return AsPoint(*q);
  return AsPoint(*q - m_vNormal * ((m_vNormal.DotProd(*q) + m_fDist) / fNN));
}

QvVector4f QvLine::GetClosestPtOnLn(const QvVector4f* q) const {
  const double fDD = m_vDir.DotProd(m_vDir);
  if (fDD == 0.0) return AsPoint(m_vPt);
  // Works from the parametric form and is not limited to the stretch up to the end point.
  const double s = (*q - m_vPt).DotProd(m_vDir) / fDD;
  return AsPoint(m_vPt + m_vDir * s);
}

double QvLine::GetDistFromLn(const QvVector4f* q) const { return (*q - GetClosestPtOnLn(q)).Get_fLength(); }

QvVector4f QvLine::Get_vParamPt(double t) const { return AsPoint(m_vPt + m_vDir * t); }

QvVector4f QvLine::GetEndPt() const { return Get_vParamPt(m_fLength); }

bool QvLine::GetLineParam(const QvVector4f* q, double* pfT) const {
  if (!q) return false;
  // The span makes the parameter a fraction of the length, unlike Get_vParamPt's t. From (0, 0) to
  // (3, 4), the point (1.5, 2) gives 0.5 on both axes, while Get_vParamPt(0.5) is (0.3, 0.4).
  const QvVector4f e = GetEndPt();
  const double fSpan[3] = {e.m_fX - m_vPt.m_fX, e.m_fY - m_vPt.m_fY, e.m_fZ - m_vPt.m_fZ};
  const double fOff[3] = {q->m_fX - m_vPt.m_fX, q->m_fY - m_vPt.m_fY, q->m_fZ - m_vPt.m_fZ};
  // Axes along which the line does not move have no ratio: the point must share that coordinate.
  // The ratios of the other axes must agree.
  bool bHaveT = false;
  double t = 0.0;
  for (int a = 0; a < 3; ++a) {
    if (fSpan[a] == 0.0) {
      if (std::fabs(fOff[a]) > kOnTolerance) return false;
      continue;
    }
    const double ta = fOff[a] / fSpan[a];
    if (bHaveT && std::fabs(ta - t) > kOnTolerance) return false;
    if (!bHaveT) t = ta;
    bHaveT = true;
  }
  // Points beyond either end pass too, with t outside 0..1. A line without extent accepts points
  // at its start, with t = 0.
  if (pfT) *pfT = t;
  return true;
}

bool QvLine::IntersectLine(const QvLine& other, QvVector4f* pvOnThis, QvVector4f* pvOnOther) const {
  const QvVector4f& p1 = m_vPt;
  const QvVector4f& d1 = m_vDir;
  const QvVector4f& p2 = other.m_vPt;
  const QvVector4f& d2 = other.m_vDir;
  const QvVector4f c = d1.CrossProd(d2);
  const double fDen = c.DotProd(c);
  // The lines need not meet: the x axis and a line through (2, 3, 1) along y give t1 = 2 and t2 =
  // -3, hence (2, 0, 0) and (2, 0, 1).
  if (fDen == 0.0) return false;
  const QvVector4f r = p2 - p1;
  const double t1 =
      QvMatrix4f::Det3x3(r.m_fX, r.m_fY, r.m_fZ, d2.m_fX, d2.m_fY, d2.m_fZ, c.m_fX, c.m_fY, c.m_fZ) / fDen;
  const double t2 =
      QvMatrix4f::Det3x3(r.m_fX, r.m_fY, r.m_fZ, d1.m_fX, d1.m_fY, d1.m_fZ, c.m_fX, c.m_fY, c.m_fZ) / fDen;
  if (pvOnThis) *pvOnThis = AsPoint(p1 + d1 * t1);
  if (pvOnOther) *pvOnOther = AsPoint(p2 + d2 * t2);
  return true;
}

void QvLine::Transform(const QvMatrix4f* m) {
  if (m) *this *= *m;
}

QvLine& QvLine::operator*=(const QvMatrix4f& m) {
  QvVector4f p, d;
  m.MultVec(&m_vPt, &p);
  // A projective matrix can leave w other than 1; a point sent to infinity (w 0) is not divided.
  if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
  const QvVector4f vDir = AsDir(m_vDir);
  m.MultVec(&vDir, &d);
  m_vPt = p;
  m_vDir = AsDir(UnitOrSame(d));
  // Must come last, since it reads the new point and direction.
  Parametric_To_Implicit();
  return *this;
}

// ---- QvLineSegment ----

QvLineSegment::QvLineSegment(const QvVector4f& vStart, const QvVector4f& vEnd)
    : m_vStart(vStart), m_vEnd(vEnd), m_bLengthSet(false) {
  // m_fOrgLength keeps this first length; SetLength and Set_vScale change only m_fLength.
  m_fLength = m_fOrgLength = static_cast<float>((vEnd - vStart).Get_fLength());
}

// Asking for 0 makes the ratio infinite or NaN, which never compares as equal.
bool QvLineSegment::Equal(float fLength) const { return std::fabs(1.0f - m_fLength / fLength) < 0.001f; }

void QvLineSegment::SetLength(float fLength) {
  if (Equal(fLength) || m_fLength == 0.0f) return;
  // Going from length 4 to 6 gives k = 1.5, with the start fixed. Length 0 collapses the end onto
  // the start, after which the segment can no longer be resized.
  const double k = static_cast<double>(fLength) / m_fLength;
  m_vEnd = AsPoint(m_vStart + (m_vEnd - m_vStart) * k);
  m_fLength = fLength;
  m_bLengthSet = true;
}

void QvLineSegment::Set_vScale(float s) {
  if (m_fLength == 0.0f) return;
  // The ratio comes down to 1 / s, so a scale such as 1.0005 is ignored, as in Equal.
  if (std::fabs(1.0f - m_fLength / (m_fLength * s)) < 0.001f) return;
  m_vEnd = AsPoint(m_vStart + (m_vEnd - m_vStart) * static_cast<double>(s));
  // m_bLengthSet is left alone here; only SetLength raises it.
  m_fLength = m_fLength * s;
}
