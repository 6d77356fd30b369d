#include "basics/QvUtf8.h"

#include <gtest/gtest.h>

namespace {

struct qvUtf8Case {
  std::wstring wide;
  std::string utf8;
};

TEST(QvUtf8, RoundTripsEveryEncodingLength) {
  const qvUtf8Case cases[] = {
      {L"", ""},
      {L"Take05", "Take05"},
      {L"\u00E9", "\xC3\xA9"},              // two bytes
      {L"A\u266D Min", "A\xE2\x99\xAD Min"},  // the flat sign, three bytes
      {L"\U0001D11E", "\xF0\x9D\x84\x9E"},  // the G clef, four bytes
  };
  for (const qvUtf8Case& c : cases) {
    EXPECT_EQ(QvUtf8::Encode(c.wide), c.utf8);
    EXPECT_EQ(QvUtf8::Decode(c.utf8), c.wide);
  }
}

TEST(QvUtf8, BadInputBecomesReplacementCharacters) {
  const wchar_t kBad = 0xFFFD;
  EXPECT_EQ(QvUtf8::Decode("a\xFF" "b"), (std::wstring{L'a', kBad, L'b'}));
  EXPECT_EQ(QvUtf8::Decode("\xE2\x99"), (std::wstring{kBad}));          // truncated at the end
  // An overlong slash must never come back as "/": that would let a path slip out of its folder.
  EXPECT_EQ(QvUtf8::Decode("\xC0\xAF").find(L'/'), std::wstring::npos);
  EXPECT_EQ(QvUtf8::Decode("\xED\xA0\x80"), (std::wstring{kBad}));      // a surrogate
  EXPECT_EQ(QvUtf8::Encode(std::wstring{static_cast<wchar_t>(0xD800)}), "\xEF\xBF\xBD");
  EXPECT_EQ(QvUtf8::Encode(std::wstring{static_cast<wchar_t>(0x110000)}), "\xEF\xBF\xBD");
}

// A name's bytes survive a trip through wide text: a Latin-1 name names the same file again, and
// shows replacement characters where it is drawn or logged.
TEST(QvUtf8, NamesKeepTheirBytesWhateverTheyAre) {
  const std::string aNames[] = {"caf\xE9.wav", "\xFF\xFE", "\xC0\xAF", "\xE2\x99", "a\xE2\x99\xAD" "b", "\xED\xA0\x80", "plain"};
  for (const std::string& szName : aNames) {
    const std::wstring wsz = QvUtf8::DecodeName(szName);
    EXPECT_EQ(QvUtf8::EncodeName(wsz), szName);
    EXPECT_EQ(wsz.find(L'/'), std::wstring::npos);
  }
  EXPECT_EQ(QvUtf8::DecodeName("caf\xE9"), (std::wstring{L'c', L'a', L'f', static_cast<wchar_t>(0xDCE9)}));
  EXPECT_EQ(QvUtf8::Encode(QvUtf8::DecodeName("caf\xE9")), "caf\xEF\xBF\xBD");
  // Valid text decodes as Decode does.
  EXPECT_EQ(QvUtf8::DecodeName("A\xE2\x99\xAD"), L"A\u266D");
}

// A name's bytes as text for an XML file: valid UTF-8 stands as it is; a byte that is no UTF-8, a
// control byte and the escape's own character U+FDD0 are escaped, and every name comes back whole.
TEST(QvUtf8, EscapedNamesAreValidUtf8WithoutControlsAndComeBack) {
  const struct {
    std::string name;
    std::string text;
  } aCases[] = {
      {"Le\xC3\xA7on & <1>.wav", "Le\xC3\xA7on & <1>.wav"},
      {"caf\xE9", "caf\xEF\xB7\x90" "E9"},
      {"\xE2\x99", "\xEF\xB7\x90" "E2\xEF\xB7\x90" "99"},                       // a sequence cut short
      {"tab\t\x01", "tab\xEF\xB7\x90" "09\xEF\xB7\x90" "01"},                   // controls
      {"\xEF\xB7\x90" "E9", "\xEF\xB7\x90" "EF\xEF\xB7\x90" "B7\xEF\xB7\x90" "90E9"},  // the escape itself
      {"\xED\xA0\x80", "\xEF\xB7\x90" "ED\xEF\xB7\x90" "A0\xEF\xB7\x90" "80"},  // a surrogate's bytes
      {"caf\xE9 1.wav", "caf\xEF\xB7\x90" "E9 1.wav"},                              // Latin-1 before a space
      // U+FFFE and U+FFFF are UTF-8, but no XML character, not even as a reference.
      {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "a\xEF\xB7\x90" "EF\xEF\xB7\x90" "BF\xEF\xB7\x90" "BEb\xEF\xB7\x90" "EF\xEF\xB7\x90" "BF\xEF\xB7\x90" "BF"},
      {"\xEF\xBF\xBD\xEF\xBF\xBC", "\xEF\xBF\xBD\xEF\xBF\xBC"},              // U+FFFD and U+FFFC stay
  };
  for (const auto& c : aCases) {
    EXPECT_EQ(QvUtf8::EscapeName(c.name), c.text) << c.name;
    EXPECT_EQ(QvUtf8::UnescapeName(c.text), c.name) << c.name;
    // Valid UTF-8: decoding and encoding again changes nothing.
    EXPECT_EQ(QvUtf8::Encode(QvUtf8::Decode(c.text)), c.text) << c.name;
  }
  // Text an older file holds (raw bytes, an escape sign not followed by two hex digits) reads as it is.
  for (const std::string sz : {"caf\xE9", "\xEF\xB7\x90" "e9", "\xEF\xB7\x90" "G0", "end\xEF\xB7\x90" "E"})
    EXPECT_EQ(QvUtf8::UnescapeName(sz), sz);
}

// The byte pairs as iconv writes them (UTF-16LE and UTF-16BE of the same text).
TEST(QvUtf8, Utf16InEitherByteOrder) {
  const std::string szLittle("A\0\xE9\0\x6D\x26\x34\xD8\x1E\xDD", 10), szBig("\0A\0\xE9\x26\x6D\xD8\x34\xDD\x1E", 10);
  const std::wstring wszWanted = L"A\u00E9\u266D\U0001D11E";
  EXPECT_EQ(QvUtf8::DecodeUtf16(szLittle, false), wszWanted);
  EXPECT_EQ(QvUtf8::DecodeUtf16(szBig, true), wszWanted);
  const wchar_t kBad = 0xFFFD;
  // A high surrogate without its low one, a low one alone, an odd last byte.
  EXPECT_EQ(QvUtf8::DecodeUtf16(std::string("\x34\xD8" "A\0", 4), false), (std::wstring{kBad, L'A'}));
  EXPECT_EQ(QvUtf8::DecodeUtf16(std::string("\x1E\xDD", 2), false), (std::wstring{kBad}));
  EXPECT_EQ(QvUtf8::DecodeUtf16(std::string("A\0B", 3), false), (std::wstring{L'A', kBad}));
}

}  // namespace
