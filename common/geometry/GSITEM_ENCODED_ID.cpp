// Encoding and decoding of encoded item ids, and the QvItem members built on them. One table of
// tokens serves both directions; the decoder falls back on the element words of the native files
// for a token that is not its own.
#include "geometry/GSITEM_ENCODED_ID.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ITEMKEYS.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <climits>
#include <cwchar>
#include <locale>
#include <vector>

namespace {

const wchar_t kSeparator = L'|';
const wchar_t* const kErrorToken = L"error";

// The kinds encoded without a staff; a note's and a note group's token is their word and their
// staff kind's ("note_tab_6", "notegroup_treble").
struct qvEncodedToken {
  qvItemType eType;
  const wchar_t* wszToken;
};
const qvEncodedToken kEncodedTokens[] = {
    {QV_ITEMTYPE_AUTONOTATION, L"autonotation"},
    {QV_ITEMTYPE_STAFFCURSOR, L"staffcursor"},
    {QV_ITEMTYPE_STAFFGROUP, L"staffgroup"},
    {QV_ITEMTYPE_RANGE, L"staffrange"},
};
const qvEncodedToken kByStaff[] = {{QV_ITEMTYPE_NOTE, L"note_"}, {QV_ITEMTYPE_NOTE_GROUP, L"notegroup_"}};

// Plain decimal digits only: a sign, a fraction or trailing text would name some other item.
bool ParsePosition(const std::wstring& wszText, unsigned& uiPosition) {
  if (wszText.empty()) return false;
  unsigned long long ullValue = 0;
  for (const wchar_t wc : wszText) {
    if (wc < L'0' || wc > L'9') return false;
    ullValue = ullValue * 10 + static_cast<unsigned>(wc - L'0');
    if (ullValue > static_cast<unsigned long long>(INT_MAX)) return false;
  }
  uiPosition = static_cast<unsigned>(ullValue);
  return true;
}

}  // namespace

std::wstring QvItemEncodedId::Get_wszToken(qvItemType eType, qvStaff eStaff) {
  for (const qvEncodedToken& row : kByStaff) {
    if (row.eType != eType) continue;
    const QvStaffKind* pKind = QvStaffKind::Get_pOf(eStaff);
    return pKind ? row.wszToken + std::wstring(pKind->wszToken) : kErrorToken;
  }
  for (const qvEncodedToken& row : kEncodedTokens)
    if (row.eType == eType) return row.wszToken;
  return kErrorToken;
}

std::wstring QvItemEncodedId::Get_wszEncodedId(qvItemType eType, qvStaff eStaff, int ziPosition) {
  return Get_wszToken(eType, eStaff) + kSeparator + std::to_wstring(ziPosition);
}

bool QvItemEncodedId::Decode(const std::wstring& wszText, qvItemType& eType, qvStaff& eStaff, unsigned& uiPosition) {
  std::vector<std::wstring> vwszParts;
  QvGenericUtilsParser::Get_vwszTokenizedString(wszText, std::wstring(1, kSeparator), vwszParts);
  if (vwszParts.size() != 2 || vwszParts[0].empty()) return false;
  // The key reader takes a C string: a token with a NUL inside would be read as its first part.
  if (vwszParts[0].find(L'\0') != std::wstring::npos) return false;

  unsigned uiReadPosition = 0;
  if (!ParsePosition(vwszParts[1], uiReadPosition)) return false;

  const std::wstring wszToken = boost::algorithm::to_lower_copy(vwszParts[0], std::locale());
  qvItemType eReadType = QV_ITEMTYPE_NONE;
  int iReadStaff = QV_STAFF_TREBLE_CLEF;
  for (const qvEncodedToken& row : kEncodedTokens)
    if (wszToken == row.wszToken) eReadType = row.eType;
  // A note's token is its word and its staff kind's, compared in place: every reference a lesson's
  // notes make is read through here.
  for (const qvEncodedToken& row : kByStaff) {
    const std::size_t nWord = std::wcslen(row.wszToken);
    if (eReadType != QV_ITEMTYPE_NONE || wszToken.compare(0, nWord, row.wszToken) != 0) continue;
    for (int i = 0; i < QV_STAFF_COUNT && eReadType == QV_ITEMTYPE_NONE; ++i)
      if (wszToken.compare(nWord, std::wstring::npos, QvStaffKind::Of(static_cast<qvStaff>(i)).wszToken) == 0) {
        eReadType = row.eType;
        iReadStaff = i;
      }
  }
  if (eReadType == QV_ITEMTYPE_NONE) eReadType = QvItemKeys::Get_eItemType(wszToken.c_str(), nullptr, nullptr);
  // "error" and every other unknown word name no item a reference could be resolved to.
  if (eReadType == QV_ITEMTYPE_NONE) return false;

  eType = eReadType;
  eStaff = static_cast<qvStaff>(iReadStaff);
  uiPosition = uiReadPosition;
  return true;
}

std::wstring QvItem::Get_wszItemEncodedId() {
  return QvItemEncodedId::Get_wszEncodedId(Get_eItemType(), Get_eStaff(), Get_ziIndexInContainer());
}

bool QvItem::Decode_wszItemEncodedId(const std::wstring& wszText, qvItemType& eType, qvStaff& eStaff,
                                     unsigned& uiPosition) {
  return QvItemEncodedId::Decode(wszText, eType, eStaff, uiPosition);
}
