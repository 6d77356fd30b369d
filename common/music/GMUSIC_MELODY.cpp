// QvMelody: construction and copying, the rhythm and pitch choice, step access, the rebuilding of
// the own pattern (library copy, drum synchronisation, fingering), the pitch sources and note
// generation.
//
// Sections:
// ---- Construction and copying ----
// ---- Links ----
// ---- Rhythm and pitch choice ----
// ---- Steps ----
// ---- Pitch sources ----
// ---- Rebuilding the own pattern ----
// ---- Notes ----
#include "music/GMUSIC_MELODY.h"

#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STEP_ITEM.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

// One active step shared by all melodies, not one per item.
qvPatternStep QvMelody::m_eActivePatternStep = QV_PATTERNSTEP_FIRST;

namespace {
// The synchronised rhythms are the closed range 9 to 11, tested by its two ends.
// Get_spDrumPatternToSync repeats the same three numbers, so both places must change together.
constexpr qvMelodyRhythm kRhythmSyncKick = static_cast<qvMelodyRhythm>(9);
constexpr qvMelodyRhythm kRhythmSyncHat = static_cast<qvMelodyRhythm>(11);
// Row numbers in the step grid. Column 0 of a row holds its presence flag and columns 1 to kSteps
// hold the steps, which is why step loops start at 1.
constexpr unsigned kRowState = 0, kRowInstrument = 1, kRowVelocity = 2, kRowDegree = 3, kRowOctave = 4,
                   kRowAccidental = 5, kRowFret = 6, kRowString = 7;
// Velocity bytes are read on one scale everywhere, so a step set to full plays at full.
constexpr float kVelocityScale = 255.0f;
constexpr int kVoxOctave = 5;
// A voicing has at most one note per string or six keys.
constexpr unsigned kMaxVoicingNotes = 6;

// These mirror the values of qvMelodyPitch in order, 0 to 8, because Get_ePatternStepNote switches
// on the plain integer. Reordering either list would change what a stored choice plays.
enum : int {
  kPitchRoot = 0,
  kPitchRootOctave,
  kPitchRoot5th,
  kPitchRoot5thB7,
  kPitchRoot5th6,
  kPitchGuitarChord,
  kPitchKeyboardChord,
  kPitchVoxDoubling,
  kPitchLeadDoubling
};

bool ValidStep(qvPatternStep eStep) { return eStep >= QV_PATTERNSTEP_FIRST && eStep <= QV_PATTERNSTEP_LAST; }

// The allocation call has to come first, as the size is read from the list it provides.
unsigned LibrarySize() {
  QvPattern::Alloc_Patterns();
  return static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_MELODY].size());
}

qvNote Note(int i) { return static_cast<qvNote>(i); }
}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvMelody::QvMelody()
    : QvItem(QV_ITEMTYPE_MELODY),
      m_eMelody(QV_MELODY_VOX),
      m_eRhythm(kRhythmSyncKick),
      m_ePitch(QV_MELODYPITCH_ROOT),
      m_nPatternUpdates(0) {
  // Reset also creates the own pattern, so a new melody has a grid before its first edit.
  Reset();
}

QvMelody::QvMelody(const wchar_t* wszName, qvMelody eMelody, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch)
    : QvMelody() {
  // The delegated constructor has already run Reset, so these lines override its defaults. The
  // grid is not rebuilt here: it stays as Reset made it until UpdateUserPattern runs.
  m_wszName = wszName ? wszName : L" ";
  m_eMelody = eMelody;
  m_eRhythm = eRhythm;
  m_ePitch = ePitch;
}

// Starting from the default constructor gives the copy fresh links and boxes; CopyFrom then fills
// in the musical content.
QvMelody::QvMelody(const QvMelody& source) : QvMelody() { CopyFrom(source); }

QvMelody& QvMelody::operator=(const QvMelody& source) {
  if (this != &source) CopyFrom(source);
  return *this;
}

QvMelody::~QvMelody() {
  for (QvItemVector& vsp : m_avspStepItems) DeleteAll(&vsp, true);
}

