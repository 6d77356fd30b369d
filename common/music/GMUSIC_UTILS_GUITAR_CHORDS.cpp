// The guitar chord generator: reads a chord symbol (root, minor mark, interval modifiers, slash
// bass), searches every fingering of its tones on a guitar in standard tuning, and prints each as an
// ASCII diagram, tablature, a line of frets or a chord-sheet line. All state lives in one object per
// call, so the generator is re-entrant and no chord text can overrun it.
//
// Sections:
// ---- Parser ----
// ---- Fingering search ----
// ---- Drawing ----
// ---- The generator ----
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_GUITAR_THINNED.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// One tone of the chord being built.
struct QvChordNote {
  int nInterval;  // 1 root, 3 third, 5 fifth, 7 seventh, 9 ... up to 15
  int nModifier;  // 0 natural, 1 flat, 2 sharp, 3 diminished
  int nPitch;     // pitch class, from the root and the two above
  bool bOptional; // a guitarist may leave it out: the perfect fifth, a 9th or 11th stacked under a 13th
};

namespace {

const int kNatural = 0, kFlat = 1, kSharp = 2, kDiminished = 3;
const int kMaxInterval = 15;
const int kStrings = 6;
const int kMuted = -1;
const int kTablatureWrap = 75;
const int kMaxParenDepth = 16;  // deeper nesting is no chord symbol, and must not exhaust the stack

// Pitch class of the letters a to g.
const int kNoteByName[7] = {9, 11, 0, 2, 4, 5, 7};

// Semitones above the root of interval numbers 1 to 15 under each modifier.
const int kIntervals[4][kMaxInterval] = {
    {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24},
    {0, 1, 3, 4, 6, 8, 10, 12, 13, 14, 16, 19, 20, 22, 24},
    {1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 18, 20, 22, 24, 25},
    {-1, 0, 2, 4, 6, 7, 9, 11, 12, 14, 16, 18, 19, 21, 23},
};

// Open strings from the highest: E B G D A E, as pitch classes and as MIDI notes.
const int kStringBase[kStrings] = {4, 11, 7, 2, 9, 4};
const int kStringMidi[kStrings] = {64, 59, 55, 50, 45, 40};
const char* const kStringName[kStrings] = {"E", "B", "G", "D", "A", "E"};

const char* const kDefaultCellNames[12] = {"c--", "c#-", "d--", "d#-", "e--", "f--",
                                           "f#-", "g--", "g#-", "a--", "a#-", "b--"};

int PitchClass(int i) { return ((i % 12) + 12) % 12; }

bool IsNoteLetter(char c) { return c >= 'a' && c <= 'g'; }

}  // namespace

struct QvGtrChordState {
  std::string szText;  // the prepared chord text
  std::size_t ziPos = 0;
  std::vector<QvChordNote> vNotes;
  int nRootNote = -1;
  char nRootChar = 'C';
  int nBaseNote = -1;
  bool bSlashBass = false;  // a bass was named after a slash: it must sound lowest
  int nLeftOutAllowed = 0;  // optional tones the current search pass may leave out
  bool bFifthFirst = true;  // the pass leaves out another optional tone only with the fifth
  int nDrawn = 0;           // fingerings the search has written
  std::string szBaseName;
  std::string szErr;
  bool bStopMods = false;  // "dim" without a number ends the modifiers
  int nParenDepth = 0;
  int nFretted[kStrings] = {kMuted, kMuted, kMuted, kMuted, kMuted, kMuted};
  std::string szCellNames[12];
  qvGtrChordDrawStyle eStyle = QV_GTRCHORDDRAWSTYLE_ASCII;
  std::string szOut;
  std::string szTabLines[kStrings];
  int nTabPos = 2;
  bool bTabUsed = false;

