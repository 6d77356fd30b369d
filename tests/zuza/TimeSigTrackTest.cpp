/*
 * Checks the meter track's bar arithmetic, the meta events it plays and the loading of its text
 * lines. A new track holds 4/4 at time 0, which the counts and expected events include. Bars,
 * beats and pulses are counted from zero.
 */
#include "zuza/Error.h"
#include "zuza/TimeSigTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using namespace ZUZA;

// Bar arithmetic with a whole note of 384 pulses: a bar of t/b is t * 384 / b pulses.
TEST(ZuzaTimeSigTrack, BarBeatPulseCountsBarsAcrossMeterChanges) {
  // Four bars of 4/4 fill 0 to 1536, then two of 3/4 at 288 pulses reach 2112. Clock 1925 is 389
  // past 1536: one bar of 288, one beat of 96 and 5 pulses, hence 5, 1, 5. In 6/8 a beat is 48
  // pulses.
  TimeSigTrack t;
  t.insert(Event<TimeSig>(TimeSig(3, 4), 1536));
  t.insert(Event<TimeSig>(TimeSig(6, 8), 1536 + 2 * 288));
  struct {
    Clock c;
    int bar, beat, pulse;
  } cases[] = {{0, 0, 0, 0},        {1925, 5, 1, 5},          {1536, 4, 0, 0},
               {1535, 3, 3, 95},    {1536 + 576, 6, 0, 0},    {1536 + 576 + 288 + 48 + 7, 7, 1, 7}};
  for (auto& c : cases) {
    int bar = -1, beat = -1, pulse = -1;
    t.barBeatPulse(c.c, bar, beat, pulse);
    EXPECT_EQ(bar, c.bar) << c.c;
    EXPECT_EQ(beat, c.beat) << c.c;
    EXPECT_EQ(pulse, c.pulse) << c.c;
  }
  TimeSigTrack empty;
  // With no meter left there is nothing to divide by, so the whole clock stays in the pulse.
  empty.erase(Event<TimeSig>(TimeSig(4, 4), 0));
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.lastClock(), 0);
  int bar, beat, pulse;
  empty.barBeatPulse(700, bar, beat, pulse);
  EXPECT_EQ(bar * 1000 + beat * 100, 0);
  EXPECT_EQ(pulse, 700);
}

TEST(ZuzaTimeSigTrack, MetaEventsKeepTheNibblesAndCarryTheFullMeter) {
  TimeSigTrack t;
  t.insert(Event<TimeSig>(TimeSig(6, 8), 96));
  t.insert(Event<TimeSig>(TimeSig(3, 16), 192));
  std::unique_ptr<PlayableIterator> it(t.iterator(0));
  // Top in the high nibble, bottom in the low one; 16 leaves 0 there.
  unsigned nibbles[] = {0x44, 0x68, 0x30};
  int full[][2] = {{4, 4}, {6, 8}, {3, 16}};
  for (int i = 0; i < 3; ++i, ++*it) {
    ASSERT_TRUE(it->more());
    EXPECT_EQ((*it)->data.data1(), MidiMeta_TimeSig);
    EXPECT_EQ((*it)->data.data2(), nibbles[i]);
    int top, bottom;
    metaTimeSig(**it, top, bottom);
    EXPECT_EQ(top, full[i][0]);
    EXPECT_EQ(bottom, full[i][1]);
  }
  EXPECT_FALSE(it->more());
}

TEST(ZuzaTimeSigTrack, LinesAreScaledAndAResolutionOfZeroIsRefused) {
  TimeSigTrack t;
  std::istringstream in("{\nStatus:On\nEvents\n{\n96:3/4\n100:0/4\n120:x\n}\n}\n");
  SerializableLoadInfo info;
  // At 192 pulses a beat, the file's 96 becomes 48 at the track's 96.
  info.PPQN = 192;
  t.load(in, info);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].time, 48);
  EXPECT_EQ(t[1].data.top, 3);
  EXPECT_TRUE(info.skippedItems);  // a meter of 0 and a line without numbers
  std::istringstream zero("{\nEvents\n{\n96:3/4\n}\n}\n");
  info.PPQN = 0;
  EXPECT_THROW(t.load(zero, info), Error);
}

}  // namespace
