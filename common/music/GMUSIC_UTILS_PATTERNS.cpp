// Names of the step-grid rows with the percussion key of each drum row, step states and the search
// for the run of steps that makes one note, and the names of the built-in drum, chord and melody
// patterns, rhythm styles, arpeggiators, orders, progressions with their degrees, and presets.
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

using qvMusicNames::At;

namespace {

// One drum row: its two names and the note it plays. The row's position in the table is its
// qvPatternTrack value.
struct qvPatternRow {
  const wchar_t* wszLong;
  const wchar_t* wszShort;
  int iKey;  // General MIDI percussion key
};

// The order must follow qvPatternTrack, since names and keys are read by its value. Row 0 doubles
// as the fallback for a track out of range in Get_eNote_PatternTrack.
const qvPatternRow kPatternTracks[QV_PATTERNTRACK_COUNT] = {
    {L"Closed Hi-Hat", L"CH", 42}, {L"Open Hi-Hat", L"OH", 46}, {L"Ride Cymbal", L"RC", 51},
    {L"Crash Cymbal", L"CC", 49},  {L"Hand Clap", L"HC", 39},   {L"High Tom-Tom", L"HT", 50},
    {L"Mid Tom-Tom", L"MT", 47},   {L"Low Tom-Tom", L"LT", 43}, {L"Snare Drum", L"SN", 38},
    {L"Rim Shot", L"RS", 40},      {L"Kick Drum", L"KD", 36},   {L"Accent", L"AC", 35},
};

// Rows of the chord-pattern and melody-rhythm grids; rows from 3 on are unused.
const wchar_t* const kChordPatternRows[3][2] = {{L"Presence", L"PR"}, {L"Degree", L"RO"}, {L"Velocity", L"VE"}};
// Velocity and degree stand in the opposite order to the chord grid: row 1 is the degree there and
// the velocity here. A row number therefore means nothing without knowing which grid it belongs
// to.
const wchar_t* const kMelodyRhythmRows[3][2] = {{L"State", L"ST"}, {L"Velocity", L"VE"}, {L"Degree", L"RO"}};

// Shared by both grids, which reuse qvPatternTrack as a plain row number. The parameter is a
// reference to a 3 by 2 array, so a table of another shape does not compile. Row 2 in short form
// gives VE for the chord grid and RO for the melody grid; row 5 gives XX for either, and a value
// outside the enum gives an empty text.
std::wstring GridRow(const wchar_t* const (&wszRows)[3][2], qvPatternTrack eTrack, bool bShort) {
  if (eTrack < 0 || eTrack >= QV_PATTERNTRACK_COUNT) return L"";
  if (eTrack >= 3) return bShort ? L"XX" : L"Unused";
  return wszRows[eTrack][bShort ? 1 : 0];
}

// The position is the state's value. The same texts serve for writing a state and for reading it
// back, so changing one also changes what Get_eRhythmState accepts.
const wchar_t* const kRhythmStates[QV_RHYTHMSTATE_COUNT] = {L"off", L"on", L"sustain"};

// The same names come back for other values (files keep the values apart by number).
const wchar_t* const kDrumsPatterns[QV_DRUMSPATTERN_COUNT][2] = {
    {L"Unassigned", L"Unassigned"},
    {L"Pop Count", L"Count"},
    {L"Rock Verse", L"Verse"},
    {L"Rock Closed Hi Hat", L"Closed Hi Hat"},
    {L"Rock Ride Cymbal 01", L"Ride Cymbal 01"},
    {L"Rock Ride Cymbal 02", L"Ride Cymbal 02"},
    {L"Rock Ride Quiet", L"Ride Quiet"},
    {L"Rock Fill", L"Fill"},
    {L"Rock Song End", L"Song End"},
    {L"Country 1st Half", L"1st Half"},
    {L"Country 2nd Half", L"2nd Half"},
    {L"Rock Johnny B", L"Johnny B"},
    {L"Techno 1st Half", L"1st Half"},
    {L"Techno 2nd Half", L"2nd Half"},
    {L"HipHop 1st Half", L"1st Half"},
    {L"HipHop 2nd Half", L"2nd Half"},
    {L"HipHop 1st Half", L"1st Half"},
    {L"HipHop 2nd Half", L"2nd Half"},
    {L"HipHop Pattern", L"Pattern"},
    {L"HipHop With Fill", L"With Fill"},
    {L"Reaggea 1st Half", L"1st Half"},
    {L"Reaggea Alt 2nd Half", L"Alt 2nd Half"},
    {L"Reaggea Alt 2nd Half", L"Alt 2nd Half"},
    {L"User", L"User"},
};

// Get_eRhythmStyle compares against these exact spellings, apart from case and outer blanks, so an
// edited name no longer matches text written with the old one.
const wchar_t* const kRhythmStyles[QV_RHYTHMSTYLE_COUNT] = {L"Pop",    L"Rock",    L"Metal",   L"Dance", L"Techno",
                                                            L"Hiphop", L"Reaggea", L"Country", L"Blues", L"Jazz"};

// The degrees are kept as a text of their own and are not cut from the long name. A changed
// progression has to be edited in both places where the long name spells it out.
struct qvProgressionRow {
  const wchar_t* wszLong;
  const wchar_t* wszShort;
  const wchar_t* wszDegrees;
};

// The long names keep their inner runs of blanks: they line up in a fixed-width list.
const qvProgressionRow kProgressionRows[QV_CHORDPROGRESSION_COUNT] = {
    {L"Major Minor 1 : I - IV - V - V", L"Major Minor 1", L"I - IV - V - V"},
    {L"Major Minor 2 : I - I - IV - V", L"Major Minor 2", L"I - I - IV - V"},
    {L"Sensitive Female: vi - IV - I - V", L"Sensitive Female", L"vi - IV - I - V"},
    {L"Major Minor 3 : I - IV - I - V", L"Major Minor 3", L"I - IV - I - V"},
    {L"Major Minor 4 : I - IV - V", L"Major Minor 4", L"I - IV - V"},
    {L"Major Minor 5 : I - IV - V - IV", L"Major Minor 5", L"I - IV - V - IV"},
    {L"Major Minor 6 : I - V - vi - IV", L"Major Minor 6", L"I - V - vi - IV"},
    {L"Major Minor 7 : I - V - IV - V", L"Major Minor 7", L"I - V - IV - V"},
    {L"Major Minor 8 : I - vi - ii - V", L"Major Minor 8", L"I - vi - ii - V"},
    {L"Major Minor 9 : I - vi - IV - V", L"Major Minor 9", L"I - vi - IV - V"},
    {L"8 Bar Blues A1", L"8 Bar Blues 1", L"I - I - I - I"},
    {L"8 Bar Blues A2", L"8 Bar Blues 2", L"IV - IV - I - I"},
    {L"8 Bar Blues A3", L"8 Bar Blues 3", L"V - IV - I - I"},
    {L"12 Bar Blues B1", L"12 Bar Blues 1", L"I - IV - I - I"},
    {L"12 Bar Blues B3", L"12 Bar Blues 3", L"V - V - I - I"},
    {L"12 Bar Blues B1", L"12 Bar Blues 1", L"I - IV - I - I"},
    {L"16 Bar Blues B3", L"16 Bar Blues", L"V - V - I - I"},
    {L"Blue Modal 1  : I - bIII - IV", L"Blue Modal 1", L"I - bIII - IV"},
    {L"Blue Modal 2  : I - bIII - IV - bVI", L"Blue Modal 2", L"I - bIII - IV - bVI"},
    {L"Blue Modal 3  : I - bIII - IV - bVI - bVII", L"Blue Modal 3", L"I - bIII - IV - bVI - bVII"},
    {L"Blue Modal 4  : I - bIII - bVII - IV", L"Blue Modal 4", L"I - bIII - bVII - IV"},
    {L"Blue Modal 5  : I - bIII - bVII - bVI", L"Blue Modal 5", L"I - bIII - bVII - bVI"},
    {L"Blue Modal 6  : I - IV - bIII - bVII", L"Blue Modal 6", L"I - IV - bIII - bVII"},
    {L"Blue Modal 7  : i - bVI - bIII - bVII", L"Blue Modal 7", L"i - bVI - bIII - bVII"},
    {L"Blue Modal 8  : I - bVI - IV", L"Blue Modal 8", L"I - bVI - IV"},
    {L"Blue Modal 9  : I - bVI - IV - bIII - bVII", L"Blue Modal 9", L"I - bVI - IV - bIII - bVII"},
    {L"Blue Modal 10 : I - bVI - bVII", L"Blue Modal 10", L"I - bVI - bVII"},
    {L"Blue Modal 11 : I - bVII - IV", L"Blue Modal 11", L"I - bVII - IV"},
    {L"Blue Modal 12 : I - bVII - IV - V", L"Blue Modal 12", L"I - bVII - IV - V"},
    {L"Blue Modal 13 : I - bVII - IV - bVI", L"Blue Modal 13", L"I - bVII - IV - bVI"},
    {L"Blue Modal 14 : I - bVII - bVI - bVII", L"Blue Modal 14", L"I - bVII - bVI - bVII"},
    {L"Mixed 1       : i - iv - bVI - V", L"Mixed 1", L"i - iv - bVI - V"},
    {L"Mixed 2       : I - IV - V - bVII", L"Mixed 2", L"I - IV - V - bVII"},
    {L"Other 1       : I - II - IV", L"Other 1", L"I - II - IV"},
    {L"User", L"User", L"User"},
};

// Null stands for a value outside the table, and both callers test for it. The pointer goes into a
// static table, so nobody frees it.
const qvProgressionRow* Progression(qvChordProgression e) {
  return e >= 0 && e < QV_CHORDPROGRESSION_COUNT ? &kProgressionRows[e] : nullptr;
}

}  // namespace

