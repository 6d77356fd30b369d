// Notes as MIDI numbers: their sharp and flat names and the note parser, octaves, accidentals,
// intervals, piano keys, the bass register and equal-temperament frequencies.
#include "music/GMUSIC_UTILS.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "images/QvUniDrawer_MUSIC.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cmath>
#include <cstdlib>
#include <locale>

// Turns note numbers into names, octaves, intervals, piano keys and frequencies, and parses names
// back into numbers. Names, note comparison and the bass register first reduce a note to its pitch
// class, 0 for C to 11 for B, which indexes the sharp and flat tables. The parser has no grammar
// of its own: it spells candidate notes with the same name methods and compares the results. The
// octave index is one higher than the printed octave, so note 60 has index 5 and prints as 4.
std::atomic<bool> QvMusicUtils::m_bUnicode{true};

namespace {

// Pitch class of any note, negative ones included.
int PitchClass(int iNote) { return ((iNote % 12) + 12) % 12; }

struct qvNoteNames {
  const wchar_t* wszAscii;
  const wchar_t* wszUnicode;
};

// Indexed by pitch class. The flat table must keep the same order, because the parser takes the
// matching position as the semitone above C.
const qvNoteNames* SharpNames() {
  static const qvNoteNames s_kNames[12] = {
      {L"C", L"C"},   {L"C#", L"C\u266F"}, {L"D", L"D"},   {L"D#", L"D\u266F"}, {L"E", L"E"},
      {L"F", L"F"},   {L"F#", L"F\u266F"}, {L"G", L"G"},   {L"G#", L"G\u266F"}, {L"A", L"A"},
      {L"A#", L"A\u266F"}, {L"B", L"B"}};
  return s_kNames;
}

const qvNoteNames* FlatNames() {
  static const qvNoteNames s_kNames[12] = {
      {L"C", L"C"},   {L"Db", L"D\u266D"}, {L"D", L"D"},   {L"Eb", L"E\u266D"}, {L"E", L"E"},
      {L"F", L"F"},   {L"Gb", L"G\u266D"}, {L"G", L"G"},   {L"Ab", L"A\u266D"}, {L"A", L"A"},
      {L"Bb", L"B\u266D"}, {L"B", L"B"}};
  return s_kNames;
}

std::wstring Lowered(std::wstring text) {
  boost::algorithm::to_lower(text, std::locale());
  return text;
}

// The C-1 based frequency of the 440 Hz tuning.
const double kFrequencyOfNote0 = 8.1758;

}  // namespace

// Note 61 has pitch class 1 and octave index 5, giving C#4. The octave text comes from
// Get_eOctave, which clamps at both ends.
std::wstring QvMusicUtils::Get_wszNote(qvNote eNote, bool bOctave, bool bUnicode) {
  const qvNoteNames& names = SharpNames()[PitchClass(eNote)];
  std::wstring wszName = bUnicode ? names.wszUnicode : names.wszAscii;
  if (bOctave) wszName += Get_wszOctave(Get_eOctave(eNote));
  return wszName;
}

std::wstring QvMusicUtils::Get_wszNote_FLAT(qvNote eNote, bool bOctave, bool bUnicode) {
  const qvNoteNames& names = FlatNames()[PitchClass(eNote)];
  std::wstring wszName = bUnicode ? names.wszUnicode : names.wszAscii;
  if (bOctave) wszName += std::to_wstring(eNote / 12 - 1);
  return wszName;
}

// Returns false and leaves *peNote untouched when nothing matches; peNote may be null to test a
// text only. Case and outer blanks are ignored. For Eb4 the digit gives base 12 * (4 + 1) = 60,
// and the flat name at k = 3 matches, so the result is 63.
bool QvMusicUtils::Get_eNote(const std::wstring& wszText, qvNote* peNote) {
  std::wstring wszName = boost::algorithm::trim_copy(wszText, std::locale());
  bool bOctave = wszName.size() > 1 && wszName.back() >= L'0' && wszName.back() <= L'9';
  // Without an octave digit the candidates are 12 to 23, so a plain C yields 12.
  int iBase = 12;
  if (bOctave) iBase = 12 * (QvStringConvert::StringToInt(std::wstring(1, wszName.back())) + 1);
  wszName = Lowered(wszName);
  for (int k = 0; k < 12; ++k) {
    qvNote eCandidate = qvNote(iBase + k);
    if (wszName == Lowered(Get_wszNote(eCandidate, bOctave, false)) ||
        wszName == Lowered(Get_wszNote(eCandidate, bOctave, true)) ||
        wszName == Lowered(Get_wszNote_FLAT(eCandidate, bOctave, false)) ||
        wszName == Lowered(Get_wszNote_FLAT(eCandidate, bOctave, true))) {
      if (peNote) *peNote = eCandidate;
      return true;
    }
  }
  return false;
}

std::wstring QvMusicUtils::Get_wszOctave(qvOctave eOctave) {
  if (eOctave < 0 || eOctave >= QV_OCTAVE_COUNT) return L"";
  return std::to_wstring(static_cast<int>(eOctave) - 1);
}

