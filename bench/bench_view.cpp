// One frame of the main view at 1280 × 800, as the window draws it: the boxes laid out between the
// guides and drawn by the widget layer, the work box showing a new slide's 3D frame (its scene and
// page letterboxed in its rim over the backdrop) and the Inspector at the side. On Mesa's software
// renderer with one drawing thread (LP_NUM_THREADS=1), headless (EGL surfaceless).
// BM_View draws each state of the view: the empty slide, its page with a cell of each page kind,
// the Timeline of 4 sections as the work box, the Instrument box shown (8 octaves of keys and the
// dashboard) and the 3D guitar in the slide's scene (and once more with its tubes in full detail).
// BM_Floor is the renderer's own floor on the same context: the clear and one untextured quad over
// the whole view. After the run one line a state gives its "floor ratio", its frame's time over the
// floor's, and the same for the CPU time of every thread (the counter "cpu_ms"). Goal: every state
// within 3×. The counter "views_shaded" is the fragments a frame shades, in views (the floor shades
// one); goal: at most 1.3, each pixel drawn about once. BM_ViewReplayed replays the Timeline's
// commands from a GL list, none of our code running: its line "renderer alone" is what the
// renderer needs for that frame, over the floor.
// BM_ViewOneByOne draws the same frames with the batches (line runs, glyph runs, skin pieces, a
// section's cells drawn layer by layer, skin and text states held, a fill cut around its holes)
// drawn a piece at a time, as before they were batched: their gain in the same run; BM_ViewCoveredDrawn
// the Timeline with what is covered drawn and its keyboard icons drawn directly; BM_ViewHandedOverAtEnd
// the Timeline and the Instrument box with all of the frame handed to the renderer as it ends.
//   build/bench/bench_view --benchmark_min_time=0.5
// BM_FloorColourOnly is the same floor drawn into a frame of colour alone, with no depth buffer, in
// the renderer's own pixel order: the renderer then takes its fast path for simple 2D scenes, which a
// bound depth buffer turns off, whether or not anything tests depth (the window's has one, as the
// program's view has one, Qt giving its widget's frame a depth and stencil buffer). BM_FloorCopiedIn
// copies that frame into the window, as a view drawn so would have to; BM_ViewColourOnly draws the
// Timeline so, with the pixels that differ from its frame drawn directly (counter "px_differ") and
// the most one channel differs by ("max_level"): the fast path rounds and filters in its own way.
// Under callgrind, each timed frame of BM_View and BM_Floor is a dump of its own, every thread counted:
//   valgrind --tool=callgrind build-release/bench/bench_view --benchmark_min_time=30
//     --benchmark_filter='BM_View/state:3/'   (one line)
// the frames of the run's first trial (the process's first new slide) draw the slide's 3D model and
// those of later trials do not: a steady frame is a dump after the first trial's.
// QV_BENCH_VIEW_SHOT=/tmp/view writes the frames timed to /tmp/view-<state>.ppm (drawn a piece at a
// time: /tmp/view-each-<state>.ppm, which should be the same bytes).
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QvBenchCallgrind.h"
#include "basics/QvScopedValue.h"
#include "core/QvCore.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/QvKeptPicture.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The process's CPU time in milliseconds, every thread's: the renderer's drawing thread with ours.
// On a loaded machine the wall time a frame grows with the load; this grows far less, so a change is
// judged on both.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// The CPU time a frame, every thread's, as the counter "cpu_ms" of the run.
void SetCpuCounter(benchmark::State& state, double fCpuMs) {
  if (state.iterations() > 0) state.counters["cpu_ms"] = fCpuMs / static_cast<double>(state.iterations());
}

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

// The window's pixels, bottom row first, as RGBA.
std::vector<unsigned char> ReadWindowPixels() {
  std::vector<unsigned char> vnPixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, vnPixels.data());
  return vnPixels;
}