// Links, boxes and the text cell stay with the item: a copy is placed anew by its owner.
void QvMelody::CopyFrom(const QvMelody& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_wszName = source.m_wszName;
  m_eMelody = source.m_eMelody;
  m_eRhythm = source.m_eRhythm;
  m_ePitch = source.m_ePitch;
  // The pattern is copied rather than shared, so a step edit in one melody cannot show up in the
  // other. A source without a pattern leaves this one without, and then generation yields no
  // notes.
  m_spPattern = source.m_spPattern ? boost::static_pointer_cast<QvPattern>(source.m_spPattern->Get_spNewCopy())
                                   : boost::shared_ptr<QvPattern>();
  for (unsigned zi = 0; zi < kStepLists; ++zi) {
    // CopyItem takes a pointer to a non-const list, which a const source cannot give, hence the
    // local list.
    QvItemVector vspSource(source.m_avspStepItems[zi]);
    CopyItem(&vspSource, &m_avspStepItems[zi], true, false);
  }
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  m_bMuted = source.m_bMuted;
  Copy_fBeats(source);
}

// The section track, the mute flag and the update count are not touched, so they survive a call
// through Set.
void QvMelody::Reset() {
  m_wszName = L"Unnamed";
  m_eMelody = QV_MELODY_VOX;
  m_eRhythm = kRhythmSyncKick;
  m_ePitch = QV_MELODYPITCH_ROOT;
  m_spPattern.reset(new QvPattern(static_cast<qvMelodyRhythm>(1), L"User"));
  for (QvItemVector& vsp : m_avspStepItems) vsp.clear();
  m_spTemp.reset();
  Init_fBeats();
  // Init_fBeats must come before these lines, which then put the melody's own timing over its
  // result. A duration of 4.0 over sixteen steps makes a step 0.25 long.
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 4.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

void QvMelody::Set(const wchar_t* wszName, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch) {
  // Reset runs first and would wipe the values set below. It also puts the melody kind back to
  // QV_MELODY_VOX.
  Reset();
  m_wszName = wszName ? wszName : L" ";
  m_eRhythm = eRhythm;
  m_ePitch = ePitch;
}

boost::shared_ptr<QvItem> QvMelody::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

boost::shared_ptr<QvItem> QvMelody::Get_spNewCopy() { return NewCopy_As<QvMelody>(); }

bool QvMelody::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMelody>(spItem); }

// ---- Links --------------------------------------------------------------------------------------

bool QvMelody::Get_bParentSelected() { return QvStepItem::Get_bParentSelected(*this); }

bool QvMelody::Get_bParentRepeated() { return QvStepItem::Get_bParentRepeated(*this, m_eSectionTrack); }

void QvMelody::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing the flag stops here. Raising it is passed up to the section, but one clean melody
  // does not prove that the rest of the section is unmodified.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

std::array<QvBBox, QV_ITEMBBOX_COUNT>& QvMelody::Boxes() {
  // The boxes are allocated on first use and owned by the melody; Get_pbbox hands out addresses
  // inside this array.
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return *m_upBoxes;
}

QvBBox* QvMelody::Get_pbbox(qvItemBBox eKind) {
  // The unsigned cast turns a negative kind into a huge index, so the one comparison below refuses
  // both ends of the range with null.
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < QV_ITEMBBOX_COUNT ? &Boxes()[zi] : nullptr;
}

// ---- Rhythm and pitch choice --------------------------------------------------------------------

std::wstring QvMelody::Get_wszName() {
  if (m_eRhythm == QV_MELODYRHYTHM_USER) return L"User";
  if (const boost::shared_ptr<QvPattern> spPattern = Get_spPattern()) return spPattern->Get_wszName();
  return L"Unassigned";
}

// Choosing the current rhythm again returns before the rebuild, so this is no way to refresh the
// grid after a chord or the drums have changed. With bRebuild false the own pattern keeps the
// steps of the previous rhythm until UpdateUserPattern is called.
void QvMelody::Set_eMelodyRhythm(qvMelodyRhythm eRhythm, bool bRebuild) {
  if (eRhythm == m_eRhythm) return;
  m_eRhythm = eRhythm;
  Set_bModified(true);
  if (bRebuild) UpdateUserPattern();
}

void QvMelody::ChangeRhythm(qvMelodyRhythm eRhythm) { Set_eMelodyRhythm(eRhythm, true); }

