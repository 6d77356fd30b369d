// QvChange: construction and its nine slots, copying, links and ids, change handling, names,
// song-text cells, context choices, root stepping and timing.
//
// Sections:
// ---- Construction and copying ----
// ---- Values ----
// ---- Slots and links ----
// ---- Ids ----
// ---- Change handling ----
// ---- Names and text ----
// ---- Timing ----
#include "music/GMUSIC_CHANGE.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cwctype>

// Keeps one chord change of a song as a set of chord values plus nine slots: three chords, three
// melodies, drums and up to two half-bar sub-changes, which are changes themselves. The values
// lead: setters alone leave the slots as they were, and Apply_eChangeHandling carries the values
// into them and descends into sub-changes. The section supplies key, mode and bar length and is
// told of modifications; without one, defaults apply. Links and ids of slot items are written by
// LinkChild. The pointer here is shared by all changes and names one item that Apply_ToSlot leaves
// untouched.
boost::shared_ptr<QvItem> QvChange::s_spItemToSkip;

namespace {
constexpr qvMelodyRhythm kRhythmSyncDrumsKick = static_cast<qvMelodyRhythm>(9);
constexpr qvDrumsPattern kDrumsRockVerse = static_cast<qvDrumsPattern>(2);

// Semitones an accidental moves a root worked out from the key, in qvAccidental order.
constexpr int kAccidentalOffset[QV_ACCIDENTAL_COUNT] = {0, 0, -1, 1, -2, 2};

// A value outside the table counts as no shift, which keeps a bad cast from reading past the
// array.
int AccidentalOffset(qvAccidental eAccidental) {
  const int zi = static_cast<int>(eAccidental);
  return (zi >= 0 && zi < QV_ACCIDENTAL_COUNT) ? kAccidentalOffset[zi] : 0;
}

qvSectionTrack SlotTrack(unsigned ziSlot) {
  return QvMusicUtils::Get_eChangeItem_to_eSectionTrack(static_cast<qvChangeItem>(ziSlot));
}

// Applied to typed text and to the candidates alike, so case and outer blanks do not matter in the
// comparison: "  Am/ " becomes "am/". Text of blanks only becomes empty.
std::wstring TrimLower(const std::wstring& wsz) {
  const std::size_t b = wsz.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return L"";
  const std::size_t e = wsz.find_last_not_of(L" \t");
  std::wstring wszOut = wsz.substr(b, e - b + 1);
  for (wchar_t& c : wszOut) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return wszOut;
}

// Marks the item modified only on a real difference, so applying the same chord values again does
// not flag the section as changed.
template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// An empty list gives major, which also keeps size() - 1 from wrapping around. An index past the
// end takes the last entry: index 5 in a list of three reads entry 2.
qvChord VariantAt(const std::vector<qvChord>& veVariants, unsigned zi) {
  if (veVariants.empty()) return QV_CHORD_MAJOR;
  return veVariants[std::min<std::size_t>(zi, veVariants.size() - 1)];
}

// A fresh change's content of a slot: C major on the three chord instruments, the untitled voice,
// lead and bass line, the rock verse on the drums; none for the sub-change slots.
boost::shared_ptr<QvItem> MakeChangeSlotContent(unsigned ziSlot) {
  switch (ziSlot) {
    case QV_CHANGEITEM_KEYBOARD:
      return Make<QvChord>(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
    case QV_CHANGEITEM_GUITAR: return Make<QvChord>(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, true);
    case QV_CHANGEITEM_BASSCHORD: return Make<QvChord>(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_BASS, true);
    case QV_CHANGEITEM_VOX:
      return Make<QvMelody>(L"Untitled", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
    case QV_CHANGEITEM_LEAD:
      return Make<QvMelody>(L"Untitled", QV_MELODY_LEAD, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
    case QV_CHANGEITEM_BASS:
      return Make<QvMelody>(L"Untitled", QV_MELODY_BASSLINE, kRhythmSyncDrumsKick, QV_MELODYPITCH_ROOT);
    case QV_CHANGEITEM_DRUMS: return Make<QvDrums>(L"No Name", kDrumsRockVerse);
    // Reset takes the null result as the sign of a sub-change slot.
    default: return {};
  }
}

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvChange::QvChange() : QvItem(QV_ITEMTYPE_CHANGE), m_bSubChange(false) { Reset({}, 1); }

QvChange::QvChange(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar, qvDegree eDegree)
    : QvItem(QV_ITEMTYPE_CHANGE), m_bSubChange(false) {
  Reset(spParentChange, nChangesPerBar);
  // Has to follow Reset, which sets the degree to unassigned. The chords in the slots are not
  // touched by it.
  m_eDegree = eDegree;
  m_eAccidental = QV_ACCIDENTAL_NATURAL;
}

// The nine slots exist but are null, so code that indexes them directly still works before
// anything is added.
QvChange::QvChange(qvEmptySlots) : QvItem(QV_ITEMTYPE_CHANGE), m_bSubChange(false) { Reset({}, 1, false); }

// The sub-change flag is taken over first because CopyChangeValues reads it to decide whether the
// sub-change slots are dropped. Parent change, section and text cells are not copied, so a copy
// has to be linked anew.
QvChange::QvChange(const QvChange& source) : QvItem(QV_ITEMTYPE_CHANGE), m_bSubChange(source.m_bSubChange) {
  m_vspItems.assign(kSlots, boost::shared_ptr<QvItem>());
  CopyChangeValues(source);
}

// The target keeps its own sub-change flag: a half-bar change that is assigned a whole one takes
// its chords, melodies and drums but stays a half-bar change.
QvChange& QvChange::operator=(const QvChange& source) {
  if (this != &source) CopyChangeValues(source);
  return *this;
}

QvChange::~QvChange() { DeleteAll(&m_vspItems, true); }

// A sub-change never holds sub-changes, also when it takes over the content of a change that does.
void QvChange::CopyChangeValues(const QvChange& source) {
  m_eChangeHandling = source.m_eChangeHandling;
  m_eNote = source.m_eNote;
  m_eChord = source.m_eChord;
  m_eDegree = source.m_eDegree;
  m_eAccidental = source.m_eAccidental;
  m_eMinorBias = source.m_eMinorBias;
  m_eConstraint = source.m_eConstraint;
  m_bNodeOpen = source.m_bNodeOpen;
  m_ziVariant = source.m_ziVariant;
  m_veVariants = source.m_veVariants;
  m_bMuted = source.m_bMuted;
  QvItemVector vspSource(source.m_vspItems);
  CopyItem_AllowingNIL(&vspSource, &m_vspItems, true);
  // Guarantees nine slots again whatever the length of the copied vector, since other methods
  // index the sub-change slots without a check.
  m_vspItems.resize(kSlots);
  if (m_bSubChange) {
    m_vspItems[QV_CHANGEITEM_CHANGE01].reset();
    m_vspItems[QV_CHANGEITEM_CHANGE02].reset();
  }
  // The copy gets its own temporary text, so an edit pending in one change does not show up in the
  // other.
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
}

void QvChange::Reset(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar) {
  Reset(spParentChange, nChangesPerBar, true);
}

void QvChange::Reset(boost::shared_ptr<QvChange> spParentChange, unsigned nChangesPerBar, bool bSlotItems) {
  // The bar of the song the change was in, read before the change leaves its section.
  const double fBar = Get_fSongBarBeats();
  // Also sets m_bSubChange, which the split decision and the duration below read, so it must come
  // before both.
  Set_spParentChange(spParentChange);
  m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  m_eChangeHandling = QV_CHANGEHANDLING_DIRECT;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_eChord = QV_CHORD_MAJOR;
  m_eDegree = QV_DEGREE_UNASSIGNED;
  m_eAccidental = QV_ACCIDENTAL_NATURAL;
  m_eMinorBias = QV_MINORBIAS_NATURAL;
  m_eConstraint = QV_CONSTRAINT_IN_KEY;
  m_bNodeOpen = false;
  m_ziVariant = 0;
  m_veVariants.assign(1, QV_CHORD_MAJOR);
  m_vspItems.resize(kSlots);
  if (!bSlotItems) {
    for (boost::shared_ptr<QvItem>& spSlot : m_vspItems) spSlot.reset();
    Set_bModified(true);
  }
  // Only a count of exactly 2 splits the bar, and never that of a sub-change, so the nesting stays
  // one level deep.
  const bool bSubChanges = !m_bSubChange && nChangesPerBar == 2;
  for (unsigned zi = 0; bSlotItems && zi < kSlots; ++zi) {
    boost::shared_ptr<QvItem> spItem = MakeChangeSlotContent(zi);
    if (!spItem) {
      // The two sub-change slots: a half-bar change each when the bar is split.
      if (!bSubChanges) continue;
      // Made with a count of 1, so the nested Reset creates no further sub-changes. Without a
      // parent it comes out as a whole-bar change; the flag and the half duration are therefore
      // set afterwards, 2.0 beats in a bar of 4. The parent link itself is written later by
      // LinkChild.
      const boost::shared_ptr<QvChange> spSub = Make<QvChange>(boost::shared_ptr<QvChange>(), 1, QV_DEGREE_UNASSIGNED);
      spSub->m_bSubChange = true;
      spSub->m_fBeat[QV_ITEMBEAT_DURATION] = fBar / 2.0;
      spItem = spSub;
    }
    spItem->Set_spParentVoxLine({});
    spItem->m_eSectionTrack = SlotTrack(zi);
    m_vspItems[zi] = spItem;
    Set_bModified(true);
  }
  // Dropped only after the slots are filled, so that the Set_bModified calls above can still reach
  // the section the change was in.
  m_wpParentSection.reset();
  m_spTemp.reset();
  Init_fBeats();
  // Uses the bar length read at the start, since without the section the default of 4 beats would
  // be returned. In a bar of 3 beats a sub-change gets 1.5. The values follow Init_fBeats so that
  // it cannot overwrite them.
  m_fBeat[QV_ITEMBEAT_DURATION] = m_bSubChange ? fBar / 2.0 : fBar;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

// Creates the temporary text on first demand. Code that only wants to look reads m_spTemp directly
// and so does not create one.
boost::shared_ptr<QvItem> QvChange::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

boost::shared_ptr<QvItem> QvChange::Get_spNewCopy() { return NewCopy_As<QvChange>(); }

bool QvChange::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvChange>(spItem); }

// ---- Values -------------------------------------------------------------------------------------

void QvChange::Set_eNote(qvNote eNote) { SetMarking(*this, m_eNote, eNote); }
void QvChange::Set_eChord(qvChord eChord) { SetMarking(*this, m_eChord, eChord); }
void QvChange::Set_eDegree(qvDegree eDegree) { SetMarking(*this, m_eDegree, eDegree); }

// Compares the set as a whole and marks once. The variant index and the list it points into are
// replaced together, so they stay matched.
void QvChange::Put_ChordValues(const qvChordValues& values) {
  if (values == Get_ChordValues()) return;
  m_eNote = values.eNote;
  m_eChord = values.eChord;
  m_eDegree = values.eDegree;
  m_eAccidental = values.eAccidental;
  m_ziVariant = values.ziVariant;
  m_veVariants = values.veVariants;
  Set_bModified(true);
}
void QvChange::Set_eAccidental(qvAccidental eAccidental) { SetMarking(*this, m_eAccidental, eAccidental); }
void QvChange::Set_eMinorBias(qvMinorBias eBias) { SetMarking(*this, m_eMinorBias, eBias); }
void QvChange::Set_eConstraint(qvConstraint eConstraint) { SetMarking(*this, m_eConstraint, eConstraint); }
// The index is not compared with the list here; Apply_eChangeHandling and Get_wszName put it back
// to 0 when it lies past the end, and VariantAt clamps it.
void QvChange::Set_ziVariant(unsigned zi) { SetMarking(*this, m_ziVariant, zi); }

// Setting the flag travels up to the section, clearing it stays local: other changes in the
// section may still be modified. With the flag switched off for this item neither happens.
void QvChange::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

// The change and its section become targets whichever value is passed; only m_bSelected follows
// the argument.
void QvChange::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bTarget(true);
  m_bSelected = bSelected;
}

// The boxes are allocated on first use, so a change that is never laid out carries only a null
// pointer.
std::array<QvBBox, QV_ITEMBBOX_COUNT>& QvChange::Boxes() {
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return *m_upBoxes;
}

// The unsigned cast turns a negative kind into a huge number, so one comparison covers both ends
// of the range.
QvBBox* QvChange::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < QV_ITEMBBOX_COUNT ? &Boxes()[zi] : nullptr;
}

// ---- Slots and links ----------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvChange::Get_spItem(unsigned, unsigned zi) {
  // The first argument is ignored. A slot number out of range gives null, just as an empty slot
  // does.
  return zi < m_vspItems.size() ? m_vspItems[zi] : boost::shared_ptr<QvItem>();
}

// Finds the slot an item may go into. A sub-change takes the first sub-change slot if that is
// empty, otherwise the second, so a third one would replace the second. Other items are placed by
// their track.
bool QvChange::Get_ziSlot(qvSectionTrack eTrack, const boost::shared_ptr<QvItem>& spItem, unsigned& ziSlot) const {
  if (!spItem) return false;
  if (spItem->Get_eItemType() == QV_ITEMTYPE_CHANGE)
    ziSlot = m_vspItems[QV_CHANGEITEM_CHANGE01] ? QV_CHANGEITEM_CHANGE02 : QV_CHANGEITEM_CHANGE01;
  else
    ziSlot = static_cast<unsigned>(QvMusicUtils::Get_eSectionTrack_to_eChangeItem(eTrack));
  // The item type must match the slot: drums offered for the keyboard chord track are refused. A
  // track without a slot ends in an index out of range and is refused as well.
  return ziSlot < m_vspItems.size() &&
         QvMusicUtils::Get_eChangeItem_To_eItemType(static_cast<qvChangeItem>(ziSlot)) == spItem->Get_eItemType();
}

bool QvChange::Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvItem>* pspReplaced) {
  unsigned ziSlot = 0;
  if (!Get_ziSlot(eTrack, spItem, ziSlot)) return false;
  // Written only when the slot was occupied, so the caller's pointer keeps its old value otherwise
  // and should start out null.
  if (pspReplaced && m_vspItems[ziSlot]) *pspReplaced = m_vspItems[ziSlot];
  m_vspItems[ziSlot] = spItem;
  // The whole section is relinked, which gives the new item its ids and parents. In a change
  // without a section the item stays unlinked until the change is put into one.
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->UpdateChildrenIds();
  if (m_bUseModifiedFlag) m_bModified = true;
  return true;
}

