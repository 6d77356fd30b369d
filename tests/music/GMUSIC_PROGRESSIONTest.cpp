// Progressions: the degrees of the library progressions, stepping through them and their names.
#include "music/GMUSIC_PROGRESSION.h"

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_CELLS.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(QvProgressionTest, LibraryProgressionsListTheirDegrees) {
  // The arrays need 16 places because the longest library progression fills them all, and the
  // function is not told their size.
  qvDegree ae[16];
  qvAccidental aeAcc[16];
  std::wstring awsz[16];
  // The result is the number of steps written; places beyond it are left without a meaningful
  // value.
  ASSERT_EQ(QvProgression::Get_ziChordProgression(QV_CHORDPROGRESSION_MAJOR_MINOR_1, ae, aeAcc, awsz), 4u);
  const qvDegree aeExpected[4] = {QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_V, QV_DEGREE_V};
  const wchar_t* const awszExpected[4] = {L"I", L"IV", L"V", L"V"};
  for (int zi = 0; zi < 4; ++zi) {
    EXPECT_EQ(ae[zi], aeExpected[zi]);
    EXPECT_EQ(aeAcc[zi], QV_ACCIDENTAL_NATURAL);
    EXPECT_EQ(awsz[zi], awszExpected[zi]);
  }
  // Blue Modal 1: I - bIII - IV.
  std::wstring awszModal[16];
  ASSERT_EQ(QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(17), ae, aeAcc, awszModal), 3u);
  EXPECT_EQ(ae[1], QV_DEGREE_III);
  // The flat is reported apart from the degree, and the name shows it again as the leading b.
  EXPECT_EQ(aeAcc[1], QV_ACCIDENTAL_FLAT);
  EXPECT_EQ(awszModal[1], L"biii");
  // The user value has no library steps and 99 is no progression, so both give 0. The arrays for
  // accidentals and names may be null when they are not wanted.
  EXPECT_EQ(QvProgression::Get_ziChordProgression(QV_CHORDPROGRESSION_USER, ae, nullptr, nullptr), 0u);
  EXPECT_EQ(QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(99), ae, nullptr, nullptr), 0u);
}

TEST(QvProgressionTest, CyclingWrapsForwardToTheFirstAndBackwardPastIt) {
  QvProgression progression(static_cast<qvChordProgression>(1));
  // The user progression is part of the round: it comes before the first library progression, and
  // one step forward from it leads back to the first.
  progression.CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(progression.Get_eChordProgression(), QV_CHORDPROGRESSION_USER);
  progression.CycleVoicing(QV_STEPSIGN_PLUS);
  EXPECT_EQ(progression.Get_eChordProgression(), QV_CHORDPROGRESSION_MAJOR_MINOR_1);
  EXPECT_EQ(progression.Get_szCyclePage(), "voicing 1/ 35");
  EXPECT_EQ(progression.Get_wszName(), L"Major Minor 1");
}

TEST(QvProgressionTest, EditingAStepSwitchesToTheUserProgressionOfTheLastOneChosen) {
  QvProgression progression;
  progression.Set_eChordProgression(static_cast<qvChordProgression>(5), true);  // I - IV - V - IV
  EXPECT_EQ(progression.Get_nSteps(), 4u);
  // Steps count from 1, so step 3 of I - IV - V - IV is V.
  EXPECT_EQ(progression.Get_eStepDegree(3), QV_DEGREE_V);
  progression.Set_eStepDegree(3, QV_DEGREE_VI);
  EXPECT_EQ(progression.Get_eChordProgression(), QV_CHORDPROGRESSION_USER);
  EXPECT_EQ(progression.Get_wszName(), L"User");
  EXPECT_EQ(progression.Get_eStepDegree(1), QV_DEGREE_I);
  EXPECT_EQ(progression.Get_eStepDegree(3), QV_DEGREE_VI);
  EXPECT_EQ(progression.Get_eStepDegree(4), QV_DEGREE_IV);
  // Updating the user pattern must keep the edit and not bring the library's V back to step 3.
  EXPECT_TRUE(progression.UpdateUserPattern());
  EXPECT_EQ(progression.Get_eStepDegree(3), QV_DEGREE_VI);
  // A step outside the grid is ignored on writing and reads as unassigned, so a caller need not
  // check the number first.
  progression.Set_eStepDegree(99, QV_DEGREE_I);
  EXPECT_EQ(progression.Get_eStepDegree(99), QV_DEGREE_UNASSIGNED);
  const boost::shared_ptr<QvProgression> spCopy = boost::static_pointer_cast<QvProgression>(progression.Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_eStepDegree(3), QV_DEGREE_VI);
}