// The pitch source is read only by generation: no rebuild.
void QvMelody::Set_eMelodyPitch(qvMelodyPitch ePitch) {
  if (ePitch == m_ePitch) return;
  m_ePitch = ePitch;
  Set_bModified(true);
}

void QvMelody::Get_ziPattern(unsigned* pziRhythm, unsigned* pziPitch) {
  if (pziRhythm) *pziRhythm = static_cast<unsigned>(m_eRhythm);
  if (pziPitch) *pziPitch = static_cast<unsigned>(m_ePitch);
}

void QvMelody::Set_ziPattern(unsigned ziRhythm, unsigned ziPitch) {
  // The two indices are checked separately, so an out-of-range one leaves its choice alone while
  // the other is still applied.
  if (ziRhythm < QV_MELODYRHYTHM_COUNT) ChangeRhythm(static_cast<qvMelodyRhythm>(ziRhythm));
  if (ziPitch < QV_MELODYPITCH_COUNT) Set_eMelodyPitch(static_cast<qvMelodyPitch>(ziPitch));
}

// A melody has no degree of its own here: the answer is 1 for an assigned rhythm and 0 otherwise.
// Set_eDegree mirrors this, taking rhythm 0 for degree 0 and rhythm 1 for anything else.
qvDegree QvMelody::Get_eDegree() { return static_cast<qvDegree>(m_eRhythm != QV_MELODYRHYTHM_UNASSIGNED ? 1 : 0); }

void QvMelody::Set_eDegree(qvDegree eDegree) {
  ChangeRhythm(static_cast<qvMelodyRhythm>(static_cast<int>(eDegree) == 0 ? 0 : 1));
}

void QvMelody::CycleVoicing(qvStepSign eSign) {
  // Stepping wraps over the library size. With 12 patterns, plus goes from 11 to 0, while minus
  // goes from 5 to 4 and from 1 or 0 to 11, so stepping back skips index 0.
  const int n = static_cast<int>(LibrarySize());
  if (n == 0) return;
  const int iValue = static_cast<int>(m_eRhythm);
  int iNext;
  if (eSign == QV_STEPSIGN_PLUS)
    iNext = iValue + 1 >= n ? 0 : iValue + 1;
  else
    iNext = iValue >= 2 ? iValue - 1 : n - 1;
  ChangeRhythm(static_cast<qvMelodyRhythm>(iNext));
}

std::wstring QvMelody::Get_szCyclePage() {
  wchar_t wsz[64];
  // The size passed is a count of wide characters, not bytes. The rhythm is shown counted from 1,
  // so index 0 reads as 1.
  std::swprintf(wsz, sizeof(wsz) / sizeof(wsz[0]), L"voicing %i/ %i", static_cast<int>(m_eRhythm) + 1,
                static_cast<int>(LibrarySize()));
  return wsz;
}

boost::shared_ptr<QvPattern> QvMelody::Get_spPattern() {
  // For a rhythm other than the user's, the name, the row count and the visible rows come from the
  // library pattern, although the step cells are read from m_spPattern. A user melody without an
  // own pattern falls through to the library lookup.
  if (m_eRhythm == QV_MELODYRHYTHM_USER && m_spPattern) return m_spPattern;
  return QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_MELODY, m_eRhythm);
}

unsigned QvMelody::Get_nStepRows(bool bWithoutAccent) {
  const boost::shared_ptr<QvPattern> spPattern = Get_spPattern();
  return spPattern ? spPattern->Get_nStepRows(bWithoutAccent) : 0;
}

// ---- Steps --------------------------------------------------------------------------------------

std::uint8_t QvMelody::ReadStep(unsigned ziRow, qvPatternStep eStep) const {
  // Cells come from the own pattern even for library and drum rhythms, because UpdateUserPattern
  // writes their grid into it. A missing pattern or an invalid step reads as 0.
  return m_spPattern && ValidStep(eStep) ? m_spPattern->Get_iCell(ziRow, eStep) : 0;
}

