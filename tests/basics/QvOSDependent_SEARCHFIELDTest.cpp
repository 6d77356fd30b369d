// The floating search field, never shown: done at all times, its text kept once it was asked to
// show, and its keyword completion.
#include "basics/QvOSDependent.h"

#include <gtest/gtest.h>

namespace {

// The order of the steps is part of the test. The "no field yet" check holds only while nothing
// has asked the shared adaptor to show the field, so a test that shows it must not run earlier in
// the same process.
TEST(QvOSSearchField, ItIsDoneAndKeepsItsTextOnceAskedToShow) {
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  EXPECT_TRUE(QvOSDependent::OSSearchField_Get_bDone());
  EXPECT_FALSE(os.OSSearchField_Get_bInFocus());
  std::wstring wszText = L"untouched";
  // A text set before the first request to show is dropped: the getter answers false and leaves
  // its argument alone.
  os.OSSearchField_Set_wszText(L"before");
  EXPECT_FALSE(os.OSSearchField_Get_wszText(wszText)) << "no field yet";
  EXPECT_EQ(wszText, L"untouched");
  os.OSSearchField_Set_bSearchFieldWindowVisible(true);
  EXPECT_TRUE(os.OSSearchField_Get_bSearchFieldWindowVisible());
  os.OSSearchField_Set_wszText(L"C major");
  ASSERT_TRUE(os.OSSearchField_Get_wszText(wszText));
  EXPECT_EQ(wszText, L"C major");
  os.OSSearchField_Set_bSearchFieldWindowVisible(false);
  EXPECT_FALSE(os.OSSearchField_Get_bSearchFieldWindowVisible());
  os.OSSearchField_CheckVisibility();
  EXPECT_TRUE(os.OSSearchField_Get_wszText(wszText)) << "a hidden field keeps its text";
}

TEST(QvOSSearchField, CompletionsAreTheKeywordsThePartialWordBegins) {
  EXPECT_EQ(QvOSDependent::OSSearchField_Get_vwszKeywords(),
            (std::vector<std::wstring>{L"Family", L"Favorite", L"Favorite1", L"Favorite11", L"Favorite3", L"Hawaii",
                                       L"Important", L"Important2", L"Personal", L"Vacations1", L"Vacations2"}));
  // Matching ignores case but looks only at the start of a keyword, so "awaii" does not find
  // "Hawaii". Results keep the list's order and spelling. A partial word longer than the keyword,
  // such as "Personal2", finds nothing.
  const struct {
    const wchar_t* wszPartial;
    std::vector<std::wstring> vwszCompletions;
  } aCases[] = {
      {L"fav", {L"Favorite", L"Favorite1", L"Favorite11", L"Favorite3"}},
      {L"FAVORITE1", {L"Favorite1", L"Favorite11"}},
      {L"Fa", {L"Family", L"Favorite", L"Favorite1", L"Favorite11", L"Favorite3"}},
      {L"vacations", {L"Vacations1", L"Vacations2"}},
      {L"Personal2", {}},
      {L"awaii", {}},
  };
  for (const auto& c : aCases) EXPECT_EQ(QvOSDependent::OSSearchField_Get_vwszCompletions(c.wszPartial), c.vwszCompletions) << c.wszPartial;
  // An empty partial word begins every keyword, so the whole list of 11 comes back.
  EXPECT_EQ(QvOSDependent::OSSearchField_Get_vwszCompletions(L"").size(), 11u);
}

}  // namespace
