// Step patterns: construction and copying, the grid, the notes of a drum grid, and the built-in
// pattern library with its 24 drum patterns, 13 melody rhythms, 23 chord patterns and 35 chord
// progressions.
//
// Sections:
// ---- Construction and copying ----
// ---- The grid ----
// ---- Notes of a drum grid ----
// ---- The library ----
// ---- Drum patterns ----
// ---- Melody rhythms ----
// ---- Chord patterns: a digit is an onset playing that note choice (qvOrder) ----
// ---- Chord progressions: a degree per change, "b" for a flat one ----
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS.h"

#include "geometry/GSITEM_MAKE.h"
#include "images/QvUniDrawer.h"

#include <algorithm>
#include <cstring>

// Steps live in a grid of rows, where column 0 of a row is a marker written when the row is set
// and the steps begin at column 1. What a row means depends on the pattern's use: drum tracks, or
// parallel data such as state, velocity and degree for the other uses. The first request for a
// library pattern builds all four kinds from text tables and keeps them in this shared store. The
// store is a heap array behind a reference and is not deleted here, so its patterns are not torn
// down with the static objects at exit.
std::array<std::vector<boost::shared_ptr<QvPattern>>, QV_PATTERNUSE_COUNT>& QvPattern::m_vspPatterns =
    *new std::array<std::vector<boost::shared_ptr<QvPattern>>, QV_PATTERNUSE_COUNT>();

namespace {
// Written into every step of row 2 of the melody and chord patterns; drum patterns take their
// velocity from the item's beat values instead.
constexpr std::uint8_t kLibraryVelocity = 128;
}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvPattern::QvPattern(qvDrumsPattern eValue, const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PATTERN) {
  // The enum type of the first argument picks the constructor and so the use; the name may be
  // null.
  Reset(QV_PATTERNUSE_DRUMS, eValue, wszName);
}

QvPattern::QvPattern(qvMelodyRhythm eValue, const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PATTERN) {
  Reset(QV_PATTERNUSE_MELODY, eValue, wszName);
}

QvPattern::QvPattern(qvChordPattern eValue, const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PATTERN) {
  Reset(QV_PATTERNUSE_CHORD, eValue, wszName);
}

QvPattern::QvPattern(qvChordProgression eValue, const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PATTERN) {
  Reset(QV_PATTERNUSE_PROGRESSION, eValue, wszName);
}

// The copy's item base is a new item's: only the pattern's own data is taken over.
QvPattern::QvPattern(const QvPattern& source) : QvItem(QV_ITEMTYPE_PATTERN) {
  // Reset gives the copy default beats, and CopyPatternValues does not replace them, so this
  // constructor alone does not carry over the source's time, duration or velocity. The value 0 is
  // a placeholder that the next call overwrites.
  Reset(source.m_eUse, 0, nullptr);
  CopyPatternValues(source);
}

// Only the pattern's own data is assigned. The target keeps its beats, so assigning a pattern to
// one placed at time 4 changes its steps but leaves it at time 4.
QvPattern& QvPattern::operator=(const QvPattern& source) {
  if (this != &source) CopyPatternValues(source);
  return *this;
}

// Compares use, the four kind values, grid and name. The screen box and the beats are left out, so
// two patterns that differ only in position or velocity count as equal.
bool QvPattern::Get_bSameValues(const QvPattern& other) const {
  return m_eUse == other.m_eUse && m_eDrumsPattern == other.m_eDrumsPattern && m_eMelodyRhythm == other.m_eMelodyRhythm &&
         m_eChordPattern == other.m_eChordPattern && m_eChordProgression == other.m_eChordProgression &&
         m_aSteps == other.m_aSteps && m_wszName == other.m_wszName;
}

// Shared by the copy constructor and the assignment, so a new data field has to be added here for
// both to carry it. The screen box is copied too, although Get_bSameValues ignores it.
void QvPattern::CopyPatternValues(const QvPattern& source) {
  m_wszName = source.m_wszName;
  m_eUse = source.m_eUse;
  m_eDrumsPattern = source.m_eDrumsPattern;
  m_eMelodyRhythm = source.m_eMelodyRhythm;
  m_eChordPattern = source.m_eChordPattern;
  m_eChordProgression = source.m_eChordProgression;
  m_aSteps = source.m_aSteps;
  m_bboxScreen = source.m_bboxScreen;
}

