#include "GGENERIC_CommandFixture.h"
#include "GGENERIC_DocRootFixture.h"

#include "generic/items/GGENERIC_CLIP.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/commands/GGENERIC_COMMAND_STATE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "images/QvMovie.h"
#include "geometry/GSITEM_HOST.h"
#include "basics/QvScopedValue.h"
#include "support/QvTestLog.h"

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- Parameter text ----

TEST(QvStlCommandParams, FieldsAreCutAtCommasWithEmptyFieldsDropped) {
  struct Case {
    const wchar_t* wszText;
    std::vector<std::wstring> vwszFields;
  };
  const Case cases[] = {
      {L"open,0", {L"open", L"0"}},
      {L",open,,0,", {L"open", L"0"}},
      {L"3, 4", {L"3", L" 4"}},  // blanks stay part of a field
      {L"", {}},
      {L",,,", {}},
      {L"a|b,c", {L"a|b", L"c"}},
  };
  for (const Case& c : cases) {
    // The entry put in beforehand shows that the parser appends and does not clear: a caller that
    // reuses a vector finds the old fields in front of the new ones.
    std::vector<std::wstring> vwsz{L"kept"};
    QvStlCommand::Get_Paramsvwsz(c.wszText, vwsz);
    std::vector<std::wstring> vwszExpected{L"kept"};
    vwszExpected.insert(vwszExpected.end(), c.vwszFields.begin(), c.vwszFields.end());
    EXPECT_EQ(vwsz, vwszExpected) << c.wszText;
  }
}

TEST(QvStlCommandParams, FixedCountParsersFillUpToTheFirstMissingField) {
  // The value -1 marks an output that was not written, since none of the texts here contains it.
  int a = -1, b = -1, c = -1;
  // The blank in " 4" stays in the field but does not disturb the number.
  EXPECT_TRUE(QvStlCommand::Get_Params2i(L"3, 4", &a, &b));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  a = b = c = -1;
  // Two fields for three outputs: the first two are written before the third is found missing. A
  // false therefore does not mean that the outputs are untouched.
  EXPECT_FALSE(QvStlCommand::Get_Params3i(L"1,2", &a, &b, &c));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -1);
  // Fields beyond the wanted count are ignored, so "5,6" is a success for one number.
  EXPECT_TRUE(QvStlCommand::Get_Params1i(L"5,6", &a));
  EXPECT_EQ(a, 5);
  a = -1;
  EXPECT_FALSE(QvStlCommand::Get_Params1i(L"", &a));
  EXPECT_EQ(a, -1);
  float f = 0.0f;
  EXPECT_TRUE(QvStlCommand::Get_Params1f(L"0.25", &f));
  EXPECT_EQ(f, 0.25f);
  EXPECT_TRUE(QvStlCommand::Get_Params1i(L"12abc", &a));  // the longest numeric prefix
  EXPECT_EQ(a, 12);
  std::wstring wszVerb, wszArg;
  // A text field keeps its blank, so " on" would not match a verb "on". Numbers hide this, texts
  // do not.
  EXPECT_TRUE(QvStlCommand::Get_Params2wsz(L" on,0", &wszVerb, &wszArg));
  EXPECT_EQ(wszVerb, L" on");
}

// A missing field gives false, but a field that does not start with a number throws. Code that
// calls these parsers outside the manager has to catch BadConversion itself.
TEST(QvStlCommandParams, AFieldThatIsNoNumberThrowsFromTheParser) {
  int a = 0;
  EXPECT_THROW(QvStlCommand::Get_Params1i(L"abc", &a), BadConversion);
  float f = 0.0f;
  EXPECT_THROW(QvStlCommand::Get_Params1f(L"x", &f), BadConversion);
}

