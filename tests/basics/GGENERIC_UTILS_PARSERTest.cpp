/*
 * Checks how texts become numbers, tokens and names, and how numbers become text again, mostly
 * with tables of inputs run through one loop. The QvStringConvert number readers throw
 * BadConversion on a text they cannot read, while the parser's value and token functions answer
 * false and keep what they had. Outputs are often preset to odd values, so that an untouched
 * output can be told from a written one. The locale tests change the locale of the whole process
 * and must put the old one back, or later tests would run under it.
 */
#include "basics/GGENERIC_UTILS_PARSER.h"

#include <gtest/gtest.h>

#include <boost/uuid/uuid_io.hpp>

#include <cmath>
#include <locale>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using P = QvGenericUtilsParser;

TEST(QvStringConvert, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
  EXPECT_EQ(QvStringConvert::StringToInt(L" 42"), 42);
  EXPECT_EQ(QvStringConvert::StringToInt(L"42x"), 42);
  EXPECT_EQ(QvStringConvert::StringToInt(L"-7 8"), -7);
  EXPECT_EQ(QvStringConvert::StringToUInt(L"12abc"), 12u);
  EXPECT_DOUBLE_EQ(QvStringConvert::StringToDouble(L"1e3"), 1000.0);
  EXPECT_DOUBLE_EQ(QvStringConvert::StringToDouble(L"1.5 2"), 1.5);
  EXPECT_DOUBLE_EQ(QvStringConvert::StringToDouble(std::string("-0.25")), -0.25);
  // Above 2147483647, so this value would not survive a detour through a signed 32-bit int.
  EXPECT_EQ(QvStringConvert::StringToULong(L"4000000000"), 4000000000ul);
}

// The writers' plain reals are read in place; every text reads to the bit as the classic-locale
// stream extraction reads it (or is refused as the stream refuses it), in both widths.
TEST(QvStringConvert, RealsReadAsTheClassicStreamReadsThem) {
  // Covers more digits than a double can hold, the smallest normal double, signs alone, blanks and
  // exponents. No expected values are listed, because the stream supplies them.
  const char* const kTexts[] = {"0.5", "-12.000000", "  1.25", "0.1", "0.30000000000000004", "-0.0", "-0.000000",
                                "123456789.123456789", "1.", ".5", "-", "", "1e3", "\t4", "5 6", "+3", "0.5x",
                                "2.2250738585072014e-308", "1797693134862315700000000000000000000000000000000000.5",
                                "000000000000000000000000000000000000000000000000000000000000000000000000007.25",
                                "9999999999999999999999999999999999999999999999999999999999999999.9", "nan", "inf"};
  for (const char* szText : kTexts) {
    std::istringstream in{std::string(szText)};
    // A new stream takes the global locale; fixing the classic one keeps the reference independent
    // of it.
    in.imbue(std::locale::classic());
    double fStream = 0.0;
    const bool bStream = static_cast<bool>(in >> fStream);
    // Widening char by char is enough, since all these texts are ASCII.
    const std::wstring wszText(szText, szText + std::char_traits<char>::length(szText));
    for (const bool bWide : {false, true}) {
      double f = 0.0;
      bool bRead = true;
      try {
        f = bWide ? QvStringConvert::StringToDouble(wszText) : QvStringConvert::StringToDouble(std::string(szText));
      } catch (const BadConversion&) {
        // An exception here counts as a refusal, to be matched with the stream's failed state.
        bRead = false;
      }
      EXPECT_EQ(bRead, bStream) << szText << " wide " << bWide;
      if (bRead && bStream) {
        // Compared exactly on purpose: a result off by one last bit is a failure.
        EXPECT_EQ(f, fStream) << szText << " wide " << bWide;
        // -0.0 equals 0.0 in the comparison above, so the sign of zero needs its own check.
        EXPECT_EQ(std::signbit(f), std::signbit(fStream)) << szText << " wide " << bWide;
      }
    }
  }
}

TEST(QvStringConvert, ThrowsBadConversionWithTheConversionAndTheText) {
  // Besides texts with no number at the start, 99999999999 must be refused because it does not fit
  // an int.
  const wchar_t* bad[] = {L"x42", L"", L"   ", L"99999999999", L"abc"};
  for (const wchar_t* text : bad) EXPECT_THROW(QvStringConvert::StringToInt(text), BadConversion) << text;
  try {
    QvStringConvert::StringToInt(L"x42");
    // Reached only when nothing was thrown; without it a silent success would pass.
    FAIL();
  } catch (const BadConversion& e) {
    EXPECT_STREQ(e.what(), "ConvertToInt(\"x42\")");
  }
  try {
    QvStringConvert::StringToDouble(L"pos");
    FAIL();
  } catch (const BadConversion& e) {
    EXPECT_STREQ(e.what(), "ConvertToDouble(\"pos\")");
  }
  EXPECT_THROW(QvStringConvert::StringToDouble(std::string("nope")), BadConversion);
}

