// Movies from captured frames without the platform's encoder: the frames' timing, a frame size
// with a zero side, an export whose frames cannot be written, and the time-stamped paths. The
// encoded movies themselves are checked with ffprobe in the platform's tests.
#include "images/QvMediaSampleMovie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "images/QvImagesState.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

std::size_t CountMovieLinesWith(const QvTestLog& log, const std::wstring& wszPart) {
  std::size_t n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.find(wszPart) != std::wstring::npos;
  return n;
}

TEST(QvMediaSampleDescriptionTest, DurationPerSampleAtTimeScale600) {
  // 600 units a second: a frame lasts 600 / rate units, from 30 frames a second on 20.
  const struct {
    long nFramesPerSec;
    // The quotient is cut to whole units: 600 / 29 is 20.69 and gives 20, the same as 30 frames a
    // second. A rate of 0 or below also gives 20, so it must not reach the division.
    std::int32_t nDuration;
  } aCases[] = {{24, 25}, {25, 24}, {1, 600}, {29, 20}, {0, 20}, {-5, 20}, {30, 20}, {60, 20}, {120, 20}};
  for (const auto& c : aCases) EXPECT_EQ(QTMediaSampleDescription::DurationPerSample(c.nFramesPerSec), c.nDuration) << c.nFramesPerSec;
}

class QvMediaSampleExporterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears what an interrupted run may have left, because tests here expect an empty folder or a
    // free pathname.
    fs::remove_all(m_fsFolder);
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override { fs::remove_all(m_fsFolder); }
  fs::path m_fsFolder = QvTestScratchPath("capture");
};

TEST_F(QvMediaSampleExporterTest, AFrameSizeWithAZeroSideTouchesNoFileAndEndsFailed) {
  // A side of 0.4 is above zero as a float but holds no whole pixel, so it must count as a zero
  // side too.
  for (const QvGLSize size : {QvGLSize{0.0f, 480.0f}, QvGLSize{640.0f, 0.4f}}) {
    // A fresh log for each size: both passes use the same movie name, and the count below must be
    // 1 for each.
    QvTestLog log;
    const std::string szMovie = (m_fsFolder / "zero.mov").string();
    QTMediaSampleExporter exporter(szMovie, &size, 30);
    EXPECT_EQ(exporter.sampleSize(), 0u);
    EXPECT_EQ(exporter.pixelBuffer(), nullptr);
    exporter.exportAsync();
    exporter.exportFinalize();
    EXPECT_FALSE(exporter.waitUntilEnded());
    EXPECT_TRUE(exporter.exportEnded());
    EXPECT_TRUE(exporter.exportFailed());
    EXPECT_TRUE(fs::is_empty(m_fsFolder));
    EXPECT_EQ(CountMovieLinesWith(log, L"zero.mov\" was not made"), 1u);
  }
}

TEST_F(QvMediaSampleExporterTest, FramesThatCannotBeWrittenEndTheExportFailedOnce) {
  QvTestLog log;
  const QvGLSize size{8.0f, 8.0f};
  const std::string szMovie = (m_fsFolder / "gone" / "lost.mov").string();
  QTMediaSampleExporter exporter(szMovie, &size, 30);
  for (int i = 0; i < 10; ++i) exporter.exportAsync();
  exporter.exportFinalize();
  // Ends, rather than waiting for ever on frames that never leave the queue.
  EXPECT_FALSE(exporter.waitUntilEnded());
  EXPECT_TRUE(exporter.exportEnded());
  EXPECT_TRUE(exporter.exportFailed());
  // Ten frames were queued, yet a failed frame earns no reference and the whole export logs one
  // such line, not ten.
  EXPECT_EQ(exporter.references(), 0u);
  EXPECT_EQ(CountMovieLinesWith(log, L"lost.mov\" was not made"), 1u);
}

