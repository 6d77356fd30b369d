// The drums and melody commands on the items the on-screen instrument shows: the cycles of a
// step's state, the active cell moved and given back, the accent toggled under the modifier key,
// played notes and their undo, and what is refused without a change.
#include <gtest/gtest.h>

#include "GGENERIC_EditCommandFixture.h"
#include "basics/QvScopedValue.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"

namespace {

class QvCommandStepsTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    const boost::shared_ptr<QvChange> spChange = Section(0)->Get_spChange(0);
    m_spDrums = boost::dynamic_pointer_cast<QvDrums>(spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS));
    for (unsigned zi = 0; zi < QV_CHANGEITEM_COUNT && !m_spMelody; ++zi)
      m_spMelody = boost::dynamic_pointer_cast<QvMelody>(spChange->Get_spItem(0, zi));
    ASSERT_TRUE(m_spDrums);
    ASSERT_TRUE(m_spMelody);
    QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  }
  void TearDown() override {
    QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
    // The instrument shows nothing again: the controller outlives the test, and a caption left on
    // it would give the next test a drum or melody item to edit.
    QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(qvInstrument(0), boost::shared_ptr<QvItem>(), true,
                                                                      QV_MIDICOMMAND_NOTE_ON);
    QvEditCommandTest::TearDown();
  }
  static void Show(const boost::shared_ptr<QvItem>& spItem) {
    QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(qvInstrument(0), spItem, true, QV_MIDICOMMAND_NOTE_ON);
  }
  static int Drums(const wchar_t* wszParams) { return Run(L"drums", wszParams); }
  static int Melody(const wchar_t* wszParams) { return Run(L"melody", wszParams); }

  boost::shared_ptr<QvDrums> m_spDrums;
  boost::shared_ptr<QvMelody> m_spMelody;
};

TEST_F(QvCommandStepsTest, AMelodyStepCyclesOffSustainOnOffAndUndoWalksBack) {
  Show(m_spMelody);
  const QvScopedValue step(QvMelody::m_eActivePatternStep, qvPatternStep(3));
  m_spMelody->Set_eStepRhythmState(qvPatternStep(3), QV_RHYTHMSTATE_OFF);
  std::vector<int> veStates;
  for (int n = 0; n < 3; ++n) {
    ASSERT_EQ(Melody(L"toggle,3"), QV_CMDRESULT_OK);
    veStates.push_back(m_spMelody->Get_eStepRhythmState(qvPatternStep(3)));
  }
  EXPECT_EQ(veStates, (std::vector<int>{QV_RHYTHMSTATE_SUSTAIN, QV_RHYTHMSTATE_ON, QV_RHYTHMSTATE_OFF}));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spMelody->Get_eStepRhythmState(qvPatternStep(3)), QV_RHYTHMSTATE_ON);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spMelody->Get_eStepRhythmState(qvPatternStep(3)), QV_RHYTHMSTATE_SUSTAIN);
  // Another step only becomes the active one; undo makes the earlier one active again.
  ASSERT_EQ(Melody(L"toggle,5"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvMelody::m_eActivePatternStep, 5);
  EXPECT_EQ(m_spMelody->Get_eStepRhythmState(qvPatternStep(3)), QV_RHYTHMSTATE_SUSTAIN);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(QvMelody::m_eActivePatternStep, 3);
}

