// The MusicXML writer: a notation's staves as parts of a partwise MusicXML 3.0 score, measure by
// measure in the notation's meter.
//
// Sections:
// ---- Spelling ----
// ---- Writing a staff ----
// ---- Writing a file ----
#include <pugixml.hpp>

#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"

// ---- Spelling ------------------------------------------------------------------------------------

namespace {

struct QvSpelling {
  const char* szStep;
  int iAlter;
};

// Pitch classes spelt with sharps in sharp keys and C major, with flats in flat keys.
QvSpelling Get_Spelling(int iPitchClass, bool bFlats) {
  static const QvSpelling s_aSharps[12] = {{"C", 0}, {"C", 1}, {"D", 0}, {"D", 1}, {"E", 0}, {"F", 0},
                                           {"F", 1}, {"G", 0}, {"G", 1}, {"A", 0}, {"A", 1}, {"B", 0}};
  static const QvSpelling s_aFlats[12] = {{"C", 0}, {"D", -1}, {"D", 0}, {"E", -1}, {"E", 0}, {"F", 0},
                                          {"G", -1}, {"G", 0}, {"A", -1}, {"A", 0}, {"B", -1}, {"B", 0}};
  return bFlats ? s_aFlats[iPitchClass] : s_aSharps[iPitchClass];
}

// The MusicXML note type and whether it is dotted.
const char* Get_szNoteType(qvNoteDuration eDuration, bool* pbDotted) {
  *pbDotted = eDuration == QV_NOTEDURATION_DOTTED_HALF || eDuration == QV_NOTEDURATION_DOTTED_QUARTER ||
              eDuration == QV_NOTEDURATION_DOTTED_EIGHTH;
  switch (eDuration) {
    case QV_NOTEDURATION_DOUBLE_WHOLE: return "breve";
    case QV_NOTEDURATION_WHOLE: return "whole";
    case QV_NOTEDURATION_DOTTED_HALF: case QV_NOTEDURATION_HALF: return "half";
    case QV_NOTEDURATION_DOTTED_QUARTER: case QV_NOTEDURATION_QUARTER: return "quarter";
    case QV_NOTEDURATION_DOTTED_EIGHTH: case QV_NOTEDURATION_EIGHTH: return "eighth";
    case QV_NOTEDURATION_SIXTEENTH: return "16th";
    case QV_NOTEDURATION_THIRTY_SECOND: return "32nd";
    case QV_NOTEDURATION_SIXTY_FOURTH: return "64th";
    case QV_NOTEDURATION_128TH: return "128th";
    case QV_NOTEDURATION_256TH: return "256th";
    case QV_NOTEDURATION_512TH: return "512th";
    case QV_NOTEDURATION_1024TH: return "1024th";
    default: return "quarter";
  }
}

// A staff's strings: a clef staff reads its frets as a guitar's six.
int Get_nStrings(qvStaff eStaff) { return static_cast<int>(QvStaffKind::Of(eStaff).strings.nStrings); }

void Add_Text(pugi::xml_node parent, const char* szName, const std::string& szText) {
  parent.append_child(szName).text().set(szText.c_str());
}

void Add_Number(pugi::xml_node parent, const char* szName, long long nValue) { Add_Text(parent, szName, std::to_string(nValue)); }

// Where a note stands in a group of a kind: 0 not in one, 1 first, 2 inside, 3 last.
int Get_iGroupPlace(const boost::shared_ptr<QvNote>& spNote, qvNoteGroup eKind, boost::shared_ptr<QvNoteGroup>* pspGroup = nullptr) {
  const boost::shared_ptr<QvNoteGroup> spGroup = spNote->Get_spNoteGroup(eKind);
  if (!spGroup || spGroup->Get_nNotes() < 2) return 0;
  if (pspGroup) *pspGroup = spGroup;
  if (spGroup->Get_spNoteRef(0) == spNote) return 1;
  if (spGroup->Get_spNoteRef(spGroup->Get_nNotes() - 1) == spNote) return 3;
  return 2;
}

// A note read as a cue note (a note of another part shown small).
bool Get_bCue(const boost::shared_ptr<QvNote>& spNote) {
  std::wstring wszCue;
  return spNote->Get_wszMetadata(L"CUE", wszCue) && wszCue == L"yes";
}

// The smallest number of divisions a quarter that gives every start and length a whole count:
// the least common multiple of their denominators, up to one no program would take.
long long Get_nDivisions(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  long long nDivisions = 1;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    for (const qvItemBeat eBeat : {QV_ITEMBEAT_TIME, QV_ITEMBEAT_DURATION}) {
      const double fValue = spNote->Get_fBeat(eBeat);
      long long nDenominator = 1;
      while (nDenominator <= 4096 && std::fabs(fValue * nDenominator - std::round(fValue * nDenominator)) > 1e-6) ++nDenominator;
      if (nDenominator > 4096) return 960;
      nDivisions = nDivisions / std::gcd(nDivisions, nDenominator) * nDenominator;
      if (nDivisions > 100000) return 960;
    }
  }
  return nDivisions;
}

