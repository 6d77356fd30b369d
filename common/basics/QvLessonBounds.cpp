// The way from a lesson's folder to a path, entry by entry, the changes asked through it, and the
// one alert of an operation's refusals.
//
// Sections:
// ---- The way down ----
// ---- Refusals ----
// ---- Changes ----
#include "basics/QvLessonBounds.h"

#include "basics/QvFolderDescriptor.h"
#include "basics/QvLessonLock.h"
#include "basics/QvOSDependent.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// ---- The way down ----

namespace {

enum qvWayOut { kNoWayOut, kLink, kMount, kUpward };

struct qvWay {
  fs::path fsFolder;
  fs::path fsOut;
  qvWayOut eOut = kNoWayOut;
};

bool Get_bLessonName(const fs::path& fsPart) {
  std::string szExt = fsPart.extension().native();
  for (char& c : szExt)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return szExt == ".lesson";
}

// The path made absolute by its words, as its parts: "." and the empty part of a trailing "/"
// left out, ".." kept (what it climbs through is the kernel's to say, not the words').
std::vector<fs::path> Get_vfsParts(const fs::path& fsPath) {
  std::error_code ec;
  const fs::path fsAbsolute = fs::absolute(fsPath, ec);
  std::vector<fs::path> vfsParts;
  for (const fs::path& fsPart : ec ? fsPath : fsAbsolute)
    if (!fsPart.empty() && fsPart != ".") vfsParts.push_back(fsPart);
  return vfsParts;
}

fs::path Joined(const std::vector<fs::path>& vfsParts, std::size_t nParts) {
  fs::path fsJoined;
  for (std::size_t zi = 0; zi < nParts && zi < vfsParts.size(); ++zi) fsJoined /= vfsParts[zi];
  return fsJoined;
}

// What an entry is, its last part not followed. False when it is not there (nor, a part before it
// being no folder, can be), or cannot be asked: a change there fails on its own.
struct qvEntry {
  bool bLink = false;
  bool bFolder = false;
  bool bMountRoot = false;
  bool bMountKnown = false;
  std::uint64_t nMount = 0;
  dev_t dev = 0;
};

bool Get_bEntry(const fs::path& fsPath, bool bFollow, qvEntry* pEntry) {
  struct statx stx {};
  const int nFlags = AT_NO_AUTOMOUNT | (bFollow ? 0 : AT_SYMLINK_NOFOLLOW);
  if (::statx(AT_FDCWD, fsPath.c_str(), nFlags, STATX_TYPE | STATX_MNT_ID, &stx) != 0) return false;
  pEntry->bLink = S_ISLNK(stx.stx_mode);
  pEntry->bFolder = S_ISDIR(stx.stx_mode);
  pEntry->bMountRoot =
      (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  pEntry->bMountKnown = (stx.stx_mask & STATX_MNT_ID) != 0;
  pEntry->nMount = stx.stx_mnt_id;
  pEntry->dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
  return true;
}

// A mount's root, or an entry of another mount than the folder's. The devices are compared only
// where the kernel gives no mount ids (before 5.8), and for folders alone: a file on an overlay (a
// container's) may report its layer's device, and a btrfs subvolume another device on one mount.
bool Get_bOtherMount(const qvEntry& folder, const qvEntry& entry) {
  if (entry.bMountRoot) return true;
  if (folder.bMountKnown && entry.bMountKnown) return entry.nMount != folder.nMount;
  return entry.bFolder && entry.dev != folder.dev;
}

// The way from the folder (its first nFolder parts) down to the path (all of the parts).
qvWay Get_way(const std::vector<fs::path>& vfsParts, std::size_t nFolder) {
  qvWay way;
  way.fsFolder = Joined(vfsParts, nFolder);
  qvEntry folder;
  // The folder itself is followed: where the user keeps the lesson is the user's.
  const bool bFolderThere = Get_bEntry(way.fsFolder, true, &folder);
  fs::path fsAt = way.fsFolder;
  for (std::size_t zi = nFolder; zi < vfsParts.size(); ++zi) {
    fsAt /= vfsParts[zi];
    const auto out = [&](qvWayOut eOut) {
      way.fsOut = fsAt;
      way.eOut = eOut;
      return way;
    };
    if (vfsParts[zi] == "..") return out(kUpward);
    qvEntry entry;
    if (!bFolderThere || !Get_bEntry(fsAt, false, &entry)) break;
    if (entry.bLink) return out(kLink);
    if (Get_bOtherMount(folder, entry)) return out(kMount);
    if (!entry.bFolder) break;
  }
  return way;
}

// The parts of the outermost folder above the path named as a lesson; 0 when none. A lesson
// inside a lesson's folder is bounded by the outer one too: inside a link or a bind of the outer
// one, a folder named as a lesson would lead out of it unseen.
std::size_t Get_nLessonParts(const std::vector<fs::path>& vfsParts) {
  for (std::size_t n = 1; n < vfsParts.size(); ++n)
    if (Get_bLessonName(vfsParts[n - 1])) return n;
  return 0;
}

}  // namespace

fs::path QvLessonBounds::Get_fsLessonOf(const fs::path& fsPath) {
  const std::vector<fs::path> vfsParts = Get_vfsParts(fsPath);
  return Joined(vfsParts, Get_nLessonParts(vfsParts));
}

namespace {

qvWay Get_wayFrom(const fs::path& fsFolder, const fs::path& fsPath) {
  const std::vector<fs::path> vfsFolder = Get_vfsParts(fsFolder);
  const std::vector<fs::path> vfsParts = Get_vfsParts(fsPath);
  if (vfsParts.size() < vfsFolder.size() || !std::equal(vfsFolder.begin(), vfsFolder.end(), vfsParts.begin())) {
    qvWay way;
    way.fsFolder = Joined(vfsFolder, vfsFolder.size());
    way.fsOut = Joined(vfsParts, vfsParts.size());
    way.eOut = kUpward;
    return way;
  }
  return Get_way(vfsParts, vfsFolder.size());
}

}  // namespace

fs::path QvLessonBounds::Get_fsWayOut(const fs::path& fsFolder, const fs::path& fsPath) {
  return Get_wayFrom(fsFolder, fsPath).fsOut;
}

fs::path QvLessonBounds::Get_fsWayOut(const fs::path& fsPath) {
  const std::vector<fs::path> vfsParts = Get_vfsParts(fsPath);
  const std::size_t nLesson = Get_nLessonParts(vfsParts);
  return nLesson == 0 ? fs::path() : Get_way(vfsParts, nLesson).fsOut;
}

// ---- Refusals ----

namespace {

// The refusals of this thread's outermost scope so far, each way out once, and the refusals told
// in words of their own, each once.
struct qvRefusals {
  unsigned nHeld = 0;
  std::vector<qvWay> vWays;
  std::vector<std::wstring> vwszSentences;
  bool Get_bEmpty() const { return vWays.empty() && vwszSentences.empty(); }
};
qvRefusals& Refusals() {
  thread_local qvRefusals s_refusals;
  return s_refusals;
}

const wchar_t* Get_wszWayOut(qvWayOut eOut) {
  switch (eOut) {
    case kLink:
      return L"a link";
    case kMount:
      return L"a folder mounted there";
    case kUpward:
      return L"a path that climbs out of it";
    case kNoWayOut:
      break;
  }
  return L"";
}

std::wstring Quoted(const fs::path& fsPath) {
  return L"\"" + QvUtf8::ShownName(QvUtf8::Decode(fsPath.native())) + L"\"";
}

// A way out by its path from the folder, quoted.
std::wstring Get_wszWhere(const qvWay& way) {
  const fs::path fsShown = way.fsOut.lexically_relative(way.fsFolder);
  return Quoted(fsShown.empty() ? way.fsOut : fsShown);
}

QvLessonBounds::qvWayOutShown Shown(const qvWay& way) {
  if (way.eOut == kNoWayOut) return {};
  return {Get_wszWhere(way), Get_wszWayOut(way.eOut)};
}

// The sentences told in words of their own, then one sentence a lesson, in the order the lessons
// were first refused.
std::wstring Get_wszAlert(const std::vector<std::wstring>& vwszSentences, const std::vector<qvWay>& vWays) {
  std::wstring wszAlert;
  for (const std::wstring& wszSentence : vwszSentences) wszAlert += (wszAlert.empty() ? L"" : L" ") + wszSentence;
  std::vector<fs::path> vfsDone;
  for (const qvWay& first : vWays) {
    if (std::find(vfsDone.begin(), vfsDone.end(), first.fsFolder) != vfsDone.end()) continue;
    vfsDone.push_back(first.fsFolder);
    std::vector<const qvWay*> vpWays;
    for (const qvWay& way : vWays)
      if (way.fsFolder == first.fsFolder) vpWays.push_back(&way);
    std::wstring wszSentence = L"The lesson " + Quoted(first.fsFolder) + L" reaches outside its folder through ";
    for (std::size_t zi = 0; zi < vpWays.size(); ++zi) {
      if (zi > 0) wszSentence += zi + 1 == vpWays.size() ? L" and " : L", ";
      wszSentence += Get_wszWhere(*vpWays[zi]) + L" (" + Get_wszWayOut(vpWays[zi]->eOut) + L")";
    }
    wszSentence += vpWays.size() == 1 ? L": nothing was written, renamed or removed through it."
                                      : L": nothing was written, renamed or removed through them.";
    wszAlert += (wszAlert.empty() ? L"" : L" ") + wszSentence;
  }
  return wszAlert;
}

// A refusal outside every operation may come from any thread: the main thread alerts it.
void Alert(const std::wstring& wszAlert) {
  const auto spOS = QvOSDependent::Get_spOSDependent();
  if (!spOS->OSApp_PostToMainThread([wszAlert] { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszAlert); }))
    spOS->Get_bOSPanelError(wszAlert);
}

// Whether a refusal outside every operation is the first of its way out in the process: what
// asks outside an operation (a picture drawn as it shows) may ask again at every frame, and the
// user is told once.
bool Get_bFirstUnheld(const qvWay& way) {
  static std::mutex s_mutex;
  static std::set<std::pair<std::string, std::string>> s_setTold;
  const std::lock_guard<std::mutex> lock(s_mutex);
  return s_setTold.emplace(way.fsFolder.native(), way.fsOut.native()).second;
}

// Out of memory for the note, the change is still refused; only its alert is lost.
void Note(const qvWay& way) noexcept {
  try {
    qvRefusals& refusals = Refusals();
    if (refusals.nHeld == 0) {
      if (Get_bFirstUnheld(way)) Alert(Get_wszAlert({}, {way}));
      else QvSystemLog::Warning(Get_wszAlert({}, {way}));
      return;
    }
    for (const qvWay& noted : refusals.vWays)
      if (noted.fsFolder == way.fsFolder && noted.fsOut == way.fsOut) return;
    refusals.vWays.push_back(way);
  } catch (...) {
  }
}

bool Allowed(const qvWay& way) {
  if (way.eOut == kNoWayOut) return true;
  Note(way);
  return false;
}

}  // namespace

