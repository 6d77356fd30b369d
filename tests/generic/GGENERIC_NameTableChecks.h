// Checks shared by the tests of the name tables: case helpers and the round trip of a trimmed,
// case-blind parser over every value of an enum.
#pragma once

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

namespace QvNameTableChecks {

inline std::wstring Lower(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}
inline std::wstring Upper(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towupper(c));
  return wsz;
}

// Every name parses back in any case and with white space at the ends; nothing else is found and
// a failed parse leaves the value alone.
template <typename E>
void ExpectTrimmedParser(int nValues, std::wstring (*name)(E), bool (*parse)(const wchar_t*, E*)) {
  std::set<std::wstring> lowered;
  for (int v = 0; v < nValues; ++v) {
    const std::wstring wsz = name(static_cast<E>(v));
    EXPECT_TRUE(lowered.insert(Lower(wsz)).second) << "two names lower alike: " << wsz;
    for (const std::wstring& text : {wsz, Lower(wsz), Upper(wsz), L" \t" + wsz + L"  \r\n"}) {
      E e = static_cast<E>(nValues);
      ASSERT_TRUE(parse(text.c_str(), &e)) << text;
      EXPECT_EQ(e, v) << text;
    }
  }
  E e = static_cast<E>(1);
  EXPECT_FALSE(parse(L"", &e));
  EXPECT_FALSE(parse(L"   ", &e));
  EXPECT_FALSE(parse(nullptr, &e));
  EXPECT_FALSE(parse(L"no such name", &e));
  EXPECT_EQ(e, 1);
}

}  // namespace QvNameTableChecks
