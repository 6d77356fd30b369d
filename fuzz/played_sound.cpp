// The sound files a playback mixes come from the lesson (its audio items, a rendering beside its
// slide): any bytes under a sound file's name are decoded and converted to the output stream's rate
// and channels, or refused with a reason, never crash or throw out of the reader. The first byte
// picks the file's extension, the rest is the file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "QvFuzzScratch.h"
#include "sound/GSOUND_AUDIOREADER.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder scratch("played");
  static const char* const kNames[] = {"Take.wav", "Take.aiff", "Take.flac", "Take.ogg", "Take.au", "Take.caf"};
  const std::filesystem::path fsFile = scratch.Write(pData, nSize, kNames);
  QvAudioReader reader;
  std::string szWhy;
  if (reader.Open(fsFile, 44100, 2, &szWhy)) {
    // A reader that opened mixes to its end like the stream's callback does.
    double afBuffer[2 * 512];
    while (!reader.Get_bFinished()) reader.Tick(afBuffer, 512, false);
  }
  std::filesystem::remove(fsFile);
  return 0;
}
