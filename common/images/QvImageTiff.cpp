/*
 * Reads the first picture of a TIFF into float planes laid one after another, and writes 8-bit
 * planes out as an uncompressed TIFF, calling libtiff through functions looked up at run time. A
 * read decodes the whole file once as a check, takes the layout tags, and then either lets libtiff
 * convert the picture to colours or turns the stored samples into floats unscaled. The check has
 * to come first, because the later buffers rely on its size limits. Both entry points test that
 * the library is open before calling into it. Failures come back as false with a reason for the
 * user.
 */
#include "images/QvImageTiff.h"

// Only the library's declarations: it is opened by its soname on the first TIFF read or written.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "basics/QvSharedLibrary.h"
#include "basics/QvUtf8.h"
#include "images/QvImageStl.h"

namespace {

// Opened once a process, from any thread, with libtiff's own messages silenced: its failures reach
// the user as our reasons.
struct QvTiffLib final : QvSharedLibrary {
  QvTiffLib() : QvSharedLibrary(QV_TIFF_SONAME, {QV_TIFF_SONAME}, L"libtiff is missing: ") {}
  // Each member takes its type from the declaration in tiffio.h, so the compiler checks the
  // arguments as it would for a directly linked call. The string must be the exact exported name,
  // and a further libtiff function needs its own line here before it can be used.
  Required<decltype(&::TIFFOpen)> TIFFOpen{this, "TIFFOpen"};
  Required<decltype(&::TIFFClose)> TIFFClose{this, "TIFFClose"};
  Required<decltype(&::TIFFSetWarningHandler)> TIFFSetWarningHandler{this, "TIFFSetWarningHandler"};
  Required<decltype(&::TIFFSetErrorHandler)> TIFFSetErrorHandler{this, "TIFFSetErrorHandler"};
  Required<decltype(&::TIFFGetField)> TIFFGetField{this, "TIFFGetField"};
  Required<decltype(&::TIFFGetFieldDefaulted)> TIFFGetFieldDefaulted{this, "TIFFGetFieldDefaulted"};
  Required<decltype(&::TIFFSetField)> TIFFSetField{this, "TIFFSetField"};
  Required<decltype(&::TIFFWriteDirectory)> TIFFWriteDirectory{this, "TIFFWriteDirectory"};
  Required<decltype(&::TIFFIsTiled)> TIFFIsTiled{this, "TIFFIsTiled"};
  Required<decltype(&::TIFFTileSize)> TIFFTileSize{this, "TIFFTileSize"};
  Required<decltype(&::TIFFStripSize)> TIFFStripSize{this, "TIFFStripSize"};
  Required<decltype(&::TIFFNumberOfTiles)> TIFFNumberOfTiles{this, "TIFFNumberOfTiles"};
  Required<decltype(&::TIFFNumberOfStrips)> TIFFNumberOfStrips{this, "TIFFNumberOfStrips"};
  Required<decltype(&::TIFFComputeStrip)> TIFFComputeStrip{this, "TIFFComputeStrip"};
  Required<decltype(&::TIFFComputeTile)> TIFFComputeTile{this, "TIFFComputeTile"};
  Required<decltype(&::TIFFDefaultStripSize)> TIFFDefaultStripSize{this, "TIFFDefaultStripSize"};
  Required<decltype(&::TIFFReadEncodedTile)> TIFFReadEncodedTile{this, "TIFFReadEncodedTile"};
  Required<decltype(&::TIFFReadEncodedStrip)> TIFFReadEncodedStrip{this, "TIFFReadEncodedStrip"};
  Required<decltype(&::TIFFWriteEncodedStrip)> TIFFWriteEncodedStrip{this, "TIFFWriteEncodedStrip"};
  Required<decltype(&::TIFFRGBAImageOK)> TIFFRGBAImageOK{this, "TIFFRGBAImageOK"};
  Required<decltype(&::TIFFReadRGBAImage)> TIFFReadRGBAImage{this, "TIFFReadRGBAImage"};

private:
  void OnOpened() override {
    // These handlers belong to the library as a whole and not to one file, so setting them once
    // covers each TIFF opened afterwards.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
  }
};

const QvTiffLib& TiffLib() { return QvSharedLibrary::Get<QvTiffLib>(); }

// Given for pictures that may be sound but do not fit the program's planes; the reason below is
// for data that does not decode or stops early.
const wchar_t* const kLayoutWhy = L"the picture has a size or colour layout the program cannot hold.";
const wchar_t* const kDamagedWhy = L"the file is damaged or cut short.";

struct QvTiffCloser {
  // Owning the handle this way closes the file on every return path, early failures included.
  // unique_ptr does not call its deleter on null, so a failed open is not closed.
  void operator()(TIFF* p) const { TiffLib().TIFFClose(p); }
};
typedef std::unique_ptr<TIFF, QvTiffCloser> QvTiffPtr;

// Returns false so that a caller can set the reason and leave in one statement. pwszWhy must not
// be null.
bool Fail(std::wstring* pwszWhy, const wchar_t* wszWhy) {
  *pwszWhy = wszWhy;
  return false;
}

// The tags that say how the first picture's samples lie.
struct qvTiffLayout {
  // TIFFGetField leaves its target alone when a tag is absent, so these defaults then stand. The
  // widths of the types matter: libtiff writes through untyped pointers, 32 bits for the two sides
  // and 16 for the others, and a narrower field would be overrun.
  std::uint32_t nNx = 0, nNy = 0;
  std::uint16_t nSamples = 1, nBits = 8, nPhotometric = 0, nFormat = SAMPLEFORMAT_UINT, nPlanar = PLANARCONFIG_CONTIG;
  bool bSamplesTagged = false;
};

qvTiffLayout LayoutOf(TIFF* pTiff) {
  const QvTiffLib& tiff = TiffLib();
  qvTiffLayout layout;
  // Whether the tag was present is kept, because the default of 1 cannot be told from a stored 1,
  // and QvReadTiffImage counts channels differently without it.
  layout.bSamplesTagged = tiff.TIFFGetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, &layout.nSamples) != 0;
  tiff.TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &layout.nNx);
  tiff.TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &layout.nNy);
  tiff.TIFFGetField(pTiff, TIFFTAG_SAMPLEFORMAT, &layout.nFormat);
  // The defaulted call fills in the TIFF default for an absent tag, which is one bit a sample, and
  // so replaces the 8 set in the struct.
  tiff.TIFFGetFieldDefaulted(pTiff, TIFFTAG_BITSPERSAMPLE, &layout.nBits);
  tiff.TIFFGetField(pTiff, TIFFTAG_PHOTOMETRIC, &layout.nPhotometric);
  tiff.TIFFGetFieldDefaulted(pTiff, TIFFTAG_PLANARCONFIG, &layout.nPlanar);
  return layout;
}

