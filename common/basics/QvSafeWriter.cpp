// Temporary-name writing and the final rename.
//
// Sections:
// ---- The save's bookkeeping ----
// ---- One file ----
// ---- A save's files together ----
// ---- Recovery ----
#include "basics/QvSafeWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fstream>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "basics/QvFittedName.h"
#include "basics/QvFolderDescriptor.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "basics/QvWriteFailure.h"

namespace fs = std::filesystem;

// ---- The save's bookkeeping ----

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

// The same for a file of a held folder, never through a link planted at its name.
bool SyncToDisk(const QvFolderDescriptor& folder, const fs::path& wfsName) {
  const int fd = ::openat(folder.Get_iDescriptor(), wfsName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bSynced = ::fsync(fd) == 0;
  ::close(fd);
  return bSynced;
}

using qvFolderPtr = std::shared_ptr<const QvFolderDescriptor>;

std::atomic<std::uint64_t> s_nPlaced{0};
std::atomic<std::size_t> s_nUnderWay{0};

// Set while this thread writes a change's list of renames: the change's bookkeeping, not one of the
// files it puts in place.
thread_local bool t_bListWrite = false;

void EndUnderWay(bool& bUnderWay) noexcept {
  if (std::exchange(bUnderWay, false)) --s_nUnderWay;
}

// A file written whole and waiting for its rename: its temporary (the normal form of its path),
// the file, and the folder both lie in, held since the writer opened, with the two names in it
// (made when the file is added: the renames and the removals allocate nothing).
struct qvPendingFile {
  fs::path first;
  fs::path second;
  qvFolderPtr spFolder;
  std::string szTempName;
  std::string szFileName;
};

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
  std::vector<qvPendingFile> vPending;
  std::unordered_map<std::string, std::size_t> mapPendingAt;
  std::vector<fs::path> vfsFolders;
  // The folder whose list of renames makes the outermost scope's files one change (none: each
  // file on its own), and whether a scope gave the files up.
  fs::path wfsChangeFolder;
  bool bAbandoned = false;
  // The folders the scope's writers opened, by the normal form of their paths: the files of one
  // folder share its descriptor, so that a save of a thousand slides holds two descriptors and
  // not a thousand (a desktop's limit a process is 1024). Let go at the outermost end.
  std::unordered_map<std::string, qvFolderPtr> mapFolders;
};
qvFolderSyncs& FolderSyncs() {
  thread_local qvFolderSyncs s_folderSyncs;
  return s_folderSyncs;
}

std::string FolderKey(const fs::path& wfsPath) {
  return (wfsPath.has_parent_path() ? wfsPath.parent_path() : fs::path(".")).lexically_normal().native();
}

bool Get_bOpenTemp(const fs::path& wfsPath) {
  const std::vector<fs::path>& vfsOpen = OpenTemps();
  return std::find(vfsOpen.begin(), vfsOpen.end(), wfsPath.lexically_normal()) != vfsOpen.end();
}

std::vector<qvPendingFile>::iterator Find_Pending(const fs::path& wfsTempPath) {
  qvFolderSyncs& syncs = FolderSyncs();
  const auto it = syncs.mapPendingAt.find(wfsTempPath.lexically_normal().native());
  return it == syncs.mapPendingAt.end() ? syncs.vPending.end()
                                        : syncs.vPending.begin() + static_cast<std::ptrdiff_t>(it->second);
}

bool Get_bPendingTemp(const fs::path& wfsTempPath) { return Find_Pending(wfsTempPath) != FolderSyncs().vPending.end(); }

// Out of memory half-way, neither the list nor the map keeps the file: a name left in the map
// would point at the next file's place.
void Add_PendingTemp(const fs::path& wfsNormalTemp, const fs::path& wfsFile, const qvFolderPtr& spFolder) {
  qvFolderSyncs& syncs = FolderSyncs();
  syncs.vPending.push_back({wfsNormalTemp, wfsFile, spFolder, wfsNormalTemp.filename(), wfsFile.filename()});
  try {
    syncs.mapPendingAt[wfsNormalTemp.native()] = syncs.vPending.size() - 1;
  } catch (...) {
    syncs.vPending.pop_back();
    throw;
  }
}

