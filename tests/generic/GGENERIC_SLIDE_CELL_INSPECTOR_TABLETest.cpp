// The inspector pages of table cells, one per table kind: their titles and rows, and what an edit
// rebuilds (content), keeps as the next table's look (design, line width, shape) or leaves alone.
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"

namespace {

// Builds table cells of each kind and edits them through their single page. NewTable fills a cell
// from a fixed set of contents, after which the tests fill the sheet, edit by entry number and
// look at the cell and the preferences. Content edits such as another chord build the table again;
// the design and line width are only kept, on the cell and for the next table. The shape does
// both. Entry numbers depend on the table kind, so the sheet is reset before a cell of another
// kind is shown.
class QvTablePagesTest : public QvCellPagesTest {
protected:
  // The contents are the same for every kind, so two tables made here differ only in eTable.
  boost::shared_ptr<QvSlideCell> NewTable(qvSlideTable eTable) {
    const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_TABLE);
    spCell->Update_TABLE(eTable, QV_TABLETONIC_C, static_cast<qvTableMode>(1), QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR,
                         QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true);
    return spCell;
  }
};

TEST_F(QvTablePagesTest, EachTableKindHasItsTitleAndRows) {
  const struct {
    qvSlideTable eTable;
    const wchar_t *wszOne, *wszSeveral;
    // Names the rows only. The sheet has a label and a value for each, so row r has its label at
    // entry 2r and its choices at 2r + 1: the key table's design, row 2, is entry 5.
    std::vector<std::wstring> vwszRows;
    std::vector<std::size_t> vnChoices;
  } aKinds[] = {
      {QV_SLIDETABLE_CIRCLE_OF_FIFTHS, L"Circle", L"Multiple Circles",
       {L"Tonic:", L"Mode:", L"Shape:", L"Design:", L"Line Width:"}, {21, 7, 2, 4, 12}},
      {QV_SLIDETABLE_KEY, L"Key", L"Multiple Keys", {L"Tonic:", L"Mode:", L"Design:", L"Line Width:"}, {21, 7, 4, 12}},
      {QV_SLIDETABLE_SCALE, L"Scale", L"Multiple Scales", {L"Root Note:", L"Scale:", L"Design:", L"Line Width:"}, {12, 47, 4, 12}},
      {QV_SLIDETABLE_CHORD, L"Chord", L"Multiple Chords", {L"Root Note:", L"Chord:", L"Design:", L"Line Width:"}, {12, 50, 4, 12}},
      {QV_SLIDETABLE_PROGRESSION, L"Prog", L"Multiple Progs",
       {L"Progression:", L"Tonic:", L"Mode:", L"Design:", L"Line Width:"}, {35, 21, 7, 4, 12}},
      {QV_SLIDETABLE_INTERVAL, L"Interval", L"Multiple Intervals", {L"Interval:", L"Design:", L"Line Width:"}, {13, 4, 12}},
      {QV_SLIDETABLE_SCALE_FORMULA, L"Scale", L"Multiple Scales", {L"Page:", L"Scale:", L"Design:", L"Line Width:"}, {4, 47, 4, 12}},
      {QV_SLIDETABLE_CHORD_FORMULA, L"Chord", L"Multiple Chords", {L"Page:", L"Chord:", L"Design:", L"Line Width:"}, {4, 50, 4, 12}},
  };
  for (const auto& k : aKinds) {
    // Adds the table kind to each failure message in the loop, as the checks themselves do not
    // name it.
    SCOPED_TRACE(k.eTable);
    m_spSheet->Reset();
    const boost::shared_ptr<QvSlideCell> spCell = NewTable(k.eTable);
    ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, false));
    EXPECT_EQ(m_spSheet->m_wszTitle, k.wszOne);
    spCell->UpdateInspectorSheet(m_spSheet, true);
    EXPECT_EQ(m_spSheet->m_wszTitle, k.wszSeveral);
    ASSERT_EQ(m_spSheet->m_nPages, 1) << "a refill adds no second page";
    EXPECT_EQ(m_spSheet->Get_spPage(0)->m_wszTitle, L"Main");
    const std::vector<std::wstring> vwszLabels = Labels(0);
    // Stops the test on a wrong count, since the loop below reads up to label 2r and would
    // otherwise run past the end.
    ASSERT_EQ(vwszLabels.size(), 2 * k.vwszRows.size());
    for (std::size_t r = 0; r < k.vwszRows.size(); ++r) {
      EXPECT_EQ(vwszLabels[2 * r], k.vwszRows[r]);
      EXPECT_EQ(Choices(0, static_cast<int>(2 * r + 1)).size(), k.vnChoices[r]) << k.vwszRows[r];
    }
  }
  // The choices read as their names: the design, and the tonic the key table shows.
  const boost::shared_ptr<QvSlideCell> spKey = NewTable(QV_SLIDETABLE_KEY);
  m_spSheet->Reset();
  spKey->UpdateInspectorSheet(m_spSheet, false);
  EXPECT_EQ(Choices(0, 5), (std::vector<std::wstring>{L"Fill And Border", L"Fill Only", L"Border Only", L"None"}));
  // Looks the value up in the list of choices, so both the index and the order of the names have
  // to be right.
  EXPECT_EQ(Choices(0, 1)[static_cast<std::size_t>(Value(0, 1))], L"C");
}

