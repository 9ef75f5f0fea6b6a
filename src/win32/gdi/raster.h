// Pixel loops over a 32-bit buffer. Every rectangle here is in buffer coordinates and
// already clipped to the buffer; callers split their work by clip rectangles first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win32/core/pixel_buffer.h"
#include "windef.h"

namespace win32 {

// Truth-table byte of a ternary raster operation.
inline uint8_t RopCode(DWORD rop) {
  return uint8_t((rop >> 16) & 0xFF);
}
bool RopUsesSource(uint8_t code);
bool RopUsesPattern(uint8_t code);

// One pixel of a raster operation over pattern p, source s and destination d.
uint32_t ApplyRop(uint8_t code, uint32_t p, uint32_t s, uint32_t d);

// A tile pixel with this bit set lets the destination show through (a hatch's gaps when
// the background mode is transparent).
constexpr uint32_t kSeeThrough = 0x01000000;

// What a brush lays down: one colour, or a tile of pixels that repeats across the target
// from `origin` (target coordinates), so two fills side by side join without a seam.
struct Paint {
  Paint() = default;
  Paint(uint32_t pixel) : solid(pixel) {} // NOLINT: a colour is the plainest paint
  bool Tiled() const { return tile != nullptr; }
  // The tile's column for target column x, and its row for target row y.
  int Column(int x) const { return Wrap(x - origin.x, width); }
  const uint32_t* Row(int y) const {
    return tile->data() + size_t(Wrap(y - origin.y, height)) * size_t(width);
  }
  // The paint at target pixel (x, y).
  uint32_t At(int x, int y) const { return Tiled() ? Row(y)[Column(x)] : solid; }

  uint32_t solid = 0;
  // width x height, row 0 on top; shared with the brush when its colours are its own
  std::shared_ptr<const std::vector<uint32_t>> tile;
  int width = 0, height = 0;
  POINT origin{0, 0};
  bool see_through = false; // some tile pixels have kSeeThrough

private:
  static int Wrap(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
  }
};

void FillPixels(const PixelBuffer& buf, const RECT& r, const Paint& paint);

// dst(r) = op(pattern, src, dst), where the source pixel of r's top-left corner is at
// (sx, sy) in src and the pattern is the paint at each target pixel. src may be the same
// buffer as dst, overlapping included.
void RopBlit(const PixelBuffer& dst, const RECT& r, const PixelBuffer* src, int sx, int sy,
             const Paint& pattern, uint8_t code);

} // namespace win32
