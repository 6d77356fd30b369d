// QvNote: construction and copying, pitch, duration and symbol, note-group slots, effects and beam
// states, metadata, identity and links, names, and the accidental sign to draw.
//
// Sections:
// ---- Construction and copying ----
// ---- Item state ----
// ---- Pitch, degree and string ----
// ---- Duration and symbol ----
// ---- Note groups ----
// ---- Effects, beam states and metadata ----
// ---- Identity and links ----
// ---- Names and drawing ----
#include "music/GMUSIC_NOTE.h"

#include <boost/uuid/uuid_io.hpp>

#include <cstdio>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// Shared body of the simple setters. An equal value returns early, so setting a field to what it
// already holds does not mark the note, its section or its score. T is deduced from both the field
// and the value, so callers must pass the field's exact type; that is why ints are cast back to
// qvNote and enums to int at the call sites.
template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// Reset gives each effect this value. It differs from the 0 that Get_wszNoteFXs prints for an
// effect the vector does not hold.
constexpr int kNoteFXDefault = 128;

// Counts semitones away from the natural note of the staff line. Anything outside -2 to 2 falls to
// the natural sign, as 0 does.
qvAccidental Get_eAlteration_To_eAccidental(int iAlteration) {
  switch (iAlteration) {
    case -2: return QV_ACCIDENTAL_DOUBLE_FLAT;
    case -1: return QV_ACCIDENTAL_FLAT;
    case 1: return QV_ACCIDENTAL_SHARP;
    case 2: return QV_ACCIDENTAL_DOUBLE_SHARP;
    default: return QV_ACCIDENTAL_NATURAL;
  }
}

// The way back from a stored sign to semitones, so that a sign kept in the line map can be
// compared with an alteration. Natural and "no accidental" both give 0.
int Get_iAlteration(qvAccidental eAccidental) {
  switch (eAccidental) {
    case QV_ACCIDENTAL_DOUBLE_FLAT: return -2;
    case QV_ACCIDENTAL_FLAT: return -1;
    case QV_ACCIDENTAL_SHARP: return 1;
    case QV_ACCIDENTAL_DOUBLE_SHARP: return 2;
    default: return 0;
  }
}

}  // namespace

// ---- Construction and copying ----

QvNote::QvNote() : QvItem(QV_ITEMTYPE_NOTE), m_nCreationNumber(m_id.m_ziIndex) {
  // Reset does not touch these two import fields, so the constructors set them themselves.
  m_bImportTupletBracket = false;
  m_eImportTupletPlacement = 0;
  Reset();
}

// Written straight to the field after the default constructor, with no range check and without
// marking anything as modified.
QvNote::QvNote(qvNote eNote) : QvNote() { m_eNote = eNote; }

QvNote::QvNote(qvDegree eDegree) : QvNote() { m_eDegree = eDegree; }

// Reset runs first and draws a new uuid, which CopyFields leaves alone, so the copy never shares
// the source's identity. The parent type and index and the muted flag are carried over here and
// not in CopyFields, so plain assignment leaves them as they are in the target.
QvNote::QvNote(const QvNote& source) : QvItem(QV_ITEMTYPE_NOTE), m_nCreationNumber(m_id.m_ziIndex) {
  m_bImportTupletBracket = false;
  m_eImportTupletPlacement = 0;
  Reset();
  m_id.m_eParentType = source.m_id.m_eParentType;
  m_id.m_ziParentIndex = source.m_id.m_ziParentIndex;
  m_bMuted = source.m_bMuted;
  CopyFields(source);
}

QvNote& QvNote::operator=(const QvNote& source) {
  // CopyFields calls Init_fBeats before it reads the source's beats, so a note must not be copied
  // onto itself.
  if (this == &source) return *this;
  CopyFields(source);
  return *this;
}

