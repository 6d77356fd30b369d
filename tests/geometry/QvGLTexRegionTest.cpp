// Texture regions (the whole-texture default, bounding boxes, copies) and mono bitmaps (their bit
// layout and their drawing with glBitmap in the headless context).
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <string>

// Pins down the region rectangles, bitmap bytes and drawn pixels that callers count on. Region
// lookups go through a texture's list, and an index past its end yields one shared full-size
// region, which is why a bounding box over such indices comes out as 0..1. Bitmaps are filled from
// a text pattern or a radius and checked through their packed bits, two bytes per row at size 16.
// All of this runs in memory except the last test, which draws and reads the framebuffer back.
TEST(QvGLTexRegion, PastTheListEveryTextureSharesOneWholeTextureRegion) {
  QvGLTexture one, two;
  const boost::shared_ptr<QvGLTexRegion> spRegion = one.Get_spRegion(0);
  ASSERT_TRUE(spRegion);
  EXPECT_EQ(spRegion->m_fXMin, 0.0f);
  EXPECT_EQ(spRegion->m_fXMax, 1.0f);
  EXPECT_EQ(spRegion->m_fYMin, 0.0f);
  EXPECT_EQ(spRegion->m_fYMax, 1.0f);
  EXPECT_EQ(one.Get_spRegion(0), spRegion);
  EXPECT_EQ(two.Get_spRegion(7), spRegion);
  two.AddDefaultRegions(1);
  EXPECT_NE(two.Get_spRegion(0), spRegion) << "a region of the list is the texture's own";
}

TEST(QvGLTexRegion, TheConstructorTakesBothMinimaFirst) {
  // Four different values make a mix-up of the order visible: 0.2 comes second and lands in
  // m_fYMin, 0.3 comes third and lands in m_fXMax.
  const QvGLTexRegion region(QV_SYSCOLOR8_AQUAMARINE, 0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(region.m_eColor, 3);
  EXPECT_EQ(region.m_fXMin, 0.1f);
  EXPECT_EQ(region.m_fXMax, 0.3f);
  EXPECT_EQ(region.m_fYMin, 0.2f);
  EXPECT_EQ(region.m_fYMax, 0.4f);
  EXPECT_EQ(region.Get_eItemType(), QV_ITEMTYPE_GLTEXREGION);
}

TEST(QvGLTexRegion, AssignTakesOnlyRegions) {
  const boost::shared_ptr<QvGLTexRegion> spRegion = boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, 0.5f, 0.5f, 0.6f, 0.6f);
  const boost::shared_ptr<QvGLTexRegion> spOther = boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLUE, 0.1f, 0.2f, 0.3f, 0.4f);
  spOther->m_fSpare = 2.5f;
  EXPECT_FALSE(spRegion->Assign({}));
  // True does not mean that something was copied: an item of another type is accepted and leaves
  // the region as it was, while an empty pointer gives false.
  EXPECT_TRUE(spRegion->Assign(boost::make_shared<QvGLTexture>()));
  EXPECT_EQ(spRegion->m_eColor, QV_SYSCOLOR8_RED) << "a texture is not a region";
  EXPECT_TRUE(spRegion->Assign(spOther));
  EXPECT_EQ(spRegion->m_eColor, QV_SYSCOLOR8_BLUE);
  EXPECT_EQ(spRegion->m_fYMax, 0.4f);
  EXPECT_EQ(spRegion->m_fSpare, 2.5f);
  const boost::shared_ptr<QvItem> spCopy = spRegion->Get_spNewCopy();
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(boost::static_pointer_cast<QvGLTexRegion>(spCopy)->m_fSpare, 2.5f);
}

TEST(QvGLTexRegion, RegionMinMaxBoundsTheRangeAndLeavesNoBoxAlone) {
  QvGLTexture tex;
  tex.m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, 0.1f, 0.2f, 0.3f, 0.4f));
  tex.m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLUE, 0.5f, 0.1f, 0.9f, 0.3f));
  const struct {
    unsigned ziFirst, ziLast;
    float fXMin, fYMin, fXMax, fYMax;
  } kCases[] = {
      {0, 1, 0.1f, 0.1f, 0.9f, 0.4f},
      {1, 1, 0.5f, 0.1f, 0.9f, 0.3f},
      {0, 5, 0.0f, 0.0f, 1.0f, 1.0f},  // indices past the list are the whole texture
      {4, 4, 0.0f, 0.0f, 1.0f, 1.0f},
      {1, 0, -1.0f, -1.0f, -1.0f, -1.0f},  // no range: untouched
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0.0f, 0.0f, 1.0f, 1.0f},
  };
  for (const auto& c : kCases) {
    float fXMin = -1, fYMin = -1, fXMax = -1, fYMax = -1;
    // The outputs start at -1, which no region here uses, so the empty range 1..0 shows that
    // nothing was written. For 0..1 the box mixes both regions: x from 0.1 to 0.9, y from min(0.2,
    // 0.1) = 0.1 to max(0.4, 0.3) = 0.4. The last row ends at the largest unsigned value, where a
    // counter compared with <= would never stop.
    tex.Get_fRegionMinMax(c.ziFirst, c.ziLast, &fXMin, &fYMin, &fXMax, &fYMax);
    EXPECT_FLOAT_EQ(fXMin, c.fXMin) << c.ziFirst << ".." << c.ziLast;
    EXPECT_FLOAT_EQ(fYMin, c.fYMin) << c.ziFirst << ".." << c.ziLast;
    EXPECT_FLOAT_EQ(fXMax, c.fXMax) << c.ziFirst << ".." << c.ziLast;
    EXPECT_FLOAT_EQ(fYMax, c.fYMax) << c.ziFirst << ".." << c.ziLast;
  }
}

