// Sound files and audio side-cars come from anywhere: any bytes under a sound file's name read into
// an audio item or are refused through the error path, never crash or throw out of the reader. The
// first byte picks the file's extension, the rest is the file.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <filesystem>
#include <string>

#include "QvFuzzScratch.h"
#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_AUDIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder scratch("sound");
  static const char* const kNames[] = {"Take.wav", "Take.aiff", "Take.flac", "Take.ogg", "Take.xaa", "Take.au"};
  const std::filesystem::path fsFile = scratch.Write(pData, nSize, kNames);
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
  boost::shared_ptr<QvMediaEntry> spEntry;
  QvUIFileIO::Get_spUIFileIO()->IOAudio_Read(fsFile.wstring().c_str(), spAudio, spEntry);
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  std::filesystem::remove(fsFile);
  return 0;
}
