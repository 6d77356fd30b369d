// The camera's projections: the GL set-up, the software pipeline's T1 and T2, window points to
// scene points and back, primary rays, the default light and the exchange with view records.
// Window coordinates are pixels with y downwards from the top-left corner; the window centre is
// (Nx / 2, Ny / 2) halved as integers.
#include "geometry/GGEO_CAMERA.h"
#include "maths/MANGLE.h"

#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {


double Clamp(double f, double fMin, double fMax) { return f < fMin ? fMin : (f > fMax ? fMax : f); }

QvVector4f Dehomogenised(const QvVector4f& p) {
  if (p.m_fW == 0.0) return p;
  return QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
}

// The sub-window's part of the software pipeline: T1 maps its range of [−1, 1] × [−a, a] onto the
// unit square and T2 the unit square onto its pixels, y downwards; false for a sub-window that does
// not lie in the window.
bool WindowTransfos(int iXMin, int iYMin, int iXMax, int iYMax, int nNx, int nNy, QvMatrix4f* pmT1, QvMatrix4f* pmT2) {
  if (!(iXMin >= 1 && iXMin < iXMax && iXMax <= nNx && iYMin >= 1 && iYMin < iYMax && iYMax <= nNy)) return false;
  const double s = 2.0 / nNx;
  const double xl = std::max((iXMin - 1) * s - 1.0, -1.0);
  const double xr = std::min(iXMax * s - 1.0, 1.0);
  const double a = static_cast<double>(nNy) / nNx;
  const double yt = std::min(a - (iYMin - 1) * s, a);
  const double yb = std::max(a - iYMax * s, -a);
  *pmT1 = QvMatrix4f(1.0 / (xr - xl), 1.0 / (yt - yb), 1.0, -xl / (xr - xl), -yb / (yt - yb), 0.0);
  const double W = iXMax - iXMin + 1;
  const double H = iYMax - iYMin + 1;
  *pmT2 = QvMatrix4f(W - 0.001, -(H - 0.001), 1.0, 0.0, H - 0.001, 0.0);
  return true;
}

// The horizontal field of view of a vertical one in an nNx × nNy window.
double HorizontalFov(double f, int nNx, int nNy) {
  return 2.0 * std::atan(nNx * std::tan(f * 0.5 * kDegToRad) / nNy) * kRadToDeg;
}

}  // namespace

// ---- Safe frame's outer field of view ----------------------------------------------------------

double QvSafeFrame::GetOuterFov(double f, int w, int h) const {
  const double fThickness = Clamp(m_fThickness, 0.0, 1.0);
  double t = std::tan(f * 0.5 * kDegToRad) / (1.0 - fThickness * 0.5);
  if (w > 0 && h > 0 && m_nRenderNy > 0) {
    const double fRender = static_cast<double>(m_nRenderNx) / m_nRenderNy;
    const double fWindow = static_cast<double>(w) / h;
    if (fRender > fWindow) t *= fRender / fWindow;
  }
  const double fOuter = 2.0 * std::atan(t) * kRadToDeg;
  if (f > fOuter) return f;
  return std::min(fOuter, 179.99999999999);
}

// ---- Conventions --------------------------------------------------------------------------------

double QvCamera::Get_fEffectiveFov(int nNx, int nNy) const {
  return m_SafeFrame.Get_bEnabled() ? m_SafeFrame.GetOuterFov(m_fFov, nNx, nNy) : m_fFov;
}

double QvCamera::Get_fPlaneDist(double f, int nNy) {
  return nNy * 0.5 * std::sin((180.0 - f * 0.5 - 90.0) * kDegToRad) / std::sin(f * 0.5 * kDegToRad);
}

QvVector4f QvCamera::Get_vViewDirection() const {
  QvVector4f d = m_vTarget - m_vPos;
  const double f = d.Get_fLength();
  if (f != 0.0) d = d * (1.0 / f);
  d.m_fW = 1.0;
  return d;
}

// ---- GL and software set-up ---------------------------------------------------------------------

bool QvCamera::GenCurrentTransform_GL(int nNx, int nNy, int x0, int y0) {
  if (nNx <= 0 || nNy <= 0) return false;
  glViewport(x0, y0, nNx, nNy);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(Get_fEffectiveFov(nNx, nNy), static_cast<double>(nNx) / nNy, m_fZn, m_fZf);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(m_fRoll, 0.0, 0.0, 1.0);
  gluLookAt(m_vPos.m_fX, m_vPos.m_fY, m_vPos.m_fZ, m_vTarget.m_fX, m_vTarget.m_fY, m_vTarget.m_fZ, m_vUp.m_fX,
            m_vUp.m_fY, m_vUp.m_fZ);
  QvItem::m_pipelineQV.m_nNx = nNx;
  QvItem::m_pipelineQV.m_nNy = nNy;
  QvItem::m_vGlobalViewDir = Get_vViewDirection();
  return true;
}

