/*
 * Sends each line as UTF-8 to syslog, echoes it to standard error when that is a terminal, then
 * hands the wide text to the installed listener, whose call and replacement share one mutex.
 */
#include "basics/QvSystemLog.h"

#include "basics/QvUtf8.h"

#include <cstdio>
#include <mutex>
#include <syslog.h>
#include <unistd.h>

namespace QvSystemLog {

namespace {
std::mutex s_kListenerMutex;
qvLogListener s_fnListener;
}  // namespace

void Write(qvLogLevel eLevel, const std::wstring& wszText) {
  static std::once_flag s_kOpened;
  std::call_once(s_kOpened, [] { openlog("quirabelle", LOG_PID, LOG_USER); });
  const std::string text = QvUtf8::Encode(wszText);
  const int priority = eLevel == qvLogLevel::Error ? LOG_ERR : eLevel == qvLogLevel::Warning ? LOG_WARNING : LOG_INFO;
  syslog(priority, "%s", text.c_str());
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "quirabelle: %s\n", text.c_str());
  std::lock_guard<std::mutex> lock(s_kListenerMutex);
  // Called with the mutex held, so a listener must not log or set a listener itself.
  if (s_fnListener) s_fnListener(eLevel, wszText);
}

void Set_fnListener(qvLogListener fnListener) {
  std::lock_guard<std::mutex> lock(s_kListenerMutex);
  s_fnListener = std::move(fnListener);
}

}  // namespace QvSystemLog
