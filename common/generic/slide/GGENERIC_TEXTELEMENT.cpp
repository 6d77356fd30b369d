// Text elements: construction and copying, visibility, the text ranges of their cells and their
// colour.
#include "generic/slide/GGENERIC_TEXTELEMENT.h"

#include <boost/make_shared.hpp>

#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "images/QvTextAttributes.h"

QvTextElement::QvTextElement(qvTextElement eElement)
    : QvItem(QV_ITEMTYPE_TEXTELEMENT), m_eTextElement(eElement), m_iChangeName(QV_CHORDNOTATION_NAMES) {}

QvTextElement::QvTextElement(const QvTextElement& source) : QvTextElement(source.m_eTextElement) { *this = source; }

QvTextElement& QvTextElement::operator=(const QvTextElement& source) {
  if (this == &source) return *this;
  m_eTextElement = source.m_eTextElement;
  m_iChangeName = source.m_iChangeName;
  m_ranges = source.m_ranges;
  m_vspCells.clear();
  for (const boost::shared_ptr<QvItem>& spCell : source.m_vspCells)
    if (spCell) m_vspCells.push_back(spCell->Get_spNewCopy());
  return *this;
}

boost::shared_ptr<QvItem> QvTextElement::Get_spNewCopy() { return boost::make_shared<QvTextElement>(*this); }

bool QvTextElement::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(spItem)) *this = *sp;
  return true;
}

void QvTextElement::Reset() {
  m_eTextElement = static_cast<qvTextElement>(0);
  m_iChangeName = QV_CHORDNOTATION_NAMES;
  m_vspCells.clear();
  m_ranges = qvTextRanges();
}

void QvTextElement::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  QvItem::Set_bModified(bModified);
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

void QvTextElement::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spCell : m_vspCells)
    if (spCell) spCell->Set_spParentItem(spThis);
}

bool QvTextElement::Get_bVisibleTextElement(qvTextElement eElement, qvTextFilter eFilter) {
  if (eFilter != QV_TEXTFILTER_NORMAL) return true;
  switch (eElement) {
    case QV_TEXTELEMENT_TEMPO:
    case QV_TEXTELEMENT_HARMONY:
    case QV_TEXTELEMENT_CHORD:
    case QV_TEXTELEMENT_MELODY:
    case QV_TEXTELEMENT_DRUMS:
    case QV_TEXTELEMENT_COMMENT: return false;
    default: return true;
  }
}

void QvTextElement::TextCells_Add(const boost::shared_ptr<QvTextCell>& spCell) {
  if (!spCell) return;
  m_vspCells.push_back(spCell);
  Set_bModified(true);
}

boost::shared_ptr<QvTextCell> QvTextElement::Get_spTextCell(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_vspCells.size()) return {};
  return boost::dynamic_pointer_cast<QvTextCell>(m_vspCells[static_cast<std::size_t>(i)]);
}

std::wstring QvTextElement::UpdateTextRanges(qvTextFilter eFilter, unsigned uLocation, bool bNewline) {
  const int iLocation = static_cast<int>(uLocation);
  if (m_ranges.Location(eFilter) != iLocation) {
    m_ranges.Location(eFilter) = iLocation;
    Set_bModified(true);
  }
  std::wstring wszText;
  int iPos = iLocation;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspCells) {
    const boost::shared_ptr<QvTextCell> spCell = boost::dynamic_pointer_cast<QvTextCell>(spItem);
    if (!spCell) continue;
    const std::wstring wszCell = spCell->Get_wszText(static_cast<qvChordNotation>(m_iChangeName));
    const int iLength = static_cast<int>(wszCell.size());
    if (spCell->m_ranges.Location(eFilter) != iPos || spCell->m_ranges.Length(eFilter) != iLength) {
      spCell->m_ranges.Location(eFilter) = iPos;
      spCell->m_ranges.Length(eFilter) = iLength;
      spCell->Set_bModified(true);
    }
    wszText += wszCell;
    iPos += iLength;
  }
  if (bNewline) {
    wszText += L"\n";
    ++iPos;
  }
  if (m_ranges.Length(eFilter) != iPos - iLocation) {
    m_ranges.Length(eFilter) = iPos - iLocation;
    Set_bModified(true);
  }
  return wszText;
}

int QvTextElement::Get_cForegroundTextColor(double* prgba) {
  const boost::shared_ptr<QvTextAttributes> spStyle = QvTextAttributes::Get_spTextAttributes(m_eTextElement);
  if (!spStyle) return 0;
  for (int zi = 0; zi < 4; ++zi) prgba[zi] = spStyle->m_fColor[zi];
  for (const boost::shared_ptr<QvItem>& spItem : m_vspCells) {
    const boost::shared_ptr<QvTextCell> spCell = boost::dynamic_pointer_cast<QvTextCell>(spItem);
    if (spCell && spCell->Get_bPendingEdit(m_eTextElement)) {
      prgba[0] = 1.0, prgba[1] = 0.0, prgba[2] = 0.0, prgba[3] = 1.0;
      return 1;
    }
  }
  return 0;
}
