/*
 * Stores key signatures as "time:accidentals/mode" lines and turns them into meta events for
 * playback through the shared track iterator.
 */
#include "zuza/KeySigTrack.h"

#include <sstream>

namespace ZUZA {

// A new track starts with no accidentals, major, at time 0.
KeySigTrack::KeySigTrack() { insert(Event<KeySig>(KeySig(0, 0), 0)); }

std::unique_ptr<PlayableIterator> KeySigTrack::iterator(Clock c) {
  return std::make_unique<KeySigTrackIterator>(this, c);
}

MidiEvent KeySigTrack::metaEvent(unsigned i) const {
  const KeySig& k = data_[i].data;
  // The mask keeps a negative count within the data byte: -1 accidentals with mode 1 gives 0xF1.
  unsigned v = ((static_cast<unsigned>(k.accidentals) * 16u) | static_cast<unsigned>(k.mode)) & 255u;
  return ZUZA::metaEvent(MidiMeta_KeySig, v, data_[i].time);
}

std::string KeySigTrack::line(unsigned i) const {
  return std::to_string(data_[i].time) + ":" + std::to_string(data_[i].data.accidentals) + "/" +
         std::to_string(data_[i].data.mode);
}

bool KeySigTrack::readLine(const std::string& text, int ppqn) {
  std::istringstream s(text);
  long long f[3];
  // The range tests run only once all three fields are read, and before the narrowing casts to
  // int.
  if (!readFields(s, f, 3) || f[1] < -7 || f[1] > 7 || f[2] < 0 || f[2] > 1) return false;
  insert(Event<KeySig>(KeySig(static_cast<int>(f[1]), static_cast<int>(f[2])), scaleClock(f[0], ppqn)));
  return true;
}

void KeySigTrack::save(std::ostream& out, int i) const { saveEventTrack(*this, out, i, true); }

void KeySigTrack::load(std::istream& in, SerializableLoadInfo& info) { loadEventTrack(this, in, info, true); }

}  // namespace ZUZA
