// The results journal as a person meets it, anketa on a private Xvfb: from the press of
// "Далее >>" (an XTest click) to the pixels of the next question, with the journal off, in a
// SQLite file, and on a PostgreSQL server that is up and that is down; the aim for an answer
// is at most 1.5 times the press without a journal. The finishing press (it syncs the journal
// to the disk) is timed the same way, to the result on screen. Beside them, the size of a
// SQLite journal per 1 000 answers.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "journal/journal.h"
#include "journal/pg_server.h"
#include "support/program_run.h"
#include "support/x_server.h"
#include "x_desk.h"

#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;

// The main window's client area and places in it.
constexpr int kClientWidth = 649, kClientHeight = 526;
constexpr int kListX = 336, kListY = 32;
constexpr int kAdvanceX = 149, kAdvanceY = 500;
constexpr int kFirstBoxX = 304, kFirstBoxY = 32;
constexpr e2e::Box kBoxMiddle{299, 30, 5, 4};
constexpr e2e::Box kFirstOptionText{320, 24, 320, 60};
constexpr uint32_t kWhite = 0xFFFFFF, kInfoBk = 0xFFFFE1;

XDesk& TheDesk() {
  static XDesk desk("journal");
  return desk;
}

// One throwaway PostgreSQL cluster for the program; its local queue in a folder of its own.
struct PgDesk {
  PgDesk() {
    std::string folder = std::filesystem::temp_directory_path() / "anketa-bench-XXXXXX";
    if (::mkdtemp(folder.data())) queue = folder;
    ::setenv("XDG_DATA_HOME", queue.c_str(), 1);
    if (!pg.ready()) std::fprintf(stderr, "journal benchmarks: no PostgreSQL server\n");
  }
  ~PgDesk() {
    if (!queue.empty()) std::filesystem::remove_all(queue);
  }
  std::string queue;
  PgServer pg;
};

PgServer& ThePg() {
  static PgDesk desk;
  return desk.pg;
}

// A test of `count` two-option questions.
std::string Questions(int count) {
  std::string out = "$nam\r\nBench\r\nMany questions.\r\n";
  for (int q = 1; q <= count; ++q)
    out += "$vop-c\r\nQuestion number " + std::to_string(q) +
           " of the benchmark?\r\n$var\r\nYes, at once\r\n1\r\n$var\r\nNo, later\r\n0\r\n$env\r\n";
  return out + "$otv\r\n0\r\n$stop\r\n1\r\nDone\r\nAll answered.\r\n$end\r\n";
}

enum Mode { kOff, kSqlite, kServerUp, kServerDown };

