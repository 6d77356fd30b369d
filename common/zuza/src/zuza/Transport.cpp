// The transport's settings, its starts, its polls, its stops and repositioning, and what it does
// when a notifier it listens to is deleted.
// Sections:
// ---- Settings ----
// ---- Starting ----
// ---- Polling ----
// ---- Stopping ----
// ---- Repositioning ----
// ---- Deletions ----
#include "zuza/Transport.h"

#include "basics/QvSystemLog.h"

#include <algorithm>

namespace ZUZA {

Clock Transport::_minimumLookAhead = 10;

namespace {
// Rounds down to a whole beat and holds the result at 0 or later: 2 * PPQN + 5 gives 2 * PPQN, and
// a negative clock gives 0.
Clock transportToBeat(Clock c) {
  c = c / PPQN * PPQN;
  return c < 0 ? 0 : c;
}
}  // namespace

Transport::Transport(Metronome* metronome, MidiScheduler* scheduler)
    : metronome_(metronome), scheduler_(scheduler), echo_(scheduler) {
  metronomeIterator_ = metronome_->iterator(0);
  Listener<MidiSchedulerListener>::attach(scheduler_);
  // Attached to the metronome too, so that its deletion is heard and not left dangling.
  Listener<MetronomeListener>::attach(metronome_);
}

Transport::~Transport() {
  if (status_ != Stopped) stop();
  iterator_.reset();
  metronomeIterator_.reset();
  // Those that keep a pointer to the transport, as the recorder does, must hear that it is gone.
  Notifier<TransportListener>::notifyDeleted(this);
}

void Transport::detachCallback(TransportCallback* c) {
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), c), callbacks_.end());
}

void Transport::callback_MidiIn(const MidiCommand& c) {
  // Goes over a copy, since a callback may attach or detach callbacks while it runs; one detached
  // midway is still called in this pass.
  std::vector<TransportCallback*> copy = callbacks_;
  for (TransportCallback* cb : copy) cb->Transport_MidiIn(c);
}

void Transport::callback_MidiOut(const MidiCommand& c) {
  std::vector<TransportCallback*> copy = callbacks_;
  for (TransportCallback* cb : copy) cb->Transport_MidiOut(c);
}

// ---- Settings ----

void Transport::setSynchro(bool b) {
  synchro_ = b;
  altered(TransportListener::SynchroChanged);
}

void Transport::setPunchIn(bool b) {
  punchIn_ = b;
  altered(TransportListener::PunchInChanged);
}

void Transport::setAutoStop(bool b) {
  autoStop_ = b;
  altered(TransportListener::AutoStopChanged);
}

void Transport::setPlayLeadIn(Clock c) {
  if (c >= 0) playLeadIn_ = c;
  altered(TransportListener::PlayLeadInChanged);
}

void Transport::setRecordLeadIn(Clock c) {
  if (c >= 0) recordLeadIn_ = c;
  altered(TransportListener::RecordLeadInChanged);
}

void Transport::setLookAhead(Clock c) {
  if (c < 0 || c == lookAhead_) return;
  // With the minimum at 10, a request for 3 becomes 10. In adaptive mode pollPlayback replaces the
  // value at its next run.
  lookAhead_ = std::max(c, _minimumLookAhead);
  altered(TransportListener::LookAheadChanged);
}

// ---- Starting ----

void Transport::setPlayable(Playable* p) {
  // Attached while it plays, so that deleting a playing song stops playback instead of leaving the
  // iterator dangling.
  if (playable_ && playable_ != p) Listener<PlayableListener>::detach(playable_);
  playable_ = p;
  if (playable_) Listener<PlayableListener>::attach(playable_);
}

void Transport::makeIterator(Clock start) {
  iterator_.reset();
  // A lead-in can make start negative: recording from 0 with a lead-in of 384 gives -384. The
  // playable is then read from 0, while the metronome is moved to -384.
  if (playable_) iterator_ = playable_->iterator(std::max<Clock>(start, 0));
  if (metronomeIterator_) metronomeIterator_->moveTo(start);
}

