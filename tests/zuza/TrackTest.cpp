#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Track.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace ZUZA;

std::vector<std::pair<Clock, Clock>> Spans(const Track& t) {
  std::vector<std::pair<Clock, Clock>> s;
  for (unsigned i = 0; i < t.size(); ++i) s.push_back({t[i]->start(), t[i]->end()});
  return s;
}

ErrorCode Refusal(Track& t, std::unique_ptr<Part>& p) {
  try {
    t.insert(std::move(p));
  } catch (const TrackError& e) {
    EXPECT_NE(p, nullptr) << "a refused part stays with the caller";
    return e.code;
  }
  return UnknownError;
}

TEST(ZuzaTrack, PartsStayInTimeOrderWithoutOverlap) {
  Track t;
  EXPECT_EQ(t.title(), "Untitled track");
  EXPECT_EQ(t.lastClock(), 0);
  t.insert(200, 300);
  t.insert(0, 100);
  t.insert(100, 200);
  EXPECT_EQ(Spans(t), (std::vector<std::pair<Clock, Clock>>{{0, 100}, {100, 200}, {200, 300}}));
  EXPECT_EQ(t.index(Clock(100)), 1u);
  EXPECT_EQ(t.index(Clock(500)), 3u);
  EXPECT_EQ(t.lastClock(), 300);

  Track u;
  u.insert(0, 96);
  u.insert(96, 192);
  std::unique_ptr<Part> across(new Part(50, 150));
  EXPECT_EQ(Refusal(u, across), PartsOverlap);
  std::unique_ptr<Part> inside(new Part(120, 120));
  EXPECT_EQ(Refusal(u, inside), PartsOverlap);
  auto owned = std::make_unique<Part>(96, 96);
  Part* atStart = owned.get();
  EXPECT_EQ(u.insert(std::move(owned)), atStart);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(u[1], atStart);
  std::unique_ptr<Part> backwards(new Part);
  backwards->setStartEnd(0, 0);
  backwards->setStart(500);  // free parts take any start
  EXPECT_EQ(Refusal(u, backwards), PartTimingError);
  EXPECT_THROW(u.insert(192, 96), TrackError);
  std::unique_ptr<Part> alias(u[0]);  // an owner of a part the track holds
  EXPECT_EQ(Refusal(u, alias), PartAlreadyInserted);
  static_cast<void>(alias.release());
  EXPECT_EQ(u.size(), 3u);
}

// Parts of no length at a part's start, given before and after it, and between parts: kept after
// the others of their start and before the part that reaches past it, so a clock finds the part
// that covers it with one search.
TEST(ZuzaTrack, PartsOfNoLengthLieBeforeThePartOfTheirStart) {
  Track t;
  t.insert(0, 96);
  t.insert(96, 96);
  t.insert(96, 192);
  t.insert(96, 96);
  t.insert(300, 300);
  EXPECT_EQ(Spans(t), (std::vector<std::pair<Clock, Clock>>{{0, 96}, {96, 96}, {96, 96}, {96, 192}, {300, 300}}));
  const struct {
    Clock c;
    unsigned zi;
  } aCases[] = {{0, 0}, {95, 0}, {96, 3}, {150, 3}, {192, 4}, {299, 4}, {300, 5}};
  for (const auto& c : aCases) EXPECT_EQ(t.index(c.c), c.zi) << c.c;
  EXPECT_THROW(t.insert(150, 150), TrackError);
  EXPECT_EQ(t.numPartsBetween(96, 192), 1u);
  EXPECT_EQ(t.numPartsBetween(96, 96), 0u);
}

TEST(ZuzaTrack, MovingAPartOntoItsNeighbourKeepsItWhereItWas) {
  Track t;
  Part* a = t.insert(0, 96);
  t.insert(96, 192);
  try {
    a->setEnd(150);
    FAIL();
  } catch (const TrackError& e) {
    EXPECT_EQ(e.code, PartsOverlap);
  }
  EXPECT_EQ(a->end(), 96);
  EXPECT_EQ(t[0], a);
  EXPECT_THROW(a->setStart(100), PartError);
  a->setStart(50);
  EXPECT_EQ(a->start(), 50);
  delete t[1];
  EXPECT_EQ(t.size(), 1u);
}

// Parts 0-96 and 192-288, each playing one note at part time 10 and one at 100, which lies
// past each part's end and is cut off.
TEST(ZuzaTrack, TheIteratorGivesAbsoluteTimesAndCutsEachPartAtItsEnd) {
  PhraseList list;
  PhraseEdit edit;
  for (Clock c : {10, 100}) edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), c));
  edit.tidy(120);
  Phrase* ph = edit.createPhrase(&list);
  Track t;
  t.insert(0, 96)->setPhrase(ph);
  t.insert(192, 288)->setPhrase(ph);
  std::unique_ptr<PlayableIterator> it(t.iterator(0));
  std::vector<Clock> times;
  for (; it->more(); ++*it)
    if ((*it)->data.status() != 0) times.push_back((*it)->time);
  EXPECT_EQ(times, (std::vector<Clock>{10, 202}));
  it->moveTo(200);
  ++*it;  // the parameters' placeholder
  EXPECT_EQ((*it)->time, 202);
}

TEST(ZuzaTrack, SavedPartsLoadBackAndTheCountLineIsSkipped) {
  Track t;
  t.insert(0, 96);
  t.insert(96, 192);
  std::ostringstream out;
  t.save(out, 0);
  EXPECT_NE(out.str().find("\n    NoParts:2\n    Part\n"), std::string::npos);
  Track u;
  std::istringstream in(out.str());
  SerializableLoadInfo info;
  u.load(in, info);
  EXPECT_EQ(Spans(u), Spans(t));
  EXPECT_TRUE(info.skippedItems);
}

}  // namespace
