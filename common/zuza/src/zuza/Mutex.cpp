#include "zuza/Mutex.h"

#include <iostream>

namespace ZUZA {
namespace Impl {

MutexImpl* Mutex::globalImpl = nullptr;

Mutex::~Mutex() {
  while (impl_->locked()) {
    std::cerr << "ZUZA: Mutex deleted whilst still locked\n";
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
  std::cerr << "ZUZA: *Warning* MutexImpl supplied to a ZUZA library which\n"
               "      has been built without multi-thread support.\n"
               "      The MutexImpl will not be used, and you may\n"
               "      experience incorrect ZUZA behaviour in the presence\n"
               "      of multiple threads.\n\n";
  if (!globalImpl)
    globalImpl = impl;
  else
    delete impl;
}

}  // namespace Impl
}  // namespace ZUZA