// Shared by the copy constructor and assignment. It writes the fields directly, so it marks
// nothing as modified. The uuid stays the target's own. The auto-notation, clone and note-group
// references are copied as they stand: the copy's slots name the source's groups, and this code
// does not tell those groups about the new note.
void QvNote::CopyFields(const QvNote& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  Init_fBeats();
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  m_eNoteDuration = source.m_eNoteDuration;
  m_eNotationSymbol = source.m_eNotationSymbol;
  m_engraving = source.m_engraving;
  m_viBeamStates = source.m_viBeamStates;
  m_viNoteFXs = source.m_viNoteFXs;
  m_wpAutoNotation = source.m_wpAutoNotation;
  m_ziIndexInBeam = source.m_ziIndexInBeam;
  m_nImportMeasure = source.m_nImportMeasure;
  m_nImportBeat = source.m_nImportBeat;
  m_nImportBeatCount = source.m_nImportBeatCount;
  m_bImportChord = source.m_bImportChord;
  m_eImportTie = source.m_eImportTie;
  m_eImportTuplet = source.m_eImportTuplet;
  m_mImportBeams = source.m_mImportBeams;
  m_nImportActualNotes = source.m_nImportActualNotes;
  m_nImportNormalNotes = source.m_nImportNormalNotes;
  m_wszImportNormalType = source.m_wszImportNormalType;
  m_nImportVoice = source.m_nImportVoice;
  m_eImportTabTuplet = source.m_eImportTabTuplet;
  m_eNote = source.m_eNote;
  m_ziString = source.m_ziString;
  m_ziFret = source.m_ziFret;
  m_eStaff = source.m_eStaff;
  m_eDegree = source.m_eDegree;
  m_bLocked = source.m_bLocked;
  m_eOctave = source.m_eOctave;
  m_eAccidental = source.m_eAccidental;
  m_eMinorBias = source.m_eMinorBias;
  m_eConstraint = source.m_eConstraint;
  m_wpClone = source.m_wpClone;
  m_wpCloneSource = source.m_wpCloneSource;
  m_awpNoteGroups = source.m_awpNoteGroups;
  m_mMetadata = source.m_mMetadata;
  // The temp item is copied through Get_spNewCopy instead of sharing the pointer, so that the two
  // notes do not write to the same one. A source that has none yet leaves the target without one,
  // and Get_spTemp makes it on demand.
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
}

// Back to a middle C quarter note of one beat, without marking it modified. The section track,
// muted flag and selection are not touched.
void QvNote::Reset() {
  m_eStaff = QV_STAFF_TREBLE_CLEF;
  m_eNote = QV_NOTE_MIDDLE_C;
  m_eNoteDuration = QV_NOTEDURATION_QUARTER;
  m_eNotationSymbol = QV_NOTATIONSYMBOL_NONE;
  m_engraving = qvEngraving();
  m_ziString = m_ziFret = 0;
  m_bLocked = false;
  m_viBeamStates.assign(kBeamLevels, QV_GROUPSTATE_NONE);
  m_viNoteFXs.assign(QV_NOTEFX_COUNT, kNoteFXDefault);
  m_eDegree = QV_DEGREE_UNASSIGNED;
  m_eOctave = QV_OCTAVE_4;
  m_eAccidental = QV_ACCIDENTAL_NATURAL;
  m_eMinorBias = QV_MINORBIAS_NATURAL;
  m_eConstraint = QV_CONSTRAINT_IN_KEY;
  // A reset note counts as a new one: whatever still refers to it by its former uuid no longer
  // finds it.
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  m_wpClone.reset();
  m_wpCloneSource.reset();
  for (auto& wp : m_awpNoteGroups) wp.reset();
  m_wpAutoNotation.reset();
  m_mMetadata.clear();
  m_spTemp.reset();
  m_ziIndexInBeam = 0;
  m_nImportMeasure = m_nImportBeat = m_nImportBeatCount = 0;
  m_bImportChord = false;
  m_eImportTie = m_eImportTuplet = QV_GROUPSTATE_NONE;
  m_mImportBeams.clear();
  m_nImportActualNotes = m_nImportNormalNotes = 0;
  m_wszImportNormalType.clear();
  m_nImportVoice = 1;
  m_eImportTabTuplet = QV_TUPLET_NONE;
  // The beats are initialised first and the chosen defaults written over them; in the other order
  // Init_fBeats could undo them.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvItem> QvNote::Get_spNewCopy() { return NewCopy_As<QvNote>(); }

bool QvNote::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvNote>(spItem); }

// ---- Item state ----

