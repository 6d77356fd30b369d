// Opening and saving a term's lesson: 100 slides, each with four sections of eight changes, a page
// of six cells and a notation of two staves, written once by the project's own writer. Opening is
// also measured at 10 and 400 slides, to show it grows linearly, and beside a plain pugixml parse of
// the same files, to show what building the lesson costs over reading its text. Also one slide far
// larger than a lesson's (16,000 tracks, 32,000 changes), whose reading must stay linear and
// bounded in memory, the lesson opened ten times in one process, whose tenth open must be no
// slower than its first, the first open after a save of every slide, beside a plain open, and ten
// saves of every slide in one process, whose later saves must cost what the first does.
//   build/bench/bench_project --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <pugixml.hpp>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "QvBenchCallgrind.h"
#include "QvBenchMemory.h"
#include "support/QvGeneratedLesson.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSlides = 100;

// A lesson on disk for the whole run, removed at exit.
struct qvLessonOnDisk {
  explicit qvLessonOnDisk(unsigned nSlides)
      : m_nSlides(nSlides),
        m_fsFolder(fs::temp_directory_path() /
                   ("qv-bench-project-" + std::to_string(::getpid()) + "-" + std::to_string(nSlides))) {
    QvGeneratedLesson::Reset();
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = nSlides;
    m_bWritten = static_cast<bool>(QvGeneratedLesson::Write(m_fsFolder, size));
    std::printf("lesson of %u slides: %.1f KB on disk\n", nSlides,
                double(QvGeneratedLesson::Get_nBytesOnDisk(m_fsFolder)) / 1024.0);
  }
  ~qvLessonOnDisk() {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  fs::path Project() const { return m_fsFolder / "Lesson.lesson"; }
  unsigned m_nSlides;
  fs::path m_fsFolder;
  bool m_bWritten = false;
};

// Each size is written when a benchmark first asks for it, so a filtered run writes only its own.
const qvLessonOnDisk& Lesson(unsigned nSlides = kSlides) {
  static std::map<unsigned, std::unique_ptr<qvLessonOnDisk>> lessons;
  std::unique_ptr<qvLessonOnDisk>& pLesson = lessons[nSlides];
  if (!pLesson) pLesson = std::make_unique<qvLessonOnDisk>(nSlides);
  return *pLesson;
}

void PerSlide(benchmark::State& state, unsigned nSlides = kSlides) {
  state.counters["per_slide"] =
      benchmark::Counter(double(nSlides), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The index, then every entry loaded, slides last; the argument is the number of slides, so that the
// figures show whether opening stays linear.
void BM_OpenLesson(benchmark::State& state) {
  const qvLessonOnDisk& lesson = Lesson(static_cast<unsigned>(state.range(0)));
  if (!lesson.m_bWritten) return state.SkipWithError("the lesson could not be written");
  for (auto _ : state) {
    state.PauseTiming();
    QvGeneratedLesson::Reset();
    state.ResumeTiming();
    benchmark::DoNotOptimize(QvGeneratedLesson::Open(lesson.Project()));
  }
  PerSlide(state, lesson.m_nSlides);
  state.counters["lesson_KB"] = double(QvGeneratedLesson::Get_nBytesOnDisk(lesson.m_fsFolder)) / 1024.0;
}
BENCHMARK(BM_OpenLesson)->Arg(10)->Arg(kSlides)->Arg(400)->ArgName("slides")->Unit(benchmark::kMillisecond);

// What the open costs at the least: every XML file of the lesson read from disk and parsed by
// pugixml into a document, nothing built from it.
void BM_ParseLessonPugixml(benchmark::State& state) {
  const qvLessonOnDisk& lesson = Lesson(static_cast<unsigned>(state.range(0)));
  if (!lesson.m_bWritten) return state.SkipWithError("the lesson could not be written");
  std::vector<fs::path> vfsFiles;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(lesson.m_fsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& fsPath = it->path();
    if (fsPath.extension() == ".xli" || fsPath.extension() == ".xno" || fsPath.filename() == "index.xml")
      vfsFiles.push_back(fsPath);
  }
  if (vfsFiles.empty()) return state.SkipWithError("the lesson has no XML file");
  for (auto _ : state) {
    for (const fs::path& fsPath : vfsFiles) {
      std::ifstream in(fsPath, std::ios::binary);
      const std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(szText.data(), szText.size()));
    }
  }
  PerSlide(state, lesson.m_nSlides);
}
BENCHMARK(BM_ParseLessonPugixml)->Arg(10)->Arg(kSlides)->Arg(400)->ArgName("slides")->Unit(benchmark::kMillisecond);

// A save with nothing changed, one after a single slide's tempo changed, and one after every
// slide's tempo changed (the argument is the number of slides edited before each save).
void BM_SaveLesson(benchmark::State& state) {
  if (!Lesson().m_bWritten) return state.SkipWithError("the lesson could not be written");
  QvGeneratedLesson::Reset();
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Lesson().Project());
  if (!spProject) return state.SkipWithError("the lesson does not open");
  std::vector<boost::shared_ptr<QvSlide>> vspEdited;
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_spItem_SLIDE();
    if (spSlide && vspEdited.size() < static_cast<std::size_t>(state.range(0))) vspEdited.push_back(spSlide);
  }
  unsigned nBpm = 90;
  for (auto _ : state) {
    nBpm = nBpm == 90 ? 91 : 90;
    for (const boost::shared_ptr<QvSlide>& spSlide : vspEdited) {
      spSlide->Set_nBpm(nBpm);
      spSlide->Set_bModified(true);
    }
    if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Lesson().Project()), spProject, false))
      return state.SkipWithError("the save failed");
  }
  PerSlide(state);
}
BENCHMARK(BM_SaveLesson)->Arg(0)->Arg(1)->Arg(kSlides)->ArgName("edited")->Unit(benchmark::kMillisecond);

