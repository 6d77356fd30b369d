// What the teacher reads of a command, beside the command table: the words the Edit menu's Undo
// and Redo name it by ("Undo New Bar"), and what it is to the undo history: a step of it, no edit
// of the lesson at all, or an edit that no undo takes back. One row per command name, with rows of
// their own for the verbs (and arguments) whose words differ. Read by the command manager and the
// Edit menu's validation. Main thread only, as every command.
#pragma once

#include <string>
#include <vector>

// What a successful call is to the undo history.
enum qvCommandUndo : int {
  // An edit the history keeps and takes back (an undoable command).
  QV_COMMANDUNDO_STEP = 0,
  // No edit of the lesson: a view, the selection, playback, a save, an export, a panel shown.
  QV_COMMANDUNDO_NOEDIT,
  // An edit of the lesson that no undo takes back: the steps before it no longer fit the lesson
  // it leaves, so the history goes, and the Edit menu says "Can't Undo".
  QV_COMMANDUNDO_NOUNDO
};

// One row: the command name (lower case, as the factory knows it), the first fields of the
// parameter text the row is for (null: any the command's other rows do not name), the words, and
// what the call is to the history.
struct qvCommandWords {
  const wchar_t* wszCommand;
  const wchar_t* wszParams;
  const wchar_t* wszWords;
  qvCommandUndo eUndo;
};

namespace QvCommandWords {
// Every row, commands in the factory's order.
const std::vector<qvCommandWords>& Get_vRows();
// The row of a call: the one naming the most leading fields of its parameter text, else the
// command's own (null parameters); null for a command without a row.
const qvCommandWords* Find(const std::wstring& wszCommand, const std::wstring& wszParams);
// The words of a call; the command's name itself for one without a row.
std::wstring Get_wszWords(const std::wstring& wszCommand, const std::wstring& wszParams);
// What a call is to the history; no edit for a command without a row (a test's stand-in: the
// table's test holds every command of the factory to a row).
qvCommandUndo Get_eUndo(const std::wstring& wszCommand, const std::wstring& wszParams);
}  // namespace QvCommandWords
