// An event transformer (the part's MIDI filter and parameters).
#pragma once

#include "zuza/Midi.h"

namespace ZUZA {

// A transformation of one event on its way out (a part's filter, a mapper's ports).
class Filter {
 public:
  virtual ~Filter() = default;
  virtual MidiEvent filter(const MidiEvent& e) = 0;
};

}  // namespace ZUZA
