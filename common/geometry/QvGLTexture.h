// QvGLTexture: the one picture type of the program, a rectangle of 8-bit RGB or RGBA pixels in
// memory together with the GL texture object made from it and a list of named regions (the skin
// atlases address their elements through them). It reads and writes its own ".xim" files and,
// through an image item of the image layer, the common image files.
//
// Sections:
// ---- Memory and GL life cycle ----
// ---- Drawing (QvGLTexture_DRAW.cpp) ----
// ---- Previews and filters (QvGLTexture_PREVIEW.cpp) ----
// ---- Pixels ----
// ---- Settings ----
// ---- Regions ----
// ---- Files (QvGLTexture_FILES.cpp, QvGLTexture_XIM.cpp) ----
#pragma once

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/QvXimPixels.h"

#include <cstdint>
#include <string>
#include <vector>

class QvFilter;
class QvGLTexRegion;
class QvVector4f;
enum rxFilterType : int;

// Common image files (PNG, JPEG, TIFF, BMP) reach a texture through a Bitmap image item, which
// only the image layer can make: it installs its maker when it is linked into the program. The
// default maker makes none, so a program without the image layer reads and writes ".xim" only.
class QvTextureImageMaker {
public:
  virtual ~QvTextureImageMaker() = default;
  // A new Bitmap image item with a zero raster of the size (none for 0 x 0); empty when none can be had.
  virtual boost::shared_ptr<QvItem> New_spBitmapImage(unsigned /*nNx*/, unsigned /*nNy*/, int /*nChannels*/) {
    return {};
  }
  // The previews work on such an item as their float raster: its channel count (0 for an item that
  // is no raster), and its Gaussian blur (edges repeated) followed by a linear resize; false when
  // the raster cannot be blurred or resized (the default, which has no rasters).
  virtual unsigned Get_nRasterChannels(QvItem& /*raster*/) { return 0; }
  // The raster's samples for reading in place: its channels as planes of rows, row 1 first, as
  // Get_cPixel reads them; null where the maker has none (the default), and the previews read
  // each pixel.
  virtual const float* Get_pfRasterSamples(QvItem& /*raster*/) { return nullptr; }
  virtual bool Blur_And_Resize(QvItem& /*raster*/, float /*fSigma*/, unsigned /*nNx*/, unsigned /*nNy*/) {
    return false;
  }
  // The texture's pixels into a raster of its size in one pass, as reading each (Get_cPixel) and
  // writing it opaque (Set_cPixel, alpha 1) would; false, nothing written, where the maker cannot
  // (the default, a raster of another size, a texture without its bytes).
  virtual bool Set_OpaquePixels(QvItem& /*raster*/, const QvGLTexture& /*texture*/) { return false; }
  // The texture's pixels into a raster of its size and of as many channels as it has bytes a pixel
  // (3 or 4), in one pass, as writing each pixel read as b / 255.0 would (alpha included); false,
  // nothing written, where the maker cannot.
  virtual bool Set_TexturePixels(QvItem& /*raster*/, const QvGLTexture& /*texture*/) { return false; }
  // Each row of the raster one opaque grey (vfGreys[y - 1] for row y, as many as the raster has
  // rows), as writing each pixel would; false, nothing written, where the maker cannot.
  virtual bool Set_OpaqueRowGreys(QvItem& /*raster*/, const std::vector<double>& /*vfGreys*/) { return false; }
  static boost::shared_ptr<QvTextureImageMaker> Get_spMaker();
  // An empty pointer restores the default.
  static void Set_spMaker(const boost::shared_ptr<QvTextureImageMaker>& spMaker);
};

// A playing movie's texture draws the display link's current frame in place of its own pixels.
// The movie layer installs the binder; the default binds no frame.
class QvTextureFrameBinder {
public:
  virtual ~QvTextureFrameBinder() = default;
  // Binds the movie item's current frame for drawing; true when one is bound (the texture then
  // leaves GL alone until BindCurrentFrame_End).
  virtual bool BindCurrentFrame_Begin(const boost::shared_ptr<QvItem>& /*spMovie*/) { return false; }
  // Ends what a successful BindCurrentFrame_Begin did; called only after one.
  virtual void BindCurrentFrame_End(const boost::shared_ptr<QvItem>& /*spMovie*/) {}
  static boost::shared_ptr<QvTextureFrameBinder> Get_spBinder();
  // An empty pointer restores the default.
  static void Set_spBinder(const boost::shared_ptr<QvTextureFrameBinder>& spBinder);
};

