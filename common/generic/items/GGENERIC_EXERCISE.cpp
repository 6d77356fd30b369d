// Exercise steps and exercise cells: construction, copies, the step's cells and its active flag.
#include "generic/items/GGENERIC_EXERCISE.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GSITEM_MAKE.h"

// ---- Exercise step --------------------------------------------------------------------------------

QvExStep::QvExStep() : QvItem(QV_ITEMTYPE_EXSTEP) {}

QvExStep::QvExStep(const QvExStep& source) : QvItem(QV_ITEMTYPE_EXSTEP) { *this = source; }

QvExStep& QvExStep::operator=(const QvExStep& source) {
  if (this == &source) return *this;
  QvItemVector vspSource(source.m_vspExCells);
  QvItem::CopyItem(&vspSource, &m_vspExCells, true, false);
  QvItemVector vspSubSteps(source.m_vspSubSteps);
  QvItem::CopyItem(&vspSubSteps, &m_vspSubSteps, true, false);
  m_values = source.m_values;
  return *this;
}

boost::shared_ptr<QvItem> QvExStep::Get_spNewCopy() {
  const boost::shared_ptr<QvExStep> spCopy = Make<QvExStep>(*this);
  spCopy->UpdateChildrenIds();
  return spCopy;
}

bool QvExStep::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvExStep>(spItem);
  UpdateChildrenIds();
  return true;
}

unsigned QvExStep::Get_nItems(unsigned ziRoot) {
  const QvItemVector* pv = Get_pvspItems(ziRoot);
  return pv ? static_cast<unsigned>(pv->size()) : 0;
}

boost::shared_ptr<QvItem> QvExStep::Get_spItem(unsigned ziRoot, unsigned zi) {
  const QvItemVector* pv = Get_pvspItems(ziRoot);
  return pv && zi < pv->size() ? (*pv)[zi] : nullptr;
}

QvItemVector* QvExStep::Get_pvspItems(unsigned ziRoot) {
  return ziRoot == 0 ? &m_vspExCells : (ziRoot == 1 ? &m_vspSubSteps : nullptr);
}

void QvExStep::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (QvItemVector* pv : {&m_vspExCells, &m_vspSubSteps})
    for (const boost::shared_ptr<QvItem>& spChild : *pv) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(pv);
      spChild->Set_spParentItem(spThis);
    }
}

void QvExStep::Add_spExStep(const boost::shared_ptr<QvExStep>& spSubStep) {
  if (!spSubStep || spSubStep.get() == this) return;
  m_vspSubSteps.push_back(spSubStep);
  spSubStep->Set_pvpParentContainer(&m_vspSubSteps);
  spSubStep->Set_spParentItem(weak_from_this().lock());
}

void QvExStep::Add_spExCell(const boost::shared_ptr<QvExCell>& spExCell) {
  if (!spExCell) return;
  m_vspExCells.push_back(spExCell);
  spExCell->Set_pvpParentContainer(&m_vspExCells);
  spExCell->Set_spParentItem(weak_from_this().lock());
}

boost::shared_ptr<QvExCell> QvExStep::Get_spExCell(unsigned zi) {
  return boost::dynamic_pointer_cast<QvExCell>(Get_spItem(0, zi));
}

bool QvExStep::Get_bActiveExStep() {
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(Get_spParentItem());
  return spSlide && spSlide->Get_spActiveExStep().get() == this;
}

// ---- Exercise cell --------------------------------------------------------------------------------

QvExCell::QvExCell(qvCreatedSlideCell eCreated)
    : QvItem(QV_ITEMTYPE_EXCELL), m_eCreated(eCreated), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {}

QvExCell::QvExCell(const QvExCell& source)
    : QvItem(QV_ITEMTYPE_EXCELL), m_eCreated(source.m_eCreated), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {
  *this = source;
}

QvExCell& QvExCell::operator=(const QvExCell& source) {
  if (this == &source) return *this;
  m_eCreated = source.m_eCreated;
  m_wszName = source.m_wszName;
  m_wszScript = source.m_wszScript;
  m_iExTarget = source.m_iExTarget;
  m_eSlideTable = source.m_eSlideTable;
  return *this;
}

void QvExCell::Set_eCreatedSlideCell(qvCreatedSlideCell eCreated) {
  if (eCreated == m_eCreated) return;
  m_eCreated = eCreated;
  Set_bModified(true);
}

bool QvExCell::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvExCell::Set_wszScript(const std::wstring& wszScript) {
  if (wszScript == m_wszScript) return;
  m_wszScript = wszScript;
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvExCell::Get_spNewCopy() { return NewCopy_As<QvExCell>(); }

bool QvExCell::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvExCell>(spItem); }

std::wstring QvExCell::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

boost::shared_ptr<QvExStep> QvExCell::Get_spParentExStep() {
  return boost::dynamic_pointer_cast<QvExStep>(Get_spParentItem());
}
