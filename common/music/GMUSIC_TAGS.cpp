// Tag lists: construction and copying, the entry queries and edits, and the inspector page.
#include "music/GMUSIC_TAGS.h"

#include <algorithm>

#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

namespace {

// Takes an int because kinds also arrive as plain numbers from the inspector; whatever indexes
// m_vwszTagEntries by a passed-in kind has to pass this test first.
bool ValidKind(int eKind) { return eKind >= 0 && eKind < QV_TAGKIND_COUNT; }

constexpr int kTagsPage = 0;  // "Main", the tags' one page
// Positions of the controls in the kMain rows of UpdateInspectorSheet; 0 and 2 are the labels
// "Kind:" and "Entry:". Moving a row there means changing these numbers too.
enum : int { kEntryKind = 1, kEntryIndex = 3, kEntryText = 4, kEntryAdd = 5, kEntryDelete = 6 };

}  // namespace

// The names stand in the order of the qvTagKind values, since the kind itself is the index.
std::wstring QvTags::Get_wszTagKindName(qvTagKind eKind) {
  static const wchar_t* const s_awszNames[QV_TAGKIND_COUNT] = {L"Author",      L"About", L"Comment", L"Influence",
                                                               L"Arrangement", L"Tag",   L"Video"};
  return ValidKind(eKind) ? s_awszNames[eKind] : L"";
}

QvTags::QvTags(const wchar_t* wszText) : QvTags(QV_ITEMTYPE_TAGS, wszText) {}

QvTags::QvTags(const QvTags& source) : QvTags(QV_ITEMTYPE_TAGS, source) {}

QvTags::QvTags(qvItemType eType, const wchar_t* wszText)
    : QvItem(eType), m_eActiveTagKind(QV_TAGKIND_TAG), m_ziActiveTagEntry(0) {
  // In a constructor this runs the Reset of QvTags, not that of a derived class, which is why the
  // QvDemoTask constructor calls Init_fBeats itself.
  Reset(wszText, boost::shared_ptr<QvItem>());
}

QvTags::QvTags(qvItemType eType, const QvTags& source)
    : QvItem(eType), m_eActiveTagKind(QV_TAGKIND_TAG), m_ziActiveTagEntry(0) {
  // The null text adds no entry and sets no modified mark; the null parent leaves the copy
  // unattached until its new owner calls Set_spParentItem.
  Reset(nullptr, boost::shared_ptr<QvItem>());
  m_vwszTagEntries = source.m_vwszTagEntries;
  m_eActiveTagKind = source.m_eActiveTagKind;
  m_ziActiveTagEntry = source.m_ziActiveTagEntry;
}

// The parent link and the boxes stay this list's own, and the modified mark is left to the caller.
QvTags& QvTags::operator=(const QvTags& source) {
  if (this == &source) return *this;
  m_vwszTagEntries = source.m_vwszTagEntries;
  m_eActiveTagKind = source.m_eActiveTagKind;
  m_ziActiveTagEntry = source.m_ziActiveTagEntry;
  return *this;
}

void QvTags::Reset(const wchar_t* wszText, boost::shared_ptr<QvItem> spParent) {
  for (std::vector<std::wstring>& vwsz : m_vwszTagEntries) vwsz.clear();
  // Null and empty differ here: an empty text that is not null still makes one entry, an empty
  // one.
  if (wszText) {
    m_vwszTagEntries[QV_TAGKIND_TAG].push_back(wszText);
    Set_bModified(true);
  }
  m_wpParentItem = spParent;
  m_eActiveTagKind = QV_TAGKIND_TAG;
  m_ziActiveTagEntry = 0;
}

boost::shared_ptr<QvItem> QvTags::Get_spNewCopy() { return NewCopy_As<QvTags>(); }

// Another item type, a demo step given to a tag list included, is left alone.
bool QvTags::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // The item types are compared because the cast below would also accept a QvDemoStep or
  // QvDemoTask, both being QvTags. A refused type and self-assignment both give true; false is
  // kept for null.
  if (spItem->Get_eItemType() != Get_eItemType() || spItem.get() == this) return true;
  if (const QvTags* pTags = dynamic_cast<const QvTags*>(spItem.get())) *this = *pTags;
  return true;
}

void QvTags::Set_spParentItem(boost::shared_ptr<QvItem> spParent) {
  m_wpParentItem = spParent;
  Set_bModified(true);
}

// Climbs the chain of parents: one selected ancestor is enough. A list whose parent is gone counts
// as not selected.
bool QvTags::Get_bParentSelected() {
  const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock();
  if (!spParent) return false;
  return spParent->m_bSelected || spParent->Get_bParentSelected();
}

