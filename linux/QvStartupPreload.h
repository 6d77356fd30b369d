// What the program's first frame waits on that needs neither the application object nor the
// window, made ready on a thread of its own while they are made: the font configuration, which
// the menu bar's first text reads, and the GL driver with its shader compiler, which the view's
// context opens.
#pragma once

// Xlib's display, declared here as Xlib does: its header's macros clash with Qt's.
struct _XDisplay;

namespace QvStartupPreload {
// Takes the display (opened to check that there is one) and starts the thread. Main thread.
void Start(_XDisplay* pDisplay);
// Waits for the thread and closes its display: once the view's own context holds the driver, after
// the first frame. Main thread; nothing when nothing was started.
void Finish();
}  // namespace QvStartupPreload
