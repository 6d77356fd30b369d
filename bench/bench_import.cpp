// Scores read into a new slide as the file menu's import does: a MusicXML score of N measures of
// one part (quarters and eighths on a treble staff, 4/4) at 500, 1,000 and 2,000 measures, and a
// Guitar Pro 4 file of 512 bars of quarters (the generator of the reader's tests writes it). Beside
// them, in the same run, MuseScore 3 (Debian package musescore3) converts the same MusicXML to its
// own format, as a teacher without the program would. The reader lengthens the song once to the
// score's last bar, so the time per measure stays flat from 500 to 2,000. Also one part of 1,000 to
// 16,000 staves, the time per staff flat.
// Goals: 2,000 measures within 0.1 times MuseScore's conversion; the Guitar Pro file under 0.3 s
// (MuseScore's conversion of it beside it, BM_MuseScoreConvertGuitarPro).
// The memory of an import, each in a process of its own (--benchmark_filter=Memory): a piano score
// of 2,000 measures on two staves and the Guitar Pro file of 512 bars, the process's peak while it
// reads and what it still holds after, beside MuseScore 3's peak converting the same file in the
// same run. Goal: both under MuseScore's peak.
//   build/bench/bench_import
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_NOTATION.h"
#include "QvBenchMemory.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

// Removed with the scores and conversions in it as the run ends.
const fs::path& BenchFolder() {
  static const QvScratchFolder s_folder("bench_import");
  return s_folder.Get_fsPath();
}

// N measures of four beats: two quarters, four eighths, walking up and down a C major scale.
fs::path Score(long nMeasures) {
  const fs::path fsPath = BenchFolder() / ("score-" + std::to_string(nMeasures) + ".xml");
  if (fs::exists(fsPath)) return fsPath;
  static const char* const kSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
  std::string sz =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
      "<score-part id=\"P1\"><part-name>Melody</part-name></score-part></part-list><part id=\"P1\">";
  const auto note = [&](long i, int iDuration, const char* szType) {
    sz += std::string("<note><pitch><step>") + kSteps[i % 7] + "</step><octave>" + std::to_string(4 + (i / 7) % 2) +
          "</octave></pitch><duration>" + std::to_string(iDuration) + "</duration><type>" + szType + "</type></note>";
  };
  for (long m = 0; m < nMeasures; ++m) {
    sz += "<measure number=\"" + std::to_string(m + 1) + "\">";
    if (m == 0)
      sz += "<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
            "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
    note(m * 6, 2, "quarter");
    note(m * 6 + 1, 2, "quarter");
    for (long e = 2; e < 6; ++e) note(m * 6 + e, 1, "eighth");
    sz += "</measure>";
  }
  std::ofstream(fsPath, std::ios::binary) << sz << "</part></score-partwise>\n";
  return fsPath;
}

// N measures of a piano score on two staves: six notes up a C major scale in the right hand, two
// half-note dyads in the left (a backup between them), the shape of a simple exercise book page.
fs::path PianoScore(long nMeasures) {
  const fs::path fsPath = BenchFolder() / ("piano-" + std::to_string(nMeasures) + ".musicxml");
  if (fs::exists(fsPath)) return fsPath;
  static const char* const kSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
  std::string sz =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
      "<score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\">";
  const auto note = [&](long i, int iDuration, const char* szType, int iStaff, int iOctave, bool bChord) {
    sz += std::string("<note>") + (bChord ? "<chord/>" : "") + "<pitch><step>" + kSteps[i % 7] + "</step><octave>" +
          std::to_string(iOctave + (i / 7) % 2) + "</octave></pitch><duration>" + std::to_string(iDuration) +
          "</duration><voice>" + std::to_string(iStaff) + "</voice><type>" + szType + "</type><staff>" +
          std::to_string(iStaff) + "</staff></note>";
  };
  for (long m = 0; m < nMeasures; ++m) {
    sz += "<measure number=\"" + std::to_string(m + 1) + "\">";
    if (m == 0)
      sz += "<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
            "<beat-type>4</beat-type></time><staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
            "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>";
    note(m * 6, 2, "quarter", 1, 4, false);
    note(m * 6 + 1, 2, "quarter", 1, 4, false);
    for (long e = 2; e < 6; ++e) note(m * 6 + e, 1, "eighth", 1, 4, false);
    sz += "<backup><duration>8</duration></backup>";
    for (long h = 0; h < 2; ++h) {
      note(m * 6 + h, 4, "half", 2, 2, false);
      note(m * 6 + h + 2, 4, "half", 2, 2, true);
    }
    sz += "</measure>";
  }
  std::ofstream(fsPath, std::ios::binary) << sz << "</part></score-partwise>\n";
  return fsPath;
}

