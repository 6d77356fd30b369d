// ---- Track ----
// ---- Parts ----
// ---- Track iterator ----
// ---- Text form ----
#include "zuza/Track.h"

#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"

#include <algorithm>
#include <ostream>

namespace ZUZA {

// ---- Track ----

Track::Track() { Listener<DisplayParamsListener>::attach(&display_); }

Track::~Track() {
  // Deleted first to last as before, taken from the back so a song of many children ends in linear time.
  std::reverse(parts_.begin(), parts_.end());
  while (!parts_.empty()) {
    std::unique_ptr<Part> p = std::move(parts_.back());
    parts_.pop_back();
    Listener<PartListener>::detach(p.get());
  }
  Listener<DisplayParamsListener>::detach(&display_);
  Notifier<TrackListener>::notifyDeleted(this);
}

void Track::setTitle(const std::string& t) {
  Impl::LockGuard lock;
  title_ = t;
  Notifier<TrackListener>::notify(&TrackListener::Track_TitleAltered, this);
}

void Track::setParentSong(Song* s) {
  Impl::LockGuard lock;
  song_ = s;
  Notifier<TrackListener>::notify(&TrackListener::Track_Reparented, this);
}

void Track::DisplayParams_Altered(DisplayParams*) {
  Notifier<TrackListener>::notify(&TrackListener::Track_DisplayParamsAltered, this);
}

// ---- Parts ----

unsigned Track::index(const Part* p) const {
  Impl::LockGuard lock;
  return static_cast<unsigned>(
      std::find_if(parts_.begin(), parts_.end(), [p](const std::unique_ptr<Part>& u) { return u.get() == p; }) -
      parts_.begin());
}

// The first part that ends after the clock. Parts are kept in order of start, then of end, and do
// not overlap: a part of no length lies at a part's start or outside it, so a part that reaches
// past the clock has every later part of those starting at or before the clock at its own start,
// and comes last among them. A search with no walk back over the parts of no length, so that a
// read of many such parts stays linear.
unsigned Track::index(Clock c) const {
  Impl::LockGuard lock;
  const auto after = std::upper_bound(parts_.begin(), parts_.end(), c,
                                      [](Clock t, const std::unique_ptr<Part>& q) { return t < q->start(); });
  if (after != parts_.begin() && (*(after - 1))->end() > c) return static_cast<unsigned>(after - 1 - parts_.begin());
  return static_cast<unsigned>(after - parts_.begin());
}

// A part covers its start up to, not including, its end; a part of no length overlaps the
// part it lies strictly inside, not one that starts with it.
unsigned Track::numPartsBetween(Clock start, Clock end) const {
  Impl::LockGuard lock;
  unsigned n = 0;
  for (unsigned i = index(start); i < parts_.size() && parts_[i]->start() < end; ++i) ++n;
  return n;
}

Part* Track::place(std::unique_ptr<Part> owned) {
  Part* p = owned.get();
  {
    Impl::LockGuard lock;
    p->setParentTrack(this);
    Listener<PartListener>::attach(p);
    // After the parts of its start and end: a file's parts in order are appended.
    auto at = std::upper_bound(parts_.begin(), parts_.end(), p, [](const Part* n, const std::unique_ptr<Part>& q) {
      return n->start() < q->start() || (n->start() == q->start() && n->end() < q->end());
    });
    parts_.insert(at, std::move(owned));
  }
  Notifier<TrackListener>::notify(&TrackListener::Track_PartInserted, this, p);
  return p;
}

Part* Track::insert(std::unique_ptr<Part>&& p) {
  if (p->parent()) throw TrackError(PartAlreadyInserted);
  if (p->start() > p->end()) throw TrackError(PartTimingError);
  if (numPartsBetween(p->start(), p->end()) != 0) throw TrackError(PartsOverlap);
  return place(std::move(p));
}

Part* Track::insert(Clock start, Clock end) {
  if (start > end) throw TrackError(PartTimingError);
  if (numPartsBetween(start, end) != 0) throw TrackError(PartsOverlap);
  return place(std::make_unique<Part>(start, end));
}

std::unique_ptr<Part> Track::remove(Part* p) {
  Impl::LockGuard lock;
  unsigned i = index(p);
  if (i >= parts_.size()) return nullptr;
  std::unique_ptr<Part> owned = std::move(parts_[i]);
  parts_.erase(parts_.begin() + static_cast<long>(i));
  p->setParentTrack(nullptr);
  Listener<PartListener>::detach(p);
  Notifier<TrackListener>::notify(&TrackListener::Track_PartRemoved, this, p);
  return owned;
}

std::unique_ptr<Part> Track::remove(unsigned long i) {
  Impl::LockGuard lock;
  if (i >= parts_.size()) return nullptr;
  return remove(parts_[i].get());
}

// A part of the track destroyed in place (not taken out first) is gone already: the track lets
// go of it without deleting it again.
void Track::Notifier_Deleted(Part* p) {
  Impl::LockGuard lock;
  unsigned i = index(p);
  if (i >= parts_.size()) return;
  static_cast<void>(parts_[i].release());
  parts_.erase(parts_.begin() + static_cast<long>(i));
  Notifier<TrackListener>::notify(&TrackListener::Track_PartRemoved, this, p);
}

Clock Track::lastClock() const {
  Impl::LockGuard lock;
  return parts_.empty() ? Clock(0) : parts_.back()->lastClock();
}

// ---- Track iterator ----

namespace {

// The track's parameter messages, then each part's events from its start, cut at its end,
// through the track's filter and parameters.
class TrackIterator : public PlayableIterator, public Listener<TrackListener> {
 public:
  TrackIterator(Track* t, Clock c) : track_(t) {
    params_ = t->params()->iterator(0);
    attach(t);
    moveTo(c);
  }
  ~TrackIterator() override {
    params_.reset();
    part_.reset();
    if (track_) detach(track_);
  }

