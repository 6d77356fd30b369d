// The sound of movies in playback, through the FFmpeg decoder: movies made by the ffmpeg tool with
// known tones decode as ffmpeg itself decodes them (to 44100 Hz stereo), and on the in-process
// stream a movie and a sound file mix into their clamped sum, from the start and after a seek; a
// movie without sound adds nothing and a damaged one is said once while the rest plays; Play sounds
// the slide's movies with the display link.
#include "QvMovieFFmpeg.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

// A file made by the ffmpeg tool from its arguments; false when it fails. The tool finds its own
// libraries where a run of these tests hides FFmpeg's from the program.
bool Make(std::vector<std::string> vszArgs, const fs::path& fsOut) {
  vszArgs.insert(vszArgs.begin(), {"/usr/bin/env", "-u", "LD_LIBRARY_PATH", "/usr/bin/ffmpeg", "-v", "error", "-y"});
  vszArgs.push_back(fsOut.string());
  int iStatus = -1;
  const std::string szOut = QvRunProgram(vszArgs, &iStatus, true);
  EXPECT_EQ(iStatus, 0) << szOut;
  return iStatus == 0;
}

// The movie's sound as ffmpeg decodes it to 44100 Hz stereo, in -1..1.
std::vector<double> FfmpegSamples(const fs::path& fsMovie) {
  const fs::path fsRaw = QvTestScratchPath(fsMovie.filename().string() + ".raw");
  if (!Make({"-i", fsMovie.string(), "-vn", "-f", "s16le", "-ac", "2", "-ar", "44100"}, fsRaw)) return {};
  std::ifstream in(fsRaw, std::ios::binary);
  const std::string szBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> v(szBytes.size() / 2);
  for (std::size_t zi = 0; zi < v.size(); ++zi) {
    std::int16_t n = 0;
    std::copy_n(szBytes.data() + 2 * zi, 2, reinterpret_cast<char*>(&n));
    v[zi] = n / 32768.0;
  }
  fs::remove(fsRaw);
  return v;
}

bool Eventually(const std::function<bool()>& fnCondition) {
  for (int zi = 0; zi < 5000; ++zi) {
    if (fnCondition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return fnCondition();
}

class QvMovieSoundTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_fsFolder = QvTestScratchPath("movie-sound");
    fs::create_directories(s_fsFolder);
    // A second of pictures with a stereo sound: 440 Hz on the left, 660 Hz on the right, loud.
    // PCM at the stream's rate in a QuickTime file, and AAC at 48 kHz in an MPEG-4 file.
    const std::vector<std::string> vszSources = {
        "-f", "lavfi", "-i", "color=c=blue:s=32x32:r=10:d=1", "-f", "lavfi", "-i",
        "aevalsrc=0.7*sin(2*PI*440*t)|0.7*sin(2*PI*660*t):s=48000:d=1", "-map", "0:v", "-map", "1:a"};
    std::vector<std::string> vszPcm = vszSources, vszAac = vszSources;
    vszPcm.insert(vszPcm.end(), {"-c:v", "png", "-c:a", "pcm_s16le", "-ar", "44100"});
    vszAac.insert(vszAac.end(), {"-c:v", "mpeg4", "-c:a", "aac", "-b:a", "192k"});
    ASSERT_TRUE(Make(vszPcm, Pcm()));
    ASSERT_TRUE(Make(vszAac, Aac()));
    ASSERT_TRUE(Make({"-f", "lavfi", "-i", "color=c=red:s=16x16:r=10:d=1", "-c:v", "png"}, Silent()));
    // A sound file to mix with: 550 Hz on both sides, loud enough that the sum clips.
    ASSERT_TRUE(Make({"-f", "lavfi", "-i", "aevalsrc=0.9*sin(2*PI*550*t):s=44100:d=1", "-ac", "2", "-c:a", "pcm_s16le"},
                     Wav()));
    // The QuickTime movie cut short in its middle: its index is gone.
    std::ifstream in(Pcm(), std::ios::binary);
    std::string szBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    szBytes.resize(szBytes.size() / 2);
    std::ofstream(Damaged(), std::ios::binary) << szBytes;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_fsFolder, ec);
  }
  void SetUp() override {
    m_scopedDecoder.emplace(QvMovieFFmpeg::New_spAudioDecoder());
    QvTestPanels::Clear();
  }
  void TearDown() override { QvTestPanels::Clear(); }

  static fs::path Pcm() { return s_fsFolder / "pcm.mov"; }
  static fs::path Aac() { return s_fsFolder / "aac.mp4"; }
  static fs::path Silent() { return s_fsFolder / "silent.mov"; }
  static fs::path Damaged() { return s_fsFolder / "damaged.mov"; }
  static fs::path Wav() { return s_fsFolder / "tone.wav"; }

  static fs::path s_fsFolder;
  std::optional<QvScopedHost<QvAudioDecoder>> m_scopedDecoder;
};

