// The text cell being typed into, as the page draws it: the edited text with its caret and
// selection, and whether the blinking caret shows now. The core's typing sets and clears it; the
// text cell's drawing reads it. Main thread (the drawing reads it under the view's lock). And the
// typed text's lines laid out in the cell's box as that drawing places them, which the caret, the
// selection and a press on the text are all found by.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "basics/QvTextEditModel.h"
#include "geometry/GGEO_ENUMS_DRAW.h"

class QvSlideCell;

// The box a typed text is drawn in: the cell's content box one text line high about its middle
// (y0..y1), the text size s, the unit the left inset is measured in, the alignment.
struct qvTypedBox {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, s = 0.0f, fFactor = 1.0f;
  qvTextAlign eAlign = QV_TEXTALIGN_LEFT;
};

// One line of a typed text as drawn: its characters in the text (its line feed left out), where
// its pen starts (the glyphs stand on y and are one text size high), and whether the font shaped
// it, each character's span from x then in vSpans (one a character); else it is drawn character
// after character.
struct qvTypedLine {
  std::size_t ziStart = 0, ziEnd = 0;
  float x = 0.0f, y = 0.0f;
  bool bShaped = false;
  std::vector<qvCharSpan> vSpans;
};

class QvSlideCellTyping {
public:
  // The cell typed into and its edit (both outlive the typing's end, which clears them with null).
  static void Set(const QvSlideCell* pCell, const QvTextEditModel* pModel);
  // The edit of this cell while it is typed into; null for any other cell.
  static const QvTextEditModel* Get_pModel(const QvSlideCell* pCell);
  // A key was typed: the caret shows solid for a moment, then blinks.
  static void Touch();
  // The caret's blink: on for half a period, off for the other half, starting on at each key.
  static bool Get_bCaretShown();
  // How long the caret shows, then hides (milliseconds): the view redraws the cell as often.
  static constexpr int kiBlinkMilliseconds = 530;

  // Where a line of width w starts in the box by its alignment (a left one three units in).
  static float Get_fLineX(const qvTypedBox& box, float w);
  // The typed text's lines in the box, stacked about its middle from the top (an empty line and
  // the spaces at a line's ends take their room too), measured and shaped by the standard font.
  static std::vector<qvTypedLine> Lay_OutLines(const std::wstring& wszText, const qvTypedBox& box);
  // Where the caret before character zi of the line stands (zi from the line's start to its end):
  // after the width of the characters before it; on a shaped line at that character's leading
  // edge, at the end after the last one's trailing edge.
  static float Get_fCaretX(const std::wstring& wszText, const qvTypedLine& line, float s, std::size_t zi);
  // The caret place nearest a point of the box: the line the point lies across (the top or bottom
  // one beyond them), then the place on it whose caret stands nearest across. 0 for no line.
  static std::size_t Get_ziNearest(const std::wstring& wszText, const qvTypedBox& box, float x, float y);
};
