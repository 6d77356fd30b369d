// Text cells: construction and copying, the source's text and the cell's colour.
#include "generic/slide/GGENERIC_TEXTCELL.h"

#include <boost/make_shared.hpp>

#include "images/QvTextAttributes.h"
#include "music/GMUSIC_TEMP.h"

QvTextCell::QvTextCell(qvTextElement eElement) : QvItem(QV_ITEMTYPE_TEXTCELL), m_eTextElement(eElement), m_iCell(0) {}

QvTextCell::QvTextCell(qvTextElement eElement, unsigned ziCell, const boost::shared_ptr<QvItem>& spSource)
    : QvItem(QV_ITEMTYPE_TEXTCELL), m_eTextElement(eElement), m_iCell(static_cast<int>(ziCell)), m_wpSource(spSource) {}

QvTextCell::QvTextCell(const QvTextCell& source) : QvTextCell(source.m_eTextElement) { *this = source; }

QvTextCell& QvTextCell::operator=(const QvTextCell& source) {
  m_eTextElement = source.m_eTextElement;
  m_iCell = source.m_iCell;
  m_ranges = source.m_ranges;
  m_wpSource = source.m_wpSource;
  return *this;
}

boost::shared_ptr<QvItem> QvTextCell::Get_spNewCopy() { return boost::make_shared<QvTextCell>(*this); }

bool QvTextCell::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextCell> sp = boost::dynamic_pointer_cast<QvTextCell>(spItem)) *this = *sp;
  return true;
}

void QvTextCell::Reset() {
  m_eTextElement = static_cast<qvTextElement>(0);
  m_iCell = 0;
  m_ranges = qvTextRanges();
  m_wpSource.reset();
}

void QvTextCell::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  QvItem::Set_bModified(bModified);
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

std::wstring QvTextCell::Get_wszText(qvChordNotation eNotation) const {
  const boost::shared_ptr<QvItem> spSource = m_wpSource.lock();
  if (!spSource) return std::wstring();
  return spSource->Get_wszTextCell(m_eTextElement, static_cast<unsigned>(m_iCell), eNotation);
}

bool QvTextCell::Set_wszText(const std::wstring& wszText, qvChordNotation eNotation) {
  const boost::shared_ptr<QvItem> spSource = m_wpSource.lock();
  if (!spSource) return false;
  return spSource->Set_wszTextCell(m_eTextElement, static_cast<unsigned>(m_iCell), eNotation, wszText.c_str());
}

bool QvTextCell::Get_bPendingEdit(qvTextElement eElement) const {
  const boost::shared_ptr<QvItem> spSource = m_wpSource.lock();
  if (!spSource) return false;
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(spSource->Get_spTemp());
  return spTemp && spTemp->Get_bEditing(eElement, static_cast<unsigned>(m_iCell));
}

bool QvTextCell::Get_cForegroundTextColor(qvTextElement eElement, double* prgba) const {
  const boost::shared_ptr<QvTextAttributes> spStyle = QvTextAttributes::Get_spTextAttributes(eElement);
  if (!spStyle) return false;
  for (int zi = 0; zi < 4; ++zi) prgba[zi] = spStyle->m_fColor[zi];
  if (!Get_bPendingEdit(eElement)) return false;
  prgba[0] = 1.0, prgba[1] = 0.0, prgba[2] = 0.0, prgba[3] = 1.0;
  return true;
}

void QvTextCell::Set(qvTextElement eElement, unsigned ziCell, const boost::shared_ptr<QvItem>& spSource) {
  if (m_eTextElement != eElement) {
    m_eTextElement = eElement;
    Set_bModified(true);
  }
  if (m_iCell != static_cast<int>(ziCell)) {
    m_iCell = static_cast<int>(ziCell);
    Set_bModified(true);
  }
  if (m_wpSource.lock() != spSource) {
    m_wpSource = spSource;
    Set_bModified(true);
  }
}
