// Groove quantise against the beat grid of music theory: quarter notes at 96 pulses, eighths at
// 48, and the 2:1 triplet swing that puts the off-beat eighth two thirds into the beat (64). The
// quantised phrase is also written as a Standard MIDI File and its onsets read back with mido.
#include "zuza/util/PowerQuantise.h"

#include <gtest/gtest.h>

#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ZUZA;
using Util::PowerQuantise;

MidiEvent QNote(Clock on, Clock off, unsigned key = 60) {
  return MidiEvent(MidiCommand(9, 0, 0, key, 100), on, MidiCommand(8, 0, 0, key, 0), off);
}

MidiEvent QControl(unsigned status, Clock t) { return MidiEvent(MidiCommand(status, 0, 0, 1, 64), t); }

std::vector<Clock> QTimes(const PhraseEdit& e) {
  std::vector<Clock> out;
  for (unsigned i = 0; i < e.size(); ++i) out.push_back(e[i].time);
  return out;
}

TEST(ZuzaPowerQuantise, TimesMoveToTheBeatGridWithinTheWindow) {
  struct Row {
    int window, direction, percent;
    Clock t, expect;
  };
  const Row rows[] = {
      // Nearest quarter note (a tie goes to the later one).
      {100, 0, 100, 200, 192}, {100, 0, 100, 150, 192}, {100, 0, 100, 120, 96}, {100, 0, 100, 48, 96},
      {100, 0, 100, 0, 0},     {100, 0, 100, 383, 384}, {100, 0, 100, 1000, 960},
      // The beat before or after, when within the window.
      {200, 1, 100, 180, 96},  {200, 2, 100, 100, 192}, {200, 0, 100, 100, 96},
      {100, 1, 100, 180, 180},  // 84 from 96 is outside half of half the beat
      // Window 50 on a 96 gap: within 24 pulses of the beat.
      {50, 0, 100, 121, 121},   {50, 0, 100, 110, 96},
      // Part of the way: 90 moves half of its 6 pulses.
      {100, 0, 50, 90, 93},    {100, 0, 25, 120, 114},
      {0, 0, 100, 150, 150},   // window 0: no quantise at all
  };
  for (const Row& r : rows) {
    PowerQuantise q;
    q.setWindow(r.window);
    q.setDirection(r.direction);
    EXPECT_EQ(q.quantise(r.t, r.percent), r.expect) << "window " << r.window << " direction " << r.direction
                                                    << " " << r.percent << "% of " << r.t;
  }
}

TEST(ZuzaPowerQuantise, APatternRepeatsAndItsGapsSetTheWindow) {
  PowerQuantise q;
  q.pattern().erase(0u);
  q.pattern().erase(Clock(96));
  q.pattern().erase(Clock(192));
  q.pattern().erase(Clock(288));
  q.pattern().insert(48);
  // One point per bar at 48: 20 lies between -336 and 48 and goes to 48; 300 goes to the next bar's.
  EXPECT_EQ(q.quantise(20, 100), 48);
  EXPECT_EQ(q.quantise(300, 100), 432);
  // Triplet swing: the off-beat eighth sits at 64 of every beat.
  PowerQuantise swing;
  swing.pattern().setLength(96);
  swing.pattern().erase(Clock(192));
  swing.pattern().erase(Clock(288));
  swing.pattern().erase(Clock(96));
  swing.pattern().insert(64);
  swing.pattern().setLength(0);  // ignored
  EXPECT_EQ(swing.pattern().length(), 96);
  for (Clock beat : {0, 96, 192}) {
    EXPECT_EQ(swing.quantise(beat + 48, 100), beat + 64);
    EXPECT_EQ(swing.quantise(beat + 10, 100), beat);
  }
}

