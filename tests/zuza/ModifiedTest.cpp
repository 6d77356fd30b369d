// The modified tracker: which changes of a song mark it, once per run of changes, and which
// objects it follows as the song grows and shrinks.
#include "zuza/app/Modified.h"

#include <gtest/gtest.h>

#include "zuza/PhraseEdit.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace ZUZA;
using App::Modified;

// Counts every notice, for setting and clearing the flag alike.
struct ModifiedCount : Listener<App::ModifiedListener> {
  int told = 0;
  void Modified_Altered(Modified*) override { ++told; }
};

// One track with one part playing phrase "P"; the tracker follows it from the start.
struct ModifiedFixture {
  // Declared before the tracker and so destroyed after it, unless a test resets it earlier.
  std::unique_ptr<Song> song = std::make_unique<Song>(1);
  Phrase* phrase;
  Part* part;
  Modified tracker;
  ModifiedCount count;
  // The phrase and part exist before setSong(), so the tracker follows both from the start. The
  // counter is attached last and begins at 0, with nothing counted from the building.
  ModifiedFixture() {
    PhraseEdit edit;
    edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), 0));
    edit.tidy(96);
    phrase = edit.createPhrase(song->phraseList(), "P");
    part = (*song)[0]->insert(0, 96);
    // The part only refers to the phrase; the song's phrase list owns it.
    part->setPhrase(phrase);
    tracker.setSong(song.get());
    count.attach(&tracker);
  }
  Track* track() { return (*song)[0]; }
};

// Solo, repeat and a track's display settings leave the song unmarked, while the display settings
// of a part or phrase mark it. The flag, meter and tempo rows show that the song's own event
// tracks are followed too.
TEST(ZuzaModified, EachKindOfChangeMarksOrDoesNot) {
  struct Row {
    const char* name;
    bool marks;
    std::function<void(ModifiedFixture&)> change;
  };
  const Row rows[] = {
      {"song info", true, [](ModifiedFixture& f) { f.song->setTitle("New"); }},
      {"from", true, [](ModifiedFixture& f) { f.song->setFrom(96); }},
      {"to", true, [](ModifiedFixture& f) { f.song->setTo(768); }},
      {"solo", false, [](ModifiedFixture& f) { f.song->setSoloTrack(0); }},
      {"repeat", false, [](ModifiedFixture& f) { f.song->setRepeat(true); }},
      {"track title", true, [](ModifiedFixture& f) { f.track()->setTitle("Bass"); }},
      {"track filter", true, [](ModifiedFixture& f) { f.track()->filter()->setTranspose(2); }},
      {"track params", true, [](ModifiedFixture& f) { f.track()->params()->setProgram(4); }},
      {"track display", false, [](ModifiedFixture& f) { f.track()->displayParams()->setStyle(2); }},
      {"part end", true, [](ModifiedFixture& f) { f.part->setEnd(192); }},
      {"part repeat", true, [](ModifiedFixture& f) { f.part->setRepeat(48); }},
      {"part filter", true, [](ModifiedFixture& f) { f.part->filter()->setOffset(5); }},
      {"part display", true, [](ModifiedFixture& f) { f.part->displayParams()->setStyle(2); }},
      {"new part", true, [](ModifiedFixture& f) { f.track()->insert(96, 192); }},
      {"new track", true, [](ModifiedFixture& f) { f.song->insert(-1); }},
      {"phrase display", true, [](ModifiedFixture& f) { f.phrase->displayParams()->setStyle(1); }},
      {"flag", true, [](ModifiedFixture& f) { f.song->flagTrack()->insert(Event<Flag>(Flag("x"), 0)); }},
      {"meter", true, [](ModifiedFixture& f) { f.song->timeSigTrack()->insert(Event<TimeSig>(TimeSig(3, 4), 0)); }},
      {"tempo", true, [](ModifiedFixture& f) { f.song->tempoTrack()->erase(0ul); }},
  };
  for (const Row& r : rows) {
    // Each row needs a fresh fixture: once the flag is set, a further change tells nothing and
    // could not be judged.
    ModifiedFixture f;
    r.change(f);
    EXPECT_EQ(f.tracker.modified(), r.marks) << r.name;
    // One notice even where a single call alters the song in more than one way.
    EXPECT_EQ(f.count.told, r.marks ? 1 : 0) << r.name;
  }
}

