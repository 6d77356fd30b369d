// The beat box every item carries: its defaults and names, sequential layout after a running
// cursor, the played and radar fractions of the whole playback, lengths and time texts.
#include "geometry/GSITEM.h"

#include "geometry/GSITEM_HOST.h"

#include <boost/format.hpp>

#include <cmath>

std::wstring QvItem::Get_wszItemBeat(qvItemBeat eBeat) {
  static const wchar_t* const s_wszNames[QV_ITEMBEAT_COUNT] = {
      L"Relative Time", L"Time",       L"Duration",   L"Velocity",  L"Pad Start",    L"Pad End",
      L"Played Min",    L"Played Max", L"Radar Min",  L"Radar Max", L"Aesthetic Min"};
  const unsigned i = static_cast<unsigned>(eBeat);
  // The unsigned cast turns a negative value into a huge index, so this one test rejects both ends
  // and the result is an empty name.
  return i < QV_ITEMBEAT_COUNT ? std::wstring(s_wszNames[i]) : std::wstring();
}

double QvItem::Get_fMSecs_From_fBeats(double fBeats, unsigned nTempo) {
  // At tempo 120 one beat gives 60 / 120 * 1000 = 500 ms. The division is in floating point, so
  // tempo 0 yields infinity (NaN for zero beats) instead of trapping.
  return 60.0 / nTempo * 1000.0 * fBeats;
}

void QvItem::Init_fBeats() {
  for (double& f : m_fBeat) f = 0.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

// Copies the raw values, without the clamp and the modified mark of Set_fBeat.
void QvItem::Copy_fBeats(const QvItem& source) {
  for (unsigned k = 0; k < QV_ITEMBEAT_COUNT; ++k) m_fBeat[k] = source.m_fBeat[k];
}

void QvItem::Set_fBeat(qvItemBeat eBeat, double fValue, bool bMarkModified) {
  if (static_cast<unsigned>(eBeat) >= QV_ITEMBEAT_COUNT) return;
  if (m_fBeat[eBeat] == fValue) return;
  // A start relative to the previous item never lies before it (NaN included).
  m_fBeat[eBeat] = (eBeat == QV_ITEMBEAT_RELATIVE_TIME && !(fValue > 0.0)) ? 0.0 : fValue;
  if (bMarkModified) Set_bModified(true);
}

// Items must be visited in playing order with one shared cursor, since each starts where the
// previous one ended. With the cursor at 4, a relative time of 1 and a duration of 2, Time becomes
// 5 and the cursor moves on to 7.
void QvItem::Update_fBeatBox(double* pfCursor) {
  if (!pfCursor) return;
  const double fTime = m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] + *pfCursor;
  // Only a real shift marks the item, so laying out an unchanged sequence again leaves its items
  // unmodified.
  if (!(fTime == m_fBeat[QV_ITEMBEAT_TIME])) {
    m_fBeat[QV_ITEMBEAT_TIME] = fTime;
    Set_bModified(true);
  }
  *pfCursor = m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] + m_fBeat[QV_ITEMBEAT_DURATION] + *pfCursor;
}

void QvItem::Resize_fBeatBox(double, double, bool) {}

// Reads the absolute Time, so Update_fBeatBox has to run first. Time 4, duration 2, offset 2 and
// total 16 give 6/16 = 0.375 and 8/16 = 0.5.
void QvItem::Update_fBeat_PlayedMinMax(double fOffset, double fTotal, double) {
  if (fTotal == 0.0) return;
  const double fMin = (m_fBeat[QV_ITEMBEAT_TIME] + fOffset) / fTotal;
  const double fMax = (m_fBeat[QV_ITEMBEAT_TIME] + m_fBeat[QV_ITEMBEAT_DURATION] + fOffset) / fTotal;
  m_fBeat[QV_ITEMBEAT_PLAYED_MIN] = m_fBeat[QV_ITEMBEAT_RADAR_MIN] = fMin;
  m_fBeat[QV_ITEMBEAT_PLAYED_MAX] = m_fBeat[QV_ITEMBEAT_RADAR_MAX] = fMax;
}