class QvGLTexture : public QvItem {
public:
  // The byte-order word of our own machine as ".xim" files record it.
  static constexpr std::uint32_t kByteOrder = 0x12345678u;
  // The largest side a texture read from a file may have.
  static constexpr unsigned kMaxSide = 8192;

  explicit QvGLTexture(qvGLTextureUI eTextureUI = QV_GLTEXTUREUI_GENERIC);
  // Takes size, bytes per pixel, texture settings, a copy of the pixels and copies of the regions;
  // not the name, the memory-only flag, the image item or the GL object (the copy has none until
  // bound).
  QvGLTexture(const QvGLTexture& source);
  // As the copy, but also names the source's GL object (both textures then share it; the
  // source keeps owning it).
  QvGLTexture& operator=(const QvGLTexture& source);
  ~QvGLTexture() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszHint() override;
  unsigned Get_nNx() override;
  // The size fields only: the buffer is not reallocated.
  void Set_nNx(unsigned nNx) override;
  unsigned Get_nNy() override;
  void Set_nNy(unsigned nNy) override;
  // Settings back to a new texture's; name, memory-only flag, regions and image item stay. The
  // buffer and GL object must have been released with DeallocateBuffers.
  void Reset();

  // ---- Memory and GL life cycle -------------------------------------------------------------------
  // (Re)initialises name, size and settings, allocates the buffer (contents undefined), appends
  // nRegions default regions and, when bBind is set, creates the GL object; bClear fills the buffer
  // with opaque white afterwards. False, leaving the texture without buffer or GL object, for an
  // empty size, a buffer that cannot be allocated, or a bind that GL refuses (no context, size
  // beyond GL's limit).
  bool InitTex(const wchar_t* wszName, bool bMemoryOnly, unsigned nNx, unsigned nNy, unsigned nBytesPerPixel,
               qvTexFunction eTexFunction, bool bMipMapped, bool bClear, bool bBind, unsigned nRegions,
               float fPriority);
  // What InitTex(wszName, false, size of the file, ..., bBind true, 0 regions, fPriority) and a
  // Read_XIM of the file then make, from a file already read: its pixels become the buffer, the GL
  // object is made once from them (no blank image first), and its regions are added. Without GL
  // (no context, a size beyond GL's limit, a bind GL refuses) the texture is memory-only, its
  // pixels kept. False, the texture unchanged, for contents that are not a whole file's.
  bool InitTex_Xim(const wchar_t* wszName, QvXimPixels&& pixels, qvTexFunction eTexFunction, float fPriority);
  // Creates the GL object from the buffer; nothing for an empty size, no buffer or a memory-only
  // texture. False when GL gives no object or refuses the image.
  bool Bind();
  // Replaces the GL image with the buffer when there is a GL object.
  void ReBind();
  // The same upload whenever there is a buffer (into GL's default texture without an object).
  void Bytes_To_GPU();
  // Reads the GL image of level 0 back into the buffer (origin bottom left).
  void GPU_To_Bytes();
  // Builds the mipmaps once from the buffer and switches minification to nearest-mipmap-linear;
  // false, nothing changed, when GL refuses them.
  bool GenMipMaps();
  // Deletes the GL object and frees the buffer; the regions stay.
  void DeallocateBuffers();
  // Refills the buffer from the image item (transparent black outside its size) and uploads it;
  // false without an image item.
  bool UpdateImage();

  // Makes the texture current for drawing with its environment function and filters and the given
  // GL wrap mode (GL_CLAMP, GL_REPEAT); a texture without GL object is uploaded into GL's default
  // texture each time. EndTexture undoes it.
  void BeginTexture(int iWrapMode);
  void EndTexture();
  // The whole texture on the 2D rectangle with the given environment function; the environment goes
  // back to modulate and texture 0 is bound afterwards (2D texturing stays on).
  void Draw_GL_2D(qvTexFunction eTexFunction, float x1, float y1, float x2, float y2);

