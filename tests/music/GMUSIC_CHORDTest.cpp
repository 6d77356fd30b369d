// Chord items: voicing search and order, the pitches of a voicing from string and fret, selection
// and stepping, roots and octaves, names, and the notes generated over a chord pattern.
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "basics/QvUtf8.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

constexpr qvNote kA3 = static_cast<qvNote>(57);
constexpr qvNote kG4 = static_cast<qvNote>(67);

std::set<int> PitchClasses(const qvNote* pe, unsigned n) {
  std::set<int> s;
  for (unsigned zi = 0; zi < n; ++zi) s.insert(((pe[zi] % 12) + 12) % 12);
  return s;
}

// A chord change owned the way a section owns it, so that its chords can reach it.
boost::shared_ptr<QvChange> OwnedChange() {
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spChange->UpdateChildrenIds();
  return spChange;
}
}  // namespace

unsigned PatternOf(qvChordInstrument eInstrument) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, eInstrument, true);
  unsigned ziPattern = 99, ziArpeggiator = 99;
  chord.Get_ziPattern(&ziPattern, &ziArpeggiator);
  return ziPattern;
}

TEST(QvChordTest, GuitarAndBassChordsStartOnTheUp2XPatternKeyboardOnNone) {
  EXPECT_EQ(PatternOf(QV_CHORDINSTRUMENT_GUITAR), 8u);
  EXPECT_EQ(PatternOf(QV_CHORDINSTRUMENT_BASS), 8u);
  EXPECT_EQ(PatternOf(QV_CHORDINSTRUMENT_KEYBOARD), 0u);
}

TEST(QvChordTest, KeyboardVoicingsAreRootPositionAndTwoInversionsOfTheTriad) {
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  ASSERT_EQ(chord.Get_nVoicings(), 3u);
  // C major: C E G, then E in the bass, then G in the bass.
  const int aiBass[3] = {0, 4, 7};
  for (unsigned zi = 0; zi < 3; ++zi) {
    qvNote ae[6];
    const unsigned n = chord.GetVoicingNotes(zi, ae, nullptr, false);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(PitchClasses(ae, n), (std::set<int>{0, 4, 7}));
    EXPECT_EQ(*std::min_element(ae, ae + n) % 12, aiBass[zi]);
    EXPECT_EQ(ae[0] % 12, aiBass[zi]);
  }
}

TEST(QvChordTest, FingeringGivesThePitchesOfItsStringsAndFrets) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  ASSERT_EQ(chord.Get_nVoicings(), 1u);
  qvNote ae[6];
  int aiPairs[6][2];
  ASSERT_EQ(chord.GetVoicingNotes(0, ae, aiPairs, false), 5u);
  // A string fret 3 = C3, D string fret 2 = E3, open G3, B string fret 1 = C4, open E4.
  const int aiExpected[5] = {48, 52, 55, 60, 64};
  const int aiStringFret[5][2] = {{1, 3}, {2, 2}, {3, 0}, {4, 1}, {5, 0}};
  for (int zi = 0; zi < 5; ++zi) {
    EXPECT_EQ(ae[zi], aiExpected[zi]);
    EXPECT_EQ(aiPairs[zi][0], aiStringFret[zi][0]);
    EXPECT_EQ(aiPairs[zi][1], aiStringFret[zi][1]);
  }
}

