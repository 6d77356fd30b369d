// The synth family: the context from the editable slide or the stored values, the quantize steps,
// the progression entry's stepping, key and mode kept apart, and the controls with and without
// the view's synthesizer.
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "sound/GSOUND_SYNTH.h"

namespace {

// Three instruments, named by the synthesizer as a General MIDI bank would; records the messages.
class QvNamedEngine : public QvSynthEngine {
public:
  // Copies the bytes of each message into a vector of its own, so a test can compare whole
  // messages in order or just count them.
  void SendMessage(const unsigned char* p, std::size_t n) override { m_vMessages.emplace_back(p, p + n); }
  // Writes silence, two floats for each frame, so pf must have room for 2 * nFrames values.
  void Render(float* pf, unsigned nFrames) override { std::fill(pf, pf + 2 * nFrames, 0.0f); }
  // The upper end of the filter cut-off follows from this rate: half of 48000 is the 24000 the
  // tests below expect.
  double Get_fSampleRate() const override { return 48000.0; }
  unsigned Get_nInstruments() override { return 3; }
  // An index past the three gives 0, which is also the piano's id, so the result alone does not
  // tell a bad index from the first instrument.
  std::uint32_t Get_nInstrumentId(unsigned zi) override { return zi < 3 ? m_anIds[zi] : 0; }
  // Goes by id, not by index: the guitar is index 1 but id 24, and an id it does not know gives an
  // empty name.
  std::string Get_szInstrumentName(std::uint32_t nId) override {
    return nId == 0 ? "Piano" : nId == 24 ? "Nylon Guitar" : nId == 0x010000 ? "Standard Kit" : "";
  }
  bool LoadSoundBank(const std::string&) override { return false; }
  void ResetSounds() override {}
  // Index and id differ after the first entry, so code that passes an index where an id is due
  // gets an empty name instead of passing by luck.
  std::uint32_t m_anIds[3] = {0, 24, 0x010000};
  std::vector<std::vector<unsigned char>> m_vMessages;
};

}  // namespace

// The context is reached through static calls, so a value set in one test would still be there in
// the next. The fixture resets it after each test and starts without a synthesizer; a test that
// needs one calls InstallSynth.
class QvSynthContextTest : public QvDocRootTest {
protected:
  void TearDown() override {
    // Runs while an installed synthesizer is still in place, since the fixture's members are
    // destroyed only after TearDown.
    QvSynthContext::Reset();
    QvDocRootTest::TearDown();
  }
  void InstallSynth() {
    // The fixture keeps its own pointer to the engine handed to the AudioSystem, so a test can
    // read what was sent to it.
    m_spEngine = boost::make_shared<QvNamedEngine>();
    m_scopedSynth.emplace(boost::make_shared<AudioSystem>(m_spEngine));
  }
  boost::shared_ptr<QvSlide> TargetSlide(unsigned nBpm) {
    const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    spSlide->Set_bTarget(true);
    spSlide->Set_nBpm(nBpm);
    // Comes last because the setters above may mark the slide as changed; a flag found set later
    // then comes from the call under test.
    spSlide->Set_bModified(false);
    return spSlide;
  }
  boost::shared_ptr<QvNamedEngine> m_spEngine;
  // Empty until InstallSynth fills it, so one test can check the behaviour without a synthesizer
  // first and with one afterwards.
  std::optional<QvScopedHost<AudioSystem>> m_scopedSynth;
};

TEST_F(QvSynthContextTest, TheContextTempoIsTheSlidesOrTheLastSet) {
  // With no target slide and nothing set since the reset, the context answers its starting tempo.
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveBpm_CONTEXT(), 110);
  QvSynthContext::OSSynth_Set_nActiveBpm_DIRECT(95);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveBpm_CONTEXT(), 95);
  // The slide's 90 now wins over the stored 95.
  const boost::shared_ptr<QvSlide> spSlide = TargetSlide(90);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveBpm_CONTEXT(), 90);
  // Setting the tempo the slide already has must not mark it as changed, or a mere refresh would
  // leave it needing a save.
  QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(90);
  EXPECT_FALSE(spSlide->Get_bModified());
  // A real change goes to both places: the slide becomes 100 and is marked, and the stored value
  // read by the DIRECT getter moves from 95 to 100.
  QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(100);
  EXPECT_EQ(spSlide->Get_nBpm(), 100u);
  EXPECT_TRUE(spSlide->Get_bModified());
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveBpm_DIRECT(), 100);
  // The meter of an editable slide is its own 4/4, whatever the live meter.
  QvSynthContext::OSSynth_Set_nActiveMeter(3, 4);
  // Both start at 0, a value the check below rejects, so the getter must really write them.
  int nNumerator = 0, nDenominator = 0;
  QvSynthContext::OSSynth_Get_nActiveMeter(&nNumerator, &nDenominator);
  EXPECT_EQ(nNumerator, 4);
  EXPECT_EQ(nDenominator, 4);
}

