// The font-file table of the standard UI fonts. The files of the resource folder carry faces we
// ship: DejaVu Sans for the two UI faces and the chord-symbol face (it has the sharp and flat
// signs), the program's music font for the notation face.
#include "basics/QvUIFontFiles.h"

#include "basics/QvOSDependent.h"

namespace {
const wchar_t* const s_awszFontFile[QV_STANDARDFONT_COUNT] = {
    L"if_lucida_sans_regular.ttf",
    L"if_lucida_sans_unicode.ttf",
    L"Sonora.ttf",
    L"GChords.ttf",
};
}  // namespace

const wchar_t* QvUIFontFiles::Get_wszFontFileName(qvStandardFont eFont) {
  if (eFont < QV_STANDARDFONT_SANS_REGULAR || eFont >= QV_STANDARDFONT_COUNT) return L"";
  return s_awszFontFile[eFont];
}

std::wstring QvUIFontFiles::Get_wszOSUIFontFileName(qvStandardFont eFont) {
  const wchar_t* wszName = Get_wszFontFileName(eFont);
  if (!*wszName) return L"";
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, wszName);
}
