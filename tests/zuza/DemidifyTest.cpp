// Demidify of a flat format 0 file that mido wrote: the restructured track, played back, gives
// the same events that midicsv lists for the original file, and its parts show the bars' repeats.
#include "zuza/util/Demidify.h"

#include <gtest/gtest.h>

#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
using Util::Demidify;

// "time on|off|cc|pc channel data1 [data2]" for every channel message a playable plays.
std::vector<std::string> DemidifyPlayed(Playable* p) {
  std::vector<std::string> out;
  std::unique_ptr<PlayableIterator> it(p->iterator(0));
  for (; it->more(); ++*it) {
    const MidiEvent& e = **it;
    const std::string ch = " " + std::to_string(e.data.channel()) + " " + std::to_string(e.data.data1());
    switch (e.data.status()) {
      // The iterator hands out a note as one event with an offTime, while midicsv has a row for
      // each end, so a note becomes two lines here.
      case MidiCommand_NoteOn:
        out.push_back(std::to_string(e.time) + " on" + ch + " " + std::to_string(e.data.data2()));
        out.push_back(std::to_string(e.offTime) + " off" + ch);
        break;
      case MidiCommand_ControlChange: out.push_back(std::to_string(e.time) + " cc" + ch + " " + std::to_string(e.data.data2())); break;
      case MidiCommand_ProgramChange: out.push_back(std::to_string(e.time) + " pc" + ch); break;
      default: break;
    }
  }
  // This is text order, not time order: "1152 on" sorts before "96 on". It serves because
  // DemidifyCsv sorts the same way, so the order in which simultaneous events arrive has no effect
  // on the comparison.
  std::sort(out.begin(), out.end());
  return out;
}

