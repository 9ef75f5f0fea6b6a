// A memory device context over a 32-bit top-down DIB section whose pixels a test reads
// directly, for drawing checked pixel by pixel without a window.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace testsupport {

class MemorySurface {
public:
  MemorySurface(int w, int h, uint32_t fill = 0) : w_(w) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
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
