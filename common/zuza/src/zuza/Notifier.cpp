#include "zuza/Notifier.h"

#include <algorithm>
#include <iostream>

namespace ZUZA {
namespace Impl {

bool void_list::push_back(void* p) {
  if (!p) std::cerr << "ZUZA: void_list::push_back(0)" << " - may be an error\n";
  if (contains(p)) return false;
  items_.push_back(p);
  return true;
}

bool void_list::erase(void* p) {
  auto it = std::find(items_.begin(), items_.end(), p);
  if (it == items_.end()) {
    std::cerr << "ZUZA: void_list use error\n";
    return false;
  }
  items_.erase(it);
  return true;
}

bool void_list::contains(void* p) const { return std::find(items_.begin(), items_.end(), p) != items_.end(); }

}  // namespace Impl
}  // namespace ZUZA
