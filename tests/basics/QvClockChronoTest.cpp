/*
 * Tests the lap timer and the repeat-read window against a clock moved by hand. SetUp installs
 * SettableNow through Set_fnNow, and Advance then shifts the static microsecond count it reads.
 * That count carries over from test to test, so the checks depend on differences in time, not on
 * its absolute value.
 */
#include "basics/QvClockChrono.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A settable clock for the whole process, in place of the wall clock, so windows are checked
// without sleeping.
long long s_nNowMicros = 1'000'000'000;
QvClockChrono::qvTimePoint SettableNow() {
  return QvClockChrono::qvTimePoint(std::chrono::microseconds(s_nNowMicros));
}

class QvClockChronoTest : public ::testing::Test {
protected:
  void SetUp() override { QvClockChrono::Set_fnNow(&SettableNow); }
  // Rounded because a product such as 0.0129 * 1e6 can land just below its whole microsecond.
  static void Advance(double fSeconds) { s_nNowMicros += static_cast<long long>(std::llround(fSeconds * 1e6)); }
};

TEST_F(QvClockChronoTest, EveryFourthLapGivesLapsPerSecond) {
  QvClockChrono k;
  const double laps[] = {0.1, 0.2, 0.3, 0.4};
  for (double fLap : laps) {
    EXPECT_DOUBLE_EQ(k.m_fAverage, 0.0);
    k.Start();
    Advance(fLap);
    k.End();
  }
  // The four laps add up to 1 s, a mean of 0.25 s, hence 4 laps per second.
  EXPECT_DOUBLE_EQ(k.m_fAverage, 1.0 / 0.25);
  EXPECT_EQ(k.m_nCount, 0);
}

TEST_F(QvClockChronoTest, ALapWithoutAStartIsUnbounded) {
  QvClockChrono k;
  k.End();
  EXPECT_TRUE(std::isinf(k.Get_fElapsedMillisecs()));
  // Elapsed time is whole milliseconds, truncated.
  k.Start();
  Advance(0.0129);
  k.End();
  EXPECT_DOUBLE_EQ(k.Get_fElapsedMillisecs(), 12.0);
}

TEST_F(QvClockChronoTest, TheSameFileIsRefusedForThirtySeconds) {
  QvLastFileRead k;
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L""));  // nothing read yet: the clock is unset
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L"/p/Song.lesson/Notation/Verse.xno"));
  k.Remember(L"/p/Song.lesson/Notation/Verse.xno");
  Advance(29.9);
  EXPECT_TRUE(k.Get_bSameFileTooSoon(L"/p/Song.lesson/Notation/Verse.xno"));
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L"/p/Song.lesson/Notation/verse.xno"));  // letter case differs
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L"/p/Song.lesson/Notation/Chorus.xno"));
  // 29.9 + 0.1 reaches 30 s exactly, and the refusal has ended there.
  Advance(0.1);
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L"/p/Song.lesson/Notation/Verse.xno"));
}

TEST_F(QvClockChronoTest, AClockSetBackKeepsRefusingUntilTheWindowPassesOnTheNewClock) {
  QvLastFileRead k;
  k.Remember(L"a.xno");
  Advance(-60.0);
  EXPECT_TRUE(k.Get_bSameFileTooSoon(L"a.xno"));
  // -60 + 90 puts the clock 30 s after Remember.
  Advance(90.0);
  EXPECT_FALSE(k.Get_bSameFileTooSoon(L"a.xno"));
}

}  // namespace
