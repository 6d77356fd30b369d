// Previews and filters of textures: pixels between textures and float rasters (Bitmap image items
// of the image layer, reached through QvTextureImageMaker), icons resized from previews, pictures
// framed by the media atlases' artwork, the preview rectangles, and 3 x 3 filtering.
//
// Sections:
// ---- Rasters ----
// ---- Icons and framed previews ----
// ---- Preview rectangles ----
// ---- Filters ----
#include "geometry/QvGLTexture.h"

#include "basics/QvColorRgba.h"
#include "basics/QvDevice.h"
#include "geometry/QvFilter.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTextureManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Main thread: the previews are made where media are loaded or edited.
QvItem* s_pPreviewCImg = nullptr;
// Colour that DrawPreviewRectangle paints with, channels from 0 to 1; mid grey until
// Set_cPreviewColor replaces it.
double s_cPreviewColor[3] = {0.5, 0.5, 0.5};

// The frame search starts from these corners; a search that finds nothing leaves them.
constexpr unsigned kNoMin = 15000;

// Whether an atlas pixel of these bytes passes test eRgbaElem for fValue, as its channels read
// as byte / 255 compare: null bytes are a pixel outside the atlas (all zeros), and a 3-byte
// pixel has alpha 0.
class QvFrameTest {
public:
  // The test is worked out once for each of the 256 byte values, so a pixel costs only table
  // lookups. A test needs its own object, because the table is bound to one eRgbaElem and one
  // fValue.
  QvFrameTest(int eRgbaElem, float fValue, unsigned nBytesPerPixel) : m_eRgbaElem(eRgbaElem), m_nBytes(nBytesPerPixel) {
    // Test 3 ignores fValue: byte 1 reads as about 0.0039, so every byte but 0 passes. The other
    // tests want exact float equality: 1.0 matches only byte 255, and 0.5 matches no byte, since
    // 127 gives about 0.498 and 128 about 0.502.
    for (int b = 0; b < 256; ++b) m_abPass[b] = eRgbaElem == 3 ? b / 255.0f > 0.001f : b / 255.0f == fValue;
  }
  // Tests 0 to 2 look at one colour channel, test 3 at alpha, and test 4 wants red, green and blue
  // all equal to fValue. A null pixel compares as zeros, so it passes tests 0 to 2 and 4 when
  // fValue is 0.
  bool Passes(const unsigned char* pucPixel) const {
    static const unsigned char s_aucZeros[4] = {0, 0, 0, 0};
    const unsigned char* p = pucPixel ? pucPixel : s_aucZeros;
    switch (m_eRgbaElem) {
      case 0:
      case 1:
      case 2:
        return m_abPass[p[m_eRgbaElem]];
      case 3:
        // A 3-byte pixel has no p[3]: that byte would be the next pixel's red or lie past the
        // buffer, so the size is checked before the lookup. A null pixel may go on, as it reads
        // the four zeros, and fails there.
        return (m_nBytes == 4 || !pucPixel) && m_abPass[p[3]];
      case 4:
        return m_abPass[p[0]] && m_abPass[p[1]] && m_abPass[p[2]];
      default:
        return false;
    }
  }

private:
  int m_eRgbaElem;
  unsigned m_nBytes;
  bool m_abPass[256];
};

// The bytes of pixel x (1-based) of a row that holds nRowPixels pixels from pucRow on; null
// outside.
const unsigned char* PixelOfRow(const unsigned char* pucRow, unsigned nRowPixels, unsigned nBytes, unsigned x) {
  // x is unsigned, so the test for 1 must come before x - 1, which would wrap for 0. A null pucRow
  // has to come with nRowPixels 0, as the callers arrange, so that it is not offset.
  return x >= 1 && x <= nRowPixels ? pucRow + static_cast<std::size_t>(x - 1) * nBytes : nullptr;
}

