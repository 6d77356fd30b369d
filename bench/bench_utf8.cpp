// Text crosses to and from UTF-8 at every file, log and font call.
#include "basics/QvUtf8.h"

#include <benchmark/benchmark.h>

static void BM_Utf8RoundTrip(benchmark::State& state) {
  std::wstring text;
  for (int i = 0; i < 1000; ++i) text += L"Chorus A\u266D Min \U0001D11E ";
  for (auto _ : state) {
    std::string narrow = QvUtf8::Encode(text);
    benchmark::DoNotOptimize(QvUtf8::Decode(narrow));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(wchar_t)));
}
BENCHMARK(BM_Utf8RoundTrip);
