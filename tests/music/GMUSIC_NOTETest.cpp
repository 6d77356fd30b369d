// Notes: their defaults and derived texts, pitch edits, durations, the pitch of a tab position in
// each staff kind's tuning, the accidentals engraving asks for in a bar, copies and group slots.
#include "music/GMUSIC_NOTE.h"

#include <gtest/gtest.h>

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// Pitches count half steps with middle C (C4) at 60, which makes D4 62 and E4 64.
constexpr qvNote kD4 = static_cast<qvNote>(62);
constexpr qvNote kE4 = static_cast<qvNote>(64);

TEST(QvNoteTest, AFreshNoteIsAQuarterMiddleCWithNeutralEffects) {
  QvNote note;
  EXPECT_EQ(note.Get_eNote(false), 60);
  // The octave is an index, 60 / 12 = 5, and lies one above the number in the note's name: index 5
  // is the octave of C4.
  EXPECT_EQ(note.Get_eOctave(), 5);
  EXPECT_EQ(note.Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(note.Get_eSymbolType(), QV_SYMBOLTYPE_NONE);
  EXPECT_EQ(note.Get_eStaffLine(), QV_STAFFLINE_MIDDLE_C_4);
  EXPECT_EQ(note.Get_eAccidental(), QV_ACCIDENTAL_NATURAL);
  EXPECT_EQ(note.Get_eStemDirection(), QV_STEMDIRECTION_UP);
  EXPECT_EQ(note.Get_wszBeamStates(), L"---");
  // 128 is the neutral value of all six effects.
  EXPECT_EQ(note.Get_wszNoteFXs(), L"vo=128, pa=128, ch=128, rv=128, ph=128, tr=128");
  EXPECT_EQ(note.Get_wszNoteGroups(), L"None");
  EXPECT_EQ(note.Get_nMetadata(), 0u);
  // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(note.Get_wszUuid().size(), 36u);
  EXPECT_EQ(note.Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  EXPECT_EQ(note.Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);
}

TEST(QvNoteTest, PitchEditsKeepTheOctaveAndMarkOnlyChanges) {
  // A pitch class replaces the note within its octave: 3 turns both 62 and 71 into 63, not into
  // the nearer 75 for 71. Larger values are reduced first: 19 is 7 above an octave, so 64 becomes
  // 60 + 7 = 67. Without the flag the value is the pitch itself, and 128, one past the top of the
  // range, is ignored.
  const struct {
    int nFrom, nSet;
    bool bPitchClass;
    int nExpected;
  } cases[] = {{62, 3, true, 63}, {71, 3, true, 63}, {64, 19, true, 67}, {64, 72, false, 72}, {64, 128, false, 64}};
  for (const auto& c : cases) {
    QvNote note(static_cast<qvNote>(c.nFrom));
    note.Set_eNote(static_cast<qvNote>(c.nSet), c.bPitchClass);
    EXPECT_EQ(note.Get_eNote(false), c.nExpected) << c.nFrom << " " << c.nSet;
  }
  QvNote note(kE4);
  // Cleared so that what follows shows the effect of the edits alone. Setting the pitch the note
  // already has must not mark it as modified.
  note.m_bModified = false;
  note.Set_eNote(kE4, false);
  EXPECT_FALSE(note.m_bModified);
  note.Set_eNote(static_cast<qvNote>(61), false);
  EXPECT_TRUE(note.m_bModified);
  // The pitch class is kept: 61 is 1 above its C, and octave 1 has the index 2, so 2 * 12 + 1 =
  // 25.
  note.Set_eOctave(QV_OCTAVE_1);
  EXPECT_EQ(note.Get_eNote(false), 25);
}

TEST(QvNoteTest, DurationStepsWrapAndSkipOtherSymbols) {
  QvNote note;
  // Setting a duration also makes the fresh note, which had no symbol type, a note symbol. The
  // steps below need that, because a note without a symbol is passed over.
  note.Set_eNoteDuration(QV_NOTEDURATION_1024TH);
  EXPECT_EQ(note.Get_eSymbolType(), QV_SYMBOLTYPE_NOTE);
  // Plus goes towards shorter values and wraps from the shortest to the longest; minus wraps back
  // the other way.
  note.CycleRootNote(QV_STEPSIGN_PLUS, false);
  EXPECT_EQ(note.Get_eNoteDuration(), QV_NOTEDURATION_DOUBLE_WHOLE);
  note.CycleRootNote(QV_STEPSIGN_MINUS, false);
  EXPECT_EQ(note.Get_eNoteDuration(), QV_NOTEDURATION_1024TH);
  // The drawn symbol has to follow the duration through the steps, or the staff would show another
  // value than the note has.
  EXPECT_EQ(note.m_eNotationSymbol,
            QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_1024TH, QV_SYMBOLTYPE_NOTE));
  // With the second argument true the duration stays as it is.
  note.CycleRootNote(QV_STEPSIGN_PLUS, true);
  EXPECT_EQ(note.Get_eNoteDuration(), QV_NOTEDURATION_1024TH);
  QvNote clef;  // symbol 0 is no note and no rest
  clef.CycleRootNote(QV_STEPSIGN_PLUS, false);
  EXPECT_EQ(clef.Get_eNoteDuration(), QV_NOTEDURATION_QUARTER);
  QvNote rest;
  rest.Set_eSymbolType(QV_SYMBOLTYPE_REST);
  EXPECT_EQ(rest.Get_wszName(), L"Rest");
}

// Standard tunings of each tablature: 4-string bass E1 A1 D2 G2, 5-string B0 E1 A1 D2 G2, guitar
// E2 A2 D3 G3 B3 E4, 7-string from B1, 8-string from F#1.
TEST(QvNoteTest, ATabPositionSoundsInItsStaffsTuning) {
  // Strings count from 0 at the lowest, and the pitch is the open string plus the fret: guitar
  // string 5, fret 3 is 64 + 3 = 67; bass string 3, fret 5 is 43 + 5 = 48. A treble staff uses the
  // guitar's tuning: string 1, fret 2 is 45 + 2 = 47. A string the staff doesn't have leaves the
  // pitch at 60.
  const struct {
    qvStaff eStaff;
    unsigned ziString, ziFret;
    int nExpected;
  } cases[] = {
      {QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, 40}, {QV_STAFF_6_STRING_GUITAR_TAB, 5, 3, 67},
      {QV_STAFF_4_STRING_BASS_TAB, 0, 0, 28},   {QV_STAFF_4_STRING_BASS_TAB, 3, 5, 48},
      {QV_STAFF_5_STRING_BASS_TAB, 0, 0, 23},   {QV_STAFF_5_STRING_BASS_TAB, 4, 0, 43},
      {QV_STAFF_7_STRING_GUITAR_TAB, 0, 0, 35}, {QV_STAFF_8_STRING_GUITAR_TAB, 0, 2, 32},
      {QV_STAFF_TREBLE_CLEF, 1, 2, 47},         {QV_STAFF_4_STRING_BASS_TAB, 4, 0, 60},  // no string 4: unchanged
  };
  for (const auto& c : cases) {
    QvNote note;
    note.Set_eStaff(c.eStaff);
    note.Set_ziString(c.ziString);
    note.Set_ziFret(c.ziFret);
    // The conversion combines staff, string and fret, so all three are set before it.
    note.Set_ziString_ziFret_To_eNote();
    EXPECT_EQ(note.Get_eNote(false), c.nExpected) << c.eStaff << " " << c.ziString << " " << c.ziFret;
  }
}

// Engraving: a sign holds on its staff position to the end of the bar and the key signature where
// none was written; a note needs a sign whenever what it sounds differs from what holds.
TEST(QvNoteTest, TheAccidentalsOfABarFollowTheKeyAndTheSignsBefore) {
  // The first case traced: F fits C major and needs no sign, F# needs a sharp, the second F# is
  // covered by that sharp, and the last F needs a natural to cancel it. In G the key already has
  // F#, so a plain F needs the natural at once.
  const struct {
    const char* szName;
    qvKeySignature eKey;
    std::vector<int> vnBar;
    std::vector<qvAccidental> veSigns;
  } cases[] = {
      {"F then F# in C", QV_KEYSIGNATURE_C, {65, 66, 66, 65},
       {QV_ACCIDENTAL_NONE, QV_ACCIDENTAL_SHARP, QV_ACCIDENTAL_NONE, QV_ACCIDENTAL_NATURAL}},
      {"F natural in G", QV_KEYSIGNATURE_G, {65, 66}, {QV_ACCIDENTAL_NATURAL, QV_ACCIDENTAL_SHARP}},
      {"F# in G", QV_KEYSIGNATURE_G, {66, 66}, {QV_ACCIDENTAL_NONE, QV_ACCIDENTAL_NONE}},
      {"Bb and B in F", QV_KEYSIGNATURE_F, {70, 71, 70}, {QV_ACCIDENTAL_NONE, QV_ACCIDENTAL_NATURAL, QV_ACCIDENTAL_FLAT}},
      {"Eb in C (MuseScore spells it so, not D#)", QV_KEYSIGNATURE_C, {63, 63}, {QV_ACCIDENTAL_FLAT, QV_ACCIDENTAL_NONE}},
      {"octaves are their own lines", QV_KEYSIGNATURE_C, {66, 78}, {QV_ACCIDENTAL_SHARP, QV_ACCIDENTAL_SHARP}},
      {"Ab in E flat", QV_KEYSIGNATURE_E_FLAT, {68, 69}, {QV_ACCIDENTAL_NONE, QV_ACCIDENTAL_NATURAL}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    // A staff reads its key signature from its score.
    const boost::shared_ptr<QvNotation> spScore(new QvNotation(L"Score"));
    const boost::shared_ptr<QvStaff> spStaff = spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
    spScore->Set_eKeySignature(c.eKey);
    // Carries the signs from note to note by staff line, so it must be a fresh map for each bar.
    // 66 and 78 are both F# but lie on different lines, and therefore both get a sharp.
    std::map<qvStaffLine, qvAccidental> mBar;
    for (std::size_t zi = 0; zi < c.vnBar.size(); ++zi) {
      const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(c.vnBar[zi])));
      // The note has to be on the staff before it is asked, because the key signature is reached
      // through the staff.
      spStaff->Add_spNote(spNote);
      EXPECT_EQ(spNote->Get_eAccidental_ForDrawing(mBar), c.veSigns[zi]) << zi;
    }
  }
  // Without a staff there is no key to compare with, so no sign is asked for.
  QvNote loose;
  std::map<qvStaffLine, qvAccidental> mBar;
  EXPECT_EQ(loose.Get_eAccidental_ForDrawing(mBar), QV_ACCIDENTAL_NONE);
}

