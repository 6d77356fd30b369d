/*
 * Checks the in-memory side of the image item: its raster, the bulk setters that fill it, and the
 * drawing and texture that go with it. Pixels are written with Set_cPixel or a bulk setter and
 * read back with Get_cPixel; both count x and y from 1, and row 1 is the bottom row. Where a bulk
 * setter is checked, a second raster of the same shape, filled pixel by pixel, gives the expected
 * result. No GL context is made, so textures are used through their own byte buffers.
 */
#include "images/QvImageStl.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "geometry/QvGLTexture.h"
#include "images/QvDrawing.h"

namespace {

const qvImage kBitmap = static_cast<qvImage>(QvImageStl::kImageBitmap);
const qvImage kVector = static_cast<qvImage>(QvImageStl::kImageVector);

// Item paths are built without a locale, as the program does.
boost::filesystem::path ItemPath(const wchar_t* wszPath) {
  // The wide string is converted by std::filesystem, and Boost is handed the native form, so Boost
  // has no wide characters of its own to convert.
  return boost::filesystem::path(std::filesystem::path(wszPath).native());
}

// Textures of four bytes a pixel that differ in their size alone, because the size is what decides
// whether an image keeps its texture.
boost::shared_ptr<QvGLTexture> TextureOfSize(unsigned nNx, unsigned nNy) {
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>();
  spTexture->InitTex(L"Image Tex", true, nNx, nNy, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0, 0.0f);
  return spTexture;
}

void ExpectPixel(QvImageStl& image, unsigned x, unsigned y, double r, double g, double b, double a) {
  // The start value of -1 makes a channel that Get_cPixel leaves unwritten fail, even where 0 is
  // expected.
  double rgba[4] = {-1, -1, -1, -1};
  image.Get_cPixel(x, y, rgba);
  EXPECT_DOUBLE_EQ(rgba[0], r) << x << "," << y;
  EXPECT_DOUBLE_EQ(rgba[1], g) << x << "," << y;
  EXPECT_DOUBLE_EQ(rgba[2], b) << x << "," << y;
  EXPECT_DOUBLE_EQ(rgba[3], a) << x << "," << y;
}

TEST(QvImageStl, ANewImageHasNoRasterAndIsNamedAfterItsCounter) {
  QvImageStl image(kBitmap);
  EXPECT_EQ(image.Get_eItemType(), QV_ITEMTYPE_IMAGE);
  EXPECT_EQ(image.Get_nNx(), 0u);
  EXPECT_EQ(image.Get_nNy(), 0u);
  EXPECT_EQ(image.Get_nColorElems(), 0u);
  EXPECT_TRUE(image.Get_bTarget());
  wchar_t wszExpected[32];
  // The counter is read after the constructor has run, so it holds this image's own number: a
  // count of 7 gives "Image07".
  std::swprintf(wszExpected, 32, L"Image%02i", QvItem::m_nNameCount[QV_ITEMTYPE_IMAGE]);
  EXPECT_EQ(image.Get_wszName(), wszExpected);
  // An image's name cannot be set: it follows the counter until there is a path, then the path.
  image.Set_wszName(L"Other");
  EXPECT_EQ(image.Get_wszName(), wszExpected);
  // Without a raster no position is valid, so the caller's four values have to come back as they
  // went in.
  double rgba[4] = {0.25, 0.5, 0.75, 0.125};
  image.Get_cPixel(1, 1, rgba);
  EXPECT_EQ(rgba[0], 0.25);
  EXPECT_EQ(rgba[3], 0.125);
  // Folder and extension are dropped, so "/lessons/photo.png" gives "photo".
  image.Set_wfsPath(ItemPath(L"/lessons/photo.png"));
  EXPECT_EQ(image.Get_wszName(), L"photo");
}

TEST(QvImageStl, InitMakesAZeroRasterAndRefusesImpossibleChannelCounts) {
  QvImageStl image(kVector, 10, 20, 3);
  EXPECT_EQ(image.Get_nNx(), 10u);
  EXPECT_EQ(image.Get_nNy(), 20u);
  // Three channels were asked for, but a Vector raster has four.
  EXPECT_EQ(image.Get_nColorElems(), 4u);
  ExpectPixel(image, 10, 20, 0, 0, 0, 0);

  // One to four channels are possible. A refused Init changes nothing: size and kind are still
  // those of the constructor.
  EXPECT_FALSE(image.Init(kBitmap, 4, 4, 0));
  EXPECT_FALSE(image.Init(kBitmap, 4, 4, 5));
  EXPECT_EQ(image.Get_nNx(), 10u);
  EXPECT_EQ(image.Get_eImage(), kVector);
  // Sizes no raster can have, as a damaged file may claim, are refused before any memory is taken.
  EXPECT_FALSE(image.Init(kBitmap, 0xFFFFFFFFu, 0xFFFFFFFFu, 4));
  // The sides of the pair above multiply to 1 in 32-bit arithmetic, so a wrapped product would
  // look tiny. Here 8193 x 8192 is 8192 pixels more than 2^26, and is refused although neither
  // side is large in itself.
  EXPECT_FALSE(image.Init(kBitmap, 8193, 8192, 4));
  EXPECT_EQ(image.Get_nNx(), 10u);
  // A side of 0 is no error: Init succeeds and leaves the image without pixels.
  ASSERT_TRUE(image.Init(kBitmap, 0, 5, 4));
  EXPECT_EQ(image.Get_nNx(), 0u);
  ASSERT_TRUE(image.Init(kBitmap, 3, 2, 3));
  EXPECT_EQ(image.Get_eImage(), kBitmap);
  EXPECT_EQ(image.Get_nColorElems(), 3u);
}

TEST(QvImageStl, PixelsAreOneBasedAndPositionsOutsideAreIgnored) {
  QvImageStl image(kBitmap, 3, 2, 4);
  double red[4] = {1.0, 0.0, 0.0, 1.0};
  double blue[4] = {0.0, 0.0, 1.0, 0.5};
  image.Set_cPixel(red, 1, 1);
  image.Set_cPixel(blue, 3, 2);
  // The pairs lie one step outside the 3 x 2 raster: x = 0, y = 0, x = 4 and y = 3. A write that
  // ran on into a neighbouring row would redden some other pixel, which the scan below would find.
  for (const auto& xy :
       {std::make_pair(0u, 1u), std::make_pair(1u, 0u), std::make_pair(4u, 1u), std::make_pair(1u, 3u)})
    image.Set_cPixel(red, xy.first, xy.second);
  ExpectPixel(image, 1, 1, 1, 0, 0, 1);
  ExpectPixel(image, 3, 2, 0, 0, 1, 0.5);
  // Every other pixel is still the zero of Init.
  for (unsigned y = 1; y <= 2; ++y)
    for (unsigned x = 1; x <= 3; ++x)
      if (!(x == 1 && y == 1) && !(x == 3 && y == 2)) ExpectPixel(image, x, y, 0, 0, 0, 0);
  // Values are neither scaled nor clamped.
  double bright[4] = {2.5, -1.0, 0.5, 3.0};
  image.Set_cPixel(bright, 2, 1);
  ExpectPixel(image, 2, 1, 2.5, -1.0, 0.5, 3.0);
  // A null colour has to be ignored; the call just has to return.
  image.Set_cPixel(nullptr, 1, 1);
}

// Every pixel of the bulk-filled raster reads as the one filled pixel by pixel.
void ExpectSamePixels(QvImageStl& bulk, QvImageStl& each, unsigned nNx, unsigned nNy, const std::string& szCase) {
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double adBulk[4], adEach[4];
      bulk.Get_cPixel(x, y, adBulk);
      each.Get_cPixel(x, y, adEach);
      // Compared exactly, since both ways of filling must round alike. All four values are
      // compared even for rasters of fewer channels, so the grey and the alpha that Get_cPixel
      // derives are covered too.
      for (int c = 0; c < 4; ++c) EXPECT_EQ(adBulk[c], adEach[c]) << szCase << " " << x << "," << y << " " << c;
    }
}

