// Pictures cross between image items and Qt's images row for row (item row 1 at the bottom, image
// row 0 at the top), and the desktop's clipboard holds the text or the picture the core puts
// there. Qt's offscreen platform: its clipboard lives in the process.
#include "QvOSImageQt.h"
#include "QvOSPlatformQt.h"

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "geometry/QvGLTexture.h"
#include "glui/BGLUI_OSCLIPBOARD.h"
#include "images/QvImageStl.h"
#include "basics/QvBasicsState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <boost/make_shared.hpp>
#include <cstdlib>

namespace {

class QvOSImageQtTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_linux_shell";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
  }
  static boost::shared_ptr<QvImageStl> Image(unsigned nNx, unsigned nNy) {
    return boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, nNx, nNy, 4);
  }
  static void Fill(QvItem& item, unsigned y, double r, double g, double b, double a) {
    for (unsigned x = 1; x <= item.Get_nNx(); ++x) {
      double rgba[4] = {r, g, b, a};
      item.Set_cPixel(rgba, x, y);
    }
  }
};

TEST_F(QvOSImageQtTest, AnItemBecomesAnOpaqueImageWithItsBottomRowBelow) {
  const boost::shared_ptr<QvImageStl> spImage = Image(2, 2);
  Fill(*spImage, 1, 1.0, 0.0, 0.0, 0.5);  // row 1, the bottom: red at half alpha
  Fill(*spImage, 2, 0.0, 0.0, 1.0, 1.0);  // row 2: blue
  const QImage image = QvOSImageQt::OSImage_QvImageStl_to_QImage(spImage);
  ASSERT_EQ(image.size(), QSize(2, 2));
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(image.pixel(x, 0), qRgba(0, 0, 255, 255)) << x;
    EXPECT_EQ(image.pixel(x, 1), qRgba(255, 0, 0, 255)) << x;  // the alpha is not carried over
  }
  EXPECT_TRUE(QvOSImageQt::OSImage_QvImageStl_to_QImage(Image(0, 0)).isNull());
  EXPECT_TRUE(QvOSImageQt::OSImage_QvImageStl_to_QImage(boost::shared_ptr<QvItem>()).isNull());
}

TEST_F(QvOSImageQtTest, AnImageBecomesANewItemOrTakesAnItemToItsSize) {
  QImage image(10, 8, QImage::Format_ARGB32);
  image.fill(qRgba(0, 0, 0, 0));
  image.setPixel(0, 0, qRgba(0, 255, 0, 255));  // top left
  boost::shared_ptr<QvItem> spItem;
  ASSERT_TRUE(QvOSImageQt::OSImage_QImage_to_QvItem_Image(image, spItem));
  const boost::shared_ptr<QvImageStl> spImage = boost::dynamic_pointer_cast<QvImageStl>(spItem);
  ASSERT_TRUE(spImage);
  EXPECT_EQ(spImage->Get_nNx(), 10u);
  EXPECT_EQ(spImage->Get_nNy(), 8u);
  EXPECT_EQ(spImage->Get_nColorElems(), 4u);
  double rgba[4] = {};
  spImage->Get_cPixel(1, 8, rgba);  // the image's top row is the item's last
  EXPECT_EQ(rgba[1], 1.0);
  spImage->Get_cPixel(1, 1, rgba);
  EXPECT_EQ(rgba[3], 0.0);  // the image's alpha is carried into the item

  // An image item of another size takes the picture's size; so does a texture, renamed.
  boost::shared_ptr<QvItem> spSmall = Image(3, 3);
  ASSERT_TRUE(QvOSImageQt::OSImage_QImage_to_QvItem_Image(image, spSmall));
  EXPECT_EQ(spSmall->Get_nNx(), 10u);
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>();
  boost::shared_ptr<QvItem> spTextureItem = spTexture;
  ASSERT_TRUE(QvOSImageQt::OSImage_QImage_to_QvItem_Image(image, spTextureItem));
  EXPECT_EQ(spTexture->Get_nNx(), 10u);
  EXPECT_EQ(spTexture->Get_nNy(), 8u);
  EXPECT_EQ(spTexture->Get_wszHint(), L"OSDependent Tex");
  spTexture->Get_cPixel(1, 8, rgba);
  EXPECT_EQ(rgba[1], 1.0);

  EXPECT_FALSE(QvOSImageQt::OSImage_QImage_to_QvItem_Image(QImage(), spItem));
}

TEST_F(QvOSImageQtTest, TheDesktopClipboardHoldsTheCoresTextOrPicture) {
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(boost::make_shared<QvOSPlatformQt>(nullptr, nullptr));
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));  // another program's copy
  EXPECT_EQ(QvOSClipBoard::OSClipBoard_Get_wszContenSummary(), L"OS Text: abc");

  const boost::shared_ptr<QvImageStl> spImage = Image(4, 2);
  Fill(*spImage, 2, 0.0, 0.0, 1.0, 1.0);
  ASSERT_TRUE(QvOSClipBoard::OSClipBoard_Set_spImage(spImage));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());  // the picture replaced the text
  EXPECT_TRUE(QvOSDependent::OSClipBoard_Get_bAvailable_Text());
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixel(0, 0), qRgba(0, 0, 255, 255));
  const boost::shared_ptr<QvImageStl> spPasted = QvOSClipBoard::OSClipBoard_Get_spImage();
  ASSERT_TRUE(spPasted);
  EXPECT_EQ(spPasted->Get_nNx(), 4u);
  double rgba[4] = {};
  spPasted->Get_cPixel(4, 2, rgba);
  EXPECT_EQ(rgba[2], 1.0);

  QvOSDependent::OSClipBoard_Set_pText(L"\u00e9t\u00e9 \U0001D11E");  // beyond the basic plane too
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_bAvailable_Image());
  std::wstring wszText;
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszText));
  EXPECT_EQ(wszText, L"\u00e9t\u00e9 \U0001D11E");

  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(QvOSDependent::OSClipBoard_Get_pText(&wszText));
  EXPECT_EQ(QvOSClipBoard::OSClipBoard_Get_wszContenSummary(), L"-- Clipboard Empty --");
}

}  // namespace
