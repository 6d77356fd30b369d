/*
 * Checks the music helper's scales, chords, spellings and parsers, partly against values written
 * out by hand and partly against each other. Tables give the expected semitones above a root, and
 * wider loops then feed one method's result into another: names go back into the parsers, chord
 * notes into the recogniser, and spelled notes back to pitch classes. Small helpers turn note
 * arrays and note texts into vectors and sets that can be compared. The static m_bUnicode is
 * shared state: two tests switch it off and must switch it on again, because other tests expect
 * the Unicode signs.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using M = QvMusicUtils;

// Lets plain integers stand for notes, including -1 as a mark for "not written". The type matters
// to Get_wszScaleNotes: a note leaves the choice of key name to the helper, while a qvTonic fixes
// it.
qvNote N(int i) { return qvNote(i); }

std::vector<int> ScaleAboveRoot(qvScale eScale) {
  // Twelve places are enough for the longest scale, the chromatic one, which stops at 11 and does
  // not repeat its root. The return value tells how many were filled, and only those may be read.
  qvNote notes[12];
  int n = M::Get_eScaleNotes(N(60), eScale, notes);
  std::vector<int> semis;
  for (int i = 0; i < n; ++i) semis.push_back(notes[i] - 60);
  return semis;
}

// Scales as textbooks spell them, in semitones above the root (the octave where the row closes it).
struct qvScaleCase {
  qvScale eScale;
  // The row ends in 12 only where the scale closes on the octave. The whole-tone, chromatic and
  // two diminished rows stop below it, so the lengths matter as much as the values.
  std::vector<int> semitones;
};

TEST(QvMusicUtilsScales, ScalesHoldTheirTextbookNotes) {
  const qvScaleCase cases[] = {
      {QV_SCALE_MAJOR, {0, 2, 4, 5, 7, 9, 11, 12}},
      {QV_SCALE_MINOR, {0, 2, 3, 5, 7, 8, 10, 12}},  // natural minor: the key of the Minor mode
      {QV_SCALE_HARMONIC_MINOR, {0, 2, 3, 5, 7, 8, 11, 12}},
      {QV_SCALE_MELODIC_MINOR, {0, 2, 3, 5, 7, 9, 11, 12}},
      {QV_SCALE_PENTATONIC_MAJOR, {0, 2, 4, 7, 9, 12}},
      {QV_SCALE_PENTATONIC_MINOR, {0, 3, 5, 7, 10, 12}},
      {QV_SCALE_BLUES, {0, 3, 5, 6, 7, 10, 12}},
      {QV_SCALE_IONIAN, {0, 2, 4, 5, 7, 9, 11, 12}},
      {QV_SCALE_DORIAN, {0, 2, 3, 5, 7, 9, 10, 12}},
      {QV_SCALE_PHRYGIAN, {0, 1, 3, 5, 7, 8, 10, 12}},
      {QV_SCALE_LYDIAN, {0, 2, 4, 6, 7, 9, 11, 12}},
      {QV_SCALE_MIXOLYDIAN, {0, 2, 4, 5, 7, 9, 10, 12}},
      {QV_SCALE_AEOLIAN, {0, 2, 3, 5, 7, 8, 10, 12}},
      {QV_SCALE_LOCRIAN, {0, 1, 3, 5, 6, 8, 10, 12}},
      {QV_SCALE_WHOLE, {0, 2, 4, 6, 8, 10}},
      {QV_SCALE_CHROMATIC, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {QV_SCALE_DIM_HALF, {0, 1, 3, 4, 6, 7, 9, 10}},
      {QV_SCALE_DIM_WHOLE, {0, 2, 3, 5, 6, 8, 9, 11}},
      {QV_SCALE_SPANISH_GYPSY, {0, 1, 4, 5, 7, 8, 10, 12}},
      {QV_SCALE_DOUBLE_HARMONIC, {0, 1, 4, 5, 7, 8, 11, 12}},
      {QV_SCALE_LEADING_WHOLE_TONE, {0, 2, 4, 6, 8, 10, 11, 12}},
      {QV_SCALE_LYDIAN_AUGMENTED, {0, 2, 4, 6, 8, 9, 11, 12}},
      {QV_SCALE_NEAPOLITAN_MAJOR, {0, 1, 3, 5, 7, 9, 11, 12}},
      {QV_SCALE_NEAPOLITAN_MINOR, {0, 1, 3, 5, 7, 8, 11, 12}},
      {QV_SCALE_SUPER_LOCRIAN, {0, 1, 3, 4, 6, 8, 10, 12}},
      {QV_SCALE_OVERTONE, {0, 2, 4, 6, 7, 9, 10, 12}},
      {QV_SCALE_PURE_MINOR, {0, 2, 3, 5, 7, 8, 10, 12}},
  };
  for (const qvScaleCase& c : cases) {
    EXPECT_EQ(ScaleAboveRoot(c.eScale), c.semitones) << M::Get_wszScale(c.eScale, false).c_str();
  }
}

TEST(QvMusicUtilsScales, EveryScaleRisesAndStaysWithinTheOctave) {
  for (int s = 0; s < QV_SCALE_COUNT; ++s) {
    std::vector<int> semis = ScaleAboveRoot(qvScale(s));
    // This must stop the test, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(semis.empty());
    EXPECT_EQ(semis.front(), 0);
    EXPECT_LE(semis.back(), 12) << s;
    // is_sorted alone would let a repeated note pass. With no two equal neighbours as well, the
    // scale rises strictly.
    EXPECT_TRUE(std::is_sorted(semis.begin(), semis.end()) &&
                std::adjacent_find(semis.begin(), semis.end()) == semis.end())
        << s;
    std::vector<int> formula;
    M::Get_nScaleFormula(qvScale(s), formula);
    // The formula and the notes must have the same number of entries, closing octave included, for
    // each scale.
    EXPECT_EQ(formula.size(), semis.size());
  }
}

TEST(QvMusicUtilsScales, ScaleNotesAsText) {
  EXPECT_EQ(M::Get_wszScaleNotes(N(60), QV_SCALE_MAJOR), L"C, D, E, F, G, A, B, C");
  // The fourth degree of F major is pitch class 10. It is written B flat and not A sharp, because
  // A is already taken by the third degree.
  EXPECT_EQ(M::Get_wszScaleNotes(N(65), QV_SCALE_MAJOR), L"F, G, A, B\u266D, C, D, E, F");
  EXPECT_EQ(M::Get_wszScaleNotes(N(70), QV_SCALE_MAJOR), L"B\u266D, C, D, E\u266D, F, G, A, B\u266D");
  // A black key given as a number takes its usual key: D flat major, not C sharp.
  EXPECT_EQ(M::Get_wszScaleNotes(N(61), QV_SCALE_MAJOR), L"D\u266D, E\u266D, F, G\u266D, A\u266D, B\u266D, C, D\u266D");
  EXPECT_EQ(M::Get_wszScaleNotes(N(66), QV_SCALE_MAJOR),
            L"F\u266F, G\u266F, A\u266F, B, C\u266F, D\u266F, E\u266F, F\u266F");
  // A key spells its own tonic.
  EXPECT_EQ(M::Get_wszScaleNotes(QV_TONIC_C_SHARP, QV_SCALE_MAJOR),
            L"C\u266F, D\u266F, E\u266F, F\u266F, G\u266F, A\u266F, B\u266F, C\u266F");
  // These are the same pitches as F sharp major above, spelled from the other name. The fourth
  // degree becomes C flat, so that each letter still appears once before the octave.
  EXPECT_EQ(M::Get_wszScaleNotes(QV_TONIC_G_FLAT, QV_SCALE_MAJOR),
            L"G\u266D, A\u266D, B\u266D, C\u266D, D\u266D, E\u266D, F, G\u266D");
  EXPECT_EQ(M::Get_wszScaleNotes(N(57), QV_SCALE_HARMONIC_MINOR), L"A, B, C, D, E, F, G\u266F, A");
  // The raised seventh degree must be some kind of F, as G belongs to the tonic. It sounds as
  // pitch class 7 and F is 5, hence the double sharp.
  EXPECT_EQ(M::Get_wszScaleNotes(N(68), QV_SCALE_HARMONIC_MINOR),
            L"G\u266F, A\u266F, B, C\u266F, D\u266F, E, F\U0001D12A, G\u266F");
  // Scales of other sizes write sharps in sharp keys and flats in flat keys.
  EXPECT_EQ(M::Get_wszScaleNotes(N(60), QV_SCALE_BLUES), L"C, E\u266D, F, G\u266D, G, B\u266D, C");
  EXPECT_EQ(M::Get_wszScaleNotes(N(65), QV_SCALE_PENTATONIC_MAJOR), L"F, G, A, C, D, F");
  EXPECT_EQ(M::Get_wszScaleNotes(N(64), QV_SCALE_PENTATONIC_MINOR), L"E, G, A, B, D, E");
  EXPECT_EQ(M::Get_wszScaleNotes(N(62), QV_SCALE_WHOLE), L"D, E, F\u266F, G\u266F, A\u266F, C");
}

// A spelled note back to its pitch class: letter, then any of the signs.
int SpelledPitch(const std::wstring& wszName) {
  // Pitch classes count from C as 0, but the index counts from A, so the row starts at 9 and drops
  // to 0 at its third place.
  static const int s_kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  int i = s_kLetter[wszName.at(0) - L'A'];
  for (std::size_t k = 1; k < wszName.size(); ++k) {
    switch (wszName[k]) {
      case L'\u266F': i += 1; break;
      case L'\u266D': i -= 1; break;
      case L'\U0001D12A': i += 2; break;
      case L'\U0001D12B': i -= 2; break;
      default: ADD_FAILURE() << "unexpected sign in a note name";
    }
  }
  // Signs can push the value out of range on both sides. C flat gives 0 - 1 = -1 and must become
  // 11, B sharp gives 12 and must become 0. The remainder of a negative number is negative in C++,
  // so 12 is added before the second remainder.
  return ((i % 12) + 12) % 12;
}

std::vector<std::wstring> SplitNotes(const std::wstring& wszText) {
  std::vector<std::wstring> vwsz;
  std::size_t zi = 0;
  for (;;) {
    std::size_t ziComma = wszText.find(L", ", zi);
    // The piece is stored before the end is tested, so the last name is not lost. When no comma is
    // left, ziComma is npos and the length is huge, which substr cuts to what remains. An empty
    // text gives one empty name, not an empty list.
    vwsz.push_back(wszText.substr(zi, ziComma - zi));
    if (ziComma == std::wstring::npos) return vwsz;
    zi = ziComma + 2;
  }
}

// A seven-note scale text names each letter once, in order from the tonic, and every name sounds
// the scale's note.
void ExpectOneLetterPerDegree(const std::wstring& wszText, int iTonic, const std::vector<int>& semitones,
                              wchar_t cTonicLetter) {
  const std::vector<std::wstring> vwszNames = SplitNotes(wszText);
  // The loop below indexes both vectors together, so a difference in length has to end the helper
  // here. It ends only the helper: the calling test goes on with its next key.
  ASSERT_EQ(vwszNames.size(), semitones.size()) << wszText.c_str();
  for (std::size_t i = 0; i < vwszNames.size(); ++i) {
    // Letters wrap from G back to A. With tonic G (6) and i = 3, (6 + 3) % 7 = 2 gives C. The
    // eighth name has i % 7 = 0 and so must carry the tonic's letter again.
    const wchar_t cLetter = static_cast<wchar_t>(L'A' + (cTonicLetter - L'A' + i % 7) % 7);
    EXPECT_EQ(vwszNames[i][0], cLetter) << i;
    EXPECT_EQ(SpelledPitch(vwszNames[i]), (iTonic + semitones[i]) % 12) << i;
  }
}

// The four step rows end with 12, matching texts that repeat the tonic at the top. Taken modulo
// 12, that entry expects the tonic's own pitch class.
const std::vector<int> kMajorSteps = {0, 2, 4, 5, 7, 9, 11, 12};
const std::vector<int> kMinorSteps = {0, 2, 3, 5, 7, 8, 10, 12};
const std::vector<int> kHarmonicSteps = {0, 2, 3, 5, 7, 8, 11, 12};
const std::vector<int> kMelodicSteps = {0, 2, 3, 5, 7, 9, 11, 12};

TEST(QvMusicUtilsScales, EveryKeyIsSpelledWithOneLetterPerDegree) {
  // By the key's name: the tonic's own letter.
  for (int t = 0; t < QV_TONIC_COUNT; ++t) {
    const qvTonic eTonic = qvTonic(t);
    const std::wstring wszTonic = M::Get_wszTonic(eTonic, true, true);
    // The pitch class is worked out from the spelled name, not from the enum value, because keys
    // that sound alike, such as G flat and F sharp, are separate spellings.
    const int iTonic = SpelledPitch(wszTonic);
    SCOPED_TRACE(testing::Message() << "tonic " << t);
    ExpectOneLetterPerDegree(M::Get_wszScaleNotes(eTonic, QV_SCALE_MAJOR), iTonic, kMajorSteps, wszTonic[0]);
    ExpectOneLetterPerDegree(M::Get_wszScaleNotes(eTonic, QV_SCALE_MINOR), iTonic, kMinorSteps, wszTonic[0]);
    ExpectOneLetterPerDegree(M::Get_wszScaleNotes(eTonic, QV_SCALE_HARMONIC_MINOR), iTonic, kHarmonicSteps, wszTonic[0]);
    ExpectOneLetterPerDegree(M::Get_wszScaleNotes(eTonic, QV_SCALE_MELODIC_MINOR), iTonic, kMelodicSteps, wszTonic[0]);
    EXPECT_EQ(SplitNotes(M::Get_wszScaleNotes(eTonic, QV_SCALE_MAJOR))[0], wszTonic);
  }
  // By a number: the usual key of the pitch class, as key signatures have them.
  const wchar_t* const kMajorKeys[12] = {L"C", L"D\u266D", L"D", L"E\u266D", L"E", L"F",
                                         L"F\u266F", L"G", L"A\u266D", L"A", L"B\u266D", L"B"};
  // Minor keys take other names than major ones at pitch classes 1, 3 and 8: C, D and G sharp in
  // place of D, E and A flat. That is why the expected first letter is looked up for each mode.
  const wchar_t* const kMinorKeys[12] = {L"C", L"C\u266F", L"D", L"D\u266F", L"E", L"F",
                                         L"F\u266F", L"G", L"G\u266F", L"A", L"B\u266D", L"B"};
  for (int p = 0; p < 12; ++p) {
    SCOPED_TRACE(testing::Message() << "pitch class " << p);
    const std::wstring wszMajor = M::Get_wszScaleNotes(N(60 + p), QV_SCALE_MAJOR);
    const std::wstring wszMinor = M::Get_wszScaleNotes(N(48 + p), QV_SCALE_MINOR);
    EXPECT_EQ(SplitNotes(wszMajor)[0], kMajorKeys[p]);
    EXPECT_EQ(SplitNotes(wszMinor)[0], kMinorKeys[p]);
    ExpectOneLetterPerDegree(wszMajor, p, kMajorSteps, kMajorKeys[p][0]);
    ExpectOneLetterPerDegree(wszMinor, p, kMinorSteps, kMinorKeys[p][0]);
    // The notes come in as p, 48 + p and 60 + p, yet equal texts are expected. The octave must not
    // affect the spelling, and Aeolian and Ionian must read just like minor and major.
    EXPECT_EQ(M::Get_wszScaleNotes(N(p), QV_SCALE_AEOLIAN), wszMinor);
    EXPECT_EQ(M::Get_wszScaleNotes(N(p), QV_SCALE_IONIAN), wszMajor);
  }
}

TEST(QvMusicUtilsScales, EveryScaleTextSoundsItsNotesAndKeepsOneSpelling) {
  for (int s = 0; s < QV_SCALE_COUNT; ++s) {
    for (int p = 0; p < 12; ++p) {
      qvNote eNotes[12];
      const int n = M::Get_eScaleNotes(N(p), qvScale(s), eNotes);
      const std::vector<std::wstring> vwszNames = SplitNotes(M::Get_wszScaleNotes(N(p), qvScale(s)));
      SCOPED_TRACE(testing::Message() << M::Get_wszScale(qvScale(s), false).c_str() << " on " << p);
      ASSERT_EQ(vwszNames.size(), static_cast<std::size_t>(n));
      std::set<wchar_t> letters;
      std::set<int> pitches;
      bool bSharp = false, bFlat = false;
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(SpelledPitch(vwszNames[i]), eNotes[i] % 12) << i;
        // The closing octave is left out of the letters, as it is the tonic again and not a
        // further degree.
        if (eNotes[i] % 12 != p || i == 0) letters.insert(vwszNames[i][0]);
        pitches.insert(eNotes[i] % 12);
        bSharp |= vwszNames[i].find_first_of(L"\u266F\U0001D12A") != std::wstring::npos;
        bFlat |= vwszNames[i].find_first_of(L"\u266D\U0001D12B") != std::wstring::npos;
      }
      // The rule is chosen by distinct pitch classes and not by n, since a seven-note scale that
      // closes on the octave has n = 8. For other sizes letters may repeat or be skipped, so only
      // the mixing of signs is checked.
      if (pitches.size() == 7)
        EXPECT_EQ(letters.size(), 7u);  // one letter per degree
      else
        EXPECT_FALSE(bSharp && bFlat);  // sharps or flats, not both
    }
  }
}

// Chord tones by interval, as theory names them.
struct qvChordCase {
  qvChord eChord;
  // Tensions are folded into one octave, so a ninth is listed as 2 and a thirteenth as 9. A set is
  // used because the order of the notes is not under test here.
  std::set<int> intervals;
};

TEST(QvMusicUtilsChords, ChordsHoldTheirIntervals) {
  // One name can stand for several uses of the same distance: TT is the flat fifth and also the
  // sharp eleventh, m3 also the sharp ninth, m6 also the raised fifth.
  const int P1 = 0, m2 = 1, M2 = 2, m3 = 3, M3 = 4, P4 = 5, TT = 6, P5 = 7, m6 = 8, M6 = 9, m7 = 10, M7 = 11;
  const qvChordCase cases[] = {
      {QV_CHORD_MAJOR, {P1, M3, P5}},
      {QV_CHORD_MINOR, {P1, m3, P5}},
      {QV_CHORD_5, {P1, P5}},
      {QV_CHORD_DOMINANT_7TH, {P1, M3, P5, m7}},
      {QV_CHORD_MAJOR_7TH, {P1, M3, P5, M7}},
      {QV_CHORD_MINOR_7TH, {P1, m3, P5, m7}},
      {QV_CHORD_MINOR_MAJOR_7TH, {P1, m3, P5, M7}},
      {QV_CHORD_SUS4, {P1, P4, P5}},
      {QV_CHORD_SUS2, {P1, M2, P5}},
      {QV_CHORD_MAJOR_6TH, {P1, M3, P5, M6}},
      {QV_CHORD_MINOR_6TH, {P1, m3, P5, M6}},
      {QV_CHORD_9, {P1, M3, P5, m7, M2}},
      {QV_CHORD_MAJOR_9, {P1, M3, P5, M7, M2}},
      {QV_CHORD_13, {P1, M3, P5, m7, M2, M6}},
      {QV_CHORD_ADD9, {P1, M3, P5, M2}},
      {QV_CHORD_DOMINANT_7TH_ADD11, {P1, M3, P5, m7, P4}},
      {QV_CHORD_HALF_DIMINISHED, {P1, m3, TT, m7}},
      {QV_CHORD_7B5, {P1, M3, TT, m7}},
      {QV_CHORD_AUGMENTED_7TH, {P1, M3, m6, m7}},
      {QV_CHORD_7B9, {P1, M3, P5, m7, m2}},
      {QV_CHORD_7SHARP9, {P1, M3, P5, m7, m3}},
      {QV_CHORD_M7SHARP5, {P1, m3, m6, m7}},
      {QV_CHORD_9SHARP11, {P1, M3, P5, m7, M2, TT}},
      {QV_CHORD_7SUS4, {P1, P4, P5, m7}},
  };
  for (const qvChordCase& c : cases) {
    // Six places are needed: the thirteenth chord in the table fills all of them.
    qvNote notes[6];
    int n = M::Get_eChordNotes(N(60), c.eChord, QV_INVERSION_ROOT, notes);
    std::set<int> got;
    // There is no remainder here, so the test also demands that root-position notes lie in the
    // octave above the root. The ninth over 60 must come as 62 and not 74.
    for (int i = 0; i < n; ++i) got.insert(notes[i] - 60);
    EXPECT_EQ(got, c.intervals) << M::Get_wszChord(c.eChord, false).c_str();
    // A doubled note would vanish in the set, so its size is compared with the count that was
    // returned.
    EXPECT_EQ(static_cast<int>(got.size()), n);
  }
}

TEST(QvMusicUtilsChords, ChordNamesMatchTheirNotes) {
  // The names written to files must say what the chord holds.
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_HALF_DIMINISHED, true), L"m7b5");
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_HALF_DIMINISHED, false), L"Half Diminished");
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_AUGMENTED_7TH, true), L"7#5");
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_AUGMENTED_7TH, false), L"Augmented 7th");
  // Older files still read.
  qvChord e = QV_CHORD_MAJOR;
  EXPECT_TRUE(M::Get_eChord(L"Diminished", &e));
  EXPECT_EQ(e, QV_CHORD_HALF_DIMINISHED);
  EXPECT_TRUE(M::Get_eChord(L"Augmented", &e));
  EXPECT_EQ(e, QV_CHORD_AUGMENTED_7TH);
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_MAJOR, false), L"Major");
  // The short name of a major chord is empty, so its symbol is the bare root. The parser must
  // therefore take an empty suffix as major.
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_MAJOR, true), L"");
}

TEST(QvMusicUtilsChords, ParserReadsCommonSpellingsAndWritesItsOwn) {
  struct {
    const wchar_t* wszText;
    int iRoot;
    qvChord eChord;
  } cases[] = {
      {L"Cm(maj7)", 0, QV_CHORD_MINOR_MAJOR_7TH}, {L"CmMaj7", 0, QV_CHORD_MINOR_MAJOR_7TH},
      {L"CmM7", 0, QV_CHORD_MINOR_MAJOR_7TH},     {L"Cm/maj7", 0, QV_CHORD_MINOR_MAJOR_7TH},
      {L"C6/9", 0, QV_CHORD_6ADD9},               {L"C69", 0, QV_CHORD_6ADD9},
      {L"Am6/9", 9, QV_CHORD_MINOR_6ADD9},        {L"Dmadd9", 2, QV_CHORD_MINOR_ADD9},
      {L"Ebm(maj9)", 3, QV_CHORD_MINOR_MAJOR_9},  {L"F#m7(b5)", 6, QV_CHORD_HALF_DIMINISHED},
      {L"Gmaj7", 7, QV_CHORD_MAJOR_7TH},          {L"Gm7", 7, QV_CHORD_MINOR_7TH},
      {L"GM7", 7, QV_CHORD_MAJOR_7TH},            {L"B\u00F87", 11, QV_CHORD_HALF_DIMINISHED},
  };
  for (auto& c : cases) {
    // Both start with values that no right answer has, so a parser that returns true without
    // writing them is caught.
    qvNote eRoot = qvNote(-1);
    qvChord eChord = QV_CHORD_COUNT;
    EXPECT_TRUE(M::Get_eNote_eChord(c.wszText, &eRoot, &eChord)) << c.wszText;
    EXPECT_EQ(eRoot % 12, c.iRoot) << c.wszText;
    EXPECT_EQ(eChord, c.eChord) << c.wszText;
  }
  // What the program writes is unchanged.
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_MINOR_MAJOR_7TH, true), L"m/maj7");
  EXPECT_EQ(M::Get_wszChord(QV_CHORD_6ADD9, true), L"6add9");
  qvChord eChord = QV_CHORD_MAJOR;
  // An unclosed bracket and a slash with nothing after it are refused, and eChord must still hold
  // the value it had before both calls.
  EXPECT_FALSE(M::Get_eChord(L"m(maj7", &eChord));
  EXPECT_FALSE(M::Get_eChord(L"6/", &eChord));
  EXPECT_EQ(eChord, QV_CHORD_MAJOR);
}

TEST(QvMusicUtilsChords, InversionsPutTheThirdOrTheFifthInTheBass) {
  // Roots below 12 are bare pitch classes, the others real pitches. The helper treats them
  // differently, so both kinds are covered.
  for (int root : {0, 5, 11, 48, 60, 66}) {
    for (int c = 0; c < QV_CHORD_COUNT; ++c) {
      qvNote base[6], inv[6];
      int n = M::Get_eChordNotes(N(root), qvChord(c), QV_INVERSION_ROOT, base);
      // A multiset also notices when an inversion drops one of two equal tones or doubles another,
      // which a plain set would hide.
      std::multiset<int> baseClasses;
      for (int i = 0; i < n; ++i) baseClasses.insert(base[i] % 12);
      for (int k : {1, 2}) {
        // A chord of two notes has no third tone to put in the bass, and base[2] would not have
        // been filled.
        if (n < 3 && k == 2) continue;
        ASSERT_EQ(M::Get_eChordNotes(N(root), qvChord(c), qvInversion(k), inv), n);
        std::multiset<int> classes;
        for (int i = 0; i < n; ++i) classes.insert(inv[i] % 12);
        EXPECT_EQ(classes, baseClasses) << root << " " << c << " " << k;
        // Chord tone k leads; over a real root it is also the lowest note (pitch classes only
        // name the notes, and a tension kept at its place may lie under the moved triad).
        EXPECT_EQ(inv[0] % 12, base[k] % 12) << root << " " << c << " " << k;
        if (root >= 12) {
          int bass = *std::min_element(inv, inv + n);
          EXPECT_EQ(bass % 12, base[k] % 12) << root << " " << c << " " << k;
        }
      }
    }
  }
  qvNote notes[6];
  M::Get_eChordNotes(N(60), QV_CHORD_MAJOR, QV_INVERSION_FIRST, notes);
  // Over a real root the lower tones drop an octave and the root stays put: 64 and 67 become 52
  // and 55 under 60.
  EXPECT_EQ(std::vector<int>(notes, notes + 3), (std::vector<int>{52, 55, 60}));
  M::Get_eChordNotes(N(0), QV_CHORD_MAJOR, QV_INVERSION_SECOND, notes);
  // A root of 0 leaves no room below, so the tones ahead of the new bass go up: 0 and 4 become 12
  // and 16 above 7.
  EXPECT_EQ(std::vector<int>(notes, notes + 3), (std::vector<int>{7, 12, 16}));
  int rootAt = -1;
  qvNote in[3] = {N(60), N(64), N(67)};
  M::InvertChordNotes(in, 3, QV_INVERSION_FIRST, notes, &rootAt);
  // The index refers to the output array. The root was first in the input and is last after the
  // first inversion. The text form marks that same note with brackets.
  EXPECT_EQ(rootAt, 2);
  EXPECT_EQ(M::Get_wszChordNotes(N(60), QV_CHORD_MAJOR, QV_INVERSION_FIRST, true), L"E, G, (C)");
}

struct qvRecognitionCase {
  std::vector<int> notes;
  // This is the sounding note and not a pitch class. For 67, 72, 76 the answer must be 72, the C
  // that was played.
  int root;
  qvChord chord;
  qvInversion inversion;
};

TEST(QvMusicUtilsChords, RecognisesChordsByTheirNotesAndBass) {
  // The rows cover several rules. Missing tones are tolerated: 60 and 64 alone read as C major,
  // and 61, 67, 60 as a flat-ninth chord without its third and seventh. The bass is the lowest
  // pitch, not the first entry. With only two tones, a fifth chord that has its fifth in the bass
  // counts as first inversion.
  const qvRecognitionCase cases[] = {
      {{60, 64}, 60, QV_CHORD_MAJOR, QV_INVERSION_ROOT},
      {{60, 64, 67, 71}, 60, QV_CHORD_MAJOR_7TH, QV_INVERSION_ROOT},
      {{60, 64, 67, 70, 62}, 60, QV_CHORD_9, QV_INVERSION_ROOT},
      // A3 is the lowest note: A minor in root position, whatever order the notes come in.
      {{64, 57, 60}, 57, QV_CHORD_MINOR, QV_INVERSION_ROOT},
      // E G C: C major with its third in the bass, not a partial E m7#5.
      {{64, 67, 72}, 72, QV_CHORD_MAJOR, QV_INVERSION_FIRST},
      {{67, 72, 76}, 72, QV_CHORD_MAJOR, QV_INVERSION_SECOND},
      {{60, 67}, 60, QV_CHORD_5, QV_INVERSION_ROOT},
      {{67, 72}, 72, QV_CHORD_5, QV_INVERSION_FIRST},
      {{61, 67, 60}, 60, QV_CHORD_7B9, QV_INVERSION_ROOT},
      {{55, 59, 62, 65}, 55, QV_CHORD_DOMINANT_7TH, QV_INVERSION_ROOT},
      {{59, 62, 65, 69}, 59, QV_CHORD_HALF_DIMINISHED, QV_INVERSION_ROOT},
      {{60, 64, 67, 69}, 60, QV_CHORD_MAJOR_6TH, QV_INVERSION_ROOT},  // C6, not Am7, over C
      {{57, 60, 64, 67}, 57, QV_CHORD_MINOR_7TH, QV_INVERSION_ROOT},
      {{60, 65, 67}, 60, QV_CHORD_SUS4, QV_INVERSION_ROOT},
  };
  for (const qvRecognitionCase& c : cases) {
    std::vector<qvNote> notes;
    for (int n : c.notes) notes.push_back(N(n));
    qvNote root = N(-1);
    qvChord chord = QV_CHORD_COUNT;
    qvInversion inversion = qvInversion(-1);
    ASSERT_TRUE(M::Find_eChordFromNotes_Single(notes.data(), static_cast<int>(notes.size()), &root, &chord, &inversion));
    EXPECT_EQ(root, c.root) << c.notes[0];
    EXPECT_EQ(chord, c.chord) << c.notes[0];
    EXPECT_EQ(inversion, c.inversion) << c.notes[0];
  }
  qvNote one = N(60);
  qvChord untouched = QV_CHORD_MINOR;
  // A single note or none names no chord. The call returns false and leaves the chord output as it
  // was.
  EXPECT_FALSE(M::Find_eChordFromNotes_Single(&one, 1, nullptr, &untouched, nullptr));
  EXPECT_FALSE(M::Find_eChordFromNotes_Single(nullptr, 0, nullptr, &untouched, nullptr));
  EXPECT_EQ(untouched, QV_CHORD_MINOR);
}

std::set<int> Classes(const qvNote* notes, int n) {
  std::set<int> s;
  for (int i = 0; i < n; ++i) s.insert(notes[i] % 12);
  return s;
}

TEST(QvMusicUtilsChords, RecognisesEveryChordInEveryInversion) {
  // Chords that no other chord type spells with the same notes come back exactly; for the others
  // (C6 and Am7, Csus2 and Gsus4 ...) the answer spells the same notes with at least as good a bass.
  const std::set<int> unique = {QV_CHORD_MAJOR,    QV_CHORD_MINOR,       QV_CHORD_5,  QV_CHORD_DOMINANT_7TH,
                                QV_CHORD_MAJOR_7TH, QV_CHORD_MINOR_MAJOR_7TH, QV_CHORD_9, QV_CHORD_MAJOR_9,
                                QV_CHORD_7B9};
  for (int root : {48, 53, 60, 66, 71}) {
    for (int c = 0; c < QV_CHORD_COUNT; ++c) {
      for (int k = 0; k < 3; ++k) {
        qvNote notes[6];
        int n = M::Get_eChordNotes(N(root), qvChord(c), qvInversion(k), notes);
        // Skipped for the same reason as in the inversion test, but only after the call, because n
        // comes from it.
        if (n < 3 && k == 2) continue;
        qvNote gotRoot = N(-1);
        qvChord gotChord = QV_CHORD_COUNT;
        qvInversion gotInv = qvInversion(-1);
        ASSERT_TRUE(M::Find_eChordFromNotes_Single(notes, n, &gotRoot, &gotChord, &gotInv));
        qvNote again[6];
        int m = M::Get_eChordNotes(gotRoot, gotChord, QV_INVERSION_ROOT, again);
        EXPECT_EQ(Classes(again, m), Classes(notes, n)) << root << " " << c << " " << k;
        // An ambiguous chord may be read with a lower inversion number, never a higher one. The
        // first inversion of Am7 has C in the bass, and C, E, G, A is read as C6 in root position,
        // so 0 comes back where k is 1.
        EXPECT_LE(gotInv, k) << root << " " << c << " " << k;
        if (unique.count(c)) {
          EXPECT_EQ(gotChord, c) << root << " " << k;
          EXPECT_EQ(gotRoot % 12, root % 12) << root << " " << c << " " << k;
          EXPECT_EQ(gotInv, k) << root << " " << c;
          // And the recognised chord rebuilds the very notes.
          qvNote rebuilt[6];
          M::Get_eChordNotes(gotRoot, gotChord, gotInv, rebuilt);
          EXPECT_EQ(std::vector<int>(rebuilt, rebuilt + n), std::vector<int>(notes, notes + n)) << root << " " << c;
        }
      }
    }
  }
}

TEST(QvMusicUtilsChords, ListsCandidatesWithEnoughMatchingNotes) {
  qvNote notes[3] = {N(64), N(67), N(72)};
  std::vector<qvNote> roots;
  std::vector<qvChord> chords;
  std::vector<qvInversion> inversions;
  // The second number is how many notes a candidate must match. All three are asked for here.
  // Further down, four are asked of three notes, so nothing can qualify and the lists stay empty.
  EXPECT_TRUE(M::Find_eChordFromNotes_Multi(notes, 3, 3, roots, chords, inversions));
  // The three lists run in parallel: entry i of each belongs to one candidate, so their sizes must
  // agree before the loop indexes them together.
  ASSERT_EQ(roots.size(), chords.size());
  ASSERT_EQ(roots.size(), inversions.size());
  bool bCMajor = false;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    bCMajor |= roots[i] % 12 == 0 && chords[i] == QV_CHORD_MAJOR && inversions[i] == QV_INVERSION_FIRST;
  }
  EXPECT_TRUE(bCMajor);
  std::vector<qvNote> r2;
  std::vector<qvChord> c2;
  std::vector<qvInversion> i2;
  EXPECT_FALSE(M::Find_eChordFromNotes_Multi(notes, 3, 4, r2, c2, i2));
  EXPECT_TRUE(r2.empty());
}

TEST(QvMusicUtilsChords, FormulasAsEntriesAndSteps) {
  // Entries count from one and leave out the root, so the tones 4 and 7 appear as 5 and 8. Steps
  // start with 0 for the root and then give the distance from each tone to the next.
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_MAJOR, QV_CHORDFORMULA_ENTRIES), L"5, 8");
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_MAJOR, QV_CHORDFORMULA_STEPS), L"0, 4, 3");
  // The running sums are 0, 3, 7, 11 and 14, so the ninth is reached an octave up. In the add13
  // row further down, the last step of 11 leads from 10 to 21 in the same way.
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_MINOR_MAJOR_9, QV_CHORDFORMULA_STEPS), L"0, 3, 4, 4, 3");
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_5, QV_CHORDFORMULA_STEPS), L"0, 7");
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_DOMINANT_7TH_ADD13, QV_CHORDFORMULA_STEPS), L"0, 4, 3, 3, 11");
  // A format value outside the two known ones gives an empty text.
  EXPECT_EQ(M::Get_wszChordFormula(QV_CHORD_MAJOR, qvChordFormulaFormat(2)), L"");
  // The steps add up to the chord tones, tensions an octave up.
  for (int c = 0; c < QV_CHORD_COUNT; ++c) {
    std::vector<int> steps;
    M::Get_nChordFormula(qvChord(c), QV_CHORDFORMULA_STEPS, steps);
    qvNote notes[6];
    int n = M::Get_eChordNotes(N(0), qvChord(c), QV_INVERSION_ROOT, notes);
    ASSERT_EQ(static_cast<int>(steps.size()), n);
    int sum = 0;
    for (int i = 0; i < n; ++i) {
      sum += steps[i];
      // The root's own step is 0, so the first place is exempt by putting 1 in its stead. Each
      // later step must rise.
      EXPECT_GT(i == 0 ? 1 : steps[i], 0) << c;
      // Both sides are reduced to pitch classes, because the sum puts tensions an octave up while
      // the chord notes keep them within the first octave.
      EXPECT_EQ(sum % 12, notes[i] % 12) << c;
    }
  }
}

TEST(QvMusicUtilsChords, VariantsGroupChordsByTheirTriad) {
  std::vector<qvChord> all, major, minor, dim, none;
  M::Get_eVariantChords(QV_VARIANT_ALL, all);
  M::Get_eVariantChords(QV_VARIANT_MAJOR, major);
  M::Get_eVariantChords(QV_VARIANT_MINOR, minor);
  M::Get_eVariantChords(QV_VARIANT_DIMINISHED, dim);
  M::Get_eVariantChords(qvVariant(4), none);
  // The size is fixed as a number, so adding a chord to this group or taking one out means
  // changing it here too.
  EXPECT_EQ(all.size(), 50u);
  EXPECT_TRUE(none.empty());
  // Looks for one tone at an exact distance above 60, which works because root-position notes are
  // not spread over further octaves.
  auto has = [](qvChord c, int semis) {
    qvNote notes[6];
    int n = M::Get_eChordNotes(N(60), c, QV_INVERSION_ROOT, notes);
    return std::find(notes, notes + n, N(60 + semis)) != notes + n;
  };
  // These loops test what each member holds, not that the groups exclude each other. A sharp-ninth
  // chord has 3, 4 and 7 and would satisfy both the major and the minor condition.
  for (qvChord c : major) EXPECT_TRUE(has(c, 4) && has(c, 7)) << c;
  for (qvChord c : minor) EXPECT_TRUE(has(c, 3) && has(c, 7)) << c;
  // The perfect fifth must be missing as well, otherwise a chord with a sharp eleventh would
  // qualify through its 6. The third does not matter: 7b5 has a major third and still belongs
  // here.
  for (qvChord c : dim) EXPECT_TRUE(has(c, 6) && !has(c, 7)) << c;
  EXPECT_EQ(major.front(), QV_CHORD_MAJOR);
  EXPECT_EQ(minor.front(), QV_CHORD_MINOR);
  EXPECT_EQ(dim, (std::vector<qvChord>{QV_CHORD_HALF_DIMINISHED, QV_CHORD_7B5}));
  EXPECT_EQ(M::Get_wszInversion(QV_INVERSION_FIRST), L"1st,");
  EXPECT_EQ(M::Get_wszVariant(QV_VARIANT_DIMINISHED), L"Diminished");
  EXPECT_EQ(M::Get_wszExtended(QV_EXTENDED_13TH), L"13th");
  EXPECT_TRUE(M::Get_bSameChords(QV_CHORD_9, QV_CHORD_9));
}

TEST(QvMusicUtilsNames, EveryNameParsesBackToItsValue) {
  for (int c = 0; c < QV_CHORD_COUNT; ++c) {
    for (bool bShort : {false, true}) {
      qvChord e = QV_CHORD_COUNT;
      // Going there and back also proves the names distinct: if two chords shared one, the parser
      // could return only one of them. The empty short name of the major chord is among those
      // tried.
      EXPECT_TRUE(M::Get_eChord(M::Get_wszChord(qvChord(c), bShort), &e));
      EXPECT_EQ(e, c) << bShort;
    }
  }
  for (int s = 0; s < QV_SCALE_COUNT; ++s) {
    for (bool bShort : {false, true}) {
      qvScale e = QV_SCALE_COUNT;
      EXPECT_TRUE(M::Get_eScale(M::Get_wszScale(qvScale(s), bShort), &e));
      EXPECT_EQ(e, s) << bShort;
    }
  }
}

TEST(QvMusicUtilsNames, ChordSymbolsOnEveryRootParseBack) {
  for (bool bUnicode : {true, false}) {
    M::m_bUnicode = bUnicode;
    for (int root = 0; root < 12; ++root) {
      for (int c = 0; c < QV_CHORD_COUNT; ++c) {
        for (bool bShort : {false, true}) {
          // The last argument asks for a blank between root and chord. It goes with the long names
          // here, giving "C Minor 7th" but "Cm7".
          std::wstring name = M::Get_wszChordName(N(60 + root), qvChord(c), bShort, !bShort);
          qvNote n = N(-1);
          qvChord e = QV_CHORD_COUNT;
          EXPECT_TRUE(M::Get_eNote_eChord(name, &n, &e)) << root << " " << c;
          // A symbol carries no octave, so the parser answers in a fixed one that starts at 12: a
          // name made from 60 + 1 comes back as 13.
          EXPECT_EQ(n, 12 + root);
          EXPECT_EQ(e, c);
        }
      }
      for (int s = 0; s < QV_SCALE_COUNT; ++s) {
        // The short scale names are written with a blank, since B followed directly by "blues"
        // would be read as B flat.
        std::wstring name = M::Get_wszScaleName(N(60 + root), qvScale(s), true, true);
        qvNote n = N(-1);
        qvScale e = QV_SCALE_COUNT;
        EXPECT_TRUE(M::Get_eNote_eScale(name, &n, &e)) << root << " " << s;
        EXPECT_EQ(n, 12 + root);
        EXPECT_EQ(e, s);
      }
    }
  }
  // The checks above are all EXPECT, which do not leave the test on failure, so this line is
  // reached and the next tests find the flag on.
  M::m_bUnicode = true;
}

TEST(QvMusicUtilsNames, ChordNamesAndSigns) {
  // A major chord in short form has nothing after the root, and the blank is dropped too although
  // it was asked for. The scale name further down keeps it and ends as "C ".
  EXPECT_EQ(M::Get_wszChordName(N(61), QV_CHORD_MAJOR, true, true), L"C\u266F");
  EXPECT_EQ(M::Get_wszChordName(N(61), QV_CHORD_MINOR_7TH, true, false), L"C\u266Fm7");
  EXPECT_EQ(M::Get_wszChordName(N(61), QV_CHORD_MINOR_7TH, false, true), L"C\u266F Minor 7th");
  M::m_bUnicode = false;
  EXPECT_EQ(M::Get_wszChordName(N(61), QV_CHORD_MINOR_7TH, true, false), L"C#m7");
  M::m_bUnicode = true;
  EXPECT_EQ(M::Get_wszScaleName(N(60), QV_SCALE_MAJOR, true, true), L"C ");
  EXPECT_EQ(M::Get_wszScaleName(N(60), QV_SCALE_MAJOR, false, true), L"C Major");
}

struct qvChordParseCase {
  const wchar_t* text;
  bool ok;
  int note;  // -1: not written
  int chord; // -1: not written
};

TEST(QvMusicUtilsNames, ChordSymbolParser) {
  // Failure has two depths. If the root cannot be read, as in "H7", or is refused, as in "Cb7" and
  // "E#7", neither output is written. If the root is good but the rest is unknown, as in "Cxyz",
  // the note is already written and only the chord stays untouched.
  const qvChordParseCase cases[] = {
      {L"Cm7", true, 12, QV_CHORD_MINOR_7TH},     {L"CM7", true, 12, QV_CHORD_MAJOR_7TH},
      {L"Cmaj7", true, 12, QV_CHORD_MAJOR_7TH},   {L"CMAJ7", true, 12, QV_CHORD_MAJOR_7TH},
      {L"CM", true, 12, QV_CHORD_MAJOR},          {L"Cm", true, 12, QV_CHORD_MINOR},
      {L"CM9", true, 12, QV_CHORD_MAJOR_9},       {L"CM6", true, 12, QV_CHORD_MAJOR_6TH},
      {L"CM/Maj7", true, 12, QV_CHORD_MINOR_MAJOR_7TH}, {L"Db7", true, 13, QV_CHORD_DOMINANT_7TH},
      {L"c#sus4", true, 13, QV_CHORD_SUS4},       {L"Bbmaj7", true, 22, QV_CHORD_MAJOR_7TH},
      {L"F#m", true, 18, QV_CHORD_MINOR},         {L"G", true, 19, QV_CHORD_MAJOR},
      {L" A\u266D m7b5 ", true, 20, QV_CHORD_HALF_DIMINISHED}, {L"E7add11", true, 16, QV_CHORD_DOMINANT_7TH_ADD11},
      {L"Cb7", false, -1, -1},                    {L"E#7", false, -1, -1},
      {L"Cxyz", false, 12, -1},                   {L"", false, -1, -1},
      {L"H7", false, -1, -1},                     {L"CM7b5", false, 12, -1},
      {L"C7add9", false, 12, -1},
  };
  for (const qvChordParseCase& c : cases) {
    qvNote note = N(-1);
    qvChord chord = qvChord(-1);
    EXPECT_EQ(M::Get_eNote_eChord(c.text, &note, &chord), c.ok) << c.text;
    EXPECT_EQ(note, c.note) << c.text;
    EXPECT_EQ(chord, c.chord) << c.text;
  }
  qvChord e = QV_CHORD_MAJOR;
  // Outer blanks and the case of long names do not matter, but the case of a leading m does:
  // "m7B5" is read as half diminished while "M7B5" is refused.
  EXPECT_TRUE(M::Get_eChord(L" dominant 7TH ", &e));
  EXPECT_EQ(e, QV_CHORD_DOMINANT_7TH);
  EXPECT_TRUE(M::Get_eChord(L"7Add11", &e));
  EXPECT_EQ(e, QV_CHORD_DOMINANT_7TH_ADD11);
  EXPECT_TRUE(M::Get_eChord(L"M7B5", &e) == false);
  EXPECT_TRUE(M::Get_eChord(L"m7B5", &e));
  EXPECT_EQ(e, QV_CHORD_HALF_DIMINISHED);
  EXPECT_TRUE(M::Get_eChord(L"", &e));
  EXPECT_EQ(e, QV_CHORD_MAJOR);
}

TEST(QvMusicUtilsNames, ScaleParser) {
  struct {
    const wchar_t* text;
    bool ok;
    int note, scale;
  } cases[] = {
      {L"A minor", true, 21, QV_SCALE_MINOR}, {L"Bb blues", true, 22, QV_SCALE_BLUES},
      {L"Bblues", false, 22, -1},             {L"B blues", true, 23, QV_SCALE_BLUES},
      {L"C", true, 12, QV_SCALE_MAJOR},       {L"CM", true, 12, QV_SCALE_MAJOR},
      {L"Cm", true, 12, QV_SCALE_MINOR},      {L"x minor", false, -1, -1},
  };
  // "Bblues" shows that the root is read greedily. The b is taken as a flat, giving 22, and the
  // remaining "lues" is no scale, so the call fails with the note already written.
  for (auto& c : cases) {
    qvNote note = N(-1);
    qvScale scale = qvScale(-1);
    EXPECT_EQ(M::Get_eNote_eScale(c.text, &note, &scale), c.ok) << c.text;
    EXPECT_EQ(note, c.note) << c.text;
    EXPECT_EQ(scale, c.scale) << c.text;
  }
  struct {
    const wchar_t* text;
    int scale;
  } names[] = {{L"pure min", 45}, {L"eightspa", 25}, {L"eight spa", 25}, {L"dim whole_tn", 44}, {L"min", 1}};
  for (auto& c : names) {
    qvScale scale = QV_SCALE_COUNT;
    // Shortened words are accepted, and a blank between them is optional: "eightspa" and "eight
    // spa" lead to the same scale.
    EXPECT_TRUE(M::Get_eScale(c.text, &scale)) << c.text;
    EXPECT_EQ(scale, c.scale) << c.text;
  }
  // Both start away from the expected results, so the checks prove that this call writes them.
  // Given this text it sets note 0 and the major scale.
  qvNote n = N(5);
  qvScale s = QV_SCALE_BLUES;
  M::Get_ScaleKey(L"anything", &n, &s);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s, QV_SCALE_MAJOR);
}

}  // namespace
