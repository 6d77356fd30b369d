// Fitting curves through 10,000 points: the cubic interpolation and the least-squares fit (onto 40
// control points) beside SISL's interpolation s1356 on the same points (Debian libsisl-dev). The
// goal: linear time in the points, and no more than twice SISL's time.
#include "geometry/GGEO_NUCURVE.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" {
#include <sisl.h>
}

namespace {

std::vector<QvVector4f> Profile(int n) {
  std::vector<QvVector4f> v;
  for (int i = 0; i < n; ++i) {
    const double a = 0.01 * i;
    v.emplace_back(a, std::sin(a) + 0.3 * std::cos(3.1 * a), 0.2 * std::sin(0.7 * a));
  }
  return v;
}

void BM_FitCubic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // No repeated neighbours: the fit leaves the points as they are, and refits the same curve.
  std::vector<QvVector4f> pts = Profile(n);
  QvNuCurve c(n + 2);
  for (auto _ : state) benchmark::DoNotOptimize(c.Fit_Cubic(pts.data(), n));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FitCubic)->Arg(1000)->Arg(10000);

void BM_FitLeastSquares(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<QvVector4f> pts = Profile(n);
  QvNuCurve c(40);
  for (auto _ : state) benchmark::DoNotOptimize(c.Fit_LeastSquares(pts.data(), n));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FitLeastSquares)->Arg(1000)->Arg(10000);

void BM_SislInterpolation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<QvVector4f> pts = Profile(n);
  std::vector<double> coords;
  for (const QvVector4f& p : pts) coords.insert(coords.end(), {p.m_fX, p.m_fY, p.m_fZ});
  std::vector<int> types(static_cast<std::size_t>(n), 1);
  for (auto _ : state) {
    SISLCurve* pCurve = nullptr;
    double* pPar = nullptr;
    double fEnd = 0;
    int nPar = 0, nStat = 0;
    s1356(coords.data(), n, 3, types.data(), 0, 0, 1, 4, 0.0, &fEnd, &pCurve, &pPar, &nPar, &nStat);
    benchmark::DoNotOptimize(pCurve);
    if (pCurve) freeCurve(pCurve);
    std::free(pPar);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SislInterpolation)->Arg(1000)->Arg(10000);

}  // namespace
