// Pixel loops over a 32-bit buffer. Every rectangle here is in buffer coordinates and
// already clipped to the buffer; callers split their work by clip rectangles first.
#pragma once

#include <cstdint>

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

void FillPixels(const PixelBuffer& buf, const RECT& r, uint32_t pixel);

// dst(r) = op(pattern, src, dst), where the source pixel of r's top-left corner is at
// (sx, sy) in src. src may be the same buffer as dst, overlapping included.
void RopBlit(const PixelBuffer& dst, const RECT& r, const PixelBuffer* src, int sx, int sy,
             uint32_t pattern, uint8_t code);

} // namespace win32
