// One MIDI message (`MidiCommand`) and one timed message (`MidiEvent`), in the packed layout the
// program's MIDI generation builds: the port in one word; status, channel, two data bytes and the
// editing flag in the other. Tempo and time-signature meta events use the spare top bits.
#pragma once

#include "zuza/Clock.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class QvItem;

namespace ZUZA {

// Status values of the command word; 8 to 15 are the high nibble of a MIDI status byte.
enum MidiStatus : unsigned {
  MidiCommand_NoCommand = 0,
  MidiCommand_ZuzaMeta = 1,
  MidiCommand_NoteOff = 8,
  MidiCommand_NoteOn = 9,
  MidiCommand_KeyPressure = 10,
  MidiCommand_ControlChange = 11,
  MidiCommand_ProgramChange = 12,
  MidiCommand_ChannelPressure = 13,
  MidiCommand_PitchBend = 14,
  MidiCommand_System = 15
};

// Kinds of the library's meta event (status 1), held in data1.
enum MidiMetaKind : unsigned {
  MidiMeta_Tempo = 0,
  MidiMeta_TimeSig = 1,
  MidiMeta_KeySig = 2,
  MidiMeta_MoveTo = 3
};

// A data byte (a note number, a velocity, a program, a controller value) holds 0 to this.
constexpr int MidiDataMax = 127;

// The sustain pedal's controller number.
constexpr unsigned MidiControl_Sustain = 64;

// One MIDI message: status, channel and two data bytes packed into a word, with its port.
class MidiCommand {
 public:
  MidiCommand() = default;
  MidiCommand(unsigned status, int channel, int port, unsigned data1, unsigned data2) : port(port) {
    word_ = pack(status, channel, data1, data2);
  }

  unsigned status() const { return word_ & 0xFu; }
  // Sign-extended, so the field holds -16 to 15.
  int channel() const { return static_cast<int>(static_cast<std::int32_t>(word_ << 23) >> 27); }
  unsigned data1() const { return (word_ >> 9) & 0xFFu; }
  unsigned data2() const { return (word_ >> 17) & 0xFFu; }
  bool selected() const { return (word_ >> 25) & 1u; }
  // Bits 26 to 31: free in MIDI messages; tempo and time-signature meta events keep the high
  // bits of their values there.
  unsigned high() const { return word_ >> 26; }

  void setStatus(unsigned s) { word_ = (word_ & ~0xFu) | (s & 0xFu); }
  void setChannel(int c) { word_ = (word_ & ~0x1F0u) | ((static_cast<unsigned>(c) << 4) & 0x1F0u); }
  void setData1(unsigned d) { word_ = (word_ & ~0x1FE00u) | ((d << 9) & 0x1FE00u); }
  void setData2(unsigned d) { word_ = (word_ & ~0x1FE0000u) | ((d << 17) & 0x1FE0000u); }
  void setSelected(bool s) { word_ = (word_ & ~0x2000000u) | (s ? 0x2000000u : 0u); }
  void setHigh(unsigned h) { word_ = (word_ & 0x3FFFFFFu) | ((h & 0x3Fu) << 26); }
  void clear() { word_ = 0; }

  // The second word as stored.
  std::uint32_t word() const { return word_; }
  // The byte on the wire for statuses 8 to 15.
  unsigned statusByte() const { return status() * 16 + (static_cast<unsigned>(channel()) & 0xFu); }

  bool isNoteOn() const { return status() == MidiCommand_NoteOn; }
  bool isNoteOff() const { return status() == MidiCommand_NoteOff; }
  bool isSustain() const { return status() == MidiCommand_ControlChange && data1() == MidiControl_Sustain; }

  // Equal as messages: port, status, channel and both data bytes; not the selection flag.
  bool sameMessage(const MidiCommand& o) const {
    return port == o.port && (word_ & 0x1FFFFFFu) == (o.word_ & 0x1FFFFFFu);
  }

  static std::uint32_t pack(unsigned status, int channel, unsigned data1, unsigned data2) {
    return (status & 15u) | ((static_cast<unsigned>(channel) << 4) & 0x1F0u) | ((data1 << 9) & 0x1FE00u) |
           ((data2 << 17) & 0x1FE0000u);
  }

  std::int32_t port = 0;

 private:
  std::uint32_t word_ = 0;
};

// A MIDI message at a clock; a note-on carries its note-off and the clock of it.
class MidiEvent {
 public:
  MidiEvent() = default;
  MidiEvent(const MidiCommand& d, Clock t) : data(d), time(t) {}
  MidiEvent(const MidiCommand& d, Clock t, const MidiCommand& off, Clock offT)
      : data(d), time(t), offData(off), offTime(offT) {}

  // Events order by time alone.
  bool operator<(const MidiEvent& o) const { return time < o.time; }
  bool operator>(const MidiEvent& o) const { return time > o.time; }
  // The equality that searching a buffer uses: time and message, nothing else.
  bool sameEvent(const MidiEvent& o) const { return time == o.time && data.sameMessage(o.data); }

  MidiCommand data;
  Clock time = 0;
  MidiCommand offData;
  Clock offTime = 0;
  // The program item the event was made from, shared by every copy; null for the library's own.
  boost::shared_ptr<QvItem> item;
};

}  // namespace ZUZA
