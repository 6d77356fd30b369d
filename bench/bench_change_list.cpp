// A change of a lesson's folder completed, with each of its renames in a folder of its own: the
// save's scope putting its files in place, and the next open completing the list a kill left. Both
// sync each folder once, so the folders done are looked up as the renames go. On a tmpfs
// (/dev/shm), where a sync costs nothing and what remains is the bookkeeping; N folders from
// 2,000 to 32,000, doubled four times.
#include "basics/QvSafeWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder of its own on the tmpfs, with N sub-folders, gone at the end.
class QvBenchFolder {
public:
  explicit QvBenchFolder(int nFolders)
      : m_fsFolder(fs::path("/dev/shm") / ("qv-bench-change-" + std::to_string(::getpid()) + ".lesson")) {
    fs::remove_all(m_fsFolder);
    for (int i = 0; i < nFolders; ++i) fs::create_directories(Sub(i));
  }
  ~QvBenchFolder() {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  QvBenchFolder(const QvBenchFolder&) = delete;
  QvBenchFolder& operator=(const QvBenchFolder&) = delete;

  const fs::path& Get_fsFolder() const { return m_fsFolder; }
  fs::path Sub(int i) const { return m_fsFolder / ("Folder" + std::to_string(i)); }

private:
  fs::path m_fsFolder;
};

// The save's scope: one file written into each folder, then (timed) the scope's end, which lists
// the renames, does them and syncs each folder once.
void BM_ChangeFinish(benchmark::State& state) {
  const int nFolders = static_cast<int>(state.range(0));
  const QvBenchFolder folder(nFolders);
  for (auto _ : state) {
    state.PauseTiming();
    QvScopeFolderSyncs change(folder.Get_fsFolder());
    for (int i = 0; i < nFolders; ++i) QvSafeWriter::WriteFile(folder.Sub(i) / "Take.txt", "new");
    state.ResumeTiming();
    benchmark::DoNotOptimize(change.Finish());
  }
  state.SetItemsProcessed(state.iterations() * nFolders);
}
BENCHMARK(BM_ChangeFinish)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The next open after a kill between the list and its renames: the temporaries and the list are
// put back (untimed), then the list is completed.
void BM_ChangeRecover(benchmark::State& state) {
  const int nFolders = static_cast<int>(state.range(0));
  const QvBenchFolder folder(nFolders);
  std::string szList = "renames of a save\n";
  for (int i = 0; i < nFolders; ++i) {
    const std::string szSub = "Folder" + std::to_string(i);
    szList.append(szSub + "/Take.~write.txt").push_back('\0');
    szList.append(szSub + "/Take.txt").push_back('\0');
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < nFolders; ++i) std::ofstream(folder.Sub(i) / "Take.~write.txt") << "new";
    std::ofstream(folder.Get_fsFolder() / QvScopeFolderSyncs::Get_szChangeListName(), std::ios::binary) << szList;
    state.ResumeTiming();
    if (QvScopeFolderSyncs::RecoverRenames(folder.Get_fsFolder()) != static_cast<unsigned>(nFolders))
      state.SkipWithError("the list was not completed");
  }
  state.SetItemsProcessed(state.iterations() * nFolders);
}
BENCHMARK(BM_ChangeRecover)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
