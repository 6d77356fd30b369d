// QvLight: construction and copies, values, colour, geometry and the cone test, control points and
// channels. Its wire icon is drawn in GGEO_LIGHT_DRAW.cpp.
//
// Sections:
// ---- Construction and copies ----
// ---- Values ----
// ---- Colour ----
// ---- Geometry ----
// ---- Control points ----
// ---- Channels ----
#include "geometry/GGEO_LIGHT.h"
#include "maths/MANGLE.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_CHANNEL_TABLE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {


std::wstring DefaultName() {
  wchar_t wszName[32];
  // The number is padded to two digits: a count of 7 gives "Light07" and 123 gives "Light123". The
  // buffer has room for any int after the five letters.
  std::swprintf(wszName, 32, L"Light%02i", QvItem::m_nNameCount[QV_ITEMTYPE_LIGHT]);
  return wszName;
}

QvVector4f Unit(const QvVector4f& v) {
  const double f = v.Get_fLength();
  // A zero-length vector is returned as it is, which avoids a division by zero; callers get zero
  // back, not a unit vector.
  return f == 0.0 ? v : QvVector4f(v.m_fX / f, v.m_fY / f, v.m_fZ / f);
}

// The radius of a cone of half-angle a (degrees) at depth z.
double ConeRadius(double a, double z) { return std::fabs(std::sin(a * kDegToRad) * z / std::sin((90.0 - a) * kDegToRad)); }

}  // namespace

// ---- Construction and copies --------------------------------------------------------------------

QvLight::QvLight() : QvItem(QV_ITEMTYPE_LIGHT) {
  // Reset creates the transform that UpdateTransform asserts and writes to, so the two calls
  // cannot be swapped.
  Reset();
  UpdateTransform();
}

// Only a null name is replaced by a numbered default. An empty string is kept as the name.
QvLight::QvLight(const wchar_t* wszName) : QvLight() { m_wszName = wszName ? std::wstring(wszName) : DefaultName(); }

QvLight::QvLight(const wchar_t* wszName, qvLight eLight, double px, double py, double pz, double tx, double ty,
                 double tz, double fConeAngle, double fConeDeltaAngle, double fBeamDistribution, double fIntensity,
                 double fRadius, double r, double g, double b, bool bVisible)
    : QvLight(wszName) {
  // The fields are written directly, not through the setters, so nothing is clamped or marked
  // modified, and the transform is rebuilt once at the end instead of for every coordinate.
  m_eLight = eLight;
  m_vPos.Set(px, py, pz, 1.0);
  m_vTarget.Set(tx, ty, tz, 1.0);
  m_fConeAngle = fConeAngle;
  m_fConeDeltaAngle = fConeDeltaAngle;
  m_fBeamDistribution = fBeamDistribution;
  m_fIntensity = fIntensity;
  m_fRadius = fRadius;
  m_kColor = QvColorRgba(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0);
  m_bVisible = bVisible;
  UpdateTransform();
}

QvLight::QvLight(const QvLight& source) : QvItem(QV_ITEMTYPE_LIGHT) {
  Reset();
  CopyValues(source);
  // The auto position flag is taken only when a light is constructed as a copy. Assignment goes
  // through CopyValues alone and leaves the target's own flag.
  m_bAutoPosition = source.m_bAutoPosition;
  UpdateTransform();
}

QvLight& QvLight::operator=(const QvLight& source) {
  if (this == &source) return *this;
  CopyValues(source);
  // The copied transform is brought into line with the copied position and target, as in the copy
  // constructor.
  UpdateTransform();
  return *this;
}

void QvLight::CopyValues(const QvLight& source) {
  m_wszName = source.m_wszName;
  m_bVisible = source.m_bVisible;
  m_fIntensity = source.m_fIntensity;
  m_fRadius = source.m_fRadius;
  m_kColor = source.m_kColor;
  m_vPos = source.m_vPos;
  m_vTarget = source.m_vTarget;
  // Each light needs a transform of its own: with a shared one, moving either light would also
  // turn and shift the other. When the source has none, the light keeps the one it already holds.
  if (source.m_spTransform)
    m_spTransform = boost::dynamic_pointer_cast<QvTransform>(source.m_spTransform->Get_spNewCopy());
  m_fConeAngle = source.m_fConeAngle;
  m_fConeDeltaAngle = source.m_fConeDeltaAngle;
  m_fBeamDistribution = source.m_fBeamDistribution;
  m_eLight = source.m_eLight;
  // Channels are not copied here, and any the light had are dropped. Get_spNewCopy and Assign make
  // them afresh afterwards with GeoChannels_Copy.
  m_vspGeoChannels.clear();
}

