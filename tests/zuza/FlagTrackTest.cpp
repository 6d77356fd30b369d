/*
 * Checks that a flag replaces an earlier one at the same time, and that flags add neither events
 * nor length to playback.
 */
#include "zuza/FlagTrack.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ZUZA;

TEST(ZuzaFlagTrack, FlagsPlayNothingAndReplaceEachOther) {
  FlagTrack t;
  t.insert(Event<Flag>(Flag("Intro"), 0));
  t.insert(Event<Flag>(Flag("Verse"), 768));
  t.insert(Event<Flag>(Flag("Verse two"), 768));
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].data.title, "Verse two");
  EXPECT_EQ(t.lastClock(), 0);
  for (Clock c : {0, 768}) {
    std::unique_ptr<PlayableIterator> it(t.iterator(c));
    EXPECT_FALSE(it->more());
  }
}

}  // namespace
