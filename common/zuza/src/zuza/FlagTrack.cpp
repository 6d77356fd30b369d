/*
 * Keeps named markers as "time:title" lines, rescaling the times on reading, and gives playback an
 * iterator that yields no event.
 */
#include "zuza/FlagTrack.h"

#include <sstream>

namespace ZUZA {

std::unique_ptr<PlayableIterator> FlagTrack::iterator(Clock) { return std::make_unique<FlagTrackIterator>(); }

std::string FlagTrack::line(unsigned i) const { return std::to_string(data_[i].time) + ":" + data_[i].data.title; }

bool FlagTrack::readLine(const std::string& text, int ppqn) {
  std::istringstream s(text);
  long long t = 0;
  // The separator is consumed here, so "96:A:B" gives the title "A:B" and "96:" an empty one,
  // while a bare "96" is refused.
  if (!(s >> t) || s.get() == std::char_traits<char>::eof()) return false;
  std::string title;
  std::getline(s, title);
  insert(Event<Flag>(Flag(title), scaleClock(t, ppqn)));
  return true;
}

void FlagTrack::save(std::ostream& out, int i) const { saveEventTrack(*this, out, i, false); }

void FlagTrack::load(std::istream& in, SerializableLoadInfo& info) { loadEventTrack(this, in, info, false); }

}  // namespace ZUZA
