// Anything read as a time-ordered stream of events (songs, tracks, parts, phrases, master tracks)
// and the iterator through which it is read.
#pragma once

#include "zuza/Midi.h"
#include "zuza/Notifier.h"

#include <memory>

namespace ZUZA {

class Playable;
class PlayableIterator;

// Hears only that the playable has gone.
class PlayableListener {
 public:
  typedef Playable notifier_type;
  virtual ~PlayableListener() = default;
};

// Anything the transport can play: it makes iterators over its events and knows its last clock.
class Playable : public Notifier<PlayableListener> {
 public:
  ~Playable() override { notifyDeleted(this); }
  // A new iterator at the first event at or after the clock, the caller's.
  virtual std::unique_ptr<PlayableIterator> iterator(Clock c) = 0;
  virtual Clock lastClock() const = 0;
};

// Walk with: while (it->more()) { use **it; ++*it; }. When more() is false the current event
// means nothing. Empty events (status 0) may come as placeholders; skip them.
class PlayableIterator {
 public:
  virtual ~PlayableIterator() = default;
  virtual void moveTo(Clock) { more_ = false; }

  const MidiEvent& operator*() const { return current_; }
  const MidiEvent* operator->() const { return &current_; }
  bool more() const { return more_; }
  PlayableIterator& operator++() {
    if (more_) getNextEvent();
    return *this;
  }

 protected:
  virtual void getNextEvent() = 0;
  MidiEvent current_;
  bool more_ = false;
};

}  // namespace ZUZA
