// The orthographic view's navigation: step zooms, zooms about a point, by a drag, to a rubber band,
// to a box, to the grid or a cube; pans by a drag or by arrow keys; the virtual trackball. Window
// points are pixels with y downwards; "on the plane" is the working plane (Get_2d_To_3d with
// bOnPlane). Main thread only (input, commands, the animator's timer).
//
// Sections:
// ---- Helpers ----
// ---- Zooms ----
// ---- Pans ----
// ---- Trackball ----
#include "geometry/GGEO_ORTHO.h"

#include "geometry/GGEO_PRIMITIVES.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_HOST.h"

#include <algorithm>
#include <cmath>

namespace {

// ---- Helpers ----

double GridSize() { return QvItem::m_systemInfo.m_fWorldSize; }

bool Finite(const QvVector4f& v) { return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ); }

QvVector4f Dehomogenised(const QvVector4f& p) {
  if (p.m_fW == 0.0) return p;
  return QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
}

QvVector4f Normalised(const QvVector4f& v, double fW) {
  const double f = v.Get_fLength();
  QvVector4f out = f != 0.0 ? v * (1.0 / f) : v;
  out.m_fW = fW;
  return out;
}

// A view of no window, or whose pose gives no finite projection (a size of 0 read from a file),
// has no world points for window points: navigation then leaves it alone.
bool Unproject(QvOrtho& ortho, int nNx, int nNy, int n, QvVector4f* pv, bool bOnPlane) {
  if (nNx == 0 || nNy == 0) return false;
  ortho.Get_2d_To_3d(nNx, nNy, n, pv, bOnPlane);
  return std::all_of(pv, pv + n, Finite);
}

// The window rectangle that the points cover, each bound truncated to a pixel.
struct qvPixelRect {
  int x0, y0, x1, y1;
};

qvPixelRect ProjectedRect(QvOrtho& ortho, int nNx, int nNy, int n, QvVector4f* pv) {
  ortho.Get_3d_To_2d(nNx, nNy, n, pv);
  double xmin = pv[0].m_fX, xmax = pv[0].m_fX, ymin = pv[0].m_fY, ymax = pv[0].m_fY;
  for (int i = 1; i < n; ++i) {
    xmin = std::min(xmin, pv[i].m_fX);
    xmax = std::max(xmax, pv[i].m_fX);
    ymin = std::min(ymin, pv[i].m_fY);
    ymax = std::max(ymax, pv[i].m_fY);
  }
  return {static_cast<int>(xmin), static_cast<int>(ymin), static_cast<int>(xmax), static_cast<int>(ymax)};
}

// Sizes are computed in double and kept in single precision. A size that is not a positive
// number is refused: every projection divides by it.
void StoreSize(float& size, double f) {
  const float fSingle = static_cast<float>(f);
  if (fSingle > 0.0f && std::isfinite(fSingle)) size = fSingle;
}

void MoveEyeAndTarget(QvOrtho& ortho, const QvVector4f& d) {
  ortho.pos = ortho.pos - d;
  ortho.prp = ortho.prp - d;
}

void Finish(QvOrtho& ortho) {
  ortho.Set_bModified(true);
  ortho.UpdateTransform();
}

void Step_Zoom(QvOrtho& ortho, double fTarget, bool bAnimate) {
  if (bAnimate) {
    // The view holds the animated value: the animation ends with it.
    const boost::shared_ptr<QvItem> spSelf = ortho.weak_from_this().lock();
    QvItemHost::Get_spItemHost()->Animate_fWorkValue(&ortho.size, static_cast<float>(fTarget), 8, spSelf);
  } else {
    StoreSize(ortho.size, fTarget);
  }
  if (ortho.size < 0.0f) ortho.size = 0.0f;
  ortho.Set_bModified(true);
}

}  // namespace

// ---- Zooms ----

void QvOrtho::ZoomOut(bool bAnimate) { Step_Zoom(*this, size + m_ZoomStep * size, bAnimate); }

void QvOrtho::ZoomIn(bool bAnimate) {
  if (m_ZoomStep > 1e-6) Step_Zoom(*this, size - m_ZoomStep * size, bAnimate);
}

