/*
 * Holds events in time order and walks them by index. An iterator keeps a position and a copy of
 * the current event, and listens to the store so that its pointer is cleared when the store is
 * destroyed.
 */
#include "zuza/MidiData.h"

#include "zuza/Mutex.h"

#include <algorithm>

namespace ZUZA {

MidiData::MidiData(int reserve) { data_.reserve(reserve > 0 ? static_cast<std::size_t>(reserve) : 0u); }

MidiData::~MidiData() {
  data_.clear();
  Notifier<MidiDataListener>::notifyDeleted(this);
}

unsigned MidiData::index(Clock c) const {
  // The lock covers the search alone; the index is returned after its release. For times 0, 96,
  // 96, 192, clock 96 gives 1, the first of the equals.
  Impl::LockGuard lock;
  // Ordered data: bisect rather than scan, so seeking into a long phrase stays cheap.
  auto it = std::lower_bound(data_.begin(), data_.end(), c,
                             [](const MidiEvent& e, Clock t) { return e.time < t; });
  return static_cast<unsigned>(it - data_.begin());
}

Clock MidiData::lastClock() const { return data_.empty() ? Clock(0) : data_.back().time; }

std::unique_ptr<PlayableIterator> MidiData::iterator(Clock c) { return std::make_unique<MidiDataIterator>(this, c); }

MidiDataIterator::MidiDataIterator(MidiData* data, Clock c) : data_(data) {
  moveTo(c);
  if (data_) attach(data_);
}

MidiDataIterator::~MidiDataIterator() {
  if (data_) detach(data_);
}

void MidiDataIterator::moveTo(Clock c) {
  if (data_) pos_ = data_->index(c);
  if (data_ && pos_ < data_->size()) {
    more_ = true;
    current_ = (*data_)[pos_];
  } else {
    more_ = false;
    current_ = MidiEvent();
  }
}

void MidiDataIterator::getNextEvent() {
  // more_ is true only while data_ is set, so this test also guards the uses of data_ below.
  if (!more_) return;
  ++pos_;
  if (pos_ >= data_->size())
    more_ = false;
  else
    current_ = (*data_)[pos_];
}

void MidiDataIterator::Notifier_Deleted(MidiData*) {
  // Cleared first, so that moveTo takes its empty branch and the destructor does not detach.
  data_ = nullptr;
  moveTo(0);
}

}  // namespace ZUZA
