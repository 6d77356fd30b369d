// QvStlCommandTextField, the text-field command ("textfield"), and what the floating text field
// edits. A widget's or a parameter's editor binds it here when the field opens; the command
// ("textchanged", "textdone", "paste") writes the field's text into it, and "textdone" or a closing
// box unbinds it. It goes on the undo history with the edits around it, but its undo and redo change
// nothing: the text it wrote is the parameter's or widget's own to undo. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"

class QvParameter;
class QvUIObject;

class QvStlCommandTextField : public QvUndoableCommand {
public:
  using QvUndoableCommand::QvUndoableCommand;
  // "textchanged,0" and "textdone,0" write the field's text into what is bound, "paste,0" first puts
  // the clipboard's text into the field; "textdone" then unbinds, empties and hides the field (also
  // when nothing was bound). 0 done; 2 for another verb, a parameter text without two pieces, no
  // field while something is bound, or at "textdone" a text the bound parameter or widget refuses
  // (an inspector field refuses text that is no number for a number; without the boxes a widget
  // takes nothing).
  int Execute(const wchar_t* wszParams) override;
  // Nothing to do; false only for a parameter text without two pieces.
  bool Undo() override;
  bool Redo() override;

  // A widget of the in-view panels, not owned; null unbinds it.
  static void Set_pUIObject_TextField(QvUIObject* pUIObject);
  static QvUIObject* Get_pUIObject_TextField();
  // A parameter of a parameter box; an empty pointer unbinds it.
  static void Set_spParameter_TextField(const boost::shared_ptr<QvParameter>& spParameter);
  static boost::shared_ptr<QvParameter> Get_spParameter_TextField();
  // The box the floating field lies over (left, bottom, right, top in view points from the view's
  // lower left): a bound widget's, else a bound parameter's control box; false, nothing written,
  // when nothing is bound. When both are bound the widget is used.
  static bool Get_fTextField(float& fLeft, float& fBottom, float& fRight, float& fTop);
};