TEST_F(QvSynthContextTest, QuantizeStepsAreHeldToFourAndSixtyFour) {
  // Each pair is the value given and the value kept. Inside the range nothing is rounded: 12 stays
  // 12 though it is no power of two.
  const std::vector<std::pair<int, int>> vCases = {{2, 4}, {100, 64}, {12, 12}, {4, 4}, {64, 64}, {-7, 4}};
  for (const auto& [nGiven, nStored] : vCases) {
    // The setter returns its argument, not what it kept: 100 comes back as 100 while 64 is stored.
    // A caller that needs the value in force must read it back.
    EXPECT_EQ(QvSynthContext::OSSynth_Set_nActiveQuantizeSteps(nGiven), nGiven);
    EXPECT_EQ(QvSynthContext::OSSynth_Get_nActiveQuantizeSteps(), nStored) << nGiven;
  }
}

TEST_F(QvSynthContextTest, TheProgressionEntryStepsRoundItsEntries) {
  // The first library progression that has four steps.
  qvChordProgression eFour = QV_CHORDPROGRESSION_COUNT;
  qvDegree aeDegrees[QvProgression::kMaxSteps];
  // QV_CHORDPROGRESSION_COUNT means "none found yet", so the loop ends at the first match, and it
  // stops short of the user's own progression.
  for (int e = 0; e < QV_CHORDPROGRESSION_USER && eFour == QV_CHORDPROGRESSION_COUNT; ++e)
    if (QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(e), aeDegrees, nullptr, nullptr) == 4)
      eFour = static_cast<qvChordProgression>(e);
  // The numbers below hold only for four steps, where the last entry is 3.
  ASSERT_NE(eFour, QV_CHORDPROGRESSION_COUNT);
  QvSynthContext::OSSynth_Set_eActiveChordProgression(eFour);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziProgressionEntry(), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_Set_ziProgressionEntry(3), 3);
  // Stepping wraps at both ends: plus from 3 gives 0, then minus from 0 gives 3.
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_PLUS), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_MINUS), 3);
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_MINUS), 2);
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_START), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_END), 3);
  // A value that is no step sign leaves the entry where it is.
  EXPECT_EQ(QvSynthContext::OSSynth_StepProgressionEntry(QV_STEPSIGN_COUNT), 3);
  // Setting an entry directly clamps where stepping wraps: -5 becomes 0 and 9 becomes 3.
  EXPECT_EQ(QvSynthContext::OSSynth_Set_ziProgressionEntry(-5), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_Set_ziProgressionEntry(9), 3);
}

TEST_F(QvSynthContextTest, KeyAndModeAreKeptApart) {
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveKey(), QV_TONIC_C);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveMode(), QV_MODE_LYDIAN);
  // The setter takes key and mode together, so changing one means passing the other's current
  // value back. The empty last argument says that no section is reporting the change.
  QvSynthContext::OSSynth_Set_eActiveKeyMode(QV_TONIC_G, QvSynthContext::OSSynth_Get_eActiveMode(), {});
  QvSynthContext::OSSynth_Set_eActiveKeyMode(QvSynthContext::OSSynth_Get_eActiveKey(), QV_MODE_DORIAN, {});
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveKey(), QV_TONIC_G);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveMode(), QV_MODE_DORIAN);
  // With a target section, its key and mode are the context's, and 0 with 0 changes nothing.
  const boost::shared_ptr<QvSlide> spSlide = TargetSlide(100);
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  ASSERT_TRUE(spSlide->Add(spSection, false));
  spSection->Set_bTarget(true);
  // E minor differs from the stored G Dorian, so the reads below show which source answered.
  spSection->Set_eKey(QV_TONIC_E, true);
  spSection->Set_eMode(QV_MODE_MINOR, true);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveKey(), QV_TONIC_E);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_eActiveMode(), QV_MODE_MINOR);
  QvSynthContext::OSSynth_Set_eActiveKeyMode(QV_TONIC_B_SHARP, QV_MODE_LYDIAN, {});
  EXPECT_EQ(spSection->Get_eKey(), QV_TONIC_E);
  // The section that reports its own change is not set again.
  QvSynthContext::OSSynth_Set_eActiveKeyMode(QV_TONIC_A, QV_MODE_MINOR, spSection);
  // The call named A, yet E stays. Without the section argument the same call does set A, as the
  // next lines show, so that argument alone stops a section's report from coming back to it.
  EXPECT_EQ(spSection->Get_eKey(), QV_TONIC_E);
  QvSynthContext::OSSynth_Set_eActiveKeyMode(QV_TONIC_A, QV_MODE_MINOR, {});
  EXPECT_EQ(spSection->Get_eKey(), QV_TONIC_A);
}

