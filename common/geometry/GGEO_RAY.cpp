// QvRayPlane and QvRay: planes from normals and points, ray and line against plane, the two planes
// of a ray's line, transforms. The ray's drawing is in GGEO_RAY_GL.cpp, QvIsectPt in GGEO_RAY_ISECT.cpp.
#include "geometry/GGEO_RAY.h"

#include <cmath>

namespace {

// Holds a ray as an origin, a unit direction and two planes derived from them, and meets it with
// planes a*x + b*y + c*z + d = 0. The routes that change origin or direction run SetDir and then
// PlanesFromVectors, because the planes are computed from the stored vectors. Ray-plane hits are
// worked out in QvRayPlane::Intersect, which the ray calls one-sided.
double Length3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// The plane (n, d) divided through by |n|, or all zeros for a zero normal.
QvRayPlane NormalisedOrZero(const QvVector4f& n, double d) {
  const double fLen = n.Get_fLength();
  if (fLen == 0.0) return QvRayPlane(0.0, 0.0, 0.0, 0.0);
  return QvRayPlane(n.m_fX / fLen, n.m_fY / fLen, n.m_fZ / fLen, d / fLen);
}

}  // namespace

// ---- QvRayPlane ----

QvRayPlane::QvRayPlane(const QvVector4f* pvNormal, double d) : QvRayPlane() { Set(pvNormal, d); }

// Delegating to the default constructor first matters because Def_3Pts returns without writing
// when a point is null.
QvRayPlane::QvRayPlane(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3) : QvRayPlane() {
  Def_3Pts(p1, p2, p3);
}

void QvRayPlane::Set(const QvVector4f* pvNormal, double d) {
  if (!pvNormal) return;
  m_fA = pvNormal->m_fX;
  m_fB = pvNormal->m_fY;
  m_fC = pvNormal->m_fZ;
  m_fD = d;
}

void QvRayPlane::Def_3Pts(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3) {
  if (!p1 || !p2 || !p3) return;
  // Both edges are brought to unit length so that their size does not scale the cross product. The
  // points (0,0,2), (1,0,2), (0,1,2) give n = (0,0,1) and d = -2. Coincident points leave n zero,
  // and with it the whole plane.
  QvVector4f e1 = *p2 - *p1, e2 = *p3 - *p1;
  if (e1.Get_fLength() != 0.0) e1 = e1.GetUnitVector();
  if (e2.Get_fLength() != 0.0) e2 = e2.GetUnitVector();
  QvVector4f n = e1.CrossProd(e2);
  if (n.Get_fLength() != 0.0) n = n.GetUnitVector();
  m_fA = n.m_fX;
  m_fB = n.m_fY;
  m_fC = n.m_fZ;
  m_fD = -n.DotProd(*p1);
}

QvRayPlane& QvRayPlane::Normalize() {
  const double fLen = Length3(m_fA, m_fB, m_fC);
  if (fLen != 0.0) {
    m_fA /= fLen;
    m_fB /= fLen;
    m_fC /= fLen;
    m_fD /= fLen;
  }
  return *this;
}

// Solves n.(origin + t*dir) + d = 0 for t, which counts in lengths of pvDir. Plane (0,0,1,-2),
// origin (0,0,5) and direction (0,0,-1) give fDen = -1, t = 3 and the hit (0,0,2). The outputs
// stay unwritten when it returns false.
bool QvRayPlane::Intersect(const QvVector4f* pvOrigin, const QvVector4f* pvDir, QvVector4f* pvHit, double* pfT,
                           bool bOneSided) const {
  if (!pvOrigin || !pvDir) return false;
  const QvVector4f n(m_fA, m_fB, m_fC, 0.0);
  const double fDen = n.DotProd(*pvDir);
  if (fDen == 0.0) return false;
  // One-sided hits need a direction running against the normal; the later test on t drops planes
  // behind the origin.
  if (bOneSided && fDen >= 0.0) return false;
  const double t = -(n.DotProd(*pvOrigin) + m_fD) / fDen;
  if (bOneSided && t < 0.0) return false;
  if (pfT) *pfT = t;
  if (pvHit)
    pvHit->Set(pvOrigin->m_fX + t * pvDir->m_fX, pvOrigin->m_fY + t * pvDir->m_fY, pvOrigin->m_fZ + t * pvDir->m_fZ,
               1.0);
  return true;
}

// The inverse transpose keeps transformed points on the transformed plane. Scaling by 2 turns
// (0,0,1,-2) into (0,0,0.5,-2), that is z = 4; the normal is not brought back to unit length.
QvRayPlane& QvRayPlane::operator*=(const QvMatrix4f& m) {
  const QvMatrix4f mInvT = m.GetInverse().GetT();
  const QvVector4f p(m_fA, m_fB, m_fC, m_fD);
  QvVector4f q;
  mInvT.MultVec(&p, &q);
  m_fA = q.m_fX;
  m_fB = q.m_fY;
  m_fC = q.m_fZ;
  m_fD = q.m_fW;
  return *this;
}

// Here m_fC and m_fD act as width and height of a rectangle centred on zero. With 4 and 2, x from
// -2 to 2 gives u from 0 to 1, and y from -1 to 1 gives v from 1 down to 0.
void QvRayPlane::InvMapPlane(double x, double y, double, double* pfU, double* pfV) const {
  if (pfU) *pfU = (x + m_fC / 2.0) / m_fC;
  if (pfV) *pfV = 1.0 - (y + m_fD / 2.0) / m_fD;
}

