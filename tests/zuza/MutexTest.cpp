#include "zuza/Mutex.h"

#include <gtest/gtest.h>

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

}  // namespace
