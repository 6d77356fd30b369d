// The melody command: steps of the caption melody item and the active step, with undo.
#include "generic/commands/GGENERIC_COMMAND_EDITMELODIC.h"

#include <boost/make_shared.hpp>

#include <cwctype>
#include <string>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_UTILS.h"

namespace {

bool IsStateWord(const std::wstring& wsz) { return wsz == L"off" || wsz == L"on" || wsz == L"sustain"; }

qvRhythmState StateOfWord(const std::wstring& wsz) {
  return wsz == L"on" ? QV_RHYTHMSTATE_ON : wsz == L"sustain" ? QV_RHYTHMSTATE_SUSTAIN : QV_RHYTHMSTATE_OFF;
}

void RefreshGrid() {
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

qvPatternStep& ActiveStep() { return QvMelody::m_eActivePatternStep; }

// The step-pattern row a melody row's name stands for, as the instrument's rows are labelled;
// -1 for a name no row has.
int MelodyRowOfName(const std::wstring& wszName) {
  for (int zi = 0; zi < QV_PATTERNTRACK_COUNT; ++zi) {
    std::wstring wszRow = QvMusicUtils::Get_wszMelodyRhythmTrack(static_cast<qvPatternTrack>(zi), false);
    if (wszRow == L"Unused") continue;
    for (wchar_t& c : wszRow) c = static_cast<wchar_t>(std::towlower(c));
    if (wszRow == wszName) return zi;
  }
  return -1;
}

// The five fields a played note sets on a step, in the order they are set.
void PutNote(QvMelody& melody, qvPatternStep eStep, qvRhythmState eState, qvInstrument eInstrument, qvNote eNote,
             int ziFret, int ziString) {
  melody.Set_eStepRhythmState(eStep, eState);
  melody.Set_eStepInstrument(eStep, eInstrument);
  melody.Set_eStepNote(eStep, eNote);
  melody.Set_ziStepFret(eStep, ziFret);
  melody.Set_ziStepString(eStep, ziString);
  QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_INSTRUMENT);
}

// What a verb answers when it changed the melody: the command then keeps the melody as it left it.
// A verb whose argument is none of its forms changes nothing and answers done, but for "row".
constexpr int kMelodyStepEdited = -1;

// The verbs of the melody command, one method each, over the melody and the command's record.
struct qvMelodyStepEdit {
  QvPimplMelody& pimpl;
  QvMelody& melody;
  const std::wstring& wszArgument;

  // A click on the active step steps its state back; on another step, makes that one active.
  int Toggle() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    const int iStep = QvStringConvert::StringToInt(wszArgument);
    pimpl.m_eState_BEFORE = melody.Get_eStepRhythmState(ActiveStep());
    pimpl.m_eStep_AFTER = static_cast<qvPatternStep>(iStep);
    if (pimpl.m_eStep_AFTER == pimpl.m_eStep_BEFORE) {
      const int iNow = melody.Get_eStepRhythmState(pimpl.m_eStep_AFTER);
      pimpl.m_eState_AFTER =
          pimpl.m_eState_BEFORE == QV_RHYTHMSTATE_OFF ? QV_RHYTHMSTATE_SUSTAIN : static_cast<qvRhythmState>(iNow - 1);
      melody.Set_eStepRhythmState(pimpl.m_eStep_AFTER, pimpl.m_eState_AFTER);
    } else {
      ActiveStep() = pimpl.m_eStep_AFTER;
    }
    return kMelodyStepEdited;
  }

  int State() {
    if (!IsStateWord(wszArgument)) return QV_CMDRESULT_OK;
    pimpl.m_eState_BEFORE = melody.Get_eStepRhythmState(ActiveStep());
    pimpl.m_eState_AFTER = StateOfWord(wszArgument);
    melody.Set_eStepRhythmState(ActiveStep(), pimpl.m_eState_AFTER);
    return kMelodyStepEdited;
  }

  // The row is shown or left out; undo puts back the melody as it was.
  int Row() {
    const int iRow = MelodyRowOfName(wszArgument);
    if (iRow < 0) return QV_CMDRESULT_WRONGPARAMS;
    const unsigned ziRow = static_cast<unsigned>(iRow);
    melody.Set_bRowPresent(ziRow, !melody.Get_bRowPresent(ziRow));
    return kMelodyStepEdited;
  }

  int Velocity() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    const float fVelocity = static_cast<float>(QvStringConvert::StringToDouble(wszArgument));
    pimpl.m_fVelocity_BEFORE = melody.Get_fStepVelocity(ActiveStep());
    pimpl.m_fVelocity_AFTER = fVelocity;
    melody.Set_fStepVelocity(ActiveStep(), fVelocity);
    return kMelodyStepEdited;
  }

  // "keyboard+degree+note" or "guitar|bass+degree+note+fret+string".
  int Note() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    const std::vector<std::wstring> vwszParts = QvStepEdit::PlusParts(wszArgument);
    qvInstrument eInstrument = qvInstrument(0);
    if (vwszParts.size() == 3 && vwszParts[0] == L"keyboard")
      eInstrument = qvInstrument(0);
    else if (vwszParts.size() == 5 && vwszParts[0] == L"guitar")
      eInstrument = qvInstrument(1);
    else if (vwszParts.size() == 5 && vwszParts[0] == L"bass")
      eInstrument = qvInstrument(2);
    else
      return QV_CMDRESULT_WRONGPARAMS;
    qvDegree eDegree = qvDegree(0);
    if (!QvMusicUtils::Get_eDegree(vwszParts[1], &eDegree)) return QV_CMDRESULT_WRONGPARAMS;
    // Every number is read before the step changes.
    const int iNote = QvStringConvert::StringToInt(vwszParts[2]);
    const int ziFret = vwszParts.size() == 5 ? QvStringConvert::StringToInt(vwszParts[3]) : 0;
    const int ziString = vwszParts.size() == 5 ? QvStringConvert::StringToInt(vwszParts[4]) : 0;
    const qvPatternStep eStep = ActiveStep();
    pimpl.m_eState_BEFORE = melody.Get_eStepRhythmState(eStep);
    pimpl.m_eInstrument_BEFORE = melody.Get_eStepInstrument(eStep);
    pimpl.m_eNote_BEFORE = melody.Get_eStepNote(eStep);
    pimpl.m_ziFret_BEFORE = melody.Get_ziStepFret(eStep);
    pimpl.m_ziString_BEFORE = melody.Get_ziStepString(eStep);
    pimpl.m_eState_AFTER = QV_RHYTHMSTATE_ON;
    pimpl.m_eInstrument_AFTER = eInstrument;
    pimpl.m_eNote_AFTER = static_cast<qvNote>(iNote);
    pimpl.m_ziFret_AFTER = ziFret;
    pimpl.m_ziString_AFTER = ziString;
    PutNote(melody, eStep, pimpl.m_eState_AFTER, eInstrument, pimpl.m_eNote_AFTER, ziFret, ziString);
    return kMelodyStepEdited;
  }
};

}  // namespace