// ---- QvRay ----

int QvRay::m_ntagCount = 1;

QvRay::QvRay() : QvRay(0.0, 0.0, 0.0, 0.0, -1.0, 0.0) {}

QvRay::QvRay(const QvVector4f* pvOrigin, const QvVector4f* pvDir)
    : m_vOrigin(pvOrigin ? *pvOrigin : QvVector4f()), m_bFlag1(false), m_bFlag2(false), m_ntag(m_ntagCount++) {
  if (pvDir)
    SetDir(pvDir->m_fX, pvDir->m_fY, pvDir->m_fZ);
  else
    SetDir(0.0, -1.0, 0.0);
  PlanesFromVectors();
}

QvRay::QvRay(double ox, double oy, double oz, double dx, double dy, double dz)
    : m_vOrigin(ox, oy, oz, 1.0), m_bFlag1(false), m_bFlag2(false), m_ntag(m_ntagCount++) {
  SetDir(dx, dy, dz);
  PlanesFromVectors();
}

QvRay::QvRay(const QvRay& r)
    : boost::enable_shared_from_this<QvRay>(),
      m_vOrigin(r.m_vOrigin),
      m_vDir(r.m_vDir),
      m_plane1(r.m_plane1),
      m_plane2(r.m_plane2),
      m_bFlag1(r.m_bFlag1),
      m_bFlag2(r.m_bFlag2),
      m_ntag(m_ntagCount++) {}

// The target keeps its own m_ntag, whereas a copy-constructed ray draws a new one.
QvRay& QvRay::operator=(const QvRay& r) {
  if (this == &r) return *this;
  m_vOrigin = r.m_vOrigin;
  m_vDir = r.m_vDir;
  m_plane1 = r.m_plane1;
  m_plane2 = r.m_plane2;
  m_bFlag1 = r.m_bFlag1;
  m_bFlag2 = r.m_bFlag2;
  return *this;
}

// A zero direction is stored as it is, and IsPointOnRay and IntersectPlane then return false.
void QvRay::SetDir(double dx, double dy, double dz) {
  const double fLen = Length3(dx, dy, dz);
  if (fLen != 0.0)
    m_vDir.Set(dx / fLen, dy / fLen, dz / fLen, 0.0);
  else
    m_vDir.Set(dx, dy, dz, 0.0);
}

void QvRay::Set(double ox, double oy, double oz, double dx, double dy, double dz) {
  m_vOrigin.Set(ox, oy, oz, 1.0);
  SetDir(dx, dy, dz);
  PlanesFromVectors();
}

void QvRay::Get(double* ox, double* oy, double* oz, double* dx, double* dy, double* dz) const {
  *ox = m_vOrigin.m_fX;
  *oy = m_vOrigin.m_fY;
  *oz = m_vOrigin.m_fZ;
  *dx = m_vDir.m_fX;
  *dy = m_vDir.m_fY;
  *dz = m_vDir.m_fZ;
}

void QvRay::OrientToTarget(const QvVector4f* pvTarget) {
  if (pvTarget) OrientToTarget(pvTarget->m_fX, pvTarget->m_fY, pvTarget->m_fZ);
}

void QvRay::OrientToTarget(double x, double y, double z) {
  SetDir(x - m_vOrigin.m_fX, y - m_vOrigin.m_fY, z - m_vOrigin.m_fZ);
  PlanesFromVectors();
}

// Both normals are perpendicular to the direction. A line through the coordinate origin makes n1
// zero, hence n2 too, and both planes become all zeros.
void QvRay::PlanesFromVectors() {
  const QvVector4f n1 = m_vOrigin.CrossProd(m_vDir);
  const double d1 = n1.DotProd(m_vOrigin);
  const QvVector4f n2 = n1.CrossProd(m_vDir);
  const double d2 = n2.DotProd(m_vOrigin);
  m_plane1 = NormalisedOrZero(n1, d1);
  m_plane2 = NormalisedOrZero(n2, d2);
}

bool QvRay::IsPointOnRay(const QvVector4f* p, double fTolerance) const {
  if (!p) return false;
  const double fDD = m_vDir.DotProd(m_vDir);
  if (fDD == 0.0) return false;
  // s is not limited to positive values, so points behind the origin count as well.
  const double s = (*p - m_vOrigin).DotProd(m_vDir) / fDD;
  const QvVector4f vFoot = m_vOrigin + m_vDir * s;
  return fTolerance >= (*p - vFoot).Get_fLength();
}

bool QvRay::IntersectPlane(const QvRayPlane* pPlane, QvVector4f* pvHit) const {
  if (!pPlane || !pvHit) return false;
  return pPlane->Intersect(&m_vOrigin, &m_vDir, pvHit, nullptr, true);
}

bool QvRay::Transform(const QvMatrix4f* m) {
  if (!m) return true;
  QvVector4f o, d;
  m->MultVec(&m_vOrigin, &o);
  // With w = 0 a translation moves the origin but not the direction.
  const QvVector4f vDir(m_vDir.m_fX, m_vDir.m_fY, m_vDir.m_fZ, 0.0);
  m->MultVec(&vDir, &d);
  if (o.m_fW != 0.0) o.Set(o.m_fX / o.m_fW, o.m_fY / o.m_fW, o.m_fZ / o.m_fW, 1.0);
  m_vOrigin = o;
  SetDir(d.m_fX, d.m_fY, d.m_fZ);
  PlanesFromVectors();
  return true;
}
