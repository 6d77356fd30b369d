// The command framework: a command's done flag, a group's order and its closing, and the
// history's limit, its lists and the notifications a menu follows.
#include "zuza/cmd/Command.h"

#include <gtest/gtest.h>

#include "support/QvTestLog.h"
#include "zuza/Error.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
using ZUZA::Cmd::Command;
using ZUZA::Cmd::CommandGroup;
using ZUZA::Cmd::CommandHistory;

// Writes "+name" on execute, "-name" on undo and "~name" when destroyed; can be made to throw.
class TraceCommand : public Command {
 public:
  // Keeps a reference to the log, so the log has to outlive the command, its destructor included.
  TraceCommand(std::vector<std::string>& log, const std::string& name, bool undoable = true)
      : Command(name, undoable), log_(log) {}
  // The base part is still alive while this body runs, so the title can be read here.
  ~TraceCommand() override { log_.push_back("~" + title()); }
  bool fail = false;

 protected:
  void executeImpl() override {
    // Throws before the log is written, so a failed attempt leaves no entry and the log lists
    // completed changes only.
    if (fail) throw PartError(PartTimingError);
    log_.push_back("+" + title());
  }
  void undoImpl() override {
    if (fail) throw PartError(PartTimingError);
    log_.push_back("-" + title());
  }

 private:
  std::vector<std::string>& log_;
};

class HistoryWatcher : public Listener<Cmd::CommandHistoryListener> {
 public:
  std::string heard;
  void CommandHistory_UndosAltered(CommandHistory*) override { heard += "U"; }
  void CommandHistory_RedosAltered(CommandHistory*) override { heard += "R"; }
};

