// The on-screen instrument's lit notes and its choice of instrument for an item.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <gtest/gtest.h>

#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_PROGRAM.h"
#include "support/QvTestPanels.h"

#include <string>
#include <vector>

namespace {

const std::array<qvInstrument, 3> kRows = {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS};

TEST(QvControllerInstrumentTest, AChordLightsTheNotesOfItsVoicing) {
  QvControllerInstrument controller;
  const boost::shared_ptr<QvChord> spChord(
      new QvChord(static_cast<qvNote>(60), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  controller.Set_eNotes(QV_INSTRUMENT_KEYBOARD, spChord, true, QV_MIDICOMMAND_NOTE_ON);
  // Whatever the voicing, a C major chord lights each of C, E and G and nothing else.
  std::set<int> snClasses;
  for (const int n : controller.Get_snOn(QV_INSTRUMENT_KEYBOARD)) snClasses.insert(n % 12);
  EXPECT_EQ(snClasses, (std::set<int>{0, 4, 7}));
  EXPECT_TRUE(controller.Get_snOn(QV_INSTRUMENT_GUITAR).empty());

  controller.Set_eNotes(QV_INSTRUMENT_KEYBOARD, spChord, false, QV_MIDICOMMAND_NOTE_OFF);
  EXPECT_TRUE(controller.Get_snOn(QV_INSTRUMENT_KEYBOARD).empty());
}

TEST(QvControllerInstrumentTest, TheClearFlagReleasesWhatWasLitBefore) {
  QvControllerInstrument controller;
  const boost::shared_ptr<QvNote> spA(new QvNote());
  spA->Set_eNote(static_cast<qvNote>(69));
  const boost::shared_ptr<QvNote> spB(new QvNote());
  spB->Set_eNote(static_cast<qvNote>(71));
  controller.Set_eNotes(QV_INSTRUMENT_GUITAR, spA, false, QV_MIDICOMMAND_NOTE_ON);
  controller.Set_eNotes(QV_INSTRUMENT_GUITAR, spB, false, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(controller.Get_snOn(QV_INSTRUMENT_GUITAR), (std::set<int>{69, 71}));
  controller.Set_eNotes(QV_INSTRUMENT_GUITAR, spA, true, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(controller.Get_snOn(QV_INSTRUMENT_GUITAR), (std::set<int>{69}));
  controller.Reset_bOn_All();
  EXPECT_TRUE(controller.Get_snOn(QV_INSTRUMENT_GUITAR).empty());
}

TEST(QvControllerInstrumentTest, MatchItemTypeFollowsTheItem) {
  QvControllerInstrument controller;
  const boost::shared_ptr<QvItem> spDrums(new QvDrums(L"Beat", static_cast<qvDrumsPattern>(0)));
  controller.MatchItemType(spDrums, kRows);
  EXPECT_EQ(controller.Get_eInstrument(), QV_INSTRUMENT_DRUMS);
  const boost::shared_ptr<QvItem> spBassChord(
      new QvChord(static_cast<qvNote>(40), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_BASS, false));
  controller.MatchItemType(spBassChord, kRows);
  EXPECT_EQ(controller.Get_eInstrument(), QV_INSTRUMENT_BASS);
  // A note says nothing about the instrument.
  controller.MatchItemType(boost::shared_ptr<QvItem>(new QvNote()), kRows);
  EXPECT_EQ(controller.Get_eInstrument(), QV_INSTRUMENT_BASS);
}

TEST(QvControllerInstrumentTest, TheTemporaryControllerStandsInWhileSet) {
  const boost::shared_ptr<QvControllerInstrument> spMain = QvControllerInstrument::Get_spControllerInstrument();
  ASSERT_TRUE(spMain);
  const boost::shared_ptr<QvControllerInstrument> spTemp(new QvControllerInstrument());
  QvControllerInstrument::Set_spTempControllerInstrument(spTemp);
  EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument(), spTemp);
  QvControllerInstrument::Set_spTempControllerInstrument({});
  EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument(), spMain);
}

// ---- Sounding the notes played ----

// Stand-in for the sound layer: records what the instrument asks of the live output.
class QvRecordingSound final : public QvInstrumentSound {
public:
  void Set_ziActiveChannel(int nChannel) override { m_vszCalls.push_back("channel " + std::to_string(nChannel)); }
  void Midi_ProgramChange(int nProgram, bool bLock) override {
    m_vszCalls.push_back("program " + std::to_string(nProgram) + (bLock ? " locked" : ""));
  }
  void Midi_BankChange(int nBank, bool bLock) override {
    m_vszCalls.push_back("bank " + std::to_string(nBank) + (bLock ? " locked" : ""));
  }
  void Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool bLock) override {
    m_vszCalls.push_back(std::string(eCommand == QV_MIDICOMMAND_NOTE_ON ? "on " : "off ") + std::to_string(nValue) +
                         (bLock ? " locked" : ""));
  }
  std::vector<std::string> m_vszCalls;
};

// Stand-in for the slide layer: every track of the target slide plays one program.
class QvOneProgramHost final : public QvChordCellsHost {
public:
  boost::shared_ptr<QvProgram> Get_spProgram(const boost::shared_ptr<QvSlide>&, qvSectionTrack eTrack) override {
    return boost::shared_ptr<QvProgram>(new QvProgram(eTrack, L"GM", 200, 5, false, false));
  }
};

class QvControllerSoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spSound.reset(new QvRecordingSound());
    QvInstrumentSound::Set_spInstrumentSound(m_spSound);
    QvTestPanels::Clear();
  }
  void TearDown() override {
    QvInstrumentSound::Set_spInstrumentSound(boost::shared_ptr<QvInstrumentSound>());
    QvChordCellsHost::Set_spHost(boost::shared_ptr<QvChordCellsHost>());
  }
  bool Play(qvMidiCommand eCommand, int nNote, bool bSound = true) {
    return m_controller.Set_nMidiCommand(eCommand, boost::shared_ptr<QvItem>(), nNote, 0, 0, false, bSound, false);
  }
  QvControllerInstrument m_controller;
  boost::shared_ptr<QvRecordingSound> m_spSound;
};

