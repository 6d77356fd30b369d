// The camera item: construction and copying, its properties, the item operations it answers, the
// transform item and automatic near and far distances that follow its pose, and its channels.
//
// Sections:
// ---- Statics ----
// ---- Construction and copying ----
// ---- Properties ----
// ---- Item interface ----
// ---- Pose-derived state ----
// ---- Geometric transform ----
// ---- Channels ----
#include "geometry/GGEO_CAMERA.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_CHANNEL_TABLE.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

// ---- Statics ------------------------------------------------------------------------------------

int QvSafeFrame::m_nRenderNx = 400;
int QvSafeFrame::m_nRenderNy = 400;
// One grid serves all cameras. While it is null, UpdateZnAndZf works from the scene box alone.
boost::shared_ptr<QvGrid> QvCamera::m_spGrid;
std::unique_ptr<QvBBox> QvCamera::m_pSceneBBox;

// Keeps its own copy of the box, so the caller's may go away afterwards; null drops the stored
// one. No camera is refreshed here: each picks up the new box at its next UpdateTransform, and
// only with m_bAutoAdjustZ set.
void QvCamera::Set_SceneBBox(const QvBBox* pBox) {
  if (pBox)
    m_pSceneBBox = std::make_unique<QvBBox>(*pBox);
  else
    m_pSceneBBox.reset();
}

// ---- Construction and copying -------------------------------------------------------------------

