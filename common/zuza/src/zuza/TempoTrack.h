// The tempo track: beats per minute from each of its times on.
#pragma once

#include "zuza/EventTrack.h"

namespace ZUZA {

// A tempo in beats per minute.
struct Tempo {
  Tempo() = default;
  explicit Tempo(int bpm) : tempo(bpm) {}
  int tempo = DefaultTempo;
  bool operator==(const Tempo& o) const { return tempo == o.tempo; }
};

// The song's tempo changes over time.
class TempoTrack : public EventTrack<Tempo>, public Serializable {
 public:
  TempoTrack();
  bool status() const { return status_; }
  void setStatus(bool s) { status_ = s; }

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  // The meta event of one event: data2 the low byte, the note-off time the whole tempo.
  MidiEvent metaEvent(unsigned i) const;
  std::string line(unsigned i) const;
  bool readLine(const std::string& line, int ppqn);

 private:
  bool status_ = true;
};

typedef EventTrackIterator<TempoTrack, Tempo> TempoTrackIterator;

}  // namespace ZUZA