// A lesson open read-only takes no change at all: the save that would make one says so.
bool QvLessonBounds::Get_bMayChange(const fs::path& fsPath) {
  if (QvLessonLock::Get_bReadOnly(fsPath)) return false;
  const std::vector<fs::path> vfsParts = Get_vfsParts(fsPath);
  const std::size_t nLesson = Get_nLessonParts(vfsParts);
  return nLesson == 0 || Allowed(Get_way(vfsParts, nLesson));
}

bool QvLessonBounds::Get_bMayChange(const fs::path& fsFolder, const fs::path& fsPath) {
  if (QvLessonLock::Get_bReadOnly(fsPath)) return false;
  return Allowed(Get_wayFrom(fsFolder, fsPath));
}

QvLessonBounds::qvWayOutShown QvLessonBounds::Get_WayOutShown(const fs::path& fsFolder, const fs::path& fsPath) {
  return Shown(Get_wayFrom(fsFolder, fsPath));
}

QvLessonBounds::qvWayOutShown QvLessonBounds::Get_WayOutShown(const fs::path& fsPath) {
  const std::vector<fs::path> vfsParts = Get_vfsParts(fsPath);
  const std::size_t nLesson = Get_nLessonParts(vfsParts);
  return nLesson == 0 ? qvWayOutShown{} : Shown(Get_way(vfsParts, nLesson));
}

