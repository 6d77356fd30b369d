// Change notification: a notifier keeps the listeners attached to it and calls one callback of
// their interface on each when it changes; each listener keeps the notifiers it is attached to,
// so either side may die first and the other is unlinked. Listener interfaces name their
// notifier class as `notifier_type` and give every callback an empty default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZUZA {
namespace Impl {

// Slots of a pointer list: the first two held inline, so a list of one or two (nearly all of them)
// makes no allocation and its pointers sit inside the object that owns it.
class slot_vector {
 public:
  slot_vector() = default;
  slot_vector(const slot_vector&) = delete;
  slot_vector& operator=(const slot_vector&) = delete;
  slot_vector(slot_vector&& o) noexcept { take(o); }
  slot_vector& operator=(slot_vector&& o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~slot_vector() { release(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void*& operator[](std::size_t i) { return data()[i]; }
  void* operator[](std::size_t i) const { return data()[i]; }
  void* back() const { return data()[size_ - 1]; }
  void pop_back() { --size_; }
  void resize(std::size_t n) { size_ = static_cast<std::uint32_t>(n); }  // only ever shrinks
  void push_back(void* p);
  void* const* begin() const { return data(); }
  void* const* end() const { return data() + size_; }

 private:
  static constexpr std::uint32_t kInline = 2;
  void** data() { return heap_ ? heap_ : inline_; }
  void* const* data() const { return heap_ ? heap_ : inline_; }
  void release() { delete[] heap_; }
  void take(slot_vector& o);
  void** heap_ = nullptr;
  std::uint32_t size_ = 0, cap_ = kInline;
  void* inline_[kInline] = {};
};

// Where each pointer of a long list sits: an open table of (pointer, place) pairs found by the
// pointer's hash and a walk to the next slot. One block for the whole table, where a node-based map
// made an allocation per pointer and scattered them (a song of thousands of tracks holds two such
// lists, its tracks' and its phrases').
class pointer_index {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t find(void* p) const;
  // Files the pointer at the place, or moves it there when it is filed already.
  void set(void* p, std::size_t at);
  void erase(void* p);
  bool empty() const { return live_ == 0; }
  void reserve(std::size_t n);

 private:
  // One pointer and its place in the list; the key null when the slot was never used, the erased
  // marker when it was and is free again.
  struct Slot {
    void* key = nullptr;
    std::size_t at = 0;
  };
  static void* erased();
  std::size_t home(void* p) const;
  void grow(std::size_t nSlots);
  std::vector<Slot> slots_;
  std::size_t live_ = 0, used_ = 0;
};

// An ordered list of untyped pointers without duplicates. A song listens to each of its tracks, and
// an older song file may name 65,535 of them, so membership is hashed and an erased pointer leaves a
// gap that a later insertion closes up: attach, detach and lookup stay constant time, attach order kept.
// Nearly every list holds one or two pointers (a part's own phrase, a track's song), and a hash of its
// own for each of them made a read of thousands of tracks mostly allocation and cache misses: a list
// of a few slots is searched along, and hashed only once it grows past them. A part holds about ten
// of these lists, so the hash stays behind a pointer made only when needed and the first two slots
// are inline: a list is 48 bytes and no allocation (was 88 and one), and a read of thousands of
// one-note tracks keeps its working set in cache. The hash is brought up to date only when a long
// list is searched: a pointer appended as new (`append`, an attach whose other side was not linked)
// is filed then, so a song that takes thousands of tracks and is deleted without looking any of them
// up never writes its table, each filing a miss in a table of thousands.
// Walk it by slot (`slotCount()`, `slotAt(i)`) and skip the gaps (`isGap`); a gap never moves during a walk
// that only erases.
class void_list {
 public:
  void_list() = default;
  // The list moved from is left empty, its count too.
  void_list(void_list&& o) noexcept : items_(std::move(o.items_)), live_(o.live_), filed_(o.filed_), where_(std::move(o.where_)) {
    o.live_ = o.filed_ = 0;
  }
  void_list& operator=(void_list&& o) noexcept {
    items_ = std::move(o.items_);
    live_ = o.live_;
    filed_ = o.filed_;
    where_ = std::move(o.where_);
    if (this != &o) o.live_ = o.filed_ = 0;
    return *this;
  }
  // False, and nothing added, when the pointer is held already.
  bool push_back(void* p);
  // For a pointer the caller knows is not held: no search of the list.
  void append(void* p);
  bool erase(void* p);
  bool contains(void* p) const { return find(p) != npos; }
  unsigned size() const { return live_; }
  unsigned slotCount() const { return static_cast<unsigned>(items_.size()); }
  void* slotAt(unsigned i) const { return items_[i]; }
  static bool isGap(void* p) { return p == gap(); }
  // The live pointers in attach order.
  std::vector<void*> items() const;

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // Slots searched along before the list hashes its pointers.
  static constexpr std::size_t kSearchedSlots = 8;
  static void* gap();
  std::size_t find(void* p) const;
  // Files the slots appended since the last search.
  void fileAll() const;
  void closeUp();
  slot_vector items_;
  std::uint32_t live_ = 0;
  // The slots before this one are filed in the hash; those after were appended since.
  mutable std::uint32_t filed_ = 0;
  // Null while the list is searched along.
  mutable std::unique_ptr<pointer_index> where_;
};

}  // namespace Impl

template <class I>
class Listener;

// Holds the listeners of one interface. A notifier class calls notifyDeleted(this) in its own
// destructor, while it is still whole, so each listener is told with the right pointer.
template <class I>
class Notifier {
 public:
  Notifier() = default;
  // A copy starts without listeners: they listened to the original.
  Notifier(const Notifier&) {}
  Notifier& operator=(const Notifier&) { return *this; }
  virtual ~Notifier() { unlinkAll(); }

  unsigned listenerCount() const { return listeners.size(); }

  // Calls the callback on every listener attached when the call starts and still attached when
  // its turn comes; callbacks may attach, detach or destroy listeners meanwhile.
  template <class... P, class... A>
  void notify(void (I::*callback)(P...), A&&... args) {
    for (void* p : listeners.items()) {
      if (!listeners.contains(p)) continue;
      (static_cast<Listener<I>*>(p)->*callback)(args...);
    }
  }

 protected:
  // Tells every listener once, in attach order, after unlinking it from this notifier.
  void notifyDeleted(typename I::notifier_type* self);

 private:
  friend class Listener<I>;
  void unlinkAll();
  Impl::void_list listeners;
};

// The listening side over interface I; a class listening to several kinds derives from several.
template <class I>
class Listener : public I {
 public:
  Listener() = default;
  Listener(const Listener&) : I() {}
  Listener& operator=(const Listener&) { return *this; }
  ~Listener() override {
    for (unsigned i = 0; i < notifiers.slotCount(); ++i)
      if (!Impl::void_list::isGap(notifiers.slotAt(i))) static_cast<Notifier<I>*>(notifiers.slotAt(i))->listeners.erase(this);
  }

  // Each side's list holds the other exactly when the two are linked, so the notifier's answer is
  // this list's too: a song's list of thousands of tracks is not searched for each new one.
  void attach(Notifier<I>* n) {
    if (n->listeners.push_back(this)) notifiers.append(n);
  }
  void detach(Notifier<I>* n) {
    if (notifiers.erase(n)) n->listeners.erase(this);
  }
  bool attachedTo(Notifier<I>* n) const { return notifiers.contains(n); }
  // Unlinks from every notifier at once, as an owner about to destroy all it listens to does: a
  // detach each erased them from this list one by one, a hashed list of thousands (a song's tracks).
  void detachAll() {
    for (unsigned i = 0; i < notifiers.slotCount(); ++i)
      if (!Impl::void_list::isGap(notifiers.slotAt(i))) static_cast<Notifier<I>*>(notifiers.slotAt(i))->listeners.erase(this);
    notifiers = Impl::void_list();
  }

  virtual void Notifier_Deleted(typename I::notifier_type*) {}

 protected:
  // For an owner that destroys what it listens to one by one, in the same walk that unlinks it
  // from each (a second walk over thousands of tracks missed the cache at each again): takes this
  // listener off the notifier's list only, and, once all are gone, drops its own list whole.
  void unlinkFrom(Notifier<I>* n) { n->listeners.erase(this); }
  void forgetNotifiers() { notifiers = Impl::void_list(); }

 private:
  friend class Notifier<I>;
  Impl::void_list notifiers;
};

template <class I>
void Notifier<I>::notifyDeleted(typename I::notifier_type* self) {
  for (unsigned i = 0; i < listeners.slotCount(); ++i) {
    if (Impl::void_list::isGap(listeners.slotAt(i))) continue;
    Listener<I>* l = static_cast<Listener<I>*>(listeners.slotAt(i));
    l->notifiers.erase(this);
    l->Notifier_Deleted(self);
  }
  listeners = Impl::void_list();
}

template <class I>
void Notifier<I>::unlinkAll() {
  // Only what a class without notifyDeleted leaves behind: unlink quietly.
  for (unsigned i = 0; i < listeners.slotCount(); ++i)
    if (!Impl::void_list::isGap(listeners.slotAt(i))) static_cast<Listener<I>*>(listeners.slotAt(i))->notifiers.erase(this);
}

}  // namespace ZUZA