// A decoded picture's bytes, top row first, and a texture's, bottom row first, land where a
// pixel-by-pixel copy of b / 255.0 puts them, for every channel count a raster can have.
TEST(QvImageStl, RgbaBytesTopRowFirstAreWhatSettingEachPixelGives) {
  constexpr unsigned kNx = 3, kNy = 2;
  std::vector<std::uint8_t> vBytes(kNx * kNy * 4);
  // The factor is odd, so the 24 bytes all differ (5, 42, 79 ... and 264 wraps to 8): a swapped
  // row, pixel or channel shows.
  for (std::size_t zi = 0; zi < vBytes.size(); ++zi) vBytes[zi] = static_cast<std::uint8_t>(zi * 37 + 5);
  // One counter runs through both row orders and the four channel counts: 0 to 3 are top row
  // first, 4 to 7 bottom row first. For example 6 is bottom row first with 6 % 4 + 1 = 3 channels.
  for (unsigned nOrder = 0; nOrder < 8; ++nOrder) {
    const bool bTopRowFirst = nOrder < 4;
    const unsigned nChannels = nOrder % 4 + 1;
    QvImageStl bulk(kBitmap, kNx, kNy, nChannels), each(kBitmap, kNx, kNy, nChannels);
    ASSERT_TRUE(bTopRowFirst ? bulk.Set_vRgbaTopDown(vBytes.data()) : bulk.Set_vRgbaBottomUp(vBytes.data()))
        << nChannels;
    for (unsigned row = 0; row < kNy; ++row)
      for (unsigned x = 0; x < kNx; ++x) {
        const std::uint8_t* p = &vBytes[(row * kNx + x) * 4];
        double adRgba[4] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
        // The first row of top-first bytes is the raster's highest row: with two rows, row 0 goes
        // to y = 2. Bottom-first bytes need no flip, so row 0 goes to y = 1.
        each.Set_cPixel(adRgba, x + 1, bTopRowFirst ? kNy - row : row + 1);
      }
    ExpectSamePixels(bulk, each, kNx, kNy, std::to_string(nChannels));
  }
  // An image without a raster has nowhere to put the bytes, and a null pointer offers none; both
  // give false.
  QvImageStl empty(kBitmap);
  EXPECT_FALSE(empty.Set_vRgbaTopDown(vBytes.data()));
  EXPECT_FALSE(QvImageStl(kBitmap, kNx, kNy, 4).Set_vRgbaTopDown(nullptr));
}

