// Image items on the screen and in the inspector: the texture made on demand and its filters, the
// picture drawn over a view's rectangle with the slider metrics of its zoomed size, the background
// and notice of an image without texture, the framed preview through the build's image atlas, the
// inspector page's texts, and the automatic colours.
#include "images/QvImageStl.h"

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/QvSliderData.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <GL/gl.h>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Pixel coordinates start at 1, so the loops run from 1 up to and including the width and height.
// The image has four channels and full alpha throughout. No texture exists on return; a test that
// needs one for a bitmap calls OnEnteringEdit first.
boost::shared_ptr<QvImageStl> ColourImage(unsigned nNx, unsigned nNy, double r, double g, double b) {
  const boost::shared_ptr<QvImageStl> spImage =
      boost::make_shared<QvImageStl>(static_cast<qvImage>(QvImageStl::kImageBitmap), nNx, nNy, 4);
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double rgba[4] = {r, g, b, 1.0};
      spImage->Set_cPixel(rgba, x, y);
    }
  return spImage;
}

// The pixel projection makes the coordinates given to Draw_GL the same ones ReadPixel takes, so a
// rectangle from 10 to 110 can be probed at 15 or 105 directly. The base SetUp comes first because
// the projection needs its GL context.
class ImageDraw : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  // One channel is enough here: red or white areas read near 255, while pure green and black read
  // 0.
  int Red(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0];
  }
};

// Stand-in for the font road of the draw host: records the text it is asked to draw.
class QvTextRecorder : public QvGeoDrawHost {
public:
  // Each call overwrites the last, so the members hold the most recent text, position and size.
  void DrawText_GL(const std::wstring& wszText, double x, double y, const double*, float, float fSize) override {
    m_wszText = wszText;
    m_fX = x, m_fY = y, m_fSize = fSize;
  }
  std::wstring m_wszText;
  double m_fX = 0, m_fY = 0;
  float m_fSize = 0;
};

}  // namespace

// The rectangle is 100 pixels wide and starts at 10, so the red third ends near x = 43. The probe
// at 15 is red, 60 and 105 are green, and 115 lies outside. Red at both y = 15 and y = 105 shows
// that the picture spans the height too, although its 3:2 shape does not match the square.
TEST_F(ImageDraw, ThePictureFillsTheRectangleAndReportsItsZoomedSize) {
  // Red on the left third, green elsewhere: the rectangle shows the whole picture.
  const boost::shared_ptr<QvImageStl> spImage = ColourImage(300, 200, 0.0, 1.0, 0.0);
  for (unsigned y = 1; y <= 200; ++y)
    for (unsigned x = 1; x <= 100; ++x) {
      double rgba[4] = {1.0, 0.0, 0.0, 1.0};
      spImage->Set_cPixel(rgba, x, y);
    }
  // This call makes the bitmap's texture. Without it Draw_GL still returns true, but paints the
  // background and notice instead of the picture.
  ASSERT_TRUE(spImage->OnEnteringEdit());
  ASSERT_TRUE(spImage->Get_spGLTexture());
  EXPECT_EQ(spImage->Get_spGLTexture()->Get_wszHint(), L"Image Tex (300 x 200)");
  QvSliderData slider;
  ASSERT_TRUE(spImage->Draw_GL(10.0f, 10.0f, 110.0f, 110.0f, false, 1.0f, &slider));
  EXPECT_GE(Red(15, 15), 250);
  EXPECT_GE(Red(15, 105), 250);
  EXPECT_EQ(Red(60, 60), 0);
  EXPECT_EQ(Red(105, 15), 0);
  EXPECT_EQ(Red(115, 60), 0);
  // The content size comes to twice the pixel size times the zoom: 300 x 2 x 1.0 = 600 across and
  // 200 x 2 x 1.0 = 400 down. At zoom 0.5 the width becomes 300. The visible part is the
  // rectangle's own extent, 110 - 10 = 100.
  EXPECT_FLOAT_EQ(slider.Get_fContent(0), 600.0f);
  EXPECT_FLOAT_EQ(slider.Get_fContent(1), 400.0f);
  EXPECT_FLOAT_EQ(slider.Get_fVisible(0), 100.0f);
  EXPECT_FLOAT_EQ(slider.Get_fVisible(1), 100.0f);
  // Zoom and scroll change the metrics only.
  slider.m_fOffset[0] = 30.0f;
  ASSERT_TRUE(spImage->Draw_GL(10.0f, 10.0f, 110.0f, 110.0f, false, 0.5f, &slider));
  EXPECT_FLOAT_EQ(slider.Get_fContent(0), 300.0f);
  EXPECT_GE(Red(15, 15), 250);
}

