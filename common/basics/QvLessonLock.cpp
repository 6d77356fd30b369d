// The lesson lock's file, its holder and the locks this process holds.
//
// Sections:
// ---- The file's text ----
// ---- The holder here ----
// ---- Taking and releasing ----
// ---- The lessons this process has open ----
#include "basics/QvLessonLock.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool QvLessonLock::Get_bLockFileName(const fs::path& fsName) { return fsName.filename() == kszFileName; }

// ---- The file's text ----

std::string QvLessonLock::Get_szText(const qvHolder& holder) {
  std::ostringstream out;
  out << "holder=" << holder.szHolder << "\nhost=" << holder.szHost << "\nprocess=" << holder.nProcess
      << "\nstart=" << holder.nStart << "\nboot=" << holder.szBoot << "\ntime=" << holder.szTime << "\n";
  if (!holder.szFolder.empty()) out << "folder=" << holder.szFolder << "\n";
  return out.str();
}

bool QvLessonLock::Get_bHolder(const std::string& szText, qvHolder* pHolder) {
  qvHolder holder;
  std::istringstream in(szText);
  std::string szLine;
  while (std::getline(in, szLine)) {
    const std::size_t nEquals = szLine.find('=');
    if (nEquals == std::string::npos) continue;
    const std::string szKey = szLine.substr(0, nEquals), szValue = szLine.substr(nEquals + 1);
    char* pEnd = nullptr;
    errno = 0;
    if (szKey == "holder") holder.szHolder = szValue;
    else if (szKey == "host") holder.szHost = szValue;
    else if (szKey == "boot") holder.szBoot = szValue;
    else if (szKey == "time") holder.szTime = szValue;
    else if (szKey == "folder") holder.szFolder = szValue;
    else if (szKey == "process") {
      const long n = std::strtol(szValue.c_str(), &pEnd, 10);
      if (errno == 0 && pEnd && *pEnd == '\0' && n > 0) holder.nProcess = n;
    } else if (szKey == "start") {
      const unsigned long long n = std::strtoull(szValue.c_str(), &pEnd, 10);
      if (errno == 0 && pEnd && *pEnd == '\0') holder.nStart = n;
    }
  }
  if (holder.szHost.empty() || holder.nProcess <= 0) return false;
  *pHolder = holder;
  return true;
}

std::wstring QvLessonLock::Get_wszHolder(const qvHolder& holder) {
  const std::wstring wszWho = holder.szHolder.empty() ? L"someone" : QvUtf8::ShownName(QvUtf8::Decode(holder.szHolder));
  std::wstring wsz = wszWho + L" on host \"" + QvUtf8::ShownName(QvUtf8::Decode(holder.szHost)) + L"\" (process " +
                     std::to_wstring(holder.nProcess) + L")";
  if (!holder.szTime.empty()) wsz += L" since " + QvUtf8::ShownName(QvUtf8::Decode(holder.szTime));
  return wsz;
}

// ---- The holder here ----

namespace {

std::string Get_szFirstLine(const char* szPath) {
  std::ifstream in(szPath);
  std::string szLine;
  std::getline(in, szLine);
  return szLine;
}

// The process's start in clock ticks after boot: the 22nd field of /proc/<id>/stat, counted after
// the command's closing parenthesis (a command may hold spaces and parentheses); 0 when not known.
unsigned long long Get_nStart(long nProcess) {
  const std::string szStat = Get_szFirstLine(("/proc/" + std::to_string(nProcess) + "/stat").c_str());
  const std::size_t nClose = szStat.rfind(')');
  if (nClose == std::string::npos) return 0;
  std::istringstream fields(szStat.substr(nClose + 1));
  std::string szField;
  // Fields 3 to 21 come before the start.
  for (int i = 3; i <= 21 && fields >> szField; ++i) {
  }
  unsigned long long nStart = 0;
  return fields >> nStart ? nStart : 0;
}

std::string Get_szHostName() {
  char szHost[256] = {};
  if (::gethostname(szHost, sizeof szHost - 1) != 0) return "localhost";
  return szHost;
}

std::string Get_szUserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* sz = std::getenv("USER")) return sz;
  return {};
}

std::string Get_szNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tmUtc{};
  ::gmtime_r(&t, &tmUtc);
  char sz[32] = {};
  std::strftime(sz, sizeof sz, "%Y-%m-%dT%H:%M:%SZ", &tmUtc);
  return sz;
}

}  // namespace

