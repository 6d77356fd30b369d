// The phrase being edited: inserting and erasing events, selecting them, tidying notes and sustain,
// and making a phrase of the result.
// Sections:
// ---- Editing ----
// ---- Selection ----
// ---- Tidying ----
// ---- Phrases ----
#include "zuza/PhraseEdit.h"

#include "zuza/Error.h"
#include "zuza/Mutex.h"
#include "zuza/PhraseList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ZUZA {

PhraseEdit::PhraseEdit(int reserve) : MidiData(reserve) {}

PhraseEdit::~PhraseEdit() { Notifier<PhraseEditListener>::notifyDeleted(this); }

// ---- Editing ----

void PhraseEdit::markModified() {
  if (modified_) return;
  modified_ = true;
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Modified, this, true);
}

void PhraseEdit::modified(bool m) {
  modified_ = m;
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Modified, this, m);
}

void PhraseEdit::insert(const MidiEvent& e) {
  if (e.data.status() == MidiCommand_NoCommand) return;
  Impl::LockGuard lock;
  // Generated and imported streams arrive in time order: most insertions are at the end.
  unsigned long pos = data_.size();
  if (!data_.empty() && data_.back().time > e.time)
    pos = static_cast<unsigned long>(
        std::upper_bound(data_.begin(), data_.end(), e.time, [](Clock t, const MidiEvent& o) { return t < o.time; }) -
        data_.begin());
  data_.insert(data_.begin() + static_cast<long>(pos), e);
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Inserted, this, pos);
  if (selection_) {
    if (pos <= firstSel_) ++firstSel_;
    if (pos <= lastSel_) ++lastSel_;
  }
  if (e.data.selected()) selected(pos, true);
  markModified();
}

void PhraseEdit::insert(std::vector<MidiEvent> events) {
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) { return a.time < b.time; });
  for (const MidiEvent& e : events) insert(e);
}

void PhraseEdit::erase(const MidiEvent& e) {
  Impl::LockGuard lock;
  for (unsigned long i = 0; i < data_.size(); ++i) {
    if (data_[i].sameEvent(e)) {
      erase(i);
      return;
    }
  }
  markModified();
}

void PhraseEdit::erase(unsigned long index) {
  if (index >= data_.size()) return;
  Impl::LockGuard lock;
  if (data_[index].data.selected()) {
    data_[index].data.setSelected(false);
    selected(index, false);
  }
  data_.erase(data_.begin() + static_cast<long>(index));
  if (selection_) {
    if (firstSel_ >= index && firstSel_ > 0) --firstSel_;
    if (lastSel_ >= index && lastSel_ > 0) --lastSel_;
  }
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Erased, this, index);
  markModified();
}

void PhraseEdit::eraseSelection() {
  while (selection_) erase(firstSel_);
}

void PhraseEdit::timeShift(Clock amount) {
  for (MidiEvent& e : data_) {
    e.time += amount;
    e.offTime += amount;
  }
  markModified();
}

void PhraseEdit::reset(const MidiData* source) {
  Impl::LockGuard lock;
  data_.clear();
  if (source)
    for (unsigned i = 0; i < source->size(); ++i) data_.push_back((*source)[i]);
  updateSelectionInfo();
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Reset, this);
  if (modified_) modified(false);
}

// ---- Selection ----

void PhraseEdit::selected(unsigned long index, bool state) {
  if (state) {
    if (!selection_) {
      firstSel_ = lastSel_ = index;
      selection_ = true;
    } else if (index < firstSel_) {
      firstSel_ = index;
    } else if (index > lastSel_) {
      lastSel_ = index;
    }
  } else if (index == firstSel_) {
    if (firstSel_ == lastSel_) {
      selection_ = false;
    } else {
      unsigned long i = index;
      while (i < data_.size() && !data_[i].data.selected()) ++i;
      firstSel_ = i;
    }
  } else if (index == lastSel_) {
    unsigned long i = index;
    while (i > 0 && !data_[i].data.selected()) --i;
    lastSel_ = i;
  }
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Selection, this, index, state);
}

void PhraseEdit::select(unsigned long index) {
  if (index >= data_.size() || data_[index].data.selected()) return;
  data_[index].data.setSelected(true);
  selected(index, true);
}

void PhraseEdit::deselect(unsigned long index) {
  if (index >= data_.size() || !data_[index].data.selected()) return;
  data_[index].data.setSelected(false);
  selected(index, false);
}

void PhraseEdit::selectRange(unsigned long from, unsigned long to) {
  for (unsigned long i = from; i < to && i < data_.size(); ++i) select(i);
}

void PhraseEdit::invertSelection() {
  for (unsigned long i = 0; i < data_.size(); ++i) {
    bool now = !data_[i].data.selected();
    data_[i].data.setSelected(now);
    selected(i, now);
  }
}

