// Lyric lines: construction, copying, the text and the syllable count.
#include "music/GMUSIC_TEXTLINE.h"

#include <boost/make_shared.hpp>
#include <cwchar>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEMP.h"

QvTextLine::QvTextLine(const wchar_t* wszText)
    : QvItem(QV_ITEMTYPE_TEXT_LINE),
      m_wszText(wszText ? wszText : L""),
      m_spSyllables(boost::make_shared<QvSyllables>()),
      m_spRhymes(boost::make_shared<QvRhymes>()),
      m_spTemp(boost::make_shared<QvTemp>()) {
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
}

QvTextLine::QvTextLine(const QvTextLine& source) : QvTextLine(nullptr) { *this = source; }

QvTextLine& QvTextLine::operator=(const QvTextLine& source) {
  if (this == &source) return *this;
  m_wszText = source.m_wszText;
  *m_spSyllables = *source.m_spSyllables;
  *m_spRhymes = *source.m_spRhymes;
  m_eSectionTrack = source.m_eSectionTrack;
  m_bMuted = source.m_bMuted;
  for (unsigned zi = 0; zi < QV_ITEMBEAT_COUNT; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  return *this;
}

boost::shared_ptr<QvItem> QvTextLine::Get_spNewCopy() { return NewCopy_As<QvTextLine>(); }

bool QvTextLine::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextLine> sp = boost::dynamic_pointer_cast<QvTextLine>(spItem)) *this = *sp;
  return true;
}

void QvTextLine::Set_wszText(const wchar_t* wszText) {
  const std::wstring wsz(wszText ? wszText : L"");
  if (wsz == m_wszText) return;
  m_wszText = wsz;
  m_spSyllables->Set_bRecountPending();
  Set_bModified(true);
}

std::wstring QvTextLine::Get_wszCleanupText() const {
  std::wstring wsz = m_wszText;
  for (wchar_t& c : wsz)
    if (std::wcschr(L".,\"[]();:-_", c) && c != L'\0') c = L' ';
  const std::size_t ziFirst = wsz.find_first_not_of(L" \t\r\n\v\f");
  if (ziFirst == std::wstring::npos) return std::wstring();
  const std::size_t ziLast = wsz.find_last_not_of(L" \t\r\n\v\f");
  return wsz.substr(ziFirst, ziLast - ziFirst + 1);
}

void QvTextLine::UpdateTextLinePtr() {
  const boost::shared_ptr<QvTextLine> spThis = boost::dynamic_pointer_cast<QvTextLine>(weak_from_this().lock());
  if (!spThis) return;
  m_spSyllables->Set_spParentTextLine(spThis);
  m_spRhymes->Set_spParentTextLine(spThis);
}

bool QvTextLine::Update_nSyllables() {
  UpdateTextLinePtr();
  return m_spRhymes->UpdateParent_nSyllables();
}

void QvTextLine::Set_nSyllables(unsigned nSyllables) {
  if (m_spSyllables->Get_nSyllables() == nSyllables) return;
  m_spSyllables->Set_nSyllables(nSyllables);
  Set_bModified(true);
}

namespace {
// The Lyrics kind of the song sheet's text elements.
constexpr qvTextElement kLyrics = static_cast<qvTextElement>(6);
}  // namespace

boost::shared_ptr<QvItem> QvTextLine::Get_spTemp() { return m_spTemp; }

std::wstring QvTextLine::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement == kLyrics && zi == 0) return m_wszText;
  return std::wstring();
}

bool QvTextLine::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement == kLyrics && zi == 0) Set_wszText(wszText);
  return true;
}