void QvLight::Reset() {
  m_eLight = QV_LIGHT_POINT;
  m_bVisible = true;
  m_bAutoPosition = false;
  m_vPos.Set(0.0, 0.0, 20.0, 1.0);
  m_vTarget.Set(0.0, 0.0, 0.0, 1.0);
  m_fIntensity = 1.0;
  m_fRadius = 0.0;
  m_kColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  m_fConeAngle = 30.0;
  m_fConeDeltaAngle = 4.0;
  m_fBeamDistribution = 9.0;
  // The new transform does not reflect the position and target set above until UpdateTransform
  // runs, so each constructor calls it after Reset.
  m_spTransform = Make<QvTransform>();
}

// The copy's channels are made from the source's once the copy is held and can own them.
boost::shared_ptr<QvItem> QvLight::Get_spNewCopy() {
  const boost::shared_ptr<QvLight> spCopy = Make<QvLight>(*this);
  // A light that no shared_ptr holds cannot be passed as the source, and its copy then comes back
  // without channels.
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spSelf, spCopy);
  return spCopy;
}

bool QvLight::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Comparing the item types first is what permits the static cast below. An item of another type
  // is ignored and still gives true.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvLight>(spItem);
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spItem, spSelf);
  return true;
}

QvBBox* QvLight::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

// ---- Values -------------------------------------------------------------------------------------

// The bound is stored after the comparison, so a value outside the range marks the light even when
// the bound was stored already.
void QvLight::SetClamped(double* pfField, double f, double fMin, double fMax) {
  // With the intensity at 1, a call with 2 passes this test, stores 1 again and marks the light; a
  // call with 1 returns here.
  if (f == *pfField) return;
  *pfField = std::min(std::max(f, fMin), fMax);
  Set_bModified(true);
}

void QvLight::SetColor(double* pfField, double f) {
  // Unlike SetClamped, no range is applied, so colour components above 1 or below 0 are kept as
  // given.
  if (f == *pfField) return;
  *pfField = f;
  Set_bModified(true);
}

void QvLight::SetCoordinate(double* pfField, double f) {
  if (f == *pfField) return;
  *pfField = f;
  // The transform is derived from position and target, so it is rebuilt before the change is
  // announced and whoever reacts to the mark finds it up to date.
  UpdateTransform();
  Set_bModified(true);
}

void QvLight::Set_eLight(qvLight eLight) {
  if (eLight == m_eLight) return;
  m_eLight = eLight;
  // The kind also decides which rows of s_aChannels apply, but channels made earlier are not
  // touched by this change.
  Set_bModified(true);
}

void QvLight::Set_fIntensity(double f) { SetClamped(&m_fIntensity, f, 0.0, 1.0); }
// An infinite upper bound means that only negative radii are altered.
void QvLight::Set_fRadius(double f) { SetClamped(&m_fRadius, f, 0.0, HUGE_VAL); }
void QvLight::Set_fConeAngle(double f) { SetClamped(&m_fConeAngle, f, 0.0, 180.0); }
void QvLight::Set_fConeDeltaAngle(double f) { SetClamped(&m_fConeDeltaAngle, f, 0.0, 90.0); }
void QvLight::Set_fBeamDistribution(double f) { SetClamped(&m_fBeamDistribution, f, 0.0, 50.0); }

double QvLight::Get_fGLConeAngle() const {
  // The OpenGL spot cutoff accepts 0 to 90 degrees, plus 180 for a light without a cone. Thus 30
  // stays 30, 120 becomes 90 and 180 stays 180.
  if (m_fConeAngle >= 180.0) return 180.0;
  return std::min(std::max(m_fConeAngle, 0.0), 90.0);
}

void QvLight::Set_fColor_r(double f) { SetColor(&m_kColor.m_fR, f); }
void QvLight::Set_fColor_g(double f) { SetColor(&m_kColor.m_fG, f); }
void QvLight::Set_fColor_b(double f) { SetColor(&m_kColor.m_fB, f); }
void QvLight::Set_fColor_a(double f) { SetColor(&m_kColor.m_fA, f); }
void QvLight::Set_fPos_x(double f) { SetCoordinate(&m_vPos.m_fX, f); }
void QvLight::Set_fPos_y(double f) { SetCoordinate(&m_vPos.m_fY, f); }
void QvLight::Set_fPos_z(double f) { SetCoordinate(&m_vPos.m_fZ, f); }
void QvLight::Set_fTarget_x(double f) { SetCoordinate(&m_vTarget.m_fX, f); }
void QvLight::Set_fTarget_y(double f) { SetCoordinate(&m_vTarget.m_fY, f); }
void QvLight::Set_fTarget_z(double f) { SetCoordinate(&m_vTarget.m_fZ, f); }

