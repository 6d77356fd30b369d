// The live synthesizer over FluidSynth, rendered in process and measured by sox: a played note has
// its pitch, falls silent after its release, and the low-pass cut-off takes the highs away; the
// instruments are the General MIDI bank's, by program.
#include "QvSynthEngineFluid.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "sound/GSOUND_SNDFILE.h"
#include "sound/GSOUND_SYNTH.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace {

constexpr double kRate = 44100.0;

class QvSynthEngineFluidTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string szWhy;
    m_spEngine = QvSynthEngineFluid::New_spEngine(kRate, &szWhy);
    ASSERT_TRUE(m_spEngine) << szWhy;
    m_spSynth = boost::make_shared<AudioSystem>(m_spEngine);
  }
  void TearDown() override {
    std::error_code ec;
    if (!std::getenv("QV_KEEP")) for (const std::filesystem::path& path : m_vPaths) std::filesystem::remove(path, ec);
  }
  // Renders the seconds in stream-sized buffers, appending stereo frames.
  void Render(double fSeconds, std::vector<float>* pvf) {
    std::vector<double> vBuffer(2 * 512);
    for (std::size_t n = static_cast<std::size_t>(fSeconds * kRate); n > 0;) {
      const unsigned nFrames = static_cast<unsigned>(std::min<std::size_t>(512, n));
      std::fill(vBuffer.begin(), vBuffer.end(), 0.0);
      m_spSynth->Render(vBuffer.data(), nFrames, 2);
      for (unsigned zi = 0; zi < 2 * nFrames; ++zi) pvf->push_back(static_cast<float>(vBuffer[zi]));
      n -= nFrames;
    }
  }
  std::filesystem::path Write(const std::string& szName, const std::vector<float>& vf) {
    const std::filesystem::path path = QvTestScratchPath(szName + ".wav");
    m_vPaths.push_back(path);
    EXPECT_EQ(QvSndFile::WriteFrames(path, vf.data(), vf.size() / 2, 2, kRate, 32), QV_SNDRESULT_OK);
    return path;
  }
  // A value of sox's "stat" report for the file after the effects.
  static double SoxStat(const std::filesystem::path& path, const std::vector<std::string>& vszEffects,
                        const std::string& szField) {
    std::vector<std::string> vsz = {"/usr/bin/sox", path.string(), "-n"};
    vsz.insert(vsz.end(), vszEffects.begin(), vszEffects.end());
    vsz.push_back("stat");
    int iStatus = 0;
    const std::string szOut = QvRunProgram(vsz, &iStatus);
    EXPECT_EQ(iStatus, 0) << szOut;
    std::istringstream in(szOut);
    for (std::string szLine; std::getline(in, szLine);)
      if (szLine.rfind(szField, 0) == 0) return std::atof(szLine.substr(szLine.find(':') + 1).c_str());
    ADD_FAILURE() << "no " << szField << " in " << szOut;
    return 0.0;
  }

  // The strongest frequency of sox's power spectrum ("stat -freq") of the first channel.
  static double SoxPeakFrequency(const std::filesystem::path& path, double fFrom) {
    int iStatus = 0;
    const std::string szOut =
        QvRunProgram({"/usr/bin/sox", path.string(), "-n", "trim", std::to_string(fFrom), "remix", "1", "stat", "-freq"},
                     &iStatus);
    EXPECT_EQ(iStatus, 0);
    std::istringstream in(szOut);
    double fPeak = 0.0, fPower = -1.0;
    for (std::string szLine; std::getline(in, szLine);) {
      std::istringstream line(szLine);
      double f = 0.0, p = 0.0;
      std::string szRest;
      if (!(line >> f >> p) || (line >> szRest) || f < 20.0) continue;
      if (p > fPower) fPower = p, fPeak = f;
    }
    return fPeak;
  }

  boost::shared_ptr<QvSynthEngine> m_spEngine;
  boost::shared_ptr<AudioSystem> m_spSynth;
  std::vector<std::filesystem::path> m_vPaths;
};

TEST_F(QvSynthEngineFluidTest, TheInstrumentsAreTheGeneralMidiProgramsFirst) {
  ASSERT_GE(m_spSynth->instrumentCount(), 128u);
  for (unsigned zi = 0; zi < 128; ++zi) ASSERT_EQ(m_spSynth->instrumentIDAtIndex(zi), zi);
  EXPECT_NE(m_spSynth->nameOfInstrument(0).find("Piano"), std::string::npos) << m_spSynth->nameOfInstrument(0);
  EXPECT_EQ(m_spSynth->nameOfInstrument(0x7F7F7F), "");
  // The drum kits of bank 128 are reached by bank MSB 1, LSB 0.
  bool bDrums = false;
  for (unsigned zi = 128; zi < m_spSynth->instrumentCount(); ++zi)
    bDrums |= m_spSynth->instrumentIDAtIndex(zi) >> 8 == 0x0100u;
  EXPECT_TRUE(bDrums);
}

TEST_F(QvSynthEngineFluidTest, AFluteNoteSoundsAtItsPitchAndFallsSilentAfterItsRelease) {
  m_spSynth->setInstrumentForChannel(73, 0);  // Flute: nearly a sine
  std::vector<float> vfNote, vfAfter;
  m_spSynth->playNote(69, true, 100, 0);  // A4
  Render(1.0, &vfNote);
  m_spSynth->playNote(69, false, 0, 0);
  Render(3.0, &vfAfter);
  const std::filesystem::path note = Write("fluid_a4", vfNote);
  // The strongest line of the held note's spectrum (its attack left out), within sox's bins of 11 Hz.
  EXPECT_NEAR(SoxPeakFrequency(note, 0.2), 440.0, 12.0);
  EXPECT_GT(SoxStat(note, {"trim", "0.2"}, "RMS     amplitude"), 0.01);
  // Two seconds after the release nothing sounds (60 dB under the note, below the 24-bit floor).
  const std::filesystem::path after = Write("fluid_after", vfAfter);
  EXPECT_LT(SoxStat(after, {"trim", "2.0"}, "Maximum amplitude"), 0.001);
}

