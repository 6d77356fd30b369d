// One frame of the main view at 1280 × 800, as the window draws it: the boxes laid out between the
// guides and drawn by the widget layer, the work box showing a new slide's 3D frame (its scene and
// page letterboxed in its rim over the backdrop) and the Inspector at the side; beside it a frame
// that only clears. On Mesa's software renderer with one drawing thread (LP_NUM_THREADS=1),
// headless (EGL surfaceless). Goal: under 4 ms a frame for the whole view, and under 4 ms with the
// Instrument box's drawing too (8 octaves of keys and the dashboard).
//   build/bench/bench_view --benchmark_min_time=0.5
// QV_BENCH_VIEW_SHOT=/tmp/view writes the frames timed to /tmp/view.ppm and /tmp/view-instrument.ppm.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/QvCore.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// With QV_BENCH_VIEW_SHOT set, the frame as drawn goes to that file (a binary PPM, top row first):
// what the benchmark times can be looked at.
void WriteShotIfAsked(const char* pszSuffix) {
  const char* pszPath = std::getenv("QV_BENCH_VIEW_SHOT");
  if (!pszPath) return;
  std::vector<unsigned char> vnPixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, vnPixels.data());
  std::ofstream out(std::string(pszPath) + pszSuffix + ".ppm", std::ios::binary);
  out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
  for (int y = kHeight - 1; y >= 0; --y)
    out.write(reinterpret_cast<const char*>(&vnPixels[static_cast<std::size_t>(y) * kWidth * 3]), kWidth * 3);
}

// A project of one new slide, its scene the library's top scene, as at start-up.
bool OpenNewSlide(std::string* pszWhy) {
  QvLibraryItemHost::Install();
  QvLibrary::Get_spLibrary()->Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
  boost::shared_ptr<QvMediaEntry> spEntry;
  const boost::shared_ptr<QvGeometry> spScene =
      QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry) ? QvLibrary::Get_spTarget_Top_Geometry() : nullptr;
  if (spScene) {
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
    // The session's hosts and boxes, the core answering the selection; the 3D frame is the work
    // box and the Inspector the side box.
    QvUIObject::InstallHosts();
    QvFloatingBox::InstallLibraryHost();
    // The view as the session shows it: the splash that covers it before has gone.
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = false;
    QvCore::InitCore();
    QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = spScene->m_id;
    QvSlide::m_bInspectorMediaView = true;
    QvLibrary::m_eInspectorDrawMode = 0;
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
  WriteShotIfAsked("");
  for (auto _ : state) {
    view.Draw_GL(kWidth, kHeight, 0);
    // The frame is done when the renderer has drawn it, not when its commands are queued.
    glFinish();
  }
}
BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame that only clears the view, for the cost of the context and the clear alone.
void BM_ClearOnly(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  for (auto _ : state) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's own floor for this view, with none of our code: the clear and the page's picture
// as one textured quad where the laid-out view puts the page (918 x 518 at (115, 145)), laid over
// with the same blending and the texels in the same order as ours. Whatever the rest of the view
// costs comes on top of this.
void BM_ClearAndPagePicture(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  constexpr int kPageX = 115, kPageY = 145, kPageW = 918, kPageH = 518;
  GLuint nTexture = 0;
  glGenTextures(1, &nTexture);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  const std::vector<unsigned char> vnTexels(static_cast<std::size_t>(kPageW) * kPageH * 4, 200);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageW, kPageH, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, vnTexels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (auto _ : state) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(kPageX, kPageY);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(kPageX + kPageW, kPageY);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(kPageX + kPageW, kPageY + kPageH);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(kPageX, kPageY + kPageH);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glFinish();
  }
  glDeleteTextures(1, &nTexture);
}
BENCHMARK(BM_ClearAndPagePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the Instrument box shown (View > Show Instrument) over the work box: its
// dashboard and the on-screen keyboard of 8 octaves with a chord lit.
void BM_ViewFrameWithInstrument(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (!OpenNewSlide(&szWhy)) return state.SkipWithError(szWhy.c_str());
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  for (const int nNote : {60, 64, 67}) spInstrument->Set_bOn_kb({}, nNote, true, nNote == 60);
  view.Draw_GL(kWidth, kHeight, 0);
  if (!QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible())
    QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility();
  if (!QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible())
    return state.SkipWithError("the Instrument box does not show");
  view.Draw_GL(kWidth, kHeight, 0);
  glFinish();
  WriteShotIfAsked("-instrument");
  for (auto _ : state) {
    view.Draw_GL(kWidth, kHeight, 0);
    glFinish();
  }
}
BENCHMARK(BM_ViewFrameWithInstrument)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
