// QvAutoNotation: construction, copies with their own uuids, the start note and octave, and the
// parent links.
#include "music/GMUSIC_AUTONOTATION.h"

#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_NOTATION.h"

QvAutoNotation::QvAutoNotation() : QvItem(QV_ITEMTYPE_AUTONOTATION) { Reset(); }

QvAutoNotation::QvAutoNotation(qvAutoNotation eKind) : QvAutoNotation() { m_eKind = eKind; }

// The uuid is the copy's own: two auto-notations of one project must not answer to one reference.
QvAutoNotation::QvAutoNotation(const QvAutoNotation& source) : QvItem(QV_ITEMTYPE_AUTONOTATION) {
  Reset();
  CopyFields(source);
}

QvAutoNotation& QvAutoNotation::operator=(const QvAutoNotation& source) {
  if (this != &source) CopyFields(source);
  return *this;
}

void QvAutoNotation::CopyFields(const QvAutoNotation& source) {
  m_eKind = source.m_eKind;
  m_eScale = source.m_eScale;
  m_eMode = source.m_eMode;
  m_eProgression = source.m_eProgression;
  m_eNote = source.m_eNote;
  m_eOctave = source.m_eOctave;
  m_nBars = source.m_nBars;
  m_nOctaves = source.m_nOctaves;
  for (int zi = 0; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
}

void QvAutoNotation::Reset() {
  m_eKind = QV_AUTONOTATION_SCALE;
  m_eScale = 0;
  m_eMode = 0;
  m_eProgression = 0;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_eOctave = QV_OCTAVE_MINUS1;
  m_nBars = 0;
  m_nOctaves = 0;
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_DURATION] = 1.0;
}

boost::shared_ptr<QvItem> QvAutoNotation::Get_spNewCopy() { return NewCopy_As<QvAutoNotation>(); }

bool QvAutoNotation::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvAutoNotation>(spItem); }

void QvAutoNotation::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

QvBBox* QvAutoNotation::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

boost::shared_ptr<QvNotation> QvAutoNotation::Get_spParentNotation() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_NOTATION) return {};
  return boost::dynamic_pointer_cast<QvNotation>(spParent);
}

void QvAutoNotation::Set_eNote(qvNote eNote) {
  if (eNote == m_eNote) return;
  m_eNote = eNote;
  Set_bModified(true);
}

void QvAutoNotation::Set_eOctave(qvOctave eOctave) {
  if (eOctave == m_eOctave) return;
  m_eOctave = eOctave;
  Set_bModified(true);
}

std::wstring QvAutoNotation::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvAutoNotation::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }
