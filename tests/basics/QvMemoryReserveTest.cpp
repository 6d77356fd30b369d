// The memory kept back for what must run once the memory runs out: taken with room for it, let go
// by the new handler to an allocation that failed outside a guarded step (on any thread), never to
// one inside, handed to what must run when too little room is left beside it, and taken again once
// the room is back; the log says each change once. Over a stand-in platform whose room the test
// sets; the default keeps nothing and installs no handler.
#include "basics/QvMemoryReserve.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <new>
#include <string>
#include <thread>
#include <vector>

#include "basics/QvBasicsState.h"
#include "support/QvMemoryPlatformStandIn.h"
#include "support/QvTestLog.h"

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;
constexpr std::size_t kReserve = QvMemoryReserve::kReserveBytes;
constexpr std::size_t kLowWater = QvMemoryReserve::kLowWaterBytes;

const std::wstring kRanOut = L"The memory ran out: the program goes on in the 64 MB it kept back, until memory is free again";
const std::wstring kFreeAgain = L"Memory is free again: the program keeps 64 MB back once more";

// The platform installed with the room given, the reserve taken when it fits.
boost::shared_ptr<QvMemoryPlatformStandIn> Platform(std::size_t nRoomBytes) {
  const auto spPlatform = boost::make_shared<QvMemoryPlatformStandIn>();
  spPlatform->m_nRoomBytes = nRoomBytes;
  return spPlatform;
}

TEST(QvMemoryReserveTest, TheReserveIsTakenWithRoomAndTheHandlerLetsItGoOnceThenThrows) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nHeldBytes, kReserve);
  EXPECT_EQ(spPlatform->m_nRoomBytes, 1024 * kMB - kReserve);
  EXPECT_EQ(std::get_new_handler(), &QvMemoryReserve::On_AllocationFailed);

  // The allocation that failed is tried again with the reserve's room.
  EXPECT_NO_THROW(QvMemoryReserve::On_AllocationFailed());
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nLetGos, 1u);
  EXPECT_EQ(QvMemoryReserve::Get_nLetGo(), 1u);
  EXPECT_EQ(spPlatform->m_nRoomBytes, 1024 * kMB);
  // With nothing kept back, it fails as the system's would.
  EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
  EXPECT_EQ(spPlatform->m_nLetGos, 1u);
}

TEST(QvMemoryReserveTest, AGuardedStepThrowsAtOnceAndLeavesTheReserveAlone) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  {
    const QvScopeMemoryGuard outer;
    {
      const QvScopeMemoryGuard inner;
      EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
    }
    EXPECT_TRUE(QvScopeMemoryGuard::Get_bGuarded());
    EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
    // Nor does a step's own shortage hand the reserve out between its allocations.
    spPlatform->m_nRoomBytes = 0;
    QvMemoryReserve::Renew();
  }
  EXPECT_FALSE(QvScopeMemoryGuard::Get_bGuarded());
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nLetGos, 0u);
  EXPECT_EQ(spPlatform->m_nGiveBacks, 0u);
}

// Between steps: the room beside the reserve as the step left it, and what handing the freed
// memory back brings.
TEST(QvMemoryReserveTest, RenewKeepsLetsGoOrTakesAgainByTheRoomBesideTheReserve) {
  const struct {
    const char* szName;
    bool bHeld;
    std::size_t nRoom, nFreed;
    bool bHeldAfter;
    unsigned nGiveBacks;
    std::vector<std::wstring> vwszLog;
  } aCases[] = {
      {"room beside it", true, kLowWater, 0, true, 0, {}},
      {"room once the freed memory is back", true, kLowWater - 1, 1, true, 1, {}},
      {"no room even then", true, 4 * kMB, 2 * kMB, false, 1, {kRanOut}},
      {"let go, the room back", false, kReserve + 2 * kLowWater, 0, true, 0, {kRanOut, kFreeAgain}},
      {"let go, room for it but not beside it", false, kReserve + 2 * kLowWater - 1, 0, false, 0, {kRanOut}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const auto spPlatform = Platform(1024 * kMB);
    const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
    if (!c.bHeld) QvMemoryReserve::On_AllocationFailed();
    spPlatform->m_nRoomBytes = c.nRoom;
    spPlatform->m_nFreedBytes = c.nFreed;
    const QvTestLog log;
    QvMemoryReserve::Renew();
    EXPECT_EQ(QvMemoryReserve::Get_bHeld(), c.bHeldAfter);
    EXPECT_EQ(spPlatform->m_nGiveBacks, c.nGiveBacks);
    EXPECT_EQ(log.Lines(), c.vwszLog);
    // Told once: the next look changes nothing that was told.
    QvMemoryReserve::Renew();
    EXPECT_EQ(log.Lines(), c.vwszLog);
  }
}

// A thread of the window system or the driver that runs out is given the reserve; the main thread
// tells it at its next look.
TEST(QvMemoryReserveTest, AnotherThreadThatRunsOutIsGivenTheReserve) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  const QvScopeMemoryGuard guardedHere;  // guards this thread's step only
  bool bThrown = true;
  std::thread([&] {
    try {
      QvMemoryReserve::On_AllocationFailed();
      bThrown = false;
    } catch (const std::bad_alloc&) {
    }
  }).join();
  EXPECT_FALSE(bThrown);
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nLetGos, 1u);
}

TEST(QvMemoryReserveTest, GiveBackHandsTheFreedMemoryBackBeforeItLooksForRoom) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  QvMemoryReserve::On_AllocationFailed();
  // The step that failed took nearly all: only what it let go makes room to take the reserve again.
  spPlatform->m_nRoomBytes = kReserve;
  spPlatform->m_nFreedBytes = 2 * kLowWater;
  QvMemoryReserve::Give_Back();
  EXPECT_EQ(spPlatform->m_nGiveBacks, 1u);
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
}

TEST(QvMemoryReserveTest, WithoutRoomAtTheStartNothingIsKeptAndTheHandlerThrows) {
  const auto spPlatform = Platform(kReserve);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nRoomBytes, kReserve);
  EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
  // The first reserve taken later is no recovery to tell.
  spPlatform->m_nRoomBytes = 1024 * kMB;
  const QvTestLog log;
  QvMemoryReserve::Renew();
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(QvMemoryReserveTest, TheDefaultKeepsNothingAndLeavesTheHandlerUnset) {
  {
    const QvScopedHost<QvMemoryPlatform> scoped(Platform(1024 * kMB));
    ASSERT_TRUE(QvMemoryReserve::Get_bHeld());
  }
  EXPECT_FALSE(QvMemoryReserve::Get_spPlatform());
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(std::get_new_handler(), nullptr);
  QvMemoryReserve::Give_Back();
  QvMemoryReserve::Renew();
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
}

}  // namespace
