// The sequencer's door to a MIDI device layer: a table of ports (numbers for callers, platform
// indexes for the device layer), a clock in pulses at a tempo, timed and immediate sending and
// receiving. Everything that touches a device is an impl_ operation of a concrete scheduler.
// Driven from the transport's thread; the base holds no lock.
#pragma once

#include "zuza/Clock.h"
#include "zuza/Error.h"
#include "zuza/Midi.h"
#include "zuza/Notifier.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZUZA {

class MidiScheduler;

// What a scheduler tells the transport: it started, stopped or moved, its tempo changed, a port came or went.
class MidiSchedulerListener {
 public:
  typedef MidiScheduler notifier_type;
  virtual ~MidiSchedulerListener() = default;
  virtual void MidiScheduler_Started(MidiScheduler*) {}
  virtual void MidiScheduler_Stopped(MidiScheduler*) {}
  virtual void MidiScheduler_Moved(MidiScheduler*) {}
  virtual void MidiScheduler_TempoChanged(MidiScheduler*) {}
  virtual void MidiScheduler_PortAdded(MidiScheduler*, int) {}
  virtual void MidiScheduler_PortRemoved(MidiScheduler*, int) {}
};

// The door to a MIDI device layer: its ports, clock and tempo, the events it sends and receives.
class MidiScheduler : public Notifier<MidiSchedulerListener> {
 public:
  // A port as the device layer numbers it, and whether it is one of the layer's internal ports.
  struct PortInfo {
    int index = 0;
    bool internal = false;
  };
  static constexpr int AllPorts = -2;

  MidiScheduler() = default;
  ~MidiScheduler() override { notifyDeleted(this); }

  std::string implementationName() const { return impl_implementationName(); }
  unsigned portCount() const { return static_cast<unsigned>(ports_.size()); }
  void portNumbers(std::vector<int>& numbers) const;
  std::string portName(int port) const;
  std::string portType(int port) const;
  bool portReadable(int port) const;
  bool portWriteable(int port) const;
  bool portInternal(int port) const;
  bool validPort(int port) const { return find(port) != nullptr; }
  int numberToIndex(int port) const;
  bool lookUpPortNumber(int& port) const;
  bool lookUpPortNumber(MidiCommand& c) const { return lookUpPortNumber(c.port); }
  void setToPortNumber(MidiCommand& c) const;
  int defaultInternalPort() const { return defaultInternal_; }
  int defaultExternalPort() const { return defaultExternal_; }

  void start(Clock t) { impl_start(t); }
  void stop(Clock t = -1);
  void moveTo(Clock moveTime, Clock newTime);
  Clock clock() { return running_ ? impl_clock() : restingClock_; }
  int msecs() { return impl_msecs(); }
  int tempo() const { return tempo_; }
  // A tempo below 1 (a broken file's) is ignored: every conversion divides by it.
  void setTempo(int tempo, Clock changeTime);
  bool isRunning() const { return running_; }
  bool eventWaiting() { return impl_eventWaiting(); }

  void tx(MidiCommand c);
  void tx(MidiEvent e);
  void txSysEx(int port, const unsigned char* bytes, int count);
  MidiEvent rx();

  bool remoteControlEnabled() const { return remoteControl_; }
  void setRemoteControlEnabled(bool b) { remoteControl_ = b; }
  bool consumeRemoteNotes() const { return consumeRemote_; }
  void setConsumeRemoteNotes(bool b) { consumeRemote_ = b; }
  int remoteStartNote() const { return remoteStartNote_; }
  void setRemoteStartNote(int n) { remoteStartNote_ = n; }
  int remoteStopNote() const { return remoteStopNote_; }
  void setRemoteStopNote(int n) { remoteStopNote_ = n; }

 protected:
  int addPort(int index, bool internal, int requested);
  void removePort(int index);
  void clockStarted(Clock t);
  void clockStopped(Clock t);
  void clockMoved(Clock moveTime, Clock newTime);
  void tempoChanged(int tempo, Clock changeTime);
  Clock startClock() const { return startClock_; }
  void setRestingClock(Clock t) { restingClock_ = t; }

  virtual std::string impl_implementationName() const = 0;
  virtual std::string impl_portName(int index) const = 0;
  virtual std::string impl_portType(int index) const = 0;
  virtual bool impl_portReadable(int index) const = 0;
  virtual bool impl_portWriteable(int index) const = 0;
  virtual void impl_start(Clock t) = 0;
  virtual void impl_stop(Clock t) = 0;
  virtual void impl_moveTo(Clock moveTime, Clock newTime) = 0;
  virtual Clock impl_clock() = 0;
  virtual int impl_msecs() = 0;
  virtual void impl_setTempo(int tempo, Clock changeTime) = 0;
  virtual bool impl_eventWaiting() = 0;
  virtual MidiEvent impl_rx() = 0;
  virtual void impl_tx(MidiCommand c) = 0;
  virtual void impl_tx(MidiEvent e) = 0;
  virtual void impl_txSysEx(int index, const unsigned char* bytes, int count) = 0;

 private:
  const PortInfo* find(int port) const;
  void applyRemoteControl(MidiEvent& e);

  std::vector<std::pair<int, PortInfo>> ports_;
  bool running_ = false;
  int tempo_ = DefaultTempo;
  Clock restingClock_ = 0;
  bool remoteControl_ = false;
  bool consumeRemote_ = true;
  int remoteStartNote_ = 24;
  int remoteStopNote_ = 26;
  int defaultInternal_ = -1;
  int defaultExternal_ = -1;
  Clock startClock_ = 0;
};

// The one place a scheduler is made. This base has no platform to offer and throws code 14; the
// sound layer derives the factory of the RtMidi scheduler.
class MidiSchedulerFactory {
 public:
  explicit MidiSchedulerFactory(bool flag = false) : flag_(flag) {}
  virtual ~MidiSchedulerFactory() = default;
  virtual std::unique_ptr<MidiScheduler> createScheduler() { throw MidiSchedulerError(MidiSchedulerCreationFailed); }
  bool flag() const { return flag_; }

 private:
  bool flag_;
};

}  // namespace ZUZA
