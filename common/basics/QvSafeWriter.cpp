// Temporary-name writing and the final rename.
#include "basics/QvSafeWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "basics/QvFittedName.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace fs = std::filesystem;

namespace {

// What marks a temporary name, before the extension the writers choose their format by.
constexpr const char* kTempMark = ".~write";

// Pushes a file's (or a folder's) contents to the disk, so that a power loss after the rename
// finds the new file whole rather than a name pointing at blocks never written.
bool SyncToDisk(const fs::path& wfsPath, bool bFolder) {
  const int fd = ::open(wfsPath.c_str(), bFolder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return false;
  const bool bSynced = ::fsync(fd) == 0;
  ::close(fd);
  return bSynced;
}

// The temporaries of this thread's writers still open, innermost last: a writer opened on one of
// them joins it instead of writing a temporary of the temporary.
std::vector<fs::path>& OpenTemps() {
  thread_local std::vector<fs::path> s_vfsOpen;
  return s_vfsOpen;
}

// What waits for the end of this thread's outermost QvScopeFolderSyncs: the whole temporaries
// with the files they replace, in the order written, and the folders whose renames need a sync.
// A save writes a file a slide, and each writer asks whether its temporary already waits: the
// waiting temporaries are found by name (the normal form's text) in mapPendingAt, which gives
// each one's place in vPending, so that the question costs the same at the thousandth file as at
// the first.
struct qvFolderSyncs {
  unsigned nHeld = 0;
  std::vector<std::pair<fs::path, fs::path>> vPending;
  std::unordered_map<std::string, std::size_t> mapPendingAt;
  std::vector<fs::path> vfsFolders;
};
qvFolderSyncs& FolderSyncs() {
  thread_local qvFolderSyncs s_folderSyncs;
  return s_folderSyncs;
}

void SyncFolder(const fs::path& wfsFolder) {
  qvFolderSyncs& syncs = FolderSyncs();
  if (syncs.nHeld == 0) {
    SyncToDisk(wfsFolder, true);
  } else if (std::find(syncs.vfsFolders.begin(), syncs.vfsFolders.end(), wfsFolder) == syncs.vfsFolders.end()) {
    syncs.vfsFolders.push_back(wfsFolder);
  }
}

bool Get_bOpenTemp(const fs::path& wfsPath) {
  const std::vector<fs::path>& vfsOpen = OpenTemps();
  return std::find(vfsOpen.begin(), vfsOpen.end(), wfsPath.lexically_normal()) != vfsOpen.end();
}

std::vector<std::pair<fs::path, fs::path>>::iterator Find_Pending(const fs::path& wfsTempPath) {
  qvFolderSyncs& syncs = FolderSyncs();
  const auto it = syncs.mapPendingAt.find(wfsTempPath.lexically_normal().native());
  return it == syncs.mapPendingAt.end() ? syncs.vPending.end()
                                        : syncs.vPending.begin() + static_cast<std::ptrdiff_t>(it->second);
}

bool Get_bPendingTemp(const fs::path& wfsTempPath) { return Find_Pending(wfsTempPath) != FolderSyncs().vPending.end(); }

void Add_PendingTemp(const fs::path& wfsNormalTemp, const fs::path& wfsFile) {
  qvFolderSyncs& syncs = FolderSyncs();
  syncs.mapPendingAt[wfsNormalTemp.native()] = syncs.vPending.size();
  syncs.vPending.emplace_back(wfsNormalTemp, wfsFile);
}

// A file written twice in one scope (rare): the entries after it move up a place.
void Erase_PendingTemp(std::vector<std::pair<fs::path, fs::path>>::iterator itPending) {
  qvFolderSyncs& syncs = FolderSyncs();
  syncs.mapPendingAt.erase(itPending->first.native());
  for (auto it = syncs.vPending.erase(itPending); it != syncs.vPending.end(); ++it) --syncs.mapPendingAt[it->first.native()];
}

fs::path FolderOf(const fs::path& wfsPath) {
  return wfsPath.has_parent_path() ? wfsPath.parent_path().lexically_normal() : fs::path(".");
}

// One sync of each file system the files lie on: every file written is then on the disk, in one
// journal commit where a sync a file made one each.
void SyncFileSystems(const std::vector<std::pair<fs::path, fs::path>>& vPending) {
  std::vector<dev_t> vDevices;
  for (const auto& [wfsTemp, wfsFile] : vPending) {
    struct stat st {};
    if (::stat(wfsTemp.c_str(), &st) != 0 ||
        std::find(vDevices.begin(), vDevices.end(), st.st_dev) != vDevices.end())
      continue;
    vDevices.push_back(st.st_dev);
    const int fd = ::open(wfsTemp.c_str(), O_RDONLY);
    const bool bSynced = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!bSynced)
      QvSystemLog::Warning(L"Could not push the new " + QvUtf8::Decode(wfsFile.native()) + L" to the disk");
  }
}

// Each waiting file renamed over the one it replaces; the error of each, in order. Replacing a file
// frees the old one's blocks, which on a disk mounted with online discard takes milliseconds a file
// (a save of a hundred slides spent most of its time there): the renames run on a few threads, as
// they are independent of one another.
std::vector<std::error_code> RenameAll(const std::vector<std::pair<fs::path, fs::path>>& vPending) {
  std::vector<std::error_code> vec(vPending.size());
  const auto renameRange = [&](std::size_t ziBegin, std::size_t ziEnd) {
    for (std::size_t zi = ziBegin; zi < ziEnd; ++zi) fs::rename(vPending[zi].first, vPending[zi].second, vec[zi]);
  };
  constexpr std::size_t kFilesAThread = 16;
  const std::size_t nThreads =
      std::min<std::size_t>({8, std::max(1u, std::thread::hardware_concurrency()), vPending.size() / kFilesAThread});
  if (nThreads < 2) {
    renameRange(0, vPending.size());
    return vec;
  }
  std::vector<std::thread> vThreads;
  const std::size_t nEach = (vPending.size() + nThreads - 1) / nThreads;
  std::size_t ziNext = 0;
  for (; ziNext + nEach < vPending.size(); ziNext += nEach) {
    try {
      vThreads.emplace_back(renameRange, ziNext, ziNext + nEach);
    } catch (const std::system_error&) {
      renameRange(ziNext, ziNext + nEach);  // no thread to be had: this one does that share
    }
  }
  renameRange(ziNext, vPending.size());
  for (std::thread& thread : vThreads) thread.join();
  return vec;
}

}  // namespace

