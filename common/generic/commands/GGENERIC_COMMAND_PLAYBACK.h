// The playback command ("playback"): play and stop the target slide, loop, mute and volume, the
// played position's beginning and end, a time or a bar, stepping through slides and exercise
// steps, the slide show, the turntable, recording, and the two switches of what a slide plays.
// Playing is the display link's work; the command prepares and toggles it. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

// The long-lived playback command; not undoable.
class QvStlCommandPlayback : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done, 2 no verb and argument or an unknown verb, 4 no project path or no slide to play.
  int Execute(const wchar_t* wszParams) override;
  // A step to another slide or exercise step is no edit: what was undone stays to redo.
  bool Get_bKeepsRedo(const wchar_t* wszParams) const override;

  // Points the display link's frame and end at the program: the played position of the sound
  // I/O and the view follow each frame, and the end of a play that does not loop issues
  // ("playback", "play,0.0"), which stops it (a looping one issues ("zoom", "pagehome,0")).
  static void Install_DisplayLinkHandlers();

private:
  int Execute_SlideShow();
  int Execute_Record();
  int Execute_Goto(bool bEnd);
  int Execute_Play();
  int Execute_Volume(float fVolume);
  int Execute_StepSlide(const std::wstring& wszVerb);
  int Execute_StepExercise(bool bNext);
  int Execute_Turntable();
  int Execute_PlaySwitch(bool bNotation);
};
