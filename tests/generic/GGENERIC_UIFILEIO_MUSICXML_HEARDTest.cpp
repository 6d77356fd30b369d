// MusicXML scores as score programs write them, one small score per thing that went wrong with
// real files (dotted values, ties over the bar, pickups, compound and foreign meters, a piano part,
// tuplets, a transposing part, chords of unequal notes, grace notes; and the fixtures of
// tests/generic/data/musicxml: a beam changing staff, a transposition changing, UTF-16, nested
// tuplets, cue notes, tempos and titles) and one long score that mixes them: every note we read (of the score, of it zipped and of MuseScore's own MusicXML of it), and
// every note of the score we write back, against what MuseScore 3 plays of the same file (its MIDI
// read with python3-mido): pitch, onset and length in quarters.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "GGENERIC_DocRootFixture.h"
#include "support/QvTestPanels.h"
#include "basics/QvClockChrono.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"

namespace {

using QvMxml = QvUIFileIO_MUSICXML;
// A struck note: MIDI number, onset and length in quarter notes.
using QvHeard = std::tuple<int, double, double>;

std::string Score(const std::string& szParts, int nParts = 1) {
  std::string szList;
  for (int zi = 1; zi <= nParts; ++zi)
    szList += "<score-part id=\"P" + std::to_string(zi) + "\"><part-name>Part " + std::to_string(zi) + "</part-name></score-part>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + szList + "</part-list>" + szParts +
         "</score-partwise>\n";
}

// A note as programs write it; szMore goes after the type (dots, ties, staff, beams...), and a
// chord note names "<chord/>" in szBefore.
std::string N(const char* szStep, int iOctave, int nDuration, const char* szType, const std::string& szMore = "", const std::string& szBefore = "",
              int iAlter = 0) {
  return "<note>" + szBefore + "<pitch><step>" + szStep + "</step>" + (iAlter ? "<alter>" + std::to_string(iAlter) + "</alter>" : "") +
         "<octave>" + std::to_string(iOctave) + "</octave></pitch><duration>" + std::to_string(nDuration) + "</duration><type>" + szType +
         "</type>" + szMore + "</note>";
}

std::string Rest(int nDuration, const char* szType) {
  return "<note><rest/><duration>" + std::to_string(nDuration) + "</duration><type>" + szType + "</type></note>";
}

// A tie as most programs write it: the sounding one and the drawn one.
const std::string kTieStart = "<tie type=\"start\"/><notations><tied type=\"start\"/></notations>";
const std::string kTieStop = "<tie type=\"stop\"/><notations><tied type=\"stop\"/></notations>";
const std::string kTieBoth = "<tie type=\"stop\"/><tie type=\"start\"/><notations><tied type=\"stop\"/><tied type=\"start\"/></notations>";

std::string Attributes(int nDivisions, const std::string& szTime, const std::string& szClefs = "<clef><sign>G</sign><line>2</line></clef>",
                       int iFifths = 0, const std::string& szMore = "") {
  return "<attributes><divisions>" + std::to_string(nDivisions) + "</divisions><key><fifths>" + std::to_string(iFifths) + "</fifths></key>" +
         szTime + szMore + szClefs + "</attributes>";
}

std::string Time(const char* szBeats, int nBeatType) {
  return std::string("<time><beats>") + szBeats + "</beats><beat-type>" + std::to_string(nBeatType) + "</beat-type></time>";
}

std::string Tuplet(int nActual, int nNormal, const std::string& szNotations = "") {
  return "<time-modification><actual-notes>" + std::to_string(nActual) + "</actual-notes><normal-notes>" + std::to_string(nNormal) +
         "</normal-notes></time-modification>" + (szNotations.empty() ? "" : "<notations>" + szNotations + "</notations>");
}

// A score of tests/generic/data/musicxml, byte for byte.
std::string Fixture(const char* szName) {
  std::ifstream in(std::filesystem::path("tests/generic/data/musicxml") / szName, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What MuseScore 3 plays of a score: each struck note, sorted. Empty when it made no MIDI.
std::vector<QvHeard> Heard(const std::filesystem::path& fsScore) {
  const std::filesystem::path fsMidi = fsScore.parent_path() / (fsScore.filename().string() + "-heard.mid");
  const std::filesystem::path fsList = fsScore.parent_path() / (fsScore.filename().string() + "-heard.txt");
  const std::string szCommand = "QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsMidi.string() + "' '" + fsScore.string() +
                                "' >/dev/null 2>&1 && /usr/bin/python3 -c \"import sys, mido\nf = mido.MidiFile(sys.argv[1])\n"
                                "for t in f.tracks:\n  now = 0\n  on = {}\n  for m in t:\n    now += m.time\n"
                                "    k = (getattr(m, 'channel', -1), getattr(m, 'note', -1))\n"
                                "    if m.type == 'note_on' and m.velocity > 0: on[k] = now\n"
                                "    elif m.type in ('note_on', 'note_off') and k in on:\n"
                                "      s = on.pop(k)\n      print(m.note, s / f.ticks_per_beat, (now - s) / f.ticks_per_beat)\" '" +
                                fsMidi.string() + "' > '" + fsList.string() + "'";
  std::vector<QvHeard> vHeard;
  if (std::system(szCommand.c_str()) != 0) return vHeard;
  std::ifstream in(fsList);
  int iNote = 0;
  double fOnset = 0.0, fLength = 0.0;
  // MuseScore lets a note go one tick before its end.
  while (in >> iNote >> fOnset >> fLength) vHeard.emplace_back(iNote, fOnset, std::round(fLength * 96.0) / 96.0);
  std::sort(vHeard.begin(), vHeard.end());
  return vHeard;
}

// Our notes as a player strikes them: a tie's notes sound as one, from its first note to the end
// of its last. Onsets are moved by fShift.
std::vector<QvHeard> Struck(const boost::shared_ptr<QvNotation>& spNotation, double fShift = 0.0) {
  std::vector<QvHeard> vStruck;
  for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
      if (spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
      const double fStart = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
      double fEnd = fStart + spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
      if (const boost::shared_ptr<QvNoteGroup> spTie = spNote->Get_spNoteGroup(QV_NOTEGROUP_TIE_SLUR_01)) {
        if (spTie->Get_spNoteRef(0) != spNote) continue;
        for (unsigned ziRef = 0; ziRef < spTie->Get_nNotes(); ++ziRef) {
          const boost::shared_ptr<QvNote> spRef = spTie->Get_spNoteRef(ziRef);
          fEnd = std::max(fEnd, spRef->Get_fBeat(QV_ITEMBEAT_TIME) + spRef->Get_fBeat(QV_ITEMBEAT_DURATION));
        }
      }
      vStruck.emplace_back(static_cast<int>(spNote->Get_eNote()), fStart - fShift, std::round((fEnd - fStart) * 96.0) / 96.0);
    }
  }
  std::sort(vStruck.begin(), vStruck.end());
  return vStruck;
}

std::string Text(const std::vector<QvHeard>& vNotes) {
  std::ostringstream out;
  for (const QvHeard& note : vNotes) out << std::get<0>(note) << "@" << std::get<1>(note) << "+" << std::get<2>(note) << " ";
  return out.str();
}

void Expect_Same(const std::vector<QvHeard>& vGot, const std::vector<QvHeard>& vWanted, const std::string& szWhat) {
  bool bSame = vGot.size() == vWanted.size();
  for (std::size_t zi = 0; bSame && zi < vGot.size(); ++zi)
    bSame = std::get<0>(vGot[zi]) == std::get<0>(vWanted[zi]) && std::fabs(std::get<1>(vGot[zi]) - std::get<1>(vWanted[zi])) < 1e-3 &&
            std::fabs(std::get<2>(vGot[zi]) - std::get<2>(vWanted[zi])) < 0.02;
  EXPECT_TRUE(bSame) << szWhat << "\n  got:    " << Text(vGot) << "\n  wanted: " << Text(vWanted);
}

unsigned Groups(const boost::shared_ptr<QvNotation>& spNotation, qvNoteGroup eKind) {
  unsigned n = 0;
  for (unsigned ziStaff = 0; ziStaff < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++ziStaff) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff);
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi)
      if (spStaff->Get_spNoteGroup(zi)->Get_eNoteGroup() == eKind) ++n;
  }
  return n;
}