// Acts as a toggle: a call while playing, or while waiting for synchro input, only stops. A call
// during recording does nothing.
void Transport::play(Playable* p, Clock start) {
  if (status_ == Playing || status_ == SynchroPlaying) {
    stop();
    return;
  }
  if (status_ != Stopped || !scheduler_) return;
  if (start < 0) start = 0;
  start -= playLeadIn_;
  scheduled_ = lastPollClock_ = start;
  setPlayable(p);
  recordFilter_ = nullptr;
  underruns_ = 0;
  makeIterator(start);
  sendPanic(startPanic_);
  if (synchro_) {
    // In synchro mode the scheduler is only positioned here; the first input that poll sees starts
    // it from scheduled_, which still equals start.
    scheduler_->moveTo(scheduler_->clock(), start);
    status_ = SynchroPlaying;
  } else {
    // The clock starts StartMargin before the first event, so a start of 0 runs from -24. status_
    // is set after the call, so a scheduler notification arriving during it finds Stopped and
    // leaves the new iterators where they are.
    scheduler_->start(start - StartMargin);
    status_ = Playing;
  }
  statusTold(Playing);
}

void Transport::record(Playable* p, Clock start, PhraseEdit* buffer, MidiFilter* recordFilter) {
  if (status_ == Recording) {
    stop();
    return;
  }
  if (status_ != Stopped || !scheduler_ || !buffer) return;
  if (start < 0) start = 0;
  recordBuffer_ = buffer;
  Listener<PhraseEditListener>::attach(recordBuffer_);
  start -= recordLeadIn_;
  scheduled_ = lastPollClock_ = start;
  setPlayable(p);
  underruns_ = 0;
  recordFilter_ = recordFilter;
  if (recordFilter_) savedFilterStatus_ = recordFilter_->status();
  makeIterator(start);
  punchedIn_ = false;
  // Without punch-in the filter's status goes false at once; with it, poll does this when the
  // first input arrives. The old status is saved above, before either change.
  if (!punchIn_ && recordFilter_) recordFilter_->setStatus(false);
  sendPanic(startPanic_);
  if (synchro_) {
    scheduler_->moveTo(scheduler_->clock(), start);
    status_ = SynchroRecording;
  } else {
    scheduler_->start(start - StartMargin);
    status_ = Recording;
  }
  statusTold(Recording);
}

void Transport::sendPanic(Panic& panic) {
  const std::unique_ptr<PlayableIterator> it(panic.iterator(0));
  for (; it->more(); ++*it) {
    if (scheduler_) scheduler_->tx(**it);
    callback_MidiOut((*it)->data);
  }
}

// ---- Polling ----

void Transport::inject(MidiCommand c) {
  injected_ = c;
  poll();
}

void Transport::poll() {
  if (!scheduler_) return;
  while (scheduler_->eventWaiting() || injected_.status() != MidiCommand_NoCommand) {
    // Done before the event is read, so the input that starts a synchro recording already finds
    // Recording below and goes into the buffer.
    if (status_ == SynchroRecording || status_ == SynchroPlaying) {
      scheduler_->start(scheduled_);
      status_ = status_ == SynchroRecording ? Recording : Playing;
    }
    MidiEvent e;
    if (injected_.status() != MidiCommand_NoCommand) {
      e = MidiEvent(injected_, scheduler_->clock());
      // Emptying the slot lets the loop end; an injected command goes ahead of waiting input and
      // is stamped with the present clock.
      injected_ = MidiCommand();
    } else {
      e = scheduler_->rx();
    }
    echo_.echo(e);
    callback_MidiIn(e.data);
    if (status_ == Recording) {
      if (punchIn_ && !punchedIn_ && recordFilter_) {
        recordFilter_->setStatus(false);
        punchedIn_ = true;
      }
      if (recordBuffer_) recordBuffer_->insert(e);
    }
  }
  if (status_ == Playing || status_ == Recording) pollPlayback();
}

