// Master tracks: time-ordered values of one type (tempo, time signature, key signature, flags,
// repeat points), each played as the library's meta events. An event at the time of one already
// there replaces it. Tempo and time signature travel at full width: data2 keeps the low byte
// the meta kind has always carried, the note-off time carries the whole value.
#pragma once

#include "zuza/FileBlockParser.h"
#include "zuza/Playable.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace ZUZA {

template <class T>
class EventTrack;

// One value of a master track (a tempo, meter, key, flag or repeat) at its clock.
template <class T>
struct Event {
  Event() = default;
  Event(const T& d, Clock t) : data(d), time(t) {}
  T data{};
  Clock time = 0;

  // Matches every event of the same time and an equal value.
  struct equal_to {
    explicit equal_to(const Event& e) : e_(e) {}
    bool operator()(const Event& o) const { return o.time == e_.time && o.data == e_.data; }
    Event e_;
  };
};

// What a master track tells its listeners: the event at index n changed, came or went.
template <class T>
class EventTrackListener {
 public:
  typedef EventTrack<T> notifier_type;
  virtual ~EventTrackListener() = default;
  virtual void EventTrack_EventAltered(EventTrack<T>*, unsigned long) {}
  virtual void EventTrack_EventInserted(EventTrack<T>*, unsigned long) {}
  virtual void EventTrack_EventErased(EventTrack<T>*, unsigned long) {}
};

// A time-ordered list of one kind of value over the song's time, as the tempo and meter tracks are.
template <class T>
class EventTrack : public Playable, public Notifier<EventTrackListener<T>> {
 public:
  typedef Notifier<EventTrackListener<T>> Tell;
  ~EventTrack() override { Tell::notifyDeleted(this); }

  unsigned size() const { return static_cast<unsigned>(data_.size()); }
  const Event<T>& operator[](unsigned i) const { return data_[i]; }
  // The first event at or after the clock; size() when none.
  unsigned index(Clock c) const {
    return static_cast<unsigned>(
        std::lower_bound(data_.begin(), data_.end(), c, [](const Event<T>& e, Clock t) { return e.time < t; }) -
        data_.begin());
  }
  Clock lastClock() const override { return data_.empty() ? Clock(0) : data_.back().time; }

  unsigned long insert(const Event<T>& e) {
    if (batch_ > 0) {
      pending_.push_back(e);
      return static_cast<unsigned long>(data_.size());
    }
    // After every event of its time or earlier: files give these in time order, so the search,
    // not a walk from the first event, keeps a read linear in its events.
    unsigned long at = static_cast<unsigned long>(
        std::upper_bound(data_.begin(), data_.end(), e.time, [](Clock t, const Event<T>& o) { return t < o.time; }) -
        data_.begin());
    if (!allowDuplicates_ && at > 0 && data_[at - 1].time == e.time) {
      data_[at - 1] = e;
      Tell::notify(&EventTrackListener<T>::EventTrack_EventAltered, this, at - 1);
      return at - 1;
    }
    data_.insert(data_.begin() + static_cast<long>(at), e);
    Tell::notify(&EventTrackListener<T>::EventTrack_EventInserted, this, at);
    return at;
  }
  // While a batch is open, insert() notes the event (and returns size()); the batch's end files
  // every noted event in one stable merge, as if each had been inserted in turn. A reader given
  // its events latest first stays linear, where each insert before the others moved all of them.
  // The track is not read while its batch is open.
  void beginBatch() { ++batch_; }
  void endBatch() {
    if (batch_ > 0 && --batch_ == 0) fileBatch();
  }
  void erase(const Event<T>& e) {
    typename Event<T>::equal_to same(e);
    for (unsigned long i = 0; i < data_.size(); ++i) {
      if (same(data_[i])) {
        erase(i);
        return;
      }
    }
  }
  void erase(unsigned long i) {
    if (i >= data_.size()) return;
    data_.erase(data_.begin() + static_cast<long>(i));
    Tell::notify(&EventTrackListener<T>::EventTrack_EventErased, this, i);
  }

 protected:
  std::vector<Event<T>> data_;
  bool allowDuplicates_ = false;

 private:
  enum class Filed : unsigned char { kKept, kInserted, kAltered };
  // The noted events, sorted keeping their order at one time, merged after the track's own of
  // their time; where duplicates are not allowed the last of a time stays, as insert() leaves it.
  // The listeners hear of each inserted or altered index in rising order, as insert() tells them.
  void fileBatch() {
    std::vector<Event<T>> added;
    added.swap(pending_);
    if (added.empty()) return;
    std::stable_sort(added.begin(), added.end(), [](const Event<T>& a, const Event<T>& b) { return a.time < b.time; });
    std::vector<Event<T>> merged;
    std::vector<Filed> filed;
    merged.reserve(data_.size() + added.size());
    filed.reserve(data_.size() + added.size());
    std::size_t i = 0, j = 0;
    while (i < data_.size() || j < added.size()) {
      const bool kept = j == added.size() || (i < data_.size() && !(added[j].time < data_[i].time));
      const Event<T>& e = kept ? data_[i++] : added[j++];
      if (!allowDuplicates_ && !merged.empty() && merged.back().time == e.time) {
        merged.back() = e;
        if (filed.back() == Filed::kKept) filed.back() = Filed::kAltered;
        continue;
      }
      merged.push_back(e);
      filed.push_back(kept ? Filed::kKept : Filed::kInserted);
    }
    data_.swap(merged);
    for (unsigned long k = 0; k < filed.size(); ++k) {
      if (filed[k] == Filed::kInserted) Tell::notify(&EventTrackListener<T>::EventTrack_EventInserted, this, k);
      if (filed[k] == Filed::kAltered) Tell::notify(&EventTrackListener<T>::EventTrack_EventAltered, this, k);
    }
  }

