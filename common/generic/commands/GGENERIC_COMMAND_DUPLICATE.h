// The duplicate command ("duplicate", Edit > Duplicate): with a slide named by the selection (the
// slide, its media entry or a clip of it) a new slide entry holding a copy of the target slide
// joins the target project, the view switches to it and the project is saved; otherwise the
// selected items of a duplicable kind are copied to the item clipboard and pasted with the
// "forduplicate" placement (a chord, drum or melody item first moves the selection to the next
// chord change, where the copy lands). Undo and redo swap the lists, the copy's files going to the
// Trash and coming back, or replay the inner paste.
// Implemented in GGENERIC_COMMAND_DUPLICATE.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <filesystem>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvStlCommandCopy;
class QvStlCommandPaste;
class QvSlide;
class QvMediaEntry;

class QvPimplDuplicate {
public:
  // The slide the item names (a media entry, a slide or a clip); true when there is one.
  bool Get_bFoundSlideToDuplicate(const boost::shared_ptr<QvItem>& spItem);
  // False, nothing done, without the slide, its entry or a target project; true otherwise, also
  // when the new slide entry could not be made.
  bool Execute_DuplicateSlide();
  // False, nothing done, when the duplication was not done.
  bool Undo_DuplicateSlide();
  bool Redo_DuplicateSlide();
  bool SwitchToSavedSlide(const boost::shared_ptr<QvSlide>& spSlide);

  boost::shared_ptr<QvStlCommandCopy> m_spCommandCopy;
  boost::shared_ptr<QvStlCommandPaste> m_spCommandPaste;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlide> m_spSlideNew;
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;
  QvItemVector m_vspMediaEntries_BEFORE;
  QvItemVector m_vspMediaEntries_AFTER;
  QvItemVector m_vspLibSlides_BEFORE;
  QvItemVector m_vspLibSlides_AFTER;
  // The library's notation and geometry lists around the duplication: the copy's own notation
  // and scene are filed there, and leave with the copy on undo.
  std::array<QvItemVector, 2> m_avspLibMedia_BEFORE;
  std::array<QvItemVector, 2> m_avspLibMedia_AFTER;
  bool m_bDuplicated = false;
  // The files of the entries the duplication brought in (the copy's slide, scene and notation,
  // which it saved), and where the undo put them in the Trash, paired, for the redo.
  std::vector<std::filesystem::path> m_vfsFiles;
  std::vector<std::filesystem::path> m_vfsTrashed;

private:
  bool Put(bool bAfter);
  std::vector<boost::shared_ptr<QvMediaEntry>> Get_vspAddedEntries() const;
};

class QvStlCommandDuplicate : public QvUndoableCommand {
public:
  QvStlCommandDuplicate(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandDuplicate() override;
  // The parameter text is ignored. 4 with nothing selected or a selection of no duplicable kind;
  // 0 otherwise, whatever the inner copy and paste answered (the clipboard holds the selection).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplDuplicate> m_spPimpl;
};
