// Keys on the circle of fifths: tonic, mode and degree names and parsers, the degrees of a key with
// their roots, triad qualities and chords, key-independent notes, key finding and Nashville numbers.
//
// Sections:
// ---- Tables ----
// ---- Names ----
// ---- Parsers ----
// ---- Places on the circle ----
// ---- Degrees and chords of a key ----
// ---- Key-independent notes ----
// ---- Key finding and Nashville numbers ----
#include "music/GMUSIC_UTILS.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cstdlib>
#include <locale>

// ---- Tables ----

namespace {

// C++ keeps the sign of the left operand in %, so a negative note is lifted by 12 and reduced
// again: -3 gives 9, not -3. The result indexes 12-entry tables and arrays below, so it must stay
// within 0 to 11.
int PitchClass(int iNote) { return ((iNote % 12) + 12) % 12; }

// Every parser folds its input through here. Trimming touches just the two ends, so inner spacing
// must match the table: " b flat " is found, a doubled space in the middle is not.
std::wstring Prepared(const std::wstring& wszText) {
  std::wstring wszPrepared = boost::algorithm::trim_copy(wszText, std::locale());
  boost::algorithm::to_lower(wszPrepared, std::locale());
  return wszPrepared;
}

// Folds the table spellings as Prepared folds the input. Both take the global locale; if one used
// another, equal names could stop matching.
std::wstring Lowered(std::wstring text) {
  boost::algorithm::to_lower(text, std::locale());
  return text;
}

// One spelling set for a tonic with its pitch class, 0 for C up to 11 for B. Rows with the same
// pitch class, such as C Sharp and D Flat, are enharmonic partners.
struct qvTonicRow {
  const wchar_t* wszLong;
  const wchar_t* wszSign;
  const wchar_t* wszUnicode;
  int iPitchClass;
};

// Indexed by qvTonic, so the rows must keep the enum's order. They run from the sharpest tonic to
// the flattest, each a fifth below the one before, an order that the test for sharp keys in
// Get_wszCircle relies on.
const qvTonicRow kTonics[QV_TONIC_COUNT] = {
    {L"B Sharp", L"B#", L"B\u266F", 0},  {L"E Sharp", L"E#", L"E\u266F", 5},  {L"A Sharp", L"A#", L"A\u266F", 10},
    {L"D Sharp", L"D#", L"D\u266F", 3},  {L"G Sharp", L"G#", L"G\u266F", 8},  {L"C Sharp", L"C#", L"C\u266F", 1},
    {L"F Sharp", L"F#", L"F\u266F", 6},  {L"B", L"B", L"B", 11},              {L"E", L"E", L"E", 4},
    {L"A", L"A", L"A", 9},               {L"D", L"D", L"D", 2},               {L"G", L"G", L"G", 7},
    {L"C", L"C", L"C", 0},               {L"F", L"F", L"F", 5},               {L"B Flat", L"Bb", L"B\u266D", 10},
    {L"E Flat", L"Eb", L"E\u266D", 3},   {L"A Flat", L"Ab", L"A\u266D", 8},   {L"D Flat", L"Db", L"D\u266D", 1},
    {L"G Flat", L"Gb", L"G\u266D", 6},   {L"C Flat", L"Cb", L"C\u266D", 11},  {L"F Flat", L"Fb", L"F\u266D", 4},
};

// The circle of fifths by position: C, G, D, A, E, B, F#, Db, Ab, Eb, Bb, F.
const qvTonic eTonicFifth[12] = {QV_TONIC_C,      QV_TONIC_G,      QV_TONIC_D,      QV_TONIC_A,
                                 QV_TONIC_E,      QV_TONIC_B,      QV_TONIC_F_SHARP, QV_TONIC_D_FLAT,
                                 QV_TONIC_A_FLAT, QV_TONIC_E_FLAT, QV_TONIC_B_FLAT, QV_TONIC_F};

// Circle offset of each degree's root from the tonic, by mode (degrees I to VII).
const int kDegreeOffset[QV_MODE_COUNT][7] = {
    {0, 2, 4, 6, 1, 3, 5},    // Lydian
    {0, 2, 4, 11, 1, 3, 5},   // Major
    {0, 2, 4, 11, 1, 3, 10},  // Mixolydian
    {0, 2, 9, 11, 1, 3, 10},  // Dorian
    {0, 2, 9, 11, 1, 8, 10},  // Minor
    {0, 7, 9, 11, 1, 8, 10},  // Phrygian
    {0, 7, 9, 11, 6, 8, 10},  // Locrian
};

// The degree at each circle offset from the tonic (0: not in the mode): the inverse of the above.
const int kCircleDegree[QV_MODE_COUNT][12] = {
    {1, 5, 2, 6, 3, 7, 4, 0, 0, 0, 0, 0}, {1, 5, 2, 6, 3, 7, 0, 0, 0, 0, 0, 4}, {1, 5, 2, 6, 3, 0, 0, 0, 0, 0, 7, 4},
    {1, 5, 2, 6, 0, 0, 0, 0, 0, 3, 7, 4}, {1, 5, 2, 0, 0, 0, 0, 0, 6, 3, 7, 4}, {1, 5, 0, 0, 0, 0, 0, 2, 6, 3, 7, 4},
    {1, 0, 0, 0, 0, 0, 5, 2, 6, 3, 7, 4},
};

// The triad quality (qvVariant) at each circle offset: of a mode's seven fifths the three flattest
// carry major triads, the next three minor ones, the sharpest a diminished one.
const int kDegreeQuality[QV_MODE_COUNT][12] = {
    {1, 1, 1, 2, 2, 2, 3, 0, 0, 0, 0, 0}, {1, 1, 2, 2, 2, 3, 0, 0, 0, 0, 0, 1}, {1, 2, 2, 2, 3, 0, 0, 0, 0, 0, 1, 1},
    {2, 2, 2, 3, 0, 0, 0, 0, 0, 1, 1, 1}, {2, 2, 3, 0, 0, 0, 0, 0, 1, 1, 1, 2}, {2, 3, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2},
    {3, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2},
};

// These two checks guard the table lookups, because enum values may come from casts of plain
// numbers.
bool ValidMode(qvMode eMode) { return eMode >= 0 && eMode < QV_MODE_COUNT; }
bool ValidTonic(qvTonic eTonic) { return eTonic >= 0 && eTonic < QV_TONIC_COUNT; }

// Root pitch class of a degree I to VII; degree 0 (no degree) is taken as the tonic.
int DegreeRoot(qvTonic eTonic, qvMode eMode, qvDegree eDegree) {
  // An unknown mode is read as Major, so callers that don't check the mode themselves still get
  // the seven roots of a major key.
  if (!ValidMode(eMode)) eMode = QV_MODE_MAJOR;
  int iDegree = (eDegree >= QV_DEGREE_I && eDegree <= QV_DEGREE_VII) ? eDegree : QV_DEGREE_I;
  // Both terms lie in 0 to 11, so their sum is at most 22 and one subtraction of 12 brings it back
  // onto the circle. Degree IV of F major: 11 + 11 = 22, less 12 is 10, which is B flat, pitch
  // class 10.
  int p = QvMusicUtils::Circle_eTonic_to_ziIndex(eTonic) + kDegreeOffset[eMode][iDegree - 1];
  if (p > 11) p -= 12;
  return kTonics[eTonicFifth[p]].iPitchClass;
}

}  // namespace

