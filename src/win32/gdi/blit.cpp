// Bit-block transfers between device contexts.
#include <cstdlib>

#include "win32/gdi/device_context.h"
#include "win32/gdi/raster.h"
#include "win32/gdi/stretch.h"

using namespace win32;

namespace {

// Resolves the pattern a raster operation needs; false when the brush is hollow.
bool PatternFor(const DeviceContext& dc, uint8_t code, Paint& pattern) {
  pattern = Paint();
  return !RopUsesPattern(code) || SelectedBrushPaint(dc, pattern);
}

bool IsMonochrome(const DeviceContext& dc) {
  return dc.state.bitmap && dc.state.bitmap->monochrome;
}

// The pixels a blit reads from `src`: its own, or, from a monochrome bitmap into a colour
// one, its 0 bits in the destination's text colour and its 1 bits in its background colour.
const PixelBuffer& SourcePixels(const DeviceContext& src, const DeviceContext& dst,
                                std::vector<uint32_t>& store, PixelBuffer& coloured) {
  const PixelBuffer& own = src.Target();
  if (!IsMonochrome(src) || IsMonochrome(dst)) return own;
  const uint32_t zero = ColorToPixel(dst.state.text_color), one = ColorToPixel(dst.state.bk_color);
  store.resize(size_t(own.width) * size_t(own.height));
  coloured = PixelBuffer{store.data(), own.width, own.height, own.width};
  for (int y = 0; y < own.height; ++y)
    for (int x = 0; x < own.width; ++x)
      coloured.At(x, y) = own.At(x, y) & 0x00FFFFFF ? one : zero;
  return coloured;
}

} // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  const uint8_t code = RopCode(rop);
  if (!dc) return FALSE;
  Paint pattern;
  if (!PatternFor(*dc, code, pattern)) return TRUE;
  // A negative extent reaches left or up from the given corner, in both bitmaps.
  long long dx = x, dy = y, sx = x1, sy = y1, w = cx, h = cy;
  if (w < 0) {
    dx += w;
    sx += w;
    w = -w;
  }
  if (h < 0) {
    dy += h;
    sy += h;
    h = -h;
  }
  RECT target = dc->ToTarget(OrderedRect(dx, dy, dx + w, dy + h));
  if (!RopUsesSource(code)) {
    ForEachClipped(*dc, target,
                   [&](const RECT& p) { RopBlit(dc->Target(), p, nullptr, 0, 0, pattern, code); });
    return TRUE;
  }
  DeviceContext* src = FindDC(hdcSrc);
  if (!src || src->Target().Empty()) return FALSE;
  std::vector<uint32_t> store;
  PixelBuffer coloured;
  const PixelBuffer& source = SourcePixels(*src, *dc, store, coloured);
  const POINT s = src->ToTarget(ClampCoord(sx), ClampCoord(sy));
  const int off_x = s.x - target.left, off_y = s.y - target.top;
  // Only where the source rectangle lies inside the source pixels is anything drawn.
  RECT src_bounds = RectOffset(RECT{0, 0, source.width, source.height}, -off_x, -off_y);
  target = RectIntersect(target, src_bounds);
  ForEachClipped(*dc, target, [&](const RECT& p) {
    RopBlit(dc->Target(), p, &source, p.left + off_x, p.top + off_y, pattern, code);
  });
  return TRUE;
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc,
                       int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
  const bool mirror_x = (wDest < 0) != (wSrc < 0);
  const bool mirror_y = (hDest < 0) != (hSrc < 0);
  if (!mirror_x && !mirror_y && wDest == wSrc && hDest == hSrc)
    return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, rop);
  DeviceContext* dc = FindDC(hdcDest);
  const uint8_t code = RopCode(rop);
  if (!dc) return FALSE;
  if (!RopUsesSource(code)) return PatBlt(hdcDest, xDest, yDest, wDest, hDest, rop);
  DeviceContext* src = FindDC(hdcSrc);
  if (!src || src->Target().Empty() || wSrc == 0 || hSrc == 0) return FALSE;
  std::vector<uint32_t> store;
  PixelBuffer coloured;
  const PixelBuffer& source = SourcePixels(*src, *dc, store, coloured);
  StretchJob job;
  if (!PatternFor(*dc, code, job.pattern)) return TRUE;
  job.dst = &dc->Target();
  job.src = &source;
  job.code = code;
  job.mode = dc->state.stretch_mode;
  const RECT dst_rect = dc->ToTarget(SizedRect(xDest, yDest, wDest, hDest));
  RECT src_rect = src->ToTarget(SizedRect(xSrc, ySrc, wSrc, hSrc));
  // Only the part of the destination inside the clip is mapped: it may be huge.
  job.drawn = RectIntersect(dst_rect, dc->ClipBounds());
  if (RectEmpty(job.drawn)) return TRUE;
  const bool pick_one = job.mode == COLORONCOLOR;
  const int dw = dst_rect.right - dst_rect.left, dh = dst_rect.bottom - dst_rect.top;
  job.xs =
      MapSpans(dw, job.drawn.left - dst_rect.left, job.drawn.right - dst_rect.left, src_rect.left,
               src_rect.right - src_rect.left, mirror_x, pick_one, source.width);
  job.ys = MapSpans(dh, job.drawn.top - dst_rect.top, job.drawn.bottom - dst_rect.top, src_rect.top,
                    src_rect.bottom - src_rect.top, mirror_y, pick_one, source.height);
  // Drawing onto the very pixels being read would read half-drawn results.
  PixelBuffer copy;
  std::vector<uint32_t> copy_store;
  if (source.bits == dc->Target().bits) {
    copy_store.resize(size_t(source.width) * size_t(source.height));
    copy = PixelBuffer{copy_store.data(), source.width, source.height, source.width};
    for (int row = 0; row < copy.height; ++row)
      std::copy(source.Row(row), source.Row(row) + copy.width, copy.Row(row));
    job.src = &copy;
  }
  ForEachClipped(*dc, job.drawn, [&](const RECT& p) { StretchPiece(job, p); });
  return TRUE;
}
