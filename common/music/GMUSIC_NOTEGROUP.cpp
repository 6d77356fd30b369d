// QvNoteGroup: construction and copying, note references, durations, stems and beats, identity.
//
// Sections:
// ---- Construction and copying ----
// ---- Item state ----
// ---- Kind, stem, tuplet ----
// ---- Note references ----
// ---- Durations ----
// ---- Stems, beats and beams ----
// ---- Identity and links ----
#include "music/GMUSIC_NOTEGROUP.h"

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cstdio>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Writes the field and marks the item only when the value really changes, so setting the same
// stem, tuplet or staff again leaves the group, and the parents it would notify, unmodified.
template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// The slide's notation changed (qvItemChange 2).
constexpr int kSlideNotationChange = 2;

}  // namespace

// ---- Construction and copying ----

QvNoteGroup::QvNoteGroup() : QvItem(QV_ITEMTYPE_NOTE_GROUP), m_eBeamNumber_MAX(QV_BEAMNUMBER_1) { Reset(); }

// The default constructor's Reset makes every group a chord, so the kind can only be set once that
// has run.
QvNoteGroup::QvNoteGroup(qvNoteGroup eKind) : QvNoteGroup() { m_eNoteGroup = eKind; }

// Starting from the default constructor gives the copy its own uuid. No shared pointer owns the
// copy yet, so its notes cannot be pointed back at it here; Get_spNewCopy does that afterwards.
// The section track is taken over only on this path, not by assignment.
QvNoteGroup::QvNoteGroup(const QvNoteGroup& source) : QvNoteGroup() {
  m_eSectionTrack = source.m_eSectionTrack;
  CopyFields(source);
}

QvNoteGroup& QvNoteGroup::operator=(const QvNoteGroup& source) {
  if (this == &source) return *this;
  CopyFields(source);
  return *this;
}

// Shared by the copy constructor and assignment. It leaves the uuid, the clone links and the
// parent links alone, so an assigned group keeps its identity and its place in the score.
void QvNoteGroup::CopyFields(const QvNoteGroup& source) {
  m_eNoteGroup = source.m_eNoteGroup;
  m_eStemDirection = source.m_eStemDirection;
  m_eTuplet = source.m_eTuplet;
  m_bArpeggiated = source.m_bArpeggiated;
  m_eStaff = source.m_eStaff;
  QvItemVector vspSource(source.m_vspNoteRefs);
  QvItem::CopyItem(&vspSource, &m_vspNoteRefs, true, false);
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  // The bound is inclusive: QV_ITEMBEAT_PAD_END is itself a beat slot that has to be copied.
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  // Segments name notes: the copy's own notes, not the source's.
  Update_eBeamNumber_MAX_And_Segments();
}

void QvNoteGroup::Reset() {
  m_eNoteGroup = QV_NOTEGROUP_CHORD;
  m_eStemDirection = QV_STEMDIRECTION_NONE;
  m_eTuplet = QV_TUPLET_NONE;
  m_bArpeggiated = false;
  m_vspNoteRefs.clear();
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  m_eStaff = QV_STAFF_TREBLE_CLEF;
  m_spTemp.reset();
  m_eBeamNumber_MAX = QV_BEAMNUMBER_1;
  // Runs before the assignments below so that their values are the ones that stand: a fresh group
  // starts at beat 0 and lasts 1 beat.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spNewCopy() {
  // The callback needs the shared pointer to the finished copy, because the notes' group slots are
  // weak and can only be filled from an owning pointer.
  return NewCopy_As<QvNoteGroup>([](const boost::shared_ptr<QvNoteGroup>& spCopy) {
    spCopy->SetChildren_spNoteGroup(spCopy);
    spCopy->UpdateChildrenIds();
  });
}

bool QvNoteGroup::Assign(boost::shared_ptr<QvItem> spItem) {
  return Assign_As<QvNoteGroup>(spItem, [this] {
    // A group that no shared pointer owns cannot hand out a pointer to itself, so its notes' slots
    // are left as they are.
    if (!weak_from_this().expired()) SetChildren_spNoteGroup(Get_spThisNoteGroup());
    UpdateChildrenIds();
  });
}

// ---- Item state ----

void QvNoteGroup::Set_bSelected(bool bSelected) {
  // Deselecting makes the staff the target too; the value of bSelected plays no part here.
  if (const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff()) spStaff->Set_bTarget(true);
  m_bSelected = bSelected;
}

