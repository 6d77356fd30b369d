// Which instrument definition describes what plays on each port and channel: per port one
// instrument for all 16 channels or one per channel, with a default for the rest. The destination
// knows instruments but does not own them; whoever adds one keeps it alive while it is known.
#pragma once

#include "zuza/Notifier.h"
#include "zuza/ins/Instrument.h"

#include <map>
#include <vector>

namespace ZUZA {
namespace Ins {

class Destination;

// What the destination tells its editors: a port's or channel's instrument changed, or one came or went.
class DestinationListener {
 public:
  typedef Destination notifier_type;
  virtual ~DestinationListener() = default;
  // The channel is -2 when the whole port changed.
  virtual void Destination_Altered(Destination*, int /*channel*/, int /*port*/, Instrument*) {}
  virtual void Destination_InstrumentAdded(Destination*, Instrument*) {}
  virtual void Destination_InstrumentRemoved(Destination*, Instrument*) {}
};

// Which instrument definition describes each port and channel.
class Destination : public Notifier<DestinationListener> {
 public:
  static constexpr int WholePort = -2;

  Destination() = default;
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  ~Destination() override { notifyDeleted(this); }

  Instrument* defaultInstrument() const { return default_; }
  void setDefaultInstrument(Instrument* i) { default_ = i; }
  unsigned numInstruments() const { return static_cast<unsigned>(instruments_.size()); }
  Instrument* instrument(unsigned index) const { return index < instruments_.size() ? instruments_[index] : nullptr; }
  Instrument* instrument(const std::string& title) const;
  // Keeps the list in title order; a second instrument of a known title is not added.
  void addInstrument(Instrument* i);
  void removeInstrument(Instrument* i);

  // Channel first, port second.
  Instrument* channel(int channel, int port) const;
  Instrument* port(int port) const;
  bool allChannels(int port) const;
  void setChannel(int channel, int port, Instrument* i);
  void setPort(int port, Instrument* i);

 private:
  // One port's instruments: one for all channels, or one per channel.
  struct DestinationInfo {
    bool allChannels = false;
    Instrument* slots[16] = {};
  };
  void altered(int channel, int port, Instrument* i) {
    notify(&DestinationListener::Destination_Altered, this, channel, port, i);
  }

  Instrument* default_ = nullptr;
  std::vector<Instrument*> instruments_;
  std::map<int, DestinationInfo> ports_;
};

}  // namespace Ins
}  // namespace ZUZA