// Places an item as Add does but links just that item, so filling slot after slot does not walk
// the whole section each time. The replaced item is not handed back.
bool QvChange::Add_ForIO(qvSectionTrack eTrack, const boost::shared_ptr<QvItem>& spItem) {
  unsigned ziSlot = 0;
  if (!Get_ziSlot(eTrack, spItem, ziSlot)) return false;
  m_vspItems[ziSlot] = spItem;
  // What the section's relink gives the item, and only with a section, as Add.
  if (Get_spParentSection()) {
    LinkChild(ziSlot, spItem);
    // Items inside a sub-change copy their parent ids from it, so they can be linked only after
    // the sub-change itself has been.
    if (spItem->Get_eItemType() == QV_ITEMTYPE_CHANGE) spItem->UpdateChildrenIds();
  }
  if (m_bUseModifiedFlag) m_bModified = true;
  return true;
}

// Requires that this change is already owned by a shared pointer. During construction the lock
// gives null, and the child would be linked to no parent change. The ids of this change must be up
// to date too, as the child copies them.
void QvChange::LinkChild(unsigned ziSlot, const boost::shared_ptr<QvItem>& spChild) {
  const boost::shared_ptr<QvChange> spThis = boost::static_pointer_cast<QvChange>(weak_from_this().lock());
  spChild->m_id.m_eParentType = m_id.m_eType;
  spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
  spChild->m_ziSubIndex = m_ziSubIndex;
  // The child receives the address of this change's own slot vector, so an item moved to another
  // change has to be linked again there.
  spChild->Set_pvpParentContainer(&m_vspItems);
  // For a sub-change this call also turns on its m_bSubChange flag, see Set_spParentChange.
  spChild->Set_spParentChange(spThis);
  spChild->Set_spParentSection(Get_spParentSection());
  spChild->m_eSectionTrack = SlotTrack(ziSlot);
}

