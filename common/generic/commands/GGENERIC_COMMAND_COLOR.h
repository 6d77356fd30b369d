// QvStlCommandColor, the colour command ("color"): the selected item's colours, by verb. "rgba,r|g|b|a"
// sets the colour of the item's current path part (from the colour panel, through the Inspector's
// preview); "8index,n" its palette index; "pathparts_default,0" makes both path parts solid, the
// fill white and the stroke black; "pathparts_swap,0" exchanges the fill's and the stroke's kind and
// colour. Undo gives back what the verb changed; redo applies again what Execute worked out.
// Colours travel as four numbers of three decimals joined by "|" (Get_wszTokenizedColor).
// Implemented in GGENERIC_COMMAND_COLOR.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvColorRgba;
struct QvPimplColor;

class QvStlCommandColor : public QvUndoableCommand {
public:
  QvStlCommandColor(const wchar_t* wszName, const wchar_t* wszParams);
  // QV_CMDRESULT_OK, or QV_CMDRESULT_WRONGPARAMS with nothing changed: no verb and argument, no
  // selected item, another verb, an "rgba" colour not of four numbers or within 0.001 of the
  // current one, an index that is no number.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

  // "r|g|b|a", each with three decimals in the C locale ("1.000|0.500|0.000|1.000").
  static std::wstring Get_wszTokenizedColor(float r, float g, float b, float a);
  // Four numbers split at "|" (each trimmed), stored in single precision; false, with the colour
  // untouched, for any other count or a piece that is no number.
  static bool Get_kTokanizedColor(const std::wstring& wszText, QvColorRgba& kColor);

private:
  boost::shared_ptr<QvPimplColor> m_spPimpl;
};
