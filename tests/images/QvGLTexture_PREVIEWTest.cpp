// The texture previews, which need the image layer's rasters: texture and raster copies, icons
// resized from previews, the frame search in an atlas's region 1 and the framed preview against the
// fitting sums, and the preview rectangles.
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "images/QvImageStl.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>

namespace {

boost::shared_ptr<QvGLTexture> MemoryTexture(unsigned nNx, unsigned nNy, unsigned nBytesPerPixel) {
  const boost::shared_ptr<QvGLTexture> spTex = boost::make_shared<QvGLTexture>();
  EXPECT_TRUE(spTex->InitTex(L"Preview", true, nNx, nNy, nBytesPerPixel, QV_TEXFUNCTION_REPLACE, false, true, false, 0,
                             0.0f));
  return spTex;
}

void Fill(QvGLTexture& tex, const std::function<void(unsigned, unsigned, unsigned char*)>& f) {
  for (unsigned y = 1; y <= tex.m_nNy; ++y)
    for (unsigned x = 1; x <= tex.m_nNx; ++x) {
      unsigned char rgba[4] = {0, 0, 0, 255};
      f(x, y, rgba);
      tex.SetPixelByte(x, y, rgba[0], rgba[1], rgba[2], rgba[3]);
    }
}

void Pixel(QvGLTexture& tex, unsigned x, unsigned y, unsigned char* rgba) {
  tex.GetPixelByte(x, y, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
}

// A stand-in image atlas installed in the manager's slot: 512 x 512, region 1 the 256 x 256 area
// from (256, 0), opaque (alpha 255) exactly where the test says, white elsewhere with alpha 0.
class PreviewAtlas : public ::testing::Test {
protected:
  void Install(const std::function<bool(unsigned, unsigned)>& fOpaque, bool bRegion1 = true) {
    m_spAtlas = MemoryTexture(512, 512, 4);
    Fill(*m_spAtlas, [&](unsigned x, unsigned y, unsigned char* rgba) {
      rgba[0] = rgba[1] = rgba[2] = 200;
      rgba[3] = x > 256 && y <= 256 && fOpaque(x - 257, y - 1) ? 255 : 0;
    });
    m_spAtlas->AddDefaultRegions(1);
    if (bRegion1)
      m_spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLACK, 0.5f, 0.0f, 1.0f, 0.5f));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(QV_GLTEXTUREUI_MEDIA_IMAGE, m_spAtlas);
  }
  void TearDown() override { QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_IMAGE); }
  boost::shared_ptr<QvGLTexture> m_spAtlas;
};

}  // namespace

TEST(TexturePreviewRasters, PixelsCrossOnlyBetweenTheSameSizes) {
  const boost::shared_ptr<QvGLTexture> spTex = MemoryTexture(3, 2, 4);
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
  const boost::shared_ptr<QvImageStl> spRgbRaster = QvImageStl::New_spScratchImage(3, 2, 3);
  ASSERT_TRUE(QvGLTexture::GTexture_To_Cimg(spTex.get(), spRgbRaster.get()));
  ASSERT_TRUE(QvGLTexture::Cimg_To_GLTexture(spRgbRaster.get(), spTex.get()));
  Pixel(*spTex, 1, 1, auc);
  EXPECT_EQ(auc[3], 255);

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
  for (const auto& c : aSources) {
    const boost::shared_ptr<QvGLTexture> spSource = MemoryTexture(c.nNx, c.nNy, 4);
    Fill(*spSource, [&](unsigned x, unsigned, unsigned char* rgba) {
      rgba[0] = x <= c.nNx / 2 ? 255 : 0;
      rgba[2] = x <= c.nNx / 2 ? 0 : 255;
    });
    const boost::shared_ptr<QvGLTexture> spIcon = MemoryTexture(32, 32, 4);
    ASSERT_TRUE(QvGLTexture::GenPreview_ResizedIcon(spSource.get(), spIcon.get())) << c.nNx << " x " << c.nNy;
    unsigned char left[4], right[4], seam[4];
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
  unsigned nXMin = 1, nYMin = 1, nXMax = 1, nYMax = 1;
  Install([](unsigned, unsigned) { return false; });
  EXPECT_FALSE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, &nXMin, &nYMin, &nXMax,
                                                        &nYMax));
  EXPECT_EQ(nXMin, 1u) << "outputs stay when nothing passes";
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
  Install([](unsigned, unsigned) { return true; }, false);
  EXPECT_FALSE(QvGLTexture::GetPreview_eRgbaElem_MinMax(QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, &nXMin, &nYMin, &nXMax,
                                                        &nYMax))
      << "no region 1, no frame";
}

// A frame box 120 wide and 80 high at (10, 20): a wide picture fits its width, a tall one its height.
TEST_F(PreviewAtlas, APictureIsScaledAndCentredInTheFrameBox) {
  Install([](unsigned c, unsigned r) { return c >= 10 && c <= 130 && r >= 20 && r <= 100; });
  const struct {
    unsigned nW, nH;
    unsigned nLeft, nRight, nBottom, nTop;  // the picture's columns and rows on the canvas
  } aCases[] = {{200, 100, 10, 129, 30, 89}, {100, 200, 50, 89, 20, 99}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nW) + " x " + std::to_string(c.nH));
    const boost::shared_ptr<QvImageStl> spPicture = QvImageStl::New_spScratchImage(c.nW, c.nH, 3);
    for (unsigned y = 1; y <= c.nH; ++y)
      for (unsigned x = 1; x <= c.nW; ++x) {
        double rgba[4] = {1.0, 1.0, 1.0, 1.0};
        spPicture->Set_cPixel(rgba, x, y);
      }
    const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256, 4);
    ASSERT_TRUE(QvGLTexture::GenPreview_Composit(c.nW, c.nH, 256, 256, spPicture.get(), QV_GLTEXTUREUI_MEDIA_IMAGE, 3,
                                                 0.0f, 0.0f, true, spPreview.get()));
    EXPECT_EQ(spPicture->Get_nNx(), c.nRight - c.nLeft + 1);
    EXPECT_EQ(spPicture->Get_nNy(), c.nTop - c.nBottom + 1);
    unsigned char auc[4];
    for (const unsigned x : {c.nLeft, c.nRight})
      for (const unsigned y : {c.nBottom, c.nTop}) {
        Pixel(*spPreview, x + 1, y + 1, auc);
        EXPECT_GE(auc[0], 250) << "picture corner " << x << ", " << y;
        EXPECT_EQ(auc[3], 255);
      }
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
  const boost::shared_ptr<QvImageStl> spEmpty = QvImageStl::New_spScratchImage(0, 0, 3);
  EXPECT_FALSE(QvGLTexture::GenPreview_Composit(0, 0, 256, 256, spEmpty.get(), QV_GLTEXTUREUI_MEDIA_IMAGE, 3, 0.0f, 0.0f,
                                                true, spPreview.get()));
}

TEST(TexturePreviewRectangles, ARectangleFillsThePreviewRasterInThePreviewColour) {
  double r = 0, g = 0, b = 0;
  QvGLTexture::Get_cPreviewColor(&r, &g, &b);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(b, 0.5);
  QvGLTexture::DrawPreviewRectangle(0, 0, 10, 10);
  const boost::shared_ptr<QvImageStl> spRaster = QvImageStl::New_spScratchImage(8, 8, 3);
  QvGLTexture::Set_pPreviewCImg(spRaster.get());
  QvGLTexture::Set_cPreviewColor(1.0, 0.25, 0.0);
  QvGLTexture::DrawPreviewRectangle(5.7f, 1.2f, 2.0f, 3.9f);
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
