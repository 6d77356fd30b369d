// The inspector sheet model: fixed capacity (nothing created or destroyed while sheets are
// built), entry numbering, the setters' addressing, choices and comma lists, and copying.
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// Reads the item class's own counter for the inspector-entry type. A test takes one reading before
// the work and one after it, and equal readings mean no entry object was made in between. Whatever
// is created on first use has to exist before the first reading, or it would be counted as part of
// the work.
int LiveEntries() { return QvItem::m_nNameCount[QV_ITEMTYPE_INSPECTORENTRY]; }

// A page of n one-row entries built the way item classes build them.
boost::shared_ptr<QvInspectorPage> PageOf(const wchar_t* wszTitle, int nEntries) {
  // Each call makes a new page with its own entry slots, so inside a test that compares
  // LiveEntries() readings it has to run before the first one. The row is k % 9, so rows run from
  // 0 to 8 and entry 9 lands on row 0 again.
  const boost::shared_ptr<QvInspectorPage> spPage = boost::make_shared<QvInspectorPage>();
  spPage->m_wszTitle = wszTitle;
  for (int k = 0; k < nEntries; ++k)
    spPage->Add_spEntry(L"Label:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, k % 9, 1, 3, 3);
  return spPage;
}

}  // namespace

// The slots exist from construction, but the getters answer by m_nPages. A slot that is allocated
// and not yet added therefore reads as no page at all.
TEST(QvInspectorSheetCapacity, NewSheetHoldsEightEmptyPageSlotsAndNoPage) {
  QvInspectorSheet sheet;
  EXPECT_EQ(sheet.m_nPages, 0);
  ASSERT_EQ(sheet.m_vspPages.size(), 8u);
  for (const boost::shared_ptr<QvInspectorPage>& spPage : sheet.m_vspPages) {
    ASSERT_TRUE(spPage);
    EXPECT_EQ(spPage->m_vspEntries.size(), 40u);
  }
  EXPECT_FALSE(sheet.Get_spPage(0));
  EXPECT_FALSE(sheet.GetInspectorPageEntry(0, 0));

  const double rgba[4] = {1, 0, 0, 1};
  // Every setter is given page 0, entry 0 on a sheet without pages. Each must report false instead
  // of writing into the allocated but unused slot or following a null entry.
  const std::vector<std::function<bool()>> setters = {
      [&] { return sheet.SetInspectorPageEntry_i(0, 0, 3); },
      [&] { return sheet.SetInspectorPageEntry_f(0, 0, 1.5); },
      [&] { return sheet.SetInspectorPageEntry_wsz(0, 0, L"x"); },
      [&] { return sheet.SetInspectorPageEntry_b(0, 0, true); },
      [&] { return sheet.SetInspectorPageEntry_color(0, 0, rgba); },
      [&] { return sheet.SetInspectorPageEntry_AddRefresh(0, 0, 1); },
      [&] { return sheet.SetInspectorPageEntry_BeginPopupEntry(0, 0); },
      [&] { return sheet.SetInspectorPageEntry_AddPopupEntry(0, 0, L"No"); },
      [&] { return sheet.SetInspectorPageEntry_enabled(0, 0, false); },
  };
  for (const std::function<bool()>& set : setters) EXPECT_FALSE(set());
}

