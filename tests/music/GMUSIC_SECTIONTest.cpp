// Sections: defaults, children, copying and ownership; changes per bar, clearing, key changes and
// beat layout; names, ids and section-relative paths.
#include "music/GMUSIC_SECTION.h"

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_VOXLINE.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Changes go in through Add, so they carry their link to the section from the start. The tests
// below rely on that when they ask a change for its parent; with nChanges at 0 the section has no
// changes.
boost::shared_ptr<QvSection> SectionWithChanges(unsigned nChanges) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  for (unsigned zi = 0; zi < nChanges; ++zi) spSection->Add(boost::shared_ptr<QvItem>(new QvChange()));
  return spSection;
}

// Reads how often the melody in slot 3 of the first change has rebuilt its pattern, which shows
// from outside whether a key or mode was applied again. It needs a section with at least one
// change, because neither the change nor the cast result is checked before use.
unsigned MelodyUpdates(const boost::shared_ptr<QvSection>& spSection) {
  return boost::dynamic_pointer_cast<QvMelody>(spSection->Get_spChange(0)->Get_spItem(0, 3))->Get_nPatternUpdates();
}
}  // namespace

TEST(QvSectionTest, ANewSectionHasItsDefaultsAndIsTheTarget) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_CHORUS, 3));
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_CHORUS);
  EXPECT_EQ(spSection->Get_nRepeats(), 3);
  EXPECT_EQ(spSection->Get_eKey(), QV_TONIC_C);
  EXPECT_EQ(spSection->Get_eMode(), QV_MODE_MAJOR);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 1u);
  std::vector<int> vi;
  spSection->Get_viLatches(vi);
  EXPECT_EQ(vi, std::vector<int>(8, 0));
  EXPECT_TRUE(spSection->Get_spProgression());
  EXPECT_TRUE(spSection->Get_spTemp());
  // One sum covers three counts: a new section has no changes, vox lines or connectors, although
  // its progression and temp item already exist.
  EXPECT_EQ(spSection->Get_nChanges() + spSection->Get_nVoxLines() + spSection->Get_nConnectors(), 0u);
  // Nothing here calls Set_bTarget, so becoming the target is part of constructing a section.
  EXPECT_TRUE(spSection->Get_bTarget());
  // The section has been put in no container, and its name still ends in an index, 0. Only the
  // last two characters are compared, which leaves the wording before them free.
  EXPECT_EQ(spSection->Get_wszNamePlusIndex().substr(spSection->Get_wszNamePlusIndex().size() - 2), L" 0");
}

TEST(QvSectionTest, ASectionCarriesItsOwnTags) {
  // The weak pointer outlives the block, while the section, its copy and the local spTags all end
  // with it. If the tags held their parent item by a strong pointer, section and tags would keep
  // one another alive and the last check would fail.
  boost::weak_ptr<QvTags> wpTags;
  {
    boost::shared_ptr<QvSection> spSection = SectionWithChanges(1);
    const boost::shared_ptr<QvTags> spTags = spSection->Get_spTags();
    ASSERT_TRUE(spTags);
    EXPECT_EQ(spTags->Get_wszActiveTagEntry(), L"Section");
    EXPECT_EQ(spTags->Get_nTagEntries(QV_TAGKIND_TAG), 1u);
    EXPECT_EQ(spTags->Get_spParentItem(), spSection);
    spTags->Add_wszTagEntry(QV_TAGKIND_AUTHOR, L"Teacher");
    const boost::shared_ptr<QvSection> spCopy = boost::static_pointer_cast<QvSection>(spSection->Get_spNewCopy());
    // The copy has a tags object of its own with the same entries, so editing the tags of one
    // section leaves the other's alone.
    ASSERT_NE(spCopy->Get_spTags(), spTags);
    EXPECT_EQ(spCopy->Get_spTags()->Get_wszTagEntry(QV_TAGKIND_AUTHOR, 0), L"Teacher");
    // The parent of the copied tags is looked at only after this call, which ties the children of
    // a copy to their new section.
    spCopy->UpdateChildrenIds();
    EXPECT_EQ(spCopy->Get_spTags()->Get_spParentItem(), spCopy);
    wpTags = spTags;
  }
  EXPECT_TRUE(wpTags.expired());
}

