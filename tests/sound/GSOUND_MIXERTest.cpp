// The mixer: the sum of its tracks (each its own files, against sox's mix of them), the microphone
// mixed in while recording, the master chain, its row layout, and file items read against sox's
// own decoding of a tone sox made.
//
// ---- The sum and the master chain ----
// ---- Layout and files ----
// ---- Without STK's units ----
#include "sound/GSOUND_MIXER.h"
#include "basics/QvSharedLibrary.h"

#include <gtest/gtest.h>

#include <PRCRev.h>
#include <Stk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_COMPRESSOR.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "sound/GSOUND_STK.h"
#include "sound/GSOUND_SYNTHESIS.h"
#include "support/QvDamagedModule.h"
#include "support/QvRunProgram.h"
#include "support/QvScopeEnv.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

// The level measure of one side: (mean magnitude + 1) / 2.
float MixerTestLevel(const stk::StkFrames& frames) {
  double fSum = 0.0;
  for (unsigned i = 0; i < frames.frames(); ++i) fSum += std::fabs(frames[i * frames.channels()]);
  return static_cast<float>((fSum / frames.frames() + 1.0) / 2.0);
}

stk::StkFrames MixerTestRamp(unsigned nFrames, unsigned nChannels, double fScale) {
  stk::StkFrames frames(nFrames, nChannels);
  for (unsigned zi = 0; zi < frames.size(); ++zi) frames[zi] = fScale * (static_cast<double>(zi % 7) - 3.0) / 10.0;
  return frames;
}

class QvMixerTest : public testing::Test {
protected:
  void SetUp() override {
    stk::Stk::setSampleRate(44100.0);
    QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
    m_spMixer = boost::make_shared<QvMixer>();
  }
  void TearDown() override { QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_NONE); }
  boost::shared_ptr<QvMixer> m_spMixer;
};

}  // namespace

// ---- The sum and the master chain -------------------------------------------------------------

// Tracks without files add silence: nothing that an earlier call or the track buffer held comes
// back, whatever entries stand before the tracks.
TEST_F(QvMixerTest, TracksWithoutFilesAddSilenceAndNothingIsFedBack) {
  const std::vector<bool> kCases[] = {{true, true, true}, {true}, {false, true}, {false}, {}};
  for (const auto& vbTracks : kCases) {
    SCOPED_TRACE(vbTracks.size());
    QvMixer mixer;
    for (const bool bTrack : vbTracks)
      mixer.Add_spMixerTrack(bTrack ? boost::shared_ptr<QvItem>(boost::make_shared<QvMixerTrack>())
                                    : boost::shared_ptr<QvItem>(boost::make_shared<QvMixerEffect>()));
    ASSERT_NE(QvMixer::Get_pFramesTrack(), nullptr);
    *QvMixer::Get_pFramesTrack() = MixerTestRamp(64, 2, 1.0);
    stk::StkFrames in = MixerTestRamp(64, 2, 1.0), out = MixerTestRamp(64, 2, 1.0);
    for (int nCall = 0; nCall < 2; ++nCall) {
      ASSERT_TRUE(mixer.tick(in, out, nullptr));
      for (unsigned zi = 0; zi < out.size(); ++zi) ASSERT_EQ(out[zi], 0.0) << zi;
    }
    EXPECT_FLOAT_EQ(QvMixer::m_fOutputLevel, MixerTestLevel(out));
  }
}