  std::vector<Event<T>> pending_;
  unsigned batch_ = 0;
};

// Holds a batch open on a master track for its scope (see EventTrack::beginBatch).
template <class T>
class EventTrackBatch {
 public:
  explicit EventTrackBatch(EventTrack<T>* t) : t_(t) { t_->beginBatch(); }
  ~EventTrackBatch() { t_->endBatch(); }
  EventTrackBatch(const EventTrackBatch&) = delete;
  EventTrackBatch& operator=(const EventTrackBatch&) = delete;

 private:
  EventTrack<T>* t_;
};

// The iterator of a master track that plays meta events: Track gives status() and
// metaEvent(index), which may be an event without command for a point that is switched off.
template <class Track, class T>
class EventTrackIterator : public PlayableIterator, public Listener<EventTrackListener<T>> {
 public:
  EventTrackIterator(Track* t, Clock c) : track_(t) {
    moveTo(c);
    this->attach(t);
  }
  ~EventTrackIterator() override {
    if (track_) this->detach(track_);
  }
  void moveTo(Clock c) override {
    index_ = track_ ? track_->index(c) : 0;
    if (track_ && index_ < track_->size() && track_->status()) {
      more_ = true;
      current_ = track_->metaEvent(index_);
    } else {
      more_ = false;
      current_ = MidiEvent();
    }
  }
  void EventTrack_EventAltered(EventTrack<T>*, unsigned long) override { moveTo(current_.time); }
  void EventTrack_EventInserted(EventTrack<T>*, unsigned long) override { moveTo(current_.time); }
  void EventTrack_EventErased(EventTrack<T>*, unsigned long) override { moveTo(current_.time); }
  void Notifier_Deleted(EventTrack<T>*) override {
    track_ = nullptr;
    more_ = false;
    current_ = MidiEvent();
  }

 protected:
  void getNextEvent() override {
    ++index_;
    if (!track_ || index_ >= track_->size()) {
      more_ = false;
      current_ = MidiEvent();
    } else {
      current_ = track_->metaEvent(index_);
    }
  }

 private:
  Track* track_;
  unsigned index_ = 0;
};

// The "Events" sub-block of a master track: each line goes whole to the track's readLine, with
// the file's resolution checked first. Lines the track cannot read are skipped and noted.
template <class Track>
class EventTrackLines : public Serializable, public FileItemParser {
 public:
  explicit EventTrackLines(Track* t) : track_(t) {}
  void load(std::istream& in, SerializableLoadInfo& info) override {
    checkResolution(info);
    info_ = &info;
    FileBlockParser parser;
    parser.add(static_cast<FileItemParser*>(this));
    parser.parse(in, info);
  }
  void parse(const std::string& line) override {
    if (!track_->readLine(line, info_->PPQN)) info_->skippedItems = true;
  }

 private:
  Track* track_;
  SerializableLoadInfo* info_ = nullptr;
};

// Writes a master track's block: the status line when it has one, then its event lines.
template <class Track>
void saveEventTrack(const Track& t, std::ostream& out, int k, bool withStatus) {
  indent(out, k) << "{\n";
  if (withStatus) indent(out, k + 1) << "Status:" << (t.status() ? "On" : "Off") << "\n";
  indent(out, k + 1) << "Events\n";
  indent(out, k + 1) << "{\n";
  for (unsigned i = 0; i < t.size(); ++i) indent(out, k + 2) << t.line(i) << "\n";
  indent(out, k + 1) << "}\n";
  indent(out, k) << "}\n";
}

template <class Track>
void loadEventTrack(Track* t, std::istream& in, SerializableLoadInfo& info, bool withStatus) {
  FileItemParser_OnOff<Track> status(t, &Track::setStatus);
  EventTrackLines<Track> lines(t);
  FileBlockParser parser;
  if (withStatus) parser.add("Status", &status);
  parser.add("Events", static_cast<Serializable*>(&lines));
  parser.parse(in, info);
}

// ---- Meta events ----

// A library meta event of one kind at a time.
MidiEvent metaEvent(unsigned kind, unsigned data2, Clock time);

// The tempo in beats per minute, at full width (older events carry only data2).
int metaTempo(const MidiEvent& e);
// The time signature's top and bottom at full width.
void metaTimeSig(const MidiEvent& e, int& top, int& bottom);

}  // namespace ZUZA