// The atlas and the origin, in pixels, of its region 1 (the frame artwork); false when either is
// missing.
bool Get_bFrameArea(qvGLTextureUI eAtlas, boost::shared_ptr<QvGLTexture>* pspAtlas, unsigned* pnX0, unsigned* pnY0,
                    unsigned* pnW, unsigned* pnH) {
  const boost::shared_ptr<QvGLTexture> spAtlas = QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(eAtlas);
  // Regions count from 0, so region 1 exists only from two regions on.
  if (!spAtlas || spAtlas->Get_nRegions() < 2) return false;
  const boost::shared_ptr<QvGLTexRegion> spRegion = spAtlas->Get_spRegion(1);
  // Truncates to whole pixels, and turns negative values and NaN into 0, because converting a
  // negative float to unsigned is undefined. A region starting at 0.25 of a 512 pixel atlas begins
  // at pixel 128.
  auto Whole = [](float f) { return f > 0.0f ? static_cast<unsigned>(f) : 0u; };
  *pspAtlas = spAtlas;
  *pnX0 = Whole(spRegion->m_fXMin * static_cast<float>(spAtlas->m_nNx));
  *pnY0 = Whole(spRegion->m_fYMin * static_cast<float>(spAtlas->m_nNy));
  // The size is truncated on its own, not taken from truncated edges. From 0.25 to 0.5 of 10
  // pixels, the origin is 2 and the width 2, although the right edge alone would give 5.
  if (pnW) *pnW = Whole((spRegion->m_fXMax - spRegion->m_fXMin) * static_cast<float>(spAtlas->m_nNx));
  if (pnH) *pnH = Whole((spRegion->m_fYMax - spRegion->m_fYMin) * static_cast<float>(spAtlas->m_nNy));
  return true;
}

// The nW2 x nH2 picture's pixels onto the canvas at the offset, truncated; Canvas(c, r) gives the
// bytes of canvas pixel (c, r) from 0, null where the canvas does not show.
template <typename CanvasPixel>
void DrawPictureOnCanvas(QvItem& picture, unsigned nW2, unsigned nH2, double fOffsetX, double fOffsetY,
                         unsigned nPreviewW, unsigned nPreviewH, const CanvasPixel& Canvas) {
  const boost::shared_ptr<QvTextureImageMaker> spMaker = QvTextureImageMaker::Get_spMaker();
  const unsigned nChannels = spMaker->Get_nRasterChannels(picture);
  // The samples are indexed with nW2 and nH2 as strides, which is right only when the raster
  // really has that size; otherwise each pixel is read through Get_cPixel.
  const float* pfSamples =
      picture.Get_nNx() == nW2 && picture.Get_nNy() == nH2 ? spMaker->Get_pfRasterSamples(picture) : nullptr;
  // Samples lie plane by plane, all of one channel before the next, so channel c of a pixel is c *
  // nPlane floats further on.
  const std::size_t nPlane = static_cast<std::size_t>(nW2) * nH2;
  for (unsigned i = 0; i < nH2; ++i)
    for (unsigned j = 0; j < nW2; ++j) {
      // Truncation goes toward zero, so a position between -1 and 0 lands on 0 and is drawn. With
      // an offset of -0.5, picture columns 0 and 1 both fall on canvas column 0, and column 1
      // stays.
      const double fX = std::trunc(j + fOffsetX), fY = std::trunc(i + fOffsetY);
      // Tested while still floating point, before the casts to unsigned that a negative position
      // would not survive.
      if (fX < 0.0 || fY < 0.0 || fX >= nPreviewW || fY >= nPreviewH) continue;
      unsigned char* puc = Canvas(static_cast<unsigned>(fX), static_cast<unsigned>(fY));
      if (!puc) continue;
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      if (pfSamples) {
        const float* pf = pfSamples + static_cast<std::size_t>(i) * nW2 + j;
        for (unsigned c = 0; c < 3; ++c) rgba[c] = pf[(nChannels <= 2 ? 0 : c) * nPlane];
      } else {
        picture.Get_cPixel(j + 1, i + 1, rgba);
      }
      // Three bytes only: a fourth byte of the canvas pixel keeps the alpha already there.
      for (int c = 0; c < 3; ++c) puc[c] = QvGLTexture::ToByte(static_cast<float>(rgba[c]));
    }
}

}  // namespace

// ---- Rasters --------------------------------------------------------------------------------------