TEST_F(QvMixerTest, TheMicrophoneIsAddedOnlyWhileRecordingAndOverTheCommonLength) {
  m_spMixer->Add_MixerTrack(L"One", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  struct {
    qvRecordingSource eSource;
    unsigned nInFrames;
  } const kCases[] = {{QV_RECORDINGSOURCE_NONE, 64}, {QV_RECORDINGSOURCE_CIRCLE, 64},
                      {QV_RECORDINGSOURCE_MICROPHONE, 64}, {QV_RECORDINGSOURCE_MICROPHONE, 10}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.eSource << " " << c.nInFrames);
    QvOSDependent::Set_eRecordingSource(c.eSource);
    stk::StkFrames in = MixerTestRamp(c.nInFrames, 2, 0.5), out(64, 2);
    QvMixer::m_fInputLevel = -1.0f;
    m_spMixer->tick(in, out, QvSoundIO::Get_spSoundIO().get());
    const bool bRecording = c.eSource == QV_RECORDINGSOURCE_MICROPHONE;
    for (unsigned zi = 0; zi < out.size(); ++zi) {
      const double fMic = bRecording && zi < in.size() ? in[zi] : 0.0;
      ASSERT_DOUBLE_EQ(out[zi], fMic) << zi;
    }
    EXPECT_FLOAT_EQ(QvMixer::m_fInputLevel, bRecording ? MixerTestLevel(in) : -1.0f);
  }
}

