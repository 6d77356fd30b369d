#include "zuza/Notifier.h"

#include "basics/QvSystemLog.h"

#include <algorithm>

namespace ZUZA {
namespace Impl {

void slot_vector::push_back(void* p) {
  if (size_ == cap_) {
    const std::uint32_t cap = cap_ * 2;
    void** grown = new void*[cap];
    std::copy(data(), data() + size_, grown);
    release();
    heap_ = grown;
    cap_ = cap;
  }
  data()[size_++] = p;
}

void slot_vector::take(slot_vector& o) {
  heap_ = o.heap_;
  size_ = o.size_;
  cap_ = o.cap_;
  std::copy(o.inline_, o.inline_ + kInline, inline_);
  o.heap_ = nullptr;
  o.size_ = 0;
  o.cap_ = kInline;
}

void* void_list::gap() {
  static char marker;
  return &marker;
}

void* pointer_index::erased() {
  static char marker;
  return &marker;
}

std::size_t pointer_index::home(void* p) const {
  // Fibonacci hashing of the pointer without its alignment bits; the table is a power of two.
  const std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
}

std::size_t pointer_index::find(void* p) const {
  if (slots_.empty()) return npos;
  for (std::size_t i = home(p);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].key == p) return slots_[i].at;
    if (!slots_[i].key) return npos;
  }
}

void pointer_index::set(void* p, std::size_t at) {
  // At most half the slots used, erased ones counted: every walk then ends at a null slot soon.
  if ((used_ + 1) * 2 > slots_.size()) grow(std::max<std::size_t>(16, (live_ + 1) * 4));
  std::size_t free = npos, i = home(p);
  for (;; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].key == p) {
      slots_[i].at = at;
      return;
    }
    if (slots_[i].key == erased() && free == npos) free = i;
    if (!slots_[i].key) break;
  }
  if (free == npos) free = i, ++used_;
  slots_[free] = Slot{p, at};
  ++live_;
}

void pointer_index::erase(void* p) {
  if (slots_.empty()) return;
  for (std::size_t i = home(p);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].key == p) {
      slots_[i].key = erased();
      --live_;
      return;
    }
    if (!slots_[i].key) return;
  }
}

void pointer_index::reserve(std::size_t n) {
  if (n * 2 > slots_.size()) grow(n * 2);
}

void pointer_index::grow(std::size_t nSlots) {
  std::size_t n = 16;
  while (n < nSlots) n *= 2;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(n, Slot{});
  live_ = used_ = 0;
  for (const Slot& s : old)
    if (s.key && s.key != erased()) set(s.key, s.at);
}

std::size_t void_list::find(void* p) const {
  if (items_.size() >= kSearchedSlots) {
    fileAll();
    return where_->find(p);
  }
  // A gap is never a pointer given to the list, so the search passes over gaps by itself.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == p) return i;
  return npos;
}

void void_list::fileAll() const {
  if (filed_ == items_.size()) return;
  if (!where_) {
    where_ = std::make_unique<pointer_index>();
    filed_ = 0;
  }
  where_->reserve(live_);
  for (std::size_t i = filed_; i < items_.size(); ++i)
    if (!isGap(items_[i])) where_->set(items_[i], i);
  filed_ = static_cast<std::uint32_t>(items_.size());
}

bool void_list::push_back(void* p) {
  if (!p) QvSystemLog::Warning(L"ZUZA: void_list::push_back(0) - may be an error");
  if (contains(p)) return false;
  append(p);
  return true;
}

void void_list::append(void* p) {
  // Gaps are closed up only here, never while a walk erases, and only once they outnumber the
  // live pointers, so each costs constant time over the list's life.
  if (items_.size() >= 16 && items_.size() - live_ > live_) closeUp();
  items_.push_back(p);
  ++live_;
}

bool void_list::erase(void* p) {
  const std::size_t i = find(p);
  if (i == npos) {
    QvSystemLog::Warning(L"ZUZA: void_list use error");
    return false;
  }
  items_[i] = gap();
  if (where_) where_->erase(p);
  --live_;
  while (!items_.empty() && isGap(items_.back())) items_.pop_back();
  filed_ = std::min(filed_, static_cast<std::uint32_t>(items_.size()));
  // Back to a few slots, the list is searched along again.
  if (items_.size() < kSearchedSlots) where_.reset(), filed_ = 0;
  return true;
}

std::vector<void*> void_list::items() const {
  std::vector<void*> live;
  live.reserve(live_);
  for (void* p : items_)
    if (!isGap(p)) live.push_back(p);
  return live;
}

void void_list::closeUp() {
  std::size_t n = 0;
  for (void* p : items_)
    if (!isGap(p)) items_[n++] = p;
  items_.resize(n);
  // Every place moved: the hash is made again at the next search, in one pass.
  where_.reset();
  filed_ = 0;
}

}  // namespace Impl
}  // namespace ZUZA