// ---- The scores ----------------------------------------------------------------------------------

// Dotted values of every kind in 4/4, 16 divisions a quarter: a double-dotted half, a dotted 16th,
// a double-dotted quarter, a dotted 32nd before a 64th, a double-dotted eighth.
const std::string kDotted = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(16, Time("4", 4)) + N("C", 5, 56, "half", "<dot/><dot/>") + N("D", 5, 8, "eighth") +
    "</measure><measure number=\"2\">" + N("E", 5, 6, "16th", "<dot/>") + N("F", 5, 2, "32nd") + N("G", 5, 28, "quarter", "<dot/><dot/>") +
    N("A", 5, 4, "16th") + N("B", 5, 16, "quarter") + N("C", 6, 8, "eighth") + "</measure><measure number=\"3\">" +
    N("C", 5, 3, "32nd", "<dot/>") + N("D", 5, 1, "64th") + N("E", 5, 14, "eighth", "<dot/><dot/>") + N("F", 5, 2, "32nd") +
    N("G", 5, 32, "half") + N("A", 5, 12, "eighth", "<dot/>") + N("B", 5, 4, "16th") + "</measure></part>");

// A chord of dotted wholes fills a bar of 12/8, then a tied dotted whole runs over the bar.
const std::string kDottedWhole = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(2, Time("12", 8)) + N("C", 4, 12, "whole", "<dot/>") +
    N("E", 4, 12, "whole", "<dot/>", "<chord/>") + "</measure><measure number=\"2\">" + N("G", 4, 12, "whole", "<dot/>" + kTieStart) +
    "</measure><measure number=\"3\">" + N("G", 4, 6, "half", "<dot/>" + kTieStop) + Rest(6, "half") + "</measure></part>");

// Ties over bars: a chain of three notes, a tied chord, and a tie written only as it is drawn.
const std::string kTies = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(1, Time("4", 4)) + N("C", 4, 1, "quarter") + N("D", 4, 1, "quarter") +
    N("E", 4, 2, "half", kTieStart) + "</measure><measure number=\"2\">" + N("E", 4, 4, "whole", kTieBoth) + "</measure><measure number=\"3\">" +
    N("E", 4, 1, "quarter", kTieStop) + N("D", 4, 1, "quarter") + N("F", 4, 2, "half", kTieStart) + N("A", 4, 2, "half", kTieStart, "<chord/>") +
    "</measure><measure number=\"4\">" + N("F", 4, 2, "half", kTieStop) + N("A", 4, 2, "half", kTieStop, "<chord/>") +
    N("G", 4, 2, "half", "<notations><tied type=\"start\"/></notations>") + "</measure><measure number=\"5\">" +
    N("G", 4, 1, "quarter", "<notations><tied type=\"stop\"/></notations>") + N("C", 5, 3, "half", "<dot/>") + "</measure></part>");

// A one-beat pickup in 4/4, a short last bar; and an eighth's pickup in 3/4.
const std::string kPickup = Score(
    "<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">" + Attributes(2, Time("4", 4)) + N("G", 4, 2, "quarter") +
    "</measure><measure number=\"1\">" + N("C", 5, 2, "quarter") + N("D", 5, 2, "quarter") + N("E", 5, 2, "quarter") + N("F", 5, 2, "quarter") +
    "</measure><measure number=\"2\">" + N("G", 5, 8, "whole") + "</measure><measure number=\"3\">" + N("E", 5, 4, "half") +
    N("C", 5, 2, "quarter") + "</measure></part>");
const std::string kPickup34 = Score(
    "<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">" + Attributes(2, Time("3", 4)) + N("D", 4, 1, "eighth") +
    "</measure><measure number=\"1\">" + N("G", 4, 4, "half") + N("B", 4, 2, "quarter") + "</measure><measure number=\"2\">" +
    N("D", 5, 6, "half", "<dot/>") + "</measure></part>");

// A compound meter: 2+2+3 eighths.
const std::string kCompound = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(2, Time("2+2+3", 8)) + N("C", 5, 2, "quarter") + N("D", 5, 2, "quarter") +
    N("E", 5, 3, "quarter", "<dot/>") + "</measure><measure number=\"2\">" + N("F", 5, 2, "quarter") + N("G", 5, 2, "quarter") +
    N("A", 5, 3, "quarter", "<dot/>") + "</measure><measure number=\"3\">" + N("C", 6, 7, "half", "<dot/><dot/>") + "</measure></part>");

// 3/8 in D major, then 2/4 and F major from bar 3.
const std::string kKeyMeter = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(2, Time("3", 8), "<clef><sign>G</sign><line>2</line></clef>", 2) +
    N("D", 5, 1, "eighth") + N("F", 5, 1, "eighth", "", "", 1) + N("A", 5, 1, "eighth") + "</measure><measure number=\"2\">" +
    N("D", 6, 3, "quarter", "<dot/>") + "</measure><measure number=\"3\"><attributes><key><fifths>-1</fifths></key>" + Time("2", 4) +
    "</attributes>" + N("F", 5, 2, "quarter") + N("B", 4, 2, "quarter", "", "", -1) + "</measure><measure number=\"4\">" +
    N("F", 5, 4, "half") + "</measure></part>");

// A piano part: treble and bass staves, the right hand's notes crossing to the lower staff within a
// bar, a second voice on the lower staff, a direction for the lower staff before an upper note.
const std::string kPiano = Score(
    "<part id=\"P1\"><measure number=\"1\">" +
    Attributes(2, Time("4", 4), "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>", 0,
               "<staves>2</staves>") +
    N("E", 4, 1, "eighth", "<voice>1</voice><staff>1</staff>") + N("C", 4, 1, "eighth", "<voice>1</voice><staff>2</staff>") +
    N("A", 3, 1, "eighth", "<voice>1</voice><staff>2</staff>") + N("C", 4, 1, "eighth", "<voice>1</voice><staff>2</staff>") +
    N("E", 4, 2, "quarter", "<voice>1</voice><staff>1</staff>") + N("G", 4, 2, "quarter", "<voice>1</voice><staff>1</staff>") +
    "<backup><duration>8</duration></backup>" + N("C", 3, 4, "half", "<voice>5</voice><staff>2</staff>") +
    N("G", 2, 4, "half", "<voice>5</voice><staff>2</staff>") + "</measure><measure number=\"2\">" +
    "<direction placement=\"below\"><direction-type><dynamics><p/></dynamics></direction-type><staff>2</staff></direction>" +
    N("F", 4, 8, "whole", "<voice>1</voice>") + "<backup><duration>8</duration></backup>" + N("F", 2, 8, "whole", "<voice>5</voice><staff>2</staff>") +
    "</measure></part>");

