// The texture previews, which need the image layer's rasters: texture and raster copies, icons
// resized from previews, the frame search in an atlas's region 1 and the framed preview against the
// fitting sums, the preview rectangles, and the pictures' every byte against those made before.
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "images/QvImageStl.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a texture of nNx x nNy pixels for the tests to fill and read. The check is an EXPECT
// because Google Test's ASSERT macros return without a value and so do not compile in a function
// that returns one; after a failed InitTex the caller still gets the texture.
boost::shared_ptr<QvGLTexture> MemoryTexture(unsigned nNx, unsigned nNy, unsigned nBytesPerPixel) {
  const boost::shared_ptr<QvGLTexture> spTex = boost::make_shared<QvGLTexture>();
  EXPECT_TRUE(spTex->InitTex(L"Preview", true, nNx, nNy, nBytesPerPixel, QV_TEXFUNCTION_REPLACE, false, true, false, 0,
                             0.0f));
  return spTex;
}

// Calls f for each pixel with positions counted from 1, as SetPixelByte takes them. The four bytes
// start as opaque black for each pixel, so a callback may set only the channels it cares about.
void Fill(QvGLTexture& tex, const std::function<void(unsigned, unsigned, unsigned char*)>& f) {
  for (unsigned y = 1; y <= tex.m_nNy; ++y)
    for (unsigned x = 1; x <= tex.m_nNx; ++x) {
      unsigned char rgba[4] = {0, 0, 0, 255};
      f(x, y, rgba);
      tex.SetPixelByte(x, y, rgba[0], rgba[1], rgba[2], rgba[3]);
    }
}

// Reads one pixel, counted from 1. rgba must have room for four bytes even when the texture holds
// three to a pixel.
void Pixel(QvGLTexture& tex, unsigned x, unsigned y, unsigned char* rgba) {
  tex.GetPixelByte(x, y, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
}

// A stand-in image atlas installed in the manager's slot: 512 x 512, region 1 the 256 x 256 area
// from (256, 0), opaque (alpha 255) exactly where the test says, white elsewhere with alpha 0.
class PreviewAtlas : public ::testing::Test {
protected:
  // fOpaque is asked with positions counted from 0 inside region 1: atlas pixel (257, 1) is its
  // (0, 0). The colour is the same grey 200 in every pixel, so alpha alone carries the shape. A
  // test may install several atlases in turn, each taking the slot from the one before.
  void Install(const std::function<bool(unsigned, unsigned)>& fOpaque, bool bRegion1 = true) {
    m_spAtlas = MemoryTexture(512, 512, 4);
    Fill(*m_spAtlas, [&](unsigned x, unsigned y, unsigned char* rgba) {
      rgba[0] = rgba[1] = rgba[2] = 200;
      // The order of the tests matters: x and y are unsigned, and x - 257 would wrap to a huge
      // number if fOpaque were asked left of the region.
      rgba[3] = x > 256 && y <= 256 && fOpaque(x - 257, y - 1) ? 255 : 0;
    });
    // The default region has to go in first, so that the one pushed after it gets index 1. Its
    // edges are fractions of the atlas: 0.5 to 1.0 of 512 is columns 256 to 511 from 0, and 0.0 to
    // 0.5 is rows 0 to 255.
    m_spAtlas->AddDefaultRegions(1);
    if (bRegion1)
      m_spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLACK, 0.5f, 0.0f, 1.0f, 0.5f));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_MEDIA_IMAGE, m_spAtlas);
  }
  // The manager is shared by the whole test program, so the slot is emptied here, also after a
  // failed ASSERT, or a later test would find this atlas in it.
  void TearDown() override { QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_IMAGE); }
  boost::shared_ptr<QvGLTexture> m_spAtlas;
};

}  // namespace

