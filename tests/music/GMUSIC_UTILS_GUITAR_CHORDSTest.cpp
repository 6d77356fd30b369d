#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using M = QvMusicUtils;

const int kOpen[6] = {40, 45, 50, 55, 59, 64};  // standard tuning, low string first

std::vector<std::string> Lines(const std::string& szText) {
  std::vector<std::string> vszLines;
  std::istringstream is(szText);
  for (std::string szLine; std::getline(is, szLine);) vszLines.push_back(szLine);
  return vszLines;
}

// A chord-sheet line as absolute frets, low string first (-1 muted).
std::vector<int> Frets(const std::string& szLine) {
  std::istringstream is(szLine);
  std::vector<std::string> vszTokens;
  for (std::string szToken; is >> szToken;) vszTokens.push_back(szToken);
  std::vector<int> vnFrets;
  if (vszTokens.size() != 7) return vnFrets;
  int nBase = std::stoi(vszTokens[6]);
  for (int s = 0; s < 6; ++s) {
    if (vszTokens[s] == "x") {
      vnFrets.push_back(-1);
    } else {
      int v = std::stoi(vszTokens[s]);
      vnFrets.push_back(v == 0 ? 0 : v + nBase - 1);
    }
  }
  return vnFrets;
}

std::set<std::vector<int>> Voicings(const std::string& szChord) {
  std::set<std::vector<int>> voicings;
  for (const std::string& szLine : Lines(M::GenChords_Guitar(szChord, QV_GTRCHORDDRAWSTYLE_CHORDPRO)))
    voicings.insert(Frets(szLine));
  return voicings;
}

TEST(QvMusicUtilsGuitarChords, ChordChartShapesAreAmongTheVoicings) {
  // Open and barre shapes as chord charts print them, low string first.
  struct {
    const char* szChord;
    std::vector<int> frets;
  } shapes[] = {
      // The open shapes of beginners' charts.
      {"C", {-1, 3, 2, 0, 1, 0}},     {"Am", {-1, 0, 2, 2, 1, 0}},   {"D", {-1, -1, 0, 2, 3, 2}},
      {"A", {-1, 0, 2, 2, 2, 0}},     {"Dm", {-1, -1, 0, 2, 3, 1}},
      {"C", {0, 3, 2, 0, 1, 0}},      // x32010 with the low E ringing
      {"C", {8, 10, 10, 9, 8, 8}},    // the E-shape barre on the eighth fret
      {"G", {3, 2, 0, 0, 0, 3}},      {"E", {0, 2, 2, 1, 0, 0}},     {"Em", {0, 2, 2, 0, 0, 0}},
      {"A", {0, 0, 2, 2, 2, 0}},      {"Am", {0, 0, 2, 2, 1, 0}},    {"F", {1, 3, 3, 2, 1, 1}},
      {"Bm", {2, 2, 4, 4, 3, 2}},     {"E7", {0, 2, 0, 1, 0, 0}},    {"A7", {0, 0, 2, 0, 2, 0}},
      {"G7", {3, 2, 0, 0, 0, 1}},     {"Cmaj7", {0, 3, 2, 0, 0, 0}}, {"Am7", {0, 0, 2, 0, 1, 0}},
      {"D", {2, 0, 0, 2, 3, 2}},      // D/F#: the search mutes low strings only when nothing fuller fits
  };
  for (auto& s : shapes) EXPECT_EQ(Voicings(s.szChord).count(s.frets), 1u) << s.szChord;
  EXPECT_NE(M::GenChords_Guitar("C", QV_GTRCHORDDRAWSTYLE_CHORDPRO).find(" 0 3 2 0 1 0 1\n"), std::string::npos);
  EXPECT_NE(M::GenChords_Guitar("C", QV_GTRCHORDDRAWSTYLE_CHORDPRO).find(" 1 3 3 2 1 1 8\n"), std::string::npos);
}

// What a fingering sounds, from the tuning and the frets alone.
struct qvSounding {
  std::set<int> pitchClasses;
  int nLowest = 999;  // MIDI note of the lowest sounding string
};

