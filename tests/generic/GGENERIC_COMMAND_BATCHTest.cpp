/*
 * Drives the batch command through recording, saving and replaying scripts, checks how a single
 * script line is read, and tries the text interpreter on its own. Tests in the fixture write
 * scripts into a private folder, run them by command, and judge the outcome by the file bytes, the
 * panel messages and the undo history left behind. The recorder, the panel answers and the script
 * variables are reached through static calls, so what one command leaves there is seen by the
 * next. A panel answer therefore has to be queued before the command that asks for it.
 */
#include "GGENERIC_CommandFixture.h"

#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_STATE.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Adds a folder on disk to the command fixture, made anew for each test, so scripts of one test
// are not seen by another.
class QvBatchTest : public QvCommandTest {
protected:
  void SetUp() override {
    QvCommandTest::SetUp();
    std::random_device rd;
    // Two random draws in the name keep test processes that run side by side out of each other's
    // folder.
    m_fsFolder = std::filesystem::temp_directory_path() / ("qv-batch-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_fsFolder);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing, so the base TearDown
    // below is still reached when a file cannot be deleted.
    std::error_code ec;
    std::filesystem::remove_all(m_fsFolder, ec);
    QvCommandTest::TearDown();
  }

  // The name may hold subfolders, as in "Sub Dir, Two/Inner.txt", and a stream does not create
  // them, hence the create_directories call. Binary mode keeps "\r\n" and "\n" exactly as given.
  std::filesystem::path Write(const std::string& szName, const std::string& szText) const {
    const std::filesystem::path fsPath = m_fsFolder / szName;
    std::filesystem::create_directories(fsPath.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed back.
    std::ofstream(fsPath, std::ios::binary) << szText;
    return fsPath;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  static std::string Read(const std::filesystem::path& fsPath) {
    std::ifstream in(fsPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::wstring Wide(const std::filesystem::path& fsPath) { return QvWidePath(fsPath); }
  // The parameter texts of the undo history, oldest first.
  static std::vector<std::wstring> UndoParams() {
    // Reading uses the history up: each top entry is noted and then undone to reach the one below.
    // Entries come newest first, so each goes to the front: three, two, one ends as one, two,
    // three. Afterwards nothing is left to undo, so other checks on the history must come before
    // this call.
    std::vector<std::wstring> vwsz;
    while (Manager()->Get_nUndo() > 0) {
      vwsz.insert(vwsz.begin(), Manager()->Get_spTopCommand()->Get_wszParams());
      Manager()->Undo();
    }
    return vwsz;
  }

  std::filesystem::path m_fsFolder;
};

// ---- Recording ----

TEST_F(QvBatchTest, ARecordingIsSavedAsItsLinesAndStartsWithItsOwnRecord) {
  const std::filesystem::path fsScript = m_fsFolder / "Recorded Script.txt";
  // The answer waits in the queue: the first "record,0" starts the recording without a panel, the
  // second one stops it and asks where to save.
  QvTestPanels::AnswerFilePanel(Wide(fsScript));
  EXPECT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvStlCommandBatch::Get_bRecording());
  EXPECT_EQ(Run(L"state", L"one"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"nosuch", L"x"), QV_CMDRESULT_UNKNOWN);  // failures are not recorded
  EXPECT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);         // nor undo
  EXPECT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(QvStlCommandBatch::Get_bRecording());
  // The command that starts the recording is its first line, while the one that stops it is left
  // out. A successful save then empties the list.
  EXPECT_EQ(Read(fsScript), "xcommand( batch, record,0 )\nxcommand( state, one )\n");
  EXPECT_EQ(QvStlCommandBatch::Get_nRecordedCommands(), 0u);
  const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
  ASSERT_EQ(vPanels.size(), 1u);
  EXPECT_FALSE(vPanels[0].bOpen);
  EXPECT_TRUE(vPanels[0].wszTitle.empty());
}

TEST_F(QvBatchTest, ACancelledSaveKeepsTheRecordingForTheNextOne) {
  QvTestPanels::CancelFilePanel();
  ASSERT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
  // Cancelling the panel still ends the recording; only the list survives, with the starting
  // command at index 0 and "state, a" at index 1.
  EXPECT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_CANCELED);
  EXPECT_FALSE(QvStlCommandBatch::Get_bRecording());
  EXPECT_EQ(QvStlCommandBatch::Get_nRecordedCommands(), 2u);
  ASSERT_TRUE(QvStlCommandBatch::Get_spRecordedCommand(1));
  EXPECT_EQ(QvStlCommandBatch::Get_spRecordedCommand(1)->wszParams, L"a");
  // An index just past the end and a negative one both give an empty pointer.
  EXPECT_FALSE(QvStlCommandBatch::Get_spRecordedCommand(2));
  EXPECT_FALSE(QvStlCommandBatch::Get_spRecordedCommand(-1));

  const std::filesystem::path fsScript = m_fsFolder / "second.txt";
  QvTestPanels::AnswerFilePanel(Wide(fsScript));
  ASSERT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"batch", L"record,0"), QV_CMDRESULT_OK);
  // A new start appends to the kept list instead of clearing it: two old lines plus its own start
  // make three.
  EXPECT_EQ(Read(fsScript), "xcommand( batch, record,0 )\nxcommand( state, a )\nxcommand( batch, record,0 )\n");
}

