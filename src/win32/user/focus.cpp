// Keyboard focus, activation of top-level windows, mouse capture and key state.
#include <algorithm>

#include "win32/user/accessibility.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

bool Within(HWND h, const Window* w) {
  for (Window* f = OwnWindow(h); f; f = f->parent)
    if (f == w) return true;
  return false;
}

void RaiseOne(Window* w) {
  auto& list = WS().top_levels;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  list.insert(list.begin(), w);
  if (w->surface) GetBackend().RaiseSurface(w->surface->id);
}

} // namespace

// Owned windows always stay above their owner, so they come up with it.
void RaiseTop(Window* top) {
  RaiseOne(top);
  std::vector<Window*> owned;
  for (Window* t : WS().top_levels)
    if (t->owner == top) owned.push_back(t);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    RaiseTop(*it);
}

namespace {

Window* NextToActivate(Window* leaving) {
  if (leaving->owner && (leaving->owner->style & WS_VISIBLE) && leaving->owner->alive &&
      !leaving->owner->destroying)
    return leaving->owner;
  for (Window* t : WS().top_levels)
    if (t != leaving && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED) && !t->destroying)
      return t;
  return nullptr;
}

} // namespace

void Activate(Window* top, int how) {
  auto& ws = WS();
  HWND new_h = top ? top->handle : nullptr;
  HWND old_h = ws.active;
  if (old_h == new_h) return;
  if (Window* old = OwnWindow(old_h)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    if ((old = OwnWindow(old_h)))
      Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(new_h));
  }
  ws.active = new_h;
  if (OwnWindow(old_h)) NotifyAccessible({AccEventKind::kDeactivate, {old_h, 0}});
  if (OwnWindow(new_h)) NotifyAccessible({AccEventKind::kActivate, {new_h, 0}});
  top = OwnWindow(new_h);
  if (!top) {
    ws.active = nullptr;
    SetFocus(nullptr);
    return;
  }
  RaiseTop(top);
  if (top->surface) GetBackend().ActivateSurface(top->surface->id);
  Send(top, WM_NCACTIVATE, TRUE, 0);
  if ((top = OwnWindow(new_h)))
    Send(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old_h));
  // Keys must not go on reaching a window that is no longer active.
  if ((top = OwnWindow(new_h)) && ws.active == new_h && ws.focus && !Within(ws.focus, top))
    SetFocus(nullptr);
}

// Where the focus goes when `w` is hidden or destroyed with the focus inside it: a child
// hands it to its parent, so Tab in a dialog reaches the controls again; a top-level window
// leaves no focus behind.
static HWND FocusHeir(const Window* w) {
  const Window* p = w->parent;
  if (!(w->style & WS_CHILD) || !p || !p->alive || !(p->style & WS_VISIBLE)) return nullptr;
  return p->handle;
}

void ForgetFocusFor(Window* w) {
  auto& ws = WS();
  HWND h = w->handle;
  if (ws.capture && Within(ws.capture, w)) ReleaseCapture();
  // An active top level hands the activation on first: it hears WM_ACTIVATE while it still
  // has the focus, and the window activated next takes the focus from it.
  if (ws.active == h) Activate(NextToActivate(w), WA_ACTIVE);
  if ((w = OwnWindow(h)) && ws.focus && Within(ws.focus, w)) SetFocus(FocusHeir(w));
  if ((w = OwnWindow(h)) && ws.active == h) Activate(NextToActivate(w), WA_ACTIVE);
}

bool FocusWithin(const Window* w) {
  return WS().focus && Within(WS().focus, w);
}

} // namespace win32

using namespace win32;

HWND WINAPI SetFocus(HWND hwnd) {
  auto& ws = WS();
  HWND old = ws.focus;
  Window* w = nullptr;
  if (hwnd) {
    w = OwnWindow(hwnd);
    if (!w || !IsEnabledChain(w)) return nullptr;
    Window* top = TopLevelOf(w);
    if (ws.active != top->handle) {
      Activate(top, WA_ACTIVE);
      if (ws.focus == hwnd) return old; // the activation already put it there
      old = ws.focus;
    }
  }
  if (old == hwnd) return old;
  if (Window* o = OwnWindow(old)) Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && !OwnWindow(hwnd)) return nullptr;
  ws.focus = hwnd;
  if (OwnWindow(hwnd)) NotifyAccessible({AccEventKind::kFocus, {hwnd, 0}});
  if (Window* n = OwnWindow(hwnd)) Send(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND WINAPI GetFocus() {
  return WS().focus;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  if (!w) return nullptr;
  HWND old = WS().active;
  Activate(TopLevelOf(w), WA_ACTIVE);
  return old;
}

HWND WINAPI GetActiveWindow() {
  return WS().active;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->foreign) return GetBackend().ActivateForeign(w->foreign);
  if (!w->alive || w == WS().Desktop()) return FALSE;
  Activate(TopLevelOf(w), WA_ACTIVE);
  return TRUE;
}

HWND WINAPI GetForegroundWindow() {
  return WS().active;
}

HWND WINAPI SetCapture(HWND hwnd) {
  auto& ws = WS();
  HWND old = ws.capture;
  if (!OwnWindow(hwnd)) return nullptr;
  ws.capture = hwnd;
  if (old != hwnd)
    if (Window* o = OwnWindow(old)) Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL WINAPI ReleaseCapture() {
  auto& ws = WS();
  HWND old = ws.capture;
  ws.capture = nullptr;
  if (Window* o = OwnWindow(old)) Send(o, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture() {
  return WS().capture;
}

SHORT WINAPI GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE s = WS().key_state[vk];
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return (WS().key_state[vk] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL WINAPI GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = WS().cursor;
  return TRUE;
}