QvScopeLessonBounds::QvScopeLessonBounds() { ++Refusals().nHeld; }

// The operation's own thread says it: the refusals were its own.
QvScopeLessonBounds::~QvScopeLessonBounds() {
  qvRefusals& refusals = Refusals();
  if (--refusals.nHeld > 0 || refusals.Get_bEmpty()) return;
  try {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(Take_wszRefusals());
  } catch (...) {
  }
  refusals.vWays.clear();
  refusals.vwszSentences.clear();
}

std::wstring QvScopeLessonBounds::Take_wszRefusals() {
  qvRefusals& refusals = Refusals();
  const std::wstring wszAlert = Get_wszAlert(refusals.vwszSentences, refusals.vWays);
  refusals.vWays.clear();
  refusals.vwszSentences.clear();
  return wszAlert;
}

void QvScopeLessonBounds::Note_wszRefusal(const std::wstring& wszSentence) {
  qvRefusals& refusals = Refusals();
  if (refusals.nHeld == 0) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszSentence);
    return;
  }
  if (std::find(refusals.vwszSentences.begin(), refusals.vwszSentences.end(), wszSentence) ==
      refusals.vwszSentences.end())
    refusals.vwszSentences.push_back(wszSentence);
}

std::wstring QvScopeLessonBounds::Take_wszAppended() {
  const std::wstring wszAlert = Take_wszRefusals();
  return wszAlert.empty() ? wszAlert : L" " + wszAlert;
}

