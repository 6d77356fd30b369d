// A movie authored from raw capture frames: QTMediaSampleDescription (the frames' size and timing),
// QTMediaSampleEditor (one sample reference per written frame, then the movie), QTMediaSampleExporter
// (frames queued to a sample file beside the movie while capturing, the movie made from it by a
// finalize thread) and DefaultPathname (time-stamped paths). The encoding itself is the platform's:
// QvMediaSampleEncoder, installed at start-up. Implemented in QvMediaSampleMovie.cpp.
#pragma once

#include "images/QvMediaSample.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Where one frame lies in the sample file and how long it lasts.
struct SampleReference64Record {
  std::uint64_t dataOffset = 0;
  std::uint32_t dataSize = 0;
  std::uint32_t durationPerSample = 0;
  std::uint32_t numberOfSamples = 0;
  std::int16_t sampleFlags = 0;
};

// What the platform encodes: the BGRA frames of the sample file, top row first, at the references.
struct QvMediaSampleMovieJob {
  std::string szSampleFile;
  std::string szMovieFile;
  unsigned nWidth = 0;
  unsigned nHeight = 0;
  std::int32_t nTimeScale = 600;
  std::vector<SampleReference64Record> vReferences;
};

// The platform's movie encoder. The default has none: finalizing fails with that reason. Installed
// by the front end before a capture starts; used from the exporter's finalize thread.
class QvMediaSampleEncoder {
public:
  virtual ~QvMediaSampleEncoder() = default;
  // Writes the movie file whole, or returns false with the reason.
  virtual bool EncodeMovie(const QvMediaSampleMovieJob& job, std::string* pszWhy);
  static void Set_spEncoder(const boost::shared_ptr<QvMediaSampleEncoder>& spEncoder);
  static boost::shared_ptr<QvMediaSampleEncoder> Get_spEncoder();
};

// The finalize thread's notification, posted with the exporter.
extern const char* const QTMediaSampleAuthorIsFinalized;

class QTMediaSampleDescription {
public:
  // A side of 0 stops here: no file is touched and sampleSize() is 0.
  QTMediaSampleDescription(const std::string& szMoviePath, const QvGLSize* pFrameSize, long nFramesPerSec);
  virtual ~QTMediaSampleDescription() = default;
  QTMediaSampleDescription(const QTMediaSampleDescription&) = delete;
  QTMediaSampleDescription& operator=(const QTMediaSampleDescription&) = delete;

  // 600 / frames per second for 1 to 29 frames per second, else 20 (30 frames per second).
  static std::int32_t DurationPerSample(long nFramesPerSec);
  std::int32_t durationPerSample() const { return m_nDurationPerSample; }
  std::int32_t timeScale() const { return 600; }
  std::int32_t sampleTime() const { return 0; }
  std::uint32_t sampleSize() const { return m_nSampleSize; }
  std::uint32_t numberOfSamples() const { return 1; }
  std::int16_t sampleFlags() const { return 0; }
  unsigned width() const { return m_nWidth; }
  unsigned height() const { return m_nHeight; }
  const std::string& moviePath() const { return m_szMoviePath; }

private:
  std::string m_szMoviePath;
  unsigned m_nWidth = 0;
  unsigned m_nHeight = 0;
  std::uint32_t m_nSampleSize = 0;
  std::int32_t m_nDurationPerSample = 20;
};

class QTMediaSampleEditor : public QTMediaSampleDescription {
public:
  QTMediaSampleEditor(const std::string& szMoviePath, const QvGLSize* pFrameSize, long nFramesPerSec);
  // n records, record i at i x sample size (in 64 bits); empty for 0.
  std::vector<SampleReference64Record> sampleReferencesPtrCreate(unsigned nReferences) const;
  // The movie's references: n more frames of the sample file.
  bool addReferences(unsigned nReferences);
  // Encodes the referenced frames of the sample file into a temporary file beside the movie and
  // renames it onto the movie; false with the reason.
  bool editsFinalize(const std::string& szSampleFile, std::string* pszWhy);
  std::size_t references() const { return m_vReferences.size(); }
  std::int64_t lastSampleTime() const { return m_nLastSampleTime; }

private:
  std::vector<SampleReference64Record> m_vReferences;
  std::int64_t m_nLastSampleTime = 0;
};

class QTMediaSampleExporter : public QTMediaSampleEditor {
public:
  using qvProgress = std::function<void(int nDone, int nTotal)>;

  // The frames go to the movie path with ".samples" added, beside the movie; nothing is made for a
  // frame size with a zero side.
  QTMediaSampleExporter(const std::string& szMoviePath, const QvGLSize* pFrameSize, long nFramesPerSec);
  // Waits for the finalize thread; a capture never finalized leaves its sample file.
  ~QTMediaSampleExporter() override;

  // The current frame's pixels, which the caller fills before each exportAsync.
  void* pixelBuffer() const;
  // Queues a copy of the frame, then moves the frame's time stamp and index on.
  void exportAsync();
  // Starts the finalize thread (once): the queued frames are written, the file closed and the movie
  // encoded; the sample file is then deleted. A failure ends the export all the same, logged once
  // with the movie's path and the reason.
  void exportFinalize();
  bool exportEnded() const { return m_bEnded.load(); }
  bool exportFailed() const { return m_bFailed.load(); }
  // Blocks until the export has ended; true when the movie was made.
  bool waitUntilEnded();

  int count() const { return m_upAuthor ? m_upAuthor->count() : 0; }
  bool isSuspended() const { return m_upAuthor && m_upAuthor->isSuspended(); }
  void enableIndicator() { m_bIndicator = true; }
  void disableIndicator() { m_bIndicator = false; }
  // With the indicator, finalizing with more than 5 frames waiting reports how many are written.
  void Set_fnProgress(qvProgress fnProgress) { m_fnProgress = std::move(fnProgress); }
  // Sees the author's notifications and the finalize thread's.
  void Set_fnNotify(QTMediaSampleAuthor::qvNotify fnNotify);
  const std::string& sampleFile() const { return m_szSampleFile; }

private:
  void closeSync();
  void End(bool bMade, const std::string& szWhy);

  std::string m_szSampleFile;
  std::unique_ptr<QTMediaSample> m_upSample;
  std::unique_ptr<QTMediaSampleAuthor> m_upAuthor;
  QTMediaSampleAuthor::qvNotify m_fnNotify;
  qvProgress m_fnProgress;
  bool m_bIndicator = false;
  std::thread m_kFinalizeThread;
  std::atomic<bool> m_bEnded{false};
  std::atomic<bool> m_bFailed{false};
  std::mutex m_kMutex;
  std::condition_variable m_kEnded;
};

class DefaultPathname {
public:
  // "directory/name-YYYY-MM-DD-HHMMSS" at the local time now, or at the given time; when that path
  // is taken, "-2", "-3", ... is added before the extension until it is free.
  std::string pathnameWithDirectory(const std::string& szDirectory, const std::string& szName) const;
  std::string pathnameWithDirectory(const std::string& szDirectory, const std::string& szName,
                                    const std::string& szExtension) const;
  std::string pathnameAt(const std::tm& when, const std::string& szDirectory, const std::string& szName,
                         const std::string& szExtension) const;
};
