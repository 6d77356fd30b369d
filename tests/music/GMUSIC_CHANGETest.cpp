// Chord changes: their nine slots, copying, adding, timing and id paths; and what a change makes
// of a degree in its section's key: roots, chord types, names and song-text cells.
#include "music/GMUSIC_CHANGE.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_SECTION.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// Takes a chord change through its slots, the key of its section, its text cells and its inspector
// pages. Slots 0 to 2 hold chords, 3 to 5 melodies, 6 the drums, and 7 and 8 the half-bar changes
// of a bar split in two. A degree becomes a root and chord type through the section's key and
// mode, and the chord slots then take these over; KeyedChange prepares that state and ChordAt
// reads the slots back. Global state, such as the Unicode flag and the hosts, is replaced through
// scoped objects local to a test.
constexpr qvNote kPitchClassFSharp = static_cast<qvNote>(6);

// Gives null for an empty slot or one holding something else. Callers dereference the result
// unchecked, so they pass slots 0 to 2 only.
boost::shared_ptr<QvChord> ChordAt(const boost::shared_ptr<QvChange>& spChange, unsigned zi) {
  return boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, zi));
}

// A section in a key holding one key-independent change of a degree.
struct KeyedChange {
  // Held beside the change because key and mode live in the section; without them a degree has no
  // root.
  boost::shared_ptr<QvSection> spSection;
  boost::shared_ptr<QvChange> spChange;
  // The change joins the section before key, mode and degree are set, so that the degree can be
  // resolved against them. Apply_eChangeHandling comes last, as it passes the finished root and
  // chord on to the chord slots. In C major, V with a natural accidental gives root 7, G.
  KeyedChange(qvTonic eKey, qvMode eMode, qvDegree eDegree, qvAccidental eAccidental = QV_ACCIDENTAL_NATURAL)
      : spSection(new QvSection(QV_SECTION_VERSE, 1)), spChange(new QvChange()) {
    spSection->Add(spChange);
    spSection->Set_eKey(eKey, false);
    spSection->Set_eMode(eMode, false);
    spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    spChange->Set_eDegree(eDegree);
    spChange->Set_eAccidental(eAccidental);
    spChange->Apply_eChangeHandling();
  }
};
}  // namespace

TEST(QvChangeTest, ANewChangeHasItsNineSlots) {
  QvChange change;
  ASSERT_EQ(change.Get_nItems(0), 9u);
  const qvChordInstrument aeInstruments[3] = {QV_CHORDINSTRUMENT_KEYBOARD, QV_CHORDINSTRUMENT_GUITAR, QV_CHORDINSTRUMENT_BASS};
  for (unsigned zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(change.Get_spItem(0, zi));
    ASSERT_TRUE(spChord);
    EXPECT_EQ(spChord->Get_eChordInstrument(), aeInstruments[zi]);
    // With true the note comes back as a pitch class, 0 to 11, whatever octave the instrument
    // plays in.
    EXPECT_EQ(spChord->Get_eNote(true), 0);
    EXPECT_EQ(spChord->Get_eChord(), QV_CHORD_MAJOR);
  }
  const qvMelody aeMelodies[3] = {QV_MELODY_VOX, QV_MELODY_LEAD, QV_MELODY_BASSLINE};
  for (unsigned zi = 3; zi < 6; ++zi) {
    const boost::shared_ptr<QvMelody> spMelody = boost::dynamic_pointer_cast<QvMelody>(change.Get_spItem(0, zi));
    ASSERT_TRUE(spMelody);
    EXPECT_EQ(spMelody->Get_wszStoredName(), L"Untitled");
    // Slots 3 to 5 map to entries 0 to 2 of the table, hence the subtraction.
    EXPECT_EQ(spMelody->Get_eMelody(), aeMelodies[zi - 3]);
  }
  const boost::shared_ptr<QvMelody> spBass = boost::dynamic_pointer_cast<QvMelody>(change.Get_spItem(0, 5));
  EXPECT_EQ(QvMusicUtils::Get_wszMelodyRhythm(spBass->Get_eMelodyRhythm()), L"Sync Drums Kick");
  const boost::shared_ptr<QvDrums> spDrums = boost::dynamic_pointer_cast<QvDrums>(change.Get_spItem(0, 6));
  ASSERT_TRUE(spDrums);
  EXPECT_EQ(spDrums->Get_wszStoredName(), L"No Name");
  EXPECT_EQ(QvMusicUtils::Get_wszDrumsPattern(spDrums->Get_eDrumsPattern(), false), L"Rock Verse");
  EXPECT_FALSE(change.Get_spItem(0, 7));
  EXPECT_FALSE(change.Get_spItem(0, 8));
  // Slot 9 lies past the last one and answers null, just as the empty slots 7 and 8 do.
  EXPECT_FALSE(change.Get_spItem(0, 9));
  // Stops before slots 7 and 8, which are null here and would be dereferenced.
  for (unsigned zi = 0; zi < 7; ++zi)
    EXPECT_EQ(change.Get_spItem(0, zi)->m_eSectionTrack,
              QvMusicUtils::Get_eChangeItem_to_eSectionTrack(static_cast<qvChangeItem>(zi)));
}

