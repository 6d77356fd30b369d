/*
 * Keeps a mutex-guarded map of callbacks keyed by id; a notification copies them under the lock
 * and then runs the copies.
 */
#include "basics/QvDisplayChanges.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex& DisplayChangesMutex() {
  // Built on first use, so registering during static initialisation works.
  static std::mutex s_mutex;
  return s_mutex;
}

std::map<QvDisplayChanges::qvListenerId, std::function<void()>>& DisplayChangesListeners() {
  static std::map<QvDisplayChanges::qvListenerId, std::function<void()>> s_map;
  return s_map;
}

QvDisplayChanges::qvListenerId s_idLastDisplayListener = 0;

}  // namespace

QvDisplayChanges::qvListenerId QvDisplayChanges::Add_fnListener(std::function<void()> fnChanged) {
  std::lock_guard<std::mutex> lock(DisplayChangesMutex());
  // Incrementing first makes the first id 1, and rising ids keep the map in order of adding.
  const qvListenerId id = ++s_idLastDisplayListener;
  DisplayChangesListeners()[id] = std::move(fnChanged);
  return id;
}

void QvDisplayChanges::Remove_Listener(qvListenerId id) {
  std::lock_guard<std::mutex> lock(DisplayChangesMutex());
  DisplayChangesListeners().erase(id);
}

void QvDisplayChanges::Notify() {
  // Called outside the lock, so that a listener may add or remove listeners.
  std::vector<std::function<void()>> vfn;
  {
    std::lock_guard<std::mutex> lock(DisplayChangesMutex());
    for (const auto& kv : DisplayChangesListeners()) vfn.push_back(kv.second);
  }
  // A listener removed during this round is still called from the copy.
  for (const auto& fn : vfn)
    if (fn) fn();
}