// ---- Names ----

std::wstring QvMusicUtils::Get_wszTonic(qvTonic eTonic, bool bSign, bool bUnicode) {
  if (!ValidTonic(eTonic)) return L"";
  // The long name takes precedence, so bUnicode matters just when bSign is set.
  if (!bSign) return kTonics[eTonic].wszLong;
  return bUnicode ? kTonics[eTonic].wszUnicode : kTonics[eTonic].wszSign;
}

std::wstring QvMusicUtils::Get_wszMode(qvMode eMode, bool bShort) {
  static const wchar_t* const s_kNames[QV_MODE_COUNT][2] = {
      {L"Lydian", L"Lyd"},   {L"Major/Ionian", L"Maj"},  {L"Mixolydian", L"Mix"}, {L"Dorian", L"Dor"},
      {L"Minor/Aeolian", L"Min"}, {L"Phrygian", L"Phr"}, {L"Locrian", L"Loc"}};
  if (!ValidMode(eMode)) return L"";
  return s_kNames[eMode][bShort ? 1 : 0];
}

std::wstring QvMusicUtils::Get_wszKeyName(qvTonic eTonic, qvMode eMode, bool bShortMode, bool bSpace,
                                          bool bSignTonic) {
  // The choice between Unicode and plain signs comes from the object's m_bUnicode, not from an
  // argument, and shows only when bSignTonic is set. G and Minor with a short mode and a space
  // give "G Min".
  return Get_wszTonic(eTonic, bSignTonic, m_bUnicode) + (bSpace ? L" " : L"") + Get_wszMode(eMode, bShortMode);
}

