// A memory DC over a top-down 32-bit DIB section, with pixel access, for GDI tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/memory_surface.h"
#include "wingdi.h"

namespace gdi_test {

using testsupport::MakeDib;

// Owns a memory DC with a DIB section selected into it. The constructor creates the DC, makes the
// bitmap, selects it and fills it; the destructor undoes these in reverse, putting the old bitmap
// back before deleting the DIB. Copying is deleted so each handle is freed exactly once.
class MemoryCanvas {
public:
  MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255), bool top_down = true)
      : width_(width), height_(height), top_down_(top_down) {
    dc_ = CreateCompatibleDC(nullptr);
    bmp_ = MakeDib(width, height, &bits_, top_down);
    old_ = SelectObject(dc_, bmp_);
    Fill(fill);
  }
  ~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bmp_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Reads the DIB memory directly (not through GetPixel), as COLORREF.
  COLORREF At(int x, int y) const {
    // Bottom-up DIBs store the last visible row first: with height 3, y = 0 reads memory row 2.
    const int row = top_down_ ? y : height_ - 1 - y;
    // Memory holds 0x00RRGGBB words, as Set writes them, while a COLORREF is 0x00BBGGRR, so the
    // channels are repacked both ways.
    const uint32_t p = bits_[row * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  void Set(int x, int y, COLORREF c) {
    const int row = top_down_ ? y : height_ - 1 - y;
    bits_[row * width_ + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  void Fill(COLORREF c) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        Set(x, y, c);
  }
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> v;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        v.push_back(At(x, y));
    return v;
  }
  // Each call compares every pixel of a fresh Snapshot, so it copies the whole canvas.
  int Count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : Snapshot())
      n += p == c;
    return n;
  }

private:
  int width_, height_;
  bool top_down_;
  HDC dc_ = nullptr;
  HBITMAP bmp_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // Points into the DIB section's memory as filled in by MakeDib, and is usable only while bmp_
  // exists.
  uint32_t* bits_ = nullptr;
};

} // namespace gdi_test