// Works from the top down: a sub-change gets its links first, then passes them on to its own
// slots.
void QvChange::UpdateChildrenIds() {
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spChild = m_vspItems[zi];
    if (!spChild) continue;
    LinkChild(zi, spChild);
    if (spChild->Get_eItemType() == QV_ITEMTYPE_CHANGE) spChild->UpdateChildrenIds();
  }
}

// Hands the section down through the slots; a sub-change repeats this for its own items. Parent
// change and track are renewed on the way, the ids are not. A null section detaches the whole
// tree.
void QvChange::Set_spParentSection(boost::shared_ptr<QvSection> spSection) {
  m_wpParentSection = spSection;
  const boost::shared_ptr<QvChange> spThis = boost::static_pointer_cast<QvChange>(weak_from_this().lock());
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spChild = m_vspItems[zi];
    if (!spChild) continue;
    spChild->Set_spParentSection(spSection);
    spChild->Set_spParentChange(spThis);
    spChild->m_eSectionTrack = SlotTrack(zi);
  }
}

// The flag follows the link, so clearing the parent turns a half-bar change back into a whole-bar
// one, with effect on its length and on whether it may hold sub-changes.
void QvChange::Set_spParentChange(boost::shared_ptr<QvChange> spParent) {
  m_wpParentChange = spParent;
  m_bSubChange = static_cast<bool>(spParent);
}

