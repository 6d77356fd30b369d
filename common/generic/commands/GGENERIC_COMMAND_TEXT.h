// QvStlCommandText, the text command ("text"): the on-screen instrument's editing state, made
// undoable with the edits it goes with. "patternstep,<n>" makes step n (1 to 16) the active step of
// the drum and melody rows; "alphanumerictarget,<any>" switches whether the computer keyboard plays
// the instrument. Implemented in GGENERIC_COMMAND_TEXT.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

// What the last execution changed: the step and the keyboard switch as they were before it.
struct QvPimplText {
  int m_eSavedPatternStep = 0;
  bool m_bSavedAlphanumericInput = false;
};

class QvStlCommandText : public QvUndoableCommand {
public:
  QvStlCommandText(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_WRONGPARAMS, nothing changed, for fewer than two pieces, another verb, or a step
  // that is no number from 1 to 16.
  int Execute(const wchar_t* wszParams) override;
  // The step before; the keyboard switch before, for the arguments "instrument" and "circle" only.
  bool Undo() override;
  // Executes the command's own parameters again.
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplText> m_spPimpl;
};
