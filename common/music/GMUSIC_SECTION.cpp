// QvSection: construction, reset and copying, children, state and flags; changes per bar, key and
// mode, clearing, beat layout; child links, ids, section-relative paths and names.
//
// Sections:
// ---- Construction and copying ----
// ---- Children ----
// ---- State ----
// ---- Changes per bar, key and layout ----
// ---- Ids, links and names ----
#include "music/GMUSIC_SECTION.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_TAGS.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Static, so one flip serves every section at once; flipping a single section on its own is not
// possible with this layout.
bool QvSection::m_bTabFlipped = false;
// Shared like the flip itself: Reset and CopySectionValues write 1 here, so making or copying one
// section also ends the animation value the others read.
float QvSection::m_fAnimatedFlip = 1.0f;

namespace {
// GenMinNbDegrees fills an empty section with this many changes.
constexpr unsigned kMinChanges = 8;

// Path keys of the section's levels, as connector ends are written to files.
const wchar_t* const kKeyVoxLine = L"voxline";
// Used on two levels: "roman=3" is the fourth change of the section, and a second "roman" behind
// it names a sub-change by its slot in that change.
const wchar_t* const kKeyRoman = L"roman";
// Within the section this key is only compared when a path is read; the change or vox line adds it
// when it extends the path, so both sides must spell it alike.
const wchar_t* const kKeyZIndex = L"zindex";
const wchar_t* const kKeyGenerator = L"generator";
const wchar_t* const kKeyProgression = L"progression";
const wchar_t* const kKeyTemp = L"temp";
const wchar_t* const kKeyClip = L"clip";

// The one range check behind the child getters. An index that is out of range and a null entry
// inside the range give the same empty pointer, so callers test the result and not the index.
boost::shared_ptr<QvItem> At(QvItemVector& v, long zi) {
  return (zi >= 0 && zi < static_cast<long>(v.size())) ? v[zi] : boost::shared_ptr<QvItem>();
}

// Fields at "," and pieces at "=", empty pieces dropped.
std::vector<std::wstring> SplitPath(const std::wstring& wszPath) {
  // "roman=3,zindex=2" gives {"roman", "3", "zindex", "2"}. The two separators are not told apart,
  // and a doubled or trailing one adds no piece, so Get_spEncodedId can go by the number of
  // pieces.
  std::vector<std::wstring> vPieces;
  std::wstring wszPiece;
  for (wchar_t c : wszPath) {
    if (c == L',' || c == L'=') {
      if (!wszPiece.empty()) vPieces.push_back(wszPiece);
      wszPiece.clear();
    } else {
      wszPiece += c;
    }
  }
  // The last piece has no separator behind it to push it out.
  if (!wszPiece.empty()) vPieces.push_back(wszPiece);
  return vPieces;
}

// A whole-text decimal index; false for anything else.
bool ParseIndex(const std::wstring& wsz, long* pi) {
  // Nine characters hold at most 999999999, which fits a 32-bit int, so the conversion below
  // cannot overflow. A longer text is refused rather than cut.
  if (wsz.empty() || wsz.size() > 9) return false;
  // A leading minus is accepted here and counts as one of the nine characters; a negative index is
  // turned down later, by the range checks of the lookups. A lone "-" fails on the next line.
  std::size_t zi = (wsz[0] == L'-') ? 1 : 0;
  if (zi == wsz.size()) return false;
  for (std::size_t k = zi; k < wsz.size(); ++k)
    if (wsz[k] < L'0' || wsz[k] > L'9') return false;
  *pi = QvStringConvert::StringToInt(wsz);
  return true;
}
}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvSection::QvSection(qvSection eSection, int nRepeats)
    : QvItem(QV_ITEMTYPE_SECTION), m_veLatches(kLatches, QV_LATCH_NONE) {
  // Must come before the arguments are stored, because Reset writes a verse with one repeat. It
  // also makes the tags, progression and temp item that a new section starts with.
  Reset();
  m_eSection = eSection;
  m_nRepeats = nRepeats;
  Set_bTarget(true);
}

// The item base is built fresh and not copied. The mute flag and the target mark are handled here
// and not in CopySectionValues, so plain assignment leaves both as they were. No shared pointer
// owns the object yet, so the children get their links to this section only at a later
// UpdateChildrenIds.
QvSection::QvSection(const QvSection& source) : QvItem(QV_ITEMTYPE_SECTION), m_veLatches(kLatches, QV_LATCH_NONE) {
  Reset();
  CopySectionValues(source);
  m_bMuted = source.m_bMuted;
  Set_bTarget(true);
}

QvSection& QvSection::operator=(const QvSection& source) {
  // Assigning a section to itself would replace its tags, progression and temp item with copies of
  // themselves.
  if (this != &source) CopySectionValues(source);
  return *this;
}

