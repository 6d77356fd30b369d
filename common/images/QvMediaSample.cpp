// Raw capture frames, their file and the queue that writes them.
//
// Sections:
// ---- Sample ----
// ---- File ----
// ---- Author ----
#include "images/QvMediaSample.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

// Messages are built as byte strings, since paths and strerror texts are bytes, and are decoded
// here once for the log.
void LogMediaSample(QvSystemLog::qvLogLevel eLevel, const std::string& szLine) {
  QvSystemLog::Write(eLevel, QvUtf8::Decode(szLine));
}

}  // namespace

// ---- Sample -------------------------------------------------------------------------------------

QTMediaSample::QTMediaSample(const QvGLSize* pSize) : PixelBuffer(pSize) { updateTimeStamp(); }

// Seconds since the system clock's epoch, with their fraction. This is wall time, so a clock
// adjustment can make a later stamp smaller than an earlier one.
void QTMediaSample::updateTimeStamp() {
  m_fTimeStamp = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<QTMediaSample> QTMediaSample::clone() const {
  const QvGLSize size = dimensions();
  std::unique_ptr<QTMediaSample> upCopy(new QTMediaSample(&size));
  // A sample with a side below 1 may have no buffer and is still copied; a larger one without a
  // buffer makes the clone fail before any pixels are copied.
  if (size.width >= 1.0f && size.height >= 1.0f && !upCopy->buffer()) return nullptr;
  upCopy->update(buffer());
  upCopy->setIndex(m_nIndex);
  // The constructor stamped the copy with the present time, so the source's stamp has to replace
  // it.
  upCopy->setTimeStamp(m_fTimeStamp);
  return upCopy;
}

// ---- File ---------------------------------------------------------------------------------------

long QTMediaSampleFilePWrite(int iFd, const void* pData, std::size_t nBytes, std::int64_t nOffset) {
  return static_cast<long>(::pwrite(iFd, pData, nBytes, static_cast<off_t>(nOffset)));
}

long QTMediaSampleFileWrite(int iFd, const void* pData, std::size_t nBytes, std::int64_t) {
  return static_cast<long>(::write(iFd, pData, nBytes));
}

namespace {

using qvMediaSampleWrite = long (*)(int, const void*, std::size_t, std::int64_t);
// Indexed by the write type.
const qvMediaSampleWrite s_mediaSampleFileWriteFuncPtr[2] = {QTMediaSampleFilePWrite, QTMediaSampleFileWrite};

}  // namespace

QTMediaSampleFile::QTMediaSampleFile(const std::string& szPath, int iAccess, int iCreate)
    : m_szPath(szPath), m_iAccess(iAccess), m_iCreate(iCreate) {}

QTMediaSampleFile::~QTMediaSampleFile() {
  if (!m_bClosed) close();
}

bool QTMediaSampleFile::open() {
  if (m_iFd >= 0) return true;
  // The permission bits count only when the open creates the file, and the process's umask is
  // taken off them: 0666 under umask 022 gives 0644. O_CLOEXEC keeps the descriptor out of
  // programs started by exec.
  m_iFd = ::open(m_szPath.c_str(), m_iCreate | O_CLOEXEC, static_cast<mode_t>(m_iAccess));
  if (m_iFd >= 0) return false;
  // Saved first, because building the message may itself change errno.
  const int iError = errno;
  LogMediaSample(QvSystemLog::qvLogLevel::Error, ">> ERROR[" + std::to_string(iError) +
                                                     "]: Creating a QT media file for write failed! \"" + m_szPath +
                                                     "\": " + std::strerror(iError));
  return true;
}

bool QTMediaSampleFile::close() {
  if (m_iFd >= 0) {
    m_bClosed = ::close(m_iFd) == 0;
    // Given up even when closing fails, since the number may soon belong to another open file. A
    // repeated call then only returns the first result.
    m_iFd = -1;
  }
  return m_bClosed;
}

bool QTMediaSampleFile::seek(std::int64_t nOffset, int iOrigin) {
  if (m_iFd < 0 || nOffset <= 0) return false;
  const off_t nAt = ::lseek(m_iFd, static_cast<off_t>(nOffset), iOrigin);
  if (nAt == -1) {
    LogMediaSample(QvSystemLog::qvLogLevel::Error,
                   ">> ERROR[" + std::to_string(errno) + "]: QT media sample file seek failed!");
    return false;
  }
  // lseek returns the position from the file's start whatever the origin: 100 from SEEK_CUR at 400
  // stores 500.
  m_nOffset = nAt;
  return true;
}

bool QTMediaSampleFile::writeMediaSample(const QTMediaSample* pSample, int iWriteType, std::int64_t* pnOffset) {
  // The type indexes the table of two write functions, so its range is checked before the lookup.
  if (!pSample || m_iFd < 0 || !pSample->buffer() || !pnOffset || iWriteType < 0 || iWriteType > 1) return false;
  const auto* pBytes = static_cast<const std::uint8_t*>(pSample->buffer());
  const long nSize = static_cast<long>(pSample->size());
  const qvMediaSampleWrite fnWrite = s_mediaSampleFileWriteFuncPtr[iWriteType];
  long n = fnWrite(m_iFd, pBytes, static_cast<std::size_t>(nSize), *pnOffset);
  if (n == -1) {
    LogMediaSample(QvSystemLog::qvLogLevel::Error, ">> ERROR[" + std::to_string(errno) +
                                                       "]: QT media sample file write failed! \"" + m_szPath + "\"");
    return false;
  }
  if (n == nSize) {
    *pnOffset += n;
    m_nWritten += n;
    return true;
  }
  std::ostringstream os;
  os << ">> WARNING[" << errno << "]: Wrote fewer bytes than expected! Expected = " << nSize << ", Actual = " << n << "!";
  LogMediaSample(QvSystemLog::qvLogLevel::Warning, os.str());
  // A short write goes on from the first byte not yet written. With 8000 bytes at offset 16000 and
  // 3000 written, the next call passes 5000 bytes from byte 3000 at 19000, and success leaves the
  // offset at 24000. For type 1 the descriptor moves by itself and nAt only keeps count.
  std::int64_t nAt = *pnOffset + n;
  long nDone = n;
  while (nDone < nSize) {
    const long nMore = fnWrite(m_iFd, pBytes + nDone, static_cast<std::size_t>(nSize - nDone), nAt);
    // A result of 0 ends the loop as well, since repeating a write that makes no progress might
    // never finish.
    if (nMore <= 0) {
      LogMediaSample(QvSystemLog::qvLogLevel::Error, ">> ERROR[" + std::to_string(errno) +
                                                         "]: Failed to complete the write operation! Bytes remaining = " +
                                                         std::to_string(nSize - nDone));
      break;
    }
    nDone += nMore;
    nAt += nMore;
  }
  *pnOffset = nAt;
  m_nWritten += nDone;
  return nDone == nSize;
}

bool QTMediaSampleFile::write(const QTMediaSample* pSample) { return writeMediaSample(pSample, 1, &m_nOffset); }

bool QTMediaSampleFile::writeUsingOffset(const QTMediaSample* pSample) {
  // The local copy takes the advance, so m_nOffset keeps its value.
  std::int64_t nOffset = m_nOffset;
  return writeMediaSample(pSample, 0, &nOffset);
}

bool QTMediaSampleFile::writeUsingIndex(const QTMediaSample* pSample) {
  if (!pSample) return false;
  // Both factors are widened before multiplying: index 300 with samples of 8,294,400 bytes gives
  // 2,488,320,000, past a signed 32-bit range.
  std::int64_t nOffset = static_cast<std::int64_t>(pSample->index()) * static_cast<std::int64_t>(pSample->size());
  return writeMediaSample(pSample, 0, &nOffset);
}

// ---- Author -------------------------------------------------------------------------------------

const char* const QTMediaSampleAuthorIsSuspended = "QTMediaSampleAuthorIsSuspended";
const char* const QTMediaSampleAuthorIsResumed = "QTMediaSampleAuthorIsResumed";

QTMediaSampleAuthor::QTMediaSampleAuthor(const std::string& szPath, const QvGLSize* /*pSampleSize*/)
    : m_upFile(new QTMediaSampleFile(szPath, 0666, O_WRONLY | O_CREAT)) {
  m_upFile->open();
  newOperationQueue();
}

QTMediaSampleAuthor::~QTMediaSampleAuthor() {
  // The worker uses m_upFile, and destroying a joinable std::thread terminates the program, so the
  // thread ends before anything is torn down.
  flushOperationQueue();
  if (!m_bClosed) m_upFile->close();
}

void QTMediaSampleAuthor::Post(const char* szName) {
  // Runs on the thread that called writeAsync, with the queue's mutex not held.
  if (m_fnNotify) m_fnNotify(szName, this);
}

void QTMediaSampleAuthor::writeAsync(const QTMediaSample* pSample) {
  writeFlushQueue();
  writeMediaSampleAsync(pSample);
  writeCanResume();
}

void QTMediaSampleAuthor::writeFlushQueue() {
  // At 150 waiting samples the caller blocks here until all are handled, which bounds the memory
  // held by copies.
  if (!isSuspended()) return;
  Post(QTMediaSampleAuthorIsSuspended);
  if (!m_bClosed) flushOperationQueue();
  m_bSuspended = true;
}

void QTMediaSampleAuthor::writeMediaSampleAsync(const QTMediaSample* pSample) {
  if (!pSample || m_bClosed) return;
  // A flush ends the worker, so the first sample after one starts a new thread.
  if (!m_kWorker.joinable()) newOperationQueue();
  // Copied before the lock is taken, so that the worker need not wait while pixels are copied.
  std::unique_ptr<QTMediaSample> upCopy = pSample->clone();
  if (!upCopy) return;
  {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_dqQueue.push_back(std::move(upCopy));
    ++m_nEnqueued;
  }
  m_kChanged.notify_all();
}

void QTMediaSampleAuthor::writeCanResume() {
  // Tests the flag, not the count, which the flush has already brought down.
  if (!m_bSuspended) return;
  Post(QTMediaSampleAuthorIsResumed);
  m_bSuspended = false;
}

void QTMediaSampleAuthor::newOperationQueue() {
  // Needs no lock because no worker runs at this point; assigning over a joinable thread would
  // terminate the program.
  m_bStop = false;
  m_kWorker = std::thread([this] { Run(); });
}

// Waits until every queued write has been done (or has failed), then ends the queue's thread.
void QTMediaSampleAuthor::flushOperationQueue() {
  if (!m_kWorker.joinable()) return;
  waitUntilDrained();
  {
    // Set under the mutex, so the worker cannot miss the wake-up between testing its condition and
    // falling asleep.
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_bStop = true;
  }
  m_kChanged.notify_all();
  m_kWorker.join();
}

void QTMediaSampleAuthor::Run() {
  std::unique_lock<std::mutex> lock(m_kMutex);
  for (;;) {
    m_kChanged.wait(lock, [this] { return m_bStop || !m_dqQueue.empty(); });
    // A stop takes effect only once the queue is empty; samples still in it are written first.
    if (m_dqQueue.empty()) return;
    std::unique_ptr<QTMediaSample> upSample = std::move(m_dqQueue.front());
    m_dqQueue.pop_front();
    // Released during the write, so writeAsync can queue more samples meanwhile.
    lock.unlock();
    // A failed write leaves the queue too: it is counted as failed, so a wait for the queue to
    // empty ends whatever the disk did.
    const bool bWritten = m_upFile->write(upSample.get());
    upSample.reset();
    lock.lock();
    ++(bWritten ? m_nAdded : m_nFailed);
    // Lowered only after the write, so the count includes the sample in hand even when the deque
    // is empty. The result is counted first, so it is already there when a waiter sees 0.
    --m_nEnqueued;
    m_kChanged.notify_all();
  }
}

void QTMediaSampleAuthor::waitUntilDrained(const std::function<void(int nWaiting)>& fnProgress) {
  std::unique_lock<std::mutex> lock(m_kMutex);
  int nLast = -1;
  while (m_nEnqueued.load() != 0) {
    const int nNow = m_nEnqueued.load();
    if (fnProgress && nNow != nLast) {
      // The callback runs unlocked so that writing goes on, and the count is then read again. If
      // it falls from 3 to 1 during the call, 1 is reported next and 2 is skipped.
      lock.unlock();
      fnProgress(nNow);
      lock.lock();
      nLast = nNow;
      continue;
    }
    m_kChanged.wait(lock, [this, nNow] { return m_nEnqueued.load() != nNow; });
  }
  // nLast is still -1 if nothing was waiting, so the callback gets a final 0 in that case too.
  if (fnProgress && nLast != 0) {
    lock.unlock();
    fnProgress(0);
  }
}

bool QTMediaSampleAuthor::close() {
  flushOperationQueue();
  if (!m_bClosed) m_bClosed = m_upFile->close();
  return m_bClosed;
}
