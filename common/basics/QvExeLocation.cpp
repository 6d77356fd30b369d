// The executable-location functions over Linux's /proc.
#include "basics/QvExeLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex s_kPathMutex;
std::optional<std::string> s_oszExe;

void SetExe(std::optional<std::string> oszPath) {
  std::lock_guard<std::mutex> lock(s_kPathMutex);
  s_oszExe = std::move(oszPath);
}

std::optional<std::string> Exe() {
  std::lock_guard<std::mutex> lock(s_kPathMutex);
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

std::string PrefixOf(const std::string& szExe) {
  const std::optional<std::string> oszDir = br_dirname(szExe.c_str());
  return *br_dirname(oszDir->c_str());
}

void DropTrailingNewline(std::string& sz) {
  if (!sz.empty() && sz.back() == '\n') sz.pop_back();
}

// One line of at most n bytes, as fgets reads it; false at the end or on an error.
bool ReadLine(std::FILE* pFile, std::size_t n, std::string& szLine) {
  std::string szBuffer(n, '\0');
  if (!std::fgets(&szBuffer[0], static_cast<int>(n), pFile)) return false;
  szLine.assign(szBuffer.c_str());
  return true;
}

// The path of a mapping line of "/proc/self/maps" that holds the address, or none.
std::optional<std::string> MappedPathHolding(std::string szLine, std::uintptr_t uAddress) {
  if (szLine.find(" r-xp ") == std::string::npos) return std::nullopt;
  const std::size_t ziSlash = szLine.find('/');
  const std::size_t ziDash = szLine.find('-');
  const std::size_t ziBlank = szLine.find(' ');
  if (ziSlash == std::string::npos || ziDash == std::string::npos || ziDash > ziSlash) return std::nullopt;
  if (ziBlank == std::string::npos || ziBlank < ziDash) return std::nullopt;
  const std::string szStart = szLine.substr(0, ziDash);
  const std::string szEnd = szLine.substr(ziDash + 1, ziBlank - ziDash - 1);
  if (szStart.size() != szEnd.size() || szStart.empty()) return std::nullopt;
  const std::uintptr_t uStart = std::strtoull(szStart.c_str(), nullptr, 16);
  const std::uintptr_t uEnd = std::strtoull(szEnd.c_str(), nullptr, 16);
  if (uAddress < uStart || uAddress >= uEnd) return std::nullopt;
  std::string szPath = szLine.substr(ziSlash);
  DropTrailingNewline(szPath);
  const std::string szDeleted = " (deleted)";
  if (szPath.size() >= szDeleted.size() && szPath.compare(szPath.size() - szDeleted.size(), szDeleted.size(), szDeleted) == 0)
    szPath.erase(szPath.size() - szDeleted.size());
  return szPath;
}


bool Fail(qvBrInitError* peError, qvBrInitError eError) {
  SetExe(std::nullopt);
  if (peError) *peError = eError;
  return false;
}

}  // namespace

bool br_init(qvBrInitError* peError) {
  char acLink[1023];
  const ssize_t n = readlink("/proc/self/exe", acLink, sizeof(acLink) - 1);
  if (n > 0) {
    acLink[n] = '\0';
    struct stat st {};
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
  if (szLine.empty() || szLine.find(" r-xp ") == std::string::npos || ziSlash == std::string::npos)
    return Fail(peError, QV_BRINITERROR_INVALID_MAPS);
  SetExe(szLine.substr(ziSlash));
  return true;
}

void br_forget() { SetExe(std::nullopt); }

bool br_init_lib() {
  std::FILE* pMaps = std::fopen("/proc/self/maps", "r");
  if (!pMaps) return false;
  // The address of these functions' own code: today's linkers map constants apart from the code, in
  // a mapping that is not executable, so only code lies in the " r-xp " mapping of its file.
  const std::uintptr_t uOwn = reinterpret_cast<std::uintptr_t>(&br_init_lib);
  std::optional<std::string> oszFound;
  std::string szLine;
  while (!oszFound && ReadLine(pMaps, 1124, szLine)) oszFound = MappedPathHolding(szLine, uOwn);
  std::fclose(pMaps);
  SetExe(oszFound);
  return oszFound.has_value();
}

std::optional<std::string> br_find_exe(const char* szDefault) {
  return FromExe(szDefault, [](const std::string& szExe) { return szExe; });
}

std::optional<std::string> br_find_exe_dir(const char* szDefault) {
  return FromExe(szDefault, [](const std::string& szExe) { return *br_dirname(szExe.c_str()); });
}

std::optional<std::string> br_find_prefix(const char* szDefault) { return FromExe(szDefault, PrefixOf); }

namespace {
// The prefix joined with a sub-folder, for the folder queries below.
std::optional<std::string> UnderPrefix(const char* szDefault, const char* szSub) {
  return FromExe(szDefault, [szSub](const std::string& szExe) { return br_build_path(PrefixOf(szExe), szSub); });
}
}  // namespace

std::optional<std::string> br_find_bin_dir(const char* szDefault) { return UnderPrefix(szDefault, "bin"); }
std::optional<std::string> br_find_sbin_dir(const char* szDefault) { return UnderPrefix(szDefault, "sbin"); }
std::optional<std::string> br_find_data_dir(const char* szDefault) { return UnderPrefix(szDefault, "share"); }
std::optional<std::string> br_find_lib_dir(const char* szDefault) { return UnderPrefix(szDefault, "lib"); }
std::optional<std::string> br_find_libexec_dir(const char* szDefault) { return UnderPrefix(szDefault, "libexec"); }
std::optional<std::string> br_find_etc_dir(const char* szDefault) { return UnderPrefix(szDefault, "etc"); }

std::optional<std::string> br_find_locale_dir(const char* szDefault) {
  return FromExe(szDefault, [](const std::string& szExe) {
    return br_build_path(br_build_path(PrefixOf(szExe), "share"), "locale");
  });
}

std::string br_build_path(const std::string& szDir, const std::string& szFile) {
  if (szDir.empty() || szDir.back() == '/') return szDir + szFile;
  return szDir + "/" + szFile;
}

std::string br_strcat(const char* sz1, const char* sz2) {
  return std::string(sz1 ? sz1 : "") + (sz2 ? sz2 : "");
}

std::optional<std::string> br_dirname(const char* szPath) {
  if (!szPath) return std::nullopt;
  const std::string szText(szPath);
  std::size_t ziEnd = szText.rfind('/');
  if (ziEnd == std::string::npos) return std::string(".");
  while (ziEnd > 0 && szText[ziEnd - 1] == '/') --ziEnd;
  const std::string szDir = szText.substr(0, ziEnd);
  return szDir.empty() ? std::string("/") : szDir;
}

std::string QvFindShippedFor(const std::optional<std::string>& oszExe, const char* szVariable, const char* szInstalled,
                             const char* szBuilt) {
  if (const char* szSet = szVariable ? std::getenv(szVariable) : nullptr; szSet && *szSet) return szSet;
  if (oszExe) {
    const std::string szDir = *br_dirname(oszExe->c_str());
    const std::size_t ziName = szDir.rfind('/');
    if (ziName != std::string::npos && szDir.compare(ziName + 1, std::string::npos, "bin") == 0)
      return br_build_path(*br_dirname(szDir.c_str()), szInstalled ? szInstalled : "");
  }
  return szBuilt ? szBuilt : "";
}

std::string QvFindShipped(const char* szVariable, const char* szInstalled, const char* szBuilt) {
  return QvFindShippedFor(Exe(), szVariable, szInstalled, szBuilt);
}