TEST(QvSectionTest, AddTakesChangesAndRefusesOtherKinds) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  // The flag is cleared first so that it can tell a refused Add, which must leave it clear, from
  // an accepted one, which sets it.
  spSection->Set_bModified(false);
  boost::shared_ptr<QvItem> spMelody(new QvMelody(L"x", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT));
  EXPECT_FALSE(spSection->Add(spMelody));
  EXPECT_FALSE(spSection->Add(boost::shared_ptr<QvItem>()));
  EXPECT_FALSE(spSection->Get_bModified());
  boost::shared_ptr<QvChange> spChange(new QvChange());
  EXPECT_TRUE(spSection->Add(spChange));
  EXPECT_TRUE(spSection->Get_bModified());
  // Add writes the section's type and index into the id of the change, and the parent link also
  // reaches the items inside the change, as slot 0 shows below.
  EXPECT_EQ(spChange->Get_id().m_eParentType, QV_ITEMTYPE_SECTION);
  EXPECT_EQ(spChange->Get_id().m_ziParentIndex, spSection->Get_id().m_ziIndex);
  EXPECT_EQ(spChange->Get_spParentSection(), spSection);
  // A change placed directly in a section has no parent change; only the sub-changes in slots 7
  // and 8 have one.
  EXPECT_FALSE(spChange->Get_spParentChange());
  EXPECT_EQ(spChange->Get_spItem(0, 0)->Get_spParentSection(), spSection);
  EXPECT_EQ(spSection->Get_spChange(0), spChange);
  EXPECT_FALSE(spSection->Get_spChange(1));
  EXPECT_FALSE(spSection->Get_spChange(-1));
}

// Links from child to parent must not own. The section is given sub-changes as well, so a strong
// link back from a change would form a cycle and keep the section alive past the block.
TEST(QvSectionTest, ASectionIsFreedWithItsLastOwner) {
  boost::weak_ptr<QvSection> wpSection;
  boost::weak_ptr<QvProgression> wpProgression;
  boost::shared_ptr<QvChange> spKept;
  {
    boost::shared_ptr<QvSection> spSection = SectionWithChanges(2);
    spSection->Set_nChangesPerBar(2, true);
    wpSection = spSection;
    wpProgression = spSection->Get_spProgression();
    // This change is held on purpose beyond the life of its section. Its parent link, and that of
    // its slot 0 item, must then read as null and not point at freed memory.
    spKept = spSection->Get_spChange(1);
  }
  EXPECT_TRUE(wpSection.expired());
  EXPECT_TRUE(wpProgression.expired());
  EXPECT_FALSE(spKept->Get_spParentSection());
  EXPECT_FALSE(spKept->Get_spItem(0, 0)->Get_spParentSection());
}

TEST(QvSectionTest, CopiesHoldNewChildren) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(8);
  spSection->Set_eKey(QV_TONIC_G, false);
  const boost::shared_ptr<QvSection> spCopy = boost::dynamic_pointer_cast<QvSection>(spSection->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_nChanges(), 8u);
  EXPECT_EQ(spCopy->Get_eKey(), QV_TONIC_G);
  // A copy stays marked as copied until UpdateChildrenIds runs, which clears the mark. The test
  // asks for the parent of the copied changes only after that call.
  EXPECT_TRUE(spCopy->Get_bCopied());
  EXPECT_NE(spCopy->Get_spChange(0), spSection->Get_spChange(0));
  EXPECT_NE(spCopy->Get_spProgression(), spSection->Get_spProgression());
  spCopy->UpdateChildrenIds();
  EXPECT_FALSE(spCopy->Get_bCopied());
  EXPECT_EQ(spCopy->Get_spChange(0)->Get_spParentSection(), spCopy);
  // Assign answers true for an item that is not a section, yet takes nothing from it: the eight
  // changes are still there. The result alone therefore does not tell that anything was copied.
  EXPECT_TRUE(spSection->Assign(boost::shared_ptr<QvItem>(new QvChange())));
  EXPECT_EQ(spSection->Get_nChanges(), 8u);
}