TEST(TexturePreviewRasters, PixelsCrossOnlyBetweenTheSameSizes) {
  const boost::shared_ptr<QvGLTexture> spTex = MemoryTexture(3, 2, 4);
  // The size is not square and red follows x while green follows y, so swapped axes would show.
  // The largest values, 150 and 200 at pixel (3, 2), still fit a byte.
  Fill(*spTex, [](unsigned x, unsigned y, unsigned char* rgba) { rgba[0] = 50 * x, rgba[1] = 100 * y, rgba[3] = 51; });
  const boost::shared_ptr<QvImageStl> spRaster = QvImageStl::New_spScratchImage(3, 2, 4);
  ASSERT_TRUE(QvGLTexture::GTexture_To_Cimg(spTex.get(), spRaster.get()));
  double rgba[4];
  spRaster->Get_cPixel(3, 2, rgba);
  EXPECT_FLOAT_EQ(rgba[0], 150 / 255.0f);
  EXPECT_FLOAT_EQ(rgba[1], 200 / 255.0f);
  EXPECT_FLOAT_EQ(rgba[3], 51 / 255.0f);
  // Back into a 3-byte texture: alpha has nowhere to go; into a 4-byte one from 3 channels it is 1.
  const boost::shared_ptr<QvGLTexture> spRgb = MemoryTexture(3, 2, 3);
  ASSERT_TRUE(QvGLTexture::Cimg_To_GLTexture(spRaster.get(), spRgb.get()));
  unsigned char auc[4] = {0, 0, 0, 0};
  Pixel(*spRgb, 3, 2, auc);
  EXPECT_EQ(auc[0], 150);
  // A raster of three channels drops the texture's alpha of 51. On the way back the alpha must
  // read 255, which proves that it was written and not just left from before.
  const boost::shared_ptr<QvImageStl> spRgbRaster = QvImageStl::New_spScratchImage(3, 2, 3);
  ASSERT_TRUE(QvGLTexture::GTexture_To_Cimg(spTex.get(), spRgbRaster.get()));
  ASSERT_TRUE(QvGLTexture::Cimg_To_GLTexture(spRgbRaster.get(), spTex.get()));
  Pixel(*spTex, 1, 1, auc);
  EXPECT_EQ(auc[3], 255);

  // One column wider than the texture, which is enough for both directions to refuse. The
  // texture's red at (1, 1) is 50, so a copy that began before the size check would leave a value
  // above 0 in the raster.
  const boost::shared_ptr<QvImageStl> spWide = QvImageStl::New_spScratchImage(4, 2, 4);
  EXPECT_FALSE(QvGLTexture::GTexture_To_Cimg(spTex.get(), spWide.get()));
  spWide->Get_cPixel(1, 1, rgba);
  EXPECT_DOUBLE_EQ(rgba[0], 0.0) << "a refused copy leaves the raster";
  EXPECT_FALSE(QvGLTexture::Cimg_To_GLTexture(spWide.get(), spTex.get()));
  EXPECT_FALSE(QvGLTexture::GTexture_To_Cimg(nullptr, spWide.get()));
}

TEST(TexturePreviewIcons, AnIconIsResizedFromItsPreviewOnlyWhenTheSizesDiffer) {
  // Left half red, right half blue: the icon keeps the halves, blurred only at their seam.
  const struct {
    unsigned nNx, nNy;
  } aSources[] = {{512, 512}, {32, 64}, {32, 32}};
  // The second source has the icon's width and only its height differs: that alone must bring on
  // the blur. The third has the icon's exact size and must be copied.
  for (const auto& c : aSources) {
    const boost::shared_ptr<QvGLTexture> spSource = MemoryTexture(c.nNx, c.nNy, 4);
    Fill(*spSource, [&](unsigned x, unsigned, unsigned char* rgba) {
      rgba[0] = x <= c.nNx / 2 ? 255 : 0;
      rgba[2] = x <= c.nNx / 2 ? 0 : 255;
    });
    const boost::shared_ptr<QvGLTexture> spIcon = MemoryTexture(32, 32, 4);
    ASSERT_TRUE(QvGLTexture::GenPreview_ResizedIcon(spSource.get(), spIcon.get())) << c.nNx << " x " << c.nNy;
    unsigned char left[4], right[4], seam[4];
    // Columns 2 and 31 lie far from the seam, which runs between columns 16 and 17. Column 16 is
    // the last red one, so blue blurred across the seam lowers its red below 255.
    Pixel(*spIcon, 2, 16, left);
    Pixel(*spIcon, 31, 16, right);
    Pixel(*spIcon, 16, 16, seam);
    EXPECT_GE(left[0], 250);
    EXPECT_LE(left[2], 5);
    EXPECT_GE(right[2], 250);
    if (c.nNx == 32 && c.nNy == 32) {
      EXPECT_EQ(seam[0], 255) << "the same size copies unchanged";
    } else {
      EXPECT_LT(seam[0], 255) << "a resize blurs first";
      EXPECT_GT(seam[0], 0);
    }
  }
  EXPECT_FALSE(QvGLTexture::GenPreview_ResizedIcon(nullptr, MemoryTexture(32, 32, 4).get()));
}

