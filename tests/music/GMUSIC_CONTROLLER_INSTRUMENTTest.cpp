// The on-screen instrument: its cells against the standard tunings, note entry from typed keys
// with the MIDI it sends, the edit commands it issues, and the highlighting of chords, notes and
// note groups.
//
// ---- Cells ----
// ---- Note entry ----
// ---- Commands ----
// ---- Highlighting ----
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <gtest/gtest.h>

#include <array>

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

#include <string>
#include <thread>
#include <vector>
#include <optional>

namespace {

// One past the last valid instrument, used to show that a setter ignores such a value and a getter
// falls back to a default.
constexpr qvInstrument kBadInstrument = static_cast<qvInstrument>(QV_INSTRUMENT_COUNT);
constexpr qvNote kE4 = static_cast<qvNote>(64);
constexpr qvPatternStep kStep3 = static_cast<qvPatternStep>(3);
constexpr qvPatternStep kStep4 = static_cast<qvPatternStep>(4);

// Builds a controller apart from the shared one. Init is what creates the cells: a controller that
// is merely constructed answers null for its cells and 0 for its string markers.
boost::shared_ptr<QvControllerInstrument> NewController() {
  const boost::shared_ptr<QvControllerInstrument> sp(new QvControllerInstrument());
  sp->Init();
  return sp;
}

// ---- Cells ----

// Standard tunings: guitar E2 A2 D3 G3 B3 E4, bass E1 A1 D2 G2 (MIDI 28 is E1, 40 E2, 60 C4).
TEST(QvControllerInstrumentCellsTest, InitNumbersTheCellsInTheStandardTunings) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  // String 0 is the lowest. The arrays hold the open notes, and the neck getters take the fret
  // first and the string second.
  const int anGuitar[6] = {40, 45, 50, 55, 59, 64};
  const int anBass[4] = {28, 33, 38, 43};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(sp->Get_spInstrCell_gtr(0, s)->Get_eNote(), anGuitar[s]) << s;
    // Fret 24 lies two octaves above the open string, so the sixth guitar string ends at 64 + 24 =
    // 88 and the fourth bass string at 43 + 24 = 67.
    EXPECT_EQ(sp->Get_spInstrCell_gtr(24, s)->Get_eNote(), anGuitar[s] + 24) << s;
    // In these tests marker 2 is a string that is neither muted nor open, 1 is an open string and
    // 0 a muted one. Init leaves the guitar's strings at 2.
    EXPECT_EQ(sp->Get_eStringState(s), 2);
  }
  for (int s = 0; s < 4; ++s) EXPECT_EQ(sp->Get_spInstrCell_bass(0, s)->Get_eNote(), anBass[s]) << s;
  EXPECT_EQ(sp->Get_spInstrCell_gtr(24, 5)->Get_eNote(), 88);
  EXPECT_EQ(sp->Get_spInstrCell_bass(24, 3)->Get_eNote(), 67);
  EXPECT_EQ(sp->Get_spInstrCell_kb(60)->Get_eNote(), 60);
  EXPECT_EQ(sp->Get_spInstrCell_melody(16)->Get_eNote(), 16);
  EXPECT_EQ(sp->Get_spInstrCell_drums(11, 16)->Get_eNote(), 0);
  // Switching among the instruments of a fresh controller must not report a lit cell for any of
  // the four.
  for (qvInstrument e : {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS, QV_INSTRUMENT_DRUMS}) {
    sp->Set_eInstrument(e);
    EXPECT_EQ(sp->Get_nNoteDown(), 0u) << e;
  }
}

// The grids are the kinds' rows': the last cell inside each grid has a cell, the next none.
TEST(QvControllerInstrumentCellsTest, EachGridIsItsInstrumentRowsCellGrid) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  const QvInstrumentKind& kb = QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD);
  // Indexes start at 0, so the last key is nCellColumns - 1 and nCellColumns itself must already
  // give a null pointer. The loops below apply the same test to the necks and the drum grid.
  EXPECT_TRUE(sp->Get_spInstrCell_kb(static_cast<int>(kb.nCellColumns) - 1));
  EXPECT_FALSE(sp->Get_spInstrCell_kb(static_cast<int>(kb.nCellColumns)));
  for (qvInstrument e : {QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS}) {
    const QvInstrumentKind& row = QvInstrumentKind::Of(e);
    const int nStrings = static_cast<int>(row.nCellRows), nFrets = static_cast<int>(row.nCellColumns);
    EXPECT_EQ(QvControllerInstrument::Get_nStrings_stringed(e), nStrings) << e;
    EXPECT_EQ(QvControllerInstrument::Get_nFrets_stringed(e), nFrets) << e;
    EXPECT_TRUE(sp->Get_spInstrCell_stringed(e, nFrets - 1, nStrings - 1)) << e;
    EXPECT_FALSE(sp->Get_spInstrCell_stringed(e, nFrets, 0)) << e;
    EXPECT_FALSE(sp->Get_spInstrCell_stringed(e, 0, nStrings)) << e;
    for (int s = 0; s < nStrings; ++s)
      EXPECT_EQ(sp->Get_spInstrCell_stringed(e, 0, s)->Get_eNote(), row.strings.Get_iOpen(s)) << e << " string " << s;
  }
  const QvInstrumentKind& drums = QvInstrumentKind::Of(QV_INSTRUMENT_DRUMS);
  // The drum grid takes its row first and its column second, while the necks take the column, the
  // fret, first. Swapping the two would still compile.
  EXPECT_TRUE(sp->Get_spInstrCell_drums(static_cast<int>(drums.nCellRows) - 1, static_cast<int>(drums.nCellColumns) - 1));
  EXPECT_FALSE(sp->Get_spInstrCell_drums(static_cast<int>(drums.nCellRows), 0));
  EXPECT_FALSE(sp->Get_spInstrCell_drums(0, static_cast<int>(drums.nCellColumns)));
  // Every tablature staff has a line per string of its tuning.
  for (qvStaff e : {QV_STAFF_4_STRING_BASS_TAB, QV_STAFF_5_STRING_BASS_TAB, QV_STAFF_6_STRING_GUITAR_TAB,
                    QV_STAFF_7_STRING_GUITAR_TAB, QV_STAFF_8_STRING_GUITAR_TAB})
    EXPECT_EQ(QvMusicUtils::Get_nStaffLines(e), QvInstrumentKind::Get_nTabLines(e)) << e;
}