  QvGtrChordState() {
    for (int i = 0; i < 12; ++i) szCellNames[i] = kDefaultCellNames[i];
    for (std::string& szLine : szTabLines) szLine = "--";
  }
  char Peek(std::size_t n = 0) const { return ziPos + n < szText.size() ? szText[ziPos + n] : '\0'; }
  bool StartsWith(const char* szWord) const { return szText.compare(ziPos, std::char_traits<char>::length(szWord), szWord) == 0; }
  QvChordNote* Find(int nInterval) {
    for (QvChordNote& note : vNotes)
      if (note.nInterval == nInterval) return &note;
    return nullptr;
  }
  // Tone N takes the modifier, or is added with it.
  void Set(int nInterval, int nModifier) {
    if (QvChordNote* pNote = Find(nInterval))
      pNote->nModifier = nModifier;
    else
      vNotes.push_back({nInterval, nModifier, 0, false});
  }
  void Add(int nInterval, int nModifier) {
    if (!Find(nInterval)) vNotes.push_back({nInterval, nModifier, 0, false});
  }
  void Remove(int nInterval) {
    vNotes.erase(std::remove_if(vNotes.begin(), vNotes.end(),
                                [nInterval](const QvChordNote& note) { return note.nInterval == nInterval; }),
                 vNotes.end());
  }
  // Eleventh and thirteenth chords are built on the ninth, as chord tables spell them.
  void StackNinth(int nInterval) {
    if (nInterval == 11 || nInterval == 13) Add(9, kNatural);
  }
  void Diminish(bool bSeventh) {
    Set(3, kFlat);
    Set(5, kDiminished);
    if (bSeventh) Set(7, kDiminished);
  }
  bool Fail(const std::string& szMessage) {
    szErr = szMessage;
    return false;
  }
};

const char* QvMusicUtils::GetRankSring(int n) {
  int nLast = n % 10;
  if (n >= 4 && n <= 20) return "th";
  if (nLast == 1) return "st";
  if (nLast == 2) return "nd";
  if (nLast == 3) return "rd";
  return "th";
}

// ---- Parser --------------------------------------------------------------------------------------

int QvMusicUtils::GtrParse_Number(QvGtrChordState& s) {
  if (s.Peek() < '1' || s.Peek() > '9') return 0;
  int n = 0;
  // Digits beyond any interval only need to stay out of range, not to overflow.
  while (std::isdigit(static_cast<unsigned char>(s.Peek()))) {
    if (n <= 1000) n = n * 10 + (s.Peek() - '0');
    ++s.ziPos;
  }
  return n;
}

int QvMusicUtils::GtrParse_Note(QvGtrChordState& s) {
  char c = s.Peek();
  if (!IsNoteLetter(c)) return -1;
  ++s.ziPos;
  int nPitch = kNoteByName[c - 'a'];
  for (;;) {
    char cSign = s.Peek();
    if (cSign == 'b' || cSign == '!')
      nPitch = PitchClass(nPitch - 1);
    else if (cSign == '#')
      nPitch = PitchClass(nPitch + 1);
    else
      break;
    ++s.ziPos;
  }
  return nPitch;
}

bool QvMusicUtils::GtrParse_Minor(QvGtrChordState& s) {
  if (s.StartsWith("min")) {
    s.ziPos += 3;
  } else if (s.Peek() == 'm' && !s.StartsWith("maj")) {
    s.ziPos += 1;
  } else {
    return false;
  }
  s.Set(3, kFlat);
  return true;
}

int QvMusicUtils::GtrParse_Base(QvGtrChordState& s) {
  if (s.Peek() != '/' || !IsNoteLetter(s.Peek(1))) return 0;
  if (s.nBaseNote >= 0) {
    s.Fail((boost::format("base note is already set: %d") % s.nBaseNote).str());
    return -1;
  }
  ++s.ziPos;
  std::size_t ziName = s.ziPos;
  s.nBaseNote = GtrParse_Note(s);
  s.bSlashBass = true;
  s.szBaseName = s.szText.substr(ziName, s.ziPos - ziName);
  s.szBaseName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s.szBaseName[0])));
  return 1;
}