QvLessonLock::qvHolder QvLessonLock::Get_holderHere() {
  qvHolder holder;
  holder.szHolder = Get_szUserName();
  holder.szHost = Get_szHostName();
  holder.nProcess = static_cast<long>(::getpid());
  holder.nStart = Get_nStart(holder.nProcess);
  holder.szBoot = Get_szFirstLine("/proc/sys/kernel/random/boot_id");
  holder.szTime = Get_szNow();
  return holder;
}

bool QvLessonLock::Get_bLive(const qvHolder& holder) {
  const qvHolder here = Get_holderHere();
  if (holder.szHost != here.szHost) return true;
  if (!holder.szBoot.empty() && !here.szBoot.empty() && holder.szBoot != here.szBoot) return false;
  if (::kill(static_cast<pid_t>(holder.nProcess), 0) != 0 && errno == ESRCH) return false;
  // Another process under a dead holder's id started at another moment.
  const unsigned long long nStart = Get_nStart(holder.nProcess);
  return holder.nStart == 0 || nStart == 0 || nStart == holder.nStart;
}

// ---- Taking and releasing ----

namespace {

// The folder's device and inode: what a copy of it, which carries its lock, has not.
std::string FolderId(const fs::path& fsLesson) {
  struct stat st {};
  if (::stat(fsLesson.c_str(), &st) != 0) return std::string();
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

bool Get_bSameProcess(const QvLessonLock::qvHolder& a, const QvLessonLock::qvHolder& b) {
  return a.szHost == b.szHost && a.nProcess == b.nProcess && a.nStart == b.nStart;
}

// The lock's file as it stands; false when there is none, or it is no plain file (a link is never
// followed) or names no holder.
bool Read_Holder(const fs::path& fsLock, QvLessonLock::qvHolder* pHolder, bool* pbThere) {
  *pbThere = false;
  const int fd = ::open(fsLock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *pbThere = errno != ENOENT;
    return false;
  }
  *pbThere = true;
  struct stat st {};
  std::string szText;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 4096) {
    char aBytes[4096];
    const ssize_t n = ::read(fd, aBytes, sizeof aBytes);
    if (n > 0) szText.assign(aBytes, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return QvLessonLock::Get_bHolder(szText, pHolder);
}

// The holder's file made whole beside the lock, then put in its place: linked (only where there is
// none) or renamed over a dead holder's.
bool Place_Lock(const fs::path& fsLesson, const std::string& szText, bool bReplace) {
  const fs::path fsLock = fsLesson / QvLessonLock::kszFileName;
  const fs::path fsTemp = fsLesson / (std::string(QvLessonLock::kszFileName) + std::to_string(::getpid()));
  ::unlink(fsTemp.c_str());
  const int fd = ::open(fsTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool bWritten = ::write(fd, szText.data(), szText.size()) == static_cast<ssize_t>(szText.size()) && ::fsync(fd) == 0;
  ::close(fd);
  const bool bPlaced = bWritten && (bReplace ? ::rename(fsTemp.c_str(), fsLock.c_str()) == 0
                                             : ::link(fsTemp.c_str(), fsLock.c_str()) == 0);
  ::unlink(fsTemp.c_str());
  return bPlaced;
}

std::set<std::string>& HeldLocks() {
  static std::set<std::string> s_setHeld;
  return s_setHeld;
}

// Asked by every change of the file system, from any thread.
std::mutex& ReadOnlyMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}
std::set<std::string>& ReadOnlyLessons() {
  static std::set<std::string> s_setReadOnly;
  return s_setReadOnly;
}

std::string Key(const fs::path& fsLesson) {
  std::error_code ec;
  const fs::path fsAbsolute = fs::absolute(fsLesson, ec);
  fs::path fsKey = (ec ? fsLesson : fsAbsolute).lexically_normal();
  if (!fsKey.has_filename()) fsKey = fsKey.parent_path();
  return fsKey.native();
}

void Release_AllHeld() {
  for (const std::string& szLesson : std::set<std::string>(HeldLocks())) QvLessonLock::Release(szLesson);
}

// The set is made before the handler is registered, so that it is destroyed only after the
// handler has run.
void Note_Held(const fs::path& fsLesson) {
  std::set<std::string>& setHeld = HeldLocks();
  static const bool s_bAtExit = std::atexit(Release_AllHeld) == 0;
  (void)s_bAtExit;
  setHeld.insert(Key(fsLesson));
}

}  // namespace

QvLessonLock::qvTake QvLessonLock::Take(const fs::path& fsLesson, qvHolder* pOther) {
  const fs::path fsLock = fsLesson / kszFileName;
  qvHolder here = Get_holderHere();
  here.szFolder = FolderId(fsLesson);
  const std::string szText = Get_szText(here);
  // Two tries: a dead holder's lock taken over may meet a third copy taking it at the same moment.
  for (int iTry = 0; iTry < 2; ++iTry) {
    if (Place_Lock(fsLesson, szText, false)) {
      Note_Held(fsLesson);
      return qvTake::Taken;
    }
    qvHolder holder;
    bool bThere = false;
    const bool bHolder = Read_Holder(fsLock, &holder, &bThere);
    if (!bThere) continue;
    // A lock that came with a copy of the lesson names the folder it was taken in: it is replaced.
    const bool bOtherFolder = !holder.szFolder.empty() && holder.szFolder != here.szFolder;
    if (bHolder && !bOtherFolder && Get_bSameProcess(holder, here)) {
      Note_Held(fsLesson);
      return qvTake::Taken;
    }
    if (bHolder && !bOtherFolder && Get_bLive(holder)) {
      *pOther = holder;
      return qvTake::HeldByOther;
    }
    struct stat st {};
    // Something else under the lock's name (a folder, a link) is no lock and is left alone.
    if (::lstat(fsLock.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return qvTake::Failed;
    if (!Place_Lock(fsLesson, szText, true)) return qvTake::Failed;
    qvHolder placed;
    if (Read_Holder(fsLock, &placed, &bThere) && Get_bSameProcess(placed, here)) {
      QvSystemLog::Info(L"The lock of the lesson \"" + QvUtf8::Decode(fsLesson.native()) +
                        L"\", whose holder is gone, was taken over.");
      Note_Held(fsLesson);
      return qvTake::Taken;
    }
  }
  return qvTake::Failed;
}

void QvLessonLock::Release(const fs::path& fsLesson) {
  HeldLocks().erase(Key(fsLesson));
  const fs::path fsLock = fsLesson / kszFileName;
  qvHolder holder;
  bool bThere = false;
  if (Read_Holder(fsLock, &holder, &bThere) && Get_bSameProcess(holder, Get_holderHere())) ::unlink(fsLock.c_str());
}

// ---- The lessons this process has open ----

void QvLessonLock::Keep_Only(const fs::path& fsLesson, bool bReadOnly) {
  const std::string szKept = fsLesson.empty() ? std::string() : Key(fsLesson);
  for (const std::string& szLesson : std::set<std::string>(HeldLocks()))
    if (szLesson != szKept || bReadOnly) Release(szLesson);
  const std::lock_guard<std::mutex> lock(ReadOnlyMutex());
  ReadOnlyLessons().clear();
  if (bReadOnly && !szKept.empty()) ReadOnlyLessons().insert(szKept);
}

void QvLessonLock::Set_ReadOnly(const fs::path& fsLesson, bool bReadOnly) {
  const std::string szKey = Key(fsLesson);
  const std::lock_guard<std::mutex> lock(ReadOnlyMutex());
  if (bReadOnly) ReadOnlyLessons().insert(szKey);
  else ReadOnlyLessons().erase(szKey);
}

bool QvLessonLock::Get_bReadOnly(const fs::path& fsPath) {
  const std::lock_guard<std::mutex> lock(ReadOnlyMutex());
  const std::set<std::string>& setReadOnly = ReadOnlyLessons();
  if (setReadOnly.empty()) return false;
  const std::string szPath = Key(fsPath);
  for (const std::string& szLesson : setReadOnly)
    if (szPath == szLesson || (szPath.size() > szLesson.size() && szPath.compare(0, szLesson.size(), szLesson) == 0 &&
                               szPath[szLesson.size()] == '/'))
      return true;
  return false;
}

namespace {
bool s_bOpenCancelled = false;
}  // namespace

void QvLessonLock::Note_OpenCancelled() { s_bOpenCancelled = true; }

bool QvLessonLock::Take_bOpenCancelled() {
  const bool bCancelled = s_bOpenCancelled;
  s_bOpenCancelled = false;
  return bCancelled;
}
