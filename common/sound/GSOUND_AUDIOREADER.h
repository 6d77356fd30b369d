// QvAudioReader: one sound file of a playback, decoded whole with libsndfile and converted with
// libswresample to the output stream's sample rate and channel count, so that every reader of a
// playback mixes frame by frame into one buffer whatever the file it came from. A file libsndfile
// refuses (a movie) is handed to the installed QvAudioDecoder, which the platform provides.
// Implemented in GSOUND_AUDIOREADER.cpp, over the FFmpeg table of QvFFmpegUtilLibs.h. Without
// libswresample a file is refused with that reason.
//
// Threads: made and rewound by the main thread or the playback thread; Tick runs on the audio
// library's thread. The position is atomic, so a rewind while the stream runs is seen whole.
#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sound of files libsndfile does not read, movies above all, decoded by the platform (over
// FFmpeg on Linux). Without one installed such files are refused with libsndfile's reason.
class QvAudioDecoder {
public:
  virtual ~QvAudioDecoder() = default;
  // The file's sound track, interleaved, at its own rate and channel count. A file without a sound
  // track answers true with no samples and *pnChannels 0: it plays nothing, which is no fault.
  // False with *pszWhy (the reason in words) when the file does not open or its sound does not decode.
  virtual bool DecodeSound(const std::filesystem::path& wfsPath, std::vector<float>* pvfSamples, double* pfRate,
                           unsigned* pnChannels, std::string* pszWhy) = 0;

  // The installed decoder, or empty (main thread).
  static boost::shared_ptr<QvAudioDecoder> Get_spAudioDecoder();
  static void Set_spAudioDecoder(const boost::shared_ptr<QvAudioDecoder>& spDecoder);
};

class QvAudioReader {
public:
  // Reads the file and converts it; false with *pszWhy (the reason in words) when the file does
  // not open as a sound or cannot be converted. A mono file sounds at full level on every channel.
  // A file the decoder finds without a sound track opens with no frames.
  bool Open(const std::filesystem::path& wfsPath, unsigned nSampleRate, unsigned nChannels, std::string* pszWhy);
  // The same from interleaved samples in memory (frames of nInChannels at fInRate).
  bool Open_Samples(const std::vector<float>& vfSamples, double fInRate, unsigned nInChannels, unsigned nSampleRate,
                    unsigned nChannels, std::string* pszWhy);

  const std::filesystem::path& Get_wfsPath() const { return m_wfsPath; }
  unsigned Get_nChannels() const { return m_nChannels; }
  std::uint64_t Get_nFrames() const { return m_nFrames; }
  // The converted samples, interleaved.
  const std::vector<double>& Get_vfSamples() const { return m_vfSamples; }

  // The next nFrames frames, times the gain, added to (or, with bAdd false, written over) the
  // buffer, which holds nFrames × Get_nChannels samples; past the end nothing is added (zeros
  // written). Audio thread.
  void Tick(double* pfBuffer, unsigned nFrames, bool bAdd, double fGain = 1.0);
  // The sound of a movie of the playback: it sounds at the movie's volume (the display link's).
  // Set when the reader is made, before any stream mixes it.
  void Set_bMovieSound(bool bMovieSound) { m_bMovieSound = bMovieSound; }
  bool Get_bMovieSound() const { return m_bMovieSound; }
  bool Get_bFinished() const { return m_nPosition.load() >= m_nFrames; }
  // Back to the start, or on to a frame (at most the end).
  void Reset(std::uint64_t nFrame = 0);
  std::uint64_t Get_nPosition() const { return m_nPosition.load(); }

private:
  std::filesystem::path m_wfsPath;
  unsigned m_nChannels = 0;
  std::uint64_t m_nFrames = 0;
  std::vector<double> m_vfSamples;
  std::atomic<std::uint64_t> m_nPosition{0};
  bool m_bMovieSound = false;
};
