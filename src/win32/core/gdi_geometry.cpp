/*
 * Builds clamped, normalised rectangles, trims regions to the coordinate space and classifies a
 * region by how many rectangles it holds.
 */
#include "win32/core/gdi_geometry.h"

#include <algorithm>

#include "wingdi.h"

namespace win32 {

RECT OrderedRect(long long left, long long top, long long right, long long bottom) {
  return RECT{ClampCoord(std::min(left, right)), ClampCoord(std::min(top, bottom)),
              ClampCoord(std::max(left, right)), ClampCoord(std::max(top, bottom))};
}

void ClampToCoordSpace(Region& r) {
  const int limit = int(kCoordLimit);
  r.Intersect(RECT{-limit, -limit, limit, limit});
}

int RegionKind(const Region& r) {
  if (r.Empty()) return NULLREGION;
  // Judged by rectangle count alone, so two touching pieces that together form one rectangle still
  // report COMPLEXREGION.
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace win32
