// QvMusicUtils, the static music-theory vocabulary of the program: notes and intervals, scale and
// chord formulas with chord recognition, their names and parsers, and keys on the circle of fifths.
// Sections below follow the source files: GMUSIC_UTILS_NOTES, GMUSIC_UTILS (scales, chords, names),
// GMUSIC_UTILS_CIRCLE; further sections (sequencing, guitar chords) go at the end.
#pragma once

#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"

#include <atomic>
#include <string>
#include <vector>

// Stored by number; the value is the row of the scale formula table.
enum qvScale : int {
  QV_SCALE_MAJOR = 0,
  QV_SCALE_MINOR = 1,
  QV_SCALE_HARMONIC_MINOR = 2,
  QV_SCALE_MELODIC_MINOR = 3,
  QV_SCALE_PENTATONIC_MAJOR = 4,
  QV_SCALE_PENTATONIC_MINOR = 5,
  QV_SCALE_PENTATONIC_BLUES = 6,
  QV_SCALE_PENTATONIC_NEUTRAL = 7,
  QV_SCALE_IONIAN = 8,
  QV_SCALE_AEOLIAN = 9,
  QV_SCALE_DORIAN = 10,
  QV_SCALE_MIXOLYDIAN = 11,
  QV_SCALE_PHRYGIAN = 12,
  QV_SCALE_LYDIAN = 13,
  QV_SCALE_LOCRIAN = 14,
  QV_SCALE_DIM_HALF = 15,
  QV_SCALE_DIM_WHOLE = 16,
  QV_SCALE_WHOLE = 17,
  QV_SCALE_AUGMENTED = 18,
  QV_SCALE_CHROMATIC = 19,
  QV_SCALE_ROUMANIAN_MINOR = 20,
  QV_SCALE_SPANISH_GYPSY = 21,
  QV_SCALE_BLUES = 22,
  QV_SCALE_DIATONIC = 23,
  QV_SCALE_DOUBLE_HARMONIC = 24,
  QV_SCALE_EIGHT_TONE_SPANISH = 25,
  QV_SCALE_ENIGMATIC = 26,
  QV_SCALE_LEADING_WHOLE_TONE = 27,
  QV_SCALE_LYDIAN_AUGMENTED = 28,
  QV_SCALE_NEAPOLITAN_MAJOR = 29,
  QV_SCALE_NEAPOLITAN_MINOR = 30,
  QV_SCALE_PELOG = 31,
  QV_SCALE_PROMETHEUS = 32,
  QV_SCALE_PROMETHEUS_NEAPOLITAN = 33,
  QV_SCALE_SIX_TONE_SYMMETRICAL = 34,
  QV_SCALE_SUPER_LOCRIAN = 35,
  QV_SCALE_LYDIAN_MINOR = 36,
  QV_SCALE_LYDIAN_DIMINISHED = 37,
  QV_SCALE_NINE_TONE = 38,
  QV_SCALE_AUXILIARY_DIMINISHED = 39,
  QV_SCALE_AUXILIARY_AUGMENTED = 40,
  QV_SCALE_AUXILIARY_DIMINISHED_BLUES = 41,
  QV_SCALE_MAJOR_LOCRIAN = 42,
  QV_SCALE_OVERTONE = 43,
  QV_SCALE_DIMINISHED_WHOLE_TONE = 44,
  QV_SCALE_PURE_MINOR = 45,
  QV_SCALE_DOMINANT_7TH = 46,
  QV_SCALE_COUNT = 47
};