TEST_F(PreviewAtlas, TheFrameSearchBoxesThePixelsThatPass) {
  // All four start at 1, a value the first search must leave alone and the single-pixel search
  // below must replace.
  unsigned nXMin = 1, nYMin = 1, nXMax = 1, nYMax = 1;
  Install([](unsigned, unsigned) { return false; });
  EXPECT_FALSE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, &nXMin, &nYMin, &nXMax,
                                                        &nYMax));
  EXPECT_EQ(nXMin, 1u) << "outputs stay when nothing passes";
  // A single opaque pixel, atlas pixel (262, 8), pins down the convention: the results count from
  // 0 inside the region, and the maximum is the last pixel that passes, not one past it.
  Install([](unsigned c, unsigned r) { return c == 5 && r == 7; });
  ASSERT_TRUE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, &nXMin, &nYMin, &nXMax,
                                                       &nYMax));
  EXPECT_EQ(nXMin, 5u);
  EXPECT_EQ(nYMin, 7u);
  EXPECT_EQ(nXMax, 5u);
  EXPECT_EQ(nYMax, 7u);
  // Colour tests compare exactly: the atlas's grey 200 / 255 passes test 4 everywhere in the area.
  ASSERT_TRUE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 4, 200 / 255.0f, &nXMin, &nYMin,
                                                       &nXMax, &nYMax));
  EXPECT_EQ(nXMax, 255u);
  EXPECT_EQ(nYMax, 255u);
  // Everything is opaque here, so the search can fail only because the region is missing.
  Install([](unsigned, unsigned) { return true; }, false);
  EXPECT_FALSE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, &nXMin, &nYMin, &nXMax,
                                                        &nYMax))
      << "no region 1, no frame";
}

