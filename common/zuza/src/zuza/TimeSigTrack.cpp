/*
 * Keeps the meter changes, converts them to meta events and text, and turns a clock into a bar,
 * beat and pulse that all count from zero. A default meter is inserted at time 0 on construction.
 */
#include "zuza/TimeSigTrack.h"

#include <sstream>

namespace ZUZA {

TimeSigTrack::TimeSigTrack() { insert(Event<TimeSig>(TimeSig(), 0)); }

std::unique_ptr<PlayableIterator> TimeSigTrack::iterator(Clock c) {
  return std::make_unique<TimeSigTrackIterator>(this, c);
}

MidiEvent TimeSigTrack::metaEvent(unsigned i) const {
  const TimeSig& t = data_[i].data;
  // 6/8 packs to 6 * 16 + 8 = 104. A top above 15 does not fit the byte, so offTime holds both
  // numbers in 16 bits each.
  unsigned nibbles = ((static_cast<unsigned>(t.top) * 16u) | static_cast<unsigned>(t.bottom)) & 255u;
  MidiEvent e = ZUZA::metaEvent(MidiMeta_TimeSig, nibbles, data_[i].time);
  e.offTime = (t.top << 16) | (t.bottom & 0xFFFF);
  return e;
}

namespace {
// A whole note is four quarters; a meter that reads as nothing counts as one pulse a beat, so no
// value read from a file divides by zero.
void lengths(const TimeSig& t, long long& beat, long long& half, long long& bar) {
  beat = t.bottom > 0 ? 4LL * PPQN / t.bottom : 0;
  half = t.bottom > 0 ? 2LL * PPQN / t.bottom : 0;
  if (beat <= 0) beat = 1;
  bar = beat * (t.top > 0 ? t.top : 1);
}
}  // namespace

void TimeSigTrack::barBeatPulse(Clock c, int& bar, int& beat, int& pulse) const {
  bar = 0;
  if (data_.empty()) {
    beat = 0;
    pulse = c;
    return;
  }
  long long bars = 0;
  std::size_t p = 0;
  // A change exactly at c is not yet in force: c is then measured from the change before it.
  for (std::size_t i = 0; i < data_.size() && data_[i].time < c; ++i) {
    p = i;
    if (i + 1 < data_.size() && data_[i + 1].time < c) {
      long long B, H, L;
      lengths(data_[i].data, B, H, L);
      // Adding half a beat lets a stretch that falls short of a bar line by up to that much count
      // as a full bar; a longer remainder is dropped.
      bars += (static_cast<long long>(data_[i + 1].time) - data_[i].time + H) / L;
    }
  }
  long long B, H, L;
  lengths(data_[p].data, B, H, L);
  // With 4/4 at 0, 3/4 from beat 8 and c at beat 12, bars is 2 and d is four beats, giving bar 3,
  // beat 1, pulse 0.
  long long d = static_cast<long long>(c) - data_[p].time;
  long long k = d / L;
  bar = static_cast<int>(bars + k);
  beat = static_cast<int>((d - k * L) / B);
  pulse = static_cast<int>(d - k * L - beat * B);
}

std::string TimeSigTrack::line(unsigned i) const {
  return std::to_string(data_[i].time) + ":" + std::to_string(data_[i].data.top) + "/" +
         std::to_string(data_[i].data.bottom);
}

bool TimeSigTrack::readLine(const std::string& text, int ppqn) {
  std::istringstream s(text);
  long long f[3];
  // Both numbers must be positive, which keeps zero divisors out; a refused line inserts nothing.
  if (!readFields(s, f, 3) || f[1] <= 0 || f[1] > 255 || f[2] <= 0 || f[2] > 256) return false;
  insert(Event<TimeSig>(TimeSig(static_cast<int>(f[1]), static_cast<int>(f[2])), scaleClock(f[0], ppqn)));
  return true;
}

void TimeSigTrack::save(std::ostream& out, int i) const { saveEventTrack(*this, out, i, true); }

void TimeSigTrack::load(std::istream& in, SerializableLoadInfo& info) { loadEventTrack(this, in, info, true); }

}  // namespace ZUZA
