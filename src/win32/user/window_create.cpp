// Creating and destroying windows, with the messages the real system sends on the way.
#include <algorithm>
#include <string>

#include "win32/user/accessibility_parts.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

constexpr int kDefaultX = 40, kDefaultY = 30;

void PlaceDefaults(CREATESTRUCTA& cs, bool child) {
  // Children are placed at their parent's origin with zero size; top-level windows take a fixed
  // offset and three quarters of the screen, so a 1024 by 768 screen gives 768 by 576 at (40,30).
  SIZE screen = child ? SIZE{0, 0} : GetBackend().ScreenSize();
  // Only x and cx are tested: CW_USEDEFAULT in x also replaces y, and in cx also replaces cy.
  if (cs.x == CW_USEDEFAULT) {
    cs.x = child ? 0 : kDefaultX;
    cs.y = child ? 0 : kDefaultY;
  }
  if (cs.cx == CW_USEDEFAULT) {
    cs.cx = child ? 0 : screen.cx * 3 / 4;
    cs.cy = child ? 0 : screen.cy * 3 / 4;
  }
}

void Link(Window* w) {
  if (w->parent) {
    w->parent->children.push_back(w); // creation order is tab order: new children go last
  } else {
    // A new top-level window goes to the front of the list, which is the top of the Z order.
    WS().top_levels.insert(WS().top_levels.begin(), w);
  }
  if (AccListening()) {
    HWND parent = w->parent ? w->parent->handle : nullptr;
    int index = w->parent ? static_cast<int>(w->parent->children.size()) - 1
                          : static_cast<int>(WS().top_levels.size()) - 1;
    NotifyAccessible({AccEventKind::kChildAdded, {parent, 0}, index, {w->handle, 0}});
  }
}

// A child tells its parent, and the parent its own parent up to the top level, that it came
// or is going; WS_EX_NOPARENTNOTIFY ends the chain where it is set.
void NotifyParents(HWND child, UINT event) {
  Window* w = OwnWindow(child);
  if (!w) return;
  // The low word is the event and the high word the child's id; lparam stays the original child
  // all the way up.
  WPARAM wparam = MAKEWPARAM(event, static_cast<WORD>(w->id));
  while (w && w->parent && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
    HWND parent = w->parent->handle;
    Send(w->parent, WM_PARENTNOTIFY, wparam, reinterpret_cast<LPARAM>(child));
    // Re-fetched by handle because the parent's procedure may destroy it during Send, which ends
    // the climb.
    w = OwnWindow(parent);
  }
}

void Unlink(Window* w) {
  auto& list = w->parent ? w->parent->children : WS().top_levels;
  auto at = std::find(list.begin(), list.end(), w);
  // The position is taken before the erase so the removal notice names where the window was.
  int index = static_cast<int>(at - list.begin());
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  if (AccListening()) {
    HWND parent = w->parent ? w->parent->handle : nullptr;
    NotifyAccessible({AccEventKind::kChildRemoved, {parent, 0}, index, {w->handle, 0}});
  }
}

void SendDestroyDown(Window* w) {
  HWND h = w->handle;
  // The parent hears WM_DESTROY before its children; if its procedure destroys the window, the
  // descent stops.
  Send(w, WM_DESTROY, 0, 0);
  if (!FromHandle(h)) return;
  // Handles are copied because procedures may change the children list, and each is looked up
  // again before use.
  std::vector<HWND> kids;
  for (Window* c : w->children)
    kids.push_back(c->handle);
  for (HWND k : kids)
    if (Window* c = FromHandle(k)) {
      // Marking each child makes a DestroyWindow on it from a procedure return FALSE instead of
      // running the whole teardown again.
      c->destroying = true;
      SendDestroyDown(c);
    }
}

void DropQueued(HWND h) {
  auto& q = WS().queue;
  q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
}

void FreeUp(Window* w) {
  // Children are freed before their parent, so WM_NCDESTROY arrives bottom-up, the reverse order
  // of WM_DESTROY.
  std::vector<HWND> kids;
  for (Window* c : w->children)
    kids.push_back(c->handle);
  for (HWND k : kids)
    if (Window* c = FromHandle(k)) FreeUp(c);
  ForgetAccessibleHook(w->handle);
  Send(w, WM_NCDESTROY, 0, 0);
  w->alive = false;
  HWND h = w->handle;
  auto& ws = WS();
  // Every global reference to the handle is cleared here: focus, activation, capture, tracking
  // modes, hot keys with their backend grab, timers, watches and queued messages.
  if (ws.focus == h) ws.focus = nullptr;
  if (ws.active == h) ws.active = nullptr;
  if (ws.capture == h) ws.capture = nullptr;
  if (ws.move && ws.move->hwnd == h) ws.move.reset();
  if (ws.scroll && ws.scroll->hwnd == h) ws.scroll.reset();
  auto& keys = ws.hot_keys;
  for (auto it = keys.begin(); it != keys.end();) {
    if (it->hwnd == h) {
      GetBackend().UngrabKey(it->modifiers, it->vk);
      it = keys.erase(it);
    } else {
      ++it;
    }
  }
  KillTimersOf(h);
  ForgetWatchesOf(h);
  NoteLiveWindow(h, false);
  DropQueued(h);
  Unlink(w);
  if (w->surface) GetBackend().DestroySurface(w->surface->id);
  // Owned windows that survive lose their owner rather than keep a pointer to a window being
  // forgotten.
  for (Window* top : ws.top_levels)
    if (top->owner == w) top->owner = nullptr;
  ws.Forget(w);
}

} // namespace

} // namespace win32

