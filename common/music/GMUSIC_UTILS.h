// QvMusicUtils, the static music vocabulary of the program: notes, intervals, scales, chords and
// keys; staff, durations, tempo and General MIDI; song structure, patterns and reference tables;
// guitar tunings and the chord generator; notation symbols and music-font glyphs. Each section
// below names the source file that holds it; the enums live in the GMUSIC_UTILS_*.h headers.
//
// Sections:
// ---- Notes, octaves, accidentals, intervals (GMUSIC_UTILS_NOTES.cpp) ----
// ---- Scales and chords: construction and recognition (GMUSIC_UTILS.cpp) ----
// ---- Scale and chord names and parsers (GMUSIC_UTILS.cpp) ----
// ---- Keys, modes, degrees, circle of fifths (GMUSIC_UTILS_CIRCLE.cpp) ----
// ---- Staff, durations, signatures, tempo (GMUSIC_UTILS_SEQ.cpp) ----
// ---- General MIDI, MIDI and devices (GMUSIC_UTILS_SEQ_MIDI.cpp) ----
// ---- Song-structure vocabulary (GMUSIC_UTILS_SONG.cpp) ----
// ---- Guitar strings, tunings and frets (GMUSIC_UTILS_GUITAR.cpp) ----
// ---- Guitar chord generator (GMUSIC_UTILS_GUITAR_CHORDS.cpp) ----
// ---- Patterns, progressions and presets (GMUSIC_UTILS_PATTERNS.cpp) ----
// ---- Reference-table vocabulary (GMUSIC_UTILS_TABLES.cpp) ----
// ---- Notation symbols and music-font glyphs (GMUSIC_UTILS_NOTATION.cpp) ----
#pragma once

#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_GUITAR_CHORDS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_TABLES.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <string>
#include <vector>

class QvItem;
class QvSection;
struct QvChordNote;
struct QvGtrChordState;

class QvMusicUtils {
public:
  // ---- Notes, octaves, accidentals, intervals (GMUSIC_UTILS_NOTES.cpp) ----------------------------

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

  // ---- Scales and chords: construction and recognition (GMUSIC_UTILS.cpp) -------------------------

  // Writes the notes of the scale on the root (at most 12) and returns how many.
  static int Get_eScaleNotes(qvNote eRoot, qvScale eScale, qvNote* peNotes);
  // Appends the scale's row: 0, then the semitone steps.
  static void Get_nScaleFormula(qvScale eScale, std::vector<int>& vnFormula);
  // "F, G, A, B♭, C, D, E, F": a seven-note scale takes each letter once, as its key signature
  // writes it; other scales follow their key (sharps in sharp keys, flats in flat keys). A root
  // given as a note takes the usual key of its pitch class (D♭ major, C♯ minor), a tonic its own
  // name (C♯ major ends on B♯).
  static std::wstring Get_wszScaleNotes(qvNote eRoot, qvScale eScale);
  static std::wstring Get_wszScaleNotes(qvTonic eTonic, qvScale eScale);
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

  // ---- Scale and chord names and parsers (GMUSIC_UTILS.cpp) ---------------------------------------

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

  // ---- Keys, modes, degrees, circle of fifths (GMUSIC_UTILS_CIRCLE.cpp) ---------------------------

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
  // ---- Staff, durations, signatures, tempo (GMUSIC_UTILS_SEQ.cpp) ---------------------------------

