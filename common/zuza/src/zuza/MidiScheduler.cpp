/*
 * Translates between the port numbers callers use and the indexes of the device layer, and keeps
 * the clock state the transport sees. Requests go down to the impl_ operations; the concrete
 * scheduler reports back through clockStarted, clockStopped, clockMoved and tempoChanged, which
 * update the state and then notify. running_ and tempo_ change only in those reports, so an
 * implementation that leaves one out keeps the old state visible.
 */
#include "zuza/MidiScheduler.h"

#include "zuza/Util.h"

namespace ZUZA {

// The pointer leads into the port vector, so it holds only until a port is added or removed.
const MidiScheduler::PortInfo* MidiScheduler::find(int port) const {
  for (const auto& entry : ports_)
    if (entry.first == port) return &entry.second;
  return nullptr;
}

void MidiScheduler::portNumbers(std::vector<int>& numbers) const {
  numbers.clear();
  for (const auto& entry : ports_) numbers.push_back(entry.first);
}

std::string MidiScheduler::portName(int port) const {
  const PortInfo* p = find(port);
  return p ? impl_portName(p->index) : "<Invalid port>";
}

std::string MidiScheduler::portType(int port) const {
  const PortInfo* p = find(port);
  return p ? impl_portType(p->index) : "<Invalid port>";
}

bool MidiScheduler::portReadable(int port) const {
  const PortInfo* p = find(port);
  return p && impl_portReadable(p->index);
}

bool MidiScheduler::portWriteable(int port) const {
  const PortInfo* p = find(port);
  return p && impl_portWriteable(p->index);
}

bool MidiScheduler::portInternal(int port) const {
  const PortInfo* p = find(port);
  return p && p->internal;
}

int MidiScheduler::numberToIndex(int port) const {
  const PortInfo* p = find(port);
  // An unknown port also gives 0, which can be a real index; lookUpPortNumber() tells the two
  // apart.
  return p ? p->index : 0;
}

// Overwrites the number with the index, so a second call on the same variable would translate an
// index as if it were a number. On failure the variable keeps its value.
bool MidiScheduler::lookUpPortNumber(int& port) const {
  const PortInfo* p = find(port);
  if (!p) return false;
  port = p->index;
  return true;
}

void MidiScheduler::setToPortNumber(MidiCommand& c) const {
  for (const auto& entry : ports_)
    if (entry.second.index == c.port) {
      c.port = entry.first;
      return;
    }
}

int MidiScheduler::addPort(int index, bool internal, int requested) {
  // Takes the first free number from the requested one upward: with 0 and 1 in use, a request for
  // 0 gets 2. A negative request starts at 0.
  int number = requested < 0 ? 0 : requested;
  while (find(number)) ++number;
  ports_.push_back({number, PortInfo{index, internal}});
  int& def = internal ? defaultInternal_ : defaultExternal_;
  if (def == -1) def = number;
  notify(&MidiSchedulerListener::MidiScheduler_PortAdded, this, number);
  return number;
}

void MidiScheduler::removePort(int index) {
  for (auto at = ports_.begin(); at != ports_.end(); ++at) {
    if (at->second.index != index) continue;
    // Copied before the erase, which invalidates the iterator; the return below keeps the loop
    // from using it again.
    int number = at->first;
    ports_.erase(at);
    for (int* def : {&defaultInternal_, &defaultExternal_}) {
      // A default that pointed at this port passes to the first remaining port of the same kind,
      // or stays -1 when there is none.
      if (*def != number) continue;
      bool internal = def == &defaultInternal_;
      *def = -1;
      for (const auto& entry : ports_)
        if (entry.second.internal == internal) {
          *def = entry.first;
          break;
        }
    }
    notify(&MidiSchedulerListener::MidiScheduler_PortRemoved, this, number);
    return;
  }
}

void MidiScheduler::stop(Clock t) {
  // -1 stands for the present moment of the device clock.
  if (t == -1) t = impl_clock();
  restingClock_ = t;
  impl_stop(t);
}

void MidiScheduler::moveTo(Clock moveTime, Clock newTime) {
  if (running_) {
    impl_moveTo(moveTime, newTime);
    return;
  }
  // With the clock at rest there is nothing to move in the device layer, so moveTime plays no
  // part.
  restingClock_ = newTime;
  notify(&MidiSchedulerListener::MidiScheduler_Moved, this);
}

void MidiScheduler::setTempo(int tempo, Clock changeTime) {
  if (tempo < 1) return;
  impl_setTempo(tempo, changeTime);
}

void MidiScheduler::tx(MidiCommand c) {
  if (c.port == AllPorts) {
    for (const auto& entry : ports_) {
      MidiCommand copy = c;
      copy.port = entry.second.index;
      impl_tx(copy);
    }
    return;
  }
  const PortInfo* p = find(c.port);
  // To a single port, an unknown number or a channel outside 0 to 15 drops the command silently.
  if (!p || c.channel() < 0 || c.channel() > 15) return;
  c.port = p->index;
  impl_tx(c);
}

void MidiScheduler::tx(MidiEvent e) {
  if (e.data.port == AllPorts) {
    for (const auto& entry : ports_) {
      MidiEvent copy = e;
      copy.data.port = entry.second.index;
      impl_tx(copy);
    }
    return;
  }
  const PortInfo* p = find(e.data.port);
  if (!p || e.data.channel() < 0 || e.data.channel() > 15) return;
  e.data.port = p->index;
  impl_tx(e);
}

void MidiScheduler::txSysEx(int port, const unsigned char* bytes, int count) {
  if (port == AllPorts) {
    for (const auto& entry : ports_) impl_txSysEx(entry.second.index, bytes, count);
    return;
  }
  if (const PortInfo* p = find(port)) impl_txSysEx(p->index, bytes, count);
}

MidiEvent MidiScheduler::rx() {
  MidiEvent e = impl_rx();
  applyRemoteControl(e);
  for (const auto& entry : ports_)
    if (entry.second.index == e.data.port) {
      e.data.port = entry.first;
      break;
    }
  return e;
}

void MidiScheduler::applyRemoteControl(MidiEvent& e) {
  if (!remoteControl_) return;
  unsigned s = e.data.status();
  int note = static_cast<int>(e.data.data1());
  if (s == MidiCommand_NoteOn && note == remoteStartNote_) {
    // Starts from where the clock last rested.
    impl_start(restingClock_);
  } else if (s == MidiCommand_NoteOn && note == remoteStopNote_) {
    stop(-1);
  } else if (!(s == MidiCommand_NoteOff && (note == remoteStartNote_ || note == remoteStopNote_))) {
    return;
  }
  if (consumeRemote_) e = MidiEvent();
}

void MidiScheduler::clockStarted(Clock t) {
  running_ = true;
  startClock_ = t;
  notify(&MidiSchedulerListener::MidiScheduler_Started, this);
}

void MidiScheduler::clockStopped(Clock t) {
  running_ = false;
  restingClock_ = t;
  notify(&MidiSchedulerListener::MidiScheduler_Stopped, this);
}

void MidiScheduler::clockMoved(Clock moveTime, Clock newTime) {
  // Shifts the base by the length of the jump: started at 0 and moved from 96 to 384, it becomes
  // 288, and 288 plus the 96 elapsed pulses reads 384.
  startClock_ += newTime - moveTime;
  notify(&MidiSchedulerListener::MidiScheduler_Moved, this);
}

void MidiScheduler::tempoChanged(int tempo, Clock changeTime) {
  // A platform clock reads start + pulses of the elapsed milliseconds at the tempo: re-base the
  // start so that the clock stays where it was at the change instead of jumping.
  if (running_ && tempo_ > 0 && tempo > 0) {
    // Start 0, change at 960, tempo 120 to 60: the elapsed time is worth 480 pulses at the new
    // tempo, so the start becomes 480 and the clock still reads 960. tempo_ must hold the old
    // tempo until this is done.
    Clock since = changeTime - startClock_;
    Clock scaled = since >= 0 ? Util::muldiv(since, tempo, tempo_) : -Util::muldiv(-since, tempo, tempo_);
    startClock_ = changeTime - scaled;
  }
  tempo_ = tempo;
  notify(&MidiSchedulerListener::MidiScheduler_TempoChanged, this);
}

}  // namespace ZUZA