void QvLight::Set_vPos(const QvVector4f& v) {
  if (v.m_fX == m_vPos.m_fX && v.m_fY == m_vPos.m_fY && v.m_fZ == m_vPos.m_fZ) return;
  m_vPos = v;
  UpdateTransform();
  Set_bModified(true);
}

void QvLight::Set_bAutoPosition(bool bOn) {
  if (bOn == m_bAutoPosition) return;
  m_bAutoPosition = bOn;
  Set_bModified(true);
}

void QvLight::Set_wszName(const wchar_t* wszName) {
  // Null is treated as an empty name here, whereas the constructor replaces null with a numbered
  // default.
  const std::wstring wszNew = wszName ? wszName : L"";
  if (wszNew == m_wszName) return;
  m_wszName = wszNew;
  Set_bModified(true);
}

void QvLight::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the flag reaches the parent; clearing it concerns this light alone.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

// ---- Colour -------------------------------------------------------------------------------------

qvDrawingFill QvLight::Get_eFill(qvPathPart ePart) {
  // Fill is part 0; the light shines solid there and nowhere else.
  return static_cast<qvDrawingFill>(ePart == QV_PATHPART_FILL ? 1 : 0);
}

// The part is ignored, since the light has one colour for all of them. The reference is to the
// light's own field and follows later changes.
const QvColorRgba& QvLight::Get_kColor(qvPathPart) { return m_kColor; }

void QvLight::Set_kColor(qvPathPart, QvColorRgba& k) {
  if (k.m_fR == m_kColor.m_fR && k.m_fG == m_kColor.m_fG && k.m_fB == m_kColor.m_fB) return;
  m_kColor = k;
  Set_bModified(true);
}

void QvLight::Get_cColor(qvPathPart, double* rgba) {
  // The array must have room for four doubles, in the order red, green, blue, alpha. Set_cColor
  // reads the same layout.
  rgba[0] = m_kColor.m_fR;
  rgba[1] = m_kColor.m_fG;
  rgba[2] = m_kColor.m_fB;
  rgba[3] = m_kColor.m_fA;
}

void QvLight::Set_cColor(qvPathPart, double* rgba) {
  if (rgba[0] == m_kColor.m_fR && rgba[1] == m_kColor.m_fG && rgba[2] == m_kColor.m_fB && rgba[3] == m_kColor.m_fA)
    return;
  m_kColor = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}

// ---- Geometry -----------------------------------------------------------------------------------

void QvLight::UpdateTransform() {
  assert(m_spTransform);
  // Set_vTranslation takes a non-const pointer, so it is given a local copy instead of the light's
  // own position.
  QvVector4f vPos = m_vPos;
  m_spTransform->Set_vTranslation(&vPos, false);
  QvMatrix4f m;
  // The rotation is derived from position and target. Together with the translation it defines the
  // light's own frame, in which Get_bWithinCone takes z as depth along the beam.
  m.SetOrientation_DOF(m_vPos, m_vTarget);
  m_spTransform->Set_mRotation(m);
}

QvVector4f QvLight::Get_vLightDirection() const {
  const QvVector4f v = m_vTarget - m_vPos;
  // When position and target coincide there is no direction to normalise, so the z axis is
  // returned and callers still get a unit vector.
  return v.Get_fLength() == 0.0 ? QvVector4f(0.0, 0.0, 0.0, 1.0) : Unit(v);
}

