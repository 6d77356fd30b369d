// Drum items: the notes they generate (General MIDI keys, timing, accents, the room a full bar
// needs), the pattern choice and its cycling, step edits turning a pattern into the user's, the
// rebuilding of following melodies, and the song-text cells.
#include "music/GMUSIC_DRUMS.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps count from 1, and step s starts at (s - 1) * 0.25 beats, so Step(5) falls on beat 1.0 and
// Step(16) on 3.75.
qvPatternStep Step(int i) { return static_cast<qvPatternStep>(i); }

// Runs the generator once and keeps its output. The four buffers start out filled with -1, so an
// entry that was not written can be told from a real note. They stay kMaxGenNotes long whatever
// nCapacity is, which lets a test look at entries beyond the capacity it passed.
struct GenNotes {
  std::vector<qvNote> veNotes;
  std::vector<float> vfStarts, vfEnds, vfVelocities;
  unsigned n = 0;
  // nCapacity must not exceed kMaxGenNotes, since the generator takes it as the room in buffers of
  // exactly that length.
  GenNotes(QvDrums& drums, unsigned nCapacity = QvDrums::kMaxGenNotes)
      : veNotes(QvDrums::kMaxGenNotes, static_cast<qvNote>(-1)),
        vfStarts(QvDrums::kMaxGenNotes, -1.0f),
        vfEnds(QvDrums::kMaxGenNotes, -1.0f),
        vfVelocities(QvDrums::kMaxGenNotes, -1.0f) {
    n = drums.GetGenNotes(veNotes.data(), vfStarts.data(), vfEnds.data(), vfVelocities.data(), nCapacity);
  }
};

// A user pattern with only the given rows edited in, on a new item.
void Hit(QvDrums& drums, qvPatternTrack eTrack, std::initializer_list<int> liSteps) {
  // Hits in a row that is not present stay silent, so the row is switched on along with its steps.
  drums.Set_bTrackPresence(eTrack, true);
  for (int i : liSteps) drums.Set_eStepRhythmState(eTrack, Step(i), QV_RHYTHMSTATE_ON);
}
}  // namespace

TEST(QvDrumsTest, EachRowPlaysItsGeneralMidiPercussionKey) {
  // General MIDI percussion key map, by the row order of the grid.
  const struct {
    qvPatternTrack eTrack;
    int iKey;
  } aRows[] = {{QV_PATTERNTRACK_CLOSED_HIHAT, 42}, {QV_PATTERNTRACK_OPEN_HIHAT, 46}, {QV_PATTERNTRACK_RIDE_CYMBAL, 51},
               {QV_PATTERNTRACK_CRASH_CYMBAL, 49}, {QV_PATTERNTRACK_HAND_CLAP, 39},  {QV_PATTERNTRACK_HIGH_TOM, 50},
               {QV_PATTERNTRACK_MID_TOM, 47},      {QV_PATTERNTRACK_LOW_TOM, 43},    {QV_PATTERNTRACK_SNARE_DRUM, 38},
               {QV_PATTERNTRACK_KICK_DRUM, 36}};
  for (const auto& row : aRows) {
    // A new item for each row, so the single note found below can only come from the row under
    // test.
    QvDrums drums;
    Hit(drums, row.eTrack, {6});
    const GenNotes notes(drums);
    ASSERT_EQ(notes.n, 1u) << row.iKey;
    EXPECT_EQ(notes.veNotes[0], row.iKey);
    // Step 6 starts after five sixteenths, 5 * 0.25 = 1.25, and the note lasts one step.
    EXPECT_FLOAT_EQ(notes.vfStarts[0], 1.25f);
    EXPECT_FLOAT_EQ(notes.vfEnds[0], 1.5f);
  }
}

// Runs the same four kicks with and without an accent row. Accents do not raise the marked hits
// above 0.5; once the row is present, the hits without an accent drop instead.
TEST(QvDrumsTest, KickOnTheBeatsWithAccentsHalvesTheUnaccentedHits) {
  for (bool bAccents : {true, false}) {
    QvDrums drums;
    Hit(drums, QV_PATTERNTRACK_KICK_DRUM, {1, 5, 9, 13});
    if (bAccents) {
      drums.Set_bTrackPresence(QV_PATTERNTRACK_ACCENT, true);
      drums.Set_nStepAccent(Step(1), 1);
      drums.Set_nStepAccent(Step(9), 1);
    }
    const GenNotes notes(drums);
    ASSERT_EQ(notes.n, 4u);
    for (unsigned zi = 0; zi < 4; ++zi) {
      EXPECT_EQ(notes.veNotes[zi], 36);
      EXPECT_FLOAT_EQ(notes.vfStarts[zi], static_cast<float>(zi));
      EXPECT_FLOAT_EQ(notes.vfEnds[zi], zi + 0.25f);
      // The accents on steps 1 and 9 are hits 0 and 2, so the odd hits, steps 5 and 13, go from
      // 0.5 to 0.25. Without the accent row the condition is false for all four hits.
      EXPECT_FLOAT_EQ(notes.vfVelocities[zi], bAccents && zi % 2 ? 0.25f : 0.5f);
    }
  }
}

