// I/O slots: their names, the two ends of a link, and the values a link copies between slide cells.
#include "generic/items/GGENERIC_IOSLOT.h"

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Copies one musical value along a link between two slots, from the slide cell at the source end
// to the one at the target end. Apply finds both parent items through Get_spItemSrc and
// Get_spItemTarget, then picks a getter and setter by the slot kind. The accessors defined here go
// through Read and Write, which use Cell to narrow an item to a slide cell. Links and parents are
// weak pointers, so both ends are looked up again on each call, and an end that has been destroyed
// counts as not there.
QvSlideCell* Cell(const boost::shared_ptr<QvItem>& spItem) {
  // The result is borrowed from spItem, so it is valid only while some shared pointer holds the
  // item.
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? dynamic_cast<QvSlideCell*>(spItem.get()) : nullptr;
}

// The member pointer chooses the field and fixes T. A caller cannot tell a missing cell from a
// cell whose field really is 0.
template <class T>
T Read(const boost::shared_ptr<QvItem>& spItem, T QvSlideCell::*pField) {
  const QvSlideCell* pCell = Cell(spItem);
  return pCell ? pCell->*pField : static_cast<T>(0);
}

// T is deduced from the value and from the member pointer, so pairing a value of one enum with a
// field of another does not compile.
template <class T>
void Write(T value, const boost::shared_ptr<QvItem>& spItem, T QvSlideCell::*pField) {
  QvSlideCell* pCell = Cell(spItem);
  if (!pCell || pCell->*pField == value) return;
  pCell->*pField = value;
  pCell->Set_bModified(true);
}

}  // namespace

// ---- Item -----------------------------------------------------------------------------------------

QvIOSlot::QvIOSlot() : QvItem(QV_ITEMTYPE_IOSLOT) { Reset(); }

// The base is built from the item type, not from the source, so nothing that QvItem itself holds
// comes across; the boxes start at their defaults too.
QvIOSlot::QvIOSlot(const QvIOSlot& source) : QvItem(QV_ITEMTYPE_IOSLOT) {
  Reset();
  *this = source;
}

// The link is copied in one direction only. If A and C are linked to each other and B is assigned
// from A, B points to C while C still points to A.
QvIOSlot& QvIOSlot::operator=(const QvIOSlot& source) {
  if (this == &source) return *this;
  m_eSide = source.m_eSide;
  m_eSlot = source.m_eSlot;
  m_wpLinkedSlot = source.m_wpLinkedSlot;
  return *this;
}

// Only this end lets go: a slot that links here keeps its own pointer to this one.
void QvIOSlot::Reset() {
  m_eSide = QV_IOSIDE_INPUT;
  m_eSlot = QV_IOSLOT_TONIC;
  m_wpLinkedSlot.reset();
}

boost::shared_ptr<QvItem> QvIOSlot::Get_spNewCopy() { return NewCopy_As<QvIOSlot>(); }

bool QvIOSlot::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvIOSlot>(spItem); }

std::wstring QvIOSlot::Get_wszName() {
  return QvMusicUtils::Get_wszIOSide(m_eSide, false) + L" " + QvMusicUtils::Get_wszIOSlot(m_eSlot);
}