TEST_F(QvSynthEngineFluidTest, TheCutoffTakesTheHighsAwayAndKeepsTheFundamental) {
  m_spSynth->setInstrumentForChannel(81, 0);  // Lead 2, a sawtooth: every harmonic
  auto Sawtooth = [this](float fCutoff, const std::string& szName) {
    m_spSynth->setFilterCutoff(fCutoff);
    std::vector<float> vf;
    m_spSynth->playNote(45, true, 100, 0);  // A2, 110 Hz
    Render(1.0, &vf);
    m_spSynth->playNote(45, false, 0, 0);
    Render(1.5, &vf);
    return Write(szName, vf);
  };
  const std::filesystem::path open = Sawtooth(22050.0f, "fluid_open");
  const std::filesystem::path closed = Sawtooth(400.0f, "fluid_closed");
  // The held note, faded in and out so that the cut edges add no click of every frequency.
  auto Band = [](const std::filesystem::path& path, const std::string& szSinc) {
    return SoxStat(path, {"trim", "0.1", "0.8", "fade", "h", "0.1", "0.8", "0.1", "sinc", szSinc}, "RMS     amplitude");
  };
  const double fHighOpen = Band(open, "4000"), fHighClosed = Band(closed, "4000");
  const double fLowOpen = Band(open, "-150"), fLowClosed = Band(closed, "-150");
  ASSERT_GT(fHighOpen, 0.0);
  // 4 kHz is three octaves and more above 400 Hz: the second-order slope takes 36 dB and more.
  EXPECT_LT(20.0 * std::log10(fHighClosed / fHighOpen), -30.0);
  // The fundamental, far under the cut-off, stays within 1.5 dB (a second-order filter has no peak;
  // what differs is the second harmonic at the band's edge).
  EXPECT_NEAR(20.0 * std::log10(fLowClosed / fLowOpen), 0.0, 1.5);
}

TEST_F(QvSynthEngineFluidTest, TheSynthFamilyNamesTheViewsInstruments) {
  const QvScopedHost<AudioSystem> synth(m_spSynth);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nInstruments(), static_cast<int>(m_spSynth->instrumentCount()));
  EXPECT_EQ(QvSynthContext::OSSynth_Get_wszInstrumentName(0, true).rfind(L"1. ", 0), 0u);
  QvSynthContext::OSSynth_Set_ziInstrumentOnChannel(40, 5);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(5), 40);
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoffMax(), 22050.0f);
}

// The Preferences panel closed by "Done" sets the live synthesizer at once: FluidSynth's own reverb
// getter reports the level entered, and the cut-off the fraction of the range 10 Hz to half the
// rate. A reverb outside 0 to 1 or a cut-off that is no number leaves the synthesizer's value, and
// the panel shows that value again; opening the panel shows what the synthesizer has.
TEST_F(QvSynthEngineFluidTest, ThePreferencesPanelSetsTheLiveReverbAndCutoffWhenItCloses) {
  const QvScopedHost<AudioSystem> synth(m_spSynth);
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fHalfRate = static_cast<float>(kRate / 2.0);
  const struct {
    float fReverb, fCutoff;
    float fFluidReverb, fHz;  // what the synthesizer then reports
  } aCases[] = {
      {0.8f, 0.5f, 0.8f, 10.0f + 0.5f * (fHalfRate - 10.0f)},
      {0.0f, 1.0f, 0.0f, fHalfRate},
      {1.0f, 0.0f, 1.0f, 10.0f},
      // Refused: each leaves the value the row before set.
      {1.5f, 0.25f, 1.0f, 10.0f + 0.25f * (fHalfRate - 10.0f)},
      {-0.1f, fNaN, 1.0f, 10.0f + 0.25f * (fHalfRate - 10.0f)},
      {fNaN, 0.75f, 1.0f, 10.0f + 0.75f * (fHalfRate - 10.0f)},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(::testing::Message() << "reverb " << c.fReverb << ", cut-off " << c.fCutoff);
    spPreferences->Collect_Dynamics();
    spPreferences->Set_fParameter(L"MIDI.SynthReverb", c.fReverb);
    spPreferences->Set_fParameter(L"MIDI.SynthFilterCutoff", c.fCutoff);
    spPreferences->Apply_Dynamics();
    EXPECT_NEAR(m_spEngine->Get_fReverbLevel(), c.fFluidReverb, 1e-6);
    EXPECT_NEAR(QvSynthContext::OSSynth_Get_fFilterCutoff(), c.fHz, 0.01f);
    // Reopened, the panel shows the synthesizer's values and its cut-off range.
    spPreferences->Collect_Dynamics();
    EXPECT_NEAR(spPreferences->Get_fParameter(L"MIDI.SynthReverb"), c.fFluidReverb, 1e-6);
    EXPECT_NEAR(spPreferences->Get_fParameter(L"MIDI.SynthFilterCutoff"), (c.fHz - 10.0f) / (fHalfRate - 10.0f), 1e-5);
    const boost::shared_ptr<QvParameter> spCutoff = spPreferences->Get_spParameter(L"MIDI.SynthFilterCutoff");
    ASSERT_TRUE(spCutoff);
    EXPECT_FLOAT_EQ(spCutoff->m_fMin, 10.0f);
    EXPECT_FLOAT_EQ(spCutoff->m_fMax, fHalfRate);
  }
  QvSynthContext::OSSynth_Set_fReverb(0.0f);
}

}  // namespace
