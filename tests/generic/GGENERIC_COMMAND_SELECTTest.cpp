// The selection commands: a batch variable's item while it is still in the document, paths of
// kinds and indices, the notation list checked whole before the selection is touched and then
// counted in the target staff's notes or note groups.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_SELECT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"

// Runs the selection commands by name through the command manager, each with one comma-separated
// parameter string, and reads the outcome from the library's static selection. Every test starts
// on a new project, with its target slide in m_spSlide and nothing selected, so the counts and
// positions checked are absolute. The expected codes separate two refusals: wrong parameters for
// text that is malformed or incomplete, failed for a well-formed request that finds nothing.
class QvCommandSelectTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    // Clears whatever the new project left selected, as the tests count from zero.
    QvLibrary::UnselectAll(false, false);
  }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
  }
  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvCommandSelectTest, TheEncodedIdPairsThePathsElements) {
  EXPECT_EQ(QvStlCommandSelectByIndex::Get_wszEncodedId({L"track", L"0", L"region", L"0"}), L"track=0,region=0");
  // An odd number of elements leaves the last kind without an index: it keeps its equals sign with
  // nothing after it.
  EXPECT_EQ(QvStlCommandSelectByIndex::Get_wszEncodedId({L"section", L"2", L"change"}), L"section=2,change=");
}

TEST_F(QvCommandSelectTest, PathsSelectBelowTheTargetsAndAnswerFourForNothingThere) {
  ASSERT_EQ(Run(L"select_by_index", L"slide|0,exclusive"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), boost::static_pointer_cast<QvItem>(m_spSlide));
  ASSERT_GE(m_spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 1u);
  // Additive keeps the slide at position 0, so the count goes from 1 to 2 and the new item lands
  // at position 1.
  ASSERT_EQ(Run(L"select_by_index", L"section|0|change|0,additive"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(1), m_spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0));
  // Well-formed paths that lead nowhere: an index past the end, then an unknown kind.
  EXPECT_EQ(Run(L"select_by_index", L"section|99,exclusive"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Run(L"select_by_index", L"nosuchkind|0,exclusive"), QV_CMDRESULT_FAILED);
  // Refused for their form: a kind with no index, an index that is no number, and a path with no
  // selection mode.
  EXPECT_EQ(Run(L"select_by_index", L"library,exclusive"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"select_by_index", L"section|x,exclusive"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"select_by_index", L"slide|0"), QV_CMDRESULT_WRONGPARAMS);
  // The failures left the selection as it was.
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
}

TEST_F(QvCommandSelectTest, AVariablesItemIsSelectedOnlyWhileItIsInTheDocument) {
  const boost::shared_ptr<QvItem> spSection = m_spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0);
  ASSERT_TRUE(spSection);
  QvStlCommandBatch::Set_spVariableItem(L"toinspect", spSection);
  ASSERT_EQ(Run(L"select", L"toinspect,exclusive"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
  // Emptied first, so that the count of 0 below shows the failed select added nothing.
  QvLibrary::UnselectAll(false, false);
  // A lone item that the document does not hold.
  QvStlCommandBatch::Set_spVariableItem(L"toinspect", boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION));
  EXPECT_EQ(Run(L"select", L"toinspect,exclusive"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  EXPECT_EQ(Run(L"select", L"nosuchvariable,exclusive"), QV_CMDRESULT_FAILED);
  // The variable was set through a static call, so it is emptied here rather than left to later
  // tests.
  QvStlCommandBatch::Set_spVariableItem(L"toinspect", boost::shared_ptr<QvItem>());
}

TEST_F(QvCommandSelectTest, ABadNotationListChangesNothingAndUnselectAllClears) {
  // One selected item to lose: an exclusive list that cleared the selection before being refused
  // would show.
  QvLibrary::SelectAfterCreation(m_spSlide, true, false);
  // In the first list a valid 4 comes before the refused 1024, so selecting while still reading
  // would leave a trace. The others lack an index, name an unknown kind or give a negative index.
  for (const wchar_t* wszParams : {L"notes|4|1024,exclusive", L"notes,exclusive", L"chords|1,exclusive", L"notes|-1,exclusive"})
    EXPECT_EQ(Run(L"select_notation_by_index", wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), boost::static_pointer_cast<QvItem>(m_spSlide));
  ASSERT_EQ(Run(L"unselect_all", L"false,false"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  EXPECT_EQ(Run(L"unselect_all", L"false"), QV_CMDRESULT_WRONGPARAMS);
}

// The target staff owns its notes and note groups: "notes" counts in the notes, "notegroups" in
// the groups.
TEST_F(QvCommandSelectTest, TheNotationListSelectsTheTargetStaffsNotesOrNoteGroupsByIndex) {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  ASSERT_TRUE(spNotation);
  const boost::shared_ptr<QvStaff> spStaff = spNotation->KeepValid_spTargetStaff(nullptr, true);
  ASSERT_EQ(QvLibrary::Get_spTargetStaff(), spStaff);
  // Pitches 60, 61 and 62 at beats 0, 1 and 2, so index 2 below is pitch 62.
  for (int zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(60 + zi)));
    spNote->m_fBeat[QV_ITEMBEAT_TIME] = zi;
    spStaff->Add_spNote(spNote);
  }
  const boost::shared_ptr<QvNoteGroup> spChord(new QvNoteGroup(QV_NOTEGROUP_CHORD));
  spChord->Add_spNoteRef(spStaff->Get_spNote(0), false);
  spStaff->Add_spNoteGroup(spChord);
  // The selection follows the list's order, not the staff's: 2 goes to position 0, 0 to position
  // 1, and 7, past the three notes, adds nothing yet the command still succeeds.
  ASSERT_EQ(Run(L"select_notation_by_index", L"notes|2|0|7,exclusive"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvLibrary::Get_nSelectedItems(), 2u) << "the missing index is skipped";
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(0), boost::static_pointer_cast<QvItem>(spStaff->Get_spNote(2)));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(1), boost::static_pointer_cast<QvItem>(spStaff->Get_spNote(0)));
  // Index 0 now means the chord, not the first note, and additive puts it after the two notes, at
  // position 2.
  ASSERT_EQ(Run(L"select_notation_by_index", L"notegroups|0,additive"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvLibrary::Get_nSelectedItems(), 3u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(2), boost::static_pointer_cast<QvItem>(spChord));
}
