// The floating search field's operations. The field is never shown in this program; the adaptor
// keeps its text and visibility so that what the core sets reads back as from a field.
#include "basics/QvOSDependent.h"

#include <algorithm>
#include <cwctype>

void QvOSDependent::OSSearchField_Set_wszText(const std::wstring& wszText) {
  if (m_bSearchFieldMade) m_wszSearchFieldText = wszText;
}

bool QvOSDependent::OSSearchField_Get_wszText(std::wstring& wszText) {
  if (!m_bSearchFieldMade) return false;
  wszText = m_wszSearchFieldText;
  return true;
}

void QvOSDependent::OSSearchField_Set_bSearchFieldWindowVisible(bool bVisible) {
  if (bVisible) m_bSearchFieldMade = true;
  m_bSearchFieldVisible = bVisible && m_bSearchFieldMade;
}

const std::vector<std::wstring>& QvOSDependent::OSSearchField_Get_vwszKeywords() {
  static const std::vector<std::wstring> s_vwszKeywords = [] {
    std::vector<std::wstring> vwsz = {L"Favorite", L"Favorite1", L"Favorite11", L"Favorite3", L"Vacations1", L"Vacations2",
                                      L"Hawaii",   L"Family",    L"Important",  L"Important2", L"Personal"};
    // Code-point order: capitals before small letters, as the platform's compare sorts.
    std::sort(vwsz.begin(), vwsz.end());
    return vwsz;
  }();
  return s_vwszKeywords;
}

std::vector<std::wstring> QvOSDependent::OSSearchField_Get_vwszCompletions(const std::wstring& wszPartial) {
  const auto Lower = [](std::wstring wsz) {
    for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
    return wsz;
  };
  const std::wstring wszLower = Lower(wszPartial);
  std::vector<std::wstring> vwszCompletions;
  for (const std::wstring& wszKeyword : OSSearchField_Get_vwszKeywords())
    if (Lower(wszKeyword).compare(0, wszLower.size(), wszLower) == 0) vwszCompletions.push_back(wszKeyword);
  return vwszCompletions;
}
