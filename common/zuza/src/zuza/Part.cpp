// Part's members: its times and phrase, its iterator and its text form.
//
// Sections:
// ---- Part ----
// ---- Times and phrase ----
// ---- Part iterator ----
// ---- Text form ----
#include "zuza/Part.h"

#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/Track.h"

#include <memory>
#include <ostream>

namespace ZUZA {

// ---- Part ----

Part::Part() { listenToOwn(); }

// Equal times are accepted, as in 96 to 96. An end before the start throws before the part has
// begun to listen to anything.
Part::Part(Clock start, Clock end) : start_(start), end_(end) {
  if (end < start) throw PartError(PartTimingError);
  listenToOwn();
}

// The bases are built afresh, so the listeners of o are not carried over, and parent_,
// loadingSong_ and moving_ keep their defaults. The phrase is shared, not cloned: the copy
// attaches to it in its own right, to hear when it is deleted or changes list.
Part::Part(const Part& o)
    : Playable(), Listener<PhraseListener>(), Listener<MidiFilterListener>(), Listener<MidiParamsListener>(),
      Listener<DisplayParamsListener>(), Serializable(), Notifier<PartListener>(), start_(o.start_), end_(o.end_),
      repeat_(o.repeat_), phrase_(o.phrase_), filter_(o.filter_), params_(o.params_), display_(o.display_) {
  listenToOwn();
  if (phrase_) Listener<PhraseListener>::attach(phrase_);
}

// Detaching happens here, while filter_, params_ and display_ still exist; as members they are
// destroyed after this body.
Part::~Part() {
  if (phrase_) Listener<PhraseListener>::detach(phrase_);
  Listener<MidiFilterListener>::detach(&filter_);
  Listener<MidiParamsListener>::detach(&params_);
  Listener<DisplayParamsListener>::detach(&display_);
  Notifier<PartListener>::notifyDeleted(this);
}

void Part::listenToOwn() {
  Listener<MidiFilterListener>::attach(&filter_);
  Listener<MidiParamsListener>::attach(&params_);
  Listener<DisplayParamsListener>::attach(&display_);
}

// ---- Times and phrase ----

// Takes the part out of its track, sets the times and puts it back; if the track refuses the
// new times, the old ones go back in and the track's error passes on.
void Part::moveInTrack(Clock s, Clock e) {
  // Held in a local because setParentTrack may change parent_ during the move, and each insert
  // below must reach the same track.
  Track* track = parent_;
  Clock oldStart = start_, oldEnd = end_;
  // The part leaves its track only to be filed again by its new times: to its listeners it never
  // changed track, so a selection holding it keeps it.
  struct Moving {
    bool& flag;
    explicit Moving(bool& f) : flag(f) { flag = true; }
    // Runs on the throwing path too, so a refused move does not leave setParentTrack silent
    // afterwards.
    ~Moving() { flag = false; }
  } moving(moving_);
  std::unique_ptr<Part> self = track->remove(this);
  start_ = s;
  end_ = e;
  try {
    track->insert(std::move(self));
  } catch (const Error&) {
    // Refused, the part is still self's: back where it was.
    start_ = oldStart;
    end_ = oldEnd;
    track->insert(std::move(self));
    throw;
  }
}

// A negative or unchanged start is ignored without an error. Only a part in a track is checked
// against its end, so a free part at 0 to 96 can go to 384 to 480 by setStart(384) and then
// setEnd(480). Listeners are told last, once the new time holds; a throw skips them.
void Part::setStart(Clock c) {
  Impl::LockGuard lock;
  if (c < 0 || c == start_) return;
  if (parent_) {
    if (c > end_) throw PartError(PartTimingError);
    moveInTrack(c, end_);
  } else {
    start_ = c;
  }
  Notifier<PartListener>::notify(&PartListener::Part_StartAltered, this, c);
}

void Part::setEnd(Clock c) {
  Impl::LockGuard lock;
  if (c < 0 || c == end_) return;
  if (parent_) {
    if (c < start_) throw PartError(PartTimingError);
    moveInTrack(start_, c);
  } else {
    end_ = c;
  }
  Notifier<PartListener>::notify(&PartListener::Part_EndAltered, this, c);
}

// Moves both times in one step: in a track, a part at 0 to 96 cannot take setStart(192), which is
// past its end, but it can ask for 192 to 288 here. Negative times throw instead of being ignored,
// and both notifications go out even when one time stayed the same.
void Part::setStartEnd(Clock s, Clock e) {
  Impl::LockGuard lock;
  if (s == start_ && e == end_) return;
  if (e < s || s < 0 || e < 0) throw PartError(PartTimingError);
  if (parent_) {
    moveInTrack(s, e);
  } else {
    start_ = s;
    end_ = e;
  }
  Notifier<PartListener>::notify(&PartListener::Part_StartAltered, this, s);
  Notifier<PartListener>::notify(&PartListener::Part_EndAltered, this, e);
}

// Zero means no repeat: the iterator wraps only for a value above 0.
void Part::setRepeat(Clock r) {
  Impl::LockGuard lock;
  if (r < 0 || r == repeat_) return;
  repeat_ = r;
  Notifier<PartListener>::notify(&PartListener::Part_RepeatAltered, this, r);
}

void Part::setPhrase(Phrase* p) {
  Impl::LockGuard lock;
  // Tested before the old phrase is let go, so a refusal leaves the part as it was. Null passes
  // and leaves the part without a phrase.
  if (p && !p->parent()) throw PartError(PartNotInPhraseList);
  if (phrase_) Listener<PhraseListener>::detach(phrase_);
  phrase_ = p;
  if (phrase_) Listener<PhraseListener>::attach(phrase_);
  Notifier<PartListener>::notify(&PartListener::Part_PhraseAltered, this, p);
}

void Part::setParentTrack(Track* t) {
  Impl::LockGuard lock;
  parent_ = t;
  if (!moving_) Notifier<PartListener>::notify(&PartListener::Part_Reparented, this);
}

// Reached from a deletion as well as a change of list, so it detaches only if the link still
// stands. phrase_ is null before the listeners are told, and a running PartIterator then gives up
// its phrase iterator.
void Part::dropPhrase() {
  if (phrase_ && Listener<PhraseListener>::attachedTo(phrase_)) Listener<PhraseListener>::detach(phrase_);
  phrase_ = nullptr;
  Notifier<PartListener>::notify(&PartListener::Part_PhraseAltered, this, static_cast<Phrase*>(nullptr));
}

void Part::Notifier_Deleted(Phrase* p) {
  if (p == phrase_) dropPhrase();
}

// Phrase::setParent sends this whatever list it is given, so a phrase moved to another list is
// dropped just like one taken out of its list.
void Part::Phrase_Reparented(Phrase* p) {
  if (p == phrase_) dropPhrase();
}

void Part::MidiFilter_Altered(MidiFilter*, int what) {
  Notifier<PartListener>::notify(&PartListener::Part_MidiFilterAltered, this, what);
}

void Part::MidiParams_Altered(MidiParams*, int what) {
  Notifier<PartListener>::notify(&PartListener::Part_MidiParamsAltered, this, what);
}

void Part::DisplayParams_Altered(DisplayParams*) {
  Notifier<PartListener>::notify(&PartListener::Part_DisplayParamsAltered, this);
}

// ---- Part iterator ----

namespace {

// Parameter messages first, then the phrase, repeated every `repeat` pulses when the part
// repeats; times are part-relative. The track adds the start and cuts at the end.
class PartIterator : public PlayableIterator, public Listener<PartListener> {
 public:
  PartIterator(Part* p, Clock c) : part_(p) {
    params_ = p->params()->iterator(0);
    if (p->phrase()) phrase_ = p->phrase()->iterator(0);
    // moveTo dereferences params_ and positions phrase_, so both must be set up before it.
    moveTo(c);
    attach(p);
  }
  ~PartIterator() override {
    params_.reset();
    phrase_.reset();
    if (part_) detach(part_);
  }

