// The basic palette's components.
#include "basics/QvColorRgba.h"
#include "support/QvTestLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(QvColorRgba, PaletteComponentsAreBytesOver255) {
  struct {
    qvColorIndex k;
    int r, g, b;
  } const cases[] = {{QV_COLORINDEX_WHITE, 255, 255, 255},     {QV_COLORINDEX_GRAY, 192, 192, 192},
                     {QV_COLORINDEX_ORANGE, 255, 148, 0},      {QV_COLORINDEX_DARK_BLUE, 128, 128, 255},
                     {QV_COLORINDEX_DARK_GRAY, 128, 128, 128}, {QV_COLORINDEX_BLACK, 0, 0, 0},
                     {QV_COLORINDEX_3D_FACE, 0, 0, 0},         {QV_COLORINDEX_3D_SHADOW, 0, 0, 0},
                     {static_cast<qvColorIndex>(40), 0, 0, 0}};
  for (const auto& c : cases) {
    // -1 lies outside the 0..1 range of a component, so one left unwritten cannot pass for black.
    // An index with no colour of its own must still write three zeros here, unlike the int form of
    // Index_To_Rgb, which leaves its outputs alone.
    double rgba[4] = {-1.0, -1.0, -1.0, -1.0};
    QvColorRgba::Index_To_NormalizedRgb(c.k, rgba);
    EXPECT_DOUBLE_EQ(c.r / 255.0, rgba[0]) << c.k;
    EXPECT_DOUBLE_EQ(c.g / 255.0, rgba[1]) << c.k;
    EXPECT_DOUBLE_EQ(c.b / 255.0, rgba[2]) << c.k;
    EXPECT_EQ(-1.0, rgba[3]) << "the fourth component is never written";
    EXPECT_DOUBLE_EQ(rgba[0], QvColorRgba::fR(c.k));
    EXPECT_DOUBLE_EQ(rgba[1], QvColorRgba::fG(c.k));
    EXPECT_DOUBLE_EQ(rgba[2], QvColorRgba::fB(c.k));
  }
}

TEST(QvColorRgba, NullColourIsOpaqueBlack) {
  EXPECT_EQ(0.0, QvColorRgba::m_kColorNull.m_fR);
  EXPECT_EQ(0.0, QvColorRgba::m_kColorNull.m_fB);
  EXPECT_EQ(1.0, QvColorRgba::m_kColorNull.m_fA);
}

TEST(QvColorRgba, PaletteAsBytesAndPackedWords) {
  int r = -1, g = -1, b = -1;
  QvColorRgba::Index_To_Rgb(QV_COLORINDEX_3D_FACE, &r, &g, &b);  // no colour of its own: untouched
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{-1, -1, -1}));
  QvColorRgba::Index_To_Rgb(QV_COLORINDEX_ORANGE, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 148, 0}));
  // Red sits in the low byte: 255 + (148 << 8) + (0 << 16) is 0x0094FF.
  EXPECT_EQ(QvColorRgba::Index_To_Rgb(QV_COLORINDEX_ORANGE), 0x0094FFu);
  // The packed form has no earlier value to leave in place, so an index without a colour gives 0,
  // the same word as black.
  EXPECT_EQ(QvColorRgba::Index_To_Rgb(QV_COLORINDEX_3D_FACE), 0u);
  QvColorRgba kColor(0.0, 0.0, 0.0, 0.25);
  // Only red, green and blue are replaced; the alpha of 0.25 set above must survive.
  QvColorRgba::SetColor(QV_COLORINDEX_RED, &kColor);
  EXPECT_EQ((std::vector<double>{kColor.m_fR, kColor.m_fG, kColor.m_fB, kColor.m_fA}),
            (std::vector<double>{1.0, 0.0, 0.0, 0.25}));
}

