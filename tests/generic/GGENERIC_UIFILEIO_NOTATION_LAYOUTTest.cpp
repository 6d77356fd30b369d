// What a notation cell lays out of a score read from a file, bar for bar, against MuseScore 3's own
// layout of the same file (its .mscx, read with pugixml): each staff's clef, and in each of the
// file's bars its notes (a chord's pitches together), its rests and its beams. Where MuseScore's
// file leaves a beam to its automatic beaming, the beam is the engravers' rule of the meter: 4/4
// eighths in fours, 6/8 and 3/8 in threes, 3/4 by the beat. One small score per fault seen in real
// files: a voice resting before it enters beside a piano of two staves in 3/8, a 6/8 piano piece
// whose beams are the file's, a tablature program's MusicXML of unbeamed eighths, and a Guitar Pro
// song whose first bars rest and whose eighths run on. Then each staff's notes of a piano's voice
// that changes staff, onset and pitch, against the staves MuseScore reads them on; and each staff's
// key and spelling where a piano's hands are written in different keys.
//
// Sections:
// ---- Bars as laid out ----
// ---- The scores ----
// ---- Notes on each staff ----
// ---- The tests ----
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvClockChrono.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"
#include "support/QvTestPanels.h"

namespace {

// ---- Bars as laid out ---------------------------------------------------------------------------

// One staff as laid out: its clef and, bar by bar, "notes ; beams n n".
struct QvLaidStaff {
  std::string szClef;
  std::vector<std::string> vszBars;
};

// A bar's text with each chord's pitches in rising order, so that two spellings of one bar compare.
std::string Normal(const std::string& szBar) {
  const std::size_t ziSplit = szBar.find(" ; ");
  std::istringstream in(szBar.substr(0, ziSplit));
  std::string szOut, szItem;
  while (in >> szItem) {
    std::vector<int> viPitches;
    if (szItem == "r") {
      szOut += (szOut.empty() ? "" : " ") + szItem;
      continue;
    }
    std::istringstream parts(szItem);
    for (std::string szPitch; std::getline(parts, szPitch, '+');) viPitches.push_back(std::stoi(szPitch));
    std::sort(viPitches.begin(), viPitches.end());
    std::string szChord;
    for (const int i : viPitches) szChord += (szChord.empty() ? "" : "+") + std::to_string(i);
    szOut += (szOut.empty() ? "" : " ") + szChord;
  }
  return szOut + (ziSplit == std::string::npos ? std::string(" ; beams") : szBar.substr(ziSplit));
}

// The engravers' beat groups of a meter, in quarters from the bar's start.
std::vector<double> BeatGroups(int nBeats, int nBeatType) {
  if (nBeatType == 8 && nBeats % 3 == 0) return std::vector<double>(nBeats / 3, 1.5);
  if (nBeatType == 4 && nBeats == 4) return {2.0, 2.0};
  return std::vector<double>(nBeats, 4.0 / nBeatType);
}

double Quarters(const std::string& szType) {
  static const std::map<std::string, double> s_m = {{"whole", 4.0}, {"half", 2.0},   {"quarter", 1.0},
                                                     {"eighth", 0.5}, {"16th", 0.25}, {"32nd", 0.125}};
  const auto it = s_m.find(szType);
  return it == s_m.end() ? 0.0 : it->second;
}

// MuseScore's staves of a .mscx, five-line ones only, written pitches raised by iWritten.
std::vector<QvLaidStaff> MuseScoreStaves(const std::filesystem::path& fsMscx, int iWritten) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(fsMscx.c_str())) << fsMscx;
  const pugi::xml_node score = doc.child("museScore").child("Score");
  std::map<std::string, bool> mTab;
  for (const pugi::xml_node part : score.children("Part"))
    for (const pugi::xml_node staff : part.children("Staff"))
      mTab[staff.attribute("id").value()] = std::string(staff.child("StaffType").attribute("group").value()) == "tablature";
  std::vector<QvLaidStaff> vStaves;
  for (const pugi::xml_node staff : score.children("Staff")) {
    if (mTab[staff.attribute("id").value()]) continue;
    QvLaidStaff laid;
    int nBeats = 4, nBeatType = 4;
    for (const pugi::xml_node measure : staff.children("Measure")) {
      const pugi::xml_node voice = measure.child("voice");
      std::string szNotes;
      std::vector<int> vnBeams;
      int ziLastGroup = -1;
      bool bOpen = false;
      double fAt = 0.0;
      for (const pugi::xml_node item : voice.children()) {
        const std::string szName = item.name();
        if (szName == "Clef" && laid.szClef.empty()) {
          const std::string szClef = item.child_value("concertClefType");
          laid.szClef = szClef[0] == 'F' ? "Bass Clef" : "Treble Clef";
        } else if (szName == "TimeSig") {
          nBeats = std::stoi(item.child_value("sigN"));
          nBeatType = std::stoi(item.child_value("sigD"));
        } else if (szName == "Rest") {
          szNotes += std::string(szNotes.empty() ? "" : " ") + "r";
          bOpen = false;
          const std::string szType = item.child_value("durationType");
          fAt += szType == "measure" ? 4.0 * nBeats / nBeatType : Quarters(szType) * (item.child("dots") ? 1.5 : 1.0);
        } else if (szName == "Chord") {
          std::vector<int> viPitches;
          for (const pugi::xml_node note : item.children("Note")) viPitches.push_back(std::stoi(note.child_value("pitch")) + iWritten);
          std::sort(viPitches.begin(), viPitches.end());
          std::string szChord;
          for (const int i : viPitches) szChord += (szChord.empty() ? "" : "+") + std::to_string(i);
          szNotes += (szNotes.empty() ? "" : " ") + szChord;
          const std::string szType = item.child_value("durationType"), szMode = item.child_value("BeamMode");
          const double fLength = Quarters(szType) * (item.child("dots") ? 1.5 : 1.0);
          // The beat group the chord starts in.
          int ziGroup = 0;
          double fEnd = 0.0;
          for (const double f : BeatGroups(nBeats, nBeatType)) {
            fEnd += f;
            if (fAt < fEnd - 1e-6) break;
            ++ziGroup;
          }
          const bool bBeamable = fLength > 0.0 && fLength < 1.0;
          bool bJoins = false;
          if (szMode == "begin" || szMode == "no" || !bBeamable) bJoins = false;
          else if (szMode == "mid" || szMode == "end") bJoins = bOpen;
          else bJoins = bOpen && ziGroup == ziLastGroup;  // MuseScore's automatic beaming
          if (bJoins) ++vnBeams.back();
          else if (bBeamable && szMode != "no") vnBeams.push_back(1);
          bOpen = bBeamable && szMode != "no";
          ziLastGroup = ziGroup;
          fAt += fLength;
        }
      }
      std::string szBeams = " ; beams";
      for (const int n : vnBeams)
        if (n >= 2) szBeams += " " + std::to_string(n);
      laid.vszBars.push_back(szNotes + szBeams);
    }
    vStaves.push_back(laid);
  }
  return vStaves;
}

