// The test's bind mounts, in a mount namespace of the process's own.
#include "support/QvBindMount.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A user namespace maps the user to its root, which may then make a mount namespace; the maps are
// written once, as the kernel allows.
bool Get_bOwnUserNamespace(std::string* pszWhy) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    *pszWhy = std::string("no mount namespace to be had: ") + std::strerror(errno);
    return false;
  }
  std::ofstream("/proc/self/setgroups") << "deny";
  std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
  std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  return true;
}

// Once a process: its own mount namespace, whose mounts reach no other.
bool Get_bOwnNamespace(std::string* pszWhy) {
  static std::string s_szWhy;
  static const bool s_bOwn = [] {
    if (::unshare(CLONE_NEWNS) != 0 && !Get_bOwnUserNamespace(&s_szWhy)) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      s_szWhy = std::string("the namespace's mounts cannot be made private: ") + std::strerror(errno);
      return false;
    }
    return true;
  }();
  *pszWhy = s_szWhy;
  return s_bOwn;
}

}  // namespace

QvBindMount::QvBindMount(const std::filesystem::path& fsSource, const std::filesystem::path& fsTarget)
    : m_fsTarget(fsTarget) {
  if (!Get_bOwnNamespace(&m_szWhy)) return;
  m_bMounted = ::mount(fsSource.c_str(), fsTarget.c_str(), nullptr, MS_BIND, nullptr) == 0;
  if (!m_bMounted) m_szWhy = std::string("the bind mount failed: ") + std::strerror(errno);
}

QvBindMount::~QvBindMount() {
  if (m_bMounted) ::umount2(m_fsTarget.c_str(), MNT_DETACH);
}
