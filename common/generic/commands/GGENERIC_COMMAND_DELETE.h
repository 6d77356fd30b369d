// "delete": removes the selection and keeps what it needs to put everything back: items from
// their lists, media entries with their files (to the Trash, or from disk), tracks, cells and
// exercise cells, keyframes with their poles, and whole slides; chords, drums and melodies are
// emptied in place.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

#include <boost/shared_ptr.hpp>

struct QvPimplDelete;

class QvStlCommandDelete : public QvUndoableCommand {
public:
  QvStlCommandDelete(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandDelete() override;
  // One word: "dont_play_sound" (Trash, silent), "dont_play_sound_no_trash" (files removed from
  // disk, silent), anything else (Trash with its sound). 2 without a word, for the active non-slide
  // media entry, an entry that tracks play, or the project's last slide (each with its alert); 4
  // when the project or the library refuses to give up a slide (nothing stays removed).
  int Execute(const wchar_t* wszParams) override;
  // False when a put-back found no place (the replay stops there).
  bool Undo() override;
  bool Redo() override;

  // Whether the selection can be deleted; with bShowMessages the reason it cannot goes to an alert.
  static bool Get_bEnableDelete(bool bShowMessages);
  // One deletion pass over the selection; false when it stopped early.
  bool DeleteMaxItems();

private:
  boost::shared_ptr<QvPimplDelete> m_spPimpl;
};