// A texture's bytes, bottom row first, 3 or 4 to a pixel, land as each pixel read as b / 255.0f and
// written with alpha 1 would, for every channel count a raster can have.
TEST(QvImageStl, TextureBytesMadeOpaqueAreWhatSettingEachPixelGives) {
  constexpr unsigned kNx = 3, kNy = 2;
  for (unsigned nBytesPerPixel = 3; nBytesPerPixel <= 4; ++nBytesPerPixel) {
    std::vector<std::uint8_t> vBytes(kNx * kNy * nBytesPerPixel);
    // With four bytes to a pixel the first pixel's fourth byte is 3 * 53 + 11 = 170, so an alpha
    // taken from the texture would not pass for the opaque 1 expected.
    for (std::size_t zi = 0; zi < vBytes.size(); ++zi) vBytes[zi] = static_cast<std::uint8_t>(zi * 53 + 11);
    for (unsigned nChannels = 1; nChannels <= 4; ++nChannels) {
      QvImageStl bulk(kBitmap, kNx, kNy, nChannels), each(kBitmap, kNx, kNy, nChannels);
      ASSERT_TRUE(bulk.Set_vRgbOpaque(vBytes.data(), nBytesPerPixel)) << nChannels;
      for (unsigned y = 1; y <= kNy; ++y)
        for (unsigned x = 1; x <= kNx; ++x) {
          // The stride follows the bytes per pixel, while the row is y - 1 without a flip because
          // these bytes start at the bottom.
          const std::uint8_t* p = &vBytes[((y - 1) * kNx + (x - 1)) * nBytesPerPixel];
          double adRgba[4] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0};
          each.Set_cPixel(adRgba, x, y);
        }
      ExpectSamePixels(bulk, each, kNx, kNy, std::to_string(nBytesPerPixel) + " " + std::to_string(nChannels));
    }
    QvImageStl empty(kBitmap);
    EXPECT_FALSE(empty.Set_vRgbOpaque(vBytes.data(), nBytesPerPixel));
  }
  std::vector<std::uint8_t> vTwo(kNx * kNy * 2, 7);
  QvImageStl image(kBitmap, kNx, kNy, 3);
  EXPECT_FALSE(image.Set_vRgbOpaque(vTwo.data(), 2));
  EXPECT_FALSE(image.Set_vRgbOpaque(nullptr, 4));
  // After both refusals the raster still holds the zeros of Init, not the 7s that were offered.
  double adRgba[4];
  image.Get_cPixel(1, 1, adRgba);
  EXPECT_EQ(adRgba[0], 0.0);
}

