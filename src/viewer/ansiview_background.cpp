// The viewer's background: a plain colour, or the picture stretched over the client area,
// tiled from the client origin, or tiled from the text origin so that it scrolls with the
// text. The erase handler draws only when the control has grown; Paint draws the rest.
#include <algorithm>

#include "viewer/ansiview.h"

void TAnsiView::DrawBackground(HDC DC, const TRect& R) {
  if (FBackgroundBitmap->Empty() || FBackgroundStyle == bsNoBitmap) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(FColor));
    RECT r{0, 0, R.Width(), R.Height()};
    FillRect(DC, &r, brush);
    DeleteObject(brush);
    return;
  }
  switch (FBackgroundStyle) {
  case bsStretched:
    // The picture covers exactly the client area, wherever R lies in it.
    StretchBlt(DC, -R.Left, -R.Top, ClientWidth(), ClientHeight(),
               FBackgroundBitmap->Canvas()->Handle(), 0, 0, FBackgroundBitmap->Width(),
               FBackgroundBitmap->Height(), SRCCOPY);
    break;
  case bsTiled:
    DrawTiles(DC, R, 0, 0);
    break;
  case bsTiledAndScrolled: {
    // The tiles repeat: only the text origin's place within one tile counts.
    const int64_t w = std::max(1, FBackgroundBitmap->Width());
    const int64_t h = std::max(1, FBackgroundBitmap->Height());
    DrawTiles(DC, R, static_cast<int>(int64_t{FLeftCol} * FCharWidth % w),
              static_cast<int>(int64_t{FTopLine} * FLineHeight % h));
    break;
  }
  default:
    break;
  }
}

namespace {

int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// Tiles laid from the point (OriginX, OriginY) before the client origin; every tile that R
// touches is drawn, the one beyond each far edge included. Tiles outside the DC's clip are
// left out: a scroll repaints a strip, and a blit clipped to nothing still costs its call.
void TAnsiView::DrawTiles(HDC DC, const TRect& R, int OriginX, int OriginY) {
  int w = FBackgroundBitmap->Width(), h = FBackgroundBitmap->Height();
  HDC picture = FBackgroundBitmap->Canvas()->Handle();
  // Tile (i, j) lies at (i * w - x0, j * h - y0) in the DC.
  int x0 = OriginX + R.Left, y0 = OriginY + R.Top;
  int firstCol = x0 / w, lastCol = (OriginX + R.Right) / w;
  int firstRow = y0 / h, lastRow = (OriginY + R.Bottom) / h;
  RECT clip{};
  int kind = GetClipBox(DC, &clip);
  if (kind == NULLREGION) return;
  if (kind != ERROR) {
    firstCol = std::max(firstCol, FloorDiv(x0 + clip.left, w));
    lastCol = std::min(lastCol, FloorDiv(x0 + clip.right - 1, w));
    firstRow = std::max(firstRow, FloorDiv(y0 + clip.top, h));
    lastRow = std::min(lastRow, FloorDiv(y0 + clip.bottom - 1, h));
  }
  for (int j = firstRow; j <= lastRow; ++j)
    for (int i = firstCol; i <= lastCol; ++i)
      BitBlt(DC, i * w - x0, j * h - y0, w, h, picture, 0, 0, SRCCOPY);
}

void TAnsiView::WMEraseBkgnd(TMessage& Message) {
  if (ComponentState().Contains(csDesigning)) return;
  Message.Result = 1; // erased: the paint that follows draws the background in full
  if (ClientWidth() > FLastEraseWidth || ClientHeight() > FLastEraseHeight) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    RECT clip{};
    GetClipBox(dc, &clip);
    // The DC is the client area's: the clip box's corner becomes (0, 0) while it is drawn, so
    // that the background lands where the box lies.
    POINT origin{};
    OffsetViewportOrgEx(dc, clip.left, clip.top, &origin);
    DrawBackground(dc, clip);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  }
  FLastEraseWidth = ClientWidth();
  FLastEraseHeight = ClientHeight();
}

void TAnsiView::SetBackgroundStyle(TBackgroundStyle Value) {
  FBackgroundStyle = Value;
  Invalidate(); // also when unchanged
}

void TAnsiView::SetBackgroundBitmap(TBitmap* Value) {
  FBackgroundBitmap->Assign(Value);
  Invalidate();
}
