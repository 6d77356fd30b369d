// The basics layer's process state: the OS adaptor's installed platform and view host, its
// clipboard and view state, the display link's settings, the clock, the log listener, the progress
// device and the memory reserve's platform. The QvHostSlot specialisations let a test hold the
// platform, the view host, the user-defaults store or the memory platform with QvScopedHost. Main
// thread, like the adaptor's setters. The reset itself is in QvProcessState.cpp, beside the
// registry that runs it.
#pragma once

#include "basics/QvMemoryReserve.h"
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUserDefaults.h"

namespace QvBasicsState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvOSPlatform> {
  static boost::shared_ptr<QvOSPlatform> Get() { return QvOSDependent::Get_spOSPlatform(); }
  static void Set(const boost::shared_ptr<QvOSPlatform>& spPlatform) { QvOSDependent::Set_spOSPlatform(spPlatform); }
};

template <>
struct QvHostSlot<QvOSViewHost> {
  static boost::shared_ptr<QvOSViewHost> Get() { return QvOSDependent::Get_spOSViewHost(); }
  static void Set(const boost::shared_ptr<QvOSViewHost>& spHost) { QvOSDependent::Set_spOSViewHost(spHost); }
};

template <>
struct QvHostSlot<QvUserDefaults> {
  static boost::shared_ptr<QvUserDefaults> Get() { return QvUserDefaults::Get_spUserDefaults(); }
  static void Set(const boost::shared_ptr<QvUserDefaults>& spStore) { QvUserDefaults::Set_spUserDefaults(spStore); }
};

template <>
struct QvHostSlot<QvMemoryPlatform> {
  static boost::shared_ptr<QvMemoryPlatform> Get() { return QvMemoryReserve::Get_spPlatform(); }
  static void Set(const boost::shared_ptr<QvMemoryPlatform>& spPlatform) {
    QvMemoryReserve::Set_spPlatform(spPlatform);
  }
};
