// The live synthesizer over a recording engine: received bytes split into the messages of MIDI 1.0,
// the instruments per channel, the filter against its analytic response, the rendering into the
// sound I/O's output stream, and live notes with and without devices.
//
// ---- Messages against MIDI 1.0 ----
// ---- Instruments per channel ----
// ---- The filter ----
// ---- Rendering ----
// ---- In the sound I/O ----
#include "sound/GSOUND_SYNTH.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <mutex>
#include <numeric>
#include <optional>

#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Records every message; renders a constant level while a note sounds.
class QvRecordingEngine : public QvSynthEngine {
public:
  void SendMessage(const unsigned char* p, std::size_t n) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_vMessages.emplace_back(p, p + n);
    if ((p[0] & 0xF0) == 0x90 && n == 3) m_nSounding += p[2] ? 1 : -1;
    if ((p[0] & 0xF0) == 0x80) --m_nSounding;
  }
  void Render(float* pf, unsigned nFrames) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    for (unsigned zi = 0; zi < 2 * nFrames; ++zi) pf[zi] = m_nSounding > 0 ? m_fLevel : 0.0f;
  }
  double Get_fSampleRate() const override { return 44100.0; }
  unsigned Get_nInstruments() override { return 3; }
  std::uint32_t Get_nInstrumentId(unsigned zi) override { return zi < 3 ? m_anIds[zi] : 0; }
  std::string Get_szInstrumentName(std::uint32_t nId) override { return nId == 0 ? "Piano" : "Other"; }
  bool LoadSoundBank(const std::string& szPath) override { return szPath == "good.sf2"; }
  void ResetSounds() override {}
  std::vector<Bytes> Messages() {
    std::lock_guard<std::mutex> lock(m_kMutex);
    return m_vMessages;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_vMessages.clear();
  }

  float m_fLevel = 0.25f;
  std::uint32_t m_anIds[3] = {0, 1, 0x010000};

private:
  std::mutex m_kMutex;
  std::vector<Bytes> m_vMessages;
  int m_nSounding = 0;
};

class QvSynthTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spEngine = boost::make_shared<QvRecordingEngine>();
    m_spSynth = boost::make_shared<AudioSystem>(m_spEngine);
  }
  boost::shared_ptr<QvRecordingEngine> m_spEngine;
  boost::shared_ptr<AudioSystem> m_spSynth;
};

// ---- Messages against MIDI 1.0 ----

struct qvSplitCase {
  const char* szName;
  std::vector<Bytes> vPackets;
  std::vector<Bytes> vExpected;
};

Bytes LongSysEx(std::size_t nData) {
  Bytes v{0xF0, 0x7E};
  for (std::size_t zi = 0; zi < nData; ++zi) v.push_back(static_cast<unsigned char>(zi & 0x7F));
  v.push_back(0xF7);
  return v;
}