void QvNote::Set_bModified(bool bModified) {
  // With the flag switched off the call does nothing at all: the note's own state stays, and
  // neither parent hears of it.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing stops at this note, because the section and the score may hold other changes. Setting
  // goes up to both, and the score then asks for the playing slide's bar entries to be rebuilt.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
  if (const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation()) spNotation->Set_bModified(true);
}

// The parents become targets on deselecting too; bSelected matters just for the note's own flag at
// the end. A note in a staff has no voice line and one in a line has no staff, so each parent is
// tested separately.
void QvNote::Set_bSelected(bool bSelected) {
  m_eTargetSectionTrack = m_eSectionTrack;
  if (const boost::shared_ptr<QvVoxLine> spLine = Get_spParentVoxLine()) spLine->Set_bTarget(true);
  if (const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff()) spStaff->Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) {
    spSection->Set_bTarget(true);
    QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spSection);
  }
  m_bSelected = bSelected;
}

bool QvNote::Get_bParentSelected() {
  const boost::shared_ptr<QvVoxLine> spLine = Get_spParentVoxLine();
  return spLine && spLine->m_bSelected;
}

// Asks the line about this note's own section track first, then whether something above the line
// repeats. A note outside a line is not repeated.
bool QvNote::Get_bParentRepeated() {
  const boost::shared_ptr<QvVoxLine> spLine = Get_spParentVoxLine();
  if (!spLine) return false;
  return spLine->Get_bRepeat(m_eSectionTrack) || spLine->Get_bParentRepeated();
}

// ---- Pitch, degree and string ----

qvNote QvNote::Get_eNote(bool bPitchClass) const {
  // The pitch class is the note modulo 12: 64 gives 4.
  return bPitchClass ? static_cast<qvNote>(static_cast<int>(m_eNote) % 12) : m_eNote;
}

// With bPitchClass the note keeps its octave and takes just the pitch class: 64 set to 2 gives 64
// - 4 + 2 = 62. Adding 12 before the second modulo brings negative input into 0 to 11, so -1
// counts as 11.
void QvNote::Set_eNote(qvNote eNote, bool bPitchClass) {
  int nNote = static_cast<int>(eNote);
  if (bPitchClass) nNote = static_cast<int>(m_eNote) - static_cast<int>(m_eNote) % 12 + ((nNote % 12) + 12) % 12;
  // A result outside the MIDI range is dropped and the old pitch kept. This can happen in the top
  // octave: 120 with pitch class 11 would be 131.
  if (!QvIsMidiNote(nNote)) return;
  SetMarking(*this, m_eNote, static_cast<qvNote>(nNote));
}

qvOctave QvNote::Get_eOctave() {
  if (Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT) return m_eOctave;
  // The octave value is the note divided by 12 with no offset, the inverse of the sum in
  // Set_eOctave: 64 / 12 = 5, and 4 + 12 * 5 = 64.
  return static_cast<qvOctave>(static_cast<int>(m_eNote) / 12);
}

// A Key-Independent note keeps the octave and waits for Apply_eChangeHandling; a Direct note moves.
void QvNote::Set_eOctave(qvOctave eOctave) {
  if (Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT) {
    m_eOctave = eOctave;
    return;
  }
  // The pitch class stays and the octave changes: 64 moved to octave value 6 becomes 4 + 72 = 76.
  // Set_eNote refuses a result outside the MIDI range, so such a move leaves the note where it
  // was.
  Set_eNote(static_cast<qvNote>(static_cast<int>(m_eNote) % 12 + 12 * static_cast<int>(eOctave)), false);
}

void QvNote::Set_eDegree(qvDegree eDegree) { SetMarking(*this, m_eDegree, eDegree); }
void QvNote::Set_eAccidental(qvAccidental eAccidental) { SetMarking(*this, m_eAccidental, eAccidental); }
void QvNote::Set_eMinorBias(qvMinorBias eBias) { SetMarking(*this, m_eMinorBias, eBias); }
void QvNote::Set_eConstraint(qvConstraint eConstraint) { SetMarking(*this, m_eConstraint, eConstraint); }
void QvNote::Set_bLocked(bool bLocked) { SetMarking(*this, m_bLocked, bLocked); }
void QvNote::Set_ziString(unsigned ziString) { SetMarking(*this, m_ziString, ziString); }
void QvNote::Set_ziFret(unsigned ziFret) { SetMarking(*this, m_ziFret, ziFret); }
void QvNote::Set_eStaff(qvStaff eStaff) { SetMarking(*this, m_eStaff, eStaff); }