bool QvItem::Get_bRadarInEffect(double fPlayed, double& fLocal) {
  const double fMin = m_fBeat[QV_ITEMBEAT_RADAR_MIN];
  const double fMax = m_fBeat[QV_ITEMBEAT_RADAR_MAX];
  // Both ends count as inside. An empty range is refused because it would divide by zero below,
  // and fLocal keeps its old value on false.
  if (!(fMin <= fPlayed && fPlayed <= fMax) || fMin == fMax) return false;
  fLocal = (fPlayed - fMin) / (fMax - fMin);
  return true;
}

double QvItem::Get_fPlayed_Local(double fPlayed) {
  const double fMin = m_fBeat[QV_ITEMBEAT_PLAYED_MIN];
  const double fMax = m_fBeat[QV_ITEMBEAT_PLAYED_MAX];
  if (fMin == fMax) return 0.0;
  // Not clamped: for a range of 0.375 to 0.5, 0.4375 gives 0.5 but 0.25 gives -1.
  return (fPlayed - fMin) / (fMax - fMin);
}

double QvItem::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  // The gap before the item counts towards its length, matching how far Update_fBeatBox advances
  // the cursor.
  const double fLength = m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] + m_fBeat[QV_ITEMBEAT_DURATION];
  switch (eUnit) {
    case QV_RULERUNIT_BEATS: return fLength;
    // The cast drops the fraction of the tempo: 120.9 is reckoned as 120.
    case QV_RULERUNIT_MSECS: return Get_fMSecs_From_fBeats(fLength, static_cast<unsigned>(fTempo));
    default: return 0.0;
  }
}

double QvItem::Get_fDurationSeconds() { return 0.0; }

// The range as fractions of the target slide's playback, its count-off included.
void QvItem::GetItemPlayedRange(float& fStart, float& fEnd) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  const boost::shared_ptr<QvItem> spSlideItem = spHost->Get_spSlideItem(spSlide);
  // Both outputs stay untouched here, so the caller should set them beforehand.
  if (!spSlideItem) return;
  const float fCountoff = static_cast<float>(spHost->Get_fBeatsCountoff(spSlide));
  // The count-off lengthens the total and also shifts the item: Time 4, duration 4, count-off 4
  // and a slide of 16 beats give 8/20 = 0.4 to 12/20 = 0.6.
  const float fTotal = static_cast<float>(spSlideItem->m_fBeat[QV_ITEMBEAT_DURATION] + fCountoff);
  fStart = static_cast<float>((m_fBeat[QV_ITEMBEAT_TIME] + fCountoff) / fTotal);
  fEnd = static_cast<float>((m_fBeat[QV_ITEMBEAT_TIME] + m_fBeat[QV_ITEMBEAT_DURATION] + fCountoff) / fTotal);
}

std::wstring QvItem::Get_wszBeatTime(qvItemBeat eBeat, long nNumber, unsigned nTempo) {
  if (static_cast<unsigned>(eBeat) >= QV_ITEMBEAT_COUNT) return std::wstring();
  const double fMSecs = Get_fMSecs_From_fBeats(m_fBeat[eBeat], nTempo);
  // Negative, NaN and absurdly large times (tempo 0 gives infinity) have no clock form; they read as 0.
  const unsigned long long ms =
      (fMSecs > 0.0 && fMSecs < 1.0e18) ? static_cast<unsigned long long>(fMSecs) : 0ull;
  // The first field is fixed at 0 and hours do not wrap: 3723004 ms reads 00:01:02:03.004,
  // followed by the slash and nNumber.
  return (boost::wformat(L"%02u:%02u:%02u:%02u.%03u/%u") % 0u % (ms / 3600000ull) % ((ms / 60000ull) % 60ull) %
          ((ms / 1000ull) % 60ull) % (ms % 1000ull) % nNumber)
      .str();
}
