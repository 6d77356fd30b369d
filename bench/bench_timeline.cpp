// The Timeline of a slide of 4 sections of 8 changes (each with 4 lyric lines) at 1280 × 800 on
// Mesa's software renderer with one drawing thread (LP_NUM_THREADS=1), headless: the timeline alone
// (Arg 0) and the whole view with the Timeline as its work box (Arg 1). Goal: the view within 4 ms.
//   build/bench/bench_timeline --benchmark_min_time=0.5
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
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

bool OpenSong(std::string* pszWhy) {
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
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  for (int s = 0; s < 4; ++s) spSlide->Add_Section(QV_SECTION_VERSE, 4, 8, true);
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  // The session's hosts and boxes, the core answering the selection; the slide is the work box's.
  QvUIObject::InstallHosts();
  QvFloatingBox::InstallLibraryHost();
  QvCore::InitCore();
  QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = spSlide->m_id;
  return true;
}

void BM_Timeline(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, &szWhy)) return state.SkipWithError(szWhy.c_str());
  if (!OpenSong(&szWhy)) return state.SkipWithError(szWhy.c_str());
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  const auto frame = [&] {
    if (state.range(0) == 0) {
      glViewport(0, 0, kWidth, kHeight);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, kWidth, 0, kHeight, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glClear(GL_COLOR_BUFFER_BIT);
      spSlide->Draw_GL(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), true, 0.5f, nullptr);
    } else {
      view.Draw_GL(kWidth, kHeight, 0);
    }
    glFinish();
  };
  frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_Timeline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