  // ---- Drawing (QvGLTexture_DRAW.cpp) ------------------------------------------------------------
  // Corner quads run lower-left, upper-left, upper-right, lower-right; texture (0, 0) sits at the
  // first corner and (1, 1) at the third.
  // The item's own drawing calls stay callable beside the texture's.
  using QvItem::Draw_GL;
  // The texture on the quad, with GL_REPLACE when eTexFunction is not the texture's own function;
  // with bFrame a green outline; a texture with regions shows each region as a button captioned
  // with its index. False, nothing drawn, without a buffer. The opacity has no effect.
  bool Draw_GL(qvTexFunction eTexFunction, const QvVector4f* pCorners, bool bFrame, bool bDepthTest, float fOpacity);
  // The same on the rectangle at z 0, always with Decal and opacity 1.
  bool Draw_GL(qvTexFunction eTexFunction, float x1, float y1, float x2, float y2, bool bFrame, bool bDepthTest,
               float fOpacity);
  // The part of the texture under the region on the quad (through the texture camera when it is
  // on). The caller brackets it with BeginTexture and EndTexture.
  void Draw_GL_TexQuad(const QvGLTexRegion& region, const QvVector4f* pCorners);
  // Copies the source's pixels into this texture's GL object at the layer's offset (0: (0, 256),
  // 1 and 3: (256, 256), 2: (0, 0)), then BeginTexture. Both must have the same bytes per pixel.
  void BeginSubTexture(int eTexLayer, const QvGLTexture& source, int iWrapMode);
  // Rendering into the texture: the viewport becomes the texture's size, and EndRender reads the
  // back buffer into the buffer and restores the viewport.
  void BeginRender();
  void EndRender();
  // The back buffer's area into the buffer, clipped to the buffer's size; nothing without a buffer.
  void ReadPixels(int x, int y, int w, int h);
  // The lower-left frame buffer area of the texture's size into the GL object.
  void CopyTexImage2D();
  // Whether GL accepts a texture of the size and format (GL_RGB, GL_RGBA).
  static bool ProxyQuery(int nWidth, int nHeight, unsigned nFormat);
  // Frame buffer copies: the area to the current raster position, and the buffer drawn at (x, y)
  // zoomed to w x h.
  void CopyPixels(int x, int y, int w, int h);
  void DrawPixels(int x, int y, int w, int h);

  // ---- Previews and filters (QvGLTexture_PREVIEW.cpp) --------------------------------------------
  // A raster is a Bitmap image item of the image layer (QvTextureImageMaker), one plane per
  // channel, row 1 at the bottom like the texture's.
  // Pixels between a texture and a raster of the same size; false when either is missing or the
  // sizes differ.
  static bool GTexture_To_Cimg(QvGLTexture* pTexture, QvItem* pRaster);
  static bool Cimg_To_GLTexture(QvItem* pRaster, QvGLTexture* pTexture);
  // The source scaled (blurred first) into the target's size, uploaded when the target has a GL
  // object.
  static bool GenPreview_ResizedIcon(QvGLTexture* pSource, QvGLTexture* pTarget);
  // The box, relative to region 1 of the atlas, of the pixels that pass the test (0..2 a channel
  // equals the value, 3 alpha above 0.001, 4 red, green and blue equal the value); false when
  // none pass or the atlas or region is missing.
  static bool GetPreview_eRgbaElem_MinMax(qvGLTextureUI eAtlas, int eRgbaElem, float fValue, unsigned* pnXMin,
                                          unsigned* pnYMin, unsigned* pnXMax, unsigned* pnYMax);
  // The picture (w x h raster, 3 channels) scaled and centred into the frame of the atlas's region
  // 1 on the background, cut by the frame's alpha, into the W x H target.
  static bool GenPreview_Composit(unsigned nW, unsigned nH, unsigned nPreviewW, unsigned nPreviewH, QvItem* pPicture,
                                  qvGLTextureUI eAtlas, int eRgbaElem, float fValue, float fBackground, bool bFit,
                                  QvGLTexture* pTarget);
  // The nW x nH pixels of the source from (nX0, nY0) on into the target's from (1, 1), as reading
  // each (Get_cPixel) and writing it (Set_cPixel) would: a source pixel without alpha takes
  // ucAlphaWithout, one outside the source aucOutside; target pixels it lacks are left out.
  static void CopyPixels(const QvGLTexture& source, unsigned nX0, unsigned nY0, unsigned nW, unsigned nH,
                         const unsigned char aucOutside[4], unsigned char ucAlphaWithout, QvGLTexture& target);
  // The raster preview rectangles are drawn into (not owned), and their colour.
  static QvItem* Get_pPreviewCImg();
  static void Set_pPreviewCImg(QvItem* pRaster);
  static void Get_cPreviewColor(double* pfRed, double* pfGreen, double* pfBlue);
  static void Set_cPreviewColor(double fRed, double fGreen, double fBlue);
  // A filled box of the preview colour in the preview raster; nothing without one.
  static void DrawPreviewRectangle(float x1, float y1, float x2, float y2);
  // Pixel (x, y) blended with its eight neighbours, later ones weighing more.
  void GetAvePixel(unsigned x, unsigned y, double* rgb);
  // 3 x 3 filtering of the buffer's inner pixels, a number of passes (shortened by an abort
  // request); the caller uploads the result.
  bool ApplyFilter(const QvFilter& filter, int nPasses);
  bool ApplyPredefinedFilter(rxFilterType eFilter, int nPasses);

