// QvStaff: construction and copying, notes, note groups and bar entries, tuning, signatures and
// grouping, target and selection, identity and links, the inspector pages and keys.
//
// Sections:
// ---- Tables ----
// ---- Construction and copying ----
// ---- Item state ----
// ---- Notes, note groups and bar entries ----
// ---- Tuning ----
// ---- Signatures, type and grouping ----
// ---- Identity and links ----
// ---- Inspector and keys ----
#include "music/GMUSIC_STAFF.h"

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_GUITAR_CHORDS.h"

// ---- Tables -----------------------------------------------------------------------------------

namespace {

// Compares before it writes, so setting a field to the value it already holds leaves the item
// unmodified. The mark goes through the virtual Set_bModified, which for a staff also reaches the
// parent.
template <class T>
void SetMarking(QvItem& item, T& field, const T& value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// The slide's notation changed (qvItemChange 2).
constexpr int kSlideNotationChange = 2;

// Shared by the three Del_ methods. With no item for the target slide there is nothing to mark,
// and the deletion still stands.
void Mark_TargetSlideChanged() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (const boost::shared_ptr<QvItem> spSlide = spHost->Get_spSlideItem(spHost->Get_spTargetSlide()))
    spSlide->Set_bChanged(static_cast<qvItemChange>(kSlideNotationChange), true);
}

// Removes the first match by pointer identity and keeps the order of the rest. The element is
// converted to the list's base pointer type for the search. A null element gives false even if the
// list holds a null slot, so an empty slot is not erased by accident.
template <class T>
bool EraseFirst(QvItemVector& vspItems, const boost::shared_ptr<T>& spItem) {
  const auto it = std::find(vspItems.begin(), vspItems.end(), boost::shared_ptr<QvItem>(spItem));
  if (!spItem || it == vspItems.end()) return false;
  vspItems.erase(it);
  return true;
}

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

bool QvStaff::m_bBarEntryUpdateOK = true;

// Reset has to run before the name is built, because it sets the name to "Unnamed".
QvStaff::QvStaff() : QvItem(QV_ITEMTYPE_STAFF), m_bNodeOpen(false) {
  Reset();
  wchar_t wszName[32];
  // The name counter starts at 1 before any is alive: the live count, this one included, is one less.
  std::swprintf(wszName, 32, L"Staff%02i", m_nNameCount[QV_ITEMTYPE_STAFF] - 1);
  // With a count of 2 after the first staff is counted, the name is "Staff01".
  m_wszName = wszName;
  // The base version suffices here: no shared pointer owns the staff during construction, so it
  // could not yet be handed to a notation or a staff group.
  QvItem::Set_bTarget(true);
}

// The delegated constructor leaves a six-string guitar tuning, which is replaced here by the
// kind's own. The string count follows the tuning's length, so a bass tuned E1 A1 D2 G2 ends with
// m_nStrings at 4. The fields are written directly, so construction does not mark the staff
// modified.
QvStaff::QvStaff(qvStaff eStaff) : QvStaff() {
  m_eStaff = eStaff;
  m_viTuningNotes = Get_viDefaultTuning(eStaff);
  m_nStrings = static_cast<int>(m_viTuningNotes.size());
}

// The base is built from the item type and not from the source, so the copy starts without the
// source's parent. Reset supplies the new uuid, and CopyFields leaves it alone. The copied notes
// cannot take this staff as their parent yet; Get_spNewCopy does that once a shared pointer owns
// the copy.
QvStaff::QvStaff(const QvStaff& source) : QvItem(QV_ITEMTYPE_STAFF), m_bNodeOpen(false) {
  Reset();
  CopyFields(source);
  QvItem::Set_bTarget(true);
}

QvStaff& QvStaff::operator=(const QvStaff& source) {
  // The self test is needed because CopyFields clears the note list before it reads the source's,
  // which would empty a staff assigned to itself. An assigned staff keeps its own uuid and parent.
  if (this != &source) CopyFields(source);
  return *this;
}

// The copied note groups are re-pointed at the copied notes, so the copy's groups group its own
// notes and not the source's.
void QvStaff::CopyFields(const QvStaff& source) {
  // Fields are written directly and not through their setters, so copying raises no modified flag
  // by itself.
  m_wszName = source.m_wszName;
  m_eStaff = source.m_eStaff;
  m_nStrings = source.m_nStrings;
  m_nFrets = source.m_nFrets;
  m_viTuningNotes = source.m_viTuningNotes;
  m_iCapoFret = source.m_iCapoFret;
  // Maps each source note's address to its copy. The addresses serve only as keys during this
  // call, while the source keeps its notes alive. The notes must be copied before the groups,
  // which look their references up here.
  std::unordered_map<const QvItem*, boost::shared_ptr<QvNote>> mCopies;
  m_vspNotes.clear();
  for (const boost::shared_ptr<QvItem>& spNote : source.m_vspNotes) {
    // Null slots and items that give no copy are left out, so the new list can be shorter than the
    // source's and an index need not name the same note in both.
    const boost::shared_ptr<QvItem> spCopy = spNote ? spNote->Get_spNewCopy() : nullptr;
    if (!spCopy) continue;
    m_vspNotes.push_back(spCopy);
    mCopies[spNote.get()] = boost::dynamic_pointer_cast<QvNote>(spCopy);
  }
  m_vspNoteGroups.clear();
  for (const boost::shared_ptr<QvItem>& spItem : source.m_vspNoteGroups) {
    const boost::shared_ptr<QvItem> spCopy = spItem ? spItem->Get_spNewCopy() : nullptr;
    if (!spCopy) continue;
    m_vspNoteGroups.push_back(spCopy);
    const auto spSource = boost::dynamic_pointer_cast<QvNoteGroup>(spItem);
    if (const auto spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spCopy))
      if (spSource) spGroup->Replace_spNoteRefs(*spSource, mCopies);
  }
  QvItemVector vspEntries(source.m_vspBarEntries);
  QvItem::CopyItem(&vspEntries, &m_vspBarEntries, true, false);
  m_iNoteSource = source.m_iNoteSource;
  m_iLedgerSpace01 = source.m_iLedgerSpace01;
  m_iLedgerSpace02 = source.m_iLedgerSpace02;
  m_bDrawBarNumbers = source.m_bDrawBarNumbers;
  m_wpClone = source.m_wpClone;
  m_wpCloneSource = source.m_wpCloneSource;
  m_iClonedTranspose = source.m_iClonedTranspose;
  m_iPartChromatic = source.m_iPartChromatic;
  m_iPartDiatonic = source.m_iPartDiatonic;
  m_iOwnKeySignature = source.m_iOwnKeySignature;
  m_wpStaffGroup = source.m_wpStaffGroup;
  // The bound is inclusive: QV_ITEMBEAT_PAD_END is itself a slot to copy.
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
}

