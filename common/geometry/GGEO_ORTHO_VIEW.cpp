// The orthographic view: its poses by viewpoint, its transform item, its projections in GL and in
// the software pipeline, window points to world points and back, its automatic clipping, its
// drawing aids and its print-out. g is the shared grid size (QvItem::m_systemInfo.m_fWorldSize).
//
// Sections:
// ---- Construction and copying ----
// ---- Viewpoints ----
// ---- Pose and transforms ----
// ---- Projection ----
// ---- Window and world points ----
// ---- Drawing ----
// ---- Item interface ----
#include "geometry/GGEO_ORTHO.h"

#include "basics/QvTextFile.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

// Keeps an eye, a target, an up vector and a half width, and turns them into the matrices that
// project the scene and carry points between window and world. A change of eye or target has to be
// followed by UpdateTransform, because the automatic clipping and the default light read the
// transform item, while the projections read the pose itself. GetT1_and_T2 serves the software
// pipeline and the point conversions; the GL path builds its matrices from the same fields. With
// adjustclipping on, building a projection first rewrites zn and zf, so even converting a point
// can change the view. The drawing aids borrow planedepth to place their quads and then put it
// back.
double QvOrtho::m_ZoomStep = 0.253;
// Fraction of size that an arrow key moves the view: at size 10 a step is 1 world unit, and the
// page keys go ten steps.
double QvOrtho::m_PanStep = 0.1;
boost::shared_ptr<QvGrid> QvOrtho::m_spGrid;
// Static, so all orthographic views turn about the same point.
QvVector4f QvOrtho::m_vRotatePt(0.0, 0.0, 0.0, 1.0);
QvVector4f QvOrtho::m_vSpherePos(0.0, 0.0, 0.0, 1.0);
bool QvOrtho::m_bShowSpherePos = false;
// A private copy of the scene's box; null means no scene box, and the clipping then goes by the
// grid alone.
std::unique_ptr<QvBBox> QvOrtho::m_pSceneBBox;

namespace {

double GridSize() { return QvItem::m_systemInfo.m_fWorldSize; }

QvVector4f Dehomogenised(const QvVector4f& p) {
  // A w of 0 has no finite point to divide out, so the vector comes back unchanged.
  if (p.m_fW == 0.0) return p;
  return QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
}

// The length of the linear part of M applied to a direction.
double LinearLength(const QvMatrix4f& m, const QvVector4f& v) {
  QvVector4f out;
  // With w = 0 the matrix's translation drops out and only its turning and scaling count.
  const QvVector4f d(v.m_fX, v.m_fY, v.m_fZ, 0.0);
  m.MultVec(&d, &out);
  return std::sqrt(out.m_fX * out.m_fX + out.m_fY * out.m_fY + out.m_fZ * out.m_fZ);
}

// The offset from prp towards the eye and the up vector of the ten axis and user viewpoints.
struct QvViewPose {
  // Not a unit vector: a corner offset such as (1, 1, 1) has length 1.73, so the eye ends up that
  // much farther out than the distance it is multiplied by.
  double n[3];
  double up[3];
};
// Indexed by viewpoint minus QV_VIEWPOINT_ORTHO_TOP, so the rows must keep the order of the
// enumerators. No row may have n parallel to up, or the view would have no sideways axis.
const QvViewPose s_aViewPoses[10] = {
    {{0, -1, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, 1}},  {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{-1, 1, -1}, {0, 1, 0}}, {{1, 1, -1}, {0, 1, 0}},
    {{-1, 1, 1}, {0, 1, 0}},  {{1, 1, 1}, {0, 1, 0}},
};

// Guards the table index: a viewpoint outside this range has no row and must not reach
// s_aViewPoses.
bool IsPosed(qvViewpoint e) { return e >= QV_VIEWPOINT_ORTHO_TOP && e <= QV_VIEWPOINT_ORTHO_USER_RF; }

}  // namespace

// The box is copied, so the caller may change or destroy its own afterwards. Null drops the stored
// box.
void QvOrtho::Set_SceneBBox(const QvBBox* pBox) {
  if (pBox)
    m_pSceneBBox = std::make_unique<QvBBox>(*pBox);
  else
    m_pSceneBBox.reset();
}

// ---- Construction and copying ----

QvOrtho::QvOrtho()
    : QvItem(QV_ITEMTYPE_ORTHO),
      viewpoint(QV_VIEWPOINT_ORTHO_TOP),
      lastviewpoint(QV_VIEWPOINT_ORTHO_TOP),
      icustom(0),
      size(0.0f),
      zn(0.0),
      zf(0.0),
      planedepth(0.0),
      adjustclipping(true),
      grid_map_mode(0),
      oldgridsize(0.0) {
  // Replaces the zeros above with a usable top view and creates the transform item, without which
  // UpdateTransform does nothing.
  Reset();
  UpdateTransform();
}