TEST_F(QvSynthTest, ReceivedBytesPlayAsTheMessagesOfMidi) {
  const std::vector<qvSplitCase> vCases = {
      {"note on then note off", {{0x90, 0x3C, 0x64, 0x80, 0x3C, 0x00}}, {{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x00}}},
      {"a clock inside a note is skipped", {{0x90, 0x3C, 0xF8, 0x64}}, {{0x90, 0x3C, 0x64}}},
      {"every real-time byte is skipped", {{0xFE, 0x90, 0xFA, 0x3C, 0xFC, 0x64, 0xFF}}, {{0x90, 0x3C, 0x64}}},
      // Running status: the second note is a note of its own, not bytes past the first.
      {"running status plays each note", {{0x90, 0x3C, 0x64, 0x3E, 0x64}}, {{0x90, 0x3C, 0x64}, {0x90, 0x3E, 0x64}}},
      {"running status of program changes", {{0xC1, 0x05, 0x06}}, {{0xC1, 0x05}, {0xC1, 0x06}}},
      {"a message across packets", {{0x90, 0x3C}, {0x64}}, {{0x90, 0x3C, 0x64}}},
      {"a program change is two bytes", {{0xC2, 0x18}}, {{0xC2, 0x18}}},
      {"channel pressure is two bytes", {{0xD3, 0x40}}, {{0xD3, 0x40}}},
      {"pitch bend is three", {{0xE0, 0x00, 0x40}}, {{0xE0, 0x00, 0x40}}},
      {"a cut note plays nothing", {{0x90, 0x3C}}, {}},
      {"data without a status plays nothing", {{0x3C, 0x64}}, {}},
      {"tune request is one byte", {{0xF6}}, {{0xF6}}},
      {"song position is three", {{0xF2, 0x10, 0x20}}, {{0xF2, 0x10, 0x20}}},
      {"a short system exclusive whole", {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
      // Longer than the 256 bytes a fixed buffer held: it goes whole, nothing past it is read.
      {"a long system exclusive whole", {LongSysEx(400)}, {LongSysEx(400)}},
      {"a system exclusive across packets", {{0xF0, 0x7E, 0x01}, {0x02, 0xF7}}, {{0xF0, 0x7E, 0x01, 0x02, 0xF7}}},
      {"an unfinished system exclusive plays nothing", {{0xF0, 0x7E, 0x01, 0x02}}, {}},
      {"a status ends an unfinished system exclusive",
       {{0xF0, 0x7E, 0x01, 0x90, 0x3C, 0x64}},
       {{0x90, 0x3C, 0x64}}},
      {"a lone end of exclusive plays nothing", {{0xF7}}, {}},
  };
  for (const qvSplitCase& c : vCases) {
    SCOPED_TRACE(c.szName);
    m_spEngine->Clear();
    m_spSynth->processMIDIPacketList(c.vPackets);
    EXPECT_EQ(m_spEngine->Messages(), c.vExpected);
  }
  // A delivery starts afresh: bytes left of the last one are not joined to the next.
  m_spEngine->Clear();
  m_spSynth->processMIDIPacket(Bytes{0x90, 0x3C}.data(), 2);
  m_spSynth->processMIDIPacket(Bytes{0x64}.data(), 1);
  EXPECT_TRUE(m_spEngine->Messages().empty());
}

// ---- Instruments per channel ----

TEST_F(QvSynthTest, BankSelectsAndProgramsMakeTheChannelsInstrument) {
  m_spSynth->processMIDIPacketList({{0xB2, 0x00, 0x05}, {0xB2, 0x20, 0x01}, {0xC2, 0x18}});
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(2), 5u * 65536u + 1u * 256u + 24u);
  // Other channels and other controllers leave the table alone.
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(3), 0u);
  m_spSynth->processMIDIPacketList({{0xB2, 0x07, 0x64, 0x92, 0x3C, 0x64}});
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(2), 5u * 65536u + 1u * 256u + 24u);
  // Running status of program changes: the last one holds.
  m_spSynth->processMIDIPacketList({{0xC2, 0x01, 0x02}});
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(2), 5u * 65536u + 1u * 256u + 2u);
}

TEST_F(QvSynthTest, AnInstrumentIdSplitsIntoSevenBitBytesAndBack) {
  EXPECT_EQ(AudioSystem::instrumentIDToInstrument(255u * 65536u + 128u * 256u + 255u),
            (std::array<unsigned char, 3>{127, 0, 127}));
  EXPECT_EQ(AudioSystem::instrumentToInstrumentID({5, 1, 24}), 5u * 65536u + 256u + 24u);
  for (const std::uint32_t nId : {0u, 24u, 0x010000u, 0x7F7F7Fu})
    EXPECT_EQ(AudioSystem::instrumentToInstrumentID(AudioSystem::instrumentIDToInstrument(nId)), nId);
}

TEST_F(QvSynthTest, ANoteSoundsOnTheChannelsOwnInstrument) {
  m_spSynth->setInstrumentForChannel(0x010218u, 3);
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(3), 0x010218u);
  m_spSynth->playNote(60, true, 63, 3);
  m_spSynth->playNote(60, false, 63, 3);
  m_spSynth->playNote(128, true, 63, 3);
  // Bank MSB, LSB and program once; then the notes alone (no bank 0, program 0 before them).
  const std::vector<Bytes> vExpected = {
      {0xB3, 0x00, 0x01}, {0xB3, 0x20, 0x02}, {0xC3, 0x18}, {0x93, 0x3C, 63}, {0x83, 0x3C, 0x00}};
  EXPECT_EQ(m_spEngine->Messages(), vExpected);
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(3), 0x010218u);
}

TEST_F(QvSynthTest, ASoundBankThatLoadsClearsTheChannelTable) {
  m_spSynth->setInstrumentForChannel(24u, 0);
  EXPECT_FALSE(m_spSynth->openFile("bad.sf2"));
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(0), 24u);
  EXPECT_TRUE(m_spSynth->openFile("good.sf2"));
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(0), 0u);
  m_spSynth->setInstrumentForChannel(24u, 0);
  m_spSynth->restoreAppleSounds();
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(0), 0u);
}

// ---- The filter ----