// Negative notes must leave before the division, which truncates toward zero and would give -13 a
// negative index. Notes from 132 up stay in the top octave.
qvOctave QvMusicUtils::Get_eOctave(qvNote eNote) {
  if (eNote <= -12) return QV_OCTAVE_MINUS1;
  if (eNote >= 132) return QV_OCTAVE_9;
  if (eNote < 0) return QV_OCTAVE_MINUS1;
  return qvOctave(eNote / 12);
}

// Any octave already in eNote is dropped: A as 9 or as 69, with octave 4, gives 48 + 9 + 12 = 69.
// Expects a non-negative note, since % keeps the sign.
qvNote QvMusicUtils::NoteOctave_To_MidiNumber(qvNote eNote, int iOctave) {
  return qvNote(12 * iOctave + eNote % 12 + 12);
}

std::wstring QvMusicUtils::Get_wszAccidental(qvAccidental eAccidental, bool bShort) {
  static const wchar_t* const s_kNames[QV_ACCIDENTAL_COUNT][2] = {
      {L"None", L"-"}, {L"Natural", L"..."},   {L"Flat", L"b"},
      {L"Sharp", L"#"}, {L"Double Flat", L"bb"}, {L"Double Sharp", L"x"}};
  if (eAccidental < 0 || eAccidental >= QV_ACCIDENTAL_COUNT) return L"";
  return s_kNames[eAccidental][bShort ? 1 : 0];
}

std::wstring QvMusicUtils::Get_wszInterval(qvInterval eInterval, bool bShort) {
  static const wchar_t* const s_kNames[QV_INTERVAL_COUNT][2] = {
      {L"Perfect Unison", L"P1"},   {L"Minor Second", L"m2"},  {L"Major Second", L"M2"},
      {L"Minor Third", L"m3"},      {L"Major Third", L"M3"},   {L"Perfect Fourth", L"P4"},
      {L"Augmented Fourth", L"A4"}, {L"Perfect Fifth", L"P5"}, {L"Minor Sixth", L"m6"},
      {L"Major Sixth", L"M6"},      {L"Minor Seventh", L"m7"}, {L"Major Seventh", L"M7"},
      {L"Perfect Octave", L"P8"}};
  if (eInterval < 0 || eInterval >= QV_INTERVAL_COUNT) return L"";
  return s_kNames[eInterval][bShort ? 1 : 0];
}

int QvMusicUtils::Get_nInterval(qvInterval eInterval) { return static_cast<int>(eInterval); }

// The distance has no direction and is not folded into one octave: 60 and 79 give 19, for which
// Get_wszInterval returns an empty text.
qvInterval QvMusicUtils::Get_eNoteInterval(qvNote eA, qvNote eB) { return qvInterval(std::abs(eB - eA)); }

bool QvMusicUtils::Get_bSameNotes(qvNote eA, qvNote eB) { return PitchClass(eA) == PitchClass(eB); }

bool QvMusicUtils::Get_bTonicKeybedNote(qvNote eNote, qvNote eTonic) { return Get_bSameNotes(eNote, eTonic); }

qvPianoKey QvMusicUtils::Get_ePianoKey(qvNote eNote) {
  if (QvUniDrawerMusic::Get_bSharp(eNote)) return QV_PIANOKEY_BLACK;
  return PitchClass(eNote) == 0 ? QV_PIANOKEY_C : QV_PIANOKEY_WHITE;
}

// The drawer's keyboards read the same table below this layer.
bool QvMusicUtils::Get_bSharp(qvNote eNote) { return QvUniDrawerMusic::Get_bSharp(eNote); }

qvNote QvMusicUtils::Get_eBassNote(qvNote eNote, int iOctaves) {
  // E1 to D#2: the four lowest strings of a bass guitar in standard tuning.
  int iPitchClass = PitchClass(eNote);
  // C to D# go up to 36 to 39 while E to B take 28 to 35, so the twelve pitch classes fill one
  // unbroken range. Any E gives 28, any D# gives 39.
  int iBass = iPitchClass <= 3 ? 36 + iPitchClass : 24 + iPitchClass;
  return qvNote(iBass + 12 * iOctaves);
}

float QvMusicUtils::GetNoteFrequency(qvNote eNote, float fReference) {
  if (fReference == 440.0f) {
    float fPower = std::pow(2.0f, static_cast<float>(eNote) / 12.0f);
    return static_cast<float>(kFrequencyOfNote0 * fPower);
  }
  // The factor is 1/32, five octaves down, which moves the reference from note 69 to note 9. With
  // 432 Hz, note 69 gives 13.5 * 2^5 = 432.
  return (fReference * 0.03125f) * std::pow(2.0f, static_cast<float>(eNote - 9) / 12.0f);
}

// Compares distances in hertz, not in semitones, and uses the 440 Hz tuning. On a tie the lower
// note stays, and if no note lies within 44000 Hz the result is 0.
void QvMusicUtils::GetClosestNoteFromFrequency(float fFrequency, qvNote* peNote) {
  if (!peNote) return;
  double fBest = 44000.0;
  int iBest = 0;
  for (int n = 0; n < 128; ++n) {
    double fDistance = std::fabs(fFrequency - kFrequencyOfNote0 * std::pow(2.0, n / 12.0));
    if (fDistance < fBest) {
      fBest = fDistance;
      iBest = n;
    }
  }
  *peNote = qvNote(iBest);
}
