/*
 * Feeds raw MIDI events into an edit buffer and checks what comes out of it. Inserting keeps the
 * events in time order, tidying folds each note-off into its note-on, and the result is filed in a
 * phrase list as a copy or by giving the events away. Further tests follow the notifications and
 * the selection while the buffer changes.
 */
#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZUZA;

MidiEvent On(Clock t, unsigned note, unsigned vel = 100, int ch = 0) { return MidiEvent(MidiCommand(9, ch, 0, note, vel), t); }
MidiEvent Off(Clock t, unsigned note, unsigned vel = 64, int ch = 0) { return MidiEvent(MidiCommand(8, ch, 0, note, vel), t); }
MidiEvent Cc(Clock t, unsigned ctl, unsigned val, int ch = 0) { return MidiEvent(MidiCommand(11, ch, 0, ctl, val), t); }

// What tidying leaves, one text per event: "time note-on note end offvelocity" or "time kind".
std::string Describe(const MidiEvent& e) {
  // After tidying, a note carries its end in offTime and its note-off in offData, so one event
  // describes the whole note. The "bad-off" mark makes a case fail if offData holds some other
  // kind of message.
  std::string s = std::to_string(e.time) + " ";
  if (e.data.isNoteOn())
    return s + "on " + std::to_string(e.data.data1()) + " to " + std::to_string(e.offTime) + " v" +
           std::to_string(e.offData.data2()) + (e.offData.isNoteOff() ? "" : " bad-off");
  return s + "st" + std::to_string(e.data.status()) + " " + std::to_string(e.data.data1());
}

// Events go in as listed and are tidied once. An end of -1 stands for the time of the last event;
// any other value is the clock at which unfinished notes end.
std::vector<std::string> Tidied(const std::vector<MidiEvent>& in, Clock end) {
  PhraseEdit edit(16);
  for (auto& e : in) edit.insert(e);
  edit.tidy(end);
  std::vector<std::string> out;
  for (unsigned i = 0; i < edit.size(); ++i) out.push_back(Describe(edit[i]));
  return out;
}

// In the sustain case the pedal goes down at 0, the key is released at 48 and the pedal at 192, so
// the note runs to 192 and both pedal events disappear. When a key is struck twice before any
// note-off, the first note-off ends the first note: strikes at 0 and 10 with releases at 20 and 30
// give 0-20 and 10-30. Events before 0 move to 0, and of two settings of the same controller there
// just one is left.
TEST(ZuzaPhraseEdit, TidyTurnsRawStreamsIntoNotesThatCarryTheirNoteOff) {
  struct {
    const char* what;
    std::vector<MidiEvent> in;
    Clock end;
    std::vector<std::string> out;
  } cases[] = {
      {"pair", {On(0, 60), Off(96, 60)}, -1, {"0 on 60 to 96 v64"}},
      {"lone note ends at the clock with its own velocity", {On(0, 62, 90)}, 384, {"0 on 62 to 384 v90"}},
      {"clock -1 is the last event", {On(0, 62, 90), Cc(192, 7, 100)}, -1, {"0 on 62 to 192 v90", "192 st11 7"}},
      {"before the start", {Cc(-60, 7, 1), Cc(-48, 7, 2), On(-10, 60), Off(50, 60)}, -1,
       {"0 st11 7", "0 on 60 to 50 v64"}},
      {"stray note-off dropped", {Off(0, 61), On(10, 60), Off(20, 60)}, -1, {"10 on 60 to 20 v64"}},
      {"velocity 0 ends a note", {On(0, 60), On(48, 60, 0)}, -1, {"0 on 60 to 48 v0"}},
      {"repeated key pairs in order", {On(0, 60), On(10, 60), Off(20, 60), Off(30, 60)}, -1,
       {"0 on 60 to 20 v64", "10 on 60 to 30 v64"}},
      {"drum steps: note-off before the next note-on", {On(0, 36), Off(96, 36), On(96, 36), Off(192, 36)}, -1,
       {"0 on 36 to 96 v64", "96 on 36 to 192 v64"}},
      {"sustain holds the note to the pedal's release", {Cc(0, 64, 127), On(0, 60), Off(48, 60), Cc(192, 64, 0)}, -1,
       {"0 on 60 to 192 v64"}},
      {"sustain without release ends at the clock", {Cc(0, 64, 127), On(0, 60), Off(48, 60)}, 384,
       {"0 on 60 to 384 v64"}},
      {"sustain-off without sustain-on is removed", {On(0, 60), Off(48, 60), Cc(96, 64, 0)}, -1, {"0 on 60 to 48 v64"}},
      {"each channel's note-off ends its own note",
       {On(0, 60, 100, 0), On(240, 60, 90, 1), Off(480, 60, 1, 1), Off(960, 60, 2, 0)}, -1,
       {"0 on 60 to 960 v2", "240 on 60 to 480 v1"}},
      {"keys interleaved each pair with their own, in time order",
       {On(0, 62), On(0, 60), On(24, 62), Off(30, 60), Off(40, 62), Off(50, 62), Off(60, 60)}, -1,
       {"0 on 62 to 40 v64", "0 on 60 to 30 v64", "24 on 62 to 50 v64"}},
  };
  for (auto& c : cases) EXPECT_EQ(Tidied(c.in, c.end), c.out) << c.what;
}

