#include "QvStartupPreload.h"

#include <X11/Xlib.h>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

std::thread& PreloadThread() {
  static std::thread s_kThread;
  return s_kThread;
}
Display*& PreloadDisplay() {
  static Display* s_pDisplay = nullptr;
  return s_pDisplay;
}

// The GL driver is opened by the first GLX query on a display: asked on a connection of our own,
// it is loaded once for the process, and the view's context, made later on the application's
// connection, finds it loaded. The dispatch library is the one the platform plugin opens.
void LoadGLDriver(Display* pDisplay) {
  void* pGLX = dlopen("libGLX.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!pGLX) return;
  using fnQueryExtensions = const char* (*)(Display*, int);
  const auto fnQuery = reinterpret_cast<fnQueryExtensions>(dlsym(pGLX, "glXQueryExtensionsString"));
  if (fnQuery) fnQuery(pDisplay, DefaultScreen(pDisplay));
  // The handle stays open: the driver goes with the display (Finish), the dispatch library with the
  // process.
}

}  // namespace

void QvStartupPreload::Start(Display* pDisplay) {
  if (!pDisplay || PreloadThread().joinable()) return;
  PreloadDisplay() = pDisplay;
  PreloadThread() = std::thread([pDisplay] {
    // The fonts first: the platform plugin, opened meanwhile on the main thread, takes the loader's
    // lock the driver's loading holds.
    FcInit();
    LoadGLDriver(pDisplay);
  });
}

void QvStartupPreload::Finish() {
  if (!PreloadThread().joinable()) return;
  PreloadThread().join();
  XCloseDisplay(PreloadDisplay());
  PreloadDisplay() = nullptr;
}
