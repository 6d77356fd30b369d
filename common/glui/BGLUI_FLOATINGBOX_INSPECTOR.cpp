// The inspector box: the pool of widgets that shows the active page of the inspected item's sheet,
// its layout on the grid, the binding of entries to widgets and the write-back of edits; the three
// kinds that edit through the platform (text window, combo menu, colour panel) and their drawing.
//
// Sections:
// ---- Box ----
// ---- Pages ----
// ---- Binding and write-back ----
// ---- Platform edits ----
// ---- Drawing ----
#include "glui/BGLUI_FLOATINGBOX.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_UILISTBOX.h"
#include "glui/BGLUI_UIRANGE.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"

namespace {

// The widget callbacks are static, so they find the box through its info row. The result is null
// when there is no row, no box in it or a box of another class, and callers test for that.
QvFloatingBox_INSPECTOR* Inspector() {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR);
  return dynamic_cast<QvFloatingBox_INSPECTOR*>(pInfo ? pInfo->m_spFloatingBox.get() : nullptr);
}

// A null widget is accepted. A widget already in the wanted state posts no refresh, so layout code
// may call this repeatedly without causing redraws.
void Show(QvUIObject* p, bool bShow) {
  if (!p || (p->m_bVisible != 0) == bShow) return;
  p->m_bVisible = bShow ? 1 : 0;
  qvuiPostRefresh();
}

// The colour box whose colour the platform's colour panel edits, and its entry.
boost::shared_ptr<QvInspectorEntry> s_spInspEntry_color;
// A plain pointer, set together with the entry by OnButton_ColorBox and cleared together with it
// by ResetColorBoxPtrs. It does not keep the widget alive, so the pair has to be dropped before
// the widget goes.
QvUIObject* s_pUIObject_color = nullptr;

// What an edit's refresh condition asks of the boxes once the item took it.
void SetRefreshFlags(qvUIRefreshCondition eCondition, bool* pbUpdates) {
  // Null means the caller wants no updates. Flags are only ever raised here, so the array must
  // come in zeroed; the callers declare it with = {}.
  if (!pbUpdates) return;
  switch (eCondition) {
    case QV_UIREFRESH_VIEW_BOXES:
      pbUpdates[QV_UIUPDATE_REDRAW] = pbUpdates[QV_UIUPDATE_RESET_DISPLISTS_ALL] = true;
      break;
    case QV_UIREFRESH_VIEW_SELECTION_BOXES:
      pbUpdates[QV_UIUPDATE_INSPECTOR] = pbUpdates[QV_UIUPDATE_REDRAW] = pbUpdates[QV_UIUPDATE_RESET_DISPLISTS_ALL] =
          true;
      break;
    case QV_UIREFRESH_SELECTION: pbUpdates[QV_UIUPDATE_INSPECTOR] = true; break;
    case QV_UIREFRESH_VIEW: pbUpdates[QV_UIUPDATE_REDRAW] = true; break;
    default: break;
  }
}

// The array must hold QV_UIUPDATE_COUNT flags. Updates run in the order of the enum, not in the
// order in which the flags were raised.
void RunUpdates(const bool* pbUpdates) {
  for (int i = 0; i < QV_UIUPDATE_COUNT; ++i)
    if (pbUpdates[i]) QvFloatingBox::Update(static_cast<qvUIUpdate>(i), 0);
}

// Each kind's field for an entry: its label, its value, its look.
QvUIObject* MakeControl(int eKind) {
  // The class made for each kind is a contract: the binding and write-back code casts popups to
  // QvUIOneShot and lists to QvUIListBox without a check. Input, popup and colour fields get
  // callbacks of their own because a click on them opens something on the platform first; the
  // others report straight to the common floating box callback. The coordinates are placeholders,
  // since OnAssignItem places a widget when it shows it.
  switch (eKind) {
    case QV_UICONTROL_TEXT: {
      auto* p = new QvUIText(-10, -10, -10, -10);
      p->m_eLabelAlign = QV_TEXTALIGN_RIGHT;
      p->m_pCallback = QvFloatingBox::OnButton_FloatingBox;
      return p;
    }
    case QV_UICONTROL_INPUT: {
      auto* p = new QvUIOneShot(-10, -10, 0, 0);
      p->m_eLegendAlign = QV_TEXTALIGN_LEFT;
      p->m_pRenderCallback = QvFloatingBox_INSPECTOR::OnRenderBtn_TextField;
      p->m_pCallback = QvFloatingBox_INSPECTOR::OnButton_TextField;
      return p;
    }
    case QV_UICONTROL_CHECK: {
      auto* p = new QvUIButton(-10, -10, 0, 0);
      p->m_eButtonType = 4;
      p->m_ePlaceLabel = 4;
      p->m_pCallback = QvFloatingBox::OnButton_FloatingBox;
      return p;
    }
    case QV_UICONTROL_BUTTON: {
      auto* p = new QvUIOneShot(-10, -10, 0, 0);
      p->m_eIconMode = 4;
      p->m_pCallback = QvFloatingBox::OnButton_FloatingBox;
      return p;
    }
    case QV_UICONTROL_POPUPBOX: {
      auto* p = new QvUIOneShot(-10, -10, 0, 0);
      p->m_eLegendAlign = QV_TEXTALIGN_CENTERED;
      p->m_pRenderCallback = QvFloatingBox_INSPECTOR::OnRenderBtn_PopupBox;
      p->m_pCallback = QvFloatingBox_INSPECTOR::OnButton_PopupBox;
      return p;
    }
    case QV_UICONTROL_LISTBOX: {
      auto* p = new QvUIListBox(10, 10, 130, 80);
      p->m_pCallback = QvFloatingBox::OnButton_FloatingBox;
      return p;
    }
    default: {
      auto* p = new QvUIOneShot(-10, -10, 0, 0);
      p->m_pRenderCallback = QvFloatingBox_INSPECTOR::OnRenderBtn_ColorBox;
      p->m_pCallback = QvFloatingBox_INSPECTOR::OnButton_ColorBox;
      return p;
    }
  }
}

}  // namespace