TEST(QvChangeTest, TwoChangesPerBarBuildHalfBarSubChangesOfTheirOwn) {
  QvChange change({}, 2, QV_DEGREE_IV);
  EXPECT_EQ(change.Get_eDegree(), QV_DEGREE_IV);
  for (unsigned zi : {7u, 8u}) {
    const boost::shared_ptr<QvChange> spSub = boost::dynamic_pointer_cast<QvChange>(change.Get_spItem(0, zi));
    ASSERT_TRUE(spSub);
    // Half of the default bar of 4 beats.
    EXPECT_DOUBLE_EQ(spSub->Get_fBeat(QV_ITEMBEAT_DURATION), 2.0);
    // The halves have no halves of their own, so the nesting ends after one level.
    EXPECT_FALSE(spSub->Get_spItem(0, 7));
    EXPECT_FALSE(spSub->Get_spItem(0, 8));
  }
  boost::shared_ptr<QvChange> spParent(new QvChange());
  // Asking for two changes a bar has no effect on a change built with a parent, which is what
  // keeps the construction from recursing.
  QvChange sub(spParent, 2, QV_DEGREE_I);
  EXPECT_FALSE(sub.Get_spItem(0, 7));
}

TEST(QvChangeTest, UpdateBeatBoxLaysOutTheBarAndItsHalves) {
  boost::shared_ptr<QvChange> spChange(new QvChange({}, 2, QV_DEGREE_UNASSIGNED));
  spChange->UpdateChildrenIds();
  // The cursor is both input and output: the bar starts at 8 and leaves it at 8 + 4 = 12, ready
  // for the next change.
  double fCursor = 8.0;
  spChange->Update_fBeatBox(&fCursor);
  EXPECT_DOUBLE_EQ(fCursor, 12.0);
  EXPECT_DOUBLE_EQ(spChange->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  EXPECT_DOUBLE_EQ(spChange->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
  EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 7)->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  // The second half starts half a bar in: 8 + 2 = 10.
  EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 8)->Get_fBeat(QV_ITEMBEAT_TIME), 10.0);
  EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 8)->Get_fBeat(QV_ITEMBEAT_DURATION), 2.0);
  // The chord slots span the whole bar even when the bar is split into halves.
  EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 0)->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 0)->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
}

// Each song keeps its own bar: a song laid out in 3/8 beside one in 4/4 lengthens or shortens
// none of the other's changes, whichever is laid out last, and a change of no song lasts 4/4.
TEST(QvChangeTest, EachSongsChangesLastItsOwnBar) {
  // One section with one split change stands for a song, so both the bar and its half can be
  // measured.
  struct Song {
    boost::shared_ptr<QvSection> spSection{new QvSection(QV_SECTION_VERSE, 1)};
    boost::shared_ptr<QvChange> spChange{new QvChange({}, 2, QV_DEGREE_I)};
  } threeEight, fourFour;
  for (Song* pSong : {&threeEight, &fourFour}) {
    pSong->spSection->Add(pSong->spChange);
    pSong->spChange->UpdateChildrenIds();
  }
  // Beats are quarter notes: three eighths make 1.5 beats, and 4/4 makes 4.
  threeEight.spSection->Set_fSongBarBeats(1.5);
  fourFour.spSection->Set_fSongBarBeats(4.0);
  // The 3/8 song is laid out before and again after the 4/4 one. Were the bar length shared
  // between songs, the last layout would decide it for both and one of the checks below would
  // fail.
  const struct {
    Song* pSong;
    double fBar;
  } aCases[] = {{&threeEight, 1.5}, {&fourFour, 4.0}, {&threeEight, 1.5}};
  for (const auto& c : aCases) {
    double fCursor = 0.0;
    c.pSong->spSection->Update_fBeatBox(&fCursor);
  }
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvChange>& spChange = c.pSong->spChange;
    EXPECT_DOUBLE_EQ(spChange->Get_fBeat(QV_ITEMBEAT_DURATION), c.fBar);
    // For the 3/8 song this is 0.75, for the 4/4 song 2.
    EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 8)->Get_fBeat(QV_ITEMBEAT_TIME), c.fBar / 2.0) << "the second half bar";
    EXPECT_DOUBLE_EQ(spChange->Get_spItem(0, 8)->Get_fBeat(QV_ITEMBEAT_DURATION), c.fBar / 2.0);
    EXPECT_DOUBLE_EQ(c.pSong->spSection->Get_fBeat(QV_ITEMBEAT_DURATION), c.fBar);
  }
  // A bar no meter gives is held to one an eighth to four wholes long.
  threeEight.spSection->Set_fSongBarBeats(0.0);
  // An eighth is half a beat, so a length of 0 is raised to 0.5.
  EXPECT_DOUBLE_EQ(threeEight.spSection->Get_fSongBarBeats(), 0.5);
  // NaN compares false with everything, so it can't be held to a range by comparisons alone; it
  // ends as the 4/4 bar instead.
  threeEight.spSection->Set_fSongBarBeats(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(threeEight.spSection->Get_fSongBarBeats(), 4.0);
  EXPECT_DOUBLE_EQ(QvChange().Get_fSongBarBeats(), 4.0);
}