void QvStaff::Reset() {
  m_wszName = L"Unnamed";
  m_eStaff = QV_STAFF_TREBLE_CLEF;
  m_bNodeOpen = false;
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  m_nStrings = 6;
  m_nFrets = 21;
  m_viTuningNotes.assign(6, 0);
  // Fills the same six strings that m_nStrings states above; the two have to agree.
  Apply_eGuitarTuning(QV_GUITARTUNING_STANDARD);
  m_iCapoFret = 0;
  m_vspNotes.clear();
  m_vspNoteGroups.clear();
  m_vspBarEntries.clear();
  m_iNoteSource = 0;
  m_iLedgerSpace01 = 1;
  m_iLedgerSpace02 = 2;
  m_bDrawBarNumbers = true;
  m_wpClone.reset();
  m_wpCloneSource.reset();
  m_iClonedTranspose = 0;
  m_iPartChromatic = 0;
  m_iPartDiatonic = 0;
  // -1 means no own key, so Get_eKeySignature falls through to the notation's. Zero would not do,
  // as it is a valid key value.
  m_iOwnKeySignature = -1;
  m_wpStaffGroup.reset();
  // Runs before the single beats are set, so that the values below are the ones that remain.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

// The children are re-homed in the callback and not in the copy constructor, since
// UpdateChildrenIds needs an owning shared pointer to give them as their parent.
boost::shared_ptr<QvItem> QvStaff::Get_spNewCopy() {
  return NewCopy_As<QvStaff>([](const auto& spCopy) { spCopy->UpdateChildrenIds(); });
}

bool QvStaff::Assign(boost::shared_ptr<QvItem> spItem) {
  // A staff that no shared pointer owns, such as a local one, takes the fields but leaves its
  // children's ids and parents as they are.
  return Assign_As<QvStaff>(spItem, [this] { if (!weak_from_this().expired()) UpdateChildrenIds(); });
}

// ---- Item state ---------------------------------------------------------------------------------

void QvStaff::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
}

