#include "win32/core/pixel_move.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {

void MovePixels(const PixelBuffer& buf, const Region& dest, int dx, int dy) {
  if (dest.Empty()) return;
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
      std::memmove(buf.Row(y) + r.left, buf.Row(y - dy) + (r.left - dx),
                   sizeof(uint32_t) * (r.right - r.left));
  }
}

} // namespace win32
