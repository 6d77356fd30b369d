// A library opened while the program runs rather than by the loader at start, by the name its
// package installs it under, and its entry points looked up one by one: what a format or device few
// lessons use costs nothing until it is first wanted, and its absence is one clear reason.
#pragma once

#include <cstddef>
#include <string>

namespace QvSharedLibrary {

// The library of that file name as the loader finds it, or null; on failure the loader's reason (or
// "<name> could not be opened") becomes *pszWhy when it holds none yet.
void* Open(const char* szName, std::string* pszWhy);

// The entry point of that name in the first of the nLibs libraries that has it (a null library is
// passed over), or null.
void* Find(void* const* apLibs, std::size_t nLibs, const char* szName);

// *pfn set to the entry point szName of the libraries; where none has it, *pfn is null and
// "<szWho> has no <szName>" becomes *pszWhy when it holds none yet.
template <typename F>
bool Find(void* const* apLibs, std::size_t nLibs, F* pfn, const char* szName, const char* szWho, std::string* pszWhy) {
  *pfn = reinterpret_cast<F>(Find(apLibs, nLibs, szName));
  if (*pfn) return true;
  if (pszWhy->empty()) *pszWhy = std::string(szWho) + " has no " + szName;
  return false;
}

}  // namespace QvSharedLibrary
