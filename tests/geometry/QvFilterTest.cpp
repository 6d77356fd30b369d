// The 3 x 3 filter against sums worked by hand on a table of blocks, its presets and their
// clamping, and the filter and neighbourhood average applied to a texture's pixels.
#include "geometry/QvFilter.h"

#include "basics/QvColorRgba.h"
#include "basics/QvDevice.h"
#include "geometry/QvGLTexture.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using QvBlock = std::uint32_t[3][3];

// A block whose cell [column][row] has the colour f(column, row).
void MakeBlock(QvBlock& block, const std::function<QvRgb(int, int)>& f) {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) block[a][b] = f(a, b);
}

QvRgb Grey(int v) { return QvRgb(static_cast<unsigned char>(v), static_cast<unsigned char>(v), static_cast<unsigned char>(v)); }

}  // namespace

TEST(QvFilterPresets, EachPresetGivesTheHandSumOfItsBlock) {
  const auto Uniform = [](QvRgb c) { return [c](int, int) { return c; }; };
  const auto Centre = [](int nCentre, int nAround) {
    return [=](int a, int b) { return Grey(a == 1 && b == 1 ? nCentre : nAround); };
  };
  // Red rises 10 a column and 30 a row, so each cell's red names its place.
  const auto Ramp = [](int a, int b) { return QvRgb(static_cast<unsigned char>(10 * a + 30 * b), 0, 0); };
  const struct {
    const char* szCase;
    int eFilter;
    std::function<QvRgb(int, int)> fBlock;
    QvRgb expected;
  } aCases[] = {
      {"mean of a uniform block", RX_FILTER_MEAN, Uniform(QvRgb(10, 20, 30)), QvRgb(10, 20, 30)},
      {"mean of one white among blacks, 255 / 9 truncated", RX_FILTER_MEAN, Centre(255, 0), Grey(28)},
      {"weighted mean of the ramp, (40 + 240 + 280) / 14", RX_FILTER_WEIGHTED_MEAN, Ramp, QvRgb(40, 0, 0)},
      {"emboss of any uniform block is grey", RX_FILTER_EMBOSS, Uniform(QvRgb(77, 150, 3)), Grey(128)},
      {"emboss of the ramp, 128 + 80 - 0", RX_FILTER_EMBOSS, Ramp, QvRgb(208, 128, 128)},
      {"sharpen of a uniform block keeps it", RX_FILTER_SHARPEN_4, Uniform(Grey(100)), Grey(100)},
      {"sharpen 8 above white clamps, 1800 - 800", RX_FILTER_SHARPEN_8, Centre(200, 100), Grey(255)},
      {"Laplacian of a white centre clamps, 1020", RX_FILTER_LAPLACIAN, Centre(255, 0), Grey(255)},
      {"Laplacian below black clamps", RX_FILTER_LAPLACIAN, Centre(0, 255), Grey(0)},
      {"row difference of 200 over 50 under 200, -300", RX_FILTER_EDGE_ROWS,
       [](int a, int b) { return Grey(a == 1 && b != 1 ? 200 : 50); }, Grey(0)},
      {"column difference of a flat row", RX_FILTER_EDGE_COLUMNS, Ramp, QvRgb(0, 0, 0)},
  };
  for (const auto& c : aCases) {
    QvFilter filter;
    filter.SetToPredefined(static_cast<rxFilterType>(c.eFilter));
    QvBlock block;
    MakeBlock(block, c.fBlock);
    EXPECT_EQ(QvRgb(filter.GetFilteredPixel(block)), static_cast<std::uint32_t>(c.expected))
        << c.szCase << ": got " << std::hex << filter.GetFilteredPixel(block);
  }
}

TEST(QvFilterSettings, WeightsAreTakenRowByRowAndAZeroDivisorDividesAsOne) {
  QvBlock ramp;
  MakeBlock(ramp, [](int a, int b) { return QvRgb(static_cast<unsigned char>(10 * a + 30 * b), 0, 0); });
  QvFilter filter;
  EXPECT_EQ(filter.GetFilteredPixel(ramp), 0u) << "a new filter has no weights";
  // The second weight given is row 0, column 1: red 10, not the 30 of row 1, column 0.
  filter.Set(0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(filter.GetFilteredPixel(ramp), QvRgb::Rgb_To_Long(10, 0, 0));
  filter.Set(0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 5);
  EXPECT_EQ(filter.GetFilteredPixel(ramp), QvRgb::Rgb_To_Long(125, 5, 5));
  // Another kind leaves the filter as it was.
  filter.SetToPredefined(RX_FILTER_COUNT);
  filter.SetToPredefined(static_cast<rxFilterType>(-1));
  EXPECT_EQ(filter.m_iKernel[1][1], 3);
  EXPECT_EQ(filter.m_iDivisor, 0);
  EXPECT_EQ(filter.m_iOffset, 5);
}

namespace {

// A memory-only RGBA texture whose pixel (x, y) has red f(x, y), green 7 and alpha 200.
void MakeTexture(QvGLTexture& tex, unsigned nNx, unsigned nNy, const std::function<int(unsigned, unsigned)>& fRed) {
  ASSERT_TRUE(tex.InitTex(L"Filtered", true, nNx, nNy, 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0, 0.0f));
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) tex.SetPixelByte(x, y, static_cast<unsigned char>(fRed(x, y)), 7, 0, 200);
}

int Red(QvGLTexture& tex, unsigned x, unsigned y) {
  unsigned char r = 0;
  tex.GetPixelByte(x, y, &r, nullptr, nullptr, nullptr);
  return r;
}

}  // namespace