// A frame buffer of colour alone, the size of the window, in the renderer's own order of bytes (an
// unsized RGBA texture given BGRA texels), which is the one its fast path draws into.
class QvColourOnlyFrame {
public:
  QvColourOnlyFrame() {
    glGenTextures(1, &m_nTexture);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_nFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_nTexture, 0);
    m_bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~QvColourOnlyFrame() {
    glDeleteFramebuffers(1, &m_nFramebuffer);
    glDeleteTextures(1, &m_nTexture);
  }
  QvColourOnlyFrame(const QvColourOnlyFrame&) = delete;
  QvColourOnlyFrame& operator=(const QvColourOnlyFrame&) = delete;
  bool Get_bComplete() const { return m_bComplete; }
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer); }
  // The frame copied whole into the window, which is left bound.
  void CopyToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_nFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

private:
  GLuint m_nTexture = 0, m_nFramebuffer = 0;
  bool m_bComplete = false;
};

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

// The states of the view the benchmark draws, by BM_View's argument.
// The last state is the 3D guitar again with every tube (strings, frets) in full detail, beside the
// same guitar with its tubes by their size on screen.
enum qvViewState : int { kEmptySlide, kPageCells, kTimeline, kInstrumentBox, kGuitar3D, kGuitar3DFull, kViewStates };
const char* const kszStateNames[kViewStates] = {"empty slide", "page cells",  "Timeline",
                                                "Instrument box", "3D guitar", "3D guitar full"};

// The view set up in one of the states, its first frame drawn (the textures and buffers a running
// window already holds are made then).
bool OpenState(int eState, std::string* pszWhy) {
  if (!OpenNewSlide(pszWhy)) return false;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  // The Instrument box an earlier state showed goes: each state shows only its own.
  view.Draw_GL(kWidth, kHeight, 0);
  if (eState != kInstrumentBox && QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible())
    QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility();
  switch (eState) {
    case kPageCells: {
      const struct {
        qvSlideCell eKind;
        int iValue;
      } aCells[] = {{QV_SLIDECELL_TEXT, 0},
                    {QV_SLIDECELL_TABLE, QV_SLIDETABLE_KEY},
                    {QV_SLIDECELL_TABLE, QV_SLIDETABLE_CIRCLE_OF_FIFTHS},
                    {QV_SLIDECELL_POINTER, 0},
                    {QV_SLIDECELL_2D_KEYBOARD, 0}};
      for (const auto& c : aCells)
        if (!spSlide || !spSlide->New_spSlideCell(c.eKind, c.iValue)) {
          *pszWhy = "a cell could not be made";
          return false;
        }
      break;
    }
    case kTimeline:
      QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
      for (int zi = 0; zi < 4; ++zi) spSlide->Add_Section(QV_SECTION_VERSE, 4, 8, true);
      QvLibrary::Get_spLibrary()->Update_fBeatBox();
      // The slide as the editable item: the work box shows its Timeline.
      QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = spSlide->m_id;
      break;
    case kInstrumentBox: {
      const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
      spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
      for (const int nNote : {60, 64, 67}) spInstrument->Set_bOn_kb({}, nNote, true, nNote == 60);
      view.Draw_GL(kWidth, kHeight, 0);
      if (!QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible())
        QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility();
      if (!QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible()) {
        *pszWhy = "the Instrument box does not show";
        return false;
      }
      break;
    }
    case kGuitar3D:
    case kGuitar3DFull:
      spSlide->Set_eInstrument(QV_INSTRUMENT_GUITAR);
      if (!spSlide->Show_GeoInstrument(QV_INSTRUMENT_GUITAR)) {
        *pszWhy = "the 3D guitar could not be shown";
        return false;
      }
      break;
    default: break;
  }
  view.Draw_GL(kWidth, kHeight, 0);
  glFinish();
  return true;
}