fs::path QvMovieSoundTest::s_fsFolder;

// The stream's side: the in-process devices and a session of the sound I/O of the test's own.
class QvMovieSoundPlaybackTest : public QvMovieSoundTest {
protected:
  void SetUp() override {
    QvMovieSoundTest::SetUp();
    m_spDevices = boost::make_shared<QvSoundDevicesInProcess>();
    qvAudioDeviceInfo speakers;
    speakers.bProbed = true;
    speakers.nOutputChannels = 2;
    speakers.bDefaultOutput = true;
    m_spDevices->Set_vAudioDevices({speakers});
    m_scopedDevices.emplace(m_spDevices);
    m_spIO = QvSoundIO::Get_spSoundIO();
    m_spIO->ShutDown();
    m_spIO->Reset();
    m_scopedNotShuttingDown.emplace(QvSoundIO::m_bShuttingDown, false);
    m_scopedVolume.emplace(m_spIO->m_fVolume, 1.0f);
    testing::internal::CaptureStdout();
    m_spIO->Init();
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvMovieSoundTest::TearDown();
  }
  void Play(const std::vector<fs::path>& vPaths) {
    std::vector<std::wstring> vwsz;
    for (const fs::path& path : vPaths) vwsz.push_back(QvUtf8::Decode(path.string()));
    ASSERT_TRUE(m_spIO->Audio_Play(vwsz, 1, 44100.0f, true));
    ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the stream never ran";
  }
  std::vector<double> Drive(unsigned nBuffers) {
    std::vector<double> vOut;
    for (unsigned zi = 0; zi < nBuffers; ++zi)
      if (m_spDevices->Drive(512, &vOut) != 0) break;
    return vOut;
  }

  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
  boost::shared_ptr<QvSoundIO> m_spIO;
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
  std::optional<QvScopedValue<std::atomic<bool>>> m_scopedNotShuttingDown;
  std::optional<QvScopedValue<std::atomic<float>>> m_scopedVolume;
};

// The samples of a sound file as libsndfile reads them, interleaved.
std::vector<double> SndfileSamples(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* pFile = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(pFile, nullptr) << path;
  if (!pFile) return {};
  std::vector<double> v(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_double(pFile, v.data(), info.frames);
  sf_close(pFile);
  return v;
}

}  // namespace

TEST_F(QvMovieSoundTest, AMoviesSoundDecodesAsFfmpegDecodesItToTheStreamsFormat) {
  for (const fs::path& fsMovie : {Pcm(), Aac()}) {
    SCOPED_TRACE(fsMovie.filename().string());
    const std::vector<double> vExpected = FfmpegSamples(fsMovie);
    ASSERT_GT(vExpected.size(), 2u * 44000u);
    QvAudioReader reader;
    std::string szWhy;
    ASSERT_TRUE(reader.Open(fsMovie, 44100, 2, &szWhy)) << szWhy;
    EXPECT_EQ(reader.Get_nChannels(), 2u);
    const std::vector<double>& vGot = reader.Get_vfSamples();
    EXPECT_NEAR(static_cast<double>(vGot.size()), static_cast<double>(vExpected.size()), 2.0 * 64);
    const std::size_t n = std::min(vGot.size(), vExpected.size());
    double fWorst = 0.0;
    for (std::size_t zi = 0; zi < n; ++zi) fWorst = std::max(fWorst, std::fabs(vGot[zi] - vExpected[zi]));
    // The resampler is the same library's: only the last bit of 16 differs.
    EXPECT_LT(fWorst, 2.0 / 32768.0);
    // The sides stay apart, at their level: in the middle 0.8 s (away from the codec's edges) the
    // left's 440 Hz crosses zero 704 times, the right's 660 Hz 1056 times.
    unsigned anCrossings[2] = {0, 0};
    double afPeak[2] = {0.0, 0.0};
    for (std::size_t zi = 2 * 4410; zi < std::min<std::size_t>(n, 2 * 39690); ++zi) {
      anCrossings[zi % 2] += (vGot[zi] >= 0.0) != (vGot[zi - 2] >= 0.0);
      afPeak[zi % 2] = std::max(afPeak[zi % 2], std::fabs(vGot[zi]));
    }
    // At least the tone's 0.7 less a lossy codec's share (which may as well overshoot).
    EXPECT_GT(afPeak[0], 0.65);
    EXPECT_GT(afPeak[1], 0.65);
    EXPECT_NEAR(anCrossings[0], 704.0, 4.0);
    EXPECT_NEAR(anCrossings[1], 1056.0, 4.0);
  }
}