QvSection::~QvSection() {
  // Runs while the lists are still full, since the links to drop are held by the items in them;
  // once the lists are emptied, a circle of connected items could no longer be reached and would
  // stay alive.
  ClearConnectorLinks();
  DeleteAll(&m_vspVoxLines, true);
  DeleteAll(&m_vspChanges, true);
  DeleteAll(&m_vspConnectors, true);
  DeleteAll(&m_vspClips, true);
  DeleteAll(&m_vspComments, true);
  Set_bTarget(false);
}

// Shared by the copy constructor and assignment. Tags, progression, temp item and children are
// copied as objects of their own, so that editing the copy leaves the source alone. The parent
// slide, drawing, text cells, drag handles and boxes are not taken over, as they belong to the
// place where a section is shown.
void QvSection::CopySectionValues(const QvSection& source) {
  m_eSection = source.m_eSection;
  m_nKindNumber = source.m_nKindNumber;
  m_bRepeated = source.m_bRepeated;
  m_nRepeats = source.m_nRepeats;
  m_bNodeOpen = source.m_bNodeOpen;
  m_fSongBarBeats = source.m_fSongBarBeats;
  m_spTags = source.m_spTags ? boost::static_pointer_cast<QvTags>(source.m_spTags->Get_spNewCopy())
                             : boost::shared_ptr<QvTags>();
  m_spProgression = source.m_spProgression
                        ? boost::static_pointer_cast<QvProgression>(source.m_spProgression->Get_spNewCopy())
                        : boost::shared_ptr<QvProgression>();
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  m_iModulation = source.m_iModulation;
  m_nChangesPerBar = source.m_nChangesPerBar;
  m_ziWheel = source.m_ziWheel;
  m_veLatches = source.m_veLatches;
  m_eKey = source.m_eKey;
  m_eMode = source.m_eMode;
  // CopyItem takes its source list by non-const pointer while the section to copy is const, so it
  // works on local lists. These copy only the pointers; the items are copied by the calls below.
  QvItemVector vspVoxLines(source.m_vspVoxLines), vspChanges(source.m_vspChanges),
      vspConnectors(source.m_vspConnectors), vspClips(source.m_vspClips), vspComments(source.m_vspComments);
  CopyItem(&vspVoxLines, &m_vspVoxLines, true, false);
  CopyItem(&vspChanges, &m_vspChanges, true, false);
  CopyItem(&vspConnectors, &m_vspConnectors, true, false);
  CopyItem(&vspClips, &m_vspClips, true, false);
  CopyItem(&vspComments, &m_vspComments, true, false);
  // Makes UpdateChildrenIds call FixConnetorsAfterCopy, which it does not do for a section that
  // was built or reset.
  m_bCopied = true;
  Init_fBeats();
  // Runs over the enum values from relative time to end pad, so it depends on their order; beat
  // values outside that range stay as Init_fBeats left them.
  for (int zi = QV_ITEMBEAT_RELATIVE_TIME; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  m_fAnimatedFlip = 1.0f;
}

// Puts the plain values back but touches neither the child lists nor the latches, the bar length
// or the parent slide.
void QvSection::Reset() {
  m_eSection = QV_SECTION_VERSE;
  m_nKindNumber = 0;
  m_bRepeated = false;
  m_nRepeats = 1;
  m_bNodeOpen = false;
  // Tags, progression and temp item are made only if missing. Calling Reset on a section in use
  // therefore keeps these objects and what they hold, along with any pointers others have to them.
  if (!m_spTags) m_spTags.reset(new QvTags(L"Section"));
  if (!m_spProgression) m_spProgression.reset(new QvProgression());
  if (!m_spTemp) m_spTemp.reset(new QvTemp());
  m_iModulation = 0;
  m_nChangesPerBar = 1;
  m_ziWheel = 0;
  m_eKey = QV_TONIC_C;
  m_eMode = QV_MODE_MAJOR;
  m_bCopied = false;
  m_fAnimatedFlip = 1.0f;
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvSection::Get_spNewCopy() { return NewCopy_As<QvSection>(); }

bool QvSection::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSection>(spItem); }

boost::shared_ptr<QvSection> QvSection::Get_spThis() {
  // Empty as long as no shared pointer owns the section, as in its constructors, and again in its
  // destructor. Children linked at such a time get an empty parent.
  return boost::static_pointer_cast<QvSection>(weak_from_this().lock());
}

// ---- Children -----------------------------------------------------------------------------------

bool QvSection::Add(boost::shared_ptr<QvItem> spItem) {
  // Takes vox lines, changes and connectors only. Clips and comments have their own adders, which
  // append without linking or marking anything.
  if (!spItem) return false;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CONNECTOR: Add_spConnector(spItem); break;
    case QV_ITEMTYPE_CHANGE: Add_spChange(spItem); break;
    case QV_ITEMTYPE_VOXLINE: m_vspVoxLines.push_back(spItem); break;
    default: return false;
  }
  // Relinks all children for one new item, which is why Add_ForIO exists for long lists.
  UpdateChildrenIds();
  Set_bModified(true);
  return true;
}

