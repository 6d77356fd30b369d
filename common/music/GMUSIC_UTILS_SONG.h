// The vocabulary of a song as lessons model it: section kinds and the section map, section sizes
// and built-in song forms, section tracks, change items, instruments and melodies with the fixed
// mappings between them, and the small enums of connectors, I/O slots, 2D instrument cells, the
// learning map and rhymes. The operations are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

#include "geometry/GGEO_ENUMS.h"    // qvInstrument
#include "geometry/GSITEM_ENUMS_MUSIC.h"  // qvSectionTrack, qvChordInstrument, qvChangeHandling
#include "geometry/GSITEM_TYPES.h"  // qvItemType

#include <map>

// Files store the long name ("section" attribute); the section map stores the short one.
enum qvSection : int {
  QV_SECTION_INTRO = 0,
  QV_SECTION_VERSE = 1,
  QV_SECTION_PRE_CHORUS = 2,
  QV_SECTION_CHORUS = 3,
  QV_SECTION_BRIDGE = 4,
  QV_SECTION_SOLO = 5,
  QV_SECTION_OUTRO = 6,
  QV_SECTION_COUNT = 7
};

// Where each section begins, as a fraction of the piece's length.
typedef std::map<float, qvSection> qvSectionMap;

// The number of chord changes of a new section: 1, 2, 4, 8 or 16.
enum qvInitialSectionSize : int {
  QV_INITIALSECTIONSIZE_1 = 0,
  QV_INITIALSECTIONSIZE_2 = 1,
  QV_INITIALSECTIONSIZE_4 = 2,
  QV_INITIALSECTIONSIZE_8 = 3,
  QV_INITIALSECTIONSIZE_16 = 4,
  QV_INITIALSECTIONSIZE_COUNT = 5
};

enum qvSongStructure : int {
  QV_SONGSTRUCTURE_V_C_V_C = 0,
  QV_SONGSTRUCTURE_V_C_V_C_B_C = 1,
  QV_SONGSTRUCTURE_V_C_V_C_V_C = 2,
  QV_SONGSTRUCTURE_V_V_B_V = 3,
  QV_SONGSTRUCTURE_C_V_C_V_C = 4,
  QV_SONGSTRUCTURE_C_V_C_V_B_C = 5,
  QV_SONGSTRUCTURE_COUNT = 6
};

// The item slots of a chord change: three chords, three melodies, drums, two sub-changes.
enum qvChangeItem : int {
  QV_CHANGEITEM_KEYBOARD = 0,
  QV_CHANGEITEM_GUITAR = 1,
  QV_CHANGEITEM_BASSCHORD = 2,
  QV_CHANGEITEM_VOX = 3,
  QV_CHANGEITEM_LEAD = 4,
  QV_CHANGEITEM_BASS = 5,
  QV_CHANGEITEM_DRUMS = 6,
  QV_CHANGEITEM_CHANGE01 = 7,
  QV_CHANGEITEM_CHANGE02 = 8,
  QV_CHANGEITEM_COUNT = 9
};

enum qvMelody : int { QV_MELODY_VOX = 0, QV_MELODY_LEAD = 1, QV_MELODY_BASSLINE = 2, QV_MELODY_COUNT = 3 };

enum qvAlphanumericTarget : int {
  QV_ALPHANUMERICTARGET_NONE = 0,
  QV_ALPHANUMERICTARGET_CIRCLE = 1,
  QV_ALPHANUMERICTARGET_INSTRUMENT = 2,
  QV_ALPHANUMERICTARGET_COUNT = 3
};

enum qvConnectData : int { QV_CONNECTDATA_PITCH = 0, QV_CONNECTDATA_RHYTMS = 1, QV_CONNECTDATA_BOTH = 2, QV_CONNECTDATA_COUNT = 3 };

enum qvConnectSlot : int { QV_CONNECTSLOT_SOURCE = 0, QV_CONNECTSLOT_TARGET = 1, QV_CONNECTSLOT_COUNT = 2 };

enum qvIOSlot : int {
  QV_IOSLOT_TONIC = 0,
  QV_IOSLOT_MODE,
  QV_IOSLOT_INTERVAL,
  QV_IOSLOT_ROOT_CHORD,
  QV_IOSLOT_ROOT_SCALE,
  QV_IOSLOT_NOTE,
  QV_IOSLOT_CHORD,
  QV_IOSLOT_SCALE,
  QV_IOSLOT_TEXT,
  QV_IOSLOT_COLOR,
  QV_IOSLOT_QUESTION,
  QV_IOSLOT_ANSWER,
  QV_IOSLOT_COUNT
};

enum qvIOSide : int { QV_IOSIDE_INPUT = 0, QV_IOSIDE_OUTPUT = 1, QV_IOSIDE_COUNT = 2 };

enum qv2dInstrSource : int {
  QV_2DINSTRSOURCE_SECTIONS = 0,
  QV_2DINSTRSOURCE_NOTATION = 1,
  QV_2DINSTRSOURCE_CELL_NOTES = 2,
  QV_2DINSTRSOURCE_COUNT = 3
};

enum qv2dInstrDesign : int { QV_2DINSTRDESIGN_SHADED = 0, QV_2DINSTRDESIGN_OUTLINES = 1, QV_2DINSTRDESIGN_COUNT = 2 };

enum qvLearningMap : int { QV_LEARNINGMAP_LEARN_A_SONG = 0, QV_LEARNINGMAP_MODES = 14, QV_LEARNINGMAP_COUNT = 15 };

// Files store the long name ("rhyme" attribute of a text line).
enum qvRhyme : int {
  QV_RHYME_UNASSIGNED = 0,
  QV_RHYME_NONE = 1,
  QV_RHYME_SIMILAR = 2,
  QV_RHYME_EXACT = 3,
  QV_RHYME_COUNT = 4
};