// The file is read through once before its samples are kept: a picture too large to hold, or whose
// data does not decode, is refused here.
bool Get_bTiffSane(TIFF* pTiff, std::wstring* pwszWhy) {
  const QvTiffLib& tiff = TiffLib();
  uint32_t nNx = 0, nNy = 0;
  uint16_t nSamples = 1;
  tiff.TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nNx);
  tiff.TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nNy);
  tiff.TIFFGetFieldDefaulted(pTiff, TIFFTAG_SAMPLESPERPIXEL, &nSamples);
  // Four samples a pixel at most is what a palette picture becomes once read.
  const std::size_t nPixels = static_cast<std::size_t>(nNx) * nNy;
  // Dividing the limit instead of multiplying the pixel count keeps the comparison from
  // overflowing. One sample a pixel is still counted as four, while six samples are counted as
  // six.
  if (nNx == 0 || nNy == 0 || nPixels > kMaxSamples / std::max<std::size_t>(4, nSamples)) return Fail(pwszWhy, kLayoutWhy);
  const bool bTiled = tiff.TIFFIsTiled(pTiff) != 0;
  const tmsize_t nBlock = bTiled ? tiff.TIFFTileSize(pTiff) : tiff.TIFFStripSize(pTiff);
  const uint32_t nBlocks = bTiled ? tiff.TIFFNumberOfTiles(pTiff) : tiff.TIFFNumberOfStrips(pTiff);
  // A strip holds rows of the picture; a tile may overhang it, but not by more than a few megabytes.
  const std::size_t nMaxBlock = std::max<std::size_t>(nPixels * std::max<uint16_t>(nSamples, 1) * 8, std::size_t(1) << 24);
  // The block size follows from the file's own tags, so it is bounded before memory is taken for
  // it. The bound is eight bytes for each sample of the picture, or 16 MiB if that is more: 100 by
  // 100 pixels of three samples need 240000 bytes, so 16 MiB applies. The sign is tested before
  // the cast, which would turn a negative size into a huge one.
  if (nBlock <= 0 || nBlocks == 0 || static_cast<std::size_t>(nBlock) > nMaxBlock) return Fail(pwszWhy, kDamagedWhy);
  std::vector<unsigned char> vBlock(static_cast<std::size_t>(nBlock));
  // Each block is decoded over the last one in the same buffer, since only success counts here. A
  // block that decodes but comes out short passes this loop; ReadBlock measures the length later.
  for (uint32_t zi = 0; zi < nBlocks; ++zi) {
    const tmsize_t nRead = bTiled ? tiff.TIFFReadEncodedTile(pTiff, zi, vBlock.data(), nBlock)
                                  : tiff.TIFFReadEncodedStrip(pTiff, zi, vBlock.data(), nBlock);
    if (nRead < 0) return Fail(pwszWhy, kDamagedWhy);
  }
  return true;
}

