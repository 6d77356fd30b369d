// Every song and part command, done, undone and redone through a history, against the song's
// whole text form: undo gives back the text saved before, byte for byte, and redo the text saved
// after the first execute.
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "zuza/app/Selection.h"
#include "zuza/cmd/PartCommands.h"
#include "zuza/cmd/SongCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace ZUZA;

// One string comparison covers all that save writes; state that save leaves out goes unchecked by
// these tests.
std::string UndoSongText(const Song& s) {
  std::ostringstream out;
  s.save(out, 0);
  return out.str();
}

// The edit lives only for this call. The phrase it makes stays behind in the song's phrase list,
// with one note at each given time.
Phrase* UndoNotes(Song& s, const std::string& title, std::initializer_list<Clock> times, Clock end) {
  PhraseEdit edit;
  for (Clock t : times) edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), t));
  edit.tidy(end);
  return edit.createPhrase(s.phraseList(), title);
}

// Tracks "B", "A", "C". B: [0,96) and [96,192) playing P1. A: [0,384) playing P2. C: [96,288)
// playing P2 from offset 10. P3 is played by nothing. A flag "intro" stands at 0.
struct UndoFixture {
  // The titles given below are out of alphabetical order on purpose of the sort row: sorting by
  // title has to move tracks.
  Song song{3};
  Phrase *p1, *p2, *p3;
  App::TrackSelection selection;
  UndoFixture() {
    song[0]->setTitle("B");
    song[1]->setTitle("A");
    song[2]->setTitle("C");
    p1 = UndoNotes(song, "P1", {0, 48}, 96);
    p2 = UndoNotes(song, "P2", {0, 96, 192, 288}, 384);
    p3 = UndoNotes(song, "P3", {24}, 96);
    song[0]->insert(0, 96)->setPhrase(p1);
    song[0]->insert(96, 192)->setPhrase(p1);
    song[1]->insert(0, 384)->setPhrase(p2);
    Part* c = song[2]->insert(96, 288);
    c->setPhrase(p2);
    // A value other than the default, so that commands touching this part have to bring it back on
    // undo.
    c->filter()->setOffset(10);
    song.flagTrack()->insert(Event<Flag>(Flag("intro"), 0));
    selection.select(song[2], true);
  }
};

// A row holds a function rather than a command because commands point into one particular song,
// and each test builds its own. The caller owns the command returned.
struct UndoRow {
  const char* name;
  const char* title;
  std::function<Cmd::Command*(UndoFixture&)> make;
};

PhraseEdit* UndoEdit() {
  // Static because commands receive its address and run after this function has returned. It is
  // reset at each call, so rows do not see each other's notes.
  static PhraseEdit edit;
  edit.reset();
  edit.insert(MidiEvent(MidiCommand(9, 0, 0, 64, 90), 12));
  edit.tidy(96);
  return &edit;
}

