#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;

Phrase* Make(PhraseList& list, const std::string& title) {
  PhraseEdit edit;
  return edit.createPhrase(&list, title);
}

std::vector<std::string> Titles(const PhraseList& list) {
  std::vector<std::string> t;
  for (unsigned i = 0; i < list.size(); ++i) t.push_back(list[i]->title());
  return t;
}

struct Watch : Listener<PhraseListener>, Listener<PhraseListListener> {
  void Phrase_Reparented(Phrase*) override { seen.push_back("reparented"); }
  void Phrase_TitleAltered(Phrase* p) override { seen.push_back("title " + p->title()); }
  void PhraseList_Removed(PhraseList*, Phrase*) override { seen.push_back("removed"); }
  std::vector<std::string> seen;
};

TEST(ZuzaPhraseList, PhrasesStayInByteOrderOfUniqueTitles) {
  PhraseList list;
  Make(list, "b");
  Phrase* a = Make(list, "a");
  Make(list, "c");
  Make(list, "B");
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"B", "a", "b", "c"}));
  EXPECT_THROW(a->setTitle("a"), PhraseListError);
  a->setTitle("d");
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"B", "b", "c", "d"}));
  EXPECT_EQ(list.index(a), 3u);
  EXPECT_EQ(list.phrase("d"), a);
  EXPECT_EQ(list.phrase("x"), nullptr);
  EXPECT_EQ(list.newPhraseTitle("d"), "d 1");
  PhraseList empty;
  EXPECT_EQ(empty.newPhraseTitle("Phrase"), "Phrase");
}

// Titles found by name through renames, removals and titles taken again, as a map of the same
// steps holds them; the list's table fills with freed slots and grows meanwhile.
TEST(ZuzaPhraseList, ATitleLeadsToItsPhraseThroughRenamesAndRemovals) {
  PhraseList list;
  std::map<std::string, Phrase*> expected;
  for (int i = 0; i < 200; ++i) expected["t" + std::to_string(i)] = Make(list, "t" + std::to_string(i));
  for (int i = 0; i < 200; i += 3) {
    Phrase* p = expected["t" + std::to_string(i)];
    p->setTitle("r" + std::to_string(i));
    expected.erase("t" + std::to_string(i));
    expected["r" + std::to_string(i)] = p;
  }
  for (int i = 1; i < 200; i += 3) {
    list.erase(expected["t" + std::to_string(i)]);
    expected.erase("t" + std::to_string(i));
  }
  // A title let go by a rename or a removal is free for another phrase.
  for (int i = 0; i < 200; i += 6) expected["t" + std::to_string(i)] = Make(list, "t" + std::to_string(i));
  for (int i = 1; i < 200; i += 6) expected["t" + std::to_string(i)] = Make(list, "t" + std::to_string(i));
  ASSERT_EQ(list.size(), expected.size());
  for (int i = 0; i < 200; ++i)
    for (const std::string& t : {"t" + std::to_string(i), "r" + std::to_string(i)}) {
      auto at = expected.find(t);
      EXPECT_EQ(list.phrase(t), at == expected.end() ? nullptr : at->second) << t;
    }
  EXPECT_THROW(Make(list, "r0"), PhraseListError);
}

TEST(ZuzaPhraseList, RefusedInsertionsChangeNothing) {
  PhraseList list, other;
  Make(list, "a");
  Phrase* held = Make(other, "held");
  std::unique_ptr<Phrase> alias(held);  // an owner of a phrase the other list holds
  try {
    list.insert(std::move(alias));
    FAIL();
  } catch (const PhraseListError& e) {
    EXPECT_EQ(e.code, PhraseAlreadyInserted);
  }
  EXPECT_EQ(alias.release(), held);
  std::unique_ptr<Phrase> twin = other.remove(Make(other, "a"));
  try {
    list.insert(std::move(twin));
    FAIL();
  } catch (const PhraseListError& e) {
    EXPECT_EQ(e.code, PhraseNameExists);
  }
  ASSERT_NE(twin, nullptr);  // refused, it stays with the caller
  EXPECT_EQ(twin->parent(), nullptr);
  EXPECT_EQ(Titles(list), std::vector<std::string>{"a"});
  twin->setTitle("");  // a free phrase takes any title
  EXPECT_THROW(list.insert(std::move(twin)), PhraseListError);
}

TEST(ZuzaPhraseList, RemovalTellsThePhraseFirstAndDeletionTellsTheList) {
  PhraseList list;
  Phrase* p = Make(list, "p");
  Phrase* q = Make(list, "q");
  Make(list, "r");
  Watch w;
  w.Listener<PhraseListener>::attach(p);
  w.Listener<PhraseListListener>::attach(&list);
  std::unique_ptr<Phrase> removed = list.remove(p);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"reparented", "removed"}));
  w.seen.clear();
  delete q;
  EXPECT_EQ(w.seen, std::vector<std::string>{"removed"});
  EXPECT_EQ(Titles(list), std::vector<std::string>{"r"});
  removed.reset();
}

TEST(ZuzaPhrase, EventLinesCarryTheNoteOffAndTheNoteName) {
  MidiEvent note(MidiCommand(9, 0, 0, 60, 100), 96, MidiCommand(8, 0, 0, 60, 64), 192);
  EXPECT_EQ(Phrase::eventLine(note), "96:9/60/100/0/0-192:8/60/64/0/0        # C-5");
  EXPECT_EQ(Phrase::eventLine(MidiEvent(MidiCommand(11, 15, 2, 7, 100), 0)), "0:11/7/100/15/2");
  EXPECT_EQ(Phrase::eventLine(MidiEvent(MidiCommand(10, 1, 0, 127, 5), 3)), "3:10/127/5/1/0        # G-10");
}

