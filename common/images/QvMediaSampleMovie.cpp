// Movies authored from raw capture frames.
//
// Sections:
// ---- Encoder ----
// ---- Description and editor ----
// ---- Exporter ----
// ---- Path names ----
#include "images/QvMediaSampleMovie.h"

#include <filesystem>
#include <system_error>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

// ---- Encoder ------------------------------------------------------------------------------------

namespace {

// Turns captured frames into a movie in two stages. While capturing, the exporter queues each
// frame to a sample file beside the movie; its finalize thread then closes that file, has the
// editor build one reference per written frame, and hands them to the installed encoder. The
// encoder slot is shared by the whole process and guarded by a mutex, and the thread reports its
// outcome through End(), which wakes waitUntilEnded(). Pixels must be filled before exportAsync(),
// and frames offered after exportFinalize() are ignored. Path names are picked separately, by time
// stamp.
boost::shared_ptr<QvMediaSampleEncoder>& MediaSampleEncoderSlot() {
  static boost::shared_ptr<QvMediaSampleEncoder> s_spEncoder;
  return s_spEncoder;
}

// The slot is handed out by reference, so this mutex must be held for as long as that reference is
// used.
std::mutex& MediaSampleEncoderMutex() {
  static std::mutex s_kMutex;
  return s_kMutex;
}

}  // namespace

bool QvMediaSampleEncoder::EncodeMovie(const QvMediaSampleMovieJob&, std::string* pszWhy) {
  if (pszWhy) *pszWhy = "no movie encoder is installed";
  return false;
}

void QvMediaSampleEncoder::Set_spEncoder(const boost::shared_ptr<QvMediaSampleEncoder>& spEncoder) {
  std::lock_guard<std::mutex> lock(MediaSampleEncoderMutex());
  MediaSampleEncoderSlot() = spEncoder;
}

// Never returns empty: an empty slot, whether never set or set to an empty pointer, is filled with
// the default encoder here. The caller gets its own shared pointer, so an encoder replaced during
// an encoding lives until that encoding returns.
boost::shared_ptr<QvMediaSampleEncoder> QvMediaSampleEncoder::Get_spEncoder() {
  std::lock_guard<std::mutex> lock(MediaSampleEncoderMutex());
  if (!MediaSampleEncoderSlot()) MediaSampleEncoderSlot() = boost::shared_ptr<QvMediaSampleEncoder>(new QvMediaSampleEncoder());
  return MediaSampleEncoderSlot();
}

// ---- Description and editor ---------------------------------------------------------------------

const char* const QTMediaSampleAuthorIsFinalized = "QTMediaSampleAuthorIsFinalized";

// The division truncates: 24 frames per second give 25 units, 7 give 85, and 29 give 20, the same
// as 30. Zero, negative and larger rates also give 20, so the divisor is never 0.
std::int32_t QTMediaSampleDescription::DurationPerSample(long nFramesPerSec) {
  return nFramesPerSec >= 1 && nFramesPerSec <= 29 ? static_cast<std::int32_t>(600 / nFramesPerSec) : 20;
}

QTMediaSampleDescription::QTMediaSampleDescription(const std::string& szMoviePath, const QvGLSize* pFrameSize,
                                                   long nFramesPerSec)
    : m_szMoviePath(szMoviePath), m_nDurationPerSample(DurationPerSample(nFramesPerSec)) {
  // Only the measurements of this buffer are used; no pixels are passed in.
  const OpenGLImageBuffer image = OpenGLImageBufferOfSize(pFrameSize ? *pFrameSize : QvGLSize{}, nullptr);
  m_nWidth = image.width;
  m_nHeight = image.height;
  m_nSampleSize = image.size;
}

QTMediaSampleEditor::QTMediaSampleEditor(const std::string& szMoviePath, const QvGLSize* pFrameSize,
                                         long nFramesPerSec)
    : QTMediaSampleDescription(szMoviePath, pFrameSize, nFramesPerSec) {}

