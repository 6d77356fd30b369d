#include "zuza/PhraseList.h"

#include "zuza/Error.h"
#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"
#include "zuza/PhraseEdit.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>

namespace ZUZA {

const char* const PhraseList::newPhraseString = "Phrase";
const char* const PhraseList::importedString = "Imported Phrase";
const char* const PhraseList::mergedPhraseString = "Merged Phrase";
const char* const PhraseList::explodedPhraseString = "Exploded Phrase";

PhraseList::~PhraseList() {
  // Deleted first to last in the order the list holds them (by title, unless phrases were added
  // since it was last read by index: a sort only to end them cost n log n), taken from the back so a
  // song of many children ends in linear time. The list stops listening to each just before it goes,
  // in the same walk, and is not told of their deletion: the search of the list for each would make
  // the end quadratic. The memory of the phrases ahead is asked for in two stages, as the song does
  // for its tracks (Song::~Song): the phrases further on, then the title and events of the nearer
  // ones, whose phrase has come in. The titles are let go first: the index reads each title from
  // its phrase, and a listener told of a deletion finds none of the dying list's phrases by title.
  titles_ = TitleIndex();
  std::reverse(list_.begin(), list_.end());
  constexpr long kPhraseAhead = 6, kEventsAhead = 3, kLine = 64;
  const auto ahead = [this](long d) -> const Phrase* {
    return d < static_cast<long>(list_.size()) ? list_[list_.size() - 1 - static_cast<std::size_t>(d)].get() : nullptr;
  };
  const auto lines = [](const void* p) {
    for (std::size_t at = 0; at < sizeof(Phrase); at += kLine) __builtin_prefetch(static_cast<const char*>(p) + at, 1);
  };
  for (long d = 0; d < kPhraseAhead; ++d)
    if (const Phrase* p = ahead(d)) lines(p);
  while (!list_.empty()) {
    if (const Phrase* p = ahead(kPhraseAhead)) lines(p);
    if (const Phrase* p = ahead(kEventsAhead)) {
      __builtin_prefetch(p->title().data(), 1);
      if (p->size()) __builtin_prefetch(&(*p)[0], 1);
    }
    unlinkFrom(list_.back().get());
    list_.pop_back();
  }
  forgetNotifiers();
  Notifier<PhraseListListener>::notifyDeleted(this);
}

void PhraseList::sortIfNeeded() const {
  Impl::LockGuard lock;
  if (sorted_) return;
  std::sort(list_.begin(), list_.end(),
            [](const std::unique_ptr<Phrase>& a, const std::unique_ptr<Phrase>& b) { return a->title() < b->title(); });
  sorted_ = true;
}

unsigned PhraseList::index(const Phrase* p) const {
  Impl::LockGuard lock;
  sortIfNeeded();
  return static_cast<unsigned>(find(p) - list_.begin());
}

std::vector<std::unique_ptr<Phrase>>::iterator PhraseList::find(const Phrase* p) const {
  return std::find_if(list_.begin(), list_.end(), [p](const std::unique_ptr<Phrase>& u) { return u.get() == p; });
}

Phrase* PhraseList::phrase(const std::string& title) const {
  Impl::LockGuard lock;
  return titles_.find(title);
}

std::string PhraseList::newPhraseTitle(const std::string& base) const {
  Impl::LockGuard lock;
  if (!phrase(base)) return base;
  unsigned& n = nextNumber_[base];
  // Built in one block: the base and a blank alone outgrow a short string's own room.
  std::string t;
  t.reserve(base.size() + 12);
  for (n = std::max(n, 1u);; ++n) {
    t.assign(base).append(1, ' ').append(std::to_string(n));
    if (!phrase(t)) return t;
  }
}

// Refuses a taken title before the list takes the phrase, so a refusal leaves it with the caller.
void PhraseList::insertInList(std::unique_ptr<Phrase>& p) {
  if (!titles_.insert(p.get())) throw PhraseListError(PhraseNameExists);
  if (sorted_ && !list_.empty() && p->title() < list_.back()->title()) sorted_ = false;
  list_.push_back(std::move(p));
}

std::unique_ptr<Phrase> PhraseList::takeOutOfList(Phrase* p) {
  auto slot = find(p);
  std::unique_ptr<Phrase> owned = std::move(*slot);
  list_.erase(slot);
  titles_.erase(p);
  nextNumber_.clear();
  return owned;
}

// ---- Title index ----

Phrase* PhraseList::TitleIndex::erased() {
  static char marker;
  return reinterpret_cast<Phrase*>(&marker);
}

Phrase* PhraseList::TitleIndex::find(const std::string& title) const {
  if (slots_.empty()) return nullptr;
  const std::size_t h = std::hash<std::string>()(title), mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.phrase) return nullptr;
    if (s.hash == h && s.phrase != erased() && s.phrase->title() == title) return s.phrase;
  }
}

bool PhraseList::TitleIndex::insert(Phrase* p) {
  if (find(p->title())) return false;
  // At most half the slots used, erased ones counted: every walk then ends at a null slot soon.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::size_t h = std::hash<std::string>()(p->title()), mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].phrase && slots_[i].phrase != erased()) i = (i + 1) & mask;
  if (!slots_[i].phrase) ++used_;
  slots_[i] = Slot{h, p};
  ++live_;
  return true;
}