// Adding a page copies its content into the next slot and does not keep the caller's pointer. That
// is why one page object can be added eight times under changing titles, and why slot 7 still
// reads "Page 7" after the source has been renamed to "Ninth".
TEST(QvInspectorSheetCapacity, NinthPageIsRefusedAndNothingIsCreatedOrDestroyed) {
  QvInspectorSheet sheet;
  const boost::shared_ptr<QvInspectorPage> spPage = PageOf(L"P", 3);
  // This copies the shared pointers, not the pages, so the comparison further down checks that
  // every slot still holds the very same page object.
  const std::vector<boost::shared_ptr<QvInspectorPage>> vspSlots = sheet.m_vspPages;
  const boost::shared_ptr<QvInspectorEntry> spFirstEntry = sheet.m_vspPages[0]->m_vspEntries[0];
  const int nLive = LiveEntries();

  for (int k = 0; k < 8; ++k) {
    spPage->m_wszTitle = L"Page " + std::to_wstring(k);
    EXPECT_TRUE(sheet.Add_spPage(spPage));
  }
  spPage->m_wszTitle = L"Ninth";
  EXPECT_FALSE(sheet.Add_spPage(spPage));

  EXPECT_EQ(sheet.m_nPages, 8);
  EXPECT_EQ(sheet.Get_spPage(7)->m_wszTitle, L"Page 7");
  EXPECT_EQ(sheet.m_vspPages, vspSlots);
  EXPECT_EQ(sheet.m_vspPages[0]->m_vspEntries[0], spFirstEntry);
  EXPECT_EQ(LiveEntries(), nLive);
  EXPECT_EQ(sheet.GetInspectorPageEntry(7, 2)->m_wszLabel, L"Label:");
  // The source page has three entries, so index 2 is the last valid one. Index 3 has a slot behind
  // it but lies past the page's entry count.
  EXPECT_FALSE(sheet.GetInspectorPageEntry(7, 3));
}

// Entries follow the same rule as pages: adding fills an existing slot, and the forty-first call
// returns false and leaves the last entry as it was. m_ziEntry equals the slot index, so an entry
// can tell its own place in the page.
TEST(QvInspectorSheetCapacity, FortyFirstEntryIsRefusedAndEntriesAreNumberedBySlot) {
  QvInspectorPage page;
  const std::vector<boost::shared_ptr<QvInspectorEntry>> vspSlots = page.m_vspEntries;
  QvInspectorEntry::Get_spTempEntry(QV_TEMPENTRY_ADD);  // the scratch entry is made once, on first use
  const int nLive = LiveEntries();
  for (int k = 0; k < 40; ++k)
    ASSERT_TRUE(page.Add_spEntry(L"e", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, k % 9, 0, 1, 3)) << k;
  EXPECT_FALSE(page.Add_spEntry(L"extra", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3));

  EXPECT_EQ(page.m_nEntries, 40);
  for (int k = 0; k < 40; ++k) EXPECT_EQ(page.Get_spEntry(k)->m_ziEntry, k);
  EXPECT_EQ(page.Get_spEntry(39)->m_wszLabel, L"e");
  EXPECT_FALSE(page.Get_spEntry(40));
  EXPECT_FALSE(page.Get_spEntry(-1));
  EXPECT_EQ(page.m_vspEntries, vspSlots);
  EXPECT_EQ(LiveEntries(), nLive);
}

TEST(QvInspectorSheetCapacity, BuildingAndResettingASheetCreatesNoEntries) {
  QvInspectorSheet sheet;
  // Both scratch objects are fetched once before the count is read, so that their creation on
  // first use is not taken for a cost of building the sheet.
  QvInspectorPage::Get_spTempPage();
  QvInspectorEntry::Get_spTempEntry(QV_TEMPENTRY_ADD);
  const int nLive = LiveEntries();
  for (int nRound = 0; nRound < 3; ++nRound) {
    sheet.Reset();
    const boost::shared_ptr<QvInspectorPage> spTemp = QvInspectorPage::Get_spTempPage();
    spTemp->m_wszTitle = L"Main";
    spTemp->Add_spEntry(L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3);
    sheet.Add_spPage(spTemp);
    // The sheet has its own copy by now, so emptying the shared scratch page does not touch what
    // was added. It leaves the page ready for the next round.
    spTemp->Reset();
  }
  EXPECT_EQ(LiveEntries(), nLive);
}

