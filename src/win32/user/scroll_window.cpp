// Moving the pixels of a window's client area, as a scrolling view does.
#include <wingdi.h>

#include "win32/core/gdi_geometry.h"
#include "win32/core/pixel_move.h"
#include "win32/user/window.h"

namespace win32 {

namespace {

// Parts still waiting to be painted travel with the pixels inside the scrolled area.
void MoveUpdate(Window* w, const RECT& area, int dx, int dy) {
  Region inside = w->update;
  inside.Intersect(area);
  if (inside.Empty()) return;
  w->update.Subtract(area);
  inside.Offset(dx, dy);
  inside.Intersect(area);
  w->update.Add(inside);
}

// Moves the client pixels that land in `dest` (client coordinates) from dx, dy away, on the
// display as well: what it shows is first brought level with the back buffer, so that it may
// move its own copy instead of being sent every moved pixel again.
void MoveClientPixels(Window* w, const Region& dest, int dx, int dy) {
  Window* top = TopLevelOf(w);
  if (!top->surface || dest.Empty()) return;
  POINT o = OffsetInSurface(w);
  Region moved = dest;
  moved.Offset(o.x + w->client.left, o.y + w->client.top);
  PresentPending(top);
  MovePixels(top->surface->buffer, moved, dx, dy);
  GetBackend().MovePresented(top->surface->id, top->surface->buffer, moved, dx, dy);
}

} // namespace

} // namespace win32

using namespace win32;

int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip,
                          HRGN update_rgn, LPRECT update_rect, UINT flags) {
  Window* w = OwnWindow(hwnd);
  if (!w) return ERROR;
  RECT client = ClientRectOf(w);
  RECT area = scroll ? RectIntersect(*scroll, client) : client;
  if (clip) area = RectIntersect(area, *clip);
  Region vis = VisibleRegion(w, false);
  vis.Offset(-w->client.left, -w->client.top);
  Region source = vis;
  source.Intersect(area);
  Region dest = source;
  dest.Offset(dx, dy);
  dest.Intersect(area);
  dest.Intersect(vis);

  MoveClientPixels(w, dest, dx, dy);
  MoveUpdate(w, area, dx, dy);

  Region uncovered(area);
  uncovered.Intersect(vis);
  uncovered.Subtract(dest);
  if (flags & SW_SCROLLCHILDREN) {
    for (Window* c : w->children) {
      if (scroll && RectEmpty(RectIntersect(c->rect, *scroll))) continue;
      c->rect = RectOffset(c->rect, dx, dy);
      InvalidateFrame(c);
      InvalidateWindow(c, nullptr, true, true);
    }
  }
  if (flags & SW_INVALIDATE) InvalidateWindow(w, &uncovered, (flags & SW_ERASE) != 0, false);
  if (update_rect) *update_rect = uncovered.Bounds();
  if (update_rgn) {
    SetRectRgn(update_rgn, 0, 0, 0, 0);
    for (const RECT& r : uncovered.Rects()) {
      HRGN part = CreateRectRgnIndirect(&r);
      CombineRgn(update_rgn, update_rgn, part, RGN_OR);
      DeleteObject(part);
    }
  }
  return RegionKind(uncovered);
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