class Window {
public:
  Window(Mode mode, int questions) : run_(ANKETA_PROGRAM) {
    const std::string file = run_.Write("bench.opr", Questions(questions));
    std::vector<std::string> args;
    if (mode == kSqlite) args = {"--journal", run_.Write("results.db", "") + ""};
    if (mode == kServerUp || mode == kServerDown) args = {"--journal", ThePg().Uri()};
    if (mode == kSqlite) std::filesystem::remove(args[1]);
    args.push_back(file);
    run_.Start(args, TheDesk().server.display());
  }
  e2e::XUser& user() { return TheDesk().user; }
  bool Find() {
    const Clock::time_point until = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < until) {
      if (auto w = user().FindByTitle("Test"); w && w->place.width >= kClientWidth) {
        const int frame = (w->place.width - kClientWidth) / 2;
        x_ = w->place.x + frame;
        y_ = w->place.y + w->place.height - kClientHeight - frame;
        if (Count({208, 488, 75, 25}, 0xC0C0C0) > 1000) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Click(int x, int y) { user().Click(x_ + x, y_ + y); }
  int Count(const e2e::Box& area, uint32_t colour) {
    int n = 0;
    for (uint32_t p : user().Grab({x_ + area.x, y_ + area.y, area.width, area.height}))
      n += p == colour;
    return n;
  }
  bool Until(const std::function<bool()>& done) {
    const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
    while (!done())
      if (Clock::now() > until) return false;
    return true;
  }
  bool BoxEmpty() { return Count(kBoxMiddle, kWhite) == 20; }
  bool BoxTicked() { return Count(kBoxMiddle, 0) > 4; }
  bool ResultShown() { return Count(kFirstOptionText, kInfoBk) < 100; }
  // Selects the test and starts it: the first question on screen.
  bool Begin() {
    Click(kListX, kListY);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Click(kAdvanceX, kAdvanceY);
    return Until([&] { return BoxEmpty(); });
  }
  // Ticks the first option, then times the press until `shown`.
  std::optional<double> Press(const std::function<bool()>& shown) {
    Click(kFirstBoxX, kFirstBoxY);
    if (!Until([&] { return BoxTicked(); })) return std::nullopt;
    // The pointer is over the button first; the time runs from the press and release.
    user().MoveTo(x_ + kAdvanceX, y_ + kAdvanceY);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Display* dpy = user().display();
    const Clock::time_point start = Clock::now();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    if (!Until(shown)) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  testsupport::ProgramRun& run() { return run_; }

private:
  testsupport::ProgramRun run_;
  int x_ = 0, y_ = 0;
};

void Prepare(Mode mode) {
  if (mode == kServerDown) ThePg().Stop();
  if (mode == kServerUp) ThePg().Start(); // already running: pg_ctl says so and does nothing
}

// The median beside the mean: other work on the machine makes a few presses slow.
void ReportMedian(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

// Without a journal, into a SQLite file, to a server that is up, to one that is down.
void EveryMode(benchmark::internal::Benchmark* b) {
  b->ArgName("off_sqlite_up_down")->Arg(kOff)->Arg(kSqlite)->Arg(kServerUp)->Arg(kServerDown);
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}

// Press to the next question's boxes, empty again after the tick.
void BM_AnswerPress(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  Prepare(mode);
  Window window(mode, 400);
  if (!window.Find() || !window.Begin()) {
    state.SkipWithError("the window did not start the test");
    return;
  }
  std::vector<double> took_ms;
  for (auto _ : state) {
    std::optional<double> took = window.Press([&] { return window.BoxEmpty(); });
    if (!took) {
      state.SkipWithError("no next question");
      break;
    }
    state.SetIterationTime(*took);
    took_ms.push_back(*took * 1000);
  }
  ReportMedian(state, took_ms);
}
BENCHMARK(BM_AnswerPress)->Apply(EveryMode)->Iterations(200);

// The press that ends a one-question test, to its result; then "&OK" and a new start.
void BM_FinishingPress(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  Prepare(mode);
  Window window(mode, 1);
  if (!window.Find()) {
    state.SkipWithError("no window");
    return;
  }
  std::vector<double> took_ms;
  for (auto _ : state) {
    if (!window.Begin()) {
      state.SkipWithError("the test did not start");
      break;
    }
    std::optional<double> took = window.Press([&] { return window.ResultShown(); });
    if (!took) {
      state.SkipWithError("no result");
      break;
    }
    state.SetIterationTime(*took);
    took_ms.push_back(*took * 1000);
    window.Click(kAdvanceX, kAdvanceY); // "&OK"
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ReportMedian(state, took_ms);
}
BENCHMARK(BM_FinishingPress)->Apply(EveryMode)->Iterations(30);

// 1 000 answers of a two-option question, as the window records them, in a fresh file.
void BM_SqliteBytesPer1000Answers(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / "anketa-size-XXXXXX";
  std::string dir = folder;
  ::mkdtemp(dir.data());
  for (auto _ : state) {
    const std::string path = dir + "/size.db";
    {
      auto journal = journal::OpenJournal(path, journal::Access::kWrite);
      const std::string id = journal->Begin(
          {"participant-1", "host", "/home/exam/bench.opr", std::string(64, 'a'), "Bench"});
      for (int n = 1; n <= 1000; ++n)
        journal->Record(id, {n,
                             "Question number " + std::to_string(n) + " of the benchmark?",
                             {{"Yes, at once", 1, true}, {"No, later", 0, false}},
                             1});
      journal->Finish(id, {1000, 1, "Done"});
    } // closing checkpoints the WAL into the file
    state.counters["bytes_per_1000_answers"] =
        static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteBytesPer1000Answers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
