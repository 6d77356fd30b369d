// Undoable edits: a command performs one change to a song and can take it back, a group bundles
// several into one step, and a song's history keeps the done and the undone ones within a limit.
#pragma once

#include "zuza/Notifier.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ZUZA {
namespace Cmd {

// One change with its way back; derived classes keep their undo state and free, when destroyed,
// what they hold outside the song at that moment.
class Command {
 public:
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // done is set only once the change went through, so a throwing change can be tried again.
  void execute();
  void undo();
  const std::string& title() const { return title_; }
  bool undoable() const { return undoable_; }
  bool done() const { return done_; }

 protected:
  explicit Command(const std::string& title, bool undoable = true) : title_(title), undoable_(undoable) {}
  virtual void executeImpl() = 0;
  virtual void undoImpl() = 0;
  void setTitle(const std::string& t) { title_ = t; }

 private:
  friend class CommandGroup;
  std::string title_;
  bool undoable_;
  bool done_ = false;
};

// Several commands as one step, fixed once first executed; an empty title takes the first child's.
class CommandGroup : public Command {
 public:
  explicit CommandGroup(const std::string& title = std::string()) : Command(title) {}
  ~CommandGroup() override;
  // Takes the command and returns null; once the group has run it refuses, says so in the log and
  // hands the command back.
  std::unique_ptr<Command> add(std::unique_ptr<Command> c);
  unsigned size() const { return static_cast<unsigned>(children_.size()); }

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  std::vector<std::unique_ptr<Command>> children_;
  bool open_ = true;
};

class CommandHistory;

// What a history tells a menu: its undo list or its redo list became empty or stopped being so.
class CommandHistoryListener {
 public:
  typedef CommandHistory notifier_type;
  virtual ~CommandHistoryListener() = default;
  virtual void CommandHistory_UndosAltered(CommandHistory*) {}
  virtual void CommandHistory_RedosAltered(CommandHistory*) {}
};

// A song's done and undone commands, most recent first, each list at most `limit` long
// (negative: unlimited). It never executes on add.
class CommandHistory : public Notifier<CommandHistoryListener> {
 public:
  explicit CommandHistory(int limit = -1) : limit_(limit) {}
  CommandHistory(const CommandHistory&) = delete;
  CommandHistory& operator=(const CommandHistory&) = delete;
  ~CommandHistory() override;

  // For a command the caller has already executed.
  void add(std::unique_ptr<Command> c);
  void undo();
  void redo();
  bool undos() const { return !undos_.empty(); }
  bool redos() const { return !redos_.empty(); }
  // Null past the end; 0 is the one undo or redo takes next. The history keeps it.
  Command* undoCommand(unsigned n) const;
  Command* redoCommand(unsigned n) const;
  void clearUndos();
  void clearRedos();
  int limit() const { return limit_; }
  void setLimit(int n);

 private:
  typedef std::list<std::unique_ptr<Command>> Commands;
  static void destroyAll(Commands& l);
  void trim(Commands& l);

  int limit_;
  Commands undos_;
  Commands redos_;
};

}  // namespace Cmd
}  // namespace ZUZA