TEST(QvDrumsTest, SustainStepsSoundAndAbsentOrEmptyRowsDoNot) {
  QvDrums drums;
  drums.Set_bTrackPresence(QV_PATTERNTRACK_SNARE_DRUM, true);  // present, all steps off
  drums.Set_eStepRhythmState(QV_PATTERNTRACK_RIDE_CYMBAL, Step(3), QV_RHYTHMSTATE_ON);  // row absent
  // The step is set while its row is still absent and has to survive the row being switched on
  // afterwards. A sustain with no hit before it still starts a note, here at step 2, or 0.25
  // beats.
  drums.Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(2), QV_RHYTHMSTATE_SUSTAIN);
  drums.Set_bTrackPresence(QV_PATTERNTRACK_KICK_DRUM, true);
  const GenNotes notes(drums);
  ASSERT_EQ(notes.n, 1u);
  EXPECT_EQ(notes.veNotes[0], 36);
  EXPECT_FLOAT_EQ(notes.vfStarts[0], 0.25f);
}

TEST(QvDrumsTest, AFullBarNeedsRoomForEveryHitAndNeverWritesPastTheCapacity) {
  QvDrums drums;
  for (int ziRow = 0; ziRow < 11; ++ziRow)
    Hit(drums, static_cast<qvPatternTrack>(ziRow), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // Equality checks the constant from both sides: a smaller one would cut the bar short, and a
  // larger one would not be reached by rows 0 to 10 with all 16 steps on.
  EXPECT_EQ(GenNotes(drums).n, QvDrums::kMaxGenNotes);
  const GenNotes capped(drums, 64);
  EXPECT_EQ(capped.n, 64u);
  // Entry 64 is the first past the capacity of 64, so it must still hold the -1 it was filled
  // with.
  EXPECT_EQ(capped.veNotes[64], -1);
  EXPECT_EQ(capped.vfEnds[64], -1.0f);
  // Track-major: the first 16 are the closed hi-hat's, then the open hi-hat's.
  EXPECT_EQ(capped.veNotes[15], 42);
  EXPECT_EQ(capped.veNotes[16], 46);
}

// The constructor stores the pattern choice but leaves the grid empty. UpdateUserPattern() is what
// brings the pattern's steps into the item, so calling GetGenNotes() before it yields no notes.
TEST(QvDrumsTest, ANamedItemPlaysItsPatternOnlyOnceRebuiltAndRockVerseKicksAsWritten) {
  QvDrums drums(L"No Name", static_cast<qvDrumsPattern>(2));
  EXPECT_EQ(GenNotes(drums).n, 0u);
  EXPECT_EQ(drums.Get_wszStoredName(), L"No Name");
  // The name shown is the library pattern's, not the stored one.
  EXPECT_EQ(drums.Get_wszName(), QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_DRUMS, 2)->Get_wszName());
  ASSERT_TRUE(drums.UpdateUserPattern());
  const GenNotes notes(drums);
  std::vector<float> vfKicks;
  // The bar also holds notes of other rows, so only key 36 is kept. Within one row the notes come
  // in step order, which lets the list be compared directly: step 7 gives (7 - 1) * 0.25 = 1.5.
  for (unsigned zi = 0; zi < notes.n; ++zi)
    if (notes.veNotes[zi] == 36) vfKicks.push_back(notes.vfStarts[zi]);
  // Kick on steps 1, 3, 7, 9, 11 and 15 of a 4-beat bar.
  EXPECT_EQ(vfKicks, (std::vector<float>{0.0f, 0.5f, 1.5f, 2.0f, 2.5f, 3.5f}));
}

