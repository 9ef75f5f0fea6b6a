// A view of 32-bit pixels (0x00RRGGBB in each uint32_t, as a 32-bit DIB stores them).
// A bottom-up DIB is viewed with its last row first and a negative stride.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win32 {

struct PixelBuffer {
  uint32_t* bits = nullptr; // row 0 (the top row on screen)
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0; // pixels from one row to the next, may be negative

  uint32_t* Row(int y) const { return bits + y * stride; }
  uint32_t& At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
};

} // namespace win32