// The voice line decides. A note without one, such as a note in a staff, is Direct, and its stored
// pitch is what counts.
qvChangeHandling QvNote::Get_eChangeHandling() {
  const boost::shared_ptr<QvVoxLine> spLine = Get_spParentVoxLine();
  return spLine ? spLine->Get_eChangeHandling() : QV_CHANGEHANDLING_DIRECT;
}

// Turns the degree and octave of a Key-Independent note into a pitch in the section's present key
// and mode. It must be called again after a change of degree, octave, key or mode, since those
// setters leave m_eNote alone.
void QvNote::Apply_eChangeHandling() {
  if (Get_eChangeHandling() != QV_CHANGEHANDLING_KEY_INDEPENDENT) return;
  const qvDegree eDegree = Get_eCachedDegree();
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  // A degree of 0 means none is known; without it or a section there is no key to place the note
  // in, and the old pitch stays.
  if (!spSection || static_cast<int>(eDegree) == 0) return;
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(spSection->Get_eKey(), spSection->Get_eMode(), eDegree, &eRoot,
                                                        nullptr, nullptr);
  // The root gives just its pitch class and the note's own octave places it: octave value 5 and a
  // root of pitch class 7 give 60 + 7 = 67.
  const int n = static_cast<int>(m_eOctave) * 12 + static_cast<int>(eRoot) % 12;
  if (QvIsMidiNote(n)) SetMarking(*this, m_eNote, static_cast<qvNote>(n));
}

// Set_ziString and Set_ziFret do not move the pitch, so this is called after them. Each fret adds
// a semitone to the open string's note in the default tuning of the note's staff kind: an open 40
// at fret 3 gives 43.
void QvNote::Set_ziString_ziFret_To_eNote() {
  const std::vector<int> vnOpen = QvStaff::Get_viDefaultTuning(m_eStaff);
  // A string the tuning does not have leaves the pitch as it was; so does any string when the
  // tuning is empty.
  if (m_ziString >= vnOpen.size()) return;
  const long n = static_cast<long>(vnOpen[m_ziString]) + static_cast<long>(m_ziFret);
  if (n > QV_MIDI_NOTE_MAX) return;
  SetMarking(*this, m_eNote, static_cast<qvNote>(n));
}

// ---- Duration and symbol ----

void QvNote::Set_eNoteDuration(qvNoteDuration eDuration) {
  SetMarking(*this, m_eNoteDuration, eDuration);
  // Runs even when the duration did not change, so it also brings a symbol that was out of step
  // back in line.
  Set_eNoteDuration_To_eNotationSymbol();
}

qvSymbolType QvNote::Get_eSymbolType() const {
  return QvMusicUtils::Get_eNotationSymbol_To_eSymbolType(m_eNotationSymbol);
}

// Keeps the duration and swaps the symbol for one of the same length. Any type other than Note is
// taken as Rest.
void QvNote::Set_eSymbolType(qvSymbolType eType) {
  SetMarking(*this, m_eNotationSymbol,
             QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(
                 m_eNoteDuration, eType == QV_SYMBOLTYPE_NOTE ? QV_SYMBOLTYPE_NOTE : QV_SYMBOLTYPE_REST));
}

// A rest stays a rest; any other symbol type, including none, becomes a note symbol. That default
// is the reverse of the one in Set_eSymbolType.
void QvNote::Set_eNoteDuration_To_eNotationSymbol() {
  const qvSymbolType eType = Get_eSymbolType() == QV_SYMBOLTYPE_REST ? QV_SYMBOLTYPE_REST : QV_SYMBOLTYPE_NOTE;
  SetMarking(*this, m_eNotationSymbol, QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(m_eNoteDuration, eType));
}

// The opposite direction, for when the symbol was set first. It does not touch the symbol, so the
// two conversions do not call each other in a loop.
void QvNote::Set_eNotationSymbol_To_eNoteDuration() {
  SetMarking(*this, m_eNoteDuration, QvMusicUtils::Get_eNotationSymbol_To_eNoteDuration(m_eNotationSymbol));
}

