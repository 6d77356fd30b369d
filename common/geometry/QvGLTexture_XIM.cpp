// The program's own raster file, ".xim": an 80-byte header text, the version, the byte-order word
// (from version 2), size, bytes per pixel, region count, three reserved words, the pixel bytes
// rows bottom first, and one 28-byte record per region. Values are in the writer's byte order; a
// reader of the other order reverses every 32-bit word. Version 1 files have no byte-order word.
//
// Previews and atlases come from other machines and half-copied folders, so the reader checks the
// whole file against its header before it changes the texture: a damaged file fails and the
// texture stays as it was.
#include "geometry/QvGLTexture.h"

#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexRegion.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr unsigned kHeaderText = 80;
constexpr std::uint8_t kVersion = 2;
constexpr std::size_t kRegionRecord = 28;

std::filesystem::path NarrowPath(const wchar_t* wszPath) { return std::filesystem::path(QvUtf8::EncodeName(wszPath)); }

void PutWord(std::vector<unsigned char>& v, std::uint32_t n) {
  unsigned char a[4];
  std::memcpy(a, &n, 4);
  v.insert(v.end(), a, a + 4);
}

void PutReal(std::vector<unsigned char>& v, float f) {
  std::uint32_t n = 0;
  std::memcpy(&n, &f, 4);
  PutWord(v, n);
}

// Reads the file's words in order, reversing them for a file of the other byte order.
class QvXimCursor {
public:
  QvXimCursor(const std::vector<unsigned char>& vFile, std::size_t zi, std::uint32_t nByteOrder)
      : m_vFile(vFile), m_zi(zi), m_bReverse(nByteOrder != QvGLTexture::kByteOrder) {}
  bool Get_bLeft(std::size_t n) const { return m_vFile.size() - m_zi >= n; }
  std::uint32_t Word() {
    std::uint32_t n = 0;
    std::memcpy(&n, &m_vFile[m_zi], 4);
    m_zi += 4;
    return m_bReverse ? (n >> 24) | ((n >> 8) & 0xff00u) | ((n << 8) & 0xff0000u) | (n << 24) : n;
  }
  float Real() {
    const std::uint32_t n = Word();
    float f = 0.0f;
    std::memcpy(&f, &n, 4);
    return f;
  }
  std::size_t Get_zi() const { return m_zi; }
  void Skip(std::size_t n) { m_zi += n; }

private:
  const std::vector<unsigned char>& m_vFile;
  std::size_t m_zi;
  bool m_bReverse;
};

}  // namespace

bool QvGLTexture::Get_bXimPath(const wchar_t* wszPath) {
  if (!wszPath) return false;
  const std::size_t n = std::wcslen(wszPath);
  if (n < 3) return false;
  const wchar_t* pExt = wszPath + n - 3;
  auto Lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  return Lower(pExt[0]) == L'x' && Lower(pExt[1]) == L'i' && Lower(pExt[2]) == L'm';
}

bool QvGLTexture::Write_XIM(const wchar_t* wszPath) {
  if (!Get_bXimPath(wszPath)) return false;
  const std::size_t nPixelBytes = static_cast<std::size_t>(m_nNx) * m_nNy * m_nBytesPerPixel;
  // A file says it holds what it holds: no buffer of the size, nothing written.
  if (m_nNx == 0 || m_nNy == 0 || m_vBytes.size() < nPixelBytes) return false;

  std::vector<unsigned char> vFile(kHeaderText, ' ');
  char szText[kHeaderText];
  const int nText = std::snprintf(szText, sizeof szText, "Quirabelle Image v%i", kVersion);
  std::memcpy(vFile.data(), szText, static_cast<std::size_t>(nText) + 1);
  vFile.push_back(kVersion);
  vFile.push_back(0);
  PutWord(vFile, kByteOrder);
  PutWord(vFile, m_nNx);
  PutWord(vFile, m_nNy);
  PutWord(vFile, m_nBytesPerPixel);
  PutWord(vFile, static_cast<std::uint32_t>(m_vspRegions.size()));
  for (int k = 0; k < 3; ++k) PutWord(vFile, 0);
  vFile.insert(vFile.end(), m_vBytes.begin(), m_vBytes.begin() + static_cast<std::ptrdiff_t>(nPixelBytes));
  for (unsigned zi = 0; zi < m_vspRegions.size(); ++zi) {
    const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(zi);
    PutWord(vFile, static_cast<std::uint32_t>(spRegion->m_eColor));
    PutReal(vFile, spRegion->m_fXMin);
    PutReal(vFile, spRegion->m_fXMax);
    PutReal(vFile, spRegion->m_fYMin);
    PutReal(vFile, spRegion->m_fYMax);
    PutWord(vFile, static_cast<std::uint32_t>(spRegion->m_iSpare));
    PutReal(vFile, spRegion->m_fSpare);
  }

  QvSafeWriter writer(NarrowPath(wszPath));
  {
    std::ofstream out(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(vFile.data()), static_cast<std::streamsize>(vFile.size()));
    out.flush();
    writer.m_bSuccess = static_cast<bool>(out);
  }
  return writer.Finish();
}

