#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = QvMusicUtils;

std::vector<int> Tuning(qvGuitarTuning e) {
  std::vector<qvNote> ve(6, qvNote(0));
  M::Get_veGuitarTuning(e, ve);
  return std::vector<int>(ve.begin(), ve.end());
}

TEST(QvMusicUtilsGuitar, OpenStringsAndFrets) {
  const int guitar[] = {40, 45, 50, 55, 59, 64};  // E2 A2 D3 G3 B3 E4
  const int bass[] = {28, 33, 38, 43};            // E1 A1 D2 G2
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(M::Get_eGuitarStringNote(qvGuitar6String(s), 0), guitar[s]);
    EXPECT_EQ(M::Get_eGuitarStringNote(qvGuitar6String(s), 12), guitar[s] + 12);  // the octave fret
  }
  for (int s = 0; s < 4; ++s) EXPECT_EQ(M::Get_eBassStringNote(qvBassString(s), 5), bass[s] + 5);
  EXPECT_EQ(M::Get_eGuitarStringNote(QV_GUITAR6STRING_E_HIGH, 12), 76);
  EXPECT_EQ(M::Get_eBassStringNote(QV_BASSSTRING_G, 2), 45);
  // The fifth fret of each string sounds the next open string, the fourth on the G string.
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(M::Get_eGuitarStringNote(qvGuitar6String(s), s == 3 ? 4 : 5), guitar[s + 1]);

  qvNote e = qvNote(-1);
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_GUITAR, 6, 0, &e));
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_BASS, 4, 0, &e));
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_GUITAR, 0, 25, &e));
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_GUITAR, -1, 0, &e));
  EXPECT_EQ(e, -1);
  EXPECT_TRUE(M::Get_eStringedStringNote(QV_INSTRUMENT_GUITAR, 0, 24, &e));
  EXPECT_EQ(e, 64);
  // A kind whose row has no neck has no string to sound: it is not the bass's.
  e = static_cast<qvNote>(0);
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_UKULELE, 3, 1, &e));
  EXPECT_FALSE(M::Get_eStringedStringNote(QV_INSTRUMENT_KEYBOARD, 0, 0, &e));
  EXPECT_EQ(e, 0);

  EXPECT_TRUE(M::Get_bTonicFretNote(1, 3, qvNote(67)));   // G on the low E string
  EXPECT_FALSE(M::Get_bTonicFretNote(1, 3, qvNote(60)));
  EXPECT_TRUE(M::Get_bTonicFretNote(5, 1, qvNote(48)));   // C on the B string
  EXPECT_FALSE(M::Get_bTonicFretNote(7, 0, qvNote(40)));
}

TEST(QvMusicUtilsGuitar, TuningsNoteByNote) {
  struct {
    qvGuitarTuning eTuning;
    std::vector<int> notes;  // low string first
  } cases[] = {
      {QV_GUITARTUNING_STANDARD, {40, 45, 50, 55, 59, 64}},      // E A D G B E
      {QV_GUITARTUNING_LOWER_E_FLAT, {39, 44, 49, 54, 58, 63}},  // Eb Ab Db Gb Bb Eb
      {qvGuitarTuning(2), {38, 43, 48, 53, 57, 62}},             // D standard: D G C F A D
      {QV_GUITARTUNING_OCTAVE, {28, 33, 38, 43, 47, 52}},
      {QV_GUITARTUNING_HIGHER_F, {41, 46, 51, 56, 60, 65}},
      {QV_GUITARTUNING_DROP_D, {38, 45, 50, 55, 59, 64}},        // D A D G B E
      {qvGuitarTuning(21), {37, 44, 49, 54, 58, 63}},            // Drop C#: C# G# C# F# A# D#
      {qvGuitarTuning(22), {36, 43, 48, 53, 57, 62}},            // Drop C: C G C F A D
      {qvGuitarTuning(23), {35, 42, 47, 52, 56, 61}},            // Drop B: B F# B E G# C#
      {qvGuitarTuning(25), {33, 40, 45, 50, 54, 59}},            // Drop A: A E A D F# B
      {QV_GUITARTUNING_DROP_D1, {26, 33, 38, 43, 47, 52}},       // Drop D an octave down
  };
  for (auto& c : cases) EXPECT_EQ(Tuning(c.eTuning), c.notes) << M::Get_wszGuitarTuning(c.eTuning);
}

