// QvStlCommandTransform, the transform command ("transform", "translate|scale|rotate,x|y|z"): moves,
// scales or turns the selected item by three values (rotation in degrees). A geometry adds the
// translation to its own and takes the rotation and scale as given; a transform item takes all
// three as given; any other item has its points transformed. Undo gives the item the translation,
// rotation and scale it had before (or, for points, the inverse change), redo applies the change
// again. Implemented in GGENERIC_COMMAND_TRANSFORM.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

struct QvPimplTransform;

class QvStlCommandTransform : public QvUndoableCommand {
public:
  QvStlCommandTransform(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_OK, or QV_CMDRESULT_WRONGPARAMS with nothing changed: no verb and values, another
  // verb, no selected item, values that are not three numbers.
  int Execute(const wchar_t* wszParams) override;
  // Always true.
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplTransform> m_spPimpl;
};