bool QvGLTexture::GTexture_To_Cimg(QvGLTexture* pTexture, QvItem* pRaster) {
  if (!pTexture || !pRaster) return false;
  // Nothing is scaled here: both sides must agree, so a caller resizes the raster before or after.
  if (pTexture->m_nNx != pRaster->Get_nNx() || pTexture->m_nNy != pRaster->Get_nNy()) return false;
  // A raster of the texture's channels takes every pixel in one pass where the maker can.
  if (QvTextureImageMaker::Get_spMaker()->Set_TexturePixels(*pRaster, *pTexture)) return true;
  const unsigned nChannels = QvTextureImageMaker::Get_spMaker()->Get_nRasterChannels(*pRaster);
  // Alpha is carried over only when both sides have four channels.
  const bool bAlpha = pTexture->m_nBytesPerPixel == 4 && nChannels == 4;
  for (unsigned y = 1; y <= pTexture->m_nNy; ++y)
    for (unsigned x = 1; x <= pTexture->m_nNx; ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      // The raster's pixel is read first so that its own alpha goes back unchanged through
      // Set_cPixel when the texture has none to give.
      pRaster->Get_cPixel(x, y, rgba);
      unsigned char auc[4] = {0, 0, 0, 0};
      pTexture->GetPixelByte(x, y, &auc[0], &auc[1], &auc[2], &auc[3]);
      for (int c = 0; c < 3; ++c) rgba[c] = auc[c] / 255.0;
      if (bAlpha) rgba[3] = auc[3] / 255.0;
      pRaster->Set_cPixel(rgba, x, y);
    }
  return true;
}

// The way back from a raster to the texture's bytes. Only m_vBytes changes here;
// GenPreview_ResizedIcon follows it with ReBind to bring the GL object up to date.
bool QvGLTexture::Cimg_To_GLTexture(QvItem* pRaster, QvGLTexture* pTexture) {
  if (!pTexture || !pRaster) return false;
  if (pTexture->m_nNx != pRaster->Get_nNx() || pTexture->m_nNy != pRaster->Get_nNy()) return false;
  const boost::shared_ptr<QvTextureImageMaker> spMaker = QvTextureImageMaker::Get_spMaker();
  const unsigned nChannels = spMaker->Get_nRasterChannels(*pRaster);
  // The number of channels both sides have. Below 4 the pixel is written opaque, so a grey raster
  // with alpha (2 channels) also gives alpha 1.
  const unsigned k = std::min(pTexture->m_nBytesPerPixel, nChannels);
  const float* pfSamples = spMaker->Get_pfRasterSamples(*pRaster);
  const std::size_t nPlane = static_cast<std::size_t>(pTexture->m_nNx) * pTexture->m_nNy;
  // Capped because rgba holds four values, whatever pixel size the texture states.
  const unsigned nBytes = std::min(pTexture->m_nBytesPerPixel, 4u);
  for (unsigned y = 1; y <= pTexture->m_nNy; ++y) {
    // The loop is bounded by the row's own pixel count rather than by m_nNx, which keeps the
    // writes inside a buffer shorter than the size suggests.
    const unsigned nRowPixels = pTexture->Get_nRowPixels(y);
    unsigned char* pucRow =
        pTexture->m_vBytes.data() + static_cast<std::size_t>(y - 1) * pTexture->m_nNx * pTexture->m_nBytesPerPixel;
    for (unsigned x = 1; x <= nRowPixels; ++x) {
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      if (pfSamples) {
        // As Get_cPixel reads the planes: a grey raster's one plane is red, green and blue.
        const float* pf = pfSamples + static_cast<std::size_t>(y - 1) * pTexture->m_nNx + (x - 1);
        for (unsigned c = 0; c < 3; ++c) rgba[c] = pf[(nChannels <= 2 ? 0 : c) * nPlane];
        if (nChannels == 2 || nChannels == 4) rgba[3] = pf[(nChannels - 1) * nPlane];
      } else {
        pRaster->Get_cPixel(x, y, rgba);
      }
      if (k != 4) rgba[3] = 1.0;
      unsigned char* puc = pucRow + static_cast<std::size_t>(x - 1) * pTexture->m_nBytesPerPixel;
      for (unsigned c = 0; c < nBytes; ++c) puc[c] = ToByte(rgba[c]);
    }
  }
  return true;
}