TEST_F(QvBatchTest, SavingWritesWholeOrNotAtAll) {
  const std::filesystem::path fsScript = Write("kept.txt", "xcommand( state, old )\n");
  // Nothing recorded: the file is left as it was.
  EXPECT_FALSE(QvStlCommandBatch::SaveBatch(QvBoostPath(fsScript)));
  EXPECT_EQ(Read(fsScript), "xcommand( state, old )\n");
  // A folder that does not exist: nothing written anywhere, the recording kept.
  QvStlCommandBatch::RecordedCommand_Record(boost::make_shared<QvStlCommandState>(L"state", L"new"));
  // The parent folder "missing" is not created for the caller. The count of one shows that a
  // failed save can be tried again, which the next call does with the same recording.
  EXPECT_FALSE(QvStlCommandBatch::SaveBatch(QvBoostPath(m_fsFolder / "missing" / "x.txt")));
  EXPECT_EQ(QvStlCommandBatch::Get_nRecordedCommands(), 1u);
  EXPECT_TRUE(QvStlCommandBatch::SaveBatch(QvBoostPath(fsScript)));
  EXPECT_EQ(Read(fsScript), "xcommand( state, new )\n");
  // No side file of this name may stay beside the script once the save is done.
  EXPECT_FALSE(std::filesystem::exists(m_fsFolder / "kept.~write.txt"));
}

