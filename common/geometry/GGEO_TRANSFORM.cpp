// The transform item: values and their clamps, the local matrix and its cached inverse, the widget
// drag, the nine channels, the inspector sheet and the print-out.
//
// Sections:
// ---- Construction and copying ----
// ---- Values ----
// ---- Matrices ----
// ---- Channels ----
// ---- Inspector ----
// ---- Print-out ----
#include "geometry/GGEO_TRANSFORM.h"

#include "basics/QvTextFile.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_AXIS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>
#include <sstream>

// ---- Construction and copying -------------------------------------------------------------------

QvTransform::QvTransform() : QvItem(QV_ITEMTYPE_TRANSFORM) { Reset(); }

// The base is built fresh rather than copied, so the copy does not take over the source's item
// base, parent or bounding boxes.
QvTransform::QvTransform(QvTransform& source) : QvItem(QV_ITEMTYPE_TRANSFORM) {
  Reset();
  CopyValues(source);
}

QvTransform::QvTransform(double tx, double ty, double tz, double sx, double sy, double sz, double rx, double ry,
                         double rz)
    : QvItem(QV_ITEMTYPE_TRANSFORM) {
  // Sets the notation, matrices and extra to their defaults first; the nine values are then
  // written past the setters, which needs no cache drop because Reset has just cleared it.
  Reset();
  trans = {tx, ty, tz};
  scale = {sx, sy, sz};
  rot = {rx, ry, rz};
}

QvTransform& QvTransform::operator=(QvTransform& source) {
  if (this == &source) return *this;
  CopyValues(source);
  // CopyValues leaves the cached inverse alone, and that one still belongs to the values just
  // overwritten.
  DropInverse();
  // Channels copied into an item held by a shared pointer drive that item, not the source.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  // Either lock is null for a transform that no shared pointer holds, such as one on the stack or
  // a plain member; then the values are assigned and the channels stay as they were.
  const boost::shared_ptr<QvItem> spSource = source.weak_from_this().lock();
  if (spSelf && spSource) QvItem::GeoChannels_Copy(spSource, spSelf);
  return *this;
}

QvTransform::~QvTransform() = default;

// Channels are not copied here: Get_spNewCopy and operator= copy them once the copy is held by a
// shared pointer, so that each copied channel names the copy as its owner.
void QvTransform::CopyValues(const QvTransform& source) {
  // Copies the stored state that defines the matrices, plus the visible flag. The parent link, the
  // bounding boxes and the cached inverse are left out, so a caller whose object may hold a cache
  // has to drop it.
  trans = source.trans;
  scale = source.scale;
  m_rot_notation = source.m_rot_notation;
  rot = source.rot;
  m_mRotation = source.m_mRotation;
  m_extra = source.m_extra;
  m_mBase = source.m_mBase;
  m_bVisible = source.m_bVisible;
}

boost::shared_ptr<QvItem> QvTransform::Get_spNewCopy() {
  const boost::shared_ptr<QvTransform> spCopy = Make<QvTransform>(*this);
  // The constructor could not do this step: weak_from_this yields nothing until a shared pointer
  // owns the object. If this transform itself has no such owner, the copy gets the values without
  // channels.
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spSelf, spCopy);
  return spCopy;
}

// False means a null item and nothing else. An item of another type is skipped and still reported
// as true, so a true result does not prove that anything was copied.
bool QvTransform::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->m_id.m_eType != m_id.m_eType) return true;
  if (const boost::shared_ptr<QvTransform> spOther = boost::dynamic_pointer_cast<QvTransform>(spItem)) *this = *spOther;
  return true;
}

void QvTransform::Reset() {
  // Set_bModified is called when the flag goes from visible to hidden; resetting the other values
  // does not raise it.
  if (m_bVisible) {
    m_bVisible = false;
    Set_bModified(true);
  }
  m_mRotation.Reset();
  m_mBase.Reset();
  trans = {0.0, 0.0, 0.0};
  scale = {1.0, 1.0, 1.0};
  m_rot_notation = QV_ROT_NOTATION_XYZ;
  rot = {0.0, 0.0, 0.0};
  m_extra.Clear();
  // The cache goes with the values it was computed from, so the next GetLocalInverse starts from
  // the defaults.
  m_pmInverse.reset();
  m_bVisible = false;
}

