// Audio playback through the in-process output stream, whose callback the test drives as the audio
// library's thread would: the mix of two tones made by sox against the clamped sum of their samples
// as libsndfile reads them, the conversion of other rates and channel counts, the files libsndfile
// refuses handed to a stand-in of the platform's movie decoder, the played fraction
// against the frames the stream consumed, the meters, muting, the end and the loop of a playback, a
// MIDI file played through its rendering, a stream that does not open, the Timeline scrolled back
// at the end, and the time texts.
//
// ---- Mixing ----
// ---- Position, meters and the end ----
// ---- No device ----
// ---- Time texts ----
#include "sound/GSOUND_IO.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "sound/GSOUND_SYNTH.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

using Devices = QvSoundDevicesInProcess;

// A tone by sox: sine of a frequency and an amplitude, of a rate, channels and length.
std::filesystem::path Tone(const std::string& szName, int nHz, double fAmplitude, int nRate, int nChannels,
                           double fSeconds) {
  const std::filesystem::path path = QvTestScratchPath(szName + ".wav");
  int iStatus = 0;
  // No dither: a silent tone is all zeros.
  QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", std::to_string(nRate), "-c", std::to_string(nChannels), "-b", "16",
                path.string(), "synth", std::to_string(fSeconds), "sine", std::to_string(nHz), "vol",
                std::to_string(fAmplitude)},
               &iStatus);
  EXPECT_EQ(iStatus, 0) << "sox made no " << path;
  return path;
}

// The samples of a file as libsndfile reads them, interleaved.
std::vector<double> Samples(const std::filesystem::path& path, int* pnChannels = nullptr) {
  SF_INFO info{};
  SNDFILE* pFile = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(pFile, nullptr) << path;
  if (!pFile) return {};
  std::vector<double> v(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_double(pFile, v.data(), info.frames);
  sf_close(pFile);
  if (pnChannels) *pnChannels = info.channels;
  return v;
}

// Waits (for long enough on a loaded machine, never as a measure of speed) until the condition holds.
bool Eventually(const std::function<bool()>& fnCondition) {
  for (int zi = 0; zi < 5000; ++zi) {
    if (fnCondition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return fnCondition();
}

class QvPlaybackTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<Devices>();
    qvAudioDeviceInfo speakers;
    speakers.bProbed = true;
    speakers.nOutputChannels = 2;
    speakers.bDefaultOutput = true;
    m_spDevices->Set_vAudioDevices({speakers});
    m_scopedDevices.emplace(m_spDevices);
    m_spIO = QvSoundIO::Get_spSoundIO();
    Restart();
  }
  // A session of its own: what the last test left shut down, and the stream's callback no longer
  // refusing to mix because a shut-down was under way.
  void Restart() {
    m_spIO->ShutDown();
    m_spIO->Reset();
    m_scopedNotShuttingDown.reset();
    m_scopedNotShuttingDown.emplace(QvSoundIO::m_bShuttingDown, false);
    QvTestPanels::Clear();
    testing::internal::CaptureStdout();
    m_spIO->Init();
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
  }
  // Plays the files and waits until the playback thread has the stream running.
  void Play(const std::vector<std::filesystem::path>& vPaths) {
    std::vector<std::wstring> vwsz;
    for (const std::filesystem::path& path : vPaths) vwsz.push_back(QvUtf8::Decode(path.string()));
    ASSERT_TRUE(m_spIO->Audio_Play(vwsz, 1, 44100.0f, true));
    ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the stream never ran";
    EXPECT_EQ(m_spDevices->Get_StreamParams().nSampleRate, 44100u);
    EXPECT_EQ(m_spDevices->Get_StreamParams().nOutputChannels, 2u);
  }
  // Drives buffers of 512 frames until the callback asks to stop (or n buffers); the output.
  std::vector<double> Drive(unsigned nBuffers = 100000) {
    std::vector<double> vOut;
    for (unsigned zi = 0; zi < nBuffers; ++zi)
      if (m_spDevices->Drive(512, &vOut) != 0) break;
    return vOut;
  }

  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
  std::optional<QvScopedValue<std::atomic<bool>>> m_scopedNotShuttingDown;
  boost::shared_ptr<Devices> m_spDevices;
  boost::shared_ptr<QvSoundIO> m_spIO;
};

}  // namespace

// ---- Mixing ----

TEST_F(QvPlaybackTest, TwoTonesMixSampleBySampleClampedToFullScale) {
  // Two loud tones: their sum goes past full scale wherever both swing the same way.
  const std::filesystem::path a = Tone("mix_a", 440, 0.7, 44100, 2, 0.25);
  const std::filesystem::path b = Tone("mix_b", 660, 0.7, 44100, 2, 0.25);
  const std::vector<double> vA = Samples(a), vB = Samples(b);
  ASSERT_EQ(vA.size(), vB.size());
  Play({a, b});
  const std::vector<double> vOut = Drive();
  ASSERT_GE(vOut.size(), vA.size());
  unsigned nClamped = 0;
  for (std::size_t zi = 0; zi < vA.size(); ++zi) {
    const double fSum = vA[zi] + vB[zi];
    nClamped += std::fabs(fSum) > 1.0;
    ASSERT_NEAR(vOut[zi], std::clamp(fSum, -1.0, 1.0), 1e-6) << "sample " << zi;
  }
  EXPECT_GT(nClamped, 100u) << "the tones never went past full scale together";
  // After the first file's end only silence follows.
  for (std::size_t zi = vA.size(); zi < vOut.size(); ++zi) ASSERT_EQ(vOut[zi], 0.0);
}