// A step edit makes the melody the user's own, starting from the grid its rhythm left.
void QvMelody::WriteStep(unsigned ziRow, qvPatternStep eStep, std::uint8_t iValue) {
  Set_bModified(true);
  if (m_eRhythm != QV_MELODYRHYTHM_USER) {
    // The rhythm is switched before the rebuild so that the rebuild leaves the degrees and octaves
    // of the steps alone and just brings the fingering up to date.
    m_eRhythm = QV_MELODYRHYTHM_USER;
    Set_bModified(true);
    UpdateUserPattern();
  }
  // The new value goes in last. A fret or string written before the rebuild could be replaced by
  // the fingering it works out.
  if (m_spPattern && ValidStep(eStep)) m_spPattern->Set_iCell(ziRow, eStep, iValue);
}

bool QvMelody::Get_bRowPresent(unsigned ziRow) {
  const boost::shared_ptr<QvPattern> spPattern = Get_spPattern();
  return spPattern && ziRow < QvPattern::kRows && spPattern->Get_bRowPresent(ziRow);
}

void QvMelody::Set_bRowPresent(unsigned ziRow, bool bPresent) {
  if (ziRow >= QvPattern::kRows) return;
  Set_bModified(true);
  if (m_eRhythm != QV_MELODYRHYTHM_USER) {
    // The own pattern starts from the rows the rhythm showed, and then changes the one row.
    std::array<std::uint8_t, QvPattern::kRows> aiShown{};
    // The flags must be read before the rhythm changes, since Get_spPattern returns the own
    // pattern afterwards. If no pattern is shown, the zeroed array hides all rows but the one
    // being set.
    if (const boost::shared_ptr<QvPattern> spShown = Get_spPattern())
      for (unsigned zi = 0; zi < QvPattern::kRows; ++zi) aiShown[zi] = spShown->Get_iCell(zi, 0);
    m_eRhythm = QV_MELODYRHYTHM_USER;
    UpdateUserPattern();
    if (m_spPattern)
      for (unsigned zi = 0; zi < QvPattern::kRows; ++zi) m_spPattern->Set_iCell(zi, 0, aiShown[zi]);
  }
  // Column 0 is the presence flag, so the row's step values stay stored while it is hidden.
  if (m_spPattern) m_spPattern->Set_iCell(ziRow, 0, bPresent ? 1 : 0);
}

qvRhythmState QvMelody::Get_eStepRhythmState(qvPatternStep eStep) {
  return static_cast<qvRhythmState>(ReadStep(kRowState, eStep));
}
void QvMelody::Set_eStepRhythmState(qvPatternStep eStep, qvRhythmState eState) {
  // Like the other step setters this goes through WriteStep, so writing even the value already
  // there turns the melody into a user one.
  WriteStep(kRowState, eStep, static_cast<std::uint8_t>(eState));
}
qvInstrument QvMelody::Get_eStepInstrument(qvPatternStep eStep) {
  return static_cast<qvInstrument>(ReadStep(kRowInstrument, eStep));
}
void QvMelody::Set_eStepInstrument(qvPatternStep eStep, qvInstrument eInstrument) {
  WriteStep(kRowInstrument, eStep, static_cast<std::uint8_t>(eInstrument));
}
float QvMelody::Get_fStepVelocity(qvPatternStep eStep) { return ReadStep(kRowVelocity, eStep) / kVelocityScale; }
void QvMelody::Set_fStepVelocity(qvPatternStep eStep, float fVelocity) {
  // NaN and infinities become 0 and the rest is clamped to 0..1, because converting a float
  // outside the byte's range is undefined. The fraction is cut off: 0.5 gives 127.5, is stored as
  // 127 and reads back as about 0.498.
  const float f = std::isfinite(fVelocity) ? std::min(std::max(fVelocity, 0.0f), 1.0f) : 0.0f;
  WriteStep(kRowVelocity, eStep, static_cast<std::uint8_t>(f * kVelocityScale));
}
qvDegree QvMelody::Get_eStepDegree(qvPatternStep eStep) { return static_cast<qvDegree>(ReadStep(kRowDegree, eStep)); }
void QvMelody::Set_eStepDegree(qvPatternStep eStep, qvDegree eDegree) {
  WriteStep(kRowDegree, eStep, static_cast<std::uint8_t>(eDegree));
}
qvOctave QvMelody::Get_eStepOctave(qvPatternStep eStep) { return static_cast<qvOctave>(ReadStep(kRowOctave, eStep)); }
void QvMelody::Set_eStepOctave(qvPatternStep eStep, qvOctave eOctave) {
  WriteStep(kRowOctave, eStep, static_cast<std::uint8_t>(eOctave));
}
qvAccidental QvMelody::Get_eStepAccidental(qvPatternStep eStep) {
  return static_cast<qvAccidental>(ReadStep(kRowAccidental, eStep));
}
void QvMelody::Set_eStepAccidental(qvPatternStep eStep, qvAccidental eAccidental) {
  WriteStep(kRowAccidental, eStep, static_cast<std::uint8_t>(eAccidental));
}
int QvMelody::Get_ziStepFret(qvPatternStep eStep) { return ReadStep(kRowFret, eStep); }
void QvMelody::Set_ziStepFret(qvPatternStep eStep, int ziFret) {
  // The cell is one byte, so a fret from 0 to 255 reads back unchanged; the string number below
  // has the same limit.
  WriteStep(kRowFret, eStep, static_cast<std::uint8_t>(ziFret));
}
int QvMelody::Get_ziStepString(qvPatternStep eStep) { return ReadStep(kRowString, eStep); }
void QvMelody::Set_ziStepString(qvPatternStep eStep, int ziString) {
  WriteStep(kRowString, eStep, static_cast<std::uint8_t>(ziString));
}

