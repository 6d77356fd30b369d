// QvImageStl: the raster image item of the document (item type Image). It holds a raster of float
// samples in CImg's planar layout (channel by channel, rows bottom first), its kind, its own path,
// the vector drawing of a Vector image and the GL texture that shows it. It reads and writes the
// common image files (QvImageStl_CIMG.cpp, the one file that sees CImg). The movie item derives from
// it and keeps the same raster and texture.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GSITEM.h"

// The most samples an image may hold, 8192 x 8192 pixels of four channels (1 GiB of samples): a size
// from a damaged file must not take the machine's memory.
constexpr std::size_t kMaxSamples = std::size_t(1) << 28;

class QvColorRgba;
class QvDrawing;
class QvGLTexRegion;
class QvGLTexture;
class QvSliderData;
enum qvTexMinFilter : int;
enum qvTexMagFilter : int;

// Which holder of pixels TransferPixels reads or writes.
enum qvPixelSource : int { QV_PIXELSOURCE_IMAGE = 0, QV_PIXELSOURCE_TEXTURE = 1, QV_PIXELSOURCE_DRAWING = 2 };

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
  // The samples, one plane of rows (row 1 first) a channel; null without a raster.
  const float* Get_pfSamples() const { return m_vfSamples.empty() ? nullptr : m_vfSamples.data(); }
  qvImage Get_eImage() const { return m_eImage; }
  // Pixels are 1-based, row 1 at the bottom; positions outside the raster are ignored. A raster
  // without alpha reads it as 1; channels the raster lacks are neither read nor written.
  // A grey raster (one channel, two with alpha) reads as grey and keeps the red value written.
  void Get_cPixel(unsigned x, unsigned y, double* rgba) override;
  void Set_cPixel(double* rgba, unsigned x, unsigned y) override;
  // Every pixel at once from RGBA bytes (Get_nNx() x Get_nNy() of them, the top row first, as a
  // decoded picture comes), each channel the raster has written as Set_cPixel writes it: a movie
  // frame of millions of pixels is copied in one pass, not a call a pixel. False, nothing written,
  // for a raster without samples.
  bool Set_vRgbaTopDown(const std::uint8_t* pBytes);
  // The same from RGBA bytes of the bottom row first, as a texture holds them.
  bool Set_vRgbaBottomUp(const std::uint8_t* pBytes);
  // Every pixel at once from a texture's bytes (Get_nNx() x Get_nNy() pixels of nBytesPerPixel,
  // 3 or 4, the bottom row first), as Set_cPixel writes a texture's pixel read as b / 255.0f with
  // its alpha made 1: a slide's page of a million pixels becomes its preview's picture in one
  // pass. False, nothing written, for a raster without samples or fewer than 3 bytes a pixel.
  bool Set_vRgbOpaque(const std::uint8_t* pBytes, unsigned nBytesPerPixel);
  // Every pixel of row y (1 at the bottom) the grey pfGreys[y - 1], opaque, as Set_cPixel writes
  // it; false, nothing written, for a raster without samples.
  bool Set_vRowGreysOpaque(const double* pfGreys);
  // An RGBA byte copy of the image (Get_nNx() x Get_nNy() pixels of red, green, blue, alpha, row
  // after row), refreshed from the pixels on every call; null when no copy can be had.
  unsigned char* Get_pDrawingBytes();
  // Every pixel of this image's size from one holder to another; positions a holder lacks read
  // as transparent black. False when a side names a texture or drawing the image does not have.
  bool TransferPixels(qvPixelSource eFrom, qvPixelSource eTo);
  // Filled Gouraud triangles of one colour with its alpha as opacity, corners 0-based raster
  // positions; a quad is the triangles (p0, p1, p3) and (p1, p2, p3). The outline form draws nothing.
  void Set_Polygon_TRIANGLE(unsigned x0, unsigned y0, unsigned x1, unsigned y1, unsigned x2, unsigned y2, float r,
                            float g, float b, float a, bool bFilled);
  void Set_Polygon_QUAD(unsigned x0, unsigned y0, unsigned x1, unsigned y1, unsigned x2, unsigned y2, unsigned x3,
                        unsigned y3, float r, float g, float b, float a, bool bFilled);
  // Gaussian blur (edges repeated) then linear resize to the size. A negative sigma is a
  // percentage of the largest side. False without raster, for sigma 0 or an empty or too large size.
  // A large picture made smaller is shared out among threads by rows, as many as the cores (up to
  // 8) where the work is worth it, or m_nBlurThreads when it is not 0; the result is the same with
  // any number. Set from one thread only.
  bool Blur_And_Resize(float fSigma, unsigned nNx, unsigned nNy);
  static unsigned m_nBlurThreads;

  // ---- Files (QvImageStl_CIMG.cpp) ---------------------------------------------------------------
  // Bitmap: PNG, JPEG, TIFF, BMP, PNM and ".xim" by extension (any letter case), samples 0..1, rows
  // flipped to bottom first; Vector: the drawing's SVG. Any failure (unknown format, damaged
  // file, a picture beyond 2^28 samples) shows the error panel and answers false, the image then
  // without raster. Movie: false.
  bool ReadImage(const wchar_t* wszFileName, qvImage eImage, float fQuality) override;
  // Bitmap (of a Bitmap or Vector image): the raster as an 8-bit file of the extension's format;
  // Vector: the drawing's SVG; Movie: nothing, true. Failures show the error panel, answer false and
  // leave any file of the name as it was.
  bool WriteImage(const wchar_t* wszFileName, qvImage eImage, float fQuality) override;
  // The frame buffer's rectangle as a new 4-channel Bitmap image, written to the path when one is
  // given; empty below 16 pixels a side or when the file cannot be written. Needs a GL context.
  static boost::shared_ptr<QvImageStl> ReadPixels_GL_And_WriteFile(float x1, float y1, float x2, float y2,
                                                                   const std::wstring* pwszPath);
  // A scratch Bitmap image of the size for a texture's files: it never becomes the current image.
  static boost::shared_ptr<QvImageStl> New_spScratchImage(unsigned nNx, unsigned nNy, int nChannels);

  // ---- Drawing, previews and inspector (QvImageStl_DRAW.cpp) -----------------------------------
  // Makes sure the image has a texture that shows its raster; false when none can be made.
  bool OnEnteringEdit() override;
  // Rasterises the drawing (made when missing) into the raster and the texture; false when the
  // drawing cannot be sized or the texture made.
  bool UpdateVectorImage();
  // The texture over the whole rectangle, on a grey gradient for raster images (darker while files
  // are dragged over the view); with slider data, the zoomed picture's size as the content.
  using QvItem::Draw_GL;
  bool Draw_GL(float x1, float y1, float x2, float y2, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  // The framed preview (the image atlas's frame) into the preview texture and the icon resized
  // from it; false without a preview texture or when the frame cannot be had.
  bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spPreview,
                  boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* pvbFlags) override;
  // The filters the texture draws with; nothing without texture.
  void Set_eTexMinMagFilter(qvTexMinFilter eMin, qvTexMagFilter eMag);
  // The page "Main": name, resolution, depth, format, path and size of the media file.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The four automatic colours of an image: white, white, white and black; false, the colours
  // untouched, without an image.
  static bool ExtractAutoColors(const boost::shared_ptr<QvImageStl>& spImage, QvColorRgba* pColors);

  // ---- Texture, links and names -----------------------------------------------------------------
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }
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
  // Selecting or deselecting an image makes it the current image.
  void Set_bSelected(bool bSelected) override;
  // A click anywhere on an image's box is on the image.
  bool OnHitBBox(float, float, qvMouseAction) override { return true; }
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
  // RGBA bytes into every pixel, the rows in either order (Set_vRgbaTopDown, Set_vRgbaBottomUp).
  bool Set_vRgbaRows(const std::uint8_t* pBytes, bool bTopRowFirst);
  // A new texture of the raster's size linked back to this image, named by the format.
  bool MakeTexture(const wchar_t* wszNameFormat);
  // The raster files of a Bitmap read and write (QvImageStl_CIMG.cpp).
  bool ReadRasterFile(const std::wstring& wszPath);
  bool WriteRasterFile(const std::wstring& wszPath);

  qvImage m_eImage;
  unsigned m_nNx = 0;
  unsigned m_nNy = 0;
  unsigned m_nChannels = 0;
  std::vector<float> m_vfSamples;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  boost::shared_ptr<QvGLTexture> m_spTexture;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