TEST(QvChangeTest, AddFilesItemsByTrackAndRefusesTheWrongKind) {
  boost::shared_ptr<QvChange> spChange(new QvChange());
  const boost::shared_ptr<QvItem> spGuitar = spChange->Get_spItem(0, 1);
  boost::shared_ptr<QvItem> spMelody(new QvMelody(L"Tune", QV_MELODY_LEAD, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT));
  // A melody does not fit a chord track: the call answers false and the guitar chord stays in its
  // slot.
  EXPECT_FALSE(spChange->Add(QV_SECTIONTRACK_GTR_CHORDS, spMelody, nullptr));
  EXPECT_EQ(spChange->Get_spItem(0, 1), spGuitar);
  EXPECT_FALSE(spChange->Add(QV_SECTIONTRACK_GTR_CHORDS, boost::shared_ptr<QvItem>(), nullptr));
  boost::shared_ptr<QvItem> spReplaced;
  // The last argument receives the item pushed out of the slot; callers that don't need it pass
  // null.
  EXPECT_TRUE(spChange->Add(QV_SECTIONTRACK_LEAD_MELODY, spMelody, &spReplaced));
  EXPECT_EQ(spChange->Get_spItem(0, 4), spMelody);
  EXPECT_TRUE(spReplaced);

  // Changes filed under the lyrics track land in the half-bar slots. The first goes to slot 7, the
  // second to slot 8, and with both full the third replaces slot 8, so spB is the one handed back.
  boost::shared_ptr<QvItem> spA(new QvChange()), spB(new QvChange()), spC(new QvChange());
  EXPECT_TRUE(spChange->Add(QV_SECTIONTRACK_LYRICS, spA, nullptr));
  EXPECT_TRUE(spChange->Add(QV_SECTIONTRACK_LYRICS, spB, nullptr));
  // Cleared so that the melody replaced above can't be mistaken for the result of the next call.
  spReplaced.reset();
  EXPECT_TRUE(spChange->Add(QV_SECTIONTRACK_LYRICS, spC, &spReplaced));
  EXPECT_EQ(spChange->Get_spItem(0, 7), spA);
  EXPECT_EQ(spChange->Get_spItem(0, 8), spC);
  EXPECT_EQ(spReplaced, spB);
}

TEST(QvChangeTest, CopiesOwnCopiesOfTheItemsAndNoLinks) {
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_II);
  const boost::shared_ptr<QvItem> spCopy = keyed.spChange->Get_spNewCopy();
  const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spCopy);
  ASSERT_TRUE(spChange);
  EXPECT_EQ(spChange->Get_eDegree(), QV_DEGREE_II);
  // The copy belongs to no section or change until it is added to one.
  EXPECT_FALSE(spChange->Get_spParentSection());
  EXPECT_FALSE(spChange->Get_spParentChange());
  // Seven slots, not nine: this change is not split, so there are no halves to copy.
  for (unsigned zi = 0; zi < 7; ++zi) {
    ASSERT_TRUE(spChange->Get_spItem(0, zi));
    EXPECT_NE(spChange->Get_spItem(0, zi), keyed.spChange->Get_spItem(0, zi));
  }
  // The chords keep the root they had, although the copy has no section to work it out from.
  EXPECT_EQ(ChordAt(spChange, 1)->Get_eNote(true), 2);  // D minor, the II of C
}