// ---- Writing a staff -----------------------------------------------------------------------------

struct QvScoreLayout {
  long long nDivisions;
  long long nBar;  // divisions in a bar
  unsigned nBeats, nBeatType;
  int iFifths;
  // Where the first measure starts: a pickup's start inside the first bar, or 0; and the measures.
  long long nOrigin = 0;
  long long nMeasures = 1;
};

// The notes that sound together for as long in one voice, or a rest.
struct QvChordOut {
  long long nStart, nLength;
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  bool bRest;
};

// A written value: its type, its dots, and the tuplet that fits it into its length (1:1 for none).
struct QvValueOut {
  const char* szType;
  int nDots;
  int nActual, nNormal;
};

// The values a length of divisions is written in, tied: the longest plain, dotted or double-dotted
// value that fits, again and again. A rest of what is left when none fits.
std::vector<std::pair<long long, QvValueOut>> Get_vValues(long long nLength, long long nDivisions) {
  static const struct {
    const char* szType;
    double fQuarters;
  } s_aPlain[] = {{"breve", 8}, {"whole", 4}, {"half", 2}, {"quarter", 1}, {"eighth", 0.5}, {"16th", 0.25}, {"32nd", 0.125},
                  {"64th", 0.0625}, {"128th", 0.03125}, {"256th", 0.015625}};
  std::vector<std::pair<long long, QvValueOut>> vValues;
  while (nLength > 0) {
    bool bFound = false;
    for (const auto& plain : s_aPlain) {
      for (int nDots = 2; nDots >= 0 && !bFound; --nDots) {
        const double fCount = plain.fQuarters * (2.0 - std::pow(0.5, nDots)) * nDivisions;
        const long long nCount = std::llround(fCount);
        if (std::fabs(fCount - nCount) > 1e-9 || nCount > nLength || nCount <= 0) continue;
        vValues.push_back({nCount, {plain.szType, nDots, 1, 1}});
        nLength -= nCount;
        bFound = true;
      }
      if (bFound) break;
    }
    if (!bFound) {
      vValues.push_back({nLength, {"256th", 0, 1, 1}});
      break;
    }
  }
  return vValues;
}

// The value of a whole note as the notation holds it: its symbol, and the tuplet that brings the
// symbol to the note's length.
QvValueOut Get_Value(const boost::shared_ptr<QvNote>& spNote) {
  bool bDotted = false;
  const qvNoteDuration eDuration = spNote->Get_eNoteDuration();
  QvValueOut value = {Get_szNoteType(eDuration, &bDotted), bDotted ? 1 : 0, 1, 1};
  const double fLength = spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
  if (fLength <= 0.0) return value;
  const double fRatio = QvMusicXml_fValueQuarters(eDuration) / fLength;
  if (std::fabs(fRatio - 1.0) < 1e-6) return value;
  for (int nNormal = 1; nNormal <= 64; ++nNormal) {
    const double fActual = fRatio * nNormal;
    if (std::fabs(fActual - std::round(fActual)) > 1e-6 || std::round(fActual) < 1) continue;
    value.nActual = static_cast<int>(std::round(fActual));
    value.nNormal = nNormal;
    return value;
  }
  value.szType = nullptr;  // no tuplet fits: the length is written in plain values
  return value;
}

// A tuplet bracket that starts or stops on a note: its level (1 the outermost) and its own ratio.
struct QvTupletMarkOut {
  int iNumber;
  bool bStart;
  long long nActual, nNormal;
};

// What a staff is written with: the score's layout, and the part's transposition.
struct QvPartOut {
  const QvScoreLayout& layout;
  int iChromatic;  // semitones from the written pitch to the sound
  int iFifths;     // the written key
};

// A note's rest, or its written pitch spelt in the part's key.
void Write_NotePitch(pugi::xml_node note, const boost::shared_ptr<QvNote>& spNote, bool bRest, const QvPartOut& part) {
  if (bRest) {
    note.append_child("rest");
    return;
  }
  const int iMidi = std::clamp(static_cast<int>(spNote->Get_eNote()) - part.iChromatic, QV_MIDI_NOTE_MIN, QV_MIDI_NOTE_MAX);
  const QvSpelling spelling = Get_Spelling(iMidi % 12, part.iFifths < 0);
  pugi::xml_node pitch = note.append_child("pitch");
  Add_Text(pitch, "step", spelling.szStep);
  if (spelling.iAlter) Add_Number(pitch, "alter", spelling.iAlter);
  Add_Number(pitch, "octave", iMidi / 12 - 1);
}