// On a note, cycling steps the written duration and not a pitch. It wraps at both ends: Plus on
// the last duration goes to 0, and Minus on 0 goes to the last.
void QvNote::CycleRootNote(qvStepSign eSign, bool bSkip) {
  const qvSymbolType eType = Get_eSymbolType();
  if (bSkip || (eType != QV_SYMBOLTYPE_NOTE && eType != QV_SYMBOLTYPE_REST)) return;
  int d = static_cast<int>(m_eNoteDuration) + (static_cast<int>(eSign) == 0 ? 1 : -1);  // Plus is 0
  if (d < 0) d = QV_NOTEDURATION_COUNT - 1;
  if (d >= QV_NOTEDURATION_COUNT) d = 0;
  SetMarking(*this, m_eNoteDuration, static_cast<qvNoteDuration>(d));
  Set_eNoteDuration_To_eNotationSymbol();
  // Told last, so that the groups see both the new duration and the new symbol. Set_eNoteDuration
  // does not tell them by itself.
  On_NoteGroup_ChildNoteChanged();
}

void QvNote::Set_eStaffLine(qvStaffLine eLine) { SetMarking(*this, m_engraving.iStaffLine, static_cast<int>(eLine)); }

void QvNote::Set_eStemDirection(qvStemDirection eDirection) {
  SetMarking(*this, m_engraving.iStemDirection, static_cast<int>(eDirection));
}

// ---- Note groups ----

boost::shared_ptr<QvNoteGroup> QvNote::Get_spNoteGroup(qvNoteGroup eKind) const {
  const int zi = static_cast<int>(eKind);
  if (zi < 0 || zi >= QV_NOTEGROUP_COUNT) return {};
  return m_awpNoteGroups[zi].lock();
}

// An empty pointer clears the slot, and a kind outside the table is ignored. Only this note's side
// of the link changes, and the note is not marked modified.
void QvNote::Set_spNoteGroup(qvNoteGroup eKind, const boost::shared_ptr<QvNoteGroup>& spGroup) {
  const int zi = static_cast<int>(eKind);
  if (zi < 0 || zi >= QV_NOTEGROUP_COUNT) return;
  m_awpNoteGroups[zi] = spGroup;
}

// The first live group in slot order, so the order of the qvNoteGroup values decides which one
// wins when a note is in several.
boost::shared_ptr<QvNoteGroup> QvNote::Get_spMainNoteGroup() const {
  for (const auto& wp : m_awpNoteGroups)
    if (const boost::shared_ptr<QvNoteGroup> sp = wp.lock()) return sp;
  return {};
}

unsigned QvNote::Get_nNoteGroups() const {
  unsigned n = 0;
  for (const auto& wp : m_awpNoteGroups)
    if (wp.lock()) ++n;
  return n;
}

// A filled slot is not enough: the group must also still report the kind of the slot it sits in.
bool QvNote::Get_bNoteGroupPresent(qvNoteGroup eKind) const {
  const boost::shared_ptr<QvNoteGroup> spGroup = Get_spNoteGroup(eKind);
  return spGroup && spGroup->Get_eNoteGroup() == eKind;
}

bool QvNote::Get_bTieSlurGrouped() const {
  return Get_bNoteGroupPresent(QV_NOTEGROUP_TIE_SLUR_01) || Get_bNoteGroupPresent(QV_NOTEGROUP_TIE_SLUR_02);
}

qvTuplet QvNote::Get_AssignedNoteGroup_eTuplet() const {
  const boost::shared_ptr<QvNoteGroup> spGroup = Get_spNoteGroup(QV_NOTEGROUP_N_TUPLET);
  return spGroup && spGroup->Get_eNoteGroup() == QV_NOTEGROUP_N_TUPLET ? spGroup->Get_eTuplet() : QV_TUPLET_NONE;
}

void QvNote::On_NoteGroup_ChildNoteChanged() {
  for (const auto& wp : m_awpNoteGroups)
    if (const boost::shared_ptr<QvNoteGroup> sp = wp.lock()) sp->OnChildNoteChanged();
}

