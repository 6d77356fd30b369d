/*
 * Checks the conversions between values and their text forms, mostly by writing a value, reading
 * the text back and comparing exactly. Commas part the numbers of one value or list, bars part
 * whole colours, and dashes part the entries of integer, byte and flag arrays. Readers report bad
 * text by returning false, and targets are filled with marker values beforehand so that an
 * unwanted write shows. Float lists differ from the fixed-size values: numbers read before a bad
 * token stay in the list. The tests share no state, and their random values come from fixed seeds.
 */
#include "generic/base/GGENERIC_UTILS.h"

#include "basics/QvColorRgba.h"
#include "basics/QvUtf8.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using G = QvGenericUtils;

TEST(QvGenericUtils, IsTheParserForHigherLayers) {
  std::vector<std::wstring> tokens;
  G::Get_vwszTokenizedString(L"a|b", L"|", tokens);
  EXPECT_EQ(tokens.size(), 2u);
  // A random id has no expected value, so only its version field is compared.
  EXPECT_EQ(G::Get_NewUuid().version(), boost::uuids::uuid::version_random_number_based);
}

TEST(QvGenericUtilsValues, ColoursKeepTheirThreeDecimalFormWhereItIsExact) {
  EXPECT_EQ(G::Get_wszColor(QvColorRgba(1, 0.5, 0, 1)), L"1.000, 0.500, 0.000, 1.000");
  QvColorRgba k;
  ASSERT_TRUE(G::Get_kColor(L"1.000, 0.500, 0.000, 1.000", k));
  EXPECT_EQ(k.m_fR, 1.0);
  EXPECT_EQ(k.m_fG, 0.5);
  EXPECT_EQ(k.m_fB, 0.0);
  EXPECT_EQ(k.m_fA, 1.0);
  // 0.1 has no exact binary form, yet 0.100 reads back as the same double, and that is what
  // decides for three decimals. Components are not clamped to 0 to 1: -2 is written as it is.
  EXPECT_EQ(G::Get_wszColor(QvColorRgba(0.1, 0.25, -2, 1)), L"0.100, 0.250, -2.000, 1.000");
}

TEST(QvGenericUtilsValues, RealsReadBackAsTheSameDouble) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> any(-1000.0, 1000.0);
  // Several of these would be lost at three decimals: 1e-7 would become 0.000 and 0.1234567 would
  // become 0.123. The largest and smallest magnitudes test the ends of the double's range.
  std::vector<double> values = {0.1,     1e-7,   -1e-7, 1.0 / 3.0, 2.0 / 3.0, 123456.789012345, 1e20, -0.0,
                                1e-300,  5e-324, 0.0005, 0.1234567, 1e300,    std::numeric_limits<double>::max()};
  for (int i = 0; i < 200; ++i) values.push_back(any(rng));
  for (double f : values) {
    // One value gives three different components: itself, its negative, and a seventh, which
    // seldom has a short decimal form.
    QvColorRgba in(f, -f, f / 7, 1), out(9, 9, 9, 9);
    ASSERT_TRUE(G::Get_kColor(G::Get_wszColor(in).c_str(), out)) << f;
    EXPECT_EQ(out.m_fR, in.m_fR);
    EXPECT_EQ(out.m_fG, in.m_fG);
    EXPECT_EQ(out.m_fB, in.m_fB);
    // The fourth component is 0.5, not 1, so a writer or reader that divided the others by it
    // would be noticed.
    QvVector4f v(f, f / 2, -f, 0.5), w;
    ASSERT_TRUE(G::Get_kVector4f(G::Get_wszVector4f_XYZH(v).c_str(), w));
    EXPECT_EQ(w.m_fX, v.m_fX);
    EXPECT_EQ(w.m_fY, v.m_fY);
    EXPECT_EQ(w.m_fZ, v.m_fZ);
    EXPECT_EQ(w.m_fW, v.m_fW);
    double u = 0, t = 0;
    ASSERT_TRUE(G::Get_fTexCoords(G::Get_wszTexCoords(f, 1 - f).c_str(), &u, &t));
    EXPECT_EQ(u, f);
    EXPECT_EQ(t, 1 - f);
  }
  EXPECT_EQ(std::signbit(-0.0), true);
  QvVector4f v(0.1, 1e-7, 0, 1);
  // Each component chooses its form alone: 0.1 keeps three decimals while 1e-7 beside it needs an
  // exponent.
  EXPECT_EQ(G::Get_wszVector4f_XYZH(v), L"0.100, 1e-07, 0.000, 1.000");
}

