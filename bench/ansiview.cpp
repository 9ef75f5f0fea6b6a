// ansiview on a private Xvfb, timed as a person meets it:
//  - opening a 100 MB log until its first frame is on screen, beside splitting the same file
//    into a list of lines in process; the aim is at most 3 times the split, and under 3 s;
//  - the memory the program holds once a 200 MB log of 80-byte lines is on screen; the aim is
//    at most 2.5 times the file;
//  - click-to-pixels while dragging a selection: from a mouse move to the pixels that show the
//    new end; the aim is a median under 16 ms;
//  - as a log viewer: the first frame of a 2 GB log beside an empty file's (the aim: at most
//    100 ms more) and beside less showing its first page in a pseudo-terminal; the private
//    memory (RssAnon) once the 2 GB log is indexed (the aim: at most a quarter of the file); a
//    word in the last line of a 1 000 000-line file found, the whole process beside grep -F -c
//    (the aim: at most twice grep); a line appended to a followed file, from its write to its
//    pixels (the aim: a median under 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/x_server.h"
#include "vcl/string_list.h"
#include "x_desk.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Where the view's text starts inside the window: the sizing frame and the caption bar.
constexpr int kFrame = 4;
constexpr int kCaption = 19;
// A selected cell over the white background, and the background itself (0xRRGGBB).
constexpr uint32_t kTinted = 0x008080;
constexpr uint32_t kWhite = 0xFFFFFF;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// One X server for the whole program, and the person at it.
XDesk& TheDesk() {
  static XDesk desk("ansiview");
  return desk;
}

// A log of `megabytes` MB in lines of 80 bytes (79 characters and LF), written once.
const std::string& Log(testsupport::ProgramRun& folder, int megabytes) {
  static std::map<int, std::string> paths;
  std::string& path = paths[megabytes];
  if (!path.empty()) return path;
  std::string text;
  const long lines = megabytes * 1024L * 1024L / 80;
  text.reserve(static_cast<size_t>(lines) * 80);
  char line[96];
  for (long i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line,
                  "2026-12-14 10:%010ld worker[42]: GET /item/%08ld served in 12 ms %-10s", i,
                  i % 99999999, "ok");
    text.append(line, 79);
    text += '\n';
  }
  path = folder.Write("log-" + std::to_string(megabytes) + "MB.txt", text);
  return path;
}

testsupport::ProgramRun& Folder() {
  static testsupport::ProgramRun folder(ANSIVIEW_PROGRAM);
  return folder;
}

std::optional<e2e::TopWindow> WindowOf(const std::string& title) {
  return TheDesk().user.Find(
      [&](const e2e::TopWindow& w) { return w.viewable && w.title.rfind(title, 0) == 0; });
}

// The client area of the program's window, once it is on screen (its title starts with
// `title`: the position and the states follow).
std::optional<e2e::Box> ClientOf(const std::string& title) {
  std::optional<e2e::TopWindow> w = WindowOf(title);
  if (!w) return std::nullopt;
  return e2e::Box{w->place.x + kFrame, w->place.y + kFrame + kCaption, w->place.width - 2 * kFrame,
                  w->place.height - 2 * kFrame - kCaption};
}