namespace {

// Pads the item count to two digits: 3 gives Camera03, 12 gives Camera12, 100 gives Camera100. The
// count is only read here, not advanced.
std::wstring DefaultName() {
  return (boost::wformat(L"Camera%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_CAMERA]).str();
}

}  // namespace

// Reset has to come first because it writes its own name and pose; UpdateTransform comes last so
// that the transform item matches them.
QvCamera::QvCamera() : QvItem(QV_ITEMTYPE_CAMERA), m_fPlaneDist(0.0) {
  Reset();
  m_wszName = DefaultName();
  UpdateTransform();
}

// Values go straight into the fields, so the setters' clamping and modified flag don't apply. With
// bAutoAdjustZ set, the closing UpdateTransform may replace fZn and fZf with distances taken from
// the scene.
QvCamera::QvCamera(const wchar_t* wszName, double px, double py, double pz, double tx, double ty, double tz,
                   double ux, double uy, double uz, double fRoll, double fFov, double fZn, double fZf,
                   bool bAutoAdjustZ, bool bVisible)
    : QvItem(QV_ITEMTYPE_CAMERA), m_fPlaneDist(0.0) {
  Reset();
  m_wszName = wszName ? std::wstring(wszName) : DefaultName();
  m_bVisible = bVisible;
  m_vPos.Set(px, py, pz, 1.0);
  m_vTarget.Set(tx, ty, tz, 1.0);
  m_vUp.Set(ux, uy, uz, 0.0);
  m_fRoll = fRoll;
  m_fFov = fFov;
  m_bAutoAdjustZ = bAutoAdjustZ;
  m_fZn = fZn;
  m_fZf = fZf;
  UpdateTransform();
}

QvCamera::QvCamera(QvCamera& source) : QvItem(QV_ITEMTYPE_CAMERA), m_fPlaneDist(0.0) {
  Reset();
  *this = source;
}

// Overwrites the fields directly and never raises the modified flag. The self-assignment test
// matters: without it the transform item and the channels would be dropped before they could be
// copied from.
QvCamera& QvCamera::operator=(QvCamera& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_bVisible = source.m_bVisible;
  m_vPos = source.m_vPos;
  m_vTarget = source.m_vTarget;
  m_vUp = source.m_vUp;
  m_spTransform.reset();
  if (source.m_spTransform)
    m_spTransform = boost::dynamic_pointer_cast<QvTransform>(source.m_spTransform->Get_spNewCopy());
  m_fRoll = source.m_fRoll;
  m_fFov = source.m_fFov;
  m_bAutoAdjustZ = source.m_bAutoAdjustZ;
  m_fZn = source.m_fZn;
  m_fZf = source.m_fZf;
  m_fFStop = source.m_fFStop;
  m_fFocalLength = source.m_fFocalLength;
  m_fFocalDistance = source.m_fFocalDistance;
  m_wszInstrFocus = source.m_wszInstrFocus;
  // Copied channels drive this camera; while it is not yet held by a shared pointer (the copy
  // constructor) Get_spNewCopy copies them once it is.
  m_vspGeoChannels.clear();
  // Locking the weak pointer yields null for a camera that no shared pointer holds, so the channel
  // copy is skipped instead of failing.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const boost::shared_ptr<QvItem> spSource = source.weak_from_this().lock();
  if (spSelf && spSource) QvItem::GeoChannels_Copy(spSource, spSelf);
  // A camera copied without a transform item is given one: every camera owns one.
  if (!m_spTransform) {
    m_spTransform = Make<QvTransform>();
  }
  // Derives the transform item again from the copied pose. If automatic adjustment was copied as
  // on, the near and far distances just copied may be recomputed too.
  UpdateTransform();
  return *this;
}

QvCamera::~QvCamera() = default;

// Restores defaults and makes a fresh transform item, but doesn't bring that item in line with the
// pose; callers follow up with UpdateTransform, directly or through assignment. Channels are left
// alone.
void QvCamera::Reset() {
  m_wszName = L"Unnamed";
  m_vPos.Set(100.0, 100.0, 100.0, 1.0);
  // The float constant widens to about 0.1000000015, so this component does not compare equal to
  // the double 0.1.
  m_vTarget.Set(0.0, static_cast<double>(0.1f), 0.0, 1.0);
  m_vUp.Set(0.0, 1.0, 0.0, 0.0);
  m_fRoll = 0.0;
  m_fFov = 50.0;
  m_fZn = 1.0;
  m_fZf = 100.0;
  m_spTransform = Make<QvTransform>();
  m_bAutoAdjustZ = true;
  m_fFStop = 1.0;
  m_fFocalLength = 0.33;
  m_fFocalDistance = 5.0;
  m_bVisible = true;
}

// The copy constructor leaves the channels out, so copying them here doesn't duplicate them. A
// camera not held by a shared pointer yields a copy without channels.
boost::shared_ptr<QvItem> QvCamera::Get_spNewCopy() {
  const boost::shared_ptr<QvCamera> spCopy = Make<QvCamera>(*this);
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spSelf, spCopy);
  return spCopy;
}

// False means only a null item. An item of another type returns true although nothing is copied,
// so true is no proof of a change.
bool QvCamera::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->m_id.m_eType != m_id.m_eType) return true;
  if (const boost::shared_ptr<QvCamera> spCamera = boost::dynamic_pointer_cast<QvCamera>(spItem)) *this = *spCamera;
  return true;
}

// ---- Properties ---------------------------------------------------------------------------------

namespace {

// Stores the value when it differs (a NaN always does); true when it was stored.
bool Store(double& f, double fNew) {
  if (f == fNew) return false;
  f = fNew;
  return true;
}

// A NaN fails both comparisons and comes back unchanged.
double Clamp(double f, double fMin, double fMax) { return f < fMin ? fMin : (f > fMax ? fMax : f); }

double& Component(QvVector4f& v, int i) { return i == 0 ? v.m_fX : (i == 1 ? v.m_fY : v.m_fZ); }
double ComponentOf(const QvVector4f& v, int i) { return i == 0 ? v.m_fX : (i == 1 ? v.m_fY : v.m_fZ); }

}  // namespace

// The vector passed must be one of this camera's own pose vectors, since UpdateTransform reads the
// members. Writing the value already held costs neither a rebuild nor a modified flag.
void QvCamera::Set_fPoseComponent(QvVector4f& v, int i, double f) {
  if (!Store(Component(v, i), f)) return;
  UpdateTransform();
  Set_bModified(true);
}

