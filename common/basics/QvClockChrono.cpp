// Laps, their averages and the repeated-read window.
#include "basics/QvClockChrono.h"

#include <limits>

QvLastFileRead s_klast_file_read_NOTATION;

namespace {

QvClockChrono::qvTimePoint SystemNow() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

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
    m_fElapsedMillisecs = std::numeric_limits<double>::infinity();
  }
  m_vfLapSeconds[static_cast<size_t>(m_nCount)] = m_fElapsedMillisecs / 1000.0;
  if (++m_nCount < 4) return;
  const double fMean = (m_vfLapSeconds[0] + m_vfLapSeconds[1] + m_vfLapSeconds[2] + m_vfLapSeconds[3]) / 4.0;
  m_fAverage = fMean > 0.0 ? 1.0 / fMean : 0.0;
  m_nCount = 0;
}

bool QvLastFileRead::Get_bSameFileTooSoon(const std::wstring& wszPath) {
  m_kChrono.End();
  const double fElapsedSeconds = m_kChrono.Get_fElapsedMillisecs() / 1000.0;
  return wszPath == m_wszPath && m_fTooSoonSeconds > fElapsedSeconds;
}
