// The time-signature track: the meter from each of its times on; the bottom is a note value
// (4 a quarter, 8 an eighth, 16 a sixteenth).
#pragma once

#include "zuza/EventTrack.h"

namespace ZUZA {

// A time signature: beats in a bar and the note value of a beat; 4/4 until it is given one.
struct TimeSig {
  TimeSig() = default;
  TimeSig(int t, int b) : top(t), bottom(b) {}
  int top = 4;
  int bottom = 4;
  bool operator==(const TimeSig& o) const { return top == o.top && bottom == o.bottom; }
};

// The song's time signatures over time, which also say where each bar starts.
class TimeSigTrack : public EventTrack<TimeSig>, public Serializable {
 public:
  TimeSigTrack();
  bool status() const { return status_; }
  void setStatus(bool s) { status_ = s; }

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  // Bars, beats and pulses from 0 of a clock, across the meter changes before it.
  void barBeatPulse(Clock c, int& bar, int& beat, int& pulse) const;

  // data2 the nibbles as always, the note-off time top and bottom at full width.
  MidiEvent metaEvent(unsigned i) const;
  std::string line(unsigned i) const;
  bool readLine(const std::string& line, int ppqn);

 private:
  bool status_ = true;
};

typedef EventTrackIterator<TimeSigTrack, TimeSig> TimeSigTrackIterator;

}  // namespace ZUZA
