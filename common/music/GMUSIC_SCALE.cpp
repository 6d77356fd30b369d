// The scale item: its notes, names and relative minor, copying and the generated note groups.
#include "music/GMUSIC_SCALE.h"

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"

#include <boost/make_shared.hpp>

#include "music/GMUSIC_SECTION.h"

namespace {

// Where each mode of the major scale starts above the tonic of its major scale.
int Get_nModeOffset(qvScale eScale) {
  // Subtracting the offset from the root gives the parent major tonic: D dorian minus 2 is C.
  // Scales that are not listed give -1, which GetRelativeMinor takes as having no relative minor.
  switch (eScale) {
    case QV_SCALE_MAJOR:
    case QV_SCALE_IONIAN:
    case QV_SCALE_PENTATONIC_MAJOR: return 0;
    case QV_SCALE_DORIAN: return 2;
    case QV_SCALE_PHRYGIAN: return 4;
    case QV_SCALE_LYDIAN: return 5;
    case QV_SCALE_MIXOLYDIAN: return 7;
    case QV_SCALE_MINOR:
    case QV_SCALE_AEOLIAN: return 9;
    case QV_SCALE_LOCRIAN: return 11;
    default: return -1;
  }
}

bool Get_bMinorScale(qvScale eScale) {
  // Aeolian is left out on purpose of the result: GetRelativeMinor then finds offset 9, moves the
  // root by 0 and only renames the scale to QV_SCALE_MINOR.
  return eScale == QV_SCALE_MINOR || eScale == QV_SCALE_HARMONIC_MINOR || eScale == QV_SCALE_MELODIC_MINOR ||
         eScale == QV_SCALE_PENTATONIC_MINOR;
}

}  // namespace

QvScale::QvScale() : QvItem(QV_ITEMTYPE_SCALE) { Reset(); }

QvScale::QvScale(qvNote eRoot, qvScale eScale) : QvItem(QV_ITEMTYPE_SCALE) {
  Reset();
  m_eRoot = eRoot;
  m_eScale = eScale;
}

QvScale::QvScale(const QvScale& source) : QvItem(QV_ITEMTYPE_SCALE) {
  // CopyScaleValues covers only root, scale, the two values and the note groups, so everything
  // else Reset sets, such as the beats, must get its defaults first.
  Reset();
  CopyScaleValues(source);
}

QvScale& QvScale::operator=(const QvScale& source) {
  if (this != &source) CopyScaleValues(source);
  return *this;
}

void QvScale::CopyScaleValues(const QvScale& source) {
  m_eRoot = source.m_eRoot;
  m_eScale = source.m_eScale;
  m_iValue1 = source.m_iValue1;
  m_iValue2 = source.m_iValue2;
  // Copies the pointers, not the groups: both scales refer to the same notes until one of them is
  // given another group.
  m_aspNoteGroups = source.m_aspNoteGroups;
}

void QvScale::Reset() {
  m_eRoot = QV_NOTE_PITCHCLASS_C;
  m_eScale = QV_SCALE_MAJOR;
  m_iValue1 = 0;
  m_iValue2 = 1;
  for (boost::shared_ptr<QvNoteGroup>& sp : m_aspNoteGroups) sp.reset();
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvScale::Get_spNewCopy() { return NewCopy_As<QvScale>(); }

bool QvScale::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvScale>(spItem); }

std::wstring QvScale::Get_wszName() { return QvMusicUtils::Get_wszScale(m_eScale, true); }

std::wstring QvScale::Get_szScaleName(bool bShort) {
  return QvMusicUtils::Get_wszNote(m_eRoot, false, true) + QvMusicUtils::Get_wszScale(m_eScale, bShort);
}

int QvScale::Get_eScaleNotes(qvNote* peNotes) const {
  // A null array counts as no notes. Otherwise the array must have room for every note of the
  // scale; Update_spNoteGroup passes 12 entries.
  if (!peNotes) return 0;
  return QvMusicUtils::Get_eScaleNotes(m_eRoot, m_eScale, peNotes);
}

