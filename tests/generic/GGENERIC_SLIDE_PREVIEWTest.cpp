// A slide's icon and preview: icon sizes from the resolutions' proportions, the shared GL units a
// slide moves between, the modified flag an icon refresh leaves alone, and the grey ramp of a page
// without a picture.
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"
#include "GGENERIC_DocRootFixture.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvScopeEnv.h"

#include <boost/make_shared.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(QvSlidePreview, IconsAre128HighInTheResolutionsProportions) {
  const struct {
    qvMovieResolution eResolution;
    unsigned nWidth;
  } aCases[] = {{QV_MOVIERESOLUTION_HD_720P, 227},
                {QV_MOVIERESOLUTION_SD_PAL_DV, 160},
                {QV_MOVIERESOLUTION_SD_IPAD, 170},
                {QV_MOVIERESOLUTION_HD_1080P, 227}};
  for (const auto& c : aCases) {
    unsigned nWidth = 0, nHeight = 0;
    QvSlide::Get_nIconSize(c.eResolution, &nWidth, &nHeight);
    EXPECT_EQ(nWidth, c.nWidth) << c.eResolution;
    EXPECT_EQ(nHeight, 128u);
  }
}

class QvSlidePreviewGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvLibraryItemHost::Install();
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
  }
  // A picture of the page without rendering it: its unit's texture.
  void GivePagePicture() {
    m_spCanvas->Set_spGLUnit(QvGLUnit::Alloc_GLUnit_n_GLTexture(64, 36));
    ASSERT_TRUE(static_cast<QvItem&>(*m_spCanvas).Get_spGLTexturePreview());
  }
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
};

// A refreshed icon used to make unsaved edits look saved, and closing then lost them.
TEST_F(QvSlidePreviewGL, AnIconRefreshKeepsTheSlidesModifiedFlag) {
  EXPECT_FALSE(m_spSlide->UpdateFBOPreview(false)) << "no page picture yet";
  EXPECT_FALSE(QvItem::m_bUpdatingPreview);
  GivePagePicture();
  for (const bool bModified : {true, false}) {
    m_spSlide->Set_bModified(bModified);
    EXPECT_TRUE(m_spSlide->UpdateFBOPreview(true));
    EXPECT_EQ(m_spSlide->Get_bModified(), bModified);
    EXPECT_FALSE(QvItem::m_bUpdatingPreview);
  }
}

TEST_F(QvSlidePreviewGL, ASlideOfAnotherResolutionMovesToTheUnitOfItsIconSize) {
  GivePagePicture();
  m_spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_HD_720P;
  ASSERT_TRUE(m_spSlide->UpdateFBOPreview(false));
  const boost::shared_ptr<QvGLUnit> spWide = m_spSlide->Get_spGLUnit();
  ASSERT_TRUE(spWide);
  EXPECT_EQ(spWide->m_nWidth, 227u);
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(227, 128), spWide);
  const int nWideUsers = spWide->m_iSharedBy;
  m_spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  ASSERT_TRUE(m_spSlide->UpdateFBOPreview(false));
  EXPECT_EQ(m_spSlide->Get_spGLUnit()->m_nWidth, 160u);
  EXPECT_EQ(m_spSlide->Get_spGLUnit(), QvItem::Get_spSharedGLUnit(160, 128));
  EXPECT_EQ(spWide->m_iSharedBy, nWideUsers - 1);
  // Another slide of that size shares the unit.
  const boost::shared_ptr<QvSlide> spOther = boost::make_shared<QvSlide>();
  spOther->Get_spSlideCanvas()->m_eMovieResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  spOther->Get_spSlideCanvas()->Set_spGLUnit(m_spCanvas->Get_spGLUnit());
  ASSERT_TRUE(spOther->UpdateFBOPreview(false));
  EXPECT_EQ(spOther->Get_spGLUnit(), m_spSlide->Get_spGLUnit());
}

TEST_F(QvSlidePreviewGL, APageWithoutAPictureGivesTheGreyRamp) {
  const boost::shared_ptr<QvItem> spPicture = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(4, 5, 3);
  ASSERT_TRUE(spPicture);
  QvSlide::Fill_PreviewPicture(*spPicture, 4, 5, nullptr);
  const double afRows[] = {0.75, 0.6875, 0.625, 0.5625, 0.5};
  for (unsigned y = 1; y <= 5; ++y) {
    double rgba[4] = {};
    spPicture->Get_cPixel(3, y, rgba);
    EXPECT_NEAR(rgba[0], afRows[y - 1], 1e-6) << y;
    EXPECT_EQ(rgba[0], rgba[2]);
  }
  // A single row is the first row's grey, not a division by zero.
  const boost::shared_ptr<QvItem> spRow = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(3, 1, 3);
  QvSlide::Fill_PreviewPicture(*spRow, 3, 1, nullptr);
  double rgba[4] = {};
  spRow->Get_cPixel(2, 1, rgba);
  EXPECT_DOUBLE_EQ(rgba[1], 0.75);
}