  static std::wstring Get_wszStaff(qvStaff eStaff);
  static std::wstring Get_wszStaffType(qvStaffType eType);
  static std::wstring Get_wszStaffLine(qvStaffLine eLine);
  static std::wstring Get_wszStemDirection(qvStemDirection eDirection);
  static std::wstring Get_wszKeySignature(qvKeySignature eKey, bool bShort);
  // Trimmed, case ignored; long names first, then short ones ("Bb" is 9).
  static bool Get_eKeySignature(const wchar_t* wszText, qvKeySignature* peKey);
  static std::wstring Get_wszTimeSignature(qvTimeSignature eTime);
  // Trimmed, case ignored; the names have a blank each side of the slash ("3 / 4").
  static bool Get_eTimeSignature(const wchar_t* wszText, qvTimeSignature* peTime);
  static std::wstring Get_wszNoteDuration(qvNoteDuration eDuration, bool bShort);
  // Trimmed; only the short names "2" to "1/32".
  static bool Get_eNoteDuration(const wchar_t* wszText, qvNoteDuration* peDuration);
  static std::wstring Get_wszTuplet(qvTuplet eTuplet);
  static std::wstring Get_wszTupletNumber(qvTuplet eTuplet);
  static std::wstring Get_wszMeasureSize(qvMeasureSize eSize);
  static std::wstring Get_wszLedgerSpace(qvLedgerSpace eSpace);
  static std::wstring Get_wszGroupState(qvGroupState eState);
  // Case ignored, blanks not trimmed.
  static bool Get_eGroupState(const wchar_t* wszText, qvGroupState* peState);
  static std::wstring Get_wszBeamNumber(qvBeamNumber eNumber);
  static bool Get_eBeamNumber(const wchar_t* wszText, qvBeamNumber* peNumber);
  static std::wstring Get_wszMeter(int iNumerator, int iDenominator);

  static qvStaffType Get_eStaffType(qvStaff eStaff);
  static unsigned Get_nStringsForStaff(qvStaff eStaff);
  static unsigned Get_nStaffLines(qvStaff eStaff);
  // Bass clef below middle C, treble clef from it up.
  static qvStaff Get_eStaff(qvNote eNote);
  static float Get_fStaffCy(qvStaff eStaff, float fSize);
  // Ledger lines a position needs on a clef staff, negative below it; 0 on tablature.
  static int Get_nLedgerLines(qvStaffLine eLine, qvStaff eStaff);
  // A black key is written on the white key below it with a sharp, above it otherwise; notes off
  // the piano (below 21, above 108) are written on middle C.
  static qvStaffLine Get_eNote_To_eStaffLine(qvNote eNote, qvAccidental eAccidental);
  // The position of a note as the key spells it (a chromatic note by the nearer side of the
  // key's circle of fifths); notes off the piano are written on middle C.
  static qvStaffLine Get_eSpelledStaffLine(qvNote eNote, qvKeySignature eKey);
  static qvNote Get_eStaffLine_To_eNote(qvStaffLine eLine, qvKeySignature eKey);
  // The Y of a position on a clef staff; 0 on tablature or with fewer than two lines.
  static float Get_fStaffLinePosY(qvStaffLine eLine, qvStaff eStaff, const std::vector<float>& vfLines);
  // The Y of a note (clef staves: half a line distance per position from the bottom line, the
  // ledger count written) or of a string (tablature). Fewer positions than needed give 0.
  static float Get_fStaffPosY(qvNote eNote, unsigned ziString, qvStaff eStaff, qvAccidental eAccidental,
                              const std::vector<float>& vfLines, int* pnLedgers);
  static qvStemDirection Get_eStemDirection(qvNote eNote, unsigned ziString, qvStaff eStaff);

  static int Get_KeySignature_nAccidentals(qvKeySignature eKey, qvAccidental* peAccidental);
  // Appends the notes at which the signs stand (placement form) or that they sound, treble staff
  // or two octaves lower for every other kind.
  static void Get_KeySignature_eNotes(qvKeySignature eKey, qvStaff eStaff, bool bPlacement,
                                      qvAccidental* peAccidental, std::vector<qvNote>& veNotes);
  static void Get_nTimeSignature(qvTimeSignature eTime, unsigned* pnNumeratorDenominator);
  // A bar's length in beats (quarter notes): 4 in 4/4 and 2/2, 3 in 6/8, 1.5 in 3/8; 4 for no meter.
  static double Get_fBarBeats(qvTimeSignature eTime);
  // The beat groups a bar's beamed notes are gathered in, as lengths in beats from the bar's start,
  // as engravers (and MuseScore) beam them: compound meters by the dotted quarter (6/8 in threes),
  // 4/4 by the half bar (eighths in fours), 3/4 and 2/4 by the beat, 2/2 by the half, 5/8 and 7/8
  // in a three and twos.
  static std::vector<double> Get_vfBeamGroups(unsigned nNumerator, unsigned nDenominator);
  // Reserved: 4/4 whatever the text.
  static void Get_nMeter(const wchar_t* wszText, int* piNumerator, int* piDenominator);

