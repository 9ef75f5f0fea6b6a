// Timed work: the window system's own and the application's timers (SetTimer). A timer's
// WM_TIMER is made when the queue has nothing else for the loop, like WM_PAINT, and at most
// one is due per timer however many periods went by: a slow loop sees them coalesced.
#include <algorithm>

#include <winbase.h>

#include "win32/user/caret.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

bool Matches(const AppTimer& t, HWND filter) {
  if (!filter) return true;
  return t.hwnd && (t.hwnd == filter || IsChild(filter, t.hwnd));
}

AppTimer* FindTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = WS().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const AppTimer& t) { return t.hwnd == hwnd && t.id == id; });
  return it == timers.end() ? nullptr : &*it;
}

// A thread timer gets an id that no other thread timer has.
UINT_PTR FreeThreadTimerId() {
  UINT_PTR id = 1;
  while (FindTimer(nullptr, id))
    ++id;
  return id;
}

} // namespace

std::optional<DWORD> NextSystemDeadline() {
  return WithCaretBlink(NextScrollRepeat());
}

void RunSystemTimers() {
  RunCaretBlink();
  RunScrollRepeat();
}

std::optional<DWORD> NextTimerDue() {
  std::optional<DWORD> first;
  for (const AppTimer& t : WS().timers)
    first = Earlier(first, t.due);
  return first;
}

// The timer that has waited longest goes first, so a short period cannot starve a long one.
bool TakeTimerMessage(MSG* msg, HWND filter, bool remove) {
  DWORD now = GetBackend().NowMs();
  AppTimer* pick = nullptr;
  for (AppTimer& t : WS().timers)
    if (Matches(t, filter) && Reached(now, t.due) && (!pick || Reached(pick->due, t.due)))
      pick = &t;
  if (!pick) return false;
  *msg = MSG{};
  msg->hwnd = pick->hwnd;
  msg->message = WM_TIMER;
  msg->wParam = pick->id;
  msg->lParam = reinterpret_cast<LPARAM>(pick->proc);
  msg->time = now;
  msg->pt = WS().cursor;
  if (remove) pick->due = now + pick->elapse;
  return true;
}

bool IsLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  AppTimer* t = FindTimer(hwnd, id);
  return t && t->proc == proc;
}

void KillTimersOf(HWND hwnd) {
  auto& timers = WS().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [hwnd](const AppTimer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

} // namespace win32

using namespace win32;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !OwnWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  // A thread timer keeps its id only when the id names one already; it is replaced then.
  if (!hwnd && !FindTimer(nullptr, id)) id = FreeThreadTimerId();
  DWORD due = GetBackend().NowMs() + elapse;
  if (AppTimer* t = FindTimer(hwnd, id)) {
    *t = AppTimer{hwnd, id, elapse, proc, due};
  } else {
    WS().timers.push_back(AppTimer{hwnd, id, elapse, proc, due});
  }
  return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  AppTimer* t = FindTimer(hwnd, id);
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& timers = WS().timers;
  timers.erase(timers.begin() + (t - timers.data()));
  return TRUE;
}
