// Auto-notations: a copy with its settings under a uuid of its own, and the start note and octave
// that mark the item only on a change.
#include "music/GMUSIC_AUTONOTATION.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

struct QvAutoNotationTest : ::testing::Test {
};

TEST_F(QvAutoNotationTest, ACopyCarriesTheSettingsUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>(QV_AUTONOTATION_MODE);
  spAuto->m_eMode = 4;
  spAuto->m_nBars = 8;
  spAuto->m_nOctaves = 2;
  spAuto->Set_eNote(static_cast<qvNote>(7));
  spAuto->Set_eOctave(QV_OCTAVE_4);
  const auto spCopy = boost::dynamic_pointer_cast<QvAutoNotation>(spAuto->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_eKind, QV_AUTONOTATION_MODE);
  EXPECT_EQ(spCopy->m_eMode, 4);
  EXPECT_EQ(spCopy->m_nBars, 8);
  EXPECT_EQ(spCopy->m_nOctaves, 2);
  EXPECT_EQ(spCopy->Get_eNote(), 7);
  EXPECT_EQ(spCopy->Get_eOctave(), 5);
  EXPECT_NE(spCopy->Get_wszUuid(), spAuto->Get_wszUuid());
  EXPECT_EQ(spCopy->Get_wszItemEncodedId(), spCopy->Get_wszUuid());
  EXPECT_FALSE(spCopy->Set_wszUuid(std::wstring(40, L'-')));
}

TEST_F(QvAutoNotationTest, TheStartNoteAndOctaveMarkOnlyOnAChange) {
  QvAutoNotation autoNotation;
  EXPECT_EQ(autoNotation.m_eKind, QV_AUTONOTATION_SCALE);
  autoNotation.Set_bModified(false);
  autoNotation.Set_eNote(QV_NOTE_PITCHCLASS_C);
  autoNotation.Set_eOctave(QV_OCTAVE_MINUS1);
  EXPECT_FALSE(autoNotation.Get_bModified());
  autoNotation.Set_eNote(static_cast<qvNote>(2));
  EXPECT_TRUE(autoNotation.Get_bModified());
}

}  // namespace
