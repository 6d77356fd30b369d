// The music enums whose values the item base reads: its default answers name them. Their owners
// (music/GMUSIC_UTILS_SONG.h, _PATTERNS.h, _CIRCLE.h and _NOTES.h) include this header and keep
// the names, texts and operations. Stored by number: the values are a file format. Also the slide's
// tempo and the MIDI note numbers' range, declared here once since the item base's answers read
// them too (music/GMUSIC_UTILS_SEQ.h includes this header).
#pragma once

#include <algorithm>

// A row of a section in the timeline; items record the one they were generated in (by number).
enum qvSectionTrack : int {
  QV_SECTIONTRACK_LYRICS = 0,
  QV_SECTIONTRACK_VOX_MELODY = 1,
  QV_SECTIONTRACK_LEAD_MELODY = 2,
  QV_SECTIONTRACK_BASS_LINE = 3,
  QV_SECTIONTRACK_KB_CHORDS = 4,
  QV_SECTIONTRACK_GTR_CHORDS = 5,
  QV_SECTIONTRACK_BASS_CHORDS = 6,
  QV_SECTIONTRACK_DRUMS = 7,
  QV_SECTIONTRACK_COUNT = 8
};

// The instrument of a chord item, in an order of its own.
enum qvChordInstrument : int {
  QV_CHORDINSTRUMENT_GUITAR = 0,
  QV_CHORDINSTRUMENT_KEYBOARD = 1,
  QV_CHORDINSTRUMENT_BASS = 2,
  QV_CHORDINSTRUMENT_COUNT = 3
};

enum qvChangeHandling : int {
  QV_CHANGEHANDLING_DIRECT = 0,
  QV_CHANGEHANDLING_KEY_INDEPENDENT = 1,
  QV_CHANGEHANDLING_COUNT = 2
};

// The four kinds of step pattern; also the lists of the pattern library.
enum qvPatternUse : int {
  QV_PATTERNUSE_DRUMS = 0,
  QV_PATTERNUSE_MELODY = 1,
  QV_PATTERNUSE_CHORD = 2,
  QV_PATTERNUSE_PROGRESSION = 3,
  QV_PATTERNUSE_COUNT = 4
};

// Stored by its long name ("roman" attribute).
enum qvDegree : int {
  QV_DEGREE_UNASSIGNED = 0,
  QV_DEGREE_I = 1,
  QV_DEGREE_II = 2,
  QV_DEGREE_III = 3,
  QV_DEGREE_IV = 4,
  QV_DEGREE_V = 5,
  QV_DEGREE_VI = 6,
  QV_DEGREE_VII = 7,
  QV_DEGREE_COUNT = 8
};

// Properties of a chord change, stored by number.
enum qvMinorBias : int { QV_MINORBIAS_NATURAL = 0, QV_MINORBIAS_HARMONIC = 1, QV_MINORBIAS_DESCENDING = 2 };

enum qvConstraint : int { QV_CONSTRAINT_IN_KEY = 0, QV_CONSTRAINT_OFF_KEY = 1, QV_CONSTRAINT_CUSTOM = 2 };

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

// A pitch as a MIDI note number: 60 is middle C (C4), 69 is A4. Pitch class = note modulo 12
// (0 C ... 11 B); octave index = note / 12, shown one lower. Any int is a value.
enum qvNote : int {};
constexpr qvNote QV_NOTE_PITCHCLASS_C = static_cast<qvNote>(0);
constexpr qvNote QV_NOTE_MIDDLE_C = static_cast<qvNote>(60);
// A MIDI data byte (a note number, a velocity, a program, a controller value) holds 0 to this.
constexpr int QV_MIDI_DATA_MAX = 127;
// The notes MIDI can carry: a note outside them is refused before it is sent or stored.
constexpr int QV_MIDI_NOTE_MIN = 0;
constexpr int QV_MIDI_NOTE_MAX = QV_MIDI_DATA_MAX;
// Whether a number is one of them.
constexpr bool QvIsMidiNote(long n) { return n >= QV_MIDI_NOTE_MIN && n <= QV_MIDI_NOTE_MAX; }

// A slide's tempo, in beats a minute, is one of these: its file carries one, the dashboard steps
// through them, and a tempo from anywhere else (a score, a typed value, a damaged file) is brought
// to the nearest.
constexpr int QV_BPM_MIN = 40;
constexpr int QV_BPM_MAX = 280;
// The tempo of a new slide and media entry, and the one assumed where there is no slide to ask.
constexpr int QV_BPM_DEFAULT = 120;
// The tempo brought within them, in the type it comes in.
template <class T>
constexpr T QvClampedBpm(T bpm) {
  return std::clamp(bpm, static_cast<T>(QV_BPM_MIN), static_cast<T>(QV_BPM_MAX));
}
// How long a beat lasts at a tempo, in seconds; a slide without a tempo (0) counts a beat as a second.
// Written as the division by 60 first: frame counts truncate it, so its rounding is part of them.
constexpr double QvSecondsPerBeat(unsigned nBpm) { return nBpm == 0 ? 1.0 : 1.0 / (nBpm / 60.0); }
// How long a song of so many beats plays at a tempo (which the caller has brought within range).
constexpr double QvSecondsOfBeats(double fBeats, double fBpm) { return fBeats * 60.0 / fBpm; }
