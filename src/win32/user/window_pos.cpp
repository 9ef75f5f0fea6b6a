// Moving, sizing, showing and stacking windows.
#include <algorithm>

#include "win32/user/accessibility.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

void Restack(Window* w, HWND after) {
  // A top-level window is raised through RaiseTop so the windows it owns come along; the topmost
  // variants act like HWND_TOP.
  if (!w->parent && (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)) {
    RaiseTop(w);
    return;
  }
  auto& list = w->parent ? w->parent->children : WS().top_levels;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(list.begin(), w);
  } else if (after == HWND_BOTTOM) {
    list.push_back(w);
  } else {
    // Lists run topmost first, so placing after a sibling means just below it, at it + 1; an
    // unknown handle puts the window at the bottom.
    auto it =
        std::find_if(list.begin(), list.end(), [after](Window* s) { return s->handle == after; });
    list.insert(it == list.end() ? list.end() : it + 1, w);
  }
  if (!w->parent && w->surface) GetBackend().RaiseSurface(w->surface->id);
}

// What the parent must repaint where a child used to be.
void ExposeParent(Window* w, const RECT& old_rect) {
  if (!w->parent) return;
  Window* p = w->parent;
  // old_rect is in the parent's client coordinates, the same coordinates as the parent's update
  // region.
  Region r(old_rect);
  InvalidateWindow(p, &r, true, false);
}

} // namespace

} // namespace win32

using namespace win32;

namespace win32 {

namespace {

// What a window looked like before a SetWindowPos changed it.
struct Before {
  RECT rect;
  RECT client;
  bool visible;
};

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

bool SameOrigin(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top;
}

void UpdateSurface(Window* w, const Before& before, UINT flags) {
  if (!w->surface) return;
  Backend& b = GetBackend();
  // The back buffer is resized first; the backend then gets the new rectangle whenever size or
  // origin changed.
  bool sized = !SameSize(before.rect, w->rect);
  if (sized) ResizeSurface(w);
  if (sized || !SameOrigin(before.rect, w->rect)) b.MoveSurface(w->surface->id, w->rect);
  if (flags & SWP_SHOWWINDOW) b.ShowSurface(w->surface->id, true);
  if (flags & SWP_HIDEWINDOW) b.ShowSurface(w->surface->id, false);
}

// A top-level window moves with its pixels; everything else is painted again.
void Repaint(Window* w, const Before& before, UINT flags) {
  if (flags & SWP_NOREDRAW) return;
  bool visible = IsVisibleChain(w);
  bool moved = !SameOrigin(before.rect, w->rect), sized = !SameSize(before.rect, w->rect);
  bool client_changed =
      !SameOrigin(before.client, w->client) || !SameSize(before.client, w->client);
  // The parent repaints the old area when a visible window hides, or when a child moves or
  // resizes; a top-level window only moved keeps its pixels on its surface.
  if (before.visible && (!visible || (w->parent && (moved || sized)))) ExposeParent(w, before.rect);
  // The window itself is repainted, frame, client and children, when it becomes visible, changes
  // size, frame or client layout, or is a child that moved.
  bool redraw = visible && (!before.visible || sized || (flags & SWP_FRAMECHANGED) ||
                            client_changed || (w->parent && moved));
  if (!redraw) return;
  InvalidateFrame(w);
  InvalidateWindow(w, nullptr, true, true);
}

WINDOWPOS Done(const Window* w, const Before& before, WINDOWPOS wp) {
  wp.x = w->rect.left;
  wp.y = w->rect.top;
  wp.cx = w->rect.right - w->rect.left;
  wp.cy = w->rect.bottom - w->rect.top;
  // SWP_NOCLIENTMOVE is set only when neither the client offset nor the window origin changed, so
  // a plain move of the window clears it.
  bool client_moved = !SameOrigin(before.client, w->client) || !SameOrigin(before.rect, w->rect);
  if (!client_moved) wp.flags |= SWP_NOCLIENTMOVE;
  if (SameSize(before.client, w->client)) wp.flags |= SWP_NOCLIENTSIZE;
  return wp;
}

} // namespace

} // namespace win32

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insert_after, x, y, cx, cy, flags};
  // Current values fill in what the flags keep, so WM_WINDOWPOSCHANGING sees the real position and
  // size.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    // The procedure may rewrite wp; from here on its values and flags, not the arguments, are
    // applied.
    Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = OwnWindow(hwnd))) return FALSE;
  }
  // The snapshot is taken after WM_WINDOWPOSCHANGING, so it describes the window as it stands just
  // before the change.
  Before before{w->rect, w->client, IsVisibleChain(w)};
  w->rect = RECT{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  bool geometry = !SameOrigin(before.rect, w->rect) || !SameSize(before.rect, w->rect);
  // The client area is recalculated only when the rectangle or the frame changed; an unchanged
  // call keeps the client rect as it is.
  if (geometry || (wp.flags & SWP_FRAMECHANGED)) {
    RecalcClient(w, &wp);
    if (!(w = OwnWindow(hwnd))) return FALSE;
  }
  if (!(wp.flags & SWP_NOZORDER)) Restack(w, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // Accessibility hears of a change only when the visibility of the whole chain flips, such as a
  // visible child of a visible parent being hidden.
  if (IsVisibleChain(w) != before.visible)
    NotifyAccessible({before.visible ? AccEventKind::kHidden : AccEventKind::kShown, {hwnd, 0}});
  UpdateSurface(w, before, wp.flags);
  Repaint(w, before, wp.flags);

  WINDOWPOS done = Done(w, before, wp);
  Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  if (!(w = OwnWindow(hwnd))) return TRUE;
  // Only a top-level window shown without SWP_NOACTIVATE is activated, and only after
  // WM_WINDOWPOSCHANGED.
  if (!w->parent && (wp.flags & SWP_SHOWWINDOW) && !(wp.flags & SWP_NOACTIVATE))
    Activate(w, WA_ACTIVE);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->foreign) return GetBackend().ShowForeign(w->foreign, cmd);
  if (!w->alive || w == WS().Desktop()) return FALSE;
  bool was = (w->style & WS_VISIBLE) != 0;
  // Hiding a hidden window sends nothing and returns FALSE; the result is always the visibility
  // before the call.
  if (cmd == SW_HIDE) {
    if (!was) return FALSE;
    Send(w, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = OwnWindow(hwnd))) return TRUE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = OwnWindow(hwnd))) ForgetFocusFor(w);
    return TRUE;
  }
  // Child windows never activate; every command other than SW_HIDE shows the window as it is, with
  // no minimizing or maximizing.
  bool activate = !(cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE) &&
                  !(w->style & WS_CHILD);
  // Without activation the Z order is left alone too.
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
  if (!was) {
    Send(w, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = OwnWindow(hwnd))) return FALSE;
    // A child being shown keeps its place among its siblings.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                 flags | SWP_SHOWWINDOW | ((w->style & WS_CHILD) ? SWP_NOZORDER : 0));
  } else if (activate) {
    // An already visible window is raised and activated again when activation is wanted, and left
    // untouched otherwise.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    if ((w = OwnWindow(hwnd))) Activate(w, WA_ACTIVE);
  }
  return was ? TRUE : FALSE;
}

