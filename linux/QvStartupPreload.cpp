#include "QvStartupPreload.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace {
std::thread& PreloadThread() {
  static std::thread s_kThread;
  return s_kThread;
}
}  // namespace

void QvStartupPreload::Start() {
  if (PreloadThread().joinable()) return;
  // Qt's font database asks fontconfig for its configuration when it first meets a font; made
  // here, that call finds it made.
  PreloadThread() = std::thread([] { FcInit(); });
}

void QvStartupPreload::Finish() {
  if (PreloadThread().joinable()) PreloadThread().join();
}
