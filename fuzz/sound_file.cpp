// Sound files and audio side-cars come from anywhere: any bytes under a sound file's name read into
// an audio item or are refused through the error path, never crash or throw out of the reader. The
// first byte picks the file's extension, the rest is the file.
#include <unistd.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_AUDIO.h"

namespace {

// A folder for the whole run, removed when the run ends.
struct qvScratchFolder {
  qvScratchFolder() : m_fsFolder(std::filesystem::temp_directory_path() / ("qv-fuzz-sound-" + std::to_string(::getpid()))) {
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
  static const char* const kNames[] = {"Take.wav", "Take.aiff", "Take.flac", "Take.ogg", "Take.xaa", "Take.au"};
  const std::filesystem::path fsFile = scratch.m_fsFolder / kNames[pData[0] % 6];
  {
    std::ofstream out(fsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(nSize - 1));
  }
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
  boost::shared_ptr<QvMediaEntry> spEntry;
  QvUIFileIO::Get_spUIFileIO()->IOAudio_Read(fsFile.wstring().c_str(), spAudio, spEntry);
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  std::filesystem::remove(fsFile);
  return 0;
}
