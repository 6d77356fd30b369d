// The notation command on a new lesson's score: notes, rests and chords checked against music
// theory (triads, beats of the durations), staves and groups, the group verbs' duration rules, what
// fails without changing the score, the switch bar's note entry, and undo: every verb, and a random
// run of them, undone leaves the score's and the slide's files byte for byte as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_NOTATION.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "generic/slide/GGENERIC_SLIDE.h"

namespace {

class QvCommandNotationTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spNotation = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spNotation);
    m_spStaff = m_spNotation->KeepValid_spTargetStaff(nullptr, true);
    ASSERT_TRUE(m_spStaff);
    QvLibrary::UnselectAll(false, false);
    Manager()->Reset();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszParams) { return Manager()->Execute(L"notation", wszParams); }
  static std::wstring Feedback() { return Manager()->Get_wszFeedback(); }

  // The score and its slide as their files hold them.
  std::string Bytes() {
    const std::filesystem::path fsScore = m_fsFolder / "score.xno", fsSlide = m_fsFolder / "slide.xli";
    EXPECT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsScore), m_spNotation));
    EXPECT_TRUE(QvUIFileIO::IOSlide_Write(QvBoostPath(fsSlide), QvLibrary::Get_spTargetSlide()));
    std::string szBytes;
    for (const std::filesystem::path& fsPath : {fsScore, fsSlide}) {
      std::ifstream file(fsPath, std::ios::binary);
      szBytes += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return szBytes;
  }
  boost::shared_ptr<QvStaff> Target() { return m_spNotation->Get_spTargetStaff(); }
  std::vector<boost::shared_ptr<QvNote>> Notes(const boost::shared_ptr<QvStaff>& spStaff) {
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) vspNotes.push_back(spStaff->Get_spNote(zi));
    return vspNotes;
  }
  static qvNote Note(const wchar_t* wszName) {
    qvNote eNote{};
    EXPECT_TRUE(QvMusicUtils::Get_eNote(wszName, &eNote)) << wszName;
    return eNote;
  }
  static void Select(std::initializer_list<boost::shared_ptr<QvItem>> lspItems) {
    QvLibrary::UnselectAll(false, false);
    for (const boost::shared_ptr<QvItem>& spItem : lspItems) QvLibrary::SelectAfterCreation(spItem, false, false);
  }
  // A note already on the target staff, as a file would hold it.
  boost::shared_ptr<QvNote> AddNote(const wchar_t* wszName, qvNoteDuration eDuration, double fTime) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(Note(wszName));
    spNote->Set_eNoteDuration(eDuration);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, QvMusicUtils::Get_fNoteDuration(eDuration, QV_TIMESIGNATURE_4_4), false);
    Target()->Add_spNote(spNote);
    m_spNotation->UpdateChildrenIds();
    return spNote;
  }

  boost::shared_ptr<QvNotation> m_spNotation;
  boost::shared_ptr<QvStaff> m_spStaff;
};

TEST_F(QvCommandNotationTest, WhatCannotBeDoneFailsAndLeavesTheScoreAsItWas) {
  AddNote(L"e4", QV_NOTEDURATION_QUARTER, 0.0);
  const std::string szBefore = Bytes();
  const unsigned nStaves = m_spNotation->Get_nItems(QV_NOTAROOT_STAFF);
  for (const wchar_t* wszParams :
       {L"generic_rest,", L"generic_note,2|5", L"generic_note,12|5|up", L"generic_note, 0|1|sideways",
        L"generic_note,h4|1/4", L"generic_note,c4|1/3", L"generic_note,c4", L"generic_note,x|y|none",
        L"generic_chord,c5|major|3|1/8", L"generic_chord,c5|major|a|1/8", L"generic_chord,c5|major|0",
        L"generic_chord,c5|nochord|0|1/8", L"staffgroup,4", L"staffgroup,Keyboard", L"staff,alto", L"staff,Treble",
        L"target_staff,tab_9", L"signature,Q major", L"populate,gentrack", L"populate,score", L"group_chord,0",
        L"group_ungroup,0x", L"unknown_verb,0", L"staff", L"staff,|"}) {
    SCOPED_TRACE(std::wstring(wszParams));
    if (std::wstring(wszParams) == L"group_ungroup,0x") Select({Target()->Get_spNote(0)});
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_WRONGPARAMS);
    EXPECT_NE(Feedback().find(L"...Wrong paramaters"), std::wstring::npos) << Feedback();
    QvLibrary::UnselectAll(false, false);
    EXPECT_EQ(Bytes(), szBefore);
    EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFF), nStaves) << "no staff made on the way";
    EXPECT_EQ(Manager()->Get_spTopCommand(), nullptr) << "a failure is not kept for undo";
  }
}

