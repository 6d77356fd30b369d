// Encoding and decoding of encoded item ids, and the QvItem members built on them. One table of
// tokens serves both directions; the decoder falls back on the element words of the native files
// for a token that is not its own.
#include "geometry/GSITEM_ENCODED_ID.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ITEMKEYS.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <climits>
#include <locale>
#include <vector>

namespace {

const wchar_t kSeparator = L'|';
const wchar_t* const kErrorToken = L"error";

struct qvEncodedToken {
  qvItemType eType;
  int iStaff;  // qvStaff the token carries, -1 for a kind encoded without its staff
  const wchar_t* wszToken;
};

// The staff rows follow qvStaff order: treble, bass, then the tablatures of 4 to 8 strings.
const qvEncodedToken kEncodedTokens[] = {
    {QV_ITEMTYPE_NOTE, QV_STAFF_TREBLE_CLEF, L"note_treble"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_BASS_CLEF, L"note_bass"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_4_STRING_BASS_TAB, L"note_tab_4"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_5_STRING_BASS_TAB, L"note_tab_5"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_6_STRING_GUITAR_TAB, L"note_tab_6"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_7_STRING_GUITAR_TAB, L"note_tab_7"},
    {QV_ITEMTYPE_NOTE, QV_STAFF_8_STRING_GUITAR_TAB, L"note_tab_8"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_TREBLE_CLEF, L"notegroup_treble"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_BASS_CLEF, L"notegroup_bass"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_4_STRING_BASS_TAB, L"notegroup_tab_4"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_5_STRING_BASS_TAB, L"notegroup_tab_5"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_6_STRING_GUITAR_TAB, L"notegroup_tab_6"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_7_STRING_GUITAR_TAB, L"notegroup_tab_7"},
    {QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_8_STRING_GUITAR_TAB, L"notegroup_tab_8"},
    {QV_ITEMTYPE_AUTONOTATION, -1, L"autonotation"},
    {QV_ITEMTYPE_STAFFCURSOR, -1, L"staffcursor"},
    {QV_ITEMTYPE_STAFFGROUP, -1, L"staffgroup"},
    {QV_ITEMTYPE_RANGE, -1, L"staffrange"},
};

bool EncodedByStaff(qvItemType eType) { return eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_NOTE_GROUP; }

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
  const bool bByStaff = EncodedByStaff(eType);
  for (const qvEncodedToken& row : kEncodedTokens) {
    if (row.eType != eType) continue;
    if (bByStaff && row.iStaff != static_cast<int>(eStaff)) continue;
    return row.wszToken;
  }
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
  for (const qvEncodedToken& row : kEncodedTokens) {
    if (wszToken != row.wszToken) continue;
    eReadType = row.eType;
    if (row.iStaff >= 0) iReadStaff = row.iStaff;
    break;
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