// Ours: the staves the notation cell shows, five-line ones only, as the interface-state report
// gives them.
std::vector<QvLaidStaff> OurStaves(const boost::shared_ptr<QvNotation>& spNotation) {
  std::vector<QvLaidStaff> vStaves;
  for (const boost::shared_ptr<QvStaff>& spStaff : spNotation->Get_vspShownStaves()) {
    if (spStaff->Get_eStaffType() != QV_STAFFTYPE_STAFF) continue;
    QvLaidStaff laid;
    laid.szClef = QvUtf8::Encode(QvMusicUtils::Get_wszStaff(spStaff->Get_eStaff()));
    for (unsigned zi = 0; zi < spStaff->Get_nTotalBarEntries(); ++zi) laid.vszBars.push_back(QvUtf8::Encode(spStaff->Get_wszBarLayout(zi)));
    vStaves.push_back(laid);
  }
  return vStaves;
}

// ---- The scores ---------------------------------------------------------------------------------

std::string Note(const char* szStep, int iOctave, int nDuration, const char* szType, const std::string& szMore = "") {
  return std::string("<note><pitch><step>") + szStep + "</step><octave>" + std::to_string(iOctave) + "</octave></pitch><duration>" +
         std::to_string(nDuration) + "</duration><type>" + szType + "</type>" + szMore + "</note>";
}

