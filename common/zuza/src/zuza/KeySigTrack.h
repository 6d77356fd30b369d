// The key-signature track: sharps (positive) or flats (negative) and the mode (0 major, 1 minor)
// from each of its times on, as a Standard MIDI File's key signature gives them.
#pragma once

#include "zuza/EventTrack.h"

namespace ZUZA {

// A key signature: its accidentals and mode, as the song file keeps them.
struct KeySig {
  KeySig() = default;
  KeySig(int a, int m) : accidentals(a), mode(m) {}
  int accidentals = 0;
  int mode = 0;
  bool operator==(const KeySig& o) const { return accidentals == o.accidentals && mode == o.mode; }
};

// The song's key signatures over time.
class KeySigTrack : public EventTrack<KeySig>, public Serializable {
 public:
  KeySigTrack();
  bool status() const { return status_; }
  void setStatus(bool s) { status_ = s; }

  std::unique_ptr<PlayableIterator> iterator(Clock c) override;
  void save(std::ostream& out, int i) const override;
  void load(std::istream& in, SerializableLoadInfo& info) override;

  // data2 is accidentals x 16 OR mode: the accidentals as a four-bit two's complement.
  MidiEvent metaEvent(unsigned i) const;
  std::string line(unsigned i) const;
  bool readLine(const std::string& line, int ppqn);

 private:
  bool status_ = true;
};

typedef EventTrackIterator<KeySigTrack, KeySig> KeySigTrackIterator;

}  // namespace ZUZA