namespace {
// Each degree's long and short name.
const wchar_t* const s_kDegreeNames[QV_DEGREE_COUNT][2] = {
    {L"Unassigned", L"..."}, {L"I", L"I"}, {L"II", L"II"}, {L"III", L"III"},
    {L"IV", L"IV"},          {L"V", L"V"}, {L"VI", L"VI"}, {L"VII", L"VII"}};
}  // namespace

std::wstring QvMusicUtils::Get_wszDegree(qvDegree eDegree, bool bShort) {
  // Out of range yields a readable message rather than a blank, so a caller can't detect a bad
  // degree by testing for empty text.
  if (eDegree < 0 || eDegree >= QV_DEGREE_COUNT) return L"eDegree - Out of range";
  return s_kDegreeNames[eDegree][bShort ? 1 : 0];
}

std::wstring QvMusicUtils::Get_wszCircle(int ziPosition, qvTonic eKey) {
  // The null entries, positions 6 to 10, are the black keys, whose spelling depends on the key.
  // The two letter tables below fill exactly these positions and hold 0 elsewhere, so the natural
  // names must be tried first.
  static const wchar_t* const s_kNatural[12] = {L"C", L"G", L"D", L"A", L"E", L"B",
                                                nullptr, nullptr, nullptr, nullptr, nullptr, L"F"};
  static const wchar_t s_kSharp[12] = {0, 0, 0, 0, 0, 0, L'F', L'C', L'G', L'D', L'A', 0};
  static const wchar_t s_kFlat[12] = {0, 0, 0, 0, 0, 0, L'G', L'D', L'A', L'E', L'B', 0};
  if (ziPosition < 0 || ziPosition > 11) return L"";
  if (s_kNatural[ziPosition]) return s_kNatural[ziPosition];
  // Relies on qvTonic running from sharpest to flattest: the tonics up to G are spelt with sharps,
  // while C and everything after it take flats. Position 8 is thus G sharp in the key of G and A
  // flat in the key of C.
  bool bSharpSide = eKey <= QV_TONIC_G;
  std::wstring wszLabel(1, bSharpSide ? s_kSharp[ziPosition] : s_kFlat[ziPosition]);
  if (bSharpSide) return wszLabel + (m_bUnicode ? L"\u266F" : L"#");
  return wszLabel + (m_bUnicode ? L"\u266D" : L"b");
}

std::wstring QvMusicUtils::Get_wszCircleView(qvCircleView eView) {
  static const wchar_t* const s_kNames[] = {L"Circle", L"Variants"};
  // The literal bound must follow the length of s_kNames; a new view needs both changed. The minor
  // bias and constraint names below work the same way.
  if (eView < 0 || eView > 1) return L"";
  return s_kNames[eView];
}

