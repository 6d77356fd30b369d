// A texture's files: its own ".xim" and, through a scratch image item of the image layer, the
// common image files, with the "_alpha.bmp" and "_regions.bmp" companions that make skin atlases.
#include "geometry/QvGLTexture.h"

#include "basics/QvSYSCOLOR8.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexRegion.h"

#include <array>
#include <filesystem>
#include <string>

namespace {

// The image item read from the path, or empty when it cannot be read.
boost::shared_ptr<QvItem> ReadImageItem(const std::wstring& wszPath) {
  const boost::shared_ptr<QvItem> spImage = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(0, 0, 3);
  if (!spImage || !spImage->ReadImage(wszPath.c_str(), QV_IMAGE_BITMAP, 0.5f)) return {};
  if (spImage->Get_nNx() == 0 || spImage->Get_nNy() == 0) return {};
  return spImage;
}

// A companion is used only when it has the picture's exact size. Most pictures have none: one
// that is not there is no failure to tell.
boost::shared_ptr<QvItem> ReadCompanion(const std::wstring& wszBase, const wchar_t* wszSuffix, unsigned w, unsigned h) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(QvUtf8::EncodeName(wszBase + wszSuffix)), ec)) return {};
  const boost::shared_ptr<QvItem> spImage = ReadImageItem(wszBase + wszSuffix);
  if (!spImage || spImage->Get_nNx() != w || spImage->Get_nNy() != h) return {};
  return spImage;
}

struct qvRegionBox {
  bool bUsed = false;
  float fXMin = 2.0f, fXMax = -2.0f, fYMin = 2.0f, fYMax = -2.0f;
};

// The boxes of the named colours painted in the regions picture; white is the background.
std::array<qvRegionBox, QV_SYSCOLOR8_COUNT> FindRegions(QvItem& regions, unsigned w, unsigned h) {
  std::array<qvRegionBox, QV_SYSCOLOR8_COUNT> aBoxes;
  for (unsigned y = 1; y <= h; ++y)
    for (unsigned x = 1; x <= w; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      regions.Get_cPixel(x, y, rgba);
      if (rgba[0] == 1.0 && rgba[1] == 1.0 && rgba[2] == 1.0) continue;
      qvSysColor8 eColor;
      if (!QvSYSCOLOR8::Get_eSysColor8Index_f(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                                              static_cast<float>(rgba[2]), &eColor))
        continue;
      if (eColor < 0 || eColor >= QV_SYSCOLOR8_COUNT) continue;
      qvRegionBox& box = aBoxes[static_cast<std::size_t>(eColor)];
      box.bUsed = true;
      const float fx = static_cast<float>(x) / static_cast<float>(w);
      const float fy = static_cast<float>(y) / static_cast<float>(h);
      box.fXMin = std::min(box.fXMin, fx);
      box.fXMax = std::max(box.fXMax, fx);
      box.fYMin = std::min(box.fYMin, fy);
      box.fYMax = std::max(box.fYMax, fy);
    }
  return aBoxes;
}

}  // namespace

bool QvGLTexture::Read(const wchar_t* wszPath, bool bUpload) {
  if (!wszPath) return false;
  const bool bRead = Get_bXimPath(wszPath) ? Read_XIM(wszPath, true) : ReadImage(wszPath, true, false, false, true);
  if (!bRead) return false;
  if (bUpload && m_nGLName != 0) ReBind();
  return true;
}