// Names each live group by the kind it reports, not by the slot it sits in.
std::wstring QvNote::Get_wszNoteGroups() const {
  std::wstring wszText;
  for (const auto& wp : m_awpNoteGroups) {
    const boost::shared_ptr<QvNoteGroup> sp = wp.lock();
    if (!sp) continue;
    if (!wszText.empty()) wszText += L", ";
    wszText += QvMusicUtils::Get_wszNoteGroup(sp->Get_eNoteGroup());
  }
  return wszText.empty() ? L"None" : wszText;
}

// ---- Effects, beam states and metadata ----

void QvNote::Set_viNoteFXs(const std::vector<int>& viFXs) {
  if (viFXs == m_viNoteFXs) return;
  m_viNoteFXs = viFXs;
  Set_bModified(true);
}

void QvNote::Set_viBeamStates(const std::vector<int>& viStates) {
  if (viStates == m_viBeamStates) return;
  m_viBeamStates = viStates;
  Set_bModified(true);
}

// Levels beyond the stored vector read as no beam, which lets Set_viBeamStates accept a short one.
qvGroupState QvNote::Get_eBeamState(unsigned ziLevel) const {
  return ziLevel < m_viBeamStates.size() ? static_cast<qvGroupState>(m_viBeamStates[ziLevel]) : QV_GROUPSTATE_NONE;
}

std::wstring QvNote::Get_wszNoteFXs() const {
  std::wstring wszText;
  for (int zi = 0; zi < QV_NOTEFX_COUNT; ++zi) {
    // Sixteen characters hold the longest case: the equals sign, eleven for the lowest 32-bit int
    // and the terminator make 13.
    wchar_t wsz[16];
    std::swprintf(wsz, 16, L"=%i", zi < static_cast<int>(m_viNoteFXs.size()) ? m_viNoteFXs[zi] : 0);
    if (zi > 0) wszText += L", ";
    wszText += QvMusicUtils::Get_wszNoteFX(static_cast<qvNoteFX>(zi), true) + wsz;
  }
  return wszText;
}

std::wstring QvNote::Get_wszBeamStates() const {
  std::wstring wszText;
  for (unsigned zi = 0; zi < kBeamLevels; ++zi) {
    const qvGroupState eState = Get_eBeamState(zi);
    if (eState == QV_GROUPSTATE_NONE) continue;
    // Tested on the text and not on the level, because skipped levels would otherwise leave a
    // leading comma.
    if (!wszText.empty()) wszText += L", ";
    wszText += QvMusicUtils::Get_wszBeamNumber(static_cast<qvBeamNumber>(zi)) + L"= " +
               QvMusicUtils::Get_wszGroupState(eState);
  }
  return wszText.empty() ? L"---" : wszText;
}

// Reads an imported beam by position, walking the map from its start. Past the end it returns
// false and leaves both outputs untouched.
bool QvNote::Get_IO_Beam(unsigned zi, int& nBeam, std::wstring& wszText) const {
  if (zi >= m_mImportBeams.size()) return false;
  auto it = m_mImportBeams.begin();
  std::advance(it, zi);
  nBeam = it->first;
  wszText = it->second;
  return true;
}

// The position follows the map's order, so adding a key can shift the entries after it; an index
// should not be kept across a change.
bool QvNote::Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) {
  if (zi >= m_mMetadata.size()) return false;
  auto it = m_mMetadata.begin();
  std::advance(it, zi);
  wszKey = it->first;
  wszValue = it->second;
  return true;
}

bool QvNote::Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) {
  if (!wszKey) return false;
  const auto it = m_mMetadata.find(wszKey);
  if (it == m_mMetadata.end()) return false;
  wszValue = it->second;
  return true;
}

// A missing key counts as an empty value, and a null value is stored as empty. Setting "" on an
// unknown key therefore adds nothing and marks nothing, while setting it on a key with text keeps
// the key with an empty value.
void QvNote::Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) {
  if (!wszKey || !*wszKey) return;
  const std::wstring wszNew(wszValue ? wszValue : L"");
  const auto it = m_mMetadata.find(wszKey);
  const std::wstring wszOld = it == m_mMetadata.end() ? std::wstring() : it->second;
  if (wszOld == wszNew) return;
  m_mMetadata[wszKey] = wszNew;
  Set_bModified(true);
}

// ---- Identity and links ----