TEST_F(QvSynthContextTest, WithoutASynthesizerNothingIsSentAndNamesAreUndefined) {
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nInstruments(), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_wszInstrumentName(0, true), L"Undefined");
  // 0 is also a valid instrument index; only the instrument count tells "no synthesizer" from "the
  // first instrument".
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(3), 0);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoff(), 0.0f);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_fGain(), 0.0f);
  // Sending reports success even with nothing to play the note, so true is no proof that a message
  // went out.
  EXPECT_TRUE(QvSynthContext::OSSynth_SendMidiDataToChannel(QV_MIDICOMMAND_NOTE_ON, 60, 0));
  EXPECT_EQ(QvSynthContext::Get_eAudioOutput(), QV_AUDIOOUTPUT_INTERNAL_SPEAKERS);
}

TEST_F(QvSynthContextTest, TheControlsReachTheViewsSynthesizer) {
  InstallSynth();
  EXPECT_EQ(QvSynthContext::OSSynth_Get_nInstruments(), 3);
  // With the flag set, the name is led by its number counted from one: index 0 reads "1. Piano".
  EXPECT_EQ(QvSynthContext::OSSynth_Get_wszInstrumentName(0, true), L"1. Piano");
  EXPECT_EQ(QvSynthContext::OSSynth_Get_wszInstrumentName(1, false), L"Nylon Guitar");
  std::vector<std::wstring> vwszNames;
  QvSynthContext::OSSynth_Get_wszAllInstrumentNames(&vwszNames);
  EXPECT_EQ(vwszNames, (std::vector<std::wstring>{L"Piano", L"Nylon Guitar", L"Standard Kit"}));
  // The id 0x010000 comes back as three bytes, highest first: 1, 0, 0.
  EXPECT_EQ(QvSynthContext::OSSynth_Get_Instrument(2), (std::array<unsigned char, 3>{1, 0, 0}));
  // The instrument comes first and the channel second. Channel 8, read below, shows that the
  // neighbour is not touched.
  QvSynthContext::OSSynth_Set_ziInstrumentOnChannel(2, 9);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(9), 2);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(8), 0);
  // A note at the on-screen instrument's velocity fraction, 0.5 at start: 63.
  m_spEngine->m_vMessages.clear();
  QvSynthContext::OSSynth_SendMidiDataToChannel(QV_MIDICOMMAND_NOTE_ON, 60, 9);
  QvSynthContext::OSSynth_SendMidiDataToChannel(QV_MIDICOMMAND_NOTE_OFF, 60, 9);
  // The status byte is the command plus the channel: 0x90 + 9 is 0x99 and 0x80 + 9 is 0x89. The
  // velocity is 0.5 * 127 = 63.5 cut down to 63, and the note off carries 0.
  EXPECT_EQ(m_spEngine->m_vMessages,
            (std::vector<std::vector<unsigned char>>{{0x99, 60, 63}, {0x89, 60, 0}}));
  QvSynthContext::OSSynth_Set_fFilterCutoff(12000.0f);
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoff(), 12000.0f);
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoffMin(), 10.0f);
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoffMax(), 24000.0f);
  QvSynthContext::OSSynth_Set_fGain(0.5f);
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fGain(), 0.5f);
}

TEST_F(QvSynthContextTest, TheStoredReverbAndCutoffReachTheSynthesizer) {
  QvSynthContext::OSSynth_ApplyStoredSettings();  // no synthesizer: nothing to do
  InstallSynth();
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_Parameter(L"MIDI.SynthReverb", 0.25f);
  // The stored cut-off is a fraction of the range, not a frequency: 0.5 gives 10 + 0.5 * 23990 =
  // 12005 Hz.
  spPreferences->Set_Parameter(L"MIDI.SynthFilterCutoff", 0.5f);
  QvSynthContext::OSSynth_ApplyStoredSettings();
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fReverb(), 0.25f);
  // The fraction of the range 10 Hz to half of 48 kHz.
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoff(), 10.0f + 0.5f * (24000.0f - 10.0f));
  // A fraction above 1 is held to the top of the range, 24000, not carried on past it.
  spPreferences->Set_Parameter(L"MIDI.SynthFilterCutoff", 7.0f);
  QvSynthContext::OSSynth_ApplyStoredSettings();
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoff(), 24000.0f);
  QvSynthContext::OSSynth_Set_fReverb(0.0f);
}