void PhraseList::TitleIndex::erase(Phrase* p) {
  if (slots_.empty()) return;
  const std::size_t h = std::hash<std::string>()(p->title()), mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].phrase && slots_[i].phrase != p) i = (i + 1) & mask;
  auto at = slots_.begin() + static_cast<long>(i);
  // Filed under the title it had before a change: looked for along the whole table.
  if (at->phrase != p) at = std::find_if(slots_.begin(), slots_.end(), [p](const Slot& s) { return s.phrase == p; });
  if (at == slots_.end()) return;
  at->phrase = erased();
  --live_;
}

void PhraseList::TitleIndex::grow() {
  std::size_t n = 16;
  while (n < (live_ + 1) * 4) n *= 2;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(n, Slot{});
  used_ = live_;
  for (const Slot& s : old) {
    if (!s.phrase || s.phrase == erased()) continue;
    std::size_t i = s.hash & (n - 1);
    while (slots_[i].phrase) i = (i + 1) & (n - 1);
    slots_[i] = s;
  }
}

void PhraseList::phraseTitleChanged(Phrase* p) {
  if (find(p) == list_.end()) return;
  std::unique_ptr<Phrase> owned = takeOutOfList(p);
  insertInList(owned);
}

Phrase* PhraseList::insert(std::unique_ptr<Phrase>&& owned) {
  Impl::LockGuard lock;
  Phrase* p = owned.get();
  if (p->title().empty()) throw PhraseListError(PhraseNameExists);
  if (p->parent()) throw PhraseListError(PhraseAlreadyInserted);
  insertInList(owned);
  p->setParent(this);
  attach(p);
  Notifier<PhraseListListener>::notify(&PhraseListListener::PhraseList_Inserted, this, p);
  return p;
}

std::unique_ptr<Phrase> PhraseList::remove(Phrase* p) {
  Impl::LockGuard lock;
  if (find(p) == list_.end()) return nullptr;
  std::unique_ptr<Phrase> owned = takeOutOfList(p);
  p->setParent(nullptr);
  detach(p);
  Notifier<PhraseListListener>::notify(&PhraseListListener::PhraseList_Removed, this, p);
  return owned;
}

void PhraseList::erase(Phrase* p) { remove(p).reset(); }

// A phrase of the list destroyed in place (not taken out first) is gone already: the list lets go
// of it without deleting it again.
void PhraseList::Notifier_Deleted(Phrase* p) {
  Impl::LockGuard lock;
  if (find(p) == list_.end()) return;
  static_cast<void>(takeOutOfList(p).release());
  Notifier<PhraseListListener>::notify(&PhraseListListener::PhraseList_Removed, this, p);
}

void PhraseList::save(std::ostream& out, int i) const {
  sortIfNeeded();
  for (const std::unique_ptr<Phrase>& p : list_) {
    indent(out, i) << "Phrase\n";
    p->save(out, i);
  }
}

// ---- Loading a phrase block ----

namespace {

MidiCommand commandFrom(const long long* f) {
  MidiCommand c(static_cast<unsigned>(f[0] & 15), static_cast<int>(f[3] & 31), 0, static_cast<unsigned>(f[1] & 255),
                static_cast<unsigned>(f[2] & 255));
  c.port = static_cast<std::int32_t>(f[4]);
  return c;
}

// Every line of an "Events" block: "time:status/data1/data2/channel/port", for a note-on
// followed by "-" and the note-off in the same form. A line it cannot read whole is skipped
// and noted in the load context; nothing half-read goes in.
class FileItemParser_Events : public FileItemParser {
 public:
  FileItemParser_Events(std::vector<MidiEvent>* events, SerializableLoadInfo* info) : events_(events), info_(info) {}
  void parse(const std::string& line) override {
    std::istringstream s(line);
    long long on[6] = {0, 0, 0, 0, 0, 0};
    long long off[6] = {0, 0, 0, 0, 0, 0};
    if (!readFields(s, on, 6)) {
      info_->skippedItems = true;
      return;
    }
    s >> std::ws;
    if (s.peek() == '-') {
      s.get();
      if (!readFields(s, off, 6)) {
        info_->skippedItems = true;
        return;
      }
    }
    MidiEvent e(commandFrom(on + 1), scaleClock(on[0], info_->PPQN), commandFrom(off + 1),
                scaleClock(off[0], info_->PPQN));
    events_->push_back(e);
  }

 private:
  std::vector<MidiEvent>* events_;
  SerializableLoadInfo* info_;
};

// The events block of a phrase in the text form, read into a list of events.
class Events : public Serializable {
 public:
  void setTitle(const std::string& t) { title = t; }
  void load(std::istream& in, SerializableLoadInfo& info) override {
    checkResolution(info);
    std::vector<MidiEvent> read;
    FileItemParser_Events lines(&read, &info);
    FileBlockParser parser;
    parser.add(&lines);
    parser.parse(in, info);
    edit.insert(std::move(read));
  }

  PhraseEdit edit{1024};
  DisplayParams display;
  std::string title;
};

// One phrase's block in the text form: its title and its events.
class PhraseBlock : public Serializable {
 public:
  explicit PhraseBlock(Events* events) : events_(events) {}
  void load(std::istream& in, SerializableLoadInfo& info) override {
    FileItemParser_String<Events> title(events_, &Events::setTitle);
    FileBlockParser parser;
    parser.add("Title", &title);
    parser.add("DisplayParams", &events_->display);
    parser.add("Events", events_);
    parser.parse(in, info);
  }

 private:
  Events* events_;
};

}  // namespace

void PhraseList::load(std::istream& in, SerializableLoadInfo& info) {
  Events events;
  PhraseBlock block(&events);
  block.load(in, info);
  Phrase* p = events.edit.createPhrase(this, events.title);
  *p->displayParams() = events.display;
}

}  // namespace ZUZA