QvSafeWriter::QvSafeWriter(const std::wstring& wszPath) { Init(fs::path(QvUtf8::EncodeName(wszPath))); }

// A destructor never throws: out of memory while finishing (the writer's bookkeeping allocates),
// the new file is given up and the old one stays.
QvSafeWriter::~QvSafeWriter() {
  try {
    Finish();
  } catch (...) {
    m_bOpen = false;
    std::error_code ec;
    fs::remove(m_wfsTempPath, ec);
  }
}

// A long name's stem is cut (QvFittedName); an extension too long to keep beside the mark is left off.
fs::path QvSafeWriter::Get_wfsTempPath(const fs::path& wfsPath) {
  fs::path wfsTemp = wfsPath;
  const std::string szStem = wfsPath.stem().native();
  std::string szTail = kTempMark + wfsPath.extension().native();
  if (szStem.size() + szTail.size() > QV_NAME_MAX_BYTES && szTail.size() > QV_NAME_MAX_BYTES / 2) szTail = kTempMark;
  wfsTemp.replace_filename(QvFittedName(szStem, szTail));
  return wfsTemp;
}

bool QvSafeWriter::Get_bTempName(const fs::path& wfsPath) {
  const fs::path wfsName = wfsPath.filename();
  if (wfsName.extension() == kTempMark) return true;
  const std::string szStem = wfsName.stem().native();
  const std::size_t nMark = std::char_traits<char>::length(kTempMark);
  return szStem.size() > nMark && szStem.compare(szStem.size() - nMark, nMark, kTempMark) == 0;
}

