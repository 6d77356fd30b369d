// The modeller's meshes on first show and on a colour drag: a 64 × 64 Rectangle gradient mesh made
// and coloured (goal 0.5 ms) and recoloured (0.1 ms), Ellipse and Round Rectangle gradient meshes
// (0.3 ms), the 13 × 12 slab tessellated at density 4 (1 ms) and the 50 × 50 sphere (1 ms); beside
// a plain loop filling 4,096 positions, normals and colours, the floor of any mesh of that size.
#include "geometry/GGEO_MODELER.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <vector>

#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

QvVector4f s_aCorners[4] = {QvVector4f(-0.8, -0.5, 0), QvVector4f(-0.8, 0.5, 0), QvVector4f(0.8, 0.5, 0),
                            QvVector4f(0.8, -0.5, 0)};

// The buffers are allocated once, before the loop, so the floor is the cost of the arithmetic and
// the writes alone, without any allocation.
void BM_FloorFill4096(benchmark::State& state) {
  std::vector<float> vfPos(4096 * 3), vfNormals(4096 * 3), vfColors(4096 * 4);
  for (auto _ : state) {
    for (int k = 0; k < 4096; ++k) {
      // Walks a 64 × 64 grid row by row. Dividing by 63 makes the last column and row land exactly
      // on 1: k = 63 gives (1, 0), k = 64 gives (0, 1/63) and k = 4095 gives (1, 1).
      const float u = static_cast<float>(k % 64) / 63.0f, v = static_cast<float>(k / 64) / 63.0f;
      vfPos[k * 3] = u, vfPos[k * 3 + 1] = v, vfPos[k * 3 + 2] = 0.0f;
      vfNormals[k * 3] = 0.0f, vfNormals[k * 3 + 1] = 0.0f, vfNormals[k * 3 + 2] = 1.0f;
      for (int c = 0; c < 4; ++c) vfColors[k * 4 + c] = u * v;
    }
    benchmark::DoNotOptimize(vfPos.data());
    benchmark::DoNotOptimize(vfColors.data());
  }
}
BENCHMARK(BM_FloorFill4096)->Unit(benchmark::kMicrosecond);

// The shape comes from the registered argument. The returned pointer is dropped inside the loop,
// so whatever its release costs is timed along with the generation.
void BM_GradientMesh(benchmark::State& state) {
  const qvDrawingShape eShape = static_cast<qvDrawingShape>(state.range(0));
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  for (auto _ : state) {
    benchmark::DoNotOptimize(spModeler->GenGradientMesh(eShape, QV_DRAWINGFILL_RADIAL_GRADIENT, QV_FRAMEMESH_1, s_aCorners,
                                                        0.04, 0.0, 64, 64, {}, false, {}));
  }
}
BENCHMARK(BM_GradientMesh)
    ->Arg(QV_DRAWINGSHAPE_RECTANGLE)
    ->Arg(QV_DRAWINGSHAPE_ELLIPSE)
    ->Arg(QV_DRAWINGSHAPE_ROUND_RECTANGLE)
    ->Unit(benchmark::kMicrosecond);

// The mesh is built once, with a linear fill, outside the timing. The first pass turns it radial;
// later passes ask for the same radial colours again on the same mesh.
void BM_RecolourRectangle(benchmark::State& state) {
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenGradientMesh(
      QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, s_aCorners, 0.04, 0.0, 64, 64, {}, false, {}));
  for (auto _ : state) benchmark::DoNotOptimize(spMesh->UpdateGradientColors(QV_DRAWINGFILL_RADIAL_GRADIENT, QV_FRAMEMESH_0, {}));
}
BENCHMARK(BM_RecolourRectangle)->Unit(benchmark::kMicrosecond);

// The circle and both cap scale lists are made before the loop and reused, so only the extrusion
// with its tessellation is timed.
void BM_SlabAtDensity4(benchmark::State& state) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  QvVector4f vCenter(0, 0, 0), vDir(0, 0, 1, 0);
  const boost::shared_ptr<QvNuCurve> spCircle =
      boost::dynamic_pointer_cast<QvNuCurve>(spModeler->GenCircle(&vCenter, 1.0, 0.0, 0.0, {}));
  std::vector<double> vfStart, vfEnd;
  QvGeoModeler::DefCapScaleValues(QV_GEO_CAP_SCALE_GROW_4, vfStart);
  QvGeoModeler::DefCapScaleValues(QV_GEO_CAP_SCALE_SHRINK_4, vfEnd);
  for (auto _ : state)
    benchmark::DoNotOptimize(spModeler->GenExtrude_single(spCircle, {}, &vDir, 1.0, 0.0, vfStart, vfEnd, {}, 0.0, false,
                                                          nullptr, 0.0, true, 4, {}));
}
BENCHMARK(BM_SlabAtDensity4)->Unit(benchmark::kMicrosecond);

// The call passes no 50: the sphere's resolution is settled inside GenPolyShape, so a change there
// changes the amount of work measured here.
void BM_Sphere50(benchmark::State& state) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  for (auto _ : state)
    benchmark::DoNotOptimize(spModeler->GenPolyShape(QV_POLYSHAPE_SPHERE, QV_POLYGON_QUADS, nullptr, 30.0, 0.0, 0.0, true,
                                                     true, QV_AXISPLANE_XZ, {}));
}
BENCHMARK(BM_Sphere50)->Unit(benchmark::kMicrosecond);

}  // namespace