// A palette, CMYK, YCbCr or one bit a pixel: as libtiff turns it into colours (the red alone for one
// bit), 0 to 255.
bool ReadAsColours(TIFF* pTiff, const qvTiffLayout& layout, unsigned nChannels, std::vector<float>& vfPlanes,
                   std::wstring* pwszWhy) {
  const QvTiffLib& tiff = TiffLib();
  // libtiff expects room for 1024 characters here. Its text is dropped in favour of our reason.
  char szMessage[1024] = "";
  if (!tiff.TIFFRGBAImageOK(pTiff, szMessage)) return Fail(pwszWhy, kLayoutWhy);
  const std::size_t nNx = layout.nNx, nNy = layout.nNy, nPlane = nNx * nNy;
  std::vector<std::uint32_t> vRaster(nPlane);
  // The final 0 tells libtiff to carry on past a decoding error, so damage is caught mainly by the
  // earlier pass in Get_bTiffSane.
  if (!tiff.TIFFReadRGBAImage(pTiff, layout.nNx, layout.nNy, vRaster.data(), 0)) return Fail(pwszWhy, kDamagedWhy);
  // The raster's rows run from the bottom up.
  for (std::size_t y = 0; y < nNy; ++y)
    for (std::size_t x = 0; x < nNx; ++x) {
      // Flips the rows so that the planes start at the top: in a picture of three rows, y 0 reads
      // raster row 2.
      const std::uint32_t nPixel = vRaster[nNx * (nNy - 1 - y) + x];
      const float afRgb[3] = {float(TIFFGetR(nPixel)), float(TIFFGetG(nPixel)), float(TIFFGetB(nPixel))};
      // nChannels is 1 or 3 on this path, so afRgb is not overrun. The raster's alpha is dropped.
      for (unsigned c = 0; c < nChannels; ++c) vfPlanes[c * nPlane + y * nNx + x] = afRgb[c];
    }
  return true;
}

// The bytes are copied out because a sample may start at an address not aligned for its type. The
// value is not scaled: an 8-bit 255 becomes 255.0. Integers beyond 16777216 may be rounded, as a
// float cannot hold them all.
template <typename T>
float SampleOf(const unsigned char* pBytes) {
  T value;
  std::memcpy(&value, pBytes, sizeof value);
  return static_cast<float>(value);
}
using qvSampleOf = float (*)(const unsigned char*);

// How one stored sample of that many bits and format becomes a float; null for a depth not held.
qvSampleOf SampleReaderOf(unsigned nBits, unsigned nFormat) {
  // At 32 and 64 bits any format other than the two integer ones is read as floating point. A
  // depth such as 12 gives null, which Read refuses as a layout it cannot hold.
  const bool bUnsigned = nFormat == SAMPLEFORMAT_UINT, bSigned = nFormat == SAMPLEFORMAT_INT;
  switch (nBits) {
    case 8: return bUnsigned ? &SampleOf<std::uint8_t> : &SampleOf<std::int8_t>;
    case 16: return bUnsigned ? &SampleOf<std::uint16_t> : &SampleOf<std::int16_t>;
    case 32: return bUnsigned ? &SampleOf<std::uint32_t> : bSigned ? &SampleOf<std::int32_t> : &SampleOf<float>;
    case 64: return bUnsigned ? &SampleOf<std::uint64_t> : bSigned ? &SampleOf<std::int64_t> : &SampleOf<double>;
    default: return nullptr;
  }
}

