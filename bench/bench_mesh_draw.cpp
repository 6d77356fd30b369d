// Meshes drawn in the headless context at 1280 × 800 on Mesa's software renderer with one drawing
// thread unless LP_NUM_THREADS says otherwise: a frame of 24 cells, each with its 64 × 64 fill and
// vignette frame meshes, and a scene of a 2,601-vertex sphere, lit. Goal: the whole frame within 4 ms,
// drawn through the meshes' own vertex arrays or their vertex buffer sets. Beside it, the same
// triangles drawn by one bare glDrawElements, the floor the meshes' drawing is measured against.
//   build-rel/bench/bench_mesh_draw --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/GGEO_POLYMESH.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kCells = 24;

struct qvMeshFrame {
  std::vector<boost::shared_ptr<QvPolyMesh>> vspFill, vspVignette;
  boost::shared_ptr<QvPolyMesh> spSphere = boost::make_shared<QvPolyMesh>();
};

bool Prepare(qvMeshFrame* p, std::string* pszWhy) {
  setenv("LP_NUM_THREADS", "1", 0);
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, pszWhy)) return false;
  QvVector4f c[4] = {QvVector4f(-0.5, -0.5, 0), QvVector4f(-0.5, 0.5, 0), QvVector4f(0.5, 0.5, 0),
                     QvVector4f(0.5, -0.5, 0)};
  for (int k = 0; k < kCells; ++k) {
    p->vspFill.push_back(boost::make_shared<QvPolyMesh>());
    p->vspVignette.push_back(boost::make_shared<QvPolyMesh>());
    p->vspFill.back()->Gen_Rectangle_GRADIENT(static_cast<qvDrawingFill>(2), static_cast<qvFrameMesh>(0), c, 64, 64,
                                              nullptr);
    p->vspVignette.back()->Gen_Rectangle_GRADIENT(static_cast<qvDrawingFill>(3), static_cast<qvFrameMesh>(1), c, 64,
                                                  64, nullptr);
  }
  // 51 × 51 points: 2,601 vertices.
  p->spSphere->Gen_Sphere(50, 50, 1.0f, QV_POLYGON_TRIANGLES, false);
  glViewport(0, 0, kWidth, kHeight);
  return true;
}

void DrawCells(qvMeshFrame& f) {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 6, 0, 4, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  for (int k = 0; k < kCells; ++k) {
    glLoadIdentity();
    glTranslatef(0.5f + float(k % 6), 0.5f + float(k / 6), 0.0f);
    glScalef(0.9f, 0.9f, 1.0f);
    f.vspFill[k]->DrawSurface_GL_ForGradient();
    f.vspVignette[k]->DrawSurface_GL_ForGradient();
  }
}

void BeginScene() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1.6, 1.6, -1, 1, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void Run(benchmark::State& state, bool bVBO) {
  qvMeshFrame f;
  std::string szWhy;
  if (!Prepare(&f, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (bVBO) {
    f.spSphere->Init_spGLVBO();
  }
  for (auto _ : state) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawCells(f);
    BeginScene();
    f.spSphere->DrawSurface_GL(QV_GEODRAWMODE_SHADED);
    glFinish();
  }
}

void BM_MeshFrame_VertexArrays(benchmark::State& state) { Run(state, false); }
void BM_MeshFrame_VBO(benchmark::State& state) { Run(state, true); }

// The same cells and sphere, each one glDrawElements over the packed buffers, no state of the mesh.
void BM_MeshFrame_BareDrawElements(benchmark::State& state) {
  qvMeshFrame f;
  std::string szWhy;
  if (!Prepare(&f, &szWhy)) return state.SkipWithError(szWhy.c_str());
  const auto draw = [](QvPolyMesh& m, std::vector<float>& vfPositions) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vfPositions.data());
    const std::vector<std::uint32_t>& v = m.Get_vulFaces();
    glDrawElements(m.Get_ePolygon() == QV_POLYGON_QUADS ? GL_QUADS : GL_TRIANGLES, GLsizei(v.size()),
                   GL_UNSIGNED_INT, v.data());
    glDisableClientState(GL_VERTEX_ARRAY);
  };
  // The positions as the mesh holds them, read once through its accessor.
  const auto positions = [](QvPolyMesh& m) {
    std::vector<float> vf;
    for (int i = 1; i <= m.Get_nVertices(); ++i) {
      QvVector4f p;
      m.Get_vVertex(&p, i, 0, static_cast<qvPtDomain>(0));
      vf.insert(vf.end(), {float(p.m_fX), float(p.m_fY), float(p.m_fZ)});
    }
    return vf;
  };
  std::vector<float> vfCell = positions(*f.vspFill[0]), vfSphere = positions(*f.spSphere);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 6, 0, 4, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    for (int k = 0; k < kCells; ++k) {
      glLoadIdentity();
      glTranslatef(0.5f + float(k % 6), 0.5f + float(k / 6), 0.0f);
      glScalef(0.9f, 0.9f, 1.0f);
      draw(*f.vspFill[k], vfCell);
      draw(*f.vspVignette[k], vfCell);
    }
    BeginScene();
    draw(*f.spSphere, vfSphere);
    glFinish();
  }
}

BENCHMARK(BM_MeshFrame_VertexArrays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeshFrame_VBO)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeshFrame_BareDrawElements)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
