// Exercise steps and exercise cells: construction, copies, the step's cells and its active flag.
#include "generic/GGENERIC_EXERCISE.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/GGENERIC_SLIDE.h"

// ---- Exercise step --------------------------------------------------------------------------------

QvExStep::QvExStep() : QvItem(QV_ITEMTYPE_EXSTEP) {}

// Builds a fresh base item instead of copying the source's, so the copy starts without a parent
// link. The cells are not linked to it here either; Get_spNewCopy does that.
QvExStep::QvExStep(const QvExStep& source) : QvItem(QV_ITEMTYPE_EXSTEP) {
  QvItemVector vspSource(source.m_vspExCells);
  QvItem::CopyItem(&vspSource, &m_vspExCells, true, false);
}

QvExStep& QvExStep::operator=(const QvExStep& source) {
  if (this == &source) return *this;
  QvItemVector vspSource(source.m_vspExCells);
  QvItem::CopyItem(&vspSource, &m_vspExCells, true, false);
  // The new cells still lack their links to this step at this point. Assign calls
  // UpdateChildrenIds right after the assignment; a direct user of the operator has to do the
  // same.
  return *this;
}

boost::shared_ptr<QvItem> QvExStep::Get_spNewCopy() {
  const boost::shared_ptr<QvExStep> spCopy = boost::make_shared<QvExStep>(*this);
  ColorMap_Register(spCopy);
  // Linking has to wait until make_shared has finished, because weak_from_this() is still empty
  // inside the constructor and the cells would get no parent.
  spCopy->UpdateChildrenIds();
  return spCopy;
}

bool QvExStep::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type changes nothing yet still yields true; false is kept for a null item.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvExStep>(spItem);
  UpdateChildrenIds();
  return true;
}

unsigned QvExStep::Get_nItems(unsigned ziRoot) { return ziRoot == 0 ? static_cast<unsigned>(m_vspExCells.size()) : 0; }

boost::shared_ptr<QvItem> QvExStep::Get_spItem(unsigned ziRoot, unsigned zi) {
  return ziRoot == 0 && zi < m_vspExCells.size() ? m_vspExCells[zi] : nullptr;
}

QvItemVector* QvExStep::Get_pvspItems(unsigned ziRoot) { return ziRoot == 0 ? &m_vspExCells : nullptr; }

void QvExStep::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spCell : m_vspExCells) {
    if (!spCell) continue;
    spCell->m_id.m_eParentType = m_id.m_eType;
    spCell->m_id.m_ziParentIndex = m_id.m_ziIndex;
    // The cell gets a raw pointer to this step's member list, so it holds good only while the step
    // lives and the cell stays in that list.
    spCell->Set_pvpParentContainer(&m_vspExCells);
    spCell->Set_spParentItem(spThis);
  }
}

void QvExStep::Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell) {
  if (!spExCell) return;
  m_vspExCells.push_back(spExCell);
  // Sets the container and parent links only; the parent fields in the cell's id are written by
  // UpdateChildrenIds.
  spExCell->Set_pvpParentContainer(&m_vspExCells);
  spExCell->Set_spParentItem(weak_from_this().lock());
}

boost::shared_ptr<QvExCell> QvExStep::Get_spExCell(unsigned zi) {
  return boost::dynamic_pointer_cast<QvExCell>(Get_spItem(0, zi));
}

bool QvExStep::Get_bActiveExStep() {
  // An empty parent or a parent of another class casts to null, which gives false instead of a
  // dereference.
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(Get_spParentItem());
  return spSlide && spSlide->Get_spActiveExStep().get() == this;
}

// ---- Exercise cell --------------------------------------------------------------------------------

QvExCell::QvExCell(qvCreatedSlideCell eCreated)
    : QvItem(QV_ITEMTYPE_EXCELL), m_eCreated(eCreated), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {}

QvExCell::QvExCell(const QvExCell& source)
    : QvItem(QV_ITEMTYPE_EXCELL), m_eCreated(source.m_eCreated), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {}

QvExCell& QvExCell::operator=(const QvExCell& source) {
  // Only the kind is taken over. The target keeps its own uuid, parent and generated slide cell,
  // so Assign does not change a cell's identity.
  if (this != &source) m_eCreated = source.m_eCreated;
  return *this;
}

boost::shared_ptr<QvItem> QvExCell::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spCopy = boost::make_shared<QvExCell>(*this);
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvExCell::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvExCell>(spItem);
  return true;
}

std::wstring QvExCell::Get_wszUuid() const { return boost::uuids::to_wstring(m_uuid); }

boost::shared_ptr<QvExStep> QvExCell::Get_spParentExStep() {
  return boost::dynamic_pointer_cast<QvExStep>(Get_spParentItem());
}
