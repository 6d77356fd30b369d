// The capture's frame writer: the queue's limit of 150 waiting frames against a pipe that takes
// nothing until the test reads it, a file that cannot be opened, and positioned writes past 4 GiB
// checked with stat and pread.
#include "images/QvMediaSample.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

constexpr QvGLSize kSmallFrame{16.0f, 16.0f};  // 1 KiB

std::size_t CountSampleLinesWith(const QvTestLog& log, const wchar_t* wszPart) {
  std::size_t n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.find(wszPart) != std::wstring::npos;
  return n;
}

// A FIFO whose buffer the test fills first, so that every write of the author blocks until the
// test starts reading: the count of waiting frames then moves only with the author's own queueing.
class QvMediaSampleFifo {
public:
  QvMediaSampleFifo() : m_fsPath(QvTestScratchPath("capture.fifo")) {
    std::filesystem::remove(m_fsPath);
    EXPECT_EQ(::mkfifo(m_fsPath.c_str(), 0600), 0);
    m_iRead = ::open(m_fsPath.c_str(), O_RDONLY | O_NONBLOCK);
    const int iFill = ::open(m_fsPath.c_str(), O_WRONLY | O_NONBLOCK);
    const std::vector<char> vcChunk(4096, 'x');
    long n = 0;
    while ((n = ::write(iFill, vcChunk.data(), vcChunk.size())) > 0) m_nPrefilled += static_cast<std::size_t>(n);
    ::close(iFill);
  }
  ~QvMediaSampleFifo() {
    if (m_kReader.joinable()) m_kReader.join();
    ::close(m_iRead);
    std::filesystem::remove(m_fsPath);
  }
  // Reads, on a thread of its own, the prefill and then this many bytes.
  void StartReading(std::size_t nBytes) {
    m_kReader = std::thread([this, nBytes] {
      std::vector<char> vc(65536);
      std::size_t nLeft = m_nPrefilled + nBytes;
      while (nLeft > 0) {
        pollfd p{m_iRead, POLLIN, 0};
        ::poll(&p, 1, 1000);
        const long n = ::read(m_iRead, vc.data(), std::min(vc.size(), nLeft));
        if (n > 0) nLeft -= static_cast<std::size_t>(n);
      }
    });
  }
  std::string Path() const { return m_fsPath.string(); }

private:
  std::filesystem::path m_fsPath;
  int m_iRead = -1;
  std::size_t m_nPrefilled = 0;
  std::thread m_kReader;
};

struct QvMediaSampleEvent {
  std::string szName;
  int nWaiting;
  int nWritten;
};

TEST(QvMediaSampleAuthorTest, TheWriteAfter150WaitingDrainsTheQueueBetweenSuspendedAndResumed) {
  QvMediaSampleFifo fifo;
  QTMediaSample sample(&kSmallFrame);
  std::memset(sample.buffer(), 7, sample.size());
  std::vector<QvMediaSampleEvent> vEvents;
  QTMediaSampleAuthor author(fifo.Path(), &kSmallFrame);
  author.Set_fnNotify([&](const char* szName, QTMediaSampleAuthor* pAuthor) {
    vEvents.push_back({szName, pAuthor->count(), pAuthor->samples()});
    // The drain that follows needs the pipe read.
    if (std::string(szName) == QTMediaSampleAuthorIsSuspended) fifo.StartReading(151 * std::size_t{sample.size()});
  });
  for (int i = 0; i < QTMediaSampleAuthor::kMaxEnqueued; ++i) author.writeAsync(&sample);
  EXPECT_TRUE(vEvents.empty());
  EXPECT_EQ(author.count(), 150);
  EXPECT_TRUE(author.isSuspended());

  author.writeAsync(&sample);
  ASSERT_EQ(vEvents.size(), 2u);
  EXPECT_EQ(vEvents[0].szName, QTMediaSampleAuthorIsSuspended);
  EXPECT_EQ(vEvents[0].nWaiting, 150);
  EXPECT_EQ(vEvents[0].nWritten, 0);
  // Resumed only once the 150 are on their way out and the new one is queued.
  EXPECT_EQ(vEvents[1].szName, QTMediaSampleAuthorIsResumed);
  EXPECT_EQ(vEvents[1].nWritten + vEvents[1].nWaiting, 151);
  EXPECT_GE(vEvents[1].nWritten, 150);
  EXPECT_TRUE(author.close());
  EXPECT_EQ(author.samples(), 151);
  EXPECT_EQ(author.count(), 0);
}

