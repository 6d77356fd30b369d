#include "basics/QvSharedLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

#include "basics/QvElfFile.h"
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

void* QvSharedLibrary::Open(const char* szName, std::string* pszWhy) {
  if (std::strchr(szName, '/')) {
    const std::string szDamage = QvElfFile::Get_szFileDamage(szName);
    if (!szDamage.empty()) {
      if (pszWhy->empty()) *pszWhy = std::string(szName) + " is damaged: " + szDamage;
      return nullptr;
    }
  }
  // Its symbols bound at once (a missing one fails here, not mid-use) and kept to whoever asks.
  void* pLib = dlopen(szName, RTLD_NOW | RTLD_LOCAL);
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