  static double Get_fFractionDuration(qvNoteDuration eDuration);
  // Length in beats; a beat is a quarter note in every meter, as the sequencer and the score
  // readers count it, so the meter does not enter.
  static double Get_fNoteDuration(qvNoteDuration eDuration, int iBeatsPerBar, int iUnused);
  static double Get_fNoteDuration(qvNoteDuration eDuration, qvTimeSignature eTime);
  // MusicXML lengths: duration / divisions quarter notes, 0 for no divisions.
  static double Get_fDivisionsDuration(int nDivisions, int nDuration, int iUnused0, int iUnused1);
  static double Get_fDivisionsDuration(int nDivisions, int nDuration, qvTimeSignature eTime);
  static bool Get_bDotted(qvNoteDuration eDuration);
  static int Get_nBeamLines(qvNoteDuration eDuration);

  static int Get_nTuplet(qvTuplet eTuplet);
  // None for a count without a tuplet.
  static qvTuplet Get_eTuplet(int nCount);
  static float Get_fMeasureSize_t(qvMeasureSize eSize);
  static int Get_nLedgerSpace(qvLedgerSpace eSpace);

  // A tempo of 0 (or no samples) gives 0.
  static double Get_fBeats_From_fMSecs(double fMSecs, double fBpm);
  static double Get_fMSecs_From_fBeats(double fBeats, unsigned nBpm);
  static double Get_fBpm_From_AudioSamples(double fBeats, unsigned nSamples, int iSampleRate);
  static double Get_fBeats_From_ZuzaClock(const qvZuzaClock* pClock);
  static void Get_ZuzaClock_From_fBeats(double fBeats, qvZuzaClock* pClock);
  // Appends the slide's tempos (QV_BPM_MIN to QV_BPM_MAX) by tens and the nine tempos around the given one, sorts all descending and
  // gives the tempo's position (the size when it is not listed).
  static void Get_vnPopupBpmEntries(unsigned nBpm, std::vector<unsigned>& vnEntries, unsigned* pziIndex);

  // ---- General MIDI, MIDI and devices (GMUSIC_UTILS_SEQ_MIDI.cpp) ---------------------------------

  // Sounds outside 0 to 127 are named "" (menus ask one past the last).
  static std::wstring Get_wszGMSound(qvGMSound eSound);
  static std::wstring Get_wszGMCategory(qvGMCategory eCategory);
  static std::wstring Get_wszGMPercussion(qvGMPercussion ePercussion);
  // 8c + min(offset, 7); a negative offset gives the first sound.
  static qvGMSound Get_eGMSound_In_GMCategory(qvGMCategory eCategory, int iOffset);
  // Piano, no offset written, for a sound outside 0 to 127.
  static qvGMCategory Get_eGMCategory_From_GMSound(qvGMSound eSound, int* piOffset);
  static void Get_eGMCategoryRange(qvGMCategory eCategory, qvGMSound* peRange);
  static int Get_nGMSounds_In_eGMCategory(qvGMCategory eCategory);
  static std::wstring Get_wszMidiNameDoc(qvMidiNameDoc eDoc);
  // Case ignored, blanks not trimmed; 0 (GM) when the text names no document.
  static int Get_ziMidiNameDoc(std::wstring wszText);
  static std::wstring Get_wszMidiCommand(qvMidiCommand eCommand);
  static std::wstring Get_wszChannels(qvAudioChannels eChannels);
  static std::wstring Get_wszModulation(qvModulation eModulation);
  static std::wstring Get_wszSynth(qvSynth eSynth);
  static std::wstring Get_wszDeviceCo(qvDeviceCo eMaker);
  // Device numbers above 3 give device 3.
  static std::wstring Get_wszDeviceID(qvDeviceCo eMaker, unsigned nDevice);
  static std::wstring Get_wszPerfRightOrg(qvPerfRightOrg eOrg);
  static std::wstring Get_wszRecordingSource(qvRecordingSource eSource);
  static std::wstring Get_wszAudioInput(qvAudioInput eInput);
  static std::wstring Get_wszAudioOutput(qvAudioOutput eOutput);
  // Indexes above 16 give the last effect.
  static std::wstring Get_wszMixerEffect(unsigned ziEffect);
  static std::wstring Get_wszTrackFx(qvTrackFx eFx);
  static std::wstring Get_wszLatch(qvLatch eLatch);
  // Case ignored, blanks not trimmed; None with the flag cleared when nothing matches.
  static qvLatch Get_eLatch(const wchar_t* wszText, bool* pbFound);
  // ---- Song-structure vocabulary (GMUSIC_UTILS_SONG.cpp) ------------------------------------------

