// The two undoable commands that change nothing, "state" and "edit": batch scripts use them to
// mark steps in the undo history.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvPimplState;
class QvPimplEdit;

// "state": executes, undoes and redoes without touching the document.
class QvStlCommandState : public QvUndoableCommand {
public:
  QvStlCommandState(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandState() override;
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  // Runs Execute again with the stored parameter text.
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplState> m_spPimpl;
};

// "edit": the same as "state" under its own name.
class QvStlCommandEdit : public QvUndoableCommand {
public:
  QvStlCommandEdit(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandEdit() override;
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplEdit> m_spPimpl;
};