// The value is the row of the chord formula table; files store the long name.
enum qvChord : int {
  QV_CHORD_MAJOR = 0,
  QV_CHORD_MINOR = 1,
  QV_CHORD_5 = 2,
  QV_CHORD_DOMINANT_7TH = 3,
  QV_CHORD_MAJOR_7TH = 4,
  QV_CHORD_MINOR_7TH = 5,
  QV_CHORD_MINOR_MAJOR_7TH = 6,
  QV_CHORD_SUS4 = 7,
  QV_CHORD_SUS2 = 8,
  QV_CHORD_MAJOR_6TH = 9,
  QV_CHORD_MINOR_6TH = 10,
  QV_CHORD_9 = 11,
  QV_CHORD_MINOR_9 = 12,
  QV_CHORD_MAJOR_9 = 13,
  QV_CHORD_MINOR_MAJOR_9 = 14,
  QV_CHORD_11 = 15,
  QV_CHORD_MINOR_11 = 16,
  QV_CHORD_MAJOR_11 = 17,
  QV_CHORD_MINOR_MAJOR_11 = 18,
  QV_CHORD_13 = 19,
  QV_CHORD_MINOR_13 = 20,
  QV_CHORD_MAJOR_13 = 21,
  QV_CHORD_MINOR_MAJOR_13 = 22,
  QV_CHORD_ADD9 = 23,
  QV_CHORD_MINOR_ADD9 = 24,
  QV_CHORD_6ADD9 = 25,
  QV_CHORD_MINOR_6ADD9 = 26,
  QV_CHORD_DOMINANT_7TH_ADD11 = 27,
  QV_CHORD_MAJOR_7TH_ADD11 = 28,
  QV_CHORD_MINOR_7TH_ADD11 = 29,
  QV_CHORD_MINOR_MAJOR_7TH_ADD11 = 30,
  QV_CHORD_DOMINANT_7TH_ADD13 = 31,
  QV_CHORD_MAJOR_7TH_ADD13 = 32,
  QV_CHORD_MINOR_7TH_ADD13 = 33,
  QV_CHORD_MINOR_MAJOR_7TH_ADD13 = 34,
  QV_CHORD_HALF_DIMINISHED = 35,  // m7b5
  QV_CHORD_7B5 = 36,
  QV_CHORD_AUGMENTED_7TH = 37,    // 7#5
  QV_CHORD_7B9 = 38,
  QV_CHORD_7SHARP9 = 39,
  QV_CHORD_7SHARP5B9 = 40,
  QV_CHORD_M7SHARP5 = 41,
  QV_CHORD_M7B9 = 42,
  QV_CHORD_9SHARP11 = 43,
  QV_CHORD_9B13 = 44,
  QV_CHORD_6SUS4 = 45,
  QV_CHORD_7SUS4 = 46,
  QV_CHORD_MAJOR_7TH_SUS4 = 47,
  QV_CHORD_9SUS4 = 48,
  QV_CHORD_MAJOR_9_SUS4 = 49,
  QV_CHORD_COUNT = 50
};

// Which chord tone is in the bass: the root, the first tone above it (the third), the second (the fifth).
enum qvInversion : int { QV_INVERSION_ROOT = 0, QV_INVERSION_FIRST = 1, QV_INVERSION_SECOND = 2 };

// The chord quality of a degree, and the family of chord types that goes with it.
enum qvVariant : int { QV_VARIANT_ALL = 0, QV_VARIANT_MAJOR = 1, QV_VARIANT_MINOR = 2, QV_VARIANT_DIMINISHED = 3 };

enum qvExtended : int {
  QV_EXTENDED_TRIAD = 0,
  QV_EXTENDED_SUS = 1,
  QV_EXTENDED_6TH = 2,
  QV_EXTENDED_7TH = 3,
  QV_EXTENDED_9TH = 4,
  QV_EXTENDED_11TH = 5,
  QV_EXTENDED_13TH = 6
};

// A chord formula as its stored entries (semitones above the root plus one) or as steps.
enum qvChordFormulaFormat : int { QV_CHORDFORMULA_ENTRIES = 0, QV_CHORDFORMULA_STEPS = 1 };

class QvMusicUtils {
public:
  // ---- Notes, octaves, accidentals, intervals (GMUSIC_UTILS_NOTES) --------------------------------

  // The sign switch: "♯"/"♭" when true, "#"/"b" when false, wherever chord and key names are built.
  // Atomic because names are built on the display-link and MIDI threads while the main thread flips it.
  static std::atomic<bool> m_bUnicode;

  // Sharp name of the pitch class ("C♯"), with the octave text appended when asked ("C♯4").
  static std::wstring Get_wszNote(qvNote eNote, bool bOctave, bool bUnicode);
  // Flat name ("D♭4"); natural notes as above.
  static std::wstring Get_wszNote_FLAT(qvNote eNote, bool bOctave, bool bUnicode);
  // Reads "C", "c#4", "Db4", " d♭4 ": a name without octave gives octave index 1 (12 to 23).
  // False, with the note untouched, when the text names no note (E#, H, C10).
  static bool Get_eNote(const std::wstring& wszText, qvNote* peNote);
  static std::wstring Get_wszOctave(qvOctave eOctave);
  static qvOctave Get_eOctave(qvNote eNote);
  // 12 x octave + (note mod 12) + 12, the octave being the shown number (4 for middle C).
  static qvNote NoteOctave_To_MidiNumber(qvNote eNote, int iOctave);
  static std::wstring Get_wszAccidental(qvAccidental eAccidental, bool bShort);
  static std::wstring Get_wszInterval(qvInterval eInterval, bool bShort);
  static int Get_nInterval(qvInterval eInterval);
  // |b - a| in semitones, not reduced to an octave.
  static qvInterval Get_eNoteInterval(qvNote eA, qvNote eB);
  static bool Get_bSameNotes(qvNote eA, qvNote eB);
  static bool Get_bTonicKeybedNote(qvNote eNote, qvNote eTonic);
  static qvPianoKey Get_ePianoKey(qvNote eNote);
  static bool Get_bSharp(qvNote eNote);
  // The note's pitch class in the bass register E1 (28) to D♯2 (39), raised by 12 x octaves.
  static qvNote Get_eBassNote(qvNote eNote, int iOctaves);
  // Equal temperament with A4 (69) at fReference Hz.
  static float GetNoteFrequency(qvNote eNote, float fReference);
  // The note 0 to 127 nearest the frequency at A4 = 440 Hz; nothing written for a null output.
  static void GetClosestNoteFromFrequency(float fFrequency, qvNote* peNote);

