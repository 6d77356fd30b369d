// MP3 and MPEG-4 sound comes in mailed lessons: any bytes under such a name are read whole through
// the FFmpeg decoder into a block of frames × channels floats, every one of them finite, or refused
// with the outputs left alone; the audio item takes what was read. The first byte picks the name,
// the rest is the file.
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "QvFuzzScratch.h"
#include "QvMovieFFmpeg.h"
#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/QvOSDependent_MP3_MP4.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder scratch("compressed");
  static const bool bInstalled = [] {
    QvAudioDecoder::Set_spAudioDecoder(QvMovieFFmpeg::New_spAudioDecoder());
    return true;
  }();
  (void)bInstalled;
  static const char* const kNames[] = {"Song.mp3", "Song.m4a", "Song.mp4"};
  const std::filesystem::path fsFile = scratch.Write(pData, nSize, kNames);
  const std::wstring wszPath = QvUtf8::Decode(fsFile.string());
  std::uint32_t nFrames = 1234, nChannels = 99;
  double fRate = -1.0;
  const std::unique_ptr<float[]> pf = QvOSDependent_MP3_MP4::Read(wszPath, nFrames, fRate, nChannels);
  if (!pf) {
    if (nFrames != 1234 || nChannels != 99 || fRate != -1.0) std::abort();
  } else {
    if (nChannels == 0 || !(fRate > 0.0)) std::abort();
    for (std::size_t zi = 0, n = std::size_t(nFrames) * nChannels; zi < n; ++zi)
      if (!std::isfinite(pf[zi])) std::abort();
  }
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"");
  boost::shared_ptr<QvMediaEntry> spEntry;
  QvUIFileIO::Get_spUIFileIO()->IOAudio_Read(wszPath.c_str(), spAudio, spEntry);
  return 0;
}