TEST(QvControllerInstrumentCellsTest, PositionsOutsideTheGridsAddressNoCell) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  // Frets run from 0 to 24 and guitar strings from 0 to 5, so 25, 6 and -1 each fall just outside.
  // A lookup there gives a null pointer that callers have to check.
  EXPECT_FALSE(sp->Get_spInstrCell_gtr(25, 0));
  EXPECT_FALSE(sp->Get_spInstrCell_gtr(0, 6));
  EXPECT_FALSE(sp->Get_spInstrCell_gtr(-1, 0));
  EXPECT_FALSE(sp->Get_spInstrCell_bass(0, 4));
  // Every MIDI note has a key cell, also those above the 96 the on-screen keyboard draws (the 3D
  // keyboard reaches G7, 103).
  EXPECT_EQ(sp->Get_spInstrCell_kb(103)->Get_eNote(), 103);
  EXPECT_FALSE(sp->Get_spInstrCell_kb(128));
  EXPECT_FALSE(sp->Get_spInstrCell_kb(-1));
  EXPECT_FALSE(sp->Get_spInstrCell_drums(12, 0));
  EXPECT_FALSE(sp->Get_spInstrCell_drums(0, 17));
  // Preset to true to show that a lookup outside the grid leaves the caller's root flag as it was.
  // A caller therefore has to initialise it.
  bool bRoot = true;
  EXPECT_FALSE(sp->Get_bOn_kb(200, &bRoot));
  EXPECT_TRUE(bRoot);
  // Switching on a cell outside the grid is ignored, so the count of lit notes below stays at 0.
  sp->Set_bOn_kb({}, 200, true, false);
  sp->Set_bOn_gtr({}, 0, 7, true, false);  // no string 7: no marker either
  EXPECT_EQ(sp->Get_nNoteDown(), 0u);
  // Without Init there are no cells at all.
  QvControllerInstrument bare;
  // Lookups on a controller without cells must return quietly, since the getters can be called
  // before Init.
  EXPECT_FALSE(bare.Get_spInstrCell_kb(60));
  EXPECT_FALSE(bare.Get_bOn_kb(60));
  EXPECT_EQ(bare.Get_eStringState(0), 0);
}

TEST(QvControllerInstrumentCellsTest, AnOpenStringSetsItsMarker) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  // Fret 0 of string 2 is the open string, so lighting it also turns its marker from 2 to 1, and
  // switching it off turns it back. Fret 3 of the same string lights without touching the marker.
  sp->Set_bOn_gtr({}, 0, 2, true, false);
  EXPECT_TRUE(sp->Get_bOn_gtr(0, 2));
  EXPECT_EQ(sp->Get_eStringState(2), 1);
  sp->Set_bOn_gtr({}, 0, 2, false, false);
  EXPECT_EQ(sp->Get_eStringState(2), 2);
  sp->Set_bOn_gtr({}, 3, 2, true, false);
  EXPECT_EQ(sp->Get_eStringState(2), 2);
}

TEST(QvControllerInstrumentCellsTest, SwitchingOnALitCellAnswersFalseAndLeavesThe3DInstrumentAlone) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  const boost::shared_ptr<QvItem> spItem(new QvNote());
  EXPECT_TRUE(sp->Set_eNotes(spItem, QV_NOTE_MIDDLE_C, QV_INSTRUMENT_KEYBOARD, QV_MIDICOMMAND_NOTE_ON, 0, 0, false));
  // The update count is taken after the first note-on, so the refused second one can be shown to
  // cause no further update of the 3D instrument.
  const unsigned nUpdates = sp->Get_nGeoUpdates();
  EXPECT_FALSE(sp->Set_eNotes(spItem, QV_NOTE_MIDDLE_C, QV_INSTRUMENT_KEYBOARD, QV_MIDICOMMAND_NOTE_ON, 0, 0, false));
  EXPECT_EQ(sp->Get_nGeoUpdates(), nUpdates);
  // Unlike a repeated note-on, a repeated note-off still answers true, even though the cell is
  // already dark.
  EXPECT_TRUE(sp->Set_eNotes(spItem, QV_NOTE_MIDDLE_C, QV_INSTRUMENT_KEYBOARD, QV_MIDICOMMAND_NOTE_OFF, 0, 0, false));
  EXPECT_TRUE(sp->Set_eNotes(spItem, QV_NOTE_MIDDLE_C, QV_INSTRUMENT_KEYBOARD, QV_MIDICOMMAND_NOTE_OFF, 0, 0, false));
  // On a neck a is the string and b the fret.
  EXPECT_TRUE(sp->Set_eNotes(spItem, kE4, QV_INSTRUMENT_GUITAR, QV_MIDICOMMAND_NOTE_ON, 5, 0, false));
  // The call above passed string 5 and fret 0, whereas this getter takes the fret first. The open
  // string also sets its marker to 1.
  EXPECT_TRUE(sp->Get_bOn_gtr(0, 5));
  EXPECT_EQ(sp->Get_eStringState(5), 1);
  sp->Set_eInstrument(QV_INSTRUMENT_UKULELE);
  // A guitar cell was lit just before, yet with the ukulele shown the count of notes down is 0.
  EXPECT_EQ(sp->Get_nNoteDown(), 0u);
}

TEST(QvControllerInstrumentCellsTest, ACopySharesTheCellsAndForgetsNothingItDoesNotOwn) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  const boost::shared_ptr<QvControllerInstrument> spCopy =
      boost::static_pointer_cast<QvControllerInstrument>(sp->Get_spNewCopy());
  // The cell is lit through the copy and read through the original, root flag included, which
  // proves that both refer to the same cells rather than to duplicates.
  spCopy->Set_bOn_kb({}, 64, true, true);
  bool bRoot = false;
  EXPECT_TRUE(sp->Get_bOn_kb(64, &bRoot));
  EXPECT_TRUE(bRoot);
  sp->Set_eInstrument(QV_INSTRUMENT_BASS);
  // Assigning an item of another kind succeeds but leaves the instrument at bass. A null item is
  // refused with false.
  EXPECT_TRUE(sp->Assign(boost::shared_ptr<QvItem>(new QvNote())));
  EXPECT_EQ(sp->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_FALSE(sp->Assign({}));
}

TEST(QvControllerInstrumentCellsTest, ACellForgetsAnItemThatNoLongerExists) {
  const boost::shared_ptr<QvControllerInstrument> sp = NewController();
  // Not const, because the test has to drop its reference below.
  boost::shared_ptr<QvItem> spItem(new QvNote());
  sp->Set_bOn_kb(spItem, 60, true, false);
  EXPECT_EQ(sp->Get_spInstrCell_kb(60)->Get_spItem_NOTE_SOURCE(), spItem);
  // This was the last owning reference. The cell does not keep the item alive, so its getter gives
  // null afterwards instead of a dangling pointer. Code that lights cells must hold the item
  // itself for as long as it is needed.
  spItem.reset();
  EXPECT_FALSE(sp->Get_spInstrCell_kb(60)->Get_spItem_NOTE_SOURCE());
}

