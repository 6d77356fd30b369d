// The synth command ("synth"): the live playing context set by the menus and the dashboard: the
// instrument of the active MIDI channel, the channel, the tempo, the count-off, the arrangement
// preset, the meter, the key and mode of the target section, the context entry of the selected
// item, and single notes on the on-screen instrument. The command itself is long-lived and not
// undoable (it plays notes while a movie runs); what it changes of the lesson (the slide's tempo,
// count-off and preset, the target section's key and mode) it puts on the history as a step of
// its own. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"

class QvSlide;

class QvStlCommandSynth : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done (also for a verb it does not know), 2 without a verb and an integer argument or with a
  // value outside what the verb takes.
  int Execute(const wchar_t* wszParams) override;

private:
  // fnPresetWatch: the step's record, called as a preset sets each item.
  int Execute_Verb(const std::wstring& wszVerb, const std::wstring& wszArgument,
                   const std::function<void(QvItem&, bool)>& fnPresetWatch = {});
};

// The step of the history a synth verb left on a slide ("playsetting" and the verb's text, so the
// Edit menu names it by the verb): the slide's tempo, count-off and music preset kind, and the key
// and mode of its target section, as they were before the verb and as it left them; a preset verb
// also the programs and patterned items the preset changed, and no other verb a copy of any item.
class QvStlCommandSynthStep : public QvUndoableCommand {
public:
  // Keeps the slide and the target section as they are now, before the verb runs (nothing without
  // a slide).
  QvStlCommandSynthStep(const boost::shared_ptr<QvSlide>& spSlide, const wchar_t* wszParams);
  // Keeps the slide as the verb left it; false when the verb changed nothing of it.
  bool Finish();
  // What the preset verb calls on each item it sets, before and after (none for another verb).
  const std::function<void(QvItem&, bool)>& Get_fnPresetWatch() const { return m_fnPresetWatch; }
  // Made by the synth command; run by name it does nothing.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  bool Put(QvValueRecord::qvSide eSide);
  boost::shared_ptr<QvSlide> m_spSlide;
  QvValueRecord m_record;
  std::function<void(QvItem&, bool)> m_fnPresetWatch;
  // The slide's layout in beats, which the tempo's seconds set: laid out at once by the verb and
  // given back as stored after the values (a change of layout alone is no step).
  QvValueRecord m_layout;
};
