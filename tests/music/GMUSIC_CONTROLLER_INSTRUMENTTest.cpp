// The on-screen instrument's lit notes and its choice of instrument for an item.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <gtest/gtest.h>

#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_NOTE.h"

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

}  // namespace