void QvCamera::Set_fPos_x(double f) { Set_fPoseComponent(m_vPos, 0, f); }
void QvCamera::Set_fPos_y(double f) { Set_fPoseComponent(m_vPos, 1, f); }
void QvCamera::Set_fPos_z(double f) { Set_fPoseComponent(m_vPos, 2, f); }
void QvCamera::Set_fTarget_x(double f) { Set_fPoseComponent(m_vTarget, 0, f); }
void QvCamera::Set_fTarget_y(double f) { Set_fPoseComponent(m_vTarget, 1, f); }
void QvCamera::Set_fTarget_z(double f) { Set_fPoseComponent(m_vTarget, 2, f); }
void QvCamera::Set_fUp_x(double f) { Set_fPoseComponent(m_vUp, 0, f); }
void QvCamera::Set_fUp_y(double f) { Set_fPoseComponent(m_vUp, 1, f); }
void QvCamera::Set_fUp_z(double f) { Set_fPoseComponent(m_vUp, 2, f); }

// Out-of-range angles are cut off, not wrapped: 725 is stored as 360, not 5. UpdateTransform
// doesn't read the roll, so no rebuild is needed.
void QvCamera::Set_fRoll(double f) {
  if (Store(m_fRoll, Clamp(f, -360.0, 360.0))) Set_bModified(true);
}
void QvCamera::Set_fFov(double f) {
  if (Store(m_fFov, Clamp(f, 0.0, 180.0))) Set_bModified(true);
}
// With m_bAutoAdjustZ on, a distance set here or in Set_fZf lasts only until an UpdateTransform
// that finds a usable box.
void QvCamera::Set_fZn(double f) {
  if (Store(m_fZn, f < 0.0 ? 0.0 : f)) Set_bModified(true);
}
void QvCamera::Set_fZf(double f) {
  if (Store(m_fZf, f < 0.0 ? 0.0 : f)) Set_bModified(true);
}
void QvCamera::Set_fFStop(double f) {
  if (Store(m_fFStop, f)) Set_bModified(true);
}
void QvCamera::Set_fFocalLength(double f) {
  if (Store(m_fFocalLength, f)) Set_bModified(true);
}
void QvCamera::Set_fFocalDistance(double f) {
  if (Store(m_fFocalDistance, f)) Set_bModified(true);
}

// Sets the whole pose with at most one rebuild and one notification, where the component setters
// could cause nine.
void QvCamera::Set_vPose(const QvVector4f& vPos, const QvVector4f& vTarget, const QvVector4f& vUp) {
  bool bChanged = false;
  for (int i = 0; i < 3; ++i) {
    // The non-short-circuit |= is essential: with || the first change would keep the remaining
    // components from being stored.
    bChanged |= Store(Component(m_vPos, i), ComponentOf(vPos, i));
    bChanged |= Store(Component(m_vTarget, i), ComponentOf(vTarget, i));
    bChanged |= Store(Component(m_vUp, i), ComponentOf(vUp, i));
  }
  // Only x, y and z are compared, so w is restored even when nothing changed: 1 for points, 0 for
  // the up direction, which a translation must not move.
  m_vPos.m_fW = 1.0;
  m_vTarget.m_fW = 1.0;
  m_vUp.m_fW = 0.0;
  if (!bChanged) return;
  UpdateTransform();
  Set_bModified(true);
}

// Null becomes an empty name here, whereas the constructor replaces null with a default name.
void QvCamera::Set_wszName(const wchar_t* wszName) {
  const std::wstring wszNew = wszName ? wszName : L"";
  if (wszNew == m_wszName) return;
  m_wszName = wszNew;
  Set_bModified(true);
}

// ---- Item interface -----------------------------------------------------------------------------

void QvCamera::Set_bModified(bool bModified) {
  // With the global switch off the flag is neither raised nor cleared.
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only a raised flag travels up to the parent. Clearing stays local, because a parent may be
  // modified for other reasons.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

// The pointer refers to the camera's own array, so it must not be freed or outlive the camera. A
// kind out of range gives null.
QvBBox* QvCamera::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= static_cast<int>(m_bbox.size())) return nullptr;
  return &m_bbox[k];
}