// Starts as a complete default view, so the copy owns a transform item of its own instead of
// sharing the source's.
QvOrtho::QvOrtho(QvOrtho& source) : QvOrtho() {
  CopyPose(source);
  UpdateTransform();
}

QvOrtho::QvOrtho(qvViewpoint eViewpoint, bool bAdjustClipping) : QvOrtho() {
  viewpoint = eViewpoint;
  // Must follow the assignment of viewpoint, which it reads to pick the pose.
  ApplyViewType(true);
  const double g = GridSize();
  icustom = 0;
  grid_map_mode = 0;
  oldgridsize = g;
  // size is half the window's width in world units: with g = 100 it is 48, and the window shows 96
  // units across.
  size = static_cast<float>(0.48 * g);
  // An orthographic depth range may start behind the eye, so a negative zn is valid here.
  zn = -4.0 * g;
  zf = 4.0 * g;
  planedepth = 0.0;
  adjustclipping = bAdjustClipping;
  UpdateTransform();
}

QvOrtho& QvOrtho::operator=(QvOrtho& source) {
  if (this == &source) return *this;
  CopyPose(source);
  UpdateTransform();
  return *this;
}

QvOrtho::~QvOrtho() = default;

// Takes over the pose and projection settings but neither the transform item nor lastviewpoint.
// The frame is stale until the caller runs UpdateTransform.
void QvOrtho::CopyPose(const QvOrtho& source) {
  viewpoint = source.viewpoint;
  icustom = source.icustom;
  pos = source.pos;
  prp = source.prp;
  up = source.up;
  size = source.size;
  zn = source.zn;
  zf = source.zf;
  planedepth = source.planedepth;
  adjustclipping = source.adjustclipping;
  grid_map_mode = source.grid_map_mode;
  oldgridsize = source.oldgridsize;
}

bool QvOrtho::Reset() {
  // Comes first because ApplyViewType ends by writing the frame into this item. Holders of the
  // previous item keep it, but it no longer follows the view.
  m_spTransform = Make<QvTransform>();
  viewpoint = QV_VIEWPOINT_ORTHO_TOP;
  const bool bResult = ApplyViewType(true);
  const double g = GridSize();
  icustom = 0;
  grid_map_mode = 0;
  oldgridsize = g;
  size = static_cast<float>(0.48 * g);
  zn = -4.0 * g;
  zf = 4.0 * g;
  planedepth = 0.0;
  adjustclipping = true;
  return bResult;
}

boost::shared_ptr<QvItem> QvOrtho::Get_spNewCopy() { return NewCopy_As<QvOrtho>(); }

// Null gives false. An item of another type leaves the view as it was and still gives true, so the
// result does not tell whether a pose was taken over.
bool QvOrtho::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvOrtho> spOrtho = boost::dynamic_pointer_cast<QvOrtho>(spItem)) *this = *spOrtho;
  return true;
}

// ---- Viewpoints ----

void QvOrtho::Set_eViewpoint(qvViewpoint eViewpoint, bool bResetTarget) {
  viewpoint = eViewpoint;
  planedepth = 0.0;
  // The custom viewpoint keeps eye, target and up as they stand, and lastviewpoint still names the
  // view to go back to.
  if (eViewpoint != QV_VIEWPOINT_ORTHO_CUSTOM) ApplyViewType(bResetTarget);
}

