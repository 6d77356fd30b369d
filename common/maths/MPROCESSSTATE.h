// The maths layer's mutable statics: the software pipeline's matrix stack level and its mode
// (drawing or colour picking). Main thread, like the pipeline itself.
#pragma once

namespace QvMathsState {
void Reset_ProcessState();
}