// Its symbol: type, dots and the time modification of a tuplet.
void Write_NoteValue(pugi::xml_node note, const QvValueOut& value) {
  Add_Text(note, "type", value.szType);
  for (int zi = 0; zi < value.nDots; ++zi) note.append_child("dot");
  if (value.nActual != value.nNormal) {
    pugi::xml_node modification = note.append_child("time-modification");
    Add_Number(modification, "actual-notes", value.nActual);
    Add_Number(modification, "normal-notes", value.nNormal);
  }
}

// The drawn ties, the tuplet brackets (each names its level and its own ratio, which a note's time
// modification, the product of every bracket around it, does not tell) and a tab note's string and
// fret.
void Write_NoteNotations(pugi::xml_node note, const boost::shared_ptr<QvNote>& spNote, bool bRest, bool bTieFrom, bool bTieTo,
                         const boost::shared_ptr<QvStaff>& spStaff, const std::vector<QvTupletMarkOut>& vTuplets) {
  const bool bTab = spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB && !bRest;
  const bool bTie = !bRest && (bTieFrom || bTieTo);
  if (!bTie && vTuplets.empty() && !bTab) return;
  pugi::xml_node notations = note.append_child("notations");
  if (!bRest && bTieFrom) notations.append_child("tied").append_attribute("type").set_value("stop");
  if (!bRest && bTieTo) notations.append_child("tied").append_attribute("type").set_value("start");
  for (const QvTupletMarkOut& mark : vTuplets) {
    pugi::xml_node tuplet = notations.append_child("tuplet");
    tuplet.append_attribute("type").set_value(mark.bStart ? "start" : "stop");
    tuplet.append_attribute("number").set_value(mark.iNumber);
    if (!mark.bStart) continue;
    Add_Number(tuplet.append_child("tuplet-actual"), "tuplet-number", mark.nActual);
    Add_Number(tuplet.append_child("tuplet-normal"), "tuplet-number", mark.nNormal);
  }
  if (bTab) {
    pugi::xml_node technical = notations.append_child("technical");
    Add_Number(technical, "string", Get_nStrings(spStaff->Get_eStaff()) - static_cast<int>(spNote->Get_ziString()));
    Add_Number(technical, "fret", spNote->Get_ziFret());
  }
}

void Write_Note(pugi::xml_node measure, const boost::shared_ptr<QvNote>& spNote, bool bChord, bool bRest, long long nDuration,
                const QvValueOut& value, bool bTieFrom, bool bTieTo, bool bUnendedTie, bool bWhole, int iVoice,
                const QvPartOut& part, const boost::shared_ptr<QvStaff>& spStaff, const std::vector<QvTupletMarkOut>& vTuplets) {
  pugi::xml_node note = measure.append_child("note");
  // A cue note stays one; it sounds no tie of its own, only draws it.
  const bool bCue = Get_bCue(spNote);
  if (bCue) note.append_child("cue");
  if (bChord && !bRest) note.append_child("chord");
  Write_NotePitch(note, spNote, bRest, part);
  Add_Number(note, "duration", nDuration);
  if (!bRest && !bCue && bTieFrom) note.append_child("tie").append_attribute("type").set_value("stop");
  // A tie the score read ended nowhere is its start alone; drawn, score programs would end it at
  // the next note of its pitch.
  if (!bRest && !bCue && (bTieTo || bUnendedTie)) note.append_child("tie").append_attribute("type").set_value("start");
  Add_Number(note, "voice", iVoice);
  Write_NoteValue(note, value);
  // A note written whole keeps its beam marks; the pieces of a split one keep none.
  const int iBeam = bRest || !bWhole ? 0 : Get_iGroupPlace(spNote, QV_NOTEGROUP_BEAM);
  if (iBeam) {
    pugi::xml_node beam = note.append_child("beam");
    beam.append_attribute("number").set_value(1);
    beam.text().set(iBeam == 1 ? "begin" : iBeam == 3 ? "end" : "continue");
  }
  Write_NoteNotations(note, spNote, bRest, bTieFrom, bTieTo, spStaff, vTuplets);
}

// The value a chord is written in whole: null type when it is not written so (split at a bar line,
// or of a length no tuplet of its symbol gives).
QvValueOut Get_WholeValue(const QvChordOut& chord, long long nFrom, long long nTo) {
  if (nFrom != chord.nStart || nTo != chord.nStart + chord.nLength) return {nullptr, 0, 1, 1};
  return Get_Value(chord.vspNotes.front());
}

