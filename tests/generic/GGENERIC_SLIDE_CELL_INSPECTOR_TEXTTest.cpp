// A text cell's inspector pages: their rows, the values they show, and what an edit of each
// changes (a symbol chosen shows itself, a new size refits the box, colours are 0-255).
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

namespace {

using QvTextPagesTest = QvCellPagesTest;

TEST_F(QvTextPagesTest, ThreePagesOfLabelledRowsAndTheirValues) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_TEXT);
  spCell->m_eTextAlign = QV_TEXTALIGN_RIGHT;
  ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, false));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"SlideCell");
  ASSERT_EQ(m_spSheet->m_nPages, 3);
  EXPECT_EQ(m_spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(m_spSheet->Get_spPage(1)->m_wszTitle, L"Pad");
  EXPECT_EQ(m_spSheet->Get_spPage(2)->m_wszTitle, L"Color");
  // A row's entry index counts labels and controls alike, so "Size:" is entry 7 and its popup
  // entry 8. The button is the exception that carries its own label, at entry 4. The edits in the
  // tests below address entries by these positions, so a row added in the middle shifts them.
  EXPECT_EQ(Labels(0), (std::vector<std::wstring>{L"Auto:", L"", L"Custom Text:", L"", L"Change Text", L"Symbol:", L"",
                                                  L"Size:", L"", L"Alignment:", L""}));
  EXPECT_EQ(Labels(2), (std::vector<std::wstring>{L"Color   R:", L"", L"G:", L"", L"B:", L"", L"A:", L""}));
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 4)->m_eUIControl, QV_UICONTROL_BUTTON);
  const struct {
    int ziEntry;
    std::size_t nChoices;
  } aPopups[] = {{1, 10}, {6, 83}, {8, 29}, {10, 4}};
  for (const auto& p : aPopups) EXPECT_EQ(Choices(0, p.ziEntry).size(), p.nChoices) << p.ziEntry;
  EXPECT_EQ(Choices(0, 8).front(), L"4");
  EXPECT_EQ(Choices(0, 8).back(), L"200");
  EXPECT_EQ(Value(0, 10), QV_TEXTALIGN_RIGHT);
  // White at alpha 0.5: whole numbers of 255, truncated.
  double acColor[4] = {1.0, 1.0, 1.0, 0.5};
  spCell->Set_cColor(QV_PATHPART_FILL, acColor);
  ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, true));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple SlideCells");
  EXPECT_EQ(m_spSheet->m_nPages, 3) << "a refill adds no pages";
  EXPECT_EQ(Value(2, 1), 255);
  // 0.5 x 255 is 127.5, which truncation turns into 127; rounding would give 128.
  EXPECT_EQ(Value(2, 7), 127);
}

TEST_F(QvTextPagesTest, ChoosingASymbolShowsItAndTheSameOneAgainChangesNothing) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_TEXT);
  spCell->UpdateInspectorSheet(m_spSheet, false);
  spCell->Set_bModified(false);
  Edit(*spCell, m_spSheet, 0, 6, QV_NOTATIONSYMBOL_QUARTER);
  EXPECT_EQ(spCell->m_eTextSymbol, QV_NOTATIONSYMBOL_QUARTER);
  EXPECT_EQ(spCell->m_eTextAuto, QV_TEXTAUTO_SYMBOL);
  EXPECT_TRUE(spCell->m_bModified);
  EXPECT_EQ(Value(0, 1), QV_TEXTAUTO_SYMBOL) << "the sheet was refilled";
  // Moving the automatic text to the title first makes the next edit telling: if the same symbol
  // were applied again, the mode would jump back to the symbol.
  Edit(*spCell, m_spSheet, 0, 1, QV_TEXTAUTO_TITLE);
  spCell->Set_bModified(false);
  Edit(*spCell, m_spSheet, 0, 6, QV_NOTATIONSYMBOL_QUARTER);
  EXPECT_EQ(spCell->m_eTextAuto, QV_TEXTAUTO_TITLE) << "the symbol it already has";
  EXPECT_FALSE(spCell->m_bModified);
  // Values no popup offers are not stored.
  Edit(*spCell, m_spSheet, 0, 1, QV_TEXTAUTO_COUNT);
  // Both edits lie just outside their lists, one past the last mode and one before the first size.
  // The cell therefore keeps the title mode and the size 32 it was created with.
  Edit(*spCell, m_spSheet, 0, 8, -1);
  EXPECT_EQ(spCell->m_eTextAuto, QV_TEXTAUTO_TITLE);
  EXPECT_EQ(spCell->m_eTextSize, QV_TEXTSIZE_32);
}

TEST_F(QvTextPagesTest, SizePaddingsAndColourAreStored) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_TEXT);
  spCell->Set_wszText(L"Hello");
  spCell->UpdateInspectorSheet(m_spSheet, false);
  // The height is taken after the text is set, because setting a text already refits the box.
  const double fHeight = spCell->ty1 - spCell->ty0;
  Edit(*spCell, m_spSheet, 0, 8, QV_TEXTSIZE_100);
  EXPECT_EQ(spCell->m_eTextSize, QV_TEXTSIZE_100);
  EXPECT_GT(spCell->ty1 - spCell->ty0, fHeight) << "a larger text gets a taller box";
  // A padding travels in the entry's floating-point number, so its integer is a plain 0 here;
  // popups and colours use the integer.
  Edit(*spCell, m_spSheet, 1, 5, 0, 0.125);
  EXPECT_FLOAT_EQ(spCell->m_fPad_t[2], 0.125f) << "Pad Left";
  // Colour entries hold 0-255 and the cell holds 0-1: 51 is stored as 51 / 255 = 0.2.
  Edit(*spCell, m_spSheet, 2, 3, 51);
  EXPECT_DOUBLE_EQ(spCell->Get_kColor(QV_PATHPART_FILL).m_fG, 51 / 255.0);
  // The clamp comes before the division: 300 becomes 255, and 255 / 255 gives 1.0 instead of 1.18.
  Edit(*spCell, m_spSheet, 2, 7, 300);
  EXPECT_DOUBLE_EQ(spCell->Get_kColor(QV_PATHPART_FILL).m_fA, 1.0) << "clamped to 255";
  // The text itself changes only through the change-text sheet.
  Edit(*spCell, m_spSheet, 0, 3, 0);
  EXPECT_EQ(spCell->Get_wszText(), L"Hello");
}

}  // namespace