void QvOrtho::ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate) {
  if ((nNx < 0 && nNy < 0) || m_ZoomStep <= 1e-6) return;
  QvVector4f av[2] = {QvVector4f(x, y, 0.0), QvVector4f(nNx / 2, nNy / 2, 0.0)};
  if (!Unproject(*this, nNx, nNy, 2, av, true)) return;
  MoveEyeAndTarget(*this, av[0] - av[1]);
  ZoomIn(bAnimate);
  Finish(*this);
}

void QvOrtho::Zoom_2D(int nNx, int nNy, int dx, int dy) {
  if (nNx == 0 || nNy == 0) return;
  if (dx != 0) {
    const double rx = static_cast<double>(dx) / nNx;
    const double ry = static_cast<double>(dy) / nNy;
    const double k = 1.0 + 4.0 * std::sqrt(rx * rx + ry * ry);
    StoreSize(size, dx > 0 ? size / k : size * k);
  }
  Finish(*this);
}

void QvOrtho::ZoomWindow(int nNx, int nNy, int x0, int y0, int x1, int y1, bool bFitHeight, bool) {
  if (nNx < 0 && nNy < 0) return;
  QvVector4f av[6] = {QvVector4f(x0, y0, 0.0),
                      QvVector4f(x0, y1, 0.0),
                      QvVector4f(x1, y1, 0.0),
                      QvVector4f(x1, y0, 0.0),
                      QvVector4f((x0 + x1) / 2.0, (y0 + y1) / 2.0, 0.0),
                      QvVector4f(nNx / 2, nNy / 2, 0.0)};
  if (!Unproject(*this, nNx, nNy, 6, av, true)) return;
  const QvVector4f &A = av[0], &B = av[1], &E = av[3], &M = av[4], &W = av[5];
  MoveEyeAndTarget(*this, W - M);
  double w = (A - E).Get_fLength();
  if (bFitHeight) w = std::max(w, (A - B).Get_fLength());
  StoreSize(size, 0.5 * w);
  Finish(*this);
}

void QvOrtho::ZoomToBBox(int nNx, int nNy, QvBBox* pBox, bool bFlag) {
  if (!pBox) return;
  QvVector4f av[8];
  pBox->Get_vCornerPoints(av);
  const qvPixelRect r = ProjectedRect(*this, nNx, nNy, 8, av);
  if (r.x0 != r.x1 && r.y0 != r.y1) ZoomWindow(nNx, nNy, r.x0, r.y0, r.x1, r.y1, true, bFlag);
  Set_bModified(true);
}

void QvOrtho::ZoomAll(int nNx, int nNy, QvBBox* pBox, bool) {
  if (nNx < 0 && nNy < 0) return;
  AdjustToGridSize();
  const double g = GridSize();
  if (pBox) {
    QvVector4f av[8];
    pBox->Get_vCornerPoints(av);
    const qvPixelRect r = ProjectedRect(*this, nNx, nNy, 8, av);
    ZoomWindow(nNx, nNy, r.x0, r.y0, r.x1, r.y1, true, false);
    StoreSize(size, std::max(0.0, size * 1.5));
  } else {
    StoreSize(size, 0.48 * g);
    Reset_vPos();
  }
  zn = -4.0 * g;
  zf = 4.0 * g;
  Set_bModified(true);
}

void QvOrtho::ZoomAll_size(int nNx, int nNy, double fEdge, bool) {
  if (nNx < 0 && nNy < 0) return;
  AdjustToGridSize();
  if (fEdge > 0.0) {
    const double h = fEdge / 2.0;
    QvVector4f av[2] = {QvVector4f(-h, -h, -h), QvVector4f(h, h, h)};
    const qvPixelRect r = ProjectedRect(*this, nNx, nNy, 2, av);
    ZoomWindow(nNx, nNy, r.x0, r.y0, r.x1, r.y1, true, false);
    StoreSize(size, std::max(0.0, size * 1.2));
  }
  const double g = GridSize();
  zn = -4.0 * g;
  zf = 4.0 * g;
  Set_bModified(true);
}