  // Each move starts again with the parameter messages. The phrase is only positioned here;
  // getNextEvent reads it once the parameters run out.
  void moveTo(Clock c) override {
    if (!part_) {
      more_ = false;
      current_ = MidiEvent();
      return;
    }
    params_->moveTo(c);
    more_ = true;
    current_ = part_->filter()->filter(**params_);
    fromParams_ = true;
    offset_ = 0;
    Clock r = part_->repeat();
    // The largest multiple of the repeat below c, so c - offset lies in 1 to r.
    if (r > 0 && r < c) offset_ = ((c - 1) / r) * r;
    // With a repeat of 96, c = 200 gives offset 192 and phrase time 8. At c = 192 the offset is 96
    // and the phrase time 96, which getNextEvent then wraps to phrase time 0 with offset 192.
    if (phrase_) phrase_->moveTo(c - offset_);
  }

  // Picks up the new phrase at the current event's time. Going through moveTo means the parameter
  // messages are sent again before it.
  void Part_PhraseAltered(Part*, Phrase* p) override {
    phrase_.reset();
    if (p) phrase_ = p->iterator(0);
    moveTo(current_.time);
  }
  // With part_ null, a later moveTo ends at once and the destructor does not detach from the
  // deleted part.
  void Notifier_Deleted(Part*) override {
    part_ = nullptr;
    phrase_.reset();
    more_ = false;
    current_ = MidiEvent();
  }

