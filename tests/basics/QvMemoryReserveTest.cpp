// The memory kept back for what must run once the memory runs out: taken with room for it, let go
// a piece at a time by the new handler to an allocation that failed outside a guarded step (on any
// thread), never to one inside, handed to what must run when too little room is left beside it,
// and taken again once the room is back; the log says each change once. Over a stand-in platform
// whose room the test sets; the default keeps nothing and installs no handler.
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
constexpr std::size_t kPiece = QvMemoryReserve::kPieceBytes;
constexpr std::size_t kLowWater = QvMemoryReserve::kLowWaterBytes;

const std::wstring kRanOut =
    L"The memory ran out: the program goes on in the 64 MB it kept back, until memory is free again";
const std::wstring kFreeAgain = L"Memory is free again: the program keeps 64 MB back once more";

// The platform installed with the room given, the reserve taken when it fits.
boost::shared_ptr<QvMemoryPlatformStandIn> Platform(std::size_t nRoomBytes) {
  const auto spPlatform = boost::make_shared<QvMemoryPlatformStandIn>();
  spPlatform->m_nRoomBytes = nRoomBytes;
  return spPlatform;
}

TEST(QvMemoryReserveTest, TheReserveIsTakenWithRoomAndTheHandlerLetsItGoAPieceAtATime) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(spPlatform->m_nHeldBytes, kReserve);
  EXPECT_EQ(spPlatform->m_nHolds, QvMemoryReserve::kPieces);
  EXPECT_EQ(spPlatform->m_nRoomBytes, 1024 * kMB - kReserve);
  EXPECT_EQ(std::get_new_handler(), &QvMemoryReserve::On_AllocationFailed);

  // The allocation that failed is tried again with a piece's room.
  EXPECT_NO_THROW(QvMemoryReserve::On_AllocationFailed());
  EXPECT_FALSE(QvMemoryReserve::Get_bHeld());
  EXPECT_EQ(QvMemoryReserve::Get_nHeldBytes(), kReserve - kPiece);
  EXPECT_EQ(spPlatform->m_nLetGos, 1u);
  EXPECT_EQ(QvMemoryReserve::Get_nLetGo(), 1u);
  EXPECT_EQ(spPlatform->m_nRoomBytes, 1024 * kMB - kReserve + kPiece);
  for (unsigned n = 1; n < QvMemoryReserve::kPieces; ++n) EXPECT_NO_THROW(QvMemoryReserve::On_AllocationFailed());
  EXPECT_EQ(QvMemoryReserve::Get_nHeldBytes(), 0u);
  EXPECT_EQ(spPlatform->m_nRoomBytes, 1024 * kMB);
  // With nothing kept back, it fails as the system's would.
  EXPECT_THROW(QvMemoryReserve::On_AllocationFailed(), std::bad_alloc);
  EXPECT_EQ(spPlatform->m_nLetGos, QvMemoryReserve::kPieces);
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
// memory back brings; pieces go until the room is there, and what went comes back whole.
TEST(QvMemoryReserveTest, RenewKeepsLetsGoOrTakesAgainByTheRoomBesideTheReserve) {
  const struct {
    const char* szName;
    unsigned nLetGoBefore;  // pieces the handler let go first
    std::size_t nRoom, nFreed;
    std::size_t nHeldAfter;
    unsigned nGiveBacks;
    std::vector<std::wstring> vwszLog;
  } aCases[] = {
      {"room beside it", 0, kLowWater, 0, kReserve, 0, {}},
      {"room once the freed memory is back", 0, kLowWater - 1, 1, kReserve, 1, {}},
      {"a piece makes the room", 0, kLowWater - 1, 0, kReserve - kPiece, 1, {kRanOut}},
      {"no room at all", 0, 0, 0, kReserve - kLowWater, 1, {kRanOut}},
      {"let go, the room back", 1, kPiece + 2 * kLowWater, 0, kReserve, 0, {kRanOut, kFreeAgain}},
      {"let go, room for it but not beside it", 1, kPiece + 2 * kLowWater - 1, 0, kReserve - kPiece, 1, {kRanOut}},
      {"let go, room once the freed memory is back", 1, kPiece, 2 * kLowWater, kReserve, 1, {kRanOut, kFreeAgain}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const auto spPlatform = Platform(1024 * kMB);
    const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
    for (unsigned n = 0; n < c.nLetGoBefore; ++n) QvMemoryReserve::On_AllocationFailed();
    spPlatform->m_nRoomBytes = c.nRoom;
    spPlatform->m_nFreedBytes = c.nFreed;
    const QvTestLog log;
    QvMemoryReserve::Renew();
    EXPECT_EQ(QvMemoryReserve::Get_nHeldBytes(), c.nHeldAfter);
    EXPECT_EQ(spPlatform->m_nHeldBytes, c.nHeldAfter);
    EXPECT_EQ(spPlatform->m_nGiveBacks, c.nGiveBacks);
    EXPECT_EQ(log.Lines(), c.vwszLog);
    // Told once: the next look changes nothing that was told.
    QvMemoryReserve::Renew();
    EXPECT_EQ(log.Lines(), c.vwszLog);
  }
}

// The log tells each time the reserve was drawn on once, however many pieces went, and once that
// it is whole again.
TEST(QvMemoryReserveTest, EachTimeTheReserveIsDrawnOnIsToldOnce) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  const QvTestLog log;
  spPlatform->m_nRoomBytes = kLowWater;
  for (int i = 0; i < 3; ++i) {
    QvMemoryReserve::On_AllocationFailed();
    QvMemoryReserve::Renew();
  }
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{kRanOut});
  spPlatform->m_nRoomBytes = 1024 * kMB;
  QvMemoryReserve::Renew();
  QvMemoryReserve::On_AllocationFailed();
  QvMemoryReserve::Renew();
  EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{kRanOut, kFreeAgain, kRanOut, kFreeAgain}));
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
  EXPECT_EQ(QvMemoryReserve::Get_nHeldBytes(), kReserve - kPiece);
  EXPECT_EQ(spPlatform->m_nLetGos, 1u);
}

