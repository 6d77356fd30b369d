// One frame of a movie export at "HD 720p", as the animation timer adds it: the slide canvas's
// preview drawn off screen, read back and encoded as H.264 by the movie services, on Mesa's
// software renderer with one drawing thread, headless (EGL surfaceless). Beside it, ffmpeg's own
// encode of a 720p test pattern, a frame of it (the command line's run of 30 frames over 30).
// Goal: one export frame under one 80 ms tick of the animation timer, so that an export runs at
// the tick rate.
//   build/bench/bench_movie_export --benchmark_min_time=2
#include "QvMovieFFmpeg.h"
#include "basics/QvUtf8.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_ExportFrame720p(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "1", 1);
  std::string szWhy;
  if (!QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) return state.SkipWithError(szWhy.c_str());
  QvLibraryItemHost::Install();
  QvMovieEditor::Set_spMovieEditor(QvMovieFFmpeg::New_spEditor());
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return state.SkipWithError("no new project");
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return state.SkipWithError("no slide");
  spSlide->Set_eMovieResolution(QV_MOVIERESOLUTION_HD_720P);
  const fs::path fsFolder = fs::temp_directory_path() / ("qv-bench-movie-" + std::to_string(::getpid()));
  fs::create_directories(fsFolder);
  const std::wstring wszMovie = QvUtf8::Decode((fsFolder / "Export.mov").string());
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  if (!spMovie->MovieCreation_Start(wszMovie)) return state.SkipWithError("the export does not start");
  for (auto _ : state) {
    // A frame each tick; the tick that finishes the file starts a new export, out of the timing.
    if (!spMovie->Get_bRendering()) {
      state.PauseTiming();
      spMovie->MovieCreation_End(true);
      spMovie->MovieCreation_Start(wszMovie);
      state.ResumeTiming();
    }
    spMovie->Get_bPostAnimateRedraw();
  }
  const bool bFailed = !spMovie->Get_veErrors().empty();
  spMovie->MovieCreation_End(true);
  std::error_code ec;
  fs::remove_all(fsFolder, ec);
  QvMovieEditor::Set_spMovieEditor({});
  if (bFailed) state.SkipWithError("a frame could not be added");
}
BENCHMARK(BM_ExportFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// ffmpeg encoding 30 frames of its 720p test pattern as H.264 into nothing; the time is a frame's.
void BM_FfmpegFrame720p(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    int iStatus = -1;
    QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=1280x720:rate=30", "-frames:v",
                  "30", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-threads", "1", "-f", "null", "-"},
                 &iStatus);
    if (iStatus != 0) return state.SkipWithError("ffmpeg did not run");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 30.0);
  }
}
BENCHMARK(BM_FfmpegFrame720p)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
