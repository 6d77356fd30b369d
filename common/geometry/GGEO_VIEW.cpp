// The view records: QvViewpoint, a plain orthographic pose, and QvView, the named view item; and
// the orthographic view storing itself into them, restoring itself from them and comparing itself
// with them. g is the shared grid size (QvItem::m_systemInfo.m_fWorldSize).
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Read afresh at each call, so a change of the world size affects later resets but not poses
// already stored.
double GridSize() { return QvItem::m_systemInfo.m_fWorldSize; }

// A vector of zero length comes back unscaled instead of being divided by 0. fW is written last,
// so it holds whatever the scaling did to the fourth component: 0 for a direction, 1 for a point.
QvVector4f Normalised(const QvVector4f& v, double fW) {
  const double f = v.Get_fLength();
  QvVector4f out = f != 0.0 ? v * (1.0 / f) : v;
  out.m_fW = fW;
  return out;
}

// The pose fields both records share, so that one rule serves both.
struct qvPoseFields {
  // The members are references, so a copy of this struct still writes into the record it was made
  // from. It must not outlive that record.
  bool& m_bDefined;
  QvVector4f& pos;
  QvVector4f& prp;
  QvVector4f& up;
  double& size;
  double& zn;
  double& zf;
  double& planedepth;
};

// With a grid size of 10 this gives a size of 5 and a slab from -40 to 40.
void ResetPose(qvPoseFields p) {
  const double g = GridSize();
  p.m_bDefined = false;
  // The small x offset keeps the line of sight from being parallel to the up vector (0, 1, 0),
  // which would leave no sideways direction to derive from the two.
  p.pos.Set(1.0, 100.0, 0.0, 1.0);
  p.prp.Set(0.0, 0.0, 0.0, 1.0);
  p.up.Set(0.0, 1.0, 0.0, 0.0);
  p.size = 0.5 * g;
  p.zn = -4.0 * g;
  p.zf = 4.0 * g;
  p.planedepth = 0.0;
}

// Sets only the two points and the up vector. The sizes, the slab and m_bDefined keep their
// values, so the record has to be reset first.
void SetPose(qvPoseFields p, double px, double py, double pz, double tx, double ty, double tz, double ux, double uy,
             double uz) {
  p.pos.Set(px, py, pz, 1.0);
  p.prp.Set(tx, ty, tz, 1.0);
  p.up.Set(ux, uy, uz, 0.0);
}

void DefineFrom3Pts(qvPoseFields p, const QvVector4f& P0, const QvVector4f& P1, const QvVector4f& P2) {
  ResetPose(p);
  p.prp.Set(P0.m_fX, P0.m_fY, P0.m_fZ, 1.0);
  // P1 is the corner of the plane. For P0 (0,0,0), P1 (1,0,0) and P2 (1,1,0) the cross product
  // points to -Z, so n is +Z; the eye then sits half a grid above P0 and up is +X. The points must
  // not lie on one line, because that leaves no normal.
  const QvVector4f n = -Normalised((P0 - P1).CrossProd(P2 - P1), 0.0);
  p.pos = p.prp + n * (0.5 * GridSize());
  p.pos.m_fW = 1.0;
  p.up = Normalised(P1 - P0, 0.0);
}

QvVector4f ViewDirection(const QvVector4f& pos, const QvVector4f& prp) { return Normalised(prp - pos, 0.0); }

bool SameXYZ(const QvVector4f& a, const QvVector4f& b) {
  return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
}

// The pose goes into a record with its sizes no lower than 0.
void ExtractPose(const QvOrtho& ortho, qvPoseFields p) {
  p.m_bDefined = true;
  p.pos = ortho.pos;
  p.prp = ortho.prp;
  p.up = ortho.up;
  // The cast gives std::max two arguments of one type, which it needs to deduce its template
  // parameter.
  p.size = std::max(0.0, static_cast<double>(ortho.size));
  p.zn = std::max(0.0, ortho.zn);
  p.zf = std::max(0.0, ortho.zf);
  p.planedepth = ortho.planedepth;
}

