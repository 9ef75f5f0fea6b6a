// A memory device context over a 32-bit top-down DIB section whose pixels a test reads
// directly, for drawing checked pixel by pixel without a window.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace testsupport {

// A 32-bit DIB section; `bits` receives its memory (row 0 first when top-down).
inline HBITMAP MakeDib(int width, int height, uint32_t** bits, bool top_down = true) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = top_down ? -height : height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr, 0);
}

class MemorySurface {
public:
  MemorySurface(int w, int h, uint32_t fill = 0) : w_(w) {
    bitmap_ = MakeDib(w, h, &bits_);
    std::fill(bits_, bits_ + w * h, fill);
    dc = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc, bitmap_);
  }
  ~MemorySurface() {
    SelectObject(dc, old_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
  }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  // 0x00RRGGBB.
  uint32_t At(int x, int y) const { return bits_[y * w_ + x] & 0xFFFFFF; }
  HDC dc;

private:
  int w_;
  HBITMAP bitmap_;
  uint32_t* bits_;
  HGDIOBJ old_;
};

} // namespace testsupport
