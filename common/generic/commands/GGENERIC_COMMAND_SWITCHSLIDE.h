// The switch slide command ("switch_slide"): makes the media entry that the selected clip of the
// current slide refers to (a slide or a geometry) the current one; and the one function callers use
// to show a slide, a geometry or a clip. A switch is no edit: it enters neither history and leaves
// the redo history as it was, so that an undo is always of an edit, on the slide it was made on.
// Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvSlide;

class QvStlCommandSwitchSlide : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // The parameter text must give two values ("0,0"); 0 switched, 2 otherwise (no target entry,
  // no selected clip, a clip that refers to nothing). Nothing is marked modified.
  int Execute(const wchar_t* wszParams) override;
  // What is undone after a switch is the edit before it: the steps undone before the switch can
  // still be redone after it.
  bool Get_bKeepsRedo(const wchar_t* /*wszParams*/) const override { return true; }

  // Shows the item: saves modified documents first, then selects the clip of the current slide
  // that refers to it and, for a slide or a geometry, issues ("switch_slide", "0,0"). A clip that
  // refers to a slide makes that slide current first (no command), and, with the 3D Frame as work
  // box, goes on to its geometry.
  static void SwitchTo_SLIDE_or_GEOMETY_or_CLIP(boost::shared_ptr<QvItem> spItem);
  // Shows the current slide's own 3D scene in the 3D frame (the scene targeted last when the slide
  // has none of its own), also on a slide made since its clips were last listed; false when there
  // is no scene to show.
  static bool SwitchTo_SlideScene();
  // Shows a slide of the target project as a click on its card does (in the work box the user is
  // in); false for the slide shown, a slide no longer in the project, or none. The undo and redo
  // of an edit show the slide it was made on so.
  static bool Show_Slide(const boost::shared_ptr<QvSlide>& spSlide);
};

// The target slide's canvas lays its images out now instead of on its next drawing.
void AllowImagesToLoadImmediately();
