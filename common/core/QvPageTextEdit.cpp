#include "core/QvPageTextEdit.h"

#include "basics/QvOSDependent.h"
#include "core/QvCore.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "glui/BGLUI_FLOATINGBOX.h"

#include <boost/weak_ptr.hpp>

namespace {

// The cell being typed into, and what it showed when the typing began (its text and where the
// text came from: a title cell shows the slide's name until something is typed), and its box then:
// the typed text sizes the box to its lines, and a template's box for its placeholder is no
// text's size.
boost::weak_ptr<QvSlideCell> s_wpEditedCell;
std::wstring s_wszEditedTextBefore;
double s_afEditedBoxBefore[4] = {0.0, 0.0, 0.0, 0.0};
std::wstring s_wszEditedTextShown;
qvTextAuto s_eEditedAutoBefore = QV_TEXTAUTO_CUSTOM;
QvTextEditModel s_kModel;
bool s_bMultiLine = false;
// The cell still shows its placeholder: whatever the caret or the selection, the first key that
// changes the text replaces all of it, as no teacher means to type into "Untitled".
bool s_bPlaceholderShown = false;
// A press inside the cell typed into is held: the moves select from it.
bool s_bPressHeld = false;

boost::shared_ptr<QvItem> SoleSelectedItem() {
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  if (!spCore || spCore->Get_nSelectedItems() != 1) return {};
  return spCore->Get_spSelectedItem(0);
}

void RefreshPage() {
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QvFloatingBox::Get_eFloatingBoxWork());
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

// The text typed so far shows as the cell's own, whatever source it had.
void ShowTyped(QvSlideCell& cell, const std::wstring& wszText) {
  cell.m_eTextAuto = QV_TEXTAUTO_CUSTOM;
  cell.Set_wszText(wszText.c_str());
  QvSlideCellTyping::Touch();
  RefreshPage();
}

// The cell being typed into, after the editing's own check; null when none is.
boost::shared_ptr<QvSlideCell> EditedCell() {
  if (!QvPageTextEdit::Get_bEditing()) return {};
  return s_wpEditedCell.lock();
}

// One key on the edit: the cell shows the new text, or the moved caret.
bool Apply(qvTextEditKey eKey, bool bShift, const std::wstring& wszInsert) {
  const boost::shared_ptr<QvSlideCell> spCell = EditedCell();
  if (!spCell) return false;
  const bool bChangesText = eKey == qvTextEditKey_Insert || eKey == qvTextEditKey_NewLine ||
                            eKey == qvTextEditKey_Backspace || eKey == qvTextEditKey_Delete;
  if (s_bPlaceholderShown && bChangesText) {
    s_kModel.Apply(qvTextEditKey_SelectAll);
    s_bPlaceholderShown = false;
  }
  s_kModel.Apply(eKey, bShift, wszInsert);
  ShowTyped(*spCell, s_kModel.Get_wszText());
  return true;
}

// The caret place nearest the point in the cell typed into, as the page last laid it out; false when
// the point lies outside the cell's box (or the cell is not on the page shown).
bool PlaceAt(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y, bool bRequireInside, std::size_t* pzi) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  qvTypedBox box;
  bool bInside = false;
  if (!spCanvas || !spCanvas->Get_TypedBox(spCell, x, y, &box, &bInside) || (bRequireInside && !bInside)) return false;
  *pzi = QvSlideCellTyping::Get_ziNearest(s_kModel.Get_wszText(), box, x, y);
  return true;
}

}  // namespace

boost::shared_ptr<QvSlideCell> QvPageTextEdit::Get_spEditableCell() {
  if (QvFloatingBox::Get_eFloatingBoxWorkShown() != QV_FLOATINGBOX_3D_FRAME) return {};
  const boost::shared_ptr<QvItem> spItem = SoleSelectedItem();
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_CELL) return {};
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
  if (!spCell || spCell->Get_eSlideCell() != QV_SLIDECELL_TEXT) return {};
  return spCell;
}