// The tablature form: a single digit, string and fret and stroke; the note sounds the fret above
// the open string (index 0 the 6-string guitar's low E2, MIDI 40) and lasts one beat.
TEST_F(QvCommandNotationTest, ATabNoteGoesOnATablatureAtTheFretAboveItsOpenString) {
  ASSERT_EQ(Run(L"generic_note, 0|1|none"), QV_CMDRESULT_OK) << Feedback();
  const boost::shared_ptr<QvStaff> spTab = Target();
  ASSERT_EQ(spTab->Get_eStaffType(), QV_STAFFTYPE_TAB) << "a new 6-string tablature became the target";
  EXPECT_EQ(spTab->Get_eStaff(), QV_STAFF_6_STRING_GUITAR_TAB);
  ASSERT_EQ(spTab->Get_nTotalNotes(), 1u);
  const boost::shared_ptr<QvNote> spNote = spTab->Get_spNote(0);
  EXPECT_EQ(spNote->Get_ziString(), 0u);
  EXPECT_EQ(spNote->Get_ziFret(), 1u);
  EXPECT_EQ(spNote->m_engraving.iStroke, QV_STROKE_NONE);
  EXPECT_EQ(spNote->Get_eNote(), 41) << "F2, a semitone above the low E";
  EXPECT_DOUBLE_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(0u), boost::static_pointer_cast<QvItem>(spNote));
  ASSERT_EQ(Run(L"generic_note,3|0|up"), QV_CMDRESULT_OK);
  EXPECT_EQ(spTab->Get_spNote(1)->Get_eNote(), 55) << "the open G3 string";
  EXPECT_EQ(spTab->Get_spNote(1)->m_engraving.iStroke, QV_STROKE_UP);
}

// Pitched notes and rests: their length in beats is the duration's share of a whole note of four
// quarter beats; a tablature target moves to a clef staff.
TEST_F(QvCommandNotationTest, PitchedNotesAndRestsLastTheirDurationsBeats) {
  struct {
    const wchar_t* wszParams;
    int iNote;  // -1 for a rest
    double fBeats;
  } const aCases[] = {
      {L"generic_note,c5|1/4", 72, 1.0},  {L"generic_note,a4|1/2.", 69, 3.0}, {L"generic_note,f#3|1/8", 54, 0.5},
      {L"generic_note,bb4|1", 70, 4.0},   {L"generic_rest,1/4", -1, 1.0},     {L"generic_rest,1/16", -1, 0.25},
      {L"generic_note,c4|1/8.", 60, 0.75},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::wstring(c.wszParams));
    ASSERT_EQ(Run(c.wszParams), QV_CMDRESULT_OK) << Feedback();
    const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(QvLibrary::Get_spSelectedItem(0u));
    ASSERT_TRUE(spNote);
    EXPECT_EQ(spNote->Get_spParentStaff(), m_spStaff);
    EXPECT_EQ(spNote->Get_eSymbolType(), c.iNote < 0 ? QV_SYMBOLTYPE_REST : QV_SYMBOLTYPE_NOTE);
    if (c.iNote >= 0) {
      EXPECT_EQ(spNote->Get_eNote(), c.iNote);
    }
    EXPECT_DOUBLE_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), c.fBeats);
  }
  // A tablature target: the note goes to the clef staff and the target with it.
  ASSERT_EQ(Run(L"staff,tab_6"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"target_staff,tab_6"), QV_CMDRESULT_OK);
  ASSERT_EQ(Target()->Get_eStaffType(), QV_STAFFTYPE_TAB);
  const unsigned nNotes = m_spStaff->Get_nTotalNotes();
  ASSERT_EQ(Run(L"generic_note,a4|1/2."), QV_CMDRESULT_OK);
  EXPECT_EQ(Target(), m_spStaff);
  EXPECT_EQ(m_spStaff->Get_nTotalNotes(), nNotes + 1);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spStaff->Get_nTotalNotes(), nNotes);
}

