#include "win32/gdi/stroke.h"

#include <cstdlib>

#include "win32/gdi/raster.h"

namespace win32 {

static void FillTarget(const DeviceContext& dc, const RECT& target, uint32_t pixel) {
  ForEachClipped(dc, target, [&](const RECT& r) { FillPixels(dc.target, r, pixel); });
}

void FillLogical(const DeviceContext& dc, const RECT& logical, uint32_t pixel) {
  FillTarget(dc, dc.ToTarget(logical), pixel);
}

bool Visible(const DeviceContext& dc, int tx, int ty) {
  for (const RECT& c : dc.clipRects)
    if (RectContains(c, tx, ty)) return true;
  return false;
}

bool PenDraws(const DeviceContext& dc) {
  return dc.state.pen && dc.state.pen->style != PS_NULL;
}

// Plots a pen stroke square of the pen's width centred on logical (x, y).
static void Stamp(const DeviceContext& dc, int x, int y, uint32_t pixel, int width) {
  if (width <= 1) {
    POINT t = dc.ToTarget(x, y);
    if (Visible(dc, t.x, t.y)) dc.target.At(t.x, t.y) = pixel;
    return;
  }
  const int lo = width / 2;
  FillLogical(dc, RECT{x - lo, y - lo, x - lo + width, y - lo + width}, pixel);
}

// Draws from (x0, y0) towards (x1, y1), leaving out the last point as GDI does.
void DrawLine(const DeviceContext& dc, int x0, int y0, int x1, int y1) {
  if (!PenDraws(dc)) return;
  const uint32_t pixel = ColorToPixel(dc.state.pen->color);
  const int width = dc.state.pen->width;
  if (width <= 1 && (y0 == y1 || x0 == x1)) {
    RECT r = y0 == y1 ? (x1 >= x0 ? RECT{x0, y0, x1, y0 + 1} : RECT{x1 + 1, y0, x0 + 1, y0 + 1})
                      : (y1 >= y0 ? RECT{x0, y0, x0 + 1, y1} : RECT{x0, y1 + 1, x0 + 1, y0 + 1});
    FillLogical(dc, r, pixel);
    return;
  }
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    Stamp(dc, x, y, pixel, width);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

} // namespace win32
