// The view capture's read-back of one 1280 × 720 frame in the headless context, on Mesa's software
// renderer: through the capture frame buffer's pixel pack, bottom row first and mirrored to top row
// first, beside a plain glReadPixels into client memory, the reference the pack is measured against.
//   build-rel/bench/bench_view_capture --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/QvViewCaptureFBO.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kFrameWidth = 1280, kFrameHeight = 720;
const QvGLSize kFrame{kFrameWidth, kFrameHeight};

bool PrepareCapture(std::string* pszWhy) {
  setenv("LP_NUM_THREADS", "1", 0);
  return QvHeadlessGL::MakeCurrent(64, 64, pszWhy);
}

void BM_ReadBack_PixelPack(benchmark::State& state) {
  std::string szWhy;
  if (!PrepareCapture(&szWhy)) return state.SkipWithError(szWhy.c_str());
  OpenGLFBO fbo(&kFrame);
  fbo.update();
  for (auto _ : state) benchmark::DoNotOptimize(fbo.readback());
  state.SetBytesProcessed(state.iterations() * 4LL * kFrameWidth * kFrameHeight);
}

void BM_ReadBack_PixelPackMirrored(benchmark::State& state) {
  std::string szWhy;
  if (!PrepareCapture(&szWhy)) return state.SkipWithError(szWhy.c_str());
  OpenGLFBO fbo(&kFrame);
  fbo.update();
  PixelBuffer pixels(&kFrame);
  for (auto _ : state) {
    fbo.copyToPixelBuffer(&pixels);
    benchmark::DoNotOptimize(pixels.buffer());
  }
  state.SetBytesProcessed(state.iterations() * 4LL * kFrameWidth * kFrameHeight);
}

// The reference: the same frame buffer read straight into client memory.
void BM_ReadBack_PlainReadPixels(benchmark::State& state) {
  std::string szWhy;
  if (!PrepareCapture(&szWhy)) return state.SkipWithError(szWhy.c_str());
  OpenGLFBO fbo(&kFrame);
  fbo.update();
  std::vector<unsigned char> vBgra(4 * kFrameWidth * kFrameHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo.framebuffer());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  for (auto _ : state) {
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_BGRA, GL_UNSIGNED_BYTE, vBgra.data());
    benchmark::DoNotOptimize(vBgra.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  state.SetBytesProcessed(state.iterations() * 4LL * kFrameWidth * kFrameHeight);
}

BENCHMARK(BM_ReadBack_PixelPack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBack_PixelPackMirrored)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBack_PlainReadPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
