// The current targets of each kind and the roles of an item in a drag: both are copies of item
// ids, so they survive the rebuilding of item trees as long as ids stay stable, and both can name
// an item that no longer exists.
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"

namespace {

// The target slot of every kind that has one; slots 15, 16 and 17 belong to no kind.
struct qvTargetSlot {
  qvItemType eType;
  qvTargetID eSlot;
};
// A lookup scans this table from the top and takes the first match, so a kind needs exactly one
// row. The editable-item and top-geometry slots have no row, because Set_bTarget fills them as a
// side effect of setting another slot.
constexpr qvTargetSlot s_targetSlots[] = {
    {QV_ITEMTYPE_PROJECT, QV_TARGETID_PROJECT},
    {QV_ITEMTYPE_MEDIA_ENTRY, QV_TARGETID_MEDIA_ENTRY},
    {QV_ITEMTYPE_TRACK, QV_TARGETID_TRACK},
    {QV_ITEMTYPE_REGION, QV_TARGETID_REGION},
    {QV_ITEMTYPE_NOTE, QV_TARGETID_NOTE},
    {QV_ITEMTYPE_SLIDE, QV_TARGETID_SLIDE},
    {QV_ITEMTYPE_SECTION, QV_TARGETID_SECTION},
    {QV_ITEMTYPE_VOXLINE, QV_TARGETID_VOXLINE},
    {QV_ITEMTYPE_CHANGE, QV_TARGETID_CHANGE},
    {QV_ITEMTYPE_AUDIO, QV_TARGETID_AUDIO},
    {QV_ITEMTYPE_MIDI, QV_TARGETID_MIDI},
    {QV_ITEMTYPE_IMAGE, QV_TARGETID_IMAGE},
    {QV_ITEMTYPE_MOVIE, QV_TARGETID_MOVIE},
    {QV_ITEMTYPE_PARAMETER, QV_TARGETID_PARAMETER},
    {QV_ITEMTYPE_INSPECTORENTRY, QV_TARGETID_INSPECTORENTRY},
    {QV_ITEMTYPE_GEOMETRY, QV_TARGETID_GEOMETRY},
    {QV_ITEMTYPE_POINT, QV_TARGETID_POINT},
    {QV_ITEMTYPE_CURVE, QV_TARGETID_CURVE},
    {QV_ITEMTYPE_SURFACE, QV_TARGETID_SURFACE},
    {QV_ITEMTYPE_POLYMESH, QV_TARGETID_POLYMESH},
    {QV_ITEMTYPE_CAMERA, QV_TARGETID_CAMERA},
    {QV_ITEMTYPE_LIGHT, QV_TARGETID_LIGHT},
    {QV_ITEMTYPE_MATERIAL, QV_TARGETID_MATERIAL},
    {QV_ITEMTYPE_GRID, QV_TARGETID_GRID},
    {QV_ITEMTYPE_KEYFRAME, QV_TARGETID_KEYFRAME},
    {QV_ITEMTYPE_CANVAS, QV_TARGETID_CANVAS},
    {QV_ITEMTYPE_CELL, QV_TARGETID_CELL},
    {QV_ITEMTYPE_SLIDE_TABLECELL, QV_TARGETID_TABLECELL},
    {QV_ITEMTYPE_STAFF, QV_TARGETID_STAFF},
    {QV_ITEMTYPE_NOTE_GROUP, QV_TARGETID_NOTE_GROUP},
    {QV_ITEMTYPE_NOTATION, QV_TARGETID_NOTATION},
    {QV_ITEMTYPE_AUTONOTATION, QV_TARGETID_AUTONOTATION},
    {QV_ITEMTYPE_STAFFCURSOR, QV_TARGETID_STAFFCURSOR},
    {QV_ITEMTYPE_STAFFGROUP, QV_TARGETID_STAFFGROUP},
};

// The signed test rejects negative values and the unsigned one rejects anything from
// QV_TARGETID_COUNT up.
bool Get_bValidSlot(qvTargetID eSlot) {
  return static_cast<int>(eSlot) >= 0 && static_cast<unsigned>(eSlot) < QV_TARGETID_COUNT;
}

// Does no range check of its own: pass a slot that came from the table, is a named constant or has
// passed Get_bValidSlot.
QvId& Slot(qvTargetID eSlot) { return QvItem::m_systemInfo.m_idTargets[eSlot]; }

}  // namespace