std::wstring QvMusicUtils::Get_wszCadence(qvCadence eCadence) {
  static const wchar_t* const s_kNames[QV_CADENCE_COUNT] = {
      L"Authentic Perfect", L"Authentic Imperfect", L"Authentic Evaded", L"Half",    L"Plagal",
      L"Deceptive",         L"Inverted",            L"Upper Leading Tone", L"Rhythmic"};
  if (eCadence < 0 || eCadence >= QV_CADENCE_COUNT) return L"";
  return s_kNames[eCadence];
}

std::wstring QvMusicUtils::Get_wszMinorBias(qvMinorBias eBias) {
  static const wchar_t* const s_kNames[] = {L"Natural", L"Harmonic", L"Descending"};
  if (eBias < 0 || eBias > 2) return L"";
  return s_kNames[eBias];
}

std::wstring QvMusicUtils::Get_wszConstraint(qvConstraint eConstraint) {
  static const wchar_t* const s_kNames[] = {L"In Key", L"Off Key", L"Custom"};
  if (eConstraint < 0 || eConstraint > 2) return L"";
  return s_kNames[eConstraint];
}

// ---- Parsers ----

bool QvMusicUtils::Get_eTonic(const std::wstring& wszText, qvTonic* peTonic) {
  // The input is folded once and compared with all three spellings of each row, so "Bb", "b flat"
  // and the Unicode form give the same tonic. On failure *peTonic keeps its old value, and a null
  // peTonic turns the call into a plain test.
  std::wstring wszName = Prepared(wszText);
  for (int t = 0; t < QV_TONIC_COUNT; ++t) {
    if (wszName == Lowered(kTonics[t].wszLong) || wszName == Lowered(kTonics[t].wszSign) ||
        wszName == Lowered(kTonics[t].wszUnicode)) {
      if (peTonic) *peTonic = qvTonic(t);
      return true;
    }
  }
  return false;
}

bool QvMusicUtils::Get_eMode(const std::wstring& wszText, qvMode* peMode) {
  // Each row has six spellings so that one loop can walk them all; modes with fewer names repeat
  // some. The first match wins, so a new spelling must not already belong to another mode.
  static const wchar_t* const wszNames[QV_MODE_COUNT][6] = {
      {L"Lydian", L"Lyd", L"Lydian", L"Lyd", L"Lydian", L"Lyd"},
      {L"Major/Ionian", L"Major", L"Ionian", L"Maj", L"Ion", L""},
      {L"Mixolydian", L"Mix", L"Mixolydian", L"Mix", L"Mixolydian", L"Mix"},
      {L"Dorian", L"Dor", L"Dorian", L"Dor", L"Dorian", L"Dor"},
      {L"Minor/Aeolian", L"Minor", L"Aeolian", L"Min", L"Aeo", L"Aeo"},
      {L"Phrygian", L"Phr", L"Phrygian", L"Phr", L"Phrygian", L"Phr"},
      {L"Locrian", L"Loc", L"Locrian", L"Loc", L"Locrian", L"Loc"}};
  std::wstring wszName = Prepared(wszText);
  for (int m = 0; m < QV_MODE_COUNT; ++m) {
    for (const wchar_t* wszSpelling : wszNames[m]) {
      if (wszName == Lowered(wszSpelling)) {
        if (peMode) *peMode = qvMode(m);
        return true;
      }
    }
  }
  return false;
}

