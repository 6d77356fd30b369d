// One frame of the main view at 1280 × 800, as the window draws it: a new slide of a project with
// its scene and page, letterboxed in its rim over the backdrop, on Mesa's software renderer with one
// drawing thread (LP_NUM_THREADS=1), headless (EGL surfaceless). Goal: under 4 ms a frame, and
// under 4 ms with the Instrument box's drawing too (8 octaves of keys and the dashboard).
//   build/bench/bench_view --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <string>

#include "core/QvCore.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// A project of one new slide, its scene the library's top scene, as at start-up.
bool OpenNewSlide(std::string* pszWhy) {
  QvLibraryItemHost::Install();
  QvLibrary::Get_spLibrary()->Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry) && QvLibrary::Get_spTarget_Top_Geometry()) {
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
    return true;
  }
  *pszWhy = "a new slide with its scene could not be made";
  return false;
}

void BM_ViewFrame(benchmark::State& state) {
  // One llvmpipe thread, whatever the shell says: the goal is measured so.
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (!OpenNewSlide(&szWhy)) return state.SkipWithError(szWhy.c_str());
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  // The first frame makes the textures and buffers a running window already holds.
  view.Draw_GL(kWidth, kHeight, 0);
  glFinish();
  for (auto _ : state) {
    view.Draw_GL(kWidth, kHeight, 0);
    // The frame is done when the renderer has drawn it, not when its commands are queued.
    glFinish();
  }
}
BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the on-screen keyboard (a chord lit) and the dashboard drawn over its lower
// quarter, in view pixels, as the Instrument box will draw them.
void BM_ViewFrameWithInstrument(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (!OpenNewSlide(&szWhy)) return state.SkipWithError(szWhy.c_str());
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  for (const int nNote : {60, 64, 67}) spInstrument->Set_bOn_kb({}, nNote, true, nNote == 60);
  const boost::shared_ptr<QvControllerDashboard> spDashboard = QvControllerDashboard::Get_spControllerDashboard();
  auto Frame = [&] {
    view.Draw_GL(kWidth, kHeight, 0);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    spInstrument->Draw_GL(0, 0, kWidth - 240, 200);
    spDashboard->Draw_GL(kWidth - 240, 0, kWidth, 200);
    glFinish();
  };
  Frame();
  for (auto _ : state) Frame();
}
BENCHMARK(BM_ViewFrameWithInstrument)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