// Copies a rectangle whose source corner (nX0, nY0) counts from 1 to the target's first pixel,
// converting between 3 and 4 bytes. Source pixels that do not exist become aucOutside;
// ucAlphaWithout is the alpha given to pixels of a source without one. The target is not uploaded.
void QvGLTexture::CopyPixels(const QvGLTexture& source, unsigned nX0, unsigned nY0, unsigned nW, unsigned nH,
                             const unsigned char aucOutside[4], unsigned char ucAlphaWithout, QvGLTexture& target) {
  const unsigned nFrom = source.m_nBytesPerPixel, nTo = std::min(target.m_nBytesPerPixel, 4u);
  for (unsigned r = 0; r < nH; ++r) {
    const unsigned nTargetPixels = std::min(target.Get_nRowPixels(r + 1), nW);
    if (nTargetPixels == 0) continue;
    unsigned char* pucTo =
        target.m_vBytes.data() + static_cast<std::size_t>(r) * target.m_nNx * target.m_nBytesPerPixel;
    const unsigned nSourcePixels = source.Get_nRowPixels(nY0 + r);
    // Without pixels in the row no pointer is formed, and PixelOfRow then answers null for the
    // whole row, which fills it with aucOutside.
    const unsigned char* pucFrom =
        nSourcePixels ? source.m_vBytes.data() + static_cast<std::size_t>(nY0 + r - 1) * source.m_nNx * nFrom : nullptr;
    for (unsigned c = 0; c < nTargetPixels; ++c, pucTo += target.m_nBytesPerPixel) {
      const unsigned char* puc = PixelOfRow(pucFrom, nSourcePixels, nFrom, nX0 + c);
      const unsigned char aucPixel[4] = {puc ? puc[0] : aucOutside[0], puc ? puc[1] : aucOutside[1],
                                         puc ? puc[2] : aucOutside[2],
                                         puc ? (nFrom == 4 ? puc[3] : ucAlphaWithout) : aucOutside[3]};
      // Four bytes are always prepared and nTo of them copied, so a 3-byte target just drops the
      // alpha.
      std::copy(aucPixel, aucPixel + nTo, pucTo);
    }
  }
}

// ---- Icons and framed previews --------------------------------------------------------------------

bool QvGLTexture::GenPreview_ResizedIcon(QvGLTexture* pSource, QvGLTexture* pTarget) {
  if (!pSource || !pTarget) return false;
  const boost::shared_ptr<QvTextureImageMaker> spMaker = QvTextureImageMaker::Get_spMaker();
  // The raster takes the source's size and channel count, as GTexture_To_Cimg demands equal sizes;
  // it is then resized in place to the target's size, which Cimg_To_GLTexture demands in turn.
  const boost::shared_ptr<QvItem> spRaster =
      spMaker->New_spBitmapImage(pSource->m_nNx, pSource->m_nNy, static_cast<int>(pSource->m_nBytesPerPixel));
  if (!spRaster || !GTexture_To_Cimg(pSource, spRaster.get())) return false;
  // With equal sizes the blur is skipped too, so the icon is a plain copy.
  if ((pSource->m_nNx != pTarget->m_nNx || pSource->m_nNy != pTarget->m_nNy) &&
      !spMaker->Blur_And_Resize(*spRaster, 3.0f, pTarget->m_nNx, pTarget->m_nNy))
    return false;
  if (!Cimg_To_GLTexture(spRaster.get(), pTarget)) return false;
  pTarget->ReBind();
  return true;
}

// Finds the box around the pixels of the frame artwork that pass the test. The corners count from
// 0 at the artwork's origin, not the atlas's, and both are inclusive. Any output pointer may be
// null, and on false none is written.
bool QvGLTexture::GetPreview_eRgbaElem_MinMax(qvGLTextureUI eAtlas, int eRgbaElem, float fValue, unsigned* pnXMin,
                                              unsigned* pnYMin, unsigned* pnXMax, unsigned* pnYMax) {
  boost::shared_ptr<QvGLTexture> spAtlas;
  unsigned nX0 = 0, nY0 = 0, nW = 0, nH = 0;
  if (!Get_bFrameArea(eAtlas, &spAtlas, &nX0, &nY0, &nW, &nH)) return false;
  unsigned nXMin = kNoMin, nYMin = kNoMin, nXMax = 0, nYMax = 0;
  bool bFound = false;
  const unsigned nBytes = spAtlas->m_nBytesPerPixel;
  const QvFrameTest test(eRgbaElem, fValue, nBytes);
  for (unsigned r = 0; r < nH; ++r) {
    // Get_nRowPixels counts rows from 1, while nY0 and r count from 0.
    const unsigned nRowPixels = spAtlas->Get_nRowPixels(nY0 + r + 1);
    const unsigned char* pucRow =
        nRowPixels ? spAtlas->m_vBytes.data() + static_cast<std::size_t>(nY0 + r) * spAtlas->m_nNx * nBytes : nullptr;
    for (unsigned c = 0; c < nW; ++c) {
      if (!test.Passes(PixelOfRow(pucRow, nRowPixels, nBytes, nX0 + c + 1))) continue;
      bFound = true;
      nXMin = std::min(nXMin, c);
      nYMin = std::min(nYMin, r);
      nXMax = std::max(nXMax, c);
      nYMax = std::max(nYMax, r);
    }
  }
  if (!bFound) return false;
  if (pnXMin) *pnXMin = nXMin;
  if (pnYMin) *pnYMin = nYMin;
  if (pnXMax) *pnXMax = nXMax;
  if (pnYMax) *pnYMax = nYMax;
  return true;
}

