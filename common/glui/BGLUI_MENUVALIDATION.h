// What the main menu shows before it opens, and before a key equivalent fires: for each item
// whether it can act now, whether its mark is on, and the title that names what it will do
// ("Undo create", "Pause"). Everything is read from the document, the playback and the
// interface's singletons at the moment of the call; nothing is written and no command runs, so
// asking twice gives the same answer. Main thread only.
//
// Implemented in BGLUI_MENUVALIDATION.cpp.
#pragma once

#include <string>

struct qvMainMenuRow;

// How an item is to be shown. eMark: -1 leaves the mark as it is, 0 clears it, 1 sets it; a
// title is set only when bRetitle is true.
struct qvMenuItemState {
  bool bEnabled = true;
  int eMark = -1;
  bool bRetitle = false;
  std::wstring wszTitle;
};

namespace QvMenuValidation {
// While an in-view popup box is shown (the Instrument box among them) only the safe items (the
// file rows, Undo, Redo and the Help menu's rows) may act: false for every other action then;
// true while no popup box is shown.
bool assertPopupFloatingBoxMenuItem(const std::string& szAction);
// The item of the action name ("OnCommand_EDIT_UNDO"). An item shut by a popup box is disabled
// and keeps its mark and title. An item whose command no factory makes (its owner is not built
// yet, or the design names no such command) is disabled; its mark and title still follow the
// model. An unknown action is enabled and left as it is.
qvMenuItemState validateMenuItem(const std::string& szAction);
// The row can act at all: its command, if it issues one, is made by the command factory, and it
// is none of the rows kept disabled (Merge, Explode, the two clone rows).
bool Get_bRowPresent(const qvMainMenuRow& row);
}  // namespace QvMenuValidation
