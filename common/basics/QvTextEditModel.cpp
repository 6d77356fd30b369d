#include "basics/QvTextEditModel.h"

#include <algorithm>
#include <cwctype>

namespace {

// Letters, digits and the underscore make words; everything else parts them.
bool WordChar(wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_'; }

}  // namespace

void QvTextEditModel::Set(const std::wstring& wszText, bool bSelectAll) {
  m_wszText = wszText;
  m_ziCaret = m_wszText.size();
  m_ziAnchor = bSelectAll ? 0 : m_ziCaret;
}

std::wstring QvTextEditModel::Get_wszSelected() const {
  return m_wszText.substr(Get_ziSelectionStart(), Get_ziSelectionEnd() - Get_ziSelectionStart());
}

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

std::size_t QvTextEditModel::LineStart(std::size_t zi) const {
  if (zi == 0) return 0;
  const std::size_t ziFeed = m_wszText.rfind(L'\n', zi - 1);
  return ziFeed == std::wstring::npos ? 0 : ziFeed + 1;
}

std::size_t QvTextEditModel::LineEnd(std::size_t zi) const {
  const std::size_t ziFeed = m_wszText.find(L'\n', zi);
  return ziFeed == std::wstring::npos ? m_wszText.size() : ziFeed;
}

std::size_t QvTextEditModel::WordLeft(std::size_t zi) const {
  while (zi > 0 && !WordChar(m_wszText[zi - 1])) --zi;
  while (zi > 0 && WordChar(m_wszText[zi - 1])) --zi;
  return zi;
}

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
  return std::min(ziAboveStart + (zi - ziStart), ziStart - 1);
}

std::size_t QvTextEditModel::LineBelow(std::size_t zi) const {
  const std::size_t ziEnd = LineEnd(zi);
  if (ziEnd == m_wszText.size()) return ziEnd;
  return std::min(ziEnd + 1 + (zi - LineStart(zi)), LineEnd(ziEnd + 1));
}

bool QvTextEditModel::Apply(qvTextEditKey eKey, bool bShift, const std::wstring& wszInsert) {
  const std::size_t n = m_wszText.size();
  switch (eKey) {
    case qvTextEditKey_Insert: {
      std::wstring wszClean;
      for (const wchar_t c : wszInsert)
        if (c == L'\n' || (c >= 32 && c != 127)) wszClean.push_back(c);
      if (wszClean.empty()) return false;
      return ReplaceSelection(wszClean);
    }
    case qvTextEditKey_NewLine: return ReplaceSelection(L"\n");
    case qvTextEditKey_Backspace:
      if (!Get_bSelection() && m_ziCaret > 0) m_ziAnchor = m_ziCaret - 1;
      return ReplaceSelection(L"");
    case qvTextEditKey_Delete:
      if (!Get_bSelection() && m_ziCaret < n) m_ziAnchor = m_ziCaret + 1;
      return ReplaceSelection(L"");
    case qvTextEditKey_Cut: return ReplaceSelection(L"");
    case qvTextEditKey_Left:
      MoveTo(Get_bSelection() && !bShift ? Get_ziSelectionStart() : (m_ziCaret > 0 ? m_ziCaret - 1 : 0), bShift);
      return false;
    case qvTextEditKey_Right:
      MoveTo(Get_bSelection() && !bShift ? Get_ziSelectionEnd() : m_ziCaret + 1, bShift);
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