TEST_F(QvTablePagesTest, ContentEditsRebuildLookEditsAreKept) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // The same chord again: rebuilt (and boxed again, which marks nothing), not marked.
  const boost::shared_ptr<QvSlideCell> spChord = NewTable(QV_SLIDETABLE_CHORD);
  spChord->UpdateInspectorSheet(m_spSheet, false);
  const double fWidth = spChord->tx1 - spChord->tx0;
  // Moves both edges by hand, making the box 0.2 wider, so that only boxing the table again can
  // bring back the first width.
  spChord->tx0 -= 0.1, spChord->tx1 += 0.1;
  spChord->Set_bModified(false);
  // Row 1 of a chord table is the chord, hence entry 3.
  Edit(*spChord, m_spSheet, 0, 3, QV_CHORD_MAJOR);
  EXPECT_FALSE(spChord->m_bModified);
  EXPECT_NEAR(spChord->tx1 - spChord->tx0, fWidth, 1e-9) << "the table was built and boxed again";
  // A chord that differs is stored and marks the cell, unlike the repeated one above.
  Edit(*spChord, m_spSheet, 0, 3, QV_CHORD_MINOR);
  EXPECT_EQ(spChord->m_eChord, QV_CHORD_MINOR);
  EXPECT_TRUE(spChord->m_bModified);

  // The design of a key table: kept for the next table, the entries as they are.
  const boost::shared_ptr<QvSlideCell> spKey = NewTable(QV_SLIDETABLE_KEY);
  m_spSheet->Reset();
  spKey->UpdateInspectorSheet(m_spSheet, false);
  // A mark in one entry, to see whether the two look edits leave the table's contents alone.
  spKey->Get_spTableCell(1, 1)->m_wszText = L"kept";
  Edit(*spKey, m_spSheet, 0, 5, QV_TABLEDESIGN_FILL_ONLY);
  Edit(*spKey, m_spSheet, 0, 7, 4);
  EXPECT_EQ(spKey->m_iTableDesign, QV_TABLEDESIGN_FILL_ONLY);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.eTableDesign"), QV_TABLEDESIGN_FILL_ONLY);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.eTableLineWidth"), 4);
  EXPECT_EQ(spKey->Get_spTableCell(1, 1)->m_wszText, L"kept");
  // An edit reported for another page does nothing.
  Edit(*spKey, m_spSheet, 1, 5, QV_TABLEDESIGN_NONE);
  EXPECT_EQ(spKey->m_iTableDesign, QV_TABLEDESIGN_FILL_ONLY);

  // The circle of fifths made linear: kept and rebuilt without its patches.
  const boost::shared_ptr<QvSlideCell> spCircle = NewCell(QV_SLIDECELL_TABLE);
  // Set before Update_TABLE, which builds the ring or the grid from it; NewTable would have built
  // the table before the shape could be chosen.
  spCircle->m_eTableShape = QV_TABLESHAPE_CIRCULAR;
  spCircle->Update_TABLE(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, QV_TABLETONIC_C, static_cast<qvTableMode>(1), QV_NOTE_PITCHCLASS_C,
                         QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true);
  ASSERT_TRUE(spCircle->Get_spTableCell(0, 0)->m_spBezPatch);
  // 0.56 x 478 = 267.68, plus 32 is 299.68, and over 848 that gives a width of about 0.3534.
  EXPECT_NEAR(spCircle->tx1 - spCircle->tx0, (0.56 * 478.0 + 32.0) / 848.0, 1e-6) << "a ring is 0.56 of the page square";
  m_spSheet->Reset();
  spCircle->UpdateInspectorSheet(m_spSheet, false);
  // Entry 5 is the shape here, as a circle has it in row 2, where the key table above has its
  // design.
  Edit(*spCircle, m_spSheet, 0, 5, QV_TABLESHAPE_LINEAR);
  EXPECT_EQ(spCircle->m_eTableShape, QV_TABLESHAPE_LINEAR);
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.eTableShape"), QV_TABLESHAPE_LINEAR);
  // The ring was about 0.3534 wide; a larger width shows that the box was worked out again and not
  // just kept.
  EXPECT_GT(spCircle->tx1 - spCircle->tx0, (0.56 * 478.0 + 32.0) / 848.0) << "boxed again as a grid";
}

}  // namespace