TEST(QvSectionTest, ChangesPerBarAreOneOrTwo) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(8);
  // Values are clamped to the range 1 to 2, not refused: 3 and 100 become 2, and 0 becomes 1.
  spSection->Set_nChangesPerBar(3, false);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 2u);
  spSection->Set_nChangesPerBar(100, false);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 2u);
  spSection->Set_nChangesPerBar(0, false);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 1u);
  EXPECT_EQ(spSection->Get_nPseudoChanges(), 8u);
  // Without applying, a reader asking for a sub-change gets the change itself.
  spSection->Set_nChangesPerBar(2, false);
  // Pseudo changes count the parts of all bars: 8 changes times 2 per bar gives 16, with valid
  // indices 0 to 15. The number follows the setting even though no sub-changes were built.
  EXPECT_EQ(spSection->Get_nPseudoChanges(), 16u);
  // Index 3 at two per bar is change 3 / 2 = 1, second half. That half has no sub-change here, so
  // the reader gets change 1 itself and not null.
  EXPECT_EQ(spSection->Get_spPseudoChange(3), spSection->Get_spChange(1));
  EXPECT_FALSE(spSection->Get_spPseudoChange(16));
  EXPECT_FALSE(spSection->Get_spPseudoChange(-1));
}

TEST(QvSectionTest, ApplyingTwoChangesPerBarBuildsSubChangesOnce) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(2);
  // The degree is set before the split, so the check below can show that a new sub-change takes
  // over the degree of its parent.
  spSection->Get_spChange(0)->Set_eDegree(QV_DEGREE_VI);
  spSection->Set_nChangesPerBar(2, true);
  const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0);
  // Slots 7 and 8 of a change hold its two sub-changes. They are empty while the section has one
  // change per bar.
  const boost::shared_ptr<QvItem> spFirst = spChange->Get_spItem(0, 7);
  const boost::shared_ptr<QvChange> spSub = boost::dynamic_pointer_cast<QvChange>(spFirst);
  ASSERT_TRUE(spSub);
  EXPECT_EQ(spSub->Get_eDegree(), QV_DEGREE_VI);
  EXPECT_EQ(spSub->Get_spParentChange(), spChange);
  // A sub-change has nothing in its own slot 7, so splitting stops at one level.
  EXPECT_FALSE(spSub->Get_spItem(0, 7));
  // Pseudo index 1 is change 0, second half, which is the sub-change in slot 8.
  EXPECT_EQ(spSection->Get_spPseudoChange(1), spChange->Get_spItem(0, 8));
  // Applying again must keep the existing sub-changes. The pointer comparison below would fail if
  // they were rebuilt, and edits made in them would be lost with the old objects.
  spSection->ApplyChangesPerBar();
  EXPECT_EQ(spChange->Get_spItem(0, 7), spFirst);
  // Marks are recorded only while this static flag is on. The scoped value sets it for the rest of
  // the test and puts the former value back at the end.
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, true);
  spSection->Get_spChange(1)->Set_bModified(false);
  // Going back to one per bar removes both sub-changes and marks the changes as modified. The mark
  // is checked on change 1, whose flag was cleared just before.
  spSection->Set_nChangesPerBar(1, true);
  EXPECT_FALSE(spChange->Get_spItem(0, 7));
  EXPECT_FALSE(spChange->Get_spItem(0, 8));
  EXPECT_TRUE(spSection->Get_spChange(1)->Get_bModified());
}

