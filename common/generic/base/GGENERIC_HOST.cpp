// The installed generic host and its default. Hosts are installed at start-up and by tests, read
// from any thread: the pointer is guarded.
#include "generic/base/GGENERIC_HOST.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace {

std::mutex& HostMutex() {
  static std::mutex s_kMutex;
  return s_kMutex;
}

boost::shared_ptr<QvGenericHost>& InstalledHost() {
  static boost::shared_ptr<QvGenericHost> s_spHost = boost::make_shared<QvGenericHost>();
  return s_spHost;
}

}  // namespace

boost::shared_ptr<QvGenericHost> QvGenericHost::Get_spGenericHost() {
  std::lock_guard<std::mutex> lock(HostMutex());
  return InstalledHost();
}

void QvGenericHost::Set_spGenericHost(const boost::shared_ptr<QvGenericHost>& spHost) {
  boost::shared_ptr<QvGenericHost> spNew = spHost ? spHost : boost::make_shared<QvGenericHost>();
  std::lock_guard<std::mutex> lock(HostMutex());
  InstalledHost().swap(spNew);
}