TEST(QvGenericUtilsValues, MatricesRoundTripRowByRow) {
  QvMatrix4f m;
  // Sixteen different values with long fractions, so a swapped or a shortened element is noticed.
  // k / 4 is the row and k % 4 the column.
  for (int k = 0; k < 16; ++k) m.ZeroSet(std::sin(k + 1.0) * 10, k / 4, k % 4);
  QvMatrix4f back;
  ASSERT_TRUE(G::Get_kMatrix4f(G::Get_wszMatrix4f(m).c_str(), back));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(back.ZeroGet(k / 4, k % 4), m.ZeroGet(k / 4, k % 4)) << k;
  QvMatrix4f identity;
  identity.Identity();
  // The identity is the same when transposed, so this fixes only the number format; the numbered
  // matrix below fixes the order.
  EXPECT_EQ(G::Get_wszMatrix4f(identity),
            L"1.000, 0.000, 0.000, 0.000, 0.000, 1.000, 0.000, 0.000, 0.000, 0.000, 1.000, 0.000, 0.000, 0.000, "
            L"0.000, 1.000");
  // Element 4 is row 1, column 0: the order in which the text lists them.
  QvMatrix4f read;
  ASSERT_TRUE(G::Get_kMatrix4f(L"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", read));
  // A reader working column by column would give 1 here and 12 in the next check.
  EXPECT_EQ(read.ZeroGet(1, 0), 4.0);
  EXPECT_EQ(read.ZeroGet(0, 3), 3.0);
  QvMatrix4f keep = identity;
  EXPECT_FALSE(G::Get_kMatrix4f(L"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", keep));
  EXPECT_FALSE(G::Get_kMatrix4f(L"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", keep));
  // Fifteen numbers are good and the last is not, yet the matrix must stay whole, so nothing may
  // be stored until all sixteen have been read.
  EXPECT_FALSE(G::Get_kMatrix4f(L"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,x", keep));
  EXPECT_TRUE(keep == identity);
}

TEST(QvGenericUtilsValues, OldThreeDecimalTextsStillRead) {
  QvVector4f v;
  ASSERT_TRUE(G::Get_kVector4f(L"1.250, -0.333, 12.000, 1.000", v));
  EXPECT_EQ(v.m_fX, 1.25);
  EXPECT_EQ(v.m_fY, -0.333);
  EXPECT_EQ(v.m_fZ, 12.0);
  ASSERT_TRUE(G::Get_kVector4f(L"1,2,3,1", v));
  EXPECT_EQ(v.m_fZ, 3.0);
  // Blanks are accepted on both sides of a comma.
  ASSERT_TRUE(G::Get_kVector4f(L"1 ,  2, 3 , 1", v));
  EXPECT_EQ(v.m_fY, 2.0);
  double u = 0, t = 0;
  ASSERT_TRUE(G::Get_fTexCoords(L"0.1, 0.2", &u, &t));
  EXPECT_EQ(u, 0.1);  // the double itself, no longer narrowed to a float
  EXPECT_EQ(t, 0.2);
}

TEST(QvGenericUtilsValues, MalformedTextsGiveFalseAndLeaveTheTarget) {
  // Covers too few and too many numbers, words, empty text, bare commas, a bad token after good
  // ones, and two that a plain number parser might let through: not-a-number, and 1e999, which is
  // beyond the range of a double.
  const wchar_t* bad[] = {L"1.000, 0.500, 0.000", L"a, b, c, d", L"", L"1,2,3,4,5", L",,,", L"1, 2, x3, 4",
                          L"nan, 0, 0, 1", L"1e999, 0, 0, 1"};
  for (const wchar_t* text : bad) {
    QvColorRgba k(0.25, 0.5, 0.75, 1);
    // The reader must answer false without letting a conversion exception out.
    EXPECT_NO_THROW(EXPECT_FALSE(G::Get_kColor(text, k)) << text);
    // In the text with x3 the first two tokens are good, so the old value here shows that they
    // were not stored ahead of the failure.
    EXPECT_EQ(k.m_fR, 0.25);
    QvVector4f v(7, 8, 9, 1);
    EXPECT_FALSE(G::Get_kVector4f(text, v));
    EXPECT_EQ(v.m_fX, 7);
  }
  QvColorRgba k;
  EXPECT_FALSE(G::Get_kColor(nullptr, k));
  double u = 3, t = 4;
  EXPECT_FALSE(G::Get_fTexCoords(L"0.1", &u, &t));
  EXPECT_FALSE(G::Get_fTexCoords(L"a, b", &u, &t));
  EXPECT_EQ(u, 3);
  // A token that begins with a number reads as that number.
  QvVector4f v;
  // Compare x3 above, which fails: trailing characters are ignored, leading ones are not.
  ASSERT_TRUE(G::Get_kVector4f(L"1px, 2, 3, 1", v));
  EXPECT_EQ(v.m_fX, 1.0);
}

