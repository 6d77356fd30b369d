// "copy", "cut" and "paste": the selection goes to the item clipboard (and selected text lines to
// the system clipboard as text), cut copies and then deletes, and paste places fresh copies of the
// clipboard's items next to or in place of the selected item, or pastes text into a text item
// when the item clipboard is empty.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

#include <boost/shared_ptr.hpp>

struct QvPimplCut;
struct QvPimplPaste;

// Not undoable: the clipboard is no part of the document.
class QvStlCommandCopy : public QvStlCommand {
public:
  QvStlCommandCopy(const wchar_t* wszName, const wchar_t* wszParams);
  // The parameter text is ignored; always 0.
  int Execute(const wchar_t* wszParams) override;
};

class QvStlCommandCut : public QvUndoableCommand {
public:
  QvStlCommandCut(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandCut() override;
  // The delete command's check first: 3, the clipboard untouched, when the selection cannot be
  // deleted (the reason in an alert); then the copy and the delete, answering the delete's result.
  int Execute(const wchar_t* wszParams) override;
  // The inner delete's undo and redo; the clipboard stays as it is.
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplCut> m_spPimpl;
};

class QvStlCommandPaste : public QvUndoableCommand {
public:
  QvStlCommandPaste(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandPaste() override;
  // "forduplicate" places each copy right after the selected item; anything else in front of it.
  // 4 without a target slide, when an empty item clipboard meets no text or no text item, or when
  // a copy finds no place; 0 otherwise, also when nothing of the selected kind was on the clipboard.
  int Execute(const wchar_t* wszParams) override;
  // Takes the copies out, or puts back what they replaced (text included).
  bool Undo() override;
  // Puts the same copies back at their indices; false when a place is gone.
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplPaste> m_spPimpl;
};
