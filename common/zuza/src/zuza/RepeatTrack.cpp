/*
 * Turns repeat points into move-to meta events for playback and into "time:target:On" or "Off"
 * lines, which readLine turns back into points with both clocks rescaled.
 */
#include "zuza/RepeatTrack.h"

#include <sstream>

namespace ZUZA {

RepeatTrack::RepeatTrack() { insert(Event<Repeat>(Repeat(0, true), 384)); }

std::unique_ptr<PlayableIterator> RepeatTrack::iterator(Clock c) {
  return std::make_unique<RepeatTrackIterator>(this, c);
}

MidiEvent RepeatTrack::metaEvent(unsigned i) const {
  const Event<Repeat>& r = data_[i];
  MidiEvent e;
  e.time = r.time;
  // A point switched off keeps its time but has no command, so a player passes over it.
  if (!r.data.status) return e;
  e = ZUZA::metaEvent(MidiMeta_MoveTo, 0, r.time);
  // The jump target travels in offTime: the constructor's point gives time 384 and offTime 0.
  e.offTime = r.data.repeat;
  return e;
}

// Each point's line is followed by an empty line, which readers skip.
std::string RepeatTrack::line(unsigned i) const {
  return std::to_string(data_[i].time) + ":" + std::to_string(data_[i].data.repeat) + ":" +
         (data_[i].data.status ? "On" : "Off") + "\n";
}

bool RepeatTrack::readLine(const std::string& text, int ppqn) {
  std::istringstream s(text);
  long long f[2];
  // A character must follow the two numbers: "384:0" is refused, "384:0:On" leaves "On" in rest.
  if (!readFields(s, f, 2) || s.get() == std::char_traits<char>::eof()) return false;
  std::string rest;
  std::getline(s, rest);
  insert(Event<Repeat>(Repeat(scaleClock(f[1], ppqn), rest == "On"), scaleClock(f[0], ppqn)));
  return true;
}

void RepeatTrack::save(std::ostream& out, int i) const { saveEventTrack(*this, out, i, true); }

void RepeatTrack::load(std::istream& in, SerializableLoadInfo& info) { loadEventTrack(this, in, info, true); }

}  // namespace ZUZA