TEST(QvControllerInstrumentCellsTest, TheSingletonIsMadeOnceAndATemporaryControllerStandsIn) {
  const boost::shared_ptr<QvControllerInstrument> spMain = QvControllerInstrument::Get_spControllerInstrument();
  EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument(), spMain);
  EXPECT_TRUE(spMain->Get_spInstrCell_kb(0));
  // The temporary controller is created outside the braces, so the end of the block ends just its
  // role as the current controller. The lookup after the block finds the main one again.
  const boost::shared_ptr<QvControllerInstrument> spTemp = NewController();
  {
    const QvScopedHost<QvControllerInstrument> scopedControllerInstrument(spTemp);
    EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument(), spTemp);
  }
  EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument(), spMain);
}

TEST(QvControllerInstrumentCellsTest, EachInstrumentKeepsItsOwnModel) {
  // No Init here: the choice of model does not depend on the cells.
  QvControllerInstrument controller;
  controller.Set_eGeoInstrument(QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_SINGLE_CUT);
  EXPECT_EQ(controller.Get_eGeoInstrument(QV_INSTRUMENT_GUITAR), QV_GEOINSTRUMENT_SINGLE_CUT);
  // The bass still shows its own default, so the guitar's choice did not spill over.
  EXPECT_EQ(controller.Get_eGeoInstrument(QV_INSTRUMENT_BASS), QV_GEOINSTRUMENT_P_STYLE_BASS);
  // The value lies past the last instrument, so it is ignored, and reading it back gives the
  // keyboard model instead of the one just passed.
  controller.Set_eGeoInstrument(kBadInstrument, QV_GEOINSTRUMENT_TV_T);
  EXPECT_EQ(controller.Get_eGeoInstrument(kBadInstrument), QV_GEOINSTRUMENT_KEYBOARD);
}

// ---- Note entry ----

// Stand-in for the sound layer: records what the instrument asks of the live output.
class QvRecordingSound final : public QvInstrumentSound {
public:
  // Each call becomes one line of text in a shared list, so the order of channel, bank, program
  // and note can be compared directly.
  void Set_ziActiveChannel(int nChannel) override { m_vszCalls.push_back("channel " + std::to_string(nChannel)); }
  // The word "unlocked" is added when bLock is false. An expected text without it therefore also
  // checks that the call took the locked path.
  void Midi_ProgramChange(int nProgram, bool bLock) override {
    m_vszCalls.push_back("program " + std::to_string(nProgram) + (bLock ? "" : " unlocked"));
  }
  void Midi_BankChange(int nBank, bool bLock) override {
    m_vszCalls.push_back("bank " + std::to_string(nBank) + (bLock ? "" : " unlocked"));
  }
  // A command other than note-on is written as "off", so this record does not tell further kinds
  // of event apart.
  void Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool bLock) override {
    m_vszCalls.push_back(std::string(eCommand == QV_MIDICOMMAND_NOTE_ON ? "on " : "off ") + std::to_string(nValue) +
                         (bLock ? "" : " unlocked"));
  }
  std::vector<std::string> m_vszCalls;
};

// Stand-in for the slide layer: every track plays the program and bank the test sets.
class QvProgramHost final : public QvChordCellsHost {
public:
  // Builds a new program on each call from the current fields, so a test can change m_iProgram
  // between two notes and the controller sees the new value at its next request.
  boost::shared_ptr<QvProgram> Get_spProgram(const boost::shared_ptr<QvSlide>&, qvSectionTrack eTrack) override {
    return boost::shared_ptr<QvProgram>(new QvProgram(eTrack, L"GM", m_iBank, m_iProgram, false, false));
  }
  // Bank and program differ from each other, so a mix-up of the two would show in the recorded
  // calls.
  int m_iBank = 200;
  int m_iProgram = 5;
};

// Stand-in for the document root: records the commands the instrument issues.
class QvCommandHost final : public QvItemHost {
public:
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vCommands.emplace_back(wszCommand, wszArgument);
    return 0;
  }
  std::vector<std::pair<std::wstring, std::wstring>> m_vCommands;
};

// Runs a freshly initialised controller against recording hosts for sound and commands, and makes
// it the current controller, so code that asks for the shared one reaches the same object as m_sp.
class QvControllerEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_scopedInstrumentSound.emplace(m_spSound);
    m_scopedItemHost.emplace(m_spHost);
    m_scopedControllerInstrument.emplace(m_sp);
    // The last sent program is remembered in static state. Without this reset a program sent in an
    // earlier test could suppress the bank and program calls a later test expects.
    QvControllerInstrument::Reset_SentProgram();
    QvControllerInstrument::Set_bAlphanumericInput(true);
    // Messages shown by earlier tests would otherwise still count in the checks for a shown or
    // absent message.
    QvTestPanels::Clear();
  }
  std::optional<QvScopedHost<QvInstrumentSound>> m_scopedInstrumentSound;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  std::optional<QvScopedHost<QvControllerInstrument>> m_scopedControllerInstrument;
  void TearDown() override {
    // The flag is static and one test switches it off, so it is switched on again for whatever
    // runs next.
    QvControllerInstrument::Set_bAlphanumericInput(true);
  }
  std::vector<std::string>& Calls() { return m_spSound->m_vszCalls; }

  boost::shared_ptr<QvControllerInstrument> m_sp = NewController();
  boost::shared_ptr<QvRecordingSound> m_spSound{new QvRecordingSound()};
  boost::shared_ptr<QvCommandHost> m_spHost{new QvCommandHost()};
};

