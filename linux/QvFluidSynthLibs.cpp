#include "QvFluidSynthLibs.h"

QvFluidSynthLibs::QvFluidSynthLibs() : QvSharedLibrary("FluidSynth", {QV_FLUIDSYNTH_SONAME}, L"FluidSynth is missing: ") {}

void QvFluidSynthLibs::OnOpened() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
}