// Puts the eye at prp plus the table's offset times a distance that depends on the kind of view.
// With g = 100 and the target at the origin, the top view's offset (0, -1, 0) gives pos = (0, -48,
// 0), and the offset (1, 1, 1) gives (192, 192, 192).
bool QvOrtho::ApplyViewType(bool bResetTarget) {
  const double g = GridSize();
  double fDist = 0.48 * g;
  if (viewpoint > QV_VIEWPOINT_ORTHO_RIGHT) {
    grid_map_mode = 1;
    fDist = 1.92 * g;
    zf = 4.0 * g;
  } else {
    grid_map_mode = 0;
  }
  // Stays zero for a viewpoint without a table row; the eye then lands on the target and up is
  // kept.
  QvVector4f n(0.0, 0.0, 0.0, 0.0);
  if (IsPosed(viewpoint)) {
    const QvViewPose& k = s_aViewPoses[viewpoint - QV_VIEWPOINT_ORTHO_TOP];
    n.Set(k.n[0], k.n[1], k.n[2], 0.0);
    up.Set(k.up[0], k.up[1], k.up[2], 1.0);
  }
  if (bResetTarget) {
    prp.Set(0.0, 0.0, 0.0, 1.0);
  } else {
    // prp slides along N onto the plane through the origin that faces the view.
    const double nn = n.DotProd(n);
    // Dividing by nn allows for offsets that are not unit vectors. For the top view, prp = (3, 5,
    // 7) gives a dot product of -5 with nn = 1, so prp becomes (3, 0, 7).
    if (nn != 0.0) prp = prp - n * (n.DotProd(prp) / nn);
    prp.m_fW = 1.0;
  }
  pos = prp + n * fDist;
  UpdateTransform();
  // Custom is not remembered, so ApplyLastViewtype returns to the latest named viewpoint.
  if (viewpoint != QV_VIEWPOINT_ORTHO_CUSTOM) lastviewpoint = viewpoint;
  Set_bModified(true);
  return true;
}

bool QvOrtho::ApplyLastViewtype(bool bResetTarget) {
  viewpoint = lastviewpoint;
  return ApplyViewType(bResetTarget);
}

// Centres the view on the world origin and leaves size alone. The eye's distance does not affect
// the scale of an orthographic picture, only where the depths are measured from. A viewpoint
// without a table row keeps its eye and turns to face the origin.
bool QvOrtho::Reset_vPos() {
  const double g = GridSize();
  const double r = 0.576 * g;
  const double R = 1.92 * g;
  if (IsPosed(viewpoint)) {
    const QvViewPose& k = s_aViewPoses[viewpoint - QV_VIEWPOINT_ORTHO_TOP];
    const double f = viewpoint > QV_VIEWPOINT_ORTHO_RIGHT ? R : r;
    pos.Set(k.n[0] * f, k.n[1] * f, k.n[2] * f, 1.0);
  }
  prp.Set(0.0, 0.0, 0.0, 1.0);
  Set_bModified(true);
  UpdateTransform();
  return true;
}

// ---- Pose and transforms ----

void QvOrtho::UpdateTransform() {
  if (!m_spTransform) return;
  QvVector4f vPos = pos;
  m_spTransform->Set_vTranslation(&vPos, false);
  // Exact comparison: with eye and target on one point, an orientation cannot be built from them.
  if (pos.m_fX == prp.m_fX && pos.m_fY == prp.m_fY && pos.m_fZ == prp.m_fZ) {
    // No direction to look along: the frame turns nothing.
    m_spTransform->Set_mRotation(QvMatrix4f());
    return;
  }
  QvMatrix4f m;
  // ComplementT1 uses this same orientation as it is to go from world to view; the item stores the
  // frame for the other way, from local to global.
  m.SetOrientation_LOCAL(prp, pos, up);
  m.T();
  m_spTransform->Set_mRotation(m);
}

void QvOrtho::Transform(QvMatrix4f* m) {
  if (!m) return;
  // The direction and the sideways axis are taken from the old pose, so they must be computed
  // before pos and prp are moved below.
  const QvVector4f d = Get_vViewDirection();
  QvVector4f s = up.CrossProd(d);
  const double fs = s.Get_fLength();
  if (fs != 0.0) s = s * (1.0 / fs);
  // size is measured sideways and the depths along the view, so an uneven scale affects them
  // differently. In the top view the sideways axis is x: a matrix that triples x triples size and
  // leaves zn, zf and planedepth as they are.
  size = static_cast<float>(size * LinearLength(*m, s));
  const double k = LinearLength(*m, d);
  zn *= k;
  zf *= k;
  planedepth *= k;
  QvVector4f out;
  m->MultVec(&pos, &out);
  pos = Dehomogenised(out);
  pos.m_fW = 1.0;
  m->MultVec(&prp, &out);
  prp = Dehomogenised(out);
  prp.m_fW = 1.0;
  UpdateTransform();
}

void QvOrtho::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v->m_fX, v->m_fY, v->m_fZ, eTransform);
  Transform(&m);
}

// Unit vector from eye to target with w = 0. When the two coincide it is the zero vector, which
// callers that divide by its length have to test for.
QvVector4f QvOrtho::Get_vViewDirection() const {
  QvVector4f d = prp - pos;
  const double f = d.Get_fLength();
  if (f != 0.0) d = d * (1.0 / f);
  d.m_fW = 0.0;
  return d;
}