std::wstring QvMusicUtils::Get_wszPatternTrack(qvPatternTrack eTrack, bool bShort) {
  if (eTrack < 0 || eTrack >= QV_PATTERNTRACK_COUNT) return L"";
  return bShort ? kPatternTracks[eTrack].wszShort : kPatternTracks[eTrack].wszLong;
}

// Only the long names are compared, and the second parameter is ignored. A null text is read as
// empty. Anything unknown comes back as the closed hi-hat, so a caller cannot tell a failed search
// from a real match by the result alone.
qvPatternTrack QvMusicUtils::Get_ePatternTrack(const wchar_t* wszText, bool) {
  std::wstring wszName = qvMusicNames::Lowered(wszText ? wszText : L"");
  for (int v = 0; v < QV_PATTERNTRACK_COUNT; ++v)
    if (qvMusicNames::Lowered(kPatternTracks[v].wszLong) == wszName) return qvPatternTrack(v);
  return QV_PATTERNTRACK_CLOSED_HIHAT;
}

// A track out of range still gives a note, the key of row 0, which is 42. The kick drum, row 10,
// gives 36.
qvNote QvMusicUtils::Get_eNote_PatternTrack(qvPatternTrack eTrack) {
  if (eTrack < 0 || eTrack >= QV_PATTERNTRACK_COUNT) return qvNote(kPatternTracks[0].iKey);
  return qvNote(kPatternTracks[eTrack].iKey);
}