 protected:
  void getNextEvent() override {
    if (fromParams_) {
      ++*params_;
      if (params_->more()) {
        current_ = part_->filter()->filter(**params_);
        return;
      }
      // moveTo has already placed the phrase on its first event, so that event is read without a
      // step; stepping here would lose it.
      fromParams_ = false;
      if (!part_ || !phrase_) return end();
      more_ = phrase_->more();
      current_ = **phrase_;
    } else {
      if (!part_ || !phrase_) return end();
      ++*phrase_;
      more_ = phrase_->more();
      current_ = **phrase_;
    }
    Clock r = part_->repeat();
    // Wraps when the phrase runs out or reaches the repeat, so with a repeat of 96 an event at 100
    // is never played. current_.time is still phrase time here, since the offset is added only
    // below.
    if (r > 0 && (!more_ || current_.time >= r)) {
      offset_ += r;
      phrase_->moveTo(0);
      more_ = true;
      current_ = **phrase_;
    }
    if (!more_) return;
    current_ = part_->params()->filter(part_->filter()->filter(current_));
    current_.time = clampAdd(current_.time, offset_);
    current_.offTime = clampAdd(current_.offTime, offset_);
  }

 private:
  void end() {
    more_ = false;
    current_ = MidiEvent();
  }
  // Adds in long long and stops at 2147483647, so a late end time in a far repetition does not
  // overflow.
  static Clock clampAdd(Clock a, Clock b) {
    long long v = static_cast<long long>(a) + b;
    return v > 2147483647LL ? Clock(2147483647) : static_cast<Clock>(v);
  }

  Part* part_;
  std::unique_ptr<PlayableIterator> params_;
  std::unique_ptr<PlayableIterator> phrase_;
  bool fromParams_ = true;
  Clock offset_ = 0;
};

}  // namespace

std::unique_ptr<PlayableIterator> Part::iterator(Clock c) { return std::make_unique<PartIterator>(this, c); }

// ---- Text form ----

void Part::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "MidiFilter\n";
  filter_.save(out, i + 1);
  indent(out, i + 1) << "MidiParams\n";
  params_.save(out, i + 1);
  indent(out, i + 1) << "DisplayParams\n";
  display_.save(out, i + 1);
  // Only the title is written; the events are saved with the phrase itself, and loadPhrase finds
  // it again by that title.
  indent(out, i + 1) << "Phrase:" << (phrase_ ? phrase_->title() : std::string()) << "\n";
  indent(out, i + 1) << "Start:" << start_ << "\n";
  indent(out, i + 1) << "End:" << end_ << "\n";
  indent(out, i + 1) << "Repeat:" << repeat_ << "\n";
  indent(out, i) << "}\n";
}

// The phrase must already be in the song's list when this runs; an unknown title leaves the part's
// phrase unchanged.
void Part::loadPhrase(const std::string& title) {
  if (!loadingSong_) return;
  Phrase* p = loadingSong_->phraseList()->phrase(title);
  if (p) setPhrase(p);
}

void Part::load(std::istream& in, SerializableLoadInfo& info) {
  FileItemParser_Clock<Part> start(this, &Part::setStart), end(this, &Part::setEnd), repeat(this, &Part::setRepeat);
  FileItemParser_String<Part> phrase(this, &Part::loadPhrase);
  FileBlockParser parser;
  parser.add("Start", &start);
  parser.add("End", &end);
  parser.add("Repeat", &repeat);
  parser.add("Phrase", &phrase);
  parser.add("MidiFilter", static_cast<Serializable*>(&filter_));
  parser.add("MidiParams", static_cast<Serializable*>(&params_));
  parser.add("DisplayParams", static_cast<Serializable*>(&display_));
  // loadPhrase receives only a title, so the song reaches it through this member. It is set just
  // for the parse and cleared on failure too.
  loadingSong_ = info.song;
  try {
    parser.parse(in, info);
  } catch (...) {
    loadingSong_ = nullptr;
    throw;
  }
  loadingSong_ = nullptr;
}

}  // namespace ZUZA
