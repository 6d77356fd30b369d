// The history's cost of the value-setting steps on a song of 1,000 bars: 32 steps of one kind (the
// dashboard's tempo, count-off, key, mode and preset, the Inspector's tempo, a bar's degree and the
// notation's meter), each the command the program runs, timed a step, with the heap the history
// holds after the 32 (mallinfo2's bytes in use, the steps' undo taken back at the end). A step of a
// tempo click once copied every program, chord, melody and drum item of the song twice: 32 of them
// held 516 MiB and took 20 to 28 ms each; the goal is under 1 MiB for the 32 and 1 ms a step.
//   build/bench/bench_undo_steps
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <malloc.h>

#include <functional>
#include <string>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"

namespace {

constexpr int kBars = 1000;
constexpr int kSteps = 32;

boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }

// A new lesson whose slide's song is one verse of 1,000 bars, the section and its first bar the
// targets, with a notation cell on its page; made once for the run.
bool SongOfAThousandBars() {
  static bool s_bMade = false;
  if (s_bMade) return true;
  QvLibraryItemHost::Install();
  QvLibrary::UnselectAll(false, false);
  QvLibrary::Get_spLibrary()->Clear();
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return false;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return false;
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  spSection->AddDefault(1, kBars, 0, false);
  spSlide->Add(spSection, false);
  spSection->Set_bTarget(true);
  spSection->Get_spChange(0)->Set_bTarget(true);
  QvLibrary::Get_spLibrary()->UpdateChildrenIds();
  if (Manager()->Execute(L"create", L"moviecell,notation_gtr") != QV_CMDRESULT_OK) return false;
  Manager()->Reset();
  s_bMade = true;
  return true;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// An Inspector edit as its box makes it: the item selected, its entry kept before and after the
// choice of popup place i, the item applying it, then the command.
int Inspect(const boost::shared_ptr<QvItem>& spItem, int ziPage, int ziEntry, int i) {
  if (!spItem) return QV_CMDRESULT_NONAPPLICABLE;
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spItem, false, false);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spItem->UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(ziPage, ziEntry);
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  QvStlCommandInspector::Copy_spInspEntry_BEFORE(spEntry);
  const boost::shared_ptr<QvInspectorEntry> spEdited = boost::make_shared<QvInspectorEntry>(*spEntry);
  spEdited->m_i = i;
  spEdited->m_eValueType = 0;
  QvStlCommandInspector::Copy_spInspEntry_AFTER(spEdited);
  QvInspectorPage::m_itab = ziPage;
  spItem->ApplyInspectorPageEntry(spSheet, ziPage, spEdited, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit);
  return Manager()->Execute(L"inspector", L"zientry," + std::to_wstring(ziEntry));
}

boost::shared_ptr<QvItem> NotationCell() {
  for (const boost::shared_ptr<QvItem>& spItem : QvLibrary::Get_spTargetSlide()->Get_spSlideCanvas()->m_vspSlideCells)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
      if (spCell->Get_eSlideCell() == QV_SLIDECELL_GUITAR_NOTATION) return spCell;
  return {};
}

// Step n of a kind: each one another value than the step before, so that each is a step.
using qvStep = std::function<int(int n)>;

void Steps(benchmark::State& state, const qvStep& fnStep) {
  if (!SongOfAThousandBars()) return state.SkipWithError("no lesson of 1,000 bars could be made");
  Manager()->Reset();
  malloc_trim(0);
  const std::size_t nBefore = HeapInUse();
  int n = 0;
  for (auto _ : state)
    if (fnStep(n++) != QV_CMDRESULT_OK) return state.SkipWithError("a step was refused");
  const std::size_t nAfter = HeapInUse();
  state.counters["history_MiB"] = (static_cast<double>(nAfter) - static_cast<double>(nBefore)) / (1024.0 * 1024.0);
  state.counters["steps"] = static_cast<double>(Manager()->Get_nUndo());
  for (unsigned n = Manager()->Get_nUndo(); n > 0; --n) Manager()->Undo();
  Manager()->Reset();
}

int Synth(const std::wstring& wszVerb, int nValue) { return Manager()->Execute(L"synth", wszVerb + L"," + std::to_wstring(nValue)); }

void BM_DashboardTempo(benchmark::State& state) { Steps(state, [](int n) { return Synth(L"bpm", 100 + n % 2); }); }
void BM_DashboardCountOff(benchmark::State& state) { Steps(state, [](int n) { return Synth(L"countoff", 1 + n % 2); }); }
void BM_DashboardKey(benchmark::State& state) { Steps(state, [](int n) { return Synth(L"key", 1 + n % 2); }); }
void BM_DashboardMode(benchmark::State& state) { Steps(state, [](int n) { return Synth(L"mode", 1 + n % 2); }); }
void BM_DashboardPreset(benchmark::State& state) { Steps(state, [](int n) { return Synth(L"preset", 1 + n % 2); }); }
// The slide's Bpm popup: its nine neighbours around the tempo, the fifth a step faster.
void BM_InspectorTempo(benchmark::State& state) {
  Steps(state, [](int n) { return Inspect(QvLibrary::Get_spTargetSlide(), 0, 7, n % 2 ? 3 : 5); });
}
void BM_InspectorDegree(benchmark::State& state) {
  const boost::shared_ptr<QvChange> spChange = QvLibrary::Get_spTargetSection()->Get_spChange(0);
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  Steps(state, [spChange](int n) { return Inspect(spChange, 0, 1, n % 2 ? QV_DEGREE_IV : QV_DEGREE_V); });
}
// The notation's meter popup: 3/4 and 4/4 in turn.
void BM_InspectorMeter(benchmark::State& state) {
  Steps(state, [](int n) { return Inspect(NotationCell(), 0, 2, n % 2 ? 3 : 2); });
}

}  // namespace

BENCHMARK(BM_DashboardTempo)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardCountOff)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardKey)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardMode)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardPreset)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorTempo)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorDegree)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorMeter)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