// The Guitar Pro 4 file of N bars of quarters (512 unless asked) that the generator of the
// reader's tests writes.
fs::path GuitarProFile(long nBars = 512) {
  const std::string szName = "bars" + std::to_string(nBars) + ".gp4";
  const fs::path fsFile = BenchFolder() / szName;
  if (fs::exists(fsFile)) return fsFile;
  const std::string szCommand = "/usr/bin/python3 '" QV_BENCH_SOURCE_DIR "/tests/generic/data/guitarpro/gen.py' " + szName + " '" +
                                fsFile.string() + "'";
  return std::system(szCommand.c_str()) == 0 ? fsFile : fs::path();
}

// A library of one new project, its slide the target, as after File > New.
bool NewLesson() {
  QvLibraryItemHost::Install();
  QvLibrary::UnselectAll(false, false);
  QvLibrary::Get_spLibrary()->Clear();
  return QvLibrary::Get_spLibrary()->GenNewProject(L"", true) && QvLibrary::Get_spTargetSlide();
}

// A read of the score into a new lesson's notation, again and again.
void ImportScore(benchmark::State& state, const fs::path& fsScore) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!NewLesson()) return state.SkipWithError("no new lesson could be made");
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    state.ResumeTiming();
    if (!QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsScore), spNotation))
      return state.SkipWithError("the score was refused");
  }
  state.counters["bars"] = QvLibrary::Get_spTargetSlide()->Get_nBars(true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportMusicXml(benchmark::State& state) { ImportScore(state, Score(state.range(0))); }
BENCHMARK(BM_ImportMusicXml)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The piano score of two staves, as teachers bring them; the song holds its first 999 bars.
void BM_ImportMusicXmlPiano(benchmark::State& state) { ImportScore(state, PianoScore(state.range(0))); }
BENCHMARK(BM_ImportMusicXmlPiano)->ArgName("measures")->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One part of N staves, each made by its clef: the part is one staff group, sorted once when the
// score was read whole (a sort at every staff took 35 s at 16,000 staves). Linear: the time per
// staff stays flat from 1,000 to 16,000.
fs::path StavesScore(long nStaves) {
  const fs::path fsPath = BenchFolder() / ("staves-" + std::to_string(nStaves) + ".xml");
  if (fs::exists(fsPath)) return fsPath;
  std::string sz =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
      "<score-part id=\"P1\"><part-name>Choir</part-name></score-part></part-list><part id=\"P1\">"
      "<measure number=\"1\"><attributes><divisions>1</divisions><staves>" + std::to_string(nStaves) + "</staves>";
  for (long k = 1; k <= nStaves; ++k)
    sz += "<clef number=\"" + std::to_string(k) + "\"><sign>" + (k % 2 ? "G" : "F") + "</sign><line>" + (k % 2 ? "2" : "4") +
          "</line></clef>";
  sz += "</attributes><note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type>"
        "</note></measure></part></score-partwise>\n";
  std::ofstream(fsPath, std::ios::binary) << sz;
  return fsPath;
}

void BM_ImportMusicXmlStaves(benchmark::State& state) {
  const fs::path fsScore = StavesScore(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (!NewLesson()) return state.SkipWithError("no new lesson could be made");
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    state.ResumeTiming();
    if (!QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsScore), spNotation))
      return state.SkipWithError("the score was refused");
    if (spNotation->Get_nItems(QV_NOTAROOT_STAFF) != static_cast<unsigned>(state.range(0)))
      return state.SkipWithError("the score's staves were not all read");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportMusicXmlStaves)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

// MuseScore 3's own conversion of the same score, headless: once each, it takes seconds.
void MuseScoreConvert(benchmark::State& state, const fs::path& fsScore) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) return state.SkipWithError("mscore3 is not installed");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path fsOut = BenchFolder() / (fsScore.stem().string() + ".mscz");
  for (auto _ : state) {
    int iStatus = 0;
    QvRunProgram({"/usr/bin/mscore3", "-o", fsOut.string(), fsScore.string()}, &iStatus);
    if (iStatus != 0) return state.SkipWithError("mscore3 failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MuseScoreConvert(benchmark::State& state) { MuseScoreConvert(state, Score(state.range(0))); }
BENCHMARK(BM_MuseScoreConvert)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_MuseScoreConvertPiano(benchmark::State& state) { MuseScoreConvert(state, PianoScore(state.range(0))); }
BENCHMARK(BM_MuseScoreConvertPiano)->ArgName("measures")->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportGuitarPro(benchmark::State& state, const fs::path& fsFile) {
  if (fsFile.empty()) return state.SkipWithError("the generator wrote no file");
  for (auto _ : state) {
    state.PauseTiming();
    if (!NewLesson()) return state.SkipWithError("no new lesson could be made");
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    state.ResumeTiming();
    if (!QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsFile), spNotation))
      return state.SkipWithError("the file was refused");
  }
  state.counters["bars"] = QvLibrary::Get_spTargetSlide()->Get_nBars(true);
}