// ---- Values -------------------------------------------------------------------------------------

namespace {

// Cuts off instead of wrapping: 400 becomes 360, not 40, and -725 becomes -360.
double ClampAngle(double f) { return std::max(-360.0, std::min(360.0, f)); }
// Zero and negative factors end up at 0.001 as well, so -2 gives 0.001 and not a mirror image. A
// zero factor would leave the local matrix without an inverse for GetLocalInverse.
double ClampScale(double f) { return f < 0.001 ? 0.001 : f; }
// A coordinate outside x, y, z reads as z, as the axis type counts it.
int Axis(qv3DCoord eCoord) {
  const int i = static_cast<int>(eCoord);
  return (i == 0 || i == 1) ? i : 2;
}

}  // namespace

QvVector4f QvTransform::Get_vTranslation() { return QvVector4f(trans[0], trans[1], trans[2], 1.0); }
void QvTransform::Get_vTranslation(double* x, double* y, double* z) {
  *x = trans[0];
  *y = trans[1];
  *z = trans[2];
}
// Stored unclamped, unlike angles and scales. The other overload and the channel setters end up
// here, so this is where their cache drop happens.
void QvTransform::Set_vTranslation(double x, double y, double z, bool /*bFlag*/) {
  trans = {x, y, z};
  DropInverse();
}
void QvTransform::Set_vTranslation(QvVector4f* v, bool bFlag) { Set_vTranslation(v->m_fX, v->m_fY, v->m_fZ, bFlag); }
// The drop happens once, when the address is taken. A caller that keeps the pointer and writes
// again after a GetLocalInverse call must call DropInverse itself.
double* QvTransform::Get_pfT(qv3DCoord eCoord) {
  DropInverse();
  return &trans[Axis(eCoord)];
}

QvVector4f QvTransform::Get_vRotation() { return QvVector4f(rot[0], rot[1], rot[2], 1.0); }
void QvTransform::Get_vRotation(double* x, double* y, double* z) {
  *x = rot[0];
  *y = rot[1];
  *z = rot[2];
}
// Under the matrix notation the angles are stored but do not affect the local matrix, which then
// takes its rotation from m_mRotation.
void QvTransform::Set_vRotation(double x, double y, double z) {
  rot = {ClampAngle(x), ClampAngle(y), ClampAngle(z)};
  DropInverse();
}
void QvTransform::Set_vRotation(QvVector4f* v) { Set_vRotation(v->m_fX, v->m_fY, v->m_fZ); }
// Writes through this address bypass ClampAngle; the note on keeping the pointer at Get_pfT
// applies here too.
double* QvTransform::Get_pfR(qv3DCoord eCoord) {
  DropInverse();
  return &rot[Axis(eCoord)];
}

QvVector4f QvTransform::Get_vScale() { return QvVector4f(scale[0], scale[1], scale[2], 1.0); }
void QvTransform::Get_vScale(double* x, double* y, double* z) {
  *x = scale[0];
  *y = scale[1];
  *z = scale[2];
}
void QvTransform::Set_vScale(double x, double y, double z) {
  scale = {ClampScale(x), ClampScale(y), ClampScale(z)};
  DropInverse();
}
void QvTransform::Set_vScale(QvVector4f* v) { Set_vScale(v->m_fX, v->m_fY, v->m_fZ); }
// Writes through this address bypass ClampScale, so the caller has to keep the factor above zero.
double* QvTransform::Get_pfS(qv3DCoord eCoord) {
  DropInverse();
  return &scale[Axis(eCoord)];
}