  // ---- Pixels ------------------------------------------------------------------------------------
  // Pixels are 1-based, row 1 at the bottom; an access outside the texture or without a buffer does
  // nothing. Reals 0..1 are stored as trunc(v x 255) clamped to a byte; alpha is read as 1 and
  // never written on 3-byte pixels.
  void Get_cPixel(unsigned x, unsigned y, double* rgba) override;
  void Set_cPixel(double* rgba, unsigned x, unsigned y) override;
  // The float form leaves the alpha output alone on 3-byte pixels.
  void Get_cPixel(unsigned x, unsigned y, float* pfRed, float* pfGreen, float* pfBlue, float* pfAlpha);
  void Set_cPixel(float fRed, float fGreen, float fBlue, float fAlpha, unsigned x, unsigned y);
  void GetPixelByte(unsigned x, unsigned y, unsigned char* pRed, unsigned char* pGreen, unsigned char* pBlue,
                    unsigned char* pAlpha);
  void SetPixelByte(unsigned x, unsigned y, unsigned char nRed, unsigned char nGreen, unsigned char nBlue,
                    unsigned char nAlpha);
  // Fills the buffer with the colour (0..1), or with bChecker a checkerboard of 8 x 8 squares of
  // white and the colour given as 0..255 values; false without a buffer.
  bool Clear(float fRed, float fGreen, float fBlue, float fAlpha, bool bChecker);
  // Maps point (i, j) of a 1-based grid of w x h points onto the texture's pixels.
  void Vertex_To_Pixel(unsigned i, unsigned j, unsigned w, unsigned h, unsigned* px, unsigned* py);

  // A real 0..1 as a byte: trunc(v x 255) clamped. The tiny lift keeps a byte that went through
  // b / 255 in single precision the same byte on its way back.
  static unsigned char ToByte(double v) {
    const double f = static_cast<double>(static_cast<float>(v)) * 255.0 + 1e-3;
    if (!(f > 0.0)) return 0;
    if (f >= 255.0) return 255;
    return static_cast<unsigned char>(f);
  }
  // How many pixels of row y (1-based) the buffer holds, from x = 1 on: 0 for a row outside.
  unsigned Get_nRowPixels(unsigned y) const;

  unsigned char* Get_pBytes() { return m_vBytes.empty() ? nullptr : m_vBytes.data(); }
  unsigned Get_nBytes() const { return static_cast<unsigned>(m_vBytes.size()); }

  // ---- Settings ----------------------------------------------------------------------------------
  unsigned Get_nTexFunction() const;
  void Set_nTexFunction(unsigned nGLMode);
  bool Get_bBound() const { return false; }
  static bool Get_bPowerOfTwo(unsigned n);
  // The smallest of 16, 32, ..., 8192 not below n; 0 above 8192.
  static unsigned Get_nNextPowerOfTwo(unsigned n);
  // 0 (a power-of-two 2D texture) when both sides are one of 16..8192, else 1 (a rectangle).
  int Get_eTexTarget() const;
  // Reverse the value's bytes when the byte-order word is not our own.
  void SwapForEndianess(std::uint16_t* p) const;
  void SwapForEndianess(std::uint32_t* p) const;
  void SwapForEndianess(float* p) const;
  void SwapForEndianess(double* p) const;

