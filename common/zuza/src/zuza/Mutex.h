// The library lock: one process-wide lock taken by the model operations. The program uses the
// library from one thread at a time, so the lock only counts its depth and never blocks.
#pragma once

#include <memory>

namespace ZUZA {
namespace Impl {

// What a lock must do; a threaded build would supply a recursive lock behind it.
class MutexImpl {
 public:
  virtual ~MutexImpl() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
  virtual bool locked() = 0;
};

// Counts nested locks so that operations may call each other while holding it.
class NullMutexImpl : public MutexImpl {
 public:
  void lock() override { ++depth_; }
  void unlock() override {
    if (depth_ > 0) --depth_;
  }
  bool locked() override { return depth_ != 0; }

 private:
  int depth_ = 0;
};

// The process-wide lock; it lives until the process ends. Any thread may call it, but the model
// it guards belongs to one thread at a time.
class Mutex {
 public:
  explicit Mutex(std::unique_ptr<MutexImpl> impl) : impl_(std::move(impl)) {}
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  static Mutex& mutex();
  // Warns that the library is built without threads; keeps the implementation only while no
  // lock exists yet, and frees it otherwise.
  static void setImpl(std::unique_ptr<MutexImpl> impl);

  void lock() { impl_->lock(); }
  void unlock() { impl_->unlock(); }
  bool locked() { return impl_->locked(); }

 private:
  std::unique_ptr<MutexImpl> impl_;
  // The implementation given before the lock is made, which the lock then takes.
  static std::unique_ptr<MutexImpl> globalImpl;
};

// Holds the library lock for one scope, released on every way out, an exception included.
class LockGuard {
 public:
  LockGuard() { Mutex::mutex().lock(); }
  ~LockGuard() { Mutex::mutex().unlock(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
};

}  // namespace Impl
}  // namespace ZUZA