// Tuplets: a triplet of eighths, a quintuplet of 16ths, with the styles programs give them; and a
// triplet of eighths inside a triplet of quarters.
const std::string kTuplets = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(45, Time("2", 4)) +
    N("C", 5, 15, "eighth", Tuplet(3, 2, "<tuplet type=\"start\" bracket=\"yes\" show-number=\"actual\"/>")) + N("D", 5, 15, "eighth", Tuplet(3, 2)) +
    N("E", 5, 15, "eighth", Tuplet(3, 2, "<tuplet type=\"stop\"/>")) +
    N("F", 5, 9, "16th", Tuplet(5, 4, "<tuplet type=\"start\" bracket=\"no\" show-number=\"both\" show-type=\"actual\"/>")) +
    N("G", 5, 9, "16th", Tuplet(5, 4)) + N("A", 5, 9, "16th", Tuplet(5, 4)) + N("G", 5, 9, "16th", Tuplet(5, 4)) +
    N("F", 5, 9, "16th", Tuplet(5, 4, "<tuplet type=\"stop\"/>")) + "</measure></part>");
const std::string kNestedTuplets = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(45, Time("2", 4)) + N("C", 5, 30, "quarter", Tuplet(3, 2, "<tuplet type=\"start\" number=\"1\"/>")) +
    N("D", 5, 10, "eighth", Tuplet(9, 4, "<tuplet type=\"start\" number=\"2\"/>")) + N("E", 5, 10, "eighth", Tuplet(9, 4)) +
    N("F", 5, 10, "eighth", Tuplet(9, 4, "<tuplet type=\"stop\" number=\"2\"/>")) +
    N("G", 5, 30, "quarter", Tuplet(3, 2, "<tuplet type=\"stop\" number=\"1\"/>")) + "</measure></part>");

// Brackets that share their first note: a triplet of eighths opening a triplet of quarters, then a
// quintuplet of 16ths and a plain quarter, in 4/4.
const std::string kNestedTupletsShared = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(45, Time("4", 4)) +
    N("C", 5, 10, "eighth", Tuplet(9, 4, "<tuplet type=\"start\" number=\"1\"/><tuplet type=\"start\" number=\"2\"/>")) +
    N("D", 5, 10, "eighth", Tuplet(9, 4)) + N("E", 5, 10, "eighth", Tuplet(9, 4, "<tuplet type=\"stop\" number=\"2\"/>")) +
    N("F", 5, 30, "quarter", Tuplet(3, 2)) + N("G", 5, 30, "quarter", Tuplet(3, 2, "<tuplet type=\"stop\" number=\"1\"/>")) +
    N("A", 5, 9, "16th", Tuplet(5, 4, "<tuplet type=\"start\"/>")) + N("B", 5, 9, "16th", Tuplet(5, 4)) + N("C", 6, 9, "16th", Tuplet(5, 4)) +
    N("B", 5, 9, "16th", Tuplet(5, 4)) + N("A", 5, 9, "16th", Tuplet(5, 4, "<tuplet type=\"stop\"/>")) + N("G", 5, 45, "quarter") +
    "</measure></part>");

// A triplet of a chord, a rest and a note, then a sextuplet of 16ths, in 2/4.
const std::string kTupletRestsChords = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(6, Time("2", 4)) +
    N("C", 5, 2, "eighth", Tuplet(3, 2, "<tuplet type=\"start\"/>")) + N("E", 5, 2, "eighth", Tuplet(3, 2), "<chord/>") +
    "<note><rest/><duration>2</duration><type>eighth</type>" + Tuplet(3, 2) + "</note>" +
    N("D", 5, 2, "eighth", Tuplet(3, 2, "<tuplet type=\"stop\"/>")) + N("C", 5, 1, "16th", Tuplet(6, 4, "<tuplet type=\"start\"/>")) +
    N("D", 5, 1, "16th", Tuplet(6, 4)) + N("E", 5, 1, "16th", Tuplet(6, 4)) + N("F", 5, 1, "16th", Tuplet(6, 4)) + N("G", 5, 1, "16th", Tuplet(6, 4)) +
    N("A", 5, 1, "16th", Tuplet(6, 4, "<tuplet type=\"stop\"/>")) + "</measure><measure number=\"2\">" + N("C", 5, 12, "half") +
    "</measure></part>");

// A B-flat clarinet's part, written a tone above its sound, beside a part in concert pitch.
const std::string kTransposing = Score(
    "<part id=\"P1\"><measure number=\"1\">" +
    Attributes(1, Time("4", 4), "<clef><sign>G</sign><line>2</line></clef>", 2,
               "") +
    "<attributes><transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose></attributes>" + N("E", 4, 2, "half") +
    N("F", 4, 2, "half", "", "", 1) + "</measure><measure number=\"2\">" + N("D", 5, 4, "whole") + "</measure></part>"
    "<part id=\"P2\"><measure number=\"1\">" + Attributes(1, Time("4", 4), "<clef><sign>F</sign><line>4</line></clef>") + N("D", 3, 4, "whole") +
    "</measure><measure number=\"2\">" + N("C", 3, 4, "whole") + "</measure></part>",
    2);

// Chords of unequal notes (a whole under two halves, in two voices) and a chord tied over the bar.
const std::string kChords = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(1, Time("4", 4)) + N("C", 4, 4, "whole", "<voice>1</voice>") +
    "<backup><duration>4</duration></backup>" + N("E", 4, 2, "half", "<voice>2</voice>") + N("G", 4, 2, "half", "<voice>2</voice>", "<chord/>") +
    N("F", 4, 2, "half", "<voice>2</voice>") + N("A", 4, 2, "half", "<voice>2</voice>", "<chord/>") + "</measure><measure number=\"2\">" +
    N("D", 4, 2, "half", kTieStart) + N("F", 4, 2, "half", kTieStart, "<chord/>") + N("A", 4, 2, "half", kTieStart, "<chord/>") +
    N("D", 4, 2, "half", kTieBoth) + N("F", 4, 2, "half", kTieBoth, "<chord/>") + N("A", 4, 2, "half", kTieBoth, "<chord/>") +
    "</measure><measure number=\"3\">" + N("D", 4, 4, "whole", kTieStop) + N("F", 4, 4, "whole", kTieStop, "<chord/>") +
    N("A", 4, 4, "whole", kTieStop, "<chord/>") + "</measure></part>");

// Grace notes before the beat; a score program plays them by taking time from the main note, so
// what it plays is not this score's music: the main notes keep their beats.
const std::string kGrace = Score(
    "<part id=\"P1\"><measure number=\"1\">" + Attributes(2, Time("2", 4)) +
    "<note><grace slash=\"yes\"/><pitch><step>B</step><octave>4</octave></pitch><type>eighth</type></note>" + N("C", 5, 2, "quarter") +
    "<note><grace/><pitch><step>E</step><octave>5</octave></pitch><type>16th</type></note>" + N("D", 5, 2, "quarter") + "</measure></part>");