// Steady-state gain of the filter for a sine of the frequency, in dB.
double MeasuredGainDb(double fCutoff, double fFrequency, double fRate) {
  QvSynthFilter filter;
  filter.Set_fCutoff(fCutoff, fRate);
  const unsigned nFrames = static_cast<unsigned>(fRate);
  std::vector<float> vf(nFrames);
  for (unsigned zi = 0; zi < nFrames; ++zi) vf[zi] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * fFrequency * zi / fRate));
  filter.Process(vf.data(), nFrames, 1);
  // The second half: the filter's transient has died away.
  double fIn = 0.0, fOut = 0.0;
  for (unsigned zi = nFrames / 2; zi < nFrames; ++zi) {
    const double x = 0.5 * std::sin(2.0 * M_PI * fFrequency * zi / fRate);
    fIn += x * x;
    fOut += double(vf[zi]) * vf[zi];
  }
  return 10.0 * std::log10(fOut / fIn);
}

TEST(QvSynthFilterTest, TheResponseIsTheDigitalButterworths) {
  // |H|² = 1 / (1 + (tan(πf/fs) / tan(πfc/fs))⁴): -3.01 dB at the cut-off, 12 dB an octave beyond.
  const double fRate = 44100.0;
  for (const double fCutoff : {100.0, 1000.0, 12000.0})
    for (const double fRatio : {0.1, 0.5, 1.0, 1.5}) {
      const double f = fCutoff * fRatio;
      if (f >= fRate / 2.0) continue;
      SCOPED_TRACE(std::to_string(fCutoff) + " Hz cut-off, " + std::to_string(f) + " Hz");
      const double r = std::tan(M_PI * f / fRate) / std::tan(M_PI * fCutoff / fRate);
      const double fExpected = -10.0 * std::log10(1.0 + std::pow(r, 4.0));
      EXPECT_NEAR(MeasuredGainDb(fCutoff, f, fRate), fExpected, 0.05);
    }
  EXPECT_NEAR(MeasuredGainDb(1000.0, 1000.0, fRate), -3.0103, 0.02);
}

TEST(QvSynthFilterTest, AtHalfTheRateTheSoundPassesUnchanged) {
  QvSynthFilter filter;
  filter.Set_fCutoff(22050.0, 44100.0);
  std::vector<float> vf = {0.5f, -0.25f, 1.0f, 0.0f};
  const std::vector<float> vfBefore = vf;
  filter.Process(vf.data(), 2, 2);
  EXPECT_EQ(vf, vfBefore);
}

TEST_F(QvSynthTest, TheCutoffIsHeldToTenHertzAndHalfTheRate) {
  EXPECT_FLOAT_EQ(m_spSynth->getFilterCutoff(), 22050.0f);
  m_spSynth->setFilterCutoff(12000.0f);
  EXPECT_FLOAT_EQ(m_spSynth->getFilterCutoff(), 12000.0f);
  m_spSynth->setFilterCutoff(2.0f);
  EXPECT_FLOAT_EQ(m_spSynth->getFilterCutoff(), 10.0f);
  m_spSynth->setFilterCutoff(1e6f);
  EXPECT_FLOAT_EQ(m_spSynth->getFilterCutoff(), 22050.0f);
  m_spSynth->setFilterCutoff(std::nanf(""));
  EXPECT_FLOAT_EQ(m_spSynth->getFilterCutoff(), 22050.0f);
}

// ---- Rendering ----

TEST_F(QvSynthTest, TheRenderingIsAddedAtTheGain) {
  std::vector<double> vMix(2 * 1000, 0.125);
  m_spSynth->Render(vMix.data(), 1000, 2);
  EXPECT_EQ(vMix.front(), 0.125);
  m_spSynth->playNote(60, true, 100, 0);
  m_spSynth->setGain(2.0f);
  m_spSynth->Render(vMix.data(), 1000, 2);
  for (const double f : vMix) ASSERT_NEAR(f, 0.125 + 2.0 * 0.25, 1e-6);
  // A mono stream takes the mean of both sides.
  std::vector<double> vMono(700, 0.0);
  m_spSynth->setGain(1.0f);
  m_spSynth->Render(vMono.data(), 700, 1);
  for (const double f : vMono) ASSERT_NEAR(f, 0.25, 1e-6);
  m_spSynth->setGain(100.0f);
  EXPECT_FLOAT_EQ(m_spSynth->getGain(), 4.0f);
}

// ---- In the sound I/O ----