  // Long name, or the one-letter name with bShort.
  static std::wstring Get_wszSection(qvSection eSection, bool bShort);
  // Case ignored, whole text, no trimming; Intro when nothing matches (and *pbFound false).
  static qvSection Get_eSection(const std::wstring& wszText, bool bShort, bool* pbFound = nullptr);
  // Writes red, green, blue; the darker shade (each component less 0.4, clamped) when asked.
  static void Get_cSectionColor(qvSection eSection, double* pfColor, double* pfDarker = nullptr);
  // "0.000=V,0.330=C,0.660=B": keys with three decimals whatever the locale.
  static std::wstring Get_wszSectionMap(const qvSectionMap& mSections);
  // Adds the entries of the text to the map, a later key replacing an earlier one; pieces without
  // "=" are skipped, unknown names read as Intro. A piece whose position is no number is skipped
  // too, and the result is then false.
  static bool Get_SectionMap(const std::wstring& wszText, qvSectionMap& mSections);
  static std::wstring Get_wszInitialSectionSize(qvInitialSectionSize eSize);
  static int Get_nInitialSectionSize(qvInitialSectionSize eSize);
  // The section form ("V_C_V_C"), or the letter form ("ABAB") with bLetters.
  static std::wstring Get_wszSongStructure(qvSongStructure eStructure, bool bLetters);
  static qvSongStructure Get_eSongStructure(const std::wstring& wszText, bool bLetters);
  static std::wstring Get_wszSectionTrack(qvSectionTrack eTrack, bool bShort);
  // Reads the long names only, whatever the flag.
  static qvSectionTrack Get_eSectionTrack(const std::wstring& wszText, bool bShort);
  static std::wstring Get_wszChangeItem(qvChangeItem eItem);
  static qvChangeItem Get_eChangeItem(const std::wstring& wszText);
  static std::wstring Get_wszInstrument(qvInstrument eInstrument);
  static qvInstrument Get_eInstrument(const std::wstring& wszText);
  static std::wstring Get_wszChordInstrument(qvChordInstrument eInstrument, bool bShort);
  static int Get_nChordInstrumenStrings(qvChordInstrument eInstrument);
  static std::wstring Get_wszMelody(qvMelody eMelody, bool bShort);
  static std::wstring Get_wszChangeHandling(qvChangeHandling eHandling);
  static std::wstring Get_wszAlphanumericTarget(qvAlphanumericTarget eTarget);
  static std::wstring Get_wszConnectData(qvConnectData eData);
  static std::wstring Get_wszConnectSlot(qvConnectSlot eSlot);
  static std::wstring Get_wszIOSlot(qvIOSlot eSlot);
  static std::wstring Get_wszIOSide(qvIOSide eSide, bool bShort);
  static std::wstring Get_wsz2dInstrSource(qv2dInstrSource eSource);
  static std::wstring Get_wsz2dInstrDesign(qv2dInstrDesign eDesign);
  static std::wstring Get_wszLearningMap(qvLearningMap eTopic);
  static std::wstring Get_wszRhyme(qvRhyme eRhyme, bool bShort);
  // Reserved for the playable range of an instrument: true, nothing written.
  static bool GetInstrumentRange(qvInstrument eInstrument, qvNote* peRange);

