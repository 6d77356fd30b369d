// A cell in the inspector goes to the page pair of its kind; a kind it does not know leaves the
// sheet alone and still counts as handled.
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Checks which inspector page a cell's kind leads to, and that the sheet calls follow the same
// choice. The first test keeps one cell and changes its fields, asking for the page again after
// each change. The second goes through UpdateInspectorSheet and ApplyInspectorPageEntry, which
// answer true even for a kind that has no page.
TEST(QvSlideCellInspector, EachKindHasItsPagePair) {
  QvSlideCell cell;
  const struct {
    qvSlideCell eKind;
    qvCellInspectorPage ePage;
  } aKinds[] = {{QV_SLIDECELL_TEXT, QV_CELLINSPECTORPAGE_TEXT},
                {QV_SLIDECELL_MOVIE_IMAGE, QV_CELLINSPECTORPAGE_MOVIEIMAGE},
                {QV_SLIDECELL_KEYBOARD_NOTATION, QV_CELLINSPECTORPAGE_NOTATION},
                {QV_SLIDECELL_GUITAR_NOTATION, QV_CELLINSPECTORPAGE_NOTATION},
                {QV_SLIDECELL_BASS_NOTATION, QV_CELLINSPECTORPAGE_NOTATION},
                {QV_SLIDECELL_POINTER, QV_CELLINSPECTORPAGE_POINTER},
                {QV_SLIDECELL_2D_KEYBOARD, QV_CELLINSPECTORPAGE_2DINSTR},
                {QV_SLIDECELL_2D_GUITAR, QV_CELLINSPECTORPAGE_2DINSTR},
                {QV_SLIDECELL_2D_BASS, QV_CELLINSPECTORPAGE_2DINSTR},
                {QV_SLIDECELL_SHAPE, QV_CELLINSPECTORPAGE_SHAPE},
                {QV_SLIDECELL_GROUP, QV_CELLINSPECTORPAGE_GENERIC},
                {QV_SLIDECELL_COUNT, QV_CELLINSPECTORPAGE_NONE},
                {static_cast<qvSlideCell>(-1), QV_CELLINSPECTORPAGE_NONE}};
  // One cell serves all the rows, so a page remembered from the row before would fail here. The
  // last two rows, QV_SLIDECELL_COUNT and -1, are no kinds and must give the NONE page.
  for (const auto& k : aKinds) {
    cell.m_eSlideCell = k.eKind;
    EXPECT_EQ(cell.Get_eInspectorPage(), k.ePage) << k.eKind;
  }
  // A table switched to another table kind shows that kind's page at the next refill.
  cell.m_eSlideCell = QV_SLIDECELL_TABLE;
  // The table kinds are plain ints so that 8 and -1, the values just outside 0 to 7, can be tried
  // as well.
  const struct {
    int eTable;
    qvCellInspectorPage ePage;
  } aTables[] = {{0, QV_CELLINSPECTORPAGE_TABLE_CIRCLEOFFIFTHS},
                 {1, QV_CELLINSPECTORPAGE_TABLE_KEY},
                 {2, QV_CELLINSPECTORPAGE_TABLE_SCALE},
                 {3, QV_CELLINSPECTORPAGE_TABLE_CHORD},
                 {4, QV_CELLINSPECTORPAGE_TABLE_PROGRESSION},
                 {5, QV_CELLINSPECTORPAGE_TABLE_INTERVALS},
                 {6, QV_CELLINSPECTORPAGE_TABLE_SCALEFORMULAS},
                 {7, QV_CELLINSPECTORPAGE_TABLE_CHORDFORMULAS},
                 {8, QV_CELLINSPECTORPAGE_NONE},
                 {-1, QV_CELLINSPECTORPAGE_NONE}};
  // The cell stays a table throughout; only m_eSlideTable changes, so the page has to come from
  // both fields together.
  for (const auto& t : aTables) {
    cell.m_eSlideTable = static_cast<qvSlideTable>(t.eTable);
    EXPECT_EQ(cell.Get_eInspectorPage(), t.ePage) << t.eTable;
  }
}

TEST(QvSlideCellInspector, AnUnknownKindIsHandledWithTheSheetUntouched) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spCell->m_eSlideCell = QV_SLIDECELL_TABLE;
  // The kind is a real one, but 9 lies past 7, the last table kind with a page, so the cell has no
  // page to show.
  spCell->m_eSlideTable = static_cast<qvSlideTable>(9);
  EXPECT_TRUE(spCell->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_nPages, 0);
  // True means handled, not changed: the page count stays 0 even though the call asks for a
  // refill.
  EXPECT_TRUE(spCell->ApplyInspectorPageEntry(spSheet, 0, boost::make_shared<QvInspectorEntry>(), QvItem::kRefill,
                                              QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(spSheet->m_nPages, 0);
  // A known kind reaches its page, which the inspector command replays with an empty sheet.
  spCell->m_eSlideCell = QV_SLIDECELL_GROUP;
  // The sheet is still empty after the calls above, so the 3 pages counted next are the group's
  // alone.
  EXPECT_TRUE(spCell->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_nPages, 3) << "Main, Pad and, without an image fill, Gradient";
  // With kKeepSheet and an empty sheet pointer the edit has to get by without reading or refilling
  // a sheet.
  EXPECT_TRUE(spCell->ApplyInspectorPageEntry({}, 0, boost::make_shared<QvInspectorEntry>(), QvItem::kKeepSheet,
                                              QvItem::kSpareFlag, QvItem::kReplayedEdit));
}

}  // namespace