// The one-row form takes a single row and stores the end as one past it: row 8 becomes first 8,
// end 9. The spanning form takes both row bounds, here 2 and 6, ahead of the column bounds and the
// column count. The ends are exclusive.
TEST(QvInspectorPageEntries, GridPlaceOfTheOneRowAndTheSpanningForms) {
  QvInspectorPage page;
  ASSERT_TRUE(page.Add_spEntry(L"One", QV_UICONTROL_CHECK, QV_UIREFRESH_SELECTION, 8, 2, 4, 10));
  ASSERT_TRUE(page.Add_spEntry(L"Span", QV_UICONTROL_LISTBOX, QV_UIREFRESH_VIEW, 2, 6, 0, 15, 15));
  const boost::shared_ptr<QvInspectorEntry> spOne = page.Get_spEntry(0);
  EXPECT_EQ(spOne->m_eUIControl, QV_UICONTROL_CHECK);
  EXPECT_EQ(spOne->m_eRefreshCondition, QV_UIREFRESH_SELECTION);
  EXPECT_EQ(spOne->m_ziRowFirst, 8);
  EXPECT_EQ(spOne->m_ziRowEnd, 9);
  EXPECT_EQ(spOne->m_ziColFirst, 2);
  EXPECT_EQ(spOne->m_ziColEnd, 4);
  EXPECT_EQ(spOne->m_nCols, 10);
  const boost::shared_ptr<QvInspectorEntry> spSpan = page.Get_spEntry(1);
  EXPECT_EQ(spSpan->m_ziRowFirst, 2);
  EXPECT_EQ(spSpan->m_ziRowEnd, 6);
  EXPECT_EQ(spSpan->m_nCols, 15);
  EXPECT_EQ(spSpan->m_ziEntry, 1);
}

