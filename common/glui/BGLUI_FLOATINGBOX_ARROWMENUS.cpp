// The arrow popup menus the boxes share: the song structures, the section kinds, the section
// tracks and an inspector entry's choices, each a popup menu of the widget layer that an arrow
// button opens beside itself. One is up at a time; a choice of the entry menu is an undoable
// inspector edit, refused when the Inspector has moved on since the menu was built.
//
// Sections:
// ---- Building ----
// ---- Showing ----
// ---- Choosing ----
#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvDevice.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/QvSystemInfo.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIAUX.h"
#include "glui/BGLUI_UIGROUP.h"
#include "glui/BGLUI_UIONESHOT.h"
#include "glui/BGLUI_UISTATE.h"
#include "music/GMUSIC_UTILS.h"

#include <boost/weak_ptr.hpp>

#include <algorithm>

QvUIPopupMenu* QvFloatingBox::m_pUIArrowPopupMenu[QvFloatingBox::kArrowMenus] = {};
QvUIPopupMenu* QvFloatingBox::m_pActivePoppedMenu = nullptr;

namespace {

constexpr int kEntryMenu = 4;
// The owner kind of the menus' items (the Timeline's), the TXF font and glyph of their blank icon.
constexpr int kItemOwner = 2;
constexpr int kItemFont = 13;
// An entry menu takes at most this many choices.
constexpr unsigned kMaxChoices = 256;
// Where a menu that would start too low is put, and the lowest start allowed.
constexpr int kLowestY = 23;
constexpr int kLowY = 28;

// What the entry menu was built for: its entry and the item and page the Inspector showed.
struct qvEntryMenuBuilt {
  boost::weak_ptr<QvInspectorEntry> wpEntry;
  boost::weak_ptr<QvItem> wpItem;
  int ziTab = -1;
  unsigned nChoices = 0;
};
qvEntryMenuBuilt& EntryMenuBuilt() {
  static qvEntryMenuBuilt s_built;
  return s_built;
}

QvFloatingBox_INSPECTOR* TheInspector() {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR);
  return dynamic_cast<QvFloatingBox_INSPECTOR*>(pInfo ? pInfo->m_spFloatingBox.get() : nullptr);
}

std::wstring EntryText(int eMenu, int n) {
  switch (eMenu) {
    case 1:
      return QvMusicUtils::Get_wszSongStructure(static_cast<qvSongStructure>(n), false);
    case 2:
      return QvMusicUtils::Get_wszSection(static_cast<qvSection>(n), false);
    default:
      return QvMusicUtils::Get_wszSectionTrack(static_cast<qvSectionTrack>(n), false);
  }
}
constexpr int kEntries[4] = {0, 6, 7, 8};

void AddItem(QvUIPopupMenu* pMenu, int eMenu, unsigned n, const std::wstring& wszText, void* pUserData) {
  pMenu->add_item(QvStringConvert::wconvert(wszText).c_str(), kItemOwner, static_cast<unsigned>(eMenu), n, 0,
                  QvFloatingBox::OnClickArrowMenuEntry, pUserData, QV_SPECIALUI_NONE, kItemFont, ' ', false);
}

bool Shown(const QvUIObject* p) { return p && p->m_bVisible; }

}  // namespace

// ---- Building ----

void QvFloatingBox::AllocArrowPopupMenus(const boost::shared_ptr<QvInspectorEntry>& spEntry, QvUIObject* pComboBox) {
  // The menus are widgets: none can exist before the layer runs.
  if (!qvuiIsStarted() || qvuiNoLiveInterface()) return;
  for (int eMenu = 1; eMenu < kArrowMenus; ++eMenu) {
    if (m_pUIArrowPopupMenu[eMenu]) continue;
    if (eMenu < kEntryMenu) {
      auto* pMenu = new QvUIPopupMenu(5, 5);
      pMenu->m_bVisible = 0;
      // Items stack upwards as they are added: the last first leaves the first at the top.
      for (int n = kEntries[eMenu] - 1; n >= 0; --n)
        AddItem(pMenu, eMenu, static_cast<unsigned>(n), EntryText(eMenu, n), nullptr);
      pMenu->close();
      m_pUIArrowPopupMenu[eMenu] = pMenu;
      continue;
    }
    if (!spEntry) continue;
    // The entry's own choices, as the platform's combo menu lists them: both menus agree, and a
    // choice is the position the menu was built with.
    const unsigned nChoices = static_cast<unsigned>(std::min<size_t>(spEntry->m_vwszPopupEntries.size(), kMaxChoices));
    auto* pMenu = new QvUIPopupMenu(5, 5);
    pMenu->m_bVisible = 0;
    pMenu->m_pUserData = pComboBox;
    for (unsigned n = nChoices; n-- > 0;) AddItem(pMenu, eMenu, n, spEntry->Get_wszPopupEntry(n), pComboBox);
    pMenu->close();
    m_pUIArrowPopupMenu[eMenu] = pMenu;
    qvEntryMenuBuilt& built = EntryMenuBuilt();
    built.wpEntry = spEntry;
    built.wpItem = QvFloatingBox_INSPECTOR::Get_spInspectedItem();
    const QvFloatingBox_INSPECTOR* pInspector = TheInspector();
    built.ziTab = pInspector ? pInspector->Get_ziActiveTab() : -1;
    built.nChoices = nChoices;
  }
}