bool QvPageTextEdit::Begin(const boost::shared_ptr<QvSlideCell>& spCell) {
  if (!spCell || spCell->Get_eSlideCell() != QV_SLIDECELL_TEXT) return false;
  if (s_wpEditedCell.lock() == spCell) return true;
  End(true);
  s_wpEditedCell = spCell;
  s_eEditedAutoBefore = spCell->m_eTextAuto;
  s_wszEditedTextBefore = spCell->Get_wszText();
  s_afEditedBoxBefore[0] = spCell->Get_tx0();
  s_afEditedBoxBefore[1] = spCell->Get_ty0();
  s_afEditedBoxBefore[2] = spCell->Get_tx1();
  s_afEditedBoxBefore[3] = spCell->Get_ty1();
  // The typing goes on from what the cell shows; a placeholder or an automatic value is selected,
  // so that the first key replaces it.
  s_wszEditedTextShown = spCell->Get_wszText_FromAuto();
  s_bMultiLine = s_eEditedAutoBefore == QV_TEXTAUTO_CUSTOM;
  s_bPlaceholderShown = QvSlide::Get_bPlaceholderText(s_wszEditedTextShown);
  s_kModel.Set(s_wszEditedTextShown, !s_bMultiLine || s_bPlaceholderShown);
  QvSlideCellTyping::Set(spCell.get(), &s_kModel);
  ShowTyped(*spCell, s_wszEditedTextShown);
  return true;
}

bool QvPageTextEdit::Get_bEditing() {
  const boost::shared_ptr<QvSlideCell> spCell = s_wpEditedCell.lock();
  if (!spCell) {
    s_wpEditedCell.reset();
    QvSlideCellTyping::Set(nullptr, nullptr);
    return false;
  }
  if (SoleSelectedItem() == spCell) return true;
  End(true);
  return false;
}

bool QvPageTextEdit::Key(unsigned uiChar) {
  if (!Get_bEditing()) return false;
  switch (uiChar) {
    case 13:
    case 3:
      if (s_bMultiLine) return Apply(qvTextEditKey_NewLine, false, L"");
      End(true);
      return true;
    case 27:
    case 9:
      End(true);
      return true;
    case 8: return Apply(qvTextEditKey_Backspace, false, L"");
    case 127: return Apply(qvTextEditKey_Delete, false, L"");
    default:
      if (uiChar < 32) return true;
      return Apply(qvTextEditKey_Insert, false, std::wstring(1, static_cast<wchar_t>(uiChar)));
  }
}

bool QvPageTextEdit::Key(qvTextEditKey eKey, bool bShift, const std::wstring& wszInsert) {
  if (eKey == qvTextEditKey_NewLine && !s_bMultiLine) return Key(13u);
  return Apply(eKey, bShift, wszInsert);
}

bool QvPageTextEdit::Copy() {
  if (!EditedCell()) return false;
  if (s_kModel.Get_bSelection()) QvOSDependent::OSClipBoard_Set_pText(s_kModel.Get_wszSelected().c_str());
  return true;
}

bool QvPageTextEdit::Cut() {
  if (!Copy()) return false;
  return Apply(qvTextEditKey_Cut, false, L"");
}

bool QvPageTextEdit::Paste() {
  if (!EditedCell()) return false;
  std::wstring wszPasted;
  if (!QvOSDependent::OSClipBoard_Get_pText(&wszPasted)) return true;
  // A cell of one line takes the clipboard's lines as one.
  if (!s_bMultiLine)
    for (wchar_t& c : wszPasted)
      if (c == L'\n' || c == L'\r') c = L' ';
  for (std::size_t zi = 0; zi + 1 < wszPasted.size(); ++zi)
    if (wszPasted[zi] == L'\r' && wszPasted[zi + 1] == L'\n') wszPasted.erase(zi, 1);
  for (wchar_t& c : wszPasted)
    if (c == L'\r') c = L'\n';
  return Apply(qvTextEditKey_Insert, false, wszPasted);
}