bool QvMusicUtils::Get_eDegree(const std::wstring& wszText, qvDegree* peDegree) {
  // A name as it is written (every chord and change of a lesson has one) is found without the
  // locale's trimming and lowering; no two names are one name in another case, so the match is
  // the one the search below would find.
  for (int d = 0; d < QV_DEGREE_COUNT; ++d) {
    // Compares the raw text, so "IV" is found here while "iv" or " IV" goes on to the folded
    // search.
    if (wszText != s_kDegreeNames[d][0] && wszText != s_kDegreeNames[d][1]) continue;
    if (peDegree) *peDegree = qvDegree(d);
    return true;
  }
  // Folding drops the case, so "vi" and "VI" are the same degree; lower case does not mark a minor
  // chord here.
  std::wstring wszName = Prepared(wszText);
  for (int d = 0; d < QV_DEGREE_COUNT; ++d) {
    if (wszName == Lowered(Get_wszDegree(qvDegree(d), false)) || wszName == Lowered(Get_wszDegree(qvDegree(d), true))) {
      if (peDegree) *peDegree = qvDegree(d);
      return true;
    }
  }
  return false;
}

bool QvMusicUtils::Get_eTonic_eMode(const std::wstring& wszText, qvTonic* peTonic, qvMode* peMode) {
  std::wstring wszName = Prepared(wszText);
  // The text has been lowered, so testing a to g covers both cases. This also makes wszName[0]
  // valid for the steps below.
  if (wszName.empty() || wszName[0] < L'a' || wszName[0] > L'g') return false;
  std::wstring wszTonic(1, wszName[0]);
  std::size_t nUsed = 1;
  // The second character decides the accidental before the mode is looked at. "Bb minor" folds to
  // "bb minor", whose second b is a flat, while "B minor" has a space there and stays B. Long
  // tonic names such as "B Flat" are not split here, as their second character is a space.
  if (wszName.size() > 1 && (wszName[1] == L'#' || wszName[1] == L'\u266F')) {
    // Get_eTonic accepts both forms of the sign, so the choice made by m_bUnicode does not change
    // which tonic is found.
    wszTonic += m_bUnicode ? L"\u266F" : L"#";
    nUsed = 2;
  } else if (wszName.size() > 1 && (wszName[1] == L'b' || wszName[1] == L'\u266D')) {
    wszTonic += m_bUnicode ? L"\u266D" : L"b";
    nUsed = 2;
  }
  qvTonic eTonic = QV_TONIC_C;
  if (!Get_eTonic(wszTonic, &eTonic)) return false;
  // Written before the mode is parsed, so *peTonic may have changed even when the call returns
  // false because of the mode.
  if (peTonic) *peTonic = eTonic;
  // Get_eMode trims its text again, which removes the space left between tonic and mode in "c#
  // minor".
  return Get_eMode(wszName.substr(nUsed), peMode);
}

// ---- Places on the circle ----

qvNote QvMusicUtils::Get_eTonic_To_eNote(qvTonic eTonic) {
  // An unknown tonic is read as pitch class 0, the C that Circle_eTonic_to_ziIndex also falls back
  // to.
  return qvNote(ValidTonic(eTonic) ? kTonics[eTonic].iPitchClass : 0);
}

// Multiplying by 7 turns a pitch class into a circle position and back, since 7 * 7 = 49 leaves 1
// modulo 12. Note 63 has class 3, and 3 * 7 = 21 leaves 9, so it is named E flat. The octave is
// lost.
qvTonic QvMusicUtils::Get_eNote_To_eTonic(qvNote eNote) {
  if (eNote < 0) return QV_TONIC_C;
  // A pitch class is named as the key with the fewest signs: the tonic on the circle.
  return eTonicFifth[(PitchClass(eNote) * 7) % 12];
}

int QvMusicUtils::Circle_eTonic_to_ziIndex(qvTonic eTonic) {
  if (!ValidTonic(eTonic)) return 0;
  // A fifth is 7 semitones, so the circle position of pitch class k is 7k mod 12; an enharmonic
  // tonic (C#, Gb, Cb ...) thus has the degrees of its circle partner, spelt differently.
  return (kTonics[eTonic].iPitchClass * 7) % 12;
}