TEST(QvGLMonoBitmap, PatternsSetTheirPixelsTopRowFirst) {
  QvGLMonoBitmap bitmap;
  std::wstring wszPattern(256, L'.');
  wszPattern[0] = L'X';    // top-left
  wszPattern[255] = L'x';  // bottom-right
  wszPattern[17] = L'o';   // neither X nor x
  ASSERT_TRUE(bitmap.Init_16x16(wszPattern.c_str()));
  ASSERT_EQ(bitmap.Get_vBits().size(), 32u);
  // The text runs from the top row down but the bits are stored bottom row first, so character 0
  // lands in row 15, at byte 15 * 2 = 30.
  EXPECT_EQ(bitmap.Get_vBits()[30], 0x80) << "row 15, leftmost pixel in the highest bit";
  EXPECT_EQ(bitmap.Get_vBits()[1], 0x01) << "row 0, the sixteenth pixel";
  // Two of the 32 bytes are set, so the 'o' at character 17 left no bit behind.
  EXPECT_EQ(std::count(bitmap.Get_vBits().begin(), bitmap.Get_vBits().end(), 0), 30);

  // One character short of 256 is refused, and the earlier pattern does not survive the failed
  // call: the size stays 16 and the bits are all zero.
  EXPECT_FALSE(bitmap.Init_16x16(std::wstring(255, L'X').c_str()));
  EXPECT_EQ(bitmap.Get_nSize(), 16);
  EXPECT_EQ(std::count(bitmap.Get_vBits().begin(), bitmap.Get_vBits().end(), 0), 32);
}

TEST(QvGLMonoBitmap, CirclesFillStrictlyInside) {
  QvGLMonoBitmap bitmap;
  ASSERT_TRUE(bitmap.Init_Circle(5));
  // Here 2r = 10 rounds down to 8, plus 8 makes 16.
  EXPECT_EQ(bitmap.Get_nSize(), 16);
  EXPECT_TRUE(bitmap.Get_bBitmapPixel(5, 5));
  EXPECT_FALSE(bitmap.Get_bBitmapPixel(0, 0));
  // The centre is (5, 5): this pixel is 4 away and inside, the next one is exactly 5 away and
  // stays clear.
  EXPECT_TRUE(bitmap.Get_bBitmapPixel(9, 5));
  EXPECT_FALSE(bitmap.Get_bBitmapPixel(10, 5)) << "on the circle is outside";
  EXPECT_FALSE(bitmap.Get_bBitmapPixel(11, 5));
  ASSERT_TRUE(bitmap.Init_Circle(4));
  EXPECT_EQ(bitmap.Get_nSize(), 16) << "2r = 8 rounds to 8, plus 8";
  ASSERT_TRUE(bitmap.Init_Circle(0));
  EXPECT_EQ(bitmap.Get_nSize(), 8);
  EXPECT_EQ(std::count(bitmap.Get_vBits().begin(), bitmap.Get_vBits().end(), 0), 8);
  // Column 8 is one past the end of an 8-pixel row.
  bitmap.SetBitmapPixel(8, 0);
  bitmap.SetBitmapPixel(-1, 3);
  EXPECT_EQ(std::count(bitmap.Get_vBits().begin(), bitmap.Get_vBits().end(), 0), 8) << "outside: ignored";
}

// A suite name of its own is needed because googletest does not allow TEST and TEST_F in one
// suite.
class GLMonoBitmap : public QvGLTest {};

TEST_F(GLMonoBitmap, DrawsItsPixelsInTheColourAtTheRasterPosition) {
  UsePixelProjection(true);
  QvGLMonoBitmap bitmap;
  std::wstring wszPattern(256, L'.');
  wszPattern[15 * 16 + 3] = L'X';  // bottom row, column 3
  wszPattern[0] = L'X';            // top row, column 0
  ASSERT_TRUE(bitmap.Init_16x16(wszPattern.c_str()));
  bitmap.Draw_GL(20.0f, 30.0f, 1.0f, 1.0f, 0.0f, 1.0f);
  unsigned char rgba[4];
  // The raster position is the bitmap's lower-left corner: bottom row, column 3 shows at (20 + 3,
  // 30), and the top row at 30 + 15 = 45.
  ReadPixel(23, 30, rgba);
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[1], 255);
  EXPECT_EQ(rgba[2], 0);
  ReadPixel(20, 45, rgba);
  EXPECT_EQ(rgba[0], 255);
  // A clear bit draws nothing, so the background shows through here.
  ReadPixel(21, 30, rgba);
  EXPECT_EQ(rgba[0], 0);
}
