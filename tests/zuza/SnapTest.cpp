// Snapping to the song's grid: bar lines and steps measured from each bar line, under the meters
// of the time-signature track, checked against the bar and beat lengths of the meter itself.
#include "zuza/util/Snap.h"

#include <gtest/gtest.h>

#include "zuza/TimeSigTrack.h"

#include <vector>

namespace {

using namespace ZUZA;

struct SnapRow {
  std::vector<Event<TimeSig>> meters;  // the track's default 4/4 at 0 is replaced by the first
  Clock step, time, expect;
};

TEST(ZuzaSnap, SnapsToTheNearestGridLineOfTheMeterInForce) {
  const Event<TimeSig> four(TimeSig(4, 4), 0), three(TimeSig(3, 4), 0), six8(TimeSig(6, 8), 0);
  const SnapRow rows[] = {
      {{four}, 96, 40, 0},     {{four}, 96, 50, 96},    {{four}, 96, 48, 96},  // a tie goes to the later line
      {{four}, -1, 200, 384},  {{four}, -1, 150, 0},    {{three}, 96, 280, 288},
      {{three}, -1, 400, 288}, {{six8}, -1, 440, 576},  {{six8}, 144, 200, 144},
      // 3/4 for one bar, then 4/4: the grid runs from the bar line at 288.
      {{three, Event<TimeSig>(TimeSig(4, 4), 288)}, -1, 300, 288},
      {{three, Event<TimeSig>(TimeSig(4, 4), 288)}, 96, 440, 480},
      // A step that does not divide the bar: the bar's last step is short, the next bar restarts.
      {{four}, 160, 350, 384},
      {{four}, 1, 123, 123},   {{four}, 0, 123, 123},  // no snapping; 0 must not divide
  };
  for (const SnapRow& r : rows) {
    TimeSigTrack track;
    for (const Event<TimeSig>& m : r.meters) track.insert(m);
    EXPECT_EQ(Util::Snap(&track, r.step)(r.time), r.expect) << "step " << r.step << " time " << r.time;
  }
}

TEST(ZuzaSnap, AMeterOfBottomZeroCountsAsAFourFourBar) {
  TimeSigTrack track;
  track.insert(Event<TimeSig>(TimeSig(3, 0), 0));
  EXPECT_EQ(Util::Snap(&track, -1)(500), 384);
  track.insert(Event<TimeSig>(TimeSig(0, 4), 0));
  EXPECT_EQ(Util::Snap(&track, 96)(500), 480);
}

TEST(ZuzaSnap, WithoutMetersTimesStayPut) {
  EXPECT_EQ(Util::Snap(nullptr, 96)(50), 50);
  TimeSigTrack empty;
  empty.erase(0ul);
  EXPECT_EQ(Util::Snap(&empty, 96)(50), 50);
}

}  // namespace
