// Three small direct commands: "help" (the about box), "update" (a named refresh of the floating
// boxes) and "admin" (the resource conversion tools, in administrator mode only). None is undoable.
// Main thread only.
#pragma once

#include "basics/QvFloatingBoxEnums.h"
#include "generic/commands/GGENERIC_COMMAND.h"

// "help": "about" shows the splash box, which carries the about information; any other text does
// nothing. Always 0.
class QvStlCommandHelp : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
};

// "update": the whole parameter text names a refresh ("apptitle", "edited_movie" ...), which the
// floating boxes run with its code; an unknown name does nothing. Always 0.
class QvStlCommandUpdate : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
  // The code of a refresh name; false for none.
  static bool Get_eUIUpdate(const std::wstring& wszName, qvUIUpdate* peCode);
};

// "admin": a verb and an argument; 2 without them or outside administrator mode, otherwise 0.
class QvStlCommandAdmin : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override;
};
