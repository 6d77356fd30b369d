#include "basics/QvWriteFailure.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A write that failed on a full disk filled it first: what is left is a few blocks at most.
constexpr unsigned long long kFullBytes = 1ull << 20;

thread_local qvWriteFailure t_eLast = qvWriteFailure::None;

bool Get_bPastSizeLimit(const fs::path& wfsWritten) noexcept {
  rlimit limit{};
  struct stat st {};
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
         ::stat(wfsWritten.c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) >= limit.rlim_cur;
}

// Blocks a write of this process may still take (the administrator's reserve too, for root), and
// whether any file may still be made. Asked of the folder (the file may never have been made); out
// of memory for its name, not known.
bool Get_bFull(const fs::path& wfsWritten) noexcept {
  try {
    const fs::path wfsFolder = wfsWritten.has_parent_path() ? wfsWritten.parent_path() : fs::path(".");
    struct statvfs vfs {};
    if (::statvfs(wfsFolder.c_str(), &vfs) != 0) return false;
    const unsigned long long nBlocks = ::geteuid() == 0 ? vfs.f_bfree : vfs.f_bavail;
    return nBlocks * vfs.f_frsize < kFullBytes || (vfs.f_files > 0 && vfs.f_favail == 0);
  } catch (...) {
    return false;
  }
}

}  // namespace

qvWriteFailure QvWriteFailure::Get_eWhy(const fs::path& wfsWritten) noexcept {
  if (Get_bPastSizeLimit(wfsWritten)) return qvWriteFailure::FileSizeLimit;
  if (Get_bFull(wfsWritten)) return qvWriteFailure::DiskFull;
  return qvWriteFailure::Unknown;
}

void QvWriteFailure::Note(const fs::path& wfsWritten) noexcept {
  const qvWriteFailure eWhy = Get_eWhy(wfsWritten);
  if (eWhy != qvWriteFailure::Unknown || t_eLast == qvWriteFailure::None) t_eLast = eWhy;
}

qvWriteFailure QvWriteFailure::Get_eLast() noexcept { return t_eLast; }

void QvWriteFailure::Forget() noexcept { t_eLast = qvWriteFailure::None; }

const wchar_t* QvWriteFailure::Get_wszReason(qvWriteFailure eFailure) noexcept {
  switch (eFailure) {
    case qvWriteFailure::DiskFull: return L"the disk is full";
    case qvWriteFailure::FileSizeLimit: return L"the file size limit was reached";
    default: return L"";
  }
}
