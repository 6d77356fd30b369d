/*
 * Checks the pattern half of QvMusicUtils: drum rows and their MIDI keys, row labels, the search
 * that turns rhythm steps into notes, and the name tables with their parsers. Enum values are
 * often cast from plain numbers, which ties the tests to the order of the tables as well as to
 * their text. The run search is the one function here that carries state between calls, through a
 * step counter the caller owns. The parsers differ in how they fail: the row parser falls back to
 * a default row, the others return false and leave the output alone.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

namespace {

using M = QvMusicUtils;

TEST(QvMusicUtilsPatterns, DrumRowsPlayTheirGeneralMidiKeys) {
  // Each drum row's key, checked against the General MIDI drum map of the sound vocabulary.
  struct {
    qvPatternTrack eTrack;
    const wchar_t* wszDrum;
  } rows[] = {{QV_PATTERNTRACK_CLOSED_HIHAT, L"Closed Hi Hat"}, {QV_PATTERNTRACK_OPEN_HIHAT, L"Open Hi Hat"},
              {QV_PATTERNTRACK_RIDE_CYMBAL, L"Ride Cymbal"},    {QV_PATTERNTRACK_CRASH_CYMBAL, L"Crash Cymbal"},
              {QV_PATTERNTRACK_HAND_CLAP, L"Hand Clap"},        {QV_PATTERNTRACK_HIGH_TOM, L"High Tom"},
              {QV_PATTERNTRACK_MID_TOM, L"Mid Tom"},            {QV_PATTERNTRACK_LOW_TOM, L"Low Tom"},
              {QV_PATTERNTRACK_SNARE_DRUM, L"Snare Drum"},      {QV_PATTERNTRACK_KICK_DRUM, L"Bass Drum"}};
  for (auto& r : rows) {
    // The key goes back to a percussion index by subtracting the first key, and that sound's name
    // must contain the drum. A row moved to a wrong key is caught by name, without a second table
    // of numbers.
    int iKey = M::Get_eNote_PatternTrack(r.eTrack);
    std::wstring wszSound = M::Get_wszGMPercussion(qvGMPercussion(iKey - QV_GMPERCUSSION_FIRST_KEY));
    EXPECT_NE(wszSound.find(r.wszDrum), std::wstring::npos) << M::Get_wszPatternTrack(r.eTrack, false);
  }
  EXPECT_EQ(M::Get_eNote_PatternTrack(QV_PATTERNTRACK_CLOSED_HIHAT), 42);
  EXPECT_EQ(M::Get_eNote_PatternTrack(QV_PATTERNTRACK_KICK_DRUM), 36);
  // Rim shot and accent are pinned by number because the General MIDI names of keys 40 and 35, a
  // snare and a bass drum, don't contain the row's name.
  EXPECT_EQ(M::Get_eNote_PatternTrack(QV_PATTERNTRACK_RIM_SHOT), 40);
  EXPECT_EQ(M::Get_eNote_PatternTrack(QV_PATTERNTRACK_ACCENT), 35);
  EXPECT_EQ(M::Get_wszPatternTrack(QV_PATTERNTRACK_SNARE_DRUM, false), L"Snare Drum");
  EXPECT_EQ(M::Get_wszPatternTrack(QV_PATTERNTRACK_SNARE_DRUM, true), L"SN");
}

TEST(QvMusicUtilsPatterns, RowParserReadsLongNamesOnly) {
  EXPECT_EQ(M::Get_ePatternTrack(L"KICK DRUM", false), QV_PATTERNTRACK_KICK_DRUM);
  EXPECT_EQ(M::Get_ePatternTrack(L"closed hi-hat", true), QV_PATTERNTRACK_CLOSED_HIHAT);
  EXPECT_EQ(M::Get_ePatternTrack(L"accent", false), QV_PATTERNTRACK_ACCENT);
  // No trimming is done here, and anything unknown, a short name or a null pointer gives the
  // closed hi-hat. A caller can't tell that fallback from a parsed closed hi-hat.
  EXPECT_EQ(M::Get_ePatternTrack(L" kick drum", false), QV_PATTERNTRACK_CLOSED_HIHAT);
  EXPECT_EQ(M::Get_ePatternTrack(L"KD", true), QV_PATTERNTRACK_CLOSED_HIHAT);
  EXPECT_EQ(M::Get_ePatternTrack(nullptr, false), QV_PATTERNTRACK_CLOSED_HIHAT);
  // The fallback can pass this round trip for one row at most; the others have to be recognised.
  for (int v = 0; v < QV_PATTERNTRACK_COUNT; ++v)
    EXPECT_EQ(M::Get_ePatternTrack(M::Get_wszPatternTrack(qvPatternTrack(v), false).c_str(), false), v);
}

TEST(QvMusicUtilsPatterns, GridRowsOfChordAndMelodyPatterns) {
  EXPECT_EQ(M::Get_wszChordPatternTrack(QV_CHORDINSTRUMENT_GUITAR, qvPatternTrack(1), false), L"Degree");
  EXPECT_EQ(M::Get_wszChordPatternTrack(QV_CHORDINSTRUMENT_KEYBOARD, qvPatternTrack(1), true), L"RO");
  for (int r = 0; r < QV_PATTERNTRACK_COUNT; ++r) {
    EXPECT_EQ(M::Get_wszChordPatternTrack(QV_CHORDINSTRUMENT_GUITAR, qvPatternTrack(r), false),
              M::Get_wszChordPatternTrack(QV_CHORDINSTRUMENT_KEYBOARD, qvPatternTrack(r), false));
    // Chord and melody grids use rows 0 to 2. The later rows still have labels, so a caller can
    // loop over the full row count.
    if (r >= 3) {
      EXPECT_EQ(M::Get_wszMelodyRhythmTrack(qvPatternTrack(r), false), L"Unused");
      EXPECT_EQ(M::Get_wszChordPatternTrack(QV_CHORDINSTRUMENT_BASS, qvPatternTrack(r), true), L"XX");
    }
  }
  EXPECT_EQ(M::Get_wszMelodyRhythmTrack(qvPatternTrack(0), false), L"State");
  EXPECT_EQ(M::Get_wszMelodyRhythmTrack(qvPatternTrack(2), true), L"RO");
}

TEST(QvMusicUtilsPatterns, RunsOfStepsMakeNotes) {
  const qvRhythmState O = QV_RHYTHMSTATE_OFF, N = QV_RHYTHMSTATE_ON, S = QV_RHYTHMSTATE_SUSTAIN;
  // Steps count from 1. An "on" starts a run and sustains extend it, so step 7 starts a new note
  // although step 6 is also on: the runs are 2-4, 6-6 and 7-8.
  std::vector<qvRhythmState> row = {O, N, S, S, O, N, N, S};
  unsigned step = 1;
  int first = -1, last = -1;
  struct {
    int first, last;
  } runs[] = {{2, 4}, {6, 6}, {7, 8}};
  for (auto& r : runs) {
    ASSERT_TRUE(M::Find_ziRunMinMax(step, row, first, last));
    EXPECT_EQ(first, r.first);
    EXPECT_EQ(last, r.last);
    EXPECT_EQ(step, unsigned(r.last));
    // The search leaves the counter on the last step of the run, so the caller has to move past it
    // before searching again.
    ++step;
  }
  // A failed search must not write the bounds, and -7 can't be a step number. The counter ends one
  // past the row, 8 + 1 = 9.
  first = last = -7;
  EXPECT_FALSE(M::Find_ziRunMinMax(step, row, first, last));
  EXPECT_EQ(step, 9u);
  EXPECT_EQ(first, -7);
  // A sustain that follows no "on" belongs to no run; no "on" at all ends at once.
  std::vector<qvRhythmState> quiet = {S, S, O, S};
  step = 1;
  EXPECT_FALSE(M::Find_ziRunMinMax(step, quiet, first, last));
  EXPECT_EQ(step, 5u);
  std::vector<qvRhythmState> empty;
  step = 1;
  EXPECT_FALSE(M::Find_ziRunMinMax(step, empty, first, last));
  // One past the end of an empty row is step 1, where the search began.
  EXPECT_EQ(step, 1u);
  std::vector<qvRhythmState> tail = {O, O, O, N, S};
  step = 0;  // a 0 is read as the first step
  EXPECT_TRUE(M::Find_ziRunMinMax(step, tail, first, last));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
}

TEST(QvMusicUtilsPatterns, ParsersOfStatesStylesAndDrumPatterns) {
  qvRhythmState eState = QV_RHYTHMSTATE_OFF;
  EXPECT_TRUE(M::Get_eRhythmState(L" Sustain ", &eState));
  EXPECT_EQ(eState, QV_RHYTHMSTATE_SUSTAIN);
  EXPECT_FALSE(M::Get_eRhythmState(L"hold", &eState));
  EXPECT_EQ(eState, QV_RHYTHMSTATE_SUSTAIN);
  qvDrumsPattern eDrums = QV_DRUMSPATTERN_USER;
  EXPECT_TRUE(M::Get_eDrumsPattern(L"hiphop 1st half", &eDrums));
  EXPECT_EQ(eDrums, 14);
  EXPECT_TRUE(M::Get_eDrumsPattern(L"Reaggea Alt 2nd Half", &eDrums));
  EXPECT_EQ(eDrums, 21);
  // "Verse" is the short name of pattern 2, as seen below, and the drum parser does not take it.
  EXPECT_FALSE(M::Get_eDrumsPattern(L"Verse", &eDrums));
  EXPECT_EQ(eDrums, 21);
  // Patterns 14 and 16 share a long name, so a round trip by name like the one for rhythm styles
  // can't hold for both.
  EXPECT_EQ(M::Get_wszDrumsPattern(qvDrumsPattern(16), false), M::Get_wszDrumsPattern(qvDrumsPattern(14), false));
  EXPECT_EQ(M::Get_wszDrumsPattern(qvDrumsPattern(2), true), L"Verse");
  qvRhythmStyle eStyle = QV_RHYTHMSTYLE_POP;
  EXPECT_TRUE(M::Get_eRhythmStyle(L"  JAZZ", &eStyle));
  EXPECT_EQ(eStyle, QV_RHYTHMSTYLE_JAZZ);
  EXPECT_FALSE(M::Get_eRhythmStyle(L"Polka", &eStyle));
  for (int v = 0; v < QV_RHYTHMSTYLE_COUNT; ++v) {
    ASSERT_TRUE(M::Get_eRhythmStyle(M::Get_wszRhythmStyle(qvRhythmStyle(v)).c_str(), &eStyle));
    EXPECT_EQ(eStyle, v);
  }
}

TEST(QvMusicUtilsPatterns, ProgressionsCarryTheirDegrees) {
  EXPECT_EQ(M::Get_wszChordProgression(qvChordProgression(16), false), L"16 Bar Blues B3");
  EXPECT_EQ(M::Get_wszChordProgression(qvChordProgression(16), true), L"16 Bar Blues");
  EXPECT_EQ(M::Get_wszChordProgressionDegrees(qvChordProgression(2)), L"vi - IV - I - V");
  EXPECT_EQ(M::Get_wszChordProgressionDegrees(QV_CHORDPROGRESSION_USER), L"User");
  EXPECT_EQ(M::Get_wszChordProgression(qvChordProgression(31), false), L"Mixed 1       : i - iv - bVI - V");
  // Where the long name shows the degrees, they are the degree text.
  for (int v = 0; v < QV_CHORDPROGRESSION_COUNT; ++v) {
    std::wstring wszLong = M::Get_wszChordProgression(qvChordProgression(v), false);
    std::size_t nColon = wszLong.find(L": ");
    // Names without degrees, such as "16 Bar Blues B3", have nothing to compare.
    if (nColon == std::wstring::npos) continue;
    EXPECT_EQ(wszLong.substr(nColon + 2), M::Get_wszChordProgressionDegrees(qvChordProgression(v))) << v;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // long name begins with the short one.
    EXPECT_EQ(wszLong.rfind(M::Get_wszChordProgression(qvChordProgression(v), true), 0), 0u) << v;
  }
}

TEST(QvMusicUtilsPatterns, NameTables) {
  // An entry inserted into one of these tables shifts the ones after it, and the numbered rows
  // here then fail.
  EXPECT_EQ(M::Get_wszChordPattern(qvChordPattern(3)), L"Alberti 1X");
  EXPECT_EQ(M::Get_wszChordPattern(qvChordPattern(22)), L"Edge 16");
  EXPECT_EQ(M::Get_wszMelodyRhythm(qvMelodyRhythm(11)), L"Sync Drums ClosedHat");
  EXPECT_EQ(M::Get_wszMelodyPitch(qvMelodyPitch(8)), L"Lead Melody Doubling");
  EXPECT_EQ(M::Get_wszArpeggiator(QV_ARPEGGIATOR_DOWN_AND_UP), L"Down and Up");
  EXPECT_EQ(M::Get_wszOrder(qvOrder(7)), L"Multi Center");
  EXPECT_EQ(M::Get_wszProgressionMethod(qvProgressionMethod(11), true), L"Comb");
  EXPECT_EQ(M::Get_wszProgressionMethod(qvProgressionMethod(0), false), L"Circle of fifths");
  EXPECT_EQ(M::Get_wszChordNotation(QV_CHORDNOTATION_NAMES, false), L"Names - Am///");
  EXPECT_EQ(M::Get_wszMusicPreset(QV_MUSICPRESET_USER), L"User");
  EXPECT_EQ(M::Get_wszMusicPresetValue(QV_MUSICPRESETVALUE_PAN), L"Pan");
  EXPECT_EQ(M::Get_wszRhythmState(QV_RHYTHMSTATE_ON), L"on");
}

}  // namespace
