// Texture regions and mono bitmaps. A region names a rectangle of a texture in texture
// coordinates (0..1, y from the bottom row) and carries the named colour that painted it in the
// atlas's regions picture; the skin atlases find their elements through them. A mono bitmap is a
// small one-bit picture drawn with glBitmap: a 16 x 16 pattern or a filled disc.
#pragma once

#include "basics/QvSYSCOLOR8.h"
#include "geometry/GSITEM.h"

#include <vector>

// A rectangle of a texture with its named colour and two spare words that files and copies carry
// without meaning. The default region covers the whole texture.
class QvGLTexRegion : public QvItem {
public:
  QvGLTexRegion();
  // Both minima first, then both maxima (not the field order); the spares are 0.
  QvGLTexRegion(qvSysColor8 eColor, float fXMin, float fYMin, float fXMax, float fYMax);
  // A new item of its own identity with the source's seven words.
  QvGLTexRegion(const QvGLTexRegion& source);
  QvGLTexRegion& operator=(const QvGLTexRegion& source);
  ~QvGLTexRegion() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty pointer; an item of another type changes nothing and answers true.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // A region shows no inspector page of its own, not even the base item's.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool /*bSpare*/, bool /*bFromPanel*/) override {
    return true;
  }

  // In the order of the seven words of a ".xim" region record.
  qvSysColor8 m_eColor;
  float m_fXMin;
  float m_fXMax;
  float m_fYMin;
  float m_fYMax;
  int m_iSpare;
  float m_fSpare;

private:
  void CopyWords(const QvGLTexRegion& source);
};

// A square one-bit bitmap: rows bottom first, each row size / 8 bytes, the leftmost pixel of a byte
// in its highest bit. Sizes are multiples of 8.
class QvGLMonoBitmap {
public:
  QvGLMonoBitmap() = default;
  explicit QvGLMonoBitmap(int nSize) { Init(nSize); }

  // A cleared bitmap of the size; false (left empty) for a size that is not a positive multiple of 8.
  bool Init(int nSize);
  // 16 x 16 from 256 characters, top row first, "X" or "x" setting a pixel; false, leaving the
  // cleared 16 x 16 bitmap, for a pattern of any other length.
  bool Init_16x16(const wchar_t* wszPattern);
  // A disc of the radius around (r, r), strictly inside the circle, in the smallest multiple of 8
  // above 2r.
  bool Init_Circle(int nRadius);
  // Pixel (x, y), 0-based from the bottom left; positions outside the bitmap are ignored.
  void SetBitmapPixel(int x, int y);
  bool Get_bBitmapPixel(int x, int y) const;
  // Draws at the raster position (x, y) in the colour; needs a current GL context.
  void Draw_GL(float x, float y, float fRed, float fGreen, float fBlue, float fAlpha) const;

  int Get_nSize() const { return m_nSize; }
  const std::vector<unsigned char>& Get_vBits() const { return m_vBits; }

private:
  int m_nSize = 0;
  std::vector<unsigned char> m_vBits;
};
