// QvStlCommandExercise, the exercise command ("exercise"): "exstep,0" adds a step after the
// selected one (or at the end) whose part alternates with the step before it; "delete_exstep,0"
// removes the selected step; "delete_excell,0" removes the selected exercise cell from its step.
// The slide cells the removed exercise cells made leave the page with them. Undo and redo put back
// the whole list, and the page's cells, as they were before or after. Implemented in
// GGENERIC_COMMAND_EXERCISE.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

struct QvPimplExercise;

class QvStlCommandExercise : public QvUndoableCommand {
public:
  QvStlCommandExercise(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_OK, or QV_CMDRESULT_WRONGPARAMS with nothing changed: no verb and argument,
  // another verb, no target slide for the steps, no selected step or cell for a deletion.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplExercise> m_spPimpl;
};