// Cells are held weakly: the result is null once a cell is gone, and also for an element out of
// range.
boost::shared_ptr<QvTextCell> QvChange::Get_spTextCell(qvTextElement eElement) {
  const unsigned zi = static_cast<unsigned>(eElement);
  return zi < m_awpTextCells.size() ? m_awpTextCells[zi].lock() : boost::shared_ptr<QvTextCell>();
}

void QvChange::Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spCell) {
  const unsigned zi = static_cast<unsigned>(eElement);
  if (zi < m_awpTextCells.size()) m_awpTextCells[zi] = spCell;
}

// ---- Ids ----------------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvChange::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  // Ends the search early for id types that a change cannot hold.
  if (!Get_bChangeItemType(id.m_eType)) return {};
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spChild = m_vspItems[zi];
    if (!spChild) continue;
    if (spChild->Get_id() == id) {
      if (pwszPath) *pwszPath += L",zindex=" + std::to_wstring(zi);
      return spChild;
    }
    if (zi < QV_CHANGEITEM_CHANGE01) continue;
    const boost::shared_ptr<QvChange> spSub = boost::dynamic_pointer_cast<QvChange>(spChild);
    if (!spSub) continue;
    // The path grows in a copy and is taken over only on a hit, so a vain search of the first
    // sub-change leaves no trace in it. An item in slot 3 of the sub-change in slot 7 adds
    // ",roman=7,zindex=3".
    std::wstring wszWork = pwszPath ? *pwszPath + L",roman=" + std::to_wstring(zi) : std::wstring();
    if (const boost::shared_ptr<QvItem> spFound = spSub->Get_spIdOwner(id, &wszWork)) {
      if (pwszPath) *pwszPath = wszWork;
      return spFound;
    }
  }
  return {};
}

