// Track and part selections: the order and bounds they keep, what they hear from the song, and
// the two selections clearing each other.
#include "zuza/app/Selection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ZUZA;
using App::PartSelection;
using App::TrackSelection;

// "+name" or "-name" per notification; parts are named by their start.
struct SelectionWatch : Listener<App::PartSelectionListener>, Listener<App::TrackSelectionListener> {
  std::string heard;
  // The start is the part's only name in the log, so tests that read it keep their starts
  // distinct.
  void PartSelection_Selected(PartSelection*, Part* p, bool in) override {
    heard += (in ? "+" : "-") + std::to_string(p->start()) + " ";
  }
  void TrackSelection_Selected(TrackSelection*, Track* t, bool in) override {
    heard += (in ? "+" : "-") + t->title() + " ";
  }
};

TEST(ZuzaPartSelection, BoundsFollowTheSelectedParts) {
  Song s(3);
  Part* early = s[2]->insert(0, 96);
  Part* wide = s[0]->insert(48, 480);
  PartSelection sel;
  sel.select(early, true);
  sel.select(wide, true);
  // The four bounds come from different parts: early gives start 0 and track 2, wide gives end 480
  // and track 0.
  EXPECT_EQ(sel.earliestStart(), 0);
  EXPECT_EQ(sel.latestEnd(), 480);
  EXPECT_EQ(sel.lowestTrackIndex(), 0u);
  EXPECT_EQ(sel.highestTrackIndex(), 2u);
  // Taking wide away moves the end and the lowest track back to those of early, so the bounds have
  // to be worked out again from what remains.
  sel.deselect(wide);
  EXPECT_EQ(sel.latestEnd(), 96);
  EXPECT_EQ(sel.lowestTrackIndex(), 2u);
  EXPECT_EQ(sel.highestTrackIndex(), 2u);
  // The part is changed directly, without a call to the selection, and the bound must still follow
  // it.
  early->setEnd(200);
  EXPECT_EQ(sel.latestEnd(), 200);
  sel.deselect(early);
  // An empty selection gives -1 for times but 0 for the track index, which is also a real track.
  // Callers have to ask tracksValid() to tell the two apart.
  EXPECT_EQ(sel.earliestStart(), -1);
  EXPECT_EQ(sel.latestEnd(), -1);
  EXPECT_EQ(sel.highestTrackIndex(), 0u);
  EXPECT_FALSE(sel.timesValid());
  EXPECT_FALSE(sel.tracksValid());
}

TEST(ZuzaPartSelection, SelectingTellsOncePerChange) {
  Song s(1);
  Part* a = s[0]->insert(0, 96);
  Part loose(0, 96);
  PartSelection sel;
  SelectionWatch w;
  // The watch has two Listener bases, each with an attach, so the call must name the base.
  w.Listener<App::PartSelectionListener>::attach(&sel);
  sel.select(a, true);
  sel.select(a, true);
  sel.select(&loose, true);  // on no track: not selectable
  EXPECT_EQ(w.heard, "+0 ");
  // With false the selection is emptied first, even of the part being selected, which is why a is
  // heard leaving and coming back.
  sel.select(a, false);
  EXPECT_EQ(w.heard, "+0 -0 +0 ");
  EXPECT_EQ(sel.size(), 1u);
}

TEST(ZuzaPartSelection, APartLeavingItsTrackOrDyingLeavesTheSelection) {
  Song s(1);
  Part* a = s[0]->insert(0, 96);
  Part* b = s[0]->insert(96, 192);
  PartSelection sel;
  SelectionWatch w;
  w.Listener<App::PartSelectionListener>::attach(&sel);
  sel.selectAll(s[0]);
  w.heard.clear();
  // The part is still alive here, held by the returned pointer. It leaves the selection on
  // removal, and its later destruction must not be told a second time.
  std::unique_ptr<Part> gone = s[0]->remove(a);
  EXPECT_EQ(w.heard, "-0 ");
  gone.reset();
  s[0]->remove(b).reset();
  EXPECT_EQ(sel.size(), 0u);
  EXPECT_EQ(w.heard, "-0 -96 ");
}

