// The threaded timer by its firings: none before an interval is set, a period of the interval plus
// the handlers' time, a retiming that restarts it, no firing after a stop or the destructor; a
// handler's stop of its own timer refused instead of waiting for itself, and a handler's exception
// logged while the timer goes on.
#include "generic/controllers/GGENERIC_THREADEDTIMER.h"

#include "basics/QvSystemLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using qvClock = std::chrono::steady_clock;

// The firing times a handler notes, read from the test's thread.
class QvFirings {
public:
  void Note() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vTimes.push_back(qvClock::now());
  }
  std::vector<qvClock::time_point> Get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vTimes;
  }
  size_t Count() const { return Get().size(); }
  // Waits until n firings were noted; false after the timeout.
  bool Await(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const {
    const auto end = qvClock::now() + timeout;
    while (Count() < n) {
      if (qvClock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

private:
  mutable std::mutex m_mutex;
  std::vector<qvClock::time_point> m_vTimes;
};

// Log lines of one test.
class QvLogLines {
public:
  QvLogLines() {
    QvSystemLog::Set_fnListener([this](QvSystemLog::qvLogLevel, const std::wstring& wsz) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_vwsz.push_back(wsz);
    });
  }
  ~QvLogLines() { QvSystemLog::Set_fnListener({}); }
  std::vector<std::wstring> Get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vwsz;
  }

private:
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_vwsz;
};

TEST(QvThreadedTimerTest, WithoutAnIntervalAboveZeroItDoesNotStart) {
  QvThreadedTimer timer;
  timer.Start();
  EXPECT_FALSE(timer.Get_bRunning());
  for (const int ms : {0, -5}) {
    timer.Set_nInterval_ms(ms);
    timer.Start();
    EXPECT_FALSE(timer.Get_bRunning()) << ms;
    EXPECT_EQ(timer.Get_nInterval_ms(), 0);
  }
  timer.Set_nInterval_ms(20);
  timer.Start();
  EXPECT_TRUE(timer.Get_bRunning());
  timer.Stop();
  EXPECT_FALSE(timer.Get_bRunning());
  timer.Stop();
}

TEST(QvThreadedTimerTest, HandlersOf30MsOnA100MsTimerFireAbout130MsApart) {
  QvFirings firings;
  QvThreadedTimer timer(100);
  timer.m_signal.connect([&firings] {
    firings.Note();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  const auto start = qvClock::now();
  timer.Start();
  ASSERT_TRUE(firings.Await(4));
  timer.Stop();
  const std::vector<qvClock::time_point> v = firings.Get();
  // Each deadline counts from the end of the handlers: never sooner than 130 ms, and no catching up.
  EXPECT_GE(v[0] - start, std::chrono::milliseconds(100));
  std::vector<double> vGaps;
  for (size_t i = 1; i < v.size(); ++i)
    vGaps.push_back(std::chrono::duration<double, std::milli>(v[i] - v[i - 1]).count());
  for (const double ms : vGaps) EXPECT_GE(ms, 129.5);
  std::sort(vGaps.begin(), vGaps.end());
  // The median, with room for a loaded machine's late wake-ups.
  EXPECT_LT(vGaps[vGaps.size() / 2], 400.0);
}

TEST(QvThreadedTimerTest, ARetimingRestartsItAndTheSameIntervalChangesNothing) {
  QvFirings firings;
  QvThreadedTimer timer(5000);
  timer.m_signal.connect([&firings] { firings.Note(); });
  timer.Start();
  // The same interval, 0 or a negative one: the worker of 5 s stays, nothing fires soon.
  for (const int ms : {5000, 0, -1}) timer.Set_nInterval_ms(ms);
  EXPECT_EQ(timer.Get_nInterval_ms(), 5000);
  EXPECT_FALSE(firings.Await(1, std::chrono::milliseconds(100)));
  timer.Set_nInterval_ms(10);
  EXPECT_TRUE(timer.Get_bRunning());
  EXPECT_EQ(timer.Get_nInterval_ms(), 10);
  EXPECT_TRUE(firings.Await(3));
  timer.Stop();
  const size_t n = firings.Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(firings.Count(), n);
}

TEST(QvThreadedTimerTest, NoFiringHappensAfterTheDestructorReturned) {
  auto pnFired = std::make_shared<std::atomic<int>>(0);
  auto pbDestroyed = std::make_shared<std::atomic<bool>>(false);
  auto pbLate = std::make_shared<std::atomic<bool>>(false);
  {
    QvThreadedTimer timer(1);
    timer.m_signal.connect([pnFired, pbDestroyed, pbLate] {
      if (*pbDestroyed) *pbLate = true;
      ++*pnFired;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    timer.Start();
    while (*pnFired < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  *pbDestroyed = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(*pbLate);
}

TEST(QvThreadedTimerTest, AHandlerStoppingItsOwnTimerIsRefusedAndAnExceptionIsLogged) {
  QvLogLines log;
  QvFirings firings;
  QvThreadedTimer timer(5);
  std::atomic<int> nCalls{0};
  timer.m_signal.connect([&] {
    firings.Note();
    if (++nCalls == 1) {
      timer.Stop();
      timer.Set_nInterval_ms(50);
    }
    if (nCalls == 2) throw std::runtime_error("no such staff");
  });
  timer.Start();
  // Neither the stop from the worker nor the exception ends the timer or the process.
  ASSERT_TRUE(firings.Await(4));
  EXPECT_TRUE(timer.Get_bRunning());
  EXPECT_EQ(timer.Get_nInterval_ms(), 5);
  timer.Stop();
  const std::vector<std::wstring> vwsz = log.Get();
  auto Has = [&vwsz](const std::wstring& wsz) {
    return std::any_of(vwsz.begin(), vwsz.end(), [&wsz](const std::wstring& w) { return w.find(wsz) != std::wstring::npos; });
  };
  EXPECT_TRUE(Has(L"asked its own timer to stop"));
  EXPECT_TRUE(Has(L"handler failed: no such staff"));
}

}  // namespace