class QvSynthInSoundIOTest : public QvSynthTest {
protected:
  void SetUp() override {
    QvSynthTest::SetUp();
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
    // A shut-down sound I/O plays nothing more; this one starts again.
    m_scopedNotShuttingDown.emplace(QvSoundIO::m_bShuttingDown, false);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    m_spIO->Set_spLiveSynth({});
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
  }
  void Init() {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_spIO->Init());
    testing::internal::GetCapturedStdout();
  }
  static unsigned AudioOffLines(const QvTestLog& log) {
    unsigned n = 0;
    for (const std::wstring& wsz : log.Lines()) n += wsz.rfind(L"Audio is off: ", 0) == 0;
    return n;
  }

  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
  std::optional<QvScopedValue<std::atomic<bool>>> m_scopedNotShuttingDown;
  boost::shared_ptr<QvSoundIO> m_spIO;
};

TEST_F(QvSynthInSoundIOTest, TheSynthesizerSoundsInTheStreamWhileNothingPlays) {
  Init();
  m_spIO->Set_spLiveSynth(m_spSynth);
  ASSERT_TRUE(m_spDevices->Get_bStreamRunning());
  std::vector<double> vOut;
  EXPECT_EQ(m_spDevices->Drive(256, &vOut), 0);
  EXPECT_EQ(vOut.size(), 512u);
  EXPECT_EQ(*std::max_element(vOut.begin(), vOut.end()), 0.0);
  // A note of the on-screen instrument sounds in the next buffer, at its velocity fraction.
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, true);
  vOut.clear();
  EXPECT_EQ(m_spDevices->Drive(256, &vOut), 0);
  EXPECT_NEAR(vOut.front(), 0.25, 1e-6);
  EXPECT_NEAR(vOut.back(), 0.25, 1e-6);
  EXPECT_EQ(m_spEngine->Messages().back(), (Bytes{0x90, 0x3C, 63}));
  // The position of a playback does not move with a stream kept for the synthesizer.
  EXPECT_EQ(m_spIO->m_nFrame.load(), 0u);
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_OFF, 60, true);
  vOut.clear();
  EXPECT_EQ(m_spDevices->Drive(256, &vOut), 0);
  EXPECT_EQ(vOut.back(), 0.0);
}

TEST_F(QvSynthInSoundIOTest, LiveNotesTakeTheInstrumentsVelocityFraction) {
  m_spIO->Set_spLiveSynth(m_spSynth);
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const float fBefore = spController->m_fVelocity;
  for (const auto& c : std::vector<std::pair<float, unsigned char>>{{0.5f, 63}, {1.0f, 127}, {0.0f, 0}, {0.1f, 12}}) {
    spController->m_fVelocity = c.first;
    EXPECT_EQ(QvSoundIO::Get_nLiveVelocity(), c.second);
  }
  spController->m_fVelocity = fBefore;
  // The synthesizer plays on the active channel; program and bank changes reach it too, so the
  // channel's instrument is the one chosen, MIDI output or none.
  m_spIO->Set_ziActiveChannel(4);
  m_spIO->Midi_BankChange(130, true);
  m_spIO->Midi_ProgramChange(7, true);
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 64, true);
  EXPECT_EQ(m_spSynth->currentInstrumentOnChannel(4), 1u * 65536u + 2u * 256u + 7u);
  EXPECT_EQ(m_spEngine->Messages().back(), (Bytes{0x94, 0x40, static_cast<unsigned char>(QvSoundIO::Get_nLiveVelocity())}));
}

TEST_F(QvSynthInSoundIOTest, MidiInputReachesTheSynthesizerAndTheOutputs) {
  Init();
  m_spIO->Set_spLiveSynth(m_spSynth);
  m_spDevices->ClearSent();
  EXPECT_GE(m_spDevices->Feed({0x91, 0x3C, 0x64}), 1u);
  EXPECT_EQ(m_spEngine->Messages().back(), (Bytes{0x91, 0x3C, 0x64}));
  // Thru still echoes it unchanged.
  bool bEchoed = false;
  for (const QvSoundDevicesInProcess::qvSent& sent : m_spDevices->Get_vSent())
    bEchoed |= sent.vBytes == Bytes{0x91, 0x3C, 0x64};
  EXPECT_TRUE(bEchoed);
}

