// QvNote and QvNoteGroup, first forms.
#include "music/GMUSIC_NOTE.h"

#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"

#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"

namespace {

boost::uuids::uuid NewUuid() { return QvGenericUtilsParser::Get_NewUuid(); }

template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

}  // namespace

QvNote::QvNote()
    : QvItem(QV_ITEMTYPE_NOTE),
      m_eDuration(QV_NOTEDURATION_QUARTER),
      m_eNotationSymbol(QV_NOTATIONSYMBOL_QUARTER),
      m_eNote(static_cast<qvNote>(60)),
      m_ziString(0),
      m_ziFret(0),
      m_eStaff(QV_STAFF_TREBLE_CLEF),
      m_eDegree(static_cast<qvDegree>(0)),
      m_bLocked(false),
      m_eOctave(static_cast<qvOctave>(5)),
      m_eAccidental(QV_ACCIDENTAL_NONE),
      m_eMinorBias(QV_MINORBIAS_NATURAL),
      m_eConstraint(QV_CONSTRAINT_IN_KEY),
      m_uuid(NewUuid()) {}

QvNote::QvNote(const QvNote& source)
    : QvItem(source),
      m_eDuration(source.m_eDuration),
      m_eNotationSymbol(source.m_eNotationSymbol),
      m_eNote(source.m_eNote),
      m_ziString(source.m_ziString),
      m_ziFret(source.m_ziFret),
      m_eStaff(source.m_eStaff),
      m_eDegree(source.m_eDegree),
      m_uuid(NewUuid()) {
  CopyFileValues(source);
}

void QvNote::CopyFileValues(const QvNote& source) {
  m_engraving = source.m_engraving;
  m_viBeamStates = source.m_viBeamStates;
  m_viNoteFXs = source.m_viNoteFXs;
  m_bLocked = source.m_bLocked;
  m_eOctave = source.m_eOctave;
  m_eAccidental = source.m_eAccidental;
  m_eMinorBias = source.m_eMinorBias;
  m_eConstraint = source.m_eConstraint;
  m_wpCloneOf = source.m_wpCloneOf;
  m_wszCloneRef_IO = source.m_wszCloneRef_IO;
  m_vMetadata = source.m_vMetadata;
}

void QvNote::Set_bLocked(bool bLocked) { SetMarking(*this, m_bLocked, bLocked); }
void QvNote::Set_eOctave(qvOctave eOctave) { SetMarking(*this, m_eOctave, eOctave); }
void QvNote::Set_eAccidental(qvAccidental eAccidental) { SetMarking(*this, m_eAccidental, eAccidental); }
void QvNote::Set_eMinorBias(qvMinorBias eBias) { SetMarking(*this, m_eMinorBias, eBias); }
void QvNote::Set_eConstraint(qvConstraint eConstraint) { SetMarking(*this, m_eConstraint, eConstraint); }

std::wstring QvNote::Get_wszUuid() const { return boost::uuids::to_wstring(m_uuid); }

bool QvNote::Set_wszUuid(const std::wstring& wszUuid) {
  boost::uuids::uuid uuid = m_uuid;
  if (!QvGenericUtilsParser::Get_bUuid(wszUuid, &uuid)) return false;
  SetMarking(*this, m_uuid, uuid);
  return true;
}

bool QvNote::Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) {
  if (zi >= m_vMetadata.size()) return false;
  wszKey = m_vMetadata[zi].first;
  wszValue = m_vMetadata[zi].second;
  return true;
}

bool QvNote::Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) {
  for (const auto& entry : m_vMetadata)
    if (wszKey && entry.first == wszKey) {
      wszValue = entry.second;
      return true;
    }
  return false;
}

void QvNote::Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) {
  if (!wszKey || !*wszKey) return;
  const std::wstring wszNew(wszValue ? wszValue : L"");
  for (auto& entry : m_vMetadata)
    if (entry.first == wszKey) {
      SetMarking(*this, entry.second, wszNew);
      return;
    }
  m_vMetadata.emplace_back(wszKey, wszNew);
  Set_bModified(true);
}

QvNote& QvNote::operator=(const QvNote& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eDuration = source.m_eDuration;
  m_eNotationSymbol = source.m_eNotationSymbol;
  m_eNote = source.m_eNote;
  m_ziString = source.m_ziString;
  m_ziFret = source.m_ziFret;
  m_eStaff = source.m_eStaff;
  m_eDegree = source.m_eDegree;
  CopyFileValues(source);
  return *this;
}

