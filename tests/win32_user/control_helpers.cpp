/*
 * Builds and inspects windows for the control tests. MakeControl always adds WS_CHILD | WS_VISIBLE
 * and throws if creation fails. CommandsTo reads WM_COMMAND traffic from the shared Recorder log,
 * so it only sees what was logged since the log was last cleared. CountPixels maps client
 * coordinates into the whole-window image, and ClientPixel reuses it on a one-pixel rectangle.
 */
#include "control_helpers.h"

#include <stdexcept>

namespace test {

HWND MakeControl(HWND parent, const char* cls, const char* text, DWORD style, RECT r, int id,
                 DWORD ex_style) {
  // The id travels in the HMENU slot, which for a child window is its control id; {12, 10, 412,
  // 40} becomes position (12, 10) and size 400 by 30.
  HWND h = CreateWindowExA(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (!h) throw std::runtime_error(std::string("could not create a ") + cls);
  return h;
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

POINT CenterOf(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return ScreenPoint(hwnd, r.right / 2, r.bottom / 2);
}

std::vector<std::pair<int, int>> CommandsTo(HWND parent) {
  std::vector<std::pair<int, int>> out;
  for (const Received& m : Recorder::Get().log)
    if (m.hwnd == parent && m.msg == WM_COMMAND)
      out.push_back({LOWORD(m.wparam), HIWORD(m.wparam)});
  return out;
}

void PumpDialog(HWND dialog) {
  MSG msg;
  // The cap makes a loop that keeps posting itself throw instead of hanging the test.
  for (int n = 0; n < 100000; ++n) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    // The dialog gets the first look, for Tab, arrows and mnemonics; only the messages it declines
    // are translated and dispatched.
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  throw std::runtime_error("the dialog loop did not settle");
}

int CountPixels(HWND hwnd, RECT r, const std::function<bool(uint32_t)>& match) {
  headless::Image img = headless::WindowPixels(hwnd);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  POINT origin = ScreenPoint(hwnd, 0, 0);
  // The image covers the whole window, frame included, so client (x, y) sits at (ox + x, oy + y)
  // in it.
  int ox = origin.x - wr.left, oy = origin.y - wr.top;
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (match(img.At(ox + x, oy + y))) ++n;
  return n;
}

uint32_t ClientPixel(HWND hwnd, int x, int y) {
  uint32_t p = 0;
  // The one-pixel rectangle makes the lambda run exactly once, storing that pixel and counting it.
  CountPixels(hwnd, RECT{x, y, x + 1, y + 1}, [&p](uint32_t v) {
    p = v;
    return true;
  });
  return p;
}

} // namespace test