void RunView(benchmark::State& state, bool bBatched, bool bCoveredLeftOut = true, bool bHandOverEarly = true) {
  // One llvmpipe thread, whatever the shell says: the goal is measured so.
  setenv("LP_NUM_THREADS", "1", 1);
  const int eState = static_cast<int>(state.range(0));
  state.SetLabel(kszStateNames[eState]);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  const QvScopedValue<bool> detail(QvPolyMesh::m_bTubeDetail, eState != kGuitar3DFull);
  const QvScopedValue<bool> batched(QvGeoGL::m_bBatchDraws, bBatched);
  const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bCoveredLeftOut);
  const QvScopedValue<bool> kept(QvKeptPicture::m_bEnabled, bCoveredLeftOut);
  const QvScopedValue<bool> early(QvGeoGL::m_bHandOverEarly, bHandOverEarly);
  if (!OpenState(eState, &szWhy)) return state.SkipWithError(szWhy.c_str());
  WriteShotIfAsked((std::string(!bCoveredLeftOut ? "-whole-" : !bHandOverEarly ? "-late-" : bBatched ? "-" : "-each-") +
                    std::to_string(eState))
                       .c_str());
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  const double fCpu0 = ProcessCpuMs();
  for (auto _ : state) {
    view.Draw_GL(kWidth, kHeight, 0);
    // The frame is done when the renderer has drawn it, not when its commands are queued.
    glFinish();
    CALLGRIND_DUMP_STATS_AT(kszStateNames[eState]);
  }
  SetCpuCounter(state, ProcessCpuMs() - fCpu0);
  // One more frame, untimed, counting the fragments the renderer shaded in it (a copied picture is
  // not shaded): in views, where the floor shades one.
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  glBeginQuery(GL_SAMPLES_PASSED, nQuery);
  view.Draw_GL(kWidth, kHeight, 0);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint nSamples = 0;
  glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, &nSamples);
  glDeleteQueries(1, &nQuery);
  state.counters["views_shaded"] = static_cast<double>(nSamples) / (static_cast<double>(kWidth) * kHeight);
}
void BM_View(benchmark::State& state) { RunView(state, true); }
BENCHMARK(BM_View)->DenseRange(0, kViewStates - 1)->ArgName("state")->Unit(benchmark::kMillisecond)->UseRealTime();

// The context made and the view opened in the run's state (its argument), with one llvmpipe thread;
// null, the run skipped with the reason, when either fails.
QvCoreView* OpenViewOfRun(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  const int eState = static_cast<int>(state.range(0));
  state.SetLabel(kszStateNames[eState]);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy) || !OpenState(eState, &szWhy)) {
    state.SkipWithError(szWhy.c_str());
    return nullptr;
  }
  return &QvCore::Get_spCore()->Get_kCoreView();
}

// The renderer's share of the Timeline's frame alone: the frame's commands, kept in a GL list while
// the frame is drawn once, replayed each iteration with none of our own code running. It replays the
// same frame but for some 2,000 pixels. The other states draw the page and its cells into kept
// pictures, off the view, which a GL list does not replay (it keeps no change of target).
void BM_ViewReplayed(benchmark::State& state) {
  QvCoreView* pView = OpenViewOfRun(state);
  if (!pView) return;
  QvCoreView& view = *pView;
  const int eState = static_cast<int>(state.range(0));
  const GLuint nList = glGenLists(1);
  glNewList(nList, GL_COMPILE_AND_EXECUTE);
  view.Draw_GL(kWidth, kHeight, 0);
  glEndList();
  glCallList(nList);
  glFinish();
  WriteShotIfAsked(("-replayed-" + std::to_string(eState)).c_str());
  const double fCpu0 = ProcessCpuMs();
  for (auto _ : state) {
    glCallList(nList);
    glFinish();
  }
  SetCpuCounter(state, ProcessCpuMs() - fCpu0);
  glDeleteLists(nList, 1);
}
BENCHMARK(BM_ViewReplayed)->Arg(kTimeline)->ArgName("state")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames with the batched drawing (lines, glyph runs, skin pieces) drawn a piece at a time,
// as before it was batched: the gain of the batches, side by side in one run.
void BM_ViewOneByOne(benchmark::State& state) { RunView(state, false); }
BENCHMARK(BM_ViewOneByOne)
    ->DenseRange(0, kViewStates - 1)
    ->ArgName("state")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frames with what opaque faces cover drawn under them all the same, the Timeline's shades