// The rest begins after the comma that ends the first non-empty field, so a path with commas
// survives whole. In ",file,x" the leading comma is passed over and "x" remains; with no second
// field the rest is empty.
TEST(QvStlCommandParams, TheRestOfTheTextKeepsItsCommas) {
  EXPECT_EQ(QvStlCommand::Get_wszParamsRest(L"file,/tmp/a,b.txt"), L"/tmp/a,b.txt");
  EXPECT_EQ(QvStlCommand::Get_wszParamsRest(L",file,x"), L"x");
  EXPECT_EQ(QvStlCommand::Get_wszParamsRest(L"file"), L"");
}

// ---- Command objects ----

TEST(QvStlCommandObjects, ACopyHasTheSameNameAndParametersAndAssignTakesThem) {
  const boost::shared_ptr<QvStlCommandState> spState = boost::make_shared<QvStlCommandState>(L"state", L"a,1");
  const boost::shared_ptr<QvStlCommand> spCopy = boost::dynamic_pointer_cast<QvStlCommand>(spState->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy, spState);
  EXPECT_EQ(spCopy->Get_wszCommandName(), L"state");
  EXPECT_EQ(spCopy->Get_wszParams(), L"a,1");
  EXPECT_EQ(spState->Get_eItemType(), QV_ITEMTYPE_COMMAND);

  // Assign works across command classes: the edit object takes over the name "state" and its
  // parameters but remains a QvStlCommandEdit, so the name does not tell the class. A null item is
  // refused with false.
  const boost::shared_ptr<QvStlCommandEdit> spEdit = boost::make_shared<QvStlCommandEdit>(L"edit", L"b");
  EXPECT_TRUE(spEdit->Assign(spState));
  EXPECT_EQ(spEdit->Get_wszCommandName(), L"state");
  EXPECT_EQ(spEdit->Get_wszParams(), L"a,1");
  EXPECT_FALSE(spEdit->Assign(boost::shared_ptr<QvItem>()));
}

TEST(QvStlCommandObjects, AMacroWithoutChildrenSucceeds) {
  QvMacroCommand macro(L"macro", L"0");
  macro.AddCommand(L"state", L"a");
  EXPECT_EQ(macro.Execute(L"0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(macro.Undo());
  EXPECT_TRUE(macro.Redo());
}

// ---- Factory ----

TEST_F(QvCommandTest, DirectCommandsAreOneObjectWhateverTheCaseWithTheLatestText) {
  EXPECT_FALSE(QvStlCommand::Get_spNewStlCommand(L"nosuch", L"0"));
  const unsigned nDirect = QvStlCommand::Get_nDirectCommands();
  EXPECT_GE(nDirect, 1u);
  // The three spellings reach one object, and each request overwrites its text. Through sp1 one
  // would now read "x,3" too, so a pointer kept from an earlier request does not keep its
  // parameters.
  const boost::shared_ptr<QvStlCommand> sp1 = QvStlCommand::Get_spNewStlCommand(L"Batch", L"x,1");
  const boost::shared_ptr<QvStlCommand> sp2 = QvStlCommand::Get_spNewStlCommand(L"BATCH", L"x,2");
  const boost::shared_ptr<QvStlCommand> sp3 = QvStlCommand::Get_spNewStlCommand(L"batch", L"x,3");
  ASSERT_TRUE(sp1);
  EXPECT_EQ(sp1, sp2);
  EXPECT_EQ(sp2, sp3);
  EXPECT_EQ(sp3->Get_wszParams(), L"x,3");
  EXPECT_EQ(sp3->Get_wszCommandName(), L"batch");
  // The count is compared again to show that a new spelling adds no second entry.
  EXPECT_EQ(QvStlCommand::Get_nDirectCommands(), nDirect);
}

TEST_F(QvCommandTest, PerCallCommandsAreNewObjectsAndUndoIsNoCommandName) {
  // Unlike the direct commands, each request makes its own object, so the first keeps "a" after
  // the second asked for "b". The undo history needs this, as its entries must keep their own
  // text.
  const boost::shared_ptr<QvStlCommand> sp1 = QvStlCommand::Get_spNewStlCommand(L"State", L"a");
  const boost::shared_ptr<QvStlCommand> sp2 = QvStlCommand::Get_spNewStlCommand(L"state", L"b");
  ASSERT_TRUE(sp1 && sp2);
  EXPECT_NE(sp1, sp2);
  EXPECT_EQ(sp1->Get_wszCommandName(), L"state");
  EXPECT_EQ(sp1->Get_wszParams(), L"a");
  EXPECT_TRUE(sp1->Get_bUndoable());
  // The manager handles undo and redo itself. The factory gives null for them, as for an empty
  // name.
  for (const wchar_t* wszName : {L"undo", L"redo", L""}) EXPECT_FALSE(QvStlCommand::Get_spNewStlCommand(wszName, L"0"));
}

TEST_F(QvCommandTest, WhileTheDisplayLinkRunsOnlyDirectCommandsAreMade) {
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(true);
  // A per-call command is refused as if its name did not exist, with the same code and feedback,
  // while the direct batch command still runs.
  EXPECT_EQ(Run(L"state", L"a"), QV_CMDRESULT_UNKNOWN);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"state(a) ...Unknown command");
  EXPECT_EQ(Run(L"batch", L"x,0"), QV_CMDRESULT_OK);
  // The link is shared, so it is stopped here; the same call that was refused above then succeeds.
  QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
  EXPECT_FALSE(QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning());
  EXPECT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
}

TEST_F(QvCommandTest, ThePlaybackButtonNeedsPlaybackOrAMovieToShow) {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  EXPECT_TRUE(QvStlCommandManager::Get_bPlaybackBtnEnabled(true));
  EXPECT_FALSE(QvStlCommandManager::Get_bPlaybackBtnEnabled(false));
  // The argument stays false, so the movie alone enables the button. It is taken off the shared
  // link again below, which also shows that the answer is not remembered.
  spLink->Set_spMovie_VIDEO_SOURCE(boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING));
  EXPECT_TRUE(QvStlCommandManager::Get_bPlaybackBtnEnabled(false));
  spLink->Set_spMovie_VIDEO_SOURCE({});
  EXPECT_FALSE(QvStlCommandManager::Get_bPlaybackBtnEnabled(false));
}

