/*
 * Runs commands forward and back and passes their ownership between an undo list and a redo list.
 * The done flag turns a repeated execute or undo into a no-op, and it changes only after the work
 * has returned, so a throw leaves it alone. A group drives its children's work directly and sets
 * their flags itself. The history takes a command that has already run; from then on undo and redo
 * move it from the front of one list to the front of the other.
 */
#include "zuza/cmd/Command.h"

#include "basics/QvSystemLog.h"

#include <iterator>

namespace ZUZA {
namespace Cmd {

void Command::execute() {
  if (done_) return;
  executeImpl();
  done_ = true;
}

void Command::undo() {
  if (!done_ || !undoable_) return;
  undoImpl();
  done_ = false;
}

// The last child goes first, as undo takes them.
CommandGroup::~CommandGroup() {
  while (!children_.empty()) children_.pop_back();
}

std::unique_ptr<Command> CommandGroup::add(std::unique_ptr<Command> c) {
  if (!open_) {
    // The group has run: a late child would never be executed with it, nor undone.
    QvSystemLog::Warning(L"ZUZA: Bad attempt to add a Command to a CommandGroup");
    return c;
  }
  if (title().empty()) setTitle(c->title());
  children_.push_back(std::move(c));
  return nullptr;
}

// A child that throws leaves the earlier ones marked done, so a second try skips them and resumes
// at the one that failed.
void CommandGroup::executeImpl() {
  open_ = false;
  for (const std::unique_ptr<Command>& c : children_) {
    if (c->done_) continue;
    c->executeImpl();
    c->done_ = true;
  }
}

void CommandGroup::undoImpl() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Command* c = it->get();
    // A child that cannot be undone stays done, so a redo of the group does not run it twice.
    if (!c->done_ || !c->undoable_) continue;
    c->undoImpl();
    c->done_ = false;
  }
}

CommandHistory::~CommandHistory() {
  destroyAll(undos_);
  destroyAll(redos_);
  notifyDeleted(this);
}

// Front to back: the most recent first.
void CommandHistory::destroyAll(Commands& l) {
  while (!l.empty()) l.pop_front();
}

void CommandHistory::add(std::unique_ptr<Command> c) {
  bool wasEmpty = undos_.empty();
  // Read now, because the move below leaves c null.
  bool undoable = c->undoable();
  undos_.push_front(std::move(c));
  if (!redos_.empty()) {
    destroyAll(redos_);
    notify(&CommandHistoryListener::CommandHistory_RedosAltered, this);
  }
  // With a limit of 2 and B, A in the list, adding C makes three entries and drops A, the oldest.
  if (limit_ >= 0 && undos_.size() > static_cast<unsigned>(limit_)) undos_.pop_back();
  // A change that cannot be taken back makes every older undo meaningless.
  if (!undoable) destroyAll(undos_);
  if (wasEmpty) notify(&CommandHistoryListener::CommandHistory_UndosAltered, this);
}

void CommandHistory::undo() {
  if (undos_.empty()) return;
  undos_.front()->undo();  // a throw leaves both lists as they were
  bool redosWereEmpty = redos_.empty();
  // The move leaves a null entry at the front, which the pop removes before listeners are told.
  redos_.push_front(std::move(undos_.front()));
  undos_.pop_front();
  if (undos_.empty()) notify(&CommandHistoryListener::CommandHistory_UndosAltered, this);
  if (redosWereEmpty) notify(&CommandHistoryListener::CommandHistory_RedosAltered, this);
}

void CommandHistory::redo() {
  if (redos_.empty()) return;
  redos_.front()->execute();
  bool undosWereEmpty = undos_.empty();
  undos_.push_front(std::move(redos_.front()));
  redos_.pop_front();
  if (redos_.empty()) notify(&CommandHistoryListener::CommandHistory_RedosAltered, this);
  if (undosWereEmpty) notify(&CommandHistoryListener::CommandHistory_UndosAltered, this);
}

static Command* historyNth(const std::list<std::unique_ptr<Command>>& l, unsigned n) {
  if (n >= l.size()) return nullptr;
  return std::next(l.begin(), n)->get();
}

Command* CommandHistory::undoCommand(unsigned n) const { return historyNth(undos_, n); }
Command* CommandHistory::redoCommand(unsigned n) const { return historyNth(redos_, n); }

void CommandHistory::clearUndos() {
  if (undos_.empty()) return;
  destroyAll(undos_);
  notify(&CommandHistoryListener::CommandHistory_UndosAltered, this);
}

void CommandHistory::clearRedos() {
  if (redos_.empty()) return;
  destroyAll(redos_);
  notify(&CommandHistoryListener::CommandHistory_RedosAltered, this);
}

// Needs a limit of 0 or more, since -1 cast to unsigned is a huge number; setLimit checks before
// calling.
void CommandHistory::trim(Commands& l) {
  while (l.size() > static_cast<unsigned>(limit_)) l.pop_back();
}

void CommandHistory::setLimit(int n) {
  limit_ = n < -1 ? -1 : n;
  if (limit_ != -1) {
    trim(undos_);
    trim(redos_);
  }
  notify(&CommandHistoryListener::CommandHistory_UndosAltered, this);
  notify(&CommandHistoryListener::CommandHistory_RedosAltered, this);
}

}  // namespace Cmd
}  // namespace ZUZA
