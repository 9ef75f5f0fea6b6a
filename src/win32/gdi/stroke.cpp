#include "win32/gdi/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "win32/gdi/raster.h"

namespace win32 {

static void FillTarget(const DeviceContext& dc, const RECT& target, const Paint& paint) {
  ForEachClipped(dc, target, [&](const RECT& r) { FillPixels(dc.Target(), r, paint); });
}

void FillLogical(const DeviceContext& dc, const RECT& logical, const Paint& paint) {
  FillTarget(dc, dc.ToTarget(logical), paint);
}

RECT LogicalClipBounds(const DeviceContext& dc) {
  return RectOffset(dc.ClipBounds(), -(dc.Origin().x + dc.state.viewport_org.x),
                    -(dc.Origin().y + dc.state.viewport_org.y));
}

bool PenDraws(const DeviceContext& dc) {
  return dc.state.pen && dc.state.pen->style != PS_NULL;
}

// Plots a pen stroke square of the pen's width centred on logical (x, y).
static void Stamp(const DeviceContext& dc, int x, int y, uint32_t pixel, int width) {
  if (width <= 1) {
    POINT t = dc.ToTarget(x, y);
    if (dc.CanDrawAt(t)) dc.Target().At(t.x, t.y) = pixel;
    return;
  }
  const int lo = width / 2;
  FillLogical(dc, RECT{x - lo, y - lo, x - lo + width, y - lo + width}, pixel);
}

namespace {

// Cuts a long line down to the part near `box` (Liang-Barsky); false if it misses it.
bool ClipLong(const RECT& box, int& x0, int& y0, int& x1, int& y1, bool& keep_end) {
  const double dx = double(x1) - x0, dy = double(y1) - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {double(x0) - box.left, double(box.right) - x0, double(y0) - box.top,
                       double(box.bottom) - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  keep_end = t1 < 1; // the true last point lies beyond, so this one is drawn
  const int nx0 = int(std::lround(x0 + t0 * dx)), ny0 = int(std::lround(y0 + t0 * dy));
  x1 = int(std::lround(x0 + t1 * dx));
  y1 = int(std::lround(y0 + t1 * dy));
  x0 = nx0;
  y0 = ny0;
  return true;
}

} // namespace

void DrawLine(const DeviceContext& dc, int x0, int y0, int x1, int y1) {
  if (!PenDraws(dc)) return;
  const uint32_t pixel = ColorToPixel(dc.state.pen->color);
  const int width = dc.state.pen->width;
  x0 = ClampCoord(x0), y0 = ClampCoord(y0), x1 = ClampCoord(x1), y1 = ClampCoord(y1);
  if (width <= 1 && (y0 == y1 || x0 == x1)) {
    RECT r = y0 == y1 ? (x1 >= x0 ? RECT{x0, y0, x1, y0 + 1} : RECT{x1 + 1, y0, x0 + 1, y0 + 1})
                      : (y1 >= y0 ? RECT{x0, y0, x0 + 1, y1} : RECT{x0, y1 + 1, x0 + 1, y0 + 1});
    FillLogical(dc, r, pixel);
    return;
  }
  // A line far longer than the drawable area is first cut to it, so that walking it
  // pixel by pixel stays cheap; ordinary lines keep their exact pixels.
  RECT box = LogicalClipBounds(dc);
  box = RECT{box.left - width, box.top - width, box.right + width, box.bottom + width};
  bool keep_end = false;
  const long long length = std::max(std::llabs((long long)x1 - x0), std::llabs((long long)y1 - y0));
  if (length > 2LL * ((box.right - box.left) + (box.bottom - box.top)) + 64 &&
      !ClipLong(box, x0, y0, x1, y1, keep_end))
    return;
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
  if (keep_end) Stamp(dc, x1, y1, pixel, width);
}

} // namespace win32
