/*
 * Checks the staff, duration and tempo half of QvMusicUtils. Staff tests go from a note and its
 * accidental to a position among the 52 white keys, and from there to key signatures, ledger
 * lines, drawing height and stem direction. Duration tests hold note values to quarter-note beats
 * in each meter and cover the related names and parsers; tempo tests convert between beats,
 * milliseconds, samples and clock ticks and build the tempo popup. Expected values come from music
 * notation or hand arithmetic, and round trips join functions that undo each other. Key signature
 * notes are appended to the caller's vector, so a reused vector has to be cleared between calls.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using M = QvMusicUtils;

qvNote SeqNote(int i) { return qvNote(i); }

// The staff position a sign of a key signature is engraved on, as "F_5".
std::wstring EngravedAt(qvNote eNote, qvAccidental eSign) {
  // The sign decides the letter the note is written on. Cutting after the first underscore drops
  // the region, so "TREBLE_F_5" and "BASS_F_3" become "F_5" and "F_3".
  std::wstring wszName = M::Get_wszStaffLine(M::Get_eNote_To_eStaffLine(eNote, eSign));
  return wszName.substr(wszName.find(L'_') + 1);
}

// Tonic pitch class of each key signature, as any key-signature chart gives it.
const int kTonicOfKey[QV_KEYSIGNATURE_COUNT] = {0, 7, 2, 9, 4, 11, 6, 1, 5, 10, 3, 8, 1, 6, 11};

TEST(QvMusicUtilsStaff, StaffLinesAreTheWhiteKeysFromA0ToC8) {
  // Positions count white keys only: A0 is 0, C1 is 2, and each octave adds 7, so C4 is 2 + 3 * 7
  // = 23 and C8 is 2 + 7 * 7 = 51.
  EXPECT_EQ(M::Get_wszStaffLine(qvStaffLine(0)), L"LOW_A_0");
  EXPECT_EQ(M::Get_wszStaffLine(qvStaffLine(2)), L"LOW_C_1");
  EXPECT_EQ(M::Get_wszStaffLine(qvStaffLine(23)), L"MIDDLE_C_4");
  EXPECT_EQ(M::Get_wszStaffLine(qvStaffLine(51)), L"HIGH_C_8");
  // The five lines of each clef staff, as every method book draws them.
  struct {
    qvNote eNote;
    const wchar_t* wszLine;
  } lines[] = {{SeqNote(64), L"TREBLE_E_4"}, {SeqNote(67), L"TREBLE_G_4"}, {SeqNote(71), L"TREBLE_B_4"}, {SeqNote(74), L"TREBLE_D_5"},
               {SeqNote(77), L"TREBLE_F_5"}, {SeqNote(43), L"BASS_G_2"},   {SeqNote(47), L"BASS_B_2"},   {SeqNote(50), L"BASS_D_3"},
               {SeqNote(53), L"BASS_F_3"},   {SeqNote(57), L"BASS_A_3"},   {SeqNote(60), L"MIDDLE_C_4"}, {SeqNote(21), L"LOW_A_0"},
               {SeqNote(108), L"HIGH_C_8"}};
  for (auto& c : lines) EXPECT_EQ(M::Get_wszStaffLine(M::Get_eNote_To_eStaffLine(c.eNote, QV_ACCIDENTAL_NONE)), c.wszLine);
  // Every white key round-trips through its position in C major.
  for (int v = 0; v < QV_STAFFLINE_COUNT; ++v)
    EXPECT_EQ(M::Get_eNote_To_eStaffLine(M::Get_eStaffLine_To_eNote(qvStaffLine(v), QV_KEYSIGNATURE_C), QV_ACCIDENTAL_NONE), v);
}

TEST(QvMusicUtilsStaff, BlackKeysAreSpeltByTheirAccidental) {
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(61), QV_ACCIDENTAL_SHARP), 23);  // C#4 on C
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(61), QV_ACCIDENTAL_FLAT), 24);   // Db4 on D
  // With no accidental given, a black key is placed as a flat, here on D.
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(61), QV_ACCIDENTAL_NONE), 24);
  // A note without a position gets 23, the same value as middle C, so the result alone does not
  // tell the two apart.
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(19), QV_ACCIDENTAL_NONE), 23);   // off the piano
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(110), QV_ACCIDENTAL_NONE), 23);
  // The written letter has to be on the piano, not the sounding key. Note 20 is below A0, yet as
  // Ab0 it has position 0; as G#0 its letter G0 has none.
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(20), QV_ACCIDENTAL_FLAT), 0);    // Ab0 on A0
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(20), QV_ACCIDENTAL_SHARP), 23);  // G#0 is below the piano
  EXPECT_EQ(M::Get_eNote_To_eStaffLine(SeqNote(-5), QV_ACCIDENTAL_NONE), 23);
}

TEST(QvMusicUtilsStaff, EveryKeySignatureReadsItsMajorScaleFromTheSevenLetters) {
  for (int k = 0; k < QV_KEYSIGNATURE_COUNT; ++k) {
    qvNote eScale[12];
    // The tonic is a bare pitch class, so the scale notes can run past 11 and are reduced by 12
    // before the comparison.
    int nScale = M::Get_eScaleNotes(SeqNote(kTonicOfKey[k]), QV_SCALE_MAJOR, eScale);
    std::set<int> expected;
    for (int i = 0; i < nScale; ++i) expected.insert(eScale[i] % 12);
    std::set<int> read;
    // Positions 23 to 29 are C4 to B4, each letter once. Comparing sets leaves out the order,
    // which differs because the scale starts on its tonic and the positions start on C.
    for (int v = 23; v < 30; ++v) read.insert(M::Get_eStaffLine_To_eNote(qvStaffLine(v), qvKeySignature(k)) % 12);
    EXPECT_EQ(read, expected) << M::Get_wszKeySignature(qvKeySignature(k), false);
  }
  EXPECT_EQ(M::Get_eStaffLine_To_eNote(qvStaffLine(33), QV_KEYSIGNATURE_C), 77);
  // Position 33 is F5, 77. One sharp raises it to 78 in G major; in F major the B4 of position 29
  // drops from 71 to 70.
  EXPECT_EQ(M::Get_eStaffLine_To_eNote(qvStaffLine(33), QV_KEYSIGNATURE_G), 78);
  EXPECT_EQ(M::Get_eStaffLine_To_eNote(qvStaffLine(29), QV_KEYSIGNATURE_F), 70);
  EXPECT_EQ(M::Get_eStaffLine_To_eNote(qvStaffLine(30), QV_KEYSIGNATURE_C_FLAT), 71);  // Cb5 sounds B4
}

TEST(QvMusicUtilsStaff, KeySignatureSignsStandWhereTheyAreEngraved) {
  struct {
    qvStaff eStaff;
    qvKeySignature eKey;  // the key with all seven signs
    const wchar_t* wszPositions[7];
  } charts[] = {
      {QV_STAFF_TREBLE_CLEF, QV_KEYSIGNATURE_C_SHARP, {L"F_5", L"C_5", L"G_5", L"D_5", L"A_4", L"E_5", L"B_4"}},
      {QV_STAFF_TREBLE_CLEF, QV_KEYSIGNATURE_C_FLAT, {L"B_4", L"E_5", L"A_4", L"D_5", L"G_4", L"C_5", L"F_4"}},
      {QV_STAFF_BASS_CLEF, QV_KEYSIGNATURE_C_SHARP, {L"F_3", L"C_3", L"G_3", L"D_3", L"A_2", L"E_3", L"B_2"}},
      {QV_STAFF_BASS_CLEF, QV_KEYSIGNATURE_C_FLAT, {L"B_2", L"E_3", L"A_2", L"D_3", L"G_2", L"C_3", L"F_2"}},
  };
  for (auto& c : charts) {
    qvAccidental eSign = QV_ACCIDENTAL_NONE;
    std::vector<qvNote> veNotes;
    // Asking for engraved notes gives the pitch to place on the staff, which EngravedAt turns back
    // into a letter with the sign the same call returned.
    M::Get_KeySignature_eNotes(c.eKey, c.eStaff, true, &eSign, veNotes);
    // This has to stop the test on failure, because the next loop indexes seven notes.
    ASSERT_EQ(veNotes.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(EngravedAt(veNotes[i], eSign), c.wszPositions[i]) << i;
  }
  // Smaller keys take the first signs of the same order; every sounding note belongs to the key.
  for (int k = 0; k < QV_KEYSIGNATURE_COUNT; ++k) {
    for (qvStaff eStaff : {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}) {
      qvAccidental eSign = QV_ACCIDENTAL_NONE;
      // Declared inside the loop so that each call appends to an empty vector and the size equals
      // the number of signs.
      std::vector<qvNote> veSounding;
      M::Get_KeySignature_eNotes(qvKeySignature(k), eStaff, false, &eSign, veSounding);
      EXPECT_EQ(int(veSounding.size()), M::Get_KeySignature_nAccidentals(qvKeySignature(k), &eSign));
      qvNote eScale[12];
      int nScale = M::Get_eScaleNotes(SeqNote(kTonicOfKey[k]), QV_SCALE_MAJOR, eScale);
      // Sounding notes are matched by pitch class, since the staff fixes their octave and the
      // scale starts from a low tonic. For C major the list is empty and nothing is compared.
      for (qvNote e : veSounding)
        EXPECT_TRUE(std::any_of(eScale, eScale + nScale, [e](qvNote s) { return s % 12 == e % 12; })) << k;
    }
  }
}

TEST(QvMusicUtilsStaff, KeySignatureNotesOfTheCharts) {
  std::vector<qvNote> ve;
  qvAccidental eSign = QV_ACCIDENTAL_NONE;
  M::Get_KeySignature_eNotes(QV_KEYSIGNATURE_F_SHARP, QV_STAFF_TREBLE_CLEF, true, &eSign, ve);
  EXPECT_EQ(eSign, QV_ACCIDENTAL_SHARP);
  // Sharps come in the order F C G D A E. The last is E#: engraved it is 76, the E5 it is written
  // on, and sounding, in the second list, it is 77.
  EXPECT_EQ(ve, (std::vector<qvNote>{SeqNote(78), SeqNote(73), SeqNote(80), SeqNote(75), SeqNote(70), SeqNote(76)}));
  ve.clear();
  M::Get_KeySignature_eNotes(QV_KEYSIGNATURE_F_SHARP, QV_STAFF_TREBLE_CLEF, false, &eSign, ve);
  EXPECT_EQ(ve, (std::vector<qvNote>{SeqNote(78), SeqNote(73), SeqNote(80), SeqNote(75), SeqNote(70), SeqNote(77)}));
  ve.clear();
  M::Get_KeySignature_eNotes(QV_KEYSIGNATURE_C_FLAT, QV_STAFF_BASS_CLEF, false, &eSign, ve);
  EXPECT_EQ(eSign, QV_ACCIDENTAL_FLAT);
  // Flats come in the order B E A D G C F. Cb3 and Fb2 sound as white keys, 48 - 1 = 47 and 41 - 1
  // = 40.
  EXPECT_EQ(ve, (std::vector<qvNote>{SeqNote(46), SeqNote(51), SeqNote(44), SeqNote(49), SeqNote(42), SeqNote(47), SeqNote(40)}));
  // Appended, not cleared; C major appends nothing and reports a natural.
  M::Get_KeySignature_eNotes(QV_KEYSIGNATURE_C, QV_STAFF_TREBLE_CLEF, true, &eSign, ve);
  EXPECT_EQ(ve.size(), 7u);
  EXPECT_EQ(eSign, QV_ACCIDENTAL_NATURAL);
  EXPECT_EQ(M::Get_wszKeySignature(QV_KEYSIGNATURE_F_SHARP, false), L"F# Major");
  EXPECT_EQ(M::Get_wszKeySignature(QV_KEYSIGNATURE_F_SHARP, true), L"F#");
}

TEST(QvMusicUtilsStaff, LedgerLinesCountAwayFromTheStaff) {
  struct {
    int iLine;
    qvStaff eStaff;
    int nLedgers;
  } cases[] = {{23, QV_STAFF_TREBLE_CLEF, -1}, {24, QV_STAFF_TREBLE_CLEF, 0}, {35, QV_STAFF_TREBLE_CLEF, 1},
               {33, QV_STAFF_TREBLE_CLEF, 0},  {25, QV_STAFF_TREBLE_CLEF, 0}, {0, QV_STAFF_TREBLE_CLEF, -12},
               {51, QV_STAFF_TREBLE_CLEF, 9},  {23, QV_STAFF_BASS_CLEF, 1},   {22, QV_STAFF_BASS_CLEF, 0},
               {11, QV_STAFF_BASS_CLEF, -1},   {0, QV_STAFF_BASS_CLEF, -6},   {51, QV_STAFF_BASS_CLEF, 15}};
  for (auto& c : cases) EXPECT_EQ(M::Get_nLedgerLines(qvStaffLine(c.iLine), c.eStaff), c.nLedgers) << c.iLine;
  // Tablature has no ledger lines, whatever the position. The loop relies on the tab staffs being
  // consecutive enum values.
  for (int s = QV_STAFF_4_STRING_BASS_TAB; s <= QV_STAFF_8_STRING_GUITAR_TAB; ++s)
    EXPECT_EQ(M::Get_nLedgerLines(qvStaffLine(0), qvStaff(s)), 0);
}

TEST(QvMusicUtilsStaff, NotesAreDrawnHalfALineApartFromTheBottomLine) {
  std::vector<float> vfLines = {10, 20, 30, 40, 50};
  int nLedgers = 99;
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(64), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_NONE, vfLines, &nLedgers), 10);
  EXPECT_EQ(nLedgers, 0);
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(77), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_NONE, vfLines, &nLedgers), 50);
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(60), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_NONE, vfLines, &nLedgers), 0);
  EXPECT_EQ(nLedgers, -1);
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(57), 0, QV_STAFF_BASS_CLEF, QV_ACCIDENTAL_NONE, vfLines, &nLedgers), 50);
  // Note 66 moves with its spelling: F# is one position above E4 at 15, Gb is two above at 20.
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(66), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_SHARP, vfLines, nullptr), 15);
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(66), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_FLAT, vfLines, nullptr), 20);
  // Tablature: the string's own line, the first for a string past the lines; the ledger stays.
  std::vector<float> vfStrings = {1, 2, 3};
  nLedgers = 7;
  // Strings count from 0, so string 2 is the third line. The note number plays no part in
  // tablature.
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(0), 2, QV_STAFF_6_STRING_GUITAR_TAB, QV_ACCIDENTAL_NONE, vfStrings, &nLedgers), 3);
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(0), 5, QV_STAFF_6_STRING_GUITAR_TAB, QV_ACCIDENTAL_NONE, vfStrings, &nLedgers), 1);
  EXPECT_EQ(nLedgers, 7);
  // Too few lines never reads past them.
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(64), 0, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_NONE, {5}, nullptr), 0);
  // No lines at all gives 0 here, so the fallback to the first line can't read an empty vector.
  EXPECT_FLOAT_EQ(M::Get_fStaffPosY(SeqNote(64), 0, QV_STAFF_6_STRING_GUITAR_TAB, QV_ACCIDENTAL_NONE, {}, nullptr), 0);
}

TEST(QvMusicUtilsStaff, StemsPointDownFromTheMiddleLine) {
  EXPECT_EQ(M::Get_eStemDirection(SeqNote(71), 0, QV_STAFF_TREBLE_CLEF), QV_STEMDIRECTION_DOWN);  // B4, middle line
  // Note 70 points up although, written as Bb, it would sit on the middle line; the function takes
  // no accidental to tell it the spelling.
  EXPECT_EQ(M::Get_eStemDirection(SeqNote(70), 0, QV_STAFF_TREBLE_CLEF), QV_STEMDIRECTION_UP);
  EXPECT_EQ(M::Get_eStemDirection(SeqNote(50), 0, QV_STAFF_BASS_CLEF), QV_STEMDIRECTION_DOWN);    // D3, middle line
  EXPECT_EQ(M::Get_eStemDirection(SeqNote(48), 0, QV_STAFF_BASS_CLEF), QV_STEMDIRECTION_UP);
  // On tablature the string decides: of six, strings 0 to 2 point up and 3 to 5 down.
  for (unsigned s = 0; s < 6; ++s)
    EXPECT_EQ(M::Get_eStemDirection(SeqNote(0), s, QV_STAFF_6_STRING_GUITAR_TAB),
              s < 3 ? QV_STEMDIRECTION_UP : QV_STEMDIRECTION_DOWN);
}

TEST(QvMusicUtilsStaff, StaffKindsAndHeights) {
  EXPECT_EQ(M::Get_wszStaff(QV_STAFF_6_STRING_GUITAR_TAB), L"6-String Guitar Tab");
  EXPECT_EQ(M::Get_eStaffType(QV_STAFF_BASS_CLEF), QV_STAFFTYPE_STAFF);
  EXPECT_EQ(M::Get_eStaffType(QV_STAFF_4_STRING_BASS_TAB), QV_STAFFTYPE_TAB);
  for (int s = QV_STAFF_4_STRING_BASS_TAB; s <= QV_STAFF_8_STRING_GUITAR_TAB; ++s) {
    // The number of strings is tied to the enum value, so a tab staff inserted out of order fails
    // here.
    EXPECT_EQ(M::Get_nStringsForStaff(qvStaff(s)), unsigned(s + 2));
    EXPECT_EQ(M::Get_nStaffLines(qvStaff(s)), unsigned(s + 2));
  }
  EXPECT_EQ(M::Get_nStaffLines(QV_STAFF_TREBLE_CLEF), 5u);
  // Middle C is the split: 60 is the first note that goes to the treble staff.
  EXPECT_EQ(M::Get_eStaff(SeqNote(59)), QV_STAFF_BASS_CLEF);
  EXPECT_EQ(M::Get_eStaff(SeqNote(60)), QV_STAFF_TREBLE_CLEF);
  EXPECT_NEAR(M::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, 100), 10.666, 1e-3);
  EXPECT_NEAR(M::Get_fStaffCy(QV_STAFF_6_STRING_GUITAR_TAB, 100), 14.638, 1e-3);
}

TEST(QvMusicUtilsDurations, NotesLastTheirBeatsInEveryMeter) {
  // A beat is a quarter note: whole 4, half 2, quarter 1, eighth 1/2; a dot adds half the value.
  struct {
    qvNoteDuration eDuration;
    double fBeats;
  } cases[] = {{QV_NOTEDURATION_DOUBLE_WHOLE, 8}, {QV_NOTEDURATION_WHOLE, 4},        {QV_NOTEDURATION_DOTTED_HALF, 3},
               {QV_NOTEDURATION_HALF, 2},         {QV_NOTEDURATION_DOTTED_QUARTER, 1.5}, {QV_NOTEDURATION_QUARTER, 1},
               {QV_NOTEDURATION_DOTTED_EIGHTH, 0.75}, {QV_NOTEDURATION_EIGHTH, 0.5},  {QV_NOTEDURATION_SIXTEENTH, 0.25},
               {QV_NOTEDURATION_THIRTY_SECOND, 0.125}, {QV_NOTEDURATION_1024TH, 1.0 / 256}};
  for (auto& c : cases) {
    // The meter must not change the result: a quarter is one beat in 6/8 as in 4/4.
    for (int t = 0; t < QV_TIMESIGNATURE_COUNT; ++t)
      EXPECT_DOUBLE_EQ(M::Get_fNoteDuration(c.eDuration, qvTimeSignature(t)), c.fBeats) << c.eDuration << " " << t;
    // A meter with a zero denominator is accepted and gives the same beats.
    EXPECT_DOUBLE_EQ(M::Get_fNoteDuration(c.eDuration, 3, 0), c.fBeats);
    // The fraction is taken of a whole note, which is four beats: a quarter is 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(M::Get_fFractionDuration(c.eDuration), c.fBeats / 4);
  }
  // Each dotted value stands directly before its plain one in the enum, so d + 1 is the undotted
  // note: dotted half 0.75 = 1.5 * 0.5. The loop ends one early to keep d + 1 in range.
  for (int d = 0; d + 1 < QV_NOTEDURATION_COUNT; ++d) {
    if (M::Get_bDotted(qvNoteDuration(d))) {
      EXPECT_DOUBLE_EQ(M::Get_fFractionDuration(qvNoteDuration(d)), 1.5 * M::Get_fFractionDuration(qvNoteDuration(d + 1)));
    }
  }
  // Flags of the short values: eighth 1, sixteenth 2, thirty-second 3.
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_QUARTER), 0);
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_EIGHTH), 1);
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_DOTTED_EIGHTH), 1);
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_SIXTEENTH), 2);
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_THIRTY_SECOND), 3);
  // Each halving below a quarter adds a line. 1024 is 4 * 2^8, hence 8.
  EXPECT_EQ(M::Get_nBeamLines(QV_NOTEDURATION_1024TH), 8);
}

TEST(QvMusicUtilsDurations, DivisionsAreExactQuarterNotes) {
  // The first argument is the divisions in one quarter note, the second the length in divisions:
  // 720 / 480 = 1.5 beats. Such quotients are exact in binary and compared with plain equality; a
  // third is not.
  EXPECT_EQ(M::Get_fDivisionsDuration(480, 480, QV_TIMESIGNATURE_3_4), 1.0);
  EXPECT_EQ(M::Get_fDivisionsDuration(480, 720, 0, 0), 1.5);
  EXPECT_DOUBLE_EQ(M::Get_fDivisionsDuration(3, 1, QV_TIMESIGNATURE_4_4), 1.0 / 3.0);
  // Zero divisions per quarter gives 0 beats and no division by zero.
  EXPECT_EQ(M::Get_fDivisionsDuration(0, 5, QV_TIMESIGNATURE_4_4), 0.0);
}

TEST(QvMusicUtilsDurations, NamesAndParsers) {
  qvNoteDuration e = QV_NOTEDURATION_WHOLE;
  EXPECT_TRUE(M::Get_eNoteDuration(L"  1/4.  ", &e));
  EXPECT_EQ(e, QV_NOTEDURATION_DOTTED_QUARTER);
  // Blanks are dropped at the ends but not inside, spelled-out names are refused, and so are
  // fractions shorter than 1/32.
  for (const wchar_t* bad : {L"Quarter", L"1/64", L"1/1024", L"", L"1/4 ."}) {
    e = QV_NOTEDURATION_WHOLE;
    EXPECT_FALSE(M::Get_eNoteDuration(bad, &e)) << bad;
    EXPECT_EQ(e, QV_NOTEDURATION_WHOLE);
  }
  EXPECT_FALSE(M::Get_eNoteDuration(nullptr, &e));
  // The round trip ends at 1/32 because the parser takes nothing shorter, although the enum goes
  // on to the 1024th.
  for (int d = 0; d <= QV_NOTEDURATION_THIRTY_SECOND; ++d) {
    ASSERT_TRUE(M::Get_eNoteDuration(M::Get_wszNoteDuration(qvNoteDuration(d), true).c_str(), &e));
    EXPECT_EQ(e, d);
  }
  EXPECT_EQ(M::Get_wszNoteDuration(QV_NOTEDURATION_128TH, false), L"Hundred Twenty Eighth");

  qvKeySignature k = QV_KEYSIGNATURE_C;
  EXPECT_TRUE(M::Get_eKeySignature(L"  G MAJOR ", &k));
  EXPECT_EQ(k, QV_KEYSIGNATURE_G);
  // Both the long name and the bare tonic are accepted. A minor key has no match, and the previous
  // key stays.
  EXPECT_TRUE(M::Get_eKeySignature(L"Bb", &k));
  EXPECT_EQ(k, QV_KEYSIGNATURE_B_FLAT);
  EXPECT_FALSE(M::Get_eKeySignature(L"A Minor", &k));
  EXPECT_EQ(k, QV_KEYSIGNATURE_B_FLAT);

  qvTimeSignature t = QV_TIMESIGNATURE_4_4;
  // The blanks around the slash belong to the text this parser expects; "3/4" without them is
  // refused.
  EXPECT_TRUE(M::Get_eTimeSignature(L" 3 / 4 ", &t));
  EXPECT_EQ(t, QV_TIMESIGNATURE_3_4);
  EXPECT_FALSE(M::Get_eTimeSignature(L"3/4", &t));
  unsigned nMeter[2] = {};
  M::Get_nTimeSignature(QV_TIMESIGNATURE_12_8, nMeter);
  EXPECT_EQ(nMeter[0], 12u);
  EXPECT_EQ(nMeter[1], 8u);
  M::Get_nTimeSignature(QV_TIMESIGNATURE_2_2, nMeter);
  EXPECT_EQ(nMeter[0], 2u);
  EXPECT_EQ(nMeter[1], 2u);
  EXPECT_EQ(M::Get_wszMeter(6, 8), L"6/8");
  int iNum = 0, iDen = 0;
  M::Get_nMeter(L"3/4", &iNum, &iDen);
  EXPECT_EQ(iNum, 4);
  EXPECT_EQ(iDen, 4);

  qvGroupState g = QV_GROUPSTATE_NONE;
  EXPECT_TRUE(M::Get_eGroupState(L"Begin", &g));
  EXPECT_EQ(g, QV_GROUPSTATE_BEGIN);
  EXPECT_TRUE(M::Get_eGroupState(L"backward hook", &g));
  EXPECT_EQ(g, QV_GROUPSTATE_BACKWARD_HOOK);
  // Case is ignored here, but unlike the duration and key parsers this one does not trim blanks.
  EXPECT_FALSE(M::Get_eGroupState(L" begin", &g));
  qvBeamNumber b = QV_BEAMNUMBER_1;
  EXPECT_TRUE(M::Get_eBeamNumber(L"8", &b));
  EXPECT_EQ(b, QV_BEAMNUMBER_8);
  // Beam numbers run from 1 to 8; the neighbours on both sides are refused.
  EXPECT_FALSE(M::Get_eBeamNumber(L"9", &b));
  EXPECT_FALSE(M::Get_eBeamNumber(L"0", &b));
}

TEST(QvMusicUtilsDurations, TupletsMeasuresAndLedgerSpaces) {
  EXPECT_EQ(M::Get_eTuplet(3), QV_TUPLET_3);
  EXPECT_EQ(M::Get_eTuplet(13), QV_TUPLET_13);
  // Counts without a tuplet of their own, negative ones included, map to none.
  for (int n : {0, 1, 2, 4, 8, 14, -3}) EXPECT_EQ(M::Get_eTuplet(n), QV_TUPLET_NONE) << n;
  // Starts at 1 because value 0 is "none", which stands for no count.
  for (int v = 1; v < QV_TUPLET_COUNT; ++v) EXPECT_EQ(M::Get_eTuplet(M::Get_nTuplet(qvTuplet(v))), v);
  EXPECT_EQ(M::Get_wszTupletNumber(QV_TUPLET_13), L"13");
  // The two name functions differ for "none": the number form writes "0", the label form "None".
  EXPECT_EQ(M::Get_wszTupletNumber(QV_TUPLET_NONE), L"0");
  EXPECT_EQ(M::Get_wszTuplet(QV_TUPLET_NONE), L"None");
  EXPECT_EQ(M::Get_wszTuplet(QV_TUPLET_5), L"5");
  EXPECT_EQ(M::Get_wszMeasureSize(QV_MEASURESIZE_1), L"1");
  EXPECT_EQ(M::Get_wszMeasureSize(QV_MEASURESIZE_10), L"10");
  EXPECT_FLOAT_EQ(M::Get_fMeasureSize_t(qvMeasureSize(4)), 0.5f);
  EXPECT_FLOAT_EQ(M::Get_fMeasureSize_t(QV_MEASURESIZE_10), 1.0f);
  EXPECT_EQ(M::Get_wszLedgerSpace(QV_LEDGERSPACE_12), L"12");
  EXPECT_EQ(M::Get_nLedgerSpace(qvLedgerSpace(7)), 7);
  EXPECT_EQ(M::Get_wszBeamNumber(QV_BEAMNUMBER_1), L"1");
  EXPECT_EQ(M::Get_wszGroupState(QV_GROUPSTATE_FORWARD_HOOK), L"forward hook");
}

TEST(QvMusicUtilsTempo, BeatsMillisecondsAndSamples) {
  // Beats are milliseconds * bpm / 60000: 1500 * 120 / 60000 = 3.
  EXPECT_DOUBLE_EQ(M::Get_fBeats_From_fMSecs(1500, 120), 3);
  EXPECT_DOUBLE_EQ(M::Get_fBeats_From_fMSecs(1000, 60), 1);  // one beat a second at 60 bpm
  EXPECT_DOUBLE_EQ(M::Get_fMSecs_From_fBeats(3, 120), 1500);
  EXPECT_DOUBLE_EQ(M::Get_fMSecs_From_fBeats(1, 90), 2000.0 / 3.0);
  for (unsigned nBpm : {40u, 97u, 120u, 280u})
    EXPECT_NEAR(M::Get_fBeats_From_fMSecs(M::Get_fMSecs_From_fBeats(7.25, nBpm), nBpm), 7.25, 1e-9);
  // 88200 samples at 44100 a second last 2 seconds, and 4 beats in 2 seconds make 120 a minute.
  EXPECT_DOUBLE_EQ(M::Get_fBpm_From_AudioSamples(4, 88200, 44100), 120);
  EXPECT_DOUBLE_EQ(M::Get_fBpm_From_AudioSamples(8, 48000 * 4, 48000), 120);
  // A zero tempo or a zero sample count would divide by zero in one direction or the other; the
  // result is defined as 0.
  EXPECT_EQ(M::Get_fBeats_From_fMSecs(1500, 0), 0);
  EXPECT_EQ(M::Get_fMSecs_From_fBeats(3, 0), 0);
  EXPECT_EQ(M::Get_fBpm_From_AudioSamples(4, 0, 44100), 0);
}

TEST(QvMusicUtilsTempo, SequencerClockHasNinetySixTicksABeat) {
  qvZuzaClock ticks = 0;
  M::Get_ZuzaClock_From_fBeats(1, &ticks);
  EXPECT_EQ(ticks, 96);
  // Ticks are cut, not rounded: 1.999 * 96 = 191.904 gives 191.
  M::Get_ZuzaClock_From_fBeats(1.999, &ticks);
  EXPECT_EQ(ticks, 191);
  M::Get_ZuzaClock_From_fBeats(-0.5, &ticks);
  EXPECT_EQ(ticks, -48);
  M::Get_ZuzaClock_From_fBeats(1e12, &ticks);  // clamped, not undefined
  EXPECT_EQ(ticks, 2147483647);
  // A null output must be tolerated. Nothing can be checked afterwards, so the call passes by
  // returning.
  M::Get_ZuzaClock_From_fBeats(1.0, nullptr);
  qvZuzaClock minus = -1;
  EXPECT_DOUBLE_EQ(M::Get_fBeats_From_ZuzaClock(&minus), -1.0 / 96);
  qvZuzaClock bar = 384;
  EXPECT_DOUBLE_EQ(M::Get_fBeats_From_ZuzaClock(&bar), 4);
  EXPECT_EQ(M::Get_fBeats_From_ZuzaClock(nullptr), 0);
}

TEST(QvMusicUtilsTempo, PopupListsTheDecadesAndTheTemposAroundTheCurrentOne) {
  struct {
    unsigned nBpm;
    unsigned ziIndex;
  } cases[] = {{123, 22}, {120, 25}, {5, 29}, {40, 33}, {30, 34}, {300, 34}, {280, 9}};
  for (auto& c : cases) {
    std::vector<unsigned> vn;
    unsigned zi = 999;
    M::Get_vnPopupBpmEntries(c.nBpm, vn, &zi);
    EXPECT_EQ(vn.size(), 34u);
    // Ascending order read from the back means the list itself descends.
    EXPECT_TRUE(std::is_sorted(vn.rbegin(), vn.rend()));
    EXPECT_EQ(zi, c.ziIndex) << c.nBpm;
    // An index equal to the size means "not in the list" and must not be used to read an entry.
    if (zi < vn.size()) {
      EXPECT_EQ(vn[zi], c.nBpm);
    }
  }
  std::vector<unsigned> vn;
  unsigned zi = 0;
  M::Get_vnPopupBpmEntries(123, vn, &zi);
  EXPECT_EQ(vn.front(), 280u);
  EXPECT_EQ(vn.back(), 40u);
  // 280 down to 130 fill entries 0 to 15, so the tempos around 123 start right after and 123
  // itself lands at 15 + 7 = 22.
  EXPECT_EQ(std::vector<unsigned>(vn.begin() + 15, vn.begin() + 26),
            (std::vector<unsigned>{130, 129, 128, 127, 126, 125, 124, 123, 122, 121, 120}));
}

}  // namespace