// Member order matters: history is declared last and destroyed first, while the watcher and the
// log that its dying commands write to still exist.
struct HistoryFixture {
  std::vector<std::string> log;
  HistoryWatcher watcher;
  CommandHistory history;
  explicit HistoryFixture(int limit) : history(limit) { watcher.attach(&history); }
  void addDone(const std::string& name, bool undoable = true) {
    auto c = std::make_unique<TraceCommand>(log, name, undoable);
    // The history is handed commands that have already run; this is why "+name" comes before
    // whatever the add destroys.
    c->execute();
    history.add(std::move(c));
  }
  std::vector<std::string> undoTitles() const {
    std::vector<std::string> out;
    // Index 0 is the command undone next, and the first null marks the end, so titles come out
    // newest first.
    for (unsigned i = 0; history.undoCommand(i); ++i) out.push_back(history.undoCommand(i)->title());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST(ZuzaCommand, ExecuteAndUndoActOnceEach) {
  std::vector<std::string> log;
  {
    TraceCommand c(log, "a");
    // Undoing a command that is not done does nothing, and neither does a second execute or a
    // second undo; the log has a single "+a" and a single "-a".
    c.undo();
    c.execute();
    c.execute();
    EXPECT_TRUE(c.done());
    c.undo();
    c.undo();
    EXPECT_FALSE(c.done());
    TraceCommand fixed(log, "f", false);
    fixed.execute();
    // A command made as not undoable ignores undo and stays done.
    fixed.undo();
    EXPECT_TRUE(fixed.done());
  }
  EXPECT_EQ(log, (Names{"+a", "-a", "+f", "~f", "~a"}));
}

TEST(ZuzaCommand, AFailingChangeLeavesTheDoneFlagAsItWas) {
  std::vector<std::string> log;
  TraceCommand c(log, "a");
  c.fail = true;
  // The exception passes through execute to the caller, and the flag changes only after the change
  // itself has succeeded.
  EXPECT_THROW(c.execute(), PartError);
  EXPECT_FALSE(c.done());
  c.fail = false;
  c.execute();
  c.fail = true;
  EXPECT_THROW(c.undo(), PartError);
  EXPECT_TRUE(c.done());
}

TEST(ZuzaCommandGroup, TakesItsFirstChildsTitleAndRunsChildrenInOrderAndBack) {
  std::vector<std::string> log;
  {
    CommandGroup g;
    g.add(std::make_unique<TraceCommand>(log, "insert part"));
    g.add(std::make_unique<TraceCommand>(log, "set phrase"));
    EXPECT_EQ(g.title(), "insert part");
    g.execute();
    g.undo();
    g.execute();
  }
  // The group dies while done, so no undo runs then; its children are destroyed last first.
  EXPECT_EQ(log, (Names{"+insert part", "+set phrase", "-set phrase", "-insert part", "+insert part", "+set phrase",
                        "~set phrase", "~insert part"}));
  CommandGroup named("my title");
  named.add(std::make_unique<TraceCommand>(log, "child"));
  EXPECT_EQ(named.title(), "my title");
}

TEST(ZuzaCommandGroup, RefusesChildrenOnceExecutedAndSaysSo) {
  std::vector<std::string> log;
  QvTestLog messages;
  CommandGroup g;
  // Null means that the group took the child; a refused child comes back as the return value.
  EXPECT_EQ(g.add(std::make_unique<TraceCommand>(log, "a")), nullptr);
  g.execute();
  auto late = std::make_unique<TraceCommand>(log, "late");
  // Kept for the comparison below, as the move leaves late empty.
  Command* pLate = late.get();
  std::unique_ptr<Command> back = g.add(std::move(late));  // handed back, not destroyed
  EXPECT_EQ(back.get(), pLate);
  EXPECT_EQ(g.size(), 1u);
  EXPECT_EQ(log, (Names{"+a"}));
  ASSERT_EQ(messages.Lines().size(), 1u);
  EXPECT_EQ(messages.Lines()[0], L"ZUZA: Bad attempt to add a Command to a CommandGroup");
}

TEST(ZuzaCommandGroup, AFailingChildStopsTheGroupAndALaterExecuteGoesOnFromIt) {
  std::vector<std::string> log;
  CommandGroup g;
  g.add(std::make_unique<TraceCommand>(log, "a"));
  auto owned = std::make_unique<TraceCommand>(log, "b");
  // Stays usable after the move, because ownership passes to the group while the object keeps its
  // address.
  TraceCommand* b = owned.get();
  b->fail = true;
  g.add(std::move(owned));
  g.add(std::make_unique<TraceCommand>(log, "c"));
  EXPECT_THROW(g.execute(), PartError);
  EXPECT_FALSE(g.done());
  b->fail = false;
  // The group runs all children again, but "a" is already done and ignores it, so the log has "+a"
  // once and goes on with "+b".
  g.execute();
  EXPECT_TRUE(g.done());
  EXPECT_EQ(log, (Names{"+a", "+b", "+c"}));
}

TEST(ZuzaCommandHistory, KeepsTheNewestWithinItsLimit) {
  HistoryFixture f(3);
  for (const char* n : {"1", "2", "3", "4", "5"}) f.addDone(n);
  EXPECT_EQ(f.undoTitles(), (Names{"5", "4", "3"}));
  // The fourth add goes over the limit of 3 and destroys "1", the fifth destroys "2".
  EXPECT_EQ(f.log, (Names{"+1", "+2", "+3", "+4", "~1", "+5", "~2"}));
  // Only the first add is told, when the undo list stops being empty; later adds and trims leave
  // it filled and are silent.
  EXPECT_EQ(f.watcher.heard, "U");
}

TEST(ZuzaCommandHistory, WithLimitZeroEveryAddDestroysTheCommand) {
  HistoryFixture f(0);
  f.addDone("a");
  EXPECT_FALSE(f.history.undos());
  EXPECT_EQ(f.log, (Names{"+a", "~a"}));
  // The listener is told even though the list is empty again once the add returns.
  EXPECT_EQ(f.watcher.heard, "U");
}

TEST(ZuzaCommandHistory, AnAddAfterUndosDropsTheUndoneCommands) {
  HistoryFixture f(-1);
  for (const char* n : {"a", "b", "c"}) f.addDone(n);
  f.history.undo();
  f.history.undo();
  f.watcher.heard.clear();
  f.addDone("d");
  // The redo list went from two commands to none, which is told. The undo list held "a" all along,
  // so there is no "U".
  EXPECT_EQ(f.watcher.heard, "R");
  EXPECT_FALSE(f.history.redos());
  EXPECT_EQ(f.undoTitles(), (Names{"d", "a"}));
  // The undone commands go in the order in which they would have been redone: "b" before "c".
  EXPECT_EQ(Names(f.log.end() - 3, f.log.end()), (Names{"+d", "~b", "~c"}));
  f.watcher.heard.clear();
  f.addDone("e");
  EXPECT_EQ(f.watcher.heard, "");
}

TEST(ZuzaCommandHistory, ACommandThatCannotBeUndoneEndsTheHistory) {
  HistoryFixture f(-1);
  f.addDone("a");
  f.addDone("b");
  f.history.undo();
  f.addDone("x", false);
  EXPECT_FALSE(f.history.undos());
  EXPECT_FALSE(f.history.redos());
  // Both lists are emptied, the redo list first, and the new command itself is destroyed rather
  // than kept.
  EXPECT_EQ(Names(f.log.end() - 3, f.log.end()), (Names{"~b", "~x", "~a"}));
}

TEST(ZuzaCommandHistory, UndoAndRedoMoveCommandsBetweenTheListsAndTellWhenOneEmpties) {
  HistoryFixture f(-1);
  f.addDone("a");
  f.watcher.heard.clear();
  f.history.undo();
  // The undo list has just emptied and the redo list has just got its first command; each is told,
  // the list that gave the command first.
  EXPECT_EQ(f.watcher.heard, "UR");
  EXPECT_EQ(f.history.redoCommand(0)->title(), "a");
  EXPECT_EQ(f.history.undoCommand(0), nullptr);
  f.watcher.heard.clear();
  f.history.redo();
  EXPECT_EQ(f.watcher.heard, "RU");
  EXPECT_EQ(f.history.undoCommand(0)->title(), "a");
  EXPECT_EQ(f.history.undoCommand(1), nullptr);
  EXPECT_EQ(f.log, (Names{"+a", "-a", "+a"}));
  // Empty lists: nothing happens and nothing is told.
  HistoryFixture empty(-1);
  empty.history.undo();
  empty.history.redo();
  empty.history.clearUndos();
  empty.history.clearRedos();
  EXPECT_EQ(empty.watcher.heard, "");
}

TEST(ZuzaCommandHistory, AFailedUndoLeavesBothListsAsTheyWere) {
  HistoryFixture f(-1);
  auto owned = std::make_unique<TraceCommand>(f.log, "a");
  TraceCommand* c = owned.get();
  c->execute();
  f.history.add(std::move(owned));
  c->fail = true;
  EXPECT_THROW(f.history.undo(), PartError);
  // The command is still owned by the undo list, so the plain pointer stays valid after the throw
  // and the undo can be tried again.
  EXPECT_EQ(f.history.undoCommand(0), c);
  EXPECT_FALSE(f.history.redos());
}

TEST(ZuzaCommandHistory, SetLimitTrimsTheOldestAndAlwaysTellsBothLists) {
  HistoryFixture f(-1);
  for (const char* n : {"1", "2", "3", "4", "5"}) f.addDone(n);
  f.watcher.heard.clear();
  f.history.setLimit(-7);
  // Negative limits are all stored as -1, which trims nothing.
  EXPECT_EQ(f.history.limit(), -1);
  EXPECT_EQ(f.undoTitles().size(), 5u);
  EXPECT_EQ(f.watcher.heard, "UR");
  f.history.setLimit(2);
  EXPECT_EQ(f.undoTitles(), (Names{"5", "4"}));
  EXPECT_EQ(f.watcher.heard, "URUR");
}

TEST(ZuzaCommandHistory, DestructionFreesBothListsAndTellsListeners) {
  std::vector<std::string> log;
  struct Gone : Listener<Cmd::CommandHistoryListener> {
    bool told = false;
    void Notifier_Deleted(CommandHistory*) override { told = true; }
  } gone;
  {
    CommandHistory h(-1);
    gone.attach(&h);
    for (const char* n : {"a", "b"}) {
      auto c = std::make_unique<TraceCommand>(log, n);
      c->execute();
      h.add(std::move(c));
    }
    // Leaves "a" in the undo list and "b" in the redo list, so that the destructor has one command
    // in each to free.
    h.undo();
  }
  EXPECT_TRUE(gone.told);
  EXPECT_EQ(std::count(log.begin(), log.end(), "~a") + std::count(log.begin(), log.end(), "~b"), 2);
}

}  // namespace
