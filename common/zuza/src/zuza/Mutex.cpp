#include "zuza/Mutex.h"

#include "basics/QvSystemLog.h"


namespace ZUZA {
namespace Impl {

MutexImpl* Mutex::globalImpl = nullptr;

Mutex::~Mutex() {
  while (impl_->locked()) {
    QvSystemLog::Warning(L"ZUZA: Mutex deleted whilst still locked");
    impl_->unlock();
  }
  delete impl_;
}

Mutex& Mutex::mutex() {
  if (!globalImpl) globalImpl = new NullMutexImpl;
  // Never destroyed: locks may still be taken while other statics are torn down.
  static Mutex* theMutex = new Mutex(globalImpl);
  return *theMutex;
}

void Mutex::setImpl(MutexImpl* impl) {
  QvSystemLog::Warning(
      L"ZUZA: *Warning* MutexImpl supplied to a ZUZA library which has been built without multi-thread "
      L"support. The MutexImpl will not be used, and you may experience incorrect ZUZA behaviour in the "
      L"presence of multiple threads.");
  if (!globalImpl)
    globalImpl = impl;
  else
    delete impl;
}

}  // namespace Impl
}  // namespace ZUZA