// A few samples claiming 1 Hz were resampled into gigabytes of frames, and a header claiming 598 MHz
// made the resampler's filter as large; a sound longer than a reader keeps is cut at ten minutes.
TEST_F(QvPlaybackTest, AReaderRefusesRatesNoSoundHasAndKeepsTenMinutesAtMost) {
  QvAudioReader reader;
  std::string szWhy;
  for (const double fRate : {1.0, 999.0, 768001.0, 598279112.0}) {
    szWhy.clear();
    EXPECT_FALSE(reader.Open_Samples(std::vector<float>(1000, 0.25f), fRate, 2, 44100, 2, &szWhy)) << fRate;
    EXPECT_NE(szWhy.find("sample rate"), std::string::npos) << fRate << ": " << szWhy;
  }
  ASSERT_TRUE(reader.Open_Samples(std::vector<float>(7680, 0.25f), 768000.0, 1, 44100, 2, &szWhy)) << szWhy;
  EXPECT_NEAR(static_cast<double>(reader.Get_nFrames()), 441.0, 64.0);
  ASSERT_TRUE(reader.Open_Samples(std::vector<float>(1000, 0.25f), 1000.0, 1, 44100, 2, &szWhy)) << szWhy;
  EXPECT_NEAR(static_cast<double>(reader.Get_nFrames()), 44100.0, 64.0);
  // 11 minutes at 1 kHz: the reader keeps 10 of them, at the stream's rate.
  ASSERT_TRUE(reader.Open_Samples(std::vector<float>(11 * 60 * 1000, 0.0f), 1000.0, 1, 44100, 2, &szWhy)) << szWhy;
  EXPECT_NEAR(static_cast<double>(reader.Get_nFrames()), 10.0 * 60.0 * 44100.0, 64.0);
}

TEST_F(QvPlaybackTest, EverySoundIsConvertedToTheStreamsRateAndChannels) {
  // A mono tone at half the rate: as long in time, twice the frames, the same on both sides.
  const std::filesystem::path mono = Tone("mono", 440, 0.5, 22050, 1, 0.5);
  QvAudioReader reader;
  std::string szWhy;
  ASSERT_TRUE(reader.Open(mono, 44100, 2, &szWhy)) << szWhy;
  EXPECT_EQ(reader.Get_nChannels(), 2u);
  EXPECT_NEAR(static_cast<double>(reader.Get_nFrames()), 22050.0, 64.0);
  const std::vector<double>& v = reader.Get_vfSamples();
  double fPeak = 0.0;
  for (std::size_t zi = 0; zi + 1 < v.size(); zi += 2) {
    ASSERT_DOUBLE_EQ(v[zi], v[zi + 1]) << "frame " << zi / 2;
    fPeak = std::max(fPeak, std::fabs(v[zi]));
  }
  // A mono take is heard at its own level on each side, not 3 dB down.
  EXPECT_NEAR(fPeak, 0.5, 0.02);
  // A file that is no sound is refused with the reason.
  const std::filesystem::path text = QvTestScratchPath("not_a_sound.wav");
  { std::FILE* p = std::fopen(text.c_str(), "w"); std::fputs("no sound here", p); std::fclose(p); }
  EXPECT_FALSE(reader.Open(text, 44100, 2, &szWhy));
  EXPECT_FALSE(szWhy.empty());
}

TEST_F(QvPlaybackTest, AFirstFileThatDoesNotPlayIsSaidWithItsNameAndNothingPlays) {
  const std::wstring wszMissing = QvUtf8::Decode(QvTestScratchPath("missing.wav").string());
  EXPECT_FALSE(m_spIO->Audio_Play({wszMissing}, 1, 44100.0f, true));
  EXPECT_FALSE(m_spIO->m_bPlaying);
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  ASSERT_EQ(vMessages.size(), 1u);
  EXPECT_NE(vMessages[0].find(L"\"" + wszMissing + L"\" cannot be played"), std::wstring::npos);
}

namespace {
// A stand-in for the platform's movie decoder (the FFmpeg one is tested in tests/linux): it
// answers by the file's name and notes which files it was asked for.
class QvNamedDecoder : public QvAudioDecoder {
public:
  bool DecodeSound(const std::filesystem::path& wfsPath, std::vector<float>* pvfSamples, double* pfRate,
                   unsigned* pnChannels, std::string* pszWhy) override {
    const std::string szName = wfsPath.filename().string();
    m_vAsked.push_back(szName);
    if (szName.find("damaged.mov") != std::string::npos) {
      *pszWhy = "its sound cannot be decoded";
      return false;
    }
    if (szName.find("silent.mov") != std::string::npos) {
      *pnChannels = 0;
      return true;
    }
    // A second of mono at 22050 Hz, a quarter of full scale.
    pvfSamples->assign(22050, 0.25f);
    *pfRate = 22050.0;
    *pnChannels = 1;
    return true;
  }
  std::vector<std::string> m_vAsked;
};
}  // namespace