bool QvCamera::ComplementT1(QvMatrix4f* pm, double fFov) {
  if (!pm) return false;
  const QvMatrix4f mPerspective(fFov, m_fZn, m_fZf);
  const QvMatrix4f mFlip(1.0, 1.0, -1.0, QV_TRANSFORM_SCALE);
  const QvMatrix4f mRoll(m_fRoll, QV_AXIS_Z);
  QvMatrix4f mOrientation;
  mOrientation.SetOrientation_LOCAL(m_vTarget, m_vPos, m_vUp);
  const QvMatrix4f mEye(-m_vPos.m_fX, -m_vPos.m_fY, -m_vPos.m_fZ, QV_TRANSFORM_TRANSLATION);
  *pm = *pm * mPerspective * mFlip * mRoll * mOrientation * mEye;
  return true;
}

bool QvCamera::GenCurrentTransform_GDI(int iXMin, int iYMin, int iXMax, int iYMax, int nNx, int nNy, int, int) {
  QvMatrix4f mT1, mT2;
  if (!WindowTransfos(iXMin, iYMin, iXMax, iYMax, nNx, nNy, &mT1, &mT2)) return false;
  ComplementT1(&mT1, HorizontalFov(Get_fEffectiveFov(nNx, nNy), nNx, nNy));
  QvItem::m_pipelineQV.m_nNx = nNx;
  QvItem::m_pipelineQV.m_nNy = nNy;
  return QvItem::m_pipelineQV.InitTransfos(&mT1, &mT2);
}

bool QvCamera::GenCurrentTransform_GDI(int iXMin, int iYMin, int iXMax, int iYMax, int nNx, int nNy, double a2,
                                       double b2, double c, double d, double e) {
  if (!(iXMin >= 1 && iXMin < iXMax && iXMax <= nNx && iYMin >= 1 && iYMin < iYMax && iYMax <= nNy)) return false;
  if (e == 0.0) return false;
  const double s = 2.0 / (nNx - 0.001);
  const double a = static_cast<double>(nNy) / nNx;
  const double sy = -2.0 * a / (nNy - 0.001);
  const double xl = std::max((iXMin - 1) * s - 1.0, -1.0);
  const double xr = std::min(iXMax * s - 1.0, 1.0);
  const double yt = std::min((iYMin - 1) * sy + a, a);
  const double yb = std::max(iYMax * sy + a, -a);
  QvMatrix4f mT1(1.0 / (xr - xl), 1.0 / (yt - yb), 1.0, -xl / (xr - xl), -yb / (yt - yb), 0.0);
  mT1 = mT1 * QvMatrix4f((0.5 - a2) * s + c / e, (0.5 - b2) * sy + d / e, 0.0, QV_TRANSFORM_TRANSLATION);
  ComplementT1(&mT1, HorizontalFov(Get_fEffectiveFov(nNx, nNy), nNx, nNy));
  mT1 = mT1 * QvMatrix4f(c, d, 0.0, QV_TRANSFORM_TRANSLATION);
  const double k = (nNy - 0.001) / (2.0 * a);
  const double fHalfW = (nNx - 0.001) / 2.0;
  const QvMatrix4f mT2((xr - xl) * fHalfW, -(yt - yb) * k, 1.0, fHalfW - iXMin + 1 + xl * fHalfW,
                       (nNy - 0.001) / 2.0 - iYMin + 1 - yb * k, 0.0);
  QvItem::m_pipelineQV.m_nNx = nNx;
  QvItem::m_pipelineQV.m_nNy = nNy;
  return QvItem::m_pipelineQV.InitTransfos(&mT1, &mT2);
}

// ---- Window and scene points --------------------------------------------------------------------

bool QvCamera::Get_2d_To_3d(int nNx, int nNy, int n, QvVector4f* pv) {
  if (!pv || nNx <= 0 || nNy <= 0) return true;
  const double d = Get_fPlaneDist(Get_fEffectiveFov(nNx, nNy), nNy);
  // A field of view of 0 or 180 degrees has no image plane: every point stays as a missed ray does.
  if (!(d > 0.0) || !std::isfinite(d)) return true;
  const QvMatrix4f m = Get_mLocal();
  const QvVector4f vDir = Get_vViewDirection();
  const QvRayPlane plane(-vDir.m_fX, -vDir.m_fY, -vDir.m_fZ, 0.0);
  for (int i = 0; i < n; ++i) {
    QvRay ray(0.0, 0.0, 0.0, pv[i].m_fX - nNx / 2, nNy / 2 - pv[i].m_fY, -d);
    ray.Transform(&m);
    QvVector4f vHit;
    if (ray.IntersectPlane(&plane, &vHit)) pv[i] = vHit;
  }
  return true;
}