// Puts a pattern into its starting state for one use; the constructors rely on it to set every
// pattern field.
void QvPattern::Reset(qvPatternUse eUse, int iValue, const wchar_t* wszName) {
  m_eUse = eUse;
  // Only the value that belongs to eUse receives iValue; the other three become 0.
  // Reset(QV_PATTERNUSE_CHORD, 5, ...) gives chord pattern 5 and 0 for the rest. As 0 is also a
  // valid table index, m_eUse must be checked before any of the four is read.
  m_eDrumsPattern = static_cast<qvDrumsPattern>(eUse == QV_PATTERNUSE_DRUMS ? iValue : 0);
  m_eMelodyRhythm = static_cast<qvMelodyRhythm>(eUse == QV_PATTERNUSE_MELODY ? iValue : 0);
  m_eChordPattern = static_cast<qvChordPattern>(eUse == QV_PATTERNUSE_CHORD ? iValue : 0);
  m_eChordProgression = static_cast<qvChordProgression>(eUse == QV_PATTERNUSE_PROGRESSION ? iValue : 0);
  // A null name is stored as an empty one, because a wide string cannot be assigned from a null
  // pointer.
  m_wszName = wszName ? wszName : L"";
  // Clears the column 0 markers together with the steps, so no row counts as set until
  // SetPatternTrack runs.
  m_aSteps.fill(0);
  m_bboxScreen.Reset();
  // Must come before the assignments below, which set this item's own values on top of the general
  // initialisation.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  // The whole row of steps spans this duration: 8.0 over 16 steps makes each step 0.5 long in
  // GetPatternNotes.
  m_fBeat[QV_ITEMBEAT_DURATION] = 8.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}

boost::shared_ptr<QvItem> QvPattern::Get_spNewCopy() { return NewCopy_As<QvPattern>(); }

bool QvPattern::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvPattern>(spItem); }

// ---- The grid -----------------------------------------------------------------------------------

void QvPattern::SetPatternTrack(qvPatternTrack eRow, const std::uint8_t* pSteps) {
  // The unsigned conversion turns a negative row into a huge one, so the single upper bound check
  // below rejects it too.
  const unsigned ziRow = static_cast<unsigned>(eRow);
  if (ziRow >= kRows || !pSteps) return;
  // The marker is written whatever the steps hold, so a row of zeros is still a set row, unlike
  // one that was never filled.
  m_aSteps[ziRow * kColumns] = 1;
  // Reads exactly kSteps bytes, so the caller's array must be at least that long; it holds steps
  // only, without the marker.
  std::memcpy(&m_aSteps[ziRow * kColumns + 1], pSteps, kSteps);
}

// Cells are stored row after row. A position outside the grid reads as 0, which a caller cannot
// tell from a step that is off.
std::uint8_t QvPattern::Get_iCell(unsigned ziRow, unsigned ziColumn) const {
  return ziRow < kRows && ziColumn < kColumns ? m_aSteps[ziRow * kColumns + ziColumn] : 0;
}

// A position outside the grid is ignored. ziColumn counts the marker, so step 0 is column 1 and
// writing column 0 changes the marker itself. Writing a step does not mark its row.
void QvPattern::Set_iCell(unsigned ziRow, unsigned ziColumn, std::uint8_t iValue) {
  if (ziRow < kRows && ziColumn < kColumns) m_aSteps[ziRow * kColumns + ziColumn] = iValue;
}

// Points at the marker, not at the first step; steps start at the returned pointer plus 1. The
// memory belongs to the pattern, so the pointer must not outlive it.
const std::uint8_t* QvPattern::Get_pRow(unsigned ziRow) const {
  return ziRow < kRows ? &m_aSteps[ziRow * kColumns] : nullptr;
}

// Copies the grid as stored, markers included, so the buffer must hold kGridBytes and not just the
// steps. Set_ziSteps takes the same layout back, and a null buffer does nothing in either call.
void QvPattern::Get_ziSteps(std::uint8_t* pBuffer) const {
  if (pBuffer) std::memcpy(pBuffer, m_aSteps.data(), kGridBytes);
}

// Replaces the markers as well, so the buffer also decides which rows count as set.
void QvPattern::Set_ziSteps(const std::uint8_t* pBuffer) {
  if (pBuffer) std::memcpy(m_aSteps.data(), pBuffer, kGridBytes);
}

// Counts set rows, not sounding ones: a row whose steps are all 0 is included. With bWithoutAccent
// the count stops after the first kDrumRows rows.
unsigned QvPattern::Get_nStepRows(bool bWithoutAccent) const {
  const unsigned nRows = bWithoutAccent ? kDrumRows : kRows;
  unsigned n = 0;
  for (unsigned zi = 0; zi < nRows; ++zi)
    if (Get_bRowPresent(zi)) ++n;
  return n;
}