  static qvSectionTrack Get_eChangeItem_to_eSectionTrack(qvChangeItem eItem);
  // The track a song item belongs to: a melody's by its kind, drums to Drums, a chord by its
  // instrument (a keyboard chord to Kb Chords, as the keyboard slot of a change), any other item
  // its generator track. Lyrics for an empty item.
  static qvSectionTrack Get_eChangeItem_to_eSectionTrack(const boost::shared_ptr<QvItem>& spItem);
  static qvItemType Get_eChangeItem_To_eItemType(qvChangeItem eItem);
  static qvMelody Get_eChangeItem_To_eMelody(qvChangeItem eItem);
  static qvChangeItem Get_eSectionTrack_to_eChangeItem(qvSectionTrack eTrack);
  static qvInstrument Get_eSectionTrack_To_eInstrument(qvSectionTrack eTrack);
  static qvSectionTrack Get_eInstrument_To_eSectionTrack(qvInstrument eInstrument);
  static qvChangeItem Get_eInstrument_To_eChangeItem(qvInstrument eInstrument);
  // The track of a notation staff follows the slide's instrument alone.
  static qvSectionTrack Get_eStaff_to_eSectionTrack(qvStaff eStaff, qvInstrument eInstrument);
  static qvSectionTrack Get_eMelody_To_eSectionTrack(qvMelody eMelody);
  static qvChangeItem Get_eMelody_To_eChangeItem(qvMelody eMelody);

  static bool Get_bNoteSectionTrackType(qvSectionTrack eTrack);
  static bool Get_bChordColumnType(qvSectionTrack eTrack);
  static bool Get_bTextColumnType(qvSectionTrack eTrack);
  static bool Get_bPatternColumnType(qvSectionTrack eTrack);
  static bool Get_bSliderColumnType(qvSectionTrack eTrack);

  // Icon numbers of the user interface's icon set.
  static int Get_ziSongIcon(const std::wstring& wszLetters, float* pfWidth);
  static int Get_ziGeneratorIcon(qvSectionTrack eTrack, bool bAlternate);
  static int Get_ziAudioIcon(bool bAlternate);
  static void Get_fVoxLineItemSize(qvSectionTrack eTrack, float* pfWidth, float* pfHeight);
  // Nothing written for an empty item.
  static void Get_fMicroIconSize(const boost::shared_ptr<QvItem>& spItem, float fScale, float* pfWidth,
                                 float* pfHeight, float* pfOffset);

  // Collecting items: each appends to vspItems, keeping what it holds, skips empty entries and
  // does nothing for an empty argument. A lyric line keeps one child list per section track, its
  // root of the track's number; the line's items of the track, in order.
  static void Collect_vItems(const boost::shared_ptr<QvItem>& spVoxLine,
                             std::vector<boost::shared_ptr<QvItem>>& vspItems, qvSectionTrack eTrack);
  // The items of the track of every lyric line of the section, line by line.
  static void Collect_vItems(const boost::shared_ptr<QvSection>& spSection,
                             std::vector<boost::shared_ptr<QvItem>>& vspItems, qvSectionTrack eTrack);
  // For every section of the slide in order (its section root): the section itself with
  // bSections (the track is not used), else the section's items of the track.
  static void Collect_vItems(const boost::shared_ptr<QvItem>& spSlide,
                             std::vector<boost::shared_ptr<QvItem>>& vspItems, bool bSections, qvSectionTrack eTrack);
  // ---- Guitar strings, tunings and frets (GMUSIC_UTILS_GUITAR.cpp) --------------------------------

