// The song and track commands: which positions are valid, what sorting does to the order and
// the selection, and what gluing and snipping do to parts and their offsets.
#include "zuza/cmd/SongCommands.h"

#include <gtest/gtest.h>

#include "zuza/app/Selection.h"

#include <string>
#include <vector>

namespace {

using namespace ZUZA;
using Cmd::Track_Sort;

// Joins the titles without separators; with titles of one letter the result reads as the track
// order, such as "ABD".
std::string SongCmdTitles(const Song& s) {
  std::string out;
  for (unsigned i = 0; i < s.size(); ++i) out += s[i]->title();
  return out;
}

// Writes each part as start-end, with "@offset" added only when the offset is not 0, so "48-96@48"
// is a part that plays from 48 into its phrase.
std::string SongCmdSpans(const Track* t) {
  std::string out;
  for (unsigned i = 0; i < t->size(); ++i) {
    const Part* p = (*t)[i];
    out += (i ? " " : "") + std::to_string(p->start()) + "-" + std::to_string(p->end());
    if (p->filter()->offset()) out += "@" + std::to_string(p->filter()->offset());
  }
  return out;
}

// A song whose tracks are titled by the letters given.
struct SortSong {
  Song song;
  explicit SortSong(const std::string& titles) : song(static_cast<int>(titles.size())) {
    for (unsigned i = 0; i < titles.size(); ++i) song[i]->setTitle(std::string(1, titles[i]));
  }
};

TEST(ZuzaSongInsertTrack, OnePastTheEndAppendsTwoPastDoesNothing) {
  Song s(2);
  // With two tracks, index 2 is the end of the list and appends. Index 4 further down would leave
  // a gap, so neither execute nor undo changes the song.
  Cmd::Song_InsertTrack append(&s, 2);
  append.execute();
  EXPECT_EQ(s.size(), 3u);
  append.undo();
  EXPECT_EQ(s.size(), 2u);
  Cmd::Song_InsertTrack beyond(&s, 4);
  beyond.execute();
  beyond.undo();
  EXPECT_EQ(s.size(), 2u);
}

TEST(ZuzaSongRemoveTrack, UndoPutsTheSameTrackBackAtItsIndex) {
  SortSong f("ABCD");
  Track* c = f.song[2];
  Cmd::Song_RemoveTrack byIndex(&f.song, 2u);
  byIndex.execute();
  EXPECT_EQ(SongCmdTitles(f.song), "ABD");
  EXPECT_EQ(c->parent(), nullptr);
  byIndex.undo();
  // Compares pointers: undo puts back the very track that was removed and not a copy, so pointers
  // held elsewhere still fit.
  EXPECT_EQ(f.song[2], c);
  Track loose;
  Cmd::Song_RemoveTrack nowhere(&loose);
  nowhere.execute();
  nowhere.undo();
  EXPECT_EQ(SongCmdTitles(f.song), "ABCD");
}

// A track or part the command holds off the song goes with the command; one it put back stays.
TEST(ZuzaSongRemoveTrack, TheCommandFreesWhatItHoldsOffTheSongAndNothingElse) {
  // Counts the tracks and parts that are destroyed while it listens to them.
  struct Gone : Listener<TrackListener>, Listener<PartListener> {
    int tracks = 0, parts = 0;
    void Notifier_Deleted(Track*) override { ++tracks; }
    void Notifier_Deleted(Part*) override { ++parts; }
  } gone;
  // The song is declared after gone and so is destroyed before it, which keeps the listener alive
  // while the song's remaining tracks and parts go.
  SortSong f("ABC");
  f.song[0]->insert(std::make_unique<Part>(0, 96));
  f.song[0]->insert(std::make_unique<Part>(96, 192));
  gone.Listener<TrackListener>::attach(f.song[1]);
  gone.Listener<TrackListener>::attach(f.song[2]);
  gone.Listener<PartListener>::attach((*f.song[0])[0]);
  gone.Listener<PartListener>::attach((*f.song[0])[1]);
  {
    // Takes B off the song and keeps it, so B is the one track destroyed at the end of the block.
    Cmd::Song_RemoveTrack held(&f.song, 1u);
    held.execute();
    // With B gone, index 1 is now C. It is put back by undo and must survive its command.
    Cmd::Song_RemoveTrack putBack(&f.song, 1u);
    putBack.execute();
    putBack.undo();
    // The part from 96 to 192 stays with this command and is the one part counted as destroyed.
    Cmd::Track_RemovePart part(f.song[0], 1u);
    part.execute();
    Cmd::Track_Snip snip(f.song[0], 48);
    snip.execute();
    // Snips the part 0-48 left by the command before and undoes it, so the final spans show only
    // the cut at 48.
    Cmd::Track_Snip unsnipped(f.song[0], 24);
    unsnipped.execute();
    unsnipped.undo();
  }
  EXPECT_EQ(gone.tracks, 1);
  EXPECT_EQ(gone.parts, 1);
  EXPECT_EQ(SongCmdTitles(f.song), "AC");
  EXPECT_EQ(SongCmdSpans(f.song[0]), "0-48 48-96@48");
}

TEST(ZuzaTrackSort, ByTitleUndoesAndKeepsTheSelection) {
  SortSong f("BAC");
  App::TrackSelection sel;
  Track* b = f.song[0];
  Track* c = f.song[2];
  sel.select(c, true);
  sel.select(b, true);
  // The sort gets the selection because moving tracks takes them off the song for a moment, and a
  // track that leaves the song also leaves the selection.
  Track_Sort sort(&f.song, Track_Sort::ByTitle, Track_Sort::Ascending, &sel);
  sort.execute();
  EXPECT_EQ(SongCmdTitles(f.song), "ABC");
  EXPECT_TRUE(sel.isSelected(b) && sel.isSelected(c));
  EXPECT_EQ(sel.size(), 2u);
  sort.undo();
  EXPECT_EQ(SongCmdTitles(f.song), "BAC");
  EXPECT_TRUE(sel.isSelected(b) && sel.isSelected(c));
  Track_Sort down(&f.song, Track_Sort::ByTitle, Track_Sort::Descending);
  down.execute();
  EXPECT_EQ(SongCmdTitles(f.song), "CBA");
}

TEST(ZuzaTrackSort, KeysAndOrdersPlaceTiesAsTheSelectionSortDoes) {
  struct Row {
    const char* name;
    Track_Sort::SortBy by;
    Track_Sort::SortOrder order;
    const char* expect;
  };
  // Tracks A..E: channels 2 0 5 5 1, parts 0 2 1 0 3, C and E selected, B muted. The sort swaps
  // the candidate into place, so it is not stable: the orders were worked out by hand, swap by swap.
  const Row rows[] = {
      {"selected first", Track_Sort::BySelected, Track_Sort::Ascending, "CEADB"},
      {"selected last", Track_Sort::BySelected, Track_Sort::Descending, "DABEC"},
      {"channel descending, the later of two equal first", Track_Sort::ByChannel, Track_Sort::Descending, "DCAEB"},
      {"channel ascending", Track_Sort::ByChannel, Track_Sort::Ascending, "BEADC"},
      {"size", Track_Sort::BySize, Track_Sort::Ascending, "ADCBE"},
      {"muted: filter on sorts after", Track_Sort::ByMuted, Track_Sort::Ascending, "BACDE"},
      {"an unknown key sorts by title", static_cast<Track_Sort::SortBy>(9), Track_Sort::Descending, "EDCBA"},
  };
  // Channel descending, swap by swap: of the two 5s the later, D, changes places with A, giving
  // DBCAE; C then gives DCBAE, A gives DCABE and E gives DCAEB. Ascending, the earlier of two
  // equals wins: BACDE, BECDA, BEADC, and D stays before C.
  for (const Row& r : rows) {
    SortSong f("ABCDE");
    const int channels[] = {2, 0, 5, 5, 1};
    const int parts[] = {0, 2, 1, 0, 3};
    for (unsigned i = 0; i < 5; ++i) {
      f.song[i]->filter()->setChannel(channels[i]);
      for (int k = 0; k < parts[i]; ++k) f.song[i]->insert(k * 96, k * 96 + 96);
    }
    // Muting is the track filter's status switched off.
    f.song[1]->filter()->setStatus(false);
    App::TrackSelection sel;
    // The selection is set in each row, but only the BySelected rows let it decide the order.
    sel.select(f.song[2], true);
    sel.select(f.song[4], true);
    Track_Sort sort(&f.song, r.by, r.order, &sel);
    sort.execute();
    EXPECT_EQ(SongCmdTitles(f.song), r.expect) << r.name;
  }
}

TEST(ZuzaTrackGlue, OnlyAdjacentPartsGlueAndUndoBringsBackTheSameLaterPart) {
  Song s(1);
  Track* t = s[0];
  t->insert(0, 96);
  Part* later = t->insert(96, 192);
  t->insert(200, 300);
  EXPECT_FALSE(Cmd::Track_Glue::valid(t, 50));   // inside the first part
  EXPECT_FALSE(Cmd::Track_Glue::valid(t, 250));  // its predecessor ends before it starts
  EXPECT_FALSE(Cmd::Track_Glue::valid(t, 400));  // past every part
  Cmd::Track_Glue gap(t, 250);
  gap.execute();
  EXPECT_EQ(SongCmdSpans(t), "0-96 96-192 200-300");
  // Time 100 lies in the part 96-192, whose predecessor ends exactly at 96, so the two become
  // 0-192.
  Cmd::Track_Glue glue(t, 100);
  glue.execute();
  EXPECT_EQ(SongCmdSpans(t), "0-192 200-300");
  glue.undo();
  EXPECT_EQ(SongCmdSpans(t), "0-96 96-192 200-300");
  // The command keeps the later part while it is glued away, and undo returns that same object.
  EXPECT_EQ((*t)[1], later);
}

TEST(ZuzaTrackSnip, TheSecondPartPlaysOnWhereTheFirstStops) {
  struct Row {
    Clock start, end, repeat, offset, at;
    const char* expect;
  };
  const Row rows[] = {
      {100, 300, 0, 0, 150, "100-150 150-300@50"},
      {100, 300, 0, 7, 150, "100-150@7 150-300@57"},
      // Repeat 40 from 0: at 100 the phrase is 20 into its third pass.
      {0, 200, 40, 0, 100, "0-100 100-200@20"},
      {0, 200, 40, 30, 100, "0-100@30 100-200@10"},
      {100, 300, 0, 0, 100, "100-300"},  // at the part's own start: no snip
      {100, 300, 0, 0, 300, "100-300"},
  };
  // The second part's offset is the old one plus the distance played: 7 + (150 - 100) = 57. With a
  // repeat it wraps at the repeat length: 30 + 100 = 130, which leaves 10 after three passes of
  // 40.
  for (const Row& r : rows) {
    Song s(1);
    Part* p = s[0]->insert(r.start, r.end);
    p->setRepeat(r.repeat);
    p->filter()->setOffset(r.offset);
    Cmd::Track_Snip snip(s[0], r.at);
    const std::string before = SongCmdSpans(s[0]);
    snip.execute();
    EXPECT_EQ(SongCmdSpans(s[0]), r.expect) << r.at << " in " << before;
    // Run for the rows without a snip too: undoing a command that did nothing must leave the part
    // alone.
    snip.undo();
    EXPECT_EQ(SongCmdSpans(s[0]), before);
  }
}

TEST(ZuzaTrackSetInfo, AnEmptyTitleIsATitleAndUndoRestoresTheOld) {
  Song s(1);
  s[0]->setTitle("Drums");
  MidiFilter f;
  f.setPort(3);
  // The empty string is stored as the new title and does not mean "keep the old one".
  Cmd::Track_SetInfo c(s[0], "", f, MidiParams(), DisplayParams());
  c.execute();
  EXPECT_EQ(s[0]->title(), "");
  EXPECT_EQ(s[0]->filter()->port(), 3);
  c.undo();
  EXPECT_EQ(s[0]->title(), "Drums");
  EXPECT_EQ(s[0]->filter()->port(), MidiFilter().port());
}

TEST(ZuzaTrackRemovePart, APartOnNoTrackOrAnIndexPastTheEndDoNothing) {
  Song s(1);
  s[0]->insert(0, 96);
  Part loose(0, 96);
  Cmd::Track_RemovePart none(&loose);
  none.execute();
  // Index 1 is one past the only part.
  Cmd::Track_RemovePart past(s[0], 1u);
  past.execute();
  past.undo();
  EXPECT_EQ(SongCmdSpans(s[0]), "0-96");
}

}  // namespace