TEST(QvChangeTest, DegreesTakeTheirRootAndChordFromTheKeyAndMode) {
  // Roots are pitch classes, taken modulo 12. The III of A minor shows the wrap: A is 9, a minor
  // third up is 12, which becomes 0, C. The Dorian row shows that the mode decides the chord type
  // too, as its IV is major.
  struct Case {
    qvTonic eKey;
    qvMode eMode;
    qvDegree eDegree;
    int iRoot;
    qvChord eChord;
  } const aCases[] = {
      {QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_V, 7, QV_CHORD_MAJOR},     // G in C
      {QV_TONIC_F, QV_MODE_MAJOR, QV_DEGREE_II, 7, QV_CHORD_MINOR},    // Gm in F
      {QV_TONIC_D, QV_MODE_DORIAN, QV_DEGREE_IV, 7, QV_CHORD_MAJOR},   // G in D Dorian
      {QV_TONIC_A, QV_MODE_MINOR, QV_DEGREE_III, 0, QV_CHORD_MAJOR},   // C in A minor
      {QV_TONIC_G, QV_MODE_MAJOR, QV_DEGREE_VI, 4, QV_CHORD_MINOR},    // Em in G
      {QV_TONIC_E_FLAT, QV_MODE_MAJOR, QV_DEGREE_IV, 8, QV_CHORD_MAJOR}, // Ab in Eb
  };
  for (const Case& c : aCases) {
    KeyedChange keyed(c.eKey, c.eMode, c.eDegree);
    EXPECT_EQ(keyed.spChange->Get_eNote(), c.iRoot) << c.eKey << " " << c.eDegree;
    EXPECT_EQ(keyed.spChange->Get_eChord(), c.eChord) << c.eKey << " " << c.eDegree;
    // The chords must agree with the change in both root and degree.
    for (unsigned zi = 0; zi < 3; ++zi) {
      EXPECT_EQ(ChordAt(keyed.spChange, zi)->Get_eNote(true), c.iRoot);
      EXPECT_EQ(ChordAt(keyed.spChange, zi)->Get_eDegree(), c.eDegree);
    }
  }
}

TEST(QvChangeTest, AKeyChangeOfTheSectionMovesItsDegrees) {
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_V);
  // Set_eKey alone is enough; the test makes no further call to apply the handling. D is 2 and its
  // fifth is 7 higher, which gives 9.
  keyed.spSection->Set_eKey(QV_TONIC_D, false);
  EXPECT_EQ(keyed.spChange->Get_eNote(), 9);  // A, the V of D
}

TEST(QvChangeTest, AnAccidentalShiftsTheRootThatIsPlayedNamedAndShown) {
  // Names are compared as text, so the Unicode signs are switched off for the length of this test.
  const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, false);
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_V, QV_ACCIDENTAL_FLAT);
  // G is 7 and the flat takes one semitone off, leaving 6.
  EXPECT_EQ(keyed.spChange->Get_eNote(), 6);
  EXPECT_EQ(ChordAt(keyed.spChange, 0)->Get_eNote(true), 6);
  const std::wstring wszName = keyed.spChange->Get_wszName();
  EXPECT_EQ(wszName, QvMusicUtils::Get_wszChordName(kPitchClassFSharp, keyed.spChange->Get_eChord(), false, true));
  // Guards against a name built from the unshifted degree, which would still read G.
  EXPECT_NE(wszName, QvMusicUtils::Get_wszChordName(static_cast<qvNote>(7), keyed.spChange->Get_eChord(), false, true));
  // The cell fills a bar of four beats: the chord stands on the first, and three slashes stand for
  // the others.
  EXPECT_EQ(keyed.spChange->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_NAMES),
            L" " + QvMusicUtils::Get_wszChordName(kPitchClassFSharp, QV_CHORD_MAJOR, true, false) + L"///");
}

TEST(QvChangeTest, DirectChangesPassTheirChordOnAndLockedChordsKeepTheirs) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_CHORUS, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  // Locked before the handling is applied, so the guitar chord keeps its C major while the others
  // turn to A minor.
  ChordAt(spChange, 1)->Set_bLocked(true);
  spChange->Set_eNote(static_cast<qvNote>(9));
  spChange->Set_eChord(QV_CHORD_MINOR);
  // No handling was set, so the change is direct: its own note and chord are passed on and no
  // degree is involved.
  spChange->Apply_eChangeHandling();
  EXPECT_EQ(ChordAt(spChange, 0)->Get_eNote(), 60 + 9);  // the keyboard plays in the octave of middle C
  EXPECT_EQ(ChordAt(spChange, 0)->Get_eChord(), QV_CHORD_MINOR);
  EXPECT_EQ(ChordAt(spChange, 2)->Get_eNote(), 9);
  EXPECT_EQ(ChordAt(spChange, 1)->Get_eNote(true), 0);
  EXPECT_EQ(ChordAt(spChange, 1)->Get_eChord(), QV_CHORD_MAJOR);
  const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, false);
  EXPECT_EQ(spChange->Get_wszName(), L"Am");
}

