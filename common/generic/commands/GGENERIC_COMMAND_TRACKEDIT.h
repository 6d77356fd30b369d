// The track edit command ("trackedit"): edits the target slide's timeline. This unit moves the
// timeline needle (the played position) to a fraction or to a bar, and sets the slide's selected
// time range, each undoably. The track, region and keyframe verbs of the timeline are not here
// yet: they answer QV_CMDRESULT_FAILED and change nothing. Main thread only.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

class QvSlide;

// What a needle or range verb replaced and what it set.
class QvPimplTrackEdit {
public:
  boost::shared_ptr<QvSlide> m_spSlide;
  double m_fPlayed_BEFORE = 0.0;
  double m_fPlayed_AFTER = 0.0;
  double m_fRangeStart_BEFORE = 0.0;
  double m_fRangeEnd_BEFORE = 0.0;
  double m_fRangeStart_AFTER = 0.0;
  double m_fRangeEnd_AFTER = 0.0;
};

class QvStlCommandTrackEdit : public QvUndoableCommand {
public:
  QvStlCommandTrackEdit(const wchar_t* wszName, const wchar_t* wszParams);
  // "trackedit_move_needle,<fraction>", "trackedit_move_needle_to_zibar,<bar>|<fraction of the
  // bar>", "trackedit_select_range,<start>|<end>": 0 done; 2 without a target slide or with an
  // argument of the wrong shape (a number that does not read included).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

  // Whether a needle move also selects the chord that plays there; callers set it before they
  // issue a move, the command only passes it on.
  static bool m_bSelectPlayingChord;

private:
  // Puts the needle (or the range) at the recorded before or after values.
  bool Apply(bool bAfter);

  boost::shared_ptr<QvPimplTrackEdit> m_spPimpl;
};
