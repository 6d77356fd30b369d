#include "QvFluidSynthLibs.h"

#include <dlfcn.h>

#include "basics/QvMissingEntry.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

template <typename F>
void Find(void* pLib, F* pfn, const char* szName, std::string* pszWhy) {
  if (!QvSharedLibrary::Find(&pLib, 1, pfn, szName, "FluidSynth", pszWhy))
    *pfn = &QvMissingEntry<F, FLUID_FAILED>::Call;
}

QvFluidSynthLibs Load() {
  QvFluidSynthLibs libs;
  // The soname of the library the program was built against (its major version is not the API's).
  void* const pLib = QvSharedLibrary::Open(QV_FLUIDSYNTH_SONAME, &libs.szWhy);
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

// The OpenMP runtime FluidSynth was loaded with, found among what is loaded already (opened with
// FluidSynth's own names, it is no library of the program's), asked once FluidSynth is open.
void QvFluidSynth_ReadBanksAlone() {
  using SetThreads = void (*)(int);
  static const SetThreads s_pfnSetThreads = [] {
    for (const char* szRuntime : {"libgomp.so.1", "libomp.so.5", "libomp.so"})
      if (void* pRuntime = ::dlopen(szRuntime, RTLD_NOW | RTLD_NOLOAD))
        if (void* pfn = ::dlsym(pRuntime, "omp_set_num_threads")) return reinterpret_cast<SetThreads>(pfn);
    return static_cast<SetThreads>(nullptr);
  }();
  if (s_pfnSetThreads) s_pfnSetThreads(1);
}