// Setting the flag travels up through the parent item, while clearing it stays with this group.
// With m_bUseModifiedFlag off, neither happens and the parent hears nothing.
void QvNoteGroup::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

void QvNoteGroup::Set_eStaff(qvStaff eStaff) { SetMarking(*this, m_eStaff, eStaff); }

boost::shared_ptr<QvItem> QvNoteGroup::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

QvBBox* QvNoteGroup::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

bool QvNoteGroup::OnKey(unsigned nKey, unsigned nModifiers) {
  bool bHandled = false;
  // Each note gets the key, even after an earlier one has handled it: OnKey stands left of the ||,
  // so it is never short-circuited. The result is true when at least one note used the key.
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi)) bHandled = spNote->OnKey(nKey, nModifiers) || bHandled;
  return bHandled;
}

boost::shared_ptr<QvStaff> QvNoteGroup::Get_spParentStaff() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_STAFF) return {};
  return boost::dynamic_pointer_cast<QvStaff>(spParent);
}

boost::shared_ptr<QvNotation> QvNoteGroup::Get_spParentNotation() {
  // The staff's notation takes precedence; the stored weak link serves only a group whose parent
  // is not a staff.
  if (const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff()) return spStaff->Get_spParentNotation();
  return m_wpParentNotation.lock();
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot != 0 || zi >= m_vspNoteRefs.size()) return {};
  return m_vspNoteRefs[zi];
}

void QvNoteGroup::UpdateChildrenIds() {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspNoteRefs) {
    // A note that already has a parent item, such as its staff, keeps the ids and container it got
    // there. Only parentless notes, for instance those of a fresh copy, are filed under this
    // group.
    if (!spItem || spItem->Get_spParentItem()) continue;
    spItem->m_id.m_eParentType = m_id.m_eType;
    spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spItem->Set_pvpParentContainer(&m_vspNoteRefs);
    spItem->Set_spParentNotation(Get_spParentNotation());
  }
}

// ---- Kind, stem, tuplet ----

void QvNoteGroup::Set_eNoteGroup(qvNoteGroup eKind) {
  // The same kind, a negative one or one past the last slot changes nothing and marks nothing.
  if (eKind == m_eNoteGroup || static_cast<int>(eKind) < 0 || eKind >= QV_NOTEGROUP_COUNT) return;
  const boost::shared_ptr<QvNoteGroup> spThis =
      weak_from_this().expired() ? boost::shared_ptr<QvNoteGroup>() : Get_spThisNoteGroup();
  // Moves each note's back reference from the old kind's slot to the new one. m_eNoteGroup must
  // keep the old kind until the loop ends, since it names the slot to clear. That slot is emptied
  // only if it points to this group, but the new slot is overwritten whatever it held.
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote) continue;
    if (spNote->Get_spNoteGroup(m_eNoteGroup).get() == this) spNote->Set_spNoteGroup(m_eNoteGroup, {});
    if (spThis) spNote->Set_spNoteGroup(eKind, spThis);
  }
  m_eNoteGroup = eKind;
  Set_bModified(true);
  // The kind decides how stems are counted and whether notes share a time: a group that becomes a
  // chord pulls its notes to the first note's beat and duration here.
  OnChildNoteChanged();
}

void QvNoteGroup::Set_eStemDirection(qvStemDirection eDirection) { SetMarking(*this, m_eStemDirection, eDirection); }
void QvNoteGroup::Set_eTuplet(qvTuplet eTuplet) { SetMarking(*this, m_eTuplet, eTuplet); }
void QvNoteGroup::Set_bArpeggiated(bool bArpeggiated) { SetMarking(*this, m_bArpeggiated, bArpeggiated); }

qvStaffType QvNoteGroup::Get_eStaffType() const { return QvMusicUtils::Get_eStaffType(m_eStaff); }

// ---- Note references ----

void QvNoteGroup::Add_spNoteRef_ForIO(const boost::shared_ptr<QvNote>& spNote) {
  if (!spNote) return;
  // The reference is appended without a sort or a check for duplicates, so a note added twice is
  // held twice. Once a batch is in, Finish_ForIO puts the references in order.
  m_vspNoteRefs.push_back(spNote);
  const boost::shared_ptr<QvNoteGroup> spThis =
      weak_from_this().expired() ? boost::shared_ptr<QvNoteGroup>() : Get_spThisNoteGroup();
  // A note that already points here is not marked modified.
  if (spThis && spNote->Get_spNoteGroup(m_eNoteGroup) != spThis) {
    spNote->Set_spNoteGroup(m_eNoteGroup, spThis);
    spNote->Set_bModified(true);
  }
}

