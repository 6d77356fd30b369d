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
  QvXimCursor(const std::vector<unsigned char>& vFile, std::size_t zi) : m_vFile(vFile), m_zi(zi) {}
  bool Get_bLeft(std::size_t n) const { return m_vFile.size() - m_zi >= n; }
  std::uint32_t Word(const QvGLTexture& tex) {
    std::uint32_t n = 0;
    std::memcpy(&n, &m_vFile[m_zi], 4);
    m_zi += 4;
    tex.SwapForEndianess(&n);
    return n;
  }
  float Real(const QvGLTexture& tex) {
    const std::uint32_t n = Word(tex);
    float f = 0.0f;
    std::memcpy(&f, &n, 4);
    return f;
  }
  std::size_t Get_zi() const { return m_zi; }
  void Skip(std::size_t n) { m_zi += n; }

private:
  const std::vector<unsigned char>& m_vFile;
  std::size_t m_zi;
};

// Restores the texture's byte-order word however reading ends.
class QvScopeByteOrder {
public:
  explicit QvScopeByteOrder(QvGLTexture& tex) : m_tex(tex) {}
  ~QvScopeByteOrder() { m_tex.m_nByteOrder = QvGLTexture::kByteOrder; }
  QvScopeByteOrder(const QvScopeByteOrder&) = delete;
  QvScopeByteOrder& operator=(const QvScopeByteOrder&) = delete;

private:
  QvGLTexture& m_tex;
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

bool QvGLTexture::Read_XIM(const wchar_t* wszPath, bool bBind) {
  if (!Get_bXimPath(wszPath)) return false;
  std::vector<unsigned char> vFile;
  if (!ReadXimFile(wszPath, &vFile) || vFile.size() < kHeaderText + 2) return false;
  const std::uint8_t nVersion = vFile[kHeaderText];

  QvScopeByteOrder scope(*this);
  QvXimCursor cursor(vFile, kHeaderText + 2);
  if (nVersion >= 2) {
    if (!cursor.Get_bLeft(4)) return false;
    std::uint32_t nOrder = 0;
    std::memcpy(&nOrder, &vFile[cursor.Get_zi()], 4);
    cursor.Skip(4);
    m_nByteOrder = nOrder;
  }
  if (!cursor.Get_bLeft(7 * 4)) return false;
  const std::uint32_t nNx = cursor.Word(*this);
  const std::uint32_t nNy = cursor.Word(*this);
  const std::uint32_t nBytesPerPixel = cursor.Word(*this);
  const std::uint32_t nRegions = cursor.Word(*this);
  cursor.Skip(3 * 4);
  if (nNx == 0 || nNy == 0 || nNx > kMaxSide || nNy > kMaxSide) return false;
  if (nBytesPerPixel != 3 && nBytesPerPixel != 4) return false;
  const std::size_t nPixelBytes = static_cast<std::size_t>(nNx) * nNy * nBytesPerPixel;
  if (!cursor.Get_bLeft(nPixelBytes)) return false;
  const std::size_t ziPixels = cursor.Get_zi();
  cursor.Skip(nPixelBytes);
  if (nRegions > (vFile.size() - cursor.Get_zi()) / kRegionRecord) return false;

  // The whole file is there: from here on the texture takes it. A new size is allocated before
  // the GL object is made, so that the object is made once, from the file's pixels.
  bool bNewObject = false;
  if (nNx != m_nNx || nNy != m_nNy || nBytesPerPixel != m_nBytesPerPixel || m_vBytes.size() != nPixelBytes) {
    const std::uint32_t nFileOrder = m_nByteOrder;
    DeallocateBuffers();
    if (!InitTex(L"XIM", false, nNx, nNy, nBytesPerPixel, m_eTexFunction, false, false, false, 0, 0.0f)) return false;
    m_nByteOrder = nFileOrder;
    bNewObject = bBind;
  }
  std::copy(vFile.begin() + static_cast<std::ptrdiff_t>(ziPixels),
            vFile.begin() + static_cast<std::ptrdiff_t>(ziPixels + nPixelBytes), m_vBytes.begin());
  if (m_vspRegions.size() < nRegions) AddDefaultRegions(nRegions - static_cast<unsigned>(m_vspRegions.size()));
  for (unsigned zi = 0; zi < nRegions; ++zi) {
    const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(zi);
    spRegion->m_eColor = static_cast<qvSysColor8>(static_cast<std::int32_t>(cursor.Word(*this)));
    spRegion->m_fXMin = cursor.Real(*this);
    spRegion->m_fXMax = cursor.Real(*this);
    spRegion->m_fYMin = cursor.Real(*this);
    spRegion->m_fYMax = cursor.Real(*this);
    spRegion->m_iSpare = static_cast<std::int32_t>(cursor.Word(*this));
    spRegion->m_fSpare = cursor.Real(*this);
  }
  // Without a GL object the pixels are still read: drawing uploads them each time.
  return !bNewObject || (Bind() && (m_bMemoryOnly || m_nGLName != 0));
}
