// Text crossing to Qt and back keeps every character: one wide unit per code point on our side,
// two UTF-16 units for a character outside the basic plane on Qt's.
#include "QvWString.h"

#include <gtest/gtest.h>

namespace {

TEST(QvWString, TextCrossesToQtAndBackWhole) {
  const struct {
    const char* szName;
    std::wstring wsz;
    int nQtUnits;
  } cases[] = {
      {"empty", L"", 0},
      {"plain", L"Scales.lesson", 13},
      {"accents and a sharp", L"\u00C9tude \u266F", 7},
      {"G clef, outside the basic plane", std::wstring(1, static_cast<wchar_t>(0x1D11E)), 2},
      {"a path with a comma", L"/lessons/Blues, in A.lesson", 27},
  };
  for (const auto& c : cases) {
    const QString text = QvWString::ToQString(c.wsz);
    EXPECT_EQ(text.size(), c.nQtUnits) << c.szName;
    EXPECT_EQ(QvWString::ToWide(text), c.wsz) << c.szName;
  }
  EXPECT_EQ(QvWString::ToQString(std::wstring(1, static_cast<wchar_t>(0x1D11E))), QString::fromUtf8("\xF0\x9D\x84\x9E"));
  EXPECT_EQ(QvWString::ToWide(QString()), L"");
}

}  // namespace
