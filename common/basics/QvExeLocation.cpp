// The executable-location functions over Linux's /proc.
#include "basics/QvExeLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex s_kPathMutex;
// No value means the executable is unknown. Reads and writes go through Exe and SetExe, which take
// the mutex.
std::optional<std::string> s_oszExe;

void SetExe(std::optional<std::string> oszPath) {
  std::lock_guard<std::mutex> lock(s_kPathMutex);
  s_oszExe = std::move(oszPath);
}

std::optional<std::string> Exe() {
  std::lock_guard<std::mutex> lock(s_kPathMutex);
  // Returns a copy, so the caller can go on using the path after the lock is released.
  return s_oszExe;
}

std::optional<std::string> Fallback(const char* szDefault) {
  if (!szDefault) return std::nullopt;
  return std::string(szDefault);
}

// The known executable's derived folder, or the default.
template <class F>
std::optional<std::string> FromExe(const char* szDefault, F fnDerive) {
  const std::optional<std::string> oszExe = Exe();
  if (!oszExe) return Fallback(szDefault);
  return fnDerive(*oszExe);
}

void DropTrailingNewline(std::string& sz) {
  if (!sz.empty() && sz.back() == '\n') sz.pop_back();
}

// One line of at most n bytes, as fgets reads it; false at the end or on an error.
bool ReadLine(std::FILE* pFile, std::size_t n, std::string& szLine) {
  std::string szBuffer(n, '\0');
  // fgets counts its terminator in n, so at most n - 1 characters are read; the assign below cuts
  // the zero padding off.
  if (!std::fgets(&szBuffer[0], static_cast<int>(n), pFile)) return false;
  szLine.assign(szBuffer.c_str());
  return true;
}


bool Fail(qvBrInitError* peError, qvBrInitError eError) {
  // A failed start also forgets a path found earlier, so later lookups use their defaults.
  SetExe(std::nullopt);
  if (peError) *peError = eError;
  return false;
}

}  // namespace

bool br_init(qvBrInitError* peError) {
  char acLink[1023];
  // readlink adds no terminator, so one byte is kept free for it.
  const ssize_t n = readlink("/proc/self/exe", acLink, sizeof(acLink) - 1);
  if (n > 0) {
    acLink[n] = '\0';
    struct stat st {};
    // If the executable was deleted or replaced while running, the link's text names no existing
    // file, and the memory map is tried instead.
    if (stat(acLink, &st) == 0) {
      SetExe(std::string(acLink));
      return true;
    }
  }
  std::FILE* pMaps = std::fopen("/proc/self/maps", "r");
  if (!pMaps) return Fail(peError, QV_BRINITERROR_OPEN_MAPS);
  std::string szLine;
  const bool bRead = ReadLine(pMaps, 1152, szLine);
  std::fclose(pMaps);
  if (!bRead) return Fail(peError, QV_BRINITERROR_READ_MAPS);
  DropTrailingNewline(szLine);
  const std::size_t ziSlash = szLine.find('/');
  // Only the first mapping is examined: it must be executable and name a path, which runs from the
  // first slash to the line's end.
  if (szLine.empty() || szLine.find(" r-xp ") == std::string::npos || ziSlash == std::string::npos)
    return Fail(peError, QV_BRINITERROR_INVALID_MAPS);
  SetExe(szLine.substr(ziSlash));
  return true;
}

void br_forget() { SetExe(std::nullopt); }

std::optional<std::string> br_find_exe_dir(const char* szDefault) {
  // br_dirname gives no value only for a null pointer, so the result can be dereferenced.
  return FromExe(szDefault, [](const std::string& szExe) { return *br_dirname(szExe.c_str()); });
}

std::string br_build_path(const std::string& szDir, const std::string& szFile) {
  // An empty folder gives the bare file name, not a path from the root.
  if (szDir.empty() || szDir.back() == '/') return szDir + szFile;
  return szDir + "/" + szFile;
}

std::optional<std::string> br_dirname(const char* szPath) {
  if (!szPath) return std::nullopt;
  const std::string szText(szPath);
  std::size_t ziEnd = szText.rfind('/');
  if (ziEnd == std::string::npos) return std::string(".");
  while (ziEnd > 0 && szText[ziEnd - 1] == '/') --ziEnd;
  // "/usr/bin/x" gives "/usr/bin"; "/x" leaves nothing here and becomes "/".
  const std::string szDir = szText.substr(0, ziEnd);
  return szDir.empty() ? std::string("/") : szDir;
}

std::string QvFindShippedFor(const std::optional<std::string>& oszExe, const char* szVariable, const char* szInstalled,
                             const char* szBuilt) {
  // A variable set to an empty text counts as unset.
  if (const char* szSet = szVariable ? std::getenv(szVariable) : nullptr; szSet && *szSet) return szSet;
  if (oszExe) {
    const std::string szDir = *br_dirname(oszExe->c_str());
    const std::size_t ziName = szDir.rfind('/');
    // For "/opt/app/bin/prog" the folder ends in "bin", so szInstalled is joined to "/opt/app";
    // any other folder name falls through to szBuilt.
    if (ziName != std::string::npos && szDir.compare(ziName + 1, std::string::npos, "bin") == 0)
      return br_build_path(*br_dirname(szDir.c_str()), szInstalled ? szInstalled : "");
  }
  return szBuilt ? szBuilt : "";
}

std::string QvFindShipped(const char* szVariable, const char* szInstalled, const char* szBuilt) {
  return QvFindShippedFor(Exe(), szVariable, szInstalled, szBuilt);
}