void BM_ImportGuitarPro(benchmark::State& state) { ImportGuitarPro(state, GuitarProFile()); }
BENCHMARK(BM_ImportGuitarPro)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read's growth with the song: 16 times the bars at most 1.25 times 16 the time (the song holds
// 999 bars; the 3,840 are read whole into the tablature).
void BM_ImportGuitarProBars(benchmark::State& state) {
  ImportGuitarPro(state, GuitarProFile(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportGuitarProBars)->ArgName("bars")->Arg(240)->Arg(960)->Arg(3840)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read once, as a process's first: run alone (--benchmark_filter=BM_ImportGuitarProFirst),
// it pays whatever the reader and the song set up on their first use, which the figure above hides.
BENCHMARK(BM_ImportGuitarPro)->Name("BM_ImportGuitarProFirst")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// MuseScore 3's conversion of the same Guitar Pro file, headless, beside the first read above.
void BM_MuseScoreConvertGuitarPro(benchmark::State& state) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0) return state.SkipWithError("mscore3 is not installed");
  const fs::path fsFile = GuitarProFile();
  if (fsFile.empty()) return state.SkipWithError("the generator wrote no file");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path fsOut = BenchFolder() / "bars512.mscz";
  for (auto _ : state) {
    int iStatus = 0;
    QvRunProgram({"/usr/bin/mscore3", "-o", fsOut.string(), fsFile.string()}, &iStatus);
    if (iStatus != 0) return state.SkipWithError("mscore3 failed");
  }
}
BENCHMARK(BM_MuseScoreConvertGuitarPro)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Memory ----

// The process's resident memory from /proc/self/status, in MiB (Linux). The peak (VmHWM) is reset
// through clear_refs before the read, so that it is the read's rather than the score's writing.
double ResidentMiB(const char* pszFormat) { return QvResidentMiB(pszFormat); }

bool ResetPeakResident() {
  std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
  if (!pFile) return false;
  const bool bWritten = std::fputs("5", pFile) >= 0;
  return std::fclose(pFile) == 0 && bWritten;
}

// MuseScore 3's peak resident memory converting the file, in MiB, as /usr/bin/time (Debian package
// time) reports it: the largest resident size of the process while it ran, from its start.
double MuseScorePeakMiB(const fs::path& fsFile) {
  if (std::system("command -v mscore3 >/dev/null 2>&1") != 0 || !fs::exists("/usr/bin/time")) return -1.0;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path fsOut = BenchFolder() / (fsFile.stem().string() + "-memory.mscx");
  const fs::path fsReport = BenchFolder() / (fsFile.stem().string() + "-memory.txt");
  int iStatus = 0;
  QvRunProgram({"/usr/bin/time", "-f", "%M", "-o", fsReport.string(), "/usr/bin/mscore3", "-o", fsOut.string(), fsFile.string()},
               &iStatus);
  double fKB = -1.0;
  if (iStatus == 0) std::ifstream(fsReport) >> fKB;
  return fKB > 0.0 ? fKB / 1024.0 : -1.0;
}

// One read into a new lesson: the process's peak while it reads, what it holds after (the heap
// freed by the read handed back first), and the heap in use before and after.
template <class Read>
void MeasureImport(benchmark::State& state, const fs::path& fsFile, Read read) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!NewLesson()) return state.SkipWithError("no new lesson could be made");
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    malloc_trim(0);
    if (!ResetPeakResident()) return state.SkipWithError("the peak resident size cannot be reset here");
    state.counters["start_MiB"] = ResidentMiB("VmRSS: %lf kB");
    state.counters["heap_before_MiB"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    state.ResumeTiming();
    if (!read(fsFile, spNotation)) return state.SkipWithError("the file was refused");
    state.PauseTiming();
    state.counters["peak_MiB"] = ResidentMiB("VmHWM: %lf kB");
    malloc_trim(0);
    state.counters["held_MiB"] = ResidentMiB("VmRSS: %lf kB");
    state.counters["heap_after_MiB"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    state.ResumeTiming();
  }
  state.counters["bars"] = QvLibrary::Get_spTargetSlide()->Get_nBars(true);
  state.counters["mscore_peak_MiB"] = MuseScorePeakMiB(fsFile);
}

void BM_ImportMusicXmlMemory(benchmark::State& state) {
  MeasureImport(state, PianoScore(state.range(0)), [](const fs::path& fsFile, const boost::shared_ptr<QvNotation>& spNotation) {
    return QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Read(QvBoostPath(fsFile), spNotation);
  });
}
BENCHMARK(BM_ImportMusicXmlMemory)->ArgName("measures")->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportGuitarProMemory(benchmark::State& state) {
  const fs::path fsFile = GuitarProFile();
  if (fsFile.empty()) return state.SkipWithError("the generator wrote no file");
  MeasureImport(state, fsFile, [](const fs::path& fsPath, const boost::shared_ptr<QvNotation>& spNotation) {
    return QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsPath), spNotation);
  });
}
BENCHMARK(BM_ImportGuitarProMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