// Values set on one sheet's entries must not leak into entries added later, even into the same
// slots after a reset.
TEST(QvInspectorPageEntries, AnAddedEntryStartsFromTheDefaults) {
  QvInspectorSheet sheet;
  const double rgba[4] = {0.1, 0.2, 0.3, 0.4};
  // The second round is the one that matters. The first ends by dirtying both entries, and the
  // second fills the same slots again and must find the defaults. QvInspectorEntry::Reset() alone
  // would not give that, since it keeps the popup choices, so adding an entry has to overwrite
  // them.
  for (int nRound = 0; nRound < 2; ++nRound) {
    sheet.Reset();
    const boost::shared_ptr<QvInspectorPage> spTemp = QvInspectorPage::Get_spTempPage();
    spTemp->Add_spEntry(L"Mode:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3);
    spTemp->Add_spEntry(L"Colour:", QV_UICONTROL_COLORBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3);
    sheet.Add_spPage(spTemp);
    spTemp->Reset();
    for (int zi = 0; zi < 2; ++zi) {
      const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(0, zi);
      EXPECT_TRUE(spEntry->m_vwszPopupEntries.empty()) << nRound;
      EXPECT_TRUE(spEntry->m_wsz.empty()) << nRound;
      EXPECT_EQ(spEntry->m_color[3], 0.0) << nRound;
      EXPECT_EQ(spEntry->m_nRefresh, 0) << nRound;
      EXPECT_EQ(spEntry->m_eValueType, 0) << nRound;
      EXPECT_TRUE(spEntry->m_bEnabled) << nRound;
      EXPECT_FLOAT_EQ(spEntry->m_fMax, 100.0f) << nRound;
      EXPECT_EQ(spEntry->m_imax, 999) << nRound;
    }
    sheet.SetInspectorPageEntry_AddPopupEntry(0, 0, L"Low");
    sheet.SetInspectorPageEntry_wsz(0, 0, L"Low,High,");
    sheet.SetInspectorPageEntry_color(0, 1, rgba);
    // The stored index is 0, the same as an unused place reads, so only m_nRefresh shows that
    // something was added.
    sheet.SetInspectorPageEntry_AddRefresh(0, 1, 0);
    sheet.SetInspectorPageEntry_enabled(0, 1, false);
  }
}

// m_eValueType tells which value field counts: 1 after a float, 2 after a string, 3 after an id,
// and 0 by default. The flag and clamp setters leave it alone, so the entry is still a float after
// _b and _fClampMinMax.
TEST(QvInspectorSheetSetters, ValueSettersSetTheValueTypeAndOthersLeaveIt) {
  QvInspectorSheet sheet;
  sheet.Add_spPage(PageOf(L"P", 2));
  QvId id;
  id.m_eType = QV_ITEMTYPE_POINT;
  id.m_ziIndex = 7;

  EXPECT_TRUE(sheet.SetInspectorPageEntry_f(0, 1, 2.5));
  EXPECT_TRUE(sheet.SetInspectorPageEntry_b(0, 1, true));
  EXPECT_TRUE(sheet.SetInspectorPageEntry_fClampMinMax(0, 1, true, -1.0f, 1.0f));
  const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(0, 1);
  EXPECT_EQ(spEntry->m_eValueType, 1);
  EXPECT_DOUBLE_EQ(spEntry->m_f, 2.5);
  EXPECT_TRUE(spEntry->m_b);
  EXPECT_TRUE(spEntry->m_bClamped);
  EXPECT_FLOAT_EQ(spEntry->m_fMin, -1.0f);

  EXPECT_TRUE(sheet.SetInspectorPageEntry_id(0, 1, id));
  EXPECT_EQ(spEntry->m_eValueType, 3);
  EXPECT_EQ(spEntry->m_id, id);
  // m_id is the value the entry carries, while Get_id() is the entry's own identity as an item.
  // Setting the first must not change the second.
  EXPECT_EQ(spEntry->Get_id().m_eType, QV_ITEMTYPE_INSPECTORENTRY);
  // A null string is accepted as an empty one: the call succeeds and still switches the value
  // type. A null colour, tested below at a valid address, is refused.
  EXPECT_TRUE(sheet.SetInspectorPageEntry_wsz(0, 1, nullptr));
  EXPECT_EQ(spEntry->m_eValueType, 2);
  EXPECT_TRUE(spEntry->m_wsz.empty());

  // The sheet has one page with two entries, so entry 2, page 1 and page -1 are each just outside
  // the range.
  EXPECT_FALSE(sheet.SetInspectorPageEntry_i(0, 2, 1));
  EXPECT_FALSE(sheet.SetInspectorPageEntry_i(1, 0, 1));
  EXPECT_FALSE(sheet.SetInspectorPageEntry_i(-1, 0, 1));
  EXPECT_FALSE(sheet.SetInspectorPageEntry_color(0, 0, nullptr));
}

// The list holds ten indexes. The eleventh call still returns true but its index is dropped, so
// the return value tells only that the entry was found. Reading outside places 0 to 9 gives 0,
// which looks the same as a stored index 0.
TEST(QvInspectorSheetSetters, TheRefreshListKeepsTenIndexes) {
  QvInspectorSheet sheet;
  sheet.Add_spPage(PageOf(L"P", 1));
  for (unsigned char k = 0; k < 11; ++k) EXPECT_TRUE(sheet.SetInspectorPageEntry_AddRefresh(0, 0, k));
  const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(0, 0);
  EXPECT_EQ(spEntry->m_nRefresh, 10);
  EXPECT_EQ(spEntry->Get_refresh(9), 9);
  EXPECT_EQ(spEntry->Get_refresh(10), 0);
  EXPECT_EQ(spEntry->Get_refresh(-1), 0);
  // The arguments are the value and then the place. Place 10 is out of range, so this write is
  // ignored, while the next one replaces place 3.
  spEntry->Set_refresh(42, 10);
  spEntry->Set_refresh(42, 3);
  EXPECT_EQ(spEntry->Get_refresh(3), 42);
  EXPECT_EQ(spEntry->Get_refresh(10), 0);
}

// The flag is set when the first choice is exactly "No" and the second exactly "Yes". Order and
// letter case count, and a third choice does not clear it.
TEST(QvInspectorSheetPopups, TheNoYesFlagFollowsTheFirstTwoChoices) {
  struct {
    std::vector<const wchar_t*> vChoices;
    bool bNoYes;
  } const cases[] = {
      {{L"No", L"Yes"}, true},
      {{L"Yes", L"No"}, false},
      {{L"No", L"Yes", L"Maybe"}, true},
      {{L"No"}, false},
      {{L"no", L"yes"}, false},
  };
  for (const auto& c : cases) {
    QvInspectorSheet sheet;
    sheet.Add_spPage(PageOf(L"P", 1));
    ASSERT_TRUE(sheet.SetInspectorPageEntry_BeginPopupEntry(0, 0));
    for (const wchar_t* wsz : c.vChoices) ASSERT_TRUE(sheet.SetInspectorPageEntry_AddPopupEntry(0, 0, wsz));
    const boost::shared_ptr<QvInspectorEntry> spEntry = sheet.GetInspectorPageEntry(0, 0);
    EXPECT_EQ(spEntry->m_bNoYesPopup, c.bNoYes) << c.vChoices.size();
    EXPECT_EQ(spEntry->m_vwszPopupEntries.size(), c.vChoices.size());
    // Beginning a new list clears the choices and the flag together. Otherwise a rebuilt list
    // could keep the flag of the old one.
    sheet.SetInspectorPageEntry_BeginPopupEntry(0, 0);
    EXPECT_FALSE(spEntry->m_bNoYesPopup);
    EXPECT_TRUE(spEntry->m_vwszPopupEntries.empty());
  }
}

// m_i is the index of the selected choice. With three choices, 3 and -1 are out of range and give
// "Error", as does an entry that does not exist. Asking the entry directly for a choice past the
// end gives "?" instead.
TEST(QvInspectorSheetPopups, SelectedChoiceOrError) {
  QvInspectorSheet sheet;
  sheet.Add_spPage(PageOf(L"P", 1));
  for (const wchar_t* wsz : {L"Low", L"Mid", L"High"}) sheet.SetInspectorPageEntry_AddPopupEntry(0, 0, wsz);
  const struct {
    int i;
    const wchar_t* wszExpected;
  } cases[] = {{0, L"Low"}, {2, L"High"}, {3, L"Error"}, {-1, L"Error"}};
  for (const auto& c : cases) {
    sheet.SetInspectorPageEntry_i(0, 0, c.i);
    EXPECT_EQ(sheet.GetInspectorPageEntry_wszSelectedPopupEntry(0, 0), c.wszExpected) << c.i;
  }
  EXPECT_EQ(sheet.GetInspectorPageEntry_wszSelectedPopupEntry(0, 5), L"Error");
  EXPECT_EQ(sheet.GetInspectorPageEntry(0, 0)->Get_wszPopupEntry(7), L"?");
}

// A piece counts as a choice only if a comma ends it. In "a,b,c" index 0 gives "a", but index 2 is
// "Undefined" because nothing closes the "c". Spaces are kept, and an empty piece is a valid
// choice: index 0 of ",b," is the empty string.
TEST(QvInspectorEntryLists, CommaTerminatedChoiceOfTheSelection) {
  const struct {
    const wchar_t* wszList;
    int i;
    const wchar_t* wszExpected;
  } cases[] = {
      {L"a,b,c,", 1, L"b"},      {L"a,b,c,", 3, L"Undefined"}, {L"a,b,c", 2, L"Undefined"},
      {L"a,b,c", 0, L"a"},       {L" x ,y,", 0, L" x "},       {L",b,", 0, L""},
      {L"", 0, L"Undefined"},    {L"a,b,", -1, L"Undefined"},
  };
  for (const auto& c : cases) {
    QvInspectorEntry entry;
    entry.m_wsz = c.wszList;
    entry.m_i = c.i;
    EXPECT_EQ(entry.GetSelectedComboboxValue_wsz(), c.wszExpected) << c.wszList << " " << c.i;
  }
}

// Unlike the lookup by selection, this drops empty pieces, so positions in the result need not
// match m_i. In "a,,b," the "b" is token 1, though the empty piece before it also takes up a
// selection index. The output vector is cleared first, and a null one is tolerated.
TEST(QvInspectorEntryLists, TokensDropEmptyPiecesAndReplaceTheOutput) {
  QvInspectorEntry entry;
  entry.m_wsz = L"a,,b,";
  std::vector<std::wstring> vwsz = {L"stale"};
  entry.Get_TokenizedValue_wsz(&vwsz);
  EXPECT_EQ(vwsz, (std::vector<std::wstring>{L"a", L"b"}));
  entry.Get_TokenizedValue_wsz(nullptr);
}

// Copy construction gives the new entry its own id and an empty hint. Assignment leaves the
// target's id and hint as they were. In both cases the entry's own fields, such as label, colour,
// choices and refresh list, come from the source.
TEST(QvInspectorEntryCopies, CopiesCarryTheFieldsButNotTheIdentity) {
  QvInspectorEntry source;
  source.Set_wszHint(L"hint");
  source.m_wszLabel = L"Colour:";
  const double rgba[4] = {0.25, 0.5, 0.75, 0.125};
  for (int k = 0; k < 4; ++k) source.m_color[k] = rgba[k];
  source.m_vwszPopupEntries = {L"No", L"Yes"};
  source.Add_refresh(4);

  QvInspectorEntry copy(source);
  EXPECT_NE(copy.Get_id().m_ziIndex, source.Get_id().m_ziIndex);
  EXPECT_EQ(copy.Get_eItemType(), QV_ITEMTYPE_INSPECTORENTRY);
  EXPECT_TRUE(copy.Get_wszHint().empty());
  EXPECT_EQ(copy.m_wszLabel, L"Colour:");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(copy.m_color[k], rgba[k]);
  EXPECT_EQ(copy.m_vwszPopupEntries, source.m_vwszPopupEntries);
  EXPECT_EQ(copy.Get_refresh(0), 4);

  QvInspectorEntry target;
  target.Set_wszHint(L"own");
  const QvId idOwn = target.Get_id();
  target = source;
  EXPECT_EQ(target.Get_wszHint(), L"own");
  EXPECT_EQ(target.Get_id(), idOwn);
  EXPECT_EQ(target.m_color[3], 0.125);

  const boost::shared_ptr<QvItem> spCopy = source.Get_spNewCopy();
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(boost::dynamic_pointer_cast<QvInspectorEntry>(spCopy)->m_wszLabel, L"Colour:");
}

// Assign() takes a pointer to the base item type. A null one returns false, and another entry has
// its fields copied over, label included.
TEST(QvInspectorEntryCopies, AssignTakesOnlyEntries) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_wszLabel = L"kept";
  EXPECT_FALSE(spEntry->Assign(boost::shared_ptr<QvItem>()));
  const boost::shared_ptr<QvInspectorEntry> spOther = boost::make_shared<QvInspectorEntry>();
  spOther->m_wszLabel = L"taken";
  EXPECT_TRUE(spEntry->Assign(spOther));
  EXPECT_EQ(spEntry->m_wszLabel, L"taken");
}

