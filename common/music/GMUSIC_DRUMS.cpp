// QvDrums, first form: identity, drum pattern, links.
#include "music/GMUSIC_DRUMS.h"

#include "music/GMUSIC_SECTION.h"

QvDrums::QvDrums(const wchar_t* wszName, qvDrumsPattern ePattern)
    : QvItem(QV_ITEMTYPE_DRUMS), m_wszName(wszName ? wszName : L""), m_ePattern(ePattern), m_nPatternUpdates(0) {}

QvDrums::QvDrums(const QvDrums& source)
    : QvItem(QV_ITEMTYPE_DRUMS),
      m_wszName(source.m_wszName),
      m_ePattern(source.m_ePattern),
      m_nPatternUpdates(0) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_bMuted = source.m_bMuted;
  Copy_fBeats(source);
}

QvDrums& QvDrums::operator=(const QvDrums& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_ePattern = source.m_ePattern;
  return *this;
}

boost::shared_ptr<QvItem> QvDrums::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvDrums(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvDrums::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvDrums>(spItem);
  return true;
}

bool QvDrums::UpdateUserPattern() {
  ++m_nPatternUpdates;
  return true;
}

void QvDrums::Get_ziPattern(unsigned* pziPattern, unsigned*) {
  if (pziPattern) *pziPattern = static_cast<unsigned>(m_ePattern);
}

void QvDrums::Set_ziPattern(unsigned ziPattern, unsigned) {
  if (ziPattern >= QV_DRUMSPATTERN_COUNT || ziPattern == static_cast<unsigned>(m_ePattern)) return;
  m_ePattern = static_cast<qvDrumsPattern>(ziPattern);
  Set_bModified(true);
  UpdateUserPattern();
}

void QvDrums::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}
