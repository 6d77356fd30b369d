// Compressed sound read whole through the FFmpeg decoder, against ffprobe: MP3 and AAC files made
// by the ffmpeg tool read with the frames ffprobe decodes, its rate and channels, the samples of
// ffmpeg's own decoding; a missing or damaged file is said once and returns nothing; an audio item
// takes the file through the file service.
#include "sound/QvOSDependent_MP3_MP4.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "QvMovieFFmpeg.h"
#include "basics/QvUtf8.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

struct qvProbe {
  std::uint32_t nFrames = 0;
  double fRate = 0.0;
  std::uint32_t nChannels = 0;
};

// What ffprobe says of the first sound stream: its rate and channels, and the frames its decoder
// gives (the sum of the decoded frames' samples: an MP3's encoder delay and padding left out).
qvProbe Probe(const fs::path& path) {
  qvProbe probe;
  int iStatus = 0;
  std::istringstream stream(QvRunProgram({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                          "stream=sample_rate,channels", "-of", "default=nw=1:nk=1", path.string()},
                                         &iStatus, false));
  stream >> probe.fRate >> probe.nChannels;
  std::istringstream frames(QvRunProgram({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "a:0", "-show_frames",
                                          "-show_entries", "frame=nb_samples", "-of", "csv=p=0", path.string()},
                                         &iStatus, false));
  for (std::uint32_t n = 0; frames >> n;) probe.nFrames += n;
  return probe;
}

// ffmpeg's own decoding of the file, interleaved floats.
std::vector<float> FfmpegSamples(const fs::path& path) {
  int iStatus = 0;
  const std::string szBytes =
      QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", path.string(), "-f", "f32le", "-"}, &iStatus, false);
  std::vector<float> vf(szBytes.size() / sizeof(float));
  std::memcpy(vf.data(), szBytes.data(), vf.size() * sizeof(float));
  return vf;
}

class QvMp3Mp4Test : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_fsFolder = QvTestScratchPath("mp3mp4");
    fs::create_directories(s_fsFolder);
    // A second of 44100 stereo frames: 440 Hz left, 660 Hz right.
    const std::vector<std::string> vszTone = {"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                              "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*660*t):s=44100:d=1"};
    for (const auto& c : std::vector<std::pair<std::string, std::string>>{{"tone.mp3", "libmp3lame"}, {"tone.m4a", "aac"}}) {
      std::vector<std::string> vsz = vszTone;
      vsz.insert(vsz.end(), {"-c:a", c.second, (s_fsFolder / c.first).string()});
      int iStatus = 0;
      QvRunProgram(vsz, &iStatus);
      ASSERT_EQ(iStatus, 0) << c.first;
    }
    std::ofstream(s_fsFolder / "damaged.mp3", std::ios::binary) << std::string(4000, '\x5A');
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

  static fs::path s_fsFolder;
  std::optional<QvScopedHost<QvAudioDecoder>> m_scopedDecoder;
};

fs::path QvMp3Mp4Test::s_fsFolder;

TEST_F(QvMp3Mp4Test, CompressedSoundReadsWithTheFramesRateAndChannelsFfprobeGives) {
  for (const char* szName : {"tone.mp3", "tone.m4a"}) {
    SCOPED_TRACE(szName);
    const fs::path path = s_fsFolder / szName;
    const qvProbe probe = Probe(path);
    std::uint32_t nFrames = 0, nChannels = 0;
    double fRate = 0.0;
    const std::unique_ptr<float[]> pf = QvOSDependent_MP3_MP4::Read(QvUtf8::Decode(path.string()), nFrames, fRate, nChannels);
    ASSERT_TRUE(pf);
    EXPECT_EQ(nFrames, probe.nFrames);
    EXPECT_DOUBLE_EQ(fRate, probe.fRate);
    EXPECT_EQ(nChannels, probe.nChannels);
    EXPECT_EQ(nChannels, 2u);
    // Interleaved 32-bit floats, sample for sample what ffmpeg decodes.
    const std::vector<float> vfExpected = FfmpegSamples(path);
    ASSERT_EQ(vfExpected.size(), std::size_t(nFrames) * nChannels);
    double fWorst = 0.0;
    for (std::size_t zi = 0; zi < vfExpected.size(); ++zi) fWorst = std::max(fWorst, double(std::fabs(pf[zi] - vfExpected[zi])));
    EXPECT_LT(fWorst, 1e-6);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
}

// A name that is no UTF-8 (Latin-1 "caf\xE9") reaches the decoder with its own bytes.
TEST_F(QvMp3Mp4Test, ALatinOneNameReadsAsItsFile) {
  const fs::path path = s_fsFolder / "caf\xE9.mp3";
  fs::copy_file(s_fsFolder / "tone.mp3", path, fs::copy_options::overwrite_existing);
  std::uint32_t nFrames = 0, nChannels = 0;
  double fRate = 0.0;
  ASSERT_TRUE(QvOSDependent_MP3_MP4::Read(QvUtf8::DecodeName(path.native()), nFrames, fRate, nChannels));
  EXPECT_EQ(nFrames, Probe(s_fsFolder / "tone.mp3").nFrames);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvMp3Mp4Test, AFileThatDoesNotReadIsSaidOnceAndLeavesTheOutputs) {
  for (const char* szName : {"missing.mp3", "damaged.mp3"}) {
    SCOPED_TRACE(szName);
    QvTestPanels::Clear();
    std::uint32_t nFrames = 7, nChannels = 9;
    double fRate = 3.0;
    const std::wstring wszPath = QvUtf8::Decode((s_fsFolder / szName).string());
    EXPECT_FALSE(QvOSDependent_MP3_MP4::Read(wszPath, nFrames, fRate, nChannels));
    EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"error opening file\n"});
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    EXPECT_NE(QvTestPanels::Messages().front().find(wszPath), std::wstring::npos);
    EXPECT_EQ(nFrames, 7u);
    EXPECT_EQ(nChannels, 9u);
    EXPECT_EQ(fRate, 3.0);
  }
}

TEST_F(QvMp3Mp4Test, AnAudioItemTakesAnMp3ThroughTheFileService) {
  const fs::path path = s_fsFolder / "tone.mp3";
  boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"");
  boost::shared_ptr<QvMediaEntry> spEntry;
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOAudio_Read(QvUtf8::Decode(path.string()).c_str(), spAudio, spEntry));
  EXPECT_EQ(spAudio->Get_nFrames(), Probe(path).nFrames);
  EXPECT_EQ(spAudio->Get_nChannels(), 2u);
  EXPECT_DOUBLE_EQ(spAudio->Get_fSampleRate(), 44100.0);
  EXPECT_FALSE(spAudio->Get_bModified());
  // A file that does not read leaves the item without sound.
  boost::shared_ptr<QvAudio> spOther = boost::make_shared<QvAudio>(L"");
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOAudio_Read(QvUtf8::Decode((s_fsFolder / "damaged.mp3").string()).c_str(),
                                                          spOther, spEntry));
  EXPECT_EQ(spOther->Get_pfFrames(), nullptr);
}

}  // namespace
