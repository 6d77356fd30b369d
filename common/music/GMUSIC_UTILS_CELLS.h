// The cell vocabulary that the song items read: the step signs of their plus and minus buttons and
// the song-sheet text elements and filters they draw. generic/base/GGENERIC_ENUMS_CELLS.h includes
// this header with the rest of the cell vocabulary. Slide files keep these as numbers.
#pragma once

enum qvStepSign : int { QV_STEPSIGN_PLUS = 0, QV_STEPSIGN_MINUS, QV_STEPSIGN_START, QV_STEPSIGN_END, QV_STEPSIGN_COUNT };

// Which set of song-sheet elements is visible.
enum qvTextFilter : int { QV_TEXTFILTER_TECHNICAL = 0, QV_TEXTFILTER_NORMAL, QV_TEXTFILTER_COUNT };

// The song-sheet text elements; their lowered names travel in command texts.
enum qvTextElement : int {
  QV_TEXTELEMENT_TEMPO = 0,
  QV_TEXTELEMENT_SECTION,
  QV_TEXTELEMENT_GUITAR_DIAGRAM,
  QV_TEXTELEMENT_KEYBOARD_DIAGRAM,
  QV_TEXTELEMENT_HARMONY,
  QV_TEXTELEMENT_CHORD,
  QV_TEXTELEMENT_LYRICS,
  QV_TEXTELEMENT_MELODY,
  QV_TEXTELEMENT_DRUMS,
  QV_TEXTELEMENT_COMMENT,
  QV_TEXTELEMENT_TITLE,
  QV_TEXTELEMENT_AUTHOR,
  QV_TEXTELEMENT_PUBLISHER,
  QV_TEXTELEMENT_BPM_DIAGRAM,
  QV_TEXTELEMENT_COUNT
};
