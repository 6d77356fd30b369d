// Texture regions and mono bitmaps.
#include "geometry/QvGLTexRegion.h"

#include "geometry/GSITEM_MAKE.h"

#include <GL/gl.h>

#include <cwchar>

// Holds the value handling of texture regions and the building and drawing of square one-bit
// bitmaps. The region's copy constructor, assignment and Assign all go through CopyWords. A bitmap
// is sized and cleared by Init, filled through SetBitmapPixel by the pattern and disc builders,
// and handed to OpenGL as packed rows by Draw_GL.
QvGLTexRegion::QvGLTexRegion() : QvGLTexRegion(QV_SYSCOLOR8_ALICE_BLUE, 0.0f, 0.0f, 1.0f, 1.0f) {}

QvGLTexRegion::QvGLTexRegion(qvSysColor8 eColor, float fXMin, float fYMin, float fXMax, float fYMax)
    : QvItem(QV_ITEMTYPE_GLTEXREGION),
      m_eColor(eColor),
      m_fXMin(fXMin),
      m_fXMax(fXMax),
      m_fYMin(fYMin),
      m_fYMax(fYMax),
      m_iSpare(0),
      m_fSpare(0.0f) {}

QvGLTexRegion::QvGLTexRegion(const QvGLTexRegion& source) : QvGLTexRegion() { CopyWords(source); }

QvGLTexRegion& QvGLTexRegion::operator=(const QvGLTexRegion& source) {
  CopyWords(source);
  return *this;
}

QvGLTexRegion::~QvGLTexRegion() = default;

void QvGLTexRegion::CopyWords(const QvGLTexRegion& source) {
  m_eColor = source.m_eColor;
  m_fXMin = source.m_fXMin;
  m_fXMax = source.m_fXMax;
  m_fYMin = source.m_fYMin;
  m_fYMax = source.m_fYMax;
  m_iSpare = source.m_iSpare;
  m_fSpare = source.m_fSpare;
}

boost::shared_ptr<QvItem> QvGLTexRegion::Get_spNewCopy() { return NewCopy_As<QvGLTexRegion>(); }

bool QvGLTexRegion::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Tested before the cast below, which is valid only for a region.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_GLTEXREGION) return true;
  CopyWords(static_cast<const QvGLTexRegion&>(*spItem));
  return true;
}

// ---- Mono bitmaps ----

bool QvGLMonoBitmap::Init(int nSize) {
  m_vBits.clear();
  m_nSize = 0;
  // The old picture is already gone here, so a refused size leaves an empty bitmap. Multiples of 8
  // make each row whole bytes: size 16 takes 32 bytes.
  if (nSize <= 0 || nSize % 8 != 0) return false;
  m_nSize = nSize;
  m_vBits.assign(static_cast<std::size_t>(nSize) * nSize / 8, 0);
  return true;
}

bool QvGLMonoBitmap::Init_16x16(const wchar_t* wszPattern) {
  Init(16);
  if (!wszPattern || std::wcslen(wszPattern) != 256) return false;
  // The pattern runs from the top row while bitmap rows start at the bottom: character 17 sets
  // pixel (1, 14).
  for (int k = 0; k < 256; ++k)
    if (wszPattern[k] == L'X' || wszPattern[k] == L'x') SetBitmapPixel(k % 16, 15 - k / 16);
  return true;
}

bool QvGLMonoBitmap::Init_Circle(int nRadius) {
  // A refused radius leaves the current bitmap unchanged.
  if (nRadius < 0 || nRadius > 4096) return false;
  // Radius 3 gives size 8, radius 4 gives 16.
  const int nSize = (2 * nRadius / 8) * 8 + 8;
  Init(nSize);
  const long r2 = static_cast<long>(nRadius) * nRadius;
  for (int i = 0; i < nSize; ++i)
    for (int j = 0; j < nSize; ++j) {
      const long di = i - nRadius, dj = j - nRadius;
      // Strictly inside: radius 0 sets no pixel, radius 1 only the centre.
      if (di * di + dj * dj - r2 < 0) SetBitmapPixel(j, i);
    }
  return true;
}

void QvGLMonoBitmap::SetBitmapPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= m_nSize || y >= m_nSize) return;
  // In a 16 x 16 bitmap, pixel (9, 2) is byte 1 + 4 = 5, mask 0x40.
  m_vBits[static_cast<std::size_t>(x / 8 + y * m_nSize / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
}

bool QvGLMonoBitmap::Get_bBitmapPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nSize || y >= m_nSize) return false;
  return (m_vBits[static_cast<std::size_t>(x / 8 + y * m_nSize / 8)] & (0x80 >> (x % 8))) != 0;
}

void QvGLMonoBitmap::Draw_GL(float x, float y, float fRed, float fGreen, float fBlue, float fAlpha) const {
  if (m_nSize == 0) return;
  // Set before the raster position, which captures the current colour for glBitmap.
  glColor4f(fRed, fGreen, fBlue, fAlpha);
  glRasterPos2f(x, y);
  // Rows are size / 8 bytes with no padding.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // With the default alignment of 4, a bitmap of size 8 would be read at 4 bytes a row, past the
  // end of its 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(m_nSize, m_nSize, 0.0f, 0.0f, 0.0f, 0.0f, m_vBits.data());
  glPopClientAttrib();
}