namespace {

// Each kind of modifier gets the number read after its word (0 when none) and answers as the
// parser does: 1 read, -1 failed (the state says why).
bool GtrMod_OutOfRange(QvGtrChordState& s, int n) {
  if (n <= kMaxInterval) return false;
  s.Fail((boost::format("interval out of range: %d") % n).str());
  return true;
}

// A bare interval number: 7 and above stack on the flat seventh, 5 is the power chord, 6/9 adds both.
int GtrMod_Interval(QvGtrChordState& s, int n) {
  if (GtrMod_OutOfRange(s, n)) return -1;
  if (n > 6) s.Add(7, kFlat);
  s.StackNinth(n);
  s.Add(n, kNatural);
  if (n == 5) s.Remove(3);  // the power chord: root and fifth only
  if (n == 6 && s.StartsWith("/9")) {
    s.ziPos += 2;
    s.Add(9, kNatural);
  }
  return 1;
}

int GtrMod_Altered(QvGtrChordState& s, int n, int nModifier, int nDefault) {
  if (n == 0) n = nDefault;
  if (GtrMod_OutOfRange(s, n)) return -1;
  // A major ninth, eleventh or thirteenth stacks on the major seventh, as a plain 9 stacks on
  // the flat one.
  if (nModifier == kNatural && n > 7) {
    s.Set(7, kNatural);
    s.StackNinth(n);
  }
  s.Set(n, nModifier);
  return 1;
}
int GtrMod_Sharp(QvGtrChordState& s, int n) { return GtrMod_Altered(s, n, kSharp, 5); }
int GtrMod_Flat(QvGtrChordState& s, int n) { return GtrMod_Altered(s, n, kFlat, 5); }
int GtrMod_Major(QvGtrChordState& s, int n) { return GtrMod_Altered(s, n, kNatural, 7); }

// Alone the diminished triad, with 7 the diminished seventh chord.
int GtrMod_Diminished(QvGtrChordState& s, int n) {
  if (GtrMod_OutOfRange(s, n)) return -1;
  if (n == 7) {
    s.Diminish(true);
  } else if (n > 0) {
    s.Set(n, kDiminished);
  } else {
    s.Diminish(false);
    s.bStopMods = true;
  }
  return 1;
}

int GtrMod_Suspended(QvGtrChordState& s, int n) {
  if (n == 0) n = 4;
  if (GtrMod_OutOfRange(s, n)) return -1;
  QvChordNote* pThird = s.Find(3);
  if (!pThird) return s.Fail("No third to suspend"), -1;
  pThird->nInterval = n;
  return 1;
}

int GtrMod_Added(QvGtrChordState& s, int n) {
  if (n == 0) return s.Fail("No interval to add"), -1;
  if (GtrMod_OutOfRange(s, n)) return -1;
  if (s.Find(n)) return s.Fail((boost::format("%d%s interval already in chord") % n % QvMusicUtils::GetRankSring(n)).str()), -1;
  s.Add(n, kNatural);
  return 1;
}

// The modifier words, tried in this order; a new kind is added here and in its step. "sus" may be
// written "susp".
struct qvGtrModWord {
  const char* szWord;
  int (*pApply)(QvGtrChordState& s, int n);
};
const qvGtrModWord s_akGtrModWords[] = {
    {"#", &GtrMod_Sharp},       {"+", &GtrMod_Sharp},       {"b", &GtrMod_Flat},     {"-", &GtrMod_Flat},
    {"aug", &GtrMod_Sharp},     {"maj", &GtrMod_Major},     {"dim", &GtrMod_Diminished}, {"o", &GtrMod_Diminished},
    {"\xc2\xb0", &GtrMod_Diminished}, {"susp", &GtrMod_Suspended}, {"sus", &GtrMod_Suspended}, {"add", &GtrMod_Added}};

}  // namespace

