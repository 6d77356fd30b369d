// The walk down a lesson's folders by descriptors, and the changes made relative to them.
#include "basics/QvFolderDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <utility>

#include "basics/QvLessonBounds.h"

namespace fs = std::filesystem;

namespace {

// Reads errno at the moment of the call, so it must come straight after the failed call, before
// another one can overwrite the value.
std::error_code Errno() { return {errno, std::generic_category()}; }

// A way out met on the way down: a link is told by ELOOP (what O_NOFOLLOW gives for one), a mount
// by EXDEV, "..": by EXDEV too (it climbs to whatever holds the folder).
std::error_code WayOut(bool bLink) {
  return std::make_error_code(bLink ? std::errc::too_many_symbolic_link_levels : std::errc::cross_device_link);
}

// The mount of an open folder: its id where the kernel gives one (5.8 on), else its device, the two
// kept apart.
std::uint64_t Get_nMount(int iDescriptor, bool* pbMountRoot) {
  struct statx stx {};
  *pbMountRoot = false;
  // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so no name is looked up
  // again. On failure the answer is 0 and the mount-root flag stays false.
  if (::statx(iDescriptor, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) != 0) return 0;
  *pbMountRoot = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  if (stx.stx_mask & STATX_MNT_ID) return stx.stx_mnt_id;
  // The top bit marks a number built from the device: device 8:1 gives 0x8000000800000001, which
  // no small mount id can equal.
  return (std::uint64_t{1} << 63) | (std::uint64_t{stx.stx_dev_major} << 32) | stx.stx_dev_minor;
}

// O_NOFOLLOW is left out on purpose: the top folder may be reached through a link, and OpenChild
// adds the flag for the parts below.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

QvFolderDescriptor::~QvFolderDescriptor() {
  if (m_iDescriptor >= 0) ::close(m_iDescriptor);
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps one owner.
QvFolderDescriptor::QvFolderDescriptor(QvFolderDescriptor&& other) noexcept
    : m_iDescriptor(std::exchange(other.m_iDescriptor, -1)),
      m_fsPath(std::move(other.m_fsPath)),
      m_nMount(other.m_nMount) {}

QvFolderDescriptor& QvFolderDescriptor::operator=(QvFolderDescriptor&& other) noexcept {
  // Without this test, a self-assignment would close the descriptor and lose it.
  if (this == &other) return *this;
  if (m_iDescriptor >= 0) ::close(m_iDescriptor);
  m_iDescriptor = std::exchange(other.m_iDescriptor, -1);
  m_fsPath = std::move(other.m_fsPath);
  m_nMount = other.m_nMount;
  return *this;
}

bool QvFolderDescriptor::Get_bWayOut(const std::error_code& ec) {
  return ec == std::errc::too_many_symbolic_link_levels || ec == std::errc::cross_device_link;
}

QvFolderDescriptor QvFolderDescriptor::Open(const fs::path& fsFolder, std::error_code& ec, bool bMake) {
  ec.clear();
  std::error_code ecAbsolute;
  // The words of the path, not made normal: ".." among them climbs out whatever it climbs through.
  std::vector<fs::path> vfsParts;
  for (const fs::path& fsPart : fs::absolute(fsFolder, ecAbsolute))
    if (!fsPart.empty() && fsPart != ".") vfsParts.push_back(fsPart);
  fs::path fsAbsolute;
  for (const fs::path& fsPart : vfsParts) fsAbsolute /= fsPart;
  // For "/home/u/A.lesson/media/x" this is "/home/u/A.lesson", four parts with the root "/"
  // counted, so the walk below starts at "media". The last part is not looked at: the path of a
  // lesson's folder itself counts as outside and is opened as named.
  const fs::path fsLesson = QvLessonBounds::Get_fsLessonOf(fsAbsolute);
  const std::size_t nLesson = static_cast<std::size_t>(std::distance(fsLesson.begin(), fsLesson.end()));
  const fs::path fsTop = fsLesson.empty() ? fsAbsolute : fsLesson;
  // A failure here is dropped because the open below reports it. Inside a lesson, the lesson's own
  // folder is not made, even with bMake: if it is missing, the open fails.
  if (bMake && fsLesson.empty()) fs::create_directories(fsTop, ecAbsolute);
  const int iTop = ::open(fsTop.c_str(), kFolderFlags);
  if (iTop < 0) {
    ec = Errno();
    return {};
  }
  bool bMountRoot = false;
  // The mount-root flag is not tested for the top folder, since a lesson may itself be where a
  // file system is mounted.
  QvFolderDescriptor folder(iTop, fsTop, Get_nMount(iTop, &bMountRoot));
  for (std::size_t zi = fsLesson.empty() ? vfsParts.size() : nLesson; zi < vfsParts.size(); ++zi) {
    // The child is opened from the parent's descriptor before the assignment closes the parent, so
    // just one folder of the walk stays open.
    folder = folder.OpenChild(vfsParts[zi].native(), ec, bMake);
    if (ec) return {};
  }
  return folder;
}

QvFolderDescriptor QvFolderDescriptor::OpenParent(const fs::path& fsPath, std::error_code& ec, bool bMake) {
  // A bare name such as "a.wav" has no parent path; its folder is the current one.
  const fs::path fsParent = fsPath.has_parent_path() ? fsPath.parent_path() : fs::path(".");
  return Open(fsParent, ec, bMake);
}

QvFolderDescriptor QvFolderDescriptor::OpenChild(const std::string& szName, std::error_code& ec, bool bMake) const {
  ec.clear();
  // O_NOFOLLOW would not stop "..", which is a real folder entry and not a link.
  if (szName == "..") {
    ec = WayOut(false);
    return {};
  }
  int iChild = ::openat(m_iDescriptor, szName.c_str(), kFolderFlags | O_NOFOLLOW);
  if (iChild < 0 && errno == ENOENT && bMake) {
    // EEXIST means the name appeared since the first open. The second open then decides, under the
    // same flags, whether it is a folder that may be entered.
    if (::mkdirat(m_iDescriptor, szName.c_str(), 0777) != 0 && errno != EEXIST) {
      ec = Errno();
      return {};
    }
    iChild = ::openat(m_iDescriptor, szName.c_str(), kFolderFlags | O_NOFOLLOW);
  }
  if (iChild < 0) {
    // A link opened with O_DIRECTORY answers "not a folder": told apart from a file by a look at it.
    // A folder at the look was something else at the open: swapped meanwhile, as a link out and
    // back is, and refused alike.
    const std::error_code ecOpen = Errno();
    const qvKind eNow = Get_eKind(szName);
    ec = eNow == kLink || (eNow == kFolder && ecOpen == std::errc::not_a_directory) ? WayOut(true) : ecOpen;
    return {};
  }
  bool bMountRoot = false;
  QvFolderDescriptor child(iChild, m_fsPath / szName, Get_nMount(iChild, &bMountRoot));
  // Each child is compared with its parent, which keeps the whole walk on the mount it began on.
  // On refusal the child's destructor closes its descriptor.
  if (bMountRoot || child.m_nMount != m_nMount) {
    ec = WayOut(false);
    return {};
  }
  return child;
}

fs::path QvFolderDescriptor::Get_fsThrough(const std::string& szName) const {
  static const bool s_bProc = ::access("/proc/self/fd", X_OK) == 0;
  if (!s_bProc || m_iDescriptor < 0) return m_fsPath / szName;
  // Such a path holds only while this object stays open, and only within this process.
  return fs::path("/proc/self/fd") / std::to_string(m_iDescriptor) / szName;
}

QvFolderDescriptor::qvKind QvFolderDescriptor::Get_eKind(const std::string& szName, std::uintmax_t* pnSize) const {
  struct stat st {};
  // Any failure of the look counts as absent, and *pnSize is then left as it was.
  if (::fstatat(m_iDescriptor, szName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return kAbsent;
  if (pnSize) *pnSize = static_cast<std::uintmax_t>(st.st_size);
  if (S_ISREG(st.st_mode)) return kFile;
  if (S_ISDIR(st.st_mode)) return kFolder;
  if (S_ISLNK(st.st_mode)) return kLink;
  return kOther;
}

std::vector<std::string> QvFolderDescriptor::Get_vszNames(std::error_code& ec) const {
  ec.clear();
  // Opening "." anew, rather than duplicating the descriptor, gives each listing its own read
  // position, so every call starts at the first entry.
  std::vector<std::string> vszNames;
  // The listing reads its own descriptor: closedir closes it, and this folder stays open.
  const int iList = ::openat(m_iDescriptor, ".", kFolderFlags);
  DIR* const pDir = iList >= 0 ? ::fdopendir(iList) : nullptr;
  if (!pDir) {
    ec = Errno();
    // A failed fdopendir does not take the descriptor over, so it is closed here, after errno has
    // been read.
    if (iList >= 0) ::close(iList);
    return vszNames;
  }
  while (const dirent* pEntry = ::readdir(pDir)) {
    const std::string szName = pEntry->d_name;
    if (szName != "." && szName != "..") vszNames.push_back(szName);
  }
  ::closedir(pDir);
  return vszNames;
}

int QvFolderDescriptor::Create(const std::string& szName, std::error_code& ec) const {
  ec.clear();
  // O_EXCL makes an existing entry of any kind, even a dangling link, fail with EEXIST. The caller
  // owns the returned descriptor and must close it.
  const int iFile = ::openat(m_iDescriptor, szName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (iFile < 0) ec = Errno();
  return iFile;
}

bool QvFolderDescriptor::Remove(const std::string& szName, std::error_code& ec) const {
  ec.clear();
  const qvKind eKind = Get_eKind(szName);
  // False with a clear ec means nothing was there; false with ec set means the removal failed.
  if (eKind == kAbsent) return false;
  if (::unlinkat(m_iDescriptor, szName.c_str(), eKind == kFolder ? AT_REMOVEDIR : 0) != 0) {
    ec = Errno();
    return false;
  }
  return true;
}

std::uintmax_t QvFolderDescriptor::RemoveAll(const std::string& szName, std::error_code& ec) const {
  ec.clear();
  if (Get_eKind(szName) != kFolder) return Remove(szName, ec) ? 1 : 0;
  // OpenChild refuses a folder mounted at this name, so nothing below it is touched.
  const QvFolderDescriptor child = OpenChild(szName, ec);
  if (ec) return 0;
  std::uintmax_t nRemoved = 0;
  // The names are collected before the first removal, so deleting does not disturb the listing. A
  // failed listing gives no names and is caught by the test after the loop.
  for (const std::string& szEntry : child.Get_vszNames(ec)) {
    if (ec) return nRemoved;
    nRemoved += child.RemoveAll(szEntry, ec);
    if (ec) return nRemoved;
  }
  if (ec) return nRemoved;
  // The folder goes last, as it must be empty by then. A folder holding two files counts 3.
  return nRemoved + (Remove(szName, ec) ? 1 : 0);
}

void QvFolderDescriptor::Rename(const std::string& szFrom, const QvFolderDescriptor& to, const std::string& szTo,
                                std::error_code& ec) const {
  ec.clear();
  // An existing file at szTo is replaced in one step. Nothing is copied: between two mounts the
  // rename fails with EXDEV.
  if (::renameat(m_iDescriptor, szFrom.c_str(), to.m_iDescriptor, szTo.c_str()) != 0) ec = Errno();
}

bool QvFolderDescriptor::Sync() const { return m_iDescriptor >= 0 && ::fsync(m_iDescriptor) == 0; }

bool QvFolderDescriptor::SyncFileSystem() const { return m_iDescriptor >= 0 && ::syncfs(m_iDescriptor) == 0; }

bool QvFolderDescriptor::Get_bSame(const QvFolderDescriptor& other) const {
  struct stat st {}, stOther {};
  // An inode number is unique only within its device, so both are compared. An object without an
  // open folder fails fstat and equals nothing, not even another such object.
  return ::fstat(m_iDescriptor, &st) == 0 && ::fstat(other.m_iDescriptor, &stOther) == 0 && st.st_dev == stOther.st_dev &&
         st.st_ino == stOther.st_ino;
}