TEST_F(QvMediaSampleExporterTest, WithoutAnEncoderTheMovieIsNotMadeAndNoHalfFileIsLeft) {
  // Declared before the exporter, so it is destroyed after it and the exporter finds no encoder at
  // any point of its life.
  QvScopedHost<QvMediaSampleEncoder> noEncoder({});
  QvTestLog log;
  const QvGLSize size{8.0f, 4.0f};
  const std::string szMovie = (m_fsFolder / "plain.mov").string();
  QTMediaSampleExporter exporter(szMovie, &size, 24);
  std::vector<std::string> vszNotes;
  exporter.Set_fnNotify([&](const char* szName, QTMediaSampleAuthor*) { vszNotes.push_back(szName); });
  for (int i = 0; i < 3; ++i) {
    std::memset(exporter.pixelBuffer(), i, exporter.sampleSize());
    exporter.exportAsync();
  }
  exporter.exportFinalize();
  EXPECT_FALSE(exporter.waitUntilEnded());
  EXPECT_EQ(exporter.references(), 3u);
  // The first frame is at time 0 and each lasts 600 / 24 = 25 units, so the third starts at 50.
  EXPECT_EQ(exporter.lastSampleTime(), 2 * 25);
  EXPECT_FALSE(fs::exists(szMovie));
  EXPECT_FALSE(fs::exists(szMovie + ".temp"));
  // The frames stay beside the movie, all three.
  EXPECT_EQ(fs::file_size(exporter.sampleFile()), 3u * 8 * 4 * 4);
  EXPECT_EQ(CountMovieLinesWith(log, L"no movie encoder"), 1u);
  // The finalized notice comes even though no movie was made, so the notice alone does not tell a
  // listener that the file exists.
  EXPECT_EQ(vszNotes, std::vector<std::string>{QTMediaSampleAuthorIsFinalized});
}

TEST_F(QvMediaSampleExporterTest, SampleReferencesStepBySampleSizeIn64Bits) {
  const QvGLSize hd{1920.0f, 1080.0f};
  QTMediaSampleEditor editor((m_fsFolder / "refs.mov").string(), &hd, 30);
  ASSERT_TRUE(editor.addReferences(600));
  const std::vector<SampleReference64Record> v = editor.sampleReferencesPtrCreate(2);
  ASSERT_EQ(v.size(), 2u);
  // The 600 references added first put the next record at index 600. A frame has 1920 * 1080 * 4 =
  // 8294400 bytes, so its offset is 4976640000, past the 4294967295 that 32 bits can hold; cut to
  // 32 bits it would read 681672704.
  EXPECT_EQ(v[0].dataOffset, 600ull * 8294400);
  EXPECT_EQ(v[1].dataOffset, 601ull * 8294400);
  EXPECT_EQ(v[1].dataSize, 8294400u);
  EXPECT_EQ(v[1].durationPerSample, 20u);
  EXPECT_TRUE(editor.sampleReferencesPtrCreate(0).empty());
  EXPECT_FALSE(fs::exists(m_fsFolder / "refs.mov"));
}

TEST_F(QvMediaSampleExporterTest, DefaultPathnamesAreTimeStampedAndNeverShared) {
  std::tm when{};
  when.tm_year = 2013 - 1900;
  // In std::tm months count from 0 and years from 1900, so 4 is May and prints as 05.
  when.tm_mon = 4;
  when.tm_mday = 14;
  when.tm_hour = 10;
  when.tm_min = 22;
  when.tm_sec = 33;
  const DefaultPathname pathname;
  EXPECT_EQ(pathname.pathnameAt(when, "out", "cap", "mov"), "out/cap-2013-05-14-102233.mov");
  EXPECT_EQ(pathname.pathnameAt(when, "out", "cap", ""), "out/cap-2013-05-14-102233");
  // Two captures within one second: the second path has a number; so does a path whose frames'
  // file is still there.
  const std::string szDir = m_fsFolder.string();
  const std::string szFirst = pathname.pathnameAt(when, szDir, "cap", "mov");
  std::ofstream(szFirst).put('x');
  const std::string szSecond = pathname.pathnameAt(when, szDir, "cap", "mov");
  EXPECT_EQ(szSecond, szDir + "/cap-2013-05-14-102233-2.mov");
  std::ofstream(szSecond + ".samples").put('x');
  // The path ending in -2 has no movie on disk, just its .samples file, and that is enough to move
  // the search on to -3.
  EXPECT_EQ(pathname.pathnameAt(when, szDir, "cap", "mov"), szDir + "/cap-2013-05-14-102233-3.mov");
}

}  // namespace
