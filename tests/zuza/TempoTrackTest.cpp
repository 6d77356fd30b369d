/*
 * Checks how a tempo track files events by time, tells its listeners, plays through an iterator
 * and saves itself. A new track already holds 120 at time 0, so the indices and sizes expected
 * here count that event too. Batches are compared with a second track that receives the same
 * events one at a time. The iterator tests change or destroy the track while an iterator still
 * stands on it.
 */
#include "zuza/TempoTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ZUZA;

// Records each callback as a short word and an index, so that the order of the notifications is
// tested along with their content.
struct TempoHeard : Listener<EventTrackListener<Tempo>> {
  void EventTrack_EventAltered(EventTrack<Tempo>*, unsigned long i) override { seen.push_back("alt " + std::to_string(i)); }
  void EventTrack_EventInserted(EventTrack<Tempo>*, unsigned long i) override { seen.push_back("ins " + std::to_string(i)); }
  void EventTrack_EventErased(EventTrack<Tempo>*, unsigned long i) override { seen.push_back("era " + std::to_string(i)); }
  std::vector<std::string> seen;
};

TEST(ZuzaTempoTrack, AnEventAtATakenTimeReplacesIt) {
  TempoTrack t;
  TempoHeard h;
  h.attach(&t);
  // Time 0 is taken by the track's first event, so this is an alteration of index 0. The event at
  // 384 then goes in at 1, and the one at 192 also at 1, pushing 384 to 2.
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(90), 0)), 0u);
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(100), 384)), 1u);
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(110), 192)), 1u);
  // Erasing by event needs the tempo to match as well as the time: 111 is not the 110 at 192. The
  // index 5 after it lies past the three events and is ignored too.
  t.erase(Event<Tempo>(Tempo(111), 192));  // not there: nothing
  t.erase(5);
  t.erase(Event<Tempo>(Tempo(110), 192));
  EXPECT_EQ(h.seen, (std::vector<std::string>{"alt 0", "ins 1", "ins 1", "era 1"}));
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].data.tempo, 90);
}

// A batch files its events as inserting each in turn would, in any order given, and its listeners
// hear of the indices so that a copy kept by their word ends equal to the track.
TEST(ZuzaTempoTrack, ABatchFilesItsEventsAsInsertingEachInTurn) {
  const struct {
    const char* szCase;
    std::vector<std::pair<Clock, int>> vEvents;  // time, beats per minute
  } aCases[] = {
      {"latest first", {{960, 100}, {720, 101}, {480, 102}, {240, 103}}},
      {"in order", {{240, 100}, {480, 101}, {720, 102}}},
      {"one time twice, the last stays", {{480, 100}, {240, 101}, {480, 102}}},
      {"the track's own first event altered", {{0, 150}, {96, 151}, {0, 152}}},
      {"among the track's own", {{1200, 90}, {300, 91}, {600, 92}}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    TempoTrack sequential, batched;
    for (TempoTrack* t : {&sequential, &batched}) {
      t->insert(Event<Tempo>(Tempo(70), 600));
      t->insert(Event<Tempo>(Tempo(71), 1200));
    }
    std::vector<Clock> vShadow;
    // The shadow starts equal to the track and from then on changes only through the callbacks.
    for (unsigned i = 0; i < batched.size(); ++i) vShadow.push_back(batched[i].time);
    struct Shadow : Listener<EventTrackListener<Tempo>> {
      // Reads the event back from the track, so the track must already hold it at index i when the
      // listener is told.
      void EventTrack_EventInserted(EventTrack<Tempo>* t, unsigned long i) override {
        v->insert(v->begin() + static_cast<long>(i), (*t)[static_cast<unsigned>(i)].time);
      }
      void EventTrack_EventAltered(EventTrack<Tempo>*, unsigned long i) override { ++nAltered; EXPECT_LT(i, v->size()); }
      std::vector<Clock>* v = nullptr;
      unsigned nAltered = 0;
    } shadow;
    shadow.v = &vShadow;
    shadow.attach(&batched);
    for (const auto& [t, bpm] : c.vEvents) sequential.insert(Event<Tempo>(Tempo(bpm), t));
    {
      // The inner block ends the batch, and with it files the events, before the tracks are
      // compared.
      const EventTrackBatch<Tempo> batch(&batched);
      for (const auto& [t, bpm] : c.vEvents) batched.insert(Event<Tempo>(Tempo(bpm), t));
      EXPECT_EQ(batched.size(), 3u) << "nothing is filed before the batch ends";
    }
    // Must hold before the loop, which indexes both tracks by one size. With 480 given twice both
    // end with five events: 0, 240, 480, 600 and 1200.
    ASSERT_EQ(batched.size(), sequential.size());
    for (unsigned i = 0; i < sequential.size(); ++i) {
      EXPECT_EQ(batched[i].time, sequential[i].time) << i;
      EXPECT_EQ(batched[i].data.tempo, sequential[i].data.tempo) << i;
    }
    std::vector<Clock> vFinal;
    for (unsigned i = 0; i < batched.size(); ++i) vFinal.push_back(batched[i].time);
    EXPECT_EQ(vShadow, vFinal);
  }
}

// A tempo travels whole: data2 keeps the low byte, the note-off time the beats per minute.
TEST(ZuzaTempoTrack, TheIteratorPlaysTheFullTempoFromTheNextChange) {
  TempoTrack t;
  t.insert(Event<Tempo>(Tempo(280), 192));
  t.insert(Event<Tempo>(Tempo(40), 384));
  std::unique_ptr<PlayableIterator> it(t.iterator(100));
  ASSERT_TRUE(it->more());
  EXPECT_EQ((*it)->time, 192);
  // 280 & 255 is 24, so data2 alone would read as a tempo of 24.
  EXPECT_EQ((*it)->data.word(), 1u + 512u * MidiMeta_Tempo + 131072u * (280 & 255));
  EXPECT_EQ(metaTempo(**it), 280);
  // The later event goes first, then the one the iterator stands on. Only the tempo at 0 is left,
  // behind the iterator, so it has no more to give.
  t.erase(Event<Tempo>(Tempo(40), 384));
  t.erase(Event<Tempo>(Tempo(280), 192));  // the iterator seeks again and does not read past the end
  EXPECT_FALSE(it->more());
  t.setStatus(false);
  std::unique_ptr<PlayableIterator> off(t.iterator(0));
  EXPECT_FALSE(off->more());
}

TEST(ZuzaTempoTrack, SavesItsSevenLines) {
  TempoTrack t;
  std::ostringstream out;
  t.save(out, 1);
  EXPECT_EQ(out.str(), "    {\n        Status:On\n        Events\n        {\n            0:120\n        }\n    }\n");
}

TEST(ZuzaTempoTrack, AnIteratorOutlivingItsTrackEnds) {
  std::unique_ptr<TempoTrack> t(new TempoTrack);
  std::unique_ptr<PlayableIterator> it(t->iterator(0));
  t.reset();
  EXPECT_FALSE(it->more());
  // Seeking must not reach for the destroyed track either.
  it->moveTo(0);
  EXPECT_FALSE(it->more());
}

}  // namespace