TEST_F(QvCommandStepsTest, APlayedNoteTurnsTheStepOnAndUndoGivesEveryFieldBack) {
  Show(m_spMelody);
  const QvScopedValue step(QvMelody::m_eActivePatternStep, qvPatternStep(2));
  const qvPatternStep e = qvPatternStep(2);
  m_spMelody->Set_eStepRhythmState(e, QV_RHYTHMSTATE_SUSTAIN);
  const int eInstrument = m_spMelody->Get_eStepInstrument(e), eNote = m_spMelody->Get_eStepNote(e);
  const int ziFret = m_spMelody->Get_ziStepFret(e), ziString = m_spMelody->Get_ziStepString(e);
  ASSERT_EQ(Melody(L"note,guitar+i+64+5+2"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spMelody->Get_eStepRhythmState(e), QV_RHYTHMSTATE_ON);
  EXPECT_EQ(m_spMelody->Get_eStepInstrument(e), 1);
  EXPECT_EQ(m_spMelody->Get_eStepNote(e), 64);
  EXPECT_EQ(m_spMelody->Get_ziStepFret(e), 5);
  EXPECT_EQ(m_spMelody->Get_ziStepString(e), 2);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spMelody->Get_eStepRhythmState(e), QV_RHYTHMSTATE_SUSTAIN);
  EXPECT_EQ(m_spMelody->Get_eStepInstrument(e), eInstrument);
  EXPECT_EQ(m_spMelody->Get_eStepNote(e), eNote);
  EXPECT_EQ(m_spMelody->Get_ziStepFret(e), ziFret);
  EXPECT_EQ(m_spMelody->Get_ziStepString(e), ziString);
  // Forms that are neither of the two, a degree that does not read, a number that does not read.
  ForgetCommands();
  for (const wchar_t* wszParams : {L"note,keyboard+i+60+1+1", L"note,guitar+i+60", L"note,kazoo+i+60", L"note,keyboard+xyz+60",
                                   L"note,keyboard+i+high", L"toggle"}) {
    EXPECT_EQ(Melody(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
    EXPECT_EQ(m_spMelody->Get_eStepRhythmState(e), QV_RHYTHMSTATE_SUSTAIN) << QvUtf8::Encode(wszParams);
  }
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

// The melody-track menu's rows, by the names the instrument gives the rows: "State" row 0,
// "Velocity" row 1, "Degree" row 2. Each toggles only its own row's presence, and undo gives the
// melody back as it was, its rhythm too (a row edit makes the melody the user's own).
TEST_F(QvCommandStepsTest, AMelodyRowNamedInTheMenuTogglesAndUndoGivesItBack) {
  Show(m_spMelody);
  const struct {
    const wchar_t* wszParams;
    unsigned ziRow;
  } aCases[] = {{L"row,state", 0}, {L"row,velocity", 1}, {L"row,degree", 2}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(QvUtf8::Encode(c.wszParams));
    const qvMelodyRhythm eRhythm = m_spMelody->Get_eMelodyRhythm();
    std::vector<bool> vbBefore;
    for (unsigned zi = 0; zi < QvPattern::kRows; ++zi) vbBefore.push_back(m_spMelody->Get_bRowPresent(zi));
    ASSERT_EQ(Melody(c.wszParams), QV_CMDRESULT_OK);
    std::vector<bool> vbExpected = vbBefore;
    vbExpected[c.ziRow] = !vbExpected[c.ziRow];
    std::vector<bool> vbAfter;
    for (unsigned zi = 0; zi < QvPattern::kRows; ++zi) vbAfter.push_back(m_spMelody->Get_bRowPresent(zi));
    EXPECT_EQ(vbAfter, vbExpected);
    EXPECT_EQ(m_spMelody->Get_eMelodyRhythm(), QV_MELODYRHYTHM_USER);
    ASSERT_TRUE(Manager()->Undo());
    EXPECT_EQ(m_spMelody->Get_bRowPresent(c.ziRow), vbBefore[c.ziRow]);
    EXPECT_EQ(m_spMelody->Get_eMelodyRhythm(), eRhythm);
    ASSERT_TRUE(Manager()->Redo());
    EXPECT_EQ(m_spMelody->Get_bRowPresent(c.ziRow), !vbBefore[c.ziRow]);
    ASSERT_TRUE(Manager()->Undo());
  }
  // A row the instrument does not name, or without a melody shown, changes nothing.
  ForgetCommands();
  EXPECT_EQ(Melody(L"row,unused"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  Show(boost::shared_ptr<QvItem>());
  EXPECT_EQ(Melody(L"row,velocity"), QV_CMDRESULT_WRONGPARAMS);
}

TEST_F(QvCommandStepsTest, DrumCellsToggleAndTheAccentFollowsTheModifierKey) {
  Show(m_spDrums);
  const QvScopedValue track(QvDrums::m_eActivePatternTrack, qvPatternTrack(0));
  const QvScopedValue step(QvDrums::m_eActivePatternStep, qvPatternStep(1));
  const qvPatternTrack t = qvPatternTrack(1);
  const qvPatternStep s = qvPatternStep(4);
  m_spDrums->Set_eStepRhythmState(t, s, QV_RHYTHMSTATE_OFF);
  // The first toggle makes the cell active, the second turns it on, the third off.
  ASSERT_EQ(Drums(L"toggle,1+4"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_eStepRhythmState(t, s), QV_RHYTHMSTATE_OFF);
  EXPECT_EQ(QvDrums::m_eActivePatternTrack, t);
  EXPECT_EQ(QvDrums::m_eActivePatternStep, s);
  ASSERT_EQ(Drums(L"toggle,1+4"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_eStepRhythmState(t, s), QV_RHYTHMSTATE_ON);
  ASSERT_EQ(Drums(L"toggle,1+4"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_eStepRhythmState(t, s), QV_RHYTHMSTATE_OFF);
  m_spDrums->Set_eStepRhythmState(t, s, QV_RHYTHMSTATE_SUSTAIN);
  ASSERT_EQ(Drums(L"toggle,1+4"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_eStepRhythmState(t, s), QV_RHYTHMSTATE_ON) << "sustain goes to on";
  // "sustain" is no drums state: nothing happens, and the step still lands on the history.
  EXPECT_EQ(Drums(L"state,sustain"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_eStepRhythmState(t, s), QV_RHYTHMSTATE_ON);
  // A cell not named by two numbers compares with nothing and is refused.
  for (const wchar_t* wszParams : {L"toggle,1", L"toggle,1+2+3", L"toggle,+"})
    EXPECT_EQ(Drums(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);

  // With the modifier held, a step of accent 3 goes to 0, one of 0 to 1; undo gives each back.
  ForgetCommands();
  m_spDrums->Set_nStepAccent(qvPatternStep(6), 3);
  m_spDrums->Set_nStepAccent(qvPatternStep(7), 0);
  QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
  ASSERT_EQ(Drums(L"patternstep,6"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_nStepAccent(qvPatternStep(6)), 0u);
  ASSERT_EQ(Drums(L"patternstep,7"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spDrums->Get_nStepAccent(qvPatternStep(7)), 1u);
  QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spDrums->Get_nStepAccent(qvPatternStep(7)), 0u);
  EXPECT_EQ(QvDrums::m_eActivePatternStep, 6);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(m_spDrums->Get_nStepAccent(qvPatternStep(6)), 3u);
  EXPECT_EQ(QvDrums::m_eActivePatternStep, s);
  // Undo of a track change leaves the earlier track active; redo the named one.
  ASSERT_EQ(Drums(L"patterntrack,3"), QV_CMDRESULT_OK);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(QvDrums::m_eActivePatternTrack, t);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(QvDrums::m_eActivePatternTrack, 3);
}

TEST_F(QvCommandStepsTest, WithAChordShownNeitherCommandHasAnItemToEdit) {
  Show(Section(0)->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD));
  EXPECT_EQ(Drums(L"toggle,1+4"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Melody(L"toggle,3"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Feedback(), L"melody(toggle,3) ...Wrong paramaters");
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

}  // namespace