qvNote QvMelody::Get_eStepNote(qvPatternStep eStep) {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  // Note 0 also stands for "cannot be told" when the pattern or the section is missing, so a
  // caller cannot tell the two apart.
  if (!m_spPattern || !spSection) return Note(0);
  // A step stores degree, octave and accidental rather than a pitch, so the note follows the
  // section when its key or mode changes.
  return QvMusicUtils::Get_eKeyIndependentNote(spSection->Get_eKey(), spSection->Get_eMode(), Get_eStepDegree(eStep),
                                               Get_eStepOctave(eStep), Get_eStepAccidental(eStep));
}

void QvMelody::Set_eStepNote(qvPatternStep eStep, qvNote eNote) {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  // Leaving before the first write matters: without a section there is no key to convert with, and
  // the melody keeps its rhythm.
  if (!m_spPattern || !spSection) return;
  qvDegree eDegree = QV_DEGREE_UNASSIGNED;
  qvOctave eOctave = QV_OCTAVE_MINUS1;
  qvAccidental eAccidental = QV_ACCIDENTAL_NONE;
  QvMusicUtils::Set_eKeyIndependentNote(eNote, spSection->Get_eKey(), spSection->Get_eMode(), &eDegree, &eOctave,
                                        &eAccidental);
  // The first of these writes makes the melody the user's own and triggers the rebuild; the next
  // two find it so already.
  Set_eStepDegree(eStep, eDegree);
  Set_eStepOctave(eStep, eOctave);
  Set_eStepAccidental(eStep, eAccidental);
}

// ---- Pitch sources ------------------------------------------------------------------------------

