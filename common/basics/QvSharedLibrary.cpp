#include "basics/QvSharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "basics/QvElfFile.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

QvSharedLibrary::Entry::Entry(QvSharedLibrary* pTable, const char* szName, qvAddress pfnStandIn)
    : m_pfn(pfnStandIn), m_szName(szName), m_pfnStandIn(pfnStandIn) {
  pTable->m_vpEntries.push_back(this);
}

QvSharedLibrary::QvSharedLibrary(std::string szWho, std::initializer_list<std::string> lszFiles,
                                 const wchar_t* wszLogHead)
    : m_szWho(std::move(szWho)), m_vszFiles(lszFiles), m_wszLogHead(wszLogHead) {}

void QvSharedLibrary::Open() {
  if (m_bOpened) return;
  m_bOpened = true;
  m_szWhy = Get_szNeedMissing();
  std::vector<void*> vpLibs;
  if (m_szWhy.empty())
    for (const std::string& szFile : m_vszFiles) vpLibs.push_back(Open(szFile.c_str(), &m_szWhy));
  if (m_szWhy.empty()) FindEntries(vpLibs);
  if (m_szWhy.empty()) return OnOpened();
  StandIn();
  if (m_wszLogHead) QvSystemLog::Error(m_wszLogHead + QvUtf8::Decode(m_szWhy));
}

void QvSharedLibrary::FindEntries(const std::vector<void*>& vpLibs) {
  for (Entry* pEntry : m_vpEntries) {
    void* const pAddress = Find(vpLibs.data(), vpLibs.size(), pEntry->m_szName);
    if (pAddress)
      pEntry->m_pfn = reinterpret_cast<Entry::qvAddress>(pAddress);
    else if (pEntry->m_pfnStandIn && m_szWhy.empty())
      m_szWhy = m_szWho + " has no " + pEntry->m_szName;
  }
}

// An absent library answers through its stand-ins only, even the entry points it had.
void QvSharedLibrary::StandIn() {
  for (Entry* pEntry : m_vpEntries) pEntry->m_pfn = pEntry->m_pfnStandIn;
}

namespace {

// The module of ours at that path, opened only as a regular file (a pipe named there would block
// the start for good, a device act on its open), tested on its open descriptor and given to the
// loader through that descriptor, so that what is mapped is what was tested. False with the
// reason when it is refused; a path that names nothing is left to the loader, whose reason names
// the file looked for.
void* OpenModule(const char* szPath, std::string* pszWhy) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(szPath, ec))) return dlopen(szPath, RTLD_NOW | RTLD_LOCAL);
  QvReadableFile file(szPath);
  const auto refuse = [&](const std::string& szWhy) -> void* {
    if (pszWhy->empty()) *pszWhy = szWhy;
    return nullptr;
  };
  if (!file.Get_bOpen()) return refuse(std::string(szPath) + " cannot be opened: " + QvUtf8::Encode(file.Get_wszWhy()));
  const int iDescriptor = file.Get_iDescriptor();
  const std::string szDamage = QvElfFile::Get_szDamage(file.Get_nSize(), [iDescriptor](std::uint64_t nOffset, void* pBuffer, std::size_t nBytes) {
    return ::pread(iDescriptor, pBuffer, nBytes, static_cast<off_t>(nOffset)) == static_cast<ssize_t>(nBytes);
  });
  if (!szDamage.empty()) return refuse(std::string(szPath) + " is damaged: " + szDamage);
  const bool bProc = ::access("/proc/self/fd", X_OK) == 0;
  const std::string szOpened = bProc ? "/proc/self/fd/" + std::to_string(iDescriptor) : std::string(szPath);
  void* const pLib = dlopen(szOpened.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The loader knows the library by that name: the descriptor stays open as long as the library
  // (the process's life), or another file opened later under its number would be taken for it.
  if (pLib && bProc) file.Release();
  if (pLib || !bProc) return pLib;
  // The loader's reason names the file by the path it was given.
  const char* szError = dlerror();
  std::string szWhy = szError ? szError : szOpened + " could not be opened";
  for (std::size_t zi = szWhy.find(szOpened); zi != std::string::npos; zi = szWhy.find(szOpened, zi + std::strlen(szPath)))
    szWhy.replace(zi, szOpened.size(), szPath);
  return refuse(szWhy);
}

}  // namespace

void* QvSharedLibrary::Open(const char* szName, std::string* pszWhy) {
  // Its symbols bound at once (a missing one fails here, not mid-use) and kept to whoever asks.
  void* pLib = std::strchr(szName, '/') ? OpenModule(szName, pszWhy) : dlopen(szName, RTLD_NOW | RTLD_LOCAL);
  if (!pLib && pszWhy->empty()) {
    const char* szError = dlerror();
    *pszWhy = szError ? szError : std::string(szName) + " could not be opened";
  }
  return pLib;
}

void* QvSharedLibrary::Find(void* const* apLibs, std::size_t nLibs, const char* szName) {
  for (std::size_t i = 0; i < nLibs; ++i)
    if (apLibs[i])
      if (void* p = dlsym(apLibs[i], szName)) return p;
  return nullptr;
}