TEST(QvColorRgba, HexTextsAndTheTextForm) {
  EXPECT_EQ(QvColorRgba::ConvertFromHex("1A"), 26u);
  EXPECT_EQ(QvColorRgba::ConvertFromHex(""), 0u);
  {
    const QvTestLog log;
    testing::internal::CaptureStdout();
    // The bad digit counts as 0 and reading goes on, so "G1" gives 0 * 16 + 1 = 1. The complaint
    // goes to the log and leaves stdout empty.
    EXPECT_EQ(QvColorRgba::ConvertFromHex("G1"), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"Error, invalid charactare 'G' in hex number"});
  }

  QvColorRgba kColor(0.5, 0.5, 0.5, 0.5);
  // The prefix kind tells how many characters come before the digits, one for "#" and two for
  // "0x". The pairs FF, 80 and 00 become 255, 128 and 0 over 255, and alpha keeps its 0.5.
  kColor.HexToDec(QV_COLORPREFIX_ONE, "#FF8000");
  EXPECT_EQ((std::vector<double>{kColor.m_fR, kColor.m_fG, kColor.m_fB, kColor.m_fA}),
            (std::vector<double>{1.0, 128 / 255.0, 0.0, 0.5}));
  kColor.HexToDec(QV_COLORPREFIX_TWO, "0x10");  // too short: the missing pairs are 0, nothing read past the end
  EXPECT_EQ((std::vector<double>{kColor.m_fR, kColor.m_fG, kColor.m_fB}), (std::vector<double>{16 / 255.0, 0.0, 0.0}));
  kColor.HexToDec(QV_COLORPREFIX_ONE, "");
  EXPECT_EQ(kColor.m_fR + kColor.m_fG + kColor.m_fB, 0.0);

  EXPECT_EQ(QvColorRgba::m_kColorNull.Get_wszColor(), L"0.000, 0.000, 0.000, 1.000");
}

TEST(QvRgb, PackedWordsAndClamping) {
  std::uint32_t u = QvRgb::Rgb_To_Long(1, 2, 3);
  EXPECT_EQ(u, 0x030201u);
  // The top byte is filled first to show that Reverse clears it as well as swapping red and blue:
  // 0xFF030201 becomes 0x00010203.
  u |= 0xFF000000u;
  QvRgb::Reverse(&u);
  EXPECT_EQ(u, 0x010203u);
  struct qvVec {
    double m_fX, m_fY, m_fZ;
  };
  // Components are clamped to 0..1 and scaled by 255 with truncation: 1.2 gives 255, -0.1 gives 0,
  // and 0.5 gives 127.5, cut to 127.
  const QvRgb rgb = QvRgb::Vector_To_Rgb(qvVec{1.2, -0.1, 0.5});
  EXPECT_EQ((std::vector<int>{rgb.m_ucR, rgb.m_ucG, rgb.m_ucB}), (std::vector<int>{255, 0, 127}));
  // The distance is left squared, 3 * 3 + 4 * 4 = 25, with no root taken, so any threshold
  // compared with it must be squared too.
  EXPECT_EQ(QvRgb(0, 0, 0).Get_fDistance(QvRgb(3, 4, 0)), 25);
}

// Rec. 601 luma, 0.299 R + 0.587 G + 0.114 B; each weighted term is truncated on its own, so the
// level sits at most 2 below the exact luma (white gives 254).
TEST(QvRgb, GreyLevelFollowsRec601Weights) {
  // 76.245, 149.685 and 29.07 are cut to 76, 149 and 29, which add up to 254.
  EXPECT_EQ(QvRgb(255, 255, 255).GetGrayLevel(), 254);
  // 29.9, 58.7 and 11.4 are cut to 29, 58 and 11, which add up to 98.
  EXPECT_EQ(QvRgb(100, 100, 100).GetGrayLevel(), 98);
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        const double fLuma = 0.299 * r + 0.587 * g + 0.114 * b;
        const int iGrey = QvRgb(r, g, b).GetGrayLevel();
        // The small allowance covers rounding in the double sum. The lower bound is strict because
        // three truncations lose less than 1 each, so less than 3 together.
        EXPECT_LE(iGrey, fLuma + 1e-9);
        EXPECT_GT(iGrey, fLuma - 3.0);
      }
  // The other records go through RGB first.
  EXPECT_EQ(QvCmy(0, 0, 0).GetGrayLevel(), 254);
  EXPECT_EQ(QvCmyK(0, 0, 0, 255).GetGrayLevel(), 0);
}