// OnEnteringEdit is left out on purpose, so the bitmap has no texture when it is drawn.
TEST_F(ImageDraw, WithoutTextureTheBackgroundAndANoticeShow) {
  const boost::shared_ptr<QvTextRecorder> spRecorder = boost::make_shared<QvTextRecorder>();
  // The optional lets the recorder's time as draw host end before the checks. The test holds its
  // own handle to the recorder, so the recorded text can still be read afterwards.
  std::optional<QvScopedHost<QvGeoDrawHost>> scopedGeoDrawHost(std::in_place, spRecorder);
  const boost::shared_ptr<QvImageStl> spImage = ColourImage(20, 20, 1.0, 1.0, 1.0);
  QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  int anBrightest[2] = {0, 0};
  for (const bool bDropCue : {false, true}) {
    // The pass with the drop cue is darker, so pixels left from the first pass would otherwise win
    // its maximum.
    glClear(GL_COLOR_BUFFER_BIT);
    pDrag->m_bDropCue = bDropCue;
    ASSERT_TRUE(spImage->Draw_GL(0.0f, 0.0f, 64.0f, 64.0f, false, 1.0f, nullptr));
    // Taking the maximum over all columns and every seventh row finds the lighter end without
    // relying on the gradient's direction. The flag serves as the index: 0 without the cue, 1 with
    // it.
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; y += 7) anBrightest[bDropCue] = std::max(anBrightest[bDropCue], Red(x, y));
  }
  // The drag state belongs to the item host and not to this test, so the flag is put back.
  pDrag->m_bDropCue = false;
  scopedGeoDrawHost.reset();
  // The lighter end of the gradient: grey 0.49 without a drop cue, 0.29 with one.
  EXPECT_NEAR(anBrightest[0], 0.49 * 255, 6);
  EXPECT_NEAR(anBrightest[1], 0.29 * 255, 6);
  EXPECT_EQ(spRecorder->m_wszText, L"TextureArray doesn't exist for: " + spImage->Get_wszName());
  // The notice is placed at the middle of the 64-pixel width.
  EXPECT_DOUBLE_EQ(spRecorder->m_fX, 32.0);
  EXPECT_FLOAT_EQ(spRecorder->m_fSize, 11.0f);
}

TEST_F(ImageDraw, TheTextureFiltersAreTheImagesToSetOnceItHasOne) {
  const boost::shared_ptr<QvImageStl> spImage = ColourImage(8, 8, 0.2, 0.2, 0.2);
  // Setting filters on an image without texture is allowed and does not create one.
  spImage->Set_eTexMinMagFilter(QV_TEXMINFILTER_NEAREST, QV_TEXMAGFILTER_NEAREST);
  EXPECT_FALSE(spImage->Get_spGLTexture());
  ASSERT_TRUE(spImage->OnEnteringEdit());
  spImage->Set_eTexMinMagFilter(QV_TEXMINFILTER_NEAREST, QV_TEXMAGFILTER_NEAREST);
  EXPECT_EQ(spImage->Get_spGLTexture()->m_eMinFilter, QV_TEXMINFILTER_NEAREST);
  EXPECT_EQ(spImage->Get_spGLTexture()->m_eMagFilter, QV_TEXMAGFILTER_NEAREST);
  // The texture outlives its image without pointing at it.
  const boost::shared_ptr<QvGLTexture> spTexture = spImage->Get_spGLTexture();
  EXPECT_EQ(spTexture->m_spImageItem.get(), spImage.get());
  const_cast<boost::shared_ptr<QvImageStl>&>(spImage).reset();
  EXPECT_FALSE(spTexture->m_spImageItem);
  EXPECT_FALSE(spTexture->UpdateImage());
}