// A voice resting three measures before it enters, beside a piano whose right hand plays eighths
// beamed in threes and whose left hand holds a dotted quarter, in 3/8.
std::string VoiceAndPiano() {
  std::string szVoice = "<part id=\"P1\">", szPiano = "<part id=\"P2\">";
  const char* aszBeam[3] = {"begin", "continue", "end"};
  const char* aszSteps[3] = {"C", "E", "G"};
  for (int zi = 1; zi <= 6; ++zi) {
    szVoice += "<measure number=\"" + std::to_string(zi) + "\">";
    szPiano += "<measure number=\"" + std::to_string(zi) + "\">";
    if (zi == 1) {
      szVoice += "<attributes><divisions>2</divisions><time><beats>3</beats><beat-type>8</beat-type></time>"
                 "<clef><sign>G</sign><line>2</line></clef></attributes>";
      szPiano += "<attributes><divisions>2</divisions><time><beats>3</beats><beat-type>8</beat-type></time><staves>2</staves>"
                 "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>";
    }
    szVoice += zi < 4 ? "<note><rest measure=\"yes\"/><duration>3</duration></note>"
                      : Note("E", 5, 2, "quarter") + Note("D", 5, 1, "eighth");
    for (int k = 0; k < 3; ++k)
      szPiano += Note(aszSteps[k], zi % 2 ? 5 : 4, 1, "eighth", std::string("<staff>1</staff><beam number=\"1\">") + aszBeam[k] + "</beam>");
    szPiano += "<backup><duration>3</duration></backup>" + Note("C", 3, 3, "quarter", "<dot/><staff>2</staff>");
    szVoice += "</measure>";
    szPiano += "</measure>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
         "<score-part id=\"P1\"><part-name>Voice</part-name></score-part><score-part id=\"P2\"><part-name>Piano</part-name></score-part>"
         "</part-list>" + szVoice + "</part>" + szPiano + "</part></score-partwise>\n";
}

// A 6/8 piece for piano: eighths beamed in threes by the file, a chord in the bass, a rest.
std::string SixEight() {
  std::string szPart = "<part id=\"P1\">";
  for (int zi = 1; zi <= 3; ++zi) {
    szPart += "<measure number=\"" + std::to_string(zi) + "\">";
    if (zi == 1)
      szPart += "<attributes><divisions>2</divisions><time><beats>6</beats><beat-type>8</beat-type></time><staves>2</staves>"
                "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>";
    const char* aszSteps[6] = {"A", "G", "F", "E", "D", "C"};
    const char* aszBeam[3] = {"begin", "continue", "end"};
    for (int k = 0; k < 6; ++k)
      szPart += Note(aszSteps[k], 5, 1, "eighth", std::string("<staff>1</staff><beam number=\"1\">") + aszBeam[k % 3] + "</beam>");
    szPart += "<backup><duration>6</duration></backup>" + Note("C", 3, 3, "quarter", "<dot/><staff>2</staff>") +
              Note("G", 3, 3, "quarter", "<dot/><staff>2</staff>") + "</measure>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
         "<part-name>Piano</part-name></score-part></part-list>" + szPart + "</part></score-partwise>\n";
}

// A tablature program's MusicXML: eight eighths in 4/4 and six in 6/8 with no beams of their own,
// which MuseScore beams by the meter.
std::string TablatureExport() {
  std::string szPart = "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions><time><beats>4</beats>"
                       "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
  for (const char* szStep : {"C", "D", "E", "F", "G", "A", "B", "C"}) szPart += Note(szStep, 4, 1, "eighth");
  szPart += "</measure><measure number=\"2\"><attributes><time><beats>6</beats><beat-type>8</beat-type></time></attributes>";
  for (const char* szStep : {"G", "A", "B", "A", "G", "A"}) szPart += Note(szStep, 4, 1, "eighth");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><identification><encoding>"
         "<software>GuitarPro 5.2</software></encoding></identification><part-list><score-part id=\"P1\">"
         "<part-name>Guitar</part-name></score-part></part-list>" + szPart + "</measure></part></score-partwise>\n";
}

// ---- Notes on each staff ------------------------------------------------------------------------

// Each staff's notes as MuseScore reads a score of one part: (onset in 96ths of a quarter, pitch),
// a note it moves to the staff below or above (its staffMove) counted on that staff. Onsets walk
// each voice's chords and rests, a location moving the voice on.
std::vector<std::set<std::pair<long, int>>> MuseScoreNotesByStaff(const std::filesystem::path& fsMscx) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(fsMscx.c_str())) << fsMscx;
  const pugi::xml_node score = doc.child("museScore").child("Score");
  std::vector<std::set<std::pair<long, int>>> vStaves;
  for (const pugi::xml_node staff : score.children("Staff")) (void)staff, vStaves.emplace_back();
  int ziStaff = 0;
  for (const pugi::xml_node staff : score.children("Staff")) {
    double fBar = 0.0, fMeasure = 4.0;
    for (const pugi::xml_node measure : staff.children("Measure")) {
      for (const pugi::xml_node voice : measure.children("voice")) {
        double fAt = 0.0;
        for (const pugi::xml_node item : voice.children()) {
          const std::string szName = item.name();
          if (szName == "TimeSig") fMeasure = 4.0 * std::stoi(item.child_value("sigN")) / std::stoi(item.child_value("sigD"));
          if (szName == "location") {
            const std::string szFraction = item.child_value("fractions");
            const std::size_t ziSlash = szFraction.find('/');
            fAt += 4.0 * std::stoi(szFraction.substr(0, ziSlash)) / std::stoi(szFraction.substr(ziSlash + 1));
          }
          if (szName != "Chord" && szName != "Rest") continue;
          const std::string szType = item.child_value("durationType");
          const double fLength = szType == "measure" ? fMeasure : Quarters(szType) * (item.child("dots") ? 1.5 : 1.0);
          const int ziOn = ziStaff + std::atoi(item.child_value("staffMove"));
          if (szName == "Chord" && ziOn >= 0 && ziOn < static_cast<int>(vStaves.size()))
            for (const pugi::xml_node note : item.children("Note"))
              vStaves[ziOn].emplace(std::lround((fBar + fAt) * 96.0), std::stoi(note.child_value("pitch")));
          fAt += fLength;
        }
      }
      fBar += fMeasure;
    }
    ++ziStaff;
  }
  return vStaves;
}

