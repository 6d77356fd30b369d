// Text crossing between the core and Qt. The core's wide strings hold one code point per unit
// (UTF-32 on Linux); Qt holds UTF-16. Every platform-side file converts here, so no character
// outside the basic plane is split or lost on the way.
#pragma once

#include <QString>

#include <string>

namespace QvWString {
// The wide string as a Qt string; an empty one gives an empty string.
inline QString ToQString(const std::wstring& wsz) { return QString::fromStdWString(wsz); }
// The Qt string as a wide string; a null or empty one gives an empty string.
inline std::wstring ToWide(const QString& text) { return text.toStdWString(); }
}  // namespace QvWString
