// Notation containers: default staves, lookups by id down to a note, copies.
#include "music/GMUSIC_NOTATION.h"

#include <gtest/gtest.h>

#include "music/GMUSIC_NOTE.h"

namespace {

struct NotationFixture : ::testing::Test {
  boost::shared_ptr<QvNotation> spNotation{new QvNotation(L"Etude")};
  boost::shared_ptr<QvNoteGroup> spGroup{new QvNoteGroup()};
  boost::shared_ptr<QvNote> spC{new QvNote()};
  boost::shared_ptr<QvNote> spE{new QvNote()};

  void SetUp() override {
    spNotation->Init_DefaultStaves();
    spE->Set_eNote(static_cast<qvNote>(64));
    spGroup->Add_spNote(spC);
    spGroup->Add_spNote(spE);
    spNotation->Get_spStaff(1)->Add_spNoteGroup(spGroup);
    spNotation->UpdateChildrenIds();
  }
};

TEST_F(NotationFixture, DefaultStavesAreAGrandStaffWithACursor) {
  ASSERT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  EXPECT_EQ(spNotation->Get_spStaff(0)->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
  EXPECT_EQ(spNotation->Get_spStaff(1)->Get_eStaff(), QV_STAFF_BASS_CLEF);
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFFCURSOR), 1u);
  const boost::shared_ptr<QvStaffGroup> spStaffGroup = spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spStaffGroup);
  EXPECT_EQ(spStaffGroup->m_vziStaves, (std::vector<unsigned>{0, 1}));
  EXPECT_FALSE(spNotation->Get_spStaffGroup(1));
  // A second call adds nothing.
  spNotation->Init_DefaultStaves();
  EXPECT_EQ(spNotation->Get_nItems(QV_NOTAROOT_STAFF), 2u);
}

TEST_F(NotationFixture, FindsANoteInsideAStaffWithItsPath) {
  std::wstring wszPath = L"project=0,mediaentry=1";
  EXPECT_EQ(spNotation->Get_spIdOwner(spE->m_id, &wszPath), spE);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=1,staff=1,notegroup=0,note=1");
  wszPath.clear();
  EXPECT_EQ(spNotation->Get_spIdOwner(spGroup->m_id, &wszPath), spGroup);
  EXPECT_EQ(wszPath, L"staff=1,notegroup=0");
  EXPECT_EQ(spE->Get_spParentNotation(), spNotation);
  EXPECT_EQ(spE->Get_spMainNoteGroup(), spGroup);
}

TEST_F(NotationFixture, NoteGroupReferencesAreBounded) {
  EXPECT_EQ(spGroup->Get_spNoteRef(1), spE);
  EXPECT_FALSE(spGroup->Get_spNoteRef(2));
}

TEST_F(NotationFixture, ACopyHasItsOwnNotes) {
  const boost::shared_ptr<QvNotation> spCopy = boost::static_pointer_cast<QvNotation>(spNotation->Get_spNewCopy());
  EXPECT_FALSE(spCopy->Get_spIdOwner(spE->m_id, nullptr));
  const boost::shared_ptr<QvItem> spCopiedGroup = spCopy->Get_spStaff(1)->Get_spItem(0, 0);
  ASSERT_TRUE(spCopiedGroup);
  const boost::shared_ptr<QvNote> spCopiedE = boost::static_pointer_cast<QvNoteGroup>(spCopiedGroup)->Get_spNoteRef(1);
  ASSERT_TRUE(spCopiedE);
  EXPECT_EQ(static_cast<int>(spCopiedE->Get_eNote()), 64);
  EXPECT_EQ(spCopiedE->Get_spParentNotation(), spCopy);
}

TEST(QvNoteTest, PitchClassChangesKeepTheOctave) {
  struct Case {
    int nFrom, nSet;
    bool bPitchClass;
    int nExpected;
  };
  const Case aCases[] = {
      {64, 7, true, 67},    // E4 -> G4
      {64, 19, true, 67},   // any octave of G
      {64, 60, true, 60},   // C in the same octave, below
      {64, 72, false, 72},  // a full pitch moves octaves
      {64, 128, false, 64}, // out of MIDI range: unchanged
  };
  for (const Case& c : aCases) {
    QvNote note;
    note.Set_eNote(static_cast<qvNote>(c.nFrom));
    note.Set_bModified(false);
    note.Set_eNote(static_cast<qvNote>(c.nSet), c.bPitchClass);
    EXPECT_EQ(static_cast<int>(note.Get_eNote()), c.nExpected) << c.nFrom << " set " << c.nSet;
    EXPECT_EQ(note.Get_bModified(), c.nExpected != c.nFrom) << c.nFrom << " set " << c.nSet;
  }
}

}  // namespace
