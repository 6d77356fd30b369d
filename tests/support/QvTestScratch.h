// Names of scratch files for tests: one per process, so that test binaries run side by side (ctest
// runs each case as a process of its own) never write or delete each other's files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

inline std::filesystem::path QvTestScratchPath(const std::string& szName) {
  return std::filesystem::temp_directory_path() / ("qv_" + std::to_string(::getpid()) + "_" + szName);
}

// A scratch folder of the process, removed with everything in it when it goes: a benchmark's static
// one goes as the run ends, so that runs leave nothing in the temporary folder.
class QvScratchFolder {
public:
  explicit QvScratchFolder(const std::string& szName) : m_fsPath(QvTestScratchPath(szName)) {
    std::filesystem::create_directories(m_fsPath);
  }
  ~QvScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_fsPath, ec);
  }
  QvScratchFolder(const QvScratchFolder&) = delete;
  QvScratchFolder& operator=(const QvScratchFolder&) = delete;
  const std::filesystem::path& Get_fsPath() const { return m_fsPath; }

private:
  std::filesystem::path m_fsPath;
};

// A scratch file written whole and read back whole, as bytes (no line ends translated): what a
// test puts in place before the code under test runs and what it finds there after.
namespace qvScratchFile {
inline void Put(const std::filesystem::path& p, const std::string& szBytes) { std::ofstream(p, std::ios::binary) << szBytes; }
inline std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
}  // namespace qvScratchFile
