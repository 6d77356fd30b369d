// The pitch vocabulary: notes as MIDI numbers, octaves, accidentals, intervals and piano keys.
// The operations on them are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

// A pitch as a MIDI note number: 60 is middle C (C4), 69 is A4. Pitch class = note modulo 12
// (0 C ... 11 B); octave index = note / 12, shown one lower. Any int is a value.
enum qvNote : int {};

// Octave index note / 12; its text is one lower (index 5 reads "4").
enum qvOctave : int {
  QV_OCTAVE_MINUS1 = 0,
  QV_OCTAVE_0 = 1,
  QV_OCTAVE_1 = 2,
  QV_OCTAVE_2 = 3,
  QV_OCTAVE_3 = 4,
  QV_OCTAVE_4 = 5,
  QV_OCTAVE_5 = 6,
  QV_OCTAVE_6 = 7,
  QV_OCTAVE_7 = 8,
  QV_OCTAVE_8 = 9,
  QV_OCTAVE_9 = 10,
  QV_OCTAVE_COUNT = 11
};

// Stored by number in the files: the order is fixed. Every enum here has int as its underlying type,
// so a number read from a file is a valid value even when out of range.
enum qvAccidental : int {
  QV_ACCIDENTAL_NONE = 0,
  QV_ACCIDENTAL_NATURAL = 1,
  QV_ACCIDENTAL_FLAT = 2,
  QV_ACCIDENTAL_SHARP = 3,
  QV_ACCIDENTAL_DOUBLE_FLAT = 4,
  QV_ACCIDENTAL_DOUBLE_SHARP = 5,
  QV_ACCIDENTAL_COUNT = 6
};

// The value is the number of semitones.
enum qvInterval : int {
  QV_INTERVAL_PERFECT_UNISON = 0,
  QV_INTERVAL_MINOR_SECOND = 1,
  QV_INTERVAL_MAJOR_SECOND = 2,
  QV_INTERVAL_MINOR_THIRD = 3,
  QV_INTERVAL_MAJOR_THIRD = 4,
  QV_INTERVAL_PERFECT_FOURTH = 5,
  QV_INTERVAL_AUGMENTED_FOURTH = 6,
  QV_INTERVAL_PERFECT_FIFTH = 7,
  QV_INTERVAL_MINOR_SIXTH = 8,
  QV_INTERVAL_MAJOR_SIXTH = 9,
  QV_INTERVAL_MINOR_SEVENTH = 10,
  QV_INTERVAL_MAJOR_SEVENTH = 11,
  QV_INTERVAL_PERFECT_OCTAVE = 12,
  QV_INTERVAL_COUNT = 13
};

// The piano-roll draws the C keys with their octave.
enum qvPianoKey : int { QV_PIANOKEY_WHITE = 0, QV_PIANOKEY_BLACK = 1, QV_PIANOKEY_C = 2 };