// Ours: each staff's notes, (onset in 96ths of a quarter, pitch).
std::vector<std::set<std::pair<long, int>>> OurNotesByStaff(const boost::shared_ptr<QvNotation>& spNotation) {
  std::vector<std::set<std::pair<long, int>>> vStaves;
  for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
    vStaves.emplace_back();
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
      if (spNote->Get_eSymbolType() != QV_SYMBOLTYPE_REST)
        vStaves.back().emplace(std::lround(spNote->Get_fBeat(QV_ITEMBEAT_TIME) * 96.0), static_cast<int>(spNote->Get_eNote()));
    }
  }
  return vStaves;
}

std::string Text(const std::set<std::pair<long, int>>& notes) {
  std::ostringstream out;
  for (const auto& [nAt, iPitch] : notes) out << iPitch << "@" << nAt / 96.0 << " ";
  return out.str();
}

// ---- The tests ----------------------------------------------------------------------------------

class QvNotationLayoutTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::Clear();
  }

  std::filesystem::path Mscx(const std::filesystem::path& fsIn) {
    const std::filesystem::path fsOut = m_fsFolder / (fsIn.stem().string() + ".mscx");
    EXPECT_EQ(std::system(("QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsOut.string() + "' '" + fsIn.string() + "' >/dev/null 2>&1").c_str()), 0);
    return fsOut;
  }
};

}  // namespace

TEST_F(QvNotationLayoutTest, EveryStaffAndBarIsLaidOutAsMuseScoreLaysItOut) {
  struct {
    const char* szName;
    std::string szScore;  // MusicXML, or empty for the Guitar Pro generator's fixture of that name
    int iWritten;         // what our five-line staff writes above MuseScore's pitch
    std::vector<std::string> vszClefs;
  } const aCases[] = {
      {"voice-piano.musicxml", VoiceAndPiano(), 0, {"Treble Clef", "Treble Clef", "Bass Clef"}},
      {"six-eight.musicxml", SixEight(), 0, {"Treble Clef", "Bass Clef"}},
      {"tablature-export.musicxml", TablatureExport(), 0, {"Treble Clef"}},
      // A guitar sounds an octave below its written notes; MuseScore's pitches are the sound.
      {"eighths.gp4", "", 12, {"Treble Clef"}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::filesystem::path fsIn = m_fsFolder / c.szName;
    if (c.szScore.empty()) {
      ASSERT_EQ(std::system(("/usr/bin/python3 tests/generic/data/guitarpro/gen.py '" + std::string(c.szName) + "' '" + fsIn.string() + "'").c_str()), 0);
    } else {
      fsIn = WriteFile(c.szName, c.szScore);
    }
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    if (c.szScore.empty()) ASSERT_TRUE(QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsIn), spNotation));
    else ASSERT_TRUE(QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsIn), spNotation));
    const std::vector<QvLaidStaff> vTruth = MuseScoreStaves(Mscx(fsIn), c.iWritten), vOurs = OurStaves(spNotation);
    ASSERT_EQ(vOurs.size(), vTruth.size()) << "every five-line staff of the score is shown";
    for (std::size_t ziStaff = 0; ziStaff < vTruth.size(); ++ziStaff) {
      EXPECT_EQ(vOurs[ziStaff].szClef, vTruth[ziStaff].szClef) << "staff " << ziStaff + 1;
      EXPECT_EQ(vTruth[ziStaff].szClef, c.vszClefs[ziStaff]) << "staff " << ziStaff + 1 << " in MuseScore";
      ASSERT_GE(vOurs[ziStaff].vszBars.size(), vTruth[ziStaff].vszBars.size()) << "staff " << ziStaff + 1 << ": the file's bars";
      for (std::size_t ziBar = 0; ziBar < vTruth[ziStaff].vszBars.size(); ++ziBar)
        EXPECT_EQ(Normal(vOurs[ziStaff].vszBars[ziBar]), Normal(vTruth[ziStaff].vszBars[ziBar]))
            << "staff " << ziStaff + 1 << " bar " << ziBar + 1;
      // Past the file's bars only the song's: nothing more is laid in them.
      for (std::size_t ziBar = vTruth[ziStaff].vszBars.size(); ziBar < vOurs[ziStaff].vszBars.size(); ++ziBar)
        EXPECT_EQ(vOurs[ziStaff].vszBars[ziBar], " ; beams") << "staff " << ziStaff + 1 << " bar " << ziBar + 1;
    }
  }
}

