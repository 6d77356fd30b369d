// The threaded timer's worker, its start, stop and retiming.
#include "generic/controllers/GGENERIC_THREADEDTIMER.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <chrono>
#include <exception>

namespace {
// The timer whose worker runs on this thread; null on every other thread.
thread_local const QvThreadedTimer* t_pWorkerOf = nullptr;
}  // namespace

QvThreadedTimer::~QvThreadedTimer() { Stop(); }

bool QvThreadedTimer::Get_bOnWorker() const { return t_pWorkerOf == this; }

void QvThreadedTimer::Start() {
  // From the worker the timer runs already.
  if (Get_bOnWorker()) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_bRunning || m_nInterval_ms <= 0) return;
  StartWorker();
}

void QvThreadedTimer::Stop() {
  if (Get_bOnWorker()) {
    QvSystemLog::Warning(L"A threaded timer's handler asked its own timer to stop; the timer goes on.");
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_bRunning) return;
  StopWorker(lock);
}

void QvThreadedTimer::Set_nInterval_ms(int nInterval_ms) {
  if (Get_bOnWorker()) {
    QvSystemLog::Warning(L"A threaded timer's handler asked its own timer for a new interval; it keeps its interval.");
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  if (nInterval_ms <= 0 || nInterval_ms == m_nInterval_ms) return;
  const bool bRunning = m_bRunning;
  if (bRunning) StopWorker(lock);
  m_nInterval_ms = nInterval_ms;
  if (bRunning) StartWorker();
}

int QvThreadedTimer::Get_nInterval_ms() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nInterval_ms;
}

bool QvThreadedTimer::Get_bRunning() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bRunning;
}

void QvThreadedTimer::StartWorker() {
  if (m_worker.joinable()) m_worker.join();
  {
    std::lock_guard<std::mutex> wake(m_wakeMutex);
    m_bInterrupt = false;
  }
  m_worker = std::thread(timer_worker(), this);
  m_bRunning = true;
}

// The lock stays held through the join: a start or retiming from another thread waits until this
// worker is gone. The worker itself never takes m_mutex, so it cannot wait for the join.
void QvThreadedTimer::StopWorker(std::unique_lock<std::mutex>& /*lock*/) {
  {
    std::lock_guard<std::mutex> wake(m_wakeMutex);
    m_bInterrupt = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  m_bRunning = false;
}

void QvThreadedTimer::Fire() {
  try {
    m_signal();
  } catch (const std::exception& e) {
    QvSystemLog::Error(L"A threaded timer's handler failed: " + QvUtf8::Decode(e.what()));
  } catch (...) {
    QvSystemLog::Error(L"A threaded timer's handler failed.");
  }
}

void QvThreadedTimer::timer_worker::operator()(QvThreadedTimer* pTimer) const {
  t_pWorkerOf = pTimer;
  // The interval is read once, when the worker starts (the starter holds the lock meanwhile).
  const std::chrono::microseconds period(static_cast<long long>(pTimer->m_nInterval_ms) * 1000000LL / 1000LL);
  for (;;) {
    // Each deadline counts from the end of the previous firing.
    const auto deadline = std::chrono::steady_clock::now() + period;
    {
      std::unique_lock<std::mutex> wake(pTimer->m_wakeMutex);
      if (pTimer->m_wake.wait_until(wake, deadline, [pTimer] { return pTimer->m_bInterrupt; })) return;
    }
    pTimer->Fire();
  }
}
