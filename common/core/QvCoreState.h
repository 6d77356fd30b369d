// The application core's mutable statics: the main view's four stored viewpoints. Main thread.
#pragma once

namespace QvCoreState {
void Reset_ProcessState();
}