TEST(QvGenericUtilsValues, ColourListsSkipWhatIsNoColour) {
  std::vector<QvColorRgba> colours = {QvColorRgba(1, 0, 0, 1), QvColorRgba(0.1, 0.2, 0.3, 0.4)};
  std::wstring text = G::Get_wszColorVector(colours);
  EXPECT_EQ(text, L"1.000, 0.000, 0.000, 1.000|0.100, 0.200, 0.300, 0.400");
  std::vector<QvColorRgba> back;
  ASSERT_TRUE(G::Get_kColorVector(text.c_str(), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].m_fB, 0.3);
  std::vector<QvColorRgba> some;
  // One bad entry is dropped without failing the whole list, so the result can be shorter than the
  // text and positions after the bad entry move up by one.
  EXPECT_TRUE(G::Get_kColorVector(L"1, 0, 0, 1|junk|0, 0, 1, 1", some));
  EXPECT_EQ(some.size(), 2u);
  EXPECT_EQ(G::Get_wszColorVector({}), L"");
}

TEST(QvGenericUtilsValues, FloatAndIntegerLists) {
  std::vector<float> floats = {0.5f, 0.1f, 0.12345f, -3.f, 1e-7f, 3.4e38f};
  std::wstring text = G::Get_wszFloatVector(floats);
  // 0.1f prints as 0.100 because exactness is judged as a float; widened to double it is about
  // 0.1000000015 and would need more digits. The cut at 18 characters stops inside the third
  // number, whose remaining digits are left to the round trip.
  EXPECT_EQ(text.substr(0, 18), L"0.500, 0.100, 0.12");
  std::vector<float> back;
  ASSERT_TRUE(G::Get_FloatVector(text.c_str(), back));
  EXPECT_EQ(back, floats);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> any(-100.f, 100.f);
  std::vector<float> many;
  for (int i = 0; i < 500; ++i) many.push_back(any(rng));
  std::vector<float> manyBack;
  ASSERT_TRUE(G::Get_FloatVector(G::Get_wszFloatVector(many).c_str(), manyBack));
  EXPECT_EQ(manyBack, many);
  std::vector<float> partial = {9.f};
  EXPECT_NO_THROW(EXPECT_FALSE(G::Get_FloatVector(L"1.5, x", partial)));
  // The reader appends and does not undo: the old 9 stays and 1.5 is kept although x then fails. A
  // caller that needs all or nothing must read into a list of its own.
  EXPECT_EQ(partial, (std::vector<float>{9.f, 1.5f}));
  std::vector<int> ints = {3, -1, 0, 2147483647};
  EXPECT_EQ(G::Get_wszIntVector(ints), L"3, -1, 0, 2147483647");
  std::vector<int> intsBack;
  ASSERT_TRUE(G::Get_IntVector(G::Get_wszIntVector(ints).c_str(), intsBack));
  EXPECT_EQ(intsBack, ints);
  EXPECT_EQ(G::Get_wszIntVector({}), L"");
}