// The layout of the computer keyboard, and the General MIDI drum keys (38 Acoustic Snare, 36 Bass
// Drum 1, 42 Closed Hi-Hat).
TEST_F(QvControllerEntryTest, TypedKeysPlayTheNoteOfTheirPlaceOnTheInstrumentShown) {
  // Shift matters by instrument. The keyboard plays 33 for both q and Q, the guitar moves a from
  // 45 up to 55 for A, and the bass keeps 33 for both but still records the shift. The ukulele
  // takes no typed key.
  const struct {
    qvInstrument eInstrument;
    char c;
    bool bHandled;
    int nNote;  // -1: nothing sounds
    bool bShifted;
  } cases[] = {
      {QV_INSTRUMENT_KEYBOARD, 'q', true, 33, false},  {QV_INSTRUMENT_KEYBOARD, 'Q', true, 33, false},
      {QV_INSTRUMENT_KEYBOARD, '1', true, 32, false},  {QV_INSTRUMENT_KEYBOARD, ',', true, 60, false},
      {QV_INSTRUMENT_KEYBOARD, '|', true, 53, false},  {QV_INSTRUMENT_KEYBOARD, '3', false, -1, false},
      {QV_INSTRUMENT_KEYBOARD, '\\', false, -1, false}, {QV_INSTRUMENT_GUITAR, 'a', true, 45, false},
      {QV_INSTRUMENT_GUITAR, 'A', true, 55, true},     {QV_INSTRUMENT_GUITAR, '0', true, 64, false},
      {QV_INSTRUMENT_GUITAR, ')', true, 73, true},     {QV_INSTRUMENT_BASS, 'a', true, 33, false},
      {QV_INSTRUMENT_BASS, 'A', true, 33, true},       {QV_INSTRUMENT_BASS, 'z', true, 28, false},
      {QV_INSTRUMENT_GUITAR, '[', false, -1, false},   {QV_INSTRUMENT_DRUMS, '3', true, 38, false},
      {QV_INSTRUMENT_DRUMS, '1', true, 36, false},     {QV_INSTRUMENT_DRUMS, '_', true, 42, false},
      {QV_INSTRUMENT_DRUMS, 'q', false, -1, false},    {QV_INSTRUMENT_UKULELE, 'q', false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.c) + " on " + std::to_string(c.eInstrument));
    // The rows share one controller, and a key already down does not sound again. Without this
    // reset Q would stay silent after q, because both play note 33.
    m_sp->Reset_bOn_All();
    m_sp->Set_eInstrument(c.eInstrument);
    Calls().clear();
    // The cast keeps a character from turning negative where char is signed, since the key is
    // passed on as a number.
    EXPECT_EQ(m_sp->Set_nAlphanumericNote(static_cast<unsigned char>(c.c), QV_MIDICOMMAND_NOTE_ON), c.bHandled);
    // Keeps just the note-on lines, so channel, bank or program calls in the record cannot upset
    // the comparison.
    std::vector<std::string> vszNotes;
    for (const std::string& sz : Calls())
      if (sz.rfind("on ", 0) == 0) vszNotes.push_back(sz);
    EXPECT_EQ(vszNotes, c.nNote < 0 ? std::vector<std::string>{} : std::vector<std::string>{"on " + std::to_string(c.nNote)});
    // The shift flag is checked for the two necks alone; for the other instruments the table's
    // value is not compared.
    if (c.eInstrument == QV_INSTRUMENT_GUITAR || c.eInstrument == QV_INSTRUMENT_BASS) {
      EXPECT_EQ(m_sp->m_bShiftedKey, c.bShifted);
    }
  }
}

TEST_F(QvControllerEntryTest, AKeyHeldSoundsOnceAndItsReleaseSoundsTheNoteOff) {
  // The second note-on stands for the repeat of a held key. It is handled, so the answer is true,
  // but the cell is already lit and no second "on 33" is recorded.
  EXPECT_TRUE(m_sp->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_ON));
  EXPECT_TRUE(m_sp->Get_bOn_kb(33));
  EXPECT_TRUE(m_sp->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_ON));
  EXPECT_TRUE(m_sp->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_OFF));
  EXPECT_FALSE(m_sp->Get_bOn_kb(33));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"on 33", "off 33"}));
  // Typed input off: the instrument takes no key.
  QvControllerInstrument::Set_bAlphanumericInput(false);
  // With typed input off the answer is false, which leaves the key free for other uses.
  EXPECT_FALSE(m_sp->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_ON));
}

TEST_F(QvControllerEntryTest, ATypedReleaseOnANeckClearsTheStringMarkers) {
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  m_sp->Set_nAlphanumericNote('a', QV_MIDICOMMAND_NOTE_ON);  // string 1 open
  m_sp->Set_nAlphanumericNote('s', QV_MIDICOMMAND_NOTE_ON);  // string 1 fret 1
  // String 1 was played open and then at fret 1. The marker still says open, because the fretted
  // note does not change it.
  EXPECT_EQ(m_sp->Get_eStringState(1), 1);
  // A muted marker is set by hand on a string that was not played. It proves that the release
  // below resets the strings together and not just the one released.
  m_sp->m_veStringState[0] = 0;
  // The open a is still held at this point, yet the release of s is enough to put the markers of
  // the six strings back to 2.
  m_sp->Set_nAlphanumericNote('s', QV_MIDICOMMAND_NOTE_OFF);
  for (int s = 0; s < 6; ++s) EXPECT_EQ(m_sp->Get_eStringState(s), 2) << s;
}

// A device applies a bank select only to the program change that follows it, and the thru echo
// shares the port: bank, then program, then the note, all on the locked path. A program changed
// for the same track goes out again.
TEST_F(QvControllerEntryTest, ATrackSendsItsBankBeforeItsProgramAndAgainWhenTheyChange) {
  // The program host must be in place before the first note, as the bank and program to send come
  // from it.
  const boost::shared_ptr<QvProgramHost> spPrograms(new QvProgramHost());
  const QvScopedHost<QvChordCellsHost> scopedChordCellsHost(spPrograms);
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 60, 0, 0, false, true, false);
  // Same instrument, same bank and program: this note goes out alone, without repeating the setup.
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 62, 0, 0, false, true, false);
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  // After the switch to guitar the channel, bank and program are sent again although their values
  // are the same. String 2 at fret 2 is 50 + 2 = 52.
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 52, 2, 2, false, true, false);
  spPrograms->m_iProgram = 25;
  // A changed program number alone brings the bank out again before it, not just the new program.
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 55, 3, 0, false, true, false);
  m_sp->Set_eInstrument(QV_INSTRUMENT_DRUMS);
  // Drums go to channel 9 and send neither bank nor program.
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 38, 8, 1, false, true, false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"channel 0", "bank 200", "program 5", "on 60", "on 62", "channel 0",
                                               "bank 200", "program 5", "on 52", "channel 0", "bank 200", "program 25",
                                               "on 55", "channel 9", "on 38"}));
}

