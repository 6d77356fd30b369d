// Drag handles, the timeline needle and the time range: construction, copies and boxes.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

namespace {

QvBBox* Box(std::array<QvBBox, QV_ITEMBBOX_COUNT>& abbox, qvItemBBox eKind) {
  // The returned pointer is into the item's own array, so it is good only as long as the item
  // lives.
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &abbox[k] : nullptr;
}

// The shared Assign rule of the items: false for nothing, true without change for another kind.
template <class T>
bool AssignSame(T& target, const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != target.Get_eItemType()) return true;
  // T's own operator= decides what is taken over, so boxes, parent and child handles stay with the
  // target.
  if (const boost::shared_ptr<T> spSource = boost::dynamic_pointer_cast<T>(spItem)) target = *spSource;
  return true;
}

}  // namespace

// ---- Drag handle ----------------------------------------------------------------------------------

boost::shared_ptr<QvDragHandle> QvDragHandle::m_spActiveDragHandle;

QvDragHandle::QvDragHandle(qvDragHandle eKind) : QvItem(QV_ITEMTYPE_DRAGHANDLE), m_eKind(eKind) {
  Reset();
  // Reset has just put the kind back to 0, so it is set again here, and SetAxes must follow
  // because it reads the kind. For kind 2, Reset leaves x enabled and SetAxes turns that into y
  // only.
  m_eKind = eKind;
  SetAxes();
}

QvDragHandle::QvDragHandle(const QvDragHandle& source) : QvItem(QV_ITEMTYPE_DRAGHANDLE), m_eKind(source.m_eKind) {
  // The base is built afresh and Reset gives defaults; the assignment then brings over the
  // source's kind, axes, owner and press state. Recorded boxes are not copied.
  Reset();
  *this = source;
}

QvDragHandle& QvDragHandle::operator=(const QvDragHandle& source) {
  if (this == &source) return *this;
  m_eKind = source.m_eKind;
  // Copying a pressed handle copies its flags and positions, but m_spActiveDragHandle still points
  // to the source.
  m_bPressed = source.m_bPressed;
  m_bDragging = source.m_bDragging;
  m_bXEnabled = source.m_bXEnabled;
  m_bYEnabled = source.m_bYEnabled;
  m_wpOwner = source.m_wpOwner;
  m_fStartX = source.m_fStartX;
  m_fStartY = source.m_fStartY;
  m_fCurrentX = source.m_fCurrentX;
  m_fCurrentY = source.m_fCurrentY;
  m_fDragX = source.m_fDragX;
  m_fDragY = source.m_fDragY;
  m_fThreshold = source.m_fThreshold;
  return *this;
}

void QvDragHandle::Reset() {
  // Callers that want to keep their kind must restore it afterwards, together with the axes. The
  // static active handle is not touched here; ResetPosition is what releases it.
  m_eKind = QV_DRAGHANDLE_0;
  m_bPressed = m_bDragging = false;
  m_bXEnabled = true;
  m_bYEnabled = false;
  m_wpOwner.reset();
  m_fStartX = m_fStartY = m_fCurrentX = m_fCurrentY = -1000.0f;
  m_fDragX = m_fDragY = 0.0f;
  m_fThreshold = 4.0f;
}

// Edges 0 and 1 move sideways, 2 and 3 up and down, the corners and the middle both ways.
void QvDragHandle::SetAxes() {
  // A kind outside 0 to 8 matches no branch and keeps the axes it had, which after Reset means x
  // only.
  const int k = static_cast<int>(m_eKind);
  if (k == 0 || k == 1) {
    m_bXEnabled = true, m_bYEnabled = false;
  } else if (k == 2 || k == 3) {
    m_bXEnabled = false, m_bYEnabled = true;
  } else if (k >= 4 && k <= 8) {
    m_bXEnabled = m_bYEnabled = true;
  }
}