// Writes the part of a chord that lies in [nFrom, nTo): whole when it all lies there, else in tied
// plain values; a note tied in the notation stays tied on both sides. The chord's first note
// carries the tuplet brackets of a chord written whole.
void Write_Chord(pugi::xml_node measure, const QvChordOut& chord, long long nFrom, long long nTo, int iVoice, const QvPartOut& part,
                 const boost::shared_ptr<QvStaff>& spStaff, const std::vector<QvTupletMarkOut>& vTuplets) {
  const bool bWhole = nFrom == chord.nStart && nTo == chord.nStart + chord.nLength;
  std::vector<std::pair<long long, QvValueOut>> vValues;
  const QvValueOut whole = Get_WholeValue(chord, nFrom, nTo);
  if (whole.szType) vValues.push_back({nTo - nFrom, whole});
  if (vValues.empty()) vValues = Get_vValues(nTo - nFrom, part.layout.nDivisions);
  const std::vector<QvTupletMarkOut> vNone;
  for (std::size_t ziValue = 0; ziValue < vValues.size(); ++ziValue) {
    for (std::size_t ziNote = 0; ziNote < chord.vspNotes.size(); ++ziNote) {
      const boost::shared_ptr<QvNote>& spNote = chord.vspNotes[ziNote];
      const int iTie = chord.bRest ? 0 : Get_iGroupPlace(spNote, QV_NOTEGROUP_TIE_SLUR_01);
      const bool bFrom = ziValue > 0 || nFrom > chord.nStart || iTie == 2 || iTie == 3;
      const bool bTo = ziValue + 1 < vValues.size() || nTo < chord.nStart + chord.nLength || iTie == 1 || iTie == 2;
      const bool bMarked = ziNote == 0 && whole.szType && vValues.size() == 1;
      std::wstring wszUnended;
      const bool bUnended = !chord.bRest && !bTo && spNote->Get_wszMetadata(QvUIFileIO_MUSICXML::kwszUnendedTie, wszUnended) &&
                            wszUnended == L"start";
      Write_Note(measure, spNote, ziNote > 0, chord.bRest, vValues[ziValue].first, vValues[ziValue].second, bFrom, bTo, bUnended,
                 bWhole && vValues.size() == 1, iVoice, part, spStaff, bMarked ? vTuplets : vNone);
    }
  }
}

// A ratio or a length in quarters, as a reduced fraction; tuplets nest by their ratios. A sum or
// product too large for its numbers (of no score a program writes) is 0, which closes no bracket.
struct QvMxmlFraction {
  long long p, q;
};

QvMxmlFraction Get_Fraction(long long p, long long q) {
  if (q == 0) return {0, 1};
  if (q < 0) p = -p, q = -q;
  const long long g = std::max(1LL, std::gcd(p, q));
  return {p / g, q / g};
}
QvMxmlFraction operator*(QvMxmlFraction a, QvMxmlFraction b) {
  const QvMxmlFraction x = Get_Fraction(a.p, b.q), y = Get_Fraction(b.p, a.q);
  long long p = 0, q = 0;
  if (__builtin_mul_overflow(x.p, y.p, &p) || __builtin_mul_overflow(x.q, y.q, &q)) return {0, 1};
  return Get_Fraction(p, q);
}
QvMxmlFraction operator/(QvMxmlFraction a, QvMxmlFraction b) { return a * QvMxmlFraction{b.q, b.p}; }
QvMxmlFraction operator+(QvMxmlFraction a, QvMxmlFraction b) {
  const long long g = std::max(1LL, std::gcd(a.q, b.q));
  long long p1 = 0, p2 = 0, p = 0, q = 0;
  if (__builtin_mul_overflow(a.p, b.q / g, &p1) || __builtin_mul_overflow(b.p, a.q / g, &p2) || __builtin_add_overflow(p1, p2, &p) ||
      __builtin_mul_overflow(a.q / g, b.q, &q))
    return {0, 1};
  return Get_Fraction(p, q);
}
bool operator==(QvMxmlFraction a, QvMxmlFraction b) { return a.p == b.p && a.q == b.q; }
bool operator<(QvMxmlFraction a, QvMxmlFraction b) { return static_cast<double>(a.p) * b.q < static_cast<double>(b.p) * a.q; }
bool Get_bPowerOfTwo(long long n) { return n > 0 && (n & (n - 1)) == 0; }

// The tuplet brackets of a run of notes written one after another in one voice, from each note's
// ratio (the product of every bracket around it, relative to the brackets already laid) and its
// length in the written time of those brackets. A bracket of ratio a:n closes on the first note
// that brings its notes to n plain values (n times a power of two of a quarter), and holds at least
// one note of its own ratio; the smallest ratio that closes so is the outermost, and the notes
// inside it are laid again by their ratio to it. A note no bracket closes round keeps its time
// modification alone, as before.
constexpr std::size_t kMaxTupletNotes = 32;