// An invalid kind counts as having no entries, so callers that compare an index with this count
// never reach the array with a bad kind.
unsigned QvTags::Get_nTagEntries(qvTagKind eKind) const {
  if (!ValidKind(eKind)) return 0;
  return static_cast<unsigned>(m_vwszTagEntries[eKind].size());
}

std::wstring QvTags::Get_wszTagEntry(qvTagKind eKind, int zi) const {
  // The sign is tested before the cast, since the active index passed in here can be -1.
  if (zi < 0 || static_cast<unsigned>(zi) >= Get_nTagEntries(eKind)) return std::wstring();
  return m_vwszTagEntries[eKind][zi];
}

// Sets no modified mark and leaves the active index where it was; an invalid kind is ignored.
void QvTags::Add_wszTagEntry(qvTagKind eKind, const std::wstring& wszEntry) {
  if (ValidKind(eKind)) m_vwszTagEntries[eKind].push_back(wszEntry);
}

std::wstring QvTags::Get_wszActiveTagEntry() const { return Get_wszTagEntry(m_eActiveTagKind, m_ziActiveTagEntry); }

void QvTags::Set_wszActiveTagEntry(const std::wstring& wszText) {
  if (m_ziActiveTagEntry < 0 || static_cast<unsigned>(m_ziActiveTagEntry) >= Get_nTagEntries(m_eActiveTagKind)) return;
  m_vwszTagEntries[m_eActiveTagKind][m_ziActiveTagEntry] = wszText;
}

// Goes by text, so of two equal entries the first is removed. The active index is only clamped,
// not shifted: with A, B, C and index 2, deleting A leaves B, C and index 1, still C; with index
// 1, deleting A leaves index 1, which now names C instead of B.
bool QvTags::TagEntry_Delete(const std::wstring& wszText, qvTagKind eKind) {
  if (!ValidKind(eKind)) return false;
  std::vector<std::wstring>& vwszKind = m_vwszTagEntries[eKind];
  const auto it = std::find(vwszKind.begin(), vwszKind.end(), wszText);
  if (it == vwszKind.end()) return false;
  vwszKind.erase(it);
  // Measured on the active kind, which need not be eKind. The count is made an int before 1 is
  // taken off, so an empty kind gives -1 rather than a wrapped unsigned value.
  const int ziLast = static_cast<int>(Get_nTagEntries(m_eActiveTagKind)) - 1;
  if (m_ziActiveTagEntry > ziLast) m_ziActiveTagEntry = ziLast;
  Set_bModified(true);
  return true;
}

// Entries must equal the text as a whole, case included. An invalid eKind without bAllKinds
// matches no list and gives false.
bool QvTags::SearchTags(const std::wstring& wszText, qvTagKind eKind, bool bAllKinds) const {
  for (int e = 0; e < QV_TAGKIND_COUNT; ++e) {
    if (!bAllKinds && e != eKind) continue;
    const std::vector<std::wstring>& vwsz = m_vwszTagEntries[e];
    if (std::find(vwsz.begin(), vwsz.end(), wszText) != vwsz.end()) return true;
  }
  return false;
}

// The comma depends on the position, not on what was already written: "a", "", "b" gives "a,b",
// while "", "b" gives ",b". Set_wszTagEntrySum drops the empty part on reading back. An entry that
// itself holds a comma comes back as two.
std::wstring QvTags::Get_wszTagEntrySum(qvTagKind eKind) const {
  std::wstring wszSum;
  for (unsigned zi = 0; zi < Get_nTagEntries(eKind); ++zi) {
    const std::wstring& wszEntry = m_vwszTagEntries[eKind][zi];
    if (wszEntry.empty()) continue;
    if (zi > 0) wszSum += L",";
    wszSum += wszEntry;
  }
  return wszSum;
}

void QvTags::Set_wszTagEntrySum(qvTagKind eKind, const std::wstring& wszSum) {
  if (!ValidKind(eKind)) return;
  std::vector<std::wstring>& vwszEntries = m_vwszTagEntries[eKind];
  vwszEntries.clear();
  std::size_t ziStart = 0;
  // With "a,,b" (size 4) the start goes 0, 2, 3, 5: "a" is stored, the empty part at 2 skipped,
  // "b" stored, and 5 ends the loop. An empty string runs once and stores nothing.
  while (ziStart <= wszSum.size()) {
    // find gives npos when no comma is left; the minimum turns that into the end of the string, so
    // the last part needs no case of its own.
    const std::size_t ziComma = std::min(wszSum.find(L',', ziStart), wszSum.size());
    if (ziComma > ziStart) vwszEntries.push_back(wszSum.substr(ziStart, ziComma - ziStart));
    ziStart = ziComma + 1;
  }
}

