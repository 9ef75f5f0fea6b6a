#include "win32/core/pixel_move.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {

void MovePixels(const PixelBuffer& buf, const Region& dest, int dx, int dy) {
  if (dest.Empty()) return;
  // The pieces are put in the order of the move once: each row then takes those it crosses
  // in that order, with no work of its own beyond the copies.
  std::vector<RECT> pieces = dest.Rects();
  std::sort(pieces.begin(), pieces.end(), [dx](const RECT& a, const RECT& c) {
    return dx > 0 ? a.left > c.left : a.left < c.left;
  });
  RECT b = dest.Bounds();
  for (int i = 0; i < b.bottom - b.top; ++i) {
    int y = dy > 0 ? b.bottom - 1 - i : b.top + i;
    uint32_t* to = buf.Row(y);
    const uint32_t* from = buf.Row(y - dy);
    for (const RECT& r : pieces)
      if (y >= r.top && y < r.bottom)
        std::memmove(to + r.left, from + (r.left - dx), sizeof(uint32_t) * (r.right - r.left));
  }
}

} // namespace win32
