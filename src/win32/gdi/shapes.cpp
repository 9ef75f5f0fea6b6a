// Filled and outlined shapes, lines and single pixels.
#include <cstdlib>

#include "win32/gdi/device_context.h"
#include "win32/gdi/raster.h"
#include "win32/gdi/stroke.h"

using namespace win32;

// Returns 0 only when the DC, the rectangle or the brush is missing. A brush that BrushPaint
// cannot turn into paint still returns 1 with nothing drawn. FillLogical converts the rectangle to
// target coordinates and clips it.
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return 0;
  auto brush = FindBrush(hbr);
  if (!brush) return 0;
  Paint paint;
  if (BrushPaint(*dc, brush.get(), paint)) FillLogical(*dc, *lprc, paint);
  return 1;
}

// An unknown brush handle is not refused here as FillRect refuses it: brush.get() goes straight to
// BrushPaint, and a false result returns 1 without drawing.
int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return 0;
  auto brush = FindBrush(hbr);
  Paint paint;
  if (!BrushPaint(*dc, brush.get(), paint)) return 1;
  ForEachFramePiece(*lprc, [&](const RECT& r) { FillLogical(*dc, r, paint); });
  return 1;
}

// The region is in logical coordinates; its pattern stays aligned to the brush origin.
BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  DeviceContext* dc = FindDC(hdc);
  auto region = FindObjectAs<RegionObject>(hrgn);
  auto brush = FindBrush(hbr);
  if (!dc || !region || !brush) return FALSE;
  Paint paint;
  if (!BrushPaint(*dc, brush.get(), paint)) return TRUE;
  // Each rectangle of the region is filled on its own. The paint's tile is anchored to its origin
  // and not to each rectangle, so neighbouring rectangles join without a seam.
  for (const RECT& r : region->region.Rects())
    FillLogical(*dc, r, paint);
  return TRUE;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return FALSE;
  // 0x55 is the inverting truth table: RopRow XORs every pixel with the colour mask. The solid
  // paint 0 is never read, because this code uses no pattern.
  ForEachClipped(*dc, dc->ToTarget(*lprc),
                 [&](const RECT& r) { RopBlit(dc->Target(), r, nullptr, 0, 0, 0, 0x55); });
  return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return FALSE;
  // Every other pixel of the frame is inverted, in a checkerboard fixed to device
  // coordinates, so a second call restores what was there.
  ForEachFramePiece(*lprc, [&](const RECT& piece) {
    ForEachClipped(*dc, dc->ToTarget(piece), [&](const RECT& r) {
      for (int ty = r.top; ty < r.bottom; ++ty)
        for (int tx = r.left; tx < r.right; ++tx)
          if (((tx - dc->Origin().x) + (ty - dc->Origin().y)) % 2 == 0)
            dc->Target().At(tx, ty) ^= 0xFFFFFF;
    });
  });
  return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  RECT r = OrderedRect(left, top, right, bottom);
  Paint fill;
  // With pen width w, the fill is inset by w on every side, and then w nested one-pixel rings are
  // drawn in the pen colour. For example, r {0,0,10,10} with w = 2 fills {2,2,8,8} and rings
  // {0,0,10,10} and {1,1,9,9}.
  const bool filled = SelectedBrushPaint(*dc, fill);
  if (!PenDraws(*dc)) {
    // Without an outline the filled area loses its right column and bottom row.
    if (filled) FillLogical(*dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, fill);
    return TRUE;
  }
  const int w = dc->state.pen->width;
  if (filled) FillLogical(*dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, fill);
  const uint32_t pen = ColorToPixel(dc->state.pen->color);
  for (int i = 0; i < w; ++i) {
    RECT ring{r.left + i, r.top + i, r.right - i, r.bottom - i};
    ForEachFramePiece(ring, [&](const RECT& piece) { FillLogical(*dc, piece, pen); });
  }
  return TRUE;
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  const uint8_t code = RopCode(rop);
  // Any code that reads the source is refused, because PatBlt has no source buffer. When the code
  // ignores the pattern, the default paint is passed but never read.
  if (!dc || RopUsesSource(code)) return FALSE;
  Paint pattern;
  if (RopUsesPattern(code) && !SelectedBrushPaint(*dc, pattern)) return TRUE;
  RECT r = SizedRect(x, y, w, h);
  ForEachClipped(*dc, dc->ToTarget(r),
                 [&](const RECT& p) { RopBlit(dc->Target(), p, nullptr, 0, 0, pattern, code); });
  return TRUE;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  // The old position is copied out before it is replaced.
  if (lppt) *lppt = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  // DrawLine leaves out the end point, and that point becomes the new position. Chained LineTo
  // calls therefore plot each shared corner only once.
  DrawLine(*dc, dc->state.position.x, dc->state.position.y, x, y);
  dc->state.position = POINT{x, y};
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT t = dc->ToTarget(x, y);
  // A point outside the visible, drawable area gives CLR_INVALID. On success, the colour comes
  // back with its top byte cleared.
  if (!dc->CanDrawAt(t)) return CLR_INVALID;
  dc->Target().At(t.x, t.y) = ColorToPixel(color);
  return color & 0x00FFFFFF;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT t = dc->ToTarget(x, y);
  if (!dc->CanDrawAt(t)) return CLR_INVALID;
  // GetPixel passes through the same check, so a pixel that lies in the buffer but outside the
  // visible area reads as CLR_INVALID.
  return PixelToColor(dc->Target().At(t.x, t.y));
}