// A live note waits at most one buffer: the stream asks for 256 frames (5.8 ms at 44.1 kHz) and
// takes a larger one only when the device refuses that one or runs dry, saying so once.
TEST_F(QvSynthInSoundIOTest, TheLiveStreamAsksForAShortBufferAndGrowsItOnlyWhenItMust) {
  const auto warnings = [](const QvTestLog& log) {
    std::vector<std::wstring> v;
    for (const std::wstring& wsz : log.Lines())
      if (wsz.find(L"the stream now takes") != std::wstring::npos) v.push_back(wsz);
    return v;
  };
  {
    const QvTestLog log;
    Init();
    m_spIO->Set_spLiveSynth(m_spSynth);
    ASSERT_TRUE(m_spDevices->Get_bStreamRunning());
    EXPECT_EQ(m_spDevices->Get_StreamParams().nBufferFrames, 256u);
    // A buffer that came in time changes nothing.
    std::vector<double> vOut;
    EXPECT_EQ(m_spDevices->Drive(256, &vOut), 0);
    m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, true);
    EXPECT_EQ(m_spDevices->Get_nStreamsOpened(), 1u);
    // The device ran dry: the next live note finds the stream opened again, twice as large.
    EXPECT_EQ(m_spDevices->Drive(256, &vOut, nullptr, true), 0);
    m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 62, true);
    EXPECT_EQ(m_spDevices->Get_nStreamsOpened(), 2u);
    EXPECT_TRUE(m_spDevices->Get_bStreamRunning());
    EXPECT_EQ(m_spDevices->Get_StreamParams().nBufferFrames, 512u);
    // The synthesizer still sounds in the new stream.
    vOut.clear();
    EXPECT_EQ(m_spDevices->Drive(512, &vOut), 0);
    EXPECT_GT(*std::max_element(vOut.begin(), vOut.end()), 0.0);
    // Dry again: larger again, but said only the first time.
    EXPECT_EQ(m_spDevices->Drive(512, &vOut, nullptr, true), 0);
    m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 64, true);
    EXPECT_EQ(m_spDevices->Get_StreamParams().nBufferFrames, 1024u);
    const std::vector<std::wstring> vwsz = warnings(log);
    ASSERT_EQ(vwsz.size(), 1u);
    EXPECT_NE(vwsz[0].find(L"512 frames"), std::wstring::npos);
    EXPECT_EQ(AudioOffLines(log), 0u);
  }
  // A device that refuses small buffers: the first size it takes, said once, the audio not off.
  m_spIO->Set_spLiveSynth({});
  m_spIO->ShutDown();
  m_spIO->Reset();
  QvSoundIO::m_bShuttingDown = false;
  m_spDevices->Set_nMinBufferFrames(1000);
  const QvTestLog log;
  Init();
  m_spIO->Set_spLiveSynth(m_spSynth);
  ASSERT_TRUE(m_spDevices->Get_bStreamRunning());
  EXPECT_EQ(m_spDevices->Get_StreamParams().nBufferFrames, 1024u);
  const std::vector<std::wstring> vwsz = warnings(log);
  ASSERT_EQ(vwsz.size(), 1u);
  EXPECT_NE(vwsz[0].find(L"refused a buffer of 256 frames"), std::wstring::npos);
  EXPECT_EQ(AudioOffLines(log), 0u);
}

TEST_F(QvSynthInSoundIOTest, AStreamThatDoesNotOpenIsSaidOnceAndNotesStillGoOut) {
  m_spDevices->Set_eFault(QvSoundDevicesInProcess::QV_FAULT_OPEN_STREAM);
  const QvTestLog log;
  Init();
  m_spIO->Set_spLiveSynth(m_spSynth);
  m_spIO->Set_spLiveSynth(m_spSynth);
  EXPECT_FALSE(m_spDevices->Get_bStreamOpen());
  EXPECT_EQ(AudioOffLines(log), 1u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  m_spDevices->ClearSent();
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, true);
  EXPECT_FALSE(m_spDevices->Get_vSent().empty());
  EXPECT_EQ(m_spEngine->Messages().back(), (Bytes{0x90, 0x3C, 63}));
}

TEST_F(QvSynthInSoundIOTest, WithoutAnOutputDeviceAudioIsOffOnceAndNoStreamIsTried) {
  m_spDevices->Set_vAudioDevices({});
  const QvTestLog log;
  m_spIO->Set_spLiveSynth(m_spSynth);
  Init();
  m_spIO->Set_spLiveSynth(m_spSynth);
  EXPECT_EQ(AudioOffLines(log), 1u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  // The library's search for a device would stall the session's start for nothing.
  EXPECT_EQ(m_spDevices->Get_nStreamsOpened(), 0u);
  EXPECT_FALSE(m_spDevices->Get_bStreamOpen());
  // The notes still reach the synthesizer (and the MIDI outputs).
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 62, true);
  EXPECT_EQ(m_spEngine->Messages().back(), (Bytes{0x90, 0x3E, 63}));
}

}  // namespace