qvSounding Sounding(const std::vector<int>& frets) {
  qvSounding sounding;
  for (int s = 0; s < 6 && frets.size() == 6; ++s) {
    if (frets[s] < 0) continue;
    sounding.pitchClasses.insert((kOpen[s] + frets[s]) % 12);
    sounding.nLowest = std::min(sounding.nLowest, kOpen[s] + frets[s]);
  }
  return sounding;
}

// Chord symbols as theory spells them: semitones above the root.
struct qvSymbolCase {
  const char* szSuffix;
  std::set<int> intervals;
};

// The thirteenth chords, whose ninth is implied by the number and may be left out after the fifth.
// An eleventh chord keeps its ninth.
const std::set<std::string> kStackedNinth = {"13", "m13", "maj13", "m/maj13"};

const qvSymbolCase kSymbols[] = {
    {"", {0, 4, 7}},                {"m", {0, 3, 7}},                {"5", {0, 7}},
    {"7", {0, 4, 7, 10}},           {"maj7", {0, 4, 7, 11}},         {"m7", {0, 3, 7, 10}},
    {"m/maj7", {0, 3, 7, 11}},      {"m(maj7)", {0, 3, 7, 11}},      {"mmaj7", {0, 3, 7, 11}},
    {"sus4", {0, 5, 7}},            {"sus2", {0, 2, 7}},             {"6", {0, 4, 7, 9}},
    {"m6", {0, 3, 7, 9}},           {"9", {0, 4, 7, 10, 2}},         {"m9", {0, 3, 7, 10, 2}},
    {"maj9", {0, 4, 7, 11, 2}},     {"m/maj9", {0, 3, 7, 11, 2}},    {"11", {0, 4, 7, 10, 2, 5}},
    {"m11", {0, 3, 7, 10, 2, 5}},   {"maj11", {0, 4, 7, 11, 2, 5}},  {"m/maj11", {0, 3, 7, 11, 2, 5}},
    {"13", {0, 4, 7, 10, 2, 9}},    {"m13", {0, 3, 7, 10, 2, 9}},    {"maj13", {0, 4, 7, 11, 2, 9}},
    {"m/maj13", {0, 3, 7, 11, 2, 9}}, {"add9", {0, 4, 7, 2}},        {"minadd9", {0, 3, 7, 2}},
    {"6add9", {0, 4, 7, 9, 2}},     {"6/9", {0, 4, 7, 9, 2}},        {"min6add9", {0, 3, 7, 9, 2}},
    {"7add11", {0, 4, 7, 10, 5}},   {"maj7add11", {0, 4, 7, 11, 5}}, {"min7add11", {0, 3, 7, 10, 5}},
    {"m/maj7add11", {0, 3, 7, 11, 5}}, {"7add13", {0, 4, 7, 10, 9}}, {"maj7add13", {0, 4, 7, 11, 9}},
    {"min7add13", {0, 3, 7, 10, 9}}, {"m/maj7add13", {0, 3, 7, 11, 9}}, {"m7b5", {0, 3, 6, 10}},
    {"7b5", {0, 4, 6, 10}},         {"7#5", {0, 4, 8, 10}},          {"aug", {0, 4, 8}},
    {"7b9", {0, 4, 7, 10, 1}},      {"7#9", {0, 4, 7, 10, 3}},       {"7#5b9", {0, 4, 8, 10, 1}},
    {"m7#5", {0, 3, 8, 10}},        {"m7b9", {0, 3, 7, 10, 1}},      {"9#11", {0, 4, 7, 10, 2, 6}},
    {"9b13", {0, 4, 7, 10, 2, 8}},  {"6sus4", {0, 5, 7, 9}},         {"7sus4", {0, 5, 7, 10}},
    {"maj7sus4", {0, 5, 7, 11}},    {"9sus4", {0, 5, 7, 10, 2}},     {"maj9sus4", {0, 5, 7, 11, 2}},
    {"dim", {0, 3, 6}},             {"dim7", {0, 3, 6, 9}},          {"o7", {0, 3, 6, 9}},
    {"o", {0, 3, 6}},
};

