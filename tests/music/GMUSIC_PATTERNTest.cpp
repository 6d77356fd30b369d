// Step patterns and the built-in library: the lists and their values, the grids of drum, chord and
// progression patterns, copying, the notes of a drum grid, and the chord notes generated over the
// library's chord patterns.
#include "music/GMUSIC_PATTERN.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_CELLS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
constexpr qvNote kPitchClassE = static_cast<qvNote>(4);

boost::shared_ptr<QvPattern> Library(qvPatternUse eUse, int iValue) {
  return QvPattern::Get_spLibraryPattern(eUse, iValue);
}

// A row's 16 steps as the library tables spell them ("x.x. ....", digits for values).
std::string RowText(const QvPattern& pattern, unsigned ziRow) {
  std::string sz;
  for (unsigned zi = 1; zi <= QvPattern::kSteps; ++zi) {
    const int i = pattern.Get_iCell(ziRow, zi);
    sz += i == 0 ? '.' : static_cast<char>('0' + i);
    if (zi % 4 == 0 && zi < QvPattern::kSteps) sz += ' ';
  }
  return sz;
}
}  // namespace

TEST(QvPatternTest, TheLibraryHoldsEveryKindInValueOrderAndIsBuiltOnce) {
  QvPattern::Alloc_Patterns();
  const unsigned anSizes[QV_PATTERNUSE_COUNT] = {24, 13, 23, 35};
  std::vector<QvPattern*> vpFirst;
  for (int ziUse = 0; ziUse < QV_PATTERNUSE_COUNT; ++ziUse) {
    const auto& vsp = QvPattern::m_vspPatterns[ziUse];
    ASSERT_EQ(vsp.size(), anSizes[ziUse]);
    vpFirst.push_back(vsp.front().get());
    for (unsigned zi = 0; zi < vsp.size(); ++zi) {
      EXPECT_EQ(vsp[zi]->Get_ePatternUse(), ziUse);
      const int aiValues[4] = {vsp[zi]->Get_eDrumsPattern(), vsp[zi]->Get_eMelodyRhythm(), vsp[zi]->Get_eChordPattern(),
                               vsp[zi]->Get_eChordProgression()};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(aiValues[k], k == ziUse ? static_cast<int>(zi) : 0) << ziUse << " " << zi;
    }
  }
  QvPattern::Alloc_Patterns();
  for (int ziUse = 0; ziUse < QV_PATTERNUSE_COUNT; ++ziUse) {
    EXPECT_EQ(QvPattern::m_vspPatterns[ziUse].size(), anSizes[ziUse]);
    EXPECT_EQ(QvPattern::m_vspPatterns[ziUse].front().get(), vpFirst[ziUse]);
  }
  EXPECT_FALSE(Library(QV_PATTERNUSE_CHORD, 23));
  EXPECT_FALSE(Library(QV_PATTERNUSE_CHORD, -1));
  EXPECT_EQ(Library(QV_PATTERNUSE_CHORD, 8)->Get_wszName(), L"Up 2X");
}

TEST(QvPatternTest, DrumGridsHaveTheirRowsAndAccents) {
  // Rock Verse: hi-hats, snare and kick over the default accents.
  const boost::shared_ptr<QvPattern> spVerse = Library(QV_PATTERNUSE_DRUMS, 2);
  EXPECT_EQ(spVerse->Get_wszName(), L"Verse");
  EXPECT_EQ(spVerse->Get_nStepRows(false), 5u);
  EXPECT_EQ(spVerse->Get_nStepRows(true), 4u);
  EXPECT_EQ(RowText(*spVerse, QV_PATTERNTRACK_KICK_DRUM), "1.1. ..1. 1.1. ..1.");
  EXPECT_EQ(RowText(*spVerse, QV_PATTERNTRACK_ACCENT), "1.1. 1.1. 1.1. 1.1.");
  // HipHop 1st Half has no hi-hat row at all; Pop Count and User have no accents.
  const boost::shared_ptr<QvPattern> spHipHop = Library(QV_PATTERNUSE_DRUMS, 14);
  EXPECT_FALSE(spHipHop->Get_bRowPresent(QV_PATTERNTRACK_CLOSED_HIHAT));
  EXPECT_EQ(spHipHop->Get_nStepRows(false), 3u);
  EXPECT_FALSE(Library(QV_PATTERNUSE_DRUMS, 1)->Get_bRowPresent(QvPattern::kAccentRow));
  EXPECT_FALSE(Library(QV_PATTERNUSE_DRUMS, 23)->Get_bRowPresent(QvPattern::kAccentRow));
  // Song End lists its own accent row: one accent.
  EXPECT_EQ(RowText(*Library(QV_PATTERNUSE_DRUMS, 8), QvPattern::kAccentRow), "1... .... .... ....");
}

