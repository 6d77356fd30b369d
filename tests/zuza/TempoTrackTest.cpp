#include "zuza/TempoTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace ZUZA;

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
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(90), 0)), 0u);
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(100), 384)), 1u);
  EXPECT_EQ(t.insert(Event<Tempo>(Tempo(110), 192)), 1u);
  t.erase(Event<Tempo>(Tempo(111), 192));  // not there: nothing
  t.erase(5);
  t.erase(Event<Tempo>(Tempo(110), 192));
  EXPECT_EQ(h.seen, (std::vector<std::string>{"alt 0", "ins 1", "ins 1", "era 1"}));
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].data.tempo, 90);
}

// A tempo travels whole: data2 keeps the low byte, the note-off time the beats per minute.
TEST(ZuzaTempoTrack, TheIteratorPlaysTheFullTempoFromTheNextChange) {
  TempoTrack t;
  t.insert(Event<Tempo>(Tempo(280), 192));
  t.insert(Event<Tempo>(Tempo(40), 384));
  std::unique_ptr<PlayableIterator> it(t.iterator(100));
  ASSERT_TRUE(it->more());
  EXPECT_EQ((*it)->time, 192);
  EXPECT_EQ((*it)->data.word(), 1u + 512u * MidiMeta_Tempo + 131072u * (280 & 255));
  EXPECT_EQ(metaTempo(**it), 280);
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
  it->moveTo(0);
  EXPECT_FALSE(it->more());
}

}  // namespace
