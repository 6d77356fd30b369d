// Small helpers of the sequencer library.
#pragma once

#include <string>

namespace ZUZA {
namespace Util {

// "C-5" for 60, "G-10" for 127: the pitch class, "-" and the number divided by 12; "" outside 0-127.
std::string numberToNote(int note);

}  // namespace Util
}  // namespace ZUZA
