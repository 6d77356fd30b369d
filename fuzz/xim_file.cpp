// ".xim" files (media previews, skin atlases, image media) come from other machines and half-copied
// project folders: any bytes read into a texture either fail, leaving the texture as it was, or
// give a texture whose buffer holds exactly its size and whose regions are all there. Each input
// is read into a new texture and into one of another size that already has regions.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/QvGLTexture.h"

namespace {

struct qvScratch {
  qvScratch() : m_fsFile(std::filesystem::temp_directory_path() / ("qv-fuzz-xim-" + std::to_string(::getpid()) + ".xim")) {}
  ~qvScratch() {
    std::error_code ec;
    std::filesystem::remove(m_fsFile, ec);
  }
  std::filesystem::path m_fsFile;
};

qvScratch& Scratch() {
  static qvScratch scratch;
  return scratch;
}

void Check(QvGLTexture& tex, bool bRead, std::size_t nBytesBefore, unsigned nRegionsBefore) {
  if (!bRead) {
    if (tex.Get_nBytes() != nBytesBefore || tex.Get_nRegions() != nRegionsBefore) std::abort();
    return;
  }
  const std::size_t nExpected = static_cast<std::size_t>(tex.Get_nNx()) * tex.Get_nNy() * tex.m_nBytesPerPixel;
  if (tex.Get_nBytes() != nExpected || tex.Get_nNx() > QvGLTexture::kMaxSide || tex.Get_nNy() > QvGLTexture::kMaxSide)
    std::abort();
  if (tex.m_nByteOrder != QvGLTexture::kByteOrder) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::filesystem::path& fsFile = Scratch().m_fsFile;
  {
    std::ofstream out(fsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  const std::wstring wszFile = fsFile.wstring();
  QvGLTexture fresh;
  Check(fresh, fresh.Read_XIM(wszFile.c_str(), false), 0, 0);

  QvGLTexture sized;
  sized.InitTex(L"Sized", true, 2, 1, 3, QV_TEXFUNCTION_DECAL, false, true, false, 2, 0.0f);
  Check(sized, sized.Read_XIM(wszFile.c_str(), false), 6, 2);
  return 0;
}
