// The notes on the guitar's and the bass's frets (their open strings are their instrument rows'),
// the named guitar tunings, equal-tempered fret positions along a neck, and the names of chord
// shapes, fingers, hands and strokes.
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

#include <algorithm>

using qvMusicNames::At;

namespace {

// The open strings are the guitar's and the bass's rows'.
const QvStrings& Guitar() { return QvInstrumentKind::Of(QV_INSTRUMENT_GUITAR).strings; }
const QvStrings& Bass() { return QvInstrumentKind::Of(QV_INSTRUMENT_BASS).strings; }

struct qvTuningRow {
  const wchar_t* wszName;
  int iDelta[QV_GUITAR6STRING_COUNT];  // semitones added to each standard open string, lowest first
};

// The drop tunings lower the whole guitar to the named note on the low string, which sits a whole
// tone below the next: Drop C is C G C F A D, Drop D1 the Drop D tuning an octave down.
const qvTuningRow kTunings[QV_GUITARTUNING_COUNT] = {
    {L"Standard", {0, 0, 0, 0, 0, 0}},
    {L"Lower E Flat", {-1, -1, -1, -1, -1, -1}},
    {L"Lower D", {-2, -2, -2, -2, -2, -2}},
    {L"Lower D Flat", {-3, -3, -3, -3, -3, -3}},
    {L"Lower C", {-4, -4, -4, -4, -4, -4}},
    {L"Lower B", {-5, -5, -5, -5, -5, -5}},
    {L"Lower B Flat", {-6, -6, -6, -6, -6, -6}},
    {L"Lower A", {-7, -7, -7, -7, -7, -7}},
    {L"Lower A Flat", {-8, -8, -8, -8, -8, -8}},
    {L"Lower G", {-9, -9, -9, -9, -9, -9}},
    {L"Lower G Flat", {-10, -10, -10, -10, -10, -10}},
    {L"Lower F", {-11, -11, -11, -11, -11, -11}},
    {L"Octave", {-12, -12, -12, -12, -12, -12}},
    {L"Higher F", {1, 1, 1, 1, 1, 1}},
    {L"Higher G Flat", {2, 2, 2, 2, 2, 2}},
    {L"Higher G", {3, 3, 3, 3, 3, 3}},
    {L"Higher A Flat", {4, 4, 4, 4, 4, 4}},
    {L"Higher A", {5, 5, 5, 5, 5, 5}},
    {L"Higher B Flat", {6, 6, 6, 6, 6, 6}},
    {L"Higher B", {7, 7, 7, 7, 7, 7}},
    {L"Drop D", {-2, 0, 0, 0, 0, 0}},
    {L"Drop D Flat", {-3, -1, -1, -1, -1, -1}},
    {L"Drop C", {-4, -2, -2, -2, -2, -2}},
    {L"Drop B", {-5, -3, -3, -3, -3, -3}},
    {L"Drop B Flat", {-6, -4, -4, -4, -4, -4}},
    {L"Drop A", {-7, -5, -5, -5, -5, -5}},
    {L"Drop A Flat", {-8, -6, -6, -6, -6, -6}},
    {L"Drop G", {-9, -7, -7, -7, -7, -7}},
    {L"Drop G Flat", {-10, -8, -8, -8, -8, -8}},
    {L"Drop F", {-11, -9, -9, -9, -9, -9}},
    {L"Drop E", {-12, -10, -10, -10, -10, -10}},
    {L"Drop E Flat", {-13, -11, -11, -11, -11, -11}},
    {L"Drop D1", {-14, -12, -12, -12, -12, -12}},
};

// 2^(1/12) / (2^(1/12) - 1) rounded: each fret takes 1/17.817 of the string left beyond it.
const float kFretRule = 17.817f;

}  // namespace

std::wstring QvMusicUtils::Get_wszGuitarChordShape(qvGuitarChordShape eShape) {
  static const wchar_t* const s_kNames[QV_GUITARCHORDSHAPE_COUNT] = {L"Open", L"E", L"A", L"G"};
  return At(s_kNames, eShape);
}

std::wstring QvMusicUtils::Get_wszFingering(qvFingering eFingering) {
  static const wchar_t* const s_kNames[QV_FINGERING_COUNT] = {L"None",          L"Thumb",   L"Index",
                                                              L"Middle Finger", L"Annular", L"Little Finger"};
  return At(s_kNames, eFingering);
}