// Indices start at 1: 1 is the position, 2 the target. Other indices leave the output untouched,
// so a caller must not rely on it being written.
void QvCamera::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (!v) return;
  if (i == 1) *v = m_vPos;
  if (i == 2) *v = m_vTarget;
}

void QvCamera::Get_vVertex(double* x, double* y, double* z, int i, int, qvPtDomain) {
  const QvVector4f* pv = i == 1 ? &m_vPos : (i == 2 ? &m_vTarget : nullptr);
  if (!pv || !x || !y || !z) return;
  *x = pv->m_fX;
  *y = pv->m_fY;
  *z = pv->m_fZ;
}

// A vector differing only in w counts as unchanged, but once x, y or z differs, w is taken over as
// well.
void QvCamera::Set_vPoint(QvVector4f& vPoint, const QvVector4f& v) {
  if (v.m_fX == vPoint.m_fX && v.m_fY == vPoint.m_fY && v.m_fZ == vPoint.m_fZ) return;
  vPoint = v;
  UpdateTransform();
  Set_bModified(true);
}

void QvCamera::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (!v) return;
  if (i == 1) Set_vPoint(m_vPos, *v);
  if (i == 2) Set_vPoint(m_vTarget, *v);
}

void QvCamera::Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) {
  QvVector4f v(x, y, z, 1.0);
  Set_vVertex(&v, i, j, eDomain);
}

void QvCamera::ContributeToBBox(QvBBox* pBBox) {
  if (!pBBox) return;
  // An empty box is first set to the position alone, so that its previous bounds can't leak into
  // the result.
  if (pBBox->m_bEmpty) {
    pBBox->Set(&m_vPos, &m_vPos);
    pBBox->m_bEmpty = false;
  }
  for (const QvVector4f* pv : {&m_vPos, &m_vTarget})
    for (int iAxis = 0; iAxis < 3; ++iAxis)
      pBBox->AcceptContribution(iAxis, iAxis == 0 ? pv->m_fX : (iAxis == 1 ? pv->m_fY : pv->m_fZ));
}

void QvCamera::Collect(QvVector4f* pv, QvMatrix4f*) {
  SaveCurrentContext(nullptr);
  if (!pv) return;
  // Position goes in before target, matching the numbering used by Restore and the vertex methods.
  QvItem::m_systemInfo.Add_ctl(m_vPos, pv);
  QvItem::m_systemInfo.Add_ctl(m_vTarget, pv);
}

// Any index but 1 writes the target, unlike Set_vVertex, which ignores unknown indices. The
// modified flag is not raised.
void QvCamera::Restore(int i, int, QvVector4f* pv, QvMatrix4f*) {
  if (!pv) return;
  if (i == 1)
    m_vPos = *pv;
  else
    m_vTarget = *pv;
  UpdateTransform();
}

void QvCamera::OnAnimatorStep(float) { UpdateTransform(); }

// ---- Pose-derived state -------------------------------------------------------------------------

QvMatrix4f QvCamera::Get_mLocal() const {
  QvMatrix4f m;
  if (m_spTransform) m_spTransform->GetLocalTransfoMatrix(false, &m);
  return m;
}

// The rotation's columns are the camera's right, up and backward axes in scene space.
void QvCamera::UpdateTransform() {
  if (!m_spTransform) return;
  // The item gets a pointer to a local copy, so nothing done through it can reach m_vPos.
  QvVector4f vPos = m_vPos;
  m_spTransform->Set_vTranslation(&vPos, false);
  if (m_vTarget.m_fX == m_vPos.m_fX && m_vTarget.m_fY == m_vPos.m_fY && m_vTarget.m_fZ == m_vPos.m_fZ) {
    // No direction to look along: the item turns nothing, in the notation the angles speak.
    m_spTransform->Set_vRotation(0.0, 0.0, 0.0);
    m_spTransform->Set_eRotNotation_ForIO(QV_ROT_NOTATION_XYZ);
  } else {
    QvMatrix4f m;
    m.SetOrientation_LOCAL(m_vTarget, m_vPos, m_vUp);
    // Transposing a rotation inverts it, which puts the camera's axes into the columns.
    m.T();
    m_spTransform->Set_mRotation(m);
  }
  // This must follow the rotation and translation, since the distances are measured through the
  // item's inverse.
  if (m_bAutoAdjustZ) UpdateZnAndZf();
}