// Looks for the child whose type and index match the parent part of the id. Only the direct slots
// are searched, not those of sub-changes.
boost::shared_ptr<QvItem> QvChange::Get_spIdOwnerParent(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spChild : m_vspItems)
    if (spChild && spChild->Get_eItemType() == id.m_eParentType && spChild->Get_id().m_ziIndex == id.m_ziParentIndex)
      return spChild;
  return {};
}

double QvChange::Get_fSongBarBeats() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  return spSection ? spSection->Get_fSongBarBeats() : 4.0;
}

// Counts from 0 and cuts off the fraction: time 9.0 in bars of 4 beats gives 2. The time is the
// one written by Update_fBeatBox. A change without section or slide also gives 0.
int QvChange::Get_ziBarNumber() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  if (!spSection || !spSection->Get_spParentSlide()) return 0;
  return static_cast<int>(m_fBeat[QV_ITEMBEAT_TIME] / Get_fSongBarBeats());
}

bool QvChange::Get_bRowOn(qvChangeItem eItem) {
  // Read by slot number, so the order must follow qvChangeItem. The last two entries answer for
  // the sub-change slots, the first with the guitar chord row and the second with the keyboard
  // chord row.
  static const qvSectionTrack kRowTracks[kSlots] = {
      QV_SECTIONTRACK_KB_CHORDS,  QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_BASS_CHORDS,
      QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE,
      QV_SECTIONTRACK_DRUMS,      QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_KB_CHORDS};
  const unsigned zi = static_cast<unsigned>(eItem);
  if (zi >= kSlots) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  return spSlide && spHost->Get_bSlideRowOn(spSlide, kRowTracks[zi]);
}

void QvChange::Draw_Screen_HitBBox() {
  Boxes()[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

// ---- Change handling ----------------------------------------------------------------------------

unsigned QvChange::Get_nSectionChangesPerBar() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  return spSection ? spSection->Get_nChangesPerBar() : 1;
}

// Works out the root a degree has in the section's key and mode, moved by this change's
// accidental. On false, without a section or a degree, both outputs are left untouched. Either
// output may be null.
bool QvChange::Get_eKeyRoot(qvDegree eDegree, qvNote* peRoot, std::vector<qvChord>* pveVariants) {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  if (!spSection || eDegree == QV_DEGREE_UNASSIGNED) return false;
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(spSection->Get_eKey(), spSection->Get_eMode(), eDegree, &eRoot,
                                                        pveVariants, nullptr);
  const int iRoot = static_cast<int>(eRoot) + AccidentalOffset(m_eAccidental);
  // Wraps into 0 to 11: a root of 11 raised by one gives 0, a root of 0 lowered by one gives 11.
  // The added 12 is needed because % keeps the sign of a negative number.
  if (peRoot) *peRoot = static_cast<qvNote>((iRoot % 12 + 12) % 12);
  return true;
}

// Brings the change and then its slots up to date. With key-independent handling and a degree,
// chord and root are first derived from the key, because Apply_ToSlot copies exactly these two
// fields; otherwise the stored ones are used.
void QvChange::Apply_eChangeHandling() {
  const bool bKeyIndependent = m_eChangeHandling == QV_CHANGEHANDLING_KEY_INDEPENDENT;
  const qvDegree eCached = Get_eCachedDegree();
  if (bKeyIndependent && eCached != QV_DEGREE_UNASSIGNED) {
    qvNote eRoot;
    std::vector<qvChord> veVariants;
    if (Get_eKeyRoot(eCached, &eRoot, &veVariants)) {
      m_veVariants = veVariants;
      // After a change of key or mode the list may be shorter: index 4 in a list of three falls
      // back to 0. Index 0 passes even with an empty list, which is why the list is tested before
      // it is read.
      if (m_ziVariant != 0 && m_ziVariant >= m_veVariants.size()) {
        m_ziVariant = 0;
        Set_bModified(true);
      }
      if (!m_veVariants.empty()) SetMarking(*this, m_eChord, m_veVariants[m_ziVariant]);
      SetMarking(*this, m_eNote, eRoot);
    }
  }
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi) Apply_ToSlot(zi);
}

// Updates just the slot that holds this very item. Chord and root are not derived from the key
// again, so the values of the last full pass are used.
void QvChange::Apply_eChangeHandling_ToItem(const boost::shared_ptr<QvItem>& spItem) {
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi)
    if (spItem && m_vspItems[zi] == spItem) Apply_ToSlot(zi);
}

