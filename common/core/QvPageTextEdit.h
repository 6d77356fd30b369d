// Typing into a text cell on the page: Return or a double click on the selected text cell while the
// page shows in the 3D frame starts the editing, and from then on the typed keys are the cell's
// (the on-screen instrument hears none of them), edited as in any text editor (QvTextEditModel: a
// caret, Shift selecting, the system clipboard; a click in the cell places the caret, a drag or a
// Shift+click selects, a double click selects a word), until Escape, Tab or a click outside the
// cell ends it, keeping the typed text as one change on the undo history. A cell of its own text
// takes Return as a new line (it shows several lines); a cell showing an automatic value is one
// line, which Return ends. Main thread.
#pragma once

#include "basics/QvTextEditModel.h"

#include <boost/shared_ptr.hpp>

#include <string>

class QvSlideCell;

class QvPageTextEdit {
public:
  // The selected item when it is one text cell on the page the 3D frame shows; empty otherwise.
  static boost::shared_ptr<QvSlideCell> Get_spEditableCell();
  // Starts editing the cell (a text cell; anything else is refused, false). Editing another cell
  // ends the one under way first, as a click would.
  static bool Begin(const boost::shared_ptr<QvSlideCell>& spCell);
  // Editing is under way: the cell still exists and is still the selected item. A cell that went
  // (deleted, or another item selected) ends its editing here, keeping what was typed.
  static bool Get_bEditing();
  // One typed unit while editing: a character from the space on replaces the selection, 8 is
  // Backspace and 127 Delete, 13 and 3 (the keypad's Enter) a new line in a cell of several lines
  // and the end elsewhere, 27 (Escape) and 9 (Tab) end the editing keeping the text; other control
  // characters are taken and do nothing. False when no editing is under way (the key is someone
  // else's).
  static bool Key(unsigned uiChar);
  // One editing key (a move, Shift extending the selection; select all; a new line ...); the text
  // to insert for qvTextEditKey_Insert. False when no editing is under way.
  static bool Key(qvTextEditKey eKey, bool bShift, const std::wstring& wszInsert = std::wstring());
  // The selection to the system clipboard (Cut also removes it); the clipboard's text over the
  // selection. False when no editing is under way.
  static bool Copy();
  static bool Cut();
  static bool Paste();
  // A press while typing (window coordinates, y up): inside the box of the cell typed into, the
  // caret goes to the character nearest it as the text is drawn (bExtend, Shift held: the
  // selection runs from the anchor to there), or bWord (a double click) selects the word there;
  // the moves then extend the selection from it (Drag) until the release (Release). True when the
  // press was the typing's; false outside the cell or with no typing under way (the caller ends
  // the typing then).
  static bool Press(float x, float y, bool bExtend, bool bWord);
  // A move while a press the typing took is held: the caret follows, the anchor stays. True while
  // that press is held.
  static bool Drag(float x, float y);
  // The release of that press; true when there was one.
  static bool Release();
  // The edit under way (for the drawing and a test); meaningful only while editing.
  static const QvTextEditModel& Get_kModel();
  // The cell being typed into takes Return as a new line.
  static bool Get_bMultiLine();
  // Ends the editing: with bKeep the typed text stays, as one undoable change when it differs
  // from the text the editing began with; without, the cell's text and its automatic text source
  // are given back. Nothing when no editing is under way.
  static void End(bool bKeep);
  // The caret's blink: the page drawn anew while a cell is typed into (nothing else is checked or
  // ended here). True when it was.
  static bool Blink();
  // The text the editing began with (for a test).
  static std::wstring Get_wszTextBefore();
  // Forgets any editing without touching the cell (the process reset).
  static void Reset_ProcessState();
};
