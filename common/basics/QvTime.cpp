// Clock parts, rounding and the text forms of time values.
#include "basics/QvTime.h"

#include <cmath>
#include <cstdio>

namespace {

// Half away from zero, as the totals and the frame numbers are rounded.
long long RoundHalfAway(double v) {
  // Negative values are mirrored, since adding a half and truncating would pull them towards zero:
  // -2.5 gives -trunc(3.0) = -3. Zero takes the second branch and stays 0.
  return v > 0.0 ? static_cast<long long>(std::trunc(v + 0.5)) : -static_cast<long long>(std::trunc(0.5 - v));
}

struct qvClockParts {
  int iHours = 0, iMinutes = 0, iSeconds = 0, iMillisecs = 0;
};

// Each unit takes its whole count off what is left; a negative time leaves every part 0.
qvClockParts SplitTime(double x) {
  qvClockParts p;
  // Takes its unit off the shared x, so the calls must run from the largest unit down. 3725004 ms
  // gives 1 hour, leaving 125004, then 2 minutes, 5 seconds and 4 ms. Hours are not wrapped at 24.
  const auto take = [&x](double unit) {
    if (x < unit) return 0;
    const double n = std::floor(x / unit);
    x -= n * unit;
    return static_cast<int>(n);
  };
  p.iHours = take(3600000.0);
  p.iMinutes = take(60000.0);
  p.iSeconds = take(1000.0);
  // The fraction is dropped, not rounded: 999.6 gives 999 here, while GetTotal_millisec gives
  // 1000.
  p.iMillisecs = x >= 1.0 ? static_cast<int>(x) : 0;
  return p;
}

std::wstring TwoDigits(int v) {
  wchar_t buf[16];
  // Two digits are a minimum, so 250 milliseconds print as "250".
  std::swprintf(buf, 16, L"%02i", v);
  return buf;
}

}  // namespace

QvTime::QvTime(int iFrame, int iFps) {
  // The 1.0 keeps the division out of integers, where any rate above 1 would give 0. Frame 30 at
  // 25 fps is 40 × 30 = 1200 ms.
  if (iFps > 0) m_fMillisecs = static_cast<float>((1.0 / iFps) * 1000.0 * iFrame);
}

void QvTime::Set(int iHours, int iMinutes, int iSeconds, int iMillisecs) {
  // Unsigned arithmetic wraps like the 32-bit sum stored files were made with, without UB.
  const unsigned sum = static_cast<unsigned>(iHours) * 3600000u + static_cast<unsigned>(iMinutes) * 60000u +
                       static_cast<unsigned>(iSeconds) * 1000u + static_cast<unsigned>(iMillisecs);
  m_fMillisecs = static_cast<float>(static_cast<int>(sum));
}

void QvTime::Get(int* piHours, int* piMinutes, int* piSeconds, int* piMillisecs) const {
  const qvClockParts p = SplitTime(m_fMillisecs);
  if (piHours) *piHours = p.iHours;
  if (piMinutes) *piMinutes = p.iMinutes;
  if (piSeconds) *piSeconds = p.iSeconds;
  if (piMillisecs) *piMillisecs = p.iMillisecs;
}

int QvTime::Get_hour() const { return SplitTime(m_fMillisecs).iHours; }
int QvTime::Get_min() const { return SplitTime(m_fMillisecs).iMinutes; }
int QvTime::Get_sec() const { return SplitTime(m_fMillisecs).iSeconds; }
int QvTime::Get_millisec() const { return SplitTime(m_fMillisecs).iMillisecs; }

// These totals can differ from the clock parts: 90000 ms is 1.5 minutes, so 2 here but 1 from
// Get_min.
long long QvTime::GetTotal_min() const { return RoundHalfAway(m_fMillisecs / 60000.0); }
long long QvTime::GetTotal_sec() const { return RoundHalfAway(m_fMillisecs / 1000.0); }
long long QvTime::GetTotal_millisec() const { return RoundHalfAway(m_fMillisecs); }

int QvTime::Time_To_Frame(int iFps) const {
  // Rounded twice, first to whole milliseconds: frame 1 at 30 fps is stored as 33.33 ms, becomes
  // 33, then 0.99 frames, and comes back as 1.
  const double fWholeMillisecs = static_cast<double>(RoundHalfAway(m_fMillisecs));
  return static_cast<int>(RoundHalfAway(fWholeMillisecs / 1000.0 * iFps));
}

void QvTime::Frame_To_Time(int iFrame, int iFps) {
  if (iFps > 0) *this = QvTime(iFrame, iFps);
}

std::wstring QvTime::Get_wszFrameString(int iFps) const { return std::to_wstring(Time_To_Frame(iFps)); }

std::wstring QvTime::Get_wszTimeString() const { return Get_wszTimeString(true, true, true, true); }

std::wstring QvTime::Get_wszTimeString(bool bHours, bool bMinutes, bool bSeconds, bool bMillisecs) const {
  const qvClockParts p = SplitTime(m_fMillisecs);
  const std::pair<bool, int> parts[] = {
      {bHours, p.iHours}, {bMinutes, p.iMinutes}, {bSeconds, p.iSeconds}, {bMillisecs, p.iMillisecs}};
  std::wstring wszText;
  for (const auto& part : parts) {
    if (!part.first) continue;
    // The colon goes in only once a part is written, so skipped leading parts leave none behind.
    if (!wszText.empty()) wszText += L':';
    wszText += TwoDigits(part.second);
  }
  return wszText;
}