// Where a block (a strip or a tile) lies: its first row and column, its width and its rows, and the
// plane it holds (0 for interleaved samples).
struct qvTiffBlock {
  // nWidth is the block's full width and may reach past the right edge, while nRows has already
  // been cut to the picture by Read. Read fills the struct by position, so the order of the fields
  // matters.
  std::uint32_t nRow, nCol, nWidth, nRows;
  std::uint16_t nPlane;
};

// The samples as stored, strip by strip or tile by tile, interleaved or one plane a block.
class QvTiffSampleReader {
public:
  // The layout and the planes are held by reference and must outlive the reader. vfPlanes must
  // already have room for nChannels planes of the picture's size.
  QvTiffSampleReader(TIFF* pTiff, const qvTiffLayout& layout, unsigned nChannels, std::vector<float>& vfPlanes)
      : m_pTiff(pTiff), m_layout(layout), m_nChannels(nChannels), m_vfPlanes(vfPlanes),
        m_bSeparate(layout.nPlanar == PLANARCONFIG_SEPARATE), m_nPerPixel(m_bSeparate ? 1u : layout.nSamples),
        m_nBytes(layout.nBits / 8u), m_fnSample(SampleReaderOf(layout.nBits, layout.nFormat)) {}

  bool Read(std::wstring* pwszWhy) {
    if (!m_fnSample || m_layout.nSamples == 0) return Fail(pwszWhy, kLayoutWhy);
    const QvTiffLib& tiff = TiffLib();
    const bool bTiled = tiff.TIFFIsTiled(m_pTiff) != 0;
    std::uint32_t nWidth = m_layout.nNx, nRows = m_layout.nNy;
    if (bTiled) {
      tiff.TIFFGetField(m_pTiff, TIFFTAG_TILEWIDTH, &nWidth);
      tiff.TIFFGetField(m_pTiff, TIFFTAG_TILELENGTH, &nRows);
    } else {
      // Without the tag libtiff gives the largest 32-bit number, meaning one strip for the whole
      // picture, so it is cut to the height. With 100 rows and 64 a strip, the blocks start at
      // rows 0 and 64 and hold 64 and 36 rows.
      tiff.TIFFGetFieldDefaulted(m_pTiff, TIFFTAG_ROWSPERSTRIP, &nRows);
      nRows = std::min(nRows, m_layout.nNy);
    }
    // Both values are loop steps below; a zero would keep the loops from ending.
    if (nWidth == 0 || nRows == 0) return Fail(pwszWhy, kDamagedWhy);
    m_vBlock.resize(static_cast<std::size_t>(bTiled ? tiff.TIFFTileSize(m_pTiff) : tiff.TIFFStripSize(m_pTiff)));
    // Separate planes are walked one sample after another, each with its own blocks; interleaved
    // samples need a single pass.
    const std::uint16_t nPlanes = m_bSeparate ? m_layout.nSamples : 1;
    for (std::uint16_t s = 0; s < nPlanes; ++s)
      for (std::uint32_t nRow = 0; nRow < m_layout.nNy; nRow += nRows)
        for (std::uint32_t nCol = 0; nCol < m_layout.nNx; nCol += nWidth)
          if (!ReadBlock(bTiled, {nRow, nCol, nWidth, std::min(nRows, m_layout.nNy - nRow), s})) return Fail(pwszWhy, kDamagedWhy);
    return true;
  }

private:
  bool ReadBlock(bool bTiled, const qvTiffBlock& block) {
    const QvTiffLib& tiff = TiffLib();
    const tmsize_t nRead =
        bTiled ? tiff.TIFFReadEncodedTile(m_pTiff, tiff.TIFFComputeTile(m_pTiff, block.nCol, block.nRow, 0, block.nPlane),
                                          m_vBlock.data(), static_cast<tmsize_t>(m_vBlock.size()))
               : tiff.TIFFReadEncodedStrip(m_pTiff, tiff.TIFFComputeStrip(m_pTiff, block.nRow, block.nPlane), m_vBlock.data(),
                                           static_cast<tmsize_t>(m_vBlock.size()));
    const std::uint64_t nPixelBytes = std::uint64_t(m_nPerPixel) * m_nBytes;
    // A tile's rows are its full width, past the picture's right edge too; a strip's the picture's.
    const std::uint32_t nStride = bTiled ? block.nWidth : m_layout.nNx;
    // Columns that lie inside the picture: in one 100 wide with tiles of 64, the tile at column 64
    // keeps 36.
    const std::uint32_t nCols = std::min(block.nWidth, m_layout.nNx - block.nCol);
    // The last row needs its visible columns and no more. For that tile with 64 rows and 3 bytes a
    // pixel, (63 * 64 + 36) * 3 = 12204 bytes are enough, not the full 12288. The sum is done in
    // 64 bits so that it does not wrap as a 32-bit one could.
    if (nRead < 0 || std::uint64_t(nRead) < ((std::uint64_t(block.nRows) - 1) * nStride + nCols) * nPixelBytes) return false;
    const std::size_t nPlane = std::size_t(m_layout.nNx) * m_layout.nNy;
    const unsigned nKept = m_bSeparate ? 1u : std::min<unsigned>(m_nPerPixel, m_nChannels);
    // A plane beyond the kept channels is skipped only after its length has been tested, so damage
    // there still fails the read.
    if (m_bSeparate && block.nPlane >= m_nChannels) return true;
    for (std::uint32_t r = 0; r < block.nRows; ++r)
      for (std::uint32_t c = 0; c < nCols; ++c) {
        const unsigned char* pPixel = m_vBlock.data() + (std::size_t(r) * nStride + c) * nPixelBytes;
        // The source steps by the block's stride and the target by the picture's width. In that
        // same tile, row 1 and column 2 is pixel 66 of the block but, for a tile at the top, pixel
        // 166 of the plane.
        const std::size_t ziPixel = std::size_t(block.nRow + r) * m_layout.nNx + block.nCol + c;
        for (unsigned v = 0; v < nKept; ++v)
          m_vfPlanes[(m_bSeparate ? block.nPlane : v) * nPlane + ziPixel] = m_fnSample(pPixel + std::size_t(v) * m_nBytes);
      }
    return true;
  }