// The instrument has no influence: every chord instrument gets the same three row names.
std::wstring QvMusicUtils::Get_wszChordPatternTrack(qvChordInstrument, qvPatternTrack eTrack, bool bShort) {
  return GridRow(kChordPatternRows, eTrack, bShort);
}

std::wstring QvMusicUtils::Get_wszMelodyRhythmTrack(qvPatternTrack eTrack, bool bShort) {
  return GridRow(kMelodyRhythmRows, eTrack, bShort);
}

std::wstring QvMusicUtils::Get_wszRhythmState(qvRhythmState eState) { return At(kRhythmStates, eState); }

// Returns false for an unknown name and then leaves *peState as it was. peState may be null when
// only the validity of the text matters.
bool QvMusicUtils::Get_eRhythmState(const wchar_t* wszText, qvRhythmState* peState) {
  int iFound = qvMusicNames::Find(qvMusicNames::LoweredTrimmed(wszText), kRhythmStates);
  if (iFound < 0) return false;
  if (peState) *peState = qvRhythmState(iFound);
  return true;
}

// Finds the next note at or after ziStep: an ON step plus the SUSTAIN steps directly behind it.
// All positions count from 1 and ziLast is inclusive. For on, sustain, sustain, off, on, a start
// at 1 gives 1 to 3, and a start at 4 gives 5 to 5. A second ON ends the run before it and begins
// its own, so two ON steps in a row are two notes.
bool QvMusicUtils::Find_ziRunMinMax(unsigned& ziStep, const std::vector<qvRhythmState>& veStates, int& ziFirst,
                                    int& ziLast) {
  unsigned nSteps = static_cast<unsigned>(veStates.size());
  // Step 0 is raised to 1, because p is unsigned and p - 1 would otherwise wrap to a huge index. A
  // SUSTAIN with no ON before it in the searched range is passed over like an off step.
  unsigned p = ziStep < 1 ? 1 : ziStep;
  while (p <= nSteps && veStates[p - 1] != QV_RHYTHMSTATE_ON) ++p;
  // No note is left, which is also the result for an empty grid. ziStep moves past the end so that
  // a loop running while it is at most the step count stops; ziFirst and ziLast keep their old
  // values.
  if (p > nSteps) {
    ziStep = nSteps + 1;
    return false;
  }
  // Since q counts from 1, veStates[q] is the step after q. The bound is tested first, so a run
  // reaching the last step ends there without reading beyond the vector.
  unsigned q = p;
  while (q < nSteps && veStates[q] == QV_RHYTHMSTATE_SUSTAIN) ++q;
  ziFirst = static_cast<int>(p);
  ziLast = static_cast<int>(q);
  // ziStep rests on the last step of the run, not behind it, so the caller must add 1 before the
  // next call. Without that, a note of a single step would be found again and again.
  ziStep = q;
  return true;
}