qvNote QvMelody::Get_ePatternStepNote(qvPatternStep eStep, qvDegree, unsigned n) {
  // The step's own note is the base, kept as an int for the semitone sums below. The argument n is
  // the number of the note within the bar, counted from 0, not the step, so rests do not advance
  // the alternation.
  const int b = Get_eStepNote(eStep);
  // User steps are played as written: the pitch source is ignored and no parent change is needed.
  if (m_eRhythm == QV_MELODYRHYTHM_USER) return Note(b);
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  if (!spChange) return Note(0);
  const bool bBass = m_eMelody == QV_MELODY_BASSLINE;
  const bool bOdd = n % 2 == 1;
  switch (static_cast<int>(m_ePitch)) {
    case kPitchRoot:
    case kPitchVoxDoubling:
    case kPitchLeadDoubling:
      return bBass ? QvMusicUtils::Get_eBassNote(Note(b), 0) : Note(b);
    case kPitchRootOctave: {
      // Notes alternate between the root and the octave above: b, b + 12, b, b + 12. For a bass
      // line the same 0 or 1 is also passed to Get_eBassNote.
      const int i = bOdd ? b + 12 : b;
      return bBass ? QvMusicUtils::Get_eBassNote(Note(i), static_cast<int>(n % 2)) : Note(i);
    }
    case kPitchRoot5th:
    case kPitchRoot5thB7:
    case kPitchRoot5th6: {
      // Without a third tone the notes alternate b, b + 7.
      int i = bOdd ? b + 7 : b;
      // The third-note rule comes after the odd one and overrides it. For n = 0 to 5 this gives b,
      // b + 7, b - 2, b + 7, b, b - 2. The flat seventh lies two semitones below the root; the
      // sixth, in the next line, three below.
      if (n % 3 == 2 && static_cast<int>(m_ePitch) == kPitchRoot5thB7) i = b - 2;
      if (n % 3 == 2 && static_cast<int>(m_ePitch) == kPitchRoot5th6) i = b - 3;
      return bBass ? QvMusicUtils::Get_eBassNote(Note(i), 0) : Note(i);
    }
    case kPitchGuitarChord:
    case kPitchKeyboardChord: {
      const unsigned ziSlot = static_cast<int>(m_ePitch) == kPitchGuitarChord ? QV_CHANGEITEM_GUITAR : QV_CHANGEITEM_KEYBOARD;
      // The cast gives null both for an empty slot and for an item that is not a chord, and either
      // one yields note 0.
      const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, ziSlot));
      if (!spChord) return Note(0);
      qvNote aeVoicing[kMaxVoicingNotes];
      // The count is capped at the array size, so the walk below cannot index past aeVoicing.
      const unsigned k =
          std::min(spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeVoicing, nullptr, true), kMaxVoicingNotes);
      // A chord without a voicing has nothing to walk: the step keeps its own note.
      if (k == 0) return Note(b);
      // The voicing is walked in a circle: with 5 notes, n = 7 takes index 2. These notes do not
      // pass through Get_eBassNote, for a bass line either.
      return aeVoicing[n % k];
    }
    default:
      return Note(0);
  }
}

boost::shared_ptr<QvPattern> QvMelody::Get_spDrumPatternToSync(qvPatternTrack* peTrack) {
  qvPatternTrack eTrack;
  switch (static_cast<int>(m_eRhythm)) {
    case 9: eTrack = QV_PATTERNTRACK_KICK_DRUM; break;
    case 10: eTrack = QV_PATTERNTRACK_SNARE_DRUM; break;
    case 11: eTrack = QV_PATTERNTRACK_CLOSED_HIHAT; break;
    // A rhythm outside 9 to 11 returns an empty pointer and leaves *peTrack as the caller set it.
    default: return {};
  }
  // The track is reported before the drums are looked up, so it may be set although no pattern is
  // returned.
  if (peTrack) *peTrack = eTrack;
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  if (!spChange) return {};
  const boost::shared_ptr<QvItem> spDrums = spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS);
  if (!spDrums || spDrums->Get_eItemType() != QV_ITEMTYPE_DRUMS) return {};
  // This is whatever pattern the drums item hands out, not a private copy; the callers here just
  // read it.
  return spDrums->Get_spPattern();
}

// A hit starts a note, which the silent steps after it sustain; before the first hit, silence.
void QvMelody::StatesFromDrums(const QvPattern& drums, qvPatternTrack eTrack,
                               std::vector<qvRhythmState>& veStates) const {
  // The vector counts steps from 0 and the pattern from 1, hence s - 1 below. Drum cells 0, 1, 0,
  // 0, 1 become off, on, sustain, sustain, on.
  veStates.assign(QvPattern::kSteps, QV_RHYTHMSTATE_OFF);
  bool bHit = false;
  for (unsigned s = 1; s <= QvPattern::kSteps; ++s) {
    const std::uint8_t iDrum = drums.Get_iCell(static_cast<unsigned>(eTrack), s);
    // A cell that is neither 0 nor 1 matches no branch and leaves its step off.
    if (iDrum == 1) {
      veStates[s - 1] = QV_RHYTHMSTATE_ON;
      bHit = true;
    } else if (iDrum == 0 && bHit) {
      veStates[s - 1] = QV_RHYTHMSTATE_SUSTAIN;
    }
  }
}

// ---- Rebuilding the own pattern -----------------------------------------------------------------

