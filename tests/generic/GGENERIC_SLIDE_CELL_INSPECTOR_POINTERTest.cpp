// A pointer cell's inspector page: its rows follow the pointer's kind, and every choice, the
// same one again too, becomes the look of the next pointer and rebuilds this one.
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"

namespace {

using QvPointerPagesTest = QvCellPagesTest;

// Follows a pointer cell's page as its kind changes, checking the cell, the preferences and the
// shape built from them. The meaning of an entry number depends on the kind: entry 3 is the
// direction of an arrow but the shape of a circling. An edit is therefore read against the kind
// the cell has at that moment, and the order of the edits matters.
TEST_F(QvPointerPagesTest, TheRowsFollowTheKind) {
  const struct {
    qvSlidePointer eKind;
    std::vector<std::wstring> vwszLabels;
    std::size_t nSecondChoices;
  } aCases[] = {
      {QV_SLIDEPOINTER_ARROW, {L"Pointer:", L"", L"Direction:", L"", L"Arrow Shape:", L"", L"Line Width:", L""}, 4},
      {QV_SLIDEPOINTER_CIRCLING, {L"Pointer:", L"", L"Circle Shape:", L"", L"Line Width:", L""}, 2},
  };
  for (const auto& c : aCases) {
    m_spSheet->Reset();
    const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_POINTER);
    spCell->m_eSlidePointer = c.eKind;
    // The flag for several cells is set for the circling case only, so the two cases cover both
    // the single and the plural title.
    ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, c.eKind == QV_SLIDEPOINTER_CIRCLING));
    EXPECT_EQ(m_spSheet->m_wszTitle, c.eKind == QV_SLIDEPOINTER_CIRCLING ? L"Pointers" : L"Pointer");
    EXPECT_EQ(Labels(0), c.vwszLabels);
    EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 1)->m_eRefreshCondition, QV_UIREFRESH_SELECTION);
    EXPECT_EQ(Choices(0, 1), (std::vector<std::wstring>{L"Arrow", L"Circling"}));
    EXPECT_EQ(Choices(0, 3).size(), c.nSecondChoices);
    // The line width is the last row of both kinds: entry 7 for an arrow, entry 5 for a circling.
    const std::vector<std::wstring> vwszWidths = Choices(0, static_cast<int>(c.vwszLabels.size()) - 1);
    ASSERT_EQ(vwszWidths.size(), 12u);
    EXPECT_EQ(vwszWidths.front(), L"1");
    EXPECT_EQ(vwszWidths.back(), L"12");
  }
}

TEST_F(QvPointerPagesTest, EveryChoiceIsSavedAndRebuildsThePointer) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_POINTER);
  spCell->m_eSlidePointer = QV_SLIDEPOINTER_CIRCLING;
  spCell->m_iCirclingShape = QV_CIRCLINGSHAPE_CIRCLE;
  spCell->m_iPointerLineWidth = 2;
  spCell->UpdateInspectorSheet(m_spSheet, false);
  // The same line width again: nothing marked, but kept and the ring built anew.
  spPreferences->Set_iParameter(L"UIStates.ePointerLineWidth", 9);
  spCell->Set_bModified(false);
  // The cell has width 2 already, so nothing is marked, yet the saved 9 must give way to 2: saving
  // does not depend on a change.
  Edit(*spCell, m_spSheet, 0, 5, 2);
  EXPECT_FALSE(spCell->m_bModified);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.ePointerLineWidth"), 2);
  // Nothing built the table cells by hand, so the four columns come from the rebuild after the
  // edit.
  ASSERT_EQ(spCell->Get_nTableColumns(), 4u);
  ASSERT_TRUE(spCell->Get_spTableCell(0, 0)->m_spBezPatch) << "the ring's four patches";
  EXPECT_NEAR(spCell->tx1 - spCell->tx0, 118.04 / 848.0, 1e-4) << "the box is the pointer's square";
  // To an arrow pointing right: entry 3 is then the direction.
  Edit(*spCell, m_spSheet, 0, 1, QV_SLIDEPOINTER_ARROW);
  EXPECT_EQ(spCell->m_eSlidePointer, QV_SLIDEPOINTER_ARROW);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.eSlidePointer"), QV_SLIDEPOINTER_ARROW);
  Edit(*spCell, m_spSheet, 0, 3, QV_DIRECTION_RIGHT);
  EXPECT_EQ(spCell->m_iArrowDir, QV_DIRECTION_RIGHT);
  // The same entry number would have set this field while the cell was a circling, so it shows
  // that the new kind was used.
  EXPECT_EQ(spCell->m_iCirclingShape, QV_CIRCLINGSHAPE_CIRCLE);
  // A value of the direction enum that the page does not offer is ignored, and the last valid
  // direction stays.
  Edit(*spCell, m_spSheet, 0, 3, QV_DIRECTION_PAGE_UP);
  EXPECT_EQ(spCell->m_iArrowDir, QV_DIRECTION_RIGHT) << "page up is no direction of the page";
  // Another page changes nothing.
  spPreferences->Set_iParameter(L"UIStates.ePointerArrowDir", 0);
  // Entry 3 and the direction are both valid, so only the page number can make the edit be
  // ignored.
  Edit(*spCell, m_spSheet, 1, 3, QV_DIRECTION_LEFT);
  EXPECT_EQ(spCell->m_iArrowDir, QV_DIRECTION_RIGHT);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.ePointerArrowDir"), 0);
}

}  // namespace
