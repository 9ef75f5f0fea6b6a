// Lines of a file on disk, read on demand through the line index:
//  - the first 50 lines of a large log readable, beside an empty file's (aim: the same, give or
//    take a few milliseconds: the first page must not wait for the index of the whole file);
//  - the whole file indexed, in bytes a second;
//  - every line of the indexed file read back, one at a time and in blocks of about 1 MiB, in
//    bytes a second (the blocks are what a search through the file reads);
//  - the private memory (RssAnon) of the process once the large file is indexed, as a share of
//    the file's size (aim: at most 0.25);
//  - a line appended to a followed file, from its write to its being readable, the way a
//    program follows it: the watcher's descriptor polled, the file refreshed, the worker's report
//    awaited (aim: well under 100 ms).
// The large file is a log of 100-byte lines, 256 MiB by default, or LINES_BENCH_MB megabytes
// (LINES_BENCH_MB=2048 for the 2 GB log the aims are set for). It is written in /tmp and
// removed when the run ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "lines/file_lines.h"
#include "lines/file_watcher.h"

namespace {

constexpr size_t kFirstPage = 50;

// A file in /tmp, made when first asked for and removed at the end of the run.
class GeneratedFile {
public:
  explicit GeneratedFile(uint64_t size) {
    path_ = "/tmp/lines-bench-" + std::to_string(::getpid()) + "-" + std::to_string(size);
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    if (!out) std::abort();
    std::string block;
    for (uint64_t n = 0, written = 0; written < size; ++n) {
      char line[128];
      int length = std::snprintf(line, sizeof line,
                                 "2026-12-14 10:%02u:%02u.%06u worker[%u]: request %09llu served "
                                 "in 12 ms, 2048 bytes sent\n",
                                 unsigned(n / 60 % 60), unsigned(n % 60), unsigned(n % 1000000),
                                 unsigned(n % 97), static_cast<unsigned long long>(n));
      block.append(line, length);
      if (block.size() >= (8u << 20) || written + block.size() >= size) {
        if (written + block.size() > size) block.resize(size - written);
        std::fwrite(block.data(), 1, block.size(), out);
        written += block.size();
        block.clear();
      }
    }
    std::fclose(out);
    size_ = size;
  }
  ~GeneratedFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }
  uint64_t Size() const { return size_; }

private:
  std::string path_;
  uint64_t size_ = 0;
};

const GeneratedFile& LargeFile() {
  const char* megabytes = std::getenv("LINES_BENCH_MB");
  static GeneratedFile file(uint64_t(megabytes ? std::atoll(megabytes) : 256) << 20);
  return file;
}

const GeneratedFile& EmptyFile() {
  static GeneratedFile file(0);
  return file;
}

// A file's index, told by its worker when lines came.
class WatchedIndex {
public:
  explicit WatchedIndex(const std::string& path)
      : file_(std::make_unique<lines::FileLines>(path, [this] { Tell(); })) {}

  // Waits until `count` lines can be read, or the whole file is indexed.
  void WaitFor(size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    told_.wait(hold, [&] { return file_->Count() >= count || file_->Indexed(); });
  }
  lines::FileLines& File() { return *file_; }

private:
  void Tell() {
    std::lock_guard<std::mutex> hold(lock_);
    told_.notify_all();
  }
  std::mutex lock_;
  std::condition_variable told_;
  std::unique_ptr<lines::FileLines> file_;
};

void FirstPage(benchmark::State& state, const GeneratedFile& generated) {
  for (auto _ : state) {
    auto index = std::make_unique<WatchedIndex>(generated.Path());
    index->WaitFor(kFirstPage);
    lines::FileLines& file = index->File();
    for (size_t i = 0; i < kFirstPage && i < file.Count(); ++i)
      benchmark::DoNotOptimize(file.Line(i));
    state.PauseTiming();
    index.reset();
    state.ResumeTiming();
  }
}

void BM_FirstPageOfEmptyFile(benchmark::State& state) {
  FirstPage(state, EmptyFile());
}

void BM_FirstPageOfLargeFile(benchmark::State& state) {
  FirstPage(state, LargeFile());
  state.counters["file_MB"] = double(LargeFile().Size()) / (1 << 20);
}

void BM_WholeFileIndexed(benchmark::State& state) {
  const GeneratedFile& generated = LargeFile();
  size_t count = 0;
  for (auto _ : state) {
    lines::FileLines file(generated.Path());
    file.WaitIndexed();
    count = file.Count();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * generated.Size()));
  state.counters["lines"] = double(count);
}

// Every line of the indexed file read back: state.range(0) is the block's bytes, 0 for Line.
void BM_AllLinesReadBack(benchmark::State& state) {
  const GeneratedFile& generated = LargeFile();
  lines::FileLines file(generated.Path());
  file.WaitIndexed();
  const size_t block_bytes = static_cast<size_t>(state.range(0));
  lines::LineBlock block;
  for (auto _ : state) {
    for (size_t i = 0; i < file.Count();) {
      if (block_bytes == 0) {
        benchmark::DoNotOptimize(file.Line(i++));
        continue;
      }
      file.ReadLines(i, block_bytes, block);
      for (; block.Holds(i); ++i)
        benchmark::DoNotOptimize(block.At(i).data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * generated.Size()));
}

// RssAnon of this process in bytes, from /proc/self/status.
double RssAnon() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "RssAnon:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

void BM_PrivateMemoryOfLargeIndex(benchmark::State& state) {
  const GeneratedFile& generated = LargeFile();
  double before = 0, after = 0;
  for (auto _ : state) {
    before = RssAnon();
    lines::FileLines file(generated.Path());
    file.WaitIndexed();
    after = RssAnon();
    benchmark::DoNotOptimize(file.Line(file.Count() - 1));
  }
  double size = double(generated.Size());
  state.counters["RssAnon_MB"] = after / (1 << 20);
  state.counters["RssAnon_per_file"] = after / size;
  state.counters["index_per_file"] = (after - before) / size;
}

void BM_AppendedLineReadable(benchmark::State& state) {
  const std::string path = "/tmp/lines-bench-follow-" + std::to_string(::getpid());
  int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  lines::FileWatcher watcher(path);
  WatchedIndex index(path);
  index.WaitFor(1);
  const std::string line = "2026-12-14 10:00:00.000000 worker[42]: a line followed to the view\n";
  for (auto _ : state) {
    size_t before = index.File().Count();
    if (::write(out, line.data(), line.size()) != ssize_t(line.size())) std::abort();
    pollfd entry{watcher.Descriptor(), POLLIN, 0};
    while (::poll(&entry, 1, 1000) == 1 && !watcher.Drain()) {
    }
    index.File().Refresh();
    index.WaitFor(before + 1);
    benchmark::DoNotOptimize(index.File().Line(before));
  }
  ::close(out);
  std::remove(path.c_str());
}

} // namespace

// The memory first, while the process has nothing else in its heap.
BENCHMARK(BM_PrivateMemoryOfLargeIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_FirstPageOfEmptyFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPageOfLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AppendedLineReadable)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AllLinesReadBack)
    ->Arg(0)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_WholeFileIndexed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
