// Pixel-level helpers shared by the shape calls: fills in logical coordinates, the clip
// bounds and pen strokes.
#pragma once

#include "win32/gdi/device_context.h"

namespace win32 {

void FillLogical(const DeviceContext& dc, const RECT& logical, const Paint& paint);
bool PenDraws(const DeviceContext& dc);
// The bounding box, in logical coordinates, of everything the DC may draw on.
RECT LogicalClipBounds(const DeviceContext& dc);
// Draws from (x0, y0) towards (x1, y1) with the DC's pen, leaving out the last point.
void DrawLine(const DeviceContext& dc, int x0, int y0, int x1, int y1);

// A frame one pixel wide just inside r (logical), each pixel once.
template <class Fn> void ForEachFramePiece(const RECT& r, Fn fn) {
  if (RectEmpty(r)) return;
  fn(RECT{r.left, r.top, r.right, r.top + 1});
  if (r.bottom - 1 > r.top) fn(RECT{r.left, r.bottom - 1, r.right, r.bottom});
  if (r.bottom - 1 > r.top + 1) {
    fn(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
    if (r.right - 1 > r.left) fn(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
  }
}

} // namespace win32
