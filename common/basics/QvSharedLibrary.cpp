#include "basics/QvSharedLibrary.h"

#include <dlfcn.h>

namespace QvSharedLibrary {

void* Open(const char* szName, std::string* pszWhy) {
  // Its symbols bound at once (a missing one fails here, not mid-use) and kept to whoever asks.
  void* pLib = dlopen(szName, RTLD_NOW | RTLD_LOCAL);
  if (!pLib && pszWhy->empty()) {
    const char* szError = dlerror();
    *pszWhy = szError ? szError : std::string(szName) + " could not be opened";
  }
  return pLib;
}

void* Find(void* const* apLibs, std::size_t nLibs, const char* szName) {
  for (std::size_t i = 0; i < nLibs; ++i)
    if (apLibs[i])
      if (void* p = dlsym(apLibs[i], szName)) return p;
  return nullptr;
}

}  // namespace QvSharedLibrary
