#include "QvFluidSynthLibs.h"

#include "QvMissingEntry.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <dlfcn.h>

namespace {

template <typename F>
void Find(void* pLib, F* pfn, const char* szName, std::string* pszWhy) {
  if (pLib) *pfn = reinterpret_cast<F>(dlsym(pLib, szName));
  if (*pfn) return;
  if (pszWhy->empty()) *pszWhy = std::string("FluidSynth has no ") + szName;
  *pfn = &QvMissingEntry<F, FLUID_FAILED>::Call;
}

QvFluidSynthLibs Load() {
  QvFluidSynthLibs libs;
  // The soname of the library the program was built against (its major version is not the API's).
  void* pLib = dlopen(QV_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!pLib) {
    const char* szError = dlerror();
    libs.szWhy = szError ? szError : QV_FLUIDSYNTH_SONAME " could not be opened";
  }
#define QV_FLUIDSYNTH_FIND(name) Find(pLib, &libs.name, #name, &libs.szWhy);
  QV_FLUIDSYNTH_ENTRY_POINTS(QV_FLUIDSYNTH_FIND)
#undef QV_FLUIDSYNTH_FIND
  if (!libs.szWhy.empty()) {
    QvSystemLog::Error(L"FluidSynth is missing: " + QvUtf8::Decode(libs.szWhy));
    return libs;
  }
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) libs.fluid_set_log_function(level, nullptr, nullptr);
  return libs;
}

}  // namespace

const QvFluidSynthLibs& QvFluidSynth() {
  static const QvFluidSynthLibs s_libs = Load();
  return s_libs;
}