int QvMusicUtils::GtrParse_Mod(QvGtrChordState& s) {
  if (s.bStopMods) return 0;
  const char c = s.Peek();
  if (c == '/') {
    if (IsNoteLetter(s.Peek(1))) return 0;  // the slash bass follows
    ++s.ziPos;
    return 1;
  }
  if (c == '(') {
    if (s.nParenDepth >= kMaxParenDepth) return s.Fail("Unbalanced paren"), -1;
    ++s.ziPos;
    ++s.nParenDepth;
    const bool bRead = GtrGtrParse_Mods(s);
    --s.nParenDepth;
    if (!bRead) return -1;
    if (s.Peek() != ')') return s.Fail("Unbalanced paren"), -1;
    ++s.ziPos;
    return 1;
  }
  if (c >= '1' && c <= '9') return GtrMod_Interval(s, GtrParse_Number(s));
  for (const qvGtrModWord& word : s_akGtrModWords) {
    if (!s.StartsWith(word.szWord)) continue;
    s.ziPos += std::char_traits<char>::length(word.szWord);
    return word.pApply(s, GtrParse_Number(s));
  }
  return 0;
}

bool QvMusicUtils::GtrGtrParse_Mods(QvGtrChordState& s) {
  for (;;) {
    int r = GtrParse_Mod(s);
    if (r < 0) return false;
    if (r == 0) return true;
  }
}

bool QvMusicUtils::GtrParse_Chord(QvGtrChordState& s) {
  s.vNotes.clear();
  s.nRootNote = -1;
  s.nBaseNote = -1;
  s.bSlashBass = false;
  s.szBaseName.clear();
  s.ziPos = 0;
  char c = s.Peek();
  s.nRootNote = GtrParse_Note(s);
  if (s.nRootNote < 0) return s.Fail((boost::format("%c is not a valid note name") % c).str());
  s.nRootChar = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  s.vNotes = {{1, kNatural, 0, false}, {3, kNatural, 0, false}, {5, kNatural, 0, false}};
  GtrParse_Minor(s);
  if (!GtrGtrParse_Mods(s)) return false;
  int r = GtrParse_Base(s);
  if (r < 0) return false;
  if (r > 0 && GtrParse_Base(s) < 0) return false;
  if (s.ziPos < s.szText.size())
    return s.Fail((boost::format("String not parsed: %s") % s.szText.substr(s.ziPos)).str());
  if (s.nBaseNote < 0) s.nBaseNote = s.nRootNote;
  return true;
}

std::string QvMusicUtils::GtrGetNoteName(const QvGtrChordState& s, const QvChordNote& note) {
  int iLetter = (s.nRootChar - 'A' + note.nInterval - 1) % 7;
  if (iLetter < 0) iLetter += 7;
  std::string szName(1, static_cast<char>('A' + iLetter));
  switch (note.nPitch - kNoteByName[iLetter]) {
    case 0: break;
    case 1: case -11: szName += "#"; break;
    case 2: case -10: szName += "##"; break;
    case -1: case 11: szName += "b"; break;
    case -2: case 10: szName += "bb"; break;
    default: szName += "?"; break;
  }
  return szName;
}

// ---- Fingering search ----------------------------------------------------------------------------

// A fingering counts when it sounds every tone the pass may not leave out and, under a slash, has
// the named bass as its lowest note. A pass that may leave tones out runs only when the passes
// before it found nothing, so whatever it accepts is new.
bool QvMusicUtils::GtrCompleteChord(QvGtrChordState& s, int nStrings) {
  bool bSounds[12] = {};
  for (int k = 0; k < nStrings; ++k)
    if (s.nFretted[k] >= 0) bSounds[PitchClass(kStringMidi[k] + s.nFretted[k])] = true;
  const int nLowest = GtrLowestNote(s, nStrings);
  if (nLowest < 0) return false;
  if (s.bSlashBass && PitchClass(nLowest) != s.nBaseNote) return false;
  int nLeftOut = 0;
  bool bFifthSounds = false, bOtherLeftOut = false;
  for (const QvChordNote& note : s.vNotes) {
    const bool bOptionalFifth = note.bOptional && note.nInterval == 5;
    if (bSounds[note.nPitch]) {
      bFifthSounds = bFifthSounds || bOptionalFifth;
      continue;
    }
    if (!note.bOptional || ++nLeftOut > s.nLeftOutAllowed) return false;
    bOtherLeftOut = bOtherLeftOut || !bOptionalFifth;
  }
  // The fifth goes before any other tone: a shape that drops a ninth or an eleventh keeps no fifth,
  // unless no shape of the chord can be held that way.
  if (s.bFifthFirst && bOtherLeftOut && bFifthSounds) return false;
  GtrDrawChord(s);
  ++s.nDrawn;
  return true;
}