TEST(QvNoteTest, ACopySharesLinksButNotIdentity) {
  const boost::shared_ptr<QvNote> spNote(new QvNote(kD4));
  const boost::shared_ptr<QvNoteGroup> spChord(new QvNoteGroup(QV_NOTEGROUP_CHORD));
  const boost::shared_ptr<QvNoteGroup> spBeam(new QvNoteGroup(QV_NOTEGROUP_BEAM));
  // One note can be in a chord and a beam at the same time. The chord is reported as its main
  // group and named first.
  spChord->Add_spNoteRef(spNote, true);
  spBeam->Add_spNoteRef(spNote, true);
  const boost::shared_ptr<QvNote> spTab(new QvNote());
  spNote->Set_spClone(spTab);
  EXPECT_EQ(spTab->Get_spCloneSource(), spNote);
  EXPECT_EQ(spNote->Get_wszNoteGroups(), L"Chord, Beam");
  EXPECT_EQ(spNote->Get_spMainNoteGroup(), spChord);
  spNote->m_bMuted = true;
  // The copy gets its own identity but keeps the links to the same groups and the same clone, and
  // it takes over the mute.
  const boost::shared_ptr<QvNote> spCopy = boost::static_pointer_cast<QvNote>(spNote->Get_spNewCopy());
  EXPECT_NE(spCopy->Get_wszUuid(), spNote->Get_wszUuid());
  EXPECT_EQ(spCopy->Get_eNote(false), 62);
  EXPECT_EQ(spCopy->Get_spNoteGroup(QV_NOTEGROUP_BEAM), spBeam);
  EXPECT_EQ(spCopy->Get_spClone(), spTab);
  EXPECT_TRUE(spCopy->m_bMuted);
  QvNote target;
  const std::wstring wszUuid = target.Get_wszUuid();
  // Assignment differs from copying: the target keeps its own UUID and its own mute state and
  // takes the musical content, here the pitch 62.
  target = *spNote;
  EXPECT_EQ(target.Get_wszUuid(), wszUuid);
  EXPECT_FALSE(target.m_bMuted);
  EXPECT_EQ(target.Get_eNote(false), 62);
  // Assigning from another kind of item is accepted; a null item is refused with false.
  EXPECT_TRUE(target.Assign(boost::shared_ptr<QvItem>(new QvNoteGroup())));
  EXPECT_FALSE(target.Assign({}));
}

