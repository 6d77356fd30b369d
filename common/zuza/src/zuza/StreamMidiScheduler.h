// Two schedulers without a device: the stream scheduler writes every platform call as a line of
// text (its clock moves one beat each time it is read, so a polling transport runs through a song
// as fast as it polls); the null scheduler accepts everything and does nothing.
#pragma once

#include "zuza/MidiScheduler.h"

#include <ostream>

namespace ZUZA {
namespace Util {

// A scheduler that writes every call it is given as a line of text (for tests and traces).
class StreamMidiScheduler : public MidiScheduler {
 public:
  explicit StreamMidiScheduler(std::ostream& out);
  ~StreamMidiScheduler() override;

  // "   1.48": the beat in four places, a point and the pulse in two, zero-filled.
  static void outClock(std::ostream& out, Clock t);
  static void outMidiCommand(std::ostream& out, const MidiCommand& c);

 protected:
  std::string impl_implementationName() const override { return "StreamMidiScheduler version 0.10 [dev]."; }
  std::string impl_portName(int) const override { return "StreamMidiScheduler port"; }
  std::string impl_portType(int) const override { return "StreamMidiScheduler port"; }
  bool impl_portReadable(int) const override { return false; }
  bool impl_portWriteable(int) const override { return true; }
  void impl_start(Clock t) override;
  void impl_stop(Clock t) override;
  void impl_moveTo(Clock moveTime, Clock newTime) override;
  Clock impl_clock() override { return counter_ += PPQN; }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int tempo, Clock changeTime) override;
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand c) override;
  void impl_tx(MidiEvent e) override;
  void impl_txSysEx(int index, const unsigned char* bytes, int count) override;

 private:
  std::ostream& out_;
  Clock counter_ = 0;
};

// A scheduler that plays nothing and receives nothing, for a program without a MIDI device.
class NullMidiScheduler : public MidiScheduler {
 public:
  NullMidiScheduler();

 protected:
  std::string impl_implementationName() const override { return "NullMidiScheduler version 0.00 [dev]."; }
  std::string impl_portName(int) const override { return "NullMidiScheduler port"; }
  std::string impl_portType(int) const override { return "NullMidiScheduler port"; }
  bool impl_portReadable(int) const override { return false; }
  bool impl_portWriteable(int) const override { return true; }
  void impl_start(Clock t) override {
    counter_ = t;
    clockStarted(t);
  }
  void impl_stop(Clock t) override { clockStopped(t); }
  void impl_moveTo(Clock moveTime, Clock newTime) override {
    counter_ = newTime;
    clockMoved(moveTime, newTime);
  }
  Clock impl_clock() override { return counter_; }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int tempo, Clock changeTime) override { tempoChanged(tempo, changeTime); }
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand) override {}
  void impl_tx(MidiEvent) override {}
  void impl_txSysEx(int, const unsigned char*, int) override {}

 private:
  Clock counter_ = 0;
};

}  // namespace Util
}  // namespace ZUZA
