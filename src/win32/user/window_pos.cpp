// Moving, sizing, showing and stacking windows.
#include <algorithm>

#include "win32/user/window.h"

namespace win32 {

namespace {

void Restack(Window* w, HWND after) {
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
  Region r(old_rect);
  InvalidateWindow(p, &r, true, false);
}

} // namespace

} // namespace win32

using namespace win32;

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = OwnWindow(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insert_after, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = OwnWindow(hwnd))) return FALSE;
  }
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  RECT old_rect = w->rect;
  RECT old_client = w->client;
  bool was_visible = IsVisibleChain(w);
  RECT new_rect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
  bool sized = (new_rect.right - new_rect.left) != (old_rect.right - old_rect.left) ||
               (new_rect.bottom - new_rect.top) != (old_rect.bottom - old_rect.top);
  bool frame = (wp.flags & SWP_FRAMECHANGED) != 0;

  w->rect = new_rect;
  if (moved || sized || frame) {
    RecalcClient(w, &wp);
    if (!(w = OwnWindow(hwnd))) return FALSE;
  }
  if (!(wp.flags & SWP_NOZORDER)) Restack(w, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;

  if (w->surface) {
    Backend& b = GetBackend();
    if (sized) ResizeSurface(w);
    if (moved || sized) b.MoveSurface(w->surface->id, w->rect);
    if (wp.flags & SWP_SHOWWINDOW) b.ShowSurface(w->surface->id, true);
    if (wp.flags & SWP_HIDEWINDOW) b.ShowSurface(w->surface->id, false);
  }
  bool visible = IsVisibleChain(w);
  bool client_changed = old_client.left != w->client.left || old_client.top != w->client.top ||
                        old_client.right != w->client.right ||
                        old_client.bottom != w->client.bottom;
  if (!(wp.flags & SWP_NOREDRAW)) {
    if (was_visible && (!visible || (w->parent && (moved || sized)))) ExposeParent(w, old_rect);
    bool redraw_self =
        visible && (!was_visible || sized || frame || client_changed || (w->parent && moved));
    if (redraw_self) {
      InvalidateFrame(w);
      InvalidateWindow(w, nullptr, true, true);
    }
  }

  WINDOWPOS done = wp;
  done.x = w->rect.left;
  done.y = w->rect.top;
  done.cx = w->rect.right - w->rect.left;
  done.cy = w->rect.bottom - w->rect.top;
  bool client_moved =
      !(old_client.left == w->client.left && old_client.top == w->client.top) || moved;
  bool client_sized = (old_client.right - old_client.left) != (w->client.right - w->client.left) ||
                      (old_client.bottom - old_client.top) != (w->client.bottom - w->client.top);
  if (!client_moved) done.flags |= SWP_NOCLIENTMOVE;
  if (!client_sized) done.flags |= SWP_NOCLIENTSIZE;
  Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  if (!(w = OwnWindow(hwnd))) return TRUE;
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
  if (cmd == SW_HIDE) {
    if (!was) return FALSE;
    Send(w, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = OwnWindow(hwnd))) return TRUE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = OwnWindow(hwnd))) ForgetFocusFor(w);
    return TRUE;
  }
  bool activate = !(cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE) &&
                  !(w->style & WS_CHILD);
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
  if (!was) {
    Send(w, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = OwnWindow(hwnd))) return FALSE;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                 flags | SWP_SHOWWINDOW | ((w->style & WS_CHILD) ? SWP_NOZORDER : 0));
  } else if (activate) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    if ((w = OwnWindow(hwnd))) Activate(w, WA_ACTIVE);
  }
  return was ? TRUE : FALSE;
}

namespace win32 {

// The deepest visible, enabled window of ours whose window rectangle holds the point.
Window* WindowAt(POINT screen) {
  for (Window* top : WS().top_levels) {
    if (!(top->style & WS_VISIBLE) || !RectContains(top->rect, screen.x, screen.y)) continue;
    Window* w = top;
    for (bool deeper = true; deeper;) {
      deeper = false;
      POINT o = ClientOriginOf(w);
      RECT client = RectOffset(ClientRectOf(w), o.x, o.y);
      if (!RectContains(client, screen.x, screen.y)) break;
      for (Window* c : w->children) {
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
  if (!RectContains(ClientRectOf(p), pt.x, pt.y)) return nullptr;
  for (Window* c : p->children)
    if (RectContains(c->rect, pt.x, pt.y)) return c->handle;
  return parent;
}