TEST(QvNoteTest, MetadataIsOrderedByKeyAndEmptyValuesAddNothing) {
  QvNote note;
  note.m_bModified = false;
  // An empty value for an unknown key creates no entry, so the note doesn't count as changed
  // either.
  note.Set_wszMetadata(L"absent", L"");
  EXPECT_EQ(note.Get_nMetadata(), 0u);
  EXPECT_FALSE(note.m_bModified);
  note.Set_wszMetadata(L"zeta", L"1");
  note.Set_wszMetadata(L"alpha", L"2");
  std::wstring wszKey, wszValue;
  // Access by index follows the sorted keys, not the order of insertion: "alpha" was set last but
  // has index 0.
  ASSERT_TRUE(note.Get_wszMetadata(0u, wszKey, wszValue));
  EXPECT_EQ(wszKey, L"alpha");
  // Two entries have the indices 0 and 1; index 2 gives false.
  EXPECT_FALSE(note.Get_wszMetadata(2u, wszKey, wszValue));
  EXPECT_TRUE(note.Get_wszMetadata(L"zeta", wszValue));
  EXPECT_EQ(wszValue, L"1");
}

TEST(QvNoteTest, AUuidTextShorterThan16CharactersOrMalformedIsIgnored) {
  QvNote note;
  const std::wstring wszUuid = note.Get_wszUuid();
  EXPECT_FALSE(note.Set_wszUuid(L"1234"));
  // Long enough to be tried, but not made of hexadecimal digits. A refused text returns false and
  // leaves the old UUID in place.
  EXPECT_FALSE(note.Set_wszUuid(L"not-a-uuid-but-long-enough-to-try!!"));
  EXPECT_EQ(note.Get_wszUuid(), wszUuid);
  EXPECT_TRUE(note.Set_wszUuid(L"0123abcd-0000-4000-8000-00000000ffff"));
  EXPECT_EQ(note.Get_wszUuid(), L"0123abcd-0000-4000-8000-00000000ffff");
}