// The parent is marked only on the change from unmodified to modified. A second call with true
// stops at the first test and does not climb again, and clearing the flag stays with this staff.
// While m_bUseModifiedFlag is off, both directions are ignored.
void QvStaff::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag || bModified == m_bModified) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// Stores the kind alone. The tuning and string count stay as they were, and the notes and groups
// take the new kind at the next UpdateChildrenIds.
void QvStaff::Set_eStaff(qvStaff eStaff) { SetMarking(*this, m_eStaff, eStaff); }

void QvStaff::Set_wszName(const wchar_t* wszName) { SetMarking(*this, m_wszName, std::wstring(wszName ? wszName : L"")); }

// The range test is done on a signed index, so a negative kind gives null as one past the end
// does.
QvBBox* QvStaff::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

// A staff without a parent, or one whose parent is some other kind of item, has no notation.
// Callers such as the signature getters then use their defaults.
boost::shared_ptr<QvNotation> QvStaff::Get_spParentNotation() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_NOTATION) return {};
  return boost::dynamic_pointer_cast<QvNotation>(spParent);
}

void QvStaff::Set_bTarget(bool bOn) {
  QvItem::Set_bTarget(bOn);
  // Turning the target off does not withdraw this staff from the notation or the group; they go on
  // answering with it until another staff takes over. The ownership test has to precede
  // Get_spThisStaff, whose shared_from_this throws when no shared pointer owns the staff.
  if (!bOn || weak_from_this().expired()) return;
  const boost::shared_ptr<QvStaff> spThis = Get_spThisStaff();
  if (const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation())
    if (spNotation->Get_spTargetStaff() != spThis) spNotation->Set_spTargetStaff(spThis);
  if (const boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup())
    if (spGroup->Get_spLastStaff(Get_eStaffType()) != spThis) spGroup->Set_spLastStaff(Get_eStaffType(), spThis);
}

// ---- Notes, note groups and bar entries -------------------------------------------------------------

unsigned QvStaff::Get_nItems(unsigned ziRoot) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  return pvspItems ? static_cast<unsigned>(pvspItems->size()) : 0;
}

boost::shared_ptr<QvItem> QvStaff::Get_spItem(unsigned ziRoot, unsigned zi) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  if (!pvspItems || zi >= pvspItems->size()) return {};
  return (*pvspItems)[zi];
}

// Gives the live list and not a copy, so changes made through it bypass sorting, bar layout and
// the modified flag. The root numbers are also used literally by Get_spNote, Get_spNoteGroup and
// Get_spBarEntry and must stay in step with them.
QvItemVector* QvStaff::Get_pvspItems(unsigned ziRoot) {
  switch (ziRoot) {
    case 0: return &m_vspNotes;
    case 1: return &m_vspNoteGroups;
    case 2: return &m_vspBarEntries;
    default: return nullptr;
  }
}