TEST(QvMediaSampleAuthorTest, AFileThatCannotBeOpenedFailsEachWriteAndEmptiesTheQueue) {
  QvTestLog log;
  const std::string szPath = (QvTestScratchPath("no-such-folder") / "frames.raw").string();
  QTMediaSample sample(&kSmallFrame);
  QTMediaSampleAuthor author(szPath, &kSmallFrame);
  for (int i = 0; i < 5; ++i) author.writeAsync(&sample);
  // A failed write leaves the queue: a wait for it ends.
  author.waitUntilDrained();
  EXPECT_EQ(author.count(), 0);
  EXPECT_EQ(author.samples(), 0);
  EXPECT_EQ(author.failures(), 5);
  EXPECT_FALSE(author.close());
  EXPECT_EQ(CountSampleLinesWith(log, L"Creating a QT media file for write failed!"), 1u);
  EXPECT_NE(log.Lines().front().find(L"frames.raw"), std::wstring::npos);
}

class QvMediaSampleFileTest : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::remove(m_fsPath); }
  void TearDown() override { std::filesystem::remove(m_fsPath); }
  std::filesystem::path m_fsPath = QvTestScratchPath("frames.raw");
};

TEST_F(QvMediaSampleFileTest, WritesAdvanceTheOffsetOnlyWhenTheyWriteAtIt) {
  QTMediaSampleFile file(m_fsPath.string(), 0666, O_WRONLY | O_CREAT);
  EXPECT_FALSE(file.open());  // an error flag
  QTMediaSample sample(&kSmallFrame);
  std::memset(sample.buffer(), 1, sample.size());
  ASSERT_TRUE(file.write(&sample));
  EXPECT_EQ(file.offset(), 1024);
  ASSERT_TRUE(file.writeUsingOffset(&sample));
  EXPECT_EQ(file.offset(), 1024);
  EXPECT_EQ(std::filesystem::file_size(m_fsPath), 2048u);
  // Seeking: a positive offset moves, 0 or less is refused without moving.
  struct {
    std::int64_t nTo;
    bool bMoved;
    std::int64_t nOffsetAfter;
  } const aCases[] = {{0, false, 1024}, {-8, false, 1024}, {100, true, 100}};
  for (const auto& c : aCases) {
    EXPECT_EQ(file.seek(c.nTo, SEEK_SET), c.bMoved) << c.nTo;
    EXPECT_EQ(file.offset(), c.nOffsetAfter) << c.nTo;
  }
  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file.seek(100, SEEK_SET));
  EXPECT_FALSE(file.write(&sample));
}

TEST_F(QvMediaSampleFileTest, AnIndexedWriteLandsAtIndexTimesSizePast32Bits) {
  const QvGLSize hd{1920.0f, 1080.0f};
  QTMediaSample sample(&hd);
  ASSERT_NE(sample.buffer(), nullptr);
  auto* pBytes = static_cast<std::uint8_t*>(sample.buffer());
  for (std::uint32_t i = 0; i < sample.size(); ++i) pBytes[i] = static_cast<std::uint8_t>(i * 31u);
  sample.setIndex(600);
  QTMediaSampleFile file(m_fsPath.string(), 0666, O_WRONLY | O_CREAT);
  ASSERT_FALSE(file.open());
  ASSERT_TRUE(file.writeUsingIndex(&sample));
  file.close();
  const std::uint64_t nAt = 600ull * 1920 * 1080 * 4;  // 4 976 640 000
  struct stat st {};
  ASSERT_EQ(::stat(m_fsPath.c_str(), &st), 0);
  EXPECT_EQ(static_cast<std::uint64_t>(st.st_size), nAt + sample.size());
  const int iFd = ::open(m_fsPath.c_str(), O_RDONLY);
  std::uint8_t acHead[64] = {};
  ASSERT_EQ(::pread(iFd, acHead, sizeof(acHead), static_cast<off_t>(nAt)), 64);
  ::close(iFd);
  EXPECT_EQ(std::memcmp(acHead, pBytes, sizeof(acHead)), 0);
}

TEST(QvMediaSampleTest, AClonedSampleCarriesPixelsIndexAndTimeStampButNotTheMemory) {
  QTMediaSample sample(&kSmallFrame);
  std::memset(sample.buffer(), 9, sample.size());
  sample.setIndex(41);
  sample.setTimeStamp(12.5);
  const std::unique_ptr<QTMediaSample> upCopy = sample.clone();
  ASSERT_TRUE(upCopy);
  EXPECT_EQ(upCopy->index(), 41u);
  EXPECT_EQ(upCopy->timeStamp(), 12.5);
  EXPECT_NE(upCopy->buffer(), sample.buffer());
  std::memset(sample.buffer(), 0, sample.size());
  EXPECT_EQ(static_cast<const std::uint8_t*>(upCopy->buffer())[1023], 9);
}

}  // namespace