TEST(QvChangeTest, HarmonyCellsShowAndReadBackTheDegree) {
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_IV);
  QvChange& change = *keyed.spChange;
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE), L" IV///");
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_NAMES), L" F///");
  // Asked with 1 instead of 2, the harmony cell is empty.
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 1, QV_CHORDNOTATION_NAMES), L"");
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_GUITAR_DIAGRAM, 0, QV_CHORDNOTATION_NAMES), L"@");

  keyed.spSection->Set_nChangesPerBar(2, false);
  // Lower case is read as the same degree.
  EXPECT_TRUE(change.Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE, L"v///"));
  EXPECT_EQ(change.Get_eDegree(), QV_DEGREE_V);
  // The text is refused and the degree stays V, yet the cell then shows the text as typed. Unlike
  // the accepted texts around it, this one has no slash.
  EXPECT_FALSE(change.Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE, L"IV"));
  EXPECT_EQ(change.Get_eDegree(), QV_DEGREE_V);
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE), L"IV");
  // Dots unassign the degree. The surplus spaces are not kept: the cell reads back with one space
  // in front and none behind.
  EXPECT_TRUE(change.Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE, L"  .../ "));
  EXPECT_EQ(change.Get_eDegree(), QV_DEGREE_UNASSIGNED);
  EXPECT_EQ(change.Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_DEGREE), L" .../");
  // A chord name is turned back into a degree through the key: G in C major is V.
  EXPECT_TRUE(change.Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, QV_CHORDNOTATION_NAMES, L"G/"));
  EXPECT_EQ(change.Get_eDegree(), QV_DEGREE_V);
  // Asked with 0 the harmony cell takes no text, even one accepted with 2.
  EXPECT_FALSE(change.Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, QV_CHORDNOTATION_NAMES, L"G/"));
}

TEST(QvChangeTest, ContextEntriesNameEachDegreeInTheKey) {
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_II);
  std::vector<std::wstring> vwsz;
  // Starts at a value outside the list, so an index never written would show up.
  unsigned ziSelected = 99;
  keyed.spChange->Get_wszContextEntries(vwsz, ziSelected);
  // "Unassigned" and then seven degrees, so an entry's index equals its degree number: II is entry
  // 2.
  ASSERT_EQ(vwsz.size(), 8u);
  EXPECT_EQ(ziSelected, 2u);
  EXPECT_EQ(vwsz[0], L"Unassigned");
  EXPECT_EQ(vwsz[4], L"IV  (F)");
  // Picking an entry also updates the chords: V in C gives them root 7.
  keyed.spChange->Set_ziSelContextEntry(5);
  EXPECT_EQ(keyed.spChange->Get_eDegree(), QV_DEGREE_V);
  EXPECT_EQ(ChordAt(keyed.spChange, 0)->Get_eNote(true), 7);
}

TEST(QvChangeTest, RootStepsStayInTheirOctave) {
  // A step that would leave the octave wraps to its other end. From 60 down would be 59, so it
  // becomes 71; from 35 up would be 36, so it becomes 24.
  struct Case {
    int iFrom;
    qvStepSign eSign;
    int iTo;
  } const aCases[] = {
      {60, QV_STEPSIGN_MINUS, 71}, {71, QV_STEPSIGN_PLUS, 60}, {0, QV_STEPSIGN_MINUS, 11}, {35, QV_STEPSIGN_PLUS, 24}};
  for (const Case& c : aCases) {
    QvChange change;
    change.Set_eNote(static_cast<qvNote>(c.iFrom));
    change.CycleRootNote(c.eSign, false);
    EXPECT_EQ(change.Get_eNote(), c.iTo) << c.iFrom;
  }
}

TEST(QvChangeTest, SubChangesNameTheirPartsAndFallBackToTheChange) {
  boost::shared_ptr<QvChange> spChange(new QvChange({}, 2, QV_DEGREE_UNASSIGNED));
  spChange->UpdateChildrenIds();
  // With one change a bar the answer is the change itself.
  EXPECT_EQ(spChange->Get_spChangeChange(1, 1), spChange);
  EXPECT_EQ(spChange->Get_spChangeChange(2, 1), spChange->Get_spItem(0, 8));
  // The index counts from 0, so 2 lies past the two halves and falls back to the whole change.
  EXPECT_EQ(spChange->Get_spChangeChange(2, 2), spChange);
  EXPECT_EQ(spChange->Get_wszDegreeChange(1, 1, 0), L"...");
  const boost::shared_ptr<QvChange> spSub = boost::dynamic_pointer_cast<QvChange>(spChange->Get_spItem(0, 7));
  EXPECT_EQ(spSub->Get_spParentChange(), spChange);
}