const char* const kRoots[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

std::set<int> Transposed(const std::set<int>& intervals, int iRoot) {
  std::set<int> tones;
  for (int i : intervals) tones.insert((i + iRoot) % 12);
  return tones;
}

// The tones guitarists may leave out of a chord (semitones above the root): the perfect fifth of a
// chord of four or more tones, and the natural ninth a thirteenth chord stacks under its top. Root,
// third, seventh and the named or altered top always sound.
std::set<int> Optional(const std::set<int>& intervals, bool bStackedNinth) {
  std::set<int> optional;
  if (intervals.size() >= 4 && intervals.count(7)) optional.insert(7);
  if (bStackedNinth && intervals.count(2)) optional.insert(2);
  return optional;
}

// A fingering plays a chord when it sounds only chord tones and all of them but those that may be
// left out. Empty when it does, else what is wrong.
std::string Judge(const std::vector<int>& frets, const std::set<int>& intervals, const std::set<int>& optional,
                  int iRoot) {
  if (frets.size() != 6) return "not a fingering";
  const std::set<int> sounding = Sounding(frets).pitchClasses;
  for (int pc : sounding)
    if (!intervals.count((pc - iRoot + 12) % 12)) return "sounds a tone the chord lacks: " + std::to_string(pc);
  bool bOtherLeftOut = false;
  for (int i : intervals) {
    if (sounding.count((iRoot + i) % 12)) continue;
    if (!optional.count(i)) return "leaves out " + std::to_string(i) + " semitones";
    bOtherLeftOut = bOtherLeftOut || i != 7;
  }
  // As chord charts do, the fifth goes before any other tone.
  if (bOtherLeftOut && optional.count(7) && sounding.count((iRoot + 7) % 12)) return "keeps its fifth";
  int nLow = 99, nHigh = 0;
  for (int f : frets)
    if (f > 0) nLow = std::min(nLow, f), nHigh = std::max(nHigh, f);
  if (nHigh > 0 && nHigh - nLow > 2) return "out of one hand's reach";
  return "";
}

std::string FretText(const std::vector<int>& frets) {
  std::string sz;
  for (int f : frets) sz += f < 0 ? " x" : " " + std::to_string(f);
  return sz;
}

// Every tone sounds wherever the hand can hold them all; only a chord that cannot be held whole is
// played with tones left out, and then never its root, third or seventh.
TEST(QvMusicUtilsGuitarChords, EveryFingeringOfEveryChordTypePlaysTheChord) {
  for (int r = 0; r < 12; ++r) {
    for (const qvSymbolCase& c : kSymbols) {
      const std::string szChord = std::string(kRoots[r]) + c.szSuffix;
      const std::set<int> optional = Optional(c.intervals, kStackedNinth.count(c.szSuffix) != 0);
      const std::set<std::vector<int>> voicings = Voicings(szChord);
      EXPECT_FALSE(voicings.empty()) << szChord;
      std::size_t nFull = 0, nKeepingFifth = 0;
      for (const std::vector<int>& frets : voicings) {
        const std::string szJudged = Judge(frets, c.intervals, optional, r);
        nKeepingFifth += szJudged == "keeps its fifth" ? 1 : 0;
        if (szJudged != "keeps its fifth") {
          EXPECT_EQ(szJudged, "") << szChord << ":" << FretText(frets);
        }
        nFull += Sounding(frets).pitchClasses == Transposed(c.intervals, r) ? 1 : 0;
      }
      EXPECT_TRUE(nFull == 0 || nFull == voicings.size()) << szChord << ": tones left out beside whole fingerings";
      // A shape that keeps the fifth and drops another tone only where no shape drops the fifth first.
      EXPECT_TRUE(nKeepingFifth == 0 || nKeepingFifth == voicings.size()) << szChord << ": a fifth kept beside shapes without it";
      // Chords of up to four tones can always be played whole somewhere on the neck.
      if (c.intervals.size() <= 4) {
        EXPECT_EQ(nFull, voicings.size()) << szChord;
      }
    }
  }
}

// The fingerings that once left out the chord's quality: a 7#9 sounding as a minor seventh, ninth
// and thirteenth chords without their third.
TEST(QvMusicUtilsGuitarChords, TheThirdAndSeventhAlwaysSound) {
  const struct {
    const char* szChord;
    int iRoot, iThird, iSeventh;
    std::vector<int> notFound;
  } cases[] = {
      {"C7#9", 0, 4, 10, {8, 10, 8, 8, 8, 8}}, {"C9", 0, 4, 10, {3, 1, 0, 0, 1, 3}}, {"C13", 0, 4, 10, {}},
      {"Cm9", 0, 3, 10, {}},      {"Cm11", 0, 3, 10, {}},     {"Cm13", 0, 3, 10, {}}, {"Cm/maj9", 0, 3, 11, {}},
      {"Cm/maj11", 0, 3, 11, {}}, {"Cm/maj13", 0, 3, 11, {}}, {"Am9", 9, 3, 10, {}},  {"Dm13", 2, 3, 10, {}},
  };
  for (const auto& c : cases) {
    const int iRoot = c.iRoot;
    const std::set<std::vector<int>> voicings = Voicings(c.szChord);
    EXPECT_FALSE(voicings.empty()) << c.szChord;
    for (const std::vector<int>& frets : voicings) {
      const std::set<int> sounding = Sounding(frets).pitchClasses;
      EXPECT_TRUE(sounding.count(iRoot)) << c.szChord << ":" << FretText(frets);
      EXPECT_TRUE(sounding.count((iRoot + c.iThird) % 12)) << c.szChord << ":" << FretText(frets);
      EXPECT_TRUE(sounding.count((iRoot + c.iSeventh) % 12)) << c.szChord << ":" << FretText(frets);
    }
    if (!c.notFound.empty()) {
      EXPECT_EQ(voicings.count(c.notFound), 0u) << c.szChord;
    }
  }
}

// An eleventh chord is stacked on its ninth: chord charts drop its fifth, never the ninth (C11 as
// C E Bb D F, not C F Bb C E).
TEST(QvMusicUtilsGuitarChords, AnEleventhChordKeepsItsNinthAndLeavesOutItsFifth) {
  const struct {
    const char* szChord;
    int iRoot;
  } cases[] = {{"C11", 0}, {"Cm11", 0}, {"Cmaj11", 0}, {"F11", 5}, {"Am11", 9}, {"E11", 4}, {"Bbm11", 10}};
  for (const auto& c : cases) {
    const std::set<std::vector<int>> voicings = Voicings(c.szChord);
    EXPECT_FALSE(voicings.empty()) << c.szChord;
    for (const std::vector<int>& frets : voicings) {
      const std::set<int> sounding = Sounding(frets).pitchClasses;
      EXPECT_TRUE(sounding.count((c.iRoot + 2) % 12)) << c.szChord << ":" << FretText(frets) << " without its ninth";
      EXPECT_TRUE(sounding.count((c.iRoot + 5) % 12)) << c.szChord << ":" << FretText(frets) << " without its eleventh";
    }
  }
}

TEST(QvMusicUtilsGuitarChords, SlashBassSoundsLowest) {
  struct {
    const char* szChord;
    int iRoot;
    std::set<int> intervals;
    int iBass;
  } cases[] = {
      {"C/E", 0, {0, 4, 7}, 4},      {"D/F#", 2, {0, 4, 7}, 6},   {"G/B", 7, {0, 4, 7}, 11},
      {"Am/G", 9, {0, 3, 7}, 7},     {"C/G", 0, {0, 4, 7}, 7},    {"F/C", 5, {0, 4, 7}, 0},
      {"Dm/F", 2, {0, 3, 7}, 5},     {"E/G#", 4, {0, 4, 7}, 8},   {"A/C#", 9, {0, 4, 7}, 1},
      {"C/Bb", 0, {0, 4, 7}, 10},    {"G7/F", 7, {0, 4, 7, 10}, 5}, {"Cmaj7/B", 0, {0, 4, 7, 11}, 11},
      {"Bb/D", 10, {0, 4, 7}, 2},    {"Em/D", 4, {0, 3, 7}, 2},   {"Cdim7/A", 0, {0, 3, 6, 9}, 9},
  };
  for (auto& c : cases) {
    std::set<int> tones = Transposed(c.intervals, c.iRoot);
    tones.insert(c.iBass);  // a bass outside the chord joins it
    const std::set<std::vector<int>> voicings = Voicings(c.szChord);
    EXPECT_FALSE(voicings.empty()) << c.szChord;
    for (const std::vector<int>& frets : voicings) {
      EXPECT_EQ(Sounding(frets).nLowest % 12, c.iBass) << c.szChord << ":" << FretText(frets);
      EXPECT_TRUE(Sounding(frets).pitchClasses.count(c.iBass)) << c.szChord;
      for (int pc : Sounding(frets).pitchClasses) EXPECT_TRUE(tones.count(pc)) << c.szChord << ":" << FretText(frets);
    }
  }
}

TEST(QvMusicUtilsGuitarChords, DiminishedSeventhPowerChordAndSlashBass) {
  for (const std::vector<int>& frets : Voicings("Cdim7")) EXPECT_EQ(Sounding(frets).pitchClasses, (std::set<int>{0, 3, 6, 9}));
  for (const std::vector<int>& frets : Voicings("E5")) EXPECT_EQ(Sounding(frets).pitchClasses, (std::set<int>{4, 11}));
  for (const std::vector<int>& frets : Voicings("C/E")) EXPECT_EQ(Sounding(frets).nLowest % 12, 4);
  EXPECT_EQ(Voicings("Co7"), Voicings("Cdim7"));
  EXPECT_EQ(Voicings("C\xc2\xb0" "7"), Voicings("Cdim7"));  // the degree sign
  EXPECT_FALSE(Voicings("Cdim7").empty());
  EXPECT_FALSE(Voicings("E5").empty());
  EXPECT_FALSE(Voicings("C/E").empty());
}

TEST(QvMusicUtilsGuitarChords, ErrorsAreReportedAndNeverOverrun) {
  EXPECT_EQ(M::GenChords_Guitar("", QV_GTRCHORDDRAWSTYLE_CHORDPRO), "Error");
  EXPECT_EQ(M::GenChords_Guitar("  \t ", QV_GTRCHORDDRAWSTYLE_ASCII), "Error");
  EXPECT_EQ(M::GenChords_Guitar("H7", QV_GTRCHORDDRAWSTYLE_CHORDPRO),
            "Error parsing chord h7: h is not a valid note name\n");
  struct {
    const char* szChord;
    const char* szLine;
  } errors[] = {{"Cadd", "Error parsing chord cadd: No interval to add\n"},
                {"C9add9", "Error parsing chord c9add9: 9th interval already in chord\n"},
                {"Cdimx", "Error parsing chord cdimx: String not parsed: x\n"},
                {"C(b5", "Error parsing chord c(b5: Unbalanced paren\n"},
                {"C/E/G", "Error parsing chord c/e/g: base note is already set: 4\n"},
                {"C16", "Error parsing chord c16: interval out of range: 16\n"},
                {"C99999999999999999999", "Error parsing chord c99999999999999999999: interval out of range: "}};
  for (auto& e : errors) EXPECT_EQ(M::GenChords_Guitar(e.szChord, QV_GTRCHORDDRAWSTYLE_CHORDPRO).rfind(e.szLine, 0), 0u) << e.szChord;
  // The search still runs on what was read before the error: C major voicings follow.
  EXPECT_NE(M::GenChords_Guitar("Cadd", QV_GTRCHORDDRAWSTYLE_CHORDPRO).find(" 0 3 2 0 1 0 1\n"), std::string::npos);
  // Long texts of any kind: long slash basses, deep parentheses, many modifiers.
  std::string szLongBass = "C/G" + std::string(300, '#');
  std::string szParens = "C" + std::string(3, '(') + "7" + std::string(3, ')');
  std::string szDeep = "C" + std::string(200000, '(') + "7" + std::string(200000, ')');
  std::string szMods = "C";
  for (int i = 0; i < 400; ++i) szMods += "b5#9";
  for (const std::string& sz : {szLongBass, szParens, szDeep, szMods, std::string(5000, 'x'), std::string(2000, '/')})
    EXPECT_FALSE(M::GenChords_Guitar(sz, QV_GTRCHORDDRAWSTYLE_ASCII).empty());
  EXPECT_FALSE(Voicings(szParens).empty());
  EXPECT_NE(M::GenChords_Guitar(szDeep, QV_GTRCHORDDRAWSTYLE_CHORDPRO).find("Unbalanced paren"), std::string::npos);
}

TEST(QvMusicUtilsGuitarChords, OutputStyles) {
  std::string szAscii = M::GenChords_Guitar("E", QV_GTRCHORDDRAWSTYLE_ASCII);
  // The open E chord: 0 2 2 1 0 0.
  EXPECT_NE(szAscii.find("\nE 0----|----|\nB 0----|----|\nG |-G#-|----|\nD |----|-E--|\nA |----|-B--|\nE 0----|----|\n\n"),
            std::string::npos);
  EXPECT_EQ(M::GenChords_Guitar("E", qvGtrChordDrawStyle(7)), szAscii);
  std::string szBarre = M::GenChords_Guitar("C", QV_GTRCHORDDRAWSTYLE_ASCII);
  EXPECT_EQ(szBarre.rfind("     8\nE |-C--|----|----|\n", 0), 0u);

  std::string szSingle = M::GenChords_Guitar("Cdim7", QV_GTRCHORDDRAWSTYLE_SINGLE_LINE);
  EXPECT_EQ(Lines(szSingle).front(), "  X  9  7  8  7  8");

  std::string szTab = M::GenChords_Guitar("C", QV_GTRCHORDDRAWSTYLE_TABLATURE);
  std::vector<std::string> vszTab = Lines(szTab);
  ASSERT_GE(vszTab.size(), 6u);
  // Highest string first; a fret above 9 takes a tens column.
  EXPECT_EQ(vszTab[0].substr(0, 8), "---8---8");
  EXPECT_EQ(vszTab[3].substr(0, 8), "--10--10");
  for (const std::string& szLine : vszTab) EXPECT_LE(szLine.size(), 80u);
  // The same call twice gives the same text: nothing is left over between calls.
  EXPECT_EQ(M::GenChords_Guitar("C", QV_GTRCHORDDRAWSTYLE_TABLATURE), szTab);
  EXPECT_STREQ(M::GetRankSring(1), "st");
  EXPECT_STREQ(M::GetRankSring(11), "th");
  EXPECT_STREQ(M::GetRankSring(13), "th");
  EXPECT_STREQ(M::GetRankSring(22), "nd");
  EXPECT_STREQ(M::GetRankSring(103), "rd");
}

TEST(QvMusicUtilsGuitarChords, CallsMayOverlap) {
  const std::string szExpected = M::GenChords_Guitar("F#m7b5", QV_GTRCHORDDRAWSTYLE_CHORDPRO);
  std::vector<std::thread> vThreads;
  std::vector<int> vbSame(4, 0);
  for (int t = 0; t < 4; ++t) {
    vThreads.emplace_back([t, &vbSame, &szExpected] {
      bool bSame = true;
      for (int i = 0; i < 20; ++i) bSame = bSame && M::GenChords_Guitar("F#m7b5", QV_GTRCHORDDRAWSTYLE_CHORDPRO) == szExpected;
      vbSame[t] = bSame;
    });
  }
  for (std::thread& th : vThreads) th.join();
  for (int b : vbSame) EXPECT_TRUE(b);
}

}  // namespace