std::wstring QvMusicUtils::Get_wszHand(qvHand eHand) {
  static const wchar_t* const s_kNames[QV_HAND_COUNT] = {L"Left", L"Right"};
  return At(s_kNames, eHand);
}

std::wstring QvMusicUtils::Get_wszStroke(qvStroke eStroke) {
  static const wchar_t* const s_kNames[QV_STROKE_COUNT] = {L"None", L"Down", L"Up"};
  return At(s_kNames, eStroke);
}

std::wstring QvMusicUtils::Get_wszGuitarTuning(qvGuitarTuning eTuning) {
  if (eTuning < 0 || eTuning >= QV_GUITARTUNING_COUNT) return L"";
  return kTunings[eTuning].wszName;
}

qvNote QvMusicUtils::Get_eGuitarStringNote(qvGuitar6String eString, unsigned nFret) {
  const int iOpen = eString >= 0 && eString < QV_GUITAR6STRING_COUNT ? Guitar().Get_iOpen(eString) : Guitar().Get_iOpen(0);
  return qvNote(iOpen + static_cast<int>(std::min(nFret, QV_STRING_FRETS)));
}

qvNote QvMusicUtils::Get_eBassStringNote(qvBassString eString, unsigned nFret) {
  const int iOpen = eString >= 0 && eString < QV_BASSSTRING_COUNT ? Bass().Get_iOpen(eString) : Bass().Get_iOpen(0);
  return qvNote(iOpen + static_cast<int>(std::min(nFret, QV_STRING_FRETS)));
}

// The kind's own strings, as its row gives them: none for a kind not played on a neck.
bool QvMusicUtils::Get_eStringedStringNote(qvInstrument eInstrument, int ziString, unsigned nFret, qvNote* peNote) {
  const QvStrings& strings = QvInstrumentKind::Of(eInstrument).strings;
  int nNote = 0;
  if (nFret > QV_STRING_FRETS || !strings.Get_nNote(ziString, nFret, &nNote)) return false;
  if (peNote) *peNote = qvNote(nNote);
  return true;
}

bool QvMusicUtils::Get_bTonicFretNote(int iString, int iFret, qvNote eNote) {
  if (iString < 1 || iString > QV_GUITAR6STRING_COUNT) return false;
  const int iSounding = Guitar().Get_iOpen(iString - 1) + iFret;
  return ((iSounding - eNote) % 12 + 12) % 12 == 0;
}

void QvMusicUtils::Get_veGuitarTuning(qvGuitarTuning eTuning, std::vector<qvNote>& veNotes) {
  if (eTuning < 0 || eTuning >= QV_GUITARTUNING_COUNT) eTuning = QV_GUITARTUNING_STANDARD;
  if (veNotes.size() < QV_GUITAR6STRING_COUNT) veNotes.resize(QV_GUITAR6STRING_COUNT);
  for (int s = 0; s < QV_GUITAR6STRING_COUNT; ++s) veNotes[s] = qvNote(Guitar().Get_iOpen(s) + kTunings[eTuning].iDelta[s]);
}

void QvMusicUtils::Get_vfFretPositions(unsigned nPositions, float fStart, float fEnd, unsigned ziIndex,
                                       std::vector<float>& vfWork, std::vector<float>& vfPositions) {
  if (vfPositions.size() < nPositions + 1) vfPositions.resize(nPositions + 1);
  if (vfWork.size() < nPositions) vfWork.resize(nPositions);
  vfPositions[0] = fStart;
  if (nPositions == 0) return;
  double fLength = static_cast<double>(fEnd) - fStart;
  double fRemaining = fLength;
  for (unsigned i = 0; i < nPositions; ++i) {
    vfWork[i] = static_cast<float>(fEnd - fRemaining);
    fRemaining -= fRemaining / kFretRule;
  }
  double fLast = static_cast<double>(vfWork[nPositions - 1]) - fStart;
  for (unsigned i = 0; i < nPositions; ++i) {
    // A single position has nothing to stretch: it stays at the nut.
    double fStretched = fLast != 0.0 ? (vfWork[i] - fStart) / fLast * fLength : 0.0;
    vfPositions[i + 1] = static_cast<float>(fStart + fStretched);
  }
  if (ziIndex != 0 && ziIndex <= nPositions) {
    float fShift = vfPositions[ziIndex] - vfPositions[0];
    for (unsigned i = 0; i <= nPositions; ++i) vfPositions[i] -= fShift;
  }
}