// A triad in root position: root, major or minor third, fifth above; on a bass clef an octave down.
TEST_F(QvCommandNotationTest, AChordEntersItsTriadWithOneStartAndOneChordGroup) {
  struct {
    const wchar_t* wszParams;
    int aiIntervals[3];
  } const aCases[] = {{L"generic_chord,c5|major|0|1/8", {0, 4, 7}}, {L"generic_chord,a4|minor|0|1/4", {0, 3, 7}}};
  for (const qvStaff eStaff : {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}) {
    for (const auto& c : aCases) {
      SCOPED_TRACE(std::wstring(c.wszParams) + (eStaff == QV_STAFF_BASS_CLEF ? L" on the bass clef" : L""));
      m_spStaff->Set_eStaff(eStaff);
      QvLibrary::UnselectAll(false, false);
      const unsigned nBefore = m_spStaff->Get_nTotalNotes();
      ASSERT_EQ(Run(c.wszParams), QV_CMDRESULT_OK) << Feedback();
      const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(QvLibrary::Get_spSelectedItem(0u));
      ASSERT_TRUE(spGroup);
      EXPECT_EQ(spGroup->Get_eNoteGroup(), QV_NOTEGROUP_CHORD);
      EXPECT_EQ(spGroup->Get_spParentStaff(), m_spStaff);
      ASSERT_EQ(spGroup->Get_nNotes(), 3u);
      ASSERT_EQ(m_spStaff->Get_nTotalNotes(), nBefore + 3);
      std::wstring wszRoot = c.wszParams;
      wszRoot = wszRoot.substr(wszRoot.find(L',') + 1, 2);
      const int iRoot = Note(wszRoot.c_str()) - (eStaff == QV_STAFF_BASS_CLEF ? 12 : 0);
      std::vector<int> viPitches;
      for (unsigned zi = 0; zi < 3; ++zi) viPitches.push_back(spGroup->Get_spNoteRef(zi)->Get_eNote());
      std::sort(viPitches.begin(), viPitches.end());
      for (unsigned zi = 0; zi < 3; ++zi) EXPECT_EQ(viPitches[zi], iRoot + c.aiIntervals[zi]);
      const double fStart = spGroup->Get_spNoteRef(0)->Get_fBeat(QV_ITEMBEAT_TIME);
      const double fBeats = std::wstring(c.wszParams).find(L"1/8") != std::wstring::npos ? 0.5 : 1.0;
      for (unsigned zi = 0; zi < 3; ++zi) {
        EXPECT_DOUBLE_EQ(spGroup->Get_spNoteRef(zi)->Get_fBeat(QV_ITEMBEAT_TIME), fStart);
        EXPECT_DOUBLE_EQ(spGroup->Get_spNoteRef(zi)->Get_fBeat(QV_ITEMBEAT_DURATION), fBeats);
        EXPECT_EQ(spGroup->Get_spNoteRef(zi)->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spGroup);
      }
    }
  }
  // Undo takes the chord off and detaches its notes; redo puts the same group back.
  const boost::shared_ptr<QvNoteGroup> spLast = m_spStaff->Get_spNoteGroup(m_spStaff->Get_nTotalNoteGroups() - 1);
  const unsigned nGroups = m_spStaff->Get_nTotalNoteGroups();
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spStaff->Get_nTotalNoteGroups(), nGroups - 1);
  EXPECT_FALSE(spLast->Get_spNoteRef(0)->Get_spNoteGroup(QV_NOTEGROUP_CHORD));
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(m_spStaff->Get_spNoteGroup(nGroups - 1), spLast);
  EXPECT_EQ(spLast->Get_spNoteRef(0)->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spLast);
}

