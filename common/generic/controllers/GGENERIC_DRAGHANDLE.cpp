// Drag handles, the timeline needle and the time range: construction, copies and boxes.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

namespace {

QvBBox* Box(std::array<QvBBox, QV_DRAG_BBOXES>& abbox, qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < static_cast<int>(QV_DRAG_BBOXES) ? &abbox[k] : nullptr;
}

// The shared Assign rule of the items: false for nothing, true without change for another kind.
template <class T>
bool AssignSame(T& target, const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != target.Get_eItemType()) return true;
  if (const boost::shared_ptr<T> spSource = boost::dynamic_pointer_cast<T>(spItem)) target = *spSource;
  return true;
}

}  // namespace

// ---- Drag handle ----------------------------------------------------------------------------------

QvDragHandle::QvDragHandle(qvDragHandle eKind) : QvItem(QV_ITEMTYPE_DRAGHANDLE), m_eKind(eKind) {}

QvDragHandle::QvDragHandle(const QvDragHandle& source) : QvItem(QV_ITEMTYPE_DRAGHANDLE), m_eKind(source.m_eKind) {}

QvDragHandle& QvDragHandle::operator=(const QvDragHandle& source) {
  if (this != &source) m_eKind = source.m_eKind;
  return *this;
}

boost::shared_ptr<QvItem> QvDragHandle::Get_spNewCopy() { return NewCopy_As<QvDragHandle>(); }

bool QvDragHandle::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame(*this, spItem); }

QvBBox* QvDragHandle::Get_pbbox(qvItemBBox eKind) { return Box(m_abbox, eKind); }

// ---- The nine handles of a holder -----------------------------------------------------------------

void QvDragHandles::Assert_Handles() {
  for (int k = 0; k < QV_DRAGHANDLE_COUNT; ++k) Get(static_cast<qvDragHandle>(k));
}

boost::shared_ptr<QvDragHandle> QvDragHandles::Get(qvDragHandle eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= QV_DRAGHANDLE_COUNT) return nullptr;
  if (!m_aspHandles[k]) {
    m_aspHandles[k] = Make<QvDragHandle>(eKind);
  }
  return m_aspHandles[k];
}

unsigned QvDragHandles::Get_nHandles() const {
  unsigned n = 0;
  for (const boost::shared_ptr<QvDragHandle>& spHandle : m_aspHandles) n += spHandle ? 1 : 0;
  return n;
}

// ---- Timeline needle ------------------------------------------------------------------------------

QvVector4f QvDragNeedle::m_vNeedlePos;

QvDragNeedle::QvDragNeedle(qvDragNeedle eKind) : QvItem(QV_ITEMTYPE_DRAGNEEDLE), m_eKind(eKind) {
  m_handles.Assert_Handles();
}

QvDragNeedle::QvDragNeedle(const QvDragNeedle& source) : QvItem(QV_ITEMTYPE_DRAGNEEDLE), m_eKind(source.m_eKind) {
  m_handles.Assert_Handles();
}

QvDragNeedle& QvDragNeedle::operator=(const QvDragNeedle& source) {
  if (this != &source) m_eKind = source.m_eKind;
  return *this;
}

boost::shared_ptr<QvItem> QvDragNeedle::Get_spNewCopy() { return NewCopy_As<QvDragNeedle>(); }

bool QvDragNeedle::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame(*this, spItem); }

QvBBox* QvDragNeedle::Get_pbbox(qvItemBBox eKind) { return Box(m_abbox, eKind); }

// ---- Time range -----------------------------------------------------------------------------------

QvDragRange::QvDragRange() : QvItem(QV_ITEMTYPE_DRAGRANGE) { m_handles.Assert_Handles(); }

QvDragRange::QvDragRange(const QvDragRange& source)
    : QvItem(QV_ITEMTYPE_DRAGRANGE), m_fStart(source.m_fStart), m_fEnd(source.m_fEnd) {
  m_handles.Assert_Handles();
}

QvDragRange& QvDragRange::operator=(const QvDragRange& source) {
  if (this == &source) return *this;
  m_fStart = source.m_fStart;
  m_fEnd = source.m_fEnd;
  return *this;
}

boost::shared_ptr<QvItem> QvDragRange::Get_spNewCopy() { return NewCopy_As<QvDragRange>(); }

bool QvDragRange::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame(*this, spItem); }

QvBBox* QvDragRange::Get_pbbox(qvItemBBox eKind) { return Box(m_abbox, eKind); }

boost::shared_ptr<QvDragRange> QvDragRange::m_spActiveTimeRange;

void QvDragRange::Set(bool bActive, double fStart, double fEnd) {
  m_bActive = bActive;
  m_fStart = fStart;
  m_fEnd = fEnd;
  if (bActive)
    m_spActiveTimeRange = boost::static_pointer_cast<QvDragRange>(weak_from_this().lock());
  else
    m_spActiveTimeRange.reset();
}