TEST(QvGLTextureFilters, OnePassChangesOnlyTheInnerPixels) {
  QvGLTexture tex;
  MakeTexture(tex, 3, 3, [](unsigned x, unsigned y) { return x == 2 && y == 2 ? 255 : 0; });
  ASSERT_TRUE(tex.ApplyPredefinedFilter(RX_FILTER_MEAN, 1));
  EXPECT_EQ(Red(tex, 2, 2), 28);
  for (unsigned y = 1; y <= 3; ++y)
    for (unsigned x = 1; x <= 3; ++x) {
      if (x == 2 && y == 2) continue;
      EXPECT_EQ(Red(tex, x, y), 0) << x << ", " << y;
    }
  unsigned char a = 0;
  tex.GetPixelByte(2, 2, nullptr, nullptr, nullptr, &a);
  EXPECT_EQ(a, 200) << "alpha is not filtered";
  EXPECT_EQ(QvObject::m_Device.m_wszProgressText, L" ");

  QvGLTexture small;
  MakeTexture(small, 2, 2, [](unsigned x, unsigned) { return x * 100; });
  ASSERT_TRUE(small.ApplyPredefinedFilter(RX_FILTER_EMBOSS, 3));
  EXPECT_EQ(Red(small, 1, 1), 100);
  EXPECT_EQ(Red(small, 2, 2), 200);
}

TEST(QvGLTextureFilters, EachPassReadsWhatThePassBeforeWrote) {
  // 5 x 3: the inner row is 2..4; a second mean pass spreads the first pass's results.
  QvGLTexture tex;
  MakeTexture(tex, 5, 3, [](unsigned x, unsigned) { return x == 2 ? 90 : 0; });
  ASSERT_TRUE(tex.ApplyPredefinedFilter(RX_FILTER_MEAN, 1));
  EXPECT_EQ(Red(tex, 2, 2), 30);
  EXPECT_EQ(Red(tex, 3, 2), 30);
  EXPECT_EQ(Red(tex, 4, 2), 0);
  ASSERT_TRUE(tex.ApplyPredefinedFilter(RX_FILTER_MEAN, 1));
  // Second pass over rows 1..3 of the updated pixels: (2, 2) sums 90 x 2 + 30 + 30 = 240 / 9.
  EXPECT_EQ(Red(tex, 2, 2), 26);
  QvGLTexture twice;
  MakeTexture(twice, 5, 3, [](unsigned x, unsigned) { return x == 2 ? 90 : 0; });
  ASSERT_TRUE(twice.ApplyPredefinedFilter(RX_FILTER_MEAN, 2));
  for (unsigned x = 1; x <= 5; ++x) EXPECT_EQ(Red(twice, x, 2), Red(tex, x, 2)) << x;
}

TEST(QvGLTextureFilters, AnAbortEndsThePassAtTheNextTenthRow) {
  QvGLTexture tex;
  MakeTexture(tex, 3, 30, [](unsigned, unsigned) { return 10; });
  {
    const QvScopedValue scopedAbort(QvObject::m_Device.m_bAbort, true);
    ASSERT_TRUE(tex.ApplyPredefinedFilter(RX_FILTER_EMBOSS, 2));
  }
  EXPECT_EQ(Red(tex, 2, 11), 128) << "row 10 of the blocks is still filtered";
  EXPECT_EQ(Red(tex, 2, 12), 10);
  EXPECT_EQ(QvObject::m_Device.m_nProgressRange, 10);
}

TEST(QvGLTextureFilters, TheAveragePixelBlendsLaterNeighboursMore) {
  QvGLTexture tex;
  MakeTexture(tex, 3, 3, [](unsigned x, unsigned y) {
    const int a[3][3] = {{200, 100, 0}, {40, 0, 0}, {0, 0, 0}};
    return a[x - 1][y - 1];
  });
  // At (1, 1) only (1, 2), (2, 1) and (2, 2) exist; each missing one blends the last read again:
  // 200, 200, 150, 125, 82, 61, 50, 45, 22.
  double rgb[3] = {-1, -1, -1};
  tex.GetAvePixel(1, 1, rgb);
  EXPECT_DOUBLE_EQ(rgb[0], 22 / 255.0);
  EXPECT_DOUBLE_EQ(rgb[1], 7 / 255.0);
  rgb[0] = -1;
  tex.GetAvePixel(4, 1, rgb);
  EXPECT_EQ(rgb[0], -1) << "outside the texture nothing is read";
}
