// Reference table entries: a new entry, reset with and without a new uuid, copies that keep the
// uuid and patch but not the merges, merge links onto another table, Assign, highlight, the uuid
// text against RFC 4122, and the entry's inspector page.
#include "GGENERIC_DocRootFixture.h"

#include <boost/format.hpp>
#include <boost/uuid/string_generator.hpp>

#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using QvSlideTableCellTest = QvDocRootTest;

// A default-built entry is checked field by field, then its name and the form of its uuid.
TEST_F(QvSlideTableCellTest, ANewEntryIsEmptyAndNamedByTheLiveCount) {
  const QvSlideTableCell entry;
  EXPECT_EQ(entry.m_ziColumn, 0u);
  EXPECT_EQ(entry.m_ziRow, 0u);
  EXPECT_EQ(entry.m_nOverlapColumns, 1u);
  EXPECT_EQ(entry.m_eTextAlign, 2);
  EXPECT_EQ(entry.m_fTextSize, 0.6f);
  EXPECT_EQ(entry.m_eTableTonic, QV_TABLETONIC_C);
  EXPECT_EQ(static_cast<int>(entry.m_eTableColor), 7);
  EXPECT_EQ(static_cast<int>(entry.m_eTableColor2), 7);
  EXPECT_TRUE(entry.m_wszText.empty());
  EXPECT_TRUE(entry.m_wszHeader.empty());
  // The count is read after the entry is built, so it has to be taken before another entry is
  // made. The format pads to two digits: a count of 3 gives Cell03, a count of 100 gives Cell100.
  const std::wstring wszExpected =
      (boost::wformat(L"Cell%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_SLIDE_TABLECELL]).str();
  EXPECT_EQ(entry.m_wszName, wszExpected);
  EXPECT_EQ(QvSlideTableCell(L"Header").m_wszName, L"Header");
  // The generator throws on text that is no uuid, so a malformed one fails the test here, before
  // the version and variant are looked at.
  const boost::uuids::uuid parsed = boost::uuids::string_generator()(entry.Get_wszUuid());
  EXPECT_EQ(parsed.version(), boost::uuids::uuid::version_random_number_based);
  EXPECT_EQ(parsed.variant(), boost::uuids::uuid::variant_rfc_4122);
}

TEST_F(QvSlideTableCellTest, ResetKeepsTheUuidUnlessAskedAndSetsThePlace) {
  QvSlideTableCell entry;
  // Text and colour are set first so that the reset has something to undo.
  entry.m_wszText = L"Am";
  entry.m_eTableColor = QV_TABLECOLOR_MINOR;
  const std::wstring wszUuid = entry.Get_wszUuid();
  // The column comes before the row in the arguments, and unequal numbers would show a swap.
  entry.Reset(false, 3, 2);
  EXPECT_EQ(entry.Get_wszUuid(), wszUuid);
  EXPECT_EQ(entry.m_ziColumn, 3u);
  EXPECT_EQ(entry.m_ziRow, 2u);
  EXPECT_TRUE(entry.m_wszText.empty());
  EXPECT_EQ(static_cast<int>(entry.m_eTableColor), 7);
  EXPECT_EQ(entry.Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  EXPECT_EQ(entry.Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);
  entry.Reset(true, 0, 0);
  EXPECT_NE(entry.Get_wszUuid(), wszUuid);
}

TEST_F(QvSlideTableCellTest, CopiesKeepUuidAndPatchButNotMerges) {
  const boost::shared_ptr<QvSlideTableCell> spSource = boost::make_shared<QvSlideTableCell>();
  spSource->m_wszText = L"G";
  spSource->m_eChord = QV_CHORD_DOMINANT_7TH;
  spSource->m_spBezPatch = boost::make_shared<QvBezPatch>();
  spSource->m_spBezPatch->Set_vCtlPt(1, 1, 1.0, 2.0, 3.0);
  const boost::shared_ptr<QvSlideTableCell> spCovered = boost::make_shared<QvSlideTableCell>();
  const boost::shared_ptr<QvSlideTableCell> spStranger = boost::make_shared<QvSlideTableCell>();
  // Two links go in, but only spCovered will stand in the source table below.
  spSource->m_vspOverlappedCells = {spCovered, spStranger};

  const boost::shared_ptr<QvSlideTableCell> spCopy =
      boost::static_pointer_cast<QvSlideTableCell>(spSource->Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_wszUuid(), spSource->Get_wszUuid());
  EXPECT_EQ(spCopy->m_wszText, L"G");
  EXPECT_EQ(spCopy->m_eChord, QV_CHORD_DOMINANT_7TH);
  ASSERT_TRUE(spCopy->m_spBezPatch);
  // These are pointers: the copy needs a patch object of its own, or moving a control point in one
  // entry would move it in the other.
  EXPECT_NE(spCopy->m_spBezPatch, spSource->m_spBezPatch);
  EXPECT_EQ(spCopy->m_spBezPatch->Get_vCtlPt(1, 1).m_fY, 2.0);
  // The source's links name entries of the source's table, so they are left out here and rebuilt
  // by Copy_vspOverlappedCells once the new table exists.
  EXPECT_TRUE(spCopy->m_vspOverlappedCells.empty());
  // Equal uuids do not mean equal ids: the copy shares the first and has its own second.
  EXPECT_FALSE(spCopy->m_id == spSource->m_id);

  // The copy's merge points at the entry standing where the covered one stands; the stranger is
  // in neither table and is skipped.
  const QvItemVector vspSourceTable = {spSource, spCovered};
  // Position pairs the two tables, so both lists must run in the same order. spCovered is at index
  // 1 of the source's list, and index 1 of the copy's list is spOwnCovered.
  const boost::shared_ptr<QvSlideTableCell> spOwnCovered = boost::make_shared<QvSlideTableCell>();
  const QvItemVector vspCopyTable = {spCopy, spOwnCovered};
  spCopy->Copy_vspOverlappedCells(*spSource, vspCopyTable, vspSourceTable);
  ASSERT_EQ(spCopy->m_vspOverlappedCells.size(), 1u);
  EXPECT_EQ(spCopy->m_vspOverlappedCells[0], spOwnCovered);

  const std::wstring wszText = spCopy->m_wszText;
  // Assign returns true for an item of another type although the text stays, so true does not
  // prove that content was taken over. Null gives false.
  EXPECT_TRUE(spCopy->Assign(boost::make_shared<QvSlideCell>()));
  EXPECT_EQ(spCopy->m_wszText, wszText);
  EXPECT_FALSE(spCopy->Assign(nullptr));
}

TEST_F(QvSlideTableCellTest, HighlightIsReplacedNeverCleared) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideTable = QV_SLIDETABLE_SCALE;
  // Two columns by one row, with one value in the list for each column.
  spCell->AllocTableEntries_And_Reset(2, 1, {1, 1});
  spCell->UpdateChildrenIds();
  const boost::shared_ptr<QvSlideTableCell> spA = spCell->Get_spTableCell(0, 0);
  const boost::shared_ptr<QvSlideTableCell> spB = spCell->Get_spTableCell(1, 0);
  // The kind was set on the cell alone; the entry reports its cell's kind.
  EXPECT_EQ(spA->Get_eSlideTable(), QV_SLIDETABLE_SCALE);
  spA->Set_bHilighted(true);
  EXPECT_TRUE(spA->Get_bHilighted());
  // Passing false does nothing. The highlight leaves an entry when another entry of the cell is
  // given it, as spB is next.
  spA->Set_bHilighted(false);
  EXPECT_TRUE(spA->Get_bHilighted());
  spB->Set_bHilighted(true);
  EXPECT_FALSE(spA->Get_bHilighted());
  // An entry outside a cell cannot take the highlight, and it reports the circle of fifths as its
  // kind.
  QvSlideTableCell orphan;
  orphan.Set_bHilighted(true);
  EXPECT_FALSE(orphan.Get_bHilighted());
  EXPECT_EQ(orphan.Get_eSlideTable(), QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  // A mark on an entry marks its cell.
  spCell->Set_bModified(false);
  // The flag was cleared just before, so a true value afterwards must come from this setter.
  spA->Set_eNote(static_cast<qvNote>(4));
  EXPECT_TRUE(spCell->Get_bModified());
}

TEST_F(QvSlideTableCellTest, UuidTextsInAnyStandardFormReadBackLowerCase) {
  QvSlideTableCell entry;
  // Braces and upper case are accepted on input and dropped from the text read back.
  EXPECT_TRUE(entry.Set_wszUuid(L"{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
  EXPECT_EQ(entry.Get_wszItemEncodedId(), L"0f8fad5b-d9cb-469f-a165-70867728950e");
  // Without hyphens, the 32 digits get them back after digits 8, 12, 16 and 20.
  EXPECT_TRUE(entry.Set_wszUuid(L"7c9e6679742540de944be07fc1f90ae7"));
  EXPECT_EQ(entry.Get_wszUuid(), L"7c9e6679-7425-40de-944b-e07fc1f90ae7");
  // Texts that are no uuid, short or long, keep the one it has.
  EXPECT_FALSE(entry.Set_wszUuid(L"0f8fad5b"));
  // This one has the right length and hyphens but no hexadecimal digits, so a check of the layout
  // alone would let it through.
  EXPECT_FALSE(entry.Set_wszUuid(L"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz"));
  EXPECT_EQ(entry.Get_wszUuid(), L"7c9e6679-7425-40de-944b-e07fc1f90ae7");
}

TEST_F(QvSlideTableCellTest, TheInspectorShowsTheTableKindAndTheText) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideTable = QV_SLIDETABLE_KEY;
  spCell->AllocTableEntries_And_Reset(1, 1, {1});
  spCell->UpdateChildrenIds();
  const boost::shared_ptr<QvSlideTableCell> spEntry = spCell->Get_spTableCell(0, 0);
  spEntry->m_wszText = L"ii";
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // The flag chooses between the page for one entry and the page for several, which shows in the
  // title.
  EXPECT_TRUE(spEntry->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"TableCell");
  ASSERT_TRUE(spSheet->Get_spPage(0));
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  // Entries are addressed by page and position, so a new one placed ahead of them shifts the 1 and
  // the 3 used here. The expected label comes from the same lookup by kind, so rewording it does
  // not break the test.
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1),
            QvMusicUtils::Get_wszSlideTable(QV_SLIDETABLE_KEY));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"ii");
  // The sheet is used again, so its earlier title has to be replaced.
  EXPECT_TRUE(spEntry->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple TableCells");
}

}  // namespace
