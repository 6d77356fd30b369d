// QvStaffGroup: construction and copying, staves and programs, names, identity and links, the
// inspector page and keys.
//
// Sections:
// ---- Construction and copying ----
// ---- Item state ----
// ---- Staves ----
// ---- Programs ----
// ---- Identity and links ----
// ---- Inspector ----
#include "music/GMUSIC_STAFFGROUP.h"

#include <boost/uuid/uuid_io.hpp>

#include <cassert>
#include <cstdio>
#include <map>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Returns early on an equal value, so choosing the instrument a group already has does not mark
// its score.
template <class T>
void SetMarking(QvItem& item, T& field, const T& value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

// The node names' abbreviations of the instruments, in qvInstrument order.
const wchar_t* const s_wszInstrument[] = {L"KB", L"Gtr", L"Bass", L"Drm", L"Uke", L"Vio", L"Flt", L"Trm"};

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvStaffGroup::QvStaffGroup() : QvStaffGroup(nullptr, QV_INSTRUMENT_KEYBOARD) {}

// Reset writes a name and an instrument of its own, so both arguments are applied after it. Only a
// null name asks for the numbered default; an empty string is kept as the name. With the name
// counter at 4 the default is "StaffGroup03".
QvStaffGroup::QvStaffGroup(const wchar_t* wszName, qvInstrument eInstrument)
    : QvItem(QV_ITEMTYPE_STAFFGROUP), m_eInstrument(QV_INSTRUMENT_KEYBOARD), m_bNodeOpen(false) {
  Reset();
  if (wszName) {
    m_wszName = wszName;
  } else {
    wchar_t wszDefault[32];
    // The name counter starts at 1 before any is alive: the live count, this one included, is one less.
    std::swprintf(wszDefault, 32, L"StaffGroup%02i", m_nNameCount[QV_ITEMTYPE_STAFFGROUP] - 1);
    m_wszName = wszDefault;
  }
  m_eInstrument = eInstrument;
}

// Reset supplies the instrument, which the initialiser list omits, and a new uuid. The clone links
// and the remembered last staves are not taken over from the source.
QvStaffGroup::QvStaffGroup(const QvStaffGroup& source) : QvItem(QV_ITEMTYPE_STAFFGROUP), m_bNodeOpen(false) {
  Reset();
  CopyFields(source);
}

// The target keeps its own uuid, parent link and node state; name, instrument, lists and beats
// come from the source.
QvStaffGroup& QvStaffGroup::operator=(const QvStaffGroup& source) {
  if (this != &source) CopyFields(source);
  return *this;
}

void QvStaffGroup::CopyFields(const QvStaffGroup& source) {
  m_wszName = source.m_wszName;
  m_eInstrument = source.m_eInstrument;
  // CopyItem takes a pointer to a non-const vector while the source is const, so a local vector is
  // handed over. It duplicates only the shared pointers, not the staves behind them.
  QvItemVector vspStaves(source.m_vspStaffRefs);
  QvItem::CopyItem(&vspStaves, &m_vspStaffRefs, true, false);
  QvItemVector vspPrograms(source.m_vspPrograms);
  QvItem::CopyItem(&vspPrograms, &m_vspPrograms, true, false);
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
}

// Leaves exactly one program in the list: Gen_DefaultProgram appends, so the list has to be
// cleared before it. Nothing here needs a shared pointer to the group, which is why the
// constructors can call it.
void QvStaffGroup::Reset() {
  m_bNodeOpen = false;
  m_wszName = L"StaffGroup";
  m_eInstrument = QV_INSTRUMENT_KEYBOARD;
  m_vspStaffRefs.clear();
  m_vspPrograms.clear();
  Gen_DefaultProgram();
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  // The slots are written after Init_fBeats so that these values stand: a box of one beat at time
  // 0 with 0.125 of padding at its end.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

// The links to the copy are set in the callback because they need a shared pointer that owns the
// copy, which its constructor cannot supply. Staves get the copy as their group, programs get it
// as their parent.
boost::shared_ptr<QvItem> QvStaffGroup::Get_spNewCopy() {
  return NewCopy_As<QvStaffGroup>([](const boost::shared_ptr<QvStaffGroup>& spCopy) {
    spCopy->SetChildren_spStaffGroup(spCopy);
    spCopy->UpdateChildrenIds();
  });
}

bool QvStaffGroup::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvStaffGroup>(spItem); }

// ---- Item state ---------------------------------------------------------------------------------

void QvStaffGroup::Set_bSelected(bool bSelected) {
  if (const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff()) spStaff->Set_bTarget(true);
  m_bSelected = bSelected;
}

// Setting the flag climbs to the parent; clearing it stops here, so the parent and the staves keep
// theirs.
void QvStaffGroup::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// Null becomes an empty name here, while the constructor takes null as a request for a numbered
// default.
void QvStaffGroup::Set_wszName(const wchar_t* wszName) {
  SetMarking(*this, m_wszName, std::wstring(wszName ? wszName : L""));
}

// Index 2 in the container with the fourth instrument gives "S-Group03 Drm". An instrument outside
// the table leaves the part after the blank empty; the bound of 8 must follow the table's length.
std::wstring QvStaffGroup::Get_wszNodeName() {
  const int zi = static_cast<int>(m_eInstrument);
  const wchar_t* wszInstrument = zi >= 0 && zi < 8 ? s_wszInstrument[zi] : L"";
  wchar_t wszNode[64];
  // The %ls form states a wide string explicitly, because the meaning of plain %s in wide
  // formatting differs between platforms.
  std::swprintf(wszNode, 64, L"S-Group%02i %ls", Get_ziIndexInContainer() + 1, wszInstrument);
  return wszNode;
}

QvBBox* QvStaffGroup::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

// True if at least one staff handled the key, false for a group without staves.
bool QvStaffGroup::OnKey(unsigned nKey, unsigned nModifiers) {
  bool bHandled = false;
  // The call stands left of the ||, so every staff receives the key even after an earlier one has
  // handled it; swapping the operands would stop at the first.
  for (unsigned zi = 0; zi < m_vspStaffRefs.size(); ++zi)
    if (const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(zi)) bHandled = spStaff->OnKey(nKey, nModifiers) || bHandled;
  return bHandled;
}

boost::shared_ptr<QvStaff> QvStaffGroup::Get_spParentStaff() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_STAFF) return {};
  return boost::dynamic_pointer_cast<QvStaff>(spParent);
}

