// The text cell being typed into, as the page draws it: the edited text with its caret and
// selection, and whether the blinking caret shows now. The core's typing sets and clears it; the
// text cell's drawing reads it. Main thread (the drawing reads it under the view's lock).
#pragma once

class QvSlideCell;
class QvTextEditModel;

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
};