// Sorts once for a whole batch rather than per note. Methods that treat reference 0 as the first
// note, or look for the previous one, rely on this order. Stems and beam segments are not
// recalculated here.
void QvNoteGroup::Finish_ForIO() {
  QvItem::SortItemsByfBeats(false, &m_vspNoteRefs);
  UpdateChildrenIds();
  Set_bModified(true);
}

// The order matters: the note is added and sorted in before segments and stems are worked out,
// because OnChildNoteChanged takes a chord's time from reference 0. A caller adding several notes
// to a beam can pass false for bUpdateBeams and rebuild the segments once at the end.
void QvNoteGroup::Add_spNoteRef(const boost::shared_ptr<QvNote>& spNote, bool bUpdateBeams) {
  if (!spNote) return;
  Add_spNoteRef_ForIO(spNote);
  Finish_ForIO();
  if (m_eNoteGroup == QV_NOTEGROUP_BEAM && bUpdateBeams) Update_eBeamNumber_MAX_And_Segments();
  OnChildNoteChanged();
}

bool QvNoteGroup::Del_spNoteRef(const boost::shared_ptr<QvNote>& spNote) {
  const auto it = std::find(m_vspNoteRefs.begin(), m_vspNoteRefs.end(), spNote);
  if (!spNote || it == m_vspNoteRefs.end()) return false;
  m_vspNoteRefs.erase(it);
  // Only one reference was erased. If the note was held twice, its slot must go on pointing to
  // this group until the last reference is gone.
  const bool bStillHeld = std::find(m_vspNoteRefs.begin(), m_vspNoteRefs.end(), spNote) != m_vspNoteRefs.end();
  if (!bStillHeld && spNote->Get_spNoteGroup(m_eNoteGroup).get() == this) spNote->Set_spNoteGroup(m_eNoteGroup, {});
  Set_bModified(true);
  // Segments name notes, so they are rebuilt without the one just removed.
  if (m_eNoteGroup == QV_NOTEGROUP_BEAM) Update_eBeamNumber_MAX_And_Segments();
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (const boost::shared_ptr<QvItem> spSlide = spHost->Get_spSlideItem(spHost->Get_spTargetSlide()))
    spSlide->Set_bChanged(static_cast<qvItemChange>(kSlideNotationChange), true);
  return true;
}

// The references are stored as plain items. An index past the end or an item that is not a note
// gives an empty pointer, which is why the loops over notes test the result.
boost::shared_ptr<QvNote> QvNoteGroup::Get_spNoteRef(unsigned zi) {
  if (zi >= m_vspNoteRefs.size()) return {};
  return boost::dynamic_pointer_cast<QvNote>(m_vspNoteRefs[zi]);
}

boost::shared_ptr<QvNote> QvNoteGroup::Get_spPrevNote(const boost::shared_ptr<QvNote>& spNote) {
  const auto it = std::find(m_vspNoteRefs.begin(), m_vspNoteRefs.end(), spNote);
  // The first note has no predecessor, and stepping back from begin() would be invalid.
  if (!spNote || it == m_vspNoteRefs.end() || it == m_vspNoteRefs.begin()) return {};
  return boost::dynamic_pointer_cast<QvNote>(*(it - 1));
}

// Points the slot of this group's kind at spGroup in each note; an empty pointer clears it. Notes
// whose slot already matches stay unmodified.
void QvNoteGroup::SetChildren_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup) {
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote || spNote->Get_spNoteGroup(m_eNoteGroup) == spGroup) continue;
    spNote->Set_spNoteGroup(m_eNoteGroup, spGroup);
    spNote->Set_bModified(true);
  }
}

bool QvNoteGroup::Get_bHasClonedChildren() {
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi))
      if (spNote->Get_spClone()) return true;
  return false;
}

std::wstring QvNoteGroup::Get_wszNotes(bool bOctave) {
  std::wstring wszText;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote) continue;
    wszText += QvMusicUtils::Get_wszNote(spNote->Get_eNote(false), bOctave, true);
    if (zi + 1 < m_vspNoteRefs.size()) wszText += L", ";
  }
  return wszText;
}