// ---- Box ----

QvFloatingBox_INSPECTOR::QvFloatingBox_INSPECTOR()
    : QvFloatingBox(QV_FLOATINGBOX_INSPECTOR, L"Inspector"),
      m_spInspectorSheet(boost::make_shared<QvInspectorSheet>()) {
  // The active tab is a static of the page class, not a member of the box, so it would otherwise
  // keep the value left by an earlier box.
  QvInspectorPage::m_itab = 0;
  // Slot entries run parallel to the first kControls widgets, index for index. The popup arrows
  // are stored from kControls on and have no slot entry, which is why ResetControls checks the
  // size before it touches one.
  m_vspSlotEntry.reserve(kControls);
  for (int i = 0; i < kControls; ++i) m_vspSlotEntry.push_back(boost::make_shared<QvInspectorEntry>());
}

QvFloatingBox_INSPECTOR::~QvFloatingBox_INSPECTOR() {
  // The colour panel edits no entry of a box that is gone.
  if (s_spInspEntry_color && s_pUIObject_color && s_pUIObject_color->m_eFloatingBox == QV_FLOATINGBOX_INSPECTOR)
    ResetColorBoxPtrs();
  // The text field command holds a plain widget pointer. It is cleared only if it points into this
  // box's pool, so an edit running in another box's field goes on.
  if (QvStlCommandTextField::Get_pUIObject_TextField() &&
      std::find(m_vpControls.begin(), m_vpControls.end(), QvStlCommandTextField::Get_pUIObject_TextField()) !=
          m_vpControls.end())
    QvStlCommandTextField::Set_pUIObject_TextField(nullptr);
  // The view button is held outside m_vpControls and is deleted on its own, and only while the UI
  // is still started.
  if (qvuiIsStarted()) qvuiDeleteObject(m_pUIViewBtn);
}

// Each slot has two lists, and bFirst picks the one from m_aUICharListA. A slot at or past
// kCharListSlots gives null, so the caller must test the result.
QvUICharList* QvFloatingBox_INSPECTOR::Get_pUICharList(unsigned ziSlot, bool bFirst) {
  if (ziSlot >= kCharListSlots) return nullptr;
  return bFirst ? &m_aUICharListA[ziSlot] : &m_aUICharListB[ziSlot];
}

void QvFloatingBox_INSPECTOR::MakeOwnWidgets() {
  qvuiSetDefaultStyle(10);
  QvUIObject::m_eDefaultUIParentType = 0;
  // The whole pool is made once and hidden; pages later only bind, show and place these widgets.
  // Kind k of slot s is stored at kKinds * s + k, so kind 1 of slot 2 is at 2 * kKinds + 1.
  // Get_pControl, ApplyActivePage and the slot entries rely on the same formula.
  for (int s = 0; s < kSlots; ++s)
    for (int k = 0; k < kKinds; ++k) {
      QvUIObject* p = MakeControl(k);
      Set_pControl(kKinds * s + k, p);
      p->m_uIconParam = static_cast<unsigned>(kKinds * s + k);
      // There are only kCharListSlots character lists, so a list box in a later slot is left
      // without one.
      if (k == QV_UICONTROL_LISTBOX && static_cast<unsigned>(s) < kCharListSlots) p->m_pUserData = &m_aUICharListB[s];
      Adopt(p);
      p->m_bVisible = 0;
    }
  // The arrows take the indexes from kControls on, behind the widgets of the kinds, so the index
  // formula above stays valid for those.
  MakePopupArrows();
  auto* pViewBtn = new QvUIDial(-10, -10, 60);
  pViewBtn->m_pRenderCallback = OnRenderBtn_ViewBtn;
  pViewBtn->m_pCallback = OnButton_View;
  pViewBtn->m_eSpecialUI = QV_SPECIALUI_CAPTION;
  Adopt(pViewBtn);
  pViewBtn->m_bVisible = 0;
  m_pUIViewBtn = pViewBtn;
}

// Gives null for a kind or slot out of range, and also while the pool is not filled yet, so
// binding before the widgets are made does nothing.
QvUIObject* QvFloatingBox_INSPECTOR::Get_pControl(int eKind, int iSlot) const {
  if (eKind < 0 || eKind >= kKinds || iSlot < 0 || iSlot >= kSlots) return nullptr;
  const size_t zi = static_cast<size_t>(kKinds * iSlot + eKind);
  return zi < m_vpControls.size() ? m_vpControls[zi] : nullptr;
}

// Turns an entry's number on the page into its slot within its own kind, as ApplyActivePage
// recorded it. For the entries text, input, text the slots are 0, 0 and 1. A number out of range
// also gives 0, so a result of 0 does not prove that the entry is bound; Place_PopupArrow compares
// the entry itself for that reason.
int QvFloatingBox_INSPECTOR::Get_iEntrySlot(int ziEntry) const {
  return ziEntry >= 0 && ziEntry < kSlots ? m_aiEntrySlot[ziEntry] : 0;
}

boost::shared_ptr<QvItem> QvFloatingBox_INSPECTOR::Get_spInspectedItem() {
  // In the command mode the selection is not what is inspected.
  boost::shared_ptr<QvItem> spItem;
  // Only mode 0 looks at the selection. Any other mode, or an empty selection, falls back to the
  // library, so the result is null only if there is no library either.
  if (Get_eInspectorMode() == 0) spItem = QvLibrary::Get_spSelectedItem();
  return spItem ? spItem : boost::static_pointer_cast<QvItem>(QvLibrary::Get_spLibrary());
}

