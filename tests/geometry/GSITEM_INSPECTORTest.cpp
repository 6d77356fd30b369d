// The base inspector page of an item: built once per sheet, refreshed on every update, and
// refilled (not edited) when an edit comes back.
#include "geometry/QvInspectorSheet.h"

#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

// gtest constructs this anew for each test, so no name, page or title carries over from one test
// to the next.
struct InspectorPage : ::testing::Test {
  boost::shared_ptr<QvNamedItem> spItem = boost::make_shared<QvNamedItem>(QV_ITEMTYPE_CURVE, L"Apex");
  boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
};

}  // namespace

TEST_F(InspectorPage, TheMainPageHoldsTheNameLabelAndAReadOnlyNameField) {
  EXPECT_TRUE(spItem->UpdateInspectorSheet(spSheet, false));
  ASSERT_EQ(spSheet->m_nPages, 1);
  const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(0);
  EXPECT_EQ(spPage->m_wszTitle, L"Main");
  ASSERT_EQ(spPage->m_nEntries, 2);
  EXPECT_EQ(spSheet->m_wszTitle, L"Items");

  const boost::shared_ptr<QvInspectorEntry> spLabel = spPage->Get_spEntry(0);
  EXPECT_EQ(spLabel->m_wszLabel, L"Name:");
  EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
  EXPECT_EQ(spLabel->m_eRefreshCondition, QV_UIREFRESH_NONE);
  EXPECT_EQ(spLabel->m_ziRowFirst, 0);
  EXPECT_EQ(spLabel->m_ziColFirst, 0);
  // The end column is exclusive: the label takes column 0 (0 to 1) and the name field columns 1
  // and 2 (1 to 3), which together fill the 3 columns.
  EXPECT_EQ(spLabel->m_ziColEnd, 1);
  EXPECT_EQ(spLabel->m_nCols, 3);

  const boost::shared_ptr<QvInspectorEntry> spName = spPage->Get_spEntry(1);
  EXPECT_TRUE(spName->m_wszLabel.empty());
  EXPECT_EQ(spName->m_eUIControl, QV_UICONTROL_INPUT);
  EXPECT_EQ(spName->m_eRefreshCondition, QV_UIREFRESH_VIEW_BOXES);
  EXPECT_EQ(spName->m_ziRowFirst, 0);
  EXPECT_EQ(spName->m_ziColFirst, 1);
  EXPECT_EQ(spName->m_ziColEnd, 3);
  EXPECT_EQ(spName->m_wsz, L"Apex");
  EXPECT_EQ(spName->m_eValueType, 2);
  EXPECT_TRUE(spName->m_b);

  // The scratch page is shared by whoever builds a page, so it must be empty again once the sheet
  // has its own; entries left on it could end up in the next page built.
  const boost::shared_ptr<QvInspectorPage> spTemp = QvInspectorPage::Get_spTempPage();
  EXPECT_EQ(spTemp->m_nEntries, 0);
  EXPECT_TRUE(spTemp->m_wszTitle.empty());
}

TEST_F(InspectorPage, ASecondUpdateRefreshesWithoutRebuilding) {
  spItem->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Items");
  // Taken before the second update, this pointer shows that the entry is refreshed in place: the
  // sheet still returns the same object, now holding the new name.
  const boost::shared_ptr<QvInspectorEntry> spName = spSheet->GetInspectorPageEntry(0, 1);

  spItem->Set_wszName(L"Base");
  spItem->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 2);
  EXPECT_EQ(spSheet->m_wszTitle, L"Items");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1), spName);
  EXPECT_EQ(spName->m_wsz, L"Base");
}

// A leftover on the shared scratch page must not shift the base page's entries.
TEST_F(InspectorPage, AHalfBuiltScratchPageDoesNotLeakIntoTheSheet) {
  const boost::shared_ptr<QvInspectorPage> spTemp = QvInspectorPage::Get_spTempPage();
  spTemp->m_wszTitle = L"Leftover";
  // If this entry stayed, it would hold index 0 and push the name field from index 1 to 2, where
  // lookups by index would miss it.
  spTemp->Add_spEntry(L"Stale:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
  spItem->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 0)->m_wszLabel, L"Name:");
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 2);
}

TEST_F(InspectorPage, AnEditAppliesNothingAndRefillsOnlyWhenAsked) {
  spItem->UpdateInspectorSheet(spSheet, true);
  // A copy, so that changing the edit's text does not change the sheet's own entry.
  const boost::shared_ptr<QvInspectorEntry> spEdit = boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 1));
  spEdit->m_wsz = L"Renamed";
  // Three names are now in play: the sheet shows Apex, the item is called Moved and the edit says
  // Renamed. Whichever one turns up below tells where it came from.
  spItem->Set_wszName(L"Moved");

  EXPECT_TRUE(spItem->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                              QvItem::kReplayedEdit));
  EXPECT_EQ(spItem->Get_wszName(), L"Moved");
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Items");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Apex");

  // The refill takes the name from the item and not from the edit, and it titles the sheet as for
  // a single item.
  EXPECT_TRUE(
      spItem->ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(spItem->Get_wszName(), L"Moved");
  EXPECT_EQ(spSheet->m_wszTitle, L"Items");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Moved");

  // A missing sheet still counts as success, as there is nothing to refill, while a missing entry
  // is refused even though the sheet is there.
  EXPECT_TRUE(spItem->ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>(), 0, spEdit, QvItem::kRefill,
                                              QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_FALSE(spItem->ApplyInspectorPageEntry(spSheet, 0, boost::shared_ptr<QvInspectorEntry>(), QvItem::kRefill,
                                               QvItem::kSpareFlag, QvItem::kReplayedEdit));
}

TEST_F(InspectorPage, AnItemWithoutOwnNameShowsItsKindName) {
  const boost::shared_ptr<QvTestItem> spPlain = boost::make_shared<QvTestItem>(QV_ITEMTYPE_TRACK);
  spPlain->UpdateInspectorSheet(spSheet, false);
  // Compared with the item's own answer rather than a fixed text, so the test holds whatever the
  // kind is called.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, spPlain->Get_wszName());
  EXPECT_TRUE(spPlain->UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>(), false));
}