bool QvMelody::UpdateUserPattern() {
  // The rebuild first brings in the rhythm (states from the drums, or a library pattern), then
  // gives the steps that are on a degree, an octave and a fingering. The count goes up even when
  // the call then fails.
  ++m_nPatternUpdates;
  if (!m_spPattern) return false;
  const int iRhythm = static_cast<int>(m_eRhythm);
  if (iRhythm >= kRhythmSyncKick && iRhythm <= kRhythmSyncHat) {
    qvPatternTrack eTrack = QV_PATTERNTRACK_KICK_DRUM;
    const boost::shared_ptr<QvPattern> spDrums = Get_spDrumPatternToSync(&eTrack);
    // Without drums to follow, the grid keeps its previous steps.
    if (!spDrums) return false;
    std::vector<qvRhythmState> veStates;
    StatesFromDrums(*spDrums, eTrack, veStates);
    // Just the state row is rewritten from the drums; its presence flag is set so that the row
    // shows. Velocities and accidentals already in the grid remain.
    m_spPattern->Set_iCell(kRowState, 0, 1);
    for (unsigned s = 1; s <= QvPattern::kSteps; ++s)
      m_spPattern->Set_iCell(kRowState, s, static_cast<std::uint8_t>(veStates[s - 1]));
  } else if (iRhythm >= 1 && iRhythm <= 8) {
    // The rhythm number doubles as the library index, so it is checked against the library's size
    // first.
    if (static_cast<unsigned>(iRhythm) >= LibrarySize()) return false;
    const boost::shared_ptr<QvPattern> spLibrary = QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_MELODY, iRhythm);
    if (!spLibrary || !m_spPattern->Assign(spLibrary)) return false;
  }
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  const qvInstrument eInstrument = m_eMelody == QV_MELODY_BASSLINE ? QV_INSTRUMENT_BASS : QV_INSTRUMENT_GUITAR;
  for (unsigned s = 1; s <= QvPattern::kSteps; ++s) {
    // Pitch and fingering belong to the step that starts a note; sustained and silent steps keep
    // their cells.
    if (m_spPattern->Get_iCell(kRowState, s) != QV_RHYTHMSTATE_ON) continue;
    if (m_eRhythm != QV_MELODYRHYTHM_USER) {
      // Without a parent change there is no chord to take a degree from, so the step keeps its old
      // pitch and fingering.
      if (!spChange) continue;
      m_spPattern->Set_iCell(kRowDegree, s, static_cast<std::uint8_t>(spChange->Get_eCachedDegreeAtStep(s)));
      // A bass line keeps the octave in its grid; the other melodies are put into one fixed
      // octave.
      if (m_eMelody != QV_MELODY_BASSLINE) m_spPattern->Set_iCell(kRowOctave, s, kVoxOctave);
    }
    // The fingering follows the note: the strings' rule for a pitch class, the lowest fret of the
    // lowest string with it.
    const qvNote eNote = Get_eStepNote(static_cast<qvPatternStep>(s));
    qvNote eFingered = Note(-1);
    const bool bFingered = QvMusicUtils::Get_eStringedStringNote(eInstrument, m_spPattern->Get_iCell(kRowString, s),
                                                                 m_spPattern->Get_iCell(kRowFret, s), &eFingered);
    // A position that already sounds the note is kept, so a string and fret chosen by hand survive
    // the rebuild.
    if (bFingered && QvMusicUtils::Get_bSameNotes(eFingered, eNote)) continue;
    const QvStringFret place = QvInstrumentKind::Of(eInstrument).strings.Place(static_cast<int>(eNote), QV_STRINGPLACING_PITCH_CLASS);
    // A note with no place on the neck leaves the old string and fret in their cells.
    if (!place.Get_bOnNeck()) continue;
    m_spPattern->Set_iCell(kRowFret, s, static_cast<std::uint8_t>(place.ziFret));
    m_spPattern->Set_iCell(kRowString, s, static_cast<std::uint8_t>(place.ziString));
  }
  return true;
}

// ---- Notes --------------------------------------------------------------------------------------

