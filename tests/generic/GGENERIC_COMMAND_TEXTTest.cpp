// The text command: the active pattern step and the computer keyboard's target, on the undo
// history with the edits they go with.
#include "GGENERIC_EditCommandFixture.h"

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"

namespace {

using QvTextCommandTest = QvEditCommandTest;

// The tests note this static switch first and compare with what they found, so they hold whichever
// way it stood.
bool KeysPlay() { return QvControllerInstrument::Get_bAlphanumericInput(); }
bool HudShown() { return QvBillboardAlphaKB::Get_spBillboardAlphaKB()->Get_bVisible(); }

TEST_F(QvTextCommandTest, APatternStepIsMadeActiveAndUndoAndRedoMoveBetweenTheTwo) {
  ASSERT_EQ(QvMelody::m_eActivePatternStep, QV_PATTERNSTEP_FIRST);
  // The step travels as text in the parameters; 7 becomes the active step, and the command keeps
  // the step it replaced for undo.
  ASSERT_EQ(Run(L"text", L"patternstep,7"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvMelody::m_eActivePatternStep, 7);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(QvMelody::m_eActivePatternStep, QV_PATTERNSTEP_FIRST);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(QvMelody::m_eActivePatternStep, 7);
  // The step already active: kept for undo all the same, and undo changes nothing.
  ASSERT_EQ(Run(L"text", L"patternstep,7"), QV_CMDRESULT_OK);
  // Both commands count, so the one undo that follows takes back only the second, whose old and
  // new step are both 7.
  EXPECT_EQ(Manager()->Get_nUndo(), 2u);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(QvMelody::m_eActivePatternStep, 7);
}

TEST_F(QvTextCommandTest, TheKeyboardTargetSwitchesOverAndTwoUndosReturnToTheStart) {
  // The HUD hangs over the instrument: it shows only while the instrument does.
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(true);
  // Each run flips the switch and each undo takes back one flip. From off it goes on, off, then on
  // and off again.
  const bool bStart = KeysPlay();
  ASSERT_EQ(Run(L"text", L"alphanumerictarget,instrument"), QV_CMDRESULT_OK);
  EXPECT_EQ(KeysPlay(), !bStart);
  EXPECT_EQ(HudShown(), !bStart);
  ASSERT_EQ(Run(L"text", L"alphanumerictarget,instrument"), QV_CMDRESULT_OK);
  EXPECT_EQ(KeysPlay(), bStart);
  EXPECT_EQ(HudShown(), bStart);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(KeysPlay(), !bStart);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(KeysPlay(), bStart);
}

// Only the argument "instrument" makes undo flip back. With "keys" a start at off goes on, stays
// on through an undo that still reports success, and goes off when redo flips once more.
TEST_F(QvTextCommandTest, AnotherArgumentSwitchesButItsUndoLeavesTheSwitch) {
  const bool bStart = KeysPlay();
  ASSERT_EQ(Run(L"text", L"alphanumerictarget,keys"), QV_CMDRESULT_OK);
  EXPECT_EQ(KeysPlay(), !bStart);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(KeysPlay(), !bStart);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(KeysPlay(), bStart);
}

TEST_F(QvTextCommandTest, WrongParametersChangeNothingAndStayOffTheHistory) {
  const bool bStart = KeysPlay();
  // The rows cover a missing argument, an empty string, an unknown verb, a text that is no number,
  // numbers out of range on both sides, and a fraction, which is refused and not rounded.
  for (const wchar_t* wszParams : {L"patternstep", L"", L"step,3", L"patternstep,x", L"patternstep,0",
                                   L"patternstep,17", L"patternstep,2.5"}) {
    EXPECT_EQ(Run(L"text", wszParams), QV_CMDRESULT_WRONGPARAMS) << wszParams;
    EXPECT_EQ(QvMelody::m_eActivePatternStep, QV_PATTERNSTEP_FIRST) << wszParams;
  }
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  EXPECT_EQ(KeysPlay(), bStart);
}

}  // namespace