TEST(QvRgb, CmyAndCmykConversions) {
  // Red's complement is 0, 255, 255; the black part is the smallest of the three, here 0, so
  // nothing is moved into K.
  const QvCmyK kRed(QvRgb(255, 0, 0));
  EXPECT_EQ((std::vector<int>{kRed.m_ucC, kRed.m_ucM, kRed.m_ucY, kRed.m_ucK}), (std::vector<int>{0, 255, 255, 0}));
  const QvRgb rgb(QvCmyK(200, 0, 0, 100));  // 200 + 100 is more than full ink
  // Black is added to each ink and the sum stops at 255: 200 + 100 leaves no red, while green and
  // blue are 255 - 100 = 155.
  EXPECT_EQ((std::vector<int>{rgb.m_ucR, rgb.m_ucG, rgb.m_ucB}), (std::vector<int>{0, 155, 155}));
  const QvCmy cmy(QvCmyK(200, 0, 10, 100));
  EXPECT_EQ((std::vector<int>{cmy.m_ucC, cmy.m_ucM, cmy.m_ucY}), (std::vector<int>{255, 100, 110}));
  // The smallest ink, 10, becomes K and is taken off all three, leaving 0, 10 and 20.
  const QvCmyK cmyk(QvCmy(10, 20, 30));
  EXPECT_EQ((std::vector<int>{cmyk.m_ucC, cmyk.m_ucM, cmyk.m_ucY, cmyk.m_ucK}), (std::vector<int>{0, 10, 20, 10}));
}

// The textbook HSL of the primaries, secondaries and greys (hue in degrees, S and L on 0..240).
TEST(QvHsl, PrimariesSecondariesAndGreysBothWays) {
  struct qvCase {
    int r, g, b, h, s, l;
  } const cases[] = {{255, 0, 0, 0, 240, 120},   {0, 255, 0, 120, 240, 120}, {0, 0, 255, 240, 240, 120},
                     {255, 255, 0, 60, 240, 120}, {0, 255, 255, 180, 240, 120},
                     {255, 0, 255, 300, 240, 120}};  // 300° needs more than a byte
  for (const qvCase& c : cases) {
    const QvHsl hsl(QvRgb(c.r, c.g, c.b));
    EXPECT_EQ((std::vector<int>{hsl.m_ucH, hsl.m_ucS, hsl.m_ucL}), (std::vector<int>{c.h, c.s, c.l})) << c.h;
    // These colours must return exactly, so the two directions have to agree on the hue in degrees
    // and the 0..240 scale.
    const QvRgb back(hsl);
    EXPECT_EQ((std::vector<int>{back.m_ucR, back.m_ucG, back.m_ucB}), (std::vector<int>{c.r, c.g, c.b})) << c.h;
  }
  const QvHsl kGrey(QvRgb(128, 128, 128));
  // A grey has no hue, yet the record holds 231 for it; saturation 0 is what marks it as grey. L
  // is 128 / 255 * 240 = 120.47, cut to 120.
  EXPECT_EQ((std::vector<int>{kGrey.m_ucH, kGrey.m_ucS, kGrey.m_ucL}), (std::vector<int>{231, 0, 120}));
  // With saturation 0 the hue must not affect the result, so full lightness is white at each of
  // these hues.
  for (int h : {0, 100, 231, 359}) {
    const QvRgb kWhite(QvHsl(static_cast<std::uint16_t>(h), 0, 240));
    EXPECT_EQ((std::vector<int>{kWhite.m_ucR, kWhite.m_ucG, kWhite.m_ucB}), (std::vector<int>{255, 255, 255}));
  }
  // L = (max + min) / 2 for every grey.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(QvHsl(QvRgb(v, v, v)).m_ucL, static_cast<int>(v / 255.0 * 240.0)) << v;
}
