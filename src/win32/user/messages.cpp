// Sent and posted messages, the queue and the waits on it.
#include <optional>

#include <winbase.h>

#include "win32/kernel/waitable.h"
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

bool InRange(UINT msg, UINT first, UINT last) {
  return (!first && !last) || (msg >= first && msg <= last);
}

// Posted messages first, input next; only then the synthesised ones.
bool FindPosted(MSG* msg, HWND filter, UINT first, UINT last, UINT remove) {
  TakePostsFromThreads();
  bool found = FindQueued(msg, filter, first, last, remove & PM_REMOVE);
  // Input is taken one event at a time, so that a drag begun by one message sees the
  // moves that follow it.
  while (!found && PumpOneBackendEvent())
    found = FindQueued(msg, filter, first, last, remove & PM_REMOVE);
  if (!found && PostReadyDescriptors())
    found = FindQueued(msg, filter, first, last, remove & PM_REMOVE);
  return found;
}

bool TimerDue() {
  auto due = NextTimerDue();
  return due && Reached(GetBackend().NowMs(), *due);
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
  if (FindPosted(msg, filter, first, last, remove)) {
    if (remove & PM_REMOVE) NoteTaken(*msg);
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
  if (InRange(WM_PAINT, first, last)) {
    if (Window* w = FindWindowToPaint(filter)) {
      *msg = MSG{};
      msg->hwnd = w->handle;
      msg->message = WM_PAINT;
      msg->time = GetBackend().NowMs();
      msg->pt = WS().cursor;
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last) && TakeTimerMessage(msg, filter, remove & PM_REMOVE)) {
    WS().last_message_time = msg->time;
    return true;
  }
  return false;
}

bool AnythingPending() {
  TakePostsFromThreads();
  while (WS().queue.empty() && PumpOneBackendEvent()) {
  }
  if (WS().queue.empty()) PostReadyDescriptors();
  return !WS().queue.empty() || WS().quit_posted || FindWindowToPaint(nullptr) != nullptr ||
         TimerDue();
}

// Waits until a message is pending, one of `objects` is signalled or the deadline passes;
// never spins. Sleeps in the backend on the display, the watched descriptors, the other threads'
// posts and the objects, until the first timer is due.
WaitOutcome WaitForMessageOr(std::optional<DWORD> deadline,
                             const std::vector<std::shared_ptr<WaitableObject>>& objects) {
  for (;;) {
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->TryTake()) return WaitOutcome{WaitOutcome::kObject, i};
    RunSystemTimers();
    if (AnythingPending()) return WaitOutcome{WaitOutcome::kMessage, 0};
    Backend& b = GetBackend();
    if (deadline && Reached(b.NowMs(), *deadline)) return WaitOutcome{WaitOutcome::kTimeout, 0};
    std::optional<DWORD> until = Earlier(Earlier(deadline, NextSystemDeadline()), NextTimerDue());
    std::vector<pollfd> fds = WaitDescriptors();
    for (const auto& o : objects)
      fds.push_back(pollfd{o->Descriptor(), POLLIN, 0});
    b.WaitForEvent(until, fds);
  }
}

bool WaitForMessage(std::optional<DWORD> deadline) {
  return WaitForMessageOr(deadline, {}).kind != WaitOutcome::kTimeout;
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
  if (!OnWindowThread()) return PostFromOtherThread(hwnd, msg, wparam, lparam) ? TRUE : FALSE;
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
  if (!OnWindowThread()) return PostFromOtherThread(nullptr, msg, wparam, lparam) ? TRUE : FALSE;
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

// Any one of the objects, or a message; waiting for all of them at once is not supported.
DWORD WINAPI MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                         DWORD, DWORD flags) {
  std::vector<std::shared_ptr<WaitableObject>> objects;
  if (count && (!handles || (flags & MWMO_WAITALL))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  for (DWORD i = 0; i < count; ++i) {
    auto o = LookupWaitable(handles[i]);
    if (!o) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(o));
  }
  std::optional<DWORD> deadline;
  if (milliseconds != INFINITE) deadline = GetBackend().NowMs() + milliseconds;
  WaitOutcome r = WaitForMessageOr(deadline, objects);
  switch (r.kind) {
  case WaitOutcome::kObject:
    return WAIT_OBJECT_0 + static_cast<DWORD>(r.index);
  case WaitOutcome::kMessage:
    return WAIT_OBJECT_0 + count;
  default:
    return WAIT_TIMEOUT;
  }
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                                       DWORD milliseconds, DWORD wake_mask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wake_mask,
                                     wait_all ? MWMO_WAITALL : 0);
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

// A timer's message with a procedure goes to the procedure, and only while that timer lives:
// a forged WM_TIMER cannot call an address of its choosing.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (IsLiveTimer(msg->hwnd, msg->wParam, proc))
      proc(msg->hwnd, WM_TIMER, msg->wParam, GetBackend().NowMs());
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = OwnWindow(msg->hwnd);
  if (!w) return 0;
  DispatchNote note(*msg);
  return Send(w, msg->message, msg->wParam, msg->lParam);
}