unsigned QvSafeWriter::RemoveStaleTemps(const fs::path& wfsFolder) {
  unsigned nRemoved = 0;
  std::error_code ec;
  for (fs::directory_iterator it(wfsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& wfsFile = it->path();
    std::error_code ecFile;
    if (!Get_bTempName(wfsFile) || !fs::is_regular_file(fs::symlink_status(wfsFile, ecFile)) || Get_bOpenTemp(wfsFile) ||
        Get_bPendingTemp(wfsFile))
      continue;
    if (fs::remove(wfsFile, ecFile)) ++nRemoved;
  }
  return nRemoved;
}

bool QvSafeWriter::WriteFile(const fs::path& wfsPath, std::string_view svBytes, bool bMayBeEmpty) {
  QvSafeWriter writer(wfsPath);
  writer.m_bMayBeEmpty = bMayBeEmpty;
  {
    std::ofstream out(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    out.write(svBytes.data(), static_cast<std::streamsize>(svBytes.size()));
    out.flush();
    writer.m_bSuccess = static_cast<bool>(out);
  }
  return writer.Finish();
}

void QvSafeWriter::Init(const fs::path& wfsPath) {
  Leave();
  m_wfsPath = wfsPath;
  m_bSuccess = false;
  m_bFinished = false;
  m_bReplaced = false;
  m_bJoined = Get_bOpenTemp(wfsPath);
  if (m_bJoined) {
    m_wfsTempPath = wfsPath;
    return;
  }
  m_wfsTempPath = Get_wfsTempPath(wfsPath);
  // A file written again in the same scope: the newer content takes the place of the one waiting.
  const auto itPending = Find_Pending(m_wfsTempPath);
  if (itPending != FolderSyncs().vPending.end()) Erase_PendingTemp(itPending);
  // A temporary file left by an interrupted write was never the good file: start from nothing.
  std::error_code ec;
  fs::remove(m_wfsTempPath, ec);
  OpenTemps().push_back(m_wfsTempPath.lexically_normal());
  m_bOpen = true;
}

void QvSafeWriter::Leave() {
  if (!m_bOpen) return;
  m_bOpen = false;
  std::vector<fs::path>& vfsOpen = OpenTemps();
  const auto it = std::find(vfsOpen.rbegin(), vfsOpen.rend(), m_wfsTempPath.lexically_normal());
  if (it != vfsOpen.rend()) vfsOpen.erase(std::next(it).base());
}

bool QvSafeWriter::Finish() {
  if (m_bFinished) return m_bReplaced;
  m_bFinished = true;
  Leave();
  std::error_code ec;
  const bool bWritten = fs::is_regular_file(m_wfsTempPath, ec) && !ec &&
                        (m_bMayBeEmpty || (fs::file_size(m_wfsTempPath, ec) > 0 && !ec));
  if (m_bJoined) {
    // The outer writer syncs and renames; a failed part must not reach the file through it.
    m_bReplaced = m_bSuccess && bWritten;
    if (!m_bReplaced) fs::remove(m_wfsTempPath, ec);
    return m_bReplaced;
  }
  if (m_bSuccess && bWritten && FolderSyncs().nHeld > 0) {
    Add_PendingTemp(m_wfsTempPath.lexically_normal(), m_wfsPath);
    m_bReplaced = true;
    return true;
  }
  if (m_bSuccess && bWritten) {
    if (!SyncToDisk(m_wfsTempPath, false))
      QvSystemLog::Warning(L"Could not push the new " + QvUtf8::Decode(m_wfsPath.native()) + L" to the disk");
    fs::rename(m_wfsTempPath, m_wfsPath, ec);
    m_bReplaced = !ec;
    // The rename itself lives in the folder: sync it too, or a power loss may undo it.
    if (m_bReplaced) SyncFolder(FolderOf(m_wfsPath));
    if (ec)
      QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(m_wfsPath.native()) + L" in place: " +
                         QvUtf8::Decode(ec.message()));
  } else if (m_bSuccess) {
    QvSystemLog::Warning(L"A write reported success but left no content for " + QvUtf8::Decode(m_wfsPath.native()));
  }
  if (!m_bReplaced) fs::remove(m_wfsTempPath, ec);
  return m_bReplaced;
}

QvScopeFolderSyncs::QvScopeFolderSyncs() { ++FolderSyncs().nHeld; }

// Out of memory while putting the files in place, the files not yet renamed stay temporaries
// beside the old ones, which the next open of the folder removes.
QvScopeFolderSyncs::~QvScopeFolderSyncs() {
  try {
    Finish();
  } catch (...) {
  }
}

std::vector<fs::path> QvScopeFolderSyncs::Finish() {
  std::vector<fs::path> vfsFailed;
  if (m_bFinished) return vfsFailed;
  m_bFinished = true;
  qvFolderSyncs& syncs = FolderSyncs();
  if (--syncs.nHeld > 0) return vfsFailed;
  const std::vector<std::pair<fs::path, fs::path>> vPending = std::move(syncs.vPending);
  syncs.vPending.clear();
  syncs.mapPendingAt.clear();
  SyncFileSystems(vPending);
  const std::vector<std::error_code> vecRenamed = RenameAll(vPending);
  for (std::size_t zi = 0; zi < vPending.size(); ++zi) {
    const auto& [wfsTemp, wfsFile] = vPending[zi];
    std::error_code ec = vecRenamed[zi];
    if (!ec) {
      const fs::path wfsFolder = FolderOf(wfsFile);
      if (std::find(syncs.vfsFolders.begin(), syncs.vfsFolders.end(), wfsFolder) == syncs.vfsFolders.end())
        syncs.vfsFolders.push_back(wfsFolder);
      continue;
    }
    QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(wfsFile.native()) + L" in place: " +
                       QvUtf8::Decode(ec.message()));
    fs::remove(wfsTemp, ec);
    vfsFailed.push_back(wfsFile);
  }
  for (const fs::path& wfsFolder : syncs.vfsFolders) SyncToDisk(wfsFolder, true);
  syncs.vfsFolders.clear();
  return vfsFailed;
}

std::size_t QvScopeFolderSyncs::Get_nFoldersPending() { return FolderSyncs().vfsFolders.size(); }

std::size_t QvScopeFolderSyncs::Get_nFilesPending() { return FolderSyncs().vPending.size(); }