TEST(QvPatternTest, DrumNotesAreGeneralMidiPercussionWithUnaccentedStepsAtHalfVelocity) {
  QvPattern pattern(*Library(QV_PATTERNUSE_DRUMS, 2));
  qvNote ae[176];
  float afVelocity[176], afStart[176], afEnd[176];
  // Step 1: closed hi-hat (42) and kick (36), accented.
  ASSERT_EQ(pattern.Get_ePatternNotes_At_ziStep(0, ae, afVelocity), 2u);
  EXPECT_EQ(ae[0], 42);
  EXPECT_EQ(ae[1], 36);
  EXPECT_FLOAT_EQ(afVelocity[0], 0.5f);
  // Step 5 (beat 2): hi-hat and snare (38) on an accented step; step 4 holds nothing.
  ASSERT_EQ(pattern.Get_ePatternNotes_At_ziStep(4, ae, nullptr), 2u);
  EXPECT_EQ(ae[1], 38);
  EXPECT_EQ(pattern.Get_ePatternNotes_At_ziStep(3, ae, afVelocity), 0u);
  EXPECT_EQ(pattern.Get_ePatternNotes_At_ziStep(16, ae, afVelocity), 0u);
  // Over its 8-beat box a step lasts half a beat: the open hi-hat of step 3 starts on beat 1.
  const unsigned n = pattern.GetPatternNotes(ae, afStart, afEnd, afVelocity);
  EXPECT_EQ(n, 6u + 2u + 2u + 6u);
  const unsigned ziOpen = 6;  // after the six closed hi-hats
  EXPECT_EQ(ae[ziOpen], 46);
  EXPECT_FLOAT_EQ(afStart[ziOpen], 1.0f);
  EXPECT_FLOAT_EQ(afEnd[ziOpen], 1.5f);
  // Sixteenth hi-hats: the off-beat ones are unaccented and sound at half the velocity.
  QvPattern sixteenths(*Library(QV_PATTERNUSE_DRUMS, 3));
  ASSERT_EQ(sixteenths.Get_ePatternNotes_At_ziStep(1, ae, afVelocity), 1u);
  EXPECT_EQ(ae[0], 42);
  EXPECT_FLOAT_EQ(afVelocity[0], 0.25f);
  // Without accent row every hit keeps the velocity.
  QvPattern count(*Library(QV_PATTERNUSE_DRUMS, 1));
  ASSERT_EQ(count.Get_ePatternNotes_At_ziStep(4, ae, afVelocity), 1u);
  EXPECT_FLOAT_EQ(afVelocity[0], 0.5f);
}

TEST(QvPatternTest, ChordPatternsMarkOnsetsWithTheirNoteChoice) {
  const boost::shared_ptr<QvPattern> spPedal = Library(QV_PATTERNUSE_CHORD, 11);  // Pedal Low 2X
  EXPECT_EQ(RowText(*spPedal, 0), "1111 1111 1111 1111");
  EXPECT_EQ(RowText(*spPedal, 1), "1213 1412 1213 1412");
  const boost::shared_ptr<QvPattern> spUp = Library(QV_PATTERNUSE_CHORD, 1);  // Up 1X
  EXPECT_EQ(RowText(*spUp, 0), "1222 1222 1222 1222");
  EXPECT_EQ(RowText(*spUp, 1), "1... 2... 3... 4...");
  EXPECT_EQ(spUp->Get_iCell(2, 7), 128);
  // Unassigned sustains everywhere and starts nothing.
  EXPECT_EQ(RowText(*Library(QV_PATTERNUSE_CHORD, 0), 0), "2222 2222 2222 2222");
}

