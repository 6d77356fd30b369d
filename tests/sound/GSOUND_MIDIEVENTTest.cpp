// The MIDI event item: decoding an event of a song, the command words, note and octave edits
// (also through its inspector), its field texts and the item it was generated from.
#include "sound/GSOUND_MIDIEVENT.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_PROGRAM.h"
#include "zuza/Midi.h"
#include "zuza/Song.h"

namespace {

TEST(QvMidiEventTest, StatusKindsMapToCommands) {
  struct Case {
    int iStatus;
    qvMidiCommand eCommand;
  };
  for (const Case& c : {Case{0, QV_MIDICOMMAND_INVALID}, Case{1, QV_MIDICOMMAND_META}, Case{2, QV_MIDICOMMAND_INVALID},
                        Case{3, QV_MIDICOMMAND_INVALID}, Case{4, QV_MIDICOMMAND_INVALID}, Case{5, QV_MIDICOMMAND_INVALID},
                        Case{6, QV_MIDICOMMAND_INVALID}, Case{7, QV_MIDICOMMAND_INVALID}, Case{8, QV_MIDICOMMAND_NOTE_OFF},
                        Case{9, QV_MIDICOMMAND_NOTE_ON}, Case{10, QV_MIDICOMMAND_KEY_PRESSURE},
                        Case{11, QV_MIDICOMMAND_CONTROL_CHANGE}, Case{12, QV_MIDICOMMAND_PROGRAM_CHANGE},
                        Case{13, QV_MIDICOMMAND_CHANNEL_PRESSURE}, Case{14, QV_MIDICOMMAND_PITCH_BEND},
                        Case{15, QV_MIDICOMMAND_SYSTEM_COMMAND}, Case{16, QV_MIDICOMMAND_INVALID}})
    EXPECT_EQ(QvMidiEvent::Get_eMidiCommand(c.iStatus), c.eCommand) << c.iStatus;
}

TEST(QvMidiEventTest, ANoteOfASongDecodesWithItsBeatsAndOrigin) {
  const boost::shared_ptr<ZUZA::Song> spSong(new ZUZA::Song(1));
  ZUZA::MidiEvent event(ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOn, 9, 0, 64, 100), 192,
                        ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOff, 9, 0, 64, 0), 288);
  event.item = boost::make_shared<QvProgram>();
  const QvMidiEvent note(3, &event, spSong);
  EXPECT_EQ(note.m_iStatus, 9);
  EXPECT_EQ(note.m_iOffStatus, 8);
  EXPECT_EQ(note.m_iData1, 64);
  EXPECT_EQ(note.m_iChannel, 9);
  EXPECT_EQ(note.Get_eMidiTrack(), QV_MIDITRACK_10);
  EXPECT_DOUBLE_EQ(note.Get_fBeat(QV_ITEMBEAT_TIME), 2.0);
  EXPECT_DOUBLE_EQ(note.Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  EXPECT_EQ(note.Get_eMidiCommand(), QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(note.Get_nOctave(), 4);
  EXPECT_EQ(note.Get_eNote(true), 4);
  EXPECT_EQ(note.Get_spItemOrigin(), event.item);
  EXPECT_FALSE(QvMidiEvent().Get_spItemOrigin());
  // The item holds the song it points into.
  EXPECT_EQ(spSong.use_count(), 2);
}

TEST(QvMidiEventTest, NoteAndOctaveEdits) {
  const int iTime = 0, iOffTime = 96;
  QvMidiEvent note(0, &iTime, &iOffTime, 9, 8, 64, 100, 0, 0, nullptr, {});
  note.Set_nOctave(2);
  EXPECT_EQ(note.m_iData1, 40);
  note.m_iData1 = 64;
  note.Set_eNote(7, true);
  EXPECT_EQ(note.m_iData1, 67);
  note.Set_eNote(7, false);
  EXPECT_EQ(note.m_iData1, 7);

  // Octave choice 0 reads "-1": note 64 becomes 4; note choice 2 keeps the octave.
  note.m_iData1 = 64;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(note.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 3), L"4");
  const boost::shared_ptr<QvInspectorEntry> spOctave = spSheet->GetInspectorPageEntry(0, 3);
  spOctave->m_i = 0;
  note.ApplyInspectorPageEntry(spSheet, 0, spOctave, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kPanelEdit);
  EXPECT_EQ(note.m_iData1, 4);
  const boost::shared_ptr<QvInspectorEntry> spNote = spSheet->GetInspectorPageEntry(0, 1);
  spNote->m_i = 2;
  note.m_iData1 = 64;
  note.ApplyInspectorPageEntry(spSheet, 0, spNote, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(note.m_iData1, 62);
}

TEST(QvMidiEventTest, FieldTexts) {
  const int iTime = 192, iOffTime = 288;
  const QvMidiEvent note(3, &iTime, &iOffTime, 9, 8, 64, 100, 9, 1, nullptr, {});
  struct Case {
    qvMidiEventParam eParam;
    bool bWithName;
    const char* szText;
  };
  for (const Case& c : {Case{QV_MIDIEVENTPARAM_INDEX, true, "index=03"}, Case{QV_MIDIEVENTPARAM_INDEX, false, "03"},
                        Case{QV_MIDIEVENTPARAM_TIME, true, "time="}, Case{QV_MIDIEVENTPARAM_DATA1, true, "data1=64"},
                        Case{QV_MIDIEVENTPARAM_CHANNEL, false, "9"}, Case{QV_MIDIEVENTPARAM_PORT, true, "port=1"}})
    EXPECT_EQ(note.Get_szEventParam(c.eParam, c.bWithName), c.szText) << c.eParam;
  EXPECT_EQ(note.Get_szEventParams(false), "03288986410091");
}

}  // namespace
