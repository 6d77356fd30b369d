// A live note from OSSynth_SendMidiDataToChannel to the first sample that sounds, rendered in
// process by the live synthesizer (FluidSynth, our filter at 12000 Hz and the gain) in buffers of
// 256 frames at 48 kHz, beside plain fluid_synth_noteon and fluid_synth_write_float on the same bank.
// Goal: within 10 ms of the note, as the time to render the buffers until it sounds.
//   build/bench/bench_live_synth --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <fluidsynth.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <filesystem>
#include <vector>

#include "QvSynthEngineFluid.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "sound/GSOUND_SYNTH.h"

namespace {

constexpr double kRate = 48000.0;
constexpr unsigned kFrames = 256;

const char* SoundFont() {
  for (const char* sz : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                         "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (std::filesystem::exists(sz)) return sz;
  return nullptr;
}

bool Sounds(const double* pf, std::size_t n) {
  for (std::size_t zi = 0; zi < n; ++zi)
    if (pf[zi] != 0.0) return true;
  return false;
}

void BM_LiveSynth_NoteToFirstSound(benchmark::State& state) {
  const boost::shared_ptr<QvSynthEngine> spEngine = QvSynthEngineFluid::New_spEngine(kRate);
  if (!spEngine) return state.SkipWithError("no FluidSynth or General MIDI bank");
  const boost::shared_ptr<AudioSystem> spSynth = boost::make_shared<AudioSystem>(spEngine);
  spSynth->setFilterCutoff(12000.0f);
  AudioSystem::Set_spAudioSystem(spSynth);
  std::vector<double> vBuffer(2 * kFrames);
  double fBuffers = 0.0;
  for (auto _ : state) {
    QvSynthContext::OSSynth_SendMidiDataToChannel(QV_MIDICOMMAND_NOTE_ON, 60, 0);
    unsigned nBuffers = 0;
    do {
      std::fill(vBuffer.begin(), vBuffer.end(), 0.0);
      spSynth->Render(vBuffer.data(), kFrames, 2);
      ++nBuffers;
    } while (!Sounds(vBuffer.data(), vBuffer.size()) && nBuffers < 100);
    fBuffers += nBuffers;
    state.PauseTiming();
    QvSynthContext::OSSynth_SendMidiDataToChannel(QV_MIDICOMMAND_NOTE_OFF, 60, 0);
    spSynth->restoreAppleSounds();
    for (int zi = 0; zi < 8; ++zi) spSynth->Render(vBuffer.data(), kFrames, 2);
    state.ResumeTiming();
  }
  // Buffers rendered until the note sounded: each is 5.3 ms of sound at 48 kHz.
  state.counters["buffers"] = benchmark::Counter(fBuffers, benchmark::Counter::kAvgIterations);
  AudioSystem::Set_spAudioSystem({});
}
BENCHMARK(BM_LiveSynth_NoteToFirstSound)->Unit(benchmark::kMicrosecond);

void BM_FluidSynth_NoteToFirstSound(benchmark::State& state) {
  const char* szBank = SoundFont();
  if (!szBank) return state.SkipWithError("no General MIDI bank");
  fluid_settings_t* pSettings = new_fluid_settings();
  fluid_settings_setnum(pSettings, "synth.sample-rate", kRate);
  fluid_settings_setint(pSettings, "synth.reverb.active", 0);
  fluid_synth_t* pSynth = new_fluid_synth(pSettings);
  fluid_synth_sfload(pSynth, szBank, 1);
  std::vector<float> vBuffer(2 * kFrames);
  double fBuffers = 0.0;
  for (auto _ : state) {
    fluid_synth_noteon(pSynth, 0, 60, 63);
    unsigned nBuffers = 0;
    bool bSounds = false;
    while (!bSounds && nBuffers < 100) {
      fluid_synth_write_float(pSynth, kFrames, vBuffer.data(), 0, 2, vBuffer.data(), 1, 2);
      ++nBuffers;
      for (const float f : vBuffer) bSounds |= f != 0.0f;
    }
    fBuffers += nBuffers;
    state.PauseTiming();
    fluid_synth_noteoff(pSynth, 0, 60);
    fluid_synth_system_reset(pSynth);
    for (int zi = 0; zi < 8; ++zi) fluid_synth_write_float(pSynth, kFrames, vBuffer.data(), 0, 2, vBuffer.data(), 1, 2);
    state.ResumeTiming();
  }
  state.counters["buffers"] = benchmark::Counter(fBuffers, benchmark::Counter::kAvgIterations);
  delete_fluid_synth(pSynth);
  delete_fluid_settings(pSettings);
}
BENCHMARK(BM_FluidSynth_NoteToFirstSound)->Unit(benchmark::kMicrosecond);

}  // namespace