// A file written twice in one scope (rare): the entries after it move up a place.
void Erase_PendingTemp(std::vector<qvPendingFile>::iterator itPending) {
  qvFolderSyncs& syncs = FolderSyncs();
  syncs.mapPendingAt.erase(itPending->first.native());
  for (auto it = syncs.vPending.erase(itPending); it != syncs.vPending.end(); ++it) --syncs.mapPendingAt[it->first.native()];
}

// The folders a change's renames fall in, each once and in the order first met: each is synced
// once. A change of a rename a folder meets as many folders as files, and looking each one up in
// the list made the change's end grow with the square of its files. Each writer holds a
// descriptor of its own: a folder is known by its device and node.
class QvFoldersMet {
public:
  void Add(const fs::path& wfsFolder) {
    if (m_setMet.insert(wfsFolder.native()).second) m_vfsFolders.push_back(wfsFolder);
  }
  void Add(const qvFolderPtr& spFolder) {
    struct stat st {};
    if (!spFolder || ::fstat(spFolder->Get_iDescriptor(), &st) != 0) return;
    if (m_setMet.insert(std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino)).second)
      m_vspFolders.push_back(spFolder);
  }
  void Reserve(std::size_t nFolders) {
    m_setMet.reserve(nFolders);
    m_vfsFolders.reserve(nFolders);
    m_vspFolders.reserve(nFolders);
  }
  void SyncAll() const {
    for (const fs::path& wfsFolder : m_vfsFolders) SyncToDisk(wfsFolder, true);
    for (const qvFolderPtr& spFolder : m_vspFolders) spFolder->Sync();
  }

private:
  std::unordered_set<std::string> m_setMet;
  std::vector<fs::path> m_vfsFolders;
  std::vector<qvFolderPtr> m_vspFolders;
};

// One sync of each file system the files lie on: every file written is then on the disk, in one
// journal commit where a sync a file made one each.
void SyncFileSystems(const std::vector<qvPendingFile>& vPending) {
  std::vector<dev_t> vDevices;
  for (const qvPendingFile& pending : vPending) {
    struct stat st {};
    if (::fstat(pending.spFolder->Get_iDescriptor(), &st) != 0 ||
        std::find(vDevices.begin(), vDevices.end(), st.st_dev) != vDevices.end())
      continue;
    vDevices.push_back(st.st_dev);
    if (!pending.spFolder->SyncFileSystem())
      QvSystemLog::Warning(L"Could not push the new " + QvUtf8::Decode(pending.second.native()) + L" to the disk");
  }
}

// Each waiting file renamed over the one it replaces, the error of each in vec (sized by the
// caller). Replacing a file frees the old one's blocks, which on a disk mounted with online
// discard takes milliseconds a file (a save of a hundred slides spent most of its time there): the
// renames run on a few threads, as they are independent of one another. Never throws: it runs
// after the list of renames is on the disk, and a thread that cannot be had leaves its share to
// this one.
void RenameAll(const std::vector<qvPendingFile>& vPending, std::vector<std::error_code>& vec) noexcept {
  const auto renameRange = [&](std::size_t ziBegin, std::size_t ziEnd) {
    for (std::size_t zi = ziBegin; zi < ziEnd; ++zi) {
      const qvPendingFile& pending = vPending[zi];
      pending.spFolder->Rename(pending.szTempName, *pending.spFolder, pending.szFileName, vec[zi]);
    }
  };
  constexpr std::size_t kFilesAThread = 16;
  const std::size_t nThreads =
      std::min<std::size_t>({8, std::max(1u, std::thread::hardware_concurrency()), vPending.size() / kFilesAThread});
  std::vector<std::thread> vThreads;
  std::size_t ziNext = 0;
  if (nThreads >= 2) {
    const std::size_t nEach = (vPending.size() + nThreads - 1) / nThreads;
    for (; ziNext + nEach < vPending.size(); ziNext += nEach) {
      try {
        vThreads.emplace_back(renameRange, ziNext, ziNext + nEach);
      } catch (...) {
        renameRange(ziNext, ziNext + nEach);  // no thread to be had: this one does that share
      }
    }
  }
  renameRange(ziNext, vPending.size());
  for (std::thread& thread : vThreads) thread.join();
}