TEST(QvChangeTest, IdPathsReachIntoSubChanges) {
  boost::shared_ptr<QvChange> spChange(new QvChange({}, 2, QV_DEGREE_UNASSIGNED));
  spChange->UpdateChildrenIds();
  const boost::shared_ptr<QvChange> spSub = boost::dynamic_pointer_cast<QvChange>(spChange->Get_spItem(0, 8));
  const boost::shared_ptr<QvItem> spLead = spSub->Get_spItem(0, 4);
  // The path is added to, not overwritten, so it starts with a prefix here.
  std::wstring wszPath = L"roman=3";
  EXPECT_EQ(spChange->Get_spIdOwner(spLead->Get_id(), &wszPath), spLead);
  // Read from left to right: the given prefix, slot 8 of the change, then slot 4 of that half.
  EXPECT_EQ(wszPath, L"roman=3,roman=8,zindex=4");
  wszPath.clear();
  EXPECT_EQ(spChange->Get_spIdOwner(spSub->Get_id(), &wszPath), spSub);
  // The separator is written even after an empty prefix, hence the leading comma.
  EXPECT_EQ(wszPath, L",zindex=8");
  EXPECT_EQ(spChange->Get_spIdOwnerParent(spLead->Get_id()), spSub);
  // A change does not name itself as the parent of its own slots; only the change above it answers
  // with the half.
  EXPECT_FALSE(spSub->Get_spIdOwnerParent(spLead->Get_id()));
  QvId other = spLead->Get_id();
  // Only the parent index differs, which is enough for no item to match. The path may be null when
  // it isn't wanted.
  other.m_ziParentIndex += 1000;
  EXPECT_FALSE(spChange->Get_spIdOwner(other, nullptr));
}

TEST(QvChangeTest, ItemsDoNotKeepTheirChangeAlive) {
  boost::weak_ptr<QvChange> wpChange;
  boost::shared_ptr<QvItem> spChord;
  {
    boost::shared_ptr<QvChange> spChange(new QvChange({}, 2, QV_DEGREE_UNASSIGNED));
    spChange->UpdateChildrenIds();
    wpChange = spChange;
    // The chord outlives the block on purpose. If it held its change strongly, the weak pointer
    // below would not have expired.
    spChord = spChange->Get_spItem(0, 0);
    EXPECT_EQ(spChord->Get_spParentChange(), spChange);
  }
  EXPECT_TRUE(wpChange.expired());
  // The link back gives null once the change is gone, so users of a kept item must check it.
  EXPECT_FALSE(spChord->Get_spParentChange());
}

TEST(QvChangeTest, HalfBarsGiveTheDegreeOfTheirStepsAndRebuildTheBarsMelodies) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  spChange->Set_eDegree(QV_DEGREE_I);
  // With one change a bar every step asked for falls to the change's own degree, even a late one
  // such as 12.
  EXPECT_EQ(spChange->Get_eCachedDegreeAtStep(12), QV_DEGREE_I);
  spSection->Set_nChangesPerBar(2, true);
  const boost::shared_ptr<QvChange> spFirst = boost::dynamic_pointer_cast<QvChange>(spChange->Get_spItem(0, 7));
  const boost::shared_ptr<QvChange> spSecond = boost::dynamic_pointer_cast<QvChange>(spChange->Get_spItem(0, 8));
  spFirst->Set_eDegree(QV_DEGREE_IV);
  spSecond->Set_eDegree(QV_DEGREE_V);
  // Steps count from 1. Steps 1 to 8 belong to the first half and step 9 opens the second, so 8
  // and 9 test the border.
  EXPECT_EQ(spChange->Get_eCachedDegreeAtStep(1), QV_DEGREE_IV);
  EXPECT_EQ(spChange->Get_eCachedDegreeAtStep(8), QV_DEGREE_IV);
  EXPECT_EQ(spChange->Get_eCachedDegreeAtStep(9), QV_DEGREE_V);
  const boost::shared_ptr<QvMelody> spBass = boost::dynamic_pointer_cast<QvMelody>(spChange->Get_spItem(0, 5));
  // The count is taken just before the call, since the setup above may already have rebuilt the
  // melody.
  const unsigned n = spBass->Get_nPatternUpdates();
  // Called on a half, this rebuilds the bass line of the whole bar, and does so once.
  spSecond->UpdateSynchedSiblings();
  EXPECT_EQ(spBass->Get_nPatternUpdates(), n + 1);
  EXPECT_EQ(spChange->Get_wszDegreeChange(2, 1, 0), L"V");
  // Only the part numbered 0 carries the degree; part 7 is blank.
  EXPECT_EQ(spChange->Get_wszDegreeChange(2, 1, 7), L"");
}