int QvFloatingBox_INSPECTOR::Get_ziActiveTab() const { return QvInspectorPage::m_itab; }

// The number is stored unchecked. SetActivePage tests the range before calling, and
// OnSelectedItemChanged clamps it to the new sheet.
void QvFloatingBox_INSPECTOR::Set_ziActiveTab(int ziTab) { QvInspectorPage::m_itab = ziTab; }

void QvFloatingBox_INSPECTOR::HideAll(bool bKeepFrame) {
  QvFloatingBox::HideAll(bKeepFrame);
  Show(m_pUIViewBtn, false);
}

void QvFloatingBox_INSPECTOR::KeepChildrenOnTop() {
  // The base class goes first, so that the caption strip is the last one moved and stays in front.
  QvFloatingBox::KeepChildrenOnTop();
  // The caption strip lies over the frame, which fills the whole box.
  if (m_pUIViewBtn) qvuiMoveToLast(m_pUIViewBtn);
}

void QvFloatingBox_INSPECTOR::OnAssignItem(const boost::shared_ptr<QvItem>& spItem) {
  QvFloatingBox::OnAssignItem(spItem);
  const QvFloatingBoxInfo* pRow = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR);
  if (!pRow->m_bShow) {
    HideAll(false);
    return;
  }
  // A minimised box keeps its frame but loses its contents. The code goes on as far as m_spItem,
  // so the box still knows its item when it is opened again.
  if (m_bMinimized) HideAll(true);
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  Get_fPosSize(&x1, &y1, &x2, &y2);
  const float W = x2 - x1;
  // What is kept is the inspected item, not the argument: outside mode 0 that is the library,
  // whatever item was passed in.
  m_spItem = Get_spInspectedItem();
  if (m_bMinimized || !m_bWidgetsMade) return;
  // The strip starts 42.0375 below the upper edge: with y2 = 500 that is 457.9625, which the cast
  // below cuts to 457.
  const float top = y2 - 19.0f - 4.0375f - 19.0f;
  Show(m_pUIViewBtn, true);
  m_pUIViewBtn->SetPosition(static_cast<int>(x1), static_cast<int>(top));
  m_pUIViewBtn->SetSize(static_cast<int>(W), 20);
  const boost::shared_ptr<QvInspectorPage> spPage = m_spInspectorSheet->Get_spPage(Get_ziActiveTab() & 0xFF);
  // This only places widgets that are already bound; values are filled in by
  // InspEntry_To_UIObject. The page is tested in the loop condition, so without a page nothing is
  // placed but the preview below is still updated.
  for (int i = 0; spPage && i < spPage->m_nEntries; ++i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = spPage->Get_spEntry(i);
    if (!spEntry) return;
    QvUIObject* pWidget = spEntry->m_pUIObject;
    // An entry has no widget if ApplyActivePage did not bind it, for example because its kind is
    // unknown or it lies beyond the first kSlots entries.
    if (!pWidget) continue;
    Show(pWidget, true);
    int x = 0, y = 0, w = 0, h = 0;
    Get_iEntryPlace(x1, y2, W, spEntry->m_ziRowFirst, spEntry->m_ziRowEnd, spEntry->m_ziColFirst,
                    spEntry->m_ziColEnd, spEntry->m_nCols, spEntry->m_eUIControl == QV_UICONTROL_CHECK, &x, &y, &w,
                    &h);
    pWidget->SetPosition(x, y);
    pWidget->SetSize(w, h);
    // This must follow SetSize, because Place_PopupArrow narrows the box to make room. A box of w
    // = 120 and h = 20 shrinks to 100, and a 20 by 20 arrow goes to x + 100. In the other order
    // SetSize would put the full width back under the arrow.
    if (spEntry->m_eUIControl == QV_UICONTROL_POPUPBOX) Place_PopupArrow(spEntry, x, y, w, h);
  }
  const bool bPreview = m_spItem && Get_bShouldPreviewAppear(m_spItem->Get_eItemType());
  if (!bPreview) {
    // A colour edit ends when the inspected item is one of a type without a preview.
    QvOSDependent::Get_spOSDependent()->OSPanelColor_Hide();
    ResetColorBoxPtrs();
  }
  Show(Get_pViewControl(QV_VIEWCONTROL_CONTENT), bPreview);
}

// ---- Pages ----

void QvFloatingBox_INSPECTOR::OnSelectedItemChanged() {
  // While this is set, OnButtonClicked and the popup arrows ignore clicks, so no edit is written
  // through a half-built page. The order below matters: empty the sheet, unbind the widgets, let
  // the item fill the sheet, then pick and bind a page.
  m_bRebuilding = true;
  m_bRefresh = true;
  m_spInspectorSheet->Reset();
  ResetControls();
  if (const boost::shared_ptr<QvItem> spItem = Get_spInspectedItem()) {
    spItem->UpdateInspectorSheet(m_spInspectorSheet, false);
    // The tab of the previous item may not exist here. With 3 pages, tab 5 becomes 2; with no
    // pages the inner min gives -1 and the max brings it back to 0, where ApplyActivePage finds no
    // page and binds nothing.
    Set_ziActiveTab(std::max(0, std::min(Get_ziActiveTab(), m_spInspectorSheet->m_nPages - 1)));
    ApplyActivePage();
  }
  m_bRebuilding = false;
}

