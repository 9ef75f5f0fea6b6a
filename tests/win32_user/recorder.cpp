/*
 * Gives tests a window class whose procedure logs every message it receives in the shared Recorder
 * before anything else happens. A test's handler may then answer a message; anything it does not
 * answer goes to DefWindowProcA. FreshDesktop must run before windows are made: it silences the
 * handler, reinstalls the headless desktop, registers the class until one registration succeeds,
 * and empties the log. MessagesOf then reads that log one window at a time, keeping arrival order.
 */
#include "recorder.h"

#include <algorithm>

namespace test {

Recorder& Recorder::Get() {
  static Recorder r;
  return r;
}

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Recorder& r = Recorder::Get();
  r.log.push_back(Received{hwnd, msg, wparam, lparam});
  LRESULT result = 0;
  if (r.handler && r.handler(hwnd, msg, wparam, lparam, &result)) return result;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// An empty list keeps every message of the window; otherwise only the listed ones, in log order.
std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only) {
  std::vector<UINT> out;
  for (const Received& m : Recorder::Get().log) {
    if (m.hwnd != hwnd) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), m.msg) == only.end()) continue;
    out.push_back(m.msg);
  }
  return out;
}

void FreshDesktop(int width, int height) {
  // The previous test's handler must not hear its windows being torn down.
  Recorder::Get().handler = nullptr;
  headless::Install(width, height);
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kRecorderClass;
    registered = RegisterClassA(&wc) != 0;
  }
  // Emptied after Install so the teardown of the previous desktop's windows does not appear in
  // this test's log.
  Recorder::Get().Clear();
  Recorder::Get().handler = nullptr;
}

HWND MakeTop(DWORD style, RECT r, const char* title, DWORD ex_style) {
  // The RECT gives the corners; CreateWindowExA needs a size, so {0, 0, 10, 10} becomes a 10 x 10
  // window at (0, 0).
  return CreateWindowExA(ex_style, kRecorderClass, title, style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, DWORD style, RECT r, int id, const char* text, DWORD ex_style) {
  return CreateWindowExA(ex_style, kRecorderClass, text, WS_CHILD | style, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

} // namespace test
