// The animation stepping record: a current time inside the range 0..end, a frame rate, and the step,
// go-to and percentage operations of the transport. The item base keeps the one instance of the
// whole process; it is used on the main thread only.
#pragma once

#include "basics/QvTime.h"

// Where GoToSpecific goes; the numbers are what callers pass.
enum qvAnimGoTo : int {
  QV_ANIMGOTO_MARKED_TIME = 0,
  QV_ANIMGOTO_MARKED_PERCENT = 1,
  QV_ANIMGOTO_START = 2,
  QV_ANIMGOTO_END = 3,
  QV_ANIMGOTO_STEP_FORWARD = 4,
  QV_ANIMGOTO_STEP_BACKWARD = 5
};

// F below is the time of one frame at m_iFps, L = m_tEnd - F the time of the last frame.
class QvAnimInfo {
public:
  QvAnimInfo() = default;

  QvTime GetUnitFrameSize() const { return QvTime(1, m_iFps); }
  QvTime GetLastFrameTime() const { return m_tEnd - GetUnitFrameSize(); }
  int GetTotalNumFrames() const { return GetLastFrameTime().Time_To_Frame(m_iFps) + 1; }
  int GetCurrentFrame() const { return m_tCurrent.Time_To_Frame(m_iFps); }
  double Frame_To_Time(double fFrames) const { return static_cast<double>(GetUnitFrameSize()) * fFrames; }
  // Fractional frames; 0 when a frame has no length (a rate of 0).
  double Time_To_Frame(const QvTime& t) const;

  // The current time as a percentage of L; 0 when L is 0.
  double GetCurrentTimePercent() const;
  void SetCurrentTimePercent(double fPercent);

  // One frame, a time or n frames forward or back; at the range's edge the time stops at L (forward)
  // or 0 (back) and the answer is false.
  bool Step(bool bBackwards);
  bool StepTime(const QvTime& t, bool bBackwards);
  bool StepFrame(int nFrames, bool bBackwards) { return StepTime(QvTime(nFrames, m_iFps), bBackwards); }

  bool GoToStartTime();
  bool GoToEndTime();
  bool GoToFrame(unsigned nFrame);
  // One of qvAnimGoTo; any other kind does nothing and answers true.
  bool GoToSpecific(int eKind);
  bool AddFrameJitter(double fJitter);
  int GetMarkedFrame() const { return 0; }

  // Spins until the processor clock has advanced by nTicks of its own unit.
  static void Wait(long nTicks);

  QvTime m_tCurrent;
  QvTime m_tEnd;
  int m_iFps = 25;
  QvTime m_tMarked;
  double m_fMarkedPercent = 0.0;
};