// A frame box 120 wide and 80 high at (10, 20): a wide picture fits its width, a tall one its height.
TEST_F(PreviewAtlas, APictureIsScaledAndCentredInTheFrameBox) {
  // The opaque pixels run from 10 to 130 and from 20 to 100, both ends included; the box's size is
  // maximum less minimum, hence 120 x 80 and not 121 x 81.
  Install([](unsigned c, unsigned r) { return c >= 10 && c <= 130 && r >= 20 && r <= 100; });
  const struct {
    unsigned nW, nH;
    unsigned nLeft, nRight, nBottom, nTop;  // the picture's columns and rows on the canvas
  } aCases[] = {{200, 100, 10, 129, 30, 89}, {100, 200, 50, 89, 20, 99}};
  // The scale is the smaller of the two ratios. For 200 x 100 it is 120 / 200 = 0.6, giving 120 x
  // 60 with (80 - 60) / 2 = 10 rows free below: columns 10 to 129, rows 30 to 89. For 100 x 200 it
  // is 80 / 200 = 0.4, giving 40 x 80 with 40 columns free on the left: columns 50 to 89, rows 20
  // to 99.
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nW) + " x " + std::to_string(c.nH));
    const boost::shared_ptr<QvImageStl> spPicture = QvImageStl::New_spScratchImage(c.nW, c.nH, 3);
    for (unsigned y = 1; y <= c.nH; ++y)
      for (unsigned x = 1; x <= c.nW; ++x) {
        double rgba[4] = {1.0, 1.0, 1.0, 1.0};
        spPicture->Set_cPixel(rgba, x, y);
      }
    const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256, 4);
    // The picture handed in is itself resized to its size in the frame, as the two checks after
    // this show. A caller that still needs the original must pass a copy.
    ASSERT_TRUE(QvGLTexture::GenPreview_Composit(c.nW, c.nH, 256, 256, spPicture.get(), QV_GLTEXTUREUI_MEDIA_IMAGE, 3,
                                                 0.0f, 0.0f, true, spPreview.get()));
    EXPECT_EQ(spPicture->Get_nNx(), c.nRight - c.nLeft + 1);
    EXPECT_EQ(spPicture->Get_nNy(), c.nTop - c.nBottom + 1);
    unsigned char auc[4];
    for (const unsigned x : {c.nLeft, c.nRight})
      for (const unsigned y : {c.nBottom, c.nTop}) {
        // Canvas positions count from 0 and texture pixels from 1, hence the + 1.
        Pixel(*spPreview, x + 1, y + 1, auc);
        EXPECT_GE(auc[0], 250) << "picture corner " << x << ", " << y;
        EXPECT_EQ(auc[3], 255);
      }
    // True only for the tall picture, which leaves free columns beside it. Without the + 1, column
    // nLeft is the canvas column just left of the picture, still inside the frame and so opaque.
    if (c.nLeft > 10) {
      Pixel(*spPreview, c.nLeft, c.nBottom + 5, auc);
      EXPECT_EQ(auc[0], 0) << "the frame around the picture is the black background";
      EXPECT_EQ(auc[3], 255);
    }
    Pixel(*spPreview, 200, 200, auc);
    EXPECT_EQ(auc[0], 0);
    EXPECT_EQ(auc[3], 0) << "outside the frame its alpha cuts the preview";
  }
  const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256, 4);
  // An empty picture has no proportions to fit; the call must report failure.
  const boost::shared_ptr<QvImageStl> spEmpty = QvImageStl::New_spScratchImage(0, 0, 3);
  EXPECT_FALSE(QvGLTexture::GenPreview_Composit(0, 0, 256, 256, spEmpty.get(), QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, 0.0f,
                                                true, spPreview.get()));
}

TEST(TexturePreviewRectangles, ARectangleFillsThePreviewRasterInThePreviewColour) {
  double r = 0, g = 0, b = 0;
  QvGLTexture::Get_cPreviewColor(&r, &g, &b);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(b, 0.5);
  // This test has set no raster yet, so the call has nothing to draw into and only has to return.
  QvGLTexture::DrawPreviewRectangle(0, 0, 10, 10);
  const boost::shared_ptr<QvImageStl> spRaster = QvImageStl::New_spScratchImage(8, 8, 3);
  QvGLTexture::Set_pPreviewCImg(spRaster.get());
  QvGLTexture::Set_cPreviewColor(1.0, 0.25, 0.0);
  // The x corners come in descending order, so the rectangle must sort them: 5.7 and 2.0 become
  // columns 2 to 5. The last column and row are filled too.
  QvGLTexture::DrawPreviewRectangle(5.7f, 1.2f, 2.0f, 3.9f);
  // Raster and colour are static state that outlives the test. The plain pointer must be cleared
  // before spRaster frees its raster, and the colour put back to the 0.5 that the checks at the
  // top expect.
  QvGLTexture::Set_pPreviewCImg(nullptr);
  QvGLTexture::Set_cPreviewColor(0.5, 0.5, 0.5);
  double rgba[4];
  // Raster positions from 0, truncated: columns 2..5, rows 1..3, i.e. pixels (3..6, 2..4).
  for (unsigned y = 1; y <= 8; ++y)
    for (unsigned x = 1; x <= 8; ++x) {
      spRaster->Get_cPixel(x, y, rgba);
      const bool bIn = x >= 3 && x <= 6 && y >= 2 && y <= 4;
      EXPECT_EQ(rgba[0], bIn ? 1.0 : 0.0) << x << ", " << y;
      EXPECT_EQ(rgba[1], bIn ? 0.25 : 0.0) << x << ", " << y;
    }
}