void QvChange::Apply_ToSlot(unsigned zi) {
  const bool bKeyIndependent = m_eChangeHandling == QV_CHANGEHANDLING_KEY_INDEPENDENT;
  const qvDegree eCached = Get_eCachedDegree();
  const boost::shared_ptr<QvItem>& spItem = m_vspItems[zi];
  if (!spItem || spItem == s_spItemToSkip) return;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CHORD: {
      QvChord& chord = static_cast<QvChord&>(*spItem);
      // A locked chord keeps its own notes, whatever happens to the change.
      if (chord.Get_bLocked()) return;
      // Direct handling copies root and chord as stored. Key-independent handling also passes the
      // degree, and with no degree assigned leaves the chord as it was.
      if (!bKeyIndependent) {
        chord.Set_eNote(m_eNote, false);
        chord.Set_eChord(m_eChord);
        if (zi == QV_CHANGEITEM_KEYBOARD) chord.Set_eOctave(QV_OCTAVE_4);
        // Comes last, since the voicings depend on the root and chord set just before.
        chord.FindChordVoicings();
      } else if (eCached != QV_DEGREE_UNASSIGNED) {
        chord.Set_eDegree(eCached);
        chord.Set_eNote(m_eNote, false);
        chord.Set_eChord(m_eChord);
        chord.FindChordVoicings();
      }
      break;
    }
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY: spItem->UpdateUserPattern(); break;
    // A sub-change applies its own values to its own slots; the chord of the parent is not passed
    // down.
    case QV_ITEMTYPE_CHANGE: spItem->Apply_eChangeHandling(); break;
    default: break;
  }
  spItem->m_eSectionTrack = SlotTrack(zi);
}

// The list is cleared before the checks, so without a section or degree it ends up empty rather
// than keeping variants of an earlier key.
void QvChange::UpdateVariantChords() {
  m_veVariants.clear();
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  const qvDegree eCached = Get_eCachedDegree();
  if (!spSection || eCached == QV_DEGREE_UNASSIGNED) return;
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(spSection->Get_eKey(), spSection->Get_eMode(), eCached, nullptr,
                                                        &m_veVariants, nullptr);
}

// Appends to the caller's list without clearing it, and adds nothing when no degree is assigned.
// The variants are looked up only if none are stored.
void QvChange::Get_vszVariants(std::vector<std::wstring>& vwszVariants) {
  if (Get_eCachedDegree() == QV_DEGREE_UNASSIGNED) return;
  if (m_veVariants.empty()) UpdateVariantChords();
  for (qvChord eChord : m_veVariants) vwszVariants.push_back(QvMusicUtils::Get_wszChord(eChord, false));
}

// The melodies of a split bar belong to the parent, so applying a sub-change does not reach them;
// this refreshes the parent's vox, lead and bass line. For a change without a parent it does
// nothing.
void QvChange::UpdateSynchedSiblings() {
  const boost::shared_ptr<QvChange> spParent = Get_spParentChange();
  if (!spParent) return;
  for (unsigned zi : {QV_CHANGEITEM_VOX, QV_CHANGEITEM_LEAD, QV_CHANGEITEM_BASS})
    if (const boost::shared_ptr<QvItem> spMelody = spParent->Get_spItem(0, zi)) spMelody->UpdateUserPattern();
}

qvDegree QvChange::Get_eCachedDegreeAtStep(unsigned ziStep) {
  const boost::shared_ptr<QvItem>& sp1 = m_vspItems[QV_CHANGEITEM_CHANGE01];
  const boost::shared_ptr<QvItem>& sp2 = m_vspItems[QV_CHANGEITEM_CHANGE02];
  // Step 8 still belongs to the first half, step 9 to the second. Both sub-changes must exist and
  // the section must be split, else the change's own degree covers all steps.
  if (Get_nSectionChangesPerBar() >= 2 && sp1 && sp2) return (ziStep <= 8 ? sp1 : sp2)->Get_eCachedDegree();
  return Get_eCachedDegree();
}

boost::shared_ptr<QvChange> QvChange::Get_spChangeChange(unsigned nChangesPerBar, unsigned zi) {
  if (nChangesPerBar >= 2 && zi <= 1)
    if (const boost::shared_ptr<QvChange> spSub =
            boost::dynamic_pointer_cast<QvChange>(m_vspItems[QV_CHANGEITEM_CHANGE01 + zi]))
      return spSub;
  // Also reached when the bar is not split or the sub-change slot is empty: the change then stands
  // for itself. The result is null if no shared pointer owns this change.
  return boost::static_pointer_cast<QvChange>(weak_from_this().lock());
}

std::wstring QvChange::Get_wszDegreeChange(unsigned nChangesPerBar, unsigned zi, unsigned eDirection) {
  boost::shared_ptr<QvChange> spChange = Get_spChangeChange(nChangesPerBar, zi);
  // Falls back to this object when Get_spChangeChange could not provide an owning pointer.
  QvChange* pChange = spChange ? spChange.get() : this;
  if (eDirection == 0) return QvMusicUtils::Get_wszDegree(pChange->Get_eCachedDegree(), true);
  if (eDirection == 1) return pChange->Get_wszName();
  return L"";
}