void QvStaff::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  // Bar entries are not in this pass; they get their kind and parent in Add_spBarEntry.
  for (QvItemVector* pvspList : {&m_vspNotes, &m_vspNoteGroups}) {
    for (const boost::shared_ptr<QvItem>& spChild : *pvspList) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      // The child keeps the address of this staff's own list, so the pointer holds only as long as
      // the staff does. That is why copies and assigned staves must run this again.
      spChild->Set_pvpParentContainer(pvspList);
      if (spThis) spChild->Set_spParentItem(spThis);
      spChild->Set_eStaff(m_eStaff);
    }
  }
}

void QvStaff::Add_spNote(const boost::shared_ptr<QvNote>& spNote) {
  assert(spNote);
  if (!spNote) return;
  spNote->Set_eStaff(m_eStaff);
  if (!weak_from_this().expired()) spNote->Set_spParentItem(shared_from_this());
  // A note goes in after the last one not later than it, which keeps equal times in the order they
  // came: appended when it is not earlier than the last, as a staff is filled in time order, else
  // found by halving; only a list that a moved note left out of order is sorted whole. Sorting at
  // every note made a staff of n notes cost n sorts to fill.
  const auto TimeOf = [](const boost::shared_ptr<QvItem>& spItem) {
    // A null slot counts as infinitely late, so it sorts to the end and a note with a finite time
    // goes in before it.
    return spItem ? spItem->m_fBeat[QV_ITEMBEAT_TIME] : std::numeric_limits<double>::infinity();
  };
  const auto Earlier = [&](const boost::shared_ptr<QvItem>& a, const boost::shared_ptr<QvItem>& b) {
    return TimeOf(a) < TimeOf(b);
  };
  // With notes at beats 0, 1 and 2, a new one at 2 is appended, while a new one at 1 is earlier
  // than the last and lands after the existing 1 and before the 2.
  if (m_vspNotes.empty() || !Earlier(spNote, m_vspNotes.back())) {
    // The halving search is valid only on an ordered list, hence this check first. It reads the
    // list through once, which is still cheaper than sorting.
    m_vspNotes.push_back(spNote);
  } else if (std::is_sorted(m_vspNotes.begin(), m_vspNotes.end(), Earlier)) {
    m_vspNotes.insert(std::upper_bound(m_vspNotes.begin(), m_vspNotes.end(), spNote, Earlier), spNote);
  } else {
    m_vspNotes.push_back(spNote);
    Sort_spNotes();
  }
  // The bars are laid out from the note list, so this follows the insertion. Code that adds many
  // notes should hold a QvScopeBarEntriesDeferred and lay the bars out once at the end.
  Update_StaffBarEntries();
  Set_bModified(true);
}

void QvStaff::Add_spNote_ForIO(const boost::shared_ptr<QvNote>& spNote) {
  if (!spNote) return;
  spNote->Set_eStaff(m_eStaff);
  if (!weak_from_this().expired()) spNote->Set_spParentItem(shared_from_this());
  m_vspNotes.push_back(spNote);
  Set_bModified(true);
}

// Groups keep the order they came in. Only the group is stored: its notes must be added to the
// staff separately.
void QvStaff::Add_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup) {
  assert(spGroup);
  if (!spGroup) return;
  spGroup->Set_eStaff(m_eStaff);
  if (!weak_from_this().expired()) spGroup->Set_spParentItem(shared_from_this());
  m_vspNoteGroups.push_back(spGroup);
  Set_bModified(true);
}

// Unlike notes and groups, a bar entry does not mark the staff modified, since entries are derived
// from the notes and can be laid out again.
void QvStaff::Add_spBarEntry(const boost::shared_ptr<QvItem>& spEntry) {
  assert(spEntry);
  if (!spEntry) return;
  spEntry->Set_eStaff(m_eStaff);
  if (!weak_from_this().expired()) spEntry->Set_spParentItem(shared_from_this());
  m_vspBarEntries.push_back(spEntry);
}

