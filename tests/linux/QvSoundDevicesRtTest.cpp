// The RtMidi and RtAudio devices as the program installs them. Without an ALSA sequencer (no
// /dev/snd/seq, as on CI) the sound I/O must start anyway, say once that MIDI is off and drop
// live notes; with one, our two ports open.
#include "QvSoundDevicesRt.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "sound/GSOUND_IO.h"
#include "basics/QvUtf8.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"
#include "support/QvTestScratch.h"
#include "sound/GSOUND_PROCESSSTATE.h"

namespace {

bool HasSequencer() {
  struct stat st;
  return stat("/dev/snd/seq", &st) == 0;
}

TEST(QvSoundDevicesRtTest, StartsWithOrWithoutTheAlsaSequencer) {
  const QvScopedHost<QvSoundDevices> scopedSoundDevices(QvSoundDevicesRt::New_spDevices());
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  QvTestPanels::Clear();
  const QvTestLog log;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(spIO->Init());
  for (int n = 60; n < 64; ++n) spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, n, false);
  spIO->Midi_AllNotesOff();
  testing::internal::GetCapturedStdout();
  // A missing device is said in the log and the window's status, never in a panel.
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  unsigned nMidiOff = 0;
  for (const std::wstring& wszLine : log.Lines()) nMidiOff += wszLine.rfind(L"MIDI is off: ", 0) == 0;
  if (HasSequencer()) {
    EXPECT_TRUE(spIO->m_spMidiIn && spIO->m_spMidiOutVirtual);
    EXPECT_EQ(nMidiOff, 0u);
  } else {
    EXPECT_EQ(nMidiOff, 1u);
    EXPECT_FALSE(spIO->m_spMidiIn || spIO->m_spMidiOut || spIO->m_spMidiOutVirtual);
  }
  // Audio with no sound card is no error: the device list is simply empty.
  EXPECT_EQ(spIO->Audio_Get_wszCompiledApi(spIO->Audio_Get_ziActiveApi()).empty(), !spIO->m_spAudio);
  EXPECT_TRUE(spIO->ShutDown());
}

TEST(QvSoundDevicesRtTest, PlayingWithoutASoundCardSaysOnceThatAudioIsOffAndNeverHangs) {
  const QvScopedHost<QvSoundDevices> scopedSoundDevices(QvSoundDevicesRt::New_spDevices());
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  const std::filesystem::path tone = QvTestScratchPath("rt_tone.wav");
  int iStatus = 0;
  QvRunProgram({"/usr/bin/sox", "-D", "-n", "-r", "44100", "-c", "2", tone.string(), "synth", "0.2", "sine", "440"},
               &iStatus);
  ASSERT_EQ(iStatus, 0);
  const QvTestLog log;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(spIO->Init());
  testing::internal::GetCapturedStdout();
  auto AudioOff = [&log] {
    unsigned n = 0;
    for (const std::wstring& wszLine : log.Lines()) n += wszLine.rfind(L"Audio is off", 0) == 0;
    return n;
  };
  bool bOutput = false;
  for (unsigned zi = 0; zi < spIO->Audio_Get_nDevices(); ++zi) bOutput |= spIO->Audio_Get_nOutputChannels(zi) > 0;
  if (spIO->m_spAudio) spIO->Audio_Play({QvUtf8::Decode(tone.string())}, 1, 44100.0f, true);
  if (!bOutput) {
    // Said at the start already; the play's stream, which cannot open, says nothing more.
    for (int zi = 0; zi < 200 && spIO->m_spAudio && spIO->m_spAudio->Get_bStreamOpen(); ++zi)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(AudioOff(), 1u);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
  EXPECT_TRUE(spIO->ShutDown());
  std::filesystem::remove(tone);
}

}  // namespace