// The on-screen instrument in use picks the item: its chord (or drums) is the one stepped or shown.
void QvChange::CycleRootNote(qvStepSign eSign, bool bFlag) {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const unsigned ziSlot = static_cast<unsigned>(QvMusicUtils::Get_eInstrument_To_eChangeItem(spController->Get_eInstrument()));
  // With the flag set, the step goes to the item of the instrument in use alone, and the root of
  // the change stays as it is.
  if (bFlag) {
    if (const boost::shared_ptr<QvItem> spItem = Get_spItem(0, ziSlot)) spItem->CycleRootNote(eSign, bFlag);
    return;
  }
  const int iRoot = static_cast<int>(m_eNote);
  // The step stays inside the octave. Root 59 splits into octave start 48 and class 11; one step
  // up gives class 12, wrapped to 0, so the new root is 48 and not 60.
  const int iOctaveC = iRoot - ((iRoot % 12) + 12) % 12;
  const int iClass = ((iRoot % 12) + 12) % 12 + (eSign == QV_STEPSIGN_PLUS ? 1 : -1);
  SetMarking(*this, m_eNote, static_cast<qvNote>(iOctaveC + (iClass % 12 + 12) % 12));
  Apply_eChangeHandling();
  UpdateSynchedSiblings();
  // Fetched and shown after the slots have been updated, so the instrument lights the new chord
  // and not the one before the step.
  if (const boost::shared_ptr<QvItem> spItem = Get_spItem(0, ziSlot))
    spController->Set_eNotes(QvMusicUtils::Get_eSectionTrack_To_eInstrument(spItem->m_eSectionTrack), spItem, true,
                             QV_MIDICOMMAND_NOTE_ON);
}

// ---- Names and text -----------------------------------------------------------------------------

std::wstring QvChange::Get_wszDirectName() { return QvMusicUtils::Get_wszChordName(m_eNote, m_eChord, true, false); }

// The chord a degree names in the key, with the root this change would play for it.
std::wstring QvChange::Get_wszKeyChordName(qvDegree eDegree, bool bLong) {
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  std::vector<qvChord> veVariants;
  if (!Get_eKeyRoot(eDegree, &eRoot, &veVariants)) {
    // Without a section there is no key to read, so the degree is named in a fixed one.
    // Get_eKeyRoot returned before using the accidental, hence it is added and wrapped here in the
    // same way.
    QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(QV_TONIC_B_SHARP, QV_MODE_LYDIAN, eDegree, &eRoot,
                                                          &veVariants, nullptr);
    eRoot = static_cast<qvNote>(((eRoot + AccidentalOffset(m_eAccidental)) % 12 + 12) % 12);
  }
  return QvMusicUtils::Get_wszChordName(eRoot, VariantAt(veVariants, m_ziVariant), !bLong, bLong);
}

std::wstring QvChange::Get_wszName() {
  // Direct handling names the stored root and chord. Otherwise a missing degree gives "...", a
  // missing section or the Nashville preference gives the degree text, and only the remaining case
  // works out a name from the key.
  if (m_eChangeHandling == QV_CHANGEHANDLING_DIRECT) return Get_wszDirectName();
  const qvDegree eCached = Get_eCachedDegree();
  if (eCached == QV_DEGREE_UNASSIGNED) return L"...";
  if (!Get_spParentSection() || QvItemHost::Get_spItemHost()->Get_bPreference(L"View.Nashville")) {
    std::wstring wszName = QvMusicUtils::Get_wszDegree(eCached, true);
    if (m_eAccidental != QV_ACCIDENTAL_NATURAL) wszName += QvMusicUtils::Get_wszAccidental(m_eAccidental, true);
    return wszName;
  }
  std::vector<qvChord> veVariants;
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  // The result needs no test: section and degree have both been checked above.
  Get_eKeyRoot(eCached, &eRoot, &veVariants);
  // Asking for the name can therefore modify the change: a variant index past the end is reset to
  // 0 and the change is marked modified.
  if (m_ziVariant != 0 && m_ziVariant >= veVariants.size()) {
    m_ziVariant = 0;
    Set_bModified(true);
  }
  return QvMusicUtils::Get_wszChordName(eRoot, VariantAt(veVariants, m_ziVariant), false, true);
}

std::wstring QvChange::Get_wszNodeName() {
  if (!Get_spParentSection()) return Get_wszName();
  // In a split bar the degree in front comes from the first sub-change, while the name in brackets
  // is that of the change itself.
  return Get_wszDegreeChange(Get_nSectionChangesPerBar(), 0, 0) + L" (" + Get_wszName() + L")";
}

std::wstring QvChange::Get_wszTextCell(qvTextElement eElement, unsigned ziLine, qvChordNotation eNotation) {
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  // Text still being typed takes precedence over the text worked out from the degree, so a refused
  // entry stays visible in its cell.
  if (spTemp && spTemp->Get_bEditing(eElement, ziLine)) return spTemp->Get_wszPending();
  if (eElement == QV_TEXTELEMENT_HARMONY) {
    if (ziLine < 2) return L"";
    const qvDegree eCached = Get_eCachedDegree();
    std::wstring wszText = L" ";
    if (eNotation == QV_CHORDNOTATION_NAMES && eCached != QV_DEGREE_UNASSIGNED)
      wszText += Get_wszKeyChordName(eCached, false);
    else
      wszText += QvMusicUtils::Get_wszDegree(eCached, true);
    // Three slashes stand after a chord that fills the bar, a single one when the bar is split.
    // Set_wszTextCell accepts both endings and trims the leading blank, so text shown here can be
    // read back.
    return wszText + (Get_nSectionChangesPerBar() == 1 ? L"///" : L"/");
  }
  if (eElement == QV_TEXTELEMENT_GUITAR_DIAGRAM || eElement == QV_TEXTELEMENT_KEYBOARD_DIAGRAM) return L"@";
  return L"";
}

