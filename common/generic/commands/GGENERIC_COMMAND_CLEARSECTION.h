// QvStlCommandClearSection, the clear-section command ("clearsection", from Edit > Clear Section):
// every selected section loses its chords (its connectors go, every change, sub-change and chord
// of it becomes unassigned). The parameter text is not read. Undo puts the connectors and degrees
// back, redo clears again. Implemented in GGENERIC_COMMAND_CLEARSECTION.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

struct QvPimplClearSection;

class QvStlCommandClearSection : public QvUndoableCommand {
public:
  QvStlCommandClearSection(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_FAILED when the library answers no selected item; QV_CMDRESULT_OK otherwise, also
  // when no section was selected. Other selected items are left alone.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplClearSection> m_spPimpl;
};