qvTonic QvMusicUtils::Circle_ziIndex_to_eTonic(int ziIndex) {
  // Positions are clamped, not wrapped: 12 gives F, the last entry, rather than C. Callers that
  // step round the circle must wrap first.
  if (ziIndex < 0) ziIndex = 0;
  if (ziIndex > 11) ziIndex = 11;
  return eTonicFifth[ziIndex];
}

// The way from a degree to its circle entry. In A minor the tonic entry is 3 and degree III has
// offset 9, so 12 wraps to 0, which is C. An invalid mode or degree gives back the tonic entry
// unchanged.
int QvMusicUtils::Circle_eDegree_to_ziCircleEntry(qvDegree eDegree, int ziTonicEntry, qvMode eMode) {
  if (!ValidMode(eMode) || eDegree < QV_DEGREE_I || eDegree > QV_DEGREE_VII) return ziTonicEntry;
  int p = ziTonicEntry + kDegreeOffset[eMode][eDegree - 1];
  // One subtraction is enough as long as ziTonicEntry itself is within 0 to 11.
  if (p > 11) p -= 12;
  return p;
}

qvDegree QvMusicUtils::Circle_ziCircleEntry_to_eDegree(int ziEntry, int ziTonicEntry, qvMode eMode) {
  if (!ValidMode(eMode)) return QV_DEGREE_UNASSIGNED;
  // The entry's clockwise distance from the tonic, brought into 0 to 11 for negative differences
  // too. Entry 0 against tonic entry 3 gives 9, which in Minor is degree III again; offsets
  // outside the mode give degree 0.
  int o = ((ziEntry - ziTonicEntry) % 12 + 12) % 12;
  return qvDegree(kCircleDegree[eMode][o]);
}

// Moves the note itself by three semitones without wrapping, so 60 becomes 57 and notes below 3 go
// negative. GetRelativeMajor is the exact inverse.
qvNote QvMusicUtils::GetRelativeMinor(qvNote eNote) { return qvNote(eNote - 3); }

qvNote QvMusicUtils::GetRelativeMajor(qvNote eNote) { return qvNote(eNote + 3); }

// ---- Degrees and chords of a key ----

void QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(qvTonic eTonic, qvMode eMode, qvDegree eDegree,
                                                           qvNote* peRoot, std::vector<qvChord>* pveChords,
                                                           qvVariant* peVariant) {
  // Leaves all outputs untouched for a bad mode or degree, so callers must initialise what they
  // pass in.
  if (!ValidMode(eMode) || eDegree < QV_DEGREE_I || eDegree > QV_DEGREE_VII) return;
  int iOffset = kDegreeOffset[eMode][eDegree - 1];
  qvNote eRoot = qvNote(DegreeRoot(eTonic, eMode, eDegree));
  // The circle offset that places the root also selects the triad: 1 is major, 2 minor, 3
  // diminished. Degree VII of a major key has offset 5 and quality 3.
  qvVariant eVariant = qvVariant(kDegreeQuality[eMode][iOffset]);
  if (peRoot) *peRoot = eRoot;
  if (pveChords) {
    pveChords->clear();
    Get_eVariantChords(eVariant, *pveChords);
    // The same vector serves as candidates and result. FilterDissonentChords permits this because
    // it gathers its result in a separate list.
    FilterDissonentChords(*pveChords, eTonic, eMode, eRoot, *pveChords);
  }
  if (peVariant) *peVariant = eVariant;
}

