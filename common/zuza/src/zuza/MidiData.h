// The plain store of timed events under phrases and edit buffers, kept in time order, and its
// iterator, which hands out copies in stored order.
#pragma once

#include "zuza/Playable.h"

#include <vector>

namespace ZUZA {

class MidiData;

// Iterators hear that the store has gone; there are no other callbacks.
class MidiDataListener {
 public:
  typedef MidiData notifier_type;
  virtual ~MidiDataListener() = default;
};

// A time-ordered store of events that listeners follow; phrases and edit buffers are made of it.
class MidiData : public Playable, public Notifier<MidiDataListener> {
 public:
  explicit MidiData(int reserve);
  ~MidiData() override;

  unsigned size() const { return static_cast<unsigned>(data_.size()); }
  const MidiEvent& operator[](unsigned i) const { return data_[i]; }

  // The first index whose time is not before the clock; size() when none.
  unsigned index(Clock c) const;
  // The start of the last event, not its note-off; 0 when empty.
  Clock lastClock() const override;
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;

 protected:
  std::vector<MidiEvent> data_;
};

// Walks a store of events in stored order from a clock on, and stops when the store is deleted.
class MidiDataIterator : public PlayableIterator, public Listener<MidiDataListener> {
 public:
  MidiDataIterator(MidiData* data, Clock c);
  ~MidiDataIterator() override;
  void moveTo(Clock c) override;
  void Notifier_Deleted(MidiData*) override;

 protected:
  void getNextEvent() override;

 private:
  unsigned pos_ = 0;
  MidiData* data_;
};

}  // namespace ZUZA