  TIFF* m_pTiff;
  const qvTiffLayout& m_layout;
  unsigned m_nChannels;
  std::vector<float>& m_vfPlanes;
  // Must stay declared ahead of m_nPerPixel: members are initialised in order of declaration, and
  // that one's initialiser reads this flag.
  bool m_bSeparate;
  unsigned m_nPerPixel, m_nBytes;
  qvSampleOf m_fnSample;
  std::vector<unsigned char> m_vBlock;
};

}  // namespace

bool QvReadTiffImage(const std::string& szPath, std::vector<float>* pvfPlanes, unsigned* pnNx, unsigned* pnNy,
                     unsigned* pnChannels, unsigned* pnBits, std::wstring* pwszWhy) {
  const QvTiffLib& tiff = TiffLib();
  if (!tiff.Get_bOpen()) {
    *pwszWhy = L"libtiff is missing: " + QvUtf8::Decode(tiff.Get_szWhy());
    return false;
  }
  // Opening makes the first directory current and nothing here moves on from it, so further
  // pictures in the file are not read.
  const QvTiffPtr spTiff(tiff.TIFFOpen(szPath.c_str(), "r"));
  if (!spTiff) return Fail(pwszWhy, L"the file is not a TIFF the program can read.");
  if (!Get_bTiffSane(spTiff.get(), pwszWhy)) return false;
  const qvTiffLayout layout = LayoutOf(spTiff.get());
  // Photometric values above RGB, such as palette, CMYK and YCbCr, need libtiff's conversion. A
  // single sample of one bit goes the same way, since SampleReaderOf has no reader for that depth.
  const bool bColours = layout.nPhotometric > PHOTOMETRIC_RGB || (layout.nBits == 1 && layout.nSamples == 1);
  // A palette picture stores one sample a pixel but yields 3 channels. A tagged RGB picture with a
  // fourth sample yields 4, and an untagged grey one yields 1.
  const unsigned nChannels = !layout.bSamplesTagged || layout.nPhotometric > PHOTOMETRIC_RGB
                                 ? (layout.nPhotometric > PHOTOMETRIC_MINISBLACK ? 3u : 1u)
                                 : layout.nSamples;
  if (nChannels == 0 || nChannels > 4) return Fail(pwszWhy, kLayoutWhy);
  std::vector<float> vfPlanes(std::size_t(layout.nNx) * layout.nNy * nChannels, 0.0f);
  if (bColours ? !ReadAsColours(spTiff.get(), layout, nChannels, vfPlanes, pwszWhy)
               : !QvTiffSampleReader(spTiff.get(), layout, nChannels, vfPlanes).Read(pwszWhy))
    return false;
  // The caller's planes and sizes are touched only now, so a failed read leaves them as they were.
  // Converted pictures report 8 bits whatever their stored depth, because their values run from 0
  // to 255.
  pvfPlanes->swap(vfPlanes);
  *pnNx = layout.nNx;
  *pnNy = layout.nNy;
  *pnChannels = nChannels;
  *pnBits = bColours ? 8u : layout.nBits;
  return true;
}