// Removes the temporaries of the waiting files: a change given up. Never throws.
void RemovePending(const std::vector<qvPendingFile>& vPending) noexcept {
  for (const qvPendingFile& pending : vPending) {
    std::error_code ec;
    pending.spFolder->Remove(pending.szTempName, ec);
  }
}

// Removes the entry of that name in the folder, reached as the writer reaches it. Never throws.
void RemoveIn(const fs::path& wfsFolder, const char* szName) noexcept {
  try {
    std::error_code ec;
    const QvFolderDescriptor folder = QvFolderDescriptor::Open(wfsFolder, ec);
    if (folder.Get_bOpen()) folder.Remove(szName, ec);
  } catch (...) {
  }
}

// The list of the renames a change still has to do, in the folder the change is of: a first line
// that says what the file is, then each rename as the temporary's and the file's names below the
// folder, each ended by a NUL (a name may hold a line break, never a NUL).
constexpr const char* kChangeListName = "index.~save";
// The same as a name a folder's descriptor takes, made once: its removal after the renames
// allocates nothing.
const std::string s_szChangeListName = kChangeListName;
constexpr std::string_view kChangeListHead = "renames of a save\n";
constexpr std::uintmax_t kMaxChangeListBytes = 64u << 20;

// A rename a list may name: this writer's temporary of the file onto that file, in a folder at or
// below the list's, named without "." or ".." parts.
bool Get_bListable(const fs::path& wfsTemp, const fs::path& wfsFile) {
  if (wfsTemp.empty() || wfsFile.empty() || !wfsTemp.is_relative() || !wfsFile.is_relative()) return false;
  for (const fs::path& wfsPart : wfsFile)
    if (wfsPart == "." || wfsPart == ".." || wfsPart.empty()) return false;
  return !QvSafeWriter::Get_bTempName(wfsFile) && QvSafeWriter::Get_wfsTempPath(wfsFile) == wfsTemp;
}

// The list written whole (its own temporary synced and renamed, its folder synced); false when the
// disk did not take it. Renames out of the folder are not listed: they are done as before.
bool Write_ChangeList(const fs::path& wfsFolder, const std::vector<qvPendingFile>& vPending) {
  std::string szList(kChangeListHead);
  for (const qvPendingFile& pending : vPending) {
    const fs::path wfsTempPart = pending.first.lexically_normal().lexically_relative(wfsFolder);
    const fs::path wfsFilePart = pending.second.lexically_normal().lexically_relative(wfsFolder);
    if (!Get_bListable(wfsTempPart, wfsFilePart)) continue;
    szList.append(wfsTempPart.native()).push_back('\0');
    szList.append(wfsFilePart.native()).push_back('\0');
  }
  t_bListWrite = true;
  struct qvListWritten {
    ~qvListWritten() { t_bListWrite = false; }
  } listWritten;
  return QvSafeWriter::WriteFile(wfsFolder / kChangeListName, szList);
}

}  // namespace

// ---- One file ----

QvSafeWriter::QvSafeWriter(const std::wstring& wszPath) { Init(fs::path(QvUtf8::EncodeName(wszPath))); }

// A destructor never throws: out of memory while finishing (the writer's bookkeeping allocates),
// the new file is given up and the old one stays.
QvSafeWriter::~QvSafeWriter() {
  try {
    Finish();
  } catch (...) {
  }
}