void PhraseEdit::clearSelection() {
  for (unsigned long i = 0; i < data_.size(); ++i) deselect(i);
}

void PhraseEdit::updateSelectionInfo() {
  selection_ = false;
  for (unsigned long i = 0; i < data_.size(); ++i) {
    if (!data_[i].data.selected()) continue;
    if (!selection_) {
      selection_ = true;
      firstSel_ = i;
    }
    lastSel_ = i;
  }
}

// ---- Tidying ----

namespace {

bool byTime(const MidiEvent& a, const MidiEvent& b) { return a.time < b.time; }

bool isSustainOn(const MidiEvent& e) { return e.data.isSustain() && e.data.data2() >= 64; }
bool isSustainOff(const MidiEvent& e) { return e.data.isSustain() && e.data.data2() < 64; }

// Which note-off ends which note-on: the same key on the same channel and port, so the voices of
// a format-0 file, all in one MTrk, keep their own lengths. The key, channel and port in one word
// (8, 5 and 32 bits), never all ones.
std::uint64_t pairingKey(const MidiCommand& c) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.port)) << 13) |
         (static_cast<std::uint64_t>(static_cast<unsigned>(c.channel()) & 0x1Fu) << 8) | c.data1();
}

// The note-ons waiting for their note-off, a queue a pairing key, in one open table (linear
// probing, at most half full). A waiting note-on's end time, which its pairing writes at last,
// holds the index of the next note-on in its queue meanwhile: a look-up an event and no list the
// size of the phrase, where sorting the events by key cost a comparison of keys a level of the sort.
class NoteQueues {
public:
  static constexpr Clock kNone = -1;
  // One key's queue: the first and the last note-on waiting under it, kNone when none waits.
  struct Queue {
    std::uint64_t key = kFree;
    Clock head = kNone, tail = kNone;
  };
  explicit NoteQueues(std::vector<MidiEvent>& events) : events_(events), table_(16) {}
  Queue& at(std::uint64_t key) {
    Queue* q = slot(key);
    if (q->key != kFree) return *q;
    if (2 * (used_ + 1) > table_.size()) {
      grow();
      q = slot(key);
    }
    ++used_;
    q->key = key;
    return *q;
  }
  void push(Queue& q, Clock i) {
    events_[static_cast<std::size_t>(i)].offTime = kNone;
    if (q.tail == kNone)
      q.head = i;
    else
      events_[static_cast<std::size_t>(q.tail)].offTime = i;
    q.tail = i;
  }
  // The queue's first note-on, taken off it: its end time is the caller's to write.
  MidiEvent& pop(Queue& q) {
    MidiEvent& on = events_[static_cast<std::size_t>(q.head)];
    q.head = on.offTime;
    if (q.head == kNone) q.tail = kNone;
    return on;
  }
  const std::vector<Queue>& queues() const { return table_; }

private:
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};
  Queue* slot(std::uint64_t key) {
    const std::size_t mask = table_.size() - 1;
    std::size_t k = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (table_[k].key != kFree && table_[k].key != key) k = (k + 1) & mask;
    return &table_[k];
  }
  void grow() {
    std::vector<Queue> old(2 * table_.size());
    old.swap(table_);
    for (const Queue& q : old)
      if (q.key != kFree) *slot(q.key) = q;
  }
  std::vector<MidiEvent>& events_;
  std::vector<Queue> table_;
  std::size_t used_ = 0;
};

// A sustain pedal holds the notes of its own channel and port.
bool samePedal(const MidiCommand& a, const MidiCommand& b) { return a.channel() == b.channel() && a.port == b.port; }

template <class Pred>
void removeWhere(std::vector<MidiEvent>& v, Pred p) {
  v.erase(std::remove_if(v.begin(), v.end(), p), v.end());
}

}  // namespace

// Scanning backwards, each sustain-on takes the first later sustain-off of its channel and port
// still there and lets the note-offs of that channel and port between them sound until the release.
void PhraseEdit::applySustain(Clock end) {
  if (std::none_of(data_.begin(), data_.end(), isSustainOn)) return;
  std::vector<char> gone(data_.size(), 0);
  bool moved = false;
  for (std::size_t k = data_.size(); k-- > 0;) {
    if (gone[k] || !isSustainOn(data_[k])) continue;
    std::size_t off = k + 1;
    const MidiCommand& pedal = data_[k].data;
    while (off < data_.size() && (gone[off] || !isSustainOff(data_[off]) || !samePedal(data_[off].data, pedal))) ++off;
    Clock release = off < data_.size() ? data_[off].time : end;
    if (off < data_.size()) gone[off] = 1;
    gone[k] = 1;
    for (std::size_t j = k + 1; j < off; ++j) {
      MidiEvent& e = data_[j];
      if (gone[j] || !e.data.isNoteOff() || !samePedal(e.data, pedal)) continue;
      if (e.time != release) moved = true;
      e.time = release;
    }
  }
  std::size_t w = 0;
  for (std::size_t r = 0; r < data_.size(); ++r)
    if (!gone[r]) data_[w++] = std::move(data_[r]);
  data_.resize(w);
  if (moved) std::stable_sort(data_.begin(), data_.end(), byTime);
}

