// GpAccidentals: a chord's pitches spelled by letter, naturals first, then each other pitch on the
// free letter beside it, keeping what the bar has already printed.
#include <algorithm>

#include "generic/files/GGENERIC_UIFILEIO_GPTAB.h"

// Spelling runs on two time scales: the sign in force on each letter lasts for a bar, while the
// pitches and their letters last for one chord. Callers set the key, call resetToKeySig at each
// bar, then for each chord startChord, addPitch for all its pitches, calcChord, and getNote once
// per note. calcChord chooses letters and carries the signs forward; getNote turns the choice into
// step, alteration and octave. It also uses up marks that make a sign appear again in other
// octaves, so it is not a pure query.
const char* const GpAccidentals::s_sznotes_sharp[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Differs from the sharp table only at the five pitches between naturals. Only sao2Pitch reads it,
// to accept either name.
const char* const GpAccidentals::s_sznotes_flat[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
// F, C, G, D, A, E, B: the order sharps enter a key; backwards, the order of flats.
const int GpAccidentals::s_nKeySigTab[7] = {5, 0, 7, 2, 9, 4, 11};

namespace {

// The letter index 0 (A) to 6 (G) of a text's first character, or -1.
int Get_iLetter(const std::string& szLetter) {
  if (szLetter.empty() || szLetter[0] < 'A' || szLetter[0] > 'G') return -1;
  return szLetter[0] - 'A';
}

}  // namespace

// With both repeat switches on, getNote suppresses no sign. The sign arrays are indexed by pitch
// class, and only the entries of natural letters carry meaning.
GpAccidentals::GpAccidentals() : repeatSameLetter(true), repeatUnpairedLetter(true), keySig(0) {
  oldAccidentals.fill(GP_ACCID_NATURAL);
  newAccidentals.fill(GP_ACCID_NATURAL);
  letterFree.fill(false);
  inChord.fill(false);
  spelledAs.fill(0);
  printAccidental.fill(GP_ACCID_NONE);
  accidentalsPrinted.fill(0);
  letterMarked.fill(false);
}

// Merely stores the key; it takes effect at the next resetToKeySig.
void GpAccidentals::setKeySig(int iKey) { keySig = iKey >= -7 && iKey <= 7 ? iKey : 0; }

bool GpAccidentals::Get_bNatural(int iPitchClass) { return s_sznotes_sharp[normalize(iPitchClass)][1] == '\0'; }

// Pairs a natural with the pitch above it and any other pitch with the one below: C and C# point
// at each other, the two that can share a letter in one chord.
int GpAccidentals::Get_iNeighbour(int iPitchClass) {
  const int p = normalize(iPitchClass);
  return Get_bNatural(p) ? normalize(p + 1) : normalize(p - 1);
}

// The remainder of a negative number is negative in C++, so 12 is added: -1 becomes 11.
int GpAccidentals::normalize(int iPitch) { return ((iPitch % 12) + 12) % 12; }

void GpAccidentals::resetToKeySig() {
  oldAccidentals.fill(GP_ACCID_NATURAL);
  // At most one of the two loops runs. Key 2 sharpens F and C from the front of the table; key -2
  // flattens B and E from its back.
  for (int zi = 0; zi < keySig; ++zi) oldAccidentals[s_nKeySigTab[zi]] = GP_ACCID_SHARP;
  for (int zi = 0; zi < -keySig; ++zi) oldAccidentals[s_nKeySigTab[6 - zi]] = GP_ACCID_FLAT;
  newAccidentals = oldAccidentals;
  naResetAll();
}

// The bar's signs and octave marks are kept on purpose, since they must carry over from chord to
// chord.
void GpAccidentals::startChord() {
  inChord.fill(false);
  spelledAs.fill(0);
  accidentalsPrinted.fill(0);
}

// Octaves fold together, so a doubled pitch is spelled once for all its notes.
void GpAccidentals::addPitch(int iPitch) { inChord[normalize(iPitch)] = true; }

void GpAccidentals::markInUse(int iPitchClass, int iNatural, gpAccid eAccidental) {
  letterFree[iNatural] = false;
  newAccidentals[iNatural] = eAccidental;
  spelledAs[iPitchClass] = iNatural;
  // A sign is printed only when it changes what is in force: F# in a key with one sharp prints
  // none.
  printAccidental[iPitchClass] = newAccidentals[iNatural] != oldAccidentals[iNatural] ? eAccidental : GP_ACCID_NONE;
}

void GpAccidentals::calcChord() {
  for (int p = 0; p < 12; ++p) {
    letterFree[p] = Get_bNatural(p);
    newAccidentals[p] = oldAccidentals[p];
    spelledAs[p] = 0;
    printAccidental[p] = GP_ACCID_NATURAL;
  }
  // Naturals claim their letters first, as they can be written no other way; the other pitches
  // then choose among what is left.
  for (int p = 0; p < 12; ++p) {
    if (!inChord[p] || !Get_bNatural(p)) continue;
    letterFree[p] = false;
    newAccidentals[p] = GP_ACCID_NATURAL;
    spelledAs[p] = p;
    printAccidental[p] = oldAccidentals[p] != GP_ACCID_NATURAL ? GP_ACCID_NATURAL : GP_ACCID_NONE;
  }
  for (int p = 0; p < 12; ++p) {
    if (!inChord[p] || Get_bNatural(p)) continue;
    const int lo = normalize(p - 1);
    const int hi = normalize(p + 1);
    // A letter already carrying the right sign wins, then a free lower letter as a sharp, then the
    // upper as a flat. F with F#, no signs in force, finds F taken and writes Gb; C, C# and D
    // leave no letter free, so C carries both.
    if (letterFree[lo] && oldAccidentals[lo] == GP_ACCID_SHARP) markInUse(p, lo, GP_ACCID_SHARP);
    else if (letterFree[hi] && oldAccidentals[hi] == GP_ACCID_FLAT) markInUse(p, hi, GP_ACCID_FLAT);
    else if (letterFree[lo]) markInUse(p, lo, GP_ACCID_SHARP);
    else if (letterFree[hi]) markInUse(p, hi, GP_ACCID_FLAT);
    else {
      // Both letters are taken by naturals of the chord: the sharp shares the lower one, whose
      // natural must then be shown.
      spelledAs[p] = lo;
      printAccidental[p] = GP_ACCID_SHARP;
      printAccidental[lo] = GP_ACCID_NATURAL;
      newAccidentals[lo] = GP_ACCID_NATURAL;
    }
  }
  // This chord's signs become the starting point for the next chord in the bar.
  oldAccidentals = newAccidentals;
  // A printed sign marks its letter in every octave, so that getNote can repeat the sign where the
  // reader has not yet seen it.
  for (int p = 0; p < 12; ++p)
    if (inChord[p] && printAccidental[p] != GP_ACCID_NONE) naSetAll(s_sznotes_sharp[spelledAs[p]]);
}

bool GpAccidentals::getNote(int iPitch, std::string& szStep, int& iAlter, int& iOctave, gpAccid& eAccidental) {
  const int p = normalize(iPitch);
  if (!inChord[p]) return false;
  szStep = std::string(1, s_sznotes_sharp[spelledAs[p]][0]);
  iOctave = iPitch / 12 - 1;
  // Measured from the chosen letter: 61 on C gives 61 - 0 - 60 = 1, and 66 on G gives 66 - 7 - 60
  // = -1.
  iAlter = iPitch - spelledAs[p] - 12 * (iPitch / 12);
  eAccidental = static_cast<gpAccid>(printAccidental[p]);
  const int n = Get_iNeighbour(p);
  const bool bUnpaired = !inChord[n] || spelledAs[n] != spelledAs[p];
  // The sign now stands in this octave, so its mark goes. If two pitches share the letter the mark
  // stays, as one sign does not settle both.
  if (eAccidental != GP_ACCID_NONE && bUnpaired) naReset(szStep, iOctave);
  if (getAccPrnt(szStep) > 0 && !repeatSameLetter && bUnpaired && !repeatUnpairedLetter) eAccidental = GP_ACCID_NONE;
  if (eAccidental != GP_ACCID_NONE) {
    countAccPrnt(szStep, eAccidental);
    return true;
  }
  // After C# in octave 4, a C# in octave 5 needs no sign by the bar's state, but its mark is still
  // set, so the sharp is printed once more and the mark cleared.
  if (naGet(szStep, iOctave)) {
    eAccidental = static_cast<gpAccid>(newAccidentals[spelledAs[p]]);
    naReset(szStep, iOctave);
  }
  return true;
}

// True when the pitch and its neighbour are both in the chord on one letter, so each needs its own
// sign.
bool GpAccidentals::mustPrntAllAcc(int iPitchClass) const {
  const int p = normalize(iPitchClass);
  const int n = Get_iNeighbour(p);
  return inChord[n] && spelledAs[n] == spelledAs[p];
}

int GpAccidentals::getAccPrnt(const std::string& szLetter) const {
  const int iLetter = Get_iLetter(szLetter);
  return iLetter < 0 ? 0 : accidentalsPrinted[iLetter];
}

void GpAccidentals::countAccPrnt(const std::string& szLetter, gpAccid eAccidental) {
  const int iLetter = Get_iLetter(szLetter);
  if (iLetter >= 0 && eAccidental != GP_ACCID_NONE) ++accidentalsPrinted[iLetter];
}

int GpAccidentals::naSo2i(const std::string& szLetter, int iOctave) {
  const int iLetter = Get_iLetter(szLetter);
  // The highest index is 6 + 70 = 76, the last of the 77 cells. Bad input maps to 0, which stays
  // in bounds but is also the cell of A in octave 0.
  return iLetter < 0 || iOctave < 0 || iOctave > 10 ? 0 : iLetter + iOctave * 7;
}

void GpAccidentals::naSetAll(const std::string& szLetter) {
  for (int iOctave = 0; iOctave <= 10; ++iOctave) letterMarked[naSo2i(szLetter, iOctave)] = true;
}

void GpAccidentals::naReset(const std::string& szLetter, int iOctave) { letterMarked[naSo2i(szLetter, iOctave)] = false; }

bool GpAccidentals::naGet(const std::string& szLetter, int iOctave) const { return letterMarked[naSo2i(szLetter, iOctave)]; }

void GpAccidentals::naResetAll() { letterMarked.fill(false); }

// The step must match a table name exactly, so "Cb" or "E#" gives -1. The alteration is added to
// whatever the name already says: "Db" with -1 would be lowered twice.
int GpAccidentals::sao2Pitch(const std::string& szStep, int iAlter, int iOctave) {
  int iIndex = -1;
  for (int zi = 0; zi < 12; ++zi)
    if (szStep == s_sznotes_sharp[zi] || szStep == s_sznotes_flat[zi]) iIndex = zi;
  return iIndex < 0 ? -1 : iIndex + iAlter + iOctave * 12 + 12;
}
