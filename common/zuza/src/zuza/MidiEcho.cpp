/*
 * Passes incoming events that match the chosen channel and port through a filter to the scheduler,
 * if there is one. The port table and the command mask are separate from that path and keep their
 * own state. Accepted changes are stored first, then announced to listeners.
 */
#include "zuza/MidiEcho.h"

#include "zuza/MidiScheduler.h"
#include "zuza/Mutex.h"

namespace ZUZA {

MidiEcho::MidiEcho(MidiScheduler* scheduler) : scheduler_(scheduler) { filter_.setStatus(true); }

void MidiEcho::echo(const MidiEvent& e) {
  if (channel_ != -2 && channel_ != e.data.channel()) return;
  if (port_ != -2 && port_ != e.data.port) return;
  MidiEvent out = filter_.filter(e);
  if (scheduler_) scheduler_->tx(out.data);
}

void MidiEcho::setChannel(int c) {
  // A channel out of range leaves the old one in place and notifies nobody.
  if (c != -2 && (c < 0 || c > 15)) return;
  channel_ = c;
  notify(&MidiEchoListener::MidiEcho_Altered, this, static_cast<int>(MidiEchoListener::ChannelChanged));
}

void MidiEcho::setPort(int p) {
  port_ = p;
  notify(&MidiEchoListener::MidiEcho_Altered, this, static_cast<int>(MidiEchoListener::PortChanged));
}

MidiEvent MidiMapper::filter(const MidiEvent& e) {
  MidiEvent out = e;
  out.data.port = map(e.data.port);
  // A note-on carries its own note-off, which must follow it to the mapped port or the note would
  // keep sounding there.
  if (e.data.status() == MidiCommand_NoteOn) out.offData.port = map(e.offData.port);
  return out;
}

void MidiMapper::reset() {
  table_ = {0, 1};
  notify(&MidiMapperListener::MidiMapper_Altered, this, 0);
}

int MidiMapper::map(int port) const {
  if (port >= 0 && port < static_cast<int>(table_.size())) return table_[static_cast<unsigned>(port)];
  return port;
}

void MidiMapper::setMap(int from, int to) {
  if (from < 0 || from > MaximumFrom) return;
  if (from >= static_cast<int>(table_.size())) {
    // Ports past the table already map to themselves, so no entry is needed. Otherwise the gap is
    // filled with identities: from 4 on a table of {0, 1} appends 2, 3, 4, then overwrites the
    // last.
    if (to == from) return;
    while (static_cast<int>(table_.size()) <= from) table_.push_back(static_cast<int>(table_.size()));
  }
  table_[static_cast<unsigned>(from)] = to;
  notify(&MidiMapperListener::MidiMapper_Altered, this, from);
}

unsigned MidiCommandFilter::bitOf(const MidiCommand& c) {
  unsigned s = c.status();
  // Note-off (8) shares bit 0 with note-on (9), so both switch together; pitch bend (14) gets bit
  // 5.
  return s < MidiCommand_NoteOn ? 1u : 1u << (s - MidiCommand_NoteOn);
}

bool MidiCommandFilter::filter(const MidiCommand& c) const {
  Impl::LockGuard lock;
  return (mask_ & bitOf(c)) != 0;
}

void MidiCommandFilter::setFilterStatus(const MidiCommand& c, bool pass) {
  Impl::LockGuard lock;
  if (pass)
    mask_ |= bitOf(c);
  else
    mask_ &= ~bitOf(c);
  mask_ &= 0xFFu;
  notify(&MidiCommandFilterListener::MidiCommandFilter_Altered, this);
}

}  // namespace ZUZA