TEST(QvPatternTest, ProgressionPatternsHoldDegreesAndAccidentals) {
  const boost::shared_ptr<QvPattern> spBlues = Library(QV_PATTERNUSE_PROGRESSION, 13);
  const boost::shared_ptr<QvPattern> spBluesToo = Library(QV_PATTERNUSE_PROGRESSION, 15);
  EXPECT_EQ(RowText(*spBlues, 0), "1111 4411 5411 ....");
  EXPECT_EQ(RowText(*spBluesToo, 0), "1411 4411 5511 ....");
  const boost::shared_ptr<QvPattern> spModal = Library(QV_PATTERNUSE_PROGRESSION, 19);  // I bIII IV bVI bVII
  EXPECT_EQ(RowText(*spModal, 0), "1346 7... .... ....");
  EXPECT_EQ(RowText(*spModal, 1), "1212 2111 1111 1111");
  EXPECT_EQ(Library(QV_PATTERNUSE_PROGRESSION, 34)->Get_iCell(0, 1), 0);
  EXPECT_TRUE(Library(QV_PATTERNUSE_PROGRESSION, 34)->Get_bRowPresent(0));
}

TEST(QvPatternTest, CopiesAreNewItemsWithTheSameGrid) {
  QvPattern fresh(QV_DRUMSPATTERN_UNASSIGNED, nullptr);
  EXPECT_EQ(fresh.Get_nStepRows(false), 0u);
  EXPECT_EQ(fresh.Get_wszName(), L"");
  EXPECT_DOUBLE_EQ(fresh.Get_fBeat(QV_ITEMBEAT_DURATION), 8.0);

  const boost::shared_ptr<QvPattern> spSource = Library(QV_PATTERNUSE_DRUMS, 7);
  const boost::shared_ptr<QvPattern> spCopy = boost::static_pointer_cast<QvPattern>(spSource->Get_spNewCopy());
  EXPECT_NE(spCopy->Get_id().m_ziIndex, spSource->Get_id().m_ziIndex);
  std::uint8_t aSource[QvPattern::kGridBytes], aCopy[QvPattern::kGridBytes];
  spSource->Get_ziSteps(aSource);
  spCopy->Get_ziSteps(aCopy);
  EXPECT_TRUE(std::equal(aSource, aSource + QvPattern::kGridBytes, aCopy));
  EXPECT_EQ(spCopy->Get_wszName(), L"Fill");
  EXPECT_EQ(spCopy->Get_eDrumsPattern(), 7);

  QvPattern other(static_cast<qvChordProgression>(3), L"User");
  other.Set_ziSteps(aSource);
  EXPECT_EQ(other.Get_nStepRows(false), spSource->Get_nStepRows(false));
  EXPECT_FALSE(other.Assign(boost::shared_ptr<QvItem>()));
  boost::shared_ptr<QvItem> spChord(new QvChord());
  EXPECT_TRUE(other.Assign(spChord));
  EXPECT_EQ(other.Get_wszName(), L"User");
  EXPECT_TRUE(other.Assign(Library(QV_PATTERNUSE_PROGRESSION, 0)));
  EXPECT_EQ(other.Get_wszName(), L"Major Minor 1");
  EXPECT_EQ(other.Get_eChordProgression(), 0);
  EXPECT_EQ(other.Get_iCell(0, 2), QV_DEGREE_IV);
}

TEST(QvPatternTest, RowDistributionSpansTheGrid) {
  float af[18];
  QvPattern::GetRowDistribution(af, false);
  EXPECT_FLOAT_EQ(af[1], 0.0f);
  EXPECT_FLOAT_EQ(af[2], 0.0625f);
  EXPECT_FLOAT_EQ(af[17], 1.0f);
  QvPattern::GetRowDistribution(af, true);
  EXPECT_FLOAT_EQ(af[1], 0.15f);
  EXPECT_NEAR(af[17], 0.9996f, 1e-5);
}

// ---- Chord notes over the library's patterns ---------------------------------------------------

namespace {
struct GenNotes {
  qvNote ae[QvChord::kMaxGenNotes];
  float afStart[QvChord::kMaxGenNotes], afEnd[QvChord::kMaxGenNotes], afVelocity[QvChord::kMaxGenNotes];
  unsigned n = 0;
  explicit GenNotes(QvChord& chord) { n = chord.GetGenNotes(ae, afStart, afEnd, afVelocity); }
  std::vector<int> Notes() const { return std::vector<int>(ae, ae + n); }
};
}  // namespace

