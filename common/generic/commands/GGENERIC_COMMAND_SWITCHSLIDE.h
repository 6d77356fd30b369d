// The switch slide command ("switch_slide"): makes the media entry that the selected clip of the
// current slide refers to (a slide or a geometry) the current one, undoably; and the one function
// callers use to show a slide, a geometry or a clip. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvMediaEntry;

// What a switch replaced and what it switched to.
class QvPimplSwitchSlide {
public:
  boost::shared_ptr<QvMediaEntry> m_spFromEntry;
  boost::shared_ptr<QvMediaEntry> m_spToEntry;
};

class QvStlCommandSwitchSlide : public QvUndoableCommand {
public:
  QvStlCommandSwitchSlide(const wchar_t* wszName, const wchar_t* wszParams);
  // The parameter text must give two values ("0,0"); 0 switched, 2 otherwise (no target entry,
  // no selected clip, a clip that refers to nothing).
  int Execute(const wchar_t* wszParams) override;
  // Back to the entry that was current, and forward again; nothing is marked modified.
  bool Undo() override;
  bool Redo() override;

  // Shows the item: saves modified documents first, then selects the clip of the current slide
  // that refers to it and, for a slide or a geometry, issues ("switch_slide", "0,0"). A clip that
  // refers to a slide makes that slide current first (no command), and, with the 3D Frame as work
  // box, goes on to its geometry.
  static void SwitchTo_SLIDE_or_GEOMETY_or_CLIP(boost::shared_ptr<QvItem> spItem);
  // Shows the current slide's own 3D scene in the 3D frame (the scene targeted last when the slide
  // has none of its own), also on a slide made since its clips were last listed; false when there
  // is no scene to show.
  static bool SwitchTo_SlideScene();

private:
  boost::shared_ptr<QvPimplSwitchSlide> m_spPimpl;
};

// The target slide's canvas lays its images out now instead of on its next drawing.
void AllowImagesToLoadImmediately();