// A group may hang directly under a score or under a staff. The direct parent is tried first, then
// the staff's own score; with neither, the result is empty.
boost::shared_ptr<QvNotation> QvStaffGroup::Get_spParentNotation() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (spParent && spParent->Get_eItemType() == QV_ITEMTYPE_NOTATION) return boost::dynamic_pointer_cast<QvNotation>(spParent);
  const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff();
  return spStaff ? spStaff->Get_spParentNotation() : boost::shared_ptr<QvNotation>();
}

unsigned QvStaffGroup::Get_nItems(unsigned ziRoot) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  return pvspItems ? static_cast<unsigned>(pvspItems->size()) : 0;
}

// An index past the end and an unknown root both give an empty pointer, so callers cannot tell
// them apart.
boost::shared_ptr<QvItem> QvStaffGroup::Get_spItem(unsigned ziRoot, unsigned zi) {
  const QvItemVector* pvspItems = Get_pvspItems(ziRoot);
  if (!pvspItems || zi >= pvspItems->size()) return {};
  return (*pvspItems)[zi];
}

// Root 0 is the staves and root 1 the programs; another root gives null. The pointer leads to the
// live list, so changes made through it are neither sorted nor marked modified here.
QvItemVector* QvStaffGroup::Get_pvspItems(unsigned ziRoot) {
  return ziRoot == 0 ? &m_vspStaffRefs : ziRoot == 1 ? &m_vspPrograms : nullptr;
}

// Copies this group's type and index into its programs, so it has to run again after the group's
// own id changes. Staves are not touched: their link is set by SetChildren_spStaffGroup.
void QvStaffGroup::UpdateChildrenIds() {
  // Locking the weak pointer gives an empty result, not an exception, when no shared pointer owns
  // the group. The ids are then still updated and only the parent link is left out.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spProgram : m_vspPrograms) {
    if (!spProgram) continue;
    spProgram->m_id.m_eParentType = m_id.m_eType;
    spProgram->m_id.m_ziParentIndex = m_id.m_ziIndex;
    // The program keeps a raw pointer to this group's member list, so it must not be followed
    // after the group is gone.
    spProgram->Set_pvpParentContainer(&m_vspPrograms);
    if (spThis) spProgram->Set_spParentItem(spThis);
  }
}

