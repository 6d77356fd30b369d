// The sequencer's readers against the count of what a file holds, each at N, 4N and 16N: a
// Standard MIDI File of N one-note tracks (each an imported phrase of its own), beside mido
// reading the same file in the same run, and played through; one of N tracks of a tempo change
// each, latest first; text songs of N tempo changes, of one phrase of N notes given last first,
// of N parts on a track (and of N parts of no length) and of N phrases; and instrument definitions of N tables, of N
// patch lines naming one big table and of N tables each based twice on the next. Linear readers
// keep the time per item (items_per_second) flat from N to 16N.
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "zuza/MidiFile.h"
#include "zuza/Part.h"
#include "zuza/PhraseEdit.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "zuza/Track.h"
#include "zuza/XSEQMDL.h"
#include "zuza/ins/Instrument.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Every allocation of the process is counted, for the reads to print how many a track costs. (The
// compiler, seeing free() given what operator new returned, takes the pair for a mismatch.)
namespace {
std::atomic<long> s_nAllocations{0};
}  // namespace
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  s_nAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace ZUZA;

// glibc gives the top of its heap back to the system when a free leaves more than its trim threshold
// there, and raises that threshold with the largest block the process has freed so far. A round of
// the 8,000 tracks then starts, or not, on pages the round before gave back (a fault each, 4 MB a
// round at times, never at 500 tracks), as the history of the process decides: the same read took 9.8
// or 12.8 ms in the repetitions of one run. Held fixed, every size and every round reads into the
// pages the last one kept; a process's first read, which faults in all its pages at every size, is
// measured apart (BM_SmfTracksFirst).
const bool s_bSteadyHeap = [] {
  return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
}();