TEST(QvChordTest, FretsAboveTheBaseFretCountFromIt) {
  // An A-shape barre of D major at the fifth fret: x 5 7 7 7 5, written relative to base 5.
  QvChord chord(static_cast<qvNote>(2), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 1 3 3 3 1 5\n");
  qvNote ae[6];
  const unsigned n = chord.GetVoicingNotes(0, ae, nullptr, false);
  ASSERT_EQ(n, 5u);
  EXPECT_EQ(ae[0], 45 + 5);  // D3 on the A string
  EXPECT_EQ(PitchClasses(ae, n), (std::set<int>{2, 6, 9}));
}

TEST(QvChordTest, BassChordsReadTheFourLowStringsAtBassPitch) {
  // A bass in standard tuning: E1 A1 D2 G2, an octave below the guitar's four low strings.
  const int aiBassOpen[4] = {28, 33, 38, 43};
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_BASS, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n 1 3 3 2 1 1 8\n");
  qvNote ae[6];
  int aiPairs[6][2];
  ASSERT_EQ(chord.GetVoicingNotes(0, ae, aiPairs, false), 3u);
  const int aiExpected[3] = {aiBassOpen[1] + 3, aiBassOpen[2] + 2, aiBassOpen[3] + 0};
  for (int zi = 0; zi < 3; ++zi) {
    EXPECT_EQ(ae[zi], aiExpected[zi]);
    EXPECT_EQ(ae[zi], aiBassOpen[aiPairs[zi][0]] + aiPairs[zi][1]);
  }
  EXPECT_EQ(ae[0], 36);
  EXPECT_EQ(ae[1], 40);
  EXPECT_EQ(ae[2], 43);
  // The barre at the eighth fret: C2 G2 C3 E3 on the bass.
  ASSERT_EQ(chord.GetVoicingNotes(1, ae, nullptr, true), 4u);
  EXPECT_EQ(ae[0], 28 + 8);
  EXPECT_EQ(ae[3], 43 + 9);
  // A guitar chord of the same fingering sounds an octave higher.
  QvChord guitar(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  guitar.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  qvNote aeGuitar[6];
  ASSERT_EQ(guitar.GetVoicingNotes(0, aeGuitar, nullptr, false), 5u);
  EXPECT_EQ(aeGuitar[0], 36 + 12);
}

TEST(QvChordTest, GeneratorVoicingsSoundOnlyChordTonesAndComeOrderedByBaseFret) {
  struct Case {
    int iRoot;
    qvChord eChord;
    std::set<int> tones;
  };
  const Case aCases[] = {{0, QV_CHORD_MAJOR, {0, 4, 7}}, {7, QV_CHORD_MAJOR, {7, 11, 2}}, {9, QV_CHORD_MINOR, {9, 0, 4}}};
  for (const Case& c : aCases) {
    QvChord chord(static_cast<qvNote>(c.iRoot), c.eChord, QV_CHORDINSTRUMENT_GUITAR, true);
    ASSERT_GT(chord.Get_nVoicings(), 0u) << c.iRoot;
    EXPECT_LE(chord.Get_nVoicings(), 15u);
    for (unsigned zi = 0; zi < chord.Get_nVoicings(); ++zi) {
      qvNote ae[6];
      const unsigned n = chord.GetVoicingNotes(zi, ae, nullptr, false);
      for (int pc : PitchClasses(ae, n)) EXPECT_TRUE(c.tones.count(pc)) << c.iRoot << " voicing " << zi;
      if (zi > 0) {
        EXPECT_LE(chord.Get_Voicing(zi - 1).m_iEntry[6], chord.Get_Voicing(zi).m_iEntry[6]);
      }
    }
  }
}

namespace {
// Every chord type of the chord table as theory spells it: semitones above the root, and whether
// its number stacks a ninth under it that guitarists may leave out, as they leave out the perfect
// fifth of a chord of four or more tones: the 13th chords. An 11th chord keeps its ninth in every
// shape, the thinned ones its voicing list takes in included.
struct qvFormula {
  qvChord eChord;
  std::set<int> intervals;
  bool bStackedNinth;
};
const qvFormula kFormulas[] = {
    {QV_CHORD_MAJOR, {0, 4, 7}, false},
    {QV_CHORD_MINOR, {0, 3, 7}, false},
    {QV_CHORD_5, {0, 7}, false},
    {QV_CHORD_DOMINANT_7TH, {0, 4, 7, 10}, false},
    {QV_CHORD_MAJOR_7TH, {0, 4, 7, 11}, false},
    {QV_CHORD_MINOR_7TH, {0, 3, 7, 10}, false},
    {QV_CHORD_MINOR_MAJOR_7TH, {0, 3, 7, 11}, false},
    {QV_CHORD_SUS4, {0, 5, 7}, false},
    {QV_CHORD_SUS2, {0, 2, 7}, false},
    {QV_CHORD_MAJOR_6TH, {0, 4, 7, 9}, false},
    {QV_CHORD_MINOR_6TH, {0, 3, 7, 9}, false},
    {QV_CHORD_9, {0, 4, 7, 10, 2}, false},
    {QV_CHORD_MINOR_9, {0, 3, 7, 10, 2}, false},
    {QV_CHORD_MAJOR_9, {0, 4, 7, 11, 2}, false},
    {QV_CHORD_MINOR_MAJOR_9, {0, 3, 7, 11, 2}, false},
    {QV_CHORD_11, {0, 4, 7, 10, 2, 5}, false},
    {QV_CHORD_MINOR_11, {0, 3, 7, 10, 2, 5}, false},
    {QV_CHORD_MAJOR_11, {0, 4, 7, 11, 2, 5}, false},
    {QV_CHORD_MINOR_MAJOR_11, {0, 3, 7, 11, 2, 5}, false},
    {QV_CHORD_13, {0, 4, 7, 10, 2, 9}, true},
    {QV_CHORD_MINOR_13, {0, 3, 7, 10, 2, 9}, true},
    {QV_CHORD_MAJOR_13, {0, 4, 7, 11, 2, 9}, true},
    {QV_CHORD_MINOR_MAJOR_13, {0, 3, 7, 11, 2, 9}, true},
    {QV_CHORD_ADD9, {0, 4, 7, 2}, false},
    {QV_CHORD_MINOR_ADD9, {0, 3, 7, 2}, false},
    {QV_CHORD_6ADD9, {0, 4, 7, 9, 2}, false},
    {QV_CHORD_MINOR_6ADD9, {0, 3, 7, 9, 2}, false},
    {QV_CHORD_DOMINANT_7TH_ADD11, {0, 4, 7, 10, 5}, false},
    {QV_CHORD_MAJOR_7TH_ADD11, {0, 4, 7, 11, 5}, false},
    {QV_CHORD_MINOR_7TH_ADD11, {0, 3, 7, 10, 5}, false},
    {QV_CHORD_MINOR_MAJOR_7TH_ADD11, {0, 3, 7, 11, 5}, false},
    {QV_CHORD_DOMINANT_7TH_ADD13, {0, 4, 7, 10, 9}, false},
    {QV_CHORD_MAJOR_7TH_ADD13, {0, 4, 7, 11, 9}, false},
    {QV_CHORD_MINOR_7TH_ADD13, {0, 3, 7, 10, 9}, false},
    {QV_CHORD_MINOR_MAJOR_7TH_ADD13, {0, 3, 7, 11, 9}, false},
    {QV_CHORD_HALF_DIMINISHED, {0, 3, 6, 10}, false},
    {QV_CHORD_7B5, {0, 4, 6, 10}, false},
    {QV_CHORD_AUGMENTED_7TH, {0, 4, 8, 10}, false},
    {QV_CHORD_7B9, {0, 4, 7, 10, 1}, false},
    {QV_CHORD_7SHARP9, {0, 4, 7, 10, 3}, false},
    {QV_CHORD_7SHARP5B9, {0, 4, 8, 10, 1}, false},
    {QV_CHORD_M7SHARP5, {0, 3, 8, 10}, false},
    {QV_CHORD_M7B9, {0, 3, 7, 10, 1}, false},
    {QV_CHORD_9SHARP11, {0, 4, 7, 10, 2, 6}, false},
    {QV_CHORD_9B13, {0, 4, 7, 10, 2, 8}, false},
    {QV_CHORD_6SUS4, {0, 5, 7, 9}, false},
    {QV_CHORD_7SUS4, {0, 5, 7, 10}, false},
    {QV_CHORD_MAJOR_7TH_SUS4, {0, 5, 7, 11}, false},
    {QV_CHORD_9SUS4, {0, 5, 7, 10, 2}, false},
    {QV_CHORD_MAJOR_9_SUS4, {0, 5, 7, 11, 2}, false},
};
static_assert(sizeof(kFormulas) / sizeof(kFormulas[0]) == QV_CHORD_COUNT, "one formula per chord type");

// The intervals a fingering may not leave out: all but the perfect fifth of a chord of four or
// more tones and a stacked ninth.
std::set<int> Required(const qvFormula& f) {
  std::set<int> required = f.intervals;
  if (f.intervals.size() >= 4) required.erase(7);
  if (f.bStackedNinth) required.erase(2);
  return required;
}

std::string Intervals(const std::set<int>& pitchClasses, int iRoot) {
  std::string sz;
  for (int pc : pitchClasses) sz += " " + std::to_string((pc - iRoot + 12) % 12);
  return sz;
}
}  // namespace

// The chord item's own path: its name, the guitar generator and the fingerings read back. Every
// guitar fingering sounds the chord's root, third, seventh and named tones and nothing foreign; every
// bass fingering stands on the root.
TEST(QvChordTest, EveryChordTypeOnFiveRootsSoundsItsFormula) {
  for (const int iRoot : {0, 2, 4, 7, 10}) {
    for (const qvFormula& f : kFormulas) {
      ASSERT_EQ(&f - kFormulas, f.eChord);
      const std::set<int> required = Required(f);
      for (const qvChordInstrument eInstrument : {QV_CHORDINSTRUMENT_GUITAR, QV_CHORDINSTRUMENT_BASS}) {
        QvChord chord(static_cast<qvNote>(48 + iRoot), f.eChord, eInstrument, true);
        const std::string szChord = QvUtf8::Encode(chord.Get_wszName()) +
                                    (eInstrument == QV_CHORDINSTRUMENT_BASS ? " on the bass" : " on the guitar");
        EXPECT_GT(chord.Get_nVoicings(), 0u) << szChord;
        for (unsigned zi = 0; zi < chord.Get_nVoicings(); ++zi) {
          qvNote ae[6];
          const unsigned n = chord.GetVoicingNotes(zi, ae, nullptr, false);
          ASSERT_GT(n, 0u) << szChord;
          const std::set<int> sounding = PitchClasses(ae, n);
          for (int pc : sounding)
            EXPECT_TRUE(f.intervals.count((pc - iRoot + 12) % 12)) << szChord << " " << zi << ":" << Intervals(sounding, iRoot);
          if (eInstrument == QV_CHORDINSTRUMENT_GUITAR) {
            for (int i : required)
              EXPECT_TRUE(sounding.count((iRoot + i) % 12)) << szChord << " " << zi << " lacks " << i << ":" << Intervals(sounding, iRoot);
          } else {
            EXPECT_EQ(*std::min_element(ae, ae + n) % 12, iRoot) << szChord << " " << zi << ":" << Intervals(sounding, iRoot);
          }
        }
      }
    }
  }
}

// A bass chord stands on its root, in the common open keys as much as in the others: C and Am would
// otherwise take the guitar's E in the bass, F its A, G's low strings no G and Dm's no D.
TEST(QvChordTest, BassChordsStandOnTheirRoot) {
  const struct {
    int iRoot;
    qvChord eChord;
  } cases[] = {{0, QV_CHORD_MAJOR}, {9, QV_CHORD_MINOR}, {5, QV_CHORD_MAJOR}, {7, QV_CHORD_MAJOR},
               {2, QV_CHORD_MINOR}, {4, QV_CHORD_MINOR}, {11, QV_CHORD_HALF_DIMINISHED}, {1, QV_CHORD_13},
               // no guitar fingering of these stands on the root: the bass builds its own
               {0, QV_CHORD_5}, {0, QV_CHORD_13}, {0, QV_CHORD_AUGMENTED_7TH}};
  for (const auto& c : cases) {
    QvChord chord(static_cast<qvNote>(48 + c.iRoot), c.eChord, QV_CHORDINSTRUMENT_BASS, true);
    const std::string szChord = QvUtf8::Encode(chord.Get_wszName());
    ASSERT_GT(chord.Get_nVoicings(), 0u) << szChord;
    qvNote ae[6];
    const unsigned n = chord.GetVoicingNotes(chord.Get_ziVoicing(), ae, nullptr, false);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(*std::min_element(ae, ae + n) % 12, c.iRoot) << szChord;
    EXPECT_GE(std::set<int>(ae, ae + n).size(), 3u) << szChord << ": root and two more notes above it";
  }
  // A fingering whose low strings put the third lowest is not a bass chord: C/E 032010.
  QvChord chord(static_cast<qvNote>(48), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_BASS, false);
  chord.ParseGuitarVoicings(" 0 3 2 0 1 0 1\n x 3 2 0 1 0 1\n");
  ASSERT_EQ(chord.Get_nVoicings(), 1u);
  EXPECT_EQ(chord.Get_Voicing(0).m_iEntry[0], -1);
}

// A new chord takes the voicings kept from the first search of its root, chord type and
// instrument; a chord moved from another root searches again. Both must agree, for each instrument
// on the same root and type (the three are searched differently) and for two octaves of one root
// (a keyboard's voicings are absolute).
TEST(QvChordTest, AKeptSearchGivesWhatASearchGivesForItsRootTypeAndInstrument) {
  struct qvCase {
    int iRoot;
    qvChord eChord;
  } aCases[] = {{62, QV_CHORD_MINOR_7TH}, {50, QV_CHORD_MINOR_7TH}, {67, QV_CHORD_DOMINANT_7TH}, {64, QV_CHORD_SUS4}};
  for (const qvChordInstrument eInstrument : {QV_CHORDINSTRUMENT_GUITAR, QV_CHORDINSTRUMENT_BASS, QV_CHORDINSTRUMENT_KEYBOARD}) {
    for (const qvCase& c : aCases) {
      const QvChord kept(static_cast<qvNote>(c.iRoot), c.eChord, eInstrument, true);
      const QvChord again(static_cast<qvNote>(c.iRoot), c.eChord, eInstrument, true);
      QvChord moved(static_cast<qvNote>(c.iRoot + 1), QV_CHORD_MAJOR, eInstrument, true);
      moved.Set_eNote(static_cast<qvNote>(c.iRoot), false);
      moved.Set_eChord(c.eChord);
      moved.FindChordVoicings();
      ASSERT_GT(moved.Get_nVoicings(), 0u) << c.iRoot << " " << eInstrument;
      for (const QvChord* pChord : {&kept, &again}) {
        ASSERT_EQ(pChord->Get_nVoicings(), moved.Get_nVoicings()) << c.iRoot << " " << eInstrument;
        for (unsigned zi = 0; zi < moved.Get_nVoicings(); ++zi)
          EXPECT_TRUE(std::equal(std::begin(pChord->Get_Voicing(zi).m_iEntry), std::end(pChord->Get_Voicing(zi).m_iEntry),
                                 std::begin(moved.Get_Voicing(zi).m_iEntry)))
              << c.iRoot << " " << eInstrument << " voicing " << zi;
      }
    }
  }
}

TEST(QvChordTest, VoicingsSortByBaseFretThenLowStringsMutedFirst) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" 1 3 3 2 1 1 8\n 0 3 2 0 1 0 1\n x 3 2 0 1 0 1\n");
  ASSERT_EQ(chord.Get_nVoicings(), 3u);
  EXPECT_EQ(chord.Get_Voicing(0).m_iEntry[0], -1);
  EXPECT_EQ(chord.Get_Voicing(1).m_iEntry[0], 0);
  EXPECT_EQ(chord.Get_Voicing(2).m_iEntry[6], 8);
}