  void moveTo(Clock c) override {
    params_->moveTo(c);
    current_ = **params_;
    more_ = true;
    if (track_) current_ = track_->filter()->filter(current_);
    fromParams_ = true;
    part_.reset();
    if (!track_) return;
    index_ = track_->index(c);
    if (index_ < track_->size()) {
      Part* p = (*track_)[index_];
      part_ = p->iterator(c - p->start());
    }
  }

  void Notifier_Deleted(Track*) override {
    track_ = nullptr;
    moveTo(0);
  }

 protected:
  void getNextEvent() override {
    if (fromParams_) {
      ++*params_;
      if (params_->more()) {
        current_ = track_ ? track_->filter()->filter(**params_) : **params_;
        return;
      }
      fromParams_ = false;
    }
    for (;;) {
      if (!part_) {
        if (track_ && index_ < track_->size()) {
          part_ = (*track_)[index_]->iterator(0);
        } else {
          more_ = false;
          current_ = MidiEvent();
          return;
        }
      }
      ++*part_;
      Part* p = track_ ? (*track_)[index_] : nullptr;
      if (p && part_->more() && static_cast<long long>(p->start()) + (*part_)->time < p->end()) {
        MidiEvent e = track_->params()->filter(track_->filter()->filter(**part_));
        e.time = add(e.time, p->start());
        e.offTime = add(e.offTime, p->start());
        current_ = e;
        return;
      }
      part_.reset();
      ++index_;
    }
  }

 private:
  static Clock add(Clock a, Clock b) {
    long long v = static_cast<long long>(a) + b;
    return v > 2147483647LL ? Clock(2147483647) : static_cast<Clock>(v);
  }

  Track* track_;
  std::unique_ptr<PlayableIterator> params_;
  std::unique_ptr<PlayableIterator> part_;
  unsigned index_ = 0;
  bool fromParams_ = true;
};

// Makes each "Part" sub-block a new part of the track.
class PartLoader : public Serializable {
 public:
  explicit PartLoader(Track* t) : track_(t) {}
  void load(std::istream& in, SerializableLoadInfo& info) override {
    auto p = std::make_unique<Part>();
    p->load(in, info);
    track_->insert(std::move(p));
  }

 private:
  Track* track_;
};

}  // namespace

std::unique_ptr<PlayableIterator> Track::iterator(Clock c) { return std::make_unique<TrackIterator>(this, c); }

// ---- Text form ----

void Track::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Title:" << title_ << "\n";
  indent(out, i + 1) << "MidiFilter\n";
  filter_.save(out, i + 1);
  indent(out, i + 1) << "MidiParams\n";
  params_.save(out, i + 1);
  indent(out, i + 1) << "DisplayParams\n";
  display_.save(out, i + 1);
  indent(out, i + 1) << "NoParts:" << parts_.size() << "\n";
  for (const std::unique_ptr<Part>& p : parts_) {
    indent(out, i + 1) << "Part\n";
    p->save(out, i + 1);
  }
  indent(out, i) << "}\n";
}

void Track::load(std::istream& in, SerializableLoadInfo& info) {
  FileItemParser_String<Track> title(this, &Track::setTitle);
  PartLoader parts(this);
  FileBlockParser parser;
  parser.add("Title", &title);
  parser.add("MidiFilter", static_cast<Serializable*>(&filter_));
  parser.add("MidiParams", static_cast<Serializable*>(&params_));
  parser.add("DisplayParams", static_cast<Serializable*>(&display_));
  parser.add("Part", static_cast<Serializable*>(&parts));
  parser.parse(in, info);
}

}  // namespace ZUZA