namespace {

// The parameter type picks the three-pointer overload of the getter. Calling through a member
// pointer still dispatches virtually, so an override in a derived class is what the channels see.
double Component(void (QvTransform::*pfnGet)(double*, double*, double*), QvTransform& t, int i) {
  double v[3];
  (t.*pfnGet)(&v[0], &v[1], &v[2]);
  return v[i];
}

}  // namespace

double QvTransform::Get_fTrans_x() { return Component(&QvTransform::Get_vTranslation, *this, 0); }
double QvTransform::Get_fTrans_y() { return Component(&QvTransform::Get_vTranslation, *this, 1); }
double QvTransform::Get_fTrans_z() { return Component(&QvTransform::Get_vTranslation, *this, 2); }
double QvTransform::Get_fRot_x() { return Component(&QvTransform::Get_vRotation, *this, 0); }
double QvTransform::Get_fRot_y() { return Component(&QvTransform::Get_vRotation, *this, 1); }
double QvTransform::Get_fRot_z() { return Component(&QvTransform::Get_vRotation, *this, 2); }
double QvTransform::Get_fScale_x() { return Component(&QvTransform::Get_vScale, *this, 0); }
double QvTransform::Get_fScale_y() { return Component(&QvTransform::Get_vScale, *this, 1); }
double QvTransform::Get_fScale_z() { return Component(&QvTransform::Get_vScale, *this, 2); }

namespace {

// Reads the three values through the virtual getter and, when the one given differs, calls the
// virtual setter with it replaced.
template <class TSet>
void SetOne(QvTransform& t, void (QvTransform::*pfnGet)(double*, double*, double*), int i, double f, TSet fnSet) {
  double v[3];
  (t.*pfnGet)(&v[0], &v[1], &v[2]);
  // An exact comparison with the stored value, which may have been clamped: after Set_fRot_x(400)
  // the angle is 360, so a second call with 400 goes through the setter again, while one with 360
  // stops here.
  if (v[i] == f) return;
  v[i] = f;
  fnSet(v);
}

}  // namespace

#define QV_TRANSFORM_SETTER(NAME, GET, I, CALL)                                \
  void QvTransform::NAME(double f) {                                           \
    SetOne(*this, &QvTransform::GET, I, f, [this](const double* v) { CALL; }); \
  }
// With a translation of (1, 2, 3), Set_fTrans_x(5) ends in Set_vTranslation(5, 2, 3, false): the
// two neighbours are written back as read.
QV_TRANSFORM_SETTER(Set_fTrans_x, Get_vTranslation, 0, Set_vTranslation(v[0], v[1], v[2], false))
QV_TRANSFORM_SETTER(Set_fTrans_y, Get_vTranslation, 1, Set_vTranslation(v[0], v[1], v[2], false))
QV_TRANSFORM_SETTER(Set_fTrans_z, Get_vTranslation, 2, Set_vTranslation(v[0], v[1], v[2], false))
QV_TRANSFORM_SETTER(Set_fRot_x, Get_vRotation, 0, Set_vRotation(v[0], v[1], v[2]))
QV_TRANSFORM_SETTER(Set_fRot_y, Get_vRotation, 1, Set_vRotation(v[0], v[1], v[2]))
QV_TRANSFORM_SETTER(Set_fRot_z, Get_vRotation, 2, Set_vRotation(v[0], v[1], v[2]))
QV_TRANSFORM_SETTER(Set_fScale_x, Get_vScale, 0, Set_vScale(v[0], v[1], v[2]))
QV_TRANSFORM_SETTER(Set_fScale_y, Get_vScale, 1, Set_vScale(v[0], v[1], v[2]))
QV_TRANSFORM_SETTER(Set_fScale_z, Get_vScale, 2, Set_vScale(v[0], v[1], v[2]))
#undef QV_TRANSFORM_SETTER

void QvTransform::Set_eRotNotation_ForIO(int iNotation) {
  // Just the selector changes. Both rot and m_mRotation keep their contents, so switching back
  // finds the earlier rotation again.
  m_rot_notation = iNotation == QV_ROT_NOTATION_MATRIX ? QV_ROT_NOTATION_MATRIX : QV_ROT_NOTATION_XYZ;
  DropInverse();
}