TEST_F(QvMovieSoundTest, AMovieWithoutSoundOpensEmptyAndADamagedOneIsRefusedWithAReason) {
  QvAudioReader reader;
  std::string szWhy;
  ASSERT_TRUE(reader.Open(Silent(), 44100, 2, &szWhy)) << szWhy;
  EXPECT_EQ(reader.Get_nFrames(), 0u);
  EXPECT_TRUE(reader.Get_bFinished());
  double afBuffer[2 * 16];
  std::fill(std::begin(afBuffer), std::end(afBuffer), 0.25);
  reader.Tick(afBuffer, 16, true);
  EXPECT_TRUE(std::all_of(std::begin(afBuffer), std::end(afBuffer), [](double f) { return f == 0.25; }));
  for (const fs::path& fsBad : {Damaged(), s_fsFolder / "missing.mov"}) {
    szWhy.clear();
    EXPECT_FALSE(reader.Open(fsBad, 44100, 2, &szWhy)) << fsBad;
    EXPECT_FALSE(szWhy.empty()) << fsBad;
  }
}

// Run again by CTest with a file of FFmpeg's utility library's name that is no library found first
// by the loader (QV_TEST_HIDDEN_LIBRARY names it); skipped where the library is there. A movie's
// sound and a sound file (converted by the same library) are refused, each naming the library, and
// the log says once that movies are off.
TEST_F(QvMovieSoundTest, WithoutFFmpegAMovieAndASoundFileAreRefusedNamingTheLibrary) {
  const char* szHidden = std::getenv("QV_TEST_HIDDEN_LIBRARY");
  if (!szHidden) GTEST_SKIP() << "FFmpeg's libraries are there";
  const QvTestLog log;
  QvAudioReader reader;
  for (int zi = 0; zi < 2; ++zi)
    for (const fs::path& fsFile : {Pcm(), Wav()}) {
      SCOPED_TRACE(fsFile.filename().string());
      std::string szWhy;
      EXPECT_FALSE(reader.Open(fsFile, 44100, 2, &szWhy));
      EXPECT_NE(szWhy.find(szHidden), std::string::npos) << szWhy;
      EXPECT_NE(szWhy.find(fsFile == Pcm() ? "movies are off (" : "FFmpeg's resampler is missing ("), std::string::npos)
          << szWhy;
    }
  unsigned n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(L"Movies are off: ", 0) == 0;
  EXPECT_EQ(n, 1u);
}

TEST_F(QvMovieSoundPlaybackTest, AMovieAndASoundFileMixIntoTheirClampedSumAndSeekTogether) {
  const std::vector<double> vMovie = FfmpegSamples(Pcm()), vWav = SndfileSamples(Wav());
  ASSERT_FALSE(vMovie.empty());
  ASSERT_FALSE(vWav.empty());
  const auto expected = [&](std::size_t zi) {
    const double fMovie = zi < vMovie.size() ? vMovie[zi] : 0.0, fWav = zi < vWav.size() ? vWav[zi] : 0.0;
    return std::clamp(fMovie + fWav, -1.0, 1.0);
  };
  Play({Wav(), Pcm()});
  const std::vector<double> vOut = Drive(40);
  ASSERT_EQ(vOut.size(), 40u * 512u * 2u);
  unsigned nClamped = 0;
  for (std::size_t zi = 0; zi < vOut.size(); ++zi) {
    nClamped += std::fabs(vMovie[zi] + vWav[zi]) > 1.0;
    ASSERT_NEAR(vOut[zi], expected(zi), 2.0 / 32768.0) << "sample " << zi;
  }
  EXPECT_GT(nClamped, 100u) << "the sounds never went past full scale together";
  // A seek, as the display link's does, moves both to the same frame.
  m_spIO->Audio_Seek(0.5);
  const std::vector<double> vAfter = Drive(4);
  ASSERT_EQ(vAfter.size(), 4u * 512u * 2u);
  for (std::size_t zi = 0; zi < vAfter.size(); ++zi)
    ASSERT_NEAR(vAfter[zi], expected(22050u * 2u + zi), 2.0 / 32768.0) << "sample " << zi << " after the seek";
}

