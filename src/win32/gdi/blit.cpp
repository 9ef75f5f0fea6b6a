// Bit-block transfers between device contexts.
#include <cstdlib>

#include "win32/gdi/device_context.h"
#include "win32/gdi/raster.h"
#include "win32/gdi/stretch.h"

using namespace win32;

namespace {

// Resolves the pattern a raster operation needs; false when the brush is hollow.
bool PatternFor(const DeviceContext& dc, uint8_t code, uint32_t& pattern) {
  pattern = 0;
  return !RopUsesPattern(code) || SelectedBrushPixel(dc, pattern);
}

} // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  const uint8_t code = RopCode(rop);
  if (!dc) return FALSE;
  uint32_t pattern;
  if (!PatternFor(*dc, code, pattern)) return TRUE;
  if (cx < 0) {
    x += cx;
    x1 += cx;
    cx = -cx;
  }
  if (cy < 0) {
    y += cy;
    y1 += cy;
    cy = -cy;
  }
  RECT target = dc->ToTarget(RECT{x, y, x + cx, y + cy});
  if (!RopUsesSource(code)) {
    ForEachClipped(*dc, target,
                   [&](const RECT& p) { RopBlit(dc->target, p, nullptr, 0, 0, pattern, code); });
    return TRUE;
  }
  DeviceContext* src = FindDC(hdcSrc);
  if (!src || src->target.Empty()) return FALSE;
  const POINT s = src->ToTarget(x1, y1);
  const int offX = s.x - target.left, offY = s.y - target.top;
  // Only where the source rectangle lies inside the source pixels is anything drawn.
  RECT srcBounds = RectOffset(RECT{0, 0, src->target.width, src->target.height}, -offX, -offY);
  target = RectIntersect(target, srcBounds);
  ForEachClipped(*dc, target, [&](const RECT& p) {
    RopBlit(dc->target, p, &src->target, p.left + offX, p.top + offY, pattern, code);
  });
  return TRUE;
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc,
                       int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
  const bool mirrorX = (wDest < 0) != (wSrc < 0);
  const bool mirrorY = (hDest < 0) != (hSrc < 0);
  if (!mirrorX && !mirrorY && wDest == wSrc && hDest == hSrc)
    return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, rop);
  DeviceContext* dc = FindDC(hdcDest);
  const uint8_t code = RopCode(rop);
  if (!dc) return FALSE;
  if (!RopUsesSource(code)) return PatBlt(hdcDest, xDest, yDest, wDest, hDest, rop);
  DeviceContext* src = FindDC(hdcSrc);
  if (!src || src->target.Empty() || wSrc == 0 || hSrc == 0) return FALSE;
  StretchJob job;
  if (!PatternFor(*dc, code, job.pattern)) return TRUE;
  job.dst = &dc->target;
  job.src = &src->target;
  job.code = code;
  job.mode = dc->state.stretchMode;
  job.dstRect = dc->ToTarget(OrderedRect(xDest, yDest, xDest + wDest, yDest + hDest));
  RECT srcRect = src->ToTarget(OrderedRect(xSrc, ySrc, xSrc + wSrc, ySrc + hSrc));
  const bool pickOne = job.mode == COLORONCOLOR;
  const int dw = job.dstRect.right - job.dstRect.left, dh = job.dstRect.bottom - job.dstRect.top;
  job.xs =
      MapSpans(dw, srcRect.left, srcRect.right - srcRect.left, mirrorX, pickOne, src->target.width);
  job.ys =
      MapSpans(dh, srcRect.top, srcRect.bottom - srcRect.top, mirrorY, pickOne, src->target.height);
  // Drawing onto the very pixels being read would read half-drawn results.
  PixelBuffer copy;
  std::vector<uint32_t> copyStore;
  if (src->target.bits == dc->target.bits) {
    copyStore.resize(size_t(src->target.width) * size_t(src->target.height));
    copy = PixelBuffer{copyStore.data(), src->target.width, src->target.height, src->target.width};
    for (int row = 0; row < copy.height; ++row)
      std::copy(src->target.Row(row), src->target.Row(row) + copy.width, copy.Row(row));
    job.src = &copy;
  }
  ForEachClipped(*dc, job.dstRect, [&](const RECT& p) { StretchPiece(job, p); });
  return TRUE;
}
