// QvMelody, first form: identity, kind, rhythm and pitch source, links.
#include "music/GMUSIC_MELODY.h"

#include "music/GMUSIC_SECTION.h"

QvMelody::QvMelody(const wchar_t* wszName, qvMelody eMelody, qvMelodyRhythm eRhythm, qvMelodyPitch ePitch)
    : QvItem(QV_ITEMTYPE_MELODY),
      m_wszName(wszName ? wszName : L""),
      m_eMelody(eMelody),
      m_eRhythm(eRhythm),
      m_ePitch(ePitch),
      m_nPatternUpdates(0) {}

QvMelody::QvMelody(const QvMelody& source)
    : QvItem(QV_ITEMTYPE_MELODY),
      m_wszName(source.m_wszName),
      m_eMelody(source.m_eMelody),
      m_eRhythm(source.m_eRhythm),
      m_ePitch(source.m_ePitch),
      m_nPatternUpdates(0) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_bMuted = source.m_bMuted;
  Copy_fBeats(source);
}

QvMelody& QvMelody::operator=(const QvMelody& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_eMelody = source.m_eMelody;
  m_eRhythm = source.m_eRhythm;
  m_ePitch = source.m_ePitch;
  return *this;
}

boost::shared_ptr<QvItem> QvMelody::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvMelody(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvMelody::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvMelody>(spItem);
  return true;
}

bool QvMelody::UpdateUserPattern() {
  ++m_nPatternUpdates;
  return true;
}

void QvMelody::Get_ziPattern(unsigned* pziRhythm, unsigned* pziPitch) {
  if (pziRhythm) *pziRhythm = static_cast<unsigned>(m_eRhythm);
  if (pziPitch) *pziPitch = static_cast<unsigned>(m_ePitch);
}

void QvMelody::Set_ziPattern(unsigned ziRhythm, unsigned ziPitch) {
  if (ziRhythm < QV_MELODYRHYTHM_COUNT && ziRhythm != static_cast<unsigned>(m_eRhythm)) {
    m_eRhythm = static_cast<qvMelodyRhythm>(ziRhythm);
    Set_bModified(true);
    UpdateUserPattern();
  }
  if (ziPitch < QV_MELODYPITCH_COUNT && ziPitch != static_cast<unsigned>(m_ePitch)) {
    m_ePitch = static_cast<qvMelodyPitch>(ziPitch);
    Set_bModified(true);
  }
}

void QvMelody::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}