  // ---- Scales and chords: construction and recognition (GMUSIC_UTILS) -----------------------------

  // Writes the notes of the scale on the root (at most 12) and returns how many.
  static int Get_eScaleNotes(qvNote eRoot, qvScale eScale, qvNote* peNotes);
  // Appends the scale's row: 0, then the semitone steps.
  static void Get_nScaleFormula(qvScale eScale, std::vector<int>& vnFormula);
  // "C, D, E, F, G, A, B, C".
  static std::wstring Get_wszScaleNotes(qvNote eRoot, qvScale eScale);
  // Writes the root and the chord tones (at most 6) in the inversion and returns how many.
  static int Get_eChordNotes(qvNote eRoot, qvChord eChord, qvInversion eInversion, qvNote* peNotes);
  // Inverts the first three notes (two for a two-note chord): notes above 11 by moving the upper
  // ones down an octave, pitch classes by moving the lower ones up. In and out may be the same.
  static void InvertChordNotes(const qvNote* peNotesIn, int nNotes, qvInversion eInversion, qvNote* peNotesOut,
                               int* pziRootPosition = nullptr);
  // "E, G, (C)": with bMark the notes of the root's pitch class are put in parentheses.
  static std::wstring Get_wszChordNotes(qvNote eRoot, qvChord eChord, qvInversion eInversion, bool bMark);
  // Names the chord of two or more notes: the chord type that accounts for the most notes, then
  // the one with fewest chord tones missing, then the reading with the root (then the third, the
  // fifth) in the bass, then the lowest type. The root written is the lowest given note of the
  // root's pitch class; the inversion is read from the lowest note. False for fewer than two notes.
  static bool Find_eChordFromNotes_Single(const qvNote* peNotes, int nNotes, qvNote* peRoot, qvChord* peChord,
                                          qvInversion* peInversion);
  // Appends every (root, chord, inversion) that accounts for at least nMinimum of the notes, by
  // root (in the order the notes come) and then chord type. True when it appended any.
  static bool Find_eChordFromNotes_Multi(const qvNote* peNotes, int nNotes, int nMinimum,
                                         std::vector<qvNote>& veRoots, std::vector<qvChord>& veChords,
                                         std::vector<qvInversion>& veInversions);
  // Appends the stored entries (format 0) or the steps from the root (format 1).
  static void Get_nChordFormula(qvChord eChord, qvChordFormulaFormat eFormat, std::vector<int>& vnFormula);
  static std::wstring Get_wszChordFormula(qvChord eChord, qvChordFormulaFormat eFormat);
  // Appends the chord types of a quality, in value order.
  static void Get_eVariantChords(qvVariant eVariant, std::vector<qvChord>& veChords);
  static bool Get_bSameChords(qvChord eA, qvChord eB);
  static std::wstring Get_wszInversion(qvInversion eInversion);
  static std::wstring Get_wszVariant(qvVariant eVariant);
  static std::wstring Get_wszExtended(qvExtended eExtended);

  // ---- Scale and chord names and parsers (GMUSIC_UTILS) -------------------------------------------

  // Long form, or the symbol written after a root with bShort ("" for Major, "m7", "maj7").
  static std::wstring Get_wszScale(qvScale eScale, bool bShort);
  static std::wstring Get_wszChord(qvChord eChord, bool bShort);
  // Reads any long form, short form or alias, case ignored, except that a leading capital M not
  // followed by a letter means major as in chord symbols ("M7" is Major 7th, "m7" Minor 7th).
  static bool Get_eScale(const std::wstring& wszText, qvScale* peScale);
  static bool Get_eChord(const std::wstring& wszText, qvChord* peChord);
  static std::wstring Get_wszScaleName(qvNote eRoot, qvScale eScale, bool bShort, bool bBlank);
  // "C♯m7", "C♯ Minor 7th"; Major is the root alone. Signs follow m_bUnicode.
  static std::wstring Get_wszChordName(qvNote eRoot, qvChord eChord, bool bShort, bool bBlank);
  // "Bbmaj7": a root letter with an optional sign, then the name. The root (octave index 1) is
  // written when it parses, even if the name does not; true only when both parse.
  static bool Get_eNote_eScale(const std::wstring& wszText, qvNote* peNote, qvScale* peScale);
  static bool Get_eNote_eChord(const std::wstring& wszText, qvNote* peNote, qvChord* peChord);
  // Reserved: writes C Major whatever the text.
  static void Get_ScaleKey(const std::wstring& wszText, qvNote* peNote, qvScale* peScale);

