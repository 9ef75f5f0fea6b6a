// Moving the pixels of a window's client area, as a scrolling view does.
#include <algorithm>
#include <cstring>
#include <vector>

#include <wingdi.h>

#include "win32/core/gdi_geometry.h"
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

// Moves the client pixels that land in `dest` (client coordinates) from dx, dy away, in
// place: rows are taken in the direction of the move, and the pieces of a row likewise, so
// that nothing is overwritten before it has been read.
void MovePixels(Window* w, const Region& dest, int dx, int dy) {
  Window* top = TopLevelOf(w);
  if (!top->surface || dest.Empty()) return;
  PixelBuffer& buf = top->surface->buffer;
  POINT o = OffsetInSurface(w);
  o.x += w->client.left;
  o.y += w->client.top;
  RECT b = dest.Bounds();
  std::vector<RECT> pieces;
  for (int i = 0; i < b.bottom - b.top; ++i) {
    int y = dy > 0 ? b.bottom - 1 - i : b.top + i;
    pieces.clear();
    for (const RECT& r : dest.Rects())
      if (y >= r.top && y < r.bottom) pieces.push_back(r);
    std::sort(pieces.begin(), pieces.end(), [dx](const RECT& a, const RECT& c) {
      return dx > 0 ? a.left > c.left : a.left < c.left;
    });
    for (const RECT& r : pieces)
      std::memmove(buf.Row(o.y + y) + (o.x + r.left), buf.Row(o.y + y - dy) + (o.x + r.left - dx),
                   sizeof(uint32_t) * (r.right - r.left));
  }
  Region touched = dest;
  touched.Offset(o.x, o.y);
  top->surface->dirty.Add(touched);
  PresentDirty(top);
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

  MovePixels(w, dest, dx, dy);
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
