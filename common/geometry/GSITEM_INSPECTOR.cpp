// The inspector page every item shows when its kind has none of its own: one "Main" page with the
// item's name, read-only, and the sheet title that tells one item from several.
#include "geometry/GSITEM.h"

#include "geometry/QvInspectorSheet.h"

namespace {

constexpr int kItemPage = 0;  // "Main", the item's base page, its name
// The entries of the base page.
enum : int { QV_MAINPAGE_NAME_LABEL = 0, QV_MAINPAGE_NAME = 1 };

}  // namespace

bool QvItem::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    // A page left half-built elsewhere must not shift the entry numbers.
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    spPage->Add_spEntry(L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
    spPage->Add_spEntry(L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3);
    spSheet->Add_spPage(spPage);
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Items" : L"Items";
  spSheet->SetInspectorPageEntry_wsz(kItemPage, QV_MAINPAGE_NAME, Get_wszName().c_str());
  spSheet->SetInspectorPageEntry_b(kItemPage, QV_MAINPAGE_NAME, true);
  return true;
}

// The base page is read-only: nothing of the entry is applied, the sheet is only refilled.
bool QvItem::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                     bool /*bFromPanel*/) {
  if (!spEntry) return false;
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
