// The zoom command ("zoom"): zooms and pages the work box's view (the Timeline, or the 3D Frame's
// scene), scrolls the target section into view, moves the camera to an instrument focus preset and
// clears the notes lit on the on-screen instrument. Not undoable. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvStlCommandZoom : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done (also when there is no scene to zoom), 2 without a verb and an argument, for an unknown
  // verb, or when "slidetoselection" cannot or need not scroll.
  int Execute(const wchar_t* wszParams) override;

  // An animated zoom or scroll takes this many ticks.
  static constexpr int m_nAnimationSteps = 8;
};