bool QvLight::Get_bWithinCone(const QvVector4f& vPoint, double* pfValue) {
  assert(m_spTransform);
  *pfValue = 0.0;
  // A cone angle of 180 means no cone: every point is lit at full value, with neither beam
  // distribution nor soft edge applied.
  if (m_fConeAngle >= 180.0) {
    *pfValue = 1.0;
    return true;
  }
  // GL folds nothing back above 90 degrees: it lights such a cone as a half-space, and so do we.
  const double a = std::min(m_fConeAngle, 90.0);
  QvMatrix4f mInverse;
  // The test runs in the light's own frame, so it depends on UpdateTransform having been called
  // since the light last moved.
  m_spTransform->GetLocalInverse(&mInverse);
  QvVector4f q;
  mInverse.MultVec(&vPoint, &q);
  // In that frame the distance from the beam's axis needs only x and y, and z is the depth.
  const double r = std::sqrt(q.m_fX * q.m_fX + q.m_fY * q.m_fY);
  // ConeRadius amounts to depth times the tangent of the angle: at depth 10 it is 10 for 45
  // degrees and about 5.77 for 30. At 90 its divisor would vanish, so the radius is set directly,
  // infinite in front of the light and 0 behind it.
  const double R = a >= 90.0 ? (q.m_fZ > 0.0 ? HUGE_VAL : 0.0) : ConeRadius(a, q.m_fZ);
  // A point exactly on the rim counts as outside. Written as a negation, the test also rejects a
  // radius that is not a number, and the value stays at the 0 set on entry.
  if (!(R > r)) return false;
  const QvVector4f L = Unit(vPoint - m_vPos), D = Unit(m_vTarget - m_vPos);
  // The cosine of the angle off the axis is raised to the beam distribution. With the default 9, a
  // point 10 degrees off the axis gets about 0.87; with 0 the light is even across the cone.
  double fValue = std::pow(L.DotProd(D), m_fBeamDistribution);
  // The half-space case has an infinite radius and so no rim to fade towards; the division below
  // would not give a number there.
  if (m_fConeDeltaAngle > 0.0 && std::isfinite(R)) {
    const double fInner = ConeRadius(a - m_fConeDeltaAngle, q.m_fZ);
    // The value falls linearly from full at the inner cone to 0 at the rim. For 30 degrees with a
    // delta of 4 at depth 10, the radii are about 4.88 and 5.77, so a point 5.3 off the axis keeps
    // about 0.53 of its value.
    if (r > fInner) fValue *= (R - r) / (R - fInner);
  }
  *pfValue = fValue;
  return true;
}

void QvLight::ContributeToBBox(QvBBox* pBBox) {
  if (!pBBox) return;
  // An empty box is first collapsed onto the position, so that its limits start from a real point
  // instead of whatever it held before.
  if (pBBox->m_bEmpty) {
    pBBox->Set(m_vPos.m_fX, m_vPos.m_fX, m_vPos.m_fY, m_vPos.m_fY, m_vPos.m_fZ, m_vPos.m_fZ);
    pBBox->m_bEmpty = false;
  }
  for (const QvVector4f* pv : {&m_vPos, &m_vTarget}) {
    pBBox->AcceptContribution(0, pv->m_fX);
    pBBox->AcceptContribution(1, pv->m_fY);
    pBBox->AcceptContribution(2, pv->m_fZ);
  }
}

void QvLight::Transform(QvMatrix4f* m) {
  for (QvVector4f* pv : {&m_vPos, &m_vTarget}) {
    QvVector4f v;
    m->MultVec(pv, &v);
    // The result is brought back to w = 1: (2, 4, 6) with w = 2 becomes (1, 2, 3). With w = 0
    // there is nothing to divide by and the product is stored as it is.
    if (v.m_fW != 0.0) v.Set(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW, 1.0);
    *pv = v;
  }
  // Both points are moved before the transform is rebuilt, because its rotation depends on the
  // pair.
  UpdateTransform();
}

void QvLight::Transform(QvVector4f* v, qvTransform eTransform) {
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

// ---- Control points -----------------------------------------------------------------------------

int QvLight::Get_xpts() { return m_eLight == QV_LIGHT_AMBIENT ? 0 : m_eLight == QV_LIGHT_POINT ? 1 : 2; }

void QvLight::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  // Any other index leaves the output untouched, so the caller's value survives.
  if (i == 1) *v = m_vPos;
  if (i == 2) *v = m_vTarget;
}

void QvLight::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  QvVector4f* pPoint = i == 1 ? &m_vPos : i == 2 ? &m_vTarget : nullptr;
  // An index other than 1 or 2 and an unchanged point both return without marking the light.
  if (!pPoint || (v->m_fX == pPoint->m_fX && v->m_fY == pPoint->m_fY && v->m_fZ == pPoint->m_fZ)) return;
  *pPoint = *v;
  Set_bModified(true);
}

void QvLight::Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) {
  // The three arguments are read as well as written: for an index without a point the caller gets
  // its own values back, so they must be initialised and not null.
  QvVector4f v(*x, *y, *z);
  Get_vVertex(&v, i, j, eDomain);
  *x = v.m_fX;
  *y = v.m_fY;
  *z = v.m_fZ;
}

void QvLight::Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) {
  QvVector4f v(x, y, z, 1.0);
  Set_vVertex(&v, i, j, eDomain);
}

void QvLight::Collect(QvVector4f* pv, QvMatrix4f*) {
  SaveCurrentContext(nullptr);
  // Position comes first and target second, in the order of control points 1 and 2. Both are
  // collected for every kind of light, even where Get_xpts reports fewer.
  m_systemInfo.Add_ctl(m_vPos, pv);
  m_systemInfo.Add_ctl(m_vTarget, pv);
}