void QvOrtho::Local_To_Global(QvMatrix4f* pm) {
  // Without a transform item *pm keeps what the caller put in it, so pass an initialised matrix.
  if (pm && m_spTransform) m_spTransform->GetLocalTransfoMatrix(false, pm);
}

void QvOrtho::Global_To_Local(QvMatrix4f* pm) {
  if (!pm) return;
  Local_To_Global(pm);
  pm->Inverse();
}

// Gives the turns about x and y, in degrees, that describe the view direction. Looking along (0,
// 0, -1) gives 0 and 0; along (0, -1, 0) gives *pa = -90; along (1, 0, 0) gives *pb = 90. Either
// pointer may be null.
void QvOrtho::Local_To_Glob_Rot(double* pa, double* pb) const {
  const QvVector4f d = Get_vViewDirection();
  const double h = std::sqrt(d.m_fY * d.m_fY + d.m_fZ * d.m_fZ);
  // When the view runs along x, its y and z parts vanish and the angle about x is undefined; 0 is
  // used.
  if (pa) *pa = h > 1e-11 ? std::atan2(-d.m_fY, -d.m_fZ) * -57.29578 : 0.0;
  if (pb) *pb = std::atan2(-d.m_fX, h) * -57.29578;
}

void QvOrtho::Get_vDefaultLightPos(QvVector4f* pv) {
  if (!pv) return;
  QvMatrix4f m;
  Local_To_Global(&m);
  // In the view's own axes depth grows along -z, so the positive z puts the light behind the eye.
  // It scales with the view: size 10 gives (-10, 10, 20).
  const QvVector4f p(-size, size, 2.0 * size, 1.0);
  QvVector4f q;
  m.MultVec(&p, &q);
  *pv = Dehomogenised(q);
}

// The transform item is rebuilt here too: the automatic clipping and the default light read it, and
// a frame left on the old eye would clip and light the scene from where the view no longer is.
void QvOrtho::AdjustToGridSize() {
  const double g = GridSize();
  // The work is done once per change of grid size; otherwise the eye distance and clipping the
  // user has reached are kept.
  if (oldgridsize == g) return;
  zn = -4.0 * g;
  zf = 4.0 * g;
  const double m = viewpoint > QV_VIEWPOINT_ORTHO_RIGHT ? 1.92 * g : 0.48 * g;
  // Moves the eye along the present line of sight, so direction and target survive and only the
  // distance follows the grid. The direction has unit length here, so a corner view with g = 200
  // stands exactly 384 from prp.
  pos = prp - Get_vViewDirection() * m;
  pos.m_fW = 1.0;
  oldgridsize = g;
  UpdateTransform();
}

// Fits zn and zf around the scene box joined with the grid's corners, measured along the view. It
// relies on the transform item matching the present pose.
void QvOrtho::UpdateZnAndZf() {
  QvBBox box;
  if (m_pSceneBBox) box = *m_pSceneBBox;
  if (m_spGrid) {
    QvVector4f avCorners[4];
    m_spGrid->GetCorners(QV_VIEWPOINT_ORTHO_CUSTOM, avCorners);
    for (const QvVector4f& v : avCorners) {
      box.AcceptContribution(0, v.m_fX);
      box.AcceptContribution(1, v.m_fY);
      box.AcceptContribution(2, v.m_fZ);
    }
  }
  // With nothing to enclose, the previous range stays. The negated test also turns away a size
  // that is not a number.
  if (!(box.Get_fLargestSize() > 1e-11)) return;
  QvMatrix4f mInverse;
  Global_To_Local(&mInverse);
  box.Transform(&mInverse);
  QvVector4f avCorners[8];
  box.Get_vCornerPoints(avCorners);
  // The view looks along its local -z, so the distance in front of the eye is -z.
  double fDistMin = -avCorners[0].m_fZ;
  double fDistMax = fDistMin;
  for (const QvVector4f& v : avCorners) {
    fDistMin = std::min(fDistMin, -v.m_fZ);
    fDistMax = std::max(fDistMax, -v.m_fZ);
  }
  // A pose that is not finite gives no distances worth keeping.
  if (!std::isfinite(fDistMin) || !std::isfinite(fDistMax) || !(fDistMin <= fDistMax)) return;
  // Widens the range by a tenth outwards whatever the sign, so that faces on the box's edge are
  // not clipped: distances 10 to 20 become 9 to 22, and -20 to -10 become -22 to -9.
  zn = fDistMin > 0.0 ? fDistMin * 0.9 : fDistMin * 1.1;
  zf = fDistMax > 0.0 ? fDistMax * 1.1 : fDistMax * 0.9;
}

// ---- Projection ----

