/*
 * Checks a song from the outside: the events its iterator plays, the text it saves and loads, and
 * how its solo index and last clock follow tracks and parts that come and go. One helper builds a
 * phrase and hangs it on a track through a part; the other flattens a playback into short strings,
 * so that a test can compare a whole run with a list. Tracks pass in and out of songs as unique
 * pointers, and a track may also be deleted while a song holds it.
 */
#include "zuza/Error.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;

// Gives a song's track a part from 0 to `end` playing one note per time.
void Notes(Song& s, unsigned track, std::vector<Clock> times, Clock end = 384, unsigned key = 60) {
  PhraseEdit edit;
  // The track number doubles as the channel, so the "c" part of a played note tells which track it
  // came from.
  for (Clock t : times) edit.insert(MidiEvent(MidiCommand(9, static_cast<int>(track), 0, key, 100), t));
  edit.tidy(end);
  Phrase* ph = edit.createPhrase(s.phraseList());
  Part* p = s[track]->insert(0, end);
  p->setPhrase(ph);
}

// "kind@time" of every event the song plays from a clock, leaving empty events aside unless
// asked: "T120" tempo, "S4/4" meter, "K0" key, "M>96" move-to, "N60c0" note, "-" no command.
std::vector<std::string> Played(Song& s, Clock from, bool withEmpty = false, size_t most = 40) {
  std::unique_ptr<PlayableIterator> it(s.iterator(from));
  std::vector<std::string> out;
  // The cap on `out` ends the loop even if playback does not, so such a run fails its comparison
  // instead of hanging.
  for (; it->more() && out.size() < most; ++*it) {
    const MidiEvent& e = **it;
    std::string k;
    switch (e.data.status()) {
      case MidiCommand_NoCommand:
        // This `continue` belongs to the for loop: the iterator still advances, and the event uses
        // up none of the `most` places.
        if (!withEmpty) continue;
        k = "-";
        break;
      case MidiCommand_ZuzaMeta:
        if (e.data.data1() == MidiMeta_Tempo) k = "T" + std::to_string(metaTempo(e));
        if (e.data.data1() == MidiMeta_TimeSig) {
          int top, bottom;
          metaTimeSig(e, top, bottom);
          k = "S" + std::to_string(top) + "/" + std::to_string(bottom);
        }
        if (e.data.data1() == MidiMeta_KeySig) k = "K" + std::to_string(e.data.data2());
        // The off time carries the target and the event's own time the moment of the jump: a
        // repeat from 96 to 384 gives "M>96 1537@384".
        if (e.data.data1() == MidiMeta_MoveTo) k = "M>" + std::to_string(e.offTime) + " " + std::to_string(e.data.word());
        break;
      default:
        k = "N" + std::to_string(e.data.data1()) + "c" + std::to_string(e.data.channel());
    }
    out.push_back(k + "@" + std::to_string(e.time));
  }
  return out;
}