// Resizes the picture to the frame, copies the atlas's frame artwork into the target, then paints
// background and picture under its alpha and uploads. pPicture is resized in place, so the
// caller's item may come back with another size.
bool QvGLTexture::GenPreview_Composit(unsigned nW, unsigned nH, unsigned nPreviewW, unsigned nPreviewH,
                                      QvItem* pPicture, qvGLTextureUI eAtlas, int eRgbaElem, float fValue,
                                      float fBackground, bool bFit, QvGLTexture* pTarget) {
  if (!pPicture || !pTarget || nW == 0 || nH == 0) return false;
  // Without fitting, the picture keeps its own size as the frame and is centred on the canvas.
  unsigned nXMin = 0, nYMin = 0, nXMax = nPreviewW, nYMax = nPreviewH;
  double fFrameW = nW, fFrameH = nH;
  if (bFit) {
    // The box can be used directly in target coordinates, since the artwork is copied with its
    // origin on the target's first pixel.
    if (!GetPreview_eRgbaElem_MinMax(eAtlas, eRgbaElem, fValue, &nXMin, &nYMin, &nXMax, &nYMax)) return false;
    fFrameW = static_cast<double>(nXMax) - nXMin;
    fFrameH = static_cast<double>(nYMax) - nYMin;
  }
  // In an 80 x 60 frame, a 200 x 100 picture gets s = 80 / 200 = 0.4 and becomes 80 x 40; a 100 x
  // 200 one gets 60 / 200 = 0.3 and becomes 30 x 60. A square picture takes the second branch.
  const double s = nW > nH ? std::max(fFrameW, fFrameH) / nW : std::min(fFrameW, fFrameH) / nH;
  const unsigned nW2 = static_cast<unsigned>(nW * s), nH2 = static_cast<unsigned>(nH * s);
  if (nW2 != nW && nH2 != nH && nW2 > 0 && nH2 > 0 &&
      !QvTextureImageMaker::Get_spMaker()->Blur_And_Resize(*pPicture, 2.0f, nW2, nH2))
    return false;

  boost::shared_ptr<QvGLTexture> spAtlas;
  unsigned nX0 = 0, nY0 = 0;
  if (!Get_bFrameArea(eAtlas, &spAtlas, &nX0, &nY0, nullptr, nullptr)) return false;
  // The atlas's frame, zeros outside the atlas; a 3-byte atlas's alpha is 0.
  static const unsigned char s_aucOutside[4] = {0, 0, 0, 0};
  // Get_bFrameArea counts from 0 and CopyPixels from 1, hence the + 1. This must come before the
  // canvas is painted, as it overwrites every byte, alpha included.
  CopyPixels(*spAtlas, nX0 + 1, nY0 + 1, nPreviewW, nPreviewH, s_aucOutside, 0, *pTarget);
  // The canvas, the background with the picture on it, shows through the frame (test 3) or in the
  // box of the pixels that passed (test 4), under the frame's alpha. Where pixels of the picture
  // fall on one, the last one shows.
  if (eRgbaElem != 3 && eRgbaElem != 4) {
    pTarget->ReBind();
    return true;
  }
  // Maps a canvas position to the target's bytes, or null where nothing may be painted. Background
  // and picture both go through it, so they are clipped alike to the box and to the pixels the
  // target holds.
  auto Canvas = [&](unsigned c, unsigned r) -> unsigned char* {
    if (eRgbaElem == 4 && (c < nXMin || c > nXMax || r < nYMin || r > nYMax)) return nullptr;
    if (c >= nPreviewW || c >= pTarget->Get_nRowPixels(r + 1)) return nullptr;
    return pTarget->m_vBytes.data() + (static_cast<std::size_t>(r) * pTarget->m_nNx + c) * pTarget->m_nBytesPerPixel;
  };
  const unsigned char ucBackground = ToByte(static_cast<double>(fBackground));
  // The background goes first, because the picture need not cover the whole box.
  for (unsigned r = 0; r < nPreviewH; ++r)
    for (unsigned c = 0; c < nPreviewW; ++c)
      if (unsigned char* puc = Canvas(c, r)) std::fill_n(puc, 3, ucBackground);
  const double fBoxW = bFit ? fFrameW : nPreviewW, fBoxH = bFit ? fFrameH : nPreviewH;
  // Centres the picture in the box: for a box of 80 x 60 at (10, 20) and a picture of 80 x 40, the
  // offset is 10 + 40 - 40 = 10 across and 20 + 30 - 20 = 30 down.
  DrawPictureOnCanvas(*pPicture, nW2, nH2, nXMin + fBoxW / 2.0 - nW2 / 2.0, nYMin + fBoxH / 2.0 - nH2 / 2.0, nPreviewW,
                      nPreviewH, Canvas);
  pTarget->ReBind();
  return true;
}

