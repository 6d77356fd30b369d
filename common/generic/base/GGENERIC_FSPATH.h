// The item interface carries paths as boost::filesystem::path values; the file-system work is done
// with std::filesystem. These two bridges convert without going through a locale.
#pragma once

#include <boost/filesystem/path.hpp>
#include <filesystem>
#include <string>

#include "basics/QvUtf8.h"

inline std::filesystem::path QvStdPath(const boost::filesystem::path& wfsPath) {
  return std::filesystem::path(wfsPath.native());
}

inline boost::filesystem::path QvBoostPath(const std::filesystem::path& fsPath) {
  return boost::filesystem::path(fsPath.native());
}

// A path's name as wide text and back, through UTF-8 rather than the locale: no name, not even
// one whose bytes are no UTF-8, makes the conversion throw, and such a name keeps its bytes.
inline std::wstring QvWidePath(const std::filesystem::path& fsPath) { return QvUtf8::DecodeName(fsPath.native()); }

inline std::filesystem::path QvPathFromWide(const std::wstring& wszPath) {
  return std::filesystem::path(QvUtf8::EncodeName(wszPath));
}

// Wide text is taken as UTF-8, as paths are on disk.
inline boost::filesystem::path QvBoostPath(const std::wstring& wszPath) { return QvBoostPath(QvPathFromWide(wszPath)); }
