// QvStlCommandLayerStyle, the layer-style command ("layerstyle", "paste,0" from Edit > Paste Layer
// Style): the selected item takes the look of the item remembered by Edit > Copy Layer Style, as
// that item looks at the paste. Undo gives the item its former look back. Geometries, cells and
// canvases have a layer style; the item pasted onto must be of the remembered item's type and not
// that item itself. Implemented in GGENERIC_COMMAND_LAYERSTYLE.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvItem;
struct QvPimplLayerStyle;

class QvStlCommandLayerStyle : public QvUndoableCommand {
public:
  QvStlCommandLayerStyle(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_OK, or QV_CMDRESULT_WRONGPARAMS with nothing changed.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

  // Remembers the item when it has a layer style; otherwise the remembered item stays.
  static void Set_spItem_COPIED(const boost::shared_ptr<QvItem>& spItem);
  static boost::shared_ptr<QvItem> Get_spItem_COPIED();
  static void Clear_spItem_COPIED();
  // The frame layer of the remembered item's type (1 a geometry, 2 a canvas, 0 the rest or none).
  static int Get_eFrameLayer_COPIED();
  // The selected item has a layer style.
  static bool Get_bMenuEnabled_COPY_AND_PASTE();
  // An item is remembered and the selected one can take its style.
  static bool Get_bMenuEnabled_PASTE();

private:
  boost::shared_ptr<QvPimplLayerStyle> m_spPimpl;
};