// A long name's stem is cut (QvFittedName); an extension too long to keep beside the mark is left off.
fs::path QvSafeWriter::Get_wfsTempPath(const fs::path& wfsPath) {
  const std::string szStem = wfsPath.stem().native();
  std::string szTail = kTempMark + wfsPath.extension().native();
  if (szStem.size() + szTail.size() > QV_NAME_MAX_BYTES && szTail.size() > QV_NAME_MAX_BYTES / 2) szTail = kTempMark;
  // Built as the folder and a name, not with replace_filename: libstdc++'s frees a pointer never
  // set when one of its allocations fails, which ended a save that ran out of memory.
  return wfsPath.parent_path() / QvFittedName(szStem, szTail);
}

bool QvSafeWriter::Get_bTempName(const fs::path& wfsPath) {
  const fs::path wfsName = wfsPath.filename();
  if (wfsName.extension() == kTempMark) return true;
  const std::string szStem = wfsName.stem().native();
  const std::size_t nMark = std::char_traits<char>::length(kTempMark);
  return szStem.size() > nMark && szStem.compare(szStem.size() - nMark, nMark, kTempMark) == 0;
}

// The folder is listed and its files removed through one descriptor: a folder swapped for a link
// after the listing began lists and loses nothing outside.
unsigned QvSafeWriter::RemoveStaleTemps(const fs::path& wfsFolder) {
  unsigned nRemoved = 0;
  std::error_code ec;
  const QvFolderDescriptor folder = QvFolderDescriptor::Open(wfsFolder, ec);
  if (QvFolderDescriptor::Get_bWayOut(ec)) {
    // A folder of the lesson that is a link or a mount shows someone else's files: they stay, and
    // the operation's alert names the way out where such a file is there.
    for (fs::directory_iterator it(wfsFolder, ec), end; !ec && it != end; it.increment(ec))
      if (Get_bTempName(it->path())) QvLessonBounds::Get_bMayChange(it->path());
    return 0;
  }
  for (const std::string& szName : folder.Get_vszNames(ec)) {
    const fs::path wfsFile = wfsFolder / szName;
    if (!Get_bTempName(wfsFile) || folder.Get_eKind(szName) != QvFolderDescriptor::kFile || Get_bOpenTemp(wfsFile) ||
        Get_bPendingTemp(wfsFile) || !QvLessonBounds::Get_bMayChange(wfsFile))
      continue;
    std::error_code ecFile;
    if (folder.Remove(szName, ecFile)) ++nRemoved;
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

bool QvSafeWriter::Get_bFileHolds(const fs::path& wfsPath, std::string_view svBytes) {
  const fs::path wfsTemp = Get_wfsTempPath(wfsPath);
  if (Get_bOpenTemp(wfsPath) || Get_bOpenTemp(wfsTemp) || Get_bPendingTemp(wfsTemp)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(wfsPath, ec) || ec || fs::file_size(wfsPath, ec) != svBytes.size() || ec) return false;
  std::ifstream in(wfsPath, std::ios::binary);
  std::string szHeld(svBytes.size(), '\0');
  // One byte more than expected is asked for: a file grown since its size was read is not the same.
  in.read(szHeld.data(), static_cast<std::streamsize>(szHeld.size()));
  return static_cast<std::size_t>(in.gcount()) == svBytes.size() && in.peek() == std::ifstream::traits_type::eof() &&
         std::string_view(szHeld) == svBytes;
}

void QvSafeWriter::Init(const fs::path& wfsPath) {
  Leave();
  EndUnderWay(m_bUnderWay);
  m_wfsPath = wfsPath;
  m_bSuccess = m_bFinished = m_bReplaced = m_bRefused = false;
  m_bJoined = Get_bOpenTemp(wfsPath);
  if (m_bJoined) {
    m_wfsTempPath = wfsPath;
    m_wfsWritePath = wfsPath;
    m_spFolder.reset();
    return;
  }
  m_wfsTempPath = Get_wfsTempPath(wfsPath);
  m_szTempName = m_wfsTempPath.filename();
  m_spFolder.reset();
  // Nothing is written where a lesson's link or mounted folder leads, nor at a temporary planted as a
  // link: the writer writes nowhere (its path is empty, which every writer fails to open).
  m_bRefused =
      wfsPath.empty() || !QvLessonBounds::Get_bMayChange(wfsPath) || !QvLessonBounds::Get_bMayChange(m_wfsTempPath);
  // The folder is held from here to the rename; one swapped for a link since the question above is
  // refused alike (asked again, the question notes it for the operation's alert).
  std::error_code ec;
  QvFolderDescriptor folder;
  qvFolderSyncs& syncs = FolderSyncs();
  const std::string szFolder = syncs.nHeld > 0 ? FolderKey(wfsPath) : std::string();
  const auto itShared = syncs.mapFolders.find(szFolder);
  if (itShared != syncs.mapFolders.end()) m_spFolder = itShared->second;
  if (!m_bRefused && !m_spFolder) folder = QvFolderDescriptor::OpenParent(wfsPath, ec);
  if (!m_bRefused && QvFolderDescriptor::Get_bWayOut(ec)) {
    QvLessonBounds::Get_bMayChange(wfsPath);
    m_bRefused = true;
  }
  if (m_bRefused) {
    m_wfsTempPath.clear();
    m_wfsWritePath.clear();
    m_spFolder.reset();
    return;
  }
  // A file written again in the same scope: the newer content takes the place of the one waiting.
  const auto itPending = Find_Pending(m_wfsTempPath);
  if (itPending != FolderSyncs().vPending.end()) Erase_PendingTemp(itPending);
  // A folder not there (or a file in its place): the caller's write fails on its own, and nothing is
  // renamed. One swapped for a link while it was opened was refused above.
  m_wfsWritePath = m_wfsTempPath;
  if (folder.Get_bOpen()) {
    m_spFolder = std::make_shared<const QvFolderDescriptor>(std::move(folder));
    if (syncs.nHeld > 0) syncs.mapFolders.emplace(szFolder, m_spFolder);
  }
  if (m_spFolder) {
    // A temporary file left by an interrupted write was never the good file: start from nothing.
    m_spFolder->Remove(m_wfsTempPath.filename(), ec);
    m_wfsWritePath = m_spFolder->Get_fsThrough(m_wfsTempPath.filename());
  }
  m_wfsOpenTemp = m_wfsTempPath.lexically_normal();
  OpenTemps().push_back(m_wfsOpenTemp);
  if (!std::exchange(m_bUnderWay, true)) ++s_nUnderWay;
  // A kind's own writer called on the write path joins this writer.
  OpenTemps().push_back(m_wfsWritePath.lexically_normal());
  m_bOpen = true;
}

// Allocates nothing (the name looked for was made when the writer opened), so never throws.
void QvSafeWriter::Leave() noexcept {
  if (!m_bOpen) return;
  m_bOpen = false;
  std::vector<fs::path>& vfsOpen = OpenTemps();
  // The writer's two names are the last two it pushed.
  const auto it = std::find(vfsOpen.rbegin(), vfsOpen.rend(), m_wfsOpenTemp);
  if (it != vfsOpen.rend()) {
    const auto itBase = std::next(it).base();
    vfsOpen.erase(itBase, std::min(itBase + 2, vfsOpen.end()));
  }
}

bool QvSafeWriter::Get_bTempWritten() const {
  std::error_code ec;
  if (!m_spFolder)
    return m_bJoined && fs::is_regular_file(m_wfsTempPath, ec) && !ec &&
           (m_bMayBeEmpty || (fs::file_size(m_wfsTempPath, ec) > 0 && !ec));
  std::uintmax_t nSize = 0;
  return m_spFolder->Get_eKind(m_wfsTempPath.filename(), &nSize) == QvFolderDescriptor::kFile &&
         (m_bMayBeEmpty || nSize > 0);
}

void QvSafeWriter::RemoveTemp() noexcept {
  std::error_code ec;
  if (m_spFolder) m_spFolder->Remove(m_szTempName, ec);
  else if (m_bJoined) fs::remove(m_wfsTempPath, ec);
}

// Out of memory in the bookkeeping (the wait for the scope's end, the log's line), the new file is
// given up before the std::bad_alloc goes on: no temporary outlives a write that did not land.
bool QvSafeWriter::Finish() {
  if (m_bFinished) return m_bReplaced;
  m_bFinished = true;
  Leave();
  try {
    Finish_Write();
  } catch (...) {
    m_bReplaced = false;
    RemoveTemp();
    EndUnderWay(m_bUnderWay);
    throw;
  }
  EndUnderWay(m_bUnderWay);
  return m_bReplaced;
}

bool QvSafeWriter::Finish_Write() {
  if (m_bRefused) return false;
  std::error_code ec;
  // A folder the caller made for the file after the writer opened.
  if (!m_spFolder && !m_bJoined) {
    QvFolderDescriptor folder = QvFolderDescriptor::OpenParent(m_wfsPath, ec);
    if (folder.Get_bOpen()) m_spFolder = std::make_shared<const QvFolderDescriptor>(std::move(folder));
  }
  const bool bWritten = Get_bTempWritten();
  if (m_bJoined) {
    // The outer writer syncs and renames; a failed part must not reach the file through it.
    m_bReplaced = m_bSuccess && bWritten;
    if (!m_bReplaced) QvWriteFailure::Note(m_wfsTempPath);
    if (!m_bReplaced) RemoveTemp();
    return m_bReplaced;
  }
  if (m_bSuccess && bWritten && FolderSyncs().nHeld > 0) {
    Add_PendingTemp(m_wfsTempPath.lexically_normal(), m_wfsPath, m_spFolder);
    m_bReplaced = true;
    return true;
  }
  if (m_bSuccess && bWritten) {
    if (!SyncToDisk(*m_spFolder, m_wfsTempPath.filename()))
      QvSystemLog::Warning(L"Could not push the new " + QvUtf8::Decode(m_wfsPath.native()) + L" to the disk");
    m_spFolder->Rename(m_wfsTempPath.filename(), *m_spFolder, m_wfsPath.filename(), ec);
    m_bReplaced = !ec;
    if (m_bReplaced && !t_bListWrite) ++s_nPlaced;
    // The rename itself lives in the folder: sync it too, or a power loss may undo it.
    if (m_bReplaced) m_spFolder->Sync();
    if (ec)
      QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(m_wfsPath.native()) + L" in place: " +
                         QvUtf8::Decode(ec.message()));
  } else if (m_bSuccess) {
    QvSystemLog::Warning(L"A write reported success but left no content for " + QvUtf8::Decode(m_wfsPath.native()));
  }
  // Why is looked for while what the write left is still there (a file as long as the size limit).
  if (!m_bReplaced) QvWriteFailure::Note(m_wfsWritePath);
  if (!m_bReplaced) RemoveTemp();
  return m_bReplaced;
}

// ---- A save's files together ----

QvScopeFolderSyncs::QvScopeFolderSyncs() : m_nUncaught(std::uncaught_exceptions()) {
  if (FolderSyncs().nHeld++ == 0) ++s_nUnderWay;
}

QvScopeFolderSyncs::QvScopeFolderSyncs(const fs::path& wfsChangeFolder) : QvScopeFolderSyncs() {
  qvFolderSyncs& syncs = FolderSyncs();
  if (syncs.nHeld != 1 || wfsChangeFolder.empty()) return;
  syncs.wfsChangeFolder = wfsChangeFolder.lexically_normal();
  // A list still there was done or given up by the open before: it must not name this change's
  // temporaries should this one be cut off before its own list.
  RemoveIn(syncs.wfsChangeFolder, kChangeListName);
}

// Left by an exception, the scope gives its files up: what threw is a write of the same change,
// and the old files must stay whole beside one another.
QvScopeFolderSyncs::~QvScopeFolderSyncs() {
  if (m_bFinished) return;
  if (std::uncaught_exceptions() > m_nUncaught) {
    Abandon();
    return;
  }
  try {
    Finish();
  } catch (...) {
  }
}

void QvScopeFolderSyncs::Abandon() noexcept {
  qvFolderSyncs& syncs = FolderSyncs();
  RemovePending(syncs.vPending);
  syncs.vPending.clear();
  syncs.mapPendingAt.clear();
  syncs.bAbandoned = true;
  if (m_bFinished) return;
  m_bFinished = true;
  if (--syncs.nHeld > 0) return;
  --s_nUnderWay;
  syncs.bAbandoned = false;
  syncs.vfsFolders.clear();
  syncs.wfsChangeFolder.clear();
  syncs.mapFolders.clear();
}

std::vector<fs::path> QvScopeFolderSyncs::Finish() {
  std::vector<fs::path> vfsFailed;
  if (m_bFinished) return vfsFailed;
  m_bFinished = true;
  qvFolderSyncs& syncs = FolderSyncs();
  if (--syncs.nHeld > 0) return vfsFailed;
  // However the scope ends (given up, out of memory), its files are then placed or gone.
  struct qvEnded {
    ~qvEnded() { --s_nUnderWay; }
  } ended;
  const std::vector<qvPendingFile> vPending = std::move(syncs.vPending);
  syncs.vPending.clear();
  syncs.mapPendingAt.clear();
  const fs::path wfsChangeFolder = std::move(syncs.wfsChangeFolder);
  syncs.wfsChangeFolder.clear();
  std::vector<fs::path> vfsFolders = std::move(syncs.vfsFolders);
  syncs.vfsFolders.clear();
  syncs.mapFolders.clear();
  const bool bAbandoned = std::exchange(syncs.bAbandoned, false);
  const auto giveUp = [&] {
    RemovePending(vPending);
    for (const auto& pair : vPending) vfsFailed.push_back(pair.second);
    return vfsFailed;
  };
  if (bAbandoned) return giveUp();

  // Everything the renames need is had before the first of them, so that the memory running out
  // gives the change up whole rather than leaving part of it done.
  std::vector<std::error_code> vecRenamed;
  fs::path wfsList;
  QvFoldersMet foldersMet;
  QvFolderDescriptor changeFolder;
  const bool bListed = !wfsChangeFolder.empty() && !vPending.empty();
  try {
    vecRenamed.resize(vPending.size());
    vfsFailed.reserve(vPending.size());
    foldersMet.Reserve(vfsFolders.size() + vPending.size());
    for (const fs::path& wfsFolder : vfsFolders) foldersMet.Add(wfsFolder);
    for (const qvPendingFile& pending : vPending) foldersMet.Add(pending.spFolder);
    SyncFileSystems(vPending);
    // The files are on the disk; the list of them makes them one change.
    if (bListed) wfsList = wfsChangeFolder / kChangeListName;
    std::error_code ecChange;
    if (bListed) changeFolder = QvFolderDescriptor::Open(wfsChangeFolder, ecChange);
    if (bListed && !Write_ChangeList(wfsChangeFolder, vPending)) {
      QvSystemLog::Error(L"Could not note the files of the change in " + QvUtf8::Decode(wfsChangeFolder.native()) +
                         L": none of them took its place");
      return giveUp();
    }
  } catch (...) {
    // The list may be in place already, naming temporaries that are gone.
    RemovePending(vPending);
    if (!wfsList.empty()) RemoveIn(wfsChangeFolder, kChangeListName);
    throw;
  }

  RenameAll(vPending, vecRenamed);
  for (std::size_t zi = 0; zi < vPending.size(); ++zi) {
    std::error_code ec = vecRenamed[zi];
    if (!ec) {
      ++s_nPlaced;
      continue;
    }
    const qvPendingFile& pending = vPending[zi];
    try {
      QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(pending.second.native()) + L" in place: " +
                         QvUtf8::Decode(ec.message()));
    } catch (...) {
    }
    pending.spFolder->Remove(pending.szTempName, ec);
    vfsFailed.push_back(pending.second);  // room reserved above
  }
  foldersMet.SyncAll();
  if (bListed) {
    std::error_code ec;
    changeFolder.Remove(s_szChangeListName, ec);
    changeFolder.Sync();
  }
  return vfsFailed;
}

