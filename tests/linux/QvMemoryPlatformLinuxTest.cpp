// The memory reserve's platform against the system's own account of the process (/proc/self/status):
// the reserve takes address space and no resident memory, its room is what a capped address space
// still holds, and handing freed memory back lowers both the resident size and the address space
// that a freed heap top held.
#include "QvMemoryPlatformLinux.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/QvSanitized.h"

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

// A field of /proc/self/status ("VmSize", "VmRSS") in bytes.
std::size_t Status(const std::string& szField) {
  std::ifstream in("/proc/self/status");
  std::string szLine;
  while (std::getline(in, szLine))
    if (szLine.rfind(szField + ":", 0) == 0) return std::stoull(szLine.substr(szField.size() + 1)) * 1024;
  return 0;
}

TEST(QvMemoryPlatformLinuxTest, TheReserveIsAddressSpaceWithoutResidentMemory) {
  QvMemoryPlatformLinux platform;
  const std::size_t nSize = Status("VmSize"), nResident = Status("VmRSS");
  ASSERT_TRUE(platform.Hold(64 * kMB));
  EXPECT_GE(Status("VmSize"), nSize + 64 * kMB);
  EXPECT_LT(Status("VmRSS"), nResident + kMB);
  platform.Let_Go();
  EXPECT_LT(Status("VmSize"), nSize + 64 * kMB);
  platform.Let_Go();  // none held: nothing
}

// In a process of its own, its address space capped a little above what it holds.
TEST(QvMemoryPlatformLinuxTest, RoomIsWhatACappedAddressSpaceStillHolds) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's shadow memory cannot run under an address-space cap";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlimit cap{static_cast<rlim_t>(Status("VmSize") + 100 * kMB), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(9);
    QvMemoryPlatformLinux platform;
    if (!platform.Get_bRoom(64 * kMB) || platform.Get_bRoom(128 * kMB)) _exit(2);
    if (!platform.Hold(64 * kMB)) _exit(3);
    // Beside the reserve, what is left of the cap.
    if (platform.Get_bRoom(64 * kMB) || !platform.Get_bRoom(16 * kMB)) _exit(4);
    platform.Let_Go();
    if (!platform.Get_bRoom(64 * kMB)) _exit(5);
    _exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "2: room misjudged, 3: not held, 4: room beside it, 5: not let go";
}

// Many small blocks freed, the heap's top among them: kept by the C library (main.cpp lets it keep
// 64 MB of free top) until they are handed back.
TEST(QvMemoryPlatformLinuxTest, FreedMemoryHandedBackLowersTheResidentSizeAndTheAddressSpace) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps its own heaps";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::vector<char*> vp;
    for (int i = 0; i < 48 * 1024; ++i) {
      vp.push_back(static_cast<char*>(std::malloc(1000)));
      vp.back()[0] = 1;
    }
    const std::size_t nSize = Status("VmSize"), nResident = Status("VmRSS");
    for (char* p : vp) std::free(p);
    vp.clear();
    vp.shrink_to_fit();
    // The C library kept the freed heap top, all of it.
    if (Status("VmSize") + 8 * kMB < nSize) _exit(2);
    QvMemoryPlatformLinux().Give_Back();
    if (Status("VmSize") + 32 * kMB > nSize) _exit(3);
    if (Status("VmRSS") + 32 * kMB > nResident) _exit(4);
    _exit(0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_EQ(WEXITSTATUS(iStatus), 0)
      << "2: nothing was kept to hand back, 3: the address space stayed, 4: the resident size stayed";
}

}  // namespace