// ---- The command manager ----

TEST_F(QvCommandTest, FeedbackNamesTheCallAndItsResult) {
  struct Case {
    const wchar_t* wszName;
    const wchar_t* wszParams;
    int eResult;
    const wchar_t* wszFeedback;
  };
  // The feedback repeats the name as it was typed, even where the factory ignores case. "Undo" is
  // unknown although the first case left something to undo, so the manager's own undo name is
  // matched by case.
  const Case cases[] = {
      {L"state", L"a", QV_CMDRESULT_OK, L"state(a) ...OK"},
      {L"Undo", L"0", QV_CMDRESULT_UNKNOWN, L"Undo(0) ...Unknown command"},
      {L"nosuch", L"", QV_CMDRESULT_UNKNOWN, L"nosuch() ...Unknown command"},
      {L"Batch", L"x", QV_CMDRESULT_WRONGPARAMS, L"Batch(x) ...Wrong paramaters"},
      {L"EDIT", L"b,1", QV_CMDRESULT_OK, L"EDIT(b,1) ...OK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.wszName, c.wszParams), c.eResult) << c.wszName;
    EXPECT_EQ(Manager()->Get_wszFeedback(), c.wszFeedback);
  }
  Manager()->Set_wszFeedback(L"file", L"open,0", QV_CMDRESULT_CANCELED);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"file(open,0) ...Canceled");
  // A code without a text leaves the call and one trailing blank, with no dots.
  Manager()->Set_wszFeedback(L"file", L"open,0", 9);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"file(open,0) ");
}