// Reset() is not a full return to the defaults. Label, number, colour and m_bSaveInModif1 are
// cleared, but m_bSaveInModif2, m_range, m_bFileName, the choices and the carried id survive. Code
// that reuses an entry must clear those itself or assign a fresh entry over it.
TEST(QvInspectorEntryCopies, ResetKeepsTheFieldsItMustKeep) {
  QvInspectorEntry entry;
  entry.m_wszLabel = L"x";
  entry.m_i = 5;
  entry.m_color[0] = 1.0;
  entry.m_bSaveInModif1 = true;
  entry.m_bSaveInModif2 = true;
  entry.m_range = 12;
  entry.m_bFileName = true;
  entry.m_vwszPopupEntries = {L"a"};
  entry.m_id.m_ziIndex = 9;
  entry.Reset();
  EXPECT_TRUE(entry.m_wszLabel.empty());
  EXPECT_EQ(entry.m_i, 0);
  EXPECT_EQ(entry.m_color[0], 0.0);
  EXPECT_FALSE(entry.m_bSaveInModif1);
  EXPECT_TRUE(entry.m_bSaveInModif2);
  EXPECT_EQ(entry.m_range, 12);
  EXPECT_TRUE(entry.m_bFileName);
  EXPECT_EQ(entry.m_vwszPopupEntries.size(), 1u);
  EXPECT_EQ(entry.m_id.m_ziIndex, 9u);
}

