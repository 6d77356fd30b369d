// Names of scratch files for tests: one per process, so that test binaries run side by side (ctest
// runs each case as a process of its own) never write or delete each other's files.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path QvTestScratchPath(const std::string& szName) {
  return std::filesystem::temp_directory_path() / ("qv_" + std::to_string(::getpid()) + "_" + szName);
}