// A grey a row lands as writing each pixel of the row that grey, opaque, would.
TEST(QvImageStl, RowGreysAreWhatSettingEachPixelGives) {
  constexpr unsigned kNx = 3, kNy = 3;
  // The first grey belongs to row 1, the bottom. 0.75 is exact in binary, but 0.1 + 0.2 and 1.0 /
  // 3.0 are not, so the setter has to round them as Set_cPixel does.
  const double afGreys[kNy] = {0.75, 0.1 + 0.2, 1.0 / 3.0};
  for (unsigned nChannels = 1; nChannels <= 4; ++nChannels) {
    QvImageStl bulk(kBitmap, kNx, kNy, nChannels), each(kBitmap, kNx, kNy, nChannels);
    ASSERT_TRUE(bulk.Set_vRowGreysOpaque(afGreys)) << nChannels;
    for (unsigned y = 1; y <= kNy; ++y)
      for (unsigned x = 1; x <= kNx; ++x) {
        double adRgba[4] = {afGreys[y - 1], afGreys[y - 1], afGreys[y - 1], 1.0};
        each.Set_cPixel(adRgba, x, y);
      }
    ExpectSamePixels(bulk, each, kNx, kNy, std::to_string(nChannels));
  }
  QvImageStl empty(kBitmap);
  EXPECT_FALSE(empty.Set_vRowGreysOpaque(afGreys));
  EXPECT_FALSE(QvImageStl(kBitmap, kNx, kNy, 3).Set_vRowGreysOpaque(nullptr));
}

TEST(QvImageStl, ARasterWithoutAlphaReadsItOpaqueAndKeepsNoFourthValue) {
  QvImageStl image(kBitmap, 2, 2, 3);
  double rgba[4] = {0.1, 0.2, 0.3, 0.0};
  image.Set_cPixel(rgba, 2, 2);
  // The alpha of 0 written above has no channel to go to and reads back as 1. The colours are
  // expected as floats, because the raster keeps them in that precision.
  ExpectPixel(image, 2, 2, 0.1f, 0.2f, 0.3f, 1.0);
}

TEST(QvImageStl, AResizedRasterDropsATextureOfTheOldSize) {
  QvImageStl image(kBitmap, 8, 4, 4);
  const boost::shared_ptr<QvGLTexture> spTexture = TextureOfSize(8, 4);
  image.Set_spGLTexture(spTexture);
  ASSERT_TRUE(image.Init(kBitmap, 8, 4, 4));
  EXPECT_EQ(image.Get_spGLTexture(), spTexture);
  // 4 x 8 has as many pixels as 8 x 4, so the sides have to be compared and not the pixel count.
  ASSERT_TRUE(image.Init(kBitmap, 4, 8, 4));
  EXPECT_FALSE(image.Get_spGLTexture());
}