boost::shared_ptr<QvItem> QvNote::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvNote(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvNote::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvNote>(spItem);
  return true;
}

std::wstring QvNote::Get_wszName() { return QvMusicUtils::Get_wszNote(m_eNote, true, QvMusicUtils::m_bUnicode); }

void QvNote::Set_eNote(qvNote eNote, bool bPitchClass) {
  int nNote = static_cast<int>(eNote);
  if (bPitchClass) nNote = static_cast<int>(m_eNote) - static_cast<int>(m_eNote) % 12 + ((nNote % 12) + 12) % 12;
  if (nNote < 0 || nNote > 127) return;
  if (nNote == static_cast<int>(m_eNote)) return;
  m_eNote = static_cast<qvNote>(nNote);
  Set_bModified(true);
}

void QvNote::Set_ziString(unsigned ziString) {
  if (ziString == m_ziString) return;
  m_ziString = ziString;
  Set_bModified(true);
}

void QvNote::Set_ziFret(unsigned ziFret) {
  if (ziFret == m_ziFret) return;
  m_ziFret = ziFret;
  Set_bModified(true);
}

void QvNote::Set_eStaff(qvStaff eStaff) {
  if (eStaff == m_eStaff) return;
  m_eStaff = eStaff;
  Set_bModified(true);
}

void QvNote::Set_eDegree(qvDegree eDegree) {
  if (eDegree == m_eDegree) return;
  m_eDegree = eDegree;
  Set_bModified(true);
}

QvNoteGroup::QvNoteGroup()
    : QvItem(QV_ITEMTYPE_NOTE_GROUP), m_eDuration(QV_NOTEDURATION_QUARTER), m_eStaff(QV_STAFF_TREBLE_CLEF) {}

QvNoteGroup::QvNoteGroup(const QvNoteGroup& source)
    : QvItem(source), m_eDuration(source.m_eDuration), m_eStaff(source.m_eStaff) {
  QvItemVector vspSource(source.m_vspNotes);
  QvItem::CopyItem(&vspSource, &m_vspNotes, true, false);
}

QvNoteGroup& QvNoteGroup::operator=(const QvNoteGroup& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eDuration = source.m_eDuration;
  m_eStaff = source.m_eStaff;
  QvItemVector vspSource(source.m_vspNotes);
  QvItem::CopyItem(&vspSource, &m_vspNotes, true, false);
  return *this;
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spNewCopy() {
  boost::shared_ptr<QvNoteGroup> spCopy(new QvNoteGroup(*this));
  spCopy->UpdateChildrenIds();
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvNoteGroup::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvNoteGroup>(spItem);
  UpdateChildrenIds();
  return true;
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot != 0 || zi >= m_vspNotes.size()) return {};
  return m_vspNotes[zi];
}

void QvNoteGroup::UpdateChildrenIds() {
  const boost::shared_ptr<QvNoteGroup> spThis = boost::dynamic_pointer_cast<QvNoteGroup>(weak_from_this().lock());
  for (const boost::shared_ptr<QvItem>& spItem : m_vspNotes) {
    if (!spItem) continue;
    spItem->m_id.m_eParentType = m_id.m_eType;
    spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spItem->Set_pvpParentContainer(&m_vspNotes);
    if (const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem)) {
      spNote->Set_spParentNoteGroup(spThis);
      spNote->Set_spParentNotation(Get_spParentNotation());
    }
  }
}

boost::shared_ptr<QvNote> QvNoteGroup::Get_spNoteRef(unsigned zi) {
  if (zi >= m_vspNotes.size()) return {};
  return boost::dynamic_pointer_cast<QvNote>(m_vspNotes[zi]);
}

void QvNoteGroup::Add_spNote(boost::shared_ptr<QvNote> spNote) {
  if (!spNote) return;
  m_vspNotes.push_back(spNote);
  UpdateChildrenIds();
}

boost::shared_ptr<QvItem> QvNoteGroup::Get_spIdOwner(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spNote : m_vspNotes)
    if (spNote && spNote->m_id == id) return spNote;
  return {};
}