TEST(QvChordTest, AtMostFifteenVoicingsAndTheErrorLineIsSkipped) {
  std::string sz;
  for (int zi = 0; zi < 20; ++zi) sz += " x 3 2 0 1 0 1\n";
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(sz);
  EXPECT_EQ(chord.Get_nVoicings(), 15u);

  QvChord other(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  other.ParseGuitarVoicings("Error parsing chord c: unknown\n x 3 2 0 1 0 1\n");
  ASSERT_EQ(other.Get_nVoicings(), 1u);
  EXPECT_EQ(other.Get_Voicing(0).m_iEntry[0], -1);
  EXPECT_EQ(other.Get_Voicing(0).m_iEntry[1], 3);
}

TEST(QvChordTest, WithoutVoicingsNoNotesAreReadFromAStaleRecord) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  chord.ParseGuitarVoicings("");
  EXPECT_EQ(chord.Get_nVoicings(), 0u);
  EXPECT_EQ(chord.Get_ziVoicing(), 0u);
  qvNote ae[6];
  EXPECT_EQ(chord.GetVoicingNotes(chord.Get_ziVoicing(), ae, nullptr, true), 0u);
  EXPECT_EQ(chord.Get_wszSlashName(), chord.Get_wszName());
  chord.CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(chord.Get_ziVoicing(), 0u);
}

