// The notation containers, first forms: lists, links, default staves, lookups by id and the
// score's metadata.
//
// Sections:
// ---- QvStaff ----
// ---- QvStaffGroup and QvStaffCursor ----
// ---- QvNotation ----
// ---- QvNotation metadata ----
#include "music/GMUSIC_NOTATION.h"

#include <iterator>

#include "geometry/GSITEM_ROOTS.h"

#include "music/GMUSIC_NOTE.h"

namespace {

// The id-path keys of the notation's lists, and of the levels inside a staff.
const wchar_t* const s_awszNotaRootKeys[QV_NOTAROOT_COUNT] = {L"staff", L"autonotation", L"staffcursor",
                                                              L"staffgroup", L"other"};

std::wstring Get_wszLevel(const std::wstring* pwszPath, const wchar_t* wszKey, std::size_t zi) {
  return (pwszPath && !pwszPath->empty() ? L"," : L"") + std::wstring(wszKey) + L"=" + std::to_wstring(zi);
}

template <typename T>
bool AssignSame(QvItem& self, const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != self.Get_eItemType()) return true;
  static_cast<T&>(self) = *boost::static_pointer_cast<T>(spItem);
  self.UpdateChildrenIds();
  return true;
}

}  // namespace

// ---- QvStaff ---------------------------------------------------------------------------------------
QvStaff::QvStaff(qvStaff eStaff) : QvItem(QV_ITEMTYPE_STAFF), m_eStaff(eStaff), m_eKeySignature(QV_KEYSIGNATURE_C) {}

QvStaff::QvStaff(const QvStaff& source)
    : QvItem(source), m_eStaff(source.m_eStaff), m_eKeySignature(source.m_eKeySignature) {
  QvItemVector vspSource(source.m_vspNoteGroups);
  QvItem::CopyItem(&vspSource, &m_vspNoteGroups, true, false);
  QvItemVector vspNotes(source.m_vspNotes);
  QvItem::CopyItem(&vspNotes, &m_vspNotes, true, false);
}

QvStaff& QvStaff::operator=(const QvStaff& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eStaff = source.m_eStaff;
  m_eKeySignature = source.m_eKeySignature;
  QvItemVector vspSource(source.m_vspNoteGroups);
  QvItem::CopyItem(&vspSource, &m_vspNoteGroups, true, false);
  QvItemVector vspNotes(source.m_vspNotes);
  QvItem::CopyItem(&vspNotes, &m_vspNotes, true, false);
  return *this;
}

boost::shared_ptr<QvItem> QvStaff::Get_spNewCopy() {
  boost::shared_ptr<QvStaff> spCopy(new QvStaff(*this));
  spCopy->UpdateChildrenIds();
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvStaff::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame<QvStaff>(*this, spItem); }

void QvStaff::Set_eStaff(qvStaff eStaff) {
  if (eStaff == m_eStaff) return;
  m_eStaff = eStaff;
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvStaff::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot != 0 || zi >= m_vspNoteGroups.size()) return {};
  return m_vspNoteGroups[zi];
}

void QvStaff::Set_eKeySignature(qvKeySignature eKey) {
  if (eKey == m_eKeySignature) return;
  m_eKeySignature = eKey;
  Set_bModified(true);
}

void QvStaff::Add_spNote(const boost::shared_ptr<QvNote>& spNote) {
  if (!spNote) return;
  m_vspNotes.push_back(spNote);
  spNote->Set_eStaff(m_eStaff);
  UpdateChildrenIds();
}

void QvStaff::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spNote : m_vspNotes) {
    if (!spNote) continue;
    spNote->m_id.m_eParentType = m_id.m_eType;
    spNote->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spNote->Set_pvpParentContainer(&m_vspNotes);
    if (spThis) spNote->Set_spParentItem(spThis);
  }
  for (const boost::shared_ptr<QvItem>& spGroup : m_vspNoteGroups) {
    if (!spGroup) continue;
    if (spThis) spGroup->Set_spParentItem(spThis);
    spGroup->m_id.m_eParentType = m_id.m_eType;
    spGroup->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spGroup->Set_pvpParentContainer(&m_vspNoteGroups);
    spGroup->Set_spParentNotation(Get_spParentNotation());
    spGroup->UpdateChildrenIds();
  }
}

