// Rule 3 (finding the place) over a large generated questionnaire, beside a wc -l-style
// count of the line ends of the same file: the rule re-reads from the first line at every
// press, so its cost should stay close to that of just scanning the bytes (within 1.5 x),
// and the memory it holds must not grow with the file (the rss_MiB column, equal for both
// sizes).
//
// The check (anketa --check) of the same files, beside the same count: the file read whole
// as --check reads it, then every test walked press by press, so it grows with the file,
// linearly. BM_Check at 10 000 and 100 000 tests shows the growth itself: ten times the tests
// should cost ten times the time. Each test of this file gives one finding (its result has no
// block). BM_ReadEveryLine and BM_SplitLines show what bounds the check from below: it is made
// of the program's own reader, which it drives over every line about one and a half times,
// after a pass of its own over the lines that numbers them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/checker.h"
#include "app/checker_lines.h"
#include "app/reading_rules.h"
#include "app/whole_file.h"

namespace {

std::filesystem::path& TempDir() {
  static std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "anketa-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

std::string Description(int test) {
  return "Description of test number " + std::to_string(test);
}

// About 100 bytes per test, 14 lines; written once per size and kept for the run.
const std::string& Questionnaire(int tests) {
  static std::map<int, std::string> paths;
  std::string& path = paths[tests];
  if (!path.empty()) return path;
  path = (TempDir() / ("cosm-" + std::to_string(tests) + ".opr")).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  for (int t = 0; t < tests; ++t) {
    std::fprintf(f,
                 "$nam\r\nT%d\r\n%s\r\n$vop-c\r\nQ%d\r\n$var\r\nyes\r\n1\r\n$var\r\nno\r\n0\r\n"
                 "$env\r\n$otv\r\n$stop\r\n$end\r\n",
                 t, Description(t).c_str(), t);
  }
  std::fclose(f);
  return path;
}

// The resident set of the process now, in MiB: the file's pages in the kernel's cache are
// not part of it, so only what the reader itself holds shows.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
  state.counters["rss_MiB"] = ResidentMiB();
}

// Gives the memory freed in a round back to the system, untimed, so that the next round takes
// fresh memory, as a process that checks one file does. Otherwise what the allocator keeps
// from earlier rounds, and so the order the benchmarks run in, moves the check's time by a
// sixth.
void ReturnFreedMemory(benchmark::State& state) {
  state.PauseTiming();
  ::malloc_trim(0);
  state.ResumeTiming();
}

void BM_FindPlace(benchmark::State& state) {
  const int tests = int(state.range(0));
  const std::string& path = Questionnaire(tests);
  const std::string shown = Description(tests - 2); // near the end
  TQuestionnaireFile file;
  file.Open(path);
  std::string CurrentLine;
  for (auto _ : state) {
    TNextSection next = FindPlace(file, CurrentLine, shown);
    if (next != TNextSection::SingleChoice) state.SkipWithError("wrong place");
    benchmark::DoNotOptimize(CurrentLine);
  }
  SetBytes(state, path);
}

// The floor, as wc -l counts: the same file read in the same blocks, only counting CR bytes.
void BM_CountLineEnds(benchmark::State& state) {
  const std::string& path = Questionnaire(int(state.range(0)));
  std::vector<char> block(64 * 1024);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    size_t count = 0;
    ssize_t n;
    while ((n = ::read(fd, block.data(), block.size())) > 0) {
      const char* p = block.data();
      const char* end = p + n;
      while (const void* cr = std::memchr(p, '\r', size_t(end - p))) {
        ++count;
        p = static_cast<const char*>(cr) + 1;
      }
    }
    ::close(fd);
    benchmark::DoNotOptimize(count);
  }
  SetBytes(state, path);
}

// The whole check, as --check makes it: the file's bytes read, then the walk.
void BM_Check(benchmark::State& state) {
  const int tests = int(state.range(0));
  const std::string& path = Questionnaire(tests);
  for (auto _ : state) {
    {
      std::string bytes, why;
      if (!ReadWholeFile(path, bytes, why)) state.SkipWithError(why.c_str());
      TCheckResult result = CheckQuestionnaire(path, bytes);
      if (result.Tests != tests) state.SkipWithError("wrong number of tests");
      benchmark::DoNotOptimize(result);
    }
    ReturnFreedMemory(state);
  }
  SetBytes(state, path);
}

// What any check made of the program's reader costs at least: the file read whole, as --check
// reads it, and every line read once by the reader from memory. The check's walk reads each
// line about one and a half times (every press comes back to the text on the screen and reads
// on), and splits, compares and measures the lines besides.
void BM_ReadEveryLine(benchmark::State& state) {
  const std::string& path = Questionnaire(int(state.range(0)));
  for (auto _ : state) {
    {
      std::string bytes, why, line;
      if (!ReadWholeFile(path, bytes, why)) state.SkipWithError(why.c_str());
      TQuestionnaireFile file;
      file.OpenBytes(bytes);
      size_t lines = 0;
      while (file.ReadLine(line))
        ++lines;
      benchmark::DoNotOptimize(lines);
    }
    ReturnFreedMemory(state);
  }
  SetBytes(state, path);
}

// The check's own pass over the lines, made before the walk: every line numbered and its
// shape kept, the markers and the lines the walk will ask about noted.
void BM_SplitLines(benchmark::State& state) {
  const std::string& path = Questionnaire(int(state.range(0)));
  std::string bytes, why;
  if (!ReadWholeFile(path, bytes, why)) state.SkipWithError(why.c_str());
  for (auto _ : state) {
    {
      const TFileLines lines(bytes);
      benchmark::DoNotOptimize(lines.Count());
    }
    ReturnFreedMemory(state);
  }
  SetBytes(state, path);
}

// Ten times the tests should cost ten times the time.
BENCHMARK(BM_CountLineEnds)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPlace)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryLine)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLines)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(TempDir());
}