// The master chain runs over the sum (here the microphone alone): a filter kind passes it, a
// default compressor leaves it, and a stereo reverb on a mono sum gives what the reverb gives
// sample by sample.
TEST_F(QvMixerTest, MasterEffectsRunInPlaceAndStereoUnitsFitAMonoSum) {
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
  QvSoundIO* pSoundIO = QvSoundIO::Get_spSoundIO().get();
  const stk::StkFrames track = MixerTestRamp(256, 1, 1.0);
  stk::StkFrames in = track, out(256, 1);
  m_spMixer->Add_MixerTrack(nullptr, QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  m_spMixer->Add_MixerEffect(static_cast<qvMixerEffect>(12));
  m_spMixer->Add_MixerEffect(QV_MIXEREFFECT_COMPRESSOR);
  m_spMixer->tick(in, out, pSoundIO);
  for (unsigned zi = 0; zi < out.size(); ++zi) ASSERT_DOUBLE_EQ(out[zi], track[zi]);

  const boost::shared_ptr<QvMixerEffect> spReverb = m_spMixer->Add_MixerEffect(QV_MIXEREFFECT_PRCREV);
  stk::PRCRev reference(1.0);
  m_spMixer->tick(in, out, pSoundIO);
  for (unsigned zi = 0; zi < out.size(); ++zi) ASSERT_DOUBLE_EQ(out[zi], reference.tick(track[zi])) << zi;

  // A filter kind set on an effect that had a unit keeps the unit but no longer runs it.
  spReverb->Set(static_cast<qvMixerEffect>(7));
  EXPECT_TRUE(spReverb->Get_spUnit());
  m_spMixer->tick(in, out, pSoundIO);
  for (unsigned zi = 0; zi < out.size(); ++zi) ASSERT_DOUBLE_EQ(out[zi], track[zi]);
  EXPECT_FALSE(boost::make_shared<QvMixerEffect>()->tick(in, out, nullptr));
  EXPECT_EQ(spReverb->Get_wszParamName(QV_EFFECTPARAM_0), L"Untitled");
}

// ---- Layout and files ---------------------------------------------------------------------------

TEST_F(QvMixerTest, RowsStepDownFromTheTopAndSplitIntoThreeColumns) {
  m_spMixer->Add_MixerTrack(L"A", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  m_spMixer->Add_MixerTrack(L"B", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  m_spMixer->Add_spMixerTrack(boost::make_shared<QvMixerEffect>());
  m_spMixer->Add_MixerTrack(L"D", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
  m_spMixer->Draw_GL(10.0f, 0.0f, 400.0f, 500.0f);
  struct {
    unsigned ziTrack;
    double fBottom, fTop;
  } const kRows[] = {{0, 500, 532}, {1, 464, 496}, {3, 392, 424}};  // position 2 is a gap
  const double kColumns[4][2] = {{10, 400}, {10, 110}, {110, 210}, {210, 400}};
  for (const auto& row : kRows) {
    auto spTrack = boost::static_pointer_cast<QvMixerTrack>(m_spMixer->Get_vspTracks()[row.ziTrack]);
    for (unsigned ziBox = 0; ziBox < 4; ++ziBox) {
      const QvBBox& box = spTrack->Get_bbox(ziBox);
      EXPECT_DOUBLE_EQ(box.m_fYMin, row.fBottom) << row.ziTrack << " box " << ziBox;
      EXPECT_DOUBLE_EQ(box.m_fYMax, row.fTop) << row.ziTrack << " box " << ziBox;
      EXPECT_DOUBLE_EQ(box.m_fXMin, kColumns[ziBox][0]) << row.ziTrack << " box " << ziBox;
      EXPECT_DOUBLE_EQ(box.m_fXMax, kColumns[ziBox][1]) << row.ziTrack << " box " << ziBox;
    }
  }
}

TEST_F(QvMixerTest, OpeningAFileAddsATrackByItsStemAndClearsTheMaster) {
  const boost::shared_ptr<QvMixerEffect> spCompressor = m_spMixer->Add_MixerEffect(QV_MIXEREFFECT_COMPRESSOR);
  static_cast<stk::Compressor&>(*spCompressor->Get_spUnit()).tick(0.75);
  ASSERT_NE(spCompressor->Get_spUnit()->lastFrame()[0], 0.0);
  EXPECT_TRUE(m_spMixer->openFile(L"/no/such/folder/Song.aif", false, false));
  ASSERT_EQ(m_spMixer->Get_vspTracks().size(), 1u);
  auto spTrack = boost::static_pointer_cast<QvMixerTrack>(m_spMixer->Get_vspTracks()[0]);
  EXPECT_EQ(spTrack->Get_wszName(), L"Song");
  EXPECT_FLOAT_EQ(spTrack->Get_fValue(), 1.0f);
  EXPECT_EQ(spTrack->Get_nCount(), 2u);
  EXPECT_EQ(spCompressor->Get_spUnit()->lastFrame()[0], 0.0);

  // Copies of a track own new effects that share the units.
  spTrack->Add_MixerEffect(QV_MIXEREFFECT_ECHO);
  const auto spCopy = boost::static_pointer_cast<QvMixerTrack>(spTrack->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_vspEffects().size(), 1u);
  EXPECT_NE(spCopy->Get_vspEffects()[0], spTrack->Get_vspEffects()[0]);
  EXPECT_EQ(boost::static_pointer_cast<QvMixerEffect>(spCopy->Get_vspEffects()[0])->Get_spUnit(),
            boost::static_pointer_cast<QvMixerEffect>(spTrack->Get_vspEffects()[0])->Get_spUnit());
}

// A stereo tone sox wrote, read through a file item into a stereo and a mono buffer, against the
// samples sox itself decodes (normalised to their peak, as STK reads a whole file); a file that is not there is reported once with STK's reason.
TEST_F(QvMixerTest, AFileItemReadsWhatSoxWroteAndReportsAMissingFileOnce) {
  char szDir[] = "/tmp/sound_mixer_XXXXXX";
  ASSERT_NE(mkdtemp(szDir), nullptr);
  const fs::path dir = szDir;
  // Removed however the test ends.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> cleanup(&dir, [](const fs::path* p) {
    std::error_code ec;
    fs::remove_all(*p, ec);
  });
  const fs::path wav = dir / "Tône.wav";
  int iStatus = 0;
  QvRunProgram({"/usr/bin/sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav.string(), "synth", "0.01", "sine",
                "440", "sine", "1000", "gain", "-6"},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  const std::string szDat = QvRunProgram({"/usr/bin/sox", wav.string(), "-t", "dat", "-"}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  std::vector<double> vfLeft, vfRight;
  std::istringstream lines(szDat);
  for (std::string sz; std::getline(lines, sz);) {
    if (sz.empty() || sz[0] == ';') continue;
    std::istringstream fields(sz);
    double t = 0, l = 0, r = 0;
    fields >> t >> l >> r;
    vfLeft.push_back(l);
    vfRight.push_back(r);
  }
  ASSERT_GE(vfLeft.size(), 128u);
  // STK normalises a file it reads whole: the peak of all channels becomes 1.0.
  double fPeak = 0.0;
  for (std::size_t i = 0; i < vfLeft.size(); ++i) fPeak = std::max({fPeak, std::fabs(vfLeft[i]), std::fabs(vfRight[i])});
  ASSERT_GT(fPeak, 0.4);
  for (std::size_t i = 0; i < vfLeft.size(); ++i) {
    vfLeft[i] /= fPeak;
    vfRight[i] /= fPeak;
  }

  for (const unsigned nChannels : {2u, 1u}) {
    SCOPED_TRACE(nChannels);
    QvMixerFile file(QV_MIXERFILE_WVIN, boost::filesystem::path(wav.string()));
    ASSERT_TRUE(file.openFile(QvUtf8::Decode(wav.string()), false));
    stk::StkFrames in, out(128, nChannels);
    ASSERT_TRUE(file.tick(in, out, nullptr));
    for (unsigned i = 0; i < 128; ++i) {
      ASSERT_NEAR(out[i * nChannels], vfLeft[i], 1e-4) << i;
      if (nChannels == 2) {
        ASSERT_NEAR(out[i * 2 + 1], vfRight[i], 1e-4) << i;
      }
    }
  }

  QvTestPanels::Clear();
  QvMixerFile missing;
  stk::StkFrames in, out(16, 2);
  EXPECT_FALSE(missing.tick(in, out, nullptr));
  EXPECT_FALSE(missing.openFile(QvUtf8::Decode((dir / "Gone.wav").string()), false));
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  ASSERT_EQ(vMessages.size(), 1u);
  EXPECT_NE(vMessages[0].find(L"Gone.wav"), std::wstring::npos) << vMessages[0].size();
}

namespace {

// The first channel of what sox decodes, as text samples.
std::vector<double> MixerTestSoxSamples(const std::vector<std::string>& vszArgs) {
  int iStatus = 0;
  std::vector<std::string> vszCommand = {"/usr/bin/sox"};
  vszCommand.insert(vszCommand.end(), vszArgs.begin(), vszArgs.end());
  vszCommand.insert(vszCommand.end(), {"-t", "dat", "-"});
  const std::string szDat = QvRunProgram(vszCommand, &iStatus);
  std::vector<double> vf;
  if (iStatus != 0) return vf;
  std::istringstream lines(szDat);
  for (std::string sz; std::getline(lines, sz);) {
    if (sz.empty() || sz[0] == ';') continue;
    std::istringstream fields(sz);
    double t = 0, v = 0;
    fields >> t >> v;
    vf.push_back(v);
  }
  return vf;
}

}  // namespace

// Tracks over two different tones sox made, against sox's mix of the two files (at full level
// each): two tracks of one tone each with a third playing the first tone through a reverb of its
// own (plus that reverb of the first file alone; summing one buffer per track would play one tone
// three times), and one track given both files (a track that kept only one file would sound one
// tone). Two calls, so that every file goes on from where it stood.
TEST_F(QvMixerTest, EachTrackPlaysItsOwnFilesThroughItsOwnEffectsAsSoxMixesThem) {
  char szDir[] = "/tmp/sound_mixer_XXXXXX";
  ASSERT_NE(mkdtemp(szDir), nullptr);
  const fs::path dir = szDir;
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> cleanup(&dir, [](const fs::path* p) {
    std::error_code ec;
    fs::remove_all(*p, ec);
  });
  const fs::path a = dir / "a.wav", b = dir / "b.wav";
  int iStatus = 0;
  for (const auto& [path, szWave, szFreq] : {std::tuple{a, "sine", "440"}, std::tuple{b, "triangle", "1000"}}) {
    QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", path.string(), "synth", "0.01",
                  szWave, szFreq, "gain", "-3"},
                 &iStatus);
    ASSERT_EQ(iStatus, 0);
  }
  // STK reads a whole file normalised to its peak: sox mixes each file at half of 1 / its peak (so
  // the sum cannot clip), without dither, and the mixer's output is twice that.
  std::vector<double> vfA = MixerTestSoxSamples({a.string()});
  const std::vector<double> vfB = MixerTestSoxSamples({b.string()});
  ASSERT_GE(vfA.size(), 128u);
  ASSERT_GE(vfB.size(), 128u);
  const auto peak = [](const std::vector<double>& vf) {
    double f = 0.0;
    for (double x : vf) f = std::max(f, std::fabs(x));
    return f;
  };
  const double fPeakA = peak(vfA), fPeakB = peak(vfB);
  const auto volume = [](double f) {
    std::ostringstream os;
    os.precision(17);
    os << f;
    return os.str();
  };
  const std::vector<double> vfMix = MixerTestSoxSamples(
      {"-D", "-m", "-v", volume(0.5 / fPeakA), a.string(), "-v", volume(0.5 / fPeakB), b.string()});
  ASSERT_GE(vfMix.size(), 128u);
  for (double& f : vfA) f /= fPeakA;

  struct qvTrackCase {
    std::vector<fs::path> vFiles;
    bool bReverb;
  };
  struct {
    const char* szName;
    std::vector<qvTrackCase> vTracks;
  } const kCases[] = {{"a track a file, a reverbed copy", {{{a}, false}, {{b}, false}, {{a}, true}}},
                      {"one track of both files", {{{a, b}, false}}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    QvMixer mixer;
    bool bReverb = false;
    for (const qvTrackCase& track : c.vTracks) {
      const boost::shared_ptr<QvMixerTrack> spTrack =
          mixer.Add_MixerTrack(L"T", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 0.5f);
      for (const fs::path& path : track.vFiles) {
        const boost::shared_ptr<QvMixerFile> spFile =
            spTrack->Add_MixerFile(QV_MIXERFILE_WVIN, boost::filesystem::path(path.string()));
        ASSERT_TRUE(spFile->openFile(QvUtf8::Decode(path.string()), false));
      }
      if (track.bReverb) spTrack->Add_MixerEffect(QV_MIXEREFFECT_PRCREV);
      bReverb = bReverb || track.bReverb;
    }
    stk::PRCRev reference(1.0);
    stk::StkFrames in(64, 1), out(64, 1);
    for (unsigned nCall = 0; nCall < 2; ++nCall) {
      ASSERT_TRUE(mixer.tick(in, out, nullptr));
      for (unsigned i = 0; i < 64; ++i) {
        const unsigned n = nCall * 64 + i;
        const double fReverb = bReverb ? reference.tick(vfA[n]) : 0.0;
        ASSERT_NEAR(out[i], 2.0 * vfMix[n] + fReverb, 2e-4) << n;
      }
    }
  }
}

// ---- Without STK's units ------------------------------------------------------------------------

// A copy of the units' module whose entry point is renamed opens and gives no units, and one cut
// at its first 4 kB is refused before the loader maps it; each is said once. A mixer without units
// (as such a module leaves it) makes and runs no unit and ends nothing: its tracks, files, effects
// and master chain give silence, files do not open, and the synthesis catalogue is empty.
TEST_F(QvMixerTest, AModuleThatGivesNoUnitsLeavesAMixerThatMixesSilenceAndEndsNothing) {
  const QvScratchFolder folder("no-stk-units");
  {
    QvTestLog log;
    std::vector<std::wstring> vwszExpected;
    for (const qvDamagedModule& copy : QvMakeDamagedModules(QV_TEST_STK_MODULE, "qv_StkUnits", folder.Get_fsPath())) {
      if (copy.szCase != "renamed-entry" && copy.szCase != "first-4k") continue;
      SCOPED_TRACE(copy.szCase);
      // A sanitizer build's module calls its renamed entry through its own symbol table and is
      // refused by the loader (an undefined symbol) rather than opened without it: absent either way.
      std::string szWhy = copy.szWhy;
      if (copy.szCase == "renamed-entry") {
        std::string szLoader;
        if (!QvSharedLibrary::Open(copy.fsCopy.c_str(), &szLoader) && szLoader.find("undefined symbol") != std::string::npos)
          szWhy = szLoader;
      }
      EXPECT_EQ(QvStkUnits::Open(copy.fsCopy.c_str()), nullptr);
      vwszExpected.push_back(L"STK's sound units are missing: " + QvUtf8::Decode(szWhy));
    }
    EXPECT_EQ(log.Lines(), vwszExpected);
  }
  const QvScopedValue noUnits(QvStkUnits::m_opUnitsInstead, std::optional<QvStkUnits*>(nullptr));
  ASSERT_EQ(QvStkUnits::Get(), nullptr);
  EXPECT_EQ(QvMixer::Get_pFramesTrack(), nullptr);

  const fs::path wav = folder.Get_fsPath() / "tone.wav";
  int iStatus = 0;
  QvRunProgram({"/usr/bin/sox", "-n", "-r", "44100", "-c", "1", "-b", "16", wav.string(), "synth", "0.01", "sine", "440"},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  QvMixer mixer;
  const boost::shared_ptr<QvMixerTrack> spTrack = mixer.Add_MixerTrack(L"T", QV_MIXERTRACK_DEFAULT, 2, false, false, false, 1.0f);
  const boost::shared_ptr<QvMixerFile> spFile = spTrack->Add_MixerFile(QV_MIXERFILE_WVIN, boost::filesystem::path(wav.string()));
  EXPECT_FALSE(spFile->openFile(QvUtf8::Decode(wav.string()), false));
  const boost::shared_ptr<QvMixerEffect> spReverb = spTrack->Add_MixerEffect(QV_MIXEREFFECT_PRCREV);
  mixer.Add_MixerEffect(QV_MIXEREFFECT_COMPRESSOR);
  EXPECT_FALSE(spReverb->Get_spUnit());
  EXPECT_TRUE(mixer.openFile(QvUtf8::Decode(wav.string()), false, false));
  QvOSDependent::Set_eRecordingSource(QV_RECORDINGSOURCE_MICROPHONE);
  stk::StkFrames in = MixerTestRamp(64, 1, 1.0), out = MixerTestRamp(64, 1, 1.0), trackOut = MixerTestRamp(64, 1, 1.0);
  for (int nCall = 0; nCall < 2; ++nCall) {
    ASSERT_TRUE(mixer.tick(in, out, QvSoundIO::Get_spSoundIO().get()));
    ASSERT_TRUE(spTrack->tick(in, trackOut, nullptr));
    EXPECT_FALSE(spFile->tick(in, trackOut, nullptr));
    EXPECT_FALSE(spReverb->tick(in, trackOut, nullptr));
    for (unsigned zi = 0; zi < out.size(); ++zi) {
      ASSERT_EQ(out[zi], 0.0) << zi;
      ASSERT_EQ(trackOut[zi], 0.0) << zi;
    }
  }
  EXPECT_EQ(QvSynthesis::Get_szStk(QV_SYNTHESIS_INSTRUMENT, 0), L"");
  EXPECT_FALSE(QvSynthesis::Get_spNewStk(static_cast<qvStInstrument>(0)));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// STK's module is the one its variable names, and a pipe named there (whose open blocked the
// first unit for good) is refused at once as STK's, with its reason, said once.
TEST(QvStkUnitsTest, TheModuleNamedByItsVariableIsTheOneOpenedAndAPipeIsRefused) {
  const QvScratchFolder folder("stk-module-pipe");
  const fs::path fsPipe = folder.Get_fsPath() / "stk.so";
  ASSERT_EQ(::mkfifo(fsPipe.c_str(), 0600), 0);
  std::string szModule;
  {
    const QvScopeEnv env("QUIRABELLE_STK_MODULE", fsPipe.c_str());
    szModule = QvStkUnits::Get_szModulePath();
  }
  EXPECT_EQ(szModule, fsPipe.string());
  QvTestLog log;
  EXPECT_EQ(QvStkUnits::Open(szModule.c_str()), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"STK's sound units are missing: " + QvUtf8::Decode(fsPipe.string()) +
                                                   L" cannot be opened: it is not a regular file"});
}
