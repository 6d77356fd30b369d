// Diagnostics of the whole program: the system log, and standard error when a terminal is attached.
#pragma once

#include <functional>
#include <string>

namespace QvSystemLog {
enum class qvLogLevel { Info, Warning, Error };

void Write(qvLogLevel eLevel, const std::wstring& wszText);
inline void Info(const std::wstring& wszText) { Write(qvLogLevel::Info, wszText); }
inline void Warning(const std::wstring& wszText) { Write(qvLogLevel::Warning, wszText); }
inline void Error(const std::wstring& wszText) { Write(qvLogLevel::Error, wszText); }

// A listener sees every line as it is written, on the writer's thread (tests read what the program
// logged through it); an empty one stops listening.
using qvLogListener = std::function<void(qvLogLevel, const std::wstring&)>;
void Set_fnListener(qvLogListener fnListener);
}  // namespace QvSystemLog