// The angles in rot are not recomputed, so Get_vRotation, the rotation channels and the inspector
// keep reporting the previous angles.
void QvTransform::Set_mRotation(const QvMatrix4f& m) {
  m_mRotation = m;
  m_rot_notation = QV_ROT_NOTATION_MATRIX;
  DropInverse();
}

// Hands out the address of the transform's own slot, or null for a kind outside the slots; the
// pointer must not outlive the transform.
QvBBox* QvTransform::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= static_cast<int>(m_bbox.size())) return nullptr;
  return &m_bbox[k];
}

// ---- Matrices -----------------------------------------------------------------------------------

std::array<double, 3> QvTransform::Angles() const {
  // The extra turn is added per axis and the sum is not clamped: 300 plus an extra 100 gives 400.
  // An extra that was never written has its flag off and adds nothing.
  std::array<double, 3> a = rot;
  if (m_extra.Get().bExtra_r)
    for (int i = 0; i < 3; ++i) a[i] += m_extra.Get().r_extra[i];
  return a;
}

namespace {

bool AnyNonZero(const std::array<double, 3>& v) { return v[0] != 0.0 || v[1] != 0.0 || v[2] != 0.0; }

// The first factor is written in place; later ones act before it (M = M·F).
void Take(QvMatrix4f& m, bool& bFirst, const QvMatrix4f& f) {
  // Starting from the first real factor saves a multiplication by the identity. The caller must
  // therefore pass factors from left to right and check bFirst at the end, as it stays true when
  // none was taken.
  if (bFirst) {
    m = f;
    bFirst = false;
  } else {
    m *= f;
  }
}

}  // namespace

// Takes the factors in the order T, R, S, so a point is scaled first and moved last: with
// translation x = 10, no rotation and scale x = 2, the point x = 1 goes to 2 and then to 12.
void QvTransform::GetLocalTransfoMatrix(bool bBase, QvMatrix4f* pm) {
  QvMatrix4f m;
  bool bFirst = true;
  if (AnyNonZero(trans) || AnyNonZero(m_extra.Get().t_extra)) {
    std::array<double, 3> t = trans;
    // The extra move counts only with its flag set: trans (1, 0, 0) and t_extra (0, 2, 0) give (1,
    // 2, 0) with the flag and (1, 0, 0) without it.
    if (m_extra.Get().m_bExtra_t)
      for (int i = 0; i < 3; ++i) t[i] += m_extra.Get().t_extra[i];
    Take(m, bFirst, QvMatrix4f(t[0], t[1], t[2], QV_TRANSFORM_TRANSLATION));
  }
  // The stored matrix replaces the angles entirely, so rot and r_extra have no effect in this
  // branch.
  if (m_rot_notation == QV_ROT_NOTATION_MATRIX) {
    Take(m, bFirst, m_mRotation);
  } else if (AnyNonZero(rot) || AnyNonZero(m_extra.Get().r_extra)) {
    const std::array<double, 3> a = Angles();
    Take(m, bFirst, QvMatrix4f(a[0], a[1], a[2], QV_TRANSFORM_ROTATION));
  }
  if (scale[0] != 1.0 || scale[1] != 1.0 || scale[2] != 1.0)
    Take(m, bFirst, QvMatrix4f(scale[0], scale[1], scale[2], QV_TRANSFORM_SCALE));
  // No factor was taken, so the result has to be set to the identity explicitly. With bBase the
  // base matrix is multiplied on the left and acts after the local scale, turn and move.
  if (bFirst) m.Identity();
  *pm = bBase ? m_mBase.Get() * m : m;
}

