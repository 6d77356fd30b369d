// Tag lists: the joined text form the files and organizer columns use, search, deleting with the
// active index kept in range, the inspector page's Add, Delete and kind switch, copies and
// assignment, and the demo step and task that repeat the list under their own item types.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_TAGS.h"

namespace {

using Entries = std::vector<std::wstring>;

// The page's edit of one entry, as the inspector hands it over.
bool Apply(QvTags& tags, const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziEntry, int iValue = 0,
           const std::wstring& wszText = L"") {
  // A fresh entry stands in for the one on the sheet: the index says which control was used, m_i
  // carries a popup's choice and m_wsz a typed text. As kRefill is passed, callers can read the
  // new state back from spSheet after the call.
  const auto spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = ziEntry;
  spEntry->m_i = iValue;
  spEntry->m_wsz = wszText;
  return tags.ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
}

TEST(QvTagsTest, ANamedListHoldsItsNameAsTheOneActiveTagEntry) {
  QvTags tags(L"Project");
  EXPECT_EQ(tags.m_vwszTagEntries[QV_TAGKIND_TAG], Entries{L"Project"});
  for (int e = 0; e < QV_TAGKIND_COUNT; ++e)
    EXPECT_EQ(tags.m_vwszTagEntries[e].empty(), e != QV_TAGKIND_TAG) << e;
  EXPECT_EQ(tags.m_eActiveTagKind, QV_TAGKIND_TAG);
  EXPECT_EQ(tags.m_ziActiveTagEntry, 0);
  EXPECT_EQ(tags.Get_wszActiveTagEntry(), L"Project");
  EXPECT_EQ(tags.Get_wszTagEntrySum(QV_TAGKIND_TAG), L"Project");
  EXPECT_EQ(tags.Get_wszName(), L"tags");
  // The name is fixed: setting another is ignored, and the text given to the constructor becomes
  // an entry instead.
  tags.Set_wszName(L"Other");
  EXPECT_EQ(tags.Get_wszName(), L"tags");
  // A null name gives a list without a tag entry, which is how the tests below start from nothing.
  EXPECT_TRUE(QvTags(nullptr).m_vwszTagEntries[QV_TAGKIND_TAG].empty());
}

TEST(QvTagsTest, TheJoinedFormSkipsEmptyEntriesAndReadsBackWithoutThem) {
  struct Case {
    Entries vwszEntries;
    const wchar_t* wszSum;
  };
  // An empty entry after the first disappears along with its comma, but an empty first entry
  // leaves the comma of the next one standing, so {"", "b"} becomes ",b". The reading cases below
  // turn that back into {"b"}.
  const Case kJoined[] = {{{L"Project", L"rock", L"pop"}, L"Project,rock,pop"},
                          {{L"a", L"", L"c"}, L"a,c"},
                          {{L"", L"b"}, L",b"},
                          {{}, L""}};
  for (const Case& c : kJoined) {
    QvTags tags(nullptr);
    // The entries go into a kind that is not the active one, so the sum has to follow the kind it
    // is asked for.
    tags.m_vwszTagEntries[QV_TAGKIND_AUTHOR] = c.vwszEntries;
    EXPECT_EQ(tags.Get_wszTagEntrySum(QV_TAGKIND_AUTHOR), c.wszSum);
  }
  struct Split {
    const wchar_t* wszSum;
    Entries vwszEntries;
  };
  // Only empty pieces are dropped. Spaces are kept, so "rock, pop" gives " pop" with its leading
  // blank, and a text of nothing but commas gives an empty list.
  const Split kSplit[] = {{L"a,,b,", {L"a", L"b"}}, {L"rock, pop", {L"rock", L" pop"}}, {L"one", {L"one"}},
                          {L"", {}}, {L",", {}}, {L",,", {}}, {L",b", {L"b"}}};
  for (const Split& c : kSplit) {
    // The list starts with an entry, so each case also shows that the stored form replaces what
    // was there and does not add to it.
    QvTags tags(L"Project");
    // An index far beyond the entries, to show that reading a stored form does not clamp it as
    // deleting does.
    tags.m_ziActiveTagEntry = 3;
    // The switch is shared by all items, so it is turned on for this scope only. With it on, a
    // list left unmarked means that the call made no mark.
    const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
    tags.m_bModified = false;
    tags.Set_wszTagEntrySum(QV_TAGKIND_TAG, c.wszSum);
    EXPECT_EQ(tags.m_vwszTagEntries[QV_TAGKIND_TAG], c.vwszEntries) << QvUtf8::Encode(c.wszSum);
    EXPECT_EQ(tags.m_ziActiveTagEntry, 3) << "the active index stays";
    EXPECT_FALSE(tags.m_bModified) << "reading a stored form is no edit";
  }
}

TEST(QvTagsTest, SearchLooksInOneKindOrInAll) {
  QvTags tags(nullptr);
  tags.Add_wszTagEntry(QV_TAGKIND_TAG, L"rock");
  EXPECT_FALSE(tags.SearchTags(L"rock", QV_TAGKIND_AUTHOR, false));
  // With the last argument true the kind passed no longer limits the search: "rock" is found
  // though it is filed under another kind than the one named.
  EXPECT_TRUE(tags.SearchTags(L"rock", QV_TAGKIND_AUTHOR, true));
  EXPECT_TRUE(tags.SearchTags(L"rock", QV_TAGKIND_TAG, false));
  EXPECT_FALSE(tags.SearchTags(L"Rock", QV_TAGKIND_TAG, true)) << "whole text, case and all";
  EXPECT_FALSE(tags.SearchTags(L"roc", QV_TAGKIND_TAG, true));
}

TEST(QvTagsTest, DeletingRemovesTheFirstEqualEntryAndKeepsTheActiveIndexInRange) {
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  QvTags tags(nullptr);
  tags.m_vwszTagEntries[QV_TAGKIND_TAG] = {L"a", L"b", L"a"};
  // The index points at the last of three entries. Deleting "a" takes the one at 0 and leaves {b,
  // a}, so 2 is past the end and drops to 1, the new last entry.
  tags.m_ziActiveTagEntry = 2;
  tags.m_bModified = false;
  EXPECT_FALSE(tags.TagEntry_Delete(L"zz", QV_TAGKIND_TAG));
  EXPECT_FALSE(tags.m_bModified) << "nothing deleted, nothing marked";
  ASSERT_TRUE(tags.TagEntry_Delete(L"a", QV_TAGKIND_TAG));
  EXPECT_EQ(tags.m_vwszTagEntries[QV_TAGKIND_TAG], (Entries{L"b", L"a"}));
  EXPECT_EQ(tags.m_ziActiveTagEntry, 1);
  EXPECT_TRUE(tags.m_bModified);

  // The clamp follows the active kind, whichever kind lost the entry.
  tags.m_vwszTagEntries[QV_TAGKIND_AUTHOR] = {L"x"};
  // The active kind is still the tag kind, with two entries left. Clamping by the kind that lost
  // its entry would give -1, since that one is now empty; clamping by the active kind gives 1.
  tags.m_ziActiveTagEntry = 5;
  ASSERT_TRUE(tags.TagEntry_Delete(L"x", QV_TAGKIND_AUTHOR));
  EXPECT_EQ(tags.m_ziActiveTagEntry, 1);

  QvTags single(L"only");
  ASSERT_TRUE(single.TagEntry_Delete(L"only", QV_TAGKIND_TAG));
  // -1 stands for no active entry. Reading then gives an empty text, and writing must neither use
  // -1 as an index nor add an entry.
  EXPECT_EQ(single.m_ziActiveTagEntry, -1);
  EXPECT_EQ(single.Get_wszActiveTagEntry(), L"");
  single.Set_wszActiveTagEntry(L"ghost");
  EXPECT_TRUE(single.m_vwszTagEntries[QV_TAGKIND_TAG].empty()) << "no active entry to replace";
}

TEST(QvTagsTest, ThePageAddsDeletesSwitchesKindAndEditsTheActiveEntry) {
  QvTags tags(nullptr);
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(tags.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Tags");
  const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(0);
  ASSERT_TRUE(spPage);
  EXPECT_EQ(spPage->m_wszTitle, L"Main");
  // Label, control, row and columns of the seven entries on a grid of four.
  struct Row {
    const wchar_t* wszLabel;
    qvUIControl eControl;
    int ziRow, ziColFirst, ziColEnd;
  };
  // A row's place in this table is the entry's index, and the edits below rely on it: 1 picks the
  // kind, 3 the entry, 4 holds the text, 5 adds and 6 deletes. The column end is exclusive, so
  // 0..2 and 2..4 are the two halves.
  const Row kRows[] = {{L"Kind:", QV_UICONTROL_TEXT, 0, 0, 2},   {L"", QV_UICONTROL_POPUPBOX, 0, 2, 4},
                       {L"Entry:", QV_UICONTROL_TEXT, 1, 0, 2},  {L"", QV_UICONTROL_POPUPBOX, 1, 2, 4},
                       {L"", QV_UICONTROL_INPUT, 2, 0, 4},       {L"Add", QV_UICONTROL_BUTTON, 3, 0, 2},
                       {L"Delete", QV_UICONTROL_BUTTON, 3, 2, 4}};
  for (int zi = 0; zi < 7; ++zi) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, zi);
    ASSERT_TRUE(spEntry) << zi;
    EXPECT_EQ(spEntry->m_wszLabel, kRows[zi].wszLabel) << zi;
    EXPECT_EQ(spEntry->m_eUIControl, kRows[zi].eControl) << zi;
    EXPECT_EQ(spEntry->m_ziRowFirst, kRows[zi].ziRow) << zi;
    EXPECT_EQ(spEntry->m_ziColFirst, kRows[zi].ziColFirst) << zi;
    EXPECT_EQ(spEntry->m_ziColEnd, kRows[zi].ziColEnd) << zi;
    EXPECT_EQ(spEntry->m_nCols, 4) << zi;
  }
  // The kind chosen comes back as a number that is taken as the tag kind, so these texts have to
  // stand in the order of the kinds.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries,
            (Entries{L"Author", L"About", L"Comment", L"Influence", L"Arrangement", L"Tag", L"Video"}));

  // Add appends "NewEntry" and makes it the active one. It does not look for an equal entry, so
  // pressing it twice leaves two of the same text, with the index on the second.
  Apply(tags, spSheet, 5);
  EXPECT_EQ(tags.m_vwszTagEntries[QV_TAGKIND_TAG], Entries{L"NewEntry"});
  EXPECT_EQ(tags.m_ziActiveTagEntry, 0);
  Apply(tags, spSheet, 5);
  EXPECT_EQ(tags.m_ziActiveTagEntry, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries, (Entries{L"NewEntry", L"NewEntry"}));
  // Delete takes the first entry of the active text, an earlier duplicate; the index is clamped.
  Apply(tags, spSheet, 6);
  EXPECT_EQ(tags.m_vwszTagEntries[QV_TAGKIND_TAG], Entries{L"NewEntry"});
  EXPECT_EQ(tags.m_ziActiveTagEntry, 0);
  // Typing replaces the active entry in place; the list does not grow.
  Apply(tags, spSheet, 4, 0, L"jazz");
  EXPECT_EQ(tags.Get_wszActiveTagEntry(), L"jazz");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 4)->m_wsz, L"jazz");

  // A kind with fewer entries keeps the index: the text shows empty.
  tags.m_ziActiveTagEntry = 0;
  Apply(tags, spSheet, 1, QV_TAGKIND_VIDEO);
  EXPECT_EQ(tags.m_eActiveTagKind, QV_TAGKIND_VIDEO);
  EXPECT_EQ(tags.m_ziActiveTagEntry, 0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 4)->m_wsz, L"");
  // QV_TAGKIND_COUNT is the first value past the last kind. Were it taken over, it would serve as
  // an index beyond the last list of entries.
  Apply(tags, spSheet, 1, QV_TAGKIND_COUNT);
  EXPECT_EQ(tags.m_eActiveTagKind, QV_TAGKIND_VIDEO) << "a kind outside the seven is refused";
  // An edit on a page other than 0 still returns true.
  EXPECT_TRUE(tags.ApplyInspectorPageEntry(spSheet, 1, boost::make_shared<QvInspectorEntry>(), QvItem::kKeepSheet,
                                           QvItem::kSpareFlag, QvItem::kReplayedEdit));

  // The second argument asks for the sheet of several items at once, which shows in the title.
  ASSERT_TRUE(tags.UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Tags");
}