QvScale QvScale::GetRelativeMinor() const {
  // A scale that is already minor, or has no mode offset, comes back as an unchanged copy.
  if (Get_bMinorScale(m_eScale)) return *this;
  const int nOffset = Get_nModeOffset(m_eScale);
  if (nOffset < 0) return *this;
  // The minor tonic sits (9 - offset) semitones above the root's pitch class: taken an octave
  // lower when that stays a valid note, as the relative minor is usually shown below.
  const int nUp = ((9 - nOffset) % 12 + 12) % 12;
  // Root 60 in major goes up 9 to 69, then down an octave to 57. Root 0 gives 9 and stays there,
  // since 9 - 12 would be negative. Locrian on 11 has offset 11, so it goes up 10 to 21 and down
  // to 9.
  int iRoot = static_cast<int>(m_eRoot) + nUp;
  if (nUp != 0 && iRoot - 12 >= 0) iRoot -= 12;
  QvScale minor(*this);
  minor.m_eRoot = static_cast<qvNote>(iRoot);
  // A five-note scale stays five-note; every other mode becomes the plain minor.
  minor.m_eScale = m_eScale == QV_SCALE_PENTATONIC_MAJOR ? QV_SCALE_PENTATONIC_MINOR : QV_SCALE_MINOR;
  return minor;
}

void QvScale::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the flag reaches the parent section. Clearing it stays local, so the section
  // keeps its own flag.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

void QvScale::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
}

QvBBox* QvScale::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // The pointer leads into this item's own array, so it must not outlive the item; a kind out of
  // range gives null.
  return zi >= 0 && zi < QV_ITEMBBOX_COUNT ? &m_abbox[static_cast<std::size_t>(zi)] : nullptr;
}

boost::shared_ptr<QvNoteGroup> QvScale::Get_spNoteGroup_GENERATED(qvStaff eStaff) {
  const int zi = static_cast<int>(eStaff);
  // Empty both for a staff out of range and for a slot that holds no group.
  return zi >= 0 && zi < kStaffKinds ? m_aspNoteGroups[static_cast<std::size_t>(zi)] : boost::shared_ptr<QvNoteGroup>();
}

void QvScale::Set_spNoteGroup_GENERATED(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup) {
  const int zi = static_cast<int>(eStaff);
  // An empty pointer clears the slot, which Update_spNoteGroups_GENERATED_ALL then skips; a staff
  // out of range is ignored.
  if (zi >= 0 && zi < kStaffKinds) m_aspNoteGroups[static_cast<std::size_t>(zi)] = spNoteGroup;
}

// ---- Generated note groups -------------------------------------------------------------------------

void QvScale::Update_spNoteGroup(qvStaff eStaff, const boost::shared_ptr<QvNoteGroup>& spNoteGroup) {
  // Rewrites the notes the group already has, in scale order, and neither adds nor removes any.
  // Scale notes without a counterpart in the group are skipped, and group notes past the scale's
  // count stay as they were.
  if (!spNoteGroup) return;
  qvNote aeNotes[12];
  const int nNotes = Get_eScaleNotes(aeNotes);
  const qvNotationSymbol eSymbol =
      QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_QUARTER, QV_SYMBOLTYPE_NOTE);
  for (int zi = 0; zi < nNotes; ++zi) {
    const boost::shared_ptr<QvNote> spNote = spNoteGroup->Get_spNoteRef(static_cast<unsigned>(zi));
    if (!spNote) continue;
    spNote->Set_eNote(aeNotes[zi], false);
    spNote->Set_eStaff(eStaff);
    // Comparing first means that a refresh with the same duration does not mark the note modified
    // here; the symbol below is handled likewise.
    if (spNote->m_eNoteDuration != QV_NOTEDURATION_QUARTER) {
      spNote->m_eNoteDuration = QV_NOTEDURATION_QUARTER;
      spNote->Set_bModified(true);
    }
    if (spNote->m_eNotationSymbol != eSymbol) {
      spNote->m_eNotationSymbol = eSymbol;
      spNote->Set_bModified(true);
    }
    // Every note takes the scale's own time and duration, so the notes of a group share one beat
    // position.
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, Get_fBeat(QV_ITEMBEAT_TIME), true);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, Get_fBeat(QV_ITEMBEAT_DURATION), true);
  }
}

void QvScale::Update_spNoteGroups_GENERATED_ALL() {
  for (int zi = 0; zi < kStaffKinds; ++zi)
    if (m_aspNoteGroups[static_cast<std::size_t>(zi)])
      Update_spNoteGroup(static_cast<qvStaff>(zi), m_aspNoteGroups[static_cast<std::size_t>(zi)]);
}