// ---- Pans ----

void QvOrtho::Pan_2D(int nNx, int nNy, int dx, int dy) {
  if ((nNx < 0 && nNy < 0) || (dx == 0 && dy == 0)) return;
  QvVector4f av[2] = {QvVector4f(nNx / 2, nNy / 2, 0.0), QvVector4f(nNx / 2 + dx, nNy / 2 + dy, 0.0)};
  if (!Unproject(*this, nNx, nNy, 2, av, true)) return;
  MoveEyeAndTarget(*this, av[1] - av[0]);
  Finish(*this);
}

void QvOrtho::PanArrow(qvDirection eDirection) {
  const double s = size * m_PanStep;
  const QvVector4f U(up.m_fX, up.m_fY, up.m_fZ, 0.0);
  const QvVector4f H = Get_vViewDirection().CrossProd(U);
  QvVector4f vMove;
  switch (eDirection) {
    case QV_DIRECTION_UP: vMove = U * s; break;
    case QV_DIRECTION_DOWN: vMove = U * -s; break;
    case QV_DIRECTION_LEFT: vMove = H * -s; break;
    case QV_DIRECTION_RIGHT: vMove = H * s; break;
    case QV_DIRECTION_PAGE_UP: vMove = U * (10.0 * s); break;
    case QV_DIRECTION_PAGE_DOWN: vMove = U * (-10.0 * s); break;
    default: return;
  }
  pos = pos + vMove;
  prp = prp + vMove;
  pos.m_fW = 1.0;
  prp.m_fW = 1.0;
  Finish(*this);
}

// ---- Trackball ----

void QvOrtho::Rotate_2D(int nNx, int nNy, int x0, int y0, int x1, int y1, bool bAboutRotatePt, bool,
                        boost::shared_ptr<QvTransform> spTransform) {
  if ((nNx < 0 && nNy < 0) || (x0 == x1 && y0 == y1)) return;
  QvVector4f av[3] = {QvVector4f(x0, y0, 0.0), QvVector4f(x1, y1, 0.0), QvVector4f(nNx / 2, nNy / 2, 0.0)};
  if (!Unproject(*this, nNx, nNy, 3, av, false)) return;
  const QvVector4f D = Get_vViewDirection();
  m_vSpherePos = bAboutRotatePt ? m_vRotatePt : av[2] + D * (0.5 * size);
  m_vSpherePos.m_fW = 1.0;
  const QvSphere sphere(m_vSpherePos, size);
  const QvVector4f vBack = -D;
  const QvRay rayEnd(&av[1], &vBack);
  const QvRay rayStart(&av[0], &vBack);
  QvMatrix4f M;
  if (!sphere.GetTrackballTransfo(&rayEnd, &rayStart, &M)) return;
  if (spTransform) {
    // The gesture turns the item; the view stays where it is.
    QvMatrix4f mInverse = M;
    mInverse.Inverse();
    double ax = 0.0, ay = 0.0, az = 0.0;
    mInverse.Matrix_To_XYZRot(&ax, &ay, &az);
    double rx = 0.0, ry = 0.0, rz = 0.0;
    spTransform->Get_vRotation(&rx, &ry, &rz);
    spTransform->Set_vRotation(rx + ax, ry + ay, rz + az);
    Set_bModified(true);
    return;
  }
  QvVector4f out;
  M.MultVec(&pos, &out);
  pos = Dehomogenised(out);
  const QvVector4f vNewDir = Normalised(prp - pos, 0.0);
  const double a = up.GetAngle_d(&vNewDir);
  // Up turns with the view only where it would otherwise fall in line with the view direction.
  if ((a > 0.0 && a < 10.0) || (a > 170.0 && a < 190.0)) {
    M.MultVec(&up, &out);
    up = Normalised(out, up.m_fW);
  }
  if (bAboutRotatePt) {
    M.MultVec(&prp, &out);
    prp = Dehomogenised(out);
  }
  grid_map_mode = 1;
  viewpoint = QV_VIEWPOINT_ORTHO_CUSTOM;
  planedepth = 0.0;
  Finish(*this);
}