void QvTags::Draw_Screen_HitBBox() {
  m_bbox[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

QvBBox* QvTags::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_bbox[k] : nullptr;
}

bool QvTags::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The page is built only on a sheet that has none; later calls refill the same controls, so this
  // method serves both for opening and for refreshing.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"Kind:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 2, 4},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 2, 4, 4},
                                           {L"Entry:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 2, 4, 4},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 0, 4, 4},
                                           {L"Add", QV_UICONTROL_BUTTON, QV_UIREFRESH_NONE, 3, 0, 2, 4},
                                           {L"Delete", QV_UICONTROL_BUTTON, QV_UIREFRESH_NONE, 3, 2, 4, 4}};
    sheet.Add_spPage_FromRows(L"Main", kMain, 7);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Tags" : L"Tags";
  sheet.SetInspectorPageEntry_BeginPopupEntry(kTagsPage, kEntryKind);
  for (int e = 0; e < QV_TAGKIND_COUNT; ++e)
    sheet.SetInspectorPageEntry_AddPopupEntry(kTagsPage, kEntryKind,
                                              Get_wszTagKindName(static_cast<qvTagKind>(e)).c_str());
  sheet.SetInspectorPageEntry_i(kTagsPage, kEntryKind, m_eActiveTagKind);
  // The popup is begun anew on each fill because its choices depend on the active kind and on
  // earlier adds and deletes.
  sheet.SetInspectorPageEntry_BeginPopupEntry(kTagsPage, kEntryIndex);
  for (unsigned zi = 0; zi < Get_nTagEntries(m_eActiveTagKind); ++zi)
    sheet.SetInspectorPageEntry_AddPopupEntry(kTagsPage, kEntryIndex, m_vwszTagEntries[m_eActiveTagKind][zi].c_str());
  sheet.SetInspectorPageEntry_i(kTagsPage, kEntryIndex, m_ziActiveTagEntry);
  sheet.SetInspectorPageEntry_wsz(kTagsPage, kEntryText, Get_wszActiveTagEntry().c_str());
  // Both buttons change which entry is active, so the entry popup and the text input are tied to
  // them for refreshing.
  for (const int ziButton : {kEntryAdd, kEntryDelete}) {
    sheet.SetInspectorPageEntry_AddRefresh(kTagsPage, ziButton, kEntryIndex);
    sheet.SetInspectorPageEntry_AddRefresh(kTagsPage, ziButton, kEntryText);
  }
  return true;
}

// Each edit acts on the active kind and index, which the popups move and the other controls use.
// The result is true whatever the page or entry; a foreign page or a null entry skips straight to
// the refill.
bool QvTags::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                     bool /*bFromPanel*/) {
  if (ziPage == kTagsPage && spEntry) {
    switch (spEntry->m_ziEntry) {
      case kEntryKind:
        // A kind outside the seven would index past the lists: a stale or forged edit changes nothing.
        if (ValidKind(spEntry->m_i)) {
          // The index is kept, so it may lie past the end of the new kind; the text then reads as
          // empty and typing into it changes nothing until an entry is chosen or added.
          m_eActiveTagKind = static_cast<qvTagKind>(spEntry->m_i);
          Set_bModified(true);
        }
        break;
      case kEntryIndex:
        // Stored unchecked; Get_wszActiveTagEntry and Set_wszActiveTagEntry test the range when
        // they use it.
        m_ziActiveTagEntry = spEntry->m_i;
        Set_bModified(true);
        break;
      case kEntryText:
        Set_wszActiveTagEntry(spEntry->m_wsz);
        break;
      case kEntryAdd:
        m_vwszTagEntries[m_eActiveTagKind].push_back(L"NewEntry");
        Set_bModified(true);
        // The new entry becomes the active one, so the text typed next replaces "NewEntry".
        m_ziActiveTagEntry = static_cast<int>(m_vwszTagEntries[m_eActiveTagKind].size()) - 1;
        Set_bModified(true);
        break;
      case kEntryDelete:
        TagEntry_Delete(Get_wszTagEntry(m_eActiveTagKind, m_ziActiveTagEntry), m_eActiveTagKind);
        break;
      default:
        break;
    }
  }
  // Runs after the edit so that the sheet shows the new kind, index and texts; refilling this way
  // sets the title for a single list.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

boost::shared_ptr<QvItem> QvDemoStep::Get_spNewCopy() { return NewCopy_As<QvDemoStep>(); }

QvDemoTask::QvDemoTask(const wchar_t* wszText) : QvTags(QV_ITEMTYPE_DEMO_TASK, wszText) { Init_fBeats(); }

// The beat values are set up again after the list is emptied; a plain QvTags or QvDemoStep reset
// leaves them alone.
void QvDemoTask::Reset(const wchar_t* wszText, boost::shared_ptr<QvItem> spParent) {
  QvTags::Reset(wszText, spParent);
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvDemoTask::Get_spNewCopy() { return NewCopy_As<QvDemoTask>(); }