// A guarded step that landed, looked at as it ends: had the reserve gone to another thread while it
// ran, or were too little room left beside the reserve, the step took the program's room and is
// let go as if it had run out.
TEST(QvMemoryReserveTest, AGuardedStepThatTookTheRoomOfTheRestRunsOutAtItsEnd) {
  const struct {
    const char* szName;
    bool bLetGoMeanwhile;
    std::size_t nRoom, nFreed;
    bool bThrows;
  } aCases[] = {
      {"room beside the reserve", false, kLowWater, 0, false},
      {"room once the freed memory is back", false, kLowWater - 1, 1, false},
      {"no room beside the reserve", false, kLowWater - 1, 0, true},
      {"the reserve given to another thread meanwhile", true, 1024 * kMB, 0, true},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const auto spPlatform = Platform(1024 * kMB);
    const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
    const QvScopeMemoryGuard guarded;
    if (c.bLetGoMeanwhile) std::thread([] { QvMemoryReserve::On_AllocationFailed(); }).join();
    spPlatform->m_nRoomBytes = c.nRoom;
    spPlatform->m_nFreedBytes = c.nFreed;
    if (c.bThrows)
      EXPECT_THROW(guarded.Check_Room(), std::bad_alloc);
    else
      EXPECT_NO_THROW(guarded.Check_Room());
  }
  // Without a platform there is nothing to look at.
  const QvScopeMemoryGuard guarded;
  EXPECT_NO_THROW(guarded.Check_Room());
}

// A guarded step reading item after item stops once the memory ran out for another thread while it
// read (it would fill the room the piece let go made; only the outermost step's start counts), or
// once less than its margin is left.
TEST(QvMemoryReserveTest, AGuardedStepStopsOnceTheReserveWasDrawnOnWhileItRead) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  EXPECT_NO_THROW(QvScopeMemoryGuard::Stop_IfRunningOut());
  {
    const QvScopeMemoryGuard outer;
    EXPECT_NO_THROW(QvScopeMemoryGuard::Stop_IfRunningOut());
    std::thread([] { QvMemoryReserve::On_AllocationFailed(); }).join();
    const QvScopeMemoryGuard inner;
    EXPECT_THROW(QvScopeMemoryGuard::Stop_IfRunningOut(), std::bad_alloc);
  }
  // Outside every step nothing stops; a step begun after counts from its own start.
  EXPECT_NO_THROW(QvScopeMemoryGuard::Stop_IfRunningOut());
  const QvScopeMemoryGuard later;
  EXPECT_NO_THROW(QvScopeMemoryGuard::Stop_IfRunningOut());
  // With less than its margin left, the step stops within a few hundred items.
  spPlatform->m_nRoomBytes = QvScopeMemoryGuard::kStepMarginBytes - 1;
  const auto itemsUntilStopped = [] {
    for (int i = 1; i <= 256; ++i) {
      try {
        QvScopeMemoryGuard::Stop_IfRunningOut();
      } catch (const std::bad_alloc&) {
        return i;
      }
    }
    return 0;
  };
  EXPECT_GT(itemsUntilStopped(), 0);
  spPlatform->m_nRoomBytes = QvScopeMemoryGuard::kStepMarginBytes;
  EXPECT_EQ(itemsUntilStopped(), 0);
}

TEST(QvMemoryReserveTest, GiveBackHandsTheFreedMemoryBackBeforeItLooksForRoom) {
  const auto spPlatform = Platform(1024 * kMB);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  QvMemoryReserve::On_AllocationFailed();
  // The step that failed took nearly all: only what it let go makes room to take the piece again.
  spPlatform->m_nRoomBytes = kPiece;
  spPlatform->m_nFreedBytes = 2 * kLowWater;
  QvMemoryReserve::Give_Back();
  EXPECT_EQ(spPlatform->m_nGiveBacks, 1u);
  EXPECT_TRUE(QvMemoryReserve::Get_bHeld());
}

TEST(QvMemoryReserveTest, WithoutRoomAtTheStartNothingIsKeptAndTheHandlerThrows) {
  const auto spPlatform = Platform(kReserve);
  const QvScopedHost<QvMemoryPlatform> scoped(spPlatform);
  EXPECT_EQ(QvMemoryReserve::Get_nHeldBytes(), 0u);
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