// A voice that moves between a piano's two staves: each note lies on the staff the file gives it,
// at its own onset, as MuseScore reads the file (tests/generic/data/musicxml). The right hand's
// voice going down mid-bar, a third voice entering after a forward on the upper staff and ending
// on the lower, the left hand running up into the upper staff and back inside its beams, the left
// hand going up after a backup, and the hands sharing one beam. Where the left hand's voice
// strikes chords spread over both staves, MuseScore lays each chord on the staff of its first
// note while we keep each note on its own: there the notes of both staves are compared together.
TEST_F(QvNotationLayoutTest, EachNoteOfAVoiceThatChangesStaffLiesOnItsStaffAtItsOnset) {
  const struct {
    const char* szName;
    bool bStavesTogether;
  } aCases[] = {{"voice-goes-down.xml", false},   {"voice-after-forward.xml", false}, {"voice-beam-crosses.xml", false},
                {"voice-crosses-staff.xml", false}, {"staff-change-beam.xml", false},  {"voice-up-chords.xml", true}};
  for (const auto& c : aCases) {
    const char* szName = c.szName;
    SCOPED_TRACE(szName);
    const std::filesystem::path fsIn = std::filesystem::path("tests/generic/data/musicxml") / szName;
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsIn), spNotation));
    auto vTruth = MuseScoreNotesByStaff(Mscx(fsIn)), vOurs = OurNotesByStaff(spNotation);
    ASSERT_EQ(vOurs.size(), vTruth.size());
    if (c.bStavesTogether) {
      for (auto* pv : {&vTruth, &vOurs}) {
        for (std::size_t zi = 1; zi < pv->size(); ++zi) (*pv)[0].insert((*pv)[zi].begin(), (*pv)[zi].end());
        pv->resize(1);
      }
    }
    for (std::size_t zi = 0; zi < vTruth.size(); ++zi) {
      EXPECT_FALSE(vTruth[zi].empty()) << "staff " << zi + 1 << " in MuseScore";
      EXPECT_EQ(vOurs[zi], vTruth[zi]) << "staff " << zi + 1 << "\n  ours:      " << Text(vOurs[zi]) << "\n  MuseScore: " << Text(vTruth[zi]);
    }
  }
}