boost::shared_ptr<QvItem> QvDragHandle::Get_spNewCopy() { return NewCopy_As<QvDragHandle>(); }

bool QvDragHandle::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame(*this, spItem); }

QvBBox* QvDragHandle::Get_pbbox(qvItemBBox eKind) { return Box(m_abbox, eKind); }

bool QvDragHandle::Get_bTimelineSnapApplicable() const {
  const boost::shared_ptr<QvItem> spOwner = Get_spOwner();
  // A handle with no owner, or whose owner is gone, counts as snapping; only a cell's handle moves
  // freely in x.
  return !spOwner || spOwner->Get_eItemType() != QV_ITEMTYPE_CELL;
}

bool QvDragHandle::Get_bActiveDragHandle(QvDragHandleState* pState) {
  const boost::shared_ptr<QvDragHandle>& sp = m_spActiveDragHandle;
  // RecordPosition sets the active handle at the press, so this gives true before the drag has
  // begun; callers that need a real drag look at m_bDragging.
  if (!sp) return false;
  if (pState) {
    *pState = QvDragHandleState();
    pState->m_eKind = static_cast<int>(sp->m_eKind);
    pState->m_bDragging = sp->m_bDragging;
    pState->m_bMoveHorizontal = sp->m_bXEnabled;
    pState->m_bMoveVertical = sp->m_bYEnabled;
    pState->m_spOwner = sp->Get_spOwner();
    // Offsets are current minus start: a press recorded at x 100 and a move recorded at 130 give
    // 30. They are 0 right after the press.
    pState->m_fOffsetHorizontal = sp->m_fDragX;
    pState->m_fOffsetVertical = sp->m_fDragY;
  }
  return true;
}

void QvDragHandle::Reset_ActiveDragHandle() {
  // The local copy keeps the handle alive through the call, since ResetPosition itself empties the
  // static pointer, which may be the last reference.
  if (const boost::shared_ptr<QvDragHandle> sp = m_spActiveDragHandle) sp->ResetPosition();
  m_spActiveDragHandle.reset();
}

// ---- The nine handles of a holder -----------------------------------------------------------------

void QvDragHandles::Assert_Handles() {
  // Get fills empty slots only, so calling this again keeps the existing handles.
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
  // Counting reads the slots directly, because going through Get would create the missing handles.
  for (const boost::shared_ptr<QvDragHandle>& spHandle : m_aspHandles) n += spHandle ? 1 : 0;
  return n;
}

// ---- Timeline needle ------------------------------------------------------------------------------


QvDragNeedle::QvDragNeedle(qvDragNeedle eKind) : QvItem(QV_ITEMTYPE_DRAGNEEDLE), m_eKind(eKind) {
  m_handles.Assert_Handles();
}

QvDragNeedle::QvDragNeedle(const QvDragNeedle& source) : QvItem(QV_ITEMTYPE_DRAGNEEDLE), m_eKind(source.m_eKind) {
  m_handles.Assert_Handles();
}

QvDragNeedle& QvDragNeedle::operator=(const QvDragNeedle& source) {
  // Only the kind is taken over; the target keeps its own handles and parent.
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
  // The active flag is not copied, so a copy of the active range starts inactive, with the same
  // ends and nine new handles.
  m_handles.Assert_Handles();
}

QvDragRange& QvDragRange::operator=(const QvDragRange& source) {
  if (this == &source) return *this;
  // Assigning to the active range changes its ends in place, and it stays the active one.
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
  // The ends are stored as given, without ordering or clamping, so a start after the end is kept.
  m_fStart = fStart;
  m_fEnd = fEnd;
  // The range must already be held by a shared pointer to become active; otherwise the lock gives
  // null and the static ends up empty. An inactive call empties the static whichever range it
  // held.
  if (bActive)
    m_spActiveTimeRange = boost::static_pointer_cast<QvDragRange>(weak_from_this().lock());
  else
    m_spActiveTimeRange.reset();
}
