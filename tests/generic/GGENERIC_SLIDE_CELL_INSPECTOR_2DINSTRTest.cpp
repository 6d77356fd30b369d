// The page of 2D instrument (and shape) cells: octaves of a keyboard, frets of a fretboard, the
// source of the lit notes, and the change-text sheet.
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

#include "generic/parameters/GGENERIC_OSPANELS.h"

namespace {

using Qv2DInstrPagesTest = QvCellPagesTest;

// Drives the page of 2D instrument cells by entry number and reads the result from the cell, the
// sheet and the preferences. Labels and values alternate, so the start is entry 4, the length 6
// and the source 8. The choices offered for the length depend on the start, and an edit of either
// can change what the other shows.
TEST_F(Qv2DInstrPagesTest, AKeyboardChoosesOctavesAFretboardFrets) {
  const boost::shared_ptr<QvSlideCell> spKeyboard = NewCell(QV_SLIDECELL_2D_KEYBOARD);
  spKeyboard->m_eOctaveStart = static_cast<qvOctave>(5);
  spKeyboard->m_nOctaveLength = 2;
  ASSERT_TRUE(spKeyboard->UpdateInspectorSheet(m_spSheet, false));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"2dInstr");
  EXPECT_EQ(Labels(0), (std::vector<std::wstring>{L"Text:", L"", L"Change Text", L"Start:", L"", L"Length:", L"", L"Source:", L""}));
  const std::vector<std::wstring> vwszStarts = Choices(0, 4);
  ASSERT_EQ(vwszStarts.size(), 8u);
  EXPECT_EQ(vwszStarts.front(), L"Octave -1");
  EXPECT_EQ(vwszStarts.back(), L"Octave 6");
  EXPECT_EQ(Choices(0, 6), (std::vector<std::wstring>{L"1 Octaves", L"2 Octaves", L"3 Octaves"})) << "up to 8 - start";
  // The value is the index of the choice, counted from 0: a length of 2 octaves is choice 1.
  EXPECT_EQ(Value(0, 6), 1);
  EXPECT_EQ(Choices(0, 8), (std::vector<std::wstring>{L"Sections", L"Notation"}));

  // The sheet still holds the keyboard's page; it is emptied so that page 0 is built for the
  // guitar.
  m_spSheet->Reset();
  const boost::shared_ptr<QvSlideCell> spGuitar = NewCell(QV_SLIDECELL_2D_GUITAR);
  spGuitar->UpdateInspectorSheet(m_spSheet, true);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple 2dInstrs");
  EXPECT_EQ(Choices(0, 4).size(), 24u);
  EXPECT_EQ(Choices(0, 4).back(), L"Fret 23");
  // The start choice for fret 22 gives 20, the last start; the length is then 4 frets at most.
  Edit(*spGuitar, m_spSheet, 0, 4, 22);
  // 20 + 4 = 24, so the shortest start still leaves room for four frets, ending on fret 23.
  EXPECT_EQ(spGuitar->m_iFretStart, 20);
  EXPECT_EQ(spGuitar->m_nFretLength, 4);
  EXPECT_EQ(Choices(0, 6).back(), L"4 Frets");
  // Measured after the start edit, so the comparison below sees only the change from 4 frets to 1.
  const double fWidth = spGuitar->tx1 - spGuitar->tx0;
  Edit(*spGuitar, m_spSheet, 0, 6, 0);
  EXPECT_EQ(spGuitar->m_nFretLength, 1);
  EXPECT_LT(spGuitar->tx1 - spGuitar->tx0, fWidth) << "the box follows the range";
}

TEST_F(Qv2DInstrPagesTest, ASourceIsSavedAndShapesShareThePage) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const boost::shared_ptr<QvSlideCell> spShape = NewCell(QV_SLIDECELL_SHAPE);
  ASSERT_TRUE(spShape->UpdateInspectorSheet(m_spSheet, false));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"2dInstr");
  EXPECT_EQ(Choices(0, 4).size(), 24u) << "a shape is no keyboard: frets";
  // Set on the cell directly, not by an edit: finding 6 in the preferences below shows that the
  // source edit saves the fret start too.
  spShape->m_iFretStart = 6;
  Edit(*spShape, m_spSheet, 0, 8, QV_2DINSTRSOURCE_NOTATION);
  EXPECT_EQ(spShape->m_iInstrSource, QV_2DINSTRSOURCE_NOTATION);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.e2dInstrSource"), QV_2DINSTRSOURCE_NOTATION);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.zi2dInstrStringedFretStart"), 6);
  // This source is not in the cell's list of choices, so the edit is dropped and the earlier
  // choice stays.
  Edit(*spShape, m_spSheet, 0, 8, QV_2DINSTRSOURCE_CELL_NOTES);
  EXPECT_EQ(spShape->m_iInstrSource, QV_2DINSTRSOURCE_NOTATION) << "not offered";
}

TEST_F(Qv2DInstrPagesTest, ChangeTextOpensTheSheetWithTheCellsText) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_2D_BASS);
  spCell->Set_wszText(L"Bass line");
  spCell->UpdateInspectorSheet(m_spSheet, false);
  Edit(*spCell, m_spSheet, 0, 2, 0);
  EXPECT_EQ(QvOSPanels::OSPanel_Get_wszChangeText_Initial(), L"Bass line");
  // Done hands the new text over; the test makes no further call on the cell, so the panel must
  // still know which cell opened it.
  QvOSPanels::OSPanel_ChangeText_Done(L"Walking bass");
  EXPECT_EQ(spCell->Get_wszText(), L"Walking bass");
}

}  // namespace