TEST_F(QvCommandTest, TheUndoHistoryKeepsTheNewest32) {
  // The commands are numbered 0 to 32, one more than the history holds, so number 0 falls out at
  // the old end and number 32 is on top.
  for (int i = 0; i < 33; ++i) ASSERT_EQ(Run(L"state", std::to_wstring(i).c_str()), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 32u);
  // The first argument picks the history, true for undo and false for redo; the second adds the
  // parameters in brackets.
  EXPECT_EQ(Manager()->GetNextName(true, true), L"state (32)");
  EXPECT_EQ(Manager()->Get_wszTopCommand(), L"state, 32");
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  // After 32 undos the next redo is the oldest command kept. It is number 1, which shows that
  // number 0 was dropped.
  EXPECT_EQ(Manager()->GetNextName(false, true), L"state (1)");  // the first one is gone
  // An undo with an empty history still answers OK and moves nothing, so the result does not tell
  // whether a step was made.
  EXPECT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nRedo(), 32u);
}

TEST_F(QvCommandTest, UndoAndRedoMoveOneCommandAndLeaveTheFeedback) {
  ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"edit", L"b"), QV_CMDRESULT_OK);
  // The parameters of undo are ignored, and the feedback goes on naming the last real command.
  EXPECT_EQ(Run(L"undo", L"anything"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"edit(b) ...OK");
  EXPECT_EQ(Manager()->GetNextName(false, true), L"edit (b)");
  EXPECT_EQ(Manager()->GetNextName(false, false), L"edit");
  EXPECT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);
  // The command undone last is redone first: "a" now lies above "b" in the redo history, and the
  // redo below brings back "a" and leaves "b".
  EXPECT_EQ(Manager()->GetNextName(false, true), L"state (a)");
  EXPECT_EQ(Run(L"redo", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"state (a)");
  EXPECT_EQ(Manager()->GetNextName(false, true), L"edit (b)");
}

