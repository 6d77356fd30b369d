// The inspector's popup boxes' arrows: one combo arrow per popup slot, placed at the right end of
// the box it serves, the combo menu it opens and the choice that menu brings back, refused when
// the Inspector has moved on to another item or page since the menu was built.
#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIONESHOT.h"

namespace {

// The popup-box control of a floating box: the only control the combo menu answers.
constexpr int kPopupBoxControl = 4;

QvFloatingBox_INSPECTOR* TheInspector() {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR);
  return dynamic_cast<QvFloatingBox_INSPECTOR*>(pInfo ? pInfo->m_spFloatingBox.get() : nullptr);
}

void Show(QvUIObject* p, bool bShow) {
  if (!p || (p->m_bVisible != 0) == bShow) return;
  p->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
}

// A choice list: a "No"/"Yes" entry is a check box that its box flips without a menu.
bool HasMenu(const QvInspectorEntry& e) { return e.m_eUIControl == QV_UICONTROL_POPUPBOX && !e.m_bNoYesPopup; }

}  // namespace

void QvFloatingBox_INSPECTOR::MakePopupArrows() {
  for (int s = 0; s < kSlots; ++s) {
    auto* p = new QvUIArrowButton(-10, -10, 0, 0, 1);
    Adopt(p);
    p->SetStyle(10);
    p->m_iControlId = kPopupBoxControl;
    p->m_pCallback = OnButton_PopupArrow;
    p->m_bVisible = 0;
    Set_pControl(kControls + s, p);
  }
}

QvUIObject* QvFloatingBox_INSPECTOR::Get_pPopupArrow(int iSlot) const {
  if (iSlot < 0 || iSlot >= kSlots) return nullptr;
  const size_t zi = static_cast<size_t>(kControls + iSlot);
  return zi < m_vpControls.size() ? m_vpControls[zi] : nullptr;
}

void QvFloatingBox_INSPECTOR::Bind_PopupArrow(const boost::shared_ptr<QvInspectorEntry>& spEntry, int iSlot) {
  QvUIObject* p = Get_pPopupArrow(iSlot);
  if (!p) return;
  if (!spEntry || !HasMenu(*spEntry)) {
    p->m_spInspectorEntry.reset();
    Show(p, false);
    return;
  }
  p->m_spInspectorEntry = spEntry;
}

void QvFloatingBox_INSPECTOR::Place_PopupArrow(const boost::shared_ptr<QvInspectorEntry>& spEntry, int x, int y, int w,
                                               int h) {
  QvUIObject* pArrow = Get_pPopupArrow(Get_iEntrySlot(spEntry ? spEntry->m_ziEntry : -1));
  if (!pArrow || !spEntry || pArrow->m_spInspectorEntry != spEntry) return;
  QvUIObject* pBox = spEntry->m_pUIObject;
  // A box too narrow to share keeps its width and goes without its arrow.
  const bool bRoom = pBox && h > 0 && w > 2 * h;
  Show(pArrow, bRoom);
  if (!bRoom) return;
  pBox->SetSize(w - h, h);
  pArrow->SetPosition(x + w - h, y);
  pArrow->SetSize(h, h);
}

void QvFloatingBox_INSPECTOR::OnButton_PopupArrow(QvUIObject* pArrow) {
  QvFloatingBox_INSPECTOR* pInspector = TheInspector();
  if (!pArrow || !pArrow->m_spInspectorEntry || !pInspector || pInspector->m_bRebuilding) return;
  const boost::shared_ptr<QvInspectorEntry> spEntry = pArrow->m_spInspectorEntry;
  pInspector->Remember_ComboMenu(spEntry);
  const unsigned uClick = static_cast<unsigned>(spEntry->m_ziEntry);
  ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, uClick);
  QvOSDependent::OSView_PopComboMenu(pArrow);
  // A menu left without a choice ends the press as well.
  if (ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, uClick)) ButtonClick_End();
}

void QvFloatingBox_INSPECTOR::Remember_ComboMenu(const boost::shared_ptr<QvInspectorEntry>& spEntry) {
  m_wpComboItem = Get_spInspectedItem();
  m_ziComboTab = Get_ziActiveTab();
  m_wpComboEntry = spEntry;
}

bool QvFloatingBox_INSPECTOR::OnChoice_ComboMenu(QvUIObject* pWidget,
                                                const boost::shared_ptr<QvInspectorEntry>& spEntry, int iChoice) {
  if (!pWidget || !spEntry || pWidget->m_spInspectorEntry != spEntry) return false;
  if (pWidget->m_eFloatingBox != QV_FLOATINGBOX_INSPECTOR) {
    // Another box's popup: its own entry, as it stands.
    OnApply_PopupBox(pWidget, spEntry, iChoice);
    return true;
  }
  QvFloatingBox_INSPECTOR* pInspector = TheInspector();
  if (!pInspector) return false;
  // The page's entries are refilled in place for the next item: the same entry and widget may
  // now stand for another item's value, which a menu of the old one must not set.
  const boost::shared_ptr<QvItem> spItem = pInspector->m_wpComboItem.lock();
  if (!spItem || spItem != Get_spInspectedItem() || pInspector->m_ziComboTab != pInspector->Get_ziActiveTab() ||
      pInspector->m_wpComboEntry.lock() != spEntry)
    return false;
  if (iChoice < 0 || static_cast<size_t>(iChoice) >= spEntry->m_vwszPopupEntries.size()) return false;
  // The arrow edits its box's entry: the box shows the choice.
  QvUIObject* pBox = spEntry->m_pUIObject ? spEntry->m_pUIObject : pWidget;
  OnApply_PopupBox(pBox, spEntry, iChoice);
  return true;
}