bool QvStaff::Del_spNote(const boost::shared_ptr<QvNote>& spNote) {
  if (!EraseFirst(m_vspNotes, spNote)) return false;
  Set_bModified(true);
  Mark_TargetSlideChanged();
  // Runs after the note has left the list, so the new bar entries no longer hold it.
  Update_StaffBarEntries();
  return true;
}

// Removes the grouping only; the notes stay in the staff's list, and the bars are not laid out
// again here.
bool QvStaff::Del_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup) {
  if (!EraseFirst(m_vspNoteGroups, spGroup)) return false;
  Set_bModified(true);
  Mark_TargetSlideChanged();
  return true;
}

bool QvStaff::Del_spBarEntry(const boost::shared_ptr<QvItem>& spEntry) {
  if (!EraseFirst(m_vspBarEntries, spEntry)) return false;
  Mark_TargetSlideChanged();
  return true;
}

// Null both for an index past the end and for an element that is not a note, so loops over the
// count still have to test each result.
boost::shared_ptr<QvNote> QvStaff::Get_spNote(unsigned zi) {
  return boost::dynamic_pointer_cast<QvNote>(Get_spItem(0, zi));
}

boost::shared_ptr<QvNoteGroup> QvStaff::Get_spNoteGroup(unsigned zi) {
  return boost::dynamic_pointer_cast<QvNoteGroup>(Get_spItem(1, zi));
}

boost::shared_ptr<QvItem> QvStaff::Get_spBarEntry(unsigned zi) { return Get_spItem(2, zi); }

void QvStaff::Sort_spNotes() {
  if (!m_vspNotes.empty()) QvItem::SortItemsByfBeats(false, &m_vspNotes);
}

// Settings such as kind, tuning and name survive, and the staff is not marked modified.
void QvStaff::Clear_ForIO() {
  m_vspNotes.clear();
  m_vspNoteGroups.clear();
  m_vspBarEntries.clear();
}

void QvStaff::PopulateNotation(const boost::shared_ptr<QvItem>& spSource, bool bReplace) {
  assert(spSource);
  if (!spSource || !bReplace) return;
  m_vspNotes.clear();
  m_vspNoteGroups.clear();
}