// Many keys sounding at once, on two ports, their note-offs in the reverse order: each note ends at
// its own key's note-off on its own port, however many keys wait together.
TEST(ZuzaPhraseEdit, TidyPairsEachOfManyWaitingKeysOnEachPortWithItsOwnNoteOff) {
  PhraseEdit edit(256);
  constexpr int kKeys = 40;
  for (int port = 0; port < 2; ++port)
    for (int k = 0; k < kKeys; ++k)
      edit.insert(MidiEvent(MidiCommand(9, k % 3, port, 40 + static_cast<unsigned>(k), 100), port));
  // The last key struck is released first. Key 79 ends at 1000 and key 40 at 1390, plus 1 on the
  // second port, and the release velocity is the key's own index, so a note paired with the wrong
  // note-off shows in both its end and its velocity.
  for (int k = kKeys - 1; k >= 0; --k)
    for (int port = 0; port < 2; ++port) {
      const Clock t = 1000 + 10 * (kKeys - 1 - k) + port;
      edit.insert(MidiEvent(MidiCommand(8, k % 3, port, 40 + static_cast<unsigned>(k), static_cast<unsigned>(k)), t));
    }
  edit.tidy(-1);
  // 160 events went in; each note-off has been folded into its note, which leaves 80.
  ASSERT_EQ(edit.size(), 2u * kKeys);
  for (unsigned i = 0; i < edit.size(); ++i) {
    const MidiEvent& e = edit[i];
    const int k = static_cast<int>(e.data.data1()) - 40;
    SCOPED_TRACE("key " + std::to_string(e.data.data1()) + " port " + std::to_string(e.data.port));
    EXPECT_TRUE(e.data.isNoteOn());
    EXPECT_EQ(e.offTime, 1000 + 10 * (kKeys - 1 - k) + e.data.port);
    EXPECT_EQ(e.offData.port, e.data.port);
    EXPECT_EQ(e.offData.data2(), static_cast<unsigned>(k));
  }
}

TEST(ZuzaPhraseEdit, TheSustainPedalOnlyHoldsNotesOfItsChannel) {
  // The pedal is down on channel 0 and the note sounds on channel 1, so it ends at its own
  // note-off at 48 and not at the pedal's release at 192.
  EXPECT_EQ(Tidied({Cc(0, 64, 127, 0), On(0, 60, 100, 1), Off(48, 60, 64, 1), Cc(192, 64, 0, 0)}, -1),
            std::vector<std::string>{"0 on 60 to 48 v64"});
  // Another channel's pedal-up does not release it: no hung note, and the right length.
  EXPECT_EQ(Tidied({Cc(0, 64, 127, 0), On(0, 60), Off(48, 60), Cc(100, 64, 0, 1), Cc(192, 64, 0, 0)}, -1),
            std::vector<std::string>{"0 on 60 to 192 v64"});
}

// Records the notifications of one buffer in order.
struct Log : Listener<PhraseEditListener> {
  void PhraseEdit_Reset(PhraseEdit*) override { seen.push_back("reset"); }
  void PhraseEdit_Inserted(PhraseEdit*, unsigned long i) override { seen.push_back("ins " + std::to_string(i)); }
  void PhraseEdit_Erased(PhraseEdit*, unsigned long i) override { seen.push_back("era " + std::to_string(i)); }
  void PhraseEdit_Modified(PhraseEdit*, bool m) override { seen.push_back(m ? "mod" : "clean"); }
  void PhraseEdit_Tidied(PhraseEdit*) override { seen.push_back("tidy"); }
  std::vector<std::string> seen;
};

// Events at equal times keep the order in which they were inserted, so the second event at 96 goes
// to index 2, behind the first.
TEST(ZuzaPhraseEdit, InsertKeepsTimeOrderAndPutsEqualTimesLast) {
  PhraseEdit edit;
  Log log;
  log.attach(&edit);
  MidiEvent first = Cc(96, 1, 1), second = Cc(96, 1, 2);
  edit.insert(first);
  edit.insert(Cc(0, 1, 0));
  edit.insert(second);
  edit.insert(MidiEvent());  // no command: nothing at all
  ASSERT_EQ(edit.size(), 3u);
  EXPECT_EQ(edit[0].time, 0);
  EXPECT_EQ(edit[1].data.data2(), 1u);
  EXPECT_EQ(edit[2].data.data2(), 2u);
  // "mod" appears once because only a change of the modified state is reported; the later
  // insertions find it already set.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"ins 0", "mod", "ins 0", "ins 2"}));
  log.seen.clear();
  edit.erase(Cc(50, 1, 1));  // not stored: no erasure, still modified (already)
  edit.erase(second);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"era 2"}));
  log.seen.clear();
  edit.reset();
  edit.reset();
  // The second reset is still announced, but "clean" is not repeated, since the buffer was already
  // unmodified.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"reset", "clean", "reset"}));
  EXPECT_EQ(edit.size(), 0u);
}