TEST_F(QvPlaybackTest, FilesLibsndfileRefusesGoToTheDecoderWhichConvertsTheirSoundOrSaysWhy) {
  const std::filesystem::path wav = Tone("decoder_wav", 440, 0.5, 44100, 2, 0.1);
  for (const char* szName : {"tone.mov", "silent.mov", "damaged.mov"}) {
    std::FILE* p = std::fopen(QvTestScratchPath(szName).c_str(), "w");
    std::fputs("a movie", p);
    std::fclose(p);
  }
  QvAudioReader reader;
  std::string szWhy;
  // Without a decoder a movie is libsndfile's to refuse.
  EXPECT_FALSE(reader.Open(QvTestScratchPath("tone.mov"), 44100, 2, &szWhy));
  EXPECT_FALSE(szWhy.empty());
  const boost::shared_ptr<QvNamedDecoder> spDecoder = boost::make_shared<QvNamedDecoder>();
  const QvScopedHost<QvAudioDecoder> scopedDecoder{boost::shared_ptr<QvAudioDecoder>(spDecoder)};
  ASSERT_TRUE(reader.Open(wav, 44100, 2, &szWhy)) << szWhy;
  EXPECT_TRUE(spDecoder->m_vAsked.empty()) << "a file libsndfile reads went to the decoder";
  const struct {
    const char* szName;
    bool bOpens;
    std::uint64_t nFrames;
  } aCases[] = {{"tone.mov", true, 44100}, {"silent.mov", true, 0}, {"damaged.mov", false, 0}, {"missing.mov", false, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    szWhy.clear();
    spDecoder->m_vAsked.clear();
    ASSERT_EQ(reader.Open(QvTestScratchPath(c.szName), 44100, 2, &szWhy), c.bOpens) << szWhy;
    // A file that is not there is libsndfile's to say so; the decoder is not asked.
    EXPECT_EQ(spDecoder->m_vAsked.size(), std::string(c.szName) == "missing.mov" ? 0u : 1u);
    if (!c.bOpens) {
      EXPECT_FALSE(szWhy.empty());
      continue;
    }
    EXPECT_EQ(reader.Get_nChannels(), 2u);
    EXPECT_NEAR(static_cast<double>(reader.Get_nFrames()), static_cast<double>(c.nFrames), 64.0);
    // The decoded sound at the stream's rate on both sides, at its own level (past the filter's edges).
    const std::vector<double>& v = reader.Get_vfSamples();
    for (std::size_t zi = 2 * 1000; zi + 2 * 1000 < v.size(); ++zi) ASSERT_NEAR(v[zi], 0.25, 1e-3) << "sample " << zi;
  }
  for (const char* szName : {"tone.mov", "silent.mov", "damaged.mov"}) std::filesystem::remove(QvTestScratchPath(szName));
}

TEST_F(QvPlaybackTest, AMovieWithoutSoundNeitherPlaysNorEndsThePlaybackOfTheOthers) {
  for (const char* szName : {"tone.mov", "silent.mov"}) {
    std::FILE* p = std::fopen(QvTestScratchPath(szName).c_str(), "w");
    std::fputs("a movie", p);
    std::fclose(p);
  }
  const QvScopedHost<QvAudioDecoder> scopedDecoder{boost::shared_ptr<QvAudioDecoder>(boost::make_shared<QvNamedDecoder>())};
  // Alone it plays nothing, and that is no fault to report.
  const std::wstring wszSilent = QvUtf8::Decode(QvTestScratchPath("silent.mov").string());
  EXPECT_FALSE(m_spIO->Audio_Play({wszSilent}, 1, 44100.0f, true));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // Named first, it does not give the playback its length of nothing: the next one does.
  Play({QvTestScratchPath("silent.mov"), QvTestScratchPath("tone.mov")});
  EXPECT_NEAR(static_cast<double>(m_spIO->m_nFrames), 44100.0, 64.0);
  const std::vector<double> vOut = Drive(20);
  ASSERT_EQ(vOut.size(), 20u * 512u * 2u);
  for (std::size_t zi = 2 * 1000; zi < vOut.size(); ++zi) ASSERT_NEAR(vOut[zi], 0.25, 1e-3) << "sample " << zi;
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  for (const char* szName : {"tone.mov", "silent.mov"}) std::filesystem::remove(QvTestScratchPath(szName));
}

// ---- Position, meters and the end ----

TEST_F(QvPlaybackTest, ThePlayedFractionIsTheFramesTheStreamConsumed) {
  const std::filesystem::path tone = Tone("position", 440, 0.5, 44100, 2, 1.0);
  Play({tone});
  const double fFrames = m_spIO->m_nFrames;
  ASSERT_GT(fFrames, 0.0);
  for (const unsigned nBuffers : {10u, 25u, 40u}) {
    SCOPED_TRACE(nBuffers);
    const unsigned nBefore = m_spIO->m_nFrame;
    Drive(nBuffers);
    EXPECT_EQ(m_spIO->m_nFrame - nBefore, nBuffers * 512u);
    const double fExpected = static_cast<float>(m_spIO->m_nFrame) / static_cast<float>(fFrames);
    EXPECT_TRUE(Eventually([&] { return std::fabs(m_spIO->m_fPlayed - fExpected) < 1e-6; }))
        << m_spIO->m_fPlayed << " for " << fExpected;
  }
}

TEST_F(QvPlaybackTest, MetersReadMagnitudesAndAStoppedStreamReadsZero) {
  const std::filesystem::path silence = Tone("silence", 440, 0.0, 44100, 2, 0.5);
  const std::filesystem::path loud = Tone("loud", 440, 0.8, 44100, 2, 0.5);
  Play({silence});
  Drive(4);
  EXPECT_FLOAT_EQ(m_spIO->m_fLevelLeft, 0.5f);
  EXPECT_FLOAT_EQ(m_spIO->m_fLevelRight, 0.5f);
  m_spIO->Transport_Stop();
  EXPECT_EQ(m_spDevices->Drive(512, nullptr), 1);
  EXPECT_FLOAT_EQ(m_spIO->m_fLevelLeft, 0.0f);
  Restart();
  Play({loud});
  Drive(4);
  // The mean magnitude of a sine is 2/pi of its peak: (0.8 × 2/pi + 1) / 2 on this scale.
  EXPECT_NEAR(m_spIO->m_fLevelLeft, (0.8 * 2.0 / M_PI + 1.0) / 2.0, 0.01);
  EXPECT_NEAR(m_spIO->m_fLevelRight, (0.8 * 2.0 / M_PI + 1.0) / 2.0, 0.01);
}

TEST_F(QvPlaybackTest, AtTheEndPlaybackStopsAndClosesTheStreamOrLoopsOn) {
  const std::filesystem::path tone = Tone("end", 440, 0.5, 44100, 2, 0.1);
  Play({tone});
  Drive();
  EXPECT_TRUE(Eventually([this] { return !m_spIO->m_bPlaying && !m_spDevices->Get_bStreamOpen(); }));
  EXPECT_FALSE(m_spIO->m_bPlaying);

  // Looping: the end rewinds to the start and the stream goes on.
  m_spIO->m_bLoop = true;
  Play({tone});
  Drive();
  EXPECT_TRUE(Eventually([this] { return m_spIO->m_nFrame == 0u; }));
  EXPECT_TRUE(m_spIO->m_bPlaying);
}

namespace {
// The Timeline's two scroll offsets as the boxes would keep them, and the animations asked of them.
class QvTimelineSoundHost : public QvSoundHost {
public:
  float* Get_pfTimelineSliderOffsets() override { return m_bTimelineShown ? m_afOffset : nullptr; }
  void Animate_fTimelineValue(float* pfValue, float fEnd, int nTicks) override {
    m_vAnimations.push_back({pfValue, fEnd, nTicks});
    *pfValue = fEnd;
  }
  struct qvAnimation {
    float* pfValue;
    float fEnd;
    int nTicks;
  };
  bool m_bTimelineShown = true;
  float m_afOffset[2] = {0.0f, 0.0f};
  std::vector<qvAnimation> m_vAnimations;
};
class QvDrawModeItemHost : public QvItemHost {
public:
  explicit QvDrawModeItemHost(qvGeoDrawMode eMode) : m_eMode(eMode) {}
  qvGeoDrawMode Get_eGeoDrawMode() override { return m_eMode; }
  qvGeoDrawMode m_eMode;
};
}  // namespace

// The user scrolled the Timeline, played, and the playback followed the needle further on: at the
// end the Timeline's horizontal offset slides back over 8 ticks to where the user had it (the
// vertical one stays), only while the Timeline is the work box and the scene draws shaded.
TEST_F(QvPlaybackTest, AtTheEndTheTimelineScrollsBackToWhereThePlaybackBegan) {
  const std::filesystem::path tone = Tone("slideback", 440, 0.5, 44100, 2, 0.05);
  struct {
    const char* szName;
    bool bTimelineShown;
    qvGeoDrawMode eMode;
    bool bBack;
  } const kCases[] = {{"timeline, shaded", true, QV_GEODRAWMODE_SHADED, true},
                      {"timeline, wireframe", true, QV_GEODRAWMODE_WIREFRAME, false},
                      {"3D frame shown", false, QV_GEODRAWMODE_SHADED, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    const auto spHost = boost::make_shared<QvTimelineSoundHost>();
    const QvScopedHost<QvSoundHost> scopedSound(spHost);
    const QvScopedHost<QvItemHost> scopedItem(boost::make_shared<QvDrawModeItemHost>(c.eMode));
    m_spIO->m_afSliderOffsetStart[0] = m_spIO->m_afSliderOffsetStart[1] = -1.0f;
    spHost->m_bTimelineShown = c.bTimelineShown;
    spHost->m_afOffset[0] = 120.0f;
    spHost->m_afOffset[1] = 30.0f;
    ASSERT_TRUE(m_spIO->Transport_Play({QvUtf8::Decode(tone.string())}, 1, true, 0.0));
    ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the stream never ran";
    // Captured at the start only while the Timeline shows.
    EXPECT_EQ(m_spIO->m_afSliderOffsetStart[0], c.bTimelineShown ? 120.0f : -1.0f);
    EXPECT_EQ(m_spIO->m_afSliderOffsetStart[1], c.bTimelineShown ? 30.0f : -1.0f);
    spHost->m_afOffset[0] = 900.0f;
    spHost->m_afOffset[1] = 45.0f;
    Drive();
    ASSERT_TRUE(Eventually([this] { return !m_spIO->m_bPlaying && !m_spDevices->Get_bStreamOpen(); }));
    // The end is the playback thread's: joined, it has done all of it.
    Restart();
    if (c.bBack) {
      ASSERT_EQ(spHost->m_vAnimations.size(), 1u);
      EXPECT_EQ(spHost->m_vAnimations[0].pfValue, &spHost->m_afOffset[0]);
      EXPECT_EQ(spHost->m_vAnimations[0].nTicks, 8);
    } else {
      EXPECT_TRUE(spHost->m_vAnimations.empty());
    }
    EXPECT_EQ(spHost->m_afOffset[0], c.bBack ? 120.0f : 900.0f);
    EXPECT_EQ(spHost->m_afOffset[1], 45.0f);
  }
}

namespace {
// A synthesizer engine that sounds a constant 0.125 on both sides.
class QvSteadyEngine : public QvSynthEngine {
public:
  void SendMessage(const unsigned char*, std::size_t) override {}
  void Render(float* pf, unsigned nFrames) override { std::fill(pf, pf + 2 * nFrames, 0.125f); }
  double Get_fSampleRate() const override { return 44100.0; }
  unsigned Get_nInstruments() override { return 0; }
  std::uint32_t Get_nInstrumentId(unsigned) override { return 0; }
  std::string Get_szInstrumentName(std::uint32_t) override { return {}; }
  bool LoadSoundBank(const std::string&) override { return false; }
  void ResetSounds() override {}
};
}  // namespace

TEST_F(QvPlaybackTest, TheSynthesizerSoundsBesideAPlaybackAndAfterItsEnd) {
  m_spIO->Set_spLiveSynth(boost::make_shared<AudioSystem>(boost::make_shared<QvSteadyEngine>()));
  ASSERT_TRUE(m_spDevices->Get_bStreamRunning());
  const std::filesystem::path tone = Tone("withsynth", 440, 0.5, 44100, 2, 0.1);
  Play({tone});
  // The tone starts near 0: what sounds there is the synthesizer's alone; later the tone adds.
  const std::vector<double> vOut = Drive(4);
  ASSERT_FALSE(vOut.empty());
  EXPECT_NEAR(vOut[0], 0.125, 0.01);
  EXPECT_GT(*std::max_element(vOut.begin(), vOut.end()), 0.125 + 0.4);
  // The playback ends as before, yet the stream stays open for the synthesizer and sounds on.
  Drive(20);
  EXPECT_TRUE(Eventually([this] { return !m_spIO->m_bPlaying; }));
  EXPECT_TRUE(m_spDevices->Get_bStreamOpen());
  std::vector<double> vAfter;
  EXPECT_EQ(m_spDevices->Drive(512, &vAfter), 0);
  EXPECT_NEAR(vAfter.back(), 0.125, 1e-6);
  // A file that does not play closes the stream for its reload; it opens again for the synthesizer.
  EXPECT_FALSE(m_spIO->Audio_Play({L"/no/such/file.wav"}, 2, 44100.0f, true));
  QvTestPanels::Clear();
  EXPECT_TRUE(m_spDevices->Get_bStreamRunning());
  m_spIO->Set_spLiveSynth({});
}

// The levels of sound the stream gave, as sox measures them: the samples written to a WAV file
// of the stream's rate and channels, then "sox FILE -n stat", one line's value.
double SoxLevel(const std::vector<double>& vfSamples, const std::string& szName, const std::string& szLine) {
  const std::filesystem::path path = QvTestScratchPath(szName + ".wav");
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* pFile = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(pFile, nullptr) << path;
  if (!pFile) return -1.0;
  sf_writef_double(pFile, vfSamples.data(), static_cast<sf_count_t>(vfSamples.size() / 2));
  sf_close(pFile);
  int iStatus = 0;
  const std::string sz = QvRunProgram({"/usr/bin/sox", path.string(), "-n", "stat"}, &iStatus);
  std::filesystem::remove(path);
  EXPECT_EQ(iStatus, 0) << sz;
  const std::size_t zi = sz.find(szLine);
  return zi == std::string::npos ? -1.0 : std::stod(sz.substr(sz.find(':', zi) + 1));
}

// The sound of the slide's movies plays at the movie's volume, the display link's, and a volume set
// while it plays is heard from the next buffer on; the other files keep their own level. A tone of
// 0.5 at volume 0.25 peaks at 0.125 as sox reads the stream's output.
TEST_F(QvPlaybackTest, TheMoviesSoundPlaysAtTheMoviesVolumeAlsoWhileItPlays) {
  const std::filesystem::path tone = Tone("movie_sound", 440, 0.5, 44100, 2, 1.0);
  QvOSDisplayLink& link = *QvOSDisplayLink::Get_spOSDisplayLink();
  link.Set_spMovie_VIDEO_SOURCE(boost::make_shared<QvMovie>(static_cast<qvWorkMovie>(2)));
  const std::wstring wszTone = QvUtf8::Decode(tone.string());
  const struct {
    const char* szName;
    std::size_t ziFirstMovie;
    double fBefore, fAfter;  // the peaks at full volume, then after the volume went to 0.25
  } aCases[] = {{"a movie's sound", 0, 0.5, 0.125}, {"an audio file's", 1, 0.5, 0.5}};
  for (const auto& c : aCases) {
    link.Set_fVolume(1.0f);
    ASSERT_TRUE(m_spIO->Audio_Play({wszTone}, 1, 44100.0f, true, c.ziFirstMovie)) << c.szName;
    ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the stream never ran";
    const std::vector<double> vBefore = Drive(20);
    link.Set_fVolume(0.25f);
    EXPECT_FLOAT_EQ(link.Get_fVolume(), 0.25f);
    const std::vector<double> vAfter = Drive(20);
    EXPECT_NEAR(SoxLevel(vBefore, "movie_before", "Maximum amplitude"), c.fBefore, 2e-3) << c.szName;
    EXPECT_NEAR(SoxLevel(vAfter, "movie_after", "Maximum amplitude"), c.fAfter, 2e-3) << c.szName;
    // The level of a sine: its peak over the square root of two.
    EXPECT_NEAR(SoxLevel(vAfter, "movie_after", "RMS     amplitude"), c.fAfter / std::sqrt(2.0), 2e-3) << c.szName;
    m_spIO->Transport_Stop();
  }
  // A volume outside 0..1 is held to it, one that is no number changes nothing.
  link.Set_fVolume(3.0f);
  EXPECT_FLOAT_EQ(link.Get_fVolume(), 1.0f);
  link.Set_fVolume(-1.0f);
  EXPECT_FLOAT_EQ(link.Get_fVolume(), 0.0f);
  link.Set_fVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(link.Get_fVolume(), 0.0f);
  link.Set_spMovie_VIDEO_SOURCE({});
  EXPECT_FLOAT_EQ(link.Get_fMovieVolume(), 1.0f) << "another movie plays at full volume";
  std::filesystem::remove(tone);
}

TEST_F(QvPlaybackTest, MutedPlaybackGoesOnInSilence) {
  const std::filesystem::path tone = Tone("muted", 440, 0.5, 44100, 2, 0.1);
  const QvScopedValue muted(m_spIO->m_bMute, true);
  Play({tone});
  const unsigned nBefore = m_spIO->m_nFrame;
  std::vector<double> vOut;
  EXPECT_EQ(m_spDevices->Drive(512, &vOut), 0);
  EXPECT_EQ(m_spIO->m_nFrame - nBefore, 512u);
  EXPECT_TRUE(std::all_of(vOut.begin(), vOut.end(), [](double f) { return f == 0.0; }));
}

// A MIDI file's rendering, by sox instead of a synthesizer: a tone as long as asked.
class QvToneRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& /*wfsMidi*/, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring* /*pwszWhy*/) override {
    ++m_nRenders;
    int iStatus = 0;
    QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", "44100", "-c", "2", wfsAudio.string(), "synth",
                  std::to_string(fSeconds), "sine", "440"},
                 &iStatus);
    return iStatus == 0;
  }
  int m_nRenders = 0;
};

