#include "win32/gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {
namespace {

constexpr uint32_t kColorMask = 0x00FFFFFF;

// Evaluates any of the 256 operations from its truth table: each set bit i adds the
// minterm where pattern, source and destination have bits (i & 4, i & 2, i & 1).
uint32_t EvalRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1u << i))) continue;
    out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return out & kColorMask;
}

void RopRow(uint32_t* d, const uint32_t* s, int n, uint32_t p, uint8_t code) {
  switch (code) {
  case 0xCC:
    std::memmove(d, s, size_t(n) * 4);
    return;
  case 0x88:
    for (int i = 0; i < n; ++i)
      d[i] &= s[i];
    return;
  case 0xEE:
    for (int i = 0; i < n; ++i)
      d[i] |= s[i];
    return;
  case 0x66:
    for (int i = 0; i < n; ++i)
      d[i] ^= s[i];
    return;
  case 0x33:
    for (int i = 0; i < n; ++i)
      d[i] = ~s[i] & kColorMask;
    return;
  case 0xF0:
    std::fill(d, d + n, p);
    return;
  case 0x5A:
    for (int i = 0; i < n; ++i)
      d[i] ^= p;
    return;
  case 0x55:
    for (int i = 0; i < n; ++i)
      d[i] ^= kColorMask;
    return;
  case 0x00:
    std::fill(d, d + n, 0u);
    return;
  case 0xFF:
    std::fill(d, d + n, kColorMask);
    return;
  case 0xAA:
    return;
  default:
    for (int i = 0; i < n; ++i)
      d[i] = EvalRop(code, p, s ? s[i] : 0, d[i]);
  }
}

// One row of a tiled pattern: the pattern changes from pixel to pixel, and a see-through
// pattern pixel leaves its destination alone.
void TiledRopRow(uint32_t* d, const uint32_t* s, int n, const Paint& pattern, int x, int y,
                 uint8_t code) {
  const uint32_t* tile_row = pattern.Row(y);
  int tx = pattern.Column(x);
  if (code == 0xF0 && !pattern.see_through) {
    // A plain copy of the pattern: runs of the tile row, one tile width at a time.
    for (int i = 0; i < n; tx = 0) {
      const int run = std::min(n - i, pattern.width - tx);
      std::memcpy(d + i, tile_row + tx, size_t(run) * 4);
      i += run;
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const uint32_t p = tile_row[tx];
    if (++tx == pattern.width) tx = 0;
    if (p & kSeeThrough) continue;
    d[i] = ApplyRop(code, p, s ? s[i] : 0, d[i]);
  }
}

void AnyRopRow(uint32_t* d, const uint32_t* s, int n, const Paint& pattern, int x, int y,
               uint8_t code) {
  if (pattern.Tiled() && RopUsesPattern(code))
    TiledRopRow(d, s, n, pattern, x, y, code);
  else
    RopRow(d, s, n, pattern.solid, code);
}

} // namespace

uint32_t ApplyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
  case 0xCC:
    return s;
  case 0x88:
    return d & s;
  case 0xF0:
    return p;
  case 0x5A:
    return p ^ d;
  default:
    return EvalRop(code, p, s, d);
  }
}

bool RopUsesSource(uint8_t code) {
  return ((code >> 2) & 0x33) != (code & 0x33);
}
bool RopUsesPattern(uint8_t code) {
  return ((code >> 4) & 0x0F) != (code & 0x0F);
}

void FillPixels(const PixelBuffer& buf, const RECT& r, const Paint& paint) {
  if (paint.Tiled()) {
    RopBlit(buf, r, nullptr, 0, 0, paint, 0xF0);
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = buf.Row(y);
    std::fill(row + r.left, row + r.right, paint.solid);
  }
}

void RopBlit(const PixelBuffer& dst, const RECT& r, const PixelBuffer* src, int sx, int sy,
             const Paint& pattern, uint8_t code) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (!src) {
    for (int y = r.top; y < r.bottom; ++y)
      AnyRopRow(dst.Row(y) + r.left, nullptr, w, pattern, r.left, y, code);
    return;
  }
  // Walk rows bottom-up when the source lies below in the same memory, so no source row
  // is overwritten before it is read; memmove handles the overlap within a row.
  const bool same_memory = src->bits == dst.bits && src->stride == dst.stride;
  const bool upward = same_memory && sy < r.top;
  std::vector<uint32_t> scratch;
  const bool need_scratch = same_memory && sy == r.top && code != 0xCC;
  if (need_scratch) scratch.resize(size_t(w));
  for (int i = 0; i < h; ++i) {
    const int k = upward ? h - 1 - i : i;
    uint32_t* d = dst.Row(r.top + k) + r.left;
    const uint32_t* s = src->Row(sy + k) + sx;
    if (need_scratch) {
      std::memcpy(scratch.data(), s, size_t(w) * 4);
      s = scratch.data();
    }
    AnyRopRow(d, s, w, pattern, r.left, r.top + k, code);
  }
}

} // namespace win32