TEST(QvDrumsTest, EditingAStepMakesTheBuiltInPatternTheUsersOwn) {
  QvDrums drums;
  drums.Set_ziPattern(5, 0);
  // Held from before the edit, so that the comparison below would give 0 differences if the edit
  // reached this pattern as well as the item's own.
  const boost::shared_ptr<QvPattern> spFive = QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_DRUMS, 5);
  ASSERT_TRUE(spFive);
  // The step is flipped from whatever pattern 5 holds there. Writing a fixed state might repeat
  // the existing one and change nothing.
  const bool bWasOn = drums.Get_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(2)) != QV_RHYTHMSTATE_OFF;
  drums.Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(2), bWasOn ? QV_RHYTHMSTATE_OFF : QV_RHYTHMSTATE_ON);
  EXPECT_EQ(drums.Get_eDrumsPattern(), QV_DRUMSPATTERN_USER);
  EXPECT_EQ(drums.Get_wszName(), L"User");
  std::uint8_t aMine[QvPattern::kGridBytes], aFive[QvPattern::kGridBytes];
  drums.Get_spPattern()->Get_ziSteps(aMine);
  spFive->Get_ziSteps(aFive);
  unsigned nDiffer = 0;
  for (unsigned zi = 0; zi < QvPattern::kGridBytes; ++zi) nDiffer += aMine[zi] != aFive[zi];
  EXPECT_EQ(nDiffer, 1u);
  // Columns are indexed by the step number itself, so step 2 is at offset 2 in its row, not 1. A
  // hit is stored as 1 and an off step as 0.
  EXPECT_EQ(aMine[QV_PATTERNTRACK_KICK_DRUM * QvPattern::kColumns + 2], bWasOn ? 0 : 1);
}

// Pattern values run from 0 to 23, and stepping up from 23 wraps to 0. The page text counts from
// 1, so pattern 2 reads as 3 of 24.
TEST(QvDrumsTest, CyclingRunsThroughUserAndUnassignedAndShowsItsPage) {
  QvDrums drums;
  drums.Set_ziPattern(22, 0);
  std::vector<int> viUp;
  for (int zi = 0; zi < 3; ++zi) {
    drums.CycleVoicing(QV_STEPSIGN_PLUS);
    viUp.push_back(drums.Get_eDrumsPattern());
  }
  EXPECT_EQ(viUp, (std::vector<int>{23, 0, 1}));
  drums.CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(drums.Get_eDrumsPattern(), 23);
  drums.Set_ziPattern(0, 0);
  EXPECT_EQ(drums.Get_szCyclePage(), L"voicing 1/ 24");
  // For drums the root note control steps the pattern too: one step down from 0 wraps to 23.
  drums.CycleRootNote(QV_STEPSIGN_MINUS, false);
  EXPECT_EQ(drums.Get_eDrumsPattern(), 23);
  drums.Set_ziPattern(2, 0);
  EXPECT_EQ(drums.Get_szCyclePage(), L"voicing 3/ 24");
}

TEST(QvDrumsTest, PresentTracksPutTheActiveTrackFirstWhenItIsNotAmongThem) {
  QvDrums drums;
  std::vector<qvPatternTrack> veTracks;
  unsigned ziActive = 99;
  // The active track is a static member shared by all drum items, so it is set through a scoped
  // object that lives until the end of the test.
  const QvScopedValue scopedActivePatternTrack(QvDrums::m_eActivePatternTrack, QV_PATTERNTRACK_SNARE_DRUM);
  // With no row present the list still gets the active track, and the false result tells the
  // caller that this track is not really among the present ones.
  EXPECT_FALSE(drums.Get_vePresentPatternTracks(veTracks, ziActive));
  EXPECT_EQ(veTracks, (std::vector<qvPatternTrack>{QV_PATTERNTRACK_SNARE_DRUM}));
  drums.Set_bTrackPresence(QV_PATTERNTRACK_HAND_CLAP, true);
  drums.Set_bTrackPresence(QV_PATTERNTRACK_SNARE_DRUM, true);
  veTracks.clear();
  EXPECT_TRUE(drums.Get_vePresentPatternTracks(veTracks, ziActive));
  EXPECT_EQ(veTracks, (std::vector<qvPatternTrack>{QV_PATTERNTRACK_HAND_CLAP, QV_PATTERNTRACK_SNARE_DRUM}));
  // The index points into the returned list, not the grid: the snare is second after the hand
  // clap. An active track that is present keeps its place.
  EXPECT_EQ(ziActive, 1u);
}