TEST_F(QvPlaybackTest, AMidiFilePlaysThroughItsRenderingAndItsEndClearsThePlayingFlag) {
  const boost::shared_ptr<QvToneRenderer> spRenderer = boost::make_shared<QvToneRenderer>();
  const QvScopedHost<QvMidiRenderer> scopedRenderer{boost::shared_ptr<QvMidiRenderer>(spRenderer)};
  const std::filesystem::path midi = QvTestScratchPath("song.mid");
  std::filesystem::path wav = midi;
  wav += ".wav";
  std::filesystem::remove(wav);
  { std::FILE* p = std::fopen(midi.c_str(), "w"); std::fputs("MThd", p); std::fclose(p); }
  const std::wstring wszMidi = QvUtf8::Decode(midi.string());
  ASSERT_TRUE(m_spIO->Midi_Play(wszMidi, 1, 0, true, 0.1));
  EXPECT_EQ(spRenderer->m_nRenders, 1);
  ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; }));
  const std::vector<double> vOut = Drive();
  EXPECT_GE(vOut.size(), 2u * 4410u);
  // The end of the rendering is the end of the playback: MIDI input is taken again.
  EXPECT_TRUE(Eventually([this] { return !m_spIO->m_bPlaying; }));
  // The rendering is kept while the MIDI file is not newer.
  ASSERT_TRUE(m_spIO->Midi_Play(wszMidi, 1, 0, false, 0.1));
  EXPECT_EQ(spRenderer->m_nRenders, 1);
  // A file that is not there plays nothing and leaves the flag alone.
  m_spIO->Transport_Stop();
  EXPECT_FALSE(m_spIO->Midi_Play(QvUtf8::Decode(QvTestScratchPath("none.mid").string()), 1, 0, false, 0.1));
  std::filesystem::remove(midi);
  std::filesystem::remove(wav);
}

