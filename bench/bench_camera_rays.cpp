// Primary rays through every pixel of a frame: the precomputed direction (one stored matrix per
// frame) against asking the camera's transform item afresh for each pixel.
#include "geometry/GGEO_CAMERA.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

namespace {

constexpr int kNx = 320;
constexpr int kNy = 240;

void BM_PrecomputedDirections(benchmark::State& state) {
  const auto spCamera = boost::make_shared<QvCamera>();
  spCamera->PrecomputeDir(50.0, kNx, kNy);
  QvVector4f v;
  for (auto _ : state) {
    for (int y = 0; y < kNy; ++y)
      for (int x = 0; x < kNx; ++x) spCamera->GetPrecomputedDir(kNx, kNy, x, y, &v);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * kNx * kNy);
}
BENCHMARK(BM_PrecomputedDirections);

void BM_FreshDirections(benchmark::State& state) {
  const auto spCamera = boost::make_shared<QvCamera>();
  QvVector4f v;
  for (auto _ : state) {
    for (int y = 0; y < kNy; ++y)
      for (int x = 0; x < kNx; ++x) spCamera->GetPrimary(50.0, kNx, kNy, x, y, &v);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * kNx * kNy);
}
BENCHMARK(BM_FreshDirections);

}  // namespace
