// A picture of the mixing state of every MIDI channel of every port (volume, pan, chorus and
// reverb depth, program, bank select), kept from what a transport sends and receives. A channel
// can change a value itself and send the matching command into the transport. Only MIDI channel
// state: the audio mixer of the sound layer is another thing.
#pragma once

#include "zuza/Midi.h"
#include "zuza/Notifier.h"
#include "zuza/Transport.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ZUZA {

class Mixer;
class MixerPort;
class MixerChannel;

// What the mixer tells its listeners: nothing yet beyond its deletion.
class MixerListener {
 public:
  typedef Mixer notifier_type;
  virtual ~MixerListener() = default;
};

// What a port tells its listeners: nothing yet beyond its deletion.
class MixerPortListener {
 public:
  typedef MixerPort notifier_type;
  virtual ~MixerPortListener() = default;
};

// What a channel tells its faders: which of its values changed.
class MixerChannelListener {
 public:
  typedef MixerChannel notifier_type;
  virtual ~MixerChannelListener() = default;
  virtual void MixerChannel_VolumeAltered(MixerChannel*) {}
  virtual void MixerChannel_PanAltered(MixerChannel*) {}
  virtual void MixerChannel_ChorusAltered(MixerChannel*) {}
  virtual void MixerChannel_ReverbAltered(MixerChannel*) {}
  virtual void MixerChannel_ProgramAltered(MixerChannel*) {}
  virtual void MixerChannel_BankLSBAltered(MixerChannel*) {}
  virtual void MixerChannel_BankMSBAltered(MixerChannel*) {}
};

// One MIDI channel's state (volume, pan, chorus, reverb, program, banks), as played or set here.
class MixerChannel : public Notifier<MixerChannelListener> {
 public:
  MixerChannel(MixerPort* port, unsigned channel) : port_(port), channel_(channel) {}
  MixerChannel(const MixerChannel&) = delete;
  MixerChannel& operator=(const MixerChannel&) = delete;
  ~MixerChannel() override { notifyDeleted(this); }

  unsigned channelNumber() const { return channel_; }
  int volume() const { return values_[Volume]; }
  int pan() const { return values_[Pan]; }
  int chorus() const { return values_[Chorus]; }
  int reverb() const { return values_[Reverb]; }
  int program() const { return values_[Program]; }
  int bankLSB() const { return values_[BankLSB]; }
  int bankMSB() const { return values_[BankMSB]; }

  // A value of 128 or more changes nothing; otherwise it is stored, sent when asked and there is
  // a transport, and told even when it equals the present value.
  void setVolume(int v, bool send) { set(Volume, v, send); }
  void setPan(int v, bool send) { set(Pan, v, send); }
  void setChorus(int v, bool send) { set(Chorus, v, send); }
  void setReverb(int v, bool send) { set(Reverb, v, send); }
  void setProgram(int v, bool send) { set(Program, v, send); }
  void setBankLSB(int v, bool send) { set(BankLSB, v, send); }
  void setBankMSB(int v, bool send) { set(BankMSB, v, send); }

  // Follows a bank, volume, pan, reverb or chorus controller or a program change; nothing else.
  void command(const MidiCommand& c);

 private:
  enum Value { Volume, Pan, Chorus, Reverb, Program, BankLSB, BankMSB, ValueCount };
  void set(Value which, int v, bool send);
  void store(Value which, int v);

  MixerPort* port_;
  unsigned channel_;
  int values_[ValueCount] = {127, 64, 0, 40, 0, 0, 0};
};

// The sixteen channels of one port.
class MixerPort : public Notifier<MixerPortListener> {
 public:
  MixerPort(Mixer* mixer, unsigned port);
  MixerPort(const MixerPort&) = delete;
  MixerPort& operator=(const MixerPort&) = delete;
  ~MixerPort() override { notifyDeleted(this); }

  // Null past channel 15.
  MixerChannel* channel(unsigned c) { return c < 16 ? channels_[c].get() : nullptr; }
  unsigned portNumber() const { return port_; }
  int volume() const { return volume_; }
  Mixer* mixer() const { return mixer_; }
  void command(const MidiCommand& c);
  // Sends the command on this port into the mixer's transport, if it has one.
  void txCommand(MidiCommand c);

 private:
  Mixer* mixer_;
  unsigned port_;
  int volume_ = 127;
  std::unique_ptr<MixerChannel> channels_[16];
};

// The channel state of every port, kept from what its transport sends and receives.
class Mixer : public Notifier<MixerListener>, public Listener<TransportListener>, public TransportCallback {
 public:
  Mixer(std::size_t ports, Transport* transport);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() override;

  // Null past the port count: a caller's port number is never trusted as an index.
  MixerPort* port(std::size_t n) { return n < ports_.size() ? ports_[n].get() : nullptr; }
  std::size_t portCount() const { return ports_.size(); }
  Transport* transport() const { return transport_; }
  bool followsInput() const { return followsInput_; }
  void setFollowsInput(bool b) { followsInput_ = b; }
  bool followsOutput() const { return followsOutput_; }
  void setFollowsOutput(bool b) { followsOutput_ = b; }

  void command(const MidiCommand& c);
  void txCommand(const MidiCommand& c);

  void Notifier_Deleted(Transport*) override { transport_ = nullptr; }
  void Transport_MidiIn(MidiCommand c) override;
  void Transport_MidiOut(MidiCommand c) override;

 private:
  std::vector<std::unique_ptr<MixerPort>> ports_;
  Transport* transport_;
  bool followsInput_ = true;
  bool followsOutput_ = true;
};

}  // namespace ZUZA
