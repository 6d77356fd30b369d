// A 3-minute slide song rendered to a WAV: the slide's Standard MIDI File through the program's
// MIDI-to-audio path (FluidSynth with the General MIDI sound bank), beside the fluidsynth command
// line rendering the same file with the same bank at the same rate. Goal: within 1.1 times the
// command line, both far faster than real time.
//   build/bench/bench_render --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "QvMidiRendererFluid.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvRunProgram.h"

namespace {

namespace fs = std::filesystem;

// The bank the program's renderer takes first among those installed; the command line gets the same.
const char* SoundFont() {
  for (const char* sz : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                         "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (fs::exists(sz)) return sz;
  return nullptr;
}

// One slide of 96 bars at 120 BPM (3 min 12 s), exported as its Standard MIDI File.
struct qvSongOnDisk {
  qvSongOnDisk() : m_fsFolder(fs::temp_directory_path() / ("qv-bench-render-" + std::to_string(::getpid()))) {
    QvGeneratedLesson::Reset();
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = 1;
    size.nSections = 12;
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Write(m_fsFolder, size);
    const boost::shared_ptr<QvSlide> spSlide =
        spProject ? spProject->Get_spMediaEntry(0)->Get_spItem_SLIDE() : boost::shared_ptr<QvSlide>();
    if (!spSlide) return;
    spSlide->Set_nBpm(120);
    m_fsMidi = m_fsFolder / "Song.mid";
    m_bWritten = spSlide->Update_MidiData(QV_MIDIUSAGE_EXPORT, QvWidePath(m_fsMidi).c_str(), false);
    m_fSeconds = spSlide->Get_fSongBeats() * 60.0 / 120.0;
    std::printf("song of %.0f s, bank %s\n", m_fSeconds, SoundFont() ? SoundFont() : "(none)");
  }
  ~qvSongOnDisk() {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  fs::path m_fsFolder, m_fsMidi;
  double m_fSeconds = 0.0;
  bool m_bWritten = false;
};

const qvSongOnDisk& Song() {
  static const qvSongOnDisk song;
  return song;
}

void RealTime(benchmark::State& state) {
  // Seconds of sound made per second of work.
  state.counters["x_realtime"] = benchmark::Counter(Song().m_fSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RenderProgram(benchmark::State& state) {
  if (!Song().m_bWritten) return state.SkipWithError("the slide's MIDI file could not be written");
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRendererFluid::New_spRenderer();
  const fs::path fsWav = Song().m_fsFolder / "program.wav";
  for (auto _ : state) {
    std::wstring wszWhy;
    if (!spRenderer->RenderMidiAsAudio(QvBoostPath(Song().m_fsMidi), QvBoostPath(fsWav), Song().m_fSeconds, &wszWhy))
      return state.SkipWithError("the program's rendering failed");
  }
  RealTime(state);
}
BENCHMARK(BM_RenderProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderCommandLine(benchmark::State& state) {
  if (!Song().m_bWritten || !SoundFont()) return state.SkipWithError("no MIDI file or no sound bank");
  const std::string szWav = (Song().m_fsFolder / "fluidsynth.wav").string();
  for (auto _ : state) {
    int iStatus = 0;
    QvRunProgram({"/usr/bin/fluidsynth", "-ni", "-F", szWav, "-r", "44100", SoundFont(), Song().m_fsMidi.string()},
                 &iStatus);
    if (iStatus != 0) return state.SkipWithError("fluidsynth failed");
  }
  RealTime(state);
}
BENCHMARK(BM_RenderCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
