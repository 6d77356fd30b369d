// The reshape command: a slide cell's box moved by one of its drag handles.
#include "generic/commands/GGENERIC_COMMAND_GEORESHAPE.h"

#include <string>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

namespace {

// Moves one edge, or the whole, of the selected slide cell's box by a distance read from the
// parameter text, and keeps the box on both sides of the move. Execute checks the text and the
// selection before it writes anything, then reads the box, shifts it and reads it again into the
// shared QvPimplGeoReshape. Undo and Redo write one of those two boxes back through Put_fBox, so
// they depend on an Execute that ran before them.
const wchar_t kDragHandle[] = L"drag_handle";

void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

void Get_fBox(const QvSlideCell& cell, double* pf) {
  pf[0] = cell.Get_tx0();
  pf[1] = cell.Get_ty0();
  pf[2] = cell.Get_tx1();
  pf[3] = cell.Get_ty1();
}

// The handle's number as a whole number and nothing else: a parameter that is no number is
// refused rather than read as some handle.
bool Get_iHandle(const std::wstring& wszText, int& eHandle) {
  std::wstring wsz;
  for (const wchar_t c : wszText)
    if (c != L' ' && c != L'\t') wsz += c;
  // Nine characters at most keep the value inside an int: 999999999 fits, a tenth digit might not.
  // Blanks are dropped first, so " 8 " reads as 8, while a lone minus is refused below.
  if (wsz.empty() || wsz.size() > 9) return false;
  for (std::size_t i = 0; i < wsz.size(); ++i)
    if (!(wsz[i] >= L'0' && wsz[i] <= L'9') && !(i == 0 && wsz[i] == L'-' && wsz.size() > 1)) return false;
  eHandle = QvStringConvert::StringToInt(wsz);
  return true;
}

}  // namespace

QvStlCommandGeoReshape::QvStlCommandGeoReshape(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplGeoReshape()) {}

int QvStlCommandGeoReshape::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszHandle, wszDelta;
  if (!Get_Params3wsz(wszParams, &wszVerb, &wszHandle, &wszDelta)) return QV_CMDRESULT_WRONGPARAMS;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem) return QV_CMDRESULT_WRONGPARAMS;
  int eHandle = 0;
  if (!Get_iHandle(wszHandle, eHandle)) return QV_CMDRESULT_WRONGPARAMS;
  std::vector<float> vf;
  if (!QvGenericUtilsParser::Get_vwszTokenizedFloat(wszDelta, L"|", vf)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplGeoReshape& pimpl = *m_spPimpl;
  pimpl.m_spItem = spItem;
  pimpl.m_eDragHandle = eHandle;
  // The distance counts when it has three pieces; with another number of them both shifts are 0
  // and the box stays put, though the command still succeeds.
  const double dx = vf.size() == 3 ? static_cast<double>(vf[0]) : 0.0;
  const double dy = vf.size() == 3 ? static_cast<double>(vf[1]) : 0.0;
  QvSlideCell* pCell = spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? dynamic_cast<QvSlideCell*>(spItem.get()) : nullptr;
  if (wszVerb == kDragHandle && pCell) {
    // Taken before the first setter runs, or undo would give back the moved box.
    Get_fBox(*pCell, pimpl.m_fBox_BEFORE);
    switch (eHandle) {
      case 0: pCell->Set_tx0(pCell->Get_tx0() + dx); break;
      case 1: pCell->Set_tx1(pCell->Get_tx1() + dx); break;
      case 2: pCell->Set_ty1(pCell->Get_ty1() + dy); break;
      case 3: pCell->Set_ty0(pCell->Get_ty0() + dy); break;
      // All four edges shift alike, so the size stays: 0.1, 0.2, 0.4, 0.6 with 0.05|0.1|0 becomes
      // about 0.15, 0.3, 0.45, 0.7.
      case 8:
        pCell->Set_tx0(pCell->Get_tx0() + dx);
        pCell->Set_ty0(pCell->Get_ty0() + dy);
        pCell->Set_tx1(pCell->Get_tx1() + dx);
        pCell->Set_ty1(pCell->Get_ty1() + dy);
        break;
      default: break;
    }
    // Read back from the cell rather than worked out, so redo starts from what the setters stored.
    Get_fBox(*pCell, pimpl.m_fBox_AFTER);
  }
  Refresh();
  return QV_CMDRESULT_OK;
}

// Splits the command's own text again, since the verb is not kept in the pimpl.
bool QvStlCommandGeoReshape::Put_fBox(const double* pfBox) {
  std::wstring wszVerb, wszHandle, wszDelta;
  if (!Get_Params3wsz(Get_wszParams().c_str(), &wszVerb, &wszHandle, &wszDelta)) return false;
  const boost::shared_ptr<QvItem>& spItem = m_spPimpl->m_spItem;
  QvSlideCell* pCell =
      spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? dynamic_cast<QvSlideCell*>(spItem.get()) : nullptr;
  if (wszVerb == kDragHandle && pCell) {
    // Each setter marks the cell modified only when its value changes.
    pCell->Set_tx0(pfBox[0]);
    pCell->Set_ty0(pfBox[1]);
    pCell->Set_tx1(pfBox[2]);
    pCell->Set_ty1(pfBox[3]);
  }
  Refresh();
  return true;
}

bool QvStlCommandGeoReshape::Undo() { return Put_fBox(m_spPimpl->m_fBox_BEFORE); }

bool QvStlCommandGeoReshape::Redo() { return Put_fBox(m_spPimpl->m_fBox_AFTER); }