bool QvGLTexture::ReadImage(const wchar_t* wszPath, bool bBind, bool bAlpha, bool bRegions, bool bAnySize) {
  if (!wszPath) return false;
  const boost::shared_ptr<QvItem> spImage = ReadImageItem(wszPath);
  if (!spImage) return false;
  const unsigned w = spImage->Get_nNx();
  const unsigned h = spImage->Get_nNy();
  if (!bAnySize && !(Get_bPowerOfTwo(w) && Get_bPowerOfTwo(h))) return false;
  if (w > kMaxSide || h > kMaxSide) return false;

  // The companions share the picture's name without its dot and three-letter extension.
  const std::wstring wszPicture(wszPath);
  const std::wstring wszBase = wszPicture.size() >= 4 ? wszPicture.substr(0, wszPicture.size() - 4) : std::wstring();
  const boost::shared_ptr<QvItem> spAlpha = bAlpha ? ReadCompanion(wszBase, L"_alpha.bmp", w, h) : nullptr;
  const boost::shared_ptr<QvItem> spRegions = bRegions ? ReadCompanion(wszBase, L"_regions.bmp", w, h) : nullptr;
  std::array<qvRegionBox, QV_SYSCOLOR8_COUNT> aBoxes;
  if (spRegions) aBoxes = FindRegions(*spRegions, w, h);
  unsigned nRegions = 0;
  for (const qvRegionBox& box : aBoxes) nRegions += box.bUsed ? 1u : 0u;

  const unsigned nFirstRegion = w != m_nNx || h != m_nNy ? 0u : static_cast<unsigned>(m_vspRegions.size());
  if (w != m_nNx || h != m_nNy || m_vBytes.empty()) {
    DeallocateBuffers();
    if (!InitTex(L"Image", false, w, h, spAlpha ? 4u : 3u, m_eTexFunction, false, false, false, 0, 0.0f)) return false;
    m_vspRegions.clear();
  }
  AddDefaultRegions(nRegions);

  for (unsigned y = 1; y <= h; ++y)
    for (unsigned x = 1; x <= w; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      spImage->Get_cPixel(x, y, rgba);
      rgba[3] = 1.0;
      if (spAlpha) {
        double alpha[4] = {0, 0, 0, 1};
        spAlpha->Get_cPixel(x, y, alpha);
        rgba[3] = alpha[0];
      }
      Set_cPixel(rgba, x, y);
    }

  unsigned k = nFirstRegion;
  for (std::size_t c = 0; c < aBoxes.size(); ++c) {
    if (!aBoxes[c].bUsed) continue;
    const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(k++);
    spRegion->m_eColor = static_cast<qvSysColor8>(c);
    spRegion->m_fXMin = aBoxes[c].fXMin;
    spRegion->m_fXMax = aBoxes[c].fXMax;
    spRegion->m_fYMin = aBoxes[c].fYMin;
    spRegion->m_fYMax = aBoxes[c].fYMax;
  }
  if (bBind && m_nGLName == 0) return Bind() && (m_bMemoryOnly || m_nGLName != 0);
  return true;
}

bool QvGLTexture::Write(const wchar_t* wszPath) {
  if (!wszPath) return false;
  return Get_bXimPath(wszPath) ? Write_XIM(wszPath) : WriteImage(wszPath, QV_IMAGE_BITMAP, 0.5f);
}

bool QvGLTexture::WriteImage(const wchar_t* wszPath, qvImage /*eImage*/, float /*fQuality*/) {
  if (!wszPath || m_nNx == 0 || m_nNy == 0 || m_vBytes.empty()) return false;
  // One scratch item for every texture of the same size.
  static boost::shared_ptr<QvItem> s_spImageStl;
  if (s_spImageStl && (s_spImageStl->Get_nNx() != m_nNx || s_spImageStl->Get_nNy() != m_nNy)) s_spImageStl.reset();
  if (!s_spImageStl) s_spImageStl = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(m_nNx, m_nNy, 3);
  if (!s_spImageStl) return false;
  // The GL object is the truth when there is one.
  GPU_To_Bytes();
  for (unsigned y = 1; y <= m_nNy; ++y)
    for (unsigned x = 1; x <= m_nNx; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      Get_cPixel(x, y, rgba);
      s_spImageStl->Set_cPixel(rgba, x, y);
    }
  return s_spImageStl->WriteImage(wszPath, QV_IMAGE_BITMAP, 0.5f);
}