// The marks of note zi go to vvMarks[ziOffset + zi].
void Nest_Tuplets(std::vector<std::vector<QvTupletMarkOut>>& vvMarks, std::size_t ziOffset, const std::vector<QvMxmlFraction>& vRatios,
                  const std::vector<QvMxmlFraction>& vLengths, int iDepth) {
  const QvMxmlFraction one = {1, 1};
  const std::size_t ziTo = vRatios.size();
  if (iDepth >= 8) return;
  for (std::size_t zi = 0; zi < ziTo;) {
    if (vRatios[zi] == one) {
      ++zi;
      continue;
    }
    // No bracket holds more than kMaxTupletNotes notes, and the few smallest ratios near its start
    // are tried: a long run of tuplet notes that no bracket closes round costs linear time.
    std::size_t ziRunEnd = zi;
    std::vector<QvMxmlFraction> vCandidates;
    for (; ziRunEnd < ziTo && ziRunEnd < zi + kMaxTupletNotes && !(vRatios[ziRunEnd] == one); ++ziRunEnd)
      if (std::find(vCandidates.begin(), vCandidates.end(), vRatios[ziRunEnd]) == vCandidates.end()) vCandidates.push_back(vRatios[ziRunEnd]);
    std::sort(vCandidates.begin(), vCandidates.end());
    if (vCandidates.size() > 4) vCandidates.resize(4);
    std::size_t ziEnd = zi;
    QvMxmlFraction ratio = one;
    for (const QvMxmlFraction& candidate : vCandidates) {
      QvMxmlFraction sum = {0, 1};
      bool bOwn = false;
      for (std::size_t zj = zi; zj < ziRunEnd; ++zj) {
        const QvMxmlFraction inner = vRatios[zj] / candidate;
        if (inner < one) break;
        bOwn = bOwn || inner == one;
        sum = sum + vLengths[zj];
        const QvMxmlFraction unit = sum / QvMxmlFraction{candidate.q, 1};
        if (bOwn && Get_bPowerOfTwo(unit.p) && Get_bPowerOfTwo(unit.q) && (unit.p == 1 || unit.q == 1)) {
          ziEnd = zj + 1;
          break;
        }
      }
      if (ziEnd > zi) {
        ratio = candidate;
        break;
      }
    }
    if (ziEnd == zi) {
      ++zi;
      continue;
    }
    vvMarks[ziOffset + zi].push_back({iDepth + 1, true, ratio.p, ratio.q});
    std::vector<QvMxmlFraction> vInnerRatios, vInnerLengths;
    for (std::size_t zj = zi; zj < ziEnd; ++zj) {
      vInnerRatios.push_back(vRatios[zj] / ratio);
      vInnerLengths.push_back(vLengths[zj] * ratio);
    }
    Nest_Tuplets(vvMarks, ziOffset + zi, vInnerRatios, vInnerLengths, iDepth + 1);
    // The inner brackets close before the outer one on their last note.
    vvMarks[ziOffset + ziEnd - 1].push_back({iDepth + 1, false, ratio.p, ratio.q});
    zi = ziEnd;
  }
}

// The brackets of each chord of one voice in one measure: runs of chords written whole one after
// another are laid by Nest_Tuplets.
std::vector<std::vector<QvTupletMarkOut>> Get_vTupletMarks(const std::vector<QvChordOut>& vVoice, std::size_t ziFirst, std::size_t ziLast,
                                                           long long nMeasureStart, long long nMeasureEnd, long long nDivisions) {
  const std::size_t nChords = ziLast - ziFirst;
  std::vector<std::vector<QvTupletMarkOut>> vvMarks(nChords);
  std::vector<QvMxmlFraction> vRatios(nChords, {1, 1}), vLengths(nChords, {0, 1});
  std::size_t ziRun = 0;
  for (std::size_t zi = 0; zi <= nChords; ++zi) {
    bool bBreak = zi == nChords;
    if (!bBreak) {
      const QvChordOut& chord = vVoice[ziFirst + zi];
      const long long nFrom = std::max(chord.nStart, nMeasureStart);
      const long long nTo = std::min(chord.nStart + chord.nLength, nMeasureEnd);
      const QvValueOut value = Get_WholeValue(chord, nFrom, nTo);
      if (value.szType) vRatios[zi] = Get_Fraction(value.nActual, value.nNormal);
      vLengths[zi] = Get_Fraction(nTo - nFrom, nDivisions);
      // A gap between two chords ends the run.
      bBreak = zi > 0 && vVoice[ziFirst + zi - 1].nStart + vVoice[ziFirst + zi - 1].nLength != chord.nStart;
    }
    if (!bBreak) continue;
    Nest_Tuplets(vvMarks, ziRun, std::vector<QvMxmlFraction>(vRatios.begin() + ziRun, vRatios.begin() + zi),
                 std::vector<QvMxmlFraction>(vLengths.begin() + ziRun, vLengths.begin() + zi), 0);
    ziRun = zi;
  }
  return vvMarks;
}


