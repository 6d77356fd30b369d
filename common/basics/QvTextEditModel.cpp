/*
 * Edits a text through two offsets, the caret and the anchor: the span between them is the
 * selection, and equal offsets mean there is none. Apply turns a key into a caret move through
 * MoveTo or a change of the text through ReplaceSelection, and answers true only when a
 * replacement was made. The line, character and word helpers just compute offsets, counted in
 * wchar_t, and leave the state alone. Place and SelectWord set the caret and selection from an
 * offset the caller gives.
 */
#include "basics/QvTextEditModel.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>

namespace {

// Letters, digits and the underscore make words; everything else parts them.
bool WordChar(wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_'; }

// A mark drawn on the character before it (combining accents, Hebrew points, Arabic vowel signs,
// Thai's and Lao's vowels and tones above and below the letter, Devanagari's vowel signs): the
// caret never stands between a letter and its marks, as it stands nowhere inside the glyph they
// make together.
bool MarkChar(wchar_t c) {
  // Both ends of a range belong to it. The scan is linear, so the order of the ranges does not
  // matter.
  static constexpr std::uint32_t s_anMarks[][2] = {
      {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
      {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
      {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31},
      {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD},
      {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}};
  const std::uint32_t n = static_cast<std::uint32_t>(c);
  for (const auto& an : s_anMarks)
    if (n >= an[0] && n <= an[1]) return true;
  return false;
}

}  // namespace

// With bSelectAll the anchor stays at 0, so the next insertion replaces the whole text.
void QvTextEditModel::Set(const std::wstring& wszText, bool bSelectAll) {
  m_wszText = wszText;
  m_ziCaret = m_wszText.size();
  m_ziAnchor = bSelectAll ? 0 : m_ziCaret;
}

std::wstring QvTextEditModel::Get_wszSelected() const {
  return m_wszText.substr(Get_ziSelectionStart(), Get_ziSelectionEnd() - Get_ziSelectionStart());
}

// Inserts when nothing is selected and deletes when wszWith is empty; with both, nothing changes
// and the answer is false. Replacing 1 to 3 of "abcd" with "X" gives "aXd" and the caret at 2.
bool QvTextEditModel::ReplaceSelection(const std::wstring& wszWith) {
  const std::size_t ziStart = Get_ziSelectionStart();
  const std::size_t ziEnd = Get_ziSelectionEnd();
  if (ziStart == ziEnd && wszWith.empty()) return false;
  m_wszText.replace(ziStart, ziEnd - ziStart, wszWith);
  m_ziCaret = m_ziAnchor = ziStart + wszWith.size();
  return true;
}

void QvTextEditModel::MoveTo(std::size_t ziTo, bool bExtend) {
  m_ziCaret = std::min(ziTo, m_wszText.size());
  if (!bExtend) m_ziAnchor = m_ziCaret;
}

// The search starts before zi, so a caret standing on a line feed still belongs to the line it
// ends: in "ab\ncd", 2 gives 0 and 3 gives 3. At 0, zi - 1 would wrap round and search the whole
// text.
std::size_t QvTextEditModel::LineStart(std::size_t zi) const {
  if (zi == 0) return 0;
  const std::size_t ziFeed = m_wszText.rfind(L'\n', zi - 1);
  return ziFeed == std::wstring::npos ? 0 : ziFeed + 1;
}

std::size_t QvTextEditModel::LineEnd(std::size_t zi) const {
  const std::size_t ziFeed = m_wszText.find(L'\n', zi);
  return ziFeed == std::wstring::npos ? m_wszText.size() : ziFeed;
}

std::size_t QvTextEditModel::CharLeft(std::size_t zi) const {
  if (zi == 0) return 0;
  --zi;
  while (zi > 0 && MarkChar(m_wszText[zi])) --zi;
  return zi;
}

std::size_t QvTextEditModel::CharRight(std::size_t zi) const {
  const std::size_t n = m_wszText.size();
  if (zi >= n) return n;
  ++zi;
  while (zi < n && MarkChar(m_wszText[zi])) ++zi;
  return zi;
}

// Skips separators, line feeds among them, then the word before them: in "one two  ", 9 goes to 7
// and then to 4.
std::size_t QvTextEditModel::WordLeft(std::size_t zi) const {
  while (zi > 0 && !WordChar(m_wszText[zi - 1])) --zi;
  while (zi > 0 && WordChar(m_wszText[zi - 1])) --zi;
  return zi;
}

// Lands on the start of the next word, not the end of this one: in "one two", 0 gives 4.
std::size_t QvTextEditModel::WordRight(std::size_t zi) const {
  const std::size_t n = m_wszText.size();
  while (zi < n && WordChar(m_wszText[zi])) ++zi;
  while (zi < n && !WordChar(m_wszText[zi])) ++zi;
  return zi;
}

std::size_t QvTextEditModel::LineAbove(std::size_t zi) const {
  const std::size_t ziStart = LineStart(zi);
  if (ziStart == 0) return 0;
  const std::size_t ziAboveStart = LineStart(ziStart - 1);
  // Keeps the column, but stops at the feed ending a shorter line: in "ab\ncdef", 6 is column 3
  // and gives 2.
  return std::min(ziAboveStart + (zi - ziStart), ziStart - 1);
}

std::size_t QvTextEditModel::LineBelow(std::size_t zi) const {
  const std::size_t ziEnd = LineEnd(zi);
  // On the last line the caret goes to the end of the text, as LineAbove goes to 0 on the first.
  if (ziEnd == m_wszText.size()) return ziEnd;
  return std::min(ziEnd + 1 + (zi - LineStart(zi)), LineEnd(ziEnd + 1));
}

bool QvTextEditModel::Apply(qvTextEditKey eKey, bool bShift, const std::wstring& wszInsert) {
  const std::size_t n = m_wszText.size();
  switch (eKey) {
    case qvTextEditKey_Insert: {
      std::wstring wszClean;
      // Control characters other than the line feed are dropped, tabs included, so "a\r\nb" goes
      // in as "a\nb".
      for (const wchar_t c : wszInsert)
        if (c == L'\n' || (c >= 32 && c != 127)) wszClean.push_back(c);
      // Going on with an empty string would delete the selection.
      if (wszClean.empty()) return false;
      return ReplaceSelection(wszClean);
    }
    case qvTextEditKey_NewLine: return ReplaceSelection(L"\n");
    case qvTextEditKey_Backspace:
      // Selects one wchar_t for ReplaceSelection to remove, so an accent goes before its letter,
      // while Delete takes a letter together with its marks.
      if (!Get_bSelection() && m_ziCaret > 0) m_ziAnchor = m_ziCaret - 1;
      return ReplaceSelection(L"");
    case qvTextEditKey_Delete:
      if (!Get_bSelection() && m_ziCaret < n) m_ziAnchor = CharRight(m_ziCaret);
      return ReplaceSelection(L"");
    // Only removes the text: a caller that wants it reads Get_wszSelected first.
    case qvTextEditKey_Cut: return ReplaceSelection(L"");
    case qvTextEditKey_Left:
      // Without shift, a selection collapses to its near edge and the caret moves no further.
      MoveTo(Get_bSelection() && !bShift ? Get_ziSelectionStart() : CharLeft(m_ziCaret), bShift);
      return false;
    case qvTextEditKey_Right:
      MoveTo(Get_bSelection() && !bShift ? Get_ziSelectionEnd() : CharRight(m_ziCaret), bShift);
      return false;
    case qvTextEditKey_WordLeft: MoveTo(WordLeft(m_ziCaret), bShift); return false;
    case qvTextEditKey_WordRight: MoveTo(WordRight(m_ziCaret), bShift); return false;
    case qvTextEditKey_Up: MoveTo(LineAbove(m_ziCaret), bShift); return false;
    case qvTextEditKey_Down: MoveTo(LineBelow(m_ziCaret), bShift); return false;
    case qvTextEditKey_Home: MoveTo(LineStart(m_ziCaret), bShift); return false;
    case qvTextEditKey_End: MoveTo(LineEnd(m_ziCaret), bShift); return false;
    case qvTextEditKey_TextStart: MoveTo(0, bShift); return false;
    case qvTextEditKey_TextEnd: MoveTo(n, bShift); return false;
    case qvTextEditKey_SelectAll:
      m_ziAnchor = 0;
      m_ziCaret = n;
      return false;
  }
  return false;
}

void QvTextEditModel::Place(std::size_t zi, bool bExtend) {
  zi = std::min(zi, m_wszText.size());
  while (zi > 0 && zi < m_wszText.size() && MarkChar(m_wszText[zi])) --zi;
  MoveTo(zi, bExtend);
}

// Selects the run of word or of non-word characters around zi: in "one, two", 3 selects 3 to 5. At
// a line's end the character before it decides, and on an empty line only the caret is placed.
void QvTextEditModel::SelectWord(std::size_t zi) {
  const std::size_t n = m_wszText.size();
  zi = std::min(zi, n);
  if (zi == n || m_wszText[zi] == L'\n') {
    if (zi == 0 || m_wszText[zi - 1] == L'\n') {
      Place(zi, false);
      return;
    }
    --zi;
  }
  const bool bWord = WordChar(m_wszText[zi]);
  // A line feed ends the run, so the selection stays within one line.
  const auto Same = [&](std::size_t k) { return m_wszText[k] != L'\n' && WordChar(m_wszText[k]) == bWord; };
  std::size_t ziStart = zi, ziEnd = zi + 1;
  while (ziStart > 0 && Same(ziStart - 1)) --ziStart;
  while (ziEnd < n && Same(ziEnd)) ++ziEnd;
  m_ziAnchor = ziStart;
  m_ziCaret = ziEnd;
}