bool QvSection::Add_ForIO(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  QvItemVector* pvList = nullptr;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CONNECTOR: pvList = &m_vspConnectors; break;
    case QV_ITEMTYPE_CHANGE: pvList = &m_vspChanges; break;
    case QV_ITEMTYPE_VOXLINE: pvList = &m_vspVoxLines; break;
    default: return false;
  }
  pvList->push_back(spItem);
  // What UpdateChildrenIds gives each child of the list, for this one.
  LinkChild(spItem, pvList);
  if (pvList == &m_vspVoxLines) spItem->Set_spParentSlide(Get_spParentSlide());
  if (pvList == &m_vspChanges) spItem->Set_spParentChange({});
  // Mirrors the full pass: vox lines and changes number their own children, connectors are just
  // linked.
  if (pvList != &m_vspConnectors) spItem->UpdateChildrenIds();
  Set_bModified(true);
  return true;
}

boost::shared_ptr<QvItem> QvSection::Get_spVoxLine(int zi) {
  const boost::shared_ptr<QvItem> sp = At(m_vspVoxLines, zi);
  // The lists can be filled from outside through their pointers, so the kind is checked as well as
  // the index; an entry of another kind reads as no vox line.
  return sp && sp->Get_eItemType() == QV_ITEMTYPE_VOXLINE ? sp : boost::shared_ptr<QvItem>();
}

boost::shared_ptr<QvChange> QvSection::Get_spChange(int zi) {
  return boost::dynamic_pointer_cast<QvChange>(At(m_vspChanges, zi));
}

boost::shared_ptr<QvItem> QvSection::Get_spConnector(int zi) {
  const boost::shared_ptr<QvItem> sp = At(m_vspConnectors, zi);
  return sp && sp->Get_eItemType() == QV_ITEMTYPE_CONNECTOR ? sp : boost::shared_ptr<QvItem>();
}

boost::shared_ptr<QvItem> QvSection::Get_spComment(int zi) {
  const boost::shared_ptr<QvItem> sp = At(m_vspComments, zi);
  return sp && sp->Get_eItemType() == QV_ITEMTYPE_COMMENT ? sp : boost::shared_ptr<QvItem>();
}

boost::shared_ptr<QvItem> QvSection::Get_spMediaClip(unsigned zi) {
  // An unsigned index too large for a 32-bit long turns negative and one on a 64-bit long stays
  // beyond the list; At refuses both.
  const boost::shared_ptr<QvItem> sp = At(m_vspClips, static_cast<long>(zi));
  return sp && sp->Get_eItemType() == QV_ITEMTYPE_CLIP ? sp : boost::shared_ptr<QvItem>();
}

// The first argument is ignored because a section reports a single root, whose items are its
// changes, as in Get_nItems and Get_pvspItems.
boost::shared_ptr<QvItem> QvSection::Get_spItem(unsigned, unsigned zi) { return At(m_vspChanges, zi); }

// ---- State --------------------------------------------------------------------------------------

void QvSection::Set_viLatches(const std::vector<int>& viLatches) {
  // The list takes the length of the input, so after this call readers must go by its size and not
  // by kLatches.
  m_veLatches.clear();
  for (int i : viLatches) m_veLatches.push_back(static_cast<qvLatch>(i));
}

void QvSection::Get_viLatches(std::vector<int>& viLatches) const {
  viLatches.clear();
  for (qvLatch e : m_veLatches) viLatches.push_back(static_cast<int>(e));
}

// A lesson holds hundreds of sections and shows few selected: a handle is made when it is first
// asked for.
boost::shared_ptr<QvDragHandle> QvSection::Get_spDragHandle(qvDragHandle eHandle) {
  // As unsigned, a negative value becomes a very large one, so the single comparison below covers
  // both ends of the range. The text cells and boxes use the same step.
  const unsigned zi = static_cast<unsigned>(eHandle);
  if (zi >= kDragHandles) return {};
  if (!m_aspDragHandles[zi]) m_aspDragHandles[zi] = QvItemHost::Get_spItemHost()->New_spDragHandle(eHandle);
  return m_aspDragHandles[zi];
}

boost::shared_ptr<QvTextCell> QvSection::Get_spTextCell(qvTextElement eElement) {
  const unsigned zi = static_cast<unsigned>(eElement);
  // The section holds its cells weakly: a cell that has been destroyed elsewhere reads as an empty
  // pointer, the same as one never set.
  return zi < kTextCells ? m_awpTextCells[zi].lock() : boost::shared_ptr<QvTextCell>();
}