// A long score of a piano part that mixes them all: a pickup, dotted 16ths, ties over the bars, a
// later change of key, in 3/8.
std::string Long_Score(unsigned nBars) {
  const char* aszSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
  const auto step = [&](unsigned zi) { return aszSteps[zi % 7]; };
  std::string szParts = "<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">" +
                        Attributes(8, Time("3", 8), "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>",
                                   1, "<staves>2</staves>") +
                        N("D", 5, 4, "eighth", "<staff>1</staff>") + "<backup><duration>4</duration></backup>" +
                        N("D", 3, 4, "eighth", "<staff>2</staff>") + "</measure>";
  for (unsigned zi = 1; zi <= nBars; ++zi) {
    szParts += "<measure number=\"" + std::to_string(zi) + "\">";
    if (zi == nBars / 2) szParts += "<attributes><key><fifths>-2</fifths></key></attributes>";
    switch (zi % 4) {
      case 0:  // a dotted 16th and a 32nd, then two eighths
        szParts += N(step(zi), 5, 3, "16th", "<dot/><staff>1</staff>") + N(step(zi + 2), 5, 1, "32nd", "<staff>1</staff>") +
                   N(step(zi + 4), 5, 4, "eighth", "<staff>1</staff>") + N(step(zi + 1), 5, 4, "eighth", "<staff>1</staff>");
        break;
      case 1:  // a dotted quarter tied into the next bar
        szParts += N(step(zi), 5, 12, "quarter", "<dot/><staff>1</staff>" + kTieStart);
        break;
      case 2:  // its end, then two eighths
        szParts += N(step(zi + 6), 5, 4, "eighth", "<staff>1</staff>" + kTieStop) + N(step(zi), 5, 4, "eighth", "<staff>1</staff>") +
                   N(step(zi + 1), 5, 4, "eighth", "<staff>1</staff>");
        break;
      default:  // a double-dotted eighth and a 32nd, then an eighth
        szParts += N(step(zi), 5, 7, "eighth", "<dot/><dot/><staff>1</staff>") + N(step(zi + 3), 5, 1, "32nd", "<staff>1</staff>") +
                   N(step(zi + 5), 5, 4, "eighth", "<staff>1</staff>");
        break;
    }
    szParts += "<backup><duration>12</duration></backup>" + N(step(zi + 3), 3, 12, "quarter", "<dot/><staff>2</staff>") + "</measure>";
  }
  return Score(szParts + "</part>");
}

class QvMusicXmlHeardTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "mscore3 (musescore3) is not installed";
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::Clear();
  }

  boost::shared_ptr<QvNotation> Read(const std::filesystem::path& fsPath) {
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    EXPECT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsPath), spNotation)) << fsPath;
    return spNotation;
  }

  // The score zipped as a compressed MusicXML file, as score programs make them.
  std::filesystem::path Zip(const std::filesystem::path& fsScore) {
    const std::filesystem::path fsArchive = fsScore.parent_path() / (fsScore.stem().string() + ".mxl");
    const std::string szCommand = "/usr/bin/python3 -c \"import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                  "  z.writestr('mimetype', 'application/vnd.recordare.musicxml')\n"
                                  "  z.writestr('META-INF/container.xml', '<container><rootfiles><rootfile full-path=\\\"score.xml\\\"/>"
                                  "</rootfiles></container>')\n  z.write(sys.argv[2], 'score.xml')\" '" +
                                  fsArchive.string() + "' '" + fsScore.string() + "'";
    EXPECT_EQ(std::system(szCommand.c_str()), 0);
    return fsArchive;
  }
};

TEST_F(QvMusicXmlHeardTest, EveryNoteIsReadAndWrittenAsAScoreProgramPlaysIt) {
  const struct {
    const char* szName;
    std::string szScore;
    // The rest before a pickup that makes its bar whole: our onsets are MuseScore's plus this.
    double fPickupRest;
    // Whether the score we write is played the same.
    bool bWrittenBack;
    // Whether MuseScore's own MusicXML of the score keeps its music.
    bool bProgramKeeps = true;
  } aCases[] = {
      {"dotted", kDotted, 0.0, true},         {"dotted-whole", kDottedWhole, 0.0, true}, {"ties", kTies, 0.0, true},
      {"pickup", kPickup, 3.0, true},         {"pickup34", kPickup34, 2.5, true},        {"compound", kCompound, 0.0, true},
      {"key-meter", kKeyMeter, 0.0, true},    {"piano", kPiano, 0.0, true},              {"tuplets", kTuplets, 0.0, true},
      {"nested-tuplets", kNestedTuplets, 0.0, true},  {"nested-shared", kNestedTupletsShared, 0.0, true},
      {"tuplet-rests-chords", kTupletRestsChords, 0.0, true},
      {"transposing", kTransposing, 0.0, true},       {"chords", kChords, 0.0, true},
      // The hands share one beam, a note of the right hand on the lower staff inside it.
      {"staff-change-beam", Fixture("staff-change-beam.xml"), 0.0, true},
      // The lower voice, after a backup, goes up to the upper staff for two eighths and back.
      {"voice-crosses-staff", Fixture("voice-crosses-staff.xml"), 0.0, true},
      // The right hand's voice goes down to the lower staff for two beamed eighths mid-bar; the
      // left hand's, after a backup, goes up for an eighth, strikes two chords spread over both
      // staves (their upper notes had joined that eighth's chord at its onset) and ends with a
      // chord on the upper staff; a third voice enters after a forward on the upper staff and
      // ends on the lower; the left hand runs up into the upper staff and back inside its beams.
      {"voice-goes-down", Fixture("voice-goes-down.xml"), 0.0, true},
      {"voice-up-chords", Fixture("voice-up-chords.xml"), 0.0, true},
      {"voice-after-forward", Fixture("voice-after-forward.xml"), 0.0, true},
      {"voice-beam-crosses", Fixture("voice-beam-crosses.xml"), 0.0, true},
      // A B-flat clarinet's part goes on in A from bar 2. MuseScore writes the second interval
      // over the first bar too.
      {"transpose-change", Fixture("transpose-change.xml"), 0.0, true, false},
      // The same score in UTF-8 with its mark and in UTF-16 of either byte order, with its mark.
      {"utf8-bom", Fixture("utf8-bom.xml"), 0.0, true},
      {"utf16-le", Fixture("utf16-le.xml"), 0.0, true},
      {"utf16-be", Fixture("utf16-be.xml"), 0.0, true},
      // Triplets of eighths and a quintuplet of 16ths inside triplets of quarters, the inner one
      // first, last and in the middle.
      {"nested-tuplets-inner", Fixture("nested-tuplets.xml"), 0.0, true},
      // Cue notes after a voice's half note, and in a voice of their own over a bar's rest.
      {"cue-notes", Fixture("cue-notes.xml"), 0.0, true},
      // A tie ends in its own voice: the lower voice's C3 held over the bar line while the upper
      // voice strikes a C3 of its own later in the bar.
      {"tie-two-voices", Fixture("tie-two-voices.xml"), 0.0, true},
  };
  for (const auto& c : aCases) {
    const std::filesystem::path fsIn = WriteFile(std::string(c.szName) + ".xml", c.szScore);
    const std::vector<QvHeard> vHeard = Heard(fsIn);
    ASSERT_FALSE(vHeard.empty()) << c.szName << ": MuseScore made no MIDI of the hand-written score";
    const boost::shared_ptr<QvNotation> spNotation = Read(fsIn);
    Expect_Same(Struck(spNotation, c.fPickupRest), vHeard, std::string(c.szName) + ": what we read is what MuseScore plays");
    Expect_Same(Struck(Read(Zip(fsIn)), c.fPickupRest), vHeard, std::string(c.szName) + ": the same score zipped");
    // The score as a score program writes it: MuseScore's own MusicXML of it, in its style and
    // under the extension it gives.
    const std::filesystem::path fsProgram = m_fsFolder / (std::string(c.szName) + "-program.musicxml");
    ASSERT_EQ(std::system(("QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsProgram.string() + "' '" + fsIn.string() + "' >/dev/null 2>&1").c_str()), 0);
    if (c.bProgramKeeps) Expect_Same(Struck(Read(fsProgram), c.fPickupRest), vHeard, std::string(c.szName) + ": the score as MuseScore writes it");
    if (!c.bWrittenBack) continue;

    const std::filesystem::path fsOut = m_fsFolder / (std::string(c.szName) + "-out.xml");
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), spNotation)) << c.szName;
    ASSERT_EQ(std::system(("xmllint --noout '" + fsOut.string() + "'").c_str()), 0) << c.szName << ": the written score is no well-formed XML";
    Expect_Same(Heard(fsOut), vHeard, std::string(c.szName) + ": MuseScore plays our score as it plays the hand-written one");
  }
}