// Fills kColumns + 1 column edges as fractions of the width, so pfOut needs one entry more than
// there are columns. Column zi lies between entries zi and zi + 1.
void QvPattern::GetRowDistribution(float* pfOut, bool bLabels) {
  if (!pfOut) return;
  const float fLabel = bLabels ? 0.15f : 0.0f;
  // Sixteen steps have to fill what the label column leaves: 0.15 + 16 * 0.0531 = 0.9996 with
  // labels, 16 * 0.0625 = 1.0 without. Changing the label width means changing the step width with
  // it.
  const float fStep = bLabels ? 0.0531f : 0.0625f;
  pfOut[0] = 0.0f;
  // Entry 1 is the right edge of the label column. Without labels it is 0, which gives that column
  // no width.
  for (unsigned zi = 1; zi <= kColumns; ++zi) pfOut[zi] = fLabel + static_cast<float>(zi - 1) * fStep;
}

// Saves the same rectangle in the pattern's own box and, if the caller passes one, in a second
// box.
void QvPattern::Lay_OutScreenBox(float x1, float y1, float x2, float y2, QvBBox* pExtraBox) {
  QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, &m_bboxScreen, this);
  if (pExtraBox) QvUniDrawer::SaveScreenBBox(x1, y1, x2, y2, pExtraBox, this);
}

// ---- Notes of a drum grid -----------------------------------------------------------------------

// Unaccented steps sound at half the velocity, but only where the pattern has accents at all.
float QvPattern::Get_fStepVelocity(unsigned ziColumn) const {
  const float fVelocity = static_cast<float>(m_fBeat[QV_ITEMBEAT_VELOCITY]);
  // Testing the row and not its steps matters here: an accent row that is set but has no hits
  // halves every step, while a pattern without the row plays at full velocity.
  if (!Get_bRowPresent(kAccentRow)) return fVelocity;
  // With a pattern velocity of 100, an accented column gives 100 and any other gives 50.
  return Get_iCell(kAccentRow, ziColumn) ? fVelocity : 0.5f * fVelocity;
}

// Collects the drums that sound together at one step, in row order, and returns how many there
// are. Either array may be null; one that is passed needs room for up to kDrumRows entries.
unsigned QvPattern::Get_ePatternNotes_At_ziStep(unsigned ziStep, qvNote* peNotes, float* pfVelocities) const {
  // Steps count from 0 but column 0 is the marker, hence the shift by one.
  const unsigned ziColumn = ziStep + 1;
  if (ziColumn >= kColumns) return 0;
  unsigned n = 0;
  for (unsigned ziRow = 0; ziRow < kDrumRows; ++ziRow) {
    if (!Get_bRowPresent(ziRow) || !Get_iCell(ziRow, ziColumn)) continue;
    if (peNotes) peNotes[n] = QvMusicUtils::Get_eNote_PatternTrack(static_cast<qvPatternTrack>(ziRow));
    if (pfVelocities) pfVelocities[n] = Get_fStepVelocity(ziColumn);
    ++n;
  }
  return n;
}

// Lists the pattern's hits with start and end times and returns their number. Each array may be
// null, so a first call with four nulls gives the size to allocate. The order is row by row, not
// by time: callers that need time order must sort.
unsigned QvPattern::GetPatternNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities) const {
  const float fTime = static_cast<float>(m_fBeat[QV_ITEMBEAT_TIME]);
  // The cast makes this a float division. With time 4 and duration 8, a step lasts 0.5, so the hit
  // at k = 3 runs from 5.5 to 6.0.
  const float fStep = static_cast<float>(m_fBeat[QV_ITEMBEAT_DURATION]) / kSteps;
  unsigned n = 0;
  for (unsigned ziRow = 0; ziRow < kDrumRows; ++ziRow) {
    if (!Get_bRowPresent(ziRow)) continue;
    for (unsigned k = 0; k < kSteps; ++k) {
      if (!Get_iCell(ziRow, k + 1)) continue;
      if (peNotes) peNotes[n] = QvMusicUtils::Get_eNote_PatternTrack(static_cast<qvPatternTrack>(ziRow));
      if (pfStarts) pfStarts[n] = fTime + k * fStep;
      if (pfEnds) pfEnds[n] = fTime + (k + 1) * fStep;
      if (pfVelocities) pfVelocities[n] = Get_fStepVelocity(k + 1);
      ++n;
    }
  }
  return n;
}

// ---- The library --------------------------------------------------------------------------------