TEST(QvChordTest, CycleVoicingStepsOneAtATimeAndWraps) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n x 3 2 0 1 0 2\n x 3 2 0 1 0 3\n x 3 2 0 1 0 4\n x 3 2 0 1 0 5\n");
  ASSERT_EQ(chord.Get_nVoicings(), 5u);
  chord.CycleVoicing(QV_STEPSIGN_PLUS);
  EXPECT_EQ(chord.Get_ziVoicing(), 1u);
  chord.CycleVoicing(QV_STEPSIGN_MINUS);  // from the second voicing back to the first
  EXPECT_EQ(chord.Get_ziVoicing(), 0u);
  chord.CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(chord.Get_ziVoicing(), 4u);
  chord.CycleVoicing(QV_STEPSIGN_PLUS);
  EXPECT_EQ(chord.Get_ziVoicing(), 0u);
}

TEST(QvChordTest, SelectsTheVoicingThatFretsAStringAtAPosition) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n x 1 3 3 3 1 3\n");
  chord.SelStringFretVoicing(1, 2);  // the A string at its third fret, counted from 0
  EXPECT_EQ(chord.Get_ziVoicing(), 0u);
  chord.SelStringFretVoicing(2, 4);  // the D string at the fifth fret
  EXPECT_EQ(chord.Get_ziVoicing(), 1u);
  chord.SelStringFretVoicing(0, 9);
  EXPECT_EQ(chord.Get_ziVoicing(), 1u);
}

