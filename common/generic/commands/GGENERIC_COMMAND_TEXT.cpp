// The text command: the active pattern step and the computer keyboard's target.
#include "generic/commands/GGENERIC_COMMAND_TEXT.h"

#include <string>

#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"

namespace {

const wchar_t kPatternStep[] = L"patternstep";
const wchar_t kAlphanumericTarget[] = L"alphanumerictarget";

// The keyboard switch and the HUD that shows it, together.
void SetAlphanumericInput(bool bOn) {
  QvControllerInstrument::Set_bAlphanumericInput(bOn);
  QvBillboardAlphaKB::Get_spBillboardAlphaKB()->Set_bWindowVisible(bOn);
}

void SetPatternStep(int eStep) {
  // Choosing the active step again returns early and spares the instrument refresh.
  if (QvMelody::m_eActivePatternStep == eStep) return;
  QvMelody::m_eActivePatternStep = static_cast<qvPatternStep>(eStep);
  QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_INSTRUMENT);
}

// The step's text is a whole number and nothing else ("2.5" is no step).
bool Get_bStep(const std::wstring& wszText, int& eStep) {
  // Two characters at most, and digits only, so stoi can neither throw nor overflow: "100" and
  // "-1" are refused, while "07" reads as 7.
  if (wszText.empty() || wszText.size() > 2) return false;
  for (const wchar_t c : wszText)
    if (c < L'0' || c > L'9') return false;
  // eStep is written before the range test, so its value counts only when this returns true.
  eStep = std::stoi(wszText);
  return eStep >= QV_PATTERNSTEP_FIRST && eStep <= QV_PATTERNSTEP_LAST;
}

void RefreshAll() {
  QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_SPACE);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

QvStlCommandText::QvStlCommandText(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplText()) {}

int QvStlCommandText::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplText& pimpl = *m_spPimpl;
  if (wszVerb == kPatternStep) {
    // A step is an index into the rows' sixteen steps: another number would be read past them.
    int eStep = 0;
    // The text is checked before the active step is saved, so a refused step leaves the earlier
    // saved value in place.
    if (!Get_bStep(wszArgument, eStep)) return QV_CMDRESULT_WRONGPARAMS;
    // Saved before the change, as Undo has only this value to go back to.
    pimpl.m_eSavedPatternStep = QvMelody::m_eActivePatternStep;
    SetPatternStep(eStep);
  } else if (wszVerb == kAlphanumericTarget) {
    // The old state is saved and its opposite set; the argument plays no part in which way the
    // switch turns.
    pimpl.m_bSavedAlphanumericInput = QvControllerInstrument::Get_bAlphanumericInput();
    SetAlphanumericInput(!pimpl.m_bSavedAlphanumericInput);
  } else {
    return QV_CMDRESULT_WRONGPARAMS;
  }
  RefreshAll();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandText::Undo() {
  std::wstring wszVerb, wszArgument;
  // Execute keeps only the old value, so the verb is read again from the stored text to tell which
  // saved field applies.
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  const QvPimplText& pimpl = *m_spPimpl;
  if (wszVerb == kPatternStep) {
    SetPatternStep(pimpl.m_eSavedPatternStep);
  } else if (wszVerb == kAlphanumericTarget && (wszArgument == L"circle" || wszArgument == L"instrument")) {
    // The switch and its HUD are set only when the state differs from the saved one.
    if (QvControllerInstrument::Get_bAlphanumericInput() != pimpl.m_bSavedAlphanumericInput)
      SetAlphanumericInput(pimpl.m_bSavedAlphanumericInput);
  }
  RefreshAll();
  return true;
}

bool QvStlCommandText::Redo() {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  // Going through Execute saves the current state afresh, so the next undo returns to what was
  // active just before this redo. Its result is ignored.
  Execute(Get_wszParams().c_str());
  RefreshAll();
  return true;
}
