// Standard MIDI File export and import of a 100,000-event song (50,000 notes on four tracks),
// beside midicsv and csvmidi working on the same file in the same run: our reader and writer
// should beat midicsv's pass over the same bytes. Also the edit buffer's tidying of the raw
// 100,000 events an import produces; the transport scheduling the whole song on a scheduler whose
// clock runs a beat a poll, beside mido (Debian python3-mido) reading and iterating the same file,
// timed inside Python so that its start-up is not counted; and the song's own text file written
// and read at 4, 16 and 64 tracks (1, 4 and 16 times), to show both stay linear.
#include "zuza/Metronome.h"
#include "zuza/MidiFile.h"
#include "zuza/MidiScheduler.h"
#include "zuza/Panic.h"
#include "zuza/PhraseEdit.h"
#include "zuza/Song.h"
#include "zuza/Transport.h"
#include "zuza/XSEQMDL.h"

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

// Eighth notes walking up and down two octaves, each track on its own channel (the channel of
// track t is t % 16).
std::unique_ptr<Song> BigSong(int nTracks = kTracks, int nNotesPerTrack = kNotesPerTrack) {
  std::unique_ptr<Song> s(new Song(nTracks));
  for (int t = 0; t < nTracks; ++t) {
    PhraseEdit edit(2 * nNotesPerTrack);
    for (int n = 0; n < nNotesPerTrack; ++n) {
      unsigned key = 48 + static_cast<unsigned>((n * 7 + t * 3) % 24);
      edit.insert(MidiEvent(MidiCommand(9, t % 16, 0, key, 90), n * 48));
      edit.insert(MidiEvent(MidiCommand(8, t % 16, 0, key, 0), n * 48 + 40));
    }
    edit.tidy(-1);
    (*s)[t]->insert(0, nNotesPerTrack * 48)->setPhrase(edit.createPhrase(s->phraseList()));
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

// A scheduler without a device whose clock moves one beat each time the transport reads it (so a
// song plays as fast as the transport can schedule it); it counts the events handed to it.
class CountingScheduler : public MidiScheduler {
 public:
  CountingScheduler() { addPort(0, false, 0); }
  long notes = 0;

 protected:
  std::string impl_implementationName() const override { return "count"; }
  std::string impl_portName(int) const override { return "count"; }
  std::string impl_portType(int) const override { return "count"; }
  bool impl_portReadable(int) const override { return false; }
  bool impl_portWriteable(int) const override { return true; }
  void impl_start(Clock t) override {
    now_ = t;
    clockStarted(t);
  }
  void impl_stop(Clock t) override { clockStopped(t); }
  void impl_moveTo(Clock m, Clock n) override {
    now_ = n;
    clockMoved(m, n);
  }
  Clock impl_clock() override { return now_ += PPQN; }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int t, Clock c) override { tempoChanged(t, c); }
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand) override {}
  void impl_tx(MidiEvent e) override {
    const unsigned status = e.data.status();
    notes += status == MidiCommand_NoteOn || status == MidiCommand_NoteOff;
  }
  void impl_txSysEx(int, const unsigned char*, int) override {}

 private:
  Clock now_ = 0;
};

// The whole song scheduled from its start, polled until the transport stops at its end.
void BM_ScheduleSong(benchmark::State& state) {
  std::unique_ptr<Song> s = BigSong();
  long notes = 0, polls = 0;
  for (auto _ : state) {
    Metronome metronome;
    CountingScheduler scheduler;
    Transport transport(&metronome, &scheduler);
    transport.startPanic()->setStatus(false);
    transport.endPanic()->setStatus(false);
    transport.play(s.get(), 0);
    polls = 0;
    while (transport.status() != Transport::Stopped) {
      transport.poll();
      ++polls;
    }
    notes = scheduler.notes;
  }
  if (notes != 2L * kTracks * kNotesPerTrack) state.SkipWithError("the transport did not send every note");
  state.counters["polls"] = double(polls);
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_ScheduleSong)->Unit(benchmark::kMillisecond);

// mido reading the same file and iterating its messages in time order (tempo applied), timed by
// Python around the read and the walk only.
void BM_MidoReadAndIterate(benchmark::State& state) {
  const std::string script =
      "import sys, time, mido\n"
      "t = time.perf_counter()\n"
      "n = sum(1 for m in mido.MidiFile(sys.argv[1]) if m.type in ('note_on', 'note_off'))\n"
      "print(time.perf_counter() - t, n)\n";
  const std::string out = TheFiles().dir + "/mido.txt";
  for (auto _ : state) {
    Spawn({"/usr/bin/python3", "-c", script, TheFiles().mid}, out);
    double seconds = 0.0;
    long notes = 0;
    std::ifstream(out) >> seconds >> notes;
    if (notes != 2L * kTracks * kNotesPerTrack) return state.SkipWithError("mido did not read every note");
    state.SetIterationTime(seconds);
  }
  std::remove(out.c_str());
  state.SetItemsProcessed(state.iterations() * 2 * kTracks * kNotesPerTrack);
}
BENCHMARK(BM_MidoReadAndIterate)->UseManualTime()->Unit(benchmark::kMillisecond);

// The song's text file at 4, 16 and 64 tracks of 2,500 notes: written, and read back.
std::string SongFile(int tracks) { return TheFiles().dir + "/song-" + std::to_string(tracks) + ".zuz"; }

void BM_SongFileWrite(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  std::unique_ptr<Song> s = BigSong(tracks, 2500);
  XSEQMDL file("bench", 0, std::cout);
  for (auto _ : state) file.save(SongFile(tracks), s.get());
  state.SetItemsProcessed(state.iterations() * 2 * tracks * 2500);
}
BENCHMARK(BM_SongFileWrite)->Arg(4)->Arg(16)->Arg(64)->ArgName("tracks")->Unit(benchmark::kMillisecond);

void BM_SongFileRead(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  {
    std::unique_ptr<Song> s = BigSong(tracks, 2500);
    XSEQMDL("bench", 0, std::cout).save(SongFile(tracks), s.get());
  }
  std::size_t read = 0;
  for (auto _ : state) {
    XSEQMDL file("bench", 0, std::cout);
    std::unique_ptr<Song> s(file.load(SongFile(tracks)));
    if (!s) return state.SkipWithError("the song file does not read");
    read = s->size();
  }
  if (read != static_cast<std::size_t>(tracks)) state.SkipWithError("the song read back lost tracks");
  std::remove(SongFile(tracks).c_str());
  state.SetItemsProcessed(state.iterations() * 2 * tracks * 2500);
}
BENCHMARK(BM_SongFileRead)->Arg(4)->Arg(16)->Arg(64)->ArgName("tracks")->Unit(benchmark::kMillisecond);

}  // namespace