TEST(ZuzaPhraseEdit, TheSelectionFollowsInsertionsAndErasures) {
  PhraseEdit edit;
  for (int t = 10; t <= 50; t += 10) edit.insert(Cc(t, 1, 0));
  // The end of the range is exclusive: (1, 4) selects indexes 1 to 3.
  edit.selectRange(1, 4);
  ASSERT_TRUE(edit.isSelection());
  EXPECT_EQ(edit.firstSelectionIndex(), 1u);
  EXPECT_EQ(edit.lastSelectionIndex(), 3u);
  // An insertion ahead of the selection moves both its ends up by one, from 1-3 to 2-4, so the
  // same events stay selected.
  edit.insert(Cc(0, 1, 0));  // lands at 0
  EXPECT_EQ(edit.firstSelectionIndex(), 2u);
  EXPECT_EQ(edit.lastSelectionIndex(), 4u);
  edit.insert(Cc(60, 1, 0));  // after the selection
  EXPECT_EQ(edit.lastSelectionIndex(), 4u);
  edit.deselect(2);
  EXPECT_EQ(edit.firstSelectionIndex(), 3u);
  // An empty range and an index past the end both change nothing, so the selection still begins at
  // 3.
  edit.selectRange(2, 2);
  edit.select(99);
  EXPECT_EQ(edit.firstSelectionIndex(), 3u);
  edit.eraseSelection();
  EXPECT_FALSE(edit.isSelection());
  // Seven events were stored and the two selected ones, at 3 and 4, are gone.
  EXPECT_EQ(edit.size(), 5u);
  for (unsigned i = 0; i < edit.size(); ++i) EXPECT_FALSE(edit[i].data.selected());
}

TEST(ZuzaPhraseEdit, CreatePhraseFilesACopyUnderAFreeTitle) {
  PhraseList list;
  PhraseEdit edit;
  edit.insert(On(0, 60));
  edit.tidy(96);
  edit.createPhrase(&list, "Phrase");
  edit.createPhrase(&list, "Phrase 1");
  // With no title given, a free one is found: "Phrase" and "Phrase 1" are taken, so the result is
  // "Phrase 2".
  Phrase* p = edit.createPhrase(&list);
  EXPECT_EQ(p->title(), "Phrase 2");
  EXPECT_EQ(p->parent(), &list);
  ASSERT_EQ(p->size(), 1u);
  EXPECT_EQ((*p)[0].offTime, 96);
  try {
    edit.createPhrase(&list, "Phrase 1");
    FAIL() << "a taken title must be refused";
  } catch (const PhraseListError& e) {
    EXPECT_EQ(e.code, PhraseNameExists);
  }
  // The refused call added no phrase, and the edit still holds its note, because createPhrase
  // copies the events.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(edit.size(), 1u);
}

// An edit about to end gives its events to the phrase; refused, it keeps them.
TEST(ZuzaPhraseEdit, TakePhraseGivesTheEventsOrKeepsThemWhenRefused) {
  PhraseList list;
  PhraseEdit edit;
  edit.insert(On(0, 60));
  edit.insert(On(48, 64));
  edit.tidy(96);
  edit.createPhrase(&list, "Taken");
  try {
    edit.takePhrase(&list, "Taken");
    FAIL() << "a taken title must be refused";
  } catch (const PhraseListError& e) {
    EXPECT_EQ(e.code, PhraseNameExists);
  }
  EXPECT_EQ(list.size(), 1u);
  // The refusal has to come before the events are handed over, or a taken title would cost the
  // caller the whole edit.
  ASSERT_EQ(edit.size(), 2u);
  Phrase* p = edit.takePhrase(&list, "");
  EXPECT_EQ(p->title(), "Phrase");
  EXPECT_EQ(p->parent(), &list);
  ASSERT_EQ(p->size(), 2u);
  EXPECT_EQ((*p)[1].time, 48);
  // Neither note had a note-off, so tidy(96) ended both at 96, and those ends travel with the
  // events.
  EXPECT_EQ((*p)[1].offTime, 96);
  // An empty edit shows that the events were given away, where createPhrase would have left them
  // in place.
  EXPECT_EQ(edit.size(), 0u);
}

}  // namespace