std::vector<SampleReference64Record> QTMediaSampleEditor::sampleReferencesPtrCreate(unsigned nReferences) const {
  std::vector<SampleReference64Record> vRecords(nReferences);
  // Offsets continue after the references already held, as the frames lie back to back in the
  // sample file. With 2 held and a sample size of 1000, the new records start at 2000, 3000 and so
  // on. The product is taken in 64 bits because a long capture outgrows 32.
  const std::uint64_t nFirst = m_vReferences.size();
  for (unsigned i = 0; i < nReferences; ++i) {
    SampleReference64Record& r = vRecords[i];
    r.dataOffset = (nFirst + i) * std::uint64_t{sampleSize()};
    r.dataSize = sampleSize();
    r.durationPerSample = static_cast<std::uint32_t>(durationPerSample());
    r.numberOfSamples = numberOfSamples();
    r.sampleFlags = sampleFlags();
  }
  return vRecords;
}

bool QTMediaSampleEditor::addReferences(unsigned nReferences) {
  if (nReferences == 0 || sampleSize() == 0) return false;
  const std::vector<SampleReference64Record> vRecords = sampleReferencesPtrCreate(nReferences);
  m_vReferences.insert(m_vReferences.end(), vRecords.begin(), vRecords.end());
  // The start time of the last frame, not the movie's end: 3 references of 20 units give 40. At
  // least one reference was just added, so the subtraction cannot wrap.
  m_nLastSampleTime = static_cast<std::int64_t>(m_vReferences.size() - 1) * durationPerSample();
  return true;
}

bool QTMediaSampleEditor::editsFinalize(const std::string& szSampleFile, std::string* pszWhy) {
  QvMediaSampleMovieJob job;
  job.szSampleFile = szSampleFile;
  // Written whole under a name of its own, then renamed: a failed encoding never leaves half a movie
  // under the movie's name.
  job.szMovieFile = moviePath() + ".temp";
  job.nWidth = width();
  job.nHeight = height();
  job.nTimeScale = timeScale();
  job.vReferences = m_vReferences;
  // On failure the encoder supplies the reason, and whatever it left under the temporary name is
  // removed.
  if (!QvMediaSampleEncoder::Get_spEncoder()->EncodeMovie(job, pszWhy)) {
    std::error_code ec;
    std::filesystem::remove(job.szMovieFile, ec);
    return false;
  }
  if (std::rename(job.szMovieFile.c_str(), moviePath().c_str()) != 0) {
    // The reason is taken from errno before the removal below, which could overwrite it.
    if (pszWhy) *pszWhy = std::string("the movie could not be renamed into place: ") + std::strerror(errno);
    std::error_code ec;
    std::filesystem::remove(job.szMovieFile, ec);
    return false;
  }
  return true;
}

// ---- Exporter -----------------------------------------------------------------------------------

QTMediaSampleExporter::QTMediaSampleExporter(const std::string& szMoviePath, const QvGLSize* pFrameSize,
                                             long nFramesPerSec)
    : QTMediaSampleEditor(szMoviePath, pFrameSize, nFramesPerSec), m_szSampleFile(szMoviePath + ".samples") {
  // With an empty frame both pointers stay null: pixelBuffer() returns null, exportAsync() does
  // nothing and finalizing ends in failure.
  if (sampleSize() == 0) return;
  m_upSample.reset(new QTMediaSample(pFrameSize));
  m_upAuthor.reset(new QTMediaSampleAuthor(m_szSampleFile, pFrameSize));
}

QTMediaSampleExporter::~QTMediaSampleExporter() {
  // The thread works on this object's members, and destroying a std::thread that is still joinable
  // would terminate the program.
  if (m_kFinalizeThread.joinable()) m_kFinalizeThread.join();
}

void QTMediaSampleExporter::Set_fnNotify(QTMediaSampleAuthor::qvNotify fnNotify) {
  // Copied here first, since the next line moves the argument away. The finalize thread reads this
  // member without a lock, so set it before exportFinalize().
  m_fnNotify = fnNotify;
  if (m_upAuthor) m_upAuthor->Set_fnNotify(std::move(fnNotify));
}

void* QTMediaSampleExporter::pixelBuffer() const { return m_upSample ? m_upSample->buffer() : nullptr; }

void QTMediaSampleExporter::exportAsync() {
  // The thread stays joinable until the destructor joins it, so this refuses frames even after the
  // export has ended.
  if (!m_upAuthor || m_kFinalizeThread.joinable()) return;
  m_upAuthor->writeAsync(m_upSample.get());
  m_upSample->updateTimeStamp();
  m_upSample->updateIndex();
}