// ---- Staves -------------------------------------------------------------------------------------

void QvStaffGroup::Set_eInstrument(qvInstrument eInstrument) { SetMarking(*this, m_eInstrument, eInstrument); }

// Sorting follows the insertion, so the staff's index afterwards need not be the last one.
// Add_spStaffRef_ForIO keeps the order of the calls instead.
void QvStaffGroup::Add_spStaffRef(const boost::shared_ptr<QvStaff>& spStaff) {
  Add_spStaffRef_ForIO(spStaff);
  SortStaves_ByTime();
}

// Appends without looking for duplicates: a staff added twice is listed twice. A null staff trips
// the assert in debug builds and is ignored otherwise.
void QvStaffGroup::Add_spStaffRef_ForIO(const boost::shared_ptr<QvStaff>& spStaff) {
  assert(spStaff);
  if (!spStaff) return;
  // Get_spThisStaffGroup throws when no shared pointer owns the group, so ownership is tested
  // first. An unowned group still lists the staff, and the link can be set later through
  // SetChildren_spStaffGroup. A staff already linked here is not marked.
  if (!weak_from_this().expired() && spStaff->Get_spStaffGroup().get() != this) {
    spStaff->Set_spStaffGroup(Get_spThisStaffGroup());
    spStaff->Set_bModified(true);
  }
  m_vspStaffRefs.push_back(spStaff);
}

void QvStaffGroup::SortStaves_ByTime() { QvItem::SortItemsByfBeats(false, &m_vspStaffRefs); }

// Empty both for an index out of range and for an entry that is not a staff.
boost::shared_ptr<QvStaff> QvStaffGroup::Get_spStaffRef(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaff>(Get_spItem(0, zi));
}

// Remembers one staff per type through weak pointers, so remembering does not keep a staff alive.
// When the slot is empty or its staff is gone, the first staff of that type in list order is taken
// and stored; with none, the result is empty.
boost::shared_ptr<QvStaff> QvStaffGroup::Get_spLastStaff(qvStaffType eType) {
  const int zi = static_cast<int>(eType);
  if (zi < 0 || zi >= static_cast<int>(m_awpLastStaff.size())) return {};
  if (m_awpLastStaff[zi].expired()) {
    for (unsigned k = 0; k < m_vspStaffRefs.size(); ++k) {
      const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(k);
      if (!spStaff || spStaff->Get_eStaffType() != eType) continue;
      m_awpLastStaff[zi] = spStaff;
      break;
    }
  }
  return m_awpLastStaff[zi].lock();
}

// A type out of range is ignored. An empty pointer clears the slot, so the next Get_spLastStaff
// searches the list again.
void QvStaffGroup::Set_spLastStaff(qvStaffType eType, const boost::shared_ptr<QvStaff>& spStaff) {
  const int zi = static_cast<int>(eType);
  if (zi >= 0 && zi < static_cast<int>(m_awpLastStaff.size())) m_awpLastStaff[zi] = spStaff;
}

// The multimap orders by the qvStaff value and keeps equal keys in insertion order, so staves of
// one kind keep their relative order. It also holds the shared pointers while the list is cleared,
// which keeps the staves alive.
void QvStaffGroup::SortStaves_ByType() {
  std::multimap<qvStaff, boost::shared_ptr<QvStaff>> mByKind;
  for (unsigned zi = 0; zi < m_vspStaffRefs.size(); ++zi)
    if (const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(zi)) mByKind.emplace(spStaff->Get_eStaff(), spStaff);
  m_vspStaffRefs.clear();
  for (const auto& entry : mByKind) m_vspStaffRefs.push_back(entry.second);
}

// Staves that already answer with this group are skipped, so only those whose link changes are
// marked modified.
void QvStaffGroup::SetChildren_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup) {
  for (unsigned zi = 0; zi < m_vspStaffRefs.size(); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(zi);
    if (!spStaff || spStaff->Get_spStaffGroup() == spGroup) continue;
    spStaff->Set_spStaffGroup(spGroup);
    spStaff->Set_bModified(true);
  }
}

