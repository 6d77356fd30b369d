// The RTF converter turning a lesson's notes into an HTML page, beside unrtf's own --html
// conversion of the same file in the same run (Debian package unrtf). The document is a page of
// styled paragraphs (fonts, colours, bold and italic groups, accented letters, a centred title)
// at 1, 4 and 16 times its size, so the figures show whether the converter stays linear.
//   build/bench/bench_rtf --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "support/QvRunProgram.h"
#include "xrtf/XRTF_HTML.h"

namespace {

namespace fs = std::filesystem;

// About 24 KB of body a unit of size.
std::string RtfText(unsigned nTimes) {
  std::string szText =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times New Roman;}"
      "{\\f2\\fmodern Courier New;}}\n{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
      "\\red0\\green128\\blue0;}\n{\\info{\\title Lesson notes}{\\author A teacher}}\n";
  for (unsigned zi = 0; zi < nTimes * 60; ++zi) {
    szText += "\\pard\\qc\\f0\\fs32 {\\b Verse " + std::to_string(zi + 1) + "}\\par\n";
    szText += "\\pard\\f1\\fs24 Play the {\\b chord} of {\\i D major} with a {\\cf1 warm} tone, then the "
              "{\\cf2\\f2 G} and the {\\cf3\\ul A}: caf\\'e9 cr\\'e8me br\\'fbl\\'e9e, na\\'efve \\'e0 la "
              "carte. Count four beats a bar and keep the strum even.\\line Second line of the verse.\\par\n";
    szText += "\\pard\\ql {\\b\\i Tip:} listen for the {\\fs20 quiet} notes before the loud ones.\\par\n";
  }
  return szText + "}\n";
}

// The documents of the run, written once, removed at exit.
struct qvRtfFiles {
  qvRtfFiles() : m_fsFolder(fs::temp_directory_path() / ("qv-bench-rtf-" + std::to_string(::getpid()))) {
    fs::create_directories(m_fsFolder);
  }
  ~qvRtfFiles() {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  const fs::path& File(unsigned nTimes) {
    fs::path& fsFile = m_mFiles[nTimes];
    if (fsFile.empty()) {
      fsFile = m_fsFolder / ("notes-" + std::to_string(nTimes) + ".rtf");
      std::ofstream(fsFile, std::ios::binary) << RtfText(nTimes);
    }
    return fsFile;
  }
  fs::path m_fsFolder;
  std::map<unsigned, fs::path> m_mFiles;
};

qvRtfFiles& Files() {
  static qvRtfFiles files;
  return files;
}

void Counters(benchmark::State& state, const fs::path& fsFile) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(fsFile)));
  state.counters["KB"] = double(fs::file_size(fsFile)) / 1024.0;
}

// Our converter from the file to its page, as its command-line entry runs it.
void BM_RtfToHtml(benchmark::State& state) {
  const fs::path& fsFile = Files().File(static_cast<unsigned>(state.range(0)));
  const std::string szPath = fsFile.string();
  const char* const argv[] = {"xrtf", szPath.c_str()};
  std::size_t nPage = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (QvHtml::Execute(2, argv, out, err) != 0) return state.SkipWithError("the converter refused the file");
    nPage = out.str().size();
  }
  Counters(state, fsFile);
  state.counters["page_KB"] = double(nPage) / 1024.0;
}
BENCHMARK(BM_RtfToHtml)->Arg(1)->Arg(4)->Arg(16)->ArgName("size")->Unit(benchmark::kMillisecond);

// unrtf's conversion of the same file, its page discarded: the mark to meet.
void BM_Unrtf(benchmark::State& state) {
  const fs::path& fsFile = Files().File(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    int iStatus = 0;
    benchmark::DoNotOptimize(QvRunProgram({"/usr/bin/unrtf", "--html", fsFile.string()}, &iStatus, false));
    if (iStatus != 0) return state.SkipWithError("unrtf failed");
  }
  Counters(state, fsFile);
}
BENCHMARK(BM_Unrtf)->Arg(1)->Arg(4)->Arg(16)->ArgName("size")->Unit(benchmark::kMillisecond);

}  // namespace
