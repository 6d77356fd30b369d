// QvStlCommandInspector, the inspector command ("inspector", "zientry,<index>"): makes a popup
// choice or a colour picked in the inspector undoable. The inspector keeps a copy of the entry
// before the edit and one after it here; the command, run right after the item applied the edit,
// takes both over with the item and the page, and its undo and redo hand the one or the other back
// to that item. What the edit set beside the entry is one value record (QvValueRecord), kept as it
// was and as the edit left it and put back after the entry: the slide's layout in beats (a meter or
// tempo gives it another length), a bar's chord as it stores it and its chords (a degree sets its
// note), and the programs and patterned items a slide's music preset changed. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"

class QvInspectorEntry;
class QvItem;
class QvSlide;

class QvStlCommandInspector : public QvUndoableCommand {
public:
  using QvUndoableCommand::QvUndoableCommand;
  // "zientry,<index>": records the inspected item (the selected one, else the library), the page
  // shown and the kept copies, and lets the copies go. 0 done; 2 for another verb or a parameter
  // text without an index; 1 (not applicable, nothing recorded) without both copies or an item.
  int Execute(const wchar_t* wszParams) override;
  // The item applies the copy before (undo) or after (redo) the edit; the boxes follow its values.
  // False when nothing was recorded.
  bool Undo() override;
  bool Redo() override;

  // A new copy of the entry as it was before the edit (an empty entry keeps nothing), with what
  // an edit of the inspected item may set beside it, and as it is after it; both let go.
  static void Copy_spInspEntry_BEFORE(const boost::shared_ptr<QvInspectorEntry>& spEntry);
  static void Copy_spInspEntry_AFTER(const boost::shared_ptr<QvInspectorEntry>& spEntry);
  static void Reset_spInspEntry_BEFORE_and_AFTER();
  static boost::shared_ptr<QvInspectorEntry> Get_spInspEntry_BEFORE();
  static boost::shared_ptr<QvInspectorEntry> Get_spInspEntry_AFTER();

private:
  bool Apply(const boost::shared_ptr<QvInspectorEntry>& spEntry, QvValueRecord::qvSide eSide);
  boost::shared_ptr<QvItem> m_spItem;
  int m_ziPage = 0;
  boost::shared_ptr<QvInspectorEntry> m_spBefore, m_spAfter;
  boost::shared_ptr<QvValueRecord> m_spRecord;
  // The slide shown at the edit, whose layout the record holds.
  boost::weak_ptr<QvSlide> m_wpSlide;
};
