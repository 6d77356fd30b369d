// What the program's first frame waits on that needs neither the application object nor the
// window, made ready on threads of their own while they are made:
// - the font configuration (some 9 ms of a core, the configuration files parsed and the font caches
//   read), which the menu bar's first text would otherwise read on the main thread as the window is
//   shown;
// - the GL driver (Mesa's, with its compiler: some 25 ms of a core to map and bind), which the
//   application object opens on the main thread as it makes its first context, and then finds open.
// Qt's X11 platform plugin and the libraries it opens before it wants the driver are opened on the
// main thread first: the loader opens one library at a time, and they would wait for the driver.
#pragma once

namespace QvStartupPreload {
// Opens Qt's plugins, then starts the threads. Main thread, once a process.
void Start();
// Waits for the threads: before the window is shown, so that the window's first text finds the
// configuration made and does not make it a second time. Main thread; nothing once finished.
void Finish();
}  // namespace QvStartupPreload
