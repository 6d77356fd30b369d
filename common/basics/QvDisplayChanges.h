// The platform's screens changed (one added or removed, the main one replaced, a screen's geometry
// changed): the front end calls Notify from its screen signals, and whatever depends on the
// displays (the capture's colour correction, which reads the display's profile) listens. Listeners
// are told on the notifying thread, in the order they were added; one that needs its GL context
// only marks itself and acts when it next draws.
#pragma once

#include <functional>

namespace QvDisplayChanges {
using qvListenerId = unsigned;
// A listener until Remove_Listener; ids are never 0.
qvListenerId Add_fnListener(std::function<void()> fnChanged);
void Remove_Listener(qvListenerId id);
void Notify();
}  // namespace QvDisplayChanges
