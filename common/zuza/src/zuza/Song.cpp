// Song's members: its tracks, the iterators of the song and of its repeat range, and its text
// form.
//
// Sections:
// ---- Song ----
// ---- Tracks ----
// ---- Song iterator ----
// ---- Repeat iterator ----
// ---- Text form ----
#include "zuza/Song.h"

#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"

#include <algorithm>
#include <memory>
#include <ostream>

namespace ZUZA {

// ---- Song ----

Song::Song(int tracks) {
  for (int i = 0; i < tracks; ++i) {
    tracks_.push_back(std::make_unique<Track>());
    Listener<TrackListener>::attach(tracks_.back().get());
    tracks_.back()->setParentSong(this);
  }
}

Song::~Song() {
  // Deleted first to last as before, taken from the back so a song of many children ends in linear
  // time; the song stops listening to each just before it goes, in the same walk.
  std::reverse(tracks_.begin(), tracks_.end());
  // A song of thousands of tracks outgrows the cache, and each track's deletion waits on a chain of
  // misses: the track, the block of its parts, each part, the part's phrase. So the chain is walked
  // ahead in stages, each some tracks further on than the next: the tracks ahead are asked for, then
  // the blocks of the ones whose track has come in, then their parts, then the phrases; each read
  // finds what an earlier stage asked for, and the misses of different tracks are waited for together.
  // (The prefetches are written here: in a function of their own the compiler takes it for a call
  // without effect and drops it.)
  constexpr long kTrackAhead = 8, kBlockAhead = 6, kPartAhead = 4, kPhraseAhead = 2, kLine = 64;
  const auto ahead = [this](long d) -> const Track* {
    return d < static_cast<long>(tracks_.size()) ? tracks_[tracks_.size() - 1 - static_cast<std::size_t>(d)].get() : nullptr;
  };
  const auto lines = [](const void* p, std::size_t n) {
    for (std::size_t at = 0; at < n; at += kLine) __builtin_prefetch(static_cast<const char*>(p) + at, 1);
  };
  for (long d = 0; d < kTrackAhead; ++d)
    if (const Track* t = ahead(d)) lines(t, sizeof(Track));
  while (!tracks_.empty()) {
    if (const Track* t = ahead(kTrackAhead)) lines(t, sizeof(Track));
    if (const Track* t = ahead(kBlockAhead); t && t->size()) __builtin_prefetch(t->partBlock(), 0);
    if (const Track* t = ahead(kPartAhead))
      for (unsigned i = 0; i < t->size() && i < 4; ++i) lines((*t)[i], sizeof(Part));
    if (const Track* t = ahead(kPhraseAhead))
      for (unsigned i = 0; i < t->size() && i < 4; ++i)
        if (const Phrase* p = (*t)[i]->phrase()) lines(p, sizeof(Phrase));
    std::unique_ptr<Track> t = std::move(tracks_.back());
    tracks_.pop_back();
    Listener<TrackListener>::unlinkFrom(t.get());
    t->setParentSong(nullptr);
  }
  Listener<TrackListener>::forgetNotifiers();
  Notifier<SongListener>::notifyDeleted(this);
}

void Song::setInfo(std::string& field, const std::string& value) {
  Impl::LockGuard lock;
  if (field == value) return;
  field = value;
  Notifier<SongListener>::notify(&SongListener::Song_InfoAltered, this);
}

void Song::setSoloTrack(int t) {
  Impl::LockGuard lock;
  if (t < -1 || t >= static_cast<int>(tracks_.size()) || t == solo_) return;
  solo_ = t;
  Notifier<SongListener>::notify(&SongListener::Song_SoloTrackAltered, this, t);
}

void Song::setRepeat(bool b) {
  Impl::LockGuard lock;
  if (b == repeat_) return;
  repeat_ = b;
  Notifier<SongListener>::notify(&SongListener::Song_RepeatAltered, this, b);
}

void Song::setFrom(Clock c) {
  Impl::LockGuard lock;
  if (c == from_) return;
  from_ = c;
  Notifier<SongListener>::notify(&SongListener::Song_FromAltered, this, c);
}

void Song::setTo(Clock c) {
  Impl::LockGuard lock;
  if (c == to_) return;
  to_ = c;
  Notifier<SongListener>::notify(&SongListener::Song_ToAltered, this, c);
}

// ---- Tracks ----

unsigned Song::index(const Track* t) const {
  Impl::LockGuard lock;
  return static_cast<unsigned>(
      std::find_if(tracks_.begin(), tracks_.end(), [t](const std::unique_ptr<Track>& u) { return u.get() == t; }) -
      tracks_.begin());
}

// A track that comes with parts moves the song's end at once, and a solo index keeps naming
// the track it named.
Track* Song::adopt(std::unique_ptr<Track> owned, int n) {
  Track* t = owned.get();
  {
    Impl::LockGuard lock;
    std::size_t at = (n < 0 || static_cast<std::size_t>(n) > tracks_.size()) ? tracks_.size() : static_cast<std::size_t>(n);
    tracks_.insert(tracks_.begin() + static_cast<long>(at), std::move(owned));
    Listener<TrackListener>::attach(t);
    t->setParentSong(this);
    if (solo_ >= static_cast<int>(at)) ++solo_;
    if (t->lastClock() > lastClock_) lastClock_ = t->lastClock();
  }
  Notifier<SongListener>::notify(&SongListener::Song_TrackInserted, this, t);
  return t;
}

Track* Song::insert(int n) { return adopt(std::make_unique<Track>(), n); }

Track* Song::insert(std::unique_ptr<Track>&& t, int n) {
  if (t->parent()) throw SongError(TrackAlreadyInserted);
  return adopt(std::move(t), n);
}

// The solo index moves as it does when a track is destroyed: off when its track goes, down by
// one when an earlier track goes.
void Song::trackLeaves(unsigned long i) {
  if (solo_ == static_cast<int>(i)) {
    solo_ = -1;
    Notifier<SongListener>::notify(&SongListener::Song_SoloTrackAltered, this, -1);
  } else if (solo_ > static_cast<int>(i)) {
    --solo_;
  }
  tracks_.erase(tracks_.begin() + static_cast<long>(i));
}

std::unique_ptr<Track> Song::remove(unsigned long i) {
  std::unique_ptr<Track> t;
  {
    Impl::LockGuard lock;
    if (i >= tracks_.size()) return nullptr;
    t = std::move(tracks_[i]);
    trackLeaves(i);
    Listener<TrackListener>::detach(t.get());
    t->setParentSong(nullptr);
    recomputeLastClock();
  }
  Notifier<SongListener>::notify(&SongListener::Song_TrackRemoved, this, t.get(), i);
  return t;
}

std::unique_ptr<Track> Song::remove(Track* t) {
  unsigned i = index(t);
  return i < tracks_.size() ? remove(static_cast<unsigned long>(i)) : nullptr;
}

// A track of the song destroyed in place (not taken out first) is gone already: the song lets go
// of it without deleting it again.
void Song::Notifier_Deleted(Track* t) {
  Impl::LockGuard lock;
  unsigned i = index(t);
  if (i >= tracks_.size()) return;
  static_cast<void>(tracks_[i].release());
  trackLeaves(i);
  recomputeLastClock();
}

void Song::recomputeLastClock() {
  lastClock_ = 0;
  for (const std::unique_ptr<Track>& t : tracks_) lastClock_ = std::max(lastClock_, t->lastClock());
}

void Song::Track_PartInserted(Track* t, Part*) {
  if (t->lastClock() > lastClock_) lastClock_ = t->lastClock();
}

void Song::Track_PartRemoved(Track*, Part*) {
  Impl::LockGuard lock;
  recomputeLastClock();
}

// ---- Song iterator ----

namespace {

// Master tracks, the repeat marker, then the tracks in order; at equal times in that order.
// Tracks other than the solo track play their events without command.
class SongIterator : public PlayableIterator, public Listener<SongListener> {
 public:
  enum { None = -5, Tempo = -4, TimeSig = -3, KeySig = -2, RepeatMark = -1 };