TEST(ZuzaSong, ANewSongHasItsDefaults) {
  Song s0(0), s3(3);
  EXPECT_EQ(s0.title(), "Title");
  EXPECT_EQ(s0.author(), "Author");
  EXPECT_EQ(s0.copyright(), "Copyright message");
  EXPECT_EQ(s0.date(), "Date");
  EXPECT_EQ(s0.soloTrack(), -1);
  EXPECT_FALSE(s0.repeat());
  EXPECT_EQ(s0.from(), 0);
  EXPECT_EQ(s0.to(), 384);
  EXPECT_EQ(s0.lastClock(), 0);
  ASSERT_EQ(s3.size(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(s3[i]->title(), "Untitled track");
    EXPECT_EQ(s3[i]->parent(), &s3);
  }
  std::ostringstream out;
  s0.save(out, 0);
  std::string text = out.str();
  EXPECT_EQ(text.substr(0, 2), "{\n");
  EXPECT_NE(text.find("\n    Title:Title\n    Author:Author\n    Copyright:Copyright message\n    Date:Date\n"
                      "    NoTracks:0\n    TempoTrack\n"),
            std::string::npos);
  // 56 is the length of this tail, 17 + 15 + 11 + 11 + 2 characters, so the two must change
  // together.
  EXPECT_EQ(text.substr(text.size() - 56), "    SoloTrack:-1\n    Repeat:Off\n    From:0\n    To:384\n}\n");
}

TEST(ZuzaSong, MastersComeFirstThenTracksInOrderAndOthersThanTheSoloAreSilenced) {
  struct {
    const char* what;
    std::function<void(Song&)> set;
    Clock from;
    std::vector<std::string> played;
  } cases[] = {
      {"plain", [](Song&) {}, 0, {"T120@0", "S4/4@0", "K0@0", "N60c0@0", "N62c1@0", "N60c0@192", "N62c1@192"}},
      {"solo 0",
       [](Song& s) { s.setSoloTrack(0); },
       0,
       // each track first hands out its parameters' placeholder
       {"T120@0", "S4/4@0", "K0@0", "-@0", "N60c0@0", "-@0", "-@0", "N60c0@192", "-@192"}},
      {"repeat 96 to 384",
       [](Song& s) {
         // setTo is not called, so the repeat ends at the default 384.
         s.setRepeat(true);
         s.setFrom(96);
       },
       0,
       {"T120@0", "S4/4@0", "K0@0", "N60c0@0", "N62c1@0", "N60c0@192", "N62c1@192", "M>96 1537@384"}},
      {"repeat, from after its end",
       [](Song& s) {
         s.setRepeat(true);
         s.setFrom(96);
       },
       400,
       {}},
      {"full-width tempo and meter",
       [](Song& s) {
         // 280 does not fit in a byte nor 16 in four bits, so these values come back whole only if
         // they travel outside data2.
         s.tempoTrack()->insert(Event<Tempo>(Tempo(280), 0));
         s.timeSigTrack()->insert(Event<TimeSig>(TimeSig(3, 16), 0));
       },
       0,
       {"T280@0", "S3/16@0", "K0@0", "N60c0@0", "N62c1@0", "N60c0@192", "N62c1@192"}},
  };
  for (auto& c : cases) {
    Song s(2);
    Notes(s, 0, {0, 192});
    PhraseEdit edit;
    // Note 62 falls at the same times as track 0's note 60, which makes the order of tracks at
    // equal times visible.
    for (Clock t : {0, 192}) edit.insert(MidiEvent(MidiCommand(9, 1, 0, 62, 100), t));
    edit.tidy(384);
    s[1]->insert(0, 384)->setPhrase(edit.createPhrase(s.phraseList()));
    c.set(s);
    EXPECT_EQ(Played(s, c.from, c.what == std::string("solo 0")), c.played) << c.what;
  }
}

TEST(ZuzaSong, ASoloTrackSurvivesSavingAndFollowsTheTracks) {
  Song s(3);
  s.setSoloTrack(2);
  std::ostringstream out;
  s.save(out, 0);
  Song loaded(0);
  std::istringstream in(out.str());
  SerializableLoadInfo info;
  loaded.load(in, info);
  EXPECT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded.soloTrack(), 2);
  // The index shifts with the tracks: taking out track 0 turns solo 2 into 1, putting it back at 0
  // makes it 2 again, and removing the solo track itself leaves -1.
  std::unique_ptr<Track> first = loaded.remove(loaded[0]);
  EXPECT_EQ(loaded.soloTrack(), 1);
  loaded.insert(std::move(first), 0);
  EXPECT_EQ(loaded.soloTrack(), 2);
  std::unique_ptr<Track> solo = loaded.remove(2);
  EXPECT_EQ(loaded.soloTrack(), -1);
}

TEST(ZuzaSong, TheEndFollowsTracksAndPartsAsTheyComeAndGo) {
  Song s(1);
  Part* p = s[0]->insert(0, 96);
  EXPECT_EQ(s.lastClock(), 96);
  // The returned owner is a temporary that deletes the part at the end of this statement; from
  // here on `p` must not be used.
  EXPECT_EQ(s[0]->remove(p).get(), p);
  EXPECT_EQ(s.lastClock(), 0);
  auto loose = std::make_unique<Track>();
  loose->insert(0, 500);
  Track* t = s.insert(std::move(loose));
  EXPECT_EQ(s.lastClock(), 500);
  loose = s.remove(t);
  ASSERT_EQ(loose.get(), t);
  EXPECT_EQ(s.lastClock(), 0);
  EXPECT_EQ(s.remove(t), nullptr);  // no longer the song's: nothing to give back
  Song other(0);
  other.insert(std::move(loose));
  // An owner of a track that another song holds is refused and keeps its pointer.
  std::unique_ptr<Track> alias(t);
  EXPECT_THROW(s.insert(std::move(alias)), SongError);
  // release() drops the second claim on the track, which `other` still owns; otherwise `alias`
  // would delete it.
  EXPECT_EQ(alias.release(), t);
}

TEST(ZuzaSong, DestroyingATrackMovesTheSolo) {
  {
    Song s(3);
    s.setSoloTrack(1);
    delete s[1];
    EXPECT_EQ(s.soloTrack(), -1);
    EXPECT_EQ(s.size(), 2u);
  }
  Song s(3);
  s.setSoloTrack(1);
  delete s[0];
  EXPECT_EQ(s.soloTrack(), 0);
  // Two tracks are left, so index 2 is out of range and the solo stays at 0.
  s.setSoloTrack(2);
  EXPECT_EQ(s.soloTrack(), 0);
}

}  // namespace
