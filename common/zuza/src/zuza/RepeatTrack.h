// The repeat track: points that send playback back to an earlier clock, played as move-to meta
// events. A complete class of the library; songs keep their own repeat range instead.
#pragma once

#include "zuza/EventTrack.h"

namespace ZUZA {

// A repeat marker: the clock playback jumps back to, and whether it is on.
struct Repeat {
  Repeat() = default;
  Repeat(Clock r, bool s) : repeat(r), status(s) {}
  Clock repeat = 0;
  bool status = true;
  bool operator==(const Repeat& o) const { return repeat == o.repeat && status == o.status; }
};

// The song's repeat markers over time.
class RepeatTrack : public EventTrack<Repeat>, public Serializable {
 public:
  RepeatTrack();
  bool status() const { return status_; }
  void setStatus(bool s) { status_ = s; }

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  // A move-to for a point switched on; an event without command at its time otherwise.
  MidiEvent metaEvent(unsigned i) const;
  std::string line(unsigned i) const;
  bool readLine(const std::string& line, int ppqn);

 private:
  bool status_ = false;
};

typedef EventTrackIterator<RepeatTrack, Repeat> RepeatTrackIterator;

}  // namespace ZUZA
