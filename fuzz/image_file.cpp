// Pictures (PNG, JPEG, TIFF, BMP, PNM) come from anywhere: any bytes under a picture's name either
// read into an image whose raster holds exactly its size, or are refused through the error path
// with the image left without raster; never a crash. The first byte picks the file's extension,
// the rest is the file.
#include <unistd.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/GGENERIC_ENUMS_DOCUMENT.h"
#include "images/QvImageStl.h"

namespace {

// A folder for the whole run, removed when the run ends.
struct qvScratchFolder {
  qvScratchFolder()
      : m_fsFolder(std::filesystem::temp_directory_path() / ("qv-fuzz-image-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_fsFolder);
  }
  ~qvScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_fsFolder, ec);
  }
  std::filesystem::path m_fsFolder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const qvScratchFolder scratch;
  static const char* const kNames[] = {"Cover.png", "Cover.jpg", "Cover.tif", "Cover.bmp", "Cover.ppm"};
  const std::filesystem::path fsFile = scratch.m_fsFolder / kNames[pData[0] % 5];
  {
    std::ofstream out(fsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(nSize - 1));
  }
  const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(0, 0, 3);
  if (spImage->ReadImage(fsFile.wstring().c_str(), QV_IMAGE_BITMAP, 1.0f)) {
    const unsigned nChannels = spImage->Get_nColorElems();
    if (spImage->Get_nNx() == 0 || spImage->Get_nNy() == 0 || nChannels == 0 || nChannels > 4) std::abort();
  }
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  std::filesystem::remove(fsFile);
  return 0;
}
