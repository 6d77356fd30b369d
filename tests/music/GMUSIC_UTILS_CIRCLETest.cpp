/*
 * Checks the key, mode, degree and circle-of-fifths functions of QvMusicUtils against plain music
 * theory. Small helpers rebuild the expected notes and triads from semitone tables, so the sweeps
 * over tonics and modes compare the library with a separate calculation and not with itself. Fixed
 * cases then pin down what the sweeps can't show, such as enharmonic spelling, clamping, and what
 * an output holds after a failed call. The name tests depend on the static flag M::m_bUnicode,
 * which one of them switches off and must switch on again.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using M = QvMusicUtils;

qvNote N(int i) { return qvNote(i); }

// The set drops order and repeats, so a comparison asks only which notes a key has. The roots go
// in without % 12, so a match also requires them to be 0 to 11 already.
std::set<int> KeyClasses(qvTonic t, qvMode m) {
  std::vector<qvDegree> degrees;
  std::vector<qvNote> roots;
  std::vector<qvChord> chords;
  M::Get_eKeyChords(t, m, degrees, roots, chords);
  return std::set<int>(roots.begin(), roots.end());
}

// The pitch classes of a key signature: C major with the first sharps raised or flats lowered.
std::set<int> SignatureClasses(int nSigns) {
  // Signs are added a fifth apart, and the order matters: E raised to 5 must come after F has left
  // 5, or the F step would raise it a second time. The flats have the same need, with F lowered to
  // 4 after E has left it.
  const int sharps[7] = {5, 0, 7, 2, 9, 4, 11};  // F C G D A E B
  const int flats[7] = {11, 4, 9, 2, 7, 0, 5};   // B E A D G C F
  std::vector<int> classes = {0, 2, 4, 5, 7, 9, 11};
  // The tables have seven entries, so nSigns must stay within -7 to 7. With 2, F goes 5 to 6 and C
  // goes 0 to 1, which leaves 1 2 4 6 7 9 11, the notes of D major.
  for (int i = 0; i < std::abs(nSigns); ++i) {
    for (int& c : classes) {
      if (nSigns > 0 && c == sharps[i]) c = (c + 1) % 12;
      else if (nSigns < 0 && c == flats[i]) c = (c + 11) % 12;
    }
  }
  return std::set<int>(classes.begin(), classes.end());
}

struct qvSignatureCase {
  qvTonic eTonic;
  int nSigns;  // sharps positive, flats negative
};

TEST(QvMusicUtilsCircle, EveryMajorAndMinorKeyHoldsTheNotesOfItsSignature) {
  const qvSignatureCase major[] = {
      {QV_TONIC_C, 0},       {QV_TONIC_G, 1},       {QV_TONIC_D, 2},       {QV_TONIC_A, 3},
      {QV_TONIC_E, 4},       {QV_TONIC_B, 5},       {QV_TONIC_F_SHARP, 6}, {QV_TONIC_C_SHARP, 7},
      {QV_TONIC_F, -1},      {QV_TONIC_B_FLAT, -2}, {QV_TONIC_E_FLAT, -3}, {QV_TONIC_A_FLAT, -4},
      {QV_TONIC_D_FLAT, -5}, {QV_TONIC_G_FLAT, -6}, {QV_TONIC_C_FLAT, -7}};
  const qvSignatureCase minor[] = {
      {QV_TONIC_A, 0},       {QV_TONIC_E, 1},       {QV_TONIC_B, 2},       {QV_TONIC_F_SHARP, 3},
      {QV_TONIC_C_SHARP, 4}, {QV_TONIC_G_SHARP, 5}, {QV_TONIC_D_SHARP, 6}, {QV_TONIC_A_SHARP, 7},
      {QV_TONIC_D, -1},      {QV_TONIC_G, -2},      {QV_TONIC_C, -3},      {QV_TONIC_F, -4},
      {QV_TONIC_B_FLAT, -5}, {QV_TONIC_E_FLAT, -6}, {QV_TONIC_A_FLAT, -7}};
  for (const qvSignatureCase& c : major) {
    EXPECT_EQ(KeyClasses(c.eTonic, QV_MODE_MAJOR), SignatureClasses(c.nSigns)) << M::Get_wszTonic(c.eTonic, true, false).c_str();
    // The tonic's value counts its signs as a major key.
    EXPECT_EQ(12 - c.eTonic, c.nSigns);
  }
  // Minor here is the natural minor, which takes its signature unchanged, so A minor has the notes
  // of C major and no raised seventh.
  for (const qvSignatureCase& c : minor) {
    EXPECT_EQ(KeyClasses(c.eTonic, QV_MODE_MINOR), SignatureClasses(c.nSigns)) << M::Get_wszTonic(c.eTonic, true, false).c_str();
  }
}

TEST(QvMusicUtilsCircle, DegreeRootsAreTheModeScaleOnEveryTonic) {
  // Each mode's steps from its tonic, by textbook.
  const int modes[QV_MODE_COUNT][7] = {{0, 2, 4, 6, 7, 9, 11}, {0, 2, 4, 5, 7, 9, 11}, {0, 2, 4, 5, 7, 9, 10},
                                       {0, 2, 3, 5, 7, 9, 10}, {0, 2, 3, 5, 7, 8, 10}, {0, 1, 3, 5, 7, 8, 10},
                                       {0, 1, 3, 5, 6, 8, 10}};
  for (int t = 0; t < QV_TONIC_COUNT; ++t) {
    int tonic = M::Get_eTonic_To_eNote(qvTonic(t));
    for (int m = 0; m < QV_MODE_COUNT; ++m) {
      for (int d = 1; d <= 7; ++d) {
        // No right answer is -1, so a call that leaves the root unwritten fails the check below.
        qvNote root = N(-1);
        M::Circle_eKey_eDegree_to_eRootNote_eChord(qvTonic(t), qvMode(m), qvDegree(d), &root, nullptr, nullptr);
        // For D in Dorian, degree IV is (2 + 5) % 12 = 7, which is G. The expected value is a
        // pitch class, so the root must come back without an octave.
        EXPECT_EQ(root, (tonic + modes[m][d - 1]) % 12) << "tonic " << t << " mode " << m << " degree " << d;
      }
    }
  }
  // Enharmonic keys share their degrees: C# and Db, Gb and F#, Cb and B.
  EXPECT_EQ(KeyClasses(QV_TONIC_C_SHARP, QV_MODE_MAJOR), KeyClasses(QV_TONIC_D_FLAT, QV_MODE_MAJOR));
  EXPECT_EQ(KeyClasses(QV_TONIC_G_FLAT, QV_MODE_DORIAN), KeyClasses(QV_TONIC_F_SHARP, QV_MODE_DORIAN));
  EXPECT_EQ(KeyClasses(QV_TONIC_C_FLAT, QV_MODE_MAJOR), KeyClasses(QV_TONIC_B, QV_MODE_MAJOR));
}

// The triad on a degree, stacked in thirds from the mode's own notes.
qvVariant TriadQuality(const int* scale, int d) {
  // d counts from 0 here, unlike qvDegree, which counts from 1. Taking each second note of the
  // scale stacks the thirds, and % 7 carries the upper degrees round to its start.
  int root = scale[d], third = scale[(d + 2) % 7], fifth = scale[(d + 4) % 7];
  // The + 12 keeps an interval positive when the upper note has wrapped. On V of C major the root
  // is 7, the third 11 and the fifth 2, giving 4 and (2 - 7 + 12) % 12 = 7, a major triad.
  int t = (third - root + 12) % 12, f = (fifth - root + 12) % 12;
  if (t == 4 && f == 7) return QV_VARIANT_MAJOR;
  if (t == 3 && f == 7) return QV_VARIANT_MINOR;
  if (t == 3 && f == 6) return QV_VARIANT_DIMINISHED;
  // No triad of the seven modes gets here, as their thirds and fifths make only the three
  // qualities above.
  return QV_VARIANT_ALL;
}

TEST(QvMusicUtilsCircle, EachDegreeHasTheTriadQualityOfItsMode) {
  const int major[7] = {0, 2, 4, 5, 7, 9, 11};
  // Mode m starts on the major scale's degree: Lydian IV, Ionian I, Mixolydian V, Dorian II,
  // Aeolian VI, Phrygian III, Locrian VII.
  const int start[QV_MODE_COUNT] = {3, 0, 4, 1, 5, 2, 6};
  for (int m = 0; m < QV_MODE_COUNT; ++m) {
    int scale[7];
    // The notes are rotated but not moved down to 0: Dorian becomes 2 4 5 7 9 11 0. That is
    // enough, because TriadQuality uses only the distances between them.
    for (int i = 0; i < 7; ++i) scale[i] = major[(start[m] + i) % 7];
    for (int t : {QV_TONIC_C, QV_TONIC_F_SHARP, QV_TONIC_E_FLAT, QV_TONIC_B_SHARP}) {
      for (int d = 1; d <= 7; ++d) {
        qvVariant v = qvVariant(-1);
        std::vector<qvChord> chords;
        qvNote root = N(0);
        M::Circle_eKey_eDegree_to_eRootNote_eChord(qvTonic(t), qvMode(m), qvDegree(d), &root, &chords, &v);
        EXPECT_EQ(v, TriadQuality(scale, d - 1)) << "mode " << m << " degree " << d;
        // The candidates stay in the key, and the first is the plain triad or its seventh.
        std::set<int> key = KeyClasses(qvTonic(t), qvMode(m));
        // An empty list would let the loop below pass without checking a single chord.
        ASSERT_FALSE(chords.empty());
        for (qvChord c : chords) {
          qvNote notes[6];
          int n = M::Get_eChordNotes(root, c, QV_INVERSION_ROOT, notes);
          for (int i = 0; i < n; ++i) EXPECT_TRUE(key.count(notes[i] % 12)) << m << " " << d << " " << c;
        }
      }
    }
  }
  std::vector<qvDegree> degrees;
  std::vector<qvNote> roots;
  std::vector<qvChord> chords;
  M::Get_eKeyChords(QV_TONIC_C, QV_MODE_MAJOR, degrees, roots, chords);
  // The seventh degree is expected as a half-diminished seventh chord, while the other six are
  // plain triads.
  EXPECT_EQ(chords, (std::vector<qvChord>{QV_CHORD_MAJOR, QV_CHORD_MINOR, QV_CHORD_MINOR, QV_CHORD_MAJOR,
                                          QV_CHORD_MAJOR, QV_CHORD_MINOR, QV_CHORD_HALF_DIMINISHED}));
  EXPECT_EQ(roots, (std::vector<qvNote>{N(0), N(2), N(4), N(5), N(7), N(9), N(11)}));
}

TEST(QvMusicUtilsCircle, DegreesOfKnownKeys) {
  // The roots are pitch classes: II of F major is 5 + 2 = 7, and IV of G flat major is 6 + 5 = 11,
  // written C flat but sounding as B.
  struct {
    qvTonic t;
    qvMode m;
    qvDegree d;
    int root;
    qvVariant v;
  } cases[] = {{QV_TONIC_C, QV_MODE_MAJOR, QV_DEGREE_V, 7, QV_VARIANT_MAJOR},
               {QV_TONIC_F, QV_MODE_MAJOR, QV_DEGREE_II, 7, QV_VARIANT_MINOR},
               {QV_TONIC_A, QV_MODE_MINOR, QV_DEGREE_IV, 2, QV_VARIANT_MINOR},
               {QV_TONIC_D, QV_MODE_DORIAN, QV_DEGREE_IV, 7, QV_VARIANT_MAJOR},
               {QV_TONIC_C_SHARP, QV_MODE_MAJOR, QV_DEGREE_V, 8, QV_VARIANT_MAJOR},
               {QV_TONIC_G_FLAT, QV_MODE_MAJOR, QV_DEGREE_IV, 11, QV_VARIANT_MAJOR}};
  for (auto& c : cases) {
    qvNote root = N(-1);
    qvVariant v = qvVariant(-1);
    M::Circle_eKey_eDegree_to_eRootNote_eChord(c.t, c.m, c.d, &root, nullptr, &v);
    EXPECT_EQ(root, c.root);
    EXPECT_EQ(v, c.v);
  }
  qvDegree d = QV_DEGREE_UNASSIGNED;
  EXPECT_TRUE(M::Circle_RootNote_Key_to_eDegree(N(67), QV_TONIC_C, QV_MODE_MAJOR, &d));
  EXPECT_EQ(d, QV_DEGREE_V);
  // C sharp is not in C major, so the call returns false and must leave d at the V found just
  // before.
  EXPECT_FALSE(M::Circle_RootNote_Key_to_eDegree(N(61), QV_TONIC_C, QV_MODE_MAJOR, &d));
  EXPECT_EQ(d, QV_DEGREE_V);
  // In F major B flat is IV (off the old circle, F was read as C).
  EXPECT_TRUE(M::Circle_RootNote_Key_to_eDegree(N(70), M::Get_eNote_To_eTonic(N(65)), QV_MODE_MAJOR, &d));
  EXPECT_EQ(d, QV_DEGREE_IV);
}

TEST(QvMusicUtilsCircle, KeyIndependentNotesComeBackAndFollowTheKey) {
  for (int t = 0; t < QV_TONIC_COUNT; ++t) {
    for (int m = 0; m < QV_MODE_COUNT; ++m) {
      for (int n = 0; n < 128; ++n) {
        qvDegree d;
        qvOctave o;
        qvAccidental a;
        M::Set_eKeyIndependentNote(N(n), qvTonic(t), qvMode(m), &d, &o, &a);
        // Splitting a note into degree, octave and accidental must lose nothing, so the same key
        // has to give back the exact MIDI note over the whole range 0 to 127.
        EXPECT_EQ(M::Get_eKeyIndependentNote(qvTonic(t), qvMode(m), d, o, a), n) << t << " " << m;
        EXPECT_TRUE(a == QV_ACCIDENTAL_NATURAL || a == QV_ACCIDENTAL_SHARP || a == QV_ACCIDENTAL_FLAT);
      }
    }
  }
  qvDegree d;
  qvOctave o;
  qvAccidental a;
  M::Set_eKeyIndependentNote(N(61), QV_TONIC_C, QV_MODE_MAJOR, &d, &o, &a);
  EXPECT_EQ(d, QV_DEGREE_I);
  EXPECT_EQ(o, QV_OCTAVE_4);
  EXPECT_EQ(a, QV_ACCIDENTAL_SHARP);
  EXPECT_EQ(M::Get_eKeyIndependentNote(QV_TONIC_G, QV_MODE_MAJOR, d, o, a), 68);
  M::Set_eKeyIndependentNote(N(70), QV_TONIC_C, QV_MODE_MAJOR, &d, &o, &a);
  EXPECT_EQ(d, QV_DEGREE_VI);
  EXPECT_EQ(a, QV_ACCIDENTAL_SHARP);
  M::Set_eKeyIndependentNote(N(67), QV_TONIC_C, QV_MODE_MAJOR, &d, &o, &a);
  EXPECT_EQ(d, QV_DEGREE_V);
  EXPECT_EQ(a, QV_ACCIDENTAL_NATURAL);
  // A step without a degree sounds the tonic of its octave.
  EXPECT_EQ(M::Get_eKeyIndependentNote(QV_TONIC_D, QV_MODE_MAJOR, QV_DEGREE_UNASSIGNED, QV_OCTAVE_MINUS1,
                                       QV_ACCIDENTAL_NONE),
            2);
}

TEST(QvMusicUtilsCircle, PitchClassesNameTheirUsualKey) {
  // Where a pitch class has two spellings, the one with fewer signs as a major key is expected,
  // such as D flat with 5 over C sharp with 7. Pitch class 6 is a tie at six signs, and F sharp is
  // taken.
  const qvTonic expected[12] = {QV_TONIC_C, QV_TONIC_D_FLAT, QV_TONIC_D, QV_TONIC_E_FLAT, QV_TONIC_E, QV_TONIC_F,
                                QV_TONIC_F_SHARP, QV_TONIC_G, QV_TONIC_A_FLAT, QV_TONIC_A, QV_TONIC_B_FLAT, QV_TONIC_B};
  for (int pc = 0; pc < 12; ++pc) {
    qvTonic t = M::Get_eNote_To_eTonic(N(60 + pc));
    EXPECT_EQ(t, expected[pc]) << pc;
    EXPECT_EQ(M::Get_eTonic_To_eNote(t), pc);
    EXPECT_EQ(M::Circle_ziIndex_to_eTonic(M::Circle_eTonic_to_ziIndex(t)), t);
  }
  // A negative note gives C and is not wrapped; wrapping -3 would have given A.
  EXPECT_EQ(M::Get_eNote_To_eTonic(N(-3)), QV_TONIC_C);
  for (int t = 0; t < QV_TONIC_COUNT; ++t) {
    // A step of one on the circle is a fifth up.
    int p = M::Circle_eTonic_to_ziIndex(qvTonic(t));
    // Enharmonic tonics share one place on the circle, so the way back may return another
    // spelling. Only the pitch is compared.
    EXPECT_EQ(M::Get_eTonic_To_eNote(M::Circle_ziIndex_to_eTonic(p)), M::Get_eTonic_To_eNote(qvTonic(t)));
    // Index 11 is the last place, and a higher index is clamped instead of going round to C.
    if (p < 11) {
      EXPECT_EQ(M::Get_eTonic_To_eNote(M::Circle_ziIndex_to_eTonic(p + 1)),
                (M::Get_eTonic_To_eNote(qvTonic(t)) + 7) % 12);
    }
  }
  EXPECT_EQ(M::Circle_ziIndex_to_eTonic(-3), QV_TONIC_C);
  // Out-of-range indexes stop at the nearest end: 40 gives F at index 11, where wrapping to 4
  // would give E.
  EXPECT_EQ(M::Circle_ziIndex_to_eTonic(40), QV_TONIC_F);
  // IV lies a fifth below the tonic, so from entry 0 it is one step back round the circle, at 11.
  EXPECT_EQ(M::Circle_eDegree_to_ziCircleEntry(QV_DEGREE_IV, 0, QV_MODE_MAJOR), 11);
  EXPECT_EQ(M::Circle_ziCircleEntry_to_eDegree(11, 0, QV_MODE_MAJOR), QV_DEGREE_IV);
  EXPECT_EQ(M::Circle_ziCircleEntry_to_eDegree(6, 0, QV_MODE_MAJOR), QV_DEGREE_UNASSIGNED);
  EXPECT_EQ(M::GetRelativeMinor(N(60)), 57);
  EXPECT_EQ(M::GetRelativeMajor(N(57)), 60);
}

TEST(QvMusicUtilsCircle, NamesOfTonicsModesKeysAndDegrees) {
  EXPECT_EQ(M::Get_wszTonic(QV_TONIC_B_FLAT, false, true), L"B Flat");
  // The second argument asks for the short form. The third chooses the music sign over a plain
  // letter, and in the long form above it changes nothing.
  EXPECT_EQ(M::Get_wszTonic(QV_TONIC_B_FLAT, true, false), L"Bb");
  EXPECT_EQ(M::Get_wszTonic(QV_TONIC_B_FLAT, true, true), L"B\u266D");
  EXPECT_EQ(M::Get_wszTonic(QV_TONIC_C, true, true), L"C");
  EXPECT_EQ(M::Get_wszKeyName(QV_TONIC_A_FLAT, QV_MODE_MINOR, true, true, true), L"A\u266D Min");
  EXPECT_EQ(M::Get_wszKeyName(QV_TONIC_A_FLAT, QV_MODE_MINOR, false, false, false), L"A FlatMinor/Aeolian");
  // Entry 6 is one pitch with two spellings, and the key decides: F sharp in G, G flat in C.
  EXPECT_EQ(M::Get_wszCircle(6, QV_TONIC_G), L"F\u266F");
  EXPECT_EQ(M::Get_wszCircle(6, QV_TONIC_C), L"G\u266D");
  EXPECT_EQ(M::Get_wszCircle(11, QV_TONIC_B_SHARP), L"F");
  // The flag is static, so it outlives this test. Left off, it would change the names that later
  // calls build.
  M::m_bUnicode = false;
  EXPECT_EQ(M::Get_wszCircle(10, QV_TONIC_F), L"Bb");
  M::m_bUnicode = true;
  EXPECT_EQ(M::Get_wszDegree(QV_DEGREE_UNASSIGNED, true), L"...");
  EXPECT_EQ(M::Get_wszDegree(qvDegree(8), false), L"eDegree - Out of range");
  EXPECT_EQ(M::Get_wszCadence(QV_CADENCE_PLAGAL), L"Plagal");
  EXPECT_EQ(M::Get_wszMinorBias(QV_MINORBIAS_HARMONIC), L"Harmonic");
  EXPECT_EQ(M::Get_wszConstraint(QV_CONSTRAINT_OFF_KEY), L"Off Key");
  EXPECT_EQ(M::Get_wszCircleView(QV_CIRCLEVIEW_VARIANTS), L"Variants");
}

TEST(QvMusicUtilsCircle, ParsersOfTonicsModesAndDegrees) {
  qvMode m = QV_MODE_LYDIAN;
  // Case and outer blanks are ignored and a shortened name is enough. Aeolian reads as
  // QV_MODE_MINOR, and empty text below counts as major.
  EXPECT_TRUE(M::Get_eMode(L" AEO ", &m));
  EXPECT_EQ(m, QV_MODE_MINOR);
  EXPECT_TRUE(M::Get_eMode(L"", &m));
  EXPECT_EQ(m, QV_MODE_MAJOR);
  EXPECT_TRUE(M::Get_eMode(L"ionian", &m));
  EXPECT_EQ(m, QV_MODE_MAJOR);
  qvTonic t = QV_TONIC_C;
  EXPECT_TRUE(M::Get_eTonic_eMode(L"f# dorian", &t, &m));
  EXPECT_EQ(t, QV_TONIC_F_SHARP);
  EXPECT_EQ(m, QV_MODE_DORIAN);
  EXPECT_TRUE(M::Get_eTonic_eMode(L"C", &t, &m));
  EXPECT_EQ(t, QV_TONIC_C);
  EXPECT_EQ(m, QV_MODE_MAJOR);
  // The tonic is stored before the mode is read, so a failed call can still have changed t. When
  // the tonic itself can't be read, as with h below, t stays as it was.
  EXPECT_FALSE(M::Get_eTonic_eMode(L"Bbm", &t, &m));
  EXPECT_EQ(t, QV_TONIC_B_FLAT);
  t = QV_TONIC_E;
  EXPECT_FALSE(M::Get_eTonic_eMode(L"h minor", &t, &m));
  EXPECT_EQ(t, QV_TONIC_E);
  // Every tonic and mode name reads back.
  for (int i = 0; i < QV_TONIC_COUNT; ++i) {
    for (int mm = 0; mm < QV_MODE_COUNT; ++mm) {
      qvTonic t2 = qvTonic(-1);
      qvMode m2 = qvMode(-1);
      // These names use the short form with music signs, so the parser has to accept those signs
      // as well as # and b.
      EXPECT_TRUE(M::Get_eTonic_eMode(M::Get_wszKeyName(qvTonic(i), qvMode(mm), true, true, true), &t2, &m2));
      EXPECT_EQ(t2, i);
      EXPECT_EQ(m2, mm);
    }
  }
  qvDegree d = QV_DEGREE_I;
  EXPECT_TRUE(M::Get_eDegree(L"iv", &d));
  EXPECT_EQ(d, QV_DEGREE_IV);
  EXPECT_TRUE(M::Get_eDegree(L"Unassigned", &d));
  EXPECT_EQ(d, QV_DEGREE_UNASSIGNED);
  EXPECT_TRUE(M::Get_eDegree(L"...", &d));
  EXPECT_FALSE(M::Get_eDegree(L"VIII", &d));
  // A name as written, in another case, or with blanks round it is the same degree.
  const struct {
    const wchar_t* wszText;
    qvDegree eDegree;
  } names[] = {{L"III", QV_DEGREE_III}, {L"iii", QV_DEGREE_III}, {L" VII ", QV_DEGREE_VII}, {L"vIi", QV_DEGREE_VII},
               {L"V", QV_DEGREE_V},     {L"unassigned", QV_DEGREE_UNASSIGNED}, {L" ... ", QV_DEGREE_UNASSIGNED}};
  for (const auto& n : names) {
    // None of the expected degrees is I, so a call that returns true without storing a result is
    // caught.
    d = QV_DEGREE_I;
    EXPECT_TRUE(M::Get_eDegree(n.wszText, &d)) << n.wszText;
    EXPECT_EQ(d, n.eDegree) << n.wszText;
  }
  // Only outer blanks are dropped; removing the inner one would turn this text into II.
  EXPECT_FALSE(M::Get_eDegree(L"I I", &d));
}

TEST(QvMusicUtilsCircle, MajorKeyOfNotesAndNashvilleNumbers) {
  for (int k = 0; k < 12; ++k) {
    qvNote notes[12];
    int n = M::Get_eScaleNotes(N(60 + k), QV_SCALE_MAJOR, notes);
    EXPECT_EQ(M::FindMajorKey(notes, n), k);  // all seven notes name one key only
  }
  qvNote triad[3] = {N(60), N(64), N(67)};
  // C, E and G also fit F major and G major, and the lowest key, 0, is the answer.
  EXPECT_EQ(M::FindMajorKey(triad, 3), 0);
  qvNote fsharp = N(66);
  // F sharp is missing from C major but belongs to D flat major as G flat, so 1 is the lowest key
  // that holds it. With no notes at all the answer is 0.
  EXPECT_EQ(M::FindMajorKey(&fsharp, 1), 1);
  EXPECT_EQ(M::FindMajorKey(nullptr, 0), 0);
  EXPECT_EQ(M::Get_wszNashville(N(67), N(60), QV_SCALE_MAJOR), L"V");
  // A note outside the scale has index -1, and its name is the same three dots used for an
  // unassigned degree.
  EXPECT_EQ(M::Get_ziNashville(N(61), N(60), QV_SCALE_MAJOR), -1);
  EXPECT_EQ(M::Get_wszNashville(N(61), N(60), QV_SCALE_MAJOR), L"...");
  EXPECT_EQ(M::Get_wszNashville(N(63), N(60), QV_SCALE_MINOR), L"III");
}

}  // namespace