// Merges scene box and grid corners, moves the result into camera space and takes near and far
// from its corners. Each early return keeps the previous distances, and the modified flag stays as
// it was.
void QvCamera::UpdateZnAndZf() {
  if (!m_spTransform) return;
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
  // Written as a negated comparison so that a NaN size is rejected along with a box that has
  // shrunk to a point.
  if (!(box.Get_fLargestSize() > 1e-11)) return;
  QvMatrix4f mInverse;
  m_spTransform->GetLocalInverse(&mInverse);
  box.Transform(&mInverse);
  QvVector4f avCorners[8];
  box.Get_vCornerPoints(avCorners);
  // The camera's z axis points backward, so the distance in front of it is -z; corners behind the
  // camera come out negative.
  double fDistMin = -avCorners[0].m_fZ;
  double fDistMax = fDistMin;
  for (const QvVector4f& v : avCorners) {
    fDistMin = std::min(fDistMin, -v.m_fZ);
    fDistMax = std::max(fDistMax, -v.m_fZ);
  }
  // A pose or box that is not finite gives no distances worth keeping.
  if (!std::isfinite(fDistMin) || !std::isfinite(fDistMax) || !(fDistMin <= fDistMax)) return;
  // Everything lies behind the camera or level with it, so no positive far distance exists.
  if (!(fDistMax > 0.0)) return;
  // The far distance is set first because the next line reads it. Corners from 10 to 200 give far
  // 220 and near 9. If the box reaches behind the camera, with the target 50 away, near becomes
  // 0.009 * 50 = 0.45.
  m_fZf = 1.1 * fDistMax;
  m_fZn = fDistMin > 0.0 ? 0.9 * fDistMin : 0.009 * std::min((m_vTarget - m_vPos).Get_fLength(), m_fZf);
}

// ---- Geometric transform ------------------------------------------------------------------------

namespace {

// A zero vector is returned as it is, avoiding a division by zero.
QvVector4f Normalised(const QvVector4f& v) {
  const double f = v.Get_fLength();
  return f != 0.0 ? v * (1.0 / f) : v;
}

QvVector4f Dehomogenised(const QvMatrix4f& m, const QvVector4f& v) {
  QvVector4f p;
  m.MultVec(&v, &p);
  if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
  return p;
}

}  // namespace

// Carries the field of view through the matrix by moving a point on the upper edge of the view at
// target distance and measuring its angle again. With 90 degrees and a target 10 away, the edge
// point sits 10 above the target; doubling everything keeps 90, while a stretch by 3 along up
// alone gives 2 * atan(3), about 143.
void QvCamera::Transform(QvMatrix4f* m) {
  if (!m) return;
  QvVector4f d = m_vTarget - m_vPos;
  const double L = d.Get_fLength();
  if (L != 0.0) d = d * (1.0 / L);
  // d x (up x d) is the part of the up vector perpendicular to the view direction, so up need not
  // be perpendicular itself.
  const QvVector4f u = Normalised(d.CrossProd(m_vUp.CrossProd(d)));
  const double t = std::tan(m_fFov * 0.5 * 0.017453292);
  // Has to be computed before the position and target are overwritten below.
  QvVector4f vEdge = m_vTarget + u * (L * t);
  vEdge.m_fW = 1.0;
  m_vPos = Dehomogenised(*m, m_vPos);
  m_vTarget = Dehomogenised(*m, m_vTarget);
  QvVector4f vEdgeMoved;
  m->MultVec(&vEdge, &vEdgeMoved);
  const double L2 = (m_vTarget - m_vPos).Get_fLength();
  // atan2 needs no division, so a target distance of zero is no special case.
  m_fFov = 2.0 * std::atan2((m_vTarget - vEdgeMoved).Get_fLength(), L2) * 57.29578;
  // Near and far scale with the target distance: from 10 to 20, both double. A zero starting
  // distance offers no ratio, so they stay.
  if (L != 0.0) {
    m_fZn *= L2 / L;
    m_fZf *= L2 / L;
  }
  UpdateTransform();
}