TEST_F(QvMovieSoundPlaybackTest, ASilentMovieAddsNothingAndADamagedOneIsSaidOnceWhileTheRestPlays) {
  const std::vector<double> vWav = SndfileSamples(Wav());
  Play({Wav(), Silent(), Damaged()});
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  ASSERT_EQ(vMessages.size(), 1u);
  EXPECT_NE(vMessages[0].find(L"\"" + QvUtf8::Decode(Damaged().string()) + L"\" cannot be played"), std::wstring::npos)
      << QvUtf8::Encode(vMessages[0]);
  const std::vector<double> vOut = Drive(10);
  ASSERT_EQ(vOut.size(), 10u * 512u * 2u);
  for (std::size_t zi = 0; zi < vOut.size(); ++zi) ASSERT_NEAR(vOut[zi], vWav[zi], 1e-9) << "sample " << zi;
}

namespace {
// A stand-in for the front end's frame timer: it never fires, the test ticks nothing.
class QvIdleTimer : public QvDisplayLinkTimer {};
}  // namespace

// The real road of Play > Play: a saved lesson whose slide shows a movie on a movie track and in a
// canvas cell, and a silent movie beside it.
TEST_F(QvMovieSoundPlaybackTest, PlaySoundsTheSlidesMoviesEachFileOnce) {
  const QvScopedHost<QvMovieEditor> scopedEditor{QvMovieFFmpeg::New_spEditor()};
  QvOSDisplayLink& link = *QvOSDisplayLink::Get_spOSDisplayLink();
  link.Stop();
  link.Set_spTimer(boost::make_shared<QvIdleTimer>());
  QvLibraryItemHost::Install();
  QvLibrary::Get_spLibrary()->Clear();
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  spManager->Reset();
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const fs::path fsLesson = s_fsFolder / "Play.lesson";
  QvTestPanels::AnswerFilePanel(QvUtf8::Decode(fsLesson.string()));
  ASSERT_EQ(spManager->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  for (const fs::path& fsMovie : {Pcm(), Silent()}) {
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->AddFile(QvLibrary::Get_spTargetProject(), QvBoostPath(fsMovie), false,
                                                      spEntry, false));
    const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack_ByMediaEntry(spEntry);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    ASSERT_TRUE(spTrack && spCanvas);
    spCanvas->Add_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0)->Set_spImageTrack(spTrack, false);
  }
  QvTestPanels::Clear();
  ASSERT_EQ(spManager->Execute(L"playback", L"play,0.0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(link.Get_bRunning());
  ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the movie's sound never started";
  const std::vector<double> vOut = Drive(8), vMovie = FfmpegSamples(Pcm());
  ASSERT_EQ(vOut.size(), 8u * 512u * 2u);
  ASSERT_GE(vMovie.size(), vOut.size());
  // Heard once, though both its track and its cell show it; the silent movie adds nothing.
  for (std::size_t zi = 0; zi < vOut.size(); ++zi) ASSERT_NEAR(vOut[zi], vMovie[zi], 2.0 / 32768.0) << "sample " << zi;
  // (Without a synthesizer here the slide's MIDI says so; no movie is said to fail.)
  for (const std::wstring& wsz : QvTestPanels::Messages())
    EXPECT_EQ(wsz.find(L"cannot be played"), std::wstring::npos) << QvUtf8::Encode(wsz);
  // The second Play stops the link and the sound with it.
  ASSERT_EQ(spManager->Execute(L"playback", L"play,0.0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(link.Get_bRunning());
  EXPECT_FALSE(m_spIO->m_bPlaying);
  link.Set_spTimer({});
  link.Set_fnOnFrame({});
  link.Set_fnOnEnd({});
  link.Set_fnOnStop({});
  QvLibrary::Get_spLibrary()->Clear();
}