TEST_F(QvCommandNotationTest, StavesAndStaffGroupsAreAddedAndTakenAway) {
  const unsigned nGroups = m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP);
  const unsigned nKeyboards = m_spNotation->Get_nStaffGroups_ByInstrument(QV_INSTRUMENT_KEYBOARD);
  const unsigned nGuitars = m_spNotation->Get_nStaffGroups_ByInstrument(QV_INSTRUMENT_GUITAR);
  const std::string szBefore = Bytes();
  for (const wchar_t* wszParams : {L"staffgroup,0", L"staffgroup,1"}) {
    ASSERT_EQ(Run(wszParams), QV_CMDRESULT_OK) << Feedback();
    EXPECT_EQ(Feedback(), std::wstring(L"notation(") + wszParams + L") ...OK");
  }
  EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), nGroups + 2);
  EXPECT_EQ(m_spNotation->Get_nStaffGroups_ByInstrument(QV_INSTRUMENT_KEYBOARD), nKeyboards + 2);
  ASSERT_EQ(Run(L"staffgroup,2"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spNotation->Get_nStaffGroups_ByInstrument(QV_INSTRUMENT_GUITAR), nGuitars + 1);
  // A staff joins the active group.
  const boost::shared_ptr<QvStaffGroup> spActive = m_spNotation->Get_spStaffGroup(m_spNotation->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spActive);
  const unsigned nRefs = spActive->Get_nItems(0);
  ASSERT_EQ(Run(L"staff,tab_7"), QV_CMDRESULT_OK);
  EXPECT_EQ(spActive->Get_nItems(0), nRefs + 1);
  EXPECT_EQ(m_spNotation->Get_nStaves_ByType(QV_STAFF_7_STRING_GUITAR_TAB), 1u);
  for (int n = 0; n < 4; ++n) ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spActive->Get_nItems(0), nRefs) << "the undone staff left its group too";
  EXPECT_EQ(Bytes(), szBefore);
  for (int n = 0; n < 4; ++n) ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(m_spNotation->Get_nStaves_ByType(QV_STAFF_7_STRING_GUITAR_TAB), 1u);
  EXPECT_EQ(m_spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP), nGroups + 3);
}

TEST_F(QvCommandNotationTest, TheTargetStaffMovesOnlyToAStaffOfTheNamedKind) {
  const boost::shared_ptr<QvStaff> spBefore = Target();
  ASSERT_EQ(Run(L"target_staff,tab_7"), QV_CMDRESULT_OK);
  EXPECT_EQ(Target(), spBefore) << "no 7-string tablature in the score";
  ASSERT_EQ(Run(L"staffgroup,2"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"target_staff,tab_6"), QV_CMDRESULT_OK);
  EXPECT_EQ(Target()->Get_eStaff(), QV_STAFF_6_STRING_GUITAR_TAB);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Target(), spBefore);
}

TEST_F(QvCommandNotationTest, TheKeySignatureIsSetAndTheSameOneChangesNothing) {
  ASSERT_EQ(Run(L"signature,G major"), QV_CMDRESULT_OK) << Feedback();
  const qvKeySignature eG = m_spNotation->Get_eKeySignature();
  m_spNotation->Set_bModified(false);
  ASSERT_EQ(Run(L"signature,G major"), QV_CMDRESULT_OK);
  EXPECT_FALSE(m_spNotation->Get_bModified());
  ASSERT_EQ(Run(L"signature,Eb major"), QV_CMDRESULT_OK);
  EXPECT_NE(m_spNotation->Get_eKeySignature(), eG);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spNotation->Get_eKeySignature(), eG);
}