// Unlike a bitmap, a vector image needs no OnEnteringEdit: Draw_GL rasterises the drawing and
// makes the texture itself.
TEST_F(ImageDraw, AVectorImageIsRasterisedBeforeItIsDrawn) {
  const boost::shared_ptr<QvImageStl> spImage =
      boost::make_shared<QvImageStl>(static_cast<qvImage>(QvImageStl::kImageVector), 16, 16, 4);
  ASSERT_TRUE(spImage->Get_spDrawing());
  ASSERT_TRUE(spImage->Draw_GL(0.0f, 0.0f, 32.0f, 32.0f, false, 1.0f, nullptr));
  ASSERT_TRUE(spImage->Get_spGLTexture());
  // The hint's wording does not depend on the size: 16 x 16 is a power of two and reads NPOT,
  // while the 300 x 200 bitmap above does not.
  EXPECT_EQ(spImage->Get_spGLTexture()->Get_wszHint(), L"Image NPOT Tex (16 x 16)");
  // The drawing starts opaque white, and the image shows it.
  double rgba[4] = {0, 0, 0, 0};
  spImage->Get_cPixel(8, 8, rgba);
  EXPECT_DOUBLE_EQ(rgba[0], 1.0);
  EXPECT_GE(Red(16, 16), 250);
}

TEST(ImagePreview, ThePreviewIsFramedByTheImageAtlasAndTheIconResizedFromIt) {
  // The build's own image atlas: its frame is opaque inside a window with a 16-pixel margin.
  const boost::shared_ptr<QvImageStl> spImage = ColourImage(200, 100, 1.0, 1.0, 1.0);
  boost::shared_ptr<QvGLUnit> spUnit;
  boost::shared_ptr<QvGLTexture> spPreview = boost::make_shared<QvGLTexture>();
  boost::shared_ptr<QvGLTexture> spIcon = boost::make_shared<QvGLTexture>();
  // Both targets are initialised by the caller, and their sizes set those of the preview and the
  // icon.
  ASSERT_TRUE(spPreview->InitTex(L"P", true, 256, 256, 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0, 0.0f));
  ASSERT_TRUE(spIcon->InitTex(L"I", true, 32, 32, 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0, 0.0f));
  ASSERT_TRUE(spImage->GenPreview(spUnit, spPreview, spIcon, nullptr));
  unsigned char rgba[4];
  spPreview->GetPixelByte(128, 128, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  EXPECT_GE(rgba[0], 250);
  EXPECT_EQ(rgba[3], 255);
  // Null pointers skip the channels that are not wanted. The point (2, 2) lies in the 16-pixel
  // margin, so it stays transparent.
  spPreview->GetPixelByte(2, 2, nullptr, nullptr, nullptr, &rgba[3]);
  EXPECT_EQ(rgba[3], 0);
  // The wide picture fills the frame's width, 223 pixels, and so 111 rows: row 40 is background.
  spPreview->GetPixelByte(128, 40, &rgba[0], nullptr, nullptr, &rgba[3]);
  EXPECT_EQ(rgba[0], 0);
  EXPECT_EQ(rgba[3], 255);
  // The icon's centre corresponds to the preview's centre, which is white. The looser limit leaves
  // room for the resizing.
  spIcon->GetPixelByte(16, 16, &rgba[0], nullptr, nullptr, nullptr);
  EXPECT_GE(rgba[0], 240);

  boost::shared_ptr<QvGLTexture> spNone;
  // An empty preview handle is refused, even with a valid icon.
  EXPECT_FALSE(spImage->GenPreview(spUnit, spNone, spIcon, nullptr));
}

namespace {

// Stand-ins for the document layer: a media entry that is only a path, handed out for any image.
class QvPathEntry : public QvItem {
public:
  explicit QvPathEntry(const fs::path& fsPath) : QvItem(QV_ITEMTYPE_IMAGE), m_fsPath(fsPath) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  boost::filesystem::path Get_wfsPath() override { return boost::filesystem::path(m_fsPath.native()); }
  fs::path m_fsPath;
};

class QvEntryHost : public QvItemHost {
public:
  // The argument is ignored, so an image that was built without a media file still gets the entry
  // set by the test.
  boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>&) override { return m_spEntry; }
  boost::shared_ptr<QvItem> m_spEntry;
};

// Page 0 alternates labels and values: even indexes hold a label, and the odd index after each
// holds its value, counted from 0.
std::wstring EntryText(QvInspectorSheet& sheet, int ziEntry) { return sheet.GetInspectorPageEntry(0, ziEntry)->m_wsz; }

}  // namespace