namespace win32 {

// The deepest visible, enabled window of ours whose window rectangle holds the point.
Window* WindowAt(POINT screen) {
  for (Window* top : WS().top_levels) {
    // The first top-level window in Z order that holds the point wins, even if the point lies on
    // its frame; its own disabled state is not checked.
    if (!(top->style & WS_VISIBLE) || !RectContains(top->rect, screen.x, screen.y)) continue;
    Window* w = top;
    for (bool deeper = true; deeper;) {
      deeper = false;
      POINT o = ClientOriginOf(w);
      RECT client = RectOffset(ClientRectOf(w), o.x, o.y);
      // Descent goes only through the client area: a point on a window's frame stops at that
      // window.
      if (!RectContains(client, screen.x, screen.y)) break;
      for (Window* c : w->children) {
        // Hidden and disabled children are skipped, so the point falls to their parent; the first
        // match in the list is the topmost.
        if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        if (RectContains(ScreenRectOf(c), screen.x, screen.y)) {
          w = c;
          deeper = true;
          break;
        }
      }
    }
    return w;
  }
  return nullptr;
}

} // namespace win32

HWND WINAPI WindowFromPoint(POINT pt) {
  Window* w = WindowAt(pt);
  return w ? w->handle : nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
  Window* p = OwnWindow(parent);
  if (!p) return nullptr;
  // pt is in the parent's client coordinates, as are the children's rects; unlike WindowAt, hidden
  // and disabled children count, the parent is returned when no child holds the point and null
  // outside the client area.
  if (!RectContains(ClientRectOf(p), pt.x, pt.y)) return nullptr;
  for (Window* c : p->children)
    if (RectContains(c->rect, pt.x, pt.y)) return c->handle;
  return parent;
}