void QvSection::Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spCell) {
  const unsigned zi = static_cast<unsigned>(eElement);
  if (zi < kTextCells) m_awpTextCells[zi] = spCell;
}

QvBBox* QvSection::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  // The pointer leads into the section itself and is valid only while the section lives. An
  // unknown kind gives null, which callers have to test.
  return zi < kBBoxes ? &m_abbox[zi] : nullptr;
}

void QvSection::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing stops at the section. The slide's mark stays, since its other sections may still be
  // modified.
  if (!bModified) return;
  // The section's own mark is already set at this point; only the slide's is put off, and
  // remembered for Release_SlideMark.
  if (m_bHoldSlideMark) {
    m_bSlideMarkHeld = true;
    return;
  }
  const boost::shared_ptr<QvItem> spSlide = QvItemHost::Get_spItemHost()->Get_spSlideItem(Get_spParentSlide());
  // A section outside any slide keeps its own mark and has nobody to pass it on to.
  if (!spSlide) return;
  spSlide->Set_bModified(true);
  spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
}

void QvSection::Release_SlideMark() {
  // The hold has to end before Set_bModified is called below, which would otherwise just note the
  // mark as held again and never reach the slide. The hold is a flag and not a counter, so nested
  // holds all end at the first release.
  m_bHoldSlideMark = false;
  if (!m_bSlideMarkHeld) return;
  m_bSlideMarkHeld = false;
  Set_bModified(true);
}

// Passes the change straight to the slide and stores nothing here. Neither the modification switch
// nor a held slide mark stops it.
void QvSection::Set_bChanged(qvItemChange eChange, bool bChanged) {
  if (const boost::shared_ptr<QvItem> spSlide = QvItemHost::Get_spItemHost()->Get_spSlideItem(Get_spParentSlide()))
    spSlide->Set_bChanged(eChange, bChanged);
}

void QvSection::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // Entries follow the enum's order, so an entry's position is its section kind;
  // Set_ziSelContextEntry relies on that when it casts the index back. As the names are appended,
  // the selected index fits only if the caller's list was empty.
  for (int zi = 0; zi < QV_SECTION_COUNT; ++zi)
    vwszEntries.push_back(QvMusicUtils::Get_wszSection(static_cast<qvSection>(zi), false));
  ziSelected = static_cast<unsigned>(m_eSection);
}

void QvSection::Set_ziSelContextEntry(unsigned zi) {
  // Choosing the kind the section already has must not mark it or its slide as modified.
  if (zi >= QV_SECTION_COUNT || static_cast<unsigned>(m_eSection) == zi) return;
  m_eSection = static_cast<qvSection>(zi);
  Set_bModified(true);
  if (const boost::shared_ptr<QvItem> spSlide = QvItemHost::Get_spItemHost()->Get_spSlideItem(Get_spParentSlide()))
    spSlide->UpdateChildrenIds();
}

void QvSection::Set_bGlobalTabFlipped(bool bFlipped) {
  m_bTabFlipped = bFlipped;
  // Turning the flip on leaves the selection alone. Turning it off goes on to the selection check
  // even when the flip was off already.
  if (bFlipped) return;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvItem> spSelected = spHost->Get_spSelectedItem();
  if (spSelected && spSelected->Get_eItemType() == QV_ITEMTYPE_CONNECTOR) spHost->UnselectAll(false, true);
}

unsigned QvSection::Get_nBpm() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  return spSlide ? QvItemHost::Get_spItemHost()->Get_nSlideTempo(spSlide) : QV_BPM_DEFAULT;
}

// ---- Changes per bar, key and layout ------------------------------------------------------------

void QvSection::Set_nChangesPerBar(unsigned n, bool bApply) {
  // Only one or two changes per bar exist: 0 becomes 1 and 5 becomes 2. The comparison comes after
  // the clamp, so asking for 5 in a section that has 2 changes nothing and marks nothing. Without
  // bApply just the number is stored, and the sub-changes fit it only after ApplyChangesPerBar.
  const unsigned nClamped = n == 0 ? 1 : (n > 2 ? 2 : n);
  if (nClamped == m_nChangesPerBar) return;
  m_nChangesPerBar = nClamped;
  Set_bModified(true);
  if (bApply) ApplyChangesPerBar();
}