TEST(QvMusicUtilsGuitar, EveryTuningSoundsTheNoteItIsNamedAfter) {
  for (int t = 1; t < QV_GUITARTUNING_COUNT; ++t) {
    if (t == QV_GUITARTUNING_OCTAVE) continue;
    std::wstring wszName = M::Get_wszGuitarTuning(qvGuitarTuning(t));
    std::wstring wszNote = wszName.substr(wszName.find(L' ') + 1);  // "D Flat", "E", "D1"
    if (wszNote == L"D1") wszNote = L"D";
    std::size_t nFlat = wszNote.find(L" Flat");
    if (nFlat != std::wstring::npos) wszNote = wszNote.substr(0, nFlat) + L"b";
    qvNote eNamed = qvNote(0);
    ASSERT_TRUE(M::Get_eNote(wszNote, &eNamed)) << wszName;
    std::vector<int> notes = Tuning(qvGuitarTuning(t));
    EXPECT_EQ(notes[0] % 12, eNamed % 12) << wszName;
    // Lowered and raised tunings keep the standard intervals; drop tunings lower the low string
    // a further tone.
    const int steps[] = {5, 5, 5, 4, 5};
    bool bDrop = t >= QV_GUITARTUNING_DROP_D;
    EXPECT_EQ(notes[1] - notes[0], bDrop ? 7 : 5) << wszName;
    for (int s = 1; s < 5; ++s) EXPECT_EQ(notes[s + 1] - notes[s], steps[s]) << wszName;
    EXPECT_NE(notes, Tuning(QV_GUITARTUNING_STANDARD)) << wszName;
  }
  std::vector<qvNote> veShort;
  M::Get_veGuitarTuning(QV_GUITARTUNING_DROP_D, veShort);
  EXPECT_EQ(veShort.size(), 6u);
}

TEST(QvMusicUtilsGuitar, FretPositionsFollowTheTwelfthRootOfTwo) {
  std::vector<float> vfWork(25), vfFrets(26);
  M::Get_vfFretPositions(25, 0, 100, 0, vfWork, vfFrets);
  EXPECT_EQ(vfFrets[0], 0);
  EXPECT_EQ(vfFrets[1], 0);  // the nut
  EXPECT_FLOAT_EQ(vfFrets[25], 100);
  const double r = 1.0 - 1.0 / 17.817;
  for (int i = 2; i < 25; ++i) {
    double fGap = vfFrets[i] - vfFrets[i - 1];
    double fNext = vfFrets[i + 1] - vfFrets[i];
    EXPECT_NEAR(fNext / fGap, r, 1e-4) << i;
    EXPECT_NEAR(fNext / fGap, std::pow(2.0, -1.0 / 12), 1e-4);
  }
  // Unstretched, the twelfth fret halves the string; stretched so that fret 24 ends the neck, it
  // lands at two thirds.
  EXPECT_NEAR(vfFrets[13], 100.0 * (1 - std::pow(r, 12)) / (1 - std::pow(r, 24)), 1e-3);
  EXPECT_NEAR(vfFrets[13], 66.67, 0.05);

  std::vector<float> vfShifted(26);
  M::Get_vfFretPositions(25, 10, 110, 3, vfWork, vfShifted);
  EXPECT_FLOAT_EQ(vfShifted[3], 10);
  EXPECT_NEAR(vfShifted[25] - vfShifted[0], 100, 1e-3);

  std::vector<float> vfOne(1, -1), vfW;
  M::Get_vfFretPositions(0, 5, 9, 0, vfW, vfOne);
  EXPECT_EQ(vfOne[0], 5);
  std::vector<float> vfTwo;
  M::Get_vfFretPositions(1, 5, 9, 0, vfW, vfTwo);  // nothing to stretch: no division by zero
  EXPECT_EQ(vfTwo.size(), 2u);
  EXPECT_EQ(vfTwo[1], 5);
}

TEST(QvMusicUtilsGuitar, Names) {
  EXPECT_EQ(M::Get_wszGuitarTuning(QV_GUITARTUNING_DROP_D), L"Drop D");
  EXPECT_EQ(M::Get_wszGuitarTuning(QV_GUITARTUNING_DROP_D1), L"Drop D1");
  EXPECT_EQ(M::Get_wszGuitarTuning(QV_GUITARTUNING_HIGHER_B), L"Higher B");
  EXPECT_EQ(M::Get_wszGuitarTuning(qvGuitarTuning(33)), L"");
  EXPECT_EQ(M::Get_wszFingering(QV_FINGERING_LITTLE), L"Little Finger");
  EXPECT_EQ(M::Get_wszHand(QV_HAND_RIGHT), L"Right");
  EXPECT_EQ(M::Get_wszStroke(QV_STROKE_UP), L"Up");
  EXPECT_EQ(M::Get_wszGuitarChordShape(QV_GUITARCHORDSHAPE_G), L"G");
}

}  // namespace