void QTMediaSampleExporter::exportFinalize() {
  // A second call finds the thread joinable and returns. The thread is started even without an
  // author, so that the export still ends and waiters are released.
  if (m_kFinalizeThread.joinable() || m_bEnded.load()) return;
  m_kFinalizeThread = std::thread([this] { closeSync(); });
}

void QTMediaSampleExporter::closeSync() {
  if (m_fnNotify) m_fnNotify(QTMediaSampleAuthorIsFinalized, nullptr);
  if (!m_upAuthor) return End(false, "the frame size has a side of 0");
  if (m_bIndicator && m_fnProgress && m_upAuthor->count() > 5) {
    // The total is fixed before draining: with 12 frames waiting at first and 9 left, the progress
    // is 3 of 12.
    const int nTotal = m_upAuthor->count();
    m_upAuthor->waitUntilDrained([this, nTotal](int nWaiting) { m_fnProgress(nTotal - nWaiting, nTotal); });
  }
  if (!m_upAuthor->close()) return End(false, "the frames' file \"" + m_szSampleFile + "\" could not be written and closed");
  // A single failed frame gives up the movie, because the references are computed on the
  // assumption that the frames are packed without gaps.
  if (m_upAuthor->failures() > 0)
    return End(false, std::to_string(m_upAuthor->failures()) + " frames could not be written to \"" + m_szSampleFile + "\"");
  if (!addReferences(static_cast<unsigned>(m_upAuthor->samples()))) return End(false, "no frame was captured");
  std::string szWhy;
  if (!editsFinalize(m_szSampleFile, &szWhy)) return End(false, szWhy);
  // Reached only once the movie is in place, so a failed export keeps its frames. Failing to
  // delete them does not fail the export.
  std::error_code ec;
  std::filesystem::remove(m_szSampleFile, ec);
  End(true, {});
}

void QTMediaSampleExporter::End(bool bMade, const std::string& szWhy) {
  if (!bMade) QvSystemLog::Error(QvUtf8::Decode("The captured movie \"" + moviePath() + "\" was not made: " + szWhy));
  {
    // Both flags change under the mutex, so a waiter cannot miss the wake-up between its test and
    // its sleep. The failure flag is set first, so that whoever sees the export ended through
    // exportEnded() also reads the right result.
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_bFailed = !bMade;
    m_bEnded = true;
  }
  m_kEnded.notify_all();
}

bool QTMediaSampleExporter::waitUntilEnded() {
  std::unique_lock<std::mutex> lock(m_kMutex);
  // Without a started finalize thread nothing would ever wake the wait, so this returns false at
  // once.
  if (!m_kFinalizeThread.joinable() && !m_bEnded.load()) return false;
  m_kEnded.wait(lock, [this] { return m_bEnded.load(); });
  return !m_bFailed.load();
}

// ---- Path names ---------------------------------------------------------------------------------

std::string DefaultPathname::pathnameAt(const std::tm& when, const std::string& szDirectory, const std::string& szName,
                                        const std::string& szExtension) const {
  char acStamp[32] = "";
  std::strftime(acStamp, sizeof(acStamp), "%Y-%m-%d-%H%M%S", &when);
  const std::string szStem = szDirectory + "/" + szName + "-" + acStamp;
  // The extension is passed without its dot: "mov" gives ".mov", and an empty one adds nothing.
  const std::string szDot = szExtension.empty() ? std::string() : "." + szExtension;
  std::string szPath = szStem + szDot;
  // With an error code exists() does not throw; a failed query counts as not taken and lets the
  // loop end.
  std::error_code ec;
  // Two captures started within one second would otherwise share a file.
  for (int n = 2; std::filesystem::exists(szPath, ec) || std::filesystem::exists(szPath + ".samples", ec); ++n)
    szPath = szStem + "-" + std::to_string(n) + szDot;
  return szPath;
}

std::string DefaultPathname::pathnameWithDirectory(const std::string& szDirectory, const std::string& szName) const {
  return pathnameWithDirectory(szDirectory, szName, std::string());
}

std::string DefaultPathname::pathnameWithDirectory(const std::string& szDirectory, const std::string& szName,
                                                   const std::string& szExtension) const {
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  // Fills the caller's own structure, unlike localtime, whose shared result another thread could
  // overwrite.
  localtime_r(&now, &when);
  return pathnameAt(when, szDirectory, szName, szExtension);
}
