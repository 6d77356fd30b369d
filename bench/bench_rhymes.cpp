// The rhyme word list: loading the shipped dict.txt (goal: under 200 ms), one rhyme search over all
// its words (goal: under 2 ms) and the rhyme schemes of a 40-line song (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_RHYMEWORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// Load takes a narrow string, so the wide path of the resources folder is turned into UTF-8 here.
std::string DictPath() {
  return QvUtf8::Encode(
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"dict.txt"));
}

void BM_LoadDictionary(benchmark::State& state) {
  const std::string szPath = DictPath();
  for (auto _ : state) {
    // A new database each round makes every load start from empty; its destruction at the end of
    // the round falls inside the measured time too.
    QvRhymeWordDatabase db;
    if (!db.Load(szPath)) state.SkipWithError("no dict.txt");
    benchmark::DoNotOptimize(db.Get_nWords());
  }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_FindRhymes(benchmark::State& state) {
  // Loaded once ahead of the loop, so the figure covers the search alone.
  QvRhymeWordDatabase db;
  if (!db.Load(DictPath())) state.SkipWithError("no dict.txt");
  for (auto _ : state) {
    std::vector<QvRhymeWord*> vp;
    db.FindRhymes(vp, "station");
    benchmark::DoNotOptimize(vp.size());
  }
}
BENCHMARK(BM_FindRhymes)->Unit(benchmark::kMillisecond);

void BM_SongRhymeSchemes(benchmark::State& state) {
  if (!QvRhymes::LoadRhymeWordDatabase()) state.SkipWithError("no dict.txt");
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  const wchar_t* const awszEnds[] = {L"night", L"day", L"light", L"away", L"heart", L"again", L"start", L"rain"};
  std::vector<boost::shared_ptr<QvTextLine>> vspLines;
  for (int zi = 0; zi < 40; ++zi) {
    const boost::shared_ptr<QvVoxLine> spVox = boost::make_shared<QvVoxLine>();
    // The text line is also kept in vspLines, so the timed loop reaches its syllables without
    // walking the section.
    vspLines.push_back(boost::make_shared<QvTextLine>((std::wstring(L"we sang along until the ") + awszEnds[zi % 8]).c_str()));
    spVox->Add(QV_SECTIONTRACK_LYRICS, vspLines.back());
    spSection->Add_spVoxLine(spVox);
  }
  for (auto _ : state) {
    // Each line is marked for a recount before every update, so later rounds do not just reuse the
    // first round's syllables; the marking is timed as well.
    for (const auto& sp : vspLines) sp->Get_spSyllables()->Set_bRecountPending();
    spSection->Update_RhymeSchemes();
  }
}
BENCHMARK(BM_SongRhymeSchemes)->Unit(benchmark::kMillisecond);

}  // namespace
