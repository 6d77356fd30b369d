#include "zuza/Mutex.h"

#include "basics/QvSystemLog.h"


namespace ZUZA {
namespace Impl {

std::unique_ptr<MutexImpl> Mutex::globalImpl;

namespace {
// Set once the lock is made: an implementation given after it is not used.
bool s_bMutexMade = false;
}  // namespace

Mutex::~Mutex() {
  while (impl_->locked()) {
    QvSystemLog::Warning(L"ZUZA: Mutex deleted whilst still locked");
    impl_->unlock();
  }
}

Mutex& Mutex::mutex() {
  // Never destroyed: locks may still be taken while other statics are torn down.
  static Mutex* theMutex = [] {
    s_bMutexMade = true;
    return new Mutex(globalImpl ? std::move(globalImpl) : std::make_unique<NullMutexImpl>());
  }();
  return *theMutex;
}

void Mutex::setImpl(std::unique_ptr<MutexImpl> impl) {
  QvSystemLog::Warning(
      L"ZUZA: *Warning* MutexImpl supplied to a ZUZA library which has been built without multi-thread "
      L"support. The MutexImpl will not be used, and you may experience incorrect ZUZA behaviour in the "
      L"presence of multiple threads.");
  if (!s_bMutexMade && !globalImpl) globalImpl = std::move(impl);
}

}  // namespace Impl
}  // namespace ZUZA