// blended over its backdrop and its keyboard icons drawn directly, as before they were left out or
// kept: their gain in the same run.
// The Timeline and the Instrument box with the frame's commands handed to the renderer only as the
// frame ends, not also after the large parts that leave the renderer pixels to fill while the program
// queues the rest (QvGeoGL::HandOverQueued): the same pixels (/tmp/view-late-<state>.ppm).
void BM_ViewHandedOverAtEnd(benchmark::State& state) { RunView(state, true, true, false); }
BENCHMARK(BM_ViewHandedOverAtEnd)
    ->Arg(kTimeline)
    ->Arg(kInstrumentBox)
    ->ArgName("state")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ViewCoveredDrawn(benchmark::State& state) { RunView(state, true, false); }
BENCHMARK(BM_ViewCoveredDrawn)->Arg(kTimeline)->ArgName("state")->Unit(benchmark::kMillisecond)->UseRealTime();

// The Timeline drawn into a frame of colour alone and copied into the window: what the renderer's
// fast path would give a view drawn so (the Timeline tests no depth; the 3D states would need a
// depth buffer of their own), and how its pixels differ from the frame drawn directly.
void BM_ViewColourOnly(benchmark::State& state) {
  QvCoreView* pView = OpenViewOfRun(state);
  if (!pView) return;
  QvCoreView& view = *pView;
  const int eState = static_cast<int>(state.range(0));
  const QvColourOnlyFrame frame;
  if (!frame.Get_bComplete()) return state.SkipWithError("no frame buffer of colour alone");
  view.Draw_GL(kWidth, kHeight, 0);
  const std::vector<unsigned char> vnDirect = ReadWindowPixels();
  const double fCpu0 = ProcessCpuMs();
  for (auto _ : state) {
    frame.Bind();
    view.Draw_GL(kWidth, kHeight, 0);
    frame.CopyToWindow();
    glFinish();
  }
  SetCpuCounter(state, ProcessCpuMs() - fCpu0);
  WriteShotIfAsked(("-colouronly-" + std::to_string(eState)).c_str());
  const std::vector<unsigned char> vnCopied = ReadWindowPixels();
  int nDiffer = 0, nWorst = 0;
  for (std::size_t zi = 0; zi < vnDirect.size(); zi += 4) {
    int nMost = 0;
    for (std::size_t k = 0; k < 3; ++k)
      nMost = std::max(nMost, std::abs(static_cast<int>(vnDirect[zi + k]) - static_cast<int>(vnCopied[zi + k])));
    nDiffer += nMost > 0 ? 1 : 0;
    nWorst = std::max(nWorst, nMost);
  }
  state.counters["px_differ"] = nDiffer;
  state.counters["max_level"] = nWorst;
}
BENCHMARK(BM_ViewColourOnly)->Arg(kTimeline)->ArgName("state")->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: what the renderer needs at the least for a frame of this size, with none of our code:
// the clear and one untextured, unblended quad over the whole view. Into the window, or into a frame
// of colour alone, then copied into the window or not.
enum class qvFloorTarget { kWindow, kColourOnly, kColourOnlyCopiedIn };
void RunFloor(benchmark::State& state, qvFloorTarget eTarget) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  std::unique_ptr<QvColourOnlyFrame> upFrame;
  if (eTarget != qvFloorTarget::kWindow) {
    upFrame.reset(new QvColourOnlyFrame);
    if (!upFrame->Get_bComplete()) return state.SkipWithError("no frame buffer of colour alone");
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  const double fCpu0 = ProcessCpuMs();
  for (auto _ : state) {
    if (upFrame) upFrame->Bind();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(kWidth, 0);
    glVertex2i(kWidth, kHeight);
    glVertex2i(0, kHeight);
    glEnd();
    if (eTarget == qvFloorTarget::kColourOnlyCopiedIn) upFrame->CopyToWindow();
    glFinish();
    CALLGRIND_DUMP_STATS_AT("floor");
  }
  SetCpuCounter(state, ProcessCpuMs() - fCpu0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
void BM_Floor(benchmark::State& state) { RunFloor(state, qvFloorTarget::kWindow); }
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FloorColourOnly(benchmark::State& state) { RunFloor(state, qvFloorTarget::kColourOnly); }
BENCHMARK(BM_FloorColourOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FloorCopiedIn(benchmark::State& state) { RunFloor(state, qvFloorTarget::kColourOnlyCopiedIn); }
BENCHMARK(BM_FloorCopiedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's report, keeping each run's time a frame for the ratios printed after it.
class QvFloorRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& vRuns) override {
    ConsoleReporter::ReportRuns(vRuns);
    for (const Run& run : vRuns)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const auto itCpu = run.counters.find("cpu_ms");
        m_mfMs[run.benchmark_name()] = {run.GetAdjustedRealTime(), itCpu == run.counters.end() ? 0.0 : itCpu->second.value};
        const auto itShaded = run.counters.find("views_shaded");
        if (itShaded != run.counters.end()) m_mfShaded[run.benchmark_name()] = itShaded->second.value;
      }
  }
  // One line a state: its frame over the floor's, both from this run (with repetitions, the last
  // repetition's), then the same for the CPU time of every thread.
  void PrintRatios() const {
    const auto itFloor = m_mfMs.find("BM_Floor/real_time");
    if (itFloor == m_mfMs.end() || itFloor->second.first <= 0.0) return;
    const double fFloorCpu = itFloor->second.second;
    const std::pair<const char*, const char*> aFloors[] = {{"BM_FloorColourOnly/real_time", "colour only"},
                                                           {"BM_FloorCopiedIn/real_time", "colour only, copied in"}};
    for (const auto& floor : aFloors) {
      const auto it = m_mfMs.find(floor.first);
      if (it != m_mfMs.end())
        std::printf("floor ratio %-27s %6.2f  (%.3f ms a frame)\n", floor.second,
                    it->second.first / itFloor->second.first, it->second.first);
    }
    for (int e = 0; e < kViewStates; ++e) {
      const auto itColourOnly = m_mfMs.find("BM_ViewColourOnly/state:" + std::to_string(e) + "/real_time");
      if (itColourOnly != m_mfMs.end())
        std::printf("colour only %-15s %6.2f  (%.3f ms a frame, drawn into a frame of colour alone and copied in)\n",
                    kszStateNames[e], itColourOnly->second.first / itFloor->second.first, itColourOnly->second.first);
      const auto it = m_mfMs.find("BM_View/state:" + std::to_string(e) + "/real_time");
      if (it == m_mfMs.end()) continue;
      const auto itShaded = m_mfShaded.find(it->first);
      const auto itReplayed = m_mfMs.find("BM_ViewReplayed/state:" + std::to_string(e) + "/real_time");
      if (itReplayed != m_mfMs.end())
        std::printf("renderer alone %-12s %6.2f  (%.3f ms a frame replayed from a GL list)\n",
                    kszStateNames[e], itReplayed->second.first / itFloor->second.first, itReplayed->second.first);
      std::printf(
          "floor ratio %-15s %6.2f  (%.3f ms a frame, floor %.3f ms; CPU %.3f ms, floor %.3f ms: %.2f; %.2f views "
          "shaded, floor 1)\n",
          kszStateNames[e], it->second.first / itFloor->second.first, it->second.first, itFloor->second.first,
          it->second.second, fFloorCpu, fFloorCpu > 0.0 ? it->second.second / fFloorCpu : 0.0,
          itShaded == m_mfShaded.end() ? 0.0 : itShaded->second);
    }
  }

private:
  // Wall and CPU milliseconds a frame, by run name.
  std::map<std::string, std::pair<double, double>> m_mfMs;
  // The fragments shaded in a frame, in views, by run name.
  std::map<std::string, double> m_mfShaded;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QvFloorRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
