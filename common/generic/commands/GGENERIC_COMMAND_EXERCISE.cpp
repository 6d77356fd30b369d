// The exercise command: steps of the target slide and cells of a step, added and removed with the
// whole list kept for undo.
#include "generic/commands/GGENERIC_COMMAND_EXERCISE.h"

#include <boost/make_shared.hpp>
#include <string>

#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"

struct QvPimplExercise {
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvExStep> m_spExStep;
  boost::shared_ptr<QvExCell> m_spExCell;
  QvItemVector m_vspList_BEFORE;
  QvItemVector m_vspList_AFTER;
};

namespace {

void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, spHost->Get_eFloatingBoxWork());
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

QvItemVector& Steps(QvSlide& slide) { return slide.m_avspRoots[QV_SLIDEROOT_EXERCISE]; }

// The item now at the index, or none past the end.
boost::shared_ptr<QvItem> At(const QvItemVector& v, int zi) {
  return zi >= 0 && static_cast<std::size_t>(zi) < v.size() ? v[static_cast<std::size_t>(zi)] : nullptr;
}

bool Verb(const std::wstring& wszParams, std::wstring* pwszVerb) {
  std::wstring wszArgument;
  return QvStlCommand::Get_Params2wsz(wszParams.c_str(), pwszVerb, &wszArgument);
}

}  // namespace

QvStlCommandExercise::QvStlCommandExercise(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplExercise()) {}

namespace {

// A new step after the selected one, or at the end; it takes the other part than the step before it.
int Add_ExStep(QvPimplExercise& k, boost::shared_ptr<QvItem>* pspToSelect) {
  QvItemVector& vSteps = Steps(*k.m_spSlide);
  k.m_vspList_BEFORE = vSteps;
  const boost::shared_ptr<QvExStep> spNew = boost::make_shared<QvExStep>();
  QvItem::ColorMap_Register(spNew);
  boost::shared_ptr<QvExStep> spReference;
  if (k.m_spExStep) {
    if (!QvItem::Insert(&vSteps, k.m_spExStep, spNew, true)) return QV_CMDRESULT_WRONGPARAMS;
    spReference = k.m_spExStep;
  } else {
    spReference = boost::dynamic_pointer_cast<QvExStep>(At(vSteps, vSteps.size() <= 1 ? 0 : int(vSteps.size()) - 1));
    k.m_spSlide->Add_spExStep(spNew);
  }
  k.m_spExStep = spNew;
  k.m_spSlide->UpdateChildrenIds();
  k.m_spSlide->Set_bModified(true);
  if (spReference) {
    // Steps alternate between the two parts: a question follows an answer and the other way.
    const int iPart = spReference->m_values.iExStep == QV_EXSTEP_ANSWER ? QV_EXSTEP_QUESTION : QV_EXSTEP_ANSWER;
    if (spNew->m_values.iExStep != iPart) {
      spNew->m_values.iExStep = iPart;
      spNew->Set_bModified(true);
    }
  }
  k.m_vspList_AFTER = vSteps;
  *pspToSelect = spNew;
  return QV_CMDRESULT_OK;
}

// The selected step goes; the one that takes its place is selected.
int Delete_ExStep(QvPimplExercise& k, boost::shared_ptr<QvItem>* pspToSelect) {
  QvItemVector& vSteps = Steps(*k.m_spSlide);
  k.m_vspList_BEFORE = vSteps;
  const int zi = k.m_spExStep->Get_ziIndexInContainer();
  QvItem::Remove_spItem(k.m_spExStep, &vSteps);
  k.m_vspList_AFTER = vSteps;
  *pspToSelect = At(k.m_vspList_AFTER, zi);
  return QV_CMDRESULT_OK;
}

// The selected cell leaves its step; the one that takes its place is selected.
int Delete_ExCell(QvPimplExercise& k, boost::shared_ptr<QvItem>* pspToSelect) {
  k.m_spExStep = k.m_spExCell->Get_spParentExStep();
  if (!k.m_spExStep) return QV_CMDRESULT_WRONGPARAMS;
  QvItemVector& vCells = *k.m_spExStep->Get_pvspItems(0);
  k.m_vspList_BEFORE = vCells;
  const int zi = k.m_spExCell->Get_ziIndexInContainer();
  QvItem::Remove_spItem(k.m_spExCell, &vCells);
  k.m_vspList_AFTER = vCells;
  *pspToSelect = At(k.m_vspList_AFTER, zi);
  return QV_CMDRESULT_OK;
}

}  // namespace

int QvStlCommandExercise::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb;
  if (!Verb(wszParams ? wszParams : L"", &wszVerb)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplExercise& k = *m_spPimpl;
  k.m_spSlide = QvLibrary::Get_spTargetSlide();
  // The selection as the Object panel reads it: the first selected item, a step or a cell.
  k.m_spExStep = QvControllerObjectPanel::Get_spValidSelectedExercise();
  k.m_spExCell = QvControllerObjectPanel::Get_spValidSelectedExStep();
  boost::shared_ptr<QvItem> spToSelect;
  int eResult = QV_CMDRESULT_WRONGPARAMS;
  if (wszVerb == L"exstep" && k.m_spSlide)
    eResult = Add_ExStep(k, &spToSelect);
  else if (wszVerb == L"delete_exstep" && k.m_spSlide && k.m_spExStep)
    eResult = Delete_ExStep(k, &spToSelect);
  else if (wszVerb == L"delete_excell" && k.m_spExCell)
    eResult = Delete_ExCell(k, &spToSelect);
  if (eResult != QV_CMDRESULT_OK) return eResult;
  if (spToSelect) {
    QvLibrary::Select_And_Instrument(spToSelect, k.m_spSlide);
    QvStlCommandBatch::Set_spLastCreatedItem(spToSelect);
    spToSelect->Set_bModified(true);
  } else if (wszVerb != L"exstep") {
    // The removed item was the selection: it does not stay selected outside the document.
    QvLibrary::UnselectAll(false, false);
  }
  Refresh();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandExercise::Undo() {
  std::wstring wszVerb;
  if (!Verb(Get_wszParams(), &wszVerb)) return false;
  QvPimplExercise& k = *m_spPimpl;
  if ((wszVerb == L"exstep" || wszVerb == L"delete_exstep") && k.m_spSlide)
    Steps(*k.m_spSlide) = k.m_vspList_BEFORE;
  else if (wszVerb == L"delete_excell" && k.m_spExStep)
    *k.m_spExStep->Get_pvspItems(0) = k.m_vspList_BEFORE;
  Refresh();
  return true;
}

bool QvStlCommandExercise::Redo() {
  std::wstring wszVerb;
  if (!Verb(Get_wszParams(), &wszVerb)) return false;
  QvPimplExercise& k = *m_spPimpl;
  if ((wszVerb == L"exstep" || wszVerb == L"delete_exstep") && k.m_spSlide)
    Steps(*k.m_spSlide) = k.m_vspList_AFTER;
  else if (wszVerb == L"delete_excell" && k.m_spExStep)
    *k.m_spExStep->Get_pvspItems(0) = k.m_vspList_AFTER;
  Refresh();
  return true;
}