// The staff's notes in voices: notes that start together and last as long form a chord (cue notes
// among themselves); a note that overlaps a voice's last chord otherwise goes to another voice, the
// first one free by then.
std::vector<std::vector<QvChordOut>> Get_vStaffVoices(const boost::shared_ptr<QvStaff>& spStaff,
                                                      const QvScoreLayout& layout) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi)) vspNotes.push_back(spNote);
  std::stable_sort(vspNotes.begin(), vspNotes.end(), [](const boost::shared_ptr<QvNote>& a, const boost::shared_ptr<QvNote>& b) {
    return a->Get_fBeat(QV_ITEMBEAT_TIME) < b->Get_fBeat(QV_ITEMBEAT_TIME);
  });
  const auto divisions = [&](double fBeats) {
    return static_cast<long long>(std::llround(fBeats * layout.nDivisions));
  };
  std::vector<std::vector<QvChordOut>> vVoices;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    const long long nStart = divisions(spNote->Get_fBeat(QV_ITEMBEAT_TIME));
    const long long nLength = divisions(spNote->Get_fBeat(QV_ITEMBEAT_DURATION));
    const bool bRest = spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST;
    if (nLength <= 0 || nStart < layout.nOrigin) continue;
    bool bPlaced = false;
    for (std::vector<QvChordOut>& vVoice : vVoices) {
      QvChordOut& last = vVoice.back();
      if (!bRest && !last.bRest && last.nStart == nStart && last.nLength == nLength && Get_bCue(last.vspNotes.front()) == Get_bCue(spNote)) {
        last.vspNotes.push_back(spNote);
        bPlaced = true;
      } else if (last.nStart + last.nLength <= nStart) {
        vVoice.push_back({nStart, nLength, {spNote}, bRest});
        bPlaced = true;
      }
      if (bPlaced) break;
    }
    if (!bPlaced) vVoices.push_back({{nStart, nLength, {spNote}, bRest}});
  }

  return vVoices;
}

// The first measure's attributes: divisions, the part's key, the meter, the clef or tablature and
// the part's transposition.
void Write_StaffAttributes(pugi::xml_node measure, const boost::shared_ptr<QvStaff>& spStaff,
                           const QvScoreLayout& layout, const QvPartOut& partOut) {
  pugi::xml_node attributes = measure.append_child("attributes");
  Add_Number(attributes, "divisions", layout.nDivisions);
  Add_Number(attributes.append_child("key"), "fifths", partOut.iFifths);
  pugi::xml_node time = attributes.append_child("time");
  Add_Number(time, "beats", layout.nBeats);
  Add_Number(time, "beat-type", layout.nBeatType);
  pugi::xml_node clef = attributes.append_child("clef");
  if (spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB) {
    Add_Text(clef, "sign", "TAB");
    Add_Number(clef, "line", 5);
    Add_Number(attributes.append_child("staff-details"), "staff-lines", Get_nStrings(spStaff->Get_eStaff()));
  } else if (spStaff->Get_eStaff() == QV_STAFF_BASS_CLEF) {
    Add_Text(clef, "sign", "F");
    Add_Number(clef, "line", 4);
  } else {
    Add_Text(clef, "sign", "G");
    Add_Number(clef, "line", 2);
  }
  if (spStaff->m_iPartChromatic || spStaff->m_iPartDiatonic) {
    // The octaves apart, as score programs write them.
    const int iOctaves = spStaff->m_iPartChromatic / 12;
    pugi::xml_node transpose = attributes.append_child("transpose");
    Add_Number(transpose, "diatonic", spStaff->m_iPartDiatonic - 7 * iOctaves);
    Add_Number(transpose, "chromatic", spStaff->m_iPartChromatic - 12 * iOctaves);
    if (iOctaves) Add_Number(transpose, "octave-change", iOctaves);
  }
}

