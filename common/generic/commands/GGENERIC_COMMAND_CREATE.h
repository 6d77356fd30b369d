// "create": makes one new thing and keeps it for undo: a media entry of the target project (slide,
// geometry, image from the pasteboard, notation), a song item of the target slide (section, vox
// line, note, change, chord, drums, melody, connector) or a cell of its page.
#pragma once

#include "generic/commands/GGENERIC_COMMAND.h"

#include <boost/shared_ptr.hpp>

struct QvPimplCreate;

class QvStlCommandCreate : public QvUndoableCommand {
public:
  QvStlCommandCreate(const wchar_t* wszName, const wchar_t* wszParams);
  ~QvStlCommandCreate() override;
  // "verb,argument": 2 for a missing argument, an unknown verb or a media generator that failed;
  // 4 when nothing could be made (no place for it, "snapshot", the geometry verbs) or the project
  // found no complete path. Whatever was made before a failure is taken out again.
  int Execute(const wchar_t* wszParams) override;
  // Takes the made item out (a media entry's files go to the Trash), or puts the displaced chord,
  // drums or melody back; false when nothing was recorded.
  bool Undo() override;
  // Puts the very item back where it was; false when nothing was recorded or its place is gone.
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplCreate> m_spPimpl;
};
