// The vocabulary of slide cells and their looks, slide templates, the 2D vector drawing and text.
// Slide files keep these as their numbers (purpose, background, text settings, shapes, shadows,
// arrows, step numbers, handedness, number colour), so values never move.
#pragma once

// The arrow directions, fill patterns and text alignments belong to the drawing primitives, the
// text metadata slots of a sound to the sound layer.
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "sound/GSOUND_ENUMS.h"
// The vocabulary of vector drawings lives with the drawings themselves.
#include "images/QvDrawingEnums.h"
// User-texture slots and frame meshes live with the item base, step signs and the song-sheet
// elements with the song items: each is defined in the lowest layer that reads it.
#include "geometry/GSITEM_ENUMS_DOCUMENT.h"
#include "music/GMUSIC_UTILS_CELLS.h"

// The kinds of page cell. Slide files keep a cell's kind as this number ("eSlideCell"), so values
// never move: a new kind takes the next number before QV_SLIDECELL_COUNT and a row in the kinds'
// table (generic/base/GGENERIC_SLIDECELL_KIND.h), which says everything else about it.
enum qvSlideCell : int {
  QV_SLIDECELL_TEXT = 0,               // a text cell, the title's and subtitle's among them
  QV_SLIDECELL_MOVIE_IMAGE = 1,        // a picture, or a still of a movie
  QV_SLIDECELL_KEYBOARD_NOTATION = 2,  // the slide's staves read for a keyboard
  QV_SLIDECELL_GUITAR_NOTATION = 3,    // the slide's staves read for a guitar
  QV_SLIDECELL_BASS_NOTATION = 4,      // the slide's staves read for a bass
  QV_SLIDECELL_TABLE = 5,              // a music table (its table kind is the cell's qvSlideTable)
  QV_SLIDECELL_POINTER = 6,            // an arrow or a circling (its qvSlidePointer)
  QV_SLIDECELL_2D_KEYBOARD = 7,        // a flat keyboard lighting what plays
  QV_SLIDECELL_2D_GUITAR = 8,          // a flat guitar neck
  QV_SLIDECELL_2D_BASS = 9,            // a flat bass neck
  QV_SLIDECELL_SHAPE = 10,             // a drawn shape
  QV_SLIDECELL_GROUP = 11,             // cells grouped to move as one
  QV_SLIDECELL_COUNT
};

// The kinds of cell the user can create, each a page cell kind and, for tables and pointers, its
// variant: the Create menu's entries, the object panel's and the exercises' cell lists. Exercise
// files keep these numbers, so values never move; a table's follow qvSlideTable's order and a
// pointer's qvSlidePointer's.
enum qvCreatedSlideCell : int {
  QV_CREATEDSLIDECELL_TEXT = 0,
  QV_CREATEDSLIDECELL_MOVIE_IMAGE = 1,
  QV_CREATEDSLIDECELL_NOTATION = 2,  // made for the slide's instrument
  QV_CREATEDSLIDECELL_TABLE_CIRCLE_OF_FIFTHS = 3,
  QV_CREATEDSLIDECELL_TABLE_KEY = 4,
  QV_CREATEDSLIDECELL_TABLE_SCALE = 5,
  QV_CREATEDSLIDECELL_TABLE_CHORD = 6,
  QV_CREATEDSLIDECELL_TABLE_PROGRESSION = 7,
  QV_CREATEDSLIDECELL_TABLE_INTERVAL = 8,
  QV_CREATEDSLIDECELL_TABLE_SCALE_FORMULA = 9,
  QV_CREATEDSLIDECELL_TABLE_CHORD_FORMULA = 10,
  QV_CREATEDSLIDECELL_POINTER_ARROW = 11,
  QV_CREATEDSLIDECELL_POINTER_CIRCLING = 12,
  QV_CREATEDSLIDECELL_2D_KEYBOARD = 13,
  QV_CREATEDSLIDECELL_2D_GUITAR = 14,
  QV_CREATEDSLIDECELL_2D_BASS = 15,
  QV_CREATEDSLIDECELL_SHAPE = 16,
  QV_CREATEDSLIDECELL_COUNT
};