std::wstring QvStaffGroup::Get_wszStaves() {
  std::wstring wszStaves;
  for (unsigned zi = 0; zi < m_vspStaffRefs.size(); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(zi);
    if (!spStaff) continue;
    // Tests the text built so far rather than the index, so a skipped entry at the front leaves no
    // stray comma.
    if (!wszStaves.empty()) wszStaves += L", ";
    wszStaves += QvMusicUtils::Get_wszStaff(spStaff->Get_eStaff());
  }
  return wszStaves;
}

bool QvStaffGroup::Get_bHasClonedChildren() {
  for (unsigned zi = 0; zi < m_vspStaffRefs.size(); ++zi)
    if (const boost::shared_ptr<QvStaff> spStaff = Get_spStaffRef(zi))
      if (spStaff->Get_spClone()) return true;
  return false;
}

// Compares addresses, so only the very object the score holds at its active index counts, not an
// equal copy. Without a score the answer is false.
bool QvStaffGroup::Get_bActiveStaffGroup() {
  const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation();
  return spNotation && spNotation->Get_spStaffGroup(spNotation->Get_ziActiveStaffGroup()).get() == this;
}

// Rebuilds the list in the source's order, matching originals by address. Source staves A, B, C
// with pairs for C and A give the copies of A and C, in that order; B has no copy and is dropped.
// The source must be another group, because this list is cleared before the source's is read.
void QvStaffGroup::Replace_spStaffRefs(const QvStaffGroup& source,
                                       const std::vector<std::pair<const QvItem*, boost::shared_ptr<QvStaff>>>& vCopies) {
  m_vspStaffRefs.clear();
  const boost::shared_ptr<QvStaffGroup> spThis =
      weak_from_this().expired() ? boost::shared_ptr<QvStaffGroup>() : Get_spThisStaffGroup();
  for (const boost::shared_ptr<QvItem>& spRef : source.m_vspStaffRefs) {
    for (const auto& copy : vCopies) {
      if (copy.first != spRef.get() || !copy.second) continue;
      m_vspStaffRefs.push_back(copy.second);
      if (spThis) copy.second->Set_spStaffGroup(spThis);
      break;
    }
  }
}

// ---- Programs -----------------------------------------------------------------------------------

void QvStaffGroup::Gen_DefaultProgram() {
  // The program is appended without a parent link; UpdateChildrenIds supplies that once a shared
  // pointer owns the group.
  const boost::shared_ptr<QvProgram> spProgram = Make<QvProgram>(QV_SECTIONTRACK_KB_CHORDS, L"GM", 0, 0, false, false);
  m_vspPrograms.push_back(spProgram);
}

// An empty list is filled first, because front() on an empty vector is undefined. The overload
// with an index creates nothing and returns an empty pointer instead.
boost::shared_ptr<QvProgram> QvStaffGroup::Get_spProgram() {
  if (m_vspPrograms.empty()) Gen_DefaultProgram();
  return boost::dynamic_pointer_cast<QvProgram>(m_vspPrograms.front());
}

boost::shared_ptr<QvProgram> QvStaffGroup::Get_spProgram(unsigned zi) {
  return boost::dynamic_pointer_cast<QvProgram>(Get_spItem(1, zi));
}

void QvStaffGroup::Set_spProgram(const boost::shared_ptr<QvProgram>& spProgram) {
  assert(spProgram);
  if (spProgram && !m_vspPrograms.empty()) m_vspPrograms.front() = spProgram;
}

// The parent link is set only when a shared pointer owns the group, since shared_from_this would
// throw otherwise. The sort can change which program stands first, and that is the one
// Get_spProgram() returns without an index.
void QvStaffGroup::Add_spProgram(const boost::shared_ptr<QvProgram>& spProgram) {
  assert(spProgram);
  if (!spProgram) return;
  if (!weak_from_this().expired()) spProgram->Set_spParentItem(shared_from_this());
  m_vspPrograms.push_back(spProgram);
  QvItem::SortItemsByfBeats(false, &m_vspPrograms);
}

// ---- Identity and links -------------------------------------------------------------------------

