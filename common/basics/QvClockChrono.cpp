// Laps, their averages and the repeated-read window.
#include "basics/QvClockChrono.h"

#include <limits>

QvLastFileRead s_klast_file_read_NOTATION;

namespace {

QvClockChrono::qvTimePoint SystemNow() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// Never null, since Set_fnNow swaps a null for SystemNow; Now relies on this and calls it
// unchecked.
QvClockChrono::qvNowFunction s_fnNow = &SystemNow;

}  // namespace

void QvClockChrono::Set_fnNow(qvNowFunction fnNow) { s_fnNow = fnNow ? fnNow : &SystemNow; }

QvClockChrono::qvTimePoint QvClockChrono::Now() { return s_fnNow(); }

void QvClockChrono::End() {
  m_tEnd = Now();
  if (m_tStart) {
    const long long nMicros = (*m_tEnd - *m_tStart).count();
    m_fElapsedMillisecs = static_cast<double>(nMicros / 1000);
  } else {
    // One unbounded lap makes the mean of its window infinite, so that window's average comes out
    // as 0.
    m_fElapsedMillisecs = std::numeric_limits<double>::infinity();
  }
  m_vfLapSeconds[static_cast<size_t>(m_nCount)] = m_fElapsedMillisecs / 1000.0;
  if (++m_nCount < 4) return;
  const double fMean = (m_vfLapSeconds[0] + m_vfLapSeconds[1] + m_vfLapSeconds[2] + m_vfLapSeconds[3]) / 4.0;
  // Four laps of 0.04 s give 25; laps all under a millisecond truncate to 0, hence the guard
  // against dividing by zero.
  m_fAverage = fMean > 0.0 ? 1.0 / fMean : 0.0;
  m_nCount = 0;
}

void QvClockChrono::TapTempo() {
  if (m_nTaps < 4) {
    m_vtTaps[static_cast<size_t>(m_nTaps++)] = Now();
    return;
  }
  long long nMillis = 0;
  // All four slots are set by now. Taps 500 ms apart add up to 1500, a period of 0.5 s or 120
  // beats a minute.
  for (size_t i = 0; i + 1 < m_vtTaps.size(); ++i) nMillis += (*m_vtTaps[i + 1] - *m_vtTaps[i]).count() / 1000;
  m_fBeatPeriod = static_cast<double>(nMillis) / 1000.0 / 3.0;
  m_nTaps = 0;
  m_tStart.reset();
  m_tEnd.reset();
}

int QvClockChrono::Get_nTapTempoBpm() const {
  // Written as a negation so that a NaN period also gives 0.
  if (!(m_fBeatPeriod > 0.0)) return 0;
  // Through a float and truncated again, which keeps every whole tempo.
  return static_cast<int>(static_cast<float>(static_cast<int>(60.0 / m_fBeatPeriod)));
}

std::wstring QvClockChrono::Get_wszBPM() const {
  if (m_fBeatPeriod != 0.0) return std::to_wstring(Get_nTapTempoBpm());
  const std::wstring wszStars(static_cast<size_t>(m_nTaps), L'*');
  return wszStars + L" Tap " + wszStars;
}

void QvClockChrono::Clear_TapTempo() {
  m_tStart.reset();
  m_tEnd.reset();
  m_fBeatPeriod = 0.0;
  m_nTaps = 0;
}

bool QvLastFileRead::Get_bSameFileTooSoon(const std::wstring& wszPath) {
  // End leaves m_tStart set, so repeated questions all measure from the last Remember; before the
  // first one the lap is infinite and the answer false.
  m_kChrono.End();
  const double fElapsedSeconds = m_kChrono.Get_fElapsedMillisecs() / 1000.0;
  return wszPath == m_wszPath && m_fTooSoonSeconds > fElapsedSeconds;
}