TEST_F(QvBatchTest, ScriptsAreUtf8BothWays) {
  QvStlCommandBatch::RecordedCommand_Record(boost::make_shared<QvStlCommandState>(L"state", L"caf\u00e9 \u266f"));
  const std::filesystem::path fsScript = m_fsFolder / "utf8.txt";
  ASSERT_TRUE(QvStlCommandBatch::SaveBatch(QvBoostPath(fsScript)));
  // The script is compared as bytes: U+00E9 takes two (c3 a9) and U+266F takes three (e2 99 af).
  // Replaying the file must give back the same wide text.
  EXPECT_EQ(Read(fsScript), "xcommand( state, caf\xc3\xa9 \xe2\x99\xaf )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsScript)).c_str()), QV_CMDRESULT_OK);
  EXPECT_EQ(UndoParams(), std::vector<std::wstring>{L"caf\u00e9 \u266f"});
}

// ---- Replay ----

TEST_F(QvBatchTest, TheExampleScriptRunsThreeStatesAndReportsItsFourthLine) {
  const std::filesystem::path fsScript =
      Write("example.txt",
            "// c\nxcommand( state, one )\nXCOMMAND( STATE, TWO ) // x\nxcommand( nosuch, 0 )\nxcommand( state, three )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsScript)).c_str()), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"Eror on line 4: Failed Executing Command: nosuch, with params: 0"});
  EXPECT_EQ(UndoParams(), (std::vector<std::wstring>{L"one", L"two", L"three"}));
}

// A line whose command says itself why it failed (a parameter that is no number) is told of once,
// by that command, and the script goes on.
TEST_F(QvBatchTest, ALineWhoseCommandToldWhyItFailedIsNotToldAgain) {
  const std::filesystem::path fsScript =
      Write("told.txt", "xcommand( state, one )\nxcommand( inspector, zientry,abc )\nxcommand( state, two )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsScript)).c_str()), QV_CMDRESULT_OK);
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; the rest of the message stays free apart from the "abc" looked for below.
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(L"The command \"inspector\" was given a parameter that is no number: ", 0),
            0u);
  EXPECT_NE(QvTestPanels::Messages()[0].find(L"abc"), std::wstring::npos);
  EXPECT_EQ(UndoParams(), (std::vector<std::wstring>{L"one", L"two"}));
}

TEST_F(QvBatchTest, PathsKeepTheirCapitalsAndCommasAndScriptsRunScripts) {
  // Only the part before the first comma is lowered: "X,Keep Caps" becomes "x,Keep Caps", and a
  // path after "FILE," keeps its capitals and its own comma. The inner script ends in "\r\n", and
  // the "\r" must not reach the parameter. It runs to its end before the outer script's next line,
  // so "inner" comes first.
  const std::filesystem::path fsInner = Write("Sub Dir, Two/Inner.txt", "xcommand( state, inner )\r\n");
  const std::filesystem::path fsOuter =
      Write("outer.txt", "xcommand( BATCH, FILE," + QvUtf8::Encode(Wide(fsInner)) + " )\nxcommand( state, X,Keep Caps )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsOuter)).c_str()), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(UndoParams(), (std::vector<std::wstring>{L"inner", L"x,Keep Caps"}));
}

TEST_F(QvBatchTest, AScriptThatRunsItselfStopsAtADepthAndReportsIt) {
  const std::filesystem::path fsScript = m_fsFolder / "self.txt";
  Write("self.txt", "xcommand( state, s )\nxcommand( batch, file," + QvUtf8::Encode(Wide(fsScript)) + " )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsScript)).c_str()), QV_CMDRESULT_OK);
  EXPECT_FALSE(QvTestPanels::Messages().empty());
  // Each level runs its state line once before calling itself, so eight undo entries mean eight
  // levels ran. The refused level is reported as a message, while the outermost run still returns
  // OK.
  EXPECT_EQ(Manager()->Get_nUndo(), 8u);
}

TEST_F(QvBatchTest, MissingScriptsFailAndOtherVerbsDoNothing) {
  // An absent file is a failure, but an empty path or a verb without its comma is a wrong
  // parameter. An unknown verb in proper form is accepted and does nothing.
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(m_fsFolder / "none.txt")).c_str()), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Run(L"batch", L"file,"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"batch", L"other,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"batch", L"record"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_FALSE(QvStlCommandBatch::Get_bRecording());
}

TEST_F(QvBatchTest, OpenRunsTheScriptChosenInATextPanel) {
  const std::filesystem::path fsScript = Write("chosen.txt", "xcommand( edit, e )\n");
  QvTestPanels::AnswerFilePanel(Wide(fsScript));
  EXPECT_EQ(Run(L"batch", L"open,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"edit (e)");
  const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
  ASSERT_EQ(vPanels.size(), 1u);
  EXPECT_TRUE(vPanels[0].bOpen);
  EXPECT_EQ(vPanels[0].vFilters, std::vector<qvFileFilter>{QV_FILEFILTER_TXT});
  // The first run used up the single queued answer.
  EXPECT_EQ(Run(L"batch", L"open,0"), QV_CMDRESULT_CANCELED);  // no answer left: cancelled
}

// Stand-ins: "make" creates an item and reports it, "probe" looks up the variable its text names.
class QvMakeCommand : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // A new command object is made for each call, so the item is kept in a static member where the
  // test can compare it afterwards.
  int Execute(const wchar_t*) override {
    s_spMade = boost::make_shared<QvStlCommandState>(L"state", L"made");
    QvStlCommandBatch::Set_spLastCreatedItem(s_spMade);
    return QV_CMDRESULT_OK;
  }
  static boost::shared_ptr<QvItem> s_spMade;
};
boost::shared_ptr<QvItem> QvMakeCommand::s_spMade;

class QvProbeCommand : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  int Execute(const wchar_t* wszParams) override {
    // The lookup has to happen here, while the script is running, because the variables are gone
    // once it ends. The static pointer keeps the result for the test.
    s_spFound = QvStlCommandBatch::Get_spVariableItem(wszParams);
    return QV_CMDRESULT_OK;
  }
  static boost::shared_ptr<QvItem> s_spFound;
};
boost::shared_ptr<QvItem> QvProbeCommand::s_spFound;

TEST_F(QvBatchTest, VariableLinesKeepTheCreatedItemUntilTheScriptEnds) {
  QvStlCommand::Install_PerCallCommand(L"make", [](const wchar_t* n, const wchar_t* p) {
    return boost::shared_ptr<QvStlCommand>(boost::make_shared<QvMakeCommand>(n, p));
  });
  QvStlCommand::Install_PerCallCommand(L"probe", [](const wchar_t* n, const wchar_t* p) {
    return boost::shared_ptr<QvStlCommand>(boost::make_shared<QvProbeCommand>(n, p));
  });
  const std::filesystem::path fsScript =
      Write("vars.txt", "Item_1 = xcommand( make, 0 )\nxcommand( probe, Item_1 )\nxcommand( state, id=3|x )\n");
  EXPECT_EQ(Run(L"batch", (L"file," + Wide(fsScript)).c_str()), QV_CMDRESULT_OK);
  // Two empty pointers would be equal as well, so the next check is needed to show that something
  // was found.
  EXPECT_EQ(QvProbeCommand::s_spFound, QvMakeCommand::s_spMade);
  EXPECT_TRUE(QvProbeCommand::s_spFound);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"state (id=3|x)");  // "=" in a parameter is no variable
  // Asked in lower case because variable names are lowered when a line is read, as "V_2" is in the
  // table of the next test.
  EXPECT_FALSE(QvStlCommandBatch::Get_spVariableItem(L"item_1"));
  EXPECT_FALSE(QvStlCommandBatch::Get_spLastCreatedItem());
  // Installed commands outlive the test, so both are taken out again and the static pointers let
  // go of their items.
  QvStlCommand::Install_PerCallCommand(L"make", nullptr);
  QvStlCommand::Install_PerCallCommand(L"probe", nullptr);
  QvMakeCommand::s_spMade.reset();
  QvProbeCommand::s_spFound.reset();
}

TEST(QvBatchScriptLine, LinesReadAsTheirVariableNameAndParameters) {
  // One line and what it should read as. The three texts are compared only when bRuns is true.
  struct Case {
    const wchar_t* wszLine;
    bool bRuns;
    const wchar_t* wszVariable;
    const wchar_t* wszName;
    const wchar_t* wszParams;
  };
  // Blanks around names and parameters are trimmed. In "/A(1)/B//C.txt" neither the bracket nor
  // the double slash ends the parameter; the " )" before the note does. A "=" names a variable
  // only in front of xcommand, as "path=1|2" shows. An empty or absent parameter makes the line
  // not run, and the bare form "undo, 0" is read too.
  const Case cases[] = {
      {L"xcommand( file, open,0 )", true, L"", L"file", L"open,0"},
      {L"  XCommand(  State ,  Two  )  // note", true, L"", L"state", L"two"},
      {L"xcommand( batch, FILE,/A(1)/B//C.txt ) // x)", true, L"", L"batch", L"file,/A(1)/B//C.txt"},
      {L"V_2 = xcommand( create, slide,0 )", true, L"v_2", L"create", L"slide,0"},
      {L"xcommand( select, path=1|2 )", true, L"", L"select", L"path=1|2"},
      {L"// xcommand( state, a )", false, L"", L"", L""},
      {L"", false, L"", L"", L""},
      {L"xcommand( state )", false, L"", L"", L""},
      {L"xcommand( state, )", false, L"", L"", L""},
      {L"undo, 0", true, L"", L"undo", L"0"},
  };
  for (const Case& c : cases) {
    // Starting from "?" shows up an output the parser leaves untouched: a line without a variable
    // must set that text to empty.
    std::wstring wszVariable = L"?", wszName = L"?", wszParams = L"?";
    EXPECT_EQ(QvStlCommandBatch::Parse_ScriptLine(c.wszLine, &wszVariable, &wszName, &wszParams), c.bRuns) << c.wszLine;
    if (!c.bRuns) continue;
    EXPECT_EQ(wszVariable, c.wszVariable) << c.wszLine;
    EXPECT_EQ(wszName, c.wszName) << c.wszLine;
    EXPECT_EQ(wszParams, c.wszParams) << c.wszLine;
  }
}

}  // namespace

namespace {

// At file scope so that the lambda below can add to it without capturing anything.
int s_iSum = 0;

TEST(QvStlCommandInterpreterTest, FunctionsReadTheirOwnArgumentsAndFailuresAreThrown) {
  QvStlCommandInterpreter interpreter;
  interpreter.Add_Function("add", [](QvStlCommandInterpreter::token_parser& p) { s_iSum += p.get<int>(); });
  s_iSum = 0;
  // Tabs, line feeds and carriage returns separate words just as blanks do, so the second call may
  // take its number from the next line: 2 + 3 + 4 = 9.
  interpreter.parse_input("add 2\tadd\n3 \r add 4");
  EXPECT_EQ(s_iSum, 9);
  // The function's own read of a number finds no input left, and that surfaces as a runtime_error.
  EXPECT_THROW(interpreter.parse_input("add"), std::runtime_error);
  try {
    interpreter.parse_input("mul 2");
    // Reached only if nothing was thrown. The try block is used because the message text is
    // checked too.
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "unknown function: mul");
  }
  EXPECT_NO_THROW(interpreter.parse_input(" \n "));
}

}  // namespace