namespace {

// The whole file's bytes; false when it cannot be read or is larger than any good file: the largest
// texture and its regions.
bool ReadXimFile(const wchar_t* wszPath, std::vector<unsigned char>* pvFile) {
  std::ifstream in(NarrowPath(wszPath), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff nSize = in.tellg();
  const std::streamoff nLargest =
      114 + std::streamoff(QvGLTexture::kMaxSide) * QvGLTexture::kMaxSide * 4 + (std::streamoff(1) << 24);
  if (nSize < 0 || nSize > nLargest) return false;
  in.seekg(0, std::ios::beg);
  pvFile->resize(static_cast<std::size_t>(nSize));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(pvFile->data()), nSize));
}

}  // namespace

bool QvGLTexture::Parse_XIM(const wchar_t* wszPath, QvXimPixels* pPixels) {
  if (!pPixels || !Get_bXimPath(wszPath)) return false;
  std::vector<unsigned char> vFile;
  if (!ReadXimFile(wszPath, &vFile) || vFile.size() < kHeaderText + 2) return false;
  const std::uint8_t nVersion = vFile[kHeaderText];

  std::size_t zi = kHeaderText + 2;
  std::uint32_t nOrder = kByteOrder;
  if (nVersion >= 2) {
    if (vFile.size() - zi < 4) return false;
    std::memcpy(&nOrder, &vFile[zi], 4);
    zi += 4;
  }
  QvXimCursor cursor(vFile, zi, nOrder);
  if (!cursor.Get_bLeft(7 * 4)) return false;
  const std::uint32_t nNx = cursor.Word();
  const std::uint32_t nNy = cursor.Word();
  const std::uint32_t nBytesPerPixel = cursor.Word();
  const std::uint32_t nRegions = cursor.Word();
  cursor.Skip(3 * 4);
  if (nNx == 0 || nNy == 0 || nNx > kMaxSide || nNy > kMaxSide) return false;
  if (nBytesPerPixel != 3 && nBytesPerPixel != 4) return false;
  const std::size_t nPixelBytes = static_cast<std::size_t>(nNx) * nNy * nBytesPerPixel;
  if (!cursor.Get_bLeft(nPixelBytes)) return false;
  const std::size_t ziPixels = cursor.Get_zi();
  cursor.Skip(nPixelBytes);
  if (nRegions > (vFile.size() - cursor.Get_zi()) / kRegionRecord) return false;

  const auto itPixels = vFile.begin() + static_cast<std::ptrdiff_t>(ziPixels);
  const auto itRegions = itPixels + static_cast<std::ptrdiff_t>(nPixelBytes);
  pPixels->nNx = nNx;
  pPixels->nNy = nNy;
  pPixels->nBytesPerPixel = nBytesPerPixel;
  pPixels->nByteOrder = nOrder;
  pPixels->vPixels.assign(itPixels, itRegions);
  pPixels->vRegionRecords.assign(itRegions, itRegions + static_cast<std::ptrdiff_t>(nRegions * kRegionRecord));
  return true;
}

void QvGLTexture::TakeXimRegions(const QvXimPixels& pixels) {
  const unsigned nRegions = static_cast<unsigned>(pixels.vRegionRecords.size() / kRegionRecord);
  if (m_vspRegions.size() < nRegions) AddDefaultRegions(nRegions - static_cast<unsigned>(m_vspRegions.size()));
  QvXimCursor cursor(pixels.vRegionRecords, 0, pixels.nByteOrder);
  for (unsigned zi = 0; zi < nRegions; ++zi) {
    const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(zi);
    spRegion->m_eColor = static_cast<qvSysColor8>(static_cast<std::int32_t>(cursor.Word()));
    spRegion->m_fXMin = cursor.Real();
    spRegion->m_fXMax = cursor.Real();
    spRegion->m_fYMin = cursor.Real();
    spRegion->m_fYMax = cursor.Real();
    spRegion->m_iSpare = static_cast<std::int32_t>(cursor.Word());
    spRegion->m_fSpare = cursor.Real();
  }
}

bool QvGLTexture::Read_XIM(const wchar_t* wszPath, bool bBind) {
  QvXimPixels pixels;
  if (!Parse_XIM(wszPath, &pixels)) return false;
  const std::size_t nPixelBytes = pixels.vPixels.size();
  // The whole file is there: from here on the texture takes it. A new size is allocated before
  // the GL object is made, so that the object is made once, from the file's pixels.
  bool bNewObject = false;
  if (pixels.nNx != m_nNx || pixels.nNy != m_nNy || pixels.nBytesPerPixel != m_nBytesPerPixel ||
      m_vBytes.size() != nPixelBytes) {
    DeallocateBuffers();
    if (!InitTex(L"XIM", false, pixels.nNx, pixels.nNy, pixels.nBytesPerPixel, m_eTexFunction, false, false, false, 0,
                 0.0f))
      return false;
    bNewObject = bBind;
  }
  m_vBytes.swap(pixels.vPixels);
  TakeXimRegions(pixels);
  // Without a GL object the pixels are still read: drawing uploads them each time.
  return !bNewObject || (Bind() && (m_bMemoryOnly || m_nGLName != 0));
}
