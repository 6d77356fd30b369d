// The two hot paths of the transform code, the 4x4 product and the matrix-vector product, side by
// side with the same work done by Eigen's fixed-size Matrix4d and Vector4d.
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The vector products run over a batch that stays in cache, where the arithmetic is what is timed,
// and over a million vectors, where the memory is: our vector carries its weak self-reference
// (48 bytes to Eigen's 32), so the large batch moves half as many bytes again.
void VectorCounts(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond); }

QvMatrix4f TestMatrix() {
  QvMatrix4f m(35.0, -20.0, 70.0, QV_TRANSFORM_ROTATION);
  m.ApplyTranslation(1.0, -2.0, 3.0);
  m.ApplyScale(1.5, 0.5, 2.0);
  return m;
}

Eigen::Matrix4d ToEigen(const QvMatrix4f& m) {
  Eigen::Matrix4d e;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) e(r, c) = m.ZeroGet(r, c);
  return e;
}

void BM_Product_QvMatrix4f(benchmark::State& state) {
  const QvMatrix4f b = TestMatrix();
  QvMatrix4f a = b;
  for (auto _ : state) {
    a *= b;
    a.m_fElem[15] = 1.0;  // keep the values bounded
    benchmark::DoNotOptimize(a.m_fElem);
  }
}
BENCHMARK(BM_Product_QvMatrix4f);

void BM_Product_EigenMatrix4d(benchmark::State& state) {
  const Eigen::Matrix4d b = ToEigen(TestMatrix());
  Eigen::Matrix4d a = b;
  for (auto _ : state) {
    a = a * b;
    a(3, 3) = 1.0;
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_Product_EigenMatrix4d);

void BM_MultVec_QvMatrix4f(benchmark::State& state) {
  const QvMatrix4f m = TestMatrix();
  const int kVectors = static_cast<int>(state.range(0));
  std::vector<QvVector4f> in(kVectors), out(kVectors);
  for (int i = 0; i < kVectors; ++i) in[i].Set(i * 0.001, -i * 0.002, i * 0.003);
  for (auto _ : state) {
    for (int i = 0; i < kVectors; ++i) m.MultVec(&in[i], &out[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVectors);
}
BENCHMARK(BM_MultVec_QvMatrix4f)->Apply(VectorCounts);

void BM_MultVec_EigenMatrix4d(benchmark::State& state) {
  const Eigen::Matrix4d m = ToEigen(TestMatrix());
  const int kVectors = static_cast<int>(state.range(0));
  std::vector<Eigen::Vector4d, Eigen::aligned_allocator<Eigen::Vector4d>> in(kVectors), out(kVectors);
  for (int i = 0; i < kVectors; ++i) in[i] = Eigen::Vector4d(i * 0.001, -i * 0.002, i * 0.003, 1.0);
  for (auto _ : state) {
    for (int i = 0; i < kVectors; ++i) out[i].noalias() = m * in[i];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVectors);
}
BENCHMARK(BM_MultVec_EigenMatrix4d)->Apply(VectorCounts);

}  // namespace
