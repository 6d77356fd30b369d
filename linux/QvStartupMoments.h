// The moments of the program's start that a user waits on, said in the log as milliseconds since
// the process started: the first frame on the screen, and the set-up panel shown with the event
// loop free to take its first press. The start-up benchmark reads these lines.
#pragma once

class QOpenGLWidget;

namespace QvStartupMoments {
// Milliseconds since the kernel started the process (its start time has the kernel's clock tick,
// 10 ms, as its step), on the boot clock, which runs on through a suspend as the start time does.
double Get_fMsSinceProcessStart();
// Says "first frame drawn after N ms" once the view's first frame is shown, and "set-up panel
// usable after N ms" once a frame showing the set-up panel is and the event loop has come back
// from it. Main thread.
void Watch(QOpenGLWidget* pView);
}  // namespace QvStartupMoments