// The short names leave out the style, so 1st Half stands for country, techno and hip-hop patterns
// alike. They suit a list already grouped by style but do not identify a pattern.
std::wstring QvMusicUtils::Get_wszDrumsPattern(qvDrumsPattern ePattern, bool bShort) {
  return At(kDrumsPatterns, ePattern, bShort);
}

// One call yields one value, yet some names stand at two positions: HipHop 1st Half is both 14 and
// 16. Going from value to name and back can therefore end at a different value. On failure
// *pePattern is unchanged.
bool QvMusicUtils::Get_eDrumsPattern(const wchar_t* wszText, qvDrumsPattern* pePattern) {
  int iFound = qvMusicNames::Find(qvMusicNames::LoweredTrimmed(wszText), kDrumsPatterns, false);
  if (iFound < 0) return false;
  if (pePattern) *pePattern = qvDrumsPattern(iFound);
  return true;
}

std::wstring QvMusicUtils::Get_wszChordPattern(qvChordPattern ePattern) {
  // The position is the enum value, so a new name belongs where its enumerator stands. The 2X
  // names repeat the order of the 1X names seven places later: Up 1X is 1 and Up 2X is 8. If the
  // enum grows without a new name here, the last entry is a null pointer and the compiler does not
  // object.
  static const wchar_t* const s_kNames[QV_CHORDPATTERN_COUNT] = {
      L"Unassigned",   L"Up 1X",         L"Down 1X",      L"Alberti 1X", L"Pedal Low 1X", L"Pedal High 1X",
      L"Low Down 1X",  L"High Up 1X",    L"Up 2X",        L"Down 2X",    L"Alberti 2X",   L"Pedal Low 2X",
      L"Pedal High 2X", L"Low Down 2X",  L"High Up 2X",   L"All 2",      L"All 4",        L"All 8",
      L"All 16",       L"Edge 2",        L"Edge 4",       L"Edge 8",     L"Edge 16"};
  return At(s_kNames, ePattern);
}

std::wstring QvMusicUtils::Get_wszMelodyRhythm(qvMelodyRhythm eRhythm) {
  // The three names that follow a drum row stand together at 9 to 11, in the order kick, snare,
  // closed hi-hat. That is not the order of the drum rows, so one cannot be computed from the
  // other by an offset.
  static const wchar_t* const s_kNames[QV_MELODYRHYTHM_COUNT] = {
      L"Unassigned",     L"1 Stroke",        L"Equals 2",        L"Equals 4",
      L"Equals 8",       L"Equals 16",       L"1 Short 1 Long",  L"2 Short 1 Long",
      L"3 Short 1 Long", L"Sync Drums Kick", L"Sync Drums Snare", L"Sync Drums ClosedHat",
      L"User"};
  return At(s_kNames, eRhythm);
}

std::wstring QvMusicUtils::Get_wszMelodyPitch(qvMelodyPitch ePitch) {
  // Unlike the chord patterns and melody rhythms, this list has no unassigned entry: value 0 is
  // already a real choice, Root.
  static const wchar_t* const s_kNames[QV_MELODYPITCH_COUNT] = {
      L"Root",        L"Root Octave",         L"Root 5th",            L"Root 5th b7",          L"Root 5th 6",
      L"Guitar Chord Notes", L"Keyboard Chord Notes", L"Vox Melody Doubling", L"Lead Melody Doubling"};
  return At(s_kNames, ePitch);
}