bool QvPageTextEdit::Blink() {
  if (!s_wpEditedCell.lock()) return false;
  RefreshPage();
  return true;
}

bool QvPageTextEdit::Press(float x, float y, bool bExtend, bool bWord) {
  s_bPressHeld = false;
  const boost::shared_ptr<QvSlideCell> spCell = EditedCell();
  std::size_t zi = 0;
  if (!spCell || !PlaceAt(spCell, x, y, true, &zi)) return false;
  if (bWord)
    s_kModel.SelectWord(zi);
  else
    s_kModel.Place(zi, bExtend);
  s_bPressHeld = true;
  QvSlideCellTyping::Touch();
  RefreshPage();
  return true;
}

bool QvPageTextEdit::Drag(float x, float y) {
  if (!s_bPressHeld) return false;
  const boost::shared_ptr<QvSlideCell> spCell = EditedCell();
  std::size_t zi = 0;
  if (!spCell) {
    s_bPressHeld = false;
    return false;
  }
  // Past the cell's box the caret keeps to the nearest place, as a drag beyond a field's end does.
  if (PlaceAt(spCell, x, y, false, &zi) && zi != s_kModel.Get_ziCaret()) {
    s_kModel.Place(zi, true);
    QvSlideCellTyping::Touch();
    RefreshPage();
  }
  return true;
}

bool QvPageTextEdit::Release() {
  const bool bHeld = s_bPressHeld;
  s_bPressHeld = false;
  return bHeld;
}

const QvTextEditModel& QvPageTextEdit::Get_kModel() { return s_kModel; }

bool QvPageTextEdit::Get_bMultiLine() { return s_bMultiLine; }

void QvPageTextEdit::End(bool bKeep) {
  const boost::shared_ptr<QvSlideCell> spCell = s_wpEditedCell.lock();
  s_wpEditedCell.reset();
  s_bPressHeld = false;
  s_bPlaceholderShown = false;
  QvSlideCellTyping::Set(nullptr, nullptr);
  if (!spCell) return;
  const std::wstring wszTyped = spCell->Get_wszText();
  // Nothing typed is no change, also for a cell whose shown text came from elsewhere.
  const bool bChanged = wszTyped != s_wszEditedTextShown;
  // The cell as it was before the typing, its box too; a kept text then comes back through the
  // text-edit command, so that one undo gives the former text back in the former box (the undo of
  // a typed title gave the template's title back in a box sized to its text).
  spCell->m_eTextAuto = s_eEditedAutoBefore;
  spCell->Set_wszText(s_wszEditedTextBefore.c_str());
  spCell->Set_tx0(s_afEditedBoxBefore[0]);
  spCell->Set_ty0(s_afEditedBoxBefore[1]);
  spCell->Set_tx1(s_afEditedBoxBefore[2]);
  spCell->Set_ty1(s_afEditedBoxBefore[3]);
  if (bKeep && bChanged) {
    QvStlCommandTextEdit::Set_spItemToChangeText(spCell);
    QvStlCommandTextEdit::Set_wszChangedText(wszTyped);
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textedit", L"change_text,0");
  }
  RefreshPage();
}

std::wstring QvPageTextEdit::Get_wszTextBefore() { return s_wszEditedTextBefore; }

void QvPageTextEdit::Reset_ProcessState() {
  s_wpEditedCell.reset();
  s_wszEditedTextBefore.clear();
  s_wszEditedTextShown.clear();
  s_eEditedAutoBefore = QV_TEXTAUTO_CUSTOM;
  s_kModel.Set(L"", false);
  s_bMultiLine = false;
  s_bPressHeld = false;
  s_bPlaceholderShown = false;
  QvSlideCellTyping::Set(nullptr, nullptr);
}
