// The tablature model a Guitar Pro file is read into before it becomes notation: tracks of bars and
// beat columns (a fret and an effect per string), their durations, bars, voices, beams and
// spelling, and the accidental tracker that spells a column's pitches under a key signature.
// Durations count ticks, 120 a quarter note; string 0 is the lowest; a fret code of 255 is no
// note and 254 a dead note.
// Implemented in GGENERIC_UIFILEIO_GPTAB.cpp (columns, bars, voices, beams, bar rebuilding and edits)
// and GGENERIC_UIFILEIO_GPTAB_ACCIDENTALS.cpp (GpAccidentals).
// Threads: plain values; whoever owns a track uses it from one thread.
//
// Sections:
// ---- Accidentals ----
// ---- Columns and bars ----
// ---- Tracks ----
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

// ---- Accidentals ---------------------------------------------------------------------------------

// The sign printed before a note: none, natural, sharp, flat.
enum gpAccid : int { GP_ACCID_NONE = 0, GP_ACCID_NATURAL = 1, GP_ACCID_SHARP = 2, GP_ACCID_FLAT = 3 };

// Spells the pitches of one chord after another as a five-line staff shows them: which letter each
// pitch is written with and which sign must be printed, given the key and the signs already
// printed in the bar. Pitch classes are taken 0 to 11 (0 = C).
class GpAccidentals {
public:
  GpAccidentals();
  // A key outside -7 (seven flats) to 7 (seven sharps) is 0.
  void setKeySig(int iKey);
  int getKeySig() const { return keySig; }
  // The start of a bar: each letter carries the key's accidental.
  void resetToKeySig();
  void startChord();
  void addPitch(int iPitch);
  void calcChord();
  // The letter ("A" to "G"), alteration (-1, 0, +1), octave and sign of one pitch of the chord;
  // false when its pitch class is not in the chord.
  bool getNote(int iPitch, std::string& szStep, int& iAlter, int& iOctave, gpAccid& eAccidental);
  bool mustPrntAllAcc(int iPitchClass) const;
  int getAccPrnt(const std::string& szLetter) const;
  void countAccPrnt(const std::string& szLetter, gpAccid eAccidental);

  static int normalize(int iPitch);
  // Letter + octave x 7 for a letter A to G and an octave 0 to 10, else 0.
  static int naSo2i(const std::string& szLetter, int iOctave);
  // The pitch of a spelled note ("C", 1, 4 and "Db", 0, 4 are 61), or -1 for an unknown step.
  static int sao2Pitch(const std::string& szStep, int iAlter, int iOctave);
  void naSetAll(const std::string& szLetter);
  void naReset(const std::string& szLetter, int iOctave);
  bool naGet(const std::string& szLetter, int iOctave) const;
  void naResetAll();

  static const char* const s_sznotes_sharp[12];
  static const char* const s_sznotes_flat[12];
  static const int s_nKeySigTab[7];

  bool repeatSameLetter;
  bool repeatUnpairedLetter;

private:
  void markInUse(int iPitchClass, int iNatural, gpAccid eAccidental);
  static bool Get_bNatural(int iPitchClass);
  static int Get_iNeighbour(int iPitchClass);

  int keySig;
  std::array<int, 12> oldAccidentals;
  std::array<int, 12> newAccidentals;
  std::array<bool, 12> letterFree;
  std::array<bool, 12> inChord;
  std::array<int, 12> spelledAs;
  std::array<int, 12> printAccidental;
  std::array<int, 7> accidentalsPrinted;
  std::array<bool, 77> letterMarked;
};

// ---- Columns and bars ----------------------------------------------------------------------------

constexpr int kGpStrings = 12;

// The beam codes of one voice in one column: "n" none, "s" start, "c" continue, "e" end, "f" a
// forward hook, "b" a backward hook, one per beam level.
struct GpVoiceBeam {
  int iValue0 = 0;
  int iValue1 = 0;
  std::array<char, 3> acBeams{{'n', 'n', 'n'}};
};

// One beat of a track: its length and, per string, a fret, an effect and the spelling.
class GpTabColumn : public boost::enable_shared_from_this<GpTabColumn> {
public:
  enum : int { kTie = 1, kDotted = 2, kPalmMute = 4, kTriplet = 8 };
  // The length with dot and triplet applied.
  std::uint16_t fullDuration() const;
  // The base length and the dot and triplet flags for a length; 120 without flags when no standard
  // value, dotted or triplet, matches.
  void setFullDuration(std::uint16_t nLength);
  int effectFlags() const { return columnFlags & ~(kDotted | kTriplet); }
  void clearStrings();