// The notes must have their clones before this is called. A note without one is left out, so a
// group of three notes of which two are cloned is mirrored by a group of two.
void QvStaff::Create_spClonedNoteGroup(const boost::shared_ptr<QvNoteGroup>& spSource) {
  assert(spSource);
  if (!spSource || !spSource->Get_bHasClonedChildren()) return;
  const boost::shared_ptr<QvNoteGroup> spGroup = Make<QvNoteGroup>(spSource->Get_eNoteGroup());
  for (unsigned zi = 0; zi < spSource->Get_nNotes(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = spSource->Get_spNoteRef(zi))
      if (const boost::shared_ptr<QvNote> spClone = spNote->Get_spClone()) spGroup->Add_spNoteRef(spClone, false);
  spSource->Set_spClone(spGroup);
  // Called once after all the references are in, so the group updates itself from its full set of
  // notes.
  spGroup->OnChildNoteChanged();
  Add_spNoteGroup(spGroup);
}

// Looks at every note and not just the last, because the latest start need not have the latest
// end: a note at beat 0 lasting 4 ends at 4, after one at beat 2 lasting 1, which ends at 3.
double QvStaff::Get_fBeatsMaxGlobalOffset() {
  double fMax = 0.0;
  for (const boost::shared_ptr<QvItem>& spNote : m_vspNotes)
    if (spNote)
      fMax = std::max(fMax, spNote->m_fBeat[QV_ITEMBEAT_TIME] + spNote->m_fBeat[QV_ITEMBEAT_DURATION]);
  return fMax;
}

// ---- Tuning -------------------------------------------------------------------------------------

// Each staff kind's open strings are the instrument rows' (a four-string bass E1 A1 D2 G2, a
// five-string one B0 below; a five-line staff reads strings as a guitar).
std::vector<int> QvStaff::Get_viDefaultTuning(qvStaff eStaff) {
  const QvStrings& strings = QvInstrumentKind::Get_TabStrings(eStaff);
  // Only the first nStrings values of the row belong to the instrument, so a four-string kind
  // gives a vector of four.
  return std::vector<int>(strings.aiOpen.begin(), strings.aiOpen.begin() + strings.nStrings);
}

void QvStaff::Apply_eGuitarTuning(qvGuitarTuning eTuning) {
  std::vector<qvNote> veNotes;
  QvMusicUtils::Get_veGuitarTuning(eTuning, veNotes);
  // The result has six entries whatever the tuning's length: a longer one is cut after its sixth
  // note, and a shorter one is padded with 0, so four notes are followed by two zeros. m_nStrings
  // is not changed.
  m_viTuningNotes.assign(veNotes.begin(), veNotes.begin() + std::min<std::size_t>(veNotes.size(), 6));
  m_viTuningNotes.resize(6, 0);
}

std::wstring QvStaff::Get_wszTuningNotes(bool bOctave) const {
  // The smaller count protects both ways: a four-string kind with six stored notes lists the first
  // four, and a short stored tuning is not read past its end.
  const std::size_t n = std::min<std::size_t>(QvMusicUtils::Get_nStringsForStaff(m_eStaff), m_viTuningNotes.size());
  std::wstring wszNotes;
  for (std::size_t zi = 0; zi < n; ++zi) {
    if (zi > 0) wszNotes += L", ";
    wszNotes += QvMusicUtils::Get_wszNote(static_cast<qvNote>(m_viTuningNotes[zi]), bOctave, true);
  }
  return wszNotes;
}

// ---- Signatures, type and grouping --------------------------------------------------------------

qvKeySignature QvStaff::Get_eKeySignature() {
  if (m_iOwnKeySignature >= 0) return static_cast<qvKeySignature>(m_iOwnKeySignature);
  const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation();
  return spNotation ? spNotation->Get_eKeySignature() : QV_KEYSIGNATURE_C;
}

void QvStaff::Set_iOwnKeySignature(int iKey) {
  // The value is normalised before the comparison, so passing -5 to a staff without its own key
  // becomes -1, matches what is stored and does not mark the staff modified.
  const int iOwn = iKey >= 0 && iKey < QV_KEYSIGNATURE_COUNT ? iKey : -1;
  if (iOwn == m_iOwnKeySignature) return;
  m_iOwnKeySignature = iOwn;
  Set_bModified(true);
}

qvTimeSignature QvStaff::Get_eTimeSignature() {
  const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation();
  return spNotation ? spNotation->Get_eTimeSignature() : QV_TIMESIGNATURE_DEFAULT;
}

namespace {

// A staff with no group, or whose group no longer exists, is grouped as nothing.
bool Get_bGroupedAs(const QvStaff& staff, qvInstrument eInstrument) {
  const boost::shared_ptr<QvStaffGroup> spGroup = staff.Get_spStaffGroup();
  return spGroup && spGroup->Get_eInstrument() == eInstrument;
}

}  // namespace

bool QvStaff::Get_bGrandStaffGrouped() { return Get_bGroupedAs(*this, QV_INSTRUMENT_KEYBOARD); }
bool QvStaff::Get_bGuitarTabGrouped() { return Get_bGroupedAs(*this, QV_INSTRUMENT_GUITAR); }
bool QvStaff::Get_bBassTabGrouped() { return Get_bGroupedAs(*this, QV_INSTRUMENT_BASS); }
bool QvStaff::Get_bSingleGrouped() { return Get_bGroupedAs(*this, QV_INSTRUMENT_KEYBOARD); }

void QvStaff::On_StaffGroup_ChildStaffChanged() {
  if (const boost::shared_ptr<QvStaffGroup> spGroup = Get_spStaffGroup()) spGroup->OnChildStaffChanged();
}

// ---- Identity and links -------------------------------------------------------------------------

std::wstring QvStaff::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvStaff::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvStaff::Set_spClone(const boost::shared_ptr<QvStaff>& spClone) {
  Link_Clone(spClone, &QvStaff::m_wpClone, &QvStaff::m_wpCloneSource);
}

// Needs a shared pointer that already owns the staff, since shared_from_this throws otherwise. It
// must not be called from a constructor.
boost::shared_ptr<QvStaff> QvStaff::Get_spThisStaff() { return boost::static_pointer_cast<QvStaff>(shared_from_this()); }

// The id's type picks the list, and the first element with an equal id wins. Other types, bar
// entries included, give null. The path is touched only when something is found.
boost::shared_ptr<QvItem> QvStaff::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  const QvItemVector* pvspList = id.m_eType == QV_ITEMTYPE_NOTE         ? &m_vspNotes
                                 : id.m_eType == QV_ITEMTYPE_NOTE_GROUP ? &m_vspNoteGroups
                                                                        : nullptr;
  if (!pvspList) return {};
  for (std::size_t zi = 0; zi < pvspList->size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = (*pvspList)[zi];
    if (!spItem || !(spItem->m_id == id)) continue;
    // The number is the element's place in its own list, so a note and a group can both be
    // "staff=2". The comma is added only when the path already has a segment.
    if (pwszPath) *pwszPath += (pwszPath->empty() ? L"staff=" : L",staff=") + std::to_wstring(zi);
    return spItem;
  }
  return {};
}

