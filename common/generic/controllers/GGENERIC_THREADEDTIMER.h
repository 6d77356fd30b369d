// QvThreadedTimer: a periodic timer on a worker thread of its own, apart from the interface's
// timers on the main thread's event loop. While started, the worker sleeps for the interval, fires
// the signal and sleeps again: the period is the interval plus the time the handlers take, and
// missed periods are not caught up. Implemented in GGENERIC_THREADEDTIMER.cpp.
//
// Threads: Start, Stop, Set_nInterval_ms and the destructor serialise on the timer's lock and wait
// for the worker to end before a stop returns; a stop asked while the handlers run waits for them.
// Handlers run on the worker and do their own locking. A handler's call of its own timer's Stop or
// Set_nInterval_ms is refused (it would wait for itself), and an exception escaping a handler is
// caught and logged: the timer goes on.
#pragma once

#include <boost/signals2/signal.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

class QvThreadedTimer {
public:
  QvThreadedTimer() = default;
  explicit QvThreadedTimer(int nInterval_ms) : m_nInterval_ms(nInterval_ms) {}
  QvThreadedTimer(const QvThreadedTimer&) = delete;
  QvThreadedTimer& operator=(const QvThreadedTimer&) = delete;
  // Stops the worker before the signal goes: no firing after the destructor returned.
  virtual ~QvThreadedTimer();

  // Starts a worker when stopped and the interval is above 0; otherwise nothing.
  void Start();
  // Ends the worker and waits for it; nothing when stopped, refused from the worker itself.
  void Stop();
  // A new interval above 0 that differs from the current one; a running timer restarts with it
  // (its first firing a full new interval later). Refused from the worker itself.
  void Set_nInterval_ms(int nInterval_ms);
  int Get_nInterval_ms() const;
  bool Get_bRunning() const;

  // Fired once per period on the worker thread.
  boost::signals2::signal<void()> m_signal;

  // The worker's body, called with the timer.
  struct timer_worker {
    void operator()(QvThreadedTimer* pTimer) const;
  };

private:
  // Under m_mutex.
  void StartWorker();
  void StopWorker(std::unique_lock<std::mutex>& lock);
  // Whether the calling thread is this timer's worker (read without the lock: a handler asking
  // while another thread stops the timer must not wait for the lock that thread holds).
  bool Get_bOnWorker() const;
  void Fire();

  int m_nInterval_ms = 0;
  bool m_bRunning = false;
  mutable std::mutex m_mutex;
  std::thread m_worker;
  // The interruption of the worker's sleep: asked under m_wakeMutex, the sleep waits on m_wake.
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
  bool m_bInterrupt = false;
};