std::wstring QvStaffGroup::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvStaffGroup::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

void QvStaffGroup::Set_spClone(const boost::shared_ptr<QvStaffGroup>& spClone) {
  Link_Clone(spClone, &QvStaffGroup::m_wpClone, &QvStaffGroup::m_wpCloneSource);
}

// Needs a shared pointer that already owns the group, otherwise shared_from_this throws; callers
// that may run earlier test weak_from_this first. The static cast suffices because this object is
// a QvStaffGroup.
boost::shared_ptr<QvStaffGroup> QvStaffGroup::Get_spThisStaffGroup() {
  return boost::static_pointer_cast<QvStaffGroup>(shared_from_this());
}

// Past the end the result is the literal text "error", not an empty string, so a caller must not
// take it for a uuid.
std::wstring QvStaffGroup::Get_vwszStaves_OUT(unsigned zi) const {
  return zi < m_vwszPendingStaffUuids.size() ? m_vwszPendingStaffUuids[zi] : L"error";
}

// ---- Inspector ----------------------------------------------------------------------------------

namespace {

// Captions and controls alternate, which puts the controls at 1, 3 and 5, the entry numbers below.
// Inserting a row means changing those numbers and the count of 6 passed in UpdateInspectorSheet.
const qvInspectorRow kMainRows[] = {
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"Staves:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
    {L"Active:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
};
constexpr int kEntryInstrument = 1;
constexpr int kEntryStaves = 3;
constexpr int kEntryActive = 5;
constexpr int kStaffGroupPage = 0;  // "Main", the staff group's one page
// The Type row offers the first four instruments.
constexpr int kInstrumentChoices = 4;

}  // namespace

bool QvStaffGroup::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The page is added only to a sheet without pages, so a refill reuses the rows and rewrites
  // their values.
  if (spSheet->m_nPages == 0) spSheet->Add_spPage_FromRows(L"Main", kMainRows, 6);
  spSheet->m_wszTitle = bMultiple ? L"Multiple StaffGroups" : L"StaffGroup";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kStaffGroupPage, kEntryInstrument);
  for (int zi = 0; zi < kInstrumentChoices; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(
        kStaffGroupPage, kEntryInstrument, QvMusicUtils::Get_wszInstrument(static_cast<qvInstrument>(zi)).c_str());
  spSheet->SetInspectorPageEntry_i(kStaffGroupPage, kEntryInstrument, m_eInstrument);
  spSheet->SetInspectorPageEntry_wsz(kStaffGroupPage, kEntryStaves, Get_wszStaves().c_str());
  // The flag makes the input read-only: its text is put together from the staves, and
  // ApplyInspectorPageEntry has no case for this row.
  spSheet->SetInspectorPageEntry_b(kStaffGroupPage, kEntryStaves, true);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kStaffGroupPage, kEntryActive);
  spSheet->SetInspectorPageEntry_AddPopupEntry(kStaffGroupPage, kEntryActive, L"No");
  spSheet->SetInspectorPageEntry_AddPopupEntry(kStaffGroupPage, kEntryActive, L"Yes");
  // Being active is not stored in the group; it is worked out from the score on each fill.
  spSheet->SetInspectorPageEntry_i(kStaffGroupPage, kEntryActive, Get_bActiveStaffGroup() ? 1 : 0);
  return true;
}

bool QvStaffGroup::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                           boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                           bool /*bFromPanel*/) {
  if (!spEntry) return true;
  if (ziPage == kStaffGroupPage) {
    const int i = spEntry->m_i;
    // Only Yes acts. Choosing No changes nothing, since a group stops being active when the score
    // switches to another one.
    if (spEntry->m_ziEntry == kEntryActive && i != 0) {
      if (const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation())
        spNotation->Switch_ziActiveStaffGroup(static_cast<unsigned>(Get_ziIndexInContainer()));
    } else if (spEntry->m_ziEntry == kEntryInstrument && i >= 0 && i < QV_INSTRUMENT_COUNT) {
      // The index is checked against the instrument range before the cast, and Set_eInstrument
      // marks the group only if the instrument differs.
      Set_eInstrument(static_cast<qvInstrument>(i));
    }
  }
  // Refilling after the change lets the Active row show the state the score has just taken.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
