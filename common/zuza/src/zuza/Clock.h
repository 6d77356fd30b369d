// The sequencer's one clock: time in pulses, 96 to the quarter note, everywhere in the program
// (songs, phrases, Standard MIDI Files and the slide's beat conversions of the music layer).
#pragma once

#include <cstdint>

namespace ZUZA {

// A time position or duration in pulses; behaves as a signed integer.
typedef std::int32_t Clock;

// Pulses per quarter note; a beat of a slide is one quarter note.
constexpr int PPQN = 96;

// The tempo of a song, in beats per minute, until a tempo event says otherwise: MIDI's own.
constexpr int DefaultTempo = 120;

}  // namespace ZUZA
