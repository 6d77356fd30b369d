// Every cell kind through the paths a new one must take, read from its row alone: made by the
// create command under the name of its created kind, a cell of that very kind and created kind;
// written and read back as the same cell; shown in the Inspector on a page of its own kind. A kind
// added with its row and a path forgotten (no created kind of its own, a create name no one issues,
// a variant the file does not keep, an inspector page that shows nothing) fails here by its name.
#include "GGENERIC_EditCommandFixture.h"
#include "GGENERIC_XmlFixture.h"

#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/QvInspectorSheet.h"

#include <regex>
#include <string>

namespace {

class QvSlideCellKindPathsTest : public QvEditCommandTest {};

std::string WithoutExerciseLink(const std::string& szCell) {
  return std::regex_replace(szCell, std::regex(R"( exercisegenerated="\w+"( exstepref="[^"]*")?)"), "");
}

TEST_F(QvSlideCellKindPathsTest, EveryKindIsMadeByItsCreateNameKeptByTheFileAndShownOnItsPage) {
  int nWalked = 0;
  for (int n = 0; n < QV_SLIDECELL_COUNT; ++n) {
    const qvSlideCell eKind = static_cast<qvSlideCell>(n);
    const QvSlideCellKind& row = QvSlideCellKind::Of(eKind);
    SCOPED_TRACE(std::wstring(row.wszName));
    // A group is made by grouping cells, not by a name.
    if (!row.aCreateNames[0].wszName) continue;
    ++nWalked;
    // The created kind of the kind's first variant, and the one name each list issues for it.
    const qvCreatedSlideCell eCreated =
        QvSlideCellKind::Get_eCreated(eKind, row.eVariant == QV_SLIDECELLVARIANT_NONE ? 0 : row.aCreateNames[0].iSubKind);
    const std::wstring wszName = QvSlideCellKind::Get_wszCreateName(eCreated, row.eInstrument);
    ASSERT_FALSE(wszName.empty()) << "no create name makes its created kind " << eCreated;
    const std::size_t nBefore = Cells().size();
    ASSERT_EQ(Run(L"create", (L"moviecell," + wszName).c_str()), QV_CMDRESULT_OK) << wszName;
    ASSERT_EQ(Cells().size(), nBefore + 1) << wszName;
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(Cells().back());
    ASSERT_TRUE(spCell);
    EXPECT_EQ(spCell->Get_eSlideCell(), eKind) << wszName;
    EXPECT_EQ(spCell->Get_eCreatedSlideCell(), eCreated) << wszName << ": its row's created kind is another kind's";

    // Written and read into a new cell: the same kind, created kind and file.
    const std::string szWritten = QvXmlTest::Printed(spCell, "moviecell");
    const boost::shared_ptr<QvSlideCell> spRead = boost::make_shared<QvSlideCell>();
    QvXmlTest::ReadInto(szWritten, spRead);
    EXPECT_EQ(spRead->Get_eSlideCell(), eKind);
    EXPECT_EQ(spRead->Get_eCreatedSlideCell(), eCreated);
    // The link to an exercise's cell is made when the whole lesson is read, from the reference kept.
    EXPECT_EQ(WithoutExerciseLink(QvXmlTest::Printed(spRead, "moviecell")), WithoutExerciseLink(szWritten));

    // The Inspector shows the page its row names, with something on it.
    EXPECT_EQ(spCell->Get_eInspectorPage(), QvSlideCellKind::Get_eInspectorPage(eKind, spCell->Get_iVariant()));
    EXPECT_NE(spCell->Get_eInspectorPage(), QV_CELLINSPECTORPAGE_NONE);
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    // (A notation page fills its pages, then its notation's entries from the slide's notation,
    // which this lesson has none of.)
    spCell->UpdateInspectorSheet(spSheet, false);
    EXPECT_GT(spSheet->m_nPages, 0) << "its inspector page shows nothing";
  }
  EXPECT_EQ(nWalked, QV_SLIDECELL_COUNT - 1) << "every kind but the group has a create name";
}

// Each created kind is made by its own name, and a kind's created kinds are its own: no two
// kinds share one, so the object panel, the exercises and the Create menu tell every kind apart.
TEST(QvSlideCellKindPaths, EachCreatedKindBelongsToOneKind) {
  for (int n = 0; n < QV_CREATEDSLIDECELL_COUNT; ++n) {
    const qvCreatedSlideCell eCreated = static_cast<qvCreatedSlideCell>(n);
    SCOPED_TRACE(std::wstring(QvSlideCellKind::Get_wszCreatedName(eCreated)));
    EXPECT_STRNE(QvSlideCellKind::Get_wszCreatedName(eCreated), L"") << "a created kind without its name";
    int nKinds = 0;
    for (int k = 0; k < QV_SLIDECELL_COUNT; ++k) {
      const qvSlideCell eKind = static_cast<qvSlideCell>(k);
      const QvSlideCellKind& row = QvSlideCellKind::Of(eKind);
      if (!row.aCreateNames[0].wszName) continue;
      bool bMakes = false;
      for (const qvCellCreateName& name : row.aCreateNames)
        if (name.wszName &&
            QvSlideCellKind::Get_eCreated(eKind, row.eVariant == QV_SLIDECELLVARIANT_NONE ? 0 : name.iSubKind) == eCreated)
          bMakes = true;
      nKinds += bMakes;
    }
    // The notation kinds share theirs: it is made for the slide's instrument.
    if (eCreated == QV_CREATEDSLIDECELL_NOTATION)
      EXPECT_GT(nKinds, 0);
    else
      EXPECT_EQ(nKinds, 1) << "kinds whose names make it";
  }
}

}  // namespace