bool QvMusicUtils::GtrDoString(QvGtrChordState& s, int ziString) {
  if (ziString == kStrings) return GtrCompleteChord(s, kStrings);
  bool bLast = false;
  for (const QvChordNote& note : s.vNotes) {
    int nFret = PitchClass(note.nPitch - kStringBase[ziString]);
    if (nFret == 11) continue;
    if (nFret > 0) {
      int nPlacedFretted = 0, nLow = nFret, nHigh = nFret;
      bool bOpenPlaced = false;
      for (int k = 0; k < ziString; ++k) {
        int f = s.nFretted[k];
        if (f == 0) bOpenPlaced = true;
        if (f <= 0) continue;
        ++nPlacedFretted;
        nLow = std::min(nLow, f);
        nHigh = std::max(nHigh, f);
      }
      if (nPlacedFretted >= 4) {
        // One finger bars the lowest fret; three remain for the frets above it.
        if (bOpenPlaced) continue;
        int nAbove = nFret > nLow ? 1 : 0;
        for (int k = 0; k < ziString; ++k) nAbove += s.nFretted[k] > nLow ? 1 : 0;
        if (nAbove > 3) continue;
      }
      if (nHigh - nLow > 2) continue;
    }
    s.nFretted[ziString] = nFret;
    bLast = GtrDoString(s, ziString + 1);
    s.nFretted[ziString] = kMuted;
  }
  if (bLast) {
    // The chord standing on its bass with the strings below it muted, as chord charts give the open
    // C (x32010), A and D: the search would otherwise keep only the fuller inversion.
    const int nLowest = GtrLowestNote(s, ziString);
    if (ziString >= 2 && nLowest >= 0 && PitchClass(nLowest) == s.nBaseNote) GtrCompleteChord(s, ziString);
    return true;
  }
  if (ziString < 2) return false;
  return GtrCompleteChord(s, ziString);  // strings ziString and below stay muted
}

// The MIDI note of the lowest sounding string among the first nStrings, -1 when all are muted.
int QvMusicUtils::GtrLowestNote(const QvGtrChordState& s, int nStrings) {
  int nLowest = -1;
  for (int k = 0; k < nStrings; ++k) {
    if (s.nFretted[k] < 0) continue;
    const int nMidi = kStringMidi[k] + s.nFretted[k];
    if (nLowest < 0 || nMidi < nLowest) nLowest = nMidi;
  }
  return nLowest;
}

// ---- Drawing -------------------------------------------------------------------------------------

void QvMusicUtils::GtrDrawChord(QvGtrChordState& s) {
  switch (s.eStyle) {
    case QV_GTRCHORDDRAWSTYLE_TABLATURE: GtrDrawChord_Tablature(s, false); break;
    case QV_GTRCHORDDRAWSTYLE_SINGLE_LINE: GtrDrawChord_SingleLine(s); break;
    case QV_GTRCHORDDRAWSTYLE_CHORDPRO: GtrDrawChord_SingleLine_ChordPro(s); break;
    default: GtrDrawChord_ASCII(s); break;
  }
}

void QvMusicUtils::GtrFlush_Print(QvGtrChordState& s) {
  if (s.eStyle == QV_GTRCHORDDRAWSTYLE_TABLATURE) GtrDrawChord_Tablature(s, true);
}

namespace {

// Lowest and highest fretted fret; lo stays above hi when nothing is fretted.
void FrettedRange(const int* pnFretted, int* pnLow, int* pnHigh) {
  *pnLow = 1000;
  *pnHigh = 0;
  for (int k = 0; k < kStrings; ++k) {
    if (pnFretted[k] <= 0) continue;
    *pnLow = std::min(*pnLow, pnFretted[k]);
    *pnHigh = std::max(*pnHigh, pnFretted[k]);
  }
}

}  // namespace

