// The item interface carries paths as boost::filesystem::path values; the file-system work is done
// with std::filesystem. These two bridges convert without going through a locale.
#pragma once

#include <boost/filesystem/path.hpp>
#include <filesystem>
#include <string>

inline std::filesystem::path QvStdPath(const boost::filesystem::path& wfsPath) {
  return std::filesystem::path(wfsPath.native());
}

inline boost::filesystem::path QvBoostPath(const std::filesystem::path& fsPath) {
  return boost::filesystem::path(fsPath.native());
}

inline boost::filesystem::path QvBoostPath(const std::wstring& wszPath) {
  return QvBoostPath(std::filesystem::path(wszPath));
}
