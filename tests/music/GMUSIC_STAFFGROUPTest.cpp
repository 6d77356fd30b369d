// Staff groups: node names from the place in the score and the instrument, the staves of a part
// in kind order, the staff of each type that the group answers with, and the inspector page.
#include "music/GMUSIC_STAFFGROUP.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

struct QvStaffGroupTest : ::testing::Test {
};

// The number is the group's place in the score, counted from 1 with two digits, so it follows the
// order of adding. The node name takes the short form of the instrument, while the group's own
// name is the full word, as with Gtr and Guitar.
TEST_F(QvStaffGroupTest, ANodeIsNamedByItsPlaceAndItsInstrumentsAbbreviation) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const qvInstrument aeInstruments[] = {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS,
                                        QV_INSTRUMENT_DRUMS, QV_INSTRUMENT_TROMBONE};
  const wchar_t* const awszNames[] = {L"S-Group01 KB", L"S-Group02 Gtr", L"S-Group03 Bass", L"S-Group04 Drm",
                                      L"S-Group05 Trm"};
  for (const qvInstrument eInstrument : aeInstruments) spScore->Add_spStaffGroup(eInstrument, false);
  for (unsigned zi = 0; zi < 5; ++zi) EXPECT_EQ(spScore->Get_spStaffGroup(zi)->Get_wszNodeName(), awszNames[zi]);
  EXPECT_EQ(spScore->Get_spStaffGroup(1)->Get_wszName(), L"Guitar");
}

TEST_F(QvStaffGroupTest, StavesSortByKindAndTheLastTargetOfATypeIsRemembered) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  // Made with false, the group has no staves of its own, so the text below lists just the three
  // that are added by reference.
  const boost::shared_ptr<QvStaffGroup> spGroup = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, false);
  const boost::shared_ptr<QvStaff> spTab = spScore->Add_spStaff(QV_STAFF_6_STRING_GUITAR_TAB);
  const boost::shared_ptr<QvStaff> spBassTab = spScore->Add_spStaff(QV_STAFF_4_STRING_BASS_TAB);
  const boost::shared_ptr<QvStaff> spTreble = spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  for (const auto& spStaff : {spTab, spBassTab, spTreble}) spGroup->Add_spStaffRef(spStaff);
  EXPECT_EQ(spGroup->Get_wszStaves(), L"6-String Guitar Tab, 4-String Bass Tab, Treble Clef");
  // The staves went in as guitar tab, bass tab, treble; the sort turns that round, and the lookup
  // by type depends on the new order.
  spGroup->SortStaves_ByType();
  EXPECT_EQ(spGroup->Get_wszStaves(), L"Treble Clef, 4-String Bass Tab, 6-String Guitar Tab");
  EXPECT_EQ(spGroup->Get_spLastStaff(QV_STAFFTYPE_TAB), spBassTab) << "the first tab until one was made target";
  // Becoming the target makes this tab the remembered one of its type, ahead of the bass tab that
  // comes first in the order. The memory is kept by type, so the treble staff still answers for
  // the other.
  spTab->Set_bTarget(true);
  EXPECT_EQ(spGroup->Get_spLastStaff(QV_STAFFTYPE_TAB), spTab);
  EXPECT_EQ(spGroup->Get_spLastStaff(QV_STAFFTYPE_STAFF), spTreble);
  EXPECT_EQ(spTab->Get_spStaffGroup(), spGroup);
}

// "Active: Yes" on the inspector makes the inspected part the score's active one.
TEST_F(QvStaffGroupTest, TheInspectorShowsThePartAndMakesItActive) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  // The keyboard part comes first, so the guitar part has index 1 and begins as not active, which
  // leaves the edit something to change.
  spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
  const boost::shared_ptr<QvStaffGroup> spGuitar = spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  const boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet());
  ASSERT_TRUE(spGuitar->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"StaffGroup");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"Keyboard", L"Guitar", L"Bass", L"Drums"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"Treble Clef, 6-String Guitar Tab");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 0);
  const boost::shared_ptr<QvInspectorEntry> spActive = spSheet->GetInspectorPageEntry(0, 5);
  // The number is the choice's index in the popup, where 1 means Yes.
  spActive->m_i = 1;
  spGuitar->ApplyInspectorPageEntry(spSheet, 0, spActive, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  // Indices count from 0, unlike the numbers in the node names. Making the part active must also
  // move the target staff to the part's first staff, or new notes would still go to the keyboard.
  EXPECT_EQ(spScore->Get_ziActiveStaffGroup(), 1u);
  EXPECT_EQ(spScore->Get_spTargetStaff(), spGuitar->Get_spStaffRef(0)) << "note entry follows the active part";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 1);
}

}  // namespace
