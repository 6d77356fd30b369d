/*
 * Copies pixels one at a time between an image item and a QImage, using the item's own pixel
 * reader and writer, with colours as doubles from 0 to 1 on the item's side and bytes on Qt's.
 * Towards Qt the item decides how much is copied; towards the item, its size is settled first and
 * then the whole image is written.
 */
#include "QvOSImageQt.h"

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes before scaling, so 1.2 gives 255 and not an overflowing byte; 0.5 gives 127.5,
// rounded to 128.
int ToByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// The item takes the image's size where its kind allows; false when that fails.
bool FitItemToImage(QvItem& item, unsigned nNx, unsigned nNy) {
  // An item already of this size is not initialised again.
  if (item.Get_nNx() == nNx && item.Get_nNy() == nNy) return true;
  switch (item.Get_eItemType()) {
    case QV_ITEMTYPE_GLTEXTURE:
      return static_cast<QvGLTexture&>(item).InitTex(L"OSDependent Tex", false, nNx, nNy, 4, QV_TEXFUNCTION_DECAL,
                                                     false, false, false, 0, 0.0f);
    case QV_ITEMTYPE_IMAGE:
    case QV_ITEMTYPE_MOVIE: {
      QvImageStl& image = static_cast<QvImageStl&>(item);
      // Passing the image's own kind back keeps it while the size changes.
      return image.Init(image.Get_eImage(), nNx, nNy, 4);
    }
    default:
      // Another kind keeps its size; its own pixel writer takes what fits.
      return true;
  }
}

}  // namespace

namespace QvOSImageQt {

QImage OSImage_QvImageStl_to_QImage(const boost::shared_ptr<QvItem>& spItem, QImage* pImage) {
  if (!spItem) return {};
  const unsigned nNx = spItem->Get_nNx();
  const unsigned nNy = spItem->Get_nNy();
  if (nNx == 0 || nNy == 0) return {};
  // The copy shares its pixels until the first setPixel detaches it, so the caller's image changes
  // only at the assignment after the loops.
  QImage image = pImage ? *pImage : QImage(static_cast<int>(nNx), static_cast<int>(nNy), QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const unsigned nWide = std::min(nNx, static_cast<unsigned>(image.width()));
  for (unsigned y = 1; y <= nNy; ++y) {
    const int iRow = static_cast<int>(nNy - y);
    // An item 3 rows high in an image 2 high loses its row 1 (image row 2); its top row still
    // lands on row 0.
    if (iRow >= image.height()) continue;
    for (unsigned x = 1; x <= nWide; ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      spItem->Get_cPixel(x, y, rgba);
      image.setPixel(static_cast<int>(x - 1), iRow, qRgba(ToByte(rgba[0]), ToByte(rgba[1]), ToByte(rgba[2]), 255));
    }
  }
  if (pImage) *pImage = image;
  return image;
}

bool OSImage_QImage_to_QvItem_Image(const QImage& image, boost::shared_ptr<QvItem>& spItem, float) {
  if (image.isNull()) return false;
  const unsigned nNx = static_cast<unsigned>(image.width());
  const unsigned nNy = static_cast<unsigned>(image.height());
  if (!spItem) {
    const boost::shared_ptr<QvImageStl> spImage(new QvImageStl(static_cast<qvImage>(QvImageStl::kImageBitmap)));
    if (!spImage->Init(static_cast<qvImage>(QvImageStl::kImageBitmap), nNx, nNy, 4)) return false;
    // Assigned only after Init succeeded, so on failure the caller's pointer stays empty.
    spItem = spImage;
  } else if (!FitItemToImage(*spItem, nNx, nNy)) {
    return false;
  }
  // One conversion up front: pixel() on an indexed or packed format would convert at every read.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (unsigned y = 1; y <= nNy; ++y) {
    // The cast relies on the conversion to ARGB32, whose scan lines are arrays of QRgb.
    const QRgb* pRow = reinterpret_cast<const QRgb*>(argb.constScanLine(static_cast<int>(nNy - y)));
    for (unsigned x = 1; x <= nNx; ++x) {
      const QRgb c = pRow[x - 1];
      double rgba[4] = {qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0, qAlpha(c) / 255.0};
      spItem->Set_cPixel(rgba, x, y);
    }
  }
  return true;
}

}  // namespace QvOSImageQt
