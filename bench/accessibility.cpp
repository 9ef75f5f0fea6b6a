// The accessibility bridge's cost, anketa on a private Xvfb with the sample questionnaire:
//  - with no accessibility bus, the program with its bridge beside the program without one
//    (NO_AT_BRIDGE=1 leaves it out, as before there was a bridge): the time from its start to
//    the main window mapped and painted, the processor time that start-up took, and the
//    processor time of the idle program over 5 s;
//  - with a screen reader's client attached (a session bus of its own with the desktop's
//    accessibility bus and registry, and accessibility_client.py listening for focus events
//    through pyatspi): from a Tab pressed through XTest to the focus event at the client, the
//    median over 30 presses.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/x_server.h"
#include "x_desk.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The main window's client area, and its exit button's face there.
constexpr int kClientWidth = 649, kClientHeight = 526;
constexpr e2e::Box kExitButton{208, 488, 75, 25};
constexpr uint32_t kButtonFace = 0xC0C0C0;
// The splash picture's window.
constexpr int kSplashWidth = 300, kSplashHeight = 297;

// The monotonic clock in seconds, the one the client's time.monotonic() reads.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// No session bus and no accessibility bus for anything started here, unless a benchmark gives
// one: a private, empty XDG_RUNTIME_DIR, and neither bus address set.
void LeaveTheUsersBusesOut() {
  static const bool done = [] {
    std::string dir = (fs::temp_directory_path() / "a11y-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return false;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("AT_SPI_BUS_ADDRESS");
    unsetenv("NO_AT_BRIDGE");
    return true;
  }();
  (void)done;
}

// An X server and the person at it; one for the runs without a bus, another for the client,
// whose accessibility bus leaves its address on the screen's root window.
// The buses are left out before the server starts, so nothing on it finds the user's.
struct Desk : XDesk {
  Desk() : XDesk((LeaveTheUsersBusesOut(), "accessibility")) {}
};

Desk& QuietDesk() {
  static Desk desk;
  return desk;
}

Desk& ReaderDesk() {
  static Desk desk;
  return desk;
}

// The main window's client area once it is on screen with its buttons painted.
std::optional<e2e::Box> PaintedMainWindow(e2e::XUser& user) {
  std::optional<e2e::TopWindow> w = user.FindByTitle("Test");
  if (!w || w->place.width < kClientWidth || w->place.height < kClientHeight) return std::nullopt;
  const int frame = (w->place.width - kClientWidth) / 2;
  const e2e::Box client{w->place.x + frame, w->place.y + w->place.height - kClientHeight - frame,
                        kClientWidth, kClientHeight};
  int face = 0;
  for (uint32_t p : user.Grab({client.x + kExitButton.x, client.y + kExitButton.y,
                               kExitButton.width, kExitButton.height}))
    face += p == kButtonFace;
  if (face < 1000) return std::nullopt;
  return client;
}

bool SplashShown(e2e::XUser& user) {
  return user
      .Find([](const e2e::TopWindow& t) {
        return t.viewable && t.place.width == kSplashWidth && t.place.height == kSplashHeight;
      })
      .has_value();
}

// anketa on the sample questionnaire, with its bridge or without (NO_AT_BRIDGE=1).
void StartAnketa(testsupport::ProgramRun& run, const Desk& desk, bool bridge) {
  ScopedEnv off("NO_AT_BRIDGE", bridge ? nullptr : "1");
  run.Start({SAMPLE_QUESTIONNAIRE}, desk.server.display());
}

// Seconds from the start to the splash on screen and to the main window painted.
struct StartUp {
  double splash = -1, main = -1;
};

std::optional<StartUp> TimeStartUp(testsupport::ProgramRun& run, Desk& desk, bool bridge) {
  StartUp took;
  const double start = Now();
  StartAnketa(run, desk, bridge);
  while (Now() - start < 30) {
    if (took.splash < 0 && SplashShown(desk.user)) took.splash = Now() - start;
    if (PaintedMainWindow(desk.user)) {
      took.main = Now() - start;
      return took;
    }
    Pause(2);
  }
  return std::nullopt;
}

void EachWay(benchmark::internal::Benchmark* b) {
  b->ArgName("bridge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

void BM_StartUpToMainWindow(benchmark::State& state) {
  const bool bridge = state.range(0) != 0;
  std::vector<double> splash_ms, main_ms;
  for (auto _ : state) {
    testsupport::ProgramRun run(ANKETA_PROGRAM);
    std::optional<StartUp> took = TimeStartUp(run, QuietDesk(), bridge);
    if (!took) {
      state.SkipWithError("no main window");
      break;
    }
    state.SetIterationTime(took->main);
    main_ms.push_back(took->main * 1000);
    if (took->splash >= 0) splash_ms.push_back(took->splash * 1000);
  }
  state.counters["median_ms"] = Median(main_ms);
  state.counters["splash_median_ms"] = Median(splash_ms);
}
BENCHMARK(BM_StartUpToMainWindow)->Apply(EachWay)->UseManualTime()->Iterations(10);

// Nanoseconds that every thread of the process has run, as the scheduler counts them.
double ProcessCpuMs(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream f(task.path() / "schedstat");
    unsigned long long run = 0;
    if (f >> run) ns += static_cast<double>(run);
  }
  return ns / 1e6;
}

void BM_IdleProcessorTime(benchmark::State& state) {
  const bool bridge = state.range(0) != 0;
  std::vector<double> start_ms, cpu_ms;
  for (auto _ : state) {
    testsupport::ProgramRun run(ANKETA_PROGRAM);
    if (!TimeStartUp(run, QuietDesk(), bridge)) {
      state.SkipWithError("no main window");
      break;
    }
    Pause(1000); // the splash's timer and the first paints are over
    const double before = ProcessCpuMs(run.pid());
    start_ms.push_back(before);
    Pause(5000);
    cpu_ms.push_back(ProcessCpuMs(run.pid()) - before);
  }
  state.counters["start_cpu_ms"] = Median(start_ms);
  state.counters["cpu_ms_per_5s"] = Median(cpu_ms);
}
BENCHMARK(BM_IdleProcessorTime)->Apply(EachWay)->Iterations(3);

// The client under dbus-run-session, in a process group of its own: its standard output is
// read line by line; closing its standard input ends it.
class Client {
public:
  explicit Client(const std::string& display) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    ScopedEnv screen("DISPLAY", display.c_str());
    const char* argv[] = {"dbus-run-session", "--", "/usr/bin/python3", ACCESSIBILITY_CLIENT,
                          nullptr};
    if (posix_spawnp(&pid_, "dbus-run-session", &files, &attr, const_cast<char**>(argv), environ) !=
        0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Client() {
    close(to_);
    close(from_);
    if (pid_ <= 0) return;
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      Pause(50);
    }
    kill(-pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // The next line the client printed, within the time.
  std::optional<std::string> Line(int timeout_ms) {
    const double until = Now() + timeout_ms / 1000.0;
    for (;;) {
      if (size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const int left = static_cast<int>((until - Now()) * 1000);
      pollfd p{from_, POLLIN, 0};
      if (left < 0 || poll(&p, 1, left) <= 0) return std::nullopt;
      char chunk[512];
      const ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // The next line that begins with `word`, without it; lines before it are passed over.
  std::optional<std::string> LineOf(const std::string& word, int timeout_ms) {
    const double until = Now() + timeout_ms / 1000.0;
    while (std::optional<std::string> line = Line(static_cast<int>((until - Now()) * 1000)))
      if (line->rfind(word + " ", 0) == 0 || *line == word) return line->substr(word.size());
    return std::nullopt;
  }
  void PassOverWhatCame() {
    while (Line(0)) {
    }
  }

private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

// The client listening, anketa on its session bus and found by it on the desktop, the pointer
// over the main window (keys go to the window under it).
bool Attach(Client& client, testsupport::ProgramRun& run, Desk& desk) {
  std::optional<std::string> bus = client.LineOf("bus", 20000);
  if (!bus) return false;
  {
    ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus->substr(1).c_str());
    StartAnketa(run, desk, true);
  }
  std::optional<e2e::Box> client_area;
  if (!e2e::WaitFor([&] { return (client_area = PaintedMainWindow(desk.user)).has_value(); },
                    20000))
    return false;
  if (!client.LineOf("ready", 20000)) return false;
  desk.user.MoveTo(client_area->x + client_area->width / 4, client_area->y + 20);
  Pause(500);
  return true;
}

// Presses Tab and returns the seconds until the client tells of an object gaining the focus,
// and that object's name.
std::optional<double> TabToFocusEvent(Client& client, Display* dpy, std::string& name) {
  client.PassOverWhatCame();
  const KeyCode tab = XKeysymToKeycode(dpy, XK_Tab);
  const double pressed = Now();
  XTestFakeKeyEvent(dpy, tab, True, CurrentTime);
  XTestFakeKeyEvent(dpy, tab, False, CurrentTime);
  XFlush(dpy);
  // An event older than the press (the client's lines come in order) is passed over.
  while (std::optional<std::string> event = client.LineOf("focus", 3000)) {
    char* rest = nullptr;
    const double arrived = std::strtod(event->c_str(), &rest);
    name = *rest ? rest + 1 : "";
    if (arrived >= pressed) return arrived - pressed;
  }
  return std::nullopt;
}

void BM_TabToFocusEventAtClient(benchmark::State& state) {
  Desk& desk = ReaderDesk();
  Client client(desk.server.display());
  testsupport::ProgramRun run(ANKETA_PROGRAM);
  if (!Attach(client, run, desk)) {
    state.SkipWithError("the client did not find anketa on the desktop");
    return;
  }
  std::vector<double> ms;
  std::set<std::string> focused;
  for (auto _ : state) {
    std::string name;
    std::optional<double> took = TabToFocusEvent(client, desk.user.display(), name);
    if (!took) {
      state.SkipWithError("no focus event at the client");
      break;
    }
    state.SetIterationTime(*took);
    ms.push_back(*took * 1000);
    focused.insert(name);
    Pause(50);
  }
  // Tab goes round the window's controls: as many objects as it has tab stops.
  state.counters["objects_focused"] = static_cast<double>(focused.size());
  state.counters["median_ms"] = Median(ms);
  if (!ms.empty()) state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_TabToFocusEventAtClient)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

} // namespace

BENCHMARK_MAIN();
