// Staff kinds and their geometry, staff positions and how notes land on them, key and time
// signatures, note durations with dots and beams, tuplets, measure sizes, beam states, and the
// conversions between beats, milliseconds, samples and the sequencer clock.
//
// Sections:
// ---- Names and parsers ----
// ---- Staff geometry ----
// ---- Signatures ----
// ---- Durations ----
// ---- Tuplets, measures, ledger spaces ----
// ---- Tempo and time ----
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using qvMusicNames::At;

namespace {

// The staff kinds are rows of the instrument kinds' table: their names, lines, strings and stems.
const QvStaffKind* StaffKind(qvStaff eStaff) { return QvStaffKind::Get_pOf(eStaff); }

// An unknown staff kind also answers false, so after a true result callers may dereference
// StaffKind(eStaff) without a null test, as Get_nLedgerLines and Get_fStaffLinePosY do.
bool IsClefStaff(qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  return pKind && !pKind->bTab;
}
static_assert(QV_STAFFLINE_TREBLE_E_4 == 25 && QV_STAFFLINE_BASS_G_2 == 13, "the clef rows' bottom lines");

// The second modulo keeps negative input in 0 to 11: -1 gives 11. Get_eSpelledStaffLine needs
// this, since the difference it passes in can be negative.
int PitchClass(int iNote) { return ((iNote % 12) + 12) % 12; }

bool IsBlackKey(int iNote) {
  switch (PitchClass(iNote)) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

// The 88 keys of the piano, A0 to C8: the notes a staff position stands for.
const int kLowestPianoKey = 21;
const int kHighestPianoKey = 108;

// Staff position v is the v-th white key from A0; its letter is "ABCDEFG"[v % 7].
const int* WhiteNotes() {
  // Built once, on the first call. The 88 keys hold exactly 52 white ones, so the loop fills the
  // array to its last element; widening the key range without raising QV_STAFFLINE_COUNT would
  // write past the end. The notes ascend, which the binary searches over this table rely on.
  static const struct qvWhiteNotes {
    int iNote[QV_STAFFLINE_COUNT];
    qvWhiteNotes() {
      int iPosition = 0;
      for (int n = kLowestPianoKey; n <= kHighestPianoKey; ++n)
        if (!IsBlackKey(n)) iNote[iPosition++] = n;
    }
  } s_kWhite;
  return s_kWhite.iNote;
}

// Letters in the order sharps and flats are added to a key, as offsets from A.
const int kSharpOrder[7] = {5, 2, 6, 3, 0, 4, 1};  // F C G D A E B
// The flats run through the sharps' order backwards. Both tables number the letters as staff
// positions do (A = 0 to G = 6), so an entry can be compared directly with position % 7.
const int kFlatOrder[7] = {1, 4, 0, 3, 6, 2, 5};   // B E A D G C F

// nSigns is how many entries, counted from the start, a key takes from the order, placement and
// sounding tables. It never exceeds their seven entries.
struct qvKeySignatureRow {
  const wchar_t* wszLong;
  const wchar_t* wszShort;
  qvAccidental eSign;
  int nSigns;
};

// The rows must stay in the order of qvKeySignature: KeySignature indexes them by value, and the
// parser turns a matching row number back into the enum.
const qvKeySignatureRow kKeySignatures[QV_KEYSIGNATURE_COUNT] = {
    {L"C Major", L"C", QV_ACCIDENTAL_NATURAL, 0},  {L"G Major", L"G", QV_ACCIDENTAL_SHARP, 1},
    {L"D Major", L"D", QV_ACCIDENTAL_SHARP, 2},    {L"A Major", L"A", QV_ACCIDENTAL_SHARP, 3},
    {L"E Major", L"E", QV_ACCIDENTAL_SHARP, 4},    {L"B Major", L"B", QV_ACCIDENTAL_SHARP, 5},
    {L"F# Major", L"F#", QV_ACCIDENTAL_SHARP, 6},  {L"C# Major", L"C#", QV_ACCIDENTAL_SHARP, 7},
    {L"F Major", L"F", QV_ACCIDENTAL_FLAT, 1},     {L"Bb Major", L"Bb", QV_ACCIDENTAL_FLAT, 2},
    {L"Eb Major", L"Eb", QV_ACCIDENTAL_FLAT, 3},   {L"Ab Major", L"Ab", QV_ACCIDENTAL_FLAT, 4},
    {L"Db Major", L"Db", QV_ACCIDENTAL_FLAT, 5},   {L"Gb Major", L"Gb", QV_ACCIDENTAL_FLAT, 6},
    {L"Cb Major", L"Cb", QV_ACCIDENTAL_FLAT, 7},
};

// A value outside the table gives null, which the callers treat as having no key: an empty name,
// no signs, or natural notes.
const qvKeySignatureRow* KeySignature(qvKeySignature eKey) {
  return eKey >= 0 && eKey < QV_KEYSIGNATURE_COUNT ? &kKeySignatures[eKey] : nullptr;
}

// The treble-staff notes of the signs in the order they are added. The placement form puts each
// sign on its line or space through Get_eNote_To_eStaffLine; the sounding form is the pitch it
// makes there. They differ where a sign falls on a white key (E#, B#, Cb, Fb).
const int kSharpPlacement[7] = {78, 73, 80, 75, 70, 76, 71};
const int kSharpSounding[7] = {78, 73, 80, 75, 70, 77, 72};
const int kFlatPlacement[7] = {70, 75, 68, 73, 66, 72, 65};
const int kFlatSounding[7] = {70, 75, 68, 73, 66, 71, 64};
// Two octaves down keeps the letters and moves the signs to the bass staff. The first sharp, 78,
// becomes 54, whose placement is F3 at position 19: six steps above the bass staff's bottom line,
// where the treble F5 is eight above its own.
const int kBassStaffDrop = 24;

// Numerator first, then denominator, in the order of qvTimeSignature. That is why 3/8 stands last
// rather than beside the other eighth-note meters.
const unsigned kTimeSignatures[QV_TIMESIGNATURE_COUNT][2] = {{2, 2}, {2, 4}, {3, 4}, {4, 4},  {5, 4},
                                                             {7, 4}, {6, 8}, {7, 8}, {9, 8}, {12, 8}, {3, 8}};

// fFraction already includes the dot: a dotted quarter is 0.25 x 1.5 = 0.375. bDotted only marks
// the row, and must not be used to lengthen the value again.
struct qvDurationRow {
  const wchar_t* wszLong;
  const wchar_t* wszShort;
  double fFraction;  // of a whole note
  bool bDotted;
  int nBeams;
};

// In the order of qvNoteDuration, which indexes it. The parser reads the first kParsedDurations
// rows, so their short names are also accepted input.
const qvDurationRow kDurations[QV_NOTEDURATION_COUNT] = {
    {L"Double Whole", L"2", 2.0, false, 0},
    {L"Whole", L"1", 1.0, false, 0},
    {L"Dotted Half", L"1/2.", 0.75, true, 0},
    {L"Half", L"1/2", 0.5, false, 0},
    {L"Dotted Quarter", L"1/4.", 0.375, true, 0},
    {L"Quarter", L"1/4", 0.25, false, 0},
    {L"Dotted Eighth", L"1/8.", 0.1875, true, 1},
    {L"Eighth", L"1/8", 0.125, false, 1},
    {L"Sixteenth", L"1/16", 0.0625, false, 2},
    {L"Thirty Second", L"1/32", 0.03125, false, 3},
    {L"Sixty Fourth", L"1/64", 0.015625, false, 4},
    {L"Hundred Twenty Eighth", L"1/128", 0.0078125, false, 5},
    {L"Two Hundred Fifthy Six", L"1/256", 0.00390625, false, 6},
    {L"Five Hundred Twelve", L"1/512", 0.001953125, false, 7},
    {L"Thousand Twenty Fourth", L"1/1024", 0.0009765625, false, 8},
};
// The parser reads the short names down to the thirty-second only.
const int kParsedDurations = QV_NOTEDURATION_THIRTY_SECOND + 1;

const qvDurationRow* Duration(qvNoteDuration eDuration) {
  return eDuration >= 0 && eDuration < QV_NOTEDURATION_COUNT ? &kDurations[eDuration] : nullptr;
}

// A beat is a quarter note: the sequencer clock, the MIDI files and the score readers count so.
const double kBeatsPerWhole = 4.0;

// Indexed by qvTuplet. Entry 0 is the count of no tuplet, and the counts skip 2, 4 and 8, so a
// count cannot be computed from the enum value.
const int kTupletCounts[QV_TUPLET_COUNT] = {0, 3, 5, 6, 7, 9, 10, 11, 12, 13};

// Indexed by qvGroupState in both directions. The parser lowers its input before searching here,
// so the entries have to stay in lower case.
const wchar_t* const kGroupStates[QV_GROUPSTATE_COUNT] = {L"none",     L"begin",        L"continue",
                                                          L"end",      L"forward hook", L"backward hook"};

std::wstring Number(int i) { return std::to_wstring(i); }

}  // namespace

// ---- Names and parsers ---------------------------------------------------------------------------

std::wstring QvMusicUtils::Get_wszStaff(qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  return pKind ? pKind->wszName : L"";
}

std::wstring QvMusicUtils::Get_wszStaffType(qvStaffType eType) {
  static const wchar_t* const s_kNames[QV_STAFFTYPE_COUNT] = {L"Staff", L"Tab"};
  return At(s_kNames, eType);
}

std::wstring QvMusicUtils::Get_wszStaffLine(qvStaffLine eLine) {
  // The names are composed once and then copied out by index. Position 23, for example, is in the
  // middle region, has letter 23 % 7 = 2, a C, and octave (23 + 5) / 7 = 4, which gives
  // MIDDLE_C_4.
  static const struct qvLineNames {
    std::wstring wszName[QV_STAFFLINE_COUNT];
    qvLineNames() {
      for (int v = 0; v < QV_STAFFLINE_COUNT; ++v) {
        // BASS and TREBLE cover exactly the positions from the bottom to the top line of their
        // staves, 13 to 21 and 25 to 33. MIDDLE is the three positions between them: B3, C4 and
        // D4.
        const wchar_t* wszRegion = v <= 12 ? L"LOW" : v <= 21 ? L"BASS" : v <= 24 ? L"MIDDLE" : v <= 33 ? L"TREBLE" : L"HIGH";
        wchar_t cLetter = L"ABCDEFG"[v % 7];
        int iOctave = (v + 5) / 7;  // A0 and B0, then C1 begins octave 1
        wszName[v] = std::wstring(wszRegion) + L"_" + cLetter + L"_" + Number(iOctave);
      }
    }
  } s_kNames;
  return eLine >= 0 && eLine < QV_STAFFLINE_COUNT ? s_kNames.wszName[eLine] : L"";
}

std::wstring QvMusicUtils::Get_wszStemDirection(qvStemDirection eDirection) {
  static const wchar_t* const s_kNames[QV_STEMDIRECTION_COUNT] = {L"None", L"Up", L"Down", L"Double"};
  return At(s_kNames, eDirection);
}

std::wstring QvMusicUtils::Get_wszKeySignature(qvKeySignature eKey, bool bShort) {
  const qvKeySignatureRow* pRow = KeySignature(eKey);
  if (!pRow) return L"";
  return bShort ? pRow->wszShort : pRow->wszLong;
}

// Tries all the long names before the short ones, ignoring case, so "g major" and "G" both give G
// major. When nothing matches, *peKey keeps its old value; a null peKey only tests whether the
// text is a key.
bool QvMusicUtils::Get_eKeySignature(const wchar_t* wszText, qvKeySignature* peKey) {
  std::wstring wszName = qvMusicNames::LoweredTrimmed(wszText);
  for (bool bShort : {false, true}) {
    for (int v = 0; v < QV_KEYSIGNATURE_COUNT; ++v) {
      if (qvMusicNames::Lowered(bShort ? kKeySignatures[v].wszShort : kKeySignatures[v].wszLong) == wszName) {
        if (peKey) *peKey = qvKeySignature(v);
        return true;
      }
    }
  }
  return false;
}

std::wstring QvMusicUtils::Get_wszTimeSignature(qvTimeSignature eTime) {
  if (eTime < 0 || eTime >= QV_TIMESIGNATURE_COUNT) return L"";
  return Number(kTimeSignatures[eTime][0]) + L" / " + Number(kTimeSignatures[eTime][1]);
}

// Matches against the text Get_wszTimeSignature writes, which has a space on each side of the
// slash. Get_wszMeter writes its slash without spaces, so the two formats are not interchangeable.
bool QvMusicUtils::Get_eTimeSignature(const wchar_t* wszText, qvTimeSignature* peTime) {
  std::wstring wszName = qvMusicNames::LoweredTrimmed(wszText);
  for (int v = 0; v < QV_TIMESIGNATURE_COUNT; ++v) {
    if (Get_wszTimeSignature(qvTimeSignature(v)) == wszName) {
      if (peTime) *peTime = qvTimeSignature(v);
      return true;
    }
  }
  return false;
}

std::wstring QvMusicUtils::Get_wszNoteDuration(qvNoteDuration eDuration, bool bShort) {
  const qvDurationRow* pRow = Duration(eDuration);
  if (!pRow) return L"";
  return bShort ? pRow->wszShort : pRow->wszLong;
}

// Only the short names are read, so "1/4." gives a dotted quarter and "1" a whole note. Null text
// counts as empty and matches nothing; on failure *peDuration is left alone.
bool QvMusicUtils::Get_eNoteDuration(const wchar_t* wszText, qvNoteDuration* peDuration) {
  std::wstring wszName = boost::algorithm::trim_copy(std::wstring(wszText ? wszText : L""), std::locale());
  for (int v = 0; v < kParsedDurations; ++v) {
    if (wszName == kDurations[v].wszShort) {
      if (peDuration) *peDuration = qvNoteDuration(v);
      return true;
    }
  }
  return false;
}

std::wstring QvMusicUtils::Get_wszTuplet(qvTuplet eTuplet) {
  if (eTuplet < 0 || eTuplet >= QV_TUPLET_COUNT) return L"";
  return eTuplet == QV_TUPLET_NONE ? L"None" : Number(kTupletCounts[eTuplet]);
}

// Unlike Get_wszTuplet, this writes "0" both for no tuplet and for a value out of range, because
// Get_nTuplet returns 0 for either.
std::wstring QvMusicUtils::Get_wszTupletNumber(qvTuplet eTuplet) { return Number(Get_nTuplet(eTuplet)); }

std::wstring QvMusicUtils::Get_wszMeasureSize(qvMeasureSize eSize) {
  if (eSize < 0 || eSize >= QV_MEASURESIZE_COUNT) return L"";
  return Number(eSize + 1);
}

std::wstring QvMusicUtils::Get_wszLedgerSpace(qvLedgerSpace eSpace) {
  if (eSpace < 0 || eSpace >= QV_LEDGERSPACE_COUNT) return L"";
  return Number(eSpace);
}

std::wstring QvMusicUtils::Get_wszGroupState(qvGroupState eState) { return At(kGroupStates, eState); }

bool QvMusicUtils::Get_eGroupState(const wchar_t* wszText, qvGroupState* peState) {
  int iFound = qvMusicNames::Find(qvMusicNames::Lowered(wszText ? wszText : L""), kGroupStates);
  if (iFound < 0) return false;
  if (peState) *peState = qvGroupState(iFound);
  return true;
}

std::wstring QvMusicUtils::Get_wszBeamNumber(qvBeamNumber eNumber) {
  if (eNumber < 0 || eNumber >= QV_BEAMNUMBER_COUNT) return L"";
  return Number(eNumber + 1);
}

bool QvMusicUtils::Get_eBeamNumber(const wchar_t* wszText, qvBeamNumber* peNumber) {
  std::wstring wszName = qvMusicNames::Lowered(wszText ? wszText : L"");
  for (int v = 0; v < QV_BEAMNUMBER_COUNT; ++v) {
    if (Get_wszBeamNumber(qvBeamNumber(v)) == wszName) {
      if (peNumber) *peNumber = qvBeamNumber(v);
      return true;
    }
  }
  return false;
}

std::wstring QvMusicUtils::Get_wszMeter(int iNumerator, int iDenominator) {
  return (boost::wformat(L"%i/%i") % iNumerator % iDenominator).str();
}

// ---- Staff geometry ------------------------------------------------------------------------------

qvStaffType QvMusicUtils::Get_eStaffType(qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  // An unknown kind reports a plain staff here, while IsClefStaff answers false for it. The two
  // tests therefore disagree on such values and cannot replace each other.
  return pKind && pKind->bTab ? QV_STAFFTYPE_TAB : QV_STAFFTYPE_STAFF;
}

unsigned QvMusicUtils::Get_nStringsForStaff(qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  return pKind ? pKind->nStrings : 0;
}

unsigned QvMusicUtils::Get_nStaffLines(qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  return pKind ? pKind->nLines : 0;
}

// Middle C itself, note 60, goes to the treble staff; 59 is the highest note on the bass staff.
qvStaff QvMusicUtils::Get_eStaff(qvNote eNote) { return eNote < 60 ? QV_STAFF_BASS_CLEF : QV_STAFF_TREBLE_CLEF; }

// The height scales linearly with fSize. At size 100 a clef staff is 3.346 + 7.32 = 10.666 high,
// and a tab of six strings 3.346 + 6 x 1.882 = 14.638. An unknown kind has no strings, which
// leaves the first term alone.
float QvMusicUtils::Get_fStaffCy(qvStaff eStaff, float fSize) {
  float fCy = 2.0f * (0.01673f * fSize);
  if (IsClefStaff(eStaff)) return fCy + (0.01464f * fSize) * 5.0f;
  return fCy + (0.01882f * fSize) * static_cast<float>(Get_nStringsForStaff(eStaff));
}

// The sign tells the side: negative below the staff, positive above, 0 on or next to it. On the
// treble staff middle C (23) gives -((25 - 23) / 2) = -1, while D4 (24) gives 0, since the integer
// division drops the space just outside the staff.
int QvMusicUtils::Get_nLedgerLines(qvStaffLine eLine, qvStaff eStaff) {
  if (!IsClefStaff(eStaff)) return 0;
  int iBottom = StaffKind(eStaff)->iBottomLine;
  // Five lines and the four spaces between them make nine positions, so the top line is eight
  // above the bottom one.
  int iTop = iBottom + 8;
  if (eLine < iBottom) return -((iBottom - eLine) / 2);
  if (eLine > iTop) return (eLine - iTop) / 2;
  return 0;
}

qvStaffLine QvMusicUtils::Get_eNote_To_eStaffLine(qvNote eNote, qvAccidental eAccidental) {
  int iNote = eNote;
  // A black key has no position of its own and borrows a white neighbour's: the one below for a
  // sharp, the one above for any other accidental. Note 61 lands on C4 as a sharp and on D4
  // otherwise. White keys ignore the accidental.
  if (IsBlackKey(iNote)) iNote += eAccidental == QV_ACCIDENTAL_SHARP ? -1 : 1;
  // Past this test the note is a white key of the piano, so the binary search finds it exactly
  // rather than the next higher one.
  if (iNote < kLowestPianoKey || iNote > kHighestPianoKey) return QV_STAFFLINE_MIDDLE_C_4;
  const int* piWhite = WhiteNotes();
  const int* piFound = std::lower_bound(piWhite, piWhite + QV_STAFFLINE_COUNT, iNote);
  return qvStaffLine(piFound - piWhite);
}

// A pitch class has one spelling on each side of the circle of fifths; of the twelve fifths from
// three flatwards of the key's tonic to eight sharpwards, one is the pitch's. In C that gives C#,
// Eb, F#, G# and Bb, as engravers and score programs spell a chromatic note by default; the window
// moves with the key, so F major writes Db and D major A#, and F# major writes F as E#.
qvStaffLine QvMusicUtils::Get_eSpelledStaffLine(qvNote eNote, qvKeySignature eKey) {
  const qvKeySignatureRow* pKey = KeySignature(eKey);
  // The key as a count of fifths from C, flats negative: D major is 2, F major -1. An unknown key
  // is spelled as C major.
  const int iKeyFifths = !pKey ? 0 : pKey->eSign == QV_ACCIDENTAL_FLAT ? -pKey->nSigns : pKey->nSigns;
  const int iLow = iKeyFifths - 3;
  // Multiplying by 7 modulo 12 turns semitones into fifths; the shift by iLow then picks the one
  // equivalent inside the twelve-fifth window. In C, note 61 gives 7, which is C#, and note 63
  // gives -3, which is Eb.
  const int iFifths = PitchClass(PitchClass(eNote) * 7 - iLow) + iLow;  // C = 0, G = 1, F = -1
  // F C G D A E B are fifths -1 to 5; each seven fifths further adds a sharp.
  const int iAlter = iFifths + 1 >= 0 ? (iFifths + 1) / 7 : -((5 - iFifths) / 7);
  // Removing the alteration leaves the white key whose letter is written. In F# major note 65 is
  // 11 fifths up, so iAlter is 12 / 7 = 1 and the natural is 64: the F is written as E#. Keys with
  // many signs can alter by two: C# major writes a G as F with a double sharp.
  const int iNatural = static_cast<int>(eNote) - iAlter;
  // The range applies to the written natural, not the sounding note: in C major note 109 is C#,
  // whose natural 108 still has a position.
  if (iNatural < kLowestPianoKey || iNatural > kHighestPianoKey) return QV_STAFFLINE_MIDDLE_C_4;
  const int* piWhite = WhiteNotes();
  return qvStaffLine(std::lower_bound(piWhite, piWhite + QV_STAFFLINE_COUNT, iNatural) - piWhite);
}

// Gives the pitch a position sounds under the key's signs alone. F5 (33) is note 77, and its
// letter 33 % 7 = 5 heads the sharp order, so G major returns 78. A bad position gives middle C,
// and an unknown key leaves the note natural.
qvNote QvMusicUtils::Get_eStaffLine_To_eNote(qvStaffLine eLine, qvKeySignature eKey) {
  if (eLine < 0 || eLine >= QV_STAFFLINE_COUNT) return qvNote(60);
  int iNote = WhiteNotes()[eLine];
  int iLetter = eLine % 7;
  const qvKeySignatureRow* pKey = KeySignature(eKey);
  if (!pKey) return qvNote(iNote);
  // C major is marked natural and so picks the flat order, which does no harm because its nSigns
  // of 0 keeps the loop from running.
  const int* piOrder = pKey->eSign == QV_ACCIDENTAL_SHARP ? kSharpOrder : kFlatOrder;
  for (int i = 0; i < pKey->nSigns; ++i) {
    if (piOrder[i] == iLetter) return qvNote(iNote + (pKey->eSign == QV_ACCIDENTAL_SHARP ? 1 : -1));
  }
  return qvNote(iNote);
}

// vfLines[0] must be the bottom line and the lines evenly spaced, as only the first gap is
// measured. The gap keeps its sign, so either y direction works. With lines at 0 and 10, middle C
// on the treble staff is at 0 + 5 x (23 - 25) = -10.
float QvMusicUtils::Get_fStaffLinePosY(qvStaffLine eLine, qvStaff eStaff, const std::vector<float>& vfLines) {
  if (!IsClefStaff(eStaff) || vfLines.size() < 2) return 0.0f;
  const float fHalfSpace = (vfLines[1] - vfLines[0]) * 0.5f;
  return vfLines[0] + fHalfSpace * static_cast<float>(eLine - StaffKind(eStaff)->iBottomLine);
}

// A clef staff places the note by pitch and ignores the string; a tab uses the string as an index
// into vfLines and ignores the pitch. *pnLedgers is written for clef staves only, so the caller
// has to initialise it.
float QvMusicUtils::Get_fStaffPosY(qvNote eNote, unsigned ziString, qvStaff eStaff, qvAccidental eAccidental,
                                   const std::vector<float>& vfLines, int* pnLedgers) {
  if (IsClefStaff(eStaff)) {
    const qvStaffLine eLine = Get_eNote_To_eStaffLine(eNote, eAccidental);
    if (pnLedgers) *pnLedgers = vfLines.size() < 2 ? 0 : Get_nLedgerLines(eLine, eStaff);
    return Get_fStaffLinePosY(eLine, eStaff, vfLines);
  }
  if (vfLines.empty()) return 0.0f;
  // A string beyond the lines given, or an unknown staff kind, falls back to the first line.
  if (StaffKind(eStaff) && ziString < vfLines.size()) return vfLines[ziString];
  return vfLines[0];
}

qvStemDirection QvMusicUtils::Get_eStemDirection(qvNote eNote, unsigned ziString, qvStaff eStaff) {
  const QvStaffKind* pKind = StaffKind(eStaff);
  if (!pKind) return QV_STEMDIRECTION_UP;
  // The same threshold field holds a note number for clef staves and a string index for tabs. A
  // value equal to it already turns the stem down.
  unsigned nValue = !pKind->bTab ? static_cast<unsigned>(static_cast<int>(eNote)) : ziString;
  return nValue >= pKind->nStemMiddle ? QV_STEMDIRECTION_DOWN : QV_STEMDIRECTION_UP;
}

// ---- Signatures ----------------------------------------------------------------------------------

int QvMusicUtils::Get_KeySignature_nAccidentals(qvKeySignature eKey, qvAccidental* peAccidental) {
  const qvKeySignatureRow* pKey = KeySignature(eKey);
  if (!pKey) return 0;
  if (peAccidental) *peAccidental = pKey->eSign;
  return pKey->nSigns;
}

// Appends to veNotes without clearing it, in the order the signs are drawn. D major gives 78 and
// 73 on the treble staff, and 54 and 49 on every other kind, since only the treble clef skips the
// drop.
void QvMusicUtils::Get_KeySignature_eNotes(qvKeySignature eKey, qvStaff eStaff, bool bPlacement,
                                           qvAccidental* peAccidental, std::vector<qvNote>& veNotes) {
  const qvKeySignatureRow* pKey = KeySignature(eKey);
  if (!pKey) return;
  if (peAccidental) *peAccidental = pKey->eSign;
  bool bSharp = pKey->eSign == QV_ACCIDENTAL_SHARP;
  const int* piNotes = bSharp ? (bPlacement ? kSharpPlacement : kSharpSounding)
                              : (bPlacement ? kFlatPlacement : kFlatSounding);
  int iDrop = eStaff == QV_STAFF_TREBLE_CLEF ? 0 : kBassStaffDrop;
  for (int i = 0; i < pKey->nSigns; ++i) veNotes.push_back(qvNote(piNotes[i] - iDrop));
}

// The pointer must address two values, numerator then denominator. On a bad signature neither is
// touched, and Get_fBarBeats relies on this to keep the defaults it filled in beforehand.
void QvMusicUtils::Get_nTimeSignature(qvTimeSignature eTime, unsigned* pnNumeratorDenominator) {
  if (!pnNumeratorDenominator || eTime < 0 || eTime >= QV_TIMESIGNATURE_COUNT) return;
  pnNumeratorDenominator[0] = kTimeSignatures[eTime][0];
  pnNumeratorDenominator[1] = kTimeSignatures[eTime][1];
}

double QvMusicUtils::Get_fBarBeats(qvTimeSignature eTime) {
  unsigned an[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  Get_nTimeSignature(eTime, an);
  return an[0] && an[1] ? 4.0 * an[0] / an[1] : 4.0;
}

// Returns the lengths of the beam groups of one bar, in quarter-note beats and in playing order. A
// zero in either argument, or a numerator above 64, gives a single group of four beats.
std::vector<double> QvMusicUtils::Get_vfBeamGroups(unsigned nNumerator, unsigned nDenominator) {
  std::vector<double> vf;
  if (nNumerator == 0 || nDenominator == 0 || nNumerator > 64) return {4.0};
  const double fUnit = 4.0 / nDenominator;
  if (nDenominator >= 8 && nNumerator % 3 == 0) {
    // Compound meters beam in threes: 6/8 becomes two groups of 3 x 0.5 = 1.5 beats, and 3/8 a
    // single one.
    vf.assign(nNumerator / 3, 3.0 * fUnit);
  } else if (nDenominator >= 8) {
    // Threes, then twos: 5/8 is 3 + 2 and 7/8 is 3 + 2 + 2 as engravers and score programs group it.
    unsigned n = nNumerator;
    // Taking one three from an odd count leaves an even rest for the twos. 7/8 gives 1.5, 1 and 1,
    // which add up to the bar's 3.5 beats.
    if (n % 2 == 1 && n >= 3) vf.push_back(3.0 * fUnit), n -= 3;
    for (; n >= 2; n -= 2) vf.push_back(2.0 * fUnit);
    // Reached only for a numerator of 1, the one odd count that cannot give up a three.
    if (n) vf.push_back(fUnit);
  } else if (nDenominator == 4 && nNumerator == 4) {
    // 4/4 beams by half bars, two groups of two beats, where the other meters of quarters and
    // longer units get one group for each unit.
    vf.assign(2, 2.0);
  } else {
    vf.assign(nNumerator, fUnit);
  }
  return vf;
}

void QvMusicUtils::Get_nMeter(const wchar_t*, int* piNumerator, int* piDenominator) {
  if (!piNumerator || !piDenominator) return;
  *piNumerator = 4;
  *piDenominator = 4;
}

// ---- Durations -----------------------------------------------------------------------------------

double QvMusicUtils::Get_fFractionDuration(qvNoteDuration eDuration) {
  const qvDurationRow* pRow = Duration(eDuration);
  return pRow ? pRow->fFraction : 0.0;
}

double QvMusicUtils::Get_fNoteDuration(qvNoteDuration eDuration, int, int) {
  // The meter arguments are ignored because a beat is a quarter note in every meter: an eighth
  // lasts 0.5 in 6/8 as in 4/4.
  return Get_fFractionDuration(eDuration) * kBeatsPerWhole;
}

double QvMusicUtils::Get_fNoteDuration(qvNoteDuration eDuration, qvTimeSignature) {
  return Get_fFractionDuration(eDuration) * kBeatsPerWhole;
}

// nDivisions is the number of divisions in a quarter note, so 36 at 24 divisions is 1.5 beats. The
// meter plays no part, which is why the other overload can pass zeros for it.
double QvMusicUtils::Get_fDivisionsDuration(int nDivisions, int nDuration, int, int) {
  if (nDivisions == 0) return 0.0;
  return static_cast<double>(nDuration) / static_cast<double>(nDivisions);
}

double QvMusicUtils::Get_fDivisionsDuration(int nDivisions, int nDuration, qvTimeSignature) {
  return Get_fDivisionsDuration(nDivisions, nDuration, 0, 0);
}

bool QvMusicUtils::Get_bDotted(qvNoteDuration eDuration) {
  const qvDurationRow* pRow = Duration(eDuration);
  return pRow && pRow->bDotted;
}

int QvMusicUtils::Get_nBeamLines(qvNoteDuration eDuration) {
  const qvDurationRow* pRow = Duration(eDuration);
  return pRow ? pRow->nBeams : 0;
}

// ---- Tuplets, measures, ledger spaces ------------------------------------------------------------

int QvMusicUtils::Get_nTuplet(qvTuplet eTuplet) {
  return eTuplet >= 0 && eTuplet < QV_TUPLET_COUNT ? kTupletCounts[eTuplet] : 0;
}

qvTuplet QvMusicUtils::Get_eTuplet(int nCount) {
  // Starts after the entry for no tuplet. Counts without a tuplet, such as 2, 4 or 8, run through
  // to QV_TUPLET_NONE.
  for (int v = 1; v < QV_TUPLET_COUNT; ++v)
    if (kTupletCounts[v] == nCount) return qvTuplet(v);
  return QV_TUPLET_NONE;
}

float QvMusicUtils::Get_fMeasureSize_t(qvMeasureSize eSize) {
  // A value out of range draws the measure at full size, the same as QV_MEASURESIZE_10.
  if (eSize < 0 || eSize >= QV_MEASURESIZE_COUNT) return 1.0f;
  return static_cast<float>(eSize + 1) / 10.0f;
}

int QvMusicUtils::Get_nLedgerSpace(qvLedgerSpace eSpace) {
  return eSpace >= 0 && eSpace < QV_LEDGERSPACE_COUNT ? static_cast<int>(eSpace) : 0;
}

// ---- Tempo and time ------------------------------------------------------------------------------

double QvMusicUtils::Get_fBeats_From_fMSecs(double fMSecs, double fBpm) {
  if (fBpm == 0.0) return 0.0;
  // The divisor is the length of one beat in milliseconds: at 120 bpm it is 500, so 750 ms are 1.5
  // beats.
  return fMSecs / (60000.0 / fBpm);
}

double QvMusicUtils::Get_fMSecs_From_fBeats(double fBeats, unsigned nBpm) {
  if (nBpm == 0) return 0.0;
  return (60.0 / nBpm) * 1000.0 * fBeats;
}

// Finds the tempo at which fBeats beats exactly fill the samples: 8 beats in 176400 samples at
// 44100 a second last 4 seconds, hence 120 bpm.
double QvMusicUtils::Get_fBpm_From_AudioSamples(double fBeats, unsigned nSamples, int iSampleRate) {
  if (nSamples == 0) return 0.0;
  return iSampleRate * (fBeats * 60.0) / nSamples;
}

double QvMusicUtils::Get_fBeats_From_ZuzaClock(const qvZuzaClock* pClock) {
  if (!pClock) return 0.0;
  // The cast comes before the division to keep parts of a beat: 144 ticks are 1.5 beats.
  return static_cast<double>(*pClock) / QV_ZUZA_TICKS_PER_BEAT;
}

void QvMusicUtils::Get_ZuzaClock_From_fBeats(double fBeats, qvZuzaClock* pClock) {
  if (!pClock) return;
  // Part of a tick is dropped toward zero, so converting beats to the clock and back can lose up
  // to a tick.
  double fTicks = std::trunc(fBeats * QV_ZUZA_TICKS_PER_BEAT);
  // Beyond the clock's range (or not a number) the nearest end, or 0, rather than undefined behaviour.
  if (std::isnan(fTicks)) fTicks = 0.0;
  fTicks = std::min<double>(std::max<double>(fTicks, std::numeric_limits<qvZuzaClock>::min()),
                            std::numeric_limits<qvZuzaClock>::max());
  *pClock = static_cast<qvZuzaClock>(fTicks);
}

// Offers coarse steps of ten over the whole range and single steps within the current tempo's own
// decade. The entries are appended, so anything already in vnEntries is sorted in with them and
// the caller should pass an empty list.
void QvMusicUtils::Get_vnPopupBpmEntries(unsigned nBpm, std::vector<unsigned>& vnEntries, unsigned* pziIndex) {
  for (unsigned n = QV_BPM_MIN; n <= QV_BPM_MAX; n += 10) vnEntries.push_back(n);
  // For 123 the decade is 120 and the loop adds 121 to 129. The decade itself is left out, as the
  // steps of ten are there to supply it.
  unsigned nDecade = nBpm - nBpm % 10;
  for (unsigned n = 1; n <= 9; ++n) vnEntries.push_back(nDecade + n);
  std::sort(vnEntries.begin(), vnEntries.end(), [](unsigned a, unsigned b) { return a > b; });
  if (!pziIndex) return;
  // Searched after the sort, so the index refers to the final order, highest tempo first. If the
  // tempo is not in the list, the index equals the number of entries and must not be used to read
  // one.
  auto it = std::find(vnEntries.begin(), vnEntries.end(), nBpm);
  *pziIndex = static_cast<unsigned>(it - vnEntries.begin());
}
