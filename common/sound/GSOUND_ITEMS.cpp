// The sound items, first forms.
#include "sound/GSOUND_ITEMS.h"

#include <cmath>

#include "music/GMUSIC_UTILS.h"

// Keeps a name and a length in milliseconds in a shared sound base, on which the audio and MIDI
// items build. The base stores the length and converts it on request. Each item adds its copying:
// Get_spNewCopy registers the new copy before handing it out, and Assign overwrites the item in
// place.
QvSound::QvSound(qvItemType eType, const wchar_t* wszName)
    : QvItem(eType), m_wszName(wszName ? wszName : L""), m_fDurationMSecs(0.0) {}

QvSound::QvSound(const QvSound& source)
    : QvItem(source), m_wszName(source.m_wszName), m_fDurationMSecs(source.m_fDurationMSecs) {}

QvSound& QvSound::operator=(const QvSound& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_wszName = source.m_wszName;
  m_fDurationMSecs = source.m_fDurationMSecs;
  return *this;
}

double QvSound::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  // The tempo matters for beats only; every other unit gets the stored milliseconds.
  if (eUnit == QV_RULERUNIT_BEATS) return QvMusicUtils::Get_fBeats_From_fMSecs(m_fDurationMSecs, fTempo);
  return m_fDurationMSecs;
}

// NaN, infinity, zero and negative lengths are all stored as 0.0.
void QvSound::Set_fDurationMSecs(double fMSecs) { m_fDurationMSecs = std::isfinite(fMSecs) && fMSecs > 0.0 ? fMSecs : 0.0; }

QvAudio::QvAudio(const wchar_t* wszName) : QvSound(QV_ITEMTYPE_AUDIO, wszName) {}

boost::shared_ptr<QvItem> QvAudio::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvAudio(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvAudio::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Another item type changes nothing yet returns true; the test must precede the unchecked static
  // cast.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvAudio>(spItem);
  return true;
}

QvMidi::QvMidi(const wchar_t* wszName) : QvSound(QV_ITEMTYPE_MIDI, wszName), m_nBpm(120) {}

boost::shared_ptr<QvItem> QvMidi::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvMidi(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvMidi::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvMidi>(spItem);
  return true;
}
