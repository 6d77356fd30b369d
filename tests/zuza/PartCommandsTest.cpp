// The part, phrase and flag commands: what each does to the song beyond the round trip that
// CommandUndoTest checks, and what a refused change leaves behind.
#include "zuza/cmd/PartCommands.h"

#include <gtest/gtest.h>

#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ZUZA;

// Files a one-note phrase in the song's list, which owns it; the returned pointer only borrows it.
// The note has no note-off, so tidy(96) gives it its end at 96.
Phrase* PartCmdPhrase(Song& s, const std::string& title) {
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), 0));
  edit.tidy(96);
  return edit.createPhrase(s.phraseList(), title);
}

// "start-end" of every part of a track, with "@offset" where the filter has one.
std::string PartCmdSpans(const Track* t) {
  // A part split off at 200 shows up as "200-384@200", and an empty track gives an empty string.
  std::string out;
  for (unsigned i = 0; i < t->size(); ++i) {
    const Part* p = (*t)[i];
    out += (i ? " " : "") + std::to_string(p->start()) + "-" + std::to_string(p->end());
    if (p->filter()->offset()) out += "@" + std::to_string(p->filter()->offset());
  }
  return out;
}

// The title is settled at construction, since no command here is executed. A part on no track is
// inserted. A placed part is resized only when it stays on its track and an end is given; an end
// of -1, another track or no track makes it a move.
TEST(ZuzaPartMove, TitlesFollowWhereThePartIsAndWhatIsGiven) {
  Song s(2);
  Part* placed = s[0]->insert(0, 96);
  Part loose(0, 96);
  const std::tuple<Part*, Track*, Clock, Clock, const char*> rows[] = {
      {&loose, s[0], 100, -1, "insert part"},  {&loose, s[0], 100, 200, "insert part"},
      {placed, s[0], 100, 300, "resize part"}, {placed, s[0], 200, -1, "move part"},
      {placed, s[1], 0, 96, "move part"},      {placed, nullptr, 0, 96, "move part"},
  };
  for (const auto& [part, track, start, end, title] : rows) EXPECT_EQ(Cmd::Part_Move(0, part, track, start, end).title(), title);
}

TEST(ZuzaPartMove, KeepsTheLengthWhenOnlyAStartIsGiven) {
  Song s(1);
  Part* p = s[0]->insert(0, 96);
  // Without an end the command keeps the part's length of 96, so a start of 200 gives 200-296.
  Cmd::Part_Move c(0, p, s[0], 200);
  c.execute();
  EXPECT_EQ(PartCmdSpans(s[0]), "200-296");
  c.undo();
  EXPECT_EQ(PartCmdSpans(s[0]), "0-96");
}

TEST(ZuzaPartMove, WithoutDestinationOrWithANegativeStartDoesNothing) {
  Song s(1);
  Part* p = s[0]->insert(0, 96);
  // The undo matters as much as the execute: after a command that did nothing, it must not put the
  // part anywhere either.
  for (Cmd::Part_Move* c : {new Cmd::Part_Move(0, p, nullptr, 100), new Cmd::Part_Move(0, p, s[0], -5, 50)}) {
    c->execute();
    EXPECT_EQ(PartCmdSpans(s[0]), "0-96");
    c->undo();
    EXPECT_EQ(PartCmdSpans(s[0]), "0-96");
    delete c;
  }
}

// Counts the deaths of the parts it watches.
struct PartCmdGone : Listener<PartListener> {
  int deaths = 0;
  void Notifier_Deleted(Part*) override { ++deaths; }
};

