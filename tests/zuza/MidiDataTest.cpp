/*
 * Checks how stored events are found and walked: index lookup, iteration and rewinding, the empty
 * store, and an iterator that outlives its data.
 */
#include "zuza/PhraseEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ZUZA;

MidiEvent At(Clock t, unsigned d2 = 0) { return MidiEvent(MidiCommand(11, 0, 0, 1, d2), t); }

std::vector<int> Walk(PlayableIterator* it) {
  std::vector<int> times;
  while (it->more()) {
    // Packs clock and data2 into one number, so events at the same clock stay distinguishable:
    // clock 96 with data2 1 gives 961.
    times.push_back((*it)->time * 10 + static_cast<int>((*it)->data.data2()));
    ++*it;
  }
  return times;
}

TEST(ZuzaMidiData, IndexAndIterationFollowTheStoredOrder) {
  PhraseEdit d;
  for (auto e : {At(0), At(96, 1), At(96, 2), At(192)}) d.insert(e);
  // index gives the first event at or after the clock: 96 finds the earlier of two equals, 97 the
  // event at 192, and 500 the size.
  EXPECT_EQ(d.index(96), 1u);
  EXPECT_EQ(d.index(97), 3u);
  EXPECT_EQ(d.index(500), 4u);
  std::unique_ptr<PlayableIterator> it(d.iterator(96));
  EXPECT_EQ(Walk(it.get()), (std::vector<int>{961, 962, 1920}));
  EXPECT_EQ((*it)->time, 192);  // exhausted, the last event stays
  ++*it;
  EXPECT_EQ((*it)->time, 192);
  it->moveTo(0);
  EXPECT_EQ(Walk(it.get()).size(), 4u);
}

TEST(ZuzaMidiData, AnEmptyStoreEndsAtZeroAndTheLastClockIsTheLastStart) {
  PhraseEdit d;
  EXPECT_EQ(d.lastClock(), 0);
  EXPECT_EQ(d.index(50), 0u);
  std::unique_ptr<PlayableIterator> it(d.iterator(0));
  EXPECT_FALSE(it->more());
  // The note ends at 576, but only its start counts.
  d.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), 480, MidiCommand(8, 0, 0, 60, 0), 576));
  EXPECT_EQ(d.lastClock(), 480);
}

TEST(ZuzaMidiData, AnIteratorOutlivingItsDataStaysExhausted) {
  std::unique_ptr<PhraseEdit> d(new PhraseEdit);
  d->insert(At(10));
  std::unique_ptr<PlayableIterator> it(d->iterator(0));
  EXPECT_TRUE(it->more());
  d.reset();
  EXPECT_FALSE(it->more());
  EXPECT_EQ((*it)->data.status(), 0u);
  it->moveTo(0);
  EXPECT_FALSE(it->more());
}

}  // namespace