std::wstring QvNote::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvNote::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvNote::Set_spClone(const boost::shared_ptr<QvNote>& spClone) {
  Link_Clone(spClone, &QvNote::m_wpClone, &QvNote::m_wpCloneSource, true);
}

// The parent can be of another type, such as a voice line, so the type is checked before the cast;
// an orphan note gives an empty pointer as well.
boost::shared_ptr<QvStaff> QvNote::Get_spParentStaff() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_STAFF) return {};
  return boost::dynamic_pointer_cast<QvStaff>(spParent);
}

// The staff's answer is final, even when it is empty. The note's own weak reference serves a note
// that is not in a staff.
boost::shared_ptr<QvNotation> QvNote::Get_spParentNotation() {
  if (const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff()) return spStaff->Get_spParentNotation();
  return m_wpParentNotation.lock();
}

// Made on first use, so notes that never need one do not carry it. Reset drops it, and the next
// call makes a new one.
boost::shared_ptr<QvItem> QvNote::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

// The pointer leads into the note's own array, so it must not outlive the note.
QvBBox* QvNote::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

// ---- Names and drawing ----

std::wstring QvNote::Get_wszName() {
  if (Get_eChangeHandling() != QV_CHANGEHANDLING_KEY_INDEPENDENT) {
    const qvSymbolType eType = Get_eSymbolType();
    if (eType == QV_SYMBOLTYPE_NOTE) return QvMusicUtils::Get_wszNote(m_eNote, true, true);
    if (eType >= QV_SYMBOLTYPE_REST && eType <= QV_SYMBOLTYPE_TAB_SYMB) return QvMusicUtils::Get_wszSymbolType(eType);
    return L"";
  }
  const qvDegree eDegree = Get_eCachedDegree();
  if (static_cast<int>(eDegree) == 0) return L"...";
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  if (!spSection || QvItemHost::Get_spItemHost()->Get_bPreference(L"View.Nashville"))
    return QvMusicUtils::Get_wszDegree(eDegree, true);
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(spSection->Get_eKey(), spSection->Get_eMode(), eDegree, &eRoot,
                                                        nullptr, nullptr);
  // The same sum as in Apply_eChangeHandling, worked out afresh here, so the name follows a change
  // of key even before the stored pitch has been updated.
  return QvMusicUtils::Get_wszNote(static_cast<qvNote>(static_cast<int>(m_eOctave) * 12 + static_cast<int>(eRoot) % 12),
                                   true, true);
}

// Engraving's rule: an accidental holds on its staff position to the end of the bar, and the key
// signature holds where none was written. A note needs a sign when the alteration it sounds
// differs from the one in effect on its line: a natural cancels a sharp or flat of the key or of
// an earlier note, and a sharp after a natural on the same line is written again.
qvAccidental QvNote::Get_eAccidental_ForDrawing(std::map<qvStaffLine, qvAccidental>& mLineAccidentals) {
  const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff();
  if (!spStaff) return QV_ACCIDENTAL_NONE;
  const qvKeySignature eKey = spStaff->Get_eKeySignature();
  const qvStaffLine eLine = QvMusicUtils::Get_eSpelledStaffLine(m_eNote, eKey);
  const int iNatural = static_cast<int>(QvMusicUtils::Get_eStaffLine_To_eNote(eLine, QV_KEYSIGNATURE_C));
  const int iInKey = static_cast<int>(QvMusicUtils::Get_eStaffLine_To_eNote(eLine, eKey));
  const int iAlteration = static_cast<int>(m_eNote) - iNatural;
  const auto it = mLineAccidentals.find(eLine);
  // Signs already written on this line win over the key. In G major an F natural (65) has
  // alteration 0 against 66 - 65 = 1 in effect, so it gets a natural. A second one finds 0 in the
  // map and gets none, and an F sharp after it gets a sharp.
  const int iInEffect = it == mLineAccidentals.end() ? iInKey - iNatural : Get_iAlteration(it->second);
  if (iAlteration == iInEffect) return QV_ACCIDENTAL_NONE;
  const qvAccidental eSign = Get_eAlteration_To_eAccidental(iAlteration);
  // Stored just when a sign is written, so a line absent from the map is still ruled by the key
  // signature.
  mLineAccidentals[eLine] = eSign;
  return eSign;
}