// A part off every track is the command's, on one the track's: whichever holds it when it goes
// frees it, once. Steps: 0 never run, 1 executed, 2 and undone, 3 and redone.
TEST(ZuzaPartMove, APartOffEveryTrackGoesWithTheCommandAndOnlyThen) {
  // With action 0 an overlap is refused, with 1 the span is cleared first, and 2 places nothing.
  // The field loose says whether the part comes as a unique_ptr or already sits on a track, and
  // freedWithCommand is the number of deaths expected once the command is gone but the song still
  // lives.
  struct Row {
    const char* name;
    bool loose;
    int action;
    Clock start, end;
    int steps;
    int freedWithCommand;
  };
  // Track 0 holds a part at 0-96 and the loose part is 20 long. A start of 50 therefore asks for
  // 50-70 and overlaps, 200 asks for 200-220 and fits, and 30-50 falls inside the longer part and
  // cuts it in two.
  const Row rows[] = {
      {"insert never run", true, 0, 200, -1, 0, 1},
      {"insert done", true, 0, 200, -1, 1, 0},
      {"insert undone", true, 0, 200, -1, 2, 1},
      {"insert redone", true, 0, 200, -1, 3, 0},
      {"insert refused by an overlap", true, 0, 50, -1, 1, 1},
      {"insert clearing room, undone", true, 1, 50, -1, 2, 1},
      {"insert splitting a longer part, undone", true, 1, 30, 50, 2, 1},
      {"insert splitting a longer part, redone", true, 1, 30, 50, 3, 0},
      {"insert of an action that places nothing, done", true, 2, 200, -1, 1, 1},
      {"move of an action that places nothing, done", false, 2, 200, -1, 1, 1},
      {"move of an action that places nothing, undone", false, 2, 200, -1, 2, 0},
      {"move done", false, 0, 300, -1, 1, 0},
      {"move undone", false, 0, 300, -1, 2, 0},
  };
  for (const Row& r : rows) {
    // Declared outside the song's scope, so it can still count a part that dies with the song.
    PartCmdGone gone;
    {
      Song s(2);
      s[0]->insert(0, 96);
      Part* p = nullptr;
      {
        // The command has a scope of its own inside the song's. This separates the deaths it
        // causes from those caused by the song's tracks.
        std::unique_ptr<Cmd::Part_Move> c;
        if (r.loose)
          c = std::make_unique<Cmd::Part_Move>(r.action, std::make_unique<Part>(0, 20), s[0], r.start, r.end);
        else
          c = std::make_unique<Cmd::Part_Move>(r.action, s[1]->insert(0, 96), s[0], r.start, r.end);
        // Taken from the command because the loose part was made within the constructor call and
        // has no other name here.
        p = c->part();
        gone.attach(p);
        // A refused execute throws and skips the remaining steps; the ownership checks below hold
        // for that case too.
        try {
          if (r.steps >= 1) c->execute();
          if (r.steps >= 2) c->undo();
          if (r.steps >= 3) c->execute();
        } catch (const Error&) {
        }
      }
      EXPECT_EQ(gone.deaths, r.freedWithCommand) << r.name;
      // p may only be read while no death has been counted, because after one it points to freed
      // memory.
      if (gone.deaths == 0) {
        EXPECT_NE(p->parent(), nullptr) << r.name << ": a part that outlives the command is on a track";
      }
    }
    // The song is gone by now, so a part that outlived the command has died with its track. A
    // total of 2 would mean both had freed it, and 0 that neither had.
    EXPECT_EQ(gone.deaths, 1) << r.name << ": freed once in all";
  }
}

// The parts a cleared span took off the destination are the command's while it is done.
TEST(ZuzaPartMove, TheClearedPartsGoWithADoneCommandAndStayWithAnUndoneOne) {
  for (bool undone : {false, true}) {
    PartCmdGone gone;
    Song s(2);
    // This part lies wholly within the 0-400 that the move below clears, so it is taken off the
    // track whole, not trimmed.
    gone.attach(s[1]->insert(100, 200));
    {
      Cmd::Part_Move c(1, s[0]->insert(0, 400), s[1], 0);
      c.execute();
      EXPECT_EQ(PartCmdSpans(s[1]), "0-400");
      if (undone) c.undo();
    }
    // Checked while the song is still alive, so a death here can only come from the command's
    // destructor.
    EXPECT_EQ(gone.deaths, undone ? 0 : 1) << (undone ? "undone" : "done");
    EXPECT_EQ(PartCmdSpans(s[1]), undone ? "100-200" : "0-400");
  }
}