  SongIterator(Song* s, Clock c) : song_(s) {
    masters_[0] = s->tempoTrack()->iterator(c);
    masters_[1] = s->timeSigTrack()->iterator(c);
    masters_[2] = s->keySigTrack()->iterator(c);
    masters_[3] = std::make_unique<RepeatIterator>(s, c);
    for (unsigned i = 0; i < s->size(); ++i) tracks_.emplace_back((*s)[i]->iterator(c));
    attach(s);
    moveTo(c);
  }
  ~SongIterator() override {
    for (std::unique_ptr<PlayableIterator>& it : masters_) it.reset();
    tracks_.clear();
    if (song_) detach(song_);
  }

  void moveTo(Clock c) override {
    for (const std::unique_ptr<PlayableIterator>& it : masters_) it->moveTo(c);
    for (const std::unique_ptr<PlayableIterator>& it : tracks_) it->moveTo(c);
    more_ = true;
    source_ = None;
    choose();
  }

  void Notifier_Deleted(Song*) override {
    song_ = nullptr;
    tracks_.clear();
    moveTo(0);
  }

 protected:
  void getNextEvent() override {
    if (source_ != None) ++*source(source_);
    choose();
  }

 private:
  PlayableIterator* source(int s) {
    return s < 0 ? masters_[s - Tempo].get() : tracks_[static_cast<std::size_t>(s)].get();
  }

  void choose() {
    more_ = false;
    source_ = None;
    current_ = MidiEvent();
    for (int s = Tempo; s < static_cast<int>(tracks_.size()); ++s) {
      PlayableIterator* it = source(s);
      if (!it->more()) continue;
      MidiEvent e = **it;
      if (s >= 0 && song_ && song_->soloTrack() != -1 && song_->soloTrack() != s) e.data.setStatus(MidiCommand_NoCommand);
      if (!more_ || e.time < current_.time) {
        current_ = e;
        source_ = s;
      }
      more_ = true;
    }
  }