// The same facts from midicsv's rows of the original file.
std::vector<std::string> DemidifyCsv(const std::string& file) {
  int status = 0;
  std::istringstream rows(QvRunProgram({"/usr/bin/midicsv", file}, &status, false));
  EXPECT_EQ(status, 0);
  std::vector<std::string> out;
  for (std::string row; std::getline(rows, row);) {
    // With blanks for commas, >> can split a row such as "2, 96, Note_on_c, 1, 60, 100" into its
    // fields.
    std::replace(row.begin(), row.end(), ',', ' ');
    std::istringstream f(row);
    int track;
    long time;
    std::string kind;
    f >> track >> time >> kind;
    int a = 0, b = 0, c = 0;
    const std::string t = std::to_string(time);
    // A note-on with velocity 0 is a note-off in MIDI, so "2, 96, Note_on_c, 1, 60, 0" gives "96
    // off 1 60", the same line as from Note_off_c.
    if (kind == "Note_on_c" && f >> a >> b >> c) out.push_back(c ? t + " on " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) : t + " off " + std::to_string(a) + " " + std::to_string(b));
    if (kind == "Note_off_c" && f >> a >> b) out.push_back(t + " off " + std::to_string(a) + " " + std::to_string(b));
    if (kind == "Control_c" && f >> a >> b >> c) out.push_back(t + " cc " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    if (kind == "Program_c" && f >> a >> b) out.push_back(t + " pc " + std::to_string(a) + " " + std::to_string(b));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Lists the parts as start-end, with r and the repeat length when that is not 0. In "384-1536r384"
// the part lasts 1152 clocks, three rounds of 384.
std::string DemidifySpans(const Track* t) {
  std::string out;
  for (unsigned i = 0; i < t->size(); ++i) {
    const Part* p = (*t)[i];
    out += (i ? " " : "") + std::to_string(p->start()) + "-" + std::to_string(p->end());
    if (p->repeat()) out += "r" + std::to_string(p->repeat());
  }
  return out;
}

// Gives each test a newly written MIDI file and the song imported from it. The fatal checks in
// SetUp keep a test body from indexing a track or part that is not there; TearDown runs even then,
// and remove accepts a path that does not exist.
class ZuzaDemidify : public testing::Test {
 protected:
  void SetUp() override {
    int status = 0;
    QvRunProgram({"/usr/bin/python3", "tests/zuza/data/demidify_mido.py", file_.string()}, &status, false);
    ASSERT_EQ(status, 0);
    std::ostringstream diag;
    song_ = MidiFileImport(file_.string(), 0, diag).load();
    ASSERT_EQ(song_->size(), 1u);
    ASSERT_EQ((*song_)[0]->size(), 1u);
  }
  void TearDown() override { std::filesystem::remove(file_); }
  std::filesystem::path file_ = QvTestScratchPath("demidify.mid");
  std::unique_ptr<Song> song_;
};

TEST_F(ZuzaDemidify, TheRestructuredTrackPlaysWhatMidicsvListsForTheFile) {
  // Copied before go, since the phrase with this title must be missing from the list afterwards.
  const std::string title = (*(*song_)[0])[0]->phrase()->title();
  std::ostringstream log;
  Demidify(true, true, 384, false, nullptr, 0, log).go(song_.get());
  Track* t = (*song_)[0];
  EXPECT_EQ(DemidifyPlayed(t), DemidifyCsv(file_.string()));
  // Bars 1 to 3 fold into one repeating part; bar 4 has other notes; bar 5 is silent.
  EXPECT_EQ(DemidifySpans(t), "0-384 384-1536r384 1536-1920 2304-2688");
  // Phrases are compared by address: the last bar shares the phrase object of bars 1 to 3 instead
  // of holding an equal copy.
  EXPECT_EQ((*t)[1]->phrase(), (*t)[3]->phrase());
  EXPECT_NE((*t)[1]->phrase(), (*t)[2]->phrase());
  // These settings are now found on the track, yet the comparison above includes cc and pc lines,
  // so they must also still play at their old times.
  EXPECT_EQ(t->params()->program(), 5);
  EXPECT_EQ(t->params()->bankMSB(), 1);
  EXPECT_EQ(t->params()->pan(), 64);
  EXPECT_EQ(t->filter()->channel(), 2);
  EXPECT_EQ(song_->phraseList()->phrase(title), nullptr);  // the long phrase is gone
  EXPECT_EQ(log.str(), "");
}

TEST_F(ZuzaDemidify, WithoutCompactingEveryBarIsAPartAndThePlaybackStaysTheSame) {
  std::ostringstream log;
  // The part size 0 is raised to 96, which sets the length of the spans below.
  Demidify(false, false, 0, false, nullptr, 1, log).go(song_.get());
  Track* t = (*song_)[0];
  // Silent windows get no part: 288-384 is missing, and so is the whole bar 1920-2304.
  EXPECT_EQ(DemidifySpans(t), "0-96 96-192 192-288 384-480 480-576 576-672 768-864 864-960 960-1056 1152-1248 "
                              "1248-1344 1344-1440 1536-1632 1632-1728 1728-1824 2304-2400 2400-2496 2496-2592");
  EXPECT_EQ(DemidifyPlayed(t), DemidifyCsv(file_.string()));
  EXPECT_EQ(log.str(), "Demidify\n    |\n    +- Disecting track 0\n    |    |\n    |\n"
                       "    +- Looking for identical Phrases\n    |\n    +- Demidify complete\n\n");
}

TEST(ZuzaDemidifySettings, APartSizeBelowAQuarterIsAQuarter) {
  std::ostringstream log;
  for (Clock size : {0, 48, -5}) EXPECT_EQ(Demidify(true, true, size, false, nullptr, 0, log).partSize(), 96);
  // A size above 96 is kept as it is, not rounded to a multiple of 96.
  EXPECT_EQ(Demidify(true, true, 200, false, nullptr, 0, log).partSize(), 200);
}

TEST(ZuzaDemidifySettings, ASongWithoutTracksWritesOnlyTheFrame) {
  Song empty(0);
  std::ostringstream log;
  Demidify(true, true, 384, false, nullptr, 1, log).go(&empty);
  EXPECT_EQ(log.str(), "Demidify\n    |\n    +- Looking for identical Phrases\n    |\n    +- Demidify complete\n\n");
}

TEST(ZuzaDemidifySettings, ARefusalMidwaySaysTheSongIsLeftPartlyRestructured) {
  Song s(1);
  PhraseEdit edit;
  for (Clock t : {0, 400, 800}) edit.insert(MidiEvent(MidiCommand(9, 0, 0, 60, 100), t));
  edit.tidy(900);
  // The part ends at 384 but its phrase runs to 900. The cut follows the phrase, so the notes at
  // 0, 400 and 800 call for windows from 0, 384 and 768.
  s[0]->insert(0, 384)->setPhrase(edit.createPhrase(s.phraseList(), "Long"));
  s[0]->insert(780, 790);  // in the way of the window from 768
  std::ostringstream log;
  try {
    Demidify(false, false, 384, false, nullptr, 0, log).go(&s);
    ADD_FAILURE() << "the overlap went unnoticed";
  } catch (const Util::DemidifyError& e) {
    EXPECT_EQ(e.code, PartsOverlap);
    EXPECT_NE(std::string(e.what()).find("track 0"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("partly restructured"), std::string::npos) << e.what();
  }
  // Nothing is rolled back: the windows from 0 and 384 stay in the track, and only the one from
  // 768 is refused.
  EXPECT_EQ(DemidifySpans(s[0]), "0-384 384-768 780-790");
}

TEST(ZuzaDemidifySettings, MatchingPairsOfPartsMergeIntoOneLongerPhraseThatPlaysTheSame) {
  Song s(1);
  const auto phrase = [&s](const std::string& title, unsigned key) {
    PhraseEdit edit;
    edit.insert(MidiEvent(MidiCommand(9, 0, 0, key, 100), 0, MidiCommand(8, 0, 0, key, 0), 90));
    edit.insert(MidiEvent(MidiCommand(9, 0, 0, key + 4, 100), 192, MidiCommand(8, 0, 0, key + 4, 0), 300));
    return edit.createPhrase(s.phraseList(), title);
  };
  // The pair A, B stands at parts 0 and 3. What follows it differs, C the first time and D the
  // second, so the match cannot grow beyond two parts.
  Phrase *a = phrase("A", 60), *b = phrase("B", 62), *c = phrase("C", 64), *d = phrase("D", 65);
  Phrase* order[] = {a, b, c, a, b, d};
  for (Clock i = 0; i < 6; ++i) s[0]->insert(i * 384, i * 384 + 384)->setPhrase(order[i]);
  const std::vector<std::string> before = DemidifyPlayed(s[0]);
  std::ostringstream log;
  EXPECT_EQ(Demidify(false, false, 384, true, nullptr, 0, log).matchParts(&s, 0, 0), 2);
  EXPECT_EQ(DemidifySpans(s[0]), "0-768 768-1152 1152-1920 1920-2304");
  // Both merged parts, 0-768 and 1152-1920, must refer to one new phrase, not to two equal ones.
  EXPECT_EQ((*s[0])[0]->phrase(), (*s[0])[2]->phrase());
  EXPECT_EQ(DemidifyPlayed(s[0]), before);
  // A pair with no match later on, or a repeating part, merges nothing.
  EXPECT_EQ(Demidify(false, false, 384, true, nullptr, 0, log).matchParts(&s, 0, 1), 0);
}

}  // namespace
