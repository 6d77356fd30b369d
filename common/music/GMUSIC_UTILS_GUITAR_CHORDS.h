// The vocabulary of strings and frets: open strings of the guitar and the bass, the named guitar
// tunings, chord shapes, fingers, hands and strokes, and the output styles of the guitar chord
// generator. The operations are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

// Strings from the lowest: E2 A2 D3 G3 B3 E4.
enum qvGuitar6String : int {
  QV_GUITAR6STRING_E_LOW = 0,
  QV_GUITAR6STRING_A = 1,
  QV_GUITAR6STRING_D = 2,
  QV_GUITAR6STRING_G = 3,
  QV_GUITAR6STRING_B = 4,
  QV_GUITAR6STRING_E_HIGH = 5,
  QV_GUITAR6STRING_COUNT = 6
};

// Strings from the lowest: E1 A1 D2 G2.
enum qvBassString : int {
  QV_BASSSTRING_E = 0,
  QV_BASSSTRING_A = 1,
  QV_BASSSTRING_D = 2,
  QV_BASSSTRING_G = 3,
  QV_BASSSTRING_COUNT = 4
};

constexpr unsigned QV_STRING_FRETS = 24;

enum qvGuitarChordShape : int {
  QV_GUITARCHORDSHAPE_OPEN = 0,
  QV_GUITARCHORDSHAPE_E = 1,
  QV_GUITARCHORDSHAPE_A = 2,
  QV_GUITARCHORDSHAPE_G = 3,
  QV_GUITARCHORDSHAPE_COUNT = 4
};

// Stored by number ("fingering_l", "fingering_r").
enum qvFingering : int {
  QV_FINGERING_NONE = 0,
  QV_FINGERING_THUMB = 1,
  QV_FINGERING_INDEX = 2,
  QV_FINGERING_MIDDLE = 3,
  QV_FINGERING_ANNULAR = 4,
  QV_FINGERING_LITTLE = 5,
  QV_FINGERING_COUNT = 6
};

enum qvHand : int { QV_HAND_LEFT = 0, QV_HAND_RIGHT = 1, QV_HAND_COUNT = 2 };

// Stored by number ("stroke").
enum qvStroke : int { QV_STROKE_NONE = 0, QV_STROKE_DOWN = 1, QV_STROKE_UP = 2, QV_STROKE_COUNT = 3 };

enum qvGuitarTuning : int {
  QV_GUITARTUNING_STANDARD = 0,
  QV_GUITARTUNING_LOWER_E_FLAT = 1,  // 1 to 11: every string one more semitone down
  QV_GUITARTUNING_LOWER_F = 11,
  QV_GUITARTUNING_OCTAVE = 12,
  QV_GUITARTUNING_HIGHER_F = 13,     // 13 to 19: every string one more semitone up
  QV_GUITARTUNING_HIGHER_B = 19,
  QV_GUITARTUNING_DROP_D = 20,       // 20 to 32: drop tunings, the low string a tone below the next
  QV_GUITARTUNING_DROP_D1 = 32,
  QV_GUITARTUNING_COUNT = 33
};

// Output of the chord generator; any larger value draws the diagram.
enum qvGtrChordDrawStyle : int {
  QV_GTRCHORDDRAWSTYLE_ASCII = 0,
  QV_GTRCHORDDRAWSTYLE_TABLATURE = 1,
  QV_GTRCHORDDRAWSTYLE_SINGLE_LINE = 2,
  QV_GTRCHORDDRAWSTYLE_CHORDPRO = 3
};
