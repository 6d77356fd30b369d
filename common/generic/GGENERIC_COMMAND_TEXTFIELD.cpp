// The text-field command's binding.
#include "generic/GGENERIC_COMMAND_TEXTFIELD.h"

#include "generic/GGENERIC_PARAMETER.h"

namespace {
// Keeps the widget or parameter that the text field is bound to and derives the field's box from
// it. The two bindings are set separately and neither clears the other; while a widget is set, it
// wins over the parameter. The widget is a raw pointer that owns nothing, so it must be reset
// before its object goes away, while the parameter is kept alive from here.
QvUIObject* s_pUIObject_TextField = nullptr;
boost::shared_ptr<QvParameter> s_spParameter;

// The order changes on the way: extents come in as an x pair and a y pair and leave as left,
// bottom, right, top.
void WriteBox(double xmin, double xmax, double ymin, double ymax, float& fLeft, float& fBottom, float& fRight,
              float& fTop) {
  fLeft = static_cast<float>(xmin);
  fBottom = static_cast<float>(ymin);
  fRight = static_cast<float>(xmax);
  fTop = static_cast<float>(ymax);
}
}  // namespace

void QvStlCommandTextField::Set_pUIObject_TextField(QvUIObject* pUIObject) { s_pUIObject_TextField = pUIObject; }

QvUIObject* QvStlCommandTextField::Get_pUIObject_TextField() { return s_pUIObject_TextField; }

void QvStlCommandTextField::Set_spParameter_TextField(const boost::shared_ptr<QvParameter>& spParameter) {
  s_spParameter = spParameter;
}

boost::shared_ptr<QvParameter> QvStlCommandTextField::Get_spParameter_TextField() { return s_spParameter; }

bool QvStlCommandTextField::Get_fTextField(float& fLeft, float& fBottom, float& fRight, float& fTop) {
  if (s_pUIObject_TextField) {
    // The widgets of the in-view panels do not exist yet, so a bound one has no box to give.
    WriteBox(0.0, 0.0, 0.0, 0.0, fLeft, fBottom, fRight, fTop);
    return true;
  }
  // With nothing bound the four outputs are not written, so callers must test the result before
  // using them.
  if (!s_spParameter) return false;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  s_spParameter->m_bboxControl.Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  WriteBox(xmin, xmax, ymin, ymax, fLeft, fBottom, fRight, fTop);
  return true;
}