void QvLight::Restore(int i, int, QvVector4f* pv, QvMatrix4f*) {
  (i == 1 ? m_vPos : m_vTarget) = *pv;
  // The point was written directly, without a setter, so the transform has to be rebuilt here.
  UpdateTransform();
}

// ---- Channels -----------------------------------------------------------------------------------

namespace {

using QvLightGetter = double (QvLight::*)();
using QvLightSetter = void (QvLight::*)(double);

// One animatable value of the light: a row ties a channel to the getter and setter that read and
// write it, so a new value needs only a new row.
struct qvLightChannel {
  qvGeoChannel eChannel;
  const wchar_t* wszName;  // null: the kind's name
  QvLightGetter pfnGet;
  QvLightSetter pfnSet;
  int iMinKind;  // the first light kind that has the channel
};

// The kinds must stay ordered ambient, point, spot, because rows are chosen by comparison with the
// smallest kind. Ambient gets 6 rows, point 9 and spot all 15. The five rows of kind
// QV_GEOCHANNEL_ANYTHING are told apart by their names, so those must not be null.
const qvLightChannel s_aChannels[] = {
    {QV_GEOCHANNEL_ANYTHING, L"Intensity", &QvLight::Get_fIntensity, &QvLight::Set_fIntensity, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_ANYTHING, L"Radius", &QvLight::Get_fRadius, &QvLight::Set_fRadius, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_COLOR_R, nullptr, &QvLight::Get_fColor_r, &QvLight::Set_fColor_r, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_COLOR_G, nullptr, &QvLight::Get_fColor_g, &QvLight::Set_fColor_g, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_COLOR_B, nullptr, &QvLight::Get_fColor_b, &QvLight::Set_fColor_b, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_COLOR_A, nullptr, &QvLight::Get_fColor_a, &QvLight::Set_fColor_a, QV_LIGHT_AMBIENT},
    {QV_GEOCHANNEL_POS_X, nullptr, &QvLight::Get_fPos_x, &QvLight::Set_fPos_x, QV_LIGHT_POINT},
    {QV_GEOCHANNEL_POS_Y, nullptr, &QvLight::Get_fPos_y, &QvLight::Set_fPos_y, QV_LIGHT_POINT},
    {QV_GEOCHANNEL_POS_Z, nullptr, &QvLight::Get_fPos_z, &QvLight::Set_fPos_z, QV_LIGHT_POINT},
    {QV_GEOCHANNEL_TARGET_X, nullptr, &QvLight::Get_fTarget_x, &QvLight::Set_fTarget_x, QV_LIGHT_SPOT},
    {QV_GEOCHANNEL_TARGET_Y, nullptr, &QvLight::Get_fTarget_y, &QvLight::Set_fTarget_y, QV_LIGHT_SPOT},
    {QV_GEOCHANNEL_TARGET_Z, nullptr, &QvLight::Get_fTarget_z, &QvLight::Set_fTarget_z, QV_LIGHT_SPOT},
    {QV_GEOCHANNEL_ANYTHING, L"Cone Angle", &QvLight::Get_fConeAngle, &QvLight::Set_fConeAngle, QV_LIGHT_SPOT},
    {QV_GEOCHANNEL_ANYTHING, L"Cone Delta Angle", &QvLight::Get_fConeDeltaAngle, &QvLight::Set_fConeDeltaAngle,
     QV_LIGHT_SPOT},
    {QV_GEOCHANNEL_ANYTHING, L"Beam Distribution", &QvLight::Get_fBeamDistribution, &QvLight::Set_fBeamDistribution,
     QV_LIGHT_SPOT},
};

}  // namespace

bool QvLight::GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  // A point light has no spot angles: the rows of a richer kind stay out.
  return QvChannelTable::Create(*this, s_aChannels, bRecording, spKeyframe,
                                [this](const qvLightChannel& row) { return m_eLight >= row.iMinKind; });
}

bool QvLight::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) {
  // The filter is the same as in GeoChannels_Create and has to stay so, or the two would disagree
  // about which channels a light has.
  return QvChannelTable::Bind(this, s_aChannels, spChannel,
                              [this](const qvLightChannel& row) { return m_eLight >= row.iMinKind; });
}

bool QvLight::GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) {
  QvItem::GeoChannels_Update(eOp, fTime, spKeyframe);
  // Applying channels can change position and target, so the transform is rebuilt after the base
  // class has finished. The result is true whatever the base call returns.
  UpdateTransform();
  return true;
}