bool Transport::sendDue(const MidiEvent& candidate) {
  unsigned s = candidate.data.status();
  if (s >= MidiCommand_NoteOff) {
    MidiEvent out = filter_.filter(candidate);
    scheduler_->tx(out);
    callback_MidiOut(out.data);
    // The playable gives a note as one event that carries its own end, so the note-off is queued
    // here and pollPlayback merges it by time.
    if (out.data.status() == MidiCommand_NoteOn) noteOffs_.push(MidiEvent(out.offData, out.offTime));
  } else if (s == MidiCommand_ZuzaMeta) {
    switch (candidate.data.data1()) {
      case MidiMeta_Tempo:
        scheduler_->setTempo(static_cast<int>(candidate.data.data2()), candidate.time);
        break;
      case MidiMeta_TimeSig:
        if (metronome_) {
          metronome_->setBarReference(candidate.time);
          // The beats are the high nibble of data2: 104 (0x68) gives 6.
          metronome_->setBeatsPerBar(static_cast<int>(candidate.data.data2() / 16));
        }
        break;
      case MidiMeta_MoveTo:
        // Sounding notes are ended at the time of the jump, before the scheduler moves. Returning
        // false makes pollPlayback leave at once without advancing the iterator that gave this
        // event.
        flushNoteOffs(true, candidate.time);
        scheduler_->moveTo(candidate.time, candidate.offTime);
        return false;
      default:
        break;
    }
  }
  return true;
}

void Transport::pollPlayback() {
  Clock now = scheduler_->clock();
  if (adaptiveLookAhead_) {
    // Follows the gap between polls and settles near eight times it: with a steady gap of 5, a
    // look-ahead of 96 goes to 68, 54, 47 and on down to 40.
    lookAhead_ = lookAhead_ / 2 + 4 * (now - lastPollClock_);
    if (lookAhead_ < _minimumLookAhead) lookAhead_ = _minimumLookAhead;
  }
  lastPollClock_ = now;
  // The clock has passed the point up to which events were handed over, so some may go out late.
  if (now > scheduled_) ++underruns_;
  Clock horizon = now + lookAhead_;
  // scheduled_ never goes back here. If it is 196 and a shorter look-ahead puts the horizon at
  // 178, nothing is sent until a later horizon passes 196.
  if (horizon > scheduled_) {
    scheduled_ = horizon;
    enum { None, FromPlayable, FromNoteOffs, FromMetronome };
    for (;;) {
      int source = None;
      MidiEvent candidate;
      if (iterator_ && iterator_->more()) {
        candidate = mapper_.filter(**iterator_);
        source = FromPlayable;
      }
      // The earliest candidate wins. The comparisons are strict, so at equal times the playable
      // goes before a note-off, and either goes before a click.
      if (!noteOffs_.empty() && (source == None || noteOffs_.top().time < candidate.time)) {
        candidate = noteOffs_.top();
        source = FromNoteOffs;
      }
      if (metronome_ && metronomeIterator_ && metronomeIterator_->more() && metronome_->status(status_) &&
          (source == None || (*metronomeIterator_)->time < candidate.time)) {
        candidate = **metronomeIterator_;
        source = FromMetronome;
      }
      bool more = source == FromPlayable;
      // The window excludes its end: an event exactly at scheduled_ waits for a later poll.
      if (source == None || candidate.time >= scheduled_) break;

      if (!sendDue(candidate)) return;
      if (source == FromPlayable)
        ++*iterator_;
      else if (source == FromNoteOffs)
        noteOffs_.pop();
      else
        ++*metronomeIterator_;
      if (!more) break;
    }
  }
  // Automatic stop waits until the pending note-offs are gone as well as the playable's events,
  // and it ends playback only, not a recording.
  if ((iterator_ && iterator_->more()) || !autoStop_ || !noteOffs_.empty()) return;
  if (status_ == Playing) stop();
}

// ---- Stopping ----