bool QvChange::Set_wszTextCell(qvTextElement eElement, unsigned ziLine, qvChordNotation eNotation,
                               const wchar_t* wszText) {
  if (eElement != QV_TEXTELEMENT_HARMONY) return true;
  if (ziLine < 2) return false;
  const std::wstring wszTyped = TrimLower(wszText ? wszText : L"");
  for (int zi = 0; zi < QV_DEGREE_COUNT; ++zi) {
    const qvDegree eDegree = static_cast<qvDegree>(zi);
    // Degree 0 is compared by its degree text in either notation, since only degrees from 1 up are
    // given a chord name.
    const std::wstring wszCandidate = TrimLower(eNotation == QV_CHORDNOTATION_NAMES && zi > 0
                                                    ? Get_wszKeyChordName(eDegree, false)
                                                    : QvMusicUtils::Get_wszDegree(eDegree, true));
    // The slash is part of the match: the candidate alone, or followed by two slashes, is not
    // recognised.
    if (wszTyped == wszCandidate + L"///" || wszTyped == wszCandidate + L"/") {
      // Only the degree is set here. The chords in the slots follow when Apply_eChangeHandling
      // runs.
      Set_eDegree(eDegree);
      if (const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp)) spTemp->Reset();
      return true;
    }
  }
  // Text that matches no degree is kept as pending, and Get_wszTextCell returns it while the cell
  // counts as being edited. Null text is stored as empty.
  if (const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(Get_spTemp()))
    spTemp->Set(wszText ? wszText : L"", eElement, ziLine, false);
  return false;
}

void QvChange::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // The selected index is the degree value itself. This holds because the entries are appended in
  // degree order without gaps, provided the caller passes an empty list; Set_ziSelContextEntry
  // relies on the same numbering.
  ziSelected = static_cast<unsigned>(m_eDegree);
  const bool bSection = static_cast<bool>(Get_spParentSection());
  for (int zi = 0; zi < QV_DEGREE_COUNT; ++zi) {
    const qvDegree eDegree = static_cast<qvDegree>(zi);
    std::wstring wszEntry = QvMusicUtils::Get_wszDegree(eDegree, false);
    if (bSection && zi > 0) wszEntry += L"  (" + Get_wszKeyChordName(eDegree, true) + L")";
    vwszEntries.push_back(wszEntry);
  }
}

void QvChange::Set_ziSelContextEntry(unsigned zi) {
  // Choosing the current entry again does nothing, so the change is neither marked modified nor
  // are its patterns rebuilt.
  if (zi == static_cast<unsigned>(m_eDegree) || zi >= QV_DEGREE_COUNT) return;
  Set_eDegree(static_cast<qvDegree>(zi));
  Apply_eChangeHandling();
  // Must follow Apply_eChangeHandling, so that the parent's melodies are rebuilt from the new
  // chord of this half bar.
  UpdateSynchedSiblings();
}

// ---- Timing -------------------------------------------------------------------------------------

void QvChange::Update_fBeatBox(double* pfCursor) {
  // The cursor is the running start time in beats. It is moved on by the length of this change, so
  // the caller can pass it straight to the next one.
  if (!pfCursor) return;
  const double fBar = Get_fSongBarBeats();
  const double fLength = m_bSubChange ? fBar / 2.0 : fBar;
  const double fStart = *pfCursor;
  double fSubCursor = fStart;
  for (unsigned zi = 0; zi < m_vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = m_vspItems[zi];
    if (!spItem) continue;
    // A sub-change is given the full length here too, but its own Update_fBeatBox then replaces
    // that with half a bar.
    spItem->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
    if (zi < QV_CHANGEITEM_CHANGE01) {
      // Chords, melodies and drums sound together, so each starts from its own copy of the start
      // time and cannot push the others back.
      double fCursor = fStart;
      spItem->Update_fBeatBox(&fCursor);
    } else {
      // The sub-changes share one cursor and so follow each other: in a bar of 4 beats starting at
      // 8.0 the first covers 8.0 to 10.0 and the second 10.0 to 12.0.
      spItem->Update_fBeatBox(&fSubCursor);
    }
  }
  *pfCursor = fStart + fLength;
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = fStart;
  m_fBeat[QV_ITEMBEAT_DURATION] = fLength;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  // Replaces the 0.125 that Reset puts there, so a change that has been laid out has no padding at
  // either end.
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}