TEST(QvImageStl, CopiesOwnTheirRasterAndNeverShareTheTexture) {
  const boost::shared_ptr<QvImageStl> spSource = boost::make_shared<QvImageStl>(kVector, 2, 2, 4);
  spSource->Set_wfsPath(ItemPath(L"Sky.png"));
  double white[4] = {1, 1, 1, 1};
  spSource->Set_cPixel(white, 1, 2);
  spSource->Set_spGLTexture(TextureOfSize(2, 2));

  const boost::shared_ptr<QvImageStl> spCopy = boost::dynamic_pointer_cast<QvImageStl>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  // A copy is an item of its own, with its own index.
  EXPECT_NE(spCopy->m_id.m_ziIndex, spSource->m_id.m_ziIndex);
  EXPECT_FALSE(spCopy->Get_spGLTexture());
  EXPECT_EQ(spCopy->Get_eImage(), kVector);
  EXPECT_EQ(spCopy->Get_wszName(), L"Sky");
  ExpectPixel(*spCopy, 1, 2, 1, 1, 1, 1);
  // Writing to the copy must not reach the source, which it would if the two shared one raster.
  double black[4] = {0, 0, 0, 1};
  spCopy->Set_cPixel(black, 1, 2);
  ExpectPixel(*spSource, 1, 2, 1, 1, 1, 1);

  // Assignment takes path and raster, drops the own texture and keeps the own kind.
  QvImageStl target(kBitmap, 5, 5, 3);
  target.Set_spGLTexture(TextureOfSize(5, 5));
  target = *spSource;
  EXPECT_EQ(target.Get_eImage(), kBitmap);
  EXPECT_EQ(target.Get_nNx(), 2u);
  EXPECT_EQ(target.Get_nColorElems(), 4u);
  EXPECT_FALSE(target.Get_spGLTexture());
  ExpectPixel(target, 1, 2, 1, 1, 1, 1);
  // The Vector image's drawing comes along, as a copy of its own.
  ASSERT_TRUE(spSource->Get_spDrawing());
  // Without this check the comparison below would also hold for a target that has no drawing.
  ASSERT_TRUE(target.Get_spDrawing());
  EXPECT_NE(target.Get_spDrawing(), spSource->Get_spDrawing());
  EXPECT_NE(spCopy->Get_spDrawing(), spSource->Get_spDrawing());
  EXPECT_EQ(target.Get_spDrawing()->Get_nNx(), 2u);
}

// Drawings that fill with an image read its raster from the drawing's bytes.
TEST(QvImageStl, DrawingBytesCarryTheRaster) {
  QvImageStl image(kBitmap, 3, 2, 4);
  double red[4] = {1, 0, 0, 1};
  image.Set_cPixel(red, 3, 1);
  // A Bitmap starts without a drawing; asking for the bytes makes one, fills it from the raster
  // and returns the drawing's own buffer.
  unsigned char* pBytes = image.Get_pDrawingBytes();
  ASSERT_TRUE(pBytes);
  ASSERT_TRUE(image.Get_spDrawing());
  EXPECT_EQ(pBytes, image.Get_spDrawing()->Get_pBytes());
  EXPECT_EQ(image.Get_spDrawing()->Get_nNx(), 3u);
  double out[4] = {-1, -1, -1, -1};
  image.Get_spDrawing()->Get_cPixel(3, 1, out);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 0.0);
  image.Get_spDrawing()->Get_cPixel(1, 1, out);
  EXPECT_EQ(out[3], 0.0) << "the raster's transparent black, not the drawing's white";
  QvImageStl empty(kBitmap);
  EXPECT_EQ(empty.Get_pDrawingBytes(), nullptr);
}