// What a save of every slide costs at the least: the lesson's slide files, parsed by pugixml
// beforehand, each printed and written by pugixml's save_file beside the original.
void BM_SaveLessonPugixml(benchmark::State& state) {
  const qvLessonOnDisk& lesson = Lesson();
  if (!lesson.m_bWritten) return state.SkipWithError("the lesson could not be written");
  std::vector<std::pair<fs::path, std::unique_ptr<pugi::xml_document>>> vDocuments;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(lesson.m_fsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".xli") continue;
    auto spDocument = std::make_unique<pugi::xml_document>();
    if (!spDocument->load_file(it->path().c_str())) return state.SkipWithError("a slide does not parse");
    fs::path fsOut = it->path();
    fsOut.replace_extension(".pugixml");
    vDocuments.emplace_back(fsOut, std::move(spDocument));
  }
  if (vDocuments.size() != kSlides) return state.SkipWithError("the lesson lacks slides");
  for (auto _ : state)
    for (const auto& [fsOut, spDocument] : vDocuments)
      if (!spDocument->save_file(fsOut.c_str())) return state.SkipWithError("pugixml could not write");
  for (const auto& document : vDocuments) fs::remove(document.first, ec);
  PerSlide(state);
}
BENCHMARK(BM_SaveLessonPugixml)->Unit(benchmark::kMillisecond);

// A copy of the lesson of nSlides slides beside it, ready for SaveEveryEditedSlide; empty when it
// cannot be made.
fs::path CopyOfLesson(unsigned nSlides) {
  const qvLessonOnDisk& lesson = Lesson(nSlides);
  if (!lesson.m_bWritten) return {};
  const fs::path fsCopy = lesson.m_fsFolder.string() + "-saved";
  std::error_code ec;
  fs::remove_all(fsCopy, ec);
  fs::copy(lesson.m_fsFolder, fsCopy, fs::copy_options::recursive, ec);
  return ec ? fs::path() : fsCopy / "Lesson.lesson";
}

// Opens the lesson, edits the tempo of every slide and saves it, then empties the library; false
// when the lesson does not open or the save fails.
bool SaveEveryEditedSlide(const fs::path& fsProject, unsigned& nBpm) {
  QvGeneratedLesson::Reset();
  {
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(fsProject);
    if (!spProject) return false;
    nBpm = nBpm == 90 ? 91 : 90;
    for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
      if (const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_spItem_SLIDE()) {
        spSlide->Set_nBpm(nBpm);
        spSlide->Set_bModified(true);
      }
    if (!QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spProject, false)) return false;
  }
  QvGeneratedLesson::Reset();
  return true;
}