  std::uint16_t baseDuration = 120;
  std::array<std::uint8_t, kGpStrings> stringFrets{};
  std::array<std::uint8_t, kGpStrings> stringEffects{};
  int columnFlags = 0;
  std::array<std::uint8_t, kGpStrings> stringVoices{};
  std::array<char, kGpStrings> stringSteps{};
  std::array<std::int8_t, kGpStrings> stringAlters{};
  std::array<std::uint8_t, kGpStrings> stringOctaves{};
  std::array<int, kGpStrings> stringAccidentals{};
  std::array<GpVoiceBeam, 2> voiceBeams;
};

// A bar: where its columns start, its meter and the file's key byte.
class GpTabBar : public boost::enable_shared_from_this<GpTabBar> {
public:
  int startColumn = 0;
  std::uint8_t timeNumerator = 0;
  std::uint8_t timeDenominator = 0;
  std::int16_t keyByte = 0;
};

// ---- Tracks --------------------------------------------------------------------------------------

enum gpTrackMode : int { GP_TRACKMODE_DEFAULT = 0 };

// One instrument of a tablature: its strings and tuning, MIDI set-up, bars and columns, and the
// analyses a five-line staff of it needs (voices, note values, beams, spelling).
class GpTabTrack : public boost::enable_shared_from_this<GpTabTrack> {
public:
  GpTabTrack(gpTrackMode eMode, const std::string& szName, std::uint8_t nChannel, int iBank, std::uint8_t nPatch,
             std::uint8_t nStrings, std::uint8_t nFrets);

  static bool isExactNoteDur(int nTicks);
  int trackDuration() const;
  int findCStart(int nTime, int& nOffset) const;
  int findCEnd(int nTime, int& nOffset) const;
  int barNr(int ziColumn) const;
  int lastColumn(int ziBar) const;
  bool barStatus(int ziBar) const;
  std::uint16_t currentBarDuration() const;
  std::uint16_t maxCurrentBarDuration() const;
  bool showBarSig(int ziBar) const;
  void updateXB();
  bool isRingingAt(int ziString, int ziColumn) const;
  int noteNrCols(int ziColumn, int ziString) const;
  std::uint16_t noteDuration(int ziColumn, int ziString) const;
  bool hasMultiVoices() const;
  void calcVoices();
  bool getNoteTypeAndDots(int ziColumn, int iVoice, int& nType, int& nDots, bool& bTriplet) const;
  void calcBeams();
  void calcStepAltOct();
  void arrangeBars();
  void addNewColumn(const GpTabColumn& column, int nLength, bool& bTie);
  void insertColumn(int nColumns);
  int insertColumn(int nStart, int nEnd);
  void splitColumn(int ziColumn, int nLength);
  void removeColumn(int nColumns);
  int addFX(std::uint8_t nCode);

  std::vector<boost::shared_ptr<GpTabColumn>> tabColumns;
  std::vector<boost::shared_ptr<GpTabBar>> tabBars;
  std::uint8_t stringCount;
  std::uint8_t fretCount;
  std::array<std::uint8_t, kGpStrings> openStrings{};
  std::uint8_t midiChannel;
  int midiBank;
  std::uint8_t midiPatch;
  std::string trackName;
  int cursorColumn = 0;
  int cursorBar = 0;
  int cursorString = 0;
  gpTrackMode trackMode;

private:
  int Get_nBarLength(int ziBar) const;
  bool mustBreakBeam(int ziBar, int ziColumn) const;
  char beamL1(int iVoice, int ziColumn, int ziBar) const;
  char beamL2plus(int iVoice, int ziColumn, int ziBar, int iLevel) const;
  bool Get_bAnyFret(int ziColumn) const;
  int Get_nTypeOr480(int ziColumn, int iVoice) const;
};

// Makes a vector of tracks, bars or columns hold n elements, new ones with their defaults.
void ResizeVector(std::vector<boost::shared_ptr<GpTabTrack>>& vspTracks, std::size_t n);
void ResizeVector(std::vector<boost::shared_ptr<GpTabBar>>& vspBars, std::size_t n);
void ResizeVector(std::vector<boost::shared_ptr<GpTabColumn>>& vspColumns, std::size_t n);