// The library's own relayout follows when the library reaches the section; here the section
// relinks its children so that new sub-changes know their parents at once.
void QvSection::ApplyChangesPerBar() {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspChanges) {
    const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItem);
    if (!spChange) continue;
    QvItemVector* pvSlots = spChange->Get_pvspItems(0);
    // Back to one change per bar: both sub-change slots are emptied, and what the halves held is
    // not merged into the bar's change.
    if (m_nChangesPerBar == 1) {
      for (unsigned zi : {QV_CHANGEITEM_CHANGE01, QV_CHANGEITEM_CHANGE02}) {
        if (pvSlots->size() <= zi) continue;
        (*pvSlots)[zi].reset();
        spChange->Set_bModified(true);
      }
      continue;
    }
    for (unsigned j = 0; j < m_nChangesPerBar; ++j) {
      const unsigned ziSlot = j == 0 ? QV_CHANGEITEM_CHANGE01 : QV_CHANGEITEM_CHANGE02;
      // A half that is already there is kept, so running this again on a split section does not
      // overwrite edited sub-changes.
      if (pvSlots->size() > ziSlot && boost::dynamic_pointer_cast<QvChange>((*pvSlots)[ziSlot])) continue;
      boost::shared_ptr<QvChange> spSub = Make<QvChange>(spChange, 1, QV_DEGREE_UNASSIGNED);
      // A new half takes its values from the bar's own change instead of starting empty.
      spSub->Assign(spChange);
      if (pvSlots->size() <= ziSlot) continue;
      (*pvSlots)[ziSlot] = spSub;
      spChange->Set_bModified(true);
    }
  }
  // Gives the new halves their parents through the changes' own UpdateChildrenIds.
  UpdateChildrenIds();
  Set_bModified(true);
}

boost::shared_ptr<QvChange> QvSection::Get_spPseudoChange(int zi) {
  if (zi < 0 || zi >= static_cast<int>(Get_nPseudoChanges())) return {};
  // With two changes per bar, index 5 is change 5 / 2 = 2 and its part 5 % 2 = 1, the second half
  // of the third bar. The check above has already ruled out negative values, so quotient and
  // remainder are both valid.
  const boost::shared_ptr<QvChange> spChange = Get_spChange(zi / static_cast<int>(m_nChangesPerBar));
  return spChange ? spChange->Get_spChangeChange(m_nChangesPerBar, zi % m_nChangesPerBar) : spChange;
}

// Empties the bars rather than removing them: the changes stay in the list, so the section keeps
// its length, while their degrees become unassigned. The connectors are taken out altogether.
void QvSection::ClearChanges() {
  m_vspConnectors.clear();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspChanges) {
    const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItem);
    if (!spChange) continue;
    for (unsigned j = 0; j < m_nChangesPerBar; ++j) {
      const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(m_nChangesPerBar, j);
      if (!spPart) continue;
      // The degree is set first, because the handling and the sibling update that follow have to
      // work from the new value.
      spPart->Set_eDegree(QV_DEGREE_UNASSIGNED);
      spPart->Apply_eChangeHandling();
      spPart->UpdateSynchedSiblings();
      // Chords in the part's slots carry a degree of their own, which would otherwise outlive the
      // one just cleared.
      for (const boost::shared_ptr<QvItem>& spSlot : *spPart->Get_pvspItems(0))
        if (spSlot && spSlot->Get_eItemType() == QV_ITEMTYPE_CHORD) spSlot->Set_eDegree(QV_DEGREE_UNASSIGNED);
    }
  }
}

void QvSection::Set_eKey(qvTonic eKey, bool bForce) {
  // bForce runs the children's handling even for an unchanged key, for children that were added
  // after the key was set. The mode works the same way.
  if (eKey == m_eKey && !bForce) return;
  m_eKey = eKey;
  Apply_eChangeHandling();
}

void QvSection::Set_eMode(qvMode eMode, bool bForce) {
  if (eMode == m_eMode && !bForce) return;
  m_eMode = eMode;
  Apply_eChangeHandling();
}

void QvSection::Apply_eChangeHandling() {
  const boost::shared_ptr<QvSection> spThis = Get_spThis();
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines) {
    if (!spVoxLine) continue;
    // The parent is set before the child handles the change, so that a child appended without
    // linking can already reach this section while it does so.
    spVoxLine->Set_spParentSection(spThis);
    spVoxLine->Apply_eChangeHandling();
  }
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges) {
    if (!spChange) continue;
    spChange->Set_spParentSection(spThis);
    spChange->Apply_eChangeHandling();
  }
}

void QvSection::CycleRootNote(qvStepSign eSign, bool bFlag) {
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges)
    if (spChange) spChange->CycleRootNote(eSign, bFlag);
}

void QvSection::CycleVoicing(qvStepSign eSign) {
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines)
    if (spVoxLine) spVoxLine->CycleVoicing(eSign);
}

// The rows are linked one by one and the section renumbered once: a long chart read into a
// section adds hundreds of them.
void QvSection::SyncDegreesVoxLine() {
  // At most one of the loops below does anything: 12 vox lines and 8 changes get 4 more changes.
  // Each ends only because Add_ForIO appends items of these kinds; an item it refused would leave
  // the count unchanged and the loop running.
  if (Get_nVoxLines() == Get_nChanges()) return;
  while (Get_nVoxLines() < Get_nChanges()) Add_ForIO(boost::shared_ptr<QvItem>(new QvVoxLine()));
  while (Get_nChanges() < Get_nVoxLines()) Add_ForIO(Make<QvChange>());
  UpdateChildrenIds();
}