TEST(QvSectionTest, ClearChangesUnassignsEveryPart) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(3);
  // The split has to be applied here. Without sub-changes, two neighbouring pseudo indices would
  // lead to the same change, and the loops over 3 * 2 = 6 parts would never reach a sub-change.
  spSection->Set_nChangesPerBar(2, true);
  for (int zi = 0; zi < 6; ++zi) spSection->Get_spPseudoChange(zi)->Set_eDegree(QV_DEGREE_IV);
  spSection->ClearChanges();
  EXPECT_EQ(spSection->Get_nConnectors(), 0u);
  for (int zi = 0; zi < 6; ++zi) EXPECT_EQ(spSection->Get_spPseudoChange(zi)->Get_eDegree(), QV_DEGREE_UNASSIGNED);
}

TEST(QvSectionTest, KeyAndModeReapplyOnlyWhenChangedOrForced) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(1);
  // The melody may already have been updated while the section was built, so the checks compare
  // with this starting count and not with zero.
  const unsigned n0 = MelodyUpdates(spSection);
  // C is the default key, so without force nothing is applied. The forced call with the same key
  // adds exactly one update, and a really new mode adds one more without force.
  spSection->Set_eKey(QV_TONIC_C, false);
  EXPECT_EQ(MelodyUpdates(spSection), n0);
  spSection->Set_eKey(QV_TONIC_C, true);
  EXPECT_EQ(MelodyUpdates(spSection), n0 + 1);
  spSection->Set_eMode(QV_MODE_DORIAN, false);
  EXPECT_EQ(MelodyUpdates(spSection), n0 + 2);
  EXPECT_EQ(spSection->Get_eMode(), QV_MODE_DORIAN);
}

// An empty section is filled up to eight changes, but a section that already has one is left with
// that one; the eight are not a minimum to be topped up to.
TEST(QvSectionTest, MinimumChangesOnlyForAnEmptySection) {
  boost::shared_ptr<QvSection> spEmpty(new QvSection(QV_SECTION_INTRO, 1));
  spEmpty->GenMinNbDegrees();
  EXPECT_EQ(spEmpty->Get_nChanges(), 8u);
  boost::shared_ptr<QvSection> spOne = SectionWithChanges(1);
  spOne->GenMinNbDegrees();
  EXPECT_EQ(spOne->Get_nChanges(), 1u);
}

TEST(QvSectionTest, BeatLayoutIsTheSumOfTheChangesAfterTheGap) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(4);
  spSection->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 2.0, false);
  // The cursor goes in as the end of what came before and comes back as the end of this section.
  // The start is 16 + 2 of gap = 18, four changes of 4 beats last 16, and the cursor leaves at 18
  // + 16 = 34. Change 3 starts at 18 + 3 * 4 = 30.
  double fCursor = 16.0;
  spSection->Update_fBeatBox(&fCursor);
  EXPECT_DOUBLE_EQ(spSection->Get_fBeat(QV_ITEMBEAT_TIME), 18.0);
  EXPECT_DOUBLE_EQ(spSection->Get_fBeat(QV_ITEMBEAT_DURATION), 16.0);
  EXPECT_DOUBLE_EQ(fCursor, 34.0);
  EXPECT_DOUBLE_EQ(spSection->Get_spChange(3)->Get_fBeat(QV_ITEMBEAT_TIME), 30.0);
  // A null cursor is accepted.
  spSection->Update_fBeatBox(nullptr);
}