// ---- Targets ------------------------------------------------------------------------------------

int QvScopeEditableTargetHeld::s_nHeld = 0;

// On false *peSlot is left unwritten, so read it only after true. A null peSlot just asks whether
// the kind has a slot.
bool QvItem::ItemType_To_TargetID(qvItemType eType, qvTargetID* peSlot) {
  for (const qvTargetSlot& entry : s_targetSlots) {
    if (entry.eType != eType) continue;
    if (peSlot) *peSlot = entry.eSlot;
    return true;
  }
  return false;
}

// Compares ids, not objects, so another object carrying the same id is the target too. The range
// test must come first, since Slot indexes unchecked.
bool QvItem::Get_bTarget(qvTargetID eSlot) { return Get_bValidSlot(eSlot) && Slot(eSlot) == m_id; }

void QvItem::Set_bTarget(qvTargetID eSlot, bool bOn) {
  if (!Get_bValidSlot(eSlot)) return;
  if (bOn) {
    Slot(eSlot) = m_id;
    // The editable-item slot follows the latest editable item set into any slot, unless a
    // QvScopeEditableTargetHeld is holding it.
    if (Get_bEditableItemType(m_id.m_eType) && !QvScopeEditableTargetHeld::Get_bHeld())
      Slot(QV_TARGETID_EDITABLE_ITEM) = m_id;
  } else if (Slot(eSlot) == m_id) {
    // Only the current target can clear the slot: after A on, B on, A off, the slot still names B.
    Slot(eSlot) = QvId();
  }
}

bool QvItem::Get_bTarget() {
  qvTargetID eSlot;
  // eSlot has no value until the lookup succeeds, so the order of the two operands matters.
  return ItemType_To_TargetID(m_id.m_eType, &eSlot) && Get_bTarget(eSlot);
}

void QvItem::Set_bTarget(bool bOn) {
  qvTargetID eSlot;
  if (!ItemType_To_TargetID(m_id.m_eType, &eSlot)) return;
  Set_bTarget(eSlot, bOn);
  // A geometry nested in another geometry leaves this slot as it was, and so does switching a
  // target off.
  if (bOn && m_id.m_eType == QV_ITEMTYPE_GEOMETRY && m_id.m_eParentType != QV_ITEMTYPE_GEOMETRY)
    Slot(QV_TARGETID_TOP_GEOMETRY) = m_id;
}

// ---- Drag and drop ------------------------------------------------------------------------------

bool QvItem::Get_bDragDropCandidate() {
  const QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  if (!pState || !pState->m_bInternalDrag) return false;
  // A candidate has the same kind as the dragged item but is not that item; the accept rules in
  // Get_bValidDropTarget are not consulted here.
  return m_id.m_eType == pState->m_idSource.m_eType && !(m_id == pState->m_idSource);
}

bool QvItem::Get_bDragDropTarget() const {
  const QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  return pState && pState->m_bInternalDrag && pState->m_idTarget == m_id;
}

void QvItem::Set_bDragDropTarget(bool bOn) {
  // Off empties the target whichever item it names, unlike Set_bTarget. When the target moves,
  // switch the old item off before the new one on.
  if (QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState())
    pState->m_idTarget = bOn ? m_id : QvId();
}

bool QvItem::Get_bDragDropSrc() {
  const QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  return pState && pState->m_bInternalDrag && pState->m_idSource == m_id;
}

void QvItem::Set_bDragDropSrc(bool bOn) {
  // The id is stored even when no internal drag is running, but Get_bDragDropSrc reports it only
  // while m_bInternalDrag is set.
  if (QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState())
    pState->m_idSource = bOn ? m_id : QvId();
}

// ---- The host's default drag state --------------------------------------------------------------

QvDragDropState* QvItemHost::Get_pDragDropState() {
  // Built on the first call and kept until the program ends; every caller gets the same object and
  // must not delete it.
  static QvDragDropState s_dragDropState;
  return &s_dragDropState;
}

bool QvItemHost::Get_bValidDropTarget(const QvId& id) {
  const QvDragDropState* pState = Get_pDragDropState();
  if (!pState || id == pState->m_idSource) return false;
  // Acceptance depends on the two kinds alone, the receiving kind first and the dragged kind
  // second.
  return QvItem::Get_bAcceptsDragDrop(id.m_eType, pState->m_idSource.m_eType);
}
