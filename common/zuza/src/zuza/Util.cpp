#include "zuza/Util.h"

namespace ZUZA {
namespace Util {

std::string numberToNote(int note) {
  static const char* const kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  if (note < 0 || note > 127) return std::string();
  return std::string(kPitchClasses[note % 12]) + "-" + std::to_string(note / 12);
}

}  // namespace Util
}  // namespace ZUZA