namespace {

// The tables spell a row as 16 step signs in groups of four, one group per beat (blanks ignored).
std::array<std::uint8_t, QvPattern::kSteps> Signs(const char* szRow, std::uint8_t (*Cell)(char)) {
  // Starts at zero, so a text with fewer than 16 signs leaves its last steps 0; signs beyond the
  // sixteenth are dropped by the loop condition.
  std::array<std::uint8_t, QvPattern::kSteps> aSteps{};
  unsigned zi = 0;
  for (const char* p = szRow; *p && zi < QvPattern::kSteps; ++p)
    if (*p != ' ') aSteps[zi++] = Cell(*p);
  return aSteps;
}

std::uint8_t HitCell(char c) { return c == 'x' ? 1 : 0; }
// A digit starts a note, "-" sustains it, "." is off.
std::uint8_t StateCell(char c) {
  // Only the fact that it is a digit counts here; DigitCell keeps its value for a separate row.
  if (c >= '0' && c <= '9') return QV_RHYTHMSTATE_ON;
  return c == '-' ? QV_RHYTHMSTATE_SUSTAIN : QV_RHYTHMSTATE_OFF;
}
// Signs that are not digits become 0, so "1-2-" gives 1, 0, 2, 0.
std::uint8_t DigitCell(char c) { return c >= '0' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0; }

// The cast serves only to reuse SetPatternTrack with its range check and marker. For patterns
// other than drums, ziRow is a plain row index and not a drum track.
void SetRow(QvPattern& pattern, unsigned ziRow, const std::array<std::uint8_t, QvPattern::kSteps>& aSteps) {
  pattern.SetPatternTrack(static_cast<qvPatternTrack>(ziRow), aSteps.data());
}

// Filling with 0 is not the same as leaving the row alone, because the row also gets its marker.
void SetConstantRow(QvPattern& pattern, unsigned ziRow, std::uint8_t iValue) {
  std::array<std::uint8_t, QvPattern::kSteps> aSteps;
  aSteps.fill(iValue);
  SetRow(pattern, ziRow, aSteps);
}

// ---- Drum patterns ----
const char* const kDrumRowNames[kDrumRows + 1] = {"CH", "OH", "RC", "CC", "HC", "HT", "MT", "LT", "SN", "RS", "KD", "AC"};
// Accents steps 0, 2, 4 and so on, so hits on the odd steps play at half velocity.
const char* const kDefaultAccents = "x.x. x.x. x.x. x.x.";

// szTrack must be one of kDrumRowNames; a null szTrack ends an entry's list of rows.
struct qvDrumRow {
  const char* szTrack;
  const char* szSteps;
};

struct qvDrumEntry {
  const wchar_t* wszName;
  bool bAccents;  // the default accent row, unless one is listed
  // Rows that an entry does not list are zero-initialised, and their null szTrack stops NewDrums.
  // "Fill" uses all seven and ends by the array's size instead.
  qvDrumRow aRows[7];
};

// The position in the table is the qvDrumsPattern value, so entries cannot be reordered on their
// own. Names such as "1stHalf" repeat, so a name does not identify a pattern.
const qvDrumEntry kDrums[QV_DRUMSPATTERN_COUNT] = {
    {L"Unassigned", false, {{"CH", ".... .... .... ...."}}},
    {L"Count", false, {{"CH", "x... x... x... x..."}}},
    {L"Verse", true, {{"CH", "x... x.x. x... x.x."}, {"OH", "..x. .... ..x. ...."}, {"SN", ".... x... .... x..."},
                      {"KD", "x.x. ..x. x.x. ..x."}}},
    {L"ClosedHi-Hat", true, {{"CH", "xxxx xxxx xxxx xxxx"}, {"SN", ".... x... .... x..."}, {"KD", "x.x. ..x. x.x. ..x."}}},
    {L"RideCymbal01", true, {{"RC", "x.x. x.x. x.x. x.x."}, {"SN", ".... x... .... x..."}, {"KD", "x.x. ..x. x.x. ..x."}}},
    {L"RideCymbal02", true, {{"RC", "x.x. x.xx x.x. x.xx"}, {"SN", ".... x... .... x..."}, {"KD", "x.x. ..x. x.x. ..x."}}},
    {L"RideQuiet", true, {{"CH", "x.x. x.x. x.x. x.x."}, {"RS", ".... x... .... x..."}, {"KD", "x... ..x. ..x. ..x."}}},
    {L"Fill", true, {{"CH", "x... .... x... ...."}, {"CC", "x... .... x... ...."}, {"HT", ".... xxxx .... ...."},
                     {"MT", ".... .... xxxx ...."}, {"LT", ".... .... .... xxxx"}, {"SN", "xxxx .... .... ...."},
                     {"KD", "x... x... x... x..."}}},
    {L"SongEnd", true, {{"CC", "x... .... .... ...."}, {"SN", "x... .... .... ...."}, {"KD", "x... .... .... ...."},
                        {"AC", "x... .... .... ...."}}},
    {L"1stHalf", true, {{"CH", "x... x.x. x... x.x."}, {"OH", "..x. .... ..x. ...."}, {"SN", ".... x..x .... x..x"},
                        {"KD", "x.x. ..x. x.x. ..x."}}},
    {L"2ndHalf", true, {{"CH", "x... x.x. x... x.x."}, {"OH", "..x. .... ..x. ...."}, {"SN", ".... x... x... x..."},
                        {"KD", "x.x. ..x. ..x. ..x."}}},
    {L"JohnnyB.", true, {{"CH", "x... x... x... x..."}, {"OH", ".xxx .xxx .xxx .xxx"}, {"SN", ".... x... .... x..."},
                         {"KD", "x... ..x. ..x. .x.."}}},
    {L"1stHalf", true, {{"CH", "xx.x xx.x xx.x xx.x"}, {"OH", "..x. ..x. ..x. ..x."}, {"SN", ".... x... .... xx.."},
                        {"KD", "x... ...x x.x. ..x."}}},
    {L"2ndHalf", true, {{"CH", "xx.x xxxx x.x. x.xx"}, {"OH", "..x. .... .... .x.."}, {"SN", ".... x... .... x..."},
                        {"KD", "x... ...x x.x. ...."}}},
    {L"1stHalf", true, {{"SN", ".... x... .... x..."}, {"KD", "x.x. .x.x x... ..x."}}},
    {L"2ndHalf", true, {{"CH", ".... .... .xxx xx.x"}, {"OH", ".... .... .... ..x."}, {"SN", ".... x... .... x..."},
                        {"KD", "x.x. .x.x x... ..x."}}},
    {L"1stHalf", true, {{"CH", "x.x. x.x. x.x. x.x."}, {"OH", ".... .... .... ...x"}, {"SN", ".... x... .... x..."},
                        {"KD", "x.x. .xx. x..x .x.."}}},
    {L"2ndHalf", true, {{"CH", "x.x. x.x. ..x. ..x."}, {"OH", ".... .... .... ...x"}, {"CC", ".... .... x... x..."},
                        {"SN", ".... x... .... x..."}, {"KD", "x.x. .xx. x..x .x.."}}},
    {L"Pattern", true, {{"CH", "x.x. x.x. x.x. xxx."}, {"OH", ".... .... .... ...x"}, {"HC", "x... .... x... ...."},
                        {"SN", ".... x... .... x..."}, {"KD", "x.x. .x.x x.x. ..xx"}}},
    {L"WithFill", true, {{"CH", "x.x. x.x. x.x. xxx."}, {"OH", ".... .... .... ...x"}, {"HC", "x... .... x... ...."},
                         {"SN", ".... x... .xxx xxx."}, {"KD", "x.x. .x.x x.x. ..xx"}}},
    {L"1stHalf", true, {{"CH", "..xx ..xx ..xx ..xx"}, {"CC", "x... .... .... ...."}, {"SN", ".... x... .... x..."},
                        {"KD", "x... x..x x..x x..x"}}},
    {L"Alt2ndHalf", true, {{"CH", "..xx ...x ..xx ..xx"}, {"OH", ".... ..x. .... ...."}, {"SN", ".... x... .... x..."},
                           {"KD", "x... x..x x..x x..x"}}},
    {L"Alt2ndHalf", true, {{"CH", "..xx ..xx ..xx ..xx"}, {"MT", ".... .... .... ..x."}, {"SN", ".... x... ...x xx.."},
                           {"KD", "x... x..x x..x x..x"}}},
    {L"User", false, {{"CH", ".... .... .... ...."}}},
};

// The position in kDrumRowNames is the grid row. The bound includes kDrumRows so that "AC", the
// last name, is found too. An unknown name gives 0, the same row as "CH".
unsigned DrumRowIndex(const char* szTrack) {
  for (unsigned zi = 0; zi <= kDrumRows; ++zi)
    if (std::strcmp(kDrumRowNames[zi], szTrack) == 0) return zi;
  return 0;
}

// iValue indexes the table unchecked; Alloc_Patterns keeps it below the table's size.
boost::shared_ptr<QvPattern> NewDrums(int iValue) {
  const qvDrumEntry& entry = kDrums[iValue];
  boost::shared_ptr<QvPattern> sp(new QvPattern(static_cast<qvDrumsPattern>(iValue), entry.wszName));
  bool bAccentRow = false;
  for (const qvDrumRow& row : entry.aRows) {
    if (!row.szTrack) break;
    const unsigned ziRow = DrumRowIndex(row.szTrack);
    bAccentRow = bAccentRow || ziRow == QvPattern::kAccentRow;
    SetRow(*sp, ziRow, Signs(row.szSteps, HitCell));
  }
  // "SongEnd" lists its own "AC" row, so it keeps a single accent on step 0. "Count" has bAccents
  // false and no such row, so its hits all play at full velocity.
  if (entry.bAccents && !bAccentRow) SetRow(*sp, QvPattern::kAccentRow, Signs(kDefaultAccents, HitCell));
  return sp;
}

// ---- Melody rhythms ----
struct qvRhythmEntry {
  const wchar_t* wszName;
  // Goes through StateCell into row 0: "1---" is one onset held for three more steps.
  const char* szState;
  // Goes through DigitCell into row 3, independently of szState.
  const char* szDegree;
};

// Indexed by the qvMelodyRhythm value. SyncsDrums tests the positions 9 to 11 directly, so
// inserting an entry before them means changing its bounds.
const qvRhythmEntry kRhythms[QV_MELODYRHYTHM_COUNT] = {
    {L"Unassigned", ".... .... .... ....", "1000 0000 0000 0000"},
    {L"1 Stroke", "1--- ---- ---- ----", "1000 0000 0000 0000"},
    {L"Equals 2", "1--- ---- 1--- ----", "1000 0000 1000 0000"},
    {L"Equals 4", "1--- 1--- 1--- 1---", "1000 1000 1000 1000"},
    {L"Equals 8", "1-1- 1-1- 1-1- 1-1-", "1010 1010 1010 1010"},
    {L"Equals 16", "1111 1111 1111 1111", "1111 1111 1111 1111"},
    {L"1 Short 1 Long", "1-1- ---- ---- ----", "1100 0000 0000 0000"},
    {L"2 Short 1 Long", "1-1- 1--- ---- ----", "1110 1000 0000 0000"},
    {L"3 Short 1 Long", "1-1- 1-1- ---- ----", "1111 0000 0000 0000"},
    {L"Sync Drums Kick", "1--- ---- ---- ----", "1111 0000 0000 0000"},
    {L"Sync Drums Snare", "1--- ---- ---- ----", "1111 0000 0000 0000"},
    {L"Sync Drums ClosedHat", "1--- ---- ---- ----", "1111 0000 0000 0000"},
    {L"User", "1--- ---- ---- ----", "1000 0000 0000 0000"},
};

// The three rhythms that follow the drums play on instrument 2.
bool SyncsDrums(int iValue) { return iValue >= 9 && iValue <= 11; }

// Lays out a rhythm as parallel rows: 0 state, 1 instrument, 2 velocity, 3 degree, and 4 to 7
// zero.
boost::shared_ptr<QvPattern> NewRhythm(int iValue) {
  const qvRhythmEntry& entry = kRhythms[iValue];
  boost::shared_ptr<QvPattern> sp(new QvPattern(static_cast<qvMelodyRhythm>(iValue), entry.wszName));
  SetRow(*sp, 0, Signs(entry.szState, StateCell));
  SetConstantRow(*sp, 1, SyncsDrums(iValue) ? 2 : 0);
  SetConstantRow(*sp, 2, kLibraryVelocity);
  SetRow(*sp, 3, Signs(entry.szDegree, DigitCell));
  // The cells are already 0 after Reset; what this adds is the marker that makes the rows count as
  // set.
  for (unsigned ziRow = 4; ziRow <= 7; ++ziRow) SetConstantRow(*sp, ziRow, 0);
  return sp;
}

// ---- Chord patterns: a digit is an onset playing that note choice (qvOrder) ----
struct qvChordPatternEntry {
  // Read twice by NewChordPattern, once for the onsets and once for the digits.
  const char* szSteps;
  const char* szAccents;
};

// Indexed by the qvChordPattern value. Entries carry no name; NewChordPattern asks QvMusicUtils
// for it.
const qvChordPatternEntry kChordPatterns[QV_CHORDPATTERN_COUNT] = {
    {"---- ---- ---- ----", ".... .... .... ...."}, {"1--- 2--- 3--- 4---", "x... x... x... x..."},
    {"4--- 3--- 2--- 1---", "x... x... x... x..."}, {"1--- 4--- 2--- 4---", "x... x... x... x..."},
    {"1-2- 1-3- 1-4- 1-2-", "x... x... x... x..."}, {"4-3- 4-2- 4-1- 4-3-", "x... x... x... x..."},
    {"1--- 4--- 3--- 2---", "x... x... x... x..."}, {"4--- 1--- 2--- 3---", "x... x... x... x..."},
    {"1-2- 3-4- 1-2- 3-4-", "x.x. x.x. x.x. x.x."}, {"4-3- 2-1- 4-3- 2-1-", "x.x. x.x. x.x. x.x."},
    {"1-4- 2-4- 1-4- 2-4-", "x.x. x.x. x.x. x.x."}, {"1213 1412 1213 1412", "x.x. x.x. x.x. x.x."},
    {"4342 4143 4342 4143", "x.x. x.x. x.x. x.x."}, {"1-4- 3-2- 1-4- 3-2-", "x.x. x.x. x.x. x.x."},
    {"4-1- 2-3- 4-1- 2-3-", "x.x. x.x. x.x. x.x."}, {"5--- ---- 5--- ----", "x... .... x... ...."},
    {"5--- 5--- 5--- 5---", "x... x... x... x..."}, {"5-5- 5-5- 5-5- 5-5-", "x.x. x.x. x.x. x.x."},
    {"5555 5555 5555 5555", "xxxx xxxx xxxx xxxx"}, {"6--- ---- 6--- ----", "x... .... x... ...."},
    {"6--- 6--- 6--- 6---", "x... x... x... x..."}, {"6-6- 6-6- 6-6- 6-6-", "x.x. x.x. x.x. x.x."},
    {"6666 6666 6666 6666", "xxxx xxxx xxxx xxxx"},
};

boost::shared_ptr<QvPattern> NewChordPattern(int iValue) {
  const qvChordPattern eValue = static_cast<qvChordPattern>(iValue);
  // Held in a local so that the pointer from c_str() stays valid while the constructor copies the
  // name.
  const std::wstring wszName = QvMusicUtils::Get_wszChordPattern(eValue);
  boost::shared_ptr<QvPattern> sp(new QvPattern(eValue, wszName.c_str()));
  const qvChordPatternEntry& entry = kChordPatterns[iValue];
  // "1-2-" becomes on, sustain, on, sustain in row 0 and 1, 0, 2, 0 in row 1. A 0 in row 1 under a
  // sustained step therefore means no new choice.
  SetRow(*sp, 0, Signs(entry.szSteps, StateCell));
  SetRow(*sp, 1, Signs(entry.szSteps, DigitCell));
  SetConstantRow(*sp, 2, kLibraryVelocity);
  SetRow(*sp, QvPattern::kAccentRow, Signs(entry.szAccents, HitCell));
  return sp;
}

// ---- Chord progressions: a degree per change, "b" for a flat one ----
struct qvProgressionEntry {
  const wchar_t* wszName;
  // Changes are separated by blanks and take one grid step each, so kSteps is the limit; "16 Bar
  // Blues" uses all sixteen.
  const char* szChanges;
};

// Indexed by the qvChordProgression value. "Unassigned" stands last here, while in the drum and
// rhythm tables it is first, so value 0 is a real progression.
const qvProgressionEntry kProgressionEntries[QV_CHORDPROGRESSION_COUNT] = {
    {L"Major Minor 1", "I IV V V"},
    {L"Major Minor 2", "I I IV V"},
    {L"Sensitive Female", "VI IV I V"},
    {L"Major Minor 3", "I IV I V"},
    {L"Major Minor 4", "I IV V"},
    {L"Major Minor 5", "I IV V IV"},
    {L"Major Minor 6", "I V VI IV"},
    {L"Major Minor 7", "I V IV V"},
    {L"Major Minor 8", "I VI II V"},
    {L"Major Minor 9", "I VI IV V"},
    {L"8 Bar Blues 01", "I I IV IV I V IV I"},
    {L"8 Bar Blues 02", "I I I I IV IV V I"},
    {L"8 Bar Blues 03", "I V IV IV I V I V"},
    {L"12 Bar Blues 01", "I I I I IV IV I I V IV I I"},
    {L"12 Bar Blues 02", "I IV I I IV IV I I V IV I I"},
    {L"12 Bar Blues 03", "I IV I I IV IV I I V V I I"},
    {L"16 Bar Blues", "I I I I IV IV I I V IV V IV V IV I I"},
    {L"Blue Modal 1", "I bIII IV"},
    {L"Blue Modal 2", "I bIII IV bVI"},
    {L"Blue Modal 3", "I bIII IV bVI bVII"},
    {L"Blue Modal 4", "I bIII bVII IV"},
    {L"Blue Modal 5", "I bIII bVII bVI"},
    {L"Blue Modal 6", "I IV bIII bVII"},
    {L"Blue Modal 7", "I bVI bIII bVII"},
    {L"Blue Modal 8", "I bVI IV"},
    {L"Blue Modal 9", "I bVI IV bIII bVII"},
    {L"Blue Modal 10", "I bVI bVII"},
    {L"Blue Modal 11", "I bVII IV"},
    {L"Blue Modal 12", "I bVII IV V"},
    {L"Blue Modal 13", "I bVII IV bVI"},
    {L"Blue Modal 14", "I bVII bVI bVII"},
    {L"Mixed 1", "I IV bVI V"},
    {L"Mixed 2", "I IV V bVII"},
    {L"Other 1", "I II IV"},
    {L"Unassigned", ""},
};

// Matches the whole numeral in capitals, from "I" as 1 to "VII" as 7. Anything else gives 0, the
// value that unused steps also hold.
int RomanValue(const std::string& szRoman) {
  static const char* const kNumerals[8] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
  for (int zi = 1; zi < 8; ++zi)
    if (szRoman == kNumerals[zi]) return zi;
  return 0;
}

boost::shared_ptr<QvPattern> NewProgression(int iValue) {
  const qvProgressionEntry& entry = kProgressionEntries[iValue];
  boost::shared_ptr<QvPattern> sp(new QvPattern(static_cast<qvChordProgression>(iValue), entry.wszName));
  // Steps after the last change keep degree 0 and a natural accidental, so degree 0 marks the end
  // of a shorter progression.
  std::array<std::uint8_t, QvPattern::kSteps> aDegrees{}, aAccidentals;
  aAccidentals.fill(QV_ACCIDENTAL_NATURAL);
  unsigned zi = 0;
  std::string szChange;
  // The loop has no end condition because the terminating zero must still pass through the code
  // below, which stores the last change.
  for (const char* p = entry.szChanges;; ++p) {
    if (*p && *p != ' ') {
      szChange += *p;
      continue;
    }
    // The empty check skips repeated blanks and the empty text of "Unassigned", which would
    // otherwise take up a step.
    if (!szChange.empty() && zi < QvPattern::kSteps) {
      const bool bFlat = szChange[0] == 'b';
      // The "b" is cut off before the lookup: "bVII" gives degree 7 with a flat, "IV" degree 4
      // with a natural.
      aDegrees[zi] = static_cast<std::uint8_t>(RomanValue(bFlat ? szChange.substr(1) : szChange));
      aAccidentals[zi] = bFlat ? QV_ACCIDENTAL_FLAT : QV_ACCIDENTAL_NATURAL;
      ++zi;
    }
    szChange.clear();
    if (!*p) break;
  }
  SetRow(*sp, 0, aDegrees);
  SetRow(*sp, 1, aAccidentals);
  return sp;
}

}  // namespace