std::string Vlq(unsigned v) {
  std::string s(1, static_cast<char>(v & 0x7F));
  for (v >>= 7; v; v >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return s;
}

std::string Be(unsigned v, int nBytes) {
  std::string s;
  for (int i = nBytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string SmfOfTracks(unsigned n) {
  const std::string track = Vlq(0) + "\x90\x3c\x40" + Vlq(96) + std::string("\x80\x3c\x00", 3) + Vlq(0) + std::string("\xff\x2f\x00", 3);
  std::string s = "MThd" + Be(6, 4) + Be(1, 2) + Be(n, 2) + Be(96, 2);
  for (unsigned i = 0; i < n; ++i) s += "MTrk" + Be(static_cast<unsigned>(track.size()), 4) + track;
  return s;
}

std::filesystem::path BenchFile(const std::string& szName, const std::string& szBytes) {
  // Removed with its files as the run ends.
  static const QvScratchFolder s_folder("bench_zuza_readers");
  const std::filesystem::path fsPath = s_folder.Get_fsPath() / szName;
  std::ofstream(fsPath, std::ios::binary) << szBytes;
  return fsPath;
}

void BM_SmfTracks(benchmark::State& state) {
  const std::string szFile = SmfOfTracks(static_cast<unsigned>(state.range(0)));
  const long nBefore = s_nAllocations.load();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    std::ostringstream diagnostics;
    MidiFileImport import(std::vector<std::uint8_t>(szFile.begin(), szFile.end()), 0, diagnostics);
    std::unique_ptr<Song> upSong(import.load());
    benchmark::DoNotOptimize(upSong->phraseList()->size());
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  if (!s_bSteadyHeap) state.SkipWithError("glibc's heap thresholds could not be held");
  // The pages a round touched for the first time (none once the heap holds them).
  state.counters["faults_per_round"] = static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The read and the end of the song, per track.
  state.counters["allocs_per_track"] =
      static_cast<double>(s_nAllocations.load() - nBefore) / static_cast<double>(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmfTracks)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
// The same read once, as a process's first (each size alone: --benchmark_filter=BM_SmfTracksFirst/N/):
// every page the song takes is touched for the first time.
BENCHMARK(BM_SmfTracks)->Name("BM_SmfTracksFirst")->Arg(500)->Arg(2000)->Arg(8000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// N tracks of one tempo change each, every track's earlier than the one before it (a file that
// lists its tempo map latest first): filed in one merge, not each before all the others.
std::string SmfOfReversedTempos(unsigned n) {
  std::string s = "MThd" + Be(6, 4) + Be(1, 2) + Be(std::min(n, 65535u), 2) + Be(96, 2);
  for (unsigned i = 0; i < n; ++i) {
    const std::string track = Vlq((n - i) * 24) + std::string("\xff\x51\x03", 3) + Be(500000 + i % 1000, 3) + Vlq(0) +
                              std::string("\xff\x2f\x00", 3);
    s += "MTrk" + Be(static_cast<unsigned>(track.size()), 4) + track;
  }
  return s;
}

void BM_SmfReversedTempos(benchmark::State& state) {
  const std::string szFile = SmfOfReversedTempos(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream diagnostics;
    MidiFileImport import(std::vector<std::uint8_t>(szFile.begin(), szFile.end()), 0, diagnostics);
    std::unique_ptr<Song> upSong(import.load());
    if (upSong->tempoTrack()->size() != static_cast<unsigned>(state.range(0)) + 1) state.SkipWithError("tempo changes were lost");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmfReversedTempos)->Arg(16000)->Arg(64000)->Arg(256000)->Unit(benchmark::kMillisecond);

// The file played through from its bytes, as the fuzz target does: the next event is taken from a
// heap of the MTrks, not a scan of them all at every event.
void BM_SmfPlayThrough(benchmark::State& state) {
  const std::string szFile = SmfOfTracks(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream diagnostics;
    MidiFileImport import(std::vector<std::uint8_t>(szFile.begin(), szFile.end()), 0, diagnostics);
    std::unique_ptr<PlayableIterator> upEvents(import.iterator(0));
    long nEvents = 0;
    for (; upEvents->more(); ++*upEvents) ++nEvents;
    if (nEvents != 2 * state.range(0)) state.SkipWithError("events were lost");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmfPlayThrough)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// mido's reading of the same file, in its own process (real time): the outside mark.
void BM_SmfTracksMido(benchmark::State& state) {
  const std::string szPath = BenchFile("Tracks.mid", SmfOfTracks(static_cast<unsigned>(state.range(0)))).string();
  for (auto _ : state) {
    int iStatus = -1;
    QvRunProgram({"/usr/bin/python3", "-c", "import mido, sys; print(len(mido.MidiFile(sys.argv[1]).tracks))", szPath}, &iStatus);
    if (iStatus != 0) state.SkipWithError("mido did not read the file");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmfTracksMido)->Arg(500)->Arg(2000)->Arg(8000)->UseRealTime()->Unit(benchmark::kMillisecond);

// A song made through the library and saved as text, optionally edited, then read.
std::string TextSong(Song& song) {
  std::ostringstream out, diagnostics;
  XSEQMDL("bench", 0, diagnostics).save(out, &song);
  return out.str();
}

void ReadTextSong(benchmark::State& state, const std::string& szText) {
  for (auto _ : state) {
    std::istringstream in(szText);
    std::ostringstream diagnostics;
    std::unique_ptr<Song> upSong(XSEQMDL("bench", 0, diagnostics).load(in));
    benchmark::DoNotOptimize(upSong.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextSongTempoChanges(benchmark::State& state) {
  Song song(1);
  for (long i = 0; i < state.range(0); ++i) song.tempoTrack()->insert(Event<Tempo>(Tempo(60 + static_cast<int>(i % 120)), static_cast<Clock>(i * 24)));
  ReadTextSong(state, TextSong(song));
}
BENCHMARK(BM_TextSongTempoChanges)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_TextSongNotesLastFirst(benchmark::State& state) {
  Song song(1);
  PhraseEdit edit;
  for (long i = 0; i < state.range(0); ++i)
    edit.insert(MidiEvent(MidiCommand(MidiCommand_NoteOn, 0, 0, 60, 90), static_cast<Clock>(i * 12), MidiCommand(MidiCommand_NoteOff, 0, 0, 60, 0), static_cast<Clock>(i * 12 + 6)));
  edit.createPhrase(song.phraseList(), "Notes");
  // The event lines of the phrase put last first, as a file written by another program may have them.
  std::istringstream in(TextSong(song));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find(":9/") != std::string::npos; });
  auto last = std::find_if(first, lines.end(), [](const std::string& l) { return l.find(":9/") == std::string::npos; });
  std::reverse(first, last);
  std::string szText;
  for (const std::string& l : lines) szText += l + "\n";
  ReadTextSong(state, szText);
}
BENCHMARK(BM_TextSongNotesLastFirst)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

void BM_TextSongParts(benchmark::State& state) {
  Song song(1);
  for (long i = 0; i < state.range(0); ++i) song[0]->insert(static_cast<Clock>(i * 96), static_cast<Clock>(i * 96 + 90));
  ReadTextSong(state, TextSong(song));
}
BENCHMARK(BM_TextSongParts)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Parts of no length, one a beat: each was found by a walk back over all those before it.
void BM_TextSongEmptyParts(benchmark::State& state) {
  Song song(1);
  for (long i = 0; i < state.range(0); ++i) song[0]->insert(static_cast<Clock>(i * 96), static_cast<Clock>(i * 96));
  ReadTextSong(state, TextSong(song));
}
BENCHMARK(BM_TextSongEmptyParts)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_TextSongPhrases(benchmark::State& state) {
  Song song(1);
  for (long i = 0; i < state.range(0); ++i) PhraseEdit().createPhrase(song.phraseList(), "");
  ReadTextSong(state, TextSong(song));
}
BENCHMARK(BM_TextSongPhrases)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_InstrumentTables(benchmark::State& state) {
  std::string names = ".Patch Names\n", defs = ".Instrument Definitions\n[Many]\n";
  for (long i = 0; i < state.range(0); ++i) {
    names += "[P" + std::to_string(i) + "]\n0=Name " + std::to_string(i) + "\n";
    defs += "Patch[" + std::to_string(i) + "]=P" + std::to_string(i) + "\n";
  }
  const std::string szPath = BenchFile("Many.ins", names + defs).string();
  for (auto _ : state) {
    Ins::Instrument many("Many", szPath);
    benchmark::DoNotOptimize(many.numPatchSets());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstrumentTables)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// N patch lines naming one table of N lines: the table is resolved once, not once a line.
void BM_InstrumentPatchesOfOneTable(benchmark::State& state) {
  std::string names = ".Patch Names\n[Big]\n", defs = ".Instrument Definitions\n[One]\n";
  for (long i = 0; i < state.range(0); ++i) {
    names += std::to_string(i % 128) + "=Name " + std::to_string(i) + "\n";
    defs += "Patch[" + std::to_string(i) + "]=Big\n";
  }
  const std::string szPath = BenchFile("One.ins", names + defs).string();
  for (auto _ : state) {
    Ins::Instrument one("One", szPath);
    benchmark::DoNotOptimize(one.numPatchSets());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstrumentPatchesOfOneTable)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// N tables each based twice on the next (a chain is cut at 64): linear in N, where each BasedOn
// line resolving its chain again took two to the power of N.
void BM_InstrumentTablesBasedTwice(benchmark::State& state) {
  std::string text = ".Patch Names\n";
  for (long i = 0; i < state.range(0); ++i) {
    const std::string szNext = i + 1 < state.range(0) ? "BasedOn=T" + std::to_string(i + 1) + "\n" : "";
    text += "[T" + std::to_string(i) + "]\n" + szNext + szNext + std::to_string(i % 128) + "=N\n";
  }
  const std::string szPath = BenchFile("Twice.ins", text + ".Instrument Definitions\n[Twice]\nPatch[*]=T0\n").string();
  for (auto _ : state) {
    Ins::Instrument twice("Twice", szPath);
    benchmark::DoNotOptimize(twice.numPatchSets());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstrumentTablesBasedTwice)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
