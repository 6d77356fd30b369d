#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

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

TEST(QvMusicUtilsGuitarChords, EveryVoicingSoundsExactlyTheChordTones) {
  // The tones come from the chord formulas of the theory tables, not from the generator.
  struct {
    const char* szSuffix;
    qvChord eChord;
  } kinds[] = {{"", QV_CHORD_MAJOR},         {"m", QV_CHORD_MINOR},       {"7", QV_CHORD_DOMINANT_7TH},
               {"maj7", QV_CHORD_MAJOR_7TH}, {"m7", QV_CHORD_MINOR_7TH},  {"sus4", QV_CHORD_SUS4},
               {"sus2", QV_CHORD_SUS2},      {"6", QV_CHORD_MAJOR_6TH},   {"m6", QV_CHORD_MINOR_6TH},
               {"9", QV_CHORD_9},            {"maj9", QV_CHORD_MAJOR_9},  {"m7b5", QV_CHORD_HALF_DIMINISHED},
               {"7#5", QV_CHORD_AUGMENTED_7TH}, {"7b9", QV_CHORD_7B9},    {"add9", QV_CHORD_ADD9},
               {"7sus4", QV_CHORD_7SUS4},    {"m/maj7", QV_CHORD_MINOR_MAJOR_7TH}};
  const char* szRoots[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  for (int r = 0; r < 12; ++r) {
    for (auto& k : kinds) {
      std::string szChord = std::string(szRoots[r]) + k.szSuffix;
      qvNote eNotes[6];
      int n = M::Get_eChordNotes(qvNote(r), k.eChord, QV_INVERSION_ROOT, eNotes);
      std::set<int> tones;
      for (int i = 0; i < n; ++i) tones.insert(eNotes[i] % 12);
      std::set<std::vector<int>> voicings = Voicings(szChord);
      EXPECT_FALSE(voicings.empty()) << szChord;
      for (const std::vector<int>& frets : voicings) {
        ASSERT_EQ(frets.size(), 6u) << szChord;
        std::set<int> sounding;
        int nSpanLow = 99, nSpanHigh = 0;
        for (int s = 0; s < 6; ++s) {
          if (frets[s] < 0) continue;
          sounding.insert((kOpen[s] + frets[s]) % 12);
          if (frets[s] > 0) nSpanLow = std::min(nSpanLow, frets[s]), nSpanHigh = std::max(nSpanHigh, frets[s]);
        }
        EXPECT_EQ(sounding, tones) << szChord;
        EXPECT_LE(nSpanHigh - (nSpanLow == 99 ? nSpanHigh : nSpanLow), 2) << szChord;  // one hand's reach
      }
    }
  }
}

TEST(QvMusicUtilsGuitarChords, ModifiersBuildTheirTones) {
  auto Tones = [](const char* szChord) {
    std::set<int> tones;
    for (const std::vector<int>& frets : Voicings(szChord))
      for (int s = 0; s < 6; ++s)
        if (frets[s] >= 0) tones.insert((kOpen[s] + frets[s]) % 12);
    return tones;
  };
  EXPECT_EQ(Tones("C13"), (std::set<int>{0, 4, 7, 10, 9}));     // flat seventh and thirteenth only
  EXPECT_EQ(Tones("C6/9"), (std::set<int>{0, 4, 7, 9, 2}));
  EXPECT_EQ(Tones("C5"), (std::set<int>{0, 4, 7}));             // a 5 changes nothing
  EXPECT_EQ(Tones("Cdim"), (std::set<int>{0, 3, 6, 9}));        // diminished seventh chord
  EXPECT_EQ(Tones("Cdim/A"), (std::set<int>{0, 3, 6, 9}));
  EXPECT_EQ(Tones("C/E"), (std::set<int>{0, 4, 7}));            // E is the third: nothing added
  EXPECT_EQ(Tones("C/F#"), (std::set<int>{0, 4, 7, 6}));        // a bass outside the chord is added
  EXPECT_EQ(Tones("C+"), (std::set<int>{0, 4, 8}));
  EXPECT_EQ(Tones("Bbm"), (std::set<int>{10, 1, 5}));
  EXPECT_EQ(Tones("C(b5)"), (std::set<int>{0, 4, 6}));
  EXPECT_EQ(Tones("Cmaj9"), (std::set<int>{0, 4, 7, 11, 2}));   // the major seventh under the ninth
  EXPECT_EQ(Tones("C maj7"), Tones("cMAJ7"));                  // blanks and capitals do not matter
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

  std::string szSingle = M::GenChords_Guitar("Cdim", QV_GTRCHORDDRAWSTYLE_SINGLE_LINE);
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
