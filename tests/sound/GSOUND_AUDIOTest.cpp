// The audio item: recording into its buffer (also while the overview reads it), the peak
// overview and its drawing window, the inspector texts and the automatic silent files, which
// sox reads back.
#include "sound/GSOUND_AUDIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/QvRunProgram.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"
#include "geometry/QvInspectorSheet.h"

namespace {

namespace fs = std::filesystem;

std::string Soxi(const std::string& szOption, const fs::path& path) {
  int iStatus = 0;
  std::string sz = QvRunProgram({"/usr/bin/soxi", szOption, path.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << "soxi refused " << path;
  while (!sz.empty() && (sz.back() == '\n' || sz.back() == ' ')) sz.pop_back();
  return sz;
}

// The value of one line of "sox FILE -n stat" ("Maximum amplitude:     0.000000").
double SoxStat(const fs::path& path, const std::string& szLine) {
  int iStatus = 0;
  const std::string sz = QvRunProgram({"/usr/bin/sox", path.string(), "-n", "stat"}, &iStatus);
  EXPECT_EQ(iStatus, 0) << sz;
  const std::size_t zi = sz.find(szLine);
  if (zi == std::string::npos) return -1.0;
  return std::stod(sz.substr(sz.find(':', zi) + 1));
}

class AudioFiles : public testing::Test {
protected:
  void SetUp() override {
    char szDir[] = "/tmp/sound_audio_XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    m_path = szDir;
    QvTestPanels::Clear();
  }
  void TearDown() override { fs::remove_all(m_path); }
  fs::path m_path;
};

TEST(QvAudioTest, AddFramesDropsWhatLiesPastTheBufferAndMovesByTheWholeBlock) {
  QvAudio audio(nullptr);
  ASSERT_TRUE(audio.Init(nullptr, 44100.0, 2, 200, nullptr, true));
  audio.Set_ziWritePosition(300);
  std::vector<double> vf(512);
  for (std::size_t k = 0; k < vf.size(); ++k) vf[k] = double(k + 1) / 1024.0;
  audio.AddFrames(vf.data(), vf.size());
  EXPECT_EQ(audio.Get_ziWritePosition(), 812u);
  EXPECT_FLOAT_EQ(audio.Get_pfFrames()[299], 0.0f);
  EXPECT_FLOAT_EQ(audio.Get_pfFrames()[300], float(1.0 / 1024.0));
  EXPECT_FLOAT_EQ(audio.Get_pfFrames()[399], float(100.0 / 1024.0));
  // A block past the end stores nothing; an item without a buffer takes nothing.
  audio.AddFrames(vf.data(), vf.size());
  EXPECT_EQ(audio.Get_ziWritePosition(), 1324u);
  QvAudio empty(nullptr);
  empty.AddFrames(vf.data(), vf.size());
  EXPECT_EQ(empty.Get_ziWritePosition(), 0u);
}

TEST(QvAudioTest, RecordingAndTheOverviewShareTheBufferSafely) {
  // The sanitizers see a race here if the callback and the overview do not take turns.
  QvAudio audio(nullptr);
  ASSERT_TRUE(audio.Init(nullptr, 44100.0, 1, 44100, nullptr, true));
  std::atomic<bool> bStop(false);
  std::thread recorder([&] {
    std::vector<double> vf(512, 0.5);
    while (!bStop) {
      audio.AddFrames(vf.data(), vf.size());
      if (audio.Get_ziWritePosition() > 44100) audio.Set_ziWritePosition(0);
    }
  });
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(audio.UpdateDownSampleBuffer());
  bStop = true;
  recorder.join();
  EXPECT_EQ(audio.Get_vfPeaks(0).size(), 100u);
}

TEST(QvAudioTest, OnePeakPerTimelinePixel) {
  QvAudio audio(nullptr);
  std::vector<float> vf(44100, 0.0f);
  vf[441 * 7 + 3] = 0.75f;
  ASSERT_TRUE(audio.Init(nullptr, 44100.0, 1, vf.size(), vf.data(), false));
  ASSERT_TRUE(audio.UpdateDownSampleBuffer());  // 100 pixels a second by default
  ASSERT_EQ(audio.Get_vfPeaks(0).size(), 100u);
  EXPECT_FLOAT_EQ(audio.Get_vfPeaks(0)[7], 0.75f);
  EXPECT_FLOAT_EQ(audio.Get_vfPeaks(0)[8], 0.0f);
  EXPECT_TRUE(audio.Get_vfPeaks(1).empty());

  QvAudio slow(nullptr);
  ASSERT_TRUE(slow.Init(nullptr, 2.0, 1, 100, nullptr, true));
  EXPECT_FALSE(slow.UpdateDownSampleBuffer());
  EXPECT_TRUE(slow.Get_vfPeaks(0).empty());
}

class QvAudioDrawTest : public QvGLTest {};

TEST_F(QvAudioDrawTest, TheDrawingWindowStaysInsideThePeaks) {
  UsePixelProjection(true);
  QvAudio audio(nullptr);
  std::vector<float> vf(44100, 1.0f);
  ASSERT_TRUE(audio.Init(nullptr, 44100.0, 1, vf.size(), vf.data(), false));
  const double white[4] = {1.0, 1.0, 1.0, 1.0};
  // The middle half of the peaks across the whole box: full scale fills the box.
  EXPECT_TRUE(audio.Draw_GL_DownSamples_Window(0.25, 0.75, 0.0f, 0.0f, 128.0f, 128.0f, white));
  unsigned char rgba[4];
  ReadPixel(64, 64, rgba);
  EXPECT_EQ(rgba[0], 255);
  // A window beyond the sound reads no peak past the list (the sanitizers would stop here).
  EXPECT_TRUE(audio.Draw_GL_DownSamples_Window(0.5, 3.0, 0.0f, 0.0f, 128.0f, 128.0f, white));
  EXPECT_TRUE(audio.Draw_GL_DownSamples_Window(-2.0, 0.5, 0.0f, 0.0f, 128.0f, 128.0f, white));
  EXPECT_FALSE(audio.Draw_GL_DownSamples_Window(0.5, 0.5, 0.0f, 0.0f, 128.0f, 128.0f, white));
}

TEST(QvAudioTest, InspectorShowsRateChannelsAndTheLengthFromTheFrames) {
  QvAudio audio(L"/nonexistent/Take.wav");
  ASSERT_TRUE(audio.Init(nullptr, 44100.0, 3, 66150, nullptr, true));
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(audio.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Audio");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Take.wav");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"44.1 kHz");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_wsz, L"3");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_wsz, L"0");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"1.5 secs");
}

