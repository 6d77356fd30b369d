// The selection commands: select the item of a batch variable ("select"), the item at a path of
// kinds and indices below the current targets ("select_by_index"), notes or note groups of the
// target staff by index ("select_notation_by_index"), and clear the selection ("unselect_all").
// Long-lived, not undoable. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

// Variable name and mode ("additive" adds, anything else replaces): 0, 2 too few fields, 4 no
// item in the variable or one no longer in the document.
class QvStlCommandSelect : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
};

// A path such as "track|0|region|0" and a mode: 0, 2 too few fields or path elements (or a
// second element that is no number), 4 nothing at the path.
class QvStlCommandSelectByIndex : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
  // "track=0,region=0" for the path elements "track", "0", "region", "0".
  static std::wstring Get_wszEncodedId(const std::vector<std::wstring>& vwszElements);
};

// "notes" or "notegroups" and indices from 0 to 1023, such as "notes|4|5", and a mode: 0, or 2
// for too few fields, no target notation or staff, or a bad list (the selection then unchanged).
class QvStlCommandSelectNotationByIndex : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
};

// Two flags: redraw the view, react to the changed selection ("true" or anything else).
class QvStlCommandUnselectAll : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
};
