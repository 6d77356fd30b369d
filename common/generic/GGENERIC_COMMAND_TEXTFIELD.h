// QvStlCommandTextField: what the floating text field edits. A widget's or a parameter's editor
// binds it here when the field opens; the text-field command ("textchanged", "textdone", "paste")
// writes the field's text into it, and "textdone" or a closing box unbinds it. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

class QvParameter;
class QvUIObject;

class QvStlCommandTextField {
public:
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
