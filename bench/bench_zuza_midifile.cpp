// Standard MIDI File export and import of a 100,000-event song (50,000 notes on four tracks),
// beside midicsv and csvmidi working on the same file in the same run: our reader and writer
// should beat midicsv's pass over the same bytes. Also the edit buffer's tidying of the raw
// 100,000 events an import produces.
#include "zuza/MidiFile.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace ZUZA;

constexpr int kTracks = 4;
constexpr int kNotesPerTrack = 12500;

// Eighth notes walking up and down two octaves, each track on its own channel.
std::unique_ptr<Song> BigSong() {
  std::unique_ptr<Song> s(new Song(kTracks));
  for (int t = 0; t < kTracks; ++t) {
    PhraseEdit edit(2 * kNotesPerTrack);
    for (int n = 0; n < kNotesPerTrack; ++n) {
      unsigned key = 48 + static_cast<unsigned>((n * 7 + t * 3) % 24);
      edit.insert(MidiEvent(MidiCommand(9, t, 0, key, 90), n * 48));
      edit.insert(MidiEvent(MidiCommand(8, t, 0, key, 0), n * 48 + 40));
    }
    edit.tidy(-1);
    (*s)[t]->insert(0, kNotesPerTrack * 48)->setPhrase(edit.createPhrase(s->phraseList()));
  }
  return s;
}

// The files of one run, in a folder of our own.
struct Files {
  Files() {
    char d[] = "/tmp/zuza_bench_XXXXXX";
    dir = mkdtemp(d) ? d : "/tmp";
    mid = dir + "/song.mid";
    csv = dir + "/song.csv";
    back = dir + "/back.mid";
    std::unique_ptr<Song> s = BigSong();
    MidiFileExport(1, true, 0, std::cout).save(mid, s.get());
  }
  ~Files() {
    for (const std::string& f : {mid, csv, back}) std::remove(f.c_str());
    rmdir(dir.c_str());
  }
  std::string dir, mid, csv, back;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Runs a program without a shell, its output to a file.
void Spawn(std::vector<std::string> args, const std::string& out) {
  std::FILE* f = std::fopen(out.c_str(), "w");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(f), 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  std::fclose(f);
}

void BM_ExportToFile(benchmark::State& state) {
  std::unique_ptr<Song> s = BigSong();
  MidiFileExport out(1, true, 0, std::cout);
  for (auto _ : state) out.save(TheFiles().back, s.get());
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

void BM_ImportFromFile(benchmark::State& state) {
  for (auto _ : state) {
    MidiFileImport in(TheFiles().mid, 0, std::cout);
    std::unique_ptr<Song> s(in.load());
    benchmark::DoNotOptimize(s.get());
  }
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_ImportFromFile)->Unit(benchmark::kMillisecond);

void BM_TidyRawEvents(benchmark::State& state) {
  PhraseEdit raw(2 * kTracks * kNotesPerTrack);
  for (int n = 0; n < kTracks * kNotesPerTrack; ++n) {
    unsigned key = 48 + static_cast<unsigned>(n % 24);
    raw.insert(MidiEvent(MidiCommand(9, n % 4, 0, key, 90), n * 12));
    raw.insert(MidiEvent(MidiCommand(8, n % 4, 0, key, 0), n * 12 + 40));
  }
  for (auto _ : state) {
    PhraseEdit edit(0);
    edit.reset(&raw);
    edit.tidy(-1);
    benchmark::DoNotOptimize(edit.size());
  }
}
BENCHMARK(BM_TidyRawEvents)->Unit(benchmark::kMillisecond);

// midicsv reading the same file (and writing its text), the mark to beat.
void BM_Midicsv(benchmark::State& state) {
  for (auto _ : state) Spawn({"/usr/bin/midicsv", TheFiles().mid}, TheFiles().csv);
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_Midicsv)->Unit(benchmark::kMillisecond);

void BM_Csvmidi(benchmark::State& state) {
  Spawn({"/usr/bin/midicsv", TheFiles().mid}, TheFiles().csv);
  for (auto _ : state) Spawn({"/usr/bin/csvmidi", TheFiles().csv, TheFiles().back}, "/dev/null");
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_Csvmidi)->Unit(benchmark::kMillisecond);

}  // namespace
