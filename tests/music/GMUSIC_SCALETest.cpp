// Scale items: their notes and names checked against music theory, the relative minor, equality
// of root and scale only, copying, assignment and the marks passed to the parent section.
#include "music/GMUSIC_SCALE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <iterator>
#include <set>
#include <vector>

#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "basics/QvScopedValue.h"
#include "music/GMUSIC_UTILS.h"

namespace {
constexpr qvStaff kStaff7 = static_cast<qvStaff>(7);

qvNote N(int i) { return static_cast<qvNote>(i); }

std::set<int> PitchClasses(const QvScale& scale) {
  qvNote ae[12];
  const int n = scale.Get_eScaleNotes(ae);
  std::set<int> s;
  for (int zi = 0; zi < n; ++zi) s.insert(((ae[zi] % 12) + 12) % 12);
  return s;
}
}  // namespace

TEST(QvScaleTest, NotesFollowTheScaleStepsFromTheRoot) {
  // Whole and half steps of the textbook scales, written as pitch classes above C, D and A.
  struct Case {
    int iRoot;
    qvScale eScale;
    std::set<int> pcs;
  };
  const Case kCases[] = {
      {0, QV_SCALE_MAJOR, {0, 2, 4, 5, 7, 9, 11}},               // C D E F G A B
      {2, QV_SCALE_MAJOR, {2, 4, 6, 7, 9, 11, 1}},               // D E F# G A B C#
      {9, QV_SCALE_MINOR, {9, 11, 0, 2, 4, 5, 7}},               // A B C D E F G
      {9, QV_SCALE_HARMONIC_MINOR, {9, 11, 0, 2, 4, 5, 8}},      // G# leading tone
      {0, QV_SCALE_PENTATONIC_MAJOR, {0, 2, 4, 7, 9}},           // C D E G A
      {2, QV_SCALE_DORIAN, {2, 4, 5, 7, 9, 11, 0}},              // the white keys from D
      {0, QV_SCALE_CHROMATIC, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : kCases) {
    const QvScale scale(N(c.iRoot), c.eScale);
    EXPECT_EQ(PitchClasses(scale), c.pcs) << "root " << c.iRoot << " scale " << c.eScale;
  }
  qvNote ae[12];
  const QvScale cMajor(N(60), QV_SCALE_MAJOR);
  // The seven notes and the octave that closes the scale.
  ASSERT_EQ(cMajor.Get_eScaleNotes(ae), 8);
  EXPECT_EQ(ae[0] % 12, 0);
  EXPECT_EQ(ae[7] - ae[0], 12);
  EXPECT_EQ(cMajor.Get_eScaleNotes(nullptr), 0);
}

TEST(QvScaleTest, NamesJoinTheRootAndTheScale) {
  QvScale aMinor(N(9), QV_SCALE_MINOR);
  EXPECT_EQ(aMinor.Get_wszName(), QvMusicUtils::Get_wszScale(QV_SCALE_MINOR, true));
  EXPECT_EQ(aMinor.Get_szScaleName(true), L"A" + QvMusicUtils::Get_wszScale(QV_SCALE_MINOR, true));
  EXPECT_EQ(aMinor.Get_szScaleName(false), L"A" + QvMusicUtils::Get_wszScale(QV_SCALE_MINOR, false));
  QvScale fSharp(N(6), QV_SCALE_MAJOR);
  EXPECT_EQ(fSharp.Get_szScaleName(true), L"F\u266F");  // major is the root alone, Unicode sharp
  EXPECT_EQ(QvScale(N(66), QV_SCALE_MAJOR).Get_szScaleName(true), L"F\u266F");  // no octave
}

TEST(QvScaleTest, RelativeMinorSharesTheNotesAndSitsAMinorThirdBelow) {
  struct Case {
    int iRoot;
    qvScale eScale;
    int iMinorRoot;
    qvScale eMinor;
  };
  const Case kCases[] = {
      {60, QV_SCALE_MAJOR, 57, QV_SCALE_MINOR},          // C major: A minor
      {7, QV_SCALE_MAJOR, 4, QV_SCALE_MINOR},            // G major: E minor
      {1, QV_SCALE_MAJOR, 10, QV_SCALE_MINOR},           // Db major: Bb minor, kept a valid note
      {62, QV_SCALE_DORIAN, 57, QV_SCALE_MINOR},         // D Dorian is a mode of C major
      {67, QV_SCALE_MIXOLYDIAN, 57, QV_SCALE_MINOR},     // G Mixolydian: a mode of C major, A minor
      {64, QV_SCALE_PHRYGIAN, 57, QV_SCALE_MINOR},       // E Phrygian: also C major's, A minor
      {60, QV_SCALE_PENTATONIC_MAJOR, 57, QV_SCALE_PENTATONIC_MINOR},
      {57, QV_SCALE_MINOR, 57, QV_SCALE_MINOR},          // a minor scale is its own
  };
  for (const Case& c : kCases) {
    const QvScale scale(N(c.iRoot), c.eScale);
    const QvScale minor = scale.GetRelativeMinor();
    EXPECT_EQ(minor.Get_eRoot(), c.iMinorRoot) << c.iRoot << "/" << c.eScale;
    EXPECT_EQ(minor.Get_eScale(), c.eMinor) << c.iRoot << "/" << c.eScale;
    // Relative scales share their notes.
    EXPECT_EQ(PitchClasses(minor), PitchClasses(scale)) << c.iRoot << "/" << c.eScale;
  }
  const QvScale whole(N(0), QV_SCALE_WHOLE);
  EXPECT_TRUE(whole.GetRelativeMinor() == whole);
}

TEST(QvScaleTest, EqualityLooksAtRootAndScaleOnly) {
  QvScale a(N(2), QV_SCALE_DORIAN);
  QvScale b(N(2), QV_SCALE_DORIAN);
  b.Set_fBeat(QV_ITEMBEAT_TIME, 8.0, false);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != QvScale(N(14), QV_SCALE_DORIAN));  // another octave is another root
  EXPECT_TRUE(a != QvScale(N(2), QV_SCALE_MINOR));
}

