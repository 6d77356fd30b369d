// Scratch text carriers and comments: their text, text cells and modified marks.
#include "music/GMUSIC_TEMP.h"

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_UTILS_CELLS.h"

namespace {

// The carrier's rejected text stands in for the item's own in that one cell.
bool Rejected(const boost::shared_ptr<QvItem>& spCarrier, qvTextElement eElement, unsigned zi) {
  // The cast of a null carrier gives null, so an item without a carrier simply has no rejected
  // text.
  const QvTemp* pTemp = dynamic_cast<const QvTemp*>(spCarrier.get());
  return pTemp && pTemp->Get_bEditing(eElement, zi);
}

// What both classes do with a modified mark: nothing while marks are off; a true mark climbs.
void MarkModified(QvItem& item, const boost::shared_ptr<QvItem>& spParent, bool bModified) {
  // The switch is shared by all items; while it is off, even clearing a mark does nothing. A false
  // mark stays with the item, so clearing a child leaves its parent marked.
  if (!QvItem::m_bUseModifiedFlag) return;
  item.m_bModified = bModified;
  if (bModified && spParent) spParent->Set_bModified(true);
}

}  // namespace

// m_spTemp stays null for the carrier's whole life, which ends the chain: a carrier looks for no
// further carrier.
QvTemp::QvTemp() : QvItem(QV_ITEMTYPE_TEMP), m_bValid(true), m_eTextElement(qvTextElement(0)), m_ziIndex(0) {}

QvTemp::QvTemp(qvTextElement eElement, unsigned ziIndex, const wchar_t* wszText) : QvTemp() {
  m_eTextElement = eElement;
  m_ziIndex = ziIndex;
  m_wszText = wszText ? wszText : L"";
}

// Starts from a default carrier, so the copy has neither parent nor text cell until they are set.
QvTemp::QvTemp(const QvTemp& source) : QvTemp() { *this = source; }

QvTemp& QvTemp::operator=(const QvTemp& source) {
  if (this == &source) return *this;
  m_bValid = source.m_bValid;
  m_eTextElement = source.m_eTextElement;
  m_ziIndex = source.m_ziIndex;
  m_wszText = source.m_wszText;
  return *this;
}

boost::shared_ptr<QvItem> QvTemp::Get_spNewCopy() { return NewCopy_As<QvTemp>(); }

bool QvTemp::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvTemp>(spItem); }

// Unlike Set_wszText this never marks anything modified: parking a refused text is not a change to
// the song. A null text is held as empty.
void QvTemp::Set(bool bValid, qvTextElement eElement, unsigned ziIndex, const wchar_t* wszText) {
  m_bValid = bValid;
  m_eTextElement = eElement;
  m_ziIndex = ziIndex;
  m_wszText = wszText ? wszText : L"";
}

void QvTemp::Reset() {
  m_bValid = true;
  m_eTextElement = qvTextElement(0);
  m_ziIndex = 0;
  m_wszText.clear();
}

// All three must agree: after Set(false, QV_TEXTELEMENT_COMMENT, 2, L"x") the Comment cell 2 is
// being edited, but Comment cell 0 is not. A valid carrier gives false for every cell.
bool QvTemp::Get_bEditing(qvTextElement eElement, unsigned ziLine) const {
  return !m_bValid && m_eTextElement == eElement && m_ziIndex == ziLine;
}

void QvTemp::Set_wszText(const wchar_t* wszText) {
  // Null becomes an empty string first, so null over an empty text counts as no change.
  const std::wstring wsz = wszText ? wszText : L"";
  if (wsz == m_wszText) return;
  m_wszText = wsz;
  Set_bModified(true);
}

std::wstring QvTemp::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  if (Rejected(m_spTemp, eElement, zi)) return m_spTemp->Get_wszText();
  return eElement == QV_TEXTELEMENT_COMMENT ? m_wszText : std::wstring();
}

bool QvTemp::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement == QV_TEXTELEMENT_COMMENT && zi == 0) Set_wszText(wszText);
  return true;
}

void QvTemp::Set_bModified(bool bModified) { MarkModified(*this, m_wpParentItem.lock(), bModified); }

// Reset supplies the carrier, so a new comment can take a rejected text at once; the other
// constructors build on this one for the same reason.
QvComment::QvComment() : QvItem(QV_ITEMTYPE_COMMENT), m_eTagKind(QV_TAGKIND_AUTHOR) { Reset(); }

QvComment::QvComment(qvTagKind eTagKind, const wchar_t* wszText) : QvComment() {
  m_eTagKind = eTagKind;
  m_wszText = wszText ? wszText : L"";
}

QvComment::QvComment(const QvComment& source) : QvComment() { *this = source; }

// The parent and text cell links stay this comment's own, and no modified mark is set.
QvComment& QvComment::operator=(const QvComment& source) {
  if (this == &source) return *this;
  m_eTagKind = source.m_eTagKind;
  m_wszText = source.m_wszText;
  // A carrier of its own: a rejected text typed into the copy stays the copy's.
  m_spTemp = source.m_spTemp ? boost::dynamic_pointer_cast<QvTemp>(source.m_spTemp->Get_spNewCopy()) : nullptr;
  return *this;
}

void QvComment::Reset() {
  m_eTagKind = QV_TAGKIND_AUTHOR;
  m_wszText.clear();
  // A new carrier replaces the old one instead of being cleared, so a pointer taken earlier from
  // Get_spTemp no longer affects what this comment shows.
  m_spTemp = boost::make_shared<QvTemp>();
}

boost::shared_ptr<QvItem> QvComment::Get_spNewCopy() { return NewCopy_As<QvComment>(); }

bool QvComment::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvComment>(spItem); }

void QvComment::Set_wszText(const wchar_t* wszText) {
  const std::wstring wsz = wszText ? wszText : L"";
  if (wsz == m_wszText) return;
  m_wszText = wsz;
  Set_bModified(true);
}

std::wstring QvComment::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  // Asked before the element is checked, so a rejected text shows in its cell whatever the
  // element, even where the comment itself would show nothing.
  if (Rejected(m_spTemp, eElement, zi)) return m_spTemp->Get_wszText();
  return eElement == QV_TEXTELEMENT_COMMENT ? m_wszText : std::wstring();
}

// The carrier is not touched here: a text held as rejected for the cell goes on showing until the
// carrier is Set valid or Reset. Other elements and indexes are ignored, still with true.
bool QvComment::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement == QV_TEXTELEMENT_COMMENT && zi == 0) Set_wszText(wszText);
  return true;
}

// The parent is held weakly; once it is gone the lock gives null and the mark stops at this
// comment.
void QvComment::Set_bModified(bool bModified) { MarkModified(*this, m_wpParentItem.lock(), bModified); }