TEST(QvPatternTest, UpOnceArpeggiatesTheKeyboardTriadOnTheBeats) {
  // C major in root position, C4 E4 G4: lowest, second lowest, second highest, highest.
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  chord.Set_ziPattern(1, 0);
  ASSERT_TRUE(chord.Get_spPattern());
  const GenNotes gen(chord);
  EXPECT_EQ(gen.Notes(), (std::vector<int>{60, 64, 64, 67}));
  for (unsigned zi = 0; zi < gen.n; ++zi) {
    EXPECT_FLOAT_EQ(gen.afStart[zi], static_cast<float>(zi));
    EXPECT_LE(gen.afEnd[zi], gen.afStart[zi] + 1.0f);
    EXPECT_FLOAT_EQ(gen.afVelocity[zi], 128.0f / 255.0f);  // the step's byte, just above the chord's 0.5
  }
  // Down once on A minor's second inversion (E A C): the highest note first.
  QvChord minor(static_cast<qvNote>(57), QV_CHORD_MINOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  minor.CycleVoicing(QV_STEPSIGN_MINUS);  // from root position back to the last voicing
  minor.Set_ziPattern(2, 0);
  const GenNotes down(minor);
  ASSERT_EQ(down.n, 4u);
  EXPECT_EQ(std::set<int>(down.ae, down.ae + down.n).size(), 3u);
  for (unsigned zi = 0; zi < down.n; ++zi) EXPECT_TRUE(down.ae[zi] % 12 == 9 || down.ae[zi] % 12 == 0 || down.ae[zi] % 12 == 4);
  EXPECT_GT(down.ae[0], down.ae[3]);
}

TEST(QvPatternTest, GuitarUpTwiceWalksTheFingeringAndRingsToTheEnd) {
  // The open C shape x32010 sounds C3 E3 G3 C4 E4; the pattern's four notes keep the fifth G3.
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  unsigned ziPattern = 0;
  chord.Get_ziPattern(&ziPattern, nullptr);
  ASSERT_EQ(ziPattern, 8u);  // Up 2X
  const GenNotes gen(chord);
  EXPECT_EQ(gen.Notes(), (std::vector<int>{48, 52, 55, 60, 48, 52, 55, 60}));
  for (unsigned zi = 0; zi < gen.n; ++zi) EXPECT_FLOAT_EQ(gen.afStart[zi], 0.5f * zi);
  for (unsigned zi = 0; zi + 1 < gen.n; ++zi) EXPECT_FLOAT_EQ(gen.afEnd[zi], 4.0f - 0.0625f);
  EXPECT_FLOAT_EQ(gen.afEnd[gen.n - 1], 4.0f - 0.125f);
}

// A pattern of fewer notes than the fingering keeps what makes the chord: its bass, root, third and
// seventh, then the other tones before doublings. Pitch classes as theory spells the chords.
TEST(QvPatternTest, UpTwiceOnSixStringsKeepsTheRootThirdAndSeventh) {
  const struct {
    const char* szChord;
    int iRoot;
    qvChord eChord;
    const char* szFingering;
    std::set<int> played;  // pitch classes
    int iBass;             // MIDI note
  } cases[] = {
      {"Em 022000 (E B E G B E)", 4, QV_CHORD_MINOR, " 0 2 2 0 0 0 1\n", {4, 7, 11}, 40},
      {"G 320003 (G B D G B G)", 7, QV_CHORD_MAJOR, " 3 2 0 0 0 3 1\n", {7, 11, 2}, 43},
      {"E 022100 (E B E G# B E)", 4, QV_CHORD_MAJOR, " 0 2 2 1 0 0 1\n", {4, 8, 11}, 40},
      {"G7 320001 (G B D G B F)", 7, QV_CHORD_DOMINANT_7TH, " 3 2 0 0 0 1 1\n", {7, 11, 2, 5}, 43},
      {"E7 020100 (E B D G# B E)", 4, QV_CHORD_DOMINANT_7TH, " 0 2 0 1 0 0 1\n", {4, 8, 2, 11}, 40},
      {"Am7 x02010 (A E G C E)", 9, QV_CHORD_MINOR_7TH, " x 0 2 0 1 0 1\n", {9, 0, 4, 7}, 45},
  };
  for (const auto& c : cases) {
    QvChord chord(static_cast<qvNote>(c.iRoot), c.eChord, QV_CHORDINSTRUMENT_GUITAR, false);
    chord.ParseGuitarVoicings(c.szFingering);
    const GenNotes gen(chord);
    ASSERT_EQ(gen.n, 8u) << c.szChord;
    std::set<int> played;
    for (int note : gen.Notes()) played.insert(note % 12);
    EXPECT_EQ(played, c.played) << c.szChord;
    EXPECT_EQ(gen.ae[0], c.iBass) << c.szChord << ": the first note is the fingering's bass";
    for (unsigned zi = 1; zi < 4; ++zi) EXPECT_GT(gen.ae[zi], gen.ae[zi - 1]) << c.szChord << ": still walks up";
  }
  // The edges of a six-string chord are its bass and, in place of the doubled root, its third.
  QvChord em(kPitchClassE, QV_CHORD_MINOR, QV_CHORDINSTRUMENT_GUITAR, false);
  em.ParseGuitarVoicings(" 0 2 2 0 0 0 1\n");
  em.Set_ziPattern(20, 0);  // Edge 4
  const GenNotes edges(em);
  ASSERT_GE(edges.n, 2u);
  EXPECT_EQ(std::set<int>({edges.ae[0] % 12, edges.ae[1] % 12}), (std::set<int>{4, 7}));
  // A pattern that takes every note plays the fingering as it stands.
  em.Set_ziPattern(15, 0);  // All 2
  const GenNotes all(em);
  EXPECT_EQ(std::vector<int>(all.ae, all.ae + 6), (std::vector<int>{40, 47, 52, 55, 59, 64}));
}

TEST(QvPatternTest, AllSixteenOnSixStringsStopsAtSixtyFourNotes) {
  // E major 022100 rings on all six strings: E2 B2 E3 G#3 B3 E4.
  QvChord chord(kPitchClassE, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" 0 2 2 1 0 0 1\n");
  chord.Set_ziPattern(18, 0);
  const GenNotes gen(chord);
  ASSERT_EQ(gen.n, QvChord::kMaxGenNotes);
  EXPECT_EQ(std::vector<int>(gen.ae, gen.ae + 6), (std::vector<int>{40, 47, 52, 56, 59, 64}));
  EXPECT_FLOAT_EQ(gen.afStart[63], 2.5f);  // the eleventh step, cut short after four strings
}

TEST(QvPatternTest, ChordsWithoutALibraryPatternGenerateNothing) {
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  EXPECT_TRUE(chord.Get_spPattern());  // Unassigned exists but starts no note
  EXPECT_EQ(GenNotes(chord).n, 0u);
  chord.Set_ziPattern(QV_CHORDPATTERN_COUNT, 0);
  EXPECT_FALSE(chord.Get_spPattern());
  EXPECT_EQ(GenNotes(chord).n, 0u);
  // An eight-beat chord plays the pattern once in its first four beats.
  chord.Set_ziPattern(16, 0);  // All 4
  chord.Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);
  const GenNotes gen(chord);
  ASSERT_EQ(gen.n, 12u);
  EXPECT_FLOAT_EQ(gen.afStart[gen.n - 1], 3.0f);
}

TEST(QvPatternTest, TheDominantOfAKeyArpeggiatesItsOwnTriad) {
  // V in C is G major: the keyboard of a key-independent change plays G4 B4 B4 D5 over Up 1X, and
  // the guitar's Up 2X sounds only G, B and D.
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  spChange->Set_eDegree(QV_DEGREE_V);
  spChange->Apply_eChangeHandling();
  const boost::shared_ptr<QvChord> spKeyboard = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, 0));
  spKeyboard->Set_ziPattern(1, 0);
  EXPECT_EQ(GenNotes(*spKeyboard).Notes(), (std::vector<int>{67, 71, 71, 74}));
  const boost::shared_ptr<QvChord> spGuitar = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, 1));
  const GenNotes gen(*spGuitar);
  ASSERT_EQ(gen.n, 8u);
  for (unsigned zi = 0; zi < gen.n; ++zi) EXPECT_TRUE(gen.ae[zi] % 12 == 7 || gen.ae[zi] % 12 == 11 || gen.ae[zi] % 12 == 2);
}
