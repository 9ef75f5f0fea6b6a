// Searching a 1 000 000-line log for a word that only its last line holds, beside
// `grep -F -c` over the same file (with -i where the case does not count), run as a process
// in a UTF-8 locale, so that both fold Latin and Cyrillic alike. The aim: at most twice grep.
//
// Ours is measured twice: over lines already in memory (the search alone, as the viewer runs
// it), and mapping the file and finding its lines first (all that grep does, short of
// starting a process). And a log of printable ASCII alone, as a block scan passes over it
// before any line is looked at alone, beside the same lines searched one by one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "search/block_scan.h"
#include "search/line_search.h"

extern char** environ;

namespace {

constexpr int kLines = 1'000'000;

struct Word {
  const char* text;
  search::PatternMode mode;
  bool grep_ignores_case;
};

// Zanzibar with a capital is searched as written, the others whatever their case.
const Word kWords[] = {
    {"Zanzibar", search::PatternMode::kPlain, false},
    {"zanzibar", search::PatternMode::kPlain, true},
    {"занзибар", search::PatternMode::kPlain, true},
    {"zanz\\w+r", search::PatternMode::kRegex, false},
};

// A log of about 100 bytes a line, in Latin and Cyrillic, the word in its last line only;
// written once to a temporary file, removed when the program ends.
struct LogFile {
  LogFile() {
    const int fd = mkstemp(path.data());
    std::string text;
    text.reserve(kLines * 110);
    for (int i = 0; i < kLines - 1; ++i)
      text += "2026-12-14 10:" + std::to_string(10000000 + i) +
              " worker[42]: запрос обслужен за 12 мс, 2048 bytes sent to 10.0.0.1\n";
    text += "2026-12-14 11:00000000 worker[42]: ZANZIBAR Zanzibar ЗАНЗИБАР reached\n";
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      std::abort();
    close(fd);
  }
  ~LogFile() { unlink(path.c_str()); }
  std::string path = "/tmp/anketa-bench-search-XXXXXX";
};

const std::string& LogPath() {
  static const LogFile file;
  return file.path;
}

// The file's lines: the file mapped, and where each line starts.
struct Lines {
  const char* bytes = nullptr;
  size_t size = 0;
  std::vector<size_t> starts;

  explicit Lines(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    size = lseek(fd, 0, SEEK_END);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) std::abort();
    bytes = static_cast<const char*>(map);
    starts.reserve(kLines + 1);
    for (size_t pos = 0; pos < size;) {
      starts.push_back(pos);
      const void* end = std::memchr(bytes + pos, '\n', size - pos);
      pos = end ? static_cast<const char*>(end) - bytes + 1 : size;
    }
    starts.push_back(size + 1);
  }
  ~Lines() { munmap(const_cast<char*>(bytes), size); }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  search::LineSource Source() const {
    return {[this] { return static_cast<std::int64_t>(starts.size() - 1); },
            [this](std::int64_t line, std::string&) {
              return std::string_view(bytes + starts[line], starts[line + 1] - starts[line] - 1);
            }};
  }
};

// Searches from the first line on in steps of 10 ms, as the program would; the line found.
std::int64_t SearchAll(search::Pattern& pattern, const Lines& lines) {
  search::LineSearch run(pattern, lines.Source(), {0, 0}, search::SearchDirection::kForward);
  while (run.Step({kLines, std::chrono::milliseconds(10)}) == search::SearchStatus::kNotYet) {
  }
  return run.Status() == search::SearchStatus::kFound ? run.Hit().line : -1;
}

void BM_SearchLinesInMemory(benchmark::State& state) {
  const Word& word = kWords[state.range(0)];
  const Lines lines(LogPath());
  search::Pattern pattern(word.text, word.mode);
  for (auto _ : state) {
    if (SearchAll(pattern, lines) != kLines - 1) state.SkipWithError("the last line not found");
  }
  state.SetLabel(word.text);
  state.SetBytesProcessed(state.iterations() * lines.size);
}
BENCHMARK(BM_SearchLinesInMemory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_MapSplitAndSearchFile(benchmark::State& state) {
  const Word& word = kWords[state.range(0)];
  search::Pattern pattern(word.text, word.mode);
  for (auto _ : state) {
    const Lines lines(LogPath());
    if (SearchAll(pattern, lines) != kLines - 1) state.SkipWithError("the last line not found");
  }
  state.SetLabel(word.text);
}
BENCHMARK(BM_MapSplitAndSearchFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// 1 000 000 lines of 80 bytes of printable ASCII, the word in the last one.
struct AsciiLog {
  std::string text;
  std::vector<size_t> starts;

  AsciiLog() {
    char line[96];
    for (int i = 0; i < kLines; ++i) {
      starts.push_back(text.size());
      std::snprintf(line, sizeof line, "2026-12-14 10:%010d worker[42]: GET /item/%08d %-23s", i, i,
                    i + 1 == kLines ? "served, zanzibar" : "served, ok");
      text.append(line, 79);
      text += '\n';
    }
    starts.push_back(text.size());
  }
};

const AsciiLog& TheAsciiLog() {
  static const AsciiLog log;
  return log;
}

void BM_BlockScanOfAsciiLog(benchmark::State& state) {
  const AsciiLog& log = TheAsciiLog();
  const search::BlockScan scan("zanzibar", false);
  for (auto _ : state) {
    if (scan.Next(log.text, 0) != log.text.rfind("zanzibar")) state.SkipWithError("not the word");
  }
  state.SetBytesProcessed(state.iterations() * log.text.size());
}
BENCHMARK(BM_BlockScanOfAsciiLog)->Unit(benchmark::kMillisecond);

void BM_SearchAsciiLogLineByLine(benchmark::State& state) {
  const AsciiLog& log = TheAsciiLog();
  search::Pattern pattern("zanzibar", search::PatternMode::kPlain);
  const search::LineSource lines{[&] { return std::int64_t{kLines}; },
                                 [&](std::int64_t line, std::string&) {
                                   return std::string_view(log.text).substr(
                                       log.starts[line],
                                       log.starts[line + 1] - log.starts[line] - 1);
                                 }};
  for (auto _ : state) {
    search::LineSearch run(pattern, lines, {0, 0}, search::SearchDirection::kForward);
    while (run.Step({kLines, std::chrono::milliseconds(10)}) == search::SearchStatus::kNotYet) {
    }
    if (run.Hit().line != kLines - 1) state.SkipWithError("the last line not found");
  }
  state.SetBytesProcessed(state.iterations() * log.text.size());
}
BENCHMARK(BM_SearchAsciiLogLineByLine)->Unit(benchmark::kMillisecond);

// grep's count of matching lines, run as a process with its output read back; the processor
// time it took added to `cpu`.
std::string RunGrep(const std::vector<std::string>& args, double& cpu) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[64];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, got);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  cpu += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return output;
}

void BM_GrepProcess(benchmark::State& state) {
  const Word& word = kWords[state.range(0)];
  setenv("LC_ALL", "C.UTF-8", 1);
  std::vector<std::string> args = {"grep", "-F", "-c"};
  if (word.grep_ignores_case) args.push_back("-i");
  args.insert(args.end(), {"--", word.text, LogPath()});
  double cpu = 0;
  for (auto _ : state) {
    if (RunGrep(args, cpu) != "1\n") state.SkipWithError("grep did not count one line");
  }
  // grep's own processor time, to set beside ours on a machine that others share.
  state.counters["grep_cpu_ms"] =
      benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
  state.SetLabel(word.text);
}
BENCHMARK(BM_GrepProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