TEST_F(QvControllerEntryTest, ANoteAbove127IsRefusedWithItsMessage) {
  // MIDI notes end at 127. The refused 128 still answers true, so callers cannot tell a refusal
  // from the result; the message and the empty record show it.
  EXPECT_TRUE(m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 128, 0, 0, false, true, false));
  EXPECT_TRUE(QvTestPanels::Shown(L"Wrong note value"));
  EXPECT_TRUE(Calls().empty());
  // Lit without sound (MIDI input, the highlight): no message and nothing sent.
  QvTestPanels::Clear();
  // Here the seventh argument is false, where the sounding calls pass true. The cell lights, but
  // nothing reaches the sound layer.
  m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 64, 0, 0, false, false, false);
  EXPECT_TRUE(m_sp->Get_bOn_kb(64));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(QvControllerEntryTest, LettingGoOfTheInstrumentReleasesEveryHeldNote) {
  for (int n : {48, 52, 55}) m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, n, 0, 0, false, true, false);
  // The note-ons are cleared away so that the comparison sees just the releases.
  Calls().clear();
  m_sp->Set_NoteDownBackUp();
  // One note-off per held note, in ascending order of the keys.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"off 48", "off 52", "off 55"}));
  EXPECT_EQ(m_sp->Get_nNoteDown(), 0u);
  m_sp->Set_eInstrument(QV_INSTRUMENT_DRUMS);
  // A drum cell lit directly is cleared by the same call, but no note-off is sent for it.
  m_sp->Set_bOn_drums({}, 8, 3, true, false);
  Calls().clear();
  m_sp->Set_NoteDownBackUp();
  EXPECT_EQ(m_sp->Get_nNoteDown(), 0u);
  EXPECT_TRUE(Calls().empty());
}

// ---- Commands ----

TEST_F(QvControllerEntryTest, DrumAndMelodyNotesBecomeLowerCaseCommands) {
  // Row 3 and column 12 go into the command as "3+12"; the last argument, 1, does not appear in
  // it.
  m_sp->Apply_DrumsNote(3, 12, 1);
  m_sp->Apply_MelodyNote(QV_INSTRUMENT_KEYBOARD, QV_DEGREE_I, QV_NOTE_MIDDLE_C, 0, 0);
  // The call takes the string before the fret, but the command writes the fret first: string 3
  // open becomes "+0+3" after the note 55. The keyboard command above ends at the note, since a
  // key has no string or fret.
  m_sp->Apply_MelodyNote(QV_INSTRUMENT_GUITAR, QV_DEGREE_V, static_cast<qvNote>(55), 3, 0);
  // ASSERT rather than EXPECT, because the entries are indexed next and a shorter list would be
  // read past its end.
  ASSERT_EQ(m_spHost->m_vCommands.size(), 3u);
  EXPECT_EQ(m_spHost->m_vCommands[0], std::make_pair(std::wstring(L"drums"), std::wstring(L"toggle,3+12")));
  EXPECT_EQ(m_spHost->m_vCommands[1], std::make_pair(std::wstring(L"melody"), std::wstring(L"note,keyboard+i+60")));
  EXPECT_EQ(m_spHost->m_vCommands[2], std::make_pair(std::wstring(L"melody"), std::wstring(L"note,guitar+v+55+0+3")));
}

TEST_F(QvControllerEntryTest, ArrowKeysStepTheCaptionDrumsAndMelody) {
  // With no drum or melody item as caption there is nothing to step, so the keys are not taken and
  // no command is issued.
  EXPECT_FALSE(m_sp->OnKeyArrow_Drums(358, 0));
  EXPECT_FALSE(m_sp->OnKeyArrow_Melody(357, 0));
  EXPECT_TRUE(m_spHost->m_vCommands.empty());
  const boost::shared_ptr<QvDrums> spDrums(new QvDrums());
  // Lighting the drums makes them the caption item, which the arrow keys need before they act.
  m_sp->Set_eNotes(QV_INSTRUMENT_DRUMS, spDrums, true, QV_MIDICOMMAND_NOTE_ON);
  // The active step is static, so it is set through a scoped value that restores it. The second
  // scope further down ends first, which brings back the last step and then the original one.
  const QvScopedValue scopedActivePatternStep(QvDrums::m_eActivePatternStep, QV_PATTERNSTEP_LAST);
  EXPECT_TRUE(m_sp->OnKeyArrow_Drums(358, 0));
  const QvScopedValue scopedFirstPatternStep(QvDrums::m_eActivePatternStep, QV_PATTERNSTEP_FIRST);
  EXPECT_TRUE(m_sp->OnKeyArrow_Drums(356, 0));
  // A key that is not an arrow is left alone even with a caption item present, so the count stays
  // at two commands.
  EXPECT_FALSE(m_sp->OnKeyArrow_Drums(65, 0));
  ASSERT_EQ(m_spHost->m_vCommands.size(), 2u);
  // The steps wrap at both ends: right from the last step leads to 1, and left from the first
  // leads to 16.
  EXPECT_EQ(m_spHost->m_vCommands[0].second, L"patternstep,1");
  EXPECT_EQ(m_spHost->m_vCommands[1].second, L"patternstep,16");

  const boost::shared_ptr<QvMelody> spMelody(new QvMelody());
  m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spMelody, true, QV_MIDICOMMAND_NOTE_ON);
  const qvPatternStep eStep = QvMelody::m_eActivePatternStep;
  // Both keys start from the off state, because the recording host does not carry out the
  // commands. Up therefore gives "sustain" and down gives "on", each counted from off.
  spMelody->Set_eStepRhythmState(eStep, QV_RHYTHMSTATE_OFF);
  m_spHost->m_vCommands.clear();
  EXPECT_TRUE(m_sp->OnKeyArrow_Melody(357, 0));
  EXPECT_TRUE(m_sp->OnKeyArrow_Melody(359, 0));
  ASSERT_EQ(m_spHost->m_vCommands.size(), 2u);
  EXPECT_EQ(m_spHost->m_vCommands[0], std::make_pair(std::wstring(L"melody"), std::wstring(L"state,sustain")));
  EXPECT_EQ(m_spHost->m_vCommands[1], std::make_pair(std::wstring(L"melody"), std::wstring(L"state,on")));
}

// ---- Highlighting ----

class QvControllerHighlightTest : public QvControllerEntryTest {};

// Folds octaves together: {60, 64, 67} and {48, 64, 79} both become {0, 4, 7}. The checks can then
// name a chord without fixing its voicing.
std::set<int> PitchClasses(const std::set<int>& snNotes) {
  std::set<int> snClasses;
  for (int n : snNotes) snClasses.insert(n % 12);
  return snClasses;
}

