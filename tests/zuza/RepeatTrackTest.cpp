/*
 * Checks what a repeat track hands out when it is played, and how its text form is read and
 * written. Played points come through an iterator and must be stepped in order. Loading passes
 * through a load info, whose resolution decides how times are scaled before they are stored.
 */
#include "zuza/RepeatTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using namespace ZUZA;

TEST(ZuzaRepeatTrack, PointsPlayAsMoveTosWhileTheTrackIsOn) {
  RepeatTrack t;
  std::unique_ptr<PlayableIterator> off(t.iterator(0));
  EXPECT_FALSE(off->more());
  t.setStatus(true);
  t.insert(Event<Repeat>(Repeat(96, false), 768));
  std::unique_ptr<PlayableIterator> it(t.iterator(0));
  ASSERT_TRUE(it->more());
  EXPECT_EQ((*it)->time, 384);
  EXPECT_EQ((*it)->data.word(), 1537u);
  EXPECT_EQ((*it)->offTime, 0);
  ++*it;
  ASSERT_TRUE(it->more());  // a point switched off: an event without command
  EXPECT_EQ((*it)->data.status(), 0u);
  EXPECT_EQ((*it)->time, 768);
  ++*it;
  EXPECT_FALSE(it->more());
}

TEST(ZuzaRepeatTrack, OnlyOnSwitchesAPointOnAndTimesAreScaled) {
  RepeatTrack t;
  std::istringstream in("{\nStatus:Yes\nEvents\n{\n768:384:On\n\n1536:0:Yes\n\n}\n}\n");
  SerializableLoadInfo info;
  info.PPQN = 192;
  // At 192 pulses a quarter the times halve: 768:384 becomes 384 and 192, 1536 becomes 768.
  t.load(in, info);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].time, 384);  // replaces the default point
  EXPECT_EQ(t[0].data.repeat, 192);
  EXPECT_TRUE(t[0].data.status);
  EXPECT_EQ(t[1].time, 768);
  EXPECT_FALSE(t[1].data.status);
  EXPECT_TRUE(t.status());
  std::ostringstream out;
  t.save(out, 0);
  EXPECT_NE(out.str().find("        768:0:Off\n\n    }\n"), std::string::npos);
}

}  // namespace