// Built on first use and kept until DropInverse. The value fields are public, so code that writes
// trans, rot, scale, the notation, m_mRotation or m_extra directly must call DropInverse; m_mBase
// plays no part in this inverse.
void QvTransform::GetLocalInverse(QvMatrix4f* pm) {
  if (!m_pmInverse) {
    m_pmInverse = std::make_unique<QvMatrix4f>();
    // The cache object first receives the local matrix and is then inverted in place, so it holds
    // the forward matrix between these two steps.
    GetLocalTransfoMatrix(false, m_pmInverse.get());
    m_pmInverse->Inverse();
  }
  *pm = *m_pmInverse;
}

// In the angle notation the extra turn is included when its flag is set; in the matrix notation it
// is not.
QvMatrix4f QvTransform::Get_rMatrix() {
  if (m_rot_notation == QV_ROT_NOTATION_MATRIX) return m_mRotation;
  const std::array<double, 3> a = Angles();
  QvMatrix4f m;
  if (AnyNonZero(a)) m.SetToTransfo(a[0], a[1], a[2], QV_TRANSFORM_ROTATION);
  return m;
}

void QvTransform::DefRotFrom_XYZ() {
  const std::array<double, 3> a = Angles();
  m_mRotation.Reset();
  // Edit is reached only when there is a turn, so a transform without one keeps the unwritten
  // identity. A caller that then switches through Set_eRotNotation_ForIO gets the cache dropped
  // there.
  if (AnyNonZero(a)) m_mRotation.Edit().SetToTransfo(a[0], a[1], a[2], QV_TRANSFORM_ROTATION);
}

// The matrix holds the increment of this step, not the total. It is applied straight to the stored
// values, without the clamps of the setters.
bool QvTransform::AddWidgetTransfo(QvMatrix4f* pmT, qvTransform eType) {
  if (pmT && eType == QV_TRANSFORM_TRANSLATION) {
    // The move is read from the last column and added: a stored x of 4 and an entry (0, 3) of 1.5
    // give 5.5.
    for (int i = 0; i < 3; ++i) trans[i] += pmT->ZeroGet(i, 3);
  } else if (pmT && eType == QV_TRANSFORM_SCALE) {
    // The factors are read from the diagonal and multiplied in: a stored scale of 2 and an entry
    // of 1.5 give 3.
    for (int i = 0; i < 3; ++i) scale[i] *= pmT->ZeroGet(i, i);
  } else {
    // A null matrix of any type lands here. Debug builds stop at the assertion; with assertions
    // compiled out, the call returns true and changes nothing.
    assert(eType == QV_TRANSFORM_ROTATION && pmT != NULL);
    if (!pmT) return true;
    if (m_rot_notation == QV_ROT_NOTATION_MATRIX) {
      // The increment stands on the right, so it acts before the stored rotation, which makes it a
      // turn about the object's own axes.
      m_mRotation = m_mRotation.Get() * *pmT;
    } else {
      // Turns about different axes do not commute, so the increment cannot simply be added to the
      // angles: the matrices are multiplied and the three angles are read back from the product.
      const QvMatrix4f m = Get_rMatrix() * *pmT;
      m.Matrix_To_XYZRot(&rot[0], &rot[1], &rot[2]);
    }
  }
  DropInverse();
  return true;
}

void QvTransform::GenLocalTransform(bool bBase) {
  QvMatrix4f m;
  GetLocalTransfoMatrix(bBase, &m);
  QvItem::m_pipelineQV.PreMultiply(&m);
}

// Needs a current GL context. It multiplies onto the current GL matrix and does not restore it, so
// pushing and popping is up to the caller.
void QvTransform::GenLocalTransform_GL(bool bBase) {
  QvMatrix4f m;
  GetLocalTransfoMatrix(bBase, &m);
  double af[16];
  m.GetOpenGLMatrix(af);
  glMultMatrixd(af);
  // Has to follow glMultMatrixd, since the frustum depends on the GL matrix that was just changed.
  QvItem::m_pipelineGL.ExtractFrustum();
}

// The axis widget is drawn by its own class; until it exists a transform shows nothing.
bool QvTransform::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  QvAxis axis(30, 0.5);
  return axis.Draw_At_Local_Origin_GL();
}