// Beams make their notes at most eighths: the first note longer than an eighth becomes one and the
// later ones take the first's duration; shorter notes keep theirs. Undo gives the durations back.
TEST_F(QvCommandNotationTest, ABeamShortensItsNotesAndUndoGivesTheirDurationsBack) {
  const auto spQuarter = AddNote(L"c4", QV_NOTEDURATION_QUARTER, 0.0);
  const auto spHalf = AddNote(L"d4", QV_NOTEDURATION_HALF, 1.0);
  const std::string szBefore = Bytes();
  Select({spQuarter, spHalf});
  ASSERT_EQ(Run(L"group_beam,0"), QV_CMDRESULT_OK) << Feedback();
  EXPECT_EQ(spQuarter->Get_eNoteDuration(), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(spHalf->Get_eNoteDuration(), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(spQuarter->Get_spNoteGroup(QV_NOTEGROUP_BEAM), spHalf->Get_spNoteGroup(QV_NOTEGROUP_BEAM));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(spQuarter->Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(spHalf->Get_eNoteDuration(), QV_NOTEDURATION_HALF);
  EXPECT_FALSE(spQuarter->Get_spNoteGroup(QV_NOTEGROUP_BEAM));
  EXPECT_EQ(Bytes(), szBefore);

  const auto spSixteenth = AddNote(L"e4", QV_NOTEDURATION_SIXTEENTH, 2.0);
  const auto spQuarter2 = AddNote(L"f4", QV_NOTEDURATION_QUARTER, 3.0);
  const auto spThirtySecond = AddNote(L"g4", QV_NOTEDURATION_THIRTY_SECOND, 4.0);
  Select({spSixteenth, spQuarter2, spThirtySecond});
  ASSERT_EQ(Run(L"group_beam,0"), QV_CMDRESULT_OK) << Feedback();
  EXPECT_EQ(spSixteenth->Get_eNoteDuration(), QV_NOTEDURATION_SIXTEENTH);
  EXPECT_EQ(spQuarter2->Get_eNoteDuration(), QV_NOTEDURATION_SIXTEENTH);
  EXPECT_EQ(spThirtySecond->Get_eNoteDuration(), QV_NOTEDURATION_THIRTY_SECOND);
}

// A chord group aligns the later notes with the first; a note of another staff kind stays out. A
// group of one note fails before anything changes.
TEST_F(QvCommandNotationTest, AChordGroupAlignsItsNotesAndOneNoteIsNoGroup) {
  const auto spFirst = AddNote(L"c4", QV_NOTEDURATION_HALF, 2.0);
  const auto spSecond = AddNote(L"e4", QV_NOTEDURATION_QUARTER, 5.0);
  // A note of a bass clef elsewhere in the score.
  const boost::shared_ptr<QvStaff> spBass = m_spNotation->Add_spStaff(QV_STAFF_BASS_CLEF);
  const boost::shared_ptr<QvNote> spOther = boost::make_shared<QvNote>(Note(L"g2"));
  spOther->Set_fBeat(QV_ITEMBEAT_TIME, 6.0, false);
  spBass->Add_spNote(spOther);
  m_spNotation->UpdateChildrenIds();
  const std::string szBefore = Bytes();
  Select({spFirst});
  EXPECT_EQ(Run(L"group_chord,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(m_spStaff->Get_nTotalNoteGroups(), 0u);
  EXPECT_EQ(Bytes(), szBefore);

  Select({spFirst, spSecond, spOther});
  m_spStaff->Set_bTarget(true);  // selecting the bass note made its staff the target
  const std::string szSelected = Bytes();
  ASSERT_EQ(Run(L"group_chord,0"), QV_CMDRESULT_OK) << Feedback();
  const boost::shared_ptr<QvNoteGroup> spGroup = spFirst->Get_spNoteGroup(QV_NOTEGROUP_CHORD);
  ASSERT_TRUE(spGroup);
  EXPECT_EQ(spGroup->Get_nNotes(), 2u);
  EXPECT_DOUBLE_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_TIME), 2.0);
  EXPECT_DOUBLE_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_DURATION), 2.0);
  EXPECT_DOUBLE_EQ(spOther->Get_fBeat(QV_ITEMBEAT_TIME), 6.0);
  EXPECT_FALSE(spOther->Get_spNoteGroup(QV_NOTEGROUP_CHORD));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_DOUBLE_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_TIME), 5.0) << "the start the group changed is put back";
  EXPECT_DOUBLE_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  EXPECT_EQ(Bytes(), szSelected);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(spFirst->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spGroup);
  EXPECT_DOUBLE_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_TIME), 2.0);

  // Taking it apart: a selected note first fails; the group first succeeds and undoes.
  Select({spFirst, spGroup});
  EXPECT_EQ(Run(L"group_ungroup,0"), QV_CMDRESULT_WRONGPARAMS);
  Select({});
  EXPECT_EQ(Run(L"group_ungroup,0"), QV_CMDRESULT_OK) << "nothing selected changes nothing";
  Select({spGroup});
  m_spStaff->Set_bTarget(true);
  ASSERT_EQ(Run(L"group_ungroup,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spStaff->Get_nTotalNoteGroups(), 0u);
  EXPECT_FALSE(spFirst->Get_spNoteGroup(QV_NOTEGROUP_CHORD));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spStaff->Get_nTotalNoteGroups(), 1u);
  EXPECT_EQ(spFirst->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spGroup);
}

