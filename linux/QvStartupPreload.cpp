#include "QvStartupPreload.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
std::thread& FontThread() {
  static std::thread s_kThread;
  return s_kThread;
}

std::thread& DriverThread() {
  static std::thread s_kThread;
  return s_kThread;
}

// Mesa's drivers are one file under each driver's name (hard links), so the software one's name
// opens whichever the display will ask for. A folder of the user's choosing comes first, as Mesa
// looks there first; a driver that is not there (another vendor's GL) is not looked for.
std::string MesaDriverPath() {
  const char* szDirs = std::getenv("LIBGL_DRIVERS_PATH");
  const std::string szDir = szDirs && *szDirs ? std::string(szDirs, std::strcspn(szDirs, ":")) : QV_DRI_DRIVER_DIR;
  const std::string szPath = szDir + "/swrast_dri.so";
  return access(szPath.c_str(), R_OK) == 0 ? szPath : std::string();
}
}  // namespace

void QvStartupPreload::Start() {
  if (FontThread().joinable()) return;
  // Qt's font database asks fontconfig for its configuration when it first meets a font; made
  // here, that call finds it made.
  FontThread() = std::thread([] { FcInit(); });
  // Opened as Mesa opens it (bound at once, its names seen by what it opens after), and kept: the
  // loader finds it open when Mesa asks for it.
  const std::string szDriver = MesaDriverPath();
  if (!szDriver.empty()) DriverThread() = std::thread([szDriver] { dlopen(szDriver.c_str(), RTLD_NOW | RTLD_GLOBAL); });
}

void QvStartupPreload::Finish() {
  if (FontThread().joinable()) FontThread().join();
  if (DriverThread().joinable()) DriverThread().join();
}