unsigned QvMelody::GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities,
                               unsigned nCapacity) {
  // The output arrays run in parallel and each may be null if the caller has no use for it. The
  // result is the number of notes, at most nCapacity.
  if (!m_spPattern) return 0;
  const double fTime = m_fBeat[QV_ITEMBEAT_TIME];
  const double fDuration = m_fBeat[QV_ITEMBEAT_DURATION];
  const float fVelocity = static_cast<float>(m_fBeat[QV_ITEMBEAT_VELOCITY]);
  const double fPadEnd = m_fBeat[QV_ITEMBEAT_PAD_END];
  // A step is a sixteenth of the item's duration, so 4.0 gives 0.25.
  const double fStep = 0.0625 * fDuration;

  std::vector<qvRhythmState> veStates;
  const int iRhythm = static_cast<int>(m_eRhythm);
  if (iRhythm >= kRhythmSyncKick && iRhythm <= kRhythmSyncHat) {
    qvPatternTrack eTrack = QV_PATTERNTRACK_KICK_DRUM;
    // The drums are read anew here instead of from the own pattern's state row, so the rhythm
    // played matches them even if no rebuild has run since they changed.
    const boost::shared_ptr<QvPattern> spDrums = Get_spDrumPatternToSync(&eTrack);
    if (!spDrums) return 0;
    StatesFromDrums(*spDrums, eTrack, veStates);
    // No hit at all: one note held over the whole bar.
    if (std::find(veStates.begin(), veStates.end(), QV_RHYTHMSTATE_ON) == veStates.end()) {
      // StatesFromDrums leaves everything off without a hit. On at the first step and sustain
      // after it make a single run over all steps.
      veStates.assign(QvPattern::kSteps, QV_RHYTHMSTATE_SUSTAIN);
      veStates[0] = QV_RHYTHMSTATE_ON;
    }
  } else {
    veStates.resize(QvPattern::kSteps);
    for (unsigned s = 1; s <= QvPattern::kSteps; ++s)
      veStates[s - 1] = static_cast<qvRhythmState>(m_spPattern->Get_iCell(kRowState, s));
  }

  const bool bBass = m_eMelody == QV_MELODY_BASSLINE;
  unsigned n = 0;
  // The last end is kept apart from pfEnds because that array may be null, and the bass rule after
  // the loop needs the value.
  float fLastEnd = 0.0f;
  unsigned ziStep = 1;
  int ziFirst = 0, ziLast = 0;
  while (n < nCapacity && ziStep <= QvPattern::kSteps &&
         QvMusicUtils::Find_ziRunMinMax(ziStep, veStates, ziFirst, ziLast)) {
    const qvPatternStep eFirst = static_cast<qvPatternStep>(ziFirst);
    // Passing n, the notes written so far, is what drives the alternating pitch sources and the
    // walk through a chord.
    if (peNotes) peNotes[n] = Get_ePatternStepNote(eFirst, Get_eStepDegree(eFirst), n);
    if (pfStarts) pfStarts[n] = static_cast<float>(fTime + (ziFirst - 1) * fStep);
    // Steps count from 1 and ziLast is included, so the end is ziLast whole steps in, less half
    // the end pad. At time 8, duration 4 and pad 0.125, a run over steps 5 to 8 starts at 9 and
    // ends at 10 - 0.0625 = 9.9375.
    fLastEnd = static_cast<float>(fTime + ziLast * fStep - 0.5 * fPadEnd);
    if (pfEnds) pfEnds[n] = fLastEnd;
    // Bass notes sound at full velocity. For the others the larger of the item's velocity and the
    // step's wins, so a step can raise a note but not soften it: item 0.8 with a step byte of 128
    // (about 0.5) plays at 0.8.
    if (pfVelocities)
      pfVelocities[n] =
          bBass ? 1.0f : std::max(fVelocity, m_spPattern->Get_iCell(kRowVelocity, ziFirst) / kVelocityScale);
    ++n;
    // Searching on from the step after the run moves the loop forward and keeps a run from being
    // reported twice.
    ziStep = static_cast<unsigned>(ziLast) + 1;
  }
  // The bass line's last note leaves the bar a whole pad early, so the next bar's root is clean.
  if (bBass && n > 0) {
    const double fItemEnd = fTime + fDuration;
    // Only a note ending closer to the bar's end than the pad is moved. With time 0, duration 4
    // and pad 0.125, a run through step 16 ends at 3.9375 and is cut to 3.875; one ending at step
    // 15 stops at 3.6875 and stays.
    if (fPadEnd > fItemEnd - fLastEnd && pfEnds) pfEnds[n - 1] = static_cast<float>(fItemEnd - fPadEnd);
  }
  return n;
}