// Builds a key for comparing content: notes with serials 12 and 13 and item type t give
// "|t,12|t,13". Order counts, so the same notes in another order give a different text.
std::wstring QvNoteGroup::Get_wszUniqueNoteContent() {
  std::wstring wszText;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote) continue;
    // The longest entry, a bar, an 11-character int, a comma and a 10-digit unsigned, takes 23
    // characters plus the terminator, so 32 is enough.
    wchar_t wsz[32];
    std::swprintf(wsz, 32, L"|%i,%u", static_cast<int>(spNote->Get_eItemType()), spNote->Get_nCreationNumber());
    wszText += wsz;
  }
  return wszText;
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spIdOwner(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spNote : m_vspNoteRefs)
    if (spNote && spNote->m_id == id) return spNote;
  return {};
}

// ---- Durations ----

qvNoteDuration QvNoteGroup::Get_eNoteDuration() {
  // The first note speaks for the whole group; a group without one reports an eighth.
  const boost::shared_ptr<QvNote> spFirst = Get_spNoteRef(0);
  return spFirst ? spFirst->Get_eNoteDuration() : QV_NOTEDURATION_EIGHTH;
}

void QvNoteGroup::Set_eNoteDuration(qvNoteDuration eDuration) {
  const boost::shared_ptr<QvNote> spFirst = Get_spNoteRef(0);
  // Only the first note takes the new duration; the others keep theirs.
  if (!spFirst || spFirst->Get_eNoteDuration() == eDuration) return;
  spFirst->Set_eNoteDuration(eDuration);
  spFirst->On_NoteGroup_ChildNoteChanged();
}

qvNoteDuration QvNoteGroup::Get_eNoteDuration_LONGEST() {
  // Longer durations have smaller enum values, so the minimum is the longest: a quarter with an
  // eighth gives a quarter. QV_NOTEDURATION_COUNT marks that no note was found, and a result
  // shorter than a thirty-second is reported as a thirty-second.
  int iLongest = QV_NOTEDURATION_COUNT;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi))
      iLongest = std::min(iLongest, static_cast<int>(spNote->Get_eNoteDuration()));
  if (iLongest == QV_NOTEDURATION_COUNT) return QV_NOTEDURATION_EIGHTH;
  return static_cast<qvNoteDuration>(std::min(iLongest, static_cast<int>(QV_NOTEDURATION_THIRTY_SECOND)));
}

qvNoteDuration QvNoteGroup::Get_eNoteDuration_ForDrawing(const boost::shared_ptr<QvNote>& spNote) {
  if (!spNote) return QV_NOTEDURATION_EIGHTH;
  const qvNoteDuration eOwn = spNote->Get_eNoteDuration();
  if (m_eNoteGroup == QV_NOTEGROUP_CHORD) return Get_eNoteDuration_LONGEST();
  if (m_eNoteGroup != QV_NOTEGROUP_BEAM) return eOwn;
  const boost::shared_ptr<QvNote> spFirst = Get_spNoteRef(0);
  if (!spFirst) return eOwn;
  // A beamed note is drawn no longer than an eighth, so a first note stored as a quarter counts as
  // an eighth.
  const qvNoteDuration eFirst = std::max(spFirst->Get_eNoteDuration(), QV_NOTEDURATION_EIGHTH);
  if (spNote == spFirst) return eFirst;
  // Later notes with long values follow the first: after a leading sixteenth, a quarter is drawn
  // as a sixteenth. After a leading quarter, a sixteenth stays a sixteenth.
  return eOwn <= QV_NOTEDURATION_DOTTED_EIGHTH ? eFirst : eOwn;
}

// ---- Stems, beats and beams ----

namespace {

qvStemDirection Get_eStemOfNote(QvNote& note) {
  return QvMusicUtils::Get_eStemDirection(note.Get_eNote(false), note.Get_ziString(), note.Get_eStaff());
}

// A tie goes up, and so does a group without any votes.
qvStemDirection Get_eMajority(int nUp, int nDown) { return nDown > nUp ? QV_STEMDIRECTION_DOWN : QV_STEMDIRECTION_UP; }

}  // namespace

