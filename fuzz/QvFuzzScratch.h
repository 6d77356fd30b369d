// What the fuzz targets of file readers share: a folder for the whole run, removed when the run
// ends, and each input written into it as one file, its first byte picking the file's name from
// the target's list and the rest being the file.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class QvFuzzScratchFolder {
public:
  explicit QvFuzzScratchFolder(const char* szKind)
      : m_fsFolder(std::filesystem::temp_directory_path() /
                   ("qv-fuzz-" + std::string(szKind) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_fsFolder);
  }
  ~QvFuzzScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_fsFolder, ec);
  }
  QvFuzzScratchFolder(const QvFuzzScratchFolder&) = delete;
  QvFuzzScratchFolder& operator=(const QvFuzzScratchFolder&) = delete;

  // The input (of at least one byte) as a file of the folder; its path.
  template <std::size_t N>
  std::filesystem::path Write(const std::uint8_t* pData, std::size_t nSize, const char* const (&aszNames)[N]) const {
    const std::filesystem::path fsFile = m_fsFolder / aszNames[pData[0] % N];
    std::ofstream out(fsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(nSize - 1));
    return fsFile;
  }

  const std::filesystem::path m_fsFolder;
};
