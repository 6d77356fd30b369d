// The two clipboards against the recording platform: the item clipboard shares the copied items,
// the summary says what a paste would bring, and the system clipboard holds text or one picture.
#include "glui/BGLUI_OSCLIPBOARD.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>
#include <vector>
#include <optional>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GSITEM.h"
#include "images/QvImageStl.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvBasicsState.h"

namespace {

// An item of a given type and nothing more: the clipboard only holds and names items.
class QvPlainItem final : public QvItem {
public:
  explicit QvPlainItem(qvItemType eType) : QvItem(eType) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvPlainItem>(Get_eItemType()); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
};

// The base platform is the recording one, its clipboard kept in the process: only its panels are
// left to answer. A fresh one starts with an empty clipboard.
class QvOSPlatformRecording final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
};

class QvClipBoardTest : public ::testing::Test {
protected:
  void SetUp() override { m_scopedOSPlatform.emplace(boost::make_shared<QvOSPlatformRecording>()); }
  std::optional<QvScopedHost<QvOSPlatform>> m_scopedOSPlatform;
  void TearDown() override {
    QvOSDependent::OSClipBoard_Reset();
  }
  static boost::shared_ptr<QvImageStl> Image(unsigned nNx, unsigned nNy) {
    return boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, nNx, nNy, 4);
  }
};

TEST_F(QvClipBoardTest, TheSummarySaysWhatAPasteWouldBring) {
  struct Case {
    const char* szName;
    std::function<void()> fnFill;
    std::wstring wszSummary;
  };
  const std::vector<Case> vCases = {
      {"nothing", [] {}, L"-- Clipboard Empty --"},
      {"text", [] { QvOSDependent::OSClipBoard_Set_pText(L"abc"); }, L"OS Text: abc"},
      {"empty text", [] { QvOSDependent::OSClipBoard_Set_pText(L""); }, L"OS Text: "},
      {"one item", [] { QvOSDependent::OSClipBoard_Add_spItem(boost::make_shared<QvPlainItem>(QV_ITEMTYPE_SLIDE)); },
       L"Object(s): 1 X Slide"},
      // Items win over text, and the first item names the type.
      {"items and text",
       [] {
         QvOSDependent::OSClipBoard_Set_pText(L"abc");
         QvOSDependent::OSClipBoard_Add_spItem(Image(2, 2));
         QvOSDependent::OSClipBoard_Add_spItem(boost::make_shared<QvPlainItem>(QV_ITEMTYPE_SLIDE));
       },
       L"Object(s): 2 X Image"},
  };
  for (const Case& c : vCases) {
    SetUp();
    c.fnFill();
    EXPECT_EQ(QvOSClipBoard::OSClipBoard_Get_wszContenSummary(), c.wszSummary) << c.szName;
    TearDown();
  }
}

TEST_F(QvClipBoardTest, TheItemClipboardSharesItsItemsAndAnswersEmptyOutOfRange) {
  const boost::shared_ptr<QvItem> spFirst = boost::make_shared<QvPlainItem>(QV_ITEMTYPE_SLIDE);
  const boost::shared_ptr<QvItem> spSecond = boost::make_shared<QvPlainItem>(QV_ITEMTYPE_SECTION);
  // The copy command fills the vector through its pointer.
  QvOSDependent::OSClipBoard_Get_pvspItems()->assign({spFirst, spSecond});
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_nItems(), 2u);
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(0), spFirst);  // the very item, not a copy
  EXPECT_EQ(QvOSDependent::OSClipBoard_Get_spItem(1), spSecond);
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_spItem(-1));
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_spItem(2));
  EXPECT_EQ(spFirst.use_count(), 2);
  QvOSDependent::OSClipBoard_Reset();
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_bEmpty());
  EXPECT_EQ(spFirst.use_count(), 1);  // the clipboard's share went; the item lives on with its owner
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_spItem(0));
}