  static std::wstring Get_wszGuitarChordShape(qvGuitarChordShape eShape);
  static std::wstring Get_wszFingering(qvFingering eFingering);
  static std::wstring Get_wszHand(qvHand eHand);
  static std::wstring Get_wszStroke(qvStroke eStroke);
  static std::wstring Get_wszGuitarTuning(qvGuitarTuning eTuning);
  static qvNote Get_eGuitarStringNote(qvGuitar6String eString, unsigned nFret);
  static qvNote Get_eBassStringNote(qvBassString eString, unsigned nFret);
  // Guitar strings 0 to 5 for the guitar, bass strings 0 to 3 for any other instrument, frets 0 to
  // 24; false, the note untouched, out of range.
  static bool Get_eStringedStringNote(qvInstrument eInstrument, int ziString, unsigned nFret, qvNote* peNote);
  // String numbered 1 (lowest) to 6.
  static bool Get_bTonicFretNote(int iString, int iFret, qvNote eNote);
  // Overwrites the first six entries (lowest string first); a shorter vector is grown to six.
  static void Get_veGuitarTuning(qvGuitarTuning eTuning, std::vector<qvNote>& veNotes);
  // nPositions frets from fStart to fEnd, equal-tempered and stretched so the last lands on the end;
  // entry 0 is the start. vfWork needs nPositions entries, vfPositions nPositions + 1 (both are
  // grown when shorter). With ziIndex the whole set moves so that entry ziIndex lies at the start.
  static void Get_vfFretPositions(unsigned nPositions, float fStart, float fEnd, unsigned ziIndex,
                                  std::vector<float>& vfWork, std::vector<float>& vfPositions);

  // ---- Guitar chord generator (GMUSIC_UTILS_GUITAR_CHORDS.cpp) ------------------------------------

  // Every standard-tuning fingering of a chord symbol ("C", "F#m7b5", "Dsus4/A"), one after another
  // in the style; an unreadable symbol gives its error line first. Each fingering sounds the
  // chord's tones and no other: the full ones come first, then those that leave out one tone as
  // guitarists do (the perfect fifth of a chord of four tones or more, or the third of one of five
  // or more). Under a slash the named bass is the lowest note. Each call keeps its own state, so
  // calls may overlap.
  static std::string GenChords_Guitar(std::string szChord, qvGtrChordDrawStyle eStyle);
  // The English ordinal suffix: "st", "nd", "rd", "th".
  static const char* GetRankSring(int n);

  // ---- Patterns, progressions and presets (GMUSIC_UTILS_PATTERNS.cpp) -----------------------------

  static std::wstring Get_wszPatternTrack(qvPatternTrack eTrack, bool bShort);
  // Case ignored, no trimming, long names only whatever the flag; Closed Hi-Hat when none matches.
  static qvPatternTrack Get_ePatternTrack(const wchar_t* wszText, bool bUnused);
  // The General MIDI percussion key the row plays.
  static qvNote Get_eNote_PatternTrack(qvPatternTrack eTrack);
  static std::wstring Get_wszChordPatternTrack(qvChordInstrument eInstrument, qvPatternTrack eTrack, bool bShort);
  static std::wstring Get_wszMelodyRhythmTrack(qvPatternTrack eTrack, bool bShort);
  static std::wstring Get_wszRhythmState(qvRhythmState eState);
  // Trimmed, case ignored.
  static bool Get_eRhythmState(const wchar_t* wszText, qvRhythmState* peState);
  // From the 1-based step onwards, the first "on" and the "sustain" steps right after it: true
  // with the run's first and last step and the step left on the last; false with the step past the
  // end when no "on" remains.
  static bool Find_ziRunMinMax(unsigned& ziStep, const std::vector<qvRhythmState>& veStates, int& ziFirst,
                               int& ziLast);
  static std::wstring Get_wszDrumsPattern(qvDrumsPattern ePattern, bool bShort);
  // Trimmed, case ignored, long names; a repeated name reads as its first value.
  static bool Get_eDrumsPattern(const wchar_t* wszText, qvDrumsPattern* pePattern);
  static std::wstring Get_wszChordPattern(qvChordPattern ePattern);
  static std::wstring Get_wszMelodyRhythm(qvMelodyRhythm eRhythm);
  static std::wstring Get_wszMelodyPitch(qvMelodyPitch ePitch);
  static std::wstring Get_wszRhythmStyle(qvRhythmStyle eStyle);
  static bool Get_eRhythmStyle(const wchar_t* wszText, qvRhythmStyle* peStyle);
  static std::wstring Get_wszArpeggiator(qvArpeggiator eArpeggiator);
  static std::wstring Get_wszOrder(qvOrder eOrder);
  static std::wstring Get_wszProgressionMethod(qvProgressionMethod eMethod, bool bShort);
  static std::wstring Get_wszChordNotation(qvChordNotation eNotation, bool bShort);
  static std::wstring Get_wszChordProgression(qvChordProgression eProgression, bool bShort);
  static std::wstring Get_wszChordProgressionDegrees(qvChordProgression eProgression);
  static std::wstring Get_wszMusicPreset(qvMusicPreset ePreset);
  static std::wstring Get_wszMusicPresetValue(qvMusicPresetValue eValue);