const char* kSaved =
    "Phrase\n"
    "{\n"
    "    Title:Verse one\n"
    "    DisplayParams\n"
    "    {\n"
    "        Style:1\n"
    "        Colour:255,255,255\n"
    "        Preset:Drums\n"
    "    }\n"
    "    Events\n"
    "    {\n"
    "        96:9/60/100/0/0-192:8/60/64/0/0        # C-5\n"
    "        200:11/7/100/0/0\n"
    "    }\n"
    "}\n";

TEST(ZuzaPhraseList, SavedPhrasesLoadBackUnchanged) {
  std::istringstream in(std::string(kSaved).substr(7));  // the list hands each block after "Phrase"
  PhraseList list;
  SerializableLoadInfo info;
  list.load(in, info);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->displayParams()->presetColour(), 11);
  std::ostringstream out;
  list.save(out, 0);
  EXPECT_EQ(out.str(), kSaved);
  EXPECT_FALSE(info.skippedItems);
  EXPECT_EQ(info.blockCount, 3u);
}

// Times are scaled from the file's resolution to 96 per quarter; lines it cannot read are skipped.
TEST(ZuzaPhraseList, EventTimesAreScaledByTheFilesResolution) {
  struct {
    int ppqn;
    const char* line;
    Clock time, offTime;
    bool loaded, skipped;
  } cases[] = {
      {192, "96:9/60/100/0/0-192:8/60/64/0/0", 48, 96, true, false},
      {96, "96:9/60/100/0/0-192:8/60/64/0/0", 96, 192, true, false},
      {1, "3000000000:11/7/1/0/0", 2147483647, 0, true, false},  // past the clock: held at its end
      {960, "4000000000:11/7/1/0/0", 400000000, 0, true, false},  // the product needs 64 bits
      {96, "96:9/60/100", 0, 0, false, true},
      {96, "96:9/sixty/100/0/0", 0, 0, false, true},
      {96, "96:0/60/100/0/0", 0, 0, false, false},  // no command: dropped quietly
  };
  for (auto& c : cases) {
    std::istringstream in(std::string("{\nTitle:x\nEvents\n{\n") + c.line + "\n}\n}\n");
    PhraseList list;
    SerializableLoadInfo info;
    info.PPQN = c.ppqn;
    list.load(in, info);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->size(), c.loaded ? 1u : 0u) << c.line;
    EXPECT_EQ(info.skippedItems, c.skipped) << c.line;
    if (!c.loaded || list[0]->size() != 1) continue;
    EXPECT_EQ((*list[0])[0].time, c.time) << c.line;
    EXPECT_EQ((*list[0])[0].offTime, c.offTime) << c.line;
  }
}

TEST(ZuzaPhraseList, AResolutionOfZeroOrBelowIsRefused) {
  for (int ppqn : {0, -96}) {
    std::istringstream in("{\nEvents\n{\n96:11/7/1/0/0\n}\n}\n");
    PhraseList list;
    SerializableLoadInfo info;
    info.PPQN = ppqn;
    try {
      list.load(in, info);
      FAIL() << ppqn;
    } catch (const Error& e) {
      EXPECT_EQ(e.code, FileFormatBroken);
    }
    EXPECT_EQ(list.size(), 0u);
  }
}

TEST(ZuzaPhraseList, ABlockWithoutTitleTakesTheFirstFreeOneAndATakenTitleIsRefused) {
  PhraseList list;
  Make(list, "Phrase");
  SerializableLoadInfo info;
  std::istringstream untitled("{\n}\n");
  list.load(untitled, info);
  EXPECT_EQ(list[1]->title(), "Phrase 1");
  std::istringstream taken("{\nTitle:Phrase\n}\n");
  EXPECT_THROW(list.load(taken, info), PhraseListError);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace

namespace {

// The shapes of the song readers' inputs that once took the square of their count, each at two
// sizes: the results must be what one insertion at a time in the order given would leave.
TEST(ZuzaPhraseList, LargeInputsInAnyOrderLeaveWhatInsertingEachInTurnWould) {
  for (const unsigned n : {7u, 3000u}) {
    // Phrases without titles take the first free number, also after one in the middle goes.
    PhraseList list;
    for (unsigned i = 0; i < n; ++i) Make(list, "");
    ASSERT_EQ(list.size(), n);
    EXPECT_TRUE(list.phrase("Phrase") && list.phrase("Phrase " + std::to_string(n - 1)));
    list.erase(list.phrase("Phrase 3"));
    EXPECT_EQ(Make(list, "")->title(), "Phrase 3");
    EXPECT_EQ(Make(list, "")->title(), "Phrase " + std::to_string(n));
    const std::vector<std::string> titles = Titles(list);
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end())) << n;
    EXPECT_EQ(list.index(list.phrase("Phrase 3")), static_cast<unsigned>(std::find(titles.begin(), titles.end(), "Phrase 3") - titles.begin()));

    // Notes last first, and notes of one time in the order given.
    PhraseEdit edit;
    std::vector<MidiEvent> events;
    for (unsigned i = n; i > 0; --i) events.push_back(MidiEvent(MidiCommand(MidiCommand_NoteOn, 0, 0, 60 + i % 12, 100), static_cast<Clock>(i * 10)));
    events.push_back(MidiEvent(MidiCommand(MidiCommand_NoteOn, 0, 0, 1, 100), 10));
    edit.insert(events);
    ASSERT_EQ(edit.size(), n + 1);
    for (unsigned i = 1; i < edit.size(); ++i) ASSERT_LE(edit[i - 1].time, edit[i].time) << n;
    EXPECT_EQ(edit[0].data.data1(), 60 + 1u % 12);
    EXPECT_EQ(edit[1].data.data1(), 1u);
  }
}

}  // namespace
