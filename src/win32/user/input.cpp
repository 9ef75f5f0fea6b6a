// Turns the backend's input events into window messages for the right window.
#include <cstdlib>

#include "win32/user/remote_command.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

using Kind = BackendEvent::Kind;

constexpr UINT kButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kButtonUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr int kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

bool Down(int vk) {
  return (WS().key_state[vk] & 0x80) != 0;
}

WPARAM MouseKeys() {
  WPARAM k = 0;
  if (Down(VK_LBUTTON)) k |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) k |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) k |= MK_MBUTTON;
  if (Down(VK_SHIFT)) k |= MK_SHIFT;
  if (Down(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

void SetKey(int vk, bool down) {
  BYTE& s = WS().key_state[vk & 0xFF];
  if (down && !(s & 0x80)) s ^= 0x01; // each press toggles, as Caps Lock shows
  s = down ? (s | 0x80) : (s & ~0x80);
}

// Asks WM_NCHITTEST from the deepest window down the tree; HTTRANSPARENT hands the point on
// to the parent.
Window* HitTarget(POINT pt, LRESULT* hit) {
  Window* w = WindowAt(pt);
  while (w) {
    HWND h = w->handle;
    *hit = Send(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (!(w = OwnWindow(h))) return nullptr;
    if (*hit != HTTRANSPARENT) return w;
    w = w->parent;
  }
  return nullptr;
}

UINT NonClient(UINT client_msg) {
  return client_msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

// A press on any window but the active one asks it first: a child is never the active window,
// so it is asked at every press, even in the active top level.
void ActivateOnClick(Window* w, LRESULT hit, UINT msg) {
  Window* top = TopLevelOf(w);
  if (WS().active == w->handle) return;
  HWND h = w->handle;
  LRESULT r =
      Send(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), MAKELPARAM(hit, msg));
  if (r == MA_NOACTIVATE || r == MA_NOACTIVATEANDEAT) return;
  if ((w = OwnWindow(h)) && WS().active != TopLevelOf(w)->handle)
    Activate(TopLevelOf(w), WA_CLICKACTIVE);
}

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;

// A second press soon after the first, in the same place, is a double click for classes
// that ask for them.
UINT MaybeDoubleClick(Window* w, UINT msg, POINT pt) {
  auto& last = WS().last_click;
  DWORD now = GetBackend().NowMs();
  bool twice = (w->cls->style & CS_DBLCLKS) && last.hwnd == w->handle && last.msg == msg &&
               now - last.time <= kDoubleClickMs &&
               std::abs(pt.x - last.pt.x) <= kDoubleClickSlop &&
               std::abs(pt.y - last.pt.y) <= kDoubleClickSlop;
  if (twice) {
    last = {};
    return msg + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
  }
  last = {w->handle, msg, now, pt};
  return msg;
}

// A press on a window that a modal box disabled brings the box forward instead.
void ActivateModalOf(Window* top) {
  for (Window* t : WS().top_levels)
    if (t->owner == top && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) {
      Activate(t, WA_CLICKACTIVE);
      return;
    }
}

void RouteMouse(const BackendEvent& e) {
  UINT msg = WM_MOUSEMOVE;
  if (e.kind == Kind::kMouseButton) {
    int b = e.button < 0 || e.button > 2 ? 0 : e.button;
    msg = e.down ? kButtonDown[b] : kButtonUp[b];
  }
  auto& ws = WS();
  if (Window* cap = OwnWindow(ws.capture)) {
    POINT o = ClientOriginOf(cap);
    Post(cap->handle, msg, MouseKeys(), MAKELPARAM(e.point.x - o.x, e.point.y - o.y));
    return;
  }
  LRESULT hit = HTNOWHERE;
  Window* w = HitTarget(e.point, &hit);
  if (!w) return;
  if (!IsEnabledChain(w)) {
    if (e.kind == Kind::kMouseButton && e.down) ActivateModalOf(TopLevelOf(w));
    return;
  }
  if (e.kind == Kind::kMouseButton && e.down) {
    HWND h = w->handle;
    ActivateOnClick(w, hit, msg);
    if (!(w = OwnWindow(h))) return;
  }
  if (hit == HTCLIENT) {
    if (e.kind == Kind::kMouseButton && e.down) msg = MaybeDoubleClick(w, msg, e.point);
    POINT o = ClientOriginOf(w);
    Post(w->handle, msg, MouseKeys(), MAKELPARAM(e.point.x - o.x, e.point.y - o.y));
  } else {
    Post(w->handle, NonClient(msg), static_cast<WPARAM>(hit), MAKELPARAM(e.point.x, e.point.y));
  }
}

UINT HeldModifiers() {
  UINT m = 0;
  if (Down(VK_MENU)) m |= MOD_ALT;
  if (Down(VK_CONTROL)) m |= MOD_CONTROL;
  if (Down(VK_SHIFT)) m |= MOD_SHIFT;
  if (Down(VK_LWIN) || Down(VK_RWIN)) m |= MOD_WIN;
  return m;
}

const HotKey* HotKeyFor(UINT modifiers, UINT vk) {
  for (const HotKey& k : WS().hot_keys)
    if (k.modifiers == modifiers && k.vk == vk) return &k;
  return nullptr;
}

void RouteKey(const BackendEvent& e) {
  bool was_down = Down(e.vk & 0xFF);
  // A registered hot key is taken before any window sees it, in our windows as anywhere.
  if (const HotKey* k = HotKeyFor(HeldModifiers(), e.vk)) {
    SetKey(e.vk, e.down);
    if (e.down)
      Post(k->hwnd, WM_HOTKEY, static_cast<WPARAM>(k->id), MAKELPARAM(k->modifiers, k->vk));
    return;
  }
  SetKey(e.vk, e.down);
  if (e.vk == VK_LSHIFT || e.vk == VK_RSHIFT) SetKey(VK_SHIFT, e.down);
  if (e.vk == VK_LCONTROL || e.vk == VK_RCONTROL) SetKey(VK_CONTROL, e.down);
  if (e.vk == VK_LMENU || e.vk == VK_RMENU) SetKey(VK_MENU, e.down);
  bool alt = Down(VK_MENU);
  bool ctrl = Down(VK_CONTROL);
  auto& ws = WS();
  HWND target = ws.focus;
  bool sys = (alt && !ctrl) || e.vk == VK_F10 || e.vk == VK_MENU;
  if (!target) {
    // With no focus the active window hears keys as system keys.
    target = ws.active;
    sys = true;
  }
  if (!target) return;
  UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lp = 1;
  if (alt) lp |= 1L << 29;
  if (!e.down || was_down) lp |= 1L << 30; // the key was down before: an auto-repeat
  if (!e.down) lp |= 1L << 31;
  Post(target, msg, e.vk, lp, e.down ? CharNote(e.ch) : 0);
}

// Committed text goes to the focus as characters, one message a byte, as typed keys would.
void RouteText(const BackendEvent& e) {
  HWND target = WS().focus;
  if (!target) return;
  for (char c : e.text)
    Post(target, WM_CHAR, static_cast<BYTE>(c), 1);
}

void RouteHotKey(const BackendEvent& e) {
  for (const HotKey& k : WS().hot_keys)
    if (k.modifiers == e.modifiers && k.vk == e.vk)
      Post(k.hwnd, WM_HOTKEY, static_cast<WPARAM>(k.id), MAKELPARAM(k.modifiers, k.vk));
}

Window* BySurface(SurfaceId id) {
  for (Window* t : WS().top_levels)
    if (t->surface && t->surface->id == id) return t;
  return nullptr;
}

void Convert(const BackendEvent& e) {
  auto& ws = WS();
  switch (e.kind) {
  case Kind::kMouseMove:
  case Kind::kMouseButton:
    ws.cursor = e.point;
    if (e.kind == Kind::kMouseButton)
      SetKey(kButtonVk[e.button < 0 || e.button > 2 ? 0 : e.button], e.down);
    if (!HandleTrackingMouse(e)) RouteMouse(e);
    break;
  case Kind::kKey:
    RouteKey(e);
    break;
  case Kind::kText:
    RouteText(e);
    break;
  case Kind::kHotKey:
    RouteHotKey(e);
    break;
  case Kind::kFocusIn:
    if (Window* w = BySurface(e.surface)) Activate(w, WA_ACTIVE);
    break;
  case Kind::kFocusOut:
    if (Window* w = BySurface(e.surface); w && ws.active == w->handle)
      Activate(nullptr, WA_INACTIVE);
    break;
  case Kind::kClose:
    if (Window* w = BySurface(e.surface)) Post(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  case Kind::kExpose:
    if (Window* w = BySurface(e.surface); w && w->surface) {
      w->surface->dirty.Add(RECT{0, 0, w->surface->buffer.width, w->surface->buffer.height});
      PresentDirty(w);
    }
    break;
  case Kind::kMoved:
    if (Window* w = BySurface(e.surface))
      SetWindowPos(w->handle, nullptr, e.point.x, e.point.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    break;
  case Kind::kRemoteCommand:
    DeliverRemoteCommand(e);
    break;
  }
}

} // namespace

void SetTextInput(Window* w, bool on) {
  Window* top = w ? TopLevelOf(w) : nullptr;
  if (top && top->surface && HasBackend()) GetBackend().SetTextInput(top->surface->id, on);
}

bool PumpOneBackendEvent() {
  if (!HasBackend() && WS().top_levels.empty()) return false;
  auto e = GetBackend().PollEvent();
  if (!e) return false;
  Convert(*e);
  return true;
}

void PumpBackendEvents() {
  while (PumpOneBackendEvent()) {
  }
}

} // namespace win32
