#include "zuza/Mixer.h"

namespace ZUZA {

namespace {

// The controller numbers of MIDI 1.0 for the values a channel keeps; -1 for the program, which
// travels as a Program Change.
const int kMixerControllerOf[] = {7, 10, 93, 91, -1, 32, 0};

}  // namespace

void MixerChannel::store(Value which, int v) {
  values_[which] = v;
  static void (MixerChannelListener::*const told[])(MixerChannel*) = {
      &MixerChannelListener::MixerChannel_VolumeAltered, &MixerChannelListener::MixerChannel_PanAltered,
      &MixerChannelListener::MixerChannel_ChorusAltered, &MixerChannelListener::MixerChannel_ReverbAltered,
      &MixerChannelListener::MixerChannel_ProgramAltered, &MixerChannelListener::MixerChannel_BankLSBAltered,
      &MixerChannelListener::MixerChannel_BankMSBAltered};
  notify(told[which], this);
}

void MixerChannel::set(Value which, int v, bool send) {
  if (v < 0 || v >= 128) return;
  values_[which] = v;
  Mixer* mixer = port_->mixer();
  if (send && mixer->transport()) {
    const int controller = kMixerControllerOf[which];
    const MidiCommand c = controller < 0
                              ? MidiCommand(MidiCommand_ProgramChange, static_cast<int>(channel_),
                                            static_cast<int>(port_->portNumber()), static_cast<unsigned>(v), 0)
                              : MidiCommand(MidiCommand_ControlChange, static_cast<int>(channel_),
                                            static_cast<int>(port_->portNumber()), static_cast<unsigned>(controller),
                                            static_cast<unsigned>(v));
    mixer->transport()->inject(c);
  }
  store(which, v);
}

void MixerChannel::command(const MidiCommand& c) {
  if (c.status() == MidiCommand_ControlChange) {
    if (c.data2() >= 128) return;
    const int v = static_cast<int>(c.data2());
    for (int which = 0; which < ValueCount; ++which)
      if (kMixerControllerOf[which] == static_cast<int>(c.data1())) store(static_cast<Value>(which), v);
  } else if (c.status() == MidiCommand_ProgramChange) {
    if (c.data1() < 128) store(Program, static_cast<int>(c.data1()));
  }
}

MixerPort::MixerPort(Mixer* mixer, unsigned port) : mixer_(mixer), port_(port) {
  for (unsigned c = 0; c < 16; ++c) channels_[c] = std::make_unique<MixerChannel>(this, c);
}

void MixerPort::command(const MidiCommand& c) {
  if (c.channel() >= 0 && c.channel() < 16) channels_[c.channel()]->command(c);
}

void MixerPort::txCommand(MidiCommand c) {
  if (!mixer_->transport()) return;
  c.port = static_cast<int>(port_);
  mixer_->transport()->inject(c);
}

Mixer::Mixer(std::size_t ports, Transport* transport) : transport_(transport) {
  ports_.reserve(ports);
  for (std::size_t p = 0; p < ports; ++p) ports_.push_back(std::make_unique<MixerPort>(this, static_cast<unsigned>(p)));
  if (transport_) {
    transport_->attachCallback(this);
    attach(transport_);
  }
}

Mixer::~Mixer() {
  if (transport_) transport_->detachCallback(this);
  ports_.clear();
  notifyDeleted(this);
}

void Mixer::command(const MidiCommand& c) {
  if (c.port >= 0 && static_cast<std::size_t>(c.port) < ports_.size()) ports_[c.port]->command(c);
}

void Mixer::txCommand(const MidiCommand& c) {
  if (transport_) transport_->inject(c);
}

void Mixer::Transport_MidiIn(MidiCommand c) {
  if (followsInput_) command(c);
}

void Mixer::Transport_MidiOut(MidiCommand c) {
  if (followsOutput_) command(c);
}

}  // namespace ZUZA
