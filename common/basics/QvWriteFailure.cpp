#include "basics/QvWriteFailure.h"

#include <cerrno>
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

// The system's own answer for the folder the file was to be made in: its mode (EACCES, EPERM) or
// its file system's mount (EROFS). Out of memory for the folder's name, not known.
qvWriteFailure Get_eFolderAccess(const fs::path& wfsWritten) noexcept {
  try {
    fs::path wfsFolder = wfsWritten.has_parent_path() ? wfsWritten.parent_path() : fs::path(".");
    // A folder the save could not make is asked of the one it was to be made in.
    while (::access(wfsFolder.c_str(), F_OK) != 0 && errno == ENOENT && wfsFolder.has_relative_path())
      wfsFolder = wfsFolder.parent_path();
    if (::access(wfsFolder.c_str(), W_OK | X_OK) == 0) return qvWriteFailure::Unknown;
    if (errno == EROFS) return qvWriteFailure::FileSystemReadOnly;
    if (errno == EACCES || errno == EPERM) return qvWriteFailure::FolderReadOnly;
  } catch (...) {
  }
  return qvWriteFailure::Unknown;
}

}  // namespace

qvWriteFailure QvWriteFailure::Get_eWhy(const fs::path& wfsWritten) noexcept {
  if (Get_bPastSizeLimit(wfsWritten)) return qvWriteFailure::FileSizeLimit;
  if (Get_bFull(wfsWritten)) return qvWriteFailure::DiskFull;
  return Get_eFolderAccess(wfsWritten);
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
    case qvWriteFailure::FolderReadOnly: return L"the folder is read-only";
    case qvWriteFailure::FileSystemReadOnly: return L"the file system is read-only";
    default: return L"";
  }
}