TEST(ZuzaPartMove, ClearingRoomSplitsALongerPartAndUndoJoinsIt) {
  Song s(2);
  Part* longer = s[1]->insert(0, 384);
  Part* moved = s[0]->insert(0, 100);
  Cmd::Part_Move c(1, moved, s[1], 100);
  c.execute();
  // The part at 0-384 is cut back to 0-100, and a new part takes the rest from 200. Its filter
  // offset of 200 is the distance from the longer part's start to its own start.
  EXPECT_EQ(PartCmdSpans(s[1]), "0-100 100-200 200-384@200");
  EXPECT_EQ((*s[1])[1], moved);
  EXPECT_EQ(s[0]->size(), 0u);
  c.undo();
  EXPECT_EQ(PartCmdSpans(s[1]), "0-384");
  // Undo must stretch the same object back, not put an equal one in its place, or pointers to the
  // part held elsewhere would go stale.
  EXPECT_EQ((*s[1])[0], longer);
  EXPECT_EQ(PartCmdSpans(s[0]), "0-100");
  c.execute();  // redo reuses the split-off part made the first time
  EXPECT_EQ(PartCmdSpans(s[1]), "0-100 100-200 200-384@200");
}

TEST(ZuzaPartMove, ARefusedMoveLeavesThePartWhereAndAsItWas) {
  Song s(2);
  s[1]->insert(0, 384);
  Part* p = s[0]->insert(96, 192);
  // Only a start is given, so the span asked for is 100-196, inside the 0-384 already there.
  Cmd::Part_Move overlap(0, p, s[1], 100);
  try {
    overlap.execute();
    ADD_FAILURE() << "an overlapping part was accepted";
  } catch (const TrackError& e) {
    EXPECT_EQ(e.code, PartsOverlap);
  }
  // A command that threw must not count as done, or a later undo would reverse a move that never
  // took place.
  EXPECT_FALSE(overlap.done());
  EXPECT_EQ(p->parent(), s[0]);
  EXPECT_EQ(PartCmdSpans(s[0]), "96-192");
  // The end lies before the start, so the part itself refuses the times with a PartError, and the
  // track's overlap check is not what fails. Both tracks must still read as before.
  Cmd::Part_Move backwards(0, p, s[1], 500, 400);
  EXPECT_THROW(backwards.execute(), PartError);
  EXPECT_EQ(p->parent(), s[0]);
  EXPECT_EQ(PartCmdSpans(s[0]), "96-192");
  EXPECT_EQ(PartCmdSpans(s[1]), "0-384");
}

TEST(ZuzaFlagTrackAdd, OverAFlagItTakesItsPlaceAndUndoGivesItsTextBack) {
  Song s;
  s.flagTrack()->insert(Event<Flag>(Flag("a"), 0));
  s.flagTrack()->insert(Event<Flag>(Flag("intro"), 96));
  // The time 96 is already taken by "intro", so the new flag replaces its text in slot 1 and the
  // size stays 2. Undo must therefore restore the old text; removing the flag would lose "intro".
  Cmd::FlagTrack_Add over(s.flagTrack(), Event<Flag>(Flag("chorus"), 96));
  over.execute();
  EXPECT_EQ(over.index(), 1u);
  ASSERT_EQ(s.flagTrack()->size(), 2u);
  EXPECT_EQ((*s.flagTrack())[1].data.title, "chorus");
  over.undo();
  ASSERT_EQ(s.flagTrack()->size(), 2u);
  EXPECT_EQ((*s.flagTrack())[1].data.title, "intro");
  // No flag stands at 48, so this one is inserted between 0 and 96 and gets index 1. Here undo
  // does remove it, which brings the size back to 2.
  Cmd::FlagTrack_Add fresh(s.flagTrack(), Event<Flag>(Flag("b"), 48));
  fresh.execute();
  EXPECT_EQ(fresh.index(), 1u);
  fresh.undo();
  EXPECT_EQ(s.flagTrack()->size(), 2u);
  fresh.execute();
  EXPECT_EQ((*s.flagTrack())[1].data.title, "b");
}

