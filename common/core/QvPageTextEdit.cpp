#include "core/QvPageTextEdit.h"

#include "core/QvCore.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "glui/BGLUI_FLOATINGBOX.h"

#include <boost/weak_ptr.hpp>

namespace {

// The cell being typed into, and what it showed when the typing began (its text and where the
// text came from: a title cell shows the slide's name until something is typed).
boost::weak_ptr<QvSlideCell> s_wpEditedCell;
std::wstring s_wszEditedTextBefore;
std::wstring s_wszEditedTextShown;
qvTextAuto s_eEditedAutoBefore = QV_TEXTAUTO_CUSTOM;

boost::shared_ptr<QvItem> SoleSelectedItem() {
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  if (!spCore || spCore->Get_nSelectedItems() != 1) return {};
  return spCore->Get_spSelectedItem(0);
}

void RefreshPage() {
  QvFloatingBox::Update(7, QvFloatingBox::Get_eFloatingBoxWork());
  QvFloatingBox::Update(0, 0);
}

// The text typed so far shows as the cell's own, whatever source it had.
void ShowTyped(QvSlideCell& cell, const std::wstring& wszText) {
  cell.m_eTextAuto = QV_TEXTAUTO_CUSTOM;
  cell.Set_wszText(wszText.c_str());
  RefreshPage();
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
  // The typing goes on from what the cell shows.
  s_wszEditedTextShown = spCell->Get_wszText_FromAuto();
  ShowTyped(*spCell, s_wszEditedTextShown);
  return true;
}

bool QvPageTextEdit::Get_bEditing() {
  const boost::shared_ptr<QvSlideCell> spCell = s_wpEditedCell.lock();
  if (!spCell) {
    s_wpEditedCell.reset();
    return false;
  }
  if (SoleSelectedItem() == spCell) return true;
  End(true);
  return false;
}

bool QvPageTextEdit::Key(unsigned uiChar) {
  if (!Get_bEditing()) return false;
  const boost::shared_ptr<QvSlideCell> spCell = s_wpEditedCell.lock();
  std::wstring wszText = spCell->Get_wszText();
  switch (uiChar) {
    case 13:
    case 3:
      End(true);
      return true;
    case 27:
      End(false);
      return true;
    case 8:
    case 127:
      if (!wszText.empty()) wszText.pop_back();
      break;
    default:
      if (uiChar < 32) return true;
      wszText.push_back(static_cast<wchar_t>(uiChar));
      break;
  }
  ShowTyped(*spCell, wszText);
  return true;
}

void QvPageTextEdit::End(bool bKeep) {
  const boost::shared_ptr<QvSlideCell> spCell = s_wpEditedCell.lock();
  s_wpEditedCell.reset();
  if (!spCell) return;
  const std::wstring wszTyped = spCell->Get_wszText();
  // Nothing typed is no change, also for a cell whose shown text came from elsewhere.
  const bool bChanged = wszTyped != s_wszEditedTextShown;
  // The cell as it was before the typing; a kept text then comes back through the text-edit
  // command, so that one undo gives the former text back.
  spCell->m_eTextAuto = s_eEditedAutoBefore;
  spCell->Set_wszText(s_wszEditedTextBefore.c_str());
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
}