// Turns the uuid texts left by a file read into links. All notes and groups are indexed first,
// because an element may name one that stands later in the lists. If two share a uuid, the later
// one indexed is the one found.
void QvStaff::Resolve_ForIO() {
  std::map<std::wstring, boost::shared_ptr<QvItem>> mItems;
  for (std::size_t zi = 0; zi < m_vspNotes.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNote(static_cast<unsigned>(zi))) mItems[spNote->Get_wszUuid()] = spNote;
  for (std::size_t zi = 0; zi < m_vspNoteGroups.size(); ++zi)
    if (const boost::shared_ptr<QvNoteGroup> spGroup = Get_spNoteGroup(static_cast<unsigned>(zi)))
      mItems[spGroup->Get_wszUuid()] = spGroup;
  const auto find = [&](const std::wstring& wszUuid) -> boost::shared_ptr<QvItem> {
    if (wszUuid.empty()) return {};
    const auto it = mItems.find(wszUuid);
    return it == mItems.end() ? boost::shared_ptr<QvItem>() : it->second;
  };
  for (std::size_t zi = 0; zi < m_vspNotes.size(); ++zi) {
    const boost::shared_ptr<QvNote> spNote = Get_spNote(static_cast<unsigned>(zi));
    if (!spNote) continue;
    const boost::shared_ptr<QvItem> spFound = find(spNote->m_wszPendingCloneUuid);
    // A clone that is not on this staff is not found here. Its text is kept, so a lookup with a
    // wider reach can still link it.
    if (!spFound) continue;
    if (const auto spClone = boost::dynamic_pointer_cast<QvNote>(spFound)) spNote->Set_spClone(spClone);
    spNote->m_wszPendingCloneUuid.clear();
  }
  for (std::size_t zi = 0; zi < m_vspNoteGroups.size(); ++zi) {
    const boost::shared_ptr<QvNoteGroup> spGroup = Get_spNoteGroup(static_cast<unsigned>(zi));
    if (!spGroup) continue;
    // References are added in the order the file listed them. A uuid that matches no note of this
    // staff is skipped, and the list is cleared afterwards either way.
    for (const std::wstring& wszUuid : spGroup->m_vwszPendingNoteUuids)
      if (const auto spNote = boost::dynamic_pointer_cast<QvNote>(find(wszUuid))) spGroup->Add_spNoteRef(spNote, false);
    spGroup->m_vwszPendingNoteUuids.clear();
    const boost::shared_ptr<QvItem> spFound = find(spGroup->m_wszPendingCloneUuid);
    if (!spFound) continue;
    if (const auto spClone = boost::dynamic_pointer_cast<QvNoteGroup>(spFound)) spGroup->Set_spClone(spClone);
    spGroup->m_wszPendingCloneUuid.clear();
    spGroup->OnChildNoteChanged();
  }
  // Items appended during the read got a parent and a kind but no container or parent ids; this
  // completes them.
  UpdateChildrenIds();
}

