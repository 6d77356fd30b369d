// QvImageStl: the raster image item of the document (item type Image). It holds a raster of float
// samples (channel by channel, rows bottom first), its kind, its own path and the GL texture that
// shows it. The movie item derives from it and keeps the same raster and texture.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <string>
#include <vector>

#include "geometry/GSITEM.h"

class QvGLTexture;
enum qvImage : int;

class QvImageStl : public QvItem {
public:
  // The image kinds as stored (Bitmap, Vector, Movie).
  static constexpr int kImageBitmap = 0;
  static constexpr int kImageVector = 1;
  static constexpr int kImageMovie = 2;

  // An empty image of the kind, path "Image%02i" after its type's name counter; it becomes the
  // library's current image.
  explicit QvImageStl(qvImage eImage);
  // The same, then Init with the four values.
  QvImageStl(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels);
  // A fresh item of Image type with the path, a copy of the raster and the kind; no texture, no
  // parent.
  QvImageStl(const QvImageStl& source);
  // The path and a copy of the raster; the texture is dropped, kind, parent and item base stay.
  QvImageStl& operator=(const QvImageStl& source);
  ~QvImageStl() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Raster -----------------------------------------------------------------------------------
  // A zero-filled raster of the size (four channels for Vector); a texture of another size is
  // dropped. False, nothing changed, for a channel count outside 1 to 4, a raster of more than
  // 2^28 samples (8192 x 8192 x 4) or one that cannot be had.
  bool Init(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels);
  unsigned Get_nNx() override { return m_nNx; }
  unsigned Get_nNy() override { return m_nNy; }
  unsigned Get_nColorElems() const { return m_nChannels; }
  qvImage Get_eImage() const { return m_eImage; }
  // Pixels are 1-based, row 1 at the bottom; positions outside the raster are ignored. A raster
  // without alpha reads it as 1; channels the raster lacks are neither read nor written.
  void Get_cPixel(unsigned x, unsigned y, double* rgba) override;
  void Set_cPixel(double* rgba, unsigned x, unsigned y) override;
  // An RGBA byte copy of the image (Get_nNx() x Get_nNy() pixels of red, green, blue, alpha, row
  // after row), refreshed from the pixels on every call; null when no copy can be had.
  unsigned char* Get_pDrawingBytes();

  // ---- Texture, links and names -----------------------------------------------------------------
  boost::shared_ptr<QvGLTexture> Get_spGLTexture() const { return m_spTexture; }
  void Set_spGLTexture(const boost::shared_ptr<QvGLTexture>& spTexture) { m_spTexture = spTexture; }
  // The media entry's path when the image has one, else its own.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override { m_wfsPath = wfsPath; }
  // The stem of the path: an image is always named after its file.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

protected:
  // For derived items (the movie passes its own type): kind Movie, no raster, not made a target.
  explicit QvImageStl(qvItemType eType);
  // The copy for derived items, which give their own type.
  QvImageStl(qvItemType eType, const QvImageStl& source);
  void Set_eImage(qvImage eImage) { m_eImage = eImage; }
  static boost::filesystem::path Get_wfsFromText(const std::wstring& wszPath);

  boost::filesystem::path m_wfsPath;

private:
  void CopyRaster(const QvImageStl& source);

  qvImage m_eImage;
  unsigned m_nNx = 0;
  unsigned m_nNy = 0;
  unsigned m_nChannels = 0;
  std::vector<float> m_vfSamples;
  boost::shared_ptr<QvGLTexture> m_spTexture;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