TEST(ZuzaModified, ARunOfChangesTellsOnceAndClearingStartsAgain) {
  ModifiedFixture f;
  // Ten different values are ten real changes, yet only the first turns the flag from clear to
  // set, and only that is told.
  for (int i = 0; i < 10; ++i) f.part->setRepeat(10 + i);
  EXPECT_EQ(f.count.told, 1);
  f.tracker.setModified(false);
  // Clearing is told as well, so a listener can show the saved state again.
  EXPECT_EQ(f.count.told, 2);
  f.track()->setTitle("again");
  EXPECT_EQ(f.count.told, 3);
  f.tracker.setModified(true);
  // The flag was already set by the title, so setting it again is silent.
  EXPECT_EQ(f.count.told, 3);
}

TEST(ZuzaModified, SetSongClearsTheFlagAndTellsOnlyWhenItWasSet) {
  ModifiedFixture f;
  f.tracker.setSong(nullptr);
  // The flag was clear, so dropping the song leaves it unchanged and there is nothing to tell.
  EXPECT_EQ(f.count.told, 0);
  f.tracker.setModified(true);
  f.tracker.setModified(true);
  EXPECT_EQ(f.count.told, 1);
  f.tracker.setSong(nullptr);
  EXPECT_FALSE(f.tracker.modified());
  // The count goes from 1 to 2 because setSong() had a set flag to clear.
  EXPECT_EQ(f.count.told, 2);
  // The song still exists but is no longer followed, so its changes must not reach the tracker.
  f.track()->setTitle("unfollowed");
  EXPECT_FALSE(f.tracker.modified());
}

TEST(ZuzaModified, ATrackIsFollowedWhileItIsInTheSong) {
  ModifiedFixture f;
  Track* t = f.song->insert(-1);
  // Inserting the track has itself marked the song; without clearing, the title change below would
  // prove nothing.
  f.tracker.setModified(false);
  t->setTitle("Later");
  EXPECT_TRUE(f.tracker.modified());
  f.tracker.setModified(false);
  // remove() hands over ownership. Holding the track in gone keeps t valid for the changes that
  // follow.
  std::unique_ptr<Track> gone = f.song->remove(t);
  EXPECT_TRUE(f.tracker.modified());
  f.tracker.setModified(false);
  t->setTitle("Gone");
  // Neither a new part in the removed track nor a change to that part may reach the tracker.
  t->insert(0, 96)->setEnd(48);
  EXPECT_FALSE(f.tracker.modified());
  gone.reset();
}

TEST(ZuzaModified, OnlyPhrasesPresentAtSetSongCountTheirDisplaySettings) {
  ModifiedFixture f;
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 62, 100), 0));
  Phrase* later = edit.createPhrase(f.song->phraseList(), "Later");
  // Adding a phrase may touch the flag, so it is cleared to judge the display change alone.
  f.tracker.setModified(false);
  later->displayParams()->setStyle(3);
  EXPECT_FALSE(f.tracker.modified());
  // The removed phrase stays alive in gone, and the tracker goes on following it: its display
  // settings still mark the song after it has left the list.
  std::unique_ptr<Phrase> gone = f.song->phraseList()->remove(f.phrase);
  f.tracker.setModified(false);
  f.phrase->displayParams()->setStyle(3);
  EXPECT_TRUE(f.tracker.modified());
  gone.reset();
}

TEST(ZuzaModified, TheSongsDeathLeavesNoSongAndTheFlagAsItWas) {
  ModifiedFixture f;
  f.song->setTitle("x");
  f.song.reset();
  // The tracker forgets the dead song by itself but keeps the flag, so the unsaved state is not
  // lost with it.
  EXPECT_EQ(f.tracker.song(), nullptr);
  EXPECT_TRUE(f.tracker.modified());
  Song other(1);
  f.tracker.setSong(&other);
  // Taking on another song starts clean, even though the flag was still set from the last one.
  EXPECT_FALSE(f.tracker.modified());
  other[0]->setTitle("y");
  EXPECT_TRUE(f.tracker.modified());
  // A clean tracker stays clean while its song is taken apart.
  auto doomed = std::make_unique<Song>(2);
  // Adds a third track holding a part, so the teardown passes through parts as well as tracks.
  doomed->insert(-1)->insert(0, 96);
  f.tracker.setSong(doomed.get());
  const int told = f.count.told;
  doomed.reset();
  EXPECT_FALSE(f.tracker.modified());
  // Destroying tracks and parts must not be taken for edits: no notice is sent, not even one that
  // is undone afterwards.
  EXPECT_EQ(f.count.told, told);
}

}  // namespace