TEST_F(QvCommandTest, ASuccessfulCommandEmptiesTheRedoHistoryAFailingOneChangesNothing) {
  ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);
  // A wrong parameter and an unknown name both leave the one redo entry in place. A success clears
  // it, even one that is not itself recorded.
  EXPECT_EQ(Run(L"batch", L"x"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"nosuch", L"0"), QV_CMDRESULT_UNKNOWN);
  EXPECT_EQ(Manager()->Get_nRedo(), 1u);
  EXPECT_EQ(Run(L"batch", L"other,0"), QV_CMDRESULT_OK);  // not undoable, still a success
  EXPECT_EQ(Manager()->Get_nRedo(), 0u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  EXPECT_EQ(Run(L"redo", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCommandTest, PushAndReset) {
  EXPECT_TRUE(Manager()->Push(boost::shared_ptr<QvStlCommand>()));
  EXPECT_TRUE(Manager()->Push_Select(boost::shared_ptr<QvItem>(), true));
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  // A real command is answered with false although it is stored, and the null above with true
  // although nothing is, so the result must not be read as "stored".
  EXPECT_FALSE(Manager()->Push(boost::make_shared<QvStlCommandState>(L"state", L"p")));
  EXPECT_EQ(Manager()->Get_wszTopCommand(), L"state, p");
  ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
  // Reset clears the feedback along with the histories. The top command is then null and its text
  // empty, so callers of Get_spTopCommand need a null check.
  Manager()->Reset();
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"");
  EXPECT_FALSE(Manager()->Get_spTopCommand());
  EXPECT_EQ(Manager()->Get_wszTopCommand(), L"");
}

// A stand-in command whose steps fail or throw as told, to show what the manager makes of it.
class QvFaultyCommand : public QvUndoableCommand {
public:
  using QvUndoableCommand::QvUndoableCommand;
  // The switches are static because the factory makes the objects and the tests never hold one;
  // they reach whichever object the manager is running.
  static bool s_bUndoFails, s_bRedoThrows, s_bStepsIssueACommand, s_bStepsPushAStep;
  // When set, a run issues an undoable command of its own (an import's switch to its new scene)
  // and then calls this, which throws; an undo step too.
  static std::function<void()> s_fnRunFails, s_fnUndoFails;
  int Execute(const wchar_t* wszParams) override {
    if (s_fnRunFails) {
      // The inner command runs before the throw, so its entry and its clearing of the redo history
      // have already happened when the outer command fails. The manager has to take both back.
      QvStlCommandManager::Get_spStlCommandManager()->Execute(L"state", L"inner");
      s_fnRunFails();
    }
    int i = 0;
    // A missing field gives the wrong parameter code directly, while text that is no number leaves
    // as a BadConversion for the manager to deal with.
    return Get_Params1i(wszParams, &i) ? QV_CMDRESULT_OK : QV_CMDRESULT_WRONGPARAMS;
  }
  // The pushing and the inner command come before the throw and the result, so a step that fails
  // has had its side effects already.
  bool Undo() override {
    if (s_bStepsPushAStep) QvStlCommandManager::Get_spStlCommandManager()->Push(boost::make_shared<QvStlCommandState>(L"state", L"pushed"));
    if (s_bStepsIssueACommand) QvStlCommandManager::Get_spStlCommandManager()->Execute(L"batch", L"x,0");
    if (s_fnUndoFails) s_fnUndoFails();
    return !s_bUndoFails;
  }
  bool Redo() override {
    if (s_bStepsPushAStep) QvStlCommandManager::Get_spStlCommandManager()->Push(boost::make_shared<QvStlCommandState>(L"state", L"pushed"));
    if (s_bStepsIssueACommand) QvStlCommandManager::Get_spStlCommandManager()->Execute(L"batch", L"x,0");
    int i = 0;
    // Uses the real parser to throw a BadConversion. A redo broken this way ends as a wrong
    // parameter, while an undo that returns false ends as a failure.
    if (s_bRedoThrows) Get_Params1i(L"not a number", &i);
    return true;
  }
};
bool QvFaultyCommand::s_bUndoFails = false;
bool QvFaultyCommand::s_bRedoThrows = false;
bool QvFaultyCommand::s_bStepsIssueACommand = false;
bool QvFaultyCommand::s_bStepsPushAStep = false;
std::function<void()> QvFaultyCommand::s_fnRunFails;
std::function<void()> QvFaultyCommand::s_fnUndoFails;

class QvFaultyCommandTest : public QvCommandTest {
protected:
  void SetUp() override {
    QvCommandTest::SetUp();
    QvStlCommand::Install_PerCallCommand(L"faulty", [](const wchar_t* n, const wchar_t* p) {
      return boost::shared_ptr<QvStlCommand>(boost::make_shared<QvFaultyCommand>(n, p));
    });
    // The flags are cleared at the start of each test, so a value left by an earlier one has no
    // effect.
    QvFaultyCommand::s_bUndoFails = QvFaultyCommand::s_bRedoThrows = QvFaultyCommand::s_bStepsIssueACommand =
        QvFaultyCommand::s_bStepsPushAStep = false;
  }
  void TearDown() override {
    // The functions are static too. Clearing them here covers a test that an ASSERT ends before
    // its own reset, after which the next run would still throw.
    QvFaultyCommand::s_fnRunFails = QvFaultyCommand::s_fnUndoFails = nullptr;
    QvStlCommand::Install_PerCallCommand(L"faulty", nullptr);
    QvCommandTest::TearDown();
  }
};

TEST_F(QvFaultyCommandTest, AFieldThatIsNoNumberIsAWrongParameterNotAnEndOfTheProgram) {
  // The exception from the parser ends in the manager as the code for wrong parameters, and the
  // command does not enter the undo history. With "7" the same command succeeds and does.
  EXPECT_EQ(Run(L"faulty", L"abc"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"faulty(abc) ...Wrong paramaters");
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  EXPECT_EQ(Run(L"faulty", L"7"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
}

TEST_F(QvFaultyCommandTest, CommandsIssuedByAnUndoOrRedoLeaveTheHistoriesToTheStep) {
  // A switch's undo issues the edit view command: that success must not empty the redo history
  // out from under the step that is moving the switch there.
  const QvScopedValue scopedStepsIssueACommand(QvFaultyCommand::s_bStepsIssueACommand, true);
  ASSERT_EQ(Run(L"faulty", L"1"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"faulty", L"2"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  // Each undo also ran a successful batch command. Had that emptied the redo history, the second
  // undo would have left one entry instead of two.
  EXPECT_EQ(Manager()->Get_nRedo(), 2u);
  EXPECT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
  EXPECT_EQ(Manager()->Get_nRedo(), 1u);
  // The first redo brought back "1", undone last, and its inner batch command spared the entry for
  // "2".
  EXPECT_EQ(Manager()->GetNextName(false, true), L"faulty (2)");
  EXPECT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 2u);
}

// A step whose body pushes a step of its own (a model's look reading its picture again by a drop)
// empties the redo history and grows the undo one under it: the step leaves its history from where
// it stands, never popping the pushed step in its place, nor an empty history (which crashed).
TEST_F(QvFaultyCommandTest, AStepWhoseBodyPushesAStepLeavesItsHistoryWhereverItStands) {
  ASSERT_EQ(Run(L"faulty", L"1"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"faulty", L"2"), QV_CMDRESULT_OK);
  const QvScopedValue scopedStepsPushAStep(QvFaultyCommand::s_bStepsPushAStep, true);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Manager()->Get_nUndo(), 2u);  // the pushed step, and the first command
  EXPECT_EQ(Manager()->Get_wszTopCommand(), L"state, pushed");
  ASSERT_EQ(Manager()->Get_nRedo(), 1u);
  EXPECT_EQ(Manager()->GetNextName(false, true), L"faulty (2)");
  EXPECT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);  // its push empties the redo history first
  EXPECT_EQ(Manager()->Get_nRedo(), 0u);
  // Before the redo the undo history held "1" and the pushed step. The redo's body pushes another,
  // and then "faulty (2)" goes on top, which makes four.
  ASSERT_EQ(Manager()->Get_nUndo(), 4u);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"faulty (2)");
}

TEST_F(QvFaultyCommandTest, AStepThatFailsKeepsTheCommandInItsHistory) {
  ASSERT_EQ(Run(L"faulty", L"1"), QV_CMDRESULT_OK);
  const QvScopedValue scopedUndoFails(QvFaultyCommand::s_bUndoFails, true);
  // The command's false becomes the failed code through Run, while Undo called on the manager
  // directly gives the plain false. Neither moves the entry.
  EXPECT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_FAILED);
  EXPECT_FALSE(Manager()->Undo());
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
  EXPECT_EQ(Manager()->Get_nRedo(), 0u);
  QvFaultyCommand::s_bUndoFails = false;
  // The command that failed twice is still there and can be undone once its step works again.
  EXPECT_EQ(Run(L"undo", L"0"), QV_CMDRESULT_OK);
  const QvScopedValue scopedRedoThrows(QvFaultyCommand::s_bRedoThrows, true);
  EXPECT_EQ(Run(L"redo", L"0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Get_nRedo(), 1u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

// A command that throws as it runs (out of memory outside any import's guard) is told to the user
// once through the error panel, naming the command and why; the log keeps its line; the histories
// are as before it, without the entry its inner command made. What the command called and already
// told the user is not told again.
TEST_F(QvFaultyCommandTest, ACommandThatThrowsIsToldOnceAndLeavesTheHistoriesAsTheyWere) {
  // Each case gives what is thrown, the one text the user must see and the line the log must hold.
  // They differ: for std::bad_alloc the panel explains the lack of memory, and the log has just
  // the exception's text.
  const struct {
    const char* szCase;
    std::function<void()> fnThrow;
    std::wstring wszTold;
    std::wstring wszLogged;
  } aCases[] = {
      {"out of memory", [] { throw std::bad_alloc(); },
       L"The command \"faulty\" failed: there was not enough memory for it (std::bad_alloc).",
       L"Command faulty failed: std::bad_alloc"},
      {"a library's error", [] { throw std::runtime_error("the device went away"); },
       L"The command \"faulty\" failed: the device went away.", L"Command faulty failed: the device went away"},
      {"a foreign exception", [] { throw 7; }, L"The command \"faulty\" failed: an unexpected error stopped it.",
       L"Command faulty failed: an exception of unknown type"},
      {"already told", [] {
         // The command reports its own, more exact reason and then throws. The manager must log
         // the exception but add no second panel.
         QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The file \"big.obj\" is too big to import.");
         throw std::bad_alloc();
       },
       L"The file \"big.obj\" is too big to import.", L"Command faulty failed: std::bad_alloc"},
  };
  for (const auto& c : aCases) {
    Manager()->Reset();
    ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
    ASSERT_EQ(Run(L"state", L"b"), QV_CMDRESULT_OK);
    // Leaves "a" to undo and "b" to redo, so that both histories have something to lose. The inner
    // command would put its entry on the first and empty the second.
    ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    // The log is set up before the run, so that the line written during it can be found
    // afterwards.
    const QvTestLog log;
    QvFaultyCommand::s_fnRunFails = c.fnThrow;
    EXPECT_EQ(Run(L"faulty", L"1"), QV_CMDRESULT_FAILED) << c.szCase;
    // Cleared before the checks, since the next case of the loop starts with commands of its own.
    QvFaultyCommand::s_fnRunFails = nullptr;
    // Comparing the whole list, not searching it, also catches a message told twice.
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{c.wszTold}) << c.szCase;
    const std::vector<std::wstring> vwszLines = log.Lines();
    // The log is searched for the line, so other lines written during the run do no harm.
    EXPECT_NE(std::find(vwszLines.begin(), vwszLines.end(), c.wszLogged), vwszLines.end()) << c.szCase;
    EXPECT_EQ(Manager()->Get_wszFeedback(), L"faulty(1) ...Failed") << c.szCase;
    EXPECT_EQ(Manager()->Get_nUndo(), 1u) << c.szCase;
    EXPECT_EQ(Manager()->Get_wszTopCommand(), L"state, a") << c.szCase;
    EXPECT_EQ(Manager()->Get_nRedo(), 1u) << c.szCase;
    EXPECT_EQ(Manager()->GetNextName(false, true), L"state (b)") << c.szCase;
  }
}

// An undo step that throws what is no standard exception stays on its history and is told once;
// the manager is not left inside the step, so the next command still enters the undo history.
TEST_F(QvFaultyCommandTest, AnUndoThatThrowsAForeignExceptionLeavesTheManagerWorking) {
  ASSERT_EQ(Run(L"faulty", L"1"), QV_CMDRESULT_OK);
  QvTestPanels::Clear();
  // An int is no std::exception, so a handler for standard exceptions alone would let it pass.
  QvFaultyCommand::s_fnUndoFails = [] { throw 7; };
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_FAILED);
  QvFaultyCommand::s_fnUndoFails = nullptr;
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"The command \"faulty\" failed: an unexpected error stopped it."});
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
  // If the manager still took itself to be inside the undo, this success would be treated as a
  // step's inner command and not be recorded; the count of two shows that it is.
  ASSERT_EQ(Run(L"faulty", L"2"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_nUndo(), 2u);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"faulty (2)");
}