TEST_F(QvControllerSoundTest, ANotePlayedLightsAndSoundsWithoutTheNoteMutex) {
  EXPECT_TRUE(Play(QV_MIDICOMMAND_NOTE_ON, 60));
  EXPECT_EQ(m_controller.Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60}));
  // Held already: the display does not change, so nothing sounds again.
  EXPECT_FALSE(Play(QV_MIDICOMMAND_NOTE_ON, 60));
  EXPECT_TRUE(Play(QV_MIDICOMMAND_NOTE_OFF, 60));
  EXPECT_FALSE(Play(QV_MIDICOMMAND_NOTE_OFF, 60));
  EXPECT_TRUE(Play(QV_MIDICOMMAND_NOTE_ON, 62, false));
  EXPECT_EQ(m_spSound->m_vszCalls, (std::vector<std::string>{"on 60", "off 60"}));
}

TEST_F(QvControllerSoundTest, DrumsPlayOnChannelTenAndAProgramTrackOnItsProgramAndBank) {
  QvChordCellsHost::Set_spHost(boost::shared_ptr<QvChordCellsHost>(new QvOneProgramHost()));
  m_controller.Set_eInstrument(QV_INSTRUMENT_DRUMS);
  Play(QV_MIDICOMMAND_NOTE_ON, 36);
  Play(QV_MIDICOMMAND_NOTE_ON, 38);  // the same track: no second selection
  m_controller.Set_eInstrument(QV_INSTRUMENT_GUITAR);
  Play(QV_MIDICOMMAND_NOTE_ON, 52);
  EXPECT_EQ(m_spSound->m_vszCalls, (std::vector<std::string>{"channel 9", "on 36", "on 38", "channel 0", "program 5",
                                                              "bank 200", "on 52"}));
}

TEST_F(QvControllerSoundTest, ANoteOutOfRangeIsRefusedWithItsMessage) {
  EXPECT_FALSE(Play(QV_MIDICOMMAND_NOTE_ON, 128));
  EXPECT_TRUE(QvTestPanels::Shown(L"Wrong note value"));
  EXPECT_FALSE(Play(QV_MIDICOMMAND_NOTE_ON, -1));
  EXPECT_TRUE(m_controller.Get_snOn(QV_INSTRUMENT_KEYBOARD).empty());
  EXPECT_TRUE(m_spSound->m_vszCalls.empty());
}

TEST_F(QvControllerSoundTest, AnItemSoundsTheNotesItLights) {
  const boost::shared_ptr<QvNote> spNote(new QvNote());
  spNote->Set_eNote(static_cast<qvNote>(69));
  m_controller.Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, spNote, 0, 0, 0, false, true, false);
  m_controller.Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, spNote, 0, 0, 0, false, true, false);
  EXPECT_EQ(m_spSound->m_vszCalls, (std::vector<std::string>{"on 69", "off 69"}));
}

}  // namespace