TEST(ZuzaPartSelection, InvertAndSelectBetween) {
  Song s(1);
  Part* a = s[0]->insert(0, 96);
  Part* b = s[0]->insert(96, 192);
  Part* c = s[0]->insert(192, 288);
  PartSelection sel;
  sel.select(a, true);
  sel.invert(&s);
  EXPECT_EQ(sel.parts(), (std::vector<Part*>{b, c}));
  PartSelection between;
  // The span 100 to 150 lies inside b, which runs from 96 to 192. Overlap is enough; neither edge
  // of the part has to fall in the span.
  between.selectBetween(s[0], 100, 150, true);  // b straddles both edges
  EXPECT_EQ(between.parts(), (std::vector<Part*>{b}));
  PartSelection clear;
  clear.selectBetween(s[0], 300, 400, false);  // all lie outside the span
  EXPECT_EQ(clear.parts(), (std::vector<Part*>{a, b, c}));
}

TEST(ZuzaPartSelection, AssignmentTellsWhatLeftAndWhatCame) {
  Song s(1);
  Part* a = s[0]->insert(0, 96);
  Part* b = s[0]->insert(96, 192);
  PartSelection from, to;
  from.select(b, true);
  to.select(a, true);
  SelectionWatch w;
  w.Listener<App::PartSelectionListener>::attach(&to);
  // What leaves is told before what arrives, and the bounds move with the new content.
  to = from;
  EXPECT_EQ(w.heard, "-0 +96 ");
  EXPECT_EQ(to.earliestStart(), 96);
}

TEST(ZuzaTrackSelection, BoundsOrderAndTheSongsRemovals) {
  Song s(3);
  for (unsigned i = 0; i < 3; ++i) s[i]->setTitle(std::string(1, static_cast<char>('A' + i)));
  TrackSelection sel;
  SelectionWatch w;
  w.Listener<App::TrackSelectionListener>::attach(&sel);
  // Selected out of song order on purpose: tracks() keeps the order of selection, while lowest and
  // highest go by index in the song.
  sel.select(s[1], true);
  sel.select(s[2], true);
  sel.select(s[0], true);
  EXPECT_EQ(sel.lowestTrack(), s[0]);
  EXPECT_EQ(sel.highestTrack(), s[2]);
  EXPECT_EQ(sel.tracks(), (std::vector<Track*>{s[1], s[2], s[0]}));
  Track* c = s[2];
  std::unique_ptr<Track> gone = s.remove(c);
  EXPECT_FALSE(sel.isSelected(c));
  EXPECT_EQ(sel.highestTrack(), s[1]);
  gone.reset();
  // B is now the only track in the song and is selected, so the invert further down leaves
  // nothing.
  s.remove(s[0]).reset();
  EXPECT_EQ(sel.size(), 1u);
  EXPECT_EQ(w.heard, "+B +C +A -C -A ");
  sel.invert(&s);
  EXPECT_EQ(sel.size(), 0u);
}

TEST(ZuzaSelections, ListeningToEachOtherTheyClearEachOther) {
  Song s(2);
  s[0]->setTitle("T");
  Part* a = s[0]->insert(0, 96);
  Part* b = s[1]->insert(96, 192);
  PartSelection parts;
  TrackSelection tracks;
  // Each selection hears the other before the watch is attached. The log therefore shows the
  // clearing first, "-0 -96", and then the "+T" that caused it.
  parts.Listener<App::TrackSelectionListener>::attach(&tracks);
  tracks.Listener<App::PartSelectionListener>::attach(&parts);
  SelectionWatch w;
  w.Listener<App::PartSelectionListener>::attach(&parts);
  w.Listener<App::TrackSelectionListener>::attach(&tracks);
  parts.select(a, true);
  parts.select(b, true);
  tracks.select(s[0], true);
  EXPECT_EQ(parts.size(), 0u);
  parts.select(a, true);
  EXPECT_EQ(tracks.size(), 0u);
  EXPECT_EQ(w.heard, "+0 +96 -0 -96 +T -T +0 ");
}

}  // namespace