// Each note-on takes the first later note-off of its key not taken by an earlier note-on: a queue
// of waiting note-ons a key gives that in one pass. Unmatched note-ons end at the clock.
void PhraseEdit::pairNotes(Clock end) {
  NoteQueues queues(data_);
  for (std::size_t i = 0; i < data_.size(); ++i) {
    const MidiEvent& e = data_[i];
    if (e.data.isNoteOn()) {
      if (e.offData.status() == MidiCommand_NoCommand) queues.push(queues.at(pairingKey(e.data)), static_cast<Clock>(i));
    } else if (e.data.isNoteOff()) {
      NoteQueues::Queue& q = queues.at(pairingKey(e.data));
      if (q.head == NoteQueues::kNone) continue;
      MidiEvent& on = queues.pop(q);
      on.offData = e.data;
      on.offData.setSelected(false);
      on.offTime = e.time;
    }
  }
  for (NoteQueues::Queue q : queues.queues())
    while (q.head != NoteQueues::kNone) {
      MidiEvent& on = queues.pop(q);
      on.offData = on.data;
      on.offData.setStatus(MidiCommand_NoteOff);
      on.offData.setSelected(false);
      on.offTime = end;
    }
  removeWhere(data_, [](const MidiEvent& e) { return e.data.isNoteOff(); });
}

void PhraseEdit::retime(unsigned long index, Clock time, Clock offTime) {
  Impl::LockGuard lock;
  if (index >= data_.size()) return;
  data_[index].time = time;
  data_[index].offTime = offTime;
  markModified();
}

void PhraseEdit::tidy(Clock end) {
  Impl::LockGuard lock;
  // Insertions keep the events in time order; the sort (and its buffer) is for those that do not.
  if (!std::is_sorted(data_.begin(), data_.end(), byTime)) std::stable_sort(data_.begin(), data_.end(), byTime);
  if (end == -1 && !data_.empty()) end = data_.back().time;
  // Half a quarter note before the start is tolerated and moved to it; earlier is dropped.
  auto firstKept = std::find_if(data_.begin(), data_.end(), [](const MidiEvent& e) { return e.time >= -48; });
  data_.erase(data_.begin(), firstKept);
  for (MidiEvent& e : data_) {
    if (e.time >= 0) break;
    e.time = 0;
    if (e.offTime < 0) e.offTime = 0;
  }
  for (MidiEvent& e : data_)
    if (e.data.isNoteOn() && e.data.data2() == 0) e.data.setStatus(MidiCommand_NoteOff);
  applySustain(end);
  removeWhere(data_, isSustainOff);
  pairNotes(end);
  updateSelectionInfo();
  Notifier<PhraseEditListener>::notify(&PhraseEditListener::PhraseEdit_Tidied, this);
  markModified();
}

// ---- Phrases ----

Phrase* PhraseEdit::createPhrase(PhraseList* list, const std::string& title) const {
  Impl::LockGuard lock;
  if (!title.empty() && list->phrase(title)) throw PhraseListError(PhraseNameExists);
  // Only an edit makes phrases, so the constructor is private: no make_unique.
  std::unique_ptr<Phrase> p(new Phrase(static_cast<int>(data_.size())));
  p->data_ = data_;
  p->title_ = title.empty() ? list->newPhraseTitle(PhraseList::newPhraseString) : title;
  return list->insert(std::move(p));
}

Phrase* PhraseEdit::takePhrase(PhraseList* list, std::string title) {
  Impl::LockGuard lock;
  std::unique_ptr<Phrase> p(new Phrase(0));
  p->title_ = title.empty() ? list->newPhraseTitle(PhraseList::newPhraseString) : std::move(title);
  // A buffer with much room to spare (one kept for many reads) is copied to a block of the events'
  // size and kept; one of about their size goes whole.
  const bool bCopy = data_.capacity() - data_.size() > data_.size() / 4;
  if (bCopy)
    p->data_.assign(data_.begin(), data_.end());
  else
    p->data_ = std::move(data_);
  // The list refuses a taken title itself, without taking the phrase: its events come back.
  try {
    Phrase* taken = list->insert(std::move(p));
    data_.clear();
    return taken;
  } catch (...) {
    if (!bCopy) data_ = std::move(p->data_);
    throw;
  }
}

}  // namespace ZUZA
