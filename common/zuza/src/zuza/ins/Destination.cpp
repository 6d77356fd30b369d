/*
 * Maps ports and their channels to instruments. A port has either one instrument for all channels,
 * kept in slot 0, or sixteen separate slots; a lookup by channel or port that finds nothing ends
 * at default_. addInstrument keeps the known instruments sorted by title, and changes are reported
 * through altered or notify.
 */
#include "zuza/ins/Destination.h"

#include <algorithm>

namespace ZUZA {
namespace Ins {

Instrument* Destination::instrument(const std::string& title) const {
  for (Instrument* i : instruments_)
    if (i->title() == title) return i;
  return nullptr;
}

void Destination::addInstrument(Instrument* i) {
  if (!i) return;
  auto at = std::find_if(instruments_.begin(), instruments_.end(),
                         [i](const Instrument* known) { return !(known->title() < i->title()); });
  // The search stopped at the first title not below the new one, so a duplicate can only be here;
  // it is dropped without a notification.
  if (at != instruments_.end() && (*at)->title() == i->title()) return;
  instruments_.insert(at, i);
  notify(&DestinationListener::Destination_InstrumentAdded, this, i);
}

void Destination::removeInstrument(Instrument* i) {
  auto at = std::find(instruments_.begin(), instruments_.end(), i);
  if (!i || at == instruments_.end()) return;
  for (auto& [port, info] : ports_) {
    // While one instrument serves the whole port, the slots past 0 may be out of date and are left
    // alone.
    const int last = info.allChannels ? 0 : 15;
    for (int c = 0; c <= last; ++c)
      if (info.slots[c] == i) {
        info.slots[c] = nullptr;
        altered(c, port, nullptr);
      }
  }
  if (default_ == i) default_ = nullptr;
  instruments_.erase(std::find(instruments_.begin(), instruments_.end(), i));
  notify(&DestinationListener::Destination_InstrumentRemoved, this, i);
}

Instrument* Destination::channel(int channel, int port) const {
  auto it = ports_.find(port);
  if (it != ports_.end() && channel >= 0 && channel < 16) {
    Instrument* candidate = it->second.slots[it->second.allChannels ? 0 : channel];
    if (candidate) return candidate;
  }
  return default_;
}

Instrument* Destination::port(int port) const {
  auto it = ports_.find(port);
  if (it != ports_.end() && it->second.allChannels && it->second.slots[0]) return it->second.slots[0];
  return default_;
}

bool Destination::allChannels(int port) const {
  auto it = ports_.find(port);
  return it == ports_.end() || it->second.allChannels;
}

void Destination::setPort(int port, Instrument* i) {
  if (i) {
    DestinationInfo& info = ports_[port];
    info.allChannels = true;
    info.slots[0] = i;
  } else {
    // A port without an entry falls back to the default instrument on all channels.
    ports_.erase(port);
  }
  altered(WholePort, port, i);
}

void Destination::setChannel(int channel, int port, Instrument* i) {
  if (channel < 0 || channel > 15) return;
  auto it = ports_.find(port);
  if (it != ports_.end() && it->second.allChannels) {
    Instrument* whole = it->second.slots[0];
    it->second.allChannels = false;
    // Slots 1 to 15 may hold values from before a setPort, so they are refilled before one is
    // changed: with A on the port, setting channel 9 to B leaves A in the other fifteen.
    for (int c = 1; c < 16; ++c) {
      it->second.slots[c] = whole;
      if (c != channel) altered(c, port, whole);
    }
  }
  DestinationInfo& info = ports_[port];
  info.allChannels = false;
  info.slots[channel] = i;
  altered(channel, port, i);
}

}  // namespace Ins
}  // namespace ZUZA