// ---- Channels -----------------------------------------------------------------------------------

namespace {

typedef double (QvTransform::*QvTransformGetter)();
typedef void (QvTransform::*QvTransformSetter)(double);

// Ties a channel kind to its accessor pair; GeoChannels_Create and GeoChannels_Bind both walk the
// same table, so a new channel needs one row here.
struct qvTransformChannel {
  qvGeoChannel eChannel;
  QvTransformGetter pfnGet;
  QvTransformSetter pfnSet;
};

// Creation order: the rotation channels come last although their kinds lie between the others.
const qvTransformChannel s_aChannels[] = {
    {QV_GEOCHANNEL_TRANS_X, &QvTransform::Get_fTrans_x, &QvTransform::Set_fTrans_x},
    {QV_GEOCHANNEL_TRANS_Y, &QvTransform::Get_fTrans_y, &QvTransform::Set_fTrans_y},
    {QV_GEOCHANNEL_TRANS_Z, &QvTransform::Get_fTrans_z, &QvTransform::Set_fTrans_z},
    {QV_GEOCHANNEL_SCALE_X, &QvTransform::Get_fScale_x, &QvTransform::Set_fScale_x},
    {QV_GEOCHANNEL_SCALE_Y, &QvTransform::Get_fScale_y, &QvTransform::Set_fScale_y},
    {QV_GEOCHANNEL_SCALE_Z, &QvTransform::Get_fScale_z, &QvTransform::Set_fScale_z},
    {QV_GEOCHANNEL_ROT_X, &QvTransform::Get_fRot_x, &QvTransform::Set_fRot_x},
    {QV_GEOCHANNEL_ROT_Y, &QvTransform::Get_fRot_y, &QvTransform::Set_fRot_y},
    {QV_GEOCHANNEL_ROT_Z, &QvTransform::Get_fRot_z, &QvTransform::Set_fRot_z},
};

}  // namespace

// The accessors hold the transform by plain pointer: the transform owns its channels.
bool QvTransform::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  if (!spChannel) return false;
  // The channel is recognised by its name, not by a stored kind, so the names from
  // Get_wszGeoChannel must differ from one another. A channel whose name matches no row is left
  // unbound, and the call still returns true.
  const std::wstring wszName = spChannel->Get_wszName();
  for (const qvTransformChannel& row : s_aChannels) {
    if (wszName != QvGeoUtils::Get_wszGeoChannel(row.eChannel)) continue;
    // Capturing a shared pointer instead would make the transform keep itself alive through its
    // own channels. In return, a channel held elsewhere must not be read or written after the
    // transform is gone.
    QvTransform* pSelf = this;
    const QvTransformGetter pfnGet = row.pfnGet;
    const QvTransformSetter pfnSet = row.pfnSet;
    spChannel->Set_fnGetValue([pSelf, pfnGet]() { return (pSelf->*pfnGet)(); });
    spChannel->Set_fnSetValue([pSelf, pfnSet](double f) { (pSelf->*pfnSet)(f); });
    break;
  }
  return true;
}

bool QvTransform::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // Creating twice would double the channels. When some exist already, the recording flag and the
  // keyframe are ignored.
  if (Get_nGeoChannels() != 0) return true;
  // Null unless a shared pointer holds the transform, and the new channels would then have no
  // owner; so create the channels after the transform has been handed to one.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (const qvTransformChannel& row : s_aChannels) {
    const boost::shared_ptr<QvGeoChannel> spChannel = boost::make_shared<QvGeoChannel>(
        row.eChannel, spSelf, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
    // The channel is made with empty accessors and gets them here, before Add_spGeoChannel
    // receives it together with the recording flag and the keyframe.
    GeoChannels_Bind(spChannel);
    Add_spGeoChannel(spChannel, bRecording, spKeyframe);
  }
  return true;
}

bool QvTransform::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  // Comes after the base call, so that an inverse computed while the channels were being updated
  // is discarded too.
  DropInverse();
  return true;
}

