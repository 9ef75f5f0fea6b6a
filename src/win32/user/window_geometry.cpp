// Where windows lie: screen and client rectangles, the chains of visibility and enabling,
// and the API's rectangle and point conversions.
#include "win32/user/nc_layout.h"
#include "win32/user/window.h"

namespace win32 {

Window* TopLevelOf(Window* w) {
  while (w && w->parent)
    w = w->parent;
  return w;
}

RECT ScreenRectOf(const Window* w) {
  // A top-level rect is already on screen; a child's is shifted by its parent's client origin,
  // recursing up: a top-level at (100,50) with client offset (4,24) puts a child's (10,10) at
  // (114,84).
  if (!w->parent) return w->rect;
  POINT o = ClientOriginOf(w->parent);
  return RectOffset(w->rect, o.x, o.y);
}

POINT ClientOriginOf(const Window* w) {
  RECT r = ScreenRectOf(w);
  return POINT{r.left + w->client.left, r.top + w->client.top};
}

RECT ClientRectOf(const Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

POINT OffsetInSurface(const Window* w) {
  const Window* top = w;
  while (top->parent)
    top = top->parent;
  // Measured from the top-level's window rectangle, not its client area, because the surface holds
  // the frame too: the child above sits at (14,34) in the buffer.
  RECT mine = ScreenRectOf(w);
  return POINT{mine.left - top->rect.left, mine.top - top->rect.top};
}

bool IsVisibleChain(const Window* w) {
  // A window counts as visible only when it and every ancestor carry WS_VISIBLE; one hidden
  // ancestor hides it.
  for (; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

bool IsEnabledChain(const Window* w) {
  for (; w; w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return true;
}

} // namespace win32

using namespace win32;

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return FALSE;
  // The desktop spans the screen from (0,0); a foreign window reports no rectangle.
  if (w == WS().Desktop()) {
    SIZE s = GetBackend().ScreenSize();
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
  }
  if (w->foreign) return FALSE;
  *rect = ScreenRectOf(w);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return FALSE;
  if (w == WS().Desktop()) return GetWindowRect(hwnd, rect);
  if (w->foreign) return FALSE;
  *rect = ClientRectOf(w);
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT pt) {
  Window* w = OwnWindow(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientOriginOf(w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT pt) {
  Window* w = OwnWindow(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientOriginOf(w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  POINT a{0, 0}, b{0, 0};
  // A null or unknown handle on either side counts as the screen, origin (0,0).
  if (Window* w = OwnWindow(from)) a = ClientOriginOf(w);
  if (Window* w = OwnWindow(to)) b = ClientOriginOf(w);
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  // The low word is dx and the high word dy: mapping from a client origin at (114,84) to the
  // screen adds 114 and 84 to each point and returns them packed.
  return MAKELONG(dx, dy);
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (!rect) return FALSE;
  // The menu flag is ignored; only the frame insets for the style and child bit widen the
  // rectangle.
  RECT in = FrameInsets(style, ex_style, (style & WS_CHILD) != 0);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}