void QvFloatingBox::ReAllocArrowPopupMenu(int eIndex, const boost::shared_ptr<QvInspectorEntry>& spEntry,
                                          QvUIObject* pComboBox) {
  if (eIndex > 0 && eIndex < kArrowMenus && m_pUIArrowPopupMenu[eIndex]) {
    qvuiDeleteObject(m_pUIArrowPopupMenu[eIndex]);
    m_pUIArrowPopupMenu[eIndex] = nullptr;
  }
  AllocArrowPopupMenus(spEntry, pComboBox);
}

void QvFloatingBox::DeleteArrowPopupMenus() {
  // After the layer's own reset the widgets are gone with its tree; only the pointers are left.
  const bool bLayer = qvuiIsStarted();
  for (QvUIPopupMenu*& pMenu : m_pUIArrowPopupMenu) {
    if (pMenu && bLayer) qvuiDeleteObject(pMenu);
    pMenu = nullptr;
  }
  m_pActivePoppedMenu = nullptr;
  EntryMenuBuilt() = qvEntryMenuBuilt();
  QvItem::m_systemInfo.m_bDrawFaster = false;
}

// ---- Showing ----

void QvFloatingBox::Get_iArrowMenuPlace(int x, int y, int w, int h, int nViewWidth, int* px, int* py) {
  *px = x + w > nViewWidth ? x - w : x;
  *py = y - h >= kLowestY ? y - h : kLowY;
}

void QvFloatingBox::ShowArrowPopupMenu(int eIndex, bool bShow, int x, int y) {
  if (eIndex <= 0 || eIndex >= kArrowMenus || !m_pUIArrowPopupMenu[eIndex]) return;
  QvUIPopupMenu* pMenu = m_pUIArrowPopupMenu[eIndex];
  if (bShow) {
    const QvUIBox& b = pMenu->m_abox;
    const bool bEmpty = b.Get_bEmpty();
    int xMenu = 0, yMenu = 0;
    Get_iArrowMenuPlace(x, y, bEmpty ? 0 : b.Get_nWidth(), bEmpty ? 0 : b.Get_nHeight(), qvuiGetWindowWidth(), &xMenu,
                        &yMenu);
    pMenu->SetPosition(xMenu, yMenu);
    if (!pMenu->m_bVisible) {
      pMenu->m_bVisible = 1;
      qvuiPostRefresh();
    }
    qvuiMoveToLast(pMenu);
  } else if (pMenu->m_bVisible) {
    pMenu->m_bVisible = 0;
    qvuiPostRefresh();
  }
  QvItem::m_systemInfo.m_bDrawFaster = bShow;
  for (int e = 1; e < kArrowMenus; ++e) {
    QvUIPopupMenu* pOther = m_pUIArrowPopupMenu[e];
    if (e == eIndex || !Shown(pOther)) continue;
    pOther->m_bVisible = 0;
    qvuiPostRefresh();
  }
  Update(QV_UIUPDATE_REDRAW, 0);
  QvObject::m_Device.LetBreathes();
}