// Names that are no UTF-8 (Latin-1 "caf\xE9", as old disks give them) play: the sound file, and a
// MIDI file through its rendering beside it ("caf\xE9.mid.wav", not a file of U+FFFD).
TEST_F(QvPlaybackTest, LatinOneNamesPlayAsTheirFiles) {
  const std::filesystem::path tone = Tone("caf\xE9", 440, 0.5, 44100, 2, 0.1);
  ASSERT_TRUE(m_spIO->Audio_Play({QvUtf8::DecodeName(tone.native())}, 1, 44100.0f, true));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  m_spIO->Transport_Stop();
  const boost::shared_ptr<QvToneRenderer> spRenderer = boost::make_shared<QvToneRenderer>();
  const QvScopedHost<QvMidiRenderer> scopedRenderer{boost::shared_ptr<QvMidiRenderer>(spRenderer)};
  const std::filesystem::path midi = QvTestScratchPath("caf\xE9.mid");
  { std::FILE* p = std::fopen(midi.c_str(), "w"); std::fputs("MThd", p); std::fclose(p); }
  ASSERT_TRUE(m_spIO->Midi_Play(QvUtf8::DecodeName(midi.native()), 1, 0, true, 0.1));
  EXPECT_EQ(spRenderer->m_nRenders, 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(QvTestScratchPath("caf\xE9.mid.wav")));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  m_spIO->Transport_Stop();
  for (const char* szName : {"caf\xE9.mid", "caf\xE9.mid.wav", "caf\xE9.wav"}) std::filesystem::remove(QvTestScratchPath(szName));
}