// The first open after a save that edited every slide, in a copy of the lesson of its own: the
// save took each slide's picture away, and the open must cost what any open does. The argument
// is the number of slides. Each open after a save is paired with a plain open of the unsaved
// lesson made just before it, in the same process and at the same load: ratio is the sum of the
// opens after a save over the sum of the plain ones (two benchmarks run minutes apart gave
// ratios from 0.8 to 1.7 on one build).
void BM_OpenLessonAfterSave(benchmark::State& state) {
  const unsigned nSlides = static_cast<unsigned>(state.range(0));
  const fs::path fsProject = CopyOfLesson(nSlides);
  if (fsProject.empty()) return state.SkipWithError("the lesson could not be written and copied");
  const auto Timed = [](const fs::path& fsOpen) {
    const auto start = std::chrono::steady_clock::now();
    const bool bOpened = static_cast<bool>(QvGeneratedLesson::Open(fsOpen));
    return bOpened ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1.0;
  };
  unsigned nBpm = 90;
  double fPlain = 0.0, fAfter = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    QvGeneratedLesson::Reset();
    const double fOnePlain = Timed(Lesson(nSlides).Project());
    if (fOnePlain < 0.0) return state.SkipWithError("the plain lesson does not open");
    fPlain += fOnePlain;
    if (!SaveEveryEditedSlide(fsProject, nBpm)) return state.SkipWithError("the lesson does not open and save");
    state.ResumeTiming();
    const double fOneAfter = Timed(fsProject);
    if (fOneAfter < 0.0) return state.SkipWithError("the saved lesson does not open");
    fAfter += fOneAfter;
  }
  QvGeneratedLesson::Reset();
  std::error_code ec;
  fs::remove_all(fsProject.parent_path(), ec);
  PerSlide(state, nSlides);
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = fPlain / n;
  state.counters["after_ms"] = fAfter / n;
  state.counters["ratio"] = fAfter / fPlain;
}
BENCHMARK(BM_OpenLessonAfterSave)->Arg(10)->Arg(kSlides)->Arg(400)->ArgName("slides")->Iterations(3)->Unit(benchmark::kMillisecond);

// One save of every slide, edited; kept a function of its own so that callgrind can count the saves
// alone (--toggle-collect on SaveEditedLessonOnce).
__attribute__((noinline)) bool SaveEditedLessonOnce(const fs::path& fsProject, const boost::shared_ptr<QvProject>& spProject,
                                                    unsigned nBpm) {
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    if (const boost::shared_ptr<QvSlide> spSlide = spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_spItem_SLIDE()) {
      spSlide->Set_nBpm(nBpm);
      spSlide->Set_bModified(true);
    }
  return QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsProject), spProject, false);
}

// Saves of every slide in one process, the lesson opened once in a copy of its own: a later save
// must cost what the first does, and every save grow with the slides alone. The arguments are the
// number of slides and of saves; first_ms, second_ms and last_ms are those saves' times (the
// benchmark's time is the last save's). The rows of two saves are for callgrind, which counts each
// save alone, a dump a save:
//   valgrind --tool=callgrind --toggle-collect='*SaveEditedLessonOnce*' build-release/bench/bench_project
//     --benchmark_filter='BM_SaveLessonRepeatedly/slides:400/saves:2/'
void BM_SaveLessonRepeatedly(benchmark::State& state) {
  const unsigned nSlides = static_cast<unsigned>(state.range(0));
  const std::size_t nSaves = static_cast<std::size_t>(state.range(1));
  const fs::path fsProject = CopyOfLesson(nSlides);
  if (fsProject.empty()) return state.SkipWithError("the lesson could not be written and copied");
  std::vector<double> vfSaveMs(nSaves, 0.0);
  for (auto _ : state) {
    QvGeneratedLesson::Reset();
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(fsProject);
    if (!spProject) return state.SkipWithError("the lesson does not open");
    // As the program's File > Open leaves it: the id cache empty, the first save's lookups its own.
    QvLibrary::Get_spLibrary()->Reset_IdCache();
    for (std::size_t zi = 0; zi < nSaves; ++zi) {
      const auto start = std::chrono::steady_clock::now();
      if (!SaveEditedLessonOnce(fsProject, spProject, zi % 2 == 0 ? 91 : 90)) return state.SkipWithError("the save failed");
      vfSaveMs[zi] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      CALLGRIND_DUMP_STATS_AT(("save " + std::to_string(zi + 1)).c_str());
    }
    state.SetIterationTime(vfSaveMs.back() / 1000.0);
  }
  QvGeneratedLesson::Reset();
  std::error_code ec;
  fs::remove_all(fsProject.parent_path(), ec);
  PerSlide(state, nSlides);
  state.counters["first_ms"] = vfSaveMs.front();
  state.counters["second_ms"] = vfSaveMs[1];
  state.counters["last_ms"] = vfSaveMs.back();
  state.counters["second_to_first"] = vfSaveMs[1] / vfSaveMs.front();
  state.counters["last_to_first"] = vfSaveMs.back() / vfSaveMs.front();
}
BENCHMARK(BM_SaveLessonRepeatedly)->ArgsProduct({{25, 50, kSlides, 200, 400}, {2, 10}})->ArgNames({"slides", "saves"})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The resident memory at its peak while the lesson opens and stays open, measured from the point
// where the library was emptied (the kernel's high-water mark is reset first). The memory that
// writing the lesson freed is handed back to the system before, as much as the allocator lets go
// of, so that the peak is the open's rather than the writer's leftovers: start_MB is what the
// process still holds then, open_MB what it holds with the lesson open. Linux (glibc) only.
double ResidentMB(const char* pszFormat) { return QvResidentMiB(pszFormat); }
double PeakResidentMB() { return ResidentMB("VmHWM: %lf kB"); }
double CurrentResidentMB() { return ResidentMB("VmRSS: %lf kB"); }

