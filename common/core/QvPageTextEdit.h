// Typing into a text cell on the page: Return or a double click on the selected text cell while the
// page shows in the 3D frame starts the editing, and from then on the typed keys are the cell's
// (the on-screen instrument hears none of them) until Return or a click ends it, which puts the
// typed text on the undo history as one change, or Escape, which gives the cell its text back.
// Main thread.
#pragma once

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
  // One typed unit while editing: a character from the space on is added at the end, 8 and 127
  // take the last one away, 13 and 3 (the keypad's Enter) end the editing keeping the text, 27
  // ends it giving the text back; other control characters are taken and do nothing. False when
  // no editing is under way (the key is someone else's).
  static bool Key(unsigned uiChar);
  // Ends the editing: with bKeep the typed text stays, as one undoable change when it differs
  // from the text the editing began with; without, the cell's text and its automatic text source
  // are given back. Nothing when no editing is under way.
  static void End(bool bKeep);
  // The text the editing began with (for a test).
  static std::wstring Get_wszTextBefore();
  // Forgets any editing without touching the cell (the process reset).
  static void Reset_ProcessState();
};
