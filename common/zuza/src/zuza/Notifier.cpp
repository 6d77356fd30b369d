#include "zuza/Notifier.h"

#include "basics/QvSystemLog.h"

namespace ZUZA {
namespace Impl {

void* void_list::gap() {
  static char marker;
  return &marker;
}

bool void_list::push_back(void* p) {
  if (!p) QvSystemLog::Warning(L"ZUZA: void_list::push_back(0) - may be an error");
  if (contains(p)) return false;
  // Gaps are closed up only here, never while a walk erases, and only once they outnumber the
  // live pointers, so each costs constant time over the list's life.
  if (items_.size() >= 16 && items_.size() - where_.size() > where_.size()) closeUp();
  where_.emplace(p, items_.size());
  items_.push_back(p);
  return true;
}

bool void_list::erase(void* p) {
  auto it = where_.find(p);
  if (it == where_.end()) {
    QvSystemLog::Warning(L"ZUZA: void_list use error");
    return false;
  }
  items_[it->second] = gap();
  where_.erase(it);
  while (!items_.empty() && isGap(items_.back())) items_.pop_back();
  return true;
}

std::vector<void*> void_list::items() const {
  std::vector<void*> live;
  live.reserve(where_.size());
  for (void* p : items_)
    if (!isGap(p)) live.push_back(p);
  return live;
}

void void_list::closeUp() {
  std::size_t n = 0;
  for (void* p : items_) {
    if (isGap(p)) continue;
    where_[p] = n;
    items_[n++] = p;
  }
  items_.resize(n);
}

}  // namespace Impl
}  // namespace ZUZA