// ---- Recovery ----

namespace {

// The folder of a listed file, opened part by part from the change's folder.
QvFolderDescriptor OpenListedFolder(const QvFolderDescriptor& changeFolder, const fs::path& wfsFilePart,
                                    std::error_code& ec) {
  QvFolderDescriptor folder = changeFolder.OpenChild(".", ec);
  for (const fs::path& wfsPart : wfsFilePart.parent_path()) {
    if (ec) break;
    folder = folder.OpenChild(wfsPart.native(), ec);
  }
  return folder;
}

}  // namespace

// The list is read and followed through descriptors of the folders it names, each opened one part
// at a time: a folder swapped for a link while the open recovers takes no rename out.
unsigned QvScopeFolderSyncs::RecoverRenames(const fs::path& wfsFolder) {
  std::error_code ec;
  const QvFolderDescriptor changeFolder = QvFolderDescriptor::Open(wfsFolder, ec);
  if (!changeFolder.Get_bOpen() || changeFolder.Get_eKind(kChangeListName) != QvFolderDescriptor::kFile) return 0;
  std::string szList;
  std::wstring wszWhy;
  QvReadableFile list(changeFolder.Get_fsThrough(kChangeListName));
  if (!list.Get_bOpen() || !list.Read_All(&szList, kMaxChangeListBytes, &wszWhy)) szList.clear();
  unsigned nDone = 0;
  QvFoldersMet foldersMet;
  if (szList.compare(0, kChangeListHead.size(), kChangeListHead) == 0) {
    std::size_t ziAt = kChangeListHead.size();
    const auto next = [&](fs::path* pwfsPart) {
      const std::size_t ziEnd = szList.find('\0', ziAt);
      if (ziEnd == std::string::npos) return false;
      *pwfsPart = szList.substr(ziAt, ziEnd - ziAt);
      ziAt = ziEnd + 1;
      return true;
    };
    fs::path wfsTempPart, wfsFilePart;
    while (next(&wfsTempPart) && next(&wfsFilePart)) {
      // A rename through a link or a mounted folder of the lesson would put a file outside it.
      if (!Get_bListable(wfsTempPart, wfsFilePart) ||
          !QvLessonBounds::Get_bMayChange(wfsFolder, wfsFolder / wfsFilePart))
        continue;
      const auto spFolder = std::make_shared<const QvFolderDescriptor>(OpenListedFolder(changeFolder, wfsFilePart, ec));
      if (ec || spFolder->Get_eKind(wfsTempPart.filename()) != QvFolderDescriptor::kFile) continue;  // renamed before the cut
      spFolder->Rename(wfsTempPart.filename(), *spFolder, wfsFilePart.filename(), ec);
      if (ec) continue;
      ++nDone;
      foldersMet.Add(spFolder);
    }
  }
  foldersMet.SyncAll();
  changeFolder.Remove(kChangeListName, ec);
  changeFolder.Sync();
  return nDone;
}

const char* QvScopeFolderSyncs::Get_szChangeListName() { return kChangeListName; }

std::uint64_t QvSafeWriter::Get_nPlaced() { return s_nPlaced.load(); }

std::size_t QvSafeWriter::Get_nUnderWay() { return s_nUnderWay.load(); }

std::size_t QvScopeFolderSyncs::Get_nFoldersPending() { return FolderSyncs().vfsFolders.size(); }

std::size_t QvScopeFolderSyncs::Get_nFilesPending() { return FolderSyncs().vPending.size(); }