// Keeps the chords whose notes all belong to the key, whatever their octave. On G in C major, the
// notes G, B, D and F pass, while F sharp in place of F fails, since pitch class 6 is not among
// the key's roots.
void QvMusicUtils::FilterDissonentChords(const std::vector<qvChord>& veCandidates, qvTonic eTonic, qvMode eMode,
                                         qvNote eRoot, std::vector<qvChord>& vePassed) {
  bool bInKey[12] = {};
  for (int d = QV_DEGREE_I; d <= QV_DEGREE_VII; ++d) bInKey[DegreeRoot(eTonic, eMode, qvDegree(d))] = true;
  std::vector<qvChord> vePassing;
  for (qvChord eChord : veCandidates) {
    // Get_eChordNotes writes into this array, so a chord of more than six notes would need it
    // enlarged.
    qvNote eNotes[6];
    int n = Get_eChordNotes(eRoot, eChord, QV_INVERSION_ROOT, eNotes);
    bool bPass = true;
    for (int i = 0; i < n && bPass; ++i) bPass = bInKey[PitchClass(eNotes[i])];
    if (bPass) vePassing.push_back(eChord);
  }
  // When nothing passes, the first candidate stays although it has a note outside the key. A
  // non-empty candidate list therefore never yields an empty result, and the order of the
  // candidates sets the fallback.
  if (vePassing.empty() && !veCandidates.empty()) vePassing.push_back(veCandidates.front());
  vePassed = vePassing;
}

// Appends one entry per degree to three parallel lists and does not clear them, so a caller
// reusing the vectors must empty them first or the new key follows the old.
void QvMusicUtils::Get_eKeyChords(qvTonic eTonic, qvMode eMode, std::vector<qvDegree>& veDegrees,
                                  std::vector<qvNote>& veRoots, std::vector<qvChord>& veChords) {
  for (int d = QV_DEGREE_I; d <= QV_DEGREE_VII; ++d) {
    // The starting root matters for an invalid mode, where the call below writes nothing: each
    // degree then gets root 0 and, through the empty candidate list, the major chord.
    qvNote eRoot = qvNote(0);
    std::vector<qvChord> veCandidates;
    Circle_eKey_eDegree_to_eRootNote_eChord(eTonic, eMode, qvDegree(d), &eRoot, &veCandidates, nullptr);
    veDegrees.push_back(qvDegree(d));
    veRoots.push_back(eRoot);
    veChords.push_back(veCandidates.empty() ? QV_CHORD_MAJOR : veCandidates.front());
  }
}

// ---- Key-independent notes ----

void QvMusicUtils::Set_eKeyIndependentNote(qvNote eNote, qvTonic eTonic, qvMode eMode, qvDegree* peDegree,
                                           qvOctave* peOctave, qvAccidental* peAccidental) {
  // Splits a note into octave, degree and accidental, so that Get_eKeyIndependentNote can place it
  // in another key. The octave is taken from the note itself, not from the root of the chosen
  // degree.
  qvOctave eOctave = Get_eOctave(eNote);
  int iClass = PitchClass(eNote);
  int iBestDegree = QV_DEGREE_I;
  int iBestDifference = 12;
  for (int d = QV_DEGREE_I; d <= QV_DEGREE_VII; ++d) {
    int iRootClass = DegreeRoot(eTonic, eMode, qvDegree(d));
    if (iRootClass == iClass) {
      iBestDegree = d;
      iBestDifference = 0;
      break;
    }
    // The difference is deliberately usable as a signed step within one octave and is not wrapped.
    // C in D major is 11 from the root B but -1 from C sharp, so it becomes a flat VII.
    int iDifference = iClass - iRootClass;  // the note less the root placed in the note's octave
    if (std::abs(iDifference) < std::abs(iBestDifference)) {
      iBestDifference = iDifference;
      iBestDegree = d;
    }
  }
  if (peDegree) *peDegree = qvDegree(iBestDegree);
  if (peOctave) *peOctave = eOctave;
  // Neighbouring roots of a key are one or two semitones apart, so the best difference is -1, 0 or
  // 1 and no double accidental arises here.
  if (peAccidental) {
    *peAccidental = iBestDifference == 0    ? QV_ACCIDENTAL_NATURAL
                    : iBestDifference == -1 ? QV_ACCIDENTAL_FLAT
                                            : QV_ACCIDENTAL_SHARP;
  }
}