namespace {

// FNV-1a over a texture's bytes: every byte of a picture in one number.
std::uint64_t Digest(const QvGLTexture& tex) {
  // The product wraps modulo 2^64, which unsigned arithmetic defines, so the number is the same on
  // each run. Only the bytes count: the texture's width and height do not enter it.
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char b : tex.m_vBytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// A 512 x 512 atlas of nBytesPerPixel bytes whose region 1 (from (256, 0)) holds colours that
// change from pixel to pixel, opaque inside an ellipse, and a grey 77 rectangle inside that.
boost::shared_ptr<QvGLTexture> PatternAtlas(unsigned nBytesPerPixel) {
  const boost::shared_ptr<QvGLTexture> spAtlas = MemoryTexture(512, 512, nBytesPerPixel);
  Fill(*spAtlas, [](unsigned x, unsigned y, unsigned char* rgba) {
    // Offsets from the ellipse's centre, (128, 120) inside region 1. The casts to int come first
    // because the offsets go negative.
    const int c = static_cast<int>(x) - 257 - 128, r = static_cast<int>(y) - 1 - 120;
    rgba[0] = static_cast<unsigned char>(x * 7 + y * 3);
    rgba[1] = static_cast<unsigned char>(x * y);
    rgba[2] = static_cast<unsigned char>(255 - x);
    // The half axes are 100 and 80. On the middle row c = 99 gives 156816, below 160000 and so
    // opaque, while c = 100 gives exactly 160000 and is not.
    rgba[3] = c * c * 16 + r * r * 25 < 100 * 100 * 16 ? 255 : 0;
    // The rectangle is deliberately uneven about the centre, -60 to 50 and -40 to 45, so a
    // mirrored or shifted frame changes the picture. Its farthest corner gives 108225 in the sum
    // above and so stays inside the ellipse.
    if (c >= -60 && c <= 50 && r >= -40 && r <= 45) rgba[0] = rgba[1] = rgba[2] = 77;
  });
  spAtlas->AddDefaultRegions(1);
  spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLACK, 0.5f, 0.0f, 1.0f, 0.5f));
  return spAtlas;
}

// Samples that vary smoothly and by noise, a few of them outside 0..1.
double PatternSample(unsigned x, unsigned y, unsigned c) {
  // The sine part spans 0.05 to 0.95 and the noise adds at most 0.15 either way, so samples run
  // from about -0.1 to 1.1. The noise is computed from the position, not drawn at random, because
  // the digests need the same picture on each run.
  return 0.5 + 0.45 * std::sin(0.07 * x * (c + 1) + 0.13 * y) +
         0.3 * (((x * 7919 + y * 104729 + c * 31) % 97) / 97.0 - 0.5);
}

// Set_cPixel is given four values whatever number of channels the raster has.
void FillPattern(QvItem& raster, unsigned nW, unsigned nH) {
  for (unsigned y = 1; y <= nH; ++y)
    for (unsigned x = 1; x <= nW; ++x) {
      double rgba[4];
      for (unsigned c = 0; c < 4; ++c) rgba[c] = PatternSample(x, y, c);
      raster.Set_cPixel(rgba, x, y);
    }
}

// Four numbers a pixel, row by row. The zeros give a channel that the raster does not fill the
// same value in each call, so two results can be compared whole.
std::vector<double> Samples(QvItem& raster) {
  std::vector<double> vf;
  for (unsigned y = 1; y <= raster.Get_nNy(); ++y)
    for (unsigned x = 1; x <= raster.Get_nNx(); ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 0.0};
      raster.Get_cPixel(x, y, rgba);
      vf.insert(vf.end(), rgba, rgba + 4);
    }
  return vf;
}

// Only cleans up: each test puts its own pattern atlas in the slot.
class PreviewPixels : public ::testing::Test {
protected:
  void TearDown() override { QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_IMAGE); }
};

}  // namespace

