// The RtMidi and RtAudio devices as the program installs them. Without an ALSA sequencer (no
// /dev/snd/seq, as on CI) the sound I/O must start anyway, say once that MIDI is off and drop
// live notes; with one, our two ports open.
#include "QvSoundDevicesRt.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "sound/GSOUND_IO.h"
#include "support/QvTestPanels.h"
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
  testing::internal::CaptureStdout();
  EXPECT_TRUE(spIO->Init());
  for (int n = 60; n < 64; ++n) spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, n, false);
  spIO->Midi_AllNotesOff();
  testing::internal::GetCapturedStdout();
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  if (HasSequencer()) {
    EXPECT_TRUE(spIO->m_spMidiIn && spIO->m_spMidiOutVirtual);
  } else {
    ASSERT_EQ(vMessages.size(), 1u);
    EXPECT_EQ(vMessages[0].rfind(L"MIDI is off: ", 0), 0u) << vMessages[0].size();
    EXPECT_FALSE(spIO->m_spMidiIn || spIO->m_spMidiOut || spIO->m_spMidiOutVirtual);
  }
  // Audio with no sound card is no error: the device list is simply empty.
  EXPECT_EQ(spIO->Audio_Get_wszCompiledApi(spIO->Audio_Get_ziActiveApi()).empty(), !spIO->m_spAudio);
  EXPECT_TRUE(spIO->ShutDown());
}

}  // namespace