void QvFloatingBox_INSPECTOR::ResetControls() {
  m_bRefresh = true;
  // The loop also covers the popup arrows, as they live in the same vector. Dropping the entry
  // matters as much as hiding: a widget without an entry is ignored by OnButtonClicked.
  for (size_t zi = 0; zi < m_vpControls.size(); ++zi) {
    QvUIObject* p = m_vpControls[zi];
    if (!p) continue;
    Show(p, false);
    p->m_spInspectorEntry.reset();
    if (zi < m_vspSlotEntry.size()) {
      m_vspSlotEntry[zi]->m_bEnabled = false;
      m_vspSlotEntry[zi]->m_pUIObject = nullptr;
    }
  }
}

bool QvFloatingBox_INSPECTOR::ApplyActivePage() {
  m_bRefresh = true;
  // With the box minimised or the widgets not made yet nothing is bound, and false tells the
  // caller so.
  if (m_bMinimized || m_vpControls.empty()) return false;
  const int ziTab = Get_ziActiveTab();
  // The next free slot of each kind. Slots are handed out in page order, separately for each kind.
  int anCount[kKinds] = {};
  const boost::shared_ptr<QvItem> spItem = Get_spInspectedItem();
  if (!spItem) return false;
  const boost::shared_ptr<QvInspectorPage> spPage = m_spInspectorSheet->Get_spPage(ziTab);
  if (!spPage) return false;
  std::fill(std::begin(m_aiEntrySlot), std::end(m_aiEntrySlot), 0);
  // A widget named by an entry copied in from another page shows nothing here.
  for (const boost::shared_ptr<QvInspectorEntry>& spEntry : spPage->m_vspEntries)
    if (spEntry) spEntry->m_pUIObject = nullptr;
  // The limit of kSlots protects m_aiEntrySlot[i] and the slots as well: a kind's count can't be
  // greater than i, so s stays below kSlots too.
  for (int i = 0; i < spPage->m_nEntries && i < kSlots; ++i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = spPage->Get_spEntry(i);
    if (!spEntry) continue;
    const int k = spEntry->m_eUIControl;
    if (k < 0 || k >= kKinds) continue;
    const int s = anCount[k];
    if (static_cast<size_t>(kKinds * s + k) >= m_vpControls.size()) break;
    // The slot entry receives an enabled copy, while the widget is bound to the sheet's own entry,
    // so edits and refreshes go through the sheet and not through this copy.
    QvInspectorEntry& slot = *m_vspSlotEntry[static_cast<size_t>(kKinds * s + k)];
    slot.Reset();
    slot = *spEntry;
    slot.m_bEnabled = true;
    InspEntry_To_UIObject(spEntry, k, s);
    m_aiEntrySlot[i] = s;
    anCount[k] = s + 1;
  }
  return true;
}

void QvFloatingBox_INSPECTOR::RefreshActivePage() {
  // Counts slots again in page order, as ApplyActivePage does, so each entry meets the widget it
  // already has as long as the kinds on the page keep their order. m_aiEntrySlot is not rewritten
  // here.
  int anCount[kKinds] = {};
  if (!Get_spInspectedItem()) return;
  const boost::shared_ptr<QvInspectorPage> spPage = m_spInspectorSheet->Get_spPage(Get_ziActiveTab());
  if (!spPage) return;
  for (int i = 0; i < spPage->m_nEntries; ++i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = spPage->Get_spEntry(i);
    if (!spEntry) continue;
    const int k = spEntry->m_eUIControl;
    if (k < 0 || k >= kKinds) continue;
    if (anCount[k] >= kSlots) break;
    InspEntry_To_UIObject(spEntry, k, anCount[k]++);
  }
}

void QvFloatingBox_INSPECTOR::OnRefreshFields() {
  if (const boost::shared_ptr<QvItem> spItem = Get_spInspectedItem()) {
    // The sheet is refilled without Reset and no widget is unbound or moved: this path is for
    // changed values on the page already shown.
    spItem->UpdateInspectorSheet(m_spInspectorSheet, false);
    RefreshActivePage();
  }
}

void QvFloatingBox_INSPECTOR::SetActivePage(int iPage) {
  // The present page and numbers outside the sheet are ignored: with 3 pages, 0 to 2 are accepted.
  // The item is not asked again, since the sheet already holds its other pages.
  if (iPage == Get_ziActiveTab() || iPage < 0 || iPage >= m_spInspectorSheet->m_nPages) return;
  Set_ziActiveTab(iPage);
  // Must come before ApplyActivePage, which only binds. Without it, widgets the new page does not
  // use would stay visible and tied to entries of the old page.
  ResetControls();
  ApplyActivePage();
}

// ---- Binding and write-back ----

