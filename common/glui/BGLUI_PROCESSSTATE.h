// The widget layer's process state: the widgets and their shared state (stacks, active widget,
// defaults), the floating boxes' table and active box, the popup menus, the tooltips, the screen
// layout and the callout's centre. Main thread, the session's thread.
#pragma once

namespace QvGluiState {
void Reset_ProcessState();
}