// The digests are of the pictures the previews were made as before their copies and blur were
// made cheaper: a change of any byte of a preview or of its icon fails its case.
TEST_F(PreviewPixels, FramedPicturesAndTheirIconsKeepEveryByte) {
  const struct {
    const char* szWhat;
    unsigned nW, nH, nChannels;  // the picture
    // With 3 the atlas has no alpha to search, so that case has to find its frame by colour, with
    // eRgbaElem 4.
    unsigned nAtlasBytes;
    int eRgbaElem;
    bool bFit;
    float fBackground;
    unsigned nPreviewW, nPreviewH, nPreviewBytes, nIconW, nIconH;
    std::uint64_t uPreview, uIcon;
  } aCases[] = {
      {"a wide page in the opaque frame", 1280, 720, 3, 4, 3, true, 0.0f, 256, 256, 4, 32, 32, 7635755498079885689u,
       9190475900322402913u},
      {"a tall picture in the grey box", 300, 500, 3, 4, 4, true, 0.25f, 256, 256, 4, 32, 32, 4856357905922541686u,
       3856904096431785378u},
      {"a small picture unfitted, grown", 180, 120, 4, 4, 3, false, 0.0f, 256, 256, 4, 32, 32, 16077324918736877941u,
       11986440903933259110u},
      {"a grey picture, an atlas without alpha", 97, 61, 1, 3, 4, true, 0.5f, 256, 256, 4, 32, 32,
       12250648080433785693u, 11171844357536658075u},
      {"a preview of other proportions", 640, 480, 3, 4, 3, true, 0.0f, 200, 150, 3, 24, 18, 726246308629834878u,
       18259200256252952092u},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_MEDIA_IMAGE, PatternAtlas(c.nAtlasBytes));
    // Made anew for each case, since the composition resizes the picture it is given.
    const boost::shared_ptr<QvImageStl> spPicture =
        QvImageStl::New_spScratchImage(c.nW, c.nH, static_cast<int>(c.nChannels));
    FillPattern(*spPicture, c.nW, c.nH);
    const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(c.nPreviewW, c.nPreviewH, c.nPreviewBytes);
    const boost::shared_ptr<QvGLTexture> spIcon = MemoryTexture(c.nIconW, c.nIconH, 4);
    // One reference value serves both searches. For test 4 it is the grey of the rectangle, found
    // at columns 68 to 178 and rows 80 to 165 of the region; for test 3 it is a limit that alpha 1
    // passes and alpha 0 does not.
    ASSERT_TRUE(QvGLTexture::GenPreview_Composit(c.nW, c.nH, c.nPreviewW, c.nPreviewH, spPicture.get(),
                                                 QV_GLTEXTUREUI_MEDIA_IMAGE, c.eRgbaElem, 77 / 255.0f, c.fBackground,
                                                 c.bFit, spPreview.get()));
    // The icon is made from the preview just composed. If both digests fail, look at the preview
    // first; if only the icon's fails, the resize has changed.
    ASSERT_TRUE(QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get()));
    EXPECT_EQ(Digest(*spPreview), c.uPreview);
    EXPECT_EQ(Digest(*spIcon), c.uIcon);
  }
}

// An image's preview is its picture in the image frame, whatever its channels.
TEST_F(PreviewPixels, AnImagesPreviewKeepsEveryByte) {
  const struct {
    unsigned nW, nH, nChannels;
    std::uint64_t uPreview, uIcon;
  } aCases[] = {{400, 300, 3, 4935182236887232023u, 7204866690825694831u},
                {123, 321, 1, 14154407827377268583u, 1694355929101594990u},
                {250, 250, 4, 16206935136930809754u, 233856460969084673u},
                {64, 48, 2, 8153261198771841676u, 8200700676496526187u}};
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_MEDIA_IMAGE, PatternAtlas(4));
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nW) + " x " + std::to_string(c.nH) + " of " + std::to_string(c.nChannels));
    const boost::shared_ptr<QvImageStl> spImage =
        QvImageStl::New_spScratchImage(c.nW, c.nH, static_cast<int>(c.nChannels));
    FillPattern(*spImage, c.nW, c.nH);
    // Taken before the call because composing a preview resizes the raster it works on, and
    // GenPreview must not let that reach the image.
    const std::vector<double> vfBefore = Samples(*spImage);
    boost::shared_ptr<QvGLUnit> spUnit;
    boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256, 4), spIcon = MemoryTexture(32, 32, 4);
    ASSERT_TRUE(spImage->GenPreview(spUnit, spPreview, spIcon, nullptr));
    EXPECT_EQ(Digest(*spPreview), c.uPreview);
    EXPECT_EQ(Digest(*spIcon), c.uIcon);
    EXPECT_TRUE(Samples(*spImage) == vfBefore) << "the image itself is not touched";
  }
}

