// The flag track: named markers. Saved with the song; it plays nothing.
#pragma once

#include "zuza/EventTrack.h"

namespace ZUZA {

// A named marker in the song's time.
struct Flag {
  Flag() = default;
  explicit Flag(const std::string& t) : title(t) {}
  std::string title;
  bool operator==(const Flag& o) const { return title == o.title; }
};

// The song's named markers over time.
class FlagTrack : public EventTrack<Flag>, public Serializable {
 public:
  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  Clock lastClock() const override { return 0; }
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  bool status() const { return true; }
  void setStatus(bool) {}
  std::string line(unsigned i) const;
  bool readLine(const std::string& line, int ppqn);
};

// Never has an event.
class FlagTrackIterator : public PlayableIterator {
 public:
  void moveTo(Clock) override {}

 protected:
  void getNextEvent() override { more_ = false; }
};

}  // namespace ZUZA