  // ---- Reference-table vocabulary (GMUSIC_UTILS_TABLES.cpp) ---------------------------------------

  static std::wstring Get_wszSlideTable(qvSlideTable eTable);
  static std::wstring Get_wszTableTonic(qvTableTonic eTonic);
  static std::wstring Get_wszTableMode(qvTableMode eMode);
  static std::wstring Get_wszTablePage(qvTablePage ePage);
  static std::wstring Get_wszTableSelect(qvTableSelect eSelect);
  static std::wstring Get_wszTableLineWidth(qvTableLineWidth eWidth);
  static std::wstring Get_wszTableDesign(qvTableDesign eDesign);
  static std::wstring Get_wszTableShape(qvTableShape eShape);
  static std::wstring Get_wszTableColor(qvTableColor eColor);
  static std::wstring Get_wszTableDegree(qvTableDegree eDegree);
  static std::wstring Get_wszTableRow(qvTableRow eRow);
  static std::wstring Get_wszTableChord(qvTableChord eChord);
  // Column 0 the function ("Dominant"), 1 the numeral, 2 the note in C.
  static std::wstring Get_wszDegree_ForTable(qvDegree eDegree, unsigned ziColumn);
  static qvTonic Get_eTableTonic_To_eTonic(qvTableTonic eTonic);
  static qvMode Get_eTableMode_To_eMode(qvTableMode eMode);
  // The first and last scale (chord) a formula page lists, and how many.
  static int Get_eScaleTablePage(qvTablePage ePage, qvScale* peFirst, qvScale* peLast);
  static int Get_eChordTablePage(qvTablePage ePage, qvChord* peFirst, qvChord* peLast);

  // ---- Notation symbols and music-font glyphs (GMUSIC_UTILS_NOTATION.cpp) -------------------------

