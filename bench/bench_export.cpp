// Exporting a slide through the file command, as the menu does: ("file", "export,midi") writes the
// slide's Standard MIDI File, ("file", "export,audio") writes it and renders it to a WAV with
// FluidSynth. The slide is the generated lesson's, 48 bars at 120 BPM (96 s), opened from disk.
// Beside them, csvmidi (Debian package midicsv) writes the same song from its CSV, as a user
// without the program would. Goals: the MIDI export under 50 ms; the audio export over 20 times
// faster than real time.
//   build/bench/bench_export --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "QvMidiRendererFluid.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvRunProgram.h"

namespace {

namespace fs = std::filesystem;

// One slide of twelve sections at 120 BPM, the target of a lesson saved and opened again; its song
// also as the CSV that midicsv makes of the slide's own MIDI export.
struct qvLessonOnDisk {
  qvLessonOnDisk() : m_fsFolder(fs::temp_directory_path() / ("qv-bench-export-" + std::to_string(::getpid()))) {
    QvGeneratedLesson::Reset();
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = 1;
    size.nSections = 12;
    const boost::shared_ptr<QvProject> spWritten = QvGeneratedLesson::Write(m_fsFolder, size);
    if (!spWritten) return;
    if (const boost::shared_ptr<QvSlide> spSlide = spWritten->Get_spMediaEntry(0)->Get_spItem_SLIDE()) {
      spSlide->Set_nBpm(120);
      spSlide->Set_bModified(true);
    }
    const fs::path fsProject = m_fsFolder / "Lesson.lesson";
    if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spWritten, false)) return;
    QvGeneratedLesson::Reset();
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(fsProject);
    if (!spProject) return;
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(0);
    m_spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
    if (!m_spSlide) return;
    spEntry->Set_bTarget(true);
    m_spSlide->Set_bTarget(true);
    m_fSeconds = m_spSlide->Get_fSongBeats() * 60.0 / m_spSlide->Get_nBpm();
    QvMidiRenderer::Set_spMidiRenderer(QvMidiRendererFluid::New_spRenderer());
  }
  ~qvLessonOnDisk() {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  fs::path m_fsFolder;
  boost::shared_ptr<QvSlide> m_spSlide;
  double m_fSeconds = 0.0;
};

const qvLessonOnDisk& Lesson() {
  static const qvLessonOnDisk lesson;
  return lesson;
}

// One export through the command, its save panel answered with the path.
bool Export(const wchar_t* wszParams, const fs::path& fsOut) {
  QvOSDependent::Get_spOSDependent()->Push_FilePanelAnswer(QvUtf8::Decode(fsOut.string()));
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", wszParams) == QV_CMDRESULT_OK;
}

void BM_ExportMidi(benchmark::State& state) {
  if (!Lesson().m_spSlide) return state.SkipWithError("the lesson could not be written");
  const fs::path fsOut = Lesson().m_fsFolder / "Song.mid";
  for (auto _ : state)
    if (!Export(L"export,midi", fsOut)) return state.SkipWithError("the MIDI export failed");
}

// csvmidi writing the song the MIDI export wrote, from midicsv's text of it.
void BM_ExportCsvmidi(benchmark::State& state) {
  const fs::path fsMidi = Lesson().m_fsFolder / "Song.mid", fsCsv = Lesson().m_fsFolder / "Song.csv";
  if (!Lesson().m_spSlide || !Export(L"export,midi", fsMidi)) return state.SkipWithError("the MIDI export failed");
  int iStatus = -1;
  const std::string szCsv = QvRunProgram({"/usr/bin/midicsv", fsMidi.string()}, &iStatus, false);
  if (iStatus != 0 || szCsv.empty()) return state.SkipWithError("midicsv failed");
  std::ofstream(fsCsv, std::ios::binary) << szCsv;
  const std::string szOut = (Lesson().m_fsFolder / "csvmidi.mid").string();
  for (auto _ : state) {
    QvRunProgram({"/usr/bin/csvmidi", fsCsv.string(), szOut}, &iStatus);
    if (iStatus != 0) return state.SkipWithError("csvmidi failed");
  }
}

void BM_ExportAudio(benchmark::State& state) {
  if (!Lesson().m_spSlide) return state.SkipWithError("the lesson could not be written");
  const fs::path fsOut = Lesson().m_fsFolder / "Song.wav";
  for (auto _ : state)
    if (!Export(L"export,audio", fsOut)) return state.SkipWithError("the audio export failed");
  state.counters["x_realtime"] = benchmark::Counter(Lesson().m_fSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_ExportMidi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsvmidi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportAudio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