using namespace win32;

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent_handle, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
  WindowClass* cls = FindClass(class_name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  Window* parent = parent_handle ? FromHandle(parent_handle) : nullptr;
  // A foreign window or an unknown handle cannot be a parent; no error code is set for it.
  if (parent_handle && (!parent || parent->foreign)) return nullptr;
  if (parent == WS().Desktop()) parent = nullptr;
  // A child needs a real parent; the desktop handle is the only one accepted in place of none.
  if ((style & WS_CHILD) && !parent && parent_handle != GetDesktopWindow()) return nullptr;
  Window* owner = nullptr;
  // A non-child window given a parent becomes owned by that parent's top-level window and is
  // itself top-level.
  if (!(style & WS_CHILD) && parent) {
    owner = TopLevelOf(parent);
    parent = nullptr;
  }
  // An overlapped window, neither child nor popup, always gets a caption and sibling clipping.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;

  // Fields follow CREATESTRUCTA order: create params, instance, menu, parent, then cy, cx, y, x;
  // the parent field carries the owner for owned windows.
  CREATESTRUCTA cs{param,
                   instance,
                   menu,
                   parent ? parent->handle : (owner ? owner->handle : nullptr),
                   height,
                   width,
                   y,
                   x,
                   static_cast<LONG>(style),
                   window_name,
                   class_name,
                   ex_style};
  PlaceDefaults(cs, parent != nullptr);

  Window* w = WS().NewWindow();
  w->cls = cls;
  w->proc = cls->proc;
  // WS_VISIBLE is held back and applied by ShowWindow at the end, so WM_SHOWWINDOW and activation
  // come only after the creation messages.
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  w->parent = parent;
  w->owner = owner;
  w->instance = instance;
  // For a child the menu argument is its control id.
  w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
  w->extra.assign(cls->wnd_extra, 0);
  // A negative width or height is clamped to zero.
  w->rect = RECT{cs.x, cs.y, cs.x + std::max(0, cs.cx), cs.y + std::max(0, cs.cy)};
  // Linked and given a surface before WM_NCCREATE so the procedure already finds the window in
  // place.
  Link(w);
  if (!parent) AllocateSurface(w);
  HWND h = w->handle;

  // A procedure refusing WM_NCCREATE gets the window freed without WM_DESTROY.
  if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Window* again = FromHandle(h)) FreeUp(again);
    return nullptr;
  }
  if (!FromHandle(h)) return nullptr;
  RecalcClient(w, nullptr);
  // Returning -1 from WM_CREATE goes through the full DestroyWindow, unlike a refused WM_NCCREATE.
  if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // Any Send may destroy the window, so it is looked up by handle again after each one.
  if (!(w = OwnWindow(h))) return nullptr;
  RECT c = ClientRectOf(w);
  Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
  if (!(w = OwnWindow(h))) return nullptr;
  // The client origin in the parent's client coordinates (screen for top-level): rect.left 10 with
  // client.left 3 reports x as 13.
  POINT o{w->rect.left + w->client.left, w->rect.top + w->client.top};
  Send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  NotifyParents(h, WM_CREATE);
  if (!OwnWindow(h)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  return OwnWindow(h) ? h : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = OwnWindow(hwnd);
  // A window already being destroyed returns FALSE, so nested calls from procedures do not tear it
  // down twice.
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  NotifyParents(hwnd, WM_DESTROY);
  // Each later step returns TRUE if the window vanished meanwhile, since it is gone by then.
  if (!(w = OwnWindow(hwnd))) return TRUE;
  // Owned windows go first, as they would leave with their owner anyway.
  std::vector<HWND> owned;
  // Handles are collected first because each DestroyWindow changes top_levels.
  for (Window* top : WS().top_levels)
    if (top->owner == w) owned.push_back(top->handle);
  for (HWND o : owned)
    DestroyWindow(o);
  if (!(w = OwnWindow(hwnd))) return TRUE;
  // A visible window is hidden before WM_DESTROY, so the area it covered is exposed before the
  // teardown.
  if (w->style & WS_VISIBLE)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = OwnWindow(hwnd))) return TRUE;
  ForgetFocusFor(w);
  if (!(w = OwnWindow(hwnd))) return TRUE;
  SendDestroyDown(w);
  if (!(w = OwnWindow(hwnd))) return TRUE;
  FreeUp(w);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  // A foreign window counts as a window only while the backend can still describe it.
  if (w->foreign) return GetBackend().DescribeForeign(w->foreign).has_value();
  return w->alive;
}

HWND WINAPI SetParent(HWND child, HWND new_parent) {
  Window* w = OwnWindow(child);
  Window* p = new_parent ? OwnWindow(new_parent) : nullptr;
  // Only a window that already has a parent can be moved, and the new parent must be one of ours;
  // this never makes a window top-level.
  if (!w || !w->parent || (new_parent && !p) || !p) return nullptr;
  // Refuses the window itself or any of its descendants as the new parent, which would close the
  // parent chain into a loop.
  for (Window* a = p; a; a = a->parent)
    if (a == w) return nullptr;
  HWND old = w->parent->handle;
  InvalidateWindow(w->parent, nullptr, true, true);
  // The rect is not converted: its numbers now count in the new parent's client coordinates, and
  // Link puts the window last among its new siblings.
  Unlink(w);
  w->parent = p;
  Link(w);
  InvalidateWindow(w, nullptr, true, true);
  InvalidateFrame(w);
  return old;
}