bool QvFloatingBox_INSPECTOR::InspEntry_To_UIObject(const boost::shared_ptr<QvInspectorEntry>& spEntry, int eKind,
                                                    int iSlot) {
  QvUIObject* p = Get_pControl(eKind, iSlot);
  if (!spEntry || !p) return false;
  // The link goes both ways: layout reaches the widget through the entry, and write-back reaches
  // the entry through the widget. Only the widget's side shares ownership; the entry holds a plain
  // pointer.
  spEntry->m_pUIObject = p;
  p->m_spInspectorEntry = spEntry;
  const QvInspectorEntry& e = *spEntry;
  switch (eKind) {
    case QV_UICONTROL_TEXT: p->SetLabel(e.m_wszLabel.c_str()); break;
    case QV_UICONTROL_INPUT:
      p->m_wszLegend = Get_wszInputText(e.m_eValueType, e.m_i, e.m_f, e.m_wsz);
      // For an input field the flag means read-only, and OnButton_TextField then opens no text
      // window.
      p->m_bReadOnly = e.m_b;
      break;
    case QV_UICONTROL_CHECK:
      p->SetLabel(e.m_wszLabel.c_str());
      p->SetValue(e.m_i);
      break;
    case QV_UICONTROL_BUTTON:
      p->SetLegend(e.m_wszLabel.c_str());
      // For a button the flag means disabled.
      if (p->m_bActive != (e.m_b ? 0 : 1)) {
        p->m_bActive = e.m_b ? 0 : 1;
        qvuiPostRefresh();
      }
      break;
    case QV_UICONTROL_POPUPBOX:
      static_cast<QvUIOneShot*>(p)->m_iChoice = e.m_i;
      // The arrow shares the popup's slot number and entry. For a "No"/"Yes" entry it is unbound
      // and hidden instead, since such a box flips without a menu.
      Bind_PopupArrow(spEntry, iSlot);
      break;
    case QV_UICONTROL_LISTBOX: {
      auto* pList = static_cast<QvUIListBox*>(p);
      // An empty m_wsz leaves the list's present choices alone and only moves the selection.
      // Otherwise the text is split into new choices, and the selection is set once more against
      // the new list.
      pList->Set_ziSel(e.m_i);
      if (!e.m_wsz.empty()) {
        e.Get_TokenizedValue_wsz(&pList->m_vwszEntries);
        pList->Set_ziSel(e.m_i);
      }
      break;
    }
    default:
      // Value type 0 means the colour is a palette index held in m_i; any other type takes red,
      // green and blue from m_color.
      if (e.m_eValueType == 0) {
        p->m_eSpecialUI = QV_SPECIALUI_SWATCH_PALETTE;
        p->m_eColorIndex = e.m_i;
      } else {
        p->m_eSpecialUI = QV_SPECIALUI_SWATCH_RGB;
        for (int i = 0; i < 3; ++i) p->m_dColour[i] = static_cast<double>(static_cast<float>(e.m_color[i]));
        // The widget's own swatch is made opaque here, whatever alpha the entry has.
        // OnRenderBtn_ColorBox draws from the entry, so the real alpha still shows.
        p->m_dColour[3] = 1.0;
      }
      break;
  }
  return true;
}

// The entries an applied entry names for refreshing, shown again from the sheet.
void QvFloatingBox_INSPECTOR::ShowRefreshedEntries(int ziTab, const QvInspectorEntry& applied) {
  // The names are entry numbers on the page. Each is looked up in the sheet the item has just
  // changed and written to the slot recorded when the page was applied, so a dependent field
  // changes without the page being rebuilt.
  for (int j = 0; j < applied.m_nRefresh; ++j) {
    const int ziEntry = applied.Get_refresh(j);
    const boost::shared_ptr<QvInspectorEntry> spShown = m_spInspectorSheet->GetInspectorPageEntry(ziTab, ziEntry);
    if (!spShown) {
      // The item's page names an entry it does not hold: its own fault, the others are shown.
      QvSystemLog::Warning(L"Inspector: entry " + std::to_wstring(ziEntry) + L" to refresh is not on page " +
                           std::to_wstring(ziTab));
      continue;
    }
    InspEntry_To_UIObject(spShown, spShown->m_eUIControl, Get_iEntrySlot(ziEntry));
  }
}

bool QvFloatingBox_INSPECTOR::UIObject_To_InspEntry(QvUIObject* pWidget, int eKind, bool* pbUpdates) {
  const int ziTab = Get_ziActiveTab();
  const boost::shared_ptr<QvItem> spItem = Get_spInspectedItem();
  if (!spItem || !pWidget) return false;
  const boost::shared_ptr<QvInspectorEntry> spEntry = pWidget->m_spInspectorEntry;
  if (!spEntry) return false;
  // The edit is made on a scratch copy. The sheet's entry keeps its old value meanwhile, which is
  // where a field gets its text back when the typed one is refused.
  const boost::shared_ptr<QvInspectorEntry> spTemp = QvInspectorEntry::Get_spTempEntry(QV_TEMPENTRY_APPLY);
  *spTemp = *spEntry;
  // A disabled entry is never applied.
  if (!spTemp->m_bEnabled) return false;
  // Every value typed, checked or chosen is a step of the history: a title or a number typed
  // into a field was once an edit no undo took back, and the undo after it undid the step before.
  const bool bUndoable = eKind == QV_UICONTROL_INPUT || eKind == QV_UICONTROL_CHECK || eKind == QV_UICONTROL_POPUPBOX ||
                         eKind == QV_UICONTROL_LISTBOX || eKind == QV_UICONTROL_COLORBOX;
  // A popup and a colour keep the entry as it was before they changed it; the others change only
  // the copy applied.
  if (bUndoable && !QvStlCommandInspector::Get_spInspEntry_BEFORE()) QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
  // Each kind keeps its new value in a different place of its widget, so the widget must already
  // hold the value when this is called. ApplyTextField, OnApply_PopupBox and
  // ApplyColorPanel_To_InspEntry set it first.
  switch (eKind) {
    case QV_UICONTROL_INPUT:
      // Text that is no number leaves the value as it was, and the field shows that value again.
      if (!Get_bInputText_To_Value(spTemp->m_eValueType, pWidget->m_wszLegend, &spTemp->m_i, &spTemp->m_f,
                                   &spTemp->m_wsz)) {
        pWidget->m_wszLegend = Get_wszInputText(spEntry->m_eValueType, spEntry->m_i, spEntry->m_f, spEntry->m_wsz);
        qvuiPostRefresh();
        return false;
      }
      break;
    case QV_UICONTROL_CHECK:
      pWidget->re_eval();
      spTemp->m_i = pWidget->Get_iValue();
      // The value type is set to 0 to say that the value is the integer in m_i; popups and lists
      // do the same below.
      spTemp->m_eValueType = 0;
      break;
    case QV_UICONTROL_POPUPBOX:
      spTemp->m_i = static_cast<QvUIOneShot*>(pWidget)->m_iChoice;
      spTemp->m_eValueType = 0;
      break;
    case QV_UICONTROL_LISTBOX:
      spTemp->m_i = static_cast<QvUIListBox*>(pWidget)->m_ziSel;
      spTemp->m_eValueType = 0;
      break;
    case QV_UICONTROL_COLORBOX:
      for (int i = 0; i < 4; ++i) spTemp->m_color[i] = pWidget->m_dColour[i];
      break;
    default: break;  // a button press goes to the item as it stands
  }
  // Taken before the item sees the entry, so the history gets the value the user entered. The
  // command runs after the item has applied it and finds both copies in place.
  if (bUndoable) QvStlCommandInspector::Copy_spInspEntry_AFTER(spTemp);
  const bool bRefresh = spItem->ApplyInspectorPageEntry(m_spInspectorSheet, ziTab, spTemp, QvItem::kRefill,
                                                        QvItem::kSpareFlag, QvItem::kPanelEdit);
  if (bUndoable)
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"inspector", L"zientry," + std::to_wstring(spTemp->m_ziEntry));
  // Has to follow Execute. A BEFORE copy that stayed behind would be taken for the next edit's,
  // because the copy above is made only when none is set.
  QvStlCommandInspector::Reset_spInspEntry_BEFORE_and_AFTER();
  if (bRefresh) ShowRefreshedEntries(ziTab, *spTemp);
  SetRefreshFlags(spTemp->m_eRefreshCondition, pbUpdates);
  return true;
}

