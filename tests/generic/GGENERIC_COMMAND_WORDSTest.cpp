// The word table of the commands: every command the factory makes has its words and says what it
// is to the undo history; a call finds the row naming most of its leading fields; the Edit menu's
// titles read it, "Can't Undo" and "Can't Redo" for an empty history, and an edit without an undo
// empties the history instead of leaving the step before it to be undone silently.
#include <gtest/gtest.h>

#include <set>

#include "GGENERIC_EditCommandFixture.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/commands/GGENERIC_COMMAND_SYNTH.h"
#include "generic/commands/GGENERIC_COMMAND_ZOOM.h"
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"

namespace {

TEST(QvCommandWords, EveryCommandHasItsWordsAndItsKindOfStep) {
  std::vector<std::wstring> vwszNames = QvStlCommand::Get_vwszCommandNames();
  ASSERT_GT(vwszNames.size(), 40u);
  // The set-up panel's Choose and the file command's imports are no names of the factory: the
  // panel and the command make them and hand them over.
  vwszNames.emplace_back(L"setup");
  vwszNames.emplace_back(L"import");
  vwszNames.emplace_back(L"playsetting");
  vwszNames.emplace_back(L"camerafocus");
  for (const std::wstring& wszName : vwszNames) {
    const qvCommandWords* pRow = QvCommandWords::Find(wszName, L"");
    ASSERT_NE(pRow, nullptr) << QvUtf8::Encode(wszName) << " has no words";
    EXPECT_EQ(pRow->wszParams, nullptr) << QvUtf8::Encode(wszName) << ": its own row names no verb";
    const boost::shared_ptr<QvStlCommand> spCommand =
        wszName == L"setup" || wszName == L"import"
            ? boost::make_shared<QvStlCommandSetUp>(boost::shared_ptr<QvProject>(), boost::shared_ptr<QvSlide>(), wszName.c_str())
        : wszName == L"playsetting" ? boost::make_shared<QvStlCommandSynthStep>(boost::shared_ptr<QvSlide>(), L"")
        : wszName == L"camerafocus" ? boost::make_shared<QvStlCommandFocusStep>(boost::shared_ptr<QvGeometry>(), L"")
                                    : QvStlCommand::Get_spNewStlCommand(wszName.c_str(), L"");
    ASSERT_TRUE(spCommand) << QvUtf8::Encode(wszName);
    for (const qvCommandWords& row : QvCommandWords::Get_vRows()) {
      if (wszName != row.wszCommand) continue;
      // An undoable command is a step whatever its verb; another never is.
      EXPECT_EQ(row.eUndo == QV_COMMANDUNDO_STEP, spCommand->Get_bUndoable())
          << QvUtf8::Encode(wszName) << " " << QvUtf8::Encode(row.wszParams ? row.wszParams : L"");
    }
  }
  std::set<std::wstring> setNames(vwszNames.begin(), vwszNames.end());
  std::set<std::wstring> setRows;
  for (const qvCommandWords& row : QvCommandWords::Get_vRows()) {
    EXPECT_TRUE(setNames.count(row.wszCommand)) << QvUtf8::Encode(row.wszCommand) << " is no command";
    const std::wstring wszKey = std::wstring(row.wszCommand) + L"|" + (row.wszParams ? row.wszParams : L"*");
    EXPECT_TRUE(setRows.insert(wszKey).second) << QvUtf8::Encode(wszKey) << " has two rows";
  }
}

TEST(QvCommandWords, ACallTakesTheRowNamingMostOfItsLeadingFields) {
  const struct {
    const wchar_t* wszCommand;
    const wchar_t* wszParams;
    const wchar_t* wszWords;
  } aCases[] = {
      {L"create", L"roman,0", L"New Bar"},
      {L"create", L"moviecell,text", L"New Text Cell"},
      {L"create", L"moviecell,shape_unknown", L"New Cell"},  // the verb's row
      {L"create", L"surf_loft,0", L"New Item"},              // the command's row
      {L"create", L"", L"New Item"},
      {L"import", L"file", L"Add File"},
      {L"import", L"folder", L"Add Folder"},
      {L"file", L"metadata,0", L"File"},
      {L"drawmode", L"instrument,bass", L"Instrument Change"},
      {L"drawmode", L"side_drawmode,slides", L"View Change"},
      {L"setup", L"", L"Choose Template"},
      {L"no_such_command", L"a,b", L"no_such_command"},
  };
  for (const auto& c : aCases)
    EXPECT_EQ(QvCommandWords::Get_wszWords(c.wszCommand, c.wszParams), c.wszWords)
        << QvUtf8::Encode(c.wszCommand) << " " << QvUtf8::Encode(c.wszParams);
  EXPECT_EQ(QvCommandWords::Get_eUndo(L"connectoredit_no_undo", L"progression,0"), QV_COMMANDUNDO_NOUNDO);
  EXPECT_EQ(QvCommandWords::Get_eUndo(L"file", L"save,0"), QV_COMMANDUNDO_NOEDIT);
  EXPECT_EQ(QvCommandWords::Get_eUndo(L"no_such_command", L""), QV_COMMANDUNDO_NOEDIT);
}

class QvCommandWordsTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    ForgetCommands();
  }
};

TEST_F(QvCommandWordsTest, TheEditMenuNamesTheNextStepInTheTeachersWords) {
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Can't Undo");
  EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Can't Redo");
  ASSERT_EQ(Run(L"create", L"roman,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"create", L"section,intro"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo New Section");
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo New Bar");
  EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Redo New Section");
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Can't Undo");
  EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Redo New Bar") << "the next redo is the step undone last";
}

TEST_F(QvCommandWordsTest, AnEditWithoutUndoLeavesNothingBeforeItToUndo) {
  ASSERT_EQ(Run(L"create", L"roman,0"), QV_CMDRESULT_OK);
  const unsigned nChanges = Section(0)->Get_nChanges();
  // A view or a selection is no edit: the bar can still be undone.
  ASSERT_EQ(Run(L"unselect_all", L"false,false"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo New Bar");
  // The progression chained with no undo of its own: the bar's undo would no longer give back the
  // lesson as it was before the bar.
  Section(0)->Set_bTarget(true);
  ASSERT_EQ(Run(L"connectoredit_no_undo", L"progression,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Can't Undo");
  EXPECT_EQ(Manager()->Get_wszRedoTitle(), L"Can't Redo");
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Section(0)->Get_nChanges(), nChanges) << "the undo after it undid the bar made before it";
  // Run as a part of an undoable command, such an edit is that command's to take back.
  ASSERT_EQ(Run(L"create", L"section,verse"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszUndoTitle(), L"Undo New Section");
}

}  // namespace