TEST(QvChangeTest, TheInspectorShowsTheDegreeAndTakesEditsBack) {
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_II);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet());
  ASSERT_TRUE(keyed.spChange->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Change");
  ASSERT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(0)->m_wszLabel, L"Degree #:");
  // The popup index equals the degree number, so II is 2.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_i, 2);
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1), L"II  (D Minor)");
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Timing");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 1)->m_i, 1);

  // Edits go through a copy of the entry. The sheet's own entry then changes only when the page is
  // refilled, which the check on index 6 below relies on.
  boost::shared_ptr<QvInspectorEntry> spEdit(new QvInspectorEntry(*spSheet->GetInspectorPageEntry(0, 1)));
  spEdit->m_i = 6;
  EXPECT_TRUE(keyed.spChange->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag,
                                                      QvItem::kReplayedEdit));
  EXPECT_EQ(keyed.spChange->Get_eDegree(), QV_DEGREE_VI);
  EXPECT_EQ(keyed.spChange->Get_eNote(), 9);  // A minor
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_i, 6);
  // An index past the popup's choices leaves the degree at VI, though the call still answers true.
  // A null entry is accepted in the same way.
  spEdit->m_i = 99;
  EXPECT_TRUE(keyed.spChange->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                                      QvItem::kReplayedEdit));
  EXPECT_EQ(keyed.spChange->Get_eDegree(), QV_DEGREE_VI);
  EXPECT_TRUE(keyed.spChange->ApplyInspectorPageEntry(spSheet, 0, {}, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                                      QvItem::kReplayedEdit));
  // Without a degree handling the page offers a chord at entry 2, and the flag true gives the
  // title for several changes.
  QvChange direct;
  boost::shared_ptr<QvInspectorSheet> spOther(new QvInspectorSheet());
  direct.UpdateInspectorSheet(spOther, true);
  EXPECT_EQ(spOther->m_wszTitle, L"Multiple Changes");
  EXPECT_EQ(spOther->Get_spPage(0)->Get_spEntry(2)->m_wszLabel, L"Chord:");
}

namespace {
// A stand-in for the library's host: a target slide whose timeline rows are all on but one; the
// slide proper lives in a higher layer, so an owner stands in for it and is never read through
// the pointer.
struct RowsHost : QvItemHost {
  // Any item will do: it gives the slide pointer a real object to share ownership of.
  boost::shared_ptr<QvItem> spOwner{new QvChange()};
  boost::shared_ptr<QvSlide> spSlide;
  // The count is no track of a row, so at the start no row is hidden.
  qvSectionTrack eHidden = QV_SECTIONTRACK_COUNT;
  std::vector<qvSectionTrack> veAsked;
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override { return spSlide; }
  bool Get_bSlideRowOn(const boost::shared_ptr<const QvSlide>& sp, qvSectionTrack eTrack) override {
    EXPECT_EQ(sp, spSlide);
    veAsked.push_back(eTrack);
    return eTrack != eHidden;
  }
  // Uses the aliasing constructor: the pointer shares ownership with spOwner but holds the cast
  // address. It is there to be non-null and to be compared.
  void TargetSlide() { spSlide = boost::shared_ptr<QvSlide>(spOwner, reinterpret_cast<QvSlide*>(spOwner.get())); }
};
}  // namespace