TEST(QvSectionTest, NamesCountFromOneInTheContainer) {
  QvItemVector vspSections;
  // Twelve sections give names with both one and two digits: position 0 reads 01, position 11
  // reads 12. The number comes from the place in the parent container, which is why that container
  // is set on the section first.
  for (int zi = 0; zi < 12; ++zi) {
    boost::shared_ptr<QvItem> spSection(new QvSection(QV_SECTION_VERSE, 1));
    spSection->Set_pvpParentContainer(&vspSections);
    vspSections.push_back(spSection);
  }
  EXPECT_EQ(vspSections[0]->Get_wszName(), L"Section 01");
  EXPECT_EQ(vspSections[11]->Get_wszName(), L"Section 12");
  EXPECT_EQ(vspSections[11]->Get_wszNodeName(), L"Section 12");
}

TEST(QvSectionTest, EncodedIdsNameTheItemsOfTheSection) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(3);
  // In a path, roman is the zero-based index of the change and zindex the slot inside it, so this
  // is slot 6 of the second change.
  EXPECT_EQ(spSection->Get_spEncodedId(L"roman=1,zindex=6"), spSection->Get_spChange(1)->Get_spItem(0, 6));
  EXPECT_EQ(spSection->Get_spEncodedId(L"roman=1,zindex=6")->Get_eItemType(), QV_ITEMTYPE_DRUMS);
  EXPECT_EQ(spSection->Get_spEncodedId(L"roman=1"), spSection->Get_spChange(1));
  EXPECT_EQ(spSection->Get_spEncodedId(L"progression"), spSection->Get_spProgression());
  EXPECT_EQ(spSection->Get_spEncodedId(L"temp"), spSection->Get_spTemp());
  // These paths lead to nothing and must give null: indices below or above the range, a vox line
  // in a section without any, an unknown key, text where a number belongs. The last one is well
  // formed but names a sub-change, and this section has not been split.
  for (const wchar_t* wsz : {L"roman=-1", L"roman=99", L"voxline=0,generator=9,zindex=0", L"section=1", L"roman=1,zindex=9",
                             L"roman=x", L"", L"roman=1,zindex=-1", L"roman=0,roman=8,zindex=4"})
    EXPECT_FALSE(spSection->Get_spEncodedId(wsz)) << std::string(wsz, wsz + wcslen(wsz));
}

TEST(QvSectionTest, EveryWrittenPathReadsBack) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(3);
  // The loop below uses slots 7 and 8 without checking them, so the sub-changes must have been
  // built first.
  spSection->Set_nChangesPerBar(2, true);
  std::vector<boost::shared_ptr<QvItem>> vspItems{spSection->Get_spProgression(), spSection->Get_spTemp()};
  for (unsigned k = 0; k < 3; ++k) {
    const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(k);
    vspItems.push_back(spChange);
    for (unsigned z = 0; z < 9; ++z) {
      vspItems.push_back(spChange->Get_spItem(0, z));
      // Sub-changes are walked through slots 0 to 6 only, since their own slots 7 and 8 are empty.
      // The list ends up with 2 + 3 * (1 + 9 + 2 * 7) = 74 items.
      if (z >= 7)
        for (unsigned s = 0; s < 7; ++s)
          vspItems.push_back(boost::static_pointer_cast<QvChange>(spChange->Get_spItem(0, z))->Get_spItem(0, s));
    }
  }
  // A round trip: the id leads to the item and its path, and the path must lead back to the same
  // object, not to an equal one.
  for (const boost::shared_ptr<QvItem>& spItem : vspItems) {
    std::wstring wszPath;
    ASSERT_EQ(spSection->Get_spIdOwner(spItem->Get_id(), &wszPath), spItem);
    EXPECT_EQ(spSection->Get_spEncodedId(wszPath), spItem) << std::string(wszPath.begin(), wszPath.end());
  }
  std::wstring wszPath;
  const boost::shared_ptr<QvItem> spLead =
      boost::static_pointer_cast<QvChange>(spSection->Get_spChange(2)->Get_spItem(0, 8))->Get_spItem(0, 4);
  spSection->Get_spIdOwner(spLead->Get_id(), &wszPath);
  // The second roman carries the slot number of the sub-change, 8, and not its position in the
  // bar, 1.
  EXPECT_EQ(wszPath, L"roman=2,roman=8,zindex=4");
  QvId other = spLead->Get_id();
  // The item's own index is still right and only the parent's is off. The lookup must fail all the
  // same, so it compares the parent part of the id too, and on failure it leaves the caller's path
  // as it was.
  other.m_ziParentIndex += 1000;
  std::wstring wszUntouched = L"keep";
  EXPECT_FALSE(spSection->Get_spIdOwner(other, &wszUntouched));
  EXPECT_EQ(wszUntouched, L"keep");
}

