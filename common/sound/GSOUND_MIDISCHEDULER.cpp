#include "sound/GSOUND_MIDISCHEDULER.h"

#include "basics/QvUtf8.h"
#include "sound/GSOUND_IO.h"
#include "zuza/Util.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

// The clock of a program that installed none: milliseconds of the steady clock.
class QvSteadyMidiClock : public QvMidiSchedulerClock {
public:
  int Get_nMilliseconds() override {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - m_kOrigin).count());
  }

private:
  std::chrono::steady_clock::time_point m_kOrigin = std::chrono::steady_clock::now();
};

boost::shared_ptr<QvMidiSchedulerClock>& MidiSchedulerClockSlot() {
  static boost::shared_ptr<QvMidiSchedulerClock> s_spClock(new QvSteadyMidiClock());
  return s_spClock;
}

bool IsNoteOffCommand(const ZUZA::MidiCommand& c) {
  return c.status() == ZUZA::MidiCommand_NoteOff || (c.status() == ZUZA::MidiCommand_NoteOn && c.data2() == 0);
}

}  // namespace

boost::shared_ptr<QvMidiSchedulerClock> QvMidiSchedulerClock::Get_spClock() { return MidiSchedulerClockSlot(); }

void QvMidiSchedulerClock::Set_spClock(const boost::shared_ptr<QvMidiSchedulerClock>& spClock) {
  MidiSchedulerClockSlot() = spClock ? spClock : boost::shared_ptr<QvMidiSchedulerClock>(new QvSteadyMidiClock());
}