TEST(QvTagsTest, CopiesAndAssignmentTakeTheEntriesOnly) {
  const auto spParent = boost::make_shared<QvTags>(L"parent");
  const auto spTags = boost::make_shared<QvTags>(L"a");
  spTags->Add_wszTagEntry(QV_TAGKIND_TAG, L"b");
  spTags->m_eActiveTagKind = QV_TAGKIND_AUTHOR;
  // The index lies outside the two entries on purpose: the copy must take it over as it stands,
  // without clamping.
  spTags->m_ziActiveTagEntry = 4;
  spTags->Set_spParentItem(spParent);
  // A copy takes the active kind and index along with the entries, but it gets an id of its own
  // and no parent.
  const auto spCopy = boost::dynamic_pointer_cast<QvTags>(spTags->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_vwszTagEntries, spTags->m_vwszTagEntries);
  EXPECT_EQ(spCopy->m_eActiveTagKind, QV_TAGKIND_AUTHOR);
  EXPECT_EQ(spCopy->m_ziActiveTagEntry, 4);
  EXPECT_FALSE(spCopy->Get_spParentItem());
  EXPECT_NE(spCopy->m_id, spTags->m_id);

  const auto spX = boost::make_shared<QvTags>(L"x");
  EXPECT_FALSE(spTags->Assign(boost::shared_ptr<QvItem>()));
  // True does not mean that something was taken over: an item of another type is passed by
  // quietly, and only a null item gives false.
  EXPECT_TRUE(spTags->Assign(boost::make_shared<QvDemoStep>(L"step")));
  EXPECT_EQ(spTags->m_vwszTagEntries[QV_TAGKIND_TAG], (Entries{L"a", L"b"})) << "another item type changes nothing";
  EXPECT_TRUE(spTags->Assign(spX));
  EXPECT_EQ(spTags->m_vwszTagEntries[QV_TAGKIND_TAG], Entries{L"x"});
  EXPECT_EQ(spTags->Get_spParentItem(), spParent) << "the parent stays";

  // The parent's selection shows through.
  EXPECT_FALSE(spTags->Get_bParentSelected());
  // Only the parent's own flag is set; the child looks it up through its parent pointer when
  // asked.
  spParent->m_bSelected = true;
  EXPECT_TRUE(spTags->Get_bParentSelected());
}