void QvNoteGroup::OnChildNoteChanged() {
  int anStems[QV_STEMDIRECTION_COUNT] = {};
  double fFirstTime = 0.0;
  double fFirstDuration = 1.0;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote) continue;
    qvStemDirection eStem = Get_eStemOfNote(*spNote);
    // In a beam, a note that belongs to a chord votes with its chord's majority instead of its own
    // stem: a chord with two notes down and one up counts as down.
    if (m_eNoteGroup == QV_NOTEGROUP_BEAM)
      if (const boost::shared_ptr<QvNoteGroup> spChord = spNote->Get_spNoteGroup(QV_NOTEGROUP_CHORD))
        eStem = spChord->Get_eStemDirection_AVERAGE();
    // The direction is used as an array index, so values outside the table are left out of the
    // vote.
    if (eStem >= 0 && eStem < QV_STEMDIRECTION_COUNT) ++anStems[eStem];
    if (zi == 0) {
      fFirstTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
      fFirstDuration = spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
    } else if (m_eNoteGroup == QV_NOTEGROUP_CHORD) {
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, fFirstTime, true);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fFirstDuration, true);
    }
  }
  Set_eStemDirection(Get_eMajority(anStems[QV_STEMDIRECTION_UP], anStems[QV_STEMDIRECTION_DOWN]));
  // A group left at the time it was made with (0) told its file every chord of a score stood at
  // the start.
  double fMin = 0.0, fMax = 0.0, fLastDuration = 0.0;
  // The group spans from its earliest start to the end of the note that starts last: notes at beat
  // 4 for 1 and at beat 5 for 0.5 give time 4 and duration 5 + 0.5 - 4 = 1.5. Without notes, the
  // old beats stay.
  if (Get_fBeatBoxBBox(fMin, fMax, fLastDuration)) {
    Set_fBeat(QV_ITEMBEAT_TIME, fMin, true);
    Set_fBeat(QV_ITEMBEAT_DURATION, fMax + fLastDuration - fMin, true);
  }
}

// A majority vote, not a mean. It is counted afresh from the notes and ignores the stored stem
// direction, so a beam can ask a chord without changing it.
qvStemDirection QvNoteGroup::Get_eStemDirection_AVERAGE() {
  int nUp = 0;
  int nDown = 0;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi)) {
      const qvStemDirection eStem = Get_eStemOfNote(*spNote);
      if (eStem == QV_STEMDIRECTION_UP) ++nUp;
      if (eStem == QV_STEMDIRECTION_DOWN) ++nDown;
    }
  return Get_eMajority(nUp, nDown);
}

bool QvNoteGroup::Get_fBeatBoxBBox(double& fMin, double& fMax, double& fDuration) {
  double fLow = 6000000.0;
  double fHigh = -6000000.0;
  double fLength = 0.0;
  bool bSeen = false;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
    if (!spNote) continue;
    bSeen = true;
    const double fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
    fLow = std::min(fLow, fTime);
    // The length belongs to the note that starts last, not to the longest one. Among notes with
    // the same latest start, the strict comparison keeps the first.
    if (fTime > fHigh) {
      fHigh = fTime;
      fLength = spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
    }
  }
  // The outputs are written only when a note was seen, so the extreme starting values never reach
  // the caller.
  if (!bSeen) return false;
  fMin = fLow;
  fMax = fHigh;
  fDuration = fLength;
  return true;
}

// ---- Identity and links ----

std::wstring QvNoteGroup::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvNoteGroup::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvNoteGroup::Set_spClone(const boost::shared_ptr<QvNoteGroup>& spClone) {
  Link_Clone(spClone, &QvNoteGroup::m_wpClone, &QvNoteGroup::m_wpCloneSource);
}

void QvNoteGroup::Replace_spNoteRefs(const QvNoteGroup& source,
                                     const std::unordered_map<const QvItem*, boost::shared_ptr<QvNote>>& mCopies) {
  // Notes are matched by position: the note at an index in source is looked up in mCopies, and its
  // copy takes the same index here. That only works while both lists have the same length.
  if (source.m_vspNoteRefs.size() != m_vspNoteRefs.size()) return;
  const boost::shared_ptr<QvNoteGroup> spThis =
      weak_from_this().expired() ? boost::shared_ptr<QvNoteGroup>() : Get_spThisNoteGroup();
  for (std::size_t zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
    const auto it = mCopies.find(source.m_vspNoteRefs[zi].get());
    // A note without a copy in the map keeps its present reference.
    if (it == mCopies.end() || !it->second) continue;
    m_vspNoteRefs[zi] = it->second;
    if (spThis) it->second->Set_spNoteGroup(m_eNoteGroup, spThis);
  }
}

boost::shared_ptr<QvNoteGroup> QvNoteGroup::Get_spThisNoteGroup() {
  // Needs a shared pointer that already owns the group, otherwise shared_from_this fails; callers
  // therefore test weak_from_this first.
  return boost::static_pointer_cast<QvNoteGroup>(shared_from_this());
}