void QvStaff::Add_spNoteGroup(boost::shared_ptr<QvNoteGroup> spGroup) {
  if (!spGroup) return;
  m_vspNoteGroups.push_back(spGroup);
  spGroup->Set_eStaff(m_eStaff);
  UpdateChildrenIds();
}

boost::shared_ptr<QvItem> QvStaff::Get_spIdOwner(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spNote : m_vspNotes)
    if (spNote && spNote->m_id == id) return spNote;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspNoteGroups) {
    if (!spItem) continue;
    if (spItem->m_id == id) return spItem;
    if (const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spItem))
      if (const boost::shared_ptr<QvItem> spNote = spGroup->Get_spIdOwner(id)) return spNote;
  }
  return {};
}

// ---- QvStaffGroup and QvStaffCursor ----------------------------------------------------------------
QvStaffGroup::QvStaffGroup() : QvItem(QV_ITEMTYPE_STAFFGROUP) {}

boost::shared_ptr<QvItem> QvStaffGroup::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvStaffGroup(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvStaffGroup::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame<QvStaffGroup>(*this, spItem); }

QvStaffCursor::QvStaffCursor() : QvItem(QV_ITEMTYPE_STAFFCURSOR) {}

boost::shared_ptr<QvItem> QvStaffCursor::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvStaffCursor(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvStaffCursor::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame<QvStaffCursor>(*this, spItem); }

// ---- QvNotation ------------------------------------------------------------------------------------
QvNotation::QvNotation(const wchar_t* wszName)
    : QvItem(QV_ITEMTYPE_NOTATION), m_wszName(wszName ? wszName : L""), m_ziActiveStaffGroup(0) {}

QvNotation::QvNotation(const QvNotation& source)
    : QvItem(source),
      m_wszName(source.m_wszName),
      m_ziActiveStaffGroup(source.m_ziActiveStaffGroup),
      m_mMetadata(source.m_mMetadata) {
  for (int r = 0; r < QV_NOTAROOT_COUNT; ++r) {
    QvItemVector vspSource(source.m_avspRoots[r]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[r], true, false);
  }
}

QvNotation& QvNotation::operator=(const QvNotation& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_wszName = source.m_wszName;
  m_ziActiveStaffGroup = source.m_ziActiveStaffGroup;
  m_mMetadata = source.m_mMetadata;
  for (int r = 0; r < QV_NOTAROOT_COUNT; ++r) {
    QvItemVector vspSource(source.m_avspRoots[r]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[r], true, false);
  }
  return *this;
}

boost::shared_ptr<QvItem> QvNotation::Get_spNewCopy() {
  boost::shared_ptr<QvNotation> spCopy(new QvNotation(*this));
  spCopy->UpdateChildrenIds();
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvNotation::Assign(boost::shared_ptr<QvItem> spItem) { return AssignSame<QvNotation>(*this, spItem); }

unsigned QvNotation::Get_nItems(unsigned ziRoot) { return QvItemRoots::Get_nItems(m_avspRoots, ziRoot); }

boost::shared_ptr<QvItem> QvNotation::Get_spItem(unsigned ziRoot, unsigned zi) {
  return QvItemRoots::Get_spItem(m_avspRoots, ziRoot, zi);
}

QvItemVector* QvNotation::Get_pvspItems(unsigned ziRoot) { return QvItemRoots::Get_pvspItems(m_avspRoots, ziRoot); }

bool QvNotation::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

void QvNotation::UpdateChildrenIds() {
  const boost::shared_ptr<QvNotation> spThis = boost::dynamic_pointer_cast<QvNotation>(weak_from_this().lock());
  for (QvItemVector& vspList : m_avspRoots) {
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(&vspList);
      spChild->Set_spParentNotation(spThis);
      spChild->UpdateChildrenIds();
    }
  }
}

void QvNotation::Add(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  m_avspRoots[QvRootUtils::Get_eNotaRoot(spItem->Get_eItemType())].push_back(spItem);
  UpdateChildrenIds();
}

void QvNotation::Clear_ForIO() {
  for (QvItemVector& vspRoot : m_avspRoots) vspRoot.clear();
  m_ziActiveStaffGroup = 0;
}