  Song* song_;
  std::unique_ptr<PlayableIterator> masters_[4];
  std::vector<std::unique_ptr<PlayableIterator>> tracks_;
  int source_ = None;
};

}  // namespace

std::unique_ptr<PlayableIterator> Song::iterator(Clock c) { return std::make_unique<SongIterator>(this, c); }

// ---- Repeat iterator ----

RepeatIterator::RepeatIterator(Song* s, Clock c) : song_(s) {
  attach(s);
  moveTo(c);
}

RepeatIterator::~RepeatIterator() {
  if (song_) detach(song_);
}

void RepeatIterator::moveTo(Clock c) {
  if (song_ && song_->repeat() && c <= song_->to()) {
    more_ = true;
    current_ = metaEvent(MidiMeta_MoveTo, 0, song_->to());
    current_.offTime = song_->from();
  } else {
    more_ = false;
    current_ = MidiEvent();
  }
}

void RepeatIterator::getNextEvent() {
  more_ = false;
  current_ = MidiEvent();
}

void RepeatIterator::Notifier_Deleted(Song*) {
  song_ = nullptr;
  more_ = false;
  current_ = MidiEvent();
}

// ---- Text form ----

void Song::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Title:" << title_ << "\n";
  indent(out, i + 1) << "Author:" << author_ << "\n";
  indent(out, i + 1) << "Copyright:" << copyright_ << "\n";
  indent(out, i + 1) << "Date:" << date_ << "\n";
  indent(out, i + 1) << "NoTracks:" << tracks_.size() << "\n";
  indent(out, i + 1) << "TempoTrack\n";
  tempoTrack_.save(out, i + 1);
  indent(out, i + 1) << "TimeSigTrack\n";
  timeSigTrack_.save(out, i + 1);
  indent(out, i + 1) << "KeySigTrack\n";
  keySigTrack_.save(out, i + 1);
  indent(out, i + 1) << "FlagTrack\n";
  flagTrack_.save(out, i + 1);
  indent(out, i + 1) << "SoloTrack:" << solo_ << "\n";
  indent(out, i + 1) << "Repeat:" << (repeat_ ? "On" : "Off") << "\n";
  indent(out, i + 1) << "From:" << from_ << "\n";
  indent(out, i + 1) << "To:" << to_ << "\n";
  phraseList_.save(out, i + 1);
  for (const std::unique_ptr<Track>& t : tracks_) {
    indent(out, i + 1) << "Track\n";
    t->save(out, i + 1);
  }
  indent(out, i) << "}\n";
}

namespace {
// Appends a new track before its block is read, so its parts reach the song's end as they come.
class TrackLoader : public Serializable {
 public:
  explicit TrackLoader(Song* s) : song_(s) {}
  void load(std::istream& in, SerializableLoadInfo& info) override { song_->insert(-1)->load(in, info); }

 private:
  Song* song_;
};
}  // namespace

void Song::load(std::istream& in, SerializableLoadInfo& info) {
  FileItemParser_String<Song> title(this, &Song::setTitle), author(this, &Song::setAuthor),
      copyright(this, &Song::setCopyright), date(this, &Song::setDate);
  FileItemParser_Number<Song> solo(this, &Song::loadSolo);
  FileItemParser_OnOff<Song> repeat(this, &Song::setRepeat);
  FileItemParser_Clock<Song> from(this, &Song::setFrom), to(this, &Song::setTo);
  TrackLoader tracks(this);
  FileBlockParser parser;
  parser.add("Title", &title);
  parser.add("Author", &author);
  parser.add("Copyright", &copyright);
  parser.add("Date", &date);
  parser.add("SoloTrack", &solo);
  parser.add("Repeat", &repeat);
  parser.add("From", &from);
  parser.add("To", &to);
  parser.add("TempoTrack", static_cast<Serializable*>(&tempoTrack_));
  parser.add("TimeSigTrack", static_cast<Serializable*>(&timeSigTrack_));
  parser.add("KeySigTrack", static_cast<Serializable*>(&keySigTrack_));
  parser.add("FlagTrack", static_cast<Serializable*>(&flagTrack_));
  parser.add("Phrase", static_cast<Serializable*>(&phraseList_));
  parser.add("Track", static_cast<Serializable*>(&tracks));
  Song* outer = info.song;
  info.song = this;  // parts find their phrases in this song's list
  pendingSolo_ = solo_;
  try {
    const SongMasterBatch batch(this);
    parser.parse(in, info);
  } catch (...) {
    info.song = outer;
    throw;
  }
  info.song = outer;
  // The solo line comes before the tracks it names: apply it once they exist.
  setSoloTrack(pendingSolo_);
}

}  // namespace ZUZA
