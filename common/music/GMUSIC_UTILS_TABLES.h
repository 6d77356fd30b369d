// The vocabulary of the music reference tables a slide cell shows (circle of fifths, keys, scales,
// chords, progressions, intervals, formula pages) and of their settings. Files store every value
// by number. The operations are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

enum qvSlideTable : int {
  QV_SLIDETABLE_CIRCLE_OF_FIFTHS = 0,
  QV_SLIDETABLE_KEY,
  QV_SLIDETABLE_SCALE,
  QV_SLIDETABLE_CHORD,
  QV_SLIDETABLE_PROGRESSION,
  QV_SLIDETABLE_INTERVAL,
  QV_SLIDETABLE_SCALE_FORMULA,
  QV_SLIDETABLE_CHORD_FORMULA,
  QV_SLIDETABLE_COUNT
};

// Tonics from the flat side to the sharp side, Fb (0) to B# (20): the reverse of qvTonic.
enum qvTableTonic : int { QV_TABLETONIC_F_FLAT = 0, QV_TABLETONIC_C = 8, QV_TABLETONIC_B_SHARP = 20, QV_TABLETONIC_COUNT = 21 };

// In the order of qvMode.
enum qvTableMode : int { QV_TABLEMODE_LYDIAN = 0, QV_TABLEMODE_LOCRIAN = 6, QV_TABLEMODE_COUNT = 7 };

enum qvTablePage : int { QV_TABLEPAGE_1 = 0, QV_TABLEPAGE_2, QV_TABLEPAGE_3, QV_TABLEPAGE_4, QV_TABLEPAGE_COUNT };

enum qvTableSelect : int { QV_TABLESELECT_NONE = 0, QV_TABLESELECT_BOTTOM_ARROW, QV_TABLESELECT_LEFT_ARROW, QV_TABLESELECT_COUNT };

// Value v is a line v + 1 wide.
enum qvTableLineWidth : int { QV_TABLELINEWIDTH_1 = 0, QV_TABLELINEWIDTH_12 = 11, QV_TABLELINEWIDTH_COUNT = 12 };

enum qvTableDesign : int {
  QV_TABLEDESIGN_FILL_AND_BORDER = 0,
  QV_TABLEDESIGN_FILL_ONLY,
  QV_TABLEDESIGN_BORDER_ONLY,
  QV_TABLEDESIGN_NONE,
  QV_TABLEDESIGN_COUNT
};

enum qvTableShape : int { QV_TABLESHAPE_LINEAR = 0, QV_TABLESHAPE_CIRCULAR = 1, QV_TABLESHAPE_COUNT = 2 };

enum qvTableColor : int {
  QV_TABLECOLOR_TONIC_IN = 0,
  QV_TABLECOLOR_TONIC_OUT,
  QV_TABLECOLOR_MAJOR,
  QV_TABLECOLOR_MINOR,
  QV_TABLECOLOR_DIM,
  QV_TABLECOLOR_EMPTY,
  QV_TABLECOLOR_BORDER,
  QV_TABLECOLOR_COUNT
};

enum qvTableDegree : int { QV_TABLEDEGREE_NONE = 0, QV_TABLEDEGREE_VII = 7, QV_TABLEDEGREE_COUNT = 8 };

enum qvTableRow : int { QV_TABLEROW_CHORD = 0, QV_TABLEROW_TONIC, QV_TABLEROW_DEGREE, QV_TABLEROW_COUNT };

enum qvTableChord : int {
  QV_TABLECHORD_NONE = 0,
  QV_TABLECHORD_MAJOR,
  QV_TABLECHORD_MINOR,
  QV_TABLECHORD_DIMINISHED,
  QV_TABLECHORD_COUNT
};
