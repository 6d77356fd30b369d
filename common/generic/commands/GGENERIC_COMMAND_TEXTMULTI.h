// QvStlCommandTextMulti, the text-multi command ("textmulti"): song text between the document and
// the system clipboard as plain text. "copy" puts the selected items' texts on the clipboard;
// "paste" reads the clipboard's chord chart into the target slide as new sections, which undo takes
// away and redo puts back. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

struct QvPimplTextMulti;

class QvStlCommandTextMulti : public QvUndoableCommand {
public:
  QvStlCommandTextMulti(const wchar_t* wszName, const wchar_t* wszParams);
  // The whole parameter text is the verb, "copy" or "paste"; anything else fails. A paste fails
  // without text on the clipboard or without a target slide.
  int Execute(const wchar_t* wszParams) override;
  // A paste swaps the slide's section list back to before (after) it; a copy changes nothing.
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplTextMulti> m_spPimpl;
};