TEST(ZuzaPowerQuantise, NoteEndsFollowTheLengthMode) {
  for (int mode : {PowerQuantise::quantiseDuration, PowerQuantise::quantiseEnd}) {
    PhraseEdit edit;
    edit.insert(QNote(100, 190));
    PowerQuantise q;
    q.setLength(mode);
    q.go(edit);
    ASSERT_EQ(edit.size(), 1u);
    EXPECT_EQ(edit[0].time, 96);
    EXPECT_EQ(edit[0].offTime, 192) << mode;
  }
  PhraseEdit shortNote;
  shortNote.insert(QNote(100, 130));  // 30 long: its duration rounds to nothing, its end to 96
  PowerQuantise d;
  d.setLength(PowerQuantise::quantiseDuration);
  d.go(shortNote);
  EXPECT_EQ(shortNote[0].offTime, 96);
}

TEST(ZuzaPowerQuantise, ControllerDataStaysOrIsStretchedWithTheNotes) {
  PhraseEdit edit;
  edit.insert(QNote(86, 90));
  edit.insert(QControl(MidiCommand_ControlChange, 100));
  edit.insert(QNote(182, 190));
  PowerQuantise notesOnly;
  notesOnly.setOnlyNotes(true);
  notesOnly.setSpreadCtrl(false);
  notesOnly.go(edit);
  EXPECT_EQ(QTimes(edit), (std::vector<Clock>{96, 100, 192}));

  // Both notes 10 pulses early: the bend run between them moves 10 later as a whole.
  PhraseEdit bend;
  bend.insert(QNote(86, 90));
  for (Clock t : {100, 120, 140, 160}) bend.insert(QControl(MidiCommand_PitchBend, t));
  bend.insert(QNote(182, 190));
  PowerQuantise spread;
  spread.go(bend);
  EXPECT_EQ(QTimes(bend), (std::vector<Clock>{96, 110, 130, 150, 170, 192}));
}

TEST(ZuzaPowerQuantise, HumanisedTimesStayWithinTheAmount) {
  std::srand(131);
  for (Clock h : {1, 10, -10, 500}) {
    const Clock m = h < 0 ? -h : h;
    Clock low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
      const Clock t = PowerQuantise::humanise(1000, h);
      low = std::min(low, t);
      high = std::max(high, t);
    }
    EXPECT_GE(low, 1000 - m) << h;
    EXPECT_LE(high, 1000 + m) << h;
    EXPECT_LT(low, high) << h;
  }
  // So large an amount once made the divisor 0; its size is capped at 2^30 - 1.
  for (Clock h : {Clock(INT_MAX), Clock(INT_MIN + 1), Clock(1 << 30)}) {
    const long long t = PowerQuantise::humanise(0, h);
    EXPECT_GE(t, -((1LL << 30) - 1));
    EXPECT_LE(t, 1LL << 30);
  }
  EXPECT_EQ(PowerQuantise::humanise(77, 0), 77);
}

TEST(ZuzaPowerQuantise, AQuantisedPhraseReadByMidoStartsItsNotesOnTheBeats) {
  // Loose playing around each beat of two 4/4 bars, and where each belongs in theory.
  const std::vector<Clock> played = {3, 90, 200, 281, 390, 470, 575, 670};
  const std::vector<Clock> beats = {0, 96, 192, 288, 384, 480, 576, 672};
  PhraseEdit edit;
  for (Clock t : played) edit.insert(QNote(t, t + 40, 60 + static_cast<unsigned>(t % 12)));
  PowerQuantise q;
  q.go(edit);
  Song s(1);
  s[0]->insert(0, 768)->setPhrase(edit.createPhrase(s.phraseList(), "Q"));
  const std::filesystem::path file = QvTestScratchPath("quantised.mid");
  std::ostringstream diag;
  MidiFileExport(0, true, 0, diag).save(file.string(), &s);
  int status = 0;
  std::istringstream out(QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", file.string()}, &status, false));
  std::filesystem::remove(file);
  ASSERT_EQ(status, 0);
  std::vector<Clock> onsets;
  for (std::string line; std::getline(out, line);) {
    std::istringstream f(line);
    std::string kind;
    int track, channel, key, velocity;
    Clock start, end;
    if (f >> kind && kind == "note" && f >> track >> channel >> key >> velocity >> start >> end) onsets.push_back(start);
  }
  std::sort(onsets.begin(), onsets.end());
  EXPECT_EQ(onsets, beats);
}

}  // namespace