TEST_F(QvCommandNotationTest, TheVerbsThatDoNothingSucceedAndUndoToNothing) {
  const std::string szBefore = Bytes();
  for (const wchar_t* wszParams : {L"staffrange,0", L"nudge,0", L"clone_clef_to_tab,0", L"clone_tab_to_clef,0"}) {
    SCOPED_TRACE(std::wstring(wszParams));
    ASSERT_EQ(Run(wszParams), QV_CMDRESULT_OK);
    ASSERT_TRUE(Manager()->Undo());
    ASSERT_TRUE(Manager()->Redo());
    EXPECT_EQ(Bytes(), szBefore);
  }
}

// The deleting verbs and their undo, and a random run of every kind of verb: undone to the start,
// the score's file is what it was, byte for byte.
TEST_F(QvCommandNotationTest, ARandomRunOfVerbsUndoneLeavesTheScoreFileAsItWas) {
  AddNote(L"c4", QV_NOTEDURATION_QUARTER, 0.0);
  AddNote(L"e4", QV_NOTEDURATION_HALF, 1.0);
  const std::string szBefore = Bytes();
  const std::vector<std::wstring> vwszVerbs = {
      L"staff,treble",         L"staff,bass",          L"staff,tab_4",          L"staffgroup,0",
      L"staffgroup,2",         L"staffgroup,3",        L"target_staff,bass",    L"target_staff,tab_6",
      L"target_staff,treble",  L"signature,D major",   L"signature,F minor",    L"generic_note,c5|1/4",
      L"generic_note,g3|1/8",  L"generic_note,1|3|down", L"generic_rest,1/2",   L"generic_chord,d4|minor|1|1/4",
      L"generic_chord,f4|major|2|1/2", L"group_chord,0", L"group_beam,0",     L"group_tieslur,0",
      L"group_tuplet,0",       L"group_scale,0",       L"group_ungroup,0",      L"clear_active_staff,0",
      L"delete_active_staff,0", L"delete_active_staffgroup,0", L"delete_all_staves,0", L"select"};
  for (unsigned nSeed = 1; nSeed <= 12; ++nSeed) {
    std::mt19937 rng(nSeed);
    unsigned nDone = 0;
    std::wstring wszRun;
    for (int n = 0; n < 25; ++n) {
      const std::wstring& wszVerb = vwszVerbs[rng() % vwszVerbs.size()];
      if (wszVerb == L"select") {
        // Choose two or three notes of the target staff, or its last group.
        QvLibrary::UnselectAll(false, false);
        const boost::shared_ptr<QvStaff> spStaff = Target();
        if (!spStaff) continue;
        if (rng() % 3 == 0 && spStaff->Get_nTotalNoteGroups() > 0) {
          QvLibrary::SelectAfterCreation(spStaff->Get_spNoteGroup(spStaff->Get_nTotalNoteGroups() - 1), false, false);
        } else {
          for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes() && zi < 2 + rng() % 2; ++zi)
            QvLibrary::SelectAfterCreation(spStaff->Get_spNote(static_cast<unsigned>(rng() % spStaff->Get_nTotalNotes())), false, false);
        }
        continue;
      }
      const int eResult = Run(wszVerb.c_str());
      if (eResult == QV_CMDRESULT_OK) {
        ++nDone;
        wszRun += wszVerb + L"; ";
      }
    }
    SCOPED_TRACE(L"seed " + std::to_wstring(nSeed) + L": " + wszRun);
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Undo()) << n;
    EXPECT_EQ(Bytes(), szBefore);
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Redo()) << n;
    for (unsigned n = 0; n < nDone; ++n) ASSERT_TRUE(Manager()->Undo()) << n;
    EXPECT_EQ(Bytes(), szBefore) << "after a redo of the whole run and its undo";
    EXPECT_TRUE(QvLibrary::Get_spTargetStaff()) << "the undone run left a target staff";
    Manager()->Reset();
    QvLibrary::UnselectAll(false, false);
  }
}

