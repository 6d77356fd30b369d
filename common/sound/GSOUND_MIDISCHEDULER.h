// The sequencer's platform scheduler: its ports are the sound I/O's MIDI input and output ports
// (counted and named, never opened or closed here: the sound I/O keeps the connections the
// preferences made), every message leaves through QvSoundIO::Midi_MessageWrapper, and its time
// base is a millisecond clock the program installs (PortTime on Linux; a steady clock by default).
//
// Threads: the scheduler's operations run on the transport's thread. Events due later wait in one
// timer queue served by one timer thread; stop and destruction cancel the queue (its note-offs
// still leave at once, so that no note hangs) before the sound I/O can be shut down.
#pragma once

#include "zuza/MidiScheduler.h"

#include <boost/shared_ptr.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The millisecond time base: a monotonic counter of which only differences are taken.
class QvMidiSchedulerClock {
public:
  virtual ~QvMidiSchedulerClock() = default;
  virtual int Get_nMilliseconds() = 0;
  // The scheduler's clock stopped.
  virtual void Stop() {}

  static boost::shared_ptr<QvMidiSchedulerClock> Get_spClock();
  // An empty pointer installs the default steady clock. Main thread, before a scheduler is made.
  static void Set_spClock(const boost::shared_ptr<QvMidiSchedulerClock>& spClock);
};

namespace ZUZA {
namespace Plt {

class RtMidiScheduler : public MidiScheduler {
public:
  // bTimerThread false leaves the due events to FireDueTimers (a hand-stepped clock's tests).
  explicit RtMidiScheduler(bool bTimerThread = true);
  ~RtMidiScheduler() override;

  // Sends every queued event whose time has come; answers how many left. The timer thread's work.
  unsigned FireDueTimers();
  unsigned Get_nPendingTimers() const;
  // Builds the command's MIDI bytes and sends them; exclusive data bytes gather until their end.
  void RunMidiData(int nIndex, const MidiCommand& command);

protected:
  std::string impl_implementationName() const override { return "RtMidi Scheduler"; }
  std::string impl_portName(int index) const override;
  std::string impl_portType(int index) const override;
  bool impl_portReadable(int index) const override;
  bool impl_portWriteable(int index) const override { return !impl_portReadable(index); }
  void impl_start(Clock t) override;
  void impl_stop(Clock t) override;
  void impl_moveTo(Clock moveTime, Clock newTime) override { clockMoved(moveTime, newTime); }
  Clock impl_clock() override;
  int impl_msecs() override;
  void impl_setTempo(int tempo, Clock changeTime) override { tempoChanged(tempo, changeTime); }
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand c) override { RunMidiData(c.port, c); }
  void impl_tx(MidiEvent e) override;
  void impl_txSysEx(int, const unsigned char*, int) override {}

private:
  struct qvTimer {
    int nDueMs;  // on the clock's own scale
    int nIndex;
    MidiCommand command;
  };
  void RunMidiData_NoLock(int nIndex, const MidiCommand& command);
  int Get_nInputs() const;
  void Arm(int nDueMs, int nIndex, const MidiCommand& command);
  void CancelTimers();
  void TimerThread();

  boost::shared_ptr<QvMidiSchedulerClock> m_spClock;
  int m_nPortsOpened = 0;
  int m_nMsecsStart = 0;
  bool m_bTimerThread;

  mutable std::mutex m_kQueueMutex;  // the queue and the thread's switch
  std::condition_variable m_kWake;
  std::vector<qvTimer> m_vTimers;  // in arming order; small
  bool m_bQuit = false;
  std::thread m_kThread;
  std::mutex m_kSendMutex;  // held while a message is built and sent, so a cancel waits for it
  std::map<int, std::vector<unsigned char>> m_mSysEx;  // an exclusive run per platform index
};

// The factory of the program's scheduler.
class RtMidiSchedulerFactory : public MidiSchedulerFactory {
public:
  explicit RtMidiSchedulerFactory(bool flag = false) : MidiSchedulerFactory(flag) {}
  std::unique_ptr<MidiScheduler> createScheduler() override { return std::make_unique<RtMidiScheduler>(); }
};

}  // namespace Plt
}  // namespace ZUZA
