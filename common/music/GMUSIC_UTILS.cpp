// Scale and chord formulas and what is built on them: the notes of a scale or chord, inversions,
// chord recognition, formulas as numbers and text, chord qualities; and the names and parsers of
// scales and chords ("Cm7", "Bb blues").
//
// Sections:
// ---- Tables ----
// ---- Scale spelling ----
// ---- Scale and chord notes ----
// ---- Names and parsers ----
#include "music/GMUSIC_UTILS.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <locale>

// ---- Tables -------------------------------------------------------------------------------------

namespace {

int PitchClass(int iNote) { return ((iNote % 12) + 12) % 12; }

const int kEnd = -1;

// Row = qvScale value: 0 (the root), then the semitones from each note to the next; -1 ends a
// shorter row. Rows closing the octave end on the root an octave up.
const int kScaleFormula[QV_SCALE_COUNT][12] = {
    {0, 2, 2, 1, 2, 2, 2, 1, kEnd},        // Major
    {0, 2, 1, 2, 2, 1, 2, 2, kEnd},        // Minor (natural, as the key of the Minor mode)
    {0, 2, 1, 2, 2, 1, 3, 1, kEnd},        // Harmonic Minor
    {0, 2, 1, 2, 2, 2, 2, 1, kEnd},        // Melody Minor (ascending melodic)
    {0, 2, 2, 3, 2, 3, kEnd},              // Pentatonic Major: 1 2 3 5 6
    {0, 3, 2, 2, 3, 2, kEnd},              // Pentatonic Minor
    {0, 3, 2, 1, 1, 3, kEnd},              // Pentatonic Blues
    {0, 2, 3, 2, 3, kEnd},                 // Pentatonic Neutral
    {0, 2, 2, 1, 2, 2, 2, 1, kEnd},        // Ionian
    {0, 2, 1, 2, 2, 1, 2, 2, kEnd},        // Aeolian
    {0, 2, 1, 2, 2, 2, 1, 2, kEnd},        // Dorian
    {0, 2, 2, 1, 2, 2, 1, 2, kEnd},        // Mixolydian
    {0, 1, 2, 2, 2, 1, 2, 2, kEnd},        // Phrygian
    {0, 2, 2, 2, 1, 2, 2, 1, kEnd},        // Lydian
    {0, 1, 2, 2, 1, 2, 2, 2, kEnd},        // Locrian
    {0, 1, 2, 1, 2, 1, 2, 1, kEnd},        // Dim half
    {0, 2, 1, 2, 1, 2, 1, 2, kEnd},        // Dim whole
    {0, 2, 2, 2, 2, 2, kEnd},              // Whole
    {0, 3, 1, 3, 1, 3, kEnd},              // Augmented
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // Chromatic
    {0, 2, 1, 3, 1, 2, 1, 2, kEnd},        // Roumanian Minor
    {0, 1, 3, 1, 2, 1, 2, 2, kEnd},        // Spanish Gypsy
    {0, 3, 2, 1, 1, 3, 2, kEnd},           // Blues
    {0, 2, 2, 3, 2, 3, kEnd},              // Diatonic
    {0, 1, 3, 1, 2, 1, 3, 1, kEnd},        // Double Harmonic
    {0, 1, 2, 1, 1, 1, 2, 2, 2, kEnd},     // Eight Tone Spanish
    {0, 1, 3, 2, 2, 2, 1, 1, kEnd},        // Enigmatic
    {0, 2, 2, 2, 2, 2, 1, 1, kEnd},        // Leading Whole Tone: whole tones up to the leading note
    {0, 2, 2, 2, 2, 1, 2, 1, kEnd},        // Lydian Augmented
    {0, 1, 2, 2, 2, 2, 2, 1, kEnd},        // Neapolitan Major
    {0, 1, 2, 2, 2, 1, 3, 1, kEnd},        // Neapolitan Minor: harmonic minor with a flat second
    {0, 1, 2, 3, 4, 1, kEnd},              // Pelog
    {0, 2, 2, 2, 3, 1, 2, kEnd},           // Prometheus
    {0, 1, 3, 2, 3, 1, 2, kEnd},           // Prometheus Neopolitan
    {0, 1, 3, 1, 3, 1, 3, kEnd},           // Six Tone Symmetrical
    {0, 1, 2, 1, 2, 2, 2, 2, kEnd},        // Super Locrian
    {0, 2, 2, 2, 1, 1, 2, 2, kEnd},        // Lydian Minor
    {0, 2, 1, 3, 1, 1, 2, 2, kEnd},        // Lydian Diminished
    {0, 2, 1, 1, 2, 1, 1, 1, 2, 1, kEnd},  // Nine Tone Scale
    {0, 2, 1, 2, 1, 2, 1, 2, 1, kEnd},     // Auxiliary Diminished
    {0, 2, 2, 2, 2, 2, 2, kEnd},           // Auxiliary Augmented
    {0, 1, 2, 1, 2, 1, 2, 1, 2, kEnd},     // Auxiliary Diminished Blues
    {0, 2, 2, 1, 1, 2, 2, 2, kEnd},        // Major Locrian
    {0, 2, 2, 2, 1, 2, 1, 2, kEnd},        // Overtone
    {0, 1, 2, 1, 2, 2, 2, 2, kEnd},        // Diminished Whole Tone
    {0, 2, 1, 2, 2, 1, 2, 2, kEnd},        // Pure Minor
    {0, 2, 3, 2, 2, 1, 2, kEnd},           // Dominant 7th
};

// Row = qvChord value: each chord tone as semitones above the root plus one (5 major third, 8 fifth,
// 11 minor seventh, 12 major seventh; tensions within the octave: 3 ninth, 6 eleventh, 10
// thirteenth); -1 ends a shorter row. The root is not stored.
const int kChordFormula[QV_CHORD_COUNT][5] = {
    {5, 8, kEnd},        {4, 8, kEnd},        {8, kEnd},           {5, 8, 11, kEnd},    {5, 8, 12, kEnd},
    {4, 8, 11, kEnd},    {4, 8, 12, kEnd},    {6, 8, kEnd},        {3, 8, kEnd},        {5, 8, 10, kEnd},
    {4, 8, 10, kEnd},    {5, 8, 11, 3, kEnd}, {4, 8, 11, 3, kEnd}, {5, 8, 12, 3, kEnd}, {4, 8, 12, 3, kEnd},
    {5, 8, 11, 3, 6},    {4, 8, 11, 3, 6},    {5, 8, 12, 3, 6},    {4, 8, 12, 3, 6},    {5, 8, 11, 3, 10},
    {4, 8, 11, 3, 10},   {5, 8, 12, 3, 10},   {4, 8, 12, 3, 10},   {5, 8, 3, kEnd},     {4, 8, 3, kEnd},
    {5, 8, 10, 3, kEnd}, {4, 8, 10, 3, kEnd}, {5, 8, 11, 6, kEnd}, {5, 8, 12, 6, kEnd}, {4, 8, 11, 6, kEnd},
    {4, 8, 12, 6, kEnd}, {5, 8, 11, 10, kEnd}, {5, 8, 12, 10, kEnd}, {4, 8, 11, 10, kEnd}, {4, 8, 12, 10, kEnd},
    {4, 7, 11, kEnd},    {5, 7, 11, kEnd},    {5, 9, 11, kEnd},    {5, 8, 11, 2, kEnd}, {5, 8, 11, 4, kEnd},
    {5, 9, 11, 2, kEnd}, {4, 9, 11, kEnd},    {4, 8, 11, 2, kEnd}, {5, 8, 11, 3, 7},    {5, 8, 11, 3, 9},
    {6, 8, 10, kEnd},    {6, 8, 11, kEnd},    {6, 8, 12, kEnd},    {6, 8, 11, 3, kEnd}, {6, 8, 12, 3, kEnd},
};

int ChordEntries(qvChord eChord, int* pnEntries) {
  int n = 0;
  for (int i = 0; i < 5 && kChordFormula[eChord][i] != kEnd; ++i) pnEntries[n++] = kChordFormula[eChord][i];
  return n;
}

std::wstring Join(const std::vector<std::wstring>& vwszParts) {
  std::wstring wszText;
  for (std::size_t i = 0; i < vwszParts.size(); ++i) {
    if (i) wszText += L", ";
    wszText += vwszParts[i];
  }
  return wszText;
}

// One candidate reading of a set of notes.
struct qvChordReading {
  qvNote eRoot;
  qvChord eChord;
  qvInversion eInversion;
  int nMatched;   // given notes that are chord tones (a note in two octaves counts twice)
  int nMissing;   // chord tones the notes lack
  int nBassRank;  // 0 root in the bass, 1 third, 2 fifth, 3 another tone
};

// Every reading with a given note as root, roots in the order the notes come.
std::vector<qvChordReading> ChordReadings(const qvNote* peNotes, int nNotes) {
  std::vector<qvChordReading> vReadings;
  bool bPresent[12] = {};
  int iBass = peNotes[0];
  for (int i = 0; i < nNotes; ++i) {
    bPresent[PitchClass(peNotes[i])] = true;
    iBass = std::min<int>(iBass, peNotes[i]);
  }
  bool bRootTried[12] = {};
  for (int r = 0; r < nNotes; ++r) {
    int iRootClass = PitchClass(peNotes[r]);
    if (bRootTried[iRootClass]) continue;
    bRootTried[iRootClass] = true;
    int iRoot = peNotes[r];
    for (int i = 0; i < nNotes; ++i) {
      if (PitchClass(peNotes[i]) == iRootClass) iRoot = std::min<int>(iRoot, peNotes[i]);
    }
    for (int c = 0; c < QV_CHORD_COUNT; ++c) {
      int nEntries[5];
      int n = ChordEntries(qvChord(c), nEntries);
      int iTones[6] = {iRootClass};
      for (int k = 0; k < n; ++k) iTones[k + 1] = (iRootClass + nEntries[k] - 1) % 12;
      bool bTone[12] = {};
      int nMissing = 0;
      for (int k = 0; k <= n; ++k) {
        bTone[iTones[k]] = true;
        if (!bPresent[iTones[k]]) ++nMissing;
      }
      int nMatched = 0;
      for (int i = 0; i < nNotes; ++i) nMatched += bTone[PitchClass(peNotes[i])] ? 1 : 0;
      int nBassRank = 3;
      for (int k = 0; k <= n && k < 3; ++k) {
        if (iTones[k] == PitchClass(iBass)) {
          nBassRank = k;
          break;
        }
      }
      // The inversions end at the fifth: a seventh or tension in the bass reads as root position.
      qvInversion eInversion = nBassRank <= 2 ? qvInversion(nBassRank) : QV_INVERSION_ROOT;
      vReadings.push_back({qvNote(iRoot), qvChord(c), eInversion, nMatched, nMissing, nBassRank});
    }
  }
  return vReadings;
}

struct qvNamedValue {
  const wchar_t* wszLong;
  const wchar_t* wszShort;
  const wchar_t* wszAlias;
};

const qvNamedValue* ScaleNames() {
  static const qvNamedValue s_kNames[QV_SCALE_COUNT] = {
      {L"Major", L"", L"maj"},
      {L"Minor", L"m", L"min"},
      {L"Harmonic Minor", L"m harm", L"min harm"},
      {L"Melody Minor", L"m mel", L"min mel"},
      {L"Pentatonic Major", L"pen", L"pen"},
      {L"Pentatonic Minor", L"pem", L"pem"},
      {L"Pentatonic Blues", L"penb", L"penb"},
      {L"Pentatonic Neutral", L"pen nu", L"pen nu"},
      {L"Ionian", L"ion", L"ion"},
      {L"Aeolian", L"aeol", L"aeol"},
      {L"Dorian", L"dor", L"dor"},
      {L"Mixolydian", L"mix", L"mix"},
      {L"Phrygian", L"phry", L"phry"},
      {L"Lydian", L"ly", L"ly"},
      {L"Locrian", L"lo", L"lo"},
      {L"Dim half", L"dim half", L"dim half"},
      {L"Dim whole", L"dim whole", L"dim whole"},
      {L"Whole", L"whole", L"whole"},
      {L"Augmented", L"aug", L"aug"},
      {L"Chromatic", L"chrom", L"chrom"},
      {L"Roumanian Minor", L"roum min", L"roum min"},
      {L"Spanish Gypsy", L"span gyp", L"span gyp"},
      {L"Blues", L"blues", L"blues"},
      {L"Diatonic", L"diat", L"diat"},
      {L"Double Harmonic", L"dharm", L"dharm"},
      {L"Eight Tone Spanish", L"eight spa", L"eightspa"},
      {L"Enigmatic", L"enigma", L"enigma"},
      {L"Leading Whole Tone", L"led whole", L"led whole"},
      {L"Lydian Augmented", L"lyd aug", L"lyd aug"},
      {L"Neoploitan Major", L"neop", L"neop maj"},
      {L"Neopolitan Minor", L"neop m", L"neop min"},
      {L"Pelog", L"pelog", L"pelog"},
      {L"Prometheus", L"prom", L"prom"},
      {L"Prometheus Neopolitan", L"prom neo", L"prom neo"},
      {L"Six Tone Symmetrical", L"6ton sym", L"6ton sym"},
      {L"Super Locrian", L"sup loc", L"sup loc"},
      {L"Lydian Minor", L"lyd m", L"lyd min"},
      {L"Lydian Diminished", L"lyd dim", L"lyd dim"},
      {L"Nine Tone Scale", L"nin tn", L"nin tn"},
      {L"Auxiliary Diminished", L"aux dim", L"aux dim"},
      {L"Auxiliary Augmented", L"aux aug", L"aux aug"},
      {L"Auxiliary Diminished Blues", L"aux dim bl", L"aux dim bl"},
      {L"Major Locrian", L"loc", L"maj loc"},
      {L"Overtone", L"overt", L"overt"},
      {L"Diminished Whole Tone", L"dim whole tn", L"dim whole_tn"},
      {L"Pure Minor", L"pure m", L"pure min"},
      {L"Dominant 7th", L"7", L"7"},
  };
  return s_kNames;
}

// The alias is read, never written. Chords 35 and 37 were once named "Diminished" and "Augmented"
// although they hold a minor seventh with a flat fifth and a dominant seventh with a sharp fifth:
// those names stay readable (older files hold them) as the aliases.
const qvNamedValue* ChordNames() {
  static const qvNamedValue s_kNames[QV_CHORD_COUNT] = {
      {L"Major", L"", L"Maj"},
      {L"Minor", L"m", L"Min"},
      {L"5", L"5", L"5"},
      {L"Dominant 7th", L"7", L"7"},
      {L"Major 7th", L"maj7", L"Maj7"},
      {L"Minor 7th", L"m7", L"Min7"},
      {L"Minor Major 7th", L"m/maj7", L"M/Maj7"},
      {L"Sus 4", L"sus4", L"Sus4"},
      {L"Sus 2", L"sus2", L"Sus2"},
      {L"Major 6th", L"6", L"Maj6"},
      {L"Minor 6th", L"m6", L"Min6"},
      {L"9", L"9", L"9"},
      {L"Minor 9", L"m9", L"Min9"},
      {L"Major 9", L"maj9", L"Maj9"},
      {L"Minor Major 9", L"m/maj9", L"M/Maj9"},
      {L"11", L"11", L"11"},
      {L"Minor 11", L"m11", L"Min11"},
      {L"Major 11", L"maj11", L"Maj11"},
      {L"Minor Major 11", L"m/maj11", L"M/Maj11"},
      {L"13", L"13", L"13"},
      {L"Minor 13", L"m13", L"Min13"},
      {L"Major 13", L"maj13", L"Maj13"},
      {L"Minor Major 13", L"m/maj13", L"M/Maj13"},
      {L"add 9", L"add9", L"Add9"},
      {L"Minor add 9", L"minadd9", L"MinAdd9"},
      {L"6 add 9", L"6add9", L"6Add9"},
      {L"Minor 6 add 9", L"min6add9", L"Min6Add9"},
      {L"Dominant 7th add 11", L"7add11", L"7Add11"},
      {L"Major 7th add 11", L"maj7add11", L"Maj7Add11"},
      {L"Minor 7th add 11", L"min7add11", L"Min7Add11"},
      {L"Minor Major 7th add 11", L"m/maj7add11", L"M/Maj7Add11"},
      {L"Dominant 7th add 13", L"7add13", L"7Add13"},
      {L"Major 7th add 13", L"maj7add13", L"Maj7Add13"},
      {L"Minor 7th add 13", L"min7add13", L"Min7Add13"},
      {L"Minor Major 7th add 13", L"m/maj7add13", L"M/Maj7Add13"},
      {L"Half Diminished", L"m7b5", L"Diminished"},
      {L"7b5", L"7b5", L"7b5"},
      {L"Augmented 7th", L"7#5", L"Augmented"},
      {L"7b9", L"7b9", L"7b9"},
      {L"7#9", L"7#9", L"7#9"},
      {L"7#5b9", L"7#5b9", L"7#5b9"},
      {L"m7#5", L"m7#5", L"Min7#5"},
      {L"m7b9", L"m7b9", L"Min7b9"},
      {L"9#11", L"9#11", L"9#11"},
      {L"9b13", L"9b13", L"9b13"},
      {L"6sus4", L"6sus4", L"6sus4"},
      {L"7sus4", L"7sus4", L"7sus4"},
      {L"Major 7th Sus4", L"maj7sus4", L"Maj7Sus4"},
      {L"9sus4", L"9sus4", L"9Sus4"},
      {L"Major 9 Sus4", L"maj9sus4", L"Maj9Sus4"},
  };
  return s_kNames;
}

std::wstring Lowered(std::wstring text) {
  boost::algorithm::to_lower(text, std::locale());
  return text;
}

// Lowered names of every value, built once.
std::vector<std::wstring> LoweredNames(const qvNamedValue* pNames, int nValues) {
  std::vector<std::wstring> vwszNames;
  for (int v = 0; v < nValues; ++v) {
    vwszNames.push_back(Lowered(pNames[v].wszLong));
    vwszNames.push_back(Lowered(pNames[v].wszShort));
    vwszNames.push_back(Lowered(pNames[v].wszAlias));
  }
  return vwszNames;
}

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Case-insensitive lookup, except that a capital M standing for the quality ("M", "M7", "M9",
// "M7sus4") means major, as in chord symbols; "Maj", "Min" and "M/Maj7" are read as written.
int FindName(const std::wstring& wszText, const std::vector<std::wstring>& vwszLoweredNames) {
  std::wstring wszName = boost::algorithm::trim_copy(wszText, std::locale());
  if (!wszName.empty() && wszName[0] == L'M' && (wszName.size() == 1 || (!IsLetter(wszName[1]) && wszName[1] != L'/')))
    wszName = L"maj" + wszName.substr(1);
  wszName = Lowered(wszName);
  for (std::size_t i = 0; i < vwszLoweredNames.size(); ++i) {
    if (vwszLoweredNames[i] == wszName) return static_cast<int>(i / 3);
  }
  return -1;
}

// The root letter and its sign at the start of a text ("Bb", "F♯"): the note and the number of
// characters it took, or false when the text starts with no note.
bool ParseRoot(const std::wstring& wszText, qvNote* peNote, std::size_t* pnUsed) {
  if (wszText.empty()) return false;
  wchar_t cLetter = static_cast<wchar_t>(std::tolower(wszText[0], std::locale()));
  if (cLetter < L'a' || cLetter > L'g') return false;
  std::wstring wszRoot(1, cLetter);
  std::size_t nUsed = 1;
  if (wszText.size() > 1) {
    wchar_t cSign = wszText[1];
    if (cSign == L'#' || cSign == L'\u266F') {
      wszRoot += QvMusicUtils::m_bUnicode ? L"\u266F" : L"#";
      nUsed = 2;
    } else if (cSign == L'b' || cSign == L'B' || cSign == L'\u266D') {
      wszRoot += QvMusicUtils::m_bUnicode ? L"\u266D" : L"b";
      nUsed = 2;
    }
  }
  qvNote eNote = qvNote(0);
  if (!QvMusicUtils::Get_eNote(wszRoot, &eNote)) return false;
  *peNote = eNote;
  *pnUsed = nUsed;
  return true;
}

}  // namespace

// ---- Scale spelling -----------------------------------------------------------------------------

namespace {

// A written note: a letter (0 C to 6 B) and its alteration in semitones (-2 to 2).
struct qvSpelledNote {
  int iLetter;
  int iAlter;
};

const int kLetterPitch[7] = {0, 2, 4, 5, 7, 9, 11};
const wchar_t kLetterName[7] = {L'C', L'D', L'E', L'F', L'G', L'A', L'B'};

// The alteration that makes a letter sound a pitch class, between -5 and 6.
int Alteration(int iPitch, int iLetter) {
  int d = PitchClass(iPitch - kLetterPitch[iLetter]);
  return d > 6 ? d - 12 : d;
}

std::wstring SpelledName(const qvSpelledNote& note) {
  static const wchar_t* const s_kSigns[5] = {L"\U0001D12B", L"\u266D", L"", L"\u266F", L"\U0001D12A"};
  return std::wstring(1, kLetterName[note.iLetter]) + s_kSigns[note.iAlter + 2];
}

int LetterOf(wchar_t c) {
  for (int i = 0; i < 7; ++i)
    if (kLetterName[i] == c) return i;
  return 0;
}

qvSpelledNote TonicSpelling(qvTonic eTonic) {
  int iLetter = LetterOf(QvMusicUtils::Get_wszTonic(eTonic, true, false)[0]);
  return {iLetter, Alteration(QvMusicUtils::Get_eTonic_To_eNote(eTonic), iLetter)};
}

// A scale is read in a minor key when it holds the minor third and not the major one.
bool MinorKeyScale(qvScale eScale) {
  qvNote eNotes[12];
  int n = QvMusicUtils::Get_eScaleNotes(qvNote(0), eScale, eNotes);
  bool bMinor = false, bMajor = false;
  for (int i = 0; i < n; ++i) {
    bMinor |= PitchClass(eNotes[i]) == 3;
    bMajor |= PitchClass(eNotes[i]) == 4;
  }
  return bMinor && !bMajor;
}

// The usual spelling of a tonic pitch class, from the key table: the major key of that name, or
// for a minor key the tonic a minor third below its relative major (C sharp minor, B flat minor).
qvSpelledNote UsualTonic(int iPitch, bool bMinor) {
  if (!bMinor) return TonicSpelling(QvMusicUtils::Get_eNote_To_eTonic(qvNote(iPitch)));
  qvSpelledNote relative = TonicSpelling(QvMusicUtils::Get_eNote_To_eTonic(qvNote(PitchClass(iPitch + 3))));
  int iLetter = (relative.iLetter + 5) % 7;
  return {iLetter, Alteration(iPitch, iLetter)};
}

int DistinctPitchClasses(const qvNote* peNotes, int n) {
  bool bSeen[12] = {};
  for (int i = 0; i < n; ++i) bSeen[PitchClass(peNotes[i])] = true;
  return static_cast<int>(std::count(bSeen, bSeen + 12, true));
}

// A seven-note scale takes each letter once from the tonic's on; false when a degree would need
// more than a double sharp or flat.
bool SpellHeptatonic(qvSpelledNote tonic, const qvNote* peNotes, int n, std::vector<qvSpelledNote>& vSpelled) {
  vSpelled.clear();
  for (int i = 0; i < n; ++i) {
    int iLetter = (tonic.iLetter + i) % 7;  // the octave closing the scale is the tonic's letter again
    int iAlter = Alteration(peNotes[i], iLetter);
    if (iAlter < -2 || iAlter > 2) return false;
    vSpelled.push_back({iLetter, iAlter});
  }
  return true;
}

int AlteredLetters(const std::vector<qvSpelledNote>& vSpelled) {
  int n = 0;
  for (std::size_t i = 0; i < vSpelled.size() && i < 7; ++i) n += vSpelled[i].iAlter != 0 ? 1 : 0;
  return n;
}

// Other scales follow their key: a note of the key's own scale (major, or natural minor) is written
// as the key writes it, any other note with sharps in a sharp key and flats in a flat key.
std::vector<std::wstring> SpellInKey(qvSpelledNote tonic, bool bMinor, const qvNote* peNotes, int n) {
  qvNote eKeyNotes[12];
  int iTonic = kLetterPitch[tonic.iLetter] + tonic.iAlter;
  int nKey = QvMusicUtils::Get_eScaleNotes(qvNote(PitchClass(iTonic)), bMinor ? QV_SCALE_MINOR : QV_SCALE_MAJOR,
                                           eKeyNotes);
  std::vector<qvSpelledNote> vKey;
  SpellHeptatonic(tonic, eKeyNotes, nKey, vKey);
  int nSignature = 0;
  for (std::size_t i = 0; i < vKey.size() && i < 7; ++i) nSignature += vKey[i].iAlter;
  std::vector<std::wstring> vwszNames;
  for (int i = 0; i < n; ++i) {
    auto it = std::find_if(vKey.begin(), vKey.end(), [&](const qvSpelledNote& k) {
      return PitchClass(kLetterPitch[k.iLetter] + k.iAlter) == PitchClass(peNotes[i]);
    });
    if (it != vKey.end())
      vwszNames.push_back(SpelledName(*it));
    else
      vwszNames.push_back(nSignature < 0 ? QvMusicUtils::Get_wszNote_FLAT(peNotes[i], false, true)
                                         : QvMusicUtils::Get_wszNote(peNotes[i], false, true));
  }
  return vwszNames;
}

std::vector<std::wstring> SpellScale(qvSpelledNote tonic, qvScale eScale) {
  qvNote eNotes[12];
  int n = QvMusicUtils::Get_eScaleNotes(qvNote(PitchClass(kLetterPitch[tonic.iLetter] + tonic.iAlter)), eScale,
                                        eNotes);
  std::vector<qvSpelledNote> vSpelled;
  if (DistinctPitchClasses(eNotes, n) == 7 && SpellHeptatonic(tonic, eNotes, n, vSpelled)) {
    std::vector<std::wstring> vwszNames;
    for (const qvSpelledNote& note : vSpelled) vwszNames.push_back(SpelledName(note));
    return vwszNames;
  }
  return SpellInKey(tonic, MinorKeyScale(eScale), eNotes, n);
}

// A tonic given as a number: a white key is its letter; a black key takes the spelling with fewer
// altered letters for a seven-note scale, and the usual key's spelling on a tie or for other scales.
qvSpelledNote TonicOfPitch(int iPitch, qvScale eScale) {
  qvSpelledNote usual = UsualTonic(iPitch, MinorKeyScale(eScale));
  if (usual.iAlter == 0) return usual;
  qvNote eNotes[12];
  int n = QvMusicUtils::Get_eScaleNotes(qvNote(iPitch), eScale, eNotes);
  if (DistinctPitchClasses(eNotes, n) != 7) return usual;
  int iOtherLetter = usual.iAlter > 0 ? (usual.iLetter + 1) % 7 : (usual.iLetter + 6) % 7;
  qvSpelledNote other = {iOtherLetter, Alteration(iPitch, iOtherLetter)};
  std::vector<qvSpelledNote> vUsual, vOther;
  if (!SpellHeptatonic(other, eNotes, n, vOther)) return usual;
  if (!SpellHeptatonic(usual, eNotes, n, vUsual)) return other;
  return AlteredLetters(vOther) < AlteredLetters(vUsual) ? other : usual;
}

}  // namespace

// ---- Scale and chord notes ----------------------------------------------------------------------

int QvMusicUtils::Get_eScaleNotes(qvNote eRoot, qvScale eScale, qvNote* peNotes) {
  int iNote = eRoot;
  int n = 0;
  for (int i = 0; i < 12 && kScaleFormula[eScale][i] != kEnd; ++i) {
    iNote += kScaleFormula[eScale][i];
    peNotes[n++] = qvNote(iNote);
  }
  return n;
}

void QvMusicUtils::Get_nScaleFormula(qvScale eScale, std::vector<int>& vnFormula) {
  for (int i = 0; i < 12 && kScaleFormula[eScale][i] != kEnd; ++i) vnFormula.push_back(kScaleFormula[eScale][i]);
}

std::wstring QvMusicUtils::Get_wszScaleNotes(qvNote eRoot, qvScale eScale) {
  return Join(SpellScale(TonicOfPitch(PitchClass(eRoot), eScale), eScale));
}

std::wstring QvMusicUtils::Get_wszScaleNotes(qvTonic eTonic, qvScale eScale) {
  if (eTonic < 0 || eTonic >= QV_TONIC_COUNT) eTonic = QV_TONIC_C;
  return Join(SpellScale(TonicSpelling(eTonic), eScale));
}

int QvMusicUtils::Get_eChordNotes(qvNote eRoot, qvChord eChord, qvInversion eInversion, qvNote* peNotes) {
  int nEntries[5];
  int n = ChordEntries(eChord, nEntries);
  peNotes[0] = eRoot;
  for (int k = 0; k < n; ++k) peNotes[k + 1] = qvNote(eRoot + nEntries[k] - 1);
  if (eInversion == QV_INVERSION_FIRST || eInversion == QV_INVERSION_SECOND)
    InvertChordNotes(peNotes, n + 1, eInversion, peNotes);
  return n + 1;
}

void QvMusicUtils::InvertChordNotes(const qvNote* peNotesIn, int nNotes, qvInversion eInversion, qvNote* peNotesOut,
                                    int* pziRootPosition) {
  if (eInversion == QV_INVERSION_ROOT) {
    std::copy(peNotesIn, peNotesIn + nNotes, peNotesOut);
    if (pziRootPosition) *pziRootPosition = 0;
    return;
  }
  if (nNotes < 2) return;
  if (eInversion == QV_INVERSION_FIRST && nNotes == 2) {
    int r = peNotesIn[0], t = peNotesIn[1];
    peNotesOut[0] = qvNote(t <= 11 ? t : t - 12);
    peNotesOut[1] = qvNote(t <= 11 ? r + 12 : r);
    if (pziRootPosition) *pziRootPosition = 1;
    return;
  }
  if (nNotes < 3) return;
  int r = peNotesIn[0], t = peNotesIn[1], f = peNotesIn[2];
  if (eInversion == QV_INVERSION_FIRST) {
    bool bUp = t <= 11;
    peNotesOut[0] = qvNote(bUp ? t : t - 12);
    peNotesOut[1] = qvNote(bUp ? f : f - 12);
    peNotesOut[2] = qvNote(bUp ? r + 12 : r);
    if (pziRootPosition) *pziRootPosition = 2;
  } else if (eInversion == QV_INVERSION_SECOND) {
    bool bUp = f <= 11;
    peNotesOut[0] = qvNote(bUp ? f : f - 12);
    peNotesOut[1] = qvNote(bUp ? r + 12 : r);
    peNotesOut[2] = qvNote(bUp ? t + 12 : t);
    if (pziRootPosition) *pziRootPosition = 1;
  } else if (pziRootPosition) {
    *pziRootPosition = 0;
  }
  // Notes from the fourth on stay where they are (the output keeps whatever it held there).
}

std::wstring QvMusicUtils::Get_wszChordNotes(qvNote eRoot, qvChord eChord, qvInversion eInversion, bool bMark) {
  qvNote eNotes[6];
  int n = Get_eChordNotes(eRoot, eChord, eInversion, eNotes);
  std::vector<std::wstring> vwszNames;
  for (int i = 0; i < n; ++i) {
    std::wstring wszName = Get_wszNote(eNotes[i], false, true);
    if (bMark && Get_bSameNotes(eNotes[i], eRoot)) wszName = L"(" + wszName + L")";
    vwszNames.push_back(wszName);
  }
  return Join(vwszNames);
}

bool QvMusicUtils::Find_eChordFromNotes_Single(const qvNote* peNotes, int nNotes, qvNote* peRoot, qvChord* peChord,
                                               qvInversion* peInversion) {
  if (!peNotes || nNotes < 2) return false;
  std::vector<qvChordReading> vReadings = ChordReadings(peNotes, nNotes);
  const qvChordReading* pBest = nullptr;
  for (const qvChordReading& reading : vReadings) {
    if (!pBest || reading.nMatched > pBest->nMatched ||
        (reading.nMatched == pBest->nMatched &&
         (reading.nMissing < pBest->nMissing ||
          (reading.nMissing == pBest->nMissing &&
           (reading.nBassRank < pBest->nBassRank ||
            (reading.nBassRank == pBest->nBassRank && reading.eChord < pBest->eChord))))))
      pBest = &reading;
  }
  if (peRoot) *peRoot = pBest->eRoot;
  if (peChord) *peChord = pBest->eChord;
  if (peInversion) *peInversion = pBest->eInversion;
  return true;
}

bool QvMusicUtils::Find_eChordFromNotes_Multi(const qvNote* peNotes, int nNotes, int nMinimum,
                                              std::vector<qvNote>& veRoots, std::vector<qvChord>& veChords,
                                              std::vector<qvInversion>& veInversions) {
  if (!peNotes || nNotes < 1) return false;
  bool bAny = false;
  for (const qvChordReading& reading : ChordReadings(peNotes, nNotes)) {
    if (reading.nMatched < nMinimum) continue;
    veRoots.push_back(reading.eRoot);
    veChords.push_back(reading.eChord);
    veInversions.push_back(reading.eInversion);
    bAny = true;
  }
  return bAny;
}

void QvMusicUtils::Get_nChordFormula(qvChord eChord, qvChordFormulaFormat eFormat, std::vector<int>& vnFormula) {
  int nEntries[5];
  int n = ChordEntries(eChord, nEntries);
  if (eFormat == QV_CHORDFORMULA_ENTRIES) {
    vnFormula.insert(vnFormula.end(), nEntries, nEntries + n);
  } else if (eFormat == QV_CHORDFORMULA_STEPS) {
    for (int k = 1; k < n; ++k) {
      if (nEntries[k] < nEntries[k - 1]) nEntries[k] += 12;
    }
    vnFormula.push_back(0);
    for (int k = 0; k < n; ++k) vnFormula.push_back(k == 0 ? nEntries[0] - 1 : nEntries[k] - nEntries[k - 1]);
  }
}

std::wstring QvMusicUtils::Get_wszChordFormula(qvChord eChord, qvChordFormulaFormat eFormat) {
  std::vector<int> vnFormula;
  Get_nChordFormula(eChord, eFormat, vnFormula);
  std::vector<std::wstring> vwszParts;
  for (int n : vnFormula) vwszParts.push_back(std::to_wstring(n));
  return Join(vwszParts);
}

void QvMusicUtils::Get_eVariantChords(qvVariant eVariant, std::vector<qvChord>& veChords) {
  for (int c = 0; c < QV_CHORD_COUNT; ++c) {
    const int* pRow = kChordFormula[c];
    bool bTake = false;
    if (eVariant == QV_VARIANT_ALL) {
      bTake = true;
    } else if (pRow[0] != kEnd && pRow[1] != kEnd) {
      if (eVariant == QV_VARIANT_MAJOR) bTake = pRow[0] == 5 && pRow[1] == 8;
      if (eVariant == QV_VARIANT_MINOR) bTake = pRow[0] == 4 && pRow[1] == 8;
      if (eVariant == QV_VARIANT_DIMINISHED) bTake = pRow[1] == 7;
    }
    if (bTake) veChords.push_back(qvChord(c));
  }
}

bool QvMusicUtils::Get_bSameChords(qvChord eA, qvChord eB) { return eA == eB; }

std::wstring QvMusicUtils::Get_wszInversion(qvInversion eInversion) {
  static const wchar_t* const s_kNames[] = {L"Root", L"1st,", L"2nd,"};
  if (eInversion < 0 || eInversion > 2) return L"";
  return s_kNames[eInversion];
}

std::wstring QvMusicUtils::Get_wszVariant(qvVariant eVariant) {
  static const wchar_t* const s_kNames[] = {L"All", L"Major", L"Minor", L"Diminished"};
  if (eVariant < 0 || eVariant > 3) return L"";
  return s_kNames[eVariant];
}

std::wstring QvMusicUtils::Get_wszExtended(qvExtended eExtended) {
  static const wchar_t* const s_kNames[] = {L"Triad", L"Sus", L"6th", L"7th", L"9th", L"11th", L"13th"};
  if (eExtended < 0 || eExtended > 6) return L"";
  return s_kNames[eExtended];
}

// ---- Names and parsers --------------------------------------------------------------------------

std::wstring QvMusicUtils::Get_wszScale(qvScale eScale, bool bShort) {
  if (eScale < 0 || eScale >= QV_SCALE_COUNT) return L"";
  return bShort ? ScaleNames()[eScale].wszShort : ScaleNames()[eScale].wszLong;
}

std::wstring QvMusicUtils::Get_wszChord(qvChord eChord, bool bShort) {
  if (eChord < 0 || eChord >= QV_CHORD_COUNT) return L"";
  return bShort ? ChordNames()[eChord].wszShort : ChordNames()[eChord].wszLong;
}

bool QvMusicUtils::Get_eScale(const std::wstring& wszText, qvScale* peScale) {
  static const std::vector<std::wstring> s_vwszNames = LoweredNames(ScaleNames(), QV_SCALE_COUNT);
  int v = FindName(wszText, s_vwszNames);
  if (v < 0) return false;
  if (peScale) *peScale = qvScale(v);
  return true;
}

namespace {

// Symbols in other common spellings, read but never written (lower case; "mM7" reads as "mm7").
const struct {
  const wchar_t* wszSymbol;
  qvChord eChord;
} kChordSpellings[] = {
    {L"m(maj7)", QV_CHORD_MINOR_MAJOR_7TH},     {L"mmaj7", QV_CHORD_MINOR_MAJOR_7TH},
    {L"mm7", QV_CHORD_MINOR_MAJOR_7TH},         {L"minmaj7", QV_CHORD_MINOR_MAJOR_7TH},
    {L"m(maj9)", QV_CHORD_MINOR_MAJOR_9},       {L"mmaj9", QV_CHORD_MINOR_MAJOR_9},
    {L"m(maj11)", QV_CHORD_MINOR_MAJOR_11},     {L"mmaj11", QV_CHORD_MINOR_MAJOR_11},
    {L"m(maj13)", QV_CHORD_MINOR_MAJOR_13},     {L"mmaj13", QV_CHORD_MINOR_MAJOR_13},
    {L"6/9", QV_CHORD_6ADD9},                   {L"69", QV_CHORD_6ADD9},
    {L"m6/9", QV_CHORD_MINOR_6ADD9},            {L"m69", QV_CHORD_MINOR_6ADD9},
    {L"madd9", QV_CHORD_MINOR_ADD9},            {L"m(add9)", QV_CHORD_MINOR_ADD9},
    {L"(add9)", QV_CHORD_ADD9},                 {L"m7(b5)", QV_CHORD_HALF_DIMINISHED},
    {L"\u00F87", QV_CHORD_HALF_DIMINISHED},     {L"\u00F8", QV_CHORD_HALF_DIMINISHED},
};

}  // namespace

bool QvMusicUtils::Get_eChord(const std::wstring& wszText, qvChord* peChord) {
  static const std::vector<std::wstring> s_vwszNames = LoweredNames(ChordNames(), QV_CHORD_COUNT);
  int v = FindName(wszText, s_vwszNames);
  if (v < 0) {
    const std::wstring wszName = Lowered(boost::algorithm::trim_copy(wszText, std::locale()));
    for (const auto& spelling : kChordSpellings)
      if (wszName == spelling.wszSymbol) v = spelling.eChord;
  }
  if (v < 0) return false;
  if (peChord) *peChord = qvChord(v);
  return true;
}

std::wstring QvMusicUtils::Get_wszScaleName(qvNote eRoot, qvScale eScale, bool bShort, bool bBlank) {
  return Get_wszNote(eRoot, false, true) + (bBlank ? L" " : L"") + Get_wszScale(eScale, bShort);
}

std::wstring QvMusicUtils::Get_wszChordName(qvNote eRoot, qvChord eChord, bool bShort, bool bBlank) {
  std::wstring wszRoot = Get_wszNote(eRoot, false, m_bUnicode);
  if (eChord == QV_CHORD_MAJOR) return wszRoot;
  return wszRoot + (bBlank ? L" " : L"") + Get_wszChord(eChord, bShort);
}

namespace {
// The root and the rest of a trimmed text; the rest keeps its case, since "CM7" and "Cm7" differ.
template <typename T, typename Parse>
bool ParseRootAndName(const std::wstring& wszText, qvNote* peNote, T* peValue, Parse parse) {
  std::wstring wszTrimmed = boost::algorithm::trim_copy(wszText, std::locale());
  qvNote eRoot = qvNote(0);
  std::size_t nUsed = 0;
  if (!ParseRoot(wszTrimmed, &eRoot, &nUsed)) return false;
  if (peNote) *peNote = eRoot;
  return parse(wszTrimmed.substr(nUsed), peValue);
}
}  // namespace

bool QvMusicUtils::Get_eNote_eScale(const std::wstring& wszText, qvNote* peNote, qvScale* peScale) {
  return ParseRootAndName(wszText, peNote, peScale, &QvMusicUtils::Get_eScale);
}

bool QvMusicUtils::Get_eNote_eChord(const std::wstring& wszText, qvNote* peNote, qvChord* peChord) {
  return ParseRootAndName(wszText, peNote, peChord, &QvMusicUtils::Get_eChord);
}

void QvMusicUtils::Get_ScaleKey(const std::wstring&, qvNote* peNote, qvScale* peScale) {
  if (peNote && peScale) {
    *peNote = qvNote(0);
    *peScale = QV_SCALE_MAJOR;
  }
}
