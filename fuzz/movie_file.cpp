// Movies come in mailed lessons: any bytes under a movie's name open through FFmpeg or are
// refused, never crash, and never reach a file beside them (a playlist is no movie). An opened
// movie gives a few frames and its sound; its sound is also decoded for playback, every channel
// converted to the output stream's rate and channels. The first byte picks the name, the rest is
// the file.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <filesystem>
#include <string>

#include "QvFuzzScratch.h"
#include "QvMovieFFmpeg.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_AUDIOREADER.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder scratch("movie");
  static const bool bInstalled = [] {
    QvMovieEditor::Set_spMovieEditor(QvMovieFFmpeg::New_spEditor());
    QvAudioDecoder::Set_spAudioDecoder(QvMovieFFmpeg::New_spAudioDecoder());
    return true;
  }();
  (void)bInstalled;
  // A movie of the lesson, and a sound opened as a movie's source (as the work movies take them).
  static const char* const kNames[] = {"Clip.mov", "Clip.wav"};
  const std::filesystem::path fsFile = scratch.Write(pData, nSize, kNames);
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(static_cast<qvWorkMovie>(1));
  // Reading decodes the middle frame and the sound; three more frames after it.
  if (QvUIFileIO::Get_spUIFileIO()->IOMovie_Read(QvBoostPath(fsFile), spMovie, {}))
    for (double fFraction : {0.0, 0.25, 1.0}) spEditor->QTKit_ExtractFrame(*spMovie, fFraction);
  // Playback asks the decoder for what libsndfile refuses, and mixes the reader to its end.
  QvAudioReader reader;
  std::string szWhy;
  if (reader.Open(fsFile, 44100, 2, &szWhy)) {
    double afBuffer[2 * 512];
    while (!reader.Get_bFinished()) reader.Tick(afBuffer, 512, false);
  }
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  std::filesystem::remove(fsFile);
  return 0;
}
