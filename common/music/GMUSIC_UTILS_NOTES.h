// The pitch vocabulary: notes as MIDI numbers, octaves, accidentals, intervals and piano keys.
// The operations on them are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

// Some of this vocabulary lives with the item base, which reads it.
#include "geometry/GSITEM_ENUMS_MUSIC.h"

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
