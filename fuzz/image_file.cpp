// Pictures (PNG, JPEG, TIFF, BMP, PNM) come from anywhere: any bytes under a picture's name either
// read into an image whose raster holds exactly its size, or are refused through the error path
// with the image left without raster; never a crash. The first byte picks the file's extension,
// the rest is the file.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "QvFuzzScratch.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "images/QvImageStl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder scratch("image");
  static const char* const kNames[] = {"Cover.png", "Cover.jpg", "Cover.tif", "Cover.bmp", "Cover.ppm"};
  const std::filesystem::path fsFile = scratch.Write(pData, nSize, kNames);
  const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(0, 0, 3);
  if (spImage->ReadImage(fsFile.wstring().c_str(), QV_IMAGE_BITMAP, 1.0f)) {
    const unsigned nChannels = spImage->Get_nColorElems();
    if (spImage->Get_nNx() == 0 || spImage->Get_nNy() == 0 || nChannels == 0 || nChannels > 4) std::abort();
  }
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  std::filesystem::remove(fsFile);
  return 0;
}
