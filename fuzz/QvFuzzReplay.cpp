// Runs a fuzz target over files without libFuzzer, so that every compiler replays the corpus and the
// crash files as regression tests. Arguments are files or folders (every regular file in them);
// options beginning with "-" are libFuzzer's and ignored here, so one command line serves both.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace {

int RunFile(const std::filesystem::path& fsFile) {
  std::ifstream in(fsFile, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", fsFile.c_str());
    return 1;
  }
  const std::vector<char> vData((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(vData.data()), vData.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int nFailed = 0;
  unsigned nRun = 0;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    const std::filesystem::path fsArg(argv[i]);
    if (std::filesystem::is_directory(fsArg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(fsArg)) {
        if (!entry.is_regular_file()) continue;
        nFailed += RunFile(entry.path());
        ++nRun;
      }
    } else {
      nFailed += RunFile(fsArg);
      ++nRun;
    }
  }
  // An empty corpus is a mistake in the test set-up, not a pass.
  if (nRun == 0) {
    std::fprintf(stderr, "no input files\n");
    return 1;
  }
  std::printf("replayed %u inputs\n", nRun);
  return nFailed == 0 ? 0 : 1;
}
