// The MIDI channel mixer: what it sends is checked as wire bytes against the controller numbers of
// MIDI 1.0 (bank select MSB 0, volume 7, pan 10, bank select LSB 32, reverb 91, chorus 93).
#include "zuza/Metronome.h"
#include "zuza/Mixer.h"
#include "zuza/StreamMidiScheduler.h"
#include "zuza/Transport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZUZA;

namespace {

// Writes down each command arriving from the transport as port, status byte and data bytes. A
// program change has a single data byte in MIDI, so data2 is left out for it.
struct WireLog : public TransportCallback {
  std::vector<std::vector<unsigned>> in;
  void Transport_MidiIn(MidiCommand c) override {
    if (c.status() == MidiCommand_ProgramChange)
      in.push_back({static_cast<unsigned>(c.port), c.statusByte(), c.data1()});
    else
      in.push_back({static_cast<unsigned>(c.port), c.statusByte(), c.data1(), c.data2()});
  }
};

// any counts every notice, so a test can see that no other kind of notice came along with the
// expected one.
struct ChannelLog : public Listener<MixerChannelListener> {
  int reverb = 0, volume = 0, pan = 0, any = 0;
  void MixerChannel_VolumeAltered(MixerChannel*) override { ++volume, ++any; }
  void MixerChannel_PanAltered(MixerChannel*) override { ++pan, ++any; }
  void MixerChannel_ReverbAltered(MixerChannel*) override { ++reverb, ++any; }
  void MixerChannel_ChorusAltered(MixerChannel*) override { ++any; }
  void MixerChannel_ProgramAltered(MixerChannel*) override { ++any; }
  void MixerChannel_BankLSBAltered(MixerChannel*) override { ++any; }
  void MixerChannel_BankMSBAltered(MixerChannel*) override { ++any; }
};

// Member order matters. The transport takes pointers to the metronome and scheduler, and the mixer
// one to the transport, so each is built after what it uses and destroyed before it.
struct MixerRig {
  Metronome metronome;
  Util::NullMidiScheduler scheduler;
  Transport transport{&metronome, &scheduler};
  WireLog wire;
  Mixer mixer{2, &transport};
  MixerRig() { transport.attachCallback(&wire); }
  // Runs before the members are destroyed, so the transport lets go of wire while both still
  // exist.
  ~MixerRig() { transport.detachCallback(&wire); }
};

}  // namespace

TEST(ZuzaMixer, StartsAtTheGeneralMidiResetValues) {
  Mixer mixer(2, nullptr);
  // Port 1 and channel 15 are the last valid ones of a two-port mixer.
  MixerChannel* c = mixer.port(1)->channel(15);
  EXPECT_EQ(c->volume(), 127);
  EXPECT_EQ(c->pan(), 64);
  EXPECT_EQ(c->chorus(), 0);
  EXPECT_EQ(c->reverb(), 40);
  EXPECT_EQ(c->program(), 0);
  EXPECT_EQ(c->bankLSB(), 0);
  EXPECT_EQ(c->bankMSB(), 0);
  // Past the port count there is no port to read.
  EXPECT_EQ(mixer.port(2), nullptr);
  EXPECT_EQ(mixer.port(1)->channel(16), nullptr);
}

