// The RTF converter turning a lesson's notes into an HTML page, beside unrtf's own --html
// conversion of the same file in the same run (Debian package unrtf). The document is a page of
// styled paragraphs (fonts, colours, bold and italic groups, accented letters, a centred title)
// at 1, 4 and 16 times its size, so the figures show whether the converter stays linear. Also a
// text whose letters cycle through four fonts of four code pages (Cyrillic, Greek, Central
// European, Turkish), a page's converter once opened at every byte.
//   build/bench/bench_rtf --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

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

// About 11 KB a unit of size: each letter in the next of four fonts, each font of its own page.
std::string CodePagesText(unsigned nTimes) {
  std::string szText =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset161 B;}"
      "{\\f2\\fcharset238 C;}{\\f3\\fcharset162 D;}}\n\\pard ";
  for (unsigned zi = 0; zi < nTimes * 1000; ++zi) szText += "{\\f" + std::to_string(zi % 4) + " \\'e9}";
  return szText + "\\par}\n";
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
  const fs::path& File(unsigned nTimes, bool bCodePages = false) {
    fs::path& fsFile = m_mFiles[{nTimes, bCodePages}];
    if (fsFile.empty()) {
      fsFile = m_fsFolder / ((bCodePages ? "pages-" : "notes-") + std::to_string(nTimes) + ".rtf");
      std::ofstream(fsFile, std::ios::binary) << (bCodePages ? CodePagesText(nTimes) : RtfText(nTimes));
    }
    return fsFile;
  }
  fs::path m_fsFolder;
  std::map<std::pair<unsigned, bool>, fs::path> m_mFiles;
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

void BM_RtfCodePagesToHtml(benchmark::State& state) {
  const fs::path& fsFile = Files().File(static_cast<unsigned>(state.range(0)), true);
  const std::string szPath = fsFile.string();
  const char* const argv[] = {"xrtf", szPath.c_str()};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (QvHtml::Execute(2, argv, out, err) != 0) return state.SkipWithError("the converter refused the file");
  }
  Counters(state, fsFile);
}
BENCHMARK(BM_RtfCodePagesToHtml)->Arg(1)->Arg(4)->Arg(16)->ArgName("size")->Unit(benchmark::kMillisecond);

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
