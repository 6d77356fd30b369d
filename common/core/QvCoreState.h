// The application core's mutable state: the main view's four stored viewpoints, a drag of the 3D
// frame under way, and the core's selection and progress owner. Main thread.
#pragma once

namespace QvCoreState {
void Reset_ProcessState();
}