TEST_F(QvControllerHighlightTest, AKeyboardChordLightsItsTriadWithTheRootMarked) {
  const boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  spChord->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  // Starts on another instrument, so the switch to the keyboard must come from MatchItemType.
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  m_sp->MatchItemType(spChord);
  EXPECT_EQ(m_sp->Get_eInstrument(), QV_INSTRUMENT_KEYBOARD);
  EXPECT_TRUE(m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spChord, true, QV_MIDICOMMAND_NOTE_ON));
  const std::set<int> snLit = m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD);
  // The size is checked as well as the pitch classes, because a doubled octave would vanish in the
  // folded set.
  EXPECT_EQ(snLit.size(), 3u);
  EXPECT_EQ(PitchClasses(snLit), (std::set<int>{0, 4, 7}));  // C E G
  // Reads each lit key back and expects the root flag on C alone, where n % 12 is 0.
  for (int n : snLit) {
    bool bRoot = false;
    m_sp->Get_bOn_kb(n, &bRoot);
    EXPECT_EQ(bRoot, n % 12 == 0) << n;
  }
  EXPECT_EQ(m_sp->Get_spCaptionItem(), spChord);
  std::wstring wszCaption;
  // With a caption item set, the text is that item's own name and is not worked out from the lit
  // notes.
  EXPECT_TRUE(m_sp->Get_wszTextForCaption(&wszCaption));
  EXPECT_EQ(wszCaption, spChord->Get_wszName());
  // Nothing is sent: the highlight lights without sound.
  EXPECT_TRUE(Calls().empty());
}

// The open C chord x32010: C3 E3 G3 C4 E4 on strings A to high E.
TEST_F(QvControllerHighlightTest, AGuitarVoicingLightsItsFretsAndMarksMutedAndOpenStrings) {
  const boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false));
  // The first six entries run from the lowest string to the highest: x mutes a string, 0 leaves it
  // open and any other number is a fret. The notes follow from the tuning: 45 + 3 = 48, 50 + 2 =
  // 52, 55, 59 + 1 = 60 and 64.
  spChord->ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  m_sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spChord, true, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_GUITAR), (std::set<int>{48, 52, 55, 60, 64}));
  // Per string: 0 for the muted one, 2 for the fretted ones and 1 for the open ones.
  const int aiMarkers[6] = {0, 2, 2, 1, 2, 1};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(m_sp->Get_eStringState(s), aiMarkers[s]) << s;
  EXPECT_TRUE(m_sp->Get_bOn_gtr(3, 1));
  EXPECT_TRUE(m_sp->Get_bOn_gtr(1, 4));
  // The same entries light again on another instrument shown.
  m_sp->Reset_bOn_All();
  m_sp->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  // The drum item adds no entries of its own and the reset flag is false, so the chord's stored
  // entries are lit again, now as keys at the same pitches.
  m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, boost::shared_ptr<QvItem>(new QvDrums()), false, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{48, 52, 55, 60, 64}));
}

// What a chord would light, as a page's 2D instrument draws it, leaves the instrument as it was:
// the open E minor 022000 stays lit while the C chord x32010 is worked out, and A minor from A4
// gives A4 C5 E5 with its root marked.
TEST_F(QvControllerHighlightTest, WhatAChordWouldLightIsWorkedOutWithoutLightingIt) {
  const boost::shared_ptr<QvChord> spEm(new QvChord(static_cast<qvNote>(4), QV_CHORD_MINOR, QV_CHORDINSTRUMENT_GUITAR, false));
  spEm->ParseGuitarVoicings(" 0 2 2 0 0 0 1\n");
  const boost::shared_ptr<QvChord> spC(new QvChord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false));
  spC->ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  m_sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spEm, true, QV_MIDICOMMAND_NOTE_ON);
  // Taken before the C chord is worked out, to compare with the state afterwards.
  const std::set<int> snEm = m_sp->Get_snOn(QV_INSTRUMENT_GUITAR);
  QvInstrLit lit;
  // Get_Lit is static and writes its answer into lit, so no controller's cells need to change. The
  // assertion stops the test if nothing was worked out.
  ASSERT_TRUE(QvControllerInstrument::Get_Lit(QV_INSTRUMENT_GUITAR, spC, lit));
  std::set<std::pair<int, int>> held;
  // Fret 0 and anything below it is left out here; open and muted strings are judged by the
  // markers instead. Three fingers remain: string 1 fret 3, string 2 fret 2 and string 4 fret 1.
  for (const QvInstrEntry& entry : lit.vEntries)
    if (entry.m_ziFret > 0) held.insert({entry.m_ziString, entry.m_ziFret});
  EXPECT_EQ(held, (std::set<std::pair<int, int>>{{1, 3}, {2, 2}, {4, 1}}));
  // The strings past the guitar's six are unmarked.
  EXPECT_EQ(lit.aeStringState, (qvStringStates{{0, 2, 2, 1, 2, 1, 2, 2}}));
  bool bRoot = false;
  // C is fretted on string 1 at fret 3, the place that carries the root flag.
  EXPECT_TRUE(lit.Get_bFret(1, 3, &bRoot));
  EXPECT_TRUE(bRoot);
  EXPECT_FALSE(lit.Get_bFret(1, 2));
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_GUITAR), snEm);
  EXPECT_EQ(m_sp->Get_spCaptionItem(), spEm);
  // The lowest string is open in E minor but muted in C. Marker 1 shows that the controller still
  // holds the E minor state.
  EXPECT_EQ(m_sp->Get_eStringState(0), 1);

  const boost::shared_ptr<QvChord> spAm(new QvChord(static_cast<qvNote>(69), QV_CHORD_MINOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  QvInstrLit keys;
  ASSERT_TRUE(QvControllerInstrument::Get_Lit(QV_INSTRUMENT_KEYBOARD, spAm, keys));
  int nLow = 0, nHigh = 0;
  // The range runs from the lowest to the highest key of the chord, 69 to 76, and answers through
  // its two arguments.
  ASSERT_TRUE(keys.Get_bKeyRange(nLow, nHigh));
  EXPECT_EQ(std::make_pair(nLow, nHigh), std::make_pair(69, 76));
  for (const int nNote : {69, 72, 76}) {
    // Reset for each note, so a flag left over from the root A4 cannot pass for the next key's.
    bRoot = false;
    EXPECT_TRUE(keys.Get_bKey(nNote, &bRoot)) << nNote;
    EXPECT_EQ(bRoot, nNote == 69) << nNote;
  }
  EXPECT_FALSE(keys.Get_bKey(71));
  // Without an item there is nothing to work out, and the answer is false.
  EXPECT_FALSE(QvControllerInstrument::Get_Lit(QV_INSTRUMENT_KEYBOARD, boost::shared_ptr<QvItem>(), keys));
}

TEST_F(QvControllerHighlightTest, TheCaptionNamesTheLitNotesWithoutACaptionItem) {
  // A recognisable text shows that the call leaves the caller's string untouched when it answers
  // false.
  std::wstring wszCaption = L"kept";
  EXPECT_FALSE(m_sp->Get_wszTextForCaption(&wszCaption));
  EXPECT_EQ(wszCaption, L"kept");
  m_sp->Set_bOn_kb({}, 60, true, false);
  EXPECT_TRUE(m_sp->Get_wszTextForCaption(&wszCaption));
  EXPECT_EQ(wszCaption, QvMusicUtils::Get_wszNote(QV_NOTE_MIDDLE_C, true, true));
  // With 60 already lit, these two complete C E G, and the caption changes from the name of a
  // single note to that of the C major chord.
  for (int n : {64, 67}) m_sp->Set_bOn_kb({}, n, true, false);
  EXPECT_TRUE(m_sp->Get_wszTextForCaption(&wszCaption));
  EXPECT_EQ(wszCaption, QvMusicUtils::Get_wszChordName(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, false, true));
}

TEST_F(QvControllerHighlightTest, ADrumItemBecomesTheCaptionAndLightsNothing) {
  const boost::shared_ptr<QvDrums> spDrums(new QvDrums());
  // The call answers true because the item was taken as caption, although not a single cell
  // lights. A null item gives false.
  EXPECT_TRUE(m_sp->Set_eNotes(QV_INSTRUMENT_DRUMS, spDrums, true, QV_MIDICOMMAND_NOTE_ON));
  EXPECT_EQ(m_sp->Get_spCaptionDrums(), spDrums);
  EXPECT_FALSE(m_sp->Get_spCaptionMelody());
  EXPECT_EQ(m_sp->Get_nNoteDown(), 0u);
  EXPECT_FALSE(m_sp->Set_eNotes(QV_INSTRUMENT_DRUMS, boost::shared_ptr<QvItem>(), false, QV_MIDICOMMAND_NOTE_ON));
}

TEST_F(QvControllerHighlightTest, WithoutResetTheEarlierNotesStayLit) {
  const boost::shared_ptr<QvNote> spC(new QvNote(QV_NOTE_MIDDLE_C));
  const boost::shared_ptr<QvNote> spG(new QvNote(static_cast<qvNote>(67)));
  m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spC, true, QV_MIDICOMMAND_NOTE_ON);
  // With the reset flag false the G joins the C, and the caption moves to the item lit last. The
  // same call with true, further down, first clears both notes.
  m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spG, false, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60, 67}));
  EXPECT_EQ(m_sp->Get_spCaptionItem(), spG);
  m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spC, true, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60}));
}

