// One frame of the main view at 1280 × 800 whose page holds one cell of each page kind besides
// the template's: a text, a key table, a circle of fifths, a pointer and a 2D keyboard, on Mesa's
// software renderer with one drawing thread (LP_NUM_THREADS=1), headless. Goal: within 4 ms.
//   build/bench/bench_cell_kinds --benchmark_min_time=0.5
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
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// The new slide's page and the cells asked for: all five (iOnly -1) or the one of that place.
bool OpenPageOfCells(std::string* pszWhy, int iOnly) {
  QvLibraryItemHost::Install();
  QvLibrary::Get_spLibrary()->Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
  boost::shared_ptr<QvMediaEntry> spEntry;
  if (!QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry) || !QvLibrary::Get_spTargetSlide()) {
    *pszWhy = "a new slide could not be made";
    return false;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const struct {
    qvSlideCell eKind;
    int iValue;
  } aCells[] = {{QV_SLIDECELL_TEXT, 0},
                {QV_SLIDECELL_TABLE, QV_SLIDETABLE_KEY},
                {QV_SLIDECELL_TABLE, QV_SLIDETABLE_CIRCLE_OF_FIFTHS},
                {QV_SLIDECELL_POINTER, 0},
                {QV_SLIDECELL_2D_KEYBOARD, 0}};
  for (int k = 0; k < 5; ++k) {
    const auto& c = aCells[k];
    if (iOnly >= 0 && k != iOnly) continue;
    if (!spSlide->New_spSlideCell(c.eKind, c.iValue)) {
      *pszWhy = "a cell could not be made";
      return false;
    }
  }
  // The session's hosts and boxes and the core that draws them, as the window has them before its
  // first frame: without the core the view has nothing to draw with.
  QvUIObject::InstallHosts();
  QvFloatingBox::InstallLibraryHost();
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = false;
  QvCore::InitCore();
  return true;
}

void BM_ViewFrameWithCellKinds(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (!OpenPageOfCells(&szWhy, static_cast<int>(state.range(0)))) return state.SkipWithError(szWhy.c_str());
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  view.Draw_GL(kWidth, kHeight, 0);
  glFinish();
  for (auto _ : state) {
    view.Draw_GL(kWidth, kHeight, 0);
    glFinish();
  }
}
// -1 the whole page; 0 to 4 one kind alone, to tell which costs; 9 none (the template's page).
BENCHMARK(BM_ViewFrameWithCellKinds)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
