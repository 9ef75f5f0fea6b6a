// Sent and posted messages, the queue and the waits on it.
#include <optional>

#include "win32/user/window.h"

namespace win32 {

namespace {

constexpr DWORD kCharNote = 0x100; // lPrivate: the key typed the character in the low byte

bool MatchesFilter(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

bool FindQueued(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  auto& q = WS().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!MatchesFilter(*it, filter, first, last)) continue;
    *out = *it;
    if (remove) q.erase(it);
    return true;
  }
  return false;
}

bool WantsPaint(HWND filter, UINT first, UINT last) {
  if (first || last) {
    if (WM_PAINT < first || WM_PAINT > last) return false;
  }
  return true;
}

} // namespace

LRESULT Send(Window* w, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!w || !w->alive || !w->proc) return 0;
  return w->proc(w->handle, msg, wparam, lparam);
}

void Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD note) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = GetBackend().NowMs();
  m.pt = WS().cursor;
  m.lPrivate = note;
  WS().queue.push_back(m);
}

DWORD CharNote(BYTE ch) {
  return ch ? kCharNote | ch : 0;
}

// Everything a message loop could pick up right now, without waiting.
bool PeekCore(MSG* msg, HWND filter, UINT first, UINT last, UINT remove) {
  // Input is taken one event at a time, so that a drag begun by one message sees the
  // moves that follow it.
  bool found = FindQueued(msg, filter, first, last, remove & PM_REMOVE);
  while (!found && PumpOneBackendEvent())
    found = FindQueued(msg, filter, first, last, remove & PM_REMOVE);
  if (found) {
    WS().last_message_time = msg->time;
    WS().last_message_pos = msg->pt;
    return true;
  }
  if (WS().quit_posted && !filter) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(WS().quit_code);
    msg->time = GetBackend().NowMs();
    if (remove & PM_REMOVE) WS().quit_posted = false;
    return true;
  }
  RunSystemTimers();
  if (WantsPaint(filter, first, last)) {
    if (Window* w = FindWindowToPaint(filter)) {
      *msg = MSG{};
      msg->hwnd = w->handle;
      msg->message = WM_PAINT;
      msg->time = GetBackend().NowMs();
      msg->pt = WS().cursor;
      return true;
    }
  }
  return false;
}

bool AnythingPending() {
  while (WS().queue.empty() && PumpOneBackendEvent()) {
  }
  return !WS().queue.empty() || WS().quit_posted || FindWindowToPaint(nullptr) != nullptr;
}

// Waits until a message is pending or the deadline passes; never spins.
bool Reached(DWORD now, DWORD deadline) {
  return static_cast<int32_t>(now - deadline) >= 0;
}

bool WaitForMessage(std::optional<DWORD> deadline) {
  for (;;) {
    RunSystemTimers();
    if (AnythingPending()) return true;
    Backend& b = GetBackend();
    if (deadline && Reached(b.NowMs(), *deadline)) return false;
    std::optional<DWORD> until = deadline;
    if (auto system = NextSystemDeadline(); system && (!until || Reached(*until, *system)))
      until = system;
    b.WaitForEvent(until);
  }
}

} // namespace win32

using namespace win32;

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  WNDPROC real = ProcFromLong(reinterpret_cast<LONG_PTR>(proc));
  return real ? real(hwnd, msg, wparam, lparam) : 0;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = FromHandle(hwnd);
  if (!w || w->foreign || w == WS().Desktop()) return 0;
  return Send(w, msg, wparam, lparam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!hwnd) {
    Post(nullptr, msg, wparam, lparam);
    return TRUE;
  }
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->foreign) return GetBackend().PostToForeign(w->foreign, msg, wparam, lparam);
  if (!w->alive) return FALSE;
  Post(hwnd, msg, wparam, lparam);
  return TRUE;
}

BOOL WINAPI PostThreadMessageA(DWORD, UINT msg, WPARAM wparam, LPARAM lparam) {
  Post(nullptr, msg, wparam, lparam);
  return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
  WS().quit_posted = true;
  WS().quit_code = exit_code;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  return PeekCore(msg, hwnd, first, last, remove) ? TRUE : FALSE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  if (hwnd && !IsWindow(hwnd)) return -1;
  while (!PeekCore(msg, hwnd, first, last, PM_REMOVE))
    WaitForMessage(std::nullopt);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI WaitMessage() {
  WaitForMessage(std::nullopt);
  return TRUE;
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds,
                                       DWORD) {
  if (count != 0) return WAIT_FAILED; // we wait on the queue only
  std::optional<DWORD> deadline;
  if (milliseconds != INFINITE) deadline = GetBackend().NowMs() + milliseconds;
  return WaitForMessage(deadline) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD WINAPI GetQueueStatus(UINT) {
  return AnythingPending() ? QS_POSTMESSAGE : 0;
}

DWORD WINAPI GetMessageTime() {
  return WS().last_message_time;
}

DWORD WINAPI GetMessagePos() {
  POINT p = WS().last_message_pos;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  if (!(msg->lPrivate & 0x100)) return FALSE;
  UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The character goes to the front so that it follows its key at once.
  MSG m = *msg;
  m.message = char_msg;
  m.wParam = msg->lPrivate & 0xFF;
  m.lPrivate = 0;
  WS().queue.push_front(m);
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  Window* w = OwnWindow(msg->hwnd);
  if (!w) return 0;
  return Send(w, msg->message, msg->wParam, msg->lParam);
}