// A five-line note on a neck lights its tablature twin's place; without one, the place that
// sounds the written pitch, never string 0 fret 0.
TEST_F(QvControllerHighlightTest, AFiveLineNoteLightsThePlaceThatSoundsIt) {
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  const boost::shared_ptr<QvNote> spNote(new QvNote(kE4));
  const boost::shared_ptr<QvNote> spTab(new QvNote(kE4));
  spTab->Set_eStaff(QV_STAFF_6_STRING_GUITAR_TAB);
  // String 4 at fret 5 sounds 59 + 5 = 64, the same pitch as the open string 5. The pitch alone
  // would not settle the place, so the lit cell shows that the twin's position was used.
  spTab->Set_ziString(4);
  spTab->Set_ziFret(5);
  spNote->Set_spClone(spTab);
  m_sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spNote, true, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_TRUE(m_sp->Get_bOn_gtr(5, 4));
  EXPECT_EQ(m_sp->Get_nNoteDown(), 1u);
  // Without the twin the place has to be found from the pitch. The lit note must still be 64;
  // string 0 at fret 0 would sound 40.
  spNote->Set_spClone({});
  m_sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spNote, true, QV_MIDICOMMAND_NOTE_ON);
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_GUITAR), (std::set<int>{64}));
  EXPECT_FALSE(m_sp->Get_bOn_gtr(0, 0));
}

TEST_F(QvControllerHighlightTest, ANoteGroupLightsEveryNoteAndLeavesTheLastAsCaption) {
  const boost::shared_ptr<QvNoteGroup> spGroup(new QvNoteGroup());
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (int n : {60, 64, 67}) {
    // The vector holds the notes for the length of the test and also gives the last one for the
    // caption check.
    vspNotes.emplace_back(new QvNote(static_cast<qvNote>(n)));
    spGroup->Add_spNoteRef(vspNotes.back(), true);
  }
  EXPECT_TRUE(m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spGroup, true, QV_MIDICOMMAND_NOTE_ON));
  EXPECT_EQ(m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60, 64, 67}));
  // The notes are lit one after another, and the last becomes the caption rather than the group.
  EXPECT_EQ(m_sp->Get_spCaptionItem(), vspNotes.back());
}

TEST_F(QvControllerHighlightTest, LitNotesAreReadInCellOrderUpToTheCapacity) {
  // Twelve keys are lit, 40 to 51, but the capacity passed is 10. The call stops there and returns
  // 10, so the last note written is 40 + 9 = 49.
  for (int n = 40; n < 52; ++n) m_sp->Set_bOn_kb({}, n, true, false);
  qvNote aeNotes[12];
  EXPECT_EQ(m_sp->Get_eNotes(QV_INSTRUMENT_KEYBOARD, aeNotes, 10), 10u);
  EXPECT_EQ(aeNotes[9], 49);
  m_sp->Set_bOn_bass({}, 2, 1, true, false);
  m_sp->Set_bOn_bass({}, 0, 3, true, false);
  int ziString = -1, ziFret = -1;
  // Cells are read string by string: string 1 at fret 2 comes before string 3 open. The optional
  // string and fret receive the place of the last note read, here 3 and 0.
  EXPECT_EQ(m_sp->Get_eNotes(QV_INSTRUMENT_BASS, aeNotes, 12, &ziString, &ziFret), 2u);
  EXPECT_EQ(aeNotes[0], 35);  // A1 + 2 frets
  EXPECT_EQ(aeNotes[1], 43);  // open G2
  EXPECT_EQ(ziString, 3);
  EXPECT_EQ(ziFret, 0);
}

