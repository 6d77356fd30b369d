// The playback clock over the audio output's position and the monotonic clock: the time it gives
// as the sources come and go, from one table of readings.
#include "sound/GSOUND_IO.h"

#include <gtest/gtest.h>

namespace {

TEST(QvPlaybackClockTest, ItFollowsTheSourceAndNeverJumps) {
  struct {
    bool bAudio;
    double fAudio, fMonotonic;
    double fExpected;
    const char* szWhy;
  } const aReadings[] = {
      {false, 0.0, 1000.0, 1000.0, "in silence it starts on the monotonic clock"},
      {false, 0.0, 1000.5, 1000.5, "and follows it"},
      {true, 0.0, 1001.0, 1000.5, "a stream that starts takes over where the time was"},
      {true, 0.25, 1003.0, 1000.75, "the audio position leads, whatever the monotonic clock says"},
      {true, 0.0, 1003.1, 1000.75, "a stream started again does not take the time back"},
      {true, 0.5, 1003.6, 1001.25, "and leads again"},
      {false, 0.0, 1010.0, 1001.25, "silence goes on from there"},
      {false, 0.0, 1011.0, 1002.25, "on the monotonic clock"},
  };
  QvPlaybackClock clock;
  for (const auto& r : aReadings) EXPECT_DOUBLE_EQ(clock.Read(r.bAudio, r.fAudio, r.fMonotonic), r.fExpected) << r.szWhy;
}

}  // namespace
