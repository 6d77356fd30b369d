// The raster image item: construction, copying, the raster and pixel access, transfers between its
// holders, the frame-buffer capture, path and name. Files, blur and polygons are in
// QvImageStl_CIMG.cpp.
//
// Sections:
// ---- Raster ----
// ---- Frame-buffer capture ----
// ---- Links and names ----
#include "images/QvImageStl.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <cstddef>
#include <filesystem>
#include <new>

#include <GL/gl.h>

#include "basics/QvUtf8.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexture.h"
#include "images/QvDrawing.h"

namespace {

// The most planes a raster may have: the colours first, the alpha last. With one or three channels
// there is no alpha plane, and such a pixel reads as opaque.
constexpr unsigned kMaxChannels = 4;

// "<stem>%02i" after the type's name counter, which the item base has already advanced.
boost::filesystem::path DefaultPath(const wchar_t* wszStem, qvItemType eType) {
  // Sixteen characters hold the longest int with its sign and the terminator. A counter of 7 gives
  // "07", one of 120 gives "120": the width is a minimum, not a cut.
  wchar_t wszNumber[16];
  std::swprintf(wszNumber, 16, L"%02i", QvItem::m_nNameCount[eType]);
  return boost::filesystem::path(std::filesystem::path(std::wstring(wszStem) + wszNumber).native());
}

}  // namespace

// Makes no Set_bTarget call, unlike the constructors that take a qvImage; New_spScratchImage
// builds on this one for that reason.
QvImageStl::QvImageStl(qvItemType eType)
    : QvItem(eType), m_wfsPath(DefaultPath(L"Image", eType)), m_eImage(static_cast<qvImage>(kImageMovie)) {}

QvImageStl::QvImageStl(qvImage eImage)
    : QvItem(QV_ITEMTYPE_IMAGE), m_wfsPath(DefaultPath(L"Image", QV_ITEMTYPE_IMAGE)), m_eImage(eImage) {
  // The target image, not the item open for editing: a movie export makes one a frame, and the
  // work view followed it off the 3D frame. Only an image opened or selected takes that slot.
  const QvScopeEditableTarget keep;
  // Must run while the guard above is alive, so the guard is declared first and ends with the
  // constructor body.
  Set_bTarget(true);
}

QvImageStl::QvImageStl(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels)
    : QvItem(QV_ITEMTYPE_IMAGE), m_wfsPath(DefaultPath(L"Image", QV_ITEMTYPE_IMAGE)), m_eImage(eImage) {
  // The result is not passed on: when the size or the channels are refused the constructor still
  // completes, with m_vfSamples empty, and the pixel methods then do nothing.
  Init(eImage, nNx, nNy, nChannels);
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

QvImageStl::QvImageStl(const QvImageStl& source) : QvImageStl(QV_ITEMTYPE_IMAGE, source) {
  const QvScopeEditableTarget keep;
  Set_bTarget(true);
}

// The copy keeps the source's path instead of taking a numbered one, and starts without the
// source's texture.
QvImageStl::QvImageStl(qvItemType eType, const QvImageStl& source)
    : QvItem(eType), m_wfsPath(source.m_wfsPath), m_eImage(source.m_eImage) {
  CopyRaster(source);
}

boost::shared_ptr<QvImageStl> QvImageStl::New_spScratchImage(unsigned nNx, unsigned nNy, int nChannels) {
  const boost::shared_ptr<QvImageStl> spImage(new QvImageStl(QV_ITEMTYPE_IMAGE));
  spImage->Set_eImage(static_cast<qvImage>(kImageBitmap));
  // With both sizes 0 Init is skipped and the image has no samples until its caller gives it a
  // raster. A refused size gives a null pointer, not an empty image.
  if ((nNx != 0 || nNy != 0) && !spImage->Init(static_cast<qvImage>(kImageBitmap), nNx, nNy, nChannels)) return {};
  return spImage;
}

QvImageStl& QvImageStl::operator=(const QvImageStl& source) {
  // More than a shortcut: CopyRaster drops the drawing before it looks at the source's, so
  // assigning an image to itself would lose it.
  if (this == &source) return *this;
  m_wfsPath = source.m_wfsPath;
  CopyRaster(source);
  // The texture was made for the former raster, so it is let go rather than left linked to samples
  // it does not show.
  m_spTexture.reset();
  return *this;
}

QvImageStl::~QvImageStl() {
  Set_bTarget(false);
  // A texture that someone else still holds must not point at the image that is going.
  if (m_spTexture && m_spTexture->m_spImageItem.get() == this) m_spTexture->m_spImageItem.reset();
}

void QvImageStl::CopyRaster(const QvImageStl& source) {
  m_spDrawing.reset();
  // The source's drawing is asked for a copy instead of being shared, so that painting in one
  // image's drawing does not go through the same pointer into the other's.
  if (source.m_spDrawing) m_spDrawing = boost::dynamic_pointer_cast<QvDrawing>(source.m_spDrawing->Get_spNewCopy());
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  m_nChannels = source.m_nChannels;
  m_vfSamples = source.m_vfSamples;
}

boost::shared_ptr<QvItem> QvImageStl::Get_spNewCopy() { return NewCopy_As<QvImageStl>(); }

bool QvImageStl::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvImageStl>(spItem); }