std::wstring QvMusicUtils::Get_wszRhythmStyle(qvRhythmStyle eStyle) { return At(kRhythmStyles, eStyle); }

// Follows the same contract as Get_eRhythmState: false for an unknown name, the output written
// only on success, and a null output allowed.
bool QvMusicUtils::Get_eRhythmStyle(const wchar_t* wszText, qvRhythmStyle* peStyle) {
  int iFound = qvMusicNames::Find(qvMusicNames::LoweredTrimmed(wszText), kRhythmStyles);
  if (iFound < 0) return false;
  if (peStyle) *peStyle = qvRhythmStyle(iFound);
  return true;
}

std::wstring QvMusicUtils::Get_wszArpeggiator(qvArpeggiator eArpeggiator) {
  static const wchar_t* const s_kNames[QV_ARPEGGIATOR_COUNT] = {L"None", L"Up", L"Down", L"Up and Down",
                                                                L"Down and Up"};
  return At(s_kNames, eArpeggiator);
}

std::wstring QvMusicUtils::Get_wszOrder(qvOrder eOrder) {
  static const wchar_t* const s_kNames[QV_ORDER_COUNT] = {L"None",    L"Lowest",    L"Middle Low",  L"Middle High",
                                                          L"Highest", L"Multi All", L"Multi Edges", L"Multi Center"};
  return At(s_kNames, eOrder);
}

std::wstring QvMusicUtils::Get_wszProgressionMethod(qvProgressionMethod eMethod, bool bShort) {
  // Column 0 holds the long name and column 1 the short one. Both sit in one row, so a method
  // cannot get the short name of another.
  static const wchar_t* const s_kNames[QV_PROGRESSIONMETHOD_COUNT][2] = {
      {L"Circle of fifths", L"5th"},     {L"Ascending base lines", L"Up"}, {L"Descending base lines", L"Down"},
      {L"Static base lines", L"Still"},  {L"Chord substitution", L"Subt"}, {L"Chord quality changes", L"Qual"},
      {L"The blues", L"Blues"},          {L"Borrowed chords", L"Borr"},    {L"Partial progressions", L"Part"},
      {L"Middle chords first", L"Mid"},  {L"The reverse", L"Rev"},         {L"Combination", L"Comb"}};
  return At(s_kNames, eMethod, bShort);
}

std::wstring QvMusicUtils::Get_wszChordNotation(qvChordNotation eNotation, bool bShort) {
  static const wchar_t* const s_kNames[QV_CHORDNOTATION_COUNT][2] = {{L"Degree - IV///", L"Degree"},
                                                                     {L"Names - Am///", L"Names"}};
  return At(s_kNames, eNotation, bShort);
}

// The long form carries the padding for the fixed-width list, while the short form has none and
// suits a narrow place. A value outside the table gives an empty text.
std::wstring QvMusicUtils::Get_wszChordProgression(qvChordProgression eProgression, bool bShort) {
  const qvProgressionRow* pRow = Progression(eProgression);
  if (!pRow) return L"";
  return bShort ? pRow->wszShort : pRow->wszLong;
}

// For the blues rows this is the only source of the degrees, as their long names do not spell them
// out: 8 Bar Blues A1 gives I - I - I - I. The User row gives the word User, so code that splits
// the text into degrees has to handle that row separately.
std::wstring QvMusicUtils::Get_wszChordProgressionDegrees(qvChordProgression eProgression) {
  const qvProgressionRow* pRow = Progression(eProgression);
  return pRow ? pRow->wszDegrees : L"";
}

std::wstring QvMusicUtils::Get_wszMusicPreset(qvMusicPreset ePreset) {
  static const wchar_t* const s_kNames[QV_MUSICPRESET_COUNT] = {
      L"Unassigned",  L"Elect Gtr On Strings", L"Alberti KB On Bass", L"FingerPick Gtr On Piano", L"Rock Elecric",
      L"Dance",       L"Hip Hop",              L"Jazz Acoustic",      L"Jazz Electric",           L"User"};
  return At(s_kNames, ePreset);
}

std::wstring QvMusicUtils::Get_wszMusicPresetValue(qvMusicPresetValue eValue) {
  static const wchar_t* const s_kNames[QV_MUSICPRESETVALUE_COUNT] = {
      L"Pattern A Panel", L"Pattern B Panel", L"Pattern A Fill", L"Pattern B Fill",
      L"Bank",            L"Program",         L"Volume",         L"Pan"};
  return At(s_kNames, eValue);
}