// Where MuseScore plays a score otherwise than the standard reads it, the standard holds: the notes of
// one chord each keep their own duration (MuseScore gives them the first one's), and a tie that no
// note ends ties nothing (MuseScore ties it to the next note of its pitch, over the notes between).
// MuseScore strikes every note where we do, and plays the score we write as the standard reads it.
TEST_F(QvMusicXmlHeardTest, ChordsOfUnequalNotesAndUnendedTiesReadAsTheStandardHasThem) {
  const struct {
    const char* szName;
    std::vector<QvHeard> vWanted;
  } aCases[] = {
      // A half, a quarter and an eighth struck together, then a quarter with a half.
      {"chord-durations.xml", {{60, 0, 2}, {62, 2, 1}, {64, 0, 1}, {65, 2, 2}, {67, 0, 0.5}, {71, 3, 1}}},
      // C5 tied to nothing before D5 and C5 again; E5 tied to nothing over F5 and a tie from G5 to
      // the E5 of the next bar.
      {"tie-not-ended.xml", {{72, 0, 1}, {72, 2, 2}, {74, 1, 1}, {76, 4, 2}, {76, 8, 4}, {77, 6, 1}, {79, 7, 1}}},
      // C5 tied to the untied C5 after it, then a stop on the C5 after that: no tie reaches over
      // the untied note (MuseScore ties the first two and leaves the stop); the same in E5 with
      // the sounding ties written too.
      {"tie-unended-stop-later.xml", {{72, 0, 1}, {72, 1, 1}, {72, 2, 2}, {76, 4, 1}, {76, 5, 1}, {76, 6, 2}}},
  };
  for (const auto& c : aCases) {
    const std::filesystem::path fsIn = WriteFile(c.szName, Fixture(c.szName));
    const boost::shared_ptr<QvNotation> spNotation = Read(fsIn);
    Expect_Same(Struck(spNotation), c.vWanted, std::string(c.szName) + ": what we read");
    const std::vector<QvHeard> vHeard = Heard(fsIn);
    ASSERT_FALSE(vHeard.empty()) << c.szName;
    for (const QvHeard& heard : vHeard)
      EXPECT_TRUE(std::any_of(c.vWanted.begin(), c.vWanted.end(), [&](const QvHeard& wanted) {
        return std::get<0>(wanted) == std::get<0>(heard) && std::fabs(std::get<1>(wanted) - std::get<1>(heard)) < 1e-3;
      })) << c.szName << ": MuseScore strikes " << Text({heard}) << "where we strike nothing";
    const std::filesystem::path fsOut = m_fsFolder / (std::string(c.szName) + "-out.xml");
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), spNotation)) << c.szName;
    Expect_Same(Heard(fsOut), c.vWanted, std::string(c.szName) + ": MuseScore plays the score we write");
  }
}

// Each note's pitch and the sounding ties it starts and stops, in the file's order.
std::vector<std::string> SoundingTies(const std::filesystem::path& fsScore) {
  pugi::xml_document document;
  std::vector<std::string> vszNotes;
  if (!document.load_file(fsScore.c_str())) return vszNotes;
  for (const pugi::xpath_node& note : document.select_nodes("//note[pitch]")) {
    std::string sz = std::string(note.node().child("pitch").child_value("step")) + note.node().child("pitch").child_value("octave");
    for (const pugi::xml_node& tie : note.node().children("tie")) sz += std::string(" ") + tie.attribute("type").value();
    vszNotes.push_back(sz);
  }
  return vszNotes;
}

// A tie that no note ends is written back as the score gives it, a start with no stop (MuseScore's
// own MusicXML of the fixture writes the first C5 and E5 tied to the next of their pitch instead),
// and MuseScore still plays the score we write untied (the table above).
TEST_F(QvMusicXmlHeardTest, AnUnendedTieIsWrittenBackAsAStartWithNoStop) {
  const std::filesystem::path fsIn = WriteFile("tie-not-ended.xml", Fixture("tie-not-ended.xml"));
  const std::vector<std::string> vszWanted = SoundingTies(fsIn);
  ASSERT_EQ(vszWanted, (std::vector<std::string>{"C5 start", "D5", "C5", "E5 start", "F5", "G5 start", "E5"}));
  const std::filesystem::path fsOut = m_fsFolder / "tie-not-ended-out.xml";
  const boost::shared_ptr<QvNotation> spNotation = Read(fsIn);
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), spNotation));
  EXPECT_EQ(SoundingTies(fsOut), vszWanted);
  // Read back, the score we wrote keeps its starts again.
  const std::filesystem::path fsAgain = m_fsFolder / "tie-not-ended-again.xml";
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsAgain), Read(fsOut)));
  EXPECT_EQ(SoundingTies(fsAgain), vszWanted);
  // And so does the notation stored in a lesson and read from it.
  const std::filesystem::path fsStored = m_fsFolder / "tie-not-ended.xno";
  ASSERT_TRUE(QvUIFileIO::IONotation_Write(QvBoostPath(fsStored), spNotation));
  const boost::shared_ptr<QvNotation> spStored = boost::make_shared<QvNotation>(nullptr);
  {
    const QvScopedValue scopedForgetLastRead(s_klast_file_read_NOTATION, QvLastFileRead());
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IONotation_Read(QvBoostPath(fsStored), spStored, {}));
  }
  const std::filesystem::path fsFromLesson = m_fsFolder / "tie-not-ended-stored.xml";
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsFromLesson), spStored));
  EXPECT_EQ(SoundingTies(fsFromLesson), vszWanted);
}

