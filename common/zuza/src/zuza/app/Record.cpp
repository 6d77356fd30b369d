/*
 * Runs one recording at a time and turns it into song data. start notes the scheduler's clock and
 * hands the transport an edit buffer to fill; the transport's report that it stopped, not the call
 * to stop, finishes the buffer and tells listeners. insertPhrase then builds the phrase and part
 * through commands and clears the recording. The buffer exists from start until it is dropped,
 * while recording_ covers just the time the transport is running for it.
 */
#include "zuza/app/Record.h"

#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "zuza/cmd/PartCommands.h"

#include <memory>

namespace ZUZA {
namespace App {

Record::Record(Transport* transport) : transport_(transport) {
  if (transport_) attach(transport_);
}

Record::~Record() {
  edit_.reset();
  notifyDeleted(this);
}

void Record::dropBuffer() {
  edit_.reset();
  start_ = end_ = -1;
}

void Record::start(Song* song, Track* track) {
  if (!transport_) return;
  if (recording_) {
    // recording_ stays set here; Transport_Status clears it when the stop is reported.
    if (edit_ && transport_->status() == Transport::Recording) transport_->stop();
    return;
  }
  // An earlier recording that was not inserted is lost here, even if the next check refuses to
  // start a new one.
  dropBuffer();
  if (transport_->status() != Transport::Stopped || !transport_->scheduler()) return;
  start_ = transport_->scheduler()->clock();
  edit_ = std::make_unique<PhraseEdit>(1024);
  song_ = song;
  track_ = track;
  transport_->record(song, start_, edit_.get(), track ? track->filter() : nullptr);
  // A transport that could not start leaves nothing to wait for.
  recording_ = transport_->status() != Transport::Stopped;
}

void Record::stop() {
  if (transport_ && edit_ && recording_ && transport_->status() == Transport::Recording) transport_->stop();
}

void Record::reset() {
  dropBuffer();
  recording_ = false;
}

void Record::Transport_Status(Transport* t, int mode) {
  // Stops of ordinary playback end here, and so does a second report for the same recording, since
  // recording_ is cleared at once.
  if (mode != Transport::Stopped || !edit_ || !recording_) return;
  recording_ = false;
  end_ = t->scheduler() ? t->scheduler()->clock() : start_;
  // Events move from song time to phrase time: with a start of 960 and an end of 1920, an event at
  // 1000 moves to 40 and tidy gets the length 960.
  edit_->timeShift(-start_);
  edit_->tidy(end_ - start_);
  if (edit_->size() == 0) {
    dropBuffer();
    return;
  }
  notify(&RecordListener::Record_Finished, this, song_, track_);
}

void Record::Notifier_Deleted(Transport* t) {
  if (t == transport_) transport_ = nullptr;
}

// ---- Turning the recording into a phrase and a part ----

namespace {

// With a history the command is recorded there, without one it has done its work and goes.
void recordKeep(std::unique_ptr<Cmd::Command> c, Cmd::CommandHistory* history) {
  if (history) history->add(std::move(c));
}

}  // namespace

void Record::insertPhrase(const std::string& title, bool replace, bool insertPart, int action,
                          Cmd::CommandHistory* history) {
  if (!edit_ || !song_) return;
  Phrase* existing = song_->phraseList()->phrase(title);
  if (existing && !replace) throw PhraseListError(PhraseNameExists);
  Phrase* phrase = nullptr;
  if (existing) {
    auto c = std::make_unique<Cmd::Phrase_Replace>(existing, edit_.get(), song_);
    c->execute();
    // The phrase is fetched before the command is moved away, as c is empty afterwards.
    phrase = c->newPhrase();
    recordKeep(std::move(c), history);
  } else {
    auto c = std::make_unique<Cmd::Phrase_Create>(song_->phraseList(), edit_.get(), title);
    c->execute();
    phrase = c->phrase();
    recordKeep(std::move(c), history);
  }
  if (insertPart && track_) {
    auto part = std::make_unique<Part>();
    // The part keeps the song times, although the events in the buffer now count from 0.
    part->setStartEnd(start_, end_);
    Part* placed = part.get();
    auto group = std::make_unique<Cmd::CommandGroup>();
    // The move holds the part whenever it is on no track: refused, undone or never run.
    group->add(std::make_unique<Cmd::Part_Move>(action, std::move(part), track_, -1, -1));
    group->add(std::make_unique<Cmd::Part_SetPhrase>(placed, phrase));
    group->execute();
    recordKeep(std::move(group), history);
  }
  // An exception from a command above skips this line, so the buffer and its times survive for
  // another try.
  reset();
}

}  // namespace App
}  // namespace ZUZA
