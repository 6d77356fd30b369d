#include "QvMidiSchedulerClockPortTime.h"

#include "sound/GSOUND_MIDISCHEDULER.h"

#include <porttime.h>

#include <mutex>

namespace {

// Pt_Time, kept monotonic across the scheduler's stops: each stop ends PortTime's base (Pt_Stop),
// and a later reading starts a new base that continues from the last value read. Read from the
// transport's thread and the timer thread, so under a lock.
class QvPortTimeClock : public QvMidiSchedulerClock {
public:
  int Get_nMilliseconds() override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    if (!Pt_Started()) {
      Pt_Start(1, nullptr, nullptr);
      m_nOffset = m_nLast - static_cast<int>(Pt_Time());
    }
    m_nLast = static_cast<int>(Pt_Time()) + m_nOffset;
    return m_nLast;
  }
  void Stop() override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    if (Pt_Started()) Pt_Stop();
  }

private:
  std::mutex m_kMutex;
  int m_nOffset = 0;
  int m_nLast = 0;
};

}  // namespace

namespace QvMidiSchedulerClockPortTime {
boost::shared_ptr<QvMidiSchedulerClock> New_spClock() { return boost::shared_ptr<QvMidiSchedulerClock>(new QvPortTimeClock()); }
}  // namespace QvMidiSchedulerClockPortTime
