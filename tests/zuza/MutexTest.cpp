/*
 * Drives the null lock's counter, the nesting of scoped guards over the one library lock, and what
 * becomes of an implementation offered after that lock exists.
 */
#include "zuza/Mutex.h"

#include <gtest/gtest.h>

#include "support/QvTestLog.h"

#include <memory>

namespace {

using namespace ZUZA;

TEST(ZuzaMutex, TheNullLockCountsAndNeverGoesBelowZero) {
  Impl::NullMutexImpl m;
  m.lock();
  m.lock();
  m.unlock();
  EXPECT_TRUE(m.locked());
  m.unlock();
  EXPECT_FALSE(m.locked());
  // This unlock has no lock to match. Were the count to fall to -1, the next lock would only bring
  // it to 0 and locked() would be false.
  m.unlock();
  m.lock();
  EXPECT_TRUE(m.locked());
  m.unlock();
  EXPECT_FALSE(m.locked());
}

TEST(ZuzaMutex, TheGuardReleasesTheLibraryLockOnAnError) {
  Impl::Mutex& lib = Impl::Mutex::mutex();
  EXPECT_EQ(&lib, &Impl::Mutex::mutex());
  EXPECT_FALSE(lib.locked());
  try {
    Impl::LockGuard outer;
    Impl::LockGuard inner;
    EXPECT_TRUE(lib.locked());
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(lib.locked());
}

TEST(ZuzaMutex, AnImplementationGivenOnceTheLockIsMadeIsFreedUnused) {
  struct Counted : Impl::NullMutexImpl {
    bool* gone;
    explicit Counted(bool* g) : gone(g) {}
    ~Counted() override { *gone = true; }
  };
  Impl::Mutex& lib = Impl::Mutex::mutex();
  QvTestLog messages;
  bool gone = false;
  // mutex() above has already made the lock, so this is freed before setImpl returns.
  Impl::Mutex::setImpl(std::make_unique<Counted>(&gone));
  EXPECT_TRUE(gone);
  EXPECT_EQ(messages.Lines().size(), 1u);
  Impl::LockGuard guard;
  EXPECT_TRUE(lib.locked());
}

}  // namespace
