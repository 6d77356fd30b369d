#include "zuza/Util.h"

#include <gtest/gtest.h>

#include "zuza/Part.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/Track.h"

#include <climits>

namespace {

using namespace ZUZA;

// Note names of the sequencer's text form: octaves counted from note 0 as octave 0.
TEST(ZuzaUtil, NoteNamesCountOctavesFromNoteZero) {
  struct {
    int note;
    const char* name;
  } cases[] = {{60, "C-5"}, {0, "C-0"}, {127, "G-10"}, {61, "C#-5"}, {69, "A-5"}, {11, "B-0"}, {-1, ""}, {128, ""}};
  for (auto& c : cases) EXPECT_EQ(Util::numberToNote(c.note), c.name) << c.note;
}

// muldiv against the exact 64-bit product, rounded half up: the product may pass 32 bits when the
// quotient fits; a non-positive a or c answers 0.
TEST(ZuzaUtil, MuldivMatchesTheExactProduct) {
  struct {
    int a, b, c;
  } cases[] = {{96, 500000, 96}, {1, 1, 3},    {1, 2, 3},       {1, 1, 2},          {200000, 600000, 96},
               {500, 120, 625},  {192, 625, 120}, {65535, 65537, 3}, {INT_MAX, 96, 625}, {12345, 54321, 7}};
  for (auto& k : cases) {
    long long p = static_cast<long long>(k.a) * k.b;
    long long q = p / k.c + ((p % k.c) * 2 >= k.c ? 1 : 0);
    EXPECT_EQ(Util::muldiv(k.a, k.b, k.c), q) << k.a << "*" << k.b << "/" << k.c;
  }
  EXPECT_EQ(Util::muldiv(200000, 600000, 96), 1250000000);
  EXPECT_EQ(Util::muldiv(0, 5, 1), 0);
  EXPECT_EQ(Util::muldiv(-4, 5, 1), 0);
  EXPECT_EQ(Util::muldiv(500, 120, 0), 0);   // tempo 0 from a file
  EXPECT_EQ(Util::muldiv(500, 120, -625), 0);
}

// Note names back to numbers: C-5 is middle C (60) in the sequencer's octave count.
TEST(ZuzaUtil, NoteNamesReadBackAndClamp) {
  struct {
    const char* name;
    int number;
  } cases[] = {{"C-5", 60}, {"c#5", 61}, {"Db-5", 61}, {"G#-4", 56}, {"A-5", 69}, {"B-10", 127},
               {"Cb-0", 0}, {"H-3", 36},  {"", 0},      {"E", 4},     {"g-99999999999999", 127}, {"C--3", 36}};
  for (auto& k : cases) EXPECT_EQ(Util::noteToNumber(k.name), k.number) << k.name;
  for (int n = 0; n < 128; ++n) EXPECT_EQ(Util::noteToNumber(Util::numberToNote(n)), n) << n;
}

// ---- Phrases and part ranges ----

Phrase* utilTestPhrase(Song& song, const std::string& title, const std::vector<MidiEvent>& events) {
  PhraseEdit edit;
  for (const MidiEvent& e : events) edit.insert(e);
  return edit.createPhrase(song.phraseList(), title);
}

MidiEvent utilTestNote(Clock t, int channel, int note) {
  return MidiEvent(MidiCommand(MidiCommand_NoteOn, channel, 0, note, 100), t,
                   MidiCommand(MidiCommand_NoteOff, channel, 0, note, 0), t + 48);
}

TEST(ZuzaUtil, SubtractTakesOneEventPerTimeAndExplodeSplitsChannels) {
  Song song(1);
  Phrase* two = utilTestPhrase(song, "two", {utilTestNote(96, 0, 60), utilTestNote(96, 0, 64)});
  Phrase* one = utilTestPhrase(song, "one", {utilTestNote(96, 3, 70)});
  PhraseEdit edit;
  Util::Phrase_Subtract(two, one, &edit);
  EXPECT_EQ(edit.size(), 1u);
  Util::Phrase_Add(two, one, &edit);
  EXPECT_EQ(edit.size(), 3u);

  Phrase* mixed = utilTestPhrase(song, "mixed", {utilTestNote(0, 0, 60), utilTestNote(96, 9, 36), utilTestNote(192, 5, 50)});
  unsigned before = song.phraseList()->size();
  Util::Phrase_Explode(mixed, "part", (1 << 0) | (1 << 1) | (1 << 9), false, &song);
  EXPECT_EQ(song.phraseList()->size(), before + 2);
}

// Merging reads every playable from its beginning: the events of both parts at their times within
// the part, in time order; replacing a phrase moves every part that played it, and only those.
TEST(ZuzaUtil, MergeTakesThePartsAsTheyPlayAndReplaceMovesOnlyThePhrasesParts) {
  Song song(2);
  Phrase* riff = utilTestPhrase(song, "riff", {utilTestNote(96, 0, 60)});
  Phrase* bass = utilTestPhrase(song, "bass", {utilTestNote(0, 1, 36), utilTestNote(48, 1, 38)});
  Phrase* other = utilTestPhrase(song, "other", {utilTestNote(0, 2, 70)});
  Part* a = song[0]->insert(384, 768);
  a->setPhrase(riff);
  Part* b = song[1]->insert(0, 384);
  b->setPhrase(bass);
  Part* c = song[1]->insert(384, 768);
  c->setPhrase(riff);
  PhraseEdit edit;
  Util::Phrase_Merge({a, b}, &edit);
  const struct {
    Clock time;
    int note;
  } kWant[] = {{0, 36}, {48, 38}, {96, 60}};
  ASSERT_EQ(edit.size(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(edit[i].time, kWant[i].time) << i;
    EXPECT_EQ(edit[i].data.data1(), kWant[i].note) << i;
  }
  PhraseEdit none;
  Util::Phrase_Merge({}, &none);
  EXPECT_EQ(none.size(), 0u);

  Util::Song_ReplacePhrase(&song, riff, other);
  EXPECT_EQ(a->phrase(), other);
  EXPECT_EQ(b->phrase(), bass);
  EXPECT_EQ(c->phrase(), other);
  std::vector<Part*> vParts;
  Util::Song_SearchForPhrase(&song, riff, vParts);
  EXPECT_TRUE(vParts.empty());
}

struct qvRange {
  Clock start, end;
};

void utilTestExpectParts(const Track& t, const std::vector<qvRange>& want) {
  ASSERT_EQ(t.size(), want.size());
  for (unsigned i = 0; i < want.size(); ++i) {
    EXPECT_EQ(t[i]->start(), want[i].start) << i;
    EXPECT_EQ(t[i]->end(), want[i].end) << i;
  }
}

TEST(ZuzaUtil, RemovingARangeInsideOnePartSplitsItAndUndoJoinsIt) {
  Song song(1);
  Track* t = song[0];
  t->insert(0, 400);
  std::vector<std::unique_ptr<Part>> removed;
  Clock oldEnd = 0, oldStart = 0;
  std::unique_ptr<Part> copy;
  Util::Track_RemoveParts(t, 100, 200, &removed, oldEnd, oldStart, copy);
  utilTestExpectParts(*t, {{0, 100}, {200, 400}});
  EXPECT_EQ(oldEnd, 400);
  EXPECT_EQ(oldStart, -2);
  EXPECT_EQ(copy, nullptr);  // the track has it
  Part* second = (*t)[1];
  EXPECT_EQ(second->filter()->offset(), 200);  // the copy plays the phrase on from pulse 200
  Util::Track_UnremoveParts(t, 100, 200, &removed, oldEnd, oldStart, copy);
  utilTestExpectParts(*t, {{0, 400}});
  ASSERT_EQ(copy.get(), second);  // back off the track, kept for a redo
  EXPECT_EQ(copy->parent(), nullptr);
  Util::Track_RemoveParts(t, 100, 200, &removed, oldEnd, oldStart, copy);
  EXPECT_EQ((*t)[1], second);  // the redo puts the same part back
  EXPECT_EQ(copy, nullptr);
}

TEST(ZuzaUtil, RemovingARangeAcrossPartsAndUndoRestoresStartsAndOffsets) {
  Song song(1);
  Track* t = song[0];
  t->insert(0, 150);
  Part* middle = t->insert(150, 250);
  Part* last = t->insert(250, 400);
  last->filter()->setOffset(10);
  std::vector<std::unique_ptr<Part>> removed;
  Clock oldEnd = 0, oldStart = 0;
  std::unique_ptr<Part> copy;
  Util::Track_RemoveParts(t, 100, 300, &removed, oldEnd, oldStart, copy);
  utilTestExpectParts(*t, {{0, 100}, {300, 400}});
  EXPECT_EQ(oldEnd, 150);
  EXPECT_EQ(oldStart, 250);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].get(), middle);
  EXPECT_EQ(last->filter()->offset(), 60);
  Util::Track_UnremoveParts(t, 100, 300, &removed, oldEnd, oldStart, copy);
  utilTestExpectParts(*t, {{0, 150}, {150, 250}, {250, 400}});
  EXPECT_TRUE(removed.empty());
  // Back as it was: the offset too, or the part would sound 50 pulses early.
  EXPECT_EQ(last->filter()->offset(), 10);
}

TEST(ZuzaUtil, RemovingARangeWithoutAListDestroysTheParts) {
  Song song(1);
  Track* t = song[0];
  t->insert(0, 96);
  t->insert(96, 192);
  t->insert(192, 288);
  Util::Track_RemoveParts(t, 96, 192);
  utilTestExpectParts(*t, {{0, 96}, {192, 288}});
  Util::Track_RemoveParts(t, 1000, 2000);  // nothing after the range's start
  utilTestExpectParts(*t, {{0, 96}, {192, 288}});
}

}  // namespace