TEST_F(QvMusicXmlHeardTest, WhatTheNotationCannotHoldIsShownInItsNearestFormAndSaidOnce) {
  const struct {
    const char* szName;
    std::string szScore;
    qvTimeSignature eTime;
    qvKeySignature eKey;
    std::vector<std::wstring> vwszSaid;  // parts of the one alert; none for no alert
  } aCases[] = {
      {"dotted", kDotted, QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C, {}},
      {"ties", kTies, QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C, {}},
      {"pickup", kPickup, QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C, {}},
      {"compound", kCompound, QV_TIMESIGNATURE_7_8, QV_KEYSIGNATURE_C, {}},
      {"piano", kPiano, QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C, {}},
      {"grace", kGrace, QV_TIMESIGNATURE_2_4, QV_KEYSIGNATURE_C, {}},
      // The clarinet's written D major sounds in C, as its notes do.
      {"transposing", kTransposing, QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C, {}},
      // The clarinet in B-flat's D major and in A's E-flat major both sound in C; the second
      // interval is said.
      {"transpose-change", Fixture("transpose-change.xml"), QV_TIMESIGNATURE_4_4, QV_KEYSIGNATURE_C,
       {L"transpose-change.xml\" was read", L"A part's transposition changes later in the score"}},
      {"staff-change-beam", Fixture("staff-change-beam.xml"), QV_TIMESIGNATURE_2_4, QV_KEYSIGNATURE_C, {}},
      // 3/8 is shown as it is. The later key and meter are said once.
      {"key-meter", kKeyMeter, QV_TIMESIGNATURE_3_8, QV_KEYSIGNATURE_D,
       {L"key-meter.xml\" was read", L"The key changes later", L"to 2/4 in bar 3"}},
  };
  for (const auto& c : aCases) {
    QvTestPanels::Clear();
    const boost::shared_ptr<QvNotation> spNotation = Read(WriteFile(std::string(c.szName) + ".xml", c.szScore));
    EXPECT_EQ(spNotation->Get_eTimeSignature(), c.eTime) << c.szName;
    EXPECT_EQ(spNotation->Get_eKeySignature(), c.eKey) << c.szName;
    const std::vector<std::wstring> vwszAlerts = QvTestPanels::Messages();
    if (c.vwszSaid.empty()) {
      EXPECT_TRUE(vwszAlerts.empty()) << c.szName << ": " << (vwszAlerts.empty() ? "" : QvUtf8::Encode(vwszAlerts[0]));
      continue;
    }
    ASSERT_EQ(vwszAlerts.size(), 1u) << c.szName;
    for (const std::wstring& wszSaid : c.vwszSaid)
      EXPECT_NE(vwszAlerts[0].find(wszSaid), std::wstring::npos) << c.szName << ": " << QvUtf8::Encode(wszSaid) << " in " << QvUtf8::Encode(vwszAlerts[0]);
  }

  // The piano part's staves wear their clefs.
  const boost::shared_ptr<QvNotation> spPiano = Read(m_fsFolder / "piano.xml");
  ASSERT_EQ(spPiano->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  EXPECT_EQ(spPiano->Get_spStaff(0)->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
  EXPECT_EQ(spPiano->Get_spStaff(1)->Get_eStaff(), QV_STAFF_BASS_CLEF);

  // A dotted whole is a whole tied to a half; the pieces of a chord are chords again.
  const boost::shared_ptr<QvNotation> spWhole = Read(WriteFile("dotted-whole.xml", kDottedWhole));
  const boost::shared_ptr<QvStaff> spStaff = spWhole->Get_spStaff(0);
  std::vector<std::tuple<int, double, qvNoteDuration>> vValues;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi);
    if (spNote->Get_eSymbolType() != QV_SYMBOLTYPE_REST)
      vValues.emplace_back(static_cast<int>(spNote->Get_eNote()), spNote->Get_fBeat(QV_ITEMBEAT_TIME), spNote->Get_eNoteDuration());
  }
  std::sort(vValues.begin(), vValues.end());
  const std::vector<std::tuple<int, double, qvNoteDuration>> vWanted = {
      {60, 0, QV_NOTEDURATION_WHOLE}, {60, 4, QV_NOTEDURATION_HALF}, {64, 0, QV_NOTEDURATION_WHOLE}, {64, 4, QV_NOTEDURATION_HALF},
      {67, 6, QV_NOTEDURATION_WHOLE}, {67, 10, QV_NOTEDURATION_HALF}, {67, 12, QV_NOTEDURATION_DOTTED_HALF}};
  EXPECT_EQ(vValues, vWanted);
  EXPECT_EQ(Groups(spWhole, QV_NOTEGROUP_CHORD), 2u);
  EXPECT_EQ(Groups(spWhole, QV_NOTEGROUP_TIE_SLUR_01), 3u) << "C and E each tied to their dot, G over two bars";

  // Grace notes are left out, and the main notes keep their beats.
  Expect_Same(Struck(Read(m_fsFolder / "grace.xml")), {{72, 0, 1}, {74, 1, 1}}, "grace notes");

  // Of nested brackets the outermost is the notation's tuplet, whose count it shows; the notes of a
  // triplet inside a triplet belong to it. A triplet of a chord, a rest and a note holds all three.
  const auto tuplets = [&](const std::string& szName, const std::string& szScore) {
    const boost::shared_ptr<QvNotation> spRead = Read(WriteFile(szName, szScore));
    std::vector<std::pair<unsigned, int>> vGroups;  // notes, shown count
    const boost::shared_ptr<QvStaff> spOn = spRead->Get_spStaff(0);
    for (unsigned zi = 0; zi < spOn->Get_nTotalNoteGroups(); ++zi)
      if (spOn->Get_spNoteGroup(zi)->Get_eNoteGroup() == QV_NOTEGROUP_N_TUPLET)
        vGroups.emplace_back(spOn->Get_spNoteGroup(zi)->Get_nNotes(), static_cast<int>(spOn->Get_spNoteGroup(zi)->Get_eTuplet()));
    return vGroups;
  };
  const int iTriplet = static_cast<int>(QvMusicUtils::Get_eTuplet(3)), iQuintuplet = static_cast<int>(QvMusicUtils::Get_eTuplet(5)),
            iSextuplet = static_cast<int>(QvMusicUtils::Get_eTuplet(6));
  EXPECT_EQ(tuplets("nested.xml", kNestedTuplets), (std::vector<std::pair<unsigned, int>>{{5, iTriplet}}));
  EXPECT_EQ(tuplets("nested-shared.xml", kNestedTupletsShared), (std::vector<std::pair<unsigned, int>>{{5, iTriplet}, {5, iQuintuplet}}));
  EXPECT_EQ(tuplets("tuplet-rests.xml", kTupletRestsChords), (std::vector<std::pair<unsigned, int>>{{4, iTriplet}, {6, iSextuplet}}));

  // The clarinet's staff keeps its first interval, in which the score we write is its part.
  const boost::shared_ptr<QvNotation> spClarinet = Read(m_fsFolder / "transpose-change.xml");
  EXPECT_EQ(spClarinet->Get_spStaff(0)->m_iPartChromatic, -2);
  EXPECT_EQ(spClarinet->Get_spStaff(0)->m_iPartDiatonic, -1);

  // A beam that moves to the lower staff and back is a beam on each staff of the notes that follow
  // one another there: the two on the lower staff; the upper staff's two, a lower note between
  // them, are left unbeamed.
  const boost::shared_ptr<QvNotation> spHands = Read(m_fsFolder / "staff-change-beam.xml");
  ASSERT_EQ(spHands->Get_nItems(QV_NOTAROOT_STAFF), 2u);
  const auto beams = [](const boost::shared_ptr<QvStaff>& spOn) {
    std::vector<std::vector<int>> vviBeams;
    for (unsigned zi = 0; zi < spOn->Get_nTotalNoteGroups(); ++zi) {
      const boost::shared_ptr<QvNoteGroup> spGroup = spOn->Get_spNoteGroup(zi);
      if (spGroup->Get_eNoteGroup() != QV_NOTEGROUP_BEAM) continue;
      vviBeams.emplace_back();
      for (unsigned ziRef = 0; ziRef < spGroup->Get_nNotes(); ++ziRef) vviBeams.back().push_back(static_cast<int>(spGroup->Get_spNoteRef(ziRef)->Get_eNote()));
    }
    return vviBeams;
  };
  EXPECT_EQ(beams(spHands->Get_spStaff(0)), std::vector<std::vector<int>>{});
  EXPECT_EQ(beams(spHands->Get_spStaff(1)), (std::vector<std::vector<int>>{{48, 52}}));
}

