// The transformation every event of a part or track passes through: mute, channel mask, forced
// channel and port, time shift and stretch, quantise, transpose, note length and velocity bounds.
#pragma once

#include "zuza/Filter.h"
#include "zuza/Notifier.h"
#include "zuza/Serializable.h"

#include <cstdint>

namespace ZUZA {

class MidiFilter;

// What a filter tells its editors: which of its settings changed.
class MidiFilterListener {
 public:
  typedef MidiFilter notifier_type;
  enum WhatChanged {
    StatusChanged = 1,
    ChannelFilterChanged = 2,
    ChannelChanged = 8,
    PortChanged = 16,
    OffsetChanged = 32,
    TimeScaleChanged = 64,
    QuantiseChanged = 128,
    MinLengthChanged = 256,
    MaxLengthChanged = 512,
    TransposeChanged = 1024,
    MinVelocityChanged = 2048,
    MaxVelocityChanged = 4096,
    VelocityScaleChanged = 8192
  };
  virtual ~MidiFilterListener() = default;
  virtual void MidiFilter_Altered(MidiFilter*, int) {}
};

// The transformation every event of a part or track passes through on its way out.
class MidiFilter : public Filter, public Serializable, public Notifier<MidiFilterListener> {
 public:
  // The channel and port values that keep each event's own.
  static constexpr int Keep = -3;

  MidiFilter() = default;
  MidiFilter(const MidiFilter& o);
  MidiFilter& operator=(const MidiFilter& o);
  ~MidiFilter() override { notifyDeleted(this); }

  bool status() const { return status_; }
  std::uint32_t channelFilter() const { return channelFilter_; }
  bool channelFilter(int channel) const { return channel >= 0 && channel < 32 && ((channelFilter_ >> channel) & 1u); }
  int channel() const { return channel_; }
  int port() const { return port_; }
  Clock offset() const { return offset_; }
  int timeScale() const { return timeScale_; }
  Clock quantise() const { return quantise_; }
  Clock minLength() const { return minLength_; }
  Clock maxLength() const { return maxLength_; }
  int transpose() const { return transpose_; }
  int minVelocity() const { return minVelocity_; }
  int maxVelocity() const { return maxVelocity_; }
  int velocityScale() const { return velocityScale_; }

  // Each notifies with its bit, also when the value is refused or unchanged.
  void setStatus(bool s);
  void setChannelFilter(int channel, bool on);  // 0 to 15 only; others change nothing, tell nobody
  void setChannelFilter(int mask);              // the loader's form: stored as it is, untold
  void setChannel(int c);
  void setPort(int p);
  void setOffset(Clock c);
  void setTimeScale(int s);   // 1 to 500
  void setQuantise(Clock q);  // 0 or more
  void setMinLength(Clock c); // 0 or more
  void setMaxLength(Clock c); // -10 or more; negative is no maximum
  void setTranspose(int t);   // -127 to 127
  void setMinVelocity(int v); // 0 to 127
  void setMaxVelocity(int v); // 0 to 127
  void setVelocityScale(int s); // 1 to 200

  MidiEvent filter(const MidiEvent& e) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  void changed(int what);

  bool status_ = true;
  std::uint32_t channelFilter_ = 0xFFFF;
  int channel_ = Keep;
  int port_ = Keep;
  Clock offset_ = 0;
  int timeScale_ = 100;
  Clock quantise_ = 0;
  Clock minLength_ = 0;
  Clock maxLength_ = -1;
  int transpose_ = 0;
  int minVelocity_ = 0;
  int maxVelocity_ = MidiDataMax;
  int velocityScale_ = 100;
};

}  // namespace ZUZA
