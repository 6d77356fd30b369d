// The images layer's mutable statics: the UI drawer's scratch cable segment and the rating stars'
// boxes, which the last drawn media bay left for picking. Main thread, where all drawing runs.
#pragma once

namespace QvImagesState {
void Reset_ProcessState();
}
