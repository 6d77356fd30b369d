// The drums command: cells of the caption drum item and the active cell, with undo.
#include "generic/commands/GGENERIC_COMMAND_EDITDRUMS.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_DRUMS.h"

std::vector<std::wstring> QvStepEdit::PlusParts(const std::wstring& wszArgument) {
  std::vector<std::wstring> vwszParts;
  std::size_t ziStart = 0;
  while (ziStart <= wszArgument.size()) {
    const std::size_t ziPlus = wszArgument.find(L'+', ziStart);
    const std::size_t ziEnd = ziPlus == std::wstring::npos ? wszArgument.size() : ziPlus;
    if (ziEnd > ziStart) vwszParts.push_back(wszArgument.substr(ziStart, ziEnd - ziStart));
    if (ziPlus == std::wstring::npos) break;
    ziStart = ziPlus + 1;
  }
  return vwszParts;
}

QvStepEdit::Kept QvStepEdit::Take(const boost::shared_ptr<QvItem>& spItem) {
  Kept kept;
  if (!spItem) return kept;
  std::vector<boost::shared_ptr<QvItem>> vspItems{spItem};
  if (const boost::shared_ptr<QvChange> spChange = spItem->Get_spParentChange()) {
    vspItems.clear();
    for (const boost::shared_ptr<QvItem>& spSlot : *spChange->Get_pvspItems(0))
      if (spSlot) vspItems.push_back(spSlot);
  }
  return TakeEach(vspItems);
}

QvStepEdit::Kept QvStepEdit::TakeEach(const std::vector<boost::shared_ptr<QvItem>>& vspItems) {
  Kept kept;
  for (const boost::shared_ptr<QvItem>& sp : vspItems)
    if (const boost::shared_ptr<QvItem> spCopy = sp ? sp->Get_spNewCopy() : nullptr) kept.vItems.emplace_back(sp, spCopy);
  return kept;
}

void QvStepEdit::Put(const Kept& kept) {
  for (const auto& item : kept.vItems) item.first->Assign(item.second);
}

namespace {

void RefreshGrid() {
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

qvPatternTrack& ActiveTrack() { return QvDrums::m_eActivePatternTrack; }
qvPatternStep& ActiveStep() { return QvDrums::m_eActivePatternStep; }

}  // namespace

QvStlCommandDrums::QvStlCommandDrums(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplDrums>()) {}

namespace {

// What a verb answers when it changed the pattern: the command then keeps the drums as it left
// them. A verb whose argument is empty or none of its forms changes nothing and answers done.
constexpr int kDrumsCellEdited = -1;

// The verbs of the drums command, one method each, over the drums and the command's record.
struct qvDrumsCellEdit {
  QvPimplDrums& pimpl;
  QvDrums& drums;
  const std::wstring& wszArgument;

  // A click on the active cell steps its state back; on another cell, makes that one active.
  int Toggle() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    // The cell is named by two numbers; anything else names no cell to compare or make active.
    const std::vector<std::wstring> vwszParts = QvStepEdit::PlusParts(wszArgument);
    if (vwszParts.size() != 2) return QV_CMDRESULT_WRONGPARAMS;
    const int iTrack = QvStringConvert::StringToInt(vwszParts[0]);
    const int iStep = QvStringConvert::StringToInt(vwszParts[1]);
    pimpl.m_eState_BEFORE = drums.Get_eStepRhythmState(ActiveTrack(), ActiveStep());
    pimpl.m_eTrack_AFTER = static_cast<qvPatternTrack>(iTrack);
    pimpl.m_eStep_AFTER = static_cast<qvPatternStep>(iStep);
    if (pimpl.m_eTrack_AFTER == pimpl.m_eTrack_BEFORE && pimpl.m_eStep_AFTER == pimpl.m_eStep_BEFORE) {
      const int iNow = drums.Get_eStepRhythmState(pimpl.m_eTrack_AFTER, pimpl.m_eStep_AFTER);
      pimpl.m_eState_AFTER =
          pimpl.m_eState_BEFORE == QV_RHYTHMSTATE_OFF ? QV_RHYTHMSTATE_ON : static_cast<qvRhythmState>(iNow - 1);
      drums.Set_eStepRhythmState(pimpl.m_eTrack_AFTER, pimpl.m_eStep_AFTER, pimpl.m_eState_AFTER);
      drums.UpdateSynchedSiblings();
    } else {
      ActiveTrack() = pimpl.m_eTrack_AFTER;
      ActiveStep() = pimpl.m_eStep_AFTER;
    }
    return kDrumsCellEdited;
  }

  int State() {
    if (wszArgument != L"off" && wszArgument != L"on") return QV_CMDRESULT_OK;
    pimpl.m_eState_BEFORE = drums.Get_eStepRhythmState(ActiveTrack(), ActiveStep());
    pimpl.m_eState_AFTER = wszArgument == L"on" ? QV_RHYTHMSTATE_ON : QV_RHYTHMSTATE_OFF;
    drums.Set_eStepRhythmState(ActiveTrack(), ActiveStep(), pimpl.m_eState_AFTER);
    drums.UpdateSynchedSiblings();
    return kDrumsCellEdited;
  }

  int Accent() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    const int nAccent = QvStringConvert::StringToInt(wszArgument);
    pimpl.m_nAccent_BEFORE = drums.Get_nStepAccent(ActiveStep());
    pimpl.m_nAccent_AFTER = static_cast<unsigned>(nAccent);
    drums.Set_nStepAccent(ActiveStep(), pimpl.m_nAccent_AFTER);
    return kDrumsCellEdited;
  }

