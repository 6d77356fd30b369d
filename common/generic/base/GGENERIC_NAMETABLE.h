// The two shapes every enum vocabulary of QvGenericUtils takes: a constant table of names read by
// value, and a parser that compares a text with the lowered names in value order. Private to the
// generic layer's sources.
#pragma once

#include <cstddef>
#include <string>

namespace qvnametable {

// The name of a value; empty for a value outside the table or a slot without a name.
template <typename E, std::size_t N>
std::wstring Name(const wchar_t* const (&awszNames)[N], E eValue) {
  const long long i = static_cast<long long>(eValue);
  if (i < 0 || i >= static_cast<long long>(N) || !awszNames[i]) return std::wstring();
  return std::wstring(awszNames[i]);
}

// One column of a table that keeps two forms per value.
template <typename E, std::size_t N>
std::wstring Name(const wchar_t* const (&awszNames)[N][2], E eValue, bool bSecond) {
  const long long i = static_cast<long long>(eValue);
  if (i < 0 || i >= static_cast<long long>(N) || !awszNames[i][bSecond ? 1 : 0]) return std::wstring();
  return std::wstring(awszNames[i][bSecond ? 1 : 0]);
}

// A value of a number table; zero outside it.
template <typename T, typename E, std::size_t N>
T Value(const T (&aValues)[N], E eValue) {
  const long long i = static_cast<long long>(eValue);
  return (i >= 0 && i < static_cast<long long>(N)) ? aValues[i] : T();
}

// Case lowered in the default locale.
std::wstring Lowered(std::wstring wszText);
// Trimmed of white space at both ends, then lowered, both in the default locale; a null text is
// empty.
std::wstring TrimmedLowered(const wchar_t* wszText);
// Lowered only; nothing trimmed. A null text is empty.
std::wstring LoweredOnly(const wchar_t* wszText);

// The first value whose lowered name equals the prepared text; -1 when none does. An empty text
// never matches (no name is empty where a parser reads the table).
int Find(const std::wstring& wszPrepared, const wchar_t* const* awszNames, std::size_t nNames);

template <std::size_t N>
int Find(const std::wstring& wszPrepared, const wchar_t* const (&awszNames)[N]) {
  return Find(wszPrepared, awszNames, N);
}

// The flag parser: trims and lowers the text; on a match writes the value (when the pointer is
// not null) and returns true, else returns false and leaves the value alone.
template <typename E, std::size_t N>
bool ParseTrimmed(const wchar_t* wszText, const wchar_t* const (&awszNames)[N], E* peValue) {
  const int i = Find(TrimmedLowered(wszText), awszNames);
  if (i < 0) return false;
  if (peValue) *peValue = static_cast<E>(i);
  return true;
}

// The defaulting parser: lowers without trimming; value 0 when nothing matches.
template <typename E, std::size_t N>
E ParseOrZero(const wchar_t* wszText, const wchar_t* const (&awszNames)[N]) {
  const int i = Find(LoweredOnly(wszText), awszNames);
  return static_cast<E>(i < 0 ? 0 : i);
}

}  // namespace qvnametable