// ---- Raster -------------------------------------------------------------------------------------

bool QvImageStl::Init(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels) {
  // A vector image gets four channels whatever nChannels says, yet nChannels must still be at
  // least 1 to pass the next check.
  const unsigned nChannelsUsed = eImage == kImageVector ? kMaxChannels : static_cast<unsigned>(nChannels);
  if (nChannels < 1 || nChannelsUsed > kMaxChannels) return false;
  // Divides instead of multiplying, so that no product can overflow before it is compared. With a
  // bound of 100 samples, width 7 and 4 channels, 100 / 7 / 4 gives 3: three rows (84 samples)
  // pass, four (112) do not. A width of 0 skips the division.
  if (nNx != 0 && nNy > kMaxSamples / nNx / nChannelsUsed) return false;
  std::vector<float> vfSamples;
  try {
    // Filled aside and swapped in below, so a failed allocation leaves the old samples, size and
    // kind as they were. The zeros make a new raster black and, where it has an alpha plane, fully
    // transparent.
    vfSamples.assign(static_cast<std::size_t>(nNx) * nNy * nChannelsUsed, 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  m_vfSamples.swap(vfSamples);
  m_nNx = nNx;
  m_nNy = nNy;
  m_nChannels = nChannelsUsed;
  m_eImage = eImage;
  if (eImage == kImageVector) {
    if (!m_spDrawing) m_spDrawing = boost::make_shared<QvDrawing>();
    // Unlike the refusals above, a false from here comes after the samples, size and kind have
    // been replaced.
    if (!m_spDrawing->Init(nNx, nNy, true)) return false;
  }
  // A texture of the same size stays linked; one of another size goes, because TransferPixels
  // walks the raster's size on both holders.
  if (m_spTexture && (m_spTexture->Get_nNx() != nNx || m_spTexture->Get_nNy() != nNy)) m_spTexture.reset();
  return true;
}

void QvImageStl::Get_cPixel(unsigned x, unsigned y, double* rgba) {
  // Coordinates count from 1. Outside the raster rgba is left untouched, which is why callers here
  // set it to zero before they ask.
  if (!rgba || x == 0 || y == 0 || x > m_nNx || y > m_nNy || m_vfSamples.empty()) return;
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  // Samples lie plane by plane, not pixel by pixel. In a 3 x 2 raster nPlane is 6 and pixel (2, 2)
  // has index 1 * 3 + 1 = 4, so its red is sample 4, its green 10, its blue 16 and its alpha 22.
  const std::size_t ziPixel = static_cast<std::size_t>(y - 1) * m_nNx + (x - 1);
  if (m_nChannels <= 2) {
    rgba[0] = rgba[1] = rgba[2] = m_vfSamples[ziPixel];
    rgba[3] = m_nChannels == 2 ? m_vfSamples[nPlane + ziPixel] : 1.0;
    return;
  }
  for (unsigned c = 0; c < 3; ++c) rgba[c] = m_vfSamples[c * nPlane + ziPixel];
  rgba[3] = m_nChannels == kMaxChannels ? m_vfSamples[3 * nPlane + ziPixel] : 1.0;
}

void QvImageStl::Set_cPixel(double* rgba, unsigned x, unsigned y) {
  if (!rgba || x == 0 || y == 0 || x > m_nNx || y > m_nNy || m_vfSamples.empty()) return;
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  const std::size_t ziPixel = static_cast<std::size_t>(y - 1) * m_nNx + (x - 1);
  if (m_nChannels <= 2) {
    // A grey raster takes the red value alone; green and blue are dropped, not averaged. Values
    // are stored without clamping.
    m_vfSamples[ziPixel] = static_cast<float>(rgba[0]);
    if (m_nChannels == 2) m_vfSamples[nPlane + ziPixel] = static_cast<float>(rgba[3]);
    return;
  }
  // Three channels drop the alpha given; with four, c = 3 writes it to the last plane.
  for (unsigned c = 0; c < m_nChannels; ++c) m_vfSamples[c * nPlane + ziPixel] = static_cast<float>(rgba[c]);
}

bool QvImageStl::Set_vRgbaTopDown(const std::uint8_t* pBytes) { return Set_vRgbaRows(pBytes, true); }

bool QvImageStl::Set_vRgbaBottomUp(const std::uint8_t* pBytes) { return Set_vRgbaRows(pBytes, false); }

// pBytes must hold four bytes a pixel for the whole raster, rows without padding between them.
bool QvImageStl::Set_vRgbaRows(const std::uint8_t* pBytes, bool bTopRowFirst) {
  if (!pBytes || m_nNx == 0 || m_nNy == 0 || m_vfSamples.empty()) return false;
  // The same value Set_cPixel stores for a byte b given as b / 255.0.
  static const std::array<float, 256> s_afByte = [] {
    // Built on the first call and kept, so that each sample costs a lookup instead of a division.
    std::array<float, 256> af{};
    for (int b = 0; b < 256; ++b) af[b] = static_cast<float>(b / 255.0);
    return af;
  }();
  const float* const pfByte = s_afByte.data();
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  // A grey raster keeps the red value and, with two channels, the alpha (as Set_cPixel does).
  const unsigned anFrom[4] = {0, m_nChannels == 2 ? 3u : 1u, 2, 3};
  // Two channels use just the first two entries, bytes 0 and 3 (red and alpha); three channels
  // stop before the alpha byte.
  const unsigned nWritten = std::min(m_nChannels, 4u);
  for (unsigned row = 0; row < m_nNy; ++row) {
    const std::uint8_t* pRow = pBytes + static_cast<std::size_t>(row) * m_nNx * 4;
    // Row 0 of the raster is the bottom one. With three rows given top first, row 0 of the bytes
    // goes to raster row 2 and row 2 to raster row 0.
    const std::size_t ziRow = static_cast<std::size_t>(bTopRowFirst ? m_nNy - 1 - row : row) * m_nNx;
    for (unsigned c = 0; c < nWritten; ++c) {
      float* pTo = &m_vfSamples[c * nPlane + ziRow];
      const std::uint8_t* pFrom = pRow + anFrom[c];
      for (unsigned x = 0; x < m_nNx; ++x) pTo[x] = pfByte[pFrom[static_cast<std::size_t>(x) * 4]];
    }
  }
  return true;
}

bool QvImageStl::Set_vRgbOpaque(const std::uint8_t* pBytes, unsigned nBytesPerPixel) {
  // Bytes past the third of each pixel are skipped. Rows are not turned over: the first one given
  // becomes raster row 0, the bottom.
  if (!pBytes || nBytesPerPixel < 3 || m_nNx == 0 || m_nNy == 0 || m_vfSamples.empty()) return false;
  // The value a texture reads for a byte b (b / 255.0f), as Set_cPixel stores it.
  static const std::array<float, 256> s_afByte = [] {
    std::array<float, 256> af{};
    for (int b = 0; b < 256; ++b) af[b] = static_cast<float>(static_cast<double>(b / 255.0f));
    return af;
  }();
  const float* const pfByte = s_afByte.data();
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  // A grey raster keeps the red value; the alpha plane (of four channels, or two of grey) is 1.
  const unsigned nColours = m_nChannels <= 2 ? 1u : 3u;
  for (unsigned c = 0; c < nColours; ++c) {
    float* pTo = &m_vfSamples[c * nPlane];
    const std::uint8_t* pFrom = pBytes + c;
    // With four bytes a pixel, the green (c = 1) of pixel 2 comes from byte 1 + 2 * 4 = 9.
    for (std::size_t i = 0; i < nPlane; ++i) pTo[i] = pfByte[pFrom[i * nBytesPerPixel]];
  }
  if (m_nChannels == 2 || m_nChannels == kMaxChannels)
    std::fill_n(m_vfSamples.begin() + static_cast<std::ptrdiff_t>((m_nChannels - 1) * nPlane), nPlane, 1.0f);
  return true;
}

bool QvImageStl::Set_vRowGreysOpaque(const double* pfGreys) {
  // pfGreys must hold one value for each of the m_nNy rows, bottom row first; each value fills its
  // row in every colour plane, unclamped.
  if (!pfGreys || m_nNx == 0 || m_nNy == 0 || m_vfSamples.empty()) return false;
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  const unsigned nColours = m_nChannels <= 2 ? 1u : 3u;
  for (unsigned c = 0; c < nColours; ++c)
    for (unsigned row = 0; row < m_nNy; ++row)
      std::fill_n(m_vfSamples.begin() + static_cast<std::ptrdiff_t>(c * nPlane + static_cast<std::size_t>(row) * m_nNx),
                  m_nNx, static_cast<float>(pfGreys[row]));
  if (m_nChannels == 2 || m_nChannels == kMaxChannels)
    std::fill_n(m_vfSamples.begin() + static_cast<std::ptrdiff_t>((m_nChannels - 1) * nPlane), nPlane, 1.0f);
  return true;
}

namespace {

// The pointer returned owns nothing: it lives as long as the image or the shared pointer it came
// from. It is null when the image has no texture or drawing, or for a source outside the enum.
QvItem* PixelHolder(QvImageStl& image, qvPixelSource eSource, const boost::shared_ptr<QvGLTexture>& spTexture,
                    const boost::shared_ptr<QvDrawing>& spDrawing) {
  switch (eSource) {
    case QV_PIXELSOURCE_IMAGE: return &image;
    case QV_PIXELSOURCE_TEXTURE: return spTexture.get();
    case QV_PIXELSOURCE_DRAWING: return spDrawing.get();
  }
  return nullptr;
}

}  // namespace

bool QvImageStl::TransferPixels(qvPixelSource eFrom, qvPixelSource eTo) {
  QvItem* pFrom = PixelHolder(*this, eFrom, m_spTexture, m_spDrawing);
  QvItem* pTo = PixelHolder(*this, eTo, m_spTexture, m_spDrawing);
  if (!pFrom || !pTo) return false;
  for (unsigned y = 1; y <= m_nNy; ++y)
    for (unsigned x = 1; x <= m_nNx; ++x) {
      // Reset for each pixel, so one that the source holder leaves unanswered arrives as
      // transparent black, not as its neighbour's colour.
      double rgba[4] = {0, 0, 0, 0};
      pFrom->Get_cPixel(x, y, rgba);
      pTo->Set_cPixel(rgba, x, y);
    }
  return true;
}

unsigned char* QvImageStl::Get_pDrawingBytes() {
  // An image without raster has nothing to paint with.
  if (m_nNx == 0 || m_nNy == 0 || m_vfSamples.empty()) return nullptr;
  // The drawing is refilled from the raster on every call. The bytes returned belong to
  // m_spDrawing, and what is painted there reaches the raster only through TransferPixels from the
  // drawing to the image.
  if (!m_spDrawing) m_spDrawing = boost::make_shared<QvDrawing>();
  // The buffer must be the raster's size for every pixel to land; one of that size is kept.
  if (!m_spDrawing->Init(m_nNx, m_nNy, true)) return nullptr;
  for (unsigned y = 1; y <= m_nNy; ++y)
    for (unsigned x = 1; x <= m_nNx; ++x) {
      double rgba[4] = {0, 0, 0, 0};
      Get_cPixel(x, y, rgba);
      m_spDrawing->Set_cPixel(rgba, x, y);
    }
  return m_spDrawing->Get_pBytes();
}

// ---- Frame-buffer capture -----------------------------------------------------------------------

boost::shared_ptr<QvImageStl> QvImageStl::ReadPixels_GL_And_WriteFile(float x1, float y1, float x2, float y2,
                                                                      const std::wstring* pwszPath) {
  // The difference is cut, not each corner: x1 = 10.7 and x2 = 30.2 give 19 columns, read from
  // column 10 to 28.
  const double fWidth = std::trunc(static_cast<double>(x2) - x1);
  const double fHeight = std::trunc(static_cast<double>(y2) - y1);
  // The negated comparisons also refuse NaN, and corners given in the wrong order fail as negative
  // sizes. The upper bound keeps the casts below in range.
  if (!(fWidth >= 16.0) || !(fHeight >= 16.0) || fWidth > 8192.0 || fHeight > 8192.0) return {};
  const unsigned nNx = static_cast<unsigned>(fWidth);
  const unsigned nNy = static_cast<unsigned>(fHeight);
  std::vector<float> vfPixels;
  try {
    // At the largest size this is 8192 * 8192 * 4 floats, one gibibyte, so running out of memory
    // is an expected answer here and gives null.
    vfPixels.resize(static_cast<std::size_t>(nNx) * nNy * 4);
  } catch (const std::bad_alloc&) {
    return {};
  }
  // The pack alignment belongs to the caller's GL state; the push and pop put it back after the
  // read. A GL context must be current on this thread.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(static_cast<GLint>(std::trunc(x1)), static_cast<GLint>(std::trunc(y1)), static_cast<GLsizei>(nNx),
               static_cast<GLsizei>(nNy), GL_RGBA, GL_FLOAT, vfPixels.data());
  glPopClientAttrib();

  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(static_cast<qvImage>(kImageBitmap));
  if (!spImage->Init(static_cast<qvImage>(kImageBitmap), nNx, nNy, 4)) return {};
  for (unsigned r = 0; r < nNy; ++r)
    for (unsigned c = 0; c < nNx; ++c) {
      const float* p = &vfPixels[(static_cast<std::size_t>(r) * nNx + c) * 4];
      double rgba[4] = {p[0], p[1], p[2], p[3]};
      // glReadPixels gives the bottom row first, as the raster keeps it, so r + 1 needs no turning
      // over.
      spImage->Set_cPixel(rgba, c + 1, r + 1);
    }
  // A null path means capture only. When a file was asked for and cannot be written, the captured
  // image is discarded too and the caller gets null.
  if (pwszPath && !spImage->WriteImage(pwszPath->c_str(), static_cast<qvImage>(kImageBitmap), 0.5f)) return {};
  return spImage;
}

void QvImageStl::Set_bSelected(bool bSelected) {
  // Done without the QvScopeEditableTarget that the constructors hold, so here the editable item
  // may follow the target.
  Set_bTarget(true);
  QvItem::Set_bSelected(bSelected);
}

// ---- Links and names ----------------------------------------------------------------------------

boost::filesystem::path QvImageStl::Get_wfsPath() {
  // The item of the associated media entry decides the path when there is one; m_wfsPath is the
  // fallback. It is looked up on each call, so a changed entry shows at once.
  if (const boost::shared_ptr<QvItem> spEntry =
          QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(Get_spAssociatedMediaEntry()))
    return spEntry->Get_wfsPath();
  return m_wfsPath;
}

// Follows Get_wfsPath, so a media entry's name wins here too. Only the last extension goes:
// "a.tar.gz" gives "a.tar".
std::wstring QvImageStl::Get_wszName() { return QvUtf8::Decode(std::filesystem::path(Get_wfsPath().native()).stem().native()); }

// As UTF-8: a wide path through std::filesystem would go through the locale.
boost::filesystem::path QvImageStl::Get_wfsFromText(const std::wstring& wszPath) {
  return boost::filesystem::path(QvUtf8::EncodeName(wszPath));
}