// The switch bar's note entry: by the target staff's kind, and a group kind outside the table
// issues nothing. The durations are the ones last picked in the bar's popups (kinds 2 and 3), which
// the Notation menu's Note and Rest enter too.
TEST_F(QvCommandNotationTest, TheSwitchBarEntersNotesByTheTargetStaffsKind) {
  const boost::shared_ptr<QvControllerSwitchbar> spBar = QvControllerSwitchbar::Get_spControllerSwitchbar();
  QvScopedValue<unsigned> note(spBar->m_eNoteDuration, spBar->m_eNoteDuration);
  QvScopedValue<unsigned> rest(spBar->m_eRestDuration, spBar->m_eRestDuration);
  spBar->OnActionPopupDone(2, QV_NOTEDURATION_EIGHTH);
  ASSERT_EQ(Manager()->Execute_CreateNote_GENERIC(), QV_CMDRESULT_OK);
  EXPECT_EQ(Feedback(), L"notation(generic_note,c5|1/8) ...OK");
  ASSERT_EQ(Manager()->Execute_CreateRest_GENERIC(), 0);
  EXPECT_EQ(Feedback(), L"notation(generic_rest,1/4) ...OK");
  spBar->OnActionPopupDone(3, QV_NOTEDURATION_SIXTEENTH);
  ASSERT_EQ(Manager()->Execute_CreateRest_GENERIC(), 0);
  EXPECT_EQ(Feedback(), L"notation(generic_rest,1/16) ...OK");
  m_spStaff->Set_eStaff(QV_STAFF_BASS_CLEF);
  ASSERT_EQ(Manager()->Execute_CreateNote_GENERIC(), QV_CMDRESULT_OK);
  EXPECT_EQ(Feedback(), L"notation(generic_note,c3|1/8) ...OK");
  {
    QvScopedValue<unsigned> group(spBar->m_eNoteGroup, QV_NOTEGROUP_TIE_SLUR_02);
    Manager()->Execute_CreateNoteGroup_GENERIC();
    EXPECT_EQ(Feedback(), L"notation(group_tieslur,0) ...Wrong paramaters") << "nothing selected to tie";
  }
  {
    QvScopedValue<unsigned> group(spBar->m_eNoteGroup, 7u);
    const auto spTop = Manager()->Get_spTopCommand();
    EXPECT_EQ(Manager()->Execute_CreateNoteGroup_GENERIC(), QV_CMDRESULT_WRONGPARAMS);
    EXPECT_NE(Feedback().find(L"...Wrong paramaters"), std::wstring::npos);
    EXPECT_EQ(Manager()->Get_spTopCommand(), spTop);
  }
  ASSERT_EQ(Run(L"staff,tab_5"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"target_staff,tab_5"), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Execute_CreateNote_GENERIC(), QV_CMDRESULT_OK);
  EXPECT_EQ(Feedback(), L"notation(generic_note,2|5|up) ...OK") << "whatever the duration";
  const auto spTop = Manager()->Get_spTopCommand();
  EXPECT_EQ(Manager()->Execute_CreateRest_GENERIC(), 0);
  EXPECT_EQ(Manager()->Get_spTopCommand(), spTop) << "no rest on a tablature";
}

}  // namespace