// The page's picture is the page's pixels made opaque, whether it is copied at once (the sizes
// agree) or pixel by pixel (a page of another size, white where it has no pixel).
TEST_F(QvSlidePreviewGL, APagesPictureIsItsPixelsMadeOpaque) {
  const boost::shared_ptr<QvGLTexture> spPage = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
  spPage->m_nNx = 3;
  spPage->m_nNy = 2;
  spPage->m_nBytesPerPixel = 4;
  spPage->m_vBytes = {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30, 51, 102, 153, 0, 1, 2, 3, 4, 254, 253, 252, 251};
  for (const unsigned nWide : {3u, 4u}) {
    const boost::shared_ptr<QvItem> spPicture = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(nWide, 2, 3);
    ASSERT_TRUE(spPicture);
    QvSlide::Fill_PreviewPicture(*spPicture, nWide, 2, spPage);
    for (unsigned y = 1; y <= 2; ++y)
      for (unsigned x = 1; x <= nWide; ++x) {
        double rgba[4] = {};
        spPicture->Get_cPixel(x, y, rgba);
        for (unsigned c = 0; c < 3; ++c) {
          const double fWant = x > 3 ? 1.0 : static_cast<float>(spPage->m_vBytes[((y - 1) * 3 + (x - 1)) * 4 + c] / 255.0f);
          EXPECT_EQ(rgba[c], fWant) << nWide << " " << x << "," << y << " " << c;
        }
      }
  }
}

TEST_F(QvSlidePreviewGL, APreviewNeedsItsTexture) {
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spNone, spIcon;
  EXPECT_FALSE(m_spSlide->GenPreview(spUnit, spNone, spIcon, nullptr));
}


// ---- A card drawn again in another process ----

namespace fs = std::filesystem;

class QvSlideCardTest : public QvDocRootTest {
protected:
  // The card of a new lesson's slide switched to the keyboard (generated from its template), as
  // its RGBA bytes.
  static std::string DrawCard() {
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) return {};
    if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return {};
    if (QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"instrument,keyboard") != QV_CMDRESULT_OK)
      return {};
    const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
    if (!spEntry || !spEntry->GenPreview()) return {};
    const boost::shared_ptr<QvGLTexture> spCard = spEntry->Get_spPreviewTexture(false);
    return spCard ? std::string(spCard->m_vBytes.begin(), spCard->m_vBytes.end()) : std::string();
  }
};

// A card drawn of the same slide is the same picture whatever the process that draws it: two runs
// of this test's own program each draw a new keyboard slide's card, and the two are alike byte for
// byte, so that a lesson's folder compared by its bytes tells an edit from none.
TEST_F(QvSlideCardTest, ACardDrawnInAnotherProcessIsTheSamePicture) {
  if (const char* szOut = std::getenv("QV_CARD_OUT")) {
    const std::string szCard = DrawCard();
    ASSERT_FALSE(szCard.empty());
    std::ofstream(szOut, std::ios::binary) << szCard;
    return;
  }
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
  char acSelf[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", acSelf, sizeof(acSelf) - 1), 0);
  std::vector<std::string> vszCards;
  // The drawing child runs this one case: a share of the cases this run holds would leave it out.
  const QvScopeEnv noShardCount("GTEST_TOTAL_SHARDS", nullptr), noShard("GTEST_SHARD_INDEX", nullptr);
  for (int i = 0; i < 2; ++i) {
    const fs::path fsCard = m_fsFolder / ("card" + std::to_string(i));
    ::setenv("QV_CARD_OUT", fsCard.c_str(), 1);
    int iStatus = -1;
    const std::string szOut = QvRunProgram({acSelf, "--gtest_filter=QvSlideCardTest.ACardDrawnInAnotherProcessIsTheSamePicture"}, &iStatus);
    ::unsetenv("QV_CARD_OUT");
    ASSERT_EQ(iStatus, 0) << szOut;
    std::ifstream in(fsCard, std::ios::binary);
    vszCards.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(vszCards.back().size(), 256u * 256u * 4u);
  }
  unsigned nDiffer = 0;
  for (std::size_t z = 0; z < vszCards[0].size(); z += 4) nDiffer += vszCards[0].compare(z, 4, vszCards[1], z, 4) != 0;
  EXPECT_EQ(nDiffer, 0u) << "pixels of 65,536 differ between the two processes' cards";
}

}  // namespace