bool QvOrtho::GenCurrentTransform_GL(int nNx, int nNy, int x0, int y0) {
  // Has to precede glOrtho, which takes zn and zf.
  if (adjustclipping) UpdateZnAndZf();
  glViewport(x0, y0, nNx, nNy);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // size fixes the half width and the height follows the window: 800 by 600 at size 10 shows 20 by
  // 15 units. A window of zero width is treated as square to avoid dividing by it.
  const double a = nNx != 0 ? static_cast<double>(nNy) / nNx : 1.0;
  glOrtho(-size, size, -size * a, size * a, zn, zf);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(pos.m_fX, pos.m_fY, pos.m_fZ, prp.m_fX, prp.m_fY, prp.m_fZ, up.m_fX, up.m_fY, up.m_fZ);
  QvItem::m_pipelineQV.m_nNx = nNx;
  QvItem::m_pipelineQV.m_nNy = nNy;
  QvItem::m_vGlobalViewDir = Get_vViewDirection();
  return true;
}

void QvOrtho::ComplementT1(QvMatrix4f* pmT1) const {
  const double s = size;
  // Scales x and y by the half width and maps depth as glOrtho does, zn to -1 and zf to 1. With zn
  // = 1 and zf = 3, z becomes -z - 2, so -1 goes to -1 and -3 goes to 1.
  const QvMatrix4f mP(1.0 / s, 1.0 / s, 2.0 / (zn - zf), 0.0, 0.0, (zn + zf) / (zn - zf));
  QvMatrix4f mR;
  if (!(pos.m_fX == prp.m_fX && pos.m_fY == prp.m_fY && pos.m_fZ == prp.m_fZ)) mR.SetOrientation_LOCAL(prp, pos, up);
  // The product applies from right to left: first the eye moves to the origin, then the axes turn,
  // then the scale follows.
  const QvMatrix4f mEye(-pos.m_fX, -pos.m_fY, -pos.m_fZ, QV_TRANSFORM_TRANSLATION);
  *pmT1 = *pmT1 * mP * mR * mEye;
}

// T1 takes world points into a unit cube, with depth 0 at zn and 1 at zf; T2 takes the cube to
// pixels and leaves depth alone. The window's aspect enters here, since ComplementT1 scales x and
// y alike. On false both matrices are left untouched.
bool QvOrtho::GetT1_and_T2(int nNx, int nNy, QvMatrix4f* pmT1, QvMatrix4f* pmT2) {
  if (nNx == 0 || nNy == 0 || !pmT1 || !pmT2) return false;
  if (adjustclipping) UpdateZnAndZf();
  const double c = static_cast<double>(nNy) / nNx;
  // For 800 by 600, c = 0.75, so the visible y runs from -0.75 to 0.75 and h = 1.5.
  const double Ut = std::min(c + 0.0, c);
  const double Ub = std::max(0.0 - c, -c);
  const double h = Ut - Ub;
  QvMatrix4f mT1(0.5, 1.0 / h, 0.5, 0.5, -Ub / h, 0.5);
  ComplementT1(&mT1);
  const QvMatrix4f mC(2.0, h, 1.0, -1.0, Ub, 0.0);
  // The small reduction keeps the far edge inside the window: the right border of 800 pixels maps
  // to 799.999, which truncates to pixel 799.
  const double fW = (nNx - 0.001) / 2.0;
  const double fH = (nNy - 0.001) / 2.0;
  // The negative y scale turns the picture over, since window y runs downwards. At 800 by 600 the
  // top, y = 0.75, goes to 0 and the bottom to 599.999.
  const QvMatrix4f mB(fW, (nNy - 0.001) / (-2.0 * c), 1.0, fW, fH, 0.0);
  *pmT1 = mT1;
  *pmT2 = mB * mC;
  return true;
}

bool QvOrtho::GenCurrentTransform_GDI(int nNx, int nNy, int, int) {
  QvMatrix4f mT1, mT2;
  GetT1_and_T2(nNx, nNy, &mT1, &mT2);
  QvItem::m_pipelineQV.m_nNx = nNx;
  QvItem::m_pipelineQV.m_nNy = nNy;
  return QvItem::m_pipelineQV.InitTransfos(&mT1, &mT2);
}

bool QvOrtho::GetGlobalTransform(int nNx, int nNy, QvMatrix4f* pm) {
  if (!pm) return false;
  QvMatrix4f mT1, mT2;
  // For a window without width or height both matrices stay at identity, and so does the result.
  // Callers that need real window points have to check the size first.
  GetT1_and_T2(nNx, nNy, &mT1, &mT2);
  *pm = mT2 * mT1;
  return true;
}

