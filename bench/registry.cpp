// The registry hive reader on its bad shape: a hex value with a long name whose bytes go on
// over many continued lines. Each line is searched once for "=hex", so the parse costs about
// what its bytes do: beside a hive of the same size made of short values (BM_ShortValues),
// the long name should cost about the same per byte whatever the number of lines.
#include <benchmark/benchmark.h>

#include <string>

#include "win32/kernel/registry_hive.h"

namespace {

constexpr size_t kNameLength = 1 << 20;

std::string LongNameContinued(int lines) {
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Test]\n\"" +
                     std::string(kNameLength, 'n') + "\"=hex:01,\\\n";
  for (int i = 0; i < lines; ++i)
    text += "  02,03,\\\n";
  return text + "  04\n";
}

// About as many bytes, in short values of one line each.
std::string ShortValues(size_t bytes) {
  std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Test]\n";
  for (int i = 0; text.size() < bytes; ++i)
    text += "\"Value" + std::to_string(i) + "\"=hex:01,02,03,04\n";
  return text;
}

void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    win32::RegistryHive hive = win32::RegistryHive::Parse(text, "HKEY_CURRENT_USER");
    benchmark::DoNotOptimize(hive);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_LongNameContinued(benchmark::State& state) {
  Parse(state, LongNameContinued(int(state.range(0))));
}
BENCHMARK(BM_LongNameContinued)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ShortValues(benchmark::State& state) {
  Parse(state, ShortValues(LongNameContinued(int(state.range(0))).size()));
}
BENCHMARK(BM_ShortValues)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
