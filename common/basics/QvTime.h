// Time values of the whole program: a duration or a position in milliseconds, with its clock parts,
// frame conversions at a frame rate, arithmetic, comparisons and its text forms. Sound playback,
// animation stepping and the timeline all pass times around as this one small value.
#pragma once

#include <string>

// Milliseconds as a single-precision float (may be negative); a plain value, copied freely.
class QvTime {
public:
  QvTime() = default;
  QvTime(float fMillisecs) : m_fMillisecs(fMillisecs) {}  // NOLINT: a float is a time in milliseconds
  QvTime(int iHours, int iMinutes, int iSeconds, int iMillisecs) { Set(iHours, iMinutes, iSeconds, iMillisecs); }
  // The time of frame iFrame at iFps frames per second; 0 when the rate is not positive.
  QvTime(int iFrame, int iFps);

  QvTime& operator=(double fMillisecs) {
    m_fMillisecs = static_cast<float>(fMillisecs);
    return *this;
  }

  // h × 3600000 + m × 60000 + s × 1000 + ms, summed in 32-bit integers as stored files expect.
  void Set(int iHours, int iMinutes, int iSeconds, int iMillisecs);
  void Set_fSecs(double fSeconds) { m_fMillisecs = static_cast<float>(fSeconds * 1000.0); }

  // The clock parts; a negative time has every part 0. Absent outputs are skipped.
  void Get(int* piHours, int* piMinutes = nullptr, int* piSeconds = nullptr, int* piMillisecs = nullptr) const;
  int Get_hour() const;
  int Get_min() const;
  int Get_sec() const;
  int Get_millisec() const;

  // The whole time in one unit, rounded half away from zero.
  long long GetTotal_min() const;
  long long GetTotal_sec() const;
  long long GetTotal_millisec() const;

  // The frame number at iFps, rounded half away from zero (0 at a rate of 0).
  int Time_To_Frame(int iFps) const;
  // Becomes the time of frame iFrame at iFps; a rate that is not positive leaves the time alone.
  void Frame_To_Time(int iFrame, int iFps);

  bool operator==(const QvTime& t) const { return m_fMillisecs == t.m_fMillisecs; }
  bool operator!=(const QvTime& t) const { return m_fMillisecs != t.m_fMillisecs; }
  bool operator<(const QvTime& t) const { return m_fMillisecs < t.m_fMillisecs; }
  bool operator>(const QvTime& t) const { return m_fMillisecs > t.m_fMillisecs; }
  bool operator<=(const QvTime& t) const { return m_fMillisecs <= t.m_fMillisecs; }
  bool operator>=(const QvTime& t) const { return m_fMillisecs >= t.m_fMillisecs; }

  QvTime operator+(const QvTime& t) const { return QvTime(m_fMillisecs + t.m_fMillisecs); }
  QvTime operator-(const QvTime& t) const { return QvTime(m_fMillisecs - t.m_fMillisecs); }
  QvTime operator*(const QvTime& t) const { return QvTime(m_fMillisecs * t.m_fMillisecs); }
  QvTime operator/(const QvTime& t) const { return QvTime(m_fMillisecs / t.m_fMillisecs); }
  QvTime operator*(double f) const { return QvTime(static_cast<float>(m_fMillisecs * f)); }
  QvTime operator/(double f) const { return QvTime(static_cast<float>(m_fMillisecs / f)); }
  QvTime& operator+=(const QvTime& t) {
    m_fMillisecs += t.m_fMillisecs;
    return *this;
  }
  QvTime& operator-=(const QvTime& t) {
    m_fMillisecs -= t.m_fMillisecs;
    return *this;
  }
  QvTime& operator*=(const QvTime& t) {
    m_fMillisecs *= t.m_fMillisecs;
    return *this;
  }
  QvTime& operator/=(const QvTime& t) {
    m_fMillisecs /= t.m_fMillisecs;
    return *this;
  }
  operator float() const { return m_fMillisecs; }  // NOLINT: callers read a time as its milliseconds

  // The frame number at iFps, as "%i".
  std::wstring Get_wszFrameString(int iFps) const;
  // "hh:mm:ss:ms", each part "%02i".
  std::wstring Get_wszTimeString() const;
  // Only the chosen parts, in that order, each "%02i", joined by ":"; no part chosen gives "".
  std::wstring Get_wszTimeString(bool bHours, bool bMinutes, bool bSeconds, bool bMillisecs) const;

  float m_fMillisecs = 0.0f;
};
