// What the program's first frame waits on that needs neither the application object nor the
// window, made ready on a thread of its own while they are made: the font configuration (some
// 9 ms of a core, the configuration files parsed and the font caches read), which the menu bar's
// first text would otherwise read on the main thread as the window is shown.
#pragma once

namespace QvStartupPreload {
// Starts the thread. Main thread, once a process.
void Start();
// Waits for the thread: before the window is shown, so that the window's first text finds the
// configuration made and does not make it a second time. Main thread; nothing once finished.
void Finish();
}  // namespace QvStartupPreload