// An atlas area copied into a preview: each pixel the atlas's bytes, its alpha where the atlas
// has none, the outside colour past its edge; preview pixels past the area stay as they were.
TEST(TexturePreviewCopies, AnAreaIsTheSourcesBytesAndTheOutsideColourPastItsEdge) {
  const struct {
    unsigned nSourceBytes, nTargetBytes;
    unsigned nX0, nY0, nW, nH;  // from source pixel (nX0, nY0), nW x nH of them
  } aCases[] = {
      {4, 4, 3, 2, 5, 4},  // inside
      {3, 4, 6, 5, 4, 4},  // past the right and the top edges, the source without alpha
      {4, 3, 1, 1, 9, 9},  // more than the target holds, into three bytes
  };
  const unsigned char aucOutside[4] = {9, 8, 7, 6};
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nSourceBytes) + " into " + std::to_string(c.nTargetBytes) + " from " +
                 std::to_string(c.nX0) + ", " + std::to_string(c.nY0));
    const boost::shared_ptr<QvGLTexture> spSource = MemoryTexture(8, 7, c.nSourceBytes);
    // Red names the source column and green the row, so a wrong byte tells where it came from. The
    // largest values, 70 for green and 56 for alpha, fit a byte.
    Fill(*spSource, [](unsigned x, unsigned y, unsigned char* rgba) {
      rgba[0] = static_cast<unsigned char>(x), rgba[1] = static_cast<unsigned char>(y * 10), rgba[2] = 100,
      rgba[3] = static_cast<unsigned char>(x * y);
    });
    const boost::shared_ptr<QvGLTexture> spTarget = MemoryTexture(6, 6, c.nTargetBytes);
    // 222 occurs neither in the source nor in the outside colour nor as the substitute alpha, so a
    // pixel that still holds it was not written.
    Fill(*spTarget, [](unsigned, unsigned, unsigned char* rgba) { rgba[0] = rgba[1] = rgba[2] = rgba[3] = 222; });
    QvGLTexture::CopyPixels(*spSource, c.nX0, c.nY0, c.nW, c.nH, aucOutside, 77, *spTarget);
    for (unsigned y = 1; y <= 6; ++y)
      for (unsigned x = 1; x <= 6; ++x) {
        // Both sides count from 1, so target pixel 1 takes source pixel nX0. In the second case x
        // = 4 gives column 9 of 8 and y = 4 gives row 8 of 7: the outside colour is due there.
        const unsigned sx = c.nX0 + x - 1, sy = c.nY0 + y - 1;
        unsigned char aucWant[4] = {222, 222, 222, 222};
        if (x <= c.nW && y <= c.nH) {
          if (sx <= 8 && sy <= 7) {
            // 77 is the alpha passed to CopyPixels for a source that has none. Past the edge the
            // outside colour brings its own alpha, 6, instead.
            const unsigned char aucSource[4] = {static_cast<unsigned char>(sx), static_cast<unsigned char>(sy * 10),
                                                100, static_cast<unsigned char>(c.nSourceBytes == 4 ? sx * sy : 77)};
            std::copy(aucSource, aucSource + 4, aucWant);
          } else {
            std::copy(aucOutside, aucOutside + 4, aucWant);
          }
        }
        unsigned char auc[4] = {0, 0, 0, 222};
        Pixel(*spTarget, x, y, auc);
        // Only the bytes the target stores are compared, so the alpha of a three-byte target plays
        // no part.
        for (unsigned k = 0; k < c.nTargetBytes; ++k) EXPECT_EQ(auc[k], aucWant[k]) << x << ", " << y << " byte " << k;
      }
  }
}