void Write_Staff(pugi::xml_node part, const boost::shared_ptr<QvStaff>& spStaff, const QvScoreLayout& layout) {
  // A staff of a key of its own is written in it; every other in the score's.
  const int iOwnKey = spStaff->Get_iOwnKeySignature();
  const int iFifths = iOwnKey < 0 ? layout.iFifths : iOwnKey <= 7 ? iOwnKey : 7 - iOwnKey;
  const QvPartOut partOut = {layout, spStaff->m_iPartChromatic,
                             QvUIFileIO_MUSICXML::Get_iFifthsMoved(iFifths, -spStaff->m_iPartChromatic)};
  const std::vector<std::vector<QvChordOut>> vVoices = Get_vStaffVoices(spStaff, layout);
  std::vector<std::size_t> vziNext(vVoices.size(), 0);
  for (long long ziMeasure = 0; ziMeasure < layout.nMeasures; ++ziMeasure) {
    pugi::xml_node measure = part.append_child("measure");
    measure.append_attribute("number").set_value(static_cast<long long>(layout.nOrigin > 0 ? ziMeasure : ziMeasure + 1));
    if (ziMeasure == 0 && layout.nOrigin > 0) measure.append_attribute("implicit").set_value("yes");
    if (ziMeasure == 0) Write_StaffAttributes(measure, spStaff, layout, partOut);
    const long long nMeasureStart = ziMeasure == 0 ? layout.nOrigin : ziMeasure * layout.nBar;
    const long long nMeasureEnd = (ziMeasure + 1) * layout.nBar;
    long long nCursor = nMeasureStart;
    for (std::size_t ziVoice = 0; ziVoice < vVoices.size(); ++ziVoice) {
      const std::vector<QvChordOut>& vVoice = vVoices[ziVoice];
      std::size_t& ziChord = vziNext[ziVoice];
      while (ziChord < vVoice.size() && vVoice[ziChord].nStart + vVoice[ziChord].nLength <= nMeasureStart) ++ziChord;
      if (ziChord >= vVoice.size() || vVoice[ziChord].nStart >= nMeasureEnd) continue;
      if (nCursor > nMeasureStart) Add_Number(measure.append_child("backup"), "duration", nCursor - nMeasureStart);
      nCursor = nMeasureStart;
      std::size_t ziLast = ziChord;
      while (ziLast < vVoice.size() && vVoice[ziLast].nStart < nMeasureEnd) ++ziLast;
      const std::vector<std::vector<QvTupletMarkOut>> vvTuplets =
          Get_vTupletMarks(vVoice, ziChord, ziLast, nMeasureStart, nMeasureEnd, layout.nDivisions);
      for (std::size_t zi = ziChord; zi < ziLast; ++zi) {
        const QvChordOut& chord = vVoice[zi];
        const long long nFrom = std::max(chord.nStart, nMeasureStart);
        const long long nTo = std::min(chord.nStart + chord.nLength, nMeasureEnd);
        if (nFrom > nCursor) Add_Number(measure.append_child("forward"), "duration", nFrom - nCursor);
        Write_Chord(measure, chord, nFrom, nTo, static_cast<int>(ziVoice) + 1, partOut, spStaff, vvTuplets[zi - ziChord]);
        nCursor = nTo;
      }
    }
  }
}

}  // namespace

// ---- Writing a file ------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Write_XmlElement(qvMxmlElement eElement, const boost::shared_ptr<QvItem>& /*spItem*/,
                                           pugi::xml_node* pXmlElement, int /*iFlag*/) {
  if (pXmlElement) Get_wszMxmlElement(eElement);
}

