// Pictures crossing between the core's image items and Qt's images. An item's pixels are 1-based
// with row 1 at the bottom; a QImage's are 0-based with row 0 at the top, so item row y is image
// row height - y.
#pragma once

#include <QImage>

#include <boost/shared_ptr.hpp>

class QvItem;

namespace QvOSImageQt {
// The item's pixels as an opaque image (its alpha is not carried over). Into pImage when one is
// given (its pixels outside the item's size stay), else into a new ARGB image of the item's size;
// a null image for no item or an item without pixels, or a given image that is null.
QImage OSImage_QvImageStl_to_QImage(const boost::shared_ptr<QvItem>& spItem, QImage* pImage = nullptr);
// The image's pixels, alpha included, into the item. An empty pointer gets a new Bitmap image of
// the image's size with four channels; an image, movie or texture item of another size is
// re-initialised to it (a texture as "OSDependent Tex"), another kind of item keeps its size and
// its own pixel writer gets what fits. False for a null image or a failed re-initialisation.
// The float is not used.
bool OSImage_QImage_to_QvItem_Image(const QImage& image, boost::shared_ptr<QvItem>& spItem, float fUnused = 0.0f);
}  // namespace QvOSImageQt