std::size_t QvScopeLessonBounds::Get_nRefusals() {
  return Refusals().vWays.size() + Refusals().vwszSentences.size();
}

// ---- Changes ----

namespace {

class QvLessonBoundsCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "lesson bounds"; }
  std::string message(int) const override { return "it lies outside the lesson's folder"; }
};

const std::error_category& Category() {
  static const QvLessonBoundsCategory s_category;
  return s_category;
}

std::error_code Refused() { return {1, Category()}; }

bool Get_bThere(const fs::path& fsPath) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(fsPath, ec));
}

// A folder removed whole takes everything below it: a folder mounted there (whose removal would
// empty the folder it shows) keeps the whole folder.
bool Get_bMayRemoveAll(const fs::path& fsPath) {
  if (!QvLessonBounds::Get_bMayChange(fsPath)) return false;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(fsPath, ec))) return true;
  qvEntry top;
  if (!Get_bEntry(fsPath, false, &top)) return true;
  for (fs::recursive_directory_iterator it(fsPath, ec), end; !ec && it != end; it.increment(ec)) {
    qvEntry entry;
    if (!Get_bEntry(it->path(), false, &entry) || entry.bLink || !Get_bOtherMount(top, entry)) continue;
    qvWay way;
    way.fsFolder = QvLessonBounds::Get_fsLessonOf(fsPath);
    if (way.fsFolder.empty()) way.fsFolder = fsPath;
    way.fsOut = it->path();
    way.eOut = kMount;
    Note(way);
    return false;
  }
  return true;
}

}  // namespace

bool QvLessonBounds::Get_bRefused(const std::error_code& ec) { return ec.category() == Category(); }

// Each change is made relative to the folders the path leads through, opened one part at a time
// (QvFolderDescriptor): the question above is asked of the path, and a folder swapped for a link
// after it leaves the change refused rather than carried out of the lesson.
namespace {

// The folder holding the path's last part; refused when the way down meets a way out the
// question before did not (asked again, the question notes it for the alert).
QvFolderDescriptor OpenParentOf(const fs::path& fsPath, std::error_code& ec, bool bMake = false) {
  QvFolderDescriptor folder = QvFolderDescriptor::OpenParent(fsPath, ec, bMake);
  if (QvFolderDescriptor::Get_bWayOut(ec)) {
    QvLessonBounds::Get_bMayChange(fsPath);
    ec = Refused();
  }
  return folder;
}

std::string NameOf(const fs::path& fsPath) { return fsPath.filename().native(); }

// The bytes of the open source into the new file; false on a failed read or write.
bool CopyBytes(int iFrom, int iTo, std::error_code& ec) {
  char acBuffer[1 << 16];
  for (;;) {
    const ssize_t nRead = ::read(iFrom, acBuffer, sizeof acBuffer);
    if (nRead < 0 && errno == EINTR) continue;
    if (nRead <= 0) {
      if (nRead < 0) ec.assign(errno, std::generic_category());
      return nRead == 0;
    }
    for (ssize_t nDone = 0; nDone < nRead;) {
      const ssize_t nWritten = ::write(iTo, acBuffer + nDone, static_cast<std::size_t>(nRead - nDone));
      if (nWritten < 0 && errno == EINTR) continue;
      if (nWritten <= 0) {
        ec.assign(nWritten < 0 ? errno : ENOSPC, std::generic_category());
        return false;
      }
      nDone += nWritten;
    }
  }
}

}  // namespace