qvNote QvMusicUtils::Get_eKeyIndependentNote(qvTonic eTonic, qvMode eMode, qvDegree eDegree, qvOctave eOctave,
                                             qvAccidental eAccidental) {
  static const int s_kOffset[QV_ACCIDENTAL_COUNT] = {0, 0, -1, 1, -2, 2};
  // An unknown accidental counts as no shift; DegreeRoot likewise replaces a bad mode or degree.
  // The sum is not clamped, so a shift may cross the octave: octave 5, root 0 and a shift of -1
  // give 59.
  int iOffset = (eAccidental >= 0 && eAccidental < QV_ACCIDENTAL_COUNT) ? s_kOffset[eAccidental] : 0;
  return qvNote(12 * eOctave + DegreeRoot(eTonic, eMode, eDegree) + iOffset);
}

// Accepts exact roots alone, unlike Set_eKeyIndependentNote, which takes the nearest degree.
// *peDegree is unchanged when the note is outside the key.
bool QvMusicUtils::Circle_RootNote_Key_to_eDegree(qvNote eNote, qvTonic eTonic, qvMode eMode, qvDegree* peDegree) {
  for (int d = QV_DEGREE_I; d <= QV_DEGREE_VII; ++d) {
    if (DegreeRoot(eTonic, eMode, qvDegree(d)) == PitchClass(eNote)) {
      if (peDegree) *peDegree = qvDegree(d);
      return true;
    }
  }
  return false;
}

// ---- Key finding and Nashville numbers ----

qvNote QvMusicUtils::FindMajorKey(const qvNote* peNotes, int nNotes) {
  static const int nMatch[7] = {0, 2, 4, 5, 7, 9, 11};  // the major scale, shifted to each key
  if (!peNotes || nNotes <= 0) return qvNote(0);
  bool bMarked[12] = {};
  // Marking pitch classes makes repeated notes and octave doublings count once, so the score
  // measures how many different notes fit a key, not how often they sound.
  for (int i = 0; i < nNotes; ++i) bMarked[PitchClass(peNotes[i])] = true;
  int iBestKey = 0, iBestScore = -1;
  for (int k = 0; k < 12; ++k) {
    int iScore = 0;
    for (int step : nMatch) iScore += bMarked[(k + step) % 12] ? 1 : 0;
    // With a strict comparison the lowest pitch class wins a tie. G, B, D and F sharp score 4 in
    // both D and G major, and D, pitch class 2, is returned because it comes before 7.
    if (iScore > iBestScore) {
      iBestScore = iScore;
      iBestKey = k;
    }
  }
  return qvNote(iBestKey);
}

// Returns the zero-based step of the note in the scale, or -1 when no step matches. The array
// limits a scale to twelve notes.
int QvMusicUtils::Get_ziNashville(qvNote eNote, qvNote eTonic, qvScale eScale) {
  qvNote eNotes[12];
  int n = Get_eScaleNotes(eTonic, eScale, eNotes);
  for (int i = 0; i < n; ++i) {
    if (Get_bSameNotes(eNotes[i], eNote)) return i;
  }
  return -1;
}

std::wstring QvMusicUtils::Get_wszNashville(qvNote eNote, qvNote eTonic, qvScale eScale) {
  // Twelve numerals match the twelve notes Get_ziNashville has room for; enlarging one requires
  // the other. They count steps of the given scale, so the fourth note of a five-note scale is
  // "IV" whatever its interval from the tonic.
  static const wchar_t* const s_kNumerals[12] = {L"I",   L"II", L"III", L"IV", L"V",  L"VI",
                                                 L"VII", L"VIII", L"IX", L"X", L"XI", L"XII"};
  int zi = Get_ziNashville(eNote, eTonic, eScale);
  return zi < 0 ? L"..." : s_kNumerals[zi];
}
