// Wall-clock stopwatch and the repeated-read guard. The core view times its frames with a chrono,
// the dashboard derives its tap tempo from one, and a reader keeps a QvLastFileRead to refuse the
// same file again within a short window.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

// A stopwatch over the local wall clock (microsecond resolution) that averages windows of four laps:
// after every fourth End, m_fAverage is laps per second (1 / mean lap). Not shared between threads.
class QvClockChrono {
public:
  using qvTimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
  // What "now" is for every chrono of the process; tests install a settable clock here, an empty
  // function restores the system clock. Main thread only.
  using qvNowFunction = qvTimePoint (*)();
  static void Set_fnNow(qvNowFunction fnNow);
  static qvTimePoint Now();

  QvClockChrono() = default;

  void Start() { m_tStart = Now(); }
  // Closes a lap; a lap without a start (or end) counts as unbounded.
  void End();
  // Milliseconds of the last lap, whole (truncated toward zero); infinity when it was unbounded.
  double Get_fElapsedMillisecs() const { return m_fElapsedMillisecs; }

  std::optional<qvTimePoint> m_tStart;
  std::optional<qvTimePoint> m_tEnd;
  std::array<double, 4> m_vfLapSeconds{};
  double m_fAverage = 0.0;
  int m_nCount = 0;
  std::array<std::optional<qvTimePoint>, 4> m_vtTaps{};

  // Tap tempo: the first four taps are stored; the fifth stores nothing but sets the beat period
  // to the mean of the three intervals (each in whole milliseconds) and starts a new series, the
  // start and end unset. Taps have no time-out; the period stays until replaced or cleared.
  void TapTempo();
  // 60 / period truncated toward zero; 0 before a period.
  int Get_nTapTempoBpm() const;
  // The tapped tempo ("%i"), or before a period the stored taps' stars on both sides of " Tap ".
  std::wstring Get_wszBPM() const;
  // No taps, no period, start and end unset.
  void Clear_TapTempo();
  double m_fBeatPeriod = 0.0;
  int m_nTaps = 0;

private:
  double m_fElapsedMillisecs = 0.0;
};

// The last file of one kind that was read, and when: a reader asks Get_bSameFileTooSoon before it
// reads and calls Remember after a successful read. Main thread only.
class QvLastFileRead {
public:
  // True when the path is the remembered one (exactly, letter case included) and fewer than
  // m_fTooSoonSeconds passed since it was remembered. Never true before anything was remembered.
  bool Get_bSameFileTooSoon(const std::wstring& wszPath);
  void Remember(const std::wstring& wszPath) {
    m_wszPath = wszPath;
    m_kChrono.Start();
  }

  std::wstring m_wszPath;
  QvClockChrono m_kChrono;
  double m_fTooSoonSeconds = 30.0;
};

// The notation reader's guard.
extern QvLastFileRead s_klast_file_read_NOTATION;
