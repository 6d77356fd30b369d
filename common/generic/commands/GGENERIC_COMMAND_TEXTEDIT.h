// QvStlCommandTextEdit, the text-edit command ("textedit"): applies a name, a text or the metadata
// typed in the rename, change-text or metadata sheet to the document, undoably. A sheet's
// confirmation stores the item and the new name, text or fields here, then issues ("textedit",
// "change_name,0"), ("textedit", "change_text,0") or ("textedit", "change_meta,0"); the command
// takes them and empties them once it has applied them. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvItem;

class QvValueRecord;

// What one change replaced and what it set: the item, and the record of the name, the text and
// box, or the metadata fields before and after.
class QvPimplTextEdit {
public:
  boost::shared_ptr<QvItem> m_spItem;
  boost::shared_ptr<QvValueRecord> m_spRecord;
};

class QvStlCommandTextEdit : public QvUndoableCommand {
public:
  QvStlCommandTextEdit(const wchar_t* wszName, const wchar_t* wszParams);
  // "change_name,0" renames the handed-over item (a media entry's file, with its companions; the
  // target project is then modified), "change_text,0" replaces its text (a slide cell that showed
  // an automatic text shows the typed one from then on), "change_meta,0" gives a notation every
  // metadata field handed over (a missing one empty). 0 done; 2 for another verb, a parameter
  // text without two pieces, or when nothing was handed over for the verb (the hand-over stays).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

  // ---- The hand-over ----
  // Each setter replaces what was stored.
  static void Set_spItemToChangeName(const boost::shared_ptr<QvItem>& spItem);
  static void Set_wszChangedName(const std::wstring& wszName);
  static void Set_spItemToChangeText(const boost::shared_ptr<QvItem>& spItem);
  static void Set_wszChangedText(const std::wstring& wszText);
  // The metadata fields by qvMetaData, for the item (a notation).
  static void Set_ChangedMeta(const boost::shared_ptr<QvItem>& spItem, const std::vector<std::wstring>& vwszFields);
  static boost::shared_ptr<QvItem> Get_spItemToChangeName();
  static std::wstring Get_wszChangedName();
  static boost::shared_ptr<QvItem> Get_spItemToChangeText();
  static std::wstring Get_wszChangedText();

private:
  // Puts the recorded name, text or fields on the item again: the former ones for an undo
  // (QvValueRecord::kBefore), the new ones for a redo.
  bool Apply(int eSide);

  boost::shared_ptr<QvPimplTextEdit> m_spPimpl;
};