TEST(QvSectionTest, LoadedItemsBecomeTargetsOnlyWhenNoneIs) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(3);
  // With one change already the target, the call must keep it and not move the target to the first
  // change.
  spSection->Get_spChange(1)->Set_bTarget(true);
  spSection->SetLoadedItemsAsTargets();
  EXPECT_TRUE(spSection->Get_spChange(1)->Get_bTarget());
  EXPECT_FALSE(spSection->Get_spChange(0)->Get_bTarget());
}

TEST(QvSectionTest, ContextEntriesAreTheSectionKinds) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  std::vector<std::wstring> vwsz;
  // 99 is no valid entry, so reading 1 afterwards shows that the call wrote the index of the
  // current kind, the verse.
  unsigned zi = 99;
  spSection->Get_wszContextEntries(vwsz, zi);
  ASSERT_EQ(vwsz.size(), 7u);
  EXPECT_EQ(zi, 1u);
  EXPECT_EQ(vwsz[3], L"Chorus");
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, true);
  spSection->Set_bModified(false);
  // Entry 1 is the kind the section already has, so nothing is marked. Entry 3 changes the kind
  // and sets the flag.
  spSection->Set_ziSelContextEntry(1);
  EXPECT_FALSE(spSection->Get_bModified());
  spSection->Set_ziSelContextEntry(3);
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_CHORUS);
  EXPECT_TRUE(spSection->Get_bModified());
}

namespace {
boost::shared_ptr<QvMelody> NewMelody() {
  return boost::shared_ptr<QvMelody>(new QvMelody(L"m", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT));
}
}  // namespace

TEST(QvSectionTest, VoxLineItemsHaveTheirPathsToo) {
  boost::shared_ptr<QvSection> spSection = SectionWithChanges(4);
  spSection->SyncDegreesVoxLine();
  ASSERT_EQ(spSection->Get_nVoxLines(), 4u);
  // Syncing makes one vox line per change, four here, and a second run finds them in place and
  // adds none.
  spSection->SyncDegreesVoxLine();
  EXPECT_EQ(spSection->Get_nVoxLines(), 4u);
  const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(3));
  ASSERT_TRUE(spLine);
  const boost::shared_ptr<QvMelody> spFirst = NewMelody(), spSecond = NewMelody();
  spLine->Add(QV_SECTIONTRACK_VOX_MELODY, spFirst);
  spLine->Add(QV_SECTIONTRACK_VOX_MELODY, spSecond);
  // The melodies were added to the line and not through the section, so the ids and parents are
  // brought up to date before they are looked up.
  spSection->UpdateChildrenIds();
  std::wstring wszPath;
  EXPECT_EQ(spSection->Get_spIdOwner(spSecond->Get_id(), &wszPath), spSecond);
  EXPECT_EQ(wszPath, L"voxline=3,generator=1,zindex=1");
  EXPECT_EQ(spSection->Get_spEncodedId(wszPath), spSecond);
  wszPath.clear();
  EXPECT_EQ(spSection->Get_spIdOwner(spLine->Get_id(), &wszPath), spLine);
  EXPECT_EQ(wszPath, L"voxline=3");
  EXPECT_EQ(spSection->Get_spIdOwnerParent(spSecond->Get_id()), spLine);
  EXPECT_EQ(spSecond->Get_spParentSection(), spSection);
  EXPECT_FALSE(spSection->Get_spEncodedId(L"voxline=3,generator=8,zindex=0"));
  EXPECT_FALSE(spSection->Get_spEncodedId(L"voxline=3,generator=1,zindex=2"));
}