// ---- No device ----

TEST_F(QvPlaybackTest, AStreamThatDoesNotOpenIsSaidOnceAndFreesItsThread) {
  const std::filesystem::path tone = Tone("nodevice", 440, 0.5, 44100, 2, 0.1);
  m_spDevices->Set_eFault(Devices::QV_FAULT_OPEN_STREAM);
  const QvTestLog log;
  const std::wstring wszTone = QvUtf8::Decode(tone.string());
  auto Offs = [&log] {
    unsigned n = 0;
    for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(L"Audio is off", 0) == 0;
    return n;
  };
  // Each play tries the device again, on a thread of its own; the user hears of it once.
  for (int zi = 0; zi < 3; ++zi) {
    EXPECT_TRUE(m_spIO->Audio_Play({wszTone}, 1, 44100.0f, false));
    EXPECT_TRUE(Eventually([&] { return Offs() == 1u; }));
  }
  EXPECT_EQ(Offs(), 1u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // Once a device is there, the next play sounds.
  m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
  EXPECT_TRUE(Eventually([&] {
    m_spIO->Audio_Play({wszTone}, 1, 44100.0f, false);
    return m_spDevices->Get_nStreamsOpened() == 1u;
  }));
}

TEST_F(QvPlaybackTest, WithoutAnOutputDeviceInitSaysOnceThatAudioIsOff) {
  m_spDevices->Set_vAudioDevices({});
  const QvTestLog log;
  Restart();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(m_spIO->Init());
  testing::internal::GetCapturedStdout();
  unsigned n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(L"Audio is off", 0) == 0;
  EXPECT_EQ(n, 1u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// Run again by CTest with a file of libswresample's name that is no library found first by the
// loader (QV_TEST_HIDDEN_LIBRARY names it); skipped where the library is there. Every played file
// is refused with its name and the missing library, nothing plays, the log says so once.
TEST_F(QvPlaybackTest, WithoutTheResamplerAFileIsRefusedNamingTheLibraryAndTheLogSaysSoOnce) {
  const char* szHidden = std::getenv("QV_TEST_HIDDEN_LIBRARY");
  if (!szHidden) GTEST_SKIP() << "the resampling library is there";
  const QvTestLog log;
  const std::wstring wszHidden = QvUtf8::Decode(szHidden);
  // At the stream's own rate and layout as well as at another: no file plays unconverted.
  for (const auto& tone :
       {Tone("unconverted", 440, 0.5, 44100, 2, 0.1), Tone("unresampled", 440, 0.5, 22050, 1, 0.1)}) {
    SCOPED_TRACE(tone.string());
    QvTestPanels::Clear();
    EXPECT_FALSE(m_spIO->Audio_Play({QvUtf8::Decode(tone.string())}, 1, 44100.0f, true));
    EXPECT_FALSE(m_spIO->m_bPlaying);
    const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
    ASSERT_EQ(vMessages.size(), 1u);
    EXPECT_NE(vMessages[0].find(L"\"" + QvUtf8::Decode(tone.string()) +
                                L"\" cannot be played: FFmpeg's resampler is missing ("),
              std::wstring::npos)
        << vMessages[0];
    EXPECT_NE(vMessages[0].find(wszHidden), std::wstring::npos) << vMessages[0];
  }
  unsigned n = 0;
  for (const std::wstring& wsz : log.Lines())
    n += wsz.rfind(L"FFmpeg's resampler is missing: ", 0) == 0 && wsz.find(wszHidden) != std::wstring::npos;
  EXPECT_EQ(n, 1u);
}

// ---- Time texts ----

TEST_F(QvPlaybackTest, ThePlaybackTimesArePlayedAndLeftOfTheDuration) {
  m_spIO->m_tDuration.Set_fSecs(60.0);
  m_spIO->m_fPlayed = 0.25;
  EXPECT_EQ(m_spIO->Get_wszPlayback(QV_DIRECTION_LEFT), L"00:15");
  EXPECT_EQ(m_spIO->Get_wszPlayback(QV_DIRECTION_RIGHT), L"00:45");
  EXPECT_EQ(m_spIO->Get_wszPlayback(QV_DIRECTION_UP), L"");
  EXPECT_EQ(m_spIO->Get_wszPlayback(QV_DIRECTION_DOWN), L"");
}

// ---- Recording ----

namespace {

// The document's side of a take as the sound I/O sees it: the project's name, and a host that
// files the take (or refuses it) and counts what is taken back.
class QvTakeHost : public QvSoundHost {
public:
  std::wstring Get_wszRecordingProjectName() override { return m_wszProject; }
  bool AddRecordedTake(const boost::shared_ptr<QvAudio>& spTake, bool bIntoTrack, qvRecordedTake* pTake) override {
    m_vspTakes.push_back(spTake);
    m_bIntoTrack = bIntoTrack;
    *pTake = qvRecordedTake();
    pTake->bNewTrack = m_bAccept;
    return m_bAccept;
  }
  void TakeBackRecordedTake(const qvRecordedTake& take) override { m_nTakenBack += take.bNewTrack; }
  std::wstring m_wszProject = L"Lesson";
  bool m_bAccept = true;
  bool m_bIntoTrack = false;
  std::vector<boost::shared_ptr<QvAudio>> m_vspTakes;
  int m_nTakenBack = 0;
};

qvAudioDeviceInfo Microphone() {
  qvAudioDeviceInfo mic;
  mic.bProbed = true;
  mic.nInputChannels = 2;
  mic.bDefaultInput = true;
  return mic;
}

unsigned StatusLines(const QvTestLog& log, const std::wstring& wszStart) {
  unsigned n = 0;
  for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(wszStart, 0) == 0;
  return n;
}

}  // namespace

// An armed play that cannot record does not start: without a project to record into or a
// microphone nothing is filed, no stream opens and the sound kind stays; each reason is said once a
// run, whatever the number of plays. A host that refuses the take (it reports why) plays nothing
// either.
TEST_F(QvPlaybackTest, AnArmedPlayThatCannotRecordBeginsNoTakeAndPlaysNothing) {
  const std::filesystem::path tone = Tone("armed", 440, 0.5, 44100, 2, 0.1);
  const std::wstring wszTone = QvUtf8::Decode(tone.string());
  qvAudioDeviceInfo speakers;
  speakers.bProbed = true;
  speakers.nOutputChannels = 2;
  struct qvCase {
    const char* szName;
    std::wstring wszProject;
    bool bMicrophone;
    bool bAccept;
    std::size_t nTakesOffered;
    unsigned nSaid;
  };
  const qvCase aCases[] = {
      {"no target project", L"", true, true, 0, 1},
      {"no microphone", L"Lesson", false, true, 0, 1},
      {"the host refuses", L"Lesson", true, false, 1, 0},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.szName);
    m_spDevices->Set_vAudioDevices(c.bMicrophone ? std::vector<qvAudioDeviceInfo>{speakers, Microphone()}
                                                 : std::vector<qvAudioDeviceInfo>{speakers});
    Restart();
    const boost::shared_ptr<QvTakeHost> spHost = boost::make_shared<QvTakeHost>();
    spHost->m_wszProject = c.wszProject;
    spHost->m_bAccept = c.bAccept;
    const QvScopedHost<QvSoundHost> scopedHost(spHost);
    const QvTestLog log;
    m_spIO->m_eSound = QV_SOUND_MIDI;
    QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
    for (int zi = 0; zi < 2; ++zi) EXPECT_FALSE(m_spIO->Transport_Play({wszTone}, 1, false, 0.0));
    EXPECT_EQ(spHost->m_vspTakes.size(), 2 * c.nTakesOffered);
    EXPECT_FALSE(boost::atomic_load(&m_spIO->m_spRecordedSound));
    EXPECT_EQ(m_spIO->m_eSound, QV_SOUND_MIDI);
    EXPECT_FALSE(m_spIO->m_bPlaying);
    EXPECT_EQ(m_spDevices->Get_nStreamsOpened(), 0u);
    EXPECT_EQ(StatusLines(log, L"Nothing is recorded: "), c.nSaid);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
    QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  }
  std::filesystem::remove(tone);
}

// A take lasts as long as its first file plays, counted at the stream's rate (the microphone's
// samples arrive at 44.1 kHz whatever the file's rate), in the file's channels up to two; sox's
// lengths are the truth. The stream a playback left open without an input is opened again with
// the microphone, so the take hears it.
TEST_F(QvPlaybackTest, ATakeLastsTheFirstFilesPlayAtTheStreamsRateAndHearsTheMicrophone) {
  qvAudioDeviceInfo speakers;
  speakers.bProbed = true;
  speakers.nOutputChannels = 2;
  m_spDevices->Set_vAudioDevices({speakers, Microphone()});
  Restart();
  struct qvCase {
    int nRate;
    int nChannels;
    double fSeconds;
    unsigned nTakeFrames;
    unsigned nTakeChannels;
  };
  const qvCase aCases[] = {{22050, 1, 0.5, 22050, 1}, {48000, 2, 0.25, 11025, 2}, {44100, 4, 0.1, 4410, 2}};
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nRate) + " Hz, " + std::to_string(c.nChannels) + " channels");
    const std::filesystem::path tone = Tone("take_rate", 440, 0.5, c.nRate, c.nChannels, c.fSeconds);
    const std::wstring wszTone = QvUtf8::Decode(tone.string());
    // Played once unarmed: the stream stays open with no input.
    Play({tone});
    EXPECT_EQ(m_spDevices->Get_StreamParams().nInputChannels, 0u);
    m_spIO->Transport_Stop();
    ASSERT_TRUE(m_spDevices->Get_bStreamOpen());
    const boost::shared_ptr<QvTakeHost> spHost = boost::make_shared<QvTakeHost>();
    const QvScopedHost<QvSoundHost> scopedHost(spHost);
    m_spIO->m_bRecordIntoTrack = true;
    QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
    ASSERT_TRUE(m_spIO->Transport_Play({wszTone}, 1, false, 0.0));
    ASSERT_EQ(spHost->m_vspTakes.size(), 1u);
    EXPECT_TRUE(spHost->m_bIntoTrack);
    const boost::shared_ptr<QvAudio> spTake = spHost->m_vspTakes[0];
    EXPECT_EQ(boost::atomic_load(&m_spIO->m_spRecordedSound), spTake);
    EXPECT_EQ(spTake->Get_fSampleRate(), 44100.0);
    EXPECT_EQ(spTake->Get_nFrames(), c.nTakeFrames);
    EXPECT_EQ(spTake->Get_nChannels(), c.nTakeChannels);
    ASSERT_TRUE(Eventually([this] { return m_spDevices->Drive(0, nullptr) == 0; })) << "the stream never ran";
    EXPECT_EQ(m_spDevices->Get_StreamParams().nInputChannels, 2u);
    std::vector<double> vIn(512 * 2, 0.25), vOut;
    ASSERT_EQ(m_spDevices->Drive(512, &vOut, &vIn), 0);
    EXPECT_EQ(spTake->Get_ziWritePosition(), 512u * c.nTakeChannels);
    EXPECT_FLOAT_EQ(spTake->Get_pfFrames()[0], 0.25f);
    EXPECT_TRUE(m_spIO->AudioRecord_End());
    EXPECT_EQ(spHost->m_nTakenBack, 0);
    m_spIO->Transport_Stop();
    m_spIO->m_bRecordIntoTrack = false;
    std::filesystem::remove(tone);
  }
}