void QvFloatingBox_INSPECTOR::OnButtonClicked(QvUIObject* pWidget, bool* pbUpdates) {
  if (m_bMinimized || m_bRebuilding || !pWidget || !pWidget->m_spInspectorEntry) return;
  const int eKind = pWidget->m_spInspectorEntry->m_eUIControl;
  // The test relies on the order of the kinds in the enum. A button passes too: it reaches the
  // item with its entry unchanged and leaves no step in the history.
  if (eKind >= QV_UICONTROL_INPUT && eKind <= QV_UICONTROL_COLORBOX) UIObject_To_InspEntry(pWidget, eKind, pbUpdates);
}

// ---- Platform edits ----

void QvFloatingBox_INSPECTOR::OnButton_TextField(QvUIObject* pWidget) {
  if (!pWidget || pWidget->m_bReadOnly || !pWidget->m_spInspectorEntry) return;
  // The text comes back later through ApplyTextField, so the field being edited is noted before
  // the window opens. It is a plain pointer, which the destructor clears if the box goes first.
  QvStlCommandTextField::Set_pUIObject_TextField(pWidget);
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  os.OSTextField_Set_bTextFieldWindowVisible(true);
  os.OSTextField_Set_wszText(pWidget->m_wszLegend);
}

bool QvFloatingBox_INSPECTOR::ApplyTextField(QvUIObject* pWidget, const std::wstring& wszText) {
  if (!pWidget) return false;
  // The legend is set first because UIObject_To_InspEntry reads the text from there. If the text
  // is refused, that method puts the old one back and the result is false.
  pWidget->m_wszLegend = wszText;
  qvuiPostRefresh();
  // Fields of other boxes come through here too. For them the new legend is the whole effect, and
  // their own box deals with the value.
  if (pWidget->m_eFloatingBox != QV_FLOATINGBOX_INSPECTOR) return true;
  QvFloatingBox_INSPECTOR* pInspector = Inspector();
  if (!pInspector) return false;
  bool abUpdates[QV_UIUPDATE_COUNT] = {};
  const bool bApplied = pInspector->UIObject_To_InspEntry(pWidget, QV_UICONTROL_INPUT, abUpdates);
  // Harmless after a refused edit: the flags are raised only at the end of a successful one, so
  // none is set then.
  RunUpdates(abUpdates);
  return bApplied;
}

void QvFloatingBox_INSPECTOR::OnButton_PopupBox(QvUIObject* pWidget) {
  if (!pWidget || !pWidget->m_spInspectorEntry) return;
  const boost::shared_ptr<QvInspectorEntry> spEntry = pWidget->m_spInspectorEntry;
  if (spEntry->m_bNoYesPopup) {
    // A "No"/"Yes" choice is a check box: a click flips it, no menu.
    OnApply_PopupBox(pWidget, spEntry, spEntry->m_i == 1 ? 0 : 1);
    return;
  }
  // The entry's number identifies the press. OnRenderBtn_PopupBox compares the same number to draw
  // the box as pressed while its menu is open.
  const unsigned uClick = static_cast<unsigned>(spEntry->m_ziEntry);
  ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, uClick);
  const QvUIBox& b = pWidget->m_abox;
  const bool bEmpty = b.Get_bEmpty();
  const float x0 = bEmpty ? 0.0f : static_cast<float>(b.x1), y0 = bEmpty ? 0.0f : static_cast<float>(b.y1);
  const float w = bEmpty ? 0.0f : static_cast<float>(b.x2 - b.x1), h = bEmpty ? 0.0f : static_cast<float>(b.y2 - b.y1);
  // Heights grow upwards. With y0 = 100 and h = 20, a menu of 4 choices is opened at 120, the
  // upper edge of the box, and one of 3 choices at 100, the lower edge.
  const float y = spEntry->m_vwszPopupEntries.size() > 3 ? y0 + h : y0;
  // Must happen before the menu opens. OnChoice_ComboMenu compares the item, tab and entry noted
  // here with the present ones and refuses the choice if any of them differs.
  if (QvFloatingBox_INSPECTOR* pInspector = Inspector()) pInspector->Remember_ComboMenu(spEntry);
  QvOSDependent::OSView_ComboMenu_Set_spInspEntry(spEntry);
  QvOSDependent::OSView_ComboMenu_Set_pUIOneShot(pWidget);
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_INSPECTORCOMBO, x0 - 16.0f, y, w, false);
  // A menu left without a choice ends the press as well.
  if (ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, uClick)) ButtonClick_End();
}

