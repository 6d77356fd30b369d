// The text-field command's binding.
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"

#include "basics/QvOSDependent.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"

namespace {
QvUIObject* s_pUIObject_TextField = nullptr;
boost::shared_ptr<QvParameter> s_spParameter;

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
    // The boxes know their widgets' places; without them a bound widget has no box to give.
    float afBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    QvLibraryHost::Get_spLibraryHost()->Get_fWidgetBox(s_pUIObject_TextField, afBox);
    WriteBox(afBox[0], afBox[2], afBox[1], afBox[3], fLeft, fBottom, fRight, fTop);
    return true;
  }
  if (!s_spParameter) return false;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  s_spParameter->m_bboxControl.Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax);
  WriteBox(xmin, xmax, ymin, ymax, fLeft, fBottom, fRight, fTop);
  return true;
}

// ---- The command ----

namespace {
const wchar_t* const kTextChanged = L"textchanged";
const wchar_t* const kTextDone = L"textdone";
const wchar_t* const kPaste = L"paste";

}  // namespace

int QvStlCommandTextField::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  if (wszVerb != kTextChanged && wszVerb != kTextDone && wszVerb != kPaste) return QV_CMDRESULT_WRONGPARAMS;
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  const boost::shared_ptr<QvParameter> spParameter = s_spParameter;
  const bool bDone = wszVerb == kTextDone;

  if (s_pUIObject_TextField || spParameter) {
    std::wstring wszText;
    if (wszVerb == kPaste) {
      if (!QvOSDependent::OSClipBoard_Get_pText(&wszText)) wszText.clear();
      os.OSTextField_Set_wszText(wszText);
    }
    if (!os.OSTextField_Get_wszText(wszText)) return QV_CMDRESULT_WRONGPARAMS;
    // A number half typed ("-", "1e") is refused while typing without a word; the end of the entry
    // refuses it aloud and keeps the field open on it, so that it can be mended. A bound widget
    // shows the text and, an inspector field, hands it to its item.
    const bool bTaken = s_pUIObject_TextField
                            ? QvLibraryHost::Get_spLibraryHost()->ApplyTextField_To_Widget(s_pUIObject_TextField, wszText)
                            : spParameter->Set_wszControlValue(wszText);
    if (!bTaken && bDone) return QV_CMDRESULT_WRONGPARAMS;
    if (bDone) {
      s_pUIObject_TextField = nullptr;
      s_spParameter.reset();
    }
  }
  const boost::shared_ptr<QvLibraryHost> spBoxes = QvLibraryHost::Get_spLibraryHost();
  if (bDone) {
    os.OSTextField_Set_wszText(L"");
    // Hiding a field never shown would make one first.
    if (os.OSTextField_Get_bTextFieldWindowVisible()) os.OSTextField_Set_bTextFieldWindowVisible(false);
    spBoxes->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  }
  spBoxes->UpdateFloatingBoxes(QV_UIUPDATE_SWITCH_SPACE, 0);
  spBoxes->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTextField::Undo() {
  std::wstring wszVerb, wszArgument;
  return Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument);
}

bool QvStlCommandTextField::Redo() { return Undo(); }
