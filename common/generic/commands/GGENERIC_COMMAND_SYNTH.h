// The synth command ("synth"): the live playing context set by the menus and the dashboard: the
// instrument of the active MIDI channel, the channel, the tempo, the count-off, the arrangement
// preset, the meter, the key and mode of the target section, the context entry of the selected
// item, and single notes on the on-screen instrument. Not undoable. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvStlCommandSynth : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done (also for a verb it does not know), 2 without a verb and an integer argument or with a
  // value outside what the verb takes.
  int Execute(const wchar_t* wszParams) override;
};
