/*
 * Test support shared by the X11 tests: one Xvfb started on first demand and stopped by a
 * GoogleTest global environment, a window procedure that logs every message and paints its client
 * area in a colour set per handle, lookups over that log, message pumps, and the map from a handle
 * to its X window. The log and the colour map are function-local statics that live across tests,
 * so each test clears the log itself.
 */
#include <gtest/gtest.h> // first: Xlib's macros must not meet GoogleTest's names

#include "xvfb.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "win32/user/window.h"

namespace x11test {

namespace {

// Some tests talk to the server from a second thread as "another program".
[[maybe_unused]] const Status kThreads = XInitThreads();

// Get tries to start the server only once: after a failed start every later call returns null
// without trying again.
class SharedXvfb : public ::testing::Environment {
public:
  const Xvfb* Get() {
    if (!tried_) {
      tried_ = true;
      started_ = server_.Start();
    }
    return started_ ? &server_ : nullptr;
  }
  void TearDown() override { server_.Stop(); }

private:
  Xvfb server_;
  bool tried_ = false, started_ = false;
};

SharedXvfb* const g_shared =
    static_cast<SharedXvfb*>(::testing::AddGlobalTestEnvironment(new SharedXvfb));

std::map<HWND, COLORREF>& Colours() {
  static std::map<HWND, COLORREF> colours;
  return colours;
}

} // namespace

LRESULT CALLBACK TestWindows::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Logged before handling, so WM_PAINT and what goes on to DefWindowProcA are both recorded.
  TestWindows::Log().push_back(Seen{h, msg, wparam, lparam});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    auto it = Colours().find(h);
    HBRUSH brush = CreateSolidBrush(it == Colours().end() ? RGB(255, 255, 255) : it->second);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, msg, wparam, lparam);
}

const Xvfb* SharedServer() {
  return g_shared->Get();
}

void TestWindows::Register() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);
}

std::vector<Seen>& TestWindows::Log() {
  static std::vector<Seen> log;
  return log;
}

std::vector<WPARAM> TestWindows::WParams(HWND h, UINT msg) {
  std::vector<WPARAM> out;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.msg == msg) out.push_back(s.wparam);
  return out;
}

bool TestWindows::Saw(HWND h, UINT msg) {
  return Last(h, msg) != nullptr;
}

// Scans the whole log and keeps the latest match; the pointer goes stale once the log grows or is
// cleared.
const Seen* TestWindows::Last(HWND h, UINT msg) {
  const Seen* found = nullptr;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.msg == msg) found = &s;
  return found;
}

void TestWindows::SetColour(HWND h, COLORREF colour) {
  Colours()[h] = colour;
}

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  DWORD deadline = GetTickCount() + static_cast<DWORD>(timeout_ms);
  MSG m;
  for (;;) {
    // Unsigned difference read as signed stays right across tick wraparound: deadline 5 after a
    // wrap, tick 4294967291 gives 10.
    auto left = static_cast<int32_t>(deadline - GetTickCount());
    // A stream of messages that never ends must not hold the test past its time either.
    while (left > 0 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
      if (done()) return true;
      left = static_cast<int32_t>(deadline - GetTickCount());
    }
    if (done()) return true;
    if (left <= 0) return false;
    // Sleeps at most 20 ms, so conditions that change without a message, such as screen pixels,
    // are still polled.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(left, 20)), 0);
  }
}

void PumpIdle() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

::Window XWindowOf(HWND top) {
  win32::Window* w = win32::FromHandle(top);
  // None for an unknown handle or one without a surface.
  return w && w->surface ? static_cast<::Window>(w->surface->id) : None;
}

} // namespace x11test