// Without a synthesizer, closing and reopening the Preferences panel keeps the reverb and cut-off
// entered (nothing to read them back from); the next start applies them. A stored reverb outside 0
// to 1 is not applied at the start either: the synthesizer keeps its own.
TEST_F(QvSynthContextTest, WithoutASynthesizerThePanelKeepsTheValuesForTheNextStart) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_fParameter(L"MIDI.SynthReverb", 0.8f);
  spPreferences->Set_fParameter(L"MIDI.SynthFilterCutoff", 0.25f);
  spPreferences->Apply_Dynamics();
  // Collecting normally reads the synthesizer's values into the preferences; with none there it
  // must leave 0.8 and 0.25 alone.
  spPreferences->Collect_Dynamics();
  EXPECT_FLOAT_EQ(spPreferences->Get_fParameter(L"MIDI.SynthReverb"), 0.8f);
  EXPECT_FLOAT_EQ(spPreferences->Get_fParameter(L"MIDI.SynthFilterCutoff"), 0.25f);
  InstallSynth();
  QvSynthContext::OSSynth_ApplyStoredSettings();
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fReverb(), 0.8f);
  // 10 + 0.25 * 23990 = 6007.5 Hz.
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fFilterCutoff(), 10.0f + 0.25f * (24000.0f - 10.0f));
  // Unlike the cut-off, a reverb out of range is not clamped: 1.5 is passed over and the 0.8
  // applied before remains.
  spPreferences->Set_fParameter(L"MIDI.SynthReverb", 1.5f);
  QvSynthContext::OSSynth_ApplyStoredSettings();
  EXPECT_FLOAT_EQ(QvSynthContext::OSSynth_Get_fReverb(), 0.8f);
  QvSynthContext::OSSynth_Set_fReverb(0.0f);
  // Replaces the 1.5, so the test does not leave an out-of-range reverb in the preferences.
  spPreferences->Set_fParameter(L"MIDI.SynthReverb", 0.5f);
  spPreferences->Set_fParameter(L"MIDI.SynthFilterCutoff", 0.5f);
}

// The Preferences panel's sixteen channel lists hold the synthesizer's instruments, each showing
// what its channel plays; a channel changed in the panel plays its new instrument, the others
// are left as they are. Without a synthesizer a list says "Undefined" and nothing is applied.
TEST_F(QvSynthContextTest, ThePreferencesChannelListsNameTheSynthesizersInstruments) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Collect_Dynamics();
  EXPECT_EQ(spPreferences->Get_spParameter(L"MIDI.Channel0")->m_vwszPopupEntries, std::vector<std::wstring>{L"Undefined"});
  spPreferences->Set_iParameter(L"MIDI.Channel0", 0);
  spPreferences->Apply_Dynamics();

  InstallSynth();
  // Gives channel 2 something other than the first instrument, so a list that merely showed index
  // 0 would fail below.
  QvSynthContext::OSSynth_Set_ziInstrumentOnChannel(1, 2);
  spPreferences->Collect_Dynamics();
  // The second call checks that the names are replaced, not added: appending would leave six
  // entries in place of three.
  spPreferences->Collect_Dynamics();
  const std::vector<std::wstring> vwszNames = {L"Piano", L"Nylon Guitar", L"Standard Kit"};
  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(spPreferences->Get_spParameter(L"MIDI.Channel" + std::to_wstring(c))->m_vwszPopupEntries, vwszNames) << c;
  EXPECT_EQ(spPreferences->Get_iParameter(L"MIDI.Channel2"), 1);
  EXPECT_EQ(spPreferences->Get_iParameter(L"MIDI.Channel3"), QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(3));

  // Channel 5 takes the kit; channel 6 is given an index past the instruments.
  spPreferences->Set_iParameter(L"MIDI.Channel5", 2);
  // The valid indices are 0 to 2, so 7 must be passed over without disturbing what the channel
  // plays.
  spPreferences->Set_iParameter(L"MIDI.Channel6", 7);
  const int ziBefore6 = QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(6);
  // Installing the synthesizer and setting channel 2 may already have sent messages, so the checks
  // compare counts and do not expect an empty list.
  const std::size_t nMessages = m_spEngine->m_vMessages.size();
  spPreferences->Apply_Dynamics();
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(5), 2);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(6), ziBefore6);
  EXPECT_EQ(QvSynthContext::OSSynth_Get_ziInstrumentOnChannel(2), 1) << "an unchanged channel keeps its instrument";
  EXPECT_GT(m_spEngine->m_vMessages.size(), nMessages);
  // Applied again, nothing more is sent.
  const std::size_t nAfter = m_spEngine->m_vMessages.size();
  // Takes the refused 7 out again, so every channel's stored index matches what it plays and the
  // second apply has no difference to send.
  spPreferences->Set_iParameter(L"MIDI.Channel6", ziBefore6);
  spPreferences->Apply_Dynamics();
  EXPECT_EQ(m_spEngine->m_vMessages.size(), nAfter);
}