void QvSection::GenMinNbDegrees() {
  // A section with even one change is left as it is; this does not top up to the minimum.
  if (!m_vspChanges.empty()) return;
  for (unsigned zi = 0; zi < kMinChanges; ++zi) {
    boost::shared_ptr<QvItem> spChange = Make<QvChange>();
    Add(spChange);
  }
}

// Values are held between 0.5 and 16: 0.25 becomes 0.5 and 20 becomes 16. The finite test is
// needed because NaN fails each comparison and would pass through both limits unchanged; it gives
// 4 instead.
void QvSection::Set_fSongBarBeats(double fBeats) {
  // A bar shorter than an eighth or longer than four whole notes is no meter a score gives.
  m_fSongBarBeats = std::isfinite(fBeats) ? std::min(std::max(fBeats, 0.5), 16.0) : 4.0;
}

// Places the section at the cursor and moves the cursor to its end, so the caller lays sections
// out one after another. For a cursor at 16, a relative time of 2 and eight changes that advance
// it by 4 each, the section starts at 18, lasts 32 and leaves the cursor at 50. The repeats do not
// enter into it.
void QvSection::Update_fBeatBox(double* pfCursor) {
  if (!pfCursor) return;
  // The relative time is a gap before the section; zero or a negative value does not pull it back
  // over the previous one.
  if (m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] > 0.0) *pfCursor += m_fBeat[QV_ITEMBEAT_RELATIVE_TIME];
  const double fStart = *pfCursor;
  // Vox lines run alongside the changes from the same start, on a cursor of their own. Only the
  // changes move the caller's cursor, so lyrics that reach further do not lengthen the section.
  double fVoxCursor = fStart;
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines)
    if (spVoxLine) spVoxLine->Update_fBeatBox(&fVoxCursor);
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges)
    if (spChange) spChange->Update_fBeatBox(pfCursor);
  m_fBeat[QV_ITEMBEAT_TIME] = fStart;
  // Known only now that the changes have moved the cursor.
  m_fBeat[QV_ITEMBEAT_DURATION] = *pfCursor - fStart;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}

// ---- Ids, links and names -----------------------------------------------------------------------

void QvSection::Set_spParentSlide(boost::shared_ptr<QvSlide> spSlide) {
  // Stored before the children are told, so that a child asking its section for the slide gets the
  // new one. Of the children, only the vox lines are given the slide directly; changes are given
  // the section.
  m_wpParentSlide = spSlide;
  const boost::shared_ptr<QvSection> spThis = Get_spThis();
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines) {
    if (!spVoxLine) continue;
    spVoxLine->Set_spParentSection(spThis);
    spVoxLine->Set_spParentSlide(spSlide);
  }
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges)
    if (spChange) spChange->Set_spParentSection(spThis);
}

void QvSection::LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvContainer) {
  spChild->m_ziSubIndex = 0;
  // The child's id records its parent's kind and index, the pair that Get_spIdOwnerParent
  // compares. It is copied from the section's own id, so the children must be linked again after
  // the section's index changes.
  spChild->m_id.m_eParentType = m_id.m_eType;
  spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
  // The progression and temp item lie in no list and come with a null container, which leaves
  // their container untouched.
  if (pvContainer) spChild->Set_pvpParentContainer(pvContainer);
  spChild->Set_spParentSection(Get_spThis());
}

// The full pass to run after the lists, the section's index or its slide changed. Each child is
// linked before it numbers its own children, which may draw on the id it has just been given. Null
// entries are skipped.
void QvSection::UpdateChildrenIds() {
  if (m_spTags) m_spTags->Set_spParentItem(weak_from_this().lock());
  for (const boost::shared_ptr<QvItem>& spVoxLine : m_vspVoxLines) {
    if (!spVoxLine) continue;
    LinkChild(spVoxLine, &m_vspVoxLines);
    spVoxLine->Set_spParentSlide(Get_spParentSlide());
    spVoxLine->UpdateChildrenIds();
  }
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges) {
    if (!spChange) continue;
    LinkChild(spChange, &m_vspChanges);
    // A change in the section's list is a bar of its own; an earlier parent change, if it had one,
    // must not remain.
    spChange->Set_spParentChange({});
    spChange->UpdateChildrenIds();
  }
  for (const boost::shared_ptr<QvItem>& spConnector : m_vspConnectors)
    if (spConnector) LinkChild(spConnector, &m_vspConnectors);
  if (m_spProgression) LinkChild(m_spProgression, nullptr);
  if (m_spTemp) LinkChild(m_spTemp, nullptr);
  for (const boost::shared_ptr<QvItem>& spClip : m_vspClips)
    if (spClip) LinkChild(spClip, &m_vspClips);
  // Comes last, when the children of the copy carry their new links.
  if (m_bCopied) FixConnetorsAfterCopy();
}