namespace {

// A lesson's score may keep its target staff outside the active staff group (the page shows one
// group, the target was chosen in another): adding a group and a staff, which takes the target into
// the active group, and undoing both give the target back.
TEST_F(QvCommandNotationTest, UndoGivesBackATargetOutsideTheActiveGroup) {
  const boost::shared_ptr<QvStaffGroup> spSecond = m_spNotation->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, false);
  spSecond->Add_spStaffRef(m_spNotation->Add_spStaff(QV_STAFF_TREBLE_CLEF));
  m_spNotation->Set_ziActiveStaffGroup(1);
  m_spStaff->Set_bTarget(true);
  ASSERT_EQ(Target(), m_spStaff);
  const std::string szBefore = Bytes();
  ASSERT_EQ(Run(L"staffgroup,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"staff,treble"), QV_CMDRESULT_OK);
  ASSERT_TRUE(Manager()->Undo());
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Target(), m_spStaff);
  EXPECT_EQ(QvLibrary::Get_spTargetStaff(), m_spStaff);
  EXPECT_EQ(Bytes(), szBefore);
}

}  // namespace

namespace {

// The chord as the slide's MIDI file sounds it, read by python3-mido: three keys a major triad
// apart struck together and held an eighth (half of the file's ticks per beat) less the gap each
// note leaves before the next (its pad end, an eighth of a beat when entered).
TEST_F(QvCommandNotationTest, AnEnteredChordSoundsAsATriadInTheSlidesMidiFile) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  spSlide->Set_bPlaySections(false);
  ASSERT_EQ(Run(L"generic_chord,c5|major|0|1/8"), QV_CMDRESULT_OK) << Feedback();
  const std::filesystem::path fsFile = m_fsFolder / "chord.mid";
  ASSERT_TRUE(spSlide->Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(fsFile).c_str(), false));
  int iStatus = 0;
  const std::string szDump = QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", fsFile.string()}, &iStatus, false);
  ASSERT_EQ(iStatus, 0) << "mido refused the slide's file";
  std::istringstream in(szDump);
  long nTicksPerBeat = 0;
  std::vector<std::vector<long>> vNotes;  // key, start, end
  for (std::string szLine; std::getline(in, szLine);) {
    std::istringstream line(szLine);
    std::string szKind;
    line >> szKind;
    if (szKind == "file") {
      long nType = 0;
      line >> nType >> nTicksPerBeat;
    } else if (szKind == "note") {
      long nTrack, nChannel, nKey, nVelocity, nStart, nEnd;
      line >> nTrack >> nChannel >> nKey >> nVelocity >> nStart >> nEnd;
      vNotes.push_back({nKey, nStart, nEnd});
    }
  }
  ASSERT_EQ(vNotes.size(), 3u) << szDump;
  std::sort(vNotes.begin(), vNotes.end());
  EXPECT_EQ(vNotes[1][0] - vNotes[0][0], 4) << "a major third above the root";
  EXPECT_EQ(vNotes[2][0] - vNotes[0][0], 7) << "a fifth above the root";
  EXPECT_EQ(vNotes[0][0] % 12, 0) << "the root is a C";
  const boost::shared_ptr<QvNote> spNote = m_spStaff->Get_spNote(0);
  ASSERT_DOUBLE_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), 0.5);
  const long nHeld = std::lround((0.5 - spNote->Get_fBeat(QV_ITEMBEAT_PAD_END)) * nTicksPerBeat);
  EXPECT_EQ(nHeld, 3 * nTicksPerBeat / 8);
  for (const std::vector<long>& vNote : vNotes) {
    EXPECT_EQ(vNote[1], vNotes[0][1]) << "struck together";
    EXPECT_EQ(vNote[2] - vNote[1], nHeld) << "an eighth is half a beat, less the gap";
  }
}

}  // namespace