// ---- Window and world points ----

bool QvOrtho::Get_3d_To_2d(int nNx, int nNy, int n, QvVector4f* pv) {
  if (!pv) return false;
  QvMatrix4f m;
  // The points are replaced in place; z comes back as a depth, 0 at zn and 1 at zf.
  GetGlobalTransform(nNx, nNy, &m);
  for (int i = 0; i < n; ++i) {
    QvVector4f out;
    m.MultVec(&pv[i], &out);
    pv[i] = Dehomogenised(out);
  }
  return true;
}

// The exact reverse of Get_3d_To_2d, also in place. The z passed in is a depth, so z = 0 lands on
// the zn plane unless bOnPlane then slides the point along the view. Points need w = 1 for the
// matrix's offsets to apply.
bool QvOrtho::Get_2d_To_3d(int nNx, int nNy, int n, QvVector4f* pv, bool bOnPlane) {
  if (!pv) return false;
  QvMatrix4f m;
  GetGlobalTransform(nNx, nNy, &m);
  m.Inverse();
  for (int i = 0; i < n; ++i) {
    QvVector4f out;
    m.MultVec(&pv[i], &out);
    pv[i] = Dehomogenised(out);
  }
  if (bOnPlane) ProjectOnWorkingPlane(n, pv);
  return true;
}

bool QvOrtho::Get_2d_To_3d_GL(int, int, int n, QvVector4f* pv, bool bOnPlane) {
  if (!pv) return false;
  double afModel[16], afProjection[16];
  int aiViewport[4];
  // Reads whatever matrices and viewport are current, so the GL context must be current and
  // GenCurrentTransform_GL must have set up this view. Points follow GL's window convention, with
  // y upwards.
  glGetDoublev(GL_MODELVIEW_MATRIX, afModel);
  glGetDoublev(GL_PROJECTION_MATRIX, afProjection);
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  for (int i = 0; i < n; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    gluUnProject(pv[i].m_fX, pv[i].m_fY, pv[i].m_fZ, afModel, afProjection, aiViewport, &x, &y, &z);
    pv[i].Set(x, y, z, 1.0);
  }
  if (bOnPlane) ProjectOnWorkingPlane(n, pv);
  return true;
}

void QvOrtho::ProjectOnWorkingPlane(int n, QvVector4f* pv) const {
  const QvVector4f d = Get_vViewDirection();
  // The plane faces the view and passes through q. With the eye at (0, 0, 10), prp at the origin
  // and planedepth 2, q is (0, 0, 2), and the point (3, 4, 9) moves by t = 7 to (3, 4, 2).
  const QvVector4f q = prp - d * planedepth;
  const double dd = d.DotProd(d);
  // A view without a direction has no plane to put the points on: they stay.
  if (dd == 0.0) return;
  for (int i = 0; i < n; ++i) {
    const double t = d.DotProd(q - pv[i]) / dd;
    const double w = pv[i].m_fW;
    pv[i] = pv[i] + d * t;
    pv[i].m_fW = w;
  }
}

// ---- Drawing ----

void QvOrtho::BackPlaneCorners(int nNx, int nNy, const double afCorners[4][2], QvVector4f avWorld[4]) {
  for (int i = 0; i < 4; ++i) avWorld[i].Set(afCorners[i][0], afCorners[i][1], 0.0, 1.0);
  const double fKeep = planedepth;
  // Get_2d_To_3d finds its plane through planedepth, so the field is swapped for the call and
  // restored after it. zf is read beforehand, because the conversion may itself refit the
  // clipping.
  planedepth = zf * 0.5;
  Get_2d_To_3d(nNx, nNy, 4, avWorld, true);
  planedepth = fKeep;
}

namespace {

void TexturedQuad(const QvVector4f av[4]) {
  // Pairs with corners given as bottom left, top left, top right, bottom right; another order
  // would turn or mirror the image.
  const float afTex[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(afTex[i][0], afTex[i][1]);
    glVertex3d(av[i].m_fX, av[i].m_fY, av[i].m_fZ);
  }
  glEnd();
}

}  // namespace

