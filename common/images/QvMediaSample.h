// The capture's raw frames on their way to disk: QTMediaSample (one BGRA frame with an index and a
// time stamp), QTMediaSampleFile (the file, written with the system's write calls) and
// QTMediaSampleAuthor (a queue that writes copies of the frames one after another on a thread of
// its own, so that capturing never waits for the disk). Implemented in QvMediaSample.cpp.
#pragma once

#include "geometry/QvViewCaptureFBO.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QTMediaSample : public PixelBuffer {
public:
  explicit QTMediaSample(const QvGLSize* pSize);
  std::uint32_t index() const { return m_nIndex; }
  void setIndex(std::uint32_t nIndex) { m_nIndex = nIndex; }
  double timeStamp() const { return m_fTimeStamp; }
  void setTimeStamp(double fSeconds) { m_fTimeStamp = fSeconds; }
  void updateIndex() { ++m_nIndex; }
  void updateTimeStamp();
  // A sample of the same dimensions, pixels, index and time stamp; null when it cannot be made.
  std::unique_ptr<QTMediaSample> clone() const;

private:
  double m_fTimeStamp = 0.0;
  std::uint32_t m_nIndex = 0;
};

// A positioned write (pwrite) and a write at the current position (write; the offset is ignored).
long QTMediaSampleFilePWrite(int iFd, const void* pData, std::size_t nBytes, std::int64_t nOffset);
long QTMediaSampleFileWrite(int iFd, const void* pData, std::size_t nBytes, std::int64_t nOffset);

class QTMediaSampleFile {
public:
  // iAccess: the permission bits of a new file; iCreate: the open flags.
  QTMediaSampleFile(const std::string& szPath, int iAccess, int iCreate);
  ~QTMediaSampleFile();
  QTMediaSampleFile(const QTMediaSampleFile&) = delete;
  QTMediaSampleFile& operator=(const QTMediaSampleFile&) = delete;

  // An error flag: true when the file could not be opened (logged with the reason).
  bool open();
  // Whether the file is closed now.
  bool close();
  bool isOpen() const { return m_iFd >= 0; }
  std::int64_t offset() const { return m_nOffset; }
  void setOffset(std::int64_t nOffset) { m_nOffset = nOffset; }
  // False without moving for a closed file or an offset not above 0.
  bool seek(std::int64_t nOffset, int iOrigin);
  // Type 0 at *pnOffset, type 1 at the current position; the offset advances by what was written.
  // True only when the whole sample is on disk.
  bool writeMediaSample(const QTMediaSample* pSample, int iWriteType, std::int64_t* pnOffset);
  // At the running offset, which advances.
  bool write(const QTMediaSample* pSample);
  // At the running offset, which stays.
  bool writeUsingOffset(const QTMediaSample* pSample);
  // At index x size, in 64 bits.
  bool writeUsingIndex(const QTMediaSample* pSample);
  const std::string& path() const { return m_szPath; }

private:
  std::string m_szPath;
  int m_iFd = -1;
  int m_iAccess = 0;
  int m_iCreate = 0;
  std::int64_t m_nOffset = 0;
  std::int64_t m_nWritten = 0;
  bool m_bClosed = false;
};

// The names of the author's notifications, posted with the author.
extern const char* const QTMediaSampleAuthorIsSuspended;
extern const char* const QTMediaSampleAuthorIsResumed;

class QTMediaSampleAuthor {
public:
  // At most this many samples wait in memory: the next write drains the queue first.
  static constexpr int kMaxEnqueued = 150;
  using qvNotify = std::function<void(const char* szName, QTMediaSampleAuthor* pAuthor)>;

  // Opens (creating) the file for writing; a file that cannot be opened leaves the author usable,
  // each of its writes then failing.
  QTMediaSampleAuthor(const std::string& szPath, const QvGLSize* pSampleSize);
  ~QTMediaSampleAuthor();
  QTMediaSampleAuthor(const QTMediaSampleAuthor&) = delete;
  QTMediaSampleAuthor& operator=(const QTMediaSampleAuthor&) = delete;

  // Copies the sample and queues its write; the caller may refill its sample at once.
  void writeAsync(const QTMediaSample* pSample);
  // Waits for every queued write, then closes the file; true when closed.
  bool close();
  // Blocks until no sample waits, calling the function (from this thread) each time the count
  // falls; no polling.
  void waitUntilDrained(const std::function<void(int nWaiting)>& fnProgress = {});

  // Samples queued and not yet written or failed; written; failed.
  int count() const { return m_nEnqueued.load(); }
  int samples() const { return m_nAdded.load(); }
  int failures() const { return m_nFailed.load(); }
  bool isSuspended() const { return count() == kMaxEnqueued; }
  void Set_fnNotify(qvNotify fnNotify) { m_fnNotify = std::move(fnNotify); }

private:
  void writeFlushQueue();
  void writeMediaSampleAsync(const QTMediaSample* pSample);
  void writeCanResume();
  void newOperationQueue();
  void flushOperationQueue();
  void Run();
  void Post(const char* szName);

  std::unique_ptr<QTMediaSampleFile> m_upFile;
  std::atomic<int> m_nEnqueued{0};
  std::atomic<int> m_nAdded{0};
  std::atomic<int> m_nFailed{0};
  bool m_bClosed = false;
  bool m_bSuspended = false;
  qvNotify m_fnNotify;

  std::mutex m_kMutex;
  std::condition_variable m_kChanged;
  std::deque<std::unique_ptr<QTMediaSample>> m_dqQueue;
  bool m_bStop = false;
  std::thread m_kWorker;
};