// ---- Inspector and keys -------------------------------------------------------------------------

namespace {

// An entry's index is its place in this table: labels are at the even indices and their controls
// at the odd ones, so the popup is 1 and the counts are 3 and 5. Inserting a row shifts the
// indices used in UpdateInspectorSheet and ApplyInspectorPageEntry, as well as the row count
// passed with the table.
const qvInspectorRow kStaffMainRows[] = {
    {L"type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Notes:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Note Groups:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
};
const qvInspectorRow kNotesRows[] = {
    {L"Treble Staff:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Bass Staff:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Guitar Tab:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"Bass Tab:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
};
constexpr int kStaffPageMain = 0;  // "Main", the staff's first page, before "Notes"
constexpr int kStaffEntryKind = 1;

void SetCount(QvInspectorSheet& sheet, int ziPage, int ziEntry, unsigned nCount) {
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, static_cast<int>(nCount));
  sheet.SetInspectorPageEntry_b(ziPage, ziEntry, true);
}

}  // namespace

bool QvStaff::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // Pages are built only on an empty sheet; later calls refill the entries of the pages already
  // there.
  if (spSheet->m_nPages == 0) {
    spSheet->Add_spPage_FromRows(L"Main", kStaffMainRows, 6);
    spSheet->Add_spPage_FromRows(L"Notes", kNotesRows, 8);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Notations" : L"Notation";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kStaffPageMain, kStaffEntryKind);
  // The kinds are added in enum order, so a popup position equals the qvStaff value. The selection
  // below and the cast in ApplyInspectorPageEntry both depend on this.
  for (int zi = 0; zi < QV_STAFF_COUNT; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kStaffPageMain, kStaffEntryKind,
                                                 QvMusicUtils::Get_wszStaff(static_cast<qvStaff>(zi)).c_str());
  spSheet->SetInspectorPageEntry_i(kStaffPageMain, kStaffEntryKind, m_eStaff);
  SetCount(*spSheet, 0, 3, Get_nTotalNotes());
  SetCount(*spSheet, 0, 5, Get_nTotalNoteGroups());
  for (const int ziEntry : {1, 3, 5, 7}) SetCount(*spSheet, 1, ziEntry, Get_nTotalNotes());
  return true;
}

bool QvStaff::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                      bool /*bFromPanel*/) {
  if (!spEntry) return true;
  // Only the kind can be edited; changes to the count entries are ignored. The range test comes
  // before the cast, so a popup value of -1 or past the last kind leaves the staff as it is.
  if (ziPage == kStaffPageMain && spEntry->m_ziEntry == kStaffEntryKind && spEntry->m_i >= 0 &&
      spEntry->m_i < QV_STAFF_COUNT)
    Set_eStaff(static_cast<qvStaff>(spEntry->m_i));
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// The staff has no keys of its own: they act on the selected notes, whichever staff receives the
// key.
bool QvStaff::OnKey(unsigned nKey, unsigned nModifiers) { return QvNotation::OnKey_SelectedNotes(nKey, nModifiers); }