// Standard stream extraction turns "-1" into the largest unsigned value without failing, so the
// converters have to look for the minus themselves, also behind leading blanks. "-0" is accepted,
// as its value is in range.
TEST(QvStringConvert, UnsignedRejectsNegativeNumbersInsteadOfWrapping) {
  EXPECT_THROW(QvStringConvert::StringToUInt(L"-1"), BadConversion);
  EXPECT_THROW(QvStringConvert::StringToULong(L" -5"), BadConversion);
  // This is 2 to the power 32, one more than the largest 32-bit unsigned value read below.
  EXPECT_THROW(QvStringConvert::StringToUInt(L"4294967296"), BadConversion);
  EXPECT_EQ(QvStringConvert::StringToUInt(L"-0"), 0u);
  EXPECT_EQ(QvStringConvert::StringToUInt(L"4294967295"), 4294967295u);
  try {
    QvStringConvert::StringToULong(L"-5");
    FAIL();
  } catch (const BadConversion& e) {
    // The unsigned long reader reports itself under the name ConvertToUInt.
    EXPECT_STREQ(e.what(), "ConvertToUInt(\"-5\")");
  }
}

TEST(QvStringConvert, ReadsNumbersTheSameUnderAnyGlobalLocale) {
  // A locale with a decimal comma must not change how files read.
  std::locale previous = std::locale::global(std::locale::classic());
  try {
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    // locale not installed: the classic locale case still runs
  }
  // In German number format the point groups thousands, so a reader that followed the global
  // locale would not get 1.5 here.
  EXPECT_DOUBLE_EQ(QvStringConvert::StringToDouble(L"1.5"), 1.5);
  EXPECT_EQ(QvStringConvert::StringToInt(L"1000"), 1000);
  std::locale::global(previous);
}

TEST(QvStringConvert, WconvertEndsBeforeAnUnconvertibleCharacter) {
  EXPECT_EQ(QvStringConvert::wconvert(L"Take05"), "Take05");
  EXPECT_EQ(QvStringConvert::wconvert(L""), "");
  // In the C locale the flat sign has no narrow form.
  EXPECT_EQ(QvStringConvert::wconvert(L"A\u266D"), "A");
  // And back, a wide character a byte; a byte the C locale does not know ends the text.
  EXPECT_EQ(QvStringConvert::sconvert("abc"), L"abc");
  EXPECT_EQ(QvStringConvert::sconvert(QvStringConvert::wconvert(L"Take05")), L"Take05");
  EXPECT_EQ(QvStringConvert::sconvert(""), L"");
  // The z is no hex digit, so the escape ends at \xff and z is a character of its own. It is lost
  // too, because conversion stops at the byte before it.
  EXPECT_EQ(QvStringConvert::sconvert("ab\xffz"), L"ab");
}

