// The vocabulary of keys: tonics in circle-of-fifths order, modes from bright to dark, scale
// degrees, and the small enums of the key tables. The operations are members of QvMusicUtils
// (music/GMUSIC_UTILS.h).
#pragma once

// Some of this vocabulary lives with the item base, which reads it.
#include "geometry/GSITEM_ENUMS_MUSIC.h"

// Sections and slides store their key as this number: the order is a file format. Value v has
// 12 - v sharps as a major key (negative: flats), from B sharp (12 sharps) to F flat (8 flats).
enum qvTonic : int {
  QV_TONIC_B_SHARP = 0,
  QV_TONIC_E_SHARP = 1,
  QV_TONIC_A_SHARP = 2,
  QV_TONIC_D_SHARP = 3,
  QV_TONIC_G_SHARP = 4,
  QV_TONIC_C_SHARP = 5,
  QV_TONIC_F_SHARP = 6,
  QV_TONIC_B = 7,
  QV_TONIC_E = 8,
  QV_TONIC_A = 9,
  QV_TONIC_D = 10,
  QV_TONIC_G = 11,
  QV_TONIC_C = 12,
  QV_TONIC_F = 13,
  QV_TONIC_B_FLAT = 14,
  QV_TONIC_E_FLAT = 15,
  QV_TONIC_A_FLAT = 16,
  QV_TONIC_D_FLAT = 17,
  QV_TONIC_G_FLAT = 18,
  QV_TONIC_C_FLAT = 19,
  QV_TONIC_F_FLAT = 20,
  QV_TONIC_COUNT = 21
};

// The seven modes of the major scale from bright to dark; stored by number.
enum qvMode : int {
  QV_MODE_LYDIAN = 0,
  QV_MODE_MAJOR = 1,
  QV_MODE_MIXOLYDIAN = 2,
  QV_MODE_DORIAN = 3,
  QV_MODE_MINOR = 4,
  QV_MODE_PHRYGIAN = 5,
  QV_MODE_LOCRIAN = 6,
  QV_MODE_COUNT = 7
};

enum qvCircleView : int { QV_CIRCLEVIEW_CIRCLE = 0, QV_CIRCLEVIEW_VARIANTS = 1 };

enum qvCadence : int {
  QV_CADENCE_AUTHENTIC_PERFECT = 0,
  QV_CADENCE_AUTHENTIC_IMPERFECT = 1,
  QV_CADENCE_AUTHENTIC_EVADED = 2,
  QV_CADENCE_HALF = 3,
  QV_CADENCE_PLAGAL = 4,
  QV_CADENCE_DECEPTIVE = 5,
  QV_CADENCE_INVERTED = 6,
  QV_CADENCE_UPPER_LEADING_TONE = 7,
  QV_CADENCE_RHYTHMIC = 8,
  QV_CADENCE_COUNT = 9
};
