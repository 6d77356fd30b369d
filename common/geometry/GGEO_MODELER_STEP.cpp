// The modelling step and sequence items: plain records that are copied, assigned and reset, their
// children copied with them; they draw nothing.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GSITEM_MAKE.h"

// ---- QvGeoModStep ----

QvGeoModStep::QvGeoModStep() : QvItem(QV_ITEMTYPE_MODSTEP) { Reset(); }

// The base is built from the item type alone and not from the source, so only what CopyOwnFields
// lists is carried over. The parent is not among it.
QvGeoModStep::QvGeoModStep(const QvGeoModStep& source) : QvItem(QV_ITEMTYPE_MODSTEP) {
  Reset();
  CopyOwnFields(source);
}

QvGeoModStep& QvGeoModStep::operator=(const QvGeoModStep& source) {
  // Assigning an item to itself is skipped, so the child list is never copied onto itself.
  if (this != &source) CopyOwnFields(source);
  return *this;
}

void QvGeoModStep::Reset() {
  m_wszName = L" ";
  m_aiValues.fill(0);
  m_awszTexts.fill(L" ");
  // The fourth value rests at 1, unlike the others.
  m_afValues = {0.0, 0.0, 0.0, 1.0};
  m_iValue = 0;
  m_vspItems.clear();
}

void QvGeoModStep::CopyOwnFields(const QvGeoModStep& source) {
  m_wszName = source.m_wszName;
  m_aiValues = source.m_aiValues;
  m_awszTexts = source.m_awszTexts;
  m_afValues = source.m_afValues;
  m_iValue = source.m_iValue;
  // CopyItem takes a pointer to a list it could change, so it is given a local copy and the const
  // source keeps its own list.
  QvItemVector vspSource = source.m_vspItems;
  QvItem::CopyItem(&vspSource, &m_vspItems, true, true);
}

boost::shared_ptr<QvItem> QvGeoModStep::Get_spNewCopy() { return Make<QvGeoModStep>(*this); }

bool QvGeoModStep::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type is not copied, yet the answer is still true; only an empty pointer
  // gives false. A true result therefore does not prove that the fields changed.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvGeoModStep> sp = boost::dynamic_pointer_cast<QvGeoModStep>(spItem)) *this = *sp;
  return true;
}

QvBBox* QvGeoModStep::Get_pbbox(qvItemBBox eKind) {
  const int i = static_cast<int>(eKind);
  // A kind outside the array gives null. Otherwise the pointer leads into this item and is valid
  // only as long as the item lives.
  return i >= 0 && i < static_cast<int>(m_bboxes.size()) ? &m_bboxes[static_cast<std::size_t>(i)] : nullptr;
}

void QvGeoModStep::Set_spParentItem(boost::shared_ptr<QvItem> spParent) {
  m_spParentItem = spParent;
  Set_bModified(true);
}

// ---- QvGeoModSequence ----

QvGeoModSequence::QvGeoModSequence() : QvItem(QV_ITEMTYPE_MODSEQ) { Reset(); }

QvGeoModSequence::QvGeoModSequence(const QvGeoModSequence& source) : QvItem(QV_ITEMTYPE_MODSEQ) {
  Reset();
  CopyOwnFields(source);
}

QvGeoModSequence& QvGeoModSequence::operator=(const QvGeoModSequence& source) {
  if (this != &source) CopyOwnFields(source);
  return *this;
}

void QvGeoModSequence::Reset() {
  m_wszName = L" ";
  m_aiValues.fill(0);
  m_vspItems.clear();
}

// The parent and the boxes stay those of the target. A field added to the class must be added here
// too, as copy construction and assignment both rely on this list.
void QvGeoModSequence::CopyOwnFields(const QvGeoModSequence& source) {
  m_wszName = source.m_wszName;
  m_aiValues = source.m_aiValues;
  QvItemVector vspSource = source.m_vspItems;
  QvItem::CopyItem(&vspSource, &m_vspItems, true, true);
}

// Goes through the copy constructor, so the copy does not take over this sequence's parent.
boost::shared_ptr<QvItem> QvGeoModSequence::Get_spNewCopy() { return Make<QvGeoModSequence>(*this); }

bool QvGeoModSequence::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvGeoModSequence> sp = boost::dynamic_pointer_cast<QvGeoModSequence>(spItem)) *this = *sp;
  return true;
}

QvBBox* QvGeoModSequence::Get_pbbox(qvItemBBox eKind) {
  const int i = static_cast<int>(eKind);
  return i >= 0 && i < static_cast<int>(m_bboxes.size()) ? &m_bboxes[static_cast<std::size_t>(i)] : nullptr;
}

void QvGeoModSequence::Set_spParentItem(boost::shared_ptr<QvItem> spParent) {
  m_spParentItem = spParent;
  Set_bModified(true);
}