TEST(QvProgressionTest, TheInspectorSetsProgressionSignAndCoverage) {
  QvProgression progression;
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet());
  progression.UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_wszTitle, L"Progression");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"I - IV - V - V");
  // The edit is made on a copy of the entry, so the sheet's own entry can only change through the
  // refill. That is what the later check for 3 proves.
  boost::shared_ptr<QvInspectorEntry> spEdit(new QvInspectorEntry(*spSheet->GetInspectorPageEntry(0, 7)));
  spEdit->m_i = 3;
  progression.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  // The popup index counts from 0 and the coverage from 1, so index 3 means a coverage of 4.
  EXPECT_EQ(progression.Get_nCoverage(), 4);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_i, 3);
  spEdit.reset(new QvInspectorEntry(*spSheet->GetInspectorPageEntry(0, 1)));
  spEdit->m_i = 6;
  // With kKeepSheet the sheet is not refilled, so only the progression is checked after this edit.
  progression.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(progression.Get_eStepDegree(2), QV_DEGREE_V);  // I - V - vi - IV
  // The small letters of vi are not part of the degree, which is plain QV_DEGREE_VI.
  EXPECT_EQ(progression.Get_eStepDegree(3), QV_DEGREE_VI);
}

TEST(QvProgressionTest, ProgressionsWalkTheLibraryPatternsNotTheirNames) {
  // The 8-bar blues named "I - I - I - I" changes I I IV IV I V IV I.
  qvDegree ae[16];
  ASSERT_EQ(QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(10), ae, nullptr, nullptr), 8u);
  const qvDegree aeBlues[8] = {QV_DEGREE_I, QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_IV,
                               QV_DEGREE_I, QV_DEGREE_V, QV_DEGREE_IV, QV_DEGREE_I};
  // Only the first 8 of the 16 places are compared, because the rest were not written by this
  // call.
  EXPECT_TRUE(std::equal(aeBlues, aeBlues + 8, ae));
  // The sixteen-bar blues fills the whole grid.
  EXPECT_EQ(QvProgression::Get_ziChordProgression(static_cast<qvChordProgression>(16), ae, nullptr, nullptr), 16u);
  // Two progressions of one name are two patterns.
  QvProgression progression;
  progression.Set_eChordProgression(static_cast<qvChordProgression>(13), true);
  // Holding the pattern keeps it alive, so the later comparison of addresses cannot be fooled by a
  // new pattern in the same place.
  const boost::shared_ptr<QvPattern> sp13 = progression.Get_spPattern();
  const std::wstring wszName13 = progression.Get_wszName();
  progression.Set_eChordProgression(static_cast<qvChordProgression>(15), true);
  EXPECT_NE(progression.Get_spPattern(), sp13);
  EXPECT_EQ(progression.Get_wszName(), wszName13);
  EXPECT_EQ(progression.Get_eStepDegree(2), QV_DEGREE_IV);
}

TEST(QvProgressionTest, ANewUserPatternIsEmptyAndPlaysUnderTheUserValue) {
  QvProgression progression;
  ASSERT_TRUE(progression.Get_spUserPattern());
  EXPECT_EQ(progression.Get_spUserPattern()->Get_wszName(), L"User");
  EXPECT_EQ(progression.Get_spUserPattern()->Get_ePatternUse(), QV_PATTERNUSE_PROGRESSION);
  EXPECT_EQ(progression.Get_nSteps(), 0u);
  // The user pattern exists from the start but is not the one in use; the edits below make both
  // getters return the same pattern.
  EXPECT_NE(progression.Get_spPattern(), progression.Get_spUserPattern());
  progression.Set_eStepDegree(1, QV_DEGREE_II);
  progression.Set_eStepAccidental(1, QV_ACCIDENTAL_FLAT);
  EXPECT_EQ(progression.Get_spPattern(), progression.Get_spUserPattern());
  // Only the edited step counts. No library progression was chosen beforehand here, so no other
  // steps are carried over as they are after choosing I - IV - V - IV.
  EXPECT_EQ(progression.Get_nSteps(), 1u);
  EXPECT_EQ(progression.Get_eStepAccidental(1), QV_ACCIDENTAL_FLAT);
  // A copy has a pattern of its own.
  const boost::shared_ptr<QvProgression> spCopy = boost::static_pointer_cast<QvProgression>(progression.Get_spNewCopy());
  EXPECT_NE(spCopy->Get_spUserPattern(), progression.Get_spUserPattern());
  // If the copy shared the pattern, this edit would change step 1 of the original from II to V as
  // well.
  spCopy->Set_eStepDegree(1, QV_DEGREE_V);
  EXPECT_EQ(progression.Get_eStepDegree(1), QV_DEGREE_II);
}
