// Records the lines the program writes to the system log while it lives, for tests that check what
// was logged (and that nothing went to standard output instead).
#pragma once

#include "basics/QvSystemLog.h"

#include <mutex>
#include <string>
#include <vector>

class QvTestLog {
public:
  QvTestLog() {
    QvSystemLog::Set_fnListener([this](QvSystemLog::qvLogLevel, const std::wstring& wszLine) {
      std::lock_guard<std::mutex> lock(m_kMutex);
      m_vwszLines.push_back(wszLine);
    });
  }
  ~QvTestLog() { QvSystemLog::Set_fnListener({}); }
  QvTestLog(const QvTestLog&) = delete;
  QvTestLog& operator=(const QvTestLog&) = delete;
  std::vector<std::wstring> Lines() const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    return m_vwszLines;
  }

private:
  mutable std::mutex m_kMutex;
  std::vector<std::wstring> m_vwszLines;
};
