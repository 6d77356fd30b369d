// Readers against the count of what a file holds: an OBJ file of N groups, one of N materials, an
// SVG file of N rectangles into a scene and of N paths into a drawing, a quad-edge cell file of a
// prism over an N-gon (two faces of N corners), one of a pyramid over an N-gon (an apex of N edges,
// named last in its triangles and named first) and one of a face repeated N times (refused), each
// at N, 4N and 16N.
// Every child joins its parent once and the tree is numbered and bounded once, so the time per
// item (items_per_second) stays flat from N to 16N; a reader that renumbered every sibling at each
// join would fall sixteenfold. Goal: 80,000 OBJ groups or SVG rectangles in under a second. The OBJ
// groups are also read by assimp, the outside reader, in the same run.
// What a read made is freed with the timer stopped: the program keeps a model it read, and freeing
// a scene is not reading it (the reader's own records of the file are freed inside the read).
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_OBJ.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvDrawing.h"

#include "QvBenchMemory.h"

namespace {

// The folder of the files a run writes, megabytes of them, removed as the run ends.
struct QvBenchFolder {
  QvBenchFolder() : fsPath(std::filesystem::temp_directory_path() / ("qv_bench_readers_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(fsPath);
  }
  ~QvBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(fsPath, ec);
  }
  std::filesystem::path fsPath;
};

const std::filesystem::path& BenchFolder() {
  static const QvBenchFolder s_folder;
  return s_folder.fsPath;
}

std::filesystem::path BenchFile(const std::string& szName, const std::string& szText) {
  const std::filesystem::path& fsFolder = BenchFolder();
  const std::filesystem::path fsPath = fsFolder / szName;
  std::ofstream(fsPath, std::ios::binary) << szText;
  return fsPath;
}

template <class T>
void FreeUntimed(benchmark::State& state, boost::shared_ptr<T>& sp) {
  state.PauseTiming();
  sp.reset();
  state.ResumeTiming();
}

void BM_ObjGroups(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  s << "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
  for (long i = 0; i < n; ++i) s << "g part" << i << "\nf 1 2 3\n";
  const std::wstring wszPath = QvWidePath(BenchFile("Groups.obj", s.str()));
  for (auto _ : state) {
    auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    // A refused file would be timed as a fast read.
    if (!QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Read(wszPath.c_str(), spScene))
      return state.SkipWithError("the reader refused the file");
    FreeUntimed(state, spScene);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjGroups)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
// The same read once, as a process's first: run alone (--benchmark_filter=BM_ObjGroupsFirst), it
// touches every page the model takes for the first time, which the repeated reads above, reusing
// the pages the last read gave back, hide.
BENCHMARK(BM_ObjGroups)->Name("BM_ObjGroupsFirst")->Arg(80000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// assimp's reader of the same files ("assimp info", its own process; real time, as the child's
// processor time is not this process's): the outside mark the OBJ group reading is measured beside.
void AssimpReads(benchmark::State& state, const std::string& szPath) {
  for (auto _ : state) {
    std::vector<std::string> vszArgs = {"/usr/bin/assimp", "info", szPath};
    std::vector<char*> vpArgs;
    for (std::string& sz : vszArgs) vpArgs.push_back(&sz[0]);
    vpArgs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int iStatus = 0;
    if (posix_spawn(&pid, vpArgs[0], &actions, nullptr, vpArgs.data(), environ) != 0 || waitpid(pid, &iStatus, 0) != pid ||
        !WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0)
      state.SkipWithError("assimp did not read the file");
    posix_spawn_file_actions_destroy(&actions);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObjGroupsAssimp(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  s << "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
  for (long i = 0; i < n; ++i) s << "g part" << i << "\nf 1 2 3\n";
  AssimpReads(state, BenchFile("GroupsAssimp.obj", s.str()).string());
}
BENCHMARK(BM_ObjGroupsAssimp)->Arg(5000)->Arg(20000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The memory of one read of N groups, as a process's only read (run alone,
// --benchmark_filter=BM_ObjGroupsMemory): the process's peak resident size while it reads and what
// it holds once the read is done and the heap it freed is handed back, the model still kept, beside
// assimp's whole process's peak on the same file (/usr/bin/time, Debian package time). The peak is
// reset just before the read, to the resident size then: like assimp's, both figures count the
// whole process, its code and libraries too.
bool ResetPeakResident() {
  std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
  if (!pFile) return false;
  const bool bWritten = std::fputs("5", pFile) >= 0;
  return std::fclose(pFile) == 0 && bWritten;
}

double AssimpPeakMiB(const std::string& szPath) {
  const std::filesystem::path fsReport = BenchFolder() / "assimp-memory.txt";
  std::vector<std::string> vszArgs = {"/usr/bin/time", "-f", "%M", "-o", fsReport.string(), "/usr/bin/assimp", "info", szPath};
  std::vector<char*> vpArgs;
  for (std::string& sz : vszArgs) vpArgs.push_back(&sz[0]);
  vpArgs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int iStatus = 0;
  const bool bRan = posix_spawn(&pid, vpArgs[0], &actions, nullptr, vpArgs.data(), environ) == 0 &&
                    waitpid(pid, &iStatus, 0) == pid && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
  posix_spawn_file_actions_destroy(&actions);
  double fKB = -1.0;
  if (bRan) std::ifstream(fsReport) >> fKB;
  return fKB > 0.0 ? fKB / 1024.0 : -1.0;
}

void BM_ObjGroupsMemory(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  s << "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
  for (long i = 0; i < n; ++i) s << "g part" << i << "\nf 1 2 3\n";
  const std::filesystem::path fsPath = BenchFile("GroupsMemory.obj", s.str());
  const std::wstring wszPath = QvWidePath(fsPath);
  for (auto _ : state) {
    state.PauseTiming();
    auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    malloc_trim(0);
    if (!ResetPeakResident()) return state.SkipWithError("the peak resident size cannot be reset here");
    state.counters["start_MiB"] = QvResidentMiB("VmRSS: %lf kB");
    state.ResumeTiming();
    if (!QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Read(wszPath.c_str(), spScene))
      return state.SkipWithError("the reader refused the file");
    state.PauseTiming();
    state.counters["peak_MiB"] = QvResidentMiB("VmHWM: %lf kB");
    malloc_trim(0);
    state.counters["held_MiB"] = QvResidentMiB("VmRSS: %lf kB");
    state.counters["heap_MiB"] = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    spScene.reset();
    state.ResumeTiming();
  }
  state.counters["assimp_peak_MiB"] = AssimpPeakMiB(fsPath.string());
}
BENCHMARK(BM_ObjGroupsMemory)->Arg(80000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ObjMaterials(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream sLib;
  for (long i = 0; i < n; ++i) sLib << "newmtl m" << i << "\nKd 1 0 0\n";
  BenchFile("Many.mtl", sLib.str());
  const std::wstring wszPath = QvWidePath(BenchFile("Materials.obj", "mtllib Many.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n"));
  for (auto _ : state) {
    auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    benchmark::DoNotOptimize(QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Read(wszPath.c_str(), spScene));
    FreeUntimed(state, spScene);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjMaterials)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

std::string SvgOf(long n, const char* szShape) {
  std::ostringstream s;
  s << "<svg width=\"400\" height=\"400\">";
  for (long i = 0; i < n; ++i) s << "<" << szShape << (i % 390) << " 10 h5 v5 h-5 z\"/>";
  s << "</svg>";
  return s.str();
}

void BM_SvgRectsIntoScene(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  s << "<svg width=\"400\" height=\"400\">";
  for (long i = 0; i < n; ++i) s << "<rect x=\"" << (i % 390) << "\" y=\"10\" width=\"5\" height=\"5\"/>";
  s << "</svg>";
  const std::wstring wszPath = QvWidePath(BenchFile("Rects.svg", s.str()));
  for (auto _ : state) {
    auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    benchmark::DoNotOptimize(QvUIFileIO_SVG::Get_spUIFileIO_SVG()->Read(wszPath, spScene, {}));
    FreeUntimed(state, spScene);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SvgRectsIntoScene)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_SvgPathsIntoDrawing(benchmark::State& state) {
  const long n = state.range(0);
  const std::wstring wszPath = QvWidePath(BenchFile("Paths.svg", SvgOf(n, "path d=\"M")));
  for (auto _ : state) {
    auto spDrawing = boost::make_shared<QvDrawing>();
    spDrawing->Init(400, 400, true);
    benchmark::DoNotOptimize(QvUIFileIO_SVG::Get_spUIFileIO_SVG()->Read(wszPath, {}, spDrawing));
    FreeUntimed(state, spDrawing);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Four segments a path: 16N stays under the file's bound of segments.
BENCHMARK(BM_SvgPathsIntoDrawing)->Arg(1500)->Arg(6000)->Arg(24000)->Unit(benchmark::kMillisecond);

// Reads the cell file once an iteration, n items each; a refusal ends the series.
void ReadCells(benchmark::State& state, const std::string& szText, const char* szRefused) {
  for (auto _ : state) {
    std::wstring wszError;
    boost::shared_ptr<QvQeCell> spCell = ObjReadCell_FromText(szText, &wszError);
    if (!spCell) state.SkipWithError(szRefused);
    benchmark::DoNotOptimize(spCell);
    FreeUntimed(state, spCell);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QeCellPrism(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  for (long i = 0; i < 2 * n; ++i) s << "v " << i % n << " " << (i % n) % 7 << " " << i / n << "\n";
  s << "f";
  for (long i = n; i >= 1; --i) s << " " << i;
  s << "\nf";
  for (long i = 1; i <= n; ++i) s << " " << n + i;
  s << "\n";
  for (long i = 1; i <= n; ++i) s << "f " << i << " " << i % n + 1 << " " << n + i % n + 1 << " " << n + i << "\n";
  ReadCells(state, s.str(), "the prism was refused");
}
BENCHMARK(BM_QeCellPrism)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A pyramid over an N-gon: one face of N corners and an apex of N edges, which every triangle meets.
std::string PyramidText(long n) {
  std::ostringstream s;
  for (long i = 0; i < n; ++i) s << "v " << i << " " << i % 7 << " 0\n";
  s << "v 0 0 1\nf";
  for (long i = n; i >= 1; --i) s << " " << i;
  s << "\n";
  for (long i = 1; i <= n; ++i) s << "f " << i << " " << i % n + 1 << " " << n + 1 << "\n";
  return s.str();
}

void BM_QeCellPyramid(benchmark::State& state) { ReadCells(state, PyramidText(state.range(0)), "the pyramid was refused"); }
BENCHMARK(BM_QeCellPyramid)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
// At the fuzz seed's size and a quarter of it, beside assimp's reading of the same file (its own
// process, real time): the cell's walk to the apex's edge on each face once took the square of
// the faces, 1.8 s at 20,000 of them.
BENCHMARK(BM_QeCellPyramid)->Name("BM_QeCellPyramidBesideAssimp")->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
void BM_QeCellPyramidAssimp(benchmark::State& state) {
  AssimpReads(state, BenchFile("PyramidAssimp.obj", PyramidText(state.range(0))).string());
}
BENCHMARK(BM_QeCellPyramidAssimp)->Arg(5000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same pyramid with its apex named first in each triangle: as linear as with it last.
void BM_QeCellPyramidApexFirst(benchmark::State& state) {
  const long n = state.range(0);
  std::ostringstream s;
  for (long i = 0; i < n; ++i) s << "v " << i << " " << i % 7 << " 0\n";
  s << "v 0 0 1\nf";
  for (long i = n; i >= 1; --i) s << " " << i;
  s << "\n";
  for (long i = 1; i <= n; ++i) s << "f " << n + 1 << " " << i << " " << i % n + 1 << "\n";
  ReadCells(state, s.str(), "the pyramid was refused");
}
BENCHMARK(BM_QeCellPyramidApexFirst)->Arg(12000)->Arg(48000)->Arg(192000)->Unit(benchmark::kMillisecond);

void BM_QeCellRepeatedFaces(benchmark::State& state) {
  const long n = state.range(0);
  std::string szText = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 3 2 1\n";
  for (long i = 0; i < n; ++i) szText += "f 1 2 3\n";
  for (auto _ : state) {
    std::wstring wszError;
    benchmark::DoNotOptimize(ObjReadCell_FromText(szText, &wszError));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QeCellRepeatedFaces)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