TEST(QvGenericUtilsParser, NonThrowingValuesLeaveTheOutputOnFailure) {
  int i = 7;
  EXPECT_FALSE(P::Get_iValue(L"abc", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(P::Get_iValue(L" -3", i));
  EXPECT_EQ(i, -3);
  unsigned int u = 9;
  EXPECT_FALSE(P::Get_uiValue(L"-3", u));
  EXPECT_EQ(u, 9u);
  float f = 2.f;
  EXPECT_FALSE(P::Get_fValue(L"", f));
  // 1e300 is a valid double, so the failure comes from the float's range (about 3.4e38) and not
  // from the text.
  EXPECT_FALSE(P::Get_fValue(L"1e300", f));  // beyond float
  EXPECT_EQ(f, 2.f);
  EXPECT_TRUE(P::Get_fValue(L"0.5", f));
  EXPECT_EQ(f, 0.5f);
}

struct qvTokenCase {
  const wchar_t* text;
  const wchar_t* separators;
  std::vector<std::wstring> tokens;
};

// Empty tokens are dropped before trimming: in "a, ,b" the middle token is a blank, so it stays
// and is then trimmed to an empty string. Each character of the separator text separates by
// itself, and with no separators the whole text is one token.
TEST(QvGenericUtilsParser, TokenizesDroppingEmptyTokensAndTrimming) {
  const qvTokenCase cases[] = {
      {L",a,,b ,", L",", {L"a", L"b"}},
      {L"a, ,b", L",", {L"a", L"", L"b"}},
      {L"1|2.5", L"|", {L"1", L"2.5"}},
      {L"a=b|c,d", L"|=,", {L"a", L"b", L"c", L"d"}},
      {L" whole text ", L"", {L"whole text"}},
      {L"", L",", {}},
      {L",,,", L",", {}},
  };
  for (const qvTokenCase& c : cases) {
    std::vector<std::wstring> tokens;
    P::Get_vwszTokenizedString(c.text, c.separators, tokens);
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
  // Tokens are appended, so a caller that reuses a vector must clear it first.
  std::vector<std::wstring> kept = {L"old"};
  P::Get_vwszTokenizedString(L"new", L",", kept);
  EXPECT_EQ(kept, (std::vector<std::wstring>{L"old", L"new"}));
}

TEST(QvGenericUtilsParser, TokenizedNumbersStopAtTheFirstBadToken) {
  std::vector<int> values;
  // The values before the bad token stay in the output, and the 4 after it is not read. A false
  // result therefore does not mean an empty vector.
  EXPECT_FALSE(P::Get_vwszTokenizedInt(L"1,2,x,4", L",", values));
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  std::vector<int> none;
  // No tokens means nothing failed, so an empty text counts as success.
  EXPECT_TRUE(P::Get_vwszTokenizedInt(L"", L",", none));
  EXPECT_TRUE(none.empty());
  std::vector<float> floats;
  // Blank and slash both separate here; the empty tokens between them are dropped before any
  // number is read.
  EXPECT_TRUE(P::Get_vwszTokenizedFloat(L"0.5 / 1e2", L" /", floats));
  EXPECT_EQ(floats, (std::vector<float>{0.5f, 100.f}));
  std::vector<unsigned int> uints;
  EXPECT_FALSE(P::Get_vwszTokenizedUInt(L"3/-1", L"/", uints));
  EXPECT_EQ(uints, (std::vector<unsigned int>{3}));
}

TEST(QvGenericUtilsParser, EqualityLowersAndTrimsAsAsked) {
  // The two texts differ in a leading blank and in the capital G, so they are equal only when case
  // is ignored and blanks are trimmed. Each other row leaves one difference standing.
  struct {
    bool bCase, bTrim, expected;
  } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
  for (auto& c : cases) {
    std::wstring a = L" Guitar", b = L"guitar";
    EXPECT_EQ(P::Get_bEqual(a, b, c.bCase, c.bTrim), c.expected);
  }
}

TEST(QvGenericUtilsParser, ContainsAndRemovesSubstrings) {
  EXPECT_TRUE(P::Get_bContainSubstring(L"xcommand(select)", L"select"));
  EXPECT_TRUE(P::Get_bContainSubstring(L"abc", L""));
  EXPECT_FALSE(P::Get_bContainSubstring(L"abc", L"abd"));
  // With true everything from the match to the end goes, which suits trailing comments; the blank
  // before it stays. With false only the first match itself is cut out, so "a-b-c" keeps its
  // second dash.
  EXPECT_EQ(P::Get_wszRemoveSubstring(L"select 3 // note", L"//", true), L"select 3 ");
  EXPECT_EQ(P::Get_wszRemoveSubstring(L"//all", L"//", true), L"");
  EXPECT_EQ(P::Get_wszRemoveSubstring(L"a-b-c", L"-", false), L"ab-c");
  EXPECT_EQ(P::Get_wszRemoveSubstring(L"abc", L"x", false), L"abc");
}

struct qvNumberedCase {
  const wchar_t* text;
  const wchar_t* base;
  unsigned int number;
  bool twoDigits;
};

// A leading zero sets the two-digit flag, and further zeros stay in the base: "Take007" is "Take0"
// and 7. "A12" stays whole and "AB12" gives up only its last digit. A number too large for
// unsigned leaves the name whole with number 0.
TEST(QvGenericUtilsParser, NumberedNamesSplitAndFormatBack) {
  const qvNumberedCase cases[] = {
      {L"Song", L"Song", 0, false},   {L"Take05", L"Take", 5, true},  {L"Take15", L"Take", 15, false},
      {L"A12", L"A12", 0, false},     {L"AB12", L"AB1", 2, false},    {L"Take0", L"Take", 0, true},
      {L"Take00", L"Take", 0, true},  {L"Take007", L"Take0", 7, true}, {L"Take123", L"Take", 123, false},
      {L"Take0123", L"Take0", 123, true}, {L"", L"", 0, false},
      {L"Take99999999999", L"Take99999999999", 0, false},
  };
  for (const qvNumberedCase& c : cases) {
    // Preset with wrong values, since all three outputs must be written even when the name has no
    // number.
    std::wstring base = L"junk";
    unsigned int number = 99;
    bool two = true;
    P::Parse_wszNumberedName(c.text, base, number, two);
    EXPECT_EQ(base, c.base) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(two, c.twoDigits) << c.text;
    // A name without a number is left out, because formatting its 0 would append digits it never
    // had.
    if (base != c.text && c.text != std::wstring(L"Take0")) {  // a lone zero comes back as "00"
      EXPECT_EQ(P::Get_wszNumberedName(base, number, two), c.text) << c.text;
    }
  }
  EXPECT_EQ(P::Get_wszNumberedName(L"Take", 5, true), L"Take05");
  EXPECT_EQ(P::Get_wszNumberedName(L"Take", 5, false), L"Take5");
  // Two digits are a minimum width; longer numbers are not cut.
  EXPECT_EQ(P::Get_wszNumberedName(L"Take", 123, true), L"Take123");
}

// The text counts bars from 1 and the output from 0: "Keyboard.3" gives name index 1 and bar 2.
// "Guitar.0" and "Guitar.-2" therefore name no bar, yet the name still counts as found. Case and
// blanks around either part are ignored.
TEST(QvGenericUtilsParser, NameDotBarSetsOnlyTheFlagsItFound) {
  struct {
    const wchar_t* text;
    bool nameFound, barFound;
    unsigned int index, bar;
  } cases[] = {
      {L"Keyboard.3", true, true, 1, 2}, {L"Bass", false, false, 9, 9}, {L"guitar.x", true, false, 0, 9},
      {L" GUITAR . 1 ", true, true, 0, 0}, {L"Guitar.0", true, false, 0, 9}, {L"Guitar.-2", true, false, 0, 9},
      {L"", false, false, 9, 9},
  };
  for (auto& c : cases) {
    std::vector<std::wstring> names = {L"Guitar", L"Keyboard"};
    bool found[2] = {false, false};
    // 9 is in no expected result of a successful read, so it shows that an output was left alone.
    unsigned int index = 9, bar = 9;
    P::Get_wszName_Dot_ziBar(c.text, names, found, index, bar);
    EXPECT_EQ(found[0], c.nameFound) << c.text;
    EXPECT_EQ(found[1], c.barFound) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
    EXPECT_EQ(bar, c.bar) << c.text;
  }
}

TEST(QvGenericUtilsParser, NewUuidsAreRandomVersionFour) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    boost::uuids::uuid id = P::Get_NewUuid();
    std::string text = boost::uuids::to_string(id);
    // An assert, because the fixed positions below are valid only in a text of full length.
    ASSERT_EQ(text.size(), 36u);
    // In the 8-4-4-4-12 layout, position 14 holds the version digit. Position 19 holds the
    // variant, whose top bits 10 allow only 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    EXPECT_EQ(id.version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(id.variant(), boost::uuids::uuid::variant_rfc_4122);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace

// Numbers written for command texts: a point and that many decimals, rounded as printf rounds,
// whatever the program's global locale.
TEST(QvGenericUtilsParser, FixedNumbersHaveAPointAndTheirDecimalsInAnyLocale) {
  struct Row {
    double f;
    int nDecimals;
    const wchar_t* wszText;
  };
  // 0.9996 carries over into the whole part, and with 0 decimals the point is left out as well.
  const Row aRows[] = {{0.75, 6, L"0.750000"}, {-0.5, 5, L"-0.50000"}, {1.0 / 3.0, 3, L"0.333"},
                       {0.9996, 3, L"1.000"},   {2.0, 0, L"2"},          {1e6, 1, L"1000000.0"}};
  // Starts as a copy of the current global locale. If the German one is not there, its constructor
  // throws before anything is set, and the restore at the end changes nothing.
  std::locale old;
  try {
    old = std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    // Without that locale on the machine the classic one is tested alone.
  }
  for (const Row& row : aRows)
    EXPECT_EQ(QvGenericUtilsParser::Get_wszFixed(row.f, row.nDecimals), row.wszText) << row.f;
  std::locale::global(old);
}