TEST_F(QvCommandTest, TheLibrarysItemHostRunsCommandsThroughTheManager) {
  // The result is dropped: the call makes sure that the library is there before the item host is
  // asked for.
  QvLibrary::Get_spLibrary();
  // The feedback read from the manager proves the path, since the command was given to the host
  // and not to the manager.
  EXPECT_EQ(QvItemHost::Get_spItemHost()->ExecuteCommand(L"state", L"host"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"state(host) ...OK");
  EXPECT_EQ(QvItemHost::Get_spItemHost()->ExecuteCommand(L"nosuch", L"0"), QV_CMDRESULT_UNKNOWN);
}

TEST_F(QvCommandTest, TheBatchMenuTextFollowsRecording) {
  EXPECT_EQ(Manager()->Get_wszBatchMenuText(), L"Start Batch Command Recording");
  // Recording is a static flag of the batch command, and the manager's text follows it at the next
  // call without being told.
  QvStlCommandBatch::Set_bRecording(true);
  EXPECT_EQ(Manager()->Get_wszBatchMenuText(), L"Stop Batch Command Recording & Save...");
}

TEST_F(QvCommandTest, ACopyOfTheManagerTakesFeedbackButNoHistory) {
  ASSERT_EQ(Run(L"state", L"a"), QV_CMDRESULT_OK);
  // The limit and the feedback go along but the commands do not, so two managers never hold the
  // same undo entry.
  const QvStlCommandManager copy(*Manager());
  EXPECT_EQ(copy.Get_wszFeedback(), L"state(a) ...OK");
  EXPECT_EQ(copy.Get_nUndo(), 0u);
  EXPECT_EQ(copy.Get_nUndoLimit(), 32);
}

// A chord slide plays without a movie: the transport's Play plays it, and the button (and the space
// bar, which asks the same) is enabled for it; without a slide there is still nothing to play.
class QvPlaybackButtonTest : public QvDocRootTest {};

TEST_F(QvPlaybackButtonTest, ASlidesChordsArePlayableWithoutAMovie) {
  // With a movie on the shared link the button would be enabled for that reason, and the check on
  // the slide's chords would prove nothing.
  ASSERT_FALSE(QvOSDisplayLink::Get_spOSDisplayLink()->Get_spMovie_VIDEO_SOURCE());
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  ASSERT_TRUE(QvLibrary::Get_spTargetSlide());
  EXPECT_TRUE(QvStlCommandManager::Get_bPlaybackBtnEnabled(false));
  // Taking the target away leaves the project and its slide in place, so the button depends on the
  // target slide and not on there being a slide somewhere.
  QvLibrary::Get_spTargetSlide()->Set_bTarget(false);
  EXPECT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_FALSE(QvStlCommandManager::Get_bPlaybackBtnEnabled(false));
}

class QvSelectAfterCommandTest : public QvDocRootTest {
protected:
  // Looks for the very object in the host's selection, comparing pointers, so an equal clip of the
  // same entry does not count.
  static bool Selected(const boost::shared_ptr<QvItem>& spItem) {
    const QvItemVector& vsp = *QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems();
    return std::find(vsp.begin(), vsp.end(), spItem) != vsp.end();
  }
  void TearDown() override {
    // The shared manager is emptied before the base fixture takes the document down, so its
    // histories hold on to nothing from this test.
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvDocRootTest::TearDown();
  }
};

TEST_F(QvSelectAfterCommandTest, AMediaEntryIsSelectedThroughTheTargetSlidesClips) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spOther = AddEntry(spProject, QV_MEDIA_AUDIO, L"Other");
  // A reference to the slide's own list: the assignment below puts the clips straight into the
  // slide.
  QvItemVector& vspClips = *spSlide->Get_pvspItems(QV_SLIDEROOT_CLIP);
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>(spAudio);
  const boost::shared_ptr<QvClip> spAfterGap = boost::make_shared<QvClip>(spAudio);
  // The order matters: a clip of another entry to be passed over, the match, a clip without an
  // entry, and a second match behind it that the walk must not reach.
  vspClips = {boost::make_shared<QvClip>(spOther), spClip, boost::make_shared<QvClip>(), spAfterGap};
  // Cleared so that the mark checked below comes from the selection call, which was given true.
  spProject->Set_bModified(false);
  QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(spAudio, true);
  EXPECT_TRUE(Selected(spClip));
  EXPECT_FALSE(Selected(spAfterGap));  // the walk ends at the first empty clip
  EXPECT_TRUE(spProject->Get_bModified());

  // A null item is accepted, and the calls after it work as usual.
  QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(boost::shared_ptr<QvItem>(), true);
  // An item that is no media entry is selected itself, without the search through the clips.
  QvStlCommandManager::Get_spStlCommandManager()->SelectAfterCommand(spSlide, false);
  EXPECT_TRUE(Selected(spSlide));
  EXPECT_FALSE(Selected(spClip));  // the selection was replaced
}

}  // namespace