// ---- Preview rectangles ---------------------------------------------------------------------------

QvItem* QvGLTexture::Get_pPreviewCImg() { return s_pPreviewCImg; }
// Only the pointer is kept, without ownership: the raster must live until another one or null is
// set. With null, DrawPreviewRectangle does nothing.
void QvGLTexture::Set_pPreviewCImg(QvItem* pRaster) { s_pPreviewCImg = pRaster; }

void QvGLTexture::Get_cPreviewColor(double* pfRed, double* pfGreen, double* pfBlue) {
  if (pfRed) *pfRed = s_cPreviewColor[0];
  if (pfGreen) *pfGreen = s_cPreviewColor[1];
  if (pfBlue) *pfBlue = s_cPreviewColor[2];
}

void QvGLTexture::Set_cPreviewColor(double fRed, double fGreen, double fBlue) {
  s_cPreviewColor[0] = fRed;
  s_cPreviewColor[1] = fGreen;
  s_cPreviewColor[2] = fBlue;
}

// Fills a rectangle in the preview raster, not on the screen, both corners included: (2.7, 1.2) to
// (5.9, 3.8) covers columns 2 to 5 and rows 1 to 3.
void QvGLTexture::DrawPreviewRectangle(float x1, float y1, float x2, float y2) {
  if (!s_pPreviewCImg) return;
  // Signed, so that an empty raster gives a last index of -1 and the loops do not run; unsigned, 0
  // - 1 would wrap to a huge bound.
  const long nNx = static_cast<long>(s_pPreviewCImg->Get_nNx()), nNy = static_cast<long>(s_pPreviewCImg->Get_nNy());
  // Raster positions from 0, as the raster library draws; corners in either order.
  const long i1 = static_cast<long>(std::trunc(std::min(x1, x2))), i2 = static_cast<long>(std::trunc(std::max(x1, x2)));
  const long j1 = static_cast<long>(std::trunc(std::min(y1, y2))), j2 = static_cast<long>(std::trunc(std::max(y1, y2)));
  for (long j = std::max(j1, 0L); j <= std::min(j2, nNy - 1); ++j)
    for (long i = std::max(i1, 0L); i <= std::min(i2, nNx - 1); ++i) {
      double rgba[4] = {0.0, 0.0, 0.0, 1.0};
      const unsigned x = static_cast<unsigned>(i + 1), y = static_cast<unsigned>(j + 1);
      // Read first so that the pixel keeps its alpha; only the three colours are replaced.
      s_pPreviewCImg->Get_cPixel(x, y, rgba);
      for (int c = 0; c < 3; ++c) rgba[c] = static_cast<float>(s_cPreviewColor[c]);
      s_pPreviewCImg->Set_cPixel(rgba, x, y);
    }
}

// ---- Filters --------------------------------------------------------------------------------------

