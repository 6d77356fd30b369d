// The exercise command: steps of the target slide and cells of a step, added and removed with the
// whole list kept for undo. A removed exercise cell takes the slide cell it made off the page, and
// an undo puts both back.
#include "generic/commands/GGENERIC_COMMAND_EXERCISE.h"

#include <boost/make_shared.hpp>
#include <string>

#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

struct QvPimplExercise {
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvExStep> m_spExStep;
  boost::shared_ptr<QvExCell> m_spExCell;
  QvItemVector m_vspList_BEFORE;
  QvItemVector m_vspList_AFTER;
  // The page's cells around a deletion, which the removed exercise cells' slide cells leave.
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  QvItemVector m_vspCells_BEFORE;
  QvItemVector m_vspCells_AFTER;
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

// The slide cells the exercise cells made leave the target slide's page with them: an exercise
// cell is how its slide cell belongs to a step, and the cell would otherwise stay on every step's
// page naming an exercise cell of none.
void Remove_GeneratedCells(QvPimplExercise& k, const QvItemVector& vspExCells) {
  k.m_spCanvas = k.m_spSlide ? k.m_spSlide->Get_spSlideCanvas() : nullptr;
  if (!k.m_spCanvas) return;
  QvItemVector& vspCells = *k.m_spCanvas->Get_pvspItems(0);
  k.m_vspCells_BEFORE = vspCells;
  for (const boost::shared_ptr<QvItem>& spItem : vspExCells) {
    const boost::shared_ptr<QvExCell> spExCell = boost::dynamic_pointer_cast<QvExCell>(spItem);
    const boost::shared_ptr<QvItem> spCell = spExCell ? spExCell->Get_spSlideCell_GENERATED() : nullptr;
    if (!spCell || !QvItem::Find_spItem(spCell, &vspCells)) continue;
    spCell->Set_bSelected(false);
    QvItem::Remove_spItem(spCell, &vspCells);
  }
  k.m_vspCells_AFTER = vspCells;
  k.m_spCanvas->UpdateChildrenIds();
  k.m_spCanvas->m_bNeedsPreviewRefresh = true;
}

// The page's cells as they were before or after a deletion.
void Put_Cells(const QvPimplExercise& k, bool bAfter) {
  if (!k.m_spCanvas) return;
  *k.m_spCanvas->Get_pvspItems(0) = bAfter ? k.m_vspCells_AFTER : k.m_vspCells_BEFORE;
  k.m_spCanvas->UpdateChildrenIds();
  k.m_spCanvas->m_bNeedsPreviewRefresh = true;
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
  Remove_GeneratedCells(k, *k.m_spExStep->Get_pvspItems(0));
  QvItem::Remove_spItem(k.m_spExStep, &vSteps);
  k.m_vspList_AFTER = vSteps;
  k.m_spSlide->Set_bModified(true);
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
  Remove_GeneratedCells(k, {k.m_spExCell});
  QvItem::Remove_spItem(k.m_spExCell, &vCells);
  k.m_vspList_AFTER = vCells;
  k.m_spExStep->Set_bModified(true);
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
  Put_Cells(k, false);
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
  Put_Cells(k, true);
  Refresh();
  return true;
}