namespace ZUZA {
namespace Plt {

RtMidiScheduler::RtMidiScheduler(bool bTimerThread)
    : m_spClock(QvMidiSchedulerClock::Get_spClock()), m_bTimerThread(bTimerThread) {
  // Counted, not opened: opening would re-point the sound I/O's one output, and closing at the end
  // would silence the live notes.
  boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  int nIn = static_cast<int>(spIO->Midi_Get_nPorts(QV_MIDIIO_INPUT));
  int nOut = static_cast<int>(spIO->Midi_Get_nPorts(QV_MIDIIO_OUTPUT));
  m_nPortsOpened = nIn + nOut;
  for (int i = 0; i < m_nPortsOpened; ++i) addPort(i, true, i);
  if (m_bTimerThread) m_kThread = std::thread([this] { TimerThread(); });
}

RtMidiScheduler::~RtMidiScheduler() {
  if (isRunning()) stop(-1);
  CancelTimers();
  {
    std::lock_guard<std::mutex> lock(m_kQueueMutex);
    m_bQuit = true;
  }
  m_kWake.notify_all();
  if (m_kThread.joinable()) m_kThread.join();
}

int RtMidiScheduler::Get_nInputs() const {
  return static_cast<int>(QvSoundIO::Get_spSoundIO()->Midi_Get_nPorts(QV_MIDIIO_INPUT));
}

std::string RtMidiScheduler::impl_portName(int index) const {
  if (index < 0 || index >= m_nPortsOpened) return std::string();
  int nIn = Get_nInputs();
  std::wstring wszName;
  if (index < nIn)
    QvSoundIO::Get_spSoundIO()->Midi_Get_wszPortName(QV_MIDIIO_INPUT, static_cast<unsigned>(index), wszName);
  else
    QvSoundIO::Get_spSoundIO()->Midi_Get_wszPortName(QV_MIDIIO_OUTPUT, static_cast<unsigned>(index - nIn), wszName);
  return QvUtf8::Encode(wszName);
}

std::string RtMidiScheduler::impl_portType(int index) const {
  if (index < 0 || index >= m_nPortsOpened) return std::string();
  return impl_portReadable(index) ? "MIDI Input Device" : "MIDI Output Device";
}

bool RtMidiScheduler::impl_portReadable(int index) const { return index >= 0 && index < Get_nInputs(); }

void RtMidiScheduler::impl_start(Clock t) {
  if (isRunning()) return;
  m_nMsecsStart = m_spClock->Get_nMilliseconds();
  clockStarted(t);
}

void RtMidiScheduler::impl_stop(Clock t) {
  if (!isRunning()) return;
  if (t == -1) t = impl_clock();
  setRestingClock(t);
  // A note armed before the stop must not sound after the end panic.
  CancelTimers();
  m_spClock->Stop();
  clockStopped(t);
}

Clock RtMidiScheduler::impl_clock() {
  return startClock() + Util::muldiv(m_spClock->Get_nMilliseconds() - m_nMsecsStart, tempo(), 625);
}

int RtMidiScheduler::impl_msecs() { return m_spClock->Get_nMilliseconds() - m_nMsecsStart; }

void RtMidiScheduler::impl_tx(MidiEvent e) {
  // Stopped, there is no clock to wait on: the panics before a start leave at once.
  if (!isRunning()) {
    RunMidiData(e.data.port, e.data);
    return;
  }
  int nDue = Util::muldiv(e.time - startClock(), 625, tempo());
  int nNow = m_spClock->Get_nMilliseconds() - m_nMsecsStart;
  if (nDue <= nNow) {
    MidiScheduler::tx(e.data);  // port numbers equal platform indexes
    return;
  }
  if (e.data.port < Get_nInputs() || e.data.port >= m_nPortsOpened) return;
  Arm(m_nMsecsStart + nDue, e.data.port, e.data);
}

void RtMidiScheduler::RunMidiData(int nIndex, const MidiCommand& command) {
  std::lock_guard<std::mutex> lock(m_kSendMutex);
  RunMidiData_NoLock(nIndex, command);
}

void RtMidiScheduler::RunMidiData_NoLock(int nIndex, const MidiCommand& command) {
  // Every message leaves through the sound I/O's one output; the index keeps apart the exclusive
  // runs of a panic sent to every port, whose bytes come port by port.
  unsigned nStatus = command.status();
  if (nStatus < MidiCommand_NoteOff) return;
  std::vector<unsigned char> vBytes;
  if (nStatus == MidiCommand_System) {
    int nLow = command.channel() & 0xF;
    if (nLow == 0) {
      // One byte of an exclusive message: the run gathers until its end and leaves as one message.
      std::vector<unsigned char>& vRun = m_mSysEx[nIndex];
      if (vRun.empty()) vRun.push_back(0xF0);
      vRun.push_back(static_cast<unsigned char>(command.data1() & 0x7F));
      return;
    }
    if (nLow == 7) {
      auto at = m_mSysEx.find(nIndex);
      if (at == m_mSysEx.end()) return;  // an end without a start has nothing to close
      vBytes.swap(at->second);
      m_mSysEx.erase(at);
      vBytes.push_back(0xF7);
    } else {
      vBytes.push_back(static_cast<unsigned char>(0xF0 | nLow));
    }
  } else {
    vBytes.push_back(static_cast<unsigned char>(command.statusByte()));
    static const int kDataBytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 2, 0};
    if (kDataBytes[nStatus] >= 1) vBytes.push_back(static_cast<unsigned char>(command.data1() & 0x7F));
    if (kDataBytes[nStatus] >= 2) vBytes.push_back(static_cast<unsigned char>(command.data2() & 0x7F));
  }
  QvSoundIO::Get_spSoundIO()->Midi_MessageWrapper(&vBytes);
}

void RtMidiScheduler::Arm(int nDueMs, int nIndex, const MidiCommand& command) {
  {
    std::lock_guard<std::mutex> lock(m_kQueueMutex);
    m_vTimers.push_back({nDueMs, nIndex, command});
  }
  m_kWake.notify_all();
}

unsigned RtMidiScheduler::Get_nPendingTimers() const {
  std::lock_guard<std::mutex> lock(m_kQueueMutex);
  return static_cast<unsigned>(m_vTimers.size());
}

unsigned RtMidiScheduler::FireDueTimers() {
  // The whole firing holds the send lock, so a cancel waits for it and nothing leaves after one.
  std::lock_guard<std::mutex> sendLock(m_kSendMutex);
  std::vector<qvTimer> vDue;
  {
    std::lock_guard<std::mutex> lock(m_kQueueMutex);
    int nNow = m_spClock->Get_nMilliseconds();
    auto at = std::stable_partition(m_vTimers.begin(), m_vTimers.end(),
                                    [nNow](const qvTimer& t) { return t.nDueMs > nNow; });
    vDue.assign(at, m_vTimers.end());
    m_vTimers.erase(at, m_vTimers.end());
  }
  std::stable_sort(vDue.begin(), vDue.end(), [](const qvTimer& a, const qvTimer& b) { return a.nDueMs < b.nDueMs; });
  for (const qvTimer& t : vDue) RunMidiData_NoLock(t.nIndex, t.command);
  return static_cast<unsigned>(vDue.size());
}

void RtMidiScheduler::CancelTimers() {
  // Waits for a firing in flight on the timer thread, so nothing of the queue leaves after this.
  std::lock_guard<std::mutex> sendLock(m_kSendMutex);
  std::vector<qvTimer> vCancelled;
  {
    std::lock_guard<std::mutex> lock(m_kQueueMutex);
    vCancelled.swap(m_vTimers);
  }
  // A note-off dropped here would leave its note sounding: those go at once.
  for (const qvTimer& t : vCancelled)
    if (IsNoteOffCommand(t.command)) RunMidiData_NoLock(t.nIndex, t.command);
}

void RtMidiScheduler::TimerThread() {
  std::unique_lock<std::mutex> lock(m_kQueueMutex);
  while (!m_bQuit) {
    if (m_vTimers.empty()) {
      m_kWake.wait(lock);
      continue;
    }
    int nNow = m_spClock->Get_nMilliseconds();
    int nSoonest = m_vTimers.front().nDueMs;
    for (const qvTimer& t : m_vTimers) nSoonest = std::min(nSoonest, t.nDueMs);
    if (nSoonest > nNow) {
      // The installed clock need not be the steady one: look again at least every 20 ms.
      m_kWake.wait_for(lock, std::chrono::milliseconds(std::min(nSoonest - nNow, 20)));
      continue;
    }
    lock.unlock();
    FireDueTimers();
    lock.lock();
  }
}

}  // namespace Plt
}  // namespace ZUZA