void QvFloatingBox_INSPECTOR::OnApply_PopupBox(QvUIObject* pWidget, const boost::shared_ptr<QvInspectorEntry>& spEntry,
                                               int iChoice) {
  if (!pWidget || !spEntry) return;
  // The copy has to come before the next line, which overwrites the sheet's own entry.
  // UIObject_To_InspEntry would otherwise copy an entry that already holds the new choice, and
  // undo would have nothing to go back to.
  QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
  spEntry->m_i = iChoice;
  spEntry->m_eValueType = 0;
  // UIObject_To_InspEntry reads the choice from the widget, not from the entry, so both must
  // agree.
  if (auto* pOneShot = dynamic_cast<QvUIOneShot*>(pWidget)) pOneShot->m_iChoice = iChoice;
  QvFloatingBox_INSPECTOR* pInspector = Inspector();
  if (!pInspector) return;
  bool abUpdates[QV_UIUPDATE_COUNT] = {};
  // Going through OnButtonClicked keeps its guards: a box that is minimised or being rebuilt
  // applies nothing.
  pInspector->OnButtonClicked(pWidget, abUpdates);
  RunUpdates(abUpdates);
}

void QvFloatingBox_INSPECTOR::OnButton_ColorBox(QvUIObject* pWidget) {
  if (!pWidget || !pWidget->m_spInspectorEntry) return;
  const boost::shared_ptr<QvInspectorEntry> spEntry = pWidget->m_spInspectorEntry;
  // The panel reports colours later, through ApplyColorPanel_To_InspEntry, which knows its target
  // only from this pair. A click on another colour box simply replaces the pair.
  s_spInspEntry_color = spEntry;
  s_pUIObject_color = pWidget;
  // The press is not ended here, so the box keeps its blue frame while the panel edits it.
  ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, static_cast<unsigned>(spEntry->m_ziEntry));
  QvOSDependent::Get_spOSDependent()->OSPanelColor_Show(spEntry->m_color[0], spEntry->m_color[1], spEntry->m_color[2],
                                                         spEntry->m_color[3]);
}

void QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(double r, double g, double b, double a) {
  // A colour that arrives after ResetColorBoxPtrs has no target and is ignored.
  if (!s_spInspEntry_color || !s_pUIObject_color) return;
  QvFloatingBox_INSPECTOR* pInspector = Inspector();
  if (!pInspector) return;
  // The entry and its widget stay the ones edited while the page is rebuilt below.
  const boost::shared_ptr<QvInspectorEntry> spEntry = s_spInspEntry_color;
  QvUIObject* pWidget = s_pUIObject_color;
  // As with a popup, the old colour is saved before the entry itself is overwritten.
  QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
  const double rgba[4] = {r, g, b, a};
  // The widget must get the colour too, alpha included, since the write-back reads its four
  // components from there.
  for (int i = 0; i < 4; ++i) pWidget->m_dColour[i] = spEntry->m_color[i] = rgba[i];
  bool abUpdates[QV_UIUPDATE_COUNT] = {};
  pInspector->UIObject_To_InspEntry(pWidget, QV_UICONTROL_COLORBOX, abUpdates);
  // These three run for each colour whatever the entry's refresh condition asks for, with the
  // display lists reset before the redraw.
  for (const qvUIUpdate eCode : {QV_UIUPDATE_INSPECTOR, QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
    Update(eCode, 0);
}

void QvFloatingBox_INSPECTOR::ResetColorBoxPtrs() {
  s_spInspEntry_color.reset();
  s_pUIObject_color = nullptr;
}

// ---- Drawing ----

namespace {
// The widget's active box at the parent's offset, one pixel wider on the left.
struct Rect {
  float L, B, R, T;
};
// For x1 = 10, x2 = 110, y1 = 5, y2 = 25 and no offset the result is L = 9, B = 5, R = 110, T =
// 25, so 101 wide. An empty box gives a strip of no height.
Rect Get_rect(const QvUIObject* p, int dx, int dy) {
  const QvUIBox& b = p->m_abox;
  if (b.Get_bEmpty()) return {-1.0f, 0.0f, 0.0f, 0.0f};
  const float x0 = static_cast<float>(dx + b.x1), y0 = static_cast<float>(dy + b.y1);
  return {x0 - 1.0f, y0, x0 + static_cast<float>(b.x2 - b.x1), y0 + static_cast<float>(b.y2 - b.y1)};
}

// A popup value outside its choices is said once for each value, not at every frame.
void LogPopupError(const QvInspectorEntry* pEntry) {
  static std::wstring s_wszLast;
  std::wstring wsz;
  if (!pEntry) {
    wsz = L"No spInspEntry";
  } else {
    const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
    wsz = L"Popup error:     ItemType = " + (spSelected ? QvItem::Get_wszItemType(spSelected->Get_eItemType()) : L"NoType") +
          L"    ItemName = " + (spSelected ? spSelected->Get_wszName() : L"NoName") +
          L"    wszFirstPopupEntry = " + pEntry->Get_wszPopupEntry(0) + L"    zipopup_zientry = " +
          std::to_wstring(pEntry->m_i) + L",   nPopupEntries = " + std::to_wstring(pEntry->m_vwszPopupEntries.size());
  }
  if (wsz == s_wszLast) return;
  s_wszLast = wsz;
  QvSystemLog::Warning(wsz);
}
}  // namespace

void QvFloatingBox_INSPECTOR::OnRenderBtn_TextField(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget) return;
  const Rect r = Get_rect(pWidget, dx, dy);
  QvUIObject::Draw_GLTextureUI(QV_SUBTEX_TEXT_FIELD, pWidget->m_bReadOnly ? 0 : 1, r.L, r.B, r.R, r.T, false,
                               QvUIObject::m_fAlpha, 1, 1.0f, nullptr, false);
  // Created after the background, so it limits the text that follows: a legend longer than the
  // field is cut at its edges.
  const QvGLScissor scissor(r.L, r.B, r.R, r.T);
  pWidget->SetColour(4, 0.0f, 0.0f, 0.0f, 1.0f);
  pWidget->DrawLegend(dx, dy);
}

void QvFloatingBox_INSPECTOR::OnRenderBtn_PopupBox(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget) return;
  const Rect r = Get_rect(pWidget, dx, dy);
  const QvInspectorEntry* pEntry = pWidget->m_spInspectorEntry.get();
  if (pEntry && pEntry->m_bNoYesPopup) {
    // The tick box is a square with a one pixel margin: a field 20 high gives a side of 18, at the
    // left end whatever the width.
    const float s = r.T - r.B - 2.0f;
    QvUniDrawer::Draw_CheckBox_GL(pEntry->m_i == 1, r.L + 1.0f, r.B + 1.0f, r.L + 1.0f + s, r.B + 1.0f + s,
                                  m_eActiveFloatingBox == QV_FLOATINGBOX_INSPECTOR, false);
    return;
  }
  const bool bClicked =
      ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, pEntry ? static_cast<unsigned>(pEntry->m_ziEntry) : 0u);
  QvUIObject::Draw_GLTextureUI(QV_SUBTEX_INSPECTOR_FIELD, 0, r.L, r.B, r.R, r.T, false, QvUIObject::m_fAlpha,
                               bClicked ? 2 : 1, 1.0f, nullptr, false);
  std::wstring wszText = L"Error";
  // Without an entry the value is -1, which fails the range test below, so the box shows "Error"
  // and the reason is logged.
  const int v = pEntry ? pEntry->m_i : -1;
  if (pEntry && v >= 0 && static_cast<size_t>(v) < pEntry->m_vwszPopupEntries.size()) {
    wszText = pEntry->m_vwszPopupEntries[static_cast<size_t>(v)];
    // Tabs are replaced only in this copy for drawing; the entry keeps its text.
    std::replace(wszText.begin(), wszText.end(), L'\t', L' ');
  } else {
    LogPopupError(pEntry);
  }
  const QvGLScissor scissor(r.L, r.B, r.R, r.T);
  const float c = QvUniDrawer::Get_fPopupValueGrey(bClicked);
  // A choice whose text contains a star character is drawn as a rating. The number of the choice,
  // not the text, is handed to DrawRatingStars.
  if (wszText.find(L'\u2605') != std::wstring::npos)
    QvUniDrawer::DrawRatingStars(v, r.L + 18.0f, r.B + 3.0f, r.R - 18.0f, r.T - 1.0f, c, c, c, 1.0f, false, 2);
  else
    QvUniDrawer::Draw_TextRect(wszText.c_str(), QV_TEXTALIGN_CENTERED, r.L, r.B, r.R, r.T, c, c, c, 1.0f, nullptr,
                               11.0f);
}

void QvFloatingBox_INSPECTOR::OnRenderBtn_ColorBox(QvUIObject* pWidget, int dx, int dy, void*) {
  if (!pWidget || !pWidget->m_spInspectorEntry) return;
  const QvInspectorEntry& e = *pWidget->m_spInspectorEntry;
  const Rect r = Get_rect(pWidget, dx, dy);
  if (ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, static_cast<unsigned>(e.m_ziEntry))) {
    float fAlpha = 1.0f;
    // Three quads, each one pixel larger than the last, with alpha 1, then about 0.67, then about
    // 0.33, make a glow that fades outwards. They come first so that the swatch covers their
    // middle.
    for (int i = 1; i <= 3; ++i, fAlpha -= 0.33333334f) {
      const float f = static_cast<float>(i);
      QvUniDrawer::SolidQuad(r.L - f, r.B - f, r.R + f, r.T + f, 0.23f, 0.5f, 0.87f, fAlpha, QV_BACKDRAWTYPE_FLAT, 0.0f,
                             0.0f, 0.0f, static_cast<qvStipplePattern>(1));
    }
  }
  // The layers depend on this order. The black quad fills the whole rectangle and the next two are
  // inset by one pixel, which leaves a black outline; the checkered board lies under the colour so
  // that a partly transparent one can be recognised.
  QvUniDrawer::FlatQuad_GL_2D(0.0f, 0.0f, 0.0f, 1.0f, r.L, r.B, r.R, r.T);
  const double aWhite[4] = {1, 1, 1, 1}, aGrey[4] = {0.8, 0.8, 0.8, 1};
  QvUniDrawer::DrawCheckeredBoard(aWhite, aGrey, 8.0f, r.L + 1.0f, r.B + 1.0f, r.R - 1.0f, r.T - 1.0f);
  QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(e.m_color[0]), static_cast<float>(e.m_color[1]),
                              static_cast<float>(e.m_color[2]), static_cast<float>(e.m_color[3]), r.L + 1.0f, r.B + 1.0f,
                              r.R - 1.0f, r.T - 1.0f);
}
