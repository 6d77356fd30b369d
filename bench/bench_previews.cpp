// The pictures a save draws, without GL: a slide's page of 1280 x 720 framed into its 256 x 256
// preview and shrunk to its 32 x 32 card icon, an image's preview from its own raster, and the
// icon alone. The frame is a stand-in atlas of the skin's layout (region 1 a 256 x 256 quarter).
// The blur runs on the calling thread alone, so that the figure is all the work's time on one core.
// The blur's results are kept between saves: from the second round on the first two find theirs.
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "images/QvBlurMemo.h"
#include "images/QvImageStl.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>

namespace {

const bool s_bOneBlurThread = (QvImageStl::m_nBlurThreads = 1, true);

boost::shared_ptr<QvGLTexture> MemoryTexture(unsigned nNx, unsigned nNy) {
  const boost::shared_ptr<QvGLTexture> spTex = boost::make_shared<QvGLTexture>();
  spTex->InitTex(L"Bench", true, nNx, nNy, 4, QV_TEXFUNCTION_REPLACE, false, true, false, 0, 0.0f);
  return spTex;
}

// A frame opaque inside a disc of region 1, as the media atlases draw theirs.
void InstallFrame(qvGLTextureUI eAtlas) {
  const boost::shared_ptr<QvGLTexture> spAtlas = MemoryTexture(512, 512);
  for (unsigned y = 1; y <= 512; ++y)
    for (unsigned x = 1; x <= 512; ++x) {
      const int c = static_cast<int>(x) - 385, r = static_cast<int>(y) - 129;
      spAtlas->SetPixelByte(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 90,
                            c * c + r * r < 110 * 110 ? 255 : 0);
    }
  spAtlas->AddDefaultRegions(1);
  spAtlas->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_BLACK, 0.5f, 0.0f, 1.0f, 0.5f));
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(eAtlas, spAtlas);
}

void FillPage(QvGLTexture& page) {
  for (unsigned y = 1; y <= page.m_nNy; ++y)
    for (unsigned x = 1; x <= page.m_nNx; ++x)
      page.SetPixelByte(x, y, static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 5),
                        static_cast<unsigned char>(x ^ y), 255);
}

// What a slide's save draws once its page is read back: the picture of the page, framed, and
// the card icon from the framed preview.
void BM_SlidePreviewAndIcon(benchmark::State& state) {
  InstallFrame(QV_GLTEXTUREUI_MEDIA_SLIDE);
  const boost::shared_ptr<QvGLTexture> spPage = MemoryTexture(1280, 720);
  FillPage(*spPage);
  const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256), spIcon = MemoryTexture(32, 32);
  const boost::shared_ptr<QvTextureImageMaker> spMaker = QvTextureImageMaker::Get_spMaker();
  for (auto _ : state) {
    const boost::shared_ptr<QvItem> spPicture = spMaker->New_spBitmapImage(1280, 720, 3);
    spMaker->Set_OpaquePixels(*spPicture, *spPage);
    QvGLTexture::GenPreview_Composit(1280, 720, 256, 256, spPicture.get(), QV_GLTEXTUREUI_MEDIA_SLIDE, 3, 0.0f, 0.0f,
                                     true, spPreview.get());
    QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
    benchmark::DoNotOptimize(spIcon->m_vBytes.data());
  }
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_SLIDE);
}
BENCHMARK(BM_SlidePreviewAndIcon)->Unit(benchmark::kMillisecond);

// A save after each Undo and Redo: the page as it was and as the step left it, in turn, with the
// blur's results kept (bKept) or dropped before every save (each blurred as the first time).
void BM_SlidePreviewsUndoRedo(benchmark::State& state) {
  const bool bKept = state.range(0) != 0;
  InstallFrame(QV_GLTEXTUREUI_MEDIA_SLIDE);
  const boost::shared_ptr<QvGLTexture> spStart = MemoryTexture(1280, 720), spStep = MemoryTexture(1280, 720);
  FillPage(*spStart);
  FillPage(*spStep);
  spStep->SetPixelByte(640, 360, 0, 0, 0, 255);
  const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256), spIcon = MemoryTexture(32, 32);
  const boost::shared_ptr<QvTextureImageMaker> spMaker = QvTextureImageMaker::Get_spMaker();
  QvBlurMemo::Clear();
  bool bStep = false;
  for (auto _ : state) {
    if (!bKept) QvBlurMemo::Clear();
    const boost::shared_ptr<QvItem> spPicture = spMaker->New_spBitmapImage(1280, 720, 3);
    spMaker->Set_OpaquePixels(*spPicture, bStep ? *spStep : *spStart);
    bStep = !bStep;
    QvGLTexture::GenPreview_Composit(1280, 720, 256, 256, spPicture.get(), QV_GLTEXTUREUI_MEDIA_SLIDE, 3, 0.0f, 0.0f,
                                     true, spPreview.get());
    QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
    benchmark::DoNotOptimize(spIcon->m_vBytes.data());
  }
  QvBlurMemo::Clear();
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_SLIDE);
}
BENCHMARK(BM_SlidePreviewsUndoRedo)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImagePreview(benchmark::State& state) {
  InstallFrame(QV_GLTEXTUREUI_MEDIA_IMAGE);
  const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(1024, 768, 3);
  for (unsigned y = 1; y <= 768; ++y)
    for (unsigned x = 1; x <= 1024; ++x) {
      double rgba[4] = {0.5 + 0.5 * std::sin(0.01 * x), 0.5 + 0.5 * std::cos(0.02 * y), (x + y) % 256 / 255.0, 1.0};
      spImage->Set_cPixel(rgba, x, y);
    }
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256), spIcon = MemoryTexture(32, 32);
  for (auto _ : state) {
    spImage->GenPreview(spUnit, spPreview, spIcon, nullptr);
    benchmark::DoNotOptimize(spIcon->m_vBytes.data());
  }
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(QV_GLTEXTUREUI_MEDIA_IMAGE);
}
BENCHMARK(BM_ImagePreview)->Unit(benchmark::kMillisecond);

// The card icon alone, as a preview read from its file gets one.
void BM_IconFromPreview(benchmark::State& state) {
  const boost::shared_ptr<QvGLTexture> spPreview = MemoryTexture(256, 256), spIcon = MemoryTexture(32, 32);
  FillPage(*spPreview);
  for (auto _ : state) {
    QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
    benchmark::DoNotOptimize(spIcon->m_vBytes.data());
  }
}
BENCHMARK(BM_IconFromPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
