// The camera's navigation: step zooms, centring on a rectangle, fitting a box, and the dolly, orbit
// and pan of mouse drags. Only the eye and, for panning and centring, the target move; up, roll and
// field of view stay. Main thread only (commands, mouse events, the animator's timer).
#include "geometry/GGEO_CAMERA.h"

#include "geometry/GGEO_PRIMITIVES.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GSITEM_HOST.h"

#include <algorithm>
#include <cmath>

namespace {

QvVector4f Normalised(const QvVector4f& v) {
  const double f = v.Get_fLength();
  return f != 0.0 ? v * (1.0 / f) : v;
}

bool SamePoint(const QvVector4f& a, const QvVector4f& b) {
  return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
}

}  // namespace

void QvCamera::Step_Zoom(double k, bool bAnimate) {
  const QvVector4f b = Normalised(m_vPos - m_vTarget);
  const double L = (m_vTarget - m_vPos).Get_fLength();
  const QvVector4f vEye = b.ScalarAdd(k * L, &m_vTarget);
  const QvVector4f vFrom = m_vPos;
  m_vPos.Set(vEye.m_fX, vEye.m_fY, vEye.m_fZ, 1.0);
  Set_bModified(true);
  UpdateTransform();
  if (bAnimate) Animate_vPosFrom(vFrom);
}

void QvCamera::Animate_vPosFrom(const QvVector4f& vFrom) {
  const QvVector4f vTo = m_vPos;
  m_vPos.Set(vFrom.m_fX, vFrom.m_fY, vFrom.m_fZ, m_vPos.m_fW);
  UpdateTransform();
  // The camera is the animation's item, so every step rebuilds its pose for drawing and rays.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  QvItemHost::Get_spItemHost()->Animate_vWorkVector(&m_vPos, vTo.m_fX, vTo.m_fY, vTo.m_fZ, 8, spSelf);
}

void QvCamera::ZoomIn(bool bAnimate) { Step_Zoom(0.8, bAnimate); }
void QvCamera::ZoomOut(bool bAnimate) { Step_Zoom(1.2, bAnimate); }

void QvCamera::ZoomWindow(int nNx, int nNy, int x1, int y1, int x2, int y2, bool, bool) {
  if (nNx < 0 && nNy < 0) return;
  QvVector4f av[2] = {QvVector4f((x1 + x2) / 2.0, (y1 + y2) / 2.0, 0.0), QvVector4f(nNx / 2, nNy / 2, 0.0)};
  Get_2d_To_3d(nNx, nNy, 2, av);
  const QvVector4f vDelta = av[1] - av[0];
  m_vPos = m_vPos - vDelta;
  m_vTarget = m_vTarget - vDelta;
  Set_bModified(true);
  UpdateTransform();
}

void QvCamera::ZoomAll(int nNx, int nNy, QvBBox* pBox, bool) {
  if (nNx < 0 && nNy < 0) return;
  if (pBox) {
    QvVector4f avCorners[8];
    pBox->Get_vCornerPoints(avCorners);
    Get_3d_To_2d(nNx, nNy, 8, avCorners);
    double xmin = avCorners[0].m_fX, xmax = xmin, ymin = avCorners[0].m_fY, ymax = ymin;
    for (const QvVector4f& v : avCorners) {
      xmin = std::min(xmin, v.m_fX);
      xmax = std::max(xmax, v.m_fX);
      ymin = std::min(ymin, v.m_fY);
      ymax = std::max(ymax, v.m_fY);
    }
    ZoomWindow(nNx, nNy, static_cast<int>(xmin), static_cast<int>(ymin), static_cast<int>(xmax),
               static_cast<int>(ymax), true, false);
  } else {
    // The pose is rebuilt at once, so drawing and rays do not go on with the eye where it was.
    m_vPos.Set(0.0, 0.0, 0.0, 1.0);
    UpdateTransform();
  }
  m_fZf = 4.0 * QvItem::m_systemInfo.m_fWorldSize;
  // The near distance stays, but no farther than a hundredth of the new far one (a fresh camera's
  // proportion), so the fitted scene is not clipped away; it never turns negative.
  m_fZn = std::max(0.0, std::min(m_fZn, m_fZf * 0.01));
  Set_bModified(true);
}

void QvCamera::Zoom_2D(int nNx, int nNy, int dx, int dy) {
  QvVector4f av[2] = {QvVector4f(nNx / 2, nNy / 2, 0.0), QvVector4f(nNx / 2 + dx, nNy / 2 + dy, 0.0)};
  Get_2d_To_3d(nNx, nNy, 2, av);
  double L = (m_vTarget - m_vPos).Get_fLength();
  if (dx != 0) {
    const double fDelta = (av[1] - av[0]).Get_fLength();
    L = dx > 0 ? L - fDelta : L + fDelta;
    L = std::max(L, m_fZf * 1e-11);
  }
  const QvVector4f vEye = Normalised(m_vPos - m_vTarget).ScalarAdd(L, &m_vTarget);
  if (!SamePoint(vEye, m_vPos)) {
    m_vPos.Set(vEye.m_fX, vEye.m_fY, vEye.m_fZ, 1.0);
    UpdateTransform();
    Set_bModified(true);
  }
  UpdateTransform();
}

void QvCamera::Rotate_2D(int nNx, int nNy, int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return;
  const double f = Get_fEffectiveFov(nNx, nNy);
  const QvSphere sphere(m_vPos, (m_vTarget - m_vPos).Get_fLength());
  QvRay r0, r1;
  GetPrimary(f, nNx, nNy, x0, y0, &r0);
  GetPrimary(f, nNx, nNy, x1, y1, &r1);
  QvMatrix4f m;
  if (!sphere.GetTrackballTransfo(&r0, &r1, &m)) return;
  QvVector4f vEye;
  m.MultVec(&m_vPos, &vEye);
  if (vEye.m_fW != 0.0) vEye.Set(vEye.m_fX / vEye.m_fW, vEye.m_fY / vEye.m_fW, vEye.m_fZ / vEye.m_fW, 1.0);
  if (!SamePoint(vEye, m_vPos)) {
    m_vPos = vEye;
    UpdateTransform();
    Set_bModified(true);
  }
  UpdateTransform();
}

void QvCamera::Pan_2D(int nNx, int nNy, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  QvVector4f av[2] = {QvVector4f(nNx / 2, nNy / 2, 0.0), QvVector4f(nNx / 2 + dx, nNy / 2 + dy, 0.0)};
  Get_2d_To_3d(nNx, nNy, 2, av);
  const QvVector4f vDelta = av[1] - av[0];
  const QvVector4f vPos = m_vPos - vDelta;
  if (!SamePoint(vPos, m_vPos)) {
    m_vPos = vPos;
    UpdateTransform();
    Set_bModified(true);
  }
  const QvVector4f vTarget = m_vTarget - vDelta;
  if (!SamePoint(vTarget, m_vTarget)) {
    m_vTarget = vTarget;
    UpdateTransform();
    Set_bModified(true);
  }
  UpdateTransform();
}
