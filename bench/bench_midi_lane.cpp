// Sixteen piano-roll lanes of a 2,000-note song (125 notes a channel over 64 bars, a two-octave
// range each) drawn in the headless context at 1280 × 800 on Mesa's software renderer with one
// drawing thread (LP_NUM_THREADS=1), every bar recording its hit box. Goal: the frame within 4 ms.
//   build-rel/bench/bench_midi_lane --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "sound/GSOUND_MIDIEVENT.h"
#include "sound/QvUIMidiTrack.h"
#include "support/QvHeadlessGL.h"
#include "zuza/Midi.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kLanes = 16, kNotes = 2000;

struct Lanes {
  std::vector<std::unique_ptr<ZUZA::MidiEvent>> vupEvents;
  std::vector<boost::shared_ptr<QvUIMidiTrack>> vspLanes;
};

bool Prepare(Lanes* pLanes, std::string* pszWhy) {
  setenv("LP_NUM_THREADS", "1", 1);
  if (!QvHeadlessGL::MakeCurrent(kWidth, kHeight, pszWhy)) return false;
  for (int k = 0; k < kLanes; ++k)
    pLanes->vspLanes.push_back(boost::make_shared<QvUIMidiTrack>(L"track", static_cast<qvMidiTrack>(k)));
  for (int n = 0; n < kNotes; ++n) {
    const int iLane = n % kLanes, iStep = n / kLanes;
    const int iKey = 48 + (iStep * 7) % 25, nOn = iStep * 2 * 96 / 2 + (n % 3) * 24;
    pLanes->vupEvents.emplace_back(new ZUZA::MidiEvent(ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOn, iLane, 0, iKey, 100),
                                                       nOn, ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOff, iLane, 0, iKey, 0),
                                                       nOn + 72));
    pLanes->vspLanes[iLane]->Add(
        boost::make_shared<QvMidiEvent>(0u, pLanes->vupEvents.back().get(), boost::shared_ptr<ZUZA::Song>()));
  }
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return true;
}

void BM_SixteenLanes(benchmark::State& state) {
  Lanes lanes;
  std::string szWhy;
  if (!Prepare(&lanes, &szWhy)) return state.SkipWithError(szWhy.c_str());
  const float fLane = float(kHeight) / kLanes;
  for (auto _ : state) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int k = 0; k < kLanes; ++k)
      lanes.vspLanes[k]->Draw_GL(26.0f, fLane * k, float(kWidth), fLane * (k + 1), false, 0.25f, nullptr, -1.0, -1.0, 2,
                                 true);
    glFinish();
  }
}
BENCHMARK(BM_SixteenLanes)->Unit(benchmark::kMillisecond);

// The frame's floor: clearing and finishing the same frame with nothing drawn.
void BM_ClearedFrame(benchmark::State& state) {
  Lanes lanes;
  std::string szWhy;
  if (!Prepare(&lanes, &szWhy)) return state.SkipWithError(szWhy.c_str());
  for (auto _ : state) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_ClearedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