// The title MuseScore 3 shows over a score (its ".mscx" title text, without its font marks) and
// the tempo it first plays (its MIDI's, in quarters a minute), as "title|tempo".
std::string ProgramTitleAndTempo(const std::filesystem::path& fsScore) {
  const std::filesystem::path fsBase = fsScore.parent_path() / fsScore.stem();
  const std::string szList = fsBase.string() + "-shown.txt";
  const std::string szCommand =
      "QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsBase.string() + "-shown.mscx' '" + fsScore.string() + "' >/dev/null 2>&1 && " +
      "QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsBase.string() + "-shown.mid' '" + fsScore.string() + "' >/dev/null 2>&1 && " +
      "/usr/bin/python3 -c \"import sys, mido, xml.etree.ElementTree as ET\n"
      "title = [''.join(t.find('text').itertext()) for t in ET.parse(sys.argv[1]).iter('Text') if t.findtext('style') == 'Title']\n"
      "tempo = [m.tempo for t in mido.MidiFile(sys.argv[2]).tracks for m in t if m.type == 'set_tempo']\n"
      "print((title + [''])[0].strip() + '|' + str(round(mido.tempo2bpm(tempo[0]))))\" '" +
      fsBase.string() + "-shown.mscx' '" + fsBase.string() + "-shown.mid' > '" + szList + "'";
  if (std::system(szCommand.c_str()) != 0) return "";
  std::ifstream in(szList);
  std::string szLine;
  std::getline(in, szLine);
  return szLine;
}

// A score's tempo is the slide's, within the 40 to 280 beats a minute a slide plays, and its title
// the notation's, as MuseScore shows and plays them: a "sound" tempo (the first of two), a dotted
// metronome mark, a tempo beyond the slide's; a work's title, a movement's over its work's, and the
// largest centred text of the first page of a score that names no title.
TEST_F(QvMusicXmlHeardTest, TheScoresTempoAndTitleAreTheSlidesAndTheNotations) {
  for (const char* szName : {"title-work.xml", "title-movement.xml", "title-credits.xml"}) {
    const std::filesystem::path fsIn = WriteFile(szName, Fixture(szName));
    const std::string szShown = ProgramTitleAndTempo(fsIn);
    const std::size_t ziBar = szShown.find('|');
    ASSERT_NE(ziBar, std::string::npos) << szName << ": MuseScore showed nothing of the score";
    const unsigned nTempo = static_cast<unsigned>(std::clamp(std::stoi(szShown.substr(ziBar + 1)), 40, 280));
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(spSlide);
    spSlide->Set_nBpm(120);
    const boost::shared_ptr<QvNotation> spNotation = Read(fsIn);
    EXPECT_EQ(spSlide->Get_nBpm(), nTempo) << szName << ": MuseScore shows " << szShown;
    std::wstring wszTitle;
    EXPECT_TRUE(spNotation->Get_wszMetadata(L"TITLE", wszTitle)) << szName;
    EXPECT_EQ(QvUtf8::Encode(wszTitle), szShown.substr(0, ziBar)) << szName;
  }
  // A score without a tempo leaves the slide's as it was.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  spSlide->Set_nBpm(97);
  Read(WriteFile("no-tempo.xml", kPickup));
  EXPECT_EQ(spSlide->Get_nBpm(), 97u);
}

// The chords and rests MuseScore 3 lays out of a score (its ".mscx"), each as its pitches (or
// "rest"), its value and whether it is small (a cue note), sorted.
std::vector<std::string> ProgramSmallNotes(const std::filesystem::path& fsScore) {
  const std::filesystem::path fsBase = fsScore.parent_path() / fsScore.stem();
  const std::string szCommand =
      "QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsBase.string() + "-laid.mscx' '" + fsScore.string() + "' >/dev/null 2>&1 && " +
      "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as ET\n"
      "for c in ET.parse(sys.argv[1]).iter():\n"
      "  if c.tag in ('Chord', 'Rest'):\n"
      "    what = '+'.join(sorted(n.findtext('pitch') for n in c.findall('Note'))) or 'rest'\n"
      "    print(what, c.findtext('durationType'), 'small' if c.findtext('small') == '1' else 'full')\" '" +
      fsBase.string() + "-laid.mscx' | sort > '" + fsBase.string() + "-laid.txt'";
  std::vector<std::string> vszLaid;
  if (std::system(szCommand.c_str()) != 0) return vszLaid;
  std::ifstream in(fsBase.string() + "-laid.txt");
  for (std::string szLine; std::getline(in, szLine);) vszLaid.push_back(szLine);
  return vszLaid;
}

// Cue notes and rests, after a voice's note and in a voice of their own over a bar's rest, are
// written as cue notes again: MuseScore lays out the score we write with the same small chords and
// rests as the hand-written one.
TEST_F(QvMusicXmlHeardTest, CueNotesAreWrittenAsCueNotes) {
  const std::filesystem::path fsIn = WriteFile("cue-notes.xml", Fixture("cue-notes.xml"));
  const std::vector<std::string> vszWanted = ProgramSmallNotes(fsIn);
  ASSERT_EQ(std::count_if(vszWanted.begin(), vszWanted.end(), [](const std::string& sz) { return sz.find("small") != std::string::npos; }), 5)
      << "MuseScore shows other than the fixture's five cue notes and rests";
  const std::filesystem::path fsOut = m_fsFolder / "cue-notes-out.xml";
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), Read(fsIn)));
  EXPECT_EQ(ProgramSmallNotes(fsOut), vszWanted);
}