void QvPattern::Alloc_Patterns() {
  const struct {
    int nCount;
    // The entries must follow the order of qvPatternUse, since ziUse selects both the builder here
    // and the list it fills.
    boost::shared_ptr<QvPattern> (*New)(int);
  } aKinds[QV_PATTERNUSE_COUNT] = {{QV_DRUMSPATTERN_COUNT, NewDrums},
                                   {QV_MELODYRHYTHM_COUNT, NewRhythm},
                                   {QV_CHORDPATTERN_COUNT, NewChordPattern},
                                   {QV_CHORDPROGRESSION_COUNT, NewProgression}};
  for (unsigned ziUse = 0; ziUse < QV_PATTERNUSE_COUNT; ++ziUse) {
    std::vector<boost::shared_ptr<QvPattern>>& vsp = m_vspPatterns[ziUse];
    // Leaves the whole function, not just this kind: the four lists are filled in one pass, so a
    // filled one means the work is done. This keeps a second call from appending duplicates.
    if (!vsp.empty()) return;
    for (int zi = 0; zi < aKinds[ziUse].nCount; ++zi) vsp.push_back(aKinds[ziUse].New(zi));
  }
}

// Hands out the library's own object, not a copy, so a change made through the pointer shows up in
// later requests for the same pattern. Callers that want to edit should copy it first.
boost::shared_ptr<QvPattern> QvPattern::Get_spLibraryPattern(qvPatternUse eUse, int iValue) {
  const unsigned ziUse = static_cast<unsigned>(eUse);
  if (ziUse >= QV_PATTERNUSE_COUNT || iValue < 0) return {};
  // Builds the library on first use, so callers need not call Alloc_Patterns themselves.
  if (m_vspPatterns[ziUse].empty()) Alloc_Patterns();
  const std::vector<boost::shared_ptr<QvPattern>>& vsp = m_vspPatterns[ziUse];
  // A value past the end of the list gives a null pointer, as do a negative value and an unknown
  // use above.
  return static_cast<std::size_t>(iValue) < vsp.size() ? vsp[iValue] : boost::shared_ptr<QvPattern>();
}
