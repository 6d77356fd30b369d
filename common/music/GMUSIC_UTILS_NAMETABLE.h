// Helpers the music name tables share: a bounds-checked lookup (a value outside its table is
// named "") and the lowered, first-match lookups of the parsers. Internal to common/music.
#pragma once

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cstddef>
#include <locale>
#include <string>

namespace qvMusicNames {

template <std::size_t N>
std::wstring At(const wchar_t* const (&wszNames)[N], int iValue) {
  if (iValue < 0 || static_cast<std::size_t>(iValue) >= N) return std::wstring();
  return wszNames[iValue];
}

// Two forms a row: bSecond picks the second column.
template <std::size_t N>
std::wstring At(const wchar_t* const (&wszNames)[N][2], int iValue, bool bSecond) {
  if (iValue < 0 || static_cast<std::size_t>(iValue) >= N) return std::wstring();
  return wszNames[iValue][bSecond ? 1 : 0];
}

inline std::wstring Lowered(std::wstring wszText) {
  boost::algorithm::to_lower(wszText, std::locale());
  return wszText;
}

inline std::wstring LoweredTrimmed(const wchar_t* wszText) {
  return Lowered(boost::algorithm::trim_copy(std::wstring(wszText ? wszText : L""), std::locale()));
}

// The first value whose lowered name equals the (already lowered) text, or -1.
template <std::size_t N>
int Find(const std::wstring& wszLowered, const wchar_t* const (&wszNames)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (Lowered(wszNames[i]) == wszLowered) return static_cast<int>(i);
  return -1;
}

template <std::size_t N>
int Find(const std::wstring& wszLowered, const wchar_t* const (&wszNames)[N][2], bool bSecond) {
  for (std::size_t i = 0; i < N; ++i)
    if (Lowered(wszNames[i][bSecond ? 1 : 0]) == wszLowered) return static_cast<int>(i);
  return -1;
}

}  // namespace qvMusicNames