// The whole window's T2 × T1, computed here without touching the pipeline the frame set up.
bool QvCamera::Get_3d_To_2d(int nNx, int nNy, int n, QvVector4f* pv) {
  QvMatrix4f mT1, mT2;
  if (!pv || !WindowTransfos(1, 1, nNx, nNy, nNx, nNy, &mT1, &mT2)) return true;
  ComplementT1(&mT1, HorizontalFov(Get_fEffectiveFov(nNx, nNy), nNx, nNy));
  const QvMatrix4f mGlobal = mT2 * mT1;
  for (int i = 0; i < n; ++i) {
    QvVector4f p;
    const QvVector4f vScene(pv[i].m_fX, pv[i].m_fY, pv[i].m_fZ, 1.0);
    mGlobal.MultVec(&vScene, &p);
    // A point at or behind the eye has no place in the window: it keeps its values.
    if (!(p.m_fW > 0.0)) continue;
    pv[i] = Dehomogenised(p);
  }
  return true;
}

// ---- Rays and the default light -----------------------------------------------------------------

void QvCamera::PrecomputeDir(double fFov, int /*nNx*/, int nNy) {
  m_fPlaneDist = Get_fPlaneDist(fFov, nNy);
  m_mPrecomputed = Get_mLocal();
}

namespace {

// A zero field of view puts the image plane at infinity: every pixel then looks along the axis.
void UnitDirection(const QvMatrix4f& m, double x, double y, double z, QvVector4f* pv) {
  const QvVector4f v = std::isfinite(z) ? QvVector4f(x, y, z, 0.0) : QvVector4f(0.0, 0.0, -1.0, 0.0);
  m.MultVec(&v, pv);
  const double f = std::sqrt(pv->m_fX * pv->m_fX + pv->m_fY * pv->m_fY + pv->m_fZ * pv->m_fZ);
  if (f != 0.0) pv->Set(pv->m_fX / f, pv->m_fY / f, pv->m_fZ / f, 0.0);
}

}  // namespace

bool QvCamera::GetPrecomputedDir(int nNx, int nNy, double px, double py, QvVector4f* pv) {
  if (!pv) return false;
  UnitDirection(m_mPrecomputed, px - nNx / 2, nNy / 2 - py, -m_fPlaneDist, pv);
  return true;
}

bool QvCamera::GetPrimary(double fFov, int nNx, int nNy, double px, double py, QvVector4f* pv) {
  if (!pv) return false;
  UnitDirection(Get_mLocal(), px - nNx / 2, nNy / 2 - py, -Get_fPlaneDist(fFov, nNy), pv);
  return true;
}

bool QvCamera::GetPrimary(double fFov, int nNx, int nNy, double px, double py, QvRay* pRay) {
  if (!pRay) return false;
  QvVector4f vDir;
  UnitDirection(QvMatrix4f(), px - nNx / 2, nNy / 2 - py, -Get_fPlaneDist(fFov, nNy), &vDir);
  QvRay ray(0.0, 0.0, 0.0, vDir.m_fX, vDir.m_fY, vDir.m_fZ);
  const QvMatrix4f m = Get_mLocal();
  ray.Transform(&m);
  *pRay = ray;
  return true;
}

void QvCamera::Get_vDefaultLightPos(QvVector4f* pv) {
  if (!pv) return;
  const double e = (m_vTarget - m_vPos).Get_fLength() * std::tan(m_fFov * 0.5 * kDegToRad);
  const QvVector4f p(-e, e, 2.0 * e, 1.0);
  QvVector4f q;
  Get_mLocal().MultVec(&p, &q);
  *pv = Dehomogenised(q);
}

// ---- View records -------------------------------------------------------------------------------

void QvCamera::ExtractView(QvView* pView) {
  if (!pView) return;
  pView->pos = m_vPos;
  pView->prp = m_vTarget;
  pView->up = m_vUp;
  pView->zn = std::max(0.0, m_fZn);
  pView->zf = std::max(0.0, m_fZf);
  pView->roll = Clamp(m_fRoll, -360.0, 360.0);
  pView->fov = Clamp(m_fFov, 0.0, 180.0);
  pView->fstop = m_fFStop;
  pView->focallength = m_fFocalLength;
  pView->focaldistance = m_fFocalDistance;
}

void QvCamera::ApplyView(QvView* pView) {
  if (!pView) return;
  m_vPos = pView->pos;
  m_vTarget = pView->prp;
  m_vUp = pView->up;
  m_fZn = pView->zn;
  m_fZf = pView->zf;
  m_fRoll = pView->roll;
  m_fFov = pView->fov;
  m_fFStop = pView->fstop;
  m_fFocalLength = pView->focallength;
  m_fFocalDistance = pView->focaldistance;
  UpdateTransform();
}

// The record matches when it holds what ExtractView would write now.
bool QvCamera::Get_bEqual(QvView* pView) {
  if (!pView) return false;
  auto same = [](const QvVector4f& a, const QvVector4f& b) {
    return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
  };
  return same(pView->pos, m_vPos) && same(pView->prp, m_vTarget) && same(pView->up, m_vUp) &&
         pView->zn == std::max(0.0, m_fZn) && pView->zf == std::max(0.0, m_fZf) &&
         pView->roll == Clamp(m_fRoll, -360.0, 360.0) && pView->fov == Clamp(m_fFov, 0.0, 180.0) &&
         pView->fstop == m_fFStop && pView->focallength == m_fFocalLength &&
         pView->focaldistance == m_fFocalDistance;
}
