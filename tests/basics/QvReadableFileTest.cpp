// The test before a reader opens a file: regular files only, after links, never a pipe, a device,
// a folder or a file of the kernel's trees (which stat calls regular).
#include "basics/QvReadableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(QvReadableFileTest, OnlyRegularFilesOutsideTheKernelsTreesAreReadable) {
  const fs::path fsFolder = fs::temp_directory_path() / ("qv_readable_" + std::to_string(::getpid()));
  fs::create_directories(fsFolder);
  std::ofstream(fsFolder / "plain.ins") << "[Instrument]\n";
  ASSERT_EQ(::mkfifo((fsFolder / "pipe.ins").c_str(), 0600), 0);
  fs::create_symlink(fsFolder / "plain.ins", fsFolder / "link.ins");
  fs::create_symlink("/proc/self/environ", fsFolder / "environ.ins");
  fs::create_symlink("/dev/zero", fsFolder / "zero.ins");
  const struct {
    fs::path fsPath;
    bool bReadable;
    const wchar_t* wszWhy;
  } aCases[] = {
      {fsFolder / "plain.ins", true, L""},
      {fsFolder / "link.ins", true, L""},
      {fsFolder / "pipe.ins", false, L"it is not a regular file"},
      {fsFolder, false, L"it is not a regular file"},
      {fsFolder / "zero.ins", false, L"it is not a regular file"},
      {fsFolder / "missing.ins", false, L"it does not exist"},
      // A regular file to stat, holding the process's environment.
      {fsFolder / "environ.ins", false, L"it is a file of the system's own, not a regular file"},
      {"/proc/self/status", false, L"it is a file of the system's own, not a regular file"},
      {"/sys/kernel/uevent_seqnum", false, L"it is a file of the system's own, not a regular file"},
  };
  for (const auto& c : aCases) {
    std::wstring wszWhy;
    EXPECT_EQ(QvIsReadableFile(c.fsPath, &wszWhy), c.bReadable) << c.fsPath;
    EXPECT_EQ(wszWhy, c.wszWhy) << c.fsPath;
  }
  fs::remove_all(fsFolder);
}
