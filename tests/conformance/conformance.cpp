/*
 * Holds the suite's shared machinery: synthetic keyboard and mouse input through SendInput, a
 * message pump that returns once the queue has been empty for kQuietMs, and the DesktopTest
 * fixture. Input helpers only queue events; tests call Pump afterwards so the resulting messages
 * are dispatched and logged before they are checked. The fixture tracks the top-level windows it
 * creates and destroys them after each test, so no window from one test reaches the next.
 */
#include "conformance/conformance.h"

#include "conformance/sequence.h"

namespace conformance {

namespace {

// Long enough for the other implementation's input to travel through its server.
constexpr DWORD kQuietMs = 60;

// Empties the queue of what has already arrived. With a dialog named, messages that
// IsDialogMessageA consumes are not dispatched a second time.
void Drain(HWND dialog) {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (dialog && IsDialogMessageA(dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void Send(std::vector<INPUT> inputs) {
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // A count below the size means some events never entered the input stream, and the sequences
  // checked afterwards would then differ.
  EXPECT_EQ(sent, inputs.size()) << "SendInput took only part of the input";
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// The screen point as SendInput's absolute scale (0..65535 over the screen) names it,
// rounded up so that the scale's own rounding down lands on the same pixel.
INPUT MouseInput(POINT p, DWORD button_flag) {
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Worked example: on a 1920-pixel screen, x = 100 gives (6553600 + 1919) / 1920 = 3414, which
  // maps back to pixel 100. Plain division would give 3413, which maps back to 99.
  in.mi.dx = static_cast<LONG>((p.x * 65536LL + w - 1) / w);
  in.mi.dy = static_cast<LONG>((p.y * 65536LL + h - 1) / h);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button_flag;
  return in;
}

} // namespace

void Pump(HWND dialog) {
  // Each round drains the queue and then waits up to kQuietMs for more. The first wait that times
  // out ends the pump. A source that never stops, such as a running timer, exhausts the 1000
  // rounds and fails the test.
  for (int round = 0; round < 1000; ++round) {
    Drain(dialog);
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) == WAIT_TIMEOUT) {
      Drain(dialog);
      return;
    }
  }
  ADD_FAILURE() << "the message loop never went quiet";
}

void Key(WORD vk, bool up) {
  Send({KeyInput(vk, up)});
}

void Tap(WORD vk) {
  Send({KeyInput(vk, false), KeyInput(vk, true)});
}

void TapWith(WORD modifier, WORD vk) {
  // The modifier goes down first and comes up last, so the key is pressed and released while the
  // modifier is held.
  Send({KeyInput(modifier, false), KeyInput(vk, false), KeyInput(vk, true),
        KeyInput(modifier, true)});
}

void MouseDown(POINT screen) {
  Send({MouseInput(screen, MOUSEEVENTF_LEFTDOWN)});
}

void MouseUp(POINT screen) {
  Send({MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

// Converts the client point to screen coordinates and queues a press and a release at the same
// point, with no pumping in between.
void ClickClient(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  MouseDown(p);
  MouseUp(p);
}

// The log is cleared after the desktop and recorder are prepared, so messages produced by the
// preparation are not counted.
void DesktopTest::SetUp() {
  PrepareDesktop();
  RegisterRecorder();
  Log().clear();
}

void DesktopTest::TearDown() {
  // Destroys windows in reverse order of creation. IsWindow skips any window the test already
  // destroyed. Child windows are not tracked, because destroying the parent destroys them.
  for (auto it = tops_.rbegin(); it != tops_.rend(); ++it)
    if (IsWindow(*it)) DestroyWindow(*it);
  tops_.clear();
  // Pumps before forgetting the watched windows, so destruction messages are dispatched while the
  // watches still exist.
  Pump();
  ForgetWatched();
}

HWND DesktopTest::Top(const char* class_name, DWORD style, RECT r, const char* title) {
  HWND h = CreateWindowExA(0, class_name, title, style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Only successfully created windows are tracked.
  if (h) tops_.push_back(h);
  return h;
}

HWND DesktopTest::Child(HWND parent, const char* class_name, DWORD style, RECT r, int id,
                        const char* text) {
  // WS_CHILD and WS_VISIBLE are always added, and the id travels in the HMENU argument, as a
  // child's control id does.
  return CreateWindowExA(0, class_name, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

HWND DesktopTest::ShownTop(RECT r) {
  // Shows the window, brings it to the foreground and pumps, so activation messages are over
  // before a test starts logging.
  HWND h = Top(kRecorderClass, WS_OVERLAPPEDWINDOW, r);
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  Pump();
  return h;
}

} // namespace conformance