// pPlanes holds nChannels planes of nNx * nNy bytes, one after another, with the top row first.
// They are interleaved strip by strip on the way out.
bool QvWriteTiffImage(const std::string& szPath, const unsigned char* pPlanes, unsigned nNx, unsigned nNy,
                      unsigned nChannels, std::wstring* pwszWhy) {
  const QvTiffLib& tiff = TiffLib();
  if (!tiff.Get_bOpen()) {
    *pwszWhy = L"libtiff is missing: " + QvUtf8::Decode(tiff.Get_szWhy());
    return false;
  }
  // Opening for writing empties an existing file at once, so a failure further down does not bring
  // its old contents back.
  const QvTiffPtr spTiff(tiff.TIFFOpen(szPath.c_str(), "w"));
  if (!spTiff) return Fail(pwszWhy, L"the file cannot be made.");
  TIFF* const pTiff = spTiff.get();
  const std::size_t nPlane = std::size_t(nNx) * nNy;
  const unsigned char* const pEnd = pPlanes + nPlane * nChannels;
  const auto [pMin, pMax] = std::minmax_element(pPlanes, pEnd);
  tiff.TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, nNx);
  tiff.TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, nNy);
  tiff.TIFFSetField(pTiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  tiff.TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, nChannels);
  tiff.TIFFSetField(pTiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
  // For an empty picture minmax_element returns the end, which must not be read. Both branches are
  // doubles because the value passes through a variable argument list, where an integer 0 would
  // not be converted.
  tiff.TIFFSetField(pTiff, TIFFTAG_SMINSAMPLEVALUE, pMin == pEnd ? 0.0 : double(*pMin));
  tiff.TIFFSetField(pTiff, TIFFTAG_SMAXSAMPLEVALUE, pMax == pEnd ? 0.0 : double(*pMax));
  tiff.TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, 8);
  tiff.TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  tiff.TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, nChannels >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
  tiff.TIFFSetField(pTiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  // libtiff works out its preferred strip height from the width, sample and depth tags, so those
  // have to be set before this call. The minimum of 1 keeps the strip loop moving.
  const std::uint32_t nRowsPerStrip = std::max<std::uint32_t>(1, tiff.TIFFDefaultStripSize(pTiff, std::uint32_t(-1)));
  tiff.TIFFSetField(pTiff, TIFFTAG_ROWSPERSTRIP, nRowsPerStrip);
  tiff.TIFFSetField(pTiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  tiff.TIFFSetField(pTiff, TIFFTAG_SOFTWARE, "Quirabelle");
  // Sized for the fullest strip, which is the whole picture when it has fewer rows than one strip
  // takes.
  std::vector<unsigned char> vStrip(std::size_t(std::min(nRowsPerStrip, nNy)) * nNx * nChannels);
  for (std::uint32_t nRow = 0; nRow < nNy; nRow += nRowsPerStrip) {
    const std::uint32_t nRows = std::min(nRowsPerStrip, nNy - nRow);
    std::size_t zi = 0;
    // Turns planes into pixels: a row of two RGB pixels stored as R0 R1 G0 G1 B0 B1 goes out as R0
    // G0 B0 R1 G1 B1.
    for (std::uint32_t r = 0; r < nRows; ++r)
      for (unsigned x = 0; x < nNx; ++x)
        for (unsigned c = 0; c < nChannels; ++c) vStrip[zi++] = pPlanes[c * nPlane + std::size_t(nRow + r) * nNx + x];
    // zi is the number of bytes filled, so a shorter last strip is written without leftovers from
    // the one before.
    if (tiff.TIFFWriteEncodedStrip(pTiff, tiff.TIFFComputeStrip(pTiff, nRow, 0), vStrip.data(), tmsize_t(zi)) < 0)
      return Fail(pwszWhy, L"its strip cannot be written.");
  }
  // Comes after the strips because the directory records where they lie. TIFFClose returns
  // nothing, so a failure left to the closer could not be reported.
  if (!tiff.TIFFWriteDirectory(pTiff)) return Fail(pwszWhy, L"its directory cannot be written.");
  return true;
}
