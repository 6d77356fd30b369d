// The test before a reader opens a file: regular files only, after links, never a pipe, a device,
// a folder or a file of the kernel's trees (which stat calls regular).
#include "basics/QvReadableFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "basics/QvUtf8.h"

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

// A file read through QvReadableFile is the file that was tested: a pipe swapped in for it between
// the test and the read is refused at once, where an open that waits for a writer never returned.
// The swap is raced a few thousand times; a read left waiting fails the row, and a writer's open
// then lets it go so that the run still ends.
TEST(QvReadableFileTest, APipeSwappedInWhileTheFileIsOpenedIsRefusedWithoutWaiting) {
  const fs::path fsFolder = fs::temp_directory_path() / ("qv_readable_race_" + std::to_string(::getpid()));
  fs::create_directories(fsFolder);
  const fs::path fsFile = fsFolder / "song.ins", fsPlain = fsFolder / "plain", fsPipe = fsFolder / "pipe";
  std::ofstream(fsPlain) << "[Instrument]\n";
  ASSERT_EQ(::mkfifo(fsPipe.c_str(), 0600), 0);
  ::link(fsPlain.c_str(), fsFile.c_str());
  std::atomic<bool> bStop{false};
  std::thread swapper([&] {
    // Each turn puts the pipe, then the regular file, in the path's place, each in one rename.
    const fs::path fsSwap = fsFolder / "swap";
    for (bool bPipe = true; !bStop; bPipe = !bPipe) {
      ::link((bPipe ? fsPipe : fsPlain).c_str(), fsSwap.c_str());
      ::rename(fsSwap.c_str(), fsFile.c_str());
    }
  });
  std::atomic<int> nRead{0}, nRefused{0};
  std::future<void> reads = std::async(std::launch::async, [&] {
    for (int zi = 0; zi < 4000; ++zi) {
      QvReadableFile file(fsFile);
      std::string szBytes;
      std::wstring wszWhy;
      if (file.Read_All(&szBytes, 1 << 20, &wszWhy)) {
        EXPECT_EQ(szBytes, "[Instrument]\n");
        ++nRead;
      } else {
        EXPECT_TRUE(wszWhy == L"it is not a regular file" || wszWhy == L"it does not exist") << QvUtf8::Encode(wszWhy);
        ++nRefused;
      }
    }
  });
  const bool bEnded = reads.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  bStop = true;
  swapper.join();
  if (!bEnded) {
    const int iWriter = ::open(fsPipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (iWriter >= 0) ::close(iWriter);
  }
  reads.wait();
  EXPECT_TRUE(bEnded) << "a read waited on the pipe";
  EXPECT_EQ(nRead + nRefused, 4000);
  // On a loaded machine every one of the reads can meet a swap: with the swapping over, the
  // regular file is put back in the path's place and read once more.
  ::link(fsPlain.c_str(), (fsFolder / "swap").c_str());
  ::rename((fsFolder / "swap").c_str(), fsFile.c_str());
  QvReadableFile file(fsFile);
  std::string szBytes;
  std::wstring wszWhy;
  EXPECT_TRUE(file.Read_All(&szBytes, 1 << 20, &wszWhy)) << QvUtf8::Encode(wszWhy);
  EXPECT_EQ(szBytes, "[Instrument]\n");
  fs::remove_all(fsFolder);
}

// The whole file is read up to the bound given; one past it is refused, read or not, with the
// bound said.
TEST(QvReadableFileTest, AFileIsReadWholeUpToItsBound) {
  const fs::path fsPath = fs::temp_directory_path() / ("qv_readable_bound_" + std::to_string(::getpid()));
  const std::string szBytes(3u << 20, 'b');
  std::ofstream(fsPath, std::ios::binary) << szBytes;
  const struct {
    std::uintmax_t nMax;
    bool bRead;
  } aCases[] = {{3u << 20, true}, {(3u << 20) - 1, false}, {1u << 20, false}};
  for (const auto& c : aCases) {
    QvReadableFile file(fsPath);
    ASSERT_TRUE(file.Get_bOpen());
    EXPECT_EQ(file.Get_nSize(), szBytes.size());
    std::string szRead = "x";
    std::wstring wszWhy;
    EXPECT_EQ(file.Read_All(&szRead, c.nMax, &wszWhy), c.bRead) << c.nMax;
    EXPECT_EQ(szRead, c.bRead ? "x" + szBytes : "x") << c.nMax;
    EXPECT_EQ(wszWhy, c.bRead ? L"" : L"it is larger than " + std::to_wstring(c.nMax >> 20) + L" MB") << c.nMax;
  }
  fs::remove(fsPath);
}