TEST(QvGenericUtilsValues, ArraysOfIntegersBytesAndFlags) {
  unsigned int values[3] = {3, 0, 12};
  EXPECT_EQ(G::Get_wszIntArray(values, 3), L"3-0-12");
  EXPECT_EQ(G::Get_wszIntArray(values, 0), L"");
  EXPECT_EQ(G::Get_wszIntArray(nullptr, 3), L"");
  unsigned int small[2] = {7, 7};
  // Three numbers do not fit two places, so the text is refused before the first is stored.
  EXPECT_FALSE(G::Get_IntArray(L"3-0-12", small, 2));
  EXPECT_EQ(small[0], 7u);
  unsigned int five[5] = {9, 9, 9, 9, 9};
  ASSERT_TRUE(G::Get_IntArray(L"3-0-12", five, 5));
  // Fewer numbers than places is accepted, and the places left over keep their old values. The
  // result does not tell how many were read.
  EXPECT_EQ(std::vector<unsigned int>(five, five + 5), (std::vector<unsigned int>{3, 0, 12, 9, 9}));
  unsigned int two[2] = {0, 0};
  // The empty token between two dashes is skipped, and the second dash is no minus sign: the value
  // is 12, not -12.
  ASSERT_TRUE(G::Get_IntArray(L"3--12", two, 2));
  EXPECT_EQ(two[1], 12u);
  // Large unsigned values survive: written with a minus they would split at the joiner.
  unsigned int big[2] = {4000000000u, 1u};
  // As a signed 32-bit number 4000000000 would be written -294967296.
  unsigned int bigBack[2] = {0, 0};
  ASSERT_TRUE(G::Get_IntArray(G::Get_wszIntArray(big, 2).c_str(), bigBack, 2));
  EXPECT_EQ(bigBack[0], 4000000000u);
  EXPECT_NO_THROW(EXPECT_FALSE(G::Get_IntArray(L"1-x", five, 5)));
  EXPECT_FALSE(G::Get_IntArray(nullptr, five, 5));

  unsigned char bytes[4] = {0, 255, 16, 1};
  EXPECT_EQ(G::Get_wszByteArray(bytes, 4), L"0-255-16-1");
  EXPECT_EQ(G::Get_szByteArray(bytes, 4), "0-255-16-1");
  EXPECT_EQ(G::Get_szByteArray(bytes, 0), "");
  unsigned char bytesBack[4] = {};
  ASSERT_TRUE(G::Get_ByteArray(L"0-255-16-1", bytesBack, 4));
  EXPECT_EQ(bytesBack[1], 255);
  ASSERT_TRUE(G::Get_ByteArray(L"257", bytesBack, 4));
  EXPECT_EQ(bytesBack[0], 1);  // the low eight bits
  // Plain digits and every other spelling read as any integer of a file does.
  for (const wchar_t* wszToken : {L"007", L"1000", L"999999999", L"4294967298", L" 12", L"+7", L"12x", L"x", L"\u0663"}) {
    int iValue = 0;
    const bool bInteger = G::Get_iValue(wszToken, iValue);
    unsigned char ucValue = 77;
    // The general integer parser supplies the expected outcome, so the two readers cannot drift
    // apart on odd spellings. For 1000 both succeed and the byte is 1000 - 768 = 232.
    EXPECT_EQ(G::Get_ByteArray(wszToken, &ucValue, 1), bInteger) << wszToken;
    if (bInteger) {
      EXPECT_EQ(ucValue, static_cast<unsigned char>(iValue & 0xFF)) << wszToken;
    }
  }
  unsigned char twoBytes[2] = {};
  EXPECT_FALSE(G::Get_ByteArray(L"1--2-3", twoBytes, 2));  // three numbers: no room, nothing read
  EXPECT_EQ(twoBytes[0], 0);
  ASSERT_TRUE(G::Get_ByteArray(L"-4--5-", twoBytes, 2));   // dashes only part numbers
  EXPECT_EQ(twoBytes[1], 5);

  EXPECT_EQ(G::Get_wszBoolArray({true, false, true}), L"1-0-1");
  EXPECT_EQ(G::Get_wszBoolArray({}), L"");
  std::vector<bool> flags(2, false);
  // The vector's size is the capacity: three flags do not fit two places.
  EXPECT_FALSE(G::Get_BoolArray(L"1-0-1", flags));
  std::vector<bool> three(3, false);
  // A token that is no number reads as false and does not fail the array, unlike in the integer
  // and byte arrays.
  ASSERT_TRUE(G::Get_BoolArray(L"1-yes-1", three));
  EXPECT_EQ(three, (std::vector<bool>{true, false, true}));
}