TEST(QvImageStl, AVectorImageHasADrawingOfItsSize) {
  QvImageStl image(kVector, 10, 20, 3);
  ASSERT_TRUE(image.Get_spDrawing());
  EXPECT_EQ(image.Get_spDrawing()->Get_nNx(), 10u);
  EXPECT_EQ(image.Get_spDrawing()->Get_nNy(), 20u);
  QvImageStl bitmap(kBitmap, 10, 20, 3);
  EXPECT_FALSE(bitmap.Get_spDrawing());
}

// A grey raster (as grey files load) reads grey in all three colours; with two channels the second is alpha.
TEST(QvImageStl, GreyRastersReadAsGrey) {
  for (int nChannels : {1, 2}) {
    QvImageStl image(kBitmap, 2, 1, nChannels);
    double rgba[4] = {0.25, 0.5, 0.75, 0.5};
    image.Set_cPixel(rgba, 2, 1);
    // A grey raster keeps the first value, 0.25, and not a mean of the three colours. With one
    // channel there is no place for alpha, so it reads 1.
    ExpectPixel(image, 2, 1, 0.25, 0.25, 0.25, nChannels == 2 ? 0.5 : 1.0);
    // This pixel was not written: the stored zero is opaque black with one channel and transparent
    // black with two.
    ExpectPixel(image, 1, 1, 0, 0, 0, nChannels == 2 ? 0.0 : 1.0);
  }
}

TEST(QvImageStl, TransferPixelsCopiesBetweenRasterAndTexture) {
  QvImageStl image(kBitmap, 3, 2, 4);
  EXPECT_FALSE(image.TransferPixels(QV_PIXELSOURCE_IMAGE, QV_PIXELSOURCE_TEXTURE)) << "no texture yet";
  EXPECT_FALSE(image.TransferPixels(QV_PIXELSOURCE_DRAWING, QV_PIXELSOURCE_IMAGE)) << "no drawing";
  double rgba[4] = {1, 0, 0, 1};
  image.Set_cPixel(rgba, 3, 2);
  const boost::shared_ptr<QvGLTexture> spTexture = TextureOfSize(3, 2);
  // Opaque blue beforehand, so that a pixel the transfer skips shows: (1, 1) is 0 in the image and
  // must lose both its blue and its alpha.
  spTexture->Clear(0, 0, 1, 1, false);
  image.Set_spGLTexture(spTexture);
  ASSERT_TRUE(image.TransferPixels(QV_PIXELSOURCE_IMAGE, QV_PIXELSOURCE_TEXTURE));
  unsigned char r, g, b, a;
  spTexture->GetPixelByte(3, 2, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(b, 0);
  spTexture->GetPixelByte(1, 1, &r, &g, &b, &a);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(a, 0);

  // A smaller texture gives transparent black where it has no pixels.
  const boost::shared_ptr<QvGLTexture> spSmall = TextureOfSize(1, 1);
  spSmall->Clear(1, 1, 1, 1, false);
  image.Set_spGLTexture(spSmall);
  // The image keeps its 3 x 2 size. The texture's one white pixel lands at (1, 1), and (3, 2), red
  // until now, has to become zero.
  ASSERT_TRUE(image.TransferPixels(QV_PIXELSOURCE_TEXTURE, QV_PIXELSOURCE_IMAGE));
  ExpectPixel(image, 1, 1, 1, 1, 1, 1);
  ExpectPixel(image, 3, 2, 0, 0, 0, 0);
}

TEST(QvImageStl, AssignTakesOnlyImages) {
  QvImageStl image(kBitmap, 2, 2, 4);
  EXPECT_FALSE(image.Assign(boost::shared_ptr<QvItem>()));
  // An item of another kind is accepted with true but changes nothing: the raster stays 2 wide,
  // not 9.
  EXPECT_TRUE(image.Assign(TextureOfSize(9, 9)));
  EXPECT_EQ(image.Get_nNx(), 2u);
  EXPECT_TRUE(image.Assign(boost::make_shared<QvImageStl>(kBitmap, 7, 1, 3)));
  EXPECT_EQ(image.Get_nNx(), 7u);
}

}  // namespace
