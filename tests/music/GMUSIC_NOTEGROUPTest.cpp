// Note groups: time order, what a chord and a beam change in their notes and what they only draw,
// stems, the slots of the notes kept true to the group kinds, clone pairs, texts.
#include "music/GMUSIC_NOTEGROUP.h"

#include <gtest/gtest.h>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// The duration defaults to a quarter, so tests about order, pitch or slots can leave it out. The
// time is a position in beats, and it is what the group sorts by.
boost::shared_ptr<QvNote> NoteAt(int nNote, double fTime, qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER) {
  const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(nNote)));
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
  spNote->Set_eNoteDuration(eDuration);
  return spNote;
}

// Notes go in one at a time in the order given, through Add_spNoteRef, so sorting and filing the
// group in the notes' slots happen exactly as they do for a caller. The list order therefore
// matters for notes with equal times.
boost::shared_ptr<QvNoteGroup> GroupOf(qvNoteGroup eKind, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  const boost::shared_ptr<QvNoteGroup> spGroup(new QvNoteGroup(eKind));
  for (const auto& spNote : vspNotes) spGroup->Add_spNoteRef(spNote, true);
  return spGroup;
}

TEST(QvNoteGroupTest, NotesAreKeptInTimeOrderAndEqualTimesInTheOrderAdded) {
  // Added at beats 2.0, 0.5, 1.0, 1.0 and read back as 0.5, 1.0, 1.0, 2.0. The two notes at 1.0
  // differ in pitch, but A comes before B because it was added first.
  const auto spLate = NoteAt(60, 2.0), spEarly = NoteAt(62, 0.5), spSameA = NoteAt(64, 1.0), spSameB = NoteAt(65, 1.0);
  const auto spGroup = GroupOf(QV_NOTEGROUP_BEAM, {spLate, spEarly, spSameA, spSameB});
  EXPECT_EQ(spGroup->Get_spNoteRef(0), spEarly);
  EXPECT_EQ(spGroup->Get_spNoteRef(1), spSameA);
  EXPECT_EQ(spGroup->Get_spNoteRef(2), spSameB);
  EXPECT_EQ(spGroup->Get_spNoteRef(3), spLate);
  // An index past the last note gives an empty pointer instead of failing, so a caller can walk
  // the notes until it gets null.
  EXPECT_FALSE(spGroup->Get_spNoteRef(4));
  EXPECT_EQ(spGroup->Get_spPrevNote(spSameB), spSameA);
  // The first note in time has no predecessor, even though it was the second one added.
  EXPECT_FALSE(spGroup->Get_spPrevNote(spEarly));
}

TEST(QvNoteGroupTest, AChordsNotesStartAndLastLikeItsFirst) {
  const auto spFirst = NoteAt(60, 1.0);
  spFirst->Set_fBeat(QV_ITEMBEAT_DURATION, 2.0, false);
  // Added before spFirst but starting later. "First" means first in time, so the chord has to
  // align itself again when the earlier note arrives: this one moves from 1.5 to 1.0 and takes the
  // duration 2.0.
  const auto spOther = NoteAt(64, 1.5);
  // The returned group is not kept. The checks below read the notes directly, so a chord writes
  // start and duration into its notes rather than working them out on request.
  GroupOf(QV_NOTEGROUP_CHORD, {spOther, spFirst});
  EXPECT_EQ(spOther->Get_fBeat(QV_ITEMBEAT_TIME), 1.0);
  EXPECT_EQ(spOther->Get_fBeat(QV_ITEMBEAT_DURATION), 2.0);
}

