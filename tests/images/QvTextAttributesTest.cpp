// Text styles of the song sheet: the styled font names and the built-in table's shared instances.
#include "images/QvTextAttributes.h"

#include <gtest/gtest.h>

namespace {

// Looks styles up in the built-in table by element number and checks the font names, flags and
// values they carry. Get_spTextAttributes gives back the same instance for the same number, so a
// write through that pointer would reach later lookups too. Anything that alters a style here
// therefore works on a default-built object or on Get_spNewCopy.
TEST(QvTextAttributesTest, StyledFontNamesFollowTheFlags) {
  const struct {
    int eElement;
    const wchar_t* wszStyled;
    const wchar_t* wszBare;
  } aCases[] = {{10, L"Helvetica-Bold", L"Helvetica"}, {5, L"Courier-Oblique", L"Courier"}, {0, L"Courier", L"Courier"},
                {13, L"Arial Unicode MS", L"Arial Unicode MS"}, {1, L"Helvetica-Bold", L"Helvetica"}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvTextAttributes> sp = QvTextAttributes::Get_spTextAttributes(c.eElement);
    ASSERT_TRUE(sp) << c.eElement;
    EXPECT_EQ(sp->Get_wszFontName(true), c.wszStyled) << c.eElement;
    EXPECT_EQ(sp->Get_wszFontName(false), c.wszBare) << c.eElement;
    EXPECT_EQ(sp->m_eElement, c.eElement);
  }
  QvTextAttributes both;
  // Flags 0 and 1 together give one joined suffix after a single hyphen, on the default font
  // Helvetica.
  both.m_bStyle[0] = both.m_bStyle[1] = true;
  EXPECT_EQ(both.Get_wszFontName(true), L"Helvetica-BoldOblique");
}

TEST(QvTextAttributesTest, TheTableSharesItsStylesAndCopiesStandApart) {
  // Entry 13 is used above, so 14 and -1 probe both ends; each yields a null pointer.
  EXPECT_FALSE(QvTextAttributes::Get_spTextAttributes(14));
  EXPECT_FALSE(QvTextAttributes::Get_spTextAttributes(-1));
  const boost::shared_ptr<QvTextAttributes> spTempo = QvTextAttributes::Get_spTextAttributes(0);
  EXPECT_EQ(spTempo, QvTextAttributes::Get_spTextAttributes(0));
  EXPECT_TRUE(spTempo->m_bStyle[2]);
  EXPECT_EQ(spTempo->m_fSize[1], 2.0f);
  const boost::shared_ptr<QvTextAttributes> spCopy = spTempo->Get_spNewCopy();
  // A copy that still shared its data with entry 0 would show 1.0 and "Other" in the two checks
  // that follow.
  spCopy->m_fColor[0] = 1.0;
  spCopy->m_wszFontName = L"Other";
  EXPECT_EQ(spTempo->m_fColor[0], 0.0);
  EXPECT_EQ(spTempo->m_wszFontName, L"Courier");
  // The dark green is the single-precision 0.45 widened.
  EXPECT_EQ(QvTextAttributes::Get_spTextAttributes(9)->m_fColor[1], static_cast<double>(0.45f));
  EXPECT_EQ(QvTextAttributes::Get_spTextAttributes(4)->m_eBracket, 1);
  EXPECT_EQ(QvTextAttributes::Get_spTextAttributes(6)->m_eCase, 2);
  const QvTextAttributes plain;
  EXPECT_EQ(plain.m_wszFontName, L"Helvetica");
  EXPECT_EQ(plain.m_eAlign, QV_TEXTALIGN_CENTERED);
}

}  // namespace