TEST(ZuzaPhraseErase, PartsLoseThePhraseAndGetItBackOnUndo) {
  Song s(2);
  Phrase* ph = PartCmdPhrase(s, "P");
  // The parts lie on two tracks, so the command has to look through the whole song it is given,
  // not just one track.
  std::vector<Part*> parts = {s[0]->insert(0, 96), s[0]->insert(96, 192), s[1]->insert(0, 96)};
  for (Part* p : parts) p->setPhrase(ph);
  Cmd::Phrase_Erase c(ph, &s);
  // The second round runs the redo, which has to find and clear the same three parts again after
  // the undo gave them back.
  for (int round = 0; round < 2; ++round) {
    c.execute();
    EXPECT_EQ(s.phraseList()->size(), 0u);
    for (Part* p : parts) EXPECT_EQ(p->phrase(), nullptr);
    c.undo();
    EXPECT_EQ(s.phraseList()->phrase("P"), ph);
    for (Part* p : parts) EXPECT_EQ(p->phrase(), ph);
  }
}

TEST(ZuzaPhraseErase, APhraseOutsideTheSongsListIsLeftAlone) {
  Song s, other;
  Phrase* ph = PartCmdPhrase(other, "P");
  // The phrase belongs to the list of one song while the command is given another, so no step may
  // take it out of its own list.
  Cmd::Phrase_Erase c(ph, &s);
  c.execute();
  c.undo();
  c.execute();
  EXPECT_EQ(other.phraseList()->phrase("P"), ph);
}

// A phrase in no list is its caller's: erasing it takes nothing, and the done command leaves it.
TEST(ZuzaPhraseErase, APhraseInNoListStaysWithItsOwner) {
  Song s;
  // remove() hands ownership to the caller, and the phrase then has no parent list.
  std::unique_ptr<Phrase> loose = s.phraseList()->remove(PartCmdPhrase(s, "P"));
  ASSERT_NE(loose, nullptr);
  {
    // The command dies in its done state, where it would free a phrase it had taken out of a list.
    // Had it freed this one, the reads below would touch freed memory and loose would free it a
    // second time.
    Cmd::Phrase_Erase c(loose.get());
    c.execute();
    c.undo();
    c.execute();
  }
  EXPECT_EQ(loose->title(), "P");
  EXPECT_EQ(loose->parent(), nullptr);
}

TEST(ZuzaPhraseErase, WithoutASongUndoPutsThePhraseBackInItsList) {
  Song s;
  Phrase* ph = PartCmdPhrase(s, "P");
  // With no song given, the command has to know the list from the phrase itself and remember it
  // for the undo.
  Cmd::Phrase_Erase c(ph);
  c.execute();
  EXPECT_EQ(s.phraseList()->size(), 0u);
  c.undo();
  EXPECT_EQ(s.phraseList()->phrase("P"), ph);
}

TEST(ZuzaPhraseReplace, FromAnEditTheNewPhraseTakesTheOldTitleAndItsParts) {
  Song s(1);
  Phrase* old = PartCmdPhrase(s, "Riff");
  Part* p = s[0]->insert(0, 96);
  p->setPhrase(old);
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 67, 100), 24));
  edit.tidy(96);
  // No title is given, so the new phrase takes over "Riff". Titles are unique within a list, so
  // both phrases can't be listed under it at once.
  Cmd::Phrase_Replace c(old, &edit, &s);
  c.execute();
  ASSERT_NE(c.newPhrase(), nullptr);
  EXPECT_EQ(c.newPhrase()->title(), "Riff");
  EXPECT_EQ(s.phraseList()->phrase("Riff"), c.newPhrase());
  EXPECT_EQ(p->phrase(), c.newPhrase());
  c.undo();
  EXPECT_EQ(s.phraseList()->phrase("Riff"), old);
  EXPECT_EQ(p->phrase(), old);
}

TEST(ZuzaPhraseReplace, ATakenTitleKeepsTheOldPhraseInPlace) {
  Song s(1);
  Phrase* old = PartCmdPhrase(s, "Riff");
  PartCmdPhrase(s, "Taken");
  Part* p = s[0]->insert(0, 96);
  p->setPhrase(old);
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 67, 100), 24));
  Cmd::Phrase_Replace c(old, &edit, &s, "Taken");
  // The failure comes when the new phrase is filed under "Taken". By then nothing may be left half
  // done: the old phrase must be listed and the part must still point to it.
  EXPECT_THROW(c.execute(), PhraseListError);
  EXPECT_EQ(s.phraseList()->phrase("Riff"), old);
  EXPECT_EQ(p->phrase(), old);
}