  // The name, or with bShort the tablature text of a string technique (" " for the others).
  static std::wstring Get_wszNotationSymbol(qvNotationSymbol eSymbol, bool bShort);
  // The glyph's name, or with bCharacter the one-character string of its code point in the
  // shipped music font (QV_MUSIC_FONT_FILE).
  static std::wstring Get_wszSonaraChar(qvSonaraChar eChar, bool bCharacter);
  static std::wstring Get_wszNoteFX(qvNoteFX eFx, bool bShort);
  static std::wstring Get_wszGChordsChar(qvGChordsChar eChar);
  static std::wstring Get_wszSymbolType(qvSymbolType eType);
  static std::wstring Get_wszDynamics(qvDynamics eDynamics);
  static std::wstring Get_wszArticulation(qvArticulation eArticulation);
  static std::wstring Get_wszOrnament(qvOrnament eOrnament);
  static std::wstring Get_wszNotationRow(qvNotationRow eRow);
  static std::wstring Get_wszNoteSource(qvNoteSource eSource);
  static std::wstring Get_wszAutoNotation(qvAutoNotation eNotation);
  static std::wstring Get_wszNoteGroup(qvNoteGroup eGroup);
  // "note_" and the staff kind's word: "note_treble", "note_bass", "note_tab_4" ... "note_tab_8".
  static std::wstring Get_wszIOStaffNote(qvStaff eStaff);
  // The table value of a mark: levels up to 154 ("sfz"), the hairpins +16 and -16.
  static int Get_nDynamics_MidiVelocity(qvDynamics eDynamics);
  // What a mark makes of the velocity a note plays with: a level replaces it, a hairpin moves it,
  // None keeps it; the result is always a MIDI velocity, 1 to 127.
  static int Get_nDynamics_To_MidiVelocity(qvDynamics eDynamics, int nCurrentVelocity);
  // None gives the symbol None.
  static qvNotationSymbol Get_eDynamics_To_eNotationSymbol(qvDynamics eDynamics);
  static qvSymbolType Get_eNotationSymbol_To_eSymbolType(qvNotationSymbol eSymbol);
  static qvSonaraChar Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol eSymbol, qvStemDirection eStem);
  // The meter digit of min(n, 9).
  static qvSonaraChar Get_eSonaraChar_NUMBER(unsigned n);
  // The note symbol for type Note, the rest symbol for every other type.
  static qvNotationSymbol Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration eDuration, qvSymbolType eType);
  static qvNoteDuration Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol eSymbol);
  // The height factor with which a glyph of the type is placed: value is a qvNoteDuration for
  // notes and rests, a qvAccidental for accidentals.
  static float Get_NoteDuration_fyOffset_t(int iValue, qvSymbolType eType);
  // A note (type Note) or rest (any other type) icon in the rectangle, as music-font glyphs: the
  // staff lines under a whole or half rest, the glyph, and the dot of a dotted duration. The colour
  // is red, green, blue, alpha; a null colour or an unknown duration draws nothing. Selects the
  // music font for the call and restores the previous one.
  static void DrawIcon_GL_NOTE_REST(qvNoteDuration eDuration, qvSymbolType eType, const double* pfColor, float x1,
                                    float y1, float x2, float y2);
  // The augmentation dot right of a note glyph drawn in (x1, y1, x2, y2) at the font size, in the
  // font the caller selected (the music font). fHeightFactor, the glyph's own, is not used.
  static void Draw_GL_NOTE_DOT(float x1, float y1, float x2, float y2, const double* pfColor,
                               qvStemDirection eStem, float fFontSize, float fHeightFactor);

private:
  static bool GtrParse_Chord(QvGtrChordState& state);
  static int GtrParse_Mod(QvGtrChordState& state);
  static bool GtrGtrParse_Mods(QvGtrChordState& state);
  static int GtrParse_Base(QvGtrChordState& state);
  static int GtrParse_Note(QvGtrChordState& state);
  static bool GtrParse_Minor(QvGtrChordState& state);
  static int GtrParse_Number(QvGtrChordState& state);
  static std::string GtrGetNoteName(const QvGtrChordState& state, const QvChordNote& note);
  static bool GtrDoString(QvGtrChordState& state, int ziString);
  static bool GtrCompleteChord(QvGtrChordState& state, int nStrings);
  static int GtrLowestNote(const QvGtrChordState& state, int nStrings);
  static void GtrDrawChord(QvGtrChordState& state);
  static void GtrFlush_Print(QvGtrChordState& state);
  static void GtrDrawChord_ASCII(QvGtrChordState& state);
  static void GtrDrawChord_Tablature(QvGtrChordState& state, bool bFlush);
  static void GtrDrawChord_SingleLine(QvGtrChordState& state);
  static void GtrDrawChord_SingleLine_ChordPro(QvGtrChordState& state);
};
