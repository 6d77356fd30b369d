#include "QvFluidSynthLibs.h"

#include <dlfcn.h>

QvFluidSynthLibs::QvFluidSynthLibs() : QvSharedLibrary("FluidSynth", {QV_FLUIDSYNTH_SONAME}, L"FluidSynth is missing: ") {}

void QvFluidSynthLibs::OnOpened() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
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