TEST_F(QvControllerHighlightTest, TheItemChoosesTheInstrumentShown) {
  // Each row names an item's type and track, the instrument shown before and the one expected
  // after. Some tracks leave the view alone: a note on the guitar chord track keeps the keyboard,
  // and a chord on the lead melody track keeps whatever is shown.
  const struct {
    qvItemType eType;
    qvSectionTrack eTrack;
    qvInstrument eBefore;
    qvInstrument eAfter;
  } cases[] = {
      {QV_ITEMTYPE_NOTE, QV_SECTIONTRACK_BASS_LINE, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS},
      {QV_ITEMTYPE_NOTE, QV_SECTIONTRACK_GTR_CHORDS, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_KEYBOARD},
      {QV_ITEMTYPE_CHORD, QV_SECTIONTRACK_GTR_CHORDS, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_CHORD, QV_SECTIONTRACK_BASS_CHORDS, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS},
      {QV_ITEMTYPE_CHORD, QV_SECTIONTRACK_LEAD_MELODY, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_DRUMS, QV_SECTIONTRACK_DRUMS, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_DRUMS},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_BASS_LINE, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS},
  };
  for (const auto& c : cases) {
    boost::shared_ptr<QvItem> spItem;
    // The four tests are exclusive, so each row creates exactly one item. A new type in the table
    // needs a line here, or the pointer below stays null.
    if (c.eType == QV_ITEMTYPE_NOTE) spItem.reset(new QvNote());
    if (c.eType == QV_ITEMTYPE_CHORD) spItem.reset(new QvChord());
    if (c.eType == QV_ITEMTYPE_DRUMS) spItem.reset(new QvDrums());
    if (c.eType == QV_ITEMTYPE_MELODY) spItem.reset(new QvMelody());
    spItem->m_eSectionTrack = c.eTrack;
    // The starting instrument is set for each row, because the one before may have changed it.
    m_sp->Set_eInstrument(c.eBefore);
    m_sp->MatchItemType(spItem);
    EXPECT_EQ(m_sp->Get_eInstrument(), c.eAfter) << c.eType << " " << c.eTrack;
  }
}

// The display link lights the playing chord while the main thread takes typed notes: both go
// through the controller's lock, so the shared entries and cells stay whole.
TEST_F(QvControllerHighlightTest, HighlightAndNoteEntryFromTwoThreadsKeepTheEntriesWhole) {
  const boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  // The lambda captures by reference, so the chord and the fixture must outlive the thread; the
  // join below ensures that.
  std::thread display([&] {
    for (int zi = 0; zi < 2000; ++zi) m_sp->Set_eNotes(QV_INSTRUMENT_KEYBOARD, spChord, true, QV_MIDICOMMAND_NOTE_ON);
  });
  for (int zi = 0; zi < 2000; ++zi) {
    // Runs over the notes 30 to 49, switching each on and off again without sound, while the other
    // thread keeps lighting the chord.
    m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, {}, 30 + zi % 20, 0, 0, false, false, false);
    m_sp->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, {}, 30 + zi % 20, 0, 0, false, false, false);
  }
  // The join must come before the checks, as they read the entries and cells that the other thread
  // writes.
  display.join();
  // Exactly the three chord entries are left: none lost, doubled or left over from the typed
  // notes.
  EXPECT_EQ(QvControllerInstrument::Get_vInstrEntries().size(), 3u);
  EXPECT_EQ(PitchClasses(m_sp->Get_snOn(QV_INSTRUMENT_KEYBOARD)), (std::set<int>{0, 4, 7}));
}

// Stand-in for the synthesizer's context: it plays in G major.
class QvGMajorHost final : public QvChordCellsHost {
public:
  // Fills both arguments and answers true, which reports a key as active.
  bool Get_eActiveKeyMode(qvTonic& eKey, qvMode& eMode) override {
    eKey = QV_TONIC_G;
    eMode = QV_MODE_MAJOR;
    return true;
  }
};

// G major: G A B C D E F#, so D is degree V and F# degree VII; F is no degree.
TEST_F(QvControllerEntryTest, APlayedNoteIsNamedByItsDegreeInTheActiveKey) {
  const QvScopedHost<QvChordCellsHost> scopedChordCellsHost(boost::shared_ptr<QvChordCellsHost>(new QvGMajorHost()));
  // 62 and 74 are both D, an octave apart, so the degree does not depend on the octave. 65 is F
  // natural, which G major lacks, and gives 0.
  const struct {
    int nNote;
    int iDegree;
  } cases[] = {{62, 5}, {74, 5}, {66, 7}, {55, 1}, {65, 0}};
  for (const auto& c : cases) {
    qvDegree eDegree = QV_DEGREE_UNASSIGNED;
    m_sp->Apply_eDegree_to_spSelectItem(static_cast<qvNote>(c.nNote), &eDegree);
    EXPECT_EQ(eDegree, c.iDegree) << c.nNote;
  }
}

TEST_F(QvControllerHighlightTest, OnlyMelodyStepsThatStrikeMarkTheirPlace) {
  const boost::shared_ptr<QvMelody> spMelody(new QvMelody());
  // Steps count from 1. They are switched off first so that just the two steps set below can mark
  // a place.
  for (int s = 1; s <= 16; ++s) spMelody->Set_eStepRhythmState(static_cast<qvPatternStep>(s), QV_RHYTHMSTATE_OFF);
  spMelody->Set_eStepRhythmState(kStep3, QV_RHYTHMSTATE_ON);
  spMelody->Set_ziStepString(kStep3, 2);
  spMelody->Set_ziStepFret(kStep3, 5);
  spMelody->Set_eStepRhythmState(kStep4, QV_RHYTHMSTATE_SUSTAIN);
  spMelody->Set_ziStepString(kStep4, 1);
  spMelody->Set_ziStepFret(kStep4, 7);
  m_sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  // The fret comes before the string here. The places are read from the caption melody, so before
  // one is set the answer is false.
  EXPECT_FALSE(m_sp->Get_bMelodyNote(QV_NOTE_PITCHCLASS_C, 5, 2));  // no caption melody yet
  m_sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spMelody, true, QV_MIDICOMMAND_NOTE_ON);
  // String 2 at fret 5 sounds 50 + 5 = 55, a G, while the note passed is C. The match therefore
  // rests on the step's string and fret, not on the pitch.
  EXPECT_TRUE(m_sp->Get_bMelodyNote(QV_NOTE_PITCHCLASS_C, 5, 2));
  // Step 4 holds this place but merely sustains, so it is not marked.
  EXPECT_FALSE(m_sp->Get_bMelodyNote(QV_NOTE_PITCHCLASS_C, 7, 1));
  m_sp->Set_eInstrument(QV_INSTRUMENT_DRUMS);
  // The melody's places are not marked while the drums are shown, although the step still holds
  // the same string and fret.
  EXPECT_FALSE(m_sp->Get_bMelodyNote(QV_NOTE_PITCHCLASS_C, 5, 2));
}

}  // namespace