TEST(QvDrumsTest, ChoosingAPatternRebuildsTheMelodiesOfTheChange) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  const boost::shared_ptr<QvDrums> spDrums = boost::dynamic_pointer_cast<QvDrums>(spChange->Get_spItem(0, 6));
  const boost::shared_ptr<QvMelody> spBass = boost::dynamic_pointer_cast<QvMelody>(spChange->Get_spItem(0, 5));
  ASSERT_TRUE(spDrums && spBass);
  // The drums reach the melodies that follow them through their change, so this link has to exist
  // before a pattern is chosen.
  ASSERT_EQ(spDrums->Get_spParentChange(), spChange);
  // Building the change may already have rebuilt the bass, so the count is taken here and only its
  // growth is checked. One choice must cause exactly one rebuild.
  const unsigned n = spBass->Get_nPatternUpdates();
  spDrums->Set_ziSelContextEntry(7);
  EXPECT_EQ(spDrums->Get_eDrumsPattern(), 7);
  EXPECT_EQ(spBass->Get_nPatternUpdates(), n + 1);
  std::vector<std::wstring> vwszEntries;
  unsigned ziSelected = 0;
  spDrums->Get_wszContextEntries(vwszEntries, ziSelected);
  EXPECT_EQ(vwszEntries.size(), 24u);
  EXPECT_EQ(vwszEntries[2], L"Rock Verse");
  EXPECT_EQ(ziSelected, 7u);
}

TEST(QvDrumsTest, TextCellsShowTheBarAndPatternAndTakeWhatTheyShowBack) {
  QvDrums drums;
  drums.Set_ziPattern(2, 0);
  EXPECT_EQ(drums.Get_wszTextCell(QV_TEXTELEMENT_DRUMS, 0, QV_CHORDNOTATION_DEGREE), L"drums.1 ");
  EXPECT_EQ(drums.Get_wszTextCell(QV_TEXTELEMENT_DRUMS, 1, QV_CHORDNOTATION_DEGREE), L" (verse) ");
  EXPECT_EQ(drums.Get_wszTextCell(QV_TEXTELEMENT_MELODY, 1, QV_CHORDNOTATION_DEGREE), L"");
  // Typed text, accepted or not, the pattern after it, and what cell 1 then shows.
  const struct {
    unsigned ziCell;
    const wchar_t* wszTyped;
    bool bTaken;
    int iPattern;
    const wchar_t* wszShown;
  } aCases[] = {
      {1, L" (verse) ", true, 2, L" (verse) "},
      {1, L"(count)", false, 2, L"(count)"},
      {1, L" (Pop Count) ", true, 1, L" (count) "},
      {1, L"(ROCK VERSE)", true, 2, L" (verse) "},
      {1, L"(user)", true, 23, L" (user) "},
      {0, L"drums.7", true, 23, L" (user) "},
      {0, L"drum.7", false, 23, L" (user) "},
      {0, L"drums.x", false, 23, L" (user) "},
  };
  // The cases share one item and depend on their order, as each starts from the pattern the
  // previous one left. The refused (count) keeps 2, the full name Pop Count selects 1, and (user)
  // leaves 23 for the cell 0 rows.
  for (const auto& c : aCases) {
    EXPECT_EQ(drums.Set_wszTextCell(QV_TEXTELEMENT_DRUMS, c.ziCell, QV_CHORDNOTATION_DEGREE, c.wszTyped), c.bTaken)
        << c.wszTyped;
    EXPECT_EQ(drums.Get_eDrumsPattern(), c.iPattern) << c.wszTyped;
    // Accepted text is shown in the cell's own form, refused text exactly as typed. Cell 0 accepts
    // drums.7 but goes on showing drums.1, so the typed number is not taken over.
    EXPECT_EQ(drums.Get_wszTextCell(QV_TEXTELEMENT_DRUMS, c.ziCell, QV_CHORDNOTATION_DEGREE),
              c.bTaken ? (c.ziCell ? c.wszShown : L"drums.1 ") : c.wszTyped)
        << c.wszTyped;
  }
}

TEST(QvDrumsTest, CopiesTakeTheirOwnPattern) {
  QvDrums drums;
  drums.Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(1), QV_RHYTHMSTATE_ON);
  QvDrums copy(drums);
  copy.Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(2), QV_RHYTHMSTATE_ON);
  // The copy starts with the source's step 1, but its own step 2 must not show up in the source.
  // Sharing one pattern object would break this.
  EXPECT_EQ(drums.Get_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(2)), QV_RHYTHMSTATE_OFF);
  EXPECT_EQ(copy.Get_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(1)), QV_RHYTHMSTATE_ON);
  EXPECT_NE(copy.Get_spOwnPattern(), drums.Get_spOwnPattern());
}