// What sounds and what is saved keeps each note's own value; the group rules only draw.
TEST(QvNoteGroupTest, GroupRulesChangeWhatIsDrawnNotWhatPlays) {
  // In a beam the dotted eighth is drawn without its dot and the quarter, which has no beam of its
  // own, is drawn as an eighth. The sixteenth is short enough to stay as it is.
  const auto spDotted = NoteAt(60, 0.0, QV_NOTEDURATION_DOTTED_EIGHTH);
  const auto spQuarter = NoteAt(62, 1.0, QV_NOTEDURATION_QUARTER);
  const auto spSixteenth = NoteAt(64, 2.0, QV_NOTEDURATION_SIXTEENTH);
  const auto spBeam = GroupOf(QV_NOTEGROUP_BEAM, {spDotted, spQuarter, spSixteenth});
  EXPECT_EQ(spDotted->Get_eNoteDuration(), QV_NOTEDURATION_DOTTED_EIGHTH);
  EXPECT_EQ(spQuarter->Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(spBeam->Get_eNoteDuration_ForDrawing(spDotted), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(spBeam->Get_eNoteDuration_ForDrawing(spQuarter), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(spBeam->Get_eNoteDuration_ForDrawing(spSixteenth), QV_NOTEDURATION_SIXTEENTH);

  // A tie takes neither rule: the quarter is not shortened as in a beam, nor lengthened to its
  // partner's half as in a chord.
  const auto spTiedQuarter = NoteAt(60, 0.0, QV_NOTEDURATION_QUARTER);
  const auto spTiedHalf = NoteAt(60, 1.0, QV_NOTEDURATION_HALF);
  const auto spTie = GroupOf(QV_NOTEGROUP_TIE_SLUR_01, {spTiedQuarter, spTiedHalf});
  EXPECT_EQ(spTiedQuarter->Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(spTie->Get_eNoteDuration_ForDrawing(spTiedQuarter), QV_NOTEDURATION_QUARTER);

  // Both notes start at 0.0, so index 0 is the quarter that was added first. A chord is drawn with
  // its longest value, here the half, while the quarter keeps its own stored duration.
  const auto spChord = GroupOf(QV_NOTEGROUP_CHORD, {NoteAt(60, 0.0, QV_NOTEDURATION_QUARTER),
                                                    NoteAt(64, 0.0, QV_NOTEDURATION_HALF)});
  EXPECT_EQ(spChord->Get_spNoteRef(0)->Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(spChord->Get_eNoteDuration_ForDrawing(spChord->Get_spNoteRef(0)), QV_NOTEDURATION_HALF);
  // The longest duration of a group has a lower bound: a lone sixty-fourth is reported as a
  // thirty-second.
  const auto spShort = GroupOf(QV_NOTEGROUP_CHORD, {NoteAt(60, 0.0, QV_NOTEDURATION_SIXTY_FOURTH)});
  EXPECT_EQ(spShort->Get_eNoteDuration_LONGEST(), QV_NOTEDURATION_THIRTY_SECOND);
}

// Middle B (71) is the treble staff's middle line: at or above it the stem goes down.
TEST(QvNoteGroupTest, TheStemFollowsTheMajorityAndATieGoesUp) {
  // Pitches and the stem they must give. 60 and 62 against 76 and 77 is two to two, which goes up;
  // 60 against 76 and 77 is one to two, which goes down. An empty group also answers up.
  const struct {
    std::vector<int> vnNotes;
    qvStemDirection eStem;
  } cases[] = {{{60, 62, 76, 77}, QV_STEMDIRECTION_UP}, {{60, 76, 77}, QV_STEMDIRECTION_DOWN}, {{}, QV_STEMDIRECTION_UP}};
  for (const auto& c : cases) {
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    // The times 0, 1, 2 and so on keep the notes in the order of the table.
    for (std::size_t zi = 0; zi < c.vnNotes.size(); ++zi) vspNotes.push_back(NoteAt(c.vnNotes[zi], double(zi)));
    const auto spGroup = GroupOf(QV_NOTEGROUP_BEAM, vspNotes);
    spGroup->OnChildNoteChanged();
    // After the change notice both getters must agree. The number printed on a failure is the note
    // count (4, 3 or 0), which tells the cases apart.
    EXPECT_EQ(spGroup->Get_eStemDirection(), c.eStem) << c.vnNotes.size();
    EXPECT_EQ(spGroup->Get_eStemDirection_AVERAGE(), c.eStem);
  }
}

TEST(QvNoteGroupTest, EverySlotHoldsAGroupOfItsOwnKind) {
  const auto spA = NoteAt(60, 0.0), spB = NoteAt(64, 0.0);
  const auto spGroup = GroupOf(QV_NOTEGROUP_CHORD, {spA, spB});
  // A note has one slot for each group kind, so it can be in a chord and a beam at once; the flag
  // Get_bChordGrouped must agree with the slot.
  EXPECT_EQ(spA->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spGroup);
  EXPECT_TRUE(spA->Get_bChordGrouped());
  // Changing the kind has to move the group in the slots of its notes too. Otherwise a note would
  // still find a beam when it asks for its chord.
  spGroup->Set_eNoteGroup(QV_NOTEGROUP_BEAM);
  EXPECT_FALSE(spA->Get_spNoteGroup(QV_NOTEGROUP_CHORD));
  EXPECT_EQ(spA->Get_spNoteGroup(QV_NOTEGROUP_BEAM), spGroup);
  EXPECT_TRUE(spA->Get_bBeamGrouped());
  // Removal works on both sides: the note leaves the group and its slot is emptied, which brings
  // its group count to 0.
  EXPECT_TRUE(spGroup->Del_spNoteRef(spA));
  EXPECT_FALSE(spA->Get_spNoteGroup(QV_NOTEGROUP_BEAM));
  EXPECT_EQ(spA->Get_nNoteGroups(), 0u);
  // A note that is no longer a member gives false and changes nothing, so spB is still there and
  // the count stays 1.
  EXPECT_FALSE(spGroup->Del_spNoteRef(spA));
  EXPECT_EQ(spGroup->Get_nNotes(), 1u);
}

TEST(QvNoteGroupTest, GroupsAndNotesThatReferToEachOtherAreFreed) {
  // Weak pointers watch the objects without keeping them alive. They are declared outside the
  // inner block so they can be asked after the last outside owner is gone.
  boost::weak_ptr<QvNoteGroup> wpGroup, wpClone;
  boost::weak_ptr<QvNote> wpNote;
  {
    const auto spNote = NoteAt(60, 0.0);
    const auto spGroup = GroupOf(QV_NOTEGROUP_CHORD, {spNote});
    const boost::shared_ptr<QvNoteGroup> spClone(new QvNoteGroup());
    // One call links both directions: the clone also knows its source. If both links owned their
    // target, or a group and its notes owned each other, the counts would never reach zero and
    // expired() would stay false.
    spGroup->Set_spClone(spClone);
    EXPECT_EQ(spClone->Get_spCloneSource(), spGroup);
    wpGroup = spGroup;
    wpClone = spClone;
    wpNote = spNote;
  }
  EXPECT_TRUE(wpGroup.expired());
  EXPECT_TRUE(wpClone.expired());
  EXPECT_TRUE(wpNote.expired());
}

TEST(QvNoteGroupTest, TextsNameTheNotesAndTheirObjects) {
  const auto spC = NoteAt(60, 0.0), spE = NoteAt(64, 0.0);
  const auto spGroup = GroupOf(QV_NOTEGROUP_CHORD, {spC, spE});
  // The text joins the note names with a comma and a space in time order, without a trailing
  // separator.
  EXPECT_EQ(spGroup->Get_wszNotes(true), QvMusicUtils::Get_wszNote(QV_NOTE_MIDDLE_C, true, true) + L", " +
                                             QvMusicUtils::Get_wszNote(static_cast<qvNote>(64), true, true));
  const auto spOther = GroupOf(QV_NOTEGROUP_CHORD, {spE});
  spOther->Add_spNoteRef(spC, true);  // same time: after spE
  // The content text depends on order: this group holds 64 before 60, the first one 60 before 64.
  EXPECT_NE(spGroup->Get_wszUniqueNoteContent(), spOther->Get_wszUniqueNoteContent());
  // The group kind is not part of the content text, so a chord and a beam over the same notes in
  // the same order compare equal.
  const auto spSame = GroupOf(QV_NOTEGROUP_BEAM, {spC, spE});
  EXPECT_EQ(spGroup->Get_wszUniqueNoteContent(), spSame->Get_wszUniqueNoteContent());
  QvNoteGroup empty;
  EXPECT_EQ(empty.Get_wszNotes(true), L"");
  EXPECT_EQ(empty.Get_wszUniqueNoteContent(), L"");
  // Values of -1.0 make it visible that an empty group returns false without writing to its
  // output; the minimum is checked for that.
  double fMin = -1.0, fMax = -1.0, fDuration = -1.0;
  EXPECT_FALSE(empty.Get_fBeatBoxBBox(fMin, fMax, fDuration));
  EXPECT_EQ(fMin, -1.0);
  // With no notes to ask, the group reports an eighth.
  EXPECT_EQ(empty.Get_eNoteDuration(), QV_NOTEDURATION_EIGHTH);
}

TEST(QvNoteGroupTest, ACopyHasItsOwnNotesFiledInTheCopy) {
  const auto spC = NoteAt(60, 0.0);
  const auto spGroup = GroupOf(QV_NOTEGROUP_CHORD, {spC});
  // Copying a group copies its notes as well, and the new notes are filed in the copy. The source
  // note must stay filed in the source group. Copying a single note works differently: that copy
  // keeps the links to the groups of its original.
  const auto spCopy = boost::static_pointer_cast<QvNoteGroup>(spGroup->Get_spNewCopy());
  // An assertion that stops the test, because the lines below dereference the note at index 0.
  ASSERT_EQ(spCopy->Get_nNotes(), 1u);
  EXPECT_NE(spCopy->Get_spNoteRef(0), spC);
  EXPECT_EQ(spCopy->Get_spNoteRef(0)->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spCopy);
  EXPECT_EQ(spC->Get_spNoteGroup(QV_NOTEGROUP_CHORD), spGroup);
  EXPECT_NE(spCopy->Get_wszUuid(), spGroup->Get_wszUuid());
}

// ---- Inspector ----

TEST(QvNoteGroupInspectorTest, ABeamShowsItsDurationAndAKindChosenKeepsTheSlotsTrue) {
  const auto spA = NoteAt(60, 0.0), spB = NoteAt(64, 1.0);
  const auto spGroup = GroupOf(QV_NOTEGROUP_BEAM, {spA, spB});
  const boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet());
  spGroup->UpdateInspectorSheet(spSheet, false);
  ASSERT_EQ(spSheet->m_nPages, 1);
  // A beam page has ten entries, the chord page further down eight. Code that addresses entries by
  // number depends on these positions: 1 is the kind, 7 the text of the notes.
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 10);
  EXPECT_EQ(spSheet->m_wszTitle, L"NoteGroup");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries.size(), 4u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_wsz, spGroup->Get_wszNotes(true));
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1), L"Beam");

  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, 1);
  // The entry carries the enum value of the chosen kind in m_i. Applying it must go the same way
  // as Set_eNoteGroup, so that the notes' slots move from beam to tie.
  spEntry->m_i = QV_NOTEGROUP_TIE_SLUR_02;
  spGroup->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spGroup->Get_eNoteGroup(), QV_NOTEGROUP_TIE_SLUR_02);
  EXPECT_FALSE(spA->Get_spNoteGroup(QV_NOTEGROUP_BEAM));
  EXPECT_EQ(spA->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_02), spGroup);
  EXPECT_TRUE(spA->Get_bTieSlurGrouped());
  spEntry->m_i = 99;  // no such kind: nothing changes
  spGroup->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spGroup->Get_eNoteGroup(), QV_NOTEGROUP_TIE_SLUR_02);

  const boost::shared_ptr<QvInspectorSheet> spChordSheet(new QvInspectorSheet());
  // The second argument true stands for several selected items and changes the title to the
  // plural.
  GroupOf(QV_NOTEGROUP_CHORD, {NoteAt(60, 0.0)})->UpdateInspectorSheet(spChordSheet, true);
  EXPECT_EQ(spChordSheet->Get_spPage(0)->m_nEntries, 8);
  EXPECT_EQ(spChordSheet->m_wszTitle, L"Multiple NoteGroups");
}

}  // namespace