// How each note of a Guitar Pro song is spelled on its five-line staff, in the song's key: the
// letter and octave of its staff position and the sign its bar needs there, against MuseScore's
// tonal pitch class and accidental of the same note. The twelve pitch classes in keys of five and
// two flats, none, one, three and six sharps (tests/generic/data/guitarpro/gen.py); MuseScore
// writes Eb and Bb in C, E# and C## in F# major, and a sign again after a natural on its line.
TEST_F(QvNotationLayoutTest, EachNoteIsSpelledAsMuseScoreSpellsItInTheSongsKey) {
  // MuseScore's tonal pitch class: F is 13, each fifth up one more, a sharp seven more.
  const auto Spelled = [](int iPitch, int iTpc) {
    const int iAlter = (iTpc + 1) / 7 - 2;
    return std::string(1, "FCGDAEB"[(iTpc + 1) % 7]) + std::to_string((iPitch - iAlter) / 12 - 1);
  };
  const std::map<std::string, qvAccidental> mSigns = {
      {"accidentalNatural", QV_ACCIDENTAL_NATURAL}, {"accidentalSharp", QV_ACCIDENTAL_SHARP},
      {"accidentalFlat", QV_ACCIDENTAL_FLAT},       {"accidentalDoubleSharp", QV_ACCIDENTAL_DOUBLE_SHARP},
      {"accidentalDoubleFlat", QV_ACCIDENTAL_DOUBLE_FLAT}};
  for (const int iKey : {-5, -2, 0, 1, 3, 6}) {
    const std::string szName = "chromatic-in-" + std::to_string(iKey) + ".gp4";
    SCOPED_TRACE(szName);
    const std::filesystem::path fsIn = m_fsFolder / szName;
    ASSERT_EQ(std::system(("/usr/bin/python3 tests/generic/data/guitarpro/gen.py '" + szName + "' '" + fsIn.string() + "'").c_str()), 0);
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    ASSERT_TRUE(QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsIn), spNotation));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Mscx(fsIn).c_str()));
    // MuseScore's notes of its first staff, in order: "C#3 #" is C sharp 3 with its sign shown.
    std::vector<std::pair<std::string, qvAccidental>> vTruth, vOurs;
    const pugi::xml_node staff = doc.child("museScore").child("Score").child("Staff");
    for (const pugi::xml_node measure : staff.children("Measure"))
      for (const pugi::xml_node chord : measure.child("voice").children("Chord"))
        for (const pugi::xml_node note : chord.children("Note")) {
          const auto it = mSigns.find(note.child("Accidental").child_value("subtype"));
          vTruth.emplace_back(Spelled(std::stoi(note.child_value("pitch")) + 12, std::stoi(note.child_value("tpc"))),
                              it == mSigns.end() ? QV_ACCIDENTAL_NONE : it->second);
        }
    ASSERT_EQ(vTruth.size(), 12u) << "MuseScore reads the twelve notes";
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(0);
    ASSERT_EQ(spStaff->Get_eStaffType(), QV_STAFFTYPE_STAFF);
    std::map<qvStaffLine, qvAccidental> mBar;
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
      if (zi % 4 == 0) mBar.clear();  // four quarters a bar: a sign holds to its bar's end
      const std::wstring wszLine = QvMusicUtils::Get_wszStaffLine(QvMusicUtils::Get_eSpelledStaffLine(spNote->Get_eNote(), spStaff->Get_eKeySignature()));
      // "TREBLE_E_4" names the letter and octave of the position.
      const std::string szLine = QvUtf8::Encode(wszLine);
      vOurs.emplace_back(szLine.substr(szLine.size() - 3, 1) + szLine.substr(szLine.size() - 1), spNote->Get_eAccidental_ForDrawing(mBar));
    }
    ASSERT_EQ(vOurs.size(), vTruth.size());
    for (std::size_t zi = 0; zi < vTruth.size(); ++zi) {
      EXPECT_EQ(vOurs[zi].first, vTruth[zi].first) << "note " << zi + 1 << "'s letter and octave";
      EXPECT_EQ(vOurs[zi].second, vTruth[zi].second) << "note " << zi + 1 << " (" << vTruth[zi].first << ")'s sign";
    }
  }
}

