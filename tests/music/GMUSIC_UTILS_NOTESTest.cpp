/*
 * Checks the note half of QvMusicUtils: names, parsing, octaves, intervals, piano keys, bass
 * register and frequencies, with MIDI numbers as the common scale. Several tests run two functions
 * against each other, name to note or note to frequency and back, and others pin values by hand so
 * that two matching errors can't cancel out. Parsers return a bool and write through a pointer, so
 * the output is preloaded to show whether a call wrote it. The tests share no state and need no
 * order.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = QvMusicUtils;

qvNote N(int i) { return qvNote(i); }

// A number is 12 * (octave + 1) + pitch class, so C4 is 12 * 5 + 0 = 60 and G9 is 12 * 10 + 7 =
// 127.
TEST(QvMusicUtilsNotes, ReferencePitchesHaveTheirMidiNumbers) {
  struct {
    const wchar_t* name;
    int midi;
  } cases[] = {{L"C4", 60}, {L"A4", 69}, {L"C-1", 0}, {L"G9", 127}, {L"A0", 21}, {L"C8", 108}, {L"E2", 40}};
  for (auto& c : cases) {
    EXPECT_EQ(M::Get_wszNote(N(c.midi), true, false), c.name);
    if (c.midi >= 12) {  // the parser reads one octave digit, so octave -1 is write-only
      qvNote e = N(-100);
      EXPECT_TRUE(M::Get_eNote(c.name, &e)) << c.name;
      EXPECT_EQ(e, c.midi) << c.name;
    }
  }
}

TEST(QvMusicUtilsNotes, EveryNoteNameParsesBackInEachSpelling) {
  // C0 to B9, the notes whose octave is a single digit; the last is 12 * 10 + 11 = 131.
  for (int n = 12; n < 132; ++n) {
    for (bool bUnicode : {false, true}) {
      qvNote eSharp = N(-1), eFlat = N(-1);
      ASSERT_TRUE(M::Get_eNote(M::Get_wszNote(N(n), true, bUnicode), &eSharp));
      ASSERT_TRUE(M::Get_eNote(M::Get_wszNote_FLAT(N(n), true, bUnicode), &eFlat));
      EXPECT_EQ(eSharp, n);
      EXPECT_EQ(eFlat, n);  // enharmonic spellings are one pitch
      qvNote eClass = N(-1);
      ASSERT_TRUE(M::Get_eNote(M::Get_wszNote(N(n), false, bUnicode), &eClass));
      // Text without an octave reads as octave 0, so 61 is written "C#" and comes back as 13.
      EXPECT_EQ(eClass, 12 + n % 12);
    }
  }
}

TEST(QvMusicUtilsNotes, ParserAcceptsCaseAndBlanksButNoUnknownNames) {
  struct {
    const wchar_t* text;
    int midi;
  } good[] = {{L"c4", 60}, {L"C\u266F4", 61}, {L"Db4", 61}, {L"d\u266D4", 61}, {L" c#4 ", 61},
              {L"C", 12},  {L"Bb", 22},       {L"A#", 22},  {L"C0", 12},       {L"B9", 131}};
  for (auto& c : good) {
    qvNote e = N(0);
    EXPECT_TRUE(M::Get_eNote(c.text, &e)) << c.text;
    EXPECT_EQ(e, c.midi) << c.text;
  }
  // Refused are E#, Cb, Fb and B#, which would name white keys, a two-digit or negative octave,
  // and a blank inside the name. The caller's note must stay as it was.
  for (const wchar_t* bad : {L"E#", L"H", L"C10", L"c-1", L"4", L"C 4", L"", L"Cb", L"Fb3", L"B#"}) {
    qvNote e = N(60);
    EXPECT_FALSE(M::Get_eNote(bad, &e)) << bad;
    EXPECT_EQ(e, 60) << bad;
  }
}

TEST(QvMusicUtilsNotes, NamesUseSignsAsAsked) {
  EXPECT_EQ(M::Get_wszNote(N(61), false, true), L"C\u266F");
  EXPECT_EQ(M::Get_wszNote(N(58), true, true), L"A\u266F3");
  EXPECT_EQ(M::Get_wszNote_FLAT(N(70), true, true), L"B\u266D4");
  EXPECT_EQ(M::Get_wszNote_FLAT(N(61), false, false), L"Db");
}

TEST(QvMusicUtilsNotes, OctavesAndMidiNumbers) {
  // The octave value is the note divided by 12 and held to 0..10, so 132 / 12 = 11 becomes 10. It
  // runs one above the written octave: 60 gives 5 for C4.
  EXPECT_EQ(M::Get_eOctave(N(-12)), 0);
  EXPECT_EQ(M::Get_eOctave(N(-5)), 0);
  EXPECT_EQ(M::Get_eOctave(N(132)), 10);
  EXPECT_EQ(M::Get_eOctave(N(60)), 5);
  EXPECT_EQ(M::Get_wszOctave(QV_OCTAVE_4), L"4");
  EXPECT_EQ(M::Get_wszOctave(QV_OCTAVE_MINUS1), L"-1");
  EXPECT_EQ(M::NoteOctave_To_MidiNumber(N(0), 4), 60);
  EXPECT_EQ(M::NoteOctave_To_MidiNumber(N(61), 4), 61);
  // A negative note counts down from C of the octave, 60 - 1 = 59, and does not wrap to B at 71.
  EXPECT_EQ(M::NoteOctave_To_MidiNumber(N(-1), 4), 59);
  EXPECT_EQ(M::NoteOctave_To_MidiNumber(N(9), 4), 69);  // A4
}

TEST(QvMusicUtilsNotes, IntervalsCountSemitones) {
  // The distance has no sign and is not folded into one octave: 48 to 67 stays 19.
  EXPECT_EQ(M::Get_eNoteInterval(N(60), N(48)), 12);
  EXPECT_EQ(M::Get_eNoteInterval(N(48), N(67)), 19);
  EXPECT_EQ(M::Get_eNoteInterval(N(60), N(67)), QV_INTERVAL_PERFECT_FIFTH);
  EXPECT_EQ(M::Get_eNoteInterval(N(60), N(64)), QV_INTERVAL_MAJOR_THIRD);
  EXPECT_EQ(M::Get_wszInterval(QV_INTERVAL_PERFECT_FIFTH, true), L"P5");
  EXPECT_EQ(M::Get_wszInterval(QV_INTERVAL_MINOR_THIRD, false), L"Minor Third");
  EXPECT_EQ(M::Get_wszInterval(QV_INTERVAL_PERFECT_OCTAVE, true), L"P8");
  EXPECT_EQ(M::Get_nInterval(QV_INTERVAL_MAJOR_SEVENTH), 11);
  EXPECT_EQ(M::Get_wszAccidental(QV_ACCIDENTAL_DOUBLE_SHARP, true), L"x");
  EXPECT_EQ(M::Get_wszAccidental(QV_ACCIDENTAL_FLAT, false), L"Flat");
  EXPECT_TRUE(M::Get_bSameNotes(N(60), N(72)));
  EXPECT_FALSE(M::Get_bSameNotes(N(60), N(61)));
  EXPECT_TRUE(M::Get_bTonicKeybedNote(N(69), N(9)));
}

TEST(QvMusicUtilsNotes, PianoKeysFollowTheKeyboard) {
  // Black keys are the five pitch classes named with an accidental; each octave has seven white keys.
  int nWhite = 0;
  for (int n = 60; n < 72; ++n) {
    bool bAccidental = M::Get_wszNote(N(n), false, false).size() == 2;
    EXPECT_EQ(M::Get_bSharp(N(n)), bAccidental) << n;
    EXPECT_EQ(M::Get_ePianoKey(N(n)) == QV_PIANOKEY_BLACK, bAccidental) << n;
    nWhite += M::Get_ePianoKey(N(n)) != QV_PIANOKEY_BLACK;
  }
  EXPECT_EQ(nWhite, 7);
  // C has a key type of its own beside the other white keys, which is why the count above tests
  // for "not black".
  EXPECT_EQ(M::Get_ePianoKey(N(60)), QV_PIANOKEY_C);
  EXPECT_EQ(M::Get_ePianoKey(N(64)), QV_PIANOKEY_WHITE);
}

TEST(QvMusicUtilsNotes, BassRegisterRunsFromLowEToDSharp) {
  for (int pc = 0; pc < 12; ++pc) {
    // Only the pitch class of the input matters. The window 28..39 holds each class once, so C can
    // only be 36 and E only 28; the second argument adds whole octaves.
    int bass = M::Get_eBassNote(N(60 + pc), 0);
    EXPECT_GE(bass, 28);  // E1, the open low string of a bass
    EXPECT_LE(bass, 39);
    EXPECT_EQ(bass % 12, pc);
    EXPECT_EQ(M::Get_eBassNote(N(pc), 1), bass + 12);
  }
  EXPECT_EQ(M::Get_eBassNote(N(60), 0), 36);
  EXPECT_EQ(M::Get_eBassNote(N(64), 0), 28);
}

TEST(QvMusicUtilsNotes, FrequenciesFollowEqualTemperament) {
  EXPECT_NEAR(M::GetNoteFrequency(N(69), 440.f), 440.0, 0.01);
  EXPECT_NEAR(M::GetNoteFrequency(N(69), 415.f), 415.0, 0.01);
  EXPECT_NEAR(M::GetNoteFrequency(N(60), 440.f), 261.6256, 0.01);
  for (int n = 0; n < 127; ++n) {
    double ratio = M::GetNoteFrequency(N(n + 1), 440.f) / M::GetNoteFrequency(N(n), 440.f);
    EXPECT_NEAR(ratio, std::pow(2.0, 1.0 / 12.0), 1e-5) << n;
  }
  EXPECT_NEAR(M::GetNoteFrequency(N(81), 442.f), 884.0, 0.01);  // an octave doubles
}

TEST(QvMusicUtilsNotes, ClosestNoteOfAFrequency) {
  for (int n = 0; n < 128; ++n) {
    qvNote e = N(-1);
    M::GetClosestNoteFromFrequency(M::GetNoteFrequency(N(n), 440.f), &e);
    EXPECT_EQ(e, n);
  }
  qvNote e = N(-1);
  M::GetClosestNoteFromFrequency(445.f, &e);
  EXPECT_EQ(e, 69);
  M::GetClosestNoteFromFrequency(0.f, &e);
  EXPECT_EQ(e, 0);
  // 20000 Hz lies near note 135, so the result is held at 127, as 0 Hz is held at 0.
  M::GetClosestNoteFromFrequency(20000.f, &e);
  EXPECT_EQ(e, 127);
  M::GetClosestNoteFromFrequency(440.f, nullptr);
}

}  // namespace