// A record read from a file may hold a size of 0 or a slab of no depth; the view keeps its own
// then, since every projection divides by both.
void ApplyPose(QvOrtho& ortho, qvPoseFields p) {
  ortho.pos = p.pos;
  ortho.prp = p.prp;
  ortho.up = p.up;
  // Converting before the test catches a double that is positive but too small for a float: 1e-60
  // becomes 0 and is refused. A NaN fails the comparison as well.
  const float fSize = static_cast<float>(p.size);
  if (fSize > 0.0f && std::isfinite(fSize)) ortho.size = fSize;
  if (p.zn != p.zf) {
    ortho.zn = p.zn;
    ortho.zf = p.zf;
  }
  ortho.planedepth = p.planedepth;
  ortho.grid_map_mode = 0;
  // Must stay last, after the fields it works from have been replaced.
  ortho.UpdateTransform();
}

// Compares exactly, without a tolerance. The size takes no part, so two poses that differ only in
// size count as equal.
bool EqualPose(const QvOrtho& ortho, qvPoseFields p) {
  return SameXYZ(ortho.pos, p.pos) && SameXYZ(ortho.prp, p.prp) && SameXYZ(ortho.up, p.up) && ortho.zn == p.zn &&
         ortho.zf == p.zf && ortho.planedepth == p.planedepth;
}

// The values bind in the order in which the struct declares its members. Swapping two of the same
// type, such as zn and zf, would compile without a word.
qvPoseFields Fields(QvViewpoint& k) { return {k.m_bDefined, k.pos, k.prp, k.up, k.size, k.zn, k.zf, k.planedepth}; }
qvPoseFields Fields(QvView& k) { return {k.m_bDefined, k.pos, k.prp, k.up, k.size, k.zn, k.zf, k.planedepth}; }

}  // namespace

// ---- QvViewpoint ----

QvViewpoint::QvViewpoint() { Reset(); }

QvViewpoint::QvViewpoint(int iCustom, double px, double py, double pz, double tx, double ty, double tz, double ux,
                         double uy, double uz)
    : QvViewpoint() {
  // Only the low eight bits are kept, so 256 would be stored as 0.
  icustom = static_cast<unsigned char>(iCustom);
  SetPose(Fields(*this), px, py, pz, tx, ty, tz, ux, uy, uz);
}

void QvViewpoint::Reset() {
  icustom = 0;
  ResetPose(Fields(*this));
}

bool QvViewpoint::Define_From_3Pts(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                                   double y2, double z2) {
  icustom = 0;
  DefineFrom3Pts(Fields(*this), QvVector4f(x0, y0, z0), QvVector4f(x1, y1, z1), QvVector4f(x2, y2, z2));
  return true;
}

QvVector4f QvViewpoint::Get_vViewDirection() const { return ViewDirection(pos, prp); }

// ---- QvView ----

