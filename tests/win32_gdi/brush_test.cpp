// Brushes on our raster where the platform's own pixels are not defined: a hatch's
// see-through gaps under every raster operation, and patterns on a window's back buffer.
#include <cstdint>
#include <vector>

#include "gdi_fixture.h"
#include "win32/core/region.h"
#include "win32/gdi/surface_dc.h"

namespace {

using gdi_test::MemoryCanvas;

uint32_t TilePixel(int x, int y) {
  return uint32_t(0x10 + 0x20 * (x & 7)) << 16 | uint32_t(0x10 + 0x20 * (y & 7)) << 8 | 0x77;
}

HBRUSH ColorTileBrush() {
  uint32_t bits[64];
  for (int i = 0; i < 64; ++i)
    bits[i] = TilePixel(i % 8, i / 8);
  HBITMAP tile = CreateBitmap(8, 8, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(tile);
  DeleteObject(tile);
  return brush;
}

// A window's client area starts inside its top-level back buffer: the pattern is aligned to
// the window's device pixels, not the buffer's.
TEST(PatternBrush, AlignsToTheWindowNotItsBackBuffer) {
  std::vector<uint32_t> pixels(30 * 20, 0);
  win32::PixelBuffer buf{pixels.data(), 30, 20, 30};
  HDC dc = win32::CreateSurfaceDC(buf, POINT{7, 5}, win32::Region(RECT{0, 0, 20, 12}));
  HBRUSH brush = ColorTileBrush();
  RECT all{0, 0, 20, 12};
  FillRect(dc, &all, brush);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(pixels[size_t((y + 5) * 30 + x + 7)], TilePixel(x, y)) << x << "," << y;
  DeleteObject(brush);
  DeleteDC(dc);
}

// A transparent hatch leaves its gaps untouched whatever the operation; its lines are where
// the opaque hatch puts them.
TEST(HatchBrush, TransparentGapsAreLeftByEveryOperation) {
  constexpr int kW = 16, kH = 16;
  constexpr COLORREF kDest = RGB(0x5A, 0x3C, 0x96), kLine = RGB(0xC8, 0x10, 0x20);
  MemoryCanvas c(kW, kH, kDest), source(kW / 2, kH / 2, RGB(0x0F, 0xF0, 0x33));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kLine);
  HGDIOBJ old = SelectObject(c.dc(), hatch);
  SetBkColor(c.dc(), RGB(0, 0, 0));
  PatBlt(c.dc(), 0, 0, kW, kH, PATCOPY);
  const std::vector<COLORREF> opaque = c.Snapshot();
  ASSERT_GT(c.Count(kLine), 0);
  ASSERT_GT(c.Count(RGB(0, 0, 0)), 0);
  SetBkMode(c.dc(), TRANSPARENT);
  struct Row {
    const char* what;
    void (*draw)(HDC dc, HDC src);
    COLORREF line; // what a line pixel becomes over kDest
  } rows[] = {
      {"PatBlt PATINVERT", [](HDC dc, HDC) { PatBlt(dc, 0, 0, kW, kH, PATINVERT); }, kDest ^ kLine},
      {"FillRect",
       [](HDC dc, HDC) {
         RECT r{0, 0, kW, kH};
         FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
       },
       kLine},
      {"StretchBlt MERGECOPY, doubled",
       [](HDC dc, HDC src) { StretchBlt(dc, 0, 0, kW, kH, src, 0, 0, kW / 2, kH / 2, MERGECOPY); },
       kLine & RGB(0x0F, 0xF0, 0x33)},
  };
  for (const Row& r : rows) {
    c.Fill(kDest);
    r.draw(c.dc(), source.dc());
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool line = opaque[size_t(y * kW + x)] == kLine;
        ASSERT_EQ(c.At(x, y), line ? r.line : kDest) << r.what << " at " << x << "," << y;
      }
  }
  SelectObject(c.dc(), old);
  DeleteObject(hatch);
}

} // namespace