bool ResetPeakResident() {
  std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
  if (!pFile) return false;
  const bool bWritten = std::fputs("5", pFile) >= 0;
  return std::fclose(pFile) == 0 && bWritten;
}

void BM_OpenLessonPeakMemory(benchmark::State& state) {
  if (!Lesson().m_bWritten) return state.SkipWithError("the lesson could not be written");
  boost::shared_ptr<QvProject> spProject;
  for (auto _ : state) {
    state.PauseTiming();
    spProject.reset();
    QvGeneratedLesson::Reset();
    malloc_trim(0);
    if (!ResetPeakResident()) return state.SkipWithError("the peak resident size cannot be reset here");
    state.counters["start_MB"] = CurrentResidentMB();
    state.ResumeTiming();
    spProject = QvGeneratedLesson::Open(Lesson().Project());
  }
  state.counters["peak_MB"] = PeakResidentMB();
  state.counters["open_MB"] = CurrentResidentMB();
}
BENCHMARK(BM_OpenLessonPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same peak for the first open after a save of every slide (run in a process of its own too):
// an open that drew every picture the save took away held a third more than a plain one.
void BM_OpenLessonAfterSavePeakMemory(benchmark::State& state) {
  const fs::path fsProject = CopyOfLesson(kSlides);
  if (fsProject.empty()) return state.SkipWithError("the lesson could not be written and copied");
  unsigned nBpm = 90;
  boost::shared_ptr<QvProject> spProject;
  for (auto _ : state) {
    state.PauseTiming();
    if (!SaveEveryEditedSlide(fsProject, nBpm)) return state.SkipWithError("the lesson does not open and save");
    malloc_trim(0);
    if (!ResetPeakResident()) return state.SkipWithError("the peak resident size cannot be reset here");
    state.counters["start_MB"] = CurrentResidentMB();
    state.ResumeTiming();
    spProject = QvGeneratedLesson::Open(fsProject);
  }
  state.counters["peak_MB"] = PeakResidentMB();
  state.counters["open_MB"] = CurrentResidentMB();
  spProject.reset();
  QvGeneratedLesson::Reset();
  std::error_code ec;
  fs::remove_all(fsProject.parent_path(), ec);
}
BENCHMARK(BM_OpenLessonAfterSavePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap the program holds, in megabytes (glibc's count of the bytes handed out and not freed).
double HeapInUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The lesson opened ten times in one process as the program opens it ("file","open": the library
// cleared, the project read, targeted and settled), each closed before the next as "file","close"
// closes it (a new "Untitled" project in a cleared library). The counters are the first and the
// tenth open and the heap still held after the first and after the tenth close: a tenth open
// slower than the first, or a close that leaves memory behind, shows state kept across lessons.
void BM_OpenLessonTenTimes(benchmark::State& state) {
  constexpr unsigned kOpens = 10;
  const qvLessonOnDisk& lesson = Lesson();
  if (!lesson.m_bWritten) return state.SkipWithError("the lesson could not be written");
  const std::wstring wszPath = QvWidePath(lesson.Project());
  std::array<double, kOpens> afOpenMs{};
  double fHeapAfterFirstMB = 0.0, fHeapAfterTenthMB = 0.0;
  for (auto _ : state) {
    QvGeneratedLesson::Reset();
    double fTotalSeconds = 0.0;
    for (unsigned zi = 0; zi < kOpens; ++zi) {
      const auto start = std::chrono::steady_clock::now();
      const bool bOpened = QvLibrary::Get_spLibrary()->GenNewProject(wszPath, true);
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      if (!bOpened) return state.SkipWithError("the lesson does not open");
      afOpenMs[zi] = elapsed.count() * 1000.0;
      fTotalSeconds += elapsed.count();
      if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return state.SkipWithError("the lesson does not close");
      if (zi == 0) fHeapAfterFirstMB = HeapInUseMB();
      if (zi + 1 == kOpens) fHeapAfterTenthMB = HeapInUseMB();
    }
    state.SetIterationTime(fTotalSeconds);
  }
  state.counters["first_ms"] = afOpenMs.front();
  state.counters["tenth_ms"] = afOpenMs.back();
  state.counters["tenth_to_first"] = afOpenMs.back() / afOpenMs.front();
  state.counters["heap_after_first_MB"] = fHeapAfterFirstMB;
  state.counters["heap_growth_MB"] = fHeapAfterTenthMB - fHeapAfterFirstMB;
  QvGeneratedLesson::Reset();
}
BENCHMARK(BM_OpenLessonTenTimes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A fresh library holding one target project, and a slide made without its default children: what
// the large slide's reads start from.
boost::shared_ptr<QvSlide> EmptySlideOfANewProject() {
  QvGeneratedLesson::Reset();
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Large");
  QvLibrary::Get_spLibrary()->Add(spProject);
  spProject->Set_bTarget(true);
  const bool bDefaults = QvItem::m_bGenDefaultChildren;
  QvItem::m_bGenDefaultChildren = false;
  boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  QvItem::m_bGenDefaultChildren = bDefaults;
  return spSlide;
}

// One slide file of 16,000 empty tracks and one verse of 32,000 changes, read into a slide of the
// target project, as the program reads a slide: each child linked alone as it is read, the slide
// relinked once at the end of its element.
void BM_ReadLargeSlide(benchmark::State& state) {
  const fs::path fsSlide = fs::temp_directory_path() / ("qv-bench-large-" + std::to_string(::getpid()) + ".xli");
  std::ofstream(fsSlide, std::ios::binary) << QvGeneratedLesson::LargeSlideText(16000, 1, 32000, false);
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  boost::shared_ptr<QvSlide> spSlide;
  for (auto _ : state) {
    state.PauseTiming();
    spSlide.reset();
    spSlide = EmptySlideOfANewProject();
    state.ResumeTiming();
    if (!spFileIO->IOSlide_Read(QvBoostPath(fsSlide), spSlide, {})) state.SkipWithError("the slide does not read");
  }
  if (spSlide && spSlide->Get_nItems(QV_SLIDEROOT_TRACK) != 16000) state.SkipWithError("the slide lost tracks");
  spSlide.reset();
  std::error_code ec;
  fs::remove(fsSlide, ec);
}
BENCHMARK(BM_ReadLargeSlide)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file parsed by pugixml, nothing built from it.
void BM_ParseLargeSlidePugixml(benchmark::State& state) {
  const std::string szText = QvGeneratedLesson::LargeSlideText(16000, 1, 32000, false);
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(szText.data(), szText.size()));
  }
  state.counters["file_KB"] = double(szText.size()) / 1024.0;
}
BENCHMARK(BM_ParseLargeSlidePugixml)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resident memory at the peak of the large slide's read, over what the empty program held
// before its first read (run in a process of its own, as the lesson's peak is): a later
// repetition reads into the memory the earlier ones gave back to the allocator, not to the system.
void BM_ReadLargeSlidePeakMemory(benchmark::State& state) {
  const fs::path fsSlide = fs::temp_directory_path() / ("qv-bench-large-peak-" + std::to_string(::getpid()) + ".xli");
  std::ofstream(fsSlide, std::ios::binary) << QvGeneratedLesson::LargeSlideText(16000, 1, 32000, false);
  boost::shared_ptr<QvSlide> spSlide;
  for (auto _ : state) {
    state.PauseTiming();
    spSlide = EmptySlideOfANewProject();
    malloc_trim(0);
    if (!ResetPeakResident()) return state.SkipWithError("the peak resident size cannot be reset here");
    static const double s_fEmptyMB = CurrentResidentMB();
    state.counters["start_MB"] = s_fEmptyMB;
    state.ResumeTiming();
    if (!QvUIFileIO::Get_spUIFileIO()->IOSlide_Read(QvBoostPath(fsSlide), spSlide, {}))
      state.SkipWithError("the slide does not read");
  }
  state.counters["peak_MB"] = PeakResidentMB();
  spSlide.reset();
  std::error_code ec;
  fs::remove(fsSlide, ec);
}
BENCHMARK(BM_ReadLargeSlidePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
