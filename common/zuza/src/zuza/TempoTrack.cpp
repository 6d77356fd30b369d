/*
 * Keeps the tempo events and converts them to meta events and to "time:tempo" text, with a default
 * tempo placed at time 0 on construction.
 */
#include "zuza/TempoTrack.h"

#include <sstream>

namespace ZUZA {

TempoTrack::TempoTrack() { insert(Event<Tempo>(Tempo(), 0)); }

std::unique_ptr<PlayableIterator> TempoTrack::iterator(Clock c) {
  return std::make_unique<TempoTrackIterator>(this, c);
}

MidiEvent TempoTrack::metaEvent(unsigned i) const {
  int bpm = data_[i].data.tempo;
  // A tempo of 300 gives 44 here, so offTime carries the full 300.
  MidiEvent e = ZUZA::metaEvent(MidiMeta_Tempo, static_cast<unsigned>(bpm) & 255u, data_[i].time);
  e.offTime = bpm;
  return e;
}

std::string TempoTrack::line(unsigned i) const {
  return std::to_string(data_[i].time) + ":" + std::to_string(data_[i].data.tempo);
}

bool TempoTrack::readLine(const std::string& text, int ppqn) {
  std::istringstream s(text);
  long long f[2];
  // Tempos from 1 to 100000 are accepted; a refused line inserts nothing.
  if (!readFields(s, f, 2) || f[1] <= 0 || f[1] > 100000) return false;
  insert(Event<Tempo>(Tempo(static_cast<int>(f[1])), scaleClock(f[0], ppqn)));
  return true;
}

void TempoTrack::save(std::ostream& out, int i) const { saveEventTrack(*this, out, i, true); }

void TempoTrack::load(std::istream& in, SerializableLoadInfo& info) { loadEventTrack(this, in, info, true); }

}  // namespace ZUZA