namespace {

// The score's divisions, meter, measures, pickup and key, for every staff alike.
QvScoreLayout Lay_OutScore(QvNotation& notation, const std::vector<boost::shared_ptr<QvNote>>& vspAllNotes) {
  unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  QvMusicUtils::Get_nTimeSignature(notation.Get_eTimeSignature(), anMeter);
  QvScoreLayout layout;
  layout.nDivisions = Get_nDivisions(vspAllNotes);
  layout.nBeats = anMeter[0];
  layout.nBeatType = std::max(1u, anMeter[1]);
  layout.nBar = static_cast<long long>(layout.nDivisions) * 4 * layout.nBeats / layout.nBeatType;
  // A bar of eighths in a meter of eighths needs divisions that split the quarter.
  while (layout.nBar * static_cast<long long>(layout.nBeatType) != layout.nDivisions * 4 * static_cast<long long>(layout.nBeats)) {
    layout.nDivisions *= 2;
    layout.nBar = layout.nDivisions * 4 * layout.nBeats / layout.nBeatType;
  }
  // A pickup the score began with starts the first measure, short, inside the first bar.
  long long nEnd = 0, nFirst = -1;
  for (const boost::shared_ptr<QvNote>& spNote : vspAllNotes) {
    const long long nStart = std::llround(spNote->Get_fBeat(QV_ITEMBEAT_TIME) * layout.nDivisions);
    nEnd = std::max(nEnd, nStart + std::llround(spNote->Get_fBeat(QV_ITEMBEAT_DURATION) * layout.nDivisions));
    if (nFirst < 0 || nStart < nFirst) nFirst = nStart;
  }
  std::wstring wszPickup;
  if (notation.Get_wszMetadata(L"PICKUP", wszPickup) && !wszPickup.empty()) {
    double fPickup = 0.0;
    try {
      fPickup = std::stod(wszPickup);
    } catch (const std::exception&) {
      fPickup = 0.0;
    }
    const long long nOrigin = layout.nBar - std::llround(fPickup * layout.nDivisions);
    if (fPickup > 0.0 && nOrigin > 0 && nOrigin < layout.nBar && nFirst >= nOrigin) layout.nOrigin = nOrigin;
  }
  // No score program opens a score of more bars than this; a note beyond them is not written.
  layout.nMeasures = std::min<long long>(100000, std::max<long long>(1, (nEnd + layout.nBar - 1) / layout.nBar));
  const int iKey = notation.Get_eKeySignature();
  layout.iFifths = iKey <= 7 ? iKey : 7 - iKey;

  return layout;
}

// The title, the creators and the rights as the notation's metadata have them.
void Write_ScoreIdentification(pugi::xml_node score, QvNotation& notation) {
  std::wstring wszValue;
  if (notation.Get_wszMetadata(L"TITLE", wszValue) && !wszValue.empty())
    Add_Text(score, "movement-title", QvUtf8::Encode(wszValue));
  pugi::xml_node identification = score.append_child("identification");
  for (const wchar_t* wszCreator : {L"COMPOSER", L"LYRICIST"}) {
    if (!notation.Get_wszMetadata(wszCreator, wszValue) || wszValue.empty()) continue;
    pugi::xml_node creator = identification.append_child("creator");
    creator.append_attribute("type").set_value(boost::algorithm::to_lower_copy(QvUtf8::Encode(wszCreator)).c_str());
    creator.text().set(QvUtf8::Encode(wszValue).c_str());
  }
  if (notation.Get_wszMetadata(L"COPYRIGHT", wszValue) && !wszValue.empty())
    Add_Text(identification, "rights", QvUtf8::Encode(wszValue));
  Add_Text(identification.append_child("encoding"), "software", "Quirabelle v.1.0");
}

}  // namespace

bool QvUIFileIO_MUSICXML::Write(const boost::filesystem::path& wfsPath,
                                const boost::shared_ptr<QvNotation>& spNotation) {
  if (!spNotation) return false;
  const QvOSDependentProgress progress(L"Reading Notation File...");
  // A ".mxl" file is a compressed archive; plain text under its name would not open elsewhere.
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eFormat != QV_FILEFORMAT_MUSICXML) return false;
  m_spTargetNotation = spNotation;
  Reset();

  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  std::vector<boost::shared_ptr<QvNote>> vspAllNotes;
  for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi);
    if (!spStaff) continue;
    vspStaves.push_back(spStaff);
    for (unsigned ziNote = 0; ziNote < spStaff->Get_nTotalNotes(); ++ziNote)
      if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(ziNote)) vspAllNotes.push_back(spNote);
  }
  const QvScoreLayout layout = Lay_OutScore(*spNotation, vspAllNotes);
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  declaration.append_attribute("standalone").set_value("no");
  document.append_child(pugi::node_doctype)
      .set_value("score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.0 Partwise//EN\" "
                 "\"http://www.musicxml.org/dtds/partwise.dtd\"");
  pugi::xml_node score = document.append_child(QvUtf8::Encode(Get_wszMxmlScore(QV_MXML_SCORE_PARTWISE)).c_str());
  score.append_attribute("version").set_value("3.0");
  Write_ScoreIdentification(score, *spNotation);
  pugi::xml_node partList = score.append_child("part-list");
  for (std::size_t zi = 0; zi < std::max<std::size_t>(1, vspStaves.size()); ++zi) {
    pugi::xml_node scorePart = partList.append_child("score-part");
    scorePart.append_attribute("id").set_value(("p" + std::to_string(zi + 1)).c_str());
    Add_Text(scorePart, "part-name", zi == 0 ? "Music" : "Music " + std::to_string(zi + 1));
  }
  if (vspStaves.empty()) {
    // A notation without staves is one empty bar in the treble clef.
    const boost::shared_ptr<QvStaff> spEmpty = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
    pugi::xml_node part = score.append_child("part");
    part.append_attribute("id").set_value("p1");
    Write_Staff(part, spEmpty, layout);
  }
  for (std::size_t zi = 0; zi < vspStaves.size(); ++zi) {
    pugi::xml_node part = score.append_child("part");
    part.append_attribute("id").set_value(("p" + std::to_string(zi + 1)).c_str());
    Write_Staff(part, vspStaves[zi], layout);
  }

  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  m_spTargetNotation.reset();
  const bool bWritten = QvSafeWriter::WriteFile(QvStdPath(wfsPath), out.str());
  if (!bWritten) QvSystemLog::Warning(L"The MusicXML file \"" + QvWidePath(QvStdPath(wfsPath)) + L"\" could not be written.");
  return bWritten;
}