void QvFloatingBox::OnButton_ArrowMenu(QvUIObject* pButton) {
  if (!pButton) return;
  QvObject::m_Device.LetBreathes();
  const int eIndex = pButton->m_iControlId;
  auto* pComboBox = static_cast<QvUIObject*>(pButton->m_pUserData);
  if (eIndex == kEntryMenu && pButton->m_eFloatingBox == QV_FLOATINGBOX_INSPECTOR && pComboBox &&
      (pComboBox->GetType() & QV_UITYPE_COMBOBOX)) {
    if (pButton->m_spInspectorEntry) ReAllocArrowPopupMenu(kEntryMenu, pButton->m_spInspectorEntry, pComboBox);
    // Below the combo box's arrow: its right end less half its height.
    const QvUIBox& b = pComboBox->m_abox;
    const bool bEmpty = b.Get_bEmpty();
    const int x0 = bEmpty ? 0 : b.x1, y0 = bEmpty ? 0 : b.y1;
    const int w = bEmpty ? 0 : b.Get_nWidth(), h = bEmpty ? 0 : b.Get_nHeight();
    const int x = x0 + w - h / 2, y = y0;
    if (x != 0 || y != 0) {
      ShowArrowPopupMenu(kEntryMenu, true, x, y);
      return;
    }
  }
  // The menus go with a resize of the view; the first arrow pressed after it builds them again.
  AllocArrowPopupMenus(nullptr, nullptr);
  const QvUIBox& b = pButton->m_abox;
  const bool bEmpty = b.Get_bEmpty();
  ShowArrowPopupMenu(eIndex, true, bEmpty ? 0 : b.x1, bEmpty ? 0 : b.y1);
}

QvUIPopupMenu* QvFloatingBox::GetPoppedArrowMenu() {
  for (int e = 1; e < kArrowMenus; ++e)
    if (Shown(m_pUIArrowPopupMenu[e])) return m_pUIArrowPopupMenu[e];
  return nullptr;
}

QvUIPopupMenu* QvFloatingBox::GetActivePoppedMenu() {
  // The inspector's own combo menu is the platform's, never one of the layer's.
  m_pActivePoppedMenu = GetPoppedArrowMenu();
  if (!m_pActivePoppedMenu) QvItem::m_systemInfo.m_bDrawFaster = false;
  return m_pActivePoppedMenu;
}

bool QvFloatingBox::TrackMenusFlyOver(int x, int y) {
  QvUIPopupMenu* pMenu = GetPoppedArrowMenu();
  if (!pMenu) return false;
  pMenu->TrackMenusFlyOver(x, y);
  return true;
}

// ---- Choosing ----

void QvFloatingBox::OnClickArrowMenuEntry(QvUIObject* pItem) {
  if (!pItem) return;
  const int eIndex = pItem->m_iControlId;
  const unsigned n = pItem->m_uIconParam;
  ShowArrowPopupMenu(eIndex, false, 0, 0);
  if (eIndex != kEntryMenu) return;
  auto* pComboBox = static_cast<QvUIObject*>(pItem->m_pUserData);
  if (!pComboBox || !(pComboBox->GetType() & QV_UITYPE_COMBOBOX) || !pComboBox->m_spInspectorEntry) return;
  const boost::shared_ptr<QvInspectorEntry> spEntry = pComboBox->m_spInspectorEntry;
  // A menu built for another entry, item or page is stale: the same widgets may now show another
  // item's value, which a choice of the old list must not set.
  const qvEntryMenuBuilt& built = EntryMenuBuilt();
  const QvFloatingBox_INSPECTOR* pInspector = TheInspector();
  if (built.wpEntry.lock() != spEntry || built.wpItem.lock() != QvFloatingBox_INSPECTOR::Get_spInspectedItem() ||
      built.ziTab != (pInspector ? pInspector->Get_ziActiveTab() : -1) || n >= built.nChoices ||
      n >= spEntry->m_vwszPopupEntries.size())
    return;
  // The combo box's field shows the choice; the entry's own box, when it has one, takes the edit.
  QvFloatingBox_INSPECTOR::OnApply_PopupBox(spEntry->m_pUIObject ? spEntry->m_pUIObject : pComboBox, spEntry,
                                            static_cast<int>(n));
  if (auto* pCombo = dynamic_cast<QvUIAuxComboBox*>(pComboBox)) pCombo->m_iCurrItem = static_cast<int>(n);
  if (auto* pGroup = dynamic_cast<QvUIGroup*>(pComboBox)) {
    for (QvUIObject* p = pGroup->m_pFirstChild; p; p = p->m_pNext) {
      if (!(p->GetType() & QV_UITYPE_INPUT)) continue;
      // The choice's own text: the list the menu was built from, not the entry's comma text.
      p->SetValue(spEntry->Get_wszPopupEntry(n).c_str());
      break;
    }
  }
}