// The inspector page pair a cell shows: one per cell kind, the table kinds each their own (in
// qvSlideTable's order), the notation kinds one together, the 2D instruments one together.
enum qvCellInspectorPage : int {
  QV_CELLINSPECTORPAGE_NONE = -1,
  QV_CELLINSPECTORPAGE_TEXT = 0,
  QV_CELLINSPECTORPAGE_MOVIEIMAGE,
  QV_CELLINSPECTORPAGE_NOTATION,
  QV_CELLINSPECTORPAGE_TABLE_CIRCLEOFFIFTHS,
  QV_CELLINSPECTORPAGE_TABLE_KEY,
  QV_CELLINSPECTORPAGE_TABLE_SCALE,
  QV_CELLINSPECTORPAGE_TABLE_CHORD,
  QV_CELLINSPECTORPAGE_TABLE_PROGRESSION,
  QV_CELLINSPECTORPAGE_TABLE_INTERVALS,
  QV_CELLINSPECTORPAGE_TABLE_SCALEFORMULAS,
  QV_CELLINSPECTORPAGE_TABLE_CHORDFORMULAS,
  QV_CELLINSPECTORPAGE_POINTER,
  QV_CELLINSPECTORPAGE_2DINSTR,
  QV_CELLINSPECTORPAGE_SHAPE,
  QV_CELLINSPECTORPAGE_GENERIC,
  QV_CELLINSPECTORPAGE_COUNT
};

enum qvCellPurpose : int {
  QV_CELLPURPOSE_NORMAL = 0,
  QV_CELLPURPOSE_REFERENCE,
  QV_CELLPURPOSE_GENERATED_GENERIC,
  QV_CELLPURPOSE_GENERATED_EXERCISE,
  QV_CELLPURPOSE_COUNT
};

enum qvCellBackground : int {
  QV_CELLBACKGROUND_NONE = 0,
  QV_CELLBACKGROUND_HUD_BLACK,
  QV_CELLBACKGROUND_HUD_WHITE,
  QV_CELLBACKGROUND_SHADED_WHITE,
  QV_CELLBACKGROUND_SHADED_BLACK,
  QV_CELLBACKGROUND_SHADED_GREY,
  QV_CELLBACKGROUND_SHADED_BLUE,
  QV_CELLBACKGROUND_SHADED_COBALT,
  QV_CELLBACKGROUND_FLAT_WHITE,
  QV_CELLBACKGROUND_FLAT_BLACK,
  QV_CELLBACKGROUND_FLAT_GREY,
  QV_CELLBACKGROUND_LIGHT_GREY,
  QV_CELLBACKGROUND_OUTLINE_BLACK,
  QV_CELLBACKGROUND_OUTLINE_WHITE,
  QV_CELLBACKGROUND_COUNT
};

// Pointer cells.
enum qvSlidePointer : int { QV_SLIDEPOINTER_ARROW = 0, QV_SLIDEPOINTER_CIRCLING, QV_SLIDEPOINTER_COUNT };
enum qvArrowShape : int { QV_ARROWSHAPE_THIN = 0, QV_ARROWSHAPE_MEDIUM, QV_ARROWSHAPE_THICK, QV_ARROWSHAPE_COUNT };
enum qvCirclingShape : int { QV_CIRCLINGSHAPE_SQUARE = 0, QV_CIRCLINGSHAPE_CIRCLE, QV_CIRCLINGSHAPE_COUNT };
// 0 for none, else the number itself (1 to 24).
enum qvStepNumber : int { QV_STEPNUMBER_NONE = 0, QV_STEPNUMBER_LAST = 24, QV_STEPNUMBER_COUNT = 25 };

// Slide-wide looks and cycling.
enum qvSlideNumberColor : int { QV_SLIDENUMBERCOLOR_BLACK = 0, QV_SLIDENUMBERCOLOR_WHITE, QV_SLIDENUMBERCOLOR_COUNT };
enum qvDexterity : int { QV_DEXTERITY_RIGHT_HANDED = 0, QV_DEXTERITY_LEFT_HANDED, QV_DEXTERITY_COUNT };
enum qvAxisDir : int {
  QV_AXISDIR_X = 0,
  QV_AXISDIR_Y,
  QV_AXISDIR_Z,
  QV_AXISDIR_MINUS_X,
  QV_AXISDIR_MINUS_Y,
  QV_AXISDIR_MINUS_Z,
  QV_AXISDIR_COUNT
};