void Transport::flushNoteOffs(bool atTime, Clock t) {
  while (!noteOffs_.empty()) {
    MidiEvent off = noteOffs_.top();
    noteOffs_.pop();
    // The queue is emptied even with no scheduler to send to, so no old note-off is left for the
    // next start.
    if (!scheduler_) continue;
    if (atTime) {
      off.time = t;
      scheduler_->tx(off);
    } else {
      scheduler_->tx(off.data);
    }
  }
}

void Transport::stop() {
  if (!scheduler_) {
    status_ = Stopped;
    return;
  }
  // A stop when already stopped rewinds to 0.
  if (status_ == Stopped) {
    Clock c = scheduler_->clock();
    if (c > 0) scheduler_->moveTo(c, 0);
    return;
  }
  if (status_ == Recording && recordFilter_) recordFilter_->setStatus(savedFilterStatus_);
  stopPlayback(scheduled_);
  sendPanic(endPanic_);
}

void Transport::stopPlayback(Clock c) {
  TransportMode was = status_;
  // Set before the scheduler is stopped, so that a notification from it is ignored by
  // handleMidiSchedulerEvent. Listeners are told last, when the iterator, the record buffer and
  // the playable have been let go.
  status_ = Stopped;
  scheduler_->stop(c);
  flushNoteOffs(false, 0);
  iterator_.reset();
  if ((was == Recording || was == SynchroRecording) && recordBuffer_) {
    Listener<PhraseEditListener>::detach(recordBuffer_);
    recordBuffer_ = nullptr;
  }
  setPlayable(nullptr);
  statusTold(Stopped);
}

// ---- Repositioning ----

void Transport::shiftBy(Clock distance) {
  if (!scheduler_) return;
  if (status_ == Stopped) {
    Clock c = scheduler_->clock();
    scheduler_->moveTo(c, transportToBeat(c + distance));
  } else if (status_ == Playing) {
    // While playing, the jump is made from scheduled_, because events up to there were already
    // handed over. With scheduled_ at 3 * PPQN + 10, a distance of PPQN leads to 4 * PPQN.
    flushNoteOffs(false, 0);
    Clock target = transportToBeat(scheduled_ + distance);
    scheduler_->moveTo(scheduled_, target);
    scheduled_ = target;
    // A notification during moveTo puts the iterators at the scheduler's clock; they must end at
    // target, where scheduled_ now continues.
    if (iterator_) iterator_->moveTo(target);
    if (metronomeIterator_) metronomeIterator_->moveTo(target);
  }
}

void Transport::handleMidiSchedulerEvent() {
  if (status_ == Stopped || !scheduler_) return;
  Clock c = scheduler_->clock();
  if (iterator_) iterator_->moveTo(c);
  if (metronomeIterator_) metronomeIterator_->moveTo(c);
}

// ---- Deletions ----

void Transport::Notifier_Deleted(MidiScheduler*) {
  scheduler_ = nullptr;
  QvSystemLog::Warning(L"ZUZA: MidiScheduler deleted whilst in use by Transport");
}

void Transport::Notifier_Deleted(EventTrack<Flag>*) { flagTrack_ = nullptr; }

void Transport::Notifier_Deleted(Metronome*) {
  // The metronome's iterator is kept, but pollPlayback tests metronome_ before using it, so the
  // clicks end here.
  metronome_ = nullptr;
  QvSystemLog::Warning(L"ZUZA: Metronome deleted whilst in use by Transport");
}

void Transport::Notifier_Deleted(PhraseEdit* p) {
  if (p != recordBuffer_) return;
  stop();
  // Needed when stop() returns early for want of a scheduler; otherwise stopPlayback has cleared
  // it already.
  recordBuffer_ = nullptr;
}

void Transport::Notifier_Deleted(Playable* p) {
  if (p != playable_) return;
  // Cleared before stop(), so that setPlayable does not detach from an object that is being
  // destroyed.
  playable_ = nullptr;
  stop();
}

}  // namespace ZUZA