// The moves rely on overlaps in the fixture. Start 100 falls inside A's part [0,384); [0,192)
// covers the first half of C's part [96,288); [300,500) covers the end of A's part from 300 to
// 384.
const UndoRow kUndoRows[] = {
    {"AddFlag", "add flag",
     [](UndoFixture& f) { return new Cmd::FlagTrack_Add(f.song.flagTrack(), Event<Flag>(Flag("verse"), 96)); }},
    {"AddFlagOverAFlag", "add flag",
     [](UndoFixture& f) { return new Cmd::FlagTrack_Add(f.song.flagTrack(), Event<Flag>(Flag("chorus"), 0)); }},
    {"MovePartToAnotherTrack", "move part",
     [](UndoFixture& f) { return new Cmd::Part_Move(0, (*f.song[0])[1], f.song[2], 0, 96); }},
    {"ResizePart", "resize part", [](UndoFixture& f) { return new Cmd::Part_Move(0, (*f.song[0])[0], f.song[0], 0, 48); }},
    {"MoveSplittingALongerPart", "move part",
     [](UndoFixture& f) { return new Cmd::Part_Move(1, (*f.song[0])[0], f.song[1], 100); }},
    {"MoveTrimmingAPartsStart", "move part",
     [](UndoFixture& f) { return new Cmd::Part_Move(1, (*f.song[0])[1], f.song[2], 0, 192); }},
    {"MoveTrimmingAPartsEnd", "move part",
     [](UndoFixture& f) { return new Cmd::Part_Move(1, (*f.song[0])[1], f.song[1], 300, 500); }},
    {"InsertPartAndSetItsPhrase", "insert part",
     [](UndoFixture& f) {
       auto move = std::make_unique<Cmd::Part_Move>(0, std::make_unique<Part>(400, 500), f.song[1], -1, -1);
       // Taken before the command moves into the group. The part stays where it is, held through
       // the command, so the second command can point at it. At [400,500) it lies clear of A's
       // part, which ends at 384.
       Part* p = move->part();
       auto* g = new Cmd::CommandGroup();
       g->add(std::move(move));
       g->add(std::make_unique<Cmd::Part_SetPhrase>(p, f.p3));
       return g;
     }},
    {"SetPhrase", "set phrase", [](UndoFixture& f) { return new Cmd::Part_SetPhrase((*f.song[1])[0], f.p3); }},
    {"SetPartInfo", "set part info",
     [](UndoFixture& f) {
       // These locals are gone when the lambda returns, yet the command runs later, so it must not
       // depend on them still being there.
       MidiFilter filter;
       filter.setTranspose(5);
       filter.setChannel(3);
       MidiParams params;
       params.setProgram(12);
       DisplayParams display;
       display.setColour(10, 20, 30);
       return new Cmd::Part_SetInfo((*f.song[1])[0], f.p3, 48, filter, params, display);
     }},
    {"CreatePhrase", "create phrase", [](UndoFixture& f) { return new Cmd::Phrase_Create(f.song.phraseList(), UndoEdit(), "New"); }},
    {"CreatePhraseWithoutTitle", "create phrase",
     [](UndoFixture& f) { return new Cmd::Phrase_Create(f.song.phraseList(), UndoEdit()); }},
    {"ErasePhrase", "erase phrase", [](UndoFixture& f) { return new Cmd::Phrase_Erase(f.p1, &f.song); }},
    {"ReplacePhraseFromAnEdit", "replace phrase",
     [](UndoFixture& f) { return new Cmd::Phrase_Replace(f.p2, UndoEdit(), &f.song); }},
    {"ReplacePhraseByAnother", "replace phrase", [](UndoFixture& f) { return new Cmd::Phrase_Replace(f.p3, f.p2, &f.song); }},
    {"RenamePhrase", "phrase info",
     [](UndoFixture& f) {
       DisplayParams display;
       display.setStyle(2);
       return new Cmd::Phrase_SetInfo(f.p1, "Z", display);
     }},
    {"InsertTrack", "insert track", [](UndoFixture& f) { return new Cmd::Song_InsertTrack(&f.song, 1); }},
    {"RemoveTrack", "remove track", [](UndoFixture& f) { return new Cmd::Song_RemoveTrack(&f.song, 1u); }},
    // Given the track itself, undo must put it back where it stood, not at the top.
    {"RemoveTrackGivenTheTrack", "remove track", [](UndoFixture& f) { return new Cmd::Song_RemoveTrack(f.song[2]); }},
    {"SoloTrack", "solo track", [](UndoFixture& f) { return new Cmd::Song_SoloTrack(&f.song, 1); }},
    {"SongInfo", "song info", [](UndoFixture& f) { return new Cmd::Song_SetInfo(&f.song, "T", "", "(c)", "2026"); }},
    {"SortTracks", "sort tracks",
     [](UndoFixture& f) {
       return new Cmd::Track_Sort(&f.song, Cmd::Track_Sort::ByTitle, Cmd::Track_Sort::Ascending, &f.selection);
     }},
    {"RemovePart", "remove part", [](UndoFixture& f) { return new Cmd::Track_RemovePart(f.song[0], 0u); }},
    {"GlueParts", "glue parts", [](UndoFixture& f) { return new Cmd::Track_Glue(f.song[0], 100); }},
    {"SnipPart", "snip part", [](UndoFixture& f) { return new Cmd::Track_Snip(f.song[2], 150); }},
    {"TrackInfo", "track info",
     [](UndoFixture& f) {
       MidiFilter filter;
       filter.setStatus(false);
       MidiParams params;
       params.setPan(10);
       return new Cmd::Track_SetInfo(f.song[1], "", filter, params, DisplayParams());
     }},
};

// Needed as a type of its own so that TEST_P and the instantiation below can be tied together by
// its name.
class ZuzaCommandUndo : public testing::TestWithParam<UndoRow> {};

TEST_P(ZuzaCommandUndo, UndoGivesBackTheSavedTextAndRedoTheChangedOne) {
  // Declared before the history, so the song outlives the history and the commands in it that
  // point into the song.
  UndoFixture f;
  Cmd::CommandHistory history(20);
  const std::string before = UndoSongText(f.song);
  Cmd::Command* c = GetParam().make(f);
  EXPECT_EQ(c->title(), GetParam().title);
  c->execute();
  // Ownership passes from the plain pointer to the history here; the command has to have been
  // executed already, as undo ignores one that is not done.
  history.add(std::unique_ptr<Cmd::Command>(c));
  const std::string after = UndoSongText(f.song);
  // Without this a command that does nothing would pass each comparison below. It stops the test,
  // since the rounds would then mean nothing.
  ASSERT_NE(after, before) << "the command changed nothing";
  // The second round shows that undo and redo do not use up what the command saved: a command that
  // gave its saved state away in the first round would fail here.
  for (int round = 0; round < 2; ++round) {
    history.undo();
    EXPECT_EQ(UndoSongText(f.song), before) << "undo, round " << round;
    history.redo();
    EXPECT_EQ(UndoSongText(f.song), after) << "redo, round " << round;
  }
  history.undo();  // the history then destroys the command while it is undone: what it holds goes too
}

// GoogleTest builds test names from these and takes only letters, digits and underscores, which is
// why a row has a name apart from its title with spaces. Names must also differ: "move part" is
// the title of several rows.
INSTANTIATE_TEST_SUITE_P(EveryCommand, ZuzaCommandUndo, testing::ValuesIn(kUndoRows),
                         [](const testing::TestParamInfo<UndoRow>& i) { return std::string(i.param.name); });

}  // namespace