// A first file without frames plays nothing: the take begun for it (rate, channels and frames 0,
// whose time conversions answer 0 and never divide) is taken back and recording is switched off.
TEST_F(QvPlaybackTest, APlaybackThatDoesNotStartTakesItsTakeBackAndDisarms) {
  qvAudioDeviceInfo speakers;
  speakers.bProbed = true;
  speakers.nOutputChannels = 2;
  m_spDevices->Set_vAudioDevices({speakers, Microphone()});
  Restart();
  const std::filesystem::path empty = QvTestScratchPath("take_empty.wav");
  int iStatus = 0;
  QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", empty.string(), "trim", "0", "0"},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  const boost::shared_ptr<QvTakeHost> spHost = boost::make_shared<QvTakeHost>();
  const QvScopedHost<QvSoundHost> scopedHost(spHost);
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
  m_spIO->m_eSound = QV_SOUND_MIDI;
  EXPECT_FALSE(m_spIO->Transport_Play({QvUtf8::Decode(empty.string())}, 1, false, 0.0));
  ASSERT_EQ(spHost->m_vspTakes.size(), 1u);
  EXPECT_EQ(spHost->m_nTakenBack, 1);
  EXPECT_FALSE(boost::atomic_load(&m_spIO->m_spRecordedSound));
  EXPECT_FALSE(QvSoundIO::Get_bAudioRecord());
  EXPECT_EQ(m_spIO->m_eSound, QV_SOUND_MIDI);
  QvAudio& take = *spHost->m_vspTakes[0];
  EXPECT_EQ(take.Get_fSampleRate(), 0.0);
  EXPECT_EQ(take.Get_nChannels(), 0u);
  EXPECT_EQ(take.Get_nFrames(), 0u);
  EXPECT_EQ(take.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 0.0);
  EXPECT_EQ(take.Get_fDuration(QV_RULERUNIT_BEATS, 120.0), 0.0);
  EXPECT_EQ(take.Get_fValue_timed(QvTime(250.0f), QV_STEREOSIDE_LEFT), 0.0f);
  EXPECT_EQ(take.Get_fPixelLength_ms(1.0f), 0.0f);
  std::filesystem::remove(empty);
}

