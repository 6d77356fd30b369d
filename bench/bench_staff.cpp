// A staff's bar layout as it runs on every note entered: 200 bars of a slide and 2,000 notes on one
// staff of the target notation, laid out again and again. The goal is under 2 ms a layout.
// The slide's bar table as an import rebuilds it: a change and a lyric line a bar at 240, 960 and
// 3,840 bars, rebuilt again and again and rebuilt once with the cache cold as after a read; the
// goal is linear (16x the bars within 1.25 times 16 of the time).
//   build/bench/bench_staff --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <vector>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_BARENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_VOXLINE.h"
#include "support/QvGeneratedLesson.h"

namespace {

void BM_StaffBarEntries(benchmark::State& state) {
  QvGeneratedLesson::Reset();
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true) || !QvLibrary::Get_spTargetSlide() ||
      !QvLibrary::Get_spTargetNotation()) {
    state.SkipWithError("no new project");
    return;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  spSlide->m_bCountOff = false;
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int zi = 0; zi < 200; ++zi) spSection->Add(boost::make_shared<QvChange>());
  spSlide->Add(spSection, false);
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
  QvLibrary::Get_spTargetNotation()->Add_spStaff(spStaff);
  for (int zi = 0; zi < 2000; ++zi) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(60 + zi % 12));
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, 0.4 * zi, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.4, false);
    spStaff->Add_spNote(spNote);
  }
  for (auto _ : state) spStaff->Update_StaffBarEntries();
  state.counters["bars"] = spStaff->Get_nTotalBarEntries();
}
BENCHMARK(BM_StaffBarEntries)->Unit(benchmark::kMicrosecond);

// A slide of one section of n bars, a change and a lyric line a bar.
struct qvBarTableSlide {
  boost::shared_ptr<QvSection> spSection;
  QvBarSlide slide;
};
qvBarTableSlide BarTableSlide(int nBars) {
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int zi = 0; zi < nBars; ++zi) spSection->Add(boost::make_shared<QvChange>());
  double fCursor = 0.0;
  spSection->Update_fBeatBox(&fCursor);
  for (int zi = 0; zi < nBars; ++zi) {
    const boost::shared_ptr<QvItem> spLine = boost::make_shared<QvVoxLine>();
    spLine->Set_fBeat(QV_ITEMBEAT_TIME, 4.0 * zi, false);
    spLine->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    spSection->Add_spVoxLine(spLine);
  }
  QvBarSlide slide;
  slide.spSlide = spSection;  // any item stands for the slide
  slide.fDuration = 4.0 * nBars;
  slide.nBars = static_cast<unsigned>(nBars);
  slide.vspSections = {spSection};
  return {spSection, slide};
}

// The rebuild again and again: at 240 bars all it touches stays in the processor's cache, which at
// 3,840 bars it no longer fits.
void BM_BarTable(benchmark::State& state) {
  const qvBarTableSlide s = BarTableSlide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QvBarEntry::s_bNeedsUpdate = true;
    QvBarEntry::Update_vBarEntries(&s.slide, boost::shared_ptr<QvNotation>());
  }
  state.counters["bars"] = QvBarEntry::Get_nBarEntries();
  QvBarEntry::Clear_vBarEntries();
}
BENCHMARK(BM_BarTable)->ArgName("bars")->Arg(240)->Arg(960)->Arg(3840)->Unit(benchmark::kMicrosecond);

// The rebuild as an import makes it, once, after the reader has been through other memory: before
// each rebuild 64 MiB are read through, so that no size finds the song's items in the cache.
void BM_BarTableCold(benchmark::State& state) {
  const qvBarTableSlide s = BarTableSlide(static_cast<int>(state.range(0)));
  std::vector<long> vnSweep(std::size_t{64} << 20 >> 3, 1);
  long nSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t zi = 0; zi < vnSweep.size(); zi += 8) nSum += vnSweep[zi]++;
    QvBarEntry::s_bNeedsUpdate = true;
    state.ResumeTiming();
    QvBarEntry::Update_vBarEntries(&s.slide, boost::shared_ptr<QvNotation>());
  }
  benchmark::DoNotOptimize(nSum);
  state.counters["bars"] = QvBarEntry::Get_nBarEntries();
  QvBarEntry::Clear_vBarEntries();
}
BENCHMARK(BM_BarTableCold)->ArgName("bars")->Arg(240)->Arg(960)->Arg(3840)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
