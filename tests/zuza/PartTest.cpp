/*
 * Checks a part by what its listeners hear, what its iterator plays and what it saves. Phrases are
 * built through an edit and filed in a list, and the part refers to them without owning them.
 */
#include "zuza/Error.h"
#include "zuza/Part.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace ZUZA;

struct PartHeard : Listener<PartListener> {
  void Part_StartAltered(Part*, Clock c) override { seen.push_back("start " + std::to_string(c)); }
  void Part_EndAltered(Part*, Clock c) override { seen.push_back("end " + std::to_string(c)); }
  void Part_PhraseAltered(Part*, Phrase* p) override { seen.push_back(p ? "phrase " + p->title() : "no phrase"); }
  std::vector<std::string> seen;
};

// The notes have no note-offs, so tidy(-1) ends them at the last event's time.
Phrase* Notes(PhraseList& list, std::vector<Clock> times, const std::string& title = "") {
  PhraseEdit edit;
  for (Clock t : times) edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), t));
  edit.tidy(-1);
  return edit.createPhrase(&list, title);
}

// Collects note-on times only. The limit keeps a part that repeats over a long span from yielding
// hundreds of them.
std::vector<Clock> Times(Part& p, Clock from, size_t most) {
  std::unique_ptr<PlayableIterator> it(p.iterator(from));
  std::vector<Clock> t;
  ++*it;  // the parameters' first message, which the track never reads
  for (; it->more() && t.size() < most; ++*it)
    if ((*it)->data.status() == MidiCommand_NoteOn) t.push_back((*it)->time);
  return t;
}

TEST(ZuzaPart, TimesAndPhraseTellTheirListeners) {
  EXPECT_THROW(Part(96, 0), PartError);
  Part p;
  EXPECT_EQ(p.start(), 0);
  EXPECT_EQ(p.end(), 96);
  PartHeard h;
  h.attach(&p);
  p.setStartEnd(0, 192);
  // Sends no notification, as the expected list shows.
  p.setRepeat(-1);
  PhraseList list;
  Phrase* ph = Notes(list, {0}, "Riff");
  p.setPhrase(ph);
  p.setPhrase(nullptr);
  p.setPhrase(ph);
  // Taking the phrase off its list makes the part drop it and say so. A phrase in no list is then
  // refused.
  std::unique_ptr<Phrase> gone = list.remove(ph);
  EXPECT_EQ(h.seen, (std::vector<std::string>{"start 0", "end 192", "phrase Riff", "no phrase", "phrase Riff",
                                              "no phrase"}));
  EXPECT_EQ(p.phrase(), nullptr);
  EXPECT_THROW(p.setPhrase(ph), PartError);
  gone.reset();
}

TEST(ZuzaPart, ARepeatingPartStartsItsPhraseOverEveryRepeat) {
  PhraseList list;
  Phrase* ph = Notes(list, {0, 48, 100});
  Part p(0, 10000);
  p.setPhrase(ph);
  p.setRepeat(96);
  // The note at 100 lies past the repeat length of 96 and is never reached; the second pass gives
  // 96 and 96 + 48 = 144.
  EXPECT_EQ(Times(p, 0, 5), (std::vector<Clock>{0, 48, 96, 144, 192}));
  // Clock 200 falls in the pass that began at 192, so its first note has gone by and 192 + 48 =
  // 240 comes next.
  EXPECT_EQ(Times(p, 200, 2), (std::vector<Clock>{240, 288}));
  EXPECT_EQ(Times(p, 192, 1), std::vector<Clock>{192});
  p.setRepeat(0);
  EXPECT_EQ(Times(p, 0, 9), (std::vector<Clock>{0, 48, 100}));
}

TEST(ZuzaPart, TheParametersComeFirstThroughThePartsFilter) {
  Part p;
  p.params()->setProgram(5);
  // Channel 3 is set on the filter alone, so finding it on the program change shows that the
  // parameters pass through it.
  p.filter()->setChannel(3);
  std::unique_ptr<PlayableIterator> it(p.iterator(0));
  ASSERT_TRUE(it->more());
  EXPECT_EQ((*it)->data.status(), MidiCommand_ProgramChange);
  EXPECT_EQ((*it)->data.channel(), 3);
  ++*it;
  EXPECT_FALSE(it->more());  // no phrase: it ends
}

TEST(ZuzaPart, SavedPartNamesItsPhrase) {
  PhraseList list;
  Part p(0, 384);
  p.setPhrase(Notes(list, {0}, "Phrase"));
  std::ostringstream out;
  p.save(out, 0);
  EXPECT_NE(out.str().find("    Phrase:Phrase\n    Start:0\n    End:384\n    Repeat:0\n}\n"), std::string::npos);
}

}  // namespace