void QvSection::SetLoadedItemsAsTargets() {
  for (QvItemVector* pv : {&m_vspVoxLines, &m_vspChanges}) {
    // Vox lines and changes are judged separately. A list that already has a target keeps it;
    // otherwise its first item becomes the target, unless that entry is null.
    bool bTarget = false;
    for (const boost::shared_ptr<QvItem>& sp : *pv)
      if (sp && sp->Get_bTarget()) bTarget = true;
    if (!bTarget && !pv->empty() && pv->front()) pv->front()->Set_bTarget(true);
  }
}

// Finds the item with this id below the section. The path is both input and output: it comes in as
// the caller's prefix and is extended to the found item, and it stays as it was when nothing is
// found. With a null path the same search runs without an answer in text. Paths give positions in
// the lists, so they hold only while the order does.
boost::shared_ptr<QvItem> QvSection::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  const qvItemType eType = id.m_eType;
  const std::wstring wszBase = pwszPath ? *pwszPath : std::wstring();
  const auto SearchVoxLines = [&]() -> boost::shared_ptr<QvItem> {
    for (std::size_t zi = 0; zi < m_vspVoxLines.size(); ++zi) {
      const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(m_vspVoxLines[zi]);
      if (!spVoxLine) continue;
      std::wstring wszPath = pwszPath ? wszBase + kKeyVoxLine + L"=" + std::to_wstring(zi) : std::wstring();
      if (eType == QV_ITEMTYPE_VOXLINE) {
        if (spVoxLine->Get_id() != id) continue;
        if (pwszPath) *pwszPath = wszPath;
        return spVoxLine;
      }
      // Each candidate gets a path of its own to extend, so a search that fails in one line leaves
      // nothing behind in the next line's path or in the caller's.
      if (const boost::shared_ptr<QvItem> spFound = spVoxLine->Get_spIdOwner(id, &wszPath)) {
        if (pwszPath) *pwszPath = wszPath;
        return spFound;
      }
    }
    return {};
  };
  if (Get_bVoxLineItemType(eType))
    if (const boost::shared_ptr<QvItem> spFound = SearchVoxLines()) return spFound;
  if (Get_bChangeItemType(eType)) {
    for (std::size_t zi = 0; zi < m_vspChanges.size(); ++zi) {
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(m_vspChanges[zi]);
      if (!spChange) continue;
      std::wstring wszPath = pwszPath ? wszBase + kKeyRoman + L"=" + std::to_wstring(zi) : std::wstring();
      if (spChange->Get_id() == id) {
        if (pwszPath) *pwszPath = wszPath;
        return spChange;
      }
      if (const boost::shared_ptr<QvItem> spFound = spChange->Get_spIdOwner(id, &wszPath)) {
        if (pwszPath) *pwszPath = wszPath;
        return spFound;
      }
    }
    // Melodies, chords and drums also live on the vox lines' tracks, where connector ends point.
    if (const boost::shared_ptr<QvItem> spFound = SearchVoxLines()) return spFound;
  }
  if (eType == QV_ITEMTYPE_CONNECTOR) {
    // A connector is found without a path being written; the caller's text remains the bare
    // prefix.
    for (const boost::shared_ptr<QvItem>& sp : m_vspConnectors)
      if (sp && sp->Get_id() == id) return sp;
  }
  if (eType == QV_ITEMTYPE_PROGRESSION && m_spProgression && m_spProgression->Get_id() == id) {
    if (pwszPath) *pwszPath = wszBase + kKeyProgression;
    return m_spProgression;
  }
  if (eType == QV_ITEMTYPE_TEMP && m_spTemp && m_spTemp->Get_id() == id) {
    if (pwszPath) *pwszPath = wszBase + kKeyTemp;
    return m_spTemp;
  }
  if (eType == QV_ITEMTYPE_CLIP) {
    for (std::size_t zi = 0; zi < m_vspClips.size(); ++zi) {
      if (!m_vspClips[zi] || m_vspClips[zi]->Get_id() != id) continue;
      if (pwszPath) *pwszPath = wszBase + kKeyClip + L"=" + std::to_wstring(zi);
      return m_vspClips[zi];
    }
  }
  return {};
}