void QvMusicUtils::GtrDrawChord_ASCII(QvGtrChordState& s) {
  int nLow, nHigh;
  FrettedRange(s.nFretted, &nLow, &nHigh);
  int nStart = 1;
  if (nHigh > 0 && nLow > 2) {  // nothing fretted: no position header
    s.szOut += (boost::format("     %d") % nLow).str();
    nStart = nLow;
  }
  s.szOut += "\n";
  for (int k = 0; k < kStrings; ++k) {
    int f = s.nFretted[k];
    s.szOut += (boost::format("%-2.2s") % kStringName[k]).str();
    s.szOut += f < 0 ? "X" : f > 0 ? "|" : "0";
    for (int nFret = nStart; nFret <= nHigh; ++nFret) {
      s.szOut += "-";
      s.szOut += f == nFret ? s.szCellNames[PitchClass(kStringBase[k] + f)] : std::string("---");
      s.szOut += "|";
    }
    s.szOut += "\n";
  }
  s.szOut += "\n";
}

// The six lines grow across the fingerings of the call and are written out, one block at a time,
// when they reach the page width and once more at the end.
void QvMusicUtils::GtrDrawChord_Tablature(QvGtrChordState& s, bool bFlush) {
  if (bFlush || s.nTabPos > kTablatureWrap) {
    if (s.bTabUsed) {
      for (std::string& szLine : s.szTabLines) s.szOut += szLine + "\n";
    }
    for (std::string& szLine : s.szTabLines) szLine = "--";
    s.nTabPos = 2;
    if (bFlush) return;
    if (s.bTabUsed) s.szOut += "\n";
  }
  s.bTabUsed = true;
  bool bTens = std::any_of(s.nFretted, s.nFretted + kStrings, [](int f) { return f > 9; });
  if (bTens) {
    for (int k = 0; k < kStrings; ++k)
      s.szTabLines[k] += s.nFretted[k] > 9 ? static_cast<char>('0' + s.nFretted[k] / 10) : '-';
    s.nTabPos += 1;
  }
  for (int k = 0; k < kStrings; ++k) {
    s.szTabLines[k] += s.nFretted[k] < 0 ? '-' : static_cast<char>('0' + s.nFretted[k] % 10);
    s.szTabLines[k] += "--";
  }
  s.nTabPos += 3;
}

void QvMusicUtils::GtrDrawChord_SingleLine(QvGtrChordState& s) {
  for (int k = kStrings - 1; k >= 0; --k)
    s.szOut += s.nFretted[k] < 0 ? std::string("  X") : (boost::format("%3d") % s.nFretted[k]).str();
  s.szOut += "\n";
}

void QvMusicUtils::GtrDrawChord_SingleLine_ChordPro(QvGtrChordState& s) {
  int nLow, nHigh;
  FrettedRange(s.nFretted, &nLow, &nHigh);
  int nBase = nHigh < 5 ? 1 : nLow;
  for (int k = kStrings - 1; k >= 0; --k) {
    int f = s.nFretted[k];
    if (f < 0)
      s.szOut += " x";
    else if (f == 0)
      s.szOut += " 0";
    else
      s.szOut += (boost::format(" %d") % (f - nBase + 1)).str();
  }
  s.szOut += (boost::format(" %d\n") % nBase).str();
}

// ---- The generator -------------------------------------------------------------------------------