  int PatternTrack() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    pimpl.m_eTrack_AFTER = static_cast<qvPatternTrack>(QvStringConvert::StringToInt(wszArgument));
    ActiveTrack() = pimpl.m_eTrack_AFTER;
    return kDrumsCellEdited;
  }

  // With shift held the newly active step's accent flips as well.
  int PatternStep() {
    if (wszArgument.empty()) return QV_CMDRESULT_OK;
    pimpl.m_eStep_AFTER = static_cast<qvPatternStep>(QvStringConvert::StringToInt(wszArgument));
    ActiveStep() = pimpl.m_eStep_AFTER;
    pimpl.m_bKeyDown = QvEditFrame::Get_bShiftHeld();
    if (pimpl.m_bKeyDown) {
      pimpl.m_nAccent_BEFORE = drums.Get_nStepAccent(pimpl.m_eStep_AFTER);
      pimpl.m_nAccent_AFTER = pimpl.m_nAccent_BEFORE == 0 ? 1u : 0u;
      drums.Set_nStepAccent(pimpl.m_eStep_AFTER, pimpl.m_nAccent_AFTER);
    }
    return kDrumsCellEdited;
  }
};

}  // namespace

int QvStlCommandDrums::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplDrums& pimpl = *m_spPimpl;
  pimpl.m_spDrums = QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionDrums();
  if (!pimpl.m_spDrums) return QV_CMDRESULT_WRONGPARAMS;
  QvDrums& drums = *pimpl.m_spDrums;
  pimpl.m_eTrack_BEFORE = ActiveTrack();
  pimpl.m_eStep_BEFORE = ActiveStep();
  // Every edit of a cell switches the item to its user pattern, which takes the steps of the
  // pattern it had, and rewrites the melody rows synchronised with it: each verb keeps the change
  // as it found it and as it left it, so that undo gives all of it back as well as the cell.
  pimpl.m_eDrumsPattern_BEFORE = drums.Get_eDrumsPattern();
  pimpl.m_Kept_BEFORE = QvStepEdit::Take(pimpl.m_spDrums);

  using Verb = int (qvDrumsCellEdit::*)();
  static const struct {
    const wchar_t* wszVerb;
    Verb pfnVerb;
  } s_aDrumsVerbs[] = {
      {L"toggle", &qvDrumsCellEdit::Toggle},           {L"state", &qvDrumsCellEdit::State},
      {L"accent", &qvDrumsCellEdit::Accent},           {L"patterntrack", &qvDrumsCellEdit::PatternTrack},
      {L"patternstep", &qvDrumsCellEdit::PatternStep},
  };
  qvDrumsCellEdit edit{pimpl, drums, wszArgument};
  int eResult = QV_CMDRESULT_OK;
  for (const auto& verb : s_aDrumsVerbs)
    if (wszVerb == verb.wszVerb) eResult = (edit.*verb.pfnVerb)();
  if (eResult != kDrumsCellEdited) return eResult;
  pimpl.m_eDrumsPattern_AFTER = drums.Get_eDrumsPattern();
  pimpl.m_Kept_AFTER = QvStepEdit::Take(pimpl.m_spDrums);
  RefreshGrid();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandDrums::Apply(bool bAfter) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return true;
  QvPimplDrums& pimpl = *m_spPimpl;
  if (!pimpl.m_spDrums) return false;
  QvDrums& drums = *pimpl.m_spDrums;
  ActiveTrack() = pimpl.m_eTrack_BEFORE;
  ActiveStep() = pimpl.m_eStep_BEFORE;
  if (wszVerb == L"toggle" && !wszArgument.empty()) {
    if (pimpl.m_eTrack_AFTER == pimpl.m_eTrack_BEFORE && pimpl.m_eStep_AFTER == pimpl.m_eStep_BEFORE) {
      drums.Set_eStepRhythmState(pimpl.m_eTrack_AFTER, pimpl.m_eStep_AFTER, bAfter ? pimpl.m_eState_AFTER : pimpl.m_eState_BEFORE);
      drums.UpdateSynchedSiblings();
    } else if (bAfter) {
      ActiveTrack() = pimpl.m_eTrack_AFTER;
      ActiveStep() = pimpl.m_eStep_AFTER;
    }
  } else if (wszVerb == L"state" && (wszArgument == L"off" || wszArgument == L"on")) {
    drums.Set_eStepRhythmState(pimpl.m_eTrack_BEFORE, pimpl.m_eStep_BEFORE, bAfter ? pimpl.m_eState_AFTER : pimpl.m_eState_BEFORE);
    drums.UpdateSynchedSiblings();
  } else if (wszVerb == L"accent" && !wszArgument.empty()) {
    drums.Set_nStepAccent(pimpl.m_eStep_BEFORE, bAfter ? pimpl.m_nAccent_AFTER : pimpl.m_nAccent_BEFORE);
  } else if (wszVerb == L"patterntrack" && !wszArgument.empty()) {
    if (bAfter) ActiveTrack() = pimpl.m_eTrack_AFTER;
  } else if (wszVerb == L"patternstep" && !wszArgument.empty()) {
    if (bAfter) ActiveStep() = pimpl.m_eStep_AFTER;
    if (pimpl.m_bKeyDown) drums.Set_nStepAccent(pimpl.m_eStep_AFTER, bAfter ? pimpl.m_nAccent_AFTER : pimpl.m_nAccent_BEFORE);
  } else {
    return true;
  }
  QvStepEdit::Put(bAfter ? pimpl.m_Kept_AFTER : pimpl.m_Kept_BEFORE);
  RefreshGrid();
  return true;
}

bool QvStlCommandDrums::Undo() { return Apply(false); }

bool QvStlCommandDrums::Redo() { return Apply(true); }