bool QvOrtho::Draw_BackPlanePolygon(int nNx, int nNy, boost::shared_ptr<QvGLTexture> spTexture, bool bSquare) {
  if (!spTexture) return false;
  double afCorners[4][2] = {{0.0, double(nNy)}, {0.0, 0.0}, {double(nNx), 0.0}, {double(nNx), double(nNy)}};
  if (bSquare) {
    // A square on the longer side, centred, so the image is not stretched and overhangs the
    // shorter side. For 800 by 600 it covers x from 0 to 800 and y from -100 to 700.
    const double s = std::max(nNx, nNy);
    const double cx = nNx / 2.0, cy = nNy / 2.0;
    const double a[4][2] = {
        {cx - s / 2, cy + s / 2}, {cx - s / 2, cy - s / 2}, {cx + s / 2, cy - s / 2}, {cx + s / 2, cy + s / 2}};
    std::copy(&a[0][0], &a[0][0] + 8, &afCorners[0][0]);
  }
  QvVector4f av[4];
  BackPlaneCorners(nNx, nNy, afCorners, av);
  spTexture->BeginTexture(0x2900);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  TexturedQuad(av);
  // The texture mode is set back by hand, as this overload saves no GL attributes.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  spTexture->EndTexture();
  return true;
}

// Colours go with the corners in the order bottom left, top left, top right, bottom right, and GL
// blends between them.
bool QvOrtho::Draw_BackPlanePolygon(int nNx, int nNy, float r0, float g0, float b0, float r1, float g1, float b1,
                                    float r2, float g2, float b2, float r3, float g3, float b3,
                                    qvStipplePattern eStipple) {
  const double afCorners[4][2] = {{0.0, double(nNy)}, {0.0, 0.0}, {double(nNx), 0.0}, {double(nNx), double(nNy)}};
  QvVector4f av[4];
  BackPlaneCorners(nNx, nNy, afCorners, av);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  // Without the depth test the quad covers what is already drawn and writes no depth, so it
  // belongs before the scene.
  glDisable(GL_DEPTH_TEST);
  const unsigned char* pMask = eStipple != QV_STIPPLEPATTERN_NONE ? QvPipelineGL::GetStipplePattern(eStipple) : nullptr;
  if (pMask) {
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(pMask);
  }
  auto f = [](double v) { return static_cast<float>(v); };
  QvGeoGL::SmoothQuad_GL_3D(r0, g0, b0, 1.0f, f(av[0].m_fX), f(av[0].m_fY), f(av[0].m_fZ), r1, g1, b1, 1.0f,
                            f(av[1].m_fX), f(av[1].m_fY), f(av[1].m_fZ), r2, g2, b2, 1.0f, f(av[2].m_fX),
                            f(av[2].m_fY), f(av[2].m_fZ), r3, g3, b3, 1.0f, f(av[3].m_fX), f(av[3].m_fY),
                            f(av[3].m_fZ));
  if (pMask) glDisable(GL_POLYGON_STIPPLE);
  glPopAttrib();
  return true;
}

// With a single texture (n = 0) its plane is the one through prp.
bool QvOrtho::Draw_TextureComposit(int nNx, int nNy, int n, boost::shared_ptr<QvGLTexture>* pspTextures) {
  if (!pspTextures) return false;
  const double fKeep = planedepth;
  // The array must hold n + 1 entries; null ones are skipped. Index 0 is blended last, and the
  // order matters because blending depends on what is already there.
  for (int c = n; c >= 0; --c) {
    if (!pspTextures[c]) continue;
    QvVector4f av[4] = {{0.0, double(nNy), 0.0}, {0.0, 0.0, 0.0}, {double(nNx), 0.0, 0.0}, {double(nNx), double(nNy), 0.0}};
    // Spreads the planes evenly: with n = 4 and zf = 400, index 4 gets depth 200, index 2 gets 100
    // and index 0 gets 0.
    planedepth = n > 0 ? zf * 0.5 * c / static_cast<double>(n) : 0.0;
    Get_2d_To_3d(nNx, nNy, 4, av, true);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    pspTextures[c]->BeginTexture(0x2900);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    // Drops nearly transparent texels altogether, so they leave no trace in the depth buffer
    // either.
    glAlphaFunc(GL_GREATER, 0.1f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    TexturedQuad(av);
    pspTextures[c]->EndTexture();
    glDisable(GL_COLOR_MATERIAL);
    glPopAttrib();
  }
  planedepth = fKeep;
  return true;
}

// Multiplies the current GL matrix by two turns, one about x and one about y, built straight from
// the direction's components instead of angles. The caller saves and restores the matrix.
bool QvOrtho::GenGridTransform_GL() {
  const QvVector4f d = Get_vViewDirection();
  const double e = std::sqrt(d.m_fY * d.m_fY + d.m_fZ * d.m_fZ);
  const QvMatrix4f mA(e, 0, -d.m_fX, 0, 0, 1, 0, 0, d.m_fX, 0, e, 0, 0, 0, 0, 1);
  QvMatrix4f mB;
  // When the view runs along x, e is 0 and the turn about x stays identity, which avoids the
  // division.
  if (e != 0.0) mB = QvMatrix4f(1, 0, 0, 0, 0, d.m_fZ / e, -d.m_fY / e, 0, 0, d.m_fY / e, d.m_fZ / e, 0, 0, 0, 0, 1);
  double af[16];
  (mA * mB).GetOpenGLMatrix(af);
  glMultMatrixd(af);
  return true;
}

bool QvOrtho::DrawGrid_GL(bool bCull) {
  // Mode 0, set for the axis views, turns the grid with the view direction; otherwise it is drawn
  // under the current matrix. The push here and the pop below must test the same condition to keep
  // the matrix stack balanced.
  if (grid_map_mode == 0) {
    QvPipelineGL::ext_glPushMatrix(true);
    GenGridTransform_GL();
  }
  if (m_spGrid) m_spGrid->DrawMapped_GL(grid_map_mode, bCull);
  if (grid_map_mode == 0) QvPipelineGL::ext_glPopMatrix(true);
  return true;
}

// ---- Item interface ----

void QvOrtho::Set_spTransform(boost::shared_ptr<QvTransform> spTransform) {
  // Null is ignored, so the view does not lose its item. The item is shared: the next
  // UpdateTransform overwrites its translation and rotation for its other holders too.
  if (spTransform) m_spTransform = spTransform;
}

void QvOrtho::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (!v) return;
  if (i == 1) *v = pos;
  if (i == 2) *v = prp;
}