namespace {

// What guitarists leave out of a chord too big for the hand: the perfect fifth of a chord of four or
// more tones first, then the natural 9th and 11th that a 13th chord stacks under its top. An 11th
// chord keeps its ninth, as chord charts print it. The root, the third and the seventh give the
// chord its quality, and the top or an altered tone its colour: they always sound, as does a slash
// bass. A pitch class held by a tone that must sound is not optional.
void MarkOptionalTones(QvGtrChordState& s) {
  bool bPresent[12] = {}, bRequired[12] = {};
  const QvChordNote* pTop = nullptr;
  for (const QvChordNote& note : s.vNotes) {
    bPresent[note.nPitch] = true;
    if (!pTop || note.nInterval > pTop->nInterval) pTop = &note;
  }
  const int nTones = static_cast<int>(std::count(bPresent, bPresent + 12, true));
  const int nTop = pTop && pTop->nModifier == kNatural ? pTop->nInterval : 0;
  for (QvChordNote& note : s.vNotes) {
    const bool bNatural = note.nModifier == kNatural;
    const bool bFifth = note.nInterval == 5 && nTones >= 4;
    const bool bNinth = note.nInterval == 9 && nTop == 13;
    const bool bEleventh = note.nInterval == 11 && nTop == 13;
    note.bOptional = bNatural && (bFifth || bNinth || bEleventh) && !(s.bSlashBass && note.nPitch == s.nBaseNote);
    if (!note.bOptional) bRequired[note.nPitch] = true;
  }
  for (QvChordNote& note : s.vNotes)
    if (bRequired[note.nPitch]) note.bOptional = false;
}

int CountOptionalTones(const QvGtrChordState& s) {
  return static_cast<int>(std::count_if(s.vNotes.begin(), s.vNotes.end(), [](const QvChordNote& note) { return note.bOptional; }));
}

}  // namespace

namespace {
// Set for one call on this thread by GenChords_Guitar_Thinned.
thread_local bool t_bThinnest = false;
}  // namespace

std::string GenChords_Guitar_Thinned(const std::string& szChord, qvGtrChordDrawStyle eStyle) {
  struct qvScope {
    qvScope() { t_bThinnest = true; }
    ~qvScope() { t_bThinnest = false; }
  } scope;
  return QvMusicUtils::GenChords_Guitar(szChord, eStyle);
}

std::string QvMusicUtils::GenChords_Guitar(std::string szChord, qvGtrChordDrawStyle eStyle) {
  const bool bThinnest = t_bThinnest;
  QvGtrChordState s;
  s.eStyle = eStyle;
  for (char c : szChord) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    s.szText += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (s.szText.empty()) return "Error";
  if (!GtrParse_Chord(s))
    s.szOut += (boost::format("Error parsing chord %s: %s\n") % s.szText % s.szErr).str();
  if (s.nRootNote < 0) return s.szOut;

  for (QvChordNote& note : s.vNotes) {
    int iInterval = std::min(std::max(note.nInterval, 1), kMaxInterval);
    note.nPitch = PitchClass(s.nRootNote + kIntervals[note.nModifier][iInterval - 1]);
    s.szCellNames[note.nPitch] = (GtrGetNoteName(s, note) + "---").substr(0, 3);
    if (note.nPitch == s.nBaseNote) s.szBaseName.clear();
  }
  MarkOptionalTones(s);
  if (!s.szBaseName.empty() && s.nBaseNote >= 0) {
    s.vNotes.push_back({1, kNatural, s.nBaseNote, false});
    s.szCellNames[s.nBaseNote] = (s.szBaseName + "---").substr(0, 3);
  }
  std::sort(s.vNotes.begin(), s.vNotes.end(),
            [](const QvChordNote& a, const QvChordNote& b) { return a.nPitch < b.nPitch; });
  s.vNotes.erase(std::unique(s.vNotes.begin(), s.vNotes.end(),
                             [](const QvChordNote& a, const QvChordNote& b) { return a.nPitch == b.nPitch; }),
                 s.vNotes.end());

  // Fingerings that sound every tone, in the order the search meets them; only a chord that has
  // none is played with tones left out, as few as the hand allows. The thinned list runs the last
  // pass alone, which accepts all that the others would.
  // Every pass first leaves the fifth out before any other tone; only a chord that no hand can
  // hold so is played with its fifth and without another optional tone.
  const int nOptional = CountOptionalTones(s);
  for (const bool bFifthFirst : {true, false}) {
    s.bFifthFirst = bFifthFirst;
    for (int nLeftOut = bThinnest ? nOptional : 0; nLeftOut <= nOptional && s.nDrawn == 0; ++nLeftOut) {
      s.nLeftOutAllowed = nLeftOut;
      std::fill(s.nFretted, s.nFretted + kStrings, kMuted);
      GtrDoString(s, 0);
    }
  }
  GtrFlush_Print(s);
  return s.szOut;
}