TEST(ImageInspector, ThePageShowsTheImageAndItsMediaFile) {
  const boost::shared_ptr<QvImageStl> spImage = ColourImage(300, 200, 0.0, 0.0, 0.0);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // The flag selects the title for several images, even though a single image fills the sheet.
  ASSERT_TRUE(spImage->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Images");
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(EntryText(*spSheet, 0), L"") << "labels are the entries' labels";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 10)->m_wszLabel, L"Size:");
  EXPECT_EQ(EntryText(*spSheet, 1), spImage->Get_wszName());
  EXPECT_EQ(EntryText(*spSheet, 3), L"300 x 200");
  EXPECT_EQ(EntryText(*spSheet, 5), L"24-bit") << "whatever the four channels";
  ASSERT_TRUE(spImage->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Images") << "a filled sheet keeps its title";

  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path fsFolder = fs::temp_directory_path() / ("qv_inspect_" + std::to_string(::getpid()));
  fs::create_directories(fsFolder);
  const boost::shared_ptr<QvEntryHost> spHost = boost::make_shared<QvEntryHost>();
  {
    const QvScopedHost<QvItemHost> scopedItemHost(spHost);
    // Sizes below 1048576 bytes are cut to whole K, not rounded: 500 / 1024 gives 0K, and 1048575
    // / 1024 = 1023.99 gives 1023K. From 1048576 on they show as MB with two decimals, so 3670016
    // bytes give 3.50MB.
    const struct {
      std::uintmax_t nBytes;
      const wchar_t* wszSize;
    } aSizes[] = {{500, L"0K"}, {1048575, L"1023K"}, {1048576, L"1.00MB"}, {3 * 1048576 + 524288, L"3.50MB"}};
    for (const auto& c : aSizes) {
      const fs::path fsFile = fsFolder / "Lesson Photo.PNG";
      { std::ofstream(fsFile, std::ios::binary | std::ios::trunc); }
      fs::resize_file(fsFile, c.nBytes);
      spHost->m_spEntry = boost::make_shared<QvPathEntry>(fsFile);
      // A new sheet is needed for each size, since a filled one would keep its earlier title.
      const boost::shared_ptr<QvInspectorSheet> spFresh = boost::make_shared<QvInspectorSheet>();
      ASSERT_TRUE(spImage->UpdateInspectorSheet(spFresh, false));
      EXPECT_EQ(spFresh->m_wszTitle, L"Image");
      // The file holds no picture data, so the type can come from the extension alone.
      EXPECT_EQ(EntryText(*spFresh, 7), L"PNG Image");
      EXPECT_EQ(EntryText(*spFresh, 9), L"Lesson Photo.PNG");
      EXPECT_EQ(EntryText(*spFresh, 11), c.wszSize) << c.nBytes;
    }
  }
  fs::remove_all(fsFolder);

  // Editing the name changes nothing; a refill writes the page again.
  const std::wstring wszName = spImage->Get_wszName();
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, 1);
  spEntry->m_wsz = L"Renamed";
  // With kKeepSheet the typed text stays in the entry while the image keeps its name. The kRefill
  // call below replaces that text with the image's name.
  ASSERT_TRUE(spImage->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_EQ(spImage->Get_wszName(), wszName);
  EXPECT_EQ(EntryText(*spSheet, 1), L"Renamed");
  ASSERT_TRUE(spImage->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_EQ(EntryText(*spSheet, 1), wszName);
}

TEST(ImageAutoColors, AnyImageGivesThreeWhitesAndABlack) {
  // The starting values differ from both 0 and 1, so an untouched colour can be told from a
  // written one.
  QvColorRgba aColors[4] = {{0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}};
  // An empty image handle gives false and leaves the colours as they were.
  EXPECT_FALSE(QvImageStl::ExtractAutoColors({}, aColors));
  EXPECT_DOUBLE_EQ(aColors[3].m_fR, 0.1);
  // The image is mid-grey, so neither the whites nor the black can be taken from its pixels.
  ASSERT_TRUE(QvImageStl::ExtractAutoColors(ColourImage(2, 2, 0.5, 0.5, 0.5), aColors));
  for (int zi = 0; zi < 3; ++zi) EXPECT_DOUBLE_EQ(aColors[zi].m_fG, 1.0);
  EXPECT_DOUBLE_EQ(aColors[3].m_fR, 0.0);
  EXPECT_DOUBLE_EQ(aColors[3].m_fA, 1.0);
}