// Each note's time modification (actual:normal, reduced) and the tuplet brackets it starts and stops
// (level and shown ratio), read with python3's XML parser.
std::vector<std::string> TupletMarks(const std::filesystem::path& fsScore) {
  const std::string szList = fsScore.string() + "-tuplets.txt";
  const std::string szCommand =
      "/usr/bin/python3 -c \"import sys, math, xml.etree.ElementTree as ET\n"
      "for n in ET.parse(sys.argv[1]).iter('note'):\n"
      "  a, b = int(n.findtext('time-modification/actual-notes') or 1), int(n.findtext('time-modification/normal-notes') or 1)\n"
      "  g = math.gcd(a, b)\n"
      "  marks = [t.get('type') + t.get('number', '1') for t in n.iter('tuplet')]\n"
      "  print('%d:%d' % (a // g, b // g), ' '.join(marks))\" '" +
      fsScore.string() + "' > '" + szList + "'";
  std::vector<std::string> vszMarks;
  if (std::system(szCommand.c_str()) != 0) return vszMarks;
  std::ifstream in(szList);
  for (std::string szLine; std::getline(in, szLine);) vszMarks.push_back(szLine);
  return vszMarks;
}

// Tuplets inside tuplets are written as the file nests them: the notes of a triplet inside a
// triplet keep their 9:4 and their two brackets, never one 3:2; a quintuplet inside one its 15:8,
// nine 16ths in the time of four inside one their 27:8. (The fifth bar, a triplet made only of
// triplets, keeps its lengths, which the table above checks, but is written as one bracket of nine:
// the notation keeps no bracket its notes' lengths do not show.)
TEST_F(QvMusicXmlHeardTest, NestedTupletsAreWrittenWithTheirOwnRatios) {
  const std::filesystem::path fsIn = WriteFile("nested-tuplets.xml", Fixture("nested-tuplets.xml"));
  const std::filesystem::path fsOut = m_fsFolder / "nested-tuplets-out.xml";
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), Read(fsIn)));
  std::vector<std::string> vszWanted = TupletMarks(fsIn), vszWritten = TupletMarks(fsOut);
  ASSERT_EQ(vszWanted.size(), 43u);
  ASSERT_EQ(vszWritten.size(), 43u);
  // Every bar but the fifth, its nine notes.
  for (std::vector<std::string>* pv : {&vszWanted, &vszWritten}) pv->erase(pv->begin() + 23, pv->begin() + 32);
  EXPECT_EQ(vszWritten, vszWanted);
}

// A part's written notes as its players read them: step, alter and octave of each pitch, and its
// key and transposition.
std::vector<std::string> Written(const std::filesystem::path& fsScore, unsigned ziPart) {
  pugi::xml_document document;
  std::vector<std::string> vszWritten;
  if (!document.load_file(fsScore.c_str())) return vszWritten;
  const pugi::xpath_node_set parts = document.select_nodes("/score-partwise/part");
  if (ziPart >= parts.size()) return vszWritten;
  const pugi::xml_node part = parts[ziPart].node();
  const pugi::xml_node transpose = part.select_node(".//transpose").node();
  vszWritten.push_back("key " + std::string(part.select_node(".//key/fifths").node().child_value()) + " transpose " +
                       (transpose ? std::to_string(transpose.child("diatonic").text().as_int()) + "/" +
                                        std::to_string(transpose.child("chromatic").text().as_int() + 12 * transpose.child("octave-change").text().as_int())
                                  : std::string("none")));
  for (const pugi::xpath_node& pitch : part.select_nodes(".//note/pitch"))
    vszWritten.push_back(std::string(pitch.node().child_value("step")) + std::to_string(pitch.node().child("alter").text().as_int()) +
                         pitch.node().child_value("octave"));
  return vszWritten;
}

TEST_F(QvMusicXmlHeardTest, ATransposingPartIsWrittenForItsPlayers) {
  // The clarinet's part as its file writes it, and a horn in F's (a fifth above its sound, in
  // G major for a concert C) beside a part in concert pitch, which keeps no transposition.
  const std::string kHorn = Score(
      "<part id=\"P1\"><measure number=\"1\">" + Attributes(1, Time("4", 4), "<clef><sign>G</sign><line>2</line></clef>", 1) +
      "<attributes><transpose><diatonic>-4</diatonic><chromatic>-7</chromatic></transpose></attributes>" + N("D", 5, 2, "half") +
      N("F", 5, 2, "half", "", "", 1) + "</measure></part><part id=\"P2\"><measure number=\"1\">" +
      Attributes(1, Time("4", 4), "<clef><sign>F</sign><line>4</line></clef>") + N("C", 3, 4, "whole") + "</measure></part>",
      2);
  for (const auto& [szName, szScore] : {std::pair<const char*, std::string>{"clarinet", kTransposing}, {"horn", kHorn}}) {
    const std::filesystem::path fsIn = WriteFile(std::string(szName) + ".xml", szScore);
    const std::filesystem::path fsOut = m_fsFolder / (std::string(szName) + "-out.xml");
    ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), Read(fsIn))) << szName;
    for (unsigned ziPart = 0; ziPart < 2; ++ziPart) {
      const std::vector<std::string> vszWanted = Written(fsIn, ziPart);
      ASSERT_GT(vszWanted.size(), 1u) << szName;
      EXPECT_EQ(Written(fsOut, ziPart), vszWanted) << szName << ", part " << ziPart + 1;
    }
    // And it sounds where the hand-written part sounds.
    Expect_Same(Heard(fsOut), Heard(fsIn), std::string(szName) + ": MuseScore plays our part as it plays the hand-written one");
  }
}

TEST_F(QvMusicXmlHeardTest, ALongScoreOfEverythingReadsWithOneSummary) {
  const std::filesystem::path fsIn = WriteFile("long.xml", Long_Score(240));
  const std::vector<QvHeard> vHeard = Heard(fsIn);
  ASSERT_GT(vHeard.size(), 400u);
  QvTestPanels::Clear();
  const boost::shared_ptr<QvNotation> spNotation = Read(fsIn);
  // The eighth's pickup ends where the first bar of 3/8 ends: a quarter on.
  Expect_Same(Struck(spNotation, 1.0), vHeard, "the long score");
  const std::vector<std::wstring> vwszAlerts = QvTestPanels::Messages();
  ASSERT_EQ(vwszAlerts.size(), 1u);
  EXPECT_EQ(vwszAlerts[0].find(L"no meter 3/8"), std::wstring::npos) << "3/8 is a meter of the notation";
  EXPECT_NE(vwszAlerts[0].find(L"The key changes later"), std::wstring::npos);
  EXPECT_LT(std::count(vwszAlerts[0].begin(), vwszAlerts[0].end(), L'\n'), 5) << QvUtf8::Encode(vwszAlerts[0]);
  // And as MuseScore writes it.
  const std::filesystem::path fsProgram = m_fsFolder / "long-program.musicxml";
  ASSERT_EQ(std::system(("QT_QPA_PLATFORM=offscreen mscore3 -o '" + fsProgram.string() + "' '" + fsIn.string() + "' >/dev/null 2>&1").c_str()), 0);
  Expect_Same(Struck(Read(fsProgram), 1.0), vHeard, "the long score as MuseScore writes it");
  const std::filesystem::path fsOut = m_fsFolder / "long-out.xml";
  ASSERT_TRUE(QvMxml::Get_spUIFileIO_MUSICXML()->Write(QvBoostPath(fsOut), spNotation));
  Expect_Same(Heard(fsOut), vHeard, "the long score written back");
}

}  // namespace