// A piano part whose hands are written in different keys (tests/generic/data/musicxml/keys-per-staff.xml:
// D major over E-flat major, each hand's notes in its key): each staff shows the key MuseScore gives
// it, every note spelled as MuseScore spells it and without a sign (none is written); a lesson saved
// and read again keeps each staff's key, and a score written from it gives each staff its key again.
TEST_F(QvNotationLayoutTest, EachStaffOfAPartKeepsItsOwnKey) {
  const std::filesystem::path fsIn = "tests/generic/data/musicxml/keys-per-staff.xml";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(Mscx(fsIn).c_str()));
  // MuseScore's key of each staff in fifths, and its notes: "F#5 0" is F sharp 5 with no sign shown.
  std::vector<int> viTruthKeys;
  std::vector<std::vector<std::string>> vvszTruth;
  for (const pugi::xml_node staff : doc.child("museScore").child("Score").children("Staff")) {
    const pugi::xml_node voice = staff.child("Measure").child("voice");
    viTruthKeys.push_back(voice.child("KeySig").child("accidental").text().as_int(0));
    vvszTruth.emplace_back();
    for (const pugi::xml_node chord : voice.children("Chord"))
      for (const pugi::xml_node note : chord.children("Note")) {
        const int iTpc = std::stoi(note.child_value("tpc")), iAlter = (iTpc + 1) / 7 - 2;
        vvszTruth.back().push_back(std::string(1, "FCGDAEB"[(iTpc + 1) % 7]) + std::to_string((std::stoi(note.child_value("pitch")) - iAlter) / 12 - 1) +
                                   (note.child("Accidental") ? " sign" : " 0"));
      }
  }
  ASSERT_EQ(viTruthKeys, (std::vector<int>{2, -3})) << "MuseScore reads D major over E-flat major";
  const auto Ours = [](const boost::shared_ptr<QvNotation>& spNotation, std::vector<int>& viKeys, std::vector<std::vector<std::string>>& vvsz) {
    for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
      const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
      const int iKey = spStaff->Get_eKeySignature();
      viKeys.push_back(iKey <= 7 ? iKey : 7 - iKey);
      vvsz.emplace_back();
      std::map<qvStaffLine, qvAccidental> mBar;
      for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
        const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
        const std::string szLine = QvUtf8::Encode(QvMusicUtils::Get_wszStaffLine(QvMusicUtils::Get_eSpelledStaffLine(spNote->Get_eNote(), spStaff->Get_eKeySignature())));
        vvsz.back().push_back(szLine.substr(szLine.size() - 3, 1) + szLine.substr(szLine.size() - 1) +
                              (spNote->Get_eAccidental_ForDrawing(mBar) == QV_ACCIDENTAL_NONE ? " 0" : " sign"));
      }
    }
  };
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
  ASSERT_TRUE(QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsIn), spNotation));
  std::vector<int> viKeys;
  std::vector<std::vector<std::string>> vvszOurs;
  Ours(spNotation, viKeys, vvszOurs);
  EXPECT_EQ(viKeys, viTruthKeys);
  EXPECT_EQ(vvszOurs, vvszTruth);

  // Stored in a lesson and read again.
  const std::filesystem::path fsStored = m_fsFolder / "keys-per-staff.xno";
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsStored), spNotation));
  const boost::shared_ptr<QvNotation> spStored = boost::make_shared<QvNotation>(nullptr);
  {
    const QvScopedValue scopedForgetLastRead(s_klast_file_read_NOTATION, QvLastFileRead());
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IONotation_Read(QvBoostPath(fsStored), spStored, {}));
  }
  std::vector<int> viStoredKeys;
  std::vector<std::vector<std::string>> vvszStored;
  Ours(spStored, viStoredKeys, vvszStored);
  EXPECT_EQ(viStoredKeys, viTruthKeys) << "the lesson keeps each staff's key";
  EXPECT_EQ(vvszStored, vvszTruth);

  // Written as a score, each staff (a part of its own) in its key, read by MuseScore.
  const std::filesystem::path fsOut = m_fsFolder / "keys-per-staff-out.xml";
  ASSERT_TRUE(QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), spStored));
  pugi::xml_document written;
  ASSERT_TRUE(written.load_file(Mscx(fsOut).c_str()));
  std::vector<int> viWrittenKeys;
  for (const pugi::xml_node staff : written.child("museScore").child("Score").children("Staff"))
    viWrittenKeys.push_back(staff.child("Measure").child("voice").child("KeySig").child("accidental").text().as_int(0));
  EXPECT_EQ(viWrittenKeys, viTruthKeys) << "MuseScore reads each staff of the score we write in its key";
}