  // ---- Regions -----------------------------------------------------------------------------------
  // The region at the index, or past the list the one shared whole-texture region (the same object
  // for every texture and call; callers read it and never write it).
  boost::shared_ptr<QvGLTexRegion> Get_spRegion(unsigned ziRegion);
  // The bounding box of regions ziFirst..ziLast; the outputs stay untouched when there is none.
  void Get_fRegionMinMax(unsigned ziFirst, unsigned ziLast, float* pfXMin, float* pfYMin, float* pfXMax,
                         float* pfYMax);
  unsigned Get_nRegions() const { return static_cast<unsigned>(m_vspRegions.size()); }
  // Appends n default regions.
  void AddDefaultRegions(unsigned n);

  // ---- Files (QvGLTexture_FILES.cpp, QvGLTexture_XIM.cpp) ----------------------------------------
  // ".xim" (any letter case) by Read_XIM, anything else by ReadImage with any size; with bUpload
  // the buffer then goes to the GL object. False, the texture unchanged, when the reader fails.
  bool Read(const wchar_t* wszPath, bool bUpload);
  // A common image file through an image item, with the "_alpha.bmp" and "_regions.bmp" companions
  // when asked; without bAnySize both sides must be powers of two. False, the texture unchanged,
  // when the file cannot be read.
  bool ReadImage(const wchar_t* wszPath, bool bBind, bool bAlpha, bool bRegions, bool bAnySize);
  // The item's form stays callable on a texture beside the one above.
  using QvItem::ReadImage;
  // ".xim" by Write_XIM, anything else by WriteImage.
  bool Write(const wchar_t* wszPath);
  // The GL image (or the buffer without GL object) as a common image file of the extension's
  // format, through an image item; false when nothing was written.
  bool WriteImage(const wchar_t* wszPath, qvImage eImage, float fQuality) override;
  // The program's own file: size, bytes per pixel, pixels and regions. Both refuse a path whose
  // extension is not "xim"; the reader fails, leaving the texture unchanged, on a file that is cut
  // short, of 1 or 2 or more than 4 bytes per pixel, or of a side beyond 8192; the writer replaces
  // a file only once the whole new file is on disk.
  bool Read_XIM(const wchar_t* wszPath, bool bBind);
  bool Write_XIM(const wchar_t* wszPath);
  // Read_XIM's reading and checks alone, into *pPixels; touches no texture or item, so it may run
  // on any thread. False, *pPixels unchanged, where Read_XIM fails on the file.
  static bool Parse_XIM(const wchar_t* wszPath, QvXimPixels* pPixels);
  // True when the path's last three characters are "xim" in any letter case.
  static bool Get_bXimPath(const wchar_t* wszPath);

  qvGLTextureUI m_eTextureUI;
  std::uint32_t m_nByteOrder;
  std::wstring m_wszTexName;
  bool m_bMemoryOnly;
  unsigned m_nNx;
  unsigned m_nNy;
  unsigned m_nBytesPerPixel;
  qvTexFunction m_eTexFunction;
  bool m_bMipMapped;
  qvTexMinFilter m_eMinFilter;
  qvTexMagFilter m_eMagFilter;
  unsigned m_nGLName;
  float m_fPriority;
  // Rows bottom first, no padding: pixel (x, y), 1-based, starts at ((y-1) * m_nNx + (x-1)) * bpp.
  std::vector<unsigned char> m_vBytes;
  // Each a QvGLTexRegion.
  QvItemVector m_vspRegions;
  // The image or movie item whose pixels feed this texture; set by that item.
  boost::shared_ptr<QvItem> m_spImageItem;
  int m_iViewport[4];

private:
  void CopySettings(const QvGLTexture& source);
  // The file's region records over the first regions, adding regions as needed.
  void TakeXimRegions(const QvXimPixels& pixels);
  // The byte offset of pixel (x, y), or false outside the buffer.
  bool Get_bPixelOffset(unsigned x, unsigned y, std::size_t* pzi) const;
  bool m_bOwnsGLName;
  // BeginTexture bound the movie's frame in place of the texture.
  bool m_bFrameBound = false;
};
