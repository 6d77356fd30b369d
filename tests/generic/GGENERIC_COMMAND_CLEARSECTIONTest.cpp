// Edit > Clear Section: the selected sections lose their chords and connectors, other selected
// items keep theirs, and undo gives every degree and connector back (redo clears again).
#include "GGENERIC_EditCommandFixture.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"

namespace {

class QvClearSectionTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    // Three sections with chords and a connector each; the first two are cleared below.
    const boost::shared_ptr<QvSection> spThird = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
    spThird->AddDefault(1, 2, 0, false);
    m_spSlide->Add(spThird, false);
    for (unsigned zs = 0; zs < 3; ++zs) {
      const boost::shared_ptr<QvSection> spSection = Section(zs);
      ASSERT_GE(spSection->Get_nChanges(), 1u);
      for (unsigned zc = 0; zc < spSection->Get_nChanges(); ++zc)
        spSection->Get_spChange(static_cast<int>(zc))->Set_eDegree(zc % 2 ? QV_DEGREE_V : QV_DEGREE_IV);
      spSection->Add_spConnector(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CONNECTOR));
    }
    Library()->UpdateChildrenIds();
  }
  // The degree of every change of a section, then its connector count.
  std::vector<int> Sketch(unsigned zs) {
    std::vector<int> vi;
    const boost::shared_ptr<QvSection> spSection = Section(zs);
    for (unsigned zc = 0; zc < spSection->Get_nChanges(); ++zc)
      vi.push_back(spSection->Get_spChange(static_cast<int>(zc))->Get_eDegree());
    vi.push_back(static_cast<int>(spSection->Get_nConnectors()));
    return vi;
  }
};

TEST_F(QvClearSectionTest, TwoSelectedSectionsAreClearedAndUndoGivesTheirChordsBack) {
  const std::vector<int> vi0 = Sketch(0), vi1 = Sketch(1), vi2 = Sketch(2);
  const boost::shared_ptr<QvChange> spChange = Section(2)->Get_spChange(0);
  Select({Section(0), Section(1), spChange});
  ASSERT_EQ(Run(L"clearsection", L""), QV_CMDRESULT_OK);
  for (unsigned zs = 0; zs < 2; ++zs) {
    std::vector<int> viCleared(Section(zs)->Get_nChanges(), QV_DEGREE_UNASSIGNED);
    viCleared.push_back(0);
    EXPECT_EQ(Sketch(zs), viCleared) << zs;
  }
  // The selected change is not a section: its section keeps everything.
  EXPECT_EQ(Sketch(2), vi2);
  ASSERT_EQ(Manager()->Get_nUndo(), 1u);

  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Sketch(0), vi0);
  EXPECT_EQ(Sketch(1), vi1);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(Sketch(0).back(), 0);
  EXPECT_EQ(Sketch(1).front(), QV_DEGREE_UNASSIGNED);
  EXPECT_EQ(Sketch(2), vi2);
}

TEST_F(QvClearSectionTest, WithoutASectionSelectedAnyParameterTextSucceedsAndChangesNothing) {
  const std::vector<int> vi0 = Sketch(0);
  for (const wchar_t* wszParams : {L"", L"0", L"anything,at,all"}) {
    Select({});
    EXPECT_EQ(Run(L"clearsection", wszParams), QV_CMDRESULT_OK) << wszParams;
    Select({Section(0)->Get_spChange(0)});
    EXPECT_EQ(Run(L"clearsection", wszParams), QV_CMDRESULT_OK) << wszParams;
  }
  EXPECT_EQ(Sketch(0), vi0);
}

}  // namespace
