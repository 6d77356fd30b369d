/*
 * Rewrites shortcut signs in one pass over the text: characters outside the sign table are copied,
 * and each run of signs is gathered, reordered and written as names.
 */
#include "QvShortcutText.h"

#include <cwctype>

namespace {

// The signs by the order this desktop names the modifiers in ("Ctrl+Alt+Shift+Meta+N").
struct qvModifierSign {
  wchar_t cSign;
  const wchar_t* wszName;
};
constexpr qvModifierSign kSigns[] = {
    {L'\u2318', L"Ctrl"}, {L'\u2325', L"Alt"}, {L'\u21E7', L"Shift"}, {L'\u2303', L"Meta"}};

int SignIndex(wchar_t c) {
  for (int i = 0; i < static_cast<int>(std::size(kSigns)); ++i)
    if (kSigns[i].cSign == c) return i;
  return -1;
}

}  // namespace

std::wstring QvShortcutText::ForLinux(const std::wstring& wszText) {
  std::wstring wszOut;
  for (std::size_t zi = 0; zi < wszText.size();) {
    if (SignIndex(wszText[zi]) < 0) {
      wszOut += wszText[zi++];
      continue;
    }
    // Flags rather than a list, so a repeated sign counts once and the table's order decides the
    // output: "⇧⌘N" sets flags 2 and 0 and gives "Ctrl+Shift+N".
    bool abHeld[std::size(kSigns)] = {};
    for (; zi < wszText.size() && SignIndex(wszText[zi]) >= 0; ++zi) abHeld[SignIndex(wszText[zi])] = true;
    std::wstring wszKey;
    for (std::size_t ziSign = 0; ziSign < std::size(kSigns); ++ziSign)
      if (abHeld[ziSign]) wszKey += (wszKey.empty() ? L"" : L"+") + std::wstring(kSigns[ziSign].wszName);
    if (zi < wszText.size() && !std::iswspace(static_cast<wint_t>(wszText[zi]))) wszKey += std::wstring(L"+") + wszText[zi++];
    wszOut += wszKey;
  }
  return wszOut;
}
