// Rectangles and regions in GDI's terms, shared by the GDI and the window manager: the
// coordinate space drawing works in, and the kind of region the classic calls report.
#pragma once

#include "win32/core/region.h"
#include "windef.h"

namespace win32 {

// Coordinates are held within 27 bits, as on the classic system, so that adding an
// origin or a width to them can never overflow.
constexpr long long kCoordLimit = 1LL << 27;
inline int ClampCoord(long long v) {
  return int(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v);
}

// Normalises a rectangle so that left <= right and top <= bottom, clamping coordinates.
RECT OrderedRect(long long left, long long top, long long right, long long bottom);
// The rectangle of a width and height from (x, y), clamped and normalised.
inline RECT SizedRect(int x, int y, int w, int h) {
  return OrderedRect(x, y, (long long)x + w, (long long)y + h);
}

// Cuts away whatever an offset pushed outside the coordinate space.
void ClampToCoordSpace(Region& r);

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const Region& r);

} // namespace win32