  // ---- Keys, modes, degrees, circle of fifths (GMUSIC_UTILS_CIRCLE) -------------------------------

  // Long name; with bSign the sign form, ASCII or (bUnicode) Unicode.
  static std::wstring Get_wszTonic(qvTonic eTonic, bool bSign, bool bUnicode);
  static std::wstring Get_wszMode(qvMode eMode, bool bShort);
  // Tonic (sign form with bSignTonic, signs after m_bUnicode), a blank with bSpace, then the mode.
  static std::wstring Get_wszKeyName(qvTonic eTonic, qvMode eMode, bool bShortMode, bool bSpace, bool bSignTonic);
  static std::wstring Get_wszDegree(qvDegree eDegree, bool bShort);
  // The label of a circle position, sharp or flat spelt by the side of the key.
  static std::wstring Get_wszCircle(int ziPosition, qvTonic eKey);
  static std::wstring Get_wszCircleView(qvCircleView eView);
  static std::wstring Get_wszCadence(qvCadence eCadence);
  static std::wstring Get_wszMinorBias(qvMinorBias eBias);
  static std::wstring Get_wszConstraint(qvConstraint eConstraint);
  static bool Get_eTonic(const std::wstring& wszText, qvTonic* peTonic);
  static bool Get_eMode(const std::wstring& wszText, qvMode* peMode);
  static bool Get_eDegree(const std::wstring& wszText, qvDegree* peDegree);
  // "F# dorian", "C" (Major); the tonic may be written even when the mode fails.
  static bool Get_eTonic_eMode(const std::wstring& wszText, qvTonic* peTonic, qvMode* peMode);

  static qvNote Get_eTonic_To_eNote(qvTonic eTonic);
  // The usual key of a pitch class: the tonic on the circle (C, D♭, D, E♭, E, F, F♯, G, A♭, A, B♭, B).
  static qvTonic Get_eNote_To_eTonic(qvNote eNote);
  // Every tonic takes the position of its pitch class (C♯ that of D♭, C♭ that of B).
  static int Circle_eTonic_to_ziIndex(qvTonic eTonic);
  static qvTonic Circle_ziIndex_to_eTonic(int ziIndex);
  static int Circle_eDegree_to_ziCircleEntry(qvDegree eDegree, int ziTonicEntry, qvMode eMode);
  static qvDegree Circle_ziCircleEntry_to_eDegree(int ziEntry, int ziTonicEntry, qvMode eMode);
  static qvNote GetRelativeMinor(qvNote eNote);
  static qvNote GetRelativeMajor(qvNote eNote);

  // Root pitch class, candidate chords (those that stay in the key, main one first) and triad
  // quality of a degree; each output may be null.
  static void Circle_eKey_eDegree_to_eRootNote_eChord(qvTonic eTonic, qvMode eMode, qvDegree eDegree,
                                                      qvNote* peRoot, std::vector<qvChord>* pveChords,
                                                      qvVariant* peVariant);
  // Keeps the candidates whose notes all lie in the key (the first alone when none does).
  static void FilterDissonentChords(const std::vector<qvChord>& veCandidates, qvTonic eTonic, qvMode eMode,
                                    qvNote eRoot, std::vector<qvChord>& vePassed);
  // Appends degree, root pitch class and main chord of degrees I to VII.
  static void Get_eKeyChords(qvTonic eTonic, qvMode eMode, std::vector<qvDegree>& veDegrees,
                             std::vector<qvNote>& veRoots, std::vector<qvChord>& veChords);
  // A note as degree, octave index and accidental of the key, so that it follows a change of key.
  static void Set_eKeyIndependentNote(qvNote eNote, qvTonic eTonic, qvMode eMode, qvDegree* peDegree,
                                      qvOctave* peOctave, qvAccidental* peAccidental);
  static qvNote Get_eKeyIndependentNote(qvTonic eTonic, qvMode eMode, qvDegree eDegree, qvOctave eOctave,
                                        qvAccidental eAccidental);
  static bool Circle_RootNote_Key_to_eDegree(qvNote eNote, qvTonic eTonic, qvMode eMode, qvDegree* peDegree);
  // Pitch class of the major key holding most of the notes' pitch classes (lowest on a tie).
  static qvNote FindMajorKey(const qvNote* peNotes, int nNotes);
  static int Get_ziNashville(qvNote eNote, qvNote eTonic, qvScale eScale);
  static std::wstring Get_wszNashville(qvNote eNote, qvNote eTonic, qvScale eScale);
};