TEST(QvChordTest, PitchClassRootsOfKeyIndependentChangesSoundInTheChordOctave) {
  const boost::shared_ptr<QvChange> spChange = OwnedChange();
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, 0));
  ASSERT_TRUE(spChord);
  spChord->Set_eNote(QV_NOTE_PITCHCLASS_C, false);
  spChord->FindChordVoicings();
  ASSERT_EQ(spChord->Get_eOctave(), QV_OCTAVE_4);
  for (unsigned zi = 0; zi < spChord->Get_nVoicings(); ++zi) {
    qvNote ae[6];
    const unsigned n = spChord->GetVoicingNotes(zi, ae, nullptr, true);
    ASSERT_EQ(n, 3u);
    // One chord within the octave of middle C and the one above it.
    EXPECT_GE(*std::min_element(ae, ae + n), 60);
    EXPECT_LT(*std::max_element(ae, ae + n), 84);
    EXPECT_EQ(PitchClasses(ae, n), (std::set<int>{0, 4, 7}));
  }
}

TEST(QvChordTest, OctaveMovesTheRootOfADirectChordOnly) {
  QvChord chord(kG4, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.Set_eOctave(QV_OCTAVE_3);
  EXPECT_EQ(chord.Get_eNote(), 55);

  const boost::shared_ptr<QvChange> spChange = OwnedChange();
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  const boost::shared_ptr<QvItem> spChord = spChange->Get_spItem(0, 1);
  spChord->Set_eNote(kG4);
  spChord->Set_eOctave(QV_OCTAVE_3);
  EXPECT_EQ(spChord->Get_eNote(), 67);
  EXPECT_EQ(spChord->Get_eOctave(), QV_OCTAVE_3);
}

TEST(QvChordTest, RootStepsWrapWithinTheOctave) {
  struct Case {
    int iFrom;
    qvStepSign eSign;
    int iTo;
  } const aCases[] = {
      {71, QV_STEPSIGN_PLUS, 60}, {60, QV_STEPSIGN_MINUS, 71}, {0, QV_STEPSIGN_MINUS, 11}, {64, QV_STEPSIGN_PLUS, 65}};
  for (const Case& c : aCases) {
    QvChord chord(static_cast<qvNote>(c.iFrom), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
    chord.CycleRootNote(c.eSign, false);
    EXPECT_EQ(chord.Get_eNote(), c.iTo) << c.iFrom;
  }
}

TEST(QvChordTest, SlashNameOnlyWhenTheBassIsNotTheRoot) {
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  EXPECT_EQ(chord.Get_wszName(), L"C");
  EXPECT_EQ(chord.GetVoicing_wszSlashName(0), L"C");
  EXPECT_EQ(chord.GetVoicing_wszSlashName(1), L"C/E");
  EXPECT_EQ(chord.GetVoicing_wszSlashName(2), L"C/G");
  EXPECT_EQ(chord.GetVoicing_wszNotes(1, false, true), L"E-G-(C)");
  QvChord minor(kA3, QV_CHORD_MINOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  EXPECT_EQ(minor.Get_wszName(), L"Am");
}

TEST(QvChordTest, CopiesAreNewItemsWithTheSameChord) {
  QvChord chord(static_cast<qvNote>(62), QV_CHORD_MINOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  chord.CycleVoicing(QV_STEPSIGN_PLUS);
  const boost::shared_ptr<QvItem> spCopy = chord.Get_spNewCopy();
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spCopy);
  ASSERT_TRUE(spChord);
  EXPECT_NE(spChord->Get_id().m_ziIndex, chord.Get_id().m_ziIndex);
  EXPECT_EQ(spChord->Get_eNote(), 62);
  EXPECT_EQ(spChord->Get_eChord(), QV_CHORD_MINOR);
  EXPECT_EQ(spChord->Get_ziVoicing(), 1u);
  EXPECT_FALSE(chord.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(chord.Assign(boost::shared_ptr<QvItem>(new QvChange())));
  EXPECT_EQ(chord.Get_eNote(), 62);
}

// ---- Generated notes ----

namespace {
struct Rows {
  std::uint8_t presence[17] = {};
  std::uint8_t order[17] = {};
  std::uint8_t velocity[17] = {};
};
}  // namespace

TEST(QvChordTest, AnAllOffPatternGeneratesNothing) {
  Rows rows;
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  qvNote ae[64];
  float s[64], e[64], v[64];
  EXPECT_EQ(chord.GenNotesFromRows(rows.presence, rows.order, rows.velocity, ae, s, e, v), 0u);
}

TEST(QvChordTest, ARunEndsWithItsLastStepOnKeyboardAndRingsOnGuitar) {
  Rows rows;
  rows.presence[1] = QV_RHYTHMSTATE_ON;
  for (int zi = 2; zi <= 4; ++zi) rows.presence[zi] = QV_RHYTHMSTATE_SUSTAIN;
  rows.order[1] = 1;  // the lowest note
  rows.velocity[1] = 10;
  qvNote ae[64];
  float s[64], e[64], v[64];
  QvChord keyboard(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  ASSERT_EQ(keyboard.GenNotesFromRows(rows.presence, rows.order, rows.velocity, ae, s, e, v), 1u);
  EXPECT_EQ(ae[0], 60);
  EXPECT_FLOAT_EQ(s[0], 0.0f);
  EXPECT_FLOAT_EQ(e[0], 0.9375f);
  EXPECT_FLOAT_EQ(v[0], 0.5f);  // never below the chord's own velocity

  QvChord guitar(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  guitar.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  ASSERT_EQ(guitar.GenNotesFromRows(rows.presence, rows.order, rows.velocity, ae, s, e, v), 1u);
  EXPECT_EQ(ae[0], 48);
  EXPECT_FLOAT_EQ(e[0], 3.875f);
}

TEST(QvChordTest, AShortChordCutsThePatternAtItsEnd) {
  Rows rows;
  for (int zi : {1, 5, 9, 13}) {
    rows.presence[zi] = QV_RHYTHMSTATE_ON;
    rows.order[zi] = 4;
    rows.velocity[zi] = 255;
  }
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  chord.Set_fBeat(QV_ITEMBEAT_TIME, 10.0, false);
  chord.Set_fBeat(QV_ITEMBEAT_DURATION, 2.0, false);
  qvNote ae[64];
  float s[64], e[64], v[64];
  const unsigned n = chord.GenNotesFromRows(rows.presence, rows.order, rows.velocity, ae, s, e, v);
  ASSERT_EQ(n, 2u);
  EXPECT_FLOAT_EQ(s[0], 10.0f);
  EXPECT_FLOAT_EQ(s[1], 11.0f);
  EXPECT_EQ(ae[0], 60);  // a pattern of one note of C E G plays its root
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  for (unsigned zi = 0; zi < n; ++zi) EXPECT_LT(s[zi], e[zi]);
}

TEST(QvChordTest, PatternOrdersPickTheirNotesOfTheVoicing) {
  QvChord chord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  struct Case {
    int eOrder;
    std::vector<int> notes;
  } const aCases[] = {{1, {60}}, {2, {64}}, {3, {64}}, {4, {67}}, {5, {60, 64, 67}}, {6, {60, 67}}, {7, {64, 64}}, {0, {}}};
  for (const Case& c : aCases) {
    std::vector<qvNote> ve;
    chord.Get_ePatternStepNote(static_cast<qvOrder>(c.eOrder), 0, ve);
    EXPECT_EQ(std::vector<int>(ve.begin(), ve.end()), c.notes) << c.eOrder;
  }
}

// ---- Generated note groups and the on-screen instrument ----------------------------------------

namespace {
boost::shared_ptr<QvNoteGroup> GroupOf(unsigned nNotes) {
  boost::shared_ptr<QvNoteGroup> spGroup(new QvNoteGroup());
  for (unsigned zi = 0; zi < nNotes; ++zi) spGroup->Add_spNote(boost::shared_ptr<QvNote>(new QvNote()));
  return spGroup;
}

// An on-screen instrument of the test's own, so that what a step shows can be read back.
struct ScopedController {
  boost::shared_ptr<QvControllerInstrument> sp = [] {
    const boost::shared_ptr<QvControllerInstrument> spNew(new QvControllerInstrument());
    spNew->Init();
    return spNew;
  }();
  QvScopedHost<QvControllerInstrument> installed{sp};
};
}  // namespace

TEST(QvChordTest, GeneratedNoteGroupsTakeTheFingeringOfTheVoicing) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  chord.Set_fBeat(QV_ITEMBEAT_TIME, 8.0, false);
  const boost::shared_ptr<QvNoteGroup> spGroup = GroupOf(6);
  spGroup->Get_spNoteRef(5)->Set_eNote(static_cast<qvNote>(99));
  chord.Update_spNoteGroup(QV_STAFF_6_STRING_GUITAR_TAB, spGroup);
  // C3 E3 G3 C4 E4 from the A string fret 3 up to the open high E.
  const int aiNotes[5] = {48, 52, 55, 60, 64};
  const unsigned aiStrings[5] = {1, 2, 3, 4, 5}, aiFrets[5] = {3, 2, 0, 1, 0};
  for (unsigned zi = 0; zi < 5; ++zi) {
    const boost::shared_ptr<QvNote> spNote = spGroup->Get_spNoteRef(zi);
    EXPECT_EQ(spNote->Get_eNote(), aiNotes[zi]);
    EXPECT_EQ(spNote->Get_ziString(), aiStrings[zi]);
    EXPECT_EQ(spNote->Get_ziFret(), aiFrets[zi]);
    EXPECT_EQ(spNote->Get_eStaff(), QV_STAFF_6_STRING_GUITAR_TAB);
    EXPECT_EQ(spNote->m_eNoteDuration, QV_NOTEDURATION_WHOLE);
    EXPECT_EQ(spNote->m_eNotationSymbol,
              QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_WHOLE, QV_SYMBOLTYPE_NOTE));
    EXPECT_DOUBLE_EQ(spNote->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
    EXPECT_DOUBLE_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
  }
  // The voicing has five notes: the sixth note of the group is left alone.
  EXPECT_EQ(spGroup->Get_spNoteRef(5)->Get_eNote(), 99);
  EXPECT_NE(spGroup->Get_spNoteRef(5)->m_eNoteDuration, QV_NOTEDURATION_WHOLE);
  // A shorter group takes what it has room for.
  const boost::shared_ptr<QvNoteGroup> spPair = GroupOf(2);
  chord.Update_spNoteGroup(QV_STAFF_6_STRING_GUITAR_TAB, spPair);
  EXPECT_EQ(spPair->Get_spNoteRef(1)->Get_eNote(), 52);
}

TEST(QvChordTest, BassNoteGroupsSoundAtBassPitch) {
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_BASS, false);
  chord.ParseGuitarVoicings(" x 3 2 0 1 0 1\n");
  const boost::shared_ptr<QvNoteGroup> spGroup = GroupOf(4);
  chord.Update_spNoteGroup(QV_STAFF_4_STRING_BASS_TAB, spGroup);
  // C2 on the A string fret 3, E2 on the D string fret 2, the open G2.
  const int aiNotes[3] = {36, 40, 43};
  const unsigned aiStrings[3] = {1, 2, 3}, aiFrets[3] = {3, 2, 0};
  for (unsigned zi = 0; zi < 3; ++zi) {
    EXPECT_EQ(spGroup->Get_spNoteRef(zi)->Get_eNote(), aiNotes[zi]);
    EXPECT_EQ(spGroup->Get_spNoteRef(zi)->Get_ziString(), aiStrings[zi]);
    EXPECT_EQ(spGroup->Get_spNoteRef(zi)->Get_ziFret(), aiFrets[zi]);
  }
}

TEST(QvChordTest, KeyboardNoteGroupsSitAnOctaveLowerOnTheBassClef) {
  QvChord chord(kA3, QV_CHORD_MINOR, QV_CHORDINSTRUMENT_KEYBOARD, true);  // A3 C4 E4
  chord.Set_spNoteGroup_GENERATED(QV_STAFF_TREBLE_CLEF, GroupOf(3));
  chord.Set_spNoteGroup_GENERATED(QV_STAFF_BASS_CLEF, GroupOf(3));
  chord.Update_spNoteGroups_GENERATED_ALL();
  const boost::shared_ptr<QvNoteGroup> spTreble = chord.Get_spNoteGroup_GENERATED(QV_STAFF_TREBLE_CLEF);
  const boost::shared_ptr<QvNoteGroup> spBass = chord.Get_spNoteGroup_GENERATED(QV_STAFF_BASS_CLEF);
  for (unsigned zi = 0; zi < 3; ++zi) {
    const int aiNotes[3] = {57, 60, 64};
    EXPECT_EQ(spTreble->Get_spNoteRef(zi)->Get_eNote(), aiNotes[zi]);
    EXPECT_EQ(spBass->Get_spNoteRef(zi)->Get_eNote(), aiNotes[zi] - 12);
    EXPECT_EQ(spBass->Get_spNoteRef(zi)->Get_eStaff(), QV_STAFF_BASS_CLEF);
  }
  EXPECT_FALSE(chord.Get_spNoteGroup_GENERATED(QV_STAFF_4_STRING_BASS_TAB));
}

TEST(QvChordTest, ARootStepShowsTheNewChordOnTheInstrumentOfItsTrack) {
  ScopedController controller;
  boost::shared_ptr<QvChord> spChord(new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  spChord->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  spChord->CycleRootNote(QV_STEPSIGN_PLUS, false);
  EXPECT_EQ(spChord->Get_eNote(), 61);
  // C# major, C#4 F4 G#4, lit on the keyboard and nowhere else.
  EXPECT_EQ(controller.sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{61, 65, 68}));
  EXPECT_TRUE(controller.sp->Get_snOn(QV_INSTRUMENT_GUITAR).empty());
  // The next step replaces what was lit.
  spChord->CycleRootNote(QV_STEPSIGN_PLUS, false);
  EXPECT_EQ(controller.sp->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{62, 66, 69}));
}

TEST(QvChordTest, TheBeginnersOpenShapesAreAmongTheFingeringsAChordKeeps) {
  // A chord keeps only its first fingerings; the shapes of beginners' charts must be among them,
  // low E string first, -1 muted. Pitches of the open strings: E2 A2 D3 G3 B3 E4.
  const int aiOpen[6] = {40, 45, 50, 55, 59, 64};
  struct Shape {
    int iRoot;
    qvChord eChord;
    const char* szName;
    int aiFrets[6];
  };
  const Shape aShapes[] = {
      {0, QV_CHORD_MAJOR, "C x32010", {-1, 3, 2, 0, 1, 0}}, {9, QV_CHORD_MINOR, "Am x02210", {-1, 0, 2, 2, 1, 0}},
      {7, QV_CHORD_MAJOR, "G 320003", {3, 2, 0, 0, 0, 3}},  {2, QV_CHORD_MAJOR, "D xx0232", {-1, -1, 0, 2, 3, 2}},
      {4, QV_CHORD_MAJOR, "E 022100", {0, 2, 2, 1, 0, 0}},  {4, QV_CHORD_MINOR, "Em 022000", {0, 2, 2, 0, 0, 0}},
      {9, QV_CHORD_MAJOR, "A x02220", {-1, 0, 2, 2, 2, 0}},
  };
  for (const Shape& s : aShapes) {
    std::vector<int> viExpected;
    for (int zi = 0; zi < 6; ++zi)
      if (s.aiFrets[zi] >= 0) viExpected.push_back(aiOpen[zi] + s.aiFrets[zi]);
    QvChord chord(static_cast<qvNote>(s.iRoot), s.eChord, QV_CHORDINSTRUMENT_GUITAR, true);
    bool bFound = false;
    for (unsigned zi = 0; zi < chord.Get_nVoicings() && !bFound; ++zi) {
      qvNote ae[6];
      const unsigned n = chord.GetVoicingNotes(zi, ae, nullptr, false);
      std::vector<int> viNotes(ae, ae + n);
      std::sort(viNotes.begin(), viNotes.end());
      bFound = viNotes == viExpected;
    }
    EXPECT_TRUE(bFound) << s.szName << " is not among the " << chord.Get_nVoicings() << " fingerings kept";
  }
}

namespace {
// A fingering as a chord chart writes it, low E string first: "x" muted, else the fret.
std::string ChartShape(const QvCHORD_VOICING& v) {
  std::string sz;
  for (int zi = 0; zi < 6; ++zi) {
    const int iEntry = v.m_iEntry[zi];
    sz += iEntry < 0 ? std::string("x") : std::to_string(iEntry == 0 ? 0 : v.m_iEntry[6] + iEntry - 1);
  }
  return sz;
}
}  // namespace

// A new chord shows the shape of a beginner's chord chart (any guitar method's table of open
// chords, and its barre chords where no open shape exists), named as typed; where charts differ,
// either of their shapes. Edit > Cycle Voicings steps to the others.
TEST(QvChordTest, ANewChordShowsTheChordChartsShape) {
  struct {
    int iRoot;
    qvChord eChord;
    std::set<std::string> shapes;
  } const aCases[] = {
      {0, QV_CHORD_MAJOR, {"x32010"}},
      {2, QV_CHORD_MAJOR, {"xx0232"}},
      {4, QV_CHORD_MAJOR, {"022100"}},
      {7, QV_CHORD_MAJOR, {"320003", "320033"}},
      {9, QV_CHORD_MAJOR, {"x02220"}},
      {9, QV_CHORD_MINOR, {"x02210"}},
      {2, QV_CHORD_MINOR, {"xx0231"}},
      {4, QV_CHORD_MINOR, {"022000"}},
      {5, QV_CHORD_MAJOR, {"133211", "xx3211"}},
      {9, QV_CHORD_DOMINANT_7TH, {"x02020"}},
      {11, QV_CHORD_DOMINANT_7TH, {"x21202"}},
      {0, QV_CHORD_DOMINANT_7TH, {"x32310"}},
      {2, QV_CHORD_DOMINANT_7TH, {"xx0212"}},
      {4, QV_CHORD_DOMINANT_7TH, {"020100"}},
      {7, QV_CHORD_DOMINANT_7TH, {"320001"}},
      {9, QV_CHORD_MINOR_7TH, {"x02010"}},
      {4, QV_CHORD_MINOR_7TH, {"022030", "020000"}},
      {2, QV_CHORD_MINOR_7TH, {"xx0211"}},
      {0, QV_CHORD_MAJOR_7TH, {"x32000"}},
      {2, QV_CHORD_MAJOR_7TH, {"xx0222"}},
      {5, QV_CHORD_MAJOR_7TH, {"xx3210"}},
      {9, QV_CHORD_MAJOR_7TH, {"x02120"}},
      // Barre chords: the A shape at the second fret, the E shapes at the second and fourth.
      {11, QV_CHORD_MAJOR, {"x24442"}},
      {11, QV_CHORD_MINOR, {"x24432"}},
      {10, QV_CHORD_MAJOR, {"x13331"}},
      {6, QV_CHORD_MAJOR, {"244322"}},
      {6, QV_CHORD_MINOR, {"244222"}},
      {8, QV_CHORD_MAJOR, {"466544"}},
      {8, QV_CHORD_MINOR, {"466444"}},
      {5, QV_CHORD_MINOR, {"133111"}},
  };
  for (const auto& c : aCases) {
    QvChord chord(static_cast<qvNote>(48 + c.iRoot), c.eChord, QV_CHORDINSTRUMENT_GUITAR, true);
    const std::string szChord = QvUtf8::Encode(chord.Get_wszName());
    ASSERT_GT(chord.Get_nVoicings(), 0u) << szChord;
    EXPECT_EQ(chord.Get_ziVoicing(), 0u) << szChord;
    const std::string szShape = ChartShape(chord.Get_Voicing(chord.Get_ziVoicing()));
    EXPECT_TRUE(c.shapes.count(szShape)) << szChord << " shows " << szShape << ", not " << *c.shapes.begin();
    EXPECT_EQ(chord.Get_wszSlashName(), chord.Get_wszName()) << szChord << " " << szShape;
  }
}

// The on-screen and 3D guitars light what the instrument controller holds: a new chord of C, Am, F
// and G lights the chart's shape, a dot on each fretted string and the open strings at the nut,
// nothing on a muted string.
TEST(QvChordTest, ANewGuitarChordLightsTheChartsShapeOnTheInstrument) {
  ScopedController controller;
  controller.sp->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  const struct {
    int iRoot;
    qvChord eChord;
    std::set<std::string> shapes;
  } aCases[] = {{0, QV_CHORD_MAJOR, {"x32010"}},
                {9, QV_CHORD_MINOR, {"x02210"}},
                {5, QV_CHORD_MAJOR, {"133211", "xx3211"}},
                {7, QV_CHORD_MAJOR, {"320003", "320033"}}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvChord> spChord(
        new QvChord(static_cast<qvNote>(48 + c.iRoot), c.eChord, QV_CHORDINSTRUMENT_GUITAR, true));
    spChord->m_eSectionTrack = QV_SECTIONTRACK_GTR_CHORDS;
    controller.sp->Set_eNotes(QV_INSTRUMENT_GUITAR, spChord, true, QV_MIDICOMMAND_NOTE_ON);
    std::string szLit;
    for (int ziString = 0; ziString < 6; ++ziString) {
      std::string szString = "x";
      for (int ziFret = 0; ziFret < QvControllerInstrument::kFrets; ++ziFret)
        if (controller.sp->Get_bOn_gtr(ziFret, ziString)) szString = szString == "x" ? std::to_string(ziFret) : "?";
      szLit += szString;
    }
    EXPECT_TRUE(c.shapes.count(szLit)) << QvUtf8::Encode(spChord->Get_wszName()) << " lights " << szLit;
  }
}