void QvIOSlot::Draw_Screen_HitBBox() {
  m_abbox[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

// ---- Routing --------------------------------------------------------------------------------------

namespace {

bool End(const QvIOSlot* pSlot, boost::shared_ptr<QvItem>* pspItem, qvIOSlot* peSlot) {
  if (!pSlot) return false;
  // The cast is needed because Get_spParentItem is not const. The parent is checked before either
  // output is written, and each output may be null when the caller does not want it.
  const boost::shared_ptr<QvItem> spParent = const_cast<QvIOSlot*>(pSlot)->Get_spParentItem();
  if (!spParent) return false;
  if (pspItem) *pspItem = spParent;
  if (peSlot) *peSlot = pSlot->m_eSlot;
  return true;
}

}  // namespace

// Either end may be asked. With A's Output slot and B's Input slot linked to each other, both
// slots answer A here and B from Get_spItemTarget. Only this slot's side is examined; the linked
// slot is taken to be the opposite end.
bool QvIOSlot::Get_spItemSrc(boost::shared_ptr<QvItem>* pspItem, qvIOSlot* peSlot) {
  // The local shared pointer keeps the linked slot alive while End works on its raw pointer.
  const boost::shared_ptr<QvIOSlot> spLinked = Get_spLinkedSlot();
  if (!spLinked) return false;
  return End(m_eSide == QV_IOSIDE_INPUT ? spLinked.get() : this, pspItem, peSlot);
}

bool QvIOSlot::Get_spItemTarget(boost::shared_ptr<QvItem>* pspItem, qvIOSlot* peSlot) {
  const boost::shared_ptr<QvIOSlot> spLinked = Get_spLinkedSlot();
  if (!spLinked) return false;
  return End(m_eSide == QV_IOSIDE_INPUT ? this : spLinked.get(), pspItem, peSlot);
}

bool QvIOSlot::Apply() {
  boost::shared_ptr<QvItem> spSrc, spTarget;
  qvIOSlot eSrc = QV_IOSLOT_TONIC, eTarget = QV_IOSLOT_TONIC;
  if (!Get_spItemSrc(&spSrc, &eSrc) || !Get_spItemTarget(&spTarget, &eTarget)) return false;
  // A link carries one kind of value: a note slot feeds a note slot, a tonic slot a tonic slot.
  if (eSrc != eTarget) return false;
  // A derived value, not an edit: the switch comes back on however the copy ends.
  const QvScopeNoModifiedFlag noModified;
  // A source that is not a slide cell does not stop the copy: its getter gives 0, and that 0 is
  // written to a target cell.
  switch (eSrc) {
    case QV_IOSLOT_TONIC: SetItem_eTableTonic(GetItem_eTableTonic(spSrc), spTarget); break;
    case QV_IOSLOT_MODE: SetItem_eTableMode(GetItem_eTableMode(spSrc), spTarget); break;
    case QV_IOSLOT_INTERVAL: SetItem_eInterval(GetItem_eInterval(spSrc), spTarget); break;
    case QV_IOSLOT_ROOT_CHORD: {
      const qvNote eNote = GetItem_eNote(spSrc);
      const qvChord eChord = GetItem_eChord(spSrc);
      SetItem_eNote(eNote, spTarget);
      SetItem_eChord(eChord, spTarget);
      break;
    }
    case QV_IOSLOT_ROOT_SCALE: {
      const qvNote eNote = GetItem_eNote(spSrc);
      const qvScale eScale = GetItem_eScale(spSrc);
      SetItem_eNote(eNote, spTarget);
      SetItem_eScale(eScale, spTarget);
      break;
    }
    case QV_IOSLOT_NOTE: SetItem_eNote(GetItem_eNote(spSrc), spTarget); break;
    case QV_IOSLOT_CHORD: SetItem_eChord(GetItem_eChord(spSrc), spTarget); break;
    case QV_IOSLOT_SCALE: SetItem_eScale(GetItem_eScale(spSrc), spTarget); break;
    case QV_IOSLOT_COLOR: SetItem_kColor(GetItem_kColor(spSrc), spTarget); break;
    default: SetItem_wszText(GetItem_wszText(spSrc), spTarget); break;
  }
  return false;
}

// ---- Values ---------------------------------------------------------------------------------------

qvNote QvIOSlot::GetItem_eNote(const boost::shared_ptr<QvItem>& spItem) { return Read(spItem, &QvSlideCell::m_eRootNote); }
// The note, root-chord and root-scale kinds all end up in m_eRootNote, so links of these kinds
// into one cell overwrite each other's note.
void QvIOSlot::SetItem_eNote(qvNote eNote, const boost::shared_ptr<QvItem>& spItem) {
  Write(eNote, spItem, &QvSlideCell::m_eRootNote);
}
qvChord QvIOSlot::GetItem_eChord(const boost::shared_ptr<QvItem>& spItem) { return Read(spItem, &QvSlideCell::m_eChord); }
void QvIOSlot::SetItem_eChord(qvChord eChord, const boost::shared_ptr<QvItem>& spItem) {
  Write(eChord, spItem, &QvSlideCell::m_eChord);
}
qvScale QvIOSlot::GetItem_eScale(const boost::shared_ptr<QvItem>& spItem) { return Read(spItem, &QvSlideCell::m_eScale); }
void QvIOSlot::SetItem_eScale(qvScale eScale, const boost::shared_ptr<QvItem>& spItem) {
  Write(eScale, spItem, &QvSlideCell::m_eScale);
}
qvInterval QvIOSlot::GetItem_eInterval(const boost::shared_ptr<QvItem>& spItem) {
  return Read(spItem, &QvSlideCell::m_eInterval);
}
void QvIOSlot::SetItem_eInterval(qvInterval eInterval, const boost::shared_ptr<QvItem>& spItem) {
  Write(eInterval, spItem, &QvSlideCell::m_eInterval);
}
qvChordProgression QvIOSlot::GetItem_eChordProgression(const boost::shared_ptr<QvItem>& spItem) {
  return Read(spItem, &QvSlideCell::m_eChordProgression);
}
void QvIOSlot::SetItem_eChordProgression(qvChordProgression eProgression, const boost::shared_ptr<QvItem>& spItem) {
  Write(eProgression, spItem, &QvSlideCell::m_eChordProgression);
}
qvTableMode QvIOSlot::GetItem_eTableMode(const boost::shared_ptr<QvItem>& spItem) {
  return Read(spItem, &QvSlideCell::m_eTableMode);
}
void QvIOSlot::SetItem_eTableMode(qvTableMode eMode, const boost::shared_ptr<QvItem>& spItem) {
  Write(eMode, spItem, &QvSlideCell::m_eTableMode);
}
qvTableTonic QvIOSlot::GetItem_eTableTonic(const boost::shared_ptr<QvItem>& spItem) {
  return Read(spItem, &QvSlideCell::m_eTableTonic);
}
// The table tonic is a separate field from the root note, so a tonic link leaves the cell's note
// as it was.
void QvIOSlot::SetItem_eTableTonic(qvTableTonic eTonic, const boost::shared_ptr<QvItem>& spItem) {
  Write(eTonic, spItem, &QvSlideCell::m_eTableTonic);
}