// ---- Inspector ----------------------------------------------------------------------------------

namespace {

// The transform's two pages.
enum : int {
  kTransformPageMain = 0,     // "Main": the visible flag
  kTransformPageTransfo = 1,  // "Transfo": translation, rotation and scale, x y z each
};
// The value entry of the main page: whether the transform's content is visible, No or Yes.
enum : int { kTransformVisible = 1 };
// The value entries of "Transfo": row r's value is entry 2r + 1, the translation's x first.
enum : int {
  kTransfoTranslateX = 1,  // the translation's x, then its y and z, the rotation's and the scale's
  kTransfoScaleX = 13,     // the scale's x, then its y (15) and z (17), each kept from 0.001 to 100000
  kTransfoScaleZ = 17,     // the scale's z, the last entry
};

// The order of the rows fixes the entry numbers: the label is entry 0 and the popup is entry 1,
// which is kTransformVisible.
const qvInspectorRow s_aMainRows[] = {
    {L"Visible:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
};

// Labels sit at even entries and inputs at odd ones; the Y rotation, for example, is row 4 and so
// entry 9. Adding or moving a row shifts the numbers used by the constants above and by both
// inspector methods.
const qvInspectorRow s_aTransfoRows[] = {
    {L"Translate   X:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Y:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Z:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"Rotate   X:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
    {L"Y:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
    {L"Z:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 5, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 5, 1, 3, 3},
    {L"Scale   X:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 6, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 6, 1, 3, 3},
    {L"Y:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 7, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 7, 1, 3, 3},
    {L"Z:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 8, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 8, 1, 3, 3},
};

}  // namespace

bool QvTransform::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The pages are laid out once, on an empty sheet; later calls just refresh the contents. The row
  // counts passed here must match the lengths of the two tables.
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", s_aMainRows, 2);
    spSheet->Add_spPage_FromRows(L"Transfo", s_aTransfoRows, 18);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Transforms" : L"Transform";
  spSheet->SetInspectorPageEntry_i(kTransformPageMain, kTransformVisible, m_bVisible ? 1 : 0);
  // The list is started again on each refresh. Its order matters: No is choice 0 and Yes is choice
  // 1, matching the value set above and the test against 0 in ApplyInspectorPageEntry.
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kTransformPageMain, kTransformVisible);
  spSheet->SetInspectorPageEntry_AddPopupEntry(kTransformPageMain, kTransformVisible, L"No");
  spSheet->SetInspectorPageEntry_AddPopupEntry(kTransformPageMain, kTransformVisible, L"Yes");
  double v[9];
  // Indices 0 to 2 hold the translation, 3 to 5 the rotation and 6 to 8 the scale, the same order
  // as the rows of the page.
  Get_vTranslation(&v[0], &v[1], &v[2]);
  Get_vRotation(&v[3], &v[4], &v[5]);
  Get_vScale(&v[6], &v[7], &v[8]);
  for (int i = 0; i < 9; ++i)
    spSheet->SetInspectorPageEntry_f(kTransformPageTransfo, kTransfoTranslateX + 2 * i, static_cast<float>(v[i]));
  // Steps by two to pass over the labels: entries 13, 15 and 17. The lower bound agrees with
  // ClampScale; the upper one exists in the sheet but not in Set_vScale.
  for (int ziEntry = kTransfoScaleX; ziEntry <= kTransfoScaleZ; ziEntry += 2)
    spSheet->SetInspectorPageEntry_fClampMinMax(kTransformPageTransfo, ziEntry, true, 0.001f, 100000.0f);
  return true;
}

bool QvTransform::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                          bool /*bFromPanel*/) {
  if (spEntry && ziPage == kTransformPageTransfo) {
    // The values are read from the transform and not from the sheet, so the components that were
    // not edited keep their double precision instead of passing through the sheet's floats.
    double v[9];
    Get_vTranslation(&v[0], &v[1], &v[2]);
    Get_vRotation(&v[3], &v[4], &v[5]);
    Get_vScale(&v[6], &v[7], &v[8]);
    const int zi = spEntry->m_ziEntry;
    if (zi >= kTransfoTranslateX && zi <= kTransfoScaleZ && zi % 2 == 1) {
      // Reverses the entry numbering: entry 9 gives k = 4, the Y rotation, so the second angle is
      // replaced and Set_vRotation gets all three.
      const int k = (zi - kTransfoTranslateX) / 2;
      v[k] = spEntry->m_f;
      if (k < 3)
        Set_vTranslation(v[0], v[1], v[2], false);
      else if (k < 6)
        Set_vRotation(v[3], v[4], v[5]);
      else
        Set_vScale(v[6], v[7], v[8]);
    }
  } else if (spEntry && ziPage == kTransformPageMain && spEntry->m_ziEntry == kTransformVisible) {
    const bool bVisible = spEntry->m_i != 0;
    // Choosing the value already in force does not mark the item as modified.
    if (bVisible != m_bVisible) {
      m_bVisible = bVisible;
      Set_bModified(true);
    }
  }
  // Refilling after the setters shows what was really stored: a rotation typed as 400 comes back
  // as 360.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Print-out ----------------------------------------------------------------------------------

void QvTransform::Get_wszPrintOut(const wchar_t* wszFileName, int iLevel, bool, std::wstring* pwszOut) {
  // A stream of its own, in the classic locale, so numbers read the same everywhere.
  std::ostringstream os;
  os.imbue(std::locale::classic());
  // A negative level counts as 0; converted to an unsigned size directly, it would ask for an
  // enormous string.
  const std::string szTabs(static_cast<std::size_t>(std::max(0, iLevel)), '\t');
  auto line = [&](const std::string& sz) { os << szTabs << sz << "\n"; };
  // Uses the stream's default precision of six significant digits, so 1234567 prints as
  // 1.23457e+06: the text is for reading, not for restoring exact values.
  auto value = [&](const char* szLabel, double f) { os << szTabs << szLabel << " \t\t= " << f << "\n"; };
  auto flag = [&](const char* szLabel, bool b) { line(std::string(szLabel) + " \t\t= " + (b ? "true" : "false")); };
  line("----------------------------- ");
  line("QvTransform | " + QvUtf8::Encode(Get_wszName()) + " | " + QvUtf8::Encode(m_id.GetIdString()));
  line("----------------------------- ");
  const char* aszNames[] = {"trans[0]", "trans[1]", "trans[2]", "rot[0]",  "rot[1]",
                            "rot[2]",   "scale[0]", "scale[1]", "scale[2]"};
  // Picks the array by index range: i = 4 is rot[1] and i = 7 is scale[1]. These are the stored
  // angles, printed even when the matrix notation is in force.
  for (int i = 0; i < 9; ++i) value(aszNames[i], i < 3 ? trans[i] : i < 6 ? rot[i - 3] : scale[i - 6]);
  // The extra move and turn are printed whether or not their flags are set, so the number of lines
  // stays the same.
  flag("m_bExtra_t", m_extra.Get().m_bExtra_t);
  value("t_extra[0]", m_extra.Get().t_extra[0]);
  value("t_extra[1]", m_extra.Get().t_extra[1]);
  value("t_extra[2]", m_extra.Get().t_extra[2]);
  flag("bExtra_r", m_extra.Get().bExtra_r);
  value("r_extra[0]", m_extra.Get().r_extra[0]);
  value("r_extra[1]", m_extra.Get().r_extra[1]);
  value("r_extra[2]", m_extra.Get().r_extra[2]);
  // The names went into the byte stream as UTF-8, so the whole text is decoded in one go.
  const std::wstring wszText = QvUtf8::Decode(os.str());
  // The two outputs are independent: either pointer may be null, and with both null the text is
  // simply discarded.
  if (wszFileName) QvTextFile::SimpleTextFile_Write(wszFileName, wszText);
  if (pwszOut) *pwszOut = wszText;
}