void QvGLTexture::GetAvePixel(unsigned x, unsigned y, double* rgb) {
  // For a position outside the texture rgb is left as the caller had it.
  if (!rgb || m_vBytes.empty() || x < 1 || y < 1 || x > m_nNx || y > m_nNy) return;
  unsigned char auc[4] = {0, 0, 0, 0};
  GetPixelByte(x, y, &auc[0], &auc[1], &auc[2], &auc[3]);
  // Not an even mean: each neighbour is averaged into the running value, so the last one weighs a
  // half and the centre 1/256. A centre of 255 among zeros goes 127, 63, 31, 15, 7, 3, 1, 0.
  int aiColor[3] = {auc[0], auc[1], auc[2]};
  // A neighbour outside the texture is not read: the pixel read before it is blended in again.
  static const int s_aiNeighbours[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& d : s_aiNeighbours) {
    // An offset of -1 becomes the largest unsigned value, and the addition wraps round to x - 1;
    // at x = 1 that is 0, which is outside.
    GetPixelByte(x + static_cast<unsigned>(d[0]), y + static_cast<unsigned>(d[1]), &auc[0], &auc[1], &auc[2], nullptr);
    for (int c = 0; c < 3; ++c) aiColor[c] = (aiColor[c] + auc[c]) / 2;
  }
  QvRgb(static_cast<unsigned char>(aiColor[0]), static_cast<unsigned char>(aiColor[1]),
        static_cast<unsigned char>(aiColor[2]))
      .Get(rgb);
}

bool QvGLTexture::ApplyFilter(const QvFilter& filter, int nPasses) {
  // The filter reads from this copy and writes to the texture itself, so pixels already filtered
  // do not feed into their neighbours.
  QvGLTexture work(*this);
  QvDevice& device = QvObject::m_Device;
  device.m_wszProgressText = L"Applying Filter";
  device.m_nProgressRange = static_cast<int>(m_nNy);
  device.m_nProgress = 1;
  for (int nPass = 0; nPass < nPasses; ++nPass) {
    // Each later pass starts from the result of the pass before; the first already has its fresh
    // copy.
    if (nPass > 0) {
      work.m_nNx = m_nNx;
      work.m_nNy = m_nNy;
      work.m_nBytesPerPixel = m_nBytesPerPixel;
      work.m_vBytes = m_vBytes;
    }
    bool bAbort = false;
    // i and j are the block's first corner and the pixel written is its centre, so the outer
    // border stays unfiltered. In a 5 x 4 texture, columns 2 to 4 and rows 2 to 3 change. Writing
    // j + 2 <= m_nNy avoids the wrap that m_nNy - 2 would have for a side below 2.
    for (unsigned j = 1; j + 2 <= m_nNy && !bAbort; ++j) {
      for (unsigned i = 1; i + 2 <= m_nNx; ++i) {
        std::uint32_t aBlock[3][3];
        for (unsigned a = 0; a < 3; ++a)
          for (unsigned b = 0; b < 3; ++b) {
            unsigned char auc[3] = {0, 0, 0};
            work.GetPixelByte(i + a, j + b, &auc[0], &auc[1], &auc[2], nullptr);
            // The first index is the column and the second the row, with the pixel to be replaced
            // at [1][1].
            aBlock[a][b] = QvRgb::Rgb_To_Long(auc[0], auc[1], auc[2]);
          }
        const QvRgb rgb(filter.GetFilteredPixel(aBlock));
        unsigned char ucAlpha = 255;
        // The filter yields colour only, so the pixel's own alpha is fetched and written back with
        // it.
        GetPixelByte(i + 1, j + 1, nullptr, nullptr, nullptr, &ucAlpha);
        SetPixelByte(i + 1, j + 1, rgb.m_ucR, rgb.m_ucG, rgb.m_ucB, ucAlpha);
      }
      // Progress and abort are handled every tenth row only, to keep their cost out of the pixel
      // loop.
      if (j % 10 == 0) {
        device.SetCurrentProgress(static_cast<long>(j), false);
        bAbort = device.CheckForAbort();
      }
    }
  }
  device.m_nProgressRange = static_cast<int>(device.m_nProgress);
  device.m_wszProgressText = L" ";
  return true;
}

bool QvGLTexture::ApplyPredefinedFilter(rxFilterType eFilter, int nPasses) {
  QvFilter filter;
  filter.SetToPredefined(eFilter);
  return ApplyFilter(filter, nPasses);
}
