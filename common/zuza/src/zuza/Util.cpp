/*
 * Scales integers with rounding and converts between MIDI note numbers and names, counting twelve
 * notes to the octave from C-0 at 0. The functions share no state, and a name made by numberToNote
 * reads back as the same number.
 */
#include "zuza/Util.h"

#include "zuza/Midi.h"

#include <cctype>
#include <cstdlib>

namespace ZUZA {
namespace Util {

int muldiv(int a, int b, int c) {
  if (a <= 0 || c <= 0) return 0;
  // The walk over a's bits keeps every partial sum below the result, so only the result must fit.
  long long q = b / c, r = b % c;
  // For b of 0 or more, q and r are the quotient and remainder of b times the current bit's
  // weight. Both remainders stay below c, so one subtraction is enough: 3 * 5 / 4 ends with result
  // 3 and rem 3, and rounds to 4.
  long long result = 0, rem = 0;
  for (unsigned bits = static_cast<unsigned>(a); bits != 0; bits >>= 1) {
    if (bits & 1u) {
      result += q;
      rem += r;
      if (rem >= c) {
        rem -= c;
        ++result;
      }
    }
    q *= 2;
    r *= 2;
    if (r >= c) {
      r -= c;
      ++q;
    }
  }
  if (2 * rem >= c) ++result;
  return static_cast<int>(result);
}

std::string numberToNote(int note) {
  static const char* const kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  if (note < 0 || note > MidiDataMax) return std::string();
  return std::string(kPitchClasses[note % 12]) + "-" + std::to_string(note / 12);
}

int noteToNumber(const std::string& name) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  int pitch = 0, adjust = 0, octave = 0;
  if (!name.empty()) {
    int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    if (letter >= 0 && letter < 7) pitch = kLetters[letter];
  }
  if (name.size() > 1) {
    if (name[1] == '#') adjust = 1;
    if (name[1] == 'b') adjust = -1;
    // The dash is skipped as a separator, not read as a minus: "Bb-4" gives 11 + 48 - 1 = 58.
    // Without digits the octave is 0.
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b' || name[i] == '-')) ++i;
    long v = std::strtol(name.c_str() + i, nullptr, 10);
    octave = v > 1000 ? 1000 : (v < -1000 ? -1000 : static_cast<int>(v));  // beyond either end clamps anyway
  }
  long long n = pitch + 12LL * octave + adjust;
  if (n < 0) return 0;
  if (n > MidiDataMax) return MidiDataMax;
  return static_cast<int>(n);
}

}  // namespace Util
}  // namespace ZUZA
