// QvStlCommandGeoReshape, the reshape command ("georeshape"): the drag of one handle of the
// selected slide cell's box, by a distance in canvas fractions, made undoable. "drag_handle,<n>,dx|dy|dz"
// moves edge n (0 left, 1 right, 2 top, 3 bottom) or the whole box (8); dz is read and not used.
// Implemented in GGENERIC_COMMAND_GEORESHAPE.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvItem;

// The cell and its box (tx0, ty0, tx1, ty1) on both sides of the drag, as the cell holds them:
// kept in single precision, the undo gave back another box than the one the slide's file had.
struct QvPimplGeoReshape {
  boost::shared_ptr<QvItem> m_spItem;
  int m_eDragHandle = 0;
  double m_fBox_BEFORE[4] = {0, 0, 0, 0};
  double m_fBox_AFTER[4] = {0, 0, 0, 0};
};

class QvStlCommandGeoReshape : public QvUndoableCommand {
public:
  QvStlCommandGeoReshape(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_WRONGPARAMS, nothing changed, for fewer than three pieces, no selected item, a
  // handle that is no whole number or a distance with a piece that is no number. Another verb, or
  // an item that is no slide cell, changes nothing and succeeds.
  int Execute(const wchar_t* wszParams) override;
  // The box before (Undo) or after (Redo) the drag; false when the parameters do not split.
  bool Undo() override;
  bool Redo() override;

private:
  bool Put_fBox(const double* pfBox);
  boost::shared_ptr<QvPimplGeoReshape> m_spPimpl;
};