// With the microphone armed and a take waiting, the stream opens with an input; each input block
// reaches the take in the take's own layout (a mono take keeps the left channel), and the end of
// the take switches recording off and lets go of it.
TEST_F(QvPlaybackTest, AnArmedTakeRecordsTheMicrophoneInItsLayoutAndItsEndDropsIt) {
  const std::filesystem::path tone = Tone("take", 440, 0.5, 44100, 2, 0.5);
  const boost::shared_ptr<QvAudio> spTake = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(spTake->Init(L"Lesson", 44100.0, 1, 2048, nullptr, false));
  const QvScopedValue<boost::shared_ptr<QvAudio>> scopedTake(m_spIO->m_spRecordedSound, spTake);
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
  Play({tone});
  EXPECT_EQ(m_spDevices->Get_StreamParams().nInputChannels, 2u);
  // A stereo microphone: left rises, right is its negative.
  std::vector<double> vIn(512 * 2);
  for (std::size_t zi = 0; zi < 512; ++zi) {
    vIn[2 * zi] = static_cast<double>(zi) / 1024.0;
    vIn[2 * zi + 1] = -vIn[2 * zi];
  }
  std::vector<double> vOut;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m_spDevices->Drive(512, &vOut, &vIn), 0);
  ASSERT_EQ(spTake->Get_ziWritePosition(), 1536u);
  const float* pfTake = spTake->Get_pfFrames();
  for (std::size_t zi = 0; zi < 1536; ++zi) ASSERT_FLOAT_EQ(pfTake[zi], static_cast<float>(vIn[2 * (zi % 512)])) << zi;

  m_spIO->m_bAudioRecordEndPending = true;
  EXPECT_TRUE(m_spIO->AudioRecord_End());
  EXPECT_FALSE(m_spIO->m_bAudioRecordEndPending);
  EXPECT_FALSE(m_spIO->m_spRecordedSound);
  EXPECT_EQ(spTake->Get_ziWritePosition(), 0u);
  EXPECT_EQ(QvOSDependent::Get_eRecordingSource(), QV_RECORDINGSOURCE_NONE);
  // Ended, nothing more is written (the stream runs on with the playback).
  m_spDevices->Drive(512, &vOut, &vIn);
  EXPECT_EQ(spTake->Get_ziWritePosition(), 0u);
  std::filesystem::remove(tone);
}

// A take made from an entry without files has no layout: it records nothing and its time
// conversions answer 0.
TEST_F(QvPlaybackTest, ATakeWithoutALayoutRecordsNothing) {
  const std::filesystem::path tone = Tone("take0", 440, 0.5, 44100, 2, 0.5);
  const boost::shared_ptr<QvAudio> spTake = boost::make_shared<QvAudio>(nullptr);
  ASSERT_TRUE(spTake->Init(L"Lesson", 0.0, 0, 0, nullptr, false));
  const QvScopedValue<boost::shared_ptr<QvAudio>> scopedTake(m_spIO->m_spRecordedSound, spTake);
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
  Play({tone});
  std::vector<double> vIn(512 * 2, 0.5), vOut;
  ASSERT_EQ(m_spDevices->Drive(512, &vOut, &vIn), 0);
  EXPECT_EQ(spTake->Get_ziWritePosition(), 0u);
  EXPECT_EQ(spTake->Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 0.0);
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  std::filesystem::remove(tone);
}