// Waits until the window shows the first row of its text: dark pixels at its top left.
std::optional<e2e::Box> WaitForFirstFrame(const std::string& title) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < until) {
    if (std::optional<e2e::Box> client = ClientOf(title)) {
      for (uint32_t p : TheDesk().user.Grab({client->x, client->y, 200, 12}))
        if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 0x80) return client;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

// The file split into a list of lines, as plainly as it can be: read whole, then SetText.
void BM_SplitLogIntoLines(benchmark::State& state) {
  const std::string& path = Log(Folder(), 100);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    TStringList lines;
    lines.SetText(bytes.str());
    benchmark::DoNotOptimize(lines.Count());
  }
}
BENCHMARK(BM_SplitLogIntoLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Starts the program on `path` once an iteration, timing it until `shown` (given the start of
// the window's title) holds.
void TimeStarts(benchmark::State& state, const std::string& path,
                const std::function<bool(const std::string&)>& shown) {
  for (auto _ : state) {
    testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
    const Clock::time_point start = Clock::now();
    run.Start({path}, TheDesk().server.display());
    if (!shown(path + " \u2014 ansiview")) {
      state.SkipWithError("no first frame");
      break;
    }
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}

bool FirstRowDrawn(const std::string& title) {
  return WaitForFirstFrame(title).has_value();
}

void BM_OpenLogUntilFirstFrame(benchmark::State& state) {
  TimeStarts(state, Log(Folder(), 100), FirstRowDrawn);
}
BENCHMARK(BM_OpenLogUntilFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A count of /proc/PID/status in kilobytes ("VmHWM:", the most memory the process has held;
// "RssAnon:", its private memory now).
long StatusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  return -1;
}

void BM_MemoryFor200MBLog(benchmark::State& state) {
  const std::string& path = Log(Folder(), 200);
  for (auto _ : state) {
    testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
    run.Start({path}, TheDesk().server.display());
    if (!WaitForFirstFrame(path + " \u2014 ansiview")) {
      state.SkipWithError("no first frame");
      break;
    }
    const double peak = StatusKilobytes(run.pid(), "VmHWM:") / 1024.0;
    state.counters["file_MB"] = 200;
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_file"] = peak / 200;
  }
}
BENCHMARK(BM_MemoryFor200MBLog)->Unit(benchmark::kMillisecond)->Iterations(1);

// Drags the end of a selection between two rows, over and over: the latency of each move is
// the time until the pixel of the lower row shows the tint, or loses it again.
void BM_SelectionDragClickToPixels(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += "short line " + std::to_string(i) + "\n";
  testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
  const std::string path = run.Write("short.txt", text);
  run.Start({path}, TheDesk().server.display());
  std::optional<e2e::Box> client = WaitForFirstFrame(path + " \u2014 ansiview");
  if (!client) {
    state.SkipWithError("no first frame");
    return;
  }
  // The window opens on 80 x 40 cells beside 16-pixel scroll bars.
  const int cell = (client->width - 16) / 80, line = (client->height - 16) / 40;
  e2e::XUser& user = TheDesk().user;
  Display* dpy = user.display();
  auto at = [&](int row, int col) {
    return std::pair{client->x + col * cell + cell / 2, client->y + row * line + line / 2};
  };
  auto [x0, y0] = at(0, 0);
  user.MoveTo(x0, y0);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XSync(dpy, False);
  const auto [px, py] = at(20, 30); // beyond the text of row 20: white until selected
  std::vector<double> latencies;
  bool down = false;
  for (auto _ : state) {
    down = !down;
    auto [x, y] = at(down ? 20 : 10, 40);
    const Clock::time_point start = Clock::now();
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
    XFlush(dpy);
    const uint32_t want = down ? kTinted : kWhite;
    while (user.Pixel(px, py) != want && Clock::now() - start < std::chrono::seconds(2)) {
    }
    latencies.push_back(Seconds(Clock::now() - start) * 1000);
    state.SetIterationTime(latencies.back() / 1000);
  }
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10];
  state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_SelectionDragClickToPixels)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// A file of `lines` lines of 80 bytes like Log's, the last one holding `last`, written in pieces.
std::string LinesFile(testsupport::ProgramRun& folder, const std::string& name, long lines,
                      const std::string& last) {
  const std::string path = folder.Write(name, "");
  std::ofstream out(path, std::ios::binary);
  std::string piece;
  char line[96];
  for (long i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line,
                  "2026-12-14 10:%010ld worker[42]: GET /item/%08ld served in 12 ms %-10s", i,
                  i % 99999999, i + 1 == lines ? last.c_str() : "ok");
    piece.append(line, 79);
    piece += '\n';
    if (piece.size() > (1 << 20)) {
      out << piece;
      piece.clear();
    }
  }
  out << piece;
  out.close();
  // On the disk before anything is timed: its write-back would otherwise run beside the first
  // runs on this machine of two cores.
  if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return path;
}

constexpr long kTwoGigabyteLines = 2048L * 1024 * 1024 / 80;

const std::string& TwoGigabyteLog() {
  static const std::string path = LinesFile(Folder(), "log-2GB.txt", kTwoGigabyteLines, "ok");
  return path;
}

// Waits until the program's title ends with `tail`.
bool WaitForTitleEnd(const std::string& title, const std::string& tail, int seconds = 120) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < until) {
    if (std::optional<e2e::TopWindow> w = WindowOf(title))
      if (w->title.size() >= tail.size() &&
          w->title.compare(w->title.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The first frame of the 2 GB log (its first row drawn) and of an empty file (its window up,
// telling no lines), side by side.
void BM_FirstFrameOf2GBLog(benchmark::State& state) {
  TimeStarts(state, TwoGigabyteLog(), FirstRowDrawn);
}
BENCHMARK(BM_FirstFrameOf2GBLog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_FirstFrameOfEmptyFile(benchmark::State& state) {
  TimeStarts(state, Folder().Write("empty.txt", ""),
             [](const std::string& title) { return WaitForTitleEnd(title, "line 1 of 0", 60); });
}
BENCHMARK(BM_FirstFrameOfEmptyFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// less in a pseudo-terminal of 80 x 40, until its first page holds the first line.
void BM_LessFirstPageOf2GBLog(benchmark::State& state) {
  const std::string& path = TwoGigabyteLog();
  for (auto _ : state) {
    int terminal = -1;
    winsize size{40, 80, 0, 0};
    const Clock::time_point start = Clock::now();
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
      setenv("TERM", "xterm", 1);
      unsetenv("LESS");
      unsetenv("LESSOPEN");
      execlp("less", "less", path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string seen;
    char buffer[4096];
    bool shown = false;
    while (!shown && Clock::now() - start < std::chrono::seconds(60)) {
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<size_t>(n));
      shown = seen.find("2026-12-14 10:0000000000") != std::string::npos;
    }
    state.SetIterationTime(Seconds(Clock::now() - start));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(terminal);
    if (!shown) {
      state.SkipWithError("less showed no first page");
      break;
    }
  }
}
BENCHMARK(BM_LessFirstPageOf2GBLog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The private memory of the process once every line of the 2 GB log is indexed.
void BM_PrivateMemoryFor2GBLog(benchmark::State& state) {
  const std::string& path = TwoGigabyteLog();
  for (auto _ : state) {
    testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
    const Clock::time_point start = Clock::now();
    run.Start({path}, TheDesk().server.display());
    if (!WaitForTitleEnd(path + " \u2014 ansiview",
                         "line 1 of " + std::to_string(kTwoGigabyteLines))) {
      state.SkipWithError("the index did not reach the end");
      break;
    }
    state.SetIterationTime(Seconds(Clock::now() - start));
    const double anon = StatusKilobytes(run.pid(), "RssAnon:") / 1024.0;
    state.counters["file_MB"] = 2048;
    state.counters["RssAnon_MB"] = anon;
    state.counters["RssAnon_per_file"] = anon / 2048;
  }
}
BENCHMARK(BM_PrivateMemoryFor2GBLog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

constexpr long kMillionLines = 1000000;

const std::string& MillionLineLog() {
  static const std::string path = LinesFile(Folder(), "log-1M-lines.txt", kMillionLines, "needle");
  return path;
}

// From the start of the process to the word found in the last line: the time until the first
// frame plus the time from Enter in the find field to the match (the typing between is not
// counted), the process ended after.
void BM_FindWordInLastOfMillionLines(benchmark::State& state) {
  const std::string& path = MillionLineLog();
  e2e::XUser& user = TheDesk().user;
  double open_ms = 0, find_ms = 0;
  for (auto _ : state) {
    testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
    const Clock::time_point start = Clock::now();
    run.Start({path}, TheDesk().server.display());
    const std::string title = path + " \u2014 ansiview";
    if (!WaitForTitleEnd(title, "line 1 of " + std::to_string(kMillionLines))) {
      state.SkipWithError("no first frame");
      break;
    }
    const Clock::duration opened = Clock::now() - start;
    user.TapWith(XK_Control_L, XK_f);
    for (unsigned long key : {XK_n, XK_e, XK_e, XK_d, XK_l, XK_e})
      user.Tap(key);
    const Clock::time_point enter = Clock::now();
    user.Tap(XK_Return);
    if (!WaitForTitleEnd(title, "found at line " + std::to_string(kMillionLines))) {
      state.SkipWithError("not found");
      break;
    }
    const Clock::duration found = Clock::now() - enter;
    state.SetIterationTime(Seconds(opened + found));
    open_ms += Seconds(opened) * 1000;
    find_ms += Seconds(found) * 1000;
  }
  // The two parts, on average: start-up until the whole file is indexed, and Enter until found
  // (never below 40 ms: the tap of Enter waits 20 ms after the press and 20 after the release).
  const double runs =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["open_ms"] = open_ms / runs;
  state.counters["find_ms"] = find_ms / runs;
}
BENCHMARK(BM_FindWordInLastOfMillionLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_GrepWordInMillionLines(benchmark::State& state) {
  const std::string command = "grep -F -i -c needle '" + MillionLineLog() + "' > /dev/null";
  for (auto _ : state)
    benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_GrepWordInMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Lines appended to a followed file one at a time: from the write to the pixels of its row.
void BM_FollowedLineWriteToPixels(benchmark::State& state) {
  testsupport::ProgramRun run(ANSIVIEW_PROGRAM);
  const std::string path = run.Write("followed.log", "first\n");
  run.Start({"-f", path}, TheDesk().server.display());
  const std::string title = path + " \u2014 ansiview";
  std::optional<e2e::Box> client = WaitForFirstFrame(title);
  if (!client || !WaitForTitleEnd(title, "following", 30)) {
    state.SkipWithError("no window following the file");
    return;
  }
  const int line = (client->height - 16) / 40;
  std::ofstream log(path, std::ios::app);
  std::vector<double> latencies;
  int row = 1;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    log << std::string(60, '#') << "\n" << std::flush;
    const int y = client->y + row * line + line / 2;
    bool drawn = false;
    while (!drawn && Clock::now() - start < std::chrono::seconds(2)) {
      const uint32_t p = TheDesk().user.Pixel(client->x + 4, y);
      drawn = (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 0x80;
    }
    latencies.push_back(Seconds(Clock::now() - start) * 1000);
    state.SetIterationTime(latencies.back() / 1000);
    ++row;
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_FollowedLineWriteToPixels)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

} // namespace

BENCHMARK_MAIN();