namespace {

void Reset_bModified_Below(QvItem& item) {
  for (unsigned ziRoot = 0; ziRoot < item.Get_nRoots(); ++ziRoot) {
    const QvItemVector* pvspItems = item.Get_pvspItems(ziRoot);
    if (!pvspItems) continue;
    for (const boost::shared_ptr<QvItem>& spChild : *pvspItems) {
      if (!spChild) continue;
      spChild->Set_bModified(false);
      Reset_bModified_Below(*spChild);
    }
  }
}

}  // namespace

void QvNotation::Reset_bModified() {
  Set_bModified(false);
  Reset_bModified_Below(*this);
}

void QvNotation::Init_DefaultStaves() {
  if (!m_avspRoots[QV_NOTAROOT_STAFF].empty()) return;
  const boost::shared_ptr<QvStaffGroup> spGroup(new QvStaffGroup());
  for (const qvStaff eStaff : {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}) {
    spGroup->m_vziStaves.push_back(static_cast<unsigned>(m_avspRoots[QV_NOTAROOT_STAFF].size()));
    m_avspRoots[QV_NOTAROOT_STAFF].push_back(boost::shared_ptr<QvItem>(new QvStaff(eStaff)));
  }
  m_avspRoots[QV_NOTAROOT_STAFFGROUP].push_back(spGroup);
  m_avspRoots[QV_NOTAROOT_STAFFCURSOR].push_back(boost::shared_ptr<QvItem>(new QvStaffCursor()));
  m_ziActiveStaffGroup = 0;
  UpdateChildrenIds();
}

boost::shared_ptr<QvStaffGroup> QvNotation::Get_spStaffGroup(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaffGroup>(Get_spItem(QV_NOTAROOT_STAFFGROUP, zi));
}

boost::shared_ptr<QvStaff> QvNotation::Get_spStaff(unsigned zi) {
  return boost::dynamic_pointer_cast<QvStaff>(Get_spItem(QV_NOTAROOT_STAFF, zi));
}

boost::shared_ptr<QvItem> QvNotation::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  for (int r = 0; r < QV_NOTAROOT_COUNT; ++r) {
    const QvItemVector& vspList = m_avspRoots[r];
    for (std::size_t zi = 0; zi < vspList.size(); ++zi) {
      const boost::shared_ptr<QvItem>& spChild = vspList[zi];
      if (!spChild) continue;
      const std::wstring wszLevel = Get_wszLevel(pwszPath, s_awszNotaRootKeys[r], zi);
      if (spChild->m_id == id) {
        if (pwszPath) *pwszPath += wszLevel;
        return spChild;
      }
      const boost::shared_ptr<QvStaff> spStaff = boost::dynamic_pointer_cast<QvStaff>(spChild);
      if (!spStaff) continue;
      for (unsigned g = 0; g < spStaff->Get_nItems(0); ++g) {
        const boost::shared_ptr<QvItem> spGroup = spStaff->Get_spItem(0, g);
        if (!spGroup) continue;
        const boost::shared_ptr<QvNoteGroup> spNoteGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spGroup);
        const boost::shared_ptr<QvItem> spFound =
            spGroup->m_id == id ? spGroup : (spNoteGroup ? spNoteGroup->Get_spIdOwner(id) : nullptr);
        if (!spFound) continue;
        if (pwszPath) {
          *pwszPath += wszLevel + L",notegroup=" + std::to_wstring(g);
          if (spFound != spGroup) *pwszPath += L",note=" + std::to_wstring(spFound->Get_ziIndexInContainer());
        }
        return spFound;
      }
    }
  }
  return {};
}

// ---- QvNotation metadata ---------------------------------------------------------------------------

bool QvNotation::Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) {
  if (zi >= m_mMetadata.size()) return false;
  auto it = m_mMetadata.begin();
  std::advance(it, zi);
  wszKey = it->first;
  wszValue = it->second;
  return true;
}

bool QvNotation::Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) {
  if (!wszKey) return false;
  const auto it = m_mMetadata.find(wszKey);
  if (it == m_mMetadata.end()) return false;
  wszValue = it->second;
  return true;
}

void QvNotation::Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) {
  if (!wszKey || !*wszKey) return;
  const std::wstring wszNew(wszValue ? wszValue : L"");
  const auto it = m_mMetadata.find(wszKey);
  if (it != m_mMetadata.end() && it->second == wszNew) return;
  m_mMetadata[wszKey] = wszNew;
  Set_bModified(true);
}