TEST(ZuzaPhraseCommands, ConstructorsRefuseTakenTitlesAndListlessPhrases) {
  Song s;
  Phrase* a = PartCmdPhrase(s, "A");
  PartCmdPhrase(s, "B");
  PhraseEdit edit;
  // Returns the error code as an int, or -1 if nothing was thrown. The lambdas passed in only
  // construct a command, so the refusals are shown to come before any execute.
  const auto code = [](auto make) {
    try {
      make();
    } catch (const PhraseListError& e) {
      return static_cast<int>(e.code);
    }
    return -1;
  };
  EXPECT_EQ(code([&] { Cmd::Phrase_Create(s.phraseList(), &edit, "A"); }), PhraseNameExists);
  EXPECT_EQ(code([&] { Cmd::Phrase_SetInfo(a, "B", DisplayParams()); }), PhraseNameExists);
  // out keeps the phrase alive while it is off the list, so a stays valid for the next constructor
  // and can be filed again afterwards.
  std::unique_ptr<Phrase> out = s.phraseList()->remove(a);
  EXPECT_EQ(code([&] { Cmd::Phrase_SetInfo(a, "C", DisplayParams()); }), PartNotInPhraseList);
  s.phraseList()->insert(std::move(out));
  // Its own title is no change of title: only the display parameters change.
  DisplayParams d;
  d.setStyle(3);
  Cmd::Phrase_SetInfo own(a, "A", d);
  own.execute();
  EXPECT_EQ(a->title(), "A");
  EXPECT_EQ(a->displayParams()->style(), 3);
}

// A phrase a command has out of the list (created and undone, erased, replaced, or made by an
// undone replace) goes with the command; one in the list stays.
TEST(ZuzaPhraseCommands, APhraseOutOfTheListGoesWithTheCommandThatHasItOut) {
  struct Gone : Listener<PhraseListener> {
    std::vector<std::string> titles;
    // The title is copied during the callback, since the phrase can't be asked for it later.
    void Notifier_Deleted(Phrase* p) override { titles.push_back(p->title()); }
  } gone;
  Song s;
  PhraseEdit edit;
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), 0));
  edit.tidy(96);
  for (const char* title : {"Erased", "Kept", "Old", "Old2"}) gone.attach(PartCmdPhrase(s, title));
  {
    Cmd::Phrase_Create undone(s.phraseList(), &edit, "Undone");
    undone.execute();
    gone.attach(undone.phrase());
    undone.undo();
    // Ends undone after a redo, so the phrase has left the list twice and must still be freed just
    // once.
    undone.execute();
    undone.undo();
    Cmd::Phrase_Erase erase(s.phraseList()->phrase("Erased"), &s);
    erase.execute();
    Cmd::Phrase_Erase eraseUndone(s.phraseList()->phrase("Kept"), &s);
    eraseUndone.execute();
    eraseUndone.undo();
    Cmd::Phrase_Replace replace(s.phraseList()->phrase("Old"), &edit, &s, "New");
    replace.execute();
    gone.attach(replace.newPhrase());
    Cmd::Phrase_Replace replaceUndone(s.phraseList()->phrase("Old2"), &edit, &s, "New2");
    replaceUndone.execute();
    gone.attach(replaceUndone.newPhrase());
    replaceUndone.undo();
    // While the commands exist they may still undo or redo, so no phrase may have died yet.
    EXPECT_TRUE(gone.titles.empty());
  }
  // The commands are destroyed in reverse order of declaration; sorting keeps that order out of
  // the check.
  std::sort(gone.titles.begin(), gone.titles.end());
  EXPECT_EQ(gone.titles, (std::vector<std::string>{"Erased", "New2", "Old", "Undone"}));
  std::string listed;
  for (unsigned i = 0; i < s.phraseList()->size(); ++i) listed += (*s.phraseList())[i]->title() + " ";
  // "New" stays because its replace is done, "Old2" because its replace was undone, and "Kept"
  // because its erase was undone.
  EXPECT_EQ(listed, "Kept New Old2 ");
}

}  // namespace