void QvCamera::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

// ---- Channels -----------------------------------------------------------------------------------

namespace {

typedef double (QvCamera::*QvCameraGetter)();
typedef void (QvCamera::*QvCameraSetter)(double);

struct qvCameraChannel {
  qvGeoChannel eChannel;  // QV_GEOCHANNEL_ANYTHING for the channels known by name
  const wchar_t* wszName;
  QvCameraGetter pfnGet;
  QvCameraSetter pfnSet;
};

// Binding and creation share this table. Each row's getter and setter must name the same property.
// The setters are the public ones, so a value of 400 passed through the Roll row is stored as 360.
const qvCameraChannel s_aChannels[] = {
    {QV_GEOCHANNEL_POS_X, nullptr, &QvCamera::Get_fPos_x, &QvCamera::Set_fPos_x},
    {QV_GEOCHANNEL_POS_Y, nullptr, &QvCamera::Get_fPos_y, &QvCamera::Set_fPos_y},
    {QV_GEOCHANNEL_POS_Z, nullptr, &QvCamera::Get_fPos_z, &QvCamera::Set_fPos_z},
    {QV_GEOCHANNEL_TARGET_X, nullptr, &QvCamera::Get_fTarget_x, &QvCamera::Set_fTarget_x},
    {QV_GEOCHANNEL_TARGET_Y, nullptr, &QvCamera::Get_fTarget_y, &QvCamera::Set_fTarget_y},
    {QV_GEOCHANNEL_TARGET_Z, nullptr, &QvCamera::Get_fTarget_z, &QvCamera::Set_fTarget_z},
    {QV_GEOCHANNEL_UP_X, nullptr, &QvCamera::Get_fUp_x, &QvCamera::Set_fUp_x},
    {QV_GEOCHANNEL_UP_Y, nullptr, &QvCamera::Get_fUp_y, &QvCamera::Set_fUp_y},
    {QV_GEOCHANNEL_UP_Z, nullptr, &QvCamera::Get_fUp_z, &QvCamera::Set_fUp_z},
    {QV_GEOCHANNEL_ANYTHING, L"Roll", &QvCamera::Get_fRoll, &QvCamera::Set_fRoll},
    {QV_GEOCHANNEL_ANYTHING, L"FOV", &QvCamera::Get_fFov, &QvCamera::Set_fFov},
    {QV_GEOCHANNEL_ANYTHING, L"Zn", &QvCamera::Get_fZn, &QvCamera::Set_fZn},
    {QV_GEOCHANNEL_ANYTHING, L"Zf", &QvCamera::Get_fZf, &QvCamera::Set_fZf},
    {QV_GEOCHANNEL_ANYTHING, L"FStop", &QvCamera::Get_fFStop, &QvCamera::Set_fFStop},
    {QV_GEOCHANNEL_ANYTHING, L"Focal Length", &QvCamera::Get_fFocalLength, &QvCamera::Set_fFocalLength},
    {QV_GEOCHANNEL_ANYTHING, L"Focal Distance", &QvCamera::Get_fFocalDistance, &QvCamera::Set_fFocalDistance},
};

}  // namespace

bool QvCamera::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  return QvChannelTable::Bind(this, s_aChannels, spChannel);
}

bool QvCamera::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  return QvChannelTable::Create(*this, s_aChannels, bRecording, spKeyframe);
}

bool QvCamera::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // The base class runs first so that UpdateTransform sees the pose it leaves behind. Its result
  // is ignored and true is returned regardless.
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  UpdateTransform();
  return true;
}