void QvOrtho::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (!v) return;
  // Stores the point as given, w included; the transform item follows only at the next
  // UpdateTransform.
  if (i == 1) pos = *v;
  if (i == 2) prp = *v;
}

void QvOrtho::Get_vVertex(double* x, double* y, double* z, int i, int, qvPtDomain) {
  // Index 1 is the eye and 2 the target; for another index the outputs keep their values.
  const QvVector4f* p = i == 1 ? &pos : i == 2 ? &prp : nullptr;
  if (!p || !x || !y || !z) return;
  *x = p->m_fX;
  *y = p->m_fY;
  *z = p->m_fZ;
}

void QvOrtho::Set_vVertex(double x, double y, double z, int i, int, qvPtDomain) {
  if (i == 1) pos.Set(x, y, z, 1.0);
  if (i == 2) prp.Set(x, y, z, 1.0);
}

// The pointer leads into the view's own array, so it must not be freed or outlive the view. A kind
// out of range gives null.
QvBBox* QvOrtho::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= static_cast<int>(m_bbox.size())) return nullptr;
  return &m_bbox[k];
}

void QvOrtho::Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool, std::wstring* pwszOut) {
  std::ostringstream os;
  // Keeps the decimal point and digit grouping the same whatever the global locale. Numbers have
  // the stream's default six significant digits, so the text is for reading and does not restore a
  // pose exactly.
  os.imbue(std::locale::classic());
  // A negative level counts as no indentation; converted unchecked, it would become a huge length.
  const std::string szTabs(static_cast<std::size_t>(std::max(0, iLevel)), '\t');
  auto line = [&](const std::string& sz) { os << szTabs << sz << "\n"; };
  auto value = [&](const char* szLabel, double f) { os << szTabs << szLabel << f << "\n"; };
  line("----------------------------- ");
  line("QvOrtho | " + QvUtf8::Encode(Get_wszName()) + " | " + QvUtf8::Encode(m_id.GetIdString()));
  line("----------------------------- ");
  value("pos x \t\t\t= ", pos.m_fX);
  value("pos y \t\t\t= ", pos.m_fY);
  value("pos z \t\t\t= ", pos.m_fZ);
  value("prp x \t\t\t= ", prp.m_fX);
  value("prp y \t\t\t= ", prp.m_fY);
  value("prp z \t\t\t= ", prp.m_fZ);
  value("up x \t\t\t= ", up.m_fX);
  value("up y \t\t\t= ", up.m_fY);
  value("up z \t\t\t= ", up.m_fZ);
  value("size \t\t\t= ", size);
  value("zn \t\t\t= ", zn);
  value("zf \t\t\t= ", zf);
  value("wplane depth \t\t= ", planedepth);
  // The text is gathered as UTF-8 and decoded once, so the file and the string get the same
  // content. Both destinations are optional.
  const std::wstring wszText = QvUtf8::Decode(os.str());
  if (wszFileName) QvTextFile::SimpleTextFile_Write(wszFileName, wszText);
  if (pwszOut) *pwszOut = wszText;
}