TEST(QvChangeTest, RowsAreShownAsTheTargetSlidesRowFlagsSay) {
  const boost::shared_ptr<RowsHost> spHost(new RowsHost());
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  // Without a target slide the answer is false and the host isn't asked about any row.
  EXPECT_FALSE(QvChange::Get_bRowOn(QV_CHANGEITEM_KEYBOARD));  // no target slide
  EXPECT_TRUE(spHost->veAsked.empty());
  spHost->TargetSlide();
  // Asks once for each slot in slot order, so the recorded tracks can be compared as one list. The
  // half-bar slots have no row of their own: slot 7 asks for the guitar row and slot 8 for the
  // keyboard row.
  for (unsigned zi = 0; zi < QvChange::kSlots; ++zi) QvChange::Get_bRowOn(static_cast<qvChangeItem>(zi));
  const std::vector<qvSectionTrack> veTracks = {
      QV_SECTIONTRACK_KB_CHORDS,  QV_SECTIONTRACK_GTR_CHORDS,  QV_SECTIONTRACK_BASS_CHORDS,
      QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE,
      QV_SECTIONTRACK_DRUMS,      QV_SECTIONTRACK_GTR_CHORDS,  QV_SECTIONTRACK_KB_CHORDS};
  EXPECT_EQ(spHost->veAsked, veTracks);
  spHost->eHidden = QV_SECTIONTRACK_KB_CHORDS;
  EXPECT_FALSE(QvChange::Get_bRowOn(QV_CHANGEITEM_KEYBOARD));
  // Hiding the keyboard row hides the second half as well, while the first half follows the guitar
  // row and stays.
  EXPECT_FALSE(QvChange::Get_bRowOn(QV_CHANGEITEM_CHANGE02));
  EXPECT_TRUE(QvChange::Get_bRowOn(QV_CHANGEITEM_CHANGE01));
  // The count lies past the last slot and is never shown.
  EXPECT_FALSE(QvChange::Get_bRowOn(QV_CHANGEITEM_COUNT));
}

TEST(QvChangeTest, RootStepsGoToTheChordOfTheInstrumentInUse) {
  const boost::shared_ptr<QvControllerInstrument> spController(new QvControllerInstrument());
  spController->Init();
  const QvScopedHost<QvControllerInstrument> scopedControllerInstrument(spController);
  // Chooses the chord that the flagged step below acts on.
  spController->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  // With the flag only the guitar chord steps, to its next voicing.
  ASSERT_GT(ChordAt(spChange, QV_CHANGEITEM_GUITAR)->Get_nVoicings(), 1u);
  spChange->CycleRootNote(QV_STEPSIGN_PLUS, true);
  EXPECT_EQ(ChordAt(spChange, QV_CHANGEITEM_GUITAR)->Get_ziVoicing(), 1u);
  EXPECT_EQ(ChordAt(spChange, QV_CHANGEITEM_KEYBOARD)->Get_ziVoicing(), 0u);
  // Stepping a voicing leaves the root of the change at C.
  EXPECT_EQ(spChange->Get_eNote(), 0);
  // Without it the change steps from its own C down to B and every chord follows; the guitar shows
  // B major, B D# F#.
  spChange->CycleRootNote(QV_STEPSIGN_MINUS, false);
  EXPECT_EQ(spChange->Get_eNote(), 11);
  EXPECT_EQ(ChordAt(spChange, QV_CHANGEITEM_KEYBOARD)->Get_eNote(true), 11);
  // Several strings may sound the same note in different octaves; taking the notes modulo 12 into
  // a set leaves one of each. B, D# and F# are 11, 3 and 6.
  std::set<int> snClasses;
  for (int n : spController->Get_snOn(QV_INSTRUMENT_GUITAR)) snClasses.insert(n % 12);
  EXPECT_EQ(snClasses, (std::set<int>{11, 3, 6}));
  EXPECT_TRUE(spController->Get_snOn(QV_INSTRUMENT_KEYBOARD).empty());
}

namespace {
// A stand-in for the preferences behind the library's host: Nashville numbers on.
struct NashvilleHost : QvItemHost {
  // Other preferences read as off, so nothing but the naming is switched.
  bool Get_bPreference(const std::wstring& wszKey) override { return wszKey == L"View.Nashville"; }
};
}  // namespace

TEST(QvChangeTest, NashvilleNumbersNameTheDegreeInsteadOfTheChord) {
  const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, false);
  KeyedChange keyed(QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_V, QV_ACCIDENTAL_FLAT);
  // Taken before the host is in place, this shows the chord name that the same change has with the
  // preference off.
  EXPECT_EQ(keyed.spChange->Get_wszName(),
            QvMusicUtils::Get_wszChordName(kPitchClassFSharp, QV_CHORD_MAJOR, false, true));
  const QvScopedHost<QvItemHost> scopedItemHost(boost::shared_ptr<QvItemHost>(new NashvilleHost()));
  // The accidental follows the numeral, as a plain "b" because Unicode signs are off.
  EXPECT_EQ(keyed.spChange->Get_wszName(), L"Vb");
  keyed.spChange->Set_eAccidental(QV_ACCIDENTAL_NATURAL);
  EXPECT_EQ(keyed.spChange->Get_wszName(), L"V");
  // Directly named changes keep their chord name.
  keyed.spChange->Set_eChangeHandling(QV_CHANGEHANDLING_DIRECT);
  // A direct change has no degree to show, so the preference does not affect it.
  EXPECT_EQ(keyed.spChange->Get_wszName(), keyed.spChange->Get_wszDirectName());
}