// All three conditions must hold: an input control, enabled, and a value type of 0 or 1. An input
// holding a string (type 2) fails, and so does a check box with type 0.
TEST(QvInspectorEntryCopies, ChannelableOnlyAsAnEnabledNumberInput) {
  const struct {
    qvUIControl eControl;
    bool bEnabled;
    int eValueType;
    bool bExpected;
  } cases[] = {{QV_UICONTROL_INPUT, true, 1, true},
               {QV_UICONTROL_INPUT, true, 0, true},
               {QV_UICONTROL_INPUT, true, 2, false},
               {QV_UICONTROL_INPUT, false, 1, false},
               {QV_UICONTROL_CHECK, true, 0, false}};
  for (const auto& c : cases) {
    QvInspectorEntry entry;
    entry.m_eUIControl = c.eControl;
    entry.m_bEnabled = c.bEnabled;
    entry.m_eValueType = c.eValueType;
    EXPECT_EQ(entry.IsChannelable(), c.bExpected) << c.eControl << c.bEnabled << c.eValueType;
  }
}

TEST(QvInspectorSheetCopies, ACopiedSheetIsIndependentOfItsSource) {
  QvInspectorSheet source;
  source.m_wszTitle = L"Items";
  source.Add_spPage(PageOf(L"Main", 2));
  source.Add_spPage(PageOf(L"More", 3));
  source.SetInspectorPageEntry_wsz(1, 2, L"value");

  QvInspectorSheet copy(source);
  EXPECT_EQ(copy.m_nPages, 2);
  EXPECT_EQ(copy.m_wszTitle, L"Items");
  EXPECT_EQ(copy.GetInspectorPageEntry(1, 2)->m_wsz, L"value");
  // The copy must own separate page objects. With shared ones, the change made next would show up
  // in the source.
  EXPECT_NE(copy.m_vspPages[1], source.m_vspPages[1]);
  copy.SetInspectorPageEntry_wsz(1, 2, L"changed");
  EXPECT_EQ(source.GetInspectorPageEntry(1, 2)->m_wsz, L"value");

  QvInspectorSheet assigned;
  const boost::shared_ptr<QvInspectorPage> spSlot = assigned.m_vspPages[0];
  assigned = source;
  // Assignment writes into the pages the target already has, so pointers held to its slots stay
  // valid and see the new content.
  EXPECT_EQ(assigned.m_vspPages[0], spSlot);
  EXPECT_EQ(assigned.Get_spPage(0)->m_wszTitle, L"Main");
  const QvInspectorSheet& assignedSelf = assigned;
  // Assigning through a reference to the same object makes this a self-assignment, which must not
  // empty the pages it is about to read.
  assigned = assignedSelf;
  EXPECT_EQ(assigned.m_nPages, 2);

  EXPECT_TRUE(assigned.Set_spPage(PageOf(L"Replaced", 1), 1));
  EXPECT_EQ(assigned.Get_spPage(1)->m_nEntries, 1);
  // Set_spPage() only replaces pages already counted. With two pages, index 2 is refused even
  // though a slot exists there, so a sheet grows through Add_spPage() alone.
  EXPECT_FALSE(assigned.Set_spPage(PageOf(L"X", 1), 2));
}

// The target is shared by all entries, so giving it to one takes it from the other.
// Set_bSelected() moves it whatever the flag: second becomes the target even though it is being
// deselected.
TEST(QvInspectorEntryCopies, SelectingAnEntryMakesItTheEntryTarget) {
  QvInspectorEntry first;
  QvInspectorEntry second;
  first.Set_bSelected(true);
  EXPECT_TRUE(first.m_bSelected);
  EXPECT_TRUE(first.Get_bTarget());
  second.Set_bSelected(false);
  EXPECT_FALSE(second.m_bSelected);
  EXPECT_TRUE(second.Get_bTarget());
  EXPECT_FALSE(first.Get_bTarget());
}