bool QvLessonBounds::Remove(const fs::path& fsPath, std::error_code& ec) {
  ec.clear();
  if (!Get_bThere(fsPath)) return false;
  if (!Get_bMayChange(fsPath)) {
    ec = Refused();
    return false;
  }
  const QvFolderDescriptor folder = OpenParentOf(fsPath, ec);
  return !ec && folder.Remove(NameOf(fsPath), ec);
}

std::uintmax_t QvLessonBounds::RemoveAll(const fs::path& fsPath, std::error_code& ec) {
  ec.clear();
  if (!Get_bThere(fsPath)) return 0;
  if (!Get_bMayRemoveAll(fsPath)) {
    ec = Refused();
    return 0;
  }
  const QvFolderDescriptor folder = OpenParentOf(fsPath, ec);
  if (ec) return 0;
  const std::uintmax_t nRemoved = folder.RemoveAll(NameOf(fsPath), ec);
  return ec ? 0 : nRemoved;
}

void QvLessonBounds::Rename(const fs::path& fsFrom, const fs::path& fsTo, std::error_code& ec) {
  ec.clear();
  const bool bFrom = Get_bMayChange(fsFrom);
  if (!bFrom || !Get_bMayChange(fsTo)) {
    ec = Refused();
    return;
  }
  const QvFolderDescriptor from = OpenParentOf(fsFrom, ec);
  if (ec) return;
  const QvFolderDescriptor to = OpenParentOf(fsTo, ec);
  if (!ec) from.Rename(NameOf(fsFrom), to, NameOf(fsTo), ec);
}

// The copy is made as a new file of the target's folder, never through a link planted at its name;
// one cut off is removed.
bool QvLessonBounds::CopyFile(const fs::path& fsFrom, const fs::path& fsTo, fs::copy_options eOptions,
                              std::error_code& ec) {
  ec.clear();
  if (!Get_bMayChange(fsTo)) {
    ec = Refused();
    return false;
  }
  QvReadableFile source(fsFrom);
  if (!source.Get_bOpen()) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  const QvFolderDescriptor folder = OpenParentOf(fsTo, ec);
  if (ec) return false;
  const std::string szName = NameOf(fsTo);
  if ((eOptions & fs::copy_options::overwrite_existing) != fs::copy_options::none &&
      folder.Get_eKind(szName) == QvFolderDescriptor::kFile)
    folder.Remove(szName, ec);
  const int iTo = folder.Create(szName, ec);
  if (iTo < 0) return false;
  const bool bCopied = CopyBytes(source.Get_iDescriptor(), iTo, ec);
  if (::close(iTo) != 0 && bCopied) ec.assign(errno, std::generic_category());
  if (!ec) return true;
  std::error_code ecRemove;
  folder.Remove(szName, ecRemove);
  return false;
}

bool QvLessonBounds::CreateDirectories(const fs::path& fsPath, std::error_code& ec) {
  ec.clear();
  if (!Get_bMayChange(fsPath)) {
    ec = Refused();
    return false;
  }
  const bool bThere = Get_bThere(fsPath);
  QvFolderDescriptor::Open(fsPath, ec, true);
  if (QvFolderDescriptor::Get_bWayOut(ec)) {
    Get_bMayChange(fsPath);
    ec = Refused();
  }
  return !ec && !bThere;
}
