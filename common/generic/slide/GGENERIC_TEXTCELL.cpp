// Text cells: construction and copying.
#include "generic/slide/GGENERIC_TEXTCELL.h"

#include <boost/make_shared.hpp>

QvTextCell::QvTextCell(qvTextElement eElement) : QvItem(QV_ITEMTYPE_TEXTCELL), m_eTextElement(eElement), m_iCell(0) {}

QvTextCell::QvTextCell(const QvTextCell& source) : QvTextCell(source.m_eTextElement) { *this = source; }

QvTextCell& QvTextCell::operator=(const QvTextCell& source) {
  m_eTextElement = source.m_eTextElement;
  m_iCell = source.m_iCell;
  m_ranges = source.m_ranges;
  return *this;
}

boost::shared_ptr<QvItem> QvTextCell::Get_spNewCopy() { return boost::make_shared<QvTextCell>(*this); }

bool QvTextCell::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextCell> sp = boost::dynamic_pointer_cast<QvTextCell>(spItem)) *this = *sp;
  return true;
}
