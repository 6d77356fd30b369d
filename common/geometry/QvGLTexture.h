// QvGLTexture: the one picture type of the program, a rectangle of 8-bit RGB or RGBA pixels in
// memory together with the GL texture object made from it and a list of named regions (the skin
// atlases address their elements through them). It reads and writes its own ".xim" files and,
// through an image item of the image layer, the common image files.
#pragma once

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

#include <cstdint>
#include <string>
#include <vector>

class QvGLTexRegion;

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
  static boost::shared_ptr<QvTextureImageMaker> Get_spMaker();
  // An empty pointer restores the default.
  static void Set_spMaker(const boost::shared_ptr<QvTextureImageMaker>& spMaker);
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
  // The byte offset of pixel (x, y), or false outside the buffer.
  bool Get_bPixelOffset(unsigned x, unsigned y, std::size_t* pzi) const;
  bool m_bOwnsGLName;
};
