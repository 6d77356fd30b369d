// The turntable's table of turn steps, its start, stop and ticks, and the turn about the centre of
// the turned item's box.
#include "generic/controllers/GGENERIC_TURNTABLE.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"

#include <GL/gl.h>

namespace {

// Every step divides 360, so a turning item always comes back to 0 exactly.
constexpr int s_anTurnSteps[QV_TURNSTEP_COUNT] = {1, 2, 3, 4, 5, 10, 15, 20, 30, 40, 60, 90};

// QV_TURNSTEP_COUNT is itself a value of the enum, so it has to be turned away along with negative
// values; the last index that may reach the array is 11, for 90 degrees.
bool Get_bInTable(qvTurnStep eStep) { return eStep >= 0 && eStep < QV_TURNSTEP_COUNT; }

}  // namespace

float QvTurntable::Get_fTurnStep(qvTurnStep eStep) {
  return Get_bInTable(eStep) ? static_cast<float>(s_anTurnSteps[eStep]) : 10.0f;
}

std::wstring QvTurntable::Get_wszTurnStep(qvTurnStep eStep) {
  return Get_bInTable(eStep) ? std::to_wstring(s_anTurnSteps[eStep]) + L" Degrees" : std::wstring();
}

qvTurnStep QvTurntable::Get_eStoredTurnStep() {
  const int i = QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"View.TurnStep");
  if (i < 0) return QV_TURNSTEP_1;
  // A stored 12 gives the 90 degree step and a stored -1 the 1 degree step, so the cast only ever
  // sees an index of the table.
  return i >= QV_TURNSTEP_COUNT ? QV_TURNSTEP_90 : static_cast<qvTurnStep>(i);
}

boost::shared_ptr<QvTurntable> QvTurntable::Get_spTurntable() {
  static const boost::shared_ptr<QvTurntable> s_spTurntable(new QvTurntable());
  return s_spTurntable;
}

// The base is default-constructed, not copied: a copy does not share the source's ownership, and
// its weak reference stays empty until a shared pointer takes it over.
QvTurntable::QvTurntable(const QvTurntable& source) : boost::enable_shared_from_this<QvTurntable>() {
  Reset();
  *this = source;
}

QvTurntable& QvTurntable::operator=(const QvTurntable& source) {
  // Without this test Reset would clear the very fields that are read next.
  if (this == &source) return *this;
  Reset();
  m_bRunning = source.m_bRunning;
  // The item is shared, not cloned, and its link is left alone: it does not come to point at the
  // copy.
  m_spItem = source.m_spItem;
  m_eAxis = source.m_eAxis;
  m_fAngle = source.m_fAngle;
  m_fStep = source.m_fStep;
  return *this;
}

void QvTurntable::Reset() {
  m_bRunning = false;
  m_spItem.reset();
  m_eAxis = QV_AXIS_X;
  m_fAngle = 0.0f;
  m_fStep = 10.0f;
}

qvTurntable QvTurntable::Get_eTurntable() const {
  if (!m_spItem) return QV_TURNTABLE_NOTHING;
  switch (m_spItem->Get_eItemType()) {
    case QV_ITEMTYPE_GEOMETRY: return QV_TURNTABLE_GEOMETRY;
    case QV_ITEMTYPE_CAMERA: return QV_TURNTABLE_CAMERA;
    case QV_ITEMTYPE_CELL: return QV_TURNTABLE_SLIDECELL;
    default: return QV_TURNTABLE_NOTHING;
  }
}

void QvTurntable::Start(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  Reset();
  // Stored before the kind is asked, because Get_eTurntable reads the type from m_spItem.
  m_spItem = spItem;
  const qvTurntable eKind = Get_eTurntable();
  if (eKind == QV_TURNTABLE_NOTHING) {
    Reset();
    return;
  }
  // A turntable that is not held by a shared pointer (a copy on the stack) is never pointed at.
  if (!weak_from_this().expired()) spItem->Edit_Links().m_spTurntable = Get_spThisTurntable();
  m_bRunning = true;
  // The step is copied here, so a preference changed while the item turns counts from the next
  // start.
  m_fStep = Get_fTurnStep(Get_eStoredTurnStep());
  // A keyboard lies flat and turns about the vertical; the necks turn about their length.
  if (eKind == QV_TURNTABLE_GEOMETRY) {
    const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem);
    if (spGeometry && spGeometry->Get_eInstrument() == QV_INSTRUMENT_KEYBOARD) m_eAxis = QV_AXIS_Y;
  }
}

void QvTurntable::Stop() {
  if (!m_spItem) return;
  // The link is reached through m_spItem, so it is cut before Reset drops the item. The display
  // updates come last and find no turn to apply.
  if (m_spItem->m_pLinks) m_spItem->m_pLinks->m_spTurntable.reset();
  Reset();
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

void QvTurntable::Step() {
  if (!m_spItem || !m_bRunning) return;
  // With a step of 40 the eighth tick gives 320 and the ninth reaches 360, which is stored as 0.
  m_fAngle += m_fStep;
  if (m_fAngle >= 360.0f) m_fAngle = 0.0f;
}

void QvTurntable::Get_vRotation(double* px, double* py, double* pz) const {
  if (!m_spItem) return;
  double* ap[3] = {px, py, pz};
  // The axis serves as index into x, y, z; a caller may pass null for an output it does not need.
  if (ap[m_eAxis]) *ap[m_eAxis] = m_fAngle;
}

bool QvTurntable::Get_bBBoxCenterRotation(const QvBBox& box, QvMatrix4f* pm) const {
  if (!m_spItem || !pm) return false;
  const QvVector4f c = box.Get_vCenterPt();
  // Zeroed first, since Get_vRotation writes just one of the three.
  double a[3] = {0.0, 0.0, 0.0};
  Get_vRotation(&a[0], &a[1], &a[2]);
  QvMatrix4f toCentre, rotation, back;
  // The rightmost factor acts first. With c = (2, 0, 0) and 180 degrees about y, the point (3, 0,
  // 0) moves to (1, 0, 0), turns to (-1, 0, 0) and ends at (1, 0, 0); c itself stays put.
  toCentre.SetToTransfo(c.m_fX, c.m_fY, c.m_fZ, QV_TRANSFORM_TRANSLATION);
  rotation.SetToTransfo(a[0], a[1], a[2], QV_TRANSFORM_ROTATION);
  back.SetToTransfo(-c.m_fX, -c.m_fY, -c.m_fZ, QV_TRANSFORM_TRANSLATION);
  *pm = toCentre * rotation * back;
  return true;
}

void QvTurntable::Apply_BBoxCenterRotation(const QvBBox* pBox) const {
  QvMatrix4f m;
  if (!pBox || !Get_bBBoxCenterRotation(*pBox, &m)) return;
  double gl[16];
  m.GetOpenGLMatrix(gl);
  // The product stays in the current GL matrix, so a caller that needs the old one must push it
  // before and pop it afterwards.
  glMultMatrixd(gl);
}