TEST(QvScaleTest, CopiesGetAFreshIdentityAndNoBeatValues) {
  const boost::shared_ptr<QvScale> spSource = boost::make_shared<QvScale>(N(4), QV_SCALE_MINOR);
  spSource->Set_fBeat(QV_ITEMBEAT_TIME, 8.0, false);
  const boost::shared_ptr<QvScale> spCopy = boost::dynamic_pointer_cast<QvScale>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_TRUE(*spCopy == *spSource);
  EXPECT_NE(spCopy->Get_id().m_ziIndex, spSource->Get_id().m_ziIndex);
  EXPECT_DOUBLE_EQ(spCopy->Get_fBeat(QV_ITEMBEAT_TIME), 0.0);
  // Staff kinds outside the seven read nothing and store nothing.
  spCopy->Set_spNoteGroup_GENERATED(kStaff7, boost::shared_ptr<QvNoteGroup>());
  EXPECT_FALSE(spCopy->Get_spNoteGroup_GENERATED(kStaff7));
  EXPECT_FALSE(spCopy->Get_spNoteGroup_GENERATED(static_cast<qvStaff>(-1)));
  EXPECT_FALSE(spCopy->Get_spNoteGroup_GENERATED(QV_STAFF_TREBLE_CLEF));
}

TEST(QvScaleTest, AssignCopiesOnlyFromAScale) {
  QvScale scale(N(5), QV_SCALE_LYDIAN);
  EXPECT_FALSE(scale.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(scale.Assign(boost::shared_ptr<QvItem>(new QvChord())));
  EXPECT_TRUE(scale == QvScale(N(5), QV_SCALE_LYDIAN));
  EXPECT_TRUE(scale.Assign(boost::make_shared<QvScale>(N(9), QV_SCALE_MINOR)));
  EXPECT_TRUE(scale == QvScale(N(9), QV_SCALE_MINOR));
}

TEST(QvScaleTest, MarksReachTheParentSectionOnlyWhileTrackingIsOn) {
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  spSection->Set_bModified(false);
  const boost::shared_ptr<QvScale> spScale = boost::make_shared<QvScale>();
  spScale->Set_spParentSection(spSection);
  {
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    spScale->Set_bModified(true);
    EXPECT_FALSE(spScale->Get_bModified());
    EXPECT_FALSE(spSection->Get_bModified());
  }
  spScale->Set_bModified(true);
  EXPECT_TRUE(spScale->Get_bModified());
  EXPECT_TRUE(spSection->Get_bModified());
}

TEST(QvScaleTest, SelectingAScaleSelectsItAndMakesNoTarget) {
  const boost::shared_ptr<QvScale> spScale = boost::make_shared<QvScale>();
  // Scales have no slot in the target table, so selecting one leaves every target as it was.
  ASSERT_FALSE(QvItem::ItemType_To_TargetID(QV_ITEMTYPE_SCALE, nullptr));
  const std::vector<QvId> vidBefore(std::begin(QvItem::m_systemInfo.m_idTargets),
                                    std::end(QvItem::m_systemInfo.m_idTargets));
  spScale->Set_bSelected(true);
  EXPECT_FALSE(spScale->Get_bTarget());
  for (std::size_t zi = 0; zi < vidBefore.size(); ++zi)
    EXPECT_TRUE(QvItem::m_systemInfo.m_idTargets[zi] == vidBefore[zi]) << "slot " << zi;
  EXPECT_TRUE(spScale->m_bSelected);
  spScale->Set_bSelected(false);
  EXPECT_FALSE(spScale->m_bSelected);
  EXPECT_FALSE(spScale->OnHitBBox(0.0f, 0.0f, qvMouseAction_Move));
  EXPECT_TRUE(spScale->Get_pbbox(QV_ITEMBBOX_VIEWS));
  EXPECT_FALSE(spScale->Get_pbbox(QV_ITEMBBOX_COUNT));
}

TEST(QvScaleTest, NoteGroupsShowTheScaleAsQuarterNotesAtItsTime) {
  // D major: D E F# G A B C# and the octave's D, the notes rising from the root.
  const boost::shared_ptr<QvScale> spScale = boost::make_shared<QvScale>(N(62), QV_SCALE_MAJOR);
  spScale->Set_fBeat(QV_ITEMBEAT_TIME, 4.0, false);
  spScale->Set_fBeat(QV_ITEMBEAT_DURATION, 2.0, false);
  const int aiExpected[8] = {62, 64, 66, 67, 69, 71, 73, 74};
  qvNote aeScale[12];
  ASSERT_EQ(spScale->Get_eScaleNotes(aeScale), 8);

  // A group of three notes gets the scale's first three; a group of nine keeps its last.
  const boost::shared_ptr<QvNoteGroup> spShort = boost::make_shared<QvNoteGroup>();
  const boost::shared_ptr<QvNoteGroup> spLong = boost::make_shared<QvNoteGroup>();
  for (int zi = 0; zi < 3; ++zi) spShort->Add_spNote(boost::make_shared<QvNote>());
  for (int zi = 0; zi < 9; ++zi) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
    spNote->Set_eNote(N(40 + zi), false);
    spLong->Add_spNote(spNote);
  }
  const qvStaff eStaff = QV_STAFF_BASS_CLEF;
  spScale->Set_spNoteGroup_GENERATED(eStaff, spShort);
  spScale->Set_spNoteGroup_GENERATED(QV_STAFF_5_STRING_BASS_TAB, spLong);
  spScale->Update_spNoteGroups_GENERATED_ALL();

  const qvNotationSymbol eQuarter =
      QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_QUARTER, QV_SYMBOLTYPE_NOTE);
  for (unsigned zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvNote> spNote = spShort->Get_spNoteRef(zi);
    EXPECT_EQ(spNote->Get_eNote(), aiExpected[zi]) << zi;
    EXPECT_EQ(spNote->Get_eStaff(), eStaff);
    EXPECT_EQ(spNote->m_eNoteDuration, QV_NOTEDURATION_QUARTER);
    EXPECT_EQ(spNote->m_eNotationSymbol, eQuarter);
    EXPECT_EQ(spNote->Get_fBeat(QV_ITEMBEAT_TIME), 4.0) << "every note at the scale's time";
    EXPECT_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), 2.0);
  }
  for (unsigned zi = 0; zi < 8; ++zi) {
    EXPECT_EQ(spLong->Get_spNoteRef(zi)->Get_eNote(), aiExpected[zi]) << zi;
    EXPECT_EQ(spLong->Get_spNoteRef(zi)->Get_eStaff(), QV_STAFF_5_STRING_BASS_TAB);
  }
  EXPECT_EQ(spLong->Get_spNoteRef(8)->Get_eNote(), 48) << "notes past the scale stay";
  EXPECT_NE(spLong->Get_spNoteRef(8)->Get_fBeat(QV_ITEMBEAT_TIME), 4.0);

  // An empty group pointer is no fault.
  spScale->Update_spNoteGroup(eStaff, boost::shared_ptr<QvNoteGroup>());
}