QvStlCommandMelody::QvStlCommandMelody(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplMelody>()) {}

int QvStlCommandMelody::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplMelody& pimpl = *m_spPimpl;
  pimpl.m_spMelody = QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionMelody();
  if (!pimpl.m_spMelody) return QV_CMDRESULT_WRONGPARAMS;
  QvMelody& melody = *pimpl.m_spMelody;
  pimpl.m_eStep_BEFORE = ActiveStep();
  // Every edit of a step switches the item to its user rhythm, which takes the steps of the rhythm
  // it had: each verb keeps the change as it found it and as it left it, so that undo gives all of
  // it back as well as the step.
  pimpl.m_eMelodyRhythm_BEFORE = melody.Get_eMelodyRhythm();
  pimpl.m_Kept_BEFORE = QvStepEdit::Take(pimpl.m_spMelody);

  using Verb = int (qvMelodyStepEdit::*)();
  static const struct {
    const wchar_t* wszVerb;
    Verb pfnVerb;
  } s_aMelodyVerbs[] = {
      {L"toggle", &qvMelodyStepEdit::Toggle}, {L"state", &qvMelodyStepEdit::State},
      {L"row", &qvMelodyStepEdit::Row},       {L"velocity", &qvMelodyStepEdit::Velocity},
      {L"note", &qvMelodyStepEdit::Note},
  };
  qvMelodyStepEdit edit{pimpl, melody, wszArgument};
  int eResult = QV_CMDRESULT_OK;
  for (const auto& verb : s_aMelodyVerbs)
    if (wszVerb == verb.wszVerb) eResult = (edit.*verb.pfnVerb)();
  if (eResult != kMelodyStepEdited) return eResult;
  pimpl.m_eMelodyRhythm_AFTER = melody.Get_eMelodyRhythm();
  pimpl.m_Kept_AFTER = QvStepEdit::Take(pimpl.m_spMelody);
  RefreshGrid();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandMelody::Apply(bool bAfter) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return true;
  QvPimplMelody& pimpl = *m_spPimpl;
  if (!pimpl.m_spMelody) return false;
  QvMelody& melody = *pimpl.m_spMelody;
  ActiveStep() = pimpl.m_eStep_BEFORE;
  if (wszVerb == L"toggle" && !wszArgument.empty()) {
    if (pimpl.m_eStep_AFTER == pimpl.m_eStep_BEFORE)
      melody.Set_eStepRhythmState(pimpl.m_eStep_AFTER, bAfter ? pimpl.m_eState_AFTER : pimpl.m_eState_BEFORE);
    else if (bAfter)
      ActiveStep() = pimpl.m_eStep_AFTER;
  } else if (wszVerb == L"state" && IsStateWord(wszArgument)) {
    melody.Set_eStepRhythmState(pimpl.m_eStep_BEFORE, bAfter ? pimpl.m_eState_AFTER : pimpl.m_eState_BEFORE);
  } else if (wszVerb == L"row" && MelodyRowOfName(wszArgument) >= 0) {
    // The melody as kept before or after holds the row.
  } else if (wszVerb == L"velocity" && !wszArgument.empty()) {
    melody.Set_fStepVelocity(pimpl.m_eStep_BEFORE, bAfter ? pimpl.m_fVelocity_AFTER : pimpl.m_fVelocity_BEFORE);
  } else if (wszVerb == L"note" && !wszArgument.empty()) {
    if (bAfter)
      PutNote(melody, pimpl.m_eStep_BEFORE, pimpl.m_eState_AFTER, pimpl.m_eInstrument_AFTER, pimpl.m_eNote_AFTER,
              pimpl.m_ziFret_AFTER, pimpl.m_ziString_AFTER);
    else
      PutNote(melody, pimpl.m_eStep_BEFORE, pimpl.m_eState_BEFORE, pimpl.m_eInstrument_BEFORE, pimpl.m_eNote_BEFORE,
              pimpl.m_ziFret_BEFORE, pimpl.m_ziString_BEFORE);
  } else {
    return true;
  }
  QvStepEdit::Put(bAfter ? pimpl.m_Kept_AFTER : pimpl.m_Kept_BEFORE);
  RefreshGrid();
  return true;
}

bool QvStlCommandMelody::Undo() { return Apply(false); }

bool QvStlCommandMelody::Redo() { return Apply(true); }
