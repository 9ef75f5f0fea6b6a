// Ellipses, polylines and filled polygons. Fills sample pixel centres, so a shape covers
// the pixels whose centres lie inside it; outlines are one pixel wide.
#include <algorithm>
#include <cmath>
#include <vector>

#include "win32/gdi/stroke.h"

using namespace win32;

namespace {

// Inclusive x range [from, to] of the pixels of row y inside the ellipse inscribed in r;
// empty (from > to) outside it.
struct RowSpan {
  int from, to;
};

RowSpan EllipseRow(const RECT& r, int y) {
  if (y < r.top || y >= r.bottom) return RowSpan{1, 0};
  const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double t = (y + 0.5 - cy) / b;
  const double half = a * std::sqrt(std::max(0.0, 1.0 - t * t));
  return RowSpan{int(std::ceil(cx - half - 0.5)), int(std::floor(cx + half - 0.5))};
}

bool In(const RowSpan& s, int x) {
  return x >= s.from && x <= s.to;
}

// Where the polygon's edges cross the line through pixel centres of row y, with the
// direction of each crossing for the winding rule.
std::vector<std::pair<double, int>> Crossings(const POINT* pts, int n, double yc) {
  std::vector<std::pair<double, int>> xs;
  for (int i = 0; i < n; ++i) {
    const POINT a = pts[i], b = pts[(i + 1) % n];
    if (a.y == b.y) continue;
    const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    if (yc < lo || yc >= hi) continue;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    xs.push_back({a.x + (yc - a.y) * dx / dy, a.y < b.y ? 1 : -1});
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

void FillSpan(const DeviceContext& dc, int y, double xa, double xb, const Paint& paint) {
  const double limit = double(kCoordLimit);
  const int from = int(std::clamp(std::ceil(xa - 0.5), -limit, limit));
  const int to = int(std::clamp(std::ceil(xb - 0.5), -limit, limit));
  if (to > from) FillLogical(dc, RECT{from, y, to, y + 1}, paint);
}

void FillPolygon(const DeviceContext& dc, const POINT* pts, int n, const Paint& paint) {
  int top = pts[0].y, bottom = pts[0].y;
  for (int i = 1; i < n; ++i) {
    top = std::min<int>(top, pts[i].y);
    bottom = std::max<int>(bottom, pts[i].y);
  }
  const RECT visible = LogicalClipBounds(dc);
  top = std::max<int>(top, visible.top);
  bottom = std::min<int>(bottom, visible.bottom);
  for (int y = top; y < bottom; ++y) {
    const auto xs = Crossings(pts, n, y + 0.5);
    if (dc.state.poly_fill_mode == WINDING) {
      int winding = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        winding += xs[i].second;
        if (winding != 0) FillSpan(dc, y, xs[i].first, xs[i + 1].first, paint);
      }
    } else {
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        FillSpan(dc, y, xs[i].first, xs[i + 1].first, paint);
    }
  }
}

} // namespace

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  const RECT r = OrderedRect(left, top, right, bottom);
  if (RectEmpty(r)) return TRUE;
  Paint fill;
  const bool filled = SelectedBrushPaint(*dc, fill);
  const bool outlined = PenDraws(*dc);
  const uint32_t pen = outlined ? ColorToPixel(dc->state.pen->color) : 0;
  // Only rows and columns that can show are visited: the ellipse may be huge.
  const RECT visible = RectIntersect(r, LogicalClipBounds(*dc));
  for (int y = visible.top; y < visible.bottom; ++y) {
    const RowSpan above = EllipseRow(r, y - 1), row = EllipseRow(r, y),
                  below = EllipseRow(r, y + 1);
    const int from = std::max<int>(row.from, visible.left);
    const int to = std::min<int>(row.to, visible.right - 1);
    for (int x = from; x <= to; ++x) {
      // A pixel with a neighbour outside the ellipse belongs to the outline.
      const bool edge = !In(above, x) || !In(below, x) || !In(row, x - 1) || !In(row, x + 1);
      if (edge && outlined)
        FillLogical(*dc, RECT{x, y, x + 1, y + 1}, pen);
      else if (filled)
        FillLogical(*dc, RECT{x, y, x + 1, y + 1}, fill);
    }
  }
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  for (int i = 0; i + 1 < cpt; ++i)
    DrawLine(*dc, apt[i].x, apt[i].y, apt[i + 1].x, apt[i + 1].y);
  return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  Paint fill;
  if (SelectedBrushPaint(*dc, fill)) FillPolygon(*dc, apt, cpt, fill);
  for (int i = 0; i < cpt; ++i) {
    const POINT a = apt[i], b = apt[(i + 1) % cpt];
    DrawLine(*dc, a.x, a.y, b.x, b.y);
  }
  return TRUE;
}

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  const int old = dc->state.poly_fill_mode;
  dc->state.poly_fill_mode = mode;
  return old;
}

int WINAPI GetPolyFillMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->state.poly_fill_mode : 0;
}