TEST(QvSectionTest, ChordsOnAVoxLineFollowItsRepeatFlags) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvVoxLine> spLine(new QvVoxLine());
  // Add takes vox lines as well as changes.
  spSection->Add(spLine);
  boost::shared_ptr<QvChord> spChord(new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  spLine->Add(QV_SECTIONTRACK_KB_CHORDS, spChord);
  spSection->UpdateChildrenIds();
  EXPECT_EQ(spChord->Get_spParentVoxLine(), spLine);
  EXPECT_FALSE(spChord->Get_bParentRepeated());
  spLine->Set_bRepeat(QV_SECTIONTRACK_KB_CHORDS, true);
  EXPECT_TRUE(spChord->Get_bParentRepeated());
  // The line's flag is switched off again so that the last check depends on the section's flag
  // alone. Either of the two is enough to make the chord count as repeated.
  spLine->Set_bRepeat(QV_SECTIONTRACK_KB_CHORDS, false);
  spSection->Set_bRepeated(true);
  EXPECT_TRUE(spChord->Get_bParentRepeated());
}

namespace {
// A stand-in for the document root's host that keeps a selection of its own, so the section
// is tested apart from the library above it.
class SelectionHost : public QvItemHost {
public:
  boost::shared_ptr<QvItem> Get_spSelectedItem() override { return m_spSelected; }
  // Both arguments are ignored: whatever is selected is dropped, so an empty m_spSelected
  // afterwards shows that the section code asked for it.
  void UnselectAll(bool, bool) override { m_spSelected.reset(); }
  boost::shared_ptr<QvItem> m_spSelected;
};
}  // namespace

TEST(QvSectionTest, ClearingTheTabFlipDropsASelectedConnectorOnly) {
  const boost::shared_ptr<SelectionHost> spHost(new SelectionHost());
  {
    // The host is installed for this block only, and the selection calls made by the section code
    // end up in spHost meanwhile.
    const QvScopedHost<QvItemHost> scopedItemHost(spHost);
    spHost->m_spSelected.reset(new QvChange());
    // Clearing the flip leaves a selected change alone. With a connector selected, switching the
    // flip on keeps it, and only switching it off drops it.
    QvSection::Set_bGlobalTabFlipped(false);
    EXPECT_TRUE(spHost->m_spSelected);
    spHost->m_spSelected.reset(new QvConnector());
    QvSection::Set_bGlobalTabFlipped(true);
    EXPECT_TRUE(QvSection::m_bTabFlipped);
    EXPECT_TRUE(spHost->m_spSelected);
    QvSection::Set_bGlobalTabFlipped(false);
    EXPECT_FALSE(QvSection::m_bTabFlipped);
    EXPECT_FALSE(spHost->m_spSelected);
    // The guard of a connector edit: inside a flip that was already on, it leaves the flip on and the
    // connector selected; the outer one, left by an exception, clears the flip and drops the connector.
    try {
      const QvScopeGlobalTabFlipped outer;
      spHost->m_spSelected.reset(new QvConnector());
      { const QvScopeGlobalTabFlipped inner; }
      EXPECT_TRUE(QvSection::m_bTabFlipped);
      EXPECT_TRUE(spHost->m_spSelected);
      // Leaving by an exception runs the destructor of outer while the stack unwinds, so the flip
      // is cleared without any call at the end of the block.
      throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(QvSection::m_bTabFlipped);
    EXPECT_FALSE(spHost->m_spSelected);
  }
  EXPECT_EQ(QvSection(QV_SECTION_VERSE, 1).Get_nBpm(), 120u);
}
