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

std::size_t void_list::find(void* p) const {
  if (hashed()) {
    const auto it = where_->find(p);
    return it == where_->end() ? npos : it->second;
  }
  // A gap is never a pointer given to the list, so the search passes over gaps by itself.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == p) return i;
  return npos;
}

bool void_list::push_back(void* p) {
  if (!p) QvSystemLog::Warning(L"ZUZA: void_list::push_back(0) - may be an error");
  if (contains(p)) return false;
  // Gaps are closed up only here, never while a walk erases, and only once they outnumber the
  // live pointers, so each costs constant time over the list's life.
  if (items_.size() >= 16 && items_.size() - live_ > live_) closeUp();
  if (!hashed() && items_.size() >= kSearchedSlots) {
    if (!where_) where_ = std::make_unique<std::unordered_map<void*, std::size_t>>();
    where_->reserve(items_.size() + 1);
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (!isGap(items_[i])) where_->emplace(items_[i], i);
  }
  if (hashed() || items_.size() >= kSearchedSlots) where_->emplace(p, items_.size());
  items_.push_back(p);
  ++live_;
  return true;
}

bool void_list::erase(void* p) {
  const std::size_t i = find(p);
  if (i == npos) {
    QvSystemLog::Warning(L"ZUZA: void_list use error");
    return false;
  }
  items_[i] = gap();
  if (hashed()) where_->erase(p);
  --live_;
  while (!items_.empty() && isGap(items_.back())) items_.pop_back();
  // Back to a few slots, the list is searched along again.
  if (items_.size() < kSearchedSlots) where_.reset();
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
  const bool bHashed = hashed();
  for (void* p : items_) {
    if (isGap(p)) continue;
    if (bHashed) (*where_)[p] = n;
    items_[n++] = p;
  }
  items_.resize(n);
  if (n < kSearchedSlots) where_.reset();
}

}  // namespace Impl
}  // namespace ZUZA