TEST(ZuzaMixer, SettersSendTheControllerBytes) {
  struct Case {
    // Pointers to members let one loop drive each setter with its matching getter.
    void (MixerChannel::*set)(int, bool);
    int (MixerChannel::*get)() const;
    int value;
    std::vector<unsigned> wire;  // port, status byte, data bytes
  };
  const Case cases[] = {
      {&MixerChannel::setVolume, &MixerChannel::volume, 100, {1, 0xBF, 7, 100}},
      {&MixerChannel::setPan, &MixerChannel::pan, 64, {1, 0xBF, 10, 64}},
      {&MixerChannel::setChorus, &MixerChannel::chorus, 5, {1, 0xBF, 93, 5}},
      {&MixerChannel::setReverb, &MixerChannel::reverb, 0, {1, 0xBF, 91, 0}},
      {&MixerChannel::setBankLSB, &MixerChannel::bankLSB, 3, {1, 0xBF, 32, 3}},
      {&MixerChannel::setBankMSB, &MixerChannel::bankMSB, 121, {1, 0xBF, 0, 121}},
      {&MixerChannel::setProgram, &MixerChannel::program, 24, {1, 0xCF, 24}},
  };
  for (const Case& k : cases) {
    // A new rig for each case keeps messages and values of earlier rows out of the counts.
    MixerRig rig;
    MixerChannel* c = rig.mixer.port(1)->channel(15);
    ChannelLog log;
    log.attach(c);
    (c->*k.set)(k.value, true);
    ASSERT_EQ(rig.wire.in.size(), 1u) << k.value;
    // The status byte is kind and channel: 0xBF is a control change (11) on channel 15, 0xCF a
    // program change (12). Pan 64 equals the starting value and is sent all the same.
    EXPECT_EQ(rig.wire.in[0], k.wire);
    EXPECT_EQ((c->*k.get)(), k.value);
    // Once from the setter, once more as the injected command comes back as input.
    EXPECT_EQ(log.any, 2);
    (c->*k.set)(128, true);
    // 128 does not fit a MIDI data byte: the setter refuses it without sending, storing or
    // telling.
    EXPECT_EQ(rig.wire.in.size(), 1u);
    EXPECT_EQ((c->*k.get)(), k.value);
    EXPECT_EQ(log.any, 2);
  }
}

TEST(ZuzaMixer, FollowsWhatTheTransportSendsAndReceives) {
  // With no transport the callbacks are called by hand, so each count comes from one known
  // command.
  Mixer mixer(2, nullptr);
  ChannelLog log;
  log.attach(mixer.port(0)->channel(2));
  mixer.Transport_MidiOut(MidiCommand(MidiCommand_ControlChange, 2, 0, 91, 100));
  EXPECT_EQ(mixer.port(0)->channel(2)->reverb(), 100);
  EXPECT_EQ(log.reverb, 1);
  // Port 5 of two, expression (11), a program past 127: none changes anything.
  mixer.Transport_MidiOut(MidiCommand(MidiCommand_ControlChange, 2, 5, 91, 10));
  mixer.Transport_MidiOut(MidiCommand(MidiCommand_ControlChange, 2, 0, 11, 10));
  mixer.Transport_MidiOut(MidiCommand(MidiCommand_ProgramChange, 2, 0, 200, 0));
  // The count is still the 1 from the reverb change.
  EXPECT_EQ(log.any, 1);
  EXPECT_EQ(mixer.port(0)->channel(2)->program(), 0);
  // This switches off input only: the same volume command is ignored as input and obeyed as
  // output.
  mixer.setFollowsInput(false);
  mixer.Transport_MidiIn(MidiCommand(MidiCommand_ControlChange, 2, 0, 7, 1));
  EXPECT_EQ(mixer.port(0)->channel(2)->volume(), 127);
  mixer.Transport_MidiOut(MidiCommand(MidiCommand_ControlChange, 2, 0, 7, 1));
  EXPECT_EQ(mixer.port(0)->channel(2)->volume(), 1);
}

TEST(ZuzaMixer, OutlivesItsTransport) {
  // The metronome and scheduler are declared first because the transport holds pointers to them
  // until it is reset.
  auto metronome = std::make_unique<Metronome>();
  Util::NullMidiScheduler scheduler;
  auto transport = std::make_unique<Transport>(metronome.get(), &scheduler);
  Mixer mixer(1, transport.get());
  transport.reset();
  // The mixer has to drop its pointer when the transport dies, or the setter below would send
  // through a dead object.
  EXPECT_EQ(mixer.transport(), nullptr);
  ChannelLog log;
  log.attach(mixer.port(0)->channel(0));
  mixer.port(0)->channel(0)->setVolume(90, true);
  EXPECT_EQ(mixer.port(0)->channel(0)->volume(), 90);
  // One notice and not two, because without a transport no command comes back as input.
  EXPECT_EQ(log.volume, 1);
}
