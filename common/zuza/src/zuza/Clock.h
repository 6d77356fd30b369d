// The sequencer's one clock: time in pulses, 96 to the quarter note, everywhere in the program
// (songs, phrases, Standard MIDI Files and the slide's beat conversions of the music layer).
#pragma once

#include <cstdint>

namespace ZUZA {

// A time position or duration in pulses; behaves as a signed integer.
typedef std::int32_t Clock;

// Pulses per quarter note; a beat of a slide is one quarter note.
constexpr int PPQN = 96;

}  // namespace ZUZA