TEST_F(QvClipBoardTest, TheSystemClipboardHoldsTextOrOnePicture) {
  std::wstring wszText = L"kept";
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_pText(&wszText));
  EXPECT_EQ(wszText, L"kept");  // no text: the caller's string stays
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_bAvailable_Text());

  // A picture alone counts as something to paste.
  EXPECT_TRUE(QvOSClipBoard::OSClipBoard_Set_spImage(Image(3, 2)));
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_bAvailable_Text());
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_bAvailable_Image());
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_pText(&wszText));

  // Text replaces the picture.
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Set_pText(L"abc"));  // false in every case
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_bAvailable_Image());
  EXPECT_FALSE(QvOSClipBoard::OSClipBoard_Get_spImage());
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszText));
  EXPECT_EQ(wszText, L"abc");

  // An image without pixels gives no picture and leaves the clipboard emptied.
  EXPECT_FALSE(QvOSClipBoard::OSClipBoard_Set_spImage(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP)));
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_bAvailable_Text());
  EXPECT_FALSE(QvOSClipBoard::OSClipBoard_Set_spImage(boost::shared_ptr<QvImageStl>()));
}

TEST_F(QvClipBoardTest, APastedPictureIsANewImageOfTheSamePixels) {
  const boost::shared_ptr<QvImageStl> spImage = Image(2, 1);
  double red[4] = {1.0, 0.0, 0.0, 1.0};
  spImage->Set_cPixel(red, 2, 1);
  QvOSClipBoard::OSClipBoard_Set_spImage(spImage);
  for (const boost::shared_ptr<QvItem>& spPasted :
       {boost::static_pointer_cast<QvItem>(QvOSClipBoard::OSClipBoard_Get_spImage()),
        QvUIFileIO::Get_spMediaFormats()->New_spClipboardImage()}) {
    ASSERT_TRUE(spPasted);
    EXPECT_NE(spPasted, spImage);  // two pastes never share one item
    double rgba[4] = {};
    spPasted->Get_cPixel(2, 1, rgba);
    EXPECT_EQ(rgba[0], 1.0);
    EXPECT_EQ(spPasted->Get_nNx(), 2u);
  }
}

}  // namespace

namespace {

// The indicator in the view's lower right corner, read back from a headless GL context.
class QvClipBoardIndicatorTest : public QvGLTest {
protected:
  void TearDown() override {
    QvOSDependent::OSClipBoard_Reset();
  }
  // A vertical line at a whole x lights the column on either side of it: the brightest grey of
  // the two, and whether either is the pasteboard mark's blue.
  int Grey(int x, int y) const {
    int nGrey = -1;
    for (const int xi : {x - 1, x}) {
      unsigned char rgba[4] = {};
      ReadPixel(xi, y, rgba);
      if (rgba[0] == rgba[1] && rgba[1] == rgba[2] && rgba[0] > nGrey) nGrey = rgba[0];
    }
    return nGrey;
  }
  bool Blue(int x, int y) const {
    for (const int xi : {x - 1, x}) {
      unsigned char rgba[4] = {};
      ReadPixel(xi, y, rgba);
      if (rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 255) return true;
    }
    return false;
  }
};

TEST_F(QvClipBoardIndicatorTest, TheSquareIsWhiteWhileEmptyGreyWithItemsAndTheMarkShowsText) {
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::shared_ptr<QvOSPlatform>(new QvOSPlatformRecording()));
  UsePixelProjection(true);
  QvOSClipBoard::OSClipBoard_Draw_GL(kWidth, kHeight, true, true, false);
  // The square's left edge lies at x = w - 15 from y = 5 to 15; no text: no mark.
  EXPECT_EQ(Grey(kWidth - 15, 10), 255);
  EXPECT_FALSE(Blue(kWidth - 25, 10));

  QvOSDependent::OSClipBoard_Add_spItem(boost::make_shared<QvPlainItem>(QV_ITEMTYPE_SLIDE));
  QvOSDependent::OSClipBoard_Set_pText(L"abc");
  UsePixelProjection(true);
  QvOSClipBoard::OSClipBoard_Draw_GL(kWidth, kHeight, true, true, false);
  EXPECT_NEAR(Grey(kWidth - 15, 10), 128, 1);
  EXPECT_TRUE(Blue(kWidth - 25, 10));  // the mark's middle stroke, 15 left of the square's middle
}

}  // namespace
