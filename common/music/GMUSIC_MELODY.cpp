// QvMelody, first form: identity, kind, rhythm and pitch source, links.
#include "music/GMUSIC_MELODY.h"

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
