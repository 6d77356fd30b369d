/*
 * Turns scheduler calls into tagged lines of text on one stream. Start, stop, move and tempo calls
 * also pass their times to the inherited clockStarted, clockStopped, clockMoved and tempoChanged,
 * while transmitted data ends as text. The two formatters share the stream's fill and number base,
 * which persist from one call to the next.
 */
#include "zuza/StreamMidiScheduler.h"

#include "zuza/Util.h"

#include <iomanip>

namespace ZUZA {
namespace Util {

// The stream is held by reference and the destructor writes to it too, so it must outlive the
// scheduler.
StreamMidiScheduler::StreamMidiScheduler(std::ostream& out) : out_(out) {
  addPort(0, false, 0);
  out_ << "[StreamMidiScheduler::ctor]     " << impl_implementationName() << "\n";
}

StreamMidiScheduler::~StreamMidiScheduler() { out_ << "[StreamMidiScheduler::dtor]\n"; }

void StreamMidiScheduler::outClock(std::ostream& out, Clock t) {
  // The fill sticks to the stream, so the blank is set again before the beat; a width lasts for
  // one number only. A t of 2 * PPQN + 5 gives "   2.05".
  out << std::setfill(' ') << std::setw(4) << t / PPQN << "." << std::setfill('0') << std::setw(2) << t % PPQN;
}

void StreamMidiScheduler::outMidiCommand(std::ostream& out, const MidiCommand& c) {
  static const char* const kNames[16] = {"[Invalid].......", "[DUV Meta]......", "", "", "", "", "", "",
                                         "Note Off........", "Note On.........", "Key Pressure....",
                                         "Control Change..", "Program Change..", "Channel Pressure",
                                         "Pitch Bend......", "System.........."};
  static const int kDataBytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 2, 0};
  unsigned s = c.status();
  // Channel, port and data bytes come out in hexadecimal. The base must return to decimal at the
  // end, or later clocks and tempos on this stream would print in hex.
  out << std::hex << kNames[s] << " c:" << c.channel() << " p:" << c.port << " d1:" << std::setw(2) << c.data1();
  if (kDataBytes[s] == 2) out << " d2:" << std::setw(2) << c.data2();
  if (s >= MidiCommand_NoteOff && s <= MidiCommand_KeyPressure) out << "  (" << numberToNote(static_cast<int>(c.data1())) << ")";
  out << std::dec;
}

void StreamMidiScheduler::impl_start(Clock t) {
  out_ << "[StreamMidiScheduler::start]    ";
  clockStarted(t);
  outClock(out_, t);
  out_ << "\n";
  // impl_clock adds a beat before it returns, so the first reading after a start at t is t + PPQN.
  counter_ = t;
}

void StreamMidiScheduler::impl_stop(Clock t) {
  out_ << "[StreamMidiScheduler::stop]     ";
  outClock(out_, t);
  out_ << "\n";
  clockStopped(t);
}

void StreamMidiScheduler::impl_moveTo(Clock moveTime, Clock newTime) {
  out_ << "[StreamMidiScheduler::moveTo]   ";
  outClock(out_, newTime);
  out_ << "\n";
  clockMoved(moveTime, newTime);
}

void StreamMidiScheduler::impl_setTempo(int tempo, Clock changeTime) {
  out_ << "[StreamMidiScheduler::setTempo] ";
  outClock(out_, changeTime);
  out_ << " - " << tempo << "\n";
  tempoChanged(tempo, changeTime);
}

void StreamMidiScheduler::impl_tx(MidiCommand c) {
  out_ << "[StreamMidiScheduler::tx]       ";
  outMidiCommand(out_, c);
  out_ << "\n";
}

void StreamMidiScheduler::impl_tx(MidiEvent e) {
  // Tested before the tag is written, so an event without a command leaves no partial line.
  if (e.data.status() == MidiCommand_NoCommand) return;
  out_ << "[StreamMidiScheduler::tx]       ";
  outClock(out_, e.time);
  out_ << " - ";
  outMidiCommand(out_, e.data);
  out_ << "\n";
}

void StreamMidiScheduler::impl_txSysEx(int, const unsigned char*, int count) {
  out_ << "[StreamMidiScheduler::txSysEx]  " << count << " bytes\n";
}

NullMidiScheduler::NullMidiScheduler() { addPort(0, false, 0); }

}  // namespace Util
}  // namespace ZUZA