// A pattern's grid is read from the file's UTF-8 bytes without decoding the text first: every text
// reads as its decoded wide form reads, and the writer's form is the bytes' decimal numbers.
TEST(QvGenericUtilsValues, ByteArraysReadFromUtf8AsFromTheirWideText) {
  const struct {
    const wchar_t* wszText;
    int nCapacity;
  } kCases[] = {
      {L"0-255-16-1", 4}, {L"257", 1},      {L"007-1000", 2},      {L"999999999", 1}, {L"4294967298", 1},
      {L" 12-+7", 2},     {L"12x", 1},      {L"\u0663-1", 2},      {L"1-\u00e9-2", 3}, {L"1--2-3", 2},
      {L"-4--5-", 2},     {L"", 2},         {L"1-2-3", 3},         {L"1-2-3", 2},     {L"\u20ac", 1},
  };
  for (const auto& c : kCases) {
    unsigned char aWide[4] = {77, 77, 77, 77}, aUtf8[4] = {77, 77, 77, 77};
    const bool bWide = G::Get_ByteArray(c.wszText, aWide, c.nCapacity);
    const std::string szUtf8 = QvUtf8::Encode(c.wszText);
    EXPECT_EQ(G::Get_ByteArray(std::string_view(szUtf8), aUtf8, c.nCapacity), bWide) << c.wszText;
    // All four bytes are compared, also those past the given capacity, so a write beyond it or a
    // partial write before a failure would replace a 77.
    EXPECT_EQ(std::vector<unsigned char>(aUtf8, aUtf8 + 4), std::vector<unsigned char>(aWide, aWide + 4)) << c.wszText;
  }
  unsigned char aAll[256];
  std::wstring wszExpected;
  for (int i = 0; i < 256; ++i) {
    aAll[i] = static_cast<unsigned char>(i);
    // The expected text is built with to_wstring, apart from the writer, so every byte value is
    // checked against an independent source.
    wszExpected += (i ? L"-" : L"") + std::to_wstring(i);
  }
  const std::wstring wszAll = G::Get_wszByteArray(aAll, 256);
  EXPECT_EQ(wszAll, wszExpected);
  unsigned char aBack[256] = {};
  // The encoded temporary lives until the call has returned. Keeping the view in a variable would
  // leave it pointing at freed text.
  ASSERT_TRUE(G::Get_ByteArray(std::string_view(QvUtf8::Encode(wszAll)), aBack, 256));
  EXPECT_EQ(std::vector<unsigned char>(aBack, aBack + 256), std::vector<unsigned char>(aAll, aAll + 256));
  EXPECT_FALSE(G::Get_ByteArray(std::string_view("1-2"), nullptr, 2));
}

TEST(QvGenericUtilsValues, FacesAndTextureCoordinates) {
  unsigned long face[4] = {0, 1, 2, 3};
  EXPECT_EQ(G::Get_wszPolyFace(face), L"0, 1, 2, 3");
  unsigned long back[4] = {9, 9, 9, 9};
  // The last index is above the signed 32-bit range, so it has to be read as unsigned.
  ASSERT_TRUE(G::Get_ulPolyFace(L"10, 11, 12, 4000000000", back));
  EXPECT_EQ(back[3], 4000000000ul);
  unsigned long keep[4] = {5, 5, 5, 5};
  EXPECT_FALSE(G::Get_ulPolyFace(L"1, 2, 3", keep));
  // A negative index is refused instead of wrapping to a huge unsigned one.
  EXPECT_FALSE(G::Get_ulPolyFace(L"1, 2, -3, 4", keep));
  EXPECT_FALSE(G::Get_ulPolyFace(L"1, 2, x, 4", keep));
  EXPECT_EQ(keep[0], 5ul);
  EXPECT_EQ(G::Get_wszTexCoords(0.25, 1), L"0.250, 1.000");
  QvVector4f v(1.23456, 2, 3, 1);
  // This form always has three decimals here, even where digits are lost: 1.23456 becomes 1.235.
  // It also leaves out the fourth component, so the four-number reader below refuses it.
  EXPECT_EQ(G::Get_wszVector4f_XYZ(v), L"1.235, 2.000, 3.000");
  QvVector4f w;
  EXPECT_FALSE(G::Get_kVector4f(G::Get_wszVector4f_XYZ(v).c_str(), w));
}

}  // namespace
