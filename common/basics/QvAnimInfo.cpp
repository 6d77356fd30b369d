// Stepping through an animation's range frame by frame.
#include "basics/QvAnimInfo.h"

#include <ctime>

double QvAnimInfo::Time_To_Frame(const QvTime& t) const {
  const double fFrame = GetUnitFrameSize();
  return fFrame == 0.0 ? 0.0 : static_cast<double>(t) / fFrame;
}

double QvAnimInfo::GetCurrentTimePercent() const {
  const double fLast = GetLastFrameTime();
  return fLast == 0.0 ? 0.0 : static_cast<double>(m_tCurrent) * 100.0 / fLast;
}

// The percentage is of L, not of m_tEnd: with L at 960 ms, 50 gives 480. Nothing is clamped here.
void QvAnimInfo::SetCurrentTimePercent(double fPercent) {
  m_tCurrent = fPercent / 100.0 * static_cast<double>(GetLastFrameTime());
}

bool QvAnimInfo::Step(bool bBackwards) { return StepTime(GetUnitFrameSize(), bBackwards); }

bool QvAnimInfo::StepTime(const QvTime& t, bool bBackwards) {
  if (!bBackwards) {
    // Strict, because m_tEnd lies one frame past the last: at 25 fps with an end of 1000 ms, a
    // step from 920 gives 960, while one from 960 would reach 1000, so the time stays at L.
    if (m_tCurrent + t < m_tEnd) {
      m_tCurrent += t;
      return true;
    }
    m_tCurrent = GetLastFrameTime();
    return false;
  }
  // Landing exactly on 0 is still a full step; only one that would pass below it is cut short.
  if (m_tCurrent - t >= QvTime()) {
    m_tCurrent -= t;
    return true;
  }
  m_tCurrent = QvTime();
  return false;
}

// False means that the time was already there and nothing moved.
bool QvAnimInfo::GoToStartTime() {
  if (m_tCurrent <= QvTime()) return false;
  m_tCurrent = QvTime();
  return true;
}

bool QvAnimInfo::GoToEndTime() {
  const QvTime tLast = GetLastFrameTime();
  if (m_tCurrent >= tLast) return false;
  m_tCurrent = tLast;
  return true;
}

bool QvAnimInfo::GoToFrame(unsigned nFrame) {
  const QvTime t(static_cast<int>(nFrame), m_iFps);
  if (t > m_tEnd) return false;
  m_tCurrent = t;
  return true;
}

bool QvAnimInfo::GoToSpecific(int eKind) {
  switch (eKind) {
    case QV_ANIMGOTO_MARKED_TIME:
      // A mark past the last frame is refused, leaving the current time as it was.
      if (m_tMarked > GetLastFrameTime()) return false;
      m_tCurrent = m_tMarked;
      return true;
    case QV_ANIMGOTO_MARKED_PERCENT: SetCurrentTimePercent(m_fMarkedPercent); return true;
    case QV_ANIMGOTO_START: return GoToStartTime();
    case QV_ANIMGOTO_END: return GoToEndTime();
    case QV_ANIMGOTO_STEP_FORWARD: return Step(false);
    case QV_ANIMGOTO_STEP_BACKWARD: return Step(true);
    default: return true;
  }
}

bool QvAnimInfo::AddFrameJitter(double fJitter) {
  // The jitter counts in frames: 0.5 at 25 fps adds 20 ms.
  const float t = m_tCurrent.m_fMillisecs + static_cast<float>(fJitter * GetUnitFrameSize().m_fMillisecs);
  if (QvTime(t) > m_tEnd) return false;
  m_tCurrent = QvTime(t);
  return true;
}

void QvAnimInfo::Wait(long nTicks) {
  const std::clock_t tStart = std::clock();
  while (std::clock() - tStart < nTicks) {
  }
}
