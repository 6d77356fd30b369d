// The drag-and-drop command ("dragdrop"): carries out, as one undoable step, the drop the view's
// drag-and-drop state recorded (the dragged item and the item it was dropped on). A clip dropped
// on a slide becomes a new timeline track (an image, notation or movie also fills the slide's
// first free movie-image cell), on a cell or the canvas a track that the cell or canvas shows; an
// item dropped on a chord, drums, melody, change, progression, text line or project hands it its
// content; a slide dropped on a slide moves right after it in the project. The parameter text is
// not read. Implemented in GGENERIC_COMMAND_DRAGDROP.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvUndoEntry;
class QvStlCommandTrackEdit;
class QvTrack;
class QvSlideCell;

class QvPimplDragDrop {
public:
  // The entries of the dragged item (0) and the target (1), either missing when it is null; two
  // clips stand for their media entries.
  QvPimplDragDrop(boost::shared_ptr<QvItem> spDragged, boost::shared_ptr<QvItem> spTarget);
  // Both entries are media entries of slides.
  bool Get_bSlideSourceAndTarget() const;

  QvItemVector m_vspSourceContainer_BEFORE;
  QvItemVector m_vspTargetContainer_BEFORE;
  std::vector<boost::shared_ptr<QvUndoEntry>> m_vspUndoEntries;
  bool m_bCommandKey = false;
  // The dragged item's degree before an in-place drop with the Command key, which only unassigns
  // it: undo gives that back rather than rewriting the item from a copy (a copy's notes would
  // carry new ids).
  int m_eDegree_BEFORE = 0;
  boost::shared_ptr<QvStlCommandTrackEdit> m_spCommandTrackEdit;
  int m_eFill_BEFORE = 0;
  int m_eFill_AFTER = 0;
  boost::shared_ptr<QvTrack> m_spImageTrack_BEFORE;
  boost::shared_ptr<QvTrack> m_spImageTrack_AFTER;
  boost::shared_ptr<QvSlideCell> m_spSlideCell;
};

class QvStlCommandDragDrop : public QvUndoableCommand {
public:
  // Reads the two items from the drag-and-drop state.
  QvStlCommandDragDrop(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandDragDrop() override;
  // 0 done (also for a pair that changes nothing); 2 without two items, for a clip on a cell or
  // canvas without media entry or target project, or whose media no cell shows (audio, MIDI,
  // scenes: checked before any track is made); 4 when no track was made or a moved slide found no
  // place (it goes back where it was); the inner track edit's own failure.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplDragDrop> m_spPimpl;
};
