#include "QvStartupPreload.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <QLibraryInfo>
#include <QString>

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

bool Unset(const char* szName) {
  const char* sz = std::getenv(szName);
  return !sz || !*sz;
}

bool UnsetOr(const char* szName, const char* szValue) {
  const char* sz = std::getenv(szName);
  return !sz || !*sz || std::strcmp(sz, szValue) == 0;
}

// The application object opens Qt's X11 platform plugin, the cursor library, the compose input
// plugin and the GLX integration, in that order, before it wants the GL driver. The loader opens
// one library at a time: while the driver thread binds the driver (some 20 ms), an open on the main
// thread waits for it, and the application object's talk with the X server waits behind that.
// Opened here first, as Qt opens them (bound lazily, their names their own), they are found open:
// the X server's connection is then made while the driver is bound. Only what Qt would choose by
// default is opened: a platform, plugin folder, input method or GL integration chosen otherwise
// is left to Qt.
void OpenQtPluginsAhead() {
  if (!UnsetOr("QT_QPA_PLATFORM", "xcb") || !Unset("WAYLAND_DISPLAY") || !UnsetOr("XDG_SESSION_TYPE", "x11") ||
      !Unset("QT_PLUGIN_PATH") || !Unset("QT_QPA_PLATFORM_PLUGIN_PATH"))
    return;
  const std::string szPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  // Qt tries a plugin's ".avx2" build first where the processor has it: where there is one, Qt
  // might open that, and the plugin is left to it.
  const auto fnOpen = [](const std::string& szPath) {
    if (access(szPath.c_str(), R_OK) == 0 && access((szPath + ".avx2").c_str(), F_OK) != 0)
      dlopen(szPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  };
  fnOpen(szPlugins + "/platforms/libqxcb.so");
  dlopen("libXcursor.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (UnsetOr("QT_IM_MODULE", "compose")) fnOpen(szPlugins + "/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
  if (UnsetOr("QT_XCB_GL_INTEGRATION", "xcb_glx")) fnOpen(szPlugins + "/xcbglintegrations/libqxcb-glx-integration.so");
}
}  // namespace

void QvStartupPreload::Start() {
  if (FontThread().joinable()) return;
  // Qt's font database asks fontconfig for its configuration when it first meets a font; made
  // here, that call finds it made.
  FontThread() = std::thread([] { FcInit(); });
  OpenQtPluginsAhead();
  // Opened as Mesa opens it (bound at once, its names seen by what it opens after), and kept: the
  // loader finds it open when Mesa asks for it.
  const std::string szDriver = MesaDriverPath();
  if (!szDriver.empty()) DriverThread() = std::thread([szDriver] { dlopen(szDriver.c_str(), RTLD_NOW | RTLD_GLOBAL); });
}

void QvStartupPreload::Finish() {
  if (FontThread().joinable()) FontThread().join();
  if (DriverThread().joinable()) DriverThread().join();
}