// Slide templates: a layout and an instrument.
enum qvSlideTemplate : int {
  QV_SLIDETEMPLATE_TITLE_GUITAR = 0,
  QV_SLIDETEMPLATE_TITLE_KEYBOARD,
  QV_SLIDETEMPLATE_TITLE_BASS,
  QV_SLIDETEMPLATE_MOVIE_GUITAR,
  QV_SLIDETEMPLATE_MOVIE_KEYBOARD,
  QV_SLIDETEMPLATE_MOVIE_BASS,
  QV_SLIDETEMPLATE_AUDIO_GUITAR,
  QV_SLIDETEMPLATE_AUDIO_KEYBOARD,
  QV_SLIDETEMPLATE_AUDIO_BASS,
  QV_SLIDETEMPLATE_COUNT
};
// Movie templates, and the Title and Audio ones.
enum qvSlideTemplateType : int { QV_SLIDETEMPLATETYPE_MOVIE = 0, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, QV_SLIDETEMPLATETYPE_COUNT };

enum qvImageShape : int { QV_IMAGESHAPE_RECTANGLE = 0, QV_IMAGESHAPE_ROUND_RECTANGLE, QV_IMAGESHAPE_COUNT };

// Text. The size steps are named by their size (QvGenericUtils::Get_fTextSize).
enum qvTextSize : int {
  QV_TEXTSIZE_4 = 0,
  QV_TEXTSIZE_6,
  QV_TEXTSIZE_8,
  QV_TEXTSIZE_10,
  QV_TEXTSIZE_12,
  QV_TEXTSIZE_14,
  QV_TEXTSIZE_16,
  QV_TEXTSIZE_18,
  QV_TEXTSIZE_20,
  QV_TEXTSIZE_24,
  QV_TEXTSIZE_28,
  QV_TEXTSIZE_32,
  QV_TEXTSIZE_40,
  QV_TEXTSIZE_50,
  QV_TEXTSIZE_60,
  QV_TEXTSIZE_70,
  QV_TEXTSIZE_80,
  QV_TEXTSIZE_90,
  QV_TEXTSIZE_100,
  QV_TEXTSIZE_110,
  QV_TEXTSIZE_120,
  QV_TEXTSIZE_130,
  QV_TEXTSIZE_140,
  QV_TEXTSIZE_150,
  QV_TEXTSIZE_160,
  QV_TEXTSIZE_170,
  QV_TEXTSIZE_180,
  QV_TEXTSIZE_190,
  QV_TEXTSIZE_200,
  QV_TEXTSIZE_COUNT
};
// What a text cell shows by itself.
enum qvTextAuto : int {
  QV_TEXTAUTO_CUSTOM = 0,
  QV_TEXTAUTO_TITLE,
  QV_TEXTAUTO_STAFF_GROUP,
  QV_TEXTAUTO_STAFF_TUNING,
  QV_TEXTAUTO_BPM,
  QV_TEXTAUTO_KEY_SIGNATURE,
  QV_TEXTAUTO_TIME_SIGNATURE,
  QV_TEXTAUTO_CHORD_NAME,
  QV_TEXTAUTO_NOTE_NAME,
  QV_TEXTAUTO_SYMBOL,
  QV_TEXTAUTO_COUNT
};
enum qvTextBracket : int {
  QV_TEXTBRACKET_NONE = 0,
  QV_TEXTBRACKET_PARENTHESIS,
  QV_TEXTBRACKET_SQUARE,
  QV_TEXTBRACKET_ASTERISK,
  QV_TEXTBRACKET_COUNT
};
enum qvTextCase : int { QV_TEXTCASE_NONE = 0, QV_TEXTCASE_UPPER, QV_TEXTCASE_LOWER, QV_TEXTCASE_CAMEL, QV_TEXTCASE_COUNT };
// qvStringData, the text metadata slots of a sound, is the sound layer's (sound/GSOUND_ENUMS.h).