// Stand-in for the preferences: "View.Nashville" on.
class QvNashvilleHost final : public QvItemHost {
public:
  // Every other preference reads as off.
  bool Get_bPreference(const std::wstring& wszKey) override { return wszKey == L"View.Nashville"; }
};

// In G major degree V is D: octave index 5 gives D4 (62) whatever the note held before.
TEST(QvNoteTest, AKeyIndependentNoteTakesItsPitchFromItsDegreeInTheSectionsKey) {
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  spSection->Set_eKey(QV_TONIC_G, false);
  spSection->Set_eMode(QV_MODE_MAJOR, false);
  const boost::shared_ptr<QvVoxLine> spLine(new QvVoxLine());
  // This setting lets Apply_eChangeHandling derive the pitch from the degree. G is pitch class 7,
  // its fifth is 7 higher, 14 reduced to 2, and the octave index 5 gives 5 * 12 + 2 = 62.
  spLine->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  spLine->Set_spParentSection(spSection);
  const boost::shared_ptr<QvNote> spNote(new QvNote(QV_DEGREE_V));
  // The note reaches the key through its line and the line's section, so it is added and the ids
  // are updated before the derivation.
  spLine->Add(QV_SECTIONTRACK_LEAD_MELODY, spNote);
  spLine->UpdateChildrenIds();
  spNote->Set_eOctave(QV_OCTAVE_4);
  EXPECT_EQ(spNote->Get_eNote(false), 60);  // waits for the derivation
  spNote->Apply_eChangeHandling();
  EXPECT_EQ(spNote->Get_eNote(false), 62);
  EXPECT_EQ(spNote->Get_wszName(), QvMusicUtils::Get_wszNote(kD4, true, true));
  {
    // The host is in place within this block only; the scoped object removes it at the closing
    // brace, so later names don't depend on the preference.
    const QvScopedHost<QvItemHost> scopedItemHost(boost::shared_ptr<QvItemHost>(new QvNashvilleHost()));
    EXPECT_EQ(spNote->Get_wszName(), QvMusicUtils::Get_wszDegree(QV_DEGREE_V, true));
  }
  // Without a degree there is nothing to derive: the name becomes dots, and applying the change
  // handling keeps the last pitch.
  spNote->Set_eDegree(QV_DEGREE_UNASSIGNED);
  EXPECT_EQ(spNote->Get_wszName(), L"...");
  spNote->Apply_eChangeHandling();
  EXPECT_EQ(spNote->Get_eNote(false), 62);
}

}  // namespace