QvView::QvView(const wchar_t* wszName)
    : QvItem(QV_ITEMTYPE_VIEW),
      viewpoint(QV_VIEWPOINT_ORTHO_TOP),
      icustom(1),
      m_bOrthoSet(true),
      m_bFlags{true, true, false, false, false},
      m_nReserved(1),
      m_bReserved(false),
      m_nKind(0),
      m_wszInfo(L"Undefined"),
      roll(0.0),
      fov(50.0),
      m_bCameraFlag(true),
      fstop(1.0),
      focallength(0.33),
      focaldistance(5.0) {
  ResetPose(Fields(*this));
  // A null name gives a numbered one from the count of view items: 3 becomes "View03".
  m_wszViewName = wszName ? std::wstring(wszName)
                          : (boost::wformat(L"View%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_VIEW]).str();
  m_bModified = false;
}

QvView::QvView(int iKind, double px, double py, double pz, double tx, double ty, double tz, double ux, double uy,
               double uz)
    : QvView(static_cast<const wchar_t*>(nullptr)) {
  m_nKind = static_cast<unsigned char>(iKind);
  SetPose(Fields(*this), px, py, pz, tx, ty, tz, ux, uy, uz);
}

// The base is built anew as a view item instead of being copied from the source, so only what
// CopyValues lists is carried over.
QvView::QvView(const QvView& source) : QvItem(QV_ITEMTYPE_VIEW) { CopyValues(source); }

QvView& QvView::operator=(const QvView& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

// A field added to QvView must be added here too, since both the copy constructor and the
// assignment rely on this list. The copy starts out unmodified whatever the state of the source.
void QvView::CopyValues(const QvView& source) {
  m_wszViewName = source.m_wszViewName;
  m_wszAux = source.m_wszAux;
  viewpoint = source.viewpoint;
  icustom = source.icustom;
  m_bOrthoSet = source.m_bOrthoSet;
  std::copy(source.m_bFlags, source.m_bFlags + 5, m_bFlags);
  m_nReserved = source.m_nReserved;
  m_bReserved = source.m_bReserved;
  m_nKind = source.m_nKind;
  m_bDefined = source.m_bDefined;
  pos = source.pos;
  prp = source.prp;
  up = source.up;
  size = source.size;
  zn = source.zn;
  zf = source.zf;
  planedepth = source.planedepth;
  m_wszInfo = source.m_wszInfo;
  roll = source.roll;
  fov = source.fov;
  m_bCameraFlag = source.m_bCameraFlag;
  fstop = source.fstop;
  focallength = source.focallength;
  focaldistance = source.focaldistance;
  m_eColorIndex = source.m_eColorIndex;
  m_bModified = false;
}

// The name, viewpoint and lens values are left alone; only the kind and the pose go back to their
// defaults.
void QvView::Reset() {
  m_nKind = 0;
  ResetPose(Fields(*this));
}

bool QvView::Define_From_3Pts(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
                              double z2) {
  m_nKind = 0;
  DefineFrom3Pts(Fields(*this), QvVector4f(x0, y0, z0), QvVector4f(x1, y1, z1), QvVector4f(x2, y2, z2));
  return true;
}

// Borrows a temporary orthographic view: the record is loaded into it, the type is changed there,
// and the result is stored back. The last step also marks the record as defined.
void QvView::SetOrthoType(qvViewpoint eViewpoint, bool bResetTarget) {
  QvOrtho ortho;
  ortho.ApplyView(this);
  ortho.Set_eViewpoint(eViewpoint, bResetTarget);
  ortho.ExtractView(this);
}

QvVector4f QvView::Get_vViewDirection() const { return ViewDirection(pos, prp); }

boost::shared_ptr<QvItem> QvView::Get_spNewCopy() { return NewCopy_As<QvView>(); }

// The caller owns the returned object.
QvView* QvView::NewCopy() { return new QvView(*this); }

// ---- Storing and restoring ----

void QvOrtho::ExtractView(QvView* pView) {
  if (!pView) return;
  pView->viewpoint = viewpoint;
  pView->icustom = icustom;
  ExtractPose(*this, Fields(*pView));
}

void QvOrtho::ApplyView(QvView* pView) {
  if (!pView) return;
  viewpoint = pView->viewpoint;
  icustom = pView->icustom;
  ApplyPose(*this, Fields(*pView));
}

void QvOrtho::ExtractViewpoint(QvViewpoint* pViewpoint) {
  if (pViewpoint) ExtractPose(*this, Fields(*pViewpoint));
}

void QvOrtho::ApplyViewpoint(QvViewpoint* pViewpoint) {
  if (!pViewpoint) return;
  icustom = pViewpoint->icustom;
  ApplyPose(*this, Fields(*pViewpoint));
}

// A null record is never equal. The parameter is not const because Fields binds writable
// references.
bool QvOrtho::Get_bEqual(QvView* pView) const { return pView && EqualPose(*this, Fields(*pView)); }

bool QvOrtho::Get_bEqual(QvViewpoint* pViewpoint) const {
  return pViewpoint && EqualPose(*this, Fields(*pViewpoint));
}