// Searches the vox lines only. A line is the parent when the id names its kind and index; failing
// that, the line is asked to look among its own items before the next one is tried.
boost::shared_ptr<QvItem> QvSection::Get_spIdOwnerParent(const QvId& id) {
  if (!Get_bMusicType(id.m_eType)) return {};
  for (const boost::shared_ptr<QvItem>& spItem : m_vspVoxLines) {
    const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(spItem);
    if (!spVoxLine) continue;
    if (id.m_eParentType == QV_ITEMTYPE_VOXLINE && id.m_ziParentIndex == spVoxLine->Get_id().m_ziIndex)
      return spVoxLine;
    if (const boost::shared_ptr<QvItem> spParent = spVoxLine->Get_spIdOwnerParent(id)) return spParent;
  }
  return {};
}

// Reads back every path Get_spIdOwner writes, the items inside a sub-change included
// ("roman=k,roman=s,zindex=z").
boost::shared_ptr<QvItem> QvSection::Get_spEncodedId(const std::wstring& wszPath) {
  // Number of pieces and keys must both match one of the forms below, and anything else gives an
  // empty pointer. "voxline=2,generator=0,zindex=5" has six pieces and means the sixth item on
  // track 0 of the third vox line.
  const std::vector<std::wstring> v = SplitPath(wszPath);
  long i = 0, j = 0, k = 0;
  if (v.size() == 2 && v[0] == kKeyVoxLine && ParseIndex(v[1], &i)) return Get_spVoxLine(static_cast<int>(i));
  if (v.size() == 2 && v[0] == kKeyRoman && ParseIndex(v[1], &i)) return Get_spChange(static_cast<int>(i));
  if (v.size() == 1 && v[0] == kKeyProgression) return m_spProgression;
  if (v.size() == 1 && v[0] == kKeyTemp) return m_spTemp;
  // The getter takes an unsigned index, so a negative one is sent as the largest value, which no
  // list reaches.
  if (v.size() == 2 && v[0] == kKeyClip && ParseIndex(v[1], &i)) return Get_spMediaClip(i < 0 ? ~0u : unsigned(i));
  const auto Slot = [](const boost::shared_ptr<QvChange>& spChange, long z) -> boost::shared_ptr<QvItem> {
    // A missing change is accepted here, so a bad outer index simply yields an empty result, also
    // when two lookups are nested.
    if (!spChange || z < 0 || z >= static_cast<long>(QvChange::kSlots)) return {};
    return spChange->Get_spItem(0, static_cast<unsigned>(z));
  };
  if (v.size() == 4 && v[0] == kKeyRoman && v[2] == kKeyZIndex && ParseIndex(v[1], &i) && ParseIndex(v[3], &k))
    return Slot(Get_spChange(static_cast<int>(i)), k);
  if (v.size() == 6 && v[0] == kKeyRoman && v[2] == kKeyRoman && v[4] == kKeyZIndex && ParseIndex(v[1], &i) &&
      ParseIndex(v[3], &j) && ParseIndex(v[5], &k)) {
    // Only the two sub-change slots may follow as a second "roman"; the other slots are reached
    // through "zindex".
    if (j != QV_CHANGEITEM_CHANGE01 && j != QV_CHANGEITEM_CHANGE02) return {};
    // Read from the inside out: the bar's change, the sub-change in its slot j, then slot k of
    // that. If slot j is empty, the cast gives null and the outer lookup returns empty.
    return Slot(boost::dynamic_pointer_cast<QvChange>(Slot(Get_spChange(static_cast<int>(i)), j)), k);
  }
  if (v.size() == 6 && v[0] == kKeyVoxLine && v[2] == kKeyGenerator && v[4] == kKeyZIndex && ParseIndex(v[1], &i) &&
      ParseIndex(v[3], &j) && ParseIndex(v[5], &k)) {
    const boost::shared_ptr<QvVoxLine> spVoxLine =
        boost::dynamic_pointer_cast<QvVoxLine>(Get_spVoxLine(static_cast<int>(i)));
    // The sign is tested before the cast, which would turn -1 into a huge track number.
    QvItemVector* pvTrack = (spVoxLine && j >= 0) ? spVoxLine->Get_pvspTrack(static_cast<unsigned>(j)) : nullptr;
    return pvTrack ? At(*pvTrack, k) : boost::shared_ptr<QvItem>();
  }
  return {};
}

std::wstring QvSection::Get_wszName() {
  wchar_t wsz[32];
  // Counts from one and pads to two digits: index 0 gives "Section 01", index 11 "Section 12". The
  // name follows the position in the container, so it changes when sections are moved. Even the
  // longest int fits the buffer.
  std::swprintf(wsz, 32, L"Section %02i", Get_ziIndexInContainer() + 1);
  return wsz;
}

// Appends the kind number and not the position again: the third section with kind number 2 reads
// "Section 03 2".
std::wstring QvSection::Get_wszNamePlusIndex() { return Get_wszName() + L" " + std::to_wstring(m_nKindNumber); }
