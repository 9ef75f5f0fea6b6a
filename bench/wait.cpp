// The wait on a real X server (a private Xvfb), timed as the program meets it:
//  - a write on a pipe to the message that AsyncSelectDescriptor posts for it, taken out of
//    GetMessage by a loop that was asleep: the median and the 90th percentile over many;
//  - the processor time of the idle program over 10 s, with no field and with a focused
//    EDIT whose caret blinks, read from /proc (the thread's schedstat), side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include <descriptor_select.h>
#include <windows.h>

#include "support/x_server.h"
#include "win32/user/window.h"
#include "win32/x11/x11_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr UINT kData = WM_APP + 1;

// One X server and our backend on it for the whole program.
struct Desk {
  Desk() {
    if (!server.Start(800, 600)) {
      std::fprintf(stderr, "wait benchmarks: no Xvfb\n");
      return;
    }
    auto backend = win32::x11::X11Backend::Open(server.display().c_str());
    if (!backend) return;
    win32::InstallBackend(std::move(backend));
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "WaitBench";
    RegisterClassA(&wc);
    ready = true;
  }
  // Our windows and the backend go before the server they are on.
  ~Desk() {
    if (!ready) return;
    win32::WS().Reset();
    win32::InstallBackend(nullptr);
  }
  testsupport::XServer server;
  bool ready = false;
};

Desk& TheDesk() {
  static Desk desk;
  return desk;
}

HWND MakeWindow() {
  HWND w = CreateWindowExA(0, "WaitBench", "wait", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300,
                           120, nullptr, nullptr, nullptr, nullptr);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageA(&m);
  return w;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// A writer thread sleeps a little, notes the time and writes one byte; the loop, asleep in
// GetMessage, notes when the message comes out.
void BM_PipeWriteToMessage(benchmark::State& state) {
  if (!TheDesk().ready) return state.SkipWithError("no X server");
  HWND w = MakeWindow();
  int fds[2];
  if (pipe(fds) != 0) return state.SkipWithError("no pipe");
  AsyncSelectDescriptor(w, fds[0], kData, DS_READ);
  std::vector<double> micros;
  for (auto _ : state) {
    std::atomic<Clock::rep> written{0};
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      written = Clock::now().time_since_epoch().count();
      [[maybe_unused]] ssize_t n = write(fds[1], "x", 1);
    });
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
      if (m.message == kData) break;
      DispatchMessageA(&m);
    }
    auto arrived = Clock::now().time_since_epoch().count();
    writer.join();
    micros.push_back(static_cast<double>(arrived - written) / 1000.0);
    char c;
    [[maybe_unused]] ssize_t n = read(fds[0], &c, 1);
    DispatchMessageA(&m);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p90_us"] = Percentile(micros, 0.9);
  AsyncSelectDescriptor(w, fds[0], kData, 0);
  close(fds[0]);
  close(fds[1]);
  DestroyWindow(w);
}
BENCHMARK(BM_PipeWriteToMessage)->Iterations(500)->UseRealTime();

// Nanoseconds this thread has run, as the scheduler counts them.
double ThreadCpuMs() {
  std::ifstream f("/proc/thread-self/schedstat");
  unsigned long long ns = 0;
  f >> ns;
  return static_cast<double>(ns) / 1e6;
}

void CALLBACK EndIdle(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PostQuitMessage(0);
}

// The loop sleeps for 10 s; a timer of the thread ends it.
void BM_IdleProcessorTime(benchmark::State& state) {
  if (!TheDesk().ready) return state.SkipWithError("no X server");
  HWND w = MakeWindow();
  HWND field = nullptr;
  if (state.range(0)) {
    field =
        CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "text", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                        10, 10, 200, 22, w, nullptr, nullptr, nullptr);
    SetFocus(field);
  }
  for (auto _ : state) {
    double before = ThreadCpuMs();
    SetTimer(nullptr, 0, 10000, EndIdle);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    state.counters["cpu_ms_per_10s"] = ThreadCpuMs() - before;
  }
  DestroyWindow(w);
}
BENCHMARK(BM_IdleProcessorTime)
    ->ArgName("focused_field")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