TEST(QvTagsTest, DemoStepsAndTasksAreTagListsOfTheirOwnItemTypes) {
  QvDemoStep step(L"s");
  QvDemoTask task(L"t");
  EXPECT_EQ(step.Get_eItemType(), QV_ITEMTYPE_DEMO_STEP);
  EXPECT_EQ(task.Get_eItemType(), QV_ITEMTYPE_DEMO_TASK);
  EXPECT_EQ(step.Get_wszName(), L"tags");
  EXPECT_EQ(task.Get_wszActiveTagEntry(), L"t");
  // The copy has to keep the derived type; copied as a plain tag list, it would come back with
  // another item type.
  const auto spCopy = step.Get_spNewCopy();
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_DEMO_STEP);
  // The type check works in this direction too: the call returns true, yet the step keeps its "s".
  EXPECT_TRUE(step.Assign(boost::make_shared<QvTags>(L"plain")));
  EXPECT_EQ(step.Get_wszActiveTagEntry(), L"s") << "a plain tag list is another item type";
  // 99 is a marker: any other duration after the reset shows that the beats were set anew. The
  // reset also replaces the old entry "t" with the new name.
  task.m_fBeat[QV_ITEMBEAT_DURATION] = 99.0;
  task.Reset(L"again", boost::shared_ptr<QvItem>());
  EXPECT_NE(task.m_fBeat[QV_ITEMBEAT_DURATION], 99.0) << "a task's reset resets its beats";
  EXPECT_EQ(task.Get_wszActiveTagEntry(), L"again");
}

}  // namespace