TEST(QvAudioTest, SizeTexts) {
  struct Case {
    std::uintmax_t nBytes;
    const wchar_t* wszText;
  };
  for (const Case& c : {Case{2097152, L"2.00MB"}, Case{1048575, L"1023K"}, Case{1048576, L"1.00MB"}, Case{1023, L"0K"},
                        Case{0, L"0K"}})
    EXPECT_EQ(QvAudio::Get_wszSizeText(c.nBytes), c.wszText) << c.nBytes;
}

TEST_F(AudioFiles, AutomaticAudioFilesAreSilentMonoWavs) {
  ASSERT_TRUE(QvAudio::Gen_AutoAudioFiles(m_path.wstring().c_str()));
  struct Case {
    const char* szName;
    const char* szFrames;
  };
  for (const Case& c : {Case{"kd_autoaudio_1_secs.wav", "44100"}, Case{"kd_autoaudio_10_secs.wav", "441000"}}) {
    const fs::path path = m_path / c.szName;
    ASSERT_TRUE(fs::exists(path)) << c.szName;
    EXPECT_EQ(Soxi("-r", path), "44100");
    EXPECT_EQ(Soxi("-c", path), "1");
    EXPECT_EQ(Soxi("-s", path), c.szFrames);
    EXPECT_EQ(Soxi("-b", path), "32");
    EXPECT_EQ(SoxStat(path, "Maximum amplitude"), 0.0);
  }
  // No temporary file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_path), fs::directory_iterator()), 2);
}

// Writing the silence makes no sound of the lesson: the sound the input goes to stays its target.
TEST_F(AudioFiles, WritingTheSilenceLeavesTheInputsSoundItsTarget) {
  const boost::shared_ptr<QvAudio> spLessons = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(spLessons->Get_bTarget());
  ASSERT_TRUE(QvAudio::Gen_AutoAudioFiles(m_path.wstring().c_str()));
  EXPECT_TRUE(spLessons->Get_bTarget());
}

// Two programs started from one build may both find the files missing from its resource folder
// and write them at the same time: a reader beside them finds no file or a whole one, never a
// part, and no writer's temporary is left.
TEST_F(AudioFiles, AutomaticAudioFilesWrittenAtOnceAreAlwaysWhole) {
  const fs::path reference = m_path / "reference";
  fs::create_directory(reference);
  ASSERT_TRUE(QvAudio::Gen_AutoAudioFiles(reference.wstring().c_str()));
  const std::uintmax_t nWhole = fs::file_size(reference / "kd_autoaudio_10_secs.wav");
  const fs::path path = m_path / "kd_autoaudio_10_secs.wav";
  std::atomic<bool> bWriting{true};
  std::atomic<int> nParts{0}, nWholes{0};
  std::thread reader([&] {
    while (bWriting) {
      std::error_code ec;
      const std::uintmax_t n = fs::file_size(path, ec);
      if (ec) continue;
      ++(n == nWhole ? nWholes : nParts);
    }
  });
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i)
    writers.emplace_back([&] {
      for (int n = 0; n < 5; ++n) EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(m_path.wstring().c_str()));
    });
  for (std::thread& writer : writers) writer.join();
  bWriting = false;
  reader.join();
  EXPECT_EQ(nParts, 0) << nWholes << " whole readings";
  EXPECT_EQ(fs::file_size(path), nWhole);
  EXPECT_EQ(Soxi("-s", path), "441000");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_path), fs::directory_iterator()), 3);  // the reference too
}

TEST_F(AudioFiles, AutomaticAudioFilesNeedAFolder) {
  const fs::path file = m_path / "notes.txt";
  std::ofstream(file) << "x";
  EXPECT_FALSE(QvAudio::Gen_AutoAudioFiles(file.wstring().c_str()));
  EXPECT_FALSE(QvAudio::Gen_AutoAudioFiles((m_path / "missing").wstring().c_str()));
  // Without a folder the panel asks; a cancel writes nothing, a chosen folder gets both files.
  QvTestPanels::CancelFilePanel();
  EXPECT_FALSE(QvAudio::Gen_AutoAudioFiles(nullptr));
  EXPECT_EQ(std::distance(fs::directory_iterator(m_path), fs::directory_iterator()), 1);
  QvTestPanels::AnswerFilePanel(m_path.wstring());
  EXPECT_TRUE(QvAudio::Gen_AutoAudioFiles(nullptr));
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 2u);
  EXPECT_TRUE(QvTestPanels::FilePanels()[1].bChooseFolders);
  EXPECT_TRUE(fs::exists(m_path / "kd_autoaudio_10_secs.wav"));
}

}  // namespace
